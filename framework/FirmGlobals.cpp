#include "framework/FirmGlobals.h"

#include <filesystem>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {

namespace {

std::string Text(TDataSet& ds, const char* field) { return ds.FieldByName(field).AsString(); }

bool ImageExists(const std::string& file) {
  if (file.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(AppFolder + "Image/" + file, ec);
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

}  // namespace tarn
