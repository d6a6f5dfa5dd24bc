#include "books/ColumnSetupForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace tarn {

TFormColumnSetup* FormColumnSetup = nullptr;

TFormColumnSetup::TFormColumnSetup(QWidget* owner, TGridView& view)
    : T_FormCustomPlainDialogNew(owner), Columns(view.Columns), view_(view) {
  setObjectName("FormColumnSetup");
  setWindowTitle("Column Setup");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  cxGrid = new QTableWidget(cxGroupBox1);
  cxGrid->setObjectName("cxGrid");
  cxGrid->setColumnCount(4);
  cxGrid->setHorizontalHeaderLabels({"Caption", "Position", "Show", "Field"});
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid->verticalHeader()->setVisible(false);
  cxGrid->verticalHeader()->setDefaultSectionSize(cxGrid->fontMetrics().height() + 6);
  cxGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  top->addWidget(cxGrid, 1);
  auto* hint = new QLabel("Space=Show/Hide, Ctrl+Up/Ctrl+Down=Move", cxGroupBox1);
  hint->setStyleSheet("color: red; font-weight: bold;");
  top->addWidget(hint);
  ActUpdate = AddBarAction("&Update", "btnUpdate", btnUpdate);
  connect(ActUpdate, &QAction::triggered, this, [this] { ActUpdateExecute(); });
  connect(cxGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ToggleShown(row); });
  resize(460, 520);
  ShowRows(0);
}

void TFormColumnSetup::ShowRows(int focus) {
  cxGrid->setRowCount(static_cast<int>(Columns.size()));
  for (int r = 0; r < static_cast<int>(Columns.size()); ++r) {
    const TGridColumn& c = Columns[static_cast<size_t>(r)];
    auto cell = [&](int column, const QString& text, Qt::Alignment align) {
      auto* item = new QTableWidgetItem(text);
      item->setTextAlignment(align | Qt::AlignVCenter);
      cxGrid->setItem(r, column, item);
    };
    cell(0, QString::fromStdString(c.Caption), Qt::AlignLeft);
    cell(1, QString::number(r + 1), Qt::AlignRight);
    cell(2, c.Visible ? "Yes" : "No", Qt::AlignLeft);
    cell(3, QString::fromStdString(c.Field), Qt::AlignLeft);
  }
  cxGrid->resizeColumnToContents(1);
  cxGrid->resizeColumnToContents(2);
  cxGrid->resizeColumnToContents(3);
  if (focus >= 0 && focus < cxGrid->rowCount()) cxGrid->setCurrentCell(focus, 0);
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
    const int row = cxGrid->currentRow();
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
