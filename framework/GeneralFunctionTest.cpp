#include "framework/GeneralFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// ---- Rounding --------------------------------------------------------------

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
    const char* lettersDigits;
  } const cases[] = {
      {"Inv No. 12/A", "Inv_No__12_A", "Inv No 12A", "Inv No A", "12", "InvNo.12/A", "InvNo12A"},
      {"abcXYZ09", "abcXYZ09", "abcXYZ09", "abcXYZ", "09", "abcXYZ09", "abcXYZ09"},
      {"a\tb", "a_b", "ab", "ab", "", "a\tb", "ab"},
      {"\u20B9 1,000-\u00E9", "__1_000__", " 1000", " ", "1000", "\u20B91,000-\u00E9", "1000"},
      {"\xff"
       "a",
       "_a", "a", "a", "", "\xff"
                           "a",
       "a"},
      {"", "", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepLettersDigits(c.text), c.replaced) << c.text;
    EXPECT_EQ(KeepLettersDigitsSpace(c.text), c.lettersDigitsSpace) << c.text;
    EXPECT_EQ(KeepLettersSpace(c.text), c.lettersSpace) << c.text;
    EXPECT_EQ(KeepDigits(c.text), c.digits) << c.text;
    EXPECT_EQ(RemoveSpaces(c.text), c.noSpaces) << c.text;
    EXPECT_EQ(OnlyLettersDigits(c.text), c.lettersDigits) << c.text;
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
    EXPECT_EQ(GlobalText(m), months[m - 1]);  // English under any locale
    EXPECT_FALSE(LongMonthName(m).empty()) << m;
    longNames.insert(LongMonthName(m));
  }
  EXPECT_EQ(longNames.size(), 12u);
  for (int m : {0, 13, -1}) {
    EXPECT_EQ(MonthName(m), "") << m;
    EXPECT_EQ(GlobalText(m), "") << m;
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
