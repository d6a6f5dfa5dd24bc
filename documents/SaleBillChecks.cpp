#include "documents/SaleBillChecks.h"

#include <algorithm>
#include <initializer_list>

#include "documents/SalePartyRules.h"

namespace tarn {

const char* const kIntraStateFound = "Intra-State Transaction Found, You can not select this Invoice Type or Party";
const char* const kServiceIntraStateFound =
    "Intra State Transaction Found, You can not select this Invoice Type or Party";
const char* const kInterStateFound = "Inter-State Transaction Found, You can not select this Invoice Type or Party";
const char* const kInterStateRequire = "Inter-State Transaction Require, You can not select this Invoice Type or Party";
const char* const kInvalidSaleDate = "Invalid Sale Date";
const char* const kGSTModeDateFrom = "In GST mode date from 01-07-2017 valid";
const char* const kVATModeDateUpto = "in VAT mode date upto 30-06-2017 valid";
const char* const kAuditedNoModify = "Audited this bill, you can not modify entry";
const char* const kAuditedNoDelete = "Audited this bill, you can not delete entry";
const char* const kAdjustmentNoModify = "Adjustment found against this bill, you can not modify entry";
const char* const kAdjustmentNoDelete = "Adjustment found against this bill, you can not delete entry";
const char* const kItemDetailMissing = "Item Detail Missing";

namespace {

bool OneOf(const std::string& code, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&code](const char* c) { return code == c; });
}

const QDate kGSTStart(2017, 7, 1);

}  // namespace

// A deemed export ("EXP") is a supply to a registered buyer in India, taxed
// by the buyer's state as a regular sale: it is no inter-state type, the
// state rule never refuses it, and it has no shipping bill (read as an
// export it was charged integrated tax within the state, against the law).
bool IsInterStateInvType(const std::string& t) { return OneOf(t, {"IGST", "IGSTE", "ZERO", "WEXP"}); }
bool IsStateRuleExempt(const std::string& t) {
  return t.empty() || OneOf(t, {"SEZ", "WSEZ", "EXP", "NGST", "EXE", "VAT", "OGS", "OGSC"});
}
bool IsExportInvType(const std::string& t) { return OneOf(t, {"ZERO", "WEXP"}); }
bool IsVatTypeInvoice(const std::string& t) { return OneOf(t, {"VAT", "OGS", "OGSC"}); }

std::string SaleStateRuleRefusal(const TSaleStateCase& c) {
  using R = TStateRuleOf;
  const std::string& t = c.invType;
  const bool everyMode = c.rule == R::Challan || c.rule == R::OtherSupply;
  if (!everyMode && c.taxMode != "GST") return {};
  const std::string partyState = TwoCharStateCode(c.partyStateID);
  if (partyState.empty()) return {};
  bool tested = !t.empty(), interState = t == "IGST";
  switch (c.rule) {
    case R::Sale:
      tested = !IsStateRuleExempt(t) && c.businessCategory != "Hotel";
      interState = IsInterStateInvType(t);
      break;
    case R::Service:
      tested = !t.empty() && t != "SEZ" && t != "WSEZ";
      interState = OneOf(t, {"IGST", "IGSTE"});
      break;
    case R::Jobwork: interState = OneOf(t, {"IGST", "IGSTE"}); break;
    case R::Challan: tested = t == "GST" || t == "IGST"; break;
    case R::OtherSupply: break;
  }
  if (!tested) return {};
  const bool igstParty = !c.cashParty && c.partyTaxType == "IGST";
  const bool sameState = partyState == TwoCharStateCode(c.firmStateID);
  if (interState) {
    // As the law gives it: an IGST party of another state is billed IGST, never refused it ("Require").
    if (igstParty) return {};
    if (!sameState) return {};
    return c.rule == R::Service || c.rule == R::Jobwork ? kServiceIntraStateFound : kIntraStateFound;
  }
  // As the law gives it: an IGST party of another state is refused CGST and
  // SGST, never let through with them. Of the other supplies' types only GST
  // charges them: the untaxed ones (IOS, IOC, BOS) pass.
  const bool chargesStateTax = c.rule != R::OtherSupply || t == "GST";
  if (igstParty) return sameState ? kInterStateRequire : chargesStateTax ? kInterStateFound : "";
  return sameState ? "" : kInterStateFound;
}

std::string SaleYearDateRefusal(const QDate& billDate, const QDate& finYearStart, const QDate& finYearEnd,
                                const char* message) {
  if (!billDate.isValid() || billDate < finYearStart || billDate > finYearEnd) return message;
  return {};
}

std::string SaleTaxModeDateRefusal(const QDate& billDate, const std::string& taxMode, bool vatOnNonGstGoods) {
  if (taxMode == "GST" && !vatOnNonGstGoods && billDate < kGSTStart) return kGSTModeDateFrom;
  if (taxMode == "VAT" && billDate >= kGSTStart) return kVATModeDateUpto;
  return {};
}

std::string SaleTaxModeEditRefusal(const std::string& taxMode, bool vatOnNonGstGoods, const std::string& entryMode) {
  if (taxMode == "GST") {
    if (entryMode == "V" && !vatOnNonGstGoods) return "In GST mode, you can not change VAT mode entry";
    if (entryMode == "N") return "In GST mode, you can not change None mode entry";
  } else if (taxMode == "VAT") {
    if (entryMode == "G") return "In VAT mode, you can not change GST mode entry";
    if (entryMode == "N") return "In VAT mode, you can not change None mode entry";
  } else if (taxMode == "NONE") {
    if (entryMode == "G") return "In None mode, you can not change GST mode entry";
    if (entryMode == "V") return "In None mode, you can not change VAT mode entry";
  }
  return {};
}

std::string SaleEditRefusal(const TSaleEditCase& c) {
  if (c.isAudit > 0) return kAuditedNoModify;
  if (c.formMainID > 0 && !c.openOnRecord) return kCanNotEditFromHere;
  std::string mode = SaleTaxModeEditRefusal(c.taxMode, c.vatOnNonGstGoods, c.entryMode);
  if (!mode.empty()) return mode;
  if (c.adjAmt > 0) return kAdjustmentNoModify;
  return {};
}

std::string SaleDeleteRefusal(long long isAudit, double adjAmt) {
  if (isAudit > 0) return kAuditedNoDelete;
  if (adjAmt > 0) return kAdjustmentNoDelete;
  return {};
}

}  // namespace tarn
