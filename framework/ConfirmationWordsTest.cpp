#include "framework/ConfirmationWords.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "framework/AskPasswordForm.h"
#include "framework/UserLogin.h"
#include "framework/ValidPasswordForm.h"
#include "platform/IniFile.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class ConfirmationWords : public ::testing::Test {
 protected:
  std::string Stored(const char* key) { return TIniFile(dir / "Setup.ini").ReadString("Security", key, ""); }
  test::TScratchDir dir;
};

TEST_F(ConfirmationWords, TheShippedWordsUntilTheInstallationKeepsItsOwnHashed) {
  EXPECT_EQ(FirmDeleteWord(dir.path()), "GARNOK");
  EXPECT_EQ(BillRenumberWord(dir.path()), "VIRBEL");
  EXPECT_TRUE(ConfirmationWordMatches(FirmDeleteWord(dir.path()), "garnok"));

  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Tulsi Vivah");
  const std::string stored = Stored("BillRenumberWord");
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_EQ(stored.find("TULSI"), std::string::npos);
  EXPECT_EQ(BillRenumberWord(dir.path()), stored);
  EXPECT_TRUE(ConfirmationWordMatches(stored, "TULSI VIVAH"));
  EXPECT_FALSE(ConfirmationWordMatches(stored, "VIRBEL"));
  EXPECT_EQ(FirmDeleteWord(dir.path()), "GARNOK");  // the other word is untouched

  // A word an administrator wrote in clear text does not stay so.
  TIniFile(dir / "Setup.ini").WriteString("Security", "FirmDeleteWord", "Open Sesame");
  const std::string word = FirmDeleteWord(dir.path());
  EXPECT_TRUE(IsPasswordHash(word));
  EXPECT_EQ(Stored("FirmDeleteWord"), word);
  EXPECT_TRUE(ConfirmationWordMatches(word, "open sesame"));

  SetConfirmationWord(dir.path(), kFirmDeleteWordKey, "");
  EXPECT_EQ(FirmDeleteWord(dir.path()), "GARNOK");
  EXPECT_FALSE(ConfirmationWordMatches("", ""));  // an empty word lets nobody through
}

TEST_F(ConfirmationWords, TheValidPromptClosesOnTheKeystrokeThatCompletesTheWord) {
  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Tulsi");
  TFormValidPassword prompt(nullptr, BillRenumberWord(dir.path()));
  prompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
  EXPECT_EQ(prompt.windowTitle(), "Password");
  QSignalSpy finished(&prompt, &QDialog::finished);
  QTest::keyClicks(prompt.EditPassword, "tuls");
  EXPECT_EQ(prompt.EditPassword->text(), "TULS");  // small letters cannot be typed
  EXPECT_FALSE(prompt.IsValid);
  EXPECT_TRUE(prompt.isVisible());
  test::SaveScreen(&prompt, "TFormValidPassword");
  QTest::keyClick(prompt.EditPassword, Qt::Key_I);
  EXPECT_TRUE(prompt.IsValid);
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(ConfirmationWords, ClosingEitherPromptWithTheWrongTextOrNoneIsNoConfirmation) {
  struct Case { const char* typed; bool valid; };
  for (Case c : {Case{"", false}, Case{"VIRBE", false}}) {
    TFormValidPassword prompt(nullptr, BillRenumberWord(dir.path()));
    prompt.show();
    QTest::keyClicks(prompt.EditPassword, c.typed);
    QTest::keyClick(prompt.EditPassword, Qt::Key_Escape);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.IsValid, c.valid) << c.typed;
  }
  for (Case c : {Case{"", false}, Case{"garno", false}, Case{"gArNoK", true}}) {
    TFormAskPassword prompt(nullptr, FirmDeleteWord(dir.path()));
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    QTest::keyClicks(prompt.EditPassword, c.typed);
    if (*c.typed)
      QTest::keyClick(prompt.EditPassword, Qt::Key_Return);
    else
      prompt.close();  // the title bar
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.IsValid, c.valid) << c.typed;
  }
}

}  // namespace
}  // namespace tarn
