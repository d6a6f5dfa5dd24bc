/*
 * Gathers the masters' separate registration functions into one call, so that their forms can be
 * opened by class name afterwards.
 */
#include "masters/MasterFormRunners.h"

#include "masters/BookMasterForm.h"
#include "masters/FirmMasterForm.h"
#include "masters/GroupMasterForm.h"
#include "masters/ItemMasterForm.h"
#include "masters/OpeningBalanceBillsForm.h"
#include "masters/OpeningBalanceItemForm.h"
#include "masters/OpeningBalancePartyForm.h"
#include "masters/PartyMasterForm.h"
#include "masters/SimpleListMasterForm.h"
#include "masters/SubGroupMasterForm.h"
#include "masters/TDSRateMasterForm.h"

namespace tarn {

// A master form with its own Register function needs a line here, or this call leaves its name
// without a runner.
void RegisterMasterFormRunners() {
  RegisterFirmMasterRunner();
  RegisterItemMasterRunner();
  RegisterPartyMasterRunner();
  RegisterSimpleListMasterRunners();
  RegisterSubGroupMasterRunner();
  RegisterGroupMasterRunner();
  RegisterBookMasterRunner();
  RegisterTDSRateMasterRunner();
  RegisterOpeningBalancePartyRunner();
  RegisterOpeningBalanceItemRunner();
  RegisterOpeningBalanceBillsRunner();
}

}  // namespace tarn
