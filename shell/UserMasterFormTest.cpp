/*
 * Drives the user master form with key strokes and clicks and checks what reaches the mst_User
 * table, mostly through plain SQL and CheckLogin rather than the form's own fields. The first
 * fixture starts with an administrator who has a password and one ordinary user, RAVI; the second
 * starts with the administrator alone, without a password. Message boxes and dialogs open inside
 * the click or trigger that causes them, so each expectation or handler has to be set up before
 * that call. The last test carries one installation from its first saved user through to the
 * administrator's login.
 */
#include "shell/UserMasterForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "framework/UserLogin.h"
#include "shell/LoginForm.h"
#include "shell/PasswordChangeForm.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class UserMaster : public test::TFirmYearFixture {
 protected:
  // The base SetUp runs first because the statements below already use System(). Passwords are
  // seeded in capitals since the form hashes what is typed in capitals: "pass2" typed logs in as
  // "PASS2".
  void SetUp() override {
    TFirmYearFixture::SetUp();
    System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES ('RAVI SHAH', 'RAVI', :p, 1)",
                     {{":p", HashPassword("SECRET")}});
    // An installation with users has given its administrator a password.
    System().Execute("UPDATE mst_User SET LoginPass = :p WHERE LoginID = 'ADMIN'", {{":p", HashPassword("BOSS")}});
  }
  // Focus checks and key strokes need an active window, so the form is shown and activated before
  // the search box gets the focus. Every test of this fixture starts from there.
  std::unique_ptr<TFormUserMaster> Form() {
    auto f = std::make_unique<TFormUserMaster>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  // One user as text, columns joined by '|' and an empty column leaving nothing between the bars:
  // no mobile number and no e-mail gives "RAJU|RAJU|||0".
  std::string Row(const std::string& login) {
    return test::RowsText(System(), "SELECT UserName, LoginID, MobileNo, EmailID, IsActive FROM mst_User WHERE LoginID = '" +
                                        login + "'");
  }
  // std::get throws unless the value holds a string, so the user must exist and have a password
  // stored.
  std::string Pass(const std::string& login) {
    return std::get<std::string>(System().Scalar("SELECT LoginPass FROM mst_User WHERE LoginID = :l", {{":l", login}}));
  }
  // Counts the administrator too: 2 after SetUp, while the form's list shows 1.
  long long Count() { return std::get<long long>(System().Scalar("SELECT count(*) FROM mst_User")); }
  // Types a new user's fields, moving on with Enter as a user does.
  void TypeNewUser(TFormUserMaster& f, const char* name, const char* login, const char* pass) {
    // Insert in the search box starts a new row. A failed ASSERT leaves only this helper, not the
    // calling test, which then runs on with a half-typed row.
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_TRUE(f.EditUserName->hasFocus());
    QTest::keyClicks(f.EditUserName, name);
    QTest::keyClick(f.EditUserName, Qt::Key_Return);
    ASSERT_TRUE(f.EditLoginID->hasFocus());
    QTest::keyClicks(f.EditLoginID, login);
    QTest::keyClick(f.EditLoginID, Qt::Key_Return);
    ASSERT_TRUE(f.EditPassword->hasFocus());
    QTest::keyClicks(f.EditPassword, pass);
    QTest::keyClick(f.EditPassword, Qt::Key_Return);
  }
};

TEST_F(UserMaster, TheListShowsEveryUserButTheAdministratorAndNoPassword) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "User Master");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  EXPECT_EQ(form->qMainList.FieldByName("LoginID").AsString(), "RAVI");
  std::vector<std::string> shown;
  for (int c = 0; c < form->ListModel()->columnCount(); ++c)
    if (!form->cxGridList->isColumnHidden(c))
      shown.push_back(form->ListModel()->headerData(c, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"User Name", "Login ID", "Mobile No.", "Email ID", "Active ?"}));
  // Searching for the administrator by login must not bring the row back: the exclusion holds
  // under the filter as well.
  form->_EditSearch->setText("ADMIN");
  EXPECT_EQ(form->qMainList.RecordCount(), 0);
}

TEST_F(UserMaster, ANewUserTypedAndSavedIsStoredWithAHashedPassword) {
  auto form = Form();
  TypeNewUser(*form, "meena patel", "meena", "pass2");
  ASSERT_TRUE(form->EditMobileNo->hasFocus());
  // The letter shows that the number is kept as text and put in capitals, 98250X, while the e-mail
  // address goes to small letters.
  QTest::keyClicks(form->EditMobileNo, "98250x");
  QTest::keyClick(form->EditMobileNo, Qt::Key_Return);
  QTest::keyClicks(form->EditEmailID, "Meena@Mail.IN");
  EXPECT_TRUE(form->chkIsActive->isChecked());  // a new user starts active
  test::SaveScreen(form.get(), "TFormUserMaster", true);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->btnSave->click();
  }
  EXPECT_EQ(Row("MEENA"), "MEENA PATEL|MEENA|98250X|meena@mail.in|1");
  EXPECT_TRUE(IsPasswordHash(Pass("MEENA")));
  EXPECT_EQ(CheckLogin(System(), "MEENA", "PASS2"), "");
  EXPECT_EQ(form->qMainList.RecordCount(), 2);
  EXPECT_EQ(form->EditPassword->text(), "");  // the next new row starts clean
}

TEST_F(UserMaster, ReservedWordsAndMissingFieldsAreRefusedAndTheRowStaysInEdit) {
  // Makes ROOT a reserved login beside ADMIN, so the loop below has two names to refuse.
  WriteSuperUser(dir / "Setup.ini", "ROOT", "TOP");
  auto form = Form();
  TypeNewUser(*form, "boss", "admin", "x");
  for (const char* reserved : {"ADMIN", "ROOT"}) {
    form->EditLoginID->setText(reserved);
    // setText is not typing and emits no textEdited, so the field is given the value as well and
    // box and row agree.
    form->qMain.FieldByName("LoginID").SetAsString(reserved);
    TExpectBoxes boxes;
    // The refusal comes after the user has agreed to save, hence two boxes in this order.
    boxes.Expect(kSureToSave, mrOk).Expect("Reserve Word", mrOk);
    form->actSave->trigger();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtWarning);
  }
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditUserName->text(), "BOSS");
  EXPECT_EQ(form->EditPassword->text(), "X");

  struct Missing { const char* field; const char* text; };
  for (Missing m : {Missing{"UserName", "Field 'User Name' must have a value"},
                    Missing{"LoginID", "Field 'Login ID' must have a value"}}) {
    // The login is filled before the tested field is blanked; the other way round the second pass
    // would undo its own blank. Two spaces count as no value. The name is put back at the end of
    // each pass, the login at the start of the next and after the loop.
    form->qMain.FieldByName("LoginID").SetAsString("BOSS");
    form->qMain.FieldByName(m.field).SetAsString("  ");
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(m.text, mrOk);
    form->actSave->trigger();
    form->qMain.FieldByName("UserName").SetAsString("BOSS");
  }
  form->qMain.FieldByName("LoginID").SetAsString("BOSS");
  form->EditPassword->clear();
  // clear() emits no textEdited, so a space is typed and removed: the box has been edited by key
  // and is empty again, which must be refused like a password never given.
  QTest::keyClicks(form->EditPassword, " ");
  QTest::keyClick(form->EditPassword, Qt::Key_Backspace);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect("Field 'Password' must have a value", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
}

TEST_F(UserMaster, ActiveClickedOnANewUserPostsItAtOnce) {
  auto form = Form();
  TypeNewUser(*form, "raju", "raju", "pass3");
  ASSERT_TRUE(form->chkIsActive->isChecked());
  {
    TExpectBoxes none;  // posted without the save's question
    form->chkIsActive->click();
  }
  EXPECT_EQ(Row("RAJU"), "RAJU|RAJU|||0");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(form->chkIsActive->isChecked());
  // The password typed before the click was stored with the row: the login is refused for the
  // inactive user, not for a wrong password.
  EXPECT_EQ(CheckLogin(System(), "RAJU", "PASS3"), kUserNotActive);
}

TEST_F(UserMaster, AnOpenedUserKeepsItsPasswordUnlessTypedAndActiveIsPostedAtOnce) {
  // Kept to compare the stored hash itself, which shows whether a save wrote the password at all.
  const std::string before = Pass("RAVI");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->EditUserName->text(), "RAVI SHAH");
  EXPECT_EQ(form->EditPassword->text(), "");  // the stored hash is not shown
  EXPECT_TRUE(form->chkIsActive->isChecked());

  form->chkIsActive->click();
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Row("RAVI"), "RAVI SHAH|RAVI|||0");
  EXPECT_EQ(CheckLogin(System(), "RAVI", "SECRET"), kUserNotActive);
  // The second click starts from a row already posted and back in browse, so it has to open and
  // post the row again by itself.
  form->chkIsActive->click();
  EXPECT_EQ(Row("RAVI"), "RAVI SHAH|RAVI|||1");

  QTest::keyClicks(form->EditMobileNo, "1234");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  // The password box was empty during this save; an untouched box must not replace the hash with
  // one of an empty text.
  EXPECT_EQ(Pass("RAVI"), before);

  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  // The box is a plain QLineEdit without a field behind it, yet typing there alone must put the
  // row into edit, or there would be nothing to save.
  QTest::keyClicks(form->EditPassword, "newer");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  EXPECT_NE(Pass("RAVI"), before);
  EXPECT_EQ(CheckLogin(System(), "RAVI", "NEWER"), "");
  EXPECT_EQ(Row("RAVI"), "RAVI SHAH|RAVI|1234||1");
}

// A new installation's administrator has no password; a second user would
// make the next start ask for a login that nobody could manage the users
// from. The first user saved asks the administrator's password first, and
// the next start logs in as ADMIN with it.
class UserMasterNewInstallation : public test::TFirmYearFixture {};

// Works through the first save, which asks for the administrator's password, a second save, which
// does not, and then a login with that password.
TEST_F(UserMasterNewInstallation, TheAdministratorGetsAPasswordBeforeASecondUserAndLogsInWithIt) {
  auto adminPassword = [&] { return ValueToString(System().Scalar("SELECT LoginPass FROM mst_User WHERE LoginID = 'ADMIN'")); };
  ASSERT_EQ(std::get<long long>(System().Scalar("SELECT count(*) FROM mst_User")), 1);
  ASSERT_EQ(adminPassword(), "");
  TFormUserMaster form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Keys go to whichever widget has the focus, so the three texts land rightly only while Enter
  // moves from name to login to password.
  auto type = [&](const char* name, const char* login, const char* pass) {
    form._EditSearch->setFocus();
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form.EditUserName->hasFocus());
    for (const char* text : {name, login, pass}) {
      QTest::keyClicks(QApplication::focusWidget(), text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
  };
  type("meena patel", "meena", "pass2");
  bool asked = false;
  // The handler is set before the save because the dialog runs inside the click. Its checks count
  // only if it was called, which is why asked is tested afterwards.
  test::WhenDialogShows([&](QWidget* dialog) {
    auto* change = qobject_cast<TFormPasswordChange*>(dialog);
    ASSERT_NE(change, nullptr);
    asked = true;
    EXPECT_EQ(change->windowTitle(), "Password Change");
    EXPECT_EQ(change->EditUserName->text(), "ADMIN");
    EXPECT_FALSE(change->EditOldPassword->isEnabled());  // it has none
    ASSERT_TRUE(change->EditNewPassword->hasFocus());
    QTest::keyClicks(change->EditNewPassword, "boss1");
    QTest::keyClick(change->EditNewPassword, Qt::Key_Return);
    ASSERT_TRUE(change->EditRetypePassword->hasFocus());
    QTest::keyClicks(change->EditRetypePassword, "boss1");
    QTest::keyClick(change->EditRetypePassword, Qt::Key_S, Qt::AltModifier);
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kPasswordChanged, mrOk);
    form.btnSave->click();
  }
  ASSERT_TRUE(asked);
  EXPECT_TRUE(IsPasswordHash(adminPassword()));
  EXPECT_EQ(std::get<long long>(System().Scalar("SELECT count(*) FROM mst_User WHERE LoginID = 'MEENA'")), 1);
  // The administrator has a password now: the second user is saved as any other.
  form.activateWindow();
  // The password dialog had taken the activation; without the form active again, focusWidget()
  // below could be null or belong elsewhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  {
    TExpectBoxes boxes;
    // After the save the form already stands in another new row. Escape gives that up, so that
    // Insert in the search box can start the next one.
    boxes.Expect(kSureToAbortChanges, mrOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  type("raju shah", "raju", "pass3");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form.btnSave->click();
  }
  // The administrator, MEENA and RAJU. No dialog handler was set for this save, only the usual
  // question.
  EXPECT_EQ(std::get<long long>(System().Scalar("SELECT count(*) FROM mst_User")), 3);
  {
    TExpectBoxes boxes;  // the next new user waits: given up
    boxes.Expect(kChangesNotSaved, mrNo);
    form.close();
  }

  // The next start asks for a login, and ADMIN logs in with the password given.
  ASSERT_TRUE(LoginRequired(System()));
  // A global that may still be true from before; cleared so that only the login below can set it.
  IsAdminUser = false;
  TFormLogin login(nullptr);
  login.show();
  login.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
  login.EditUserID->setFocus();
  QTest::keyClicks(login.EditUserID, "admin");
  QTest::keyClick(login.EditUserID, Qt::Key_Return);
  QTest::keyClicks(login.EditPassword, "boss1");
  QTest::keyClick(login.EditPassword, Qt::Key_Return);
  EXPECT_TRUE(login.IsLoggedIn);
  EXPECT_TRUE(IsAdminUser);
  // ADMIN logs in as the administrator, which is kept apart from the super user.
  EXPECT_FALSE(IsSuperUser);
}

}  // namespace
}  // namespace tarn
