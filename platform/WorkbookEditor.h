#pragma once
// Filling cells of an existing .xlsx workbook in place: the shipped templates
// are copied and then written cell by cell. Sheets are taken by their position
// in the workbook, rows and columns by number (1 is the first). Everything the
// editor does not write (styles, other cells, other sheets) stays as it is.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Workbook.h"

namespace tarn {

class TWorkbookEditor {
 public:
  // Opens the file; EWorkbookError naming it when it is missing, no .xlsx, or
  // a part it reads unpacks past limits.maxBytes.
  explicit TWorkbookEditor(const std::filesystem::path& file, const TWorkbookLimits& limits = {});
  ~TWorkbookEditor();
  TWorkbookEditor(const TWorkbookEditor&) = delete;
  TWorkbookEditor& operator=(const TWorkbookEditor&) = delete;

  int SheetCount() const;
  // The sheets' names by position (the first is sheet 1).
  const std::vector<std::string>& SheetNames() const;
  // An empty text blanks the cell (its format stays). A sheet position or a
  // cell outside the workbook is an EWorkbookError.
  void SetText(int sheet, int row, int column, const std::string& text);
  void SetNumber(int sheet, int row, int column, double value);
  // A number shown in a number format ("0.00"): the cell keeps the rest of
  // its formatting (borders, fill, alignment).
  void SetNumber(int sheet, int row, int column, double value, const std::string& format);
  void SetInteger(int sheet, int row, int column, long long value);

  // What a cell holds as the file keeps it: a number ("1234.5") or a text,
  // and the code of its number format ("General" for a cell without one).
  struct TCellContent {
    bool number = false;
    std::string text;
    std::string format = "General";
  };
  TCellContent Content(int sheet, int row, int column);

  // A workbook saved as .xlsm carries the macro-enabled workbook's content
  // type (a spreadsheet refuses the ordinary one under that extension); the
  // change is written at Save.
  void MakeMacroEnabled();
  bool IsMacroEnabled();
  // Writes the changed sheets back into the file; nothing is written before.
  void Save();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// "A", "Z", "AA" for the columns 1, 26, 27.
std::string ColumnLetters(int column);

}  // namespace tarn
