/*
 * Lays out a grid over a dataset from a table of declared columns and keeps total boxes in place
 * under them. SetUpGrid hangs a TGridSetUp on the grid as a child, and the free functions find it
 * again among the grid's children. Watch binds it to the model and sets the number formats, Apply
 * sets visibility, captions and order, and Fit sets the widths; changed rows or a resized viewport
 * queue a Fit. A replaced model is not noticed by itself: FitGridColumns, ShownColumns or a new
 * SetUpGrid binds to it. TGridTotals follows the header's signals.
 */
#include "framework/GridColumns.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "framework/ScreenLayout.h"
#include "platform/DataSetModel.h"

namespace tarn {

namespace {

// The widest figure a column of the kind shows (empty for a text).
QString SampleFigure(TFigure figure) {
  switch (figure) {
    case TFigure::Money:
      return QStringLiteral("9999999.99");
    case TFigure::Quantity:
    case TFigure::Rate:
      return QStringLiteral("99999.999");
    case TFigure::TaxRate:
    case TFigure::Percent:
      return QStringLiteral("99.000");
    case TFigure::Whole:
      return QStringLiteral("9999");
    case TFigure::Date:
      return QStringLiteral("00/00/0000");
    case TFigure::Balance:
      return QStringLiteral("9999999.99 Dr");
    case TFigure::Text:
      break;
  }
  return {};
}

}  // namespace

// Room for the amounts of a year, not only of the rows shown now, and for a
// code or a number its longest. A name, an address or a choice is as wide
// as the names shown need: the room a box keeps for one is too much for a
// grid of a dozen columns.
int ColumnChars(const TColumnDef& c) {
  // Zero sets no minimum here; Fit still widens the column for its content and heading.
  if (c.width == TWidth::Name || c.width == TWidth::Line || c.width == TWidth::Choice) return 0;
  if (c.width != TWidth::Auto && c.width != TWidth::Description) return CharsOf(c.width);
  // Auto and Description go by the sample's length: Money's "9999999.99" gives 10, a text's empty
  // sample 0.
  return static_cast<int>(SampleFigure(c.format.figure).size());
}

int ColumnRoom(const TColumnDef& c, const QFontMetrics& fm) {
  // A figure's room is its widest sample as drawn; a whole number's, its digits.
  const bool sized = c.width == TWidth::Auto || c.width == TWidth::Description;
  // The sample is measured as drawn because points, slashes and letters need not be as wide as a
  // digit. A whole number takes the other way: "9999" gives four digit widths.
  if (sized && c.format.figure != TFigure::Whole && c.format.figure != TFigure::Text)
    return fm.horizontalAdvance(SampleFigure(c.format.figure));
  return ColumnChars(c) * fm.horizontalAdvance(QLatin1Char('0'));
}

namespace {

// Both count digit widths: the first bounds how far spare room stretches the description, the
// second how much its own content may claim.
constexpr int kDescriptionMost = 60, kContentMost = 80;
// Bounds the cost of a Fit on a long dataset; a wider text below these rows does not widen its
// column.
constexpr int kRowsMeasured = 200;

// A copy of one TColumnDef that the form's rules may change later: SetColumnCaption writes
// caption, ShowGridColumn writes shown.
struct TDeclared {
  std::string field, caption;
  TFormat format;
  TWidth width;
  bool shown;
  int pixels;
};

// The grid's declaration, kept as a child of the grid.
class TGridSetUp : public QObject {
 public:
  TGridSetUp(QTableView* grid, std::span<const TColumnDef> columns) : QObject(grid), grid_(grid) {
    setObjectName("gridSetUp");
    for (const TColumnDef& c : columns) columns_.push_back({c.field, c.caption, c.format, c.width, !c.hidden, c.pixels});
    // The column that takes the spare width, as the checks of the screens read it.
    for (const TColumnDef& c : columns)
      if (c.width == TWidth::Description) {
        grid->setProperty("tarnSpareWidthField", QString(c.field));
        break;
      }
    grid->horizontalHeader()->setResizeContentsPrecision(200);
    // The sections must be Interactive for the widths Fit passes to resizeSection to hold; a
    // stretching or content-sized section would set its own.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(false);
    // The viewport is watched rather than the grid, since its width is what Fit fills, and a
    // scroll bar that appears changes it too.
    grid->viewport()->installEventFilter(this);
    Watch();
  }

  // After a new model, or the model's start again: the declaration holds anew.
  void Watch() {
    // Dropping the old connections first lets Watch run again without a signal being answered
    // twice or an earlier model still being heard.
    for (auto& c : connections_) QObject::disconnect(c);
    connections_.clear();
    model_ = qobject_cast<TDataSetModel*>(grid_->model());
    if (!model_) return;
    TDataSet& data = model_->DataSet();
    // The formats are set whether or not the dataset is open, unlike the captions in Apply, which
    // need its fields.
    for (const TDeclared& c : columns_)
      if (c.format.IsNumber()) data.SetDisplayFormat(c.field, PictureOf(c.format));
    // A reset may bring other fields, so the whole declaration is applied again; changed rows or
    // data affect widths alone and wait for a queued Fit.
    connections_.push_back(connect(model_, &QAbstractItemModel::modelReset, this, [this] { Apply(); }));
    connections_.push_back(connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { FitLater(); }));
    connections_.push_back(connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { FitLater(); }));
    connections_.push_back(connect(model_, &QAbstractItemModel::dataChanged, this, [this] { FitLater(); }));
    Apply();
  }

  void Apply() {
    // The grid may have been given another model since Watch, and the column numbers used below
    // would then not be this model's. The pointers are compared before model_ is used.
    if (!model_ || grid_->model() != model_) return;
    TDataSet& data = model_->DataSet();
    if (!data.Active()) return;
    QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) grid_->setColumnHidden(c, Find(c) == nullptr || !Find(c)->shown);
    int place = 0;
    for (const TDeclared& c : columns_) {
      TField* f = data.FindField(c.field);
      // A declared field the dataset lacks is passed over and uses up no place.
      if (!f) continue;
      f->SetDisplayLabel(c.caption);
      const int logical = static_cast<int>(f->Index());
      // Filling the places from the left leaves those already set alone. With fields A, B, C and
      // B, A declared, B moves to place 0, A already stands at 1, and the hidden C ends last.
      header->moveSection(header->visualIndex(logical), place++);
    }
    Fit();
  }

  // Many signals in one turn of the event loop cost one Fit. The flag is cleared before Fit runs,
  // so a change arising during it can queue another, and the timer's context drops the call if the
  // set-up is deleted first.
  void FitLater() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
      fitPending_ = false;
      Fit();
    });
  }

  void Fit() {
    if (!model_ || grid_->model() != model_) return;
    QHeaderView* header = grid_->horizontalHeader();
    const QFontMetrics fm(grid_->font()), headingFm(header->font());
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    const int padding = 2 * grid_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    // Each column as wide as its content, its kind of figure and its heading
    // need; the headings of several words go on two lines when the columns
    // would not fit the grid's width with each heading on one.
    // The content is measured once; only the heading's width depends on its lines.
    struct TNeed {
      int column, body, heading, headingOnTwoLines;
    };
    std::vector<TNeed> needs;
    for (int c = 0; c < model_->columnCount(); ++c) {
      const TDeclared* d = Find(c);
      if (!d || !d->shown) continue;
      // The hint holds the caption's width plus the header's margins, so the two-line need swaps
      // one caption width for the other: a hint of 110 with a caption of 90 that wraps to 50 gives
      // 70. A caption with its own line break keeps its hint.
      const int heading = header->sectionSizeHint(c);
      int twoLines = heading;
      if (const QString caption = model_->headerData(c, Qt::Horizontal).toString(); !caption.contains('\n'))
        twoLines += TwoLineWidth(caption, headingFm) - headingFm.horizontalAdvance(caption);
      // ContentWidth brings its own margin, the figure's room gets the padding here, and the
      // pixels of the screen's layout count as they are.
      needs.push_back({c,
                       std::max({ContentWidth(c, fm), ColumnRoom({.format = d->format, .width = d->width}, fm) + padding,
                                 d->pixels}),
                       heading, twoLines});
    }
    auto widths = [&](bool twoLines) {
      std::vector<std::pair<int, int>> out;  // column, width
      for (const TNeed& n : needs) out.push_back({n.column, std::max(n.body, twoLines ? n.headingOnTwoLines : n.heading)});
      return out;
    };
    int description = -1;
    // The first shown Description column in the model's order; any further one is sized like an
    // ordinary column.
    for (int c = 0; c < model_->columnCount(); ++c)
      if (const TDeclared* d = Find(c); d && d->shown && d->width == TWidth::Description) {
        description = c;
        break;
      }
    // The description counts with no more than its content may claim, so one very long text does
    // not by itself push the headings onto two lines.
    auto total = [&](const std::vector<std::pair<int, int>>& w) {
      int sum = 0;
      for (const auto& [c, width] : w) sum += c == description ? std::min(width, kContentMost * digit) : width;
      return sum;
    };
    std::vector<std::pair<int, int>> want = widths(false);
    // A grid not shown yet has no width of its own to fit.
    const bool twoLines = grid_->isVisible() && total(want) > grid_->viewport()->width();
    if (twoLines) want = widths(true);
    header->setDefaultAlignment(Qt::Alignment(header->defaultAlignment() | Qt::TextWordWrap));
    // Zero takes back the height set earlier once the headings fit on one line again.
    header->setMinimumHeight(twoLines ? 2 * headingFm.lineSpacing() + 8 : 0);
    int used = 0, descriptionWant = 0;
    for (const auto& [c, width] : want) {
      // Held back until the other columns have their widths, since it takes what they leave.
      if (c == description) {
        descriptionWant = width;
        continue;
      }
      header->resizeSection(c, width);
      used += width;
    }
    if (description < 0) return;
    // Without room to spare, the description as narrow as its content lets it, and no narrower.
    const int least = std::min(descriptionWant, kContentMost * digit);
    // std::clamp needs its lower bound not above its upper, which the max ensures. With a digit of
    // 8 pixels and content of 200, the column runs from 200 to 480: a spare of 300 gives 300, a
    // spare of 100 gives 200 and the grid scrolls. Content of 1000 fixes it at 640.
    const int most = std::max(kDescriptionMost * digit, least);
    const int spare = grid_->viewport()->width() - used;
    header->resizeSection(description, std::clamp(spare, least, most));
  }

  // The widest text of the column's first rows, as the grid draws it (a
  // looked-up name through its column's delegate, not the key it stands for).
  int ContentWidth(int column, const QFontMetrics& fm) const {
    const int rows = std::min(model_->rowCount(), kRowsMeasured);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid_->itemDelegateForColumn(column));
    int widest = 0;
    for (int r = 0; r < rows; ++r) {
      const QVariant value = model_->index(r, column).data(Qt::DisplayRole);
      // Without a delegate of its own, or with an invalid value, the column is measured by the
      // value's plain text.
      const QString text = delegate && value.isValid() ? delegate->displayText(value, QLocale()) : value.toString();
      widest = std::max(widest, fm.horizontalAdvance(text));
    }
    return widest + 2 * grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 8;
  }

  // Null for a column whose field is not declared, which Apply and Fit take as hidden.
  TDeclared* Find(int column) {
    if (!model_ || column < 0 || column >= model_->columnCount()) return nullptr;
    const std::string& name = model_->FieldOfColumn(column).FieldName();
    return FindField(name);
  }
  // Ignores case, and the first of two equal names wins. The pointer stays good for the set-up's
  // life, since columns_ does not grow after the constructor.
  TDeclared* FindField(const std::string& name) {
    for (TDeclared& c : columns_)
      if (CompareTextNoCase(c.field, name) == 0) return &c;
    return nullptr;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitLater();
    // False lets the viewport handle the resize itself as well.
    return false;
  }

  QTableView* grid_;
  TDataSetModel* model_ = nullptr;
  std::vector<TDeclared> columns_;
  std::vector<QMetaObject::Connection> connections_;
  bool fitPending_ = false;
};

TGridSetUp* SetUpOf(QTableView* grid) {
  // The class has no Q_OBJECT macro, so qobject_cast could not pick it out; dynamic_cast can.
  for (QObject* child : grid->children())
    if (auto* s = dynamic_cast<TGridSetUp*>(child)) return s;
  return nullptr;
}

// A grid without a set-up, or in DeclaredColumn a field it does not declare, is a mistake in the
// form's code, so both throw instead of returning null.
TGridSetUp& DeclaredSetUp(QTableView* grid) {
  TGridSetUp* s = SetUpOf(grid);
  if (!s) throw std::logic_error("The grid " + grid->objectName().toStdString() + " has no declared columns");
  return *s;
}

TDeclared& DeclaredColumn(QTableView* grid, const std::string& field) {
  TDeclared* c = DeclaredSetUp(grid).FindField(field);
  if (!c) throw std::logic_error("The grid " + grid->objectName().toStdString() + " declares no column " + field);
  return *c;
}

}  // namespace

// The panel must not have a layout yet. It comes to own the layout and the pages, and the tab
// widget owns the grid, so the caller deletes none of them.
QTableView* ReadOnlyRowsPage(QWidget* panel, QTabWidget*& pages, const QString& caption) {
  auto* layout = new QVBoxLayout(panel);
  pages = new QTabWidget(panel);
  pages->setObjectName("cxPageControl1");
  layout->addWidget(pages);
  auto* grid = new QTableView(pages);
  grid->setObjectName("cxGridList");
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  pages->addTab(grid, caption);
  return grid;
}

void SetUpGrid(QTableView* grid, std::span<const TColumnDef> columns) {
  // Deleting the earlier set-up also ends its connections, its event filter and any queued Fit, so
  // two declarations never work on one grid.
  delete SetUpOf(grid);
  new TGridSetUp(grid, columns);
}

void SetColumnCaption(QTableView* grid, const std::string& field, const std::string& caption) {
  // The caption is kept even while the dataset is closed: Apply then returns early, and the next
  // model reset puts it in place.
  DeclaredColumn(grid, field).caption = caption;
  DeclaredSetUp(grid).Apply();
  grid->horizontalHeader()->viewport()->update();
}

void ShowGridColumn(QTableView* grid, const std::string& field, bool shown) {
  TDeclared& c = DeclaredColumn(grid, field);
  // Apply would put columns the user has moved or resized back, so it is not run when nothing
  // changes.
  if (c.shown == shown) return;
  c.shown = shown;
  DeclaredSetUp(grid).Apply();
}

bool GridColumnShown(QTableView* grid, const std::string& field) { return DeclaredColumn(grid, field).shown; }

int GridColumnOf(QTableView* grid, const std::string& field) {
  auto* model = qobject_cast<TDataSetModel*>(grid->model());
  // The answer comes from the open dataset's fields, so a closed dataset gives -1 and a hidden
  // field still gives its column.
  if (!model || !model->DataSet().Active()) return -1;
  TField* f = model->DataSet().FindField(field);
  return f ? static_cast<int>(f->Index()) : -1;
}

void FitGridColumns(QTableView* grid) {
  if (TGridSetUp* s = SetUpOf(grid)) {
    // Watch ends in Apply and so in Fit; with the same model Fit alone is enough and leaves the
    // columns' order as it is.
    if (s->model_ != grid->model()) s->Watch();
    else s->Fit();
  }
}

std::vector<TShownColumn> ShownColumns(QTableView* grid) {
  std::vector<TShownColumn> shown;
  QAbstractItemModel* model = grid->model();
  if (!model) return shown;
  TGridSetUp* s = SetUpOf(grid);
  // Bound before anything is read, so that the hidden state and order below follow the
  // declaration.
  if (s && s->model_ != model) s->Watch();
  QHeaderView* header = grid->horizontalHeader();
  // Walks the places on screen, not the model's columns, which gives the result its order.
  for (int v = 0; v < header->count(); ++v) {
    const int c = header->logicalIndex(v);
    if (grid->isColumnHidden(c)) continue;
    TShownColumn col;
    col.column = c;
    col.field = model->headerData(c, Qt::Horizontal, kFieldNameRole).toString().toStdString();
    col.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    if (TDeclared* d = s ? s->Find(c) : nullptr) {
      col.format = d->format;
      col.declared = true;
    }
    shown.push_back(std::move(col));
  }
  return shown;
}

// ---------------------------------------------------------------- marks

void MarkFigureShape(QWidget* box, const TFormat& format) {
  // Stored as dynamic properties that FigureMarkOf reads back. A null picture or suffix is stored
  // as an empty text, and TFigureMark::Format turns that into null again.
  box->setProperty("tarnFigureKind", static_cast<int>(format.figure));
  box->setProperty("tarnFigurePicture", QString(format.picture ? format.picture : ""));
  box->setProperty("tarnFigureSuffix", QString(format.suffix ? format.suffix : ""));
  box->setProperty("tarnFigureDecimals", format.decimals);
  box->setProperty("tarnFigureDigits", static_cast<int>(format.digits));
}

void MarkNotAFigure(QWidget* box) { box->setProperty("tarnNotAFigure", true); }

std::optional<TFigureMark> FigureMarkOf(const QWidget* box) {
  TFigureMark mark;
  // This mark wins over a shape if a box carries both.
  if (box->property("tarnNotAFigure").toBool()) {
    mark.figure = false;
    return mark;
  }
  const QVariant kind = box->property("tarnFigureKind");
  // The kind is always written with a shape, so its absence means the box was never marked.
  if (!kind.isValid()) return std::nullopt;
  mark.kind = static_cast<TFigure>(kind.toInt());
  mark.picture = box->property("tarnFigurePicture").toString().toStdString();
  mark.suffix = box->property("tarnFigureSuffix").toString().toStdString();
  mark.decimals = box->property("tarnFigureDecimals").toInt();
  mark.digits = static_cast<TDigits>(box->property("tarnFigureDigits").toInt());
  return mark;
}

// ---------------------------------------------------------------- totals

TGridTotals::TGridTotals(QTableView* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), grid_(grid), caption_(new QLabel(caption, this)) {
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QHeaderView* header = grid->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, [this] { Place(); });
  connect(header, &QHeaderView::sectionMoved, this, [this] { Place(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { Place(); });
  connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
  // The boxes are placed by the grid's position in the window, so its own moves and resizes matter
  // besides the header's signals.
  grid->installEventFilter(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QLineEdit* TGridTotals::AddTotal(const std::string& field, const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (totals_.empty()) caption_->setBuddy(box);
  totals_.emplace_back(field, box);
  // Two pixels above and two below the box, matching the top of 2 that Place uses.
  setFixedHeight(box->sizeHint().height() + 4);
  Place();
  return box;
}

QLineEdit* TGridTotals::AddTotal(const std::string& field, const char* name, const TFormat& format) {
  formats_.emplace_back(field, format);
  return AddTotal(field, name);
}

// Recorded for whoever reads RowsWhere, as SumAlso is for AlsoSummed: nothing is added up here,
// and ShowTotal gets its value ready-made. A second call replaces the condition, while SumAlso
// appends.
void TGridTotals::SumRowsWhere(const std::string& whenField, const std::string& when) { where_ = {whenField, when}; }

void TGridTotals::SumAlso(QTableView* grid) { also_.push_back(grid); }

QLineEdit* TGridTotals::Total(const std::string& field) const {
  for (const auto& [f, box] : totals_)
    if (CompareTextNoCase(f, field) == 0) return box;
  return nullptr;
}

TFormat TGridTotals::FormatOf(const std::string& field) const {
  // Each step overrides the one before: money by default, then the declared column's format, then
  // a shape given to AddTotal.
  TFormat format = kMoney;
  if (TGridSetUp* setUp = SetUpOf(grid_))
    if (const TDeclared* column = setUp->FindField(field)) format = column->format;
  for (const auto& [f, own] : formats_)
    if (CompareTextNoCase(f, field) == 0) format = own;
  return format;
}

void TGridTotals::ShowTotal(const std::string& field, double value) {
  QLineEdit* box = Total(field);
  if (!box) throw std::logic_error("No total under " + field);
  box->setText(QString::fromStdString(DisplayFigure(value, FormatOf(field))));
}

bool TGridTotals::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) Place();
  return QWidget::eventFilter(watched, event);
}

void TGridTotals::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // While the widget was hidden the window's layout may have changed, so the places are worked out
  // anew.
  Place();
}

void TGridTotals::Place() {
  QHeaderView* header = grid_->horizontalHeader();
  QWidget* window = this->window();
  // Starting from the full width puts the caption at the right edge when no box is shown.
  int first = width();
  for (const auto& [field, box] : totals_) {
    const int c = GridColumnOf(grid_, field);
    // A closed dataset gives -1 for each field, so the boxes vanish until a later Place finds the
    // columns again.
    if (c < 0 || grid_->isColumnHidden(c)) {
      box->hide();
      continue;
    }
    // Goes through the window because mapTo needs an ancestor, and the grid need not be one of
    // this widget. A viewport at 20 with its section at 100 gives 120 in the window; if this
    // widget starts at 15, x is 105.
    const QPoint at = grid_->viewport()->mapTo(window, QPoint(header->sectionViewportPosition(c), 0));
    const int x = mapFrom(window, at).x();
    box->setGeometry(x, 2, header->sectionSize(c), box->sizeHint().height());
    box->show();
    first = std::min(first, x);
  }
  const int gap = 6;
  const int captionWidth = caption_->sizeHint().width();
  // Level with the boxes.
  const int height = totals_.empty() ? caption_->sizeHint().height() : totals_.front().second->sizeHint().height();
  // With the first box at 105 and a caption 60 wide, the caption starts at 39; the max keeps it
  // from starting left of the widget.
  caption_->setGeometry(std::max(0, first - gap - captionWidth), 2, captionWidth, height);
}

}  // namespace tarn
