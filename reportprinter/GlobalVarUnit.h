#pragma once
// The report printer's run: what its command line says, read once at start.
// TarnRep keeps nothing else between runs and opens no database.
#include <string>
#include <vector>

namespace tarn::rep {

struct TRunGlobals {
  std::string ReportIdentifier;  // "GSTBILL_G", "CHA2A"...; compared with case everywhere
  std::string ModeWord;          // must be "TARN"
  std::string DataFilePath;      // the print-data file
  std::string OutputFolder;      // where exports and PDF copies go, without a trailing separator
  std::string DocumentName;      // base name of the exported document; may be empty
};

// Arguments 1 to 5 of the command line (args[0] is the program); a missing one
// reads as empty and those beyond the fifth are ignored. The document name
// loses every "/" and "\": a bill number may hold a slash.
TRunGlobals ReadRunGlobals(const std::vector<std::string>& args);

std::string CleanDocumentName(const std::string& name);

}  // namespace tarn::rep
