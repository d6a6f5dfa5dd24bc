#pragma once
// What a sale bill asks of the account it is made out to before it takes the
// account's balance, TCS and agent: a state (unless the party is abroad) and,
// in GST mode, a registration type.
#include <string>

namespace tarn {

extern const char* const kStateNotDefined;    // "State not define in Account Master, please define first"
extern const char* const kRegTypeNotDefined;  // "Registration Type not define in Account Master, please define first"

struct TSalePartyCase {
  std::string stateID, country, regTypeID;
  std::string taxMode = "GST";
  bool vatOnNonGstGoods = false;
};

// The message for an account its master leaves incomplete, empty when the bill
// may go on with it. Cash accounts are not asked: their customer is typed on the bill.
std::string SalePartyMasterRefusal(const TSalePartyCase& c);

// A state code as two characters ("7" -> "07"), for comparing states.
std::string TwoCharStateCode(const std::string& stateID);

}  // namespace tarn
