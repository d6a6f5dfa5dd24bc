#pragma once
// The opening balance of every account of the firm for the open year: the
// list shows them as debit and credit with their totals; opening an account
// edits its opening. The list goes out to a workbook and comes back filled.
#include <QLineEdit>

#include "framework/_CustomMasterNewForm.h"
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"

namespace tarn {

class TFormOpeningBalance_Party : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormOpeningBalance_Party(QWidget* owner = nullptr);

  QLineEdit* EditPartyName = nullptr;     // the account opened, shown only
  TDBEdit* EditOpening = nullptr;         // "Opening Balance"
  TBoundComboBox* cmbDrCr = nullptr;      // Dr/Cr
  QLineEdit* EditTotalDebit = nullptr;    // the list's totals, "0.00"
  QLineEdit* EditTotalCredit = nullptr;
  QAction *ActExport = nullptr, *ActImport = nullptr;
  QPushButton *btnExport = nullptr, *btnImport = nullptr;

  // Writes the list, with the accounts' codes, to the workbook Opening_Balance_Account.
  void ExportOpenings();
  // Reads such a workbook back into the openings.
  void ImportOpenings();
  // The account's opening opened for editing; the list stays as it is when
  // the account is not in it.
  void OpenOnRecord(int partyID);

 protected:
  void actEditExecute() override;
  void _ActInsertExecute() override {}

 private:
  void ShowTotals();
  TGridTotals* totals_ = nullptr;
};

extern TFormOpeningBalance_Party* FormOpeningBalance_Party;
void RegisterOpeningBalancePartyRunner();

}  // namespace tarn
