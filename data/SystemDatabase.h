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
  std::string scratchFailure;  // why Conn_Temp could not be opened; empty when it is open
};

// Opens Conn and Conn_Temp on the program folder's files, making any that is
// missing (TarnLib.mdf and TarnFlex.mdf too), and runs the system file's step
// chain. Conn_Lib opens on the reference file when a statement first needs it
// (its faults are told there). A system file that cannot be opened or brought
// forward raises the error (the start-up shows it and ends); a scratch file
// that cannot be opened is told in scratchFailure, the chain run all the same.
TSystemFilesResult OpenSystemFiles(const std::filesystem::path& programFolder, TMainConnections& connections);

}  // namespace tarn
