/*
 * Checks the steps from 2.065 to 4.051 as a list, as a full run, from several starting versions
 * and one at a time. The fixture builds the tables as they should stand at 2.065, and RunFrom
 * stores a version and runs either the whole list or the steps it is given. Running a single step
 * lets a test place rows just before it and see what happens to them. The results are read back
 * from the database as column names, values and declared types.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The keys that carry statements; every other key of the range only moves on.
const std::set<std::string> kKeysWithStatements = {
    "2.069", "2.071", "2.085", "2.086", "2.087", "2.089", "3.004", "3.007", "3.008", "3.040", "3.049", "3.050",
    "3.051", "3.052", "3.053", "3.055", "3.056", "3.057", "4.029", "4.030", "4.032", "4.042", "4.043", "4.048"};

TEST(StepsV2065To4051, EveryKeyInOrderEachStoringTheNext) {
  auto steps = SystemStepsV2065To4051();
  // The three series in order: 2065 to 2100, 3001 to 3062 and 4001 to 4051. It must stop the test
  // on failure, since front() and back() need a step to look at.
  ASSERT_EQ(steps.size(), 36u + 62u + 51u);
  EXPECT_EQ(steps.front().key, "2.065");
  EXPECT_EQ(steps.back().key, "4.051");
  EXPECT_EQ(VersionKey(steps.back().next), "4.052");
  // Writing i + 1 on the left leaves out the last step, which has no successor, and avoids the
  // wrap of size() - 1 on an empty list. Versions are compared as three-digit keys, not as
  // doubles.
  for (size_t i = 0; i + 1 < steps.size(); ++i)
    EXPECT_EQ(VersionKey(steps[i].next), steps[i + 1].key) << steps[i].key;  // 2.100 -> 3.001, 3.062 -> 4.001
  for (const auto& step : steps) {
    EXPECT_EQ(static_cast<bool>(step.body), kKeysWithStatements.count(step.key) == 1) << step.key;
    EXPECT_TRUE(step.inTransaction) << step.key;
  }
}

// The system file as the earlier steps leave it at 2.065: two firms with their
// option tables and the bank-statement layouts of 2.061.
class StepsV2065To4051Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "TarnBilling.mdf");
    // The steps expect more than the firm tables: 2.069 drops mst_ImpBank without IF EXISTS, 3.052
    // extends mst_Firm5 and 3.057 writes IsItemWiseAc. The two firms start with 'Yes' and NULL
    // there, so the test can see that both end as 'No'.
    db.ExecSQL(R"(
      CREATE TABLE mst_Setup (Version REAL);
      CREATE TABLE mst_Firm (FirmID INTEGER, FirmName TEXT);
      INSERT INTO mst_Firm VALUES (1, 'Alpha Traders'), (2, 'Beta Mills');
      CREATE TABLE mst_Firm4 (FirmID INTEGER, IsItemWiseAc TEXT);
      INSERT INTO mst_Firm4 VALUES (1, 'Yes'), (2, NULL);
      CREATE TABLE mst_Firm5 (FirmID INTEGER);
      INSERT INTO mst_Firm5 VALUES (1), (2);
      CREATE TABLE mst_ImpBank (mainID INTEGER PRIMARY KEY AUTOINCREMENT, BankName TEXT);
    )");
  }
  // The default list is built anew for each call that leaves it out. Passing a list of one step
  // stops the run right after that step.
  TChainResult RunFrom(double version, const std::vector<TSchemaStep>& steps = SystemStepsV2065To4051()) {
    db.Execute("DELETE FROM mst_Setup");
    db.Execute("INSERT INTO mst_Setup (Version) VALUES (:v)", {{":v", version}});
    TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
    return RunSchemaChain(c, steps);
  }
  // Reads one value as text. NULL is expected to come back as "", so a test that must tell NULL
  // from an empty string reads the Scalar itself.
  std::string Text(const std::string& sql, const TParams& params = {}) { return ValueToString(db.Scalar(sql, params)); }
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(StepsV2065To4051Chain, AFileAt2065Reaches4052) {
  EXPECT_EQ(RunFrom(2.065).after, "4.052");
  // Reads the version back from the file, so the stored value is checked as well as the reported
  // one.
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "4.052");
  EXPECT_FALSE(db.TableExists("mst_ImpBank"));

  struct Table {
    const char* name;
    std::vector<std::string> columns;
  };
  const Table tables[] = {
      {"mst_Firm", {"FirmID", "FirmName", "IsSign", "SignFile", "FYFrom"}},
      {"mst_FirmYear", {"mainID", "FirmID", "FinYearID", "StkMethod", "PR_Red"}},
      {"mst_Firm4",
       {"FirmID",      "IsItemWiseAc", "IW_IsReq2",    "IW_Title2",  "IW_IsReq3",  "IW_Title3",  "IsAgent",
        "P_RoundType", "P_IsRound",    "ListView",     "IsQty",      "SR_IsReq1",  "SR_Title1",  "SR_IsReq2",
        "SR_Title2",   "SR_IsReq3",    "SR_Title3",    "RateFrom",   "IW_JIsReq2", "IW_JIsReq3", "IW_JTitle2",
        "IW_JTitle3",  "IR_RI",        "BillTitle_PR", "IW_PIsReq1", "IW_PTitle1", "IW_PIsReq2", "IW_PTitle2",
        "IW_PIsReq3",  "IW_PTitle3",   "TCSPos"}},
      {"mst_Firm5",
       {"FirmID", "DC_IsReq1", "DC_Title1", "DC_IsReq2", "DC_Title2", "DC_IsReq3", "DC_Title3", "ALOn_PU", "ALOn_SL",
        "ALOn_JW", "ALOn_SR", "IsSubStock", "SubStockName", "SubStockName2", "NegStock", "QtyAuto"}},
      {"flx_Main",
       {"mainID",     "ReportGroupID",  "ReportName",       "ViewName",        "Header1",        "Header2",
        "Header3",    "Footer1",        "Footer2",          "Footer3",         "LineSpacing",    "MiddleLine",
        "PageEject",  "EjectEveryPage", "SrNoAdd",          "GroupwiseSrNo",   "GroupwiseEject", "GroupwisePage",
        "LeftMargin", "TopMargin",      "BottomMargin",     "ColumnSeperator", "ColumnSpace",    "AscDescReq",
        "AscDesc",    "AscDescOn",      "ZeroValueDisplay", "IsDetSum",        "IsLock",         "LinkID",
        "FixID"}},
      {"flx_Detail", {"mainID",          "ParentID",         "InGroup",        "InColumn",
                      "SeqGroup",        "SeqColumn",        "FldName",        "FldType",
                      "Width",           "DisplayLabel",     "DisplayFormat",  "Caption1",
                      "Caption2",        "SgCaption1",       "GCaption1",      "IsTotal",
                      "IsFilter",        "IsGroupTotal",     "IsTotalRound",   "SuppressDuplicate",
                      "FormulaColumn1",  "FormulaOperator1", "FormulaColumn2", "FormulaOperator2",
                      "FormulaColumn3",  "FormulaOperator3", "FormulaColumn4", "IsTotalFormula",
                      "IsColumnFormula", "IsGroupVisible",   "DisplayDataOn",  "IsFix",
                      "FixIndex"}},
      {"flx_Setup",
       {"mainID", "IsFirmName", "IsFirmAdd", "IsHeaderAll", "IsFooterAll", "DateReq", "TimeReq", "PageReq"}},
      {"mst_MarketFee", {"mainID", "AsOn", "Rate"}},
  };
  // The whole vector must match, so a column that is missing, extra or added in another order
  // fails here.
  for (const auto& t : tables) EXPECT_EQ(db.ColumnNames(t.name), t.columns) << t.name;

  // Every existing firm's options as the steps leave them.
  struct Option {
    const char* column;
    const char* value;
  };
  // The last three are added without an UPDATE and so stay NULL on existing rows, which reads as
  // "".
  const Option options[] = {
      {"P_RoundType", "1"},   {"ListView", "Simple"}, {"IR_RI", "Issue-Receive"}, {"BillTitle_PR", "PROFORMA INVOICE"},
      {"IsItemWiseAc", "No"}, {"P_IsRound", ""},      {"RateFrom", ""},           {"TCSPos", ""}};
  for (const auto& o : options)
    for (long long firm : {1LL, 2LL})
      EXPECT_EQ(Text(std::string("SELECT ") + o.column + " FROM mst_Firm4 WHERE FirmID = :f", {{":f", firm}}), o.value)
          << o.column << " of firm " << firm;

  // The one row of print options, the time of day left empty.
  EXPECT_EQ(std::get<long long>(db.Scalar("SELECT COUNT(*) FROM flx_Setup")), 1);
  // In SQL, joining with NULL gives NULL, so a single unset option would spoil the whole text.
  EXPECT_EQ(Text("SELECT IsFirmName || IsFirmAdd || IsHeaderAll || IsFooterAll || DateReq || PageReq FROM flx_Setup"),
            "YesYesYesYesYesYes");
  // Tests for NULL itself, which the text form could not tell from an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(db.Scalar("SELECT TimeReq FROM flx_Setup")));

  // A report's fields go with the report.
  db.Execute("INSERT INTO flx_Main (ReportName) VALUES ('Sales register')");
  // ParentID 1 is the autonumber of the report just inserted, the first row of flx_Main.
  db.Execute("INSERT INTO flx_Detail (ParentID, FldName) VALUES (1, 'BillNo1'), (1, 'Net')");
  // The cascade works only when the connection enforces foreign keys, which SQLite leaves off by
  // default, so this covers the connection's setting too.
  db.Execute("DELETE FROM flx_Main");
  EXPECT_EQ(std::get<long long>(db.Scalar("SELECT COUNT(*) FROM flx_Detail")), 0);
}

TEST_F(StepsV2065To4051Chain, SeriesJumpsLaterStartsAndVersionsWithoutAKey) {
  struct Case {
    double version;
    const char* after;
    // Counts the columns after the run; the second number in each sum is what the steps added.
    size_t firm4Columns;  // mst_Firm4 starts with FirmID and IsItemWiseAc
  };
  const Case cases[] = {
      {2.100, "4.052", 2 + 24},  // through 3.001: everything of the 3 and 4 series
      {3.062, "4.052", 2 + 7},   // through 4.001: the six of 4.043 and TCSPos
      {4.049, "4.052", 2},       // the last keys have no statements
      {4.052, "4.052", 2},       // up to date: nothing runs
      {3.5, "3.500", 2},         // no such key: nothing runs
  };
  for (const auto& c : cases) {
    // Puts back the tables that a start at 2.100 or later can change. flx_Detail goes before
    // flx_Main, which its foreign key refers to. mst_ImpBank and mst_FirmYear are left out because
    // no start here comes before 2.069 or 2.071.
    db.ExecSQL(
        "DROP TABLE mst_Firm4; CREATE TABLE mst_Firm4 (FirmID INTEGER, IsItemWiseAc TEXT);"
        "DROP TABLE mst_Firm5; CREATE TABLE mst_Firm5 (FirmID INTEGER);"
        "DROP TABLE IF EXISTS flx_Detail; DROP TABLE IF EXISTS flx_Main; DROP TABLE IF EXISTS flx_Setup;"
        "DROP TABLE IF EXISTS mst_MarketFee;"
        "DROP TABLE mst_Firm; CREATE TABLE mst_Firm (FirmID INTEGER, FirmName TEXT);");
    EXPECT_EQ(RunFrom(c.version).after, c.after) << c.version;
    EXPECT_EQ(db.ColumnNames("mst_Firm4").size(), c.firm4Columns) << c.version;
  }

  // The step that closes a series stores the first key of the next one.
  auto steps = SystemStepsV2065To4051();
  // These three steps have no statements, so they can run in turn on the same tables.
  for (const auto& [key, next] : {std::pair{"2.100", "3.001"}, {"3.062", "4.001"}, {"4.051", "4.052"}}) {
    std::vector<TSchemaStep> one;
    for (const auto& s : steps)
      if (s.key == key) one.push_back(s);
    // Guards against a key that is missing, which would otherwise run an empty list.
    ASSERT_EQ(one.size(), 1u) << key;
    // With a single step the run ends at the version it stored. The full list would go on to 4.052
    // and hide a wrong jump.
    EXPECT_EQ(RunFrom(std::stod(key), one).after, next) << key;
  }
}

TEST_F(StepsV2065To4051Chain, SingleStepsKeepValuesAndFailWhereTheyShould) {
  // The per-year report colour reaches the years that exist.
  db.ExecSQL(
      "CREATE TABLE mst_FirmYear (mainID INTEGER PRIMARY KEY AUTOINCREMENT, FirmID INTEGER, FinYearID INTEGER,"
      " StkMethod TEXT); INSERT INTO mst_FirmYear (FirmID, FinYearID) VALUES (1, 1), (2, 1);");
  auto steps = SystemStepsV2065To4051();
  // Picks the steps with the given key. An unknown key gives an empty list, and the check of the
  // version reached then fails.
  auto only = [&](const std::string& key) {
    std::vector<TSchemaStep> one;
    for (const auto& s : steps)
      if (s.key == key) one.push_back(s);
    return one;
  };
  EXPECT_EQ(RunFrom(2.086, only("2.086")).after, "2.087");
  // group_concat skips NULL, so a year that the UPDATE missed would leave a single "No".
  EXPECT_EQ(Text("SELECT group_concat(PR_Red, ',') FROM mst_FirmYear"), "No,No");

  // The rate source widens to ten characters and keeps its values.
  db.ExecSQL("ALTER TABLE mst_Firm4 ADD COLUMN RateFrom TEXT(3); UPDATE mst_Firm4 SET RateFrom = 'MRP';");
  EXPECT_EQ(RunFrom(3.053, only("3.053")).after, "3.054");
  EXPECT_EQ(Text("SELECT group_concat(RateFrom, ',') FROM mst_Firm4"), "MRP,MRP");
  // SQLite does not enforce the length of a text column, so the declared type in the schema is
  // where the widening shows.
  EXPECT_NE(Text("SELECT sql FROM sqlite_schema WHERE name = 'mst_Firm4'").find("TEXT(10)"), std::string::npos);

  // A file whose flexible reports exist already stops at 3.051 and keeps it.
  db.ExecSQL("CREATE TABLE flx_Main (mainID INTEGER PRIMARY KEY)");
  // Runs the full list from 3.051, whose first statement creates flx_Main and meets the one made
  // above. Only the fact of an error is checked, not its wording.
  EXPECT_NE(test::ErrorOf([&] { RunFrom(3.051); }), "(no error)");
  // The failed step must not store 3.052, so the next run starts at the same step again.
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "3.051");
  // flx_Setup is created late in the same list, so it must not be there after a failure on the
  // first statement.
  EXPECT_FALSE(db.TableExists("flx_Setup"));
}

}  // namespace
}  // namespace tarn
