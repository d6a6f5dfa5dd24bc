/*
 * Pins down the printed output of the bill kit by feeding it small hand-made figures and comparing
 * the result with exact expected values. Pieces, sums and ordered rows are compared directly,
 * while sections go through a TPrintDataWriter whose lines are flattened into one string, so key
 * order, blank lines and number formats count as well. Every test builds its own objects and
 * shares no state with the others, so they can run in any order.
 */
#include "printing/BillPrintKit.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using TLines = std::vector<std::string>;

// Lines() adds the end marker to whatever has been written so far, which is why the full expected
// texts close with "; end of print data" although no test writes that line.
std::string Text(const TPrintDataWriter& w) {
  std::string out;
  for (const auto& l : w.Lines()) out += l + "\n";
  return out;
}

TEST(BillPrintKit, NamesAndMemosAreCutIntoLinePieces) {
  // 40 + 40 + 15 = 95 characters, so a width of 40 gives two full pieces and a rest of 15; the
  // different letters show that the order is kept.
  const std::string name95 = std::string(40, 'a') + std::string(40, 'b') + std::string(15, 'c');
  struct Case {
    TLines got, expected;
  };
  // A text that fills the width exactly leaves no empty piece behind, and a line break at the end
  // of a memo adds none. The Gujarati word has four characters, its vowel sign counting as one, so
  // a width of 3 cuts it after nine bytes.
  const std::vector<Case> cases = {
      {TextPieces(name95, 40), {std::string(40, 'a'), std::string(40, 'b'), std::string(15, 'c')}},
      {TextPieces("Cotton Yarn", 40), {"Cotton Yarn"}},
      {TextPieces(std::string(40, 'x'), 40), {std::string(40, 'x')}},
      {TextPieces("", 40), {}},
      {TextPieces(name95, 0), {name95}},
      // Characters, not bytes: each Gujarati letter is three bytes.
      {TextPieces("કપાસ", 3), {"કપા", "સ"}},
      // A memo of three text lines, the middle one empty.
      {MemoPieces("A\r\n\r\nB", 40), {"A", "", "B"}},
      {MemoPieces("A\n\nB\r\n", 40), {"A", "", "B"}},
      {MemoPieces("A\rB", 50), {"A", "B"}},
      {MemoPieces(std::string(45, 'm') + "\r\nshort", 40), {std::string(40, 'm'), "mmmmm", "short"}},
      {MemoPieces(std::string(45, 'm'), 50), {std::string(45, 'm')}},
      {MemoPieces("", 40), {}},
  };
  // EXPECT rather than ASSERT, so one wrong case does not hide those after it; the case number is
  // the position in the table, counted from 0.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(BillPrintKit, JoinedLinesMarkersAndTaxLayouts) {
  // An empty value takes its label with it, so neither "Mob.: " nor a separator is left dangling.
  EXPECT_EQ(JoinPresent({Labelled("Ph.: ", "0261-22"), Labelled("Mob.: ", "")}), "Ph.: 0261-22");
  EXPECT_EQ(JoinPresent({Labelled("PAN : ", ""), Labelled("EmailID : ", "a@b.in")}), "EmailID : a@b.in");
  EXPECT_EQ(JoinPresent({"A", "", "B"}), "A, B");
  EXPECT_EQ(JoinPresent({"", ""}), "");
  EXPECT_TRUE(FormatHas("Format-2 (With Tax Summary)", "FORMAT-2 "));
  EXPECT_FALSE(FormatHas("Format-2A (With Tax Sum-up)", "FORMAT-2 "));  // the blank: only the unlettered layout
  EXPECT_TRUE(FormatHas("Format-7B (Shipped, Pre-Printed, With Extra Column", "PRE-PRINTED"));
  // Types are compared as written: "gst" in small letters gets layout 3, just as an empty or
  // unlisted type does.
  const std::vector<std::pair<const char*, int>> layouts = {
      {"GST", 1},  {"GSTE", 1}, {"IGST", 2}, {"IGSTE", 2}, {"EXP", 2}, {"ZERO", 2}, {"WEXP", 2},
      {"SEZ", 2},  {"WSEZ", 2}, {"", 3},     {"BOS", 3},   {"gst", 3}};
  for (const auto& [type, layout] : layouts) EXPECT_EQ(TaxLayoutOf(type), layout) << type;
}

TEST(BillPrintKit, LineSectionsAreNumberedAndPaddedUpToTheBudget) {
  TPrintDataWriter w;
  TDocumentLines lines(w, 2);
  // Line() writes SrNo itself, so passing it among the keys would give it twice; SrNo1 is a key of
  // its own.
  lines.Line({{"SrNo1", "1"}, {"ItemName", "Yarn"}});
  lines.TextLine("continued");
  EXPECT_TRUE(lines.PadTo(4));
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(Text(w),
            "[DETAIL-2-1]\nSrNo=1\nSrNo1=1\nItemName=Yarn\n\n"
            "[DETAIL-2-2]\nSrNo=2\nItemName=continued\n\n"
            "[DETAIL-2-3]\nSrNo=3\n\n"
            "[DETAIL-2-4]\nSrNo=4\n\n; end of print data\n");
  // Past the budget: nothing padded, nothing cut, and it is told.
  EXPECT_TRUE(lines.PadTo(4));
  lines.TextLine("fifth");
  // Four lines against a budget of 4 still passed; the fifth line turns the answer to false. A
  // negative budget is answered the same way.
  EXPECT_FALSE(lines.PadTo(3));
  EXPECT_FALSE(lines.PadTo(-2));
  EXPECT_EQ(lines.Count(), 5);
}

TEST(BillPrintKit, TaxSummariesGroupByHsnAndRateOrByRateInTheOrderRowsOpen) {
  // The figures after the rate are gross, cgst, sgst, igst, cess and acess, so saree carries a
  // cess of 1 and shirt2 an additional cess of 2.
  const TTaxSummaryRow shirt{7, "6205", 5, 1000, 25, 25, 0, 0, 0}, saree{8, "5007", 5, 500, 12.5, 12.5, 0, 1, 0},
      belt{9, "4203", 18, 200, 18, 18, 0, 0, 0}, shirt2{7, "6205", 5, 300, 7.5, 7.5, 0, 0, 2};
  TTaxSummary byHsn(TTaxSummary::TGrouping::ByHSNAndRate);
  TTaxSummary byRate(TTaxSummary::TGrouping::ByRate);
  for (const auto& line : {shirt, belt, saree, shirt2}) {
    byHsn.Add(line);
    byRate.Add(line);
  }
  ASSERT_EQ(byHsn.Rows().size(), 3u);
  EXPECT_EQ(byHsn.Rows()[0].hsnCode, "6205");
  EXPECT_EQ(byHsn.Rows()[0].gross, 1300);
  // 25 + 7.5. These sums are exact in binary, so plain EXPECT_EQ holds for the doubles; figures
  // without an exact binary form may need a tolerance.
  EXPECT_EQ(byHsn.Rows()[0].cgst, 32.5);
  EXPECT_EQ(byHsn.Rows()[0].acess, 2);
  EXPECT_EQ(byHsn.Rows()[1].hsnCode, "4203");
  EXPECT_EQ(byHsn.Rows()[2].itemID, 8);
  ASSERT_EQ(byRate.Rows().size(), 2u);
  EXPECT_EQ(byRate.Rows()[0].rate, 5);
  // 1000 + 500 + 300: three lines with two HSN codes share the 5 % row, which is why its HSN code
  // stays empty.
  EXPECT_EQ(byRate.Rows()[0].gross, 1800);
  EXPECT_EQ(byRate.Rows()[0].cess, 1);
  EXPECT_EQ(byRate.Rows()[0].hsnCode, "");
  EXPECT_EQ(byRate.Rows()[1].rate, 18);

  TRateAmounts tcs;
  tcs.Add(1, 10);
  tcs.Add(0.1, 2);
  tcs.Add(1, 5);
  ASSERT_EQ(tcs.Rows().size(), 2u);
  EXPECT_EQ(tcs.Rows()[0].amount, 15);
  EXPECT_EQ(tcs.Rows()[1].rate, 0.1);
}

TEST(BillPrintKit, SummarySectionsSplitTheRateUnderTwoTaxesOrShowItWhole) {
  const std::vector<TTaxSummaryRow> rows = {{1, "6205", 5, 1000, 25, 25, 0}, {2, "4203", 12, 200, 0, 0, 24}};
  TPrintDataWriter intra;
  WriteTaxSummary(intra, 1, {rows[0]}, 1, {"6205"}, {1000.4, 25.01, 25.02, 0});
  EXPECT_EQ(Text(intra),
            "[SUMMARY-1-1]\nSrNo=1\nHSN=6205\nGross=1000.00\nRate1=2.500%\nAmt1=25.00\nRate2=2.500%\nAmt2=25.00\n\n"
            // The total row carries the bill's own totals, not the sum of the rows.
            "[SUMMARY-1-2]\nSrNo=2\nHSN=** Total **\nGross=1000.40\nAmt1=25.01\nAmt2=25.02\n\n; end of print data\n");
  TPrintDataWriter inter;
  // Without HSN texts the rate row has no HSN key, but the total row still does, since that key
  // holds its caption. Layout 2 fills only the second pair, so Rate1 and Amt1 are absent.
  WriteTaxSummary(inter, 3, {rows[1]}, 2, {}, {200, 0, 0, 24});
  EXPECT_EQ(Text(inter),
            "[SUMMARY-3-1]\nSrNo=1\nGross=200.00\nRate2=12.000%\nAmt2=24.00\n\n"
            "[SUMMARY-3-2]\nSrNo=2\nHSN=** Total **\nGross=200.00\nAmt2=24.00\n\n; end of print data\n");
  // Half of an odd rate: three decimals, ties to even in binary.
  TPrintDataWriter odd;
  WriteTaxSummary(odd, 1, {{1, "", 0.25, 10, 0, 0, 0}}, 1, {}, {});
  EXPECT_NE(Text(odd).find("Rate1=0.125%"), std::string::npos) << Text(odd);
  EXPECT_EQ(SummaryRowsTaken(0), 0);
  // One rate row, the total row and three rows of heading space.
  EXPECT_EQ(SummaryRowsTaken(1), 5);
}

std::string RowsText(const std::vector<TClosingRow>& rows) {
  std::string out;
  for (const auto& r : rows) {
    out += r.reserved ? "" : "(unreserved) ";
    for (const auto& [k, v] : r.keys) out += k + "=" + v + " ";
    out += "|";
  }
  return out;
}

TEST(BillPrintKit, ClosingRowsSumTheBillUpUnderItsItems) {
  TBillClosing plain;
  plain.amount = 1000;
  plain.cgst = plain.sgst = 25;
  // Without additions or deductions there is no second rule and no taxable amount; a zero tax or
  // round-off gives no row either.
  EXPECT_EQ(RowsText(ClosingRows(plain)),
            "Amt=------------------- |Amt=1000.00 |ItemName1=CGST Amt=25.00 |ItemName1=SGST Amt=25.00 |");
  EXPECT_EQ(ReservedRows(ClosingRows(plain)), 4);

  TBillClosing full;
  full.remarks = {"Packed in bales", "Deliver by Monday"};
  full.outstanding = "Outstanding as on 05/06/2024 is 1500.50 Cr.";
  full.amount = 1000;
  full.additions = {{"Freight", 50}};
  // 1000 + 50 - 20 is the taxable amount of 1030.00 expected below.
  full.deductions = {{"Discount", 20}};
  full.igst = 185.4;
  full.cess = {{1, 10.3}, {3, 4}};
  full.additionalCess = {{0.5, 1.5}};
  full.tcs = {{0.1, 1.22}};
  full.roundOff = 0.004;
  const auto rows = ClosingRows(full);
  EXPECT_EQ(RowsText(rows),
            "ItemName=Packed in bales |ItemName=Deliver by Monday |"
            "ItemName=Outstanding as on 05/06/2024 is 1500.50 Cr. |"
            "Amt=------------------- |Amt=1000.00 |"
            "ItemName1=(+) Freight Amt=50.00 |ItemName1=(-) Discount Amt=20.00 |"
            "Amt=------------------- |ItemName1=Taxable Amount Amt=1030.00 |"
            "ItemName1=IGST Amt=185.40 |"
            "ItemName1=CESS GSTRate=1 % Amt=10.30 |ItemName1=CESS GSTRate=3 % Amt=4.00 |"
            "ItemName1=Addl.CESS GSTRate=0.5 % Amt=1.50 |"
            "ItemName1=TCS 0.1 % Amt=1.22 |"
            // A round-off that prints as 0.00 is written without room kept for it.
            "(unreserved) ItemName1=Round off Amt=0.00 |");
  EXPECT_EQ(ReservedRows(rows), static_cast<int>(rows.size()) - 1);

  TBillClosing ut;
  ut.amount = 100;
  ut.sgst = 9;
  ut.unionTerritory = true;
  // This one prints as -0.40 and so counts as reserved, unlike the 0.004 above.
  ut.roundOff = -0.4;
  EXPECT_EQ(RowsText(ClosingRows(ut)),
            "Amt=------------------- |Amt=100.00 |ItemName1=UTGST Amt=9.00 |ItemName1=Round off Amt=-0.40 |");
}

TEST(BillPrintKit, ExtraFieldsPrintInTheOrderOfTheirSequenceNumbers) {
  TExtraFields fields;
  fields.Add(2, "Lot", "L-7");
  fields.Add(1, "Colour", "Blue");
  fields.Add(0, "Agent", "Mehul");
  // Shares number 1 with Colour but was added later, so it follows it.
  fields.Add(1, "Shade", std::string(60, 's'));
  std::vector<std::string> shown;
  for (const auto& f : fields.Ordered()) shown.push_back(f.caption + "=" + f.value);
  EXPECT_EQ(shown, (std::vector<std::string>{"Agent=Mehul", "Colour=Blue", "Shade=" + std::string(50, 's'),
                                             "Lot=L-7"}));
}

}  // namespace
}  // namespace tarn
