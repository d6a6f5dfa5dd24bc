// The workbook reader on a file a user picks for import (.xlsx or .xls, told
// apart by the first bytes) and the .xlsx editor opening it. Only read.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::InputFile(data, size, ".xlsx");
  try {
    const TWorkbookReader book(file);
    for (const auto& name : book.SheetNames()) {
      const TSheetRows sheet = book.Sheet(name);
      for (int r = 0; r < sheet.RowCount(); ++r)
        for (size_t c = 0; c < sheet.Headers().size(); ++c) sheet.Cell(r, static_cast<int>(c));
    }
  } catch (const EWorkbookError&) {
    // not a readable workbook: the message names the file
  }
  try {
    TWorkbookEditor editor(file);
    editor.SheetCount();
  } catch (const EWorkbookError&) {
  }
  return 0;
}
