#pragma once
// TarnRep's start: the command line the main program builds, the mode word,
// the report identifier and the print-data file it names. For now the
// program reads and checks the file and renders nothing.
#include <ostream>
#include <string>
#include <vector>

namespace tarn {

// The run's globals, set once from the command line.
struct TReportPrinterArgs {
  std::string ReportIdentifier;  // argument 1, compared with its letter case
  std::string ModeWord;          // argument 2, must be "TARN"
  std::string DataFilePath;      // argument 3
  std::string OutputFolder;      // argument 4, without a trailing separator
  std::string DocumentName;      // argument 5, optional; without "/" and "\"
};

// Arguments after the program's name; a missing one reads empty, those past
// the fifth are passed over.
TReportPrinterArgs ReadReportPrinterArgs(const std::vector<std::string>& args);

// Runs TarnRep with the arguments after the program's name. 0 when the file
// can be printed with the identifier; otherwise the reason goes to errors and
// the result is 2 (command line), 3 (report identifier) or 4 (print data).
int ReportPrinterMain(const std::vector<std::string>& args, std::ostream& errors);

}  // namespace tarn
