#include "platform/Query.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/ReadBeside.h"

namespace tarn {
namespace {

TFieldType FieldTypeOf(const char* declared, int storage) {
  std::string t = declared ? declared : "";
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
  if (!t.empty()) {
    if (t.find("DATETIME") != std::string::npos || t.find("TIMESTAMP") != std::string::npos)
      return TFieldType::ftDateTime;
    if (t.find("DATE") != std::string::npos) return TFieldType::ftDate;
    if (t.find("INT") != std::string::npos) return TFieldType::ftInteger;
    if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
        t.find("DOUB") != std::string::npos || t.find("NUM") != std::string::npos || t.find("DEC") != std::string::npos)
      return TFieldType::ftFloat;
    if (t.find("MEMO") != std::string::npos) return TFieldType::ftMemo;
    return TFieldType::ftString;
  }
  if (storage == SQLITE_INTEGER) return TFieldType::ftInteger;
  if (storage == SQLITE_FLOAT) return TFieldType::ftFloat;
  return TFieldType::ftString;
}

// "TEXT(50) COLLATE NOCASE" holds its length.
int SizeOf(const char* declared) {
  if (!declared) return 0;
  const char* open = std::strchr(declared, '(');
  return open ? std::atoi(open + 1) : 0;
}


std::string Quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The whole number a key value stands for, as a comparison with a counter
// takes it: a whole real number or a text of digits counts as that number.
std::optional<long long> KeyOfReal(double d) {
  if (d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<long long>(d)))
    return static_cast<long long>(d);
  return std::nullopt;
}
std::optional<long long> KeyOfText(std::string_view text) {
  long long key = 0;
  const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
  if (ec == std::errc() && at == text.data() + text.size() && !text.empty()) return key;
  return std::nullopt;
}

// A value of a statement's row, taken from it once.
struct TCell {
  int type = SQLITE_NULL;
  long long whole = 0;
  double real = 0;
  std::string_view text;  // a text's or a blob's bytes
};

TCell CellOf(sqlite3_value* value) {
  TCell cell;
  cell.type = sqlite3_value_type(value);
  switch (cell.type) {
    case SQLITE_INTEGER: cell.whole = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: cell.real = sqlite3_value_double(value); break;
    case SQLITE_NULL: break;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      cell.text = std::string_view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value)));
    }
  }
  return cell;
}

std::optional<long long> KeyNumber(const TCell& cell) {
  switch (cell.type) {
    case SQLITE_INTEGER: return cell.whole;
    case SQLITE_FLOAT: return KeyOfReal(cell.real);
    case SQLITE_TEXT: return KeyOfText(cell.text);
    default: return std::nullopt;
  }
}
std::optional<long long> KeyNumber(const TValue& value) {
  if (auto* i = std::get_if<long long>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return KeyOfReal(*d);
  if (auto* s = std::get_if<std::string>(&value)) return KeyOfText(*s);
  return std::nullopt;
}

// The code of a statement's value in a column of rows, with no value made of it.
uint32_t CodeOf(TRowStore& rows, size_t column, const TCell& cell) {
  switch (cell.type) {
    case SQLITE_INTEGER: return rows.IntegerCode(column, cell.whole);
    case SQLITE_FLOAT: return rows.RealCode(column, cell.real);
    case SQLITE_NULL: return rows.NullCode(column);
    default: return rows.TextCode(column, cell.text);
  }
}

void BindParams(sqlite3_stmt* stmt, const TParams& params) {
  for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (!name) continue;
    auto p = params.find(name);
    if (BindSqliteValue(stmt, i, p == params.end() ? TValue{} : p->second) != SQLITE_OK)
      throw EDatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  }
}

// The values of a part's rows as its thread reads them, to be coded into the
// rows on the reader's own: each value's kind, a number's bits or a text's
// length, and the texts one after another. Most figures of a line are zero:
// a zero's kind alone tells it.
struct TPartRows {
  static constexpr uint8_t kZeroInteger = 0x10, kZeroReal = 0x11;
  std::vector<uint8_t> types;
  std::vector<uint64_t> numbers;
  std::string texts;
  size_t rows = 0;
  void Add(sqlite3_value* value) {
    const TCell cell = CellOf(value);
    uint64_t bits = 0;
    switch (cell.type) {
      case SQLITE_INTEGER: bits = static_cast<uint64_t>(cell.whole); break;
      case SQLITE_FLOAT: bits = std::bit_cast<uint64_t>(cell.real); break;
      case SQLITE_NULL: break;
      default: texts.append(cell.text); bits = cell.text.size();
    }
    if (bits == 0 && (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT)) {
      types.push_back(cell.type == SQLITE_INTEGER ? kZeroInteger : kZeroReal);
      return;
    }
    types.push_back(static_cast<uint8_t>(cell.type));
    if (cell.type != SQLITE_NULL) numbers.push_back(bits);
  }
  // Gives back the room kept for values still to come, once the part is read.
  void Trim() {
    types.shrink_to_fit();
    numbers.shrink_to_fit();
    texts.shrink_to_fit();
  }
};

// A statement's rows into a part's values, the columns given of each row
// (columns: how many the statement must give).
void ReadInto(TConnection& connection, const std::string& sql, const TParams& params, const std::vector<size_t>& read,
              int columns, TPartRows& into) {
  into = TPartRows{};
  TStatementLease lease(connection, sql);
  sqlite3_stmt* stmt = lease.get();
  BindParams(stmt, params);
  int step = sqlite3_step(stmt);
  // A programming fault: the statement read apart gives other columns than the one it stands for.
  if (sqlite3_column_count(stmt) != columns) throw std::logic_error("Read apart with other columns: " + sql);
  for (; step == SQLITE_ROW; step = sqlite3_step(stmt)) {
    for (size_t c : read) into.Add(sqlite3_column_value(stmt, static_cast<int>(c)));
    ++into.rows;
  }
  if (step != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(connection.Handle()));
  into.Trim();
}

// A part's rows coded into a store of their own on the part's thread, to be
// joined to the rows on the reader's: the columns read (read) by their
// values, a column shown from a master (keyOf: the column holding its key,
// -1 for the query's own) by its key where it holds the key itself, which
// the reader turns into the master's value; and each own column's kind as
// its first value tells it.
struct TPartStore {
  TRowStore rows;
  std::vector<int> firstTypes;
};

void CodeInto(TConnection& connection, const std::string& sql, const TParams& params, const std::vector<size_t>& read,
              const std::vector<int>& keyOf, TPartStore& into) {
  const size_t columns = keyOf.size();
  into = TPartStore{};
  into.rows.SetColumnCount(columns);
  into.firstTypes.assign(columns, SQLITE_NULL);
  TStatementLease lease(connection, sql);
  sqlite3_stmt* stmt = lease.get();
  BindParams(stmt, params);
  int step = sqlite3_step(stmt);
  // A programming fault: the statement read apart gives other columns than the one it stands for.
  if (sqlite3_column_count(stmt) != static_cast<int>(columns))
    throw std::logic_error("Read apart with other columns: " + sql);
  std::vector<TCell> cells(columns);
  std::vector<uint32_t> codes(columns);
  // A column found by another's key holds nothing here.
  for (size_t c = 0; c < columns; ++c)
    if (keyOf[c] >= 0 && static_cast<size_t>(keyOf[c]) != c) codes[c] = into.rows.NullCode(c);
  for (; step == SQLITE_ROW; step = sqlite3_step(stmt)) {
    for (size_t c : read) cells[c] = CellOf(sqlite3_column_value(stmt, static_cast<int>(c)));
    for (size_t c = 0; c < columns; ++c) {
      if (keyOf[c] >= 0) continue;
      if (cells[c].type == SQLITE_INTEGER) into.rows.Prefetch(c, cells[c].whole);
      else if (cells[c].type == SQLITE_FLOAT) into.rows.Prefetch(c, cells[c].real);
    }
    for (size_t c = 0; c < columns; ++c) {
      if (keyOf[c] < 0) {
        if (into.firstTypes[c] == SQLITE_NULL) into.firstTypes[c] = cells[c].type;
        codes[c] = CodeOf(into.rows, c, cells[c]);
        continue;
      }
      if (static_cast<size_t>(keyOf[c]) != c) continue;
      // A blob finds no master, as null finds none.
      codes[c] = cells[c].type == SQLITE_BLOB ? into.rows.NullCode(c) : CodeOf(into.rows, c, cells[c]);
    }
    into.rows.AppendCodes(codes);
  }
  if (step != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(connection.Handle()));
  into.rows.Trim();
}

// Reads a part's values back in the order they were added.
class TPartCursor {
 public:
  explicit TPartCursor(const TPartRows& rows) : rows_(rows) {}
  TCell Next() {
    TCell cell;
    cell.type = rows_.types[type_++];
    switch (cell.type) {
      case TPartRows::kZeroInteger: cell.type = SQLITE_INTEGER; break;
      case TPartRows::kZeroReal: cell.type = SQLITE_FLOAT; break;
      case SQLITE_INTEGER: cell.whole = static_cast<long long>(rows_.numbers[number_++]); break;
      case SQLITE_FLOAT: cell.real = std::bit_cast<double>(rows_.numbers[number_++]); break;
      case SQLITE_NULL: break;
      default: {
        const size_t bytes = static_cast<size_t>(rows_.numbers[number_++]);
        cell.text = std::string_view(rows_.texts).substr(text_, bytes);
        text_ += bytes;
      }
    }
    return cell;
  }

 private:
  const TPartRows& rows_;
  size_t type_ = 0, number_ = 0, text_ = 0;
};

// The steps of a statement's plan, as the engine tells them: each one's
// place (0 for a step of the statement's own outermost select) and text.
std::vector<std::pair<long long, std::string>> PlanOf(TConnection& connection, const std::string& sql,
                                                      const TParams& params) {
  std::vector<std::pair<long long, std::string>> steps;
  connection.ForEachRow("EXPLAIN QUERY PLAN " + sql, params, [&](const auto&, const std::vector<TValue>& v) {
    if (v.size() >= 4) steps.emplace_back(ValueToInteger(v[1]), ValueToString(v[3]));
  });
  return steps;
}

// Where a plan's step reads its table in the order of the rowids, or may (an
// index, whose first column must then be the rowid): the index it reads by,
// empty for the table itself. A scan is the step of the whole query; a search
// that of a part, over a run of rowids.
std::optional<std::string> RowidOrderIndex(const std::string& step, const std::string& reads, bool search) {
  if (step == reads && !search) return std::string();
  if (step.rfind(reads + " USING ", 0) != 0) return std::nullopt;
  std::string rest = step.substr(reads.size() + 7);
  if (search && rest.rfind("INTEGER PRIMARY KEY (", 0) == 0) return std::string();
  if (rest.rfind("COVERING ", 0) == 0) rest.erase(0, 9);
  if (rest.rfind("INDEX ", 0) != 0) return std::nullopt;
  rest.erase(0, 6);
  if (search) {
    const size_t range = rest.rfind(" (");
    if (range == std::string::npos) return std::nullopt;
    rest.erase(range);
  }
  return rest.empty() ? std::nullopt : std::optional<std::string>(rest);
}

// The most parts a query is read in, and the fewest documents a part is worth a thread for.
constexpr long long kMostParts = 8;
constexpr long long kDocumentsAPart = 10000;

// A master read once ahead of the rows (SetLookups): its rows by key, what
// each of its columns declares, and the values of the columns another master
// is found by or shows from (the rest go straight into the query's rows as
// they are read).
struct TMaster {
  struct TColumn {
    std::string name;
    bool declared = false;
    std::string decl, database, table, origin;
    int kept = -1;  // its column in values; -1 when its values are not kept
  };
  std::vector<TColumn> columns;  // after the key
  TRowStore values;              // the kept columns, a row a key
  size_t rowCount = 0;
  std::unordered_map<long long, uint32_t> rowOf;
  // The row of the key last asked for: a bill's lines and a master's several
  // columns ask for the same one again and again.
  std::optional<long long> lastKey;
  int64_t lastRow = -1;
  // The statement while its rows are still to be read, its first row stepped to.
  std::unique_ptr<TStatementLease> lease;
  int rc = SQLITE_DONE;

  int64_t Find(const std::optional<long long>& k) {
    if (!k) return -1;
    if (lastKey != k) {
      auto found = rowOf.find(*k);
      lastKey = k;
      lastRow = found == rowOf.end() ? -1 : static_cast<int64_t>(found->second);
    }
    return lastRow;
  }
  const TValue& Value(int64_t row, size_t column) const {
    return values.Value(static_cast<size_t>(row), static_cast<size_t>(columns[column].kept));
  }
};

// A master's statement run to its first row, its columns known.
TMaster OpenMaster(TConnection& connection, const std::string& sql, const TParams& params) {
  TMaster m;
  m.lease = std::make_unique<TStatementLease>(connection, sql);
  sqlite3_stmt* stmt = m.lease->get();
  BindParams(stmt, params);
  m.rc = sqlite3_step(stmt);
  const int columns = sqlite3_column_count(stmt);
  // A programming fault: a master read ahead gives its key and at least a column.
  if (columns < 2) throw std::logic_error("Lookup without columns: " + sql);
  for (int i = 1; i < columns; ++i) {
    const char* decl = sqlite3_column_decltype(stmt, i);
    const char* database = sqlite3_column_database_name(stmt, i);
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    m.columns.push_back({sqlite3_column_name(stmt, i), decl != nullptr, decl ? decl : "", database ? database : "",
                         table ? table : "", origin ? origin : ""});
  }
  return m;
}

}  // namespace

TQuery::TQuery(TConnection* connection, std::string sql) : connection_(connection), sql_(std::move(sql)) {}

TQuery::~TQuery() = default;

void TQuery::SetParam(const std::string& name, const TValue& value) {
  params_[name.empty() || name[0] == ':' ? name : ":" + name] = value;
}

TValue TQuery::Param(const std::string& name) const {
  auto it = params_.find(name.empty() || name[0] == ':' ? name : ":" + name);
  return it == params_.end() ? TValue{} : it->second;
}

void TQuery::Requery() {
  if (Active()) Close();
  Open();
}

void TQuery::ReadRows(TRowStore& rows) {
  if (connection_) connection_->OpenIfWanted();
  if (!connection_ || !connection_->Connected()) throw EDatabaseError("Connection not open");
  pending_.clear();
  sqlite3* db = connection_->Handle();
  std::vector<TMaster> masters;
  masters.reserve(lookups_.size());
  for (const std::string& sql : lookups_) masters.push_back(OpenMaster(*connection_, sql, params_));
  TStatementLease lease(*connection_, sql_);
  sqlite3_stmt* stmt = lease.get();
  BindParams(stmt, params_);
  // The columns are counted after the first step: a kept statement whose
  // table changed is prepared anew by it.
  int rc = sqlite3_step(stmt);
  const int columns = sqlite3_column_count(stmt);
  std::vector<int> firstTypes(static_cast<size_t>(columns), SQLITE_NULL);
  rows.SetColumnCount(static_cast<size_t>(columns));
  // Each value goes straight from the statement into its column.
  std::vector<uint32_t> codes(static_cast<size_t>(columns));
  std::vector<TCell> cells(static_cast<size_t>(columns));
  // The columns shown from a master: the master and its column the query's
  // column names, and, where that column holds a later master's key, the
  // masters it leads through to the one whose value shows. Each row of the
  // first master is given its code in the column as the master is read, so
  // that a row costs a search of the master's key rather than of its values.
  struct THop {
    TMaster* master = nullptr;
    size_t column = 0;
  };
  struct TShown {
    std::vector<THop> hops;       // empty: a column of the query's own
    std::vector<uint32_t> codes;  // by the first master's row
    std::vector<uint32_t> last;   // by the last master's row, when there are several; kUncoded till shown
    int64_t nullCode = -1;
    // The query's column holding the first master's key, when not this one.
    int keyColumn = -1;
    // The key of the row before, when a whole number.
    bool lastWhole = false;
    long long lastKey = 0;
  };
  constexpr uint32_t kUncoded = UINT32_MAX;
  std::vector<TShown> shown(static_cast<size_t>(columns));
  // The first master after the one given with a column of the name.
  auto named = [&](const std::string& name, size_t after) -> THop {
    for (size_t m = after; m < masters.size(); ++m)
      for (size_t k = 0; k < masters[m].columns.size(); ++k)
        if (CompareTextNoCase(name, masters[m].columns[k].name) == 0) return {&masters[m], k};
    return {};
  };
  for (int i = 0; i < columns; ++i) {
    TShown& s = shown[static_cast<size_t>(i)];
    for (THop hop = named(sqlite3_column_name(stmt, i), 0); hop.master;
         hop = named(hop.master->columns[hop.column].name, static_cast<size_t>(hop.master - masters.data()) + 1))
      s.hops.push_back(hop);
    if (s.hops.empty()) continue;
    // A master given its key column: that column holds the key of each of the master's columns.
    const size_t m = static_cast<size_t>(s.hops.front().master - masters.data());
    if (m < lookupKeys_.size() && !lookupKeys_[m].empty()) {
      for (int k = 0; k < columns && s.keyColumn < 0; ++k)
        if (CompareTextNoCase(sqlite3_column_name(stmt, k), lookupKeys_[m]) == 0) s.keyColumn = k;
      // Programming faults: the query lacks the column its lookup names for its key, or names it as the lookup's.
      if (s.keyColumn < 0) throw std::logic_error("Lookup key " + lookupKeys_[m] + " not in the query: " + sql_);
      if (s.keyColumn == i) throw std::logic_error("Lookup key " + lookupKeys_[m] + " named as a column of the lookup");
    }
    // The values a master is found by or shows from, after the first, are kept.
    for (size_t h = 1; h < s.hops.size(); ++h) {
      TMaster::TColumn& kept = s.hops[h].master->columns[s.hops[h].column];
      if (kept.kept >= 0) continue;
      TRowStore& values = s.hops[h].master->values;
      kept.kept = static_cast<int>(values.ColumnCount());
      values.SetColumnCount(values.ColumnCount() + 1);
    }
  }
  for (const TShown& s : shown)
    if (s.keyColumn >= 0 && shown[static_cast<size_t>(s.keyColumn)].keyColumn >= 0)
      throw std::logic_error("Lookup key shown from a lookup by key: " + sql_);
  // The columns whose values are read: one whose master's key stands in another column is not.
  std::vector<size_t> readColumns;
  for (size_t c = 0; c < shown.size(); ++c)
    if (shown[c].keyColumn < 0) readColumns.push_back(c);
  // Where the rows are coded apart, a column shown from a master holds there its key.
  std::vector<int> keyOf(shown.size(), -1);
  for (size_t c = 0; c < shown.size(); ++c)
    if (!shown[c].hops.empty()) keyOf[c] = shown[c].keyColumn >= 0 ? shown[c].keyColumn : static_cast<int>(c);
  // The rows read in parts (SetParts): each part's thread starts now, and
  // reads while the masters are coded here; a master read in the same runs
  // (lookupParts) has its parts started ahead of the query's. Of each master
  // only its key, its kept columns and those shown are read.
  std::vector<std::vector<size_t>> masterColumns(masters.size());
  for (size_t m = 0; m < masters.size(); ++m) {
    std::vector<size_t>& read = masterColumns[m];
    read.push_back(0);
    for (size_t k = 0; k < masters[m].columns.size(); ++k)
      if (masters[m].columns[k].kept >= 0) read.push_back(k + 1);
    for (const TShown& s : shown)
      if (!s.hops.empty() && s.hops.front().master == &masters[m]) read.push_back(s.hops.front().column + 1);
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
  }
  std::vector<std::vector<std::unique_ptr<TPartRows>>> masterRows(masters.size());
  std::vector<std::unique_ptr<TPartStore>> partStores;
  // After the rows they fill: they end first.
  std::vector<std::vector<std::unique_ptr<TReadBeside>>> masterBesides(masters.size());
  std::vector<std::unique_ptr<TReadBeside>> besides;
  const std::vector<std::pair<long long, long long>> runs = PartRuns(rc == SQLITE_ROW);
  // Each run's work beside, given the query's parameters with the run's.
  auto besideEachRun = [&](std::vector<std::unique_ptr<TReadBeside>>& readers, const auto& workOf) {
    for (const auto& [from, last] : runs) {
      TParams partParams = params_;
      partParams[":tarn_from"] = from;
      partParams[":tarn_last"] = last;
      readers.push_back(std::make_unique<TReadBeside>(*connection_, workOf(std::move(partParams))));
    }
  };
  for (size_t m = 0; m < masters.size() && !runs.empty(); ++m)
    if (lookupInRuns_[m] && masters[m].rc == SQLITE_ROW)
      besideEachRun(masterBesides[m], [&](TParams partParams) {
        TPartRows* rows = masterRows[m].emplace_back(std::make_unique<TPartRows>()).get();
        return [&sql = lookupParts_[m], &read = masterColumns[m], rows, partParams,
                count = static_cast<int>(masters[m].columns.size()) + 1](TConnection& on) {
          ReadInto(on, sql, partParams, read, count, *rows);
        };
      });
  // The query's own parts are coded on their threads too.
  besideEachRun(besides, [&](TParams partParams) {
    TPartStore* store = partStores.emplace_back(std::make_unique<TPartStore>()).get();
    return [this, &readColumns, &keyOf, store, partParams](TConnection& on) {
      CodeInto(on, partSql_, partParams, readColumns, keyOf, *store);
    };
  });
  auto nullCode = [&](size_t c) {
    TShown& s = shown[c];
    if (s.nullCode < 0) s.nullCode = rows.NullCode(c);
    return static_cast<uint32_t>(s.nullCode);
  };
  // The code of a column shown through a second master, found by the key.
  auto through = [&](size_t c, const std::optional<long long>& key) -> uint32_t {
    TShown& s = shown[c];
    int64_t row = s.hops[1].master->Find(key);
    for (size_t h = 2; h < s.hops.size() && row >= 0; ++h)
      row = s.hops[h].master->Find(KeyNumber(s.hops[h - 1].master->Value(row, s.hops[h - 1].column)));
    if (row < 0) return nullCode(c);
    uint32_t& code = s.last[static_cast<size_t>(row)];
    if (code == kUncoded) code = rows.Code(c, s.hops.back().master->Value(row, s.hops.back().column));
    return code;
  };
  // The masters are read the last first, so that a master found through
  // another's column is there when that one is read.
  for (size_t m = masters.size(); m-- > 0;) {
    TMaster& master = masters[m];
    sqlite3_stmt* ms = master.lease->get();
    std::vector<size_t> fed;  // the query's columns the master is the first of
    for (size_t c = 0; c < shown.size(); ++c)
      if (!shown[c].hops.empty() && shown[c].hops.front().master == &master) fed.push_back(c);
    std::vector<uint32_t> keptCodes(master.values.ColumnCount());
    std::vector<TCell> cells(master.columns.size() + 1);  // of the columns read
    auto take = [&] {
      const std::optional<long long> key = KeyNumber(cells[0]);
      if (!key || !master.rowOf.emplace(*key, static_cast<uint32_t>(master.rowCount)).second) return;
      ++master.rowCount;
      for (size_t k = 0; k < master.columns.size(); ++k)
        if (const int kept = master.columns[k].kept; kept >= 0)
          keptCodes[static_cast<size_t>(kept)] = CodeOf(master.values, static_cast<size_t>(kept), cells[k + 1]);
      if (!keptCodes.empty()) master.values.AppendCodes(keptCodes);
      for (size_t c : fed) {
        TShown& s = shown[c];
        const TCell& cell = cells[s.hops.front().column + 1];
        s.codes.push_back(s.hops.size() == 1 ? CodeOf(rows, c, cell) : through(c, KeyNumber(cell)));
      }
    };
    // A master read in parts is taken part after part, in the order of the runs.
    for (size_t p = 0; p < masterRows[m].size(); ++p) {
      masterBesides[m][p]->Finish();
      TPartCursor cursor(*masterRows[m][p]);
      for (size_t r = 0; r < masterRows[m][p]->rows; ++r) {
        for (size_t k : masterColumns[m]) cells[k] = cursor.Next();
        take();
      }
      masterRows[m][p].reset();
      master.rc = SQLITE_DONE;
    }
    for (; master.rc == SQLITE_ROW; master.rc = sqlite3_step(ms)) {
      for (size_t k : masterColumns[m]) cells[k] = CellOf(sqlite3_column_value(ms, static_cast<int>(k)));
      take();
    }
    if (master.rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
    master.lease.reset();
    master.values.Trim();
    for (size_t c = 0; c < shown.size(); ++c)
      if (shown[c].hops.size() > 1 && shown[c].hops.back().master == &master) shown[c].last.assign(master.rowCount, kUncoded);
  }
  auto masterCode = [&](size_t c, const std::optional<long long>& key) -> uint32_t {
    TShown& s = shown[c];
    const int64_t row = s.hops.front().master->Find(key);
    return row < 0 ? nullCode(c) : s.codes[static_cast<size_t>(row)];
  };
  // A column's kind, where its table declares none, is that of its first value.
  auto noteType = [&](size_t c, const TValue& v) {
    if (firstTypes[c] != SQLITE_NULL) return;
    firstTypes[c] = std::holds_alternative<long long>(v)     ? SQLITE_INTEGER
                    : std::holds_alternative<double>(v)      ? SQLITE_FLOAT
                    : std::holds_alternative<std::string>(v) ? SQLITE_TEXT
                                                             : SQLITE_NULL;
  };
  // A row's cells (those of the columns read) into its codes.
  auto codeRow = [&] {
    // The row's numbers are looked for in their columns together, their
    // searches overlapping, before each is coded.
    for (size_t c = 0; c < shown.size(); ++c) {
      if (!shown[c].hops.empty()) continue;
      if (cells[c].type == SQLITE_INTEGER) rows.Prefetch(c, cells[c].whole);
      else if (cells[c].type == SQLITE_FLOAT) rows.Prefetch(c, cells[c].real);
    }
    for (size_t c = 0; c < shown.size(); ++c) {
      TShown& s = shown[c];
      if (!s.hops.empty()) {
        const TCell& keyCell = cells[s.keyColumn >= 0 ? static_cast<size_t>(s.keyColumn) : c];
        // A master's key as the row before's shows the same: a bill's lines one after another.
        const bool whole = keyCell.type == SQLITE_INTEGER;
        const long long key = whole ? keyCell.whole : 0;
        if (!(whole && s.lastWhole && key == s.lastKey && rows.RowCount() > 0)) codes[c] = masterCode(c, KeyNumber(keyCell));
        s.lastWhole = whole;
        s.lastKey = key;
        noteType(c, rows.ValueOfCode(c, codes[c]));
        continue;
      }
      if (firstTypes[c] == SQLITE_NULL) firstTypes[c] = cells[c].type;
      codes[c] = CodeOf(rows, c, cells[c]);
    }
    rows.AppendCodes(codes);
  };
  if (!partStores.empty()) {
    // Each part's rows are joined as soon as it and every part before it is
    // coded: a column shown from a master takes the master's code for each
    // of the part's keys, in the order the part first gives them.
    // The master's row of each of a part's keys, found once for all the
    // columns found by the same key: by the key's column, the master, and
    // the key's number in the part.
    struct TKeyRows {
      int source;
      const TMaster* master;
      std::vector<int64_t> rows;
    };
    std::vector<TKeyRows> keyRows;
    constexpr int64_t kUnfound = -2;
    const TRowStore::TCodeOf shownCode = [&](size_t c, uint32_t partCode, const TValue& key) {
      TShown& s = shown[c];
      auto found = std::find_if(keyRows.begin(), keyRows.end(), [&](const TKeyRows& k) {
        return k.source == keyOf[c] && k.master == s.hops.front().master;
      });
      if (found == keyRows.end()) found = keyRows.insert(keyRows.end(), {keyOf[c], s.hops.front().master, {}});
      if (found->rows.size() <= partCode) found->rows.resize(partCode + 1, kUnfound);
      int64_t& row = found->rows[partCode];
      if (row == kUnfound) row = s.hops.front().master->Find(KeyNumber(key));
      const uint32_t code = row < 0 ? nullCode(c) : s.codes[static_cast<size_t>(row)];
      noteType(c, rows.ValueOfCode(c, code));
      return code;
    };
    for (size_t p = 0; p < partStores.size(); ++p) {
      besides[p]->Finish();
      for (size_t c = 0; c < shown.size(); ++c)
        if (keyOf[c] < 0 && firstTypes[c] == SQLITE_NULL) firstTypes[c] = partStores[p]->firstTypes[c];
      keyRows.clear();
      rows.Append(std::move(partStores[p]->rows), keyOf, shownCode);
      partStores[p].reset();
    }
    rc = SQLITE_DONE;
  }
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    // The value is taken once: each call of the statement's column functions
    // costs as much as reading the value itself.
    for (size_t c : readColumns) cells[c] = CellOf(sqlite3_column_value(stmt, static_cast<int>(c)));
    codeRow();
  }
  if (rc != SQLITE_DONE) throw EDatabaseError(sqlite3_errmsg(db));
  std::vector<TFieldDef> defs;
  origins_.clear();
  for (int i = 0; i < columns; ++i) {
    // A column shown from a master is declared as the master's table declares it.
    const TShown& fed = shown[static_cast<size_t>(i)];
    const TMaster::TColumn* from = fed.hops.empty() ? nullptr : &fed.hops.back().master->columns[fed.hops.back().column];
    const char* decl = from ? (from->declared ? from->decl.c_str() : nullptr) : sqlite3_column_decltype(stmt, i);
    defs.push_back({sqlite3_column_name(stmt, i), FieldTypeOf(decl, firstTypes[static_cast<size_t>(i)]), SizeOf(decl),
                    false});
    auto named = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
    const char* table = from ? named(from->table) : sqlite3_column_table_name(stmt, i);
    const char* origin = from ? named(from->origin) : sqlite3_column_origin_name(stmt, i);
    const char* database = from ? named(from->database) : sqlite3_column_database_name(stmt, i);
    origins_.push_back({table ? table : "", origin ? origin : ""});
    // A column the table declares NOT NULL must have a value (the key excepted:
    // the database gives it).
    int notNull = 0, primaryKey = 0, autoIncrement = 0;
    if (table && origin &&
        sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr,
                                      &notNull, &primaryKey, &autoIncrement) == SQLITE_OK)
      defs.back().required = notNull && !primaryKey;
  }
  // Keep the defined fields (their labels and handlers) when the columns are the same.
  bool same = defs.size() == fieldDefs_.size();
  for (size_t i = 0; same && i < defs.size(); ++i)
    same = CompareTextNoCase(defs[i].name, fieldDefs_[i].name) == 0 && defs[i].type == fieldDefs_[i].type &&
           defs[i].required == fieldDefs_[i].required;
  if (!same) fieldDefs_ = std::move(defs);
  table_.clear();
}

bool TQuery::ReadsInRuns(const std::string& sql, const std::string& partSql, const TParams& partParams) {
  // The statement takes the documents in the order of their rows, as its
  // outermost loop, and a part its run of them the same way, each document's
  // rows found as the statement finds them; nothing is sorted afterwards.
  const auto whole = PlanOf(*connection_, sql, params_);
  const auto part = PlanOf(*connection_, partSql, partParams);
  if (whole.size() != part.size()) return false;
  std::optional<size_t> outer;
  for (size_t i = 0; i < whole.size(); ++i) {
    // The statement's own rows sorted (a subquery's may be).
    if (whole[i].first == 0 && whole[i].second.find("TEMP B-TREE") != std::string::npos) return false;
    if (!outer && whole[i].first == 0 && whole[i].second.rfind("MATERIALIZE ", 0) != 0 &&
        whole[i].second.rfind("CO-ROUTINE ", 0) != 0)
      outer = i;
    else if (whole[i].second != part[i].second)
      return false;
  }
  if (!outer) return false;
  const std::optional<std::string> wholeIndex = RowidOrderIndex(whole[*outer].second, "SCAN " + partAlias_, false);
  const std::optional<std::string> partIndex = RowidOrderIndex(part[*outer].second, "SEARCH " + partAlias_, true);
  if (!wholeIndex || wholeIndex != partIndex) return false;
  if (wholeIndex->empty()) return true;
  // An index read in its order gives the rows in the order of their rowids
  // where its first column is the table's rowid.
  std::string rowidColumn, first;
  connection_->ForEachRow("SELECT name, type, (SELECT count(*) FROM pragma_table_info(:t) WHERE pk > 0) FROM "
                          "pragma_table_info(:t) WHERE pk = 1",
                          {{":t", partTable_}}, [&](const auto&, const std::vector<TValue>& v) {
                            if (CompareTextNoCase(ValueToString(v[1]), "INTEGER") == 0 && ValueToInteger(v[2]) == 1)
                              rowidColumn = ValueToString(v[0]);
                          });
  connection_->ForEachRow("SELECT name FROM pragma_index_info(:i) WHERE seqno = 0", {{":i", *wholeIndex}},
                          [&](const auto&, const std::vector<TValue>& v) { first = ValueToString(v[0]); });
  return !rowidColumn.empty() && CompareTextNoCase(rowidColumn, first) == 0;
}

std::vector<std::pair<long long, long long>> TQuery::PartRuns(bool rowsToRead) {
  lookupInRuns_.assign(lookups_.size(), false);
  // Beside the connection's own read only: a part on another connection
  // would not see what an open transaction of this one has written; a file
  // in memory has no other connection.
  if (partSql_.empty() || !rowsToRead || sqlite3_txn_state(connection_->Handle(), "main") != SQLITE_TXN_READ ||
      connection_->FileName().empty())
    return {};
  long long low = 0, high = 0, documents = 0;
  connection_->ForEachRow("SELECT min(rowid), max(rowid), count(*) FROM " + partTable_, {},
                          [&](const auto&, const std::vector<TValue>& v) {
                            low = ValueToInteger(v[0]);
                            high = ValueToInteger(v[1]);
                            documents = ValueToInteger(v[2]);
                          });
  const long long cores = std::max(1u, std::thread::hardware_concurrency());
  const long long count =
      parts_ > 0 ? std::min<long long>(parts_, kMostParts) : std::min({cores, kMostParts, documents / kDocumentsAPart});
  if (count < 2 || documents == 0) return {};
  TParams partParams = params_;
  partParams[":tarn_from"] = low;
  partParams[":tarn_last"] = high;
  if (!ReadsInRuns(sql_, partSql_, partParams)) return {};
  for (size_t m = 0; m < lookups_.size(); ++m)
    lookupInRuns_[m] = m < lookupParts_.size() && !lookupParts_[m].empty() &&
                       ReadsInRuns(lookups_[m], lookupParts_[m], partParams);
  return KeyRuns(low, high, count);
}

void TQuery::ResolveTable() {
  if (!table_.empty()) return;
  std::string table = updateTable_;
  if (table.empty())
    for (const auto& o : origins_)
      if (!o.table.empty()) {
        table = o.table;
        break;
      }
  if (table.empty()) throw EDatabaseError("Cannot update this query: its rows come from no table");
  keyColumn_.clear();
  connection_->ForEachRow("SELECT name, pk FROM pragma_table_info(:t)", {{":t", table}},
                          [&](const auto&, const auto& v) {
                            if (std::get_if<long long>(&v[1]) && std::get<long long>(v[1]) == 1)
                              keyColumn_ = ValueToString(v[0]);
                          });
  if (keyColumn_.empty()) throw EDatabaseError("Cannot update table " + table + ": it has no key");
  keyFields_.clear();
  writeFields_.clear();
  std::vector<std::string> taken;
  // One result column per table column; a column shown twice (the key repeated
  // as MainID) is written once, under its own name when the query has it.
  std::vector<size_t> order(origins_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    bool ownA = CompareTextNoCase(fieldDefs_[a].name, origins_[a].column) == 0;
    bool ownB = CompareTextNoCase(fieldDefs_[b].name, origins_[b].column) == 0;
    return ownA && !ownB;
  });
  for (size_t i : order) {
    const auto& o = origins_[i];
    if (CompareTextNoCase(o.table, table) != 0 || o.column.empty()) continue;
    if (CompareTextNoCase(o.column, keyColumn_) == 0) keyFields_.push_back(i);
    bool seen = std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return CompareTextNoCase(t, o.column) == 0; });
    if (seen) continue;
    taken.push_back(o.column);
    writeFields_.push_back(i);
  }
  std::sort(keyFields_.begin(), keyFields_.end());
  table_ = table;
}

TValue TQuery::KeyOf(const std::vector<TValue>& row) const {
  for (size_t f : keyFields_)
    if (!std::holds_alternative<std::monostate>(row[f])) return row[f];
  return TValue{};
}

void TQuery::Insert(std::vector<TValue>& row) {
  ResolveTable();
  std::string columns, values;
  TParams params;
  for (size_t f : writeFields_) {
    if (std::holds_alternative<std::monostate>(row[f])) continue;  // the table's default, or the new key
    std::string p = ":p" + std::to_string(f);
    columns += (columns.empty() ? "" : ", ") + Quoted(origins_[f].column);
    values += (values.empty() ? "" : ", ") + p;
    params[p] = row[f];
  }
  std::string sql = columns.empty() ? "INSERT INTO " + Quoted(table_) + " DEFAULT VALUES"
                                    : "INSERT INTO " + Quoted(table_) + " (" + columns + ") VALUES (" + values + ")";
  connection_->Execute(sql, params);
  TValue key = KeyOf(row);
  if (std::holds_alternative<std::monostate>(key)) key = connection_->LastInsertRowId();
  for (size_t f : keyFields_) row[f] = key;
}

void TQuery::Update(const std::vector<TValue>& row, const std::vector<TValue>& old) {
  ResolveTable();
  std::string sets;
  TParams params;
  for (size_t f : writeFields_) {
    if (row[f] == old[f]) continue;
    std::string p = ":p" + std::to_string(f);
    sets += (sets.empty() ? "" : ", ") + Quoted(origins_[f].column) + " = " + p;
    params[p] = row[f];
  }
  if (sets.empty()) return;
  params[":oldkey"] = KeyOf(old);
  int changed = connection_->Execute(
      "UPDATE " + Quoted(table_) + " SET " + sets + " WHERE " + Quoted(keyColumn_) + " = :oldkey", params);
  if (changed == 0) throw EDatabaseError("Row cannot be located for updating. Some values may have been changed since it was last read.");
}

void TQuery::Remove(const std::vector<TValue>& row) {
  ResolveTable();
  connection_->Execute("DELETE FROM " + Quoted(table_) + " WHERE " + Quoted(keyColumn_) + " = :key", {{":key", KeyOf(row)}});
}

void TQuery::WriteRow(TBookmark bookmark, std::vector<TValue>& row, const std::vector<TValue>* old) {
  switch (mode_) {
    case TUpdateMode::umMemoryOnly: return;
    case TUpdateMode::umImmediate:
      if (old) Update(row, *old);
      else Insert(row);
      return;
    case TUpdateMode::umBatch:
      if (!old) pending_[bookmark] = {TRowChange::Inserted, {}};
      else if (!pending_.count(bookmark)) pending_[bookmark] = {TRowChange::Modified, *old};
      return;
  }
}

void TQuery::RemoveRow(TBookmark bookmark, const std::vector<TValue>& row) {
  switch (mode_) {
    case TUpdateMode::umMemoryOnly: return;
    case TUpdateMode::umImmediate: Remove(row); return;
    case TUpdateMode::umBatch: {
      auto it = pending_.find(bookmark);
      if (it != pending_.end() && it->second.change == TRowChange::Inserted) {
        pending_.erase(it);  // never stored: nothing to delete
      } else if (it != pending_.end()) {
        it->second.change = TRowChange::Deleted;
      } else {
        pending_[bookmark] = {TRowChange::Deleted, row};
      }
      return;
    }
  }
}

bool TQuery::UpdatesPending() const { return !pending_.empty() || State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert; }

void TQuery::UpdateBatch() {
  CheckBrowseMode();
  if (pending_.empty()) return;
  if (!connection_) throw EDatabaseError("Connection not open");
  // Work on copies: when a write fails the transaction is rolled back and the
  // buffered changes stay as they were, to be saved again.
  std::map<TBookmark, std::vector<TValue>> written;
  connection_->InTransaction([&] {
    for (const auto& [bookmark, p] : pending_)
      if (p.change == TRowChange::Deleted) Remove(p.original);
    for (const auto& [bookmark, p] : pending_) {
      if (p.change == TRowChange::Deleted) continue;
      std::vector<TValue> row = StoredRow(bookmark);
      if (p.change == TRowChange::Inserted) Insert(row);
      else Update(row, p.original);
      written[bookmark] = std::move(row);
    }
  });
  for (const auto& [bookmark, row] : written) SetStoredRow(bookmark, row);
  pending_.clear();
  PurgeDeletedRows();
  Notify();
}

void TQuery::CancelBatch() {
  pending_.clear();
  if (Active()) Requery();
}

std::shared_ptr<void> TQuery::SaveExtra() const { return std::make_shared<std::map<TBookmark, TPending>>(pending_); }

void TQuery::RestoreExtra(const std::shared_ptr<void>& extra) {
  if (extra) pending_ = *std::static_pointer_cast<std::map<TBookmark, TPending>>(extra);
}

}  // namespace tarn
