#pragma once
// The sub-stock help of a sale line: the line's sub-stock and quantity, and on
// request the balances of its item's sub-stocks, one of which the user picks
// to take its names and its whole balance into the line.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <memory>
#include <string>

#include "documents/SubStockDM.h"
#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"

namespace tarn {

class TFormSaleSubHelp : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // subStock: the module, its rows already filtered to the line's item; line:
  // the sale lines on the line being typed; the firm's names of levels 2 and 3.
  TFormSaleSubHelp(QWidget* owner, TDMSubStock& subStock, TDataSet& line, std::string subStockName,
                   std::string subStockName2);
  ~TFormSaleSubHelp() override;

  QStackedWidget* cxPageControl1 = nullptr;
  QWidget *cxTabSheet1 = nullptr, *cxTabSheet2 = nullptr;
  QLabel *lblLevel2 = nullptr, *lblLevel3 = nullptr;
  TDBEdit *EditSubStock1 = nullptr, *EditSubStock2 = nullptr, *EditQuantity = nullptr;
  QPushButton* btnPendingHelp = nullptr;
  QTableView* cxGrid1 = nullptr;  // the balances
  QPushButton *btnSelect = nullptr, *btnCancel = nullptr;

  void btnPendingHelpClick();
  void btnSelectClick();
  void btnCancelClick();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void FormCreate();
  void ShowFirstPage();
  // Enter in the balances moves to the next cell that shows.
  void NextCell();

  TDMSubStock& subStock_;
  TDataSet& line_;
  const std::string subStockName_, subStockName2_;
  std::unique_ptr<TDataSetModel> model_;
};

}  // namespace tarn
