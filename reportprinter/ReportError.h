#pragma once
// A run that cannot give what was asked of it ends with one of these: the text
// goes to standard error and the code is the program's exit code.
#include <stdexcept>
#include <string>

namespace tarn::rep {

enum TExitCode {
  exitDone = 0,
  exitUsage = 2,            // wrong mode word or no identifier
  exitUnknownReport = 3,    // no rendering form or no template for the identifier
  exitNotAvailable = 4,     // a template this version does not ship yet
  exitPrintData = 5,        // the print-data file is missing, unreadable or damaged
  exitLayout = 6,           // a layout file is missing or not one of ours
  exitOutput = 7,           // the output could not be written
};

class EReportError : public std::runtime_error {
 public:
  EReportError(TExitCode code, const std::string& text) : std::runtime_error(text), code_(code) {}
  TExitCode code() const { return code_; }

 private:
  TExitCode code_;
};

}  // namespace tarn::rep
