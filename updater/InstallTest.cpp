/*
 * Runs whole installs against a scratch program folder, with real archives sealed by a key made
 * for the test. The Install tests call InstallPackage directly and compare the folder's files, the
 * day's backup archive and the update log before and after. The OfflineUpdate tests go one level
 * up, through RunOfflineUpdate: they place a package with its seal beside it, then check the
 * return value, the boxes shown and whether the main program started. The last one runs the built
 * program itself as a separate process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Backups.h"
#include "platform/MarkerFile.h"
#include "testsupport/TestArchives.h"
#include "updater/DownloadRules.h"
#include "updater/Install.h"
#include "updater/Quarrow.h"
#include "updater/UpdaterFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// The entries of an archive as the archiver lists them.
std::vector<std::string> Entries(const fs::path& archive) {
  // The archiver's technical listing gives each entry a block of "name = value" lines. The path
  // starts 7 characters after the match, the length of "Path = ", and runs to the end of its line;
  // the next search goes on from there.
  std::string listing;
  EXPECT_EQ(RunProgramCapturingOutput({test::Archiver(), "l", "-slt", "-ba", archive.string()}, listing), 0);
  std::vector<std::string> paths;
  size_t at = 0;
  while ((at = listing.find("Path = ", at)) != std::string::npos) {
    const size_t end = listing.find('\n', at);
    paths.push_back(listing.substr(at + 7, end - at - 7));
    at = end;
  }
  return paths;
}

// Callers pass a tail with a leading slash, such as "/TarnBilling.mdf", so that the copy inside an
// update's folder matches while the day's own copy at the archive's root does not.
bool HasEntryEndingIn(const std::vector<std::string>& entries, const std::string& tail) {
  for (const auto& e : entries)
    if (e.size() >= tail.size() && e.compare(e.size() - tail.size(), tail.size(), tail) == 0) return true;
  return false;
}

// Each test gets a fresh program folder, release key and scratch folder, so none depends on what
// another installed.
class Install : public ::testing::Test {
 protected:
  test::TProgramFolder folder;
  test::TTestReleaseKey key;
  test::TScratchDir work;

  // Seals the package as it is at this moment: a test that wants a damaged package changes the
  // bytes after this call. Backup stays on and keepUnlessInstalled off, the defaults, so
  // InstallPackage deletes the package file whatever the outcome. The seal's name is given apart
  // from the file's own, which lets a test use any file name.
  TInstallRequest Request(const fs::path& package, const std::string& name = kReleasePackage) {
    TInstallRequest r;
    r.programFolder = folder.path;
    r.package = package;
    r.seal = key.Seal(package, name, "2.5");
    r.publicKey = key.PublicHex();
    return r;
  }
};

TEST_F(Install, ReleaseGoesInWholeAfterABackupOfEveryDatabase) {
  // The day's own backup is there already: the update's copy joins it.
  const fs::path archive = UpdateBackupArchive(folder.path, {}, QDate::currentDate());
  // Puts the plain copy into the same archive the update will use, so the checks below can tell
  // the two copies apart by their paths.
  ASSERT_TRUE(MakeFullBackup(folder.path, archive.parent_path(), QDate::currentDate()).done);
  const fs::path package = test::MakePackage(work, kReleasePackage,
                                             {{"Release.txt", "2.5"}, {"Report/New.tqr", "layout"}, {"TarnRep.txt", "new"}});
  const TInstallResult result = InstallPackage(Request(package));
  ASSERT_TRUE(result.done) << result.message;
  EXPECT_EQ(folder.Read("Release.txt"), "2.5");
  EXPECT_EQ(folder.Read("TarnRep.txt"), "new");
  EXPECT_EQ(folder.Read("Report/New.tqr"), "layout");
  EXPECT_FALSE(fs::exists(package));
  // A default-constructed iterator is the end, so equality means that _Temp is empty: the checked
  // copy, the staging folder and the place of the replaced files are all removed.
  EXPECT_EQ(fs::directory_iterator(folder.path / "_Temp") == fs::directory_iterator(), true)
      << "the staging folder is gone";

  // Entries at the root come from the day's own backup, those below a folder from the update.
  const auto entries = Entries(archive);
  EXPECT_TRUE(std::find(entries.begin(), entries.end(), "TarnBilling.mdf") != entries.end()) << "the day's own copy stays";
  EXPECT_TRUE(HasEntryEndingIn(entries, "/TarnBilling.mdf")) << "the system file before the update";
  EXPECT_TRUE(HasEntryEndingIn(entries, "/Data/2024/1.mdf")) << "every firm's data file before the update";
  EXPECT_NE(test::ReadFile(UpdateLogPath(folder.path)).find("Installed TarnBillingUpdate.7z"), std::string::npos);

  // A second update of the day adds its copy beside the first.
  const fs::path again = test::MakePackage(work, "again/TarnBillingUpdate.7z", {{"Release.txt", "2.6"}});
  // The backup is labelled with the time as HHmmss. Two updates within one second would get the
  // same label, and the count below would not reach 2.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_TRUE(InstallPackage(Request(again)).done);
  // Counts the updates' top folders: entries that start with "BeforeUpdate_", have more than the
  // bare prefix and hold no slash. Files inside those folders are passed over, so each update
  // counts once.
  int copies = 0;
  for (const auto& e : Entries(archive))
    if (e.size() > 16 && e.rfind("BeforeUpdate_", 0) == 0 && e.find('/') == std::string::npos) ++copies;
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(folder.Read("Release.txt"), "2.6");
}

// A zip package written by Python's zipfile, whose entries' modes have no
// kind: its files and folders install as any package's.
TEST_F(Install, AZipWhoseModesHaveNoKindInstalls) {
  // The file is called .zip while its seal is made out for kReleasePackage, Request's default
  // name.
  const fs::path package = MakeTestArchive(work, "python/TarnBillingUpdate.zip", test::TTestArchive::Zip,
                                           {{"Release.txt", 'F', "2.5"}, {"Report", 'D', ""}, {"Report/New.tqr", 'X', "layout"}});
  const TInstallResult result = InstallPackage(Request(package));
  ASSERT_TRUE(result.done) << result.message;
  EXPECT_EQ(folder.Read("Release.txt"), "2.5");
  EXPECT_EQ(folder.Read("Report/New.tqr"), "layout");
}

// InstallPackage goes no further when the backup reports a failure, so having nothing to copy must
// count as done, and no empty archive may appear.
TEST_F(Install, AFolderWithoutDatabasesHasNothingToBackUp) {
  fs::remove(folder.path / "TarnBilling.mdf");
  fs::remove_all(folder.path / "DATA");
  const fs::path package = test::MakePackage(work, kReleasePackage, {{"Release.txt", "2.5"}});
  const TInstallResult result = InstallPackage(Request(package));
  ASSERT_TRUE(result.done) << result.message;
  EXPECT_EQ(folder.Read("Release.txt"), "2.5");
  EXPECT_FALSE(fs::exists(UpdateBackupArchive(folder.path, {}, QDate::currentDate())));
}

// Each case must fail with its own message and leave the program folder as it was. InstallPackage
// looks at the seal before the entries, so the archives with bad entries carry a valid seal;
// otherwise the seal's refusal would hide the one under test.
TEST_F(Install, FaultyPackagesInstallNothing) {
  struct TCase {
    const char* what;
    // Built when its turn comes, in the loop, and not while the table is set up.
    std::function<TInstallRequest()> make;
    const char* message;
  };
  const std::vector<TCase> cases = {
      {"one byte changed after signing",
       [&] {
         const fs::path p = test::MakePackage(work, "t1/TarnBillingUpdate.7z", {{"Release.txt", "2.5"}});
         // Sealed first, then damaged: the order makes the digest stale.
         TInstallRequest r = Request(p);
         std::string bytes = test::ReadFile(p);
         // Flips a single bit in the middle. The file keeps its length, so the digest is what
         // gives the change away.
         bytes[bytes.size() / 2] ^= 0x01;
         std::ofstream(p, std::ios::binary) << bytes;
         return r;
       },
       "its SHA-256 digest differs"},
      {"a path that leaves the program folder",
       [&] { return Request(test::MakeRawZip(work, "evil.zip", {{"../evil.txt", "x"}, {"Release.txt", "6.6"}})); },
       "holds a file outside the program folder (../evil.txt)"},
      {"a path deeper that climbs out",
       [&] { return Request(test::MakeRawZip(work, "evil2.zip", {{"Report/../../evil.txt", "x"}})); },
       "holds a file outside the program folder"},
      {"an absolute path",
       [&] { return Request(test::MakeRawZip(work, "abs.zip", {{"/tmp/evil.txt", "x"}})); },
       "holds a file outside the program folder"},
      {"not an archive at all",
       [&] { return Request(work.Write("junk/TarnBillingUpdate.7z", std::string(2000, 'j'))); },
       "cannot be read by the archiver"},
      {"no seal published",
       [&] {
         TInstallRequest r = Request(test::MakePackage(work, "t5/TarnBillingUpdate.7z", {{"Release.txt", "2.5"}}));
         r.seal = {};
         return r;
       },
       "carries no digest and signature"},
      {"a file where the folder has a folder",
       [&] {
         // Release.txt may go in first: it must come back as it was.
         return Request(test::MakePackage(work, "t6/TarnBillingUpdate.7z",
                                          {{"Release.txt", "2.5"}, {"DATA", "a file over the data folder"}}));
       },
       "could not be put in place"},
      {"no package at all", [&] { return Request(work / "nothing.7z"); }, "No update package was found"},
      // Entries that are not plain files or folders, as each kind of archive tells them.
      {"a hard link in a tar",
       [&] {
         // For a link the third field is its target, for a file its content. The link's own path
         // lies inside the program folder, so a check of paths alone would let it through.
         return Request(MakeTestArchive(work, "hard.tar", test::TTestArchive::Tar,
                                        {{"Release.txt", 'f', "2.5"}, {"TarnRep.txt", 'h', "Release.txt"}}));
       },
       "The package holds a hard link (TarnRep.txt): nothing is installed."},
      {"a symbolic link in a tar",
       [&] {
         return Request(MakeTestArchive(work, "sym.tar", test::TTestArchive::Tar,
                                        {{"Release.txt", 'f', "2.5"}, {"TarnRep.txt", 'l', "/etc/passwd"}}));
       },
       "The package holds a symbolic link (TarnRep.txt): nothing is installed."},
      {"a device in a tar",
       [&] { return Request(MakeTestArchive(work, "dev.tar", test::TTestArchive::Tar, {{"Null", 'c', ""}})); },
       "The package holds a device (Null)"},
      {"a pipe in a tar",
       [&] { return Request(MakeTestArchive(work, "pipe.tar", test::TTestArchive::Tar, {{"Pipe", 'p', ""}})); },
       "The package holds an entry that is neither a file nor a folder (Pipe)"},
      {"a symbolic link in a zip",
       [&] {
         return Request(MakeTestArchive(work, "sym.zip", test::TTestArchive::Zip,
                                        {{"Release.txt", 'f', "2.5"},
                                         {"Report", 'd', ""},
                                         {"Report/New.tqr", 'l', "../../x"}}));
       },
       "The package holds a symbolic link (Report/New.tqr)"},
      {"a symbolic link in a 7z",
       [&] {
         return Request(MakeTestArchive(work, "sym.7z", test::TTestArchive::SevenZip,
                                        {{"Release.txt", 'f', "2.5"}, {"TarnRep.txt", 'l', "/etc/passwd"}}));
       },
       "The package holds a symbolic link (TarnRep.txt)"},
  };
  for (const auto& c : cases) {
    // Without this the archive of an earlier case would satisfy the backup check at the end of the
    // loop.
    fs::remove_all(folder.path / "Backup");
    const auto before = folder.Digests();
    const TInstallRequest request = c.make();
    const TInstallResult result = InstallPackage(request);
    EXPECT_FALSE(result.done) << c.what;
    // The messages carry file names and codes around the expected part, so a part is searched for
    // and not the whole compared.
    EXPECT_NE(result.message.find(c.message), std::string::npos) << c.what << ": " << result.message;
    EXPECT_EQ(folder.Digests(), before) << c.what;
    EXPECT_FALSE(fs::exists(folder.dir / "evil.txt")) << c.what;
    EXPECT_FALSE(fs::exists(folder.path / "evil.txt")) << c.what;
    // LogUpdate turns line breaks into spaces, so this also needs the message to be a single line.
    EXPECT_NE(test::ReadFile(UpdateLogPath(folder.path)).find("Not installed: " + result.message), std::string::npos)
        << c.what;
    // The day's copy of the system file is made first, whatever the package turns out to be.
    EXPECT_TRUE(fs::exists(UpdateBackupArchive(folder.path, {}, QDate::currentDate()))) << c.what;
  }
  // Where the absolute path of the "abs.zip" case points.
  EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
}

// The running program is looked for before everything else, ahead of the backup and the package.
// What counts is a marker somebody holds, not one that merely exists: number 7 is held and stays,
// number 3 is not held and is cleared away by the count.
TEST_F(Install, RefusedWhileAMainProgramRuns) {
  THeldFile running;
  ASSERT_TRUE(running.Hold(InstanceMarkerPath(folder.path, 7)));
  // A marker a crashed copy left behind is no running copy.
  std::ofstream(InstanceMarkerPath(folder.path, 3)) << "";
  const auto before = folder.Digests();
  const fs::path package = test::MakePackage(work, kReleasePackage, {{"Release.txt", "2.5"}});
  const TInstallResult result = InstallPackage(Request(package));
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.message, kCloseAllText);
  EXPECT_EQ(folder.Digests(), before);
  EXPECT_FALSE(fs::exists(InstanceMarkerPath(folder.path, 3)));
  EXPECT_TRUE(fs::exists(InstanceMarkerPath(folder.path, 7)));
  running.Release();
  // With the hold given up the same folder counts as free, so an update could go ahead.
  EXPECT_EQ(CountRunningInstances(folder.path), 0);
}

// The offline package sits in the user's own folder, with its seal beside it.
class OfflineUpdate : public Install {
 protected:
  TUpdateSettings settings;
  // Kept apart from the program folder. work belongs to the base class and is therefore
  // constructed before this initializer uses it.
  fs::path own = work / "own";

  void SetUp() override {
    fs::create_directories(own);
    // Owner rights alone: an offline package in a folder that others can write is refused, as a
    // test below shows, and the default rights depend on the user's mask.
    fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
    settings.offlinePackage = own / kReleasePackage;
    settings.publicKey = key.PublicHex();
  }
  // The seal is computed from the placed copy and written beside it. Overwriting matters because a
  // refused package stays where it is, and the next round places its own over it.
  void PlacePackage(const std::string& release) {
    const fs::path made = test::MakePackage(work, "made-" + release + ".7z", {{"Release.txt", release}});
    fs::copy_file(made, settings.offlinePackage, fs::copy_options::overwrite_existing);
    test::WriteSealFile(SealFileOf(settings.offlinePackage), key.Seal(settings.offlinePackage, kReleasePackage, release));
  }
};

TEST_F(OfflineUpdate, InstallsAndStartsTheMainProgram) {
  PlacePackage("2.5");
  // No box is announced, as a successful update shows none.
  test::TExpectBoxes boxes;
  EXPECT_EQ(RunOfflineUpdate(folder.path, settings, false, 0), 0);
  EXPECT_EQ(folder.Read("Release.txt"), "2.5");
  EXPECT_FALSE(fs::exists(settings.offlinePackage));
  // InstallPackage deletes the package alone; the seal file beside it has to be cleared by the
  // offline update.
  EXPECT_FALSE(fs::exists(SealFileOf(settings.offlinePackage)));
  EXPECT_TRUE(folder.MainStarted());
  EXPECT_FALSE(fs::exists(folder.path / "TarnBilling.Bak"));
}

// A refusal returns 1 and shows one box, yet the user still ends up with the old program running
// and the package kept for a later try.
TEST_F(OfflineUpdate, RefusalsAreShownAndTheOldProgramStarts) {
  struct TCase {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  };
  // Declared outside the table and the loop, so that the case can take the hold and the next
  // round, or the end of the test, can give it up.
  THeldFile running;
  const std::vector<TCase> cases = {
      {"a folder others can write", [&] {
         PlacePackage("2.5");
         fs::permissions(own, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
       }, "can be written by other users"},
      {"a running main program", [&] {
         PlacePackage("2.5");
         // An assertion inside a lambda leaves only the lambda; the test itself would go on.
         ASSERT_TRUE(running.Hold(InstanceMarkerPath(folder.path, 0)));
       }, kCloseAllText},
  };
  for (const auto& c : cases) {
    // Undoes what the previous round arranged. started.txt goes too, or MainStarted would answer
    // for an earlier start.
    fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
    running.Release();
    fs::remove(folder.path / "started.txt");
    c.arrange();
    // Taken after arrange, so that what the case itself puts in place is not mistaken for a change
    // by the update.
    const auto before = folder.Digests();
    {
      test::TExpectBoxes boxes;
      boxes.Expect("", mrOk);
      EXPECT_EQ(RunOfflineUpdate(folder.path, settings, false, 0), 1) << c.what;
      // The count is asserted first, because the next line reads the first text.
      ASSERT_EQ(boxes.Texts().size(), 1u) << c.what;
      EXPECT_NE(boxes.Texts()[0].find(c.message), std::string::npos) << c.what << ": " << boxes.Texts()[0];
    }
    EXPECT_EQ(folder.Digests(), before) << c.what;
    EXPECT_TRUE(folder.MainStarted()) << c.what;
    // Nothing installed: the package and its seal are still there to be installed later.
    EXPECT_TRUE(fs::exists(settings.offlinePackage)) << c.what;
    EXPECT_TRUE(fs::exists(SealFileOf(settings.offlinePackage))) << c.what;
  }
  // Once nothing stands in its way the same package goes in.
  running.Release();
  fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
  {
    test::TExpectBoxes boxes;
    EXPECT_EQ(RunOfflineUpdate(folder.path, settings, false, 0), 0);
  }
  EXPECT_EQ(folder.Read("Release.txt"), "2.5");
  EXPECT_FALSE(fs::exists(settings.offlinePackage));
}

// Without a package the day's archive of the system file is made all the
// same, no window shows, and the old program starts.
TEST_F(OfflineUpdate, WithoutAPackageTheSystemFileIsArchivedAndNothingShown) {
  const auto before = folder.Digests();
  {
    test::TExpectBoxes boxes;
    // Returns 1, since nothing was installed, but announces no box: a missing package is told in
    // the log and not to the user.
    EXPECT_EQ(RunOfflineUpdate(folder.path, settings, false, 0), 1);
  }
  EXPECT_EQ(folder.Digests(), before);
  // The name is spelled out here and not taken from UpdateBackupArchive, so the test holds the
  // format itself: the prefix, then day, month and four-digit year without separators.
  const fs::path archive =
      folder.path / "Backup" / ("TarnBilling_" + QDate::currentDate().toString("ddMMyyyy").toStdString() + ".7z");
  EXPECT_TRUE(fs::is_regular_file(archive));
  EXPECT_FALSE(fs::exists(folder.path / "TarnBilling.Bak"));
  EXPECT_TRUE(folder.MainStarted());
  const std::string log = test::ReadFile(UpdateLogPath(folder.path));
  // InstallPackage looks for the package after the backup, which is why the archive exists
  // although this line was logged.
  EXPECT_NE(log.find("No update package was found at " + settings.offlinePackage.string()), std::string::npos) << log;
}

// The sibling's package is the program folder's Update/Tarnupdate.zip, not
// one beside the main program's offline package.
TEST_F(OfflineUpdate, TheSiblingsPackageIsTheProgramFoldersUpdateFolders) {
  // The last argument chooses the sibling: true gives the package in the program folder and leaves
  // the configured offline package out of account.
  EXPECT_EQ(OfflinePackageOf(folder.path, settings, true), folder.path / "Update" / "Tarnupdate.zip");
  EXPECT_EQ(OfflinePackageOf(folder.path, settings, false), settings.offlinePackage);
  {
    // Gives the sibling a real database to back up, under the file name AuditTarget uses. The
    // inner block closes the connection before the update copies the file.
    TConnection auditData(folder.path / "TarnAudit.dll");
    auditData.ExecSQL("CREATE TABLE mst_Setup (SetupID INTEGER)");
  }
  const fs::path audit = folder.path / ExecutableName("TarnAudit");
  // A small script plays the sibling program: started, it adds a line to audit.txt in its own
  // folder. It needs the execute right set below.
  std::ofstream(audit) << "#!/bin/sh\necho started >> \"$(dirname \"$0\")/audit.txt\"\n";
  fs::permissions(audit, fs::perms::owner_all);
  fs::create_directories(folder.path / "Update");
  const fs::path package = folder.path / "Update" / "Tarnupdate.zip";
  const fs::path made = test::MakePackage(work, "made-audit.7z", {{"Release.txt", "audit 1.1"}});
  fs::copy_file(made, package);
  // The seal is made out for the sibling's own package name, not for kReleasePackage.
  test::WriteSealFile(SealFileOf(package), key.Seal(package, "Tarnupdate.zip", "1.1"));
  // A package beside the main program's offline package is not the sibling's.
  fs::copy_file(made, own / "Tarnupdate.zip");
  {
    test::TExpectBoxes boxes;
    EXPECT_EQ(RunOfflineUpdate(folder.path, settings, true, 0), 0);
  }
  EXPECT_EQ(folder.Read("Release.txt"), "audit 1.1");
  EXPECT_FALSE(fs::exists(package));
  // The package in the other folder is neither installed nor deleted.
  EXPECT_TRUE(fs::exists(own / "Tarnupdate.zip"));
  // The program is started detached and nobody waits for it, so its file may appear a little after
  // the update has returned.
  EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(folder.path / "audit.txt"); }));
}

// A sealed tar package with a hard link or a symbolic link among its files is
// refused before anything is unpacked, the day's copy of the system file made
// first all the same; the refusal is shown once and written to the update log
// in one line after the backup's, and the old program starts.
TEST_F(OfflineUpdate, ATarWithALinkIsRefusedAfterTheBackupInOneLogLine) {
  struct TCase {
    char kind;
    std::string line;
  };
  // The texts are written as the log has them, with the prefix; the box shows the same message
  // without it.
  const TCase cases[] = {
      {'h', "Not installed: The package holds a hard link (TarnRep.txt): nothing is installed."},
      {'l', "Not installed: The package holds a symbolic link (TarnRep.txt): nothing is installed."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh log each round, so that the two lines counted below belong to this round.
    fs::remove(UpdateLogPath(folder.path));
    fs::remove(folder.path / "started.txt");
    const fs::path made = MakeTestArchive(work, std::string("link-") + c.kind + ".tar", test::TTestArchive::Tar,
                                          {{"Release.txt", 'f', "2.5"}, {"TarnRep.txt", c.kind, "Release.txt"}});
    // The tar's bytes go under the release package's usual name; the seal is then made from the
    // placed file, so it is valid and the refusal comes from the entries.
    fs::copy_file(made, settings.offlinePackage, fs::copy_options::overwrite_existing);
    test::WriteSealFile(SealFileOf(settings.offlinePackage), key.Seal(settings.offlinePackage, kReleasePackage, "2.5"));
    const auto before = folder.Digests();
    {
      test::TExpectBoxes boxes;
      // Cuts off the prefix that InstallPackage adds for the log, leaving the message the user
      // sees.
      boxes.Expect(c.line.substr(std::string("Not installed: ").size()));
      EXPECT_EQ(RunOfflineUpdate(folder.path, settings, false, 0), 1);
    }
    EXPECT_EQ(folder.Digests(), before);
    EXPECT_TRUE(fs::exists(UpdateBackupArchive(folder.path, {}, QDate::currentDate()))) << "no backup was made";
    std::string log = test::ReadFile(UpdateLogPath(folder.path));
    // One line for the backup and one for the refusal: the offline update must not log the refusal
    // a second time.
    ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    // The time stamp takes 19 characters and a space follows, so the text starts at 20; the 12
    // characters compared are the start of "Backed up into".
    EXPECT_EQ(log.substr(20, 12), "Backed up in") << log;
    // "yyyy-MM-dd HH:mm:ss " and the line.
    const std::string last = log.substr(log.find('\n') + 1);
    // The rest of the log is compared, line end included, so nothing may follow the refusal.
    EXPECT_EQ(last.substr(20), c.line + "\n");
    EXPECT_TRUE(fs::exists(settings.offlinePackage));  // nothing installed: kept
    EXPECT_TRUE(folder.MainStarted());
  }
}

// Covers what the direct calls leave out: the command word, the settings file and the exit code.
// The settings name the package but no key, so the one in the test's settings object never reaches
// the program.
TEST_F(OfflineUpdate, TheProgramRunsItWithoutAWindow) {
  PlacePackage("2.7");
  const fs::path config = work / "config";
  fs::create_directories(config / "TarnBilling");
  // The program finds this file through XDG_CONFIG_HOME, set below, and the program folder through
  // TARN_HOME.
  std::ofstream(config / "TarnBilling" / "Quarrow.ini") << "[Offline]\nPackage=" << settings.offlinePackage.string() << "\n";
  // The program checks with its own release key: a package sealed with the
  // test's key is refused, the old files stay and the main program starts.
  const auto before = folder.Digests();
  // The child process inherits both variables. They are removed again right after the run, before
  // anything is checked, so that later tests in this process do not see them.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("TARN_HOME", folder.path.c_str(), 1);
  // Offscreen, the program's box of the refusal goes to its standard error.
  std::string errors;
  const int rc = RunProgramCapturingErrors({QUARROW_EXE, "OFFLINEUPDATE"}, errors);
  unsetenv("TARN_HOME");
  unsetenv("XDG_CONFIG_HOME");
  // The exit code is the 1 that RunOfflineUpdate returns when nothing was installed.
  EXPECT_EQ(rc, 1) << errors;
  EXPECT_NE(errors.find("is not signed with the release key"), std::string::npos) << errors;
  EXPECT_EQ(folder.Digests(), before);
  EXPECT_TRUE(folder.MainStarted());
  EXPECT_TRUE(fs::exists(settings.offlinePackage));  // refused: the only copy is kept
  // The same reason must reach the log, for support, as well as the box.
  EXPECT_NE(test::ReadFile(UpdateLogPath(folder.path)).find("is not signed with the release key"), std::string::npos);
}

}  // namespace
}  // namespace tarn
