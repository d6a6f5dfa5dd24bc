#include "shell/StartUp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QDate>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "data/FirmYearData.h"
#include "data/SystemFileBaseline.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/UserLogin.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "shell/MainForm.h"
#include "shell/MainFormState.h"
#include "shell/OnlineServices.h"
#include "testsupport/MailServerSettings.h"
#include "testsupport/SmtpTestServer.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

// Presses a key where the keyboard sends it: into a dropped-down list, else to the focused control.
void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  if (QWidget* popup = QApplication::activePopupWidget()) target = popup->focusWidget() ? popup->focusWidget() : popup;
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key);
}

// Fills the contact-details form by keys when it shows: first it refuses to
// close empty, then the user types the three details and closes it.
void AnswerContactForm(TExpectBoxes& boxes) {
  boxes.Expect("Please Enter Valid Mobile No.\n\rPlease Enter Valid Name\n\rPlease Enter Valid EmailID\n\r"
               "Invalid EmailID\n\r");
  test::WhenDialogShows([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Mobile No. Reminder");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* name = dialog->findChild<QLineEdit*>("EditName");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    Press(Qt::Key_Escape);  // refused: nothing typed yet
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(name, "Ramesh Patel");
    Press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "98765x43210");  // the letter is not taken
    Press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "Ramesh@Tarn.IN");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
  });
}

// A program folder on this computer's own disk (the daily backup runs only
// there): the temporary folder when it is on one, else a scratch folder in the
// build tree (the temporary folder may be a RAM disk).
class TDiskFolder {
 public:
  TDiskFolder() {
    const std::string name = "startup-" + std::to_string(std::random_device{}());
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
    const TDriveKind kind = DriveKindOf(path_);
    if (kind != TDriveKind::Fixed && kind != TDriveKind::Removable) {
      fs::remove_all(path_);
      path_ = test::BuildFolder() / "scratch" / name;
      fs::create_directories(path_);
    }
  }
  ~TDiskFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class StartUpSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    MainFormState().Reset();
    IsSuperUser = IsAdminUser = false;
    CurrentUserID = 0;
    CurrentFirmID = CurrentFinYearID = 0;
    TaxMode.clear();
    // The update server and the mail server it names are this computer: a
    // start never reaches the network (nothing listens on port 1).
    const char* old = std::getenv("XDG_CONFIG_HOME");
    config_ = old ? old : "";
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    fs::create_directories(dir.path() / "config" / "TarnBilling");
    std::ofstream(dir.path() / "config" / "TarnBilling" / "Quarrow.ini") << "[Server]\nHost=127.0.0.1\nPort=1\n";
    MailServerAt(1);
  }
  void TearDown() override {
    CloseAll();
    ResetTerminateRequest();
    if (config_.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  }
  // Today's mail-server settings of the program folder: the port on this computer.
  void MailServerAt(int port) { test::WriteMailServerSettings(dir.path(), port); }
  static void CloseAll() {
    auto& c = MainConnections();
    for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
      if (conn->Connected()) conn->Close();
  }
  // Through the opening of the system files.
  void OpenFolder() {
    startUp.PrepareProgramFolder();
    ASSERT_TRUE(startUp.OpenSystemFiles());
  }
  std::string SetupText(const std::string& column) {
    TValue v = MainConnections().Conn.Scalar("SELECT " + column + " FROM mst_Setup");
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<long long>(&v)) return std::to_string(*i);
    return "";
  }

  TDiskFolder dir;
  fs::path programs = dir.path() / "programs";
  TStartUp startUp{dir.path(), programs, nullptr};
  std::string config_;
};

TEST_F(StartUpSteps, PreparesTheProgramFolderAndSeedsTheComputersLastChoices) {
  std::ofstream(dir.path() / "Last.ini") << "[Sale]\nBook=2\n";
  std::ofstream(dir.path() / "Kestrum.exe") << "old";
  startUp.PrepareProgramFolder();
  EXPECT_EQ(AppFolder, WithTrailingSeparator(dir.path()));
  for (const char* sub : {"Report", "Backup", "INI", "DAT", "Image", "Update", "DATA", "CustomReport"})
    EXPECT_TRUE(fs::is_directory(dir.path() / sub)) << sub;
  EXPECT_EQ(LastIniPath, (dir.path() / "INI" / (ComputerName() + "_Last.Ini")).string());
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Sale", "Book", ""), "2");
  EXPECT_FALSE(fs::exists(dir.path() / "Kestrum.exe"));
  // A computer's own file is never overwritten by the seed again.
  TIniFile(LastIniPath).WriteString("Sale", "Book", "5");
  startUp.PrepareProgramFolder();
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Sale", "Book", ""), "5");
}

TEST_F(StartUpSteps, AnOfflinePackageIsOfferedToTheUpdater) {
  const fs::path config = dir.path() / "config";
  fs::create_directories(programs);
  const fs::path updater = programs / ExecutableName("Quarrow");
  std::ofstream(updater) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/updater-args.txt\"\n";
  fs::permissions(updater, fs::perms::owner_all);
  const fs::path package = config / "TarnBilling" / "TarnBillingUpdate.7z";
  struct TCase {
    int answer;
    bool handsOver;
  };
  for (const TCase c : {TCase{mrCancel, false}, TCase{mrOk, true}}) {
    ResetTerminateRequest();
    fs::create_directories(package.parent_path());
    std::ofstream(package) << "package";
    std::ofstream(package.string() + ".sig") << "seal";
    {
      TExpectBoxes boxes;
      boxes.Expect("Update file found, Would you like to update offline", c.answer);
      startUp.OfferOfflineUpdate();
    }
    EXPECT_EQ(TerminateRequested(), c.handsOver);
    // The updater takes the package; a refused one is gone with its seal.
    EXPECT_EQ(fs::exists(package), c.handsOver);
    EXPECT_EQ(fs::exists(package.string() + ".sig"), c.handsOver);
    if (c.handsOver) {
      // The stand-in's shell makes the file before it writes the line.
      const fs::path args = programs / "updater-args.txt";
      EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(args) && !test::ReadFile(args).empty(); }));
      EXPECT_EQ(test::ReadFile(args), "OFFLINEUPDATE\n");
    }
  }
  // No package, no question.
  fs::remove(package);
  ResetTerminateRequest();
  {
    TExpectBoxes none;
    startUp.OfferOfflineUpdate();
  }
  EXPECT_FALSE(TerminateRequested());
}

TEST_F(StartUpSteps, MissingArchiverAndScratchFileAreListedInOneMessage) {
  startUp.PrepareProgramFolder();
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path() / "nothing").c_str(), 1);
  const std::string text = startUp.MissingFilesText();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(text,
            "Some functions may not work for missing below files\n\nTarnZip.exe\n\rTarnTemp.mdf\n\r\n\r"
            "Please contact your dealer");
  ASSERT_FALSE(ArchiverProgram().empty());  // the test machine has 7-Zip
  std::ofstream(dir.path() / "TarnTemp.mdf") << "";
  EXPECT_EQ(startUp.MissingFilesText(), "");
}

TEST_F(StartUpSteps, TaxModeFromSetupIni) {
  startUp.PrepareProgramFolder();
  struct Case { const char* stored; const char* mode; const char* panel; const char* written; };
  for (Case c : {Case{"VAT", "VAT", "VAT Mode", "VAT"}, Case{"NONE", "NONE", "None Mode", "NONE"},
                 Case{"gst", "GST", "", "gst"}, Case{"", "GST", "GST Mode", "GST"}}) {
    MainFormState().Reset();
    TIniFile ini(dir.path() / "Setup.ini");
    if (*c.stored)
      ini.WriteString("Setup", "Mode", c.stored);
    else
      ini.DeleteKey("Setup", "Mode");
    startUp.ReadTaxMode();
    EXPECT_EQ(TaxMode, c.mode) << c.stored;
    EXPECT_EQ(MainFormState().userStatus[5], c.panel) << c.stored;
    EXPECT_EQ(TIniFile(dir.path() / "Setup.ini").ReadString("Setup", "Mode", ""), c.written) << c.stored;
    EXPECT_EQ(MainFormState().ActionImage("ActGSTMode"), TaxMode == "GST" ? 8 : 73);
  }
}

TEST_F(StartUpSteps, ASystemFileThatCannotBeOpenedIsShownAndEndsTheProgram) {
  startUp.PrepareProgramFolder();
  std::ofstream(dir.path() / "TarnBilling.mdf", std::ios::binary) << std::string(4096, 'x');
  TExpectBoxes boxes;
  boxes.Expect("");
  EXPECT_FALSE(startUp.OpenSystemFiles());
  EXPECT_NE(boxes.Shown().at(0).text.find("not a database"), std::string::npos);
  EXPECT_TRUE(TerminateRequested());
  EXPECT_TRUE(startUp.failed);
}

// Every file the start opens, damaged in each way a file is found damaged, is
// told with a message that names the file, says what is wrong with it and that
// nothing was changed; the file stays as it was. The system and flexible-report
// files stop the start there; the scratch file ends the program after the
// backup (the start goes on to it); the reference file is opened only when a
// screen reads it, and the fault is told then.
TEST_F(StartUpSteps, ADamagedFileIsNamedWithWhatIsWrongAndLeftAsItWas) {
  OpenFolder();
  CloseAll();
  enum class TWhen { Stops, EndsAfterTheBackup, WhenRead };
  struct TFile { const char* name; const char* title; const char* table; TWhen when; };
  const TFile files[] = {{"TarnBilling.mdf", "The system file", "mst_Setup", TWhen::Stops},
                         {"TarnLib.mdf", "The reference file", "lib_HSN", TWhen::WhenRead},
                         {"TarnTemp.mdf", "The scratch file", "Anx1_B2C", TWhen::EndsAfterTheBackup},
                         {"TarnFlex.mdf", "The flexible-report file", "_Detail", TWhen::Stops}};
  for (const TFile& f : files) {
    const fs::path path = dir.path() / f.name;
    const std::string good = test::ReadFile(path);
    const std::string named = std::string(f.title) + " " + path.string();
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x'); },
         named + " cannot be read: it is not a database file (it is damaged, or another program wrote over it)."},
        {[&] { std::ofstream(path, std::ios::binary | std::ios::trunc); },
         named + " is not a Tarn-Billing file of its kind: its table " + f.table + " is missing."},
        {[&] { test::DamagePages(path); },
         named + " is damaged: parts of it cannot be read (database disk image is malformed)."},
    };
    for (const auto& [damage, what] : damages) {
      SCOPED_TRACE(what);
      damage();
      const std::string damaged = test::ReadFile(path);
      if (f.when == TWhen::WhenRead) {
        {
          TExpectBoxes none;
          EXPECT_TRUE(startUp.OpenSystemFiles());
        }
        EXPECT_FALSE(startUp.failed);
        EXPECT_FALSE(TerminateRequested());
        EXPECT_EQ(test::ErrorOf([] { MainConnections().Conn_Lib.Scalar("SELECT count(*) FROM lib_HSN"); }),
                  what + " Nothing has been changed in it.");
      } else {
        TExpectBoxes boxes;
        boxes.Expect(what + " Nothing has been changed in it.");
        EXPECT_EQ(startUp.OpenSystemFiles(), f.when == TWhen::EndsAfterTheBackup);
        EXPECT_TRUE(startUp.failed);
        EXPECT_EQ(TerminateExitCode(), kExitAfterError);
      }
      EXPECT_EQ(test::ReadFile(path), damaged);
      CloseAll();
      std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
      ResetTerminateRequest();
      startUp.failed = false;
    }
  }
  EXPECT_TRUE(startUp.OpenSystemFiles());  // whole again, the files open as before
}

// A system file that may not be written is refused before the start writes
// to it (the daily backup's date, the first write, was due): the message names
// the file, no backup is made, the file stays as it was and the program ends
// with the error's exit code.
TEST_F(StartUpSteps, ASystemFileThatMayNotBeWrittenEndsTheStartBeforeAnyWrite) {
  OpenFolder();
  MainConnections().Conn.Execute("UPDATE mst_Setup SET BackupDays=0, BackupDate=''");
  CloseAll();
  const fs::path file = dir.path() / "TarnBilling.mdf";
  const std::string before = test::ReadFile(file);
  auto backups = [&] {
    std::string names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "Backup")) names += entry.path().filename().string() + " ";
    return names;
  };
  const std::string backupsBefore = backups();
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(programs);
  for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
  {
    test::TPermissionsHold permissions;
    TFormMain form(dir.path(), programs);
    TExpectBoxes boxes;
    boxes.Expect("The system file " + file.string() +
                 " cannot be written: the file is read-only. Nothing has been changed in it. "
                 "Allow writing to the file and try again.");
    EXPECT_FALSE(form.FormCreate());
    EXPECT_TRUE(form.StartUp().failed);
    EXPECT_EQ(TerminateExitCode(), kExitAfterError);
    CloseAll();
  }
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(test::ReadFile(file), before);
  EXPECT_EQ(backups(), backupsBefore);
}

TEST_F(StartUpSteps, DailyBackupByDaysAndPath) {
  OpenFolder();
  ASSERT_TRUE(IsLocalDrive());
  const QDate today = QDate::currentDate();
  auto day = [&](int back) { return today.addDays(-back).toString("yyyyMMdd").toStdString(); };
  const std::string name = "TarnBilling_" + today.toString("ddMMyyyy").toStdString() + ".7z";
  auto& conn = MainConnections().Conn;
  auto setup = [&](long long days, const std::string& path, const std::string& date) {
    conn.Execute("UPDATE mst_Setup SET BackupDays=:d, BackupPath=:p, BackupDate=:b",
                 {{":d", TValue{days}}, {":p", TValue{path}}, {":b", TValue{date}}});
  };
  const fs::path ownArchive = dir.path() / "Backup" / name;

  // Three days between backups: two days after the last one nothing is made.
  setup(3, "", day(2));
  startUp.DailyBackup();
  EXPECT_FALSE(fs::exists(ownArchive));
  EXPECT_EQ(SetupText("BackupDate"), day(2));

  // Three days after it the backup runs; without a path it goes to Backup.
  setup(3, "", day(3));
  startUp.DailyBackup();
  ASSERT_TRUE(fs::exists(ownArchive));
  EXPECT_EQ(SetupText("BackupDate"), day(0));
  std::string listing = dir.path() / "list.txt";
  RunAndWait({"/bin/sh", "-c", "\"$0\" l \"$1\" > \"$2\"", ArchiverProgram(), ownArchive.string(), listing}, 0, true);
  const std::string listed = test::ReadFile(listing);
  EXPECT_NE(listed.find("TarnBilling.mdf"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Data"), std::string::npos) << listed;  // the data folder under its own name
  EXPECT_TRUE(conn.Connected());

  // A backup already made today is not made again.
  const auto made = fs::last_write_time(ownArchive);
  setup(0, "", day(0));
  startUp.DailyBackup();
  EXPECT_EQ(fs::last_write_time(ownArchive), made);
  EXPECT_EQ(SetupText("BackupDate"), day(0));

  // A backup folder of its own, with or without the closing separator, and
  // with days of 0 (a backup at every start), as the Backup Manager stores a
  // path given alone.
  for (const auto& [days, folder] : {std::pair{1LL, (dir.path() / "Safe").string()},
                                     std::pair{1LL, (dir.path() / "Safe").string() + "/"},
                                     std::pair{0LL, (dir.path() / "Safe").string()}}) {
    fs::remove_all(dir.path() / "Safe");
    fs::create_directories(dir.path() / "Safe");
    fs::remove(ownArchive);
    setup(days, folder, "");
    startUp.DailyBackup();
    EXPECT_TRUE(fs::exists(dir.path() / "Safe" / name)) << days << " " << folder;
    EXPECT_FALSE(fs::exists(ownArchive)) << days << " " << folder;
  }
  // No days at all: the program's own folder, whatever the path.
  fs::remove_all(dir.path() / "Safe");
  fs::create_directories(dir.path() / "Safe");
  conn.Execute("UPDATE mst_Setup SET BackupDays=NULL, BackupPath=:p, BackupDate=''",
               {{":p", TValue{(dir.path() / "Safe").string()}}});
  startUp.DailyBackup();
  EXPECT_TRUE(fs::exists(ownArchive));
  EXPECT_FALSE(fs::exists(dir.path() / "Safe" / name));
}

// A scratch file that cannot be used, and the split of an older system file
// that asks for a restart, each end the program, but after the schema chain
// and the day's backup: the start goes on to them and stops after.
TEST_F(StartUpSteps, AnUnusableScratchFileOrASplitEndsTheProgramAfterTheDailyBackup) {
  fs::create_directories(programs);
  for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
  const std::string archive = "TarnBilling_" + QDate::currentDate().toString("ddMMyyyy").toStdString() + ".7z";
  struct TCase {
    const char* what;
    std::function<void()> prepare;
    std::string told;
    int exitCode;
  };
  const TCase cases[] = {
      {"a damaged scratch file",
       [&] {
         std::ofstream(dir.path() / "TarnTemp.mdf", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
       },
       "The scratch file " + (dir.path() / "TarnTemp.mdf").string() +
           " cannot be read: it is not a database file (it is damaged, or another program wrote over it)."
           " Nothing has been changed in it.",
       kExitAfterError},
      {"an older system file, split",
       [&] {
         fs::remove(dir.path() / "TarnBilling.mdf");
         TConnection c(dir.path() / "TarnBilling.mdf");
         CreateDeliveredSystemFile(c, QDate(2024, 5, 1));
         std::vector<TSchemaStep> upTo;
         for (const auto& s : SystemFileSteps())
           if (s.key < "1.050") upTo.push_back(s);
         TSchemaContext context{c, dir.path(), QDate(2024, 5, 1)};
         RunSchemaChain(context, upTo);
       },
       "Changes in Database, Please Restart Application", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFolder();
    MainConnections().Conn.Execute("UPDATE mst_Setup SET BackupDays=0, BackupDate=''");
    CloseAll();
    fs::remove(dir.path() / "Backup" / archive);
    c.prepare();
    ResetTerminateRequest();
    startUp.failed = false;
    {
      TFormMain form(dir.path(), programs);
      TExpectBoxes boxes;
      boxes.Expect(c.told);
      EXPECT_FALSE(form.FormCreate());
      EXPECT_EQ(TerminateExitCode(), c.exitCode);
      EXPECT_EQ(VersionKey(ReadSchemaVersion(MainConnections().Conn)), "4.052");  // the chain ran
      CloseAll();
    }
    EXPECT_TRUE(fs::exists(dir.path() / "Backup" / archive));
    TConnection system(dir.path() / "TarnBilling.mdf");
    EXPECT_EQ(ValueToString(system.Scalar("SELECT BackupDate FROM mst_Setup")),
              QDate::currentDate().toString("yyyyMMdd").toStdString());
    system.Close();
    fs::remove(dir.path() / "TarnTemp.mdf");  // made whole again by the next round
  }
}

TEST_F(StartUpSteps, ABackupThatCannotBeWrittenIsSaidAndTriedAgain) {
  OpenFolder();
  std::ofstream(dir.path() / "plain-file") << "";  // not a folder: nothing can be written under it
  MainConnections().Conn.Execute("UPDATE mst_Setup SET BackupDays=1, BackupPath=:p, BackupDate=''",
                                 {{":p", TValue{(dir.path() / "plain-file").string()}}});
  TExpectBoxes boxes;
  boxes.Expect("");
  startUp.DailyBackup();
  EXPECT_NE(boxes.Shown().at(0).text.find("Daily backup not taken"), std::string::npos);
  EXPECT_EQ(SetupText("BackupDate"), "");
  EXPECT_TRUE(MainConnections().Conn.Connected());
}

TEST_F(StartUpSteps, OneUserRowRunsAsTheBuiltInAdministratorWithoutMarker) {
  OpenFolder();
  ASSERT_TRUE(startUp.Login());  // no dialog: the test would fail on an unanswered one
  EXPECT_TRUE(IsAdminUser);
  EXPECT_FALSE(IsSuperUser);
  EXPECT_EQ(CurrentUserID, 0);
  EXPECT_EQ(CurrentUserName, "Administrator");
  startUp.ApplyUserSettings();
  startUp.HoldUserMarker();
  EXPECT_FALSE(startUp.UserMarkerHeld());
  EXPECT_EQ(UserIniPath, (dir.path() / "INI" / "0.INI").string());
}

TEST_F(StartUpSteps, ALoggedInUserClearsOnlyItsOwnStaleFilesAndHoldsItsMarker) {
  OpenFolder();
  const std::string computer = ComputerName();
  const fs::path dat = dir.path() / "DAT";
  std::ofstream(dat / "SaleBill.TPQ") << "another user's print";
  std::ofstream(dat / (computer + ".9")) << "";
  std::ofstream(dat / (computer + ".4")) << "";  // this user's, left by a crash
  std::ofstream(dir.path() / (computer + "_4.DAT")) << "";
  std::ofstream(dir.path() / (computer + "_9.DAT")) << "";
  CurrentUserID = 4;
  IsAdminUser = IsSuperUser = false;
  startUp.HoldUserMarker();
  EXPECT_TRUE(fs::exists(dat / "SaleBill.TPQ"));
  EXPECT_TRUE(fs::exists(dat / (computer + ".9")));
  EXPECT_FALSE(fs::exists(dir.path() / (computer + "_4.DAT")));
  EXPECT_TRUE(fs::exists(dir.path() / (computer + "_9.DAT")));
  ASSERT_TRUE(startUp.UserMarkerHeld());
  EXPECT_EQ(startUp.UserMarkerPath(), dat / (computer + ".4"));
  EXPECT_FALSE(TryDeleteFile(dat / (computer + ".4")));  // held: the administrator sees the user
  startUp.ReleaseUserMarker(false);
  EXPECT_FALSE(fs::exists(dat / (computer + ".4")));
  EXPECT_FALSE(TerminateRequested());
}

// An administrator ends a user's program by placing the request file for that
// computer and user; the poll runs here every few milliseconds instead of 20 seconds.
TEST_F(StartUpSteps, ALogOutRequestForThisComputerAndUserEndsTheProgram) {
  OpenFolder();
  const std::string computer = ComputerName();
  CurrentUserID = 4;
  IsAdminUser = IsSuperUser = false;
  startUp.HoldUserMarker();
  ASSERT_TRUE(startUp.UserMarkerHeld());
  const fs::path marker = startUp.UserMarkerPath();
  TOnlineTimers timers;
  timers.StartLogOutPoll(startUp, 10);
  std::ofstream(dir.path() / (computer + "_9.DAT")) << "";  // another user's request
  QTest::qWait(100);
  EXPECT_FALSE(TerminateRequested());
  EXPECT_TRUE(startUp.UserMarkerHeld());
  std::ofstream(dir.path() / (computer + "_4.DAT")) << "";
  ASSERT_TRUE(test::WaitUntil([] { return TerminateRequested(); }));
  EXPECT_FALSE(timers.Timer1.isActive());
  EXPECT_FALSE(fs::exists(dir.path() / (computer + "_4.DAT")));
  EXPECT_TRUE(fs::exists(dir.path() / (computer + "_9.DAT")));
  EXPECT_FALSE(startUp.UserMarkerHeld());
  EXPECT_FALSE(fs::exists(marker));
  ResetTerminateRequest();
}

// The details the user gave go to the support desk at once, silently; a
// start that asks nothing mails nothing.
TEST_F(StartUpSteps, ContactDetailsAndCustomerID) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  MailServerAt(server.port);
  OpenFolder();
  VersionText = "4.052";
  {
    TExpectBoxes boxes;  // no "Send": the start-up's mail says nothing
    AnswerContactForm(boxes);
    startUp.ContactDetails();  // no Product.key yet: the user is asked
  }
  ASSERT_TRUE(test::WaitUntil([&] { return server.Mails().size() == 1; }));
  const std::string mail = server.Mails()[0];
  EXPECT_NE(mail.find("RCPT TO:<help@tarn.example>"), std::string::npos) << mail;
  // The identifier is the one the start found: none yet.
  EXPECT_NE(mail.find("Subject: Tarn-Billing : Mobile Number Update : \n"), std::string::npos) << mail;
  EXPECT_NE(mail.find("Mobile Number Update\n\n\nUser Information:-\nCustomerID=\nName=Ramesh Patel\n"),
            std::string::npos)
      << mail;
  EXPECT_NE(mail.find("Mobile=9876543210\nMobile2=\nPhone=\nEmail=ramesh@tarn.in\n"), std::string::npos) << mail;
  EXPECT_NE(mail.find("Product=Tarn-Billing\nVersion=4.052"), std::string::npos) << mail;
  EXPECT_EQ(TIniFile(dir.path() / "Setup.ini").ReadString("Email", "Date", ""),
            QDate::currentDate().toString("yyyyMMdd").toStdString());
  TIniFile product(dir.path() / "Product.key");
  EXPECT_EQ(product.ReadString("UserInfo", "Product", ""), "Tarn-Billing");
  EXPECT_EQ(product.ReadString("UserInfo", "Version", ""), "4.052");
  EXPECT_EQ(product.ReadString("UserInfo", "Name", ""), "Ramesh Patel");
  EXPECT_EQ(product.ReadString("UserInfo", "Mobile", ""), "9876543210");
  EXPECT_EQ(product.ReadString("UserInfo", "Email", ""), "ramesh@tarn.in");
  EXPECT_EQ(SetupText("CustomerID"), "");  // read before the form, as the start found it

  startUp.ContactDetails();  // complete now: nothing asked
  EXPECT_EQ(SetupText("CustomerID"), "9876543210");
  EXPECT_EQ(CurrentCustomerID, "9876543210");
  product.WriteString("UserInfo", "Mobile", "9000000000");
  startUp.ContactDetails();
  EXPECT_EQ(CurrentCustomerID, "9876543210");  // an identifier once given stays
  EXPECT_EQ(server.Mails().size(), 1u);

  // A mail server that takes nothing: the start goes on without a word.
  MailServerAt(1);
  for (const char* key : {"Mobile", "Name", "Email"}) product.WriteString("UserInfo", key, "");
  {
    TExpectBoxes boxes;
    AnswerContactForm(boxes);
    startUp.ContactDetails();
  }
  EXPECT_EQ(server.Mails().size(), 1u);
  // The attempt counts against the day's mails as every attempt does.
  EXPECT_EQ(TIniFile(dir.path() / "Setup.ini").ReadInteger("Email", "Send", -1), 1);
}

TEST_F(StartUpSteps, OutdatedOrMissingProgramsAreListed) {
  startUp.PrepareProgramFolder();
  fs::create_directories(programs);
  const fs::path rep = programs / ExecutableName("TarnRep");
  std::ofstream(rep) << "";
  fs::last_write_time(rep, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 9));
  std::ofstream(programs / ExecutableName("Quarrow")) << "";
  const std::string repDate = FileDateText(rep);
  ASSERT_LT(repDate, "20190206");
  EXPECT_EQ(startUp.ProgramFileDatesText(),
            rep.string() + " found dated " + repDate.substr(6, 2) + "/" + repDate.substr(4, 2) + "/" +
                repDate.substr(0, 4) + ", require update date 06/02/2019\n\r");
  fs::remove(programs / ExecutableName("Quarrow"));
  EXPECT_NE(startUp.ProgramFileDatesText().find("Quarrow found dated //, require update date 14/09/2017"),
            std::string::npos);
}

// The whole start on a fresh program folder, as the user meets it.
class FreshStart : public StartUpSteps {
 protected:
  // Chooses the firm shown and the latest year in the firm selection by keys,
  // as the user does, and presses Ok.
  static void ChooseByKeys(QWidget* selection) {
    auto* firm = selection->findChild<QComboBox*>("CmbFirm");
    ASSERT_NE(firm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(selection));
    firm->setFocus();
    Press(Qt::Key_Return);  // on to the year, whose list drops down
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
    Press(Qt::Key_Return);  // the latest year, the list closes
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
    Press(Qt::Key_Return);  // Ok
  }
  // An installation that has run before: its files, firm 1's file of this
  // year, backed up today and registered, so that a start asks nothing on the
  // way but the firm. The files are closed; the year is returned.
  int PrepareInstallation() {
    fs::create_directories(programs);
    for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
    OpenFolder();
    const int year = QDate::currentDate().month() >= 4 ? QDate::currentDate().year() : QDate::currentDate().year() - 1;
    OpenFirmYearData(dir.path(), 1, year, MainConnections(), ComputerName());
    MainConnections().Conn.Execute("UPDATE mst_Setup SET BackupDays=1, BackupDate=:d",
                                   {{":d", TValue{QDate::currentDate().toString("yyyyMMdd").toStdString()}}});
    TIniFile product(dir.path() / "Product.key");
    for (auto [key, value] : {std::pair{"Mobile", "9876543210"}, std::pair{"Name", "Ramesh Patel"},
                              std::pair{"Email", "ramesh@tarn.in"}})
      product.WriteString("UserInfo", key, value);
    CloseAll();
    return year;
  }
  // One start of the program on the folder, the firm chosen by keys when its
  // selection shows; what showed before it is answered by before (which
  // returns the title it saw). True when the start opened the firm.
  bool StartChoosingTheFirm(std::vector<std::string>& titles) {
    ResetTerminateRequest();
    CurrentFirmID = CurrentFinYearID = 0;  // a new start is a new process
    TFormMain form(dir.path(), programs);
    std::function<void(QWidget*)> answer = [&](QWidget* dialog) {
      titles.push_back(dialog->windowTitle().toStdString());
      if (titles.back() == "Select Firm...") {
        ChooseByKeys(dialog);
        return;
      }
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
      test::WhenDialogShows(answer);
    };
    test::WhenDialogShows(answer);
    const bool opened = form.FormCreate();
    startUp.ReleaseUserMarker(false);
    CloseAll();
    return opened && CurrentFirmID == 1;
  }
};

TEST_F(FreshStart, CreatesTheFilesShowsTheFirmSelectionAndOpensTheChosenFirm) {
  fs::create_directories(programs);
  for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
  TFormMain form(dir.path(), programs);
  TExpectBoxes boxes;  // a fresh folder has no scratch file yet: it is made after the warning
  boxes.Expect("Some functions may not work for missing below files\n\nTarnTemp.mdf\n\r\n\rPlease contact your dealer");
  std::string firmShown;
  bool contactAsked = false;
  test::WhenDialogShows([&](QWidget* dialog) {
    firmShown = dialog->windowTitle().toStdString();
    auto* firm = dialog->findChild<QComboBox*>("CmbFirm");
    ASSERT_NE(firm, nullptr);
    EXPECT_EQ(firm->currentText().toStdString().find("My Firm"), 0u);
    ChooseByKeys(dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the keys did not choose the firm";
      static_cast<QDialog*>(dialog)->reject();
    }
    // A new installation knows nobody: the contact details are asked next.
    AnswerContactForm(boxes);
    contactAsked = true;
  });
  ASSERT_TRUE(form.FormCreate());
  EXPECT_EQ(firmShown, "Select Firm...");
  EXPECT_TRUE(contactAsked);
  EXPECT_EQ(TIniFile(dir.path() / "Product.key").ReadString("UserInfo", "Mobile", ""), "9876543210");
  EXPECT_EQ(VersionKey(ReadSchemaVersion(MainConnections().Conn)), "4.052");
  EXPECT_EQ(VersionText, "4.052");
  EXPECT_EQ(CurrentFirmID, 1);
  const int year = QDate::currentDate().month() >= 4 ? QDate::currentDate().year() : QDate::currentDate().year() - 1;
  EXPECT_EQ(CurrentFinYearID, year);
  EXPECT_TRUE(fs::exists(dir.path() / "DATA" / std::to_string(year) / "1.mdf"));
  TConnection& data = MainConnections().Conn_Data;
  EXPECT_EQ(VersionKey(ReadSchemaVersion(data)), "140.000");
  EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_Book WHERE FirmID=1")), 7);
  EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_ItemGroup WHERE Description='General'")), 1);
  EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_Party WHERE IsFix=1")), 67);
  EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_EffParty")), 8);
  for (const auto& account : DefaultAccountIDs()) EXPECT_GT(*account.id, 0) << account.name;
  EXPECT_EQ(CurrentFirmName, "My Firm");
  EXPECT_EQ(TaxMode, "GST");
  EXPECT_EQ(TIniFile(dir.path() / "INI" / "0.INI").ReadInteger("LastValues", "FirmID", 0), 1);
  const auto& s = MainFormState();
  EXPECT_EQ(s.firmStatus[0], "My Firm");
  EXPECT_EQ(s.userStatus[0], "User : Administrator");
  EXPECT_EQ(s.userStatus[2], "Version : 4.052");
  EXPECT_EQ(s.userStatus[6], "1");
  EXPECT_EQ(form.firmPanels[0]->text().toStdString(), "My Firm");
  EXPECT_EQ(form.userPanels[0]->text().toStdString(), "User : Administrator");
  EXPECT_TRUE(fs::exists(dir.path() / "Backup" /
                         ("TarnBilling_" + QDate::currentDate().toString("ddMMyyyy").toStdString() + ".7z")));
}

// Two users of one installation: each logs in with its own password, gets its
// own skin and finds the firm and year it opened last.
TEST_F(FreshStart, UsersLogInAndKeepTheirOwnSkinAndLastFirm) {
  fs::create_directories(programs);
  for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
  startUp.PrepareProgramFolder();
  ASSERT_TRUE(startUp.OpenSystemFiles());
  auto& system = MainConnections().Conn;
  for (const char* user : {"RAVI", "MEERA"})
    system.Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES (:n, :l, :p, 1)",
                   {{":n", TValue{std::string(user) + " SHAH"}}, {":l", TValue{std::string(user)}},
                    {":p", TValue{HashPassword(std::string(user) + "123")}}});
  system.ExecSQL("INSERT INTO mst_Firm (FirmID, FirmName, StateID) VALUES (2, 'Alpha Traders', '11')");
  const long long ravi = std::get<long long>(system.Scalar("SELECT UserID FROM mst_User WHERE LoginID='RAVI'"));
  const long long meera = std::get<long long>(system.Scalar("SELECT UserID FROM mst_User WHERE LoginID='MEERA'"));
  TIniFile product(dir.path() / "Product.key");  // a registered installation: no contact form
  for (auto [key, value] : {std::pair{"Mobile", "9876543210"}, std::pair{"Name", "Ramesh Patel"},
                            std::pair{"Email", "ramesh@tarn.in"}})
    product.WriteString("UserInfo", key, value);
  TIniFile(dir.path() / "INI" / (std::to_string(ravi) + ".INI")).WriteString("Settings", "SkinName", "Caramel");
  TIniFile(dir.path() / "INI" / (std::to_string(meera) + ".INI")).WriteInteger("LastValues", "FirmID", 1);
  system.Close();

  // One start: the login refuses a wrong password, takes the right one, then the firm is chosen.
  auto start = [&](const std::string& login, const std::string& wrong, const std::string& right,
                   const std::string& expectedFirm) {
    ResetTerminateRequest();
    CurrentFirmID = CurrentFinYearID = 0;  // a new start is a new process
    TFormMain form(dir.path(), programs);
    TExpectBoxes boxes;
    if (!wrong.empty()) boxes.Expect("Invalid Password");
    test::WhenDialogShows([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Login...");
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      auto* id = dialog->findChild<QLineEdit*>("EditUserID");
      auto* password = dialog->findChild<QLineEdit*>("EditPassword");
      ASSERT_TRUE(id && password);
      id->setFocus();
      QTest::keyClicks(id, QString::fromStdString(login));
      QTest::keyClick(id, Qt::Key_Return);
      for (const std::string& typed : {wrong, right}) {
        if (typed.empty()) continue;
        password->clear();
        QTest::keyClicks(password, QString::fromStdString(typed));
        QTest::keyClick(password, Qt::Key_Return);
      }
      test::WhenDialogShows([&](QWidget* selection) {
        auto* firm = selection->findChild<QComboBox*>("CmbFirm");
        ASSERT_NE(firm, nullptr);
        EXPECT_EQ(firm->currentText().toStdString().find(expectedFirm), 0u) << firm->currentText().toStdString();
        ChooseByKeys(selection);
      });
    });
    EXPECT_TRUE(form.FormCreate()) << login;
    MainConnections().Conn_Data.Close();
    MainConnections().Conn_Flex.Close();
    MainConnections().Conn_Temp.Close();
    MainConnections().Conn_Lib.Close();
    MainConnections().Conn.Close();
    startUp.ReleaseUserMarker(false);
  };

  start("ravi", "wrong", "ravi123", "Alpha Traders");  // nothing remembered: the first firm by name
  EXPECT_EQ(CurrentUserName, "RAVI SHAH");
  EXPECT_EQ(CurrentSkinName, "Caramel");
  EXPECT_EQ(MainFormState().lookAndFeelSkin, "Caramel");
  EXPECT_EQ(UserIniPath, (dir.path() / "INI" / (std::to_string(ravi) + ".INI")).string());
  EXPECT_EQ(TIniFile(UserIniPath).ReadInteger("LastValues", "FirmID", 0), 2);

  start("MEERA", "", "MEERA123", "My Firm");  // her own last firm, whatever Ravi opened
  EXPECT_EQ(CurrentUserName, "MEERA SHAH");
  EXPECT_EQ(CurrentSkinName, "");
  EXPECT_EQ(CurrentFirmID, 1);
}

// The firm's year file, chosen at the start, cannot be used: the message
// names it and says what is wrong, the firm is not opened (no connection to
// its file, not remembered as the user's last choice), and the program ends
// with the error's exit code; the file stays as it was.
TEST_F(FreshStart, AFirmYearFileThatCannotBeUsedIsNamedAndEndsTheProgram) {
  const int year = PrepareInstallation();
  const fs::path file = dir.path() / "DATA" / std::to_string(year) / "1.mdf";
  const std::string good = test::ReadFile(file);
  const std::string named = "The firm-year data file " + file.string();
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::pair<std::function<void()>, std::string> damages[] = {
      {[&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x'); },
       named + " cannot be read: it is not a database file (it is damaged, or another program wrote over it)."},
      {[&] { std::ofstream(file, std::ios::binary | std::ios::trunc); },
       named + " is not a Tarn-Billing file of its kind: its table mst_Setup is missing."},
      {[&] { test::DamagePages(file); },
       named + " is damaged: parts of it cannot be read (database disk image is malformed)."},
      {[&] { fs::permissions(file, readOnly); },
       named + " cannot be written: the file is read-only."},
  };
  for (const auto& [damage, what] : damages) {
    SCOPED_TRACE(what);
    damage();
    const std::string damaged = test::ReadFile(file);
    {
      test::TPermissionsHold permissions;
      ResetTerminateRequest();
      CurrentFirmID = CurrentFinYearID = 0;
      CurrentDataFile.clear();
      TFormMain form(dir.path(), programs);
      TExpectBoxes boxes;
      boxes.Expect(what + " Nothing has been changed in it." +
                   (fs::status(file).permissions() == readOnly ? " Allow writing to the file and try again." : ""));
      test::WhenDialogShows(ChooseByKeys);
      EXPECT_FALSE(form.FormCreate());
      EXPECT_TRUE(TerminateRequested());
      EXPECT_EQ(TerminateExitCode(), kExitAfterError);
      EXPECT_FALSE(MainConnections().Conn_Data.Connected());
      EXPECT_EQ(CurrentDataFile, "");
      EXPECT_EQ(TIniFile(dir.path() / "INI" / "0.INI").ReadInteger("LastValues", "FirmID", 0), 0);
      CloseAll();
    }
    EXPECT_EQ(test::ReadFile(file), damaged);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
  }
}

// A start that finds the firm's defaults in place writes nothing into its
// year file, so it waits for no write lock of it: it opens the firm while
// another computer holds the file for a save.
TEST_F(FreshStart, AStartWithTheFirmsDefaultsInPlaceTakesNoWriteLockOfTheYearFile) {
  const int year = PrepareInstallation();
  const fs::path file = dir.path() / "DATA" / std::to_string(year) / "1.mdf";
  std::vector<std::string> titles;
  ASSERT_TRUE(StartChoosingTheFirm(titles));  // the firm's first start writes its defaults
  TConnection other;
  other.StandForAnotherComputer();
  other.Open(file, true);
  other.ExecSQL("BEGIN IMMEDIATE");
  MainConnections().Conn_Data.SetBusyTimeout(500);
  titles.clear();
  EXPECT_TRUE(StartChoosingTheFirm(titles));
  MainConnections().Conn_Data.SetBusyTimeout(kDefaultBusyTimeoutMs);
  other.ExecSQL("ROLLBACK");
}

// The firm's year file damaged in a page the start does not read, and changed
// since its last whole check: the start does not wait for the check, which
// reads the file through beside it; what the check finds is told as the open
// tells it, no connection stays on the file, and the program ends with the
// error's exit code; the file stays as it was.
TEST_F(FreshStart, AYearFileItsCheckFindsDamagedBesideTheStartIsToldAndEndsTheProgram) {
  const int year = PrepareInstallation();
  const fs::path file = dir.path() / "DATA" / std::to_string(year) / "1.mdf";
  std::vector<std::string> titles;
  ASSERT_TRUE(StartChoosingTheFirm(titles));  // the firm's first start writes its defaults
  test::DamageTable(file, "trn_Sale");
  const std::string damaged = test::ReadFile(file);
  {
    ResetTerminateRequest();
    CurrentFirmID = CurrentFinYearID = 0;
    TFormMain form(dir.path(), programs);
    TExpectBoxes boxes;
    boxes.Expect("The firm-year data file " + file.string() +
                 " is damaged: parts of it cannot be read (database disk image is malformed). Nothing has been "
                 "changed in it.");
    test::WhenDialogShows(ChooseByKeys);
    form.FormCreate();
    EXPECT_TRUE(test::WaitUntil([] { return TerminateRequested(); }));
    EXPECT_EQ(TerminateExitCode(), kExitAfterError);
    EXPECT_FALSE(MainConnections().Conn_Data.Connected());
    CloseAll();
  }
  EXPECT_EQ(test::ReadFile(file), damaged);
}

// After an update has changed the system file's version, the start shows
// what is new before the firm is chosen; the next start does not.
TEST_F(FreshStart, AfterAVersionChangeWhatsNewShowsOnceAndNotOnTheNextStart) {
  PrepareInstallation();
  {
    TConnection system(dir.path() / "TarnBilling.mdf");
    system.ExecSQL("UPDATE mst_Setup SET Version = 4.05");  // as the release before left it
  }
  std::ofstream(dir.path() / "WhatsNew.txt") << "Version 4.052\n- Sale bills by quarter\n";
  std::vector<std::string> titles;
  EXPECT_TRUE(StartChoosingTheFirm(titles));
  EXPECT_EQ(titles, (std::vector<std::string>{"Whats New...", "Select Firm..."}));
  titles.clear();
  EXPECT_TRUE(StartChoosingTheFirm(titles));
  EXPECT_EQ(titles, std::vector<std::string>{"Select Firm..."});
}

// An archive made by the archiver in folder from, its entries named as given
// there ("../x" kept as it is).
fs::path Archive(const fs::path& archive, const fs::path& from, const std::vector<std::string>& entries) {
  std::vector<std::string> args = {"/bin/sh", "-c",  "cd \"$0\" && exec \"$@\"", from.string(),
                                   ArchiverProgram(), "a", "-spf", "-bso0", "-bsp0", archive.string()};
  args.insert(args.end(), entries.begin(), entries.end());
  std::string errors;
  EXPECT_EQ(RunProgramCapturingErrors(args, errors), 0) << errors;
  return archive;
}

// The updater's archive and the text templates' are unpacked over the
// program folder, over older files, and deleted; the Windows tools' archives
// stay as they are.
TEST_F(StartUpSteps, TheHelperArchivesAreUnpackedOverTheProgramFolderAndDeleted) {
  startUp.PrepareProgramFolder();
  test::TScratchDir work;
  work.Write("updater/Quarrow", "#!/bin/sh\necho new updater\n");
  work.Write("updater/Quarrow.txt", "release 4.052");
  work.Write("templates/txm/Sale.txm", "sale template");
  work.Write("tools/AnyDesk.exe", "a Windows program");
  Archive(dir.path() / "Quarrow.7z", work / "updater", {"Quarrow", "Quarrow.txt"});
  Archive(dir.path() / "txm.7z", work / "templates", {"txm"});
  Archive(dir.path() / "AnyDesk.7z", work / "tools", {"AnyDesk.exe"});
  std::ofstream(dir.path() / "Quarrow") << "old updater";
  testing::internal::CaptureStderr();
  {
    TExpectBoxes none;
    startUp.UnpackHelperArchives();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(test::ReadFile(dir.path() / "Quarrow"), "#!/bin/sh\necho new updater\n");
  EXPECT_EQ(test::ReadFile(dir.path() / "Quarrow.txt"), "release 4.052");
  EXPECT_EQ(test::ReadFile(dir.path() / "txm" / "Sale.txm"), "sale template");
  EXPECT_FALSE(fs::exists(dir.path() / "Quarrow.7z"));
  EXPECT_FALSE(fs::exists(dir.path() / "txm.7z"));
  EXPECT_TRUE(fs::exists(dir.path() / "AnyDesk.7z"));
  EXPECT_FALSE(fs::exists(dir.path() / "AnyDesk.exe"));
}

// A damaged archive and one with an entry that would leave the program folder
// are told on standard error and deleted, nothing of them unpacked; the start
// goes on and opens the firm.
TEST_F(FreshStart, AnArchiveThatCannotBeUnpackedIsToldAndDeletedAndTheStartGoesOn) {
  PrepareInstallation();
  test::TScratchDir work;
  const std::string outside = "outside-" + dir.path().filename().string() + ".txt";
  work.Write("hostile/inner/Quarrow", "a hostile updater");
  work.Write("hostile/" + outside, "escaped");
  Archive(dir.path() / "Quarrow.7z", work / "hostile" / "inner", {"Quarrow", "../" + outside});
  std::ofstream(dir.path() / "txm.7z", std::ios::binary) << std::string("7z\xBC\xAF\x27\x1C", 6) << "not the rest";
  std::ofstream(dir.path() / "Quarrow") << "old updater";
  testing::internal::CaptureStderr();
  std::vector<std::string> titles;
  const bool opened = StartChoosingTheFirm(titles);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(opened);
  EXPECT_EQ(titles, std::vector<std::string>{"Select Firm..."});
  EXPECT_NE(told.find("TarnBilling: Quarrow.7z was not unpacked: The package holds "
                      "a file outside the program folder (../" + outside + ")"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("TarnBilling: txm.7z was not unpacked: "), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / outside));
  EXPECT_EQ(test::ReadFile(dir.path() / "Quarrow"), "old updater");
  EXPECT_FALSE(fs::exists(dir.path() / "Quarrow.7z"));
  EXPECT_FALSE(fs::exists(dir.path() / "txm.7z"));
}

TEST_F(FreshStart, EscapeAtTheFirstFirmSelectionEndsTheProgram) {
  fs::create_directories(programs);
  for (const char* p : {"TarnRep", "Quarrow"}) std::ofstream(programs / ExecutableName(p)) << "";
  TFormMain form(dir.path(), programs);
  TExpectBoxes boxes;
  boxes.Expect("");  // the scratch file is missing in a fresh folder
  test::WhenDialogShows([](QWidget* dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(form.FormCreate());
  EXPECT_TRUE(TerminateRequested());
  EXPECT_FALSE(form.StartUp().failed);
  EXPECT_EQ(CurrentFirmID, 0);
}

}  // namespace
}  // namespace tarn
