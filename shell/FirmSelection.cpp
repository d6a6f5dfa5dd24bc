#include "shell/FirmSelection.h"

#include <filesystem>

#include "data/FirmYearData.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "shell/FirmDefaults.h"
#include "shell/MainFormState.h"

namespace tarn {

const char* const kPreviousYearNotCarriedText = "Previous year balances not carried, new year started empty";

namespace {

// Blanks and control characters off both ends, as names typed or pasted carry them.
std::string Text(TDataSet& ds, const char* field) { return ds.FieldByName(field).AsString(); }

bool ImageExists(const std::string& file) {
  if (file.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(AppFolder + "Image/" + file, ec);
}

void SetFirmYearGlobals(TDataSet& firm, TDataSet& year) {
  SetFirmGlobalsFromRow(firm, "FirmID");
  CurrentFinYearID = static_cast<int>(year.FieldByName("FinYearID").AsInteger());
  CurrentFromYear = static_cast<int>(year.FieldByName("FromYear").AsInteger());
  CurrentToYear = static_cast<int>(year.FieldByName("ToYear").AsInteger());
  // The firm's options are not read yet: a rice mill's own year is set at its opening.
  FinancialYearBounds(CurrentFromYear, CurrentToYear, false, "", FinYearStart, FinYearEnd);
  FirmFYFrom = Text(firm, "FYFrom");
  CompositionRate = firm.FieldByName("Com_Rate").AsFloat();
}

}  // namespace

void SetFirmGlobalsFromRow(TDataSet& firm, const char* idField) {
  CurrentFirmID = static_cast<int>(firm.FieldByName(idField).AsInteger());
  CurrentFirmName = TrimText(Text(firm, "FirmName"));
  FirmFileName = FirmFileNameOf(CurrentFirmName);
  FirmPAN = Text(firm, "PAN");
  FirmGSTIN = Text(firm, "GSTIN");
  FirmStateID = Text(firm, "StateID");
  IsUTState = IsUnionTerritoryStateID(FirmStateID);
  FirmAddressLine1 = Text(firm, "Address1") + " " + Text(firm, "Address2");
  FirmAddressLine2 = Text(firm, "Address3") + " " + Text(firm, "Address4");
  FirmCityLine = Text(firm, "CityName") + " : " + Text(firm, "PinCode");
  IsCompositionFirm = Text(firm, "IsCompo") == "Yes";
  IsCessFirm = Text(firm, "IsCess") == "Yes";
  FirmPhoneLine = JoinedLine("Phone No.: ", Text(firm, "PhoneNo"), "Mobile No.: ", Text(firm, "MobileNo"));
  FirmPANLine = JoinedLine("PAN : ", FirmPAN, "EmailID : ", Text(firm, "EmailID"));
  FirmLogoPath = AppFolder + "Image/" + Text(firm, "LogoFile");
  FirmHasLogo = Text(firm, "IsLogo") == "Yes" && ImageExists(Text(firm, "LogoFile"));
  FirmSignPath = AppFolder + "Image/" + Text(firm, "SignFile");
  FirmHasSign = Text(firm, "IsSign") == "Yes" && ImageExists(Text(firm, "SignFile"));
}

TFirmSelection::TFirmSelection()
    : qFirm(&MainConnections().Conn, "SELECT * FROM mst_Firm ORDER BY FirmName"),
      qFinYear(&MainConnections().Conn, "SELECT * FROM mst_FinYear ORDER BY FromYear DESC") {
  qFirm.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qFinYear.SetUpdateMode(TUpdateMode::umMemoryOnly);
  IsSelected = false;
  IsFirstSelection = CurrentFirmID == 0;
  qFirm.Open();
  if (CurrentFirmID == 0) {
    TIniFile ini(UserIniPath);
    CurrentFirmID = static_cast<int>(ini.ReadInteger("LastValues", "FirmID", 0));
    CurrentFinYearID = static_cast<int>(ini.ReadInteger("LastValues", "FinYearID", 0));
  }
  if (CurrentFirmID > 0) SelectFirm(CurrentFirmID);
  qFinYear.Open();
  if (CurrentFinYearID > 0) SelectFinYear(CurrentFinYearID);
}

bool TFirmSelection::SelectFirm(long long firmID) {
  if (qFirm.Locate("FirmID", {TValue{firmID}})) return true;
  qFirm.First();
  return false;
}

bool TFirmSelection::SelectFinYear(long long finYearID) {
  if (qFinYear.Locate("FinYearID", {TValue{finYearID}})) return true;
  qFinYear.First();
  return false;
}

bool TFirmSelection::Ok(const std::string& firmText, const std::string& yearText) {
  if (firmText.empty() || qFirm.IsEmpty()) {
    ShowMessage("plz. Select Firm");
    return false;
  }
  if (yearText.empty() || qFinYear.IsEmpty()) {
    ShowMessage("plz. Select Year");
    return false;
  }
  IsSelected = true;
  SetFirmYearGlobals(qFirm, qFinYear);

  // A file that cannot be made, opened or migrated ends the program: nothing
  // after it may run on a data file that is not this firm's.
  TFirmYearOpened opened;
  try {
    opened = OpenFirmYearData(AppFolder, CurrentFirmID, CurrentFinYearID, MainConnections(), ComputerName());
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    RequestTerminate();
    IsSelected = false;
    return false;
  }
  CurrentDataFile = opened.file.string();
  if (opened.previousYearPassedOver) ShowMessage(kPreviousYearNotCarriedText);

  ShowUserStatus();
  ShowFirmStatus();
  ShowFirmIDStatus();

  TIniFile ini(UserIniPath);
  ini.WriteInteger("LastValues", "FirmID", CurrentFirmID);
  ini.WriteInteger("LastValues", "FinYearID", CurrentFinYearID);

  // The firm half opened is no firm to work in: its files are left as they
  // were, the error is told and the program ends.
  try {
    LoadFirmDefaults();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    RequestTerminate();
    IsSelected = false;
    return false;
  }
  ApplyFirmMenus();
  return true;
}

}  // namespace tarn
