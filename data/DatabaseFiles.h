#pragma once
// The database files of an installation as the program's messages name them,
// each with a table every file of its kind has. A file is checked when it is
// opened, before anything is written to it.
#include "platform/Connection.h"

namespace tarn {

inline const TFileKind kSystemFileKind{.title = "The system file", .table = "mst_Setup"};
inline const TFileKind kReferenceFileKind{.title = "The reference file", .table = "lib_HSN"};
inline const TFileKind kScratchFileKind{.title = "The scratch file", .table = "Anx1_B2C"};
// Only copied: each computer works in a copy of its own.
inline const TFileKind kFlexFileKind{.title = "The flexible-report file", .table = "_Detail", .written = false};
inline const TFileKind kFlexWorkingKind{.title = "The flexible-report working copy", .table = "_Detail"};
inline const TFileKind kTemplateFileKind{.title = "The template of new data files", .table = "mst_Setup",
                                         .written = false};
inline const TFileKind kFirmYearFileKind{.title = "The firm-year data file", .table = "mst_Setup",
                                         .remembersCheck = true, .checksAlongside = true};
// A firm-year file that a new file is copied from.
inline const TFileKind kFirmYearSourceKind{.title = "The firm-year data file", .table = "mst_Setup",
                                           .written = false, .remembersCheck = true};

}  // namespace tarn
