/*
 * Shows a dataset as the user arranged it: a panel naming the grouping and filters, a table of
 * arranged rows, and a one-row table of grand totals below. An action such as sorting or grouping
 * changes the TGridView, then Model.Rebuild arranges the rows afresh, then Arranged fits spans,
 * widths, panel text and the sort mark to the result, in that order. The footer model stores
 * nothing and reads its columns and totals from the grid model. While the widget itself moves or
 * resizes header sections, applying_ is set, so the header's signals are not taken for the user's
 * doing.
 */
#include "books/GroupGrid.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "books/BookScreen.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/ScreenLayout.h"

namespace tarn {

namespace {

const QColor kWhite(255, 255, 255), kGroupRow(224, 224, 224), kFooterRow(240, 240, 232);

// False also for a missing or closed dataset and for a field it lacks, so a true answer means
// FindField will find the field.
bool NumericField(TDataSet* data, const std::string& field) {
  if (!data || !data->Active()) return false;
  const TField* f = data->FindField(field);
  return f && f->IsNumeric();
}

QString SumText(const TGridView& view, double value) {
  return QString::fromStdString(DisplayFigure(value, view.SumFormat));
}

}  // namespace

// ---- The rows ---------------------------------------------------------------------

void TGroupGridModel::Show(TDataSet* data, TGridView* view) {
  data_ = data;
  view_ = view;
  // Closed groups are remembered by key for one view only; a newly shown view starts with its
  // groups open.
  collapsed_.clear();
  Rebuild();
}

// Copies the shown columns and arranges the rows anew between the reset signals. Pointers got
// earlier from ColumnAt and GroupRowAt point into what is replaced here, so callers must finish
// with them first. A width the user drags goes to the view's column and reaches the copy at the
// next Rebuild.
void TGroupGridModel::Rebuild() {
  beginResetModel();
  shown_.clear();
  if (view_)
    for (const TGridColumn* c : view_->Shown()) shown_.push_back(*c);
  arranged_ = data_ && view_ ? ArrangeRows(*data_, *view_, collapsed_) : TGridArrangement{};
  endResetModel();
}

// Opens a closed group or closes an open one; data rows, footers and rows out of range are
// ignored. In a view grouped by one field, closing the group GST puts "\x1fGST" in collapsed_, and
// the next call takes it out. The key is used before Rebuild replaces the row that r points to.
void TGroupGridModel::Toggle(int row) {
  const TGridRow* r = GroupRowAt(row);
  if (!r || r->Kind != TGridRow::Group) return;
  auto at = std::find(collapsed_.begin(), collapsed_.end(), r->GroupKey);
  if (at == collapsed_.end()) collapsed_.push_back(r->GroupKey);
  else collapsed_.erase(at);
  Rebuild();
}

int TGroupGridModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: no cell has children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(arranged_.Rows.size());
}

int TGroupGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

// Returns a copy, which stays good across a Rebuild, unlike the pointer GroupRowAt gives.
std::optional<TGridRow> TGroupGridModel::RowAt(int row) const {
  if (row < 0 || row >= rowCount()) return std::nullopt;
  return arranged_.Rows[static_cast<size_t>(row)];
}

const TGridRow* TGroupGridModel::GroupRowAt(int row) const {
  return row >= 0 && row < rowCount() ? arranged_.Rows.GroupRowAt(static_cast<size_t>(row)) : nullptr;
}

bool TGroupGridModel::IsGroupRow(int row) const {
  return row >= 0 && row < rowCount() && arranged_.Rows.KindAt(static_cast<size_t>(row)) == TGridRow::Group;
}

const TGridColumn* TGroupGridModel::ColumnAt(int column) const {
  return column >= 0 && column < columnCount() ? &shown_[static_cast<size_t>(column)] : nullptr;
}

// The first shown column that sums nothing holds the caption of a row of sums; -1 when every shown
// column is summed. With No, Party, Kind and a summed Net shown, it is 0.
int TGroupGridModel::CaptionColumn() const {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (!shown_[i].Summed) return static_cast<int>(i);
  return -1;
}

int TGroupGridModel::ColumnOf(const std::string& field) const {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].Field == field) return static_cast<int>(i);
  return -1;
}

// Gives -1 for group rows, group footers and positions out of range, so callers can pass
// FocusedRow's -1 straight in.
TBookmark TGroupGridModel::BookmarkAt(int row) const {
  if (row < 0 || row >= rowCount() || GroupRowAt(row)) return -1;
  return arranged_.Rows.BookmarkAt(static_cast<size_t>(row));
}

QVariant TGroupGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    const TGridColumn* c = ColumnAt(section);
    return c ? QString::fromStdString(c->Caption) : QVariant();
  }
  // Blank text replaces the row numbers the base class would give.
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
  return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TGroupGridModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  const TGridColumn* c = ColumnAt(index.column());
  if (row < 0 || row >= rowCount() || !c) return {};
  // Group rows and footers are kept whole; a data row is its bookmark.
  const TGridRow* g = GroupRowAt(row);
  const TGridRow::TKind kind = g ? g->Kind : TGridRow::Data;
  const bool numeric = NumericField(data_, c->Field);
  switch (role) {
    case Qt::BackgroundRole:
      return QBrush(kind == TGridRow::Data ? kWhite : kind == TGridRow::Group ? kGroupRow : kFooterRow);
    case Qt::FontRole:
      if (kind != TGridRow::Data) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      // Sums stand right like figures, while the caption of a footer row and the whole of a group
      // row read from the left.
      if (kind == TGridRow::Group || (kind == TGridRow::GroupFooter && index.column() == CaptionColumn()))
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      return numeric || kind == TGridRow::GroupFooter ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DisplayRole:
    case Qt::EditRole: {
      if (kind == TGridRow::Group)
        return index.column() == 0 ? QString(g->Level * 4, ' ') + QString::fromStdString(g->Text) : QString();
      if (kind == TGridRow::GroupFooter) {
        // The caption column is never a summed one, so answering with the caption first hides no
        // sum.
        if (index.column() == CaptionColumn()) return QString::fromStdString(g->Text);
        auto sum = g->Sums.find(c->Field);
        if (!c->Summed || sum == g->Sums.end()) return QString();
        // The edit role hands out the bare number and the display role the text in the view's
        // SumFormat.
        return role == Qt::EditRole ? QVariant(sum->second) : QVariant(SumText(*view_, sum->second));
      }
      const TBookmark bookmark = arranged_.Rows.BookmarkAt(static_cast<size_t>(row));
      // For a numeric field the edit role gives the stored value as a double, not its formatted
      // text. An empty value falls through to CellText, so that it does not turn into a 0.
      if (role == Qt::EditRole && numeric) {
        const TField* f = data_->FindField(c->Field);
        const TValue& v = data_->RowValues(bookmark)[f->Index()];
        if (!std::holds_alternative<std::monostate>(v)) return ValueToDouble(v);
      }
      return QString::fromStdString(CellText(*data_, bookmark, *c));
    }
    default: return {};
  }
}

// Keeps a reference to the grid model, which must outlive this one.
TGridFooterModel::TGridFooterModel(const TGroupGridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

// There is nothing to update between the two calls: the reset only makes the footer table read the
// columns and totals again. It has to follow each Rebuild of the grid model, whose column count
// this model passes on.
void TGridFooterModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int TGridFooterModel::rowCount(const QModelIndex& parent) const {
  // No row without a view or with the view's Footer off. A valid index therefore implies a view,
  // which data relies on when it reads View().
  return parent.isValid() || !grid_.View() || !grid_.View()->Footer ? 0 : 1;
}

int TGridFooterModel::columnCount(const QModelIndex& parent) const { return grid_.columnCount(parent); }

QVariant TGridFooterModel::data(const QModelIndex& index, int role) const {
  const TGridColumn* c = grid_.ColumnAt(index.column());
  if (!c || index.row() != 0) return {};
  const bool caption = index.column() == grid_.CaptionColumn();
  if (role == Qt::TextAlignmentRole) return QVariant((caption ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  if (role == Qt::BackgroundRole) return QBrush(kFooterRow);
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (caption) return QString::fromStdString(grid_.View()->FooterCaption);
  const auto& totals = grid_.Arrangement().Totals;
  auto t = totals.find(c->Field);
  // A column that is not summed, or has no total, shows blank rather than 0.
  if (!c->Summed || t == totals.end()) return QString();
  return role == Qt::EditRole ? QVariant(t->second) : QVariant(SumText(*grid_.View(), t->second));
}

// ---- The widget -------------------------------------------------------------------

namespace {

// The grid as it shows with its footer as the last row, for the export.
class TGridExportModel : public QAbstractTableModel {
 public:
  TGridExportModel(const TGroupGridModel& grid, const TGridFooterModel& footer) : grid_(grid), footer_(footer) {}
  int rowCount(const QModelIndex& = {}) const override { return grid_.rowCount() + footer_.rowCount(); }
  int columnCount(const QModelIndex& = {}) const override { return grid_.columnCount(); }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    return grid_.headerData(section, o, role);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Rows past the grid's own are the footer's: with 9 grid rows, row 9 reads footer row 0. The
    // index is rebuilt for the model asked, since an index belongs to the model that made it.
    if (index.row() < grid_.rowCount()) return grid_.data(grid_.index(index.row(), index.column()), role);
    return footer_.data(footer_.index(index.row() - grid_.rowCount(), index.column()), role);
  }

 private:
  const TGroupGridModel& grid_;
  const TGridFooterModel& footer_;
};

}  // namespace

TGroupGrid::TGroupGrid(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  GroupPanel = new QLabel(this);
  GroupPanel->setObjectName("GroupPanel");
  GroupPanel->setFrameShape(QFrame::StyledPanel);
  GroupPanel->setMinimumHeight(GroupPanel->fontMetrics().height() + 12);
  GroupPanel->setStyleSheet("QLabel { background: #d8dde6; color: #3a3a3a; padding: 3px; }");
  GroupPanel->installEventFilter(this);
  layout->addWidget(GroupPanel);

  Table = BookGridView(this, &Model, "cxGridList");
  Table->verticalHeader()->setVisible(false);
  Table->setWordWrap(false);
  QHeaderView* header = Table->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  header->viewport()->installEventFilter(this);
  Table->installEventFilter(this);
  layout->addWidget(Table, 1);

  FooterTable = new QTableView(this);
  FooterTable->setObjectName("cxGridFooter");
  FooterTable->setModel(&Footer);
  FooterTable->horizontalHeader()->setVisible(false);
  FooterTable->verticalHeader()->setVisible(false);
  FooterTable->setFocusPolicy(Qt::NoFocus);
  FooterTable->setSelectionMode(QAbstractItemView::NoSelection);
  FooterTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FooterTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The footer row is as high as a grid row, and the table is fixed to that one row and its frame.
  FooterTable->verticalHeader()->setDefaultSectionSize(Table->verticalHeader()->defaultSectionSize());
  FooterTable->setFixedHeight(FooterTable->verticalHeader()->defaultSectionSize() + 2 * FooterTable->frameWidth());
  layout->addWidget(FooterTable);

  // The footer has no scroll bars of its own, so it follows the grid's to keep each total under
  // its column.
  connect(Table->horizontalScrollBar(), &QScrollBar::valueChanged, FooterTable->horizontalScrollBar(),
          &QScrollBar::setValue);
  // The footer column follows each resize, but only the user's own is stored in the view. Storing
  // a computed width would replace Width 0 and stop the column from fitting its content.
  connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int width) {
    FooterTable->setColumnWidth(logical, width);
    if (applying_) return;
    if (const TGridColumn* c = Model.ColumnAt(logical))
      if (TGridColumn* own = View()->Column(c->Field)) own->Width = width;
  });
  connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
    if (applying_) return;
    // The view keeps the order; the header goes back to showing the model's.
    applying_ = true;
    // Moving the section back emits sectionMoved again, which applying_ makes the handler ignore.
    // With the header always back in the model's order, from and to are positions among the shown
    // columns, as MoveShown expects. Dragging column 3 to the front gives MoveShown(3, 0).
    header->moveSection(to, from);
    applying_ = false;
    // A header dropped on the panel is there to group, so the order of the columns stays.
    if (droppedOnPanel_ || !View()) return;
    View()->MoveShown(from, to);
    Model.Rebuild();
    Arranged();
  });
  connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
    const TGridColumn* c = Model.ColumnAt(logical);
    if (!c) return;
    // The first click on a column sorts it ascending, the second descending, the third ascending
    // again; a click on another column starts with ascending.
    const bool again = View()->SortField == c->Field;
    SortByColumn(logical, again && !View()->SortDescending);
  });
  connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
    if (userArranges_) ShowColumnMenu(header->logicalIndexAt(at), header->mapToGlobal(at));
  });
  connect(Table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    const std::optional<TGridRow> r = Model.RowAt(index.row());
    if (r && r->Kind == TGridRow::Group) {
      Model.Toggle(index.row());
      Arranged();
    } else if (r && r->Kind == TGridRow::Data && OnOpenRow) OnOpenRow();
  });
  // Starts with no dataset and no view. Arranged touches the panel and both tables, so this comes
  // after they are built.
  Show(nullptr, nullptr);
}

// With this off, the header cannot be moved or clicked and the menu keys and right clicks on the
// table go to OnRowMenu instead of the column menu.
void TGroupGrid::SetUserArranges(bool on) {
  userArranges_ = on;
  GroupPanel->setVisible(on);
  QHeaderView* header = Table->horizontalHeader();
  header->setSectionsMovable(on);
  header->setSectionsClickable(on);
  header->setSortIndicatorShown(on);
}

void TGroupGrid::Show(TDataSet* data, TGridView* view) {
  Model.Show(data, view);
  Arranged();
}

void TGroupGrid::Reload() {
  // The row must be read before Rebuild, as the model reset drops the current cell. The focus
  // returns to the same row number, not the same record: from row 9 of a grid now 5 rows long it
  // goes to row 4, and with no row focused before it goes to row 0.
  const int at = FocusedRow();
  Model.Rebuild();
  Arranged();
  if (Model.rowCount() > 0) FocusRow(std::clamp(at, 0, Model.rowCount() - 1));
}

// Brings the widgets in line with a rebuilt model. Spans come before ApplyWidths, which reads them
// to tell which cells to measure. Footer.Refresh comes before it too, so the footer table has the
// new columns when their widths are set.
void TGroupGrid::Arranged() {
  Table->clearSpans();
  FooterTable->clearSpans();
  // A row of sums is captioned across the columns that sum nothing, from the
  // caption's column to the next that sums.
  const int caption = Model.CaptionColumn();
  // Counts the caption's column and the unsummed ones right after it: No, Party, Kind and a summed
  // Net give caption 0 and across 3. Without a caption column it stays 0 and no footer is spanned.
  int across = 0;
  for (int c = caption; caption >= 0 && c < Model.columnCount() && !Model.ColumnAt(c)->Summed; ++c) ++across;
  for (int r = 0; r < Model.rowCount(); ++r) {
    const TGridRow* g = Model.GroupRowAt(r);
    // With a single column there is nothing to span.
    if (!g || Model.columnCount() < 2) continue;
    if (g->Kind == TGridRow::Group) Table->setSpan(r, 0, 1, Model.columnCount());
    else if (across > 1) Table->setSpan(r, caption, 1, across);
  }
  Footer.Refresh();
  if (across > 1 && Footer.rowCount() > 0) FooterTable->setSpan(0, caption, 1, across);
  FooterTable->setVisible(View() && View()->Footer);
  ApplyWidths();
  const TGridView* v = View();
  QString panel;
  if (!v || v->GroupBy.empty()) {
    panel = "Drag a column header here to group by that column";
  } else {
    QStringList groups;
    for (const std::string& g : v->GroupBy) {
      // Looked up in the view, not the model, because a grouped column is no longer among the
      // shown ones. A field without a column is named by its field name.
      const TGridColumn* c = v->Column(g);
      groups << QString::fromStdString(c ? c->Caption : g);
    }
    panel = "Grouped by: " + groups.join(" > ");
  }
  if (v) {
    QStringList filters;
    for (const auto& [field, text] : v->Filters)
      if (!text.empty()) {
        const TGridColumn* c = v->Column(field);
        filters << QString::fromStdString((c ? c->Caption : field) + " contains \"" + text + "\"");
      }
    if (!filters.isEmpty()) panel += "    Filter: " + filters.join(", ");
  }
  GroupPanel->setText(panel);
  QHeaderView* header = Table->horizontalHeader();
  // A sort field that is hidden or grouped has no shown column, so the header bears no mark though
  // the view keeps its sorting.
  const int sorted = v && !v->SortField.empty() ? Model.ColumnOf(v->SortField) : -1;
  applying_ = true;
  if (sorted >= 0) header->setSortIndicator(sorted, v->SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  else header->setSortIndicator(-1, Qt::AscendingOrder);
  applying_ = false;
}

// Sets each column's width in two passes: first from the user's width or the measured content,
// then widening where a spanned caption does not fit. applying_ stays set throughout, so none of
// these widths is stored in the view.
void TGroupGrid::ApplyWidths() {
  applying_ = true;
  const QFontMetrics metrics = Table->fontMetrics();
  QHeaderView* header = Table->horizontalHeader();
  const QFontMetrics headingMetrics(header->font());
  bool twoLines = false;
  for (int c = 0; c < Model.columnCount(); ++c) {
    const TGridColumn* col = Model.ColumnAt(c);
    // Its heading always shows whole, on two lines where that takes less room
    // than its figures need beside it.
    const QString caption = Model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int oneLine = header->sectionSizeHint(c);
    // What the header adds around the text is kept when the heading breaks in two. If the hint is
    // 100 pixels and the caption 80, the margins are 20, and a two-line width of 45 makes the
    // heading 65.
    const int margins = oneLine - headingMetrics.horizontalAdvance(caption);
    const int heading = caption.contains('\n') ? oneLine : TwoLineWidth(caption, headingMetrics) + margins;
    if (col->Width > 0) {
      // The user's width holds unless the heading needs more: 30 with a heading of 65 shows as 65,
      // while the view still keeps 30.
      Table->setColumnWidth(c, std::max(col->Width, heading));
    } else {
      // As wide as the first rows' texts need, and the room its kind of figure
      // keeps, a row of sums's caption in its bold ("Total of INFY") too; a
      // caption across several columns is the span's to hold.
      int width = ColumnRoom({.format = col->Format, .width = col->Kind}, metrics) + 16;
      // Measuring stops after 200 rows, which bounds the work on a long register; a wider text
      // further down does not widen the column.
      for (int r = 0; r < std::min(Model.rowCount(), 200); ++r) {
        // Group rows and spanned captions would stretch a single column to the length of the whole
        // text. Cells covered by a span report its width too and are passed over as well.
        if (Table->columnSpan(r, c) != 1) continue;
        const QModelIndex at = Model.index(r, c);
        const QVariant font = Model.data(at, Qt::FontRole);
        const QFontMetrics shown = font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font)) : metrics;
        width = std::max(width, shown.horizontalAdvance(Model.data(at, Qt::DisplayRole).toString()) + 16);
      }
      // The grand total, in its bold, is the widest figure of a year's column,
      // and stands below every row measured.
      if (const QModelIndex total = Footer.index(0, c); total.isValid() && col->Summed) {
        const QVariant font = Footer.data(total, Qt::FontRole);
        const QFontMetrics shown = font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font)) : metrics;
        width = std::max(width, shown.horizontalAdvance(Footer.data(total, Qt::DisplayRole).toString()) + 16);
      }
      // Content alone gives 40 to 320 pixels, and the heading may exceed that: content of 500 and
      // a heading of 340 give 340.
      Table->setColumnWidth(c, std::max(std::clamp(width, 40, 320), heading));
    }
    twoLines = twoLines || Table->columnWidth(c) < oneLine;
    // Set here as well as in the sectionResized handler, because the header sends no signal when a
    // width did not change.
    FooterTable->setColumnWidth(c, Table->columnWidth(c));
  }
  header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  header->setMinimumHeight(twoLines ? 2 * headingMetrics.lineSpacing() + 8 : 0);
  // A caption across columns shows whole: the last column of its span takes what it lacks.
  for (int r = 0; r < std::min(Model.rowCount(), 200); ++r) {
    const int first = Model.CaptionColumn(), across = first >= 0 ? Table->columnSpan(r, first) : 1;
    if (Model.IsGroupRow(r) || across < 2) continue;
    QFont font = Table->font();
    if (const QVariant f = Model.data(Model.index(r, first), Qt::FontRole); f.isValid()) font = qvariant_cast<QFont>(f);
    const int need = QFontMetrics(font).horizontalAdvance(Model.data(Model.index(r, first), Qt::DisplayRole).toString()) + 16;
    int have = 0;
    for (int c = first; c < first + across; ++c) have += Table->columnWidth(c);
    if (need <= have) continue;
    const int last = first + across - 1;
    Table->setColumnWidth(last, Table->columnWidth(last) + need - have);
    FooterTable->setColumnWidth(last, Table->columnWidth(last));
  }
  applying_ = false;
}

TBookmark TGroupGrid::FocusedBookmark() const { return Model.BookmarkAt(FocusedRow()); }

// -1 when no cell is current, as after a model reset.
int TGroupGrid::FocusedRow() const { return Table->currentIndex().isValid() ? Table->currentIndex().row() : -1; }

void TGroupGrid::FocusRow(int row) {
  if (row < 0 || row >= Model.rowCount()) return;
  // Keeps the column the user was in. With no current cell it takes column 0, and with fewer
  // columns than before the last one.
  const int column = std::max(0, Table->currentIndex().column());
  Table->setCurrentIndex(Model.index(row, std::min(column, std::max(0, Model.columnCount() - 1))));
}

// Empty when the field is not shown or the footer is off; for the caption column it gives the
// caption.
QString TGroupGrid::FooterText(const std::string& field) const {
  const int c = Model.ColumnOf(field);
  return c < 0 || Footer.rowCount() == 0 ? QString() : Footer.data(Footer.index(0, c), Qt::DisplayRole).toString();
}

void TGroupGrid::GroupByColumn(int column) {
  const TGridColumn* c = Model.ColumnAt(column);
  if (!c) return;
  // c points into the model's columns, so the field is handed over before Rebuild replaces them.
  // The same order holds in the sorting, hiding and filtering methods.
  View()->GroupOn(c->Field);
  Model.Rebuild();
  Arranged();
}

void TGroupGrid::ClearGrouping() {
  if (!View()) return;
  // The keys of closed groups stay in the model; they are forgotten when Show is called.
  View()->GroupBy.clear();
  Model.Rebuild();
  Arranged();
}

void TGroupGrid::SortByColumn(int column, bool descending) {
  const TGridColumn* c = Model.ColumnAt(column);
  if (!c) return;
  View()->SortField = c->Field;
  View()->SortDescending = descending;
  Model.Rebuild();
  Arranged();
}

void TGroupGrid::HideColumn(int column) {
  const TGridColumn* c = Model.ColumnAt(column);
  // The last shown column cannot be hidden.
  if (!c || Model.columnCount() <= 1) return;
  View()->Column(c->Field)->Visible = false;
  Model.Rebuild();
  Arranged();
}

void TGroupGrid::FilterColumn(int column, const std::string& text) {
  const TGridColumn* c = Model.ColumnAt(column);
  if (!c) return;
  // An empty text removes the entry rather than storing it, so an empty Filters map means that
  // nothing is filtered; the column menu offers to clear the filters by that test.
  if (text.empty()) View()->Filters.erase(c->Field);
  else View()->Filters[c->Field] = text;
  Model.Rebuild();
  Arranged();
  // The old row number means little among the filtered rows, so the focus goes to the first.
  if (Model.rowCount() > 0) FocusRow(0);
}

void TGroupGrid::ClearFilters() {
  if (!View()) return;
  View()->Filters.clear();
  Model.Rebuild();
  Arranged();
}

std::string TGroupGrid::Export(const std::string& title) const {
  // The export model only refers to the two models and lives for this call.
  TGridExportModel all(Model, Footer);
  return ExportGridToExcel(title, all).string();
}

void TGroupGrid::AskFilter(int column) {
  const TGridColumn* c = Model.ColumnAt(column);
  if (!c || !Model.DataSet() || !Model.DataSet()->Active()) return;
  // The column's values to choose from, or any text the rows should contain.
  std::set<QString> values;
  TDataSet& data = *Model.DataSet();
  // Reads the dataset's rows, not the arranged ones, so values that another filter or a closed
  // group keeps off the screen are offered too. The set drops duplicates and sorts, and reading
  // stops at 500 different values; any other text can still be typed.
  for (int i = 0; i < data.RecordCount() && values.size() < 500; ++i)
    values.insert(QString::fromStdString(CellText(data, data.BookmarkAt(i), *c)));
  // The blank first entry lets the user remove the filter: accepted, it reaches FilterColumn as an
  // empty text.
  QStringList items{QString()};
  for (const QString& v : values)
    if (!v.isEmpty()) items << v;
  QInputDialog ask(this);
  ask.setObjectName("FilterDialog");
  ask.setWindowTitle("Filter");
  ask.setLabelText(QString::fromStdString("Show the rows whose " + c->Caption + " contains"));
  ask.setComboBoxItems(items);
  ask.setComboBoxEditable(true);
  auto current = View()->Filters.find(c->Field);
  ask.setTextValue(current == View()->Filters.end() ? QString() : QString::fromStdString(current->second));
  const bool chosen = ask.exec() == QDialog::Accepted;
  // The keyboard goes back to the grid whether the dialog was accepted or cancelled.
  window()->activateWindow();
  Table->setFocus();
  if (chosen) FilterColumn(column, ask.textValue().trimmed().toStdString());
}

// Column -1, as from the group panel, leaves out the choices that act on a column and keeps the
// general ones.
void TGroupGrid::ShowColumnMenu(int column, const QPoint& at) {
  const TGridColumn* c = Model.ColumnAt(column);
  QMenu menu(this);
  menu.setObjectName("ColumnMenu");
  // The choice runs once the menu has closed, so a dialog it opens has the keyboard.
  std::vector<std::pair<QAction*, std::function<void()>>> choices;
  // The choices capture the column's number and not c, since they run later and rebuild the model,
  // which ends what c points to.
  auto offer = [&](const char* text, std::function<void()> run) { choices.emplace_back(menu.addAction(text), run); };
  if (c) {
    offer("Sort &Ascending", [this, column] { SortByColumn(column, false); });
    offer("Sort &Descending", [this, column] { SortByColumn(column, true); });
    offer("&Group By This Column", [this, column] { GroupByColumn(column); });
    offer("&Filter...", [this, column] { AskFilter(column); });
    offer("&Hide This Column", [this, column] { HideColumn(column); });
  }
  menu.addSeparator();
  if (View() && !View()->SortField.empty())
    offer("Clear &Sorting", [this] {
      // SortDescending keeps its value; without a sort field the rows stand in the dataset's
      // order, and the next header click sets the direction anew.
      View()->SortField.clear();
      Model.Rebuild();
      Arranged();
    });
  if (View() && !View()->GroupBy.empty()) offer("&Clear Grouping", [this] { ClearGrouping(); });
  if (View() && !View()->Filters.empty()) offer("Clear Fil&ters", [this] { ClearFilters(); });
  if (OnColumnSetup) offer("Col&umn Setup", [this] { OnColumnSetup(); });
  QAction* chosen = menu.exec(at);
  // The window the menu hands the keyboard back to is active before a dialog of the choice opens.
  QCoreApplication::processEvents();
  window()->activateWindow();
  // A menu closed without a choice gives a null action, which matches none of these.
  for (const auto& [action, run] : choices)
    if (action == chosen) run();
}

bool TGroupGrid::eventFilter(QObject* watched, QEvent* event) {
  QHeaderView* header = Table->horizontalHeader();
  if (watched == header->viewport()) {
    // Header events are watched and passed on with false, so that the header still clicks, moves
    // and resizes its sections.
    if (!userArranges_) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
      pressedSection_ = header->logicalIndexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && pressedSection_ >= 0) {
      const QPoint onPanel = GroupPanel->mapFromGlobal(mouse->globalPosition().toPoint());
      if (GroupPanel->rect().contains(onPanel)) {
        // A header dropped on the panel groups by its column; the header's own
        // move of the section is undone.
        const int section = pressedSection_;
        droppedOnPanel_ = true;
        pressedSection_ = -1;
        // The filter sees the release before the header does. Grouping at once would rebuild the
        // columns while the header is still ending its drag, so it waits for the event loop; until
        // then droppedOnPanel_ keeps the header's move from reordering the view.
        QTimer::singleShot(0, this, [this, section] {
          droppedOnPanel_ = false;
          GroupByColumn(section);
        });
        return false;
      }
      pressedSection_ = -1;
    }
    return false;
  }
  if (watched == GroupPanel && event->type() == QEvent::ContextMenu) {
    ShowColumnMenu(-1, static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  if (watched == Table && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = FocusedRow();
    const std::optional<TGridRow> r = Model.RowAt(row);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
      const int column = std::max(0, Table->currentIndex().column());
      // The menu opens at the lower left corner of the current cell, or in the first row when none
      // is current.
      const QPoint at = Table->viewport()->mapToGlobal(Table->visualRect(Model.index(std::max(0, row), column)).bottomLeft());
      if (userArranges_) ShowColumnMenu(column, at);
      else if (OnRowMenu) OnRowMenu(at);
      return true;
    }
    if (r && r->Kind == TGridRow::Group &&
        (enter || key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
      // Enter, plus and minus all switch the group, so plus on an open group closes it. Rows above
      // it do not change, so its row number still holds after the rebuild, and the focus lost in
      // the reset is put back there.
      Model.Toggle(row);
      Arranged();
      FocusRow(row);
      return true;
    }
    // Enter is used up on group footers too, and when nothing handles OnOpenRow, so it does not
    // pass on to the table.
    if (enter) {
      if (r && r->Kind == TGridRow::Data && OnOpenRow) OnOpenRow();
      return true;
    }
  }
  if (watched == Table && event->type() == QEvent::ContextMenu) {
    const int column = std::max(0, Table->currentIndex().column());
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    if (userArranges_) ShowColumnMenu(column, at);
    else if (OnRowMenu) OnRowMenu(at);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarn
