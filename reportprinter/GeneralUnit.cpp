/*
 * Vets a print-data file before handing out a reader for it: it must be a named, regular, readable
 * file of valid UTF-8 with at least one bracketed line. The text read for these checks is then
 * dropped, and TIniPrintData gets only the path. Each refusal carries exitPrintData.
 */
#include "reportprinter/GeneralUnit.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include "platform/IniFile.h"
#include "reportprinter/ReportError.h"

namespace tarn::rep {
namespace {

// Reads values as Windows' profile routines give them: blanks around a value
// dropped, one pair of enclosing quotes removed, at most 2047 characters.
class TIniPrintData : public TPrintData {
 public:
  explicit TIniPrintData(const std::filesystem::path& file) : ini_(file) {}

  std::string ReadDataValue(const std::string& section, const std::string& key) const override {
    QString v = QString::fromStdString(ini_.ReadString(section, key, "")).trimmed();
    // The size test keeps a lone quote from matching itself. Blanks inside the quotes survive,
    // since trimming came first.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v.left(2047).toStdString();
  }

  bool IsSectionEmpty(const std::string& section) const override {
    // Trimmed again because quoted blanks survive ReadDataValue: a SrNo of "  " still counts as
    // empty.
    return QString::fromStdString(ReadDataValue(section, "SrNo")).trimmed().isEmpty();
  }

 private:
  TIniFile ini_;
};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
  throw EReportError(exitPrintData, "The print-data file " + file.string() + " " + why);
}

}  // namespace

std::unique_ptr<TPrintData> OpenPrintDataFile(const std::filesystem::path& file) {
  if (file.empty()) throw EReportError(exitPrintData, "No print-data file was named on the command line");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) Refuse(file, "does not exist");
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) Refuse(file, "cannot be read: " + in.errorString().toStdString());
  const QByteArray bytes = in.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  // NUL is valid UTF-8, so it needs its own test; hasError tells something only after the decoding
  // above.
  if (bytes.contains('\0') || utf8.hasError()) Refuse(file, "is damaged: it is not text");
  bool sectionSeen = false;
  for (const QString& line : text.split('\n')) {
    // Trimming also takes the CR of a CRLF line, which would otherwise hide the closing bracket.
    const QString t = line.trimmed();
    if (t.startsWith('[') && t.endsWith(']')) sectionSeen = true;
  }
  if (!sectionSeen) Refuse(file, "is damaged: it holds no section");
  return std::make_unique<TIniPrintData>(file);
}

}  // namespace tarn::rep
