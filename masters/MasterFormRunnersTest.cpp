#include "masters/MasterFormRunners.h"

#include <gtest/gtest.h>

#include "shell/ExecuteUnit.h"

namespace tarn {
namespace {

// Every master of the menus opens from its launcher once the program has
// registered them.
TEST(MasterFormRunners, EveryMasterOfTheMenusHasItsForm) {
  ClearFormRunners();
  RegisterMasterFormRunners();
  for (const char* form : {"TFormFirmMaster", "TFormPartyMaster", "TFormItemMaster", "TFormItemGroupMaster",
                           "TFormSubGroupMaster", "TFormGroupMaster", "TFormBookMaster", "TFormTransportMaster",
                           "TFormeCommMaster", "TFormAgentMaster", "TFormAreaMaster", "TFormExPartyMaster",
                           "TFormFlexMaster", "TFormRemarks"})
    EXPECT_TRUE(HasFormRunner(form)) << form;
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
