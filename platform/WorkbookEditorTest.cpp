#include "platform/WorkbookEditor.h"

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "testsupport/TestWorkbooks.h"

namespace tarn {
namespace {

// The sheet's cells as "row:a|b|c" lines, the header first.
std::string Dump(const TSheetRows& sheet, int columns) {
  std::string out;
  for (int c = 0; c < columns; ++c) out += (c ? "|" : "") + (c < static_cast<int>(sheet.Headers().size()) ? sheet.Headers()[static_cast<size_t>(c)] : std::string());
  for (int r = 0; r < sheet.RowCount(); ++r) {
    out += "\n" + std::to_string(sheet.SheetRow(r)) + ":";
    for (int c = 0; c < columns; ++c) out += (c ? "|" : "") + sheet.Cell(r, c);
  }
  return out;
}

TEST(WorkbookEditor, CellsWrittenInAnyOrderKeepTheRestOfTheWorkbook) {
  test::TScratchDir dir;
  const auto file = dir.path() / "book.xlsx";
  test::WriteXlsxWorkbook(file, {{"Help", {{"kept"}}}, {"Data", {{"Name", "Amount", "Note"}, {}, {"Old", 1.5, "x"}}}});
  {
    TWorkbookEditor book(file);
    ASSERT_EQ(book.SheetCount(), 2);
    // Rows and cells before, between and after the present ones.
    book.SetNumber(2, 5, 3, 0.25);
    book.SetText(2, 4, 2, "late");
    book.SetText(2, 3, 1, "New & <odd>");
    book.SetInteger(2, 3, 4, 14);
    book.SetText(2, 3, 3, "");  // blanked
    book.SetText(2, 2, 28, "AB");
    EXPECT_THROW(book.SetText(3, 1, 1, "no sheet"), EWorkbookError);
    EXPECT_THROW(book.SetText(2, 0, 1, "no row"), EWorkbookError);
    book.Save();
  }
  TWorkbookReader book(file);
  EXPECT_EQ(Dump(book.Sheet("Help"), 1), "kept");
  EXPECT_EQ(Dump(book.Sheet("Data"), 4), "Name|Amount|Note|\n"
                                          "2:|||\n"
                                          "3:New & <odd>|1.5||14\n"
                                          "4:|late||\n"
                                          "5:||0.25|");
  EXPECT_EQ(book.Sheet("Data").Cell(0, 27), "AB");
  EXPECT_EQ(ColumnLetters(1) + ColumnLetters(26) + ColumnLetters(27) + ColumnLetters(703), "AZAAAAA");
  EXPECT_THROW(TWorkbookEditor(dir.path() / "none.xlsx"), EWorkbookError);
}

// A part that unpacks past the limit is refused, however small it says it is.
TEST(WorkbookEditor, PartsPastTheLimitAreRefused) {
  test::TScratchDir dir;
  const auto file = dir.path() / "book.xlsx";
  std::vector<std::vector<test::TTestCell>> rows = {{"Amount"}};
  for (int r = 0; r < 300; ++r) rows.push_back({r});  // some 10 KB of sheet
  test::WriteXlsxWorkbook(file, {{"Data", rows}});
  const std::string tooLarge = file.string() + " is too large to read: it holds more than 2000 bytes of data";
  EXPECT_EQ(TWorkbookEditor(file, {2000, 100}).SheetCount(), 1);
  TWorkbookEditor book(file, {2000, 100});
  EXPECT_EQ(test::ErrorOf([&] { book.SetText(1, 1, 1, "x"); }), tooLarge);
  EXPECT_EQ(test::ErrorOf([&] { TWorkbookEditor(file, {100, 100}); }),
            file.string() + " is too large to read: it holds more than 100 bytes of data");
}

}  // namespace
}  // namespace tarn
