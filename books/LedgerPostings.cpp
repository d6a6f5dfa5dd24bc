#include "books/LedgerPostings.h"

#include <string>

#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

double Amount(TDataSet& row, const char* name) { return row.FieldByName(name).AsFloat(); }
int Account(TDataSet& row, const char* name) { return static_cast<int>(row.FieldByName(name).AsInteger()); }
std::string Text(TDataSet& row, const char* name) { return row.FieldByName(name).AsString(); }

// Writes postings on a chosen side; the "Positive" forms leave out amounts of 0 or less.
struct TLegs {
  const TPostingSink& post;
  void Dr(int account, double amount) const { post(account, 0, amount); }
  void Cr(int account, double amount) const { post(account, amount, 0); }
  void On(bool debit, int account, double amount) const { debit ? Dr(account, amount) : Cr(account, amount); }
  void OnPositive(bool debit, int account, double amount) const {
    if (amount > 0) On(debit, account, amount);
  }
};

// The bill's party: the cash account for a cash bill.
int BillParty(TDataSet& row) { return Text(row, "DrCr") == "Cash" ? CashAccountID : Account(row, "PartyID"); }

// Sales, job work and service bills. The additions and deductions are folded
// into the income amount.
void OutwardBillPostings(TDataSet& row, bool isReturn, int incomeAccount, bool withCessAndTCS, const TLegs& legs) {
  const bool partyDebit = !isReturn;
  legs.On(partyDebit, BillParty(row), Amount(row, "Net"));
  legs.On(!partyDebit, incomeAccount,
          Amount(row, "Gross") + Amount(row, "ROff") + Amount(row, "VATAdd") - Amount(row, "VATLess"));
  if (Text(row, "EntryMode") == "V") {
    legs.OnPositive(!partyDebit, VATOutputAccountID, Amount(row, "CGST"));
    legs.OnPositive(!partyDebit, AddlVATOutputAccountID, Amount(row, "SGST"));
    legs.OnPositive(!partyDebit, CSTPayableAccountID, Amount(row, "IGST"));
  } else {
    legs.OnPositive(!partyDebit, CGSTOutputAccountID, Amount(row, "CGST"));
    legs.OnPositive(!partyDebit, SGSTOutputAccountID, Amount(row, "SGST"));
    legs.OnPositive(!partyDebit, IGSTOutputAccountID, Amount(row, "IGST"));
    if (withCessAndTCS) legs.OnPositive(!partyDebit, CessOutputAccountID, Amount(row, "Cess"));
  }
  if (withCessAndTCS) legs.OnPositive(!partyDebit, TCSPayableAccountID, Amount(row, "TCS"));
}

// CGST, SGST, IGST of a row to the three output or input accounts; cess is not among them.
void TaxLegs(TDataSet& row, bool debit, bool output, const char* cgst, const char* sgst, const char* igst,
             bool onlyPositive, const TLegs& legs) {
  const int accounts[] = {output ? CGSTOutputAccountID : CGSTInputAccountID,
                          output ? SGSTOutputAccountID : SGSTInputAccountID,
                          output ? IGSTOutputAccountID : IGSTInputAccountID};
  const char* columns[] = {cgst, sgst, igst};
  for (int i = 0; i < 3; ++i) {
    if (onlyPositive)
      legs.OnPositive(debit, accounts[i], Amount(row, columns[i]));
    else
      legs.On(debit, accounts[i], Amount(row, columns[i]));
  }
}

}  // namespace

void SalePostings(TDataSet& row, const TPostingSink& post) {
  const bool isReturn = Text(row, "Flag") == "R";
  OutwardBillPostings(row, isReturn, isReturn ? SalesReturnAccountID : SalesAccountID, true, TLegs{post});
}

void JobWorkPostings(TDataSet& row, const TPostingSink& post) {
  OutwardBillPostings(row, false, JobworkIncomeAccountID, false, TLegs{post});
}

void ServicePostings(TDataSet& row, const TPostingSink& post) {
  OutwardBillPostings(row, false, ServiceIncomeAccountID, false, TLegs{post});
}

void OutwardSupplyPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  legs.Dr(Account(row, "DebitID"), Amount(row, "Net"));
  legs.Cr(Account(row, "CreditID"), Amount(row, "Gross"));
  TaxLegs(row, false, true, "CGST", "SGST", "IGST", true, legs);
}

void PurchasePostings(TDataSet& row, bool purchaseReturnReducesITC, const TPostingSink& post) {
  const TLegs legs{post};
  const bool isReturn = Text(row, "Flag") == "R";
  const bool goodsDebit = !isReturn;
  legs.On(!goodsDebit, BillParty(row), Amount(row, "Net"));
  legs.On(goodsDebit, isReturn ? PurchaseReturnAccountID : PurchaseAccountID,
          Amount(row, "Gross") + Amount(row, "ROff"));
  if (Text(row, "EntryMode") == "V") {
    legs.OnPositive(goodsDebit, VATInputAccountID, Amount(row, "CGST"));
    legs.OnPositive(goodsDebit, AddlVATInputAccountID, Amount(row, "SGST"));
  } else {
    // A return gives back the input credit, or owes it as output tax when returns do not reduce it.
    const bool output = isReturn && !purchaseReturnReducesITC;
    const int accounts[] = {output ? CGSTOutputAccountID : CGSTInputAccountID,
                            output ? SGSTOutputAccountID : SGSTInputAccountID,
                            output ? IGSTOutputAccountID : IGSTInputAccountID,
                            output ? CessOutputAccountID : CessInputAccountID};
    const char* columns[] = {"CGST", "SGST", "IGST", "Cess"};
    for (int i = 0; i < 4; ++i) legs.OnPositive(goodsDebit, accounts[i], Amount(row, columns[i]));
  }
  const double tcs = Amount(row, "TCSAmt") + Amount(row, "TCS");
  if (tcs > 0) {
    if (isReturn)
      legs.Cr(TCSPayableAccountID, tcs);
    else
      legs.Dr(TCSReceivableAccountID, tcs);
  }
  legs.OnPositive(goodsDebit, Account(row, "APartyID"), Amount(row, "VATAdd"));
  legs.OnPositive(!goodsDebit, Account(row, "LPartyID"), Amount(row, "VATLess"));
}

void InwardSupplyPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  legs.Cr(Account(row, "CreditID"), Amount(row, "Net"));
  legs.Dr(Account(row, "DebitID"), Amount(row, "Gross"));
  TaxLegs(row, true, false, "CGST", "SGST", "IGST", true, legs);
}

void InwardSupplyLinePostings(TDataSet& row, bool firstLineOfVoucher, const TPostingSink& post) {
  const TLegs legs{post};
  const double roundOff = firstLineOfVoucher ? Amount(row, "ROff") : 0;
  legs.Cr(Account(row, "PartyID"), Amount(row, "dNet") + roundOff);
  legs.Dr(Account(row, "DebitID"), Amount(row, "dGross") + roundOff);
  TaxLegs(row, true, false, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, legs);
}

void PaymentPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  const int party = Account(row, "PartyID");
  const double amount = Amount(row, "Amount");
  const double net = Amount(row, "Net");
  legs.Dr(party, amount);
  if (net != amount) TaxLegs(row, true, false, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, legs);
  legs.Cr(Account(row, "BankCashID"), net);
  // The bill-wise adjustment's internal journal moves INJV_Amt from the party to INJV_AC.
  const double journal = Amount(row, "INJV_Amt");
  const int journalAccount = Account(row, "INJV_AC");
  if (journal > 0) {
    legs.Cr(party, journal);
    legs.Dr(journalAccount, journal);
  } else if (journal < 0) {
    legs.Cr(journalAccount, -journal);
    legs.Dr(party, -journal);
  }
}

void ReceiptPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  const int party = Account(row, "PartyID");
  const double amount = Amount(row, "Amount");
  const double net = Amount(row, "Net");
  legs.Dr(Account(row, "BankCashID"), net);
  legs.Cr(party, amount);
  if (net != amount) TaxLegs(row, false, true, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, legs);
  // The bill-wise adjustment's internal journal moves INJV_Amt from INJV_AC to the party.
  const double journal = Amount(row, "INJV_Amt");
  const int journalAccount = Account(row, "INJV_AC");
  if (journal > 0) {
    legs.Dr(party, journal);
    legs.Cr(journalAccount, journal);
  } else if (journal < 0) {
    legs.Dr(journalAccount, -journal);
    legs.Cr(party, -journal);
  }
}

void TaxPaymentPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  struct TTax {
    int account;
    const char* columns[5];
  };
  const TTax taxes[] = {
      {CashLedgerCGSTAccountID, {"T_CGST", "I_CGST", "P_CGST", "F_CGST", "O_CGST"}},
      {CashLedgerSGSTAccountID, {"T_SGST", "I_SGST", "P_SGST", "F_SGST", "O_SGST"}},
      {CashLedgerIGSTAccountID, {"T_IGST", "I_IGST", "P_IGST", "F_IGST", "O_IGST"}},
      {CashLedgerCessAccountID, {"T_Cess", "I_Cess", "P_Cess", "F_Cess", "O_Cess"}},
  };
  for (const TTax& tax : taxes) {
    double paid = 0;
    for (const char* column : tax.columns) paid += Amount(row, column);
    legs.Dr(tax.account, paid);
  }
  legs.Cr(Account(row, "BankCashID"), Amount(row, "Net"));
}

void JournalLinePostings(TDataSet& row, const TPostingSink& post) {
  // A tax line of an unregistered party is not an entry of the books.
  if (Text(row, "Type") == "T" && row.FieldByName("IsReg").AsInteger() != 1) return;
  post(Account(row, "PartyID"), Amount(row, "Credit"), Amount(row, "Debit"));
}

void ReverseChargePostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  const struct {
    const char* column;
    int input, output;
  } taxes[] = {{"CGST", CGSTInputAccountID, CGSTOutputAccountID},
               {"SGST", SGSTInputAccountID, SGSTOutputAccountID},
               {"IGST", IGSTInputAccountID, IGSTOutputAccountID}};
  for (const auto& tax : taxes) {
    const double amount = Amount(row, tax.column);
    if (amount > 0) {
      legs.Dr(tax.input, amount);
      legs.Cr(tax.output, amount);
    }
  }
}

void UtilizationPostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  // Each column: the liability it pays off, then the credit or cash it is paid from.
  const struct {
    const char* column;
    int debit, credit;
  } columns[] = {
      {"IGST_IGST", IGSTOutputAccountID, IGSTInputAccountID},
      {"IGST_CGST", CGSTOutputAccountID, IGSTInputAccountID},
      {"IGST_SGST", SGSTOutputAccountID, IGSTInputAccountID},
      {"CGST_IGST", IGSTOutputAccountID, CGSTInputAccountID},
      {"CGST_CGST", CGSTOutputAccountID, CGSTInputAccountID},
      {"SGST_IGST", IGSTOutputAccountID, SGSTInputAccountID},
      {"SGST_SGST", SGSTOutputAccountID, SGSTInputAccountID},
      {"Cess_Cess", CessOutputAccountID, CessInputAccountID},
      {"CL_OTC_IGST", IGSTOutputAccountID, CashLedgerIGSTAccountID},
      {"CL_OTC_CGST", CGSTOutputAccountID, CashLedgerCGSTAccountID},
      {"CL_OTC_SGST", SGSTOutputAccountID, CashLedgerSGSTAccountID},
      {"CL_OTC_Cess", CessOutputAccountID, CashLedgerCessAccountID},
      {"CL_RCM_IGST", IGSTOutputAccountID, CashLedgerIGSTAccountID},
      {"CL_RCM_CGST", CGSTOutputAccountID, CashLedgerCGSTAccountID},
      {"CL_RCM_SGST", SGSTOutputAccountID, CashLedgerSGSTAccountID},
      {"CL_RCM_Cess", CessOutputAccountID, CashLedgerCessAccountID},
  };
  for (const auto& c : columns) {
    const double amount = Amount(row, c.column);
    legs.Dr(c.debit, amount);
    legs.Cr(c.credit, amount);
  }
}

void AdvancePostings(TDataSet& row, const TPostingSink& post) {
  const TLegs legs{post};
  const std::string type = Text(row, "Type");
  if (type == "R" || type == "A") {
    // An advance received books its tax as output tax paid ahead; its adjustment takes it back.
    const bool received = type == "R";
    legs.On(received, GSTAdvanceTaxAccountID, Amount(row, "Tax"));
    TaxLegs(row, !received, true, "CGST", "SGST", "IGST", false, legs);
    return;
  }
  if (type != "C" && type != "D") return;
  const bool outward = Text(row, "IsReturn") == "Outward";
  const bool reversing = Text(row, "IsRev") == "Yes";
  bool partyDebit;
  bool outputTaxes = true;
  if (type == "C") {
    partyDebit = outward == reversing;
    outputTaxes = outward;
  } else {
    partyDebit = outward;
  }
  legs.On(partyDebit, Account(row, "PartyID"), Amount(row, "Net"));
  legs.On(!partyDebit, Account(row, "OppAccID"), Amount(row, "Amt"));
  TaxLegs(row, !partyDebit, outputTaxes, "CGST", "SGST", "IGST", false, legs);
}

}  // namespace tarn
