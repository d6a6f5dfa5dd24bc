/*
 * Carries a single-firm archive from the Browse button to a finished restore. Browsing clears what
 * was shown and hands the chosen file to restore_, and only a successful opening fills the firm
 * and version and enables ActRestore. Its click goes to the derived form's ActRestoreExecute, for
 * which ArchiveChosen, Confirmed and RunRestore are the building blocks. The boxes only display:
 * the archive to be restored is the one restore_ holds open.
 */
#include "shell/ArchiveRestoreDialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>

#include <filesystem>

#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// A box that only shows a result: it takes no focus, so the keyboard passes over it to the
// buttons.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

TArchiveRestoreDialog::TArchiveRestoreDialog(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), restore_(AppFolder) {
  rows_ = NewFieldRows(cxGroupBox1);
  auto* row = new QHBoxLayout;
  EditBackupPath = ReadOnlyEdit(cxGroupBox1, "EditBackupPath");
  btnBrowse = new QPushButton("Browse", cxGroupBox1);
  btnBrowse->setObjectName("btnBrowse");
  // As an auto-default button it could be pressed by Enter meant for another control.
  btnBrowse->setAutoDefault(false);
  row->addWidget(EditBackupPath);
  row->addWidget(btnBrowse);
  auto* file = new QLabel("Select Backup File", cxGroupBox1);
  file->setBuddy(EditBackupPath);
  rows_->addRow(file, row);
  EditVersion = ReadOnlyEdit(cxGroupBox1, "EditVersion");
  SetBoxChars(EditBackupPath, TBoxChars::Line);
  SetBoxChars(EditVersion, TBoxChars::Short);
  rows_->addRow("Version", EditVersion);
  EditFirmName = ReadOnlyEdit(cxGroupBox1, "EditFirmName");
  SetBoxChars(EditFirmName, TBoxChars::Name);
  rows_->addRow("Firm Name", EditFirmName);
  ProgressBar = new QProgressBar(cxGroupBox1);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->hide();
  rows_->addRow(ProgressBar);
  ActRestore = AddBarAction("Restore", "btnRestore", btnRestore);
  ActRestore->setEnabled(false);
  // The lambda makes a virtual call at the click, when the derived form is complete;
  // ActRestoreExecute has no body in this class.
  connect(ActRestore, &QAction::triggered, this, [this] { ActRestoreExecute(); });
  connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
  btnBrowse->setFocus();
}

bool TArchiveRestoreDialog::Confirmed(const std::string& text) {
  return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
}

void TArchiveRestoreDialog::btnBrowseClick() {
  btnBrowse->setEnabled(false);
  EditVersion->clear();
  EditFirmName->clear();
  ActRestore->setEnabled(false);
  // Every way out of this method, a return or an exception, runs the destructor and makes Browse
  // usable again.
  struct TEnableAgain {
    QPushButton* button;
    ~TEnableAgain() { button->setEnabled(true); }
  } again{btnBrowse};

  QFileDialog open(this, "Select Backup File");
  open.setObjectName("OpenDialog1");
  open.setNameFilter("Tarn Backup File (*.TBF *.tbf)");
  open.setFileMode(QFileDialog::ExistingFile);
  open.setOption(QFileDialog::DontUseNativeDialog);
  // Cancelling also drops an earlier choice, whose firm and version were cleared above.
  if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty()) {
    EditBackupPath->clear();
    return;
  }
  const QString chosen = open.selectedFiles().first();
  EditBackupPath->setText(chosen);
  const std::string refusal = restore_.Open(chosen.toStdString(), yearNeeded_);
  if (!refusal.empty()) {
    // Members that do not open only clear the choice.
    if (restore_.MembersUnopened()) EditBackupPath->clear();
    else ShowMessage(refusal);
    return;
  }
  EditFirmName->setText(QString::fromStdString(restore_.FirmName()));
  EditVersion->setText(QString::fromStdString(restore_.Version()));
  // The derived form fills its own part before Restore can be pressed.
  ArchiveOpened();
  ActRestore->setEnabled(true);
  btnRestore->setFocus();
}

bool TArchiveRestoreDialog::ArchiveChosen(bool namedByTheProgram) {
  const std::string path = EditBackupPath->text().toStdString();
  if (path.empty()) {
    ShowMessage("Please Select Backup File");
    return false;
  }
  // The whole path is compared in upper case: "TarnBilling_x.TBF" passes, "shop.TBF" in a plain
  // folder does not.
  if (namedByTheProgram && EditBackupPath->text().toUpper().indexOf("TARNBILLING") < 0) {
    ShowMessage("Please Select Tarn-Billing Backup File");
    return false;
  }
  std::error_code ec;
  // The file may have gone since Browse, so the disk is asked again; with ec a failing look-up
  // gives false instead of throwing.
  if (!std::filesystem::exists(path, ec) || !restore_.IsOpen()) {
    ShowMessage("Backup File Not Found");
    return false;
  }
  return true;
}

bool TArchiveRestoreDialog::RunRestore(const std::function<void()>& work) {
  ActRestore->setEnabled(false);
  // An empty range makes Qt show a busy bar, as the work reports no steps.
  ProgressBar->setRange(0, 0);
  ProgressBar->show();
  try {
    work();
  } catch (const std::exception& e) {
    ProgressBar->hide();
    ActRestore->setEnabled(true);
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  ShowMessage("Successfully Backup Restored");
  ProgressBar->hide();
  return true;
}

}  // namespace tarn
