#include "reportprinter/PrintJob.h"

#include <ostream>

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "reportprinter/Layout.h"
#include "reportprinter/PrintDataSets.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportError.h"
#include "reportprinter/ReportOutputs.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

void NeedFolder(const std::string& folder) {
  std::error_code ec;
  // The report printer's own refusals end the run with their reason and exit code: the caller tells them, never a print that did not happen as done.
  if (folder.empty()) throw EReportError(exitOutput, "No output folder was named on the command line.");
  if (!fs::is_directory(folder, ec)) throw EReportError(exitOutput, "The output folder " + folder + " does not exist.");
}

// The slot a user layout is loaded into: an empty letter page.
TLayout EmptyUserSlot() {
  TLayout slot;
  slot.page.width = 215.9;
  slot.page.height = 279.4;
  return slot;
}

TLayout LayoutOf(const TCheckedRun& run, const fs::path& layoutFolder) {
  const std::string& id = run.args.ReportIdentifier;
  if (IsUserLayoutIdentifier(id)) {
    const std::string file = run.file.Value(HeaderSection(), key::header::CustomFile);
    std::error_code ec;
    // A layout file that is not there leaves the slot empty: one empty page.
    if (file.empty() || !fs::exists(file, ec)) return EmptyUserSlot();
    return LoadLayoutFile(file);
  }
  const fs::path shipped = layoutFolder / (id + ".tqr");
  std::error_code ec;
  // A report the program names but whose layout is not shipped.
  if (!fs::is_regular_file(shipped, ec))
    throw EReportError(exitUnknownReport, "The report " + id + " is not available in this version of TarnRep (" +
                                              RenderingFormName(run.rendering) + " has no layout " +
                                              shipped.string() + ").");
  return LoadLayoutFile(shipped);
}

}  // namespace

TPreviewExports PreviewExportsOf(TRendering rendering) {
  return rendering == TRendering::TaxSummary ? TPreviewExports::PdfPicturesMail : TPreviewExports::All;
}

void OpenOutput(const fs::path& file) {
  // Where no program opens the output, the user is told where it is saved: said nothing, a
  // file written looks like a run that did nothing.
  if (!ShellOpen(file)) ShowMessage("No program opened " + file.filename().string() + ". It is saved as\n" + file.string());
}

std::vector<fs::path> RunPrintJob(const TCheckedRun& run, const fs::path& layoutFolder, std::ostream& errors) {
  const std::string& id = run.args.ReportIdentifier;
  const std::string& output = run.output;
  if (!output.empty()) NeedFolder(run.args.OutputFolder);

  TLayout layout = LayoutOf(run, layoutFolder);
  if (layout.title.empty()) layout.title = id;
  const auto sets = DocumentDataSets(run.file, run.rendering, run.row->firstDocumentOnly);
  // Likewise a form that prints no layout yet.
  if (!sets->Master())
    throw EReportError(exitUnknownReport, "The report " + id + " is not available in this version of TarnRep (" +
                                              RenderingFormName(run.rendering) + " prints no layouts yet).");
  TReportPages report = PrepareReport(layout, *sets);
  for (const auto& w : report.warnings) errors << w << "\n";
  // Covers and labels for no addressee are the preview of an empty page, as
  // are a challan without lines and a user layout's empty slot.
  if (report.pages.empty() && (run.rendering == TRendering::Cover || run.row->printsEmpty || layout.bands.empty()))
    report.pages.emplace_back();
  if (report.pages.empty())
    // A print-data file without a document.
    throw EReportError(exitPrintData, "The print data file " + run.args.DataFilePath + " holds no document.");

  const fs::path file = fs::path(run.args.OutputFolder) / ReportOutputFile(id, output, run.args.DocumentName);
  if (output.empty()) {
    if (HaveScreen())
      ShowPreview(report, run.args.OutputFolder, file.stem().string(), ProgramFolder(), PreviewExportsOf(run.rendering));
    std::error_code ec;
    if (!fs::is_directory(run.args.OutputFolder, ec)) {
      if (!HaveScreen()) NeedFolder(run.args.OutputFolder);  // nothing was shown: the copy is all there is
      errors << "No PDF copy of the preview: the output folder " << run.args.OutputFolder << " does not exist.\n";
      return {};
    }
    WritePdfFile(report, file);
    RemoveOtherSpellings(file);
    return {file};
  }
  if (output == kOutputWord)
    WriteRtfFile(report, file);
  else if (output == kOutputExcel)
    WriteXlsxFile(report, file);
  else
    WritePdfFile(report, file);
  RemoveOtherSpellings(file);
  // "PDF1" is the copy for mail and signing: written, never shown.
  if (output != kOutputPDF1 && HaveScreen()) OpenOutput(file);
  return {file};
}

}  // namespace tarn::rep
