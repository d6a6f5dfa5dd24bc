/*
 * Shows the backup interval and folder held in mst_Setup and writes them back in its close action.
 * The constructor fills both boxes from the database. Nothing is stored until ActCloseExecute runs
 * its single UPDATE, and only when that succeeds does control pass on to the base class's own
 * close action.
 */
#include "shell/BackupManagerForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "framework/ScreenLayout.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// column is pasted into the SQL text as it stands, so pass only fixed column names. With several
// rows, the lowest SetupID is read.
TValue SetupValue(const char* column) {
  return MainConnections().Conn.Scalar(std::string("SELECT ") + column + " FROM mst_Setup ORDER BY SetupID LIMIT 1");
}

}  // namespace

TFormBackupManager::TFormBackupManager(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormBackupManager");
  setWindowTitle("Backup Manager");
  auto* form = NewFieldRows(cxGroupBox1);
  auto* days = new QHBoxLayout;
  EditBackupDays = new QSpinBox(cxGroupBox1);
  EditBackupDays->setObjectName("EditBackupDays");
  // The range must come before the value: a spin box clamps to its current range, and under Qt's
  // default maximum of 99 a stored 180 would become 99.
  EditBackupDays->setRange(0, 9999);
  EditBackupDays->setAlignment(Qt::AlignRight);
  EditBackupDays->setValue(static_cast<int>(ValueToInteger(SetupValue("BackupDays"))));
  days->addWidget(EditBackupDays);
  days->addWidget(new QLabel("Day(s)", cxGroupBox1));
  days->addStretch(1);
  auto* every = new QLabel("Take Backup Every", cxGroupBox1);
  every->setBuddy(EditBackupDays);
  form->addRow(every, days);
  EditBackupPath = new QLineEdit(cxGroupBox1);
  EditBackupPath->setObjectName("EditBackupPath");
  EditBackupPath->setMaxLength(100);
  EditBackupPath->setText(QString::fromStdString(ValueToString(SetupValue("BackupPath"))));
  SetBoxChars(EditBackupDays, TBoxChars::Code);
  SetBoxChars(EditBackupPath, TBoxChars::Line);
  form->addRow("Backup Path", EditBackupPath);
  EditBackupDays->setFocus();
}

void TFormBackupManager::ActCloseExecute() {
  // The start-up reads the row afresh: the new values count from the next start.
  try {
    MainConnections().Conn.Execute(
        "UPDATE mst_Setup SET BackupDays = :d, BackupPath = :p",
        {{":d", TValue{static_cast<long long>(EditBackupDays->value())}},
         {":p", TValue{EditBackupPath->text().toStdString()}}});
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    // Returning here skips the base class's close action, so both entries stay in their boxes.
    return;
  }
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

}  // namespace tarn
