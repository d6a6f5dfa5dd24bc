/*
 * Reads all openings in one query, builds both sides from that same row list, and evens them out
 * last, once both totals are final. The two free functions work on lists and totals alone, without
 * the database. They append and add to what they are handed, so Refresh empties the lists and
 * zeroes the totals before calling them.
 */
#include "finalaccounts/OpeningSummary.h"

#include "books/PostingChart.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

// Credit 1000 against debit 800 puts the blank line and 200 on the debit side and lifts debitTotal
// to 1000, so the second test then finds the sides equal. Equal sides, or two totals of 0 or less,
// get no lines.
void AddDifference(std::vector<TStatementLine>& credit, std::vector<TStatementLine>& debit, double& creditTotal,
                   double& debitTotal) {
  if (creditTotal <= 0 && debitTotal <= 0) return;
  auto balance = [](std::vector<TStatementLine>& side, double amount) {
    side.push_back({"XX", "", 0, "B", 0});
    side.push_back({"XX", "Difference", amount, "B", 0});
  };
  if (creditTotal > debitTotal) {
    balance(debit, creditTotal - debitTotal);
    debitTotal = creditTotal;
  }
  if (creditTotal < debitTotal) {
    balance(credit, debitTotal - creditTotal);
    creditTotal = debitTotal;
  }
}

void AddGroupedLines(std::vector<TStatementLine>& side, double& sideTotal, const std::vector<TGroupedAccount>& rows,
                     const std::string& tpb) {
  for (size_t i = 0; i < rows.size();) {
    if (rows[i].amount <= 0) {
      ++i;
      continue;
    }
    const std::string group = rows[i].group;
    side.push_back({"GH", group, 0, tpb, 0});
    double total = 0;
    // A row without an amount is passed over whatever its group, so it neither ends the group nor
    // gets a heading. Rows must come sorted by group: a name that returns after another group's
    // amounts gets a second heading.
    for (; i < rows.size() && (rows[i].amount <= 0 || rows[i].group == group); ++i) {
      if (rows[i].amount <= 0) continue;
      side.push_back({"D", rows[i].name, rows[i].amount, tpb, rows[i].id});
      total = R2(total + rows[i].amount);
    }
    side.push_back({"T", "", total, tpb, 0});
    sideTotal = R2(sideTotal + total);
  }
}

// Firm and year are fixed here, while a null connection is resolved anew at each Refresh.
TOpeningSummary::TOpeningSummary(TConnection* connection)
    : connection_(connection), firmID_(CurrentFirmID), finYearID_(CurrentFinYearID) {}

void TOpeningSummary::Refresh() {
  struct TRow {
    long long id;
    std::string name, group;
    double debit, credit;
  };
  std::vector<TRow> rows;
  TConnection& data = connection_ ? *connection_ : MainConnections().Conn_Data;
  // The year stands in the join, not in the WHERE, so an account with no opening that year still
  // comes back, with 0 on both sides.
  data.ForEachRow(
      "SELECT p.mainID, p.PartyName, g.GroupName, CASE WHEN o.DrCr = 'Dr' THEN o.Opening ELSE 0 END, "
      "CASE WHEN o.DrCr = 'Cr' THEN o.Opening ELSE 0 END FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID "
      "LEFT JOIN mst_PartyOp o ON o.PartyID = p.mainID AND o.FinYearID = :year "
      "WHERE p.FirmID = :firm ORDER BY g.GroupName COLLATE NOCASE, p.PartyName COLLATE NOCASE",
      {{":year", TValue{static_cast<long long>(finYearID_)}}, {":firm", TValue{static_cast<long long>(firmID_)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        rows.push_back({IdOrZero(v[0]), TextOrEmpty(v[1]), TextOrEmpty(v[2]), ValueToDouble(v[3]), ValueToDouble(v[4])});
      });
  CreditRows.clear();
  DebitRows.clear();
  DebitTotal = CreditTotal = 0;
  for (const bool credit : {false, true}) {
    std::vector<TGroupedAccount> side;
    for (const TRow& r : rows) side.push_back({r.group, r.name, r.id, credit ? r.credit : r.debit});
    AddGroupedLines(credit ? CreditRows : DebitRows, credit ? CreditTotal : DebitTotal, side, "");
  }
  DebitTotal = R2(DebitTotal);
  CreditTotal = R2(CreditTotal);
  AddDifference(CreditRows, DebitRows, CreditTotal, DebitTotal);
}

}  // namespace tarn
