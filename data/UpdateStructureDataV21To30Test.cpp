#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/DataStepTestSupport.h"
#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(DataV21To30Steps, KeysTwentyOneToThirtyEachStoringTheNext) {
  const auto steps = DataStepsV21To30();
  ASSERT_EQ(steps.size(), 10u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const int key = 21 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    EXPECT_TRUE(static_cast<bool>(steps[i].body)) << steps[i].key;
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// A data file at version 21 with the tables these steps alter and a few rows.
class DataV21To30Chain : public test::TDataStepsTest {
 protected:
  DataV21To30Chain() : TDataStepsTest(DataStepsV21To30) {}
  void SetUp() override { Build("21.mdf", 21); }

  void Build(const std::string& file, double version) override {
    db.Open(dir / file);
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)",
             "CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50), IsActive INTEGER)",
             "CREATE TABLE trn_Jrnl (mainID COUNTER PRIMARY KEY, FirmID INTEGER, FinYearID INTEGER, RefNo Text(16))",
             "CREATE TABLE trn_JrnlDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, PartyID INTEGER, Amount Number)",
             "CREATE TABLE trn_OI (mainID COUNTER PRIMARY KEY, FirmID INTEGER, Net Number)",
             "CREATE TABLE _DayBook (mainID COUNTER PRIMARY KEY, BillDate DateTime, Amount Number)",
         })
      ExecuteJetDDL(db, s);
    db.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", version}});
    for (long long id : {1, 12, 13, 14, 45, 46, 47, 48})
      db.Execute("INSERT INTO mst_Group (mainID, GroupName, IsActive) VALUES (:id, :name, -1)",
                 {{":id", id}, {":name", "Group " + std::to_string(id)}});
    db.ExecSQL(
        "INSERT INTO trn_Jrnl (FirmID, FinYearID, RefNo) VALUES (3, 1, 'J-1');"
        "INSERT INTO trn_JrnlDtl (ParentID, PartyID, Amount) VALUES (1, 7, 100.5);"
        "INSERT INTO trn_OI (FirmID, Net) VALUES (3, 250);"
        "INSERT INTO _DayBook (BillDate, Amount) VALUES ('2026-04-01', 10)");
  }
};

TEST_F(DataV21To30Chain, AFileAt21Reaches31WithEveryTableAndColumn) {
  ASSERT_EQ(Run(DataStepsV21To30()), "31.000");
  struct Case {
    const char* table;
    const char* columns;
  };
  const char* header =
      "mainID I, FirmID I, FinYearID I, PartyID I, PrcID I, CNo I, CNo1 T16, CDate D, BrokerID I, Taka I, Meter N, "
      "Remark1 T100, Remark2 T100, Remark3 T100";
  const Case cases[] = {
      {"trn_JrnlDtl", "mainID I, ParentID I, PartyID I, Amount N, SrNo I"},
      {"trn_JrnlAdj", "mainID I, ParentID I, SrNo I, TypeID T10, ModuleName T10, ModuleID I, ModuleNo T16, Amount N"},
      {"mst_Prc",
       "mainID I, FirmID I, Description T50, PreCode T5, SufCode T5, PreSep T1, SufSep T1, IsBroker T3, IsExCol1 T3, "
       "IsExCol2 T3, IsExCol3 T3, ColName1 T20, ColName2 T20, ColName3 T20, IsTaka T3"},
      {"mst_Broker",
       "mainID I, FirmID I, BrokerName T50, Add1 T50, Add2 T50, Add3 T50, Add4 T50, Mobile1 T10, Mobile2 T10"},
      {"trd_I", header},
      {"trd_R", header},
      {"trd_IDtl",
       "mainID I, ParentID I, SrNo I, ItemID I, ExCol1 T20, ExCol2 T20, ExCol3 T20, Taka I, Meter N, oMeter N, "
       "oWaste N, IsSelect I, oTaka I"},
      {"trd_ITkd", "mainID I, ParentID I, SrNo I, Meter N, oMeter N, oWaste N, TakaNo I"},
      {"trd_RDtl",
       "mainID I, ParentID I, SrNo I, LinkID I, ItemID I, ExCol1 T20, ExCol2 T20, ExCol3 T20, GTaka I, GMeter N, "
       "Taka I, Meter N, Waste N"},
      {"trd_RTkd", "mainID I, ParentID I, SrNo I, GMeter N, Meter N, Waste N, LinkID I, TakaNo I"},
      {"trn_Setup", "SetupID I, FirmID I, GroupID I, cValue T30"},
      {"trn_OI", "mainID I, FirmID I, Net N, AdjAmt N"},
      {"_DayBook",
       "mainID I, BillDate D, Amount N, Remark1 T100, Remark2 T100, oPartyID I, GroupID I, GroupName T50"},
      {"mst_Group", "mainID I, GroupName T50, IsActive I, IsSch T3"},
      {"trn_Profit", "mainID I, BFType T1, BF N, CFType T1, CF N"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnsOf(c.table), test::Expand(c.columns)) << c.table;

  // Autonumber keys on the new tables; the settings table has none.
  for (const char* t : {"trn_JrnlAdj", "mst_Prc", "mst_Broker", "trd_I", "trd_IDtl", "trd_ITkd", "trd_R", "trd_RDtl",
                        "trd_RTkd", "trn_Profit"})
    EXPECT_EQ(Rows(std::string("SELECT name FROM pragma_table_info('") + t + "') WHERE pk = 1"), "mainID") << t;
  EXPECT_EQ(Rows("SELECT count(*) FROM pragma_table_info('trn_Setup') WHERE pk > 0"), "0");

  // The rows already there are kept; the new tables start empty.
  EXPECT_EQ(Rows("SELECT ParentID, PartyID, Amount, SrNo FROM trn_JrnlDtl"), "1|7|100.5|");
  EXPECT_EQ(Rows("SELECT FirmID, Net, AdjAmt FROM trn_OI"), "3|250|");
  EXPECT_EQ(Rows("SELECT BillDate, Amount FROM _DayBook"), "2026-04-01|10");
  EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM trn_Setup) + (SELECT count(*) FROM trn_Profit)"), "0");
}

TEST_F(DataV21To30Chain, LineTablesFollowTheirHeaders) {
  ASSERT_EQ(Run(DataStepsV21To30()), "31.000");
  struct Case {
    const char* lines;
    const char* header;
  };
  const Case cases[] = {{"trn_JrnlAdj", "trn_Jrnl"}, {"trd_IDtl", "trd_I"}, {"trd_ITkd", "trd_I"},
                        {"trd_RDtl", "trd_R"},       {"trd_RTkd", "trd_R"}};
  for (const auto& c : cases)
    EXPECT_EQ(Rows(std::string("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('") +
                   c.lines + "')"),
              std::string(c.header) + "|ParentID|mainID|CASCADE|CASCADE")
        << c.lines;

  db.ExecSQL(
      "INSERT INTO trn_JrnlAdj (ParentID, SrNo, TypeID, ModuleName, ModuleID, Amount) VALUES (1, 1, 'Adjustment', "
      "'SALE', 9, 40);"
      "INSERT INTO trd_I (mainID, FirmID) VALUES (5, 3);"
      "INSERT INTO trd_I (mainID, FirmID) VALUES (6, 3);"
      "INSERT INTO trd_IDtl (mainID, ParentID, SrNo) VALUES (50, 5, 1);"
      "INSERT INTO trd_ITkd (ParentID, SrNo, Meter) VALUES (5, 1, 101.5);"
      "INSERT INTO trd_ITkd (ParentID, SrNo, Meter) VALUES (6, 1, 99);"
      "INSERT INTO trd_R (mainID, FirmID) VALUES (8, 3);"
      "INSERT INTO trd_RDtl (ParentID, SrNo, LinkID) VALUES (8, 1, 50);"
      "INSERT INTO trd_RTkd (ParentID, SrNo, Meter) VALUES (8, 1, 100)");

  // A taka hangs on the challan, not on the line: a line's mainID is refused.
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO trd_ITkd (ParentID, SrNo) VALUES (50, 1)"); }), "(no error)");
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO trn_JrnlAdj (ParentID) VALUES (99)"); }), "(no error)");

  // A changed header key carries over to its lines.
  db.ExecSQL("UPDATE trd_I SET mainID = 7 WHERE mainID = 6");
  EXPECT_EQ(Rows("SELECT ParentID, Meter FROM trd_ITkd ORDER BY ParentID"), "5|101.5; 7|99");

  db.ExecSQL("DELETE FROM trn_Jrnl; DELETE FROM trd_I WHERE mainID = 5; DELETE FROM trd_R");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_JrnlAdj"), "0");
  EXPECT_EQ(Rows("SELECT count(*) FROM trd_IDtl"), "0");
  EXPECT_EQ(Rows("SELECT ParentID FROM trd_ITkd"), "7");
  EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM trd_RDtl) + (SELECT count(*) FROM trd_RTkd)"), "0");
}

TEST_F(DataV21To30Chain, GroupsGetNoScheduleAndThreeGoOutOfUse) {
  ASSERT_EQ(Run(DataStepsV21To30()), "31.000");
  EXPECT_EQ(Rows("SELECT mainID, IsActive, IsSch FROM mst_Group ORDER BY mainID"),
            "1|-1|No; 12|-1|No; 13|0|No; 14|-1|No; 45|-1|No; 46|0|No; 47|0|No; 48|-1|No");
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_Group WHERE GroupName <> 'Group ' || mainID"), "0");
}

TEST_F(DataV21To30Chain, SettingsMayRepeatAFirmAndNumber) {
  ASSERT_EQ(Run(DataStepsV21To30()), "31.000");
  db.ExecSQL(
      "INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (4, 3, 1, 'Yes');"
      "INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (4, 3, 1, 'No')");
  EXPECT_EQ(Rows("SELECT cValue FROM trn_Setup WHERE FirmID = 3 AND SetupID = 4 ORDER BY cValue"), "No; Yes");
}

// A file at or past a key runs only the steps from there; a file at 31 or
// above, or with no version, runs none.
TEST_F(DataV21To30Chain, AFileRunsOnlyTheStepsFromItsVersion) {
  // At 25 the taka tables are there (reduced to what step 25 needs); the
  // earlier steps would make them again and fail.
  Build("25.mdf", 25);
  ExecuteJetDDL(db, "CREATE TABLE trd_ITkd (mainID COUNTER PRIMARY KEY, ParentID INTEGER)");
  ExecuteJetDDL(db, "CREATE TABLE trd_RTkd (mainID COUNTER PRIMARY KEY, ParentID INTEGER)");
  ASSERT_EQ(Run(DataStepsV21To30()), "31.000");
  EXPECT_EQ(ColumnsOf("trd_ITkd"), test::Expand("mainID I, ParentID I, TakaNo I"));
  EXPECT_EQ(ColumnsOf("trd_RTkd"), test::Expand("mainID I, ParentID I, TakaNo I"));
  for (const char* t : {"trn_JrnlAdj", "mst_Prc", "mst_Broker", "trd_I", "trd_IDtl", "trd_R", "trd_RDtl"})
    EXPECT_FALSE(db.TableExists(t)) << t;
  EXPECT_EQ(ColumnsOf("trn_JrnlDtl"), test::Expand("mainID I, ParentID I, PartyID I, Amount N"));
  for (const char* t : {"trn_Setup", "trn_Profit"}) EXPECT_TRUE(db.TableExists(t)) << t;
  EXPECT_EQ(Rows("SELECT IsActive FROM mst_Group WHERE mainID = 46"), "0");

  ExpectPassedOver({31, 140, 0, 20});
}

// A step that fails part-way leaves the file at its key with nothing of the
// step applied, so the next opening runs it again from its first statement.
TEST_F(DataV21To30Chain, AFailingStepKeepsItsKeyAndTheFileUnchanged) {
  ExpectFaultsKeepTheirKey(21, {
      // The journal line number goes in, then the adjustments table is there already.
      {"21", "CREATE TABLE trn_JrnlAdj (x INTEGER)"},
      // Seven of the eight process-house tables go in before the last clashes.
      {"22", "CREATE TABLE trd_RTkd (x INTEGER)"},
      // The settings table and the adjusted amount go in before the day book is missing.
      {"26", "DROP TABLE _DayBook"},
      // The groups have no active flag to clear.
      {"29", "ALTER TABLE mst_Group DROP COLUMN IsActive"},
  });
}

}  // namespace
}  // namespace tarn
