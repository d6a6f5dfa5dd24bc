#pragma once
// The documents of a year for the analyses, "Shree Traders":
//  purchases: P/1 10 Cotton Yarn for 1180.00 and its return PR/1 of 4 for
//    472.00, both from Mehta Traders; P/2 3 Loose Thread (not kept in stock)
//    for 300.00;
//  production PD/1: 2 Dye issued (100.00), 5 Cotton Yarn received (900.00);
//  sales: S/1 3 Cotton Yarn for 1180.00 to Kulkarni Stores and its return
//    SR/1 of 1 for 118.00; S/2 of 100.00 without lines to Sundry Income (an
//    account outside the party and cash groups); service bill SV/1 1 Dye for
//    236.00 and job-work bill JB/1 2 Cotton Yarn for 590.00, both to Mehta Traders.
// Header only, for the tests of the reports.
#include <string>

#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

class TAnalysisFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    BuildGroupFamilies();
    Data().ExecSQL(
        "INSERT INTO mst_Party (mainID, PartyName, CityName, PartyGroupID, FirmID) VALUES "
        "(501, 'Mehta Traders', 'Vadodara', 43, 1), (502, 'Kulkarni Stores', 'Pune', 43, 1), "
        "(503, 'Sundry Income', '', 3, 1);"
        "INSERT INTO mst_ItemGroup (mainID, Description, FirmID) VALUES (1, 'Yarn', 1), (2, 'Chemicals', 1);"
        "INSERT INTO mst_Item (mainID, ItemName, ItemGroupID, IsAccount, ItemTypeID, FirmID) VALUES "
        "(1, 'Cotton Yarn', 1, 'Yes', 'Goods', 1), (2, 'Loose Thread', 1, 'No', 'Goods', 1), "
        "(3, 'Dye', 2, 'Yes', 'Goods', 1);"
        "INSERT INTO mst_General (mainID, Description) VALUES (801, 'Weaving');");
    Bill("trn_Purc", "trn_PurcDetail", "P", "2024-05-10", "P/1", 501, {{1, 10, 1180}});
    Bill("trn_Purc", "trn_PurcDetail", "R", "2024-05-20", "PR/1", 501, {{1, 4, 472}});
    Bill("trn_Purc", "trn_PurcDetail", "P", "2024-05-25", "P/2", 501, {{2, 3, 300}});
    Bill("trn_Sale", "trn_SaleDetail", "S", "2024-07-01", "S/1", 502, {{1, 3, 1180}});
    Bill("trn_Sale", "trn_SaleDetail", "R", "2024-07-10", "SR/1", 502, {{1, 1, 118}});
    Bill("trn_Sale", "trn_SaleDetail", "S", "2024-07-15", "S/2", 503, {}, 100);
    Bill("trn_Srv", "trn_SrvDtl", "", "2024-08-01", "SV/1", 501, {{3, 1, 236}});
    Bill("trn_Job", "trn_JobDtl", "I", "2024-08-05", "JB/1", 501, {{1, 2, 590}});
    Data().ExecSQL(
        "INSERT INTO trn_Prod (mainID, FirmID, FinYearID, Tag, BillDate, BillNo1, ProcessID) VALUES "
        "(901, 1, 2024, 'P', '2024-06-01', 'PD/1', 801);"
        "INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty, Amt) VALUES (901, 3, 'I', 2, 100), (901, 1, 'R', 5, 900);");
  }
  struct TLine {
    int item;
    double quantity, net;
  };
  // A bill and its lines; its Net is the lines' unless given.
  long long Bill(const std::string& table, const std::string& lines, const std::string& flag, const std::string& date,
                 const std::string& no, int party, const std::vector<TLine>& items, double net = 0) {
    for (const TLine& l : items) net += l.net;
    Data().Execute("INSERT INTO " + table +
                       " (FirmID, FinYearID, Flag, BillDate, BillNo1, PartyID, Net) VALUES (1, 2024, :f, :d, :no, :p, :n)",
                   {{":f", TValue{flag}}, {":d", TValue{date}}, {":no", TValue{no}},
                    {":p", TValue{static_cast<long long>(party)}}, {":n", TValue{net}}});
    const long long id = Data().LastInsertRowId();
    for (const TLine& l : items)
      Data().Execute("INSERT INTO " + lines + " (ParentID, ItemID, Quantity, Net) VALUES (:p, :i, :q, :n)",
                     {{":p", TValue{id}}, {":i", TValue{static_cast<long long>(l.item)}}, {":q", TValue{l.quantity}},
                      {":n", TValue{l.net}}});
    return id;
  }
};

}  // namespace tarn::test
