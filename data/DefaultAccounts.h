#pragma once
// The firm's standard bill books, its first item group and its reserved
// accounts, made in the open firm-year data file when missing. Nothing that
// exists is changed, so it runs at every opening and completes a file made
// from the empty template.
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

struct TReservedAccount {
  const char* name;
  int groupID;
  bool isExempt = false;
  double gstRate = 0;        // above 0: the account also gets a dated rate
  const char* rateType = "";
};

// The reserved accounts in the order they are made.
const std::vector<TReservedAccount>& ReservedAccounts();

// The date from which the dated GST rates of the reserved accounts apply.
constexpr const char* kReservedRateWEF = "2017-07-01";

// Books, item group "General", the reserved accounts with their dated rates,
// then DefaultAccountIDs() from the firm's accounts. Database errors are raised;
// the caller holds the transaction.
void SeedFirmDefaults(TConnection& data, int firmID);
// Whether SeedFirmDefaults would write anything, read only; where nothing is
// due, DefaultAccountIDs() are set from the firm's accounts as it sets them.
bool FirmDefaultsDue(TConnection& data, int firmID);

}  // namespace tarn
