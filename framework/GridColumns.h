#pragma once
// A grid's columns as a table: field, caption, format and width class. One
// set-up turns the table into the grid over a dataset (TDataSetModel): the
// declared columns in their order with their captions, every number in its
// format through the display formatter, the other fields hidden, each column
// as wide as its content and its kind of figure need, the description column
// taking the spare width within bounds. The set-up holds again after the
// dataset opens anew.
//
//   const TColumnDef kLines[] = {
//       {.field = "ItemID", .caption = "Goods Name", .width = TWidth::Description},
//       {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
//       {.field = "Net", .caption = "Net Amount", .format = kMoney},
//   };
//   SetUpGrid(cxGrid1, kLines);
//
// TGridTotals puts total boxes under the columns they sum, and keeps them
// there as the columns are resized, moved or scrolled.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"
#include "framework/HeaderFields.h"
#include "platform/DataSetModel.h"

namespace tarn {

struct TColumnDef {
  const char* field = "";
  const char* caption = "";
  TFormat format = kText;
  TWidth width = TWidth::Auto;  // Description: the column that takes the spare width
  bool hidden = false;          // starts hidden; the form shows it by its rules
  int pixels = 0;               // a width the screen's layout fixes: the column is at least that wide
};

void SetUpGrid(QTableView* grid, std::span<const TColumnDef> columns);

// The drill-down of a return's section: a page control (pages) filling panel
// with one page, captioned caption, of read-only rows chosen whole. The grid
// it returns waits for its model and SetUpGrid.
QTableView* ReadOnlyRowsPage(QWidget* panel, QTabWidget*& pages, const QString& caption);

// The characters a column of its kind of figure keeps at the least beside its
// content (a grid arranged by its user keeps the same room).
int ColumnChars(const TColumnDef& column);
// That room in pixels of the grid's font: the widest figure of its kind as it
// is drawn ("9999999.99", "00/00/0000"), a code's characters as digits.
int ColumnRoom(const TColumnDef& column, const QFontMetrics& fm);

// Changes the form's rules make after the set-up: a caption that follows a
// setting (UTGST for SGST, the firm's own column titles), a column shown or
// hidden. The field must be one of the declared ones.
void SetColumnCaption(QTableView* grid, const std::string& field, const std::string& caption);
void ShowGridColumn(QTableView* grid, const std::string& field, bool shown);
bool GridColumnShown(QTableView* grid, const std::string& field);
// The grid's column (the model's) of a declared field; -1 when not declared.
int GridColumnOf(QTableView* grid, const std::string& field);
// Lays the columns out again (after the form changed what a column holds).
void FitGridColumns(QTableView* grid);

// The grid's shown columns in the order they stand, as the checks of the
// screens read them.
struct TShownColumn {
  int column = -1;  // the model's column
  std::string field, caption;
  TFormat format;
  bool declared = false;  // set up through SetUpGrid
};
std::vector<TShownColumn> ShownColumns(QTableView* grid);

// A figure outside a grid that shows in a shape its layout fixes (the GST
// slabs' "05.00 %"), or that is no figure of the books at all (the
// calculator's display as typed, a download's progress), marked so for the
// checks of the screens.
void MarkFigureShape(QWidget* box, const TFormat& format);
void MarkNotAFigure(QWidget* box);
struct TFigureMark {
  bool figure = true;  // false: no figure of the books
  TFigure kind = TFigure::Text;
  std::string picture, suffix;  // empty: none
  int decimals = -1;
  TDigits digits = TDigits::Picture;
  TFormat Format() const {
    return {kind, picture.empty() ? nullptr : picture.c_str(), decimals, suffix.empty() ? nullptr : suffix.c_str(),
            digits};
  }
};
// The mark a box carries; none when it has none.
std::optional<TFigureMark> FigureMarkOf(const QWidget* box);

class TGridTotals : public QWidget {
  Q_OBJECT
 public:
  // Sits under grid (in the same window); caption stands left of the first box.
  TGridTotals(QTableView* grid, const QString& caption, QWidget* parent);
  // A read-only box under the column of field, named name.
  QLineEdit* AddTotal(const std::string& field, const char* name);
  // The same with a shape of its own (a footer "0" under "0.00" amounts).
  QLineEdit* AddTotal(const std::string& field, const char* name, const TFormat& format);
  // The total of field in the column's format.
  void ShowTotal(const std::string& field, double value);
  QLineEdit* Total(const std::string& field) const;
  QLabel* CaptionLabel() const { return caption_; }
  QTableView* Grid() const { return grid_; }
  // The shape a field's total shows in: its own, else its column's.
  TFormat FormatOf(const std::string& field) const;
  // The boxes by field, as the checks of the screens read them.
  const std::vector<std::pair<std::string, QLineEdit*>>& Boxes() const { return totals_; }
  // What the totals add up when it is not every row of their grid: only the
  // rows whose whenField reads when (a formula's inputs, the ticked rows), and
  // the rows of other grids too (a voucher's lines and its tax lines). A total
  // under a column of texts counts its rows. The checks of the screens read it.
  void SumRowsWhere(const std::string& whenField, const std::string& when);
  void SumAlso(QTableView* grid);
  const std::pair<std::string, std::string>& RowsWhere() const { return where_; }
  const std::vector<QTableView*>& AlsoSummed() const { return also_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Place();
  QTableView* grid_;
  QLabel* caption_;
  std::vector<std::pair<std::string, QLineEdit*>> totals_;
  std::vector<std::pair<std::string, TFormat>> formats_;  // the totals with a shape of their own
  std::pair<std::string, std::string> where_;
  std::vector<QTableView*> also_;
};

}  // namespace tarn
