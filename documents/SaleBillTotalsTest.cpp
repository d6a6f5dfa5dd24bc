/*
 * Checks the totals, the running balance, the stock table and the line checks with figures small
 * enough to follow by hand. The totals are tested both on plain TBillLine vectors and through
 * in-memory datasets, which also cover the walk over the lines and the writing of the header. The
 * stock tests run as a sequence on one TBillStock: a Short... call asks, a Line... call changes
 * the balance, and the next expectation builds on it. Reordering or removing a step therefore
 * changes the numbers that follow.
 */
#include "documents/SaleBillTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The round-off depends on the Net alone, so the other amounts may stay 0.
TBillLine NetLine(double net) {
  TBillLine l;
  l.Net = net;
  return l;
}

// One bill: the Nets of its lines and the firm's two settings going in, then the round-off and Net
// expected from them.
struct TRoundCase {
  const char* what;
  std::vector<double> lineNets;
  std::string isRound;
  int roundType;
  double roff;
  double net;
};

TEST(SaleBillTotals, RoundOffMethods) {
  // RoundDownType3 stays at its default of false here, so the type 3 rows show the rounding of a
  // sale, not the rounding down that the option switches on.
  const TRoundCase cases[] = {
      {"method 1 drops a small fraction", {1180.00, 590.45}, "Yes", 1, -0.45, 1770.00},
      {"method 1 raises a half", {1180.00, 590.50}, "Yes", 1, 0.50, 1771.00},
      {"method 1 raises above a half", {1770.51}, "Yes", 1, 0.49, 1771.00},
      {"method 1 caption 123.45 as 123.00", {123.45}, "Yes", 1, -0.45, 123.00},
      {"method 2 raises any fraction", {1180.00, 590.01}, "Yes", 2, 0.99, 1771.00},
      {"method 2 caption 123.45 as 124.00", {123.45}, "Yes", 2, 0.55, 124.00},
      {"method 2 leaves a whole amount", {1770.00}, "Yes", 2, 0.0, 1770.00},
      // Method 3's caption promises 123.99 as 123.00, yet it rounds to the nearest
      // whole amount like method 1.
      {"method 3 rounds to nearest, not down", {1180.00, 590.99}, "Yes", 3, 0.01, 1771.00},
      {"method 3 drops a small fraction", {123.45}, "Yes", 3, -0.45, 123.00},
      {"method 3 on the caption's 123.99", {123.99}, "Yes", 3, 0.01, 124.00},
      {"an unknown method rounds as method 1", {100.30}, "Yes", 7, -0.30, 100.00},
      {"a fraction below a paisa counts as none", {100.004}, "Yes", 2, 0.0, 100.00},
      {"no round-off keeps paise", {1180.00, 590.456}, "No", 2, 0.0, 1770.46},
      {"only exactly Yes rounds", {1770.45}, "yes", 1, 0.0, 1770.45},
  };
  for (const TRoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TBillLine> lines;
    for (double n : c.lineNets) lines.push_back(NetLine(n));
    TBillTotalsOptions o;
    o.IsRound = c.isRound;
    o.RoundType = c.roundType;
    const TBillTotals t = CalcBillTotals(lines, o);
    // The round-off needs a tolerance because 1 - f carries binary error: 1 - 0.99 is not exactly
    // 0.01.
    EXPECT_NEAR(t.ROff, c.roff, 1e-9);
    EXPECT_DOUBLE_EQ(t.Net, c.net);
  }
}

// A line dataset with the trn_SaleDetail columns the totals read.
void OpenLines(TDataSet& q) {
  for (const char* name : {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2",
                           "TotalAdjust", "Gross", "CGSTAmt", "SGSTAmt", "IGSTAmt", "CessAmt", "ACessAmt",
                           "TCSAmt", "Net"})
    q.AddFieldDef(name, TFieldType::ftFloat);
  // The totals do not read SrNo; it is there to tell which line the dataset stands on after the
  // walk.
  q.AddFieldDef("SrNo", TFieldType::ftInteger);
  q.Open();
}

void AddLine(TDataSet& q, int srNo, const std::vector<std::pair<const char*, double>>& values) {
  q.Append();
  q["SrNo"].SetAsInteger(srNo);
  for (const auto& [name, value] : values) q[name].SetAsFloat(value);
  q.Post();
}

void OpenHeader(TDataSet& q) {
  for (const char* name : {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2",
                           "TotalAdjust", "Gross", "CGST", "SGST", "IGST", "Cess", "TCS", "ROff", "Net",
                           "VATAdd", "VATLess"})
    q.AddFieldDef(name, TFieldType::ftFloat);
  q.Open();
  // Leaves the header in insert state, which WriteBillTotals needs to set its fields.
  q.Append();
}

TEST(SaleBillTotals, HeaderSumsTheLinesAdditionsTaxesAndBothCesses) {
  TDataSet qDetail;
  OpenLines(qDetail);
  AddLine(qDetail, 1, {{"Amount", 1000}, {"Add1", 50}, {"Less1", 20}, {"TotalAdjust", 30}, {"Gross", 1030},
                       {"CGSTAmt", 92.7}, {"SGSTAmt", 92.7}, {"CessAmt", 10.3}, {"ACessAmt", 5.15},
                       {"TCSAmt", 1.23}, {"Net", 1232.08}});
  AddLine(qDetail, 2, {{"Amount", 500.5}, {"Add2", 10}, {"Add6", 4.5}, {"Less2", 5}, {"TotalAdjust", 9.5},
                       {"Gross", 510}, {"CGSTAmt", 30.6}, {"SGSTAmt", 30.6}, {"ACessAmt", 2.5}, {"Net", 573.7}});
  AddLine(qDetail, 3, {{"Amount", 200}, {"Add1", 0.1}, {"Add3", 1}, {"Add4", 2}, {"Add5", 3}, {"TotalAdjust", 6.1},
                       {"Gross", 206.1}, {"IGSTAmt", 37.1}, {"Net", 243.2}});
  qDetail.First();
  qDetail.Next();  // the form sits on line 2

  TBillTotalsOptions o;
  o.IsRound = "Yes";
  o.RoundType = 1;
  const TBillTotals t = CalcBillTotals(qDetail, o);
  EXPECT_EQ(qDetail["SrNo"].AsInteger(), 2);

  TDataSet qMain;
  OpenHeader(qMain);
  qMain["Net"].SetAsFloat(0);
  WriteBillTotals(qMain, t);
  const std::vector<std::pair<const char*, double>> expected = {
      {"Amount", 1700.5}, {"Add1", 50.1}, {"Add2", 10}, {"Add3", 1}, {"Add4", 2}, {"Add5", 3}, {"Add6", 4.5},
      {"Less1", 20}, {"Less2", 5}, {"TotalAdjust", 45.6}, {"Gross", 1746.1}, {"CGST", 123.3},
      {"SGST", 123.3}, {"IGST", 37.1}, {"Cess", 17.95}, {"TCS", 1.23}, {"ROff", 0.02}, {"Net", 2049.0}};
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(qMain[name].AsFloat(), value, 1e-9);
  }
}

TEST(SaleBillTotals, SumsRoundInBinaryToPaise) {
  // 2.675 is held below itself in binary: the header shows 2.67, not 2.68.
  TBillLine l;
  l.Amount = 2.675;
  // 0.125 is exact in binary, a true tie between 0.12 and 0.13; the expected 0.12 pins down that
  // R2 does not raise it.
  l.Gross = 0.125;
  l.Net = 2.675;
  // The default options have IsRound "No", so the Net shows R2 alone without a round-off.
  const TBillTotals t = CalcBillTotals({l}, TBillTotalsOptions{});
  EXPECT_DOUBLE_EQ(t.Amount, 2.67);
  EXPECT_DOUBLE_EQ(t.Gross, 0.12);
  EXPECT_DOUBLE_EQ(t.Net, 2.67);
}

TEST(SaleBillTotals, BillAdditionAndDeductionOnlyInVatBills) {
  const std::vector<TBillLine> lines = {NetLine(600), NetLine(400)};
  TBillTotalsOptions o;
  o.VATAdd = 25;
  o.VATLess = 5;
  o.TaxMode = "VAT";
  // 600 + 400 + 25 - 5.
  EXPECT_DOUBLE_EQ(CalcBillTotals(lines, o).Net, 1020.0);
  o.TaxMode = "GST";
  // The same addition and deduction are still set, but a GST bill leaves them out of the Net.
  EXPECT_DOUBLE_EQ(CalcBillTotals(lines, o).Net, 1000.0);
  o.VatOnNonGstGoods = true;
  EXPECT_DOUBLE_EQ(CalcBillTotals(lines, o).Net, 1020.0);
  // The round-off works on the Net with the bill's addition.
  o.VATAdd = 25.4;
  o.IsRound = "Yes";
  // The Net is 1000 + 25.4 - 5 = 1020.4, so 0.40 is dropped. Rounding the lines alone would find a
  // whole 1000 and leave the 0.40 standing.
  const TBillTotals t = CalcBillTotals(lines, o);
  EXPECT_NEAR(t.ROff, -0.4, 1e-9);
  EXPECT_DOUBLE_EQ(t.Net, 1020.0);
}

TEST(SaleBillTotals, NoLinesGiveZeroTotals) {
  TDataSet qDetail;
  OpenLines(qDetail);
  TBillTotalsOptions o;
  // Rounding is on to show that a Net of 0 has no fraction to raise or drop.
  o.IsRound = "Yes";
  const TBillTotals t = CalcBillTotals(qDetail, o);
  EXPECT_EQ(t.Net, 0.0);
  EXPECT_EQ(t.ROff, 0.0);
  EXPECT_EQ(t.Amount, 0.0);
}

TEST(SaleBillTotals, RunningBalanceFollowsTheNet) {
  // Sale: 5000 Dr reaching Net 1180 shows 6180 Dr; deleting the line brings it back.
  double balance = FollowRunningBalance(5000, "S", 0, 1180);
  EXPECT_DOUBLE_EQ(balance, 6180);
  // Undoing a bill is the same call with the two Nets swapped, which must return exactly to the
  // starting balance.
  EXPECT_DOUBLE_EQ(FollowRunningBalance(balance, "S", 1180, 0), 5000);
  // A return moves it the other way.
  balance = FollowRunningBalance(5000, "R", 0, 1180);
  EXPECT_DOUBLE_EQ(balance, 3820);
  EXPECT_DOUBLE_EQ(FollowRunningBalance(balance, "R", 1180, 0), 5000);
}

constexpr int kItemA = 1;  // stock 5 without the bill
constexpr int kItemB = 2;  // stock 10

// The callback gives the stock an item has when it first appears; after that the table's own
// Balance counts, so these figures are not read again for the same item.
TBillStock Stock(const char* flag) {
  return TBillStock(flag, [](int itemID) { return itemID == kItemA ? 5.0 : 10.0; });
}

TEST(SaleBillStock, SaleLinesOfOneItemCountTogether) {
  TBillStock stock = Stock("S");
  // Asking creates the item's row but moves nothing, so the next test still starts from 5.
  EXPECT_TRUE(stock.ShortOnPost(0, 0, kItemA, 6));   // 5 - 6
  EXPECT_FALSE(stock.ShortOnPost(0, 0, kItemA, 3));
  stock.LinePosted(0, 0, kItemA, 3);
  // A second line of the same item meets what the first one left.
  EXPECT_TRUE(stock.ShortOnPost(0, 0, kItemA, 3));   // 2 - 3
  // Reaching exactly 0 is allowed; only a balance below 0 is short.
  EXPECT_FALSE(stock.ShortOnPost(0, 0, kItemA, 2));
  stock.LinePosted(0, 0, kItemA, 2);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, 0.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Sales, 5.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Opening, 5.0);
  // Editing the line of 2 to 3 of the same item: 0 + 2 - 3.
  EXPECT_TRUE(stock.ShortOnPost(kItemA, 2, kItemA, 3));
  // 0 + 2 - 1.5 leaves 0.5.
  EXPECT_FALSE(stock.ShortOnPost(kItemA, 2, kItemA, 1.5));
  // Moving that line to another item gives the old one back and never makes it short.
  EXPECT_FALSE(stock.ShortOnPost(kItemA, 2, kItemB, 10));
  // Item A gets its 2 back and passes; the shortage comes from item B alone, 10 - 10.5.
  EXPECT_TRUE(stock.ShortOnPost(kItemA, 2, kItemB, 10.5));
  stock.LinePosted(kItemA, 2, kItemB, 4);
  // Sales of A fall from 5 to 3, and 5 - 3 leaves 2.
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, 2.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemB).Balance, 6.0);
  stock.LineDeleted(kItemB, 4);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemB).Balance, 10.0);
  // A sale line may always be deleted.
  EXPECT_FALSE(stock.ShortOnDelete(kItemA, 100));
}

TEST(SaleBillStock, ReturnLinesBringStockIn) {
  TBillStock stock = Stock("R");
  // A return adds its quantity, 5 + 100, so a new line of it cannot take this stock below 0.
  EXPECT_FALSE(stock.ShortOnPost(0, 0, kItemA, 100));
  stock.LinePosted(0, 0, kItemA, 4);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Purchase, 4.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, 9.0);
  // Lowering the return below what left the shelf since is short.
  stock.Row(kItemA).Opening = -1;
  // Opening and Balance are set together so that the row still adds up: -1 + 4 - 0 = 3. It stands
  // for an item whose returned goods were partly sold again.
  stock.Row(kItemA).Balance = 3;
  EXPECT_TRUE(stock.ShortOnPost(kItemA, 4, kItemA, 0));   // 3 - 4 + 0
  EXPECT_TRUE(stock.ShortOnDelete(kItemA, 4));           // 3 - 4
  // Taking back 3 of 3 leaves 0, which is not short.
  EXPECT_FALSE(stock.ShortOnDelete(kItemA, 3));
}

TEST(SaleBillStock, WarningPostsAfterTheMessageStopRefuses) {
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost);
    EXPECT_FALSE(AllowDespiteShortage(true, NegStockOf("Stop"), kNotEnoughStockToPost));
  }
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToDelete);
    EXPECT_TRUE(AllowDespiteShortage(true, NegStockOf("Warning"), kNotEnoughStockToDelete));
  }
  {
    test::TExpectBoxes boxes;  // no box when nothing is short or the firm does not watch
    EXPECT_TRUE(AllowDespiteShortage(false, TNegStock::Stop, kNotEnoughStockToPost));
    // "No" is neither "Warning" nor "Stop", so it reads as Off, and even a real shortage passes
    // without a box.
    EXPECT_TRUE(AllowDespiteShortage(true, NegStockOf("No"), kNotEnoughStockToPost));
  }
  // With "Warning" the line goes in and the table shows the negative balance.
  TBillStock stock = Stock("S");
  test::TExpectBoxes boxes;
  boxes.Expect(kNotEnoughStockToPost);
  // The test must come before LinePosted, which moves the balance without checking it.
  if (AllowDespiteShortage(stock.ShortOnPost(0, 0, kItemA, 6), TNegStock::Warning, kNotEnoughStockToPost))
    stock.LinePosted(0, 0, kItemA, 6);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, -1.0);
}

TEST(SaleBillStock, AStoredBillOpenedForChangeGivesItsLinesBack) {
  // The item's stock (5) already holds the stored bill's two lines of 3 and 2.
  TBillStock stock = Stock("S");
  // Balance stays at 5 while Opening is worked back: 5 + 3 = 8 after this line and 5 + 5 = 10
  // after the next.
  stock.LineLoaded(kItemA, 3);
  stock.LineLoaded(kItemA, 2);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Opening, 10.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Sales, 5.0);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, 5.0);
  EXPECT_FALSE(stock.ShortOnPost(kItemA, 3, kItemA, 8));  // 5 + 3 - 8
  // Sales fall from 5 to 3, so Balance is recomputed from Opening as 10 - 3 = 7.
  stock.LineDeleted(kItemA, 2);
  EXPECT_DOUBLE_EQ(stock.Rows().at(kItemA).Balance, 7.0);
  TBillStock returns = Stock("R");
  // For a return the loaded line is taken out of Opening instead: 10 - 4 = 6.
  returns.LineLoaded(kItemB, 4);
  EXPECT_DOUBLE_EQ(returns.Rows().at(kItemB).Opening, 6.0);
  EXPECT_DOUBLE_EQ(returns.Rows().at(kItemB).Balance, 10.0);
  // A line without an item holds no stock: never short, no row.
  EXPECT_FALSE(stock.ShortOnPost(0, 0, 0, 50));
  stock.LinePosted(0, 0, 0, 50);
  EXPECT_FALSE(returns.ShortOnDelete(0, 50));
  // The helper's callback would answer 10 for item 0 as well, so a missing row shows that the item
  // was skipped before the table was asked.
  EXPECT_EQ(stock.Rows().count(0), 0u);
}

TEST(SaleLineChecks, TheFirstFailedCheckInOrder) {
  // The figures follow the field order of TLineCheck: the CGST, SGST and IGST rates, the three
  // amounts in the same order, the quantity and the stock flag. The second case fails all three
  // checks and the third fails two, which fixes the order in which they are reported. In the case
  // with rates 0, 9 and 18 one rate is missing, so the first check lets it pass, and 0.001 shows
  // that only a quantity of exactly 0 is refused.
  const struct {
    TLineCheck line;
    std::string refusal;
  } cases[] = {
      {{9, 9, 18, 9, 9, 18, 1, true}, kStateChangedReenterItem},
      {{9, 9, 18, -1, 9, 18, 0, true}, kStateChangedReenterItem},  // the rates come first
      {{9, 9, 0, 9, -0.01, 0, 0, true}, kTaxAmountNegative},
      {{0, 0, 18, 0, 0, -5, 1, false}, kTaxAmountNegative},
      {{9, 9, 0, 9, 9, 0, 0, true}, kQtyRequiredForQtyItem},
      {{9, 9, 0, 9, 9, 0, 0, false}, ""},  // an item entered by value needs no quantity
      {{0, 9, 18, 0, 9, 18, 2, true}, ""},
      {{0, 0, 0, 0, 0, 0, 0.001, true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    EXPECT_EQ(LineCheckRefusal(c.line), c.refusal);
  }
}

}  // namespace
}  // namespace tarn
