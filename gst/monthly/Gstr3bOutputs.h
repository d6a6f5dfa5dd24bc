#pragma once
// What the month's GSTR-3B is delivered as: the named values of its workbook
// (filled into the shipped template), and the portal's JSON file. Both are
// made from one computation, so they never disagree.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/JsonBuilder.h"
#include "gst/monthly/Gstr3bMonth.h"

namespace tarn {

// The template in the program folder and the workbook in the report folder.
inline constexpr const char* kGstr3bTemplate = "TXM/_GSTR_3B.xlsx";
inline constexpr const char* kGstr3bWorkbook = "GSTR-3B.xlsx";
inline constexpr const char* kGstr3bYearWorkbook = "GSTR-3B (Yearly).xlsx";

using TNamedValues = std::vector<std::pair<std::string, std::string>>;

// The workbook's 123 values in their order, each a text ("0.00" for the
// amounts; the reverse charge in whole rupees). broughtForward: the
// utilization row's oITC_ columns (of the year's first GST month for the year).
TNamedValues Gstr3bNamedValues(const TGstr3bMonth& month, const TTaxHeads& broughtForward,
                               const std::string& monthName, const std::string& yearText);

// A row band of a template: the row whose placeholders read "<#band.field>"
// is written once per record, on that row and the rows under it, each cell
// taking the record's value of its field (the band row's other texts repeat
// on every record's row). Without records the band row is left empty.
struct TRowBand {
  std::string name;
  std::vector<TNamedValues> records;
};

// A workbook filled from its template: the cells of the template that hold
// "<#name>" take the value of that name (names without regard to case; a
// name without value leaves the cell empty), and each band its records. A
// band must be the last filled row of its sheet, as its records would
// otherwise overwrite what stands under it: such a template is refused. A
// placeholder in a cell with a number format ("0.00") takes a value that
// reads as a number as a number cell in that format, which a spreadsheet
// adds up; every other value goes in as text.
// Filled as every return's workbook is, and opened; false (told) when it
// could not be.
bool FillNamedTemplate(const std::filesystem::path& templ, const std::filesystem::path& output,
                       const TNamedValues& values, const std::vector<TRowBand>& bands = {});
// The computation's state lists of table 3.2 as the template reaches them:
// the bands "qUR", "qCP" and "qUIN", each record with StateID, StateName,
// Amount and Tax (the amounts "0.00").
std::vector<TRowBand> Gstr3bStateBands(const TGstr3bMonth& month);
// Writes the GSTR-3B template: the return's tables with a placeholder in
// every cell the values fill, the amounts' cells in the "0.00" format, and
// a sheet of each list of table 3.2.
void WriteGstr3bTemplate(const std::filesystem::path& file);

// The portal's JSON of the month.
TJsonBuilder Gstr3bJson(const TGstr3bMonth& month, const std::string& gstin);
// <report folder>/<Month>/GSTR3B_<Month>_<Year>.json
std::filesystem::path Gstr3bJsonFile(const std::string& reportFolder, const std::string& monthName, int year);

}  // namespace tarn
