/*
 * Lets the user choose which columns of a grid view show and in what order, working on a copy of
 * the view's columns until Update. A click, a key or a button ends in ToggleShown or MoveRow,
 * which change the copy and then call ShowRows to refill the grid's model and put the current row
 * back. Update merges the copy's order and visibility into the view's columns; closing any other
 * way drops the copy.
 */
#include "books/ColumnSetupForm.h"

#include <QKeyEvent>
#include <QStyle>

#include <tuple>
#include <QVBoxLayout>

#include <utility>

#include "books/BookScreen.h"

namespace tarn {

TFormColumnSetup* FormColumnSetup = nullptr;

namespace {

// The field names are the keys by which the model fills its cells and finds its columns through
// ColumnOf, so a change here must be made there too.
constexpr TColumnDef kSetupColumns[] = {
    {.field = "IsShow", .caption = "Show", .width = TWidth::Code},
    {.field = "ColName", .caption = "Column Name", .width = TWidth::Description},
};

}  // namespace

TColumnSetupModel::TColumnSetupModel(QObject* parent) : TBookGridModel(kSetupColumns, parent) {}

std::span<const TColumnDef> TColumnSetupModel::Columns() { return kSetupColumns; }

// The rows are pointers into the caller's vector, not copies. The vector must outlive them, and
// after it is reordered or resized Show has to be called again.
void TColumnSetupModel::Show(const std::vector<TGridColumn>& columns) {
  std::vector<const TGridColumn*> rows;
  for (const TGridColumn& c : columns) rows.push_back(&c);
  Reset(std::move(rows), [](const TGridColumn* c, TDataSet& d) {
    d["IsShow"].SetAsString(c->Visible ? "1" : "0");
    d["ColName"].SetAsString(c->Caption);
  });
}

QString TColumnSetupModel::Text(int row, const char* field) const {
  return index(row, ColumnOf(field)).data().toString();
}

// Asks data() for the check state, so it answers what the grid draws, not what the row's text
// holds.
bool TColumnSetupModel::Ticked(int row) const {
  return index(row, ColumnOf("IsShow")).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Only the "Show" column is special, and only for two roles; other roles and columns fall through
// to the base model.
QVariant TColumnSetupModel::data(const QModelIndex& index, int role) const {
  if (index.column() == ColumnOf("IsShow")) {
    const TGridColumn* column = RowAt(index.row());
    if (role == Qt::CheckStateRole) return column && column->Visible ? Qt::Checked : Qt::Unchecked;
    // Without this the "1" or "0" stored by Show would be drawn beside the check box. It also
    // means Text() of IsShow is empty.
    if (role == Qt::DisplayRole) return QVariant();
  }
  return TBookGridModel::data(index, role);
}

// Columns is a copy to edit, while view_ is a reference, so the view must live as long as the
// dialog.
TFormColumnSetup::TFormColumnSetup(QWidget* owner, TGridView& view)
    : T_FormCustomPlainDialogNew(owner), Columns(view.Columns), view_(view) {
  setObjectName("FormColumnSetup");
  setWindowTitle("Column Setup");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  cxGrid = BookGridView(cxGroupBox1, &Grid, "cxGrid");
  SetUpGrid(cxGrid, TColumnSetupModel::Columns());
  top->addWidget(cxGrid, 1);
  top->addWidget(BookHintLine(cxGroupBox1, "Space=Show/Hide, Ctrl+Up/Ctrl+Down=Move"));
  // From the left: up, down, Update, then Close.
  ActUp = AddBarAction("", "btnUp", btnUp);
  ActDown = AddBarAction("", "btnDown", btnDown);
  // Both actions were made with an empty caption, so the icon, tooltip and accessible name are
  // what tell the buttons apart.
  for (auto [button, action, icon, name] :
       {std::tuple{btnUp, ActUp, QStyle::SP_ArrowUp, "Move Up"}, std::tuple{btnDown, ActDown, QStyle::SP_ArrowDown, "Move Down"}}) {
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(name);
    button->setAccessibleName(name);
    action->setObjectName(name == std::string("Move Up") ? "ActUp" : "ActDown");
  }
  ActUpdate = AddBarAction("&Update", "btnUpdate", btnUpdate);
  ActUpdate->setObjectName("ActUpdate");
  connect(ActUp, &QAction::triggered, this, [this] { MoveRow(CurrentRow(), -1); });
  connect(ActDown, &QAction::triggered, this, [this] { MoveRow(CurrentRow(), 1); });
  connect(ActUpdate, &QAction::triggered, this, [this] { ActUpdateExecute(); });
  // One click on a row's "Show" ticks or clears it.
  connect(cxGrid, &QTableView::clicked, this, [this](const QModelIndex& at) {
    if (at.column() == Grid.ColumnOf("IsShow")) ToggleShown(at.row());
  });
  resize(460, 520);
  // Runs before the selection signal is connected, which is why ShowRows calls EnableMoves itself.
  ShowRows(0);
  // Connected once the grid has its model, because a Qt view gets a new selection model when a
  // model is set.
  connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { EnableMoves(); });
}

// Gives -1 when no cell is current; the methods that take a row refuse it.
int TFormColumnSetup::CurrentRow() const { return cxGrid->currentIndex().row(); }

void TFormColumnSetup::ShowRows(int focus) {
  Grid.Show(Columns);
  if (focus >= 0 && focus < Grid.rowCount()) cxGrid->setCurrentIndex(Grid.index(focus, Grid.ColumnOf("ColName")));
  EnableMoves();
}

// With four rows, row 0 can only go down and row 3 only up; at -1 both buttons are off.
void TFormColumnSetup::EnableMoves() {
  const int row = CurrentRow();
  ActUp->setEnabled(row > 0);
  ActDown->setEnabled(row >= 0 && row + 1 < Grid.rowCount());
}

void TFormColumnSetup::ToggleShown(int row) {
  if (row < 0 || row >= static_cast<int>(Columns.size())) return;
  Columns[static_cast<size_t>(row)].Visible = !Columns[static_cast<size_t>(row)].Visible;
  ShowRows(row);
}

void TFormColumnSetup::MoveRow(int row, int by) {
  const int to = row + by;
  // The keys reach this method even while the buttons are disabled, so the range is checked here
  // as well: Ctrl+Up on row 0 gives to = -1 and changes nothing.
  if (row < 0 || to < 0 || to >= static_cast<int>(Columns.size()) || row >= static_cast<int>(Columns.size())) return;
  std::swap(Columns[static_cast<size_t>(row)], Columns[static_cast<size_t>(to)]);
  // Keeps the moved column current, so repeated presses carry the same column further.
  ShowRows(to);
}

void TFormColumnSetup::ActUpdateExecute() {
  // Widths and sums stay the view's own; only the order and visibility change.
  std::vector<TGridColumn> updated;
  // Goes through the edited order but copies each column from the view, found by its field.
  for (const TGridColumn& edited : Columns)
    if (const TGridColumn* own = view_.Column(edited.Field)) {
      TGridColumn c = *own;
      c.Visible = edited.Visible;
      updated.push_back(c);
    }
  // If a column of the copy is no longer in the view, or the view has gained one, the sizes differ
  // and the view is left alone; a partial list would drop columns.
  if (updated.size() == view_.Columns.size()) view_.Columns = updated;
  accept();
}

bool TFormColumnSetup::FormKeyDown(QKeyEvent* key) {
  // Only with the grid in focus, so that Space on a button still presses that button.
  if (focusWidget() == cxGrid) {
    const int row = CurrentRow();
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      ToggleShown(row);
      return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ControlModifier) {
      // The key counts as handled even when the row has no room to move, so it does not go on to
      // the base form.
      MoveRow(row, key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
