/*
 * Shows the opening summary in a searchable grid and reads it again whenever it may have changed.
 * Each refresh runs the query, then hands both lists to the view, and printing and export take
 * their content from the view and not from the summary. The constructor builds the view before the
 * first refresh, which needs it. Keys typed in the search box pass through the form's event
 * filter, so that some of them can drive the grid.
 */
#include "finalaccounts/OpeningSummaryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "printing/PrintDataFile.h"

namespace tarn {

TFormOpening_PartySummary* FormOpening_PartySummary = nullptr;

TFormOpening_PartySummary::TFormOpening_PartySummary(QWidget* owner) : TStatementForm(owner) {
  setObjectName("FormOpening_PartySummary");
  setWindowTitle("Opening Balance (Account)");
  resize(1100, 660);
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* head = new QHBoxLayout;
  body->addLayout(head);
  ActPreview = AddPanelAction(cxGroupBox1, "&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { PrintThrough("TRADING", printdata::Opening); });
  ActExport = AddPanelAction(cxGroupBox1, "&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ExportGrid(); });
  head->addWidget(btnPreview);
  head->addWidget(btnExport);
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  _EditSearch->setFixedWidth(301);
  // The row search upper-cases the lines' text but not the text sought, so lower-case input would
  // find no description.
  SetCharCase(_EditSearch, TEditCharCase::ecUpperCase);
  _EditSearch->installEventFilter(this);
  auto* search = new QLabel("        > &Search", cxGroupBox1);
  search->setBuddy(_EditSearch);
  head->addWidget(search);
  head->addWidget(_EditSearch);
  head->addStretch(1);
  MakeView(body);
  connect(_EditSearch, &QLineEdit::textChanged, this,
          [this] { View->Search(_EditSearch->text().toStdString(), false); });
  ActRefresh = new QAction(this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  // Comes last, since it fills the view made by MakeView above.
  ActRefreshExecute();
}

TFormOpening_PartySummary::~TFormOpening_PartySummary() = default;

void TFormOpening_PartySummary::ActRefreshExecute() {
  Summary.Refresh();
  // The credit side always on the left.
  View->Show(Summary.CreditRows, Summary.DebitRows, std::max(Summary.CreditTotal, Summary.DebitTotal),
             SideCaptions("", "", false));
}

// An account's line opens its opening balance; the summary is read again after.
void TFormOpening_PartySummary::ZoomAccount() {
  // The place is noted first because the refresh below sends the focus back to the top row;
  // Refocus then restores it.
  const int row = View->Row(), column = View->Column();
  const TStatementView::TCell cell = View->FocusedCell();
  // Headings, group totals and the difference lines carry ID 0 and open nothing.
  if (row < 0 || cell.id == 0) return;
  TLaunchArgs args;
  args.RecordID = static_cast<int>(cell.id);
  args.OpenOnRecord = true;
  RunForm("TFormOpeningBalance_Party", this, args);
  ActRefreshExecute();
  activateWindow();
  View->Refocus(row, column);
}

TStatementPrint TFormOpening_PartySummary::PrintData() {
  return PlainStatementPrint(*View, "Account Opening Balance",
                             "As On " + FinYearStart.toString("dd/MM/yyyy").toStdString());
}

bool TFormOpening_PartySummary::eventFilter(QObject* watched, QEvent* event) {
  // Only a key that SearchKey has used up is swallowed; the others still reach the box, so typing
  // works as usual.
  if (watched == _EditSearch && event->type() == QEvent::KeyPress && View->SearchKey(static_cast<QKeyEvent*>(event)))
    return true;
  return TStatementForm::eventFilter(watched, event);
}

void RegisterOpeningSummaryRunner() {
  // The launch arguments are ignored: this form has no use for a record or a period.
  RegisterFormRunner("TFormOpening_PartySummary",
                     [](QWidget* owner, const TLaunchArgs&) { RunStatementForm(FormOpening_PartySummary, owner); });
}

}  // namespace tarn
