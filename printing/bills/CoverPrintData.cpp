/*
 * Selects the accounts to address, reads the firm once, and writes one numbered section per
 * account, adding the firm's own address only for the format that prints the sender.
 */
#include "printing/bills/CoverPrintData.h"

#include <map>

#include "framework/GlobalVarUnit.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/bills/BillRows.h"

namespace tarn {

const std::vector<std::string>& CoverFormatNames() {
  // The order must match the values of TCoverFormat, because the dialog casts the chosen index to
  // that type.
  static const std::vector<std::string> names = {"Label", "Cover (Printed)", "Cover (Pre-Printed)"};
  return names;
}

const char* CoverReportIdentifier(TCoverFormat format) { return format == TCoverFormat::Label ? "LABEL" : "COVER"; }

namespace {

using namespace billrows;
namespace ak = key::addressee;

// The phone, then the mobile, each when there is one.
std::string Phones(TDataSet& row) { return JoinPresent({S(row, "PhoneNo"), S(row, "MobileNo")}); }

}  // namespace

TPrintDataWriter BuildCoverPrintData(const TCoverChoices& c, TConnection& system, TConnection& data) {
  std::map<std::string, TValue> params{{":FirmID", Id(CurrentFirmID)}};
  // The group families are the program's own lists of numbers; the accounts are bound.
  std::string sql = "SELECT * FROM mst_Party WHERE PartyGroupID IN (" + OutstandingGroupIDs + ") AND FirmID = :FirmID";
  // A single party wins over ticked accounts. The group and firm conditions still hold, so a party
  // outside those groups yields no rows and an empty writer.
  if (c.partyID > 0) {
    sql += " AND mainID = :PartyID";
    params[":PartyID"] = Id(c.partyID);
  } else if (!c.selectedIDs.empty()) {
    // BoundIdList is handed params along with the ids, so this has to run before the query is
    // opened with them.
    sql += " AND mainID IN (" + BoundIdList(c.selectedIDs, params) + ")";
  }
  TQuery parties, firm;
  Open(parties, data, sql + " ORDER BY PartyName", params);
  Open(firm, system, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", {{":FirmID", Id(CurrentFirmID)}});

  TPrintDataWriter w;
  int n = 0;
  for (parties.First(); !parties.Eof(); parties.Next()) {
    // Raised before use, so sections and SrNo both start at 1.
    w.Section(AddresseeSection(++n));
    w.Key(ak::SrNo, N(n));
    w.Key(ak::Name, S(parties, "PartyName"));
    for (int k = 1; k <= 4; ++k) w.Key(ak::Address(k), S(parties, Nth("Address", k)));
    w.Key(ak::CityName, S(parties, "CityName"));
    w.Key(ak::PinCode, S(parties, "PinCode"));
    w.Key(ak::PhoneNo, Phones(parties));
    // The other formats end their section here, as does a printed cover when the firm's row is not
    // found.
    if (c.format != TCoverFormat::CoverPrinted || firm.IsEmpty()) continue;
    w.Key(ak::From, "From:");
    w.Key(ak::fName, S(firm, "FirmName"));
    for (int k = 1; k <= 4; ++k) w.Key(ak::fAddress(k), S(firm, Nth("Address", k)));
    w.Key(ak::fCityName, S(firm, "CityName"));
    // The separator is part of the value: pin 395002 is written as ": 395002".
    w.Key(ak::fPinCode, ": " + S(firm, "PinCode"));
    w.Key(ak::fPhoneNo, Phones(firm));
  }
  return w;
}

}  // namespace tarn
