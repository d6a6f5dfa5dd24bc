#include "gst/monthly/ReverseCharge.h"

#include <gtest/gtest.h>

#include "gst/monthly/ReverseChargeFixture.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using test::Figure;
using test::V;

class ReverseCharge : public test::TReverseChargeFixture {
 protected:
  static std::string Shown(const TRCMRow& r) {
    return r.ModuleName + "|" + r.DocNo + "|" + r.DocDate.toString("yyyy-MM-dd").toStdString() + "|" + r.AccountName +
           "|" + r.PartyName + "|" + Figure(r.Gross) + "|" + Figure(r.Us93) + "|" + Figure(r.Us94) + "|" +
           Figure(r.xTax) + "|" + r.sRate + "|" + r.Flag + "|" + Figure(r.CGST) + "|" + Figure(r.SGST) + "|" +
           Figure(r.IGST);
  }
  static std::string Listed(const TReverseChargeMonth& m) {
    std::string out;
    for (const TRCMRow& r : m.Rows) out += Shown(r) + "\n";
    return out;
  }
  std::string Invoices() {
    return Rows("SELECT BillNo, BillNo1, BillDate, Type, Gross, CGST, SGST, IGST, Net FROM trn_RCM "
                "WHERE BillDate >= '2017-10-01' ORDER BY BillNo");
  }
  std::string Lines(int billNo) {
    return Rows("SELECT d.PartyID, d.Gross, d.Rate, d.CGST, d.SGST, d.IGST, d.Net, d.Qty, d.itmRate FROM trn_RCMDtl d "
                "JOIN trn_RCM r ON r.mainID = d.ParentID WHERE r.BillNo = " + std::to_string(billNo) +
                " ORDER BY d.mainID");
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
  std::string Id(long long id) { return std::to_string(id); }
};

// The month's list: every kind of voucher that owes reverse charge, its tax
// worked out but not yet owed, by date and number; locked, exempt, collected,
// registered and other months' vouchers are left out. An empty lock is no lock.
TEST_F(ReverseCharge, RefreshListsEveryOwingVoucherOfTheMonthWithItsTax) {
  Pay("2017-10-03", "P-1", GTAAccountID, 1000, 18, true);
  Pay("2017-10-03", "P-3", labour, 100, 5, true, std::nullopt);
  Pay("2017-10-03", "P-2", labour, 2000, 18, false);
  Pay("2017-10-03", "P-9", labour, 2000, 18, false, 1);   // locked
  Pay("2017-10-03", "P-8", exempt, 2000, 18, false);      // an exempt account
  Pay("2017-10-03", "P-7", supplier, 2000, 18, false);    // not an expense account
  Pay("2017-11-02", "P-6", labour, 2000, 18, false);      // another month
  TaxJournal("2017-10-04", 7, labour, 500, 12);
  TaxJournal("2017-10-04", 8, labour, 500, 12, 1);        // a registered supplier's tax
  const long long bill = Purchase("2017-10-05", "U-1", {{cloth, 10, 100, 1000}, {thread, 4, 100, 400}, {loose, 1, 100, 100}});
  Purchase("2017-10-05", "U-9", {{cloth, 1, 100, 100}}, 1);
  Purchase("2017-10-05", "U-8", {{loose, 1, 100, 100}});  // no rated item
  Supply("2017-10-06", "T-2", GTAAccountID, 750.01, 5, "GST");
  Supply("2017-10-06", "T-1", GTAAccountID, 750.00, 5, "GST");
  Supply("2017-10-06", "T-3", GTAAccountID, 5000, 5, "GST", "Yes");  // the transporter collected the tax
  Supply("2017-10-07", "S-1", labour, 1000, 18, "IOS");
  Supply("2017-10-07", "S-2", labour, 1000, 18, "GST");                // a registered supplier
  const long long many = Supplies("2017-10-08", "M-1", "URD", {{labour, 300, 12}, {advocate, 200, 18}});
  Supplies("2017-10-08", "M-9", "URD", {{labour, 300, 12}}, 1);
  Supply("2017-10-09", "T-4", GTAAccountID, 1000, 5, "GST", "No", std::nullopt);

  TReverseChargeMonth month(Data());
  month.Refresh(10);
  EXPECT_EQ(month.MonthStart, QDate(2017, 10, 1));
  EXPECT_EQ(month.MonthEnd, QDate(2017, 10, 31));
  EXPECT_EQ(Listed(month),
            "PYMT|P-1|2017-10-03|Transportation Charges A/c. (GTA)||1000|1000|0|180|18 *|I|0|0|180\n"
            "PYMT|P-2|2017-10-03|Labour Charges||2000|0|2000|360|18|G|180|180|0\n"
            "PYMT|P-3|2017-10-03|Labour Charges||100|0|100|5|5|I|0|0|5\n"
            "JRNL|7|2017-10-04|Labour Charges|Ramesh Kumar|500|0|500|60|12|G|30|30|0\n"
            "PURC|U-1|2017-10-05|URD Purchase A/c.|Ramesh Kumar|1400|0|1400|200|9,2.5|P|100|100|0\n"
            "OIS|T-1|2017-10-06|URD Purchase A/c.|Road Carriers|750|750|0|0|5|W|0|0|0\n"
            "OIS|T-2|2017-10-06|URD Purchase A/c.|Road Carriers|750.01|750.01|0|37.5|5|W|18.75|18.75|0\n"
            "OIS|S-1|2017-10-07|URD Purchase A/c.|Road Carriers|1000|0|1000|180|18|W|0|0|180\n"
            "OISM|M-1|2017-10-08|URD Purchase A/c.|Ramesh Kumar|300|0|300|36|12|W|18|18|0\n"
            "OISM|M-1|2017-10-08|URD Purchase A/c.|Ramesh Kumar|200|200|0|36|18|W|18|18|0\n"
            "OIS|T-4|2017-10-09|URD Purchase A/c.|Road Carriers|1000|1000|0|50|5|W|25|25|0\n");
  for (const TRCMRow& r : month.Rows) {
    EXPECT_EQ(r.Tax, 0) << r.DocNo;
    EXPECT_EQ(r.Net, r.Gross) << r.DocNo;
  }
  EXPECT_EQ(month.Rows[0].AccountID, GTAAccountID);
  EXPECT_EQ(month.Rows[0].iRate, 18);
  EXPECT_EQ(month.Rows[3].AccountID, labour);
  EXPECT_EQ(month.Rows[4].ModulePK, bill);
  EXPECT_EQ(month.Rows[4].AccountID, URDPurchaseAccountID);
  EXPECT_EQ(month.Rows[8].ModulePK, many);
  EXPECT_EQ(month.Rows[9].ModulePK, many);
  EXPECT_EQ(month.Rows[9].DebitID, advocate);
  EXPECT_FALSE(month.IsCalculated);
}

// From 2019 the general payments and the GST payments are kept by different
// forms and listed under their own kinds; before, every payment is one kind.
// January to March lie in the year's second calendar year.
TEST_F(ReverseCharge, PaymentsAreListedByTheirKindOfTheYear) {
  const struct {
    int fromYear;
    int month;
    const char* date;
    const char* kinds;
  } cases[] = {{2018, 2, "2019-02-10", "PYMT PYMT "}, {2019, 2, "2020-02-10", "PYMT GPAY "},
               {2020, 11, "2020-11-10", "PYMT GPAY "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromYear);
    UseYear(c.fromYear);
    Data().ExecSQL("DELETE FROM trn_PayRec");
    Pay(c.date, "P-1", labour, 1000, 18, false, 0, "GEN");
    Pay(c.date, "P-2", labour, 1000, 18, false, 0, "GST");
    TReverseChargeMonth month(Data());
    month.Refresh(c.month);
    std::string kinds;
    for (const TRCMRow& r : month.Rows) kinds += r.ModuleName + " ";
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(month.MonthStart.year(), c.month <= 3 ? c.fromYear + 1 : c.fromYear);
  }
}

// The liability of the rows: section 9(3) always, section 9(4) only up to 13
// October 2017, and with the day limit only on days above 5000 in all.
TEST_F(ReverseCharge, CalculateMakesTheLiableRowsOweTheirTaxByTheMethod) {
  auto row = [](const char* date, double us94, double us93 = 0) {
    TRCMRow r{.DocDate = QDate::fromString(date, "yyyy-MM-dd"), .Gross = us93 + us94, .Us93 = us93, .Us94 = us94};
    r.xTax = R2(r.Gross * 0.18);
    r.Net = r.Gross;
    return r;
  };
  const struct {
    const char* what;
    std::vector<TRCMRow> rows;
    TRCMMethod method;
    const char* taxes;
  } cases[] = {
      {"three of 2000 on one day", {row("2017-10-05", 2000), row("2017-10-05", 2000), row("2017-10-05", 2000)},
       TRCMMethod::DayLimit, "360 360 360 "},
      {"4000 and 2000 on two days", {row("2017-10-05", 2000), row("2017-10-05", 2000), row("2017-10-06", 2000)},
       TRCMMethod::DayLimit, "0 0 0 "},
      {"exactly 5000", {row("2017-10-05", 3000), row("2017-10-05", 2000)}, TRCMMethod::DayLimit, "0 0 "},
      {"no limit", {row("2017-10-05", 3000), row("2017-10-13", 10)}, TRCMMethod::IgnoreDayLimit, "540 1.8 "},
      {"section 9(3) on any date", {row("2017-10-20", 0, 750.01), row("2017-10-02", 0, 100)}, TRCMMethod::DayLimit,
       "135 18 "},
      {"20 October, a day above the limit", {row("2017-10-20", 3000), row("2017-10-20", 3000)}, TRCMMethod::DayLimit,
       "0 0 "},
      {"20 October, no limit", {row("2017-10-20", 3000)}, TRCMMethod::IgnoreDayLimit, "0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TReverseChargeMonth month(Data());
    month.Rows = c.rows;
    month.Calculate(c.method);
    std::string taxes;
    for (const TRCMRow& r : month.Rows) {
      taxes += Figure(r.Tax) + " ";
      EXPECT_EQ(r.Net, R2(r.Gross + r.Tax));
    }
    EXPECT_EQ(taxes, c.taxes);
    EXPECT_TRUE(month.IsCalculated);
  }

  // 20 October under section 9(4) owes only once moved to 9(3); a row under
  // 9(3) cannot move; a row taxed by one method stays taxed under the other.
  TReverseChargeMonth month(Data());
  month.Rows = {row("2017-10-20", 3000), row("2017-10-05", 2000)};
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  EXPECT_EQ(Figure(month.Rows[0].Tax) + " " + Figure(month.Rows[1].Tax), "0 360");
  ASSERT_TRUE(month.Transfer(0));
  EXPECT_EQ(Figure(month.Rows[0].Us93) + " " + Figure(month.Rows[0].Us94) + " " + Figure(month.Rows[0].Tax), "3000 0 0");
  EXPECT_FALSE(month.Transfer(0));
  month.Calculate(TRCMMethod::DayLimit);
  EXPECT_EQ(Figure(month.Rows[0].Tax) + " " + Figure(month.Rows[1].Tax), "540 360");
  EXPECT_EQ(Figure(month.Rows[0].Net), "3540");
}

// A month of every kind of liable voucher, the year's highest number 4: the
// central-and-state invoice first, one per purchase, one per other inward
// supply, numbered on; each listed voucher locked, the untaxed also exempt.
TEST_F(ReverseCharge, GenerateWritesTheSelfInvoicesInTheirOrderAndLocksEveryListedVoucher) {
  Doc("trn_RCM", {{"BillNo", V(4)}, {"BillNo1", V("RCM-4")}, {"BillDate", V("2017-09-30")}, {"Type", V("G")}});
  const long long p1 = Pay("2017-10-03", "P-1", labour, 2000, 18, false);
  const long long p2 = Pay("2017-10-03", "P-2", labour, 1000, 12, false);
  const long long u1 = Purchase("2017-10-05", "U-1", {{cloth, 10, 100, 1000}, {loose, 1, 100, 100}});
  const long long u2 = Purchase("2017-10-06", "U-2", {{thread, 4, 100, 400}});
  const long long s1 = Supply("2017-10-07", "S-1", labour, 1000, 18, "IOS");
  const long long t1 = Supply("2017-10-07", "T-1", GTAAccountID, 750, 5, "GST");  // owes nothing
  const long long m1 = Supplies("2017-10-20", "M-1", "URD", {{labour, 300, 12}});  // after 13 October: nothing
  TReverseChargeMonth month(Data());
  month.Refresh(10);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  EXPECT_EQ(month.GenerateRefusal(), "");
  EXPECT_EQ(month.Generate(), 4);
  EXPECT_EQ(Invoices(),
            "5|RCM-5|2017-10-31|G|3000|240|240|0|3480; "
            "6|RCM-6|2017-10-31|P|1100|90|90||1280; "
            "7|RCM-7|2017-10-31|P|400|10|10||420; "
            "8|RCM-8|2017-10-31|W|1000|0|0|180|1180");
  // A line per account and rate; a purchase's every line with its item, quantity and rate.
  EXPECT_EQ(Lines(5), Id(labour) + "|2000|18|180|180|0|2360||; " + Id(labour) + "|1000|12|60|60|0|1120||");
  EXPECT_EQ(Lines(6), Id(cloth) + "|1000|18|90|90||1180|10|100; " + Id(loose) + "|100|0|0|0||100|1|100");
  EXPECT_EQ(Lines(7), Id(thread) + "|400|5|10|10||420|4|100");
  EXPECT_EQ(Lines(8), Id(labour) + "|1000|18|||180|1180||");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_PayRec ORDER BY mainID"),
            Id(p1) + "|1|; " + Id(p2) + "|1|");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_Purc ORDER BY mainID"), Id(u1) + "|1|; " + Id(u2) + "|1|");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_OIS ORDER BY mainID"), Id(s1) + "|1|; " + Id(t1) + "|1|1");
  EXPECT_EQ(Rows("SELECT mainID, IsLock FROM trn_OI"), Id(m1) + "|1");
  // The list is read again: nothing is left to take, and the month is done.
  EXPECT_TRUE(month.Rows.empty());
  EXPECT_FALSE(month.IsCalculated);
  EXPECT_EQ(month.GenerateRefusal(), kRCMNoData);
  Pay("2017-10-30", "P-3", labour, 100, 18, false);
  month.Refresh(10);
  ASSERT_EQ(month.Rows.size(), 1u);
  EXPECT_EQ(month.GenerateRefusal(), kRCMAlreadyGenerated);
}

// A self invoice names no supplier: the firm is both supplier and recipient,
// whatever party its vouchers name (a payee, a supplier's account, a
// walk-in supplier typed on a cash bill, an other party of a cash supply).
TEST_F(ReverseCharge, ASelfInvoiceNamesNoSupplier) {
  const long long sharma = OtherParty("Sharma Services", "Mumbai", "19");
  const long long patel = OtherParty("Patel Packers", "Navsari", "11");
  PaidTo(Pay("2017-09-02", "P-1", labour, 1000, 18, false), sharma);
  ForCash("trn_Purc", Purchase("2017-09-05", "U-1", {{cloth, 10, 100, 1000}}), "Mohan Lal", "Navsari", "11");
  ForCash(Supply("2017-09-07", "S-1", labour, 1000, 18, "URD"), patel);
  Supplies("2017-09-08", "M-1", "URD", {{labour, 300, 12}});
  ForCash("trn_OI", Supplies("2017-09-09", "M-2", "URD", {{labour, 400, 12}}), "Kanti Bhai", "Vapi", "11",
          "24AAAPK1234K1Z1");
  TReverseChargeMonth month(Data());
  month.Refresh(9);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  EXPECT_EQ(month.Generate(), 5);
  EXPECT_EQ(Rows("SELECT BillNo, Type, ifnull(PartyID, '-'), ifnull(ExPartyID, '-'), ifnull(cParty, '-'), "
                 "ifnull(cCity, '-'), ifnull(cStateID, '-'), ifnull(cGSTIN, '-') FROM trn_RCM ORDER BY BillNo"),
            "1|G|-|-|-|-|-|-; 2|P|-|-|-|-|-|-; 3|W|-|-|-|-|-|-; 4|W|-|-|-|-|-|-; 5|W|-|-|-|-|-|-");
}

// Integrated tax: the two freight payments at 5 % make one line with their
// sums, the advocate's at 18 % another, in one invoice.
TEST_F(ReverseCharge, PaymentsOfOneAccountAndRateShareALine) {
  Pay("2017-10-03", "P-1", GTAAccountID, 1000, 5, true);
  Pay("2017-10-04", "P-2", advocate, 2000, 18, true);
  Pay("2017-10-05", "P-3", GTAAccountID, 500.6, 5, true);
  TReverseChargeMonth month(Data());
  month.Refresh(10);
  month.Calculate(TRCMMethod::DayLimit);
  EXPECT_EQ(month.Generate(), 1);
  EXPECT_EQ(Invoices(), "1|RCM-1|2017-10-31|I|3500.6|0|0|435.03|3935.63");
  // 50 + 25.03 on the freight line.
  EXPECT_EQ(Lines(1), Id(GTAAccountID) + "|1500.6|5|0|0|75.03|1575.63||; " + Id(advocate) + "|2000|18|0|0|360|2360||");

  std::vector<TRCMBillLine> bill;
  AddToBill(bill, "G", 9, 18, 100, 9, 9, 0);
  AddToBill(bill, "G", 9, 18, 100, 9, 9, 0);
  AddToBill(bill, "G", 9, 12, 10, 0.6, 0.6, 0);
  AddToBill(bill, "I", 9, 18, 10, 0, 0, 1.8);
  ASSERT_EQ(bill.size(), 3u);
  EXPECT_EQ(Figure(bill[0].Gross) + " " + Figure(bill[0].CGST) + " " + Figure(bill[0].Net), "200 18 236");
}

// Refusals before anything is written: an empty list, a month never
// calculated, a month generated already. A list calculated with nothing
// liable writes no invoice but locks and marks every voucher.
TEST_F(ReverseCharge, AnUntaxedListLocksAllAndWritesNone) {
  TReverseChargeMonth month(Data());
  month.Refresh(10);
  EXPECT_EQ(month.GenerateRefusal(), kRCMNoData);
  const long long p = Pay("2017-10-20", "P-1", labour, 1000, 18, false);
  const long long j = TaxJournal("2017-10-21", 3, labour, 500, 12);
  const long long b = Purchase("2017-10-22", "U-1", {{cloth, 1, 100, 100}});
  const long long s = Supply("2017-10-23", "S-1", labour, 1000, 18, "URD");
  const long long m = Supplies("2017-10-24", "M-1", "URD", {{labour, 300, 12}});
  month.Refresh(10);
  ASSERT_EQ(month.Rows.size(), 5u);
  EXPECT_EQ(month.GenerateRefusal(), kRCMCalculationRequired);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  EXPECT_EQ(month.GenerateRefusal(), "");
  EXPECT_EQ(month.Generate(), 0);
  EXPECT_EQ(Invoices(), "");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_PayRec"), Id(p) + "|1|1");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_Jrnl"), Id(j) + "|1|1");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_Purc"), Id(b) + "|1|1");
  EXPECT_EQ(Rows("SELECT mainID, IsLock, IsExempt FROM trn_OIS"), Id(s) + "|1|1");
  EXPECT_EQ(Rows("SELECT mainID, IsLock FROM trn_OI"), Id(m) + "|1");
}

// A failure at the very last lock takes everything back with it: no self
// invoice, no lock. The list stays for another try.
TEST_F(ReverseCharge, AFailureAtTheLastLockLeavesTheFileAsItWas) {
  Pay("2017-10-03", "P-1", labour, 2000, 18, false);
  Purchase("2017-10-05", "U-1", {{cloth, 10, 100, 1000}});
  Supplies("2017-10-08", "M-1", "URD", {{labour, 300, 12}});
  Data().ExecSQL(
      "CREATE TRIGGER LastLockFails BEFORE UPDATE OF IsLock ON trn_OI BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = test::DatabaseDump(Data());
  TReverseChargeMonth month(Data());
  month.Refresh(10);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  EXPECT_THROW(month.Generate(), EDatabaseError);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(month.Rows.size(), 3u);
  EXPECT_EQ(month.Rows[0].Tax, 360);
}

// Two computers generating the same month: the second, which passed its
// check before the first wrote, is refused once it holds the file, and the
// year keeps one set of numbers, which the file itself holds unique.
TEST_F(ReverseCharge, TwoComputersGeneratingOneMonthGiveOneSetOfNumbers) {
  Pay("2017-10-03", "P-1", labour, 2000, 18, false);
  Supply("2017-10-07", "S-1", labour, 1000, 18, "IOS");
  TConnection other(Data().FileName());
  other.StandForAnotherComputer();
  TReverseChargeMonth first(Data()), second(other);
  for (TReverseChargeMonth* m : {&first, &second}) {
    m->Refresh(10);
    m->Calculate(TRCMMethod::IgnoreDayLimit);
    EXPECT_EQ(m->GenerateRefusal(), "");
  }
  EXPECT_EQ(first.Generate(), 2);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kRCMAlreadyGenerated, mrOk);
    EXPECT_THROW(second.Generate(), EAbort);
  }
  EXPECT_EQ(Rows("SELECT BillNo FROM trn_RCM ORDER BY BillNo"), "1; 2");
  EXPECT_THROW(other.Execute("INSERT INTO trn_RCM (FirmID, FinYearID, BillNo) VALUES (1, 2017, 2)"), EDatabaseError);
}

}  // namespace
}  // namespace tarn
