#pragma once
// A firm-year to draw final accounts from: thirteen accounts over trading,
// profit and loss and balance-sheet groups, an opening stock in the
// stock-in-hand group, two stock items whose openings are worth as much, an
// empty "Profit & Loss A/c" account, the year's journals and the closing
// stock entered by hand. Header only, for the final-accounts tests.
#include <string>

#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

class TFinalAccountsFixture : public TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    StockMethod = "None";
    stock = Account("Opening Stock A/c", 1, 41);
    capital = Account("Capital A/c", 1, 20);
    bank = Account("State Bank", 1, 18);
    machinery = Account("Machinery", 1, 29);
    debtor = Account("Ram Stores", 1, 43);
    creditor = Account("Shah Suppliers", 1, 42);
    purchase = AccountNamed("Purchase A/c.");
    sales = AccountNamed("Sales A/c.");
    freight = Account("Freight Inward", 1, 1);
    rent = Account("Rent A/c", 1, 11);
    salary = Account("Salary A/c", 1, 11);
    interest = Account("Interest Received", 1, 3);
    pnl = Account("Profit & Loss Balance", 1, 35);
    Opening(stock, 5000, "Dr");
    Opening(capital, 50000, "Cr");
    Opening(bank, 30000, "Dr");
    Opening(machinery, 15000, "Dr");
    Opening(debtor, 8000, "Dr");
    Opening(creditor, 8000, "Cr");
    Journal("2024-05-10", purchase, creditor, 40000);
    Journal("2024-06-15", debtor, sales, 70000);
    Journal("2024-07-01", freight, bank, 2000);
    Journal("2024-08-01", rent, bank, 6000);
    Journal("2024-09-01", bank, interest, 1000);
    Journal("2024-10-10", bank, debtor, 50000);
    Journal("2024-11-05", creditor, bank, 30000);
    Journal("2024-12-01", purchase, creditor, 10000);
    Journal("2025-01-15", debtor, sales, 20000);
    Journal("2025-02-01", salary, bank, 3000);
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, FirmID, ItemTypeID, IsAccount) VALUES "
        "(1, 'Rice', 1, 'Goods', 'Yes'), (2, 'Wheat', 1, 'Goods', 'Yes');"
        "INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, 1, 100, 3000), "
        "(2024, 2, 50, 2000);"
        "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2024-09-30', 12000), "
        "(1, 2024, '2025-03-31', 9000);");
  }
  void TearDown() override {
    StockMethod.clear();
    TLedgerFixture::TearDown();
  }
  void Journal(const std::string& date, int debit, int credit, double amount) {
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", TValue{date}}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(debit)}, {"Debit", V(amount)}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(credit)}, {"Credit", V(amount)}});
  }
  int stock = 0, capital = 0, bank = 0, machinery = 0, debtor = 0, creditor = 0, purchase = 0, sales = 0,
      freight = 0, rent = 0, salary = 0, interest = 0, pnl = 0;
};

}  // namespace tarn::test
