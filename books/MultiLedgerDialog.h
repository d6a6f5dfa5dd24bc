#pragma once
// What the two dialogs over many accounts share: the "Ledger" dialog on the
// report-selection base, the document its last preview printed, and their
// showing, kept in their global while they show.
#include <QDate>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/_CustomReportNewForm.h"

namespace tarn {

class TMultiLedgerDialog : public T_FormCustomReportNew {
 public:
  std::filesystem::path LastPrint;  // the document the last preview printed, empty when none

 protected:
  TMultiLedgerDialog(QWidget* owner, const char* objectName, const std::string& groupCodes, const QDate& today)
      : T_FormCustomReportNew(owner, groupCodes, today) {
    setObjectName(objectName);
    setWindowTitle("Ledger");
  }
  // The base's preview (it reads the ticked lists); the last print forgotten.
  void StartPreview() {
    T_FormCustomReportNew::ActPreviewExecute();
    LastPrint.clear();
  }
  void PrintedTo(const std::optional<std::filesystem::path>& document) {
    if (document) LastPrint = *document;
    activateWindow();  // the report printer's window took the keyboard away
  }
};

// Shows the dialog modally with global pointing at it while it shows.
template <class TForm, class TPrepare>
void ShowMultiLedgerDialog(TForm*& global, QWidget* owner, TPrepare&& prepare) {
  TForm form(owner);
  global = &form;
  struct TClear {
    TForm*& global;
    ~TClear() { global = nullptr; }
  } clear{global};
  prepare(form);
  form.ShowModal();
}

}  // namespace tarn
