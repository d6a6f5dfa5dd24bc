// The job-work bill's line computation: the sale's line chain in its job-work
// way on a trn_JobDtl line, with the figures of the job-work bill's own
// examples, and its rate proposal from earlier job-work bills. Its totals and
// round-off are the service bill's (ServiceLineChainTest).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "documents/LineChainFixture.h"

namespace tarn {
namespace {

constexpr int kDyeing = 1;    // SaleRate 100, 18 % in force
constexpr int kPrinting = 2;  // SaleRate 50, 18 %, billed to party 7 at 120 and to party 8 at 95 since
constexpr int kParty = 7, kNewParty = 9;

// Puts one item without any bill (1) and one with job-work history (2) in the data file, so a
// proposed rate shows by its figure which source it came from: 50 the item, 120 the party, 95 the
// latest job-work bill, 300 a sale.
class JobworkLineChain : public test::LineChainFixture {
 protected:
  void SetUp() override {
    LineChainFixture::SetUp();
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, ItemTypeID, SaleRate) VALUES"
        " (1, 'DYEING', 'Jobwork', 100), (2, 'PRINTING', 'Service with Goods', 50)");
    Data().ExecSQL(
        "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (1, '2017-07-01', 18), (2, '2017-07-01', 18)");
    // Earlier job-work bills: printing to this party at 120, then to another at 95.
    Data().ExecSQL(
        "INSERT INTO trn_Job (mainID, Flag, PartyID, BillDate) VALUES (1, 'I', 7, '2024-05-01'), (2, 'I', 8, "
        "'2024-05-20');"
        "INSERT INTO trn_JobDtl (ParentID, ItemID, Rate) VALUES (1, 2, 120), (2, 2, 95)");
    // A sale of the item counts for no job-work rate.
    Data().ExecSQL(
        "INSERT INTO trn_Sale (mainID, Flag, PartyID, BillDate) VALUES (1, 'S', 7, '2024-06-01');"
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, Rate) VALUES (1, 2, 300)");
    OpenLines("trn_JobDtl");
  }
  // Starts from the fixture's GST bill and takes over only the three job-work settings of
  // ForJobworkBill, so the cases run with the program's own flags. The party is 7, the one billed
  // at 120.
  static TSaleLineContext Bill(const char* type) {
    TSaleLineContext c = GSTModeBill(type);
    const TSaleLineContext job = TSaleLineContext::ForJobworkBill();
    c.ServiceLine = job.ServiceLine;
    c.JobworkLine = job.JobworkLine;
    c.RateFrom = job.RateFrom;
    c.PartyID = kParty;
    return c;
  }
};

TEST_F(JobworkLineChain, TheLineFromTheItemToItsNetByTypeAndOptions) {
  using TSetup = std::function<void(TSaleLineContext&)>;
  using TFigures = std::vector<std::pair<std::string, double>>;
  // The steps are typed in the order listed, and the order matters: choosing the item proposes a
  // rate, so a Rate step has to follow ItemID to replace it.
  struct TCase {
    const char* name;
    const char* type;
    TSetup setup;
    TFigures steps, expected;
  };
  const TSetup none = [](TSaleLineContext&) {};
  // With 10 % added and 5 % less on 1000, the deduction is taken on 1100 and gives 55, so Gross is
  // 1045. Without this setting it is taken on 1000, giving 50 and 1050.
  const TSetup compound = [](TSaleLineContext& c) { c.ALOn_SL = "Net"; };
  const TSetup master = [](TSaleLineContext& c) { c.RateFrom = "Master"; };
  // The bill is still party 7's, yet 95 is expected from party 8's bill, because that one is dated
  // later. The sale at 300 is later still and must not win.
  const TSetup last = [](TSaleLineContext& c) { c.RateFrom = "Last"; };
  const TSetup partyItem = [](TSaleLineContext& c) { c.RateFrom = "Party+Item"; };
  // Party 9 has no earlier bill, so the search by party and item finds nothing and the item's
  // SaleRate of 50 is left.
  const TSetup newParty = [](TSaleLineContext& c) { c.PartyID = kNewParty; };
  // Each half tax on 1000.11 is 90.0099 and goes up to 91, not to the nearest 90; Net is then
  // 1000.11 + 91 + 91 = 1182.11.
  const TSetup wholeTax = [](TSaleLineContext& c) { c.O_IsRound = "Yes"; };
  const std::vector<TCase> cases = {
      {"GST: CGST and SGST at half the rate",
       "GST",
       master,
       {{"ItemID", kDyeing}, {"Quantity", 10}, {"Rate", 100}},
       {{"Amount", 1000}, {"CGSTRt", 9}, {"CGSTAmt", 90}, {"SGSTAmt", 90}, {"IGSTRt", 0}, {"Net", 1180}}},
      {"IGST: the whole rate",
       "IGST",
       master,
       {{"ItemID", kDyeing}, {"Quantity", 10}, {"Rate", 100}},
       {{"IGSTRt", 18}, {"IGSTAmt", 180}, {"CGSTRt", 0}, {"SGSTRt", 0}, {"Net", 1180}}},
      {"a tax of 90.01 raised to 91",
       "GST",
       wholeTax,
       {{"ItemID", kDyeing}, {"Quantity", 1}, {"Rate", 1000.11}},
       {{"CGSTAmt", 91}, {"SGSTAmt", 91}, {"Net", 1182.11}}},
      {"Party+Item: this party's last rate", "GST", partyItem, {{"ItemID", kPrinting}}, {{"Rate", 120}}},
      {"an empty RateFrom is Party+Item", "GST", none, {{"ItemID", kPrinting}}, {{"Rate", 120}}},
      {"a party that never had it: the item's rate", "GST", newParty, {{"ItemID", kPrinting}}, {{"Rate", 50}}},
      {"Last: the latest rate on any job-work bill", "GST", last, {{"ItemID", kPrinting}}, {{"Rate", 95}}},
      {"Master: always the item's rate", "GST", master, {{"ItemID", kPrinting}}, {{"Rate", 50}}},
      {"the typed rate replaces the proposed one",
       "GST",
       none,
       {{"ItemID", kPrinting}, {"Rate", 10}, {"Quantity", 3}},
       {{"Amount", 30}, {"Net", 35.4}}},
      {"additions compound on Net",
       "GST",
       compound,
       {{"ItemID", kDyeing}, {"AddPer1", 10}, {"LessPer1", 5}, {"Quantity", 10}, {"Rate", 100}},
       {{"Add1", 100}, {"Less1", 55}, {"TotalAdjust", 45}, {"Gross", 1045}}},
      {"additions on the amount",
       "GST",
       none,
       {{"ItemID", kDyeing}, {"AddPer1", 10}, {"LessPer1", 5}, {"Quantity", 10}, {"Rate", 100}},
       {{"Add1", 100}, {"Less1", 50}, {"TotalAdjust", 50}, {"Gross", 1050}}},
      {"typed fractions: the sums rounded",
       "GST",
       master,
       {{"ItemID", kDyeing}, {"Quantity", 10}, {"Rate", 100}, {"Add1", 10.005}, {"Less1", 0.001}},
       {{"TotalAdjust", 10}, {"Gross", 1010}}},
      {"a negative quantity gives negative taxes",
       "GST",
       master,
       {{"ItemID", kDyeing}, {"Quantity", -1}, {"Rate", 100}},
       {{"CGSTAmt", -9}, {"SGSTAmt", -9}, {"Net", -118}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSaleLineContext context = Bill(c.type);
    c.setup(context);
    Start(context);
    Run(c.steps);
    // The tolerance is far below a paisa, so an unrounded 10.004 would fail where 10 is expected.
    for (const auto& [field, value] : c.expected) EXPECT_NEAR(V(field), value, 1e-9) << field;
    // Gives the line up unsaved, so that the next case starts without this one's figures.
    qDetail->Cancel();
  }
  // The service line keeps the same fractions unrounded: the switch is the job-work line's own.
  TSaleLineContext service = TSaleLineContext::ForServiceBill();
  // This context does not come from Bill, so the type and date have to be set here.
  service.InvType = "GST";
  service.BillDate = QDate(2024, 6, 15);
  Start(service);
  (*qDetail)["Add1"].SetAsFloat(10.005);
  (*qDetail)["Less1"].SetAsFloat(0.001);
  // 10.005 - 0.001 stays 10.004 here, while the job-work case above expects 10 from the same two
  // entries.
  EXPECT_NEAR(V("TotalAdjust"), 10.004, 1e-9);
  qDetail->Cancel();
}

}  // namespace
}  // namespace tarn
