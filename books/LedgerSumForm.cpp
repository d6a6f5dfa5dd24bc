/*
 * Shows one line per account with its balance, as a ledger summary, a bank and cash book or an
 * outstanding summary; the mode text chooses the columns, fields and buttons. A refresh builds the
 * rows in Summary for the chosen period, and ShowRows then filters them by the search text and
 * hands them to the grid as pointers. Opening a line runs the account's detailed ledger as a modal
 * window, and the summary is built again only if something was saved there. The runner at the end
 * owns the form and keeps the global pointer set while it is open.
 */
#include "books/LedgerSumForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/LedgerDetailForm.h"
#include "books/MultiLedgerPrintForm.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "books/BookScreen.h"
#include "framework/FormRegistry.h"

namespace tarn {

// Set only while the runner has the screen open, and null otherwise; the refresh compares it with
// itself before it takes the focus.
TFormLedgerSum* FormLedgerSum = nullptr;

namespace {

// The four amounts in two decimals, a zero shown blank.
constexpr TFormat kSummaryAmount = MoneyAs("0.00;;''");

// One table serves both the data set and the view, so the field names must match those filled in
// Show and those the constructor looks up. All modes share these columns; the constructor hides or
// renames them.
constexpr TColumnDef kSummaryColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "CityName", .caption = "Group Name"},
    {.field = "Opening", .caption = "Opening", .format = kSummaryAmount},
    {.field = "oDrCr", .pixels = 34},  // the opening's side
    {.field = "Credit", .caption = "Total Credit", .format = kSummaryAmount},
    {.field = "Debit", .caption = "Total Debit", .format = kSummaryAmount},
    {.field = "Balance", .caption = "Balance", .format = kSummaryAmount},
    {.field = "bDrCr", .pixels = 34},  // the balance's side
};

// The period (the outstanding summaries: the day they run to), and the search.
constexpr THeaderField kSummaryHeader[] = {
    {.name = "cxDateFrom", .caption = "> Date Range", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "ChkShow", .box = TBox::Own, .at = TAt::Beside},
    {.name = "_EditSearch", .caption = "&Search", .box = TBox::Own, .width = TWidth::Name},
};

}  // namespace

TLedgerSumGridModel::TLedgerSumGridModel(QObject* parent) : TBookGridModel(kSummaryColumns, parent) {}

std::span<const TColumnDef> TLedgerSumGridModel::Columns() { return kSummaryColumns; }

// The grid keeps pointers to the summary's rows, and FocusedLine hands them out again, so the rows
// must stay alive as long as they are shown.
void TLedgerSumGridModel::Show(std::vector<const TSummaryRow*> rows) {
  Reset(std::move(rows), [](const TSummaryRow* r, TDataSet& d) {
    d["PartyName"].SetAsString(r->PartyName);
    d["CityName"].SetAsString(r->CityName);
    d["Opening"].SetAsFloat(r->Opening);
    d["oDrCr"].SetAsString(r->oDrCr);
    d["Credit"].SetAsFloat(r->Credit);
    d["Debit"].SetAsFloat(r->Debit);
    d["Balance"].SetAsFloat(r->Balance);
    d["bDrCr"].SetAsString(r->bDrCr);
  });
}

TFormLedgerSum::TFormLedgerSum(QWidget* owner, std::string mode)
    : T_FormCustomPlainDialogNew(owner), Summary(std::move(mode)) {
  // Read from Summary because the mode argument has been moved into it and can no longer be relied
  // on.
  const std::string& m = Summary.Mode;
  const bool bank = m == "BANK", outstanding = m == "OSR" || m == "OSP";
  setObjectName("FormLedgerSum");
  setWindowTitle(bank ? "Bank_Cash Book"
                 : m == "OSR" ? "Outstanding Receivable (Summary)"
                 : m == "OSP" ? "Outstanding Payable (Summary)"
                              : "Ledger (Summary)");
  // Created before the period bar, which takes the action for its refresh button.
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  const TBookBar period = BookPeriodBar(cxGroupBox1, ActRefresh);
  QVBoxLayout* top = period.top;
  QWidget* bar = period.bar;
  cxDateFrom = period.from;
  cxDateTo = period.to;
  btnRefresh = period.refresh;
  ChkShow = new QCheckBox("Show Adjusted ?", bar);
  _EditSearch = new QLineEdit(bar);
  header_ = LayOutFields(bar, Grid.DataSet(), kSummaryHeader, 2, TFill::Across,
                         {{"cxDateFrom", cxDateFrom},
                          {"cxDateTo", cxDateTo},
                          {"btnRefresh", btnRefresh},
                          {"ChkShow", ChkShow},
                          {"_EditSearch", _EditSearch}});
  lblDate = header_.Caption("cxDateFrom");
  for (const TColumnDef& c : TLedgerSumGridModel::Columns()) View.Add(c);
  // Each group's balance is summed under it, and the outstanding summaries' under the grid.
  View.Sum("Balance");
  View.GroupFooters = true;
  View.Footer = outstanding;
  View.FooterCaption = "Total";
  cxGridList = new TGroupGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->Table->installEventFilter(this);
  cxGridList->OnOpenRow = [this] { OpenLedger(); };
  top->addWidget(cxGridList, 1);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period, Ins=Add New Transaction");
  top->addWidget(lblHelp);
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  ActBankRec = AddBarAction("&Reconsiliation", "btnBankRec", btnBankRec);
  connect(ActBankRec, &QAction::triggered, this, [this] { ActBankRecExecute(); });
  QAction* exportAction = AddBarAction("&Export", "btnExport", btnExport);
  connect(exportAction, &QAction::triggered, this,
          [this] { LastExport = cxGridList->Export(windowTitle().toStdString()); });
  // Typing only filters the rows already built; it does not read the ledger again.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] { ShowRows(); });
  _EditSearch->installEventFilter(this);
  cxDateTo->installEventFilter(this);
  // The bank book covers the whole year and names its columns its own way; the
  // outstanding summaries run to a date and list each account's city.
  if (bank) {
    View.Column("PartyName")->Caption = "Bank Account Name";
    View.Column("Balance")->Caption = "Closing Amount";
  } else if (outstanding) {
    View.Column("CityName")->Caption = "City Name";
    View.Column("Balance")->Caption = "Pending Amount";
    header_.Caption("cxDateTo")->setText("> As on");
  }
  for (const char* field : {"Opening", "oDrCr", "Credit", "Debit"}) View.Column(field)->Visible = !bank && !outstanding;
  View.Column("CityName")->Visible = !bank;
  cxGridList->SetUserArranges(!bank);  // the bank book has no group-by box
  cxGridList->Show(&Grid.DataSet(), &View);
  // Hidden date fields still count: the refresh passes both dates in each mode, so the bank book
  // runs over the financial year set below.
  header_.SetShown("cxDateFrom", !bank && !outstanding);
  header_.SetShown("cxDateTo", !bank);
  header_.SetShown("_EditSearch", !bank);
  btnRefresh->setVisible(!bank);
  // Preview in the summary of all accounts and in the bank book.
  const bool previews = m.empty() || bank;
  btnPreview->setVisible(previews);
  // The action is switched off together with its button, since hiding the button alone would leave
  // the action able to run.
  ActPreview->setEnabled(previews);
  btnBankRec->setVisible(bank);
  ActBankRec->setEnabled(bank);
  ChkShow->setVisible(outstanding);
  resize(bank ? 580 : outstanding ? 750 : 1000, bank ? 500 : 600);
  // Setting the dates does not build the rows, as the event filter reacts to leaving the field and
  // not to a new date. The first build is therefore called explicitly, once the grid and its view
  // are joined.
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ActRefreshExecute();
}

// Applies the current search text each time, so a refresh keeps the filter. The focus goes to the
// first line, and a caller that wants to stay on its line must restore it.
void TFormLedgerSum::ShowRows() {
  Grid.Show(Summary.Matching(_EditSearch->text().toStdString()));
  cxGridList->Reload();
  cxGridList->FocusRow(0);
}

// Gives null when the grid has no focused line, which it reports as a negative bookmark; callers
// check for this before they use the row.
const TSummaryRow* TFormLedgerSum::FocusedLine() const {
  const TBookmark at = cxGridList->FocusedBookmark();
  return at < 0 ? nullptr : Grid.RowAt(static_cast<int>(at));
}

void TFormLedgerSum::ActRefreshExecute() {
  // Must be set before Refresh, which builds by it. Where the box is hidden it stays unticked, so
  // the value is false.
  Summary.ShowAdjusted = ChkShow->isChecked();
  // A refresh that fails leaves the lines on the screen as they were.
  if (!Summary.Refresh(cxDateFrom->date(), cxDateTo->date())) return;
  ShowRows();
  // The build from the constructor comes before the form is registered and visible, so it leaves
  // the focus alone.
  if (FormLedgerSum == this && isVisible()) cxGridList->Table->setFocus();
}

void TFormLedgerSum::ActPreviewExecute() {
  // The action is enabled only for the bank book and the summary of all accounts, so this branch
  // serves the latter.
  if (Summary.Mode != "BANK") {
    RunFormOnMain("TFormMultiLedgerPrint");
    return;
  }
  ShowMultiLedgerPrint(FormMainWidget(), {18, 19});  // the bank accounts' groups
}

void TFormLedgerSum::ActBankRecExecute() {
  const TSummaryRow* r = FocusedLine();
  if (!r || Summary.Mode != "BANK") return;
  // The bank account of the row over the summary's period; the summary is not built again after.
  TLaunchArgs args;
  args.PartyID = r->PartyID;
  args.FromDate = cxDateFrom->date();
  args.ToDate = cxDateTo->date();
  RunForm("TFormBankReconsiliation", this, args);
}

void TFormLedgerSum::OpenLedger() {
  const TSummaryRow* r = FocusedLine();
  if (!r) return;
  // A refresh puts the focus on the first line, so the whole visit to the ledger runs inside
  // WithRowKept. The row is read before the ledger opens and not used after the refresh, which
  // builds the rows anew.
  WithRowKept(cxGridList->Table, [&] {
    bool saved = false;
    {
      auto ledger = TFormLedgerDetail::CreateForParty(this, r->PartyID, cxDateFrom->date(), cxDateTo->date(),
                                                       Summary.LedgerMode());
      FormLedgerDetail = ledger.get();
      // Declared after the ledger and so destroyed before it: the global pointer is null by the
      // time the window is gone, even if ShowModal throws. The enclosing block ends both before
      // the summary is refreshed.
      struct TClear {
        ~TClear() { FormLedgerDetail = nullptr; }
      } clear;
      ledger->ShowModal();
      saved = ledger->IsSaved;
    }
    if (saved) ActRefreshExecute();
  });
}

bool TFormLedgerSum::FormKeyDown(QKeyEvent* key) {
  // The period key goes to the From date where it is shown, else to the To date.
  if (BookScreenKey(this, key, cxDateFrom->isVisible() ? cxDateFrom : cxDateTo, nullptr,
                    [this] { ActRefreshExecute(); }))
    return true;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormLedgerSum::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the grid is the grid's own: a line opens its ledger, a group's row opens or closes the group.
  auto* key = static_cast<QKeyEvent*>(event);
  // The event type is tested before the key is read, because the cast above holds only for key
  // events; keep this order.
  const bool gridEnter = watched == cxGridList->Table && event->type() == QEvent::KeyPress &&
                         (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
  if (event->type() == QEvent::KeyPress && !gridEnter &&
      BookSearchKey(watched, key, _EditSearch, cxGridList->Table, [this] { OpenLedger(); }))
    return true;
  // Only the To date triggers this, so moving from the From date to it does not build a
  // half-entered period. The event is still passed on, so the field handles its own loss of focus.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// The form lives on the stack for the length of the modal run. The guard is declared after it and
// clears the global pointer before the form is destroyed.
void RegisterLedgerSumRunner() {
  RegisterFormRunner("TFormLedgerSum", [](QWidget* owner, const TLaunchArgs& args) {
    TFormLedgerSum form(owner, args.Mode);
    FormLedgerSum = &form;
    struct TClear {
      ~TClear() { FormLedgerSum = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
