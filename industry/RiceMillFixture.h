/*
 * Fills the firm and year of TFirmYearFixture with one small set of rice mill rows whose results
 * can be added up on paper. SetUp inserts the items and parties first, because the row ids those
 * inserts give back go into the stock, bills, milling and payments that follow. The helpers below
 * it write plain SQL and stay open to derived tests, which add further rows of their own. The
 * state and the cash account go into globals, which TearDown empties again. Changing a row here
 * shifts the figures expected in the tests of both the statements and the screens.
 */
#pragma once
// A rice mill's year 2024-2025 of firm 1 in the state "24": the five rice
// groups' items and two outside them, farmers and dealers of this state and
// another, a cash account, the year's opening stock (and a row of another
// year), November's bills and milling before the period, and December's.
// The figures the tests expect are worked out by hand from these rows.
#include <string>

#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

// Tests derive from this class and name the rows through its id members, so no test depends on
// what ids the database hands out.
class RiceMillFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    FirmStateID = "24";
    paddy = Item("Paddy", "Paddy");
    rice = Item("Rice", "Rice");
    broken = Item("Broken Rice", "Broken");
    bran = Item("Rice Bran", "Bran");
    param = Item("Param", "Param");
    // Husk and sacks are the two ways of standing outside the five groups: a group name that is
    // none of them, and no group at all. The reader gives both the group -1.
    husk = Item("Husk", "Other");
    sacks = Item("Sacks", "");
    dealer = Party("Shiv Traders", "Anand", "24AAAAA0000A1Z5", "24");
    // A GSTIN makes the seller a dealer and a blank one a farmer, so this payee's money counts as
    // direct and the dealer's as market.
    farmer = Party("Kanu Patel", "Borsad", "", "24");
    outDealer = Party("Mumbai Grains", "Mumbai", "27CCCCC2222C1Z2", "27");
    // With no state, this farmer counts as a seller of another state: his 20.5 of paddy lands in
    // the C Register's out-of-state farmer column.
    blankFarmer = Party("Lalji Bhai", "Petlad", "", "");
    // The master's own GSTIN and state of the cash account never count: the bill's do.
    cash = Party("Cash", "", "24ZZZZZ9999Z1Z9", "27");
    CashAccountList = "*" + std::to_string(cash) + "*";

    Opening(paddy, 1000, 2024);
    Opening(rice, 200, 2024);
    Opening(broken, 0, 2024);
    // An opening below zero counts as no stock, so bran enters December with the 20 milled in
    // November, not 15.
    Opening(bran, -5, 2024);
    Opening(paddy, 500, 2023);  // another year's row in the file

    // November, before the period.
    Bill("trn_Purc", "P", "2024-11-15", dealer, "P-1", {{paddy, 300, 6000}});
    // Returns do not move the stock: paddy enters December at 1000 + 300 - 400 = 900, not 850.
    Bill("trn_Purc", "R", "2024-11-16", dealer, "PR-1", {{paddy, 50, 1000}});
    Production("2024-11-20", {{paddy, "I", 400}, {rice, "R", 250}, {broken, "R", 30}, {bran, "R", 20},
                              {param, "R", 4}, {rice, "I", 10}, {paddy, "R", 5}});
    Bill("trn_Sale", "S", "2024-11-25", dealer, "S-1", {{rice, 100, 3000}});
    Bill("trn_Sale", "R", "2024-11-26", dealer, "SR-1", {{rice, 20, 600}});

    // December.
    Bill("trn_Purc", "P", "2024-12-05", dealer, "P-2", {{paddy, 100, 2000.40}, {rice, 10, 300}});
    Bill("trn_Purc", "P", "2024-12-05", cash, "P-3", {{paddy, 50, 1000}}, "", "24", "Ramesh", "Anand");
    // The bill's own GSTIN turns this cash seller into a dealer of state 27, while P-3, with none,
    // is a farmer's of this state.
    Bill("trn_Purc", "P", "2024-12-05", cash, "P-4", {{paddy, 30, 600.40}}, "27DDDDD3333D1Z3", "27", "Gopal", "Surat");
    Bill("trn_Purc", "R", "2024-12-05", dealer, "PR-2", {{paddy, 40, 800}});
    Bill("trn_Purc", "P", "2024-12-05", farmer, "P-5", {{sacks, 7, 70}, {husk, 2, 20}});
    Bill("trn_Purc", "P", "2024-12-10", blankFarmer, "P-6", {{paddy, 20.5, 410.25}});
    Production("2024-12-10", {{paddy, "I", 150}, {rice, "R", 95}, {broken, "R", 7}, {bran, "R", 5}, {param, "R", 1}});
    Bill("trn_Sale", "S", "2024-12-20", outDealer, "S-2", {{rice, 50, 1500}, {paddy, 10, 200}});
    Bill("trn_Sale", "S", "2024-12-20", dealer, "S-3", {{broken, 5, 100}});
    Bill("trn_Sale", "S", "2024-12-20", cash, "S-4", {{bran, 3, 30}}, "", "24");
    Bill("trn_Sale", "S", "2024-12-20", 9999, "S-5", {{rice, 2, 60}});  // its account is gone
    Bill("trn_Sale", "R", "2024-12-21", dealer, "SR-2", {{rice, 1, 30}});

    Payment("2024-12-05", farmer, 1500, "GEN");
    Payment("2024-12-12", dealer, 5000, "GEN");
    Payment("2024-12-12", dealer, 999, "GST");
    // Only payments tagged P of the category GEN reach the statement, so 12 December shows 5000,
    // without the 999 or this 777.
    Payment("2024-12-12", dealer, 777, "GEN", "R");
    Payment("2024-11-30", dealer, 444, "GEN");

    // A rate holds from its day until the next one: 0.5 up to 30 November, 1 up to 9 December. The
    // order of the last two inserts matters: swapped, the 10th would be charged 2 % and its fee on
    // 410.25 would come from 8.205 instead of 6.15375.
    Rate("2024-11-01", 0.5);
    Rate("2024-12-01", 1);
    Rate("2024-12-10", 2);    // of two rates on one day the one entered last holds
    Rate("2024-12-10", 1.5);
  }
  void TearDown() override {
    // These are globals, so they would carry over into the next test of the same run if left
    // filled.
    CashAccountList.clear();
    FirmStateID.clear();
    TFirmYearFixture::TearDown();
  }

  struct TLine {
    long long item;
    double quantity, net;
  };
  // In ir, "I" is an item issued to the milling and "R" one received from it.
  struct TProdLine {
    long long item;
    const char* ir;
    double quantity;
  };

  long long Item(const std::string& name, const std::string& group) {
    // An empty group is stored as NULL, not as an empty string.
    Data().Execute("INSERT INTO mst_Item (ItemName, FirmID, RiceGrp) VALUES (:n, 1, :g)",
                   {{":n", TValue{name}}, {":g", group.empty() ? TValue{} : TValue{group}}});
    return Data().LastInsertRowId();
  }
  long long Party(const std::string& name, const std::string& city, const std::string& gstin,
                  const std::string& state) {
    Data().Execute(
        "INSERT INTO mst_Party (PartyName, CityName, GSTIN, StateID, FirmID) VALUES (:n, :c, :g, :s, 1)",
        {{":n", TValue{name}}, {":c", TValue{city}}, {":g", TValue{gstin}}, {":s", TValue{state}}});
    return Data().LastInsertRowId();
  }
  void Opening(long long item, double quantity, int year) {
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening) VALUES (:y, :i, :q)",
                   {{":y", TValue{static_cast<long long>(year)}}, {":i", TValue{item}}, {":q", TValue{quantity}}});
  }
  // Writes the bill's head, then its lines into the table of the same name with "Detail" added.
  // The year is 2024 whatever the date, and the party's id is not looked up, which lets a bill
  // name an account that does not exist. The last four arguments are the seller as written on the
  // bill, needed for the cash account.
  void Bill(const std::string& table, const char* flag, const char* date, long long party, const char* billNo,
            std::initializer_list<TLine> lines, const std::string& cGSTIN = "", const std::string& cState = "",
            const std::string& cParty = "", const std::string& cCity = "") {
    Data().Execute("INSERT INTO " + table +
                       " (FirmID, FinYearID, Flag, BillDate, PartyID, BillNo1, cGSTIN, cStateID, cParty, cCity)"
                       " VALUES (1, 2024, :f, :d, :p, :b, :g, :s, :n, :c)",
                   {{":f", TValue{std::string(flag)}}, {":d", TValue{std::string(date)}}, {":p", TValue{party}},
                    {":b", TValue{std::string(billNo)}}, {":g", TValue{cGSTIN}}, {":s", TValue{cState}},
                    {":n", TValue{cParty}}, {":c", TValue{cCity}}});
    // Taken before the loop, since each line inserted changes the last row id.
    const long long id = Data().LastInsertRowId();
    for (const TLine& l : lines)
      Data().Execute("INSERT INTO " + table + "Detail (ParentID, ItemID, Quantity, Net) VALUES (:p, :i, :q, :n)",
                     {{":p", TValue{id}}, {":i", TValue{l.item}}, {":q", TValue{l.quantity}}, {":n", TValue{l.net}}});
  }
  void Production(const char* date, std::initializer_list<TProdLine> lines) {
    Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillDate) VALUES (1, 2024, 'P', :d)",
                   {{":d", TValue{std::string(date)}}});
    const long long id = Data().LastInsertRowId();
    for (const TProdLine& l : lines)
      Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty) VALUES (:p, :i, :r, :q)",
                     {{":p", TValue{id}}, {":i", TValue{l.item}}, {":r", TValue{std::string(l.ir)}},
                      {":q", TValue{l.quantity}}});
  }
  void Payment(const char* date, long long party, double net, const char* category, const char* tag = "P") {
    Data().Execute(
        "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, PayDate, PartyID, Net, Category) "
        "VALUES (1, 2024, :t, :d, :p, :n, :c)",
        {{":t", TValue{std::string(tag)}}, {":d", TValue{std::string(date)}}, {":p", TValue{party}},
         {":n", TValue{net}}, {":c", TValue{std::string(category)}}});
  }
  // Rates go into the System() database, apart from the firm's own rows in Data().
  void Rate(const char* asOn, double rate) {
    System().Execute("INSERT INTO mst_MarketFee (AsOn, Rate) VALUES (:a, :r)",
                     {{":a", TValue{std::string(asOn)}}, {":r", TValue{rate}}});
  }

  long long paddy = 0, rice = 0, broken = 0, bran = 0, param = 0, husk = 0, sacks = 0;
  long long dealer = 0, farmer = 0, outDealer = 0, blankFarmer = 0, cash = 0;
};

}  // namespace tarn::test
