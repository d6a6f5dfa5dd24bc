/*
 * Holds the group dialog's rules apart from its widgets: the query, the commands of each
 * statement, and the two changes made through the open dataset.
 */
#include "masters/GroupMasterRules.h"

namespace tarn {

// The listed IDs appear only when active, and rows with an empty IE are left out. Seq sorts within
// one IE.
std::string GroupArrangementSQL() {
  return "SELECT * FROM mst_Group WHERE Head=:Head"
         " AND (mainID NOT IN (2,10,21,35,48,22,25,26,41,44,39,40,17,8,9,34,16) OR IsActive=1)"
         " AND IFNULL(IE,'')<>'' ORDER BY IE, Seq";
}

TGroupView GroupViewOf(const std::string& head) {
  TGroupView v;
  v.Trading = head != "T";
  v.PNL = head != "P";
  v.BS = head != "B";
  v.Schedule = head == "B";
  if (head == "T") v.MoveToPNL = true;
  else if (head != "B") v.MoveToTrading = true;
  return v;
}

bool SwapGroupOrder(TDataSet& groups, bool up) {
  // Inactive or empty data and a missing neighbour return false before any order is written.
  if (!groups.Active() || groups.IsEmpty()) return false;
  groups.CheckBrowseMode();
  TField& seq = groups.FieldByName("Seq");
  if (up && !seq.IsNull() && seq.AsInteger() == 1) return false;
  const int here = groups.RecNo();
  const int there = here + (up ? -1 : 1);
  if (there < 1 || there > groups.RecordCount()) return false;
  // Read before MoveBy, since the fields then show the neighbour. With 2 and 0, the neighbour gets
  // 2 first, then the moved group gets 0.
  const TValue mine = seq.Value();
  const TValue movedID = groups.FieldByName("mainID").Value();
  groups.MoveBy(there - here);
  const TValue theirs = groups.FieldByName("Seq").Value();
  groups.Edit();
  groups.FieldByName("Seq").SetValue(mine);
  groups.Post();
  groups.Locate("mainID", {movedID});
  groups.Edit();
  groups.FieldByName("Seq").SetValue(theirs);
  groups.Post();
  return true;
}

void MoveGroupToHead(TDataSet& groups, const std::string& head) {
  if (!groups.Active() || groups.IsEmpty()) return;
  // A pending edit is kept and posted together with the new head.
  if (groups.State() == TDataSetState::dsBrowse) groups.Edit();
  groups.FieldByName("Head").SetAsString(head);
  groups.Post();
}

}  // namespace tarn
