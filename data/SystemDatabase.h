#pragma once
// The files every start opens: the system file (made on a fresh installation
// and brought to the newest version), the reference file, the scratch file and
// the flexible-report file.
#include <filesystem>
#include <string>

#include "data/UpdateStructureUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

struct TSystemFilesResult {
  bool fresh = false;        // the system file was made in this start
  TChainResult chain;        // the versions before and after the step chain
  bool restartAsked = false; // an existing installation was split: the user restarts
};

// Opens Conn, Conn_Lib and Conn_Temp on the program folder's files, making any
// that is missing (TarnFlex.mdf too), and runs the system file's step chain. A file that cannot
// be opened or brought forward raises the error (the start-up shows it and ends).
TSystemFilesResult OpenSystemFiles(const std::filesystem::path& programFolder, TMainConnections& connections);

}  // namespace tarn
