#include "framework/ConfirmationWords.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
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
  EXPECT_EQ(FirmDeleteWord(dir.path()).stored, "GARNOK");
  EXPECT_EQ(BillRenumberWord(dir.path()).stored, "VIRBEL");
  EXPECT_TRUE(ConfirmationWordMatches(FirmDeleteWord(dir.path()), "garnok"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Setup.ini"));  // the shipped word is not written anywhere

  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Tulsi Vivah");
  const std::string stored = Stored("BillRenumberWord");
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_FALSE(PasswordNeedsRehash(stored));
  EXPECT_EQ(stored.find("TULSI"), std::string::npos);
  EXPECT_EQ(BillRenumberWord(dir.path()).stored, stored);
  EXPECT_TRUE(ConfirmationWordMatches(BillRenumberWord(dir.path()), "TULSI VIVAH"));
  EXPECT_FALSE(ConfirmationWordMatches(BillRenumberWord(dir.path()), "VIRBEL"));
  EXPECT_EQ(Stored("BillRenumberWord"), stored);  // a current hash is not rewritten
  EXPECT_EQ(FirmDeleteWord(dir.path()).stored, "GARNOK");  // the other word is untouched

  // A word an administrator wrote in clear text does not stay so.
  TIniFile(dir / "Setup.ini").WriteString("Security", "FirmDeleteWord", "Open Sesame");
  const TConfirmationWord word = FirmDeleteWord(dir.path());
  EXPECT_TRUE(IsPasswordHash(word.stored));
  EXPECT_FALSE(PasswordNeedsRehash(word.stored));
  EXPECT_EQ(Stored("FirmDeleteWord"), word.stored);
  EXPECT_TRUE(ConfirmationWordMatches(word, "open sesame"));

  SetConfirmationWord(dir.path(), kFirmDeleteWordKey, "");
  EXPECT_EQ(FirmDeleteWord(dir.path()).stored, "GARNOK");
  EXPECT_FALSE(ConfirmationWordMatches({}, ""));  // an empty word lets nobody through
}

// "OPEN SESAME" as an older installation hashed it: 20000 iterations, salt "123456789".
const char* const kOldHashOfOpenSesame = "$p1$MTIzNDU2Nzg5$6Q/EZw1gvcfef+X8oFtTOqWeGaV6TNhA";

TEST_F(ConfirmationWords, AWordInAnOlderHashIsStoredAnewAtItsFirstRightUse) {
  TIniFile(dir / "Setup.ini").WriteString("Security", "FirmDeleteWord", kOldHashOfOpenSesame);
  const TConfirmationWord word = FirmDeleteWord(dir.path());
  EXPECT_EQ(word.stored, kOldHashOfOpenSesame);
  EXPECT_FALSE(ConfirmationWordMatches(word, "OPEN SESAME!"));
  EXPECT_EQ(Stored("FirmDeleteWord"), kOldHashOfOpenSesame);
  EXPECT_TRUE(ConfirmationWordMatches(word, "open sesame"));
  const std::string renewed = Stored("FirmDeleteWord");
  EXPECT_FALSE(PasswordNeedsRehash(renewed)) << renewed;
  EXPECT_TRUE(ConfirmationWordMatches(FirmDeleteWord(dir.path()), "OPEN SESAME"));
  EXPECT_EQ(Stored("FirmDeleteWord"), renewed);

  // A word the administrator changed meanwhile is theirs: the older one's use leaves it.
  SetConfirmationWord(dir.path(), kFirmDeleteWordKey, "Khul Ja");
  const std::string changed = Stored("FirmDeleteWord");
  EXPECT_TRUE(ConfirmationWordMatches(word, "OPEN SESAME"));
  EXPECT_EQ(Stored("FirmDeleteWord"), changed);
}

TEST_F(ConfirmationWords, TheValidPromptClosesOnceTheTypedTextIsTheWord) {
  TIniFile(dir / "Setup.ini").WriteString("Security", "BillRenumberWord", kOldHashOfOpenSesame);
  TFormValidPassword prompt(nullptr, BillRenumberWord(dir.path()), "Update Outstanding");
  prompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
  EXPECT_EQ(prompt.windowTitle(), "Password");
  EXPECT_EQ(prompt.lblPurpose->text(), "Update Outstanding");
  // Its only button is the Close.
  EXPECT_EQ(prompt.findChildren<QPushButton*>(), QList<QPushButton*>{prompt.btnClose});
  EXPECT_EQ(prompt.btnClose->text(), "C&lose");
  QSignalSpy finished(&prompt, &QDialog::finished);
  QTest::keyClicks(prompt.EditPassword, "open sesam");
  EXPECT_EQ(prompt.EditPassword->text(), "OPEN SESAM");  // small letters cannot be typed
  QTest::qWait(200);  // the checks of the texts so far
  EXPECT_FALSE(prompt.IsValid);
  EXPECT_TRUE(prompt.isVisible());
  test::SaveScreen(&prompt, "TFormValidPassword");
  QTest::keyClick(prompt.EditPassword, Qt::Key_E);
  EXPECT_TRUE(test::WaitUntil([&] { return !prompt.isVisible(); }));
  EXPECT_TRUE(prompt.IsValid);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(PasswordNeedsRehash(Stored("BillRenumberWord")));  // its right use stored it anew
  EXPECT_TRUE(PasswordMatches(Stored("BillRenumberWord"), "OPEN SESAME"));
}

TEST_F(ConfirmationWords, ClosingEitherPromptWithTheWrongTextOrNoneIsNoConfirmation) {
  // With a hashed word the prompt may close before the check of its text is
  // through: the typed text still decides. Enter does not close the prompt;
  // Close (Esc) decides by the text as it is, compared exactly.
  struct WordCase { const char* word; const char* typed; bool valid; };
  for (WordCase c : {WordCase{"", "", false}, WordCase{"", "VIRBE", false}, WordCase{"Kesar", "KESA", false},
                     WordCase{"Kesar", "kesar", true}, WordCase{"Kesar", " KESAR", false},
                     WordCase{"Kesar", "KESAR ", false}}) {
    SetConfirmationWord(dir.path(), kBillRenumberWordKey, c.word);
    TFormValidPassword prompt(nullptr, BillRenumberWord(dir.path()));
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    QTest::keyClicks(prompt.EditPassword, c.typed);
    if (!c.valid) {
      QTest::keyClick(prompt.EditPassword, Qt::Key_Return);
      EXPECT_TRUE(prompt.isVisible()) << "Enter closes nothing";
    }
    if (prompt.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.IsValid, c.valid) << c.word << " / " << c.typed;
  }
  struct Case { const char* typed; bool valid; };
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
