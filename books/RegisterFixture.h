#pragma once
// The registers' firm: the ledger tests' firm with documents of every
// register kind in 2024-2025, lines where a document has them, named masters,
// the firm's headers for its additions and extra columns, and documents that
// no register of the firm's year may show (another firm's, a returned challan
// in the bill-wise list, job work of another flag).
#include <QDate>

#include "testsupport/LedgerBookFixture.h"

namespace tarn::test {

class TRegisterFixture : public TLedgerBookFixture {
 protected:
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    for (const char* t : {"trn_DCDtl", "trn_DC"}) Data().ExecSQL(std::string("DELETE FROM ") + t);
    Data().ExecSQL("UPDATE mst_Party SET CityName = 'Surat', StateID = '24', GSTIN = '24AAACR1234A1Z5' "
                   "WHERE PartyName = 'Ravi Traders'");
    book = static_cast<int>(Row("mst_Book", {{"Description", V("Main Book")}, {"FirmID", V(1)}, {"HeadCode", V("SALE")}}));
    agent = static_cast<int>(Row("mst_Agent", {{"AgentName", V("Mohan")}}));
    cotton = static_cast<int>(Row("mst_Item", {{"ItemName", V("Cotton")}, {"FirmID", V(1)}, {"HSNCode", V("5201")}}));
    yarn = static_cast<int>(Row("mst_Item", {{"ItemName", V("Yarn")}, {"FirmID", V(1)}, {"HSNCode", V("5205")}}));
    // The firm names its first addition; the others stay unnamed. One extra
    // line column is asked for, the second only in lower case.
    System().Execute("UPDATE mst_Firm SET Add1 = 'Freight', Add2 = '', Add3 = NULL, Less1 = 'Discount' WHERE FirmID = 1");
    System().ExecSQL("DELETE FROM mst_Firm4 WHERE FirmID = 1");
    System().ExecSQL("INSERT INTO mst_Firm4 (FirmID, IW_IsReq1, IW_Title1, IW_IsReq2, IW_Title2, SR_IsReq1, SR_Title1) "
                     "VALUES (1, 'Yes', 'Lot No.', 'yes', 'Bale', 'Yes', 'Job Card')");
    System().ExecSQL("DELETE FROM mst_Firm1 WHERE FirmID = 1");
    System().ExecSQL("INSERT INTO mst_Firm1 (FirmID, J_Add1, J_Less1) VALUES (1, 'Packing', 'Shortage')");

    // Sales: two bills of two invoice types with lines, one of a type the firm has no name for and no lines.
    s1 = Bill("trn_Sale", "S", "2024-04-10", "S/1", "GST", 1000, 50, 94.5, 94.5, 0, 1239,
              {{cotton, 10, 100, 1000, 50, 94.5, 94.5, 0, 1239}});
    Bill("trn_Sale", "S", "2025-03-20", "S/2", "IGST", 2000, 0, 0, 0, 360, 2360,
         {{cotton, 15, 100, 1500, 0, 0, 0, 270, 1770}, {yarn, 5, 100, 500, 0, 0, 0, 90, 590}});
    Bill("trn_Sale", "S", "2024-06-05", "S/3", "XYZ", 300, 0, 0, 0, 0, 300, {});
    Bill("trn_Sale", "R", "2024-07-01", "SR/1", "GST", 200, 0, 18, 18, 0, 236, {{yarn, 2, 100, 200, 0, 18, 18, 0, 236}});
    Bill("trn_Purc", "P", "2024-05-02", "P/1", "GST", 5000, 0, 450, 450, 0, 5900,
         {{cotton, 50, 100, 5000, 0, 450, 450, 0, 5900}});
    Bill("trn_Purc", "P", "2024-09-15", "P/2", "IGST", 800, 0, 0, 0, 144, 944, {{yarn, 8, 100, 800, 0, 0, 0, 144, 944}});
    Bill("trn_Purc", "R", "2024-10-01", "PR/1", "GST", 400, 0, 36, 36, 0, 472, {{cotton, 4, 100, 400, 0, 36, 36, 0, 472}});
    Bill("trn_Job", "I", "2024-11-11", "J/1", "GST", 600, 0, 54, 54, 0, 708, {{cotton, 6, 100, 600, 0, 54, 54, 0, 708}});
    Bill("trn_Job", "O", "2024-12-01", "J/2", "GST", 100, 0, 0, 0, 0, 100, {});
    Bill("trn_Srv", "", "2025-01-05", "V/1", "IGST", 900, 0, 0, 0, 162, 1062, {{yarn, 1, 900, 900, 0, 0, 0, 162, 1062}});
    // Challans: an issue with a line, and a returned one whose line only the item-wise list shows.
    Bill("trn_DC", "I", "2024-06-20", "D/1", "GST", 700, 0, 0, 0, 0, 700, {{cotton, 7, 100, 700, 0, 0, 0, 0, 700}});
    Bill("trn_DC", "R", "2024-07-20", "D/2", "GST", 250, 0, 0, 0, 0, 250, {{cotton, 2.5, 100, 250, 0, 0, 0, 0, 250}});
    // Receipts of both categories and a payment, through the bank.
    PayRec("R", "GEN", "2024-04-15", "R1", ravi, 1000, 1000, {{"AgentID", V(agent)}});
    PayRec("R", "GST", "2024-08-01", "R2", ravi, 500, 590, {{"CGSTAmt", V(45.0)}, {"SGSTAmt", V(45.0)}});
    payment = PayRec("P", "GEN", "2024-04-20", "P1", rent, 7000, 7000);
  }

  struct TLine {
    int item;
    double quantity, rate, amount, add1, cgst, sgst, igst, net;
  };
  // A document with its lines; the flag is the tag of a challan and of a payment.
  long long Bill(const std::string& table, const std::string& flag, const char* date, const char* no,
                 const char* invType, double amount, double add1, double cgst, double sgst, double igst, double net,
                 const std::vector<TLine>& lines, int firm = 1) {
    TColumnValues values = {{"FirmID", V(firm)},     {"BillDate", V(date)},   {"BillNo1", V(no)},
                            {"PartyID", V(ravi)},    {"BookID", V(book)},     {"InvTypeID", V(invType)},
                            {"Amount", V(amount)},   {"Add1", V(add1)},       {"Gross", V(amount + add1)},
                            {"CGST", V(cgst)},       {"SGST", V(sgst)},       {"IGST", V(igst)},
                            {"Net", V(net)}};
    if (table == "trn_DC") values.push_back({"Tag", V(flag.c_str())});
    else if (!flag.empty()) values.push_back({"Flag", V(flag.c_str())});
    if (table == "trn_Sale" || table == "trn_Purc") values.push_back({"AgentID", V(agent)});
    const long long id = Voucher(table, values);
    const std::string detail = table == "trn_Sale"   ? "trn_SaleDetail"
                               : table == "trn_Purc" ? "trn_PurcDetail"
                               : table == "trn_Job"  ? "trn_JobDtl"
                               : table == "trn_Srv"  ? "trn_SrvDtl"
                                                     : "trn_DCDtl";
    for (const TLine& l : lines) {
      TColumnValues line = {{"ParentID", V(id)},          {"ItemID", V(l.item)},     {"Quantity", V(l.quantity)},
                            {"Rate", V(l.rate)},          {"Amount", V(l.amount)},   {"Add1", V(l.add1)},
                            {"Gross", V(l.amount + l.add1)}, {"CGSTRt", V(l.cgst > 0 ? 9.0 : 0.0)},
                            {"CGSTAmt", V(l.cgst)},       {"SGSTRt", V(l.sgst > 0 ? 9.0 : 0.0)},
                            {"SGSTAmt", V(l.sgst)},       {"IGSTRt", V(l.igst > 0 ? 18.0 : 0.0)},
                            {"IGSTAmt", V(l.igst)},       {"Net", V(l.net)}};
      if (table == "trn_Sale") line.push_back({"IW_Col1", V("LOT-7")});
      if (table == "trn_Srv") line.push_back({"SR_Col1", V("JC-3")});
      Row(detail, line);
    }
    return id;
  }

  int book = 0, agent = 0, cotton = 0, yarn = 0;
  long long s1 = 0, payment = 0;
};

}  // namespace tarn::test
