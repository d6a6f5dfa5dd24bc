#pragma once
// Interest on an account's running balance over its ledger rows: receivable
// interest while the balance is a debit, payable while it is a credit, each
// row's balance standing until the next row's date and the last one through
// the period's last day, on 365 or 366 days of the row's year. A bill's row
// may fall due later by the account's due days. No widget here: the interest
// report and the partners' interest postings compute with it.
#include <QDate>

#include <string>
#include <vector>

#include "books/LedgerBook.h"
#include "platform/Connection.h"

namespace tarn {

struct TInterestTerms {
  std::string Method = "Simple";     // "Simple" or "Compound"
  double PayableRate = 0, ReceivableRate = 0;  // percent a year, the report's own
  // The account's master: its rates count only under "Simple", and only above 0.
  double AccountPayRate = 0, AccountRecRate = 0;
  bool MasterRates = true;  // false: the rates above alone count (a partner's capital)
  int DueDays = 0;
  QDate ToDate;  // the period's last day
};

// One row of the report: a ledger row with the days its balance stands and its interest.
struct TInterestRow {
  std::string PartyName, Type, DocNo;
  QDate DocDate;
  double Debit = 0, Credit = 0;
  double Balance = 0;  // debit positive, credit negative
  int Days = 0;
  double rInterest = 0, pInterest = 0, nInterest = 0;
};

// The interest rows of one account's ledger rows (its opening first, in the
// ledger's order; the closing row is passed over).
std::vector<TInterestRow> InterestRows(const std::vector<TBookRow>& ledger, const TInterestTerms& terms);

// The interest of a balance standing days in a year of yearDays at rate
// percent, rounded half to even to 2 decimals.
double InterestOf(double balance, int days, double rate, int yearDays);

// The account's ledger for the period, with its master's due days and rates,
// computed into rows named after the account.
std::vector<TInterestRow> AccountInterest(TConnection& data, long long account, const QDate& from, const QDate& to,
                                          TInterestTerms terms);

}  // namespace tarn
