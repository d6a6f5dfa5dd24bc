/*
 * Runs the yearly return in two stages, import first, then viewing or export. The constructor
 * fills the tree from Gstr1TreeRows but leaves it hidden and Export disabled; ActProcessExecute
 * triggers the import and then releases both. Import, viewers and export take their period from
 * Year(), so they work on the same rows, while the form itself keeps just the import's result and
 * its progress texts. A double-click and the Enter key both end in OpenSectionViewer.
 */
#include "gst/sales/FormGSTR1Y.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "gst/sales/FormGSTR1Section.h"
#include "gst/sales/Gstr1Sections.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

TFormGSTR1Y::TFormGSTR1Y(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTR1Y");
  setWindowTitle("GSTR-1 (Yearly)");
  auto* top = new QHBoxLayout;
  // Display only: from-year 2024 and to-year 2025 read "2024-2025". The period itself comes from
  // the globals through Year(), not from this text.
  EditYear = new QLineEdit(QString("%1-%2").arg(CurrentFromYear).arg(CurrentToYear), cxGroupBox1);
  EditYear->setObjectName("EditYear");
  EditYear->setEnabled(false);
  EditYear->setFixedWidth(110);
  ActProcess = new QAction("&Process", this);
  btnProcess = new QPushButton(ActProcess->text(), cxGroupBox1);
  btnProcess->setObjectName("btnProcess");
  connect(btnProcess, &QPushButton::clicked, ActProcess, &QAction::trigger);
  connect(ActProcess, &QAction::triggered, this, [this] { ActProcessExecute(); });
  _lblTitle = new QLabel("GSTR-1 (Yearly)", cxGroupBox1);
  _lblTitle->setObjectName("_lblTitle");
  _lblTitle->setStyleSheet("color: red; font-weight: bold;");
  auto* year = new QLabel("Year", cxGroupBox1);
  year->setBuddy(EditYear);
  top->addWidget(year);
  top->addWidget(EditYear);
  top->addWidget(btnProcess);
  top->addSpacing(24);
  top->addWidget(_lblTitle);
  top->addStretch();

  _GrpBoxTree = new QFrame(cxGroupBox1);
  _GrpBoxTree->setObjectName("_GrpBoxTree");
  _TreeList = new QTreeView(_GrpBoxTree);
  _TreeList->setObjectName("_TreeList");
  _TreeList->setModel(&qMain);
  _TreeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _TreeList->setHeaderHidden(true);
  _TreeList->setRootIsDecorated(false);
  _TreeList->setStyleSheet("QTreeView::item:selected { font-family: Verdana; color: red; background: #cce8ff; }");
  connect(_TreeList, &QTreeView::doubleClicked, this, [this] { OpenSectionViewer(); });
  auto* treeLayout = new QVBoxLayout(_GrpBoxTree);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->addWidget(_TreeList);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->addLayout(top);
  layout->addWidget(_GrpBoxTree, 1);

  // The labels also give the model its five columns, which must exist before columns 1 to 4 are
  // hidden below.
  qMain.setHorizontalHeaderLabels({"Description", "ID", "ParentID", "Code", "Remarks"});
  for (const TGstr1TreeRow& row : Gstr1TreeRows()) AddTreeRow(row.id, 0, row.code, row.description, "");
  for (int c = 1; c < qMain.columnCount(); ++c) _TreeList->setColumnHidden(c, true);
  _TreeList->setCurrentIndex(qMain.index(0, 0));
  _GrpBoxTree->hide();

  // This action gets no button here; ActProcessExecute triggers it.
  ActImport = new QAction("&Import from Transaction", this);
  connect(ActImport, &QAction::triggered, this, [this] { ActImportExecute(); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  ActExport->setEnabled(false);
  resize(620, 520);
}

// Read from the globals at each call and not cached, so a change of firm or year would show in the
// next call.
TGstr1Period TFormGSTR1Y::Year() const {
  return YearLevelPeriod(CurrentFirmID, CurrentFinYearID, CurrentFromYear, CurrentToYear);
}

// The cells follow the header's order, not the parameters': description is column 0, the one left
// visible, and code is column 3, where OpenSectionViewer reads it. Remarks are cut to 50
// characters. The model takes ownership of the items.
void TFormGSTR1Y::AddTreeRow(int id, int parentID, const std::string& code, const std::string& description,
                             const std::string& remarks) {
  QList<QStandardItem*> row;
  for (const QString& v : {QString::fromStdString(description), QString::number(id), QString::number(parentID),
                           QString::fromStdString(code), QString::fromStdString(remarks).left(50)})
    row.append(new QStandardItem(v));
  qMain.appendRow(row);
}

void TFormGSTR1Y::ActProcessExecute() {
  _TreeList->setCurrentIndex(qMain.index(0, 0));
  // The signal is connected directly within one thread, so trigger() returns after the import and
  // its messages are done, and the tree appears after that.
  ActImport->trigger();
  // The tree shows whatever the import left, duplicates reported or not.
  _GrpBoxTree->show();
  _TreeList->setFocus();
  ActExport->setEnabled(true);
}

void TFormGSTR1Y::ActImportExecute() {
  ProgressShown.clear();
  TFormWaitMessage wait(this);
  wait.SetCounter("...");
  wait.ShowNow();
  try {
    // The import lives inside the try block and the wait window outside it, so the progress
    // callback's reference to the window stays valid throughout Run().
    TGstr1Import import(MainConnections().Conn_Data, Year(), OpenGstr1Firm());
    import.Progress = [&](const std::string& text) {
      ProgressShown.push_back(text);
      wait.SetCounter(QString::fromStdString(text));
    };
    // Assigned only when Run() returns; an exception leaves the previous result in LastImport.
    LastImport = import.Run();
  } catch (const std::exception& e) {
    wait.hide();
    activateWindow();
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  // The wait window goes before any message is shown, and the form is made active again. Both
  // lists may be reported, unmatched documents first.
  wait.hide();
  activateWindow();
  if (!LastImport.Unmatched.empty()) ShowMessage(UnmatchedDocumentsMessage(LastImport.Unmatched));
  if (!LastImport.DuplicateBillNos.empty()) ShowMessage(DuplicateBillMessage(LastImport.DuplicateBillNos));
}

void TFormGSTR1Y::OpenSectionViewer() {
  const QModelIndex at = _TreeList->currentIndex();
  if (!at.isValid() || !_GrpBoxTree->isVisible()) return;
  // The code is taken from the row's hidden column, whichever column is current. It is looked up
  // in the same list that built the tree, and the first match opens.
  const std::string code = qMain.item(at.row(), 3)->text().toStdString();
  for (const TGstr1TreeRow& row : Gstr1TreeRows())
    if (code == row.code) {
      ShowSectionViewer(this, Year(), row.viewer, row.tag, FirmStateID);
      break;
    }
  activateWindow();
  _TreeList->setFocus();
}

// The name is fixed, so repeated exports under one ReportFolder aim at the same file.
std::filesystem::path TFormGSTR1Y::ExportFile() const {
  return std::filesystem::path(ReportFolder) / "GSTR1_Yearly.xlsx";
}

void TFormGSTR1Y::ActExportExecute() {
  // Stays disabled while the workbook is filled, and is enabled again whatever the outcome.
  ActExport->setEnabled(false);
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kGstr1YearTemplate);
  const std::filesystem::path target = ExportFile();
  // A workbook that cannot be filled, its template missing too, is told and
  // the form closes.
  const bool filled = FillTemplateCopy(templ, target, [&] {
                        FillGstr1YearWorkbook(MainConnections().Conn_Data, Year(), target);
                      }) == TTemplateCopyFill::Filled;
  ActExport->setEnabled(true);
  if (!filled) reject();
}

bool TFormGSTR1Y::FormKeyDown(QKeyEvent* key) {
  // Enter is consumed only while the tree has the focus; elsewhere it keeps the base form's
  // handling.
  if (IsEnterKey(key) && _TreeList->hasFocus()) {
    OpenSectionViewer();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void RegisterGstr1YearFormRunner() {
  RegisterFormRunner("TFormGSTR1Y", [](QWidget* owner, const TLaunchArgs&) {
    // The form lives on the stack, which suffices because ShowModal returns only once it is
    // closed.
    TFormGSTR1Y form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
