/*
 * Shows the flexible reports of one report group and lets the user add, delete, set up, design and
 * preview them, with a small dialog that makes a new report by copying an existing one. The
 * current record of qReport is the state everything shares: moving in the grid moves the record,
 * and the actions take their report id from it. The design and preview dialogs are launched by
 * name through RunForm, so RegisterFlexReportRunners has to run before these names are used.
 */
#include "flexreports/FR_MainForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "flexreports/FR_DesignForms.h"
#include "flexreports/FR_PrepareForm.h"
#include "flexreports/FR_SetupForms.h"
#include "flexreports/FlexDefinitions.h"
#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {

// Set by the runner at the end of this file and null again once its modal run is over.
TFormFR_Main* FormFR_Main = nullptr;

namespace {

constexpr TColumnDef kReportColumns[] = {
    {.field = "ReportName", .caption = "Report Name", .width = TWidth::Description},
};

}  // namespace

TFormFR_Main::TFormFR_Main(QWidget* owner, int ReportGroupID, const std::string& Caption)
    : TFormFR_SideActions(owner),
      ReportGroupID(ReportGroupID),
      qReport(&MainConnections().Conn,
              "SELECT mainID, ReportGroupID, ReportName, IsLock, FixID FROM flx_Main WHERE ReportGroupID = "
              ":ReportGroupID ORDER BY mainID") {
  setObjectName("FormFR_Main");
  setWindowTitle(QString::fromStdString(Caption));
  // The definitions do not need the flexible-report file: without it there are
  // only no defaults to copy.
  TMainConnections& c = MainConnections();
  if (c.Conn_Flex.Connected()) {
    // A failed copy is told, and the form still opens with the reports already stored. Copying
    // comes before the query is opened, so new defaults are in its first read.
    try {
      CopyMissingDefaults(c.Conn, c.Conn_Flex, ReportGroupID);
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  }
  qReport.SetParam("ReportGroupID", static_cast<long long>(ReportGroupID));
  qReport.Open();

  auto* body = new QHBoxLayout(cxGroupBox1);
  body->setContentsMargins(4, 4, 4, 4);
  cxGrid = new QTableView(cxGroupBox1);
  cxGrid->setObjectName("cxGrid");
  cxGrid->setModel(&Model);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->verticalHeader()->hide();
  SetUpGrid(cxGrid, kReportColumns);
  body->addWidget(cxGrid, 1);
  QWidget* side = NewSidePanel(cxGroupBox1);
  ActAdd = AddSideAction(side, "&Add", "ActAdd");
  ActDelete = AddSideAction(side, "&Delete", "ActDelete");
  ActSetup_Gen = AddSideAction(side, "Setup (General)", "ActSetup_Gen");
  ActSetup_Rep = AddSideAction(side, "Setup (Options)", "ActSetup_Rep");
  ActSetup_Design = AddSideAction(side, "Setup (Design)", "ActSetup_Design");
  ActProcess = AddSideAction(side, "&Preview", "ActProcess");
  // The cast relies on NewSidePanel using a QVBoxLayout; the stretch at the end keeps the buttons
  // together at the top.
  qobject_cast<QVBoxLayout*>(side->layout())->addStretch(1);
  body->addWidget(side);

  connect(ActAdd, &QAction::triggered, this, [this] {
    TFormFR_Add add(*this);
    add.ShowModal();
  });
  connect(ActDelete, &QAction::triggered, this, [this] { ActDeleteExecute(); });
  connect(ActSetup_Gen, &QAction::triggered, this, [this] {
    TFormFR_Setup_Gen setup(this);
    setup.ShowModal();
  });
  connect(ActSetup_Rep, &QAction::triggered, this, [this] {
    TFormFR_Setup_Rep setup(this, CurrentReportID());
    setup.ShowModal();
  });
  connect(ActSetup_Design, &QAction::triggered, this, [this] {
    TLaunchArgs a;
    a.RecordID = static_cast<int>(CurrentReportID());
    RunForm("TFormFR_Setup_Design", this, a);
  });
  connect(ActProcess, &QAction::triggered, this, [this] { ProcessReport(); });
  connect(cxGrid, &QTableView::doubleClicked, this, [this] { ProcessReport(); });
  // This has to follow setModel, which gives the grid a new selection model; a connection to the
  // earlier one would not hear the row changes.
  connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { FollowGrid(); });
  resize(620, 420);
  ReReadList();
  cxGrid->setFocus();
}

// Gives 0 when the query is closed or has no rows, which callers test before they use the id.
long long TFormFR_Main::CurrentReportID() {
  return qReport.Active() && !qReport.IsEmpty() ? qReport["mainID"].AsInteger() : 0;
}

// Reads the list again and stands on the given report, or on the first one when no id is passed.
void TFormFR_Main::ReReadList(long long reportID) {
  qReport.Requery();
  if (reportID > 0) qReport.Locate("mainID", {TValue{reportID}});
  else qReport.First();
  // RecNo counts from 1 and grid rows from 0, so record 3 is row 2.
  if (!qReport.IsEmpty())
    cxGrid->setCurrentIndex(Model.index(qReport.RecNo() - 1, static_cast<int>(qReport["ReportName"].Index())));
  // Called directly as well, because an empty list sets no current row here and so would not reach
  // FollowGrid.
  EnableActions();
}

void TFormFR_Main::FollowGrid() {
  const int row = cxGrid->currentIndex().row();
  // The row is -1 when the grid has no current cell. The last test skips the move when the record
  // is already there, as when ReReadList has just placed the grid: row 2 with RecNo 3.
  if (row >= 0 && row < qReport.RecordCount() && row != qReport.RecNo() - 1) qReport.GotoBookmark(qReport.BookmarkAt(row));
  EnableActions();
}

void TFormFR_Main::EnableActions() {
  // A default report cannot be deleted: its button is greyed.
  ActDelete->setEnabled(CurrentReportID() > 0 && qReport["IsLock"].AsString() != "Yes");
}

void TFormFR_Main::ProcessReport() {
  const long long id = CurrentReportID();
  // A double click or Enter can arrive with no report in the list.
  if (id <= 0) return;
  TLaunchArgs a;
  a.RecordID = static_cast<int>(id);
  a.Caption = qReport["ReportName"].AsString();
  RunForm("TFormFR_Prepare", this, a);
}

void TFormFR_Main::ActDeleteExecute() {
  const long long id = CurrentReportID();
  if (id <= 0) return;
  TConnection& sys = MainConnections().Conn;
  // The refusal is asked for before the confirmation, so the user isn't made to confirm a deletion
  // that will be turned down.
  const std::string refusal = DeleteRefusal(sys, id);
  if (!refusal.empty()) {
    MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  if (MessageDlg("Sure To Delete ?", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  try {
    DeleteReport(sys, id);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  // Runs after a failed delete too, so the grid shows what is really stored; with no id passed it
  // goes to the first report.
  ReReadList();
}

bool TFormFR_Main::FormKeyDown(QKeyEvent* key) {
  // Enter on a row runs the report.
  if (focusWidget() == cxGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      key->modifiers() == Qt::NoModifier) {
    ProcessReport();
    return true;
  }
  return TFormFR_SideActions::FormKeyDown(key);
}

TFormFR_Add::TFormFR_Add(TFormFR_Main& list) : T_FormCustomPlainDialogNew(&list), list_(list) {
  setObjectName("FormFR_Add");
  setWindowTitle("New Report Generate");
  auto* rows = NewFieldRows(cxGroupBox1);
  cmbCopyFrom = new QComboBox(cxGroupBox1);
  cmbCopyFrom->setObjectName("cmbCopyFrom");
  SetBoxChars(cmbCopyFrom, TBoxChars::Line);
  TQuery& reports = list_.qReport;
  const long long current = list_.CurrentReportID();
  // The loop below walks the list form's own query, so its place is kept here and restored
  // afterwards; otherwise the list's actions would work on another record than the grid shows.
  const TBookmark at = reports.IsEmpty() ? -1 : reports.GetBookmark();
  for (reports.First(); !reports.Eof(); reports.Next())
    cmbCopyFrom->addItem(QString::fromStdString(reports["ReportName"].AsString()),
                         QVariant(static_cast<qlonglong>(reports["mainID"].AsInteger())));
  if (at >= 0) reports.GotoBookmark(at);
  // findData gives -1 when there is no current report, which leaves the box without a choice.
  cmbCopyFrom->setCurrentIndex(cmbCopyFrom->findData(QVariant(static_cast<qlonglong>(current))));
  _CmbBox_OnEnter(cmbCopyFrom);
  rows->addRow("Copy From", cmbCopyFrom);
  EditReportName = new QLineEdit(cxGroupBox1);
  EditReportName->setObjectName("EditReportName");
  SetBoxChars(EditReportName, TBoxChars::Line);
  rows->addRow("Report Name", EditReportName);
  ActSave = AddBarAction("&Save", "btnSave", btnSave);
  resize(560, 150);
  connect(ActSave, &QAction::triggered, this, [this] { ActSaveExecute(); });
  cmbCopyFrom->setFocus();
}

void TFormFR_Add::ActSaveExecute() {
  TConnection& sys = MainConnections().Conn;
  const std::string name = NewReportName(EditReportName->text().toStdString());
  // No choice in the box becomes source 0, which is passed on to NewReportRefusal.
  const long long source = cmbCopyFrom->currentIndex() >= 0 ? cmbCopyFrom->currentData().toLongLong() : 0;
  const std::string refusal = NewReportRefusal(sys, list_.ReportGroupID, name, source);
  if (!refusal.empty()) {
    // The box to return to is picked by the refusal's exact text, so a change of that wording in
    // NewReportRefusal must be made here too, or the focus goes to the name box.
    MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
    (refusal == "Select Report To Copy From" ? static_cast<QWidget*>(cmbCopyFrom) : EditReportName)->setFocus();
    return;
  }
  try {
    NewReportID = CopyReport(sys, source, name);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    // The dialog stays open with its entries, so the user can try again.
    return;
  }
  // NewReportID puts the list on the report just made.
  list_.ReReadList(NewReportID);
  accept();
}

void RegisterFlexReportRunners() {
  RegisterFlexDesignRunner();
  RegisterFlexPrepareRunner();
  RegisterFormRunner("TFormFR_Main", [](QWidget* owner, const TLaunchArgs& args) {
    TFormFR_Main form(owner, args.Number, args.Caption);
    FormFR_Main = &form;
    // Declared after the form, so it is destroyed first: the global pointer is cleared before the
    // form goes, even when ShowModal throws.
    struct TClear {
      ~TClear() { FormFR_Main = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
