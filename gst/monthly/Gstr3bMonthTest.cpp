#include "gst/monthly/Gstr3bMonth.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "gst/monthly/Gstr3bFixture.h"
#include "gst/monthly/ReverseChargeSources.h"
#include "gst/monthly/UtilizationRules.h"

namespace tarn {
namespace {

using test::TColumnValues;
using test::V;

using Gstr3b = test::TGstr3bFixture;

// The fixture month worked by hand: every figure of tables 3.1, 3.2, 4, 5
// and 6.1, and the total credit written into the month's row.
TEST_F(Gstr3b, AMonthOfEveryKindOfSupplyFillsEveryTable) {
  MayOfEveryKind();
  TGstr3bMonth r;
  ASSERT_EQ(r.Compute(5), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
  EXPECT_EQ(r.PeriodYear, 2019);
  // 3.1(a) 17,000 = 10,000 + 5,000 + 2,000 - 1,000 (return) + 1,000 (advance);
  // CGST 950 = 900 + 50 - 90 + 90. 4(A)(5) CGST 1,620 = 1,800 - 180 (return).
  // 6.1 from May 2019: IGST credit 1,800 pays IGST 600, CGST 950, SGST 250;
  // SGST credit pays the remaining 700.
  EXPECT_EQ(NonZeroCells(r),
            "31a1=17000 31a2=600 31a3=950 31a4=950 31b1=3000 31c1=1000 31d1=4000 31d3=360 31d4=360 "
            "4a11=1800 4a32=360 4a33=360 4a52=1620 4a53=1620 4c1=1800 4c2=1980 4c3=1980 5a2=3000 5b1=1500 "
            "61a1=600 61a2=600 61b1=950 61b2=950 61c1=950 61c2=250 61c4=700");
  ASSERT_EQ(r.qUR.size(), 1u);
  EXPECT_EQ(r.qUR[0].StateID, "19");
  EXPECT_EQ(r.qUR[0].StateName, "MAHARASHTRA");  // as the state list holds it
  EXPECT_DOUBLE_EQ(r.qUR[0].Amount, 5000);
  EXPECT_DOUBLE_EQ(r.qUR[0].Tax, 600);
  EXPECT_TRUE(r.qCP.empty());
  EXPECT_TRUE(r.qUIN.empty());
  EXPECT_EQ(test::RowsText(Data(), "SELECT tITC_IGST, tITC_CGST, tITC_SGST, tITC_Cess, v_CGST, v_SGST FROM trn_Util"),
            "1800|1980|1980|0|0|0");
}

// Where a bill goes in table 3.1 by its invoice type, and where its untaxed
// lines go: exports and SEZ supplies are zero rated, with or without tax; a
// deemed export is a taxable supply.
TEST(Gstr3bPlacement, ABillsTypeDecidesItsRowOfTable31) {
  const struct {
    const char* type;
    bool sale;
    char row;
    bool untaxedZeroRated;
  } cases[] = {
      {"GST", true, 'a', false},  {"ZERO", true, 'b', true},  {"SEZ", true, 'b', true},  {"WSEZ", true, 'b', true},
      {"EXP", true, 'a', false},  {"WEXP", true, 'b', true},  {"EXE", true, 'c', false}, {"NGST", true, 'e', false},
      {"VAT", true, 0, false},    {"", true, 'a', false},     {"ZERO", false, 'b', true}, {"WSEZ", false, 'a', false},
      {"EXE", false, 'c', false}, {"NGST", false, 'e', false}, {"VAT", false, 'a', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.sale ? " sale" : " job-work or service"));
    EXPECT_EQ(Gstr3bRowOfBill(c.type, c.sale), c.row);
    EXPECT_EQ(Gstr3bUntaxedLineZeroRated(c.type, c.sale), c.untaxedZeroRated);
  }
}

// Table 3.2 lists the inter-state supplies of 3.1(a) to unregistered persons
// and composition dealers, by state; never an export, an SEZ supply, a
// registered buyer or a supply within the state.
TEST_F(Gstr3b, Table32ListsInterStateSuppliesToUnregisteredAndCompositionBuyers) {
  MayUtilization(0, 0, 0);
  const int cash = Account("Cash Sales", 1, 22);  // the cash family
  BuildGroupFamilies();
  const struct {
    const char* what;
    int party;
    const char* type;
    double gross, igst;
    const char* flag;
    TColumnValues more;
  } bills[] = {
      {"unregistered, Maharashtra", Party("A", "19", "UE"), "GST", 1000, 180, "S", {}},
      {"its return lowers the row", Party("B", "19", "UE"), "GST", 400, 72, "R", {}},
      {"composition, nothing taxable", Party("C", "07", "RC"), "GST", 0, 0, "S", {}},
      {"kept as IGST in the firm's state", Party("D", "11", "UE"), "GST", 300, 54, "S", {}},
      {"registered by GSTIN alone", Party("E", "19", ""), "GST", 500, 90, "S", {}},
      {"an export", Party("F", "19", "UE"), "WEXP", 700, 0, "S", {}},
      {"an SEZ supply", Party("G", "19", "UE"), "WSEZ", 800, 0, "S", {}},
      {"in the state", Party("H", "11", "UE"), "GST", 900, 0, "S", {}},
      {"cash, another state", cash, "GST", 200, 36, "S", {{"cStateID", V("19")}}},
      {"cash with a GSTIN", cash, "GST", 250, 45, "S", {{"cStateID", V("19")}, {"cGSTIN", V("27AAAAA0000A1Z5")}}},
      {"cash without a state", cash, "GST", 260, 0, "S", {}},
  };
  Data().Execute("UPDATE mst_Party SET GSTIN = '27BBBBB1111B1Z5' WHERE PartyName = 'E'");
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE PartyName = 'D'");
  for (const auto& b : bills) Sale(b.party, b.type, {{b.gross, b.igst, 0, 0}}, b.flag, b.more);
  TGstr3bMonth r;
  ASSERT_TRUE(r.Compute(5) == TGstr3bMonth::TOutcome::Computed);
  std::string ur, cp;
  for (const auto& s : r.qUR) ur += s.StateID + " " + test::Figure(s.Amount) + "/" + test::Figure(s.Tax) + "; ";
  for (const auto& s : r.qCP) cp += s.StateID + " " + test::Figure(s.Amount) + "/" + test::Figure(s.Tax) + "; ";
  EXPECT_EQ(ur, "19 800/144; 11 300/54; ");  // 1000 + 200 (cash) - 400; the IGST party in Gujarat
  EXPECT_EQ(cp, "07 0/0; ");
}

// The reverse-charge vouchers of a month as each reader lists them: the
// GSTR-3B's check, the reverse-charge form that makes the self invoices, and
// the GSTR-2's warning; each kind on its own, unlocked (an empty lock too,
// unless said), and the cases that do not count. The check holds back
// whatever the form would take, so that no tax owed under reverse charge is
// left unpaid.
TEST_F(Gstr3b, AnUnsettledReverseChargeVoucherHoldsTheMonthBack) {
  const int expense = Account("Labour Charges", 1, 11);
  const int exempt = Account("Exempt Charges", 1, 11);
  const int asset = Account("Furniture", 1, 25);
  Data().Execute("UPDATE mst_Party SET IsExempt = 'Yes' WHERE mainID = :id", {{":id", V(exempt)}});
  Row("mst_Item", {{"ItemName", V("Rated")}, {"FirmID", V(1)}, {"GSTRate", V(5.0)}});
  const long long rated = Data().LastInsertRowId();
  Row("mst_Item", {{"ItemName", V("Unrated")}, {"FirmID", V(1)}, {"GSTRate", V(0.0)}});
  const long long unrated = Data().LastInsertRowId();
  const std::string d = "2019-06-05";
  using TMake = std::function<void(TValue lock)>;
  auto payment = [&](int account) {
    return [=, this](TValue lock) {
      Doc("trn_PayRec", {{"PayDate", V(d.c_str())}, {"PartyID", V(account)}, {"Tag", V("P")}, {"TaxType", V("GST")},
                         {"R_U", V("U")}, {"IsLock", lock}});
    };
  };
  auto journal = [&](int isReg) {
    return [=, this](TValue lock) {
      const long long j = Doc("trn_Jrnl", {{"TrDate", V(d.c_str())}, {"TaxType", V("GST")}, {"InvTypeID", V("JRNL")},
                                           {"IsLock", lock}});
      Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"Type", V("T")}, {"IsReg", V(isReg)}, {"PartyID", V(CGSTInputAccountID)}});
    };
  };
  auto purchase = [&](long long item, const char* mode) {
    return [=, this](TValue lock) {
      const long long p = Doc("trn_Purc", {{"BillDate", V(d.c_str())}, {"Flag", V("P")}, {"InvTypeID", V("URD")},
                                           {"EntryMode", V(mode)}, {"IsLock", lock}});
      Row("trn_PurcDetail", {{"ParentID", V(p)}, {"ItemID", V(item)}});
    };
  };
  auto supply = [&](int debit, const char* type, const char* collected) {
    return [=, this](TValue lock) {
      Doc("trn_OIS", {{"BillDate", V(d.c_str())}, {"DebitID", V(debit)}, {"InvTypeID", V(type)}, {"GSTRate", V(5.0)},
                      {"IsCltd", V(collected)}, {"IsLock", lock}});
    };
  };
  auto manyLines = [&](int debit, const char* type) {
    return [=, this](TValue lock) {
      const long long o = Doc("trn_OI", {{"BillDate", V(d.c_str())}, {"InvTypeID", V(type)}, {"IsLock", lock}});
      Row("trn_OIDtl", {{"ParentID", V(o)}, {"DebitID", V(debit)}, {"GSTRate", V(12.0)}, {"IsCltd", V("No")}});
    };
  };
  const struct {
    const char* what;
    TMake make;
    const char *check, *form, *gstr2;  // when unlocked
    bool emptyLockHoldsBack = true;    // the check's, with an empty lock
  } cases[] = {
      {"payment, no exemption set", payment(expense), "PYMT", "PYMT", "PYMT"},
      {"payment, exempt account", payment(exempt), "", "", ""},
      {"payment, not an expense account", payment(asset), "", "", ""},
      {"journal, unregistered tax line", journal(0), "JRNL", "JRNL", ""},
      {"journal, registered tax line", journal(1), "", "", ""},
      {"purchase, rated item", purchase(rated, "G"), "PURC", "PURC", "PURC"},
      {"purchase, unrated item", purchase(unrated, "G"), "", "", "PURC"},
      {"purchase in the VAT mode", purchase(rated, "V"), "PURC", "", ""},
      {"transport, tax not collected", supply(GTAAccountID, "GST", "No"), "OIS", "OIS", "OIS"},
      {"transport, tax collected", supply(GTAAccountID, "GST", "Yes"), "", "", ""},
      {"unregistered transport, tax collected", supply(GTAAccountID, "URD", "Yes"), "OIS", "", "", false},
      {"unregistered supply", supply(expense, "URD", "No"), "OIS", "OIS", "OIS"},
      {"import of services", supply(expense, "IOS", "No"), "OIS", "OIS", "OIS"},
      {"registered supply", supply(expense, "GST", "No"), "", "", ""},
      {"many lines, transport", manyLines(GTAAccountID, "GST"), "OISM", "OISM", "OISM"},
      {"many lines, unregistered", manyLines(expense, "URD"), "OISM", "OISM", "OISM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const TValue& lock : {TValue{}, TValue{0LL}, TValue{1LL}}) {
      SCOPED_TRACE(ValueToString(lock));
      ClearVouchers();
      c.make(lock);
      const bool locked = std::holds_alternative<long long>(lock) && std::get<long long>(lock) == 1;
      const bool empty = std::holds_alternative<std::monostate>(lock);
      auto first = [&](TReverseChargeReader reader) { return FirstPendingReverseChargeSource(Data(), 6, 2019, reader); };
      EXPECT_EQ(first(TReverseChargeReader::Gstr3bCheck), locked || (empty && !c.emptyLockHoldsBack) ? "" : c.check);
      EXPECT_EQ(first(TReverseChargeReader::SelfInvoices), locked ? "" : c.form);
      EXPECT_EQ(first(TReverseChargeReader::Gstr2Warning), locked ? "" : c.gstr2);
    }
  }
  // Another calendar year's June does not count; the month's message depends
  // on whether a self invoice was made already.
  ClearVouchers();
  Doc("trn_Util", {{"iMonth", V(6)}, {"TrDate", V("2019-06-30")}});
  payment(expense)(TValue{});
  EXPECT_EQ(FirstPendingReverseChargeSource(Data(), 6, 2020), "");
  TGstr3bMonth r;
  EXPECT_EQ(r.Compute(6), TGstr3bMonth::TOutcome::ReverseChargePending);
  EXPECT_EQ(r.Refusal(), kReverseChargeCompulsory);
  EXPECT_EQ(r.Cell("31a1"), 0);
  Doc("trn_RCM", {{"BillDate", V("2019-06-30")}});
  EXPECT_EQ(r.Compute(6), TGstr3bMonth::TOutcome::ReverseChargePending);
  EXPECT_EQ(r.Refusal(), kReverseChargeRegenerate);
  EXPECT_EQ(r.Compute(7), TGstr3bMonth::TOutcome::NoUtilization);
  EXPECT_EQ(r.Refusal(), kUtilizationBeforeForm3B);
}

// The set-off of table 6.1 changes order with May 2019; a negative tax takes
// no credit; an audited utilization row gets its total credit written too.
TEST_F(Gstr3b, TheSetOffOfTable61FollowsItsPeriodsOrder) {
  const struct {
    int fromYear, month;
    const char* cells;
  } cases[] = {
      {2019, 4, "61a1=-100 61b1=500 61b3=500 61c1=500 61c2=500"},
      {2019, 5, "61a1=-100 61b1=500 61b2=500 61c1=500 61c2=100"},
      {2018, 3, "61a1=-100 61b1=500 61b3=500 61c1=500 61c2=500"},
      {2019, 1, "61a1=-100 61b1=500 61b2=500 61c1=500 61c2=100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.fromYear));
    ClearVouchers();
    UseYear(c.fromYear);
    const std::string date = std::to_string(YearOfMonth(c.month, c.fromYear)) + (c.month < 10 ? "-0" : "-") +
                             std::to_string(c.month) + "-15";
    Doc("trn_Util", {{"iMonth", V(c.month)}, {"TrDate", V(date.c_str())}, {"oITC_IGST", V(600.0)},
                     {"oITC_CGST", V(500.0)}, {"IsAudit", V(1)}, {"tITC_IGST", V(1.0)}});
    Doc("trn_OOS", With(Taxes("BillDate", date, 0, 500, 500, 0), {{"Gross", V(5000.0)}}));
    Doc("trn_Sale", With(Taxes("BillDate", date, 100, 0, 0, 0), {{"Flag", V("R")}, {"InvTypeID", V("GST")}}));
    TGstr3bMonth r;
    ASSERT_EQ(r.Compute(c.month), TGstr3bMonth::TOutcome::Computed);
    std::string six;
    for (const std::string& n : Gstr3bCellNames())
      if (n.rfind("61", 0) == 0 && r.Cell(n) != 0) six += (six.empty() ? "" : " ") + n + "=" + test::Figure(r.Cell(n));
    EXPECT_EQ(six, c.cells);  // IGST payable -100 from the return: no credit taken
    EXPECT_EQ(test::RowsText(Data(), "SELECT tITC_IGST FROM trn_Util"), "600");  // 600 brought forward + 0
  }
}

// The year's return is the months' computation over the year: its credit
// brought forward from its first GST month, one set-off in the year's order,
// no bill dated before GST (its notes and advances still count), no journal
// with a tax effect, and no utilization row written.
TEST_F(Gstr3b, TheYearIsTheMonthsComputationOverTheWholeYear) {
  const struct {
    int fromYear;
    const char* cells;
  } cases[] = {
      // April's credit IGST 100 and the year's 600 pay CGST 500 (the June
      // journal's 10 is the month's alone) and SGST 200 in the newer order.
      {2019, "31a1=5000 31a3=500 31a4=500 4a51=600 4c1=600 61b1=500 61b2=500 61c1=500 61c2=200"},
      // July's credit IGST 50 in the older order; June 2017's sale is VAT
      // time, its advance of 550 (99 + 99) counts.
      {2017, "31a1=1550 31a3=199 31a4=199 61b1=199 61b2=50 61c1=199"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromYear);
    ClearVouchers();
    UseYear(c.fromYear);
    const std::string y = std::to_string(c.fromYear);
    if (c.fromYear == 2019) {
      Doc("trn_Util", {{"iMonth", V(4)}, {"TrDate", V("2019-04-30")}, {"oITC_IGST", V(100.0)}});
      Doc("trn_Util", {{"iMonth", V(5)}, {"TrDate", V("2019-05-31")}, {"oITC_IGST", V(9999.0)}});
      Doc("trn_OOS", With(Taxes("BillDate", "2019-04-10", 0, 500, 500, 0), {{"Gross", V(5000.0)}}));
      Purchase("2019-05-12", "P", "GST", 600, 0, 0, 0, 0);
      Journal("2019-06-20", 1, {{CGSTOutputAccountID, "Cr", 10}});
    } else {
      Doc("trn_Util", {{"iMonth", V(7)}, {"TrDate", V("2017-07-31")}, {"oITC_IGST", V(50.0)}});
      Doc("trn_Sale", With(Taxes("BillDate", "2017-06-10", 0, 999, 999, 0), {{"Flag", V("S")}, {"InvTypeID", V("GST")}}));
      Doc("trn_Adv", With(Taxes("AdvDate", "2017-06-20", 0, 99, 99), {{"Type", V("R")}, {"Amt", V(550.0)}}));
      Doc("trn_OOS", With(Taxes("BillDate", "2017-08-10", 0, 100, 100, 0), {{"Gross", V(1000.0)}}));
    }
    const std::string before = test::RowsText(Data(), "SELECT * FROM trn_Util ORDER BY mainID");
    TGstr3bYear r;
    ASSERT_EQ(r.Compute(), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
    EXPECT_EQ(NonZeroCells(r), c.cells);
    EXPECT_EQ(test::RowsText(Data(), "SELECT * FROM trn_Util ORDER BY mainID"), before);
  }
  // Without the first month's row the year is refused, whatever other months hold.
  // (From here on the year 2017-18 of the last case.)
  Data().ExecSQL("DELETE FROM trn_Util WHERE iMonth = 7");
  Doc("trn_Util", {{"iMonth", V(8)}, {"TrDate", V("2017-08-31")}});
  TGstr3bYear r;
  EXPECT_EQ(r.Compute(), TGstr3bMonth::TOutcome::NoUtilization);
  EXPECT_EQ(r.Refusal(), kUtilizationBeforeYearForm3B);
  EXPECT_FALSE(r.Computed());
}

// What the year reads beyond its months: bills of the VAT type like any
// other, a sale return to an unregistered buyer in another state lowering
// 3.1 but not the state's row of 3.2; and whatever the date, the self
// invoices, the registered tax lines of journals, the opening journals, the
// notes (one without a date too) and the vouchers owing reverse charge.
TEST_F(Gstr3b, TheYearReadsWhatItsMonthsLeaveOut) {
  Doc("trn_Util", {{"iMonth", V(4)}, {"TrDate", V("2019-04-30")}});
  const int local = Party("Patel Traders", "11", "RR");
  const int mumbai = Party("Shinde Stores", "19", "UE");
  Sale(mumbai, "GST", {{2000, 240, 0, 0}});
  Sale(mumbai, "GST", {{500, 60, 0, 0}}, "R");
  Sale(local, "VAT", {{1000, 0, 90, 90}});
  Purchase("2019-05-12", "P", "VAT", 0, 50, 50, 0, 0);
  {
    TGstr3bYear r;
    ASSERT_EQ(r.Compute(), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
    // 3.1(a) 2500 = 2000 - 500 + 1000; CGST credit 50 and SGST credit 50
    // pay their own heads in the newer order, IGST 180 stays to be paid.
    EXPECT_EQ(NonZeroCells(r), "31a1=2500 31a2=180 31a3=90 31a4=90 4a52=50 4a53=50 4c2=50 4c3=50 61a1=180 61b1=90 "
                               "61b3=50 61c1=90 61c4=50");
    std::string ur;
    for (const auto& s : r.qUR) ur += s.StateID + " " + test::Figure(s.Amount) + "/" + test::Figure(s.Tax) + "; ";
    EXPECT_EQ(ur, "19 2000/240; ");
  }

  ClearVouchers();
  UseYear(2017);
  Doc("trn_Util", {{"iMonth", V(7)}, {"TrDate", V("2017-07-31")}});
  Doc("trn_RCM", With(Taxes("BillDate", "2017-06-30", 0, 9, 9), {{"Gross", V(100.0)}}));
  Journal("2017-06-15", 0, {{CGSTInputAccountID, "Dr", 5}}, "T", 1);
  Journal("2017-06-30", 0, {{SGSTInputAccountID, "Dr", 20}}, "D", 0, "OPEN");
  Doc("trn_Adv", {{"Type", V("D")}, {"Amt", V(300.0)}, {"CGST", V(27.0)}, {"SGST", V(27.0)}});  // no date
  Doc("trn_OOS", {{"Gross", V(700.0)}, {"CGST", V(7.0)}, {"SGST", V(7.0)}});                   // no date: nowhere
  {
    TGstr3bYear r;
    ASSERT_EQ(r.Compute(), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
    // CGST credit 14 = the self invoice's 9 + the journal's 5; SGST credit
    // 29 = 9 + the opening journal's 20, in the older order.
    EXPECT_EQ(NonZeroCells(r), "31a1=300 31a3=27 31a4=27 31d1=100 31d3=9 31d4=9 4a32=9 4a33=9 4a52=5 4c2=14 4c3=9 "
                               "61b1=27 61b3=14 61c1=27 61c4=27");
    EXPECT_EQ(r.TranCreditSGST, 20);
  }
  const int expense = Account("Labour Charges", 1, 11);
  Doc("trn_PayRec", {{"PayDate", V("2017-06-20")}, {"PartyID", V(expense)}, {"Tag", V("P")}, {"TaxType", V("GST")},
                     {"R_U", V("U")}});
  TGstr3bYear r;
  EXPECT_EQ(r.Compute(), TGstr3bMonth::TOutcome::ReverseChargePending);
  EXPECT_EQ(r.Refusal(), kReverseChargeRegenerate);  // the year's self invoice of June
}

// A bill's lines count wherever the table keeps them: a bill with a line
// after the next bill's, one whose lines all follow a later bill's, and a
// zero-rated bill with an untaxed line added last. 3.1(a) 2000 = 1000 + 500
// + 400 + 100 with CGST and SGST 90 + 45 + 36 + 9; the first bill's untaxed
// 200 is nil rated, the export's 3000 and 700 zero rated; the year and May
// alike.
TEST_F(Gstr3b, ABillsLinesCountWhereverTheTableKeepsThem) {
  Doc("trn_Util", {{"iMonth", V(4)}, {"TrDate", V("2019-04-30")}});
  MayUtilization(0, 0, 0);
  const int local = Party("Patel Traders", "11", "RR");
  auto line = [&](long long bill, double gross, double tax) {
    Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"Gross", V(gross)}, {"CGSTAmt", V(tax)}, {"SGSTAmt", V(tax)}});
  };
  const long long first = Sale(local, "GST", {{1000, 0, 90, 90}});
  const long long zero = Sale(local, "ZERO", {{3000, 0, 0, 0}});
  line(first, 200, 0);
  Sale(local, "GST", {{500, 0, 45, 45}});
  const long long late = Sale(local, "GST", {}, "S", {{"CGST", V(36.0)}, {"SGST", V(36.0)}});
  Sale(local, "GST", {{100, 0, 9, 9}});
  line(late, 400, 36);
  line(zero, 700, 0);
  for (int month : {0, 5}) {
    SCOPED_TRACE(month);
    TGstr3bMonth r;
    ASSERT_EQ(r.Compute(month), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
    EXPECT_EQ(NonZeroCells(r), "31a1=2000 31a3=180 31a4=180 31b1=3700 31c1=200 61b1=180 61c1=180");
  }
}

}  // namespace
}  // namespace tarn
