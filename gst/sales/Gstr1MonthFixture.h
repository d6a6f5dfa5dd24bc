#pragma once
// The GSTR-1 import tests' firm-month, June 2024: registered and unregistered
// buyers in and out of the firm's state, a cash customer, an e-commerce
// operator, sale bills saved through the program's own save, job-work and
// service bills and other outward supplies written into their tables; and the
// month's further documents: exports, nil-rated and exempt supplies, returns,
// GST notes and advances, a second bill book and self invoices.
#include <gtest/gtest.h>

#include <cmath>

#include "data/DefaultAccounts.h"
#include "gst/sales/Gstr1Fixture.h"
#include "gst/sales/Gstr1Import.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "testsupport/SaleSaveFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// One line of a bill: taxable value and the three rates; the taxes follow.
struct TLine {
  double gross;
  double cgstRt, sgstRt, igstRt;
};

inline double R2(double v) { return std::round(v * 100.0) / 100.0; }

// The firm-month of June 2024: registered and unregistered buyers in and out
// of the firm's state (Gujarat), a Ladakh buyer, a cash customer, an
// e-commerce operator, sale bills saved through the program's own save,
// job-work and service bills and other outward supplies written into their tables.
class Gstr1Month : public Gstr1Fixture {
 protected:
  void SetUp() override {
    Gstr1Fixture::SetUp();
    TaxMode = "GST";
    SeedFirmDefaults(Data(), 1);
    BuildGroupFamilies();
    // Each GSTIN ends in its check character. 24AAACA1111A1Z weighs, 1 2 1 2 ...
    // from the left, 2 8 10 20 10 24 10 2 1 2 1 20 1 70, the 70 counting 1 + 34:
    // 146 in all, 146 mod 36 = 2, and 36 - 2 = 34 is Y. The operator's has C 14th.
    regLocal = Party("Amar Textiles", "11", "RR", "24AAACA1111A1ZY");
    regDelhi = Party("Delhi Mart", "09", "RR", "07AAACD2222D1ZF");
    regLadakh = Party("Leh Traders", "38", "RR", "38AAACL3333L1ZF");
    urdLocal = Party("Ramesh Patel", "11", "UE", "");
    urdDelhi = Party("Delhi Walkin", "09", "UE", "");
    igstLocal = Party("Kutch Salt", "11", "UE", "", "IGST");
    cash = ValueToInteger(Data().Scalar("SELECT mainID FROM mst_Party WHERE PartyName = 'Cash Account' AND FirmID = 1"));
    ASSERT_TRUE(IsCashAccount(static_cast<int>(cash)));
    shopKart = Insert("mst_eComm", {{"PartyName", T("ShopKart")}, {"GSTIN", T("24AAACS4444S1C8")}, {"FirmID", I(1)}});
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
    TSaleToSave s;
    s.bill.flag = "S";
    s.bill.firmID = 1;
    s.bill.finYearID = 2024;
    s.bill.billDate = date;
    s.bill.bookID = book;
    s.bill.firmStateID = FirmStateID;
    s.invType = invType;
    s.party = party;
    s.typeLines = [&](TQuery& detail) {
      int n = 0;
      for (const TLine& l : lines) {
        const double cgst = R2(l.gross * l.cgstRt / 100), sgst = R2(l.gross * l.sgstRt / 100),
                     igst = R2(l.gross * l.igstRt / 100);
        detail.Append();
        detail.FieldByName("SrNo").SetAsInteger(++n);
        detail.FieldByName("ItemID").SetAsInteger(lineItem ? lineItem : item);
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
    };
    s.totals.IsRound = "Yes";
    s.header = header;
    return SaveSale(Data(), s);
  }
  // A job-work ("trn_Job") or service ("trn_Srv") bill with its lines, written into its tables.
  long long Bill(const std::string& table, long long party, const std::string& billNo, const QDate& date,
                 const std::string& invType, const std::vector<TLine>& lines, double roff = 0,
                 long long number = 1) {
    double gross = 0, cgst = 0, sgst = 0, igst = 0;
    for (const TLine& l : lines) {
      gross += l.gross;
      cgst += R2(l.gross * l.cgstRt / 100);
      sgst += R2(l.gross * l.sgstRt / 100);
      igst += R2(l.gross * l.igstRt / 100);
    }
    const long long id = Insert(table, {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BookID", I(book)},
                                        {"InvTypeID", T(invType)}, {"BillNo", I(number)}, {"BillNo1", T(billNo)},
                                        {"BillDate", T(date.toString("yyyy-MM-dd").toStdString())},
                                        {"PartyID", I(party)}, {"Gross", N(gross)}, {"CGST", N(cgst)},
                                        {"SGST", N(sgst)}, {"IGST", N(igst)}, {"Cess", N(0)}, {"ROff", N(roff)},
                                        {"Net", N(gross + cgst + sgst + igst + roff)}});
    for (const TLine& l : lines) {
      const double cgst = R2(l.gross * l.cgstRt / 100), sgst = R2(l.gross * l.sgstRt / 100),
                   igst = R2(l.gross * l.igstRt / 100);
      std::vector<std::pair<std::string, TValue>> line = {
          {"ParentID", I(id)},        {"ItemID", I(lineItem ? lineItem : item)}, {"Gross", N(l.gross)},
          {"CGSTRt", N(l.cgstRt)},    {"SGSTRt", N(l.sgstRt)},                   {"IGSTRt", N(l.igstRt)},
          {"CGSTAmt", N(cgst)},       {"SGSTAmt", N(sgst)},                      {"IGSTAmt", N(igst)},
          {"CessAmt", N(0)},          {"Net", N(l.gross + cgst + sgst + igst)}};
      if (table == "trn_Job") line.push_back({"Quantity", N(2)});
      Insert(table == "trn_Job" ? "trn_JobDtl" : "trn_SrvDtl", line);
    }
    return id;
  }
  TGstr1ImportResult Go(const TGstr1Period& p) {
    TGstr1Firm firm = OpenGstr1Firm();
    return TGstr1Import(Data(), p, firm).Run();
  }
  std::string B2B() {
    return RowsText(Data(),
                          "SELECT InvTypeID, GSTIN, PartyName, InvNo, printf('%.2f', InvAmt), StateID, IsRCharge,"
                          " eGSTIN, ModName, printf('%.2f', IGST), iMonth, iYear FROM G1_B2B ORDER BY mainID");
  }
  std::string B2BLines() {
    return RowsText(Data(),
                          "SELECT b.InvNo, printf('%g|%.2f|%.2f|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.CGST,"
                          " d.SGST, d.Cess) FROM G1_B2B b JOIN G1_B2BDtl d ON d.ParentID = b.mainID"
                          " ORDER BY b.mainID, d.mainID");
  }
  std::string B2CL() {
    return RowsText(Data(),
                          "SELECT b.InvNo, printf('%.2f', b.InvAmt), b.StateID, b.eGSTIN,"
                          " printf('%g|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.Cess)"
                          " FROM G1_B2CL b JOIN G1_B2CLDtl d ON d.ParentID = b.mainID ORDER BY b.mainID, d.mainID");
  }
  std::string B2CS() {
    return RowsText(Data(),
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
              {{"cRegTypeID", T("RR")}, {"cStateID", T("19")}, {"cGSTIN", T("27AAACM5555M1Z3")},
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
  // The month's further documents. Exports with and without tax (the first
  // with its shipping bill and a round-off), a non-GST sale and an exempt other
  // supply; a return of the first invoice and a small return of a consumer's
  // bill; credit and debit notes, registered and not; advances received and
  // adjusted; a second sale book whose second bill was deleted, a bill of the
  // first book deleted too; two self invoices with a gap.
  void ExtendMonth() {
    rod = Insert("mst_Item", {{"ItemName", T("Steel Rod 10 mm Thermo Mechanically Treated Bars")}, {"FirmID", I(1)},
                              {"HSNCode", T("72142090")}, {"SUnitID", T("KGS")}});
    Data().Execute("UPDATE mst_Item SET HSNCode = '52051100', SUnitID = 'KGS' WHERE mainID = :id", {{":id", I(item)}});
    const long long foreign = Party("Dubai Imports LLC", "97", "UE", "");
    lineItem = rod;
    e1 = Sale(foreign, QDate(2024, 6, 14), "WEXP", {{10000.40, 0, 0, 18}, {2000, 0, 0, 5}},
              {{"ShipBillNo", T("7701")}, {"ShipBillDate", T("2024-06-18")}, {"PortCode", T("INMUN1")}});
    e2 = Sale(foreign, QDate(2024, 6, 15), "ZERO", {{5000, 0, 0, 0}});
    lineItem = 0;
    // A bill keyed and deleted: its number is cancelled.
    const auto deleted = Sale(urdLocal, QDate(2024, 6, 17), "GST", {{10, 9, 9, 0}});
    n1 = Sale(regDelhi, QDate(2024, 6, 16), "NGST", {{500, 0, 0, 0}});
    Data().Execute("DELETE FROM trn_Sale WHERE mainID = :id", {{":id", I(deleted.first)}});
    const long long exemptIncome = Insert("mst_Party", {{"PartyName", T("Exempt Income")}, {"PartyGroupID", I(27)},
                                                        {"FirmID", I(1)}, {"RateType", T("Exempted")}});
    Insert("trn_OOS", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BillNo1", I(3)}, {"BillNo", T("O/3")},
                       {"BillDate", T("2024-06-22")}, {"DebitID", I(regLocal)}, {"CreditID", I(exemptIncome)},
                       {"GSTRate", N(0)}, {"Gross", N(700)}, {"Net", N(700)}});
    // Returns: of the first invoice by the registered buyer, and of part of a
    // consumer's bill, with a round-off.
    Return(regLocal, "SR/1", 1, QDate(2024, 6, 25), s1.second, "2024-06-01", {{100, 9, 9, 0}}, 0);
    Return(urdLocal, "SR/2", 2, QDate(2024, 6, 26), s7.second, "2024-06-30", {{100, 9, 9, 0}}, 0.30);
    // Notes: a registered debit note in two slabs; a consumer's credit note;
    // one that takes the Delhi consumers' 12 % row to nothing; one inward note.
    Voucher("D", regDelhi, "DN/1", "2024-06-27", "INV/77", "2024-05-10", "Correction in invoice",
            {{"5", 1000, 0, 0, 50}, {"18", 1000, 0, 0, 180}});
    Voucher("C", urdLocal, "CN/1", "2024-06-28", s7.second, "2024-06-30", "Post Sale Discount", {{"18", 100, 9, 9, 0}});
    Voucher("C", urdDelhi, "CN/2", "2024-06-28", s4.second, "2024-06-08", "Others", {{"12", 1000, 0, 0, 120}});
    Voucher("C", urdDelhi, "CN/3", "2024-06-28", "P/1", "2024-06-01", "Others", {{"18", 50, 0, 0, 9}}, "Inward");
    // Advances: two received in Gujarat (one from the buyer billed with IGST,
    // at 5 %), one in Delhi, and one adjusted in Gujarat.
    Voucher("R", regLocal, "AR/1", "2024-06-03", "", "", "", {{"18", 10000, 900, 900, 0}});
    Voucher("R", igstLocal, "AR/2", "2024-06-04", "", "", "", {{"5", 1000, 0, 0, 50}, {"18", 500, 45, 45, 0}});
    Voucher("R", urdDelhi, "AR/3", "2024-06-05", "", "", "", {{"12", 2000, 0, 0, 240}});
    Voucher("A", regLocal, "AA/1", "2024-06-29", "", "", "", {{"18", 5000, 450, 450, 0}});
    // The second book: bills 1 and 3, the second deleted.
    book2 = Insert("mst_Book", {{"Description", T("Sale B")}, {"HeadCode", T(SaleBookHeadCode("S"))}, {"FirmID", I(1)},
                                {"BookCode", T("B")}});
    std::swap(book, book2);
    b1 = Sale(regLocal, QDate(2024, 6, 19), "GST", {{100, 9, 9, 0}});
    const auto b2 = Sale(regLocal, QDate(2024, 6, 19), "GST", {{100, 9, 9, 0}});
    b3 = Sale(regLocal, QDate(2024, 6, 20), "GST", {{100, 9, 9, 0}});
    std::swap(book, book2);
    Data().Execute("DELETE FROM trn_Sale WHERE mainID = :id", {{":id", I(b2.first)}});
    for (int n : {1, 3})
      Insert("trn_RCM", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BillNo", I(n)},
                         {"BillNo1", T("RCM-" + std::to_string(n))}, {"BillDate", T("2024-06-30")}, {"Type", T("G")}});
  }
  // A sale return written into its tables, referring to the bill it returns.
  long long Return(long long party, const std::string& billNo, long long number, const QDate& date,
                   const std::string& original, const std::string& originalDate, const std::vector<TLine>& lines,
                   double roff) {
    double gross = 0, cgst = 0, sgst = 0, igst = 0;
    for (const TLine& l : lines) {
      gross += l.gross;
      cgst += R2(l.gross * l.cgstRt / 100);
      sgst += R2(l.gross * l.sgstRt / 100);
      igst += R2(l.gross * l.igstRt / 100);
    }
    const long long id = Insert(
        "trn_Sale", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BookID", I(0)}, {"Flag", T("R")}, {"EntryMode", T("G")},
                     {"InvTypeID", T("GST")}, {"BillNo", I(number)}, {"BillNo1", T(billNo)},
                     {"BillDate", T(date.toString("yyyy-MM-dd").toStdString())}, {"PartyID", I(party)},
                     {"oBillNo", T(original)}, {"oBillDate", T(originalDate)}, {"Gross", N(gross)}, {"CGST", N(cgst)},
                     {"SGST", N(sgst)}, {"IGST", N(igst)}, {"ROff", N(roff)},
                     {"Net", N(gross + cgst + sgst + igst + roff)}});
    for (const TLine& l : lines) {
      const double c = R2(l.gross * l.cgstRt / 100), s = R2(l.gross * l.sgstRt / 100), i = R2(l.gross * l.igstRt / 100);
      Insert("trn_SaleDetail", {{"ParentID", I(id)}, {"ItemID", I(item)}, {"Quantity", N(1)}, {"Gross", N(l.gross)},
                                {"CGSTRt", N(l.cgstRt)}, {"SGSTRt", N(l.sgstRt)}, {"IGSTRt", N(l.igstRt)},
                                {"CGSTAmt", N(c)}, {"SGSTAmt", N(s)}, {"IGSTAmt", N(i)}, {"CessAmt", N(0)},
                                {"ACessAmt", N(0)}, {"Net", N(l.gross + c + s + i)}});
    }
    return id;
  }
  // One slab of a GST voucher: its suffix, taxable value and taxes; Net follows.
  struct TSlab {
    std::string suffix;
    double amt, cgst, sgst, igst;
  };
  long long Voucher(const std::string& type, long long party, const std::string& billNo, const std::string& date,
                    const std::string& refNo, const std::string& refDate, const std::string& reason,
                    const std::vector<TSlab>& slabs, const std::string& direction = "Outward") {
    std::vector<std::pair<std::string, TValue>> columns = {
        {"FirmID", I(1)},      {"FinYearID", I(2024)},       {"Type", T(type)},      {"BillNo", T(billNo)},
        {"AdvDate", T(date)},  {"PartyID", I(party)},        {"RetReason", T(reason)}, {"RefNo", T(refNo)},
        {"IsReturn", T(direction)}};
    if (!refDate.empty()) columns.push_back({"RefDate", T(refDate)});
    double amt = 0, cgst = 0, sgst = 0, igst = 0;
    for (const TSlab& s : slabs) {
      columns.push_back({"Amt" + s.suffix, N(s.amt)});
      columns.push_back({"CGST" + s.suffix, N(s.cgst)});
      columns.push_back({"SGST" + s.suffix, N(s.sgst)});
      columns.push_back({"IGST" + s.suffix, N(s.igst)});
      columns.push_back({"Net" + s.suffix, N(s.amt + s.cgst + s.sgst + s.igst)});
      amt += s.amt;
      cgst += s.cgst;
      sgst += s.sgst;
      igst += s.igst;
    }
    for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{
             {"Amt", amt}, {"CGST", cgst}, {"SGST", sgst}, {"IGST", igst}, {"Net", amt + cgst + sgst + igst}})
      columns.push_back({name, N(value)});
    return Insert("trn_Adv", columns);
  }
  std::string Expected(const std::string& pattern) {
    std::string out = pattern;
    const std::pair<const char*, const std::pair<long long, std::string>*> names[] = {
        {"{s1}", &s1}, {"{s2}", &s2}, {"{s3}", &s3}, {"{s4}", &s4}, {"{s5}", &s5}, {"{s6}", &s6},
        {"{s7}", &s7}, {"{s8}", &s8}, {"{s9}", &s9}, {"{e1}", &e1}, {"{e2}", &e2}, {"{n1}", &n1},
        {"{b1}", &b1}, {"{b3}", &b3}};
    for (const auto& [key, bill] : names)
      for (size_t at = out.find(key); at != std::string::npos; at = out.find(key)) out.replace(at, 4, bill->second);
    return out;
  }

  long long regLocal = 0, regDelhi = 0, regLadakh = 0, urdLocal = 0, urdDelhi = 0, igstLocal = 0, cash = 0;
  long long shopKart = 0, item = 0, book = 0;
  long long lineItem = 0;  // the item of the job-work and service lines written next; 0 the yarn
  std::pair<long long, std::string> s1, s2, s3, s4, s5, s6, s7, s8, s9, e1, e2, n1, b1, b3;
  long long rod = 0, book2 = 0;
};

}  // namespace tarn::test
