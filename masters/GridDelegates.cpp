/*
 * Supplies the cell editors, grid set-ups and ticked-row model that the masters' screens share. A
 * delegate opens an editor over the cell, the view fills it from the model, and setModelData
 * checks the result and writes it back through Put; a text or choice that does not pass the check
 * never reaches the model. SetUpDatedRatesGrid and FollowGridRows need a grid whose model is
 * already set, since one reads the dataset from it and the other connects to its selection model.
 * TTickedRowsModel changes what the view is told about a row, not the row itself.
 */
#include "masters/GridDelegates.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QRegularExpressionValidator>

#include <QHeaderView>
#include <QScrollBar>

#include "framework/GridColumns.h"
#include "framework/LineGrid.h"
#include "framework/LookupBox.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"

namespace tarn {

namespace {

// A refusal of the form (its message told) leaves the cell as it was.
void Put(QAbstractItemModel* model, const QModelIndex& index, const QVariant& value) {
  // EAbort alone is swallowed here; another kind of exception still goes out to the caller.
  try {
    model->setData(index, value);
  } catch (const EAbort&) {
  }
}

const TColumnDef kDatedRateColumns[] = {
    {.field = "WEF", .caption = "Effect Date", .format = kDate},
    {.field = "GSTRate", .caption = "GST Rate", .format = kTaxRate},
};
// Rows the dated rates' grid shows without scrolling: a rate changed a few times.
constexpr int kDatedRateRows = 5;

}  // namespace

// The grid must have its TDataSetModel before this call: with another model, or with no field
// GSTRate, the rate column simply gets no list. The field's index serves as the column number, and
// the grid is the delegate's parent because a view does not own its delegates.
void SetUpDatedRatesGrid(QTableView* grid, const std::vector<std::string>& rates) {
  SetUpGrid(grid, kDatedRateColumns);
  if (auto* model = dynamic_cast<TDataSetModel*>(grid->model()))
    if (TField* rate = model->DataSet().FindField("GSTRate"))
      grid->setItemDelegateForColumn(static_cast<int>(rate->Index()), new TRateListDelegate(rates, grid));
  // The columns get their widths first, as the sum below reads them.
  FitGridColumns(grid);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the vertical scroll bar is kept even while it is hidden, so a sixth row does not
  // cover part of the rate column.
  int width = 2 * grid->frameWidth() + grid->verticalHeader()->sizeHint().width() +
              grid->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
    if (!grid->isColumnHidden(c)) width += grid->horizontalHeader()->sectionSize(c);
  // With rows 24 pixels high the body takes 5 * 24 = 120, to which the heading and both frame
  // edges are added.
  grid->setFixedSize(width, 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height() +
                                kDatedRateRows * grid->verticalHeader()->defaultSectionSize());
}

// The pattern must also accept half-typed text, so every part may be empty. With decimals 2 and
// withSign it becomes -?\d{0,13}(\.\d{0,2})?, which takes "-", "12." and "12.50" but not "12.505";
// with decimals 0 no point can be typed. The box owns the validator.
void TakeNumbersOnly(QLineEdit* box, int decimals, bool withSign) {
  const QString fraction = decimals > 0 ? QString(R"((\.\d{0,%1})?)").arg(decimals) : QString();
  const QString sign = withSign ? "-?" : "";
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(sign + R"(\d{0,13})" + fraction), box));
}

TNumberDelegate::TNumberDelegate(int decimals, QObject* parent, bool withSign)
    : QStyledItemDelegate(parent), decimals_(decimals), withSign_(withSign) {}

// There is no setEditorData beside this: the base class fills the line edit from the cell's edit
// value, so the display format does not get into the box.
QWidget* TNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TakeNumbersOnly(edit, decimals_, withSign_);
  return edit;
}

// An empty text is written and so clears the cell. A lone "-" or "." passes the validator but is
// no number, and the cell keeps its value.
void TNumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
  bool number = false;
  text.toDouble(&number);
  if (!text.isEmpty() && !number) return;
  Put(model, index, text);
}

// The validator checks the shape and not the calendar: "5/4" passes while typing, and so does
// "45/13/2024", which setModelData then turns away.
QWidget* TDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setPlaceholderText("dd/mm/yyyy");
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,2}(/\d{0,2}(/\d{0,4})?)?)"), edit));
  return edit;
}

// The display text is taken so that the box opens with the same date text the cell shows, the form
// setModelData compares with.
void TDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void TDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
  // Single digits are accepted and padded on the way back: "5/4/2024" is stored as "05/04/2024".
  // An empty text skips the date check and clears the cell.
  const QDate date = QDate::fromString(text, "d/M/yyyy");
  if (!text.isEmpty() && !date.isValid()) return;
  const QString value = text.isEmpty() ? QString() : date.toString("dd/MM/yyyy");
  if (value == index.data(Qt::DisplayRole).toString()) return;  // left as it was: the row does not change
  Put(model, index, value);
}

namespace {

// Turns pairs into look-up rows of one text column, the code being the row's value, so both
// constructors end in the same form.
TLookupRows RowsOfChoices(const std::vector<std::pair<std::string, std::string>>& choices) {
  TLookupRows rows;
  for (const auto& [code, text] : choices) rows.Add({text}, TValue{code});
  return rows;
}

}  // namespace

TLookupDelegate::TLookupDelegate(std::vector<std::pair<std::string, std::string>> choices, QObject* parent)
    : TLookupDelegate(RowsOfChoices(choices), parent) {}

TLookupDelegate::TLookupDelegate(TLookupRows rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(std::move(rows)) {
  // codes_ runs parallel to rows_.values: index i means the same row in both, and createEditor
  // uses it as the list's item number too.
  for (const TValue& v : rows_.values) codes_.push_back(QString::fromStdString(ValueToString(v)));
}

// Compares codes as text and takes the first match. A code not in the list, or a row with no text
// in the shown column, falls through to the base class and appears as the raw value.
QString TLookupDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString code = value.toString();
  for (size_t i = 0; i < codes_.size(); ++i)
    if (codes_[i] == code && rows_.shown < static_cast<int>(rows_.texts[i].size()))
      return QString::fromStdString(rows_.texts[i][rows_.shown]);
  return QStyledItemDelegate::displayText(value, locale);
}

// A code shown by its name reads as a name: it stands left, whatever the field
// holds. A figure chosen from a list (a GST rate) stays a figure, standing right.
void TLookupDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base call comes first because it fills option->text through displayText; the test below is
  // on the shown name, not the code.
  QStyledItemDelegate::initStyleOption(option, index);
  bool figure = false;
  (void)option->text.toDouble(&figure);
  if (!figure) option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* TLookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  FillLookup(combo, rows_);
  // The codes go in as strings so that findData in setEditorData compares string with string.
  for (size_t i = 0; i < codes_.size(); ++i) combo->setItemData(static_cast<int>(i), codes_[i]);
  return combo;
}

void TLookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  // An unknown code gives index -1, and setModelData then writes nothing, so opening and leaving
  // the cell does not lose it.
  combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
}

void TLookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  if (combo->currentIndex() < 0) return;
  Put(model, index, combo->currentData());
}

TRateListDelegate::TRateListDelegate(std::vector<std::string> rates, QObject* parent)
    : QStyledItemDelegate(parent), rates_(std::move(rates)) {}

QWidget* TRateListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  for (const std::string& rate : rates_) combo->addItem(QString::fromStdString(rate));
  MakeLookup(combo);
  return combo;
}

// Rates are compared as numbers, so a cell holding 18.00 finds the text "18". If the cell holds no
// number the loop does not run and nothing is chosen; if two texts have the same value the last
// one wins.
void TRateListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  bool number = false;
  const double now = index.data(Qt::EditRole).toDouble(&number);
  int at = -1;
  for (int i = 0; number && i < combo->count(); ++i)
    if (combo->itemText(i).toDouble() == now) at = i;
  combo->setCurrentIndex(at);
}

void TRateListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  if (combo->currentIndex() < 0) return;
  const QString rate = combo->currentText();
  bool number = false;
  // An empty cell also converts to 0, so the flag is needed: choosing "0" there is a change and is
  // written, while "18" over 18.00 is not.
  if (index.data(Qt::EditRole).toDouble(&number) == rate.toDouble() && number) return;  // left as it was
  Put(model, index, rate);
}

void SetUpListGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next control instead of walking through the cells.
  grid->setTabKeyNavigation(false);
}

void SetUpEditGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setTabKeyNavigation(false);
}

// Call it after setModel, since a later model brings a new selection model without this
// connection. The dataset is held by reference and must live as long as the grid's connection.
void FollowGridRows(QTableView* grid, TDataSet& rows) {
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                   [grid, &rows](const QModelIndex& current, const QModelIndex& previous) {
                     FollowLine(grid, rows, current, previous);
                   });
}

QVariant TTickedRowsModel::data(const QModelIndex& index, int role) const {
  // DataSet() is not const, hence the cast; nothing is written through it here.
  TDataSet& ds = const_cast<TTickedRowsModel*>(this)->DataSet();
  TField* tick = ds.FindField("IsSelect");
  // Without the tick field, or for an index past the last record, the plain model answers.
  if (!tick || !index.isValid() || index.row() >= ds.RecordCount()) return TDataSetModel::data(index, role);
  // The row is read by its bookmark, as the view asks for rows other than the current one. Exactly
  // 1 counts as ticked.
  const bool ticked = ValueToInteger(ds.RowValues(ds.BookmarkAt(index.row()))[tick->Index()]) == 1;
  if (index.column() == static_cast<int>(tick->Index())) {
    if (role == Qt::CheckStateRole) return ticked ? Qt::Checked : Qt::Unchecked;
    // The empty text keeps the stored 0 or 1 from being printed beside the tick box.
    if (role == Qt::DisplayRole) return QVariant();
  }
  if (role == Qt::ForegroundRole && ticked && red_) return QColor(Qt::red);
  return TDataSetModel::data(index, role);
}

}  // namespace tarn
