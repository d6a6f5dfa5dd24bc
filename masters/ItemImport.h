#pragma once
// Items of the open firm from a workbook laid out as the item template: new
// names become items with a dated GST rate (and their group, made when the
// firm has none of that name); names the firm has get their rates, units and
// opening stock of the year updated. One transaction: a quantity or value
// that is no number stops the import at its row and nothing of it stays.
#include <string>

#include "masters/MasterImport.h"
#include "platform/Connection.h"

namespace tarn {

extern const char* const kItemImportSheet;  // "Sheet1"

class TItemImport {
 public:
  TItemImport(TConnection& data, int firmID, int finYearID);
  // The first column is headed ITEM_CODE, in any letter case.
  static bool TemplateFits(const TSheetRows& sheet);
  // The count is of the items added; a rate that is no number or a unit the
  // list does not know leaves the item's own as it was, and is told.
  TImportOutcome Import(const TSheetRows& sheet);

 private:
  TConnection& data_;
  const int firmID_, finYearID_;
};

}  // namespace tarn
