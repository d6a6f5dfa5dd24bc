/*
 * Checks the rules behind the main window without building one: the tests set global variables for
 * the firm, year and user, call the functions that apply or show them, and read the result from
 * the shared MainFormState() object. That object and the globals outlive a single test, so the
 * fixture puts them back to a known start. The tax mode is also looked up in the Setup.ini of the
 * test directory, since choosing a mode writes it there. Within a test, a changed global is
 * followed by another call of the matching function before the state is read again.
 */
#include "shell/MainFormState.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class MainFormRules : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // The window state is shared by the whole process, so what an earlier test showed, hid or
    // captioned is cleared here, after the base fixture has set up its own part.
    MainFormState().Reset();
    TaxMode = "GST";
    // These switches are globals too; one left on by an earlier test would change which menus the
    // next one finds visible.
    IsCompositionFirm = IsChallanModule = IsShareModule = IsAgentRequired = IsSubStockOn = IsVatOnNonGST = false;
    FirmBusCategory.clear();
  }
  // Bound to the same object the tested functions write to, so a value read after a call is the
  // current one.
  TMainFormState& s = MainFormState();
};

TEST_F(MainFormRules, TaxModeIsWrittenToSetupIniAndShownOnTheLowerBar) {
  struct Case { const char* mode; const char* skin; const char* panel; };
  for (Case c : {Case{"VAT", "Office2007Black", "VAT Mode"}, Case{"GST", "Caramel", "GST Mode"},
                 Case{"NONE", "MoneyTwins", "None Mode"}}) {
    ExecuteTaxModeAction(c.mode);
    EXPECT_EQ(TaxMode, c.mode);
    EXPECT_EQ(s.modeSkin, c.skin);
    EXPECT_EQ(s.userStatus[5], c.panel);
    // Read through a new TIniFile on each pass and with an empty default, so a missing key fails
    // the comparison.
    EXPECT_EQ(TIniFile(dir / "Setup.ini").ReadString("Setup", "Mode", ""), c.mode);
    // The mode in force has image 8 and the other two have 73. After the GST pass, ActVATMode must
    // therefore have gone back from 8 to 73. The std::string makes this a comparison of text, not
    // of pointers.
    EXPECT_EQ(s.ActionImage("ActGSTMode"), std::string(c.mode) == "GST" ? 8 : 73);
    EXPECT_EQ(s.ActionImage("ActVATMode"), std::string(c.mode) == "VAT" ? 8 : 73);
    EXPECT_EQ(s.ActionImage("ActNoneMode"), std::string(c.mode) == "NONE" ? 8 : 73);
  }
}

// A Setup.ini this user may not read: the mode chosen holds for the run, its
// keeping is refused and told, and the file stays as it was.
TEST_F(MainFormRules, AModeThatCannotBeKeptIsToldAndHoldsForTheRun) {
  const std::string kept = "[Setup]\nMode=GST\nFooter=Subject to Surat jurisdiction\n[_PC1]\nBackupPath=/media/usb\n";
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // its permissions are taken away.
  std::ofstream(dir / "Setup.ini", std::ios::binary) << kept;
  std::filesystem::permissions(dir / "Setup.ini", std::filesystem::perms::none);
  {
    test::TPermissionsHold permissions;
    test::TExpectBoxes boxes;
    boxes.Expect((dir / "Setup.ini").string() + " cannot be read: nothing has been changed in it");
    ExecuteTaxModeAction("NONE");
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  EXPECT_EQ(TaxMode, "NONE");
  EXPECT_EQ(s.userStatus[5], "None Mode");
  // The right to read must come back before ReadFile can look at the file. Comparing the full text
  // covers the footer and the second section as well as the Mode key.
  std::filesystem::permissions(dir / "Setup.ini", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(test::ReadFile(dir / "Setup.ini"), kept);
}

TEST_F(MainFormRules, AYearFrom2018SwitchesVatModeToGst) {
  ExecuteTaxModeAction("VAT");
  CurrentFromYear = 2018;
  // Applying the menus changes the mode itself: VAT, chosen and saved a moment ago, becomes GST
  // both in TaxMode and in Setup.ini. Going back to 2017 is expected to bring back the VAT action.
  ApplyFirmMenus();
  EXPECT_EQ(TaxMode, "GST");
  EXPECT_EQ(TIniFile(dir / "Setup.ini").ReadString("Setup", "Mode", ""), "GST");
  EXPECT_FALSE(s.ActionVisible("ActVATMode"));
  CurrentFromYear = 2017;
  ApplyFirmMenus();
  EXPECT_TRUE(s.ActionVisible("ActVATMode"));
}

TEST_F(MainFormRules, CompositionFirmMenusByYear) {
  IsCompositionFirm = true;
  CurrentFromYear = 2019;
  ApplyFirmMenus();
  for (const char* hidden : {"ActGST_4", "ActGST_1", "ActGST_3B", "ActGST_9", "ActTra_Service", "ActTra_Jobwork"})
    EXPECT_FALSE(s.ActionVisible(hidden)) << hidden;
  for (const char* shown : {"ActGST_4Y", "ActCMP_08", "ActGST_9A"}) EXPECT_TRUE(s.ActionVisible(shown)) << shown;
  // For a composition firm 2018 is the last year with ActGST_4; from 2019 ActGST_4Y takes its
  // place. The last part stays in 2018, so the differences there come from the firm's kind alone.
  CurrentFromYear = 2018;
  ApplyFirmMenus();
  EXPECT_TRUE(s.ActionVisible("ActGST_4"));
  EXPECT_FALSE(s.ActionVisible("ActGST_4Y"));
  IsCompositionFirm = false;
  ApplyFirmMenus();
  EXPECT_FALSE(s.ActionVisible("ActGST_4"));
  EXPECT_TRUE(s.ActionVisible("ActGST_1"));
  EXPECT_FALSE(s.ActionVisible("ActGST_9A"));
}

TEST_F(MainFormRules, BusinessCategoryChoosesTheGreyOrProcessMenu) {
  struct Case { const char* category; bool grey; const char* caption; bool process; };
  // A mill and an embroidery firm share the "Grey" menu under different captions, a trading firm
  // gets "Process", and a general firm gets neither.
  for (Case c : {Case{"Textile_Mill", true, "Grey", false}, Case{"Embroidery", true, "Jobwork", false},
                 Case{"Textile_Trading", false, "", true}, Case{"General", false, "", false}}) {
    FirmBusCategory = c.category;
    ApplyFirmMenus();
    EXPECT_EQ(s.MenuVisible("Grey"), c.grey) << c.category;
    if (c.grey) {
      EXPECT_EQ(s.MenuCaption("Grey"), c.caption);
    }
    EXPECT_EQ(s.MenuVisible("Process"), c.process) << c.category;
  }
}

TEST_F(MainFormRules, FirmOptionsShowTheirMenus) {
  IsChallanModule = IsShareModule = IsAgentRequired = IsSubStockOn = IsVatOnNonGST = true;
  ApplyFirmMenus();
  for (const char* a : {"ActTra_DC_Gen", "ActTra_DC_BT", "ActTra_DC_Job", "ActTra_DC_JobRec", "ActGST_ITC04",
                        "ActRep_Agnt_OS", "ActReg_SubStockRegister"})
    EXPECT_TRUE(s.ActionVisible(a)) << a;
  for (const char* m : {"Delivery Challan", "Share", "Share Reports", "VAT Reports", "Flex: Delivery Challan (BT)"})
    EXPECT_TRUE(s.MenuVisible(m)) << m;
  // Stays hidden even with the challan module on, unlike the four challan actions in the list
  // above.
  EXPECT_FALSE(s.ActionVisible("ActTra_DC_Job1"));
  IsChallanModule = IsShareModule = IsAgentRequired = IsSubStockOn = IsVatOnNonGST = false;
  ApplyFirmMenus();
  for (const char* a : {"ActTra_DC_Gen", "ActGST_ITC04", "ActRep_Agnt_OS", "ActReg_SubStockRegister"})
    EXPECT_FALSE(s.ActionVisible(a)) << a;
  for (const char* m : {"Delivery Challan", "Share", "VAT Reports", "Flex: Delivery Challan (General)"})
    EXPECT_FALSE(s.MenuVisible(m)) << m;
}

TEST_F(MainFormRules, PaymentAndReceiptEntriesByYearAndEntryStyle) {
  struct Case { int year; const char* style; std::vector<std::string> shown; };
  const std::vector<std::string> all = {"ActTra_Payment", "ActTra_Receipt", "ActTra_PayRecGen", "ActTra_nReceipt",
                                        "ActTra_nPayment", "ActTra_nBankPayment", "ActTra_nBankReceipt",
                                        "ActTra_nCashPayment", "ActTra_nCashReceipt"};
  // An empty style counts as "One". The style has a say from 2019 on: "Four" gives four separate
  // entries in 2021, but in 2018 it is passed over and the three older entries show.
  for (const Case& c : {Case{2019, "One", {"ActTra_PayRecGen"}}, Case{2020, "", {"ActTra_PayRecGen"}},
                        Case{2019, "Two", {"ActTra_nReceipt", "ActTra_nPayment"}},
                        Case{2021, "Four", {"ActTra_nBankPayment", "ActTra_nBankReceipt", "ActTra_nCashPayment",
                                            "ActTra_nCashReceipt"}},
                        Case{2018, "Four", {"ActTra_Payment", "ActTra_Receipt", "ActTra_PayRecGen"}}}) {
    // The state carries over between passes. The 2021 case hides this action and the 2018 case
    // after it expects it visible, so it is shown again first.
    s.SetActionVisible("ActTra_PayRecGen", true);
    ApplyPayRecMenus(c.year, c.style);
    for (const auto& a : all) {
      bool expected = std::find(c.shown.begin(), c.shown.end(), a) != c.shown.end();
      EXPECT_EQ(s.ActionVisible(a), expected) << c.year << " " << c.style << " " << a;
    }
    EXPECT_EQ(s.MenuVisible("Payment/Receipt"), c.year >= 2019);
    EXPECT_EQ(s.QuickButtonAction(kPaymentQuickButton), c.year >= 2019 ? "ActTra_PayRecGen" : "ActTra_Payment");
  }
}

TEST_F(MainFormRules, UserRightsAndStatusBars) {
  struct Case { bool super, admin; bool password, users; };
  // The super user has no password entry but may create users and repair; an administrator has all
  // three; an ordinary user has the password entry alone.
  for (Case c : {Case{true, false, false, true}, Case{false, true, true, true}, Case{false, false, true, false}}) {
    IsSuperUser = c.super;
    IsAdminUser = c.admin;
    ApplyUserActionRights();
    EXPECT_EQ(s.ActionVisible("ActSet_Password"), c.password);
    EXPECT_EQ(s.ActionVisible("ActSet_UserCreation"), c.users);
    EXPECT_EQ(s.ActionVisible("ActSet_Repair"), c.users);
  }
  EXPECT_FALSE(s.ActionVisible("ActTra_GSTJournal"));
  CurrentUserName = "Ramesh";
  VersionText = "4.052";
  CurrentFirmName = "A/B Traders";
  FirmPAN = "AAAPA1234A";
  FirmGSTIN = "24AAAPA1234A1Z5";
  CurrentFromYear = 2024;
  CurrentToYear = 2025;
  ShowUserStatus();
  ShowFirmStatus();
  EXPECT_EQ(s.userStatus[0], "User : Ramesh");
  EXPECT_EQ(s.userStatus[1], "Path : " + AppFolder);
  EXPECT_EQ(s.userStatus[2], "Version : 4.052");
  // The rest of the text is the date itself, so the fixed start, seven characters long, is what
  // can be compared.
  EXPECT_EQ(s.userStatus[4].substr(0, 7), "Date : ");
  EXPECT_EQ(s.firmStatus, (std::array<std::string, 4>{"A/B Traders", "AAAPA1234A", "24AAAPA1234A1Z5",
                                                        "F.Y. : 2024-2025"}));
  CurrentFirmID = 3;
  // The period is kept as year, month, day without separators and shown day first: 20200401
  // becomes 01-04-2020. With both ends empty, the panel shows the bare firm number.
  FreezeFrom = "20200401";
  FreezeTo = "20200630";
  ShowFirmIDStatus();
  EXPECT_EQ(s.userStatus[6], "3 (01-04-2020 To 30-06-2020)");
  FreezeFrom = FreezeTo = "";
  ShowFirmIDStatus();
  EXPECT_EQ(s.userStatus[6], "3");
}

}  // namespace
}  // namespace tarn
