/*
 * Works out what each partner gets in a year-end transfer and replaces the stored journals that
 * carry it. HavalaRows finds the percentages and fills the amounts through ShareOut or
 * PartnerInterest, HavalaLines turns them into balanced debit and credit lines, and
 * PostHavalaJournals writes those. The kind's mode letter selects the percentage, the calculation
 * and the counter-account. Amounts are rounded as they are made, so the lines add up in whole
 * paise.
 */
#include "partners/PartnerPostings.h"

#include <cmath>

#include "books/PostingChart.h"
#include "finalaccounts/Interest.h"
#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "partners/PartnerRatios.h"
#include "platform/Connection.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kHavalaJournalExists = "Journal already exists, overwrite ?";
const char* const kHavalaJournalPosted = "Successfully JV Posted";

namespace {

// The first entry is also HavalaKind's fallback, so it has to stay the profit share. The last
// field is stored with the journal and is how a later run finds it: after a change of mark,
// journals under the old one would no longer be replaced.
constexpr THavalaKind kKinds[] = {
    {'C', "Capital Havala", "Share (%)", "PNL"},
    {'I', "Interest Havala", "Int.(%)", "INT"},
    {'R', "Remuneration Havala", "Rem.(%)", "REM"},
};

double ShareOf(const THavalaKind& kind, const TPartnerRatio& ratio) {
  switch (kind.mode) {
    case 'I': return ratio.IRatio;
    case 'R': return ratio.RRatio;
    default: return ratio.Ratio;
  }
}

// A line of the amount on its side, or on the other side when it is below 0:
// a negative amount would leave the journal's totals apart from its lines.
TJournalLine LineOf(long long account, bool debit, double amount) {
  // For example, a credit of -500 becomes a debit of 500.
  if (amount < 0) {
    debit = !debit;
    amount = -amount;
  }
  TJournalLine line;
  line.partyID = account;
  line.drCr = debit ? "Dr" : "Cr";
  (debit ? line.debit : line.credit) = amount;
  return line;
}

}  // namespace

const THavalaKind& HavalaKind(const std::string& mode) {
  for (const THavalaKind& k : kKinds)
    if (mode.size() == 1 && mode[0] == k.mode) return k;
  return kKinds[0];
}

long long HavalaCounterAccount(const THavalaKind& kind) {
  switch (kind.mode) {
    case 'I': return InterestExpensesAccountID;
    case 'R': return RemunerationAccountID;
    default: return ProfitLossAccountID;
  }
}

void ShareOut(double netProfit, std::vector<THavalaRow>& rows) {
  const double whole = std::fabs(netProfit);
  long double total = 0;
  for (THavalaRow& r : rows) {
    r.Amount = R2(whole * r.Share * 0.01);
    total += r.Amount;
  }
  // 100 at three times 33.33 % gives 99.99, so the first row becomes 33.33 + 100 - 99.99 = 33.34.
  // Percentages above 100 can push it below 0: 10 and 150 % of 100 give 10 and 150, and the first
  // ends at -50, which HavalaLines puts on the other side. Both sums are compared rounded, so
  // binary noise alone causes no correction.
  if (!rows.empty() && R2(total) != R2(whole)) rows.front().Amount = R2(rows.front().Amount + whole - total);
}

double PartnerInterest(TConnection& data, long long partner, double rate, const QDate& yearStart,
                       const QDate& yearEnd, const QDate& today) {
  TInterestTerms terms;
  terms.MasterRates = false;
  // One rate serves both directions, so debit and credit balances are charged alike.
  terms.PayableRate = terms.ReceivableRate = rate;
  terms.ToDate = std::min(yearEnd, today);
  long double interest = 0;
  // The sum is rounded after every row, not once at the end, so it agrees with adding up the
  // rounded rows by hand.
  for (const TInterestRow& r : AccountInterest(data, partner, yearStart, terms.ToDate, terms))
    interest = R2(interest + r.rInterest - r.pInterest);
  return static_cast<double>(interest);
}

std::vector<THavalaRow> HavalaRows(TConnection& data, const THavalaKind& kind, double netProfit,
                                   const THavalaYear& year) {
  std::vector<THavalaRow> rows;
  for (const TPartner& p : Partners(data, year.firmID)) {
    THavalaRow row{p.id, p.name};
    // A partner with no row in force by the year's end gets the default ratio, a share of 0, and
    // still appears in the list.
    row.Share = ShareOf(kind, RatioInForce(data, p.id, year.yearEnd).value_or(TPartnerRatio{}));
    // Interest on a credit (capital) balance is the partner's due: a positive amount.
    if (kind.mode == 'I') {
      const double interest = PartnerInterest(data, p.id, row.Share, year.yearStart, year.yearEnd, year.today);
      // Turns the sign: -11967.21 becomes 11967.21 due to the partner. Zero is kept apart because
      // negating it would give -0.0.
      row.Amount = interest == 0 ? 0 : -interest;
    }
    rows.push_back(std::move(row));
  }
  // Runs once all rows are in, because the first takes the difference of the whole list. Interest
  // does not depend on the profit and is left as computed.
  if (kind.mode != 'I') ShareOut(netProfit, rows);
  return rows;
}

std::string NetProfitText(double netProfit) {
  return (netProfit > 0 ? " Net Profit : " : " Net Loss : ") + DisplayMoney(netProfit);
}

std::vector<TJournalLine> HavalaLines(double netProfit, long long counterAccount,
                                      const std::vector<THavalaRow>& rows) {
  const bool profit = netProfit > 0;
  long double total = 0;
  for (const THavalaRow& r : rows) total += r.Amount;
  std::vector<TJournalLine> lines;
  if (R2(total) == 0) return lines;
  // A profit with amounts 12000 and -500 gives the counter-account Dr 11500, then Cr 12000 and Dr
  // 500: 12000 on each side.
  lines.push_back(LineOf(counterAccount, profit, R2(total)));
  for (const THavalaRow& r : rows)
    if (r.Amount != 0) lines.push_back(LineOf(r.PartyID, !profit, r.Amount));
  return lines;
}

THavalaPost PostHavalaJournal(TConnection& data, int firmID, int finYearID, const std::string& modName,
                              const QDate& on, const std::vector<TJournalLine>& lines) {
  return PostHavalaJournals(data, firmID, finYearID, modName, on, {lines});
}

THavalaPost PostHavalaJournals(TConnection& data, int firmID, int finYearID, const std::string& modName,
                               const QDate& on, const std::vector<std::vector<TJournalLine>>& journals) {
  std::vector<long long> earlier;
  // Firm, year, type and mark together limit the match, so journals with another mark stay
  // untouched.
  data.ForEachRow("SELECT mainID FROM trn_Jrnl WHERE FirmID = :f AND FinYearID = :y AND InvTypeID = 'JRNL' "
                  "AND TaxType = 'None' AND ModName = :m ORDER BY mainID",
                  {{":f", TValue{static_cast<long long>(firmID)}}, {":y", TValue{static_cast<long long>(finYearID)}},
                   {":m", TValue{modName}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) { earlier.push_back(IdOrZero(v[0])); });
  // Asked before the transaction opens, so none is held while the user decides.
  if (!earlier.empty() && MessageDlg(kHavalaJournalExists, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
    return THavalaPost::Cancelled;
  bool written = false;
  data.InTransaction([&] {
    // Deleting and writing share the transaction, so an error in any new journal brings the
    // earlier ones back.
    for (long long id : earlier) DeleteJournal(data, id);
    for (const std::vector<TJournalLine>& lines : journals) {
      if (lines.empty()) continue;
      TJournalSaveInput journal;
      journal.date = on;
      journal.invTypeID = "JRNL";
      journal.modName = modName;
      journal.lines = lines;
      SaveNewJournal(data, firmID, finYearID, journal, {});
      written = true;
    }
  });
  // Nothing means that no journal was written; earlier ones may still have been deleted.
  if (!written) return THavalaPost::Nothing;
  ShowMessage(kHavalaJournalPosted);
  return THavalaPost::Posted;
}

}  // namespace tarn
