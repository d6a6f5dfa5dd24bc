#include "reportprinter/ReportPrinterStartUp.h"

#include <algorithm>
#include <filesystem>

#include "printing/PrintDataFile.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/ReportIdentifiers.h"
#include "reportprinter/PrintJob.h"
#include "reportprinter/ReportError.h"

namespace tarn {
namespace {

constexpr int kBadCommandLine = rep::exitUsage, kBadIdentifier = rep::exitUnknownReport,
              kBadPrintData = rep::exitPrintData;

// The section that opens the arrangement's data; a file without it holds
// nothing to print. Documents must carry SrNo there. Covers and labels are
// shown also for no addressee, as an empty page.
struct TFirstSection {
  std::string name;
  bool numbered;
  const char* what;
};

TFirstSection FirstSectionOf(TArrangement arrangement) {
  switch (arrangement) {
    case TArrangement::Documents:
    case TArrangement::ChallanDocuments: return {MasterSection(1), true, "no document"};
    case TArrangement::Addressees: return {};
    case TArrangement::GroupStatements:
    case TArrangement::FinalStatements: return {MainSection(), false, "no statement"};
    case TArrangement::TaxSummary: return {TaxMasterSection(), false, "no tax summary"};
  }
  return {};
}

}  // namespace

TReportPrinterArgs ReadReportPrinterArgs(const std::vector<std::string>& args) {
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  TReportPrinterArgs run{arg(0), arg(1), arg(2), arg(3), arg(4)};
  auto& name = run.DocumentName;
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }), name.end());
  return run;
}

// The report printer's own command line and print data: each refusal ends the run with its
// reason and exit code, which the caller tells, so that nothing unprinted passes for printed.
int CheckReportPrinterRun(const std::vector<std::string>& args, TCheckedRun& checked, std::ostream& errors) {
  if (args.size() < 4) {
    errors << "usage: TarnRep <report> TARN \"<print-data file>\" \"<output folder>\" [\"<document>\"]\n";
    return kBadCommandLine;
  }
  const TReportPrinterArgs run = ReadReportPrinterArgs(args);
  checked.args = run;
  if (run.ModeWord != "TARN") {
    errors << "The second argument is \"" << run.ModeWord << "\", not TARN.\n";
    return kBadCommandLine;
  }
  const auto rendering = RenderingOfIdentifier(run.ReportIdentifier);
  if (!rendering) {
    errors << "The report " << run.ReportIdentifier << " is unknown.\n";
    return kBadIdentifier;
  }
  if (!FindReportIdentifier(run.ReportIdentifier)) {
    errors << "The report " << run.ReportIdentifier << " has no layout in " << RenderingFormName(*rendering) << ".\n";
    return kBadIdentifier;
  }

  checked.rendering = *rendering;
  checked.row = FindReportIdentifier(run.ReportIdentifier);
  TPrintDataReader& file = checked.file;
  std::string reason;
  if (!file.Load(run.DataFilePath, &reason)) {
    errors << "The print data file " << run.DataFilePath << " cannot be read: " << reason << ".\n";
    return kBadPrintData;
  }
  if (ReadsHeader(*rendering)) {
    const std::string output = checked.output = file.Value(HeaderSection(), key::header::Output);
    if (!output.empty() && !IsKnownOutput(output)) {
      errors << "The print data asks for the output \"" << output << "\"; it must be PDF, PDF1, Word or Excel.\n";
      return kBadPrintData;
    }
  }
  // A user layout the file names and that is not there prints its empty slot
  // without a word (the print job's), and a process challan without lines an
  // empty page; other files without what they print are told: a print that
  // silently came out empty would pass for done.
  const TFirstSection first = FirstSectionOf(ArrangementOf(*rendering));
  if (!first.name.empty() && !checked.row->printsEmpty &&
      (first.numbered ? file.IsSectionEmpty(first.name) : !file.HasSection(first.name))) {
    errors << "The print data file " << run.DataFilePath << " holds " << first.what << " for the report "
           << run.ReportIdentifier << " (no [" << first.name << "]"
           << (first.numbered ? " with a SrNo" : "") << ").\n";
    return kBadPrintData;
  }
  return 0;
}

int ReportPrinterMain(const std::vector<std::string>& args, const std::filesystem::path& layoutFolder,
                      std::ostream& errors) {
  TCheckedRun run;
  if (const int code = CheckReportPrinterRun(args, run, errors)) return code;
  try {
    rep::RunPrintJob(run, layoutFolder, errors);
    return rep::exitDone;
  } catch (const rep::EReportError& e) {
    errors << e.what() << "\n";
    return e.code();
  } catch (const std::exception& e) {
    errors << e.what() << "\n";
    return rep::exitOutput;
  }
}

}  // namespace tarn
