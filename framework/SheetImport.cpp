#include "framework/SheetImport.h"

#include <QString>

#include <charconv>
#include <cmath>

#include "platform/Paths.h"
#include "platform/WorkbookEditor.h"

namespace tarn {

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

TSheetRows ReadImportSheet(const std::filesystem::path& workbook, const std::string& sheetName,
                           const std::filesystem::path& programFolder) {
  const TWorkbookReader book(workbook, TWorkbookLimits::FromSetup(ProgramPath(programFolder, "Setup.ini")));
  return book.Sheet(sheetName);
}

bool RunOnPickedFile(const std::filesystem::path& file, const std::function<void()>& work, TMsgDlgType type) {
  std::string refusal;
  try {
    work();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const EDatabaseError& e) {
    refusal = e.what();
  } catch (const std::bad_alloc&) {
    refusal = FileTooLargeForMemoryText(file.string());
  } catch (const std::exception& e) {
    // A workbook the reader cannot read is told in the reader's words; nothing is imported.
    refusal = file.string() + " cannot be read: " + e.what();
  }
  MessageDlg(refusal, type, mbOK);
  return false;
}

long long SheetWholeNumber(const std::string& text) {
  const std::string t = Trim(text);
  long long n = 0;
  const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, t.data() + t.size(), n);
  // The conversion error an import stops with at the cell's row.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw EDatabaseError("'" + text + "' is not a valid integer value");
  return n;
}

double SheetNumber(const std::string& text) {
  const std::string t = Trim(text);
  double d = 0;
  const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, t.data() + t.size(), d);
  // (likewise)
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d))
    throw EDatabaseError("'" + text + "' is not a valid floating point value");
  return d;
}

double SheetNumberOrZero(const std::string& text) { return Trim(text).empty() ? 0 : SheetNumber(text); }

void SetSheetText(TField& field, const std::string& text, const TSheetRows& sheet, int column) {
  if (!field.HoldsWhole(text)) {
    const auto& headings = sheet.Headers();
    const std::string heading = column >= 0 && static_cast<size_t>(column) < headings.size() ? Trim(headings[column]) : "";
    // A text cut to its column would be imported short without a word: the import is refused, naming it.
    throw EDatabaseError((heading.empty() ? "Column " + ColumnLetters(column + 1) : heading) + " '" + text +
                         "' is longer than " + std::to_string(field.Size()) + " characters");
  }
  field.SetAsString(text);
}

std::string SheetRowText(const TSheetRows& sheet, int row, const std::string& text) {
  return "Row " + std::to_string(sheet.SheetRow(row)) + ": " + text;
}

}  // namespace tarn
