/*
 * Checks how the annual return computes its totals and how a year's rows are opened, posted and
 * deleted. Cells go by one string such as "6Cc2", split into table and cell for Set. The
 * Gstr9Totals tests use a TGstr9Year in memory, while the Gstr9Rows tests open the year 2024 in
 * the fixture's data file and compare stored rows. Null and 0 mean different things here: null is
 * a cell not typed or a total not yet computed.
 */
#include "gst/annual/Gstr9Year.h"

#include <gtest/gtest.h>

#include "framework/GlobalVarUnit.h"
#include "gst/annual/Gstr9Fixture.h"

namespace tarn {
namespace {

using test::ExpectGstr9Cells;
std::string Shown(const TGstr9Year& y, const std::string& name) { return test::Gstr9Shown(y, name); }
// A name must begin with the table's digits and go on with the cell: "6Cc2" gives 6 here and "Cc2"
// from CellOf. Without leading digits stoi throws.
int TableOf(const std::string& name) { return std::stoi(name.substr(0, name.find_first_not_of("0123456789"))); }
std::string CellOf(const std::string& name) { return name.substr(name.find_first_not_of("0123456789")); }

// The totals, case by case: cells typed into an empty year, the computed
// cells they must give (every other computed cell of tables 4 to 8 is 0,
// every cell not typed stays empty).
TEST(Gstr9Totals, TypedCellsGiveTheirSubTotalsAndDifferences) {
  struct TCase {
    const char* what;
    std::vector<std::pair<const char*, double>> typed;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // The rounding cases turn on how a double is stored: 0.125 is exact, so it is a true tie and
  // goes to the even 0.12, while 2.345 is held slightly above its tie and gives 2.35, and 1.005
  // slightly below and gives 1.
  const TCase cases[] = {
      {"a B2C figure reaches 4H, 4N and 5N", {{"4A1", 1000}}, {{"4H1", "1000"}, {"4N1", "1000"}, {"5N1", "1000"}}},
      {"rounding on the stored double, ties to even: 0.125", {{"4A1", 0.125}}, {{"4H1", "0.12"}, {"4N1", "0.12"}, {"5N1", "0.12"}}},
      {"2.345", {{"4A1", 2.345}}, {{"4H1", "2.35"}, {"4N1", "2.35"}, {"5N1", "2.35"}}},
      {"1.005", {{"4A1", 1.005}}, {{"4H1", "1"}, {"4N1", "1"}, {"5N1", "1"}}},
      {"exports have no central tax in 4H", {{"4C1", 100}, {"4C2", 18}, {"4A3", 9}},
       {{"4H1", "100"}, {"4H2", "18"}, {"4H3", "9"}, {"4N1", "100"}, {"4N2", "18"}, {"4N3", "9"}, {"5N1", "100"},
        {"5N2", "18"}, {"5N3", "9"}}},
      {"4M is K + J - I - L", {{"4I1", 10}, {"4J1", 20}, {"4K1", 30}, {"4L1", 5}, {"4B1", 100}},
       {{"4H1", "100"}, {"4M1", "35"}, {"4N1", "135"}, {"5N1", "135"}}},
      {"5C's taxes pass to 5G unrounded, 5G1 is rounded", {{"5C1", 0.125}, {"5C2", 10.005}},
       // 5M2 and 5N2 round the unrounded 10.005 on their way.
       {{"5G1", "0.12"}, {"5G2", "10.005"}, {"5M1", "0.12"}, {"5M2", "10.01"}, {"5N1", "0.12"}, {"5N2", "10.01"}}},
      {"5L is J + I - H - K; 5N takes 4N less 4G", {{"5H1", 50}, {"5I1", 200}, {"5A1", 300}, {"4G1", 70}},
       {{"5G1", "300"}, {"5L1", "150"}, {"5M1", "450"}, {"4H1", "70"}, {"4N1", "70"}, {"5N1", "450"}}},
      {"reverse charge of 4G3 is 6Cc2 and counts in 6I2, 6O2 and 7J2", {{"4G3", 50}},
       {{"4H3", "50"}, {"4N3", "50"}, {"6Cc2", "50"}, {"6I2", "50"}, {"6J2", "50"}, {"6O2", "50"}, {"7J2", "50"}}},
      {"import credit 6Eb1 counts in 6I1 and 8H1", {{"6Eb1", 70}, {"6Ea4", 3}},
       {{"6I1", "70"}, {"6I4", "3"}, {"6J1", "70"}, {"6J4", "3"}, {"6O1", "70"}, {"6O4", "3"}, {"7J1", "70"},
        {"7J4", "3"}, {"8H1", "70"}, {"8H4", "3"}, {"8I1", "-70"}, {"8I4", "-3"}}},
      {"6J is I less A; 6N4 is M4 alone", {{"6A2", 100}, {"6Ba2", 80}, {"6K2", 5}, {"6M4", 2}},
       {{"6I2", "80"}, {"6J2", "-20"}, {"6N2", "5"}, {"6N4", "2"}, {"6O2", "85"}, {"6O4", "2"}, {"7J2", "85"},
        {"7J4", "2"}, {"8B2", "80"}, {"8D2", "-80"}}},
      {"table 7's reversals come off 6O", {{"6Bc1", 500}, {"7A1", 40}, {"7H1", 10}},
       {{"6I1", "500"}, {"6J1", "500"}, {"6O1", "500"}, {"7I1", "50"}, {"7J1", "450"}, {"8B1", "500"},
        {"8D1", "-500"}}},
      {"table 8: D = A - (B + C), K = E + F + J", {{"6Ba1", 300}, {"8A1", 500}, {"8C1", 50}, {"8E1", 1}, {"8F1", 2},
                                                  {"8J1", 4}, {"8G1", 9}},
       {{"6I1", "300"}, {"6J1", "300"}, {"6O1", "300"}, {"7J1", "300"}, {"8B1", "300"}, {"8D1", "150"},
        {"8I1", "9"}, {"8K1", "7"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TGstr9Year y;
    // Clearing a cell of table 4 recomputes tables 5 to 8 as well. Without it a case that types
    // only into table 5 would leave the other tables' totals null instead of 0.
    y.Set(4, "A1", std::nullopt);  // every total computed once, as after any earlier figure
    std::map<std::string, std::string> expected(c.expected.begin(), c.expected.end());
    for (const auto& [cell, value] : c.typed) {
      y.Set(TableOf(cell), CellOf(cell), value);
      // The typed cells join the expected ones here, so a case lists computed cells alone. Set
      // does not round: 5C2 stays 10.005, which is why 5G2 can still show it.
      expected[cell] = test::Figure(value);
    }
    ExpectGstr9Cells(y, {4, 5, 6, 7, 8}, expected);
    // Entered cells nobody typed stay empty.
    EXPECT_EQ(Shown(y, "4E1"), "null");
    EXPECT_EQ(Shown(y, "9A1"), "null");
  }
}

TEST(Gstr9Totals, ComputedCellsAreNotTypedAndAdditionsRoundEachTime) {
  TGstr9Year y;
  EXPECT_THROW(y.Set(4, "H1", 5.0), std::logic_error);
  EXPECT_THROW(y.Get(4, "C3"), std::out_of_range);  // exports have no central tax cell
  EXPECT_TRUE(y.IsComputed(6, "Cc1"));
  EXPECT_FALSE(y.IsComputed(6, "Ca1"));
  y.Add(4, "A1", 0.125);
  EXPECT_EQ(Shown(y, "4A1"), "0.12");
  y.Add(4, "B1", 10.10);
  // Add rounds each new sum to two decimals, so 10.1 + 0.2 leaves 10.3 with no binary remainder,
  // and 4H1 is 0.12 + 10.3 = 10.42.
  y.Add(4, "B1", 0.2);
  EXPECT_EQ(Shown(y, "4B1"), "10.3");
  EXPECT_EQ(Shown(y, "4H1"), "10.42");
  // Clearing a typed cell brings back its null and the totals follow.
  y.Set(4, "B1", std::nullopt);
  EXPECT_EQ(Shown(y, "4B1"), "null");
  EXPECT_EQ(Shown(y, "4H1"), Shown(y, "4A1"));
}

// A table's figures recompute that table and those reading it, no others:
// 4 -> 5, 6, 7, 8; 5 alone; 6 -> 7, 8; 7 alone; 8 alone.
TEST(Gstr9Totals, EachTableRecomputesOnlyWhatReadsIt) {
  // Computed cells start as null, so a total that still shows null below proves its table was not
  // recomputed.
  TGstr9Year y;
  y.Set(5, "A1", 100);
  EXPECT_EQ(Shown(y, "5G1") + " " + Shown(y, "4H1") + " " + Shown(y, "6I1"), "100 null null");
  y.Set(7, "A1", 5);
  // 7J1 is 6O1 less 7I1, and a null 6O1 counts as 0: 0 - 5 = -5, while 6O1 itself stays null.
  EXPECT_EQ(Shown(y, "7I1") + " " + Shown(y, "7J1") + " " + Shown(y, "6O1") + " " + Shown(y, "8B1"), "5 -5 null null");
  y.Set(8, "A1", 9);
  EXPECT_EQ(Shown(y, "8D1") + " " + Shown(y, "6I1"), "9 null");
  // Table 8 follows table 6 at once: no stale difference.
  y.Set(6, "Ba1", 1);
  // 6Ba1 = 1 makes 7J1 1 - 5 = -4 and 8D1 9 - 1 = 8. Table 4 does not read table 6, so 4H1 is
  // still null.
  EXPECT_EQ(Shown(y, "6I1") + " " + Shown(y, "7J1") + " " + Shown(y, "8B1") + " " + Shown(y, "8D1") + " " +
                Shown(y, "4H1"),
            "1 -4 1 8 null");
  y.Set(4, "G2", 3);
  // 4G2 lands in 6Cc1, so 6I1 is 1 + 3 = 4. 8B1 leaves this reverse charge out, so 8D1 stays 8,
  // and 5N2 is 0 because the 3 in 4N2 is taken off again as 4G2.
  EXPECT_EQ(Shown(y, "6Cc1") + " " + Shown(y, "6I1") + " " + Shown(y, "8D1") + " " + Shown(y, "5N2"), "3 4 8 0");
}

// The year rows in the firm's data file.
class Gstr9Rows : public test::TLedgerFixture {
 protected:
  int Rows(const char* table) {
    return static_cast<int>(ValueToInteger(
        Data().Scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE FinYearID = :y", {{":y", test::V(2024)}})));
  }
  std::string Cells(const char* sql) { return test::RowsText(Data(), sql); }
};

TEST_F(Gstr9Rows, TheFirstOpeningMakesOneRowATableAndTheNextMakesNone) {
  TGstr9Year y;
  // True means at least one row had to be made, not that the whole year was missing.
  EXPECT_TRUE(OpenGstr9Year(Data(), 2024, y));
  for (const TGstr9Table& t : Gstr9Tables()) EXPECT_EQ(Rows(t.table), 1) << t.table;
  EXPECT_FALSE(y.LastDate.has_value());
  y.Set(4, "A1", 1000.5);
  y.Set(6, "Ba2", 0);  // a typed zero is kept apart from an empty cell
  y.Set(9, "A1", 12);
  y.LastDate = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
  PostGstr9Year(Data(), y);
  // Posting stores the computed H1 and N1 beside the typed A1. The untyped B1 is stored as null,
  // shown as nothing between the bars.
  EXPECT_EQ(Cells("SELECT A1, H1, N1, B1, LastDate FROM G9_Tbl4"), "1000.5|1000.5|1000.5||2025-03-31 00:00:00");
  EXPECT_EQ(Cells("SELECT Ba2, Ba1, I2 FROM G9_Tbl6"), "0||0");

  TGstr9Year again;
  EXPECT_FALSE(OpenGstr9Year(Data(), 2024, again));
  for (const TGstr9Table& t : Gstr9Tables()) EXPECT_EQ(Rows(t.table), 1) << t.table;
  EXPECT_EQ(Shown(again, "4A1"), "1000.5");
  EXPECT_EQ(Shown(again, "6Ba2"), "0");
  EXPECT_EQ(Shown(again, "6Ba1"), "null");
  EXPECT_EQ(Shown(again, "9A1"), "12");
  EXPECT_EQ(again.LastDate->date(), QDate(2025, 3, 31));
  EXPECT_FALSE(again.Dirty.at(4));

  // Only table 4's row missing: it alone is made, and the year counts as new.
  Data().ExecSQL("DELETE FROM G9_Tbl4");
  EXPECT_TRUE(OpenGstr9Year(Data(), 2024, again));
  for (const TGstr9Table& t : Gstr9Tables()) EXPECT_EQ(Rows(t.table), 1) << t.table;
  EXPECT_EQ(Shown(again, "9A1"), "12");
}

TEST_F(Gstr9Rows, DeletingTheYearTakesEveryTableOrNone) {
  TGstr9Year y;
  OpenGstr9Year(Data(), 2024, y);
  std::vector<TGstr9HsnLine> lines(1);
  lines[0].ItemName = "SHIRT";
  WriteGstr9Hsn(Data(), kGstr9Outward, 2024, lines);
  // The assignment inside the call replaces SHIRT's line with a single blank one before it is
  // passed.
  WriteGstr9Hsn(Data(), kGstr9Inward, 2024, lines = {TGstr9HsnLine{}});
  // Another year's rows stay.
  Data().ExecSQL("INSERT INTO G9_Tbl5 (FinYearID) VALUES (2023)");

  // A table that refuses its delete, late in the order: nothing goes.
  Data().ExecSQL("CREATE TRIGGER keep16 BEFORE DELETE ON G9_Tbl16 BEGIN SELECT RAISE(ABORT, 'kept'); END");
  // SQLite's ABORT undoes only the failing statement, so table 4, deleted earlier in the order,
  // keeps its row only if all the deletes share one transaction.
  EXPECT_THROW(DeleteGstr9Year(Data(), 2024), EDatabaseError);
  EXPECT_EQ(Rows("G9_Tbl4"), 1);
  EXPECT_EQ(Rows("G9_Tbl17"), 1);
  Data().ExecSQL("DROP TRIGGER keep16");

  DeleteGstr9Year(Data(), 2024);
  for (const TGstr9Table& t : Gstr9Tables()) EXPECT_EQ(Rows(t.table), 0) << t.table;
  EXPECT_EQ(Rows("G9_Tbl17"), 0);
  EXPECT_EQ(Rows("G9_Tbl18"), 0);
  EXPECT_EQ(Cells("SELECT COUNT(*) FROM G9_Tbl5 WHERE FinYearID = 2023"), "1");
}

}  // namespace
}  // namespace tarn
