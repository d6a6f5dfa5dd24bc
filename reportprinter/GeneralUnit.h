#pragma once
// Opening a print-data file for a run: the file must be there, readable and
// text; what it holds is then read through TPrintData.
#include <filesystem>
#include <memory>

#include "reportprinter/PrintDataSets.h"

namespace tarn::rep {

// Throws EReportError (exitPrintData) naming the file when it is missing,
// unreadable or not a print-data file.
std::unique_ptr<TPrintData> OpenPrintDataFile(const std::filesystem::path& file);

}  // namespace tarn::rep
