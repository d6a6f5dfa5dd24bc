#include "finalaccounts/ClosingStockForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormClosingStock* FormClosingStock = nullptr;

namespace {

const TColumnDef kColumns[] = {
    {.field = "CDate", .caption = "Date", .format = kDate},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};

}  // namespace

TFormClosingStock::TFormClosingStock(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), Values(MainConnections().Conn_Data) {
  setObjectName("FormClosingStock");
  setWindowTitle("Closing Stock");
  resize(320, 420);
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpEditGrid(cxGrid1);
  body->addWidget(cxGrid1);

  Values.Open();
  model_ = std::make_unique<TEditableDataSetModel>(Values.qMain);
  cxGrid1->setModel(model_.get());
  cxGrid1->setItemDelegateForColumn(static_cast<int>(Values.qMain["CDate"].Index()), new TDateDelegate(this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(Values.qMain["Amount"].Index()), new TNumberDelegate(2, this));
  SetUpGrid(cxGrid1, kColumns);
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    try {
      // A new row left untouched is dropped, not refused.
      TQuery& rows = Values.qMain;
      if (rows.State() == TDataSetState::dsInsert && !rows.Modified() && at.row() < rows.RecordCount())
        rows.Cancel();
      FollowGridRow(rows, at.row());
    } catch (const EAbort&) {
      // The row left was refused, its message told: back to it.
      QMetaObject::invokeMethod(
          this,
          [this, column = at.column()] {
            const bool adding = Values.qMain.State() == TDataSetState::dsInsert;
            cxGrid1->setCurrentIndex(
                model_->index(adding ? model_->rowCount() - 1 : Values.qMain.RecNo() - 1, column));
          },
          Qt::QueuedConnection);
    }
  });
  cxGrid1->installEventFilter(this);
  cxGrid1->setFocus();
}

TFormClosingStock::~TFormClosingStock() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

int TFormClosingStock::FirstColumn() const {
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!cxGrid1->isColumnHidden(c)) return c;
  return 0;
}

void TFormClosingStock::AppendRow() {
  TQuery& rows = Values.qMain;
  if (rows.State() == TDataSetState::dsInsert && !rows.Modified()) return;
  cxGrid1->EndCellEdit(true);
  try {
    Values.LeaveRow();
  } catch (const EAbort&) {
    return;  // the row stays to be mended
  }
  rows.Append();
  cxGrid1->setCurrentIndex(model_->index(model_->rowCount() - 1, FirstColumn()));
}

void TFormClosingStock::GridEntered() {
  // An empty list starts in entry.
  if (Values.qMain.IsEmpty() && Values.qMain.State() == TDataSetState::dsBrowse) AppendRow();
  if (!cxGrid1->currentIndex().isValid() && model_->rowCount() > 0)
    cxGrid1->setCurrentIndex(model_->index(0, FirstColumn()));
}

void TFormClosingStock::DeleteRow() {
  TQuery& rows = Values.qMain;
  cxGrid1->EndCellEdit(false);
  if (rows.State() == TDataSetState::dsInsert) {
    rows.Cancel();
    return;
  }
  if (rows.IsEmpty() || MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  if (rows.State() != TDataSetState::dsBrowse) rows.Cancel();
  rows.Delete();
}

bool TFormClosingStock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn) GridEntered();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

bool TFormClosingStock::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  const bool inGrid = focus && (focus == cxGrid1 || cxGrid1->isAncestorOf(focus));
  if (inGrid && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    cxGrid1->EndCellEdit(true);
    try {
      NextGridCell(cxGrid1, Values.qMain, [this](int column) { return !cxGrid1->isColumnHidden(column); });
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
    if (key->key() == Qt::Key_Escape && Values.qMain.State() != TDataSetState::dsBrowse) {
      // Esc first takes back the row being typed, then closes.
      cxGrid1->EndCellEdit(false);
      Values.qMain.Cancel();
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormClosingStock::done(int result) {
  cxGrid1->EndCellEdit(true);
  try {
    Values.LeaveRow();
  } catch (const EAbort&) {
    return;  // told why; the row stays to be mended or taken back with Esc
  } catch (const EDatabaseError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  T_FormCustomPlainDialogNew::done(result);
}

void RegisterClosingStockRunner() {
  RegisterFormRunner("TFormClosingStock", [](QWidget* owner, const TLaunchArgs&) {
    TFormClosingStock form(owner);
    FormClosingStock = &form;
    struct Clear {
      ~Clear() { FormClosingStock = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
