/*
 * Turns a stored report definition and the user's filter choices into one SELECT with bound
 * values, plus the group and column records that go with it. ReadReport loads the definition,
 * BindFilterSlots assigns its filter fields to a fixed number of slots, and the caller fills in
 * the choices before BuildQuery writes the statement. Field and table names taken from the
 * definition pass through TSourceColumns, which throws EReportDefinition for one it does not
 * accept. DistinctValues uses the same check to list the entries of a text filter. Nothing is kept
 * between calls, so each query reflects the definition and slots passed to it.
 */
#include "flexreports/ReportQuery.h"

#include <algorithm>
#include <map>
#include <set>

#include "flexreports/FieldFormatting.h"
#include "flexreports/SourceViews.h"
#include "platform/DataSet.h"

namespace tarn {
namespace {

using TRow = std::map<std::string, TValue>;

// Reads the whole result into memory, each row keyed by column name. If two columns of a result
// share a name, the later one overwrites the earlier.
std::vector<TRow> Rows(TConnection& conn, const std::string& sql, const TParams& params) {
  std::vector<TRow> rows;
  conn.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    TRow row;
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = values[i];
    rows.push_back(std::move(row));
  });
  return rows;
}

// A column the row lacks reads as empty text instead of throwing, so a misspelt column name here
// shows up as a blank setting, not as an error.
std::string Text(const TRow& row, const std::string& name) {
  const auto v = row.find(name);
  return v == row.end() ? std::string() : ValueToString(v->second);
}
// Both an absent column and a null give 0, which ListOf in turn takes as "no position in the
// list".
int Whole(const TRow& row, const std::string& name) {
  const auto v = row.find(name);
  return v == row.end() || std::holds_alternative<std::monostate>(v->second) ? 0
                                                                             : static_cast<int>(ValueToInteger(v->second));
}
// The match is exact: "yes", "Y" or "1" all count as not set.
bool Yes(const TRow& row, const std::string& name) { return Text(row, name) == "Yes"; }
// The two flags that hold when they were never set.
bool YesOrEmpty(const TRow& row, const std::string& name) {
  const std::string t = Text(row, name);
  return t == "Yes" || t.empty();
}

// The stored flags come in two forms: InGroup and InColumn are numbers that must equal 1, the
// others are the text "Yes".
TFieldRow FieldRowOf(const TRow& r) {
  TFieldRow f;
  // The id is the one value read with at(), so a row without mainID throws std::out_of_range while
  // the other columns fall back to a default.
  f.id = ValueToInteger(r.at("mainID"));
  f.inGroup = Whole(r, "InGroup") == 1;
  f.inColumn = Whole(r, "InColumn") == 1;
  f.seqGroup = Whole(r, "SeqGroup");
  f.seqColumn = Whole(r, "SeqColumn");
  f.width = Whole(r, "Width");
  f.fixIndex = Whole(r, "FixIndex");
  f.name = Text(r, "FldName");
  f.type = Text(r, "FldType");
  f.label = Text(r, "DisplayLabel");
  f.format = Text(r, "DisplayFormat");
  f.caption1 = Text(r, "Caption1");
  f.caption2 = Text(r, "Caption2");
  f.sgCaption1 = Text(r, "SgCaption1");
  f.gCaption1 = Text(r, "GCaption1");
  f.displayDataOn = Text(r, "DisplayDataOn");
  f.isTotal = Yes(r, "IsTotal");
  f.isFilter = Yes(r, "IsFilter");
  f.isGroupTotal = Yes(r, "IsGroupTotal");
  f.isTotalRound = Yes(r, "IsTotalRound");
  f.suppressDuplicate = Yes(r, "SuppressDuplicate");
  f.isTotalFormula = Yes(r, "IsTotalFormula");
  f.isColumnFormula = Yes(r, "IsColumnFormula");
  // The stored columns count from 1 and the arrays from 0: FormulaColumn1 goes to index 0. Four
  // operands have three operators between them.
  for (size_t i = 0; i < 4; ++i) f.formulaColumn[i] = Text(r, "FormulaColumn" + std::to_string(i + 1));
  for (size_t i = 0; i < 3; ++i) f.formulaOperator[i] = Text(r, "FormulaOperator" + std::to_string(i + 1));
  return f;
}

// A name as the statement writes it.
std::string Quoted(const std::string& name) {
  // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
  std::string q = "\"";
  for (char c : name) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// The source table's columns, the only names a statement may hold; the table
// must be one of the report tables and be in the file.
class TSourceColumns {
 public:
  // The table name is checked before the database is asked anything. The object keeps a reference
  // to the report, so the report must outlive it.
  TSourceColumns(TConnection& flex, const TReportDefinition& report) : report_(report) {
    // Names from the report's definition go into its statement: only the report table's own are taken,
    // so that no definition can change what the statement does.
    if (!IsSourceView(report.view))
      throw EReportDefinition("Report source " + report.view + " is not a report table; the report can not run");
    flex.ForEachRow("SELECT name FROM pragma_table_info(:t)", {{":t", report.view}},
                    [&](const auto&, const std::vector<TValue>& v) { columns_.insert(ValueToString(v[0])); });
    // (the table missing from the file)
    if (columns_.empty()) throw EReportDefinition("Report source " + report.view + " Not Found in the report file");
  }
  // The field quoted, when the report has it and the table has such a column.
  std::string Name(const std::string& field) const {
    // Both comparisons are case-sensitive although SQLite's own column names are not: a definition
    // that says "net" is refused when the table has "Net".
    const bool ofReport = std::any_of(report_.fields.begin(), report_.fields.end(),
                                      [&](const TFieldRow& f) { return f.name == field; });
    // (a field of the report, and a column of its table)
    if (!ofReport || !columns_.count(field))
      throw EReportDefinition("Field " + field + " Not Found in " + report_.view + "; the report can not run");
    return Quoted(field);
  }
  std::string Table() const { return Quoted(report_.view); }

 private:
  const TReportDefinition& report_;
  std::set<std::string> columns_;
};

// Picks the fields with a non-zero position in the list asked for and sorts them by it; positions
// 2, 1, 0, 1 give the second, fourth and first field. Fields that share a position keep their
// stored order. The pointers lead into report.fields, so they last only while that vector is
// unchanged.
std::vector<const TFieldRow*> ListOf(const TReportDefinition& report, bool groups) {
  std::vector<const TFieldRow*> list;
  for (const TFieldRow& f : report.fields)
    if ((groups ? f.seqGroup : f.seqColumn) != 0) list.push_back(&f);
  std::stable_sort(list.begin(), list.end(), [groups](const TFieldRow* a, const TFieldRow* b) {
    return groups ? a->seqGroup < b->seqGroup : a->seqColumn < b->seqColumn;
  });
  return list;
}

void FillListRecord(TListRecord& r, const TFieldRow& f) {
  r.FldName = f.name;
  r.Caption1 = f.caption1;
  r.Caption2 = f.caption2;
  r.FldType = f.type;
  r.DisplayFormat = f.format;
  r.Width = f.width;
}

TGroupRecord GroupRecordOf(const TFieldRow& f) {
  TGroupRecord g;
  FillListRecord(g, f);
  g.IsGroupTotal = f.isGroupTotal;
  return g;
}

// The levels argument is the number of group records, giving the column one running total per
// group level. BuildQuery must therefore have finished its groups before it makes a column.
TColumnRecord ColumnRecordOf(const TFieldRow& f, const std::string& selectName, bool visible, size_t levels) {
  TColumnRecord c;
  FillListRecord(c, f);
  c.SelectName = selectName;
  c.Alignment = IsNumericType(f.type) ? "Right" : "Left";
  c.DisplayLabel = f.label;
  c.SgCaption1 = f.sgCaption1;
  c.GCaption1 = f.gCaption1;
  c.FormulaColumn = f.formulaColumn;
  c.FormulaOperator = f.formulaOperator;
  c.DisplayDataOn = f.displayDataOn == "Each Row" ? 1 : f.displayDataOn == "Last Row" ? 2 : 0;
  // A text field marked as a total is not treated as one. BuildQuery applies the same test when it
  // chooses SUM, and the two must agree, because the order list leaves out summed columns by this
  // flag.
  c.IsTotal = f.isTotal && IsNumericType(f.type);
  c.SuppressDuplicate = f.suppressDuplicate;
  c.IsTotalFormula = f.isTotalFormula;
  c.IsColumnFormula = f.isColumnFormula;
  c.IsTotalRound = f.isTotalRound;
  c.IsFilter = f.isFilter;
  c.Visible = visible;
  c.GroupTotals.assign(levels, 0.0);
  return c;
}

const TFieldRow* FieldNamed(const TReportDefinition& report, const std::string& name) {
  for (const TFieldRow& f : report.fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Adds one IN condition for each text slot in use, with a parameter per ticked value named by slot
// and position: the second value of the third slot is :Text3_2. Nulls are compared as empty text,
// so ticking the empty entry from DistinctValues finds both.
void TextConditions(const TFilterSlots& filters, const TSourceColumns& names, std::string& where, TParams& params) {
  for (size_t s = 0; s < filters.text.size(); ++s) {
    const TTextSlot& slot = filters.text[s];
    // A slot with nothing ticked is skipped and leaves the rows unfiltered; an empty IN () would
    // match no row at all.
    if (slot.field.empty() || slot.choice != TTextChoice::Selected || slot.ticked.empty()) continue;
    std::vector<std::string> marks;
    for (size_t i = 0; i < slot.ticked.size(); ++i) {
      const std::string mark = ":Text" + std::to_string(s + 1) + "_" + std::to_string(i + 1);
      params[mark] = slot.ticked[i];
      marks.push_back(mark);
    }
    where += " AND IFNULL(" + names.Name(slot.field) + ",'') IN (" + Joined(marks) + ")";
  }
}

// Unlike the other slots, the date slot has no on/off choice: once a field is bound its range is
// applied. BindFilterSlots leaves both dates unset, so the caller must set them first. Both ends
// are included, and rows without a date are kept whatever the range.
void DateCondition(const TFilterSlots& filters, const TSourceColumns& names, std::string& where, TParams& params) {
  if (filters.date.field.empty()) return;
  const std::string f = names.Name(filters.date.field);
  where += " AND ((DateKey(" + f + ") >= :DateFrom AND DateKey(" + f + ") <= :DateTo) OR " + f + " IS NULL)";
  // Year, month and day in fixed width make text order equal date order: 10 May 2024 is "20240510"
  // and sorts before "20240610".
  params[":DateFrom"] = filters.date.from.toString("yyyyMMdd").toStdString();
  params[":DateTo"] = filters.date.to.toString("yyyyMMdd").toStdString();
}

void NumberConditions(const TReportDefinition& report, const TFilterSlots& filters, const TSourceColumns& names,
                      std::string& where, TParams& params) {
  for (size_t s = 0; s < filters.number.size(); ++s) {
    const TNumberSlot& slot = filters.number[s];
    if (slot.field.empty() || !slot.on) continue;
    // A formula's figure is known only once the row is laid out: it is tested there.
    const TFieldRow* row = FieldNamed(report, slot.field);
    if (row && (row->isTotalFormula || row->isColumnFormula)) continue;
    // A missing figure counts as 0, so a range of -5 to 5 keeps the row and 10 to 20 drops it.
    const std::string value = "IFNULL(" + names.Name(slot.field) + ",0)";
    const std::string mark = ":Number" + std::to_string(s + 1);
    where += " AND " + value + ">=" + mark + "From AND " + value + "<=" + mark + "To";
    params[mark + "From"] = slot.from;
    params[mark + "To"] = slot.to;
  }
}

}  // namespace

// Reads from the system connection in three steps: the report's own row, the setup row shared by
// all reports, then its fields. Only a missing report row gives nullopt; a report without field
// rows is still returned, and BuildQuery then refuses it for having no columns.
std::optional<TReportDefinition> ReadReport(TConnection& sys, long long reportID) {
  const std::vector<TRow> main = Rows(sys, "SELECT * FROM flx_Main WHERE mainID = :id", {{":id", reportID}});
  if (main.empty()) return std::nullopt;
  const TRow& m = main.front();
  TReportDefinition r;
  r.id = reportID;
  r.name = Text(m, "ReportName");
  r.view = Text(m, "ViewName");
  r.isDetSum = Yes(m, "IsDetSum");
  for (size_t i = 0; i < 3; ++i) {
    r.headers[i] = Text(m, "Header" + std::to_string(i + 1));
    r.footers[i] = Text(m, "Footer" + std::to_string(i + 1));
  }
  r.leftMargin = Whole(m, "LeftMargin");
  r.topMargin = Whole(m, "TopMargin");
  r.bottomMargin = Whole(m, "BottomMargin");
  r.lineSpacing = Whole(m, "LineSpacing");
  r.ejectEveryPage = Whole(m, "EjectEveryPage");
  r.columnSpace = Whole(m, "ColumnSpace");
  // The key must match the stored column's spelling. Changed here alone, it would find nothing,
  // and Text would return an empty separator without any error.
  r.columnSeparator = Text(m, "ColumnSeperator");
  r.ascDesc = Text(m, "AscDesc");
  r.ascDescOn = Text(m, "AscDescOn");
  r.srNoAdd = Yes(m, "SrNoAdd");
  r.groupwiseSrNo = Yes(m, "GroupwiseSrNo");
  r.middleLine = Yes(m, "MiddleLine");
  r.groupwiseEject = Yes(m, "GroupwiseEject");
  r.groupwisePage = Yes(m, "GroupwisePage");
  r.ascDescReq = Yes(m, "AscDescReq");
  r.pageEject = YesOrEmpty(m, "PageEject");
  r.zeroValueDisplay = YesOrEmpty(m, "ZeroValueDisplay");
  // With no setup row the header, footer, date, time, page and firm switches keep their default of
  // false.
  const std::vector<TRow> setup = Rows(sys, "SELECT * FROM flx_Setup LIMIT 1", {});
  if (!setup.empty()) {
    const TRow& s = setup.front();
    r.isHeaderAll = Yes(s, "IsHeaderAll");
    r.isFooterAll = Yes(s, "IsFooterAll");
    r.dateReq = Yes(s, "DateReq");
    r.timeReq = Yes(s, "TimeReq");
    r.pageReq = Yes(s, "PageReq");
    r.isFirmName = Yes(s, "IsFirmName");
    r.isFirmAdd = Yes(s, "IsFirmAdd");
  }
  // The order by mainID matters beyond display: it decides which filter fields get a slot and how
  // fields with equal positions are sorted.
  for (const TRow& row : Rows(sys, "SELECT * FROM flx_Detail WHERE ParentID = :id ORDER BY mainID", {{":id", reportID}}))
    r.fields.push_back(FieldRowOf(row));
  return r;
}

std::string ColSep(int space, const std::string& separator) {
  if (separator.empty()) return std::string(static_cast<size_t>(std::max(space, 0)), ' ');
  // The separator takes one of the spaces and the rest are split around it. For 4 and "|" that is
  // 3 / 2 = 1 before and 4 - 1 - 1 = 2 after. Counts of 0 or less are clamped below, as a negative
  // number cast to size_t would ask for a huge string.
  const int before = (space - 1) / 2;
  const int after = space - before - 1;
  return std::string(static_cast<size_t>(std::max(before, 0)), ' ') + separator +
         std::string(static_cast<size_t>(std::max(after, 0)), ' ');
}

bool TFilterSlots::HasText() const {
  return std::any_of(text.begin(), text.end(), [](const TTextSlot& s) { return !s.field.empty(); });
}

// Slots fill in field order and further fields are dropped: of six text filters the sixth gets
// none. Text slots start at None and number slots switched off, so they add no condition until the
// user chooses.
TFilterSlots BindFilterSlots(const TReportDefinition& report) {
  TFilterSlots bound;
  size_t texts = 0, numbers = 0;
  for (const TFieldRow& f : report.fields) {
    if (!f.isFilter) continue;
    if (f.type == "ftString") {
      if (texts < bound.text.size()) bound.text[texts++] = {f.name, f.label, TTextChoice::None, {}};
    } else if (f.type == "ftDate" || f.type == "ftDateTime") {
      if (bound.date.field.empty()) bound.date = {f.name, f.label, {}, {}};
    } else if (IsNumericType(f.type)) {
      if (numbers < bound.number.size()) bound.number[numbers++] = {f.name, f.label, false, 0, 0};
    }
  }
  return bound;
}

// Name throws for a field the report or its table lacks before the query runs. ORDER BY 1 sorts by
// the single selected expression, which puts the empty entry first.
std::vector<std::string> DistinctValues(TConnection& flex, const TReportDefinition& report, const std::string& field) {
  const TSourceColumns names(flex, report);
  // A missing value and an empty text are the same entry.
  std::vector<std::string> values;
  flex.ForEachRow("SELECT DISTINCT IFNULL(" + names.Name(field) + ",'') FROM " + names.Table() + " ORDER BY 1", {},
                  [&](const auto&, const std::vector<TValue>& v) { values.push_back(ValueToString(v[0])); });
  return values;
}

// Only formulas of fields placed in a group or column count. BuildQuery uses the answer to fetch a
// column that is not shown but that a formula needs.
bool IsFormulaOperand(const TReportDefinition& report, const TFieldRow& field) {
  for (const TFieldRow& f : report.fields) {
    if (!f.inGroup && !f.inColumn) continue;
    for (const std::string& operand : f.formulaColumn)
      if (!operand.empty() && (operand == field.name || operand == field.label)) return true;
  }
  return false;
}

TReportQuery BuildQuery(TConnection& flex, const TReportDefinition& report, TReportStyle style,
                        const TFilterSlots& filters) {
  // Built first, so that an unknown source table is refused before any part of the statement is
  // written.
  const TSourceColumns names(flex, report);
  const bool summary = style == TReportStyle::Summary;
  TReportQuery q;
  q.style = style;
  q.colSep = ColSep(report.columnSpace, report.columnSeparator);

  // The Detail output is sorted by the filter fields after the lists' own order.
  std::vector<std::string> filterFields;
  // A summary leaves these fields out because a filter field need not be among its grouped
  // columns, and so may have no single value for a grouped row.
  if (!summary) {
    std::vector<const TFieldRow*> byIndex;
    for (const TFieldRow& f : report.fields)
      if (f.isFilter) byIndex.push_back(&f);
    std::stable_sort(byIndex.begin(), byIndex.end(),
                     [](const TFieldRow* a, const TFieldRow* b) { return a->fixIndex < b->fixIndex; });
    for (const TFieldRow* f : byIndex) filterFields.push_back(names.Name(f->name));
  }
  for (const TFieldRow& f : report.fields) {
    if (!f.inGroup && !f.inColumn) continue;
    q.hasDisplayDataOn |= f.displayDataOn == "Each Row" || f.displayDataOn == "Last Row";
    q.hasSgCaption |= !f.sgCaption1.empty();
    q.hasGCaption |= !f.gCaption1.empty();
  }

  std::vector<std::string> select, groupBy;
  std::set<std::string> groupFields;
  for (const TFieldRow* f : ListOf(report, true)) {
    // A group field needs both the flag and a non-zero SeqGroup, since ListOf looks at the
    // position alone.
    if (!f->inGroup) continue;
    const std::string name = names.Name(f->name);
    groupFields.insert(f->name);
    // In a summary a numeric total is summed and any other field is grouped by. A field that is
    // neither would have no defined value for the grouped row.
    if (summary && IsNumericType(f->type) && f->isTotal) {
      select.push_back("SUM(" + name + ") AS " + name);
    } else {
      select.push_back(name);
      if (summary) groupBy.push_back(name);
    }
    q.groups.push_back(GroupRecordOf(*f));
  }
  for (const TFieldRow* f : ListOf(report, false)) {
    // A formula operand that is not itself a column is still selected, but recorded as not
    // visible. It needs a non-zero SeqColumn, or ListOf has already left it out.
    if (!f->inColumn && !IsFormulaOperand(report, *f)) continue;
    const std::string name = names.Name(f->name);
    // A field that is also a group would appear twice under one name, so the column copy gets its
    // row id added: PartyName with id 57 is selected as "PartyName57".
    const std::string selectName = groupFields.count(f->name) ? f->name + std::to_string(f->id) : f->name;
    const std::string item = selectName == f->name ? name : name + " AS " + Quoted(selectName);
    if (summary && IsNumericType(f->type) && f->isTotal) {
      select.push_back("SUM(" + name + ") AS " + Quoted(selectName));
    } else {
      select.push_back(item);
      if (summary) groupBy.push_back(name);
    }
    q.columns.push_back(ColumnRecordOf(*f, selectName, f->inColumn, q.groups.size()));
  }

  // The order: orderable group fields, then the first orderable column, the
  // filter fields, and the user's sort field or else the other columns.
  std::vector<std::string> first, second;
  for (const TGroupRecord& g : q.groups)
    if (IsOrderType(g.FldType)) first.push_back(Quoted(g.FldName));
  bool firstColumn = true;
  for (const TColumnRecord& c : q.columns) {
    // Hidden operands, types that cannot be sorted and fields already sorted as groups are passed
    // over, and in a summary so are the summed columns. The first column left joins the groups in
    // the leading keys; the others wait in second.
    if (!c.Visible || !IsOrderType(c.FldType) || groupFields.count(c.FldName) || (summary && c.IsTotal)) continue;
    (firstColumn ? first : second).push_back(Quoted(c.FldName));
    firstColumn = false;
  }
  std::string sortField;
  // The sort field is stored as a display label, not a field name. When no selected column has
  // that label, sortField stays empty and the other columns are used; when several have it, the
  // last one wins.
  if (report.ascDescReq)
    for (const TColumnRecord& c : q.columns)
      if (c.DisplayLabel == report.ascDescOn) sortField = Quoted(c.FldName);
  // A field may appear twice, for example as group and as filter. That does no harm, since a
  // repeated key cannot change an order already settled.
  std::vector<std::string> order = first;
  order.insert(order.end(), filterFields.begin(), filterFields.end());
  if (!sortField.empty()) {
    // Any direction other than "A", an empty one included, sorts descending.
    const std::string sort = sortField + (report.ascDesc == "A" ? " ASC" : " DESC");
    if (first.empty()) order = {sort};
    else order.push_back(sort);
  } else if (first.empty()) {
    // An empty first means that no orderable column was found, so second is empty too and the
    // statement gets no ORDER BY; the filter fields are dropped with it.
    order = second;
  } else {
    order.insert(order.end(), second.begin(), second.end());
  }

  std::string where;
  TextConditions(filters, names, where, q.params);
  DateCondition(filters, names, where, q.params);
  NumberConditions(report, filters, names, where, q.params);

  q.selectList = Joined(select);
  q.groupByList = Joined(groupBy);
  q.orderList = Joined(order);
  if (q.selectList.empty()) throw EReportDefinition("Column selection not found");
  // The constant 0=0 lets each condition start with AND, whichever of them are present. The
  // conditions test source rows before they are summed: with a range of 10 to 20, rows of 15 and
  // 30 add up to 15.
  q.statement = "SELECT " + q.selectList + " FROM " + names.Table() + " WHERE 0=0" + where;
  // A summary made only of totals has nothing to group by and gives a single row for the whole
  // table.
  if (summary && !q.groupByList.empty()) q.statement += " GROUP BY " + q.groupByList;
  if (!q.orderList.empty()) q.statement += " ORDER BY " + q.orderList;
  return q;
}

}  // namespace tarn
