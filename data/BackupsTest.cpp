#include "data/Backups.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/GlobalVarUnit.h"
#include "platform/FileCheckMemo.h"
#include "testsupport/BackupTestFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {
namespace fs = std::filesystem;

TEST(BackupNames, DayYearsAndFirmNameAsTheArchivesCarryThem) {
  EXPECT_EQ(FullBackupName(QDate(2021, 4, 5)), "TarnBilling_05042021.7z");
  struct Case { const char* firm; int from; QDate day; const char* name; };
  const Case cases[] = {
      {"A & B Traders", 2020, QDate(2021, 6, 1), "TarnBilling_20202021_A___B_Traders_01062021.TBF"},
      {"M/s. Star & Co.", 2024, QDate(2024, 12, 31), "TarnBilling_20242025_M_s__Star___Co__31122024.TBF"},
      {"Shree", 2019, QDate(2020, 1, 9), "TarnBilling_20192020_Shree_09012020.TBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(SingleBackupName(c.from, c.from + 1, c.firm, c.day), c.name) << c.firm;
}

class Backups : public test::TBackupFixture {
 protected:
  // An archiver of its own in the program folder, taken before 7zz.
  void FakeArchiver(const std::string& script) {
    const fs::path program = dir / "TarnZip";
    std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
    ::chmod(program.c_str(), 0755);
  }
  std::string Bytes(const fs::path& file) { return test::ReadFile(file); }
};

// The whole installation while it runs: every database file of the data
// folder is in the archive, copied as it stood committed, and the archive
// passes the archiver's own test.
TEST_F(Backups, AFullBackupOfARunningInstallationHoldsEveryDatabaseFile) {
  AddYear(2025);
  OpenYear(1, 2025);  // a second year's file, open now
  OpenYear(1, 2024);
  TConnection other;  // another computer in the middle of a bill
  other.Open(dir / "DATA" / "2024" / "1.mdf", true);
  other.ExecSQL("BEGIN IMMEDIATE; INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-UNSAVED')");
  std::ofstream(dir / "DATA" / "2024" / "1.mdf.abc.part") << "half a file";
  std::ofstream(CheckMemoPath(dir / "DATA" / "2024" / "1.mdf")) << "the last whole check";

  const TBackupResult made = MakeFullBackup(dir.path(), dir / "Backup", QDate(2024, 7, 1));
  other.ExecSQL("ROLLBACK");
  ASSERT_TRUE(made.done) << made.error;
  EXPECT_EQ(made.archive, dir / "Backup" / "TarnBilling_01072024.7z");
  EXPECT_EQ(Tested(made.archive), 0);

  std::set<std::string> expected = {"TarnBilling.mdf", "Data"};
  for (auto it = fs::recursive_directory_iterator(dir / "DATA"); it != fs::recursive_directory_iterator(); ++it)
    if (it->path().extension() == ".mdf" || it->is_directory())
      expected.insert("Data/" + fs::relative(it->path(), dir / "DATA").string());
  EXPECT_TRUE(expected.count("Data/2024/1.mdf") && expected.count("Data/2025/1.mdf") &&
              expected.count("Data/_FlexPC1.mdf"));
  EXPECT_EQ(Members(made.archive), expected);

  test::TScratchDir out;
  Extract(made.archive, out.path());
  TConnection copy(out / "Data/2024/1.mdf");
  EXPECT_EQ(ValueToString(copy.Scalar("PRAGMA integrity_check")), "ok");
  EXPECT_EQ(test::RowsText(copy, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
  TConnection system(out / "TarnBilling.mdf");
  EXPECT_EQ(test::RowsText(system, "SELECT FirmName FROM mst_Firm"), "Shree Traders");
  EXPECT_TRUE(System().Connected() && Data().Connected());
  EXPECT_EQ(WorkLeft(), 0u);
}

// A backup the archiver did not make is reported with its reason, leaves no
// archive of the name, and the day's earlier archive stays as it was.
TEST_F(Backups, AFailedBackupIsReportedAndLeavesTheEarlierArchive) {
  const TBackupResult first = MakeFullBackup(dir.path(), dir / "Backup", QDate(2024, 7, 1));
  ASSERT_TRUE(first.done) << first.error;
  const std::string earlier = Bytes(first.archive);
  struct Case { const char* script; const char* error; };
  const Case cases[] = {
      {"echo 'disk full' >&2; exit 2", "the archiver ended with code 2: disk full"},
      {"exit 0", "could not be written"},  // says done, writes nothing
      {"[ \"$1\" = t ] && exit 2; exec 7zz \"$@\"", "the archiver ended with code 2"},  // fails its own test
  };
  for (const Case& c : cases) {
    FakeArchiver(c.script);
    for (bool single : {false, true}) {
      const TBackupResult r = single ? MakeSingleFirmBackup(dir.path(), Data(), {1, 2024, 2025, "Shree Traders"},
                                                            dir / "Backup", QDate(2024, 7, 1))
                                     : MakeFullBackup(dir.path(), dir / "Backup", QDate(2024, 7, 1));
      EXPECT_FALSE(r.done) << c.script;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      EXPECT_FALSE(fs::exists(dir / "Backup" / "TarnBilling_20242025_Shree_Traders_01072024.TBF"));
    }
    EXPECT_EQ(Bytes(first.archive), earlier);
  }
  for (auto it = fs::directory_iterator(dir / "Backup"); it != fs::directory_iterator(); ++it)
    EXPECT_NE(it->path().extension(), ".part") << "a half-made archive was left";
  EXPECT_EQ(WorkLeft(), 0u);

  // A folder that cannot be made is said as well.
  fs::remove(dir / "TarnZip");
  std::ofstream(dir / "plain-file") << "";
  const TBackupResult r = MakeFullBackup(dir.path(), dir / "plain-file" / "Backup", QDate(2024, 7, 1));
  EXPECT_FALSE(r.done);
  EXPECT_FALSE(r.error.empty());
}

// Exactly the two members; the system copy holds the firm's rows only in the
// firm tables (and no trace of the other firms in its free pages), every
// other table whole but for the users' passwords; the data member is the
// open year's file.
TEST_F(Backups, ASingleFirmArchiveHoldsTheFirmAndItsYearOnly) {
  AddFirm(2, "Other Firm Of Surat");
  AddYear(2025);
  System().ExecSQL("INSERT INTO mst_Firm4 (FirmID, StkMethod) VALUES (2, 'FIFO');"
                   "INSERT INTO mst_Firm1 (FirmID) VALUES (2); INSERT INTO mst_Firm5 (FirmID) VALUES (1);"
                   "INSERT INTO mst_FirmYear (FirmID, FinYearID, StkMethod) VALUES (2, 2024, 'FIFO')");
  System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES ('RAVI', 'RAVI', 'hash-of-secret', 1)");
  const std::string users = test::RowsText(System(), "SELECT UserID, UserName, LoginID, '' FROM mst_User");
  const fs::path archive = SingleArchive();
  EXPECT_EQ(archive.filename(), SingleBackupName(2024, 2025, "Shree Traders", QDate::currentDate()));
  EXPECT_EQ(Members(archive), (std::set<std::string>{"TarnBilling.ldf", "TarnBilling.data"}));
  EXPECT_EQ(Tested(archive), 0);

  test::TScratchDir out;
  Extract(archive, out.path());
  TConnection ldf(out / "TarnBilling.ldf");
  for (const std::string& table : FirmTables())
    EXPECT_EQ(ValueToInteger(ldf.Scalar("SELECT count(*) FROM " + table + " WHERE FirmID <> 1")), 0) << table;
  EXPECT_EQ(test::RowsText(ldf, "SELECT FirmID, FirmName FROM mst_Firm"), "1|Shree Traders");
  EXPECT_EQ(test::RowsText(ldf, "SELECT FirmID, StkMethod FROM mst_Firm4"), "1|Average");
  EXPECT_EQ(test::RowsText(ldf, "SELECT FinYearID FROM mst_FinYear ORDER BY 1"),
            test::RowsText(System(), "SELECT FinYearID FROM mst_FinYear ORDER BY 1"));
  EXPECT_EQ(test::RowsText(ldf, "SELECT UserID, UserName, LoginID, LoginPass FROM mst_User"), users);
  EXPECT_EQ(test::ReadFile(out / "TarnBilling.ldf").find("hash-of-secret"), std::string::npos);
  EXPECT_EQ(test::ReadFile(out / "TarnBilling.ldf").find("Other Firm Of Surat"), std::string::npos);
  TConnection data(out / "TarnBilling.data");
  EXPECT_EQ(test::DatabaseDump(data), test::DatabaseDump(Data()));

  // A second backup of the day replaces the first whole.
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-3')");
  ASSERT_EQ(SingleArchive(), archive);
  test::TScratchDir again;
  Extract(archive, again.path());
  TConnection second(again / "TarnBilling.data");
  EXPECT_EQ(test::RowsText(second, "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2; S-3");
}

// The work folder of a run cut off a day ago goes; one of a run going on now stays.
TEST_F(Backups, WorkFoldersOfRunsCutOffLongAgoAreCleared) {
  const fs::path stale = dir / "_Temp" / "work.old.part", busy = dir / "_Temp" / "work.busy.part";
  for (const auto& f : {stale, busy}) fs::create_directories(f / "inside");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(30));
  fs::path mine;
  {
    TWorkFolder work(dir.path());
    mine = work.path();
    EXPECT_TRUE(fs::is_directory(mine));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(busy));
  }
  EXPECT_FALSE(fs::exists(mine));
}

TEST_F(Backups, TheOnDemandFolderIsThisComputersOwn) {
  EXPECT_EQ(OnDemandBackupFolder(dir.path(), "PC1"), (dir / "Backup").string());
  SaveOnDemandBackupFolder(dir.path(), "PC1", "/media/usb");
  EXPECT_EQ(OnDemandBackupFolder(dir.path(), "PC1"), "/media/usb");
  EXPECT_EQ(OnDemandBackupFolder(dir.path(), "PC2"), (dir / "Backup").string());
  EXPECT_NE(test::ReadFile(dir / "Setup.ini").find("[_PC1]"), std::string::npos);
}

}  // namespace
}  // namespace tarn
