/*
 * Carries one changed field of a challan line through to its Net by letting each assignment fire
 * the next field's handler. Without inclusive rates the path runs forward: Quantity or Rate to
 * Amount, adjustments, Gross, taxes, Net. With them it starts at Net, goes back to Amount, runs
 * the same forward path and derives Rate from the result. A shared hold counter keeps the forward
 * Net from starting the backward path again. Install must have bound the handlers first.
 */
#include "documents/ChallanLineChain.h"

#include "documents/LineTax.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

const char* const kAddPer[8] = {"AddPer1", "AddPer2", "AddPer3", "AddPer4", "AddPer5", "AddPer6", "LessPer1", "LessPer2"};
// Paired by index with the percentages above. AdjustmentChange adds the first six and subtracts
// the last two, so the order matters.
const char* const kAdd[8] = {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2"};

// Net's own handler stays off while a handler computes Net forward.
struct THold {
  // A count, not a flag, because handlers nest: GrossChange zeroing a hidden rate runs
  // TaxRateChange, whose own hold ends while GrossChange still needs Net quiet.
  explicit THold(int& n) : n_(n) { ++n_; }
  ~THold() { --n_; }
  int& n_;
};

}  // namespace

double TChallanLineChain::F(const char* name) { return qDetail_.FieldByName(name).AsFloat(); }
void TChallanLineChain::Set(const char* name, double value) { qDetail_.FieldByName(name).SetAsFloat(value); }

// The handlers keep a bare pointer to this chain, so it must stay alive and in place while the
// fields can change. A field absent from the dataset gets no handler.
void TChallanLineChain::Install() {
  auto bind = [this](const char* name, std::function<void()> handler) {
    if (TField* f = qDetail_.FindField(name)) f->OnChange = [handler](TField&) { handler(); };
  };
  bind("ItemID", [this] { ItemIDChange(); });
  bind("Quantity", [this] { QuantityChange(); });
  bind("Rate", [this] { RateChange(); });
  bind("xRate", [this] { xRateChange(); });
  bind("Amount", [this] { AmountChange(); });
  for (const char* name : kAddPer) bind(name, [this] { Percentages(); });
  for (const char* name : kAdd) bind(name, [this] { AdjustmentChange(); });
  bind("TotalAdjust", [this] { TotalAdjustChange(); });
  bind("Gross", [this] { GrossChange(); });
  bind("CGSTRt", [this] { TaxRateChange("CGSTRt", "CGSTAmt", true); });
  bind("SGSTRt", [this] { TaxRateChange("SGSTRt", "SGSTAmt", true); });
  bind("IGSTRt", [this] { TaxRateChange("IGSTRt", "IGSTAmt", true); });
  bind("CessRt", [this] { TaxRateChange("CessRt", "CessAmt", false); });
  bind("Net", [this] {
    if (netHeld_ == 0) NetChange();
  });
}

void TChallanLineChain::ItemIDChange() {
  const long long item = qDetail_.FieldByName("ItemID").AsInteger();
  if (item <= 0 || !qItem_.Locate("mainID", {TValue{item}})) return;
  const double saleRate = qItem_.FieldByName("SaleRate").AsFloat();
  if (context_.IsIncludeTax) Set("xRate", saleRate);
  else Set("Rate", saleRate);
  const double g = ItemGSTRateOn(static_cast<int>(item), context_.BillDate);
  const TField* cess = qItem_.FindField("CessRate");
  const double c = context_.IsCessFirm && cess ? cess->AsFloat() : 0;
  const double half = g > 0 ? R3(g / 2.0L) : 0;
  // All three are set whatever the tax type: the hidden ones fall to 0 at the next gross.
  Set("IGSTRt", g);
  Set("SGSTRt", half);
  Set("CGSTRt", half);
  if (qDetail_.FindField("CessRt")) Set("CessRt", c);
  Set("Rate", saleRate);
}

void TChallanLineChain::QuantityChange() {
  if (context_.IsIncludeTax) Set("Net", R2(static_cast<long double>(F("Quantity")) * F("xRate")));
  else Set("Amount", R2(static_cast<long double>(F("Quantity")) * F("Rate")));
}

// With inclusive rates Rate is a result that DeriveRate writes; answering it would recompute
// Amount from a rounded rate.
void TChallanLineChain::RateChange() {
  if (!context_.IsIncludeTax) Set("Amount", R2(static_cast<long double>(F("Quantity")) * F("Rate")));
}

void TChallanLineChain::xRateChange() {
  if (!context_.IsIncludeTax) return;
  Set("Net", R2(static_cast<long double>(F("Quantity")) * F("xRate")));
  DeriveRate();
}

// Percentages come first so that their amounts follow the new Amount. The second call covers a
// line without percentages, where TotalAdjust is not assigned and Gross would miss the change.
void TChallanLineChain::AmountChange() {
  Percentages();
  TotalAdjustChange();
}

void TChallanLineChain::Percentages() {
  // A percentage of 0 leaves its amount as typed.
  const double amount = F("Amount");
  for (int i = 0; i < 8; ++i)
    if (const double per = F(kAddPer[i]); per > 0) Set(kAdd[i], PercentOfBase(amount, per));
}

void TChallanLineChain::AdjustmentChange() {
  long double sum = 0;
  for (int i = 0; i < 8; ++i) sum += i < 6 ? F(kAdd[i]) : -F(kAdd[i]);
  Set("TotalAdjust", static_cast<double>(sum));
}

void TChallanLineChain::TotalAdjustChange() {
  Set("Gross", static_cast<double>(static_cast<long double>(F("Amount")) + F("TotalAdjust")));
}

double TChallanLineChain::Tax(double rate) {
  return TaxOnBase(context_.O_IsRound, F("Gross"), rate);
}

// The rates are overwritten, so a later change of tax type does not bring them back; choosing the
// item again does. Each zero also fires TaxRateChange, which recomputes that tax and Net.
void TChallanLineChain::HiddenRatesToZero() {
  if (!CGSTShown()) {
    Set("CGSTRt", 0);
    Set("SGSTRt", 0);
  }
  if (!IGSTShown()) Set("IGSTRt", 0);
  if (!context_.IsCessFirm && qDetail_.FindField("CessRt")) Set("CessRt", 0);
}

// Both callers hold Net's handler; unheld, an inclusive line would work back from this Net to
// Amount again.
void TChallanLineChain::SetNet() {
  long double sum = static_cast<long double>(F("Gross")) + F("CGSTAmt") + F("SGSTAmt") + F("IGSTAmt");
  if (qDetail_.FindField("CessAmt")) sum += F("CessAmt");
  Set("Net", R2(sum));
}

// Called for inclusive lines only, where RateChange ignores the result. A quantity of 0 gives a
// rate of 0 instead of a division by zero.
void TChallanLineChain::DeriveRate() {
  const double q = F("Quantity");
  Set("Rate", q > 0 ? R3(static_cast<long double>(F("Amount")) / q) : 0);
}

void TChallanLineChain::GrossChange() {
  THold hold(netHeld_);
  HiddenRatesToZero();
  Set("CGSTAmt", Tax(F("CGSTRt")));
  Set("SGSTAmt", Tax(F("SGSTRt")));
  Set("IGSTAmt", Tax(F("IGSTRt")));
  if (qDetail_.FindField("CessAmt")) Set("CessAmt", Tax(F("CessRt")));
  SetNet();
  if (context_.IsIncludeTax) DeriveRate();
}

void TChallanLineChain::TaxRateChange(const char* rateField, const char* amountField, bool deriveRate) {
  THold hold(netHeld_);
  Set(amountField, Tax(F(rateField)));
  SetNet();
  if (deriveRate && context_.IsIncludeTax) DeriveRate();
}

// With CGST and SGST at 9 each, a typed 118 gives an Amount of 118 * 100 / 118 = 100, and without
// adjustments the forward path adds 9 and 9 to reach 118 again. For a quantity of 2, Rate becomes
// 50.
void TChallanLineChain::NetChange() {
  if (!context_.IsIncludeTax) return;
  // The typed total is read before the hidden rates go to 0: each of them recomputes Net from the line's
  // gross as it stood (nothing on a new line), which would value the line at nothing.
  const long double net = F("Net");
  HiddenRatesToZero();
  long double rates = static_cast<long double>(F("CGSTRt")) + F("SGSTRt") + F("IGSTRt");
  if (qDetail_.FindField("CessRt")) rates += F("CessRt");
  // The taxable value inside the typed total; Amount recomputes the taxes and Net from it.
  Set("Amount", R2(net * 100 / (100 + rates)));
  DeriveRate();
}

TBillTotals ChallanTotals(TDataSet& qDetail, const std::string& isRound, int roundType) {
  TBillTotalsOptions o;
  o.IsRound = isRound;
  o.RoundType = roundType;
  return CalcBillTotals(qDetail, o);
}

}  // namespace tarn
