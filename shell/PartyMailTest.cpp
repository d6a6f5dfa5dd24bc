#include "framework/PartyMail.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>

#include "framework/GlobalVarUnit.h"
#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"
#include "shell/ClientMailForm.h"
#include "framework/EmailSetupForm.h"
#include "shell/PartyEmailListForm.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/SmtpTestServer.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

// The program folder and the user's configuration folder, both scratch.
class PartyMail : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    config_ = old ? old : "";
    setenv("XDG_CONFIG_HOME", (home.path() / "config").string().c_str(), 1);
  }
  void TearDown() override {
    if (config_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    TFirmYearFixture::TearDown();
  }
  void Account(int port) { SaveMailSettings(AppFolder, {"Yes", "shree@example.com", "app-password", "127.0.0.1", std::to_string(port)}); }
  test::TScratchDir home;
  std::string config_;
};

TEST_F(PartyMail, TheAccountIsKeptAndThePasswordOnlyWhereTheUserReadsIt) {
  SaveMailSettings(AppFolder, {"Yes", "Shree@Example.com", "app-password", "smtp.example.com", "587"});
  TIniFile set(fs::path(AppFolder) / "eMail.set");
  EXPECT_EQ(DecodeLetterPairs(set.ReadString("Email", "E2", "")), "shree@example.com");
  EXPECT_FALSE(set.ValueExists("Email", "E3"));
  EXPECT_EQ(test::ReadFile(fs::path(AppFolder) / "eMail.set").find("app-password"), std::string::npos);
  const fs::path secret = home.path() / "config" / "TarnBilling" / "mail.secret";
  EXPECT_EQ(MailPasswordFile(), secret);
  EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(secret.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  const TMailSettings s = LoadMailSettings(AppFolder);
  EXPECT_EQ(s.active, "Yes");
  EXPECT_EQ(s.password, "app-password");
  EXPECT_EQ(s.host + ":" + s.port, "smtp.example.com:587");
  // An older file's scrambled password is read, and moved out at the next save.
  fs::remove(secret);
  set.WriteString("Email", "E3", EncodeLetterPairs("old-password"));
  TMailSettings older = LoadMailSettings(AppFolder);
  EXPECT_EQ(older.password, "old-password");
  SaveMailSettings(AppFolder, older);
  EXPECT_FALSE(TIniFile(fs::path(AppFolder) / "eMail.set").ValueExists("Email", "E3"));
  EXPECT_EQ(LoadMailSettings(AppFolder).password, "old-password");
}

// The disclaimer says where the password is kept, as it is kept.
TEST_F(PartyMail, TheDisclaimerSaysWhereThePasswordIsKept) {
  TFormEmailSetup setup(nullptr, AppFolder);
  setup.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
  TExpectBoxes boxes;
  boxes.Expect(
      "We do not save your Email Id and Password on our server,\nPassword will be saved in your own local computer "
      "hard disk, in a file only you can read");
  setup.btnDisc->click();
}

TEST(MailProviders, AKnownAddressBringsItsServer) {
  struct TCase {
    const char *address, *host, *port;
  };
  const TCase cases[] = {{"ravi@gmail.com", "smtp.gmail.com", "587"},
                         {"RAVI@YAHOO.CO.IN", "smtp.mail.yahoo.com", "587"},
                         {"ravi@outlook.com", "smtp-mail.outlook.com", "587"},
                         {"ravi@shreetraders.in", "", ""}};
  for (const TCase& c : cases) {
    const auto [host, port] = ProviderServer(c.address);
    EXPECT_EQ(host, c.host) << c.address;
    EXPECT_EQ(port, c.port) << c.address;
  }
}

TEST_F(PartyMail, TheMailGoesFromTheUsersAccountWithTheBill) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  Account(server.port);
  const fs::path pdf = dir.Write("Report/S-12.pdf", "%PDF-1.4 bill");
  TLaunchArgs args;
  args.MailTo = "ravi@example.com";
  args.MailSubject = "Bill No. S/12";
  args.MailLines = {"Dear Sir,", "Please find the bill attached."};
  args.Attachments = {pdf.string()};
  auto f = TFormClientMail::CreateMail(nullptr, args);
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  EXPECT_EQ(f->EditFromEmail->text(), "shree@example.com");
  // Enter in the message makes a new line.
  f->MemoMessage->setFocus();
  f->MemoMessage->moveCursor(QTextCursor::End);
  test::PressKey(Qt::Key_Return);
  QTest::keyClicks(f->MemoMessage, "Regards");
  EXPECT_TRUE(f->MemoMessage->hasFocus());
  test::SaveScreen(f.get(), "TFormClientMail");
  test::TExpectBoxes boxes;
  boxes.Expect(kEmailSend, mrOk);
  test::PressKey(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f->Sent; }));
  const std::vector<std::string> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("RCPT TO:<ravi@example.com>"), std::string::npos);
  EXPECT_NE(mails[0].find("Subject: Bill No. S/12"), std::string::npos);
  EXPECT_NE(mails[0].find("Please find the bill attached.\nRegards"), std::string::npos);
  EXPECT_NE(mails[0].find("filename=\"S-12.pdf\""), std::string::npos);
}

TEST_F(PartyMail, NoAccountNoAddressOrNoServerAreToldAndNothingIsSent) {
  // No account: the set-up is offered once, then the mail form is not made.
  test::TExpectBoxes boxes;
  test::WhenDialogShows("FormEmailSetup", [](QWidget* d) {
    auto* setup = qobject_cast<TFormEmailSetup*>(d);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->EditHost->isEnabled() == (setup->CmbIsEmail->currentText() == "Yes"));
    setup->EditEmailID->setEnabled(true);
    setup->EditEmailID->setFocus();
    QTest::keyClicks(setup->EditEmailID, "ravi@gmail.com");
    EXPECT_EQ(setup->EditHost->text(), "smtp.gmail.com");
    setup->EditEmailID->selectAll();
    QTest::keyClicks(setup->EditEmailID, "ravi@shreetraders.in");  // no known provider
    EXPECT_EQ(setup->EditHost->text(), "");
    test::SaveScreen(setup, "TFormEmailSetup");
    setup->reject();
  });
  boxes.Expect(kEmailSettingsInvalid, mrOk);
  EXPECT_EQ(TFormClientMail::CreateMail(nullptr, {}), nullptr);
  // An address and no server listening: the reason is told, the form stays.
  Account(1);
  auto f = TFormClientMail::CreateMail(nullptr, {});
  ASSERT_NE(f, nullptr);
  boxes.Expect(kToEmailBlank, mrOk);
  f->ActMail->trigger();
  f->EditToEmailID->setText("ravi@example.com");
  boxes.Expect("", mrOk);
  f->ActMail->trigger();
  EXPECT_FALSE(f->Sent);
  // The mail library's own reason, not a guess about the line.
  const std::string told = boxes.Shown().back().text;
  EXPECT_EQ(told.rfind("Mail not sent: ", 0), 0u) << told;
  EXPECT_EQ(told.find("Internet connection"), std::string::npos) << told;
}

// On no network the mail is refused before the server is tried, also before
// an empty address is told: the server hears nothing and the mail stays for
// another try, which goes once the computer is connected again.
TEST_F(PartyMail, OnNoNetworkTheMailIsRefusedBeforeTheServerIsTried) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  Account(server.port);
  auto f = TFormClientMail::CreateMail(nullptr, {});
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  SetInternetConnectedProbe([] { return false; });
  test::TExpectBoxes boxes;
  // Send by its key; the button clicks once its short press has shown.
  auto send = [&](size_t told) {
    test::PressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == told; }));
  };
  f->EditToEmailID->setFocus();
  boxes.Expect(kInternetDisconnected, mrOk);
  send(1);
  QTest::keyClicks(f->EditToEmailID, "ravi@example.com");
  boxes.Expect(kInternetDisconnected, mrOk);
  send(2);
  EXPECT_FALSE(f->Sent);
  EXPECT_TRUE(f->ActMail->isEnabled());
  EXPECT_TRUE(server.Mails().empty());
  SetInternetConnectedProbe([] { return true; });
  boxes.Expect(kEmailSend, mrOk);
  send(3);
  EXPECT_TRUE(f->Sent);
  EXPECT_EQ(server.Mails().size(), 1u);
}

TEST_F(PartyMail, ThePickerListsThePartiesWithAnAddressAndSearches) {
  OutstandingGroupIDs = "22,23";
  for (const auto& [name, group, email] : std::vector<std::tuple<const char*, int, const char*>>{
           {"Ravi Traders", 22, "ravi@example.com"}, {"Shah Mills", 23, "shah@example.com"},
           {"Cash Buyer", 22, ""}, {"Rent A/c", 11, "rent@example.com"}})
    Data().Execute("INSERT INTO mst_Party (PartyName, FirmID, PartyGroupID, EmailID) VALUES (:n, 1, :g, :e)",
                   {{":n", TValue{std::string(name)}}, {":g", TValue{static_cast<long long>(group)}},
                    {":e", TValue{std::string(email)}}});
  TFormPartyEmailList f(nullptr);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.cxGridList->model()->rowCount(), 2);
  f._EditSearch->setFocus();
  QTest::keyClicks(f._EditSearch, "SHAH");
  EXPECT_EQ(f.cxGridList->model()->rowCount(), 1);
  EXPECT_EQ(f.ChosenEmail(), "shah@example.com");
  test::SaveScreen(&f, "TFormPartyEmailList");
  f._EditSearch->setText("   ");
  EXPECT_EQ(f.cxGridList->model()->rowCount(), 2);
  OutstandingGroupIDs.clear();
}

}  // namespace
}  // namespace tarn
