#include <gtest/gtest.h>

#include <filesystem>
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

TEST(DataV31To50Steps, KeysThirtyOneToFiftyEachStoringTheNext) {
  const auto steps = DataStepsV31To50();
  ASSERT_EQ(steps.size(), 20u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const int key = 31 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    EXPECT_EQ(static_cast<bool>(steps[i].body), key != 36) << steps[i].key;
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// A data file of the year 2020 at version 31 with the tables these steps touch
// and a few rows.
class DataV31To50Chain : public test::TDataStepsTest {
 protected:
  DataV31To50Chain() : TDataStepsTest(DataStepsV31To50) {}
  void SetUp() override { Build("31.mdf", 31); }

  void Build(const std::string& file, double version) override { BuildIn("2020", file, version); }

  // The file made in the year folder (or another folder) at the version.
  void BuildIn(const std::string& year, const std::string& file, double version) {
    const auto folder = dir / "DATA" / year;
    std::filesystem::create_directories(folder);
    db.Open(folder / file);
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)",
             "CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50), Head Text(1))",
             "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY, PartyName Text(50), PartyGroupID INTEGER)",
             "CREATE TABLE mst_PartyOp (mainID COUNTER PRIMARY KEY, FinYearID INTEGER, PartyID INTEGER, Amount Number)",
             "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY, ItemName Text(50))",
             "CREATE TABLE mst_ItemOp (mainID COUNTER PRIMARY KEY, FinYearID INTEGER, ItemID INTEGER, Qty Number)",
             "CREATE TABLE mst_General (mainID COUNTER PRIMARY KEY, Type INTEGER, Code Text(5), Description Text(50))",
             "CREATE TABLE mst_Book (mainID COUNTER PRIMARY KEY, BookCode Text(10), BookCodeS Text(10))",
             "CREATE TABLE mst_InvType (mainID COUNTER PRIMARY KEY, Type Text(1), Flag Text(1), Code Text(5), "
             "Name Text(50))",
             "CREATE TABLE trn_OI (mainID COUNTER PRIMARY KEY, Net Number)",
             "CREATE TABLE trn_Util (mainID COUNTER PRIMARY KEY, iMonth INTEGER, Amount Number)",
             "CREATE TABLE trn_Prod (mainID COUNTER PRIMARY KEY, FirmID INTEGER)",
             "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
             "CREATE TABLE trn_SaleDetail (mainID COUNTER PRIMARY KEY, ParentID INTEGER, ItemID INTEGER)",
             "CREATE TABLE trn_Job (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
             "CREATE TABLE trn_Srv (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
             "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
             "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, Amount Number)",
             "CREATE TABLE tmp_Detail (mainID COUNTER PRIMARY KEY, ItemID INTEGER)",
             "CREATE TABLE _LD (mainID COUNTER PRIMARY KEY, PartyID INTEGER)",
         })
      ExecuteJetDDL(db, s);
    db.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", version}});
    db.ExecSQL(
        "INSERT INTO mst_Group (mainID, GroupName, Head) VALUES (11, 'Sales', 'T'), (12, 'Income (Other)', 'P'),"
        " (25, 'Old A', 'B'), (26, 'Old B', 'B'), (43, 'Sundry', 'B');"
        "INSERT INTO mst_Party (mainID, PartyName, PartyGroupID) VALUES (1, 'A', 25), (2, 'B', 26), (3, 'C', 43),"
        " (4, 'D', 11), (5, 'E', NULL);"
        "INSERT INTO mst_PartyOp (FinYearID, PartyID, Amount) VALUES (2020, 1, 10), (2019, 1, 11), (2021, 2, 12),"
        " (2020, 9, 13), (NULL, 3, 14), (2020, NULL, 15);"
        "INSERT INTO mst_Item (mainID, ItemName) VALUES (1, 'Cloth'), (2, 'Yarn');"
        "INSERT INTO mst_ItemOp (FinYearID, ItemID, Qty) VALUES (2020, 1, 1), (2019, 2, 2), (2021, 1, 3),"
        " (2020, 7, 4), (NULL, 2, 5), (2020, NULL, 6);"
        "INSERT INTO mst_General (Type, Code, Description) VALUES (6, 'CUT', 'Cutting');"
        "INSERT INTO mst_Book (BookCode, BookCodeS) VALUES ('S A', ' R 1 '), ('PB', NULL), (NULL, 'X  Y');"
        "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'G', 'B2B', 'Regular');"
        "INSERT INTO trn_OI (Net) VALUES (250);"
        "INSERT INTO trn_Util (iMonth, Amount) VALUES (3, 1), (4, 2), (5, 3), (4, 4);"
        "INSERT INTO trn_Sale (BillNo1) VALUES ('GT 12'), ('GT13'), (NULL), ('A B C');"
        "INSERT INTO trn_Job (BillNo1) VALUES (' J 1');"
        "INSERT INTO trn_Srv (BillNo1) VALUES ('S 1 ');"
        "INSERT INTO trn_Purc (BillNo1) VALUES ('P 1');"
        "INSERT INTO trn_SaleDetail (ParentID, ItemID) VALUES (1, 1)");
  }
};

TEST_F(DataV31To50Chain, AFileAt31Reaches51WithEveryTableAndColumn) {
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  struct Case {
    const char* table;
    const char* columns;
  };
  const Case cases[] = {
      {"trn_Stock", "mainID I, BFType T1, BF N, CFType T1, CF N"},
      {"mst_Item", "mainID I, ItemName T50, ItemDesi T1, ItemCode T16"},
      {"trn_OI", "mainID I, Net N, TDSJVID I"},
      {"mst_Party", "mainID I, PartyName T50, PartyGroupID I, LinkID I"},
      {"trn_Prod", "mainID I, FirmID I, FMID I, Qty N"},
      {"trn_FM", "mainID I, FormulaName T50"},
      {"trn_FMDtl", "mainID I, ParentID I, ItemID I, TypeID I, IR T1, Qty N"},
      {"trn_Remark", "mainID I, FirmID I, ModuleName T4, Remark T50"},
      {"mst_Book", "mainID I, BookCode T10, BookCodeS T10, IsManually T3"},
      {"trn_SaleDetail", "mainID I, ParentID I, ItemID I, ItemCode T16"},
      {"trn_PayRec", "mainID I, Amount N, ClearDate D"},
      {"trn_Sale", "mainID I, BillNo1 T16, VATType T10"},
      {"tmp_Detail", "mainID I, ItemID I, GSTRate N"},
      {"_LD", "mainID I, PartyID I, Head T1, Seq I, Type T1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnsOf(c.table), test::Expand(c.columns)) << c.table;

  for (const char* t : {"trn_Stock", "trn_FM", "trn_FMDtl", "trn_Remark"}) {
    EXPECT_EQ(Rows(std::string("SELECT name FROM pragma_table_info('") + t + "') WHERE pk = 1"), "mainID") << t;
    EXPECT_EQ(Rows(std::string("SELECT count(*) FROM ") + t), "0") << t;
  }
  EXPECT_EQ(Rows("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('trn_FMDtl')"),
            "trn_FM|ParentID|mainID|CASCADE|CASCADE");

  // Rows that no step corrects are kept as they were.
  EXPECT_EQ(Rows("SELECT mainID, ItemName, ItemDesi, ItemCode FROM mst_Item ORDER BY mainID"), "1|Cloth||; 2|Yarn||");
  EXPECT_EQ(Rows("SELECT Net, TDSJVID FROM trn_OI"), "250|");
  EXPECT_EQ(Rows("SELECT ParentID, ItemID, ItemCode FROM trn_SaleDetail"), "1|1|");
}

TEST_F(DataV31To50Chain, FormulaLinesFollowTheirFormula) {
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  db.ExecSQL(
      "INSERT INTO trn_FM (mainID, FormulaName) VALUES (1, 'Shirt'), (2, 'Trouser');"
      "INSERT INTO trn_FMDtl (ParentID, ItemID, IR, Qty) VALUES (1, 1, 'I', 2.5), (1, 2, 'R', 1), (2, 1, 'I', 3)");
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO trn_FMDtl (ParentID) VALUES (9)"); }), "(no error)");
  db.ExecSQL("UPDATE trn_FM SET mainID = 5 WHERE mainID = 2");
  db.ExecSQL("DELETE FROM trn_FM WHERE mainID = 1");
  EXPECT_EQ(Rows("SELECT ParentID, ItemID, IR, Qty FROM trn_FMDtl"), "5|1|I|3");
}

// The one-time corrections, each shown on the rows it should and should not touch.
TEST_F(DataV31To50Chain, CorrectionsChangeOnlyTheRowsTheyAreFor) {
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  struct Case {
    const char* query;
    const char* rows;
  };
  const Case cases[] = {
      // Groups 25 and 26 become 43.
      {"SELECT mainID, PartyGroupID FROM mst_Party ORDER BY mainID", "1|43; 2|43; 3|43; 4|11; 5|"},
      // Openings of 2020 whose item or account exists; no year, item or account is kept.
      {"SELECT FinYearID, PartyID, Amount FROM mst_PartyOp ORDER BY mainID", "2020|1|10; |3|14; 2020||15"},
      {"SELECT FinYearID, ItemID, Qty FROM mst_ItemOp ORDER BY mainID", "2020|1|1; |2|5; 2020||6"},
      // Group 12 alone is renamed.
      {"SELECT mainID, GroupName, Head FROM mst_Group ORDER BY mainID",
       "11|Sales|T; 12|Income (Direct)|T; 25|Old A|B; 26|Old B|B; 43|Sundry|B"},
      // The April utilization goes.
      {"SELECT iMonth, Amount FROM trn_Util ORDER BY mainID", "3|1; 5|3"},
      // The production process "Formula" beside the others.
      {"SELECT Type, Code, Description FROM mst_General ORDER BY mainID", "6|CUT|Cutting; 6|FM|Formula"},
      // Blanks leave book codes and sale, job-work and service bill numbers only.
      {"SELECT BookCode, BookCodeS FROM mst_Book ORDER BY mainID", "SA|R1; PB|; |XY"},
      {"SELECT BillNo1 FROM trn_Sale ORDER BY mainID", "GT12; GT13; ; ABC"},
      {"SELECT BillNo1 FROM trn_Job", "J1"},
      {"SELECT BillNo1 FROM trn_Srv", "S1"},
      {"SELECT BillNo1 FROM trn_Purc", "P 1"},
      // The VAT invoice types beside the one already there.
      {"SELECT Type, Flag, Code, Name FROM mst_InvType ORDER BY mainID",
       "S|G|B2B|Regular; S|T|VAT|NON-GST (VAT CALCULATION); P|T|VAT|NON-GST (VAT CALCULATION)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.query), c.rows) << c.query;
}

TEST_F(DataV31To50Chain, ItemCodesKeepTheirValuesWhenWidened) {
  ASSERT_EQ(Run(StepsBefore("44")), "44.000");
  db.ExecSQL("UPDATE mst_Item SET ItemCode = 'C-0000001' WHERE mainID = 1");
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  EXPECT_EQ(Rows("SELECT mainID, ItemCode FROM mst_Item ORDER BY mainID"), "1|C-0000001; 2|");
  db.ExecSQL("UPDATE mst_Item SET ItemCode = '1234567890ABCDEF' WHERE mainID = 2");
  EXPECT_EQ(Rows("SELECT ItemCode FROM mst_Item WHERE mainID = 2"), "1234567890ABCDEF");
}

// A file at or past a key runs only the steps from there; a file at 51 or
// above, or with no version, runs none.
TEST_F(DataV31To50Chain, AFileRunsOnlyTheStepsFromItsVersion) {
  Build("41.mdf", 41);
  // What steps 31 to 40 would have added; their corrections must not run again.
  ExecuteJetDDL(db, "ALTER TABLE mst_Item ADD COLUMN ItemCode Text(10)");
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  EXPECT_FALSE(db.TableExists("trn_Stock"));
  EXPECT_EQ(ColumnsOf("mst_Item"), test::Expand("mainID I, ItemName T50, ItemCode T16"));
  EXPECT_EQ(ColumnsOf("mst_Party"), test::Expand("mainID I, PartyName T50, PartyGroupID I"));
  EXPECT_EQ(Rows("SELECT PartyGroupID FROM mst_Party WHERE mainID IN (1, 2) ORDER BY mainID"), "25; 26");
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_PartyOp"), "6");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_Util WHERE iMonth = 4"), "2");
  EXPECT_EQ(Rows("SELECT GroupName FROM mst_Group WHERE mainID = 12"), "Income (Other)");
  for (const char* t : {"trn_FM", "trn_FMDtl", "trn_Remark"}) EXPECT_TRUE(db.TableExists(t)) << t;
  EXPECT_EQ(Rows("SELECT BillNo1 FROM trn_Job"), "J1");
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_InvType WHERE Code = 'VAT'"), "2");

  ExpectPassedOver({51, 140, 0, 30});
}

// Only the blank goes, wherever it stands; numbers that differ only by blanks
// end alike, and a second run of the step finds nothing more to change.
TEST_F(DataV31To50Chain, BlanksLeaveBookCodesAndBillNumbersOnceAndForAll) {
  ASSERT_EQ(Run(StepsBefore("45")), "45.000");
  db.ExecSQL(
      "DELETE FROM mst_Book; DELETE FROM trn_Sale; DELETE FROM trn_Job; DELETE FROM trn_Srv;"
      "INSERT INTO mst_Book (BookCode, BookCodeS) VALUES ('S A', ' R1'), ('AB', 'CD');"
      "INSERT INTO trn_Sale (BillNo1) VALUES ('GT 12'), ('GT12'), (' A' || char(9) || 'B C '), ('');"
      "INSERT INTO trn_Job (BillNo1) VALUES ('J  1');"
      "INSERT INTO trn_Srv (BillNo1) VALUES (NULL);");
  const char* expected =
      "SA|R1; AB|CD / GT12; GT12; A\tBC;  / J1 / ";  // the empty number stays empty
  auto state = [&] {
    return Rows("SELECT BookCode, BookCodeS FROM mst_Book ORDER BY mainID") + " / " +
                      Rows("SELECT BillNo1 FROM trn_Sale ORDER BY mainID") + " / " +
                      Rows("SELECT BillNo1 FROM trn_Job") + " / " + Rows("SELECT BillNo1 FROM trn_Srv");
  };
  std::vector<TSchemaStep> step45;
  for (auto& s : DataStepsV31To50())
    if (s.key == "45") step45.push_back(s);
  ASSERT_EQ(Run(step45), "46.000");
  EXPECT_EQ(state(), expected);
  SetSchemaVersion(db, 45);
  ASSERT_EQ(Run(step45), "46.000");
  EXPECT_EQ(state(), expected);
}

// A step that fails part-way leaves the file at its key with nothing of the
// step applied, so the next opening runs it again from its first statement.
TEST_F(DataV31To50Chain, AFailingStepKeepsItsKeyAndTheFileUnchanged) {
  ExpectFaultsKeepTheirKey(31, {
      // The item openings are cleaned before the account openings are missing.
      {"33", "DROP TABLE mst_PartyOp"},
      // The process row, the production columns and the formulas go in before the lines clash.
      {"41", "CREATE TABLE trn_FMDtl (x INTEGER)"},
      // Book codes and sale and job-work bills lose their blanks before the service bills are missing.
      {"45", "DROP TABLE trn_Srv"},
      // The sale row goes in before the purchase row is refused.
      {"48", "CREATE TRIGGER no_purchase BEFORE INSERT ON mst_InvType WHEN NEW.Type = 'P' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
      // Two of the three ledger columns go in before the last clashes.
      {"50", "ALTER TABLE _LD ADD COLUMN Type INTEGER"},
  });
}

// The openings are judged by the year of the file's folder; a file outside a
// year folder stops at step 33 with its openings as they were.
TEST_F(DataV31To50Chain, OpeningsNeedTheYearOfTheFile) {
  BuildIn("2019", "31.mdf", 31);
  ASSERT_EQ(Run(DataStepsV31To50()), "51.000");
  EXPECT_EQ(Rows("SELECT FinYearID, PartyID FROM mst_PartyOp ORDER BY mainID"), "2019|1; |3");
  EXPECT_EQ(Rows("SELECT FinYearID, ItemID FROM mst_ItemOp ORDER BY mainID"), "2019|2; |2");

  BuildIn("Backup", "31.mdf", 31);
  const std::string before = Dump();
  const std::string error = test::ErrorOf([&] { Run(DataStepsV31To50()); });
  // The step's own text as it is, nothing put before it.
  EXPECT_EQ(error.rfind("The financial year of ", 0), 0u) << error;
  EXPECT_NE(error.find("31.mdf is not known from its folder"), std::string::npos) << error;
  EXPECT_TRUE(VersionMatchesKey(ReadSchemaVersion(db), "33"));
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_PartyOp"), "6");
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_ItemOp"), "6");
  EXPECT_NE(Dump(), before);  // steps 31 and 32 stay applied
}

}  // namespace
}  // namespace tarn
