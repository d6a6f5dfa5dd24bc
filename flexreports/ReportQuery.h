#pragma once
// The run of a flexible report up to its opened query, without widgets: the
// report's stored definition, the filter slots its fields are bound to, and
// the query written from its group and column lists and the filter choices,
// with the records the text layout walks.
//
// The query reads one source table. Every name it writes is a field of the
// report and a column of that table, quoted; every value the user chose is a
// bound parameter. A definition that names anything else is refused before
// anything runs (EReportDefinition, naming it).
#include <QDate>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

class EReportDefinition : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One field row of a report (flx_Detail).
struct TFieldRow {
  long long id = 0;
  bool inGroup = false, inColumn = false;
  int seqGroup = 0, seqColumn = 0, width = 0, fixIndex = 0;
  std::string name, type, label, format, caption1, caption2, sgCaption1, gCaption1, displayDataOn;
  bool isTotal = false, isFilter = false, isGroupTotal = false, isTotalRound = false, suppressDuplicate = false,
       isTotalFormula = false, isColumnFormula = false;
  std::array<std::string, 4> formulaColumn;
  std::array<std::string, 3> formulaOperator;
};

// A report's flx_Main row with its field rows (in the order they were stored)
// and the print options of every report (flx_Setup).
struct TReportDefinition {
  long long id = 0;
  std::string name, view;
  bool isDetSum = false;
  std::array<std::string, 3> headers, footers;
  int leftMargin = 0, topMargin = 0, bottomMargin = 0, lineSpacing = 0, ejectEveryPage = 0, columnSpace = 0;
  std::string columnSeparator, ascDesc, ascDescOn;
  bool srNoAdd = false, groupwiseSrNo = false, middleLine = false, groupwiseEject = false, groupwisePage = false,
       ascDescReq = false, pageEject = true, zeroValueDisplay = true;
  bool isHeaderAll = false, isFooterAll = false, dateReq = false, timeReq = false, pageReq = false, isFirmName = false,
       isFirmAdd = false;
  std::vector<TFieldRow> fields;
};

// The report, or nothing when it is no longer stored.
std::optional<TReportDefinition> ReadReport(TConnection& sys, long long reportID);

// The text between two cells: without a separator `space` spaces; with one,
// the separator among spaces, one space fewer before it than after when the
// count is even (3 and "|" give " | ").
std::string ColSep(int space, const std::string& separator);

// ---- Filter slots -----------------------------------------------------------

enum class TTextChoice { None, All, Selected };

struct TTextSlot {
  std::string field, label;  // empty field: the slot is not used
  TTextChoice choice = TTextChoice::None;
  std::vector<std::string> ticked;
};
struct TDateSlot {
  std::string field, label;
  QDate from, to;
};
struct TNumberSlot {
  std::string field, label;
  bool on = false;
  double from = 0, to = 0;
};
struct TFilterSlots {
  std::array<TTextSlot, 5> text;
  TDateSlot date;
  std::array<TNumberSlot, 2> number;
  bool HasText() const;
};

// Binds the report's filter fields to the slots, in the order of the field
// rows: text fields to the five text slots, the first date field to the date
// slot, numeric fields to the two number slots; the rest are not offered.
TFilterSlots BindFilterSlots(const TReportDefinition& report);

// The distinct values of a text slot's field in the report's source table, as
// the slot's list offers them (no value is the empty entry, offered once).
std::vector<std::string> DistinctValues(TConnection& flex, const TReportDefinition& report, const std::string& field);

// ---- The query ---------------------------------------------------------------

enum class TReportStyle { Detail, Summary };

// What a group level and a column take alike from their field row.
struct TListRecord {
  std::string FldName, Caption1, Caption2, LastValue, FldType, DisplayFormat;
  int Width = 0;
};

struct TGroupRecord : TListRecord {
  bool IsGroupTotal = false, Changed = true, Visible = true;
  int RowCount = 0;
};

struct TColumnRecord : TListRecord {
  std::string SelectName, Alignment, DisplayLabel, SgCaption1, GCaption1;
  std::array<std::string, 4> FormulaColumn;
  std::array<std::string, 3> FormulaOperator;
  int DisplayDataOn = 0;  // 1 each row, 2 last row
  bool IsTotal = false, SuppressDuplicate = false, IsTotalFormula = false, IsColumnFormula = false,
       IsTotalRound = false, IsFilter = false, Visible = true;
  std::vector<double> GroupTotals;
  double GrandTotal = 0;
};

struct TReportQuery {
  TReportStyle style = TReportStyle::Detail;
  std::string colSep;
  std::vector<TGroupRecord> groups;
  std::vector<TColumnRecord> columns;
  // What the statement is made of, each name quoted, joined with ",".
  std::string selectList, groupByList, orderList;
  std::string statement;
  TParams params;
  // Facts of the fields in either list.
  bool hasDisplayDataOn = false, hasSgCaption = false, hasGCaption = false;
};

// Writes the report query for the style and the filter choices. Refuses
// (EReportDefinition) a source table that is not one of the report tables
// and a field the table lacks.
TReportQuery BuildQuery(TConnection& flex, const TReportDefinition& report, TReportStyle style,
                        const TFilterSlots& filters);

// Whether name is an operand of some formula of the fields in either list;
// an operand names a field by FldName or by DisplayLabel.
bool IsFormulaOperand(const TReportDefinition& report, const TFieldRow& field);

}  // namespace tarn
