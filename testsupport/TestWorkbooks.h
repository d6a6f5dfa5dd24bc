#pragma once
// Workbooks that tests make for the programs that read them: .xlsx through
// libxlsxwriter, and .xls (BIFF8 in a compound file) through a small writer of
// our own, since no library here writes the old format.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

namespace tarn::test {

// One cell: text, a number, or a date (a serial number shown as dd/MM/yyyy).
struct TTestCell {
  enum class TKind { Empty, Text, Number, Date };
  TKind kind = TKind::Empty;
  std::string text;
  double number = 0;
  QDate date;

  TTestCell() = default;
  TTestCell(const char* t) : kind(TKind::Text), text(t) {}
  TTestCell(std::string t) : kind(TKind::Text), text(std::move(t)) {}
  TTestCell(double n) : kind(TKind::Number), number(n) {}
  TTestCell(int n) : kind(TKind::Number), number(n) {}
  TTestCell(QDate d) : kind(TKind::Date), date(d) {}
};

struct TTestSheet {
  std::string name;
  std::vector<std::vector<TTestCell>> rows;  // from row 1; an empty row leaves a blank row
};

// inlineStrings: text written in the cells themselves instead of the shared strings.
void WriteXlsxWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets,
                       bool inlineStrings = false);
void WriteXlsWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets);

}  // namespace tarn::test
