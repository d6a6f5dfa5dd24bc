#pragma once
// The grid a voucher's lines are typed in. A cell editor belongs to the cell it
// was opened on and ends there: Enter in it is the grid's Enter, which takes
// the typed value into that cell's line and closes the editor before it moves
// on; lines taken away or replaced under an open editor close it first, so
// that its text can never reach the line that comes in their place; and what
// is being typed is never put back to the stored value by a refresh of the lines.
//
// Leaving a cell: CellLeft tells the cell the focus leaves, however it leaves
// (Tab, Shift+Tab, Enter, an arrow, the mouse on another cell or on a control
// outside the grid), once for each time the cell was entered. A key handler
// that moves on itself calls LeaveCell first, while the line is still the
// current one; the move that follows tells nothing more. The focus going to
// another window (a dialog, a message) and coming back is no leaving, nor is
// the grid's current cell moved while the grid has not the focus, nor a cell
// the cursor reached on a line it could not go to (ReturnTo).
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

namespace tarn {

// A grid's model that may refuse a value typed into a cell (a text in a
// figure's cell, a change its row's rules refuse): the refusal is told by the
// model, and the grid keeps the cell.
class TRefusingCells {
 public:
  virtual ~TRefusingCells() = default;
  // Whether the last value given was refused, forgotten once asked.
  virtual bool TakeRefusal() = 0;
};

class TLineGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TLineGrid(QWidget* parent = nullptr);

  // The editor Qt opened on the current cell, or null: the editor itself,
  // never a widget inside it that holds the focus.
  QWidget* CellEditor() const;
  // Ends the typing in the current cell: its value goes into the cell's line
  // first (take) or is given up, and the editor closes. False when the value
  // was refused: the cursor comes back to that cell, its editor open again on
  // what was typed, once the key or click that took it is over, whatever it
  // moved meanwhile (the same for every value the model refuses).
  bool EndCellEdit(bool take);

  void setModel(QAbstractItemModel* model) override;

  // The current cell is left now (CellLeft, unless it was left already).
  void LeaveCell();

  // The cursor goes back to cell, just left, whose line refused to be left:
  // the cell the cursor had reached was never entered, so nothing is told of
  // it, and cell stands entered again. The cursor moves once the refusal is
  // over (the grid's own move has ended).
  void ReturnTo(const QModelIndex& cell);

  // Back from a dialog that the leaving of a cell (or another step of a line)
  // opened: the form's window is the active one again and the focus is where
  // the leaving took it: on the control outside the grid that the user
  // clicked or went to, else in the grid.
  void FocusBackFromDialog();

 signals:
  void CellLeft(const QModelIndex& cell);

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void LinesGoing(int first, int last);
  void FocusMoved(QWidget* old, QWidget* now);
  bool HoldsFocus() const;
  void Leave(const QModelIndex& cell);
  // The cell entered and not yet left.
  QPersistentModelIndex entered_;
  bool linesGoing_ = false;  // lines are being taken away: the cursor moves without the user
  bool returning_ = false;   // the cursor goes back to the cell of a line that refused to be left
  bool refused_ = false;     // the value of the editor just taken was refused
  // While the leaving of the grid for a control outside it is told: that control.
  QPointer<QWidget> leavingTo_;

  std::vector<QMetaObject::Connection> modelWatch_;
};

class TDataSet;

// Makes the line of the grid's row the current one of lines (the row after
// the stored ones is the new line being typed): the line being typed or
// changed is taken first, a new one left untouched dropped. What the line's
// checks throw goes on to the caller, the line staying current and as it was.
void GoToLine(TDataSet& lines, int row);

// The grid's cursor moved to current (from previous): lines follows it
// (GoToLine). A line that refuses to be left, its reason told (or an
// unforeseen failure told here), stays the one being typed and the grid's
// cursor goes back to it, on the column it left: nothing it throws reaches
// the event loop.
void FollowLine(QTableView* grid, TDataSet& lines, const QModelIndex& current, const QModelIndex& previous);

// left told the field of each cell of grid's lines the focus leaves
// (TLineGrid::CellLeft); what it throws is told as a message, never left to
// the event loop. form answers it: once it stops answering signals
// (StopAnsweringSignals), left is told nothing more.
void OnCellLeft(QObject* form, TLineGrid* grid, TDataSet& lines, std::function<void(const std::string& field)> left);

}  // namespace tarn
