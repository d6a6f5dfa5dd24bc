// The print-data file as TarnRep reads it: the reader's checks, its sections
// and families, then the run's own checks on the file and the documents laid
// out by shipped layouts of each kind of printout. Nothing is written.
#include <cstdint>
#include <map>
#include <sstream>

#include "FuzzSupport.h"
#include "printing/PrintDataFile.h"
#include "reportprinter/Layout.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportError.h"
#include "reportprinter/ReportPrinterStartUp.h"

namespace {

using namespace tarn;

// A bill, a challan with its summary rows, the two-sided day book and ledger.
const char* const kReports[] = {"GSTBILL_G", "GSTBILL2", "CHA2", "DAYBOOK", "LEDGER"};

std::map<std::string, rep::TLayout>& Layouts() {
  static std::map<std::string, rep::TLayout> layouts;
  return layouts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartToolkit();
  for (const char* id : kReports)
    Layouts()[id] = rep::LoadLayoutFile(std::filesystem::path(TARN_LAYOUT_DIR) / (std::string(id) + ".tqr"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TPrintDataReader file;
  if (file.LoadBytes(bytes)) {
    for (const auto& name : file.SectionNames()) {
      file.IsSectionEmpty(name);
      file.Value(name, "Output");
    }
    NumberingFaults(file);
    TSectionCursor(file, MasterSection).Count();
  }
  const std::string path = fuzz::InputFile(data, size, ".TPQ").string();
  for (const char* id : kReports) {
    TCheckedRun run;
    std::ostringstream errors;
    // An output folder that cannot exist: the run reads and lays out, and writes nothing.
    if (CheckReportPrinterRun({id, "TARN", path, "/nonexistent"}, run, errors) != 0) continue;
    const auto sets = rep::DocumentDataSets(run.file, run.rendering, run.row->firstDocumentOnly);
    try {
      rep::PrepareReport(Layouts()[id], *sets);
    } catch (const rep::EReportError&) {
      // a layout naming data this file lacks is refused, as TarnRep refuses it
    }
  }
  return 0;
}
