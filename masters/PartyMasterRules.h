#pragma once
// The account master's rules without widgets: which controls an account's
// group opens, the checks before an account is saved, the derived values
// (status from the PAN, Dr/Cr from the group's side, the rate in force) and
// whether anything in the data file still names the account.
#include <QDate>

#include <string>

#include "masters/DatedRates.h"
#include "masters/FirmMasterRules.h"
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// Groups the account list never offers (the group headings and reserved groups).
extern const std::vector<int> kPartyGroupsNotOffered;

// Accounts of these groups are the program's own: never opened, never deleted.
bool IsReservedAccountGroup(int groupID);

// What the account's group opens on the form.
struct TPartyFieldAccess {
  bool address = false;   // address, area, city, pincode, state, country, phones, e-mail, PAN, GSTIN
  bool regType = false;   // "Registration Type"
  bool gstRates = false;  // the dated GST rate grid and "Rate Type"
  bool hsnSac = false;    // "HSN Code" and "SAC Code"
  bool tdsBox = false;    // the "TDS/TCS/Interest" box
  bool operator==(const TPartyFieldAccess&) const = default;
};
// From the group families as last built by BuildGroupFamilies().
TPartyFieldAccess PartyFieldAccessOf(int groupID);

// "Register-Regular" and every other registered type need a GSTIN;
// "Unregister-Enduser" (and no type) need none.
bool IsRegisteredType(const std::string& regTypeID);

// The deductee status proposed from the PAN's fourth character.
std::string StatusOfPAN(const std::string& pan);
// The opening balance's side from the group's side ("A", "E", "L", "I").
std::string DrCrOfGroupSide(const std::string& ie);


// The rates an account's dated row is chosen from, as the list offers them.
const std::vector<std::string>& PartyGSTRateList();
// A GSTIN the account master takes: a taxpayer's of the state given (none: any state), or a
// UN body's UIN or a tax deductor's GSTIN of that state.
bool IsPortalGSTIN(const std::string& gstin, const std::string& position);

// What the save checks read from the account being saved.
struct TPartySaveInput {
  int mainID = 0;  // 0 for a new account
  int firmID = 0;
  std::string partyName;
  bool regTypeOpen = false;
  std::string regTypeID;
  std::string gstin;
  std::string stateID;
  std::string pan;
  std::string isTDS;
  std::string statusID, sectionID, tRateType;
  double opening = 0;
  std::string drCr;
  std::vector<TDatedRate> rates;
};

extern const char* const kRegistrationTypeMissing;
extern const char* const kRemoveSpecialCharacter;
extern const char* const kAccountAlreadyExists;
extern const char* const kGSTINInvalid;
extern const char* const kStatusMissing;
extern const char* const kTDSSectionMissing;
extern const char* const kTDSRateTypeMissing;
extern const char* const kOpeningDrCrMissing;
extern const char* const kReserveAccountCanNotEdit;
extern const char* const kReserveAccountCanNotDelete;
extern const char* const kTransactionActive;

// True when another account of the firm has the name (the database compares
// without letter case).
bool PartyNameTaken(TConnection& data, const std::string& name, int firmID, int mainID);

// The first failing save check's message; empty when the account may be saved.
std::string CheckPartyBeforeSave(TConnection& data, const TPartySaveInput& in);

// An account is in use when a bill, voucher or opening bill names it.
bool PartyInUse(TConnection& data, int partyID);

// Why the account cannot be deleted; empty when it can.
std::string PartyDeleteRefusal(TConnection& data, int partyID);

}  // namespace tarn
