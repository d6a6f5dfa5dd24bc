#pragma once
// The opening stock of every item of the firm for the open year: quantity and
// value, counted by sub-stock where the firm keeps stock so, with the check of
// the items' values against the stock-in-trade accounts' openings.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>

#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomMasterNewForm.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/LineGrid.h"
#include "masters/OpeningBalanceRules.h"

namespace tarn {

class TFormOpeningBalance_Item : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormOpeningBalance_Item(QWidget* owner = nullptr);
  ~TFormOpeningBalance_Item() override;

  // The item's rows by sub-stock, saved and given up with its opening.
  TQuery qSubStock;
  TFirmSubStock SubStock;

  QLineEdit* EditItemName = nullptr;     // the item opened, shown only
  TDBEdit* EditOpening = nullptr;   // "Opening Quantity", "0.000"
  TDBEdit* EditOpAmount = nullptr;  // "Opening Amount", "0.00"
  TLineGrid* gridSubStock = nullptr;
  QLineEdit* EditStockInTrade = nullptr;  // "Stock-in-Trade", "0.000"
  QLineEdit* EditOpDifference = nullptr;  // "Op.Difference", "0.000"
  QLineEdit* EditTotalQty = nullptr;      // the list's totals
  QLineEdit* EditTotalAmount = nullptr;

 protected:
  void actEditExecute() override;
  void _ActInsertExecute() override {}
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeCancel() override;
  void qMainAfterCancel() override;
  std::vector<TDataSet*> SavedDataSets() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTotals();
  void TakeSubStockTotals();
  void SubStockEntered();
  std::unique_ptr<TEditableDataSetModel> subStockModel_;
  TGridTotals* totals_ = nullptr;
  THeaderBoxes checkBoxes_;
};

extern TFormOpeningBalance_Item* FormOpeningBalance_Item;
void RegisterOpeningBalanceItemRunner();

}  // namespace tarn
