#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Paths.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// A system file just before the split: two firms, two years, users and setup,
// and a few tables of firm data with rows of both firms.
class SplitV1090 : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "TarnBilling.mdf");
    db.ExecSQL(R"(
      CREATE TABLE mst_Setup (Version REAL, Company TEXT, BackupDays INTEGER, BackupPath TEXT, BackupDate TEXT,
                              CustomerID TEXT);
      INSERT INTO mst_Setup VALUES (1.09, 'Tarn', 7, 'D:/Back', '2024-04-30', 'C-17');
      CREATE TABLE mst_Firm (FirmID INTEGER, FirmName TEXT);
      INSERT INTO mst_Firm VALUES (1, 'Alpha Traders'), (2, 'Beta Mills');
      CREATE TABLE mst_Firm4 (FirmID INTEGER, IsB2B TEXT);
      INSERT INTO mst_Firm4 VALUES (1, 'Yes'), (2, 'No');
      CREATE TABLE mst_FinYear (FinYearID INTEGER, FromDate TEXT);
      INSERT INTO mst_FinYear VALUES (2017, '2017-04-01'), (2018, '2018-04-01');
      CREATE TABLE mst_User (mainID INTEGER PRIMARY KEY AUTOINCREMENT, UserName TEXT);
      INSERT INTO mst_User (UserName) VALUES ('admin');
      CREATE TABLE mst_Group (mainID INTEGER PRIMARY KEY, GroupName TEXT, Head TEXT);
      INSERT INTO mst_Group VALUES (1, 'Capital Account', 'B'), (2, 'Sales Account', 'T'), (3, 'Expenses', 'P');
      CREATE TABLE mst_Party (mainID INTEGER PRIMARY KEY AUTOINCREMENT, FirmID INTEGER, PartyName TEXT);
      INSERT INTO mst_Party (FirmID, PartyName) VALUES (1, 'Cash'), (2, 'Cash'), (2, 'Ramesh');
      CREATE TABLE trn_Sale (mainID INTEGER PRIMARY KEY AUTOINCREMENT, FirmID INTEGER, FinYearID INTEGER);
      INSERT INTO trn_Sale (FirmID, FinYearID) VALUES (1, 2017), (2, 2018);
      CREATE TABLE trn_SaleDetail (mainID INTEGER PRIMARY KEY AUTOINCREMENT,
        ParentID INTEGER CONSTRAINT FKtrn_Sale_trn_SaleDetail REFERENCES trn_Sale (mainID)
          ON UPDATE CASCADE ON DELETE CASCADE, Qty REAL);
      INSERT INTO trn_SaleDetail (ParentID, Qty) VALUES (1, 2), (1, 3), (2, 5);
    )");
  }

  TChainResult Run() {
    context.restartAsked = false;
    return RunSchemaChain(context, SystemStepV1090());
  }
  fs::path At(const std::string& relative) const { return ProgramPath(dir.path(), relative); }

  static std::string VersionOf(const fs::path& file) {
    TConnection c(file);
    return VersionKey(ReadSchemaVersion(c));
  }
  static long long Rows(TConnection& c, const std::string& table) {
    return std::get<long long>(c.Scalar("SELECT COUNT(*) FROM " + table));
  }
  static std::set<std::string> Tables(TConnection& c) {
    std::set<std::string> names;
    c.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'", {},
                 [&](const auto&, const std::vector<TValue>& row) { names.insert(std::get<std::string>(row[0])); });
    return names;
  }
  // Every file under the folder, as paths relative to it.
  std::set<std::string> FilesUnder(const std::string& relative) const {
    std::set<std::string> files;
    if (!fs::is_directory(At(relative))) return files;
    for (const auto& entry : fs::recursive_directory_iterator(At(relative)))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir.path()).generic_string());
    return files;
  }
  // The system file as the split found it: every table with its rows, version 1.090.
  void ExpectSystemFileUntouched() {
    EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "1.090");
    const std::pair<const char*, long long> rows[] = {{"mst_Party", 3}, {"trn_Sale", 2}, {"trn_SaleDetail", 3},
                                                      {"mst_Group", 3}, {"mst_Firm", 2}, {"mst_FinYear", 2}};
    for (const auto& [table, count] : rows) {
      ASSERT_TRUE(db.TableExists(table)) << table;
      EXPECT_EQ(Rows(db, table), count) << table;
    }
  }

  test::TScratchDir dir;
  TConnection db;
  TSchemaContext context{db, dir.path(), QDate(2024, 5, 1)};
};

const char* const kDataFiles[] = {"DATA/2017/1.mdf", "DATA/2017/2.mdf", "DATA/2018/1.mdf", "DATA/2018/2.mdf"};

TEST_F(SplitV1090, SplitsIntoDataFilesTemplateAndSystemFile) {
  TChainResult r = Run();
  EXPECT_EQ(r.before, "1.090");
  EXPECT_EQ(r.after, "1.091");
  EXPECT_TRUE(r.restartAsked);

  // Each firm and year: the whole file at 1.090, rows of both firms, setup columns kept.
  EXPECT_EQ(FilesUnder("DATA"), std::set<std::string>(std::begin(kDataFiles), std::end(kDataFiles)));
  for (const char* name : kDataFiles) {
    TConnection data(At(name));
    EXPECT_EQ(VersionKey(ReadSchemaVersion(data)), "1.090") << name;
    EXPECT_EQ(Rows(data, "mst_Party"), 3) << name;
    EXPECT_EQ(Rows(data, "trn_SaleDetail"), 3) << name;
    EXPECT_EQ(Rows(data, "mst_Firm"), 2) << name;
    EXPECT_EQ(ValueToString(data.Scalar("SELECT CustomerID FROM mst_Setup")), "C-17") << name;
  }

  // The template: no firms or users, documents and accounts emptied (lines by
  // the cascade), lists kept, no system-only setup columns, version 1.
  {
    TConnection tmpl(At("Template.mdf"));
    EXPECT_EQ(VersionKey(ReadSchemaVersion(tmpl)), "1.000");
    EXPECT_EQ(Tables(tmpl),
              (std::set<std::string>{"mst_Setup", "mst_Group", "mst_Party", "trn_Sale", "trn_SaleDetail", "trn_GI",
                                     "trn_GIDtl", "trn_GITkd", "trn_GR", "trn_GRDtl", "trn_GRTkd"}));
    const std::pair<const char*, long long> rows[] = {
        {"mst_Party", 0}, {"trn_Sale", 0}, {"trn_SaleDetail", 0}, {"mst_Group", 3}, {"mst_Setup", 1}};
    for (const auto& [table, count] : rows) EXPECT_EQ(Rows(tmpl, table), count) << table;
    EXPECT_EQ(tmpl.ColumnNames("mst_Setup"), (std::vector<std::string>{"Version", "Company"}));
    EXPECT_EQ(ValueToString(tmpl.Scalar("SELECT Company FROM mst_Setup")), "Tarn");
  }

  // The system file keeps firms, years, users and setup only.
  EXPECT_EQ(Tables(db), (std::set<std::string>{"mst_Setup", "mst_Firm", "mst_Firm4", "mst_FinYear", "mst_User"}));
  EXPECT_EQ(Rows(db, "mst_Firm4"), 2);
  EXPECT_EQ(ValueToString(db.Scalar("SELECT BackupPath FROM mst_Setup")), "D:/Back");

  // The backup: the whole file as it was, dated by the day of the start.
  EXPECT_EQ(FilesUnder("Backup"), std::set<std::string>{"Backup/TarnBilling_Full_01052024.TBF"});
  TConnection backup(At("Backup/TarnBilling_Full_01052024.TBF"));
  EXPECT_EQ(VersionKey(ReadSchemaVersion(backup)), "1.090");
  EXPECT_EQ(Rows(backup, "trn_SaleDetail"), 3);

  // Once done the step never matches again.
  EXPECT_EQ(Run().after, "1.091");
  EXPECT_FALSE(fs::exists(At("Template.mdf.part")));
}

TEST_F(SplitV1090, NoFirmsOrNoYearsMakeNoDataFiles) {
  for (const char* emptied : {"mst_Firm", "mst_FinYear"}) {
    test::TScratchDir folder;
    db.CopyTo(folder / "TarnBilling.mdf");
    TConnection system(folder / "TarnBilling.mdf");
    system.ExecSQL(std::string("DELETE FROM ") + emptied);
    TSchemaContext c{system, folder.path(), QDate(2024, 5, 1)};
    EXPECT_EQ(RunSchemaChain(c, SystemStepV1090()).after, "1.091") << emptied;
    EXPECT_FALSE(fs::exists(ProgramPath(folder.path(), "DATA/2017"))) << emptied;
    EXPECT_EQ(VersionOf(ProgramPath(folder.path(), "Template.mdf")), "1.000") << emptied;
    EXPECT_FALSE(system.TableExists("mst_Party")) << emptied;
  }
}

// Whatever fails before the system file's drops are committed, the system file
// keeps every table, row and its version, and the message names what failed.
TEST_F(SplitV1090, AFailureStopsTheStepAndDropsNothing) {
  struct Case {
    const char* name;
    std::function<void(TConnection&, const test::TScratchDir&)> breakIt;
    const char* message;
    bool templateMade;
  };
  const Case cases[] = {
      {"DATA is a file", [](TConnection&, const test::TScratchDir& d) { d.Write("DATA", "not a folder"); },
       "data file of firm 1, year 2017", false},
      {"Backup is a file", [](TConnection&, const test::TScratchDir& d) { d.Write("Backup", "not a folder"); },
       "backup copy", false},
      {"a firm ID that is no file name",
       [](TConnection& system, const test::TScratchDir&) {
         system.ExecSQL("UPDATE mst_Firm SET FirmID = '../x' WHERE FirmID = 2");
       },
       "firm ID '../x'", false},
      // Sale notes point to sales without a cascade: emptying the sales fails.
      {"a template statement",
       [](TConnection& system, const test::TScratchDir&) {
         system.ExecSQL(
             "CREATE TABLE trn_SaleNote (ParentID INTEGER REFERENCES trn_Sale (mainID));"
             "INSERT INTO trn_SaleNote VALUES (1);");
       },
       "Template.mdf: cannot empty table trn_Sale", false},
      // A table outside the list refers to the accounts: the drop of mst_Party is
      // refused after the drops of every document table; all of them come back.
      {"a system-file drop",
       [](TConnection& system, const test::TScratchDir&) {
         system.ExecSQL("CREATE TABLE mst_PartyNote (ParentID INTEGER REFERENCES mst_Party (mainID))");
       },
       "Cannot drop table mst_Party from the system file", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.Close();
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    SetUp();
    c.breakIt(db, dir);

    std::string error = test::ErrorOf([&] { Run(); });
    EXPECT_EQ(error.find("Database update"), std::string::npos) << error;  // the step's own text as it is
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    ExpectSystemFileUntouched();
    EXPECT_FALSE(context.restartAsked);
    EXPECT_EQ(fs::exists(At("Template.mdf")), c.templateMade);
    EXPECT_FALSE(fs::exists(At("Template.mdf.part")));
  }
}

// A data file that exists under its name is never written over: it is a finished
// copy of an attempt that did not get through, or it has been opened since.
TEST_F(SplitV1090, ExistingDataFilesAreKept) {
  db.ExecSQL("CREATE TABLE mst_PartyNote (ParentID INTEGER REFERENCES mst_Party (mainID))");
  EXPECT_NE(test::ErrorOf([&] { Run(); }).find("mst_Party"), std::string::npos);
  ASSERT_EQ(FilesUnder("DATA").size(), 4u);

  // Meanwhile one file was opened and carried on; the obstacle is then removed.
  {
    TConnection opened(At("DATA/2018/2.mdf"));
    opened.ExecSQL("UPDATE mst_Setup SET Version = 131; DELETE FROM mst_Party WHERE FirmID <> 2;");
  }
  db.ExecSQL("DROP TABLE mst_PartyNote");
  EXPECT_EQ(Run().after, "1.091");

  EXPECT_EQ(VersionOf(At("DATA/2018/2.mdf")), "131.000");
  TConnection opened(At("DATA/2018/2.mdf"));
  EXPECT_EQ(Rows(opened, "mst_Party"), 2);
  EXPECT_EQ(VersionOf(At("DATA/2017/1.mdf")), "1.090");
  EXPECT_FALSE(db.TableExists("mst_Party"));
}

TEST_F(SplitV1090, ADamagedExistingDataFileStopsTheStep) {
  dir.Write("DATA/2017/2.mdf", std::string(4096, 'x'));
  std::string error = test::ErrorOf([&] { Run(); });
  EXPECT_NE(error.find("firm 2, year 2017"), std::string::npos) << error;
  ExpectSystemFileUntouched();
}

}  // namespace
}  // namespace tarn
