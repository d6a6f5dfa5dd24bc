/*
 * Edits the program's users: most boxes are bound to the fields of qMain, while the password box
 * and the active mark are handled by hand. A typed password is only flagged in passwordChanged_
 * and reaches the row through BeforeUserPost at the save; posting, cancelling, scrolling or adding
 * a row drops it. The active mark is written and posted on the click itself.
 */
#include "shell/UserMasterForm.h"

#include <QLabel>

#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/EntryCase.h"
#include "platform/Errors.h"
#include "shell/PasswordChangeForm.h"

namespace tarn {

TFormUserMaster::TFormUserMaster(QWidget* owner) : T_FormCustomMasterNew(owner, &MainConnections().Conn) {
  setObjectName("FormUserMaster");
  setWindowTitle("User Master");
  superUser_ = ReadSuperUser();
  qMain.SetSQL("SELECT u.*, u.UserID AS MainID FROM mst_User u WHERE u.UserID = :mainID");
  // The administrator's row stays out of the list. In SQL a NULL LoginID fails the <> test as
  // well, so such a row would not be listed either.
  qMainList.SetSQL(
      "SELECT u.*, u.UserID AS mainID FROM mst_User u WHERE u.LoginID<>'ADMIN' ORDER BY u.UserName");
  qMain.SetUpdateTable("mst_User");
  qMain.AfterOpen = [](TDataSet& ds) { PrepareUserFields(ds); };
  qMainList.AfterOpen = [](TDataSet& ds) { PrepareUserFields(ds); };
  qMain.OnNewRecord = [](TDataSet& ds) { ds.FieldByName("IsActive").SetAsInteger(1); };

  TFieldColumns form(cxGroupBox3, 1);
  auto edit = [this](const char* field, const char* name, int length, TEditCharCase charCase) {
    auto* e = new TDBEdit(qMain, field, cxGroupBox3);
    e->setObjectName(name);
    e->setMaxLength(length);
    SetCharCase(e, charCase);
    return e;
  };
  EditUserName = edit("UserName", "EditUserName", 50, TEditCharCase::ecUpperCase);
  EditLoginID = edit("LoginID", "EditLoginID", 50, TEditCharCase::ecUpperCase);
  // A plain box, not bound to a field, so the stored password value is never shown in it.
  EditPassword = new QLineEdit(cxGroupBox3);
  EditPassword->setObjectName("EditPassword");
  EditPassword->setEchoMode(QLineEdit::Password);
  EditPassword->setMaxLength(50);
  SetCharCase(EditPassword, TEditCharCase::ecUpperCase);
  EditMobileNo = edit("MobileNo", "EditMobileNo", 10, TEditCharCase::ecUpperCase);
  EditEmailID = edit("EmailID", "EditEmailID", 50, TEditCharCase::ecLowerCase);
  chkIsActive = new QCheckBox("Active ?", cxGroupBox3);
  chkIsActive->setObjectName("chkIsActive");
  form.Add("User Name", EditUserName, TBoxChars::Name);
  form.Add("Login ID", EditLoginID, TBoxChars::Choice);
  form.Add("Password", EditPassword, TBoxChars::Choice);
  form.Add("Mobile No.", EditMobileNo, TBoxChars::Phone);
  form.Add("Email ID", EditEmailID, TBoxChars::Line);
  form.Add(QString(), chkIsActive);
  form.KeepRowsAtTop();

  // textEdited fires for typing but not for clear(), so ResetPasswordBox does not raise the flag
  // again. As the box is unbound, the row has to be put into edit state here.
  connect(EditPassword, &QLineEdit::textEdited, this, [this] {
    if (!qMain.Active()) return;
    if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
    passwordChanged_ = true;
  });
  // clicked is not emitted by setChecked, so ShowActive can set the mark without starting a post.
  connect(chkIsActive, &QCheckBox::clicked, this, [this](bool checked) { ActiveClicked(checked); });
  qMain.AddObserver([this] { ShowActive(); });

  // Comes after the queries, handlers and boxes are set up, and before the list's fields are
  // looked up for hiding.
  FormCreate();
  // The list shows name, login, mobile, e-mail and the active mark; never the password.
  for (const char* hidden : {"UserID", "LoginPass", "mainID"})
    if (TField* f = qMainList.FindField(hidden)) cxGridList->setColumnHidden(static_cast<int>(f->Index()), true);
}

// Text and flag go together; otherwise a password typed for one user could be saved to the next
// row shown.
void TFormUserMaster::ResetPasswordBox() {
  EditPassword->clear();
  passwordChanged_ = false;
}

void TFormUserMaster::ShowActive() {
  // A closed or empty dataset, a missing field, a NULL and any value other than 1 all show as not
  // active.
  TField* f = qMain.Active() ? qMain.FindField("IsActive") : nullptr;
  const bool on = f && !qMain.IsEmpty() && !f->IsNull() && f->AsInteger() == 1;
  if (chkIsActive->isChecked() != on) chkIsActive->setChecked(on);
}

void TFormUserMaster::ActiveClicked(bool checked) {
  if (!qMain.Active() || qMain.IsEmpty()) {
    // Qt has already toggled the box by the time of the click, so with no row behind it the mark
    // is put back.
    ShowActive();
    return;
  }
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  qMain.FieldByName("IsActive").SetAsInteger(checked ? 1 : 0);
  // Posted at once, a new row as an opened one (the post's checks run as at a save).
  if (qMain.State() != TDataSetState::dsBrowse) PostMain();
  ShowActive();
}

// The order matters: an exception from the checks or from the administrator's step ends the save
// before the base class's part runs.
void TFormUserMaster::BeforeSaveTransaction() {
  // The row's own checks and the password's hash, before the save holds the file.
  BeforeUserPost(qMain, passwordChanged_, EditPassword->text().toStdString(), superUser_);
  AdministratorGetsAPassword();
  T_FormCustomMasterNew::BeforeSaveTransaction();
}

void TFormUserMaster::AdministratorGetsAPassword() {
  // With a second user the next start asks for a login, which the administrator's row, made
  // without a password, could never pass: nobody would manage the users again. It gets one first.
  if (qMain.State() != TDataSetState::dsInsert) return;
  TConnection& system = MainConnections().Conn;
  const int admin = AdministratorWithoutPassword(system);
  // An admin of 0 means there is no such row to deal with. The count is taken before the new row
  // is stored, so it does not include that row.
  if (admin == 0 || UserCount(system) < 1) return;
  TFormPasswordChange change(this, admin, kAdminLoginID);
  // Leaving the password dialog without accepting gives up the whole save, so the new user is not
  // stored while the administrator lacks a password.
  if (change.ShowModal() != QDialog::Accepted) throw EAbort();
}

// The password has been stored with the row by now; a flag left standing would make the next save
// treat the box as changed again.
void TFormUserMaster::qMainAfterPost() {
  ResetPasswordBox();
  T_FormCustomMasterNew::qMainAfterPost();
}

void TFormUserMaster::qMainAfterCancel() {
  ResetPasswordBox();
  T_FormCustomMasterNew::qMainAfterCancel();
}

void TFormUserMaster::qMainAfterScroll() {
  ResetPasswordBox();
  T_FormCustomMasterNew::qMainAfterScroll();
}

// The new row starts with an empty password box, whatever was typed for the row shown before.
void TFormUserMaster::ActAddExecute() {
  ResetPasswordBox();
  T_FormCustomMasterNew::ActAddExecute();
}

}  // namespace tarn
