/*
 * Turns the argument list into the run's settings by position, without judging them: an empty or
 * wrong value passes through to the caller.
 */
#include "reportprinter/GlobalVarUnit.h"

namespace tarn::rep {

std::string CleanDocumentName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != '/' && c != '\\') out += c;
  return out;
}

TRunGlobals ReadRunGlobals(const std::vector<std::string>& args) {
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  TRunGlobals run;
  run.ReportIdentifier = arg(1);
  run.ModeWord = arg(2);
  run.DataFilePath = arg(3);
  run.OutputFolder = arg(4);
  // Stops at one character, so "/" stays the root while "out//" becomes "out".
  while (run.OutputFolder.size() > 1 && (run.OutputFolder.back() == '/' || run.OutputFolder.back() == '\\'))
    run.OutputFolder.pop_back();
  run.DocumentName = CleanDocumentName(arg(5));
  return run;
}

}  // namespace tarn::rep
