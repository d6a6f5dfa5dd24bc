#pragma once
// The grid of the register screens: a dataset shown through a view the user
// arranges (GridView.h): columns moved by dragging their headers, widths,
// sorting by a header click, grouping by dragging a header into the panel
// above the grid (or from the column menu), filters per column, the footer of
// totals under the grid and the sums under every group. The keyboard reaches
// everything: the menu key (or Shift+F10) opens the focused column's menu,
// Enter opens a data row or closes and opens a group.
#include <QAbstractTableModel>
#include <QLabel>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/GridView.h"

class QMenu;

namespace tarn {

class TGroupGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TGroupGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void Show(TDataSet* data, TGridView* view);
  // Arranges the rows again (after a load, a filter, a sort, a grouping).
  void Rebuild();
  // Closes an open group, opens a closed one.
  void Toggle(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The row at a position as the grid draws it; none outside the rows.
  std::optional<TGridRow> RowAt(int row) const;
  // A group row or footer as arranged; nullptr on a data row and outside.
  const TGridRow* GroupRowAt(int row) const;
  bool IsGroupRow(int row) const;
  const TGridColumn* ColumnAt(int column) const;
  int ColumnOf(const std::string& field) const;  // -1 when not shown
  // The column where the footers' captions stand: the first shown that sums nothing; -1 when none.
  int CaptionColumn() const;
  // The dataset row of a data row; -1 on group rows, footers and outside.
  TBookmark BookmarkAt(int row) const;
  const TGridArrangement& Arrangement() const { return arranged_; }
  TDataSet* DataSet() const { return data_; }
  TGridView* View() const { return view_; }

 private:
  TDataSet* data_ = nullptr;
  TGridView* view_ = nullptr;
  // The view's shown columns as of the last arrangement: copies, so the grid
  // never reads a column the view has since moved or dropped.
  std::vector<TGridColumn> shown_;
  TGridArrangement arranged_;
  std::vector<std::string> collapsed_;
};

// The totals under the grid: one row, the columns of the grid.
class TGridFooterModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TGridFooterModel(const TGroupGridModel& grid, QObject* parent = nullptr);
  void Refresh();
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TGroupGridModel& grid_;
};

class TGroupGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TGroupGrid(QWidget* parent = nullptr);

  QLabel* GroupPanel = nullptr;
  QTableView* Table = nullptr;
  QTableView* FooterTable = nullptr;
  TGroupGridModel Model;
  TGridFooterModel Footer{Model};

  // Shows the view of the dataset; Reload after the dataset was loaded again.
  void Show(TDataSet* data, TGridView* view);
  void Reload();
  TGridView* View() const { return Model.View(); }
  // The dataset row of the focused grid row; -1 on a group row or footer.
  TBookmark FocusedBookmark() const;
  int FocusedRow() const;
  void FocusRow(int row);
  // The footer's text of a field ("" when it is not shown or not summed).
  QString FooterText(const std::string& field) const;

  // The user's arrangements, as the column menu runs them (column: shown position).
  void GroupByColumn(int column);
  void ClearGrouping();
  void SortByColumn(int column, bool descending);
  void HideColumn(int column);
  void FilterColumn(int column, const std::string& text);
  void ClearFilters();
  // Writes the grid as it shows, footer included, to the report folder's
  // workbook of the title; the file written.
  std::string Export(const std::string& title) const;

  // A grid whose arrangement is the screen's own: no grouping panel, no
  // moving, sorting or filtering by the user; the right click (or the menu
  // key) on a row opens OnRowMenu instead of the column menu.
  void SetUserArranges(bool on);
  std::function<void()> OnOpenRow;       // Enter or a double click on a data row
  std::function<void(const QPoint&)> OnRowMenu;  // where, in global coordinates
  std::function<void()> OnColumnSetup;   // "Column Setup" of the column menu; none: not offered

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Arranged();
  void ApplyWidths();
  void ShowColumnMenu(int column, const QPoint& at);
  void AskFilter(int column);
  bool applying_ = false;
  bool userArranges_ = true;
  bool droppedOnPanel_ = false;
  int pressedSection_ = -1;
};

}  // namespace tarn
