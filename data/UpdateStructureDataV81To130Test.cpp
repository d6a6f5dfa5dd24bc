/*
 * Builds a small SQLite data file at a chosen version, runs the steps of DataStepsV81To130 over it
 * and compares the file with what the steps should leave. The fixture creates the tables from
 * kTables and a few rows, and a test then calls Run and reads the result back as text through
 * ColumnsOf and Rows. The tests cover the step list itself, the final schema, changed rows, the
 * relation of taka rows to bills, a start part-way through the chain, and steps that fail. The
 * tables are the same whatever version is stored, so missing columns show which steps were passed
 * over.
 */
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

// Needs no file: it checks only the list. A gap or a doubled key would stop a real chain half-way,
// because a step runs only when the stored version is its key, and that version comes from the
// step before.
TEST(DataV81To130Steps, KeysEightyOneToOneThirtyEachStoringTheNext) {
  const auto steps = DataStepsV81To130();
  // 130 - 81 + 1 = 50. The assertion ends the test here on a wrong count, before the loop compares
  // keys by position.
  ASSERT_EQ(steps.size(), 50u);
  for (size_t i = 0; i < steps.size(); ++i) {
    // The key follows from the position: index 0 is step 81 and index 49 is step 130.
    const int key = 81 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    // The next version is a double, but whole numbers this small are exact, so plain equality is
    // enough: step 81 must store 82.0.
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    EXPECT_TRUE(static_cast<bool>(steps[i].body)) << steps[i].key;
    // The step list does not set this flag, so it must hold from the default of TSchemaStep. With
    // it, RunStep stores the next version right after the body and in the same transaction;
    // without it, a step would have to manage its own.
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// The tables these steps alter, reduced to a key and what the steps read.
const char* const kTables[] = {
    "CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)",
    "CREATE TABLE mst_Agent (mainID COUNTER PRIMARY KEY, AgentName Text(50))",
    "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY, PartyName Text(75), IsSelect INTEGER)",
    "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY, ItemName Text(50))",
    "CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50), IE Text(1))",
    "CREATE TABLE mst_State (MainID INTEGER PRIMARY KEY, StateName Text(50), IsSelect INTEGER)",
    "CREATE TABLE mst_Prc (mainID COUNTER PRIMARY KEY, Description Text(50))",
    "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
    "CREATE TABLE trn_PurcDetail (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Qty Number)",
    "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
    "CREATE TABLE trn_SaleDetail (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Qty Number)",
    "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, ChqNo Text(10), Amount Number)",
    "CREATE TABLE trn_Job (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
    "CREATE TABLE trn_JobDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, IW_Col1 Text(15))",
    "CREATE TABLE trn_Srv (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
    "CREATE TABLE trn_SrvDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Remark3 Text(100))",
    "CREATE TABLE trn_OOS (mainID COUNTER PRIMARY KEY, BillNo Text(16))",
    "CREATE TABLE trn_OI (mainID COUNTER PRIMARY KEY, Net Number)",
    "CREATE TABLE trn_Jrnl (mainID COUNTER PRIMARY KEY, RefNo Text(16))",
    "CREATE TABLE trn_JrnlDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Amount Number)",
    "CREATE TABLE trn_RCM (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
    "CREATE TABLE trn_Util (mainID COUNTER PRIMARY KEY, Amount Number)",
    "CREATE TABLE trn_Adv (mainID COUNTER PRIMARY KEY, IsReturn Text(7))",
    "CREATE TABLE trn_Share (mainID COUNTER PRIMARY KEY, Qty Number)",
    "CREATE TABLE trn_DC (mainID COUNTER PRIMARY KEY, TAG Text(1), type Text(10))",
    "CREATE TABLE trn_DCDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Qty Number)",
    "CREATE TABLE trn_ProdDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER, Qty Number)",
    "CREATE TABLE trd_I (mainID COUNTER PRIMARY KEY, CNo INTEGER)",
    "CREATE TABLE trd_ITkd (mainID COUNTER PRIMARY KEY, ParentID INTEGER, TakaNo INTEGER)",
    "CREATE TABLE G1_B2B (mainID COUNTER PRIMARY KEY, GSTIN Text(15))",
    "CREATE TABLE G1_CnDn (mainID COUNTER PRIMARY KEY, GSTIN Text(15))",
    "CREATE TABLE _DayBook (mainID COUNTER PRIMARY KEY, Amount Number)",
    "CREATE TABLE _LD (mainID COUNTER PRIMARY KEY, Amount Number)",
    "CREATE TABLE _Share (mainID COUNTER PRIMARY KEY, Qty Number)",
};

// A data file at version 81 with the tables these steps alter and a few rows.
class DataV81To130Chain : public test::TDataStepsTest {
 protected:
  // Passes the function itself, not the list it returns.
  DataV81To130Chain() : TDataStepsTest(DataStepsV81To130) {}
  // Every test of the fixture starts with a file at 81; a test that needs another version calls
  // Build again with its own file name.
  void SetUp() override { Build("81.mdf", 81); }

  // The version changes only the number in mst_Setup. A file built at 119 therefore still lacks
  // the columns of steps 81 to 118, which lets a test see that those steps did not run.
  void Build(const std::string& file, double version) override {
    db.Open(dir / file);
    // The statements use Jet types such as COUNTER and Text(50), so they go through ExecuteJetDDL
    // and not straight to the database.
    for (const char* s : kTables) ExecuteJetDDL(db, s);
    // This is the one row of mst_Setup. ReadSchemaVersion takes the first row it finds, and
    // SetSchemaVersion updates without a condition.
    db.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", version}});
    // The rows hold the edge cases of the updates: groups 2 to 5 surround the two that step 124
    // changes, one of them starting from NULL; challans have an empty and a NULL type under both
    // tags, and one issue challan has a type already; the parties' flags are -1 and NULL. Sale and
    // purchase bills get the fixed mainID 1 because taka rows refer to it later.
    db.ExecSQL(
        "INSERT INTO mst_Agent (AgentName) VALUES ('Mehta');"
        "INSERT INTO mst_Agent (AgentName) VALUES ('Shah');"
        "INSERT INTO mst_Party (PartyName, IsSelect) VALUES ('Cash', -1);"
        "INSERT INTO mst_Party (PartyName, IsSelect) VALUES ('Bank', NULL);"
        "INSERT INTO mst_Group (mainID, GroupName, IE) VALUES (2, 'Capital', 'L');"
        "INSERT INTO mst_Group (mainID, GroupName, IE) VALUES (3, 'Purchase', 'E');"
        "INSERT INTO mst_Group (mainID, GroupName, IE) VALUES (4, 'Expense', 'E');"
        "INSERT INTO mst_Group (mainID, GroupName, IE) VALUES (5, 'Sales', NULL);"
        "INSERT INTO mst_State (MainID, StateName, IsSelect) VALUES (24, 'GUJARAT', 0);"
        "INSERT INTO trn_Sale (mainID, BillNo1) VALUES (1, 'S-1');"
        "INSERT INTO trn_Purc (mainID, BillNo1) VALUES (1, 'P-1');"
        "INSERT INTO trn_PayRec (ChqNo, Amount) VALUES ('123456', 500);"
        "INSERT INTO trn_Job (BillNo1) VALUES ('J-1');"
        "INSERT INTO trn_Srv (BillNo1) VALUES ('V-1');"
        "INSERT INTO trn_JrnlDtl (ParentID, Amount) VALUES (1, 75.25);"
        "INSERT INTO trn_Adv (IsReturn) VALUES ('Inward');"
        "INSERT INTO trn_DC (TAG, type) VALUES ('I', '');"
        "INSERT INTO trn_DC (TAG, type) VALUES ('I', NULL);"
        "INSERT INTO trn_DC (TAG, type) VALUES ('I', 'SEZ');"
        "INSERT INTO trn_DC (TAG, type) VALUES ('R', '');"
        "INSERT INTO trn_DC (TAG, type) VALUES ('R', NULL);"
        "INSERT INTO trd_I (CNo) VALUES (1);"
        "INSERT INTO trd_I (CNo) VALUES (2)");
  }
};

// Columns are listed in the order the steps add them. For mst_Item that is ItemAlias (99), MRP
// (108), TotalFoot and RatePer (110), ACessRate (111) and RiceGrp (114).
TEST_F(DataV81To130Chain, AFileAt81Reaches131WithEveryTableAndColumn) {
  // The version is compared as text with three decimals, the form VersionKey writes. If the chain
  // stops early, the test ends here and not in a long list of column differences.
  ASSERT_EQ(Run(DataStepsV81To130()), "131.000");
  struct Case {
    const char* table;
    const char* columns;
  };
  const Case cases[] = {
      {"mst_Setup", "SetupID I, Version N, IsFreez T3, Frz_From T8, Frz_To T8, Frz_Pass T50"},
      {"mst_Agent",
       "mainID I, AgentName T50, IsSelect I, Add1 T50, Add2 T50, Add3 T50, Add4 T50, City T30, Mobile T10, Phone T50"},
      {"mst_Party",
       "mainID I, PartyName T75, IsSelect I, TaxType T9, AreaID I, PartyAlias T30, CrLimit N, CrAction T10, "
       "TCSRate N"},
      {"mst_Item",
       "mainID I, ItemName T50, ItemAlias T30, MRP N, TotalFoot I, RatePer N, ACessRate N, RiceGrp T6"},
      {"mst_Group", "mainID I, GroupName T50, IE T1, ParentID I"},
      {"mst_Prc", "mainID I, Description T50, Type I"},
      {"mst_Area", "mainID I, AreaName T50, IsSelect I"},
      {"mst_ItemOpDtl", "mainID I, ItemID I, SubStock1 T30, SubStock2 T30, Qty N, Amt N"},
      {"_SubStock", "mainID I, ItemID I, SubStock1 T30, SubStock2 T30, oQty N, pQty N, sQty N, bQty N"},
      {"trn_Purc", "mainID I, BillNo1 T16, AgentID I, IsAudit I, TCSRate N, TCSAmt N"},
      {"trn_PurcDetail",
       "mainID I, ParentID I, Qty N, SrNo I, SubStock1 T30, SubStock2 T30, ACessRt N, ACessAmt N, Bags N, "
       "IW_Col1 T15, IW_Col2 T15, IW_Col3 T15"},
      {"trn_Sale", "mainID I, BillNo1 T16, IsAudit I"},
      {"trn_SaleDetail",
       "mainID I, ParentID I, Qty N, SubStock1 T30, SubStock2 T30, PSFoot I, TFoot I, ACessRt N, ACessAmt N, "
       "Pcs N, Pkg N, Bags N, SrNo I"},
      {"trn_PayRec", "mainID I, ChqNo T20, Amount N, AgentID I, IsAudit I, INJV_Amt N, INJV_AC I"},
      {"trn_Job", "mainID I, BillNo1 T16, IsAudit I, IsSelect I, cMobile T10, cEmail T50"},
      {"trn_JobDtl", "mainID I, ParentID I, IW_Col1 T15, ItemDesc M, IW_Col2 T15, IW_Col3 T15"},
      {"trn_Srv", "mainID I, BillNo1 T16, IsAudit I, IsSelect I, cMobile T10, cEmail T50"},
      {"trn_SrvDtl", "mainID I, ParentID I, Remark3 T100, Remark4 T100"},
      {"trn_OOS", "mainID I, BillNo T16, IsAudit I"},
      {"trn_OI", "mainID I, Net N, IsAudit I"},
      {"trn_Jrnl", "mainID I, RefNo T16, TaxOption I"},
      {"trn_JrnlDtl", "mainID I, ParentID I, Amount N, IsAudit I"},
      {"trn_RCM", "mainID I, BillNo1 T16, IsAudit I"},
      {"trn_Util", "mainID I, Amount N, IsAudit I"},
      {"trn_Adv", "mainID I, IsReturn T7, IsAudit I, I_O T11, IsRev T3"},
      {"trn_Share", "mainID I, Qty N, IsAudit I"},
      {"trn_DC", "mainID I, TAG T1, type T10, JobType T10, oBillNo T16, oBillDt D"},
      {"trn_DCDtl", "mainID I, ParentID I, Qty N, LinkID I, rQty N, wQty N, bQty N, IW_Col1 T15, IW_Col2 T15, "
                    "IW_Col3 T15"},
      {"trn_ProdDtl", "mainID I, ParentID I, Qty N, SubStock1 T30, SubStock2 T30"},
      {"trd_I", "mainID I, CNo I, Tag T1"},
      {"trd_ITkd", "mainID I, ParentID I, TakaNo I, LotNo T15, BoxNo T10, Cheese T10"},
      {"G1_B2B", "mainID I, GSTIN T15, IGST N, PartyName T75"},
      {"G1_CnDn", "mainID I, GSTIN T15, IGST N"},
      {"_DayBook", "mainID I, Amount N, IsAudit I, PK1 I, Pcs N, Qty N, IsAdj I"},
      {"_LD", "mainID I, Amount N, SubStock1 T30, SubStock2 T30"},
      {"_Share", "mainID I, Qty N, TrDate D"},
      {"trn_SaleTkd", "mainID I, ParentID I, SrNo I, Col1 T15, Col2 T15, Col3 T15, Col4 N"},
      {"trn_PurcTkd", "mainID I, ParentID I, SrNo I, Col1 T15, Col2 T15, Col3 T15, Col4 N"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnsOf(c.table), test::Expand(c.columns)) << c.table;

  for (const char* t : {"mst_Area", "mst_ItemOpDtl", "_SubStock", "trn_SaleTkd", "trn_PurcTkd"}) {
    EXPECT_EQ(Rows(std::string("SELECT name FROM pragma_table_info('") + t + "') WHERE pk = 1"), "mainID") << t;
    EXPECT_EQ(Rows(std::string("SELECT count(*) FROM ") + t), "0") << t;
  }

  // Rows there before the audit flag came have none; the rows are kept.
  EXPECT_EQ(Rows("SELECT BillNo1, IsAudit FROM trn_Sale"), "S-1|");
  // Rows joins columns with a bar and rows with a semicolon, and NULL prints as nothing, so the
  // closing bar is an IsAudit without a value.
  EXPECT_EQ(Rows("SELECT ParentID, Amount, IsAudit FROM trn_JrnlDtl"), "1|75.25|");
  // Two closing bars: AgentID from step 81 and IsAudit from step 85 are both added without a value
  // for old rows. The cheque number survives the change of its column's length.
  EXPECT_EQ(Rows("SELECT ChqNo, Amount, AgentID, IsAudit FROM trn_PayRec"), "123456|500||");
}

TEST_F(DataV81To130Chain, RowsChangedAndAdded) {
  ASSERT_EQ(Run(DataStepsV81To130()), "131.000");
  struct Case {
    const char* query;
    const char* rows;
  };
  // NULL and an empty string print alike, so two cases ask for NULL directly. The count of 1 shows
  // that the challan tagged R with a NULL type was left as it was, and the 0 in the trd_I rows
  // shows that Tag is an empty string and not NULL.
  const Case cases[] = {
      {"SELECT AgentName, IsSelect FROM mst_Agent ORDER BY mainID", "Mehta|0; Shah|0"},
      {"SELECT PartyName, IsSelect FROM mst_Party ORDER BY mainID", "Cash|0; Bank|0"},
      {"SELECT BillNo1, IsSelect FROM trn_Job", "J-1|0"},
      {"SELECT BillNo1, IsSelect FROM trn_Srv", "V-1|0"},
      // Only issue challans without a type become job-work challans.
      {"SELECT TAG, type FROM trn_DC ORDER BY mainID", "I|JOBW; I|JOBW; I|SEZ; R|; R|"},
      {"SELECT count(*) FROM trn_DC WHERE type IS NULL", "1"},
      {"SELECT MainID, StateName, IsSelect FROM mst_State ORDER BY MainID", "24|GUJARAT|0; 97|OTHER TERRITORY|0"},
      {"SELECT CNo, Tag, Tag IS NULL FROM trd_I ORDER BY CNo", "1||0; 2||0"},
      {"SELECT mainID, GroupName, IE FROM mst_Group ORDER BY mainID",
       "2|Capital|L; 3|Purchase|I; 4|Expense|E; 5|Sales|I"},
      {"SELECT SetupID, Version, IsFreez, Frz_From, Frz_To, Frz_Pass FROM mst_Setup", "1|131||||"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.query), c.rows) << c.query;
}

// Taka rows follow their bill; a line does not hold them, only its SrNo finds them.
TEST_F(DataV81To130Chain, TakaRowsFollowTheirBill) {
  ASSERT_EQ(Run(DataStepsV81To130()), "131.000");
  // The line table's name is the header's with "Detail" added, so trn_Sale gives trn_SaleDetail.
  for (const auto& [lines, header] : {std::pair{"trn_SaleTkd", "trn_Sale"}, std::pair{"trn_PurcTkd", "trn_Purc"}}) {
    const std::string l = lines, h = header;
    // The result must be this single row, so a second relation, for example to the line table,
    // would fail here too. The names table, from and to are quoted because they are SQL keywords.
    EXPECT_EQ(Rows("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('" + l + "')"),
              h + "|ParentID|mainID|CASCADE|CASCADE")
        << l;
    // Bill 1 has no line at all and bill 2 has only SrNo 1, yet the taka rows for bill 1 and for
    // SrNo 7 go in: nothing in the database ties SrNo to a line.
    db.ExecSQL("INSERT INTO " + h + " (mainID, BillNo1) VALUES (2, 'X-2');"
               "INSERT INTO " + h + "Detail (mainID, ParentID, SrNo) VALUES (20, 2, 1);"
               "INSERT INTO " + l + " (ParentID, SrNo, Col1, Col4) VALUES (1, 1, 'A', 10.5);"
               "INSERT INTO " + l + " (ParentID, SrNo, Col1, Col4) VALUES (2, 1, 'B', 12);"
               "INSERT INTO " + l + " (ParentID, SrNo, Col1, Col4) VALUES (2, 7, 'C', 3)");
    // 20 is the mainID of a line and of no bill, so the foreign key must refuse it. This proves
    // that ParentID means the bill.
    EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO " + l + " (ParentID, SrNo) VALUES (20, 1)"); }),
              "(no error)")
        << l;
    // Deleting the line leaves the pieces; changing and deleting the bill carries over.
    db.ExecSQL("DELETE FROM " + h + "Detail WHERE mainID = 20");
    EXPECT_EQ(Rows("SELECT ParentID, SrNo, Col1, Col4 FROM " + l + " ORDER BY mainID"), "1|1|A|10.5; 2|1|B|12; 2|7|C|3")
        << l;
    // The new bill number must reach both of its taka rows, turning 1, 2, 2 into 1, 3, 3.
    db.ExecSQL("UPDATE " + h + " SET mainID = 3 WHERE mainID = 2");
    EXPECT_EQ(Rows("SELECT ParentID FROM " + l + " ORDER BY mainID"), "1; 3; 3") << l;
    // Both rows of bill 3 go with it, including the one whose SrNo never had a line; the row of
    // bill 1 stays.
    db.ExecSQL("DELETE FROM " + h + " WHERE mainID = 3");
    EXPECT_EQ(Rows("SELECT ParentID, Col1 FROM " + l), "1|A") << l;
  }
}

// A file at a later key runs only the steps from there; a file at 131 or
// above, or with no version, runs none.
TEST_F(DataV81To130Chain, AFileRunsOnlyTheStepsFromItsVersion) {
  // Step 119 is the first to match, so steps 119 to 130 run on tables that never had the earlier
  // changes.
  Build("119.mdf", 119);
  ASSERT_EQ(Run(DataStepsV81To130()), "131.000");
  // IsSelect comes from step 119 and the contact columns from step 130; IsAudit is absent because
  // step 85 was passed over.
  EXPECT_EQ(ColumnsOf("trn_Job"), test::Expand("mainID I, BillNo1 T16, IsSelect I, cMobile T10, cEmail T50"));
  EXPECT_EQ(ColumnsOf("trn_Purc"), test::Expand("mainID I, BillNo1 T16, TCSRate N, TCSAmt N"));
  EXPECT_EQ(ColumnsOf("mst_Agent"), test::Expand("mainID I, AgentName T50"));
  // The flags are still -1 and NULL, as built: step 113, which clears them, lies below 119.
  EXPECT_EQ(Rows("SELECT IsSelect FROM mst_Party ORDER BY mainID"), "-1; ");
  // Step 124 lies above 119, so groups 3 and 5 do change.
  EXPECT_EQ(Rows("SELECT IE FROM mst_Group ORDER BY mainID"), "L; I; E; I");
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_State"), "1");
  // Steps 99, 94 and 96 would have created these tables, and step 127 creates the two checked
  // next.
  for (const char* t : {"mst_Area", "_SubStock", "mst_ItemOpDtl"}) EXPECT_FALSE(db.TableExists(t)) << t;
  for (const char* t : {"trn_SaleTkd", "trn_PurcTkd"}) EXPECT_TRUE(db.TableExists(t)) << t;

  // 131 is just past the last key, 130, and 80 just before the first. A step needs its exact key,
  // so a file at 80 does not enter the chain at 81.
  ExpectPassedOver({131, 140, 0, 80});
}

// A step that fails part-way leaves the file at its key with nothing of the
// step applied, also the steps that once stored their version first.
TEST_F(DataV81To130Chain, AFailingStepKeepsItsKeyAndTheFileUnchanged) {
  // Each pair names a step and the statement that makes it fail. Most faults strike after the step
  // has already changed something, which shows that the earlier changes are undone with it and not
  // only that the version stays.
  ExpectFaultsKeepTheirKey(81, {
      // The agent flag goes in, then clearing it is refused.
      {"82", "CREATE TRIGGER NoAgentChange BEFORE UPDATE ON mst_Agent BEGIN SELECT RAISE(ABORT, 'locked'); END"},
      // The day book and eleven voucher tables get the flag before the last is missing.
      {"85", "DROP TABLE trn_Share"},
      // The state code is there already.
      {"104", "INSERT INTO mst_State (MainID, StateName) VALUES (97, 'OTHER')"},
      // The accounts have no selection flag to clear.
      {"113", "ALTER TABLE mst_Party DROP COLUMN IsSelect"},
      // The job-work flag goes in, then clearing it is refused.
      {"119", "CREATE TRIGGER NoJobChange BEFORE UPDATE ON trn_Job BEGIN SELECT RAISE(ABORT, 'locked'); END"},
      // The sale taka table, its relation and the sale line number go in before
      // the purchase taka table clashes.
      {"127", "CREATE TABLE trn_PurcTkd (x INTEGER)"},
      // Three freeze settings go in before the password column is there already.
      {"128", "ALTER TABLE mst_Setup ADD COLUMN Frz_Pass TEXT"},
  });
}

}  // namespace
}  // namespace tarn
