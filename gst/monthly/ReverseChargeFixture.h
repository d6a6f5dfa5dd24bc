#pragma once
// October 2017 of firm 1, the month in which supplies from unregistered
// persons still owed reverse charge, with the accounts, items and vouchers
// the reverse-charge tests write: payments, journals, purchases and other
// inward supplies of both forms, each with bound values.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gst/monthly/MonthlyFixture.h"

namespace tarn::test {

class TReverseChargeFixture : public TMonthlyFixture {
 protected:
  void SetUp() override {
    TMonthlyFixture::SetUp();
    UseYear(2017);
    FirmStateID = "11";
    BuildGroupFamilies();
    Data().Execute("UPDATE mst_Party SET PartyGroupID = 11 WHERE mainID = :id", {{":id", V(GTAAccountID)}});
    labour = Account("Labour Charges", 1, 11);
    advocate = Account("Advocate Fees A/c", 1, 11);
    exempt = Account("Exempt Charges", 1, 11);
    Data().Execute("UPDATE mst_Party SET IsExempt = 'Yes' WHERE mainID = :id", {{":id", V(exempt)}});
    supplier = Account("Ramesh Kumar", 1, 42);
    carrier = Account("Road Carriers", 1, 42);
    cloth = Item("Cotton Cloth", 18, "5208", "", "MTR");
    thread = Item("Thread", 5, "5204", "", "KGS");
    loose = Item("Loose Packing", 0, "", "", "NOS");
  }
  void TearDown() override {
    FirmStateID.clear();
    CurrentFirmName.clear();
    IsUTState = false;
    TMonthlyFixture::TearDown();
  }
  long long Item(const char* name, double rate, const char* hsn, const char* sac, const char* unit) {
    return Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"GSTRate", V(rate)}, {"HSNCode", V(hsn)},
                            {"SACCode", V(sac)}, {"SUnitID", V(unit)}, {"SaleUnit", V(unit)}});
  }
  static TValue Lock(std::optional<int> lock) { return lock ? V(*lock) : TValue{}; }
  // A payment to an unregistered party, taxed at the rates (IGST alone, or CGST and SGST).
  long long Pay(const char* date, const char* no, long long account, double amount, double rate, bool integrated,
                std::optional<int> lock = 0, const char* category = "GEN") {
    const double tax = R(amount * rate / (integrated ? 100 : 200));
    return Doc("trn_PayRec", {{"PayDate", V(date)}, {"SrNo1", V(no)}, {"PartyID", V(account)}, {"Tag", V("P")},
                              {"TaxType", V("GST")}, {"R_U", V("U")}, {"Category", V(category)},
                              {"Amount", V(amount)}, {"IGSTAmt", V(integrated ? tax : 0.0)},
                              {"CGSTAmt", V(integrated ? 0.0 : tax)}, {"SGSTAmt", V(integrated ? 0.0 : tax)},
                              {"IGSTRt", V(integrated ? rate : 0.0)}, {"CGSTRt", V(integrated ? 0.0 : rate / 2)},
                              {"SGSTRt", V(integrated ? 0.0 : rate / 2)}, {"IsLock", Lock(lock)}});
  }
  // A purchase bill of an unregistered dealer with lines (item, quantity, rate, net).
  long long Purchase(const char* date, const char* no, const std::vector<std::tuple<long long, double, double, double>>& lines,
                     std::optional<int> lock = 0) {
    const long long bill = Doc("trn_Purc", {{"BillDate", V(date)}, {"BillNo1", V(no)}, {"PartyID", V(supplier)},
                                            {"Flag", V("P")}, {"InvTypeID", V("URD")}, {"EntryMode", V("G")},
                                            {"IsLock", Lock(lock)}});
    for (const auto& [item, qty, rate, net] : lines)
      Row("trn_PurcDetail", {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Quantity", V(qty)}, {"Rate", V(rate)},
                             {"Gross", V(net)}, {"Net", V(net)}});
    return bill;
  }
  // A one-line other inward supply.
  long long Supply(const char* date, const char* no, long long debit, double gross, double rate, const char* type,
                   const char* collected = "No", std::optional<int> lock = 0) {
    return Doc("trn_OIS", {{"BillDate", V(date)}, {"BillNo", V(no)}, {"CreditID", V(carrier)}, {"DebitID", V(debit)},
                           {"Gross", V(gross)}, {"GSTRate", V(rate)}, {"InvTypeID", V(type)}, {"IsCltd", V(collected)},
                           {"IsLock", Lock(lock)}});
  }
  // A multi-line other inward supply with lines (debit account, gross, rate).
  long long Supplies(const char* date, const char* no, const char* type,
                     const std::vector<std::tuple<long long, double, double>>& lines, std::optional<int> lock = 0) {
    const long long o = Doc("trn_OI", {{"BillDate", V(date)}, {"BillNo1", V(no)}, {"PartyID", V(supplier)},
                                       {"InvTypeID", V(type)}, {"IsLock", Lock(lock)}});
    for (const auto& [debit, gross, rate] : lines)
      Row("trn_OIDtl", {{"ParentID", V(o)}, {"DebitID", V(debit)}, {"Gross", V(gross)}, {"GSTRate", V(rate)},
                        {"IsCltd", V("No")}});
    return o;
  }
  // A GST journal: the expense debited, the supplier credited, and the input tax lines.
  long long TaxJournal(const char* date, int no, long long expense, double amount, double rate, int isReg = 0,
                       std::optional<int> lock = 0) {
    const long long j = Doc("trn_Jrnl", {{"TrDate", V(date)}, {"SrNo", V(no)}, {"TaxType", V("GST")},
                                         {"InvTypeID", V("JRNL")}, {"IsLock", Lock(lock)}});
    const double half = R(amount * rate / 200);
    Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"PartyID", V(expense)}, {"Type", V("D")}, {"DrCr", V("Dr")},
                        {"Debit", V(amount)}, {"Rate", V(rate)}});
    Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"PartyID", V(supplier)}, {"Type", V("D")}, {"DrCr", V("Cr")},
                        {"Credit", V(amount + 2 * half)}});
    for (const int account : {CGSTInputAccountID, SGSTInputAccountID})
      Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"PartyID", V(account)}, {"Type", V("T")}, {"DrCr", V("Dr")},
                          {"Debit", V(half)}, {"IsReg", V(isReg)}});
    return j;
  }
  static double R(double v) { return static_cast<double>(static_cast<long long>(v * 100 + 0.5)) / 100; }

  // An other party of the firm (a payee, the party of a cash supply), unregistered.
  long long OtherParty(const char* name, const char* city, const char* state) {
    return Row("mst_ExParty", {{"PartyName", V(name)}, {"Address1", V("Shop 7")}, {"Address2", V("Station Road")},
                               {"Address3", V("")}, {"Address4", V("")}, {"CityName", V(city)}, {"PinCode", V("400001")},
                               {"StateID", V(state)}, {"GSTIN", V("")}, {"FirmID", V(1)}, {"RegTypeID", V("UE")}});
  }
  // The payee named on a payment.
  void PaidTo(long long payment, long long payee) {
    Data().Execute("UPDATE trn_PayRec SET ExPartyID = :x WHERE mainID = :id", {{":x", V(payee)}, {":id", V(payment)}});
  }
  // A one-line supply booked to the cash account, its supplier the other party.
  void ForCash(long long supply, long long party) {
    Data().Execute("UPDATE trn_OIS SET CreditID = :cash, ExPartyID = :x WHERE mainID = :id",
                   {{":cash", V(AccountNamed("Cash Account"))}, {":x", V(party)}, {":id", V(supply)}});
  }
  // A purchase or multi-line supply (table) booked to the cash account, its supplier typed on it.
  void ForCash(const char* table, long long document, const char* name, const char* city, const char* state,
               const char* gstin = "") {
    Data().Execute(std::string("UPDATE ") + table +
                       " SET PartyID = :cash, cParty = :n, cCity = :c, cStateID = :s, cGSTIN = :g WHERE mainID = :id",
                   {{":cash", V(AccountNamed("Cash Account"))}, {":n", V(name)}, {":c", V(city)}, {":s", V(state)},
                    {":g", V(gstin)}, {":id", V(document)}});
  }

  // The firm as its self invoices print it, in Gujarat, with the accounts' and items' codes.
  void UseInvoicingFirm() {
    CurrentFirmName = "Shree Traders";
    IsUTState = false;
    Data().Execute("UPDATE mst_State SET StateName = 'Gujarat' WHERE mainID = '11'");
    Data().Execute("UPDATE mst_State SET StateName = 'Chandigarh' WHERE mainID = '06'");
    Data().Execute("UPDATE mst_Party SET SACCode = '998519', HSNCode = '9985', GSTRate = 12 WHERE mainID = :id",
                   {{":id", V(labour)}});
    Data().Execute("UPDATE mst_Party SET SACCode = '', HSNCode = '998212', GSTRate = 18 WHERE mainID = :id",
                   {{":id", V(advocate)}});
    System().Execute(
        "UPDATE mst_Firm SET FirmName = 'Shree Traders', Address1 = '12 Ring Road', Address2 = 'Near Bus Stand', "
        "Address3 = 'Udhna', Address4 = 'Opp. Station', CityName = 'Surat', PinCode = '395002', StateID = '11', "
        "PAN = 'ABCDE1234F', PhoneNo = '0261-2345678', EmailID = '', MobileNo = '9876543210', "
        "GSTIN = '24ABCDE1234F1Z5', BillTitle = 'Subject to Surat Jurisdiction', "
        "Terms1 = 'Goods once sold will not be taken back', Terms2 = '', Terms3 = '', Terms4 = '', Terms5 = '', "
        "Bank1 = 'State Bank of India', Bank2 = 'Udhna Branch', Bank3 = '12345678901', Bank4 = 'SBIN0001234' "
        "WHERE FirmID = 1");
  }
  // A self invoice with its lines: the account (an item on a purchase's), the
  // gross, the rate, the three taxes, and a purchase's quantity and item rate.
  struct TInvoiceLine {
    long long party;
    double gross, rate, cgst, sgst, igst;
    double qty = 0, itemRate = 0;
  };
  long long Invoice(int no, const char* date, const char* type, const std::vector<TInvoiceLine>& lines, int audit = 0) {
    double gross = 0, cgst = 0, sgst = 0, igst = 0;
    for (const TInvoiceLine& l : lines) gross += l.gross, cgst += l.cgst, sgst += l.sgst, igst += l.igst;
    const std::string number = "RCM-" + std::to_string(no);
    const long long id = Doc("trn_RCM", {{"BillNo", V(no)}, {"BillNo1", V(number.c_str())}, {"BillDate", V(date)},
                                         {"Type", V(type)}, {"Gross", V(gross)}, {"CGST", V(cgst)}, {"SGST", V(sgst)},
                                         {"IGST", V(igst)}, {"Net", V(gross + cgst + sgst + igst)},
                                         {"IsAudit", V(audit)}});
    for (const TInvoiceLine& l : lines)
      Row("trn_RCMDtl", {{"ParentID", V(id)}, {"PartyID", V(l.party)}, {"Gross", V(l.gross)}, {"Rate", V(l.rate)},
                         {"CGST", V(l.cgst)}, {"SGST", V(l.sgst)}, {"IGST", V(l.igst)},
                         {"Net", V(l.gross + l.cgst + l.sgst + l.igst)}, {"Qty", V(l.qty)}, {"itmRate", V(l.itemRate)}});
    return id;
  }
  // A voucher of every kind dated day, each taken by a generation (the payments marked exempt too).
  void LockedMonth(const char* day) {
    Pay(day, "P-1", labour, 1000, 18, false, 1);
    TaxJournal(day, 4, labour, 500, 12, 0, 1);
    Purchase(day, "U-1", {{cloth, 1, 100, 100}}, 1);
    Supply(day, "S-1", labour, 1000, 18, "URD", "No", 1);
    Supplies(day, "M-1", "URD", {{labour, 300, 12}}, 1);
    Data().Execute("UPDATE trn_PayRec SET IsExempt = 1");
  }

  int labour = 0, advocate = 0, exempt = 0, supplier = 0, carrier = 0;
  long long cloth = 0, thread = 0, loose = 0;
};

}  // namespace tarn::test
