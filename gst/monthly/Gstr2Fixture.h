#pragma once
// The inward-supply return's month: firm 1 in Gujarat, May 2019, with a
// document of every kind the return reads, written with bound values. The
// figures the tests expect are worked out beside each document.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "gst/monthly/Gstr2Return.h"
#include "gst/monthly/Gstr3bFixture.h"

namespace tarn::test {

// A portal download written by hand: two suppliers; the first's invoice of
// three items at 5, 12 and 18 %, the last item without its credit; the
// second's a reverse-charge SEZ supply without payment.
inline constexpr const char* kDownload = R"({"gstin":"24ABCDE1234F1Z5","fp":"052019","b2b":[
 {"ctin":"24AAACG1111A1Z1","cfs":"Y","inv":[
  {"inum":"G-11","idt":"05-05-2019","val":3350,"rchrg":"N","inv_typ":"R","chksum":"abc1","itms":[
   {"num":1,"itm_det":{"rt":5,"txval":1000,"iamt":0,"camt":25,"samt":25,"csamt":0},
    "itc":{"elg":"ip","tx_i":0,"tx_c":25,"tx_s":25,"tx_cs":0}},
   {"num":2,"itm_det":{"rt":12,"txval":1000,"iamt":0,"camt":60,"samt":60,"csamt":0},
    "itc":{"elg":"ip","tx_i":0,"tx_c":60,"tx_s":60,"tx_cs":0}},
   {"num":3,"itm_det":{"rt":18,"txval":1000,"iamt":0,"camt":90,"samt":90,"csamt":0}}]}]},
 {"ctin":"27AAACP2222B1Z2","cfs":"N","inv":[
  {"inum":"P-7","idt":"20-05-2019","val":1180,"rchrg":"Y","inv_typ":"SEWOP","chksum":"abc2","itms":[
   {"num":1,"itm_det":{"rt":18,"txval":1000,"iamt":180,"camt":0,"samt":0,"csamt":0},
    "itc":{"elg":"cg","tx_i":180,"tx_c":0,"tx_s":0,"tx_cs":0}}]}]}]})";

// A line: item, quantity, gross, tax rates (CGST, SGST, IGST) and net.
struct TLineOf {
  long long item;
  double qty, gross, cgstRt, sgstRt, igstRt, net;
};

class TGstr2Fixture : public TGstr3bFixture {
 protected:
  void SetUp() override {
    TGstr3bFixture::SetUp();
    CashAccountList.clear();
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
  }
  void TearDown() override {
    CashAccountList.clear();
    ReportFolder.clear();
    TGstr3bFixture::TearDown();
  }
  static TGstr2Period May(const char* mode = "M") {
    TGstr2Period p;
    p.Mode = mode;
    p.FirmID = 1;
    p.FinYearID = 2019;
    p.PeriodNo = 5;
    p.PeriodYear = 2019;
    p.FromDate = std::string(mode) == "Y" ? QDate(2019, 4, 1) : QDate(2019, 5, 1);
    p.ToDate = std::string(mode) == "Y" ? QDate(2020, 3, 31) : QDate(2019, 5, 31);
    return p;
  }
  int Supplier(const char* name, const char* state, const char* regType, const char* gstin = "", int group = 25) {
    const int id = Party(name, state, regType, group);
    Data().Execute("UPDATE mst_Party SET GSTIN = :g WHERE mainID = :id", {{":g", V(gstin)}, {":id", V(id)}});
    return id;
  }
  long long Item(const char* name, const char* hsn, const char* unit, double rate = 5) {
    return Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"HSNCode", V(hsn)}, {"PUnitID", V(unit)},
                            {"GSTRate", V(rate)}});
  }
  // A purchase-side bill of table ("trn_Purc", "trn_Sale") with its lines; the
  // header's taxes are the lines' sums, its net their nets and the round-off.
  long long Bill(const char* table, int party, const char* flag, const char* type, const char* number,
                 const char* date, const std::vector<TLineOf>& lines, double roff = 0, TColumnValues more = {}) {
    double gross = 0, cgst = 0, sgst = 0, igst = 0, net = roff;
    for (const TLineOf& l : lines)
      gross += l.gross, cgst += l.gross * l.cgstRt / 100, sgst += l.gross * l.sgstRt / 100,
          igst += l.gross * l.igstRt / 100, net += l.net;
    const bool purchase = std::string(table) == "trn_Purc";
    const std::string detail = purchase ? "trn_PurcDetail" : "trn_SaleDetail";
    // A purchase bill is stored with the mode it was typed in, as the purchase form stores it.
    if (purchase) more = With({{"EntryMode", V("G")}}, more);
    const long long bill =
        Doc(table, With({{"BillDate", V(date)}, {"PartyID", V(party)}, {"Flag", V(flag)}, {"InvTypeID", V(type)},
                         {"BillNo1", V(number)}, {"Gross", V(gross)}, {"CGST", V(cgst)}, {"SGST", V(sgst)},
                         {"IGST", V(igst)}, {"ROff", V(roff)}, {"Net", V(net)}},
                        more));
    for (const TLineOf& l : lines)
      Row(detail, {{"ParentID", V(bill)}, {"ItemID", V(l.item)}, {"Quantity", V(l.qty)}, {"Gross", V(l.gross)},
                   {"CGSTRt", V(l.cgstRt)}, {"SGSTRt", V(l.sgstRt)}, {"IGSTRt", V(l.igstRt)},
                   {"CGSTAmt", V(l.gross * l.cgstRt / 100)}, {"SGSTAmt", V(l.gross * l.sgstRt / 100)},
                   {"IGSTAmt", V(l.gross * l.igstRt / 100)}, {"CessAmt", V(0.0)}, {"ACessAmt", V(0.0)},
                   {"Net", V(l.net)}});
    return bill;
  }
  long long Supply(int party, const char* type, const char* number, double gross, double rate, double igst,
                   double cgst, double sgst, TColumnValues more = {}) {
    return Doc("trn_OIS", With({{"BillDate", V("2019-05-18")}, {"CreditID", V(party)}, {"InvTypeID", V(type)},
                                {"BillNo", V(number)}, {"Gross", V(gross)}, {"GSTRate", V(rate)}, {"IGST", V(igst)},
                                {"CGST", V(cgst)}, {"SGST", V(sgst)}, {"Cess", V(0.0)},
                                {"Net", V(gross + igst + cgst + sgst)}, {"DebitID", V(expense)}},
                               more));
  }
  void Lock(const char* table, long long id) {
    Data().Execute(std::string("UPDATE ") + table + " SET IsLock = 1 WHERE mainID = :id", {{":id", V(id)}});
  }
  long long PortalInvoice(int month, int year, const std::vector<std::array<double, 5>>& rates, int firm = 1) {
    const long long id =
        Row("D2_B2B", {{"FirmID", V(firm)}, {"FinYearID", V(2019)}, {"iMonth", V(month)}, {"iYear", V(year)},
                       {"GSTIN", V("24AAACG1111A1Z1")}, {"InvNo", TValue{"G-" + std::to_string(month)}},
                       {"IsStatus", V("A")}, {"LinkID", V(7)}});
    for (const auto& r : rates)
      Row("D2_B2BDtl", {{"ParentID", V(id)}, {"TValue", V(r[0])}, {"IGST", V(r[1])}, {"CGST", V(r[2])},
                        {"SGST", V(r[3])}, {"Cess", V(r[4])}});
    return id;
  }

  // May 2019, every figure worked by hand (the tests name them):
  //  - B/1 from Gujarat Mills (RR): 1000 and 2000 at 2.5 + 2.5, 500 at 6 + 6,
  //    round-off 0.40: rate 5 value 3000.40 CGST 75, rate 12 value 500 CGST 30;
  //  - B/2 from Pune Farms (RR, Maharashtra): 1000 and 500 at 18 % IGST,
  //    round-off -0.30: one rate 18 row, value 1499.70, IGST 270;
  //  - U/1 from Village Seller (UE) as an unregistered dealer's bill ("URD"),
  //    4000 untaxed: left out until its self invoice locks it;
  //  - P/1 from Village Seller as an ordinary bill: 1000 at 2.5 + 2.5, net
  //    1050; the unregistered section takes the taxable 1000;
  //  - C/1 from Small Shop (RC): 10.126 of salt, net 10.13: composition;
  //  - I/1 an import from Pune Farms: bill of entry BE/77, 10000 at 18 % IGST;
  //  - R/1 a return to Small Shop (RC, a registered note), R/2 to Village
  //    Seller (an unregistered one), 100 and 200 untaxed;
  //  - K/1 a cash bill whose own columns name a Maharashtra dealer: 100 at 12 % IGST;
  //  - one-line supplies: a transporter with a GSTIN (1000 at 6 + 6, services),
  //    one without (500 untaxed), Small Shop's 300 (composition), an import of
  //    services of 2000 at 18 % IGST with its self invoice made;
  //  - OI/1 with two lines at 18 %: 200 and 300;
  //  - a GST payment PY/1 of 1000 at 9 + 9 to a registered expense account;
  //  - DN/1 a debit note on Gujarat Mills: 100 at 5 %, 200 at 18 %; an outward
  //    credit note, left out;
  //  - SR/1 a sales return from Gujarat Mills: 1000 at 9 + 9.
  void MayOfEveryKind() {
    mills = Supplier("Gujarat Mills", "11", "RR", "24AAACG1111A1Z1");
    pune = Supplier("Pune Farms", "19", "RR", "27AAACP2222B1Z2");
    village = Supplier("Village Seller", "11", "UE");
    shop = Supplier("Small Shop", "11", "RC", "24AAACS3333C1Z3");
    expense = Account("Freight Expense", 1, 11);
    cotton = Item("Cotton", "5201", "KGS");
    yarn = Item("Yarn", "5205", "KGS");
    yarnBags = Item("Yarn in bags", "5205", "BAG");
    salt = Item("Salt", "", "KGS", 0);
    Bill("trn_Purc", mills, "P", "GST", "B/1", "2019-05-05",
         {{cotton, 10, 1000, 2.5, 2.5, 0, 1050}, {cotton, 20, 2000, 2.5, 2.5, 0, 2100}, {yarn, 5, 500, 6, 6, 0, 560}},
         0.40);
    Bill("trn_Purc", pune, "P", "GST", "B/2", "2019-05-06",
         {{yarn, 1, 1000, 0, 0, 18, 1180}, {yarnBags, 2, 500, 0, 0, 18, 590}}, -0.30);
    urd = Bill("trn_Purc", village, "P", "URD", "U/1", "2019-05-07", {{cotton, 40, 4000, 0, 0, 0, 4000}});
    Bill("trn_Purc", village, "P", "GST", "P/1", "2019-05-08", {{cotton, 10, 1000, 2.5, 2.5, 0, 1050}});
    Bill("trn_Purc", shop, "P", "GST", "C/1", "2019-05-09", {{salt, 3, 10.126, 0, 0, 0, 10.126}}, 0.004);
    Bill("trn_Purc", pune, "P", "IMP", "I/1", "2019-05-10", {{yarnBags, 100, 10000, 0, 0, 18, 11800}}, 0,
         {{"ShipBillNo", V("BE/77")}, {"ShipBillDate", V("2019-05-09")}, {"PortCode", V("INNSA1")}});
    Bill("trn_Purc", shop, "R", "GST", "R/1", "2019-05-11", {{salt, 1, 100, 0, 0, 0, 100}}, 0,
         {{"oBillNo", V("C/0")}});
    Bill("trn_Purc", village, "R", "GST", "R/2", "2019-05-12", {{cotton, 2, 200, 0, 0, 0, 200}}, 0,
         {{"oBillNo", V("P/0")}, {"oBillDate", V("2019-04-20")}});
    const int cash = Account("Cash", 1, 25);
    CashAccountList = "*" + std::to_string(cash) + "*";
    Bill("trn_Purc", cash, "P", "GST", "K/1", "2019-05-13", {{yarn, 1, 100, 0, 0, 12, 112}}, 0,
         {{"cStateID", V("19")}, {"cRegTypeID", V("RR")}, {"cGSTIN", V("27AAACK4444D1Z4")},
          {"cParty", V("Kolhapur Traders")}});
    // A purchase of another month, a VAT-mode bill and a bill of no entry mode are not the month's GST.
    Bill("trn_Purc", mills, "P", "GST", "J/1", "2019-06-02", {{cotton, 1, 100, 2.5, 2.5, 0, 105}});
    Bill("trn_Purc", mills, "P", "GST", "V/1", "2019-05-14", {{cotton, 1, 100, 0, 0, 0, 100}}, 0,
         {{"EntryMode", V("V")}});
    Bill("trn_Purc", mills, "P", "GST", "N/1", "2019-05-15", {{cotton, 1, 100, 2.5, 2.5, 0, 105}}, 0,
         {{"EntryMode", TValue()}});

    const int roadways = Supplier("Fast Roadways", "11", "TR", "24AAACF5555E1Z5");
    const int carrier = Supplier("Local Carrier", "11", "TR");
    Supply(roadways, "GST", "T/1", 1000, 12, 0, 60, 60, {{"CategoryID", V("S")}, {"IsCltd", V("Yes")}});
    Supply(carrier, "GST", "T/2", 500, 0, 0, 0, 0);
    Supply(shop, "GST", "S/1", 300, 0, 0, 0, 0);
    const int abroad = Supplier("Overseas Soft", "19", "UE");
    Lock("trn_OIS", Supply(abroad, "IOS", "IS/1", 2000, 18, 360, 0, 0));
    const long long oi = Doc("trn_OI", {{"BillDate", V("2019-05-19")}, {"PartyID", V(mills)}, {"InvTypeID", V("GST")},
                                        {"BillNo", V(41)}, {"BillNo1", V("OI/1")}, {"Gross", V(500.0)},
                                        {"IGST", V(0.0)}, {"CGST", V(45.0)}, {"SGST", V(45.0)}, {"Net", V(590.0)}});
    for (double gross : {200.0, 300.0})
      Row("trn_OIDtl", {{"ParentID", V(oi)}, {"GSTRate", V(18.0)}, {"Gross", V(gross)},
                        {"CGSTAmt", V(gross * 0.09)}, {"SGSTAmt", V(gross * 0.09)}, {"IGSTAmt", V(0.0)},
                        {"CessAmt", V(0.0)}, {"Net", V(gross * 1.18)}, {"DebitID", V(expense)}});
    const int registeredExpense = Supplier("Hall Rent", "11", "RR", "24AAACH6666F1Z6", 11);
    Doc("trn_PayRec", {{"Tag", V("P")}, {"TaxType", V("GST")}, {"R_U", V("R")}, {"SrNo1", V("PY/1")},
                       {"PayDate", V("2019-05-20")}, {"PartyID", V(registeredExpense)}, {"Amount", V(1000.0)},
                       {"CGSTRt", V(9.0)}, {"SGSTRt", V(9.0)}, {"IGSTRt", V(0.0)}, {"CGSTAmt", V(90.0)},
                       {"SGSTAmt", V(90.0)}, {"IGSTAmt", V(0.0)}, {"Net", V(1180.0)}});
    Doc("trn_Adv", {{"Type", V("D")}, {"IsReturn", V("Inward")}, {"BillNo", V("DN/1")}, {"AdvDate", V("2019-05-21")},
                    {"PartyID", V(mills)}, {"OppAccID", V(mills)}, {"RetReason", V("Rate difference")},
                    {"RefNo", V("B/1")}, {"RefDate", V("2019-05-05")}, {"Amt5", V(100.0)}, {"CGST5", V(2.5)},
                    {"SGST5", V(2.5)}, {"Amt18", V(200.0)}, {"CGST18", V(18.0)}, {"SGST18", V(18.0)},
                    {"Net", V(341.0)}});
    Doc("trn_Adv", {{"Type", V("C")}, {"IsReturn", V("Outward")}, {"BillNo", V("CN/1")}, {"AdvDate", V("2019-05-22")},
                    {"PartyID", V(mills)}, {"OppAccID", V(mills)}, {"Amt18", V(50.0)}, {"Net", V(59.0)}});
    Bill("trn_Sale", mills, "R", "GST", "SR/1", "2019-05-23", {{cotton, 5, 1000, 9, 9, 0, 1180}}, 0,
         {{"EntryMode", V("G")}, {"oBillNo", V("S/9")}, {"oBillDate", V("2019-04-30")}});
  }
  int mills = 0, pune = 0, village = 0, shop = 0, expense = 0;
  long long cotton = 0, yarn = 0, yarnBags = 0, salt = 0, urd = 0;
};

}  // namespace tarn::test
