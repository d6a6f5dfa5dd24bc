// Reading workbooks as text: both formats give the same cells, the format is
// told by the content, and a file, sheet or column that is not there says so.
#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <zip.h>

#include "platform/Workbook.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TestWorkbooks.h"

namespace tarn {
namespace {

using test::TTestCell;
using test::TTestSheet;

// Xlsx and XlsxInline both go to the xlsx writer and differ only in the flag it is given; Xls has
// a writer of its own.
enum class TFormat { Xlsx, XlsxInline, Xls };

// Every format gets the same sheets, so a parameterised test can hold one expected result for all
// three.
void Write(TFormat format, const std::filesystem::path& file, const std::vector<TTestSheet>& sheets) {
  if (format == TFormat::Xls) test::WriteXlsWorkbook(file, sheets);
  else test::WriteXlsxWorkbook(file, sheets, format == TFormat::XlsxInline);
}

// The sheet's cells as "row:a|b|c" lines, the header first (row 0).
std::string Dump(const TSheetRows& sheet) {
  // Only the rows the reader kept are printed, each under its number in the sheet and not its
  // index, so a row left out shows as a gap in the numbers.
  std::string out;
  for (const std::string& h : sheet.Headers()) out += (out.empty() ? "" : "|") + h;
  for (int r = 0; r < sheet.RowCount(); ++r) {
    out += "\n" + std::to_string(sheet.SheetRow(r)) + ":";
    for (size_t c = 0; c < sheet.Headers().size(); ++c) out += (c ? "|" : "") + sheet.Cell(r, static_cast<int>(c));
  }
  return out;
}

class WorkbookFormats : public ::testing::TestWithParam<TFormat> {
 protected:
  test::TScratchDir dir;
};

TEST_P(WorkbookFormats, CellsReadAsTheSpreadsheetShowsThem) {
  // The extension belongs to neither format, so it gives the reader no hint.
  const auto file = dir / "book.bin";
  // "Notes" comes first so that a reader which took the first sheet, whatever name was asked for,
  // would fail here.
  Write(GetParam(), file,
        {{"Notes", {{"ignored"}}},
         {"Sheet1",
          {{"Name", "Qty", "Rate", "When", "Note"},
           {"Ramesh & Sons", 2, 12.5, QDate(2025, 1, 15), "  spaced  "},
           {},  // a blank row is left out; the next keeps its own number
           {"Seema", -3, 0.1 + 0.2, QDate(2024, 4, 1), TTestCell()},
           {"Big", 9876543210.0, 1234567.891, "31/03/2025", "\xE0\xA4\x95 Hindi"}}}});
  TWorkbookReader book(file);
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Notes", "Sheet1"}));
  // The name is found whatever its case, and Name() gives it back as the file spells it.
  const TSheetRows sheet = book.Sheet("SHEET1");
  EXPECT_EQ(sheet.Name(), "Sheet1");
  // 0.1 + 0.2 is 0.30000000000000004 as a double and must still show as 0.3. A real date shows as
  // day/month/year, just like the date typed as text in the last row. The numbers run 2, 4, 5
  // because row 3 is blank, and the cell never filled in row 4 reads as empty.
  EXPECT_EQ(Dump(sheet),
            "Name|Qty|Rate|When|Note\n"
            "2:Ramesh & Sons|2|12.5|15/01/2025|  spaced  \n"
            "4:Seema|-3|0.3|01/04/2024|\n"
            "5:Big|9876543210|1234567.891|31/03/2025|\xE0\xA4\x95 Hindi");
  EXPECT_EQ(sheet.ColumnOf("qty"), 1);
  // Blanks around the wanted name are ignored as well as its case; columns count from 0, so "When"
  // is 3.
  EXPECT_EQ(sheet.ColumnOf(" WHEN "), 3);
  EXPECT_EQ(sheet.ColumnOf("Amount"), -1);
  // A column past the last reads as empty instead of throwing.
  EXPECT_EQ(sheet.Cell(0, 99), "");
}

TEST_P(WorkbookFormats, MissingSheetAndColumnAreNamed) {
  const auto file = dir / "book.bin";
  Write(GetParam(), file, {{"Data", {{"BillNo"}, {"1"}}}});
  TWorkbookReader book(file);
  // The sheet error repeats the name as it was asked for, while the column error below gives the
  // sheet's own spelling, "Data", though it was fetched as "data".
  EXPECT_EQ(test::ErrorOf([&] { book.Sheet("Sheet1"); }), "Sheet Sheet1 not found in " + file.string());
  const TSheetRows sheet = book.Sheet("data");
  EXPECT_EQ(test::ErrorOf([&] { sheet.RequireColumn("PartyID"); }),
            "Column 'PartyID' not found in sheet Data of " + file.string());
  EXPECT_EQ(sheet.RequireColumn("billno"), 0);
}

// Without the lambda the runs would be named by index, 0 to 2; with it a failure says which format
// broke.
INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFormats, ::testing::Values(TFormat::Xlsx, TFormat::XlsxInline, TFormat::Xls),
                         [](const auto& info) {
                           return std::string(info.param == TFormat::Xls          ? "Xls"
                                              : info.param == TFormat::XlsxInline ? "XlsxInlineStrings"
                                                                                  : "Xlsx");
                         });

// Each file carries the other format's extension, and its one cell names the writer that made it.
// A reader that trusted the extension would fail on both.
TEST(Workbook, FormatIsToldByContentNotByName) {
  test::TScratchDir dir;
  test::WriteXlsxWorkbook(dir / "really-xlsx.xls", {{"Sheet1", {{"A"}, {"from xlsx"}}}});
  test::WriteXlsWorkbook(dir / "really-xls.xlsx", {{"Sheet1", {{"A"}, {"from xls"}}}});
  EXPECT_EQ(TWorkbookReader(dir / "really-xlsx.xls").Sheet("Sheet1").Cell(0, 0), "from xlsx");
  EXPECT_EQ(TWorkbookReader(dir / "really-xls.xlsx").Sheet("Sheet1").Cell(0, 0), "from xls");
}

// The four files fail at different stages: opening, recognising the format, finding the main part,
// and reading the contents. The constructor alone must throw, as no sheet is asked for.
TEST(Workbook, FilesThatAreNoWorkbookAreRefusedWithTheirName) {
  test::TScratchDir dir;
  const auto missing = dir / "Sales_bill.xls";
  const auto text = dir.Write("text.xls", "BillNo,Qty\n1,2\n");
  // A zip that is no workbook.
  const auto other = dir / "other.xlsx";
  {
    int error = 0;
    zip_t* z = zip_open(other.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip is told not to take over the buffer (last argument 0) and reads it only in zip_close,
    // so the text has to live until then.
    static const char kText[] = "hello";
    zip_file_add(z, "readme.txt", zip_source_buffer(z, kText, 5, 0), ZIP_FL_OVERWRITE);
    // The archive is written to disk only here; without a successful close there would be no file
    // to refuse.
    ASSERT_EQ(zip_close(z), 0);
  }
  // A compound file whose stream is cut short.
  const auto cut = dir / "cut.xls";
  test::WriteXlsWorkbook(cut, {{"Sheet1", {{"A"}}}});
  // The first 1024 bytes stay as they were, so the file still begins like a compound file and is
  // refused as damaged, not as no workbook.
  std::filesystem::resize_file(cut, 1024);

  EXPECT_EQ(test::ErrorOf([&] { TWorkbookReader{missing}; }), "Cannot open " + missing.string());
  EXPECT_EQ(test::ErrorOf([&] { TWorkbookReader{text}; }), text.string() + " is not an Excel workbook");
  EXPECT_EQ(test::ErrorOf([&] { TWorkbookReader{other}; }),
            other.string() + " is not a readable workbook: it has no part xl/workbook.xml");
  EXPECT_EQ(test::ErrorOf([&] { TWorkbookReader{cut}; }), cut.string() + " is not a readable workbook: its contents are damaged");
}

TEST(Workbook, XlsxNumberFormatsTellDatesAndTimes) {
  test::TScratchDir dir;
  const auto file = dir / "formats.xlsx";
  // A spreadsheet date is a count of days with the time as a fraction: 30/12/1899 to 15/01/2025 is
  // 45672 days, and noon adds 0.5, giving the 45672.5 of the first case.
  const double noon = QDate(1899, 12, 30).daysTo(QDate(2025, 1, 15)) + 0.5;
  struct TCase {
    const char* format;  // nullptr: the built-in format of index
    int index;
    double value;
    const char* shown;
  };
  // The "d" in [Red] and in the quoted "Day " must not make a date of a number. "mm:ss" marks a
  // time, and 0.25 of a day is 06:00:00. Serials 59 and 61 stand either side of 60, the 29/02/1900
  // that Excel counts but the calendar lacks: 59 days from 30/12/1899 would be 27/02/1900, so the
  // smaller serial needs one day more to show 28/02/1900.
  const std::vector<TCase> cases = {
      {nullptr, 0, noon, "45672.5"},          {nullptr, 14, noon, "15/01/2025"},
      {nullptr, 22, noon, "15/01/2025 12:00:00"}, {nullptr, 20, noon, "12:00:00"},
      {"d-mmm-yy", 0, noon, "15/01/2025"},    {"dd/mm/yyyy hh:mm", 0, noon, "15/01/2025 12:00:00"},
      {"mm:ss", 0, 0.25, "06:00:00"},         {"0.00", 0, noon, "45672.5"},
      {"[Red]0.00", 0, 12.5, "12.5"},         {"\"Day \"0", 0, 3, "3"},
      {nullptr, 14, 59, "28/02/1900"},        {nullptr, 14, 61, "01/03/1900"},
  };
  lxw_workbook* wb = workbook_new(file.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
  worksheet_write_string(ws, 0, 0, "Value", nullptr);
  for (size_t i = 0; i < cases.size(); ++i) {
    lxw_format* f = workbook_add_format(wb);
    if (cases[i].format) format_set_num_format(f, cases[i].format);
    else format_set_num_format_index(f, static_cast<uint8_t>(cases[i].index));
    // Row 0 holds the header, so case i is written to row i + 1 and read back as data row i.
    worksheet_write_number(ws, static_cast<lxw_row_t>(i + 1), 0, cases[i].value, f);
  }
  // Closing writes the file and frees the workbook with its formats, so it must come before the
  // reader opens it.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  const TSheetRows sheet = TWorkbookReader(file).Sheet("Sheet1");
  // Stops the test when a row is missing, as the cases below would then be compared with the wrong
  // rows.
  ASSERT_EQ(sheet.RowCount(), static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(sheet.Cell(static_cast<int>(i), 0), cases[i].shown)
        << (cases[i].format ? cases[i].format : std::to_string(cases[i].index));
}

TEST(Workbook, NumbersShowAsAGeneralCellShowsThem) {
  // Negative zero loses its sign, 14 digits are written out in full, and very large or small
  // values take an exponent of at least two digits, as in 1.5E-07.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"},          {-0.0, "0"},       {12, "12"},      {-7, "-7"},           {12.5, "12.5"},
      {0.1 + 0.2, "0.3"}, {1e20, "1E+20"},  {1.5e-7, "1.5E-07"}, {180.36, "180.36"}, {99999999999999.0, "99999999999999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(SpreadsheetNumberText(value), text) << value;
}

}  // namespace
}  // namespace tarn
