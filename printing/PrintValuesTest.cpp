/*
 * Pins the exact text of the print values, since the report printer places it as it comes. The
 * first test runs a table of figures through the number functions, the second covers dates, flags,
 * words and tags, and the third covers document names and the known outputs.
 */
#include "printing/PrintValues.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// The calls run while the table is being built, so a failing row shows just the two texts and not
// which function or input gave them.
TEST(PrintValues, NumbersAsThePrintDataCarriesThem) {
  struct Case {
    std::string printed, expected;
  };
  // The edge rows matter most. -0.004 rounds to zero and must lose its minus sign. 2.675 is stored
  // as a double slightly below that value and must still give "2.68". 12.5 without decimals goes
  // up to "13", not to the even 12. A statement amount of 0.004 counts as zero after rounding,
  // hence "Nil".
  const std::vector<Case> cases = {
      {PrintAmount(1234.5), "1234.50"},  // documents: no grouping
      {PrintAmount(-0.004), "0.00"},
      {PrintAmount(2.675), "2.68"},
      {PrintAmount(1234567), "1234567.00"},
      {PrintStatementAmount(1234567.5), "12,34,567.50"},  // statements: Indian grouping
      {PrintStatementAmount(-1234.5), "-1,234.50"},
      {PrintStatementAmount(100000), "1,00,000.00"},
      {PrintStatementAmount(999), "999.00"},
      {PrintStatementAmount(0), "Nil"},
      {PrintStatementAmount(0.004), "Nil"},
      {PrintStatementAmount(-0.5), "-0.50"},
      {PrintQuantity(12.5, 0), "13"},
      {PrintQuantity(12.5, 1), "12.5"},
      {PrintQuantity(12.5, 2), "12.50"},
      {PrintQuantity(12.5, 3), "12.500"},
      {PrintQuantity(12.5, 7), "12.500"},
      {PrintQuantity(12.5, -1), "13"},
      {PrintWeight(1.25), "1.250"},
      {PrintSummaryRate(2.5), "2.500%"},
      {PrintSummaryRate(9), "9.000%"},
      {PrintLineRate(18), "18.00%"},
      {PrintLineRate(0.25), "0.25%"},
      {PrintPlain(5), "5"},  // the general form: no trailing zeros
      {PrintPlain(12.5), "12.5"},
      {PrintPlain(0.1 + 0.2), "0.3"},  // 15 significant digits
      {PrintPlain(-0.0), "0"},
      {PrintPlain(-2.75), "-2.75"},
      {PrintPlain(1234567.891), "1234567.891"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

TEST(PrintValues, DatesFlagsWordsAndTags) {
  EXPECT_EQ(PrintDate(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(PrintDate(QDate()), "");
  EXPECT_STREQ(PrintFlag(true), "True");
  EXPECT_STREQ(PrintFlag(false), "False");
  EXPECT_STREQ(PrintYesNo(true), "Yes");
  EXPECT_STREQ(PrintYesNo(false), "No");
  // 1234567.89 splits the Indian way into 12 lacs, 34 thousand, 567 and 89 paisa. A zero part is
  // left out, as in the two cases below, but a zero total still says "Zero".
  EXPECT_EQ(RupeesInWords(1234567.89),
            "Rupees Twelve Lacs Thirty Four Thousand Five Hundred Sixty Seven And Eighty Nine Paisa Only.");
  EXPECT_EQ(RupeesInWords(100), "Rupees One Hundred Only.");
  EXPECT_EQ(RupeesInWords(0.5), "Rupees Fifty Paisa Only.");
  EXPECT_EQ(RupeesInWords(0), "Rupees Zero Only.");
  EXPECT_EQ(CaptionValue("Original Bill No.", "12/A"), "Original Bill No. : <b>12/A</b>");
  EXPECT_EQ(Italic("Lot : 7"), "<i>Lot : 7</i>");
  EXPECT_EQ(std::string(kRuleLine), std::string(19, '-'));
  EXPECT_EQ(std::string(kVATRuleLine), std::string(19, '_'));
}

TEST(PrintValues, DocumentNamesKeepLettersAndDigitsOnly) {
  struct Case {
    const char* billNo;
    const char* party;
    const char* name;
  };
  // Replaced characters are not merged: the blank, "&" and blank of "Ram & Co." give three
  // underscores. The accented letter gives one underscore, although it takes two bytes in UTF-8.
  // Two empty names still leave the joining "_".
  for (const Case& c : {Case{"12/A", "Ram & Co.", "12_A_Ram___Co_"}, Case{"S/12", "A.B. Traders", "S_12_A_B__Traders"},
                        Case{"7", "Caf\u00e9", "7_Caf_"}, Case{"", "", "_"}}) {
    EXPECT_EQ(DocumentName(c.billNo, c.party), c.name) << c.billNo << " " << c.party;
  }
  EXPECT_EQ(LedgerDocumentName("Ram & Co."), "Ledger_Ram___Co_");
  for (const char* known : {"PDF", "PDF1", "Word", "Excel"}) EXPECT_TRUE(IsKnownOutput(known)) << known;
  // Near misses: the empty output, the wrong case, and a name that merely begins like a known one.
  for (const char* other : {"", "pdf", "Email", "PDF2"}) EXPECT_FALSE(IsKnownOutput(other)) << other;
}

}  // namespace
}  // namespace tarn
