#pragma once
// A grid view over a dataset as the user arranges it: which fields show as
// columns, in what order, how wide and under which header; the grouping, the
// sorting and the filters; the sums shown in the footer and under each group.
// The rows the grid draws (group rows, data rows, group footers) are arranged
// here, without widgets, so the engines and tests read what the screen shows.
// A view stores its arrangement in a layout file and brings it back.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/GridColumns.h"
#include "platform/DataSet.h"

namespace tarn {

struct TGridColumn {
  std::string Field;    // the dataset field shown
  std::string Caption;  // the header
  bool Visible = true;
  int Width = 0;        // pixels; 0: as wide as the content needs
  bool Summed = false;  // summed in the footer and the group footers
  TFormat Format;       // how its figures show (text: a number's plain text)
  TWidth Kind = TWidth::Auto;  // what it holds, for the room it keeps beside its content
};

class TGridView {
 public:
  TGridView() = default;
  explicit TGridView(std::string name) : Name(std::move(name)) {}

  std::string Name;                  // the view's name, the section of its layout
  std::vector<TGridColumn> Columns;  // in display order
  std::vector<std::string> GroupBy;  // grouping fields, the outermost first
  std::string SortField;             // empty: the rows in the dataset's order
  bool SortDescending = false;
  bool GroupFooters = false;         // sums under every group
  bool Footer = true;                // sums under the grid
  TFormat SumFormat = kMoney;
  // Field -> text; a row shows when each filtered field's text contains it
  // (without case). Filters last as long as the screen; layouts keep none.
  std::map<std::string, std::string> Filters;

  // Appends a column; caption empty: the field's name.
  TGridColumn& Add(const std::string& field, const std::string& caption = {}, bool visible = true);
  // Appends a declared column: its caption, format and kind, hidden when declared so.
  TGridColumn& Add(const TColumnDef& column);
  TGridColumn* Column(const std::string& field);
  const TGridColumn* Column(const std::string& field) const;
  // The columns the grid draws, in order: visible and not grouped.
  std::vector<const TGridColumn*> Shown() const;
  // Moves the shown column at position from to position to (positions among Shown()).
  void MoveShown(int from, int to);
  // Moves the column at index from of Columns to index to.
  void MoveColumn(int from, int to);
  void Sum(const std::string& fields);  // "a;b;c" are summed
  bool IsGrouped(const std::string& field) const;
  void GroupOn(const std::string& field);  // appended as the innermost grouping
  void Ungroup(const std::string& field);

  // The layout file: columns (shown or hidden, order, widths), the sorting and
  // the grouping, replacing the section of this view. Filters are not stored.
  void StoreToIniFile(const std::filesystem::path& file) const;
  // Brings back what the file records of this view; false when the file or
  // its section is missing (the view stays as it is). Fields the file names
  // that the view does not know are passed over; columns it does not name
  // keep their place after the named ones.
  bool RestoreFromIniFile(const std::filesystem::path& file);
};

// One row the grid draws.
struct TGridRow {
  enum TKind { Group, Data, GroupFooter } Kind = Data;
  int Level = 0;               // nesting of the group (0 outermost)
  TBookmark Bookmark = -1;     // the dataset row of a data row
  std::string Text;            // a group row's "Header : value"
  std::string GroupKey;        // the path of group values, to collapse a group
  std::map<std::string, double> Sums;  // a group footer's sums by field
};

// The rows a view shows of a dataset's visible rows: filtered, sorted, and
// grouped with collapsed groups left closed; the footer's sums of every
// filtered row.
struct TGridArrangement {
  std::vector<TGridRow> Rows;
  std::map<std::string, double> Totals;
  int DataRows = 0;  // filtered data rows, in collapsed groups too
};
TGridArrangement ArrangeRows(TDataSet& data, const TGridView& view, const std::vector<std::string>& collapsed = {});

// A cell's text as the grid shows it: the field's display text; empty for a
// field the dataset lacks.
std::string CellText(TDataSet& data, TBookmark row, const std::string& field);
// A column's cell as the grid shows it: a number in the column's format, the
// rest as the field shows it.
std::string CellText(TDataSet& data, TBookmark row, const TGridColumn& column);
// The text of a group row: the column's caption and the rows' value, a blank
// value told in words.
std::string GroupText(const std::string& caption, const std::string& value);

}  // namespace tarn
