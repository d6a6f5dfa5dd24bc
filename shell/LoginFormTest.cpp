/*
 * Types into the login dialog and checks the boxes, the result and the globals that a login sets.
 * The fixture adds one active user to the system file, and each test builds its own dialog.
 * Accepted, refused and cancelled logins are covered, as well as a program that is already ending.
 */
#include "shell/LoginForm.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextDocumentFragment>

#include "framework/GlobalVarUnit.h"
#include "framework/UserLogin.h"
#include "platform/Application.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class LoginDialog : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // The hash is made from "SECRET" in capitals because the password box turns what is typed into
    // upper case.
    System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES ('RAVI SHAH', 'RAVI', :p, 1)",
                     {{":p", HashPassword("SECRET")}});
    // Known starting values, so that a name found later must come from the login, and a refused
    // login can be shown to have left the user number at -1.
    CurrentUserID = -1;
    CurrentUserName.clear();
  }
  std::unique_ptr<TFormLogin> Form() {
    auto f = std::make_unique<TFormLogin>(nullptr);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->EditUserID->setFocus();
    return f;
  }
};

TEST_F(LoginDialog, TypedIDEnterPasswordEnterLogsIn) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Login...");
  EXPECT_EQ(form->lblTitle->text(), "Tarn Accounting");
  EXPECT_EQ(form->EditPassword->echoMode(), QLineEdit::Password);
  QTest::keyClicks(form->EditUserID, "ravi");  // the box types upper case
  EXPECT_EQ(form->EditUserID->text(), "RAVI");
  QTest::keyClick(form->EditUserID, Qt::Key_Return);
  EXPECT_TRUE(form->EditPassword->hasFocus());
  EXPECT_TRUE(form->isVisible());
  QTest::keyClicks(form->EditPassword, "secret");
  EXPECT_EQ(form->EditPassword->text(), "SECRET");
  // The two buttons are shaped as buttons: wider than high, their captions with room.
  for (QLabel* button : {static_cast<QLabel*>(form->lblLogin), static_cast<QLabel*>(form->lblClose)}) {
    const QFontMetrics fm(button->font());
    const QString caption = QTextDocumentFragment::fromHtml(button->text()).toPlainText();
    EXPECT_GT(button->width(), button->height()) << caption.toStdString();
    EXPECT_GE(button->contentsRect().width(), fm.horizontalAdvance(caption) + 2 * fm.averageCharWidth())
        << caption.toStdString();
    // The label is the font height plus 14, so this holds from a font height of 14 up: 16 gives 30
    // against 32.
    EXPECT_LE(button->height(), 2 * fm.height()) << caption.toStdString();
  }
  test::SaveScreen(form.get(), "TFormLogin");
  QTest::keyClick(form->EditPassword, Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->IsLoggedIn);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(CurrentUserName, "RAVI SHAH");
  EXPECT_FALSE(IsSuperUser);
}

TEST_F(LoginDialog, RefusalsKeepTheDialogOpenWithTheirBoxes) {
  auto form = Form();
  {
    TExpectBoxes boxes;
    // The boxes are expected in this order, one for each try: both fields empty, only the ID
    // filled, a wrong password, and an unknown ID with that wrong password still in its box.
    boxes.Expect("UserID Missing !").Expect("Password Missing !").Expect("Invalid Password").Expect("Invalid Login ID");
    QTest::mouseClick(form->lblLogin, Qt::LeftButton);
    QTest::keyClicks(form->EditUserID, "RAVI");
    QTest::keyClick(form->EditPassword, Qt::Key_Return);
    QTest::keyClicks(form->EditPassword, "WRONG");
    QTest::keyClick(form->EditPassword, Qt::Key_Return);
    form->EditUserID->setText("NOBODY");
    QTest::mouseClick(form->lblLogin, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 4u);
    // The two "Missing" texts are plain messages, the others warnings.
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtCustom);
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtCustom);
    EXPECT_EQ(boxes.Shown()[2].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxes.Shown()[3].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxes.Shown()[3].buttons, mbOK);
  }
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->IsLoggedIn);
  EXPECT_EQ(CurrentUserID, -1);
  // Tries are not counted: the right password still opens after the refusals.
  form->EditUserID->setText("RAVI");
  form->EditPassword->setText("SECRET");
  QTest::mouseClick(form->lblLogin, Qt::LeftButton);
  EXPECT_TRUE(form->IsLoggedIn);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(LoginDialog, EscCloseAndAnEndRequestLeaveItNotLoggedIn) {
  {
    auto form = Form();
    QTest::keyClicks(form->EditUserID, "RAVI");
    QTest::keyClick(form->EditUserID, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsLoggedIn);
  }
  {
    auto form = Form();
    form->EditUserID->setText("RAVI");
    form->EditPassword->setText("SECRET");
    QTest::mouseClick(form->lblClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsLoggedIn);
  }
  RequestTerminate();
  TFormLogin form(nullptr);
  // The call returns at once without showing the dialog, so nobody is needed to close it.
  EXPECT_EQ(form.ShowModal(), QDialog::Rejected);
  EXPECT_FALSE(form.IsLoggedIn);
  // The request is shared by the whole program; left standing, it would make every later ShowModal
  // return Rejected.
  ResetTerminateRequest();
}

}  // namespace
}  // namespace tarn
