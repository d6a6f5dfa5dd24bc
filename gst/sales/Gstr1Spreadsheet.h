#pragma once
// The GSTR-1 spreadsheets: the templates the program ships (xlsx workbooks
// with the government layout's sheets, headings in rows 1 to 4 and the data
// area from row 5) and the filling of a copy of one from the export tables.
// Plain code without widgets.
#include <filesystem>
#include <string>

#include "framework/ReturnWorkbooks.h"
#include "gst/sales/Gstr1Csv.h"

namespace tarn {

// The template file names in the program's Template folder.
inline constexpr const char* kGstr1MonthTemplate = "Template_GSTR1_v2.xlsx";
inline constexpr const char* kGstr1YearTemplate = "Template_GSTR1.xlsx";
inline constexpr const char* kChallanTemplate = "Template_Challan_3B.xlsx";

// Writes the shipped templates into the folder (made when missing), replacing any there.
void WriteGstSpreadsheetTemplates(const std::filesystem::path& folder);

// Writes the period's export tables into the workbook at file (a copy of the
// monthly template), each table on its sheet from row 5, and saves it.
void FillGstr1Workbook(const TGstr1ExportTables& tables, const std::filesystem::path& file);

// Writes the year-level rows of the period (YearLevelPeriod) into the
// workbook at file (a copy of the yearly template) straight from the work
// tables, a section with lines one spreadsheet row per line, and saves it.
void FillGstr1YearWorkbook(TConnection& data, const TGstr1Period& year, const std::filesystem::path& file);

}  // namespace tarn
