#include "gst/sales/Gstr1Sections.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include "gst/sales/Gstr1PortalLayout.h"
#include "platform/DataSet.h"
#include "platform/ForeignKeys.h"
#include "platform/PreparedStatement.h"
#include "platform/ReadBeside.h"

namespace tarn {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
const TValue kNoValue{};
}  // namespace

namespace {
std::atomic<uint64_t> columnsMade{0};
}  // namespace

TGstr1Columns::TGstr1Columns(const std::vector<std::string>& names)
    : count_(names.size()), serial_(columnsMade.fetch_add(1, std::memory_order_relaxed) + 1) {
  for (size_t i = 0; i < names.size(); ++i) at_.emplace(Lower(names[i]), static_cast<int>(i));
}

int TGstr1Columns::At(std::string_view name) const {
  // A name is looked for in the few slots from the one its text's place
  // points to, and a name not found takes one of them in turn: the dozens of
  // names a walk asks of every row each keep a slot, where names whose
  // places point to one slot would otherwise push each other out at every row.
  const uint64_t place = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name.data())) * 0x9E3779B97F4A7C15ull;
  const size_t first = static_cast<size_t>(place >> 32);
  for (size_t i = 0; i < kWays; ++i) {
    const TAsked& kept = asked_[(first + i) % asked_.size()];
    if (kept.name == name) return kept.at;
  }
  TAsked& asked = asked_[(first + turn_++ % kWays) % asked_.size()];
  asked.name = name;
  // The names asked are short: lower-cased on the stack.
  char lower[64];
  const std::string longer = name.size() > sizeof lower ? Lower(name) : std::string();
  if (longer.empty())
    for (size_t i = 0; i < name.size(); ++i)
      lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  const auto found = at_.find(longer.empty() ? std::string_view(lower, name.size()) : std::string_view(longer));
  return asked.at = found == at_.end() ? -1 : found->second;
}

int TGstr1Columns::At(const TGstr1Name& name) const {
  // One word holds both, so that a walk on another thread never reads one
  // query's serial with another's place.
  const uint64_t kept = name.kept_.load(std::memory_order_relaxed);
  if (kept >> 32 == serial_) return static_cast<int32_t>(static_cast<uint32_t>(kept));
  const int at = At(name.Name());
  name.kept_.store(serial_ << 32 | static_cast<uint32_t>(at), std::memory_order_relaxed);
  return at;
}

namespace {
std::string TextOf(const TValue& v) {
  return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v);
}
bool IsText(const TValue& v, std::string_view text) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s == text;
  return TextOf(v) == text;
}
}  // namespace

const TValue& TGstr1Row::ValueAt(int at) const {
  return at < 0 || static_cast<size_t>(at) >= values.size() ? kNoValue : values[static_cast<size_t>(at)];
}
const TValue& TGstr1Row::Get(const TGstr1Name& name) const { return ValueAt(columns ? columns->At(name) : -1); }
std::string TGstr1Row::S(const TGstr1Name& name) const { return TextOf(Get(name)); }
double TGstr1Row::N(const TGstr1Name& name) const { return ValueToDouble(Get(name)); }
long long TGstr1Row::I(const TGstr1Name& name) const { return ValueToInteger(Get(name)); }
bool TGstr1Row::Is(const TGstr1Name& name, std::string_view text) const { return IsText(Get(name), text); }

const TValue& TGstr1Row::Get(std::string_view name) const { return ValueAt(columns ? columns->At(name) : -1); }
std::string TGstr1Row::S(std::string_view name) const { return TextOf(Get(name)); }
double TGstr1Row::N(std::string_view name) const { return ValueToDouble(Get(name)); }
long long TGstr1Row::I(std::string_view name) const { return ValueToInteger(Get(name)); }
bool TGstr1Row::Is(std::string_view name, std::string_view text) const { return IsText(Get(name), text); }

TGstr1Row Gstr1RowOf(const std::vector<std::string>& names, const std::vector<TValue>& values) {
  return {std::make_shared<const TGstr1Columns>(names), values};
}

std::vector<TGstr1Row> Gstr1Rows(TConnection& data, const std::string& sql, const TParams& params) {
  std::vector<TGstr1Row> rows;
  std::shared_ptr<const TGstr1Columns> columns;
  data.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    if (!columns) columns = std::make_shared<const TGstr1Columns>(names);
    rows.push_back({columns, values});
  });
  return rows;
}

std::vector<TGstr1Row> Gstr1PeriodRows(TConnection& data, const TGstr1Period& period, const std::string& table,
                                       const std::string& tag) {
  TParams p = period.Key();
  std::string sql = "SELECT * FROM " + table +
                    " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth AND iYear = :iYear";
  if (!tag.empty()) {
    sql += " AND Tag = :Tag";
    p[":Tag"] = TValue{tag};
  }
  return Gstr1Rows(data, sql + " ORDER BY mainID", p);
}

std::vector<TGstr1Row> Gstr1LineRows(TConnection& data, const std::string& lineTable, const TGstr1Row& header) {
  return Gstr1Rows(data, "SELECT * FROM " + lineTable + " WHERE ParentID = :ParentID ORDER BY mainID",
                   {{":ParentID", TValue{header.I("mainID")}}});
}

const std::vector<TGstr1Row>& TGstr1PeriodReader::Lines(const std::string& lineTable, const TGstr1Row& header) {
  static const std::vector<TGstr1Row> none;
  auto table = lines_.find(lineTable);
  if (table == lines_.end()) {
    const auto section = std::find_if(Gstr1SectionTables().begin(), Gstr1SectionTables().end(),
                                      [&](const TGstr1Table& t) { return lineTable == t.lineTable; });
    if (section == Gstr1SectionTables().end()) throw std::logic_error("No section has the line table " + lineTable);
    auto& byHeader = lines_[lineTable];
    for (TGstr1Row& line : Gstr1Rows(data_,
                                     "SELECT * FROM " + lineTable + " WHERE ParentID IN (SELECT mainID FROM " +
                                         section->table +
                                         " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth"
                                         " AND iYear = :iYear) ORDER BY ParentID, mainID",
                                     period_.Key()))
      byHeader[line.I("ParentID")].push_back(std::move(line));
    table = lines_.find(lineTable);
  }
  auto found = table->second.find(header.I("mainID"));
  return found == table->second.end() ? none : found->second;
}

namespace {

using K = TSectionColumnKind;

const char* const kPeriodWhere = " WHERE t.FirmID = :FirmID AND t.FinYearID = :FinYearID AND t.iMonth = :iMonth"
                                 " AND t.iYear = :iYear";

std::string General(int type, const char* column, const char* alias) {
  return std::string(" LEFT JOIN mst_General ") + alias + " ON " + alias + ".Code = t." + column + " AND " + alias +
         ".Type = " + std::to_string(type);
}
const char* const kState = " LEFT JOIN mst_State s ON s.mainID = t.StateID";

std::string DocumentKindCase() {
  std::string sql = "CASE t.InvoiceID";
  const auto& names = DocumentKindNames();
  for (size_t i = 0; i < names.size(); ++i)
    sql += " WHEN " + std::to_string(i + 1) + " THEN '" + names[i] + "'";
  return sql + " ELSE '' END";
}

// A section read from table with the joins given; names are the joined columns.
void Sql(TSectionView& v, const std::string& table, const std::string& names, const std::string& joins,
         const std::string& lineTable, bool tagged = false) {
  const std::string select = "SELECT t.*" + (names.empty() ? std::string() : ", " + names) + " FROM " + table + " t";
  v.listSQL = select + joins + kPeriodWhere + (tagged ? " AND t.Tag = :Tag" : "");
  v.recordSQL = select + joins + " WHERE t.mainID = :mainID";
  if (!lineTable.empty()) v.lineSQL = "SELECT * FROM " + lineTable + " WHERE ParentID = :ParentID";
}

std::vector<TSectionColumn> TaxLines(bool withCentral) {
  std::vector<TSectionColumn> c = {{"Rate", "Rate", K::Rate}, {"TValue", "Taxable Value", K::Amount, true},
                                   {"IGST", "IGST", K::Amount, true}};
  if (withCentral) {
    c.push_back({"CGST", "CGST", K::Amount, true});
    c.push_back({"SGST", "SGST", K::Amount, true});
  }
  c.push_back({"Cess", "Cess", K::Amount, true});
  return c;
}

}  // namespace

const std::vector<TGstr1Table>& Gstr1SectionTables() {
  static const std::vector<TGstr1Table> tables = {
      {"G1_B2B", "G1_B2BDtl"}, {"G1_B2CL", "G1_B2CLDtl"}, {"G1_B2CS", ""},         {"G1_Exp", "G1_ExpDtl"},
      {"G1_Nil", ""},          {"G1_CnDn", "G1_CnDnDtl"}, {"G1_HSN", ""},          {"G1_Adv", "G1_AdvDtl"},
      {"G1_Doc", "G1_DocDtl"},
  };
  return tables;
}

namespace {

const char* const kOfPeriod = "FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth AND iYear = :iYear";

bool Any(TConnection& data, const std::string& sql, const TParams& params = {}) {
  return ValueToInteger(data.Scalar("SELECT EXISTS (" + sql + ")", params)) != 0;
}

// Each relation of the file: the referring table, the table referred to.
std::vector<std::pair<std::string, std::string>> Relations(TConnection& data) {
  std::vector<std::pair<std::string, std::string>> out;
  data.ForEachRowView("SELECT DISTINCT m.name, f.\"table\" FROM sqlite_schema m JOIN pragma_foreign_key_list(m.name) f"
                      " WHERE m.type = 'table'",
                      {}, [&](const TRowView& r) { out.emplace_back(std::string(r.Text(0)), std::string(r.Text(1))); });
  return out;
}

// How a section's table sheds the period's rows.
enum class TClearWay {
  Rows,   // each row of the period deleted, its lines first
  Whole,  // the table and its lines emptied whole: they hold the period's rows alone
  Keep,   // the other rows set aside, the tables emptied whole and the rows put back
};

// Whether an enforced foreign key of another table refers to the section's
// table or its lines: emptying them whole would step round it.
bool ReferredToFromOutside(const TGstr1Table& t, const std::vector<std::pair<std::string, std::string>>& relations) {
  const std::string table = t.table, lines = t.lineTable;
  auto is = [](const std::string& name, const std::string& of) { return !of.empty() && CompareTextNoCase(name, of) == 0; };
  for (const auto& [from, to] : relations) {
    const bool itsLines = is(from, lines) && is(to, table);
    if ((is(to, table) || is(to, lines)) && !itsLines) return true;
  }
  return false;
}

// Whether a row put back into the table keeps its key (its mainID is the
// table's own key) and sets nothing off (no trigger on the table or its lines).
bool RowsGoBackAsTheyWere(TConnection& data, const TGstr1Table& t) {
  for (const char* table : {t.table, t.lineTable}) {
    if (!*table) continue;
    const TParams name = {{":t", TValue{std::string(table)}}};
    if (!KeyedByMainID(data, table) ||
        Any(data, "SELECT 1 FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = :t COLLATE NOCASE UNION ALL"
                  " SELECT 1 FROM sqlite_temp_schema WHERE type = 'trigger' AND tbl_name = :t COLLATE NOCASE", name))
      return false;
  }
  return true;
}

// Emptying a table whole takes what the period's delete takes, and nothing
// else, where the table holds the period's rows alone and its line table the
// lines of those rows alone. Where it holds a few rows besides, no more than
// the period's, setting them aside and putting them back costs less than
// finding and unlinking each of the period's rows and its lines' keys.
TClearWay ClearWayOf(TConnection& data, const TGstr1Table& t, const TParams& period,
                     const std::vector<std::pair<std::string, std::string>>& relations) {
  if (ReferredToFromOutside(t, relations)) return TClearWay::Rows;
  // The other rows are counted only up to more than half of the table's.
  const long long rows = ValueToInteger(data.Scalar(std::string("SELECT count(*) FROM ") + t.table));
  TParams bounded = period;
  bounded[":Half"] = TValue{rows / 2 + 1};
  const long long others = ValueToInteger(data.Scalar(std::string("SELECT count(*) FROM (SELECT 1 FROM ") + t.table +
                                                          " WHERE (" + kOfPeriod + ") IS NOT 1 LIMIT :Half)",
                                                      bounded));
  const long long ofPeriod = rows - others;
  if (ofPeriod == 0 || others > ofPeriod) return TClearWay::Rows;
  // A line the period's delete keeps: of no row of the table, or of none.
  if (others == 0 && (!*t.lineTable || !Any(data, std::string("SELECT 1 FROM (SELECT DISTINCT ParentID FROM ") +
                                                      t.lineTable + ") WHERE (ParentID IN (SELECT mainID FROM " +
                                                      t.table + ")) IS NOT 1")))
    return TClearWay::Whole;
  return RowsGoBackAsTheyWere(data, t) ? TClearWay::Keep : TClearWay::Rows;
}

// The work all or nothing, inside a transaction of the caller's as well.
void AllOrNothing(TConnection& data, const std::function<void()>& work) {
  if (!data.InTransaction()) {
    data.InTransaction(work);
    return;
  }
  data.ExecSQL("SAVEPOINT gstr1_clear");
  try {
    work();
  } catch (...) {
    try {
      data.ExecSQL("ROLLBACK TO gstr1_clear");
      data.ExecSQL("RELEASE gstr1_clear");
    } catch (...) {
    }
    throw;
  }
  data.ExecSQL("RELEASE gstr1_clear");
}

// Each table's counter, of the section's table and its lines, as it stands.
using TCounters = std::vector<std::pair<std::string, TValue>>;
TCounters CountersOf(TConnection& data, const TGstr1Table& t) {
  TCounters counters;
  if (data.TableExists("sqlite_sequence"))
    for (const std::string name : {t.table, t.lineTable})
      if (!name.empty())
        counters.emplace_back(name, data.Scalar("SELECT seq FROM sqlite_sequence WHERE name = :t COLLATE NOCASE",
                                                {{":t", TValue{name}}}));
  return counters;
}

// A key put back past its counter moves it; the period's delete would not.
void PutCountersBack(TConnection& data, const TCounters& counters) {
  for (const auto& [name, seq] : counters) {
    const TParams of = {{":t", TValue{name}}, {":seq", seq}};
    if (std::holds_alternative<std::monostate>(seq))
      data.Execute("DELETE FROM sqlite_sequence WHERE name = :t COLLATE NOCASE AND :seq IS NULL", of);
    else
      data.Execute("UPDATE sqlite_sequence SET seq = :seq WHERE name = :t COLLATE NOCASE AND seq IS NOT :seq", of);
  }
}

// The rows of the table not of the period, and the lines its delete would
// keep, set aside; both tables emptied whole; the rows and lines put back
// with their own keys, each table's counter as it stood.
void KeepOthersAndEmpty(TConnection& data, const TGstr1Table& t, const TParams& period) {
  const std::string table = t.table, lines = t.lineTable;
  const std::string ofPeriod = std::string("(") + kOfPeriod + ")";
  const TCounters counters = CountersOf(data, t);
  AllOrNothing(data, [&] {
    data.Execute("CREATE TEMP TABLE gstr1_kept AS SELECT * FROM main." + table + " WHERE " + ofPeriod + " IS NOT 1",
                 period);
    if (!lines.empty()) {
      // The lines of the rows kept, found by their key, and those of no row of the table or of none.
      data.Execute("CREATE TEMP TABLE gstr1_kept_lines AS SELECT d.* FROM temp.gstr1_kept k JOIN main." + lines +
                   " d ON d.ParentID = k.mainID");
      data.Execute("INSERT INTO temp.gstr1_kept_lines SELECT * FROM main." + lines +
                   " WHERE (ParentID IN (SELECT mainID FROM main." + table + ")) IS NOT 1");
      data.Execute("DELETE FROM main." + lines);
    }
    data.Execute("DELETE FROM main." + table);
    data.Execute("INSERT INTO main." + table + " SELECT * FROM temp.gstr1_kept ORDER BY mainID");
    data.Execute("DROP TABLE temp.gstr1_kept");
    if (!lines.empty()) {
      data.Execute("INSERT INTO main." + lines + " SELECT * FROM temp.gstr1_kept_lines ORDER BY mainID");
      data.Execute("DROP TABLE temp.gstr1_kept_lines");
    }
    PutCountersBack(data, counters);
  });
}

// The rows of a table not of the period and the lines its delete would keep
// (those of no row of the period, or of none), as they stand, each in the
// order of its keys; a blob is held as its bytes, its place noted.
struct TKeptRows {
  struct TPart {
    std::vector<std::string> columns;
    std::vector<TValue> values;
    std::vector<size_t> blobs;  // the places among the values of those that are blobs
  };
  TPart rows, lines;
};

void ReadKept(TConnection& c, const TGstr1Table& t, const TParams& period, TKeptRows& kept) {
  kept = {};
  const std::string table = t.table, lines = t.lineTable;
  const std::string ofPeriod = std::string("(") + kOfPeriod + ")";
  auto read = [&](const std::string& sql, TKeptRows::TPart& part) {
    part.columns = c.ResultColumns(sql);
    c.ForEachRowView(sql, period, [&](const TRowView& r) {
      for (int i = 0; i < r.ColumnCount(); ++i) {
        if (r.IsBlob(i)) part.blobs.push_back(part.values.size());
        r.Read(i, part.values.emplace_back());
      }
    });
  };
  read("SELECT * FROM main." + table + " WHERE " + ofPeriod + " IS NOT 1 ORDER BY mainID", kept.rows);
  if (!lines.empty())
    read("SELECT * FROM main." + lines + " WHERE (ParentID IN (SELECT mainID FROM main." + table + " WHERE " +
             ofPeriod + ")) IS NOT 1 ORDER BY mainID",
         kept.lines);
}

void PutBack(TConnection& data, const std::string& table, const TKeptRows::TPart& part) {
  const size_t width = part.columns.size();
  if (part.values.empty() || width == 0) return;
  TBatchInsert insert(data, table, part.columns);
  const std::span<const TValue> all(part.values);
  auto blob = part.blobs.begin();
  for (size_t at = 0; at + width <= all.size(); at += width) {
    if (blob == part.blobs.end() || *blob >= at + width) {
      if (insert.Add(all.subspan(at, width))) insert.Flush();
      continue;
    }
    // A row with a blob goes in on its own, its bytes made a blob again.
    std::string names, marks;
    for (size_t i = 0; i < width; ++i) {
      const bool isBlob = blob != part.blobs.end() && *blob == at + i;
      if (isBlob) ++blob;
      names += std::string(i ? ", " : "") + "\"" + part.columns[i] + "\"";
      marks += std::string(i ? ", " : "") + (isBlob ? "CAST(? AS BLOB)" : "?");
    }
    TPreparedStatement(data, "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")")
        .Run(all.subspan(at, width));
  }
  insert.Flush();
}

}  // namespace

// What a clear keeps of the tables that hold a few rows besides the period's,
// read on a connection of its own, until it is put back.
struct TGstr1PeriodClear::TKept {
  std::vector<const TGstr1Table*> tables;
  std::vector<TKeptRows> rows;
  std::optional<TReadBeside> read;  // last: it ends, and its work with it, before what it fills goes
};

bool KeyedByMainID(TConnection& data, const std::string& table) {
  const TParams name = {{":t", TValue{table}}};
  return ValueToInteger(data.Scalar("SELECT count(*) FROM pragma_table_info(:t) WHERE pk > 0", name)) == 1 &&
         Any(data, "SELECT 1 FROM pragma_table_info(:t) WHERE pk = 1 AND name = 'mainID' COLLATE NOCASE"
                   " AND type = 'INTEGER' COLLATE NOCASE", name);
}

TGstr1PeriodClear::TGstr1PeriodClear(TConnection& data, const TGstr1Period& period, bool unwritten) : data_(data) {
  const TParams key = period.Key();
  // A table emptied whole lets its pages go at once, where a delete of its
  // rows finds and unlinks each row and its lines' keys. SQLite empties it so
  // only where no enforced foreign key touches the table: the enforcement
  // rests meanwhile, and the lines go with their rows as the cascade takes them.
  std::vector<std::pair<const TGstr1Table*, TClearWay>> ways;
  sqlite3* const handle = data.Handle();
  if (!ForeignKeysEnforced(handle) || !ForeignKeyViolationsPending(handle)) {
    const auto relations = Relations(data);
    for (const TGstr1Table& t : Gstr1SectionTables()) ways.emplace_back(&t, ClearWayOf(data, t, key, relations));
  } else {
    for (const TGstr1Table& t : Gstr1SectionTables()) ways.emplace_back(&t, TClearWay::Rows);
  }
  if (std::any_of(ways.begin(), ways.end(), [](const auto& w) { return w.second != TClearWay::Rows; })) {
    // The rows a table keeps are read on a connection of their own, where
    // the file holds them as this one sees them, while this one empties the
    // tables and goes on.
    auto kept = std::make_unique<TKept>();
    for (const auto& [t, way] : ways)
      if (way == TClearWay::Keep) kept->tables.push_back(t);
    kept->rows.resize(kept->tables.size());
    if (!kept->tables.empty() && unwritten) {
      TKept& k = *kept;
      k.read.emplace(data, [&k, key](TConnection& c) {
        for (size_t i = 0; i < k.tables.size(); ++i) ReadKept(c, *k.tables[i], key, k.rows[i]);
      }, true, true);
      if (k.read->Started()) kept_ = std::move(kept);
    }
    TForeignKeysOff off(handle);
    for (const auto& [t, way] : ways) {
      if (way == TClearWay::Rows) continue;
      // A table whose kept rows are read beside is emptied whole, as one that keeps none.
      if (way == TClearWay::Keep && !kept_) {
        KeepOthersAndEmpty(data, *t, key);
        continue;
      }
      if (*t->lineTable) data.Execute(std::string("DELETE FROM ") + t->lineTable);
      data.Execute(std::string("DELETE FROM ") + t->table);
    }
  }
  const std::string ofPeriod = std::string(" WHERE ") + kOfPeriod;
  for (const auto& [t, way] : ways) {
    if (way != TClearWay::Rows) continue;
    // The lines go first, in one statement: left to the key, each row's
    // lines would be looked for and deleted row by row.
    if (*t->lineTable)
      data.Execute(std::string("DELETE FROM ") + t->lineTable + " WHERE ParentID IN (SELECT mainID FROM " + t->table +
                       ofPeriod + ")",
                   key);
    data.Execute(std::string("DELETE FROM ") + t->table + ofPeriod, key);
  }
}

TGstr1PeriodClear::~TGstr1PeriodClear() = default;

bool TGstr1PeriodClear::Ready() const { return !kept_ || kept_->read->Ended(); }

bool TGstr1PeriodClear::Finish() {
  if (!kept_) return true;
  const std::unique_ptr<TKept> kept = std::move(kept_);
  if (!kept->read->WaitBeside()) return false;
  TForeignKeysOff off(data_.Handle());
  for (size_t i = 0; i < kept->tables.size(); ++i) {
    const TGstr1Table& t = *kept->tables[i];
    // The counters as they stand now: the rows put back are keyed below them,
    // unless a table's keys stood past its counter.
    const TCounters counters = CountersOf(data_, t);
    PutBack(data_, t.table, kept->rows[i].rows);
    if (*t.lineTable) PutBack(data_, t.lineTable, kept->rows[i].lines);
    PutCountersBack(data_, counters);
  }
  return true;
}

void ClearGstr1Period(TConnection& data, const TGstr1Period& period, bool unwritten) {
  // All or nothing: where the rows kept could not be read beside, the tables
  // are as they were and are cleared by the engine alone.
  if (!unwritten || !data.InTransaction()) {
    TGstr1PeriodClear(data, period, false).Finish();
    return;
  }
  struct TNotRead {};
  try {
    AllOrNothing(data, [&] {
      if (!TGstr1PeriodClear(data, period, true).Finish()) throw TNotRead{};
    });
  } catch (const TNotRead&) {
    TGstr1PeriodClear(data, period, false).Finish();
  }
}

long long EnsureTurnoverRow(TConnection& data, const TGstr1Period& period) {
  const TParams key = {{":FirmID", TValue{static_cast<long long>(period.FirmID)}},
                       {":FinYearID", TValue{static_cast<long long>(period.FinYearID)}},
                       {":iYear", TValue{static_cast<long long>(period.PeriodYear)}}};
  const char* const find = "SELECT mainID FROM G1_TO WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iYear = :iYear"
                           " ORDER BY mainID LIMIT 1";
  TValue id = data.Scalar(find, key);
  if (!std::holds_alternative<std::monostate>(id)) return ValueToInteger(id);
  data.Execute("INSERT INTO G1_TO (FinYearID, FirmID, iYear) VALUES (:FinYearID, :FirmID, :iYear)", key);
  return data.LastInsertRowId();
}

TGstr1Turnovers Gstr1Turnovers(TConnection& data, const TGstr1Period& period) {
  TGstr1Turnovers t;
  data.ForEachRow("SELECT TO1, TO2 FROM G1_TO WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iYear = :iYear"
                  " ORDER BY mainID LIMIT 1",
                  {{":FirmID", TValue{static_cast<long long>(period.FirmID)}},
                   {":FinYearID", TValue{static_cast<long long>(period.FinYearID)}},
                   {":iYear", TValue{static_cast<long long>(period.PeriodYear)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    t.PrecedingYear = ValueToDouble(v[0]);
                    t.AprilToJune2017 = ValueToDouble(v[1]);
                  });
  return t;
}

long long InsertRow(TConnection& data, const std::string& table, const TColumnValues& columns) {
  std::string names, marks;
  TParams params;
  for (const auto& [name, value] : columns) {
    names += (names.empty() ? "" : ", ") + name;
    marks += (marks.empty() ? ":" : ", :") + name;
    params[":" + name] = value;
  }
  data.Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
  return data.LastInsertRowId();
}

std::string LettersDigitsOrSpace(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = ' ';
  return out;
}

const std::vector<std::string>& DocumentKindNames() {
  static const std::vector<std::string> names = {"Invoices for outward supply",
                                                 "Invoices for inward supply from unregistered person",
                                                 "Revised Invoice",
                                                 "Debit Note",
                                                 "Credit Note",
                                                 "Receipt voucher",
                                                 "Payment Voucher",
                                                 "Refund voucher",
                                                 "Delivery Challan for job work",
                                                 "Delivery Challan for supply on approval",
                                                 "Delivery Challan in case of liquid gas",
                                                 "Delivery Challan in cases other than by way of supply"};
  return names;
}

const std::vector<TGstr1TreeRow>& Gstr1TreeRows() {
  static const std::vector<TGstr1TreeRow> rows = {
      {2, "001", "02. Business to Business Invoices", "TFormGSTR1B2B", ""},
      {3, "002", "03. Business to Consumer Invoices (Inter-state for invoice value is more than 2.5 Lakh)",
       "TFormGSTR1B2CL", ""},
      {4, "003", "04. Business to Consumer Invoices (Other than above)", "TFormGSTR1B2CS", ""},
      {5, "004", "05. Nil Suppliers", "TFormGSTR1Nil", ""},
      {6, "005", "06. Exports", "TFormGSTR1Export", ""},
      {7, "006", "07. Advance Tax", "TFormGSTR1Advance", "R"},
      {8, "007", "08. Advance Adjusted Detail", "TFormGSTR1Advance", "A"},
      {9, "008", "09. HSN Summary Detail", "TFormGSTR1HSN", ""},
      {10, "009", "10. Credit/Debit Note", "TFormGSTR1CnDn", "R"},
      {11, "010", "11. Credit/Debit Note (URD)", "TFormGSTR1CnDn", "U"},
      {12, "011", "12. Document Issue", "TFormGSTR1Document", ""},
  };
  return rows;
}

std::string Gstr1TreeRowText(const TGstr1TreeRow& row, const TGstr1Period& period) {
  std::string text = row.description;
  if (std::string(row.viewer) != "TFormGSTR1B2CL") return text;
  const std::string before = "2.5 Lakh";
  const size_t at = text.find(before);
  if (at == std::string::npos) return text;
  const double lakhs = Gstr1B2CLLimit(period, period.ToDate) / 100000.0;
  return text.replace(at, before.size(), QString::number(lakhs, 'g', 6).toStdString() + " Lakh");
}

namespace {

std::string Columns(const std::vector<TSectionColumn>& columns, const std::vector<std::string>& extras) {
  std::string out = "mainID";
  for (const TSectionColumn& c : columns) out += ", " + c.field;
  for (const std::string& e : extras) out += ", " + e;
  return out;
}

}  // namespace

std::string TSectionView::ListQuery() const {
  return "SELECT " + Columns(listColumns, listExtras) + " FROM (" + listSQL + ") ORDER BY " + listOrder;
}

std::string TSectionView::LineQuery() const {
  if (lineSQL.empty()) return {};
  return "SELECT " + Columns(lineColumns, {"ParentID"}) + " FROM (" + lineSQL + ") ORDER BY mainID";
}

std::vector<std::string> SectionViewers() {
  return {"TFormGSTR1B2B",     "TFormGSTR1B2CL", "TFormGSTR1B2CS", "TFormGSTR1Nil",      "TFormGSTR1Export",
          "TFormGSTR1Advance", "TFormGSTR1HSN",  "TFormGSTR1CnDn", "TFormGSTR1Document"};
}

TSectionView SectionView(const std::string& viewer, const std::string& tag) {
  TSectionView v;
  v.viewer = viewer;
  v.formName = viewer.substr(1);  // "FormGSTR1B2B"
  v.tag = tag;
  if (viewer == "TFormGSTR1B2B") {
    v.caption = "Business to Business Invoices";
    Sql(v, "G1_B2B", "g.Description AS InvType, s.StateName", General(1, "InvTypeID", "g") + kState, "G1_B2BDtl");
    v.listColumns = {{"InvType", "Invoice Type"},
                     {"GSTIN", "GSTIN"},
                     {"InvNo", "Inv.No."},
                     {"InvDt", "Inv.Date", K::Date},
                     {"InvAmt", "Amount", K::Amount, true},
                     {"StateName", "State Name"},
                     {"IsRCharge", "Reverse Charge ?"},
                     {"eGSTIN", "eComm GSTIN"}};
    v.recordFields = {{"InvType", "Bill Type"},           {"GSTIN", "GSTIN"},
                      {"InvNo", "Inv.No."},               {"InvDt", "Inv.Date", K::Date},
                      {"InvAmt", "Inv.Amount", K::Amount}, {"StateName", "State"},
                      {"IsRCharge", "Reverse Charge ?"},  {"eGSTIN", "GSTIN of e-commerce operator"}};
    v.lineColumns = TaxLines(true);
    v.listExtras = {"SalesID", "ModName"};
  } else if (viewer == "TFormGSTR1B2CL") {
    v.caption = "Business to Consumer Invoices (Large)";
    // The state list of its second page leaves out the firm's own state, so
    // such a place of supply shows no name there.
    Sql(v, "G1_B2CL", "s.StateName, CASE WHEN t.StateID = :FirmStateID THEN '' ELSE s.StateName END AS PlaceName",
        kState, "G1_B2CLDtl");
    v.listSQL = "SELECT t.*, s.StateName FROM G1_B2CL t" + std::string(kState) + kPeriodWhere;
    v.recordNeedsFirmState = true;
    v.listColumns = {{"InvNo", "Inv.No."},
                     {"InvDt", "Inv.Date", K::Date},
                     {"InvAmt", "Amount", K::Amount, true},
                     {"StateName", "State Name"},
                     {"eGSTIN", "eComm GSTIN"}};
    v.recordFields = {{"InvNo", "Inv.No."},
                      {"InvDt", "Inv.Date", K::Date},
                      {"InvAmt", "Inv.Amount", K::Amount},
                      {"PlaceName", "State"},
                      {"eGSTIN", "GSTIN of e-commerce operator"}};
    v.lineColumns = TaxLines(false);
  } else if (viewer == "TFormGSTR1B2CS") {
    v.caption = "Business to Consumer Invoices (Small)";
    Sql(v, "G1_B2CS", "g.Description AS InvType, s.StateName", General(2, "InvTypeID", "g") + kState, "");
    v.listColumns = {{"SuppTypeID", "Supply Type"},         {"InvType", "Inv.Type"},
                     {"TValue", "Taxable Value", K::Amount, true}, {"Rate", "Rate", K::Rate},
                     {"IGST", "IGST", K::Amount, true},     {"CGST", "CGST", K::Amount, true},
                     {"SGST", "SGST", K::Amount, true},     {"Cess", "Cess", K::Amount, true},
                     {"eGSTIN", "eComm.Operator GSTIN"},    {"StateName", "State Name"}};
    v.recordFields = {{"SuppTypeID", "Supply Type"},  {"InvType", "Bill Type"},
                      {"eGSTIN", "GSTIN of e-commerce operator"}, {"StateName", "State"},
                      {"TValue", "Taxable Value", K::Amount},     {"Rate", "Rate", K::Rate},
                      {"IGST", "IGST", K::Amount},                {"CGST", "CGST", K::Amount},
                      {"SGST", "SGST", K::Amount},                {"Cess", "Cess", K::Amount}};
  } else if (viewer == "TFormGSTR1Nil") {
    v.caption = "Nil Suppliers";
    Sql(v, "G1_Nil", "g.Description AS SupplyType", General(3, "SuppTypeID", "g"), "");
    v.listColumns = {{"SupplyType", "Type"},
                     {"NilAmt", "Nil Rated Supplies", K::Amount},
                     {"ExeAmt", "Exempted", K::Amount},
                     {"NGSTAmt", "Non-GST Supplies", K::Amount}};
    v.recordFields = {{"SupplyType", "Supply Type"},
                      {"NilAmt", "Nil Rated Supplies", K::Amount},
                      {"ExeAmt", "Exempted", K::Amount},
                      {"NGSTAmt", "Non-GST Supplies", K::Amount}};
  } else if (viewer == "TFormGSTR1Export") {
    v.caption = "Export";
    Sql(v, "G1_Exp", "g.Description AS ExpType", General(4, "TypeID", "g"), "G1_ExpDtl");
    v.listColumns = {{"ExpType", "Type"},          {"InvNo", "Inv.No."},
                     {"InvDt", "Inv.Date", K::Date}, {"InvAmt", "Amount", K::Amount, true},
                     {"SBillNo", "Shipping Bill No."}, {"SBillDt", "Shipping Bill Date", K::Date}};
    v.recordFields = {{"InvNo", "Inv.No."},
                      {"InvDt", "Inv.Date", K::Date},
                      {"InvAmt", "Inv.Amount", K::Amount},
                      {"ExpType", "Type"},
                      {"SBillNo", "Shipping Bill No."},
                      {"SBillDt", "Shipping Bill Date", K::Date},
                      {"PortCode", "Port Code"}};
    v.lineColumns = {{"Rate", "Rate", K::Rate},
                     {"TValue", "Taxable Value", K::Amount},
                     {"IGST", "IGST", K::Amount},
                     {"Cess", "Cess", K::Amount}};
  } else if (viewer == "TFormGSTR1Advance") {
    v.caption = tag == "R" ? "Advance Tax" : "Advance Adjusted Detail";
    Sql(v, "G1_Adv", "s.StateName", kState, "G1_AdvDtl", true);
    v.listColumns = {{"StateName", "State Name"}, {"SuppTypeID", "Supply Type"}};
    v.recordFields = {{"SuppTypeID", "Supply Type"}, {"StateName", "State"}};
    v.lineColumns = {{"Rate", "Rate", K::Rate},          {"Amount", "Amount", K::Amount, true},
                     {"IGST", "IGST", K::Amount, true}, {"CGST", "CGST", K::Amount, true},
                     {"SGST", "SGST", K::Amount, true}, {"Cess", "Cess", K::Amount, true}};
  } else if (viewer == "TFormGSTR1HSN") {
    v.caption = "HSN Summary";
    Sql(v, "G1_HSN", "", "", "");
    // The rate of a row where the period's summary is kept by rate; empty before.
    v.listColumns = {{"ItemName", "Item Name"},         {"Rate", "Rate", K::Rate},
                     {"Qty", "Quantity", K::Quantity, true},
                     {"Amount", "Amount", K::Amount, true}, {"TValue", "Taxable Value", K::Amount, true},
                     {"IGST", "IGST", K::Amount, true},  {"CGST", "CGST", K::Amount, true},
                     {"SGST", "SGST", K::Amount, true},  {"Cess", "Cess", K::Amount, true}};
    v.recordFields = {{"HSNCode", "HSN Code"},          {"ItemName", "Item Name"},
                      {"UnitName", "Unit"},             {"Rate", "Rate", K::Rate},
                      {"Qty", "Quantity", K::Quantity},
                      {"Amount", "Amount", K::Amount},  {"TValue", "Taxable Value", K::Amount},
                      {"IGST", "IGST", K::Amount},      {"CGST", "CGST", K::Amount},
                      {"SGST", "SGST", K::Amount},      {"Cess", "Cess", K::Amount}};
  } else if (viewer == "TFormGSTR1CnDn") {
    v.caption = tag == "R" ? "Credit/Debit Note (Registered)" : "Credit/Debit Note (URD)";
    Sql(v, "G1_CnDn", "g.Description AS NoteType", General(5, "NoteTypeID", "g"), "G1_CnDnDtl", true);
    v.listColumns = {{"GSTIN", "GSTIN"},         {"NoteType", "Type"},
                     {"VouNo", "Voucher No."},     {"VouDt", "Voucher Date", K::Date},
                     {"InvNo", "Inv.No."},         {"InvDt", "Inv.Date", K::Date},
                     {"InvAmt", "Amount", K::Amount, true}};
    v.recordFields = {{"VouNo", "Voucher No."}, {"VouDt", "Voucher Date", K::Date},
                      {"NoteType", "Note Type"}, {"InvNo", "Inv.No."},
                      {"InvDt", "Inv.Date", K::Date}, {"GSTIN", "GSTIN"},
                      {"InvAmt", "Inv.Value", K::Amount}, {"RetReason", "Reason"}};
    // The kind of supply a note corrects matters only for unregistered buyers.
    if (tag == "U") v.recordFields.push_back({"VouTypeID", "Type"});
    v.lineColumns = TaxLines(true);
  } else if (viewer == "TFormGSTR1Document") {
    v.caption = "Document";
    Sql(v, "G1_Doc", DocumentKindCase() + " AS InvoiceType", "", "G1_DocDtl");
    v.listColumns = {{"InvoiceType", "Invoice Type"}};
    v.recordFields = {{"InvoiceType", "Invoice Type"}};
    v.lineColumns = {{"InvFrom", "InvFrom"},
                     {"InvTo", "InvTo"},
                     {"iTotal", "Total", K::Whole},
                     {"iCancel", "Cancel", K::Whole},
                     {"iNet", "Net", K::Whole}};
  } else {
    throw std::invalid_argument("no GSTR-1 section viewer " + viewer);
  }
  return v;
}

}  // namespace tarn
