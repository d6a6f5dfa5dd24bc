#include "shell/FirmSelection.h"

#include <filesystem>

#include "data/FirmYearData.h"
#include "framework/FirmGlobals.h"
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

// Only a program built without the year-end routines passes a previous year over: told, since nothing is carried.
const char* const kPreviousYearNotCarriedText = "Previous year balances not carried, new year started empty";

namespace {

void SetFirmYearGlobals(TDataSet& firm, TDataSet& year) {
  SetFirmGlobalsFromRow(firm, "FirmID");
  CurrentFinYearID = static_cast<int>(year.FieldByName("FinYearID").AsInteger());
  CurrentFromYear = static_cast<int>(year.FieldByName("FromYear").AsInteger());
  CurrentToYear = static_cast<int>(year.FieldByName("ToYear").AsInteger());
  // The firm's options are not read yet: a rice mill's own year is set at its opening.
  FinancialYearBounds(CurrentFromYear, CurrentToYear, false, "", FinYearStart, FinYearEnd);
  FirmFYFrom = firm.FieldByName("FYFrom").AsString();
  CompositionRate = firm.FieldByName("Com_Rate").AsFloat();
}

// The firm's year file found damaged by the check that reads it through beside
// the work (it takes no save from then on): told as the open tells it, and the
// program ends, as it does when the open itself finds the damage.
void YearFileFoundDamaged(const std::string& error) {
  ShowMessage(error);
  MainConnections().Conn_Data.Close();
  MainConnections().Conn_Flex.Close();
  RequestTerminate(kExitAfterError);
}

}  // namespace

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

void TFirmSelection::FirmNotOpened(const std::string& error) {
  ShowMessage(error);
  // Nothing may go on in a file that is not this firm's, or not whole.
  MainConnections().Conn_Data.Close();
  MainConnections().Conn_Flex.Close();
  IsSelected = false;
  RequestTerminate(kExitAfterError);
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
    MainConnections().Conn_Data.SetDamageFound(YearFileFoundDamaged);
    opened = OpenFirmYearData(AppFolder, CurrentFirmID, CurrentFinYearID, MainConnections(), ComputerName());
  } catch (const std::exception& e) {
    FirmNotOpened(e.what());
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
    FirmNotOpened(e.what());
    return false;
  }
  ApplyFirmMenus();
  return true;
}

}  // namespace tarn
