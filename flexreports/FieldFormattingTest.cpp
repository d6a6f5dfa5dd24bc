// The text a field of a flexible report prints as, the classes of the stored
// field type names and one formula step, as worked out by hand from the rules.
#include <gtest/gtest.h>

#include "flexreports/FieldFormatting.h"
#include "platform/JetDDL.h"
#include "platform/Query.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// Each type is checked against all three classes at once, so a name added to the wrong set shows
// up. ftBCD is the one numeric type that is no order type, and "ftfloat" and "FTDATE" show that a
// change of case puts a name in no class.
TEST(FieldTypeClasses, EachStoredNameFallsInItsClassesAndOnlyTheExactSpellingCounts) {
  struct TCase {
    const char* type;
    bool date, numeric, order;
  };
  const TCase cases[] = {
      {"ftString", false, false, true},    {"ftWideString", false, false, true}, {"ftFixedChar", false, false, true},
      {"ftMemo", false, false, false},     {"ftSmallint", false, true, true},    {"ftInteger", false, true, true},
      {"ftWord", false, true, true},       {"ftLargeint", false, true, true},    {"ftFloat", false, true, true},
      {"ftCurrency", false, true, true},   {"ftBCD", false, true, false},        {"ftDate", true, false, true},
      {"ftTime", true, false, true},       {"ftDateTime", true, false, true},    {"ftfloat", false, false, false},
      {"FTDATE", false, false, false},     {"", false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(IsDateType(c.type), c.date);
    EXPECT_EQ(IsNumericType(c.type), c.numeric);
    EXPECT_EQ(IsOrderType(c.type), c.order);
  }
}

// The percent case works out as 1180 * 18 / 100 = 212.4. The unknown operators include "++", which
// shows that the whole string is compared and not its first character.
TEST(CalcFormula, EachOperatorAndAZeroDivisorCountsAsOne) {
  struct TCase {
    const char* op;
    double a, b, result;
  };
  const TCase cases[] = {
      {"+", 10, 4, 14}, {"-", 10, 4, 6},    {"*", 10, 4, 40},   {"/", 10, 4, 2.5},  {"/", 10, 0, 10},
      {"/", -7.5, 0, -7.5}, {"/", 0, 0, 0},   {"%", 200, 15, 30}, {"%", 1180, 18, 212.4}, {" ", 10, 4, 0}, {"", 10, 4, 0},
      {"x", 10, 4, 0},  {"++", 10, 4, 0},
  };
  // The trace names the failing case, since all of them share the one EXPECT line.
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.op + "' " + std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_DOUBLE_EQ(CalcFormula(c.op, c.a, c.b), c.result);
  }
}

// A source table row as the report query reads it.
class FieldText : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "flex.mdf");
    ExecuteJetDDL(db,
                  "CREATE TABLE v_Test (Net Double, Qty Long, BillDate DateTime, Remark Memo, PartyName Text(30), "
                  "MonthName Text(30))");
  }
  // Stores one row with the field set to value (the others empty) and reads it back.
  TQuery& RowWith(const std::string& field, const TValue& value) {
    // The table is emptied first, so the query's current row can only be the one stored next.
    db.ExecSQL("DELETE FROM v_Test");
    // A column name can not be a parameter, so it is joined into the SQL, while the value is bound
    // and keeps its type.
    db.Execute("INSERT INTO v_Test (" + field + ") VALUES (:v)", {{":v", value}});
    // Replaces the query of the call before, so a reference returned earlier is no longer valid
    // after this.
    query = std::make_unique<TQuery>(&db, "SELECT * FROM v_Test");
    query->Open();
    return *query;
  }
  // Members are destroyed in reverse order: the query goes before its connection, and the
  // connection before the scratch folder that holds the database file. Keep this order when adding
  // members.
  test::TScratchDir dir;
  TConnection db;
  std::unique_ptr<TQuery> query;
};

// Every value makes the trip through a real table, so the test also covers the form in which the
// database hands back dates, memos and empty fields. 2.675 must give "2.68" although the nearest
// double lies just below it, and "0.00;0.00" prints -5 without a sign because its second section
// is the one for negative numbers.
TEST_F(FieldText, NumbersDatesMemosAndTheMonthNameRule) {
  struct TCase {
    const char* type;
    const char* field;
    TValue value;
    const char* pattern;
    const char* text;
  };
  const TValue none;
  const TCase cases[] = {
      {"ftFloat", "Net", 1180.0, "", "1180"},
      {"ftFloat", "Net", 1180.5, "", "1180.5"},
      {"ftFloat", "Net", none, "", "0"},
      {"ftFloat", "Net", none, "0.00", "0.00"},
      {"ftFloat", "Net", 1234567.891, "#,##0.00", "1,234,567.89"},
      {"ftFloat", "Net", 2.675, "0.00", "2.68"},
      {"ftFloat", "Net", -5.0, "0.00;0.00", "5.00"},
      {"ftFloat", "Net", -5.0, "0.00", "-5.00"},
      {"ftFloat", "Net", 0.0, "0.00;;''", ""},
      {"ftInteger", "Qty", 7LL, "", "7"},
      {"ftInteger", "Qty", 7LL, "000", "007"},
      {"ftDateTime", "BillDate", std::string("2024-04-15"), "", "15/04/2024"},
      {"ftDate", "BillDate", std::string("2024-04-15"), "dd-mmm-yyyy", "15-Apr-2024"},
      {"ftDateTime", "BillDate", std::string("2025-03-31"), "mmmm yy", "March 25"},
      {"ftDateTime", "BillDate", std::string("2024-04-15 10:05:00"), "", "15/04/2024 10:05:00"},
      {"ftDateTime", "BillDate", std::string("2024-04-15 10:05:00"), "hh:nn", "10:05"},
      {"ftDateTime", "BillDate", none, "dd/mm/yyyy", ""},
      {"ftMemo", "Remark", std::string("Line one\r\nLine two"), "", "Line one,Line two"},
      {"ftMemo", "Remark", std::string("a\nb\rc"), "", "a,b,c"},
      {"ftString", "PartyName", std::string("Shah & Co"), "0.00", "Shah & Co"},
      {"ftString", "PartyName", none, "", ""},
      {"ftString", "MonthName", std::string("01-AprApril 2024"), "", "April 2024"},
      {"ftString", "MonthName", std::string("01-AprSeptember 2024 and on"), "", "September 2024"},
      {"ftString", "MonthName", std::string("01-Apr"), "", ""},
      {"ftString", "MonthName", none, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.field + " '" + ValueToString(c.value) + "' '" + c.pattern + "'");
    // The fixture has the same name as the function and hides it inside the test, hence the tarn::
    // in front.
    EXPECT_EQ(tarn::FieldText(RowWith(c.field, c.value), c.type, c.field, c.pattern), c.text);
  }
  // A field the query does not have prints nothing.
  EXPECT_EQ(tarn::FieldText(RowWith("Net", 5.0), "ftFloat", "Gross", ""), "0");
  // With no field to read the type alone decides the text: the numeric type above gives "0", a
  // text type gives the empty text.
  EXPECT_EQ(tarn::FieldText(RowWith("Net", 5.0), "ftString", "Gross", ""), "");
}

// A pattern matters only to number and date types, so "0.0.0" is refused for ftFloat and passes
// for ftString, where FieldText never uses it. An empty pattern is accepted for a number, as it
// means the plain text.
TEST(PatternRefusal, APatternTheFormatterCannotUseIsToldOnlyForItsKindOfField) {
  struct TCase {
    const char* type;
    const char* pattern;
    bool refused;
  };
  const TCase cases[] = {
      {"ftFloat", "0.00", false},         {"ftFloat", "#,##0.00;#,##0.00;'Nil'", false}, {"ftFloat", "", false},
      {"ftFloat", "0.0.0", true},         {"ftInteger", "abc", true},               {"ftDateTime", "dd/mm/yyyy", false},
      {"ftDate", "dd-mmm-yy hh:nn", false}, {"ftDateTime", "dd/qq", true},           {"ftDate", "ddddd", true},
      {"ftString", "0.0.0", false},       {"ftMemo", "dd/qq", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " '" + c.pattern + "'");
    const std::string refusal = PatternRefusal(c.type, c.pattern);
    EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
    // The message has to quote the pattern, so that the user can see which one was turned down.
    if (c.refused) {
      EXPECT_NE(refusal.find(c.pattern), std::string::npos);
    }
  }
}

// The stored type names read as words on the field dialogs.
TEST(FieldTypes, EachStoredTypeHasItsWord) {
  // ftTime reads as "Date" because it belongs to the date class, and a name in no class, the empty
  // one included, falls through to "Text".
  const std::pair<const char*, const char*> cases[] = {
      {"ftFloat", "Number"},         {"ftCurrency", "Number"},  {"ftBCD", "Number"},
      {"ftInteger", "Whole number"}, {"ftSmallint", "Whole number"}, {"ftWord", "Whole number"},
      {"ftLargeint", "Whole number"}, {"ftDate", "Date"},      {"ftDateTime", "Date"},
      {"ftTime", "Date"},            {"ftString", "Text"},      {"ftMemo", "Text"}, {"", "Text"}};
  for (const auto& [type, word] : cases) EXPECT_EQ(FieldTypeName(type), word) << type;
}

}  // namespace
}  // namespace tarn
