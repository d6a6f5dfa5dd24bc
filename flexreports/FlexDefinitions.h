#pragma once
// The stored definitions of the flexible reports, without widgets: the report
// groups, the copy of a group's default reports from the flexible-report file
// into the system file, a user's copy of a report under a new name, and the
// delete of a report. Every copy is written whole or not at all.
#include <span>
#include <string>

#include "platform/Connection.h"

namespace tarn {

struct TReportGroup {
  int id;
  const char* action;   // the main window's action
  const char* caption;  // the report list's window caption
};
// The 14 report groups in their order (1 Master Report ... 14 Journal).
std::span<const TReportGroup> ReportGroups();

// The longest report name a report keeps.
inline constexpr size_t kReportNameLength = 80;

// Copies into the system file every default report of the group that no
// report of the group descends from (no FixID equal to its mainID), each with
// its field rows in a transaction of its own; returns how many were copied.
int CopyMissingDefaults(TConnection& sys, TConnection& flex, int group);

// The first 80 characters of what was typed, the name a new report gets.
std::string NewReportName(const std::string& typed);
// Why a report of the group cannot be made under name from sourceID (0: none
// chosen): "Report Name Require", "Duplicate Report Name", "Select Report To
// Copy From"; "" when it can.
std::string NewReportRefusal(TConnection& sys, int group, const std::string& name, long long sourceID);
// Copies report sourceID with its field rows under name (as typed, at most 80
// characters): the copy keeps FixID, LinkID, ViewName and every option, and no
// IsLock, so it can be deleted. Returns the copy's mainID.
long long CopyReport(TConnection& sys, long long sourceID, const std::string& name);

// "This is default report, you can not delete" for a default report, else "".
std::string DeleteRefusal(TConnection& sys, long long reportID);
// Deletes the report; its field rows go with it.
void DeleteReport(TConnection& sys, long long reportID);

}  // namespace tarn
