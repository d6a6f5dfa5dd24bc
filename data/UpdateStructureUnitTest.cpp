#include "data/UpdateStructureUnit.h"

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(VersionKey, ThreeDecimalsWithAPointWhateverTheLocale) {
  struct Case { double version; const char* key; };
  const Case cases[] = {{1.001, "1.001"}, {1.0019999, "1.002"}, {1.0004, "1.000"}, {4.052, "4.052"},
                        {2.1, "2.100"},   {0, "0.000"},         {1.09, "1.090"},  {3.0615, "3.062"}};
  for (const auto& c : cases) EXPECT_EQ(VersionKey(c.version), c.key) << c.version;
}

// Runs of columns added to one table join the statement that made the table
// or one another, and so do constraints on a table made just before; anything
// else between them, another table, or a constraint added to a table that was
// there ends a run, and the order of every statement stays.
TEST(JoinColumnAdds, EachRunOfColumnsOfOneTableBecomesOneStatement) {
  using Texts = std::vector<std::string>;
  const struct {
    Texts in, out;
  } cases[] = {
      {{"CREATE TABLE trn_A (mainID COUNTER PRIMARY KEY)", "ALTER TABLE trn_A ADD COLUMN Name Text(50)",
        "alter table TRN_a add Rate Decimal(10,2)"},
       {"CREATE TABLE trn_A (mainID COUNTER PRIMARY KEY, Name Text(50), Rate Decimal(10,2))"}},
      {{"ALTER TABLE trn_A ADD COLUMN X Long", "ALTER TABLE trn_A ADD COLUMN Y Text(5) DEFAULT 'a, b'",
        "UPDATE trn_A SET X = 1", "ALTER TABLE trn_A ADD COLUMN Z Double"},
       {"ALTER TABLE trn_A ADD COLUMN X Long, Y Text(5) DEFAULT 'a, b'", "UPDATE trn_A SET X = 1",
        "ALTER TABLE trn_A ADD COLUMN Z Double"}},
      {{"ALTER TABLE trn_A ADD COLUMN X Long", "ALTER TABLE trn_B ADD COLUMN X Long",
        "ALTER TABLE trn_B ADD CONSTRAINT FKtrn_A_trn_B FOREIGN KEY (X) REFERENCES trn_A (mainID)",
        "ALTER TABLE trn_B ADD COLUMN Y Long"},
       {"ALTER TABLE trn_A ADD COLUMN X Long", "ALTER TABLE trn_B ADD COLUMN X Long",
        "ALTER TABLE trn_B ADD CONSTRAINT FKtrn_A_trn_B FOREIGN KEY (X) REFERENCES trn_A (mainID)",
        "ALTER TABLE trn_B ADD COLUMN Y Long"}},
      {{"CREATE TABLE trn_BDtl (mainID COUNTER PRIMARY KEY)", "ALTER TABLE trn_BDtl ADD COLUMN ParentID Long",
        "ALTER TABLE trn_BDtl ADD CONSTRAINT FKtrn_B_trn_BDtl FOREIGN KEY (ParentID) REFERENCES trn_B (mainID) ON "
        "UPDATE CASCADE ON DELETE CASCADE",
        "ALTER TABLE trn_BDtl ADD COLUMN Qty Double", "ALTER TABLE trn_B ADD CONSTRAINT UQ UNIQUE (X)"},
       {"CREATE TABLE trn_BDtl (mainID COUNTER PRIMARY KEY, ParentID Long, CONSTRAINT FKtrn_B_trn_BDtl FOREIGN KEY "
        "(ParentID) REFERENCES trn_B (mainID) ON UPDATE CASCADE ON DELETE CASCADE, Qty Double)",
        "ALTER TABLE trn_B ADD CONSTRAINT UQ UNIQUE (X)"}},
      {{"ALTER TABLE mst_Firm4 DROP COLUMN A", "alter table MST_FIRM4 drop B", "ALTER TABLE mst_Firm4 DROP CONSTRAINT K",
        "ALTER TABLE mst_Firm4 DROP COLUMN C", "ALTER TABLE trn_X DROP COLUMN D", "ALTER TABLE trn_X ADD COLUMN E Long"},
       {"ALTER TABLE mst_Firm4 DROP COLUMN A, B", "ALTER TABLE mst_Firm4 DROP CONSTRAINT K",
        "ALTER TABLE mst_Firm4 DROP COLUMN C", "ALTER TABLE trn_X DROP COLUMN D", "ALTER TABLE trn_X ADD COLUMN E Long"}},
      {{"CREATE TABLE [Odd Name] (mainID COUNTER PRIMARY KEY)", "ALTER TABLE [Odd Name] ADD COLUMN X Long",
        "CREATE TABLE trn_C (mainID COUNTER PRIMARY KEY)", "ALTER TABLE trn_D ADD COLUMN X Long"},
       {"CREATE TABLE [Odd Name] (mainID COUNTER PRIMARY KEY)", "ALTER TABLE [Odd Name] ADD COLUMN X Long",
        "CREATE TABLE trn_C (mainID COUNTER PRIMARY KEY)", "ALTER TABLE trn_D ADD COLUMN X Long"}},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinColumnAdds(c.in), c.out) << c.in.front();
}

// A file with a setup row and a counter the steps below move.
class SchemaChain : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "TarnBilling.mdf");
    db.ExecSQL("CREATE TABLE mst_Setup (Version REAL); CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (0);");
  }
  void Version(double v) {
    db.ExecSQL("DELETE FROM mst_Setup");
    db.Execute("INSERT INTO mst_Setup (Version) VALUES (:v)", {{":v", v}});
  }
  long long Counter() { return std::get<long long>(db.Scalar("SELECT n FROM t")); }
  static TStepBody Add(int n) {
    return [n](TSchemaContext& c) { c.conn.Execute("UPDATE t SET n = n + :n", {{":n", n}}); };
  }
  std::vector<TSchemaStep> Steps() {
    return {{"1.001", 1.002, Add(1)},
            {"1.002", 1.003, nullptr},  // a key that only moves the version on
            {"1.003", 2.001, Add(10)},  // opens the next series
            {"2.001", 2.002, Add(100)}};
  }
  TChainResult Run() {
    TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
    return RunSchemaChain(c, Steps());
  }
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(SchemaChain, OnePassBringsAnyOlderFileUp) {
  Version(1.001);
  TChainResult r = Run();
  EXPECT_EQ(r.before, "1.001");
  EXPECT_EQ(r.after, "2.002");
  EXPECT_EQ(Counter(), 111);
  // Up to date: nothing runs again.
  r = Run();
  EXPECT_EQ(r.before, "2.002");
  EXPECT_EQ(Counter(), 111);
}

TEST_F(SchemaChain, AStoredValueMatchesByItsThreeDecimalText) {
  struct Case { double stored; long long counter; const char* after; };
  const Case cases[] = {{1.0019999999, 110, "2.002"},  // a hair below 1.002 is key 1.002
                        {1.0004, 0, "1.000"},          // between keys: nothing runs
                        {4.052, 0, "4.052"},           // newer than every step
                        {2.001, 100, "2.002"}};        // a middle start runs only the later steps
  for (const auto& c : cases) {
    db.ExecSQL("UPDATE t SET n = 0");
    Version(c.stored);
    EXPECT_EQ(Run().after, c.after) << c.stored;
    EXPECT_EQ(Counter(), c.counter) << c.stored;
  }
}

TEST_F(SchemaChain, NoSetupRowReadsAsZeroAndRunsNothing) {
  db.ExecSQL("DELETE FROM mst_Setup");
  EXPECT_EQ(Run().after, "0.000");
  EXPECT_EQ(Counter(), 0);
}

TEST_F(SchemaChain, AFailingStepKeepsItsKeyAndTheDataAsBefore) {
  Version(1.001);
  auto steps = Steps();
  steps[2].body = [](TSchemaContext& c) {
    c.conn.Execute("UPDATE t SET n = n + 10");
    c.conn.ExecSQL("ALTER TABLE missing ADD COLUMN x INTEGER");
  };
  TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
  try {
    RunSchemaChain(c, steps);
    FAIL() << "the failing step passed";
  } catch (const EDatabaseError& e) {
    // The database's own text as it is: the start-up shows nothing else.
    EXPECT_STREQ(e.what(), "no such table: missing");
  }
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "1.003");
  EXPECT_EQ(Counter(), 1);  // the steps before stay, the failing one left nothing
}

// Steps that share one transaction: another computer sees none of them until
// the last has run, and a failure in any leaves the file as before all of them.
TEST_F(SchemaChain, StepsOfOneSeriesCommitTogetherOrNotAtAll) {
  TConnection other;
  other.Open(dir / "TarnBilling.mdf", true);
  auto seen = [&] {
    return VersionKey(ReadSchemaVersion(other)) + " " + ValueToString(other.Scalar("SELECT n FROM t"));
  };
  struct Case {
    const char* name;
    int failing;            // the step that fails, -1: none
    const char* midway;     // what the other connection sees while the third step runs
    const char* after;      // and after the chain
  };
  const Case cases[] = {{"all through", -1, "1.001 0", "2.002 1111"},
                        {"the third fails", 2, "1.001 0", "1.001 0"},
                        {"the last fails", 3, "1.001 0", "1.001 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.ExecSQL("UPDATE t SET n = 0");
    Version(1.001);
    std::string midway;
    std::vector<TSchemaStep> steps = {{"1.001", 1.002, Add(1)},
                                      {"1.002", 1.003, Add(10)},
                                      {"1.003", 2.001,
                                       [&](TSchemaContext& ctx) {
                                         midway = seen();
                                         Add(100)(ctx);
                                       }},
                                      {"2.001", 2.002, Add(1000)}};
    for (auto& step : steps) step.commitsAfter = false;
    steps.back().commitsAfter = true;
    if (c.failing >= 0)
      steps[static_cast<size_t>(c.failing)].body = [&, inner = steps[static_cast<size_t>(c.failing)].body](
                                                       TSchemaContext& ctx) {
        inner(ctx);
        ctx.conn.ExecSQL("ALTER TABLE missing ADD COLUMN x INTEGER");
      };
    TSchemaContext context{db, dir.path(), QDate(2024, 5, 1)};
    if (c.failing >= 0) {
      EXPECT_THROW(RunSchemaChain(context, steps), EDatabaseError);
    } else {
      EXPECT_EQ(RunSchemaChain(context, steps).after, "2.002");
    }
    EXPECT_EQ(midway, c.midway);
    EXPECT_EQ(seen(), c.after);
  }
}

// A step that keeps its own transactions ends the shared one before it: what
// ran before it is committed whatever becomes of it.
TEST_F(SchemaChain, AStepWithoutTheRunnersTransactionCommitsTheStepsBefore) {
  Version(1.001);
  auto steps = Steps();
  for (auto& step : steps) step.commitsAfter = false;
  steps[2].inTransaction = false;
  steps[2].body = [](TSchemaContext& c) {
    EXPECT_FALSE(c.conn.InTransaction());
    throw EDatabaseError("the copy could not be written");
  };
  TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
  EXPECT_THROW(RunSchemaChain(c, steps), EDatabaseError);
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "1.003");
  EXPECT_EQ(Counter(), 1);
}

}  // namespace
}  // namespace tarn
