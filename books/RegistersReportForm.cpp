/*
 * Shows one kind of register in a grid, bill-wise or item-wise, and opens the document behind a
 * row. The kind string given to the constructor builds Book, whose two queries and two views the
 * grid switches between. The enabled state of the two view buttons doubles as the record of the
 * current view, so the buttons and the grid must change together. Loading goes through
 * ActRefreshExecute, which fills the current view's query and then lets the grid read it again.
 * Layouts are restored before the grid is first shown and stored when the dialog closes.
 */
#include "books/RegistersReportForm.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "books/BookScreen.h"
#include "books/BookVoucherActions.h"
#include "books/ColumnSetupForm.h"
#include "framework/GlobalVarUnit.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormRegistersReport* FormRegistersReport = nullptr;

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope is otherwise local to its file.
const char* const kRegistersHelp =
    "> You can add/remove column as per your requirement (press * button on left side of grid)\n"
    "> Filter data on every column\n"
    "> Adjust column width from header\n"
    "> Create multiple group by using drag and drop column from header to top area\n"
    "> Billise or Itemwise format\n"
    "> Report format auto saved\n"
    "> Export to Excel as it is which you define\n";

namespace {

// The period, its load, and the two arrangements of the rows.
constexpr THeaderField kRegisterHeader[] = {
    {.name = "DateFrom", .caption = "Date Range", .box = TBox::Own},
    {.name = "DateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnBillWise", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnItemWise", .box = TBox::Own, .at = TAt::Beside},
};

}  // namespace

TFormRegistersReport::TFormRegistersReport(QWidget* owner, const std::string& kind)
    : T_FormCustomPlainDialogNew(owner),
      Register(kind),
      Book(MainConnections().Conn_Data, MainConnections().Conn, kind) {
  setObjectName("FormRegistersReport");
  // Sizeable, and it can be maximised.
  setWindowFlags((windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint) | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  setWindowTitle(QString::fromStdString(Book.Caption));

  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  DateFrom = BookDateBox(bar, "DateFrom");
  DateTo = BookDateBox(bar, "DateTo");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(bar, ActRefresh);
  // A plain push button does not follow an action's state by itself, so it is copied on each
  // change.
  connect(ActRefresh, &QAction::changed, btnRefresh, [this] { btnRefresh->setEnabled(ActRefresh->isEnabled()); });
  btnBillWise = new QPushButton("&Billwise View", bar);
  btnItemWise = new QPushButton("&Itemwise View", bar);
  // Without this, Enter in the dialog could press one of these buttons.
  for (QPushButton* b : {btnBillWise, btnItemWise}) b->setAutoDefault(false);
  connect(btnBillWise, &QPushButton::clicked, this, [this] { btnBillWiseClick(); });
  connect(btnItemWise, &QPushButton::clicked, this, [this] { btnItemWiseClick(); });
  LayOutFields(bar, Book.BillWise, kRegisterHeader, 1, TFill::Across,
               {{"DateFrom", DateFrom},
                {"DateTo", DateTo},
                {"btnRefresh", btnRefresh},
                {"btnBillWise", btnBillWise},
                {"btnItemWise", btnItemWise}});
  top->addWidget(bar);
  cxGridList = new TGroupGrid(cxGroupBox1);
  top->addWidget(cxGridList, 1);
  top->addWidget(BookHintLine(
      cxGroupBox1, "F2=Change Period, Enter=Open Document, Menu key=Column Menu (sort, group, filter, hide)", "lblHint"));

  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  ActColumnSetup = AddBarAction("Column Setup", "btnColumnSetup", btnColumnSetup);
  connect(ActColumnSetup, &QAction::triggered, this, [this] { ActColumnSetupExecute(); });
  ActHelp = AddBarAction("&Help", "btnHelp", btnHelp);
  connect(ActHelp, &QAction::triggered, this, [this] { ActHelpExecute(); });
  // Both stay off until a load has succeeded.
  ActExport->setEnabled(false);
  ActColumnSetup->setEnabled(false);
  // The grid calls this hook directly, past the action, so the enabled state has to be tested
  // here.
  cxGridList->OnColumnSetup = [this] {
    if (ActColumnSetup->isEnabled()) ActColumnSetupExecute();
  };
  if (Book.OpensDocuments()) cxGridList->OnOpenRow = [this] { OpenVoucher(); };

  // The year's first day to today, or to the year's end once it is over.
  DateFrom->setDate(FinYearStart);
  // With a year ending 2025-03-31, opening on 2024-08-05 gives 2024-08-05, and opening on
  // 2025-06-10 gives 2025-03-31.
  DateTo->setDate(std::min(QDate::currentDate(), FinYearEnd));
  LayoutFile = Book.LayoutFile();
  ItemLayoutFile = Book.ItemLayoutFile();
  // The firm's headers are on the views already; what a saved layout records comes over them.
  Book.RestoreLayouts();
  cxGridList->Show(&Book.BillWise, &Book.BillView);
  // Payments and receipts have no item-wise view.
  btnBillWise->setVisible(Book.HasItemWise());
  btnItemWise->setVisible(Book.HasItemWise());
  // Must agree with the bill-wise view shown above: ItemWiseCurrent() is true exactly when this
  // button is enabled.
  btnBillWise->setEnabled(false);
  btnItemWise->setEnabled(true);
  FirstActivation = true;
  resize(1100, 620);
}

void TFormRegistersReport::ActRefreshExecute() {
  // Cleared before the load, so a failed one counts too. Other families keep the flag, and their
  // window returns to the period at each activation.
  if (Book.Kind.Family == 'J' || Book.Kind.Family == 'V' || Book.Kind.Family == 'D') FirstActivation = false;
  // When this reports failure, the grid, the focus and the two actions are left as they were.
  if (!RunBookRefresh(ActRefresh, [this] { Book.Load(ItemWiseCurrent(), DateFrom->date(), DateTo->date()); })) return;
  cxGridList->Reload();
  if (cxGridList->Model.rowCount() > 0) cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
  ActExport->setEnabled(true);
  ActColumnSetup->setEnabled(true);
}

// The buttons are switched before the trigger because the load asks ItemWiseCurrent() which query
// to fill; the other order would load the view just left.
void TFormRegistersReport::btnBillWiseClick() {
  cxGridList->Show(&Book.BillWise, &Book.BillView);
  btnBillWise->setEnabled(false);
  btnItemWise->setEnabled(true);
  ActRefresh->trigger();
}

void TFormRegistersReport::btnItemWiseClick() {
  cxGridList->Show(&Book.ItemWise, &Book.ItemView);
  btnItemWise->setEnabled(false);
  btnBillWise->setEnabled(true);
  ActRefresh->trigger();
}

void TFormRegistersReport::OpenVoucher() {
  const int at = cxGridList->FocusedRow();
  const TBookmark row = cxGridList->FocusedBookmark();
  // A group row has no record behind it and gives a negative bookmark.
  if (row < 0) return;
  TQuery& q = CurrentQuery();
  const TValue& id = q.RowValues(row)[q.FieldByName("mainID").Index()];
  const TField* category = q.FindField("Category");
  // For "REC" and category GEN, year 2024 gives TFormPayRecGen, while 2018 gives TFormPayRec in
  // mode "R". A register without a Category column passes an empty string.
  const TRegisterDocumentForm form = DocumentFormOf(
      Register, CurrentFromYear, category ? ValueToString(q.RowValues(row)[category->Index()]) : std::string());
  if (form.FormClass.empty()) return;
  bool saved = false;
  TLaunchArgs args;
  args.Mode = form.Mode;
  args.RecordID = static_cast<int>(ValueToInteger(id));
  args.OpenOnRecord = true;
  // Points at a local, so the form may write to it only until RunForm returns.
  args.Saved = &saved;
  QWidget* owner = form.OwnedByScreen || !FormMainWidget() ? static_cast<QWidget*>(this) : FormMainWidget();
  RunWithQueuedEnter([&] { RunForm(form.FormClass, owner, args); });
  // The question comes only after a save, and Cancel keeps the rows as loaded. A reload focuses
  // row 0, hence the index kept in "at": if it was 5 and 4 rows remain, row 3 gets the focus.
  if (saved && MessageDlg(kSureToRefresh, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) ActRefreshExecute();
  // The same place, which after a reload may hold another row.
  cxGridList->FocusRow(std::min(at, cxGridList->Model.rowCount() - 1));
  // Activation on return may have moved the focus to DateFrom; the grid needs it for the next
  // Enter.
  cxGridList->Table->setFocus();
}

void TFormRegistersReport::ActColumnSetupExecute() {
  {
    TFormColumnSetup setup(this, CurrentView());
    FormColumnSetup = &setup;
    // Declared after the dialog, so it is destroyed first: the global is null again before the
    // dialog goes, also when an exception leaves the block.
    struct TClear {
      ~TClear() { FormColumnSetup = nullptr; }
    } clear;
    setup.ShowModal();
  }
  // Shows the view's new columns from the rows already loaded, with no query run.
  cxGridList->Reload();
}

void TFormRegistersReport::ActExportExecute() { LastExport = cxGridList->Export(windowTitle().toStdString()); }

void TFormRegistersReport::ActHelpExecute() { ShowMessage(kRegistersHelp); }

bool TFormRegistersReport::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
    DateFrom->setFocus();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormRegistersReport::event(QEvent* e) {
  // Until the first load of a job-work, service or challan register, each
  // activation (the first showing, the return from a document) starts at the period.
  if (e->type() == QEvent::WindowActivate && FirstActivation) DateFrom->setFocus();
  return T_FormCustomPlainDialogNew::event(e);
}

// Escape and the window's close button also end here. A layout that cannot be stored is reported,
// and the dialog still closes.
void TFormRegistersReport::done(int result) {
  // The arrangement is kept whatever was loaded.
  try {
    Book.StoreLayouts();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  T_FormCustomPlainDialogNew::done(result);
}

void RegisterRegistersReportRunner() {
  RegisterFormRunner("TFormRegistersReport", [](QWidget* owner, const TLaunchArgs& args) {
    // The launch mode carries the register kind; an unknown one opens nothing.
    if (!RegisterKindOf(args.Mode)) return;
    TFormRegistersReport form(owner, args.Mode);
    FormRegistersReport = &form;
    struct TClear {
      ~TClear() { FormRegistersReport = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
