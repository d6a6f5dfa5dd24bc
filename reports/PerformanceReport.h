#pragma once
// The year of the firm head by head: cash, bank, overdraft, receivables,
// payables, sales, purchases, direct and other expenses, opening and closing
// stock, gross and net profit or loss, the expense and profit heads also as a
// share of sales. The heads come from the ledger engine's build of the year
// and the final accounts' computation; no widget here.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

struct TPerformanceHead {
  std::string Code;  // empty on a separator
  std::string Name;
  double Value = 0;  // debit positive
  // The head's share of sales, in percent, on the expense and profit heads
  // while there are sales: an expense's and a profit's positive, a loss's negative.
  std::optional<double> Share;
};

struct TPerformanceAccount {
  long long PartyID = 0;
  std::string PartyName;
  double Amount = 0;  // without sign
  std::string DrCr;   // "Dr", "Cr"
};

class TPerformanceReport {
 public:
  TPerformanceReport();

  std::vector<TPerformanceHead> Heads;  // the seventeen rows, separators included
  // The accounts of each head that lists them (CASH ... EXP), cash in the engine's order, the others by name.
  std::map<std::string, std::vector<TPerformanceAccount>> Accounts;
  // The stock account whose opening "Opening Stock" opens: the first of the
  // stock-in-hand group in the openings' list (by name); 0 when there is none.
  long long StockAccountID = 0;

  // Everything again from the ledger engine and the final accounts of the year.
  void Refresh();
  const TPerformanceHead* Head(const std::string& code) const;
  // Whether a head opens a list of its accounts.
  static bool ListsAccounts(const std::string& code);

 private:
  std::string bankGroups_, occGroups_, expenseGroups_, directExpenseGroups_;
};

}  // namespace tarn
