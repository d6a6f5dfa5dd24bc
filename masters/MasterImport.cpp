/*
 * Supplies the wording shared by the masters' imports, and turns a row count or a sheet heading
 * into the answer the import dialogs act on.
 */
#include "masters/MasterImport.h"

#include <QString>

namespace tarn {

// Each question as it stands: its text, two line breaks, then "Sure To Import".
const char* const kImportFromTemplateQuestion =
    "To import data, Please copy data in our Excel Template given in template folder. Others format not "
    "allowed\n\nSure To Import";
// (likewise)
const char* const kImportExportedQuestion =
    "To import data, Please export data first and fill or update then import. Others format not allowed\n\nSure To "
    "Import";
const char* const kOldTemplateFile = "Old Template File";
const char* const kNoMoreRecords = "No More Records...";

// A count of 3 gives "Total 3 Record(s) Import....".
std::string ImportOutcomeText(const TImportOutcome& outcome) {
  return outcome.count > 0 ? "Total " + std::to_string(outcome.count) + " Record(s) Import...." : kNoMoreRecords;
}

// A column outside the sheet is simply no match. " Item Name " matches "item name", but only the
// sheet's side is trimmed, so name must come without outer blanks.
bool HeadingIs(const TSheetRows& sheet, int column, const std::string& name) {
  const auto& headers = sheet.Headers();
  if (column < 0 || column >= static_cast<int>(headers.size())) return false;
  return QString::fromStdString(headers[static_cast<size_t>(column)]).trimmed().toUpper() ==
         QString::fromStdString(name).toUpper();
}

}  // namespace tarn
