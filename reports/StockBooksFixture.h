#pragma once
// A year of stock of "Shree Traders" for the stock books' tests (period
// tests run from 01/05/2024):
//  Cotton Yarn (1), group Yarn, bought in bundles of 2.5, three decimals,
//    stock rate 40: an opening of 100 worth 4000; before May a purchase of 10
//    (25, worth 1250) and a sale of 10; from May a purchase of 10 (25, worth
//    1750) and a sale of 10 on one day, a sale return of 2 (worth 120), a
//    purchase return of 1 (2.5), a production issue of 0.0625 and a
//    production receipt of 5 (worth 400), a stock-journal issue of 1; its GST
//    rate 5 % from April, 12 % from March;
//  Grey Cloth (2), group Yarn: an opening of 5, all sold in June;
//  Dye (3), group Chemicals: 4 sold without stock;
//  Loose Item (4), no group: an opening of 7;
//  Zari (5), a group that is gone, no decimals set: an opening of 1.234;
//  Buttons (6), group Chemicals, bought by the dozen: a purchase of 2;
//  Service Fee (7), not kept in stock.
// Header only, for the tests of the reports.
#include <QDate>

#include <string>

#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

class TStockBooksFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    CurrentFirmName = "Shree Traders";
    FirmAddressLine1 = "Ring Road, Udhna";
    FirmAddressLine2 = "";
    FirmCityLine = "Surat - 395002";
    FirmPhoneLine = "Phone : 0261-2400000";
    FirmPANLine = "PAN : AAACS1234F";
    FirmHasLogo = false;
    FirmLogoPath.clear();
    StockMethod = "None";
    Data().ExecSQL(
        "INSERT INTO mst_Party (mainID, PartyName, FirmID) VALUES (501, 'Mehta Traders', 1), (502, 'Kulkarni Stores', 1);"
        "INSERT INTO mst_ItemGroup (mainID, Description, FirmID) VALUES (1, 'Yarn', 1), (2, 'Chemicals', 1);"
        "INSERT INTO mst_General (mainID, Description) VALUES (801, 'Weaving'), (802, 'Transfer');");
    Item(1, "Cotton Yarn", 1, 2.5, "3", 40);
    Item(2, "Grey Cloth", 1, 0, "3", 0);
    Item(3, "Dye", 2, 0, "3", 7);
    Item(4, "Loose Item", 0, 0, "3", 0);
    Item(5, "Zari", 99, 0, "", 0);
    Item(6, "Buttons", 2, 12, "3", 0);
    Item(7, "Service Fee", 0, 0, "", 0, "No", "Service");
    Opening(1, 100, 4000);
    Opening(2, 5, 0);
    Opening(4, 7, 0);
    Opening(5, 1.234, 0);
    Bill("trn_Purc", "P", "2024-04-20", "P/1", 501, 1, 10, 1250);
    Bill("trn_Sale", "S", "2024-04-25", "S/1", 502, 1, 10, 600);
    Bill("trn_Purc", "P", "2024-05-05", "P/2", 501, 1, 10, 1750);
    Bill("trn_Sale", "S", "2024-05-05", "S/2", 502, 1, 10, 650);
    Bill("trn_Sale", "S", "2024-06-01", "S/3", 502, 2, 5, 500);
    Bill("trn_Sale", "R", "2024-06-10", "SR/1", 502, 1, 2, 120);
    Bill("trn_Purc", "R", "2024-06-15", "PR/1", 501, 1, 1, 70);
    Bill("trn_Sale", "S", "2024-06-20", "S/4", 502, 3, 4, 80);
    Bill("trn_Purc", "P", "2024-06-25", "P/3", 501, 6, 2, 24);
    Bill("trn_Purc", "P", "2024-06-25", "P/4", 501, 7, 1, 500);
    Production("2024-07-01", "PD/1", "P", 801, "I", 0.0625, 0);
    Production("2024-07-02", "PD/2", "P", 801, "R", 5, 400);
    Production("2024-08-01", "SJ/1", "S", 802, "I", 1, 0);
    Data().ExecSQL(
        "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (1, '2024-04-01', 5), (1, '2025-03-01', 12)");
  }
  void TearDown() override {
    StockMethod.clear();
    TFirmYearFixture::TearDown();
  }
  void Item(int id, const std::string& name, int group, double factor, const std::string& decimals, double rate,
            const std::string& kept = "Yes", const std::string& type = "Goods") {
    Data().Execute(
        "INSERT INTO mst_Item (mainID, ItemName, ItemGroupID, Stk_Fac, ItemDesi, StockRate, IsAccount, ItemTypeID, "
        "HSNCode, FirmID) VALUES (:id, :name, :group, :fac, :desi, :rate, :kept, :type, :hsn, 1)",
        {{":id", V(id)}, {":name", TValue{name}}, {":group", V(group)}, {":fac", TValue{factor}},
         {":desi", TValue{decimals}}, {":rate", TValue{rate}}, {":kept", TValue{kept}}, {":type", TValue{type}},
         {":hsn", TValue{"52" + std::to_string(id) + "0"}}});
  }
  void Opening(int item, double quantity, double amount) {
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, :i, :q, :a)",
                   {{":i", V(item)}, {":q", TValue{quantity}}, {":a", TValue{amount}}});
  }
  long long Bill(const std::string& table, const std::string& flag, const std::string& date, const std::string& no,
                 int party, int item, double quantity, double gross) {
    Data().Execute("INSERT INTO " + table +
                       " (FirmID, FinYearID, Flag, BillDate, BillNo1, PartyID) VALUES (1, 2024, :flag, :d, :no, :p)",
                   {{":flag", TValue{flag}}, {":d", TValue{date}}, {":no", TValue{no}}, {":p", V(party)}});
    const long long id = Data().LastInsertRowId();
    Data().Execute("INSERT INTO " + table + "Detail (ParentID, ItemID, Quantity, Gross) VALUES (:p, :i, :q, :g)",
                   {{":p", TValue{id}}, {":i", V(item)}, {":q", TValue{quantity}}, {":g", TValue{gross}}});
    return id;
  }
  void Production(const std::string& date, const std::string& no, const std::string& tag, int process,
                  const std::string& ir, double quantity, double amount) {
    Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillDate, BillNo1, ProcessID) "
                   "VALUES (1, 2024, :tag, :d, :no, :proc)",
                   {{":tag", TValue{tag}}, {":d", TValue{date}}, {":no", TValue{no}}, {":proc", V(process)}});
    Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty, Amt) VALUES (:p, 1, :ir, :q, :a)",
                   {{":p", TValue{Data().LastInsertRowId()}}, {":ir", TValue{ir}}, {":q", TValue{quantity}},
                    {":a", TValue{amount}}});
  }
  static TValue V(long long id) { return TValue{id}; }
  const QDate may{2024, 5, 1}, yearEnd{2025, 3, 31};
};

}  // namespace tarn::test
