#pragma once
// What a service bill asks of its invoice type and party in GST mode: an
// inter-state type for a party of another state (or one whose account asks
// for integrated tax), a type within the state otherwise. Without widgets:
// the service form calls it when the type or the party changes and at saving.
#include <string>

namespace tarn {

// The service bill spells its intra-state refusals without the sale's hyphen;
// its inter-state ones are the sale's (kInterStateFound, kInterStateRequire).
extern const char* const kServiceIntraStateRequired;  // "Intra State Transaction Require, ..."
extern const char* const kServiceIntraStateFound;     // "Intra State Transaction Found, ..."

struct TServiceStateCase {
  std::string invType;
  std::string partyState;  // the account's state, or the walk-in customer's on a cash account
  bool accountIGST = false;  // the account's TaxType is "IGST" (never for a walk-in customer)
  std::string firmState;
  // The special economic zone types pass untested (the service bill); the
  // job-work bill tests every type.
  bool zonesPass = true;
};
// The message, empty when type and party fit. An empty state and an empty
// type pass untested. The job-work bill asks the same of its types.
std::string ServiceStateRefusal(const TServiceStateCase& c);

}  // namespace tarn
