// The challans' rules without the forms: the line chain, the totals, the
// numbers, the state rule and the receipts on the issued lines.
#include <gtest/gtest.h>

#include "documents/ChallanLineChain.h"
#include "documents/ChallanRules.h"
#include "documents/ChallanSelectionForm.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/SaleFormFixture.h"
#include "framework/GeneralFunction.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"

namespace tarn {
namespace {

// Line values are tested by typing into memory-only datasets that have the chain's handlers
// installed; numbers, receipts and bill links are tested directly on the fixture's data
// connection.
class ChallanRules : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    for (TQuery* q : {&lines, &items}) {
      q->SetConnection(&Data());
      q->SetUpdateMode(TUpdateMode::umMemoryOnly);
    }
    // No line is stored under parent -1, so the dataset opens empty but with the columns of
    // trn_DCDtl that the chain fills.
    lines.SetSQL("SELECT * FROM trn_DCDtl WHERE ParentID = -1");
    items.SetSQL("SELECT mainID, ItemName, SaleRate, CessRate FROM mst_Item");
    lines.Open();
    items.Open();
    // An item at 12.345 with GST 18 % and one with 5 %.
    Data().Execute("UPDATE mst_Item SET SaleRate = 12.345 WHERE mainID = :id", {{":id", yarn}});
    // items was opened before the update, so it must be read again or the chain would still see
    // yarn's old rate.
    items.Requery();
  }
  // One line of the item and quantity on a challan of the tax type, in the firm's options.
  void Line(TChallanLineChain& chain, long long item, double quantity, double xRate = 0) {
    chain.Context().BillDate = QDate(2025, 5, 1);
    chain.Install();
    // The item comes first and the quantity last, so the quantity's handler finds item and rate in
    // place. The row is left unposted for the test to cancel or post.
    lines.Append();
    lines["ItemID"].SetAsInteger(item);
    if (chain.Context().IsIncludeTax) lines["xRate"].SetAsFloat(xRate);
    lines["Quantity"].SetAsFloat(quantity);
  }
  // The figures are printed with two decimals, so the rate 12.345 shows as 12.35. Amount=123.45
  // for a quantity of 10 still shows that the unrounded rate was multiplied, as 12.35 would give
  // 123.50.
  std::string Figures() {
    std::string s;
    for (const char* f : {"Amount", "Gross", "CGSTRt", "SGSTRt", "IGSTRt", "CGSTAmt", "SGSTAmt", "IGSTAmt", "Net", "Rate"})
      s += std::string(s.empty() ? "" : " ") + f + "=" + FormatFloat("0.00", lines[f].AsFloat());
    return s;
  }
  TQuery lines, items;
};

TEST_F(ChallanRules, ALineIsValuedAndTaxedByTheChallansTaxTypeAndOptions) {
  // For yarn, 10 x 12.345 = 123.45 and 9 % of it is 11.1105: with O_IsRound "No" each half becomes
  // 11.11, with "Yes" it goes up to 12.00, not to the nearest 11. At a tax-inclusive rate of 118,
  // 2 x 118 = 236 and 236 / 1.18 = 200, leaving 18 for each half.
  const struct {
    const char* invType;
    std::string oIsRound;
    bool includeTax;
    long long* item;
    double quantity, xRate;
    const char* figures;
  } cases[] = {
      {"GST", "No", false, &yarn, 10, 0,
       "Amount=123.45 Gross=123.45 CGSTRt=9.00 SGSTRt=9.00 IGSTRt=0.00 CGSTAmt=11.11 SGSTAmt=11.11 IGSTAmt=0.00 "
       "Net=145.67 Rate=12.35"},
      {"GST", "Yes", false, &yarn, 10, 0,
       "Amount=123.45 Gross=123.45 CGSTRt=9.00 SGSTRt=9.00 IGSTRt=0.00 CGSTAmt=12.00 SGSTAmt=12.00 IGSTAmt=0.00 "
       "Net=147.45 Rate=12.35"},
      // On an IGST challan the halves fall to 0 at the first gross.
      {"IGST", "No", false, &bowl, 2, 0,
       "Amount=100.00 Gross=100.00 CGSTRt=0.00 SGSTRt=0.00 IGSTRt=5.00 CGSTAmt=0.00 SGSTAmt=0.00 IGSTAmt=5.00 "
       "Net=105.00 Rate=50.00"},
      // A rate including tax: the total is typed, the taxable value is derived from it.
      {"GST", "No", true, &yarn, 2, 118,
       "Amount=200.00 Gross=200.00 CGSTRt=9.00 SGSTRt=9.00 IGSTRt=0.00 CGSTAmt=18.00 SGSTAmt=18.00 IGSTAmt=0.00 "
       "Net=236.00 Rate=100.00"},
      // No tax type: no tax.
      {"None", "No", false, &bowl, 1, 0,
       "Amount=50.00 Gross=50.00 CGSTRt=0.00 SGSTRt=0.00 IGSTRt=0.00 CGSTAmt=0.00 SGSTAmt=0.00 IGSTAmt=0.00 "
       "Net=50.00 Rate=50.00"},
  };
  for (const auto& c : cases) {
    TChallanLineChain chain(lines, items);
    chain.Context().InvType = c.invType;
    chain.Context().O_IsRound = c.oIsRound;
    chain.Context().IsIncludeTax = c.includeTax;
    Line(chain, *c.item, c.quantity, c.xRate);
    EXPECT_EQ(Figures(), c.figures) << c.invType << " " << c.oIsRound << " " << c.includeTax;
    lines.Cancel();
  }
}

TEST_F(ChallanRules, AdjustmentsComeOnAmountUnroundedAndAPercentageOfZeroKeepsATypedAmount) {
  TChallanLineChain chain(lines, items);
  chain.Context().InvType = "GST";
  Line(chain, bowl, 3);  // 150.00 at 5 %
  // Add2 gets an amount but no percentage, and later recalculation must leave it at 7.5. Less1
  // follows its percentage: 10 % of 150 is 15, so the adjustment is 7.5 - 15 = -7.5 and Gross is
  // 142.5.
  lines["Add2"].SetAsFloat(7.5);
  lines["LessPer1"].SetAsFloat(10);
  EXPECT_DOUBLE_EQ(lines["Less1"].AsFloat(), 15);
  EXPECT_DOUBLE_EQ(lines["TotalAdjust"].AsFloat(), -7.5);
  EXPECT_DOUBLE_EQ(lines["Gross"].AsFloat(), 142.5);
  lines["Quantity"].SetAsFloat(4);  // Amount 200: only the percentage's amount follows
  EXPECT_DOUBLE_EQ(lines["Add2"].AsFloat(), 7.5);
  EXPECT_DOUBLE_EQ(lines["Less1"].AsFloat(), 20);
  EXPECT_DOUBLE_EQ(lines["Gross"].AsFloat(), 187.5);
  // 200 + 7.5 - 20 = 187.5; 2.5 % of it is 4.6875, rounded to 4.69 for each half, so Net is 187.5
  // + 9.38 = 196.88.
  EXPECT_DOUBLE_EQ(lines["Net"].AsFloat(), 196.88);
  lines.Post();
  // Rounding the challan takes 196.88 to 197 and reports the difference of 0.12 in ROff. Less[0]
  // collects the lines' Less1.
  const TBillTotals t = ChallanTotals(lines, "Yes", 1);
  EXPECT_DOUBLE_EQ(t.Net, 197);
  EXPECT_DOUBLE_EQ(t.ROff, 0.12);
  EXPECT_DOUBLE_EQ(t.Less[0], 20);
  lines.Delete();
  EXPECT_DOUBLE_EQ(ChallanTotals(lines, "Yes", 1).Net, 0);
}

TEST_F(ChallanRules, NumbersRunPerKindAndBook) {
  TConnection& d = Data();
  EXPECT_EQ(NextGeneralChallanNo(d, 1, 2024, "G"), "");  // the first one the user types
  // DC/008 is stored after DC/009, so the proposal DC/010 shows that the highest number counts and
  // not the latest row. The number also keeps its width of three digits.
  for (const char* no : {"DC/009", "DC/008"})
    d.Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, BillNo1) VALUES (1, 2024, 'G', :n)", {{":n", std::string(no)}});
  d.Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, BillNo1) VALUES (1, 2024, 'P', '095')");
  EXPECT_EQ(NextGeneralChallanNo(d, 1, 2024, "G"), "DC/010");
  EXPECT_EQ(NextGeneralChallanNo(d, 1, 2024, "P"), "096");
  EXPECT_EQ(NextGeneralChallanNo(d, 1, 2025, "G"), "");
  EXPECT_EQ(DuplicateChallanCount(d, "DC/009", 1, 2024, -1, "G", 0), 1);
  EXPECT_EQ(DuplicateChallanCount(d, "DC/009", 1, 2024, -1, "P", 0), 0);
  d.Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, BookID, BillNo, BillNo1) VALUES (1, 2024, 'I', 5, 7, 'DC/7')");
  EXPECT_EQ(NextChallanBillNo(d, 1, 2024, 5, "I"), 8);
  EXPECT_EQ(NextChallanBillNo(d, 1, 2024, 5, "R"), 1);  // receipts count on their own
  EXPECT_EQ(NextChallanBillNo(d, 1, 2024, 6, "I"), 1);
  EXPECT_EQ(ComposeChallanNo("DC", 7, "24-25"), "DC/7/24-25");
  EXPECT_EQ(ComposeChallanNo("", 7, ""), "7");
}

TEST_F(ChallanRules, ReceiptsAddToTheIssuedLinesAndComeOffAgain) {
  EXPECT_DOUBLE_EQ(PendingQuantity(10, 0, 0), 10);
  EXPECT_DOUBLE_EQ(PendingQuantity(10, 6, 1), 3);
  // Both quantities count against the limit: 5 + 1 exceeds 5 and is refused with the limit in the
  // text, while 4 + 1 just reaches it and passes.
  EXPECT_EQ(ReceiptLimitRefusal(5, 5, 1), std::string(kReceiptLimit) + "5.00");
  EXPECT_EQ(ReceiptLimitRefusal(5, 4, 1), "");
  EXPECT_EQ(ReceiptLimitRefusal(0, 0, 0), "");
  TConnection& d = Data();
  d.Execute("INSERT INTO trn_DC (mainID, Tag) VALUES (1, 'I')");
  d.Execute("INSERT INTO trn_DCDtl (mainID, ParentID, Quantity) VALUES (10, 1, 10)");
  EXPECT_FALSE(ChallanHasReceipts(d, 1));
  PostReceipts(d, {{10, 6, 1}, {0, 5, 0}}, 1);
  EXPECT_TRUE(ChallanHasReceipts(d, 1));
  EXPECT_EQ(test::RowsText(d, "SELECT rQty, wQty FROM trn_DCDtl WHERE mainID = 10"), "6|1");
  PostReceipts(d, {{10, 6, 1}}, -1);
  EXPECT_FALSE(ChallanHasReceipts(d, 1));
}

TEST_F(ChallanRules, ABillMarksOnlyFreeChallansAndFreesItsOwn) {
  TConnection& d = Data();
  for (int i = 1; i <= 3; ++i)
    d.Execute("INSERT INTO trn_DC (mainID, Tag, PartyID, BillNo1, LinkCode1, LinkCode2) VALUES (:i, 'G', :p, :n, '', 0)",
              {{":i", TValue{static_cast<long long>(i)}}, {":p", TValue{local}}, {":n", "G-" + std::to_string(i)}});
  MarkChallansBilled(d, {1, 2}, 50, kChallanLinkJob);
  EXPECT_EQ(test::RowsText(d, "SELECT LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID"), "J|50; J|50; |0");
  // Taken by another bill meanwhile: refused, nothing changes.
  EXPECT_THROW(MarkChallansBilled(d, {2, 3}, 60, kChallanLinkSale), EDatabaseError);
  // Challan 3 was free, yet it stays unmarked because challan 2 was not: a bill gets all of its
  // challans or none.
  EXPECT_EQ(test::RowsText(d, "SELECT LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID"), "J|50; J|50; |0");
  FreeBilledChallans(d, 50, kChallanLinkSale);  // another kind's bill 50 frees nothing
  EXPECT_EQ(test::RowsText(d, "SELECT LinkCode2 FROM trn_DC ORDER BY mainID"), "50; 50; 0");
  FreeBilledChallans(d, 50, kChallanLinkJob);
  EXPECT_EQ(test::RowsText(d, "SELECT LinkCode2 FROM trn_DC ORDER BY mainID"), "0; 0; 0");
  // The kinds a bill lists: the sale general challans (no proforma), the job-work bill issue challans.
  d.Execute("INSERT INTO trn_DC (Tag, PartyID, BillNo1) VALUES ('P', :p, 'P-1'), ('I', :p, 'I-1'), ('G', :o, 'G-9')",
            {{":p", TValue{local}}, {":o", TValue{delhi}}});
  for (const auto& [mode, listed] : {std::pair<const char*, const char*>{"SALE", "G-1; G-2; G-3"}, {"JOB", "I-1"}}) {
    TQuery q;
    q.SetConnection(&d);
    SetFreeChallansSQL(q, ChallanBillKindOf(mode));
    // G-9 belongs to another party, so this filter keeps it out of the sale's list. G-1 to G-3
    // were given no date or bill number, which leaves mainID to order them.
    q.SetParam("PartyID", TValue{local});
    q.Open();
    std::string got;
    for (q.First(); !q.Eof(); q.Next()) got += (got.empty() ? "" : "; ") + q["BillNo1"].AsString();
    EXPECT_EQ(got, listed) << mode;
  }
}

}  // namespace
}  // namespace tarn
