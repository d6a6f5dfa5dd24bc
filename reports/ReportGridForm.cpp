/*
 * Sets up a report window in two steps: the constructor makes the bar buttons and an empty layout,
 * then a derived screen passes its model to ShowGrid. Export dereferences the grid, so ShowGrid
 * has to run before it is triggered.
 */
#include "reports/ReportGridForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/DataSet.h"

namespace tarn {

// Debits are positive: -250 is stored as 250 with "Cr", and 0 as 0 with an empty side.
void ShowSided(TDataSet& row, const char* amount, const char* side, double value) {
  row[amount].SetAsFloat(value < 0 ? -value : value);
  row[side].SetAsString(value > 0 ? "Dr" : value < 0 ? "Cr" : "");
}

TReportGridForm::TReportGridForm(QWidget* owner, const char* objectName, const char* caption, bool refresh)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  if (refresh) {
    ActRefresh = AddBarAction("&Refresh", "btnRefresh", btnRefresh);
    connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  }
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this,
          [this] { LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string(); });
}

void TReportGridForm::ShowGrid(QAbstractItemModel* model, std::span<const TColumnDef> columns) {
  cxGridList = BookGridView(cxGroupBox1, model, "cxGridList");
  SetUpGrid(cxGridList, columns);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenRow(); });
  // The cast relies on the QVBoxLayout the constructor gave this box.
  static_cast<QVBoxLayout*>(cxGroupBox1->layout())->addWidget(cxGridList, 1);
  // An empty model has no first row to select.
  if (model->rowCount() > 0) cxGridList->setCurrentIndex(model->index(0, 0));
  cxGridList->setFocus();
}

bool TReportGridForm::FormKeyDown(QKeyEvent* key) {
  // Enter with Shift or Ctrl, or with the focus elsewhere, goes on to the base form.
  if (cxGridList && focusWidget() == cxGridList && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    OpenRow();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
