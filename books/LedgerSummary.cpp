/*
 * Builds one signed-balance line per account from the ledger engine's work table, keeps those the
 * mode lists, and searches them. Refresh checks the period, has the ledger built, filters, splits
 * amounts into figure and side, sorts by name and replaces Rows. Matching then hands out pointers
 * into Rows, so they hold only until the next successful Refresh.
 */
#include "books/LedgerSummary.h"

#include <QString>
#include <algorithm>

#include "books/LedgerDM.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

bool TLedgerSummary::Refresh(const QDate& from, const QDate& to) {
  // Both ends are inclusive: a single day passes, as do the year's first and last days.
  if (!from.isValid() || !to.isValid() || from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage("Invalid Date Range");
    return false;
  }
  TDMLedger ledger;
  ledger.BuildLedger(from, to);
  // The outstanding modes show each party's city.
  std::vector<std::pair<long long, std::string>> cities;
  if (Mode == "OSR" || Mode == "OSP")
    MainConnections().Conn_Data.ForEachRow(
        "SELECT mainID, CityName FROM mst_Party WHERE FirmID = :FirmID",
        {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
        [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
          cities.push_back({IdOrZero(v[0]), TextOrEmpty(v[1])});
        });
  const bool groupOnly = Mode.rfind("FUND_", 0) == 0 || Mode.rfind("CASH_", 0) == 0;
  // The groups listed, separated by commas; a text that names no group lists nothing.
  std::vector<long long> onlyGroups;
  // Both prefixes are five characters long, so the list starts at position 5: "FUND_12, x,15"
  // gives groups 12 and 15.
  if (groupOnly)
    for (const QString& g : QString::fromStdString(Mode.substr(5)).split(',')) {
      bool number = false;
      const long long id = g.trimmed().toLongLong(&number);
      if (number) onlyGroups.push_back(id);
    }
  std::vector<TSummaryRow> rows;
  TQuery& ld = ledger.tmp_LD;
  for (ld.First(); !ld.Eof(); ld.Next()) {
    TSummaryRow r;
    r.PartyID = ld.FieldByName("PartyID").AsInteger();
    r.PartyName = ld.FieldByName("PartyName").AsString();
    r.GroupID = ld.FieldByName("GroupID").AsInteger();
    r.GroupName = ld.FieldByName("GroupName").AsString();
    const double opening = ld.FieldByName("Opening").AsFloat(), balance = ld.FieldByName("Balance").AsFloat();
    r.Debit = ld.FieldByName("Debit").AsFloat();
    r.Credit = ld.FieldByName("Credit").AsFloat();
    const int group = static_cast<int>(r.GroupID);
    bool listed = true;
    if (Mode == "BANK") listed = IsBankGroup(group);
    else if (Mode == "OSR") listed = ShowAdjusted || (IsOutstandingGroup(group) && balance > 0);
    else if (Mode == "OSP") listed = ShowAdjusted || (IsOutstandingGroup(group) && balance < 0);
    if (groupOnly && std::find(onlyGroups.begin(), onlyGroups.end(), r.GroupID) == onlyGroups.end()) listed = false;
    // An account with an opening balance but no debit or credit in the period is left out here
    // too.
    if (Mode.rfind("CASH_", 0) == 0 && r.Debit == 0 && r.Credit == 0) listed = false;
    if (!listed) continue;
    r.CityName = r.GroupName;
    if (Mode == "OSR" || Mode == "OSP") {
      // Cleared first, so an account with no city found shows a blank and not its group.
      r.CityName.clear();
      for (const auto& [id, city] : cities)
        if (id == r.PartyID) r.CityName = city;
    }
    // The sign moves into the side: -500 becomes 500 with "Cr", and zero has no side. The filters
    // above need the signed balance, so they run first.
    r.Opening = opening < 0 ? -opening : opening;
    r.oDrCr = opening > 0 ? "Dr" : opening < 0 ? "Cr" : "";
    r.Balance = balance < 0 ? -balance : balance;
    r.bDrCr = balance > 0 ? "Dr" : balance < 0 ? "Cr" : "";
    rows.push_back(std::move(r));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TSummaryRow& a, const TSummaryRow& b) { return a.PartyName < b.PartyName; });
  // Replaced only once complete; a refused period returns earlier and leaves the old lines and
  // pointers to them intact.
  Rows = std::move(rows);
  return true;
}

std::vector<const TSummaryRow*> TLedgerSummary::Matching(const std::string& search) const {
  const QString wanted = QString::fromStdString(search).trimmed().toUpper();
  std::vector<const TSummaryRow*> out;
  for (const TSummaryRow& r : Rows) {
    if (wanted.isEmpty()) {
      out.push_back(&r);
      continue;
    }
    // Each field is tried on its own, so a search cannot span two: "1200 Dr" does not find a
    // balance of 1200 on the debit side.
    const std::string texts[] = {std::to_string(r.PartyID), r.PartyName, r.CityName, FormatFloat("0.##", r.Opening),
                                 r.oDrCr, FormatFloat("0.##", r.Credit), FormatFloat("0.##", r.Debit),
                                 FormatFloat("0.##", r.Balance), r.bDrCr, std::to_string(r.GroupID), r.GroupName};
    for (const std::string& t : texts)
      if (QString::fromStdString(t).toUpper().contains(wanted)) {
        out.push_back(&r);
        break;
      }
  }
  return out;
}

}  // namespace tarn
