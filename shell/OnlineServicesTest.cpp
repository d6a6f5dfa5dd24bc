#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "framework/GlobalVarUnit.h"
#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "shell/FtpModule.h"
#include "shell/OnlineServices.h"
#include "testsupport/TestSupport.h"
#include "updater/UpdaterFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

class OnlineServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(server.Port(), 0);
    fs::create_directories(root / "httpdocs" / "TarnBilling" / "Version");
    settings = server.Settings("");
  }
  fs::path Release(const std::string& name) const { return root / "httpdocs" / "TarnBilling" / name; }
  void Publish(const std::string& name, const std::string& text) const { std::ofstream(Release(name)) << text; }
  bool Connect(TFtpClient& ftp) const { return UpdateServerRefusal(ftp, settings, false).empty(); }

  test::TScratchDir dir;
  test::TProgramFolder folder;
  fs::path root = (fs::create_directories(dir / "ftp"), dir / "ftp");
  test::TLocalFtpServer server{root, dir};
  TUpdateSettings settings;
};

TEST_F(OnlineServices, TheServersVersionIsOfferedWhenItDiffersEitherWay) {
  Publish("News.html", "<p>news of the day</p>");
  Publish("WhatsNew.txt", "what is new");
  Publish("marquee.js", "// a");
  Publish("marquee.min.js", "// b");
  struct TCase {
    const char* server;
    const char* local;
    TVersionOutcome outcome;
  };
  const TCase cases[] = {
      {"4.052", "4.051", TVersionOutcome::Differs},
      {"4.050", "4.051", TVersionOutcome::Differs},  // an older release is offered as well
      {"4.051", "4.051", TVersionOutcome::Same},
      {"4.0510", "4.051", TVersionOutcome::Same},    // compared in three decimals
      {"0", "4.051", TVersionOutcome::Same},         // no version given
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.server);
    Publish("Version.log", std::string("[TarnBilling]\nVersion=") + c.server + "\nDate=01-Jan-2027\n");
    TFtpClient ftp;
    ASSERT_TRUE(Connect(ftp));
    const TServerVersion got = FetchServerVersion(ftp, settings.releaseFolder, c.local);
    EXPECT_EQ(got.outcome, c.outcome) << got.failure;
    EXPECT_FALSE(ftp.Connected());
    EXPECT_FALSE(fs::exists(folder.path / "Version.log")) << "the version file's copy is removed";
    EXPECT_EQ(folder.Read("News.html"), "<p>news of the day</p>");
    EXPECT_EQ(folder.Read("WhatsNew.txt"), "what is new");
    EXPECT_EQ(folder.Read("marquee.min.js"), "// b");
  }
  EXPECT_EQ(ReminderHeader(4.052, "01-Jan-2027"), "New version 4.052 realese on 01-Jan-2027");
  EXPECT_EQ(ReminderHeader(4.5, "x"), "New version 4.5 realese on x");

  // Without the version file the server is being filled: said, nothing fetched.
  fs::remove(Release("Version.log"));
  TFtpClient ftp;
  ASSERT_TRUE(Connect(ftp));
  EXPECT_EQ(FetchServerVersion(ftp, settings.releaseFolder, "4.051").outcome, TVersionOutcome::Missing);
}

TEST_F(OnlineServices, TheNewsComeAndTheContactFileIsAppendedEachTime) {
  Publish("News.html", "<p>today</p>");
  Publish("WhatsNew.txt", "");  // empty on the server: the local one stays
  std::ofstream(folder.path / "WhatsNew.txt") << "kept";
  std::ofstream(folder.path / "Product.key") << "[UserInfo]\nName=Kulkarni Stores\n";
  for (int run = 0; run < 2; ++run) {
    TFtpClient ftp;
    ASSERT_TRUE(Connect(ftp));
    EXPECT_EQ(FetchNewsAndSendContact(ftp, settings.releaseFolder, "C0042", "4.051"), "");
  }
  EXPECT_EQ(folder.Read("News.html"), "<p>today</p>");
  EXPECT_EQ(folder.Read("WhatsNew.txt"), "kept");
  EXPECT_EQ(test::ReadFile(Release("Version/C0042_4.051.ini")),
            "[UserInfo]\nName=Kulkarni Stores\n[UserInfo]\nName=Kulkarni Stores\n");

  // A contact file that cannot be read is a failure, never a success.
  fs::remove(folder.path / "Product.key");
  TFtpClient ftp;
  ASSERT_TRUE(Connect(ftp));
  EXPECT_NE(FetchNewsAndSendContact(ftp, settings.releaseFolder, "C0042", "4.051"), "");
  EXPECT_FALSE(ftp.Connected());
}

// The mail server's password is kept per user, out of the shared folder: a
// second user (or computer) on the day of another's download finds today's
// Tarn.set without it, fetches the settings all the same and sends with the
// password. Its own kept, it fetches nothing more that day.
TEST_F(OnlineServices, AUserWithoutTheMailServersPasswordFetchesTheSettingsTheSameDay) {
  auto scrambled = [](const std::string& text) { return EncodeLetterPairs(ShiftText(text, kDefaultShiftKey)); };
  fs::create_directories(root / "httpdocs" / "SetUp");
  {
    TIniFile published(root / "httpdocs" / "SetUp" / "Tarn.Set");
    for (auto [key, value] : {std::pair{"P1", "mail.tarn.example"}, std::pair{"P2", "587"},
                              std::pair{"P3", "desk@tarn.example"}, std::pair{"P4", "server-word"},
                              std::pair{"P5", "help@tarn.example"}, std::pair{"P7", "Yes"}})
      published.WriteString("Tarn", key, scrambled(value));
  }
  // Today's file as the first user's download left it: no password in it.
  const std::string today = QDate::currentDate().toString("ddMMyyyy").toStdString();
  {
    TIniFile local(folder.path / "Tarn.set");
    local.WriteString("Tarn", "Version", today);
    local.WriteString("Tarn", "P1", scrambled("mail.tarn.example"));
    local.WriteString("Tarn", "P3", scrambled("desk@tarn.example"));
  }
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (dir / "second-user").c_str(), 1);
  TMailServerSettings mail;
  const bool loaded = LoadMailServerSettings(mail, settings);
  const bool kept = TIniFile(MailServerSecretFile()).ValueExists("Tarn", "P4");
  fs::remove(root / "httpdocs" / "SetUp" / "Tarn.Set");  // no second fetch is needed now
  TMailServerSettings again;
  const bool loadedAgain = LoadMailServerSettings(again, settings);
  if (saved.empty()) unsetenv("XDG_CONFIG_HOME");
  else setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(mail.account.password, "server-word");
  EXPECT_EQ(mail.account.host, "mail.tarn.example");
  EXPECT_TRUE(kept);
  EXPECT_EQ(test::ReadFile(folder.path / "Tarn.set").find(scrambled("server-word")), std::string::npos);
  ASSERT_TRUE(loadedAgain);
  EXPECT_EQ(again.account.password, "server-word");
}

TEST(UpdateServer, ARefusedLoginTriesTheSecondHostAndOnlyItsFailureIsTold) {
  test::TScratchDir dir;
  fs::create_directories(dir / "ftp");
  struct TCase {
    const char* what;
    int refused;
    const char* secondHost;
    bool connected;
  };
  const TCase cases[] = {
      {"the first host refuses, the second logs in", 1, "localhost", true},
      {"both refuse", 2, "localhost", false},
      {"no second host", 1, "", false},
      {"the first logs in", 0, "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TLocalFtpServer server(dir / "ftp", dir, c.refused);
    ASSERT_GT(server.Port(), 0);
    TUpdateSettings settings = server.Settings("");
    settings.secondHost = c.secondHost;
    TFtpClient ftp;
    test::TExpectBoxes boxes;
    if (!c.connected) boxes.Expect("");
    EXPECT_EQ(ConnectUpdateServer(ftp, settings), c.connected);
    EXPECT_EQ(ftp.Connected(), c.connected);
    if (!c.connected) {
      ASSERT_EQ(boxes.Texts().size(), 1u);
      EXPECT_EQ(boxes.Texts()[0].find(test::TLocalFtpServer::kPassword), std::string::npos);
    }
  }
}

// The work of the background (the timers' checks, the start-up's mail of the
// contact details) never stops the user with a box: an update server that is
// not set, or cannot be reached, is written on standard error, named by the
// work; the user's own actions are told in a box.
TEST(UpdateServer, TheBackgroundsFailureToConnectGoesToStandardErrorOnly) {
  test::TProgramFolder folder;
  struct TCase {
    const char* what;
    const char* host;
  };
  for (const TCase& c : {TCase{"no server set", ""}, TCase{"nobody listens", "127.0.0.1"}}) {
    SCOPED_TRACE(c.what);
    TUpdateSettings settings;
    settings.server.host = c.host;
    settings.server.port = 1;
    std::ostringstream written;
    std::streambuf* cerr = std::cerr.rdbuf(written.rdbuf());
    TFtpClient ftp;
    const bool connected = ConnectUpdateServer(ftp, settings, "the version check");
    TMailServerSettings mail;
    LoadMailServerSettings(mail, settings, "the mail of the contact details");
    std::cerr.rdbuf(cerr);
    EXPECT_FALSE(connected);
    EXPECT_NE(written.str().find("TarnBilling: the version check failed: "), std::string::npos) << written.str();
    EXPECT_NE(written.str().find("TarnBilling: the mail of the contact details failed: "), std::string::npos)
        << written.str();
    // Asked for by the user, the same failure is a box.
    test::TExpectBoxes boxes;
    boxes.Expect("");
    EXPECT_FALSE(ConnectUpdateServer(ftp, settings));
    ASSERT_EQ(boxes.Texts().size(), 1u);
  }
}

// The news are off only for "Disable": the first showing of the main window
// starts their fetch for every other word, and the button offers to turn
// them off.
TEST(UpdateServer, OnlyDisableTurnsTheNewsOff) {
  test::TProgramFolder folder;
  struct TCase {
    const char* news;  // nullptr: no key
    bool on;
  };
  for (const TCase& c : {TCase{nullptr, true}, TCase{"Enable", true}, TCase{"Disable", false}, TCase{"enable", true},
                         TCase{"Off", true}}) {
    SCOPED_TRACE(c.news ? c.news : "(none)");
    {
      TIniFile setup(folder.path / "Setup.ini");
      if (c.news) setup.WriteString("Setup", "News", c.news);
      else setup.DeleteKey("Setup", "News");
    }
    TOnlineTimers timers;
    QPushButton button;
    timers.StartOnFirstActivate(&button, 60 * 60 * 1000);
    EXPECT_EQ(timers.TimerNews.isActive(), c.on);
    EXPECT_EQ(button.text().toStdString(), c.on ? "Disable Alert" : "Enable Alert");
    EXPECT_TRUE(timers.TimerVersionCheck.isActive());
  }
}

// The timers' version check and news fetch tell an update server that cannot
// be reached in a box, as the user's own actions do; an installation that
// names no server is told no box (it is written on standard error).
TEST(UpdateServer, TheTimersTellAServerThatCannotBeReached) {
  test::TProgramFolder folder;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (folder.dir / "config").c_str(), 1);
  fs::create_directories(folder.dir / "config" / "TarnBilling");
  struct TCase {
    const char* what;
    const char* quarrowIni;
    bool told;
  };
  for (const TCase& c : {TCase{"nobody listens", "[Server]\nHost=127.0.0.1\nPort=1\n", true},
                         TCase{"no server set", "[Server]\nHost=\n", false}}) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder.dir / "config" / "TarnBilling" / "Quarrow.ini", std::ios::trunc) << c.quarrowIni;
    for (const auto& run : std::vector<std::function<void()>>{CheckNewVersion, FetchNews}) {
      TIniFile(folder.path / "Setup.ini").DeleteKey("Setup", "NewsDate");
      std::ostringstream written;
      std::streambuf* cerr = std::cerr.rdbuf(written.rdbuf());
      {
        test::TExpectBoxes boxes;
        if (c.told) boxes.Expect("");
        run();
      }
      std::cerr.rdbuf(cerr);
      if (c.told) {
        EXPECT_EQ(written.str(), "") << "told in the box, not written";
      }
    }
  }
  if (saved.empty()) unsetenv("XDG_CONFIG_HOME");
  else setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(UpdateServer, SplitTextKeepsEmptyPieces) {
  struct TCase {
    const char* text;
    std::vector<std::string> pieces;
  };
  const TCase cases[] = {
      {"a|b", {"a", "b"}}, {"a", {"a"}}, {"", {""}}, {"|a||", {"", "a", "", ""}},
  };
  for (const TCase& c : cases) EXPECT_EQ(SplitText(c.text, '|'), c.pieces) << c.text;
}

}  // namespace
}  // namespace tarn
