#include "framework/GeneralFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// ---- FormatFloat -----------------------------------------------------------

struct TFormatCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(GeneralFunctionFormatFloat, Patterns) {
  const TFormatCase cases[] = {
      // Halves away from zero on the decimal text, not on the binary value.
      {"0.00", 0.125, "0.13"},
      {"0.00", 1.005, "1.01"},
      {"0.00", 2.675, "2.68"},
      {"0.00", -2.675, "-2.68"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.49999, "0"},
      {"0.00", 0.1 + 0.2, "0.30"},
      {"0.00", 9.995, "10.00"},
      {"0.000", 1.23445, "1.234"},
      {"0.000", 2.0005, "2.001"},
      // An all-zero result has no sign.
      {"0.00", -0.001, "0.00"},
      {"0", -0.4, "0"},
      {"0.00", -0.0, "0.00"},
      {"0.00", -0.005, "-0.01"},
      // Minimum integer digits.
      {"0", 0.0, "0"},
      {"000000000.00", 1234567.89, "001234567.89"},
      {"000000000.00", 0.5, "000000000.50"},
      {"000000000.00", 12345678901.5, "12345678901.50"},
      {"#0.00", 0.07, "0.07"},
      {"#0.00", 1234.5, "1234.50"},
      // Thousands grouping.
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0.00", -1234.5, "-1,234.50"},
      {"#,##0.00", 999.995, "1,000.00"},
      {"#,##0.00", 0.5, "0.50"},
      {"#,##0", 100.0, "100"},
      // Optional digits.
      {"#.##", 0.5, ".5"},
      {"#.##", 0.0, ""},
      {"0.##", 1.0, "1"},
      {"0.0#", 1.2, "1.2"},
      {"0.0#", 1.256, "1.26"},
      // Large and tiny values, exponent forms of the shortest text.
      {"0", 1e20, "100000000000000000000"},
      {"0.00", 1.2345678901234568e20, "123456789012346000000.00"},
      {"0.00", 1e-7, "0.00"},
      {"0.0000000", 1.5e-7, "0.0000002"},
      {"0.00", 5e-324, "0.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(GeneralFunctionFormatFloat, NonFiniteAndBadPictures) {
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", HUGE_VAL), "INF");
  EXPECT_EQ(FormatFloat("0.00", -HUGE_VAL), "-INF");
  for (const char* bad : {"", ".", "0.0.0", "0.00 Dr", "0.0,0", "0.00E+00"})
    EXPECT_THROW(FormatFloat(bad, 1.0), std::invalid_argument) << '"' << bad << '"';
}

// ---- Rounding --------------------------------------------------------------

struct TRoundCase {
  double value;
  int digit;
  double expected;
};

TEST(GeneralFunctionRoundHalfUp, DecimalTiesTowardPlusInfinity) {
  const TRoundCase cases[] = {
      {2.675, -2, 2.68},
      {2.665, -2, 2.67},
      {2.345, -2, 2.35},
      {1.005, -2, 1.01},
      {0.125, -2, 0.13},
      {0.135, -2, 0.14},
      {2.5, 0, 3},
      {-2.345, -2, -2.34},
      {-2.355, -2, -2.35},
      {-2.5, 0, -2},
      // Not ties: plain nearest.
      {2.344, -2, 2.34},
      {2.346, -2, 2.35},
      {-2.346, -2, -2.35},
      {1.00495, -2, 1.00},
      {1.23445, -3, 1.234},
      {1.2345, -3, 1.235},
      {99.995, -2, 100},
      {123456789.125, -2, 123456789.13},
      // Positive digit positions.
      {1234.5, 1, 1230},
      {15, 1, 20},
      {-15, 1, -10},
      {1250, 2, 1300},
      {49, 2, 0},
      {50, 2, 100},
      // Exponent forms.
      {1e20, -2, 1e20},
      {1e-7, -2, 0},
      {1.5e-7, -7, 2e-7},
      {0.00015, -4, 0.0002},
      {1.7976931348623157e308, -2, 1.7976931348623157e308},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfUp(c.value, c.digit), c.expected) << c.value << " at " << c.digit;
}

TEST(GeneralFunctionRoundHalfUp, ZeroHasNoSignAndNonFinitePasses) {
  for (double v : {-0.004, -0.5, -0.0}) {
    const int digit = v == -0.5 ? 0 : -2;
    EXPECT_EQ(RoundHalfUp(v, digit), 0.0) << v;
    EXPECT_FALSE(std::signbit(RoundHalfUp(v, digit))) << v;
  }
  EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN(), -2)));
  EXPECT_EQ(RoundHalfUp(-HUGE_VAL, -2), -HUGE_VAL);
}

TEST(GeneralFunctionRoundTo, BinaryTiesToEven) {
  struct {
    double value;
    double r2;
  } const r2cases[] = {
      // Divisions by the double nearest 0.01 land either side of the tie.
      {9.495, 9.49}, {2.345, 2.35}, {0.125, 0.12}, {2.675, 2.67}, {1.005, 1.00},
      {0.375, 0.37}, {-2.345, -2.35}, {10.4, 10.4},
  };
  for (const auto& c : r2cases) EXPECT_EQ(R2(c.value), c.r2) << c.value;

  EXPECT_EQ(R3(0.0625), 0.062);
  EXPECT_EQ(R3(1.23449), 1.234);
  // Exact ties go to the even neighbour.
  const TRoundCase whole[] = {{0.5, 0, 0}, {1.5, 0, 2}, {2.5, 0, 2}, {-2.5, 0, -2}, {1250, 2, 1200}};
  for (const auto& c : whole)
    EXPECT_EQ(static_cast<double>(RoundTo(c.value, c.digit)), c.expected) << c.value;
  // The quotient is kept in extended precision: 0.125 / 0.01 is just below 12.5 there.
  EXPECT_EQ(RoundTo(0.125L, -2), 12.0L * static_cast<long double>(0.01));
}

TEST(GeneralFunctionRoundUpWhole, OptionAndFraction) {
  struct {
    const char* option;
    double amount;
    double expected;
  } const cases[] = {
      {"Yes", 10.40, 11},    {"Yes", 10.004, 10.004}, {"Yes", 10, 10},
      {"Yes", -3.5, -3.5},   {"Yes", 10.006, 11},     {"Yes", 0.01, 1},
      {"Yes", 99.999, 100},
      // The fraction is rounded in binary: 1.005 lies just below the tie, 10.005 above.
      {"Yes", 1.005, 1.005}, {"Yes", 10.005, 11},
      {"No", 10.4, 10.4},    {"yes", 10.4, 10.4},     {"", 10.4, 10.4},
      {"Yes ", 10.4, 10.4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundUpWhole(c.option, c.amount), c.expected) << c.option << " " << c.amount;
}

// ---- Amounts as text -------------------------------------------------------

TEST(GeneralFunctionAmountInWords, IndianWords) {
  struct {
    double amount;
    const char* words;
  } const cases[] = {
      {0, "Zero"},
      {-0.0, "Zero"},
      {250, "Two Hundred Fifty "},
      {-250, "Two Hundred Fifty "},
      {14, "Fourteen "},
      {14.14, "Fourteen And Fourteen Paisa "},
      {14000, "Fourteen Thousand "},
      {1400000, "Fourteen Lacs "},
      {20, "Twenty "},
      {0.07, "Seven Paisa "},
      {0.5, "Fifty Paisa "},
      {100, "One Hundred "},
      {101.10, "One Hundred One And Ten Paisa "},
      {99.99, "Ninety Nine And Ninety Nine Paisa "},
      {12.345, "Twelve And Thirty Five Paisa "},
      {1005000.00, "Ten Lacs Five Thousand "},
      {1234567.89, "Twelve Lacs Thirty Four Thousand Five Hundred Sixty Seven And Eighty Nine Paisa "},
      {10000000.00, "One Crore "},
      {999999999.99,
       "Ninety Nine Crore Ninety Nine Lacs Ninety Nine Thousand Nine Hundred Ninety Nine And "
       "Ninety Nine Paisa "},
      // Below one paisa there are no words at all.
      {0.001, ""},
      // 100 crore and more: the number of crores is itself spelled in the same system.
      {1000000000, "One Hundred Crore "},
      {999999999.995, "One Hundred Crore "},
      {1234567890, "One Hundred Twenty Three Crore Forty Five Lacs Sixty Seven Thousand Eight "
                   "Hundred Ninety "},
      {10000000000, "One Thousand Crore "},
      {12345678901234.5,
       "Twelve Lacs Thirty Four Thousand Five Hundred Sixty Seven Crore Eighty Nine Lacs One "
       "Thousand Two Hundred Thirty Four And Fifty Paisa "},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount;
  EXPECT_EQ(AmountInWords(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(GeneralFunctionIndianGrouping, Groups) {
  struct {
    const char* number;
    const char* grouped;
  } const cases[] = {
      {"1234567.5", "12,34,567.50"},
      {"-1234.5", "-1,234.50"},
      {"123456.789", "1,23,456.789"},
      {"999", "999"},
      {"0", "Nil"},
      {"0.00", "0.00"},
      {"100000", "1,00,000"},
      {"-0.5", "-0.50"},
      {"1000", "1,000"},
      {"-999", "-999"},
      {"123456789012.00", "1,23,45,67,89,012.00"},
      {"12.5 ", "12.50"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IndianGrouping(c.number), c.grouped) << c.number;
}

TEST(GeneralFunctionDrCrText, Sides) {
  struct {
    double balance;
    const char* text;
  } const cases[] = {
      {123.4, "123.40 Dr"},  {-123.4, "123.40 Cr"},          {0, "0.00"},
      {0.125, "0.13 Dr"},    {-1234567.891, "1234567.89 Cr"}, {-0.0, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(DrCrText(c.balance), c.text) << c.balance;
}

// ---- Padding ---------------------------------------------------------------

TEST(GeneralFunctionPad, Widths) {
  using TPad = std::string (*)(const std::string&, int, char);
  struct {
    TPad pad;
    const char* name;
    const char* text;
    int width;
    char fill;
    const char* expected;
  } const cases[] = {
      {PadCenter, "Center", "ab", 5, '-', "-ab--"},
      {PadCenter, "Center", "ab", 6, '*', "**ab**"},
      {PadCenter, "Center", "abc", 3, '*', "abc"},
      {PadLeft, "Left", "abcdef", 3, '*', "abc"},
      {PadLeft, "Left", "ab", 5, '*', "***ab"},
      {PadLeft, "Left", "abc", 0, '*', ""},
      {PadLeft, "Left", "", 3, '*', "   "},
      {PadRight, "Right", "   ", 4, '-', "    "},
      {PadRight, "Right", "ab", 5, '*', "ab***"},
      {PadRight, "Right", " a", 4, '*', " a**"},
      {PadCenter, "Center", "  ", 1, '*', " "},
      // Characters, not bytes.
      {PadLeft, "Left", "\u20B95", 4, '*', "**\u20B95"},
      {PadRight, "Right", "\u20B9\u20B9\u20B9\u20B9", 2, '*', "\u20B9\u20B9"},
      {PadCenter, "Center", "\u00E9", 4, '.', ".\u00E9.."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.pad(c.text, c.width, c.fill), c.expected)
        << c.name << " \"" << c.text << "\" " << c.width;
}

TEST(GeneralFunctionPad, AlignedWords) {
  EXPECT_EQ(PadAligned("Left", "ab", 4, '.'), "ab..");
  EXPECT_EQ(PadAligned("Right", "ab", 4, '.'), "..ab");
  EXPECT_EQ(PadAligned("Center", "ab", 5, '.'), ".ab..");
  for (const char* other : {"left", "", "Justify", "Centre"})
    EXPECT_EQ(PadAligned(other, "ab", 4, '.'), "") << other;
}

// ---- Character filters ------------------------------------------------------

TEST(GeneralFunctionFilters, PerCharacter) {
  struct {
    const char* text;
    const char* replaced;
    const char* lettersDigitsSpace;
    const char* lettersSpace;
    const char* digits;
    const char* noSpaces;
  } const cases[] = {
      {"Inv No. 12/A", "Inv_No__12_A", "Inv No 12A", "Inv No A", "12", "InvNo.12/A"},
      {"abcXYZ09", "abcXYZ09", "abcXYZ09", "abcXYZ", "09", "abcXYZ09"},
      {"a\tb", "a_b", "ab", "ab", "", "a\tb"},
      {"\u20B9 1,000-\u00E9", "__1_000__", " 1000", " ", "1000", "\u20B91,000-\u00E9"},
      {"\xff"
       "a",
       "_a", "a", "a", "", "\xff"
                           "a"},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceNonAlnum(c.text), c.replaced) << c.text;
    EXPECT_EQ(KeepLettersDigitsSpace(c.text), c.lettersDigitsSpace) << c.text;
    EXPECT_EQ(KeepLettersSpace(c.text), c.lettersSpace) << c.text;
    EXPECT_EQ(KeepDigits(c.text), c.digits) << c.text;
    EXPECT_EQ(RemoveSpaces(c.text), c.noSpaces) << c.text;
  }
}

TEST(GeneralFunctionFilters, IsNumericText) {
  struct {
    const char* text;
    bool numeric;
  } const cases[] = {
      {" 42 ", true},  {"12.5", true}, {"1.2.3", true},  {"0", true},
      {"4a", false},   {"", false},    {"   ", false},   {"-5", false},
      {"1,000", false}, {"4 2", false}, {"\u0664", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

// ---- Calendar names ----------------------------------------------------------

TEST(GeneralFunctionNames, MonthsAndDays) {
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  std::set<std::string> longNames;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthName(m), months[m - 1]);
    EXPECT_FALSE(LongMonthName(m).empty()) << m;
    longNames.insert(LongMonthName(m));
  }
  EXPECT_EQ(longNames.size(), 12u);
  for (int m : {0, 13, -1}) {
    EXPECT_EQ(MonthName(m), "") << m;
    EXPECT_EQ(LongMonthName(m), "") << m;
  }

  // 7 January 2024 was a Sunday.
  const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(DayName(QDate(2024, 1, 7 + i)), days[i]);
  EXPECT_EQ(DayName(QDate(2000, 2, 29)), "Tue");
  EXPECT_EQ(DayName(QDate()), "");
}

// ---- Message with own captions ------------------------------------------------

TEST(GeneralFunctionMessage, CaptionsAndTitleReachTheBox) {
  test::TExpectBoxes boxes;
  boxes.Expect("Data Sorting On ?", mrNo);
  const int result = MessageDlgCaptions("Data Sorting On ?", TMsgDlgType::mtConfirmation, mbYesNo,
                                        {"DateWise", "GST No.Wise"}, "GSTR-2");
  EXPECT_EQ(result, mrNo);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  const TMessageRequest& r = boxes.Shown().front();
  EXPECT_EQ(r.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(r.buttons, mbYesNo);
  EXPECT_EQ(r.captions, (std::vector<std::string>{"DateWise", "GST No.Wise"}));
  EXPECT_EQ(r.title, "GSTR-2");
  EXPECT_TRUE(r.hasTitle);
}

}  // namespace
}  // namespace tarn
