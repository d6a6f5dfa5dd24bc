#pragma once
// What the masters' workbook imports share: their questions and closing
// messages, the test of a template's heading, and the count of the rows an
// import took.
#include <string>

#include "platform/Workbook.h"

namespace tarn {

// "To import data, Please copy data in our Excel Template given in template
// folder. Others format not allowed", two line breaks, "Sure To Import".
extern const char* const kImportFromTemplateQuestion;
// The same for a sheet the program exported: "To import data, Please export
// data first and fill or update then import. Others format not allowed" ...
extern const char* const kImportExportedQuestion;
extern const char* const kOldTemplateFile;  // "Old Template File"
extern const char* const kNoMoreRecords;    // "No More Records..."

struct TImportOutcome {
  int count = 0;  // the rows taken
};

// "Total <n> Record(s) Import...." (or "No More Records..." when no row was taken).
std::string ImportOutcomeText(const TImportOutcome& outcome);

// Whether the heading of the column reads name, without case and blanks around it.
bool HeadingIs(const TSheetRows& sheet, int column, const std::string& name);

}  // namespace tarn
