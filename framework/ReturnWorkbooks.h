#pragma once
// The workbooks of the GST returns: the templates the program ships (written
// by the build), and the filling of a return's workbook from its template.
// There is no spreadsheet program to drive: the copy is filled cell by cell
// with the workbook editor and saved before anyone sees it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/WorkbookEditor.h"

namespace tarn {

// A number a template holds in a cell (row and column from 1), shown "0.00".
struct TTemplateNumber {
  int row, column;
  double value;
};
// The number format of the returns' amounts and rates in their workbooks.
inline constexpr const char* kAmountFormat = "0.00";

// One sheet of a template: its name, a title in A1 and the column headings
// of one row (row 4 unless given), from column A; rows of texts under the
// title (from row 2) and under the headings, from column A; numbers in
// their cells.
struct TTemplateSheet {
  std::string name, title;
  std::vector<std::string> headings;
  int headingRow = 4;
  std::vector<std::vector<std::string>> above = {}, below = {};
  std::vector<TTemplateNumber> numbers = {};
};
// Writes the workbook of those sheets, as a macro-enabled workbook when the
// file is named .xlsm; std::runtime_error when it cannot.
void WriteTemplate(const std::filesystem::path& file, const std::vector<TTemplateSheet>& sheets);

// Copies a shipped template over the target, the export's fresh start. A
// missing template ("Missing File: " and its path) or a failed copy is told
// and gives false: filling whatever lies at the target would mix an earlier
// export's rows into this one.
bool CopySpreadsheetTemplate(const std::filesystem::path& templ, const std::filesystem::path& target);

// A return's workbook: the template copied beside the target, filled by fill,
// saved, put in the target's place and opened. A missing template, a failed
// copy or a failed write is told with its reason; the half-made copy is
// removed and an earlier export at the target stays as it was. True when the
// target was filled.
bool FillReturnWorkbook(const std::filesystem::path& templ, const std::filesystem::path& target,
                        const std::function<void(TWorkbookEditor&)>& fill);

// How the export into a copy of its template ended.
enum class TTemplateCopyFill {
  Filled,     // filled, saved and opened
  NotFilled,  // the template could not be copied (nothing opened), or the copy could not be filled (the unfilled copy
              // opened); either is told, and the export's form closes
  NotSaved,   // filled but not saved: told, nothing opened
};
// An export that fills the template's copy at the target itself: the
// template copied over the target, filled there, saved and opened. A failure
// is told with its own reason. A template that cannot be copied leaves the
// target as it was, an earlier export perhaps: fill never runs on it and the
// shell does not open it, since its rows would mix with this export's or pass
// for them. A copy that cannot be filled is opened all the same.
TTemplateCopyFill FillTemplateCopy(const std::filesystem::path& templ, const std::filesystem::path& target,
                                   const std::function<void(TWorkbookEditor&)>& fill);
// The same for a fill that writes the copy at the target by its own means.
TTemplateCopyFill FillTemplateCopy(const std::filesystem::path& templ, const std::filesystem::path& target,
                                   const std::function<void()>& fill);

}  // namespace tarn
