/*
 * Runs SQL expressions on a real connection and compares each result, as text, with an expected
 * string. The tests hand tables of cases to the fixture, which puts SELECT in front of each
 * expression and judges every row separately, so one bad row doesn't hide the next. Refused input
 * is checked through the text of the database error. Tests that need tables create them in the
 * fixture's own scratch database, which is new for each test.
 */
#include "platform/JetFunctions.h"

#include <gtest/gtest.h>

#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// One expression and the text that its result must give. A real 2 and an integer 2 both read "2"
// here, so where the storage type matters a typeof() row stands beside the value.
struct TCase {
  const char* expr;
  const char* expected;  // "NULL" for a null result
};

// An expression that must fail. Only a fragment of the message is compared, so a row can give the
// whole sentence or stop after "type mismatch".
struct TErrorCase {
  const char* expr;
  const char* message;  // part of the error text
};

class JetFunctionsTest : public ::testing::Test {
 protected:
  // The expression is pasted after SELECT, so it may go on with FROM, WHERE or ORDER BY, which the
  // table tests use. A null result becomes the word NULL, so a text result "NULL" can't be told
  // from it.
  std::string Eval(const std::string& expr, const TParams& params = {}) {
    TValue v = db.Scalar("SELECT " + expr, params);
    return std::holds_alternative<std::monostate>(v) ? "NULL" : ValueToString(v);
  }

  // Catches the database error inside the loop: a row that raises is reported with its expression
  // and the remaining rows still run.
  void ExpectAll(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
      try {
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
      } catch (const EDatabaseError& e) {
        ADD_FAILURE() << c.expr << " raised: " << e.what();
      }
    }
  }

  // The reverse of ExpectAll: a row passes only when the statement raises EDatabaseError with the
  // fragment somewhere in its text. A returned value is the failure, and is printed.
  void ExpectErrors(const std::vector<TErrorCase>& cases) {
    for (const TErrorCase& c : cases) {
      try {
        std::string got = Eval(c.expr);
        ADD_FAILURE() << c.expr << " gave " << got << " instead of an error";
      } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.expr << " raised: " << e.what();
      }
    }
  }

  // Must stay before db: the connection's path is built from it, and since members are destroyed
  // in reverse order the connection goes before the folder.
  test::TScratchDir dir;
  TConnection db{dir / "jet.mdf"};
};

// A condition counts as true for any nonzero number, so 0.5 picks the first branch and is not
// rounded to 0. Nz replaces null only: an empty string comes back as it is, and a null default
// gives null.
TEST_F(JetFunctionsTest, IifAndNzTreatNullAsTheirOtherValue) {
  ExpectAll({
      {"IIF(NULL, 'a', 'b')", "b"},
      {"IIF(0, 'a', 'b')", "b"},
      {"IIF(1, 'a', 'b')", "a"},
      {"IIF(0.5, 'a', 'b')", "a"},
      {"IIF(2 > 1, 'a', 'b')", "a"},
      {"IIF(NULL IS NULL, 0, 5) - 4", "-4"},
      // Only the returned branch is evaluated: the overflow on the other side never runs.
      {"IIF(1, 'ok', CInt(99999))", "ok"},
      {"Nz(NULL)", "0"},
      {"typeof(Nz(NULL))", "integer"},
      {"Nz(NULL, 'none')", "none"},
      {"Nz(NULL, NULL)", "NULL"},
      {"Nz('', 'none')", ""},
      {"Nz(2.5)", "2.5"},
      {"Nz(5, 1)", "5"},
      {"nz(NULL, 7)", "7"},
  });
}

// Amounts that were never filled in must take part in sums. Bill 1 goes from null to 0 - 4 = -4
// and bill 2 from 10 to 6; without the iif, null - 4 would leave bill 1 null.
TEST_F(JetFunctionsTest, EmptyAmountsCountAsZeroInUpdates) {
  db.ExecSQL(
      "CREATE TABLE trn_Bill (mainID INTEGER PRIMARY KEY, AdjAmt REAL);"
      "INSERT INTO trn_Bill VALUES (1, NULL), (2, 10);"
      "UPDATE trn_Bill SET AdjAmt=iif(AdjAmt is null,0,AdjAmt)-4;");
  // The inner query fixes the row order that group_concat joins. SQLite itself turns the REAL
  // values into text there, hence "-4.0" and not "-4".
  EXPECT_EQ(Eval("group_concat(AdjAmt, '/') FROM (SELECT AdjAmt FROM trn_Bill ORDER BY mainID)"), "-4.0/6.0");
  // Counts bill 1 alone, at -4; bill 2 stands at 6.
  EXPECT_EQ(Eval("count(*) FROM trn_Bill WHERE iif(AdjAmt is null,0,AdjAmt)<=0"), "1");
}

// Reading stops at the first character that can't continue a number, after blanks are dropped: ' 1
// 615 198th Street' becomes 1615198 and then meets the "t". A comma stops it too, so '1,234' gives
// 1, where CDbl would accept the grouping. The letters e and d start an exponent only when digits
// follow: '1d2' is 100, but '12days' is 12 and '1e+' is 1.
TEST_F(JetFunctionsTest, ValReadsTheLeadingNumber) {
  ExpectAll({
      {"Val('12abc')", "12"},
      {"Val('abc')", "0"},
      {"Val('')", "0"},
      {"Val('  -12.5e2x')", "-1250"},
      {"Val('1 2')", "12"},
      {"Val(' 1 615 198th Street')", "1615198"},
      {"Val('1,234')", "1"},
      {"Val('1.2.3')", "1.2"},
      {"Val('+5')", "5"},
      {"Val('- 5')", "-5"},
      {"Val('--5')", "0"},
      {"Val('.5')", "0.5"},
      {"Val('5.')", "5"},
      {"Val('1e')", "1"},
      {"Val('1e+')", "1"},
      {"Val('1d2')", "100"},
      {"Val('12days')", "12"},
      {"Val('&HFF')", "0"},
      {"Val(12.5)", "12.5"},
      {"typeof(Val('12'))", "real"},
      {"Val(NULL)", "NULL"},
  });
  // Text without a number gives 0 and no error, but a number too large for a double is refused.
  ExpectErrors({{"Val('1e999')", "Val: overflow"}});
}

// The rupee sign takes three bytes in UTF-8, so its rows fail if positions or lengths are counted
// in bytes. Numbers are turned into text first: Len(12.5) counts the four characters of "12.5".
// The case functions must also change accented letters, which SQLite's built-in upper and lower
// leave alone by default.
TEST_F(JetFunctionsTest, TextFunctionsCountCharacters) {
  ExpectAll({
      {"Mid('Tarn Accounts', 6)", "Accounts"},
      {"Mid('abc', 2, 1)", "b"},
      {"Mid('abc', 2, 10)", "bc"},
      {"Mid('abc', 4)", ""},
      {"Mid('abc', 1, 0)", ""},
      {"Mid('₹100', 1, 1)", "₹"},
      {"Mid('₹100', 2)", "100"},
      {"Mid(12345, 2, 2)", "23"},
      {"Mid(NULL, 1)", "NULL"},
      {"Mid('abc', NULL)", "NULL"},
      {"\"Left\"('abc', 2)", "ab"},
      {"\"Left\"('abc', 5)", "abc"},
      {"\"Left\"('₹100', 2)", "₹1"},
      {"\"Right\"('abc', 2)", "bc"},
      {"\"Right\"('abc', 0)", ""},
      {"\"Right\"('₹100', 4)", "₹100"},
      {"\"Right\"(NULL, 1)", "NULL"},
      {"Len('₹100')", "4"},
      {"Len('')", "0"},
      {"Len(12.5)", "4"},
      {"Len(NULL)", "NULL"},
      {"UCase('café 12a')", "CAFÉ 12A"},
      {"LCase('ÉCOLE')", "école"},
      {"UCase(NULL)", "NULL"},
      {"Trim('  a b  ')", "a b"},
      {"LTrim('  a ')", "a "},
      {"RTrim(' a  ')", " a"},
      {"Len(Trim(char(9) || 'a'))", "2"},  // spaces only, not tabs
      {"Trim(NULL)", "NULL"},
  });
  // A start past the end or a length of 0 gives empty text, while a start below 1 or a negative
  // length is an error.
  ExpectErrors({
      {"Mid('abc', 0)", "Mid: start must be 1 or more"},
      {"Mid('abc', 1, -1)", "Mid: length must not be negative"},
      {"\"Left\"('abc', -1)", "Left: length must not be negative"},
      {"\"Right\"('abc', -1)", "Right: length must not be negative"},
      {"Mid('abc', 'x')", "Mid: type mismatch ('x' is not a number)"},
  });
}

// The result counts from the beginning of the text even when a start is given: from position 3 of
// 'abcabc' the next "b" is at 5, not 3. Empty text to find is found at the start position itself,
// and a start past the end gives 0 without an error.
TEST_F(JetFunctionsTest, InStrIgnoresCaseUnlessAskedForAnExactMatch) {
  ExpectAll({
      {"InStr('Tarn Accounts', 'acc')", "6"},
      {"InStr('abc', 'x')", "0"},
      {"InStr(3, 'abcabc', 'b')", "5"},
      {"InStr(1, 'ABC', 'b', 0)", "0"},
      {"InStr(1, 'ABC', 'b', 1)", "2"},
      {"InStr('₹ÉCOLE', 'é')", "2"},
      {"InStr('', 'a')", "0"},
      {"InStr('abc', '')", "1"},
      {"InStr(2, 'abc', '')", "2"},
      {"InStr(4, 'abc', 'c')", "0"},
      {"InStr(NULL, 'a')", "NULL"},
      {"InStr('a', NULL)", "NULL"},
  });
  ExpectErrors({
      {"InStr(0, 'abc', 'a')", "InStr: start must be 1 or more"},
      {"InStr(1, 'abc', 'a', 3)", "InStr: compare must be 0, 1 or 2"},
  });
}

// CInt and CLng send ties to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while Int goes
// down (-2.5 to -3) and Fix cuts off (-2.5 to -2). Int and Abs keep an integer argument an
// integer. CStr hides the binary tail of 0.1 + 0.2 and writes 0.3.
TEST_F(JetFunctionsTest, NumberConversionsRoundAsJetDoes) {
  ExpectAll({
      {"Int(2.7)", "2"},
      {"Int(-2.5)", "-3"},
      {"Int(-2)", "-2"},
      {"Int('2.7')", "2"},
      {"typeof(Int(2.7))", "real"},
      {"typeof(Int(7))", "integer"},
      {"Fix(-2.5)", "-2"},
      {"Fix(2.7)", "2"},
      {"CDbl('1,234.50')", "1234.5"},
      {"CDbl(' 12 ')", "12"},
      {"CDbl('-1.5E3')", "-1500"},
      {"typeof(CDbl(3))", "real"},
      {"CInt(2.5)", "2"},
      {"CInt(3.5)", "4"},
      {"CInt(-2.5)", "-2"},
      {"CInt(2.51)", "3"},
      {"CInt('7.5')", "8"},
      {"CInt(32767.4)", "32767"},
      {"CInt(-32768)", "-32768"},
      {"typeof(CInt(2.5))", "integer"},
      {"CLng(2147483647.4)", "2147483647"},
      {"CLng(-0.5)", "0"},
      {"CStr(12.5)", "12.5"},
      {"CStr(1e20)", "1E+20"},
      {"CStr(0.1 + 0.2)", "0.3"},
      {"CStr(7)", "7"},
      {"Abs(-3)", "3"},
      {"typeof(Abs(-3))", "integer"},
      {"Abs(-2.5)", "2.5"},
      {"Abs('-4')", "4"},
      {"Sgn(-0.1)", "-1"},
      {"Sgn(0)", "0"},
      {"Sgn('7')", "1"},
      {"Int(NULL)", "NULL"},
      {"CInt(NULL)", "NULL"},
      {"CStr(NULL)", "NULL"},
      {"Abs(NULL)", "NULL"},
  });
  // The range is checked after rounding: 32767.4 still fits as 32767, but 32767.5 is a tie that
  // goes to the even 32768 and overflows. CDbl needs the whole text to be a number, so '' and '1e'
  // fail here although Val accepts both.
  ExpectErrors({
      {"CInt(32767.5)", "CInt: overflow"},
      {"CInt(-32769)", "CInt: overflow"},
      {"CLng(2147483648)", "CLng: overflow"},
      {"CDbl('abc')", "CDbl: type mismatch ('abc' is not a number)"},
      {"CDbl('')", "CDbl: type mismatch"},
      {"CDbl('1e')", "CDbl: type mismatch"},
      {"CDbl(',5')", "CDbl: type mismatch"},
      {"Int('x')", "Int: type mismatch"},
      {"Abs('abc')", "Abs: type mismatch"},
  });
}

// The stored double decides, not the digits as typed. 0.125 and 0.375 are exact in binary, so they
// are real ties and go to the even digit (0.12, 0.38); 1.005 is stored slightly lower and gives 1,
// where Format gives 1.01. A small negative that rounds away must read "0", without a minus sign.
TEST_F(JetFunctionsTest, RoundGoesToEvenOnTheBinaryValue) {
  ExpectAll({
      {"Round(2.5)", "2"},
      {"Round(3.5)", "4"},
      {"Round(-2.5)", "-2"},
      {"Round(2.4999)", "2"},
      {"Round(0.125, 2)", "0.12"},   // exactly halfway: to even
      {"Round(0.375, 2)", "0.38"},
      {"Round(2.675, 2)", "2.67"},   // stored just below 2.675
      {"Round(2.345, 2)", "2.35"},   // stored just above 2.345
      {"Round(1.005, 2)", "1"},
      {"Round(-0.004, 2)", "0"},
      {"Round(1234.5678, 1)", "1234.6"},
      {"Round(1.23456789, 20)", "1.23456789"},
      {"Round(7, 2)", "7"},
      {"typeof(Round(7))", "integer"},
      {"typeof(Round(7.5))", "real"},
      {"Round('2.5')", "2"},
      {"Round(NULL, 2)", "NULL"},
      {"Round(2.5, NULL)", "NULL"},
  });
  ExpectErrors({{"Round(1.5, -1)", "Round: decimal places must not be negative"}});
}

// Stored dates may carry a time after a blank or a "T", fractions of a second and blanks around
// them. With 2 as first day the week starts on Monday, so Monday 4 March gives 1 and Sunday 3
// March gives 7; 0 gives the same as the default.
TEST_F(JetFunctionsTest, DatePartsOfStoredDates) {
  ExpectAll({
      {"Year('2024-03-05')", "2024"},
      {"Month('2024-03-05 13:45:00')", "3"},
      {"Day('2024-03-05T13:45')", "5"},
      {"Month(' 2024-12-31 ')", "12"},
      {"Month('2024-03-05 13:45:00.250')", "3"},
      {"Month(NULL)", "NULL"},
      {"Weekday('2024-03-03')", "1"},  // a Sunday
      {"Weekday('2024-03-09')", "7"},
      {"Weekday('2024-03-04', 2)", "1"},  // weeks from Monday
      {"Weekday('2024-03-03', 2)", "7"},
      {"Weekday('2024-03-03', 0)", "1"},
      {"MONTH('2024-03-05')", "3"},
  });
  // Day-first text is refused here, since DateValue alone reads that form. Days and hours that
  // don't exist fail too and are not carried over, unlike in DateSerial.
  ExpectErrors({
      {"Month('abc')", "Month: type mismatch ('abc' is not a date)"},
      {"Month('2024-02-30')", "Month: type mismatch"},
      {"Month('05/03/2024')", "Month: type mismatch"},
      {"Month('2024-03-05 24:00:00')", "Month: type mismatch"},
      {"Month(45000)", "Month: type mismatch"},
      {"Weekday('2024-03-03', 8)", "Weekday: first day of the week must be 0 to 7"},
  });
}

// Months are carried first, then days are counted from the first of that month. Month 25 of 2021
// is 24 months after January, so January 2023; day 0 of March 2024 is 29 February, and day -1 of
// March 2021 is one before the 28th. Month 2.5 is a tie and rounds to the even 2.
TEST_F(JetFunctionsTest, DateSerialCarriesOverflowingMonthsAndDays) {
  ExpectAll({
      {"DateSerial(2021, 13, 1)", "2022-01-01"},
      {"DateSerial(2024, 3, 0)", "2024-02-29"},
      {"DateSerial(2021, 1, 32)", "2021-02-01"},
      {"DateSerial(2021, 0, 1)", "2020-12-01"},
      {"DateSerial(2021, -1, 1)", "2020-11-01"},
      {"DateSerial(2021, 3, -1)", "2021-02-27"},
      {"DateSerial(2021, 25, 1)", "2023-01-01"},
      {"DateSerial(24, 4, 1)", "2024-04-01"},
      {"DateSerial(45, 1, 1)", "1945-01-01"},
      {"DateSerial(2024, 2.5, 1)", "2024-02-01"},
      {"DateSerial('2024', '3', '5')", "2024-03-05"},
      {"DateSerial(NULL, 1, 1)", "NULL"},
  });
  // The limit applies to the carried result: 32 December 9999 would be 1 January 10000.
  ExpectErrors({
      {"DateSerial(10000, 1, 1)", "DateSerial: date out of range"},
      {"DateSerial(9999, 12, 32)", "DateSerial: date out of range"},
  });
}

// Adding months, quarters or years keeps the day where it exists and otherwise takes the month's
// last day: 31 January plus a month is 28 February. A date without a time stays so under day and
// larger intervals, but gains one under h, n and s. DateDiff counts boundaries, so two minutes
// across 11:00 are one hour; "w" instead counts whole spans of seven days, and 13 days give 1.
TEST_F(JetFunctionsTest, DateAddAndDateDiffByInterval) {
  ExpectAll({
      {"DateAdd('d', 1, '2024-02-28')", "2024-02-29"},
      {"DateAdd('D', -1, '2024-03-01')", "2024-02-29"},
      {"DateAdd('m', 1, '2021-01-31')", "2021-02-28"},
      {"DateAdd('m', -13, '2024-03-05')", "2023-02-05"},
      {"DateAdd('yyyy', 1, '2020-02-29')", "2021-02-28"},
      {"DateAdd('q', 1, '2024-11-30')", "2025-02-28"},
      {"DateAdd('ww', 2, '2024-03-05')", "2024-03-19"},
      {"DateAdd('d', 1, '2024-03-05 10:00:00')", "2024-03-06 10:00:00"},
      {"DateAdd('h', 25, '2024-03-05')", "2024-03-06 01:00:00"},
      {"DateAdd('n', -1, '2024-03-05')", "2024-03-04 23:59:00"},
      {"DateAdd('s', 30, '2024-03-05 10:00:45')", "2024-03-05 10:01:15"},
      {"DateAdd('d', NULL, '2024-03-05')", "NULL"},
      {"DateDiff('d', '2024-02-28', '2024-03-01')", "2"},
      {"DateDiff('d', '2024-03-01', '2024-02-28')", "-2"},
      {"DateDiff('d', '2024-03-05 23:00:00', '2024-03-06 01:00:00')", "1"},
      {"DateDiff('m', '2024-01-31', '2024-02-01')", "1"},
      {"DateDiff('m', '2023-04-01', '2024-03-31')", "11"},
      {"DateDiff('yyyy', '2023-12-31', '2024-01-01')", "1"},
      {"DateDiff('q', '2024-03-31', '2024-04-01')", "1"},
      {"DateDiff('w', '2024-03-01', '2024-03-14')", "1"},
      {"DateDiff('ww', '2024-03-02', '2024-03-03')", "1"},  // Saturday to Sunday
      {"DateDiff('ww', '2024-03-03', '2024-03-09')", "0"},
      {"DateDiff('h', '2024-03-05 10:59:00', '2024-03-05 11:01:00')", "1"},
      {"DateDiff('n', '2024-03-05 10:00:30', '2024-03-05 10:01:10')", "1"},
      {"DateDiff('s', '2024-03-05 10:00:30', '2024-03-05 10:01:10')", "40"},
      {"DateDiff('d', NULL, '2024-03-05')", "NULL"},
  });
  // 2024 plus 8000 years passes the last year allowed, 9999.
  ExpectErrors({
      {"DateAdd('x', 1, '2024-01-01')", "DateAdd: unknown interval 'x'"},
      {"DateAdd('yyyy', 8000, '2024-01-01')", "DateAdd: date out of range"},
      {"DateAdd('d', 1, 'tomorrow')", "DateAdd: type mismatch"},
      {"DateDiff('x', '2024-01-01', '2024-01-02')", "DateDiff: unknown interval 'x'"},
  });
}

// Text that is not ISO is read with the day first, so '5-3-24' is 5 March, and its two-digit year
// follows the same split as in DateSerial. A time after the date is dropped.
TEST_F(JetFunctionsTest, DateValueReadsIsoAndShownDates) {
  ExpectAll({
      {"DateValue('2024-03-05 10:20:30')", "2024-03-05"},
      {"DateValue('05/03/2024')", "2024-03-05"},
      {"DateValue('5-3-24')", "2024-03-05"},
      {"DateValue('31.12.1999')", "1999-12-31"},
      {"DateValue(NULL)", "NULL"},
  });
  // A day that the month doesn't have and a date without a year are both refused.
  ExpectErrors({
      {"DateValue('32/01/2024')", "DateValue: type mismatch"},
      {"DateValue('05/03')", "DateValue: type mismatch"},
      {"DateValue('abc')", "DateValue: type mismatch"},
  });
}

// The clock is read before and after the queries, and either day is accepted, so a run that
// crosses midnight still passes.
TEST_F(JetFunctionsTest, NowAndDateGiveTheLocalClock) {
  std::string before = QDate::currentDate().toString(Qt::ISODate).toStdString();
  std::string today = Eval("Date()");
  std::string now = Eval("Now()");
  std::string after = QDate::currentDate().toString(Qt::ISODate).toStdString();
  EXPECT_TRUE(today == before || today == after) << today;
  // 19 is the length of "YYYY-MM-DD HH:MM:SS": 10 for the date, 1 for the blank, 8 for the time.
  ASSERT_EQ(now.size(), 19u) << now;
  EXPECT_TRUE(now.substr(0, 10) == before || now.substr(0, 10) == after) << now;
  EXPECT_EQ(Eval("DateKey(Now()) = DateKey(Date())"), "1");
  // SQLite's date() with arguments is untouched.
  EXPECT_EQ(Eval("date('2024-03-05', '+1 day')"), "2024-03-06");
}

// The letter m means months except after hours, so 'yyyymmdd' gives 03 while 'hh:mm:ss' gives 04
// for the minutes. Day of year 65 is 31 + 29 + 5 in a leap year. Quoted or escaped letters stay as
// they are: in '\\d\\d dd' only the last pair is the day.
TEST_F(JetFunctionsTest, FormatWritesDatesByPattern) {
  ExpectAll({
      {"Format('2024-03-05', 'yyyyMMdd')", "20240305"},
      {"Format('2024-03-05 13:04:09', 'yyyymmdd')", "20240305"},
      {"Format('2024-03-05', 'dd/mm/yyyy')", "05/03/2024"},
      {"Format('2024-03-05', 'd/m/yy')", "5/3/24"},
      {"Format('2024-03-05', 'mmm-yy')", "Mar-24"},
      {"Format('2024-03-05', 'mmmm')", "March"},
      {"Format('2024-03-05', 'dddd d mmmm yyyy')", "Tuesday 5 March 2024"},
      {"Format('2024-03-05', 'ddd')", "Tue"},
      {"Format('2024-03-05', 'y')", "65"},
      {"Format('2024-03-05 13:04:09', 'hh:mm:ss')", "13:04:09"},  // m after h is minutes
      {"Format('2024-03-05 13:04:09', 'hh:nn')", "13:04"},
      {"Format('2024-03-05 13:04:09', 'h:n:s')", "13:4:9"},
      {"Format('2024-03-05', 'yyyy-mm-dd hh:nn:ss')", "2024-03-05 00:00:00"},
      {"Format('2024-03-05', '\"Week of\" dd')", "Week of 05"},
      {"Format('2024-03-05', '\\d\\d dd')", "dd 05"},
      {"Format('abc', 'yyyymmdd')", "abc"},
      {"Format('2024-03-05')", "2024-03-05"},
      {"Format(NULL, 'yyyymmdd')", "NULL"},
      {"Format('2024-03-05', NULL)", "NULL"},
  });
  // A number under a date pattern is an error, although text that isn't a date passes through
  // unchanged. Runs of letters with no meaning, such as three y's or five d's, are refused as a
  // whole.
  ExpectErrors({
      {"Format(45000, 'yyyymmdd')", "Format: a date is stored as ISO text, not 45000"},
      {"Format('2024-03-05', 'yyy')", "Format: unsupported pattern 'yyy'"},
      {"Format('2024-03-05', 'hh AM/PM')", "Format: unsupported pattern"},
      {"Format('2024-03-05', 'ddddd')", "Format: unsupported pattern"},
  });
}

TEST_F(JetFunctionsTest, FormatWritesNumbersByPattern) {
  ExpectAll({
      {"Format(1234.5, '0.00')", "1234.50"},
      {"Format(2.675, '0.00')", "2.68"},  // half away from zero on the decimal value
      {"Format(1.005, '0.00')", "1.01"},
      {"Format(-2.5, '0')", "-3"},
      {"Format(2.4, '0')", "2"},
      {"Format(1234567.891, '#,##0.00')", "1,234,567.89"},
      {"Format(-1234.5, '#,##0.00')", "-1,234.50"},
      {"Format(999.999, '#,##0.00')", "1,000.00"},
      {"Format(12, '#,##0.00')", "12.00"},
      {"Format(0.5, '#.00')", ".50"},
      {"Format(0, '#')", ""},
      {"Format(5, '0.##')", "5."},
      {"Format(5.25, '0.0#')", "5.25"},
      {"Format(5.2, '0.0#')", "5.2"},
      {"Format(-0.001, '0.00')", "0.00"},
      {"Format(0.125, '0%')", "13%"},
      {"Format(7, '\"Rs. \"0.00')", "Rs. 7.00"},
      {"Format(123, '00000')", "00123"},
      {"Format(1e20, '0')", "100000000000000000000"},
      {"Format(0.000123, '0.0000')", "0.0001"},
      {"Format('12.5', '0.00')", "12.50"},
      {"Format('abc', '0.00')", "abc"},
      {"Format(12.5)", "12.5"},
  });
  ExpectErrors({
      {"Format(1, '0.0.0')", "Format: unsupported pattern '0.0.0'"},
      {"Format(1, '0 x 0')", "Format: unsupported pattern"},
  });
}

// Keys are compared as text, which follows date order only while each has eight characters; that
// is why year 999 is padded to "0999". The C++ function and the SQL function must agree, since the
// query below compares one with the other.
TEST_F(JetFunctionsTest, DateKeyIsTheFormOfDateComparisons) {
  EXPECT_EQ(DateKey(QDate(2024, 3, 5)), "20240305");
  EXPECT_EQ(DateKey(QDate(999, 12, 1)), "09991201");
  EXPECT_EQ(DateKey(QDate()), "");
  ExpectAll({
      {"DateKey('2024-03-05')", "20240305"},
      {"DateKey('2024-03-05 23:59:59')", "20240305"},
      {"DateKey(NULL)", "NULL"},
  });
  ExpectErrors({{"DateKey('05/03/2024')", "DateKey: type mismatch"}});

  // A list query: bills between two dates, both ends included, times ignored.
  db.ExecSQL(
      "CREATE TABLE trn_Sale (BillNo INTEGER, BillDate TEXT);"
      "INSERT INTO trn_Sale VALUES (1, '2024-03-31'), (2, '2024-04-01'), (3, '2024-04-30 18:30:00'),"
      " (4, '2024-05-01'), (5, NULL);");
  // Bill 3, at 18:30 on the last day, has the key "20240430", equal to the upper bound, so it
  // counts; its raw text would sort after '2024-04-30'. Bill 5 has a null key, and a comparison
  // with null never passes WHERE.
  TParams range{{":FromDate", DateKey(QDate(2024, 4, 1))}, {":ToDate", DateKey(QDate(2024, 4, 30))}};
  EXPECT_EQ(Eval("group_concat(BillNo) FROM (SELECT BillNo FROM trn_Sale WHERE Format(BillDate,'yyyyMMdd') >= "
                 ":FromDate AND Format(BillDate,'yyyyMMdd') <= :ToDate ORDER BY BillNo)",
                 range),
            "2,3");
  // The shorter form must choose the same bills as the Format form above.
  EXPECT_EQ(Eval("group_concat(BillNo) FROM (SELECT BillNo FROM trn_Sale WHERE DateKey(BillDate) BETWEEN "
                 ":FromDate AND :ToDate ORDER BY BillNo)",
                 range),
            "2,3");
}

// The collation declared on the column governs both = and <>, with nothing added to the query. The
// second column holds the same text without it and doesn't match 'admin'.
TEST_F(JetFunctionsTest, NoCaseColumnsCompareWithoutCase) {
  db.ExecSQL(
      "CREATE TABLE mst_User (LoginID TEXT COLLATE NOCASE, Exact TEXT);"
      "INSERT INTO mst_User VALUES ('ADMIN', 'ADMIN');");
  EXPECT_EQ(Eval("count(*) FROM mst_User WHERE LoginID = 'admin'"), "1");
  EXPECT_EQ(Eval("count(*) FROM mst_User WHERE LoginID <> 'Admin'"), "0");
  EXPECT_EQ(Eval("count(*) FROM mst_User WHERE Exact = 'admin'"), "0");
}

// SQLite accepts in an index only functions registered as deterministic, because a stored entry
// must equal the value computed later. Date() changes with the clock, so it must not carry that
// mark, while Month and DateKey need it.
TEST_F(JetFunctionsTest, OnlyTheClockFunctionsAreBarredFromIndexes) {
  db.ExecSQL("CREATE TABLE trn_Sale (BillDate TEXT);");
  EXPECT_NO_THROW(db.ExecSQL("CREATE INDEX ix_Month ON trn_Sale (Month(BillDate), DateKey(BillDate))"));
  EXPECT_THROW(db.ExecSQL("CREATE INDEX ix_Now ON trn_Sale (DateDiff('d', BillDate, Date()))"), EDatabaseError);
}

}  // namespace
}  // namespace tarn
