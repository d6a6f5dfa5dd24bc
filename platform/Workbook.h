#pragma once
// Reading a workbook's sheets as text: .xlsx (an Office Open XML zip) and .xls
// (BIFF, through FreeXL), told apart by the file's first bytes whatever its name
// says. Every cell reads as the spreadsheet shows it: text as it stands, whole
// numbers without decimals, other numbers with up to 15 significant digits,
// cells formatted as dates in the system's short date (dd/MM/yyyy).
//
// Workbooks come from outside: a damaged or hostile one is refused with an
// EWorkbookError naming the file, never read into unbounded memory. Parts
// are read as streams; what the reader keeps is bounded by TWorkbookLimits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"

namespace tarn {

// A workbook that cannot be read, a sheet or a column it lacks; the text names the file.
class EWorkbookError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// One sheet: its first row with anything in it names the columns, the rows
// after it are the data. Rows with no cell filled are left out; each data row
// keeps its number in the sheet, for messages that point the user to it.
class TSheetRows {
 public:
  struct TRow {
    int sheetRow = 0;  // 1-based, as the spreadsheet numbers it
    std::vector<std::string> cells;
  };
  TSheetRows(std::string name, std::string fileName, std::vector<TRow> rows);

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Headers() const { return headers_; }
  // The first column whose header is name (without case, blanks around it
  // ignored); -1 when there is none.
  int ColumnOf(const std::string& name) const;
  // Like ColumnOf, but a missing column is an EWorkbookError naming it.
  int RequireColumn(const std::string& name) const;

  // The sheet row the headers stand on (1-based); 0 for a sheet with nothing in it.
  int HeaderSheetRow() const { return headerRow_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int SheetRow(int row) const { return rows_.at(static_cast<size_t>(row)).sheetRow; }
  // How many cells the row has, up to its last filled one.
  int CellCount(int row) const { return static_cast<int>(rows_.at(static_cast<size_t>(row)).cells.size()); }
  // The cell's text; empty for a cell the row does not have.
  const std::string& Cell(int row, int column) const;

 private:
  std::string name_, fileName_;
  std::vector<std::string> headers_;
  int headerRow_ = 0;
  std::vector<TRow> rows_;
};

// How much of a workbook the reader takes before it refuses it as too large.
struct TWorkbookLimits {
  static constexpr uint64_t kDefaultMaxSizeMB = 200;
  static constexpr uint64_t kDefaultMaxCells = 2'000'000;
  // The file, and the data of the parts read for one sheet once unpacked.
  uint64_t maxBytes = kDefaultMaxSizeMB << 20;
  // The cells of the sheet read, each row counted from column A to its last
  // cell; for .xls the cells every sheet declares, as FreeXL makes room for
  // them all. Also the most entries of the workbook's other tables (shared
  // strings, styles, sheets, relations).
  uint64_t maxCells = kDefaultMaxCells;

  // The limits set in that Setup.ini: [Workbook] MaxSizeMB and MaxCells; a
  // missing, empty or non-positive value keeps its default.
  static TWorkbookLimits FromSetup(const std::filesystem::path& setupIni);
};

class TWorkbookReader {
 public:
  // Opens the file; EWorkbookError when it is missing, no workbook, damaged
  // or past the limits.
  explicit TWorkbookReader(const std::filesystem::path& file, const TWorkbookLimits& limits = {});
  ~TWorkbookReader();
  TWorkbookReader(const TWorkbookReader&) = delete;
  TWorkbookReader& operator=(const TWorkbookReader&) = delete;

  const std::filesystem::path& FileName() const;
  const std::vector<std::string>& SheetNames() const;
  // The sheet of that name (without case), read whole; EWorkbookError when the
  // workbook has none.
  TSheetRows Sheet(const std::string& name) const;

  struct Impl;

 private:
  explicit TWorkbookReader(std::unique_ptr<Impl> impl);
  TSheetRows SheetAt(size_t index) const;
  friend std::vector<TSheetRows> ReadWorkbookBytes(std::string_view, const std::string&, const TWorkbookLimits&);
  std::unique_ptr<Impl> impl_;
};

// Every sheet of a workbook held in memory (the bytes of a .xlsx or .xls
// file), read as TWorkbookReader reads a file; name stands for the file in
// the messages. The entry for checking the reader against arbitrary input.
std::vector<TSheetRows> ReadWorkbookBytes(std::string_view bytes, const std::string& name = "workbook",
                                          const TWorkbookLimits& limits = {});

// The first sheet of a workbook as the spreadsheet shows it, the header row
// with the others: grid[r][c] is the cell of sheet row r + 1 and column c + 1;
// blank rows stay as empty rows. A file named .csv is read as comma-separated
// text (quotes around a cell keep its commas, doubled quotes a quote), any
// other through TWorkbookReader. A .csv is held to the same limits: its bytes,
// and its cells, each line's fields (a blank line one), counted as they are
// read; past one it is refused with an EWorkbookError naming the limit.
using TSheetGrid = std::vector<std::vector<std::string>>;
TSheetGrid ReadFirstSheet(const std::filesystem::path& file, const TWorkbookLimits& limits = {});
// A sheet as ReadFirstSheet gives it: the header row with the others, each
// at its place, blank rows as empty rows.
TSheetGrid SheetGrid(const TSheetRows& sheet);
// Comma-separated text read into rows of cells, as ReadFirstSheet reads a .csv
// file; name stands for the file in the messages.
TSheetGrid CsvRows(std::string_view text, const TWorkbookLimits& limits = {}, const std::string& name = "text");

// "<file> is too large to read: it holds more than 200 MB of data".
std::string WorkbookTooLargeText(const std::string& file, uint64_t maxBytes);
// "<file> is too large to read: there is not memory enough to hold it".
std::string FileTooLargeForMemoryText(const std::string& file);

// A number as a spreadsheet shows it in a general cell: "12", "12.5", "-0.25".
std::string SpreadsheetNumberText(double value);

}  // namespace tarn
