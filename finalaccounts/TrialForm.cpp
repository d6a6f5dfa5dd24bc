/*
 * Puts the trial balance on screen for the period in two date boxes. Opening the form, the Refresh
 * action, leaving the second date, a new voucher and a return from a ledger can all lead to
 * ActRefreshExecute, which has Trial rebuild its rows and hands them to View. Printing and export
 * then work from what the view holds.
 */
#include "finalaccounts/TrialForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "printing/PrintDataFile.h"

namespace tarn {

TFormTrial* FormTrial = nullptr;

TFormTrial::TFormTrial(QWidget* owner) : TStatementForm(owner) {
  setObjectName("FormTrial");
  setWindowTitle("TRIAL BALANCE");
  resize(1100, 660);
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* head = new QHBoxLayout;
  body->addLayout(head);
  head->addWidget(new QLabel("> Date Range", cxGroupBox1));
  cxDateFrom = StatementDateBox(cxGroupBox1, head, "cxDateFrom", "&From", this);
  cxDateTo = StatementDateBox(cxGroupBox1, head, "cxDateTo", "&To", this);
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(cxGroupBox1, ActRefresh);
  head->addWidget(btnRefresh);
  ActPreview = AddPanelAction(cxGroupBox1, "&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { PrintThrough("TRIAL", printdata::Trial); });
  ActExport = AddPanelAction(cxGroupBox1, "&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ExportGrid(); });
  head->addWidget(btnPreview);
  head->addWidget(btnExport);
  head->addStretch(1);

  MakeView(body);
  body->addWidget(BookHintLine(cxGroupBox1, "F2=Change Period, Ins=Add New Transaction "), 0, Qt::AlignRight);

  Action1 = new QAction(this);
  Action1->setShortcut(QKeySequence("F2"));
  addAction(Action1);
  connect(Action1, &QAction::triggered, this, [this] { cxDateFrom->setFocus(); });
  Action2 = new QAction(this);
  Action2->setShortcut(QKeySequence("Ins"));
  addAction(Action2);
  connect(Action2, &QAction::triggered, this, [this] {
    // Without a new voucher the statement is left as it stands, with no second reading of the
    // ledger.
    if (!StatementNewVoucher(this)) return;
    ActRefreshExecute();
    activateWindow();
  });

  // The first refresh reads both date boxes, CrDrOrder and View, so all of them must be ready
  // before it runs.
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  CrDrOrder = FirmSideOrder();
  ActRefreshExecute();
}

TFormTrial::~TFormTrial() = default;

void TFormTrial::ActRefreshExecute() {
  // After a refusal the view goes on showing the last accepted period.
  if (!Trial.Refresh(cxDateFrom->date(), cxDateTo->date())) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  View->Show(Trial.CreditRows, Trial.DebitRows, std::max(Trial.CreditTotal, Trial.DebitTotal),
             SideCaptions("TRIAL", CrDrOrder));
  if (FormTrial == this) View->Grid->setFocus();
}

void TFormTrial::ZoomAccount() {
  // The position is noted before the ledger opens, because a refresh replaces the rows. In a year
  // where rent rises from 6000 to 6400 in that ledger, the cursor still comes back to the rent
  // line.
  const int row = View->Row(), column = View->Column();
  const TStatementView::TCell cell = View->FocusedCell();
  // Lines without an account behind them, such as the opening stock, have id 0 and open nothing.
  if (row < 0 || cell.id == 0) return;
  if (OpenStatementLedger(this, cell.id, cxDateFrom->date(), cxDateTo->date())) ActRefreshExecute();
  activateWindow();
  View->Refocus(row, column);
}

TStatementPrint TFormTrial::PrintData() {
  return PlainStatementPrint(*View, "Trial Balance", PeriodText(cxDateFrom->date(), cxDateTo->date()));
}

// The event goes on to the base class even after a refresh, so normal focus handling is not cut
// off. A change in the first date alone waits for Refresh or for the second date to be left.
bool TFormTrial::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the last date builds the statement again.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return TStatementForm::eventFilter(watched, event);
}

void RegisterTrialRunner() {
  RegisterFormRunner("TFormTrial", [](QWidget* owner, const TLaunchArgs&) { RunStatementForm(FormTrial, owner); });
}

}  // namespace tarn
