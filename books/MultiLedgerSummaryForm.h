#pragma once
// The statement of many receivable and payable accounts printed in one
// report: the period and the accounts chosen on the report dialog, each
// account's block of rows with its running balance.
#include <vector>

#include "books/MultiLedgerDialog.h"
#include "books/MultiLedgerStatement.h"

namespace tarn {

class TFormMultiLedgerSummary : public TMultiLedgerDialog {
  Q_OBJECT
 public:
  explicit TFormMultiLedgerSummary(QWidget* owner, const QDate& today = QDate::currentDate());

  // The rows of the last preview; emptied and built again at each.
  std::vector<TStatementRow> LedgerTable;

 protected:
  void ActPreviewExecute() override;
};

extern TFormMultiLedgerSummary* FormMultiLedgerSummary;
void RegisterMultiLedgerSummaryRunner();

}  // namespace tarn
