/*
 * Adds up takas and meters over the rows of open datasets, and reads and marks the grey tables
 * through SQL. The functions share no state in memory; what links them is IsOver in trn_GIDtl.
 * SetPendingGreySQL lists the lines where it is 0, GreyAlreadyIssuedRefusal turns down those where
 * it is not, MarkReceivedLines writes it and ReceivedChallanIssued looks for 1. The refusal has to
 * be asked before the marking, since a line just marked would itself be refused.
 */
#include "industry/GreyRules.h"

#include <algorithm>

#include "platform/Rounding.h"

namespace tarn {

const char* const kGreyIssuedNoEdit = "Grey Issued Against This Challan, You Can Not Edit This Entry";
const char* const kGreyIssuedNoDelete = "Grey Issued Against This Challan, You Can Not Delete This Entry";

namespace {

TValue Id(long long v) { return TValue{v}; }

// The visible rows in order, the row being typed not among them.
template <class F>
void ForEachRow(TDataSet& rows, F&& f) {
  if (!rows.Active()) return;
  for (int i = 0; i < rows.RecordCount(); ++i) f(rows.RowValues(rows.BookmarkAt(i)));
}

}  // namespace

// Ids {7, 9} give ":id0, :id1" with 7 and 9 bound. Numbering starts at 0 on each call, so a second
// list put into the same params would overwrite the first. Empty ids give an empty string, so
// callers leave out the IN clause or return early.
std::string BoundList(const std::vector<long long>& ids, TParams& params) {
  std::string list;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string name = ":id" + std::to_string(i);
    list += (i ? ", " : "") + name;
    params[name] = Id(ids[i]);
  }
  return list;
}

// Rounding at each step makes the number of additions matter: 0.005 added twice to 10 stays 10.0,
// where one rounding at the end would give 10.01.
double AddMeters(double sum, double meters) { return R2(static_cast<long double>(sum) + meters); }

TTakaCount CountTakas(TDataSet& takas, long long srNo, const char* field, bool issuedOnly) {
  TTakaCount c;
  // Tested ahead of the field lookups below, which run before ForEachRow makes its own check.
  if (!takas.Active()) return c;
  const size_t sr = takas.FieldByName("SrNo").Index(), meter = takas.FieldByName(field).Index();
  ForEachRow(takas, [&](const auto& row) {
    if (ValueToInteger(row[sr]) != srNo) return;
    const double m = ValueToDouble(row[meter]);
    // Rows of 50.25, 0 and 49.5 count as 2 takas with issuedOnly and as 3 without; the meters are
    // 99.75 either way.
    if (issuedOnly && !(m > 0)) return;
    ++c.takas;
    c.meters = AddMeters(c.meters, m);
  });
  return c;
}

TTakaCount LineTotals(TDataSet& lines) {
  TTakaCount c;
  if (!lines.Active()) return c;
  const size_t taka = lines.FieldByName("Taka").Index(), meter = lines.FieldByName("Meter").Index();
  ForEachRow(lines, [&](const auto& row) {
    // Adds the count stored in the line, not 1 per row: lines of 2 and 3 takas give 5.
    c.takas += ValueToInteger(row[taka]);
    c.meters = AddMeters(c.meters, ValueToDouble(row[meter]));
  });
  return c;
}

std::vector<long long> CarriedLinks(TDataSet& lines) {
  std::vector<long long> out;
  if (!lines.Active()) return out;
  const size_t link = lines.FieldByName("LinkID").Index();
  ForEachRow(lines, [&](const auto& row) {
    // A line with no link above 0 was not taken from a received line and is skipped. Repeated
    // links are kept.
    if (ValueToInteger(row[link]) > 0) out.push_back(ValueToInteger(row[link]));
  });
  return out;
}

void SetIfDifferent(TField& field, double value) {
  // A null field is written even when value is 0, so it ends up holding 0 instead of null.
  if (field.IsNull() || field.AsFloat() != value) field.SetAsFloat(value);
}

long long NextGreyIssueNo(TConnection& data, long long firmID, long long finYearID) {
  const TValue last = data.Scalar("SELECT max(CNo1) FROM trn_GR WHERE FinYearID = :y AND FirmID = :f",
                                  {{":y", Id(finYearID)}, {":f", Id(firmID)}});
  // max() over no rows is null, which counts as 0 and gives 1; a highest number of 41 gives 42.
  // Gaps lower down are not filled, and nothing is reserved: until a challan is stored, a second
  // call returns the same number.
  return (std::holds_alternative<std::monostate>(last) ? 0 : ValueToInteger(last)) + 1;
}

// Leaving out ownID lets a saved challan keep its number without clashing with itself.
bool GreyIssueNoTaken(TConnection& data, long long cno1, long long firmID, long long finYearID, long long ownID) {
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trn_GR WHERE CNo1 = :n AND FirmID = :f"
                                    " AND FinYearID = :y AND mainID <> :id",
                                    {{":n", Id(cno1)}, {":f", Id(firmID)}, {":y", Id(finYearID)}, {":id", Id(ownID)}})) >
         0;
}

// Only the ids in taken are bound here; FirmID, FinYearID and PartyID are left to the caller. With
// nothing taken the NOT IN condition is dropped, as an empty list is not standard SQL. The left
// join keeps lines whose item has no master row.
void SetPendingGreySQL(TQuery& q, const std::vector<long long>& taken) {
  TParams params;
  const std::string list = BoundList(taken, params);
  q.SetSQL(
      "SELECT m.mainID, d.mainID AS DetailID, d.IsOver, d.ItemID, i.ItemName, m.CNo, m.CDate, d.LotNo, d.Marka,"
      " d.Taka, d.Meter, d.IsDetail, d.SrNo"
      " FROM (trn_GI m JOIN trn_GIDtl d ON d.ParentID = m.mainID) LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
      " WHERE m.FirmID = :FirmID AND m.FinYearID = :FinYearID AND d.IsOver = 0 AND m.PartyID = :PartyID" +
      (taken.empty() ? std::string() : " AND d.mainID NOT IN (" + list + ")") +
      " ORDER BY m.CDate, m.mainID, d.SrNo");
  // BoundList's names carry the colon, SetParam gets them without it: ":id0" becomes "id0".
  for (const auto& [name, value] : params) q.SetParam(name.substr(1), value);
}

std::vector<double> ReceivedTakaMeters(TConnection& data, long long challanID, long long srNo) {
  std::vector<double> out;
  data.ForEachRow("SELECT Meter FROM trn_GITkd WHERE ParentID = :p AND SrNo = :s ORDER BY mainID",
                  {{":p", Id(challanID)}, {":s", Id(srNo)}},
                  [&](const auto&, const auto& v) { out.push_back(ValueToDouble(v[0])); });
  return out;
}

// Two checks, the first to fail giving the text: a line no longer pending, then a line no longer
// there. Of several issued lines the earliest by challan date is named. Each id must be given
// once, because the second check compares the number of rows found with the number of ids.
std::string GreyAlreadyIssuedRefusal(TConnection& data, const std::vector<long long>& lines) {
  if (lines.empty()) return {};
  TParams params;
  const std::string list = BoundList(lines, params);
  std::string refusal;
  data.ForEachRow(
      "SELECT m.CNo, i.ItemName FROM (trn_GIDtl d JOIN trn_GI m ON m.mainID = d.ParentID)"
      " LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE d.IsOver <> 0 AND d.mainID IN (" + list + ")"
      " ORDER BY m.CDate, m.mainID, d.SrNo",
      params, [&](const auto&, const auto& v) {
        // A grey line issued on two challans would have its meters sent twice.
        if (refusal.empty())
          refusal = "Grey Of Challan No. " + ValueToString(v[0]) + " (" + ValueToString(v[1]) +
                    ") Is Already Issued On Another Challan, Remove It And Select Again";
      });
  // Lines deleted from the received challan meanwhile are no longer there to issue either.
  const long long there = ValueToInteger(data.Scalar("SELECT count(*) FROM trn_GIDtl WHERE mainID IN (" + list + ")", params));
  // The first query cannot see deleted lines, so they show only as a shortfall: 3 ids with 2 rows
  // found is refused.
  if (refusal.empty() && there < static_cast<long long>(lines.size()))
    refusal = "A Selected Grey Line Was Deleted From Its Challan, Remove It And Select Again";
  return refusal;
}

void MarkReceivedLines(TConnection& data, const std::vector<long long>& lines, int isOver) {
  if (lines.empty()) return;
  TParams params;
  const std::string list = BoundList(lines, params);
  // This name cannot collide with the ":id" names that BoundList has already put into params.
  params[":over"] = Id(isOver);
  data.Execute("UPDATE trn_GIDtl SET IsOver = :over WHERE mainID IN (" + list + ")", params);
}

bool ReceivedChallanIssued(TConnection& data, long long challanID) {
  // Looks for exactly 1, so MarkReceivedLines has to be given 1 for a line to count as issued
  // here.
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trn_GIDtl WHERE ParentID = :p AND IsOver = 1",
                                    {{":p", Id(challanID)}})) > 0;
}

}  // namespace tarn
