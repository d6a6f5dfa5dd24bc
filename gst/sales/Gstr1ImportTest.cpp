#include "gst/sales/Gstr1Import.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/UserLogin.h"
#include <nlohmann/json.hpp>

#include "gst/sales/FormGSTR1.h"
#include "gst/sales/Gstr1Csv.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1MonthFixture.h"
#include "platform/Messages.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::R2;
using test::T;
using test::TLine;
using Gstr1Import = test::Gstr1Month;

// Go on the month gives the rows of the business-to-business, large and small
// consumer sections exactly; the same again on a second Go.
TEST_F(Gstr1Import, TheMonthsDocumentsGiveTheirSectionRows) {
  BuildMonth();
  const TGstr1ImportResult result = Go(Month(6));
  EXPECT_TRUE(result.DuplicateBillNos.empty());
  EXPECT_TRUE(result.Unmatched.empty());

  const std::string b2b = Expected(
      "01|24AAACA1111A1ZY|Amar Textiles|{s1}|1976.00|11|No||SALE|0.00|6|2024; "
      "01|38AAACL3333L1ZF|Leh Traders|{s2}|2360.00|38|No||SALE|360.00|6|2024; "
      "01|27AAACM5555M1Z3|Mumbai Cash Buyer|{s5}|118.00|19|No||SALE|18.00|6|2024; "
      "01|07AAACD2222D1ZF|Delhi Mart|SV/1|5900.00|09|No||SERV|900.00|6|2024; "
      "01|24AAACA1111A1ZY|Amar Textiles|O/1|1050.00|11|No||OOS|0.00|6|2024");
  const std::string lines = Expected(
      "{s1}|18|1199.56|0.00|108.00|108.00|0.00; {s1}|12|500.40|0.00|30.02|30.02|0.00; "
      "{s2}|18|2000.00|360.00|0.00|0.00|0.00; {s5}|18|100.00|18.00|0.00|0.00|0.00; "
      "SV/1|18|5000.00|900.00|0.00|0.00|0.00; O/1|5|1000.00|0.00|25.00|25.00|0.00");
  const std::string large = Expected("{s3}|295000.00|09||18|250000.00|45000.00|0.00");
  // Gujarat within the state: the e-commerce row apart from the others; the
  // job-work bill adds to the other row, its round-off with it; so does the
  // own-state buyer billed with IGST, the place's supply type intra-state.
  const std::string small =
      "INTER|02|09|12||1000.00|120.00|0.00|0.00|0.00; "
      "INTRA|01|11|18|24AAACS4444S1C8|400.00|0.00|36.00|36.00|0.00; "
      "INTRA|02|11|18||600.30|18.00|45.00|45.00|0.00";
  EXPECT_EQ(B2B(), b2b);
  EXPECT_EQ(B2BLines(), lines);
  EXPECT_EQ(B2CL(), large);
  EXPECT_EQ(B2CS(), small);

  Go(Month(6));
  EXPECT_EQ(B2B(), b2b);
  EXPECT_EQ(B2BLines(), lines);
  EXPECT_EQ(B2CL(), large);
  EXPECT_EQ(B2CS(), small);
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2BDtl"), 6);
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2CLDtl"), 1);

  // July holds its own bill only; June's rows stay.
  Go(Month(7));
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B WHERE iMonth = 7"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B WHERE iMonth = 6"), 5);
}

// More invoices than one statement writes: each invoice row stands in the
// order of its bill with its own two rate rows, worth its bill, and a second
// Go gives rows of keys never given before.
TEST_F(Gstr1Import, ManyInvoicesKeepTheirOrderAndTheirOwnLines) {
  constexpr int kBills = 70;
  for (int i = 0; i < kBills; ++i)
    Sale(regLocal, QDate(2024, 6, 1 + i % 28), "GST", {{100.0 + i, 9, 9, 0}, {10.25 + i, 6, 6, 0}});
  const char* const check =
      "SELECT count(*) FROM (SELECT b.mainID, b.SalesID, s.Net, count(d.mainID) AS n, group_concat(d.Rate) AS rates,"
      " round(sum(d.TValue + d.IGST + d.CGST + d.SGST + d.Cess), 2) AS worth FROM G1_B2B b"
      " JOIN trn_Sale s ON s.mainID = b.SalesID LEFT JOIN G1_B2BDtl d ON d.ParentID = b.mainID GROUP BY b.mainID)"
      " WHERE n = 2 AND rates = '18.0,12.0' AND abs(worth - Net) < 0.001";
  for (int run = 0; run < 2; ++run) {
    const long long before = Count("SELECT IFNULL(max(mainID), 0) FROM G1_B2B");
    Go(Month(6));
    EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B"), kBills);
    EXPECT_EQ(Count(check), kBills);
    EXPECT_GT(Count("SELECT min(mainID) FROM G1_B2B"), before);
    // Row after row in the order the bills were entered.
    EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B a JOIN G1_B2B b ON b.mainID > a.mainID AND b.SalesID < a.SalesID"), 0);
  }
}

// A bill changed after Go shows changed after the next Go; a bill that leaves
// GST mode or the period leaves the return.
TEST_F(Gstr1Import, ABillChangedAfterGoShowsChangedAtTheNextGo) {
  BuildMonth();
  Go(Month(6));
  Data().Execute("UPDATE trn_SaleDetail SET Gross = 350, CGSTAmt = 31.5, SGSTAmt = 31.5 WHERE ParentID = :id",
                 {{":id", I(s7.first)}});
  Data().Execute("UPDATE trn_Sale SET PartyID = :p WHERE mainID = :id", {{":p", I(regDelhi)}, {":id", I(s6.first)}});
  Data().Execute("UPDATE trn_Sale SET EntryMode = 'V' WHERE mainID = :id", {{":id", I(s4.first)}});
  Data().Execute("UPDATE trn_Sale SET BillDate = '2024-07-02' WHERE mainID = :id", {{":id", I(s8.first)}});
  Go(Month(6));
  EXPECT_EQ(B2CS(), "INTRA|02|11|18||550.30|0.00|49.50|49.50|0.00");
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B WHERE ModName = 'SALE' AND GSTIN = '07AAACD2222D1ZF'"), 1);
  // The operator's GSTIN follows the bill into its invoice row.
  EXPECT_EQ(test::RowsText(Data(), "SELECT eGSTIN FROM G1_B2B WHERE GSTIN = '07AAACD2222D1ZF' AND ModName = 'SALE'"),
            "24AAACS4444S1C8");
}

// The large-supply limit is strict, and it counts only across state borders.
TEST_F(Gstr1Import, TheLargeSupplyLimitIsStrictAndInterStateOnly) {
  // 211864.41 + 18 % = 250000.00 exactly; 211864.42 + 18 % = 250000.02.
  const auto at = Sale(urdDelhi, QDate(2024, 6, 3), "IGST", {{211864.41, 0, 0, 18}});
  const auto above = Sale(urdDelhi, QDate(2024, 6, 4), "IGST", {{211864.42, 0, 0, 18}});
  Sale(urdLocal, QDate(2024, 6, 5), "GST", {{300000, 9, 9, 0}});
  ASSERT_EQ(ValueToDouble(Data().Scalar("SELECT Net FROM trn_Sale WHERE mainID = :id", {{":id", I(at.first)}})), 250000.0);
  Go(Month(6));
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM G1_B2CL"), above.second);
  EXPECT_EQ(B2CS(), "INTER|02|09|18||211864.41|38135.59|0.00|0.00|0.00; "
                    "INTRA|02|11|18||300000.00|0.00|27000.00|27000.00|0.00");
}

// The large-supply limit is the return period's: above 2,50,000 until
// 07-2024, above 1,00,000 from 08-2024. Inter-state bills to an unregistered
// buyer of 1,00,000, 1,00,001, 2,50,000 and 2,50,001 in July and in August:
// July's only the last is large, August's all but the first. The quarter of
// July to September is the 09-2024 return, July's bills in it judged by the
// lower limit; the yearly rows judge each bill by its month. A return of a
// large supply is a note of its own by the same limit.
TEST_F(Gstr1Import, TheLargeSupplyLimitIsTheReturnPeriods) {
  const double values[] = {100000, 100001, 250000, 250001};
  std::map<std::string, double> valueOf;
  for (const int month : {7, 8})
    for (const double v : values) {
      // The bill rounded off to the rupee: 18 % on the value's taxable part.
      const auto bill = Sale(urdDelhi, QDate(2024, month, 10), "IGST", {{R2(v / 1.18), 0, 0, 18}});
      valueOf[bill.second] = v;
    }
  // The period's large invoices by value, and its small supplies' value with their tax.
  const std::string ofPeriod = " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth AND iYear = :iYear";
  const auto large = [&](const TGstr1Period& p) {
    Go(p);
    std::string out;
    Data().ForEachRow("SELECT InvNo, InvAmt FROM G1_B2CL" + ofPeriod + " ORDER BY mainID", p.Key(), [&](const auto&, const std::vector<TValue>& row) {
                        EXPECT_EQ(ValueToDouble(row[1]), valueOf[ValueToString(row[0])]);
                        out += std::to_string(static_cast<long long>(ValueToDouble(row[1]))) + " ";
                      });
    const double small = ValueToDouble(Data().Scalar("SELECT SUM(TValue + IGST) FROM G1_B2CS" + ofPeriod, p.Key()));
    return out + "| " + std::to_string(std::llround(small));
  };
  EXPECT_EQ(large(Month(7)), "250001 | 450001");  // 1,00,000 + 1,00,001 + 2,50,000 small
  EXPECT_EQ(large(Month(8)), "100001 250000 250001 | 100000");
  TGstr1Period quarter = Month(7);
  quarter.FilingMode = "Q";
  quarter.PeriodNo = 2;
  quarter.ToDate = QDate(2024, 9, 30);
  EXPECT_EQ(large(quarter), "100001 250000 250001 100001 250000 250001 | 200000");
  EXPECT_EQ(large(YearLevelPeriod(1, 2024, 2024, 2025)), "250001 100001 250000 250001 | 550001");

  // Returns of 1,00,001 in each month: July's lowers the small supplies, August's is a note.
  for (const int month : {7, 8})
    Return(urdDelhi, "SR/" + std::to_string(month), month, QDate(2024, month, 20), "X/" + std::to_string(month), "",
           {{R2(100001 / 1.18), 0, 0, 18}}, 0);
  EXPECT_EQ(large(Month(7)), "250001 | 350000");
  EXPECT_EQ(large(Month(8)), "100001 250000 250001 | 100000");
  EXPECT_EQ(test::RowsText(Data(), "SELECT iMonth, Tag, VouNo, printf('%.2f', InvAmt) FROM G1_CnDn"), "8|U|SR/8|100001.00");
}

// Display numbers shared by bills of the month are reported, whatever the
// kind; the rows are written all the same. A document naming no account of
// the firm is left out and named, never filed under another buyer.
TEST_F(Gstr1Import, DuplicateNumbersAndUnknownAccountsAreReported) {
  const auto sale = Sale(regLocal, QDate(2024, 6, 1), "GST", {{100, 9, 9, 0}});
  Bill("trn_Job", urdLocal, sale.second, QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}});
  Bill("trn_Srv", urdLocal, "x/1", QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}});
  Bill("trn_Job", urdLocal, "X/1", QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}});  // case differs: another number
  Bill("trn_Srv", 999999, "SV/9", QDate(2024, 6, 4), "GST", {{100, 9, 9, 0}});
  // A job-work bill of supply is no invoice: its number is not counted.
  Bill("trn_Job", urdLocal, "E/1", QDate(2024, 6, 5), "EXE", {{100, 0, 0, 0}});
  Bill("trn_Srv", urdLocal, "E/1", QDate(2024, 6, 5), "GST", {{100, 9, 9, 0}});
  const TGstr1ImportResult r = Go(Month(6));
  ASSERT_EQ(r.DuplicateBillNos.size(), 1u);
  EXPECT_EQ(r.DuplicateBillNos[0], sale.second);
  EXPECT_EQ(DuplicateBillMessage(r.DuplicateBillNos),
            "Duplicate Bill Found:\n\r" + sale.second + ",\n\rPlease Give Bill Series from Master -> Bill Book Master");
  EXPECT_EQ(r.Unmatched, std::vector<std::string>{"Service bill SV/9 of 2024-06-04"});
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B"), 1);
  EXPECT_EQ(B2CS(), "INTRA|02|11|18||400.00|0.00|36.00|36.00|0.00");
}

// Numbers repeated by several bills are each reported once, in the order
// their first bill is walked (the job-work bills before the service bills),
// however they would sort.
TEST_F(Gstr1Import, RepeatedNumbersStandInTheOrderFirstMet) {
  Bill("trn_Job", urdLocal, "Z/5", QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}});
  Bill("trn_Job", urdLocal, "A/1", QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}});
  Bill("trn_Job", urdLocal, "M/3", QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}});
  Bill("trn_Srv", urdLocal, "A/1", QDate(2024, 6, 4), "GST", {{100, 9, 9, 0}});
  Bill("trn_Srv", urdLocal, "Z/5", QDate(2024, 6, 4), "GST", {{100, 9, 9, 0}});
  Bill("trn_Srv", urdLocal, "A/1", QDate(2024, 6, 5), "GST", {{100, 9, 9, 0}});
  EXPECT_EQ(Go(Month(6)).DuplicateBillNos, (std::vector<std::string>{"Z/5", "A/1"}));
}

// A sale billed under reverse charge says so in its invoice row; sales of two
// e-commerce operators in one state and rate keep a row each, under their own GSTIN.
TEST_F(Gstr1Import, ReverseChargeAndEachOperatorsOwnRow) {
  const long long other = Insert("mst_eComm", {{"PartyName", T("BuyNow")}, {"GSTIN", T("24AAACB6666B1CC")},
                                               {"FirmID", I(1)}});
  const auto rc = Sale(regLocal, QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}}, {{"IsRevCharge", T("Yes")}});
  Sale(urdLocal, QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(shopKart)}});
  Sale(urdLocal, QDate(2024, 6, 4), "GST", {{200, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(other)}});
  // Marked as through an operator without naming one: an ordinary sale.
  Sale(urdLocal, QDate(2024, 6, 5), "GST", {{300, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(0)}});
  Go(Month(6));
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo, IsRCharge FROM G1_B2B"), rc.second + "|Yes");
  EXPECT_EQ(B2CS(), "INTRA|01|11|18|24AAACS4444S1C8|100.00|0.00|9.00|9.00|0.00; "
                    "INTRA|01|11|18|24AAACB6666B1CC|200.00|0.00|18.00|18.00|0.00; "
                    "INTRA|02|11|18||300.00|0.00|27.00|27.00|0.00");
}

// A small-supply row is one place, type and rate: a sale through an operator
// missing from the operators' list is of the operator's type without a
// GSTIN, apart from the ordinary sale of its place and rate, which alone a
// credit-note voucher of that place and rate lowers.
TEST_F(Gstr1Import, ASmallRowIsOnePlaceTypeAndRate) {
  Sale(urdLocal, QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(shopKart + 50)}});
  Sale(urdLocal, QDate(2024, 6, 4), "GST", {{300, 9, 9, 0}});
  Voucher("C", urdLocal, "CN/1", "2024-06-05", "", "", "Others", {{"18", 50, 4.5, 4.5, 0}});
  Go(Month(6));
  EXPECT_EQ(B2CS(), "INTRA|01|11|18||100.00|0.00|9.00|9.00|0.00; "
                    "INTRA|02|11|18||250.00|0.00|22.50|22.50|0.00");
}

// An import that fails part-way leaves the period's rows as the last whole
// one wrote them; the form tells the error and goes back to the period,
// eFiling not offered.
TEST_F(Gstr1Import, AFailedImportLeavesTheLastWholeOne) {
  BuildMonth();
  Go(Month(6));
  const std::string before = B2B() + B2CL() + B2CS();
  Sale(urdLocal, QDate(2024, 6, 13), "GST", {{700, 9, 9, 0}});
  Data().ExecSQL("CREATE TRIGGER Refused BEFORE INSERT ON G1_B2CS BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
  EXPECT_THROW(Go(Month(6)), std::exception);
  EXPECT_EQ(B2B() + B2CL() + B2CS(), before);

  TFormGSTR1 f(nullptr, "M", QDate(2024, 7, 15));
  Show(f);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("");  // the database's own words
    f.ActGo->trigger();
  }
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_EQ(B2B() + B2CL() + B2CS(), before);
}

// On the form, Go with duplicate numbers tells them and goes back to the period.
TEST_F(Gstr1Import, TheFormGoesBackToThePeriodOnDuplicates) {
  const auto sale = Sale(regLocal, QDate(2024, 6, 1), "GST", {{100, 9, 9, 0}});
  Bill("trn_Job", urdLocal, sale.second, QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}});
  TFormGSTR1 f(nullptr, "M", QDate(2024, 7, 15));
  Show(f);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(DuplicateBillMessage({sale.second}));
    f.ActGo->trigger();
  }
  EXPECT_TRUE(f.DuplicateFound);
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B"), 1);
}

TEST(Gstr1NoteReasons, CodedReasonsAndOthersUnchanged) {
  EXPECT_EQ(NoteReasonText("Post Sale Discount"), "02-Post Sale Discount");
  EXPECT_EQ(NoteReasonText("Others"), "07-Others");
  EXPECT_EQ(NoteReasonText("Sales Return"), "Sales Return");
  EXPECT_EQ(NoteReasonText("others"), "others");
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

class Gstr1ImportWhole : public test::Gstr1Month {
 protected:
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
};

// The month with every kind of document gives the rows of every section; the
// small rows carry the returns and notes of consumers, a note of a small
// row's whole value taking the row away.
TEST_F(Gstr1ImportWhole, EverySectionOfTheMonth) {
  BuildMonth();
  ExtendMonth();
  const TGstr1ImportResult r = Go(Month(6));
  EXPECT_TRUE(r.Unmatched.empty());
  EXPECT_TRUE(r.DuplicateBillNos.empty());
  EXPECT_EQ(B2CS(), "INTRA|01|11|18|24AAACS4444S1C8|400.00|0.00|36.00|36.00|0.00; "
                    "INTRA|02|11|18||400.00|18.00|27.00|27.00|0.00");
  // The round-off (-0.47) on the rate of the first line; no shipping bill, no date.
  EXPECT_EQ(Rows("SELECT e.TypeID, e.InvNo, e.InvDt, printf('%.2f', e.InvAmt), e.SBillNo, ifnull(e.SBillDt, '-'),"
                 " e.PortCode, printf('%g|%.2f|%.2f', d.Rate, d.TValue, d.IGST) FROM G1_Exp e"
                 " JOIN G1_ExpDtl d ON d.ParentID = e.mainID ORDER BY e.mainID, d.mainID"),
            Expected("01|{e1}|2024-06-14|13900.00|7701|2024-06-18|INMUN1|18|9999.93|1800.07; "
                     "01|{e1}|2024-06-14|13900.00|7701|2024-06-18|INMUN1|5|2000.00|100.00; "
                     "02|{e2}|2024-06-15|5000.00||-||0|5000.00|0.00"));
  EXPECT_EQ(Rows("SELECT SuppTypeID, printf('%.2f|%.2f|%.2f', NilAmt, ExeAmt, NGSTAmt) FROM G1_Nil ORDER BY mainID"),
            "04|50.00|0.00|0.00; 01|0.00|0.00|500.00; 02|0.00|700.00|0.00");
  EXPECT_EQ(Rows("SELECT c.Tag, c.GSTIN, c.NoteTypeID, c.VouTypeID, c.VouNo, c.VouDt, c.InvNo, c.InvDt,"
                 " printf('%.2f', c.InvAmt), c.RetReason, c.StateID, printf('%.2f', c.IGST),"
                 " printf('%g|%.2f|%.2f|%.2f|%.2f|%s', d.Rate, d.TValue, d.IGST, d.CGST, d.SGST, ifnull(d.Cess, '-'))"
                 " FROM G1_CnDn c JOIN G1_CnDnDtl d ON d.ParentID = c.mainID ORDER BY c.mainID, d.mainID"),
            Expected("R|24AAACA1111A1ZY|01|B2CL|SR/1|2024-06-25|{s1}|2024-06-01|118.00|01-Sales Return|11|0.00|"
                     "18|100.00|0.00|9.00|9.00|0.0; "
                     "R|07AAACD2222D1ZF|02|B2CL|DN/1|2024-06-27|INV/77|2024-05-10|2230.00|04-Correction in invoice|09|"
                     "230.00|5|1000.00|50.00|0.00|0.00|0.0; "
                     "R|07AAACD2222D1ZF|02|B2CL|DN/1|2024-06-27|INV/77|2024-05-10|2230.00|04-Correction in invoice|09|"
                     "230.00|18|1000.00|180.00|0.00|0.00|0.0"));
  // The debit note of two rates is one note, worth both, with a line per rate.
  EXPECT_EQ(Count("SELECT count(*) FROM G1_CnDn WHERE VouNo = 'DN/1'"), 1);
  // One row per code, rate and unit, as June 2024 is kept: sales less
  // returns, job-work quantities and the service bill with them; the nil-rated,
  // non-GST and exempt bills at 0 %.
  EXPECT_EQ(Rows("SELECT HSNCode, ItemName, UnitID, UnitName, printf('%g', Rate), ifnull(Tag, '-'),"
                 " ifnull(printf('%.3f', Qty), '-'),"
                 " printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', Amount, TValue, IGST, CGST, SGST, Cess) FROM G1_HSN"
                 " ORDER BY mainID"),
            "52051100|Cotton Yarn|KGS|KILOGRAMS|18|-|10.000|305974.00|259299.56|46278.00|198.00|198.00|0.00; "
            "52051100|Cotton Yarn|KGS|KILOGRAMS|12|-|2.000|1680.44|1500.40|120.00|30.02|30.02|0.00; "
            "52051100|Cotton Yarn|KGS|KILOGRAMS|0|-|4.000|630.00|630.00|0.00|0.00|0.00|0.00; "
            "72142090|Steel Rod 10 mm Thermo Mechani|KGS|KILOGRAMS|18|-|1.000|11800.47|9999.93|1800.07|0.00|0.00|0.00; "
            "72142090|Steel Rod 10 mm Thermo Mechani|KGS|KILOGRAMS|5|-|1.000|2100.00|2000.00|100.00|0.00|0.00|0.00; "
            "72142090|Steel Rod 10 mm Thermo Mechani|KGS|KILOGRAMS|0|-|1.000|5000.00|5000.00|0.00|0.00|0.00|0.00");
  // A row's supply type is its place's: Gujarat's is intra-state, whoever's voucher made it.
  EXPECT_EQ(Rows("SELECT a.Tag, a.StateID, a.SuppTypeID, printf('%g|%.2f|%.2f|%.2f|%.2f|%.2f', d.Rate, d.Amount,"
                 " d.IGST, d.CGST, d.SGST, d.Cess) FROM G1_Adv a JOIN G1_AdvDtl d ON d.ParentID = a.mainID"
                 " ORDER BY a.mainID, d.mainID"),
            "R|11|INTRA|18|10500.00|0.00|945.00|945.00|0.00; R|11|INTRA|5|1000.00|50.00|0.00|0.00|0.00; "
            "R|09|INTER|12|2000.00|240.00|0.00|0.00|0.00; A|11|INTRA|18|5000.00|0.00|450.00|450.00|0.00");
  // The first book misses 9 (a July bill) and 13 (deleted); the second its
  // number 2, which the first book's bill 2 does not fill. Self invoices
  // have no cancelled numbers.
  EXPECT_EQ(Rows("SELECT g.InvoiceID, d.InvFrom, d.InvTo, d.iTotal, d.iCancel, d.iNet FROM G1_Doc g"
                 " JOIN G1_DocDtl d ON d.ParentID = g.mainID ORDER BY g.mainID, d.mainID"),
            Expected("1|{s1}|{n1}|14|2|12; 1|B/1|B/3|3|1|2; 1|J/1|J/1|1|0|1; 1|SV/1|SV/1|1|0|1; 1|O/1|O/3|3|1|2; "
                     "2|RCM-1|RCM-3|3|0|3"));
  EXPECT_EQ(Expected("{n1}"), "14");
}

// The HSN summary totals what the invoice, export and nil sections report of
// the month's bills to the portal, less the returns' notes, head by head: a
// tax charged under the other head (the Gujarat buyer billed with IGST, 18.00)
// stands under the head its supply bears in both, as the portal checks the
// summary against the sections.
TEST_F(Gstr1ImportWhole, TheHSNSummaryTotalsTheSectionsItSummarises) {
  BuildMonth();
  ExtendMonth();
  // Left out here: vouchers never reach the summary, and a job-work bill of
  // supply reaches nothing else.
  Data().Execute("DELETE FROM trn_Adv");
  Data().Execute("DELETE FROM trn_Job WHERE InvTypeID = 'EXE'");
  Go(Month(6));
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), Month(6), FirmGSTIN).Text);
  // Taxable value, integrated, central and state tax.
  std::vector<double> sections(4, 0.0), hsn(4, 0.0);
  auto add = [](std::vector<double>& to, const nlohmann::json& d, double sign) {
    const char* keys[] = {"txval", "iamt", "camt", "samt"};
    for (int i = 0; i < 4; ++i)
      if (d.contains(keys[i])) to[i] += sign * d.at(keys[i]).get<double>();
  };
  for (const char* section : {"b2b", "b2cl"})
    for (const auto& entry : j.at(section))
      for (const auto& inv : entry.at("inv"))
        // Other outward supplies are no goods of the item master.
        if (inv.at("inum") != "O/1")
          for (const auto& item : inv.at("itms")) add(sections, item.at("itm_det"), 1);
  for (const auto& row : j.at("b2cs")) add(sections, row, 1);
  for (const auto& entry : j.at("exp"))
    for (const auto& inv : entry.at("inv"))
      for (const auto& item : inv.at("itms")) add(sections, item, 1);
  for (const auto& row : j.at("nil").at("inv"))
    sections[0] += row.at("nil_amt").get<double>() + row.at("ngsup_amt").get<double>();
  for (const auto& entry : j.at("cdnr"))
    for (const auto& note : entry.at("nt"))
      for (const auto& item : note.at("itms")) add(sections, item.at("itm_det"), -1);
  for (const auto& note : j.value("cdnur", nlohmann::json::array()))
    for (const auto& item : note.at("itms")) add(sections, item.at("itm_det"), -1);
  for (const auto& row : j.at("hsn").at("data")) add(hsn, row, 1);
  // The file's central and state tax of the first bill's 18 % row are the
  // rate's on its 1199.56 (107.96 each); the summary keeps the 108.00 each
  // the bill charged.
  const double charged[] = {0, 0, 0.04, 0.04};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(hsn[i] - sections[i], charged[i], 0.005) << "column " << i;
  EXPECT_GT(hsn[0], 270000.0);
  // The Gujarat buyer's 18.00 of IGST is central and state tax in both.
  EXPECT_EQ(Rows("SELECT printf('%.2f|%.2f|%.2f', IGST, CGST, SGST) FROM G1_HSN WHERE Rate = 18 AND ItemID = " +
                 std::to_string(item)),
            "46278.00|198.00|198.00");
}

// Job-work quantities count in the HSN summary only for the setting's exact
// "Yes", read from Setup.ini at every Go; a missing key counts as "Yes".
TEST_F(Gstr1ImportWhole, JobWorkQuantitiesFollowTheSetting) {
  Bill("trn_Job", urdLocal, "J/1", QDate(2024, 6, 15), "GST", {{200, 9, 9, 0}});
  const struct {
    const char* setup;
    const char* qty;
  } cases[] = {{"", "2.000"},
               {"[Jobwork]\r\nQtyAddInHSN=Yes\r\n", "2.000"},
               {"[Jobwork]\r\nQtyAddInHSN=yes\r\n", "0.000"},
               {"[Jobwork]\r\nQtyAddInHSN=No\r\n", "0.000"},
               {"[Jobwork]\r\nQtyAddInHSN=\r\n", "0.000"}};
  for (const auto& c : cases) {
    std::filesystem::create_directories(SetupIniPath().parent_path());
    std::ofstream(SetupIniPath(), std::ios::binary | std::ios::trunc) << c.setup;
    Go(Month(6));
    EXPECT_EQ(Rows("SELECT ifnull(printf('%.3f', Qty), '-') || '|' || printf('%.2f', TValue) FROM G1_HSN"),
              std::string(c.qty) + "|200.00")
        << c.setup;
  }
}

// The HSN summary's sums are kept to two decimals after every line, the
// quantity's too: three lines of 0.334 kg give 0.33, 0.66 and finally 0.99,
// which the JSON and the CSV file carry, not the 1.00 of their exact sum.
TEST_F(Gstr1ImportWhole, HsnSumsAreKeptToTwoDecimalsAfterEveryLine) {
  Data().Execute("UPDATE mst_Item SET HSNCode = '52051100', SUnitID = 'KGS' WHERE mainID = :id", {{":id", I(item)}});
  const auto bill = Sale(regLocal, QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}, {100, 9, 9, 0}, {100, 9, 9, 0}});
  Data().Execute("UPDATE trn_SaleDetail SET Quantity = 0.334 WHERE ParentID = :id", {{":id", I(bill.first)}});
  TGstr1Period june = NamedMonth(6);
  Go(june);
  EXPECT_EQ(Rows("SELECT printf('%.3f', Qty) FROM G1_HSN"), "0.990");
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), june, FirmGSTIN).Text);
  EXPECT_EQ(j.at("hsn").at("data")[0].at("qty").get<double>(), 0.99);
  WriteGstr1Csv(FillExportTables(Data(), june, FirmGSTIN), dir / "June");
  EXPECT_EQ(test::CsvFields(test::ReadFile(dir / "June" / "hsn.csv").substr(
                test::ReadFile(dir / "June" / "hsn.csv").find("\r\n") + 2))[3],
            "0.99");
}

// Notes of consumers: an intra-state return above the limit lowers the small
// rows as its bill raised them; an inter-state one is a note of its own; a
// slab without a value is skipped; a credit note that leaves amounts of
// opposite signs keeps its row.
TEST_F(Gstr1ImportWhole, ConsumersNotesAndTheSmallRows) {
  Sale(urdLocal, QDate(2024, 6, 2), "GST", {{300000, 9, 9, 0}});
  Return(urdLocal, "SR/1", 1, QDate(2024, 6, 3), "1", "2024-06-02", {{260000, 9, 9, 0}}, 0);
  Return(urdDelhi, "SR/2", 2, QDate(2024, 6, 4), "X/9", "", {{260000, 0, 0, 18}}, 0);
  Voucher("C", urdLocal, "CN/1", "2024-06-05", "1", "2024-06-02", "Others", {{"18", 40000, 3600, 3600, 0}, {"5", 500, 0, 0, 0}});
  Data().Execute("UPDATE trn_Adv SET Net5 = 0");
  Sale(urdLocal, QDate(2024, 6, 6), "GST", {{100, 6, 6, 0}});
  Voucher("C", urdLocal, "CN/2", "2024-06-07", "2", "2024-06-06", "Others", {{"12", 100, 12, 0, 0}});
  Go(Month(6));
  // The sale less the large return less the credit note is nothing: the row goes.
  EXPECT_EQ(B2CS(), "INTRA|02|11|12||0.00|0.00|-6.00|6.00|0.00");
  // The note without the date of its invoice keeps it empty.
  EXPECT_EQ(Rows("SELECT Tag, VouNo, InvNo, ifnull(InvDt, '-'), printf('%.2f', InvAmt) FROM G1_CnDn"),
            "U|SR/2|X/9|-|306800.00");
}

}  // namespace
}  // namespace tarn
