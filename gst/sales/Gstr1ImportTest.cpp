#include "gst/sales/Gstr1Import.h"

#include <gtest/gtest.h>

#include <QTest>

#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "framework/MasterRecordRules.h"
#include "gst/sales/FormGSTR1.h"
#include "gst/sales/Gstr1Fixture.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Query.h"
#include "shell/DefaultAccounts.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::T;

// One line of a bill: taxable value and the three rates; the taxes follow.
struct TLine {
  double gross;
  double cgstRt, sgstRt, igstRt;
};

double R2(double v) { return std::round(v * 100.0) / 100.0; }

// The firm-month of June 2024: registered and unregistered buyers in and out
// of the firm's state (Gujarat), a Ladakh buyer, a cash customer, an
// e-commerce operator, sale bills saved through the program's own save,
// job-work and service bills and other outward supplies written into their tables.
class Gstr1Import : public test::Gstr1Fixture {
 protected:
  void SetUp() override {
    Gstr1Fixture::SetUp();
    TaxMode = "GST";
    SeedFirmDefaults(Data(), 1);
    BuildGroupFamilies();
    regLocal = Party("Amar Textiles", "11", "RR", "24AAACA1111A1Z1");
    regDelhi = Party("Delhi Mart", "09", "RR", "07AAACD2222D1Z2");
    regLadakh = Party("Leh Traders", "38", "RR", "38AAACL3333L1Z3");
    urdLocal = Party("Ramesh Patel", "11", "UE", "");
    urdDelhi = Party("Delhi Walkin", "09", "UE", "");
    igstLocal = Party("Kutch Salt", "11", "UE", "", "IGST");
    cash = ValueToInteger(Data().Scalar("SELECT mainID FROM mst_Party WHERE PartyName = 'Cash Account' AND FirmID = 1"));
    ASSERT_TRUE(IsCashAccount(static_cast<int>(cash)));
    shopKart = Insert("mst_eComm", {{"PartyName", T("ShopKart")}, {"GSTIN", T("24AAACS4444S1Z4")}, {"FirmID", I(1)}});
    item = Insert("mst_Item", {{"ItemName", T("Cotton Yarn")}, {"FirmID", I(1)}, {"SaleUnit", T("KGS")}});
    book = ValueToInteger(Data().Scalar("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND HeadCode = :h ORDER BY mainID",
                                        {{":h", T(SaleBookHeadCode("S"))}}));
    ASSERT_GT(book, 0);
  }
  long long Party(const std::string& name, const std::string& state, const std::string& reg, const std::string& gstin,
                  const std::string& taxType = "CGST/SGST") {
    return Insert("mst_Party", {{"PartyName", T(name)}, {"PartyGroupID", I(27)}, {"FirmID", I(1)}, {"StateID", T(state)},
                                {"RegTypeID", T(reg)}, {"GSTIN", T(gstin)}, {"TaxType", T(taxType)}, {"IsFix", I(0)},
                                {"IsSelect", I(0)}});
  }
  // A sale bill typed and saved as the sale form saves it, the bill rounded
  // off; further header fields as given. Its mainID and printed number.
  std::pair<long long, std::string> Sale(long long party, const QDate& date, const std::string& invType,
                                         const std::vector<TLine>& lines,
                                         const std::vector<std::pair<std::string, TValue>>& header = {}) {
    TQuery main(&Data()), detail(&Data());
    SetSaleMainSQL(main);
    main.SetParam("mainID", TValue{0LL});
    SetSaleDetailSQL(detail);
    detail.SetUpdateMode(TUpdateMode::umBatch);
    detail.SetParam("ParentID", TValue{});
    TSaleBillSave save("S", main);
    main.OnNewRecord = [&](TDataSet& ds) {
      TSaleNewBill b;
      b.flag = "S";
      b.firmID = 1;
      b.finYearID = 2024;
      b.billDate = date;
      b.bookID = book;
      b.firmStateID = FirmStateID;
      SetSaleNewBillDefaults(ds, b);
    };
    main.BeforePost = [&](TDataSet&) {
      if (!save.NumberRefusal().empty()) throw EAbort();
    };
    main.AfterPost = [&](TDataSet& ds) { PostDetailBatch(detail, ds.FieldByName("mainID").Value()); };
    main.Open();
    detail.Open();
    main.Append();
    main.FieldByName("InvTypeID").SetAsString(invType);
    main.FieldByName("PartyID").SetAsInteger(party);
    save.ProposeNumber();
    int n = 0;
    for (const TLine& l : lines) {
      const double cgst = R2(l.gross * l.cgstRt / 100), sgst = R2(l.gross * l.sgstRt / 100),
                   igst = R2(l.gross * l.igstRt / 100);
      detail.Append();
      detail.FieldByName("SrNo").SetAsInteger(++n);
      detail.FieldByName("ItemID").SetAsInteger(item);
      detail.FieldByName("Quantity").SetAsFloat(1);
      detail.FieldByName("Rate").SetAsFloat(l.gross);
      detail.FieldByName("Amount").SetAsFloat(l.gross);
      detail.FieldByName("Gross").SetAsFloat(l.gross);
      detail.FieldByName("CGSTRt").SetAsFloat(l.cgstRt);
      detail.FieldByName("SGSTRt").SetAsFloat(l.sgstRt);
      detail.FieldByName("IGSTRt").SetAsFloat(l.igstRt);
      detail.FieldByName("CGSTAmt").SetAsFloat(cgst);
      detail.FieldByName("SGSTAmt").SetAsFloat(sgst);
      detail.FieldByName("IGSTAmt").SetAsFloat(igst);
      detail.FieldByName("Net").SetAsFloat(l.gross + cgst + sgst + igst);
      detail.Post();
    }
    TBillTotalsOptions o;
    o.IsRound = "Yes";
    WriteBillTotals(main, CalcBillTotals(detail, o));
    for (const auto& [name, value] : header) main.FieldByName(name).SetValue(value);
    save.Write(Data(), {&main, &detail}, [&] { main.Post(); });
    return {main.FieldByName("mainID").AsInteger(), main.FieldByName("BillNo1").AsString()};
  }
  // A job-work ("trn_Job") or service ("trn_Srv") bill with its lines, written into its tables.
  long long Bill(const std::string& table, long long party, const std::string& billNo, const QDate& date,
                 const std::string& invType, const std::vector<TLine>& lines, double roff = 0) {
    double gross = 0, cgst = 0, sgst = 0, igst = 0;
    for (const TLine& l : lines) {
      gross += l.gross;
      cgst += R2(l.gross * l.cgstRt / 100);
      sgst += R2(l.gross * l.sgstRt / 100);
      igst += R2(l.gross * l.igstRt / 100);
    }
    const long long id = Insert(table, {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BookID", I(book)},
                                        {"InvTypeID", T(invType)}, {"BillNo", I(1)}, {"BillNo1", T(billNo)},
                                        {"BillDate", T(date.toString("yyyy-MM-dd").toStdString())},
                                        {"PartyID", I(party)}, {"Gross", N(gross)}, {"CGST", N(cgst)},
                                        {"SGST", N(sgst)}, {"IGST", N(igst)}, {"Cess", N(0)}, {"ROff", N(roff)},
                                        {"Net", N(gross + cgst + sgst + igst + roff)}});
    for (const TLine& l : lines)
      Insert(table == "trn_Job" ? "trn_JobDtl" : "trn_SrvDtl",
             {{"ParentID", I(id)}, {"ItemID", I(item)}, {"Gross", N(l.gross)}, {"CGSTRt", N(l.cgstRt)},
              {"SGSTRt", N(l.sgstRt)}, {"IGSTRt", N(l.igstRt)}, {"CGSTAmt", N(R2(l.gross * l.cgstRt / 100))},
              {"SGSTAmt", N(R2(l.gross * l.sgstRt / 100))}, {"IGSTAmt", N(R2(l.gross * l.igstRt / 100))},
              {"CessAmt", N(0)}});
    return id;
  }
  TGstr1ImportResult Go(const TGstr1Period& p) {
    TGstr1Firm firm = OpenGstr1Firm();
    return TGstr1Import(Data(), p, firm).Run();
  }
  std::string B2B() {
    return test::RowsText(Data(),
                          "SELECT InvTypeID, GSTIN, PartyName, InvNo, printf('%.2f', InvAmt), StateID, IsRCharge,"
                          " eGSTIN, ModName, printf('%.2f', IGST), iMonth, iYear FROM G1_B2B ORDER BY mainID");
  }
  std::string B2BLines() {
    return test::RowsText(Data(),
                          "SELECT b.InvNo, printf('%g|%.2f|%.2f|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.CGST,"
                          " d.SGST, d.Cess) FROM G1_B2B b JOIN G1_B2BDtl d ON d.ParentID = b.mainID"
                          " ORDER BY b.mainID, d.mainID");
  }
  std::string B2CL() {
    return test::RowsText(Data(),
                          "SELECT b.InvNo, printf('%.2f', b.InvAmt), b.StateID, b.eGSTIN,"
                          " printf('%g|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.Cess)"
                          " FROM G1_B2CL b JOIN G1_B2CLDtl d ON d.ParentID = b.mainID ORDER BY b.mainID, d.mainID");
  }
  std::string B2CS() {
    return test::RowsText(Data(),
                          "SELECT SuppTypeID, InvTypeID, StateID, printf('%g', Rate), eGSTIN,"
                          " printf('%.2f|%.2f|%.2f|%.2f|%.2f', TValue, IGST, CGST, SGST, Cess) FROM G1_B2CS"
                          " ORDER BY StateID, SuppTypeID, InvTypeID, Rate");
  }
  // The month's documents; sale bill numbers by name.
  void BuildMonth() {
    // Two rates on one invoice, the round-off (-0.44) landing on the rate of its first line.
    s1 = Sale(regLocal, QDate(2024, 6, 1), "GST", {{1000, 9, 9, 0}, {500.40, 6, 6, 0}, {200, 9, 9, 0}});
    s2 = Sale(regLadakh, QDate(2024, 6, 5), "IGST", {{2000, 0, 0, 18}});
    s3 = Sale(urdDelhi, QDate(2024, 6, 7), "IGST", {{250000, 0, 0, 18}});  // above the large-supply limit
    s4 = Sale(urdDelhi, QDate(2024, 6, 8), "IGST", {{1000, 0, 0, 12}});    // below it
    s5 = Sale(cash, QDate(2024, 6, 9), "IGST", {{100, 0, 0, 18}},
              {{"cRegTypeID", T("RR")}, {"cStateID", T("19")}, {"cGSTIN", T("27AAACM5555M1Z5")},
               {"cParty", T("Mumbai Cash Buyer")}});
    s6 = Sale(urdLocal, QDate(2024, 6, 10), "GST", {{400, 9, 9, 0}},
              {{"IseComm", T("Yes")}, {"eCommID", I(shopKart)}});
    s7 = Sale(urdLocal, QDate(2024, 6, 30), "GST", {{300, 9, 9, 0}});
    s8 = Sale(igstLocal, QDate(2024, 6, 11), "IGST", {{100, 0, 0, 18}});  // own state, billed with IGST
    Sale(regLocal, QDate(2024, 7, 1), "GST", {{999, 9, 9, 0}});           // July
    s9 = Sale(urdLocal, QDate(2024, 6, 12), "EXE", {{50, 0, 0, 0}});     // nil-rated: no invoice section
    Bill("trn_Job", urdLocal, "J/1", QDate(2024, 6, 15), "GST", {{200, 9, 9, 0}}, 0.30);
    Bill("trn_Job", regLocal, "J/2", QDate(2024, 6, 16), "EXE", {{80, 0, 0, 0}});
    Bill("trn_Srv", regDelhi, "SV/1", QDate(2024, 6, 20), "IGST", {{5000, 0, 0, 18}});
    Insert("trn_OOS", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BillNo1", I(1)}, {"BillNo", T("O/1")},
                       {"BillDate", T("2024-06-21")}, {"DebitID", I(regLocal)}, {"CreditID", I(regLocal)},
                       {"GSTRate", N(5)}, {"Gross", N(1000)}, {"CGST", N(25)}, {"SGST", N(25)}, {"IGST", N(0)},
                       {"Cess", N(0)}, {"Net", N(1050)}});
  }
  std::string Expected(const std::string& pattern) {
    std::string out = pattern;
    const std::pair<const char*, const std::pair<long long, std::string>*> names[] = {
        {"{s1}", &s1}, {"{s2}", &s2}, {"{s3}", &s3}, {"{s4}", &s4}, {"{s5}", &s5}, {"{s6}", &s6},
        {"{s7}", &s7}, {"{s8}", &s8}};
    for (const auto& [key, bill] : names)
      for (size_t at = out.find(key); at != std::string::npos; at = out.find(key)) out.replace(at, 4, bill->second);
    return out;
  }

  long long regLocal = 0, regDelhi = 0, regLadakh = 0, urdLocal = 0, urdDelhi = 0, igstLocal = 0, cash = 0;
  long long shopKart = 0, item = 0, book = 0;
  std::pair<long long, std::string> s1, s2, s3, s4, s5, s6, s7, s8, s9;
};

// Go on the month gives the rows of the business-to-business, large and small
// consumer sections exactly; the same again on a second Go.
TEST_F(Gstr1Import, TheMonthsDocumentsGiveTheirSectionRows) {
  BuildMonth();
  const TGstr1ImportResult result = Go(Month(6));
  EXPECT_TRUE(result.DuplicateBillNos.empty());
  EXPECT_TRUE(result.Unmatched.empty());

  const std::string b2b = Expected(
      "01|24AAACA1111A1Z1|Amar Textiles|{s1}|1976.00|11|No||SALE|0.00|6|2024; "
      "01|38AAACL3333L1Z3|Leh Traders|{s2}|2360.00|38|No||SALE|360.00|6|2024; "
      "01|27AAACM5555M1Z5|Mumbai Cash Buyer|{s5}|118.00|19|No||SALE|18.00|6|2024; "
      "01|07AAACD2222D1Z2|Delhi Mart|SV/1|5900.00|09|No||SERV|900.00|6|2024; "
      "01|24AAACA1111A1Z1|Amar Textiles|O/1|1050.00|11|No||OOS|0.00|6|2024");
  const std::string lines = Expected(
      "{s1}|18|1199.56|0.00|108.00|108.00|0.00; {s1}|12|500.40|0.00|30.02|30.02|0.00; "
      "{s2}|18|2000.00|360.00|0.00|0.00|0.00; {s5}|18|100.00|18.00|0.00|0.00|0.00; "
      "SV/1|18|5000.00|900.00|0.00|0.00|0.00; O/1|5|1000.00|0.00|25.00|25.00|0.00");
  const std::string large = Expected("{s3}|295000.00|09||18|250000.00|45000.00|0.00");
  // Gujarat within the state: the e-commerce row apart from the others; the
  // job-work bill adds to the other row, its round-off with it; the
  // own-state buyer billed with IGST stands in an inter-state row of its own.
  const std::string small =
      "INTER|02|09|12||1000.00|120.00|0.00|0.00|0.00; "
      "INTER|02|11|18||100.00|18.00|0.00|0.00|0.00; "
      "INTRA|01|11|18|24AAACS4444S1Z4|400.00|0.00|36.00|36.00|0.00; "
      "INTRA|02|11|18||500.30|0.00|45.00|45.00|0.00";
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
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B WHERE ModName = 'SALE' AND GSTIN = '07AAACD2222D1Z2'"), 1);
  // The operator's GSTIN follows the bill into its invoice row.
  EXPECT_EQ(test::RowsText(Data(), "SELECT eGSTIN FROM G1_B2B WHERE GSTIN = '07AAACD2222D1Z2' AND ModName = 'SALE'"),
            "24AAACS4444S1Z4");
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

// A sale billed under reverse charge says so in its invoice row; sales of two
// e-commerce operators in one state and rate keep a row each, under their own GSTIN.
TEST_F(Gstr1Import, ReverseChargeAndEachOperatorsOwnRow) {
  const long long other = Insert("mst_eComm", {{"PartyName", T("BuyNow")}, {"GSTIN", T("24AAACB6666B1Z6")},
                                               {"FirmID", I(1)}});
  const auto rc = Sale(regLocal, QDate(2024, 6, 2), "GST", {{100, 9, 9, 0}}, {{"IsRevCharge", T("Yes")}});
  Sale(urdLocal, QDate(2024, 6, 3), "GST", {{100, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(shopKart)}});
  Sale(urdLocal, QDate(2024, 6, 4), "GST", {{200, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(other)}});
  // Marked as through an operator without naming one: an ordinary sale.
  Sale(urdLocal, QDate(2024, 6, 5), "GST", {{300, 9, 9, 0}}, {{"IseComm", T("Yes")}, {"eCommID", I(0)}});
  Go(Month(6));
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo, IsRCharge FROM G1_B2B"), rc.second + "|Yes");
  EXPECT_EQ(B2CS(), "INTRA|01|11|18|24AAACS4444S1Z4|100.00|0.00|9.00|9.00|0.00; "
                    "INTRA|01|11|18|24AAACB6666B1Z6|200.00|0.00|18.00|18.00|0.00; "
                    "INTRA|02|11|18||300.00|0.00|27.00|27.00|0.00");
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
