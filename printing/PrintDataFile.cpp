/*
 * Writes and reads the sectioned key=value text that carries print data. Lines are checked and
 * folded as they are added, closed with an end marker, encoded as Windows-1252 or else as UTF-8
 * with a mark, and put in place by a rename. Loading checks size and marker first, turns the bytes
 * into UTF-8 and lets Parse fill one map per section under lower-cased names. Writers and readers
 * meet through the section-name helpers, and a TSectionCursor walks a numbered family up to the
 * first section without SrNo, so a gap hides whatever follows it; NumberingFaults reports such
 * gaps.
 */
#include "printing/PrintDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

#include "platform/Paths.h"

namespace tarn {
namespace {

// ---- Text encodings --------------------------------------------------------

constexpr char32_t kReplacement = 0xFFFD;
// The UTF-8 byte-order mark some editors write first.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80..0x9F; the five bytes it leaves free stand for the
// control characters of the same number, as Windows reads them.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decoding does not fail: a byte that starts no complete sequence becomes one replacement
// character, and reading resumes at the very next byte, so a damaged letter does not swallow the
// sound text behind it.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte tell how many bytes follow; -1 marks a byte that cannot start
    // a character, such as a stray continuation byte.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
      out += kReplacement;
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      // Each further byte adds six bits. For E0 AA 95 the value runs 0, 0x2A, 0xA95, which is the
      // Gujarati letter ka.
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out += kReplacement;
      ++i;
      continue;
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The inverse of the decoding above: U+00E9 becomes C3 (0xC0 | 3) and A9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

// The Windows-1252 byte of a character; -1 when the code page lacks it.
int Cp1252Byte(char32_t c) {
  // Below 0x80 and from 0xA0 to 0xFF the code page and Unicode agree; only the 32 places between
  // need the table, where U+20AC is found at index 0 and gives byte 0x80.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

char32_t Cp1252Char(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// stay intact. Section and key lookups depend on writing and reading the maps through this same
// function.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(const std::string& s) {
  size_t from = 0, to = s.size();
  while (from < to && IsBlank(s[from])) ++from;
  while (to > from && IsBlank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

// The value as the profile reader returns it.
std::string ReadValue(const std::string& raw) {
  std::string v = TrimBlanks(raw);
  // Blanks are trimmed before the quotes come off, so blanks inside the quotes survive. One pair
  // at most is removed, and a lone quote character stays as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  std::u32string chars = DecodeUtf8(v);
  // The limit counts characters, not bytes, so a cut cannot fall inside a multi-byte character.
  if (chars.size() > kPrintDataValueLimit) {
    chars.resize(kPrintDataValueLimit);
    return EncodeUtf8(chars);
  }
  return v;
}

// Rejects names that would not come back from Parse as written: blanks at the ends are trimmed
// there, and brackets or an equals sign would shift where the name ends.
void CheckName(const std::string& name, const char* what, const std::string& forbidden) {
  bool bad = name.empty() || name != TrimBlanks(name);
  for (char32_t c : DecodeUtf8(name))
    if (IsControl(c) || (c < 0x80 && forbidden.find(static_cast<char>(c)) != std::string::npos)) bad = true;
  if (bad) throw std::invalid_argument(std::string("not a print-data ") + what + ": \"" + name + "\"");
}

std::string Numbered(const char* family, std::initializer_list<int> numbers) {
  std::string out = family;
  for (int n : numbers) out += "-" + std::to_string(n);
  return out;
}

std::string TooLarge() { return "it is larger than " + std::to_string(kPrintDataFileLimit >> 20) + " MB"; }

}  // namespace

// ---- Writing -----------------------------------------------------------------

std::string FoldPrintDataValue(const std::string& value) {
  // A value must stay on one line, since Parse would take the text after a break for a new line.
  // "A\r\nB" is written as "A B", and a tab becomes a blank.
  std::u32string chars = DecodeUtf8(value);
  std::u32string out;
  out.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') ++i;  // CR LF is one break
    out += IsControl(c) ? U' ' : c;
  }
  return EncodeUtf8(out);
}

void TPrintDataWriter::Section(const std::string& name) {
  // The check throws before anything is stored, so a refused name leaves the lines and the current
  // section as they were.
  CheckName(name, "section", "[]=");
  lines_.push_back("[" + name + "]");
  inSection_ = true;
}

void TPrintDataWriter::Key(const std::string& key, const std::string& value) {
  if (!inSection_) throw std::logic_error("print-data key " + key + " outside a section");
  CheckName(key, "key", "[]=");
  lines_.push_back(key + "=" + FoldPrintDataValue(value));
}

// The reader trims plain values; the quotes keep leading and trailing blanks, and ReadValue takes
// them off again.
void TPrintDataWriter::KeyWithBlanks(const std::string& key, const std::string& value) { Key(key, "\"" + value + "\""); }

void TPrintDataWriter::Blank() { lines_.emplace_back(); }

// Works on a copy, so the marker is not stored and more sections can be written after a call.
std::vector<std::string> TPrintDataWriter::Lines() const {
  std::vector<std::string> lines = lines_;
  lines.emplace_back(kPrintDataEndMarker);
  return lines;
}

std::string TPrintDataWriter::Bytes() const {
  std::string text;
  for (const auto& line : Lines()) text += line + "\r\n";
  const std::u32string chars = DecodeUtf8(text);
  std::string ansi;
  ansi.reserve(chars.size());
  for (char32_t c : chars) {
    const int b = Cp1252Byte(c);
    // One character outside the code page switches the whole file to UTF-8; the mark in front is
    // what tells FromBytes which of the two encodings it has.
    if (b < 0) return kUtf8Mark + EncodeUtf8(chars);
    ansi += static_cast<char>(b);
  }
  return ansi;
}

void TPrintDataWriter::SaveToFile(const std::filesystem::path& path) const {
  const std::string bytes = Bytes();
  // Written beside the file and renamed over it: a reader never finds half a file.
  std::filesystem::path part = path;
  part += ".part";
  // Every failure goes through here: the partial file is removed, with any error of that ignored,
  // and the exception carries the first reason.
  auto fail = [&](const std::string& reason) {
    std::error_code ec;
    std::filesystem::remove(part, ec);
    throw std::runtime_error("Cannot create file \"" + path.string() + "\". " + reason);
  };
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) fail(std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here; the
    // stream is tested again before the rename.
    out.close();
    if (!out) fail(std::strerror(errno));
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) fail(ec.message());
}

// ---- Reading -----------------------------------------------------------------

TPrintDataReader TPrintDataReader::FromBytes(const std::string& bytes) {
  TPrintDataReader reader;
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) {
    reader.Parse(bytes.substr(kUtf8Mark.size()));
  } else {
    std::string text;
    text.reserve(bytes.size());
    // Both encodings reach Parse as UTF-8, so the code after this point needs to know only one.
    for (char b : bytes) AppendUtf8(text, Cp1252Char(static_cast<unsigned char>(b)));
    reader.Parse(text);
  }
  return reader;
}

bool TPrintDataReader::Load(const std::filesystem::path& path, std::string* error) {
  *this = TPrintDataReader();
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // Some platforms open a folder as a stream without complaint, so that is asked separately.
  if (!in || std::filesystem::is_directory(path, ec)) {
    if (error) *error = in ? "it is a folder" : std::strerror(errno);
    return false;
  }
  // Read by pieces, never past the limit: the file may be larger than its
  // size said a moment ago, or have no end at all.
  std::string bytes;
  char piece[1 << 16];
  // The last read usually comes up short and sets the fail state; gcount() still lets its bytes
  // in, and the next round ends the loop with a count of 0.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.append(piece, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kPrintDataFileLimit) {
      if (error) *error = TooLarge();
      return false;
    }
  }
  if (in.bad()) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  return LoadBytes(bytes, error);
}

bool TPrintDataReader::LoadBytes(const std::string& bytes, std::string* error) {
  *this = TPrintDataReader();
  auto refuse = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (bytes.size() > kPrintDataFileLimit)
    return refuse(TooLarge());
  // A writer never puts a NUL byte into its lines: such a file is no print data.
  if (bytes.find('\0') != std::string::npos) return refuse("it is not a text file");
  // The marker alone on the last line; the line end after it may be missing.
  std::string_view text(bytes);
  // Only one line end is taken off, LF before CR so that CR LF goes as a whole. An empty line
  // after the marker therefore makes the file refused.
  if (text.ends_with("\n")) text.remove_suffix(1);
  if (text.ends_with("\r")) text.remove_suffix(1);
  const std::string_view marker(kPrintDataEndMarker);
  // The smaller of the two lengths keeps the subtraction from wrapping when the text is shorter
  // than the marker. What stands before the marker must end a line, so a value that merely ends in
  // the marker's words does not pass.
  const std::string_view before = text.substr(0, text.size() - std::min(text.size(), marker.size()));
  // A file cut short (a run stopped while writing it) is refused, never printed in part.
  if (!text.ends_with(marker) || !(before.empty() || before.ends_with("\n") || before == kUtf8Mark))
    return refuse("it ends before its end marker (the file was cut short)");
  *this = FromBytes(bytes);
  return true;
}

void TPrintDataReader::Parse(const std::string& text) {
  std::map<std::string, std::string>* current = nullptr;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // CR LF counts as one break, a lone CR or LF as one too. At the end of the text this steps
    // past the size and ends the loop.
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

    const std::string trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      // Without a closing bracket the rest of the line is the name; anything after the bracket is
      // ignored.
      const std::string name = TrimBlanks(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      auto [it, fresh] = sections_.try_emplace(Lower(name));
      if (fresh) {
        order_.push_back(name);
        current = &it->second;
      } else {
        repeated_.push_back(name);
        current = nullptr;  // only the first occurrence is seen
      }
      continue;
    }
    const size_t eq = line.find('=');
    // Drops lines before the first section, lines of a repeated section, empty lines and the end
    // marker, which has no equals sign.
    if (!current || eq == std::string::npos) continue;
    const std::string key = TrimBlanks(line.substr(0, eq));
    if (key.empty()) continue;
    // Only the first equals sign separates, so "Note=a=b" gives the value "a=b".
    current->try_emplace(Lower(key), ReadValue(line.substr(eq + 1)));  // the first line wins
  }
}

std::string TPrintDataReader::Value(const std::string& section, const std::string& key) const {
  auto s = sections_.find(Lower(section));
  if (s == sections_.end()) return {};
  auto k = s->second.find(Lower(key));
  return k == s->second.end() ? std::string() : k->second;
}

bool TPrintDataReader::IsSectionEmpty(const std::string& section) const {
  // A section that does not exist counts as empty too, because Value() returns an empty text for
  // it. Trimming again matters for a quoted value made of blanks.
  return TrimBlanks(Value(section, "SrNo")).empty();
}

bool TPrintDataReader::HasSection(const std::string& section) const {
  return sections_.count(Lower(section)) > 0;
}

// ---- Section names -----------------------------------------------------------

std::string HeaderSection() { return "Header"; }
std::string MasterSection(int m) { return Numbered("MASTER", {m}); }
std::string DetailSection(int m, int d) { return Numbered("DETAIL", {m, d}); }
std::string SummarySection(int m, int s) { return Numbered("SUMMARY", {m, s}); }
// Lookups ignore case, so this name and TaxSummarySection(s) lead to the same section in a reader;
// the two kinds of summary cannot share a file.
std::string ChallanSummarySection(int s) { return Numbered("SUMMARY", {s}); }
std::string AddresseeSection(int n) { return Numbered("DETAIL", {n}); }
std::string MainSection() { return "Main"; }
std::string GroupSection(int g) { return Numbered("Group", {g}); }
std::string LeftRowSection(int g, int n) { return Numbered("LDetail", {g, n}); }
std::string RightRowSection(int g, int n) { return Numbered("RDetail", {g, n}); }
std::string LeftRowSection(int n) { return Numbered("LDetail", {n}); }
std::string RightRowSection(int n) { return Numbered("RDetail", {n}); }
std::string ScheduleSection(int s) { return Numbered("SchMain", {s}); }
std::string ScheduleRowSection(int s, int n) { return Numbered("SchDetail", {s, n}); }
std::string TaxMasterSection() { return "Master"; }
std::string TaxSummarySection(int n) { return Numbered("Summary", {n}); }

// ---- Walking a family --------------------------------------------------------

TSectionCursor::TSectionCursor(const TPrintDataReader& file, TNamer name, int last)
    : file_(file), name_(std::move(name)), last_(last) {}

// A last_ of 0 or less sets no upper bound, leaving the first empty section as the only end.
bool TSectionCursor::Eof() const { return (last_ > 0 && index_ > last_) || file_.IsSectionEmpty(Section()); }

int TSectionCursor::Count() {
  // Counting moves the cursor itself and leaves it at Eof, so call First() again before reading
  // rows.
  int count = 0;
  for (First(); !Eof(); Next()) ++count;
  return count;
}

std::vector<std::string> NumberingFaults(const TPrintDataReader& file) {
  std::vector<std::string> faults;
  for (const auto& name : file.RepeatedSections())
    faults.push_back(name + " occurs again; only its first occurrence is read");

  // family (its name up to the last number, lower-cased) -> numbers present
  struct TFamily {
    std::string spelled;  // "DETAIL-1-", as first written
    std::set<long> numbers;
  };
  std::map<std::string, TFamily> families;
  for (const auto& name : file.SectionNames()) {
    const size_t dash = name.find('-');
    if (dash == std::string::npos) continue;  // Header, Main, Master: not numbered
    const size_t last = name.rfind('-');
    const std::string number = name.substr(last + 1);
    // At most eight digits, which std::stol can hold even where long has 32 bits.
    bool digits = !number.empty() && number.size() < 9;
    for (char c : name.substr(dash + 1))
      if (!(c == '-' || (c >= '0' && c <= '9'))) digits = false;
    if (!digits) continue;
    const long n = std::stol(number);
    // Writing the number back catches leading zeros: "DETAIL-1-02" gives "2", and a cursor asks
    // for "DETAIL-1-2".
    if (n < 1 || std::to_string(n) != number) {
      faults.push_back(name + " is never read: numbers run 1, 2, 3, …");
      continue;
    }
    if (file.IsSectionEmpty(name)) faults.push_back(name + " has no SrNo, so its family ends before it");
    // The family ends with its last dash, so "DETAIL-2" belongs to "detail-" and "DETAIL-2-1" to
    // "detail-2-", and the two are numbered apart.
    auto& family = families[Lower(name.substr(0, last + 1))];
    if (family.spelled.empty()) family.spelled = name.substr(0, last + 1);
    family.numbers.insert(n);
  }
  for (const auto& [key, family] : families) {
    long expected = 1;
    // The set runs in ascending order, so the first mismatch is the first gap: with 1, 2, 4 the 3
    // is reported missing. Later gaps are left out, as reading has already stopped.
    for (long n : family.numbers) {
      if (n != expected) {
        faults.push_back(family.spelled + std::to_string(expected) + " is missing, so " + family.spelled +
                         std::to_string(n) + " is never read");
        break;
      }
      ++expected;
    }
  }
  return faults;
}

// ---- File names --------------------------------------------------------------

std::filesystem::path PrintDataPath(const std::filesystem::path& appFolder, const std::string& computer,
                                    const std::string& name) {
  // The computer name leads the file name, for example "PC1_Bill.TPQ", so computers with different
  // names get different files in one folder.
  return ProgramPath(appFolder, "DAT") / (computer + "_" + name + ".TPQ");
}

}  // namespace tarn
