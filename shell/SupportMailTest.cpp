/*
 * Checks the daily count and the recipient list as plain functions, then drives the real form with
 * key presses against a local SMTP test server. The fixture builds a scratch program folder and
 * points the global AppFolder and XDG_CONFIG_HOME at it, putting both back afterwards. Each form
 * test writes its mail server settings first, because the form reads them in its constructor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QTest>

#include <cstdlib>
#include <fstream>

#include "framework/GlobalVarUnit.h"
#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "framework/PartyMail.h"
#include "shell/SupportMail.h"
#include "shell/SupportMailForm.h"
#include "testsupport/MailServerSettings.h"
#include "testsupport/SmtpTestServer.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Gives a text in its scrambled form, so a test can search a file for a password that would not be
// there in plain letters.
std::string Scrambled(const std::string& text) { return EncodeLetterPairs(ShiftText(text, kDefaultShiftKey)); }
std::string Today() { return QDate::currentDate().toString("yyyyMMdd").toStdString(); }

// Each case gives the file as it stands before a mail and the number that mail should get. Send=2
// today gives 3, which still passes the limit of 3; Send=3 today gives 4 and is refused; Send=3
// from yesterday gives 1.
TEST(SupportMailRules, TheDayAllowsThreeMailsAndTheFirstEverAFourth) {
  struct TCase {
    const char* what;
    std::string setup;  // Setup.ini before
    int number;
    bool sends;
  };
  const std::string yesterday = QDate::currentDate().addDays(-1).toString("yyyyMMdd").toStdString();
  const std::vector<TCase> cases = {
      {"no entry yet: counted as 0", "", 0, true},
      {"the third of today", "[Email]\nDate=" + Today() + "\nSend=2\n", 3, true},
      {"the fourth of today", "[Email]\nDate=" + Today() + "\nSend=3\n", 4, false},
      {"a new day", "[Email]\nDate=" + yesterday + "\nSend=3\n", 1, true},
  };
  for (const TCase& c : cases) {
    // A fresh folder for each case, since SupportMailNumber itself writes to Setup.ini when the
    // day has changed.
    test::TScratchDir dir;
    const fs::path ini = dir.Write("Setup.ini", c.setup);
    const int number = SupportMailNumber(ini, Today());
    EXPECT_EQ(number, c.number) << c.what;
    EXPECT_EQ(number <= kSupportMailsPerDay, c.sends) << c.what;
  }
}

TEST(SupportMailRules, EveryMailAlsoGoesToTheSupportDesk) {
  struct TCase {
    const char *address, *recipients;
  };
  // An empty address gives the support address without brackets. The last case shows that equal
  // addresses are not merged: the list names the support desk twice.
  const TCase cases[] = {{"", "help@tarn.example"},
                         {"ravi@example.com", "<ravi@example.com>,<help@tarn.example>"},
                         {"<ravi@example.com>", "<ravi@example.com>,<help@tarn.example>"},
                         {"help@tarn.example", "<help@tarn.example>,<help@tarn.example>"}};
  for (const TCase& c : cases) EXPECT_EQ(SupportRecipients(c.address, "help@tarn.example"), c.recipients) << c.address;
}

// A program folder whose mail-server settings of today name the test's mail server.
class SupportMail : public ::testing::Test {
 protected:
  void SetUp() override {
    savedApp_ = AppFolder;
    AppFolder = (dir.path() / "app").string() + "/";
    fs::create_directories(dir.path() / "app");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string before setenv is called, because that call may invalidate the pointer
    // getenv returned.
    config_ = old ? old : "";
    const fs::path config = dir.path() / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    fs::create_directories(config / "TarnBilling");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // form can read it.
    std::ofstream(config / "TarnBilling" / "Quarrow.ini") << "[Server]\nHost=127.0.0.1\nPort=1\n";
    // Keys such as Add2, State and Phone are left out on purpose of the format: the expected mail
    // shows their captions with nothing after them.
    dir.Write("app/Product.key",
              "[UserInfo]\nName=Kulkarni Stores\nContactPerson=Ravi\nMobile=9876543210\nCity=Pune\nAdd1=Shop 4\n"
              "Email=ravi@example.com\nGSTNo=27ABCDE1234F1Z5\n");
    CurrentCustomerID = "C0042";
    VersionText = "4.051";
  }
  void TearDown() override {
    // An empty config_ means the variable was unset or empty, which the XDG rules treat alike, so
    // it is removed.
    if (config_.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    AppFolder = savedApp_;
  }
  void MailServer(int port) { test::WriteMailServerSettings(dir.path() / "app", port); }
  // Types the mail as the user would and presses Alt+S.
  void Write(TFormMail& f, const fs::path& attachment) {
    f.show();
    // The typing below goes to the focused widget, which needs an active window. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_FALSE(f.ActMail->isEnabled()) << "nothing to send yet";
    f.EditSubjet->setFocus();
    test::TypeText(QApplication::focusWidget(), "Bill printing");
    // Enter in the subject moves on to the message, while the Enter typed inside the message below
    // must stay there as a line break.
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(f.cxMemo1->hasFocus());
    test::TypeText(QApplication::focusWidget(), "The bill prints blank.");
    test::PressKey(Qt::Key_Return);
    test::TypeText(QApplication::focusWidget(), "Please help.");
    EXPECT_TRUE(f.ActMail->isEnabled());
    // Fills the second box and leaves the first empty, so the attachment has to be found behind a
    // gap.
    f.EditAttachment[1]->setText(QString::fromStdString(attachment.string()));
    test::SaveScreen(&f, "TFormMail");
  }
  test::TScratchDir dir;
  std::string savedApp_, config_;
};

TEST_F(SupportMail, TheMessageArrivesWithTheUsersInformationAndIsCounted) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  // Must run before the form is made: the constructor takes the To address from these settings.
  MailServer(server.port);
  EXPECT_EQ(test::ReadFile(dir.path() / "app" / "Tarn.set").find(Scrambled("server-word")), std::string::npos)
      << "the server's password is not kept in the program folder";
  const fs::path attachment = dir.Write("app/screen.png", "PNG picture");
  TFormMail f(nullptr, "Tarn-Billing");
  EXPECT_EQ(f.EditTo->text(), "help@tarn.example");
  Write(f, attachment);
  test::TExpectBoxes none;  // sent straight to the server, nothing is said
  test::PressKey(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.Sent; }));
  const std::vector<std::string> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  const std::string& m = mails[0];
  EXPECT_NE(m.find("LOGIN desk@tarn.example server-word"), std::string::npos);
  EXPECT_NE(m.find("RCPT TO:<help@tarn.example>"), std::string::npos);
  EXPECT_NE(m.find("Subject: Tarn-Billing : Bill printing"), std::string::npos);
  EXPECT_NE(m.find("The bill prints blank.\nPlease help.\n\n\nUser Information:-\nCustomerID=C0042\n"
                   "Name=Kulkarni Stores\nContactPerson=Ravi\nAddress1=Shop 4\nAddress2=\nAddress3=\nAddress4=\n"
                   "City=Pune\nState=\nMobile=9876543210\nMobile2=\nPhone=\nEmail=ravi@example.com\nDealerCode=\n"
                   "GSTNo=27ABCDE1234F1Z5\nRegType=\nProduct=Tarn-Billing\nVersion=4.051"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("9876543210 Kulkarni Stores"), std::string::npos) << "the sender's name";
  EXPECT_NE(m.find("filename=\"screen.png\""), std::string::npos);
  TIniFile setup(dir.path() / "app" / "Setup.ini");
  EXPECT_EQ(setup.ReadString("Email", "Date", ""), Today());
  // The default of -1 tells a stored 0 from a missing entry. The number is 0 because Setup.ini had
  // no date before this first mail.
  EXPECT_EQ(setup.ReadInteger("Email", "Send", -1), 0);
}

// The failing path: the user sees the reason, the form stays open for another try, and the attempt
// is still counted.
TEST_F(SupportMail, AMailTheServerDoesNotTakeIsToldAndCounted) {
  MailServer(1);  // nothing listens there
  TFormMail f(nullptr, "Tarn-Billing");
  Write(f, dir.Write("app/note.txt", "x"));
  test::TExpectBoxes boxes;
  // Announced before Send is pressed, since the message box opens while the key press is still
  // being handled.
  boxes.Expect("", mrOk);
  // Sends with the button this time; the test above uses the Alt+S shortcut.
  f.btnMail->setFocus();
  test::PressKey(Qt::Key_Space);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests for the prefix; the reason
  // after it is left open.
  EXPECT_EQ(boxes.Texts()[0].rfind("The mail was not sent: ", 0), 0u) << boxes.Texts()[0];
  // The reason shown to the user must not carry the mail server's password.
  EXPECT_EQ(boxes.Texts()[0].find("server-word"), std::string::npos);
  EXPECT_FALSE(f.Sent);
  // accept() is reached only after a successful send, so the form must still be on screen.
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ActMail->isEnabled());
  // The attempt counts as a mail of the day (the first ever counts 0).
  TIniFile setup(dir.path() / "app" / "Setup.ini");
  EXPECT_EQ(setup.ReadString("Email", "Date", ""), Today());
  EXPECT_EQ(setup.ReadInteger("Email", "Send", -1), 0);
}

}  // namespace
}  // namespace tarn
