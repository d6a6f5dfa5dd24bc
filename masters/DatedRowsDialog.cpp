#include "masters/DatedRowsDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// The decimals a figure is typed with: its format's own, else three for a
// quantity and two for the rest.
// A figure in the general form is typed as it stands: any decimals, any sign.
bool TypedAsItStands(const TFormat& format) { return format.digits == TDigits::Plain; }

int TypedDecimals(const TFormat& format) {
  if (TypedAsItStands(format)) return 15;
  if (format.decimals >= 0) return format.decimals;
  return format.figure == TFigure::Quantity ? 3 : 2;
}

}  // namespace

TDatedRowsDialog::TDatedRowsDialog(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpEditGrid(cxGrid1);
  // The rows keep their date order: no sorting by a heading, no moved columns.
  cxGrid1->setSortingEnabled(false);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  body->addWidget(cxGrid1, 1);
}

TDatedRowsDialog::~TDatedRowsDialog() {
  // A derived form's own rows are gone before this part of it: the grid is
  // taken down without reaching them, no handler of the form runs meanwhile,
  // and a cell still being typed is dropped, not written.
  rows_ = nullptr;
  cxGrid1->removeEventFilter(this);
  StopAnsweringSignals(this, {model_.get()});
  cxGrid1->EndCellEdit(false);
  cxGrid1->setModel(nullptr);
  model_.reset();
}

void TDatedRowsDialog::ShowRows(TQuery& rows, std::span<const TColumnDef> columns,
                                std::function<void(TDataSet&)> check) {
  rows_ = &rows;
  if (check) rows.BeforePost = std::move(check);
  model_ = std::make_unique<TEditableDataSetModel>(rows);
  cxGrid1->setModel(model_.get());
  for (const TColumnDef& column : columns) {
    const int at = static_cast<int>(rows.FieldByName(column.field).Index());
    if (column.format.figure == TFigure::Date)
      cxGrid1->setItemDelegateForColumn(at, new TDateDelegate(this));
    else if (column.format.IsNumber())
      cxGrid1->setItemDelegateForColumn(
          at, new TNumberDelegate(TypedDecimals(column.format), this, TypedAsItStands(column.format)));
  }
  SetUpGrid(cxGrid1, columns);
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    try {
      // A new row left untouched is dropped, not refused.
      if (rows_->State() == TDataSetState::dsInsert && !rows_->Modified() && at.row() < rows_->RecordCount())
        rows_->Cancel();
      FollowGridRow(*rows_, at.row());
    } catch (const EAbort&) {
      // The row left was refused, its message told: back to it.
      QMetaObject::invokeMethod(
          this,
          [this, column = at.column()] {
            const bool adding = rows_->State() == TDataSetState::dsInsert;
            cxGrid1->setCurrentIndex(model_->index(adding ? model_->rowCount() - 1 : rows_->RecNo() - 1, column));
          },
          Qt::QueuedConnection);
    } catch (const EDatabaseError& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  cxGrid1->installEventFilter(this);
  cxGrid1->setFocus();
}

int TDatedRowsDialog::FirstColumn() const {
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!cxGrid1->isColumnHidden(c)) return c;
  return 0;
}

void TDatedRowsDialog::LeaveRow() {
  if (!rows_ || !rows_->Active() || rows_->State() == TDataSetState::dsBrowse) return;
  if (rows_->State() == TDataSetState::dsInsert && !rows_->Modified())
    rows_->Cancel();
  else
    rows_->Post();
}

void TDatedRowsDialog::AppendRow() {
  if (rows_->State() == TDataSetState::dsInsert && !rows_->Modified()) return;
  cxGrid1->EndCellEdit(true);
  try {
    LeaveRow();
  } catch (const EAbort&) {
    return;  // the row stays to be mended
  }
  rows_->Append();
  cxGrid1->setCurrentIndex(model_->index(model_->rowCount() - 1, FirstColumn()));
}

void TDatedRowsDialog::GridEntered() {
  // An empty list starts in entry.
  if (rows_->IsEmpty() && rows_->State() == TDataSetState::dsBrowse) AppendRow();
  if (!cxGrid1->currentIndex().isValid() && model_->rowCount() > 0)
    cxGrid1->setCurrentIndex(model_->index(0, FirstColumn()));
}

void TDatedRowsDialog::DeleteRow() {
  cxGrid1->EndCellEdit(false);
  if (rows_->State() == TDataSetState::dsInsert) {
    rows_->Cancel();
    return;
  }
  if (rows_->IsEmpty() || MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  if (rows_->State() != TDataSetState::dsBrowse) rows_->Cancel();
  rows_->Delete();
}

bool TDatedRowsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (rows_ && watched == cxGrid1 && event->type() == QEvent::FocusIn) GridEntered();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

bool TDatedRowsDialog::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  const bool inGrid = rows_ && focus && (focus == cxGrid1 || cxGrid1->isAncestorOf(focus));
  if (inGrid && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    cxGrid1->EndCellEdit(true);
    try {
      NextGridCell(cxGrid1, *rows_, [this](int column) { return !cxGrid1->isColumnHidden(column); });
    } catch (const EAbort&) {
      // refused: the row stays to be mended
    }
    return true;
  }
  if (inGrid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
    DeleteRow();
    return true;
  }
  if (inGrid && key->modifiers() == Qt::NoModifier) {
    const bool lastRow = cxGrid1->currentIndex().row() == model_->rowCount() - 1;
    if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && lastRow)) {
      AppendRow();
      return true;
    }
    if (key->key() == Qt::Key_Escape && rows_->State() != TDataSetState::dsBrowse) {
      // Esc first takes back the row being typed, then closes.
      cxGrid1->EndCellEdit(false);
      rows_->Cancel();
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TDatedRowsDialog::done(int result) {
  cxGrid1->EndCellEdit(true);
  try {
    LeaveRow();
  } catch (const EAbort&) {
    return;  // told why; the row stays to be mended or taken back with Esc
  } catch (const EDatabaseError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
