#pragma once
// One run of the report printer: the rendering form of the identifier picks
// its template, fills it from the print-data file and previews or exports it.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "reportprinter/GlobalVarUnit.h"

namespace tarn::rep {

// The whole program: reads the command line, runs the job and returns the exit
// code. Messages go to err: why nothing (or less than asked) was produced.
// The built-in layouts are read from layoutFolder.
int RunTarnRep(const std::vector<std::string>& args, const std::filesystem::path& layoutFolder, std::ostream& err);

// The job of one run once its mode word is accepted; throws EReportError.
// Returns the files it wrote.
std::vector<std::filesystem::path> RunPrintJob(const TRunGlobals& run, const std::filesystem::path& layoutFolder,
                                               std::ostream& err);

}  // namespace tarn::rep
