#pragma once
// What the GSTR-1 screens know of the return's sections, without widgets: the
// work tables and how a period is cleared, the turnover row, the rows of the
// section tree, and for each section viewer its caption, the SQL of its list,
// of one row and of that row's lines, and the columns each shows.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gst/sales/Gstr1Period.h"
#include "platform/Connection.h"

namespace tarn {

class TGstr1Columns;

// A column's name asked of every row of a walk: it keeps its place among the
// columns of the query it was last asked of, found there once.
class TGstr1Name {
 public:
  constexpr explicit TGstr1Name(std::string_view name) : name_(name) {}
  std::string_view Name() const { return name_; }

 private:
  friend class TGstr1Columns;
  std::string_view name_;
  // The query's serial above, the place below; 0 before it is first asked.
  mutable std::atomic<uint64_t> kept_{0};
};

// The columns of a query by name, without case: found once per query, shared
// by every row it gives.
class TGstr1Columns {
 public:
  explicit TGstr1Columns(const std::vector<std::string>& names);
  // The place of the column; -1 when the query has none of the name.
  int At(std::string_view name) const;
  int At(const TGstr1Name& name) const;
  size_t Size() const { return count_; }

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, THash, std::equal_to<>> at_;  // lower-cased names; of two alike, the first
  size_t count_ = 0;
  // The names last asked, as asked, by where their text stands: the walks ask
  // the same few names of every row.
  struct TAsked {
    std::string name;
    int at = -1;
  };
  static constexpr size_t kWays = 4;
  mutable std::array<TAsked, 128> asked_;
  mutable size_t turn_ = 0;
  // Told apart from the columns of any other query, also of one made later
  // where these stood.
  uint64_t serial_;
};

// A row as read: its columns by name, without case; an empty value reads as
// 0 or as an empty text, as does a column the row lacks.
struct TGstr1Row {
  std::shared_ptr<const TGstr1Columns> columns;
  std::vector<TValue> values;
  const TValue& Get(std::string_view name) const;
  std::string S(std::string_view name) const;
  double N(std::string_view name) const;
  long long I(std::string_view name) const;
  // Whether the column reads as the text given (as S does), without a copy of it.
  bool Is(std::string_view name, std::string_view text) const;
  // The same of a name whose place is kept.
  const TValue& Get(const TGstr1Name& name) const;
  std::string S(const TGstr1Name& name) const;
  double N(const TGstr1Name& name) const;
  long long I(const TGstr1Name& name) const;
  bool Is(const TGstr1Name& name, std::string_view text) const;

 private:
  const TValue& ValueAt(int at) const;
};
// One row as read, from its column names and values.
TGstr1Row Gstr1RowOf(const std::vector<std::string>& names, const std::vector<TValue>& values);
std::vector<TGstr1Row> Gstr1Rows(TConnection& data, const std::string& sql, const TParams& params);
// The period's rows of a section table (of the tag, when given), in the order written.
std::vector<TGstr1Row> Gstr1PeriodRows(TConnection& data, const TGstr1Period& period, const std::string& table,
                                       const std::string& tag = {});
// The lines of a section row, in the order written.
std::vector<TGstr1Row> Gstr1LineRows(TConnection& data, const std::string& lineTable, const TGstr1Row& header);

// The period's rows of the sections with their lines, for the writers and
// checks that walk them header by header: each line table is read once, for
// all of the period's headers, when its first header asks.
class TGstr1PeriodReader {
 public:
  TGstr1PeriodReader(TConnection& data, const TGstr1Period& period) : data_(data), period_(period) {}
  std::vector<TGstr1Row> Headers(const std::string& table, const std::string& tag = {}) const {
    return Gstr1PeriodRows(data_, period_, table, tag);
  }
  // The header's lines in the order written.
  const std::vector<TGstr1Row>& Lines(const std::string& lineTable, const TGstr1Row& header);

 private:
  TConnection& data_;
  const TGstr1Period& period_;
  std::map<std::string, std::map<long long, std::vector<TGstr1Row>>> lines_;
};

// A section table and its line table (empty when it has none).
struct TGstr1Table {
  const char* table;
  const char* lineTable;
};
// In the order the import empties them.
const std::vector<TGstr1Table>& Gstr1SectionTables();

// Whether the table's rows are keyed by their mainID, a whole number: the key
// of its rows in the file, which keeps them in its order.
bool KeyedByMainID(TConnection& data, const std::string& table);

// Deletes the period's rows of every section table with their line rows. The
// turnover rows stay. unwritten: the connection's transaction has written
// none of the section tables (the file holds them as it sees them), so that
// the rows a table keeps may be read on a connection of their own.
void ClearGstr1Period(TConnection& data, const TGstr1Period& period, bool unwritten = false);

// The same in two steps, for a caller that writes the period's new rows in
// between, each keyed past every key its table holds: the rows a table keeps,
// read on a connection of their own (unwritten, as above), are put back by
// Finish, each table's counter left as it then stands.
class TGstr1PeriodClear {
 public:
  TGstr1PeriodClear(TConnection& data, const TGstr1Period& period, bool unwritten);
  ~TGstr1PeriodClear();
  TGstr1PeriodClear(const TGstr1PeriodClear&) = delete;
  TGstr1PeriodClear& operator=(const TGstr1PeriodClear&) = delete;
  // Whether Finish would wait for nothing.
  bool Ready() const;
  // False where the rows kept could not be read beside: the tables then lack
  // them, and the caller's transaction must not stand. Again, it does nothing.
  bool Finish();

 private:
  TConnection& data_;
  struct TKept;
  std::unique_ptr<TKept> kept_;
};

// The turnover row of the period's calendar year (G1_TO), made with both
// turnovers empty when the year has none yet; its mainID.
long long EnsureTurnoverRow(TConnection& data, const TGstr1Period& period);
// The turnovers typed for the period's year: the preceding financial year's
// (TO1) and April to June 2017's (TO2); 0 when none is kept.
struct TGstr1Turnovers {
  double PrecedingYear = 0, AprilToJune2017 = 0;
};
TGstr1Turnovers Gstr1Turnovers(TConnection& data, const TGstr1Period& period);

// Inserts one row of the named columns (bound, never written into the SQL
// text); the new row's mainID.
using TColumnValues = std::vector<std::pair<std::string, TValue>>;
long long InsertRow(TConnection& data, const std::string& table, const TColumnValues& columns);

// Every character other than A-Z, a-z and 0-9 becomes a blank; the length stays.
std::string LettersDigitsOrSpace(const std::string& text);

// The names of the twelve kinds of documents issued (G1_Doc.InvoiceID 1-12).
const std::vector<std::string>& DocumentKindNames();

// One row of the section tree and the viewer it opens.
struct TGstr1TreeRow {
  int id;
  const char* code;
  const char* description;
  const char* viewer;  // the viewer's class
  const char* tag;     // "R", "A", "U" or empty
};
const std::vector<TGstr1TreeRow>& Gstr1TreeRows();
// The row's text for a return period: the large consumer invoices' row names
// the period's limit ("1 Lakh" from 08-2024) in place of the "2.5 Lakh" of before.
std::string Gstr1TreeRowText(const TGstr1TreeRow& row, const TGstr1Period& period);

enum class TSectionColumnKind { Text, Date, Amount, Rate, Quantity, Whole };

struct TSectionColumn {
  std::string field;
  std::string caption;
  TSectionColumnKind kind = TSectionColumnKind::Text;
  bool totalled = false;  // summed in the grid's footer
};

// A section viewer: its list of the period's rows, one row with its names on
// the second page, and that row's lines.
struct TSectionView {
  std::string viewer;    // "TFormGSTR1B2B"
  std::string formName;  // "FormGSTR1B2B"
  std::string caption;
  std::string tag;
  std::string listSQL;    // the period's rows: :FirmID, :FinYearID, :iMonth, :iYear (and :Tag)
  std::string recordSQL;  // one row by :mainID
  std::string lineSQL;    // its lines by :ParentID; empty when the section has none
  bool recordNeedsFirmState = false;  // recordSQL takes :FirmStateID
  std::vector<TSectionColumn> listColumns, recordFields, lineColumns;
  std::vector<std::string> listExtras;  // carried by the list, not shown (the source document)
  std::string listOrder = "mainID";     // the list's order (its rows may be a row's lines)

  // The list's and the lines' SQL with their columns in the order shown.
  std::string ListQuery() const;
  std::string LineQuery() const;
};
// The viewer's description for a tag (the two tagged viewers); an unknown viewer throws.
TSectionView SectionView(const std::string& viewer, const std::string& tag = {});
// Every viewer class, in the order of the tree.
std::vector<std::string> SectionViewers();

}  // namespace tarn
