#pragma once
// "Fund Flow": the open year's working capital month by month; a month opens
// its breakdown, and a line of the breakdown the accounts it totals.
#include "books/BookGridModel.h"
#include "reports/FundFlow.h"
#include "reports/ReportGridForm.h"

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

class TFormAna_FundFlow : public TReportGridForm {
  Q_OBJECT
 public:
  explicit TFormAna_FundFlow(QWidget* owner);

  TFundFlow FundFlow;
  TFundFlowMonthsModel Grid;

  void ActRefreshExecute() override;
  // The focused month's breakdown.
  void OpenMonthDetail();

 protected:
  void OpenRow() override { OpenMonthDetail(); }

 private:
  bool shown_ = false;
};

class TFormAna_FundFlow1 : public TReportGridForm {
  Q_OBJECT
 public:
  TFormAna_FundFlow1(QWidget* owner, const TFundFlowMonth& month);

  const TFundFlowMonth& Month;
  TFundFlowLinesModel Grid;

  // The accounts the focused line totals, over the month.
  void OpenLineLedger();

 protected:
  void OpenRow() override { OpenLineLedger(); }
};

extern TFormAna_FundFlow* FormAna_FundFlow;
void RegisterFundFlowRunner();

}  // namespace tarn
