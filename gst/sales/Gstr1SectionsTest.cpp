#include "gst/sales/Gstr1Sections.h"

#include <gtest/gtest.h>

#include "gst/sales/Gstr1Fixture.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::T;

class Gstr1WorkTables : public test::Gstr1Fixture {};

// Clearing a period deletes its parent rows of every section and, through the
// tables' cascading keys, their lines; other periods, the year-level rows,
// other firms and the turnover rows stay.
TEST_F(Gstr1WorkTables, ClearingAPeriodTakesItsLinesAndNothingElse) {
  const TGstr1Period june = Month(6), july = Month(7), year = YearLevelPeriod(1, 2024, 2024, 2025);
  const TGstr1Period otherFirm = Month(6, 2);
  for (const TGstr1Period& p : {june, july, year, otherFirm}) {
    for (const TGstr1Table& t : Gstr1SectionTables()) {
      const long long parent = AddRow(t.table, p, {});
      if (*t.lineTable) Insert(t.lineTable, {{"ParentID", I(parent)}});
    }
  }
  Insert("G1_TO", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"iYear", I(2024)}, {"TO1", N(5)}});

  ClearGstr1Period(Data(), june);
  for (const TGstr1Table& t : Gstr1SectionTables()) {
    SCOPED_TRACE(t.table);
    const std::string table = t.table;
    EXPECT_EQ(Count("SELECT count(*) FROM " + table + " WHERE FirmID = 1 AND iMonth = 6"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM " + table), 3);  // July, the year, the other firm
    if (*t.lineTable) {
      const std::string lines = t.lineTable;
      EXPECT_EQ(Count("SELECT count(*) FROM " + lines), 3);
      EXPECT_EQ(Count("SELECT count(*) FROM " + lines + " WHERE ParentID NOT IN (SELECT mainID FROM " + table + ")"), 0);
    }
  }
  EXPECT_EQ(Count("SELECT count(*) FROM G1_TO"), 1);
}

// Clearing takes exactly the period's rows and their lines, whatever else a
// table holds: none, another period's, year's or firm's rows, a row of no
// month, a line of no row (left by a file that did not enforce its keys) or
// of none. The keys count on after the rows cleared, and the lines still go
// with their rows afterwards.
TEST_F(Gstr1WorkTables, ClearingTakesThePeriodsRowsWhateverElseATableHolds) {
  const TGstr1Period june = Month(6), july = Month(7), otherFirm = Month(6, 2);
  TGstr1Period lastYear = june;
  lastYear.FinYearID = 2023;
  auto withLines = [&](const char* table, const char* lines, const TGstr1Period& p, std::initializer_list<double> rates) {
    const long long id = AddRow(table, p, {});
    for (double rate : rates) Insert(lines, {{"ParentID", I(id)}, {"Rate", N(rate)}});
    return id;
  };
  const long long b2b = withLines("G1_B2B", "G1_B2BDtl", june, {5, 12});
  withLines("G1_B2CL", "G1_B2CLDtl", june, {5});
  const long long b2clJuly = withLines("G1_B2CL", "G1_B2CLDtl", july, {18});
  withLines("G1_CnDn", "G1_CnDnDtl", june, {5});
  Insert("G1_CnDnDtl", {{"Rate", N(28)}});
  withLines("G1_Exp", "G1_ExpDtl", june, {0});
  withLines("G1_Exp", "G1_ExpDtl", lastYear, {3});
  AddRow("G1_Doc", june, {});
  Data().ExecSQL("PRAGMA foreign_keys=OFF");
  Insert("G1_DocDtl", {{"ParentID", I(999)}, {"iTotal", I(4)}});
  Data().ExecSQL("PRAGMA foreign_keys=ON");
  AddRow("G1_HSN", june, {});
  AddRow("G1_HSN", otherFirm, {});
  AddRow("G1_Nil", june, {});
  Insert("G1_Nil", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"iYear", I(2024)}, {"NilAmt", N(7)}});

  Data().InTransaction([&] { ClearGstr1Period(Data(), june); });
  const std::pair<const char*, const char*> kept[] = {
      {"SELECT * FROM G1_B2B", ""},
      {"SELECT * FROM G1_B2BDtl", ""},
      {"SELECT FirmID, iMonth FROM G1_B2CL", "1|7"},
      {"SELECT Rate FROM G1_B2CLDtl", "18"},
      {"SELECT * FROM G1_CnDn", ""},
      {"SELECT ParentID, Rate FROM G1_CnDnDtl", "|28"},
      {"SELECT FinYearID FROM G1_Exp", "2023"},
      {"SELECT Rate FROM G1_ExpDtl", "3"},
      {"SELECT * FROM G1_Doc", ""},
      {"SELECT ParentID, iTotal FROM G1_DocDtl", "999|4"},
      {"SELECT FirmID FROM G1_HSN", "2"},
      {"SELECT iMonth, NilAmt FROM G1_Nil", "|7"},
      {"SELECT * FROM G1_Adv", ""},
  };
  for (const auto& [sql, rows] : kept) EXPECT_EQ(test::RowsText(Data(), sql), rows) << sql;

  EXPECT_GT(AddRow("G1_B2B", june, {}), b2b);
  Data().Execute("DELETE FROM G1_B2CL WHERE mainID = :id", {{":id", I(b2clJuly)}});
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2CLDtl"), 0);
}

// A table holding the period's rows and a few others besides keeps those
// others exactly as they stood: each row and line under its own key, in the
// order of the keys, each value of its own kind, the lines of no row or of
// none, and the tables' counters even where they stand behind the keys. A
// trigger on the table sees nothing but the period's rows go.
TEST_F(Gstr1WorkTables, ClearingKeepsTheOtherRowsOfAMostlyClearedTableAsTheyStood) {
  const TGstr1Period june = Month(6), july = Month(7);
  auto june3 = [&] {
    for (int i = 0; i < 3; ++i) {
      const long long id = AddRow("G1_B2B", june, {{"InvNo", T("6/" + std::to_string(i))}});
      for (double rate : {5, 12}) Insert("G1_B2BDtl", {{"ParentID", I(id)}, {"Rate", N(rate)}});
    }
  };
  june3();
  const long long kept = AddRow("G1_B2B", july, {{"InvNo", T("7/1")}, {"InvAmt", T("abc")}});
  const long long keptLine = Insert("G1_B2BDtl", {{"ParentID", I(kept)}, {"Rate", N(18)}, {"TValue", N(100)}});
  june3();
  const long long noMonth = Insert("G1_B2B", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"iYear", I(2024)},
                                              {"InvAmt", N(5)}});
  const long long noMonthLine = Insert("G1_B2BDtl", {{"ParentID", I(noMonth)}, {"Rate", N(28)}});
  Data().ExecSQL("PRAGMA foreign_keys=OFF");
  const long long stray = Insert("G1_B2BDtl", {{"ParentID", I(999)}, {"Rate", N(3)}});
  Data().ExecSQL("PRAGMA foreign_keys=ON");
  const long long orphan = Insert("G1_B2BDtl", {{"Rate", N(0)}});
  const char* const behind = "UPDATE sqlite_sequence SET seq = CASE name WHEN 'G1_B2B' THEN 1 ELSE 2 END"
                             " WHERE name IN ('G1_B2B', 'G1_B2BDtl')";
  Data().ExecSQL(behind);
  const std::string counters =
      "SELECT name, seq FROM sqlite_sequence WHERE name IN ('G1_B2B', 'G1_B2BDtl') ORDER BY name";
  const std::string countersBefore = test::RowsText(Data(), counters);
  ASSERT_EQ(countersBefore, "G1_B2B|1; G1_B2BDtl|2");
  const std::string id = std::to_string(kept), noMonthId = std::to_string(noMonth);
  const std::string rows = id + "|7|'7/1'|'abc'; " + noMonthId + "|NULL|NULL|5.0";
  const std::string lines = std::to_string(keptLine) + "|" + id + "|18.0|100.0; " + std::to_string(noMonthLine) + "|" +
                            noMonthId + "|28.0|NULL; " + std::to_string(stray) + "|999|3.0|NULL; " +
                            std::to_string(orphan) + "|NULL|0.0|NULL";
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, quote(iMonth), quote(InvNo), quote(InvAmt) FROM G1_B2B"
                                     " ORDER BY rowid"),
              rows);
    EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, quote(ParentID), quote(Rate), quote(TValue) FROM G1_B2BDtl"
                                     " ORDER BY rowid"),
              lines);
    EXPECT_EQ(test::RowsText(Data(), counters), countersBefore);
  };
  ClearGstr1Period(Data(), june);
  check("on its own");

  // In a transaction that has read and written nothing, the rows kept are
  // read on a connection of their own while the tables are emptied.
  june3();
  Data().ExecSQL(behind);
  Data().InTransaction([&] { ClearGstr1Period(Data(), june, true); });
  check("in a transaction, the rows kept read beside");

  june3();
  Data().ExecSQL(behind);
  Data().ExecSQL("CREATE TEMP TABLE seen (what TEXT)");
  for (const char* t : {"G1_B2B", "G1_B2BDtl"})
    for (const char* on : {"INSERT", "DELETE"})
      Data().ExecSQL(std::string("CREATE TEMP TRIGGER seen_") + on + t + " AFTER " + on + " ON main." + t +
                     " BEGIN INSERT INTO seen VALUES ('" + on + " " + t + "'); END");
  Data().InTransaction([&] { ClearGstr1Period(Data(), june); });
  check("with a trigger, in a transaction");
  EXPECT_EQ(test::RowsText(Data(), "SELECT what, count(*) FROM seen GROUP BY what ORDER BY what"),
            "DELETE G1_B2B|3; DELETE G1_B2BDtl|6");

  // A blob among the rows kept stays a blob.
  for (const char* t : {"G1_B2B", "G1_B2BDtl"})
    for (const char* on : {"INSERT", "DELETE"}) Data().ExecSQL(std::string("DROP TRIGGER temp.seen_") + on + t);
  Data().Execute("UPDATE G1_B2B SET InvNo = X'0A' WHERE mainID = :id", {{":id", I(kept)}});
  june3();
  Data().ExecSQL(behind);
  Data().InTransaction([&] { ClearGstr1Period(Data(), june, true); });
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, quote(iMonth), quote(InvNo), quote(InvAmt) FROM G1_B2B"
                                   " ORDER BY rowid"),
            id + "|7|X'0A'|'abc'; " + noMonthId + "|NULL|NULL|5.0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, quote(ParentID), quote(Rate), quote(TValue) FROM G1_B2BDtl"
                                   " ORDER BY rowid"),
            lines);
  EXPECT_EQ(test::RowsText(Data(), counters), countersBefore);
}

// Deleting one parent row deletes its lines, table by table.
TEST_F(Gstr1WorkTables, DeletingAParentRowDeletesItsLines) {
  for (const TGstr1Table& t : Gstr1SectionTables()) {
    if (!*t.lineTable) continue;
    SCOPED_TRACE(t.table);
    const long long keep = AddRow(t.table, Month(5), {});
    const long long gone = AddRow(t.table, Month(5), {});
    for (long long parent : {keep, gone, gone}) Insert(t.lineTable, {{"ParentID", I(parent)}});
    Data().Execute(std::string("DELETE FROM ") + t.table + " WHERE mainID = :id", {{":id", I(gone)}});
    EXPECT_EQ(test::RowsText(Data(), std::string("SELECT ParentID FROM ") + t.lineTable), std::to_string(keep));
  }
}

// The turnover row belongs to the calendar year of the period: made once by
// the first Go of that year, and January to March have their own.
TEST_F(Gstr1WorkTables, OneTurnoverRowPerCalendarYear) {
  const long long june = EnsureTurnoverRow(Data(), Month(6));
  EXPECT_EQ(EnsureTurnoverRow(Data(), Month(6)), june);
  EXPECT_EQ(EnsureTurnoverRow(Data(), Month(12)), june);
  const long long january = EnsureTurnoverRow(Data(), Month(1));
  EXPECT_NE(january, june);
  EXPECT_EQ(test::RowsText(Data(), "SELECT FirmID, FinYearID, iYear, TO1, TO2 FROM G1_TO ORDER BY mainID"),
            "1|2024|2024||; 1|2024|2025||");
}

// A row's value is found by its column's name in any case, however often
// and in whatever order the names are asked, one text rewritten in place
// for each name or each name in its own text; an unknown name finds nothing.
TEST(Gstr1Rows, EachNameFindsItsColumnHoweverItIsAsked) {
  std::vector<std::string> names;
  std::vector<TValue> values;
  for (int i = 0; i < 300; ++i) {
    names.push_back("Col" + std::to_string(i));
    values.emplace_back(static_cast<long long>(i * 7));
  }
  const TGstr1Row row = Gstr1RowOf(names, values);
  std::string asked;
  asked.reserve(16);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 300; ++i) {
      const int at = round == 1 ? 299 - i : i;
      asked = (round == 2 ? "COL" : "col") + std::to_string(at);
      ASSERT_EQ(row.I(asked), at * 7) << asked;
      ASSERT_EQ(row.I(names[static_cast<size_t>(at)]), at * 7) << at;
    }
  asked = "Col300";
  EXPECT_TRUE(std::holds_alternative<std::monostate>(row.Get(asked)));
  EXPECT_EQ(row.I("Col12"), 84);
}

// A name that keeps its column's place finds it in the rows of every query
// asked in turn, also of a query made where another's columns were freed,
// and finds nothing, as a text does, in a query without it.
TEST(Gstr1Rows, AKeptNameFindsItsColumnInEachQueryAskedInTurn) {
  static const TGstr1Name net{"Net"}, flag{"flag"};
  auto rowOf = [](std::vector<std::string> names) {
    std::vector<TValue> values;
    for (size_t i = 0; i < names.size(); ++i) values.emplace_back(static_cast<long long>(i + 1));
    return Gstr1RowOf(names, values);
  };
  const TGstr1Row bill = rowOf({"mainID", "Flag", "Net"}), voucher = rowOf({"Net", "Type", "mainID"});
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(bill.I(net), 3);
    EXPECT_EQ(voucher.I(net), 1);
    EXPECT_TRUE(bill.Is(flag, "2"));
    EXPECT_FALSE(voucher.Is(flag, "2"));
    EXPECT_TRUE(voucher.Is(flag, ""));
  }
  // Each query's columns made and freed in turn, as a walk of one kind of
  // document after another does: the place kept is never another query's.
  for (size_t width = 1; width <= 6; ++width) {
    std::vector<std::string> names;
    for (size_t i = 1; i < width; ++i) names.push_back("Col" + std::to_string(i));
    names.push_back("NET");
    EXPECT_EQ(rowOf(names).I(net), static_cast<long long>(width)) << width;
    EXPECT_EQ(rowOf({"Col"}).N(net), 0) << width;
  }
}

TEST(Gstr1Texts, LettersDigitsOrSpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"S/12-A, B", "S 12 A  B"}, {"Inv 007", "Inv 007"}, {"", ""}, {"#&()", "    "}, {"Ab9z", "Ab9z"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(LettersDigitsOrSpace(in), out) << in;
}

// The large consumer invoices' row names its return period's limit: 2.5 Lakh
// until 07-2024, 1 Lakh from 08-2024 (the quarter of July to September is
// the 09-2024 return); the yearly rows the limit of the year's last month.
// Every other row keeps its text.
TEST_F(Gstr1WorkTables, TheLargeConsumerRowNamesItsPeriodsLimit) {
  TGstr1Period quarter = Month(7);
  quarter.FilingMode = "Q";
  quarter.PeriodNo = 2;
  quarter.ToDate = QDate(2024, 9, 30);
  const std::pair<TGstr1Period, const char*> cases[] = {
      {Month(7), "2.5 Lakh"}, {Month(8), "1 Lakh"}, {Month(3), "1 Lakh"}, {quarter, "1 Lakh"},
      {YearLevelPeriod(1, 2023, 2023, 2024), "2.5 Lakh"}, {YearLevelPeriod(1, 2024, 2024, 2025), "1 Lakh"}};
  for (const auto& [period, limit] : cases)
    for (const TGstr1TreeRow& row : Gstr1TreeRows()) {
      const std::string text = Gstr1TreeRowText(row, period);
      if (std::string(row.viewer) == "TFormGSTR1B2CL")
        EXPECT_EQ(text, std::string("03. Business to Consumer Invoices (Inter-state for invoice value is more than ") +
                            limit + std::string(row.description).substr(std::string(row.description).find("Lakh") + 4))
            << period.PeriodNo << " " << period.FilingMode;
      else
        EXPECT_EQ(text, row.description);
    }
}

// The tree's captions as the user reads them: every bracket opened is closed.
TEST(Gstr1Texts, TheTreeCaptionsCloseTheirBrackets) {
  for (const TGstr1TreeRow& row : Gstr1TreeRows()) {
    const std::string text = row.description;
    EXPECT_EQ(std::count(text.begin(), text.end(), '('), std::count(text.begin(), text.end(), ')')) << text;
  }
}

// Every viewer's list, row and lines read from the work tables as they are,
// the joined names included (a column the table lacks would fail here).
TEST_F(Gstr1WorkTables, EveryViewersQueriesRunOnTheFile) {
  for (const TGstr1TreeRow& row : Gstr1TreeRows()) {
    SCOPED_TRACE(row.description);
    const TSectionView v = SectionView(row.viewer, row.tag);
    TParams key = Month(6).Key();
    if (!v.tag.empty()) key[":Tag"] = T(v.tag);
    EXPECT_NO_THROW(Data().ForEachRow(v.ListQuery(), key, [](const auto&, const auto&) {}));
    TParams one = {{":mainID", I(1)}};
    if (v.recordNeedsFirmState) one[":FirmStateID"] = T("11");
    EXPECT_NO_THROW(Data().ForEachRow(v.recordSQL, one, [](const auto&, const auto&) {}));
    if (!v.lineSQL.empty()) {
      EXPECT_NO_THROW(Data().ForEachRow(v.LineQuery(), {{":ParentID", I(1)}}, [](const auto&, const auto&) {}));
    }
  }
  EXPECT_THROW(SectionView("TFormGSTR1Nothing"), std::invalid_argument);
}

}  // namespace
}  // namespace tarn
