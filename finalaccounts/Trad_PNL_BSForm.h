#pragma once
// The final-accounts screen: the trading account, the profit and loss
// account, the balance sheet (and the share trading account) of a period of
// the open year, one at a time as a two-sided statement. All are computed
// together; F3, F4, F5 and F7 switch between them without recomputing. From a
// line the user opens its account's ledger, the stock figures or the removal
// of the balance sheet's difference; Ins adds a voucher, Ctrl+Z enters the
// closing stock, F6 runs the recurring vouchers; the statement prints through
// the report printer and exports to a workbook.
#include <QAction>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <filesystem>
#include <memory>
#include <string>

#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/StatementPrintData.h"
#include "framework/GridColumns.h"
#include "finalaccounts/StatementView.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormWaitMessage;

class TFormTrad_PNL_BS : public TStatementForm {
  Q_OBJECT
 public:
  // Computes every statement for the whole year while it is made, and tells
  // when the year's openings do not tally; mode "T", "P", "B" or "S".
  TFormTrad_PNL_BS(QWidget* owner, const std::string& mode);
  ~TFormTrad_PNL_BS() override;

  std::string Mode;
  std::string CrDrOrder;  // "Credit-Debit" or "Debit-Credit"
  TFinalAccounts Accounts;

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QPushButton* btnRefresh = nullptr;
  QLabel* lblOpBal = nullptr;
  QLineEdit* lblDiff = nullptr;
  QLineEdit* _EditSearch = nullptr;  // upper case only
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QPushButton *btnShareTrading = nullptr, *btnTrading = nullptr, *btnPNL = nullptr, *btnBS = nullptr,
              *btnGroupSetup = nullptr, *btnSetup = nullptr, *btnPreview = nullptr, *btnShareStock = nullptr,
              *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActTrading = nullptr, *ActPNL = nullptr, *ActBS = nullptr,
          *ActShareTrading = nullptr, *ActGroupSetup = nullptr, *ActSetup = nullptr, *ActPreview = nullptr,
          *ActShareStock = nullptr, *ActExport = nullptr;
  // F2 the period, Ins a voucher, Ctrl+Z the closing stock, F6 the recurring vouchers.
  QAction *Action1 = nullptr, *Action2 = nullptr, *Action3 = nullptr, *ActF6 = nullptr;
  TStatementPrintOptions PrintOptions;

  // The period's statements again; "Invalid Date Range" keeps the figures.
  void ActRefreshExecute();
  // Lays out the statement of Mode.
  void FillSideBySide();
  void ShowStatement(const std::string& mode);
  std::string LeftCaption() const;
  std::string RightCaption() const;

  // The focused line: its account's ledger for the period, the stock figures
  // of a stock line, the removal of the difference; the row focused again after.
  void ZoomAccount() override;
  // True when the difference was taken out and the statement is to be built again.
  bool AutoRemoveDifference();
  void Action2Execute();
  void Action3Execute();
  void ActGroupSetupExecute();
  void ActSetupExecute();
  void LoadPrintOptions();
  void ActPreviewExecute();
  void ActExportExecute();
  // The next line holding the search text, from the first line or after the current one.
  void SearchRows(bool fromNext);
  // What Preview prints: the shown statement as laid out, with the options loaded again.
  TStatementPrint PrintData() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHBoxLayout* MakeTopBar();
  void MakeButtons(QWidget* panel);
  void StockLine();
  std::unique_ptr<TFormWaitMessage> stockWait_;  // while a refresh values the closing stock under FIFO
};

extern TFormTrad_PNL_BS* FormTrad_PNL_BS;
void RegisterFinalAccountsRunner();

}  // namespace tarn
