#include "framework/_CustomDetailNewForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QVBoxLayout>
#include <vector>

#include "framework/MasterRecordRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {
TValue FromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return TValue{};
  return v.toString().toStdString();
}
}  // namespace

Qt::ItemFlags TEditableDataSetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = TDataSetModel::flags(index);
  auto* self = const_cast<TEditableDataSetModel*>(this);
  if (index.isValid() && Showing() && !self->FieldOfColumn(index.column()).ReadOnly()) f |= Qt::ItemIsEditable;
  return f;
}

// The row being inserted shows as one more row after the stored ones.
int TEditableDataSetModel::VisibleRows() const {
  auto& ds = const_cast<TEditableDataSetModel*>(this)->DataSet();
  return TDataSetModel::VisibleRows() + (ds.State() == TDataSetState::dsInsert ? 1 : 0);
}

QVariant TEditableDataSetModel::data(const QModelIndex& index, int role) const {
  if (!Showing()) return {};
  auto& ds = const_cast<TEditableDataSetModel*>(this)->DataSet();
  const bool current = ds.State() != TDataSetState::dsBrowse &&
                       index.row() == (ds.State() == TDataSetState::dsInsert ? ds.RecordCount() : ds.RecNo() - 1);
  // The line being typed shows its own values: as typed in its editor, in
  // the display format in its cells.
  if (index.isValid() && current && role == Qt::EditRole)
    return QString::fromStdString(ds.Fields(static_cast<size_t>(index.column())).AsString());
  if (index.isValid() && current && role == Qt::DisplayRole)
    return QString::fromStdString(ds.Fields(static_cast<size_t>(index.column())).DisplayText());
  // The line being added stands as the stored ones: its figures right, its texts left.
  if (role == Qt::TextAlignmentRole) return TDataSetModel::data(index, role);
  if (index.isValid() && index.row() >= ds.RecordCount()) return {};
  if (role == Qt::BackgroundRole && RowBackground && index.isValid()) return RowBackground(index.row());
  // Every cell is typed as text: a number box would round a stored value to
  // its own two decimals, and change it with the arrow keys.
  if (role == Qt::EditRole) {
    const QVariant value = TDataSetModel::data(index, role);
    return value.isValid() ? QVariant(value.toString()) : QVariant();
  }
  return TDataSetModel::data(index, role);
}

bool TEditableDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!Showing() || !index.isValid() || role != Qt::EditRole) return false;
  TDataSet& ds = DataSet();
  // A cell left as it was changes nothing: a stored line is not put in edit,
  // a new line left untouched stays one to drop.
  if (index.data(Qt::EditRole).toString() == value.toString()) return true;
  try {
    // The value is for the line of its cell, even when a new line was started
    // after the cell was opened: that one is taken (or, untouched, dropped) first.
    if (ds.State() == TDataSetState::dsInsert && index.row() != ds.RecordCount()) {
      if (ds.Modified()) ds.Post();
      else ds.Cancel();
    }
    if (ds.State() != TDataSetState::dsInsert) {
      int distance = index.row() - (ds.RecNo() - 1);
      if (distance != 0) ds.MoveBy(distance);
      ds.Edit();
    }
  } catch (const EAbort&) {
    // A change refused by the form (a stored bill that may not change): its
    // reason is told, the cell keeps its value.
    return false;
  }
  // The line as it stood: a change whose handlers fail is taken back whole.
  std::vector<TValue> before;
  before.reserve(ds.FieldCount());
  for (size_t i = 0; i < ds.FieldCount(); ++i) before.push_back(ds.Fields(i).Value());
  try {
    ds.Fields(static_cast<size_t>(index.column())).SetValue(FromVariant(value));
  } catch (const std::exception& e) {
    // Nothing a field's handler throws may leave the event loop: the line goes
    // back to what it was, without running its handlers again, and an
    // unforeseen failure is told.
    for (size_t i = 0; i < ds.FieldCount() && i < before.size(); ++i) {
      TField& f = ds.Fields(i);
      auto handler = std::move(f.OnChange);
      f.OnChange = nullptr;
      try {
        f.SetValue(before[i]);
      } catch (const std::exception&) {
        // A value that was stored converts back to its own type.
      }
      f.OnChange = std::move(handler);
    }
    // A value the line cannot take (letters in a figure) keeps its cell to be
    // put right; a rule's refusal has told its reason and the line stands as it was.
    if (!dynamic_cast<const EAbort*>(&e)) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      refused_ = true;
    }
    return false;
  }
  return true;
}

T_FormCustomDetailNew::T_FormCustomDetailNew(QWidget* owner, TConnection* data) : T_FormCustomMasterNew(owner, data) {
  qDetail.SetConnection(data_);
  BindLineDataSet(qDetail);
  qDetail.OnNewRecord = [this](TDataSet&) { qDetailNewRecord(); };
  qDetail.AddObserver([this] { SetActionStates(); });

  cxGroupBox3->setFixedHeight(105);
  auto* processLayout = static_cast<QVBoxLayout*>(cxTabSheet_Process->layout());
  processLayout->setStretchFactor(cxGroupBox3, 0);
  cxGroupBox6 = new QFrame(cxTabSheet_Process);
  auto* grid = new QVBoxLayout(cxGroupBox6);
  cxGrid1 = new TLineGrid(cxGroupBox6);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  cxGrid1->setSortingEnabled(false);
  grid->addWidget(cxGrid1);
  cxGroupBox7 = new QFrame(cxTabSheet_Process);
  cxGroupBox7->setFixedHeight(107);
  processLayout->addWidget(cxGroupBox6, 1);
  processLayout->addWidget(cxGroupBox7);
  cxGrid1->installEventFilter(this);
  cxGrid1->viewport()->installEventFilter(this);
  _GridList->removeEventFilter(this);  // typing in the alternative list does not search here
}

T_FormCustomDetailNew::~T_FormCustomDetailNew() {
  StopAnsweringSignals(this, {detailModel_.get(), ListModel()});
  cxGrid1->setModel(nullptr);
  detailModel_.reset();
}

void T_FormCustomDetailNew::FormCreate() {
  T_FormCustomMasterNew::FormCreate();
  qDetail.Open();  // no header yet: no lines
  detailModel_ = std::make_unique<TEditableDataSetModel>(qDetail);
  cxGrid1->setModel(detailModel_.get());
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) { FollowLine(cxGrid1, qDetail, current, previous); });
}

void T_FormCustomDetailNew::RegisterExtraDetailDataSet(TQuery& lines) {
  BindLineDataSet(lines);
  ExtraDetailDataSets.push_back(&lines);
}

void T_FormCustomDetailNew::ReopenLines() {
  ReopenDetail(qDetail);
  for (TQuery* lines : ExtraDetailDataSets) ReopenDetail(*lines);
}

void T_FormCustomDetailNew::qMainAfterScroll() {
  T_FormCustomMasterNew::qMainAfterScroll();
  ReopenLines();
}

void T_FormCustomDetailNew::qMainAfterCancel() {
  T_FormCustomMasterNew::qMainAfterCancel();
  ReopenLines();
}

void NextGridCell(QTableView* grid, TDataSet& rows, const std::function<bool(int column)>& typable) {
  QAbstractItemModel* model = grid->model();
  if (!model) return;
  // The cells in the order the grid shows its columns, which need not be the dataset's.
  const QHeaderView* header = grid->horizontalHeader();
  const int columns = model->columnCount();
  const QModelIndex at = grid->currentIndex();
  int row = std::max(at.row(), 0);
  for (int place = at.isValid() ? header->visualIndex(at.column()) + 1 : 0; place < columns; ++place)
    if (const int column = header->logicalIndex(place); typable(column)) {
      grid->setCurrentIndex(model->index(row, column));
      return;
    }
  ++row;
  if (row >= model->rowCount()) {
    if (rows.State() == TDataSetState::dsInsert && !rows.Modified()) return;  // an empty row stays the last
    try {
      rows.Append();
    } catch (const EAbort&) {
      return;  // the row was refused and stays in edit, its message told
    }
    row = model->rowCount() - 1;
  }
  for (int place = 0; place < columns; ++place)
    if (const int column = header->logicalIndex(place); typable(column)) {
      grid->setCurrentIndex(model->index(row, column));
      return;
    }
}

void T_FormCustomDetailNew::qMainBeforeCancel() {
  cxGrid1->EndCellEdit(false);
  T_FormCustomMasterNew::qMainBeforeCancel();
  if (qDetail.State() != TDataSetState::dsBrowse) {
    qDetail.Cancel();
    for (TQuery* lines : ExtraDetailDataSets) lines->Cancel();
  }
}

void T_FormCustomDetailNew::BeforeSaveTransaction() {
  if (!cxGrid1->EndCellEdit(true)) throw EAbort();  // a value still being typed is saved with its line, or refused
  T_FormCustomMasterNew::BeforeSaveTransaction();
  PostTypedLines();
}

void T_FormCustomDetailNew::qMainBeforePost() {
  // A save took its lines before its transaction; a post of its own takes them here.
  T_FormCustomMasterNew::qMainBeforePost();
  PostTypedLines();
}

void T_FormCustomDetailNew::PostTypedLines() {
  // A line appended and left untouched is dropped; a line typed into is saved
  // with the others, as the user sees it in the grid.
  if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified()) qDetail.Cancel();
  if (qDetail.State() != TDataSetState::dsBrowse) {
    qDetail.Post();
    for (TQuery* lines : ExtraDetailDataSets)
      if (lines->State() != TDataSetState::dsBrowse) lines->Post();
  }
}

void T_FormCustomDetailNew::qMainAfterPost() {
  T_FormCustomMasterNew::qMainAfterPost();
  const TValue key = qMain.FieldByName("MainID").Value();
  PostDetailBatch(qDetail, key);
  for (TQuery* lines : ExtraDetailDataSets) PostDetailBatch(*lines, key);
}

std::vector<TQuery*> T_FormCustomDetailNew::LineDataSets() {
  std::vector<TQuery*> out = T_FormCustomMasterNew::LineDataSets();
  out.push_back(&qDetail);
  out.insert(out.end(), ExtraDetailDataSets.begin(), ExtraDetailDataSets.end());
  return out;
}

bool T_FormCustomDetailNew::UntouchedNewRow() {
  // What is being typed in a cell, not yet in its line, is typed all the same.
  if (QWidget* editor = cxGrid1->CellEditor()) {
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (editor->property(property).toString() != cxGrid1->currentIndex().data(Qt::EditRole).toString()) return false;
  }
  return T_FormCustomMasterNew::UntouchedNewRow();
}

std::vector<TDataSet*> T_FormCustomDetailNew::SavedDataSets() {
  std::vector<TDataSet*> out = T_FormCustomMasterNew::SavedDataSets();
  out.push_back(&qDetail);
  for (TQuery* lines : ExtraDetailDataSets) out.push_back(lines);
  return out;
}

void T_FormCustomDetailNew::TakeTypedLine() {
  if (!qDetail.Active() || qDetail.State() == TDataSetState::dsBrowse) return;
  try {
    if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified()) qDetail.Cancel();
    else qDetail.Post();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void T_FormCustomDetailNew::qDetailNewRecord() {
  if (!detailModel_) return;
  // Once the grid shows the new row: its first cell that can take the focus.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!detailModel_ || qDetail.State() != TDataSetState::dsInsert) return;
        for (int column = 0; column < 3 && column < detailModel_->columnCount(); ++column) {
          if (cxGrid1->isColumnHidden(column)) continue;
          cxGrid1->setCurrentIndex(detailModel_->index(detailModel_->rowCount() - 1, column));
          return;
        }
      },
      Qt::QueuedConnection);
}

bool T_FormCustomDetailNew::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // Inside the line grid Enter and Esc belong to the grid.
    SetKeyPreviewForGrid(event->type() == QEvent::FocusOut);
    return false;
  }
  if (watched == cxGrid1->viewport() && event->type() == QEvent::ChildAdded) {
    // Every cell editor gets the grid's wheel handling.
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
      child->installEventFilter(this);
    return false;
  }
  if (event->type() == QEvent::Wheel && (watched == cxGrid1->viewport() || watched->parent() == cxGrid1->viewport())) {
    // The wheel never changes a value: an open cell editor closes without its text.
    cxGrid1->EndCellEdit(false);
    if (watched != cxGrid1->viewport()) {
      QCoreApplication::sendEvent(cxGrid1->viewport(), event);  // and the grid scrolls
      return true;
    }
    return false;
  }
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
      // Ctrl+Del takes the current line out of the voucher, once confirmed.
      if (qDetail.Active() && (!qDetail.IsEmpty() || qDetail.State() == TDataSetState::dsInsert)) {
        cxGrid1->EndCellEdit(false);
        if (MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
          try {
            qDetail.Delete();
          } catch (const EAbort&) {
            // refused by the voucher's own line checks, which said why
          }
        }
      }
      return true;
    }
    if (IsEnterKey(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Down) {
      // The cell being typed in is taken, and its editor closed, before the
      // grid moves on: moving on may start a new line under it. A value
      // refused keeps the cell.
      if (!cxGrid1->EndCellEdit(true)) return true;
    }
    const QModelIndex at = cxGrid1->currentIndex();
    if (IsEnterKey(key) || key->key() == Qt::Key_Tab) {
      // Enter and Tab go from cell to cell and on to the next row; the cell is
      // left while its line is still the current one.
      cxGrid1->LeaveCell();
      int column = at.column() + 1;
      int row = std::max(at.row(), 0);
      if (column >= detailModel_->columnCount()) {
        column = 0;
        ++row;
      }
      if (row >= detailModel_->rowCount()) {
        qDetail.Append();
        row = detailModel_->rowCount() - 1;
      }
      cxGrid1->setCurrentIndex(detailModel_->index(row, column));
      return true;
    }
    if (key->key() == Qt::Key_Down && at.row() == detailModel_->rowCount() - 1) {
      if (qDetail.State() != TDataSetState::dsInsert || qDetail.Modified()) {
        cxGrid1->LeaveCell();
        try {
          qDetail.Append();  // past the last line a new line starts
        } catch (const EAbort&) {
          return true;  // the line was refused and stays in edit
        }
        cxGrid1->setCurrentIndex(detailModel_->index(detailModel_->rowCount() - 1, 0));
      }
      return true;
    }
    if (key->key() == Qt::Key_Escape && qDetail.State() != TDataSetState::dsBrowse) {
      qDetail.Cancel();
      return true;
    }
  }
  return T_FormCustomMasterNew::eventFilter(watched, event);
}

}  // namespace tarn
