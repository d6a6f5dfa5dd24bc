/*
 * Pins down the text of each kind of figure on screen, in print and in exports, using tables of
 * value, format, place and expected text. ExpectShapes runs each row both ways, through
 * DisplayFigure and back through IsShapedAs, so the formatter and the checker cannot drift apart
 * unnoticed. Separate tables hold texts that must be refused, each close to a valid shape or
 * plainly not a number.
 */
#include "framework/DisplayFormat.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// One row of a table: value shown in format at the place where must read exactly as text.
struct TShapeCase {
  double value;
  TFormat format;
  TShownIn where;
  const char* text;
};

// Each case's text is what the formatter gives, and the check of shapes takes it.
template <size_t N>
void ExpectShapes(const TShapeCase (&cases)[N]) {
  for (const auto& c : cases) {
    // Names the expected text in a failure, as the rows share the same two checks.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DisplayFigure(c.value, c.format, c.where), c.text);
    EXPECT_TRUE(IsShapedAs(c.text, c.format, c.where));
  }
}

// Each figure in each place it shows, the layout's own pictures among them.
TEST(DisplayFormat, EachFigureHasOneShapePerPlace) {
  // The rows also fix the rounding: 12.5 with no decimals is "13" and 12.25 with one is "12.3".
  // Both are exact halves in binary, so rounding to the even digit would give "12" and "12.2" and
  // fail. QuantityOf(7) shows that too many decimals fall back to three, and the picture with a
  // blank zero section covers the empty text in IsShapedAs.
  const TShapeCase cases[] = {
      {1180, kMoney, TShownIn::Screen, "1180.00"},
      {1180, kMoney, TShownIn::Print, "1180.00"},
      {-12.345, kMoney, TShownIn::Export, "-12.35"},
      {1234567.5, kMoney, TShownIn::Screen, "1234567.50"},
      {12.5, kQuantity, TShownIn::Screen, "12.500"},
      {12.5, QuantityOf(0), TShownIn::Screen, "13"},
      {12.25, QuantityOf(1), TShownIn::Print, "12.3"},
      {12.5, QuantityOf(7), TShownIn::Screen, "12.500"},
      {105, kRate, TShownIn::Screen, "105.00"},
      {2.5, kTaxRate, TShownIn::Screen, "2.500"},
      {2.5, kTaxRate, TShownIn::Print, "2.50%"},
      {18, kTaxRate, TShownIn::Export, "18.00"},
      {0, kTaxRate, TShownIn::Screen, "0.000"},
      {12.5, kPercent, TShownIn::Screen, "12.50"},
      {7, kWhole, TShownIn::Screen, "7"},
      {1338.5, kBalance, TShownIn::Screen, "1338.50 Dr"},
      {-363.3, kBalance, TShownIn::Screen, "363.30 Cr"},
      {0.001, kBalance, TShownIn::Screen, "0.00"},
      {44.25, MoneyAs("0"), TShownIn::Screen, "44"},
      {5, TFormat{TFigure::TaxRate, "00.00", -1, " %"}, TShownIn::Screen, "05.00 %"},
      {0.25, TFormat{TFigure::TaxRate, "00.00", -1, " %"}, TShownIn::Print, "00.25 %"},
      {1234567.5, MoneyAs("#,##0.00"), TShownIn::Screen, "1,234,567.50"},
      {0, MoneyAs("0.00;;''"), TShownIn::Screen, ""},
      {12.5, kText, TShownIn::Screen, "12.5"},
  };
  ExpectShapes(cases);
  // 0.125 is another exact half, rounded up to "0.13".
  EXPECT_EQ(DisplayMoney(0.125), "0.13");
  EXPECT_EQ(DisplayQuantity(4, 2), "4.00");
  EXPECT_EQ(DisplayTaxRate(9, TShownIn::Print), "9.00%");
  EXPECT_EQ(DisplayDate(QDate(2024, 9, 30)), "30/09/2024");
  // A default QDate is invalid and gives an empty text.
  EXPECT_EQ(DisplayDate(QDate()), "");
}

// The shapes print and the files take beyond a picture: statements grouped
// the Indian way, the bill's tax summary and cess rows, the portals' files
// and the plain numbers of CSV files.
TEST(DisplayFormat, PrintAndFileShapesFollowTheirRules) {
  // Several values sit just beside a limit: 0.004 rounds to zero and so reads "Nil", 1234.999
  // rounds to a whole 1235 and loses its decimals, and -0.004 must not leave a minus sign on its
  // "0". The sum 0.1 + 0.2 is not exactly 0.3 in binary; 15 significant digits hide the
  // difference.
  const TShapeCase cases[] = {
      {1234567.5, kStatementAmount, TShownIn::Print, "12,34,567.50"},
      {-1234.5, kStatementAmount, TShownIn::Print, "-1,234.50"},
      {0, kStatementAmount, TShownIn::Print, "Nil"},
      {0.004, kStatementAmount, TShownIn::Print, "Nil"},
      {999, kStatementAmount, TShownIn::Print, "999.00"},
      {2.5, kTaxSummaryRate, TShownIn::Print, "2.500%"},
      {18, kTaxSummaryRate, TShownIn::Print, "18.000%"},
      {5, kPlainTaxRate, TShownIn::Print, "5 %"},
      {0.25, kPlainTaxRate, TShownIn::Print, "0.25 %"},
      {1500, kPortalAmount, TShownIn::Export, "1500"},
      {1500.5, kPortalAmount, TShownIn::Export, "1500.50"},
      {1234.999, kPortalAmount, TShownIn::Export, "1235"},
      {-0.004, kPortalAmount, TShownIn::Export, "0"},
      {18, kPortalRate, TShownIn::Export, "18"},
      {2.5, kPortalRate, TShownIn::Export, "2.50"},
      {0.25, kPortalRate, TShownIn::Export, "0.25"},
      {12, kPortalQuantity, TShownIn::Export, "12"},
      {12.5, kPortalQuantity, TShownIn::Export, "12.500"},
      {0.0004, kPortalQuantity, TShownIn::Export, "0"},
      {1234.5, PlainOf(TFigure::Money), TShownIn::Export, "1234.5"},
      {0.1 + 0.2, PlainOf(TFigure::TaxRate), TShownIn::Export, "0.3"},
      {-0.0, PlainOf(TFigure::Money), TShownIn::Export, "0"},
      {2.5, PlainOf(TFigure::Percent, "%"), TShownIn::Print, "2.5%"},
  };
  ExpectShapes(cases);
  // Each text breaks one rule: a zero not written "Nil", missing grouping, decimals kept though
  // both are zeros, no space before "%", two decimals where the shape has three, or a trailing
  // zero in a plain number.
  const std::pair<const char*, TFormat> wrong[] = {
      {"0.00", kStatementAmount}, {"1234567.50", kStatementAmount}, {"1500.00", kPortalAmount},
      {"18.00", kPortalRate},     {"5%", kPlainTaxRate},             {"2.50%", kTaxSummaryRate},
      {"12.50", kPortalQuantity}, {"1234.50", PlainOf(TFigure::Money)},
  };
  for (const auto& [text, format] : wrong) EXPECT_FALSE(IsShapedAs(text, format, TShownIn::Export)) << text;
  // A plain format has no picture, while the portal amount reports "0.00" although whole amounts
  // drop their decimals: that rule is not part of the picture.
  EXPECT_EQ(PictureOf(PlainOf(TFigure::Money)), "");
  EXPECT_EQ(PictureOf(kPortalAmount, TShownIn::Export), "0.00");
}

// The check the screens are held to tells a figure in its shape from one
// that is not.
TEST(DisplayFormat, AFigureOutOfItsShapeIsToldApart) {
  // Some of these parse as numbers and fail only when formatted again ("1180" comes back as
  // "1180.00"); "12.5x" and "10.00 Cr" leave characters unread, and "Amount" and "Dr 10.00" do not
  // start with a number.
  const std::pair<const char*, TFormat> wrong[] = {
      {"1180", kMoney},       {"1180.0", kMoney},    {"1,180.00", kMoney}, {"25.00", kQuantity},
      {"9", kTaxRate},        {"5.00%", kTaxRate},   {"Dr 10.00", kBalance}, {"10.00 Cr", kMoney},
      {"Amount", kMoney},     {"12.5x", kRate},
  };
  for (const auto& [text, format] : wrong) EXPECT_FALSE(IsShapedAs(text, format)) << text;
  // Text has no shape to break, so it passes whatever it says.
  EXPECT_TRUE(IsShapedAs("anything", kText));
  EXPECT_EQ(PictureOf(kTaxRate, TShownIn::Screen), "0.000");
  EXPECT_EQ(PictureOf(kTaxRate, TShownIn::Print), "0.00");
  EXPECT_EQ(PictureOf(kBalance), "");
}

}  // namespace
}  // namespace tarn
