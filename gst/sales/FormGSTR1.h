#pragma once
// The monthly or quarterly GSTR-1 of the open firm and year: the period is
// picked and Go rebuilds its rows from the documents; the turnovers are typed;
// the section tree opens each section's viewer. The open period travels to the
// import and the viewers as a TGstr1Period.
#include <QLabel>

#include <string>

#include "framework/DBControls.h"
#include "framework/_CustomTreeDialogMonthlyForm.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1Period.h"
#include "platform/Query.h"

namespace tarn {

class TFormGSTR1 : public T_FormCustomTreeDialogMonthly {
  Q_OBJECT
 public:
  // mode "M" monthly, anything else quarterly.
  TFormGSTR1(QWidget* owner, const std::string& mode, const QDate& today = QDate::currentDate());

  // The period the picker shows, with the open firm and year.
  TGstr1Period Period() const;
  // The period's output folder inside the report folder, named after the picker's text.
  std::string PeriodFolder() const;
  // Opens the viewer of the tree's current row.
  void OpenSectionViewer();
  // The turnover row of the period's calendar year (open after Go).
  TQuery qTO;
  TDBEdit* TO1 = nullptr;
  TDBEdit* TO2 = nullptr;
  QLabel* _lblTitle = nullptr;
  QFrame* _GrpBoxTurnover = nullptr;
  // The last Go found display numbers used on more than one bill.
  bool DuplicateFound = false;
  // What the last Go's import wrote.
  TGstr1ImportResult LastImport;
  // The JSON text and summary of the last eFiling that passed the checks; empty after one that did not.
  std::string JsonText;
  std::vector<TGstr1SummaryRow> Summary;

  // Runs the checks of the period's rows; false, with the error list shown, when they fail.
  bool ValidateReturn();
  // Writes the composed JSON into the period folder, tells where and opens the folder.
  void SaveJSON();
  // The JSON file of the period.
  std::string JsonFile() const;

 protected:
  void ActGoExecute() override;
  void ActCancelExecute() override;
  void ActJSONExportExecute() override;
  bool OpenTreeRow() override {
    OpenSectionViewer();
    return true;
  }
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs the import of the period; false when it failed (its error told).
  bool ActImportExecute();
  void PostTurnover();
};

// The launcher's form runner ("TFormGSTR1", mode "M" or "Q").
void RegisterGstr1FormRunner();

}  // namespace tarn
