#pragma once
// Reading a workbook's sheets as text: .xlsx (an Office Open XML zip) and .xls
// (BIFF, through FreeXL), told apart by the file's first bytes whatever its name
// says. Every cell reads as the spreadsheet shows it: text as it stands, whole
// numbers without decimals, other numbers with up to 15 significant digits,
// cells formatted as dates in the system's short date (dd/MM/yyyy).
#include <filesystem>
#include <memory>
#include <string>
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

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int SheetRow(int row) const { return rows_.at(static_cast<size_t>(row)).sheetRow; }
  // The cell's text; empty for a cell the row does not have.
  const std::string& Cell(int row, int column) const;

 private:
  std::string name_, fileName_;
  std::vector<std::string> headers_;
  std::vector<TRow> rows_;
};

class TWorkbookReader {
 public:
  // Opens the file; EWorkbookError when it is missing or no workbook.
  explicit TWorkbookReader(const std::filesystem::path& file);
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
  std::unique_ptr<Impl> impl_;
};

// A number as a spreadsheet shows it in a general cell: "12", "12.5", "-0.25".
std::string SpreadsheetNumberText(double value);

}  // namespace tarn
