#include "data/SingleFirmRestore.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <linux/capability.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <random>

#include "data/FirmYearData.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "testsupport/BackupTestFixture.h"
#include "testsupport/BoundedMemory.h"
#include "testsupport/TestArchives.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TestsInChild.h"


namespace tarn {
namespace {
namespace fs = std::filesystem;

class SingleFirmRestore : public test::TBackupFixture {
 protected:
  fs::path YearFile(int firm, int year = 2024) { return FirmYearDataPath(dir.path(), year, firm); }

  // Every table's rows with the columns that name the firm left out.
  static std::string RowsWithoutFirm(TConnection& db, const std::vector<std::string>& tables = {}) {
    std::vector<std::string> names = tables;
    if (names.empty())
      db.ForEachRow("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name", {},
                    [&](const auto&, const auto& v) { names.push_back(ValueToString(v[0])); });
    std::string out;
    for (const auto& t : names) {
      std::string columns;
      for (const auto& c : db.ColumnNames(t))
        if (c != "FirmID" && !(c == "mainID" && t.rfind("mst_Firm", 0) == 0)) columns += (columns.empty() ? "" : ", ") + c;
      out += t + ": " + test::RowsText(db, "SELECT " + columns + " FROM " + t + " ORDER BY rowid") + "\n";
    }
    return out;
  }
  const std::vector<std::string> firmTables = {"mst_Firm", "mst_Firm1", "mst_Firm2", "mst_Firm3",
                                               "mst_Firm4", "mst_Firm5", "mst_FirmYear"};
  std::string FirmRows(int firm) {
    std::string out;
    for (const auto& t : firmTables) {
      std::string columns;
      for (const auto& c : System().ColumnNames(t))
        if (c != "FirmID" && c != "mainID") columns += (columns.empty() ? "" : ", ") + c;
      out += t + ": " + test::RowsText(System(), "SELECT " + columns + " FROM " + t + " WHERE FirmID = " +
                                                     std::to_string(firm) + " ORDER BY rowid") + "\n";
    }
    return out;
  }
  // The installation as a whole: the system file's rows and every data file's bytes.
  std::string Installation() {
    std::string out = test::DatabaseDump(System());
    for (auto it = fs::recursive_directory_iterator(dir / "DATA"); it != fs::recursive_directory_iterator(); ++it)
      if (it->is_regular_file() && it->path().filename().string().rfind("_Flex", 0) != 0)
        out += "\n" + fs::relative(it->path(), dir.path()).string() + " " + test::ReadFile(it->path());
    return out;
  }
  // An archive of our format with the members as given.
  fs::path ArchiveOf(const std::string& name, const std::vector<fs::path>& members) {
    std::vector<std::string> args = {"a", "-t7z", "-bso0", "-bsp0", (dir / name).string()};
    for (const auto& m : members) args.push_back(m.string());
    std::string errors;
    EXPECT_EQ(RunArchiver(args, errors), 0) << errors;
    return dir / name;
  }
};

// A user whose hard file-size limit is 1 GB, below the default unpack limit
// of 2048 MB: the good archive is restored all the same, and one that unpacks
// to more than that limit is too large, by that limit. The restore runs in a
// child of its own, started with that hard limit and without the right to
// raise it (as a user who is not the administrator), this test's binary
// again with only the cases below chosen.
constexpr const char* kUnderLimitChild = "TARN_RESTORE_UNDER_FILE_LIMIT";

TEST_F(SingleFirmRestore, UnderAHardFileSizeLimitOf1GBTheGoodArchiveIsRestoredAndALargerOneIsTooLarge) {
  const pid_t child = test::StartTestsInChild("SingleFirmRestore.*TheLimitInTheChild", {std::string(kUnderLimitChild) + "=1"}, [] {
    const rlim_t gigabyte = rlim_t{1} << 30;
    const rlimit limit{gigabyte, gigabyte};
    if (prctl(PR_CAPBSET_DROP, CAP_SYS_RESOURCE, 0, 0, 0) != 0 && errno != EINVAL && errno != EPERM) _exit(90);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
  });
  ASSERT_GE(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the restore under the limit failed: see its output above";
}

TEST_F(SingleFirmRestore, UnderTheLimitInTheChild) {
  if (!std::getenv(kUnderLimitChild)) GTEST_SKIP() << "run by the case above, in a child";
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  ASSERT_EQ(limit.rlim_max, rlim_t{1} << 30);
  // The limit cannot be raised here: the child is an ordinary user's.
  const rlimit more{rlim_t{2} << 30, rlim_t{2} << 30};
  ASSERT_NE(setrlimit(RLIMIT_FSIZE, &more), 0);
  EXPECT_EQ(MaxUnpackedBytes(dir.path()), 2048ull << 20);
  const fs::path archive = SingleArchive();
  const std::string data = test::DatabaseDump(Data());
  Data().Close();
  fs::remove(YearFile(1));
  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(archive), "");
  EXPECT_EQ(restore.FirmName(), "Shree Traders");
  const TRestored r = restore.Restore(MainConnections());
  TConnection restored(r.file);
  EXPECT_EQ(test::DatabaseDump(restored), data);
  EXPECT_EQ(WorkLeft(), 0u);
}

// A firm with masters and documents, backed up, its files deleted and
// restored: the same rows, table by table, as an existing firm (its rows of
// the system file kept) and as a firm new to the installation (its rows added
// under a new number).
TEST_F(SingleFirmRestore, ARoundTripBringsBackTheSameRowsTableByTable) {
  const fs::path archive = SingleArchive();
  const std::string data = test::DatabaseDump(Data());
  const std::string dataWithoutFirm = RowsWithoutFirm(Data());
  const std::string firm = FirmRows(1);

  for (bool newFirm : {false, true}) {
    SCOPED_TRACE(newFirm ? "new firm" : "existing firm");
    Data().Close();
    fs::remove(YearFile(1));
    if (newFirm)
      for (const auto& t : firmTables) System().Execute("DELETE FROM " + t + " WHERE FirmID = 1");

    TSingleFirmRestore restore(dir.path());
    ASSERT_EQ(restore.Open(archive), "");
    EXPECT_EQ(restore.FirmName(), "Shree Traders");
    EXPECT_EQ(restore.FinYearID(), 2024);
    EXPECT_EQ(restore.Version(), VersionKey(ReadSchemaVersion(System())));
    EXPECT_EQ(restore.ExistingFirmID(System()), newFirm ? 0 : 1);
    const TRestored r = restore.Restore(MainConnections());
    EXPECT_EQ(r.newFirm, newFirm);
    EXPECT_EQ(r.finYearID, 2024);
    ASSERT_EQ(r.firmID, newFirm ? 2 : 1);
    EXPECT_EQ(r.file, YearFile(r.firmID));

    TConnection restored(r.file);
    if (newFirm) {
      EXPECT_EQ(RowsWithoutFirm(restored), dataWithoutFirm);
      EXPECT_EQ(FirmRows(2), firm);
      EXPECT_EQ(ValueToInteger(restored.Scalar("SELECT count(*) FROM mst_Party WHERE FirmID <> 2")), 0);
      EXPECT_EQ(ValueToInteger(restored.Scalar("SELECT count(*) FROM trn_Sale WHERE FirmID <> 2")), 0);
    } else {
      EXPECT_EQ(test::DatabaseDump(restored), data);
      EXPECT_EQ(FirmRows(1), firm);
    }
    EXPECT_EQ(WorkLeft(), 0u);
  }
}

// The data file open in the main window is the one replaced: it is closed for
// the move and opened again on the restored file.
TEST_F(SingleFirmRestore, TheOpenYearIsReplacedAndOpenedAgain) {
  const fs::path archive = SingleArchive();
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-AFTER')");
  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(archive), "");
  EXPECT_TRUE(restore.ReplacesData(System()));
  restore.Restore(MainConnections());
  ASSERT_TRUE(Data().Connected());
  EXPECT_EQ(Data().FileName(), YearFile(1));
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
  size_t files = 0;
  for (auto it = fs::directory_iterator(dir / "DATA" / "2024"); it != fs::directory_iterator(); ++it) ++files;
  EXPECT_EQ(files, 1u) << "the replaced file was not removed at the end";
}

// Another computer works in the year while it is restored: it reads the
// restored data from then on, and what it saves afterwards goes into the
// year's file, where everyone finds it. The file is written in place.
TEST_F(SingleFirmRestore, AnotherComputerInTheYearReadsTheRestoredDataAndKeepsItsLaterSaves) {
  const fs::path archive = SingleArchive();
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-AFTER')");
  TConnection other;  // the other computer's connection, open since before the restore
  other.Open(YearFile(1), true);
  EXPECT_EQ(test::RowsText(other, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2; S-AFTER");
  struct stat before {};
  ASSERT_EQ(::stat(YearFile(1).c_str(), &before), 0);

  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(archive), "");
  restore.Restore(MainConnections());

  EXPECT_EQ(test::RowsText(other, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
  other.Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-OTHER')");
  TConnection later(YearFile(1));
  EXPECT_EQ(test::RowsText(later, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2; S-OTHER");
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2; S-OTHER");
  EXPECT_EQ(ValueToString(later.Scalar("PRAGMA integrity_check")), "ok");
  struct stat after {};
  ASSERT_EQ(::stat(YearFile(1).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the year's file was replaced, not written";
  size_t files = 0;
  for (auto it = fs::directory_iterator(dir / "DATA" / "2024"); it != fs::directory_iterator(); ++it) ++files;
  EXPECT_EQ(files, 1u) << "a journal or a part was left";
}

// A year file that is no database any more is of no use to anyone: the
// restore puts the archived file in its place.
TEST_F(SingleFirmRestore, AYearFileThatIsNoDatabaseIsReplacedWhole) {
  const fs::path archive = SingleArchive();
  Data().Close();
  dir.Write(fs::relative(YearFile(1), dir.path()).string(), std::string(8192, 'x'));
  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(archive), "");
  restore.Restore(MainConnections());
  TConnection restored(YearFile(1));
  EXPECT_EQ(test::RowsText(restored, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
}

// Each archive that is not a whole single-firm archive of ours is refused with
// its message and changes nothing; nothing of it stays in the work folder.
TEST_F(SingleFirmRestore, DamagedForeignAndWrongArchivesAreRefused) {
  const fs::path good = SingleArchive();
  const std::string bytes = test::ReadFile(good);
  test::TScratchDir parts;
  Extract(good, parts.path());
  const fs::path ldf = parts / "TarnBilling.ldf", data = parts / "TarnBilling.data";

  std::string corrupt = bytes;
  for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 64 && i < corrupt.size(); ++i) corrupt[i] ^= 0x5a;
  const fs::path corruptArchive = dir.Write("TarnBilling_20242025_Corrupt.TBF", corrupt);
  const fs::path cutShort = dir.Write("TarnBilling_20242025_Cut.TBF", bytes.substr(0, bytes.size() / 2));
  const fs::path notes = dir.Write("notes.txt", "the shop's price list");
  const fs::path foreign = ArchiveOf("TarnBilling_Foreign.TBF", {notes});
  test::TScratchDir fakes;
  const fs::path fakeLdf = fakes.Write("TarnBilling.ldf", "not a database"),
                 fakeData = fakes.Write("TarnBilling.data", "not a database");
  const fs::path notDatabases = ArchiveOf("TarnBilling_Fake.TBF", {fakeLdf, fakeData});
  const fs::path full = MakeFullBackup(dir.path(), dir / "Backup", QDate(2024, 7, 1)).archive;
  fs::copy_file(full, dir / "TarnBilling_Full.TBF");
  {
    TConnection twoFirms(ldf);
    twoFirms.Execute("INSERT INTO mst_Firm (FirmName) VALUES ('Second Firm')");
  }
  const fs::path twoFirmArchive = ArchiveOf("TarnBilling_TwoFirms.TBF", {ldf, data});
  {
    TConnection single(ldf);
    single.Execute("DELETE FROM mst_Firm WHERE FirmName = 'Second Firm'");
    TConnection mixed(data);
    mixed.Execute("UPDATE mst_Party SET FirmID = 7 WHERE mainID = 2");
  }
  const fs::path otherFirmsRows = ArchiveOf("TarnBilling_OtherRows.TBF", {ldf, data});
  test::TScratchDir links;
  fs::copy_file(ldf, links / "TarnBilling.ldf");
  fs::create_symlink(YearFile(1), links / "TarnBilling.data");  // the live file itself
  std::string errors;
  ASSERT_EQ(RunArchiver({"a", "-t7z", "-snl", "-bso0", "-bsp0", (dir / "TarnBilling_Link.TBF").string(),
                         (links / "TarnBilling.ldf").string(), (links / "TarnBilling.data").string()},
                        errors),
            0)
      << errors;

  struct Case { fs::path archive; const char* refusal; };
  const Case cases[] = {
      {corruptArchive, kInvalidBackupFile},        {cutShort, kInvalidBackupFile},
      {foreign, kInvalidBackupFile},               {notDatabases, kInvalidBackupFile},
      {dir / "TarnBilling_Full.TBF", kSingleFileBackupRequire},
      {twoFirmArchive, kPleaseSelectSingleBackup}, {otherFirmsRows, kInvalidBackupFile},
      {dir / "TarnBilling_Missing.TBF", kInvalidBackupFile}, {dir / "TarnBilling_Link.TBF", kInvalidBackupFile},
  };
  const std::string before = Installation();
  for (const Case& c : cases) {
    TSingleFirmRestore restore(dir.path());
    EXPECT_EQ(restore.Open(c.archive), c.refusal) << c.archive;
    EXPECT_FALSE(restore.IsOpen());
    EXPECT_THROW(restore.Restore(MainConnections()), EDatabaseError);
    EXPECT_EQ(WorkLeft(), 0u) << c.archive;
  }
  EXPECT_EQ(Installation(), before);
}

// The work folder of a restore on a disk that is full. Where this test may
// mount one (the administrator's right), the work folder is a small
// filesystem of its own, filled but for a few pages; else the archiver is one
// that meets a full disk as 7-Zip tells it, the real one listing the archive.
class TFullWorkFolder {
 public:
  TFullWorkFolder(const fs::path& programFolder, bool mount) : temp_(programFolder / "_Temp") {
    fs::create_directories(temp_);
    mounted_ = mount && ::mount("tmpfs", temp_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
    if (mounted_) {
      struct statvfs room {};
      EXPECT_EQ(::statvfs(temp_.c_str(), &room), 0);
      const uint64_t free = uint64_t{room.f_bavail} * room.f_frsize;
      std::ofstream(temp_ / "filler", std::ios::binary) << std::string(free - std::min<uint64_t>(free, 16 << 10), 'f');
      return;
    }
    standIn_ = programFolder / "TarnZip";
    std::ofstream(standIn_) << "#!/bin/sh\n"
                               "if [ \"$1\" = x ]; then printf 'System ERROR:\\nerrno=28 : No space left on device\\n' >&2; exit 2; fi\n"
                               "exec " << FindOnPath("7zz") << " \"$@\"\n";
    fs::permissions(standIn_, fs::perms::owner_all);
  }
  ~TFullWorkFolder() {
    std::error_code ec;
    if (mounted_) ::umount2(temp_.c_str(), MNT_DETACH);
    if (!standIn_.empty()) fs::remove(standIn_, ec);
  }
  bool Mounted() const { return mounted_; }
  // What the restore left in the work folder.
  size_t Left() const {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(temp_)) n += entry.path().filename() != "filler";
    return n;
  }

 private:
  fs::path temp_, standIn_;
  bool mounted_ = false;
};

// A sound backup restored where the disk is full is refused by the disk's
// fault, not as a bad backup, and nothing is restored or left behind.
TEST_F(SingleFirmRestore, ASoundBackupOntoAFullDiskIsRefusedByTheDisksFault) {
  const fs::path archive = SingleArchive();
  const std::string before = Installation();
  for (const bool mount : {true, false}) {
    TFullWorkFolder full(dir.path(), mount);
    if (mount && !full.Mounted()) continue;  // not allowed here: the stand-in below
    TSingleFirmRestore restore(dir.path());
    EXPECT_EQ(restore.Open(archive), archive.string() + " could not be unpacked: no space left on device: nothing is restored")
        << (mount ? "a full filesystem" : "an archiver meeting a full disk");
    EXPECT_FALSE(restore.IsOpen());
    EXPECT_THROW(restore.Restore(MainConnections()), EDatabaseError);
    EXPECT_EQ(full.Left(), 0u);
    EXPECT_EQ(Installation(), before);
  }
  // With room again the same backup restores.
  TSingleFirmRestore restore(dir.path());
  EXPECT_EQ(restore.Open(archive), "");
}

// A gzip file of one member under that name, of the bytes given, whose
// trailer says it unpacks to claimed bytes (as a hostile sender can write it).
fs::path GzipClaiming(const test::TScratchDir& dir, const std::string& file, const std::string& member, uint64_t bytes,
                      uint64_t claimed) {
  const fs::path out = dir / file;
  const fs::path script = dir.Write(file + ".py",
                                    "import gzip, sys\n"
                                    "out, member = sys.argv[1], sys.argv[2]\n"
                                    "size, claimed = int(sys.argv[3]), int(sys.argv[4])\n"
                                    "with open(out, 'wb') as f:\n"
                                    "    g = gzip.GzipFile(filename=member, mode='wb', fileobj=f)\n"
                                    "    g.write(b'\\0' * size)\n"
                                    "    g.close()\n"
                                    "data = bytearray(open(out, 'rb').read())\n"
                                    "data[-4:] = claimed.to_bytes(4, 'little')\n"
                                    "open(out, 'wb').write(data)\n");
  EXPECT_EQ(RunProgram({"/usr/bin/python3", script.string(), out.string(), member, std::to_string(bytes),
                        std::to_string(claimed)},
                       true),
            0);
  return out;
}

TEST_F(SingleFirmRestore, AboveTheLimitInTheChild) {
  if (!std::getenv(kUnderLimitChild)) GTEST_SKIP() << "run by the case above, in a child";
  const TUnpackLimit limit = UnpackLimit(dir.path());
  EXPECT_EQ(limit.bytes, uint64_t{1} << 30);
  EXPECT_TRUE(limit.byFileSizeLimit);
  // Its data file unpacks to 1.5 GB: no file of this user can grow to that.
  const fs::path large =
      GzipClaiming(dir, "TarnBilling_20242025_Large.TBF", "TarnBilling.data", 1000, uint64_t{1536} << 20);
  const std::string before = Installation();
  TSingleFirmRestore restore(dir.path());
  EXPECT_EQ(restore.Open(large),
            large.string() + " is too large to restore: it unpacks to more than 1024 MB (the largest file this user may write)");
  EXPECT_FALSE(restore.IsOpen());
  EXPECT_EQ(WorkLeft(), 0u);
  EXPECT_EQ(Installation(), before);
}

// Archives that unpack to more than a restore takes, or whose entries are
// links, devices or paths out of the work folder: each is refused with its
// message before anything is unpacked (the one whose listing understates,
// once the unpacking reaches the limit, in a child of bounded memory), and
// nothing is restored or left in _Temp.
TEST_F(SingleFirmRestore, ArchivesPastTheUnpackLimitOrWithEntriesNotFilesAreRefused) {
  test::TScratchDir parts;
  Extract(SingleArchive(), parts.path());
  const fs::path ldf = parts / "TarnBilling.ldf", data = parts / "TarnBilling.data";
  const std::string ldfBytes = test::ReadFile(ldf);
  using test::TTestArchive;
  auto tar = [&](const std::string& name, const std::vector<test::TTestEntry>& entries) {
    return MakeTestArchive(dir, name, TTestArchive::Tar, entries);
  };
  // The default limit: an archive of a few kilobytes that says its data file
  // unpacks to 3 GB.
  const fs::path claims3GB = GzipClaiming(dir, "TarnBilling_20242025_Claims.TBF", "TarnBilling.data", 1000, 3ull << 30);
  EXPECT_EQ(MaxUnpackedBytes(dir.path()), 2048ull << 20);

  struct TCase {
    fs::path archive;
    std::string refusal;
  };
  const std::string before = Installation();
  auto refused = [&](const TCase& c) {
    TSingleFirmRestore restore(dir.path());
    EXPECT_EQ(restore.Open(c.archive), c.refusal) << c.archive;
    EXPECT_FALSE(restore.IsOpen());
    EXPECT_THROW(restore.Restore(MainConnections()), EDatabaseError);
    EXPECT_EQ(WorkLeft(), 0u) << c.archive;
  };
  refused({claims3GB, claims3GB.string() + " is too large to restore: it unpacks to more than 2048 MB"
                                           " (Setup.ini, [Restore] MaxUnpackedMB)"});

  // The rest at a limit of 1 MB, which the firm's real archive is within.
  TIniFile(dir / "Setup.ini").WriteInteger("Restore", "MaxUnpackedMB", 1);
  EXPECT_EQ(MaxUnpackedBytes(dir.path()), 1u << 20);
  const std::string random = [] {
    std::string bytes(3u << 20, '\0');
    std::mt19937 next(7);
    for (char& c : bytes) c = static_cast<char>(next());
    return bytes;
  }();
  test::TScratchDir big;
  const fs::path bigData = big.Write("TarnBilling.data", random);
  const fs::path listedBig = ArchiveOf("TarnBilling_20242025_Big.TBF", {ldf, bigData});
  const fs::path hidden = GzipClaiming(dir, "TarnBilling_20242025_Hidden.TBF", "TarnBilling.data", 3u << 20, 10);
  const std::string limit = " is too large to restore: it unpacks to more than 1 MB (Setup.ini, [Restore] MaxUnpackedMB)";
  const TCase cases[] = {
      {listedBig, listedBig.string() + limit},
      {tar("TarnBilling_20242025_SymLink.TBF",
           {{"TarnBilling.ldf", 'f', ldfBytes}, {"TarnBilling.data", 'l', YearFile(1).string()}}),
       kInvalidBackupFile},
      {tar("TarnBilling_20242025_HardLink.TBF",
           {{"TarnBilling.ldf", 'f', ldfBytes}, {"TarnBilling.data", 'h', "TarnBilling.ldf"}}),
       kInvalidBackupFile},
      {tar("TarnBilling_20242025_Device.TBF", {{"TarnBilling.ldf", 'f', ldfBytes}, {"TarnBilling.data", 'c', ""}}),
       kInvalidBackupFile},
      {tar("TarnBilling_20242025_Pipe.TBF", {{"TarnBilling.ldf", 'f', ldfBytes}, {"TarnBilling.data", 'p', ""}}),
       kInvalidBackupFile},
      {MakeTestArchive(dir, "TarnBilling_20242025_Out.TBF", TTestArchive::Zip,
                       {{"TarnBilling.ldf", 'f', ldfBytes}, {"../TarnBilling.data", 'f', "x"}}),
       kInvalidBackupFile},
  };
  for (const TCase& c : cases) refused(c);
  test::ReadWithin(
      256u << 20,
      [&] {
        TSingleFirmRestore restore(dir.path());
        const std::string refusal = restore.Open(hidden);
        return refusal + (WorkLeft() == 0 ? "" : " (left in _Temp)");
      },
      hidden.string() + limit);
  EXPECT_EQ(WorkLeft(), 0u);
  EXPECT_EQ(Installation(), before);
  EXPECT_FALSE(fs::exists(parts.path().parent_path() / "TarnBilling.data"));

  // The firm's own archive is within the limit and restores.
  TSingleFirmRestore restore(dir.path());
  EXPECT_EQ(restore.Open(SingleArchive()), "");
}

// The restored year is one the installation lacks: the file is put in place,
// but no year is added to the system file, and a firm it has gets no row of
// its own; a new firm's rows are the archive's (its row of the year among
// them). A restore that fails at its end leaves no row behind.
TEST_F(SingleFirmRestore, AYearTheInstallationLacksIsNotAddedToTheSystemFile) {
  const fs::path archive = SingleArchive();
  const std::string yearRow = "SELECT FinYearID, FromYear, ToYear, Description FROM mst_FinYear WHERE FinYearID = 2024";
  const std::string firmYear =
      "SELECT FirmID, FinYearID, StkMethod FROM mst_FirmYear WHERE FinYearID = 2024 ORDER BY FirmID";
  auto lackTheYear = [&] {
    Data().Close();
    fs::remove(YearFile(1));
    System().Execute("DELETE FROM mst_FinYear WHERE FinYearID = 2024");
    System().Execute("DELETE FROM mst_FirmYear WHERE FinYearID = 2024");
  };
  lackTheYear();
  // A place that cannot take the file: neither row stays.
  fs::create_directories(YearFile(1) / "inside");
  {
    TSingleFirmRestore restore(dir.path());
    ASSERT_EQ(restore.Open(archive), "");
    EXPECT_THROW(restore.Restore(MainConnections()), std::exception);
    EXPECT_EQ(test::RowsText(System(), yearRow), "");
    EXPECT_EQ(test::RowsText(System(), firmYear), "");
  }
  fs::remove_all(YearFile(1));
  for (bool newFirm : {false, true}) {
    SCOPED_TRACE(newFirm ? "new firm" : "existing firm");
    if (newFirm) {
      lackTheYear();
      for (const auto& t : firmTables) System().Execute("DELETE FROM " + t + " WHERE FirmID = 1");
    }
    TSingleFirmRestore restore(dir.path());
    ASSERT_EQ(restore.Open(archive), "");
    const std::string systemBefore = test::DatabaseDump(System());
    const TRestored r = restore.Restore(MainConnections());
    EXPECT_EQ(r.finYearID, 2024);
    EXPECT_EQ(test::RowsText(System(), yearRow), "");
    EXPECT_EQ(test::RowsText(System(), firmYear), newFirm ? std::to_string(r.firmID) + "|2024|Average" : "");
    if (!newFirm) {
      EXPECT_EQ(test::DatabaseDump(System()), systemBefore) << "nothing written for a firm it has";
    }
    EXPECT_TRUE(fs::exists(YearFile(r.firmID)));
  }
}

// A restore that fails at its end (the system file cannot take its rows while
// another computer reads it, or the file cannot be put in its place) leaves
// the installation as it was: no firm rows, and the file that stood in the
// restored file's place as it was.
TEST_F(SingleFirmRestore, AFailureAtTheEndLeavesTheInstallationAsItWas) {
  const fs::path archive = SingleArchive();
  System().Execute("UPDATE mst_Firm SET FirmName = 'Shree Traders (Old)' WHERE FirmID = 1");
  Data().Close();
  fs::create_directories(YearFile(2).parent_path());
  fs::copy_file(YearFile(1), YearFile(2));  // a file a removed firm left in the new firm's place
  const std::string before = Installation();

  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(archive), "");
  TConnection reader;
  reader.Open(dir / "TarnBilling.mdf", true);
  reader.ExecSQL("BEGIN; SELECT count(*) FROM mst_Firm;");
  System().SetBusyTimeout(50);
  EXPECT_THROW(restore.Restore(MainConnections()), EDatabaseError);
  reader.ExecSQL("COMMIT");
  EXPECT_EQ(Installation(), before);

  // A place that cannot take the file (a folder of that name): the firm's
  // rows, committed already, go again.
  fs::rename(YearFile(2), dir / "left.mdf");
  fs::create_directories(YearFile(2) / "inside");
  const std::string withFolder = Installation();
  EXPECT_THROW(restore.Restore(MainConnections()), std::exception);
  EXPECT_EQ(Installation(), withFolder);
  fs::remove_all(YearFile(2));
  fs::rename(dir / "left.mdf", YearFile(2));

  // With the reader gone and the place free the same restore goes through
  // (under the next number: the one given back is not used again).
  const TRestored r = restore.Restore(MainConnections());
  EXPECT_EQ(r.firmID, 3);
  EXPECT_TRUE(r.newFirm);
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID FROM mst_Firm WHERE FirmName = 'Shree Traders'"), "3");
  EXPECT_EQ(test::RowsText(System(), "SELECT count(*) FROM mst_Firm4 WHERE FirmID = 3"), "1");
  TConnection placed(YearFile(3));
  EXPECT_EQ(test::RowsText(placed, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
  EXPECT_TRUE(fs::exists(YearFile(2)));  // the other file stays where it was
}

// The year is the one the file's rows belong to: a stray bill of the year
// before does not send the file into that year's place.
TEST_F(SingleFirmRestore, AStrayRowOfAnotherYearDoesNotMoveTheFile) {
  // mst_ItemOp comes first in name order: its first row alone would say 2023.
  Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening) VALUES (2023, 1, 5)");
  TSingleFirmRestore restore(dir.path());
  ASSERT_EQ(restore.Open(SingleArchive()), "");
  EXPECT_EQ(restore.FinYearID(), 2024);
}

}  // namespace
}  // namespace tarn
