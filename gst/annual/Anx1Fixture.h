#pragma once
// April 2019 of firm 1 in Gujarat, for the annexure: one document for each
// way a document reaches a section (and a few that must not), dated on the
// month's first and last days, with the day after the month and an advance
// left out. The figures each test expects are worked out from these by hand.
#include <gtest/gtest.h>

#include "gst/annual/Anx1.h"
#include "gst/monthly/MonthlyFixture.h"

namespace tarn::test {

// Firm 1 "Shree Traders" in Gujarat with its GSTIN, the year 2019-20 open
// and no documents yet; its parties written with their registration.
class TFirmInGujaratFixture : public TMonthlyFixture {
 protected:
  void SetUp() override {
    TMonthlyFixture::SetUp();
    ClearVouchers();
    UseYear(2019);
    FirmGSTIN = "24AAAFT1234C1Z2";
    FirmStateID = "11";
    CurrentFirmName = "Shree Traders";
  }
  void TearDown() override {
    FirmGSTIN.clear();
    FirmStateID.clear();
    CurrentFirmName.clear();
    TMonthlyFixture::TearDown();
  }
  int Party(const char* name, const char* regType, const char* state, const char* gstin, const char* hsn = "") {
    const int id = Account(name);
    Data().Execute("UPDATE mst_Party SET RegTypeID = :r, StateID = :s, GSTIN = :g, HSNCode = :h WHERE mainID = :id",
                   {{":r", V(regType)}, {":s", V(state)}, {":g", V(gstin)}, {":h", V(hsn)}, {":id", V(id)}});
    return id;
  }
};

class TAnx1Fixture : public TFirmInGujaratFixture {
 protected:
  void SetUp() override {
    TFirmInGujaratFixture::SetUp();
    const int cash = Party("Cash Sales", "", "11", "");
    CashAccountList = "*" + std::to_string(cash) + "*";
    const int patel = Party("Patel Traders", "RR", "11", "24AAACP1234A1Z5");
    const int shah = Party("Shah Works", "RC", "11", "24AAACS5678B1Z2");
    const int walkIn = Party("Walk In Buyer", "UE", "11", "");
    const int zed = Party("Zed SEZ Unit", "RR", "36", "36AAACZ1111C1Z9");
    const int overseas = Party("Overseas Buyer", "", "97", "");
    const int freight = Party("Freight Inward", "", "11", "");
    const int global = Party("Global Exports Ltd", "", "97", "");
    const int cloud = Party("Cloud Services Inc", "", "97", "");
    const int software = Party("Software Subscription", "", "11", "", "998315");
    const int returns = Party("Sales Returns", "", "11", "", "5208");
    const long long shopKart = Row("mst_eComm", {{"PartyName", V("ShopKart")}, {"GSTIN", V("24AAECS9999E1C1")},
                                                 {"FirmID", V(1)}});
    shirt = Item("Shirt", "6205");
    cloth = Item("Cloth", "5208");

    // A cash sale to a walk-in buyer who gave his registration: 3B.
    Line("trn_SaleDetail", Sale("2019-04-01", "S", "GST", cash, "S/1", 1180, 0,
                                {{"cRegTypeID", V("RR")}, {"cStateID", V("11")}, {"cGSTIN", V("24AAACR4321D1Z7")},
                                 {"cParty", V("Rathod Stores")}}),
         shirt, 1000, 0, 9, 9, 0, 90, 90);
    // A cash sale to a walk-in buyer without one: 3A, its round-off on the first line.
    const long long s2 = Sale("2019-04-30", "S", "GST", cash, "S/2", 669.40, 0.40,
                              {{"cRegTypeID", V("")}, {"cStateID", V("11")}, {"cParty", V("Walk-in")}});
    Line("trn_SaleDetail", s2, shirt, 100, 0, 2.5, 2.5, 0, 2.5, 2.5);
    Line("trn_SaleDetail", s2, cloth, 200, 0, 2.5, 2.5, 0, 5, 5);
    Line("trn_SaleDetail", s2, shirt, 300, 0, 9, 9, 0, 27, 27);
    Line("trn_SaleDetail", s2, cloth, 0, 0, 9, 9, 0, 0, 0);  // no taxable value: not read
    // A return of the unregistered buyer: it lowers 3A's 5 % bucket.
    Line("trn_SaleDetail", Sale("2019-04-15", "R", "GST", walkIn, "SR/1", 52.50, 0), shirt, 50, 0, 2.5, 2.5, 0,
         1.25, 1.25);
    // Through an e-commerce operator to a registered buyer: 3B and table 4.
    Line("trn_SaleDetail",
         Sale("2019-04-10", "S", "GST", patel, "S/4", 1180, 0, {{"IseComm", V("Yes")}, {"eCommID", V(shopKart)}}),
         cloth, 1000, 0, 9, 9, 0, 90, 90);
    // Exports with payment of tax and under bond: 3C and 3D.
    Line("trn_SaleDetail",
         Sale("2019-04-12", "S", "WEXP", overseas, "E/1", 2360, 0,
              {{"PortCode", V("INMUN1")}, {"ShipBillNo", V("SB123")}, {"ShipBillDate", V("2019-04-14")}}),
         cloth, 2000, 18, 0, 0, 360, 0, 0);
    Line("trn_SaleDetail", Sale("2019-04-13", "S", "ZERO", overseas, "E/2", 500, 0), shirt, 500, 0, 0, 0, 0, 0, 0);
    // Supplies to an SEZ unit without and with payment of tax: 3F and 3E.
    Line("trn_SaleDetail", Sale("2019-04-16", "S", "WSEZ", zed, "Z/1", 800, 0), cloth, 800, 0, 0, 0, 0, 0, 0);
    Line("trn_SaleDetail", Sale("2019-04-16", "S", "SEZ", zed, "Z/2", 1180, 0), cloth, 1000, 18, 0, 0, 180, 0, 0);
    // Not reported: a nil-rated bill, a bill of the next month, a bill of the VAT mode.
    Line("trn_SaleDetail", Sale("2019-04-17", "S", "EXE", patel, "S/8", 400, 0), shirt, 400, 0, 0, 0, 0, 0, 0);
    Line("trn_SaleDetail", Sale("2019-05-01", "S", "GST", patel, "S/9", 826, 0), shirt, 700, 0, 9, 9, 0, 63, 63);
    Line("trn_SaleDetail", Sale("2019-04-18", "S", "GST", patel, "V/1", 1120, 0, {{"EntryMode", V("V")}}), shirt,
         1000, 12, 0, 0, 120, 0, 0);
    // Job work of a taxable type other than GST to an "RC" party: 3B.
    Line("trn_JobDtl", Bill("trn_Job", "2019-04-18", "GSTE", shah, "J/1", 1050), shirt, 1000, 0, 2.5, 2.5, 0, 25,
         25);
    // A credit note on an inward supply is reported as a debit note; a note
    // with two rates gives two rows (its negative bucket none); an advance nothing.
    Note("C", "Inward", patel, "CN/1", "2019-04-20", 118, returns, {{"Amt18", V(100.0)}, {"CGST18", V(9.0)},
                                                                  {"SGST18", V(9.0)}});
    Note("C", "Outward", patel, "CN/2", "2019-04-21", 341, returns,
         {{"Amt5", V(100.0)}, {"CGST5", V(2.5)}, {"SGST5", V(2.5)}, {"Amt12", V(-50.0)}, {"Amt18", V(200.0)},
          {"CGST18", V(18.0)}, {"SGST18", V(18.0)}});
    Note("R", "", patel, "AD/1", "2019-04-22", 1180, returns, {{"Amt18", V(1000.0)}});
    // A self invoice of a goods carrier's freight: 3H names the firm, which
    // pays the tax, not the expense account its line names.
    const long long rcm = Doc("trn_RCM", {{"BillDate", V("2019-04-25")}, {"Type", V("G")}, {"Gross", V(5000.0)}});
    Row("trn_RCMDtl", {{"ParentID", V(rcm)}, {"PartyID", V(freight)}, {"Gross", V(5000.0)}, {"Rate", V(5.0)},
                       {"IGST", V(0.0)}, {"CGST", V(125.0)}, {"SGST", V(125.0)}});
    // An import purchase: 3J, every line without the round-off.
    const long long imp = Doc("trn_Purc", {{"BillDate", V("2019-04-22")}, {"EntryMode", V("G")}, {"Flag", V("P")},
                                           {"InvTypeID", V("IMP")}, {"PartyID", V(global)}, {"BillNo1", V("BE/77")},
                                           {"Net", V(11800.30)}, {"ROff", V(0.30)}, {"PortCode", V("INNSA1")}});
    Line("trn_PurcDetail", imp, cloth, 10000, 18, 0, 0, 1800, 0, 0);
    Line("trn_PurcDetail", imp, shirt, 0, 18, 0, 0, 0, 0, 0);
    // An import of services: 3I, its tax worked out from the line.
    const long long ios = Doc("trn_OI", {{"BillDate", V("2019-04-23")}, {"InvTypeID", V("IOS")},
                                         {"PartyID", V(cloud)}, {"ROff", V(0.50)}});
    Row("trn_OIDtl", {{"ParentID", V(ios)}, {"DebitID", V(software)}, {"Gross", V(1000.0)}, {"GSTRate", V(18.0)},
                      {"IGSTAmt", V(179.0)}});
  }
  void TearDown() override {
    CashAccountList.clear();
    TFirmInGujaratFixture::TearDown();
  }

  int Item(const char* name, const char* hsn) {
    return static_cast<int>(Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"HSNCode", V(hsn)}}));
  }
  long long Bill(const char* table, const char* date, const char* type, int party, const char* no, double net,
                 double roundOff = 0, TColumnValues more = {}) {
    more.insert(more.begin(), {{"BillDate", V(date)}, {"InvTypeID", V(type)}, {"PartyID", V(party)},
                               {"BillNo1", V(no)}, {"Net", V(net)}, {"ROff", V(roundOff)}});
    return Doc(table, more);
  }
  long long Sale(const char* date, const char* flag, const char* type, int party, const char* no, double net,
                 double roundOff, TColumnValues more = {}) {
    if (std::none_of(more.begin(), more.end(), [](const auto& c) { return c.first == "EntryMode"; }))
      more.push_back({"EntryMode", V("G")});
    more.push_back({"Flag", V(flag)});
    return Bill("trn_Sale", date, type, party, no, net, roundOff, more);
  }
  // A line: item, gross, rates IGST, CGST, SGST, amounts IGST, CGST, SGST.
  void Line(const char* table, long long bill, int item, double gross, double iRt, double cRt, double sRt, double i,
            double c, double s) {
    Row(table, {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Gross", V(gross)}, {"IGSTRt", V(iRt)},
                {"CGSTRt", V(cRt)}, {"SGSTRt", V(sRt)}, {"IGSTAmt", V(i)}, {"CGSTAmt", V(c)}, {"SGSTAmt", V(s)}});
  }
  void Note(const char* type, const char* relates, int party, const char* no, const char* date, double net,
            int opposite, TColumnValues buckets) {
    buckets.insert(buckets.begin(), {{"Type", V(type)}, {"IsReturn", V(relates)}, {"PartyID", V(party)},
                                     {"BillNo", V(no)}, {"AdvDate", V(date)}, {"Net", V(net)},
                                     {"OppAccID", V(opposite)}});
    Doc("trn_Adv", buckets);
  }
  TAnx1 April() { return ImportAnx1(Data(), 1, 2019, QDate(2019, 4, 1), QDate(2019, 4, 30)); }

  int shirt = 0, cloth = 0;
};

}  // namespace tarn::test
