#pragma once
// The ledgers of many accounts printed in one run: the period, the accounts
// and the account groups chosen on the report dialog, in the two-sided or the
// one-column layout of the ledger screen, which builds and prints them
// without being shown.
#include <QComboBox>
#include <QPushButton>

#include "books/MultiLedgerDialog.h"

namespace tarn {

class TFormMultiLedgerPrint : public TMultiLedgerDialog {
  Q_OBJECT
 public:
  explicit TFormMultiLedgerPrint(QWidget* owner, const QDate& today = QDate::currentDate());

  QComboBox* CmbFormat = nullptr;  // "Vertical" (two-sided) or "Horizontal" (one column)
  QAction* ActSetup = nullptr;
  QPushButton* btnSetup = nullptr;

  // The account groups ticked and their list set to "Selected", as the bank
  // book asks for its banks.
  void SelectAccountGroups(std::initializer_list<long long> groupIDs);

 protected:
  void ActPreviewExecute() override;
};

extern TFormMultiLedgerPrint* FormMultiLedgerPrint;
// Shows the dialog modally, kept in its global while it shows; the account
// groups given come chosen.
void ShowMultiLedgerPrint(QWidget* owner, std::initializer_list<long long> accountGroups = {});
void RegisterMultiLedgerPrintRunner();

}  // namespace tarn
