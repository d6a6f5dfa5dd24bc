#pragma once
// The print job of a checked run: the identifier's layout (shipped, or the
// user's named by CustomFile) filled from the print-data file, then shown in
// the preview (which leaves its PDF copy) or exported as the file asks.
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "reportprinter/ReportOutputs.h"
#include "reportprinter/ReportPrinterStartUp.h"

namespace tarn::rep {

// The exports a rendering form's preview offers: the tax summary's only the
// PDF, the pictures and the e-mail; every other form's all.
TPreviewExports PreviewExportsOf(TRendering rendering);

// Shows an output in the desktop's program for it; where none starts, the
// user is told where the file is, or it would be written unseen.
void OpenOutput(const std::filesystem::path& file);

// Throws EReportError when the run cannot give what was asked; returns the
// files it wrote. The built-in layouts are <layoutFolder>/<identifier>.tqr.
std::vector<std::filesystem::path> RunPrintJob(const TCheckedRun& run, const std::filesystem::path& layoutFolder,
                                               std::ostream& errors);

}  // namespace tarn::rep
