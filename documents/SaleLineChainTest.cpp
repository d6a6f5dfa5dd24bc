/*
 * Drives TSaleLineChain the way the line grid does: a test builds a bill context, starts the chain
 * on the line dataset, assigns fields one after another and compares what the handlers left in the
 * others. Master rows and dated tax rates are seeded for each test, and the tables of cases share
 * one dataset, so an unfinished line is cancelled before the next case starts. The order of the
 * assignments is part of each case, because every assignment recomputes from the values present at
 * that moment. Tests on columns and editable fields use a second, uninstalled chain on the same
 * dataset, and tests on stock replace the global stock engine and put it back before they end.
 */
#include "documents/SaleLineChain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Query.h"
#include "documents/LineChainFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using TSteps = std::vector<std::pair<std::string, double>>;
using TExpected = std::vector<std::pair<std::string, double>>;

// These ids are repeated as plain numbers in the SQL texts of this file (mainID = 4, 5 and 6,
// parties 101 to 103), so a changed constant needs the same change there.
constexpr int kPlainItem = 1;     // SaleRate 100, no RatePer
constexpr int kPer100Item = 2;    // rate quoted per 100 units
constexpr int kPlywoodItem = 3;   // 32 square feet a sheet
constexpr int kGSTItem = 4;       // dated rates 12 and 18
constexpr int kByValueItem = 5;   // "Stock Require ?" No
constexpr int kTCSItem = 6;       // TCS section 017
constexpr int kPartyTCS = 101;    // collects TCS, status CR
constexpr int kPartyPlain = 102;
constexpr int kPartyNew = 103;

// Holds the items, parties and dated rates the cases lean on. Since googletest builds a new
// fixture object and runs SetUp for each test, a test may add its own rows or change an item
// without touching the next one.
class SaleLineChainTest : public test::LineChainFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    AddItem(kPlainItem, "PLAIN", 100, 0, 0, "Yes");
    AddItem(kPer100Item, "PER100", 0, 100, 0, "Yes");
    AddItem(kPlywoodItem, "PLY", 0, 0, 32, "Yes");
    AddItem(kGSTItem, "GST", 250, 0, 0, "Yes");
    AddItem(kByValueItem, "BYVALUE", 0, 0, 0, "No");
    AddItem(kTCSItem, "TCS", 500, 0, 0, "Yes");
    // The GST item carries VAT and cess rates beside its dated GST rate, so one item serves both
    // tax modes: a VAT bill is expected to take 4 as CGSTRt and 1 as SGSTRt, and a cess firm 1 and
    // 0.5 as its cess rates.
    Data().ExecSQL("UPDATE mst_Item SET VATRate = 4, AVATRate = 1, CessRate = 1, ACessRate = 0.5 WHERE mainID = 4");
    // No TCS rate is stored on the item. The 2 % the tests expect goes with section 017 and a
    // buyer of status CR, so both the section here and the status of the party below matter.
    Data().ExecSQL("UPDATE mst_Item SET IsTCS = 'Yes', SectionID = '017' WHERE mainID = 6");
    // Two dated rates give the lookup a boundary to respect: a bill up to 2018-12-31 takes 12, one
    // from 2019-01-01 on, that day included, takes 18, and one before 2017-07-01 finds no rate and
    // bears none.
    AddEffRate("mst_EffItem", kGSTItem, "2017-07-01", 12);
    AddEffRate("mst_EffItem", kGSTItem, "2019-01-01", 18);
    AddEffRate("mst_EffItem", kTCSItem, "2017-07-01", 18);
    Data().ExecSQL(
        "INSERT INTO mst_Party (mainID, PartyName, IsTCS, StatusID) VALUES (101, 'TCS PARTY', 'Yes', 'CR'), "
        "(102, 'PLAIN PARTY', 'No', 'CR'), (103, 'NEW PARTY', 'No', 'CR')");
    // A party's own dated rate is a purchase-side figure: a sale line must not take it.
    AddEffRate("mst_EffParty", kPartyPlain, "2017-07-01", 28);
    OpenLines("trn_SaleDetail");
  }
  // A ratePer of 0 prices per single unit (10 at 100 makes 1000), while 100 divides by it (40 at
  // 250 makes 100). With isAccount "No" the line is entered by value, so its Gross is typed and
  // its quantity is locked.
  void AddItem(int id, const std::string& code, double saleRate, double ratePer, double totalFoot,
               const std::string& isAccount) {
    Data().Execute(
        "INSERT INTO mst_Item (mainID, ItemName, ItemCode, SaleRate, RatePer, TotalFoot, IsAccount) "
        "VALUES (:id, :name, :code, :rate, :per, :foot, :acc)",
        {{":id", TValue{static_cast<long long>(id)}},
         {":name", TValue{code + " ITEM"}},
         {":code", TValue{code}},
         {":rate", TValue{saleRate}},
         {":per", TValue{ratePer}},
         {":foot", TValue{totalFoot}},
         {":acc", TValue{isAccount}}});
  }
  // The table name is joined into the statement because SQL parameters can stand for values but
  // not for tables; parent is therefore an item or a party id depending on the table passed.
  void AddEffRate(const std::string& table, int parent, const std::string& wef, double rate) {
    Data().Execute("INSERT INTO " + table + " (ParentID, WEF, GSTRate) VALUES (:p, :w, :r)",
                   {{":p", TValue{static_cast<long long>(parent)}}, {":w", TValue{wef}}, {":r", TValue{rate}}});
  }
  // Writes a bill header and one line joined to it by ParentID, as the proposed rate needs both:
  // the party and date come from the header, the item and rate from the line.
  void AddSale(int id, int party, const std::string& date, int item, double rate) {
    Data().Execute("INSERT INTO trn_Sale (mainID, PartyID, BillDate) VALUES (:id, :p, :d)",
                   {{":id", TValue{static_cast<long long>(id)}},
                    {":p", TValue{static_cast<long long>(party)}},
                    {":d", TValue{date}}});
    Data().Execute("INSERT INTO trn_SaleDetail (ParentID, ItemID, Rate) VALUES (:id, :i, :r)",
                   {{":id", TValue{static_cast<long long>(id)}},
                    {":i", TValue{static_cast<long long>(item)}},
                    {":r", TValue{rate}}});
  }
  // A GST sale bill of type GST dated inside the open year, the chain installed, one new line.
  static TSaleLineContext GSTBill() {
    // The party is the one with a dated rate of its own and no TCS, so a line that wrongly took
    // the party's 28 % or collected TCS would show up in the cases using this bill.
    TSaleLineContext c = GSTModeBill("GST");
    c.PartyID = kPartyPlain;
    return c;
  }
};

// Every figure of the line computation's examples, each in a firm that raises
// tax amounts to whole rupees and in one that does not.
TEST_F(SaleLineChainTest, LineComputationExamples) {
  using TSetup = std::function<void(TSaleLineContext&)>;
  const TSetup none = [](TSaleLineContext&) {};
  // Each percentage works on the running value: 1000 plus 10 % is 1100, less 5 % (55) is 1045,
  // less 2 % (20.9) is 1024.1. Under the default "Gross" all three work on 1000 instead, giving
  // 100, 50 and 20 and so 1030.
  const TSetup net = [](TSaleLineContext& c) { c.ALOn_SL = "Net"; };
  // The line is priced by square feet, with part sheets rounded half to even first: 2.5 sheets
  // count as 2, so 2 x 32 = 64 feet at 45 make 2880, while 3.5 count as 4 and make 5760.
  const TSetup plywood = [](TSaleLineContext& c) { c.PlywoodFirm = true; };
  // The column has to be shown for a typed TCS rate to survive; the case "party without TCS"
  // leaves it hidden and expects the same 0.1 to fall back to 0. The base here includes the taxes:
  // 0.1 % of 1180 is 1.18.
  const TSetup tcsN = [](TSaleLineContext& c) { c.TCSColumnShown = true; c.TCSOn = "N"; };
  // The result depends on which entry came last. With TCSRt set before the rate, the change of
  // Gross takes 0.1 % of 1000, which is 1; with TCSRt typed afterwards the cess of 50 joins the
  // base and 0.1 % of 1050 gives 1.05.
  const TSetup tcsGCess = [](TSaleLineContext& c) {
    c.TCSColumnShown = true;
    c.TCSOn = "G";
    c.IsCessFirm = true;
  };
  // The typed xRate contains the tax, and the amount is worked out backwards and then taxed
  // forwards. From 100 at 18 % comes 84.75, each half of the tax is 7.63 and Net is 100.01, so Net
  // may miss the typed price by the rounding.
  const TSetup inclusive = [](TSaleLineContext& c) { c.IsIncludeTax = true; };
  // This type shows neither IGST nor cess columns, so the rates typed in the steps are cleared and
  // take nothing out of the price: 100 stays 100 in Amount and in Net.
  const TSetup inclusiveCessZero = [](TSaleLineContext& c) {
    c.IsIncludeTax = true;
    c.IsCessFirm = true;
    c.InvType = "ZERO";
  };
  // The steps type no tax or TCS rate, since the item and the party bring them. With whole
  // amounts, 982.20 bears 89 + 89, 2 % of 1160.20 is 23.204 and is raised to 24, and Net becomes
  // 1184.20.
  const TSetup inclusiveTCS = [](TSaleLineContext& c) {
    c.IsIncludeTax = true;
    c.TCSRequired = true;
    c.TCSColumnShown = true;
    c.PartyID = kPartyTCS;
  };
  // Turning the tax mode off clears the typed tax rates but not TCS, which is still worked out: 1
  // % of 1000 gives 10 and a Net of 1010.
  const TSetup noTax = [](TSaleLineContext& c) {
    c.TaxMode = "NONE";
    c.TCSColumnShown = true;
  };
  // Steps are a list of pairs and not a map because their order counts and a field may be assigned
  // twice in one case. Expected names just the fields the case is about; a field left out is not
  // checked.
  struct TCase {
    const char* name;
    const char* round;
    TSetup setup;
    TSteps steps;
    TExpected expected;
  };
  // Two neighbouring cases differ in order alone. At RatePer 100, lowering the quantity to 0 after
  // the rate prices as one unit, 500 / 100 = 5, whereas a rate typed while the quantity is already
  // 0 becomes the amount itself, 500. Merging them or sorting their steps would lose one of the
  // two behaviours.
  const std::vector<TCase> cases = {
      {"9+9 on 10 x 100", "No", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"IGSTRt", 18}, {"Quantity", 10}, {"Rate", 100}},
       {{"Amount", 1000}, {"Gross", 1000}, {"CGSTAmt", 90}, {"SGSTAmt", 90}, {"IGSTRt", 0}, {"IGSTAmt", 0},
        {"Net", 1180}}},
      {"9+9 on 10 x 100, whole rupees", "Yes", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"IGSTRt", 18}, {"Quantity", 10}, {"Rate", 100}},
       {{"Amount", 1000}, {"Gross", 1000}, {"CGSTAmt", 90}, {"SGSTAmt", 90}, {"IGSTRt", 0}, {"Net", 1180}}},
      {"9 % of 105.50 rounds below the half", "No", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"Rate", 105.5}},
       {{"Gross", 105.5}, {"CGSTAmt", 9.49}, {"SGSTAmt", 9.49}, {"Net", 124.48}}},
      {"9 % of 105.50 raised to whole rupees", "Yes", none,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"Rate", 105.5}},
       {{"Gross", 105.5}, {"CGSTAmt", 10}, {"SGSTAmt", 10}, {"Net", 125.5}}},
      {"no quantity: the rate is the amount", "No", none,
       {{"ItemID", kPlainItem}, {"Rate", 500}}, {{"Amount", 500}, {"Gross", 500}, {"Net", 500}}},
      {"RatePer 100, quantity changed to 0", "No", none,
       {{"ItemID", kPer100Item}, {"Quantity", 3}, {"Rate", 500}, {"Quantity", 0}}, {{"Amount", 5}, {"Net", 5}}},
      {"RatePer 100, rate typed at quantity 0", "No", none,
       {{"ItemID", kPer100Item}, {"Quantity", 0}, {"Rate", 500}}, {{"Amount", 500}, {"Net", 500}}},
      {"RatePer 100, 40 at 250", "No", none,
       {{"ItemID", kPer100Item}, {"Quantity", 40}, {"Rate", 250}}, {{"Amount", 100}, {"Gross", 100}}},
      {"plywood 5 sheets", "No", plywood,
       {{"ItemID", kPlywoodItem}, {"Rate", 45}, {"Quantity", 5}},
       {{"PSFoot", 32}, {"TFoot", 160}, {"Amount", 7200}, {"Gross", 7200}}},
      {"plywood 2.5 sheets count as 2", "No", plywood,
       {{"ItemID", kPlywoodItem}, {"Rate", 45}, {"Quantity", 2.5}}, {{"TFoot", 64}, {"Amount", 2880}}},
      {"plywood 3.5 sheets count as 4", "No", plywood,
       {{"ItemID", kPlywoodItem}, {"Rate", 45}, {"Quantity", 3.5}}, {{"TFoot", 128}, {"Amount", 5760}}},
      {"additions compound on Net", "No", net,
       {{"ItemID", kPlainItem}, {"Quantity", 10}, {"Rate", 100}, {"AddPer1", 10}, {"LessPer1", 5}, {"LessPer2", 2}},
       {{"Add1", 100}, {"Less1", 55}, {"Less2", 20.9}, {"TotalAdjust", 24.1}, {"Gross", 1024.1}, {"Net", 1024.1}}},
      {"additions on Gross", "No", none,
       {{"ItemID", kPlainItem}, {"Quantity", 10}, {"Rate", 100}, {"AddPer1", 10}, {"LessPer1", 5}, {"LessPer2", 2}},
       {{"Add1", 100}, {"Less1", 50}, {"Less2", 20}, {"TotalAdjust", 30}, {"Gross", 1030}}},
      {"additions compound, taxed, whole rupees", "Yes", net,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 10}, {"Rate", 100}, {"AddPer1", 10},
        {"LessPer1", 5}, {"LessPer2", 2}},
       {{"Gross", 1024.1}, {"CGSTAmt", 93}, {"SGSTAmt", 93}, {"Net", 1210.1}}},
      {"a typed addition stays", "No", none,
       {{"ItemID", kPlainItem}, {"Quantity", 10}, {"Rate", 100}, {"Add1", 25}, {"Quantity", 12}},
       {{"Amount", 1200}, {"Add1", 25}, {"TotalAdjust", 25}, {"Gross", 1225}}},
      {"TCS on the value with taxes", "No", tcsN,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"TCSRt", 0.1}, {"Quantity", 10}, {"Rate", 100}},
       {{"CGSTAmt", 90}, {"SGSTAmt", 90}, {"TCSAmt", 1.18}, {"Net", 1181.18}}},
      {"TCS on the value with taxes, whole rupees", "Yes", tcsN,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"TCSRt", 0.1}, {"Quantity", 10}, {"Rate", 100}},
       {{"TCSAmt", 2}, {"Net", 1182}}},
      {"TCS on Gross when Gross changes", "No", tcsGCess,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"CessRt", 5}, {"TCSRt", 0.1}, {"Quantity", 10},
        {"Rate", 100}},
       {{"CessAmt", 50}, {"TCSAmt", 1}, {"Net", 1231}}},
      {"TCS on Gross and cess when the rate is typed", "No", tcsGCess,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"CessRt", 5}, {"Quantity", 10}, {"Rate", 100},
        {"TCSRt", 0.1}},
       {{"CessAmt", 50}, {"TCSAmt", 1.05}, {"Net", 1231.05}}},
      {"TCS typed, whole rupees", "Yes", tcsGCess,
       {{"ItemID", kPlainItem}, {"CessRt", 5}, {"Quantity", 10}, {"Rate", 100}, {"TCSRt", 0.1}},
       {{"CessAmt", 50}, {"TCSAmt", 2}, {"Net", 1052}}},
      {"party without TCS", "No", none,
       {{"ItemID", kPlainItem}, {"TCSRt", 0.1}, {"Quantity", 10}, {"Rate", 100}},
       {{"TCSRt", 0}, {"TCSAmt", 0}, {"Net", 1000}}},
      {"inclusive 118 at 18 %", "No", inclusive,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"xRate", 118}},
       {{"Amount", 100}, {"Gross", 100}, {"CGSTAmt", 9}, {"SGSTAmt", 9}, {"Net", 118}, {"Rate", 100}}},
      {"inclusive 118 at 18 %, whole rupees", "Yes", inclusive,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"xRate", 118}},
       {{"Amount", 100}, {"CGSTAmt", 9}, {"SGSTAmt", 9}, {"Net", 118}, {"Rate", 100}}},
      {"inclusive 100 at 18 %", "No", inclusive,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"xRate", 100}},
       {{"Amount", 84.75}, {"CGSTAmt", 7.63}, {"SGSTAmt", 7.63}, {"Net", 100.01}, {"Rate", 84.75}}},
      {"inclusive 100 at 18 %, whole rupees", "Yes", inclusive,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"xRate", 100}},
       {{"Amount", 84.75}, {"CGSTAmt", 8}, {"SGSTAmt", 8}, {"Net", 100.75}, {"Rate", 84.75}}},
      {"inclusive 2 x 100 at 18 %", "No", inclusive,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"xRate", 100}, {"Quantity", 2}},
       {{"Amount", 169.49}, {"Net", 199.99}, {"Rate", 84.745}}},
      // TCS 2 % taken off first: 1182 less 23 leaves 1159 with tax, 982.20 before it.
      {"inclusive with TCS", "No", inclusiveTCS,
       {{"ItemID", kTCSItem}, {"Quantity", 1}, {"xRate", 1182}},
       {{"TCSRt", 2}, {"Amount", 982.2}, {"CGSTAmt", 88.4}, {"SGSTAmt", 88.4}, {"IGSTRt", 0}, {"TCSAmt", 23.18},
        {"Net", 1182.18}, {"Rate", 982.2}}},
      {"inclusive with TCS, whole rupees", "Yes", inclusiveTCS,
       {{"ItemID", kTCSItem}, {"Quantity", 1}, {"xRate", 1182}},
       {{"Amount", 982.2}, {"CGSTAmt", 89}, {"SGSTAmt", 89}, {"TCSAmt", 24}, {"Net", 1184.2}, {"Rate", 982.2}}},
      {"inclusive cess firm on a ZERO bill", "No", inclusiveCessZero,
       {{"ItemID", kPlainItem}, {"IGSTRt", 18}, {"CessRt", 5}, {"Quantity", 1}, {"xRate", 100}},
       {{"Amount", 100}, {"CessRt", 0}, {"CessAmt", 0}, {"IGSTRt", 0}, {"Net", 100}, {"Rate", 100}}},
      {"no tax mode", "No", noTax,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"IGSTRt", 18}, {"TCSRt", 1}, {"Quantity", 10}, {"Rate", 100}},
       {{"CGSTRt", 0}, {"IGSTRt", 0}, {"CGSTAmt", 0}, {"IGSTAmt", 0}, {"TCSAmt", 10}, {"Net", 1010}}},
      {"no tax mode, whole rupees", "Yes", noTax,
       {{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"TCSRt", 1}, {"Quantity", 1}, {"Rate", 150}},
       {{"CGSTAmt", 0}, {"TCSAmt", 2}, {"Net", 152}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", O_IsRound " + c.round);
    // The case before leaves its line in edit or insert state; cancelling drops those values, so
    // they cannot feed the next computation.
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    TSaleLineContext context = GSTBill();
    context.O_IsRound = c.round;
    // Runs after the rounding option is set and before Start, because the chain takes the context
    // by value and later changes to this local would not reach it.
    c.setup(context);
    Start(context);
    Run(c.steps);
    // Each value is compared twice: as the text of the grid's picture, and as a number within
    // 1e-9, which catches digits the picture hides. A stored 9.494 would show as 9.49 and pass the
    // first check, but fail the second. Rates need the third decimal, as in 84.745 for 169.49 over
    // 2.
    for (const auto& [field, value] : c.expected) {
      // Exact to the paisa (rates to a thousandth) as the grid shows them.
      const char* picture = field == "Rate" || field.find("Rt") != std::string::npos ? "0.000" : "0.00";
      EXPECT_EQ(FormatFloat(picture, V(field)), FormatFloat(picture, value)) << field;
      EXPECT_NEAR(V(field), value, 1e-9) << field;
    }
  }
}

// The chain relies on OnChange firing for an unchanged value: reassigning a
// field recomputes the line from what it now depends on.
TEST_F(SaleLineChainTest, SameValueAssignmentRunsTheChain) {
  Start(GSTBill());
  Run({{"ItemID", kPlainItem}, {"CGSTRt", 9}, {"SGSTRt", 9}, {"Quantity", 1}, {"Rate", 105.5}});
  EXPECT_DOUBLE_EQ(V("CGSTAmt"), 9.49);
  // Changing the option computes nothing by itself. The line keeps 9.49 until the same quantity is
  // assigned again, and that ripple raises 9 % of 105.50 to 10 for each half, giving 105.50 + 20 =
  // 125.50.
  chain->Context().O_IsRound = "Yes";
  Run({{"Quantity", 1}});
  EXPECT_DOUBLE_EQ(V("CGSTAmt"), 10);
  EXPECT_DOUBLE_EQ(V("SGSTAmt"), 10);
  EXPECT_DOUBLE_EQ(V("Net"), 125.5);
}

// Intra-state bills carry CGST and SGST, inter-state bills IGST, from the
// item's rate in force on the bill date.
TEST_F(SaleLineChainTest, IntraStateSplitsInterStateIntegrates) {
  // The cgst flag stands for the SGST column as well, as the two show together.
  struct TCase {
    const char* type;
    bool cgst, igst;
    double cgstAmt, sgstAmt, igstAmt, net;
  };
  // Both bills tax 2 x 250 = 500 at 18 %, 90 in all, so Net is 590 either way and what differs is
  // the column that carries it: 45 + 45 or a single 90.
  const TCase cases[] = {
      {"GST", true, false, 45, 45, 0, 590},
      {"IGST", false, true, 0, 0, 90, 590},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type);
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    TSaleLineContext context = GSTBill();
    context.InvType = c.type;
    Start(context);
    const TTaxColumns cols = chain->TaxColumns();
    EXPECT_EQ(cols.CGST, c.cgst);
    EXPECT_EQ(cols.SGST, c.cgst);
    EXPECT_EQ(cols.IGST, c.igst);
    // The bill's party has a dated rate of its own (28); the line takes the item's (18).
    ASSERT_DOUBLE_EQ(PartyGSTRateOn(kPartyPlain, context.BillDate), 28);
    Run({{"ItemID", kGSTItem}, {"Quantity", 2}});
    EXPECT_DOUBLE_EQ(V("Rate"), 250);
    EXPECT_DOUBLE_EQ(V("CGSTAmt"), c.cgstAmt);
    EXPECT_DOUBLE_EQ(V("SGSTAmt"), c.sgstAmt);
    EXPECT_DOUBLE_EQ(V("IGSTAmt"), c.igstAmt);
    EXPECT_DOUBLE_EQ(V("Net"), c.net);
  }
}

// The rates an item brings, by bill date, tax mode and invoice type; the rates
// of hidden columns go when Gross changes.
TEST_F(SaleLineChainTest, RatesInForceOnTheBillDate) {
  // Halving these rates gives 2.5 and 0.125, so the second one shows that a half rate keeps its
  // third decimal. Their SaleRate is 0, so Gross stays 0 when the item is chosen in a firm that
  // prices without tax.
  AddItem(7, "FIVE", 0, 0, 0, "Yes");
  AddItem(8, "QUARTER", 0, 0, 0, "Yes");
  AddEffRate("mst_EffItem", 7, "2017-07-01", 5);
  AddEffRate("mst_EffItem", 8, "2017-07-01", 0.25);
  struct TCase {
    const char* mode;
    const char* type;
    int item;
    QDate date;
    bool cess;
    double c, s, i, k, a;      // right after the item is chosen
    double cAfter, sAfter, iAfter;  // after the quantity changed Gross
    const char* igstCaption;
  };
  // Choosing the item writes all three GST rates whatever columns show, and the change of Gross
  // then clears those of hidden columns: WSEZ starts at 9, 9 and 18 and ends with none. GSTE
  // replaces the item's 18 with 0.1, EXE brings 0 at once, and the two OGS types put their 2 or 5
  // in IGSTRt, captioned as CST.
  const TCase cases[] = {
      {"GST", "GST", kGSTItem, QDate(2019, 3, 15), false, 9, 9, 18, 0, 0, 9, 9, 0, "IGST Rate"},
      {"GST", "GST", kGSTItem, QDate(2018, 3, 15), false, 6, 6, 12, 0, 0, 6, 6, 0, "IGST Rate"},
      {"GST", "GST", kGSTItem, QDate(2019, 1, 1), false, 9, 9, 18, 0, 0, 9, 9, 0, "IGST Rate"},
      {"GST", "GST", kGSTItem, QDate(2017, 6, 30), false, 0, 0, 0, 0, 0, 0, 0, 0, "IGST Rate"},
      {"GST", "IGST", kGSTItem, QDate(2024, 6, 15), false, 9, 9, 18, 0, 0, 0, 0, 18, "IGST Rate"},
      {"GST", "IGST", kGSTItem, QDate(2024, 6, 15), true, 9, 9, 18, 1, 0.5, 0, 0, 18, "IGST Rate"},
      {"GST", "IGST", 7, QDate(2024, 6, 15), false, 2.5, 2.5, 5, 0, 0, 0, 0, 5, "IGST Rate"},
      {"GST", "GST", 8, QDate(2024, 6, 15), false, 0.125, 0.125, 0.25, 0, 0, 0.125, 0.125, 0, "IGST Rate"},
      {"GST", "GSTE", kGSTItem, QDate(2024, 6, 15), false, 0.05, 0.05, 0.1, 0, 0, 0.05, 0.05, 0, "IGST Rate"},
      {"GST", "WSEZ", kGSTItem, QDate(2024, 6, 15), false, 9, 9, 18, 0, 0, 0, 0, 0, "IGST Rate"},
      {"GST", "EXE", kGSTItem, QDate(2024, 6, 15), false, 0, 0, 0, 0, 0, 0, 0, 0, "IGST Rate"},
      {"VAT", "OGSC", kGSTItem, QDate(2016, 6, 15), false, 0, 0, 2, 0, 0, 0, 0, 2, "CST Rate"},
      {"VAT", "OGS", kGSTItem, QDate(2016, 6, 15), false, 0, 0, 5, 0, 0, 0, 0, 5, "CST Rate"},
      {"VAT", "VAT", kGSTItem, QDate(2016, 6, 15), false, 4, 1, 0, 0, 0, 4, 1, 0, "CST Rate"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.type + " " + c.date.toString("yyyy-MM-dd").toStdString() +
                 " item " + std::to_string(c.item));
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    TSaleLineContext context = GSTBill();
    context.TaxMode = c.mode;
    // The columns are decided by the entry mode and the rates by the tax mode, so the two have to
    // agree or the VAT rates would land in columns that do not show.
    context.EntryMode = std::string(c.mode) == "VAT" ? "V" : "G";
    context.InvType = c.type;
    context.BillDate = c.date;
    context.IsCessFirm = c.cess;
    // In a tax-inclusive firm choosing the item leaves Gross alone, so the rates
    // stand as the item brought them.
    context.IsIncludeTax = true;
    Start(context);
    EXPECT_EQ(chain->TaxColumns().IGSTRateCaption, c.igstCaption);
    Run({{"ItemID", c.item}});
    EXPECT_DOUBLE_EQ(V("CGSTRt"), c.c);
    EXPECT_DOUBLE_EQ(V("SGSTRt"), c.s);
    EXPECT_DOUBLE_EQ(V("IGSTRt"), c.i);
    EXPECT_DOUBLE_EQ(V("CessRt"), c.k);
    EXPECT_DOUBLE_EQ(V("ACessRt"), c.a);
    Run({{"Quantity", 1}, {"xRate", 100}});
    EXPECT_DOUBLE_EQ(V("CGSTRt"), c.cAfter);
    EXPECT_DOUBLE_EQ(V("SGSTRt"), c.sAfter);
    EXPECT_DOUBLE_EQ(V("IGSTRt"), c.iAfter);
    // Otherwise the proposed rate already changes Gross while the item is chosen.
    qDetail->Cancel();
    context.IsIncludeTax = false;
    Start(context);
    // For the two items with a SaleRate of 0 this relies on OnChange firing for an unchanged
    // value: the proposal assigns 0, Gross remains 0, and the hidden rates are cleared all the
    // same.
    Run({{"ItemID", c.item}});
    EXPECT_DOUBLE_EQ(V("CGSTRt"), c.cAfter);
    EXPECT_DOUBLE_EQ(V("SGSTRt"), c.sAfter);
    EXPECT_DOUBLE_EQ(V("IGSTRt"), c.iAfter);
    // The expected tax is derived from the Gross the line really has, since the items propose
    // different rates: 250 at 18 % gives 45, and a Gross of 0 gives 0. Long double with R2 keeps a
    // binary tail from tipping a half.
    EXPECT_DOUBLE_EQ(V("IGSTAmt"), R2(static_cast<long double>(V("Gross")) * c.iAfter * 0.01L));
  }
}

// The proposed rate: the item master, the party's last price or the item's last price.
TEST_F(SaleLineChainTest, RateFromMasterPartyItemOrLast) {
  // The sale with the lower id has the later date, so "Last" must go by date: 120 from 10 May, not
  // 130 from the sale entered after it.
  AddSale(1, kPartyTCS, "2024-05-10", kPlainItem, 120);
  AddSale(2, kPartyPlain, "2024-05-01", kPlainItem, 130);
  AddSale(3, kPartyPlain, "2024-05-20", kGSTItem, 260);  // another item: never proposed for item 1
  struct TCase {
    const char* rateFrom;
    int party;
    double rate;
  };
  // A party without a sale of the item falls back to the SaleRate of 100 under "Party+Item", but
  // gets 120 under "Last", which ignores the party. An empty RateFrom acts as "Master" here, so
  // the plain party gets 100 despite its own 130.
  const TCase cases[] = {
      {"Master", kPartyTCS, 100},     {"Master", kPartyNew, 100},    {"", kPartyPlain, 100},
      {"Party+Item", kPartyTCS, 120}, {"Party+Item", kPartyPlain, 130}, {"Party+Item", kPartyNew, 100},
      {"Last", kPartyTCS, 120},       {"Last", kPartyPlain, 120},    {"Last", kPartyNew, 120},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.rateFrom) + " party " + std::to_string(c.party));
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    TSaleLineContext context = GSTBill();
    context.RateFrom = c.rateFrom;
    context.PartyID = c.party;
    Start(context);
    // Asked directly first and then through the choice of the item, so a wrong proposal can be
    // told apart from a handler that fails to apply it.
    EXPECT_DOUBLE_EQ(chain->RateInForce(kPlainItem), c.rate);
    Run({{"ItemID", kPlainItem}, {"Quantity", 2}});
    EXPECT_DOUBLE_EQ(V("Rate"), c.rate);
    EXPECT_DOUBLE_EQ(V("Amount"), 2 * c.rate);
  }
  // A tax-inclusive firm gets the proposal as its inclusive rate.
  qDetail->Cancel();
  TSaleLineContext context = GSTBill();
  context.IsIncludeTax = true;
  context.RateFrom = "Last";
  Start(context);
  // The proposal arrives in xRate instead of Rate. The plain item has no dated tax rate, so the
  // inclusive 120 comes back whole as Net once the quantity is there.
  Run({{"ItemID", kPlainItem}});
  EXPECT_DOUBLE_EQ(V("xRate"), 120);
  Run({{"Quantity", 1}});
  EXPECT_DOUBLE_EQ(V("Net"), 120);
}

// Codes are text, so they are assigned directly instead of through Run, whose steps hold numbers.
// The lower-case "plain" finds the item coded PLAIN, and finding it sets ItemID, which starts the
// same chain as choosing the item.
TEST_F(SaleLineChainTest, ItemCodeChoosesTheItem) {
  Start(GSTBill());
  (*qDetail)["ItemCode"].SetAsString("GST");
  EXPECT_EQ((*qDetail)["ItemID"].AsInteger(), kGSTItem);
  EXPECT_DOUBLE_EQ(V("Rate"), 250);
  (*qDetail)["ItemCode"].SetAsString("plain");
  EXPECT_EQ((*qDetail)["ItemID"].AsInteger(), kPlainItem);
  // Unknown or emptied codes leave the item, also while an item without a code exists.
  Data().ExecSQL("UPDATE mst_Item SET ItemCode = '' WHERE mainID = 5");
  // The lookup has to be read again to contain the item whose code was just emptied. Without that
  // row an empty code would have nothing to match, and the last case would pass without testing
  // anything.
  chain->RefreshLookups();
  for (const char* code : {"NOSUCH", ""}) {
    (*qDetail)["ItemCode"].SetAsString(code);
    EXPECT_EQ((*qDetail)["ItemID"].AsInteger(), kPlainItem) << code;
  }
}

TEST_F(SaleLineChainTest, TCSRateNeedsItemAndParty) {
  struct TCase {
    bool required;
    int item, party;
    double rate;
  };
  // Each of the three refusals lacks one condition: the party does not collect, the item is not
  // liable, or the firm does not require TCS.
  const TCase cases[] = {
      {true, kTCSItem, kPartyTCS, 2},
      {true, kTCSItem, kPartyPlain, 0},
      {true, kPlainItem, kPartyTCS, 0},
      {false, kTCSItem, kPartyTCS, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.party));
    if (qDetail->State() != TDataSetState::dsBrowse) qDetail->Cancel();
    TSaleLineContext context = GSTBill();
    context.TCSRequired = c.required;
    // The column shows for the collecting party, so the zeros expected for the plain item and for
    // the firm without TCS come from the choice of the item and not from a hidden column.
    context.TCSColumnShown = c.party == kPartyTCS;
    context.PartyID = c.party;
    Start(context);
    Run({{"TCSRt", 7}, {"ItemID", c.item}});
    EXPECT_DOUBLE_EQ(V("TCSRt"), c.rate);
  }
}

TEST_F(SaleLineChainTest, TaxableItemRefusedOnABillOfSupply) {
  TSaleLineContext context = GSTBill();
  context.InvType = "NGST";
  Start(context);
  std::vector<std::string> balances;
  chain->OnItemBalance = [&](const std::string& text) { balances.push_back(text); };
  // The stub makes the stock a known 0, which the label must show as "0.000" and not as an empty
  // text.
  SetItemStockEngine([](int, const QDate&) { return 0.0; });
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Commodity You selected is taxable, Bill of supply not applicable");
    // The refusal is thrown out of the field assignment itself, through the handler, after the
    // rates are written and before the stock is told. That is why Rate is 250 below while no
    // balance has been recorded.
    EXPECT_THROW(Run({{"ItemID", kGSTItem}}), EAbort);
  }
  EXPECT_DOUBLE_EQ(V("Rate"), 250);  // written before the refusal; the item stays
  EXPECT_TRUE(balances.empty());
  // An untaxed item passes.
  Run({{"ItemID", kPlainItem}});
  EXPECT_EQ(balances, std::vector<std::string>{"0.000"});
  SetItemStockEngine(nullptr);
}

TEST_F(SaleLineChainTest, TaxColumnsByEntryModeAndType) {
  struct TCase {
    const char* entryMode;
    const char* type;
    bool vatOnNonGst, cess;
    bool cgst, igst, cessShown, editable;
    const char* cgstCaption;
  };
  // Entry mode "N" hides all columns, cess included. On a "V" entry the cess columns need the
  // VAT-goods option as well as a cess firm, and the IGST type keeps the GST captions although its
  // rates may be typed.
  const TCase cases[] = {
      {"G", "GST", false, false, true, false, false, false, "CGST Rate"},
      {"G", "GSTE", false, true, true, false, true, false, "CGST Rate"},
      {"G", "IGST", false, true, false, true, true, false, "CGST Rate"},
      {"G", "SEZ", false, false, false, true, false, false, "CGST Rate"},
      {"G", "NGST", false, true, false, false, true, false, "CGST Rate"},
      {"G", "WSEZ", false, false, false, false, false, false, "CGST Rate"},
      {"N", "GST", false, true, false, false, false, false, "CGST Rate"},
      {"V", "VAT", false, true, true, false, false, true, "VAT Rate"},
      {"V", "OGSC", false, false, false, true, false, true, "VAT Rate"},
      {"V", "VAT", true, true, true, false, false, true, "VAT Rate"},
      {"V", "IGST", true, true, false, true, true, true, "CGST Rate"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.entryMode) + " " + c.type);
    TSaleLineContext context = GSTBill();
    context.EntryMode = c.entryMode;
    context.InvType = c.type;
    context.VatOnNonGstGoods = c.vatOnNonGst;
    context.IsCessFirm = c.cess;
    // Not installed: the columns follow from the context alone, and binding a second chain would
    // replace the handlers on the fields both share.
    TSaleLineChain local(*qDetail, context);
    const TTaxColumns cols = local.ShowTaxColumns();
    EXPECT_EQ(cols.CGST, c.cgst);
    EXPECT_EQ(cols.SGST, c.cgst);
    EXPECT_EQ(cols.IGST, c.igst);
    EXPECT_EQ(cols.Cess, c.cessShown);
    EXPECT_EQ(cols.ACess, c.cessShown);
    EXPECT_EQ(cols.RatesEditable, c.editable);
    EXPECT_EQ(cols.CGSTRateCaption, c.cgstCaption);
  }
}

TEST_F(SaleLineChainTest, EditableFieldsByItem) {
  struct TCase {
    int item;
    bool inclusive, grossEdit;
    bool gross, quantity, xRate, spare;
  };
  // An item entered by value opens Gross and closes the quantity, xRate and spare fields, even in
  // a tax-inclusive firm. GrossEdit opens Gross for an ordinary item and leaves its other fields
  // as they were.
  const TCase cases[] = {
      {kByValueItem, false, false, true, false, false, false},
      {kPlainItem, false, false, false, true, false, true},
      {kPlainItem, true, false, false, true, true, true},
      {kPlainItem, false, true, true, true, false, true},
      {kByValueItem, true, true, true, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.item));
    TSaleLineContext context = GSTBill();
    context.IsIncludeTax = c.inclusive;
    context.GrossEdit = c.grossEdit;
    TSaleLineChain local(*qDetail, context);
    const TLineEditing e = local.SetLineEditing(c.item);
    EXPECT_EQ(e.GrossEditable, c.gross);
    EXPECT_EQ(e.GrossFocusable, c.gross);
    EXPECT_EQ(e.QuantityEditable, c.quantity);
    EXPECT_EQ(e.xRateEditable, c.xRate);
    EXPECT_EQ(e.SpareFocusable, c.spare);
  }
  // Choosing the item tells the form.
  Start(GSTBill());
  // The defaults are the opposite of both values checked below (Gross closed, quantity open), so
  // the checks can pass only if the callback really ran.
  TLineEditing told;
  chain->OnLineEditing = [&](const TLineEditing& e) { told = e; };
  SetItemStockEngine([](int, const QDate&) { return 0.0; });
  Run({{"ItemID", kByValueItem}});
  SetItemStockEngine(nullptr);
  EXPECT_TRUE(told.GrossEditable);
  EXPECT_FALSE(told.QuantityEditable);
}

TEST_F(SaleLineChainTest, StockOnTheBillDateOrAtYearEnd) {
  // Records each question put to the stock engine, so the test can compare the dates asked for,
  // which the constant answer of 7.5 would not reveal.
  std::vector<std::pair<int, QDate>> asked;
  SetItemStockEngine([&](int item, const QDate& date) {
    asked.emplace_back(item, date);
    return 7.5;
  });
  // The stock shows with three decimals, also for an item of whole numbers.
  Data().ExecSQL("UPDATE mst_Item SET ItemDesi = '0' WHERE mainID = 4");
  TSaleLineContext context = GSTBill();
  Start(context);
  std::string label;
  chain->OnItemBalance = [&](const std::string& text) { label = text; };
  EXPECT_DOUBLE_EQ(chain->StockForBill(kPlainItem), 7.5);
  // Context() returns the chain's own copy by reference, so the option takes effect at the next
  // call without installing again; the date asked for moves from the year end to the bill date.
  chain->Context().StockAsOn = true;
  EXPECT_DOUBLE_EQ(chain->StockForBill(kPlainItem), 7.5);
  Run({{"ItemID", kGSTItem}});
  EXPECT_EQ(label, "7.500");
  Run({{"ItemID", kPlainItem}});
  EXPECT_EQ(label, "7.500");
  chain->Context().HideBalance = true;
  // Emptied first, as a leftover "7.500" would look like a balance told in spite of HideBalance.
  label.clear();
  Run({{"ItemID", kGSTItem}});
  EXPECT_EQ(label, "");
  // The engine is global and its lambda refers to a local vector, so it must be taken out before
  // the test returns; a later call would otherwise write to a vector that no longer exists.
  SetItemStockEngine(nullptr);
  // Four entries for five requests: the two direct calls and the first two item choices. The
  // choice made with HideBalance on adds none, so the stock is not even computed when it may not
  // be shown.
  const std::vector<std::pair<int, QDate>> expected = {{kPlainItem, FinYearEnd},
                                                       {kPlainItem, context.BillDate},
                                                       {kGSTItem, context.BillDate},
                                                       {kPlainItem, context.BillDate}};
  EXPECT_EQ(asked, expected);
}

}  // namespace
}  // namespace tarn
