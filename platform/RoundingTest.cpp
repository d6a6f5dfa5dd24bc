#include "platform/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarn {
namespace {

// ---- FormatFloat -----------------------------------------------------------

struct TFormatCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(RoundingFormatFloat, Patterns) {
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

TEST(RoundingFormatFloat, NonFiniteAndBadPictures) {
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", HUGE_VAL), "INF");
  EXPECT_EQ(FormatFloat("0.00", -HUGE_VAL), "-INF");
  for (const char* bad : {"", ".", "0.0.0", "0.00 Dr", "0.0,0", "0.00E+00", ";0.00", "0.00;;'';0",
                          "0.00;'Nil", "0.00;-0.00 Cr", "'a'b"})
    EXPECT_THROW(FormatFloat(bad, 1.0), std::invalid_argument) << '"' << bad << '"';
  // A bad section fails whichever value is shown.
  EXPECT_THROW(FormatFloat("0.00;x", 1.0), std::invalid_argument);
  EXPECT_THROW(FormatFloat("0.00 Dr", std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(RoundingFormatFloat, Sections) {
  const TFormatCase cases[] = {
      // A zero shows as nothing: also a value the first section rounds to zero.
      {"0.00;;''", 0.0, ""},
      {"0.00;;''", 0.004, ""},
      {"0.00;;''", -0.004, ""},
      {"0.00;;''", 12.5, "12.50"},
      {"0.00;;''", -12.5, "-12.50"},
      {"0.000;;''", 0.0004, ""},
      {"0.000;;''", 0.0005, "0.001"},
      {"0;;''", 0.4, ""},
      // The negative section carries no sign of its own.
      {"0.00;0.000", -1.5, "1.500"},
      {"0.00;0.000", 1.5, "1.50"},
      {"#,##0.00;;'Nil'", 0.0, "Nil"},
      {"#,##0.00;;\"Nil\"", -1234.5, "-1,234.50"},
      {"0.00;'Cr'", -3.0, "Cr"},
      {"0.00;'Cr'", 0.0, "0.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

// ---- Rounding --------------------------------------------------------------

struct TRoundCase {
  double value;
  int digit;
  double expected;
};

TEST(RoundingRoundHalfUp, DecimalTiesTowardPlusInfinity) {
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

TEST(RoundingRoundHalfUp, ZeroHasNoSignAndNonFinitePasses) {
  for (double v : {-0.004, -0.5, -0.0}) {
    const int digit = v == -0.5 ? 0 : -2;
    EXPECT_EQ(RoundHalfUp(v, digit), 0.0) << v;
    EXPECT_FALSE(std::signbit(RoundHalfUp(v, digit))) << v;
  }
  EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN(), -2)));
  EXPECT_EQ(RoundHalfUp(-HUGE_VAL, -2), -HUGE_VAL);
}

TEST(RoundingRoundTo, BinaryTiesToEven) {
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

}  // namespace
}  // namespace tarn
