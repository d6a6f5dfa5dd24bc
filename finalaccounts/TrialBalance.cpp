/*
 * Turns one reading of the ledger into the debit and credit rows of a trial balance. Refresh
 * checks the period, reads the balances, takes the profit-share postings out of them, then appends
 * rows and running totals in the order they are shown. FromYearStart is set before any row is
 * built, because both the account amounts and the opening stock block depend on it. The sides are
 * balanced last, when both totals are complete.
 */
#include "finalaccounts/TrialBalance.h"

#include <map>

#include "books/PostingChart.h"
#include "finalaccounts/OpeningSummary.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

constexpr long long kOpeningStockGroup = 41;

bool IsProfitLossGroup(const std::string& group) { return group == kProfitLossGroup || group == kSharePnLGroup; }

}  // namespace

// Firm, year and the year's limits are taken once, here, so an existing object does not follow a
// later change of the open year.
TTrialBalance::TTrialBalance(TConnection* connection)
    : ShareModule(IsShareModule),
      YearStart(FinYearStart),
      YearEnd(FinYearEnd),
      connection_(connection),
      firmID_(CurrentFirmID),
      finYearID_(CurrentFinYearID) {}

TConnection& TTrialBalance::Connection() const {
  return connection_ ? *connection_ : MainConnections().Conn_Data;
}

bool TTrialBalance::Refresh(const QDate& from, const QDate& to) {
  // The test stands before the clearing, so a refused period leaves rows, totals and FromYearStart
  // as they were. A single day, with both dates equal, is accepted.
  if (from < YearStart || to > YearEnd || to < from) return false;
  // The firm-year's own first day (a rice mill's year may start in October or November).
  FromYearStart = from == YearStart;
  CreditRows.clear();
  DebitRows.clear();
  DebitTotal = CreditTotal = 0;
  std::vector<TAccountBalance> ledger = StatementLedger(connection_, from, to);
  WithoutProfitShares(ledger, from, to);
  if (ShareModule) AddGroupRows(ledger, "S");
  // A later period lists movements only: the year's opening stock belongs to
  // the balances from the year's first day.
  if (FromYearStart) OpeningStockBlock();
  for (const char* head : {"T", "P", "B"}) AddGroupRows(ledger, head);
  AddDifference(CreditRows, DebitRows, CreditTotal, DebitTotal);
  DebitTotal = R2(DebitTotal);
  CreditTotal = R2(CreditTotal);
  return true;
}

void TTrialBalance::WithoutProfitShares(std::vector<TAccountBalance>& ledger, const QDate& from, const QDate& to) {
  // The map points into the ledger itself, so the vector must not grow or be reordered while the
  // journal lines are read.
  std::map<long long, TAccountBalance*> byParty;
  for (TAccountBalance& a : ledger) byParty[a.partyID] = &a;
  Connection().ForEachRow(
      "SELECT d.PartyID, d.Debit, d.Credit FROM trn_JrnlDtl d JOIN trn_Jrnl j ON j.mainID = d.ParentID "
      "WHERE j.ModName IN ('PNL', 'CG') AND d.Type = 'D' AND j.FirmID = :firm AND j.FinYearID = :year "
      "AND date(j.TrDate) BETWEEN :from AND :to",
      {{":firm", TValue{static_cast<long long>(firmID_)}}, {":year", TValue{static_cast<long long>(finYearID_)}},
       {":from", TValue{from.toString("yyyy-MM-dd").toStdString()}},
       {":to", TValue{to.toString("yyyy-MM-dd").toStdString()}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        auto found = byParty.find(IdOrZero(v[0]));
        if (found == byParty.end() || IsProfitLossGroup(found->second->groupName)) return;
        TAccountBalance& a = *found->second;
        a.debit = R2(a.debit - ValueToDouble(v[1]));
        a.credit = R2(a.credit - ValueToDouble(v[2]));
        // Debit counts as positive. With an opening of -50000 and a credit of 34000 that is wholly
        // profit share, the credit falls to 0 and the balance returns to -50000.
        a.balance = R2(a.opening + a.debit - a.credit);
      });
}

void TTrialBalance::AddGroupRows(const std::vector<TAccountBalance>& ledger, const std::string& head) {
  for (const bool credit : {false, true}) {
    std::vector<TGroupedAccount> side;
    for (const TAccountBalance& a : ledger) {
      if (a.head != head || IsProfitLossGroup(a.groupName)) continue;
      const double amount = FromYearStart ? a.balance : a.debit - a.credit;
      // An account that passes the filter enters both passes with opposite signs: a supplier at
      // -28000 is offered to the debit side as -28000 and to the credit side as 28000.
      side.push_back({a.groupName, a.partyName, a.partyID, credit ? -amount : amount});
    }
    AddGroupedLines(credit ? CreditRows : DebitRows, credit ? CreditTotal : DebitTotal, side, head);
  }
}

void TTrialBalance::OpeningStockBlock() {
  double byAccounts = 0, byItems = 0;
  Connection().ForEachRow(
      "SELECT o.Opening, o.DrCr FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID "
      "WHERE o.FinYearID = :year AND p.FirmID = :firm AND p.PartyGroupID = :group ORDER BY o.mainID",
      {{":year", TValue{static_cast<long long>(finYearID_)}}, {":firm", TValue{static_cast<long long>(firmID_)}},
       {":group", TValue{kOpeningStockGroup}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const double opening = ValueToDouble(v[0]);
        // Any text other than "Dr" is subtracted, so a net credit gives a negative figure, still
        // listed on the debit side.
        byAccounts = R2(TextOrEmpty(v[1]) == "Dr" ? byAccounts + opening : byAccounts - opening);
      });
  Connection().ForEachRow(
      "SELECT o.OpAmount FROM mst_ItemOp o JOIN mst_Item i ON i.mainID = o.ItemID WHERE o.FinYearID = :year",
      {{":year", TValue{static_cast<long long>(finYearID_)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) { byItems = R2(byItems + ValueToDouble(v[0])); });
  if (byAccounts == 0 && byItems == 0) return;
  DebitRows.push_back({"GH", "Opening Stock", 0, "T", 0});
  DebitRows.push_back({"D", "Opening Stock", byAccounts, "T", 0});
  // Compared as two-decimal text. With accounts at 1000 and items at 1200 the extra lines read
  // 1200.00 and -200.00 but carry amount 0, so only the accounts' 1000 enters the total.
  if (byItems != 0 && FormatFloat("0.00", byAccounts) != FormatFloat("0.00", byItems)) {
    DebitRows.push_back({"D", FormatFloat("0.00", byItems) + " Item Value", 0, "T", 0});
    DebitRows.push_back({"D", FormatFloat("0.00", byAccounts - byItems) + " Differance", 0, "T", 0});
  }
  DebitRows.push_back({"T", "", byAccounts, "T", 0});
  DebitTotal = R2(DebitTotal + byAccounts);
}

}  // namespace tarn
