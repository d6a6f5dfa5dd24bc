#include "masters/PartyImport.h"

#include <QString>

#include <algorithm>
#include <map>
#include <set>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Errors.h"
#include "framework/SheetImport.h"
#include "masters/PartyMasterRules.h"
#include "masters/SubGroupMasterRules.h"

namespace tarn {

const char* const kPartyImportSheet = "Sheet1";
const char* const kSureToImportAccounts = "Sure To Import ?";
const char* const kFromFirmRequire = "From Firm Require";

namespace {

// The dated rate an imported GST rate takes: from the start of GST.
const char* const kFirstRateDate = "2017-07-01";

QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }
std::string Key(const QString& name) { return name.trimmed().toCaseFolded().toStdString(); }

// Names of a list (folded, as the user reads them without case) to their keys.
std::map<std::string, TValue> NamesOf(TConnection& data, const std::string& sql, const TParams& params = {}) {
  std::map<std::string, TValue> out;
  data.ForEachRow(sql, params, [&](const auto&, const auto& v) {
    out.emplace(Key(QString::fromStdString(ValueToString(v[1]))), v[0]);
  });
  return out;
}

std::set<std::string> PartyNamesOf(TConnection& data, int firmID) {
  std::set<std::string> out;
  data.ForEachRow("SELECT PartyName FROM mst_Party WHERE FirmID = :FirmID",
                  {{":FirmID", TValue{static_cast<long long>(firmID)}}},
                  [&](const auto&, const auto& v) { out.insert(Key(QString::fromStdString(ValueToString(v[0])))); });
  return out;
}

void AddDatedRate(TConnection& data, const TValue& partyID, const TValue& wef, double rate) {
  data.Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, :w, :r)",
               {{":p", partyID}, {":w", wef}, {":r", TValue{rate}}});
}

}  // namespace

TPartyImport::TPartyImport(TConnection& data, int firmID) : data_(data), firmID_(firmID) {}

bool TPartyImport::TemplateFits(const TSheetRows& sheet) { return HeadingIs(sheet, 1, "ACCOUNT_ALIAS"); }

TImportOutcome TPartyImport::Import(const TSheetRows& sheet) {
  TImportOutcome outcome;
  data_.InTransaction([&] {
    std::string notOffered;
    for (int id : kPartyGroupsNotOffered) notOffered += (notOffered.empty() ? "" : ",") + std::to_string(id);
    const auto groups = NamesOf(data_, "SELECT mainID, GroupName FROM mst_Group WHERE mainID NOT IN (" + notOffered + ")");
    const auto states = NamesOf(data_, "SELECT mainID, StateName FROM mst_State");
    auto areas = NamesOf(data_, "SELECT mainID, AreaName FROM mst_Area");
    std::set<std::string> names = PartyNamesOf(data_, firmID_);
    TQuery party(&data_, "SELECT * FROM mst_Party WHERE mainID = 0");
    party.Open();
    auto cell = [&](int row, int column) { return Trimmed(sheet.Cell(row, column)); };
    for (int row = 0; row < sheet.RowCount(); ++row) {
      const QString name = cell(row, 0);
      const QString groupName = cell(row, 2), stateName = cell(row, 15), rateText = cell(row, 7);
      // A row without a name or a group, or with a name the firm has (also from a row above), is passed over.
      if (name.isEmpty() || groupName.isEmpty() || names.count(Key(name))) continue;
      // A group or state not in the lists leaves the account without it.
      const auto group = groups.find(Key(groupName));
      const auto state = states.find(Key(stateName));
      AtSheetRow(sheet, row, [&] {
        auto text = [&](const char* field, int column) {
          SetSheetText(party[field], cell(row, column).toStdString(), sheet, column);
        };
        party.Append();
        party["FirmID"].SetAsInteger(firmID_);
        text("PartyName", 0);
        text("PartyAlias", 1);
        if (group != groups.end()) party["PartyGroupID"].SetValue(group->second);
        party["RegTypeID"].SetAsString(cell(row, 3).left(2).toStdString());
        text("HSNCode", 4);
        text("SACCode", 5);
        // A GSTIN of the wrong check character is refused here as the account master refuses it:
        // stored, it would reach the bills and the portal's files.
        if (std::string refusal = GSTINCheckRefusal(cell(row, 6).toStdString(), ""); !refusal.empty())
          throw EDatabaseError(refusal);
        text("GSTIN", 6);
        const char* const addresses[] = {"Address1", "Address2", "Address3", "Address4"};
        for (int i = 0; i < 4; ++i) text(addresses[i], 8 + i);
        const QString areaName = cell(row, 12).left(50);
        if (!areaName.isEmpty()) {
          auto area = areas.find(Key(areaName));
          if (area == areas.end()) {
            data_.Execute("INSERT INTO mst_Area (AreaName, IsSelect) VALUES (:n, 0)",
                          {{":n", TValue{areaName.toStdString()}}});
            area = areas.emplace(Key(areaName), TValue{data_.LastInsertRowId()}).first;
          }
          party["AreaID"].SetValue(area->second);
        }
        text("CityName", 13);
        text("PinCode", 14);
        if (state != states.end()) party["StateID"].SetValue(state->second);
        text("PhoneNo", 16);
        party["MobileNo"].SetAsString(cell(row, 17).left(10).toStdString());
        text("EmailID", 18);
        text("PAN", 19);
        party["IsSelect"].SetAsInteger(0);
        party["IsFix"].SetAsInteger(0);
        party["IsExempt"].SetAsString("");
        // A rate of digits and points is stored as typed; one that is still no number ("1.2.3") has
        // nothing to store and is left out.
        bool number = false;
        const double rate = rateText.toDouble(&number);
        const bool rateTaken = !rateText.isEmpty() && IsNumericText(rateText.toStdString()) && number;
        if (rateTaken) party["GSTRate"].SetAsFloat(rate);
        party.Post();
        // The master keeps an account's rate as its dated rates say: the rate gets its row, or its next save
        // would take the rate away.
        if (rateTaken) AddDatedRate(data_, party["mainID"].Value(), TValue{std::string(kFirstRateDate)}, rate);
      });
      names.insert(Key(name));
      ++outcome.count;
    }
  });
  return outcome;
}

std::string SourceAccountsSQL() {
  return "SELECT p.*, g.GroupName FROM mst_Party p LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID "
         "WHERE p.FirmID = :FirmID ORDER BY p.PartyName";
}

namespace {

// The columns an account takes from another firm, as the source stores them.
const char* const kCopiedColumns[] = {
    "PartyName", "PartyGroupID", "Address1", "Address2", "Address3", "Address4", "CityName", "PinCode",
    "StateID",   "PAN",          "PhoneNo",  "MobileNo", "EmailID",  "GSTIN",    "GSTRate",  "IsSelect",
    "IsFix",     "RegTypeID",    "IsExempt", "HSNCode",  "SACCode",  "HSN_SAC_ID", "DepRate", "GSTNo",
    "CSTNo",     "RateType",     "Country",  "IsTDS",    "IsTCS",    "StatusID", "SectionID", "T_RateType",
    "T_Rate",    "T_SCLimit",    "T_TDLimit", "T_SC"};

// The target's group for a source group: the program's own by number, a
// sub-group by name, made in the target when it has none of that name.
// A sub-group's number is not carried over: in the target file it may name
// another sub-group or none, and the account would close under a wrong head.
TValue TargetGroup(TConnection& source, TConnection& target, const TValue& sourceGroup,
                   std::map<long long, TValue>& known) {
  const long long id = ValueToInteger(sourceGroup);
  if (std::holds_alternative<std::monostate>(sourceGroup) || IsReservedGroup(id)) return sourceGroup;
  if (auto found = known.find(id); found != known.end()) return found->second;
  std::vector<std::string> columns;
  std::vector<TValue> values;
  source.ForEachRow("SELECT * FROM mst_Group WHERE mainID = :id", {{":id", TValue{id}}},
                    [&](const std::vector<std::string>& names, const std::vector<TValue>& v) {
                      columns = names;
                      values = v;
                    });
  TValue result;  // a group the source does not have: none
  if (!columns.empty()) {
    const std::string name = ValueToString(values[static_cast<size_t>(
        std::find(columns.begin(), columns.end(), "GroupName") - columns.begin())]);
    target.ForEachRow("SELECT mainID, GroupName FROM mst_Group", {}, [&](const auto&, const auto& v) {
      if (std::holds_alternative<std::monostate>(result) &&
          Key(QString::fromStdString(ValueToString(v[1]))) == Key(QString::fromStdString(name)))
        result = v[0];
    });
    if (std::holds_alternative<std::monostate>(result)) {
      const std::vector<std::string> targetColumns = target.ColumnNames("mst_Group");
      std::string names, marks;
      TParams params;
      const long long newID = NextSubGroupID(target);
      for (size_t i = 0; i < columns.size(); ++i) {
        if (std::find(targetColumns.begin(), targetColumns.end(), columns[i]) == targetColumns.end()) continue;
        names += (names.empty() ? "" : ", ") + columns[i];
        marks += (marks.empty() ? ":c" : ", :c") + std::to_string(i);
        params[":c" + std::to_string(i)] = columns[i] == "mainID" ? TValue{newID} : values[i];
      }
      target.Execute("INSERT INTO mst_Group (" + names + ") VALUES (" + marks + ")", params);
      result = TValue{newID};
    }
  }
  known[id] = result;
  return result;
}

}  // namespace

int CopyAccountsFromFirm(TDataSet& sourceAccounts, TConnection& source, TConnection& target, int targetFirmID,
                         bool selectedOnly) {
  int added = 0;
  target.InTransaction([&] {
    std::set<std::string> names = PartyNamesOf(target, targetFirmID);
    const std::vector<std::string> targetColumns = target.ColumnNames("mst_Party");
    std::map<long long, TValue> groups;
    TQuery party(&target, "SELECT * FROM mst_Party WHERE mainID = 0");
    party.Open();
    for (int i = 0; i < sourceAccounts.RecordCount(); ++i) {
      const auto& row = sourceAccounts.RowValues(sourceAccounts.BookmarkAt(i));
      auto value = [&](const char* column) -> TValue {
        TField* f = sourceAccounts.FindField(column);
        return f ? row[f->Index()] : TValue{};
      };
      if (selectedOnly && ValueToInteger(value("IsSelect")) != 1) continue;
      const QString name = QString::fromStdString(ValueToString(value("PartyName"))).trimmed();
      if (name.isEmpty() || names.count(Key(name))) continue;
      party.Append();
      for (const char* column : kCopiedColumns) {
        // A source file of an older version may lack a column: the account goes without it.
        if (!sourceAccounts.FindField(column) ||
            std::find(targetColumns.begin(), targetColumns.end(), column) == targetColumns.end())
          continue;
        party[column].SetValue(value(column));
      }
      party["PartyName"].SetAsString(name.toStdString());
      party["PartyGroupID"].SetValue(TargetGroup(source, target, value("PartyGroupID"), groups));
      party["FirmID"].SetAsInteger(targetFirmID);
      party.Post();
      const TValue newID = party["mainID"].Value();
      source.ForEachRow("SELECT WEF, GSTRate FROM mst_EffParty WHERE ParentID = :id ORDER BY mainID",
                        {{":id", value("mainID")}}, [&](const auto&, const auto& v) {
                          if (!std::holds_alternative<std::monostate>(v[0]) && !ValueToString(v[0]).empty())
                            AddDatedRate(target, newID, v[0], ValueToDouble(v[1]));
                        });
      names.insert(Key(name));
      ++added;
    }
  });
  return added;
}

}  // namespace tarn
