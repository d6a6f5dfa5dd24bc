#pragma once
// The annual return's test year, 2017-18 of firm 1 in Gujarat: one document
// for each way a document is taken into the return (and a few that must not
// be), the HSN lines of two items, and a year's GSTR-3B written by hand.
#include <gtest/gtest.h>

#include "gst/annual/Gstr9Pickup.h"
#include "gst/monthly/Gstr3bMonth.h"
#include "gst/monthly/MonthlyFixture.h"

namespace tarn::test {

// A cell named with its table in front ("4A1", "6Cc2", "10_14A1") as it
// stands in year: its shortest number, or "null".
inline std::string Gstr9Shown(const TGstr9Year& year, const std::string& name) {
  const size_t letters = name.find_first_not_of("0123456789");
  const std::optional<double> v = year.Get(std::stoi(name.substr(0, letters)), name.substr(letters));
  return v ? Figure(*v) : "null";
}

// Every cell of those tables against expected; a cell not listed is "null"
// when it is entered and "0" when it is computed.
inline void ExpectGstr9Cells(const TGstr9Year& year, std::initializer_list<int> tables,
                             const std::map<std::string, std::string>& expected) {
  for (const int number : tables)
    for (const TGstr9Line& line : Gstr9TableOf(number).lines)
      for (const char* d = line.digits; *d; ++d) {
        const std::string name = std::to_string(number) + Gstr9Cell(line, *d);
        const auto e = expected.find(name);
        EXPECT_EQ(Gstr9Shown(year, name), e != expected.end() ? e->second : line.computed ? "0" : "null") << name;
      }
}

class TGstr9Fixture : public TMonthlyFixture {
 protected:
  void SetUp() override {
    TMonthlyFixture::SetUp();
    ClearVouchers();
    UseYear(2017);
    FirmGSTIN = "24AAAFT1234C1Z2";
    const int rr = Party("Patel Traders", "RR"), rc = Party("Shah Casual", "RC"), ue = Party("Walk In Buyer", "UE");
    const int cash = Party("Cash Sales", "");
    CashAccountList = "*" + std::to_string(cash) + "*";
    shirt = Item("Shirt", "6205", "PCS");
    cloth = Item("Cloth", "5208", "MTR");
    // Sales; the first is before GST and left out.
    SaleLine(Sale("2017-06-30", "G", "S", "GST", rr, {999, 0, 0, 45, 45, 0}), shirt, 9, 999, 0, 9, 9, 0, 45, 45);
    SaleLine(Sale("2017-07-01", "G", "S", "GST", rr, {1000, 0, 0, 90, 90, 0}), shirt, 10, 1000, 0, 9, 9, 0, 90, 90);
    SaleLine(Sale("2017-07-02", "G", "S", "IGST", ue, {2000, 0, 360, 0, 0, 10}), shirt, 5, 2000, 18, 0, 0, 360, 0, 0,
             10);
    // A cash sale takes the walk-in buyer's registration typed on the bill.
    SaleLine(Sale("2017-07-03", "G", "S", "GST", cash, {500, 0, 0, 45, 45, 0}, "RR"), shirt, 2, 500, 0, 2.5, 2.5, 0,
             12.5, 12.5);
    // Exports with payment of integrated tax (its central tax is no export's)
    // and under bond; supplies to an SEZ with and without payment.
    SaleLine(Sale("2017-07-04", "G", "S", "WEXP", rc, {3000, 0.40, 540, 7, 0, 0}), cloth, 1, 0, 18, 0, 0, 0, 0, 0);
    Sale("2017-07-05", "G", "S", "SEZ", rc, {4000, 0, 480, 0, 0, 0});
    Sale("2017-07-06", "G", "S", "ZERO", rr, {600, 0, 0, 0, 0, 0});
    Sale("2017-07-07", "G", "S", "WSEZ", rr, {700, 0, 0, 0, 0, 0});
    Sale("2017-07-08", "G", "S", "EXE", rr, {800, 0, 0, 0, 0, 0});
    Sale("2017-07-09", "G", "S", "ZERO", rr, {900, 0, 0, 0, 0, 0});
    Sale("2017-07-10", "G", "S", "NGST", rr, {1100, 0, 0, 0, 0, 0});
    SaleLine(Sale("2017-08-01", "G", "R", "GST", rr, {200, 0, 0, 18, 18, 0}), shirt, 1, 200, 0, 9, 9, 0, 18, 18);
    Sale("2017-08-02", "G", "R", "NGST", rr, {300, 0, 0, 0, 0, 0});
    // A bill of the VAT mode is not in tables 4 and 5; its line is in table 17.
    const long long vat = Sale("2017-08-03", "V", "S", "GST", rr, {5000, 0, 600, 0, 0, 0});
    SaleLine(vat, cloth, 2.5, 5000, 12, 0, 0, 600, 0, 0, 0, 1.5);
    Sale("2017-08-04", "G", "S", "GST", 99999, {100, 0, 0, 9, 9, 0});  // its account is gone: unregistered
    Bill("trn_Job", "2017-08-05", "GST", rr, {1500, 0, 0, 135, 135, 0});
    Bill("trn_Srv", "2017-08-06", "IGST", ue, {800, 0, 144, 0, 0, 0});
    // Purchases.
    PurcLine(Purc("2017-09-01", "P", "IMP", 0, {10000, 0, 1800, 0, 0, 50}), cloth, 40, 10000, 18, 0, 0, 1800, 0, 0, 50);
    Purc("2017-09-02", "P", "URD", 1, {4000, 0, 0, 360, 360, 0});
    Purc("2017-09-03", "P", "URD", 0, {1000, 0, 0, 100, 100, 0});
    PurcLine(Purc("2017-09-04", "P", "COM", 0, {3000, 0, 0, 11, 0, 0}), shirt, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    PurcLine(Purc("2017-09-05", "P", "GST", 0, {20000, 0, 0, 1800, 1800, 0}), cloth, 100, 20000, 0, 9, 9, 0, 1800,
             1800, 0);
    PurcLine(Purc("2017-09-06", "R", "GST", 0, {2000, 0, 0, 180, 180, 0}), cloth, 10, 2000, 0, 9, 9, 0, 180, 180, 0);
    PurcLine(Purc("2017-06-29", "P", "GST", 0, {700, 0, 0, 63, 63, 0}), cloth, 7, 700, 0, 9, 9, 0, 63, 63, 0);
    // Other inward supplies of one line (by category) and of many (by type).
    Doc("trn_OIS", Supply("2017-10-01", "GST", 0, {90, 0, 0, 5}, "C"));
    Doc("trn_OIS", Supply("2017-10-02", "IOS", 0, {180, 0, 0, 0}, "S"));
    Doc("trn_OIS", Supply("2017-10-03", "URD", 1, {0, 20, 20, 0}, "G"));
    Doc("trn_OIS", Supply("2017-10-04", "URD", 0, {0, 30, 30, 0}, "G"));
    Doc("trn_OIS", Supply("2017-10-05", "GST", 0, {12, 0, 0, 0}, "X"));
    Doc("trn_OI", Supply("2017-10-06", "IOC", 0, {250, 0, 0, 0}));
    Doc("trn_OI", Supply("2017-10-07", "IOS", 0, {36, 0, 0, 0}));
    Doc("trn_OI", Supply("2017-10-08", "URD", 1, {0, 15, 15, 0}));
    // Notes: only those on inward supplies count; advances do not.
    Note("D", "Inward", 100, 9);
    Note("C", "Inward", 50, 4.5);
    Note("C", "Outward", 70, 6.3);
    Note("R", "Outward", 1000, 90);
    // Self invoices, one dated before GST: they have no date test.
    Doc("trn_RCM", With(Taxes("BillDate", "2017-10-31", 0, 360, 360), {{"Gross", V(4000.0)}, {"Type", V("G")}}));
    Doc("trn_RCM", With(Taxes("BillDate", "2017-06-20", 0, 9, 9), {{"Gross", V(100.0)}, {"Type", V("G")}}));
  }
  void TearDown() override {
    CashAccountList.clear();
    FirmGSTIN.clear();
    TMonthlyFixture::TearDown();
  }

  int Party(const char* name, const char* regType) {
    const int id = Account(name);
    Data().Execute("UPDATE mst_Party SET RegTypeID = :r, StateID = '11' WHERE mainID = :id",
                   {{":r", V(regType)}, {":id", V(id)}});
    return id;
  }
  int Item(const char* name, const char* hsn, const char* unit) {
    return static_cast<int>(Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"HSNCode", V(hsn)},
                                             {"SUnitID", V(unit)}, {"pUnitID", V(unit)}}));
  }
  // Gross, round-off, IGST, CGST, SGST, cess of a bill.
  using TFigures = std::array<double, 6>;
  static TColumnValues Figures(const TFigures& f) {
    return {{"Gross", V(f[0])}, {"ROff", V(f[1])}, {"IGST", V(f[2])}, {"CGST", V(f[3])}, {"SGST", V(f[4])},
            {"Cess", V(f[5])}};
  }
  long long Bill(const char* table, const char* date, const char* type, int party, const TFigures& f,
                 TColumnValues more = {}) {
    more.push_back({"BillDate", V(date)});
    more.push_back({"InvTypeID", V(type)});
    more.push_back({"PartyID", V(party)});
    return Doc(table, With(Figures(f), more));
  }
  long long Sale(const char* date, const char* mode, const char* flag, const char* type, int party, const TFigures& f,
                 const char* cashRegType = "") {
    return Bill("trn_Sale", date, type, party, f,
                {{"EntryMode", V(mode)}, {"Flag", V(flag)}, {"cRegTypeID", V(cashRegType)}});
  }
  long long Purc(const char* date, const char* flag, const char* type, int lock, const TFigures& f) {
    return Bill("trn_Purc", date, type, 0, f, {{"EntryMode", V("G")}, {"Flag", V(flag)}, {"IsLock", V(lock)}});
  }
  // A line: item, quantity, gross, rates IGST, CGST, SGST, amounts IGST, CGST, SGST, cess, additional cess.
  void Line(const char* table, long long bill, int item, double qty, double gross, double iRt, double cRt, double sRt,
            double i, double c, double s, double cess = 0, double aCess = 0) {
    Row(table, {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Quantity", V(qty)}, {"Gross", V(gross)},
                {"IGSTRt", V(iRt)}, {"CGSTRt", V(cRt)}, {"SGSTRt", V(sRt)}, {"IGSTAmt", V(i)}, {"CGSTAmt", V(c)},
                {"SGSTAmt", V(s)}, {"CessAmt", V(cess)}, {"ACessAmt", V(aCess)}});
  }
  template <class... A>
  void SaleLine(long long bill, A... a) { Line("trn_SaleDetail", bill, a...); }
  template <class... A>
  void PurcLine(long long bill, A... a) { Line("trn_PurcDetail", bill, a...); }
  // IGST, CGST, SGST, cess of another inward supply.
  static TColumnValues Supply(const char* date, const char* type, int lock, const std::array<double, 4>& t,
                              const char* category = nullptr) {
    TColumnValues v{{"BillDate", V(date)}, {"InvTypeID", V(type)}, {"IsLock", V(lock)}, {"IGST", V(t[0])},
                    {"CGST", V(t[1])},     {"SGST", V(t[2])},     {"Cess", V(t[3])}};
    if (category) v.push_back({"CategoryID", V(category)});
    return v;
  }
  void Note(const char* type, const char* relates, double amount, double halfTax) {
    Doc("trn_Adv", With(Taxes("AdvDate", "2017-11-15", 0, halfTax, halfTax),
                        {{"Type", V(type)}, {"IsReturn", V(relates)}, {"Amt", V(amount)}}));
  }

  // A year's GSTR-3B as table 9 reads it, written by hand: reverse charge of
  // 369 + 369 paid in cash, the rest of the tax from credit and cash.
  static TGstr9TaxPaid HandWrittenGstr3b() {
    TGstr9TaxPaid paid;
    for (const std::string& name : Gstr3bCellNames()) paid.Cells[name] = 0;
    const std::pair<const char*, double> cells[] = {
        {"31d3", 369}, {"31d4", 369}, {"61a1", 1000}, {"61a2", 300}, {"61a6", 700}, {"61b1", 500},
        {"61b2", 100}, {"61b3", 250}, {"61b6", 150},  {"61c1", 500}, {"61c4", 250}, {"61c6", 250},
        {"61d1", 10},  {"61d5", 10},  {"61a7", 5},    {"61b7", 2.5}, {"61c7", 2.5}, {"61b8", 100},
        {"61c8", 100}};
    for (const auto& [name, value] : cells) paid.Cells.at(name) = value;
    return paid;
  }

  int shirt = 0, cloth = 0;
};

}  // namespace tarn::test
