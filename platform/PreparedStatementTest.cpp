// A statement prepared once and run for many rows: each run binds its own
// values, a failed run leaves the statement usable, and the rows of a
// rolled-back transaction are gone. The connection keeps each text's
// statement for its next run: a kept one reads what a fresh one would, after
// a change of the table too, and one text run inside its own run is a second
// statement. A file's connection sizes its cache and maps its reads.
#include "platform/PreparedStatement.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Query.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ErrorOf;
using test::RowsText;

class PreparedStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ExecSQL(
        "CREATE TABLE bill (mainID INTEGER PRIMARY KEY AUTOINCREMENT, BillNo TEXT NOT NULL UNIQUE, Net REAL,"
        " Party INTEGER)");
  }
  TConnection c{":memory:"};
};

TEST_F(PreparedStatementTest, RunsOnceForEveryRowWithItsOwnValues) {
  TPreparedStatement insert(c, "INSERT INTO bill (BillNo, Net, Party) VALUES (?, :net, ?)");
  EXPECT_EQ(insert.ParameterCount(), 3);
  EXPECT_EQ(insert.Run({TValue{std::string("A/1")}, TValue{100.5}, TValue{7LL}}), 1);
  EXPECT_EQ(c.LastInsertRowId(), 1);
  // A value left out of a later row is not the earlier row's: it is null.
  EXPECT_EQ(insert.Run({TValue{std::string("A/2")}, TValue{}, TValue{8LL}}), 1);
  EXPECT_EQ(c.LastInsertRowId(), 2);
  EXPECT_EQ(RowsText(c, "SELECT BillNo, IFNULL(Net, 'null'), Party FROM bill ORDER BY mainID"),
            "A/1|100.5|7; A/2|null|8");

  TPreparedStatement net(c, "SELECT Net FROM bill WHERE BillNo = ?");
  EXPECT_EQ(ValueToDouble(net.Scalar({TValue{std::string("A/1")}})), 100.5);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(net.Scalar({TValue{std::string("none")}})));
}

TEST_F(PreparedStatementTest, AFailedRunIsToldAndTheStatementStaysUsable) {
  TPreparedStatement insert(c, "INSERT INTO bill (BillNo, Net) VALUES (?, ?)");
  insert.Run({TValue{std::string("A/1")}, TValue{1.0}});
  EXPECT_NE(ErrorOf([&] { insert.Run({TValue{std::string("A/1")}, TValue{2.0}}); }).find("UNIQUE constraint failed"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { insert.Run({TValue{std::string("A/3")}}); }).find("takes 2 values, given 1"),
            std::string::npos);
  insert.Run({TValue{std::string("A/2")}, TValue{2.0}});
  EXPECT_EQ(RowsText(c, "SELECT BillNo, Net FROM bill ORDER BY mainID"), "A/1|1; A/2|2");
  EXPECT_NE(ErrorOf([&] { TPreparedStatement bad(c, "INSERT INTO missing VALUES (?)"); }).find("no such table"),
            std::string::npos);
}

TEST_F(PreparedStatementTest, RowsOfARolledBackTransactionAreGone) {
  TPreparedStatement insert(c, "INSERT INTO bill (BillNo) VALUES (?)");
  EXPECT_THROW(c.InTransaction([&] {
    insert.Run({TValue{std::string("A/1")}});
    insert.Run({TValue{std::string("A/1")}});
  }),
               EDatabaseError);
  EXPECT_EQ(RowsText(c, "SELECT COUNT(*) FROM bill"), "0");
  c.InTransaction([&] { insert.Run({TValue{std::string("A/1")}}); });
  EXPECT_EQ(RowsText(c, "SELECT BillNo FROM bill"), "A/1");
}

TEST_F(PreparedStatementTest, TheConnectionKeepsEachTextsStatementAndItReadsWhatAFreshOneWould) {
  const std::string insert = "INSERT INTO bill (BillNo, Net, Party) VALUES (:no, :net, :party)";
  c.Execute(insert, {{":no", TValue{std::string("A/1")}}, {":net", TValue{5.0}}, {":party", TValue{7LL}}});
  const size_t kept = c.IdleStatements();
  // The same text again is the kept statement; a value not given this time is null, not the last run's.
  c.Execute(insert, {{":no", TValue{std::string("A/2")}}});
  EXPECT_EQ(c.IdleStatements(), kept);
  EXPECT_EQ(RowsText(c, "SELECT BillNo, IFNULL(Net, 'null'), IFNULL(Party, 'null') FROM bill ORDER BY mainID"),
            "A/1|5|7; A/2|null|null");

  // The text run again inside its own run: each row sees every row.
  const std::string count = "SELECT BillNo, (SELECT COUNT(*) FROM bill) FROM bill ORDER BY mainID";
  std::string seen;
  c.ForEachRow(count, {}, [&](const auto&, const std::vector<TValue>& outer) {
    c.ForEachRow(count, {}, [&](const auto&, const std::vector<TValue>& inner) {
      seen += ValueToString(outer[0]) + ">" + ValueToString(inner[0]) + "=" + ValueToString(inner[1]) + " ";
    });
  });
  EXPECT_EQ(seen, "A/1>A/1=2 A/1>A/2=2 A/2>A/1=2 A/2>A/2=2 ");

  // A kept "SELECT *" of a table made anew reads the new table's columns, by a query too.
  const std::string all = "SELECT * FROM bill ORDER BY mainID";
  TQuery before(&c, all);
  before.Open();
  EXPECT_EQ(before.FieldCount(), 4u);
  const std::string net = "SELECT SUM(Net) FROM bill";
  EXPECT_EQ(ValueToDouble(c.Scalar(net)), 5.0);
  c.ExecSQL("DROP TABLE bill; CREATE TABLE bill (mainID INTEGER PRIMARY KEY, Note TEXT); INSERT INTO bill VALUES (9, 'x')");
  TQuery after(&c, all);
  after.Open();
  ASSERT_EQ(after.FieldCount(), 2u);
  EXPECT_EQ(after.Fields(1).FieldName(), "Note");
  EXPECT_EQ(RowsText(c, all), "9|x");
  // A kept text the new table does not fit fails as a fresh one would; a failed run leaves its text usable.
  EXPECT_NE(ErrorOf([&] { c.Execute("INSERT INTO bill VALUES (9, 'y')"); }).find("UNIQUE constraint failed"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { c.Scalar(net); }).find("no such column: Net"), std::string::npos);
  EXPECT_EQ(RowsText(c, all), "9|x");

  // Texts beyond those a connection keeps are run and let go.
  for (size_t i = 0; i < kIdleStatements + 10; ++i) c.Scalar("SELECT " + std::to_string(i));
  EXPECT_EQ(c.IdleStatements(), kIdleStatements);
  c.Close();
  EXPECT_EQ(c.IdleStatements(), 0u);
}

TEST(ConnectionFile, SizesItsPageCacheAndLeavesItsReadsUnmapped) {
  test::TScratchDir dir;
  TConnection file(dir / "1.mdf");
  EXPECT_EQ(ValueToInteger(file.Scalar("PRAGMA cache_size")), -kPageCacheKiB);
  EXPECT_EQ(ValueToInteger(file.Scalar("PRAGMA mmap_size")), 0);
  EXPECT_EQ(ValueToString(file.Scalar("PRAGMA journal_mode")), "delete");
  // Reopened on another file, the settings go with it.
  file.Open(dir / "2.mdf");
  EXPECT_EQ(ValueToInteger(file.Scalar("PRAGMA mmap_size")), kMemoryMapBytes);
}

}  // namespace
}  // namespace tarn
