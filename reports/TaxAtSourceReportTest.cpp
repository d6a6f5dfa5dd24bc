/*
 * Runs the tax-at-source report from the quarter's dates through the listed rows to the posted
 * journals. Documents go in through the fixture's helpers, Refresh reads them into qMain, and Rows
 * turns qMain into text that is compared whole, so a row too many fails as surely as a wrong
 * amount. GoTo picks the row that ToggleMark and SetAmounts then work on. Journals and the links
 * on their sources are read back from the tables with SQL, not from the report. Another Refresh
 * drops the marks and corrected amounts, so the order of the calls matters.
 */
#include "reports/TaxAtSourceReport.h"

#include <gtest/gtest.h>

#include "books/BookVoucherActions.h"
#include "reports/TaxAtSourceFixture.h"

namespace tarn {
namespace {

using test::V;

// Both functions work from their arguments alone, so this test needs no fixture and no data.
TEST(TaxQuarter, TheQuartersOfTheYearAndTheOneBeforeToday) {
  struct TCase {
    const char* quarter;
    QDate from, to;
  };
  const TCase cases[] = {
      {"1", {2023, 4, 1}, {2023, 6, 30}},  {"2", {2023, 7, 1}, {2023, 9, 30}},
      {"3", {2023, 10, 1}, {2023, 12, 31}}, {"4", {2024, 1, 1}, {2024, 3, 31}},
      {"0", {2023, 4, 1}, {2024, 3, 31}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.quarter);
    const TTaxQuarter q = TaxQuarterPeriod(c.quarter, 2023, {2023, 4, 1}, {2024, 3, 31});
    EXPECT_EQ(q.from, c.from);
    EXPECT_EQ(q.to, c.to);
  }
  // A rice mill's year of November to October: the quarters stay those of its
  // calendar years, the whole year is its own.
  const TTaxQuarter riceMill = TaxQuarterPeriod("0", 2024, {2024, 11, 1}, {2025, 10, 31});
  EXPECT_EQ(riceMill.from, QDate(2024, 11, 1));
  EXPECT_EQ(riceMill.to, QDate(2025, 10, 31));
  // January belongs to the calendar year after fromYear, so 2024 gives 1 January 2025. The
  // November start of the firm's year has no say in it.
  EXPECT_EQ(TaxQuarterPeriod("4", 2024, {2024, 11, 1}, {2025, 10, 31}).from, QDate(2025, 1, 1));
  // A return is prepared for the quarter just ended.
  const std::pair<int, const char*> byMonth[] = {{4, "4"}, {6, "4"}, {7, "1"}, {9, "1"},
                                                 {10, "2"}, {12, "2"}, {1, "3"}, {3, "3"}};
  // What comes back is the picker's number without a year: January to March give "3", which lies
  // in the calendar year before.
  for (const auto& [month, quarter] : byMonth) EXPECT_EQ(DefaultTaxQuarter(QDate(2024, month, 15)), quarter) << month;
}

// Five of these documents belong to April-June 2024; the others stay out of that list for
// different reasons: a return, a supplier not marked, a later date, or a last debit line that is
// no expense.
class TDSReport : public test::TTaxAtSourceFixture {
 protected:
  void SetUp() override {
    TTaxAtSourceFixture::SetUp();
    // The supplier's terms decide the rate: Ravi's defaults lead to 2%, Zero to 0, and Lower to
    // the 1.5 given with it.
    ravi = Deductee("Ravi Contractors", "ABCDE1234F");
    shah = Deductee("Shah Transport", "", "Zero", 0);
    kiran = Deductee("Kiran Agency", "", "Lower", 1.5);
    mehta = Deductee("Mehta Traders", "", "Default", 0, "No");
    const int rent = Account("Rent", 1, 11), advance = Account("Advance", 1, 25);
    // The half rupee is there for the rounding: 10000.50 is listed as 10001.
    purchase = Purchase(ravi, "P/7", "2024-05-10", 10000.50);
    Purchase(ravi, "P/8", "2024-05-12", 999, "R");   // a return
    Purchase(mehta, "M/1", "2024-05-12", 50000);     // a supplier not marked for TDS
    Purchase(ravi, "P/9", "2024-07-01", 5000);       // the next quarter
    transport = Voucher("trn_OIS", {{"CreditID", V(shah)}, {"BillNo", V("T-1")}, {"BillDate", V("2024-06-02")},
                                    {"Gross", V(5000.0)}});
    Voucher("trn_OIS", {{"CreditID", V(kiran)}, {"BillNo", V("K-1")}, {"BillDate", V("2024-06-05")},
                        {"Gross", V(12345.0)}});
    Voucher("trn_OI", {{"PartyID", V(ravi)}, {"BillNo", V(7)}, {"BillDate", V("2024-04-20")}, {"Gross", V(2000.0)}});
    // The last debit line decides: on an expense group it is listed with that line's amount.
    Journal(5, "2024-06-10", {{"Dr", advance, 700}, {"Dr", rent, 3000}, {"Cr", ravi, 3700}});
    // The amounts of number 5 with the debits swapped: the last one is now the advance, so this
    // journal stays out of the list.
    Journal(6, "2024-06-11", {{"Dr", rent, 3000}, {"Dr", advance, 700}, {"Cr", ravi, 3700}});
    Journal(7, "2024-06-12", {{"Dr", rent, 1000}, {"Cr", mehta, 1000}});
    // The generated journals go on from here with 15 and 16, so the number counts although this
    // voucher is a CNTR dated after the quarter.
    Journal(14, "2024-08-01", {{"Dr", rent, 10}, {"Cr", advance, 10}}, "CNTR");  // the year's highest number
  }
  // Built together with the fixture object, before SetUp adds any document, so the rows a test
  // sees come from its own Refresh.
  TTaxAtSourceReport report{Data(), MainConnections().Conn_Lib, TTaxAtSource::Deducted};
  int ravi = 0, shah = 0, kiran = 0, mehta = 0;
  long long purchase = 0, transport = 0;
};

TEST_F(TDSReport, TheQuarterListsEveryDocumentOfAMarkedSupplierWithItsTax) {
  report.Refresh("1");
  EXPECT_EQ(report.FromDate, QDate(2024, 4, 1));
  EXPECT_EQ(report.ToDate, QDate(2024, 6, 30));
  // The order is by supplier first and by date within the supplier, which is why June stands above
  // April. Tax and surcharge are rounded to whole rupees: 1.5% of 12345 is 185.175, shown as 185,
  // and a tenth of that is 18.5, shown as 19, together 204. A supplier at rate 0 is still listed,
  // with zero tax.
  EXPECT_EQ(Rows(report),
            "06-June | Kiran Agency (194C) | OIS K-1 194C | 12345 @1.5 = 185 + 19 = 204\n"
            "04-April | Ravi Contractors (ABCDE1234F) (194C) | OISM 7 194C | 2000 @2 = 40 + 4 = 44\n"
            "05-May | Ravi Contractors (ABCDE1234F) (194C) | PURC P/7 194C | 10001 @2 = 200 + 20 = 220\n"
            "06-June | Ravi Contractors (ABCDE1234F) (194C) | JRNL 5 194C | 3000 @2 = 60 + 6 = 66\n"
            "06-June | Shah Transport (194C) | OIS T-1 194C | 5000 @0 = 0 + 0 = 0\n");
  report.Refresh("0");
  EXPECT_EQ(report.qMain.RecordCount(), 6);  // with the next quarter's purchase
  report.Refresh("3");
  // October to December has no document, and the six rows of the refresh before must be gone.
  EXPECT_EQ(Rows(report), "");
}

// A rice mill's year runs from 1 November 2024 to 31 October 2025: "0" takes
// it whole, so a purchase of August 2025 is listed and one of May 2024,
// before the year, is not.
TEST_F(TDSReport, TheWholeYearIsTheFirmsOwnYear) {
  // The year changes after the report was built, so Refresh has to look it up when called. The
  // documents from SetUp end in August 2024, before this year begins, which leaves P/30 alone in
  // the list.
  FinYearStart = QDate(2024, 11, 1);
  FinYearEnd = QDate(2025, 10, 31);
  Purchase(ravi, "P/30", "2025-08-10", 4000);
  report.Refresh("0");
  EXPECT_EQ(report.FromDate, QDate(2024, 11, 1));
  EXPECT_EQ(report.ToDate, QDate(2025, 10, 31));
  EXPECT_EQ(Rows(report), "08-August | Ravi Contractors (ABCDE1234F) (194C) | PURC P/30 194C | 4000 @2 = 80 + 8 = 88\n");
}

TEST_F(TDSReport, MarksTheEditorAndTheJournalsOfTheMarkedRows) {
  report.Refresh("1");
  GoTo(report, "PURC", "P/7");
  EXPECT_EQ(report.ToggleMark(), "");
  EXPECT_EQ(report.ToggleMark(), "");  // twice: unmarked
  EXPECT_EQ(report.SelectedCount, 0);
  EXPECT_EQ(report.qMain["IsSelect"].AsInteger(), 0);
  EXPECT_EQ(report.ToggleMark(), "");
  EXPECT_EQ(report.qMain["Mark"].AsString(), "\u2713");
  GoTo(report, "JRNL", "5");
  // Correcting the amounts does not mark the row, so these 150 + 15 = 165 reach no journal.
  report.SetAmounts(150, 15);  // F3: the deductible follows
  EXPECT_DOUBLE_EQ(report.qMain["Deductable"].AsFloat(), 165);
  GoTo(report, "OIS", "T-1");
  EXPECT_EQ(report.ToggleMark(), "");
  // The search shows Ravi's rows: the marked transport bill it hides gets no
  // journal and keeps its mark.
  report.Search("ravi");
  EXPECT_EQ(report.qMain.RecordCount(), 3);
  EXPECT_EQ(report.SelectedCount, 2);
  EXPECT_EQ(report.GenerateJournals(), 1);
  EXPECT_EQ(report.SelectedCount, 0);
  EXPECT_EQ(report.qMain.RecordCount(), 3);
  report.Search("");
  GoTo(report, "OIS", "T-1");
  EXPECT_EQ(report.qMain["IsSelect"].AsInteger(), 1);
  EXPECT_TRUE(report.qMain["Deducted"].IsNull());
  EXPECT_EQ(report.GenerateJournals(), 1);

  std::string journals;
  // A line prints its Debit, or its Credit where Debit is NULL. The credit line therefore has to
  // leave Debit NULL; a stored 0 would print as 0 and fail the comparison.
  Data().ForEachRow(
      "SELECT j.SrNo, j.InvTypeID, j.TaxType, j.TrDate, j.dTotal, j.cTotal, j.Remark1, j.Remark2, j.ModName, "
      "j.LinkID, (SELECT group_concat(d.DrCr || ' ' || d.PartyID || ' ' || printf('%g', ifnull(d.Debit, d.Credit)), '; ') "
      "FROM trn_JrnlDtl d WHERE d.ParentID = j.mainID) FROM trn_Jrnl j WHERE j.TaxType = 'TDS' ORDER BY j.SrNo",
      {}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        for (const TValue& x : v) journals += ValueToString(x) + "|";
        journals += "\n";
      });
  const std::string payable = std::to_string(TDSPayableAccountID);
  // The journal is dated the quarter's last day, not the bill's, and debits the supplier and
  // credits the payable account with tax plus surcharge: 200 + 20 = 220. The remark names the
  // rounded base, 10001. A bill with no tax still gets its journal, with both sides 0.
  EXPECT_EQ(journals,
            "15|JRNL|TDS|2024-06-30|220|220|TDS Charged @ 2% of 10001|PURC/Bill No.: P/7, Dated : 10/05/2024|PURC|" +
                std::to_string(purchase) + "|Dr " + std::to_string(ravi) + " 220; Cr " + payable + " 220|\n" +
                "16|JRNL|TDS|2024-06-30|0|0|TDS Charged @ 0% of 5000|OIS/Bill No.: T-1, Dated : 02/06/2024|OIS|" +
                std::to_string(transport) + "|Dr " + std::to_string(shah) + " 0; Cr " + payable + " 0|\n");
  // The link runs both ways: LinkID on the journal holds the document's id, and TDSJVID on the
  // document holds the journal's mainID, not its SrNo.
  EXPECT_EQ(Count("SELECT TDSJVID FROM trn_Purc WHERE BillNo1 = 'P/7'"),
            Count("SELECT mainID FROM trn_Jrnl WHERE SrNo = 15"));
  EXPECT_EQ(Count("SELECT TDSJVID FROM trn_OIS WHERE BillNo = 'T-1'"),
            Count("SELECT mainID FROM trn_Jrnl WHERE SrNo = 16"));

  // Read again: the purchase shows its journal and cannot be marked again.
  report.Search("");
  report.Refresh("1");
  GoTo(report, "PURC", "P/7");
  EXPECT_DOUBLE_EQ(report.qMain["Deducted"].AsFloat(), 220);
  EXPECT_EQ(report.ToggleMark(), kTDSAlreadyGenerated);
  EXPECT_EQ(report.qMain["IsSelect"].AsInteger(), 0);
  EXPECT_EQ(report.SelectedCount, 0);
  // Its journal deleted from the day book: the purchase is free again.
  const long long journal = Count("SELECT mainID FROM trn_Jrnl WHERE SrNo = 15");
  // The voucher handed over names its source, PURC and the purchase's id, besides the journal
  // itself. After the next Refresh the purchase must show no deduction and take a mark again.
  DeleteBookVoucher(Data(), {"JRNL", journal, 0, 0, 0, 0, "PURC", purchase});
  report.Refresh("1");
  GoTo(report, "PURC", "P/7");
  EXPECT_TRUE(report.qMain["Deducted"].IsNull());
  EXPECT_EQ(report.ToggleMark(), "");
}

// The trigger lets number 15 in and aborts 16, so the first journal is already written when the
// failure comes. Finding none of it afterwards shows that both were in one transaction.
TEST_F(TDSReport, AFailedGenerationWritesNothingAndKeepsTheMarks) {
  report.Refresh("1");
  for (const char* no : {"P/7", "T-1"}) {
    GoTo(report, no[0] == 'P' ? "PURC" : "OIS", no);
    report.ToggleMark();
  }
  // The second journal cannot be written.
  Data().ExecSQL(
      "CREATE TRIGGER refuse_second BEFORE INSERT ON trn_Jrnl WHEN NEW.SrNo = 16 BEGIN SELECT RAISE(ABORT, 'disk "
      "full'); END");
  const long long before = Count("SELECT COUNT(*) FROM trn_Jrnl");
  EXPECT_ANY_THROW(report.GenerateJournals());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl"), before);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_JrnlDtl WHERE PartyID = " + std::to_string(TDSPayableAccountID)), 0);
  // The link on the source must be rolled back with the journal; ifnull makes a missing link count
  // as 0.
  EXPECT_EQ(Count("SELECT ifnull(TDSJVID, 0) FROM trn_Purc WHERE BillNo1 = 'P/7'"), 0);
  EXPECT_EQ(report.SelectedCount, 2);
  GoTo(report, "PURC", "P/7");
  EXPECT_EQ(report.qMain["IsSelect"].AsInteger(), 1);
  // The rows in memory may not run ahead of the tables: a deduction shown here would have no
  // journal behind it.
  EXPECT_TRUE(report.qMain["Deducted"].IsNull());
}

class TCSReport : public test::TTaxAtSourceFixture {};

TEST_F(TCSReport, EachSaleLineThatCollectedTaxIsARowOfItsBuyerAndSection) {
  const int gupta = Buyer("Gupta Steels", "Yes", "AAAPG1234K"), local = Buyer("Local Buyer", "No");
  // The item's code leads to the section: 070 comes out under 206CE and 071 under 206CF.
  const int steel = Item("Steel", "070"), scrap = Item("Scrap", "071");
  // Writes one bill with its lines. The gst figure is stored twice, as CGST and as SGST, so a line
  // of 1000 with 90 is worth 1180.
  auto bill = [&](int buyer, const char* no, const char* flag,
                  const std::vector<std::tuple<int, double, double, double, double, double>>& lines) {
    const long long id = Voucher("trn_Sale", {{"PartyID", V(buyer)}, {"BillNo1", V(no)}, {"BillDate", V("2024-05-03")},
                                              {"Flag", V(flag)}});
    for (const auto& [item, taxable, gst, cess, tcs, rate] : lines)
      Row("trn_SaleDetail", {{"ParentID", V(id)}, {"ItemID", V(item)}, {"Gross", V(taxable)}, {"CGSTAmt", V(gst)},
                             {"SGSTAmt", V(gst)}, {"CessAmt", V(cess)}, {"TCSAmt", V(tcs)}, {"TCSRt", V(rate)}});
  };
  // The last steel line collected no tax and must not be listed.
  bill(gupta, "S/1", "S",
       {{steel, 1000, 90, 0, 1.18, 0.1}, {steel, 2000, 180, 0, 2.36, 0.1}, {scrap, 500, 45, 10, 6, 1},
        {steel, 300, 27, 0, 0, 0}});
  bill(gupta, "SR/1", "R", {{steel, 1000, 90, 0, 1.18, 0.1}});  // a return
  bill(local, "S/2", "S", {{steel, 1000, 90, 0, 1.18, 0.1}});   // a buyer not marked for TCS
  TTaxAtSourceReport report(Data(), MainConnections().Conn_Lib, TTaxAtSource::Collected);
  report.Refresh("1");
  // The two steel lines stay separate rows although bill and section are the same. The base is the
  // line with its taxes: 500 + 45 + 45 + 10 cess = 600 for the scrap.
  EXPECT_EQ(Rows(report, false),
            "05-May | Gupta Steels (AAAPG1234K) (206CE) | SALE S/1 206CE | 1180 @0.1 = 1.18\n"
            "05-May | Gupta Steels (AAAPG1234K) (206CE) | SALE S/1 206CE | 2360 @0.1 = 2.36\n"
            "05-May | Gupta Steels (AAAPG1234K) (206CF) | SALE S/1 206CF | 600 @1 = 6\n");
  // The amount shows in whole rupees as stored; the sums add the stored amounts.
  report.qMain.First();
  // Gross holds the tax, 1.18 on the first row, and not the 1180 it was worked out on.
  EXPECT_EQ(report.qMain["Gross"].DisplayText(), "1");
  report.Refresh("2");
  EXPECT_EQ(report.qMain.RecordCount(), 0);
}

}  // namespace
}  // namespace tarn
