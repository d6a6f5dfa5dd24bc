#pragma once
// The ledger summary screen: the summary of all accounts, the bank and cash
// book and the outstanding summaries (LedgerSummary.h builds the lines); from
// a line the account's ledger, from anywhere a new voucher.
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "books/BookGridModel.h"
#include "books/LedgerSummary.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormLedgerSum;
extern TFormLedgerSum* FormLedgerSum;

class TLedgerSumGridModel : public TBookGridModel<TSummaryRow> {
  Q_OBJECT
 public:
  explicit TLedgerSumGridModel(QObject* parent = nullptr) : TBookGridModel(parent) {}
  void Show(std::vector<TBookColumn> columns, std::vector<const TSummaryRow*> rows) {
    Reset(std::move(columns), std::move(rows));
  }
  QVariant data(const QModelIndex& index, int role) const override;
};

class TFormLedgerSum : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormLedgerSum(QWidget* owner, std::string mode);

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QLabel *lblDate = nullptr, *lblHelp = nullptr;
  QLineEdit* _EditSearch = nullptr;
  QCheckBox* ChkShow = nullptr;
  QTableView* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction* ActRefresh = nullptr;

  TLedgerSummary Summary;
  TLedgerSumGridModel Grid;
  std::string LastExport;

  void ActRefreshExecute();
  // The account of the focused line in its ledger; rebuilt when a voucher was saved there.
  void OpenLedger();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
};

void RegisterLedgerSumRunner();

}  // namespace tarn
