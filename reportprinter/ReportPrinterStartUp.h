#pragma once
// TarnRep's start: the command line the main program builds, the mode word,
// the report identifier and the print-data file it names, checked before
// anything is drawn; then the print job of the run.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "printing/PrintDataFile.h"
#include "printing/ReportIdentifiers.h"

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

// A run whose command line and print-data file passed the checks.
struct TCheckedRun {
  TReportPrinterArgs args;
  TRendering rendering = TRendering::Bill;
  const TReportIdentifier* row = nullptr;
  TPrintDataReader file;
  std::string output;  // [Header] Output; empty for the screen preview
};

// The checks, in order: the command line, the identifier, the file and what
// it asks for. 0 when the run can print; otherwise the reason goes to errors
// and the result is the exit code: 2 (command line), 3 (report identifier)
// or 4 (print data).
int CheckReportPrinterRun(const std::vector<std::string>& args, TCheckedRun& run, std::ostream& errors);

// Runs TarnRep with the arguments after the program's name and the folder of
// the built-in layouts: the checks, then the print job. 0 when it produced
// what was asked; otherwise the reason goes to errors and the result is the
// exit code (above, and 3 for a report this version has no layout for,
// 5 for a layout that cannot be read, 6 for an output that cannot be written).
int ReportPrinterMain(const std::vector<std::string>& args, const std::filesystem::path& layoutFolder,
                      std::ostream& errors);

}  // namespace tarn
