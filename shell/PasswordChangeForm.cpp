#include "shell/PasswordChangeForm.h"

#include <QFormLayout>
#include <QLabel>

#include "framework/ScreenLayout.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/UserLogin.h"

namespace tarn {

TFormPasswordChange::TFormPasswordChange(QWidget* owner) : TFormPasswordChange(owner, CurrentUserID, CurrentUserName) {}

TFormPasswordChange::TFormPasswordChange(QWidget* owner, int userID, const std::string& userName)
    : T_FormCustomPlainDialogNew(owner), userID_(userID) {
  setObjectName("FormPasswordChange");
  setWindowTitle("Password Change");
  auto* form = NewFieldRows(cxGroupBox1);
  EditUserName = new QLineEdit(cxGroupBox1);
  EditUserName->setObjectName("EditUserName");
  EditUserName->setReadOnly(true);
  EditUserName->setFocusPolicy(Qt::NoFocus);
  EditUserName->setText(QString::fromStdString(userName));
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

  // Alt+S is the button's own key: a shortcut of the action as well would make the key ambiguous.
  ActSave = AddBarAction("&Save", "btnSave", btnSave);
  connect(ActSave, &QAction::triggered, this, [this] { ActSaveExecute(); });
  // A row without a password has no old one to type.
  const bool none = UserHasNoPassword(MainConnections().Conn, userID_);
  EditOldPassword->setEnabled(!none);
  (none ? EditNewPassword : EditOldPassword)->setFocus();
}

void TFormPasswordChange::ActSaveExecute() {
  const TPasswordChangeResult r =
      ChangePassword(MainConnections().Conn, userID_, EditOldPassword->text().toStdString(),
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
