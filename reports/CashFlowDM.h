#pragma once
// The cash-flow ledger builder: every account touched in a period by a cash
// bill, a cash other supply, a payment, a tax payment or a receipt, with what
// it was debited and credited. The legs are the posting chart's, so each
// voucher moves its accounts here as it moves them in the ledger; what it
// leaves out is everything else: openings, journals, notes, advances, credit
// bills and anything dated before the period.
#include <QDate>

#include "books/LedgerDM.h"

namespace tarn {

class TDMCashFlow {
 public:
  // The open firm-year data file, or another connection's.
  explicit TDMCashFlow(TConnection* connection = nullptr);

  bool ShowProgress = true;  // the wait window while a build runs

  // Adds the period's postings to the rows; a second build adds again, so a
  // period has an instance of its own.
  void BuildCashFlow(const QDate& fromDate, const QDate& toDate);
  // One posting: the account's row (made on first use, named from the account
  // list) takes the amounts, rounded after the addition as the ledger engine
  // rounds; both 0 do nothing.
  void AddToLedger(long long partyID, double credit, double debit);

 private:
  TConnection& conn_;
  TDMLedger ledger_;

 public:
  // One row per account reached, shaped like the work table _LD, never written back.
  TQuery& tmp_LD = ledger_.tmp_LD;
};

}  // namespace tarn
