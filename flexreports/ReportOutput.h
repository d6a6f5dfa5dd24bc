#pragma once
// What a laid-out flexible report becomes outside the program: a text file of
// its lines as they stand, and a rich-text file of monospace paragraphs in the
// colour and style of each line's kind, a page break at each form feed.
#include <QColor>

#include <filesystem>
#include <string>
#include <vector>

#include "flexreports/ReportLayout.h"
#include "printing/PrintDataFile.h"

namespace tarn {

struct TLineStyle {
  QColor color;
  bool bold = false, italic = false;
};
// Firm lines blue, the title maroon, group headings green and italic, group
// totals red; detail rows regular, every other kind bold.
TLineStyle StyleOf(TLineKind kind);

// The lines, one a line; a page separator stays a line of its form feed.
std::string ReportText(const std::vector<TReportLine>& lines);
// A rich-text document of the lines in the font size given.
std::string ReportRtf(const std::vector<TReportLine>& lines, int fontSize);

// The pages for the report printer: a group per page (split at the form
// feeds), a row per line with its text less its leading blanks, their width
// in millimetres at the print size as the indent, its kind, the font size and
// the lines a page holds.
TPrintDataWriter ReportPrintData(const std::vector<TReportLine>& lines, const TPageSetup& page);
// The report printer's layout for the paper: "FLEXREPORT" or "FLEXREPORT_L".
const char* ReportPrintIdentifier(const TPageSetup& page);

// The report's file in folder: its name with every character a file name
// cannot hold made "_", and the extension (".txt", ".rtf").
std::filesystem::path ReportFileName(const std::filesystem::path& folder, const std::string& reportName,
                                     const std::string& extension);
// Writes the text over any file of that name; std::runtime_error when it cannot.
void WriteReportFile(const std::filesystem::path& file, const std::string& content);

}  // namespace tarn
