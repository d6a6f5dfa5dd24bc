#include "masters/PartyMasterRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {

const std::vector<int> kPartyGroupsNotOffered = {2, 3, 5, 8, 9, 10, 16, 17, 21, 25, 26, 34, 35, 39, 40, 41};

const char* const kRegistrationTypeMissing = "Registration Type Missing";
const char* const kRemoveSpecialCharacter = "Remove Special Character From Name";
const char* const kAccountAlreadyExists = "This Account Already Exists";
const char* const kGSTINInvalid = "GSTIN Invalid";
const char* const kStatusMissing = "Status Missing";
const char* const kTDSSectionMissing = "TDS Section Missing";
const char* const kTDSRateTypeMissing = "TDS Rate Type Missing";
const char* const kOpeningDrCrMissing = "Opening Dr/Cr Missing";
const char* const kReserveAccountCanNotEdit = "Reserve Account, Can not Edit";
const char* const kReserveAccountCanNotDelete = "Reserve Account, Can not delete";
const char* const kTransactionActive = "Transaction Active Against This Item, You Can Not Delete";

bool IsReservedAccountGroup(int groupID) { return groupID == 35 || groupID == 48; }

TPartyFieldAccess PartyFieldAccessOf(int groupID) {
  TPartyFieldAccess a;
  const bool outstanding = IsOutstandingGroup(groupID);
  a.address = outstanding || IsBankGroup(groupID);
  a.regType = outstanding;
  a.gstRates = IsGroupFamily_1_4_11(groupID) || IsGroupFamily_29(groupID) || IsGroupFamily_3_5_12_13(groupID) ||
               IsGroupFamily_6(groupID) || IsGroupFamily_7(groupID);
  a.hsnSac = IsGroupFamily_1_4_11(groupID);
  a.tdsBox = outstanding || IsGroupFamily_32_38_45(groupID);
  return a;
}

// A transporter (a goods transport agency) may be registered or not: it is
// known by its GSTIN when it has one, as the returns read it.
bool IsRegisteredType(const std::string& regTypeID) { return regTypeID == "RR" || regTypeID == "RC"; }

std::string StatusOfPAN(const std::string& pan) {
  const char c = pan.size() >= 4 ? static_cast<char>(std::toupper(static_cast<unsigned char>(pan[3]))) : ' ';
  switch (c) {
    case 'F': return "PF";
    case 'C': return "CR";
    case 'L': return "LA";
    default: return "IHR";  // "P", "H" and everything else
  }
}

std::string DrCrOfGroupSide(const std::string& ie) {
  if (ie == "L" || ie == "I") return "Cr";
  return "Dr";
}


const std::vector<std::string>& PartyGSTRateList() {
  static const std::vector<std::string> rates = {"0", "0.25", "1.5", "3", "5", "12", "18", "28"};
  return rates;
}

bool IsPortalGSTIN(const std::string& gstin, const std::string& position) {
  if (IsValidGSTIN(gstin, position)) return true;
  // A UN body's or an embassy's UIN, and a tax deductor's GSTIN (on the deductor's TAN), are of
  // shapes of their own; the portal takes them for supplies to such a party as for any other.
  static const QRegularExpression kOtherShapes(
      "^(?:[0-9]{4}[A-Z]{3}[0-9]{5}[UO]N[0-9A-Z]|[0-9]{2}[A-Z]{4}[0-9A-Z][0-9]{4}[A-Z][1-9A-Z]D[0-9A-Z])$");
  const QString upper = QString::fromStdString(gstin).toUpper();
  return kOtherShapes.match(upper).hasMatch() && GSTINOfState(upper.toStdString(), position);
}

bool PartyNameTaken(TConnection& data, const std::string& name, int firmID, int mainID) {
  // SQLite's = is case-sensitive; the accounts' names are compared as the
  // user reads them, without letter case (ASCII and beyond, through Qt).
  const QString wanted = QString::fromStdString(name).trimmed();
  bool taken = false;
  data.ForEachRow("SELECT PartyName FROM mst_Party WHERE FirmID = :FirmID AND mainID <> :mainID",
                  {{":FirmID", static_cast<long long>(firmID)}, {":mainID", static_cast<long long>(mainID)}},
                  [&](const auto&, const auto& v) {
                    if (taken) return;
                    const QString other = QString::fromStdString(ValueToString(v[0])).trimmed();
                    if (other.compare(wanted, Qt::CaseInsensitive) == 0 ||
                        other.toCaseFolded() == wanted.toCaseFolded())
                      taken = true;
                  });
  return taken;
}

std::string CheckPartyBeforeSave(TConnection& data, const TPartySaveInput& in) {
  if (in.regTypeOpen && in.regTypeID.empty()) return kRegistrationTypeMissing;
  if (in.partyName.find('\'') != std::string::npos) return kRemoveSpecialCharacter;
  if (PartyNameTaken(data, in.partyName, in.firmID, in.mainID)) return kAccountAlreadyExists;
  // Checked beyond the save's own list: a registered party's return rows are refused by the portal
  // without a GSTIN of the right shape, and one of another state would tax it with the wrong tax.
  if (IsRegisteredType(in.regTypeID) || !in.gstin.empty()) {
    if (!IsPortalGSTIN(in.gstin, "")) return kGSTINInvalid;
    if (!IsPortalGSTIN(in.gstin, in.stateID)) return kGSTINNotMatchState;
    const std::string stored =
        ValueToString(data.Scalar("SELECT GSTIN FROM mst_Party WHERE mainID = :mainID",
                                  {{":mainID", static_cast<long long>(in.mainID)}}));
    if (std::string refusal = GSTINCheckRefusal(in.gstin, stored); !refusal.empty()) return refusal;
  }
  if (in.isTDS == "Yes") {
    if (in.statusID.empty()) return kStatusMissing;
    if (in.sectionID.empty()) return kTDSSectionMissing;
    if (in.tRateType.empty()) return kTDSRateTypeMissing;
  }
  if (in.opening > 0 && in.drCr.empty()) return kOpeningDrCrMissing;
  return {};
}

namespace {

bool HasColumn(TConnection& data, const char* table, const char* column) {
  bool found = false;
  data.ForEachRow("SELECT name FROM pragma_table_info(:t)", {{":t", std::string(table)}},
                  [&](const auto&, const auto& v) {
                    if (QString::fromStdString(ValueToString(v[0])).compare(column, Qt::CaseInsensitive) == 0)
                      found = true;
                  });
  return found;
}

}  // namespace

bool PartyInUse(TConnection& data, int partyID) {
  // The documents' account columns, the order the checks run in. The
  // multi-line other inward supplies (trn_OI) name their supplier too and are
  // checked last: deleting it would leave those bills without their party. A
  // payment's ExPartyID names another party (mst_ExParty), never an account.
  static const std::pair<const char*, const char*> uses[] = {
      {"trn_Sale", "PartyID"},    {"trn_Purc", "PartyID"}, {"trn_PayRec", "PartyID"}, {"trn_PayRec", "BankCashID"},
      {"trn_Job", "PartyID"},     {"trn_Srv", "PartyID"},  {"trn_JrnlDtl", "PartyID"}, {"trn_OIDtl", "DebitID"},
      {"trn_OI", "PartyID"}};
  for (const auto& [table, column] : uses) {
    if (!HasColumn(data, table, column)) continue;
    const std::string sql = std::string("SELECT count(*) FROM ") + table + " WHERE " + column + " = :id";
    const TValue n = data.Scalar(sql, {{":id", static_cast<long long>(partyID)}});
    if (std::get_if<long long>(&n) && std::get<long long>(n) > 0) return true;
  }
  return false;
}

std::string PartyDeleteRefusal(TConnection& data, int partyID) {
  long long group = 0, fix = 0;
  data.ForEachRow("SELECT PartyGroupID, IsFix FROM mst_Party WHERE mainID = :id", {{":id", static_cast<long long>(partyID)}},
                  [&](const auto&, const auto& v) {
                    if (auto* g = std::get_if<long long>(&v[0])) group = *g;
                    if (auto* f = std::get_if<long long>(&v[1])) fix = *f;
                  });
  if (IsReservedAccountGroup(static_cast<int>(group)) || fix == 1) return kReserveAccountCanNotDelete;
  if (PartyInUse(data, partyID)) return kTransactionActive;
  return {};
}

}  // namespace tarn
