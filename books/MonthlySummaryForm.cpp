/*
 * Shows the monthly summary in a grouped grid bound once to the summary's dataset and view.
 * Refresh refills that dataset and then reloads the grid; Export becomes available after the first
 * refresh that succeeds.
 */
#include "books/MonthlySummaryForm.h"

#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/MainConnections.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormMonthlySummary* FormMonthlySummary = nullptr;

TFormMonthlySummary::TFormMonthlySummary(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), Summary(MainConnections().Conn_Data) {
  setObjectName("FormMonthlySummary");
  setWindowTitle("Monthly Summary");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  cxGridList = new TGroupGrid(cxGroupBox1);
  top->addWidget(cxGridList, 1);
  ActRefresh = AddBarAction("&Refresh", "btnRefresh", btnRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  ActExport->setEnabled(false);
  cxGridList->Show(&Summary.qMain, &Summary.View);
  // Wide enough for every column of a month's figures.
  resize(1000, 600);
}

void TFormMonthlySummary::ActRefreshExecute() {
  // When the refresh reports failure, the grid is not reloaded and Export keeps its current state.
  if (!RunBookRefresh(ActRefresh, [this] { Summary.Refresh(); })) return;
  cxGridList->Reload();
  cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
  ActExport->setEnabled(true);
}

void TFormMonthlySummary::ActExportExecute() { LastExport = cxGridList->Export(windowTitle().toStdString()); }

void RegisterMonthlySummaryRunner() {
  RegisterFormRunner("TFormMonthlySummary", [](QWidget* owner, const TLaunchArgs&) {
    TFormMonthlySummary form(owner);
    FormMonthlySummary = &form;
    // Declared after the form, so destroyed before it: the global pointer is cleared while the
    // form still exists, also when ShowModal leaves by an exception.
    struct TClear {
      ~TClear() { FormMonthlySummary = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
