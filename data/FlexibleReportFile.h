#pragma once
// What the shipped flexible-report file holds beside its empty source tables:
// the field catalogue of every source table (_Detail) and the default reports
// of every report group (flx_Main, flx_Detail), made by code from the tables
// as they were created, so the catalogue and the tables cannot drift apart.
//
// Nothing in the file is the user's: a file of an earlier build is made again
// whole at start-up, and the file carries its build in its header.
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// Raised whenever the catalogue or the defaults change.
inline constexpr int kFlexibleReportFileBuild = 1;

// The flx_Main and flx_Detail tables of the flexible-report file: those of the
// system file less flx_Main's FixID (created by the caller's file tables).
// The source tables in catalogue order: table i has the catalogue key i + 1.
std::vector<std::string> FlexibleReportSourceTables(TConnection& conn);
// Fills the catalogue and the default reports into a file whose tables are
// made and empty, and marks it with the current build.
void FillFlexibleReportFile(TConnection& conn);
// Whether the file was made by this build.
bool IsCurrentFlexibleReportFile(TConnection& conn);

}  // namespace tarn
