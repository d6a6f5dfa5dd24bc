#pragma once
// The goods ledger of one item: its opening above the grid, each movement of
// the period with the running balance and its value, the closing below. From
// a line the voucher behind it, F3 another item, Insert a new voucher.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "books/BookGridModel.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "reports/GoodsLedger.h"

namespace tarn {

class TGoodsLinesGridModel : public TBookGridModel<TGoodsLine> {
  Q_OBJECT
 public:
  explicit TGoodsLinesGridModel(QObject* parent = nullptr);
  void Show(std::vector<const TGoodsLine*> lines);
};

class TFormItemLedgerDetail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // The item shown first, the rate its balances are valued by (under
  // "Average" and "Stock Rate") and the period.
  TFormItemLedgerDetail(QWidget* owner, long long itemID, double rate, const QDate& fromDate, const QDate& toDate);

  QComboBox* CmbItem = nullptr;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* OpeningBand = nullptr;  // EditOp_Opening ... EditOp_Amt
  TGridTotals* ClosingBand = nullptr;  // EditCl_Opening, EditTotal_Inward ... EditCl_Amt
  QLabel* lblHelp = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr;

  TGoodsLedgerDetail Detail;
  TGoodsLinesGridModel Grid;
  bool IsSaved = false;  // a voucher opened from here was saved
  std::string LastExport;

  void ActRefreshExecute();
  // The sheet carries the opening line first and the closing line last.
  void ActExportExecute();
  // The focused line's voucher in its own form; the lines again when it saved.
  void OpenVoucherOfRow();
  long long ItemID() const;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowBands();
  THeaderBoxes header_;
  bool shown_ = false;
};

extern TFormItemLedgerDetail* FormItemLedgerDetail;

}  // namespace tarn
