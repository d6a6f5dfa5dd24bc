/*
 * Drives both download windows from the press of Return to their closing, against a scratch
 * program folder and a local FTP server. The fixture holds the folder, the signing key and the
 * server; a test publishes files, queues the message boxes it expects, clicks, and compares the
 * window's outcome and the folder's files with what should have come of it. Boxes are queued
 * before the click, because the steps up to the start of the worker run within it. What follows a
 * transfer comes later, so those tests wait for the window to close or for Downloaded first.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include "updater/DownloadForms.h"
#include "updater/Install.h"
#include "updater/UpdaterFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Bytes that do not pack: the transfer takes many blocks.
std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  // The fixed seed makes the same bytes on every call, so a failure can be repeated. The
  // arithmetic is unsigned, where overflow wraps by definition.
  unsigned state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23 of the state: the lowest bits of such a generator repeat after a few
    // steps (the very lowest just alternates) and would pack well.
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

// A program folder at version 2.4 and an update server on 127.0.0.1.
class Download : public ::testing::Test {
 protected:
  // The order of these fields matters: the three paths are built from the scratch folder, so they
  // come after it, and the server, declared last, is destroyed first, before the folder it serves
  // goes.
  test::TProgramFolder folder;
  test::TTestReleaseKey key;
  test::TScratchDir work;
  fs::path root = work / "ftp";
  fs::path release = root / "httpdocs" / "TarnBilling";
  fs::path packages = root / "httpdocs" / "tarn";
  std::unique_ptr<test::TLocalFtpServer> server;

  void SetUp() override {
    fs::create_directories(release);
    fs::create_directories(packages);
    server = std::make_unique<test::TLocalFtpServer>(root, work);
    // A fatal failure in the set-up keeps the test body from running, so no test goes on against a
    // server without a port.
    ASSERT_GT(server->Port(), 0);
  }
  // Carries the public half of the key that seals the packages below, so the window checks them
  // against the right signer.
  TUpdateSettings Settings() const { return server->Settings(key.PublicHex()); }

  // The release of the version on the server: its package, the version file
  // with the package's seal, the news page and the what's-new text.
  void Publish(const std::string& version) {
    // Release.txt inside the package carries the version, so after an install that file in the
    // program folder tells which release was unpacked.
    const fs::path made = test::MakePackage(work, "release-" + version + ".7z",
                                            {{"Release.txt", version}, {"Big.bin", Noise(300 * 1024)}});
    // A test may publish several times into the same release folder; without the overwrite option
    // the second copy would fail.
    fs::copy_file(made, release / kReleasePackage, fs::copy_options::overwrite_existing);
    // The seal is taken from the copy on the server, so it comes after the copying. A test that
    // changes the package after Publish leaves this seal describing the old bytes.
    test::WriteSealFile(release / kVersionFile, key.Seal(release / kReleasePackage, kReleasePackage, version));
    std::ofstream(release / kNewsFile) << "<html><body><h3>Big news</h3><p>GST returns of 2025</p></body></html>";
    std::ofstream(release / kWhatsNewFile) << "What is new in " << version;
  }

  static void Click(QWidget& form) {
    form.show();
    form.activateWindow();
    // The key press names no window, so the form has to be the active one first. A failed
    // assertion here returns from Click alone: the test is marked as failed but its body goes on.
    ASSERT_TRUE(test::WaitUntil([&] { return form.isActiveWindow(); }));
    test::PressKey(Qt::Key_Return);
  }
  // The poll closes the window within five seconds of the end of the transfer.
  static bool Closed(QWidget& form) {
    // The second wait starts only if the first one ran out, which doubles the time the window has
    // to close.
    return test::WaitUntil([&] { return !form.isVisible(); }) || test::WaitUntil([&] { return !form.isVisible(); });
  }
};

TEST_F(Download, NewerReleaseIsDownloadedWithProgressCheckedAndInstalled) {
  Publish("2.5");
  test::TExpectBoxes boxes;
  TFormAutoDownload form(folder.path, Settings());
  EXPECT_EQ(form.windowTitle(), "Download Update");
  // The window starts narrow and widens from 229 to 445 once the news page is shown beside the
  // figures.
  EXPECT_EQ(form.width(), 229);
  Click(form);
  // The news page is up beside the figures while the release comes.
  EXPECT_TRUE(form.WebBrowser1->isVisible());
  EXPECT_EQ(form.width(), 445);
  EXPECT_NE(form.WebBrowser1->toPlainText().toStdString().find("Big news"), std::string::npos);
  // A disabled button keeps a second Return from starting another transfer while the worker runs.
  EXPECT_FALSE(form.Button1->isEnabled());
  test::SaveScreen(&form, "TFormAutoDownload");
  ASSERT_TRUE(Closed(form));
  EXPECT_TRUE(form.Downloaded());
  EXPECT_TRUE(form.Installed()) << form.Outcome();
  const long long size = static_cast<long long>(fs::file_size(release / kReleasePackage));
  // Both labels count whole kilobytes, the rest cut off: a package of 310000 bytes shows 302 KB.
  EXPECT_EQ(form.lblFileSize->text().toStdString(), std::to_string(size / 1024) + " KB");
  EXPECT_EQ(form.lblDownload->text().toStdString(), std::to_string(size / 1024) + " KB");
  EXPECT_EQ(form.lblRatio->text(), "100 %");
  EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum());
  EXPECT_TRUE(form.lblSpeed->text().endsWith(" KB/s"));

  EXPECT_EQ(folder.Read("Release.txt"), "2.5");  // the new version's mark, read back
  EXPECT_EQ(folder.Read("WhatsNew.txt"), "What is new in 2.5");
  EXPECT_NE(folder.Read("News.html").find("Big news"), std::string::npos);
  // The version file and the package serve only the update itself, so neither is left in the
  // program folder after the install.
  EXPECT_FALSE(fs::exists(folder.path / "Version.log"));
  EXPECT_FALSE(fs::exists(folder.path / "Update" / kReleasePackage));
  EXPECT_TRUE(fs::exists(UpdateBackupArchive(folder.path, {}, QDate::currentDate())));
  EXPECT_TRUE(folder.MainStarted());
  // The marker of the updater is let go: the main program may start.
  THeldFile marker;
  EXPECT_TRUE(marker.Hold(QuarrowLogPath(folder.path)));
}

// Only the version already installed asks; a lower one, as a higher one, is
// downloaded and installed at once.
TEST_F(Download, OnlyTheInstalledVersionAsks) {
  struct TCase {
    const char* server;
    int answer;
    std::string question;  // empty: no box at all
    bool installs;
  };
  // 2.39 is the telling case: as a number it lies below 2.4, though read as parts 39 would be
  // above 4. Neither reading makes it equal, so it installs without a question.
  const std::vector<TCase> cases = {
      {"2.4", mrCancel, kAlreadyUpdatedText, false},
      {"2.4", mrOk, kAlreadyUpdatedText, true},
      {"2.3", mrNone, "", true},
      {"2.39", mrNone, "", true},
  };
  for (const auto& c : cases) {
    Publish(c.server);
    fs::remove(folder.path / "started.txt");
    // Each round starts from 2.4 again. Without this the last round would find the 2.3 that the
    // round before it installed.
    std::ofstream(folder.path / "Release.txt") << "2.4";
    test::TExpectBoxes boxes;
    if (!c.question.empty()) boxes.Expect(c.question, c.answer);
    TFormAutoDownload form(folder.path, Settings());
    Click(form);
    ASSERT_TRUE(Closed(form)) << c.server;
    EXPECT_EQ(form.Installed(), c.installs) << c.server << " " << c.answer;
    // In the two rounds with 2.4 on the server both outcomes read 2.4, so there only Installed and
    // started.txt tell them apart.
    EXPECT_EQ(folder.Read("Release.txt"), c.installs ? c.server : "2.4") << c.server;
    if (c.installs)
      EXPECT_TRUE(folder.MainStarted()) << c.server;
    else
      EXPECT_FALSE(fs::exists(folder.path / "started.txt")) << c.server;
  }
}

TEST_F(Download, NoVersionFileMeansTheUploadIsUnderWay) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"missing", [&] { fs::remove(release / kVersionFile); }},
      {"empty", [&] { std::ofstream(release / kVersionFile, std::ios::trunc); }},
  };
  for (const auto& [what, arrange] : cases) {
    Publish("2.5");
    // Has to follow Publish, which writes a full version file again and would undo the change.
    arrange();
    const auto before = folder.Digests();
    test::TExpectBoxes boxes;
    boxes.Expect(UploadingText());
    TFormAutoDownload form(folder.path, Settings());
    Click(form);
    // Checked without a wait: the window is already closed when the click returns, since no worker
    // was started.
    EXPECT_FALSE(form.isVisible()) << what;
    EXPECT_FALSE(form.Downloaded()) << what;
    EXPECT_EQ(folder.Digests(), before) << what;
    EXPECT_FALSE(fs::exists(folder.path / "started.txt")) << what;
  }
}

// An error while listing the version file, or while connecting again after
// the question, shows the error and leaves the window open with its button
// disabled until the user closes it; nothing is installed.
TEST_F(Download, AListingOrReconnectionErrorLeavesTheWindowOpenUntilClosed) {
  struct TCase {
    const char* what;
    const char* version;
    std::function<void(test::TExpectBoxes&)> arrange;
  };
  // With the whole folder gone the listing itself fails, unlike a folder that merely lacks the
  // version file. The other round publishes the installed version to bring up the question, and
  // drops the server during it, so that the next connection fails.
  const std::vector<TCase> cases = {
      {"listing", "2.5", [&](test::TExpectBoxes&) { fs::remove_all(release); }},
      {"reconnection", "2.4",
       [&](test::TExpectBoxes& boxes) { boxes.Expect(kAlreadyUpdatedText, mrOk, [&] { server.reset(); }); }},
  };
  for (const auto& c : cases) {
    // The test framework has already run this once; the call by hand brings back the folder or
    // server that the round before removed. The new server is made before the old one is
    // destroyed.
    SetUp();  // a server of its own, the release folder in place
    Publish(c.version);
    const auto before = folder.Digests();
    test::TExpectBoxes boxes;
    c.arrange(boxes);
    // Queued after the arrangement, because in the reconnection round the question comes up before
    // the error.
    boxes.Expect("");
    TFormAutoDownload form(folder.path, Settings());
    Click(form);
    // Guards the call of back() below, which is undefined on an empty list. The last box is the
    // one to look at, as a question may precede it.
    ASSERT_FALSE(boxes.Shown().empty()) << c.what;
    EXPECT_EQ(boxes.Shown().back().type, TMsgDlgType::mtError) << c.what;
    EXPECT_TRUE(form.isVisible()) << c.what;
    EXPECT_FALSE(form.Button1->isEnabled()) << c.what;
    EXPECT_FALSE(form.Downloaded()) << c.what;
    form.close();
    EXPECT_FALSE(form.Installed()) << c.what;
    EXPECT_EQ(folder.Digests(), before) << c.what;
    EXPECT_FALSE(folder.MainStarted()) << c.what;
  }
}

TEST_F(Download, TamperedReleaseInstallsNothingAndStartsTheOldProgram) {
  Publish("2.5");
  std::string bytes = test::ReadFile(release / kReleasePackage);
  // Flips one bit and keeps the length, so the size gives nothing away and the digest has to catch
  // it.
  bytes[bytes.size() / 3] ^= 0x20;
  std::ofstream(release / kReleasePackage, std::ios::binary | std::ios::trunc) << bytes;
  const auto before = folder.Digests();
  test::TExpectBoxes boxes;
  boxes.Expect("The package TarnBillingUpdate.7z is not the one published (its SHA-256 digest differs): it is not "
               "installed.");
  TFormAutoDownload form(folder.path, Settings());
  Click(form);
  ASSERT_TRUE(Closed(form));
  EXPECT_TRUE(form.Downloaded());
  EXPECT_FALSE(form.Installed());
  EXPECT_EQ(folder.Digests(), before);
  // Once the download is complete the main program is started again even though the package was
  // refused; it runs on its old files.
  EXPECT_TRUE(folder.MainStarted());
}

TEST_F(Download, ARunningMainProgramStopsTheClickUntilItEnds) {
  Publish("2.5");
  THeldFile running;
  // Holding an instance marker stands in for a main program running on the folder.
  ASSERT_TRUE(running.Hold(InstanceMarkerPath(folder.path, 2)));
  test::TExpectBoxes boxes;
  boxes.Expect(kCloseAllText);
  TFormAutoDownload form(folder.path, Settings());
  Click(form);
  EXPECT_TRUE(form.isVisible());
  // The button stays enabled, so the user can close the other programs and press it again in the
  // same window.
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(folder.Read("Release.txt"), "2.4");
  running.Release();
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(Closed(form));
  EXPECT_TRUE(form.Installed()) << form.Outcome();
}

TEST_F(Download, TheSecondHostServesWhenTheFirstCannotBeReached) {
  Publish("2.5");
  TUpdateSettings settings = Settings();
  // The working host is saved as the second one before the next line overwrites it; the other way
  // round both would be unreachable.
  settings.secondHost = settings.server.host;
  settings.server.host = "127.0.0.2";  // nothing listens there
  test::TExpectBoxes boxes;
  TFormAutoDownload form(folder.path, settings);
  Click(form);
  ASSERT_TRUE(Closed(form));
  EXPECT_TRUE(form.Installed()) << form.Outcome();
}

TEST_F(Download, AFailedLoginIsToldWithoutThePassword) {
  Publish("2.5");
  TUpdateSettings settings = Settings();
  settings.server.password = "not-the-word";
  test::TExpectBoxes boxes;
  boxes.Expect("");
  TFormAutoDownload form(folder.path, settings);
  Click(form);
  EXPECT_FALSE(form.isVisible());
  // Stops the test before the first text is read from an empty list.
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0].find("not-the-word"), std::string::npos);
  // The message names the host that was tried, which helps the user, while the password appears
  // neither there nor in the log.
  EXPECT_NE(boxes.Texts()[0].find("127.0.0.1"), std::string::npos) << boxes.Texts()[0];
  EXPECT_EQ(test::ReadFile(UpdateLogPath(folder.path)).find("not-the-word"), std::string::npos);
  EXPECT_EQ(folder.Read("Release.txt"), "2.4");
  EXPECT_FALSE(folder.MainStarted());  // the user starts it after a failure
}

TEST_F(Download, TheSignerPackageComesAlone) {
  const fs::path made = test::MakePackage(work, "Update01.7z", {{"TarnAudit.jar", "signer"}});
  fs::copy_file(made, packages / "Update01.7z");
  // A single package has its seal in a .sig file beside it, where the release has its seal in the
  // version file.
  test::WriteSealFile(packages / "Update01.7z.sig", key.Seal(packages / "Update01.7z", "Update01.7z", ""));
  test::TExpectBoxes boxes;
  TFormSingleDownload form(folder.path, Settings(), *SinglePackageOf("UPDATE01"));
  EXPECT_EQ(form.windowTitle(), "Download Utility");
  Click(form);
  // Waits for the end of the transfer and not for the closing, so that the user's Escape can come
  // before the poll closes the window.
  ASSERT_TRUE(test::WaitUntil([&] { return form.Downloaded(); }));
  test::SaveScreen(&form, "TFormSingleDownload");
  // Closed by the user once the transfer is complete: it is installed all the same.
  test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Installed()) << form.Outcome();
  EXPECT_EQ(folder.Read("TarnAudit.jar"), "signer");
  EXPECT_FALSE(fs::exists(folder.path / "Update" / "Update01.7z"));
  EXPECT_FALSE(fs::exists(folder.path / "Backup")) << "a single package has no backup";
  EXPECT_TRUE(folder.MainStarted());
}

// A package the server does not have, or a transfer that breaks off, ends the
// window without a word: nothing is unpacked and the main program is not
// started again; the update log keeps why.
TEST_F(Download, ATransferThatFailsEndsWithoutAWord) {
  test::TExpectBoxes boxes;  // no box at all
  // Nothing was published, so the package folder on the server is empty and the fetch fails. The
  // window still closes, with Downloaded left false.
  TFormSingleDownload form(folder.path, Settings(), *SinglePackageOf("UPDATE01"));
  Click(form);
  EXPECT_TRUE(Closed(form));
  EXPECT_FALSE(form.Downloaded());
  EXPECT_FALSE(form.Installed());
  EXPECT_FALSE(folder.MainStarted());
  EXPECT_NE(test::ReadFile(UpdateLogPath(folder.path)).find("could not be downloaded"), std::string::npos);
}

TEST_F(Download, AHostilePackageIsShownAndInstallsNothing) {
  struct TCase {
    const char* what;
    std::function<void()> publish;
    std::string message;
  };
  const fs::path served = packages / "Update01.7z";
  const std::vector<TCase> cases = {
      {"a path out of the program folder",
       [&] {
         fs::copy_file(test::MakeRawZip(work, "climb.zip", {{"../evil.txt", "x"}, {"TarnAudit.jar", "evil"}}), served,
                       fs::copy_options::overwrite_existing);
         // The seal is made over the bad package itself, so digest and signature match and only
         // the check of the paths inside can refuse it.
         test::WriteSealFile(packages / "Update01.7z.sig", key.Seal(served, "Update01.7z", ""));
       },
       "The package holds a file outside the program folder (../evil.txt): nothing is installed."},
      {"one byte changed after signing",
       [&] {
         fs::copy_file(test::MakePackage(work, "signer.7z", {{"TarnAudit.jar", "signer"}}), served,
                       fs::copy_options::overwrite_existing);
         test::WriteSealFile(packages / "Update01.7z.sig", key.Seal(served, "Update01.7z", ""));
         std::string bytes = test::ReadFile(served);
         // Changed after the sealing, so here the digest no longer matches; the names inside the
         // package are harmless.
         bytes.back() ^= 0x01;
         std::ofstream(served, std::ios::binary | std::ios::trunc) << bytes;
       },
       "The package Update01.7z is not the one published (its SHA-256 digest differs): it is not installed."},
  };
  for (const auto& c : cases) {
    c.publish();
    const auto before = folder.Digests();
    test::TExpectBoxes boxes;
    boxes.Expect(c.message);
    TFormSingleDownload form(folder.path, Settings(), *SinglePackageOf("UPDATE01"));
    Click(form);
    ASSERT_TRUE(Closed(form)) << c.what;
    // Both refusals come after a complete transfer, at the install step, so Downloaded is true
    // while Installed stays false.
    EXPECT_TRUE(form.Downloaded()) << c.what;
    EXPECT_FALSE(form.Installed()) << c.what;
    EXPECT_EQ(folder.Digests(), before) << c.what;
    EXPECT_FALSE(fs::exists(folder.dir / "evil.txt")) << c.what;
  }
}

TEST_F(Download, SinglePackagesThatCannotComeSaySo) {
  struct TCase {
    const char* word;
    std::string password;
    std::string message;
    bool mainStarts;
  };
  // The first round has the right password, so only the platform can be the reason for its
  // refusal. The second fails at the login and shows the short fixed text.
  const std::vector<TCase> cases = {
      {"UPDATE03", test::TLocalFtpServer::kPassword,
       "Download of the remote-support tool Supremo is not available for this platform: it is a program for Windows.",
       false},
      {"UPDATE01", "not-the-word", kConnectionFailedText, false},
  };
  for (const auto& c : cases) {
    fs::remove(folder.path / "started.txt");
    TUpdateSettings settings = Settings();
    settings.server.password = c.password;
    test::TExpectBoxes boxes;
    boxes.Expect(c.message);
    TFormSingleDownload form(folder.path, settings, *SinglePackageOf(c.word));
    Click(form);
    EXPECT_FALSE(form.isVisible()) << c.word;
    EXPECT_FALSE(form.Downloaded()) << c.word;
    EXPECT_EQ(c.mainStarts, folder.MainStarted()) << c.word;
  }
}

}  // namespace
}  // namespace tarn
