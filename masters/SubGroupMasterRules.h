#pragma once
// The rules of the account sub-groups, without widgets: which groups are the
// program's own, under which groups a sub-group may stand, what a sub-group
// takes from its parent, its identifier, and when it may not be changed or
// deleted.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

extern const char* const kReserveGroupModify;  // "Reserve Group, You can not modify"
extern const char* const kReserveGroupDelete;  // "Reserve Group, You can not delete"

// Groups 1 to 48 come with every data file and are tested by number all over
// the program: they are never changed or deleted here.
bool IsReservedGroup(long long groupID);
// The groups a sub-group may be linked with ("Link with").
const std::vector<int>& SubGroupParentIDs();
// The parent list, ordered by name.
std::string SubGroupParentListSQL();

// The side and statement names shown for the one-letter codes; "" for others.
std::string SideText(const std::string& ie);
std::string StatementText(const std::string& head);

// A new sub-group: in use, unselected, no schedule, order 0.
void SetNewSubGroupDefaults(TDataSet& group);
// Copies heading, statement, order and side of the parent chosen in
// group.ParentID from the parent list; a parent not in the list copies nothing.
// True when the parent was found.
bool CopyParentToSubGroup(TDataSet& group, TDataSet& parents);

// The identifier the next sub-group receives: the highest of the table plus one.
long long NextSubGroupID(TConnection& data);
// Accounts or sub-groups still point at the group.
bool GroupInUse(TConnection& data, long long groupID);

}  // namespace tarn
