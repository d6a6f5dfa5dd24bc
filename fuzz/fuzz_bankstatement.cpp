// The bank statement import on a file a user picks: its bytes read as the
// .csv the import takes and, when they are a workbook's, as the workbook's
// first sheet, within small limits; every row then goes through the import's
// conversion of dates, amounts and sides, by a layout of one amount column
// with its Dr/Cr and by one of a debit and a credit column. Only read:
// nothing is posted.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Workbook.h"
#include "vouchers/BankStatementImport.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TWorkbookLimits limits{uint64_t{1} << 20, 100'000};
  std::vector<TSheetGrid> sheets;
  try {
    sheets.push_back(CsvRows(bytes, limits, "statement.csv"));
  } catch (const EWorkbookError&) {
    // past a limit: the message names it
  }
  try {
    const std::vector<TSheetRows> book = ReadWorkbookBytes(bytes, "statement.xlsx", limits);
    if (!book.empty()) sheets.push_back(SheetGrid(book.front()));
  } catch (const EWorkbookError&) {
    // not a readable workbook
  }
  static const TBankLayout layouts[] = {
      {1, "A", "B", "S", "C", "D", "", "", 1},
      {1, "B", "C", "M", "", "", "D", "E", 2},
      {1, "A", "Z", "S", "Z", "A", "", "", 1},
  };
  for (const TSheetGrid& grid : sheets) {
    const TCellText cell = [&grid](int row, int column) {
      const size_t r = static_cast<size_t>(row - 1), c = static_cast<size_t>(column - 1);
      return r < grid.size() && c < grid[r].size() ? grid[r][c] : std::string();
    };
    for (const TBankLayout& layout : layouts) {
      try {
        // A line without a date, or with an amount that is not finite or
        // passes thirteen digits, is a fault. A negative amount is read as it
        // stands: it is shown, and only the amounts above 0 are posted.
        for (const TBankStatementLine& line : ReadStatement(layout, cell, 7))
          if (!line.date.isValid() || !(std::fabs(line.debit) < 1e13) || !(std::fabs(line.credit) < 1e13))
            __builtin_trap();
      } catch (const EStatementError&) {
        // a row the statement cannot give: the message names it
      }
    }
  }
  return 0;
}
