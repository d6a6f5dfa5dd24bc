#include "reportprinter/PrintJob.h"

#include <ostream>

#include "platform/Shell.h"
#include "reportprinter/GeneralUnit.h"
#include "reportprinter/Layout.h"
#include "reportprinter/RenderingForms.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportError.h"
#include "reportprinter/ReportOutputs.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

void NeedFolder(const std::string& folder) {
  std::error_code ec;
  if (folder.empty()) throw EReportError(exitOutput, "No output folder was named on the command line");
  if (!fs::is_directory(folder, ec)) throw EReportError(exitOutput, "The output folder " + folder + " does not exist");
}

}  // namespace

std::vector<fs::path> RunPrintJob(const TRunGlobals& run, const fs::path& layoutFolder, std::ostream& err) {
  const std::string& id = run.ReportIdentifier;
  const TRenderingForm form = DispatchForm(id);
  if (form == TRenderingForm::None) throw EReportError(exitUnknownReport, "Unknown report identifier \"" + id + "\"");
  const TTemplateRow* row = FindTemplate(form, id);
  if (!row)
    throw EReportError(exitUnknownReport, "Unknown report identifier \"" + id + "\": " + FormClassName(form) +
                                              " has no template of that name");
  if (!row->built)
    throw EReportError(exitNotAvailable, "The report \"" + id + "\" is not available in this version of TarnRep");

  const auto data = OpenPrintDataFile(run.DataFilePath);
  const std::string output = data->ReadDataValue("Header", "Output");
  if (!output.empty() && output != "PDF" && output != "PDF1" && output != "Word" && output != "Excel")
    throw EReportError(exitOutput, "The print-data file asks for the output \"" + output +
                                       "\"; TarnRep writes PDF, PDF1, Word and Excel, or shows a preview");
  const TOutputNames names = OutputNames(form, run);
  if (!output.empty()) NeedFolder(run.OutputFolder);

  TLayout layout;
  if (row->custom) {
    const std::string custom = data->ReadDataValue("Header", "CustomFile");
    if (custom.empty()) throw EReportError(exitLayout, "The print-data file names no layout file (CustomFile)");
    layout = LoadLayoutFile(custom);
  } else {
    layout = LoadLayoutFile(layoutFolder / LayoutFileName(*row));
  }
  if (*row->title) layout.title = row->title;
  if (layout.title.empty()) layout.title = id;

  const auto sets = BillDataSets(*data, row->oneDocument);
  const TReportPages report = PrepareReport(layout, *sets);
  for (const auto& w : report.warnings) err << "TarnRep: " << w << "\n";
  if (report.pages.empty())
    throw EReportError(exitPrintData, "The print-data file " + run.DataFilePath +
                                          " holds no document (its MASTER-1 section has no SrNo)");

  const fs::path folder = run.OutputFolder;
  if (output.empty()) {
    if (HaveScreen()) ShowPreview(report);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      if (!HaveScreen()) NeedFolder(run.OutputFolder);  // nothing shown, so the copy is all there is
      err << "TarnRep: no PDF copy of the preview: the output folder " << run.OutputFolder << " does not exist\n";
      return {};
    }
    const fs::path copy = folder / names.previewFile;
    WritePdfFile(report, copy);
    return {copy};
  }
  fs::path file;
  if (output == "PDF" || output == "PDF1") {
    file = folder / (names.exportBase + ".pdf");
    WritePdfFile(report, file);
  } else if (output == "Word") {
    file = folder / (names.exportBase + ".doc");
    WriteRtfFile(report, file);
  } else {
    file = folder / (names.exportBase + ".xlsx");
    WriteXlsxFile(report, file);
  }
  // "PDF1" is the copy for mail and signing: written, never shown.
  if (output != "PDF1" && HaveScreen()) ShellOpen(file);
  return {file};
}

int RunTarnRep(const std::vector<std::string>& args, const fs::path& layoutFolder, std::ostream& err) {
  const TRunGlobals run = ReadRunGlobals(args);
  if (run.ModeWord != "TARN") {
    err << "usage: TarnRep <report> TARN \"<print-data file>\" \"<output folder>\" [\"<document>\"]\n";
    return exitUsage;
  }
  try {
    RunPrintJob(run, layoutFolder, err);
    return exitDone;
  } catch (const EReportError& e) {
    err << "TarnRep: " << e.what() << "\n";
    return e.code();
  } catch (const std::exception& e) {
    err << "TarnRep: " << e.what() << "\n";
    return exitOutput;
  }
}

}  // namespace tarn::rep
