// Damaged and hostile workbooks: cells outside any sheet, parts that unpack
// to far more than the file, sheets that declare billions of cells. Each is
// refused with a message naming the file, within bounded memory; workbooks
// up to the limits read as before. The workbooks are made here, small.
#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <map>

#include "platform/CompoundFile.h"
#include "platform/IniFile.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"
#include "testsupport/BoundedMemory.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TestWorkbooks.h"

namespace tarn {
namespace {

using test::ReadWithin;
using test::SheetXml;
using test::TXmlPart;

std::string Inline(const std::string& ref, const std::string& text) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Shared strings of count items of that text.
TXmlPart Strings(uint64_t count, const std::string& text = "x") {
  return {"<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">",
          "<si><t>" + text + "</t></si>", count, "</sst>"};
}

// rows rows of columns cells each, "1" in every cell.
TXmlPart Grid(uint64_t rows, int columns) {
  std::string row = "<row>";
  for (int c = 0; c < columns; ++c) row += "<c><v>1</v></c>";
  return SheetXml("", row + "</row>", rows);
}

// What reading the sheet gives: its row count, or the message.
std::string Outcome(const std::function<TSheetRows()>& read) {
  try {
    return "rows " + std::to_string(read().RowCount());
  } catch (const EWorkbookError& e) {
    return e.what();
  }
}

std::string ReadXlsx(const std::filesystem::path& file, const TWorkbookLimits& limits) {
  return Outcome([&] { return TWorkbookReader(file, limits).Sheet("Sheet1"); });
}

TEST(HostileWorkbook, CellsOutsideTheSheetAreRefusedAsDamaged) {
  test::TScratchDir dir;
  const auto file = dir / "Sales_bill.xlsx";
  const std::string damaged = file.string() + " is not a readable workbook: its sheet Sheet1 has ";
  const std::string header = "<row r=\"1\">" + Inline("A1", "Name") + "</row>";
  const std::vector<std::pair<TXmlPart, std::string>> cases = {
      {SheetXml(header + "<row r=\"2\">" + Inline("ZZZZZZ2", "x") + "</row>"),
       damaged + "a cell beyond the last column XFD (ZZZZZZ2)"},
      {SheetXml(header + "<row r=\"2\">" + Inline("XFE2", "x") + "</row>"), damaged + "a cell beyond the last column XFD (XFE2)"},
      {SheetXml(header + "<row r=\"1048577\">" + Inline("A1048577", "x") + "</row>"),
       damaged + "a row beyond the last row 1048576 (row 1048577)"},
      {SheetXml(header + "<row r=\"99999999999\"/>"), damaged + "a row beyond the last row 1048576 (row 99999999999)"},
      // Rows and cells that follow the last without a reference of their own.
      {SheetXml(header + "<row r=\"1048576\"/><row/>"), damaged + "a row beyond the last row 1048576 (row 1048577)"},
      {SheetXml(header + "<row r=\"2\">", "<c><v>1</v></c>", 16385, "</row>"),
       damaged + "a cell beyond the last column XFD (row 2)"},
      // The last row and column themselves are the sheet's.
      {SheetXml(header + "<row r=\"1048576\">" + Inline("XFD1048576", "far") + "</row>"), "rows 1"},
      {SheetXml(header + "<row r=\"2\">", "<c><v>1</v></c>", 16384, "</row>"), "rows 1"},
  };
  for (const auto& [sheet, outcome] : cases) {
    test::WriteXlsxFromXml(file, "Sheet1", sheet);
    EXPECT_EQ(ReadXlsx(file, {}), outcome);
  }
  // The file that first showed it is a kilobyte and a half.
  test::WriteXlsxFromXml(file, "Sheet1", cases[0].first);
  EXPECT_LT(std::filesystem::file_size(file), 1600u);
  const TSheetRows far = [&] {
    test::WriteXlsxFromXml(file, "Sheet1", cases[6].first);
    return TWorkbookReader(file).Sheet("Sheet1");
  }();
  EXPECT_EQ(far.SheetRow(0), 1048576);
  EXPECT_EQ(far.Cell(0, 16383), "far");
}

// The cells of a sheet count from column A to each row's last cell; blank
// rows count nothing; the shared strings and every other table are bounded
// alike; what the parts unpack to is bounded for the whole reading.
TEST(HostileWorkbook, XlsxPastALimitIsRefusedUpToItRead) {
  test::TScratchDir dir;
  const auto file = dir / "book.xlsx";
  const std::string tooLarge = file.string() + " is too large to read: ";
  constexpr uint64_t kMB = 1 << 20;
  const std::string wide = "<row>" + Inline("CW1", "x") + "</row>";  // column 101
  struct TCase {
    TXmlPart sheet, strings;
    TWorkbookLimits limits;
    std::string outcome;
  };
  const TWorkbookLimits cells100{kMB, 100};
  const std::vector<TCase> cases = {
      {Grid(10, 10), {}, cells100, "rows 9"},
      {Grid(11, 10), {}, cells100, tooLarge + "its sheet Sheet1 holds more than 100 cells"},
      {SheetXml(wide), {}, cells100, tooLarge + "its sheet Sheet1 holds more than 100 cells"},
      {SheetXml("<row>" + Inline("CV1", "x") + "</row>"), {}, cells100, "rows 0"},
      // Blank rows and cells, however far they reach, hold nothing.
      {SheetXml("", "<row><c r=\"XFD1\"/><c r=\"XFC1\"><v> </v></c></row>", 1000, Grid(10, 10).body), {}, cells100,
       "rows 0"},
      {SheetXml("<row><c t=\"s\"><v>99</v></c></row>"), Strings(100), cells100, "rows 0"},
      {SheetXml("<row><c t=\"s\"><v>0</v></c></row>"), Strings(101), cells100,
       tooLarge + "its part xl/sharedStrings.xml holds more than 100 entries"},
      // A megabyte of sheet or of strings, unpacked from a few kilobytes.
      {Grid(kMB / 30, 1), {}, {kMB, 2'000'000}, "rows 34951"},
      {Grid(kMB / 20, 1), {}, {kMB, 2'000'000}, tooLarge + "it holds more than 1 MB of data"},
      {SheetXml(""), Strings(kMB / 10), {kMB, 2'000'000}, tooLarge + "it holds more than 1 MB of data"},
      // The strings read first count into the sheet's reading.
      {Grid(kMB / 40, 1), Strings(kMB / 30), {kMB, 2'000'000}, tooLarge + "it holds more than 1 MB of data"},
  };
  for (const TCase& c : cases) {
    test::WriteXlsxFromXml(file, "Sheet1", c.sheet, c.strings);
    EXPECT_EQ(ReadXlsx(file, c.limits), c.outcome) << c.sheet.Size() << " bytes of sheet";
  }
  // The file itself past the limit is refused unopened.
  test::WriteXlsxFromXml(file, "Sheet1", SheetXml(""));
  EXPECT_EQ(ReadXlsx(file, {std::filesystem::file_size(file) - 1, 100}),
            tooLarge + "it holds more than " + std::to_string(std::filesystem::file_size(file) - 1) + " bytes of data");
}

// FreeXL makes room for every cell each sheet declares when it opens the
// file: the declarations are checked before it does.
TEST(HostileWorkbook, XlsDeclaringMoreCellsThanTheLimitIsRefused) {
  test::TScratchDir dir;
  const auto file = dir / "book.xls";
  const std::string tooLarge = file.string() + " is too large to read: ";
  const std::vector<std::vector<test::TTestCell>> tenByTen(10, std::vector<test::TTestCell>(10, "x"));
  const std::vector<std::vector<test::TTestCell>> tenByEleven(10, std::vector<test::TTestCell>(11, "x"));
  std::vector<std::vector<test::TTestCell>> farCell(20000);
  farCell.front() = {"Name"};
  farCell.back().resize(200);
  farCell.back().back() = "far";
  struct TCase {
    std::vector<test::TTestSheet> sheets;
    test::TXlsLayout layout;
    uint64_t maxCells;
    std::string outcome;
  };
  const std::vector<TCase> cases = {
      {{{"Sheet1", tenByTen}}, {}, 100, "rows 9"},
      {{{"Sheet1", tenByTen}}, {.miniStream = true}, 100, "rows 9"},
      {{{"Sheet1", tenByEleven}}, {}, 100, tooLarge + "its sheets declare more than 100 cells"},
      // Every sheet counts, not only the one read.
      {{{"Sheet1", {{"a"}}}, {"Other", tenByTen}}, {}, 100, tooLarge + "its sheets declare more than 100 cells"},
      {{{"Sheet1", {{"a"}}}}, {.rows = 65536, .columns = 256}, 2'000'000, tooLarge + "its sheets declare more than 2000000 cells"},
      {{{"Sheet1", {{"a"}}}}, {.rows = 65536, .columns = 256, .miniStream = true}, 2'000'000,
       tooLarge + "its sheets declare more than 2000000 cells"},
      // A sheet that declares nothing is as large as its farthest cell.
      {{{"Sheet1", farCell}}, {.dimension = false}, 2'000'000, tooLarge + "its sheets declare more than 2000000 cells"},
      {{{"Sheet1", farCell}}, {.dimension = false}, 4'000'000, "rows 1"},
  };
  for (const TCase& c : cases) {
    test::WriteXlsWorkbook(file, c.sheets, c.layout);
    EXPECT_EQ(Outcome([&] { return TWorkbookReader(file, {200 << 20, c.maxCells}).Sheet("Sheet1"); }), c.outcome)
        << c.sheets.size() << " sheets, declared " << c.layout.rows << " x " << c.layout.columns;
  }
  test::WriteXlsWorkbook(file, {{"Sheet1", tenByTen}});
  EXPECT_EQ(Outcome([&] { return TWorkbookReader(file, {std::filesystem::file_size(file) - 1, 100}).Sheet("Sheet1"); }),
            tooLarge + "it holds more than " + std::to_string(std::filesystem::file_size(file) - 1) + " bytes of data");
}

// Damage in the compound file that FreeXL would read past a buffer on, or
// lose memory on, is refused before FreeXL opens the file.
TEST(HostileWorkbook, XlsWithADamagedCompoundFileIsRefused) {
  test::TScratchDir dir;
  const auto file = dir / "book.xls";
  constexpr size_t kRoot = 1024;  // the root's entry, first in the directory
  struct TCase {
    bool mini;
    std::function<void(std::string&)> damage;
    std::string why;
  };
  const std::vector<TCase> cases = {
      // The root's name said to be 10262 bytes long.
      {false, [](std::string& b) { b[kRoot + 65] = 0x28; }, "a name in its directory is longer than its field"},
      {true, [](std::string& b) { b[kRoot + 65] = 0x28; }, "a name in its directory is longer than its field"},
      // The last sector, of the mini stream, cut short.
      {true, [](std::string& b) { b.resize(b.size() - 100); }, "a sector lies beyond the end of the file"},
      // The mini stream said to be 4 KB, held in one sector.
      {true, [](std::string& b) { b[kRoot + 121] = 0x10; }, "its mini stream is shorter than it says"},
  };
  for (const TCase& c : cases) {
    test::WriteXlsWorkbook(file, {{"Sheet1", {{"A"}, {"x"}}}}, {.miniStream = c.mini});
    std::string bytes = test::ReadFile(file);
    ASSERT_EQ(bytes.substr(kRoot, 2), std::string("R\0", 2));
    c.damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string why;
    try {
      TCompoundFile(
          [&](uint64_t at, char* buffer, size_t size) {
            const size_t n = at < bytes.size() ? std::min<size_t>(size, bytes.size() - at) : 0;
            std::copy_n(bytes.data() + at, n, buffer);
            return n;
          },
          bytes.size());
    } catch (const ECompoundFileError& e) {
      why = e.what();
    }
    EXPECT_EQ(why, c.why) << "mini stream " << c.mini;
    EXPECT_EQ(Outcome([&] { return TWorkbookReader(file).Sheet("Sheet1"); }),
              file.string() + " is not a readable workbook: its contents are damaged");
  }
}

// FreeXL gives a sheet its cells where its DIMENSION record comes, in the
// sheet whose substream began last: a sheet given them twice, or left
// without while another began after it, is damage it cannot take.
TEST(HostileWorkbook, XlsWhoseSheetsCannotBePlacedIsRefused) {
  test::TScratchDir dir;
  const auto file = dir / "book.xls";
  const std::string damaged = file.string() + " is not a readable workbook: its contents are damaged";
  const std::vector<test::TTestSheet> two = {{"Sheet1", {{"A", "B"}, {"x", 1}}}, {"Other", {{"C"}, {"y"}}}};
  // The first sheet's end record made a record of no kind: the second's
  // beginning and DIMENSION then fall into the first.
  const auto firstSheetUnended = [](std::string bytes) {
    const std::string endThenBegin("\x0A\x00\x00\x00\x09\x08", 6);
    const size_t globalsEnd = bytes.find(endThenBegin);
    const size_t firstEnd = bytes.find(endThenBegin, globalsEnd + 1);
    if (firstEnd != std::string::npos) bytes[firstEnd] = 0;
    return bytes;
  };
  struct TCase {
    std::vector<test::TTestSheet> sheets;
    test::TXlsLayout layout;
    std::function<std::string(std::string)> damage;
    std::string outcome;
  };
  const std::vector<TCase> cases = {
      {two, {}, {}, "rows 1"},
      {two, {}, firstSheetUnended, damaged},
      {two, {.miniStream = true}, firstSheetUnended, damaged},
      // Only the last sheet may go without a DIMENSION.
      {{two[0]}, {.dimension = false}, {}, "rows 1"},
      {two, {.dimension = false}, {}, damaged},
  };
  for (const TCase& c : cases) {
    test::WriteXlsWorkbook(file, c.sheets, c.layout);
    if (c.damage) {
      const std::string bytes = c.damage(test::ReadFile(file));
      ASSERT_NE(bytes, test::ReadFile(file));
      std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(Outcome([&] { return TWorkbookReader(file).Sheet("Sheet1"); }), c.outcome)
        << c.sheets.size() << " sheets, mini stream " << c.layout.miniStream << ", dimension " << c.layout.dimension;
  }
}

TEST(HostileWorkbook, LimitsAreReadFromSetupIni) {
  test::TScratchDir dir;
  const auto ini = dir / "Setup.ini";
  const TWorkbookLimits none = TWorkbookLimits::FromSetup(ini);
  EXPECT_EQ(none.maxBytes, 200u << 20);
  EXPECT_EQ(none.maxCells, 2'000'000u);
  const std::vector<std::tuple<std::string, std::string, uint64_t, uint64_t>> cases = {
      {"50", "1000", 50u << 20, 1000},
      {"0", "-5", 200u << 20, 2'000'000},
      {"many", "", 200u << 20, 2'000'000},
      {"4096", "30000000", 4096ull << 20, 30'000'000},
      {"99999999", "99999999999", 1ull << 40, 1ull << 31},
  };
  for (const auto& [size, cells, bytes, count] : cases) {
    TIniFile setup(ini);
    setup.WriteString("Workbook", "MaxSizeMB", size);
    setup.WriteString("workbook", "maxcells", cells);
    const TWorkbookLimits limits = TWorkbookLimits::FromSetup(ini);
    EXPECT_EQ(limits.maxBytes, bytes) << size;
    EXPECT_EQ(limits.maxCells, count) << cells;
  }
}

// The bytes of a workbook read as its file reads, whichever the format.
TEST(HostileWorkbook, BytesReadAsTheFileReads) {
  test::TScratchDir dir;
  const std::vector<test::TTestSheet> sheets = {{"First", {{"A", "B"}, {"1", 2}}}, {"Second", {{"C"}, {"x"}}}};
  test::WriteXlsxWorkbook(dir / "book.xlsx", sheets);
  test::WriteXlsWorkbook(dir / "book.xls", sheets);
  for (const char* name : {"book.xlsx", "book.xls"}) {
    const std::vector<TSheetRows> read = ReadWorkbookBytes(test::ReadFile(dir / name), name);
    ASSERT_EQ(read.size(), 2u) << name;
    EXPECT_EQ(read[0].Name(), "First");
    EXPECT_EQ(read[0].Headers(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(read[0].Cell(0, 1), "2");
    EXPECT_EQ(read[1].Cell(0, 0), "x");
  }
  EXPECT_EQ(test::ErrorOf([] { ReadWorkbookBytes("BillNo,Qty\n", "pasted"); }), "pasted is not an Excel workbook");
  EXPECT_EQ(test::ErrorOf([&] { ReadWorkbookBytes(test::ReadFile(dir / "book.xls").substr(0, 1000), "cut"); }),
            "cut is not a readable workbook: its contents are damaged");
  EXPECT_EQ(test::ErrorOf([&] { ReadWorkbookBytes(test::ReadFile(dir / "book.xlsx"), "small", {100, 100}); }),
            "small is too large to read: it holds more than 100 bytes of data");
}

// Workbooks as large as the one that first showed it, at the default limits:
// refused in seconds, within a fraction of the memory they would unpack to.
TEST(HostileWorkbookDeathTest, RealSizeWorkbooksAreRefusedWithinBoundedMemory) {
  test::TScratchDir dir;
  const auto xlsx = dir / "huge.xlsx";
  const std::string tooLarge = xlsx.string() + " is too large to read: ";
  const std::string smallCells = "<row><c><v>1</v></c></row>";
  const std::string longText = "<row>" + Inline("A1", std::string(4000, 'x')) + "</row>";
  const auto started = std::chrono::steady_clock::now();
  // 300 MB of sheet XML of small cells in a few megabytes of file, refused
  // as soon as the zip tells what it unpacks to.
  test::WriteXlsxFromXml(xlsx, "Sheet1", SheetXml("", smallCells, 300'000'000 / smallCells.size()));
  EXPECT_LT(std::filesystem::file_size(xlsx), 3u << 20);
  test::ReadWithin(256u << 20, [&] { return ReadXlsx(xlsx, {}); }, tooLarge + "it holds more than 200 MB of data");
  // One that hides it: refused when what it unpacks passes the limit.
  test::WriteXlsxFromXml(xlsx, "Sheet1", SheetXml("", longText, 300'000'000 / longText.size()));
  test::DeclareZipEntrySize(xlsx, "xl/worksheets/sheet1.xml", 100);
  test::ReadWithin(768u << 20, [&] { return ReadXlsx(xlsx, {}); }, tooLarge + "it holds more than 200 MB of data");
  // 3 million cells in 50 MB.
  std::string tenCells = "<row>";
  for (int i = 0; i < 10; ++i) tenCells += "<c><v>1</v></c>";
  test::WriteXlsxFromXml(xlsx, "Sheet1", SheetXml("", tenCells + "</row>", 300'000));
  test::ReadWithin(768u << 20, [&] { return ReadXlsx(xlsx, {}); }, tooLarge + "its sheet Sheet1 holds more than 2000000 cells");
  // Two sheets that each declare the most a .xls sheet can hold.
  const auto xls = dir / "huge.xls";
  test::WriteXlsWorkbook(xls, {{"Sheet1", {{"a"}}}, {"Sheet2", {{"b"}}}}, {.rows = 65536, .columns = 256});
  test::ReadWithin(
      128u << 20, [&] { return Outcome([&] { return TWorkbookReader(xls).Sheet("Sheet1"); }); },
      xls.string() + " is too large to read: its sheets declare more than 2000000 cells");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// The bytes the process has taken from the heap and not given back.
size_t HeapInUse() { return mallinfo2().uordblks; }

// How many files the process holds open.
size_t OpenFiles() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

// Every sheet read, as "sheets 2, rows 7", or the message.
std::string ReadEverySheet(const std::filesystem::path& file) {
  try {
    const TWorkbookReader book(file);
    int rows = 0;
    for (const std::string& name : book.SheetNames()) rows += book.Sheet(name).RowCount();
    return "sheets " + std::to_string(book.SheetNames().size()) + ", rows " + std::to_string(rows);
  } catch (const EWorkbookError& e) {
    return e.what();
  }
}

std::string OpenToEdit(const std::filesystem::path& file) {
  try {
    return "sheets " + std::to_string(TWorkbookEditor(file).SheetCount());
  } catch (const EWorkbookError& e) {
    return e.what();
  }
}

// Inputs that once crashed a reader, leaked or took gigabytes, kept with the
// fuzz targets: each is refused with its own message by the reader and the
// editor alike, or read as far as it holds, within bounded memory, leaving no
// file open. Every input kept there has its outcome here.
TEST(HostileWorkbookDeathTest, KeptInputsAreRefusedCleanly) {
  const std::filesystem::path kept = TARN_KEPT_INPUTS;
  struct TOutcome {
    std::string reader, editor;  // after the file's name
    size_t libraryLoses = 0;     // bytes a reading that FreeXL itself never frees
  };
  const std::string damaged = " is not a readable workbook: its contents are damaged";
  const std::string damagedSheet = " is not a readable workbook: its sheet Sheet1 has ";
  const std::string tooLarge = " is too large to read: it holds more than 200 MB of data";
  const std::string noEdit = "Cannot open the workbook ";
  const std::map<std::string, TOutcome> outcomes = {
      // A directory entry's name longer than its field.
      {"workbook-xls-freexl-reads-past-stack-buffer", {damaged, noEdit}},
      // The second sheet's substream swallowed by a damaged record, so it never
      // gets its DIMENSION while the first has had its own.
      {"workbook-xls-freexl-leaks-cells-of-a-sheet-left-without-dimension", {damaged, noEdit}},
      // Its mini stream's sector cut short at the end of the file.
      {"workbook-xls-freexl-leaks-mini-stream-cut-short", {damaged, noEdit}},
      // Its stream named "Workbook" and two NULs, so that its sheets went unchecked.
      {"workbook-xls-freexl-takes-a-stream-name-with-trailing-nuls", {damaged, noEdit}},
      // A DIMENSION of no bytes, read from the record before: 4294967295 rows of no columns.
      {"workbook-xls-declares-4-billion-rows-of-no-columns",
       {" is not a readable workbook: its sheet Sales has a row beyond the last row 65536 (row 4294967295)", noEdit}},
      // A shared string's header says 65535 characters and runs past its record.
      {"workbook-xls-freexl-reads-past-a-shared-string-header", {damaged, noEdit}},
      {"workbook-xls-declares-16M-cells", {" is too large to read: its sheets declare more than 2000000 cells", noEdit}},
      // The workbook part says it unpacks to 4 GB.
      {"workbook-xlsx-editor-allocates-declared-4GB",
       {" is not a readable workbook: its part xl/_rels/workbook.xml.rels cannot be read", tooLarge}},
      // Its styles damaged: <tableStyles count="0" defaultTiagonal/>.
      {"workbook-xlsx-reader-leaks-zip-on-bad-part",
       {" is not a readable workbook: its part xl/styles.xml is not well-formed XML (the attribute defaultTiagonal of "
        "<tableStyles> has no value at byte 917)",
        "sheets 2"}},
      {"workbook-xlsx-cell-past-last-column", {damagedSheet + "a cell beyond the last column XFD (ZZZZZZ2)", "sheets 1"}},
      {"workbook-xlsx-row-past-last-row", {damagedSheet + "a row beyond the last row 1048576 (row 99999999999)", "sheets 1"}},
      // The sheet says it unpacks to 4 GB; the editor reads no sheet at opening.
      {"workbook-xlsx-sheet-declares-4GB", {tooLarge, "sheets 1"}},
      // Two records for each of its date cells: read, the second holds. FreeXL
      // keeps the first one's text, which freexl_close never frees: two dates.
      {"workbook-xls-freexl-leaks-a-date-cell-given-twice", {"sheets 1, rows 3", noEdit, 128}},
  };
  size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kept)) {
    const std::filesystem::path file = entry.path();
    const std::string name = file.filename().string();
    if (!name.starts_with("workbook-")) continue;  // another reader's
    ++seen;
    const auto found = outcomes.find(name);
    ASSERT_TRUE(found != outcomes.end()) << name << " is kept without its outcome";
    const auto& [reader, editor, libraryLoses] = found->second;
    // An outcome of sheets is the file read, not refused.
    const auto told = [&](const std::string& outcome) {
      return outcome.starts_with("sheets") ? outcome : outcome == noEdit ? noEdit + file.string() : file.string() + outcome;
    };
    const std::string readerOutcome = told(reader), editorOutcome = told(editor);
    const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    const int before = failures();
    test::ReadWithin(
        256u << 20, [&] { return ReadEverySheet(file) + " | " + OpenToEdit(file); },
        readerOutcome + " | " + editorOutcome);
    if (failures() != before) continue;  // read here, it could take all the memory there is
    const size_t open = OpenFiles();
    EXPECT_EQ(ReadEverySheet(file), readerOutcome) << name;
    EXPECT_EQ(OpenToEdit(file), editorOutcome) << name;
    EXPECT_EQ(OpenFiles(), open) << name << " left a file open";
    // Memory a reading loses adds up over many readings.
    const size_t heap = HeapInUse();
    for (int i = 0; i < 100; ++i) {
      ReadEverySheet(file);
      OpenToEdit(file);
    }
    EXPECT_LT(HeapInUse(), heap + 4096 + 100 * libraryLoses)
        << name << " lost memory: " << (HeapInUse() - heap) / 100 << " bytes a reading";
  }
  EXPECT_EQ(seen, outcomes.size()) << "an input with an outcome here is no longer kept";
}

// Limits raised past what the memory holds: the reading runs out of memory
// and says so instead of ending the program.
TEST(HostileWorkbookDeathTest, RunningOutOfMemoryIsToldAsTooLarge) {
  test::TScratchDir dir;
  const auto xlsx = dir / "huge.xlsx";
  test::WriteXlsxFromXml(xlsx, "Sheet1", SheetXml("", "<row>" + Inline("A1", std::string(4000, 'x')) + "</row>", 50'000));
  test::ReadWithin(
      128u << 20, [&] { return ReadXlsx(xlsx, {uint64_t{1} << 40, uint64_t{1} << 40}); },
      xlsx.string() + " is too large to read: there is not memory enough to hold it");
}

// What reading a .csv file gives: its rows and cells, or the message.
std::string ReadCsv(const std::filesystem::path& file, const TWorkbookLimits& limits = {}) {
  try {
    const TSheetGrid grid = ReadFirstSheet(file, limits);
    size_t cells = 0;
    for (const auto& row : grid) cells += row.size();
    return "rows " + std::to_string(grid.size()) + ", cells " + std::to_string(cells);
  } catch (const EWorkbookError& e) {
    return e.what();
  }
}

// Comma-separated text is held to the workbook limits as it is read: its
// bytes, and its cells, each line's fields (a blank line one).
TEST(HostileCsv, LimitsCountTheFieldsOfEveryLine) {
  const std::string text = "Date,Amount\n\n05/04/2024,\"1,000\"\r\n";  // 5 cells, 33 bytes
  EXPECT_EQ(CsvRows(text, {33, 5}), (TSheetGrid{{"Date", "Amount"}, {}, {"05/04/2024", "1,000"}}));
  EXPECT_EQ(test::ErrorOf([&] { CsvRows(text, {33, 4}, "pasted.csv"); }),
            "pasted.csv is too large to read: it holds more than 4 cells");
  EXPECT_EQ(test::ErrorOf([&] { CsvRows(text, {32, 5}, "pasted.csv"); }),
            "pasted.csv is too large to read: it holds more than 32 bytes of data");
  EXPECT_EQ(test::ErrorOf([] { CsvRows(std::string(5, '\n'), {100, 4}); }),
            "text is too large to read: it holds more than 4 cells");
  // A file read in pieces reads as the text at once, wherever the seams fall:
  // in a doubled quote, between the two characters of a line break.
  test::TScratchDir dir;
  const std::string unit = "a,\"b \"\"q\"\"\",c\r\n";
  for (size_t shift = 0; shift < unit.size(); ++shift) {
    std::string text = "\xEF\xBB\xBF" + std::string(shift, ' ');
    while (text.size() < (3u << 16)) text += unit;
    text += "last";
    const TSheetGrid grid = ReadFirstSheet(dir.Write("pieces.csv", text));
    ASSERT_EQ(grid, CsvRows(text)) << shift;
    EXPECT_EQ(grid[1], (std::vector<std::string>{"a", "b \"q\"", "c"}));
    EXPECT_EQ(grid.back(), std::vector<std::string>{"last"});
  }
}

// The files that first showed it, at the default limits, each read in a
// child of bounded memory: refused with the limit's message in seconds, where
// 20 MB of line breaks took 1.6 GB and 150 MB ended the program.
TEST(HostileCsvDeathTest, FilesPastTheLimitsAreRefusedWithinBoundedMemory) {
  test::TScratchDir dir;
  const auto csv = dir / "statement.csv";
  const std::string tooLarge = csv.string() + " is too large to read: ";
  auto fill = [&](uint64_t bytes, char c) {
    std::ofstream out(csv, std::ios::binary | std::ios::trunc);
    const std::string block(1 << 20, c);
    for (uint64_t written = 0; written < bytes; written += block.size())
      out.write(block.data(), static_cast<std::streamsize>(std::min<uint64_t>(block.size(), bytes - written)));
  };
  struct TCase {
    const char* what;
    std::function<void()> make;
    uint64_t room;
    std::string message;
  };
  const TCase cases[] = {
      {"20 MB of line breaks", [&] { fill(20u << 20, '\n'); }, 256u << 20, tooLarge + "it holds more than 2000000 cells"},
      {"150 MB of commas", [&] { fill(150u << 20, ','); }, 256u << 20, tooLarge + "it holds more than 2000000 cells"},
      {"150 MB in one cell", [&] { fill(150u << 20, 'x'); }, 256u << 20,
       tooLarge + "there is not memory enough to hold it"},
      {"past 200 MB", [&] { std::filesystem::resize_file(csv, (200u << 20) + 1); }, 64u << 20,
       tooLarge + "it holds more than 200 MB of data"},
  };
  const auto started = std::chrono::steady_clock::now();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    test::ReadWithin(c.room, [&] { return ReadCsv(csv); }, c.message);
  }
  // Up to the limits a file reads: 2,000,000 cells of one line each.
  fill(2'000'000, '\n');
  test::ReadWithin(256u << 20, [&] { return ReadCsv(csv); }, "rows 2000000, cells 0");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

}  // namespace
}  // namespace tarn
