#include "framework/LineGrid.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QKeyEvent>
#include <climits>

#include "framework/FormKeys.h"

namespace tarn {

QWidget* TLineGrid::CellEditor() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? indexWidget(at) : nullptr;
}

void TLineGrid::EndCellEdit(bool take) {
  QWidget* editor = CellEditor();
  if (!editor) return;
  if (take) commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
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
  }
  QTableView::setModel(model);
}

void TLineGrid::LinesGoing(int first, int last) {
  const int row = currentIndex().row();
  if (row >= first && row <= last) EndCellEdit(false);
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
    // grid has the key and moves on (which may start a new line).
    EndCellEdit(true);
    QCoreApplication::sendEvent(this, event);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace tarn
