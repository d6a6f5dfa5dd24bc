#pragma once
// A grid view over a dataset as the user arranges it: which fields show as
// columns, in what order, how wide and under which header; the grouping, the
// sorting and the filters; the sums shown in the footer and under each group.
// The rows the grid draws (group rows, data rows, group footers) are arranged
// here, without widgets, so the engines and tests read what the screen shows.
// A view stores its arrangement in a layout file and brings it back.
#include <cstddef>
#include <filesystem>
#include <iterator>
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
  // The words that tell a row of sums: the footer's, and a group footer's,
  // followed by the group's value ("Total of 05-May", "Total of Ravi
  // Contractors"). Each stands in the first shown column that sums nothing,
  // across the columns up to the next that sums.
  std::string FooterCaption = "Grand Total", GroupFooterCaption = "Total of";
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
  std::string Text;            // a group row's "Header : value"; a group footer's caption
  std::string GroupKey;        // the path of group values, to collapse a group
  std::map<std::string, double> Sums;  // a group footer's sums by field
};

// The rows of an arrangement, read by position or in order as TGridRow
// values. A register has a data row per line and only a few group rows and
// footers, so a data row is kept as its bookmark and level alone; the group
// rows and footers, with their texts and sums, are kept whole.
class TGridRows {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TGridRow;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TGridRow;
    const_iterator() = default;
    const_iterator(const TGridRows* rows, size_t at) : rows_(rows), at_(at) {}
    TGridRow operator*() const { return (*rows_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const TGridRows* rows_ = nullptr;
    size_t at_ = 0;
  };

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  TGridRow operator[](size_t at) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, rows_.size()}; }
  TGridRow::TKind KindAt(size_t at) const {
    return rows_[at].group < 0 ? TGridRow::Data : groups_[static_cast<size_t>(rows_[at].group)].Kind;
  }
  TBookmark BookmarkAt(size_t at) const { return rows_[at].bookmark; }
  // The group row or footer at a position as kept; nullptr on a data row.
  const TGridRow* GroupRowAt(size_t at) const {
    return rows_[at].group < 0 ? nullptr : &groups_[static_cast<size_t>(rows_[at].group)];
  }
  void AddData(int level, TBookmark bookmark) { rows_.push_back({bookmark, level, -1}); }
  void AddGroupRow(TGridRow row);
  void Reserve(size_t rows) { rows_.reserve(rows); }

 private:
  struct TEntry {
    TBookmark bookmark;
    int level;
    int group;  // into groups_; -1 for a data row
  };
  std::vector<TEntry> rows_;
  std::vector<TGridRow> groups_;
};

// The rows a view shows of a dataset's visible rows: filtered, sorted, and
// grouped with collapsed groups left closed; the footer's sums of every
// filtered row.
struct TGridArrangement {
  TGridRows Rows;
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
