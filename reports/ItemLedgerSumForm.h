#pragma once
// The goods ledger summary screen: every stock-keeping goods item under its
// group with the period's opening, inward, outward and closing quantity and,
// by the firm's stock method, its value; under "Stock Rate" the rates are
// typed here and kept in the item master on close. From a row the item's
// goods ledger, from anywhere a new voucher.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "books/BookGridModel.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "reports/GoodsLedger.h"
#include "reports/GroupedRows.h"

namespace tarn {

// The rows under a heading row per item group; a heading has no item behind it.
class TGoodsSumGridModel : public TGroupedGridModel<TGoodsRow> {
  Q_OBJECT
 public:
  explicit TGoodsSumGridModel(QObject* parent = nullptr);
  void Show(const std::vector<TGoodsRow*>& rows);
};

class TFormItemLedgerSum : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormItemLedgerSum(QWidget* owner);

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QLineEdit *_EditSearch = nullptr, *EditRate = nullptr;
  QLabel *lblRate = nullptr, *lblHelp = nullptr, *lblStockMethod = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr;

  TGoodsLedgerSummary Summary;
  TGoodsSumGridModel Grid;
  std::string LastExport;

  void ActRefreshExecute();
  // The focused item's goods ledger over the period; rebuilt when a voucher was saved there.
  void OpenItemDetail();
  // The rate typed for the focused row, then the grid again.
  void TakeRate();
  // The typed rates are kept as the screen closes, however it closes.
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  TGoodsRow* FocusedRow() const;
  void ShowFocusedRate();
  THeaderBoxes header_;
  bool shown_ = false;
};

extern TFormItemLedgerSum* FormItemLedgerSum;
void RegisterItemLedgerSumRunner();

}  // namespace tarn
