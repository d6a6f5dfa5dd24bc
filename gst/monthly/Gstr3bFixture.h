#pragma once
// The GSTR-3B tests' month: firm 1 in Gujarat, the year starting 2019, and
// the documents of a month written with bound values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gst/monthly/Gstr3bMonth.h"
#include "gst/monthly/MonthlyFixture.h"

namespace tarn::test {

class TGstr3bFixture : public TMonthlyFixture {
 protected:
  void SetUp() override {
    TMonthlyFixture::SetUp();
    ClearVouchers();
    UseYear(2019);
    FirmStateID = "11";  // Gujarat
    BuildGroupFamilies();
  }
  void TearDown() override {
    FirmStateID.clear();
    TMonthlyFixture::TearDown();
  }
  int Party(const char* name, const char* state, const char* regType, int group = 25) {
    const int id = Account(name, 1, group);
    Data().Execute("UPDATE mst_Party SET StateID = :s, RegTypeID = :r WHERE mainID = :id",
                   {{":s", V(state)}, {":r", V(regType)}, {":id", V(id)}});
    return id;
  }
  // A sale bill (flag "R": a return) with its lines: (gross, IGST, CGST, SGST).
  long long Sale(int party, const char* type, const std::vector<std::array<double, 4>>& lines, const char* flag = "S",
                 const TColumnValues& more = {}) {
    double tax[3] = {0, 0, 0};
    for (const auto& l : lines)
      for (int i = 0; i < 3; ++i) tax[i] += l[static_cast<size_t>(i) + 1];
    const long long bill = Doc("trn_Sale", With({{"BillDate", V("2019-05-10")}, {"PartyID", V(party)}, {"Flag", V(flag)},
                                                 {"InvTypeID", V(type)}, {"IGST", V(tax[0])}, {"CGST", V(tax[1])},
                                                 {"SGST", V(tax[2])}, {"Cess", V(0.0)}},
                                                more));
    for (const auto& l : lines)
      Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"Gross", V(l[0])}, {"IGSTAmt", V(l[1])}, {"CGSTAmt", V(l[2])},
                             {"SGSTAmt", V(l[3])}});
    return bill;
  }
  long long PurchaseOf(int party, const char* flag, const char* type, double gross, double igst, double cgst,
                       double sgst) {
    const long long bill = Purchase("2019-05-12", flag, type, igst, cgst, sgst, 0, 0);
    Data().Execute("UPDATE trn_Purc SET PartyID = :p, Gross = :g WHERE mainID = :id",
                   {{":p", V(party)}, {":g", V(gross)}, {":id", V(bill)}});
    return bill;
  }
  void MayUtilization(double i, double c, double s) {
    Doc("trn_Util", {{"iMonth", V(5)}, {"TrDate", V("2019-05-31")}, {"cITC_IGST", V(i)}, {"cITC_CGST", V(c)},
                     {"cITC_SGST", V(s)}, {"oITC_IGST", V(0.0)}, {"oITC_CGST", V(0.0)}, {"oITC_SGST", V(0.0)}});
  }
  // May 2019 of a firm in Gujarat with a utilization row for May: sales at
  // 9 + 9 %, one at 12 % IGST to an unregistered buyer in Maharashtra, a bill
  // with a taxed and an untaxed line, a zero-rated bill, a return and an
  // advance; a self invoice with its source locked; purchases, an import, a
  // return, a composition dealer's and a non-GST supply from Maharashtra.
  void MayOfEveryKind() {
    MayUtilization(1800, 1980, 1980);
    const int local = Party("Patel Traders", "11", "RR");
    const int mumbai = Party("Shinde Stores", "19", "UE");
    const int supplier = Party("Gujarat Mills", "11", "RR");
    const int outsider = Party("Pune Farms", "19", "RR");
    Sale(local, "GST", {{10000, 0, 900, 900}});
    Sale(mumbai, "GST", {{5000, 600, 0, 0}});
    Sale(local, "GST", {{2000, 0, 50, 50}, {1000, 0, 0, 0}});
    Sale(local, "ZERO", {{3000, 0, 0, 0}});
    Sale(local, "GST", {{1000, 0, 90, 90}}, "R");
    Doc("trn_Adv", With(Taxes("AdvDate", "2019-05-20", 0, 90, 90), {{"Type", V("R")}, {"Amt", V(1000.0)}}));
    // The self invoice, and the unregistered purchase it was made from, locked.
    Doc("trn_RCM", With(Taxes("BillDate", "2019-05-31", 0, 360, 360), {{"Gross", V(4000.0)}}));
    Row("mst_Item", {{"ItemName", V("Cotton")}, {"FirmID", V(1)}, {"GSTRate", V(18.0)}});
    const long long urd = PurchaseOf(Party("Village Seller", "11", "UE"), "P", "URD", 4000, 0, 0, 0);
    Data().Execute("UPDATE trn_Purc SET IsLock = 1 WHERE mainID = :id", {{":id", V(urd)}});
    Data().Execute("UPDATE trn_PurcDetail SET ItemID = (SELECT MAX(mainID) FROM mst_Item) WHERE ParentID = :id",
                   {{":id", V(urd)}});
    PurchaseOf(supplier, "P", "GST", 20000, 0, 1800, 1800);
    PurchaseOf(outsider, "P", "IMP", 10000, 1800, 0, 0);
    PurchaseOf(supplier, "R", "GST", 2000, 0, 180, 180);
    PurchaseOf(supplier, "P", "COM", 3000, 0, 0, 0);
    PurchaseOf(outsider, "P", "NGST", 1500, 0, 0, 0);

  }
  static std::string NonZeroCells(const TGstr3bMonth& r) {
    std::string out;
    for (const std::string& n : Gstr3bCellNames())
      if (r.Cell(n) != 0) out += (out.empty() ? "" : " ") + n + "=" + test::Figure(r.Cell(n));
    return out;
  }
};

}  // namespace tarn::test
