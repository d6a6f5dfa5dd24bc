#pragma once
// Reading back a filled return workbook by sheet position, row and column,
// as the fill writes it.
#include <string>

#include "platform/Workbook.h"

namespace tarn::test {

// The cell's text ("" when empty); sheet, row and column count from 1.
inline std::string CellOf(TWorkbookReader& book, int sheet, int row, int column) {
  const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
  for (int r = 0; r < rows.RowCount(); ++r)
    if (rows.SheetRow(r) == row) return rows.Cell(r, column - 1);
  if (rows.HeaderSheetRow() != row || column > static_cast<int>(rows.Headers().size())) return {};
  return rows.Headers().at(static_cast<size_t>(column - 1));
}

}  // namespace tarn::test
