#include "gst/monthly/UtilizationRules.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// A month's load: whole rupees half up for the month's credit and tax, half
// to even for the total credit; the opening of an opening month, else the
// previous month's carried-forward credit; the journals' change on top.
TEST(UtilizationRules, ALoadedMonthRoundsItsCreditAndTaxEachItsWay) {
  struct TCase {
    const char* what;
    bool opening;
    TTaxHeads monthCredit, firstOpening, adjustment, previousCF;
    double vC, vS;
    TTaxHeads oITC, cITC, tITC;
  };
  const TCase cases[] = {
      {"month credit 1234.5 rounds up", false, {1234.5, 0, 0, 0}, {}, {}, {}, 0, 0,
       {0, 0, 0, 0}, {1235, 0, 0, 0}, {1235, 0, 0, 0}},
      {"brought forward 1000.5 alone goes to the even 1000", false, {}, {}, {}, {1000.5, 0, 2.5, 3.5}, 0, 0,
       {1000.5, 0, 2.5, 3.5}, {0, 0, 0, 0}, {1000, 0, 2, 4}},
      {"an opening month takes the opening, not the previous month", true, {10.4, 0, 0, 0}, {500, 20, 30, 0},
       {0, 700, 0, 0}, {9999, 9999, 9999, 9999}, 0, 0,
       {500, 720, 30, 0}, {10, 0, 0, 0}, {510, 720, 30, 0}},
      {"the transitional credit joins CGST and SGST", false, {}, {}, {}, {0, 100, 100, 0}, 50.5, 0.25,
       {0, 100, 100, 0}, {0, 0, 0, 0}, {0, 150, 100, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDMGSTUtilization month(nullptr, nullptr);
    month.MonthCredit = c.monthCredit;
    month.FirstMonthOpening = c.firstOpening;
    month.OpeningAdjustment = c.adjustment;
    month.OutputTax = {99.5, 100.49, -2.5, 0};
    month.ReverseChargeTax = {12.5, 13.5, 0.5, 0};
    TUtilRow row;
    LoadComputedColumns(row, month, c.opening, c.previousCF, c.vC, c.vS);
    for (int h = 0; h < kTaxHeadCount; ++h) {
      EXPECT_DOUBLE_EQ(row.oITC[h], c.oITC[h]) << kTaxHeadNames[h];
      EXPECT_DOUBLE_EQ(row.cITC[h], c.cITC[h]) << kTaxHeadNames[h];
      EXPECT_DOUBLE_EQ(row.tITC[h], c.tITC[h]) << kTaxHeadNames[h];
    }
    EXPECT_EQ(row.OTP, (TTaxHeads{100, 100, -2, 0}));  // a final 5 rounds up
    EXPECT_EQ(row.RCM, (TTaxHeads{13, 14, 1, 0}));
    EXPECT_DOUBLE_EQ(row.v_CGST, c.vC);
  }
}

TEST(UtilizationRules, AMonthsDateAndTheMonthItBringsCreditFrom) {
  struct TCase {
    int month, fromYear;
    QDate end;
    int previous;
    const char* text;
  };
  const TCase cases[] = {
      {12, 2019, {2019, 12, 31}, 11, "December-2019"}, {3, 2019, {2020, 3, 31}, 2, "March-2020"},
      {2, 2019, {2020, 2, 29}, 1, "February-2020"},    {2, 2018, {2019, 2, 28}, 1, "February-2019"},
      {1, 2019, {2020, 1, 31}, 12, "January-2020"},     {4, 2019, {2019, 4, 30}, 0, "April-2019"},
      {7, 2017, {2017, 7, 31}, 6, "July-2017"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MonthEndDate(c.month, c.fromYear), c.end);
    EXPECT_EQ(PreviousUtilMonth(c.month), c.previous);
    EXPECT_EQ(MonthText(c.month, c.fromYear), c.text);
  }
  EXPECT_EQ(CurrentCreditCaption(4), "Credit of Apr =>");
}

TEST(UtilizationRules, TheNewerOrderOfSetOffStartsInJune2019) {
  const struct {
    int fromYear, month;
    bool newer;
  } cases[] = {{2018, 6, false}, {2018, 1, false}, {2019, 4, false}, {2019, 5, false}, {2019, 6, true},
               {2019, 12, true}, {2019, 1, true},  {2019, 3, true},  {2020, 4, true},  {2020, 5, true}};
  for (const auto& c : cases)
    EXPECT_EQ(NewerSetOffOrder(c.fromYear, c.month), c.newer) << c.month << "/" << c.fromYear;
}

// The two worked examples in both orders: what each cell gets, the cash and
// the credit carried forward.
TEST(UtilizationRules, AutomaticSetOffSpendsTheCreditInTheOrdersSteps) {
  struct TCase {
    const char* what;
    TTaxHeads credit, tax, reverse;
    bool newer;
    std::vector<std::pair<const char*, double>> cells;  // the cells not 0
    TTaxHeads cashOTC, cashRCM, cf;
  };
  const TCase cases[] = {
      {"first example, older order", {100, 50, 30, 5}, {60, 70, 70, 8}, {10, 3, 3, 0}, false,
       {{"IGST_IGST", 60}, {"IGST_CGST", 20}, {"IGST_SGST", 20}, {"CGST_CGST", 50}, {"SGST_SGST", 30}, {"Cess_Cess", 5}},
       {0, 0, 20, 3}, {10, 3, 3, 0}, {0, 0, 0, 0}},
      {"first example, newer order", {100, 50, 30, 5}, {60, 70, 70, 8}, {10, 3, 3, 0}, true,
       {{"IGST_IGST", 60}, {"IGST_CGST", 40}, {"CGST_CGST", 30}, {"SGST_SGST", 30}, {"Cess_Cess", 5}},
       {0, 0, 40, 3}, {10, 3, 3, 0}, {0, 20, 0, 0}},
      {"second example, older order", {500, 10, 10, 0}, {80, 30, 30, 0}, {0, 0, 0, 0}, false,
       {{"IGST_IGST", 80}, {"CGST_CGST", 10}, {"SGST_SGST", 10}, {"IGST_CGST", 20}, {"IGST_SGST", 20}},
       {0, 0, 0, 0}, {0, 0, 0, 0}, {380, 0, 0, 0}},
      {"second example, newer order", {500, 10, 10, 0}, {80, 30, 30, 0}, {0, 0, 0, 0}, true,
       {{"IGST_IGST", 80}, {"IGST_CGST", 30}, {"IGST_SGST", 30}},
       {0, 0, 0, 0}, {0, 0, 0, 0}, {360, 10, 10, 0}},
      {"CGST and SGST credit pay IGST last", {0, 50, 50, 0}, {80, 10, 10, 0}, {0, 0, 0, 0}, false,
       {{"CGST_CGST", 10}, {"SGST_SGST", 10}, {"CGST_IGST", 40}, {"SGST_IGST", 40}},
       {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"no credit and a negative tax: nothing set, nothing paid", {0, -5, 0, 0}, {-10, 20, 0, 0}, {0, 0, 0, 0}, true,
       {}, {0, 20, 0, 0}, {0, 0, 0, 0}, {0, -5, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TUtilRow row;
    row.tITC = c.credit;
    row.OTP = c.tax;
    row.RCM = c.reverse;
    row.setOff.fill(99);  // a run starts from zero cells
    row.cashOTC.fill(99);
    AutoSetOff(row, c.newer);
    for (const TSetOffCell& cell : kSetOffCells) {
      double want = 0;
      for (const auto& [field, v] : c.cells)
        if (std::string(field) == cell.field) want = v;
      EXPECT_DOUBLE_EQ(row.Cell(cell.field), want) << cell.field;
    }
    EXPECT_EQ(row.cashOTC, c.cashOTC);
    EXPECT_EQ(row.cashRCM, c.cashRCM);
    EXPECT_EQ(row.CF, c.cf);
    // A balanced row saves; a negative tax leaves a difference that does not.
    EXPECT_EQ(DifferenceFound(row), c.tax[kIGST] < 0);
  }
}

// Paisa decide: what is left under half a paisa is float residue and saves;
// 0.01 in any of the eight rows does not; an over-used credit does.
TEST(UtilizationRules, TheDifferenceRuleComparesToThePaisa) {
  TUtilRow row;
  row.OTP = {0.3, 100, 0, 0};
  row.tITC = {0, 50, 0, 0};
  row.Cell("IGST_IGST") = 0.1;
  row.cashOTC[kIGST] = 0.2;  // 0.3 - 0.1 - 0.2 leaves a residue of about 3e-17
  row.Cell("CGST_CGST") = 100;  // more than the credit: CF -50
  RecalcTotals(row);
  EXPECT_NE(row.diff[0], 0.0);
  EXPECT_FALSE(DifferenceFound(row));
  EXPECT_DOUBLE_EQ(row.CF[kCGST], -50);
  for (size_t i = 0; i < 8; ++i) {
    TUtilRow off = row;
    if (i < 4) off.OTP[i] += 0.01;
    else off.RCM[i - 4] += 0.01;
    RecalcTotals(off);
    EXPECT_TRUE(DifferenceFound(off)) << "d" << i + 1;
  }
  // Totals: credit used per head, the cash, the tax payable.
  row.RCM = {7, 0, 0, 0};
  row.cashRCM = {7, 0, 0, 0};
  RecalcTotals(row);
  EXPECT_DOUBLE_EQ(row.T[kIGST], 0.1);
  EXPECT_DOUBLE_EQ(row.T[kCGST], 100);
  EXPECT_DOUBLE_EQ(row.T_Cash, 7.2);
  EXPECT_DOUBLE_EQ(row.T_OTPRCM, 107.3);
}

}  // namespace
}  // namespace tarn
