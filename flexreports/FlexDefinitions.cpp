#include "flexreports/FlexDefinitions.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {
namespace {

constexpr TReportGroup kGroups[] = {
    {1, "ActFlex_Master", "Master Report"},
    {2, "ActFlex_Sale", "Sales Report"},
    {3, "ActFlex_Service", "Service Report"},
    {4, "ActFlex_Jobwork", "Jobwork Report"},
    {5, "ActFlex_OOS", "Other Outward Supply"},
    {6, "ActFlex_Purchase", "Purchase Report"},
    {7, "ActFlex_OIS", "Other Inward Supply"},
    {8, "ActFlex_Payment", "Payment Report"},
    {9, "ActFlex_Receipt", "Receipt Report"},
    {10, "ActFlex_DC_Gen", "Delivery Challan (Gen.)"},
    {11, "ActFlex_DC_BT", "Delivery Challan (BT)"},
    {12, "ActFlex_DC_Iss", "Delivery Challan (Issue)"},
    {13, "ActFlex_DC_Rec", "Delivery Challan (Receive)"},
    {14, "ActFlex_Journal", "Journal"},
};

std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

using TRow = std::vector<std::pair<std::string, TValue>>;  // column -> value, in the source's order

std::vector<TRow> ReadRows(TConnection& conn, const std::string& sql, const TParams& params) {
  std::vector<TRow> rows;
  conn.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    TRow row;
    for (size_t i = 0; i < names.size(); ++i) row.emplace_back(names[i], values[i]);
    rows.push_back(std::move(row));
  });
  return rows;
}

// Appends row to table, each value into the column of the same name without
// regard to case; mainID is left to the table, set columns take the given
// values, and columns named in skip stay empty. Returns the new mainID. The
// column names come from the tables themselves, the values are bound.
long long AppendRow(TConnection& to, const std::string& table, const TRow& row,
                    const std::map<std::string, TValue>& set, const std::vector<std::string>& skip = {}) {
  std::map<std::string, std::string> target;  // lower-case name -> name
  for (const std::string& c : to.ColumnNames(table)) target[Lower(c)] = c;
  std::map<std::string, TValue> values;  // target column -> value
  for (const auto& [name, value] : row) {
    const auto t = target.find(Lower(name));
    if (t == target.end() || Lower(name) == "mainid") continue;
    bool skipped = false;
    for (const std::string& s : skip) skipped = skipped || Lower(s) == Lower(name);
    if (!skipped) values[t->second] = value;
  }
  for (const auto& [name, value] : set) values[target.at(Lower(name))] = value;
  std::string columns, marks;
  TParams params;
  int n = 0;
  for (const auto& [name, value] : values) {
    const std::string mark = ":p" + std::to_string(++n);
    columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
    marks += (marks.empty() ? "" : ", ") + mark;
    params[mark] = value;
  }
  to.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", params);
  return to.LastInsertRowId();
}

// Copies report id of from (with its field rows) into to's tables: the new
// report's columns take set, its field rows point to it.
long long CopyReportRows(TConnection& from, TConnection& to, long long id, const std::map<std::string, TValue>& set,
                         const std::vector<std::string>& skip) {
  const std::vector<TRow> report = ReadRows(from, "SELECT * FROM flx_Main WHERE mainID = :id", {{":id", id}});
  // Deleted on another computer since it was chosen: nothing is copied.
  if (report.empty()) throw EDatabaseError("The report to copy is no longer there");
  long long copy = 0;
  to.InTransaction([&] {
    copy = AppendRow(to, "flx_Main", report.front(), set, skip);
    for (const TRow& field :
         ReadRows(from, "SELECT * FROM flx_Detail WHERE ParentID = :id ORDER BY mainID", {{":id", id}}))
      AppendRow(to, "flx_Detail", field, {{"ParentID", copy}});
  });
  return copy;
}

}  // namespace

std::span<const TReportGroup> ReportGroups() { return kGroups; }

int CopyMissingDefaults(TConnection& sys, TConnection& flex, int group) {
  std::vector<long long> defaults;
  flex.ForEachRow("SELECT mainID FROM flx_Main WHERE ReportGroupID = :g ORDER BY mainID",
                  {{":g", static_cast<long long>(group)}},
                  [&](const auto&, const std::vector<TValue>& v) { defaults.push_back(ValueToInteger(v[0])); });
  int copied = 0;
  for (long long id : defaults) {
    const bool present = ValueToInteger(sys.Scalar("SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID = :g AND FixID = :id",
                                                   {{":g", static_cast<long long>(group)}, {":id", id}})) > 0;
    if (present) continue;
    CopyReportRows(flex, sys, id, {{"FixID", id}}, {});
    ++copied;
  }
  return copied;
}

std::string NewReportName(const std::string& typed) {
  // Characters, not bytes: a name may hold letters beyond ASCII.
  return QString::fromStdString(typed).left(static_cast<qsizetype>(kReportNameLength)).toStdString();
}

std::string NewReportRefusal(TConnection& sys, int group, const std::string& name, long long sourceID) {
  if (QString::fromStdString(name).trimmed().isEmpty()) return "Report Name Require";
  if (ValueToInteger(sys.Scalar("SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID = :g AND ReportName = :n COLLATE "
                                "NOCASE",
                                {{":g", static_cast<long long>(group)}, {":n", name}})) > 0)
    return "Duplicate Report Name";
  // A new report is a copy of another: with none chosen, or one gone meanwhile, there is nothing to copy.
  if (sourceID <= 0 ||
      ValueToInteger(sys.Scalar("SELECT COUNT(*) FROM flx_Main WHERE mainID = :id", {{":id", sourceID}})) == 0)
    return "Select Report To Copy From";
  return {};
}

long long CopyReport(TConnection& sys, long long sourceID, const std::string& name) {
  return CopyReportRows(sys, sys, sourceID, {{"ReportName", NewReportName(name)}}, {"IsLock"});
}

std::string DeleteRefusal(TConnection& sys, long long reportID) {
  const std::string lock = ValueToString(sys.Scalar("SELECT IsLock FROM flx_Main WHERE mainID = :id", {{":id", reportID}}));
  return lock == "Yes" ? "This is default report, you can not delete" : "";
}

void DeleteReport(TConnection& sys, long long reportID) {
  sys.InTransaction([&] { sys.Execute("DELETE FROM flx_Main WHERE mainID = :id", {{":id", reportID}}); });
}

}  // namespace tarn
