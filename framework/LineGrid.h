#pragma once
// The grid a voucher's lines are typed in. A cell editor belongs to the cell it
// was opened on and ends there: Enter in it is the grid's Enter, which takes
// the typed value into that cell's line and closes the editor before it moves
// on; lines taken away or replaced under an open editor close it first, so
// that its text can never reach the line that comes in their place; and what
// is being typed is never put back to the stored value by a refresh of the lines.
#include <QTableView>
#include <vector>

namespace tarn {

class TLineGrid : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

  // The editor Qt opened on the current cell, or null: the editor itself,
  // never a widget inside it that holds the focus.
  QWidget* CellEditor() const;
  // Ends the typing in the current cell: its value goes into the cell's line
  // first (take) or is given up, and the editor closes.
  void EndCellEdit(bool take);

  void setModel(QAbstractItemModel* model) override;

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LinesGoing(int first, int last);
  std::vector<QMetaObject::Connection> modelWatch_;
};

}  // namespace tarn
