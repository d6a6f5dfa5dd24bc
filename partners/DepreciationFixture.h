#pragma once
// A year of fixed assets: openings (one on the credit side), purchases by
// single-line and many-line inward supplies on either side of 1 October,
// sales by outward supplies crediting the asset, rates from 15 % down to a
// negative one. Header only, for the depreciation tests.
#include "finalaccounts/FinalAccounts.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

class TDepreciationFixture : public TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    Data().ExecSQL("INSERT INTO mst_Group (mainID, GroupName, ParentID) VALUES (290, 'Office Equipment', 29)");
    const int machinery = Asset("Machinery", 29, 15), computer = Asset("Computer", 290, 10),
              printer = Asset("Printer", 29, 10), vehicle = Asset("Vehicle", 29, -5), oldCar = Asset("Old Car", 29, 20),
              lathe = Asset("Lathe", 29, 10), furniture = Asset("Furniture", 29, 15), tools = Asset("Tools", 29, 10),
              scooter = Asset("Scooter", 29, 10);
    Asset("Idle Asset", 29, 10);  // nothing in the year: not listed
    debtor = Account("Ram Stores", 1, 43);
    creditor = Account("Shah Suppliers", 1, 42);
    Opening(machinery, 100000, "Dr");
    Opening(computer, 1005, "Dr");
    Opening(printer, 1015, "Dr");
    Opening(vehicle, 10000, "Dr");
    Opening(oldCar, 20000, "Dr");
    Opening(lathe, 3000, "Cr");
    // The day before the cut-off and the cut-off itself.
    Inward("2024-09-30", furniture, 50000);
    Inward("2024-10-01", furniture, 50000);
    const long long oi = Voucher("trn_OI", {{"BillDate", V("2024-11-01")}, {"PartyID", V(creditor)},
                                            {"Gross", V(2000.0)}, {"Net", V(2000.0)}});
    Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(tools)}, {"Gross", V(2000.0)}, {"Net", V(2000.0)}});
    Outward("2024-06-01", oldCar, 5000);
    Outward("2024-08-15", scooter, 8000);
  }
  int Asset(const std::string& name, int group, double rate) {
    const int id = Account(name, 1, group);
    Data().Execute("UPDATE mst_Party SET DepRate = :r WHERE mainID = :id", {{":r", V(rate)}, {":id", V(id)}});
    return id;
  }
  void Inward(const char* date, int asset, double amount) {
    Voucher("trn_OIS", {{"BillDate", V(date)}, {"DebitID", V(asset)}, {"CreditID", V(creditor)},
                        {"Gross", V(amount)}, {"Net", V(amount)}});
  }
  // Sold to the debtor: the debtor debited, the asset credited.
  void Outward(const char* date, int asset, double amount) {
    Voucher("trn_OOS", {{"BillDate", V(date)}, {"DebitID", V(debtor)}, {"CreditID", V(asset)},
                        {"Gross", V(amount)}, {"Net", V(amount)}});
  }
  // The ledger engine's balance of the account for the year.
  double LedgerBalance(long long account) {
    for (const TAccountBalance& a : StatementLedger(&Data(), FinYearStart, FinYearEnd))
      if (a.partyID == account) return a.balance;
    return 0;
  }
  int debtor = 0, creditor = 0;
};

}  // namespace tarn::test
