#include "platform/WorkbookEditor.h"

#include <gtest/gtest.h>

#include <tuple>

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

// Amounts in the "0.00" format: number cells in that format, the cell's own
// style otherwise kept; a text stays a text. The reader shows each number as
// the file holds it.
TEST(WorkbookEditor, NumbersInAFormatAreNumberCellsThatKeepTheirStyle) {
  test::TScratchDir dir;
  const auto file = dir.path() / "book.xlsx";
  test::WriteXlsxWorkbook(file, {{"Data", {{"Name", "Amount"}, {"Old", 1.5}, {"Rate", 12}}}});
  {
    TWorkbookEditor book(file);
    EXPECT_EQ(book.Content(1, 1, 1).text, "Name");  // a shared string
    EXPECT_FALSE(book.Content(1, 1, 1).number);
    EXPECT_TRUE(book.Content(1, 2, 2).number);
    EXPECT_EQ(book.Content(1, 9, 9).text, "");  // a cell the sheet lacks is not made by looking
    book.SetNumber(1, 2, 2, 1234.5, "0.00");
    book.SetNumber(1, 3, 2, -20, "0.00");
    book.SetNumber(1, 4, 2, 7.125, "#,##0.000");
    book.SetText(1, 5, 2, "1234.50");
    book.Save();
  }
  TWorkbookEditor book(file);
  const std::vector<std::tuple<int, bool, std::string, std::string>> cells = {
      {2, true, "1234.5", "0.00"}, {3, true, "-20", "0.00"}, {4, true, "7.125", "#,##0.000"}, {5, false, "1234.50", "General"}};
  for (const auto& [row, number, text, format] : cells) {
    const auto content = book.Content(1, row, 2);
    EXPECT_EQ(content.number, number) << row;
    EXPECT_EQ(content.text, text) << row;
    EXPECT_EQ(content.format, format) << row;
  }
  EXPECT_EQ(TWorkbookReader(file).Sheet("Data").Cell(0, 1), "1234.5");
  EXPECT_FALSE(book.IsMacroEnabled());
}

// A macro workbook's content type, kept by a later fill.
TEST(WorkbookEditor, AWorkbookMadeMacroEnabledKeepsItsTypeThroughAFill) {
  test::TScratchDir dir;
  const auto file = dir.path() / "book.xlsm";
  test::WriteXlsxWorkbook(file, {{"Data", {{"Name"}}}});
  {
    TWorkbookEditor book(file);
    book.MakeMacroEnabled();
    book.Save();
  }
  {
    TWorkbookEditor book(file);
    EXPECT_TRUE(book.IsMacroEnabled());
    book.SetNumber(1, 2, 1, 5, "0.00");
    book.Save();
  }
  TWorkbookEditor book(file);
  EXPECT_TRUE(book.IsMacroEnabled());
  EXPECT_TRUE(book.Content(1, 2, 1).number);
  EXPECT_EQ(TWorkbookReader(file).Sheet("Data").Cell(0, 0), "5");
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
