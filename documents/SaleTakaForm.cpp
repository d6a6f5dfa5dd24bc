/*
 * Lets the pieces of a sale line be typed straight into the caller's dataset through an editable
 * grid; no copy is held, so the dataset must outlive the dialog. The base dialog starts a first
 * row when the grid gets the focus, moves the dataset along with the grid's row, walks the cells
 * on Enter and settles an unfinished row in done(). The sale's sheet adds the firm's captions, a
 * numeric editor for the weight and a total that follows the rows as they change.
 */
#include "documents/SaleTakaForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/GeneralFunction.h"
#include "framework/GridColumns.h"
#include "platform/Errors.h"

namespace tarn {

QWidget* TTakaWeightDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Up to 12 digits, then optionally a point and decimals: "12.5" can be typed, "-1" and "1,5"
  // cannot. The validator belongs to the editor and goes with it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,12}(\.\d*)?)"), edit));
  return edit;
}

TTakaSheetDialog::TTakaSheetDialog(QWidget* owner, TDataSet& rows, std::string weightField)
    : T_FormCustomPlainDialogNew(owner), rows_(rows), weightField_(std::move(weightField)) {
  setWindowTitle("Taka Detail");
  body_ = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  cxGrid1->setSortingEnabled(false);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  cxGrid1->horizontalHeader()->setSectionsClickable(false);
  // Tab leaves the grid; Enter is the key that goes from cell to cell.
  cxGrid1->setTabKeyNavigation(false);
  body_->addWidget(cxGrid1, 1);
  model_ = std::make_unique<TEditableDataSetModel>(rows_);
  cxGrid1->setModel(model_.get());
  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would hang on the old one.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { RowChosen(at.row()); });
  cxGrid1->installEventFilter(this);
}

TTakaSheetDialog::~TTakaSheetDialog() {
  // The grid is deleted with the dialog's child widgets, after the members are gone, so it lets go
  // of the model before the model is freed.
  cxGrid1->setModel(nullptr);
  model_.reset();
}

bool TTakaSheetDialog::Typable(int column) const { return !cxGrid1->isColumnHidden(column); }

bool TTakaSheetDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn) GridEntered();
  // The event is only observed and still goes on to the base, so the grid takes its focus as
  // usual.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void TTakaSheetDialog::GridEntered() {
  // A line without pieces starts its first one at once.
  if (rows_.Active() && rows_.IsEmpty() && rows_.State() == TDataSetState::dsBrowse) {
    try {
      rows_.Append();
    } catch (const EAbort&) {
      return;  // the document may not change; its form has told why
    }
  }
  // A grid that already has a current cell keeps it when focus returns; otherwise the first
  // showing cell of the top row is taken.
  if (cxGrid1->currentIndex().isValid() || model_->rowCount() == 0) return;
  for (int c = 0; c < model_->columnCount(); ++c)
    if (Typable(c)) {
      cxGrid1->setCurrentIndex(model_->index(0, c));
      return;
    }
}

void TTakaSheetDialog::RowChosen(int row) {
  if (row < 0 || !rows_.Active()) return;
  // A row being inserted is not in RecordCount yet and shows just past the stored ones: with two
  // stored rows it is row 2. Choosing it must not move the dataset off it.
  if (rows_.State() == TDataSetState::dsInsert && row == rows_.RecordCount()) return;
  // RecNo counts from 1 and grid rows from 0: at RecNo 2, choosing row 3 gives 3 - 1 = 2 steps.
  const int distance = row - (rows_.RecNo() - 1);
  if (distance == 0 || row >= rows_.RecordCount()) return;
  try {
    rows_.MoveBy(distance);  // posts the row left
  } catch (const EAbort&) {
    // refused, and told why: the row stays in edit
  }
}

bool TTakaSheetDialog::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && focus &&
      (focus == cxGrid1 || cxGrid1->isAncestorOf(focus))) {
    // The open cell editor is ended before moving on, since the next step may leave the row.
    cxGrid1->EndCellEdit(true);
    NextGridCell(cxGrid1, rows_, [this](int column) { return Typable(column); });
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TTakaSheetDialog::done(int result) {
  // Comes first, so that a weight still in its cell editor counts in the test below.
  cxGrid1->EndCellEdit(true);
  if (rows_.Active() && rows_.State() != TDataSetState::dsBrowse) {
    if (rows_.FieldByName(weightField_).AsFloat() > 0) {
      try {
        rows_.Post();
      } catch (const std::exception&) {
        // A row that cannot be posted is dropped, so that the dialog still closes.
        rows_.Cancel();
      }
    } else {
      rows_.Cancel();  // a new piece is dropped, a changed one takes its values back
    }
  }
  T_FormCustomPlainDialogNew::done(result);
}

TFormSaleTaka::TFormSaleTaka(QWidget* owner, TDataSet& rows, const TSaleTakaSettings& settings)
    : TTakaSheetDialog(owner, rows, "Col4") {
  setObjectName("FormSaleTaka");
  resize(460, 360);
  // The four columns headed as the firm's settings name them; a column without a name does not show.
  const char* const fields[] = {"Col1", "Col2", "Col3", "Col4"};
  std::vector<TColumnDef> columns;
  for (int c = 0; c < 4; ++c)
    columns.push_back({.field = fields[c], .caption = settings.captions[c].c_str(),
                       .format = c == 3 ? kQuantity : kText, .width = c == 0 ? TWidth::Description : TWidth::Auto,
                       .hidden = settings.captions[c].empty()});
  SetUpGrid(cxGrid1, columns);
  // The column is the field's place in the dataset, not its place among the four: with the columns
  // of SetSaleTakaSQL, Col4 is index 6.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(rows_.FieldByName("Col4").Index()), new TTakaWeightDelegate(this));
  // The total of the weights under their column.
  totals_ = new TGridTotals(cxGrid1, "Total", cxGroupBox1);
  EditTotal = totals_->AddTotal("Col4", "EditTotal");
  Body()->addWidget(totals_);
  // Set up once totals_ exists, because ShowTotal writes through it. The direct call after it
  // shows the rows already there.
  totalObservation_.Watch(rows_, [this] { ShowTotal(); });
  ShowTotal();
  // Focus in the grid is what sets off GridEntered, so an empty sheet opens with its first piece
  // started.
  cxGrid1->setFocus();
}

std::vector<std::string> TFormSaleTaka::ShownCaptions() const {
  std::vector<std::string> out;
  for (int c = 0; c < Model()->columnCount(); ++c)
    if (!cxGrid1->isColumnHidden(c)) out.push_back(Model()->headerData(c, Qt::Horizontal).toString().toStdString());
  return out;
}

void TFormSaleTaka::ShowTotal() {
  totals_->ShowTotal("Col4", TakaSheetSum(rows_));
}

}  // namespace tarn
