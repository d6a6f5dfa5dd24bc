/*
 * Turns a rich text file, or a plain text one, into a small HTML page as UTF-8. The reader makes
 * one forward pass over the bytes: braces push and pop a stack of formats, control words change
 * the format on top or add a character, and visible characters come out as spans of one style. A
 * format marked hidden drops its text at the point of output, so skipped groups are still parsed
 * and their braces stay matched. A file without the rich text signature is escaped and shown as it
 * stands.
 */
#include "platform/RichText.h"

#include <QString>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace tarn {

namespace {

// The letters 0x80-0x9F of Windows-1252 that Latin-1 leaves as controls.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80-0x9F equal their Unicode code and pass through. For example \'93 gives index
// 0x13 of the table, the opening quote 0x201C.
char16_t FromCp1252(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c); }

// Groups whose text is never shown.
bool IsHiddenDestination(const std::string& word) {
  static const char* const hidden[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                       "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
                                       "listtable", "listoverridetable", "rsidtbl", "themedata", "fldinst",
                                       "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
                                       "generator", "filetbl", "revtbl", "pgdsctbl", "bkmkstart", "bkmkend"};
  for (const char* h : hidden)
    if (word == h) return true;
  return false;
}

// The state a group inherits from the one around it and loses at its closing brace. Equality
// compares only what shows in the style, so a change of skipAfterUnicode does not split a span.
struct TFormat {
  bool bold = false, italic = false, underline = false;
  bool hidden = false;
  int skipAfterUnicode = 1;
  bool operator==(const TFormat& o) const { return bold == o.bold && italic == o.italic && underline == o.underline; }
};

// Serves one call of Html: pos_ and out_ are not reset, so a second call would find the input used
// up.
class TRtfReader {
 public:
  explicit TRtfReader(const std::string& rtf) : in_(rtf) {}

  std::string Html() {
    std::vector<TFormat> stack{TFormat{}};
    size_t pendingSkip = 0;
    bool groupStart = false;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        // The copy carries the hidden mark into nested groups: a font table's inner groups stay
        // unseen too.
        stack.push_back(stack.back());
        groupStart = true;
        ++pos_;
        continue;
      }
      if (c == '}') {
        // The bottom format is never popped, so back() stays valid where the text has more closing
        // braces than opening ones.
        if (stack.size() > 1) stack.pop_back();
        groupStart = false;
        ++pos_;
        continue;
      }
      // Taken afresh at each turn, as a push may move the stack's storage.
      TFormat& f = stack.back();
      if (c == '\\') {
        const bool first = std::exchange(groupStart, false);
        ControlWord(f, first, pendingSkip);
        continue;
      }
      groupStart = false;
      ++pos_;
      if (c == '\r' || c == '\n') continue;
      if (pendingSkip > 0) {
        --pendingSkip;
        continue;
      }
      Emit(f, char16_t(static_cast<unsigned char>(c)));
    }
    CloseRun();
    return "<html><body>" + out_.toStdString() + "</body></html>";
  }

 private:
  // Reads one control word or symbol from its backslash on, leaving pos_ after it. groupStart is
  // true only where it comes first in its group, which is what gives \* its meaning.
  void ControlWord(TFormat& f, bool groupStart, size_t& pendingSkip) {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\'': {
          // At the end of the input this may be shorter than two digits, so pos_ moves by what was
          // really there.
          const std::string hex = in_.substr(pos_, 2);
          pos_ += hex.size();
          if (pendingSkip > 0) {
            --pendingSkip;
            return;
          }
          Emit(f, FromCp1252(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16))));
          return;
        }
        case '*': f.hidden = f.hidden || groupStart; return;  // a destination this reader does not know
        case '~': Emit(f, u'\u00A0'); return;
        case '_': Emit(f, u'-'); return;
        case '\\': case '{': case '}': Emit(f, char16_t(c)); return;
        case '\n': case '\r': Paragraph(f); return;
        default: return;  // \- and the other symbols show nothing
      }
    }
    std::string word;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) word += in_[pos_++];
    bool hasNumber = false;
    long number = 0;
    const size_t numberStart = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      ++pos_;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) ++pos_;
      number = std::strtol(in_.substr(numberStart, pos_ - numberStart).c_str(), nullptr, 10);
      hasNumber = true;
    }
    // Thus "\b bold" shows "bold" with no blank before it; a second blank would be text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    if (IsHiddenDestination(word)) {
      f.hidden = true;
      return;
    }
    // \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !hasNumber || number != 0;
    if (word == "par" || word == "line" || word == "page" || word == "sect") Paragraph(f);
    else if (word == "tab") Emit(f, u'\t');
    else if (word == "b") f.bold = on;
    else if (word == "i") f.italic = on;
    else if (word == "ul") f.underline = on;
    else if (word == "ulnone") f.underline = false;
    else if (word == "plain") f.bold = f.italic = f.underline = false;
    else if (word == "uc") f.skipAfterUnicode = static_cast<int>(number);
    else if (word == "u") {
      long code = number < 0 ? number + 65536 : number;
      Emit(f, char16_t(code));
      pendingSkip = static_cast<size_t>(f.skipAfterUnicode);
    } else if (word == "emdash") Emit(f, u'\u2014');
    else if (word == "endash") Emit(f, u'\u2013');
    else if (word == "bullet") Emit(f, u'\u2022');
    else if (word == "lquote") Emit(f, u'\u2018');
    else if (word == "rquote") Emit(f, u'\u2019');
    else if (word == "ldblquote") Emit(f, u'\u201C');
    else if (word == "rdblquote") Emit(f, u'\u201D');
  }

  void Paragraph(const TFormat& f) {
    if (f.hidden) return;
    CloseRun();
    out_ += "<br>\n";
    lastBlank_ = false;
  }

  // Opens a span only when a visible character needs it, so format changes with no text between
  // them leave no empty spans. Spans never nest: the old one is closed first.
  void Emit(const TFormat& f, char16_t ch) {
    if (f.hidden) return;
    if (!open_ || !(run_ == f)) {
      CloseRun();
      QString style;
      if (f.bold) style += "font-weight:bold;";
      if (f.italic) style += "font-style:italic;";
      if (f.underline) style += "text-decoration:underline;";
      out_ += "<span style=\"" + style + "\">";
      run_ = f;
      open_ = true;
    }
    // Blanks count in rich text: a run of them, and a tab, stay as wide.
    const bool blank = ch == u' ';
    switch (ch) {
      case u'&': out_ += "&amp;"; break;
      case u'<': out_ += "&lt;"; break;
      case u'>': out_ += "&gt;"; break;
      case u'\t': out_ += "&nbsp;&nbsp;&nbsp;&nbsp;"; break;
      // HTML folds a run of blanks into one, so each after the first becomes &nbsp;: three blanks
      // give " &nbsp;&nbsp;".
      case u' ': out_ += lastBlank_ ? "&nbsp;" : " "; break;
      default: out_ += QChar(ch);
    }
    lastBlank_ = blank;
  }

  void CloseRun() {
    if (open_) out_ += "</span>";
    open_ = false;
  }

  // Not a copy: the text must outlive the reader.
  const std::string& in_;
  size_t pos_ = 0;
  // Kept in UTF-16 until the end, so that surrogate halves added one at a time become one
  // character in UTF-8.
  QString out_;
  TFormat run_;
  bool open_ = false;
  bool lastBlank_ = false;
};

}  // namespace

std::string RtfToHtml(const std::string& rtf) { return TRtfReader(rtf).Html(); }

// Gives an empty string where the file can't be opened; an empty file gives a page with an empty
// body of text instead.
std::string RichTextFileHtml(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // Only a signature at the very first byte counts; other content is read as UTF-8, with its line
  // breaks kept by the pre element.
  if (content.rfind("{\\rtf", 0) == 0) return RtfToHtml(content);
  return "<html><body><pre>" + QString::fromUtf8(content).toHtmlEscaped().toStdString() + "</pre></body></html>";
}

}  // namespace tarn
