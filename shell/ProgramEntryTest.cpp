#include "shell/ProgramEntry.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "data/UpdateStructureUnit.h"
#include "framework/WaitMessageForm.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ReadFile;
using test::TScratchDir;

// Starts the real main program on a program folder, as a second process in
// this logon, asks it at once to end (as the desktop does when the session
// closes: the request is taken in its first event loop, so everything before
// the first dialog still runs) and returns its exit code with what it wrote to
// standard error.
struct TRun {
  int exitCode;
  std::string errors;
};

// permissionsHold: file permissions hold for the program also when the tests
// run as root (the capabilities that override them are dropped in the child).
TRun StartTarnBilling(const TScratchDir& dir, const std::filesystem::path& programFolder,
                      bool permissionsHold = false) {
  const auto errors = dir / "stderr.txt";
  std::vector<std::string> env = {"TARN_HOME=" + programFolder.string(), "TARN_RUNTIME_DIR=" + (dir / "run").string(),
                                  "QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    if (kv.rfind("TARN_HOME=", 0) && kv.rfind("TARN_RUNTIME_DIR=", 0) && kv.rfind("QT_QPA_PLATFORM=", 0))
      env.push_back(kv);
  }
  std::vector<char*> envp;
  for (auto& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);
  std::string exe = TARN_BILLING_EXE;
  char* argv[] = {exe.data(), nullptr};

  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  pid_t pid = -1;
  if (permissionsHold) {
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before);  // the child starts with it held
    pid = ::fork();
    if (pid == 0) {
      // Only system calls between fork and exec: the test process has threads.
      ::dup2(errorFile, 2);
      for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
      ::execve(exe.c_str(), argv, envp.data());
      ::_exit(127);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(errorFile);
    if (pid < 0) return {-1, "could not start " + exe};
  } else {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &blocked);  // held until the program takes it
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    int spawned = posix_spawn(&pid, exe.c_str(), &files, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return {-1, "could not start " + exe};
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 20) {
    if (waited > 120000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return {-1, "did not end: " + ReadFile(errors)};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errors)};
}

class TarnBillingEntry : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(programFolder); }
  TScratchDir dir;
  std::filesystem::path programFolder = dir / "Tarn";
};

TEST_F(TarnBillingEntry, ASecondCopyInTheSameLogonStops) {
  std::filesystem::create_directories(dir / "run");
  THeldFile firstCopy;  // the lock the running copy holds
  ASSERT_TRUE(firstCopy.Hold(dir / "run" / "TarnBilling.lock"));
  TRun second = StartTarnBilling(dir, programFolder);
  EXPECT_NE(second.exitCode, 0);
  EXPECT_NE(second.errors.find("Application Already Running"), std::string::npos) << second.errors;
  EXPECT_FALSE(std::filesystem::exists(InstanceMarkerPath(programFolder, 0)));

  firstCopy.Release();  // the first copy has ended
  TRun again = StartTarnBilling(dir, programFolder);
  EXPECT_EQ(again.exitCode, 0) << again.errors;
}

TEST_F(TarnBillingEntry, AHeldUpdaterLogStopsTheStartAndAFreeOneIsDeleted) {
  THeldFile updater;
  ASSERT_TRUE(updater.Hold(QuarrowLogPath(programFolder)));
  TRun during = StartTarnBilling(dir, programFolder);
  EXPECT_NE(during.exitCode, 0);
  EXPECT_NE(during.errors.find("Tarn-Billing updation is in progress, please open after updation"), std::string::npos)
      << during.errors;
  EXPECT_TRUE(std::filesystem::exists(QuarrowLogPath(programFolder)));
  EXPECT_FALSE(std::filesystem::exists(InstanceMarkerPath(programFolder, 0)));

  updater.Release();  // an updater that no longer runs left its log behind
  TRun after = StartTarnBilling(dir, programFolder);
  EXPECT_EQ(after.exitCode, 0) << after.errors;
  EXPECT_FALSE(std::filesystem::exists(QuarrowLogPath(programFolder)));
}

TEST_F(TarnBillingEntry, TakesTheFirstMarkerNoRunningCopyHolds) {
  THeldFile copy0, copy1;
  ASSERT_TRUE(copy0.Hold(InstanceMarkerPath(programFolder, 0)));
  ASSERT_TRUE(copy1.Hold(InstanceMarkerPath(programFolder, 1)));
  EXPECT_EQ(StartTarnBilling(dir, programFolder).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(InstanceMarkerPath(programFolder, 2)));
  EXPECT_FALSE(std::filesystem::exists(InstanceMarkerPath(programFolder, 3)));
  EXPECT_FALSE(DeleteInstanceMarkers(programFolder));  // the updater sees running copies
  EXPECT_FALSE(std::filesystem::exists(InstanceMarkerPath(programFolder, 2)));

  copy0.Release();  // the first copy ended: its number is taken again
  THeldFile next;
  EXPECT_EQ(HoldInstanceMarker(programFolder, next), 0);
  next.Release();
  copy1.Release();
  EXPECT_TRUE(DeleteInstanceMarkers(programFolder));
  EXPECT_FALSE(std::filesystem::exists(InstanceMarkerPath(programFolder, 0)));
}

TEST_F(TarnBillingEntry, RestoresTheArchiverFromItsSpareCopy) {
  const std::string program = "#!/bin/sh\nexit 0\n";
  auto spare = ProgramPath(programFolder, "TarnZip.txt");
  std::ofstream(spare, std::ios::binary) << program;
  EXPECT_EQ(StartTarnBilling(dir, programFolder).exitCode, 0);
  auto archiver = programFolder / ExecutableName("TarnZip");
  ASSERT_TRUE(std::filesystem::exists(archiver));
  EXPECT_EQ(ReadFile(archiver), program);
  EXPECT_EQ(ReadFile(spare), program);
  EXPECT_EQ(RunProgram({archiver.string()}, true), 0);  // it can be run

  // An archiver already there is left as it is.
  std::ofstream(spare, std::ios::binary) << "newer";
  RestoreArchiver(programFolder);
  EXPECT_EQ(ReadFile(archiver), program);
}

TEST_F(TarnBillingEntry, AFreshFolderGetsItsDatabaseFilesAtTheNewestVersion) {
  TRun first = StartTarnBilling(dir, programFolder);
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  for (const char* f : {"TarnBilling.mdf", "TarnLib.mdf", "TarnTemp.mdf", "TarnFlex.mdf", "Template.mdf"})
    EXPECT_TRUE(std::filesystem::exists(programFolder / f)) << f;
  TConnection system(programFolder / "TarnBilling.mdf");
  EXPECT_EQ(VersionKey(ReadSchemaVersion(system)), "4.052");
  EXPECT_TRUE(first.errors.find("Restart") == std::string::npos) << first.errors;  // no restart on a fresh file
}

TEST_F(TarnBillingEntry, ASystemFileThatCannotBeOpenedEndsTheProgramWithTheReason) {
  dir.Write("Tarn/TarnBilling.mdf", std::string(4096, 'x'));
  TRun run = StartTarnBilling(dir, programFolder);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("not a database"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(programFolder / "TarnBilling.mdf"), std::string(4096, 'x'));
}

// A system file that may not be written: the program says so, naming the
// file, and ends with an exit code of its own, not with a crash at its first
// write (the daily backup's date); the file stays as it was.
TEST_F(TarnBillingEntry, AReadOnlySystemFileIsNamedAndEndsTheProgram) {
  ASSERT_EQ(StartTarnBilling(dir, programFolder).exitCode, 0);  // the files made
  const auto file = programFolder / "TarnBilling.mdf";
  {
    TConnection system(file);
    system.ExecSQL("UPDATE mst_Setup SET BackupDays=0, BackupDate=''");  // the backup due
  }
  const std::string before = ReadFile(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  TRun run = StartTarnBilling(dir, programFolder, true);
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_NE(run.errors.find("The system file " + file.string() + " cannot be written: the file is read-only."),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("terminate"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(file), before);
}

// A program folder that takes no new file is said to be so, by name, not
// taken for a folder where every copy's marker is held.
TEST_F(TarnBillingEntry, AReadOnlyProgramFolderIsNamedAndEndsTheProgram) {
  namespace fs = std::filesystem;
  fs::permissions(programFolder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  TRun run = StartTarnBilling(dir, programFolder, true);
  fs::permissions(programFolder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_NE(run.errors.find(FolderNotWritableText(programFolder, "Permission denied")), std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("Too many copies"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::is_empty(programFolder));
}

// In a read-only program folder no marker can be made or deleted; whatever
// markers lie there, the refusal names the folder. An updater's log that
// cannot be deleted there is an update in progress.
TEST(ProgramEntryInProcess, AReadOnlyProgramFolderIsNamedWhateverLiesInIt) {
  namespace fs = std::filesystem;
  TScratchDir dir;
  setenv("TARN_RUNTIME_DIR", (dir / "run").c_str(), 1);
  const fs::path folder = dir / "Tarn";
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // Empty; with the markers of copies that ended; with the log an updater left.
  const std::vector<std::vector<std::string>> contents = {{}, {"_USER0.LOG", "_USER1.LOG"}, {"Quarrow.LOG"}};
  for (const auto& files : contents) {
    const bool updaterLog = !files.empty() && files[0] == "Quarrow.LOG";
    SCOPED_TRACE(files.empty() ? "empty" : files[0]);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : files) dir.Write("Tarn/" + f, "");
    fs::permissions(folder, readOnly);
    {
      test::TPermissionsHold permissions;
      test::TExpectBoxes boxes;
      boxes.Expect(updaterLog ? kUpdateInProgressText
                              : "The program folder " + folder.string() +
                                    " cannot be written (Permission denied): Tarn-Billing keeps its data files and "
                                    "the marks of its running copies there. Allow writing to the folder and start again.");
      TRunningInstance instance;
      EXPECT_EQ(ProgramEntry(folder, instance),
                updaterLog ? TEntryOutcome::UpdateInProgress : TEntryOutcome::FolderNotWritable);
      EXPECT_FALSE(instance.marker.IsHeld());
    }
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    size_t left = 0;
    for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++left;
    EXPECT_EQ(left, files.size());
  }
  unsetenv("TARN_RUNTIME_DIR");
}

TEST(ProgramEntryInProcess, EveryMarkerHeldRefusesToStart) {
  TScratchDir dir;
  std::vector<THeldFile> others(kInstanceMarkerCount);
  for (int n = 0; n < kInstanceMarkerCount; ++n) ASSERT_TRUE(others[n].Hold(InstanceMarkerPath(dir.path(), n)));
  setenv("TARN_RUNTIME_DIR", (dir / "run").c_str(), 1);
  test::TExpectBoxes boxes;
  boxes.Expect(kNoInstanceMarkerText);
  TRunningInstance instance;
  EXPECT_EQ(ProgramEntry(dir.path(), instance), TEntryOutcome::AllInstanceMarkersHeld);
  EXPECT_FALSE(instance.marker.IsHeld());
  unsetenv("TARN_RUNTIME_DIR");
}

TEST(WaitMessageForm, ShowsARunningBarWithoutButtons) {
  TFormWaitMessage form;
  form.ShowNow();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.size(), QSize(297, 86));
  EXPECT_EQ(form.windowTitle(), QString());
  EXPECT_EQ(form.Caption()->text(), "...Please Wait...");
  EXPECT_EQ(form.Caption()->font().pixelSize(), 29);
  EXPECT_EQ(form.Bar()->maximum(), 0);  // running without an end
  EXPECT_EQ(form._lblCounter->text(), "...");
  form.SetCounter("125 / 400");
  EXPECT_EQ(form._lblCounter->text(), "125 / 400");
  EXPECT_TRUE(form.findChildren<QAbstractButton*>().isEmpty());
}

}  // namespace
}  // namespace tarn
