#include "shell/Restore1Form.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <filesystem>

#include "framework/ScreenLayout.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

bool Confirmed(const std::string& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk; }

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

TFormRestore1::TFormRestore1(QWidget* owner) : T_FormCustomPlainDialogNew(owner), restore_(AppFolder) {
  setObjectName("FormRestore1");
  setWindowTitle("SINGLE FILE RESTORE (SPECIAL)");
  auto* form = NewFieldRows(cxGroupBox1);
  auto* row = new QHBoxLayout;
  EditBackupPath = ReadOnlyEdit(cxGroupBox1, "EditBackupPath");
  btnBrowse = new QPushButton("Browse", cxGroupBox1);
  btnBrowse->setObjectName("btnBrowse");
  btnBrowse->setAutoDefault(false);
  row->addWidget(EditBackupPath);
  row->addWidget(btnBrowse);
  auto* file = new QLabel("Select Backup File", cxGroupBox1);
  file->setBuddy(EditBackupPath);
  form->addRow(file, row);
  EditVersion = ReadOnlyEdit(cxGroupBox1, "EditVersion");
  SetBoxChars(EditBackupPath, TBoxChars::Line);
  SetBoxChars(EditVersion, TBoxChars::Short);
  form->addRow("Version", EditVersion);
  EditFirmName = ReadOnlyEdit(cxGroupBox1, "EditFirmName");
  SetBoxChars(EditFirmName, TBoxChars::Name);
  form->addRow("Firm Name", EditFirmName);
  ProgressBar = new QProgressBar(cxGroupBox1);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->hide();
  form->addRow(ProgressBar);
  ActRestore = AddBarAction("Restore", "btnRestore", btnRestore);
  ActRestore->setEnabled(false);
  connect(ActRestore, &QAction::triggered, this, [this] { ActRestoreExecute(); });
  connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
  btnBrowse->setFocus();
}

void TFormRestore1::btnBrowseClick() {
  btnBrowse->setEnabled(false);
  EditVersion->clear();
  EditFirmName->clear();
  ActRestore->setEnabled(false);
  struct TEnableAgain {
    QPushButton* button;
    ~TEnableAgain() { button->setEnabled(true); }
  } again{btnBrowse};

  QFileDialog open(this, "Select Backup File");
  open.setObjectName("OpenDialog1");
  open.setNameFilter("Tarn Backup File (*.TBF *.tbf)");
  open.setFileMode(QFileDialog::ExistingFile);
  open.setOption(QFileDialog::DontUseNativeDialog);
  if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty()) {
    EditBackupPath->clear();
    return;
  }
  const QString chosen = open.selectedFiles().first();
  EditBackupPath->setText(chosen);
  const std::string refusal = restore_.Open(chosen.toStdString());
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  EditFirmName->setText(QString::fromStdString(restore_.FirmName()));
  EditVersion->setText(QString::fromStdString(restore_.Version()));
  ActRestore->setEnabled(true);
  btnRestore->setFocus();
}

void TFormRestore1::ActRestoreExecute() {
  const std::string path = EditBackupPath->text().toStdString();
  if (path.empty()) {
    ShowMessage("Please Select Backup File");
    return;
  }
  if (EditBackupPath->text().toUpper().indexOf("TARNBILLING") < 0) {
    ShowMessage("Please Select Tarn-Billing Backup File");
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) || !restore_.IsOpen()) {
    ShowMessage("Backup File Not Found");
    return;
  }
  TMainConnections& connections = MainConnections();
  if (restore_.ExistingFirmID(connections.Conn) > 0 && !Confirmed("This Firm Already Exists...Overwrite...?")) return;
  if (!Confirmed("Sure To Restore")) return;

  ActRestore->setEnabled(false);
  ProgressBar->setRange(0, 0);
  ProgressBar->show();
  TRestored restored;
  try {
    restored = restore_.Restore(connections);
  } catch (const std::exception& e) {
    ProgressBar->hide();
    ActRestore->setEnabled(true);
    MessageDlg(std::string("Backup not restored, nothing has been changed: ") + e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage("Successfully Backup Restored");
  ProgressBar->hide();
  CurrentFirmID = restored.firmID;
  CurrentFinYearID = restored.finYearID;
  accept();
}

}  // namespace tarn
