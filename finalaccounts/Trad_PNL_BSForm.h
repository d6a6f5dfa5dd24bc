#pragma once
// The final-accounts screen: the trading account, the profit and loss
// account, the balance sheet (and the share trading account) of a period of
// the open year, one at a time as a two-sided statement. All are computed
// together; F3, F4, F5 and F7 switch between them without recomputing.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>
#include <string>

#include "finalaccounts/FinalAccounts.h"
#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TStatementModel;

class TFormTrad_PNL_BS : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // Computes every statement for the whole year while it is made, and tells
  // when the year's openings do not tally; mode "T", "P", "B" or "S".
  TFormTrad_PNL_BS(QWidget* owner, const std::string& mode);
  ~TFormTrad_PNL_BS() override;

  std::string Mode;
  std::string CrDrOrder;  // "Credit-Debit" or "Debit-Credit"
  TFinalAccounts Accounts;
  TDataSet qMain;         // the shown statement's rows side by side

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QPushButton* btnRefresh = nullptr;
  QLabel* lblOpBal = nullptr;
  QLineEdit* lblDiff = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QAction *ActRefresh = nullptr, *ActTrading = nullptr, *ActPNL = nullptr, *ActBS = nullptr,
          *ActShareTrading = nullptr;

  // The period's statements again; "Invalid Date Range" keeps the figures.
  void ActRefreshExecute();
  // Lays out the statement of Mode.
  void FillSideBySide();
  void ShowStatement(const std::string& mode);
  std::string LeftCaption() const;
  std::string RightCaption() const;

 private:
  std::unique_ptr<TStatementModel> model_;
};

extern TFormTrad_PNL_BS* FormTrad_PNL_BS;
void RegisterFinalAccountsRunner();

}  // namespace tarn
