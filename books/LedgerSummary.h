#pragma once
// The ledger summary: one line per account with its opening, the period's
// debits and credits and its closing, as the ledger engine builds them. One
// summary serves the ledger summary of all accounts (mode empty), the bank and
// cash book ("BANK"), the outstanding receivable and payable summaries ("OSR",
// "OSP") and the lists of account groups ("FUND_<group>[,<group>...]",
// "CASH_<group>").
#include <QDate>
#include <string>
#include <vector>

namespace tarn {

struct TSummaryRow {
  long long PartyID = 0;
  std::string PartyName;
  std::string CityName;  // the outstanding modes: the account's city; the others: its group
  double Opening = 0;    // without sign
  std::string oDrCr;     // "Dr", "Cr" or empty for nothing
  double Credit = 0, Debit = 0;
  double Balance = 0;    // without sign
  std::string bDrCr;
  long long GroupID = 0;
  std::string GroupName;
};

class TLedgerSummary {
 public:
  explicit TLedgerSummary(std::string mode) : Mode(std::move(mode)) {}
  const std::string Mode;
  bool ShowAdjusted = false;  // the outstanding modes: every account of the outstanding groups
  std::vector<TSummaryRow> Rows;  // by name

  // "Invalid Date Range" and false for a period outside the open year or
  // ending before it starts, the rows as they were.
  bool Refresh(const QDate& from, const QDate& to);
  // The rows whose text holds the search text, without case; all for an empty one.
  std::vector<const TSummaryRow*> Matching(const std::string& search) const;
  // The ledger mode an account's line opens.
  std::string LedgerMode() const { return Mode == "OSR" || Mode == "OSP" ? Mode : "LEDGER"; }
};

}  // namespace tarn
