#pragma once
// Workbooks that tests make for the programs that read them: .xlsx through
// libxlsxwriter, and .xls (BIFF8 in a compound file) through a small writer of
// our own, since no library here writes the old format.
#include <QDate>

#include <cstdint>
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
// How the .xls file is laid out. The size every sheet declares of itself
// (0: the true one; a damaged or hostile file may declare far more than it
// holds), or no declaration at all; the workbook stream in the compound
// file's mini stream, as small files of some programs keep it.
struct TXlsLayout {
  uint32_t rows = 0;
  uint16_t columns = 0;
  bool dimension = true;
  bool miniStream = false;
};
void WriteXlsWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets,
                      const TXlsLayout& layout = {});

// An xlsx workbook of one sheet whose XML the test writes itself, to make
// damaged and hostile workbooks. A part is its head, its body repeated, then
// its tail, made while the zip compresses it: a sheet of hundreds of megabytes
// costs a few megabytes of file and no memory.
struct TXmlPart {
  std::string head, body;
  uint64_t repeat = 1;
  std::string tail;
  uint64_t Size() const { return head.size() + body.size() * repeat + tail.size(); }
};
// Without sharedStrings (an empty part) the workbook has no shared strings part.
void WriteXlsxFromXml(const std::filesystem::path& file, const std::string& sheetName, const TXmlPart& sheet,
                      const TXmlPart& sharedStrings = {});
// A sheet's XML: the rows before, body repeated, the rows after ("<row>...</row>...").
TXmlPart SheetXml(const std::string& before, const std::string& body = {}, uint64_t repeat = 0,
                  const std::string& after = {});

}  // namespace tarn::test
