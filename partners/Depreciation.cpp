#include "partners/Depreciation.h"

#include <algorithm>

#include "books/PostingChart.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// The fixed-asset group and its direct sub-groups.
constexpr const char* kAssetAccount =
    "p.PartyGroupID IN (SELECT mainID FROM mst_Group WHERE mainID = 29 OR ParentID = 29)";

}  // namespace

// The products are taken in double, as the rates and amounts are typed: a
// half stays a half (10 % of 1,005.00 is 100.5) and goes to the even rupee.
double DepreciationOf(double rate, double fullBase, double halfBase) {
  const double full = rate * std::max(fullBase, 0.0) * 0.01, half = rate * std::max(halfBase, 0.0) * 0.01 * 0.5;
  return static_cast<double>(RoundTo(full, 0) + RoundTo(half, 0));
}

std::vector<TDepreciationRow> DepreciationRows(TConnection& data, int firmID, int finYearID, int fromYear) {
  std::vector<TDepreciationRow> rows;
  auto rowOf = [&](const std::vector<TValue>& v) -> TDepreciationRow& {
    const long long id = IdOrZero(v[0]);
    auto at = std::find_if(rows.begin(), rows.end(), [id](const TDepreciationRow& r) { return r.PartyID == id; });
    if (at != rows.end()) return *at;
    TDepreciationRow& row = rows.emplace_back();
    row.PartyID = id;
    row.PartyName = TextOrEmpty(v[1]);
    row.Rate = ValueToDouble(v[2]);
    return row;
  };
  const TParams year = {{":f", TValue{static_cast<long long>(firmID)}},
                        {":y", TValue{static_cast<long long>(finYearID)}}};
  // An opening on the credit side lowers the asset, as the books read it: an
  // asset standing on the credit side earns no depreciation on that amount.
  data.ForEachRow(std::string("SELECT o.PartyID, p.PartyName, IFNULL(p.DepRate, 0), "
                              "CASE WHEN o.DrCr = 'Cr' THEN -o.Opening ELSE o.Opening END "
                              "FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID "
                              "WHERE o.Opening > 0 AND o.FinYearID = :y AND p.FirmID = :f AND ") +
                      kAssetAccount + " ORDER BY o.mainID",
                  year, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    rowOf(v).Opening += ValueToDouble(v[3]);
                  });
  // Purchases: single-line inward supplies, then the lines of many-line ones;
  // sales: outward supplies. Each by its date against 1 October.
  const std::string cutOff = std::to_string(fromYear) + "-10-01";
  auto movements = [&](const std::string& sql, bool purchase) {
    TParams params = year;
    params[":cut"] = TValue{cutOff};
    data.ForEachRow(sql + " AND " + kAssetAccount + " ORDER BY s.mainID", params,
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      TDepreciationRow& row = rowOf(v);
                      const bool later = ValueToInteger(v[4]) != 0;
                      const double gross = ValueToDouble(v[3]);
                      if (purchase) (later ? row.Add2 : row.Add1) += gross;
                      else (later ? row.Less2 : row.Less1) += gross;
                    });
  };
  const std::string later = "substr(s.BillDate, 1, 10) >= :cut";
  movements("SELECT s.DebitID, p.PartyName, IFNULL(p.DepRate, 0), IFNULL(s.Gross, 0), " + later +
                " FROM trn_OIS s JOIN mst_Party p ON p.mainID = s.DebitID WHERE s.FirmID = :f AND s.FinYearID = :y",
            true);
  movements("SELECT d.DebitID, p.PartyName, IFNULL(p.DepRate, 0), IFNULL(d.Gross, 0), " + later +
                " FROM trn_OI s JOIN trn_OIDtl d ON d.ParentID = s.mainID JOIN mst_Party p ON p.mainID = d.DebitID "
                "WHERE s.FirmID = :f AND s.FinYearID = :y",
            true);
  // An asset is sold as the outward supply's "Credit To" (its "Debit To" is the buyer), which the ledger credits.
  movements("SELECT s.CreditID, p.PartyName, IFNULL(p.DepRate, 0), IFNULL(s.Gross, 0), " + later +
                " FROM trn_OOS s JOIN mst_Party p ON p.mainID = s.CreditID WHERE s.FirmID = :f AND s.FinYearID = :y",
            false);
  for (TDepreciationRow& r : rows) {
    r.Closing = R2(static_cast<long double>(r.Opening) + r.Add1 - r.Less1 + r.Add2 - r.Less2);
    r.Depr = DepreciationOf(r.Rate, R2(static_cast<long double>(r.Opening) + r.Add1 - r.Less1),
                            R2(static_cast<long double>(r.Add2) - r.Less2));
  }
  return rows;
}

std::vector<TJournalLine> DepreciationLines(const std::vector<TDepreciationRow>& rows, long long depreciationAccount) {
  double total = 0;
  for (const TDepreciationRow& r : rows) total = R2(static_cast<long double>(total) + r.Depr);
  if (total == 0) return {};
  std::vector<TJournalLine> lines(1);
  lines.front().partyID = depreciationAccount;
  lines.front().drCr = "Dr";
  lines.front().debit = total;
  for (const TDepreciationRow& r : rows) {
    // An asset of a negative rate is credited with its negative depreciation too, so that the journal balances.
    if (r.Depr == 0) continue;
    TJournalLine& line = lines.emplace_back();
    line.partyID = r.PartyID;
    line.drCr = "Cr";
    line.credit = r.Depr;
  }
  return lines;
}

}  // namespace tarn
