/*
 * Merges chosen months of one firm's archived year into the program's system and data files,
 * either into an existing firm or into one added from the archive. RestoreMonths checks the
 * request, runs the schema chain on the archive's data copy, then drives one TMerge inside two
 * nested transactions, the system file's around the data file's. Rows get new keys in the target,
 * so TMerge keeps maps from old to new numbers and translates references through them while
 * copying. That fixes the order: customized masters come first, links between journals and
 * documents wait until both ends are copied, and openings are written last. On failure the data
 * connection goes back to the file it had open before.
 */
#include "data/MonthRestore.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <QDate>

#include "data/FirmYearData.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Errors.h"
#include "platform/FileCheckMemo.h"

namespace tarn {
namespace fs = std::filesystem;

// A restore with no month ticked would restore nothing of the year: said before anything starts.
const char* const kPleaseSelectMonth = "Please Select Month";

// The months of another year's archive would go into the open year under
// their calendar months and double or overwrite that year's own: refused. An
// archive of no year (of masters only) has nothing of another year.
std::string OtherYearRefusal(int archiveYear, int openYear) {
  // A year is named by the one it starts in: 2023 against an open 2024 is refused with "2023-2024"
  // and "2024-2025" in the text. An empty string means no refusal.
  if (archiveYear == openYear || archiveYear == 0) return "";
  auto year = [](int from) { return std::to_string(from) + "-" + std::to_string(from + 1); };
  return "This backup holds the year " + year(archiveYear) + ", not the open year " + year(openYear) +
         ". Open the year " + year(archiveYear) + " to restore its months.";
}

// The order of a year that runs from April to March. RestoreMonths picks from this list instead of
// copying the caller's, so repeats and numbers outside 1 to 12 drop out: {3, 4, 4, 13} becomes {4,
// 3}.
std::vector<int> YearMonths() { return {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}; }

namespace {

// Field names are compared in upper case throughout, and the copy rules test upper-case literals.
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
// rfind from position 0 can match only at the start, so this is a prefix test. The lead must be
// given in upper case.
bool Begins(const std::string& upper, const char* lead) { return upper.rfind(lead, 0) == 0; }
// Fields of the firm tables that hold the number of a customized master (mst_FlexMas), translated
// by MapFlexMaster. The EXMASID fields of documents and their lines hold a value of such a master
// instead and go through MapFlexValue.
bool IsCustomMasterField(const std::string& upper) {
  return Begins(upper, "EXMASID") || Begins(upper, "J_EXMASID") || Begins(upper, "S_EXMASID");
}
// Turns "not found" (0 or less) into an empty value, so that a reference without a target is
// stored empty and not as the number 0.
TValue Id(long long id) { return id > 0 ? TValue{id} : TValue{}; }

// One result row; names[i] belongs to values[i]. Integer gives 0 and Text gives "" for a field the
// row lacks, so a caller cannot tell a missing field from an empty one through them.
struct TRow {
  std::vector<std::string> names;
  std::vector<TValue> values;
  // The pointer points into this row and is good only while the row lives unchanged. The search
  // ignores case and the first match wins.
  const TValue* Field(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (Upper(names[i]) == Upper(name)) return &values[i];
    return nullptr;
  }
  long long Integer(const std::string& name) const {
    const TValue* v = Field(name);
    return v ? ValueToInteger(*v) : 0;
  }
  std::string Text(const std::string& name) const {
    const TValue* v = Field(name);
    return v ? ValueToString(*v) : std::string();
  }
};

// Reads the whole result before returning, so the loops over it are free to run further statements
// on the same connection, as the copy of lines inside the loop over headers does.
std::vector<TRow> Rows(TConnection& db, const std::string& sql, const TParams& params = {}) {
  std::vector<TRow> rows;
  db.ForEachRow(sql, params, [&](const auto& names, const auto& values) { rows.push_back({names, values}); });
  return rows;
}

// A rule of the copy: given a field (upper-case name) and the archive's value,
// sets the value to write; false when the field is not written.
using TRule = std::function<bool(const std::string& upper, TValue& value)>;

// The kinds of documents with lines, in the order they are copied: a bill is
// restored before the vouchers whose adjustment lines point at it.
struct TKind {
  // Each table in lines points at its header through ParentID; both the delete and the copy rely
  // on that.
  const char* header;
  std::vector<const char*> lines;
  const char* month;  // empty: every row (formulas)
};
const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {"trn_Sale", {"trn_SaleDetail"}, "BillDate"},   {"trn_Srv", {"trn_SrvDtl"}, "BillDate"},
      {"trn_Job", {"trn_JobDtl"}, "BillDate"},        {"trn_FM", {"trn_FMDtl"}, ""},
      {"trn_Prod", {"trn_ProdDtl"}, "BillDate"},      {"trn_DC", {"trn_DCDtl"}, "BillDate"},
      {"trn_RCM", {"trn_RCMDtl"}, "BillDate"},        {"trn_Purc", {"trn_PurcDetail"}, "BillDate"},
      {"trn_Jrnl", {"trn_JrnlDtl", "trn_JrnlAdj"}, "TrDate"}, {"trn_PayRec", {"trn_PayRecAdj"}, "PayDate"},
      {"trn_OI", {"trn_OIDtl"}, "BillDate"},          {"trn_Share", {"trn_ShareDtl"}, "BillDate"},
  };
  return kinds;
}
// Single-row documents: table and the column that gives the month.
const std::vector<std::pair<const char*, const char*>>& MonthlyTables() {
  static const std::vector<std::pair<const char*, const char*>> tables = {
      // The utilization row by the month it is for, not the day it was made on (a March row
      // made in April): a month's restore replaces that month's row, never the next one's.
      {"trn_Util", "iMonth"}, {"trn_OOS", "BillDate"}, {"trn_OIS", "BillDate"},
      {"trn_Clos", "CDate"},  {"trn_Adv", "AdvDate"},
  };
  return tables;
}
// GST returns prepared from the documents: cleared for the restored months,
// to be prepared again by their forms.
const std::vector<const char*>& ReturnTables() {
  static const std::vector<const char*> tables = {"G1_Adv", "G1_B2B", "G1_B2CL", "G1_B2CS", "G1_CnDn", "G1_Doc",
                                                  "G1_Exp", "G1_HSN", "G1_Nil",  "G1_Main", "D2_B2B", "D2_CDN"};
  return tables;
}

// Serves a single restore: its maps hold numbers of one archive and one target. It keeps
// references to the four connections, which must stay open while it works. CopyFlexMasters has to
// run before anything that maps a customized master or value, RelinkTDSJournals after both
// document copies, and WriteOpenings after everything that can reach CopyParty or CopyItem, since
// those collect the openings.
class TMerge {
 public:
  TMerge(TConnection& archiveSystem, TConnection& archiveData, TConnection& system, TConnection& data, int firm,
         int year, const std::vector<int>& months)
      : aSys_(archiveSystem), src_(archiveData), sys_(system), dst_(data), firm_(firm), year_(year) {
    // Months 4 and 5 give "4,5", ready for an IN list. The caller passes at least one month, as an
    // empty list would leave the condition without numbers.
    for (int m : months) monthList_ += (monthList_.empty() ? "" : ",") + std::to_string(m);
  }

  void DeleteMonths();
  void CopyFlexMasters();
  // Takes over every party of the archive, used by a document or not, and with it the party's
  // opening. Items, by contrast, are copied only when a document line names them.
  void CopyAllParties() {
    for (const TRow& row : Rows(src_, "SELECT mainID FROM mst_Party ORDER BY mainID")) CopyParty(row.Integer("mainID"));
  }
  void CopyFirmTables();
  void SetNewFirmCustomMasters();
  void CopyMonthlyTables();
  void CopyTransactions();
  void RelinkTDSJournals();
  void WriteOpenings();

 private:
  // Where the archive's rows of a table fall in the chosen months of the year.
  std::string Chosen(TConnection& db, const std::string& table, const std::string& month, bool ofFirm) {
    // For trn_Sale with months 4 and 5, year 2024 and firm 3 the result is "Month(BillDate) IN
    // (4,5) AND FinYearID = 2024 AND FirmID = 3", the last two parts only if the table has those
    // columns. iMonth already holds a month number and is compared directly. The archive is read
    // with ofFirm false, because the firm may have another number there than in the target.
    std::string where = month.empty() ? "1=1"
                        : Upper(month) == "IMONTH" ? month + " IN (" + monthList_ + ")"
                                                   : "Month(" + month + ") IN (" + monthList_ + ")";
    if (HasColumn(db, table, "FinYearID")) where += " AND FinYearID = " + std::to_string(year_);
    if (ofFirm && HasColumn(db, table, "FirmID")) where += " AND FirmID = " + std::to_string(firm_);
    return where;
  }
  // Reads a table's columns once per connection and remembers them, so the schema must not change
  // while this object lives. A missing table is remembered with no columns, which Append takes as
  // the sign that it is missing.
  bool HasColumn(TConnection& db, const std::string& table, const std::string& column) {
    auto& cache = columns_[&db];
    auto it = cache.find(table);
    if (it == cache.end()) {
      std::map<std::string, std::string> names;
      if (db.TableExists(table))
        for (const auto& c : db.ColumnNames(table)) names[Upper(c)] = c;
      it = cache.emplace(table, std::move(names)).first;
    }
    return it->second.count(Upper(column)) > 0;
  }
  const std::map<std::string, std::string>& Columns(TConnection& db, const std::string& table) {
    // Called only to fill the cache; the answer for the empty name is not used.
    HasColumn(db, table, "");
    return columns_[&db][table];
  }

  // Appends the archive row to the table field by field under the same name;
  // the key is the target's own. Returns the new row's key.
  long long Append(TConnection& db, const std::string& table, const TRow& row, const TRule& rule) {
    // For fields mainID, PartyName and AreaID under the usual rule, the statement names
    // "PartyName" and "AreaID" with the marks :p0 and :p1. Names are written as the target spells
    // them, while the values go in as parameters.
    const auto& live = Columns(db, table);
    // The schema chain makes every table of a firm's data: one missing is a damaged file.
    if (live.empty()) throw EDatabaseError("The table " + table + " is missing from the data of this firm");
    std::string columns, marks;
    TParams params;
    for (size_t i = 0; i < row.names.size(); ++i) {
      const std::string upper = Upper(row.names[i]);
      // A copy, so that the rule may change it while the archive row keeps its old numbers for
      // later steps.
      TValue value = row.values[i];
      // The rule is asked before the target's columns are looked at, so a field it drops need not
      // exist in the target.
      if (!rule(upper, value)) continue;
      auto it = live.find(upper);
      // A column the target lacks stops the restore with the error, as a refused statement would.
      if (it == live.end())
        throw EDatabaseError("The backup's table " + table + " has the field " + row.names[i] +
                             ", which this program does not know");
      const std::string mark = ":p" + std::to_string(params.size());
      columns += (columns.empty() ? "\"" : ", \"") + it->second + "\"";
      marks += (marks.empty() ? "" : ", ") + mark;
      params[mark] = value;
    }
    // Rules may themselves insert masters into this same file, through CopyParty for instance.
    // They have all run by now, so the key read after this statement is that of this row and not
    // of a master.
    db.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", params);
    return db.LastInsertRowId();
  }
  // Wraps a table's own rule so that the archive's mainID is never written and the target gives
  // the key. The wrapped rule is held by value and is not asked about MAINID.
  TRule Rule(std::function<bool(const std::string&, TValue&)> own) {
    return [own](const std::string& upper, TValue& value) {
      if (upper == "MAINID") return false;
      return own(upper, value);
    };
  }
  // Gives the number of the row with this name, or 0 for none; with several of one name the lowest
  // mainID wins, so repeated restores settle on the same row. Table and field are joined into the
  // statement and must be fixed names, while the name searched for is a parameter.
  long long ByName(const std::string& table, const std::string& field, const std::string& name, bool ofFirm) {
    return ValueToInteger(dst_.Scalar("SELECT mainID FROM " + table + " WHERE " + field + " = :n" +
                                          (ofFirm ? " AND FirmID = :f" : "") + " ORDER BY mainID LIMIT 1",
                                      {{":n", TValue{name}}, {":f", TValue{static_cast<long long>(firm_)}}}));
  }
  // Reads from the archive's data file; a number that points at no row gives nullopt, and the
  // callers turn that into 0.
  std::optional<TRow> SourceRow(const std::string& table, long long id) {
    std::vector<TRow> rows = Rows(src_, "SELECT * FROM " + table + " WHERE mainID = :id", {{":id", TValue{id}}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }
  // A master (of the firm, where masters belong to one) found by its name,
  // or added with a new number.
  long long CopyByName(const std::string& table, const std::string& field, long long old,
                       const TRule& own = nullptr) {
    if (old <= 0 || !src_.TableExists(table)) return 0;
    // This reference survives the nested calls below, which may add other tables to masters_: a
    // std::map does not move its entries.
    auto& known = masters_[table];
    if (auto it = known.find(old); it != known.end()) return it->second;
    // The 0 also stays when the archive has no such row, so a dangling number is looked up only
    // once.
    known[old] = 0;  // a master that names itself (a group its own parent) ends here
    const std::optional<TRow> row = SourceRow(table, old);
    if (!row) return 0;
    // A master that already exists under this name is used as it stands; the archive's fields do
    // not overwrite it. The firm is part of the search only where the table has a FirmID.
    long long found = ByName(table, field, row->Text(field), HasColumn(dst_, table, "FirmID"));
    if (found == 0) {
      // FirmID is settled here, before the table's own rule, so those rules deal only with the
      // references peculiar to their table.
      found = Append(dst_, table, *row, Rule([&](const std::string& upper, TValue& value) {
                       if (upper == "FIRMID") {
                         value = TValue{static_cast<long long>(firm_)};
                         return true;
                       }
                       return own ? own(upper, value) : true;
                     }));
      // Remembers that the row was made by this restore, which decides whether the archive's rate
      // history goes with it.
      added_[table].insert(found);
    }
    // Replaces the 0 set above, so later references to the same old number end at the lookup.
    return known[old] = found;
  }
  // A master of every firm that is only looked up, never added.
  long long MapByName(const std::string& table, const std::string& field, long long old) {
    // Used for masters a restore does not create: if the target has none of that name, the result
    // is 0 and the reference ends up empty.
    if (old <= 0 || !src_.TableExists(table) || !dst_.TableExists(table)) return 0;
    const std::optional<TRow> row = SourceRow(table, old);
    return row ? ByName(table, field, row->Text(field), false) : 0;
  }
  // The rate history of a master this restore added, once.
  void CopyRates(const std::string& table, long long old, long long made) {
    // Kept by the new number. Two archive masters of the same name end at one new row, and only
    // the first one's rates are written; without this check their histories would be mixed.
    if (!rated_.insert({table, made}).second || !src_.TableExists(table)) return;
    for (const TRow& rate : Rows(src_, "SELECT WEF, GSTRate FROM " + table + " WHERE ParentID = :p ORDER BY mainID",
                                 {{":p", TValue{old}}}))
      dst_.Execute("INSERT INTO " + table + " (ParentID, WEF, GSTRate) VALUES (:p, :w, :g)",
                   {{":p", TValue{made}}, {":w", rate.values[0]}, {":g", rate.values[1]}});
  }
  // Returns the number itself when this restore added the row and 0 when it was there before, so
  // the callers can use it as a condition.
  long long FreshlyAdded(const std::string& table, long long id) { return added_[table].count(id) ? id : 0; }

  long long CopyParty(long long old);
  long long CopyItem(long long old);
  // This and the following one-line copies pass no rule of their own: apart from mainID and
  // FirmID, a newly added row takes the archive's fields unchanged.
  long long CopyTransport(long long old) { return CopyByName("mst_Transport", "TransportName", old); }
  long long CopyExParty(long long old) { return CopyByName("mst_ExParty", "PartyName", old); }
  long long CopyEComm(long long old) { return CopyByName("mst_eComm", "PartyName", old); }
  long long CopyItemGroup(long long old) { return CopyByName("mst_ItemGroup", "Description", old); }
  long long CopyBook(long long old) { return CopyByName("mst_Book", "Description", old); }
  long long CopyArea(long long old) { return CopyByName("mst_Area", "AreaName", old); }
  // An account's group: the fixed groups and the user's sub-groups alike by name.
  long long CopyGroup(long long old) {
    // Parents are made before children. When group 7 has parent 3, the rule for ParentID copies
    // group 3 while group 7's row is still being put together; if group 3 gets number 12, group 7
    // is inserted with ParentID 12. A group that is its own parent meets the 0 set in CopyByName
    // and gets an empty ParentID.
    return CopyByName("mst_Group", "GroupName", old, [&](const std::string& upper, TValue& value) {
      if (upper == "PARENTID") value = Id(CopyGroup(ValueToInteger(value)));
      return true;
    });
  }
  long long MapAgent(long long old) { return MapByName("mst_Agent", "AgentName", old); }
  long long MapFormula(long long old) {
    // A formula already handled by CopyTransactions is known by its number; otherwise one of the
    // same name in the target is used, or 0.
    if (auto it = formulas_.find(old); it != formulas_.end()) return it->second;
    return MapByName("trn_FM", "FormulaName", old);
  }
  long long MapProcess(long long old) {
    // Rows of mst_General are told apart by Type as well as Description, so both must match. A
    // process is only looked up here and not added.
    if (old <= 0) return 0;
    const std::optional<TRow> row = SourceRow("mst_General", old);
    if (!row) return 0;
    return ValueToInteger(dst_.Scalar(
        "SELECT mainID FROM mst_General WHERE Type = :t AND Description = :d ORDER BY mainID LIMIT 1",
        {{":t", TValue{row->Integer("Type")}}, {":d", TValue{row->Text("Description")}}}));
  }
  long long MapFlexValue(long long old) {
    // Filled by CopyFlexMasters alone; before that call every value maps to 0.
    auto it = flexValues_.find(old);
    return old > 0 && it != flexValues_.end() ? it->second : 0;
  }
  long long MapFlexMaster(long long old) {
    auto it = flexMasters_.find(old);
    return old > 0 && it != flexMasters_.end() ? it->second : 0;
  }
  long long MapDocument(const std::string& module, long long old) {
    // Knows only documents copied by this restore. If only May is ticked, an adjustment line in
    // May against an April bill finds nothing here, and its ModuleID is written empty instead of
    // pointing at some other bill.
    auto it = documents_.find({module, old});
    return old > 0 && it != documents_.end() ? it->second : 0;
  }
  bool DocumentField(const std::string& upper, TValue& value);
  std::string DocumentModule(const std::string& header, const TRow& row) const;

  TConnection &aSys_, &src_, &sys_, &dst_;
  int firm_, year_;
  std::string monthList_;
  // Per connection and table: upper-case field name -> the field's own name.
  std::map<const TConnection*, std::map<std::string, std::map<std::string, std::string>>> columns_;
  // Table, then old number to new. A 0 means that the master is being copied right now or could
  // not be found.
  std::map<std::string, std::map<long long, long long>> masters_;
  std::map<std::string, std::set<long long>> added_;
  std::set<std::pair<std::string, long long>> rated_;
  // Old number to new for customized masters (mst_FlexMas), their values (trn_FlexMas) and
  // formulas (trn_FM).
  std::map<long long, long long> flexMasters_, flexValues_, formulas_;
  std::map<std::pair<std::string, long long>, long long> documents_;  // (module, old) -> new
  // Documents a TDS journal may book, by table: old -> new.
  std::map<std::string, std::map<long long, long long>> tdsDocuments_;
  struct TJournal {
    // made is the journal's new number, while linkID is still the archive's number of the document
    // it books.
    long long old, made, linkID;
    std::string module;
  };
  // Collected while journals are copied and worked off afterwards, because a journal can come
  // before its document: trn_Jrnl stands ahead of trn_OI in Kinds().
  std::vector<TJournal> tdsJournals_;
  // New party number to opening amount and its DrCr text.
  std::map<long long, std::pair<double, std::string>> partyOpenings_;
  // New item number to opening quantity and amount.
  std::map<long long, std::pair<double, double>> itemOpenings_;
  // New item number, the two sub-stocks, quantity and amount. The sub-stocks are kept as read, so
  // an empty one stays empty.
  std::vector<std::tuple<long long, TValue, TValue, TValue, TValue>> subStockOpenings_;
};

// Clears the target's rows of this firm and year for the chosen months, which the archive's rows
// then replace. Masters are not touched.
void TMerge::DeleteMonths() {
  auto remove = [&](const std::string& table, const std::string& month, const std::vector<const char*>& lines) {
    if (!dst_.TableExists(table)) return;
    const std::string where = Chosen(dst_, table, month, true);
    // Lines go first: they are found through their header's row, so deleting the headers before
    // them would leave the lines behind with no way to select them.
    for (const char* line : lines)
      if (dst_.TableExists(line))
        dst_.Execute(std::string("DELETE FROM ") + line + " WHERE ParentID IN (SELECT mainID FROM " + table +
                     " WHERE " + where + ")");
    dst_.Execute("DELETE FROM " + table + " WHERE " + where);
  };
  for (const auto& [table, month] : MonthlyTables()) remove(table, month, {});
  // Formulas have no month, and without one the condition would not be limited to the chosen
  // months; they are left alone and matched by name when copied.
  for (const TKind& kind : Kinds())
    if (*kind.month) remove(kind.header, kind.month, kind.lines);
  for (const char* table : ReturnTables()) remove(table, "iMonth", {});
}

// Brings over the customized masters and then their values, matched by name, filling the two maps
// that the later steps translate with. The masters must be finished first, since a value's parent
// is looked up among them.
void TMerge::CopyFlexMasters() {
  for (const TRow& row : Rows(src_, "SELECT mainID, Description FROM mst_FlexMas ORDER BY mainID")) {
    const std::string name = row.Text("Description");
    long long found = ByName("mst_FlexMas", "Description", name, false);
    if (found == 0) {
      dst_.Execute("INSERT INTO mst_FlexMas (Description) VALUES (:d)", {{":d", TValue{name}}});
      found = dst_.LastInsertRowId();
    }
    flexMasters_[row.Integer("mainID")] = found;
  }
  if (!src_.TableExists("trn_FlexMas")) return;
  for (const TRow& row : Rows(src_, "SELECT mainID, ParentID, Description FROM trn_FlexMas ORDER BY mainID")) {
    const long long parent = MapFlexMaster(row.Integer("ParentID"));
    const TParams params = {{":p", Id(parent)}, {":d", TValue{row.Text("Description")}}};
    // IS is used for the parent because in SQL an empty value is not equal to another empty value;
    // with "=" a value without a parent would never be found and would be added again at every
    // restore.
    long long found = ValueToInteger(dst_.Scalar(
        "SELECT mainID FROM trn_FlexMas WHERE ParentID IS :p AND Description = :d ORDER BY mainID LIMIT 1", params));
    if (found == 0) {
      dst_.Execute("INSERT INTO trn_FlexMas (ParentID, Description) VALUES (:p, :d)", params);
      found = dst_.LastInsertRowId();
    }
    flexValues_[row.Integer("mainID")] = found;
  }
}

// Group and area are copied from within the rule, so they have their new numbers before the
// party's row is written. Besides the party itself, its opening for this year is noted, also when
// the party already existed.
long long TMerge::CopyParty(long long old) {
  const long long made = CopyByName("mst_Party", "PartyName", old, [&](const std::string& upper, TValue& value) {
    if (upper == "PARTYGROUPID") value = Id(CopyGroup(ValueToInteger(value)));
    else if (upper == "AREAID") value = Id(CopyArea(ValueToInteger(value)));
    return true;
  });
  if (made == 0) return 0;
  if (FreshlyAdded("mst_Party", made)) CopyRates("mst_EffParty", old, made);
  // The first opening other than zero is kept for a new number. An archive opening of 0 is not
  // noted, so the target's own opening then stays as it is.
  if (!partyOpenings_.count(made)) {
    const std::vector<TRow> op = Rows(src_, "SELECT Opening, DrCr FROM mst_PartyOp WHERE FinYearID = :y AND PartyID = :p",
                                      {{":y", TValue{static_cast<long long>(year_)}}, {":p", TValue{old}}});
    if (!op.empty() && ValueToDouble(op[0].values[0]) != 0)
      partyOpenings_[made] = {ValueToDouble(op[0].values[0]), ValueToString(op[0].values[1])};
  }
  return made;
}

long long TMerge::CopyItem(long long old) {
  if (old <= 0) return 0;
  // Returns early for an item met before, as the same item tends to stand on many lines; its rates
  // and openings have been dealt with the first time.
  if (auto it = masters_["mst_Item"].find(old); it != masters_["mst_Item"].end()) return it->second;
  const long long made = CopyByName("mst_Item", "ItemName", old, [&](const std::string& upper, TValue& value) {
    if (upper == "ITEMGROUPID") {
      value = Id(CopyItemGroup(ValueToInteger(value)));
    } else if (Begins(upper, "EXMASID")) {
      // The customized fields of an item are left out of the new row, unlike those of documents,
      // which are translated.
      return false;
    } else if (upper == "SALEID" || upper == "SRETID" || upper == "PURCID" || upper == "PRETID" ||
               upper == "JOBWID" || upper == "SERVID") {
      // These fields of an item name accounts, so they pass through CopyParty and may add the
      // account.
      value = Id(CopyParty(ValueToInteger(value)));
    }
    return true;
  });
  if (made == 0) return 0;
  if (FreshlyAdded("mst_Item", made)) CopyRates("mst_EffItem", old, made);
  if (!itemOpenings_.count(made)) {
    const std::vector<TRow> op = Rows(src_, "SELECT Opening, OpAmount FROM mst_ItemOp WHERE FinYearID = :y AND ItemID = :i",
                                      {{":y", TValue{static_cast<long long>(year_)}}, {":i", TValue{old}}});
    // Sub-stock openings are read only for an item whose total opening is not zero.
    if (!op.empty() && ValueToDouble(op[0].values[0]) != 0) {
      itemOpenings_[made] = {ValueToDouble(op[0].values[0]), ValueToDouble(op[0].values[1])};
      if (src_.TableExists("mst_ItemOpDtl"))
        for (const TRow& sub : Rows(src_, "SELECT SubStock1, SubStock2, Qty, Amt FROM mst_ItemOpDtl WHERE ItemID = :i "
                                        "ORDER BY mainID", {{":i", TValue{old}}}))
        subStockOpenings_.emplace_back(made, sub.values[0], sub.values[1], sub.values[2], sub.values[3]);
    }
  }
  return made;
}

// Used for a new firm only. The rows go into the system file under the new firm's number, and
// customized master fields are translated through flexMasters_, so CopyFlexMasters must have run.
void TMerge::CopyFirmTables() {
  for (const char* table : {"mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FirmYear"}) {
    if (!aSys_.TableExists(table)) continue;
    for (const TRow& row : Rows(aSys_, std::string("SELECT * FROM ") + table + " ORDER BY rowid"))
      Append(sys_, table, row, Rule([&](const std::string& upper, TValue& value) {
               if (upper == "FIRMID") {
                 value = TValue{static_cast<long long>(firm_)};
               } else if (IsCustomMasterField(upper)) {
                 const long long made = MapFlexMaster(ValueToInteger(value));
                 // Without a counterpart the field is left out of the statement, and the column
                 // takes its default.
                 if (made == 0) return false;
                 value = TValue{made};
               }
               return true;
             }));
  }
}

// The new firm's own customized masters are known once they are in its file.
void TMerge::SetNewFirmCustomMasters() {
  // AddFirm leaves these fields out, because the masters' new numbers exist only after the firm's
  // data file is open, and that file's path needs the firm's number. If the archive's master 5
  // became 2, the field is set to 2 here; one that maps to nothing is set empty.
  const std::vector<TRow> rows = Rows(aSys_, "SELECT * FROM mst_Firm LIMIT 1");
  if (rows.empty()) return;
  for (size_t i = 0; i < rows[0].names.size(); ++i) {
    const std::string upper = Upper(rows[0].names[i]);
    if (!IsCustomMasterField(upper) || !HasColumn(sys_, "mst_Firm", rows[0].names[i])) continue;
    sys_.Execute("UPDATE mst_Firm SET \"" + Columns(sys_, "mst_Firm").at(upper) + "\" = :v WHERE FirmID = :f",
                 {{":v", Id(MapFlexMaster(ValueToInteger(rows[0].values[i])))},
                  {":f", TValue{static_cast<long long>(firm_)}}});
  }
}

void TMerge::CopyMonthlyTables() {
  for (const auto& [table, month] : MonthlyTables()) {
    if (!src_.TableExists(table)) continue;
    // Copies the rows of the chosen months and translates their accounts and parties, copying a
    // master that is not known yet.
    for (const TRow& row : Rows(src_, std::string("SELECT * FROM ") + table + " WHERE " + Chosen(src_, table, month, false) +
                                          " ORDER BY mainID")) {
      const long long made = Append(dst_, table, row, Rule([&](const std::string& upper, TValue& value) {
                                      if (upper == "FIRMID") {
                                        value = TValue{static_cast<long long>(firm_)};
                                      } else if (upper == "DEBITID" || upper == "CREDITID" || upper == "BANKCASHID" ||
                                                 upper == "PARTYID" || upper == "OPPACCID") {
                                        value = Id(CopyParty(ValueToInteger(value)));
                                      } else if (upper == "EXPARTYID") {
                                        value = Id(CopyExParty(ValueToInteger(value)));
                                      } else if (upper == "TDSJVID") {
                                        // Left empty for now: the number is the archive's, and
                                        // RelinkTDSJournals writes the new one if the journal was
                                        // restored too.
                                        return false;
                                      }
                                      return true;
                                    }));
      // Lets RelinkTDSJournals find the new row from the old number a journal carries.
      tdsDocuments_[table][row.Integer("mainID")] = made;
    }
  }
}

// Translates one header field for every kind of document. Fields not named here are written as the
// archive has them, so a new reference column needs a branch of its own or it would carry the
// archive's number into the target.
bool TMerge::DocumentField(const std::string& upper, TValue& value) {
  const long long v = ValueToInteger(value);
  // TDSJVID and LinkID name other documents by the archive's numbers, which would point at
  // unrelated rows here, so they are not written; RelinkTDSJournals fills in those it can resolve.
  // LinkCode1 and LinkCode2 are not written either.
  if (upper == "FIRMID") value = TValue{static_cast<long long>(firm_)};
  else if (upper == "BOOKID") value = Id(CopyBook(v));
  else if (upper == "ECOMMID") value = Id(CopyEComm(v));
  else if (upper == "PARTYID" || upper == "DEBITID" || upper == "BANKCASHID" || upper == "SHIPPINGID" ||
           upper == "APARTYID" || upper == "LPARTYID")
    value = Id(CopyParty(v));
  else if (upper == "TRANSPORTID") value = Id(CopyTransport(v));
  else if (upper == "EXPARTYID" || upper == "DELIVERYID") value = Id(CopyExParty(v));
  else if (Begins(upper, "EXMASID")) value = Id(MapFlexValue(v));
  else if (upper == "TDSJVID" || upper == "LINKID" || upper == "LINKCODE1" || upper == "LINKCODE2") return false;
  else if (upper == "FMID") value = Id(MapFormula(v));
  else if (upper == "AGENTID") value = Id(MapAgent(v));
  else if (upper == "PROCESSID") value = Id(MapProcess(v));
  return true;
}

// The name adjustment lines know a bill by. Sales carry "S" (a return "R"),
// purchases "P" (a return "R"): each kind is told by its own flag.
std::string TMerge::DocumentModule(const std::string& header, const TRow& row) const {
  // A trn_Sale row with Flag "S" is "SALE", with any other flag "SRET"; a trn_Purc row with "P" is
  // "PURC", otherwise "PRET". The names must agree with the upper-cased ModuleName of the
  // adjustment lines. An empty result means the document is not entered in documents_.
  const std::string flag = Upper(row.Text("Flag"));
  if (header == "trn_Sale") return flag == "S" ? "SALE" : "SRET";
  if (header == "trn_Purc") return flag == "P" ? "PURC" : "PRET";
  if (header == "trn_Srv") return "SERV";
  if (header == "trn_Job") return "JOBW";
  if (header == "trn_OI") return "OI";
  return "";
}

// Goes through the kinds in their fixed order, writing each header before its lines because the
// lines need its new number as ParentID. References are translated as each row is written, and the
// new numbers are noted for later rows.
void TMerge::CopyTransactions() {
  for (const TKind& kind : Kinds()) {
    const std::string header = kind.header;
    if (!src_.TableExists(header)) continue;
    const bool formulas = !*kind.month;
    for (const TRow& row : Rows(src_, "SELECT * FROM " + header + " WHERE " + Chosen(src_, header, kind.month, false) +
                                          " ORDER BY mainID")) {
      const long long old = row.Integer("mainID");
      if (formulas) {
        // A formula the firm has under the same name is the same formula:
        // a second restore does not make it twice.
        const long long found = ByName("trn_FM", "FormulaName", row.Text("FormulaName"), false);
        // Skipping to the next row also skips the lines, so the firm's own version of the formula
        // stays as it is.
        if (found > 0) {
          formulas_[old] = found;
          continue;
        }
      }
      const long long made = Append(dst_, header, row, Rule([&](const std::string& u, TValue& v) {
                                      return DocumentField(u, v);
                                    }));
      if (formulas) formulas_[old] = made;
      // The module is part of the key because tables number their rows independently: sale 12 and
      // purchase 12 are different documents.
      if (const std::string module = DocumentModule(header, row); !module.empty()) documents_[{module, old}] = made;
      tdsDocuments_[header][old] = made;
      // Taken from the archive row, since LinkID is not written to the new one. A journal without
      // a link or a module name books no document and is not listed.
      if (header == "trn_Jrnl" && row.Integer("LinkID") > 0 && !row.Text("ModName").empty())
        tdsJournals_.push_back({old, made, row.Integer("LinkID"), Upper(row.Text("ModName"))});
      // A self invoice made from a purchase bill keeps the bill's items in the
      // column where the other kinds keep the expense's account.
      const bool itemsAsParties = header == "trn_RCM" && Upper(row.Text("Type")) == "P";
      // Lines are selected by the old header number and written with the new one.
      for (const char* line : kind.lines) {
        if (!src_.TableExists(line)) continue;
        for (const TRow& lineRow :
             Rows(src_, std::string("SELECT * FROM ") + line + " WHERE ParentID = :p ORDER BY mainID", {{":p", TValue{old}}}))
          Append(dst_, line, lineRow, Rule([&](const std::string& upper, TValue& value) {
                   const long long v = ValueToInteger(value);
                   // The item test stands before the party test on purpose: for a trn_RCM of type
                   // "P", PartyID 40 on a line is item 40 and must go to CopyItem, not to
                   // CopyParty.
                   if (upper == "PARENTID") value = TValue{made};
                   else if (upper == "FIRMID") value = TValue{static_cast<long long>(firm_)};
                   else if (upper == "ITEMID" || (itemsAsParties && upper == "PARTYID")) value = Id(CopyItem(v));
                   else if (Begins(upper, "EXMASID")) value = Id(MapFlexValue(v));
                   else if (upper == "PARTYID" || upper == "DEBITID") value = Id(CopyParty(v));
                   else if (upper == "MODULEID") value = Id(MapDocument(Upper(lineRow.Text("ModuleName")), v));
                   return true;
                 }));
      }
    }
  }
}

// A TDS journal names the document it books (LinkID, by the module in
// ModName) and the document names its journal (TDSJVID). Both restored: each
// gets the other's new number; only one restored: its link stays empty.
void TMerge::RelinkTDSJournals() {
  // Maps ModName to the table that holds the document; "OISM" and "OI" both lead to trn_OI. A
  // journal with a module not listed keeps an empty link.
  static const std::map<std::string, std::string> tableOf = {
      {"PURC", "trn_Purc"}, {"OIS", "trn_OIS"}, {"OISM", "trn_OI"}, {"OI", "trn_OI"}, {"JRNL", "trn_Jrnl"}};
  for (const TJournal& journal : tdsJournals_) {
    auto table = tableOf.find(journal.module);
    if (table == tableOf.end()) continue;
    const auto& restored = tdsDocuments_[table->second];
    auto document = restored.find(journal.linkID);
    if (document == restored.end()) continue;
    // If journal 8 became 31 and books purchase 5, which became 17, then trn_Jrnl row 31 gets
    // LinkID 17 and trn_Purc row 17 gets TDSJVID 31.
    dst_.Execute("UPDATE trn_Jrnl SET LinkID = :d WHERE mainID = :j",
                 {{":d", TValue{document->second}}, {":j", TValue{journal.made}}});
    dst_.Execute("UPDATE " + table->second + " SET TDSJVID = :j WHERE mainID = :d",
                 {{":d", TValue{document->second}}, {":j", TValue{journal.made}}});
  }
}

// Writes the openings collected while masters were copied, replacing those the target has for the
// same year. Parties and items without a noted opening are not touched.
void TMerge::WriteOpenings() {
  const TValue year{static_cast<long long>(year_)};
  for (const auto& [party, opening] : partyOpenings_) {
    const TParams params = {{":y", year}, {":p", TValue{party}}, {":o", TValue{opening.first}},
                            {":d", TValue{opening.second}}};
    // The insert follows only when the update changed no row, so a second restore of the same
    // archive replaces the opening and does not add another row.
    if (dst_.Execute("UPDATE mst_PartyOp SET Opening = :o, DrCr = :d WHERE FinYearID = :y AND PartyID = :p", params) == 0)
      dst_.Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (:y, :p, :o, :d)", params);
  }
  for (const auto& [item, opening] : itemOpenings_) {
    const TParams params = {{":y", year}, {":i", TValue{item}}, {":q", TValue{opening.first}},
                            {":a", TValue{opening.second}}};
    if (dst_.Execute("UPDATE mst_ItemOp SET Opening = :q, OpAmount = :a WHERE FinYearID = :y AND ItemID = :i", params) == 0)
      dst_.Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (:y, :i, :q, :a)", params);
  }
  for (const auto& [item, sub1, sub2, qty, amt] : subStockOpenings_) {
    const TParams params = {{":i", TValue{item}}, {":s1", sub1}, {":s2", sub2}, {":q", qty}, {":a", amt}};
    // The sub-stocks are compared with IS because either may be empty, and "=" would not match an
    // empty one, adding the row again each time.
    if (dst_.Execute("UPDATE mst_ItemOpDtl SET Qty = :q, Amt = :a WHERE ItemID = :i AND SubStock1 IS :s1 AND "
                     "SubStock2 IS :s2", params) == 0)
      dst_.Execute("INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty, Amt) VALUES (:i, :s1, :s2, :q, :a)",
                   params);
  }
}

// The archive's firm row as a new firm of the system file; its number is the
// system file's own.
int AddFirm(TConnection& archiveSystem, TConnection& system) {
  const std::vector<TRow> rows = Rows(archiveSystem, "SELECT * FROM mst_Firm LIMIT 1");
  // Every backup is taken of a firm: one without its firm row is a damaged file.
  if (rows.empty()) throw EDatabaseError("The backup holds no firm");
  std::map<std::string, std::string> live;
  for (const auto& c : system.ColumnNames("mst_Firm")) live[Upper(c)] = c;
  std::string columns, marks;
  TParams params;
  for (size_t i = 0; i < rows[0].names.size(); ++i) {
    const std::string upper = Upper(rows[0].names[i]);
    // A field the system file does not have is passed over here, whereas Append stops with an
    // error. FirmID is left to the system file, and the customized masters follow in
    // SetNewFirmCustomMasters.
    if (upper == "FIRMID" || IsCustomMasterField(upper) || !live.count(upper)) continue;
    const std::string mark = ":p" + std::to_string(params.size());
    columns += (columns.empty() ? "\"" : ", \"") + live[upper] + "\"";
    marks += (marks.empty() ? "" : ", ") + mark;
    params[mark] = rows[0].values[i];
  }
  system.Execute("INSERT INTO mst_Firm (" + columns + ") VALUES (" + marks + ")", params);
  return static_cast<int>(system.LastInsertRowId());
}

}  // namespace

// A target.firmID of 0 asks for a new firm; the result carries the firm's number and whether it is
// new. Refusals are thrown as EDatabaseError before the target's files are touched, and a later
// failure is passed on to the caller after clearing up.
TMonthRestoreResult RestoreMonths(const TSingleFirmRestore& archive, const std::vector<int>& months,
                                  const TMonthRestoreTarget& target, TMainConnections& connections) {
  // Restore is enabled only with an archive open: the program's own fault otherwise.
  if (!archive.IsOpen()) throw EDatabaseError("No backup file chosen");
  std::vector<int> chosen;
  for (int m : YearMonths())
    if (std::find(months.begin(), months.end(), m) != months.end()) chosen.push_back(m);
  if (chosen.empty()) throw EDatabaseError(kPleaseSelectMonth);
  if (const std::string refusal = OtherYearRefusal(archive.FinYearID(), target.finYearID); !refusal.empty())
    throw EDatabaseError(refusal);

  // The archive's data file as this program's version: its tables and fields
  // are then those of the target.
  {
    // The block closes this connection before the same file is opened again below for reading the
    // rows. The chain runs with the firm number the archive was made under, not the target's.
    TConnection data;
    data.Open(archive.DataCopy(), true);
    TSchemaContext context(data, target.programFolder, QDate::currentDate());
    context.firmID = archive.ArchivedFirmID();
    context.file = archive.DataCopy();
    RunSchemaChain(context, DataFileSteps());
  }
  TConnection archiveSystem, archiveData;
  archiveSystem.Open(archive.SystemCopy(), true);
  archiveData.Open(archive.DataCopy(), true);

  TConnection& system = connections.Conn;
  TConnection& data = connections.Conn_Data;
  // Remembered so that a failed restore can put the connection back on the file that was open.
  const fs::path before = data.Connected() ? data.FileName() : fs::path();
  TMonthRestoreResult result;
  result.newFirm = target.firmID == 0;
  fs::path made;  // a new firm's file, which goes again when the restore fails
  try {
    // The system file's transaction encloses the data file's, so an exception from the merge
    // passes through both and the new firm's row is not kept without its data.
    system.InTransaction([&] {
      result.firmID = result.newFirm ? AddFirm(archiveSystem, system) : target.firmID;
      // The path contains the firm's number, which is why the firm is added first.
      const fs::path file = FirmYearDataPath(target.programFolder, target.finYearID, result.firmID);
      std::error_code ec;
      // Noted before the file is opened and only if it did not exist, so a failure halfway through
      // making it is cleared up too, while a file that was there before is never removed. This
      // also covers an existing firm that has no file for the year yet.
      if (!fs::exists(file, ec)) made = file;
      // The file is left open as it is if the connection already has it. If the comparison fails
      // with an error it counts as different, and the file is opened anew.
      if (!(data.Connected() && fs::equivalent(data.FileName(), file, ec)))
        OpenFirmYearData(target.programFolder, result.firmID, target.finYearID, connections, target.computerName);
      TMerge merge(archiveSystem, archiveData, system, data, result.firmID, target.finYearID, chosen);
      data.InTransaction([&] {
        // A new firm has no months to clear. The calls from here on follow the order TMerge
        // depends on.
        if (!result.newFirm) merge.DeleteMonths();
        merge.CopyFlexMasters();
        merge.CopyAllParties();
        if (result.newFirm) {
          merge.SetNewFirmCustomMasters();
          merge.CopyFirmTables();
        }
        merge.CopyMonthlyTables();
        merge.CopyTransactions();
        merge.RelinkTDSJournals();
        merge.WriteOpenings();
      });
    });
  } catch (...) {
    std::error_code ec;
    if (!made.empty()) {
      // The connection is closed first, as Windows does not delete a file that is open. The
      // removals report into ec and do not throw, so the error that stopped the restore is the one
      // passed on.
      if (data.Connected() && fs::equivalent(data.FileName(), made, ec)) data.Close();
      fs::remove(made, ec);
      fs::remove(CheckMemoPath(made), ec);
    }
    // Reopens the earlier file only if the connection is no longer on it; where none was open
    // before, there is nothing to put back.
    if (!before.empty() && !(data.Connected() && fs::equivalent(data.FileName(), before, ec))) data.Open(before, true);
    throw;
  }
  return result;
}

}  // namespace tarn
