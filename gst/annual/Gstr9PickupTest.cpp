#include "gst/annual/Gstr9Pickup.h"

#include <gtest/gtest.h>

#include "gst/annual/Gstr9Fixture.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using test::ExpectGstr9Cells;
using test::V;

class Gstr9Pickup : public test::TGstr9Fixture {
 protected:
  TGstr9Pickup PickUp(TGstr9Year& year, const TGstr9TaxPaidSource& paid = HandWrittenGstr3b) {
    OpenGstr9Year(Data(), 2017, year);
    return PickupFromTransactions(Data(), 1, 2017, year, paid);
  }
  std::string Hsn(const char* table) {
    return test::RowsText(Data(), std::string("SELECT HSN, ItemName, UQC, Qty, Rate, Amt, IGST, CGST, SGST, Cess FROM ") +
                                      table + " WHERE FinYearID = 2017 ORDER BY mainID");
  }
};

// Tables 4 to 6 of the fixture year as worked out by hand from its documents
// (each line below names the documents a cell adds up).
const std::map<std::string, std::string> kTables4To8 = {
    // 4A: the IGST sale to an unregistered buyer, the service bill, the bill of a missing account.
    {"4A1", "2900"}, {"4A2", "504"}, {"4A3", "9"}, {"4A4", "9"}, {"4A5", "10"},
    // 4B: the sale of 01-07-2017 (not that of 30-06), the cash sale typed "RR", the job-work bill.
    {"4B1", "3000"}, {"4B2", "0"}, {"4B3", "270"}, {"4B4", "270"}, {"4B5", "0"},
    // 4C: the export with payment, with its round-off, its central tax left out; 4D the SEZ supply.
    {"4C1", "3000.4"}, {"4C2", "540"}, {"4C5", "0"}, {"4D1", "4000"}, {"4D2", "480"}, {"4D5", "0"},
    // 4G: both self invoices, the one before July too.
    {"4G1", "4100"}, {"4G2", "0"}, {"4G3", "369"}, {"4G4", "369"},
    // 4I: the GST return (the NGST return adds nothing).
    {"4I1", "200"}, {"4I2", "0"}, {"4I3", "18"}, {"4I4", "18"}, {"4I5", "0"},
    {"4H1", "17000.4"}, {"4H2", "1524"}, {"4H3", "648"}, {"4H4", "648"}, {"4H5", "10"},
    {"4M1", "-200"}, {"4M3", "-18"}, {"4M4", "-18"},
    {"4N1", "16800.4"}, {"4N2", "1524"}, {"4N3", "630"}, {"4N4", "630"}, {"4N5", "10"},
    // 5A: both exports under bond, 600 + 900; no sale is nil rated (5E).
    {"5A1", "1500"}, {"5B1", "700"}, {"5D1", "800"}, {"5F1", "1100"},
    // 5H: the credit note on an inward supply; 5I the purchase return and the debit note.
    {"5H1", "50"}, {"5H2", "0"}, {"5H3", "4.5"}, {"5H4", "4.5"}, {"5H5", "0"},
    {"5I1", "2100"}, {"5I2", "0"}, {"5I3", "189"}, {"5I4", "189"}, {"5I5", "0"},
    {"5G1", "4100"}, {"5L1", "2050"}, {"5L3", "184.5"}, {"5L4", "184.5"},
    {"5M1", "6150"}, {"5M3", "184.5"}, {"5M4", "184.5"},
    {"5N1", "18850.4"}, {"5N2", "1524"}, {"5N3", "445.5"}, {"5N4", "445.5"}, {"5N5", "10"},
    // 6A: every purchase and other inward supply taken into table 6.
    {"6A1", "2368"}, {"6A2", "2195"}, {"6A3", "2195"}, {"6A4", "55"},
    {"6Ba1", "0"}, {"6Ba2", "1800"}, {"6Ba3", "1800"}, {"6Ba4", "0"},
    // 6Bb: the one-line supply of capital goods, the multi-line import of capital goods.
    {"6Bb1", "340"}, {"6Bb2", "0"}, {"6Bb3", "0"}, {"6Bb4", "5"},
    // 6Ca: the locked purchase and the two locked supplies from unregistered persons.
    {"6Ca1", "0"}, {"6Ca2", "395"}, {"6Ca3", "395"}, {"6Ca4", "0"},
    {"6Cc2", "369"}, {"6Cc3", "369"},
    // 6Ea: the import of goods and both imports of services.
    {"6Ea1", "2016"}, {"6Ea4", "50"},
    {"6I1", "2356"}, {"6I2", "2564"}, {"6I3", "2564"}, {"6I4", "55"},
    {"6J1", "-12"}, {"6J2", "369"}, {"6J3", "369"},
    {"6O1", "2356"}, {"6O2", "2564"}, {"6O3", "2564"}, {"6O4", "55"},
    {"7J1", "2356"}, {"7J2", "2564"}, {"7J3", "2564"}, {"7J4", "55"},
    {"8B1", "340"}, {"8B2", "1800"}, {"8B3", "1800"}, {"8B4", "5"},
    {"8D1", "-340"}, {"8D2", "-1800"}, {"8D3", "-1800"}, {"8D4", "-5"},
    {"8H1", "2016"}, {"8H4", "50"}, {"8I1", "-2016"}, {"8I4", "-50"},
};

// Table 17: two lines of the shirt at 18 % less its return, one at 5 %, the
// cloth of the VAT-mode bill; the export's line without value is left out.
const char* const kOutward =
    "6205|Shirt|PCS|14|18|2800|360|72|72|10; "
    "6205|Shirt|PCS|2|5|500|0|12.5|12.5|0; "
    "5208|Cloth|MTR|2.5|12|5000|600|0|0|1.5";
// Table 18: the cloth's import, purchase and return at 18 %; the composition
// dealer's line without value still counts.
const char* const kInward =
    "5208|Cloth|MTR|130|18|28000|1800|1620|1620|50; "
    "6205|Shirt|PCS|3|0|0|0|0|0|0";

TEST_F(Gstr9Pickup, TheYearsDocumentsFillTablesFourToSixAndTheHsnLines) {
  TGstr9Year year;
  const TGstr9Pickup result = PickUp(year);
  EXPECT_EQ(result.Table9Refusal, "");
  ExpectGstr9Cells(year, {4, 5, 6, 7, 8}, kTables4To8);
  // Tables the pick-up does not fill stay empty.
  ExpectGstr9Cells(year, {10, 15, 16}, {});
  EXPECT_EQ(year.LastDate->date(), QDate::currentDate());
  EXPECT_EQ(Hsn(kGstr9Outward), kOutward);
  EXPECT_EQ(Hsn(kGstr9Inward), kInward);
  // The figures are in the rows' buffers until they are posted.
  EXPECT_EQ(test::RowsText(Data(), "SELECT B1, LastDate FROM G9_Tbl4"), "|");
  PostGstr9Year(Data(), year);
  EXPECT_EQ(test::RowsText(Data(), "SELECT B1, N1 FROM G9_Tbl4"), "3000|16800.4");
}

// A row is an item's name at a rate: another item of the name adds to the
// row its first line made, under that line's code and unit; a line of an item
// missing from the master makes a row without name, code or unit.
TEST_F(Gstr9Pickup, ItemsOfOneNameShareTheirRowAndAMissingItemHasItsOwn) {
  const int rr = Party("Desai Stores", "RR");
  const int otherShirt = Item("Shirt", "6206", "NOS");
  SaleLine(Sale("2017-08-05", "G", "S", "GST", rr, {100, 0, 0, 9, 9, 0}), otherShirt, 1, 100, 0, 9, 9, 0, 9, 9);
  SaleLine(Sale("2017-08-06", "G", "S", "IGST", rr, {50, 0, 2.5, 0, 0, 0}), 9999, 2, 50, 5, 0, 0, 2.5, 0, 0);
  TGstr9Year year;
  PickUp(year);
  EXPECT_EQ(Hsn(kGstr9Outward),
            "6205|Shirt|PCS|15|18|2900|360|81|81|10; "
            "6205|Shirt|PCS|2|5|500|0|12.5|12.5|0; "
            "5208|Cloth|MTR|2.5|12|5000|600|0|0|1.5; "
            "|||2|5|50|2.5|0|0|0");
}

// A row the year had is rounded by the first line added to it, though the
// line adds nothing to a cell: the cash sale's shirt at 5 % into a row kept
// with a thousandth of IGST and of cess.
TEST_F(Gstr9Pickup, ARowTheYearHadIsRoundedByItsFirstLineWhereTheLineAddsNothing) {
  Row(kGstr9Outward, {{"FinYearID", V(2017)}, {"HSN", V("6205")}, {"ItemName", V("Shirt")}, {"UQC", V("PCS")},
                      {"Rate", V(5.0)}, {"Qty", V(0.0004)}, {"IGST", V(0.003)}, {"Cess", V(0.004)}});
  TGstr9Year year;
  PickUp(year);
  EXPECT_EQ(Hsn(kGstr9Outward),
            "6205|Shirt|PCS|2|5|500|0|12.5|12.5|0; "
            "6205|Shirt|PCS|14|18|2800|360|72|72|10; "
            "5208|Cloth|MTR|2.5|12|5000|600|0|0|1.5");
}

// The year's GSTR-3B reads the sale bills and their lines for the pick-up in
// its own passes: its cells are those it has alone, the bills it hands on are
// those from the GST start in the order of their keys, the lines every line
// in the table's order (each after its key and gross), and the reads meant
// for the while run once; a month's return hands on nothing and runs
// nothing. The pick-up through it, inside the transaction that cleared its
// year, fills every table as from passes of its own.
TEST_F(Gstr9Pickup, TheYearsGstr3bReadsTheSalesOnceForThePickupAndEveryFigureStays) {
  Doc("trn_Util", {{"iMonth", V(7)}, {"TrDate", V("2017-07-31")}});
  TGstr3bYear alone(&Data());
  ASSERT_EQ(alone.Compute(), TGstr3bMonth::TOutcome::Computed) << alone.Refusal();
  std::vector<std::string> bills, lines;
  int meanwhile = 0;
  TGstr3bSaleRider rider;
  rider.billColumns = "b.mainID";
  rider.lineColumns = "d.mainID";
  rider.bill = [&](const TRowView& r, int c) { bills.push_back(std::to_string(r.Integer(c))); };
  rider.line = [&](const TRowView& r, int c) {
    lines.push_back(std::to_string(r.Integer(c)) + " of " + std::string(r.Text(0)) + " " + std::string(r.Text(1)));
  };
  rider.linesAfresh = [&] { lines.clear(); };
  rider.meanwhile = [&] { ++meanwhile; };
  TGstr3bMonth month(&Data());
  month.CarrySales(&rider);
  ASSERT_EQ(month.Compute(7), TGstr3bMonth::TOutcome::Computed) << month.Refusal();
  EXPECT_FALSE(rider.taken);
  EXPECT_TRUE(bills.empty() && lines.empty());
  EXPECT_EQ(meanwhile, 0);

  TGstr3bYear carrying(&Data());
  carrying.CarrySales(&rider);
  ASSERT_EQ(carrying.Compute(), TGstr3bMonth::TOutcome::Computed);
  EXPECT_TRUE(rider.taken);
  EXPECT_EQ(meanwhile, 1);
  EXPECT_EQ(carrying.Cells(), alone.Cells());
  auto joined = [](const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : "; ") + k;
    return text;
  };
  EXPECT_EQ(joined(bills), test::RowsText(Data(), "SELECT mainID FROM trn_Sale WHERE BillDate >= '2017-07-01' "
                                                  "ORDER BY mainID"));
  EXPECT_EQ(joined(lines), test::RowsText(Data(), "SELECT mainID || ' of ' || IFNULL(ParentID, '') || ' ' || "
                                                  "IFNULL(Gross, '') FROM trn_SaleDetail ORDER BY mainID"));

  TGstr9Year year;
  TGstr9Pickup result;
  Data().InTransaction([&] {
    DeleteGstr9Year(Data(), 2017);
    result = PickUp(year, YearGstr3bSource(Data()));
  });
  EXPECT_EQ(result.Table9Refusal, "");
  ExpectGstr9Cells(year, {4, 5, 6, 7, 8}, kTables4To8);
  EXPECT_EQ(Hsn(kGstr9Outward), kOutward);
  EXPECT_EQ(Hsn(kGstr9Inward), kInward);
  EXPECT_EQ(test::Gstr9Shown(year, "9B1"),
            test::Figure(R2(static_cast<long double>(alone.Cell("61b1")) + alone.Cell("31d3"))));
}

TEST_F(Gstr9Pickup, TableNineTakesTheYearsGstr3bWithTheReverseChargeAsPaidInCash) {
  TGstr9Year year;
  PickUp(year);
  ExpectGstr9Cells(year, {9}, {{"9A1", "1000"}, {"9A2", "700"}, {"9A3", "300"}, {"9A4", "0"}, {"9A5", "0"},
                               {"9B1", "869"},  {"9B2", "519"}, {"9B3", "100"}, {"9B4", "250"},
                               {"9C1", "869"},  {"9C2", "619"}, {"9C3", "0"},   {"9C5", "250"},
                               {"9D1", "10"},   {"9D2", "0"},   {"9D6", "10"},
                               {"9E1", "10"},   {"9F1", "200"}, {"9G1", "0"},   {"9H1", "0"}});
}

TEST_F(Gstr9Pickup, ARefusedGstr3bLeavesTableNineEmptyAndSaysWhy) {
  // The year has no utilization row for its first month: the real GSTR-3B refuses.
  TGstr9Year year;
  const TGstr9Pickup result = PickUp(year, [this] { return YearGstr3bTaxPaid(Data()); });
  EXPECT_EQ(result.Table9Refusal, kUtilizationBeforeYearForm3B);
  ExpectGstr9Cells(year, {9}, {});
  ExpectGstr9Cells(year, {4, 5, 6, 7, 8}, kTables4To8);
  EXPECT_EQ(Hsn(kGstr9Outward), kOutward);
}

TEST_F(Gstr9Pickup, PickingUpAfreshTwiceGivesTheSameYearAndAFailureChangesNothing) {
  TGstr9Year year;
  OpenGstr9Year(Data(), 2017, year);
  year.Set(7, "A1", 25);  // typed by hand: a fresh pick-up removes it
  PostGstr9Year(Data(), year);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    PickUpYearAfresh(Data(), 1, 2017, year, HandWrittenGstr3b);
    ExpectGstr9Cells(year, {4, 5, 6, 7, 8}, kTables4To8);
    EXPECT_EQ(Hsn(kGstr9Outward), kOutward);
    EXPECT_EQ(Hsn(kGstr9Inward), kInward);
    EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM G9_Tbl4"), "1");
    PostGstr9Year(Data(), year);
  }
  // A source that fails half-way: the year's rows and lines are as they were.
  const std::string before = test::RowsText(Data(), "SELECT * FROM G9_Tbl4") + Hsn(kGstr9Outward);
  EXPECT_THROW(PickUpYearAfresh(Data(), 1, 2017, year,
                                []() -> TGstr9TaxPaid { throw EDatabaseError("the file went away"); }),
               EDatabaseError);
  EXPECT_EQ(test::RowsText(Data(), "SELECT * FROM G9_Tbl4") + Hsn(kGstr9Outward), before);
  EXPECT_EQ(test::Gstr9Shown(year, "4B1"), "3000");
}

}  // namespace
}  // namespace tarn

#include "gst/monthly/ReverseCharge.h"
#include "gst/monthly/ReverseChargeFixture.h"

namespace tarn {
namespace {

// The reverse charge of October 2017 as the month's self invoices settle it:
// the unregistered dealer's bill counts in 6C only once its self invoice has
// locked it, and the self invoice's tax is row 4G and the credit of 6Cc.
class Gstr9ReverseCharge : public test::TReverseChargeFixture {};

TEST_F(Gstr9ReverseCharge, TheSelfInvoicesAreRow4GAndTheirCreditRow6Cc) {
  Purchase("2017-10-05", "U-1", {{cloth, 10, 100, 1000}});  // owes 90 + 90 at 18 %
  const TGstr9TaxPaidSource noTaxPaid = [] { return TGstr9TaxPaid{"not asked", {}}; };
  TGstr9Year before;
  PickUpYearAfresh(Data(), 1, 2017, before, noTaxPaid);
  ExpectGstr9Cells(before, {4, 5, 6, 7, 8}, {});

  TReverseChargeMonth month(Data());
  month.Refresh(10);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.Generate(), 1);
  TGstr9Year after;
  PickUpYearAfresh(Data(), 1, 2017, after, noTaxPaid);
  ExpectGstr9Cells(after, {4, 5, 6, 7, 8},
                   {{"4G1", "1000"}, {"4G2", "0"},  {"4G3", "90"},  {"4G4", "90"},  {"4H1", "1000"}, {"4H3", "90"},
                    {"4H4", "90"},   {"4N1", "1000"}, {"4N3", "90"}, {"4N4", "90"},  {"6A1", "0"},    {"6A2", "0"},
                    {"6A3", "0"},    {"6A4", "0"},    {"6Ca1", "0"}, {"6Ca2", "0"},  {"6Ca3", "0"},   {"6Ca4", "0"},
                    {"6Cc2", "90"},  {"6Cc3", "90"},  {"6I2", "90"}, {"6I3", "90"},  {"6J2", "90"},   {"6J3", "90"},
                    {"6O2", "90"},   {"6O3", "90"},   {"7J2", "90"}, {"7J3", "90"}});
}

}  // namespace
}  // namespace tarn
