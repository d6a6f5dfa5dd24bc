#pragma once
// "Fund Flow": the open year's working capital month by month; a month opens
// its breakdown, and a line of the breakdown the accounts it totals.
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>

#include "books/BookGridModel.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "reports/FundFlow.h"

namespace tarn {

class TFundFlowMonthsModel : public TBookGridModel<TFundFlowMonth> {
  Q_OBJECT
 public:
  explicit TFundFlowMonthsModel(QObject* parent = nullptr);
  void Show(const std::vector<TFundFlowMonth>& months);
};

// The headings bold, the subtotals green and the working capital red.
class TFundFlowLinesModel : public TBookGridModel<TFundFlowLine> {
  Q_OBJECT
 public:
  explicit TFundFlowLinesModel(QObject* parent = nullptr);
  void Show(const std::vector<TFundFlowLine>& lines);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class TFormAna_FundFlow : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormAna_FundFlow(QWidget* owner);

  TFundFlow FundFlow;
  TFundFlowMonthsModel Grid;
  QTableView* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  std::string LastExport;

  void ActRefreshExecute();
  // The focused month's breakdown.
  void OpenMonthDetail();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  bool shown_ = false;
};

class TFormAna_FundFlow1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormAna_FundFlow1(QWidget* owner, const TFundFlowMonth& month);

  const TFundFlowMonth& Month;
  TFundFlowLinesModel Grid;
  QTableView* cxGridList = nullptr;
  QPushButton* btnExport = nullptr;
  QAction* ActExport = nullptr;
  std::string LastExport;

  // The accounts the focused line totals, over the month.
  void OpenLineLedger();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
};

extern TFormAna_FundFlow* FormAna_FundFlow;
void RegisterFundFlowRunner();

}  // namespace tarn
