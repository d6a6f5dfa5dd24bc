#pragma once
// The trial balance of a period of the open year: every account with a
// balance under its group, debit and credit side apart, the year's opening
// stock on the debit side for a period from the year's first day, and the
// "Difference" that balances the sides. From the ledger engine's balances;
// nothing is written.
#include <QDate>

#include <vector>

#include "finalaccounts/FinalAccounts.h"

namespace tarn {

class TTrialBalance {
 public:
  // The open firm-year's data file, firm, year and share module unless given otherwise.
  explicit TTrialBalance(TConnection* connection = nullptr);

  bool ShareModule = false;
  QDate YearStart, YearEnd;

  // False, with the lines kept, for a period that leaves the year or ends before it begins.
  bool Refresh(const QDate& from, const QDate& to);

  std::vector<TStatementLine> CreditRows, DebitRows;
  double DebitTotal = 0, CreditTotal = 0;
  bool FromYearStart = true;

 private:
  // Takes the partners' lines of the profit-sharing and capital-gain journals
  // out of their accounts: their other side is a profit and loss account,
  // which is never listed.
  void WithoutProfitShares(std::vector<TAccountBalance>& ledger, const QDate& from, const QDate& to);
  void AddGroupRows(const std::vector<TAccountBalance>& ledger, const std::string& head);
  void OpeningStockBlock();
  TConnection& Connection() const;

  TConnection* connection_;
  int firmID_, finYearID_;
};

}  // namespace tarn
