/*
 * Builds a data file by hand, runs the chain of steps 1.090 to 10 on it and compares the layouts,
 * the rows and the count of unused pages with what the steps should leave. One test looks at the
 * list of steps without a file; the others share a fixture whose connection is the one the steps
 * run on. A test first stores the version it wants to start from, or damages the file, and then
 * calls RunChain, as the stored version decides which steps run. Where nothing may change, a text
 * dump of the whole file is taken before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// From index 1 on, a step's place in the list equals its key, so steps[8] must have key "8" and
// store 9. The split key comes before them and is checked apart. A step put in or left out without
// its neighbours being renumbered fails here.
TEST(DataV1To10Steps, KeysInOrderEachStoringTheNext) {
  const auto steps = DataStepsV1To10();
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].key, "1.090");
  EXPECT_EQ(steps[0].next, 1.0);
  for (size_t i = 1; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].key, std::to_string(i));
    EXPECT_EQ(steps[i].next, static_cast<double>(i + 1)) << steps[i].key;
  }
  for (const auto& step : steps) {
    EXPECT_TRUE(static_cast<bool>(step.body)) << step.key;
    // Only the compacting step runs outside the runner's transaction.
    EXPECT_EQ(step.inTransaction, step.key != "8") << step.key;
  }
}

// Tables whose rows belong to a firm, deleted for the other firms by the steps.
const std::vector<std::string> kFirmTables = {
    "D2_B2B",   "D2_CDN",   "G1_Adv",   "G1_B2B",   "G1_B2CL",  "G1_B2CS",    "G1_CnDn",  "G1_Doc",   "G1_Exp",
    "G1_HSN",   "G1_Main",  "G1_Nil",   "G1_TO",    "G4_TO",    "trn_Sale",   "trn_Purc", "trn_RCM",  "trn_Srv",
    "trn_Util", "trn_Prod", "trn_PayRec", "trn_OIS", "trn_OOS", "trn_Jrnl",  "trn_Job",  "trn_DC",   "trn_Clos",
    "trn_Adv",  "mst_Party", "mst_Item", "mst_Transport", "mst_ItemGroup", "mst_Book", "mst_eComm"};

// A data file as the split leaves it: the system file's firm and user tables,
// the system-only setup columns and rows of firms 1 and 2 (and one without a
// firm) in every firm table. Firm 1 is opened.
class DataV1To10Chain : public ::testing::Test {
 protected:
  // Has to work from an empty file, since FailingStepKeepsItsKeyAndTheData calls it again for each
  // case after removing the file; a table left over would make the CREATE statements fail.
  void SetUp() override {
    file = dir / "1.mdf";
    db.Open(file);
    // The stored number 1.09 is what the chain reads as key "1.090", so a run without further
    // changes starts at the split step.
    Run({"CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL, BackupDays INTEGER, BackupPath Text(200), "
         "BackupDate DateTime, CustomerID Text(20))",
         "INSERT INTO mst_Setup VALUES (1, 1.09, 7, 'C:\\Backup', '2019-04-01', 'C-17')"});
    for (const char* t :
         {"mst_Firm", "mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FinYear", "mst_User"})
      Run({std::string("CREATE TABLE ") + t + " (mainID COUNTER PRIMARY KEY, Name Text(50))",
           std::string("INSERT INTO ") + t + " (Name) VALUES ('row')"});
    for (const auto& t : kFirmTables) {
      // The document numbers start at 13 characters, so that the 16 of step 1 shows in the layout.
      // Each table gets the number columns that step 1 alters in it; a missing one would stop the
      // chain there.
      std::string columns = "mainID COUNTER PRIMARY KEY, FirmID INTEGER, Note Text(50)";
      if (t == "trn_Purc" || t == "trn_Sale") columns += ", BillNo1 Text(13), oBillNo Text(13), ShipBillNo Text(13)";
      if (t == "trn_Job" || t == "trn_Srv" || t == "trn_DC" || t == "trn_RCM") columns += ", BillNo1 Text(13)";
      if (t == "trn_OIS" || t == "trn_OOS") columns += ", BillNo Text(13)";
      if (t == "trn_Jrnl") columns += ", RefNo Text(13)";
      if (t == "G1_Exp") columns += ", SBillNo Text(13)";
      Run({"CREATE TABLE " + t + " (" + columns + ")"});
      // The rows get mainID 1 to 3 in this order: firm 1, firm 2, no firm. After the deletions
      // rows 1 and 3 should be left.
      for (const char* firm : {"1", "2", "NULL"})
        Run({"INSERT INTO " + t + " (FirmID, Note) VALUES (" + firm + ", 'x')"});
    }
    // Groups 43 and 45 stand beside 44 to show that step 2 touches no neighbour. The unit 'kg'
    // must vanish and 'BAG' must get its new name; were the old rows not deleted first, inserting
    // BAG again would break the primary key.
    Run({"CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50), IsActive INTEGER)",
         "INSERT INTO mst_Group (mainID, GroupName, IsActive) VALUES (43, 'Cash', 1), (44, 'Stock', 0), "
         "(45, 'Other', 0)",
         "CREATE TABLE mst_InvType (mainID COUNTER PRIMARY KEY, Type Text(1), Flag Text(1), Code Text(5), "
         "Name Text(50))",
         "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'GST', 'GST')",
         "CREATE TABLE mst_Unit (mainID Text(3) PRIMARY KEY, UnitName Text(50))",
         "INSERT INTO mst_Unit VALUES ('kg', 'Kilo'), ('BAG', 'old bags')"});
  }

  void Run(const std::vector<std::string>& statements) {
    for (const auto& s : statements) ExecuteJetDDL(db, s);
  }

  // Rows of another firm, in a table of step 4 and one of step 8, with room
  // enough that deleting them frees pages.
  void AddBulkOfFirm2() {
    // One transaction for all 800 inserts, so there is one commit instead of 800. The notes alone
    // come to 400 x 2000 characters, about 800 KB, in each of the two tables.
    db.InTransaction([&] {
      for (int i = 0; i < 400; ++i)
        for (const char* table : {"trn_Sale", "mst_Party"})
          db.Execute(std::string("INSERT INTO ") + table + " (FirmID, Note) VALUES (2, :note)",
                     {{":note", std::string(2000, 'n')}});
    });
  }

  // Runs on the fixture's own connection, which step 8 closes and opens again on ctx.file; the
  // tests go on using db afterwards.
  TChainResult RunChain() {
    TSchemaContext ctx(db, dir.path(), QDate(2026, 12, 21));
    ctx.firmID = 1;
    ctx.file = file;
    return RunSchemaChain(ctx, DataStepsV1To10());
  }

  std::string Text(const std::string& sql) { return ValueToString(db.Scalar(sql)); }
  // Counts the pages that belong to the file but hold nothing. Deleting rows raises it, and VACUUM
  // brings it to 0.
  long long FreePages() { return std::get<long long>(db.Scalar("PRAGMA freelist_count")); }

  // The columns as "name TYPE, …" (text columns without their collation).
  std::string Columns(const std::string& table) {
    std::string out;
    db.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", table}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    out += (out.empty() ? "" : ", ") + ValueToString(row[0]) + " " + ValueToString(row[1]);
                  });
    return out;
  }

  // Every table's layout and rows, to tell whether anything changed.
  std::string Dump() {
    // Names and rows are read in a fixed order, so two dumps of an unchanged file are equal as
    // text. Indexes add their SQL but no rows. The version is a row of mst_Setup and so is
    // compared too; the free pages are not.
    std::string out;
    std::vector<std::string> tables;
    db.ForEachRow("SELECT name, sql, type FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    out += ValueToString(row[0]) + ": " + ValueToString(row[1]) + "\n";
                    if (ValueToString(row[2]) == "table") tables.push_back(ValueToString(row[0]));
                  });
    for (const auto& t : tables)
      db.ForEachRow("SELECT * FROM \"" + t + "\" ORDER BY rowid", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      out += t + ":";
                      for (const auto& v : row) out += " [" + ValueToString(v) + "]";
                      out += "\n";
                    });
    return out;
  }

  // Members are destroyed from last to first, so the connection goes before the scratch directory
  // that its file lies in.
  test::TScratchDir dir;
  std::filesystem::path file;
  TConnection db;
};

// Runs all eleven steps in one go. In the check of the firm rows, ifnull is needed because
// group_concat passes over NULL: the row without a firm would otherwise not show, and "1,-" would
// read "1".
TEST_F(DataV1To10Chain, SplitCopyReachesElevenWithOnlyTheOpenFirm) {
  AddBulkOfFirm2();
  const auto result = RunChain();
  EXPECT_EQ(result.before, "1.090");
  EXPECT_EQ(result.after, "11.000");

  for (const char* t :
       {"mst_Firm", "mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FinYear", "mst_User"})
    EXPECT_FALSE(db.TableExists(t)) << t;
  // The rows of the other firm are gone, a row without a firm stays.
  for (const auto& t : kFirmTables)
    EXPECT_EQ(Text("SELECT group_concat(ifnull(FirmID, '-')) FROM (SELECT FirmID FROM " + t + " ORDER BY mainID)"),
              "1,-")
        << t;
  // The freed pages of the deleted rows went with the compaction.
  EXPECT_EQ(FreePages(), 0);

  // Widened columns keep their place and added ones follow at the end in the order of the steps.
  // trn_Purc thus has its three numbers at 16 characters where they were, then the two account
  // columns of step 6.
  const struct {
    const char* table;
    const char* columns;
  } layouts[] = {
      {"mst_Setup", "SetupID INTEGER, Version REAL"},
      {"trn_Purc", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16), oBillNo TEXT(16), "
                   "ShipBillNo TEXT(16), APartyID INTEGER, LPartyID INTEGER"},
      {"trn_Sale", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16), oBillNo TEXT(16), "
                   "ShipBillNo TEXT(16), SubTypeID TEXT(5), DocTypeID TEXT(5), TrModeID TEXT(5), Distance INTEGER"},
      {"trn_Job", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16), SubTypeID TEXT(5), "
                  "DocTypeID TEXT(5), TrModeID TEXT(5), Distance INTEGER"},
      {"trn_DC", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16), SubTypeID TEXT(5), "
                 "DocTypeID TEXT(5), TrModeID TEXT(5), Distance INTEGER"},
      {"trn_Srv", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16)"},
      {"trn_RCM", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo1 TEXT(16)"},
      {"trn_OIS", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo TEXT(16)"},
      {"trn_OOS", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), BillNo TEXT(16)"},
      {"trn_Jrnl", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), RefNo TEXT(16)"},
      {"G1_Exp", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), SBillNo TEXT(16)"},
      {"trn_Adv", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), IsReturn TEXT(7)"},
      {"mst_Party", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), DueDays INTEGER, PayRate REAL, RecRate REAL"},
      {"mst_Transport", "mainID INTEGER, FirmID INTEGER, Note TEXT(50), GSTIN TEXT(15), TrID TEXT(15)"},
      {"mst_ewGen", "mainID INTEGER, GroupID INTEGER, Description TEXT(50), eCode TEXT(5)"},
  };
  for (const auto& l : layouts) EXPECT_EQ(Columns(l.table), l.columns) << l.table;

  // The counts follow from the rows of the steps: mst_InvType has one row from the start, four
  // from step 3 and one from step 5. IsReturn shows two values because step 4 has already removed
  // firm 2 when step 6 fills the column. The odd spellings and the double space are compared as
  // they are stored.
  const struct {
    const char* sql;
    const char* expected;
  } values[] = {
      {"SELECT group_concat(mainID || '=' || IsActive) FROM (SELECT * FROM mst_Group ORDER BY mainID)",
       "43=1,44=1,45=0"},
      {"SELECT group_concat(Type || Flag || ' ' || Code || ' ' || Name, '|') FROM "
       "(SELECT * FROM mst_InvType ORDER BY mainID)",
       "SO GST GST|SO GSTE GST 0.10 (For Merchandise Export)|SO IGSTE IGST 0.10 (For Merchandise Export)|"
       "PO GSTE GST 0.10 (For Merchandise Export)|PO IGSTE IGST 0.10 (For Merchandise Export)|"
       "OP IOC Import of Capital Goods"},
      {"SELECT group_concat(ifnull(IsReturn, '-')) FROM trn_Adv", "Outward,Outward"},
      {"SELECT count(*) FROM mst_Unit", "44"},
      {"SELECT count(*) FROM mst_Unit WHERE mainID = 'kg'", "0"},
      {"SELECT UnitName FROM mst_Unit WHERE mainID = 'BAG'", "BAGS"},
      {"SELECT group_concat(mainID || ' ' || UnitName, '|') FROM (SELECT * FROM mst_Unit WHERE rowid IN "
       "(SELECT rowid FROM mst_Unit ORDER BY rowid LIMIT 3) OR rowid = (SELECT max(rowid) FROM mst_Unit) "
       "ORDER BY rowid)",
       "BAG BAGS|BAL BALE|BDL BUNDLES|OTH OTHERS"},
      {"SELECT UnitName FROM mst_Unit WHERE mainID = 'MLT'", "MILILITRE"},
      {"SELECT count(*) FROM mst_ewGen", "22"},
      {"SELECT group_concat(GroupID || ':' || n) FROM (SELECT GroupID, count(*) AS n FROM mst_ewGen GROUP BY GroupID)",
       "1:12,2:6,3:4"},
      {"SELECT group_concat(eCode) FROM (SELECT eCode FROM mst_ewGen ORDER BY mainID)",
       "1,2,3,4,5,6,7,8,9,10,11,12,INV,BIL,BOE,CHL,CNT,OTH,1,2,3,4"},
      {"SELECT Description FROM mst_ewGen WHERE GroupID = 1 AND eCode = '11'", "Recipient  Not Known"},
      {"SELECT Description FROM mst_ewGen WHERE GroupID = 1 AND eCode = '10'", "Line Sakes"},
      {"SELECT Description FROM mst_ewGen WHERE GroupID = 3 AND eCode = '4'", "Ship"},
  };
  for (const auto& v : values) EXPECT_EQ(Text(v.sql), v.expected) << v.sql;
}

// At version 1 the chain enters at key "1", so the firm tables and the backup columns stay. The
// firm deletions still run: of the three sales, those of firm 1 and of no firm are left.
TEST_F(DataV1To10Chain, TemplateCopySkipsTheSplitKey) {
  db.Execute("UPDATE mst_Setup SET Version = 1");
  EXPECT_EQ(RunChain().after, "11.000");
  EXPECT_TRUE(db.TableExists("mst_Firm"));
  EXPECT_EQ(Columns("mst_Setup"),
            "SetupID INTEGER, Version REAL, BackupDays INTEGER, BackupPath TEXT(200), BackupDate DATETEXT, "
            "CustomerID TEXT(20)");
  EXPECT_EQ(Text("SELECT count(*) FROM trn_Sale"), "2");
}

TEST_F(DataV1To10Chain, VersionsOutsideTheStepsRunNothing) {
  // 11 is what the last step stores, so a finished file is among the cases; the others match no
  // key of this list either.
  for (double version : {11.0, 0.0, 131.0, 200.0}) {
    db.Execute("UPDATE mst_Setup SET Version = :v", {{":v", version}});
    // Taken after the version is set, so the comparison also shows that the chain did not write
    // another version.
    const std::string before = Dump();
    EXPECT_EQ(RunChain().after, VersionKey(version));
    EXPECT_EQ(Dump(), before) << version;
  }
}

// A file past step 8 is not compacted again.
TEST_F(DataV1To10Chain, OnlyTheRunOfStepEightCompacts) {
  AddBulkOfFirm2();
  db.Execute("DELETE FROM trn_Sale WHERE FirmID = 2");
  db.Execute("UPDATE mst_Setup SET Version = 9");
  // Without free pages at the start, finding some after the run would prove nothing.
  ASSERT_GT(FreePages(), 0);
  EXPECT_EQ(RunChain().after, "11.000");
  // Steps 9 and 10 may take up a few of the freed pages, but far from the room of 400 long notes.
  EXPECT_GT(FreePages(), 0);
  EXPECT_EQ(Columns("mst_ewGen"), "mainID INTEGER, GroupID INTEGER, Description TEXT(50), eCode TEXT(5)");
}

// Another computer that has the file open while step 8 compacts it goes on
// with the same file: nothing it writes afterwards is lost.
TEST_F(DataV1To10Chain, TheCompactionKeepsTheFileOfAnotherComputer) {
  AddBulkOfFirm2();
  db.Execute("UPDATE mst_Setup SET Version = 8");
  // Opened before the run, so this connection holds the file while step 8 closes, compacts and
  // reopens it on the other one.
  TConnection other(file);
  // The three rows of SetUp and the 400 added ones. Step 8 leaves two of them, firm 1 and no firm.
  ASSERT_EQ(Text("SELECT count(*) FROM mst_Party"), "403");
  EXPECT_EQ(RunChain().after, "11.000");
  EXPECT_EQ(FreePages(), 0);
  // Had the compaction put a new file in place of the old, this row would go to the old one and db
  // would still count two. Both connections must count three.
  other.Execute("INSERT INTO mst_Party (FirmID, Note) VALUES (1, 'after the compaction')");
  EXPECT_EQ(ValueToString(other.Scalar("SELECT count(*) FROM mst_Party")), "3");
  EXPECT_EQ(Text("SELECT count(*) FROM mst_Party"), "3");
  EXPECT_EQ(Text("SELECT count(*) FROM mst_ewGen"), "22");
}

// Where a step has several parts, the dropped table is mostly one it reaches late, so that work
// already done has to be undone. Step 7 has replaced the units before it misses mst_Party, and
// step 1.090 has stored version 1 and dropped seven tables before it misses mst_User.
TEST_F(DataV1To10Chain, FailingStepKeepsItsKeyAndTheData) {
  const struct {
    const char* step;
    double version;
    const char* dropped;  // a table the step needs
  } cases[] = {
      {"1.090", 1.09, "mst_User"}, {"1", 1, "G1_Exp"},         {"2", 2, "mst_Group"},   {"3", 3, "mst_InvType"},
      {"4", 4, "mst_ItemGroup"},   {"5", 5, "mst_InvType"},    {"6", 6, "trn_Purc"},    {"7", 7, "mst_Party"},
      {"8", 8, "mst_eComm"},       {"9", 9, "mst_Transport"},  {"10", 10, "trn_DC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Each case starts from a fresh file. The connection is closed before the file is removed, and
    // SetUp then opens and fills a new one under the same name.
    TearDown();
    db.Close();
    std::filesystem::remove(file);
    SetUp();
    db.Execute("UPDATE mst_Setup SET Version = :v", {{":v", c.version}});
    Run({std::string("DROP TABLE ") + c.dropped});
    // Taken after the table is dropped, so the dump holds the damage of the test itself and any
    // difference comes from the chain.
    const std::string before = Dump();
    const std::string error = test::ErrorOf([&] { RunChain(); });
    EXPECT_FALSE(error.empty()) << c.step;
    EXPECT_EQ(error.find("Database update"), std::string::npos) << c.step << ": " << error;
    // The version must still be the one set above, so the next opening starts at the same step.
    // For step 8, which runs outside the runner's transaction, this rests on its own: the missing
    // table stops it before it closes the connection, and db can still be read.
    EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), VersionKey(c.version));
    EXPECT_EQ(Dump(), before);
  }
}

}  // namespace
}  // namespace tarn
