#pragma once
// A run that cannot give what was asked of it ends with one of these: the text
// goes to standard error and the code is the program's exit code.
#include <stdexcept>
#include <string>

namespace tarn::rep {

enum TExitCode {
  exitDone = 0,
  exitUsage = 2,          // the command line: too few arguments, a wrong mode word
  exitUnknownReport = 3,  // an identifier with no rendering or layout in this version
  exitPrintData = 4,      // the print-data file is missing, unreadable or holds nothing to print
  exitLayout = 5,         // a layout file that cannot be read or is not one of ours
  exitOutput = 6,         // the output could not be written
};

class EReportError : public std::runtime_error {
 public:
  EReportError(TExitCode code, const std::string& text) : std::runtime_error(text), code_(code) {}
  TExitCode code() const { return code_; }

 private:
  TExitCode code_;
};

}  // namespace tarn::rep
