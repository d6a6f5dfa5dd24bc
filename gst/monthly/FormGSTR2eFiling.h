#pragma once
// The last step of the month's reconciliation: the month's summary by
// decision, and the month's GSTR-2 file for the portal's offline tool,
// written once nothing is pending and the entries pass their checks.
#include <QTableView>

#include <filesystem>

#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/monthly/FormGSTR2Compare.h"

namespace tarn {

extern const char* const kClearPendingEntries;  // "Please Clear Pending Entries..."

class TFormGSTR2_eFiling : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // periodFolder: the month's folder in the report folder, named after the month.
  TFormGSTR2_eFiling(QWidget* owner, TGstr2CompareSet& compare, std::filesystem::path periodFolder);

  QTableView* cxGridList = nullptr;
  QAction* ActExport_JSON = nullptr;
  QPushButton* btnJSON = nullptr;
  std::filesystem::path LastFile;  // what the last export wrote; empty when none

  void ActExport_JSONExecute();
  // The checks of the entries; their faults shown in the error list. True when none.
  bool CheckEntries();

 private:
  TGstr2CompareSet& compare_;
  const std::filesystem::path periodFolder_;
  TCmpSumRows summary_;
};

// Makes the e-filing open from the supplier compare ("TFormGSTR2_eFiling").
void RegisterGstr2eFilingFormRunner();

}  // namespace tarn
