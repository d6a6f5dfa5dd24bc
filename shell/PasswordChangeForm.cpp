#include "shell/PasswordChangeForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "framework/ScreenLayout.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/UserLogin.h"

namespace tarn {

TFormPasswordChange::TFormPasswordChange(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormPasswordChange");
  setWindowTitle("Password Change");
  auto* form = NewFieldRows(cxGroupBox1);
  EditUserName = new QLineEdit(cxGroupBox1);
  EditUserName->setObjectName("EditUserName");
  EditUserName->setReadOnly(true);
  EditUserName->setFocusPolicy(Qt::NoFocus);
  EditUserName->setText(QString::fromStdString(CurrentUserName));
  auto masked = [this](const char* name) {
    auto* edit = new QLineEdit(cxGroupBox1);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(50);
    SetCharCase(edit, TEditCharCase::ecUpperCase);
    return edit;
  };
  EditOldPassword = masked("EditOldPassword");
  EditNewPassword = masked("EditNewPassword");
  EditRetypePassword = masked("EditRetypePassword");
  for (QLineEdit* e : {EditUserName, EditOldPassword, EditNewPassword, EditRetypePassword})
    SetBoxChars(e, TBoxChars::Choice);
  form->addRow("User Name", EditUserName);
  form->addRow("Old Password", EditOldPassword);
  form->addRow("New Password", EditNewPassword);
  form->addRow("Retype Password", EditRetypePassword);

  ActSave = new QAction("&Save", this);
  ActSave->setToolTip("Save");
  ActSave->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  ActSave->setShortcutContext(Qt::WindowShortcut);
  addAction(ActSave);
  connect(ActSave, &QAction::triggered, this, [this] { ActSaveExecute(); });
  btnSave = new QPushButton(ActSave->text(), cxGroupBox2);
  btnSave->setObjectName("btnSave");
  btnSave->setAutoDefault(false);
  connect(btnSave, &QPushButton::clicked, ActSave, &QAction::trigger);
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  bar->insertWidget(bar->count() - 1, btnSave);
  EditOldPassword->setFocus();
}

void TFormPasswordChange::ActSaveExecute() {
  const TPasswordChangeResult r =
      ChangePassword(MainConnections().Conn, CurrentUserID, EditOldPassword->text().toStdString(),
                     EditNewPassword->text().toStdString(), EditRetypePassword->text().toStdString());
  if (!r.error.empty()) {
    MessageDlg(r.error, TMsgDlgType::mtWarning, mbOK);
    switch (r.focus) {
      case TPasswordBox::Old: EditOldPassword->setFocus(); break;
      case TPasswordBox::New: EditNewPassword->setFocus(); break;
      case TPasswordBox::Retype: EditRetypePassword->setFocus(); break;
      case TPasswordBox::None: break;
    }
    return;
  }
  MessageDlg(kPasswordChanged, TMsgDlgType::mtInformation, mbOK);
  accept();
}

}  // namespace tarn
