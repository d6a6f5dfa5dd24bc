#include "shell/PasswordChangeForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "framework/UserLogin.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class PasswordChange : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES ('RAVI SHAH', 'RAVI', :p, 1)",
                     {{":p", HashPassword("SECRET")}});
    CurrentUserID = static_cast<int>(System().LastInsertRowId());
    CurrentUserName = "RAVI SHAH";
    IsSuperUser = IsAdminUser = false;
  }
  std::string Stored() {
    return std::get<std::string>(System().Scalar("SELECT LoginPass FROM mst_User WHERE LoginID='RAVI'"));
  }
  std::unique_ptr<TFormPasswordChange> Form() {
    auto f = std::make_unique<TFormPasswordChange>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->EditOldPassword->setFocus();
    return f;
  }
};

TEST_F(PasswordChange, TypedAndSavedTheNewPasswordIsStoredHashed) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Password Change");
  EXPECT_EQ(form->EditUserName->text(), "RAVI SHAH");
  EXPECT_TRUE(form->EditUserName->isReadOnly());
  QTest::keyClicks(form->EditOldPassword, "secret");
  QTest::keyClick(form->EditOldPassword, Qt::Key_Return);
  ASSERT_TRUE(form->EditNewPassword->hasFocus());
  QTest::keyClicks(form->EditNewPassword, "fresh9");
  QTest::keyClick(form->EditNewPassword, Qt::Key_Return);
  ASSERT_TRUE(form->EditRetypePassword->hasFocus());
  QTest::keyClicks(form->EditRetypePassword, "FRESH9");
  test::SaveScreen(form.get(), "TFormPasswordChange");
  {
    TExpectBoxes boxes;
    boxes.Expect("You have successfully change your password, please restart application to take effect");
    form->btnSave->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtInformation);
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(IsPasswordHash(Stored()));
  EXPECT_TRUE(PasswordMatches(Stored(), "FRESH9"));
  EXPECT_FALSE(PasswordMatches(Stored(), "SECRET"));
  EXPECT_EQ(CurrentUserName, "RAVI SHAH");  // takes effect at the next start
}

TEST_F(PasswordChange, RefusalsShowTheirWarningAndFocusTheBox) {
  auto form = Form();
  const std::string before = Stored();
  struct Step { const char *oldP, *newP, *retype, *text; QLineEdit* focus; };
  const Step steps[] = {
      {"", "", "", "Old Password Missing", form->EditOldPassword},
      {"SECRET", "", "", "New Password Missing", form->EditNewPassword},
      {"SECRET", "NEW", "", "Retype Password Missing", form->EditRetypePassword},
      {"SECRET", "NEW", "NEW2", "New password && Retype password not match", nullptr},
      {"WRONG", "NEW", "NEW", "Old password invalid", nullptr},
  };
  for (const Step& s : steps) {
    form->EditOldPassword->setText(s.oldP);
    form->EditNewPassword->setText(s.newP);
    form->EditRetypePassword->setText(s.retype);
    form->EditUserName->setFocus();
    TExpectBoxes boxes;
    boxes.Expect(s.text);
    form->ActSave->trigger();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtWarning);
    if (s.focus) {
      EXPECT_TRUE(s.focus->hasFocus()) << s.text;
    }
  }
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace tarn
