/*
 * Answers which account groups may be altered, and prepares the values and the identifier a
 * sub-group needs. The callers pass in the connection and the datasets, and the only thing kept
 * between calls is a constant list of ids. CopyParentToSubGroup depends on a parent dataset that
 * is already open and carries mainID and the four copied fields, as SubGroupParentListSQL selects
 * them.
 */
#include "masters/SubGroupMasterRules.h"

#include <algorithm>

namespace tarn {

const char* const kReserveGroupModify = "Reserve Group, You can not modify";
const char* const kReserveGroupDelete = "Reserve Group, You can not delete";

bool IsReservedGroup(long long groupID) { return groupID >= 1 && groupID <= 48; }

const std::vector<int>& SubGroupParentIDs() {
  static const std::vector<int> ids{1,  4,  6,  7,  8,  9,  11, 12, 18, 19, 22, 23, 24,
                                    27, 29, 30, 31, 32, 33, 36, 37, 38, 42, 43, 45};
  return ids;
}

std::string SubGroupParentListSQL() {
  std::string list;
  // The comma goes before each id except the first, so the list starts 1,4,6 and has none at its
  // end.
  for (int id : SubGroupParentIDs()) list += (list.empty() ? "" : ",") + std::to_string(id);
  return "SELECT mainID, GroupName, MainGroup, Head, Seq, IE FROM mst_Group WHERE mainID IN (" + list +
         ") ORDER BY GroupName";
}

std::string SideText(const std::string& ie) {
  if (ie == "L") return "Liabilities";
  if (ie == "A") return "Assets";
  if (ie == "I") return "Income";
  if (ie == "E") return "Expenses";
  return {};
}

std::string StatementText(const std::string& head) {
  if (head == "T") return "Trading A/c.";
  if (head == "S") return "Share A/c.";
  if (head == "P") return "Profit & Loss A/c.";
  if (head == "B") return "Balance Sheet";
  return {};
}

void SetNewSubGroupDefaults(TDataSet& group) {
  group.FieldByName("IsActive").SetAsInteger(1);
  group.FieldByName("IsSelect").SetAsInteger(0);
  group.FieldByName("IsSch").SetAsString("No");
  group.FieldByName("mSeq").SetAsInteger(0);
}

bool CopyParentToSubGroup(TDataSet& group, TDataSet& parents) {
  TField& parent = group.FieldByName("ParentID");
  // Both early returns leave the fields of the group as they were.
  if (parent.IsNull() || !parents.Active()) return false;
  if (!parents.Locate("mainID", {TValue{parent.AsInteger()}})) return false;
  for (const char* f : {"MainGroup", "Head", "Seq", "IE"}) group.FieldByName(f).SetValue(parents.FieldByName(f).Value());
  return true;
}

long long NextSubGroupID(TConnection& data) {
  const TValue last = data.Scalar("SELECT max(mainID) as iLast FROM mst_Group");
  // max() over an empty table is NULL, which counts as 0 here. A highest id of 0 or 30 therefore
  // gives 49, and 60 gives 61.
  const long long top = std::holds_alternative<long long>(last) ? std::get<long long>(last) : 0;
  // Never inside the reserved range, even in a file that lacks some fixed groups.
  return std::max(top, 48LL) + 1;
}

bool GroupInUse(TConnection& data, long long groupID) {
  const TParams id{{":id", TValue{groupID}}};
  const TValue accounts = data.Scalar("SELECT count(*) FROM mst_Party WHERE PartyGroupID=:id", id);
  const TValue children = data.Scalar("SELECT count(*) FROM mst_Group WHERE ParentID=:id", id);
  // count(*) is 0, not NULL, when nothing matches, so no test for NULL is needed before std::get.
  return std::get<long long>(accounts) > 0 || std::get<long long>(children) > 0;
}

}  // namespace tarn
