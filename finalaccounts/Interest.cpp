/*
 * Turns an account's ledger rows into interest rows: entries become dated lines with signed
 * balances, bills move to their due dates when the account has due days, and each balance then
 * earns interest until the next line's date. AccountInterest reads the party's name, due days and
 * rates, refreshes a ledger book and hands its rows to InterestRows, which prices each balance
 * through InterestOf.
 */
#include "finalaccounts/Interest.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "books/PostingChart.h"
#include "platform/Rounding.h"

namespace tarn {

// The sign of the balance is dropped, so the caller decides whether the result is payable or
// receivable. For 10,000 over 30 days at 18 percent in a 365-day year: 54,000 / 365 = 147.945,
// rounded to 147.95.
double InterestOf(double balance, int days, double rate, int yearDays) {
  return R2(static_cast<long double>(days) * std::fabs(balance) * rate * 0.01 / yearDays);
}

std::vector<TInterestRow> InterestRows(const std::vector<TBookRow>& ledger, const TInterestTerms& terms) {
  struct TLine {
    // Points into the caller's ledger, which must stay unchanged while the lines are in use.
    const TBookRow* row;
    QDate date;
    double balance;
  };
  std::vector<TLine> lines;
  // The ledger keeps a balance with its side apart in bDrCr; from here on a credit is negative.
  for (const TBookRow& r : ledger)
    if (r.Type != "CLOS") lines.push_back({&r, r.TrDate, r.bDrCr == "Cr" ? -r.Balance : r.Balance});
  if (terms.DueDays > 0) {
    // Payments, receipts and the opening count from their own dates; bills
    // and other entries from the day they fall due.
    static const std::set<std::string> onTheDay{"OPEN", "PYMT", "TPAY", "RCPT", "GPAY", "GREC"};
    for (TLine& l : lines)
      if (!onTheDay.contains(l.row->Type)) l.date = l.date.addDays(terms.DueDays);
    // Stable, so entries that share a date keep the ledger's order.
    std::stable_sort(lines.begin(), lines.end(), [](const TLine& a, const TLine& b) { return a.date < b.date; });
    double balance = 0;
    // The shift can reorder entries, so the ledger's own balances no longer fit and are summed
    // again from the debits and credits.
    for (TLine& l : lines) l.balance = balance = R2(balance + l.row->Debit - l.row->Credit);
  }
  std::vector<TInterestRow> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TLine& l = lines[i];
    if (l.row->Type == "OPEN" && l.balance == 0) continue;
    TInterestRow row;
    row.Type = l.row->Type;
    row.DocNo = l.row->BillNo;
    row.DocDate = l.date;
    row.Debit = l.row->Debit;
    row.Credit = l.row->Credit;
    row.Balance = l.balance;
    // The last balance stands through the period's last day, that day counted.
    if (i + 1 < lines.size())
      row.Days = std::max<qint64>(0, l.date.daysTo(lines[i + 1].date));
    else
      row.Days = l.date <= terms.ToDate ? static_cast<int>(l.date.daysTo(terms.ToDate)) + 1 : 0;
    // A row that stands no day keeps its zero interest.
    if (row.Days > 0) {
      const int yearDays = QDate::isLeapYear(l.date.year()) ? 366 : 365;
      const bool simple = terms.Method == "Simple" && terms.MasterRates;
      if (row.Balance < 0) {
        const double rate = simple && terms.AccountPayRate > 0 ? terms.AccountPayRate : terms.PayableRate;
        row.pInterest = InterestOf(row.Balance, row.Days, rate, yearDays);
      } else if (row.Balance > 0) {
        const double rate = simple && terms.AccountRecRate > 0 ? terms.AccountRecRate : terms.ReceivableRate;
        row.rInterest = InterestOf(row.Balance, row.Days, rate, yearDays);
      }
      row.nInterest = R2(static_cast<long double>(row.rInterest) - row.pInterest);
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<TInterestRow> AccountInterest(TConnection& data, long long account, const QDate& from, const QDate& to,
                                          TInterestTerms terms) {
  std::string name;
  data.ForEachRow("SELECT PartyName, IFNULL(DueDays, 0), IFNULL(PayRate, 0), IFNULL(RecRate, 0) FROM mst_Party "
                  "WHERE mainID = :id",
                  {{":id", TValue{account}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    name = TextOrEmpty(v[0]);
                    // terms is a copy, so one account's due days and rates don't reach the
                    // caller's terms or the next account.
                    terms.DueDays = static_cast<int>(ValueToInteger(v[1]));
                    terms.AccountPayRate = ValueToDouble(v[2]);
                    terms.AccountRecRate = ValueToDouble(v[3]);
                  });
  TLedgerBook book(data);
  book.Lines.Mode = "LEDGER";
  book.Lines.PartyID = account;
  if (!book.Refresh(from, to)) return {};
  std::vector<TInterestRow> rows = InterestRows(book.Lines.qMain, terms);
  for (TInterestRow& r : rows) r.PartyName = name;
  return rows;
}

}  // namespace tarn
