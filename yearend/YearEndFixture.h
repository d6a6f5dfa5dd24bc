#pragma once
// Firm 1's year 2024-2025 as the program keeps it, closed with known
// figures, and the year after it to carry them into. Header only, for the
// year-end tests.
//
// By hand (FIFO, the firm keeps sub-stock):
//   Rice: 20 bought for 2000.00, 7.5 sold for 1050.00: 12.5 left at 100.00 = 1250.00.
//   Yarn: opening 8 (Red/Box) at 0, 7 bought (Blue/Bag) and 3 sold (Red/Box)
//         at 0: 12 left worth 0; sub-stock Red/Box 5, Blue/Bag 7; PurcRate 10.
//   Trading: purchases 2000.00 against sales 1050.00 and closing stock
//   1250.00: gross profit 300.00; rent 800.00: net loss 500.00.
//   State Bank: 3150.25 opening + 1050.00 - 800.00 - 1800.00 - 100.00 = 1500.25 Dr.
//   Shah Suppliers: 2000.00 Cr - 1800.00 paid = 200.00 Cr.  Ram Stores: 1050.00 - 1050.00 = 0.
//   Capital A/c: 3150.25 Cr.  Cash Ledger A/c. (IGST) (group 21): 100.00 Dr.
//   Tata Steel still holds the lots bought on 1 July (3 for 100.00, 33.33
//   each) and 1 August (2 for 90.00, 45.00 each).
#include <fstream>
#include <sstream>
#include <string>

#include "shell/MainActions.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

// Runs the main-window action, answering its question with OK, with a
// failure planted in the open year's file by the trigger: the failure is told
// and the file is as it was, table by table.
inline void ExpectFailureUndone(TConnection& data, const std::string& trigger, const char* action,
                                const char* question) {
  data.ExecSQL("CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END");
  const std::string before = DatabaseDump(data);
  TExpectBoxes boxes;
  boxes.Expect(question, mrOk).Expect("");
  EXPECT_TRUE(RunMainAction(action));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_NE(boxes.Shown()[1].text.find("disk quota exceeded"), std::string::npos) << boxes.Shown()[1].text;
  EXPECT_NE(boxes.Shown()[1].text.find("Nothing has been changed."), std::string::npos);
  EXPECT_EQ(DatabaseDump(data), before);
}

class TYearEndFixture : public TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    System().ExecSQL(
        "INSERT INTO mst_FirmYear (FirmID, FinYearID, StkMethod, PR_Red) VALUES (1, 2024, 'FIFO', 'Yes');"
        "INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1);"
        "UPDATE mst_Firm4 SET IsShare = 'Yes' WHERE FirmID = 1;"
        "INSERT INTO mst_Firm5 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm5 WHERE FirmID = 1);"
        "UPDATE mst_Firm5 SET IsSubStock = 'Yes' WHERE FirmID = 1;");
    AddYear(2025);
    bank = Account("State Bank", 1, 18);
    capital = Account("Capital A/c", 1, 20);
    debtor = Account("Ram Stores", 1, 43);
    creditor = Account("Shah Suppliers", 1, 42);
    rent = Account("Rent A/c", 1, 11);
    stock = Account("Closing Stock A/c", 1, 41);
    gupta = Account("  Gupta Traders\t", 1, 43);
    cashLedger = AccountNamed("Cash Ledger A/c. (IGST)");
    Opening(bank, 3150.25, "Dr");
    Opening(capital, 3150.25, "Cr");
    Data().ExecSQL(
        "INSERT INTO mst_ItemGroup (mainID, Description, FirmID) VALUES (50, 'Grains', 1);"
        "INSERT INTO mst_Item (mainID, ItemName, ItemGroupID, FirmID, ItemTypeID, IsAccount, PurcRate, ExMasID1) "
        "VALUES (61, 'Rice', 50, 1, 'Goods', 'Yes', 100, 5), (62, 'Yarn', 50, 1, 'Goods', '', 10, NULL), "
        "(63, 'Packing', 50, 1, 'Goods', 'No', 1, NULL);"
        "INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, 62, 8, 0);"
        "INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty, Amt) VALUES (62, 'Red', 'Box', 8, 0);"
        "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (61, '2017-07-01', 5), (61, '2019-10-01', 12);");
    const long long purchase = Voucher("trn_Purc", {{"Flag", V("P")}, {"BillDate", V("2024-05-01")},
                                                    {"PartyID", V(creditor)}, {"DrCr", V("Debit")},
                                                    {"BillNo1", V("P/1")}, {"Gross", V(2000.0)}, {"Net", V(2000.0)}});
    Line("trn_PurcDetail", purchase, 61, 20, 2000, "", "");
    Line("trn_PurcDetail", purchase, 62, 7, 0, "Blue", "Bag");
    const long long sale = Voucher("trn_Sale", {{"Flag", V("S")}, {"BillDate", V("2024-06-01")},
                                                {"PartyID", V(debtor)}, {"DrCr", V("Debit")}, {"BillNo1", V("S/1")},
                                                {"Gross", V(1050.0)}, {"Net", V(1050.0)}});
    Line("trn_SaleDetail", sale, 61, 7.5, 1050, "", "");
    Line("trn_SaleDetail", sale, 62, 3, 0, "Red", "Box");
    // Shares: the opening lot of 5 and the later buys of 3 for 100 and 2 for
    // 90; the sale of 5 takes the opening lot, oldest first. Sold Out Ltd
    // sells its only lot.
    Data().ExecSQL(
        "INSERT INTO mst_oItem (mainID, ItemName, Qty, Amt) VALUES (71, 'Tata Steel', 5, 150), (72, 'Sold Out Ltd', 1, 10);"
        "INSERT INTO mst_oItemOp (ParentID, PDate, Qty, Rate, Amt) VALUES (71, '2023-06-01', 5, 30, 150), "
        "(72, '2023-06-02', 1, 10, 10);"
        "INSERT INTO trn_Share (mainID, FinYearID, BillNo, BillDate) VALUES (81, 2024, 'CN1', '2024-07-01'), "
        "(82, 2024, 'CN2', '2024-08-01'), (83, 2024, 'CN3', '2024-09-01');"
        "INSERT INTO trn_ShareDtl (ParentID, TypeID, oItemID, Qty, Net) VALUES (81, 'B', 71, 3, 100), "
        "(82, 'B', 71, 2, 90), (83, 'S', 71, 5, 200), (83, 'S', 72, 1, 12);");
    Journal("2024-07-01", rent, bank, 800);
    Journal("2024-08-01", bank, debtor, 1050);
    Journal("2024-09-01", creditor, bank, 1800);
    Journal("2024-10-01", cashLedger, bank, 100);
  }

  void Line(const std::string& table, long long bill, int item, double quantity, double gross, const char* sub1,
            const char* sub2) {
    Row(table, {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Quantity", V(quantity)}, {"Gross", V(gross)},
                {"SubStock1", V(sub1)}, {"SubStock2", V(sub2)}});
  }
  void Journal(const std::string& date, int debit, int credit, double amount) {
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", TValue{date}}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(debit)}, {"Debit", V(amount)}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(credit)}, {"Credit", V(amount)}});
  }

  std::filesystem::path YearFile(int year) { return FirmYearDataPath(dir.path(), year, 1); }
  static std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The account's opening of the year as "1500.25|Dr", "(none)" without one.
  std::string OpeningOf(const std::string& name, int year = 2025) {
    const std::string rows = RowsText(
        Data(), "SELECT o.Opening, o.DrCr FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID WHERE "
                "o.FinYearID = " + std::to_string(year) + " AND trim(p.PartyName, ' ' || char(9)) = '" + name + "'");
    return rows.empty() ? "(none)" : rows;
  }
  // Every opening of the new year, by name (without its blanks), without ids.
  std::string Openings() {
    return RowsText(Data(),
                    "SELECT trim(p.PartyName, ' ' || char(9)) AS Name, o.FinYearID, o.Opening, o.DrCr FROM mst_PartyOp o "
                    "JOIN mst_Party p ON p.mainID = o.PartyID ORDER BY Name") +
           " / " +
           RowsText(Data(),
                    "SELECT i.ItemName, o.FinYearID, o.Opening, o.OpAmount FROM mst_ItemOp o JOIN mst_Item i ON "
                    "i.mainID = o.ItemID ORDER BY i.ItemName") +
           " / " +
           RowsText(Data(),
                    "SELECT i.ItemName, d.SubStock1, d.SubStock2, d.Qty, d.Amt FROM mst_ItemOpDtl d JOIN mst_Item i "
                    "ON i.mainID = d.ItemID ORDER BY i.ItemName, d.SubStock1") +
           " / " + RowsText(Data(), "SELECT BFType, BF FROM trn_Profit") + " / " +
           RowsText(Data(), "SELECT ParentID, PDate, Qty, Rate, Amt FROM mst_oItemOp ORDER BY PDate");
  }

  int bank = 0, capital = 0, debtor = 0, creditor = 0, rent = 0, stock = 0, gupta = 0, cashLedger = 0;
};

}  // namespace tarn::test
