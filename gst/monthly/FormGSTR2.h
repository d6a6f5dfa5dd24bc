#pragma once
// The inward-supply return (GSTR-2) of the open firm, for a month ("M") or
// the financial year ("Y"): Go builds the return's sections from the
// period's documents and shows them as a tree with their figures; Enter or a
// double click on a row opens its section. The screen owns the return (its
// period, its section tables, the matching's tolerance) and hands it to every
// dialog it opens; a dialog opened through the form registry finds it as
// Gstr2ReturnOf(owner).
#include <QLabel>

#include <filesystem>
#include <string>

#include "framework/_CustomTreeDialogMonthlyForm.h"
#include "gst/monthly/Gstr2Return.h"

namespace tarn {

class TFormGSTR2 : public T_FormCustomTreeDialogMonthly {
  Q_OBJECT
 public:
  TFormGSTR2(QWidget* owner, const std::string& mode, const QDate& today = QDate::currentDate());

  const std::string Mode;  // "M" or "Y"
  TGstr2Return Return;
  QLabel* _lblTitle = nullptr;
  QAction *ActExport2A = nullptr, *ActExport = nullptr, *ActMatching = nullptr, *ActJSONImport = nullptr;
  QPushButton *btnExport2A = nullptr, *btnExport = nullptr, *btnMatching = nullptr, *btnJSONImport = nullptr;

  // The period the screen shows (in mode "Y" the financial year).
  TGstr2Period Period() const;
  // The period's output folder in the report folder, named after the month.
  std::string PeriodFolder() const;
  // Writes the figures of the tree row of code, or of every row when code is empty.
  void RefreshSectionTotals(const std::string& code);
  // Opens what the tree's current row stands for.
  void OpenSection();
  // The portal's download of the month, then every row's figures anew.
  void ActJSONImportExecute();
  // The return's workbook, and the list of the portal's invoices of the year.
  void ActExportExecute();
  void ActExport2AExecute();
  // The workbook the last export wrote; empty when it wrote none.
  std::filesystem::path LastWorkbook;

 protected:
  void ActGoExecute() override;
  void ActCancelExecute() override;
  bool OpenTreeRow() override {
    OpenSection();
    return true;
  }

 private:
  void EnablePeriodActions(bool on);
  // Runs a dialog of the return through the form registry, then back on the tree.
  void RunReturnDialog(const std::string& formClass);
  std::string monthName_;  // the month the folder is named after
};

// The form of class TForm that a dialog's owner is, or lies in; nullptr when none.
template <class TForm>
TForm* OwningForm(QWidget* owner) {
  for (QWidget* w = owner; w; w = w->parentWidget())
    if (auto* form = qobject_cast<TForm*>(w)) return form;
  return nullptr;
}

// The return of the GSTR-2 screen that owns a dialog (owner or one of its parents); nullptr when none does.
TGstr2Return* Gstr2ReturnOf(QWidget* owner);

// The launcher's form runner ("TFormGSTR2", mode "M" or "Y").
void RegisterGstr2FormRunner();

}  // namespace tarn
