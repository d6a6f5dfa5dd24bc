/*
 * Checks the steps from 1.091 to 2.064, first as a plain list and then by running them on a small
 * database. The list test compares keys, successors and bodies without opening a file. The chain
 * tests start from a chosen stored version and look at the version reached, the columns in their
 * order and the values on existing rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The keys that carry statements; every other key of the range only moves on.
const std::set<std::string> kKeysWithStatements = {"1.096", "1.098", "1.105", "1.108", "1.112", "1.113", "2.030",
                                                   "2.033", "2.051", "2.052", "2.058", "2.060", "2.061", "2.062"};

TEST(StepsV1091To2064, EveryKeyInOrderEachStoringTheNext) {
  auto steps = SystemStepsV1091To2064();
  // An ASSERT, because front() and back() below are undefined on an empty vector.
  ASSERT_EQ(steps.size(), 26u + 64u);
  EXPECT_EQ(steps.front().key, "1.091");
  EXPECT_EQ(steps.back().key, "2.064");
  // The last step has no successor in this list, so its stored version is checked on its own.
  EXPECT_EQ(VersionKey(steps.back().next), "2.065");
  for (size_t i = 0; i + 1 < steps.size(); ++i)
    EXPECT_EQ(VersionKey(steps[i].next), steps[i + 1].key) << steps[i].key;  // 1.116 stores 2.001
  for (const auto& step : steps) {
    // Works both ways: a statement list under an unlisted key fails, and so does a listed key
    // whose body is empty.
    EXPECT_EQ(static_cast<bool>(step.body), kKeysWithStatements.count(step.key) == 1) << step.key;
    EXPECT_TRUE(step.inTransaction) << step.key;
  }
}

// The system file just after the split: the firm tables with two firms.
class StepsV1091To2064Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "TarnBilling.mdf");
    // mst_Firm4 starts with FirmID alone, which is the 1 in the column counts further down.
    // mst_Setup gets its row from RunFrom.
    db.ExecSQL(R"(
      CREATE TABLE mst_Setup (Version REAL);
      CREATE TABLE mst_Firm (FirmID INTEGER, FirmName TEXT);
      INSERT INTO mst_Firm VALUES (1, 'Alpha Traders'), (2, 'Beta Mills');
      CREATE TABLE mst_Firm4 (FirmID INTEGER);
      INSERT INTO mst_Firm4 VALUES (1), (2);
    )");
  }
  TChainResult RunFrom(double version) {
    // Clearing first leaves exactly one version row, so a test can call this repeatedly.
    db.Execute("DELETE FROM mst_Setup");
    db.Execute("INSERT INTO mst_Setup (Version) VALUES (:v)", {{":v", version}});
    TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
    return RunSchemaChain(c, SystemStepsV1091To2064());
  }
  // Declared before db, so the connection is destroyed first, while the directory object still
  // exists.
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(StepsV1091To2064Chain, AJustSplitFileReaches2065) {
  EXPECT_EQ(RunFrom(1.091).after, "2.065");

  struct Table {
    const char* name;
    std::vector<std::string> columns;
  };
  const Table tables[] = {
      {"mst_Firm4", {"FirmID",    "IsPurAdd",   "IsPurLess",  "IsB2B",    "OI_IsAdd1",  "OI_IsAdd2",   "OI_Add1",
                     "OI_Add2",   "OI_IsLess1", "OI_IsLess2", "OI_Less1", "OI_Less2",   "BusCategory", "CrDr",
                     "IsBarCode", "IsAutoRem",  "IsPP",       "IsShare",  "IsItemCode", "Ch_IsReq",    "Ch_Pickup"}},
      {"mst_Firm", {"FirmID", "FirmName", "GSTNo", "CSTNo"}},
      {"mst_ImpBank",
       {"mainID", "BankName", "Pos_Date", "Pos_Ac", "Pos_DrCr", "Pos_Amt", "Pos_DrCrType", "Pos_Dr", "Pos_Cr",
        "Pos_Top"}},
  };
  // Compares names and order: added columns go to the end, and the drops of 1.108 leave the order
  // of the others alone.
  for (const auto& t : tables) EXPECT_EQ(db.ColumnNames(t.name), t.columns) << t.name;
  EXPECT_EQ(std::get<long long>(db.Scalar("SELECT COUNT(*) FROM mst_ImpBank")), 0);

  // Every firm's options after the steps: two set, the rest empty until the firm setup saves them.
  struct Option {
    const char* column;
    const char* value;
  };
  const Option options[] = {{"CrDr", "Credit-Debit"}, {"Ch_IsReq", "Yes"}, {"Ch_Pickup", ""},
                            {"BusCategory", ""},      {"IsPurAdd", ""},    {"OI_Less2", ""}};
  // The column name is joined into the text because an SQL parameter can stand only for a value,
  // not for an identifier.
  for (const auto& o : options)
    for (long long firm : {1LL, 2LL})
      EXPECT_EQ(ValueToString(
                    db.Scalar(std::string("SELECT ") + o.column + " FROM mst_Firm4 WHERE FirmID = :f", {{":f", firm}})),
                o.value)
          << o.column << " of firm " << firm;

  // The layouts are keyed by an autonumber.
  db.Execute("INSERT INTO mst_ImpBank (BankName, Pos_Top) VALUES ('SBI', 2)");
  // The table was empty until this insert, so its first autonumber is 1.
  EXPECT_EQ(std::get<long long>(db.Scalar("SELECT mainID FROM mst_ImpBank")), 1);
  EXPECT_NE(ValueToString(db.Scalar("SELECT sql FROM sqlite_schema WHERE name = 'mst_ImpBank'")).find("AUTOINCREMENT"),
            std::string::npos);
}

TEST_F(StepsV1091To2064Chain, AStartInTheRangeRunsOnlyTheLaterStepsAndOtherVersionsNone) {
  struct Case {
    double version;
    const char* after;
    size_t firm4Columns;
  };
  const Case cases[] = {
      {2.052, "2.065", 1 + 4},  // IsShare, IsItemCode, Ch_IsReq, Ch_Pickup; mst_Firm gets GSTNo and CSTNo
      {1.116, "2.065", 1 + 7},  // through 2.001: IsBarCode, IsAutoRem, IsPP and the four above
      {1.117, "1.117", 1},      // no such key
      {1.5, "1.500", 1},
  };
  for (const auto& c : cases) {
    // Each run needs fresh tables, since adding GSTNo or creating mst_ImpBank a second time would
    // fail. mst_ImpBank does not exist before the first case, hence IF EXISTS. The new tables have
    // no rows, so only the structure is checked.
    db.ExecSQL(
        "DROP TABLE mst_Firm4; CREATE TABLE mst_Firm4 (FirmID INTEGER); DROP TABLE IF EXISTS mst_ImpBank;"
        "DROP TABLE mst_Firm; CREATE TABLE mst_Firm (FirmID INTEGER, FirmName TEXT);");
    EXPECT_EQ(RunFrom(c.version).after, c.after) << c.version;
    EXPECT_EQ(db.ColumnNames("mst_Firm4").size(), c.firm4Columns) << c.version;
  }
}

}  // namespace
}  // namespace tarn
