#pragma once
// The statement of many receivable and payable accounts printed in one
// report: the period and the accounts chosen on the report dialog, each
// account's block of rows with its running balance.
#include <QDate>
#include <filesystem>
#include <vector>

#include "books/MultiLedgerStatement.h"
#include "framework/_CustomReportNewForm.h"

namespace tarn {

class TFormMultiLedgerSummary : public T_FormCustomReportNew {
  Q_OBJECT
 public:
  explicit TFormMultiLedgerSummary(QWidget* owner, const QDate& today = QDate::currentDate());

  // The rows of the last preview; emptied and built again at each.
  std::vector<TStatementRow> LedgerTable;
  std::filesystem::path LastPrint;  // the document the last preview printed, empty when none

 protected:
  void ActPreviewExecute() override;
};

extern TFormMultiLedgerSummary* FormMultiLedgerSummary;
void RegisterMultiLedgerSummaryRunner();

}  // namespace tarn
