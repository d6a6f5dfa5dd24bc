#include "shell/MainFormState.h"

#include <QDate>

#include "framework/GlobalVarUnit.h"
#include "framework/MainWindowHooks.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tarn {

void TMainFormState::SetActionVisible(const std::string& action, bool visible) {
  actions_[action].visible = visible;
  Changed();
}

bool TMainFormState::ActionVisible(const std::string& action) const {
  auto it = actions_.find(action);
  return it == actions_.end() || it->second.visible;
}

void TMainFormState::SetActionEnabled(const std::string& action, bool enabled) {
  actions_[action].enabled = enabled;
  Changed();
}

bool TMainFormState::ActionEnabled(const std::string& action) const {
  auto it = actions_.find(action);
  return it == actions_.end() || it->second.enabled;
}

void TMainFormState::SetActionImage(const std::string& action, int imageIndex) {
  actions_[action].image = imageIndex;
  Changed();
}

int TMainFormState::ActionImage(const std::string& action) const {
  auto it = actions_.find(action);
  return it == actions_.end() ? -1 : it->second.image;
}

void TMainFormState::SetMenuVisible(const std::string& menu, bool visible) {
  menus_[menu] = visible;
  Changed();
}

bool TMainFormState::MenuVisible(const std::string& menu) const {
  auto it = menus_.find(menu);
  if (it != menus_.end()) return it->second;
  return menu != "Payment/Receipt";
}

void TMainFormState::SetMenuCaption(const std::string& menu, const std::string& caption) {
  menuCaptions_[menu] = caption;
  Changed();
}

std::string TMainFormState::MenuCaption(const std::string& menu) const {
  auto it = menuCaptions_.find(menu);
  return it == menuCaptions_.end() ? menu : it->second;
}

void TMainFormState::BindQuickButton(const std::string& button, const std::string& action) {
  quickButtons_[button] = action;
  Changed();
}

std::string TMainFormState::QuickButtonAction(const std::string& button) const {
  auto it = quickButtons_.find(button);
  if (it != quickButtons_.end()) return it->second;
  return button == kPaymentQuickButton ? "ActTra_Payment" : std::string();
}

void TMainFormState::Changed() const {
  if (onChanged) onChanged();
}

void TMainFormState::Reset() {
  auto keep = onChanged;
  *this = TMainFormState();
  onChanged = keep;
}

TMainFormState& MainFormState() {
  static TMainFormState state;
  return state;
}

void ShowUserStatus() {
  auto& s = MainFormState();
  s.userStatus[0] = "User : " + CurrentUserName;
  s.userStatus[1] = "Path : " + AppFolder;
  s.userStatus[2] = "Version : " + VersionText;
  s.userStatus[4] = "Date : " + QDate::currentDate().toString("dd-MMM-yyyy").toStdString();
  s.Changed();
}

void ShowFirmStatus() {
  auto& s = MainFormState();
  s.firmStatus[0] = CurrentFirmName;
  s.firmStatus[1] = FirmPAN;
  s.firmStatus[2] = FirmGSTIN;
  s.firmStatus[3] = "F.Y. : " + std::to_string(CurrentFromYear) + "-" + std::to_string(CurrentToYear);
  s.Changed();
}

namespace {
// "20200401" → "01-04-2020".
std::string DashedDate(const std::string& yyyymmdd) {
  auto part = [&](size_t from, size_t count) { return from < yyyymmdd.size() ? yyyymmdd.substr(from, count) : ""; };
  return part(6, 2) + "-" + part(4, 2) + "-" + part(0, 4);
}
}  // namespace

void ShowFirmIDStatus() {
  auto& s = MainFormState();
  std::string text = std::to_string(CurrentFirmID);
  if (!FreezeFrom.empty()) text += " (" + DashedDate(FreezeFrom) + " To " + DashedDate(FreezeTo) + ")";
  s.userStatus[6] = text;
  s.Changed();
}

void ExecuteTaxModeAction(const std::string& mode) {
  // A mode that cannot be kept is told, and holds for this run all the same.
  SettingsWritten([&] { TIniFile(ProgramPath(AppFolder, "Setup.ini")).WriteString("Setup", "Mode", mode); });
  TaxMode = mode;
  auto& s = MainFormState();
  if (mode == "VAT") {
    s.modeSkin = "Office2007Black";
    s.userStatus[5] = "VAT Mode";
  } else if (mode == "GST") {
    s.modeSkin = "Caramel";
    s.userStatus[5] = "GST Mode";
  } else {
    s.modeSkin = "MoneyTwins";
    s.userStatus[5] = "None Mode";
  }
  SetTaxModeImages();
}

void SetTaxModeImages() {
  auto& s = MainFormState();
  s.SetActionImage("ActGSTMode", TaxMode == "GST" ? 8 : 73);
  s.SetActionImage("ActVATMode", TaxMode == "VAT" ? 8 : 73);
  s.SetActionImage("ActNoneMode", TaxMode == "NONE" ? 8 : 73);
}

void ApplyUserActionRights() {
  auto& s = MainFormState();
  for (const char* always : {"ActMas_Firm", "ActTools_Calc", "ActTools_TakeBackup", "ActTools_BackupManager",
                             "ActTools_Documents", "ActDownload_Update", "ActHelp_FAQ", "ActHelp_WhatsNew",
                             "ActHelp_Mail", "ActHelp_OnLine1", "ActHelp_OnLine2", "ActHelp_OnLine3"})
    s.SetActionVisible(always, true);
  s.SetActionVisible("ActSet_Password", !IsSuperUser);
  s.SetActionVisible("ActSet_UserCreation", IsSuperUser || IsAdminUser);
  s.SetActionVisible("ActSet_Repair", IsSuperUser || IsAdminUser);
  // The fixed c:\ switch files live in the program folder.
  std::error_code ec;
  s.SetActionVisible("ActTra_GSTJournal", std::filesystem::exists(ProgramPath(AppFolder, "lg.txt"), ec));
  s.SetActionEnabled("ActTools_DigitalSign", true);
}

void ApplyFirmMenus() {
  auto& s = MainFormState();
  const bool c = IsCompositionFirm;
  const int y = CurrentFromYear;
  if (y >= 2018) {
    s.SetActionVisible("ActGSTMode", true);
    s.SetActionVisible("ActNoneMode", true);
    s.SetActionVisible("ActVATMode", false);
    if (TaxMode == "VAT") ExecuteTaxModeAction("GST");
  } else {
    for (const char* a : {"ActGSTMode", "ActVATMode", "ActNoneMode"}) s.SetActionVisible(a, true);
  }
  s.SetMenuVisible("VAT Reports", IsVatOnNonGST);
  for (const char* a : {"ActGST_1", "ActGST_1Q", "ActGST_2", "ActGST_2Y", "ActGST_3B", "ActSum_3B", "ActGST_9",
                        "ActTra_Service", "ActTra_Jobwork"})
    s.SetActionVisible(a, !c);
  s.SetActionVisible("ActGST_9A", c);
  if (y >= 2019) {
    s.SetActionVisible("ActGST_4", false);
    s.SetActionVisible("ActGST_4Y", c);
    s.SetActionVisible("ActCMP_08", c);
  } else {
    s.SetActionVisible("ActGST_4", c);
    s.SetActionVisible("ActGST_4Y", false);
    s.SetActionVisible("ActCMP_08", false);
  }
  const bool d = IsChallanModule;
  s.SetMenuVisible("Delivery Challan", d);
  for (const char* a : {"ActTra_DC_Gen", "ActTra_DC_BT", "ActTra_DC_Job", "ActTra_DC_JobRec", "ActGST_ITC04"})
    s.SetActionVisible(a, d);
  s.SetActionVisible("ActTra_DC_Job1", false);
  s.SetActionVisible("ActTra_DC_Job1Rec", false);
  // The flexible-report entries follow the challan actions.
  s.SetMenuVisible("Flex: Delivery Challan (General)", s.ActionVisible("ActTra_DC_Gen"));
  s.SetMenuVisible("Flex: Delivery Challan (BT)", s.ActionVisible("ActTra_DC_BT"));
  s.SetMenuVisible("Flex: Delivery Challan (Issue)", s.ActionVisible("ActTra_DC_Job"));
  s.SetMenuVisible("Flex: Delivery Challan (Receive)", s.ActionVisible("ActTra_DC_JobRec"));
  s.SetMenuVisible("Share", IsShareModule);
  s.SetMenuVisible("Share Reports", IsShareModule);
  s.SetActionVisible("ActRep_Agnt_OS", IsAgentRequired);
  s.SetMenuVisible("Grey", false);
  s.SetMenuVisible("Process", false);
  if (FirmBusCategory == "Textile_Mill") {
    s.SetMenuCaption("Grey", "Grey");
    s.SetMenuVisible("Grey", true);
  } else if (FirmBusCategory == "Embroidery") {
    s.SetMenuCaption("Grey", "Jobwork");
    s.SetMenuVisible("Grey", true);
  } else if (FirmBusCategory == "Textile_Trading") {
    s.SetMenuVisible("Process", true);
  }
  s.SetActionVisible("ActReg_SubStockRegister", IsSubStockOn);
}

void ApplyPayRecMenus(int fromYear, const std::string& entryStyle) {
  auto& s = MainFormState();
  const char* six[] = {"ActTra_nReceipt", "ActTra_nPayment", "ActTra_nBankPayment",
                       "ActTra_nBankReceipt", "ActTra_nCashPayment", "ActTra_nCashReceipt"};
  if (fromYear >= 2019) {
    s.SetMenuVisible("Payment/Receipt", true);
    s.SetActionVisible("ActTra_Payment", false);
    s.SetActionVisible("ActTra_Receipt", false);
    s.BindQuickButton(kPaymentQuickButton, "ActTra_PayRecGen");
    for (const char* a : six) s.SetActionVisible(a, false);
    if (entryStyle == "Two") {
      s.SetActionVisible("ActTra_PayRecGen", false);
      s.SetActionVisible("ActTra_nReceipt", true);
      s.SetActionVisible("ActTra_nPayment", true);
    } else if (entryStyle == "Four") {
      s.SetActionVisible("ActTra_PayRecGen", false);
      for (const char* a : {"ActTra_nBankPayment", "ActTra_nBankReceipt", "ActTra_nCashPayment",
                            "ActTra_nCashReceipt"})
        s.SetActionVisible(a, true);
    } else {
      s.SetActionVisible("ActTra_PayRecGen", true);
    }
  } else {
    s.SetMenuVisible("Payment/Receipt", false);
    s.SetActionVisible("ActTra_Payment", true);
    s.SetActionVisible("ActTra_Receipt", true);
    for (const char* a : six) s.SetActionVisible(a, false);
    s.BindQuickButton(kPaymentQuickButton, "ActTra_Payment");
  }
}

void InstallMainWindowRedraws() {
  SetMainWindowRedraws(ApplyFirmMenus, [] {
    ShowUserStatus();
    ShowFirmStatus();
  });
}

}  // namespace tarn
