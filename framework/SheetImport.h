#pragma once
// What the imports from workbooks share: a cell's text taken as a number the
// way a typed value is converted (with the same error texts), and the row
// number put before whatever a sheet row cannot be taken for, so that the
// user finds the row in the spreadsheet.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/DataSet.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Workbook.h"

namespace tarn {

// The sheet of an import's workbook, read within the limits the program's
// Setup.ini sets ([Workbook] MaxSizeMB, MaxCells). EWorkbookError naming the
// file when it is missing, damaged, past a limit or without the sheet; the
// import then writes nothing.
TSheetRows ReadImportSheet(const std::filesystem::path& workbook, const std::string& sheetName,
                           const std::filesystem::path& programFolder);

// Runs work on a file the user picked for an import (its reading, or the
// import of what was read); true when it ended well. Whatever the work is
// refused with, of any kind (the file damaged or past a limit, the memory
// running out while it is held), is shown in a box of that type and false
// returned: an import never ends the program over a file it is given.
bool RunOnPickedFile(const std::filesystem::path& file, const std::function<void()>& work,
                     TMsgDlgType type = TMsgDlgType::mtWarning);

// The trimmed text as a whole number; EDatabaseError "'<text>' is not a valid
// integer value" for an empty or any other text.
long long SheetWholeNumber(const std::string& text);
// The trimmed text as a number; EDatabaseError "'<text>' is not a valid
// floating point value" for an empty or any other text.
double SheetNumber(const std::string& text);
// An empty cell as 0, anything else as SheetNumber.
double SheetNumberOrZero(const std::string& text);

// Puts a cell's text into a text field whole. A text longer than the field
// holds is refused, EDatabaseError naming the sheet's column (its heading, or
// its letter) and the field's width: a name cut short could be taken for
// another's.
void SetSheetText(TField& field, const std::string& text, const TSheetRows& sheet, int column);

// "Row <n>: " and the text, n as the spreadsheet numbers the row.
std::string SheetRowText(const TSheetRows& sheet, int row, const std::string& text);

// Runs the work of one sheet row; a database error it raises names the row.
template <class F>
void AtSheetRow(const TSheetRows& sheet, int row, F&& work) {
  try {
    work();
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(SheetRowText(sheet, row, e.what()));
  }
}

}  // namespace tarn
