#include "masters/MasterFormRunners.h"

#include "masters/FirmMasterForm.h"
#include "masters/ItemMasterForm.h"
#include "masters/SimpleListMasterForm.h"

namespace tarn {

void RegisterMasterFormRunners() {
  RegisterFirmMasterRunner();
  RegisterItemMasterRunner();
  RegisterSimpleListMasterRunners();
}

}  // namespace tarn
