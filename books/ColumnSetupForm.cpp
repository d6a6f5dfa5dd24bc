#include "books/ColumnSetupForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "books/BookScreen.h"

namespace tarn {

TFormColumnSetup* FormColumnSetup = nullptr;

namespace {

constexpr TColumnDef kSetupColumns[] = {
    {.field = "Caption", .caption = "Caption", .width = TWidth::Description},
    {.field = "Position", .caption = "Position", .format = kWhole},
    {.field = "Shown", .caption = "Show", .width = TWidth::Code},
};

}  // namespace

TColumnSetupModel::TColumnSetupModel(QObject* parent) : TBookGridModel(kSetupColumns, parent) {}

std::span<const TColumnDef> TColumnSetupModel::Columns() { return kSetupColumns; }

void TColumnSetupModel::Show(const std::vector<TGridColumn>& columns) {
  std::vector<const TGridColumn*> rows;
  for (const TGridColumn& c : columns) rows.push_back(&c);
  int position = 0;
  Reset(std::move(rows), [&position](const TGridColumn* c, TDataSet& d) {
    d["Caption"].SetAsString(c->Caption);
    d["Position"].SetAsFloat(++position);
    d["Shown"].SetAsString(c->Visible ? "Yes" : "No");
  });
}

QString TColumnSetupModel::Text(int row, const char* field) const {
  return index(row, ColumnOf(field)).data().toString();
}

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
  ActUpdate = AddBarAction("&Update", "btnUpdate", btnUpdate);
  connect(ActUpdate, &QAction::triggered, this, [this] { ActUpdateExecute(); });
  connect(cxGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { ToggleShown(at.row()); });
  resize(460, 520);
  ShowRows(0);
}

void TFormColumnSetup::ShowRows(int focus) {
  Grid.Show(Columns);
  if (focus >= 0 && focus < Grid.rowCount()) cxGrid->setCurrentIndex(Grid.index(focus, 0));
}

void TFormColumnSetup::ToggleShown(int row) {
  if (row < 0 || row >= static_cast<int>(Columns.size())) return;
  Columns[static_cast<size_t>(row)].Visible = !Columns[static_cast<size_t>(row)].Visible;
  ShowRows(row);
}

void TFormColumnSetup::MoveRow(int row, int by) {
  const int to = row + by;
  if (row < 0 || to < 0 || to >= static_cast<int>(Columns.size()) || row >= static_cast<int>(Columns.size())) return;
  std::swap(Columns[static_cast<size_t>(row)], Columns[static_cast<size_t>(to)]);
  ShowRows(to);
}

void TFormColumnSetup::ActUpdateExecute() {
  // Widths and sums stay the view's own; only the order and visibility change.
  std::vector<TGridColumn> updated;
  for (const TGridColumn& edited : Columns)
    if (const TGridColumn* own = view_.Column(edited.Field)) {
      TGridColumn c = *own;
      c.Visible = edited.Visible;
      updated.push_back(c);
    }
  if (updated.size() == view_.Columns.size()) view_.Columns = updated;
  accept();
}

bool TFormColumnSetup::FormKeyDown(QKeyEvent* key) {
  if (focusWidget() == cxGrid) {
    const int row = cxGrid->currentIndex().row();
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      ToggleShown(row);
      return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ControlModifier) {
      MoveRow(row, key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
