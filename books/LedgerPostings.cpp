/*
 * Turns one voucher row into debit and credit postings, which leave one at a time through the
 * caller's sink. A rule reads its columns by name, settles side and account, and posts through
 * TLegs, which puts the amount in the sink's credit or debit place; only the journal line rule
 * calls the sink itself. Sales, job work and service bills share one routine in which a return
 * swaps the sides, and several GST rules share TaxLegs. No rule keeps state between calls, though
 * a TValueRow remembers where it found a column. When a read throws halfway, the postings already
 * sent stay with the sink.
 */
#include "books/LedgerPostings.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

// Text in a number column is read the way a dataset field reads it: trimmed of
// blanks and tabs, the whole text a number, or an error.
std::string_view Trimmed(const std::string& text) {
  // The result is a view into text, valid only while text lives. For "  12 " b is 2 and e is 3, so
  // two characters remain; a text of blanks gives an empty view, which the number readers reject.
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = text.find_last_not_of(" \t");
  return std::string_view(text).substr(b, e - b + 1);
}

double Amount(const TPostingRow& row, const char* name) { return row.Amount(name); }
int Account(const TPostingRow& row, const char* name) { return row.Account(name); }
std::string Text(const TPostingRow& row, const char* name) { return row.Text(name); }

// Writes postings on a chosen side; the "Positive" forms leave out amounts of 0 or less.
struct TLegs {
  // Held by reference, so a TLegs must not outlive the sink; the rules build it as a local or as a
  // temporary for one call.
  const TPostingSink& post;
  // The sink takes credit before debit, so a debit fills the third argument. A negative amount
  // passes unchanged and stays on the side asked for.
  void Dr(int account, double amount) const { post(account, 0, amount); }
  void Cr(int account, double amount) const { post(account, amount, 0); }
  void On(bool debit, int account, double amount) const { debit ? Dr(account, amount) : Cr(account, amount); }
  void OnPositive(bool debit, int account, double amount) const {
    if (amount > 0) On(debit, account, amount);
  }
};

// The bill's party: the cash account for a cash bill.
int BillParty(const TPostingRow& row) { return Text(row, "DrCr") == "Cash" ? CashAccountID : Account(row, "PartyID"); }

// Sales, job work and service bills. The additions and deductions are folded
// into the income amount.
void OutwardBillPostings(const TPostingRow& row, bool isReturn, int incomeAccount, bool withCessAndTCS, const TLegs& legs) {
  // The single switch for the whole bill: the party takes this side and the other legs take the
  // opposite one, so a return mirrors a sale leg by leg.
  const bool partyDebit = !isReturn;
  legs.On(partyDebit, BillParty(row), Amount(row, "Net"));
  // With Gross 1000, ROff 0.40, VATAdd 50 and VATLess 20 the income leg is 1030.40; with CGST and
  // SGST of 90 each, the postings balance when Net is 1210.40. This leg is posted even at zero.
  legs.On(!partyDebit, incomeAccount,
          Amount(row, "Gross") + Amount(row, "ROff") + Amount(row, "VATAdd") - Amount(row, "VATLess"));
  // Mode "V" reuses the three GST columns for the older taxes: CGST carries VAT, SGST additional
  // VAT and IGST the CST payable.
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
  // The flag is tested before the column is read, so job work and service rows need not have Cess
  // or TCS; a TValueRow throws when asked for a column it lacks.
  if (withCessAndTCS) legs.OnPositive(!partyDebit, TCSPayableAccountID, Amount(row, "TCS"));
}

// CGST, SGST, IGST of a row to the three output or input accounts; cess is not among them.
void TaxLegs(const TPostingRow& row, bool debit, bool output, const char* cgst, const char* sgst, const char* igst,
             bool onlyPositive, const TLegs& legs) {
  // Accounts and columns are paired by position, so the CGST, SGST, IGST order must be the same in
  // both arrays.
  const int accounts[] = {output ? CGSTOutputAccountID : CGSTInputAccountID,
                          output ? SGSTOutputAccountID : SGSTInputAccountID,
                          output ? IGSTOutputAccountID : IGSTInputAccountID};
  const char* columns[] = {cgst, sgst, igst};
  for (int i = 0; i < 3; ++i) {
    // With onlyPositive off, zero and negative amounts reach the sink too, and a row always yields
    // three postings; the advance and note rule asks for that.
    if (onlyPositive)
      legs.OnPositive(debit, accounts[i], Amount(row, columns[i]));
    else
      legs.On(debit, accounts[i], Amount(row, columns[i]));
  }
}

}  // namespace

// Finds a column in two steps: first among the positions remembered, comparing the pointer and not
// the text, then by name without case. SetValues must have been called before, with values in the
// order of the names. As the pointer is the key, callers should pass string literals: a buffer
// reused for another name would be answered with the first name's column.
const TValue& TValueRow::Value(const char* column) const {
  for (const auto& [name, index] : found_)
    if (name == column) return (*values_)[index];
  for (size_t i = 0; i < names_.size(); ++i)
    if (CompareTextNoCase(names_[i], column) == 0) {
      // Positions stay right across rows only because the names do not change. The same name under
      // another pointer just adds a second entry. With duplicate column names the first one wins.
      found_.emplace_back(column, i);
      return (*values_)[i];
    }
  throw EDatabaseError(std::string("Field '") + column + "' not found");
}

// A value that is neither a number nor a text counts as 0, while a text must hold a number: "" or
// "12x" throws.
double TValueRow::Amount(const char* column) const {
  const TValue& v = Value(column);
  if (auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string_view t = Trimmed(*s);
    // std::from_chars does not accept a leading plus, so it is taken off here: "+12.5" reads as
    // 12.5.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // The end check makes the whole text count; without it "12x" would pass as 12.
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return d;
    throw EDatabaseError("'" + *s + "' is not a valid floating point value");
  }
  return 0;
}

long long TValueRow::Integer(const char* column) const {
  const TValue& v = Value(column);
  if (auto* i = std::get_if<long long>(&v)) return *i;
  // Rounds by the current rounding mode, by default to nearest with halves to even: 2.5 gives 2
  // and 3.5 gives 4. A text gets no rounding: "12.5" stops at the point and throws.
  if (auto* d = std::get_if<double>(&v)) return std::llrint(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    const std::string_view t = Trimmed(*s);
    long long n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return n;
    throw EDatabaseError("'" + *s + "' is not a valid integer value");
  }
  return 0;
}

std::string TValueRow::Text(const char* column) const { return ValueToString(Value(column)); }

void SalePostings(const TPostingRow& row, const TPostingSink& post) {
  // Only "R" marks a return; any other flag posts as a sale. The choice moves both the side and
  // the account, so returns gather in an account of their own.
  const bool isReturn = Text(row, "Flag") == "R";
  OutwardBillPostings(row, isReturn, isReturn ? SalesReturnAccountID : SalesAccountID, true, TLegs{post});
}

void JobWorkPostings(const TPostingRow& row, const TPostingSink& post) {
  OutwardBillPostings(row, false, JobworkIncomeAccountID, false, TLegs{post});
}

void ServicePostings(const TPostingRow& row, const TPostingSink& post) {
  OutwardBillPostings(row, false, ServiceIncomeAccountID, false, TLegs{post});
}

// Has no return form: Net is debited, Gross and the positive taxes are credited. Gross 1000 with
// IGST 180 balances against Net 1180.
void OutwardSupplyPostings(const TPostingRow& row, const TPostingSink& post) {
  const TLegs legs{post};
  legs.Dr(Account(row, "DebitID"), Amount(row, "Net"));
  legs.Cr(Account(row, "CreditID"), Amount(row, "Gross"));
  TaxLegs(row, false, true, "CGST", "SGST", "IGST", true, legs);
}

// Mirror of the outward bill: for a purchase the goods and input taxes are debited and the party
// credited. Gross 1000, CGST 90 and SGST 90 stand against Net 1180. Unlike there, VATAdd and
// VATLess are not folded into the goods amount but go to accounts named by the row.
void PurchasePostings(const TPostingRow& row, bool purchaseReturnReducesITC, const TPostingSink& post) {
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
    // Output accounts come in only for a return with purchaseReturnReducesITC off. A return with
    // CGST 90 then credits 90 to CGST output; with the setting on, the same 90 is credited to CGST
    // input.
    const int accounts[] = {output ? CGSTOutputAccountID : CGSTInputAccountID,
                            output ? SGSTOutputAccountID : SGSTInputAccountID,
                            output ? IGSTOutputAccountID : IGSTInputAccountID,
                            output ? CessOutputAccountID : CessInputAccountID};
    const char* columns[] = {"CGST", "SGST", "IGST", "Cess"};
    for (int i = 0; i < 4; ++i) legs.OnPositive(goodsDebit, accounts[i], Amount(row, columns[i]));
  }
  // Both TCS columns count as one amount, and the test is on their sum. The account changes with
  // the side: collected on a purchase it is receivable, on a return payable.
  const double tcs = Amount(row, "TCSAmt") + Amount(row, "TCS");
  if (tcs > 0) {
    if (isReturn)
      legs.Cr(TCSPayableAccountID, tcs);
    else
      legs.Dr(TCSReceivableAccountID, tcs);
  }
  // Arguments are evaluated before OnPositive tests the amount, so APartyID and LPartyID must be
  // readable even on a bill whose VATAdd and VATLess are 0.
  legs.OnPositive(goodsDebit, Account(row, "APartyID"), Amount(row, "VATAdd"));
  legs.OnPositive(!goodsDebit, Account(row, "LPartyID"), Amount(row, "VATLess"));
}

void InwardSupplyPostings(const TPostingRow& row, const TPostingSink& post) {
  const TLegs legs{post};
  legs.Cr(Account(row, "CreditID"), Amount(row, "Net"));
  legs.Dr(Account(row, "DebitID"), Amount(row, "Gross"));
  TaxLegs(row, true, false, "CGST", "SGST", "IGST", true, legs);
}

void InwardSupplyLinePostings(const TPostingRow& row, bool firstLineOfVoucher, const TPostingSink& post) {
  const TLegs legs{post};
  // The header's round-off repeats on each of the voucher's rows, so the caller must pass true for
  // exactly one of them. It is added to both sides, which keeps the line balanced: dGross 100,
  // dNet 118, tax 18 and ROff 0.40 give a credit of 118.40 against debits of 100.40 and 18.
  const double roundOff = firstLineOfVoucher ? Amount(row, "ROff") : 0;
  legs.Cr(Account(row, "PartyID"), Amount(row, "dNet") + roundOff);
  legs.Dr(Account(row, "DebitID"), Amount(row, "dGross") + roundOff);
  TaxLegs(row, true, false, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, legs);
}

// Debits the party with Amount and credits bank or cash with Net; the input taxes fill the gap
// between them. Amount 1000 with CGST and SGST of 90 each balances against Net 1180.
void PaymentPostings(const TPostingRow& row, const TPostingSink& post) {
  const TLegs legs{post};
  const int party = Account(row, "PartyID");
  const double amount = Amount(row, "Amount");
  const double net = Amount(row, "Net");
  legs.Dr(party, amount);
  // The tax columns are read only when the two amounts differ; equal amounts already balance, and
  // tax legs would upset that.
  if (net != amount) TaxLegs(row, true, false, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, legs);
  legs.Cr(Account(row, "BankCashID"), net);
  // The bill-wise adjustment's internal journal moves INJV_Amt from the party to INJV_AC.
  const double journal = Amount(row, "INJV_Amt");
  const int journalAccount = Account(row, "INJV_AC");
  // The sign picks the direction and the amount is posted as its size: 200 credits the party and
  // debits the journal account, -50 debits the party 50 and credits the journal account 50. Zero
  // posts nothing.
  if (journal > 0) {
    legs.Cr(party, journal);
    legs.Dr(journalAccount, journal);
  } else if (journal < 0) {
    legs.Cr(journalAccount, -journal);
    legs.Dr(party, -journal);
  }
}

// The payment rule with every side turned: bank or cash is debited with Net, the party credited
// with Amount, and the taxes go to the output accounts.
void ReceiptPostings(const TPostingRow& row, const TPostingSink& post) {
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

void TaxPaymentPostings(const TPostingRow& row, const TPostingSink& post) {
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
  // The five columns of a tax become one debit to its cash ledger account, posted even when the
  // sum is 0, so a row always gives four debits and one credit.
  for (const TTax& tax : taxes) {
    double paid = 0;
    for (const char* column : tax.columns) paid += Amount(row, column);
    legs.Dr(tax.account, paid);
  }
  legs.Cr(Account(row, "BankCashID"), Amount(row, "Net"));
}

// The one rule that passes the row's two amounts straight on, credit first as the sink expects; a
// line may carry both.
void JournalLinePostings(const TPostingRow& row, const TPostingSink& post) {
  // A tax line of an unregistered party is not an entry of the books.
  if (Text(row, "Type") == "T" && row.Integer("IsReg") != 1) return;
  post(Account(row, "PartyID"), Amount(row, "Credit"), Amount(row, "Debit"));
}

void ReverseChargePostings(const TPostingRow& row, const TPostingSink& post) {
  const TLegs legs{post};
  const struct {
    const char* column;
    int input, output;
  } taxes[] = {{"CGST", CGSTInputAccountID, CGSTOutputAccountID},
               {"SGST", SGSTInputAccountID, SGSTOutputAccountID},
               {"IGST", IGSTInputAccountID, IGSTOutputAccountID}};
  // Each tax is debited as input and credited as output for the same amount, so the pair balances
  // itself and no party leg is needed.
  for (const auto& tax : taxes) {
    const double amount = Amount(row, tax.column);
    if (amount > 0) {
      legs.Dr(tax.input, amount);
      legs.Cr(tax.output, amount);
    }
  }
}

void UtilizationPostings(const TPostingRow& row, const TPostingSink& post) {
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
  // Every column gives a debit and an equal credit, zero amounts included, so the sink gets the
  // same number of postings for each row. A new kind of set-off needs only a line in the table.
  for (const auto& c : columns) {
    const double amount = Amount(row, c.column);
    legs.Dr(c.debit, amount);
    legs.Cr(c.credit, amount);
  }
}

void AdvancePostings(const TPostingRow& row, const TPostingSink& post) {
  const TLegs legs{post};
  const std::string type = Text(row, "Type");
  // Tax is one figure against three tax legs, so the entry balances when it equals CGST + SGST +
  // IGST: for "R", Tax 180 is debited and 90 + 90 credited; for "A" the sides swap.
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
    // Equal answers debit the party: outward and reversing, or neither. A plain outward "C" note
    // thus credits the party, and a reversing one debits it.
    partyDebit = outward == reversing;
    outputTaxes = outward;
  } else {
    partyDebit = outward;
  }
  // The party stands alone on its side with Net; the opposite account with Amt and the taxes stand
  // on the other. Amt 1000 and taxes of 180 balance against Net 1180.
  legs.On(partyDebit, Account(row, "PartyID"), Amount(row, "Net"));
  legs.On(!partyDebit, Account(row, "OppAccID"), Amount(row, "Amt"));
  TaxLegs(row, !partyDebit, outputTaxes, "CGST", "SGST", "IGST", false, legs);
}

}  // namespace tarn
