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

#include <span>

#include "books/BookGridModel.h"
#include "books/GridView.h"
#include "books/GroupGrid.h"
#include "books/LedgerSummary.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormLedgerSum;
extern TFormLedgerSum* FormLedgerSum;

class TLedgerSumGridModel : public TBookGridModel<TSummaryRow> {
  Q_OBJECT
 public:
  explicit TLedgerSumGridModel(QObject* parent = nullptr);
  // The columns every mode declares; a mode hides some and names others its own way.
  static std::span<const TColumnDef> Columns();
  void Show(std::vector<const TSummaryRow*> rows);
};

class TFormLedgerSum : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormLedgerSum(QWidget* owner, std::string mode);

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QLabel *lblDate = nullptr, *lblHelp = nullptr;
  QLineEdit* _EditSearch = nullptr;
  QCheckBox* ChkShow = nullptr;
  // The lines as the user arranges them: grouped by a column dragged into the
  // panel above (not in the bank book), each group's balance summed under it;
  // the outstanding summaries' total of the pending amounts under the grid.
  TGroupGrid* cxGridList = nullptr;
  TGridView View{"LedgerSum"};
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr, *btnBankRec = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActBankRec = nullptr;

  TLedgerSummary Summary;
  TLedgerSumGridModel Grid;  // the lines shown, in order, the grid's dataset
  // The line of the focused grid row; nullptr on a group's row or footer.
  const TSummaryRow* FocusedLine() const;
  std::string LastExport;

  void ActRefreshExecute();
  // The ledgers printed through the multi-ledger dialog; the bank book's
  // with the bank groups chosen.
  void ActPreviewExecute();
  // The bank book's row: its bank reconciliation over the period.
  void ActBankRecExecute();
  // The account of the focused line in its ledger; rebuilt when a voucher was saved there.
  void OpenLedger();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  THeaderBoxes header_;
};

void RegisterLedgerSumRunner();

}  // namespace tarn
