// The export codes of a sale bill read alike by every return and by the
// bill's print: "EXP" a deemed export, "WEXP" an export with payment of
// integrated tax, "ZERO" an export under bond or letter of undertaking, "SEZ"
// and "WSEZ" supplies to an SEZ unit with and without payment; a return goes
// where its bill goes. GSTR-1 is the reading the others follow.
#include <gtest/gtest.h>

#include "framework/MainConnections.h"
#include "gst/annual/Anx1.h"
#include "gst/annual/Anx1Fixture.h"
#include "gst/annual/Gstr9Fixture.h"
#include "gst/annual/Gstr9Pickup.h"
#include "gst/monthly/Gstr3bMonth.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Json.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {
namespace {

using test::Figure;
using test::V;
using S = TAnx1Section;

const char* const kPaid = "NOTE : Supply meant for export on payment of integrated tax";
const char* const kBond =
    "NOTE : Supply meant for export under bond or letter of undertaking without payment of integrated tax";

// May 2019 of a firm in Gujarat: for each code a bill and a return of a tenth
// of it (E/1 and ER/1 and so on), each of one line at 18 %, the exports and
// SEZ supplies without payment at 0 % and the merchant exporter's "IGSTE"
// supply, which is no export, at 0.1 %.
class ExportCodes : public test::TFirmInGujaratFixture {
 protected:
  void SetUp() override {
    TFirmInGujaratFixture::SetUp();
    BuildGroupFamilies();
    eou = Party("Sunrise Textiles EOU", "RR", "11", "24AAACS1111E1Z1");
    overseas = Party("Atlantic Imports LLC", "", "97", "");
    zed = Party("Zed SEZ Unit", "RR", "36", "36AAACZ1111C1Z9");
    merchant = Party("Mumbai Merchant Exports", "RR", "19", "27AAACM2222M1Z4");
    cloth = static_cast<int>(Row("mst_Item", {{"ItemName", V("Cloth")}, {"FirmID", V(1)}, {"HSNCode", V("5208")},
                                              {"SUnitID", V("MTR")}}));
    Doc("trn_Util", {{"iMonth", V(5)}, {"TrDate", V("2019-05-31")}});
  }
  // A bill of one line: gross, IGST, CGST, SGST and cess at the line's rate.
  long long Sale(const char* no, const char* flag, const char* type, int party, double gross, double igst,
                 double cgst, double sgst, double cess, double rate) {
    const long long bill = Doc(
        "trn_Sale",
        {{"BookID", V(1)}, {"BillNo", V(++number)}, {"BillNo1", V(no)}, {"BillDate", V("2019-05-14")},
         {"Flag", V(flag)}, {"InvTypeID", V(type)}, {"EntryMode", V("G")}, {"DrCr", V("Debit")}, {"PartyID", V(party)},
         {"Amount", V(gross)}, {"Gross", V(gross)}, {"ROff", V(0.0)}, {"IGST", V(igst)}, {"CGST", V(cgst)},
         {"SGST", V(sgst)}, {"Cess", V(cess)}, {"Net", V(gross + igst + cgst + sgst + cess)},
         {"PortCode", V("INMUN1")}, {"ShipBillNo", V("SB-501")}, {"ShipBillDate", V("2019-05-15")}});
    const bool inter = igst > 0 || cgst == 0;
    Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(cloth)}, {"Quantity", V(gross / 100)},
                           {"Rate", V(100.0)}, {"Amount", V(gross)}, {"Gross", V(gross)},
                           {"IGSTRt", V(inter ? rate : 0.0)}, {"CGSTRt", V(inter ? 0.0 : rate / 2)},
                           {"SGSTRt", V(inter ? 0.0 : rate / 2)}, {"IGSTAmt", V(igst)}, {"CGSTAmt", V(cgst)},
                           {"SGSTAmt", V(sgst)}, {"CessAmt", V(cess)}, {"ACessAmt", V(0.0)}});
    return bill;
  }
  // The bill of a code and its return, a tenth of it.
  struct TBill {
    const char *type, *no, *returnNo;
    int party;
    double gross, igst, cgst, sgst, cess, rate;
  };
  std::vector<TBill> Bills() const {
    return {{"EXP", "D/1", "DR/1", eou, 10000, 0, 900, 900, 0, 18},
            {"WEXP", "E/1", "ER/1", overseas, 20000, 3600, 0, 0, 200, 18},
            {"ZERO", "E/2", "ER/2", overseas, 15000, 0, 0, 0, 0, 0},
            {"SEZ", "Z/1", "ZR/1", zed, 8000, 1440, 0, 0, 0, 18},
            {"WSEZ", "Z/2", "ZR/2", zed, 6000, 0, 0, 0, 0, 0},
            {"IGSTE", "M/1", "MR/1", merchant, 50000, 50, 0, 0, 0, 0.1}};
  }
  long long Write(const TBill& b) {
    const long long bill = Sale(b.no, "S", b.type, b.party, b.gross, b.igst, b.cgst, b.sgst, b.cess, b.rate);
    Sale(b.returnNo, "R", b.type, b.party, b.gross / 10, b.igst / 10, b.cgst / 10, b.sgst / 10, b.cess / 10, b.rate);
    return bill;
  }

  // GSTR-1 of the month: the section each document is reported in.
  std::string Gstr1Of(const TBill& b) {
    TGstr1Period p;
    p.FirmID = 1, p.FinYearID = 2019, p.FromYear = 2019, p.ToYear = 2020, p.FilingMode = "M";
    p.PeriodNo = 5, p.PeriodYear = 2019, p.FromDate = QDate(2019, 5, 1), p.ToDate = QDate(2019, 5, 31);
    TGstr1Firm firm{"11", [](int group) { return IsCashGroup(group); }, [](int) { return false; }, "Yes", {}};
    TGstr1Import(Data(), p, firm).Run();
    auto found = [&](const std::string& sql, const char* no) {
      return ValueToString(Data().Scalar(sql, {{":no", V(no)}}));
    };
    std::string out;
    if (const std::string t = found("SELECT InvTypeID FROM G1_B2B WHERE InvNo = :no", b.no); !t.empty())
      out = "b2b " + PortalInvoiceType(t);
    if (const std::string t = found("SELECT TypeID FROM G1_Exp WHERE InvNo = :no", b.no); !t.empty())
      out = t == "01" ? "exp WPAY" : "exp WOPAY";
    // A registered buyer's note, or an unregistered one's with the kind of supply it corrects.
    const std::string note = found(
        "SELECT CASE Tag WHEN 'R' THEN 'cdnr' ELSE 'cdnur ' || VouTypeID END FROM G1_CnDn WHERE VouNo = :no",
        b.returnNo);
    return out + ", " + (note.empty() ? "no note" : note);
  }
  // The GSTR-3B cells of table 3.1 that are not 0.
  std::string Gstr3bOf() {
    TGstr3bMonth r;
    EXPECT_EQ(r.Compute(5), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
    std::string out;
    for (const std::string& n : Gstr3bCellNames())
      if (n.rfind("31", 0) == 0 && r.Cell(n) != 0) out += (out.empty() ? "" : " ") + n + "=" + Figure(r.Cell(n));
    return out;
  }
  TGstr9Year Gstr9() {
    TGstr9Year year;
    OpenGstr9Year(Data(), 2019, year);
    PickupFromTransactions(Data(), 1, 2019, year, [] { return TGstr9TaxPaid{"not asked", {}}; });
    return year;
  }
  // The entered cells of tables 4 and 5 that are not 0.
  std::string Gstr9Of() {
    const TGstr9Year year = Gstr9();
    std::string out;
    for (const int number : {4, 5})
      for (const TGstr9Line& line : Gstr9TableOf(number).lines)
        for (const char* d = line.digits; *d && !line.computed; ++d) {
          const std::string name = std::to_string(number) + Gstr9Cell(line, *d);
          const std::string shown = test::Gstr9Shown(year, name);
          if (shown != "null" && shown != "0") out += (out.empty() ? "" : " ") + name + "=" + shown;
        }
    return out;
  }
  TAnx1 Anx1() { return ImportAnx1(Data(), 1, 2019, QDate(2019, 5, 1), QDate(2019, 5, 31)); }
  // Each ANX-1 row: its section's table, the document, what it is and its figures.
  std::string Anx1Of() {
    const TAnx1 a = Anx1();
    std::string out;
    for (const TAnx1SectionInfo& s : Anx1Sections())
      for (const TAnx1Row& r : a[s.section]) {
        out += (out.empty() ? "" : "; ") + std::string(s.description).substr(0, std::string(s.description).find('.')) +
               " " + r.DocNo + " " + r.DocType + (r.ExpType.empty() ? "" : " " + r.ExpType) + " " + Figure(r.TValue);
        for (const auto& [tax, v] : {std::pair{"i", r.IGST}, {"c", r.CGST}, {"s", r.SGST}, {"x", r.Cess}})
          if (v != 0) out += std::string(" ") + tax + Figure(v);
      }
    return out;
  }
  // The note the bill's print carries, or "none".
  std::string NoteOf(long long bill) {
    TSaleBillPrintChoices c;
    c.billIDs = {bill};
    for (const auto& f : SaleBuiltInFormats())
      if (f.ID == 2) c.format = f;
    c.output = 1;
    c.topMarginText = "13.23";
    c.today = QDate(2019, 5, 31);
    const TSaleBillPrintData run = BuildSaleBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
    const std::string note = TPrintDataReader::FromBytes(run.data.Bytes()).Value("MASTER-1", "Footer");
    return note.empty() ? "none" : note;
  }

  int eou = 0, overseas = 0, zed = 0, merchant = 0, cloth = 0;
  long long number = 0;
};

// Each code on its own, with its return: where GSTR-1 reports it, the
// figures GSTR-3B, GSTR-9 and ANX-1 give it, and the bill's export note.
TEST_F(ExportCodes, EachCodeHasOneMeaningInEveryReturnAndOnTheBill) {
  struct TCase {
    const char *type, *gstr1, *gstr3b, *gstr9, *anx1, *note;
  };
  const TCase cases[] = {
      // A deemed export: a taxable supply within India, central and state tax with it.
      {"EXP", "b2b DE, cdnr", "31a1=9000 31a3=810 31a4=810", "4E1=10000 4E3=900 4E4=900 4I1=1000 4I3=90 4I4=90",
       "3G D/1 I 10000 c900 s900; 3G DR/1 C 1000 c90 s90", "none"},
      // An export with payment: zero rated with its integrated tax and cess.
      {"WEXP", "exp WPAY, cdnur EXPWP", "31b1=18000 31b2=3240 31b5=180",
       "4C1=20000 4C2=3600 4C5=200 4I1=2000 4I2=360 4I5=20",
       "3C&3D E/1 I WP 20000 i3600 x200; 3C&3D ER/1 C WP 2000 i360 x20", kPaid},
      // An export under bond or letter of undertaking: zero rated, no tax to pay.
      {"ZERO", "exp WOPAY, cdnur EXPWOP", "31b1=13500", "5A1=15000 5H1=1500",
       "3C&3D E/2 I WO 15000; 3C&3D ER/2 C WO 1500", kBond},
      {"SEZ", "b2b SEWP, cdnr", "31b1=7200 31b2=1296", "4D1=8000 4D2=1440 4I1=800 4I2=144",
       "3E&3F Z/1 I WP 8000 i1440; 3E&3F ZR/1 C WP 800 i144", kPaid},
      {"WSEZ", "b2b SEWOP, cdnr", "31b1=5400", "5B1=6000 5H1=600", "3E&3F Z/2 I WO 6000; 3E&3F ZR/2 C WO 600", kBond},
      // A supply to a merchant exporter at 0.1 % is no export: it stays with the
      // taxable supplies to registered persons.
      {"IGSTE", "b2b R, cdnr", "31a1=45000 31a2=45", "4B1=50000 4B2=50 4I1=5000 4I2=5",
       "3B M/1 I 50000 i50; 3B MR/1 C 5000 i5", "none"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type);
    ClearVouchers();
    Doc("trn_Util", {{"iMonth", V(5)}, {"TrDate", V("2019-05-31")}});
    TBill bill{};
    for (const TBill& b : Bills())
      if (std::string(b.type) == c.type) bill = b;
    const long long id = Write(bill);
    EXPECT_EQ(Gstr1Of(bill), c.gstr1);
    EXPECT_EQ(Gstr3bOf(), c.gstr3b);
    EXPECT_EQ(Gstr9Of(), c.gstr9);
    EXPECT_EQ(Anx1Of(), c.anx1);
    EXPECT_EQ(NoteOf(id), c.note);
  }
}

// The month with a bill and a return of each code, every figure worked by
// hand; the three returns agree on the month's turnover of 98,100.00.
TEST_F(ExportCodes, AMonthOfEveryCodeInGstr3bGstr9AndAnx1) {
  for (const TBill& b : Bills()) Write(b);

  // GSTR-3B. 3.1(a): the deemed export 10,000 - 1,000 and the merchant
  // exporter's supply 50,000 - 5,000 = 54,000; IGST 50 - 5; CGST and SGST
  // 900 - 90 each. 3.1(b): 18,000 + 13,500 + 7,200 + 5,400 = 44,100; IGST
  // 3,600 - 360 + 1,440 - 144 = 4,536; cess 200 - 20. 6.1 the tax payable,
  // IGST 45 + 4,536, with no credit to pay it; nothing in table 3.2 (every
  // buyer in another state is registered).
  TGstr3bMonth r;
  ASSERT_EQ(r.Compute(5), TGstr3bMonth::TOutcome::Computed) << r.Refusal();
  std::string cells;
  for (const std::string& n : Gstr3bCellNames())
    if (r.Cell(n) != 0) cells += (cells.empty() ? "" : " ") + n + "=" + Figure(r.Cell(n));
  EXPECT_EQ(cells, "31a1=54000 31a2=45 31a3=810 31a4=810 31b1=44100 31b2=4536 31b5=180 "
                   "61a1=4581 61b1=810 61c1=810 61d1=180");
  EXPECT_TRUE(r.qUR.empty());
  EXPECT_TRUE(r.qCP.empty());

  // GSTR-9. 4B the merchant exporter's supply; 4C the export with payment
  // with its integrated tax and cess; 4D the SEZ supply with payment; 4E the
  // deemed export with its central and state tax; 4I the returns of those:
  // 1,000 + 2,000 + 800 + 5,000 = 8,800, IGST 360 + 144 + 5, CGST and SGST
  // 90, cess 20. 4H = 50,000 + 20,000 + 8,000 + 10,000; its IGST 50 + 3,600
  // + 1,440; central and state tax of rows A, B and E only. 5A the export
  // under bond, 5B the SEZ supply without payment, 5H their returns 1,500 +
  // 600. 5N, the year's turnover: 5M 21,000 - 2,100 plus 4N 88,000 - 8,800.
  test::ExpectGstr9Cells(Gstr9(), {4, 5},
                   {{"4B1", "50000"}, {"4B2", "50"},    {"4B3", "0"},     {"4B4", "0"},     {"4B5", "0"},
                    {"4C1", "20000"}, {"4C2", "3600"},  {"4C5", "200"},   {"4D1", "8000"},  {"4D2", "1440"},
                    {"4D5", "0"},     {"4E1", "10000"}, {"4E2", "0"},     {"4E3", "900"},   {"4E4", "900"},
                    {"4E5", "0"},     {"4I1", "8800"},  {"4I2", "509"},   {"4I3", "90"},    {"4I4", "90"},
                    {"4I5", "20"},    {"4H1", "88000"}, {"4H2", "5090"},  {"4H3", "900"},   {"4H4", "900"},
                    {"4H5", "200"},   {"4M1", "-8800"}, {"4M2", "-509"},  {"4M3", "-90"},   {"4M4", "-90"},
                    {"4M5", "-20"},   {"4N1", "79200"}, {"4N2", "4581"},  {"4N3", "810"},   {"4N4", "810"},
                    {"4N5", "180"},   {"5A1", "15000"}, {"5B1", "6000"},  {"5H1", "2100"},  {"5G1", "21000"},
                    {"5L1", "-2100"}, {"5M1", "18900"}, {"5N1", "98100"}, {"5N2", "4581"},  {"5N3", "810"},
                    {"5N4", "810"},   {"5N5", "180"}});

  // ANX-1. 3B the merchant exporter's invoice less its credit note; 3C&3D
  // 20,000 - 2,000 + 15,000 - 1,500, IGST 3,600 - 360; 3E&3F 8,000 - 800 +
  // 6,000 - 600, IGST 1,440 - 144; 3G 10,000 - 1,000 with its central and
  // state tax. 45,000 + 31,500 + 12,600 + 9,000 = 98,100.
  const TAnx1 a = Anx1();
  auto totals = [&](S s) {
    const TAnx1Total t = Anx1Total(a, s);
    return Figure(t.TValue) + " " + Figure(t.CGST) + " " + Figure(t.SGST) + " " + Figure(t.IGST);
  };
  const std::pair<S, const char*> expected[] = {
      {S::B2C, "0 0 0 0"}, {S::B2B, "45000 0 0 45"}, {S::Exp, "31500 0 0 3240"}, {S::SEZ, "12600 0 0 1296"},
      {S::DE, "9000 810 810 0"}, {S::RC, "0 0 0 0"}, {S::EComm, "0 0 0 0"}};
  for (const auto& [section, sums] : expected) EXPECT_EQ(totals(section), sums) << Anx1SectionOf(section).code;
  // The deemed export names its buyer, as the registered persons' section does.
  ASSERT_EQ(a[S::DE].size(), 2u);
  const TAnx1Row& de = a[S::DE][0];
  EXPECT_EQ(de.GSTIN + " " + de.Name + " " + de.StateID + " " + de.HSN + " " + Figure(de.Rate) + " " +
                Figure(de.DocVal),
            "24AAACS1111E1Z1 Sunrise Textiles EOU 11 5208 18 11800");
  // The exports carry their port and shipping bill, the SEZ supplies their buyer.
  EXPECT_EQ(a[S::Exp][0].PortCode + " " + a[S::Exp][0].ShipBillNo, "INMUN1 SB-501");
  EXPECT_EQ(a[S::SEZ][0].GSTIN + " " + a[S::SEZ][0].StateID, "36AAACZ1111C1Z9 36");
}

}  // namespace
}  // namespace tarn
