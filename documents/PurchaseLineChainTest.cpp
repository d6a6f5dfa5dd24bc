// The line chain in its purchase way, on trn_PurcDetail: the item's purchase
// rate, the taxes of the columns the invoice type shows, percentage additions
// on Gross and on Net, an import's duty and a line typed by its Net alone;
// every figure of the line computation's examples, each in a firm that raises
// tax amounts to whole rupees and in one that does not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "documents/SaleLineChain.h"
#include "framework/GeneralFunction.h"
#include "platform/Query.h"
#include "documents/LineChainFixture.h"

namespace tarn {
namespace {

using TSteps = std::vector<std::pair<std::string, double>>;

// These four constants are the mainID values SetUp inserts into mst_Item, so the two must change
// together.
constexpr int kPlainItem = 1;  // PurcRate 80, no dated rate
constexpr int kGSTItem = 2;    // dated rate 18 %, cess 1 and 0.5
constexpr int kQuarter = 3;    // dated rate 0.25 %
constexpr int kPetrol = 4;     // non-GST goods: no dated rate, VAT 20 % and additional VAT 5 %

// Puts four items in the masters and opens purchase lines on them; PurchaseBill supplies the
// matching bill context.
class PurchaseLineChainTest : public test::LineChainFixture {
 protected:
  void SetUp() override {
    // The qualified call runs TFirmYearFixture's setup directly, so a SetUp added to
    // LineChainFixture would not run from here.
    TFirmYearFixture::SetUp();
    // SaleRate 999 exposes a line priced from the wrong column. RatePer 100 on item 1 does the
    // same for the divisor: 3 at 80 must give 240, not 2.40.
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, PurcRate, SaleRate, RatePer, CessRate, ACessRate, IsAccount) VALUES "
        "(1, 'PLAIN', 80, 999, 100, 0, 0, 'Yes'), (2, 'GST', 250, 999, 0, 1, 0.5, 'Yes'),"
        " (3, 'QUARTER', 10, 999, 0, 0, 0, 'Yes')");
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, PurcRate, SaleRate, VATRate, AVATRate, IsAccount) VALUES "
        "(4, 'PETROL', 100, 110, 20, 5, 'Yes')");
    // Item 1 gets no dated rate, so its taxed cases type CGSTRt 9 themselves.
    Data().ExecSQL("INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (2, '2017-07-01', 18), (3, '2017-07-01', 0.25)");
    OpenLines("trn_PurcDetail");
  }
  // Purchase is set on top of the GST mode bill; a case's setup may then change further fields.
  static TSaleLineContext PurchaseBill(const std::string& invType) {
    TSaleLineContext c = GSTModeBill(invType);
    c.Purchase = true;
    return c;
  }
};

TEST_F(PurchaseLineChainTest, LineComputationExamples) {
  using TSetup = std::function<void(TSaleLineContext&)>;
  // The loop calls setup for each case, and calling an empty std::function throws, so a plain case
  // needs this no-op.
  const TSetup none = [](TSaleLineContext&) {};
  // With Net each percentage works on the running figure: 10 % of 1000 is 100, 5 % of 1100 is 55,
  // 2 % of 1155 is 23.10, 1 % of 1131.90 is 11.32. Otherwise all four work on 1000.
  const TSetup net = [](TSaleLineContext& c) { c.ALOn_SL = "Net"; };
  // The flag alone does not bring cess: the GST case gets 5 and 2.50 on 500, the COM case none.
  const TSetup cess = [](TSaleLineContext& c) { c.IsCessFirm = true; };
  // The base includes the taxes: 1 % of 500 + 45 + 45 is 5.90.
  const TSetup tcs = [](TSaleLineContext& c) { c.TCSColumnShown = true; };
  const TSetup plywood = [](TSaleLineContext& c) { c.PlywoodFirm = true; };
  // VAT shares the GST columns: on 1000, 20 % goes to CGSTAmt as 200 and 5 % to SGSTAmt as 50.
  const TSetup vatOnNonGst = [](TSaleLineContext& c) {
    c.EntryMode = "V";
    c.VatOnNonGstGoods = true;
  };
  struct TCase {
    const char* name;
    const char* round;
    const char* invType;
    TSetup setup;
    // Fields are typed in this order, which matters. CGSTAmt 44 comes after the quantity has
    // worked out 45, so the typed figure stands and Net is 500 + 44 + 45 = 589.
    TSteps steps;
    // Fields left out here are not checked.
    TSteps expected;
  };
  // Rounding to paise comes before raising to rupees: 94.5603 becomes 94.56, then 95, while 94.004
  // becomes 94.00 and stays. In the import, IGST is 18 % of the typed Gross 1200, or 216; Net1 is
  // that plus the duty of 100, and Net stays at the amount.
  const std::vector<TCase> cases = {
      {"the purchase rate, no rate per", "No", "GST", none, {{"ItemID", kPlainItem}, {"Quantity", 3}},
       {{"Rate", 80}, {"Amount", 240}, {"Gross", 240}, {"Net", 240}}},
      {"9 % of 1050.67", "No", "GST", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"Quantity", 1}, {"Rate", 1050.67}},
       {{"Gross", 1050.67}, {"CGSTAmt", 94.56}, {"Net", 1145.23}}},
      {"9 % of 1050.67 raised to whole rupees", "Yes", "GST", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"Quantity", 1}, {"Rate", 1050.67}},
       {{"CGSTAmt", 95}, {"Net", 1145.67}}},
      {"a tax of 94.004 stays 94.00 raised", "Yes", "GST", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"Quantity", 1}, {"Rate", 1044.4889}},
       {{"CGSTAmt", 94}}},
      {"18 % halves for GST", "No", "GST", none, {{"ItemID", kGSTItem}, {"Quantity", 2}},
       {{"Rate", 250}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"IGSTRt", 0}, {"CGSTAmt", 45}, {"SGSTAmt", 45}, {"Net", 590}}},
      {"18 % whole for IGST", "No", "IGST", none, {{"ItemID", kGSTItem}, {"Quantity", 2}},
       {{"CGSTRt", 0}, {"SGSTRt", 0}, {"IGSTRt", 18}, {"IGSTAmt", 90}, {"Net", 590}}},
      {"0.25 % halves to 0.125", "No", "GST", none, {{"ItemID", kQuarter}, {"Quantity", 100}},
       {{"CGSTRt", 0.125}, {"SGSTRt", 0.125}, {"CGSTAmt", 1.25}, {"Net", 1002.5}}},
      {"merchant export 0.1 halves to 0.05", "No", "GSTE", none, {{"ItemID", kGSTItem}, {"Quantity", 4}},
       {{"CGSTRt", 0.05}, {"SGSTRt", 0.05}, {"CGSTAmt", 0.5}, {"Net", 1001}}},
      {"zero rated carries no IGST", "No", "ZERO", none, {{"ItemID", kGSTItem}, {"Quantity", 2}},
       {{"IGSTRt", 0}, {"IGSTAmt", 0}, {"Net", 500}}},
      {"cess of a cess firm on GST", "No", "GST", cess, {{"ItemID", kGSTItem}, {"Quantity", 2}},
       {{"CessRt", 1}, {"CessAmt", 5}, {"ACessRt", 0.5}, {"ACessAmt", 2.5}, {"Net", 597.5}}},
      {"no cess on a composition purchase", "No", "COM", cess, {{"ItemID", kGSTItem}, {"Quantity", 2}},
       {{"CessAmt", 0}, {"CGSTAmt", 0}, {"Net", 500}}},
      {"percentages compound on Net", "No", "EXE", net,
       {{"ItemID", kPlainItem}, {"Quantity", 1}, {"Rate", 1000}, {"AddPer1", 10}, {"AddPer2", 5}, {"LessPer1", 2},
        {"LessPer2", 1}},
       {{"Add1", 100}, {"Add2", 55}, {"Less1", 23.1}, {"Less2", 11.32}, {"TotalAdjust", 120.58}, {"Gross", 1120.58}}},
      {"percentages on Gross", "No", "EXE", none,
       {{"ItemID", kPlainItem}, {"Quantity", 1}, {"Rate", 1000}, {"AddPer1", 10}, {"AddPer2", 5}, {"LessPer1", 2},
        {"LessPer2", 1}},
       {{"Add1", 100}, {"Add2", 50}, {"Less1", 20}, {"Less2", 10}, {"TotalAdjust", 120}, {"Gross", 1120}}},
      {"TCS on Gross and taxes", "No", "GST", tcs,
       {{"ItemID", kGSTItem}, {"Quantity", 2}, {"TCSRt", 1}},
       {{"TCSAmt", 5.9}, {"Net", 595.9}}},
      {"a typed tax amount makes the Net", "No", "GST", none,
       {{"ItemID", kGSTItem}, {"Quantity", 2}, {"CGSTAmt", 44}},
       {{"CGSTAmt", 44}, {"Net", 589}}},
      {"an import owes the party its amount", "No", "IMP", none,
       {{"ItemID", kGSTItem}, {"Quantity", 4}, {"CDuty", 100}, {"Gross", 1200}},
       {{"Amount", 1000}, {"IGSTAmt", 216}, {"Net1", 316}, {"Net", 1000}}},
      {"a line typed by its Net alone", "No", "GST", none,
       {{"Net", 500}}, {{"Gross", 500}, {"CGSTAmt", 0}, {"Net", 500}}},
      // A purchase line has no sheet columns: a plywood firm's is priced by its quantity.
      {"a plywood firm's line: quantity times rate", "No", "GST", plywood,
       {{"ItemID", kGSTItem}, {"Quantity", 3}, {"Rate", 120}},
       {{"Amount", 360}, {"Gross", 360}, {"CGSTAmt", 32.4}, {"SGSTAmt", 32.4}, {"Net", 424.8}}},
      // VAT on non-GST goods in GST mode: the item's VAT rates, not its GST rate (none for such goods).
      {"a VAT purchase of non-GST goods", "No", "VAT", vatOnNonGst, {{"ItemID", kPetrol}, {"Quantity", 10}},
       {{"Rate", 100}, {"CGSTRt", 20}, {"SGSTRt", 5}, {"IGSTRt", 0}, {"CGSTAmt", 200}, {"SGSTAmt", 50}, {"Net", 1250}}},
      {"no quantity: no amount", "No", "EXE", none, {{"ItemID", kPlainItem}, {"Quantity", 0}, {"Rate", 500}},
       {{"Amount", 0}, {"Gross", 0}, {"Net", 0}}},
      {"no quantity in a plywood firm", "No", "EXE", plywood,
       {{"ItemID", kPlainItem}, {"Rate", 500}, {"Quantity", 0}},
       {{"Amount", 0}, {"Net", 0}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", I_IsRound " + c.round);
    // The cases share one dataset, so a line the previous case left in edit or insert is dropped
    // before the next begins.
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    // A fresh context for each case keeps one case's flags out of the next.
    TSaleLineContext context = PurchaseBill(c.invType);
    context.O_IsRound = c.round;
    // Setup has to run before Start, which is handed the finished context.
    c.setup(context);
    Start(context);
    Run(c.steps);
    // The tolerance only absorbs binary fractions: an unrounded 94.5603 would fail against 94.56.
    // EXPECT_NEAR does not stop the test, so one run reports each wrong field.
    for (const auto& [field, value] : c.expected) EXPECT_NEAR(V(field), value, 1e-9) << field;
  }
}

}  // namespace
}  // namespace tarn
