#include "masters/FirmMasterRules.h"

#include "framework/FirmGlobals.h"
#include "framework/GeneralFunction.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/_CustomMasterNewForm.h"
#include "platform/Paths.h"

namespace tarn {

const char* const kFirmAlreadyExists = "This Firm Already Exists";
const char* const kCanNotDeleteActiveFirm = "Can Not Delete Active Firm";
const char* const kFirmGSTINInvalid = "Firm GSTN Invalid or Missing";
const char* const kGSTINNotMatchState = "GSTIN Not Match with State";

namespace {

std::string Text(TDataSet& ds, const char* field) {
  TField* f = ds.FindField(field);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

long long Count(TConnection& system, const std::string& sql, const TParams& params) {
  const TValue v = system.Scalar(sql, params);
  if (const auto* n = std::get_if<long long>(&v)) return *n;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
  return 0;
}

long long RowFirmID(TDataSet& firm) {
  TField* f = firm.FindField("FirmID");
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace

void PrepareFirmFields(TDataSet& firm) {
  struct Label { const char* field; const char* label; };
  for (Label l : {Label{"FirmName", "Firm Name"}, Label{"Address1", "Address"}, Label{"CityName", "City Name"},
                  Label{"PinCode", "Pincode"}, Label{"StateID", "State Name"}, Label{"PhoneNo", "Phone No."},
                  Label{"MobileNo", "Mobile No."}, Label{"EmailID", "Email ID"}, Label{"SignBy_Name", "Person Name"},
                  Label{"SignBy_Desig", "Designation"}, Label{"GSTNo", "GST No."}, Label{"CSTNo", "CST No."},
                  Label{"FYFrom", "Financial Year Start From"}}) {
    if (TField* f = firm.FindField(l.field)) f->SetDisplayLabel(l.label);
  }
  if (TField* f = firm.FindField("Address1")) f->SetRequired(true);
}

void SetFirmNewRecordDefaults(TDataSet& firm) {
  firm.FieldByName("StateID").SetAsString("11");
  firm.FieldByName("IsSelect").SetAsInteger(0);
  firm.FieldByName("Copy1").SetAsString("ORIGINAL");
  firm.FieldByName("Copy2").SetAsString("DUPLICATE");
  firm.FieldByName("Copy3").SetAsString("TRIPLICATE");
  firm.FieldByName("Copy4").SetAsString("QUADRUPLICATE");
  for (const char* yn : {"IsAdd1", "IsAdd2", "IsAdd3", "IsAdd4", "IsAdd5", "IsAdd6", "IsLess1", "IsLess2", "ExMasYN1",
                         "ExMasYN2", "ExMasYN3", "ExMasYN4", "ExDateYN1", "ExDateYN2", "ExOthYN1", "ExOthYN2",
                         "ExOthYN3", "ExOthYN4"})
    firm.FieldByName(yn).SetAsString("No");
  firm.FieldByName("RoundType").SetAsInteger(1);
  firm.FieldByName("FYFrom").SetAsString("");
}

bool FirmNameExists(TConnection& system, const std::string& firmName, long long firmID) {
  return Count(system, "SELECT Count(*) as iCount FROM mst_Firm WHERE FirmName=:FirmName AND FirmID<>:FirmID",
               {{":FirmName", TValue{firmName}}, {":FirmID", TValue{firmID}}}) > 0;
}

std::string FirmSaveRefusal(TConnection& system, TDataSet& firm) {
  // A cleared box leaves an empty text, not a null: that is missing too (a line of blanks is not).
  if (TField* f = firm.FindField("Address1"); f && Text(firm, "Address1").empty())
    return "Field '" + f->DisplayLabel() + "' must have a value";
  if (FirmNameExists(system, Text(firm, "FirmName"), RowFirmID(firm))) return kFirmAlreadyExists;
  const std::string gstin = TrimText(Text(firm, "GSTIN"));
  // A GSTIN typed is checked here, not only by the returns: the firm's GSTIN heads every tax
  // invoice and every return file, and one of the wrong shape or of another state is refused.
  if (!gstin.empty()) {
    if (!IsValidGSTIN(gstin, "")) return kFirmGSTINInvalid;
    if (!IsValidGSTIN(gstin, Text(firm, "StateID"))) return kGSTINNotMatchState;
    const std::string stored = ValueToString(
        system.Scalar("SELECT GSTIN FROM mst_Firm WHERE FirmID = :FirmID", {{":FirmID", TValue{RowFirmID(firm)}}}));
    if (std::string refusal = GSTINCheckRefusal(gstin, stored); !refusal.empty()) return refusal;
  }
  return {};
}

std::string FirmDeleteRefusal(long long firmID, long long currentFirmID) {
  // Only the firm's own row goes: its option rows and the data files of its
  // years stay where they are (a firm added again under its number finds them).
  return firmID == currentFirmID ? kCanNotDeleteActiveFirm : std::string();
}

void RefreshFirmGlobalsFromRow(TDataSet& firm) {
  SetFirmGlobalsFromRow(firm, "mainID");
  // A changed year start counts from the next firm selection: FirmFYFrom is the one read then.
  if (IsRiceMill) FinancialYearBounds(CurrentFromYear, CurrentToYear, true, FirmFYFrom, FinYearStart, FinYearEnd);
}

}  // namespace tarn
