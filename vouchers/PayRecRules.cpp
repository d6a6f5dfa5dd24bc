/*
 * Decides the money and tax side of a payment or receipt voucher from the arguments alone, except
 * for the receipt number and the last cheque number, which are queried. PayRecTaxRates picks the
 * rates, RateAmount turns a rate into money, PayRecNet decides whether the tax joins the amount,
 * and MovedByNet applies that net to the balances. The payee type to pass on to PayRecNet is the
 * one PayRecTaxRates returns, since the transport and advocate rules may replace the one entered.
 * PayRecSaveRefusal stands apart and reports the first check that fails.
 */
#include "vouchers/PayRecRules.h"

#include <cmath>

#include "documents/SaleBillChecks.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

const char* const kDateOutsideYear = "Date must be between Financial Year";
const char* const kGSTDateFrom = "For GST date from 01-07-2017 valid";
const char* const kVoucherGSTModeDateFrom = "in GST mode date from 01-07-2017 valid";
const char* const kPayeeRequired = "Payment Given To Require";
const char* const kAccountWithoutRate =
    "Selected Expenses/Income Account does not have any Rate specified in Master, Either Specify Rate or Change Tax "
    "Type to Non GST";
const char* const kAccountWithRate =
    "Selected Expenses/Income Account Rate specified in Master, Either Remove Rate or Change Tax Type to GST";
// Its three lines, as they stand.
const char* const kLockedNoEdit =
    "Reverse Charge Self Bill Generated Against This Transaction,\nYou Can Not Edit,\nIf you wish to edit than first "
    "delete Self Charge Bill";
const char* const kAuditedEntryNoDelete = "Audited this Entry, you can not delete entry";
const char* const kAdvocateFeesAccount = "Advocate Fees A/c";
const char* const kGSTStartKey = "20170701";

namespace {
// The day before kGSTStartKey, so the two must move together. Keys are year, month, day in fixed
// width, which lets plain string comparison order them by date.
const char* const kLastNonGSTKey = "20170630";
}

long long NextReceiptNumber(TConnection& data, int firmID, int finYearID) {
  const TValue top = data.Scalar(
      "SELECT MAX(SrNo) FROM trn_PayRec WHERE FirmID = :f AND FinYearID = :y AND Tag = :tag",
      {{":f", TValue{static_cast<long long>(firmID)}},
       {":y", TValue{static_cast<long long>(finYearID)}},
       {":tag", TValue{std::string(payrec::kReceipt)}}});
  // MAX over no rows is NULL, which arrives as monostate and counts as 0.
  return (std::holds_alternative<std::monostate>(top) ? 0 : ValueToInteger(top)) + 1;
}

std::optional<std::string> ProposedChequeNumber(const std::string& last) {
  // The length limit also means that at most six digits reach stoll, so it cannot overflow.
  if (last.empty() || last.size() >= 7) return std::string();
  for (char c : last)
    if (c < '0' || c > '9') return std::nullopt;
  // Going through a number drops leading zeros: "000123" gives "124". "999999" gives "1000000",
  // whose seven characters then end the proposals.
  return std::to_string(std::stoll(last) + 1);
}

std::string LastChequeNumber(TConnection& data, int firmID, int finYearID, long long bankCashID) {
  const TValue no = data.Scalar(
      "SELECT ChqNo FROM trn_PayRec WHERE FirmID = :f AND FinYearID = :y AND Tag = :tag AND BankCashID = :b "
      "ORDER BY mainID DESC LIMIT 1",
      {{":f", TValue{static_cast<long long>(firmID)}},
       {":y", TValue{static_cast<long long>(finYearID)}},
       {":tag", TValue{std::string(payrec::kPayment)}},
       {":b", TValue{bankCashID}}});
  // No earlier payment reads as an empty number, for which ProposedChequeNumber proposes an empty
  // one.
  return std::holds_alternative<std::monostate>(no) ? std::string() : ValueToString(no);
}

bool TaxedAccountGroup(int groupID) { return IsGroupFamily_1_4_11(groupID) || IsGroupFamily_3_5_12_13(groupID); }

bool RateCheckedGroup(int groupID) {
  return TaxedAccountGroup(groupID) || groupID == 14 || groupID == 15 || groupID == 46 || groupID == 47;
}

// Dividing by 0.01 makes the paisa the unit that nearbyint rounds, with halves to even under the
// default rounding mode. 333.33 at 2.5% is 833.325 paise, so 8.33.
double RateAmount(double amount, double rate) {
  // To whole paise with halves to the even paisa, as the tax of these vouchers always was.
  return std::nearbyint(amount * rate * 0.01 / 0.01) * 0.01;
}

// Sets up the full rate as IGST and half of it for CGST and SGST, then zeroes whichever the payee
// rules out. At 18%, a payee of the firm's state keeps 9 and 9, one of another state keeps 18.
TPayRecTaxRates PayRecTaxRates(const TPayRecTaxInput& in) {
  TPayRecTaxRates out;
  out.payeeType = in.payeeType;
  double igst = 0, half = 0;
  // An earlier date skips the forced payee types as well as the rates, so an advocate's payment
  // then keeps the type entered.
  const bool beforeGST = in.dateStep && DateKey(in.date) < kGSTStartKey;
  if (!beforeGST) {
    if (in.accountTaxed && !in.accountExempt) {
      igst = in.accountRate;
      if (igst > 0) half = RoundHalfUp(igst / 2, -2);
    }
    if (in.isGTA) out.payeeType = in.isCltd == "Yes" ? payrec::kRegistered : payrec::kUnregistered;
    // Comes after the transport rule and therefore wins when both flags are set.
    if (in.isAdvocate) out.payeeType = payrec::kUnregistered;
    // Tests the type after forcing, so a transport payment whose tax was collected goes on to the
    // payee's own registration and state.
    if (out.payeeType == payrec::kUnregistered) {
      igst = 0;
      // The limit is inclusive: 750 bears no tax, 750.01 bears the half rates.
      if (in.isGTA && in.amount <= 750) half = 0;
    } else if (!in.payeeFound || in.payeeRegType == "RC") {
      igst = half = 0;
    } else if (in.payeeRegType == "UE" || in.payeeState == in.firmState) {
      // A "UE" payee gets the half rates whatever its state.
      igst = 0;
    } else {
      half = 0;
    }
  }
  out.cgstRate = out.sgstRate = half;
  out.igstRate = igst;
  // Outside the date test, so an unregistered payee before GST still gets amountsHere, with zero
  // amounts.
  if (out.payeeType == payrec::kUnregistered) {
    out.amountsHere = true;
    out.cgstAmount = RateAmount(in.amount, half);
    out.sgstAmount = RateAmount(in.amount, half);
    out.igstAmount = RateAmount(in.amount, igst);
  }
  return out;
}

double PayRecNet(double amount, double cgst, double sgst, double igst, bool payeeFound,
                 const std::string& payeeRegType, const std::string& payeeType) {
  // A reverse charge (an unregistered payee type: forced for the transport
  // agency and advocate fees) is owed by the firm at the month's end, never
  // paid to the payee, whatever the payee's own registration says.
  if (payeeType == payrec::kUnregistered) return amount;
  // Either the registration or the payee type is enough, but the payee must have been found.
  if (payeeFound && (payeeRegType == "RR" || payeeType == payrec::kRegistered)) return amount + cgst + sgst + igst;
  return amount;
}

// Visibility and the account and amount fields are settled first, for every voucher. The early
// returns below then leave the remaining fields and captions at their defaults.
TPayRecPanels PayRecPanels(const TPayRecPanelInput& in) {
  TPayRecPanels p;
  const bool tax = in.taxType == payrec::kTaxPayment;
  p.gstPanel = (in.taxType == payrec::kTaxGST && in.payeeType == payrec::kRegistered) || in.lockedView || in.isGTA;
  p.taxGrid = tax;
  p.accountEnabled = p.amountEnabled = !tax && !in.hasAdjustments;
  p.payeeTypeEnabled = in.taxType == payrec::kTaxGST && !in.isGTA && !in.isAdvocate;
  p.accountRequired = !tax;
  p.gstRates = in.isCltd == "Yes" || in.isCltd.empty();
  if (!in.payment) {
    // What a receipt brings in is no amount paid.
    p.amountCaption = "Amount";
    p.totalCaption = "Net Amount";
    return p;
  }
  if (in.accountExempt) return p;
  const char* reverse = "Reverse Charge Calculated";
  const char* withReverse = "Amount including Reverse Charge";
  if (in.payeeType == payrec::kUnregistered) {
    p.cgstSgstEnabled = true;
    if (in.isCltd != "Yes") {
      p.taxCaption = reverse;
      p.totalCaption = withReverse;
    }
    return p;
  }
  if (!in.payeeFound) return p;
  if (in.payeeRegType == "RC") {
  } else if (in.payeeRegType == "UE" || in.payeeState == in.firmState) {
    // The same condition as in PayRecTaxRates; keep both alike, or the enabled fields stop
    // matching the rates that were set.
    p.cgstSgstEnabled = true;
  } else {
    p.igstEnabled = true;
  }
  if (in.payeeRegType == "RR") {
    p.amountCaption = "Amount Basic";
    p.taxCaption = "Tax (Tax Collected By Supplier)";
  } else if (in.payeeRegType == "UE") {
    p.taxCaption = reverse;
    p.totalCaption = withReverse;
  }
  return p;
}

TTaxPaymentTotals TaxPaymentTotals(const TTaxPaymentCells& cells) {
  TTaxPaymentTotals t;
  for (size_t k = 0; k < cells.size(); ++k)
    for (size_t h = 0; h < cells[k].size(); ++h) {
      // The amount adds unrounded cells while the totals add rounded ones, so they may differ: a
      // lone cell of 0.5 gives amount 0.5 and totals of 0.
      t.amount += cells[k][h];
      const auto whole = static_cast<long long>(std::nearbyint(cells[k][h]));
      t.byKind[k] += whole;
      t.byHead[h] += whole;
    }
  return t;
}

std::string BatchVoucherDateRefusal(const QDate& date, const QDate& yearStart, const QDate& yearEnd,
                                    const std::string& taxMode, const std::string& taxType) {
  // Fields left at their defaults steer the checks: isNew keeps the tax mode test on, while the
  // empty payee type and the unchecked account skip the later ones.
  TPayRecSaveInput in;
  in.date = date;
  in.yearStart = yearStart;
  in.yearEnd = yearEnd;
  in.taxType = taxType;
  in.taxMode = taxMode;
  return PayRecSaveRefusal(in).message;
}

TPayRecRefusal PayRecSaveRefusal(const TPayRecSaveInput& in) {
  const std::string key = DateKey(in.date);
  if (!in.date.isValid() || key < DateKey(in.yearStart) || key > DateKey(in.yearEnd))
    return {kDateOutsideYear, true};
  if (in.taxType == payrec::kTaxGST) {
    // GST vouchers meet this test when edited too; the tax mode tests below are for new ones.
    if (key <= kLastNonGSTKey) return {kGSTDateFrom};
  } else if (in.isNew) {
    if (in.taxMode == "GST" && key <= kLastNonGSTKey) return {kVoucherGSTModeDateFrom};
    if (in.taxMode == "VAT" && key >= kGSTStartKey) return {kVATModeDateUpto};
  }
  if (in.payeeType == payrec::kRegistered && in.isCltd != "Yes" && !in.hasPayee) return {kPayeeRequired};
  // A receipt cannot change its tax type from "None": the rate check would
  // refuse every receipt from an income account that carries a rate.
  if ((in.payment || in.gstEra) && key >= kGSTStartKey && in.accountRateChecked) {
    // An exempt account counts as rate 0, so it is refused with GST and accepted without.
    const double rate = in.accountExempt ? 0 : in.accountRate;
    if (in.taxType == payrec::kTaxGST && rate == 0) return {kAccountWithoutRate};
    if (!in.gstEra && in.taxType != payrec::kTaxGST && rate > 0) return {kAccountWithRate};
  }
  return {};
}

TPayRecBalances MovedByNet(TPayRecBalances b, bool payment, double net) {
  if (payment) {
    b.bankCash -= net;
    b.party += net;
  } else {
    b.bankCash += net;
    b.party -= net;
  }
  return b;
}

}  // namespace tarn
