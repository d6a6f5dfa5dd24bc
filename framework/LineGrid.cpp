#include "framework/LineGrid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <climits>
#include <utility>

#include "framework/FormKeys.h"
#include "platform/DataSet.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TLineGrid::TLineGrid(QWidget* parent) : QTableView(parent) {
  // Before any form's own watch of the focus: the cell is left before the form
  // takes the line being typed.
  connect(qApp, &QApplication::focusChanged, this, &TLineGrid::FocusMoved);
}

QWidget* TLineGrid::CellEditor() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? indexWidget(at) : nullptr;
}

bool TLineGrid::EndCellEdit(bool take) {
  QWidget* editor = CellEditor();
  if (!editor) return true;
  refused_ = false;
  if (take) commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return !std::exchange(refused_, false);
}

namespace {

QString TypedText(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
  if (auto* line = editor->findChild<QLineEdit*>()) return line->text();
  return {};
}

}  // namespace

void TLineGrid::commitData(QWidget* editor) {
  const QModelIndex cell = currentIndex();
  const bool current = cell.isValid() && indexWidget(cell) == editor;
  const QString typed = TypedText(editor);
  QTableView::commitData(editor);
  auto* refusing = dynamic_cast<TRefusingCells*>(model());
  if (!refusing || !refusing->TakeRefusal() || !current) return;
  // A refused cell keeps the focus: back on it, with what was typed to be put right.
  refused_ = true;
  ReturnTo(cell);
  QMetaObject::invokeMethod(
      this,
      [this, back = QPersistentModelIndex(cell), typed] {
        if (!back.isValid() || currentIndex() != QModelIndex(back)) return;
        if (!CellEditor()) QAbstractItemView::edit(back);
        if (QWidget* again = CellEditor()) {
          auto* line = qobject_cast<QLineEdit*>(again);
          if (!line) line = again->findChild<QLineEdit*>();
          if (line && !typed.isEmpty()) {
            line->setText(typed);
            line->selectAll();
          }
          again->setFocus(Qt::OtherFocusReason);
        }
      },
      Qt::QueuedConnection);
}

void TLineGrid::setModel(QAbstractItemModel* model) {
  for (const QMetaObject::Connection& c : modelWatch_) disconnect(c);
  modelWatch_.clear();
  // Connected before the grid's own handling, which would drop the editor
  // without closing it. The model tells after its lines have changed: the
  // editor's cell may already stand for another line, so its text is given
  // up, not taken.
  if (model) {
    modelWatch_.push_back(
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { LinesGoing(0, INT_MAX); }));
    modelWatch_.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  [this](const QModelIndex&, int first, int last) { LinesGoing(first, last); }));
    // The cell the grid puts the cursor on meanwhile is not one the user entered.
    modelWatch_.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { linesGoing_ = false; }));
    modelWatch_.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] { linesGoing_ = false; }));
  }
  QTableView::setModel(model);
  entered_ = QPersistentModelIndex();
}

void TLineGrid::LinesGoing(int first, int last) {
  linesGoing_ = true;
  const int row = currentIndex().row();
  if (row >= first && row <= last) EndCellEdit(false);
  // A line taken away is not left: nothing more is asked of it.
  if (entered_.isValid() && entered_.row() >= first && entered_.row() <= last) entered_ = QPersistentModelIndex();
}

bool TLineGrid::HoldsFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void TLineGrid::Leave(const QModelIndex& cell) {
  if (!entered_.isValid() || QModelIndex(entered_) != cell) return;
  entered_ = QPersistentModelIndex();
  emit CellLeft(cell);
}

void TLineGrid::LeaveCell() { Leave(currentIndex()); }

void TLineGrid::ReturnTo(const QModelIndex& cell) {
  if (!cell.isValid()) return;
  entered_ = QPersistentModelIndex(cell);
  QMetaObject::invokeMethod(
      this,
      [this, back = QPersistentModelIndex(cell)] {
        if (!back.isValid()) return;
        returning_ = true;
        setCurrentIndex(back);
        returning_ = false;
      },
      Qt::QueuedConnection);
}

void TLineGrid::FocusBackFromDialog() {
  window()->activateWindow();
  QWidget* to = leavingTo_ && leavingTo_->isVisible() && leavingTo_->isEnabled() ? leavingTo_.data() : this;
  to->setFocus(Qt::OtherFocusReason);
}

void TLineGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The editor of the cell left is taken first: what is told of it is its new value.
  QTableView::currentChanged(current, previous);
  if (linesGoing_) {
    entered_ = QPersistentModelIndex();
    return;
  }
  // Back on the cell of a line that refused to be left: that cell stands
  // entered (ReturnTo), the one the cursor had reached was not.
  if (returning_) return;
  if (!HoldsFocus()) return;
  if (previous.isValid()) Leave(previous);
  if (current.isValid()) entered_ = current;
}

void TLineGrid::FocusMoved(QWidget* old, QWidget* now) {
  const bool wasIn = old && (old == this || isAncestorOf(old));
  const bool isIn = now && (now == this || isAncestorOf(now));
  if (wasIn == isIn) return;
  // Another window (a dialog this grid opened, a message) takes and gives
  // back the focus without the cell being left or entered again.
  const QWidget* other = wasIn ? now : old;
  if (!other || other->window() != window()) return;
  if (wasIn) {
    leavingTo_ = now;
    Leave(currentIndex());
    leavingTo_ = nullptr;
    return;
  }
  // Clicked into, the grid is entered on the cell the click goes to, not on the one it last stood on.
  entered_ = QApplication::mouseButtons() == Qt::NoButton ? QPersistentModelIndex(currentIndex())
                                                          : QPersistentModelIndex();
}

// The lines' model tells every change of its dataset as a change of all its
// cells; the cell being typed in is left out, or its editor would be given the
// stored value again over what is typed (and its text no longer selected for
// typing over).
void TLineGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  const QModelIndex at = currentIndex();
  if (!CellEditor() || at.row() < topLeft.row() || at.row() > bottomRight.row() || at.column() < topLeft.column() ||
      at.column() > bottomRight.column()) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  auto part = [&](int top, int left, int bottom, int right) {
    if (top <= bottom && left <= right)
      QTableView::dataChanged(model()->index(top, left), model()->index(bottom, right), roles);
  };
  part(topLeft.row(), topLeft.column(), at.row() - 1, bottomRight.column());
  part(at.row() + 1, topLeft.column(), bottomRight.row(), bottomRight.column());
  part(at.row(), topLeft.column(), at.row(), at.column() - 1);
  part(at.row(), at.column() + 1, at.row(), bottomRight.column());
}

bool TLineGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool editing = QTableView::edit(index, trigger, event);
  // Seen before the delegate, whose own Enter handling would commit the
  // editor later, once the grid has moved on and closed it.
  if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
  return editing;
}

bool TLineGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == CellEditor() &&
      IsEnterKey(static_cast<QKeyEvent*>(event))) {
    // The cell is taken while its line is still the current one, then the
    // grid has the key and moves on (which may start a new line); a value
    // refused keeps the cell.
    if (EndCellEdit(true)) QCoreApplication::sendEvent(this, event);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void GoToLine(TDataSet& lines, int row) {
  if (row < 0 || !lines.Active()) return;
  if (lines.State() == TDataSetState::dsInsert) {
    if (row == lines.RecordCount()) return;  // the new line itself
    if (lines.Modified()) lines.Post();
    else lines.Cancel();
  }
  if (row >= lines.RecordCount()) return;
  // Counted from where the cursor stands now: a new line just taken stands last.
  const int distance = row - (lines.RecNo() - 1);
  if (distance != 0) lines.MoveBy(distance);  // takes a line changed in place first
}

void FollowLine(QTableView* grid, TDataSet& lines, const QModelIndex& current, const QModelIndex& previous) {
  if (current.row() < 0 || !lines.Active()) return;
  try {
    GoToLine(lines, current.row());
  } catch (const std::exception& e) {
    if (!dynamic_cast<const EAbort*>(&e)) MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    QAbstractItemModel* model = grid->model();
    const int at = lines.State() == TDataSetState::dsInsert ? lines.RecordCount() : lines.RecNo() - 1;
    if (!model || at < 0 || at >= model->rowCount()) return;
    const QModelIndex back = model->index(at, std::max(previous.column(), 0));
    if (auto* lineGrid = qobject_cast<TLineGrid*>(grid)) {
      lineGrid->ReturnTo(back);
      return;
    }
    // Once the grid's own move has ended.
    QMetaObject::invokeMethod(
        grid, [grid, to = QPersistentModelIndex(back)] { if (to.isValid()) grid->setCurrentIndex(to); },
        Qt::QueuedConnection);
  }
}

void OnCellLeft(QObject* form, TLineGrid* grid, TDataSet& lines, std::function<void(const std::string& field)> left) {
  QObject::connect(grid, &TLineGrid::CellLeft, form, [&lines, left = std::move(left)](const QModelIndex& cell) {
    if (!lines.Active() || cell.column() < 0 || cell.column() >= static_cast<int>(lines.FieldCount())) return;
    try {
      left(lines.Fields(static_cast<size_t>(cell.column())).FieldName());
    } catch (const EAbort&) {
      // Refused, its reason told.
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
}

}  // namespace tarn
