#pragma once
// The performance report screen: the year's heads with their amounts and
// shares of sales; a head opens the list of its accounts (each opening its
// ledger), the profit and loss account, the stock account's opening or the
// closing stock.
#include "books/BookGridModel.h"
#include "reports/PerformanceReport.h"
#include "reports/ReportGridForm.h"

namespace tarn {

class TPerformanceHeadsModel : public TBookGridModel<TPerformanceHead> {
  Q_OBJECT
 public:
  explicit TPerformanceHeadsModel(QObject* parent = nullptr);
  void Show(const std::vector<TPerformanceHead>& heads);
  // The amounts and shares, written out with their sides, stand at the right.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class TPerformanceAccountsModel : public TBookGridModel<TPerformanceAccount> {
  Q_OBJECT
 public:
  explicit TPerformanceAccountsModel(QObject* parent = nullptr);
  void Show(const std::vector<TPerformanceAccount>& accounts);
};

class TFormAna_PerformanceReport : public TReportGridForm {
  Q_OBJECT
 public:
  explicit TFormAna_PerformanceReport(QWidget* owner);

  TPerformanceReport Report;
  TPerformanceHeadsModel Grid;

  void ActRefreshExecute() override;
  // The focused head's accounts, statement or stock entry.
  void OpenHeadDetail();

 protected:
  void OpenRow() override { OpenHeadDetail(); }

 private:
  bool shown_ = false;
};

// The accounts of one head with their balances; each opens its ledger over the year.
class TFormAna_PerformanceReport1 : public TReportGridForm {
  Q_OBJECT
 public:
  TFormAna_PerformanceReport1(QWidget* owner, const std::string& code, const std::vector<TPerformanceAccount>& accounts);

  const std::string Code;
  TPerformanceAccountsModel Grid;

  void OpenAccountLedger();

 protected:
  void OpenRow() override { OpenAccountLedger(); }
};

// The cash ledger for the period: the standard cash account's, or with
// several cash groups the ledgers of every account of the cash family.
void OpenCashLedger(QWidget* owner, const QDate& from, const QDate& to);

void RegisterPerformanceReportRunner();

}  // namespace tarn
