// The service bill's line computation and totals: the sale's line chain and
// bill totals on a service line (trn_SrvDtl), with the figures of the
// service bill's own examples.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "data/DefaultAccounts.h"
#include "documents/SaleLineChain.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// These ids must match the mainID values inserted in SetUp.
constexpr int kConsulting = 1;  // SaleRate 1000, 18 % in force from 2019
constexpr int kCourier = 2;     // SaleRate 250, 5 %
constexpr int kTraining = 3;    // 0.1 %
constexpr int kRepairs = 4;     // VAT 4 + 1, no GST rate

// Runs the line chain on a real trn_SrvDtl dataset without a form: a test calls Start with a
// bill's context, sets fields as typing would, and reads the computed ones back through V.
class ServiceLineChain : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, ItemTypeID, SaleRate, VATRate, AVATRate) VALUES"
        " (1, 'CONSULTING', 'Services', 1000, 4, 1), (2, 'COURIER', 'Services', 250, 0, 0),"
        " (3, 'TRAINING', 'Services', 100, 0, 0), (4, 'REPAIRS', 'Services', 100, 4, 1)");
    // Item 1 has two dated rates, so a bill of 2024 must pass over the 12 of 2017 and take the 18
    // of 2019. Item 4 has no row here and is used under VAT, with the rates of mst_Item.
    Data().ExecSQL(
        "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (1, '2017-07-01', 12), (1, '2019-01-01', 18),"
        " (2, '2017-07-01', 5), (3, '2017-07-01', 0.1)");
    qDetail = std::make_unique<TQuery>(&Data(), "SELECT * FROM trn_SrvDtl");
    qDetail->SetUpdateMode(TUpdateMode::umBatch);
    qDetail->Open();
  }
  // The chain was built on qDetail and qDetail on the fixture's connection, so they are released
  // in the reverse order of their making.
  void TearDown() override {
    chain.reset();
    qDetail.reset();
    TFirmYearFixture::TearDown();
  }
  // EntryMode follows from the tax mode: "VAT" gives V, "NONE" gives N and anything else G.
  // ServiceLine is what puts the sale's chain into its service way.
  static TSaleLineContext Bill(const char* mode, const char* type) {
    TSaleLineContext c;
    c.TaxMode = mode;
    c.EntryMode = std::string(mode) == "VAT" ? "V" : std::string(mode) == "NONE" ? "N" : "G";
    c.InvType = type;
    c.BillDate = QDate(2024, 6, 15);
    c.ServiceLine = true;
    return c;
  }
  // Install comes before Append, so the chain is in place when the new line starts. On a second
  // call the assignment destroys the former chain before the new one is installed; the caller
  // cancels the former line first.
  void Start(const TSaleLineContext& context) {
    chain = std::make_unique<TSaleLineChain>(*qDetail, context);
    chain->Install();
    chain->ShowTaxColumns();
    qDetail->Append();
  }
  double V(const std::string& field) { return (*qDetail)[field].AsFloat(); }

  std::unique_ptr<TQuery> qDetail;
  std::unique_ptr<TSaleLineChain> chain;
};

// Each case appends a line, sets its steps in order and compares the results. Fields left out of a
// case's expected list are not checked, so a new figure has to be listed to be tested.
TEST_F(ServiceLineChain, TheLineFromTheServiceToItsNetByModeTypeAndOptions) {
  using TSetup = std::function<void(TSaleLineContext&)>;
  using TFigures = std::vector<std::pair<std::string, double>>;
  // setup adjusts a copy of context, and steps keep their order because the chain computes as
  // fields are set: the percentages of the addition cases are there before the quantity makes the
  // amount.
  struct TCase {
    const char* name;
    TSaleLineContext context;
    TSetup setup;
    TFigures steps, expected;
  };
  const TSetup none = [](TSaleLineContext&) {};
  // Raises each tax to the next whole number: 9 % of 1000.11 is 90.0099 and becomes 91, twice, so
  // Net is 1000.11 + 182 = 1182.11. An exact 90 stays.
  const TSetup wholeTax = [](TSaleLineContext& c) { c.O_IsRound = "Yes"; };
  // With "Net" the deduction is taken after the addition: 10 % of 1000 adds 100, then 5 % of 1100
  // takes off 55, leaving 45. Without it the 5 % is of 1000, so 50 goes off and 50 is left.
  const TSetup compound = [](TSaleLineContext& c) { c.ALOn_SL = "Net"; };
  const std::vector<TCase> cases = {
      {"GST: CGST and SGST at half the rate", Bill("GST", "GST"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}},
       {{"Rate", 1000}, {"Amount", 1000}, {"CGSTRt", 9}, {"CGSTAmt", 90}, {"SGSTRt", 9}, {"SGSTAmt", 90},
        {"IGSTRt", 0}, {"IGSTAmt", 0}, {"Net", 1180}}},
      {"IGST: the whole rate", Bill("GST", "IGST"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}},
       {{"IGSTRt", 18}, {"IGSTAmt", 180}, {"CGSTRt", 0}, {"SGSTRt", 0}, {"Net", 1180}}},
      {"SEZ: integrated tax", Bill("GST", "SEZ"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}}, {{"IGSTAmt", 180}, {"CGSTAmt", 0}, {"Net", 1180}}},
      {"WSEZ: no tax", Bill("GST", "WSEZ"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}},
       {{"IGSTRt", 0}, {"CGSTRt", 0}, {"SGSTRt", 0}, {"IGSTAmt", 0}, {"Net", 1000}}},
      {"GSTE takes the rate in force", Bill("GST", "GSTE"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}}, {{"CGSTRt", 9}, {"Net", 1180}}},
      {"5 % halves to 2.5", Bill("GST", "GST"), none,
       {{"ItemID", kCourier}, {"Quantity", 2}}, {{"CGSTRt", 2.5}, {"CGSTAmt", 12.5}, {"Net", 525}}},
      {"0.1 % halves to 0.05", Bill("GST", "GST"), none,
       {{"ItemID", kTraining}, {"Quantity", 10}}, {{"CGSTRt", 0.05}, {"SGSTRt", 0.05}, {"CGSTAmt", 0.5}}},
      {"a tax of 90.01 raised to 91", Bill("GST", "GST"), wholeTax,
       {{"ItemID", kConsulting}, {"Quantity", 1}, {"Rate", 1000.11}},
       {{"Amount", 1000.11}, {"CGSTAmt", 91}, {"SGSTAmt", 91}, {"Net", 1182.11}}},
      {"a tax of 90.00 stays", Bill("GST", "GST"), wholeTax,
       {{"ItemID", kConsulting}, {"Quantity", 1}}, {{"CGSTAmt", 90}, {"Net", 1180}}},
      {"no quantity: no amount until it is typed", Bill("GST", "GST"), none,
       {{"ItemID", kConsulting}}, {{"Rate", 1000}, {"Amount", 0}, {"Net", 0}}},
      {"the amount typed", Bill("GST", "GST"), none,
       {{"ItemID", kConsulting}, {"Amount", 2000}}, {{"Gross", 2000}, {"CGSTAmt", 180}, {"Net", 2360}}},
      {"additions compound on Net", Bill("GST", "WSEZ"), compound,
       {{"ItemID", kConsulting}, {"AddPer1", 10}, {"LessPer1", 5}, {"Quantity", 1}},
       {{"Add1", 100}, {"Less1", 55}, {"TotalAdjust", 45}, {"Gross", 1045}, {"Net", 1045}}},
      {"additions on the amount", Bill("GST", "WSEZ"), none,
       {{"ItemID", kConsulting}, {"AddPer1", 10}, {"LessPer1", 5}, {"Quantity", 1}},
       {{"Add1", 100}, {"Less1", 50}, {"TotalAdjust", 50}, {"Gross", 1050}}},
      {"VAT: VAT and additional VAT", Bill("VAT", "VAT"), none,
       {{"ItemID", kRepairs}, {"Quantity", 10}}, {{"CGSTRt", 4}, {"SGSTRt", 1}, {"IGSTRt", 0}, {"Net", 1050}}},
      {"VAT: CST against a form is 2", Bill("VAT", "OGSC"), none,
       {{"ItemID", kRepairs}, {"Quantity", 10}}, {{"IGSTRt", 2}, {"IGSTAmt", 20}, {"CGSTRt", 0}, {"Net", 1020}}},
      {"VAT: CST of both rates", Bill("VAT", "OGS"), none,
       {{"ItemID", kRepairs}, {"Quantity", 10}}, {{"IGSTRt", 5}, {"Net", 1050}}},
      {"NONE: no tax", Bill("NONE", "EXE"), none,
       {{"ItemID", kConsulting}, {"Quantity", 1}}, {{"CGSTRt", 0}, {"IGSTRt", 0}, {"Net", 1000}}},
      {"a stored cess stays and counts", Bill("GST", "GST"), none,
       {{"CessAmt", 10}, {"ItemID", kConsulting}, {"Quantity", 1}}, {{"CessAmt", 10}, {"Net", 1190}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const, so the options are changed on a copy.
    TSaleLineContext context = c.context;
    c.setup(context);
    Start(context);
    for (const auto& [field, value] : c.steps) (*qDetail)[field].SetAsFloat(value);
    // Halved rates and amounts such as 1182.11 have no exact binary form, hence the tolerance.
    for (const auto& [field, value] : c.expected) EXPECT_NEAR(V(field), value, 1e-9) << field;
    // Drops the unposted line, so the next case begins with a fresh one.
    qDetail->Cancel();
  }
}

// The refusal comes as a message followed by EAbort from the field's setter, yet the item and its
// rate remain on the line. The same service and type under mode NONE are taken in the cases above.
TEST_F(ServiceLineChain, ATaxableServiceOnABillOfSupplyIsToldAndANegativeAmountGivesNegativeTaxes) {
  Start(Bill("GST", "EXE"));
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Commodity You selected is taxable, Bill of supply not applicable");
    EXPECT_THROW((*qDetail)["ItemID"].SetAsInteger(kConsulting), EAbort);
  }
  EXPECT_EQ(V("Rate"), 1000);  // the service stays on the line, without tax on a bill of supply
  EXPECT_EQ(V("IGSTAmt"), 0);
  qDetail->Cancel();
  Start(Bill("GST", "GST"));
  (*qDetail)["ItemID"].SetAsInteger(kConsulting);
  (*qDetail)["Amount"].SetAsFloat(-1000);
  EXPECT_EQ(V("CGSTAmt"), -90);
  // The sign carries through the taxes: -1000 - 90 - 90 = -1180.
  EXPECT_EQ(V("Net"), -1180);
}

// Covers the totals apart from the chain: the lines are filled by hand, so CalcBillTotals works on
// figures given to it.
TEST_F(ServiceLineChain, TheBillTotalsRoundTheNetOffAndMoveTheRunningBalance) {
  struct TCase {
    double net;
    const char* isRound;
    int roundType;
    double roundOff, total;
  };
  // Type 1 rounds to the nearest whole with a half going up, so 1180.49 loses 0.49 and 1180.50
  // gains 0.50. Type 2 goes up from any fraction: 1180.01 gains 0.99, while 1180.00 stays. With
  // "No" the type has no effect.
  for (const TCase& c : {TCase{1180.49, "Yes", 1, -0.49, 1180}, TCase{1180.50, "Yes", 1, 0.50, 1181},
                         TCase{1180.01, "Yes", 2, 0.99, 1181}, TCase{1180.00, "Yes", 2, 0, 1180},
                         TCase{1180.49, "No", 1, 0, 1180.49}}) {
    TBillLine line;
    line.Amount = line.Gross = c.net;
    line.Net = c.net;
    TBillTotalsOptions options;
    options.IsRound = c.isRound;
    options.RoundType = c.roundType;
    const TBillTotals totals = CalcBillTotals(std::vector<TBillLine>{line}, options);
    EXPECT_NEAR(totals.ROff, c.roundOff, 1e-9) << c.net << c.isRound << c.roundType;
    EXPECT_NEAR(totals.Net, c.total, 1e-9) << c.net << c.isRound << c.roundType;
  }
  // Two lines, the VAT bill's own addition and deduction.
  TBillLine a, b;
  // One line carries CGST and SGST and the other IGST, one an addition and the other a deduction,
  // so each total can be traced to its line.
  a.Amount = a.Gross = 1000, a.CGSTAmt = a.SGSTAmt = 90, a.Net = 1180, a.Add[0] = 10;
  b.Amount = b.Gross = 500, b.IGSTAmt = 25, b.Net = 525, b.Less[0] = 5;
  TBillTotalsOptions vat;
  vat.TaxMode = "VAT";
  vat.VATAdd = 20;
  vat.VATLess = 5;
  const TBillTotals t = CalcBillTotals(std::vector<TBillLine>{a, b}, vat);
  EXPECT_EQ(t.Amount, 1500);
  EXPECT_EQ(t.CGST, 90);
  EXPECT_EQ(t.IGST, 25);
  EXPECT_EQ(t.Add[0], 10);
  EXPECT_EQ(t.Less[0], 5);
  // Gross 1500 + taxes 90 + 90 + 25 + the bill's 20 - 5 = 1720. The lines' own Add and Less are
  // summed for show and do not move Net again.
  EXPECT_EQ(t.Net, 1720);
  // A party at 5000.00 Dr with a new bill of 1180.00.
  EXPECT_EQ(FollowRunningBalance(5000, "S", 0, 1180), 6180);
}

// A service bill is written with the sale's save: the number proposed from the
// service bills of its book stands, and one saved meanwhile on another computer
// is refused inside the write, the file left as it was.
TEST_F(ServiceLineChain, AServiceBillsNumberTakenMeanwhileIsRefusedInsideTheWrite) {
  SeedFirmDefaults(Data(), 1);
  Data().ExecSQL("INSERT INTO mst_Book (mainID, FirmID, Description, HeadCode, BookCode) VALUES (90, 1, 'Service', 'SERV', 'SV')");
  // Were this number 40 counted, the proposal below would be SV/41.
  Data().ExecSQL("INSERT INTO trn_Sale (FirmID, FinYearID, BookID, BillNo, BillNo1, Flag) VALUES (1, " +
                 std::to_string(CurrentFinYearID) + ", 90, 40, 'SV/40', 'S')");  // a sale of the book does not count
  // Writes straight to the table, past TSaleBillSave, so no number check stands in its way.
  auto other = [&](long long billNo) {
    Data().Execute("INSERT INTO trn_Srv (FirmID, FinYearID, BookID, BillNo, BillNo1) VALUES (1, :y, 90, :n, :n1)",
                   {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":n", TValue{billNo}},
                    {":n1", TValue{"SV/" + std::to_string(billNo)}}});
  };
  other(7);
  // The condition is there to open the header empty; the bill is then appended to it.
  TQuery header(&Data(), "SELECT * FROM trn_Srv WHERE mainID = 0");
  header.SetUpdateTable("trn_Srv");
  header.Open();
  header.Append();
  header["FirmID"].SetAsInteger(1);
  header["FinYearID"].SetAsInteger(CurrentFinYearID);
  header["BookID"].SetAsInteger(90);
  TSaleBillSave save("S", header, TNumberedBills::Service);
  // The highest service bill of the book is 7, so 8 is proposed.
  save.ProposeNumber();
  EXPECT_EQ(header["BillNo1"].AsString(), "SV/8");
  other(8);  // saved on another computer while this bill was typed
  // The post tests the number as the bill form's does.
  EXPECT_THROW(save.Write(Data(), {&header}, [&] {
    // The number is tested again here because 8 was free when proposed and is taken by now.
    // Throwing before Post keeps the header unwritten, and the EAbort passes out through Write.
    if (!save.NumberRefusal().empty()) throw EAbort();
    header.Post();
  }), EAbort);
  // The refused bill is still in entry with the number it had; it is not moved on to SV/9 by
  // itself.
  EXPECT_EQ(header.State(), TDataSetState::dsInsert);
  EXPECT_EQ(header["BillNo1"].AsString(), "SV/8");
  // The two rows are the other computer's 7 and 8.
  EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT count(*) FROM trn_Srv")), 2);
}

}  // namespace
}  // namespace tarn
