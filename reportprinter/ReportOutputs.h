#pragma once
// The outputs of a prepared report. Each file is written whole or not at all:
// it appears under its name only once complete, so a failed export leaves no
// partial file that looks done. Failures throw EReportError (exitOutput).
#include <filesystem>
#include <string>
#include <vector>

#include "reportprinter/PageModel.h"

namespace tarn::rep {

void WritePdfFile(const TReportPages& report, const std::filesystem::path& file);
// An RTF document (Word and LibreOffice open it) with every page as it prints.
void WriteRtfFile(const TReportPages& report, const std::filesystem::path& file);
// A workbook with the pages' texts in cells, numbers as numbers, a page break
// between pages.
void WriteXlsxFile(const TReportPages& report, const std::filesystem::path& file);

// The further files the preview exports to:
// a CSV file (UTF-8 with its byte-order mark) of the workbook's cells, a
// line for each row, a blank line between pages;
void WriteCsvFile(const TReportPages& report, const std::filesystem::path& file);
// plain text, every page on a line printer's grid of 10 characters and 6
// lines to the inch, a form feed between pages;
void WriteTextFile(const TReportPages& report, const std::filesystem::path& file);
// an HTML page with every page as it prints, its rules and boxes drawn;
void WriteHtmlFile(const TReportPages& report, const std::filesystem::path& file);
// a PNG picture of every page at dotsPerInch, <stem>_<page>.png beside file
// (the files written, in page order);
std::vector<std::filesystem::path> WritePictureFiles(const TReportPages& report, const std::filesystem::path& file,
                                                     int dotsPerInch = 150);
// an OpenDocument spreadsheet of the workbook's cells, and an OpenDocument
// text with every page as it prints.
void WriteOdsFile(const TReportPages& report, const std::filesystem::path& file);
void WriteOdtFile(const TReportPages& report, const std::filesystem::path& file);

// True when there is a screen to show windows on (not the offscreen platform).
bool HaveScreen();
// What the preview's export buttons offer: every format, or (the tax
// summary's) the PDF, the pictures and the e-mail only.
enum class TPreviewExports { All, PdfPicturesMail };
// The modal print preview, from which the user prints, at the report's zoom.
// Its exports write <exportName> with each format's extension into the
// folder (the report's own exportName when it has one), over any file of
// that name; its e-mail sends the PDF under the subject <exportName> through
// the user's mail account kept in mailFolder (the program folder).
void ShowPreview(const TReportPages& report, const std::filesystem::path& folder = {},
                 const std::string& exportName = {}, const std::filesystem::path& mailFolder = {},
                 TPreviewExports offered = TPreviewExports::All);

// The RTF text itself (the file's content).
std::string RtfText(const TReportPages& report);

}  // namespace tarn::rep
