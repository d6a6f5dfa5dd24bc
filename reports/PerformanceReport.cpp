/*
 * Computes the year's performance figures: Refresh adds up the ledger engine's balances under head
 * codes, takes stock and results from the stock valuation and the final accounts, and writes the
 * values into Heads. The constructor lays out the fixed rows and sorts the group ids, read once,
 * into comma lists, which Refresh tests each account's group against. Balances are debit positive
 * throughout, so payables come out negative, as sales normally do.
 */
#include "reports/PerformanceReport.h"

#include <algorithm>
#include <cmath>

#include "books/LedgerDM.h"
#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/StockValue.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

struct THeadRow {
  const char *code, *name;
};
// The order is that of the rows on screen; an empty code makes a separator, which Refresh skips.
constexpr THeadRow kHeads[] = {
    {"CASH", "Cash In Hand"}, {"BANK", "Bank Account"}, {"OCC", "Bank (OCC)"}, {"REC", "Receivable"},
    {"PAY", "Payable"},       {"", ""},                 {"SALE", "Sales"},     {"PURC", "Purchase"},
    {"", ""},                 {"EXPD", "Expenses (Direct)"}, {"EXP", "Expenses"}, {"", ""},
    {"OPEN", "Opening Stock"}, {"CLOS", "Closing Stock"}, {"", ""}, {"GROS", "Gross Profit/Loss"},
    {"NET", "Net Profit/Loss"},
};

// The commas round both sides keep an id from matching part of another: 1 is not found in
// ",11,18,", while 11 is. An empty list becomes ",," and holds no id.
bool InList(const std::string& list, long long id) {
  return ("," + list + ",").find("," + std::to_string(id) + ",") != std::string::npos;
}

}  // namespace

TPerformanceReport::TPerformanceReport() {
  for (const THeadRow& h : kHeads) Heads.push_back({h.code, h.name, 0, std::nullopt});
  // Each list: its groups and their direct sub-groups.
  auto join = [](std::string& list, long long id) { list += (list.empty() ? "" : ",") + std::to_string(id); };
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, Nz(ParentID, 0) FROM mst_Group ORDER BY mainID", {},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const long long id = ValueToInteger(v[0]), parent = ValueToInteger(v[1]);
        auto either = [&](std::initializer_list<long long> ids) {
          return std::any_of(ids.begin(), ids.end(), [&](long long g) { return id == g || parent == g; });
        };
        // The test goes one level down: a group 60 whose parent is 18 is listed, but a group whose
        // parent is 60 is not.
        if (either({18})) join(bankGroups_, id);
        if (either({19})) join(occGroups_, id);
        if (either({11, 46})) join(expenseGroups_, id);
        if (either({1, 4, 47})) join(directExpenseGroups_, id);
      });
}

bool TPerformanceReport::ListsAccounts(const std::string& code) {
  for (const char* c : {"CASH", "BANK", "OCC", "REC", "PAY", "SALE", "PURC", "EXPD", "EXP"})
    if (code == c) return true;
  return false;
}

const TPerformanceHead* TPerformanceReport::Head(const std::string& code) const {
  for (const TPerformanceHead& h : Heads)
    if (!code.empty() && h.Code == code) return &h;
  return nullptr;
}

void TPerformanceReport::Refresh() {
  Accounts.clear();
  std::map<std::string, double> totals;
  double openingStock = 0;
  {
    TDMLedger ledger;
    ledger.BuildLedger(FinYearStart, FinYearEnd);
    TQuery& ld = ledger.tmp_LD;
    for (ld.First(); !ld.Eof(); ld.Next()) {
      const double balance = ld.FieldByName("Balance").AsFloat();
      const long long group = ld.FieldByName("GroupID").AsInteger();
      const int g = static_cast<int>(group);
      // The first head whose test the account's group passes.
      std::string code;
      // The order decides where tests overlap: a group in bankGroups_ is BANK even if a later test
      // would pass too.
      if (InList(bankGroups_, group)) code = "BANK";
      else if (InList(occGroups_, group)) code = "OCC";
      else if (IsCashGroup(g)) code = "CASH";
      else if (InList(expenseGroups_, group)) code = "EXP";
      else if (InList(directExpenseGroups_, group)) code = "EXPD";
      else if (IsGroupFamily_6(g)) code = "PURC";
      else if (IsGroupFamily_7(g)) code = "SALE";
      else if (IsOutstandingGroup(g)) code = balance > 0 ? "REC" : balance < 0 ? "PAY" : "";
      else if (group == 41) openingStock += balance;
      // Left without a head are accounts that pass no test, outstanding accounts at zero, and
      // group 41, whose balance has just gone to openingStock.
      if (code.empty()) continue;
      // The total keeps the sign while the list splits it off: -500 in an outstanding group adds
      // -500 to PAY and is listed as 500 Cr. Cash rows carry PartyID 0, as their ledger is not
      // opened by account.
      totals[code] += balance;
      if (balance != 0)
        Accounts[code].push_back({code == "CASH" ? 0 : ld.FieldByName("PartyID").AsInteger(),
                                  ld.FieldByName("PartyName").AsString(), std::fabs(balance),
                                  balance > 0 ? "Dr" : "Cr"});
    }
  }
  StockAccountID = ValueToInteger(MainConnections().Conn_Data.Scalar(
      "SELECT mainID FROM mst_Party WHERE FirmID = :firm AND PartyGroupID = 41 ORDER BY PartyName LIMIT 1",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}}));
  // The stock account's openings, which the ledger leaves out.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT o.Opening, o.DrCr FROM mst_PartyOp o LEFT JOIN mst_Party p ON p.mainID = o.PartyID "
      "WHERE o.FinYearID = :year AND p.FirmID = :firm AND o.Opening > 0 AND p.PartyGroupID = 41",
      {{":year", TValue{static_cast<long long>(CurrentFinYearID)}},
       {":firm", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // A debit opening adds and any other side subtracts: 1000 Dr and 200 Cr add 800.
        openingStock += ValueToString(v[1]) == "Dr" ? ValueToDouble(v[0]) : -ValueToDouble(v[0]);
      });
  for (auto& [code, list] : Accounts)
    if (code != "CASH")
      std::stable_sort(list.begin(), list.end(),
                       [](const TPerformanceAccount& a, const TPerformanceAccount& b) { return a.PartyName < b.PartyName; });

  // The closing stock recorded last on or before the year's end, whatever the
  // stock method; the gross and net result as the final accounts of the year give them.
  const double closingStock = TStockValuation(nullptr).ClosingStockEntered(FinYearEnd);
  TFinalAccounts accounts;
  accounts.RefreshYear();
  // Turned positive to serve as the divisor; without sales it is 0 and no head gets a share.
  const double sales = -totals["SALE"];
  // Value and Share are rewritten in place, so Heads keeps its rows and pointers to them stay
  // valid over a refresh.
  for (TPerformanceHead& h : Heads) {
    if (h.Code.empty()) continue;
    h.Value = h.Code == "OPEN"   ? openingStock
              : h.Code == "CLOS" ? closingStock
              : h.Code == "GROS" ? accounts.TradingDebit - accounts.TradingCredit
              : h.Code == "NET"  ? accounts.PNLDebit - accounts.PNLCredit
                                 : totals[h.Code];
    // A result is a profit when it stands on the credit side: its share of sales is positive.
    const bool result = h.Code == "GROS" || h.Code == "NET";
    const bool rated = result || h.Code == "EXPD" || h.Code == "EXP";
    // With sales of 10000, expenses of 1500 give 15, a profit standing at -2000 gives 20 and a
    // loss at 500 gives -5.
    h.Share = rated && sales > 0 ? std::optional<double>((result ? -h.Value : h.Value) * 100 / sales) : std::nullopt;
  }
}

}  // namespace tarn
