/*
 * Asks for a folder and writes one backup archive into it. The mode decides both the title and, in
 * ActBackupExecute, which backup is made; the result's done flag decides whether the dialog closes
 * or stays open with an error. Every ending passes through done(), which keeps the folder shown
 * for this computer, whether or not a backup was made.
 */
#include "shell/BackupForm.h"

#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>

#include "framework/ScreenLayout.h"
#include "data/Backups.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

namespace tarn {

TFormBackup::TFormBackup(QWidget* owner, std::string mode)
    : T_FormCustomPlainDialogNew(owner), mode_(std::move(mode)), computerName_(ComputerName()) {
  setObjectName("FormBackup");
  // mode_ is read here because the parameter was moved from in the initialiser list. A mode other
  // than "SINGLE" makes a full backup, even under the plain "BACKUP" title.
  setWindowTitle(mode_ == "SINGLE" ? "SINGLE FIRM BACKUP" : mode_ == "FULL" ? "FULL BACKUP" : "BACKUP");
  auto* form = NewFieldRows(cxGroupBox1);
  EditPath = new QLineEdit(cxGroupBox1);
  EditPath->setObjectName("EditPath");
  EditPath->setReadOnly(true);
  EditPath->setText(QString::fromStdString(OnDemandBackupFolder(AppFolder, computerName_)));
  SetBoxChars(EditPath, TBoxChars::Line);
  form->addRow("Backup Path", EditPath);  // the row's label names the box
  ActChange = AddBarAction("Change", "btnChange", btnChange);
  ActBackup = AddBarAction("Backup", "btnBackup", btnBackup);
  connect(ActChange, &QAction::triggered, this, [this] { ActChangeExecute(); });
  connect(ActBackup, &QAction::triggered, this, [this] { ActBackupExecute(); });
  btnBackup->setFocus();
}

void TFormBackup::ActChangeExecute() {
  QFileDialog browser(this, "Backup Path", EditPath->text());
  browser.setObjectName("BrowserBackup");
  browser.setFileMode(QFileDialog::Directory);
  // Set before the native dialog is switched off, and both before exec, which reads the options
  // when it shows.
  browser.setOption(QFileDialog::ShowDirsOnly);
  browser.setOption(QFileDialog::DontUseNativeDialog);
  // Cancel leaves the earlier folder in the box.
  if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty()) return;
  EditPath->setText(browser.selectedFiles().first());
}

void TFormBackup::ActBackupExecute() {
  const std::filesystem::path folder = EditPath->text().toStdString();
  const QDate today = QDate::currentDate();
  TBackupResult result;
  if (mode_ == "SINGLE") {
    TConnection& data = MainConnections().Conn_Data;
    // Without a firm open the archive would hold no firm's data and still be reported as made.
    if (!data.Connected()) {
      ShowMessage("Please Select Firm");
      return;
    }
    result = MakeSingleFirmBackup(AppFolder, data, {CurrentFirmID, CurrentFromYear, CurrentToYear, CurrentFirmName},
                                  folder, today);
  } else {
    result = MakeFullBackup(AppFolder, folder, today);
  }
  // A backup that was not made is never reported as made.
  if (!result.done) {
    // The dialog stays open after this, so another folder can be chosen and the backup tried
    // again.
    MessageDlg("Backup not taken, " + result.archive.string() + " could not be written: " + result.error,
               TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage("Backup Generate Successfully on " + result.archive.string());
  accept();
}

void TFormBackup::done(int result) {
  // Runs before the base class ends the dialog. Accept, Esc and the window's close button all
  // arrive here, so a folder picked with Change is kept even if Backup was never pressed.
  SettingsWritten([&] { SaveOnDemandBackupFolder(AppFolder, computerName_, EditPath->text().toStdString()); });
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
