/*
 * Tests the trimmed account values in a fixed order, the first gap giving the refusal text, and
 * pads state codes.
 */
#include "documents/SalePartyRules.h"

#include "framework/GeneralFunction.h"

namespace tarn {

const char* const kStateNotDefined = "State not define in Account Master, please define first";
const char* const kRegTypeNotDefined = "Registration Type not define in Account Master, please define first";

std::string SalePartyMasterRefusal(const TSalePartyCase& c) {
  // An account lacking both values gets this message; the country must match exactly.
  if (TrimSpaces(c.stateID).empty() && c.country != "Out of India") return kStateNotDefined;
  if (c.taxMode == "GST" && !c.vatOnNonGstGoods && TrimSpaces(c.regTypeID).empty()) return kRegTypeNotDefined;
  return {};
}

std::string TwoCharStateCode(const std::string& stateID) {
  const std::string s = TrimSpaces(stateID);
  // Only a lone digit is padded: "27" and an empty code pass unchanged.
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') return "0" + s;
  return s;
}

}  // namespace tarn
