#pragma once
// The year's opening balances of every account of the open firm as a
// two-sided statement: debit openings on the debit side, credit openings on
// the credit side, each account under its group with the group's total, and
// the "Difference" when the sides do not agree. Read as entered; the
// opening-stock accounts are listed too.
#include <vector>

#include "finalaccounts/FinalAccounts.h"

namespace tarn {

class TOpeningSummary {
 public:
  // The open firm-year's data file, firm and year unless given otherwise.
  explicit TOpeningSummary(TConnection* connection = nullptr);

  void Refresh();

  std::vector<TStatementLine> CreditRows, DebitRows;
  double DebitTotal = 0, CreditTotal = 0;

 private:
  TConnection* connection_;
  int firmID_, finYearID_;
};

// An account as one side of a statement lists it: its amount on that side,
// 0 or less when it has none there.
struct TGroupedAccount {
  std::string group, name;
  long long id = 0;
  double amount = 0;
};
// One side's groups, in the rows' order: for each group of the accounts that
// have an amount, its heading, its accounts and its total (rounded half to
// even after each addition), the total added to sideTotal.
void AddGroupedLines(std::vector<TStatementLine>& side, double& sideTotal, const std::vector<TGroupedAccount>& rows,
                     const std::string& tpb);

// The balancing lines of a two-sided statement: a blank line and "Difference"
// on the shorter side, which then totals as much as the longer one.
void AddDifference(std::vector<TStatementLine>& credit, std::vector<TStatementLine>& debit, double& creditTotal,
                   double& debitTotal);

}  // namespace tarn
