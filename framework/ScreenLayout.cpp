/*
 * Sizes and places windows, bars, entry boxes and grids from font, style and screen measurements.
 * TBarLayout acts as a plain horizontal layout while its items fit in one row and otherwise wraps
 * them, with Places serving both its height and its final geometry. TFieldColumns lays caption and
 * box pairs into a grid, moving a row and column cursor along as pairs are added, so the order of
 * the calls is the order on the screen. The grid helpers hook onto the model's reset, because a
 * reset gives the header new sections.
 */
#include "framework/ScreenLayout.h"

#include <QAbstractSpinBox>
#include <algorithm>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/DataSetModel.h"

namespace tarn {

void KeepOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // What the window manager's frame adds, once it is known.
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  // The window is never made smaller than its contents need, even when that is more than the
  // screen has.
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
  window->resize(window->size().boundedTo(room.size() - frame).expandedTo(least));
  const QRect at = window->frameGeometry();
  // Right and bottom are pulled in first, then left and top win, so a window too large for the
  // screen keeps its upper left corner visible. With a room from 0 to 1919, a frame 800 wide at
  // 1500 moves to 1120.
  const int x = std::max(room.left(), std::min(at.left(), room.right() + 1 - at.width()));
  const int y = std::max(room.top(), std::min(at.top(), room.bottom() + 1 - at.height()));
  if (x != at.left() || y != at.top()) window->move(x, y);
}

// ---------------------------------------------------------------- a bar that wraps

namespace {

// The widest a bar may be on its screen: what the screen leaves beside the
// window's and the pages' margins around the bar.
int BarRoom(const QWidget* bar) {
  const QScreen* screen = bar ? bar->screen() : nullptr;
  return screen ? screen->availableGeometry().width() - 80 : QWIDGETSIZE_MAX;
}

}  // namespace

// Asks the base class for the width of all items side by side; the layout's own minimumSize may
// already be the reduced one.
bool TBarLayout::OneRow(int width) const { return QHBoxLayout::minimumSize().width() <= width; }

// A row wider than the screen's room would force the window off the screen, so a smaller minimum
// is reported. With a row of 2500, a room of 1840, no item wider than that and margins of 9 on
// each side, it is 1858. The height stays that of one row; heightForWidth adds the wrapped rows.
QSize TBarLayout::minimumSize() const {
  const QSize row = QHBoxLayout::minimumSize();
  if (row.width() <= BarRoom(parentWidget())) return row;
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    if (QLayoutItem* item = itemAt(i); !item->isEmpty()) widest = std::max(widest, item->minimumSize().width());
  const QMargins m = contentsMargins();
  return {std::min(row.width(), std::max(widest, BarRoom(parentWidget())) + m.left() + m.right()), row.height()};
}

bool TBarLayout::hasHeightForWidth() const { return true; }

int TBarLayout::heightForWidth(int width) const {
  if (OneRow(width)) return QHBoxLayout::minimumSize().height();
  int bottom = 0;
  // The rectangle needs no height, as only its width decides the wrapping. QRect's bottom is the
  // last pixel inside, hence the 1, and the empty rectangle of a skipped item then counts as 0.
  for (const QRect& at : Places(QRect(0, 0, width, 0))) bottom = std::max(bottom, at.bottom() + 1);
  return bottom + contentsMargins().bottom();
}

// The result has one rectangle per item index, and hidden items and spacers keep an empty one so
// the indexes still match. With 300 pixels inside, a gap of 6 and three items of 140, the first
// two start at 0 and 146, and the third, which would end at 432, starts the next row.
std::vector<QRect> TBarLayout::Places(const QRect& rect) const {
  const QRect inside = rect.marginsRemoved(contentsMargins());
  // Qt gives a negative spacing when the style sets no single value.
  const int gap = std::max(spacing(), 0);
  std::vector<QRect> places(static_cast<size_t>(count()));
  int x = inside.left(), y = inside.top(), rowHeight = 0;
  std::vector<int> row;
  auto endRow = [&] {
    // Items get the height of the tallest in their row, known only once the row is complete.
    for (int i : row) places[static_cast<size_t>(i)].setHeight(rowHeight);
    y += rowHeight + gap;
    x = inside.left();
    rowHeight = 0;
    row.clear();
  };
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (item->isEmpty() || item->spacerItem()) continue;
    const QSize size = item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
    const int width = std::min(size.width(), inside.width());
    // The first item of a row never wraps, however wide, or an empty row would precede it.
    if (!row.empty() && x + width > inside.right() + 1) endRow();
    places[static_cast<size_t>(i)] = QRect(x, y, width, size.height());
    rowHeight = std::max(rowHeight, size.height());
    row.push_back(i);
    x += width + gap;
  }
  if (!row.empty()) endRow();
  return places;
}

void TBarLayout::setGeometry(const QRect& rect) {
  if (OneRow(rect.width())) {
    QHBoxLayout::setGeometry(rect);
    return;
  }
  // The base QLayout just records the rectangle; QHBoxLayout's version would arrange the items in
  // one row again.
  QLayout::setGeometry(rect);
  const std::vector<QRect> places = Places(rect);
  for (int i = 0; i < count(); ++i)
    if (QLayoutItem* item = itemAt(i); !item->isEmpty() && !item->spacerItem()) item->setGeometry(places[static_cast<size_t>(i)]);
}

namespace {

// Makes each row at least 8 pixels taller than the style's tick box, so ticks in neighbouring rows
// do not touch. Without a view to ask, 13 stands for the tick's height.
class TTickRowsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QWidget* view = option.widget;
    const int tick = view ? view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view) : 13;
    size.setHeight(std::max(size.height(), tick + 8));
    return size;
  }
};

}  // namespace

// Tries each break between words and takes the one whose longer line is shortest. With words 30,
// 42 and 30 wide and spaces of 4, the whole is 110 and either break gives 76. A single word keeps
// its full width.
int TwoLineWidth(const QString& heading, const QFontMetrics& fm) {
  const QStringList words = heading.split(' ', Qt::SkipEmptyParts);
  int best = fm.horizontalAdvance(heading);
  for (int at = 1; at < words.size(); ++at)
    best = std::min(best, std::max(fm.horizontalAdvance(words.mid(0, at).join(' ')),
                                   fm.horizontalAdvance(words.mid(at).join(' '))));
  return best;
}

// A view does not own its delegate, so the list is made its parent and deletes it.
void GiveTicksRoom(QAbstractItemView* list) { list->setItemDelegate(new TTickRowsDelegate(list)); }

void WidenForGrids(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) return;
  // The largest shortage is taken, not the sum: a wider window is expected to widen each grid.
  int lacking = 0;
  for (QTableView* grid : window->findChildren<QTableView*>()) {
    // Grids on hidden pages or not yet laid out have no meaningful viewport width.
    if (!grid->isVisibleTo(window) || grid->viewport()->width() <= 0) continue;
    lacking = std::max(lacking, grid->horizontalHeader()->length() - grid->viewport()->width());
  }
  if (lacking <= 0) return;
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  const int room = screen->availableGeometry().width() - frame.width();
  // Widens as far as the screen allows and never narrows: a window of 1000 lacking 300 with room
  // for 1200 becomes 1200, and one already wider than the room keeps its width.
  window->resize(std::min(window->width() + lacking, std::max(room, window->width())), window->height());
}

// One character more than the longest text, held between the Code and Line widths.
int BoxCharsFor(int maxLength) { return std::clamp(maxLength + 1, TBoxChars::Code, TBoxChars::Line); }

void SetBoxChars(QWidget* box, int chars) {
  auto* spin = qobject_cast<QAbstractSpinBox*>(box);
  if (spin && (chars <= 0 || qobject_cast<QDateTimeEdit*>(box))) {
    // A date box is as wide as its date in its own display format.
    box->setFixedWidth(box->sizeHint().width());
    return;
  }
  // Other boxes without a character count keep their own sizing.
  if (chars <= 0) return;
  const QFontMetrics fm(box->font());
  // Widths are counted in digits, so a box for 10 characters holds ten zeros of its own font.
  const int text = fm.horizontalAdvance(QString(chars, QLatin1Char('0')));
  int width = text;
  if (spin) {
    // A number box is a number wide, whatever its range, with its buttons.
    QStyleOptionSpinBox option;
    // The style works out frame and buttons from these options, so they must mirror the box's own
    // settings.
    option.initFrom(spin);
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    width = spin->style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(text + 2, fm.height()), spin).width();
  } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    width = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, fm.height()), combo).width();
  } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    // A line edit's own hint is 17 'x' wide with its frame and margins.
    width = text + edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
  }
  box->setFixedWidth(width);
}

QLabel* BoxCaption(const QString& caption, QWidget* box, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(box);
  // A doubled ampersand is a literal one, so "A && B" has no shortcut while "&Name" has. Only
  // captions with a shortcut lose their kerning.
  if (QString(caption).remove("&&").contains('&')) {
    QFont font = label->font();
    font.setKerning(false);
    label->setFont(font);
  }
  return label;
}

// Each pair takes two grid columns, the caption at 2c and the box at 2c + 1. Three columns of
// pairs use 0 to 5, and column 6 takes the spare width.
TFieldColumns::TFieldColumns(QWidget* panel, int columns, TFill fill)
    : panel_(panel), grid_(new QGridLayout(panel)), columns_(std::max(columns, 1)), fill_(fill) {
  grid_->setHorizontalSpacing(6);
  grid_->setVerticalSpacing(4);
  // The space right of the last column stays empty: the pairs pack to the left.
  grid_->setColumnStretch(2 * columns_, 1);
}

QLabel* TFieldColumns::Add(const QString& caption, QWidget* box, int chars, int span,
                           std::initializer_list<QWidget*> beside) {
  QLabel* label = BoxCaption(caption, box, panel_);
  Place(label, box, chars, span, std::vector<QWidget*>(beside));
  return label;
}

// Later lines get an empty caption, which keeps their boxes under the first one.
void TFieldColumns::AddLines(const QString& caption, std::initializer_list<QWidget*> boxes, int chars) {
  bool first = true;
  for (QWidget* box : boxes) {
    Add(first ? caption : QString(), box, chars);
    first = false;
  }
}

void TFieldColumns::Add(QLabel* label, QWidget* box, int chars, int span, std::initializer_list<QWidget*> beside) {
  Place(label, box, chars, span, std::vector<QWidget*>(beside));
}

void TFieldColumns::Add(QLabel* label, QWidget* box, int chars, int span, const std::vector<QWidget*>& beside) {
  Place(label, box, chars, span, beside);
}

// Puts a pair at the cursor and moves on: one row down when filling down, span columns right when
// filling across. Filling across, a pair that does not fit in the rest of the row starts a new
// one: with three columns, a span of 2 at column 2 goes to the next row's start.
void TFieldColumns::Place(QWidget* label, QWidget* box, int chars, int span, const std::vector<QWidget*>& beside) {
  // Filling down, the span is cut to the columns left, so the row check below never sends a pair
  // to the next column.
  span = std::clamp(span, 1, fill_ == TFill::Down ? columns_ - column_ : columns_);
  if (column_ + span > columns_) NewRow();
  SetBoxChars(box, chars);
  const int at = 2 * column_;
  // A gap before every column of pairs but the first.
  if (label) {
    if (column_ > 0) label->setContentsMargins(12, 0, 0, 0);
    grid_->addWidget(label, row_, at, Qt::AlignLeft | Qt::AlignVCenter);
  }
  // A wider box also covers the captions and boxes of the pairs it displaces: a span of 2 takes 3
  // cells.
  const int cells = 2 * span - 1;
  if (beside.empty()) {
    grid_->addWidget(box, row_, at + 1, 1, cells, Qt::AlignLeft | Qt::AlignVCenter);
  } else {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(box);
    for (QWidget* w : beside) line->addWidget(w);
    // The stretch keeps the box and its companions together at the left of their cells.
    line->addStretch(1);
    grid_->addLayout(line, row_, at + 1, 1, cells);
  }
  // Remembers the depth of the longest column, below which AddRow and KeepRowsAtTop work.
  rows_ = std::max(rows_, row_ + 1);
  if (fill_ == TFill::Down) {
    ++row_;
    return;
  }
  column_ += span;
  if (column_ >= columns_) NewRow();
}

void TFieldColumns::Advance() {
  if (fill_ == TFill::Down) {
    ++row_;
  } else if (++column_ >= columns_) {
    NewRow();
  }
}

void TFieldColumns::AddRow(std::initializer_list<QWidget*> widgets) { AddRow(std::vector<QWidget*>(widgets)); }

void TFieldColumns::AddRow(const std::vector<QWidget*>& widgets) {
  // Starts below all pairs placed so far, not below the cursor, which may stand in a shorter
  // column, and leaves the cursor at the left of the row after.
  row_ = rows_;
  column_ = 0;
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) line->addWidget(w, 0, Qt::AlignTop);
  line->addStretch(1);
  grid_->addLayout(line, row_, 0, 1, 2 * columns_ + 1);
  rows_ = ++row_;
}

void TFieldColumns::Skip(int places) {
  for (int i = 0; i < places; ++i) Advance();
}

// Gives the spare height to the first unused row, so it belongs after the last pair: a pair added
// later would land in the stretching row.
void TFieldColumns::KeepRowsAtTop() { grid_->setRowStretch(rows_, 1); }

void TFieldColumns::NewRow() {
  if (fill_ == TFill::Down) {
    NextColumn();
    return;
  }
  if (column_ == 0) return;  // a row just begun
  ++row_;
  column_ = 0;
}

void TFieldColumns::NextColumn() {
  if (fill_ == TFill::Across) {
    NewRow();
    return;
  }
  column_ = std::min(column_ + 1, columns_ - 1);
  row_ = 0;
}

QFormLayout* NewFieldRows(QWidget* box) {
  auto* form = new QFormLayout(box);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  return form;
}

// The stretch below the panel takes the page's spare height, so the fields do not spread apart.
QWidget* FieldsPanelAtTop(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  auto* panel = new QWidget(page);
  column->addWidget(panel);
  column->addStretch(1);
  return panel;
}

QHBoxLayout* CaptionedLine(const QString& caption, QWidget* box) {
  auto* line = new QHBoxLayout;
  line->addWidget(BoxCaption(caption, box, box->parentWidget()));
  line->addWidget(box, 1);
  return line;
}

// Lifts limits set earlier, then fixes the height policy, so that layouts give the panel the
// height its contents ask for.
void FitHeightToContents(QWidget* panel) {
  panel->setMinimumHeight(0);
  panel->setMaximumHeight(QWIDGETSIZE_MAX);
  panel->setSizePolicy(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void FitColumnsToContents(QTableView* grid, int descriptionColumn) {
  QHeaderView* header = grid->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(false);
  // A negative column means that none takes the spare width, and all stay as wide as their
  // contents.
  if (descriptionColumn < 0) return;
  header->setSectionResizeMode(descriptionColumn, QHeaderView::Stretch);
  // A model that starts again gives the header new sections: the description keeps the spare width.
  if (QAbstractItemModel* model = grid->model())
    QObject::connect(model, &QAbstractItemModel::modelReset, header, [header, descriptionColumn] {
      // The model may come back with fewer columns, so the index is checked against the header
      // again at each reset.
      if (descriptionColumn < header->count()) header->setSectionResizeMode(descriptionColumn, QHeaderView::Stretch);
    });
}

// Hides the columns whose field is not in the list, whatever the case of the names. The grid needs
// its TDataSetModel set beforehand, or nothing happens.
void ShowFieldColumns(QTableView* grid, const std::vector<std::string>& fields) {
  auto* model = qobject_cast<TDataSetModel*>(grid->model());
  if (!model) return;
  // The field list is captured by copy, because the function runs again at later resets, when the
  // caller's list may be gone.
  auto apply = [grid, model, fields] {
    for (int c = 0; c < model->columnCount(); ++c) {
      const std::string& name = model->FieldOfColumn(c).FieldName();
      const bool shown = std::any_of(fields.begin(), fields.end(),
                                     [&name](const std::string& f) { return CompareTextNoCase(f, name) == 0; });
      grid->setColumnHidden(c, !shown);
    }
  };
  apply();
  QObject::connect(model, &QAbstractItemModel::modelReset, grid, apply);
}

}  // namespace tarn
