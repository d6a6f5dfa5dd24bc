#pragma once
// How the forms lay out their screens. The label-and-box pairs of a document's
// header or a master's page go in two or three columns. Each box is as wide as what it holds (a date box a
// date wide, an amount box an amount wide), the columns pack to the left, and
// the panel is as high as its rows: nothing stretches across a wide screen and
// a lines grid below gets the window's height.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QTableView>

#include <initializer_list>
#include <string>
#include <vector>

namespace tarn {

// Keeps a window inside the free area of its screen: no larger than that area
// (as far as the window's minimum allows) and moved back wholly onto it, so
// that a form shown where nothing places it (a desktop without a window
// manager) is never cut off at the screen's edge. The base forms do it as
// they show.
void KeepOnScreen(QWidget* window);
// Widens a window whose grids need more room across than they have (a list
// of a dozen amounts in a window its buttons made narrower), as far as the
// screen's free area goes. The base forms do it as they show, before keeping
// them on the screen.
void WidenForGrids(QWidget* window);

// A bar of boxes and buttons in one row, as a QHBoxLayout lays them, while the
// row fits the screen; a row wider than the screen (a list's search, dates and
// a dozen buttons) goes on in a second row, so the bar never makes its window
// wider than the screen.
class TBarLayout : public QHBoxLayout {
 public:
  using QHBoxLayout::QHBoxLayout;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Where each item stands when the bar is width wide (rows when one is not enough).
  std::vector<QRect> Places(const QRect& rect) const;
  bool OneRow(int width) const;
};

// The width a grid's heading of several words takes on two lines, broken
// where its longer line is shortest ("Amt.Purchase" over "for STCG"); a
// heading of one word keeps its line.
int TwoLineWidth(const QString& heading, const QFontMetrics& fm);

// Makes the rows of a list of ticks (months, fields, filter values) high
// enough that each tick stands clear of the ticks above and below it.
void GiveTicksRoom(QAbstractItemView* list);

// Box widths in characters of the box's font, by what the box holds.
namespace TBoxChars {
constexpr int Code = 6;       // a port code, a state code
constexpr int Rate = 8;       // 18.000, 1,250.00
constexpr int Quantity = 10;  // 12,345.000
constexpr int Amount = 13;    // 99,99,999.99 and a sign
constexpr int Number = 12;    // a bill or document number
constexpr int Short = 12;     // a type, Yes/No, Dr/Cr, a unit
constexpr int Phone = 14;     // a mobile or phone number
constexpr int Gstin = 16;     // a GSTIN, a PAN
constexpr int Choice = 22;    // a book, a tax category, a group
constexpr int Name = 34;      // an account's or an item's name
constexpr int Line = 42;      // an address line, an e-mail
}  // namespace TBoxChars

// The width of a text box that takes at most maxLength characters, bounded by
// an address line: a code box is a code wide, a name box a name wide.
int BoxCharsFor(int maxLength);

// Fixes the width of a box (line edit, combo or date box) to hold chars
// characters of digits or capitals with its frame and buttons; a date box
// without chars keeps the width of its date.
void SetBoxChars(QWidget* box, int chars);

// The label that names box, made in parent. A caption with a shortcut letter
// draws that letter apart from its neighbours, so it is measured unkerned: a
// pair such as "To" would otherwise lose the edge of its last letter.
QLabel* BoxCaption(const QString& caption, QWidget* box, QWidget* parent);

// Across: left to right, then the next row (a document's header). Down: down
// the first column, then the next one from the top (a master's page whose
// left column is the name and address, the right one its contacts).
enum class TFill { Across, Down };

class TFieldColumns {
 public:
  // The pairs go into panel (which gets the layout) in that many columns of
  // pairs, in the reading order, which is the typing order.
  TFieldColumns(QWidget* panel, int columns, TFill fill = TFill::Across);

  // A label and its box in the next place; chars > 0 fixes the box's width
  // (SetBoxChars), span > 1 lets the box run on over further columns.
  // Further widgets (a weekday, a hint) stand right after the box.
  QLabel* Add(const QString& caption, QWidget* box, int chars = 0, int span = 1,
              std::initializer_list<QWidget*> beside = {});
  // Boxes of one thing over several lines (an address): the caption by the
  // first, the others under it.
  void AddLines(const QString& caption, std::initializer_list<QWidget*> boxes, int chars);
  // The same with a label the form keeps (it shows or hides it with the box).
  void Add(QLabel* label, QWidget* box, int chars = 0, int span = 1, std::initializer_list<QWidget*> beside = {});
  void Add(QLabel* label, QWidget* box, int chars, int span, const std::vector<QWidget*>& beside);
  // Widgets without a label of their own (groups of fields side by side), on
  // a row of their own under everything placed so far, over every column,
  // packed to the left.
  void AddRow(std::initializer_list<QWidget*> widgets);
  void AddRow(const std::vector<QWidget*>& widgets);
  // Across: the next pair starts a row of its own. Down: the next pair starts
  // the next column at the top.
  void NewRow();
  void NextColumn();
  // Leaves the next places empty (the pairs after stand under the ones above).
  void Skip(int places = 1);
  // Once every pair is placed: the rows keep to the top of a panel higher than
  // they need, the spare height stays below them.
  void KeepRowsAtTop();

  QGridLayout* Layout() const { return grid_; }

 private:
  void Place(QWidget* label, QWidget* box, int chars, int span, const std::vector<QWidget*>& beside);
  void Advance();
  QWidget* panel_;
  QGridLayout* grid_;
  int columns_;
  TFill fill_;
  int row_ = 0, column_ = 0;
  int rows_ = 0;  // rows used so far
};

// The label-and-box rows of a small dialog in box (the label names its box),
// each box as wide as SetBoxChars makes it rather than the dialog's width.
QFormLayout* NewFieldRows(QWidget* box);

// A caption and its box (a search or filter box over a list) on a line of
// their own, the box taking the line's width; the caption names the box.
QHBoxLayout* CaptionedLine(const QString& caption, QWidget* box);

// A panel at the top of a page (a master's page, a dialog's body) for its
// boxes; the page's spare height stays below it.
QWidget* FieldsPanelAtTop(QWidget* page);

// The panel takes the height its rows need and no more, also when rows show
// or hide later: the rest of the window goes to what lies below it.
void FitHeightToContents(QWidget* panel);

// Every column of the grid as wide as its heading and cells need, also as
// they change; the description column (a name, an item) takes the spare width.
void FitColumnsToContents(QTableView* grid, int descriptionColumn);

// A grid over a dataset (TDataSetModel) shows the fields named and hides the
// others (keys, parents, the columns a list carries for its own use), also
// after its model starts again.
void ShowFieldColumns(QTableView* grid, const std::vector<std::string>& fields);

}  // namespace tarn
