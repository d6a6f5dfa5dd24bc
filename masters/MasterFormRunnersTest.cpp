#include "masters/MasterFormRunners.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "masters/MastersTestFixture.h"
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
                           "TFormFlexMaster", "TFormRemarks", "TFormTDSRateMaster", "TFormOpeningBalance_Party",
                           "TFormOpeningBalance_Item", "TFormOpeningBalance_Bills"})
    EXPECT_TRUE(HasFormRunner(form)) << form;
  ClearFormRunners();
}

class MenuLaunchers : public test::TMastersFixture {};

// The menus' TDS, TCS and opening entries open their forms, with the caption
// of each, instead of "Coming Soon".
TEST_F(MenuLaunchers, TheOpeningAndRateEntriesOpenTheirForms) {
  ClearFormRunners();
  RegisterMasterFormRunners();
  struct Entry {
    void (*launch)();
    const char* caption;
  };
  const Entry entries[] = {{ExecuteTDSMaster, "TDS Rate Master"},
                           {ExecuteTCSMaster, "TCS Rate Master"},
                           {ExecuteOpeningBalanceParty, "Opening Balance (Account)"},
                           {ExecuteOpeningBalanceItem, "Opening Balance (Item)"},
                           {ExecuteOpeningBalanceBills, "Opening Bills"}};
  for (const Entry& e : entries) {
    std::string shown;
    test::WhenDialogShows([&shown](QWidget* d) {
      shown = d->windowTitle().toStdString();
      static_cast<QDialog*>(d)->close();
    });
    test::TExpectBoxes boxes;  // no box: "Coming Soon" would fail here
    e.launch();
    EXPECT_EQ(shown, e.caption);
  }
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
