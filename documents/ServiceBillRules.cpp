/*
 * Decides whether an invoice type suits the party's state and answers with the refusal text, or an
 * empty string when it does.
 */
#include "documents/ServiceBillRules.h"

#include "documents/SaleBillChecks.h"
#include "documents/SalePartyRules.h"

namespace tarn {

const char* const kServiceIntraStateRequired =
    "Intra State Transaction Require, You can not select this Invoice Type or Party";
const char* const kServiceIntraStateFound =
    "Intra State Transaction Found, You can not select this Invoice Type or Party";

std::string ServiceStateRefusal(const TServiceStateCase& c) {
  // Without a party state there is nothing to compare, so every type passes.
  if (c.partyState.empty()) return {};
  const std::string& type = c.invType;
  if (type.empty() || (c.zonesPass && (type == "SEZ" || type == "WSEZ"))) return {};
  // Both codes are brought to two characters first, so a party's "7" matches a firm's "07".
  const bool sameState = TwoCharStateCode(c.partyState) == TwoCharStateCode(c.firmState);
  if (type == "IGST" || type == "IGSTE") {
    if (c.accountIGST) return sameState ? std::string() : kServiceIntraStateRequired;
    return sameState ? kServiceIntraStateFound : std::string();
  }
  if (c.accountIGST) return sameState ? kInterStateRequire : std::string();
  return sameState ? std::string() : kInterStateFound;
}

}  // namespace tarn
