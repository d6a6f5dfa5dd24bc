#include "flexreports/ReportOutput.h"

#include <QString>

#include <fstream>
#include <stdexcept>

namespace tarn {
namespace {

// The colours of the kinds, in the order of the colour table (index from 1).
const QColor kColours[] = {Qt::black, QColor(0, 0, 255), QColor(128, 0, 0), QColor(0, 128, 0), QColor(255, 0, 0)};

int ColourIndex(const QColor& c) {
  for (size_t i = 0; i < std::size(kColours); ++i)
    if (kColours[i] == c) return static_cast<int>(i) + 1;
  return 1;
}

// A line's text as rich text: the control characters escaped, and every
// character beyond ASCII as its Unicode number.
std::string RtfEscaped(const std::string& text) {
  std::string out;
  for (const char32_t u : QString::fromStdString(text).toStdU32String()) {
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      const auto units = QString::fromUcs4(&u, 1);
      for (const QChar unit : units) out += "\\u" + std::to_string(static_cast<short>(unit.unicode())) + "?";
    }
  }
  return out;
}

}  // namespace

TLineStyle StyleOf(TLineKind kind) {
  switch (kind) {
    case TLineKind::Firm: return {QColor(0, 0, 255), true, false};
    case TLineKind::Title: return {QColor(128, 0, 0), true, false};
    case TLineKind::GroupHeading: return {QColor(0, 128, 0), true, true};
    case TLineKind::Detail: return {Qt::black, false, false};
    case TLineKind::GroupTotal: return {QColor(255, 0, 0), true, false};
    default: return {Qt::black, true, false};
  }
}

std::string ReportText(const std::vector<TReportLine>& lines) {
  std::string text;
  for (const TReportLine& l : lines) text += l.text + "\n";
  return text;
}

std::string ReportRtf(const std::vector<TReportLine>& lines, int fontSize) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl;";
  for (const QColor& c : kColours)
    rtf += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
           std::to_string(c.blue()) + ";";
  rtf += "}\n\\f0\\fs" + std::to_string(fontSize * 2) + "\n";
  for (const TReportLine& l : lines) {
    if (l.text == kFormFeed) {
      rtf += "\\page\n";
      continue;
    }
    const TLineStyle s = StyleOf(l.kind);
    rtf += "\\pard\\plain\\f0\\fs" + std::to_string(fontSize * 2) + "\\cf" + std::to_string(ColourIndex(s.color)) +
           (s.bold ? "\\b" : "") + (s.italic ? "\\i" : "") + " " + RtfEscaped(l.text) + "\\par\n";
  }
  return rtf + "}\n";
}

TPrintDataWriter ReportPrintData(const std::vector<TReportLine>& lines, const TPageSetup& page) {
  TPrintDataWriter data;
  data.Section(MainSection());
  data.Key("SrNo", "1");
  int p = 0, n = 0;
  auto newPage = [&] {
    data.Section(GroupSection(++p));
    data.Key("SrNo", std::to_string(p));
    n = 0;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const TReportLine& l = lines[i];
    if (l.text == kFormFeed) {
      n = -1;  // the next line starts a page
      continue;
    }
    if (p == 0 || n < 0) newPage();
    data.Section(LeftRowSection(p, ++n));
    data.Key("SrNo", std::to_string(n));
    // Every line from the page's left edge with its blanks as they stand, so
    // that its columns keep to the others' whatever a line starts with.
    data.KeyWithBlanks("Text", l.text);
    data.Key("Kind", std::to_string(static_cast<int>(l.kind)));
    data.Key("Size", std::to_string(page.fontSize));
    data.Key("Lines", std::to_string(page.linesPerPage));
  }
  return data;
}

const char* ReportPrintIdentifier(const TPageSetup& page) { return page.landscape ? "FLEXREPORT_L" : "FLEXREPORT"; }

std::filesystem::path ReportFileName(const std::filesystem::path& folder, const std::string& reportName,
                                     const std::string& extension) {
  std::string name = reportName;
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 0x20)
      c = '_';
  return folder / (name + extension);
}

void WriteReportFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Can not create the file " + file.string());
  out << content;
  if (!out.flush()) throw std::runtime_error("Can not write the file " + file.string());
}

}  // namespace tarn
