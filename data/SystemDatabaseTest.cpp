/*
 * Checks OpenSystemFiles from outside, by what it leaves in a scratch folder: after a first start,
 * a second one, a start on a file of version 1.050, one with two firms, and one on a damaged file.
 * The fixture gives each test a folder and a set of connections of its own. A test puts in place
 * the files its case needs, makes the call, then looks at the files, the tables and the returned
 * result. The older files are built with the program's own step chain, stopped early.
 */
#include "data/SystemDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/SystemFileBaseline.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The tables of the system file at its newest version, with their columns in
// the order the steps make them.
const std::vector<std::pair<std::string, std::vector<std::string>>>& ExpectedSystemTables() {
  // The list comes from the included file, so a step that changes the system file's tables needs
  // the .inc changed too. It is built once, at first use.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
#include "data/SystemFileTables.inc"
  };
  return tables;
}

std::vector<std::string> Columns(TConnection& c, const std::string& table) { return c.ColumnNames(table); }

std::vector<std::string> Tables(TConnection& c) {
  std::vector<std::string> out;
  // Leaves out SQLite's own tables, such as sqlite_sequence, and sorts by name so that the lists
  // of two files can be compared directly.
  c.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", {},
               [&](const auto&, const auto& v) { out.push_back(ValueToString(v[0])); });
  return out;
}

class FreshInstallation : public ::testing::Test {
 protected:
  test::TScratchDir dir;
  TMainConnections connections;
};

// A first start killed half-way leaves its half-made files under names of
// their own; the next start removes them. A half-made file still being written
// (another computer starting at the same time) and files of other names stay.
TEST_F(FreshInstallation, RemovesWhatAKilledStartLeftHalfMade) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "DATA" / "2024");
  const auto write = [](const fs::path& file, bool old) {
    std::ofstream(file) << "half";
    // Two hours is well past the quarter of an hour a file must lie unwritten before it is
    // removed.
    if (old) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(2));
  };
  // The names that go have ten lowercase letters or digits before .part. The three old ones that
  // stay have no such piece, have capitals in it, or have only three characters.
  const struct {
    fs::path file;
    bool old, stays;
  } files[] = {
      {dir / "TarnBilling.mdf.k3x9q0a7zz.part", true, false},
      {dir / "DATA" / "_FlexPC1.mdf.0123456789.part", true, false},
      {dir / "DATA" / "2024" / "1.mdf.abcdefghij.part", true, false},
      {dir / "Template.mdf.q1w2e3r4t5.part", false, true},        // being made right now
      {dir / "Notes.part", true, true},                           // not a name of ours
      {dir / "DATA" / "2024" / "1.mdf.ABCDEFGHIJ.part", true, true},
      {dir / "DATA" / "2024" / "1.mdf.abc.part", true, true},
  };
  for (const auto& f : files) write(f.file, f.old);
  OpenSystemFiles(dir.path(), connections);
  for (const auto& f : files) EXPECT_EQ(fs::exists(f.file), f.stays) << f.file;
  EXPECT_TRUE(fs::exists(dir / "TarnBilling.mdf"));
}

TEST_F(FreshInstallation, MakesEveryFileAndBringsTheSystemFileToTheNewestVersion) {
  TSystemFilesResult r = OpenSystemFiles(dir.path(), connections);
  EXPECT_TRUE(r.fresh);
  EXPECT_FALSE(r.restartAsked);  // nothing else had the fresh file open
  EXPECT_EQ(r.chain.before, "1.001");
  EXPECT_EQ(r.chain.after, "4.052");
  for (const char* f : {"TarnBilling.mdf", "TarnLib.mdf", "TarnTemp.mdf", "TarnFlex.mdf", "Template.mdf"})
    EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
  // The shipped firm has its data file for the shipped year.
  const long long year = std::get<long long>(connections.Conn.Scalar("SELECT FinYearID FROM mst_FinYear"));
  const long long firm = std::get<long long>(connections.Conn.Scalar("SELECT FirmID FROM mst_Firm"));
  // The year is read from the file and not written here, because it depends on the day the test
  // runs.
  EXPECT_TRUE(std::filesystem::exists(dir / "DATA" / std::to_string(year) / (std::to_string(firm) + ".mdf")));
  EXPECT_EQ(std::get<std::string>(connections.Conn.Scalar("SELECT FirmName FROM mst_Firm")), "My Firm");
  EXPECT_EQ(std::get<std::string>(connections.Conn.Scalar("SELECT LoginID FROM mst_User")), "ADMIN");
  TConnection tmpl(dir / "Template.mdf");
  EXPECT_EQ(VersionKey(ReadSchemaVersion(tmpl)), "1.000");
  EXPECT_FALSE(tmpl.TableExists("mst_Firm"));
  EXPECT_FALSE(connections.Conn.TableExists("trn_Sale"));
  // The fixed rows the data files start from live on in the template.
  struct Seed { const char* query; long long atLeast; };
  // 36 and 11 are the rows CreateDeliveredSystemFile puts in. They are lower bounds, because steps
  // add more; a 0 asks for exactly none, as books and parties are the user's own.
  const Seed seeds[] = {
      {"SELECT count(*) FROM mst_Group WHERE mainID IN (18, 19, 20, 22, 25, 26, 27, 42, 43)", 9},
      {"SELECT count(*) FROM mst_State", 36},
      {"SELECT count(*) FROM mst_InvType", 11},
      {"SELECT count(*) FROM mst_RegType WHERE Code IN ('RR', 'RC', 'UE')", 3},
      {"SELECT count(*) FROM mst_Unit", 1},
      {"SELECT count(*) FROM mst_Book", 0},
      {"SELECT count(*) FROM mst_Party", 0},
  };
  for (const auto& seed : seeds) {
    const long long n = std::get<long long>(tmpl.Scalar(seed.query));
    if (seed.atLeast == 0) EXPECT_EQ(n, 0) << seed.query;
    else EXPECT_GE(n, seed.atLeast) << seed.query;
  }
}

TEST_F(FreshInstallation, TheSystemFileHoldsEveryTableAndColumnInOrder) {
  OpenSystemFiles(dir.path(), connections);
  std::map<std::string, std::vector<std::string>> live;
  for (const auto& t : Tables(connections.Conn)) live[t] = Columns(connections.Conn, t);
  for (const auto& [table, columns] : ExpectedSystemTables()) {
    auto it = live.find(table);
    if (it == live.end()) {
      ADD_FAILURE() << "missing table " << table;
      continue;
    }
    EXPECT_EQ(it->second, columns) << table;
    // Struck off once compared, so that the last loop finds only the tables the expected list does
    // not name.
    live.erase(it);
  }
  for (const auto& [table, columns] : live) ADD_FAILURE() << "unexpected table " << table;
}

TEST_F(FreshInstallation, OpeningAgainChangesNothing) {
  OpenSystemFiles(dir.path(), connections);
  const std::string before = test::ReadFile(dir / "TarnBilling.mdf");
  // Closed so that the second start comes to the file as a new run would, with connections of its
  // own.
  connections.Conn.Close();
  TMainConnections again;
  TSystemFilesResult r = OpenSystemFiles(dir.path(), again);
  EXPECT_FALSE(r.fresh);
  EXPECT_EQ(r.chain.before, "4.052");
  EXPECT_EQ(r.chain.after, "4.052");
  again.Conn.Close();
  // Compares bytes and not rows, which can also catch a start that rewrites the file with the same
  // content.
  EXPECT_EQ(test::ReadFile(dir / "TarnBilling.mdf"), before);
}

TEST_F(FreshInstallation, AMidVersionFileReachesTheSameSchemaAsAFreshOne) {
  // A file built to 1.050 by the chain itself, then brought forward in a later start.
  {
    TConnection c(dir / "TarnBilling.mdf");
    CreateDeliveredSystemFile(c, QDate(2024, 5, 1));
    // A step's key is the version it starts from, so the steps with keys below 1.050 end at 1.050.
    // Keys compare as text, which agrees with their numeric order while they have one digit and
    // three decimals.
    std::vector<TSchemaStep> upTo;
    for (const auto& s : SystemFileSteps())
      if (s.key < "1.050") upTo.push_back(s);
    TSchemaContext ctx{c, dir.path(), QDate(2024, 5, 1)};
    EXPECT_EQ(RunSchemaChain(ctx, upTo).after, "1.050");
  }
  TSystemFilesResult r = OpenSystemFiles(dir.path(), connections);
  EXPECT_FALSE(r.fresh);
  EXPECT_TRUE(r.restartAsked);  // an existing installation was split
  EXPECT_EQ(r.chain.after, "4.052");
  // The measure is a fresh start in a second folder, so the two ways to the newest version are
  // held against each other.
  test::TScratchDir freshDir;
  TMainConnections fresh;
  OpenSystemFiles(freshDir.path(), fresh);
  EXPECT_EQ(Tables(connections.Conn), Tables(fresh.Conn));
  for (const auto& t : Tables(fresh.Conn)) EXPECT_EQ(Columns(connections.Conn, t), Columns(fresh.Conn, t)) << t;
}

TEST_F(FreshInstallation, AnOlderFileWithTwoFirmsOverTwoYearsIsSplitRowForRow) {
  {
    TConnection c(dir / "TarnBilling.mdf");
    CreateDeliveredSystemFile(c, QDate(2024, 5, 1));
    c.Execute("INSERT INTO mst_Firm (FirmName) VALUES ('Second Firm')");
    c.Execute("INSERT INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (2025, 2025, 2026, '2025-2026')");
    // Four parties in all, two for each firm, so that a data file holding only its own firm's
    // would show 2 below instead of 4.
    for (int firm : {1, 2})
      for (const char* name : {"Ravi Traders", "Cash Account"})
        c.Execute("INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES (:n, :f)",
                  {{":n", std::string(name) + " " + std::to_string(firm)}, {":f", firm}});
    std::vector<TSchemaStep> upTo;
    for (const auto& s : SystemFileSteps())
      if (s.key < "1.050") upTo.push_back(s);
    TSchemaContext ctx(c, dir.path(), QDate(2024, 5, 1));
    RunSchemaChain(ctx, upTo);
    // Between the steps the old single file kept every firm's bills.
    c.Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo) VALUES (1, 2024, 1), (2, 2025, 7)");
  }
  EXPECT_EQ(OpenSystemFiles(dir.path(), connections).chain.after, "4.052");
  for (const char* year : {"2024", "2025"})
    for (const char* firm : {"1", "2"}) {
      SCOPED_TRACE(std::string(year) + "/" + firm);
      TConnection data(dir / "DATA" / year / (std::string(firm) + ".mdf"));
      EXPECT_EQ(VersionKey(ReadSchemaVersion(data)), "1.090");  // reduced to its firm when first opened
      // The split gives each of the four files every party and both bills, not just those of its
      // own firm and year.
      EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_Party")), 4);
      EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM trn_Sale")), 2);
      EXPECT_EQ(std::get<long long>(data.Scalar("SELECT count(*) FROM mst_Party WHERE PartyName = 'Ravi Traders 2'")), 1);
    }
  EXPECT_FALSE(std::filesystem::exists(dir / "DATA" / "2023"));
  // The template keeps these tables but none of the rows the firms put in them.
  TConnection tmpl(dir / "Template.mdf");
  EXPECT_EQ(std::get<long long>(tmpl.Scalar("SELECT count(*) FROM mst_Party")), 0);
  EXPECT_EQ(std::get<long long>(tmpl.Scalar("SELECT count(*) FROM trn_Sale")), 0);
  EXPECT_FALSE(connections.Conn.TableExists("mst_Party"));
}

TEST_F(FreshInstallation, ADamagedSystemFileIsReportedAndLeftAlone) {
  dir.Write("TarnBilling.mdf", std::string(4096, 'x'));
  // The file is there, so OpenOrMake goes to OpenChecked and makes no new one over it; 4096 times
  // x is no database, and the error reaches the caller.
  EXPECT_THROW(OpenSystemFiles(dir.path(), connections), EDatabaseError);
  EXPECT_EQ(test::ReadFile(dir / "TarnBilling.mdf"), std::string(4096, 'x'));
}

}  // namespace
}  // namespace tarn
