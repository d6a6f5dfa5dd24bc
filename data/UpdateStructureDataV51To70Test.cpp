/*
 * Checks the data-file steps with keys 51 to 70 by running them on small databases built here and
 * reading back the schema and the rows. The first test looks only at the list of steps. The others
 * share a fixture that builds a version 51 file before each test. Most of them call Run, require
 * the version to read 71.000, and then query the same open database. The last two cover a file
 * that enters the chain part-way and steps that are made to fail.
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

TEST(DataV51To70Steps, KeysFiftyOneToSeventyEachStoringTheNext) {
  const auto steps = DataStepsV51To70();
  ASSERT_EQ(steps.size(), 20u);
  for (size_t i = 0; i < steps.size(); ++i) {
    // Ties position to key, so a gap, a duplicate or a swap in the list shows up: index 0 must be
    // key 51 storing 52, and index 19 must be key 70 storing 71.
    const int key = 51 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    // An empty body would move the version on without touching the file, so every step in this
    // range must have one.
    EXPECT_TRUE(static_cast<bool>(steps[i].body)) << steps[i].key;
    // The rollback that the fault test at the end relies on needs this flag; without it, a step
    // that stops half-way would leave its first statements in the file.
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// A data file at version 51 with the tables these steps alter and a few rows.
class DataV51To70Chain : public test::TDataStepsTest {
 protected:
  // Passes the function itself rather than a list made from it, so the base class can ask for the
  // steps when it needs them.
  DataV51To70Chain() : TDataStepsTest(DataStepsV51To70) {}
  void SetUp() override { Build("51.mdf", 51); }

  // The version changes only the number stored in mst_Setup; the tables and rows are the same for
  // any value. A file built at 66 therefore still has the version 51 schema, and a column that is
  // absent after the run shows which steps were passed over.
  void Build(const std::string& file, double version) override {
    db.Open(dir / file);
    // The table definitions use Jet types such as COUNTER and Text(50), so each goes through
    // ExecuteJetDDL, while the rows below are inserted with plain SQL. The widths matter:
    // _LD.PartyName starts at 50 so that its widening to 75 can be seen.
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)",
             "CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50), MainGroup Text(50), "
             "Head Text(1), Seq INTEGER, IsSelect INTEGER, IE Text(1), IsActive INTEGER, IsSch Text(3))",
             "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY, PartyName Text(75), PartyGroupID INTEGER)",
             "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY, ItemName Text(100))",
             "CREATE TABLE _LD (mainID COUNTER PRIMARY KEY, PartyName Text(50), Balance Number)",
             "CREATE TABLE _DayBook (mainID COUNTER PRIMARY KEY, SrNo INTEGER, TrDate DateTime)",
             "CREATE TABLE trn_Jrnl (mainID COUNTER PRIMARY KEY, RefNo Text(16))",
             "CREATE TABLE trn_DC (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
             "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY, BillNo1 Text(16), Net Number)",
             "CREATE TABLE trn_SaleDetail (mainID COUNTER PRIMARY KEY, ParentID INTEGER, IW_Col1 Text(15))",
             "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, Amount Number)",
             "CREATE TABLE trn_Adv (mainID COUNTER PRIMARY KEY, Amount Number)",
         })
      ExecuteJetDDL(db, s);
    db.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", version}});
    // Groups 8, 9, 17, 39 and 40 are the ones the steps change, and 41 is a control that must come
    // through untouched. Id 48 is left free because a step inserts that group itself. Head 'T' and
    // IsActive 0 differ from the values the steps write, so a missed update cannot pass by chance.
    for (long long id : {8, 9, 17, 39, 40, 41})
      db.Execute(
          "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, IsSch) "
          "VALUES (:id, :name, :name, 'T', 5, 0, 'E', 0, 'No')",
          {{":id", id}, {":name", "Group " + std::to_string(id)}});
    // The first two parties carry the names to be moved, in different letter case and from
    // different groups; the third differs only by its suffix and the fourth is unrelated. Rows
    // without a mainID are numbered from 1, so the sale detail's ParentID 1 means bill S-1.
    db.ExecSQL(
        "INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('Long Term Capital Gain', 17);"
        "INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('short term capital GAIN', 39);"
        "INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('Long Term Capital Gain A/c', 17);"
        "INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('Gopal Traders', 41);"
        "INSERT INTO _LD (PartyName, Balance) VALUES ('Gopal Traders', 12.5);"
        "INSERT INTO trn_Sale (BillNo1, Net) VALUES ('S-1', 100);"
        "INSERT INTO trn_Sale (BillNo1, Net) VALUES ('S-2', 250.75);"
        "INSERT INTO trn_SaleDetail (ParentID, IW_Col1) VALUES (1, 'Lot 4');"
        "INSERT INTO trn_PayRec (Amount) VALUES (500)");
  }
};

TEST_F(DataV51To70Chain, AFileAt51Reaches71WithEveryTableAndColumn) {
  // An assertion that ends the test, since after an incomplete run each check below would fail as
  // well and hide the cause.
  ASSERT_EQ(Run(DataStepsV51To70()), "71.000");
  struct Case {
    const char* table;
    const char* columns;
  };
  const Case cases[] = {
      {"mst_oItem", "mainID I, ItemName T100, Qty N, Amt N"},
      {"mst_oItemOp", "mainID I, ParentID I, PDate D, Qty N, Rate N, Amt N"},
      {"trn_Share",
       "mainID I, FinYearID I, BillNo T15, BillDate D, PartyID I, Amount N, Brok N, GST N, STT N, Gross N, Add1 N, "
       "Add2 N, Add3 N, Net N, Remark1 T100, Remark2 T100, Remark3 T100, Less1 N, Less2 N, Less3 N"},
      {"trn_ShareDtl",
       "mainID I, ParentID I, oItemID I, TypeID T2, Qty N, Rate N, Amount N, BrokAmt N, GSTAmt N, STTAmt N, Net N"},
      {"_LD", "mainID I, PartyName T75, Balance N, Balance1 N"},
      {"_Share",
       "mainID I, ItemID I, ItemName T100, SrNo1 I, SrNo2 I, P_Date D, P_Qty N, P_Rate N, P_Amt N, S_Date D, "
       "S_Qty N, S_Rate N, S_Amt N, Days I, STCG N, LTCG N, B_Qty N, B_Amt N, P_AmtL N, P_AmtS N, S_AmtL N, "
       "S_AmtS N, S_PAmt N"},
      {"_Share1", "mainID I, ItemID I, P_Date D, P_Qty N, P_Rate N, P_Amt N, S_Qty N"},
      {"_Share2", "mainID I, ParentID I, S_Date D, S_Qty N, S_Rate N, S_Amt N, Days I, STCG N, LTCG N, S_PAmt N"},
      {"trn_Jrnl", "mainID I, RefNo T16, ClearDate D"},
      {"_DayBook", "mainID I, SrNo I, TrDate D, Seq N"},
      {"trn_DC", "mainID I, BillNo1 T16, IsSelect I"},
      {"mst_ImpBank",
       "mainID I, BankID I, Pos_Date T1, Pos_Ac T1, Pos_DrCr T1, Pos_Amt T1, Pos_DrCrType T1, Pos_Dr T1, Pos_Cr T1, "
       "Pos_Top I"},
      {"mst_Item", "mainID I, ItemName T100, Com_Rate N"},
      {"trn_Sale", "mainID I, BillNo1 T16, Net N, TCSOn T1, AgentID I, cMobile T10, cEmail T50, IsSelect I"},
      {"trn_PayRec", "mainID I, Amount N, Category T3, BankName T75"},
      {"trn_SaleDetail", "mainID I, ParentID I, IW_Col1 T15, IW_Col2 T15, IW_Col3 T15"},
      {"mst_Agent", "mainID I, AgentName T50"},
      {"trn_Adv", "mainID I, Amount N, AdjAmt N"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnsOf(c.table), test::Expand(c.columns)) << c.table;

  // Autonumber keys on the new tables; the purchase lots have none.
  for (const char* t : {"mst_oItem", "mst_oItemOp", "trn_Share", "trn_ShareDtl", "_Share", "_Share2", "mst_ImpBank",
                        "mst_Agent"})
    EXPECT_EQ(Rows(std::string("SELECT name FROM pragma_table_info('") + t + "') WHERE pk = 1"), "mainID") << t;
  // SQLite reports pk as a column's position within the primary key, counted from 1, and 0 for a
  // column outside it. No row above 0 means no key of any kind, so mainID in _Share1 is an
  // ordinary column that inserts have to fill.
  EXPECT_EQ(Rows("SELECT count(*) FROM pragma_table_info('_Share1') WHERE pk > 0"), "0");

  // The rows already there are kept; every sale bill reads unselected; the new tables start empty.
  EXPECT_EQ(Rows("SELECT PartyName, Balance, Balance1 FROM _LD"), "Gopal Traders|12.5|");
  // A null prints as nothing. The 0 therefore shows that IsSelect was filled in on existing rows,
  // which a filter on IsSelect = 0 needs in order to find them, while the empty last field shows
  // that AgentID was left null.
  EXPECT_EQ(Rows("SELECT BillNo1, Net, IsSelect, AgentID FROM trn_Sale ORDER BY mainID"), "S-1|100|0|; S-2|250.75|0|");
  EXPECT_EQ(Rows("SELECT IW_Col1, IW_Col2 FROM trn_SaleDetail"), "Lot 4|");
  EXPECT_EQ(Rows("SELECT Amount, Category, BankName FROM trn_PayRec"), "500||");
  for (const char* t : {"mst_oItem", "mst_oItemOp", "trn_Share", "trn_ShareDtl", "_Share", "_Share1", "_Share2",
                        "mst_ImpBank", "mst_Agent"})
    EXPECT_EQ(Rows(std::string("SELECT count(*) FROM ") + t), "0") << t;

  // The ledger's account name now holds 75 characters.
  const std::string longName(75, 'x');
  db.Execute("INSERT INTO _LD (PartyName) VALUES (:n)", {{":n", longName}});
  // Only the row just inserted has a null Balance, since the older one holds 12.5, so this reads
  // back the long name alone and shows it was not cut.
  EXPECT_EQ(Rows("SELECT length(PartyName) FROM _LD WHERE Balance IS NULL"), "75");
}

TEST_F(DataV51To70Chain, GroupsOfShareTradingAndTheCapitalGainAccounts) {
  ASSERT_EQ(Run(DataStepsV51To70()), "71.000");
  EXPECT_EQ(Rows("SELECT mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, IsSch FROM mst_Group "
                 "ORDER BY mainID"),
            "8|Group 8|Group 8|S|5|0|E|1|No; "
            "9|Group 9|Group 9|S|5|0|E|1|No; "
            "17|Group 17|Group 17|P|5|0|I|1|No; "
            "39|Group 39|Group 39|P|5|0|I|1|No; "
            "40|Group 40|Group 40|S|0|0|E|1|No; "
            "41|Group 41|Group 41|T|5|0|E|0|No; "
            "48|Profit & Loss A/c (Share)|Profit & Loss A/c (Share)|B|0|0||0|No");
  // Only the two names move, whatever their letter case; similar names keep their group.
  EXPECT_EQ(Rows("SELECT PartyName, PartyGroupID FROM mst_Party ORDER BY mainID"),
            "Long Term Capital Gain|48; short term capital GAIN|48; Long Term Capital Gain A/c|17; Gopal Traders|41");
}

TEST_F(DataV51To70Chain, LinesFollowTheirHeadersAndMatchedSalesAreFree) {
  ASSERT_EQ(Run(DataStepsV51To70()), "71.000");
  struct Case {
    const char* lines;
    const char* header;
  };
  const Case cases[] = {{"mst_oItemOp", "mst_oItem"}, {"trn_ShareDtl", "trn_Share"}};
  for (const auto& c : cases)
    EXPECT_EQ(Rows(std::string("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('") +
                   c.lines + "')"),
              std::string(c.header) + "|ParentID|mainID|CASCADE|CASCADE")
        << c.lines;
  // _Share2 has a ParentID too, but nothing enforces it; the row with parent 99 below depends on
  // that.
  EXPECT_EQ(Rows("SELECT count(*) FROM pragma_foreign_key_list('_Share2')"), "0");

  // Headers get explicit ids and go in ahead of their lines, because a line whose header does not
  // exist is refused.
  db.ExecSQL(
      "INSERT INTO mst_oItem (mainID, ItemName) VALUES (1, 'Gold');"
      "INSERT INTO mst_oItem (mainID, ItemName) VALUES (2, 'Silver');"
      "INSERT INTO mst_oItemOp (ParentID, Qty) VALUES (1, 10);"
      "INSERT INTO mst_oItemOp (ParentID, Qty) VALUES (2, 20);"
      "INSERT INTO trn_Share (mainID, BillNo) VALUES (5, 'C-1');"
      "INSERT INTO trn_ShareDtl (ParentID, oItemID, TypeID, Qty) VALUES (5, 1, 'B', 3);"
      "INSERT INTO _Share1 (mainID, ItemID) VALUES (1, 1);"
      "INSERT INTO _Share2 (ParentID, S_Qty) VALUES (99, 2)");
  // Header 9 exists in neither header table. Any error will do here, as the message text is not
  // compared.
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO mst_oItemOp (ParentID) VALUES (9)"); }), "(no error)");
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO trn_ShareDtl (ParentID) VALUES (9)"); }), "(no error)");

  // Renumbering header 2 to 3 must carry its line of quantity 20 along, while the line under
  // header 1 stays where it is.
  db.ExecSQL("UPDATE mst_oItem SET mainID = 3 WHERE mainID = 2");
  EXPECT_EQ(Rows("SELECT ParentID, Qty FROM mst_oItemOp ORDER BY ParentID"), "1|10; 3|20");
  // Removing header 1 takes its line with it, and emptying trn_Share empties trn_ShareDtl.
  // Emptying _Share1 must leave the _Share2 row alone, as the two are not linked.
  db.ExecSQL("DELETE FROM mst_oItem WHERE mainID = 1; DELETE FROM trn_Share; DELETE FROM _Share1");
  EXPECT_EQ(Rows("SELECT ParentID FROM mst_oItemOp"), "3");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_ShareDtl"), "0");
  EXPECT_EQ(Rows("SELECT ParentID, S_Qty FROM _Share2"), "99|2");
}

// A file at or past a key runs only the steps from there; a file at 71 or
// above, or with no version, runs none.
TEST_F(DataV51To70Chain, AFileRunsOnlyTheStepsFromItsVersion) {
  // Leaves the file from SetUp behind and continues on a second one, where only steps 66 to 70 are
  // due.
  Build("66.mdf", 66);
  ASSERT_EQ(Run(DataStepsV51To70()), "71.000");
  // TCSOn is absent because its step comes before 66, while the agent, contact and IsSelect
  // columns come from 66 or later. Category below is missing for the same reason.
  EXPECT_EQ(ColumnsOf("trn_Sale"), test::Expand("mainID I, BillNo1 T16, Net N, AgentID I, cMobile T10, cEmail T50, IsSelect I"));
  EXPECT_EQ(ColumnsOf("trn_PayRec"), test::Expand("mainID I, Amount N, BankName T75"));
  EXPECT_TRUE(db.TableExists("mst_Agent"));
  for (const char* t : {"mst_oItem", "trn_Share", "_Share", "mst_ImpBank"}) EXPECT_FALSE(db.TableExists(t)) << t;
  EXPECT_EQ(ColumnsOf("_LD"), test::Expand("mainID I, PartyName T50, Balance N"));
  // Every group starts inactive and 48 does not exist, so a count of 0 shows that neither the
  // group changes nor the insert ran.
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_Group WHERE mainID = 48 OR IsActive <> 0"), "0");

  // 71 is just past the last key and 50 just before the first, so a file at 50 must not be picked
  // up by step 51.
  ExpectPassedOver({71, 140, 0, 50});
}

// A step that fails part-way leaves the file at its key with nothing of the
// step applied, so the next opening runs it again from its first statement.
TEST_F(DataV51To70Chain, AFailingStepKeepsItsKeyAndTheFileUnchanged) {
  // Each pair gives the key that must fail and the statement that sets up the clash. Where
  // possible the clash comes late in the step, so that there is earlier work to undo; SQLite rolls
  // back created tables and columns along with rows.
  ExpectFaultsKeepTheirKey(51, {
      // The commodity tables and the note header go in before the lines clash.
      {"51", "CREATE TABLE trn_ShareDtl (x INTEGER)"},
      // The groups, the ledger column and two work tables go in before the third clashes.
      {"54", "CREATE TABLE _Share2 (x INTEGER)"},
      // Group 48 is taken.
      {"55", "INSERT INTO mst_Group (mainID, GroupName) VALUES (48, 'Mine')"},
      // The new column is there already: the update after it does not go in either.
      {"69", "ALTER TABLE trn_Sale ADD COLUMN IsSelect INTEGER"},
  });
}

}  // namespace
}  // namespace tarn
