#include "books/PostingChart.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "framework/GlobalVarUnit.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

// ---- The rule vocabulary ---------------------------------------------------

TAmount Col(const char* column) { return TAmount{{{column, 1}}}; }

TAmount operator+(TAmount a, const TAmount& b) {
  a.terms.insert(a.terms.end(), b.terms.begin(), b.terms.end());
  return a;
}

TAmount operator-(const TAmount& a) {
  TAmount out = a;
  for (TTerm& t : out.terms) t.sign = -t.sign;
  return out;
}

TAmount operator-(TAmount a, const TAmount& b) { return a + (-b); }

TLegAccount AccountIn(const char* column) { return {TLegAccount::TKind::Column, column}; }

TLegAccount Standard(int& accountID) { return {TLegAccount::TKind::Standard, nullptr, &accountID}; }

TLegAccount BillParty() { return {TLegAccount::TKind::BillParty, "PartyID"}; }

TLegAccount ItemAccounts(int& defaultAccountID, const char* lineTable, const char* itemColumn) {
  return {TLegAccount::TKind::ItemAccounts, nullptr, &defaultAccountID, lineTable, itemColumn};
}

TTest Is(const char* column, const char* text) { return {TTest::TKind::TextIs, column, text}; }
TTest IsNot(const char* column, const char* text) { return {TTest::TKind::TextIsNot, column, text}; }
TTest IsNumber(const char* column, long long number) { return {TTest::TKind::NumberIs, column, nullptr, number}; }
TTest Differ(const char* column, const char* other) { return {TTest::TKind::Differ, column, other}; }
TTest ItemWise() { return {TTest::TKind::ItemWise}; }
TTest NotItemWise() { return {TTest::TKind::NotItemWise}; }
TTest ReturnsReduceInput() { return {TTest::TKind::ReturnsReduceInput}; }
TTest ReturnsKeepInput() { return {TTest::TKind::ReturnsKeepInput}; }

TLeg DrCr(TLegAccount account, TAmount debit, TAmount credit) {
  TLeg leg;
  leg.account = account;
  leg.debit = std::move(debit);
  leg.credit = std::move(credit);
  return leg;
}
TLeg Dr(TLegAccount account, TAmount amount) { return DrCr(account, std::move(amount), {}); }
TLeg Cr(TLegAccount account, TAmount amount) { return DrCr(account, {}, std::move(amount)); }

const char* TSource::SqlOf(const std::string& name) const {
  for (const TSourceColumn& c : columns)
    if (CompareTextNoCase(c.name, name) == 0) return c.sql;
  return nullptr;
}

// ---- The chart ---------------------------------------------------------------

namespace {

// A leg on the debit side when debit is set, else on the credit side.
TLeg On(bool debit, TLegAccount account, TAmount amount) {
  return debit ? Dr(account, std::move(amount)) : Cr(account, std::move(amount));
}

// CGST, SGST and IGST of a row to the output or input accounts.
void Taxes(std::vector<TLeg>& legs, bool debit, bool output, const char* cgst, const char* sgst, const char* igst,
           bool positiveOnly, std::vector<TTest> when, TLegAccount against) {
  int* accounts[] = {output ? &CGSTOutputAccountID : &CGSTInputAccountID,
                     output ? &SGSTOutputAccountID : &SGSTInputAccountID,
                     output ? &IGSTOutputAccountID : &IGSTInputAccountID};
  const char* columns[] = {cgst, sgst, igst};
  for (int i = 0; i < 3; ++i) {
    TLeg leg = On(debit, Standard(*accounts[i]), Col(columns[i]));
    leg.positiveOnly = positiveOnly;
    leg.when = when;
    leg.Against(against);
    legs.push_back(leg);
  }
}

// The last n legs in a day book: places first, first + 1, ...
void DayLegs(std::vector<TLeg>& legs, size_t n, int first, bool alone = false, bool positive = false) {
  for (size_t i = legs.size() - n; i < legs.size(); ++i) {
    legs[i].Day(first++);
    if (alone) legs[i].DayAlone();
    if (positive) legs[i].DayPositive();
  }
}

// Columns the rules name as the table does.
std::vector<TSourceColumn> Named(std::initializer_list<const char*> names) {
  std::vector<TSourceColumn> columns;
  for (const char* n : names) columns.push_back({n, n});
  return columns;
}

const std::vector<TSourceColumn> kBillColumns = Named({"mainID", "BillDate", "Flag", "PartyID", "DrCr", "EntryMode",
                                                       "Gross", "ROff", "VATAdd", "VATLess", "CGST", "SGST", "IGST",
                                                       "Net"});

// Sales, job work and service bills; a return posts every leg on the other
// side. The bill's additions and deductions are folded into the income.
// A sale return's tax, cess and TCS legs stay on the output and payable
// accounts in the day book too: it names the accounts the ledger moves.
TVoucherKind OutwardBill(const char* type, std::vector<TTest> when, bool isReturn, int& income, const char* lines,
                         bool cessAndTCS) {
  const bool party = !isReturn;  // the party's side is the debit on a bill
  const TAmount extras = Col("ROff") + Col("VATAdd") - Col("VATLess");
  std::vector<TLeg> legs = {
      On(party, BillParty(), Col("Net")).Hub().Against(Standard(income)).Remarks().Day(1),
      On(!party, ItemAccounts(income, lines, "SALEID"), extras).If(ItemWise()).Against(BillParty()).Day(2).DayAlone(),
      On(!party, Standard(income), Col("Gross") + extras).If(NotItemWise()).Against(BillParty()).Day(2),
      On(!party, Standard(VATOutputAccountID), Col("CGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(3),
      On(!party, Standard(AddlVATOutputAccountID), Col("SGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(4),
      On(!party, Standard(CSTPayableAccountID), Col("IGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(5),
  };
  Taxes(legs, !party, true, "CGST", "SGST", "IGST", true, {IsNot("EntryMode", "V")}, BillParty());
  DayLegs(legs, 3, 3);
  if (cessAndTCS) {
    legs.push_back(On(!party, Standard(CessOutputAccountID), Col("Cess"))
                       .Positive()
                       .If(IsNot("EntryMode", "V"))
                       .Against(BillParty())
                       .Day(6));
    legs.push_back(On(!party, Standard(TCSPayableAccountID), Col("TCS")).Positive().Against(BillParty()).Day(7));
  }
  return {type, std::move(when), std::move(legs)};
}

// Import bills: the supplier is owed the goods, the shipping agency the IGST
// and the customs duty paid for the firm.
TVoucherKind ImportPurchase(bool isReturn) {
  const bool goods = !isReturn;  // the goods' side is the debit on a purchase
  const TAmount value = Col("Amount") + Col("ROff");
  int& goodsAccount = isReturn ? PurchaseReturnAccountID : PurchaseAccountID;
  return {isReturn ? "PRET" : "PRCH",
          {isReturn ? Is("Flag", "R") : IsNot("Flag", "R"), Is("InvTypeID", "IMP")},
          {
              On(!goods, BillParty(), value).Against(Standard(goodsAccount)).Day(2).DayAlone(),
              On(goods, Standard(goodsAccount), value).Against(BillParty()).Remarks().Day(1).DayAlone(),
              // The goods account's ledger does not show the agency's amount.
              On(!goods, AccountIn("ShippingID"), Col("IGST") + Col("CDuty"))
                  .Against(Standard(goodsAccount))
                  .Day(5)
                  .DayAlone(),
              On(goods, Standard(isReturn ? IGSTOutputAccountID : IGSTInputAccountID), Col("IGST"))
                  .Positive()
                  .Against(AccountIn("ShippingID"))
                  .Day(3)
                  .DayAlone(),
              On(goods, Standard(CustomDutyAccountID), Col("CDuty"))
                  .Positive()
                  .Against(AccountIn("ShippingID"))
                  .Day(4)
                  .DayAlone(),
          }};
}

TVoucherKind Purchase(bool isReturn) {
  const bool goods = !isReturn;
  int& account = isReturn ? PurchaseReturnAccountID : PurchaseAccountID;
  std::vector<TLeg> legs = {
      On(!goods, BillParty(), Col("Net")).Hub().Against(Standard(account)).Day(9),
      On(goods, ItemAccounts(account, "trn_PurcDetail", "PURCID"), Col("ROff"))
          .If(ItemWise())
          .Against(BillParty())
          .Day(1)
          .DayAlone(),
      On(goods, Standard(account), Col("Gross") + Col("ROff")).If(NotItemWise()).Against(BillParty()).Remarks().Day(1),
      On(goods, AccountIn("APartyID"), Col("VATAdd")).Positive().Against(BillParty()).Day(2),
      On(!goods, AccountIn("LPartyID"), Col("VATLess")).Positive().Against(BillParty()).Day(3),
      // A VAT return's legs stay on the input accounts in the day book too: it names the accounts the ledger moves.
      On(goods, Standard(VATInputAccountID), Col("CGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(4),
      On(goods, Standard(AddlVATInputAccountID), Col("SGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(5),
      On(goods, Standard(CSTPayableAccountID), Col("IGST")).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(6),
  };
  // A return gives back the input credit, or owes it as output tax when returns do not reduce it.
  auto gst = [&](bool output, std::vector<TTest> when) {
    when.push_back(IsNot("EntryMode", "V"));
    Taxes(legs, goods, output, "CGST", "SGST", "IGST", true, when, BillParty());
    DayLegs(legs, 3, 4);
    TLeg cess = On(goods, Standard(output ? CessOutputAccountID : CessInputAccountID), Col("Cess")).Positive().Day(7);
    cess.when = when;
    cess.Against(BillParty());
    legs.push_back(cess);
  };
  if (isReturn) {
    gst(false, {ReturnsReduceInput()});
    gst(true, {ReturnsKeepInput()});
    const TAmount tcs = Col("TCS") + Col("TCSAmt");
    legs.push_back(
        Cr(Standard(TCSPayableAccountID), tcs).Positive().If(IsNot("EntryMode", "V")).Against(BillParty()).Day(8));
    // A VAT return takes back the TCS its purchase put on the receivable account.
    legs.push_back(
        Cr(Standard(TCSReceivableAccountID), tcs).Positive().If(Is("EntryMode", "V")).Against(BillParty()).Day(8));
  } else {
    gst(false, {});
    legs.push_back(
        Dr(Standard(TCSReceivableAccountID), Col("TCS") + Col("TCSAmt")).Positive().Against(BillParty()).Day(8));
  }
  return {isReturn ? "PRET" : "PRCH", {isReturn ? Is("Flag", "R") : IsNot("Flag", "R")}, std::move(legs)};
}

// Receipts (received: the bank is debited) and payments. The bill-wise
// adjustment's internal journal moves INJV_Amt between the party and INJV_AC,
// on the side its sign gives.
TVoucherKind PaymentOrReceipt(bool received) {
  const TLegAccount bank = AccountIn("BankCashID"), party = AccountIn("PartyID"), journal = AccountIn("INJV_AC");
  // A receipt's remarks stand under the money received, a payment's under the party paid.
  // In a day book a receipt's money comes first, then its party; a payment's
  // party first, then its taxes and the money paid.
  std::vector<TLeg> legs = {On(received, bank, Col("Net")).Against(party).Day(received ? 1 : 5),
                            On(!received, party, Col("Amount")).Against(bank).Day(received ? 2 : 1)};
  legs[received ? 0 : 1].Remarks();
  Taxes(legs, !received, received, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, {Differ("Net", "Amount")}, bank);
  DayLegs(legs, 3, received ? 3 : 2);
  legs.push_back(On(received, party, Col("INJV_Amt")).Positive().Against(journal).Day(7));
  legs.push_back(On(!received, journal, Col("INJV_Amt")).Positive().Against(party).Day(6));
  legs.push_back(On(received, journal, -Col("INJV_Amt")).Positive().Against(party).Day(6));
  legs.push_back(On(!received, party, -Col("INJV_Amt")).Positive().Against(journal).Day(7));
  return {received ? "RCPT" : "PYMT", {}, std::move(legs)};
}

TVoucherKind TaxPayment() {
  std::vector<TLeg> legs;
  const struct {
    int* account;
    const char* columns[5];
  } taxes[] = {
      {&CashLedgerCGSTAccountID, {"T_CGST", "I_CGST", "P_CGST", "F_CGST", "O_CGST"}},
      {&CashLedgerSGSTAccountID, {"T_SGST", "I_SGST", "P_SGST", "F_SGST", "O_SGST"}},
      {&CashLedgerIGSTAccountID, {"T_IGST", "I_IGST", "P_IGST", "F_IGST", "O_IGST"}},
      {&CashLedgerCessAccountID, {"T_Cess", "I_Cess", "P_Cess", "F_Cess", "O_Cess"}},
  };
  int day = 0;
  for (const auto& tax : taxes) {
    TAmount paid;
    for (const char* column : tax.columns) paid = paid + Col(column);
    legs.push_back(Dr(Standard(*tax.account), paid).Against(AccountIn("BankCashID")).Day(++day).DayPositive());
    // The bank's ledger shows what went to each tax; its balance takes the voucher's Net.
    legs.push_back(Cr(AccountIn("BankCashID"), paid).Against(Standard(*tax.account)).Books(TLegBooks::LinesOnly));
  }
  legs.push_back(Cr(AccountIn("BankCashID"), Col("Net")).Books(TLegBooks::BalanceOnly).Remarks().Day(5));
  return {"TPAY", {}, std::move(legs)};
}

TVoucherKind ReverseCharge() {
  std::vector<TLeg> legs;
  const struct {
    const char* column;
    int *input, *output;
  } taxes[] = {{"CGST", &CGSTInputAccountID, &CGSTOutputAccountID},
               {"SGST", &SGSTInputAccountID, &SGSTOutputAccountID},
               {"IGST", &IGSTInputAccountID, &IGSTOutputAccountID}};
  for (const auto& tax : taxes) {
    legs.push_back(Dr(Standard(*tax.input), Col(tax.column)).Positive().Against(AccountIn("Supplier")));
    legs.push_back(Cr(Standard(*tax.output), Col(tax.column)).Positive().Against(AccountIn("Supplier")));
    DayLegs(legs, 2, static_cast<int>(legs.size()) - 1, true);
  }
  return {"RCM", {}, std::move(legs)};
}

// Each column: the liability it pays off, then the credit or cash it is paid from.
TVoucherKind Utilization() {
  const struct {
    const char* column;
    int *debit, *credit;
  } columns[] = {
      {"IGST_IGST", &IGSTOutputAccountID, &IGSTInputAccountID},
      {"IGST_CGST", &CGSTOutputAccountID, &IGSTInputAccountID},
      {"IGST_SGST", &SGSTOutputAccountID, &IGSTInputAccountID},
      {"CGST_IGST", &IGSTOutputAccountID, &CGSTInputAccountID},
      {"CGST_CGST", &CGSTOutputAccountID, &CGSTInputAccountID},
      {"SGST_IGST", &IGSTOutputAccountID, &SGSTInputAccountID},
      {"SGST_SGST", &SGSTOutputAccountID, &SGSTInputAccountID},
      {"Cess_Cess", &CessOutputAccountID, &CessInputAccountID},
      {"CL_OTC_IGST", &IGSTOutputAccountID, &CashLedgerIGSTAccountID},
      {"CL_OTC_CGST", &CGSTOutputAccountID, &CashLedgerCGSTAccountID},
      {"CL_OTC_SGST", &SGSTOutputAccountID, &CashLedgerSGSTAccountID},
      {"CL_OTC_Cess", &CessOutputAccountID, &CashLedgerCessAccountID},
      {"CL_RCM_IGST", &IGSTOutputAccountID, &CashLedgerIGSTAccountID},
      {"CL_RCM_CGST", &CGSTOutputAccountID, &CashLedgerCGSTAccountID},
      {"CL_RCM_SGST", &SGSTOutputAccountID, &CashLedgerSGSTAccountID},
      {"CL_RCM_Cess", &CessOutputAccountID, &CashLedgerCessAccountID},
  };
  std::vector<TLeg> legs;
  // In a day book every set-off's liability is its first leg, the credit or cash its second.
  for (const auto& c : columns) {
    legs.push_back(Dr(Standard(*c.debit), Col(c.column)).Against(Standard(*c.credit)));
    legs.push_back(Cr(Standard(*c.credit), Col(c.column)).Against(Standard(*c.debit)));
    DayLegs(legs, 2, 1, true, true);
  }
  return {"UTIL", {}, std::move(legs)};
}

// Advances and GST notes: the party's side, the opposite account on the other
// side, and the taxes beside the opposite account.
// The party's ledger names the note's opposite account for its amount and
// each tax account for its tax, one line each, where the balances take Net.
TVoucherKind Note(const char* type, std::vector<TTest> when, bool partyDebit, bool output) {
  const TLegAccount party = AccountIn("PartyID");
  std::vector<TLeg> legs = {On(partyDebit, party, Col("Net")).Books(TLegBooks::BalanceOnly).Day(1).DayAlone(),
                            On(partyDebit, party, Col("Amt")).Against(AccountIn("OppAccID")).Books(TLegBooks::LinesOnly)};
  int* accounts[] = {output ? &CGSTOutputAccountID : &CGSTInputAccountID,
                     output ? &SGSTOutputAccountID : &SGSTInputAccountID,
                     output ? &IGSTOutputAccountID : &IGSTInputAccountID};
  const char* taxes[] = {"CGST", "SGST", "IGST"};
  for (int i = 0; i < 3; ++i)
    legs.push_back(On(partyDebit, party, Col(taxes[i])).Against(Standard(*accounts[i])).Books(TLegBooks::LinesOnly));
  legs.push_back(On(!partyDebit, AccountIn("OppAccID"), Col("Amt")).Against(party).Day(2).DayAlone());
  Taxes(legs, !partyDebit, output, "CGST", "SGST", "IGST", false, {}, party);
  DayLegs(legs, 3, 3, true, true);
  return {type, std::move(when), std::move(legs)};
}

// The advance tax account's ledger names the output account of each tax,
// one line each, where the balances take the advance's Tax.
TVoucherKind Advance(bool received) {
  std::vector<TLeg> legs = {
      On(received, Standard(GSTAdvanceTaxAccountID), Col("Tax")).Books(TLegBooks::BalanceOnly).Day(1).DayAlone()};
  int* outputs[] = {&CGSTOutputAccountID, &SGSTOutputAccountID, &IGSTOutputAccountID};
  const char* taxes[] = {"CGST", "SGST", "IGST"};
  for (int i = 0; i < 3; ++i)
    legs.push_back(On(received, Standard(GSTAdvanceTaxAccountID), Col(taxes[i]))
                       .Against(Standard(*outputs[i]))
                       .Books(TLegBooks::LinesOnly));
  Taxes(legs, !received, true, "CGST", "SGST", "IGST", false, {}, Standard(GSTAdvanceTaxAccountID));
  DayLegs(legs, 3, 3, true, true);
  return {received ? "ADVR" : "ADVA", {Is("Type", received ? "R" : "A")}, std::move(legs)};
}

std::vector<TVoucherKind> AdvancesAndNotes() {
  return {
      Advance(true),
      Advance(false),
      Note("GSTC", {Is("Type", "C"), Is("IsReturn", "Outward"), Is("IsRev", "Yes")}, true, true),
      Note("GSTC", {Is("Type", "C"), Is("IsReturn", "Outward")}, false, true),
      Note("GSTC", {Is("Type", "C"), Is("IsRev", "Yes")}, false, false),
      Note("GSTC", {Is("Type", "C")}, true, false),
      Note("GSTD", {Is("Type", "D"), Is("IsReturn", "Outward")}, true, true),
      // An inward debit note takes its tax back from the input credit, as its form says.
      Note("GSTD", {Is("Type", "D")}, false, false),
  };
}

// A contract note: the broker is owed the shares bought with their expenses
// and owes the sales less theirs, and the day's and the futures' profit or loss.
TVoucherKind ShareNote() {
  const TAmount bought = Col("B") + Col("Add1") + Col("Add2") + Col("Add3");
  const TAmount sold = Col("S") - Col("Less1") - Col("Less2") - Col("Less3");
  const TLegAccount broker = AccountIn("PartyID");
  std::vector<TLeg> legs;
  // The broker's legs carry the note's remarks. In a day book what the broker
  // owes stands with the sales, what he is owed with the purchases.
  auto pair = [&](TLegAccount debit, TLegAccount credit, const TAmount& amount, int first) {
    const bool brokerPaid = debit.column != nullptr;
    const int section = brokerPaid ? 3 : 11;
    TLeg dr = Dr(debit, amount).Positive().Against(credit).Day(first, section).DayAlone(),
         cr = Cr(credit, amount).Positive().Against(debit).Day(first + 1, section).DayAlone();
    (brokerPaid ? dr : cr).Remarks();
    legs.push_back(dr);
    legs.push_back(cr);
  };
  pair(Standard(SharePurchaseAccountID), broker, bought, 1);
  pair(broker, Standard(ShareSalesAccountID), sold, 1);
  pair(Standard(DailyTradingPLAccountID), broker, Col("DL"), 3);
  pair(broker, Standard(DailyTradingPLAccountID), Col("DP"), 3);
  pair(Standard(FOProfitLossAccountID), broker, Col("FL"), 5);
  pair(broker, Standard(FOProfitLossAccountID), Col("FP"), 5);
  return {"SHAR", {}, std::move(legs)};
}

// Text made while the chart is built, kept as long as the chart.
const char* Kept(std::string text) {
  static std::deque<std::string> kept;
  return kept.emplace_back(std::move(text)).c_str();
}

// Other outward supplies (the debtor owes the income and its tax) and other
// inward ones, in one line each; their cess is not posted.
TSource OtherSupply(const char* name, const char* table, bool outward) {
  const TLegAccount owner = AccountIn(outward ? "DebitID" : "CreditID"), other = AccountIn(outward ? "CreditID" : "DebitID");
  // The debtor's line of an outward supply comes before the day's bills.
  // In a day book the debtor and the income come first, then the taxes; the
  // expense first, then the taxes and the supplier.
  std::vector<TLeg> legs = {On(outward, owner, Col("Net")).Against(other).Order(outward ? 2 : 0).Day(outward ? 1 : 5),
                            On(!outward, other, Col("Gross")).Against(owner).Day(outward ? 2 : 1)};
  Taxes(legs, !outward, outward, "CGST", "SGST", "IGST", true, {}, owner);
  DayLegs(legs, 3, outward ? 3 : 2);
  return {name,
          nullptr,
          Named({"mainID", "BillDate", "DebitID", "CreditID", "Gross", "CGST", "SGST", "IGST", "Net"}),
          table,
          "FirmID",
          "FinYearID",
          "BillDate",
          nullptr,
          "mainID",
          {{outward ? "OOS" : "OIS", {}, legs}}};
}

std::vector<TSourceColumn> With(std::vector<TSourceColumn> columns, const std::vector<TSourceColumn>& more) {
  columns.insert(columns.end(), more.begin(), more.end());
  return columns;
}

std::vector<TSource> BuildChart() {
  // The voucher words as the voucher forms write them (fixed text, never input).
  const std::string tag = std::string("Tag = '");
  const char* receipts = Kept(tag + payrec::kReceipt + "'");
  const char* payments = Kept(tag + payrec::kPayment + "' AND IFNULL(TaxType, '') <> '" + payrec::kTaxPayment + "'");
  const char* taxPayments = Kept(tag + payrec::kPayment + "' AND TaxType = '" + payrec::kTaxPayment + "'");
  const std::vector<TSourceColumn> payRec = Named({"mainID", "PayDate", "BankCashID", "PartyID", "Amount", "Net",
                                                  "CGSTAmt", "SGSTAmt", "IGSTAmt", "INJV_Amt", "INJV_AC"});
  std::vector<TSourceColumn> taxPay = Named({"mainID", "PayDate", "BankCashID", "Net"});
  for (const char* tax : {"CGST", "SGST", "IGST", "Cess"})
    for (const char* part : {"T_", "I_", "P_", "F_", "O_"}) {
      const char* column = Kept(std::string(part) + tax);
      taxPay.push_back({column, column});
    }
  std::vector<TSourceColumn> util = Named({"mainID", "TrDate"});
  for (const TLeg& leg : Utilization().legs)
    if (!leg.debit.Empty()) util.push_back({leg.debit.terms[0].column, leg.debit.terms[0].column});

  std::vector<TSourceColumn> share = {{"s.mainID", "mainID"}, {"s.BillDate", "BillDate"}, {"s.PartyID", "PartyID"}};
  for (const char* c : {"Add1", "Add2", "Add3", "Less1", "Less2", "Less3"})
    share.push_back({Kept(std::string("s.") + c), c});
  // The note's lines summed by their type.
  for (const char* type : {"B", "S", "DL", "DP", "FL", "FP"})
    share.push_back(
        {Kept(std::string("(SELECT SUM(d.Net) FROM trn_ShareDtl d WHERE d.ParentID = s.mainID AND d.TypeID = '") +
              type + "')"),
         type});

  return {
      {"Opening",
       nullptr,
       {{"o.mainID", "mainID"}, {"o.PartyID", "PartyID"}, {"o.Opening", "Opening"}, {"o.DrCr", "DrCr"}},
       "mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID",
       "p.FirmID",
       "o.FinYearID",
       nullptr,
       // Every account's opening, stock in hand's too: only the ledger build of
       // all accounts leaves that one to the stock valuation. Two rows of one
       // account and year are added up in every book, the one-account ledger
       // too, so that its closing is the trial balance's.
       "o.Opening > 0",
       "o.mainID",
       {{"OPEN", {Is("DrCr", "Dr")}, {Dr(AccountIn("PartyID"), Col("Opening"))}},
        {"OPEN", {}, {Cr(AccountIn("PartyID"), Col("Opening"))}}}},
      {"Sale",
       "Sale=",
       With(kBillColumns, Named({"Cess", "TCS"})),
       "trn_Sale",
       "FirmID",
       "FinYearID",
       "BillDate",
       nullptr,
       "mainID",
       {OutwardBill("SALE", {IsNot("Flag", "R")}, false, SalesAccountID, "trn_SaleDetail", true),
        OutwardBill("SRET", {Is("Flag", "R")}, true, SalesReturnAccountID, "trn_SaleDetail", true)}},
      {"Job",
       "Job=",
       kBillColumns,
       "trn_Job",
       "FirmID",
       "FinYearID",
       "BillDate",
       nullptr,
       "mainID",
       {OutwardBill("JOBW", {}, false, JobworkIncomeAccountID, "trn_JobDtl", false)}},
      {"Service",
       "Service=",
       kBillColumns,
       "trn_Srv",
       "FirmID",
       "FinYearID",
       "BillDate",
       nullptr,
       "mainID",
       {OutwardBill("SERV", {}, false, ServiceIncomeAccountID, "trn_SrvDtl", false)}},
      OtherSupply("OutwardSupply", "trn_OOS", true),
      {"Purchase",
       "Purchase=",
       With(kBillColumns,
            Named({"InvTypeID", "Amount", "Cess", "TCS", "TCSAmt", "CDuty", "ShippingID", "APartyID", "LPartyID"})),
       "trn_Purc",
       "FirmID",
       "FinYearID",
       "BillDate",
       nullptr,
       "mainID",
       {ImportPurchase(false), ImportPurchase(true), Purchase(false), Purchase(true)}},
      OtherSupply("InwardSupply", "trn_OIS", false),
      {"InwardSupplyLines",
       nullptr,
       {{"s.mainID", "mainID"},
        {"s.BillDate", "BillDate"},
        {"s.PartyID", "PartyID"},
        {"d.Gross", "dGross"},
        {"d.Net", "dNet"},
        {"d.DebitID", "DebitID"},
        {"d.CGSTAmt", "CGSTAmt"},
        {"d.SGSTAmt", "SGSTAmt"},
        {"d.IGSTAmt", "IGSTAmt"},
        // The voucher's round-off rides on its first line.
        {"CASE WHEN d.mainID IS NULL OR d.mainID = (SELECT MIN(f.mainID) FROM trn_OIDtl f WHERE f.ParentID = s.mainID) "
         "THEN s.ROff ELSE 0 END",
         "R"}},
       "trn_OI s LEFT JOIN trn_OIDtl d ON d.ParentID = s.mainID",
       "s.FirmID",
       "s.FinYearID",
       "s.BillDate",
       nullptr,
       "s.mainID, d.mainID",
       {[] {
         std::vector<TLeg> legs = {
             Cr(AccountIn("PartyID"), Col("dNet") + Col("R")).Against(AccountIn("DebitID")).Day(5),
             Dr(AccountIn("DebitID"), Col("dGross") + Col("R")).Against(AccountIn("PartyID")).Remarks().Day(1)};
         Taxes(legs, true, false, "CGSTAmt", "SGSTAmt", "IGSTAmt", true, {}, AccountIn("PartyID"));
         DayLegs(legs, 3, 2);
         return TVoucherKind{"OISM", {}, legs};
       }()}},
      {"Receipt", "Receipt=", payRec, "trn_PayRec", "FirmID", "FinYearID", "PayDate", receipts, "mainID",
       {PaymentOrReceipt(true)}},
      // A payment without a tax type is an ordinary payment.
      {"Payment", "Payment=", payRec, "trn_PayRec", "FirmID", "FinYearID", "PayDate", payments, "mainID",
       {PaymentOrReceipt(false)}},
      {"TaxPayment", nullptr, taxPay, "trn_PayRec", "FirmID", "FinYearID", "PayDate", taxPayments, "mainID",
       {TaxPayment()}},
      {"Journal",
       "Journal=",
       {{"j.mainID", "mainID"},
        {"j.TrDate", "TrDate"},
        {"jd.PartyID", "PartyID"},
        {"jd.Debit", "Debit"},
        {"jd.Credit", "Credit"},
        {"jd.Type", "Type"},
        {"jd.IsReg", "IsReg"}},
       "trn_Jrnl j LEFT JOIN trn_JrnlDtl jd ON jd.ParentID = j.mainID",
       "j.FirmID",
       "j.FinYearID",
       "j.TrDate",
       nullptr,
       "j.mainID, jd.mainID",
       // A tax line counts only for a registered party.
       {{"JRNL", {IsNot("Type", "T")},
         {DrCr(AccountIn("PartyID"), Col("Debit"), Col("Credit")).Against(AccountIn("Counter"))}},
        {"JRNL", {IsNumber("IsReg", 1)},
         {DrCr(AccountIn("PartyID"), Col("Debit"), Col("Credit")).Against(AccountIn("Counter"))}}}},
      {"ReverseCharge",
       nullptr,
       {{"r.mainID", "mainID"}, {"r.BillDate", "BillDate"}, {"rd.CGST", "CGST"}, {"rd.SGST", "SGST"},
        {"rd.IGST", "IGST"}},
       "trn_RCM r LEFT JOIN trn_RCMDtl rd ON rd.ParentID = r.mainID",
       "r.FirmID",
       "r.FinYearID",
       "r.BillDate",
       nullptr,
       "r.mainID, rd.mainID",
       {ReverseCharge()}},
      {"Utilization", nullptr, util, "trn_Util", "FirmID", "FinYearID", "TrDate", nullptr, "mainID", {Utilization()}},
      {"Advance",
       nullptr,
       Named({"mainID", "AdvDate", "Type", "IsReturn", "IsRev", "PartyID", "OppAccID", "Net", "Amt", "Tax", "CGST",
              "SGST", "IGST"}),
       "trn_Adv",
       "FirmID",
       "FinYearID",
       "AdvDate",
       nullptr,
       "mainID",
       AdvancesAndNotes()},
      // Each data file holds one firm: the notes carry no firm column.
      {"Share", nullptr, share, "trn_Share s", nullptr, "s.FinYearID", "s.BillDate", nullptr, "s.mainID",
       {ShareNote()}},
  };
}

// What a ledger line shows of each source's voucher beside its postings.
std::vector<TSource> WithDetails(std::vector<TSource> chart) {
  const auto bill = Named({"BillNo1", "Remark1", "Remark2", "IsAudit", "AdjAmt"});
  const auto payRec =
      Named({"SrNo1", "Remark1", "Remark2", "Remark3", "IsAudit", "IsLock", "ChqNo", "ChqDate", "Category"});
  // A journal line names the journal's last account line on the other side:
  // its tax lines are never the other account.
  const char* counter =
      "CASE WHEN IFNULL(jd.Debit, 0) <> 0 THEN (SELECT f.PartyID FROM trn_JrnlDtl f WHERE f.ParentID = j.mainID AND "
      "IFNULL(f.Type, '') <> 'T' AND IFNULL(f.Credit, 0) <> 0 ORDER BY f.mainID DESC LIMIT 1) ELSE (SELECT "
      "f.PartyID FROM trn_JrnlDtl f WHERE f.ParentID = j.mainID AND IFNULL(f.Type, '') <> 'T' AND "
      "IFNULL(f.Debit, 0) <> 0 ORDER BY f.mainID DESC LIMIT 1) END";
  for (TSource& source : chart) {
    const std::string name = source.name;
    // The day book prints a third remark line where the voucher has one.
    if (name == "Sale" || name == "Job" || name == "Service") source.details = With(bill, Named({"Remark3"}));
    else if (name == "OutwardSupply") source.details = Named({"BillNo", "IsAudit"});
    else if (name == "Purchase") source.details = With(bill, Named({"IsLock", "TDSJVID", "Remark3"}));
    else if (name == "InwardSupply") source.details = Named({"BillNo", "IsLock", "TDSJVID"});
    else if (name == "InwardSupplyLines")
      source.details = {{"s.BillNo1", "BillNo1"}, {"s.Remark1", "Remark1"}, {"s.Remark2", "Remark2"},
                        {"s.Remark3", "Remark3"}, {"s.IsAudit", "IsAudit"}, {"s.AdjAmt", "AdjAmt"},
                        {"s.IsLock", "IsLock"},   {"s.TDSJVID", "TDSJVID"}};
    else if (name == "Receipt" || name == "Payment") source.details = payRec;
    else if (name == "TaxPayment") source.details = Named({"SrNo1", "Remark1", "Remark2", "Remark3", "IsAudit"});
    else if (name == "Journal")
      source.details = {{"j.SrNo", "SrNo"},       {"j.Remark1", "Remark1"}, {"j.Remark2", "Remark2"},
                        {"j.Remark3", "Remark3"},
                        {"jd.IsAudit", "IsAudit"}, {"j.IsLock", "IsLock"},   {"j.ModName", "ModName"},
                        {"j.LinkID", "LinkID"},    {"j.InvTypeID", "InvTypeID"}, {"jd.mainID", "LineID"},
                        {counter, "Counter"}};
    else if (name == "ReverseCharge")
      source.details = {{"r.BillNo1", "BillNo1"}, {"r.IsAudit", "IsAudit"}, {"rd.PartyID", "Supplier"}};
    else if (name == "Utilization") source.details = Named({"IsAudit"});
    else if (name == "Advance") source.details = Named({"BillNo", "IsAudit"});
    else if (name == "Share")
      source.details = {{"s.BillNo", "BillNo"}, {"s.Remark1", "Remark1"}, {"s.Remark2", "Remark2"},
                        {"s.Remark3", "Remark3"}, {"s.IsAudit", "IsAudit"}};
  }
  return chart;
}

}  // namespace

const std::vector<TSource>& PostingChart() {
  static const std::vector<TSource> chart = WithDetails(BuildChart());
  return chart;
}

const TSource& ChartSource(const std::string& name) {
  for (const TSource& s : PostingChart())
    if (name == s.name) return s;
  throw std::logic_error("No source " + name + " in the posting chart");
}

// ---- Values --------------------------------------------------------------------

namespace {

std::string_view Trimmed(const std::string& text) {
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = text.find_last_not_of(" \t");
  return std::string_view(text).substr(b, e - b + 1);
}

bool TextIs(const TValue& value, const char* text) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s == text;
  if (std::holds_alternative<std::monostate>(value)) return *text == '\0';
  return ValueToString(value) == text;
}

}  // namespace

double AmountOf(const TValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&value)) {
    std::string_view t = Trimmed(*s);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return d;
    // A stored amount that is no number stops the build with the conversion error, as any read of it would.
    throw EDatabaseError("'" + *s + "' is not a valid floating point value");
  }
  return 0;
}

long long AccountOf(const TValue& value) {
  if (const auto* i = std::get_if<long long>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return std::llrint(*d);
  if (const auto* s = std::get_if<std::string>(&value)) {
    const std::string_view t = Trimmed(*s);
    long long n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return n;
    // Likewise an account that is no number.
    throw EDatabaseError("'" + *s + "' is not a valid integer value");
  }
  return 0;
}

TValue TPosting::Column(const std::string& name) const {
  if (!names || !row) return {};
  for (size_t i = 0; i < names->size(); ++i)
    if (CompareTextNoCase((*names)[i], name) == 0) return (*row)[i];
  return {};
}

std::vector<TItemAccountShare> ItemAccountSplit(const std::vector<TItemLine>& lines, long long defaultAccount,
                                                double headerGross) {
  std::vector<TItemAccountShare> shares;
  bool own = false;
  double ownTotal = 0;
  long long defaultAt = -1;
  for (const TItemLine& line : lines) {
    const long long account = line.account > 0 ? line.account : defaultAccount;
    if (line.account > 0) {
      own = true;
      ownTotal += line.gross;
    }
    auto it = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.account == account; });
    if (it == shares.end()) {
      shares.push_back({account, 0});
      it = shares.end() - 1;
    }
    if (line.account > 0)
      it->amount += line.gross;
    else if (defaultAt < 0)
      defaultAt = it - shares.begin();
  }
  if (!own) return {{defaultAccount, headerGross}};
  // The default account takes what the header holds beyond the items' own
  // accounts, so the bill's two sides agree even when its lines do not add up
  // to its Gross.
  const double rest = headerGross - ownTotal;
  if (defaultAt >= 0) {
    // An item with its own account may be that default account too.
    shares[static_cast<size_t>(defaultAt)].amount += rest;
  } else if (std::fabs(rest) > 1e-9) {
    auto it = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.account == defaultAccount; });
    if (it == shares.end())
      shares.push_back({defaultAccount, rest});
    else
      it->amount += rest;
  }
  return shares;
}

// ---- Reading -------------------------------------------------------------------

namespace {

struct TCompiledTest {
  TTest::TKind kind;
  size_t column = 0, other = 0;
  const char* text = nullptr;
  long long number = 0;
};
struct TCompiledLeg {
  const TLeg* leg;
  std::vector<std::pair<size_t, int>> debit, credit;
  std::vector<TCompiledTest> when;
  std::vector<size_t> whenAt;  // the same tests, by their place among the kind's legTests
  size_t account = 0;  // the account column; ItemAccounts: the header's Gross
  size_t drCr = 0;     // BillParty: the column that marks a cash bill
  int lines = -1;                // ItemAccounts: which line set
  bool counter = false;          // read with lines and the leg names its other account
  size_t counterColumn = 0, counterDrCr = 0;
};
struct TCompiledKind {
  const TVoucherKind* kind;
  std::vector<TCompiledTest> when;
  std::vector<TCompiledLeg> legs;
  // The tests of its legs, each once: many legs ask the same of a row (the
  // tax legs whether the bill is a VAT one), which a row answers once.
  std::vector<TCompiledTest> legTests;
};

struct TLineSet {
  const char* lineTable;
  const char* itemColumn;
  std::vector<std::pair<long long, TItemLine>> lines;  // by the bill's mainID, in line order
};

bool Passes(const TCompiledTest& t, const std::vector<TValue>& row, const TBooksYear& books) {
  switch (t.kind) {
    case TTest::TKind::TextIs: return TextIs(row[t.column], t.text);
    case TTest::TKind::TextIsNot: return !TextIs(row[t.column], t.text);
    case TTest::TKind::NumberIs: return AccountOf(row[t.column]) == t.number;
    case TTest::TKind::Differ: return AmountOf(row[t.column]) != AmountOf(row[t.other]);
    case TTest::TKind::ItemWise: return books.itemWise;
    case TTest::TKind::NotItemWise: return !books.itemWise;
    case TTest::TKind::ReturnsReduceInput: return books.returnsReduceInput;
    case TTest::TKind::ReturnsKeepInput: return !books.returnsReduceInput;
  }
  return true;
}

bool Passes(const std::vector<TCompiledTest>& tests, const std::vector<TValue>& row, const TBooksYear& books) {
  for (const TCompiledTest& t : tests)
    if (!Passes(t, row, books)) return false;
  return true;
}

bool SameTest(const TCompiledTest& a, const TCompiledTest& b) {
  const bool sameText = a.text == b.text || (a.text && b.text && std::strcmp(a.text, b.text) == 0);
  return a.kind == b.kind && a.column == b.column && a.other == b.other && sameText && a.number == b.number;
}

double Sum(const std::vector<std::pair<size_t, int>>& terms, const std::vector<TValue>& row) {
  double sum = 0;
  for (const auto& [column, sign] : terms) sum += sign * AmountOf(row[column]);
  return sum;
}

class TCompiler {
 public:
  TCompiler(const std::vector<std::string>& names, std::vector<TLineSet>& lineSets, bool lines)
      : names_(names), lineSets_(lineSets), lines_(lines) {}
  size_t Index(const char* name) const {
    for (size_t i = 0; i < names_.size(); ++i)
      if (CompareTextNoCase(names_[i], name) == 0) return i;
    throw std::logic_error(std::string("The posting chart reads a column its source does not give: ") + name);
  }
  std::vector<TCompiledTest> Tests(const std::vector<TTest>& tests) const {
    std::vector<TCompiledTest> out;
    for (const TTest& t : tests) {
      TCompiledTest c{t.kind};
      c.text = t.text;
      c.number = t.number;
      if (t.column) c.column = Index(t.column);
      if (t.kind == TTest::TKind::Differ) c.other = Index(t.text);
      out.push_back(c);
    }
    return out;
  }
  std::vector<std::pair<size_t, int>> Terms(const TAmount& amount) const {
    std::vector<std::pair<size_t, int>> out;
    for (const TTerm& t : amount.terms) out.emplace_back(Index(t.column), t.sign);
    return out;
  }
  std::vector<TCompiledKind> Kinds(const TSource& source) const {
    std::vector<TCompiledKind> kinds;
    for (const TVoucherKind& k : source.kinds) {
      TCompiledKind ck{&k, Tests(k.when), {}, {}};
      for (const TLeg& leg : k.legs) {
        TCompiledLeg cl{&leg, Terms(leg.debit), Terms(leg.credit), Tests(leg.when), {}};
        for (const TCompiledTest& t : cl.when) {
          size_t at = 0;
          while (at < ck.legTests.size() && !SameTest(ck.legTests[at], t)) ++at;
          if (at == ck.legTests.size()) ck.legTests.push_back(t);
          cl.whenAt.push_back(at);
        }
        switch (leg.account.kind) {
          case TLegAccount::TKind::Column: cl.account = Index(leg.account.column); break;
          case TLegAccount::TKind::BillParty:
            cl.account = Index(leg.account.column);
            cl.drCr = Index("DrCr");
            break;
          case TLegAccount::TKind::ItemAccounts:
            cl.account = Index("Gross");
            for (size_t i = 0; i < lineSets_.size(); ++i)
              if (lineSets_[i].lineTable == leg.account.lineTable && lineSets_[i].itemColumn == leg.account.itemColumn)
                cl.lines = static_cast<int>(i);
            break;
          case TLegAccount::TKind::Standard: break;
        }
        if (lines_ && leg.hasCounter) {
          cl.counter = true;
          if (leg.counter.kind == TLegAccount::TKind::Column || leg.counter.kind == TLegAccount::TKind::BillParty)
            cl.counterColumn = Index(leg.counter.column);
          if (leg.counter.kind == TLegAccount::TKind::BillParty) cl.counterDrCr = Index("DrCr");
        }
        ck.legs.push_back(std::move(cl));
      }
      kinds.push_back(std::move(ck));
    }
    return kinds;
  }

 private:
  const std::vector<std::string>& names_;
  std::vector<TLineSet>& lineSets_;
  bool lines_;
};

// The account a leg names, on its own side or as the other side.
long long LegAccount(const TLegAccount& a, size_t column, size_t drCr, const std::vector<TValue>& row,
                     const TBooksYear& books) {
  switch (a.kind) {
    case TLegAccount::TKind::Column: return AccountOf(row[column]);
    case TLegAccount::TKind::Standard: return books.Standard(a.standard);
    case TLegAccount::TKind::BillParty:
      return TextIs(row[drCr], "Cash") ? books.Standard(&CashAccountID) : AccountOf(row[column]);
    case TLegAccount::TKind::ItemAccounts: break;
  }
  return 0;
}

bool HasItemSplit(const TVoucherKind& kind) {
  for (const TLeg& leg : kind.legs)
    if (leg.account.kind == TLegAccount::TKind::ItemAccounts) return true;
  return false;
}

// The lines of the bills a condition on the bill's table picks, as "d.ParentID, item line".
void ReadItemLines(TConnection& conn, const TLegAccount& a, const std::string& bills, const TParams& params,
                   const std::function<void(long long bill, const TItemLine& line)>& line) {
  conn.ForEachRow(std::string("SELECT d.ParentID, d.Gross, i.IsAcDefine, i.") + a.itemColumn + " FROM " +
                      a.lineTable + " d LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE d.ParentID IN (" + bills +
                      ") ORDER BY d.ParentID, d.mainID",
                  params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    // An item's own account counts when the item says it has one.
                    const long long account = TextIs(v[2], "Yes") ? AccountOf(v[3]) : 0;
                    line(AccountOf(v[0]), TItemLine{account > 0 ? account : 0, AmountOf(v[1])});
                  });
}

std::vector<TItemLine> LinesOf(const TLineSet& set, long long bill) {
  auto it = std::lower_bound(set.lines.begin(), set.lines.end(), bill,
                             [](const auto& line, long long id) { return line.first < id; });
  std::vector<TItemLine> out;
  for (; it != set.lines.end() && it->first == bill; ++it) out.push_back(it->second);
  return out;
}

// The item-account legs of a source that post under the firm's options.
std::vector<const TLegAccount*> ItemSplitLegs(const TSource& source, const TBooksYear& books) {
  std::vector<const TLegAccount*> out;
  if (!books.itemWise) return out;
  for (const TVoucherKind& k : source.kinds)
    for (const TLeg& leg : k.legs)
      if (leg.account.kind == TLegAccount::TKind::ItemAccounts) out.push_back(&leg.account);
  return out;
}

// The rows of a source in which the account can stand: "" with all set when every
// row can reach it, "" without all when none can.
std::string SqlIn(const TSource& source, const char* column) {
  const char* sql = source.SqlOf(column);
  if (!sql) throw std::logic_error(std::string("The posting chart reads a column its source does not give: ") + column);
  return sql;
}

// Whether every row of the source can post to the account: it is one of the
// firm's standard accounts a leg names.
bool EveryRowReaches(const TSource& source, int account, const TBooksYear& books) {
  if (account == 0) return true;  // an empty account column names account 0
  for (const TVoucherKind& k : source.kinds)
    for (const TLeg& leg : k.legs) {
      const TLegAccount& a = leg.account;
      switch (a.kind) {
        case TLegAccount::TKind::Standard:
          if (books.Standard(a.standard) == account) return true;
          break;
        case TLegAccount::TKind::BillParty:
          if (books.Standard(&CashAccountID) == account) return true;
          break;
        case TLegAccount::TKind::ItemAccounts:
          if (books.itemWise && books.Standard(a.standard) == account) return true;
          break;
        case TLegAccount::TKind::Column: break;
      }
    }
  return false;
}

// The rows of the source in which an account between :Lo and :Hi stands in
// one of its columns; "" when no leg reads an account from its row.
std::string OwnRows(const TSource& source, bool itemWise) {
  std::vector<std::string> conditions;
  auto add = [&](const std::string& condition) {
    if (std::find(conditions.begin(), conditions.end(), condition) == conditions.end())
      conditions.push_back(condition);
  };
  for (const TVoucherKind& k : source.kinds)
    for (const TLeg& leg : k.legs) {
      const TLegAccount& a = leg.account;
      switch (a.kind) {
        case TLegAccount::TKind::Standard: break;
        case TLegAccount::TKind::BillParty:
        case TLegAccount::TKind::Column: add(SqlIn(source, a.column) + " BETWEEN :Lo AND :Hi"); break;
        case TLegAccount::TKind::ItemAccounts:
          if (!itemWise) break;
          add(SqlIn(source, "mainID") + " IN (SELECT d.ParentID FROM " + a.lineTable +
              " d JOIN mst_Item i ON i.mainID = d.ItemID WHERE i." + a.itemColumn + " BETWEEN :Lo AND :Hi)");
          break;
      }
    }
  std::string own;
  for (const std::string& c : conditions) own += (own.empty() ? "(" : " OR ") + c;
  return own.empty() ? own : own + ")";
}

// What one read of a source runs: every row of the year, in the source's
// order (the ledger build); every row of it for one account that all of
// them can reach; or the rows that name the account. The read of every row
// that reaches well into the year reads a one-table source straight from its
// table (AllFromTable).
enum class TSourceRead { All, AllForOneAccount, OwnRows, AllFromTable };

// A source's statement texts for one shape of read: the rows (" FROM …
// WHERE …") and the whole statement, by TSourceRead. They follow from the
// chart alone, so each shape is written once per thread and kept.
struct TSourceStatements {
  std::string from[4], sql[4];
  bool ownRows = false;  // some leg reads its account from the row
  bool oneTable = false;  // the source is one table, ordered by its own key
};

const TSourceStatements& SourceStatements(const TSource& source, bool itemWise, bool detailed) {
  struct TKept {
    const TSource* source;
    bool itemWise, detailed;
    TSourceStatements texts;
  };
  thread_local std::deque<TKept> kept;  // a posting's sink may read again while a source runs
  for (const TKept& k : kept)
    if (k.source == &source && k.itemWise == itemWise && k.detailed == detailed) return k.texts;

  TSourceStatements t;
  std::string where = std::string(" WHERE ") + source.year + " = :FinYearID";
  if (source.firm) where += std::string(" AND ") + source.firm + " = :FirmID";
  // Dates are stored as ISO text, so the text of the day sorts as the day does.
  if (source.date) where += std::string(" AND substr(") + source.date + ", 1, 10) <= :ToDay";
  if (source.rows) where += std::string(" AND (") + source.rows + ")";
  const std::string own = OwnRows(source, itemWise);
  t.ownRows = !own.empty();
  const std::string all = std::string(" FROM ") + source.from + where;
  t.from[0] = t.from[1] = all;
  t.from[2] = t.ownRows ? all + " AND " + own : all;

  std::string select;
  for (const TSourceColumn& c : source.columns) {
    // No rule reads the voucher's date by its name: a read without lines has
    // it as _Date alone.
    if (!detailed && source.date && std::string_view(c.sql) == source.date) continue;
    select += (select.empty() ? "SELECT " : ", ") + std::string(c.sql) + " AS " + c.name;
  }
  if (detailed)
    for (const TSourceColumn& c : source.details) select += ", " + std::string(c.sql) + " AS " + c.name;
  select += source.date ? std::string(", substr(") + source.date + ", 1, 10) < :FromDay AS _Opening, " + source.date +
                              " AS _Date"
                        : ", 1 AS _Opening";
  // The few rows of one account come through the indexes and are then sorted:
  // an order taken from the table's own key would read the whole table.
  std::string order, sorted;
  for (std::string_view rest = source.order; !rest.empty();) {
    const size_t comma = std::min(rest.find(','), rest.size());
    std::string_view term = rest.substr(0, comma);
    while (!term.empty() && term.front() == ' ') term.remove_prefix(1);
    order += (order.empty() ? "" : ", ") + std::string(term);
    sorted += (sorted.empty() ? "+" : ", +") + std::string(term);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  t.sql[0] = select + t.from[0] + " ORDER BY " + order;
  t.sql[1] = select + t.from[1] + " ORDER BY " + sorted;
  t.sql[2] = select + t.from[2] + " ORDER BY " + sorted;
  // A bill table's index that leads with its key and holds the firm, year and
  // date would otherwise be walked for every row of the year, each row then
  // looked up in the table again; the table itself gives its rows in the
  // order of its key. The rows' statement alone: a read of the bills' keys
  // (the item lines') is answered by that index without the table.
  const std::string_view table = source.from;
  t.oneTable = table.find(' ') == std::string_view::npos && order == "mainID";
  t.from[3] = t.from[0];
  t.sql[3] = t.sql[0];
  if (t.oneTable) {
    // The whole table is read, so no index is picked by the form of the date
    // test: the stored date itself is compared, without a call of substr for
    // each row. The date columns hold text (or nothing), compared byte by
    // byte; against a day of ten characters, a text comes before the day
    // exactly when its first ten characters do, and its first ten are not
    // after the last day exactly when the text comes before that day with
    // its last digit one up (:ToDayNext).
    std::string read = " WHERE " + std::string(source.year) + " = :FinYearID";
    if (source.firm) read += std::string(" AND ") + source.firm + " = :FirmID";
    if (source.date) read += std::string(" AND ") + source.date + " < :ToDayNext";
    if (source.rows) read += std::string(" AND (") + source.rows + ")";
    std::string columns = select;
    if (source.date) {
      const std::string opening = std::string(", substr(") + source.date + ", 1, 10) < :FromDay AS _Opening";
      columns.replace(columns.find(opening), opening.size(),
                      std::string(", ") + source.date + " < :FromDay AS _Opening");
    }
    t.sql[3] = columns + " FROM " + source.from + " NOT INDEXED" + read + " ORDER BY " + order;
  }
  kept.push_back({&source, itemWise, detailed, std::move(t)});
  return kept.back().texts;
}

// The text of the day with its last character one up ("2025-03-31" gives
// "2025-03-32"): the first text after every one that starts with the day.
std::string DayWithLastDigitUp(const QDate& day) {
  std::string text = day.toString("yyyy-MM-dd").toStdString();
  if (!text.empty()) ++text.back();
  return text;
}

// What a source's statement binds: the same for every source of one read.
TParams ScopeParams(const TChartScope& scope, const TBooksYear& books) {
  return {{":FirmID", TValue{static_cast<long long>(books.firmID)}},
          {":FinYearID", TValue{static_cast<long long>(books.finYearID)}},
          {":FromDay", TValue{scope.from.toString("yyyy-MM-dd").toStdString()}},
          {":ToDay", TValue{scope.to.toString("yyyy-MM-dd").toStdString()}},
          {":ToDayNext", TValue{DayWithLastDigitUp(scope.to)}},
          {":Lo", TValue{scope.account - 0.5}},
          {":Hi", TValue{scope.account + 0.5}}};
}

// A source's kinds compiled for the columns its statement gives, with the
// places of the row's key, opening mark and date (dated sources).
struct TCompiledSource {
  std::vector<TCompiledKind> kinds;
  size_t mainID = 0, opening = 0, date = 0;
};

// The columns follow from the source, whether details are read and which line
// sets the item split reads, so each shape is compiled once per thread and kept.
const TCompiledSource& CompiledSource(const TSource& source, const std::vector<std::string>& names,
                                      std::vector<TLineSet>& lineSets, bool detailed) {
  struct TKept {
    const TSource* source;
    bool detailed;
    std::vector<std::pair<const char*, const char*>> lineSets;
    std::vector<std::string> names;
    TCompiledSource compiled;
  };
  thread_local std::deque<TKept> kept;  // a posting's sink may read again while a source runs
  std::vector<std::pair<const char*, const char*>> sets;
  for (const TLineSet& set : lineSets) sets.emplace_back(set.lineTable, set.itemColumn);
  for (const TKept& k : kept)
    if (k.source == &source && k.detailed == detailed && k.lineSets == sets && k.names == names) return k.compiled;
  TCompiler compiler(names, lineSets, detailed);
  TCompiledSource compiled{compiler.Kinds(source), compiler.Index("mainID"), compiler.Index("_Opening"),
                           source.date ? compiler.Index("_Date") : 0};
  kept.push_back({&source, detailed, std::move(sets), names, std::move(compiled)});
  return kept.back().compiled;
}

}  // namespace

void TChartReader::Read(const TSource& source, const TChartScope& scope, const TPostingSink& sink) {
  const TBooksYear open = scope.books ? TBooksYear{} : OpenBooksYear();
  const TBooksYear& books = scope.books ? *scope.books : open;
  ReadSource(source, scope, books, ScopeParams(scope, books), sink);
}

void TChartReader::ReadSource(const TSource& source, const TChartScope& scope, const TBooksYear& books,
                              const TParams& params, const TPostingSink& sink) {
  const bool detailed = scope.lines || scope.legs;
  const TSourceStatements& texts = SourceStatements(source, books.itemWise, detailed);
  TSourceRead read = TSourceRead::All;
  if (scope.oneAccount) {
    read = TSourceRead::AllForOneAccount;
    if (!EveryRowReaches(source, scope.account, books)) {
      if (!texts.ownRows) return;  // no row of this source can reach the account
      read = TSourceRead::OwnRows;
    }
  }
  // Up to the first months of the year the index passes over the later rows
  // without reading them, which pays for its lookups.
  if (read == TSourceRead::All && texts.oneTable && scope.to.isValid() && scope.to >= FinYearStart.addMonths(3))
    read = TSourceRead::AllFromTable;
  const std::string& from = texts.from[static_cast<int>(read)];

  std::vector<TLineSet> lineSets;
  for (const TLegAccount* a : ItemSplitLegs(source, books)) {
    bool known = false;
    for (const TLineSet& s : lineSets) known = known || (s.lineTable == a->lineTable && s.itemColumn == a->itemColumn);
    if (known) continue;
    TLineSet set{a->lineTable, a->itemColumn, {}};
    ReadItemLines(conn_, *a, "SELECT " + SqlIn(source, "mainID") + from, params,
                  [&](long long bill, const TItemLine& line) { set.lines.push_back({bill, line}); });
    lineSets.push_back(std::move(set));
  }

  long long total = 0, handled = 0;
  const bool progress = scope.progress && source.progress;
  if (progress) total = ValueToInteger(conn_.Scalar("SELECT COUNT(*)" + from, params));

  const TCompiledSource* compiled = nullptr;
  const bool dated = source.date != nullptr;
  std::vector<signed char> known;
  conn_.ForEachRow(
      texts.sql[static_cast<int>(read)], params,
      [&](const std::vector<std::string>& names, const std::vector<TValue>& row) {
        if (!compiled) compiled = &CompiledSource(source, names, lineSets, detailed);
        const size_t mainID = compiled->mainID, opening = compiled->opening, date = compiled->date;
        if (progress) scope.progress(source, handled++, total);
        for (const TCompiledKind& kind : compiled->kinds) {
          if (!Passes(kind.when, row, books)) continue;
          TPosting posting{0,
                           0,
                           0,
                           AccountOf(row[opening]) != 0,
                           kind.kind->type,
                           AccountOf(row[mainID]),
                           dated ? &row[date] : nullptr};
          if (detailed) {
            posting.names = &names;
            posting.row = &row;
          }
          // Where the firm splits bills by item, the party's ledger shows the
          // bill's other legs, one line each, in place of its one line.
          const bool mirrored = scope.lines && books.itemWise && HasItemSplit(*kind.kind);
          long long hubAccount = 0;
          std::vector<TPosting> others;
          auto post = [&](const TPosting& p) {
            if (mirrored) others.push_back(p);
            else sink(p);
          };
          // Each test of the legs answered once for the row: -1 not yet asked.
          known.assign(kind.legTests.size(), -1);
          auto passes = [&](const TCompiledLeg& leg) {
            for (const size_t t : leg.whenAt) {
              signed char& answer = known[t];
              if (answer < 0) answer = Passes(kind.legTests[t], row, books) ? 1 : 0;
              if (!answer) return false;
            }
            return true;
          };
          for (const TCompiledLeg& leg : kind.legs) {
            if (!passes(leg)) continue;
            if (leg.leg->books == TLegBooks::LinesOnly && !scope.lines) continue;
            const TLegAccount& a = leg.leg->account;
            posting.debit = Sum(leg.debit, row);
            posting.credit = Sum(leg.credit, row);
            posting.counter = leg.counter ? LegAccount(leg.leg->counter, leg.counterColumn, leg.counterDrCr, row, books)
                                           : 0;
            posting.order = leg.leg->bookOrder;
            posting.balanceOnly = scope.lines && leg.leg->books == TLegBooks::BalanceOnly;
            posting.remarks = leg.leg->remarks;
            posting.leg = leg.leg;
            if (a.kind == TLegAccount::TKind::ItemAccounts) {
              if (leg.lines < 0) continue;
              const bool debit = !leg.debit.empty();
              const double extra = debit ? posting.debit : posting.credit;
              const auto shares = ItemAccountSplit(LinesOf(lineSets[static_cast<size_t>(leg.lines)], posting.voucher),
                                                   books.Standard(a.standard), AmountOf(row[leg.account]));
              for (size_t i = 0; i < shares.size(); ++i) {
                const double amount = shares[i].amount + (i == 0 ? extra : 0);
                posting.account = shares[i].account;
                posting.debit = debit ? amount : 0;
                posting.credit = debit ? 0 : amount;
                post(posting);
              }
              continue;
            }
            if (leg.leg->positiveOnly && posting.debit + posting.credit <= 0) continue;
            posting.account = LegAccount(a, leg.account, leg.drCr, row, books);
            if (mirrored && leg.leg->hub) {
              hubAccount = posting.account;
              posting.balanceOnly = true;
              sink(posting);
              continue;
            }
            post(posting);
          }
          if (mirrored) {
            for (const TPosting& p : others) {
              if (p.balanceOnly) continue;
              TPosting mirror = p;
              mirror.account = hubAccount;
              mirror.counter = p.account;
              mirror.debit = p.credit;
              mirror.credit = p.debit;
              sink(mirror);
            }
            for (const TPosting& p : others) sink(p);
          }
          break;
        }
      });
}

std::vector<TItemAccountShare> BillItemAccounts(TConnection& connection, const std::string& type, long long billID,
                                                const TBooksYear* books) {
  for (const TSource& source : PostingChart())
    for (const TVoucherKind& kind : source.kinds) {
      if (type != kind.type) continue;
      for (const TLeg& leg : kind.legs) {
        if (leg.account.kind != TLegAccount::TKind::ItemAccounts) continue;
        const TParams params = {{":id", TValue{billID}}};
        const std::string bill = std::string(" FROM ") + source.from + " WHERE " + SqlIn(source, "mainID") + " = :id";
        std::vector<TItemLine> lines;
        ReadItemLines(connection, leg.account, "SELECT " + SqlIn(source, "mainID") + bill, params,
                      [&](long long, const TItemLine& line) { lines.push_back(line); });
        const double gross = AmountOf(connection.Scalar("SELECT " + SqlIn(source, "Gross") + bill, params));
        return ItemAccountSplit(lines, books ? books->Standard(leg.account.standard) : *leg.account.standard, gross);
      }
    }
  return {};
}

double AmountOrZero(const TValue& value) {
  try {
    return AmountOf(value);
  } catch (const EDatabaseError&) {
    return 0;
  }
}

long long IdOrZero(const TValue& value) {
  try {
    return AccountOf(value);
  } catch (const EDatabaseError&) {
    return 0;
  }
}

std::string TextOrEmpty(const TValue& value) {
  return std::holds_alternative<std::monostate>(value) ? std::string() : ValueToString(value);
}

int TBooksYear::Standard(const int* global) const {
  for (const auto& [which, id] : standard)
    if (which == global) return id;
  return ownAccounts ? 0 : *global;
}

TBooksYear OpenBooksYear() {
  TBooksYear books;
  books.firmID = CurrentFirmID;
  books.finYearID = CurrentFinYearID;
  books.itemWise = ItemWiseAcEffect == "Yes";
  books.returnsReduceInput = IsPurchaseReturnReduced;
  return books;
}

TBooksYear BooksYearOf(TConnection& data, int firmID, int finYearID, bool itemWise, bool returnsReduceInput) {
  TBooksYear books;
  books.firmID = firmID;
  books.finYearID = finYearID;
  books.itemWise = itemWise;
  books.returnsReduceInput = returnsReduceInput;
  books.ownAccounts = true;
  for (const TDefaultAccount& a : DefaultAccountIDs()) {
    const TValue id = data.Scalar("SELECT mainID FROM mst_Party WHERE FirmID = :firm AND PartyName = :name "
                                  "COLLATE BINARY ORDER BY mainID LIMIT 1",
                                  {{":firm", TValue{static_cast<long long>(firmID)}}, {":name", TValue{std::string(a.name)}}});
    if (!std::holds_alternative<std::monostate>(id)) books.standard.emplace_back(a.id, static_cast<int>(ValueToInteger(id)));
  }
  return books;
}

void TChartReader::ReadAll(const TChartScope& scope, const TPostingSink& sink) {
  const TBooksYear open = scope.books ? TBooksYear{} : OpenBooksYear();
  const TBooksYear& books = scope.books ? *scope.books : open;
  const TParams params = ScopeParams(scope, books);
  for (const TSource& source : PostingChart()) ReadSource(source, scope, books, params, sink);
}

}  // namespace tarn
