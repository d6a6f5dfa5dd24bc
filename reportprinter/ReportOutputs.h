#pragma once
// The outputs of a prepared report. Each file is written whole or not at all:
// it appears under its name only once complete, so a failed export leaves no
// partial file that looks done. Failures throw EReportError (exitOutput).
#include <filesystem>

#include "reportprinter/PageModel.h"

namespace tarn::rep {

void WritePdfFile(const TReportPages& report, const std::filesystem::path& file);
// An RTF document (Word and LibreOffice open it) with every page as it prints.
void WriteRtfFile(const TReportPages& report, const std::filesystem::path& file);
// A workbook with the pages' texts in cells, numbers as numbers, a page break
// between pages.
void WriteXlsxFile(const TReportPages& report, const std::filesystem::path& file);

// True when there is a screen to show windows on (not the offscreen platform).
bool HaveScreen();
// The modal print preview, from which the user prints, at the report's zoom.
// Its exports write <exportName>.pdf, .xlsx and .rtf into the folder (the
// report's own exportName when it has one), over any file of that name.
void ShowPreview(const TReportPages& report, const std::filesystem::path& folder = {},
                 const std::string& exportName = {});

// The RTF text itself (the file's content).
std::string RtfText(const TReportPages& report);

}  // namespace tarn::rep
