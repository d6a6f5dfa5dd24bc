#include "gst/monthly/MonthTax.h"

#include <gtest/gtest.h>

#include "gst/monthly/MonthlyFixture.h"

namespace tarn {
namespace {

using test::TColumnValues;
using test::V;

class MonthTax : public test::TMonthlyFixture {
 protected:
  // One document or voucher of every kind in June of the year, each with its
  // own amounts, and the rows that must not count beside them.
  void JuneOfEveryKind(int y) {
    const std::string d = std::to_string(y) + "-06-15";
    const std::string lastYear = std::to_string(y - 1) + "-06-15";
    Doc("trn_Sale", With(Taxes("BillDate", d, 1000, 100, 100, 10), {{"Flag", V("S")}, {"InvTypeID", V("GST")}}));
    Doc("trn_Sale", With(Taxes("BillDate", d, 200, 20, 20, 2), {{"Flag", V("R")}, {"InvTypeID", V("GST")}}));
    Doc("trn_Sale", With(Taxes("BillDate", d, 5000, 500, 500, 50), {{"Flag", V("S")}, {"InvTypeID", V("VAT")}}));
    Doc("trn_Sale", With(Taxes("BillDate", lastYear, 7777, 777, 777, 77), {{"Flag", V("S")}}));
    Doc("trn_Job", Taxes("BillDate", d, 300, 30, 30, 3));
    Doc("trn_Srv", Taxes("BillDate", d, 400, 40, 40, 4));
    Doc("trn_OOS", Taxes("BillDate", d, 50, 5, 5, 0.5));
    Doc("trn_RCM", Taxes("BillDate", d, 60, 6, 6));
    Purchase(d, "P", "GST", 700, 70, 70, 7, 1);
    Purchase(d, "P", "URD", 9000, 900, 900, 90, 0);
    Purchase(d, "R", "GST", 80, 8, 8, 0.8, 0.2);
    Purchase(d, "P", "VAT", 9000, 900, 900, 90, 0);
    Doc("trn_Adv", With(Taxes("AdvDate", d, 11, 1.1, 1.1), {{"Type", V("D")}, {"IsReturn", V("Inward")}}));
    Doc("trn_Adv", With(Taxes("AdvDate", d, 12, 1.2, 1.2), {{"Type", V("D")}, {"IsReturn", V("Outward")}}));
    Doc("trn_Adv", With(Taxes("AdvDate", d, 13, 1.3, 1.3), {{"Type", V("C")}, {"IsReturn", V("Inward")}, {"IsRev", V("No")}}));
    Doc("trn_Adv", With(Taxes("AdvDate", d, 14, 1.4, 1.4), {{"Type", V("C")}, {"IsReturn", V("Outward")}, {"IsRev", V("Yes")}}));
    Doc("trn_OIS", With(Taxes("BillDate", d, 15, 1.5, 1.5, 0.15), {{"InvTypeID", V("GST")}}));
    Doc("trn_OIS", With(Taxes("BillDate", d, 9000, 900, 900, 90), {{"InvTypeID", V("URD")}}));
    Doc("trn_OI", With(Taxes("BillDate", d, 16, 0, 0, 0.16), {{"InvTypeID", V("IGST")}}));
    Doc("trn_OI", With(Taxes("BillDate", d, 9000, 0, 0, 90), {{"InvTypeID", V("URD")}}));
    const TColumnValues pay = {{"PayDate", V(d.c_str())}, {"IGSTAmt", V(17.0)}, {"CGSTAmt", V(1.7)}, {"SGSTAmt", V(1.7)}};
    Doc("trn_PayRec", With(pay, {{"Tag", V("P")}, {"TaxType", V("GST")}, {"R_U", V("R")}}));
    Doc("trn_PayRec", With(pay, {{"Tag", V("P")}, {"TaxType", V("GST")}, {"R_U", V("U")}}));
    Doc("trn_PayRec", With(pay, {{"Tag", V("R")}, {"TaxType", V("GST")}, {"R_U", V("R")}}));
    // Tax lines of a registered supplier's tax; an unregistered one's and a credit line do not count.
    Journal(d, 0, {{CGSTInputAccountID, "Dr", 18}, {IGSTInputAccountID, "Dr", 19}, {CGSTOutputAccountID, "Cr", 37}},
            "T", 1);
    Journal(d, 0, {{CGSTInputAccountID, "Dr", 9000}}, "T", 0);
    Journal(d, 2, {{CGSTInputAccountID, "Dr", 500}, {CGSTOutputAccountID, "Cr", 200}});
    Journal(d, 1, {{IGSTInputAccountID, "Dr", 21}, {IGSTOutputAccountID, "Cr", 22}, {SGSTInputAccountID, "Cr", 3},
                   {SGSTOutputAccountID, "Dr", 4}});
    Doc("trn_Adv", With(Taxes("AdvDate", d, 23, 2.3, 2.3), {{"Type", V("R")}}));
    Doc("trn_Adv", With(Taxes("AdvDate", d, 24, 2.4, 2.4), {{"Type", V("A")}}));
  }
  static void ExpectHeads(const TTaxHeads& got, const TTaxHeads& want, const char* figure) {
    for (int h = 0; h < kTaxHeadCount; ++h) EXPECT_NEAR(got[h], want[h], 1e-9) << figure << " " << kTaxHeadNames[h];
  }
};

// Every source of the month in its place and with its sign; the purchase
// returns and the inward notes move to the credit side in a year starting
// 2018 with the option on, and in every year from 2019.
TEST_F(MonthTax, EverySourceCountsWithItsSignWhereTheYearPutsIt) {
  struct TCase {
    int fromYear;
    const char* prRed;
    TTaxHeads output, credit;
  };
  // Worked by hand from the amounts above. Output, switch off: sales 1000 -
  // 200, job 300, service 400, other supplies 50, purchase return 80, debit
  // notes 11 + 12, credit notes -13 + 14, advances 23 - 24, journal output
  // correction 22 (SGST: -4): IGST 1675. Credit: purchase 700, other inward 15
  // + 16, payment 17, tax journal 19, self invoice 60, correction 21: 848.
  // Switch on: the return (80) and the inward notes (11, -13) leave the
  // output and lower or raise the credit instead.
  const TCase cases[] = {
      {2018, "No", {1675, 165.3, 161.3, 16.5}, {848, 97.2, 76.2, 8.31}},
      {2018, "Yes", {1597, 157.5, 153.5, 15.5}, {766, 89, 68, 7.31}},
      {2019, "No", {1597, 157.5, 153.5, 15.5}, {766, 89, 68, 7.31}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromYear) + " " + c.prRed);
    ClearVouchers();
    UseYear(c.fromYear, c.prRed);
    JuneOfEveryKind(c.fromYear);
    TDMGSTUtilization m;
    m.ComputeMonth(6, c.fromYear);
    ExpectHeads(m.OutputTax, c.output, "OutputTax");
    ExpectHeads(m.ReverseChargeTax, {60, 6, 6, 0}, "ReverseChargeTax");
    ExpectHeads(m.MonthCredit, c.credit, "MonthCredit");
    ExpectHeads(m.OpeningAdjustment, {0, 700, 0, 0}, "OpeningAdjustment");
    ExpectHeads(m.FirstMonthOpening, {0, 0, 0, 0}, "FirstMonthOpening");  // June opens nothing
    // Another month of the same year holds none of it; a new call starts from zero.
    m.ComputeMonth(7, c.fromYear);
    for (const TTaxHeads* f : {&m.OutputTax, &m.ReverseChargeTax, &m.MonthCredit, &m.OpeningAdjustment})
      ExpectHeads(*f, {0, 0, 0, 0}, "July");
  }
}

// The journal marked "Opening B/F Change" moves the credit brought forward;
// the same journal marked for the month's ITC and output corrects both.
TEST_F(MonthTax, AJournalsTaxEffectDecidesWhatItCorrects) {
  UseYear(2019);
  for (int option : {2, 1}) {
    ClearVouchers();
    Journal("2019-08-10", option, {{CGSTInputAccountID, "Dr", 500}, {CGSTOutputAccountID, "Cr", 200}});
    TDMGSTUtilization m;
    m.ComputeMonth(8, 2019);
    if (option == 2) {
      ExpectHeads(m.OpeningAdjustment, {0, 700, 0, 0}, "OpeningAdjustment");
      ExpectHeads(m.MonthCredit, {0, 0, 0, 0}, "MonthCredit");
      ExpectHeads(m.OutputTax, {0, 0, 0, 0}, "OutputTax");
    } else {
      ExpectHeads(m.OpeningAdjustment, {0, 0, 0, 0}, "OpeningAdjustment");
      ExpectHeads(m.MonthCredit, {0, 500, 0, 0}, "MonthCredit");
      ExpectHeads(m.OutputTax, {0, 200, 0, 0}, "OutputTax");
    }
  }
}

// July 2017 and April from 2018 open the chain with the input accounts'
// openings; a credit-side opening is credit owed back and lowers it.
TEST_F(MonthTax, OpeningMonthsTakeTheInputAccountsOpenings) {
  struct TCase {
    int fromYear, month;
    bool opening;
  };
  const TCase cases[] = {{2017, 7, true}, {2019, 4, true}, {2018, 4, true}, {2017, 4, false}, {2017, 8, false},
                         {2019, 5, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.fromYear));
    ClearVouchers();
    UseYear(c.fromYear);
    Opening(IGSTInputAccountID, 1500, "Dr", c.fromYear);
    Opening(CGSTInputAccountID, 250.5, "Dr", c.fromYear);
    Opening(SGSTInputAccountID, 40, "Cr", c.fromYear);  // owed back
    Opening(CGSTOutputAccountID, 999, "Cr", c.fromYear);  // not an input account
    Opening(CessInputAccountID, 777, "Dr", c.fromYear + 1);  // another year's
    EXPECT_EQ(IsOpeningMonth(c.month, c.month <= 3 ? c.fromYear + 1 : c.fromYear), c.opening);
    TDMGSTUtilization m;
    m.ComputeMonth(c.month, c.fromYear);
    ExpectHeads(m.FirstMonthOpening, c.opening ? TTaxHeads{1500, 250.5, -40, 0} : TTaxHeads{0, 0, 0, 0},
                "FirstMonthOpening");
  }
}

}  // namespace
}  // namespace tarn
