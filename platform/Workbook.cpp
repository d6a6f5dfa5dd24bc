#include "platform/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/CompoundFile.h"
#include "platform/IniFile.h"
#include "platform/XmlPull.h"

namespace tarn {
namespace {

const std::string kEmpty;

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool SameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// What a cell's number format makes of its number.
enum class TNumberKind { Number, Date, DateTime, Time };

std::string ShortDate(const QDate& d) { return d.toString("dd/MM/yyyy").toStdString(); }

// A serial day number of the workbook's date system as the spreadsheet shows it.
std::string SerialText(double serial, TNumberKind kind, bool date1904) {
  double days = std::floor(serial);
  long long seconds = std::llround((serial - days) * 86400.0);
  if (seconds >= 86400) {
    days += 1;
    seconds -= 86400;
  }
  // The 1900 system counts a 29 February 1900 that never was: serials from 61 on are one day late.
  const QDate base = date1904 ? QDate(1904, 1, 1) : days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
  const QDate date = base.addDays(static_cast<qint64>(days));
  const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
  switch (kind) {
    case TNumberKind::Date: return ShortDate(date);
    case TNumberKind::DateTime: return ShortDate(date) + " " + time.toString("HH:mm:ss").toStdString();
    case TNumberKind::Time: return time.toString("HH:mm:ss").toStdString();
    case TNumberKind::Number: break;
  }
  return SpreadsheetNumberText(serial);
}

// The kind of a number format by its code: letters of days, months and years
// outside quotes, escapes and brackets make a date, hours and seconds a time.
TNumberKind KindOfFormatCode(const std::string& code) {
  bool date = false, time = false, quoted = false, bracket = false;
  // "m" is a month unless the code has hours or seconds
  const bool clock = code.find_first_of("hHsS") != std::string::npos;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '\\' || c == '_' || c == '*') ++i;  // the next character stands for itself
    else if (c == '[') {
      bracket = true;
      // [h], [mm], [ss]: elapsed time
      if (i + 1 < code.size() && std::strchr("hHmMsS", code[i + 1])) time = true;
    } else if (c == ']') bracket = false;
    else if (bracket) continue;
    else if (c == 'd' || c == 'y') date = true;
    else if (c == 'h' || c == 's') time = true;
    else if (c == 'm') date = date || !clock;
  }
  if (date && time) return TNumberKind::DateTime;
  if (date) return TNumberKind::Date;
  if (time) return TNumberKind::Time;
  return TNumberKind::Number;
}

// The built-in formats that show dates and times.
TNumberKind KindOfBuiltInFormat(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
    return TNumberKind::Date;
  if (id == 22) return TNumberKind::DateTime;
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) return TNumberKind::Time;
  return TNumberKind::Number;
}

constexpr int kLastColumn = 16384;  // XFD
constexpr int kLastRow = 1048576;
constexpr unsigned kLastXlsRow = 65536;

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "BC12" -> 54 (0-based column); -1 when the reference has no letters;
// kLastColumn or more when it names a column beyond the last.
int ColumnOfReference(std::string_view ref) {
  int column = 0;
  size_t letters = 0;
  for (; letters < ref.size() && Letter(ref[letters]); ++letters) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[letters])) - 'A' + 1);
    if (column > kLastColumn) return kLastColumn;
  }
  return letters ? column - 1 : -1;
}

// An attribute's whole number as the XML writes it (blanks, a sign, digits);
// fallback when there is no attribute, 0 when it holds no number, clamped to int.
int WholeNumber(const std::string* text, int fallback) {
  if (!text) return fallback;
  size_t i = text->find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return 0;
  const bool negative = (*text)[i] == '-';
  if ((*text)[i] == '-' || (*text)[i] == '+') ++i;
  long long n = 0;
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
    n = std::min<long long>(n * 10 + ((*text)[i] - '0'), 1LL << 32);
  n = negative ? -n : n;
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

std::string ValueOf(const TXmlPull& xml, std::string_view name) {
  const std::string* v = xml.Attribute(name);
  return v ? *v : std::string();
}

// The text of a shared or inline string as its tokens come: its own <t>s and
// the first <t> of each run, without phonetic guides.
class TStringText {
 public:
  // The item's element opened at that depth.
  void Begin(int depth) {
    base_ = depth;
    text_.clear();
    collecting_ = 0;
    inRun_ = runHasText_ = false;
    open_ = true;
  }
  bool Open() const { return open_; }
  std::string Take() {
    open_ = false;
    return std::move(text_);
  }
  void Feed(const TXmlPull& xml, TXmlPull::TToken token) {
    if (!open_) return;
    const int d = xml.Depth();
    if (token == TXmlPull::TToken::Start) {
      if (d == base_ + 1 && xml.Name() == "t") {
        collecting_ = d;
      } else if (d == base_ + 1 && xml.Name() == "r") {
        inRun_ = true;
        runHasText_ = false;
      } else if (d == base_ + 2 && inRun_ && !runHasText_ && xml.Name() == "t") {
        collecting_ = d;
        runHasText_ = true;
      }
    } else if (token == TXmlPull::TToken::End) {
      if (d == collecting_) collecting_ = 0;
      if (d == base_ + 1) inRun_ = false;
    } else if (token == TXmlPull::TToken::Text && d == collecting_) {
      text_ += xml.Text();
    }
  }

 private:
  int base_ = 0, collecting_ = 0;
  bool inRun_ = false, runHasText_ = false, open_ = false;
  std::string text_;
};

// What FreeXL makes of a .xls file's sheets when it opens it, before it
// reads a cell: the cells it makes room for (for every sheet the rows and
// columns of its DIMENSION record, or for a sheet without one the reach of
// its cells), and whether the sheets are laid out as it can take them. It
// gives a sheet its cells where its DIMENSION comes, into the sheet whose
// substream began last at an offset the sheet list gives; a second one for
// the same sheet, or a sheet left without one while another has begun since,
// loses memory or leaves a sheet without cells to read. Fed the Workbook
// stream in pieces. A record's bytes overwrite the start of one record
// buffer, as FreeXL reads them; a DIMENSION shorter than its fields takes the
// rest from records before.
class TBiffSheets {
 public:
  void Feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (headHave_ < 4) {
        head_[headHave_++] = static_cast<unsigned char>(bytes[i++]);
        if (headHave_ == 4) {
          type_ = head_[0] | head_[1] << 8;
          size_ = head_[2] | head_[3] << 8;
          have_ = 0;
          if (size_ == 0) Record();
        }
        continue;
      }
      const size_t n = std::min(bytes.size() - i, size_ - have_);
      for (size_t k = 0; k < n && have_ + k < data_.size(); ++k) data_[have_ + k] = static_cast<unsigned char>(bytes[i + k]);
      have_ += n;
      i += n;
      if (have_ == size_) Record();
    }
  }
  // Saturates far beyond any limit.
  uint64_t Cells() const { return cells_ + (dimensionSeen_ ? 0 : reach_); }
  // A sheet given its cells twice, or a listed sheet without a DIMENSION
  // other than the one its substream left chosen at the end.
  bool Misplaced() const {
    if (twice_ || badStrings_) return true;
    for (size_t s = 0; s < sheets_.size(); ++s)
      if (!sheets_[s].dimension && static_cast<int>(s) != active_) return true;
    return false;
  }

 private:
  struct TListed {
    uint32_t offset = 0;  // of its BOF in the stream
    bool dimension = false;
  };
  unsigned U16(size_t at) const { return data_[at] | data_[at + 1] << 8; }
  uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  void Add(uint64_t cells) { cells_ = std::min<uint64_t>(cells_ + cells, uint64_t{1} << 62); }
  void EndSheet() {
    if (!dimensionSeen_) Add(reach_);
    dimensionSeen_ = false;
    reach_ = 0;
    maxRow_ = maxColumn_ = 0;
  }
  void Record() {
    headHave_ = 0;
    const uint64_t at = offset_;
    offset_ += 4 + size_;
    if (type_ != 0x003C) lastType_ = type_;
    Dispatch(at);
  }
  // The shared strings as FreeXL walks them, a record at a time: a string
  // whose header runs past its record, or whose rest runs past the record
  // that continues it, sends FreeXL reading past its buffer.
  void Strings(bool first) {
    const uint64_t size = std::min<size_t>(size_, data_.size());
    uint64_t p = 0;
    first = first && !sstStarted_;  // a second SST goes on from the first, as a CONTINUE
    if (first) {
      sstStarted_ = true;
      if (size < 8) return Bad();
      count_ = U32(4);
      if (count_ > offset_ + 8224) return Bad();  // each string takes bytes of the stream
      p = 8;
      index_ = 0;
    } else if (pendingLength_ > 0) {
      if (size < 1) return Bad();
      const bool wide = data_[0] & 0x01;
      const uint64_t rest = (pendingLength_ - pendingDone_) * (wide ? 2 : 1);
      if (1 + rest > size) return Bad();
      p = 1 + rest + pendingSkip_;
      pendingLength_ = pendingDone_ = pendingSkip_ = 0;
      ++index_;
    }
    for (; index_ < count_; ++index_) {
      if (static_cast<uint32_t>(p) >= size) {
        if (p > size) return Bad();  // past the record by more than FreeXL's 32-bit count can tell
        return;
      }
      if (p + 3 > size) return Bad();
      const uint64_t length = U16(static_cast<size_t>(p));
      const unsigned flags = data_[static_cast<size_t>(p + 2)];
      const bool wide = flags & 0x01;
      uint64_t header = 3, skip = 0;
      if (flags & 0x08) {
        if (p + header + 2 > size) return Bad();
        skip += uint64_t{U16(static_cast<size_t>(p + header))} * 4;
        header += 2;
      }
      if (flags & 0x04) {
        if (p + header + 4 > size) return Bad();
        skip += U32(static_cast<size_t>(p + header));
        header += 4;
      }
      const uint64_t required = wide ? length * 2 : length;
      const uint64_t available = size - (p + header);
      if (required > available) {
        // Continued in the next record.
        pendingLength_ = length;
        pendingDone_ = wide ? available / 2 : available;
        pendingSkip_ = skip;
        return;
      }
      p += header + required + skip;
    }
  }
  void Bad() { badStrings_ = true; }
  void Dispatch(uint64_t at) {
    switch (type_) {
      case 0x0809:  // BOF: a sheet or the globals begin; the first says the version
        if (first_) biff5_ = U16(0) == 0x0500;
        if (!first_ && !inSubstream_) {
          // The sheet listed at this offset is chosen, the first if several are; none when none is.
          active_ = -1;
          for (size_t s = 0; s < sheets_.size() && active_ < 0; ++s)
            if (sheets_[s].offset == at) active_ = static_cast<int>(s);
        }
        first_ = false;
        inSubstream_ = true;
        EndSheet();
        return;
      case 0x000A:  // EOF
        inSubstream_ = false;
        EndSheet();
        return;
      case 0x00FC:  // SST
        Strings(true);
        return;
      case 0x003C:  // CONTINUE: of the shared strings when they came last
        if (lastType_ == 0x00FC) Strings(false);
        return;
      case 0x0085:  // BOUNDSHEET: a sheet of the list, where its substream begins
        if (sheets_.size() < kMostSheets) sheets_.push_back({U32(0), false});
        else twice_ = true;
        return;
      case 0x0200:  // DIMENSION
        Add(biff5_ ? uint64_t{U16(2)} * U16(6) : uint64_t{U32(4)} * U16(10));
        dimensionSeen_ = true;
        if (active_ >= 0) {
          TListed& sheet = sheets_[static_cast<size_t>(active_)];
          twice_ = twice_ || sheet.dimension;
          sheet.dimension = true;
        }
        return;
      case 0x0006: case 0x0201: case 0x0203: case 0x0204: case 0x0205:  // FORMULA, BLANK, NUMBER, LABEL, BOOLERR
      case 0x027E: case 0x00FD: case 0x00D6: case 0x00BD: case 0x00BE: {  // RK, LABELSST, RSTRING, MULRK, MULBLANK
        maxRow_ = std::max<uint64_t>(maxRow_, U16(0) + 1ull);
        // A MULRK or MULBLANK spans columns: its length bounds how many.
        maxColumn_ = std::max<uint64_t>(maxColumn_, U16(2) + 1ull + (type_ == 0x00BD || type_ == 0x00BE ? size_ : 0));
        reach_ = maxRow_ * maxColumn_;
        return;
      }
      default: return;
    }
  }

  // A workbook holds at most this many sheets; a list longer is damage.
  static constexpr size_t kMostSheets = 65535;
  std::array<unsigned char, 4> head_{};
  size_t headHave_ = 0;
  unsigned type_ = 0;
  size_t size_ = 0, have_ = 0;
  uint64_t offset_ = 0;  // of the next record in the stream
  std::array<unsigned char, 8224> data_{};  // the longest record FreeXL takes
  bool first_ = true, biff5_ = false, dimensionSeen_ = false, inSubstream_ = false, twice_ = false;
  unsigned lastType_ = 0;
  bool sstStarted_ = false, badStrings_ = false;
  uint64_t count_ = 0, index_ = 0, pendingLength_ = 0, pendingDone_ = 0, pendingSkip_ = 0;
  std::vector<TListed> sheets_;
  int active_ = -1;
  uint64_t maxRow_ = 0, maxColumn_ = 0, reach_ = 0, cells_ = 0;
};

enum class TFileKind { Zip, Compound, Other };

TFileKind KindOfHead(std::string_view head) {
  if (head.starts_with(std::string_view("PK\x03\x04", 4))) return TFileKind::Zip;
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return TFileKind::Compound;
  return TFileKind::Other;
}

// "200 MB", or the bytes when the limit is no whole number of megabytes.
std::string SizeText(uint64_t bytes) {
  return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

std::string TooLargeText(const std::string& file, const std::string& why) {
  return file + " is too large to read: " + why;
}

constexpr const char* kOutOfMemory = "there is not memory enough to hold it";

// Rows as read, the empty ones left out.
void AddRow(std::vector<TSheetRows::TRow>& rows, int sheetRow, std::vector<std::string> cells) {
  for (const std::string& c : cells)
    if (!Blank(c)) {
      rows.push_back({sheetRow, std::move(cells)});
      return;
    }
}

}  // namespace

std::string WorkbookTooLargeText(const std::string& file, uint64_t maxBytes) {
  return TooLargeText(file, "it holds more than " + SizeText(maxBytes) + " of data");
}

std::string FileTooLargeForMemoryText(const std::string& file) { return TooLargeText(file, kOutOfMemory); }

std::string SpreadsheetNumberText(double value) {
  if (value == 0) return "0";  // also -0
  if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value))
    return std::to_string(static_cast<long long>(value));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::string();
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// ---- TSheetRows ----

TSheetRows::TSheetRows(std::string name, std::string fileName, std::vector<TRow> rows)
    : name_(std::move(name)), fileName_(std::move(fileName)) {
  if (rows.empty()) return;
  headerRow_ = rows.front().sheetRow;
  headers_ = std::move(rows.front().cells);
  rows_.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
}

int TSheetRows::ColumnOf(const std::string& name) const {
  for (size_t i = 0; i < headers_.size(); ++i)
    if (SameText(headers_[i], name)) return static_cast<int>(i);
  return -1;
}

int TSheetRows::RequireColumn(const std::string& name) const {
  const int column = ColumnOf(name);
  if (column < 0) throw EWorkbookError("Column '" + name + "' not found in sheet " + name_ + " of " + fileName_);
  return column;
}

const std::string& TSheetRows::Cell(int row, int column) const {
  const auto& cells = rows_.at(static_cast<size_t>(row)).cells;
  return column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : kEmpty;
}

// ---- The workbook kinds ----

struct TWorkbookReader::Impl {
  Impl(std::filesystem::path f, const TWorkbookLimits& l) : file(std::move(f)), limits(l) {}
  virtual ~Impl() = default;
  virtual std::vector<TSheetRows::TRow> Rows(size_t sheet) = 0;
  [[noreturn]] void Fail(const std::string& why) const {
    throw EWorkbookError(file.string() + " is not a readable workbook: " + why);
  }
  [[noreturn]] void TooLarge(const std::string& why) const { throw EWorkbookError(TooLargeText(file.string(), why)); }
  [[noreturn]] void TooMuchData() const { throw EWorkbookError(WorkbookTooLargeText(file.string(), limits.maxBytes)); }
  void CountCells(const std::string& sheet, uint64_t cells) const {
    if (cells > limits.maxCells)
      TooLarge("its sheet " + sheet + " holds more than " + std::to_string(limits.maxCells) + " cells");
  }
  void CountEntries(const std::string& part, uint64_t entries) const {
    if (entries > limits.maxCells)
      TooLarge("its part " + part + " holds more than " + std::to_string(limits.maxCells) + " entries");
  }
  std::filesystem::path file;  // as messages name it
  TWorkbookLimits limits;
  std::vector<std::string> names;
};

namespace {

// Office Open XML: a zip of XML parts, each read as a stream.
class TXlsxBook : public TWorkbookReader::Impl {
 public:
  // From the file, or from bytes (kept by the book) when there are any.
  TXlsxBook(const std::filesystem::path& f, const TWorkbookLimits& l, std::string bytes = {})
      : Impl(f, l), bytes_(std::move(bytes)) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* source = bytes_.empty() ? zip_source_file_create(file.c_str(), 0, -1, &ze)
                                          : zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &ze);
    if (source) {
      zip_.reset(zip_open_from_source(source, ZIP_RDONLY, &ze));
      if (!zip_) zip_source_free(source);
    }
    if (!zip_) {
      const std::string why = zip_error_strerror(&ze);
      zip_error_fini(&ze);
      Fail(why);
    }
    zip_error_fini(&ze);

    uint64_t used = 0;
    // The workbook part is named by the package's relations; "xl/workbook.xml" by custom.
    std::string workbookPart = "xl/workbook.xml";
    ReadRelations("_rels/.rels", used, [&](const std::string&, const std::string& type, const std::string& target) {
      if (type.ends_with("/officeDocument")) workbookPart = Resolve("", target);
    });
    const std::string folder = workbookPart.substr(0, workbookPart.find_last_of('/') + 1);
    const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
    std::unordered_map<std::string, std::string> relations;  // id, part
    std::string stringsPart, stylesPart;
    ReadRelations(relsPart, used, [&](const std::string& id, const std::string&, const std::string& target) {
      std::string part = Resolve(folder, target);
      if (stringsPart.empty() && part.ends_with("sharedStrings.xml")) stringsPart = part;
      if (stylesPart.empty() && part.ends_with("styles.xml")) stylesPart = part;
      relations.insert_or_assign(id, std::move(part));
    });
    ReadBook(workbookPart, relations, used);
    if (!stringsPart.empty()) ReadSharedStrings(stringsPart, used);
    if (!stylesPart.empty()) ReadStyles(stylesPart, used);
    openingBytes_ = used;
  }
  std::vector<TSheetRows::TRow> Rows(size_t sheet) override {
    const std::string& name = names.at(sheet);
    const std::string& part = sheetParts_.at(sheet);
    uint64_t used = openingBytes_, cells = 0;
    std::vector<TSheetRows::TRow> rows;
    ReadPart(part, true, used, [&](TXmlPull& xml) {
      bool dataSeen = false, inData = false, inRow = false, inCell = false, inValue = false;
      bool valueSeen = false, inlineSeen = false;
      int rowNumber = 0, column = -1, lastColumn = -1, style = 0;
      std::vector<std::pair<int, std::string>> filled;  // the row's cells with anything in them
      std::string type, value, inlineText;
      TStringText inlineString;
      for (TXmlPull::TToken t = xml.Next(); t != TXmlPull::TToken::Done; t = xml.Next()) {
        const int d = xml.Depth();
        if (t == TXmlPull::TToken::Start) {
          if (d == 2 && !dataSeen && xml.Name() == "sheetData") {
            dataSeen = inData = true;
          } else if (d == 3 && inData && xml.Name() == "row") {
            inRow = true;
            const std::string* r = xml.Attribute("r");
            const int at = WholeNumber(r, 0);
            rowNumber = at > 0 ? at : rowNumber + 1;
            if (rowNumber > kLastRow)
              Fail("its sheet " + name + " has a row beyond the last row " + std::to_string(kLastRow) + " (row " +
                   (at > 0 ? *r : std::to_string(rowNumber)) + ")");
            column = lastColumn = -1;
            filled.clear();
          } else if (d == 4 && inRow && xml.Name() == "c") {
            inCell = true;
            valueSeen = inlineSeen = false;
            type = ValueOf(xml, "t");
            style = WholeNumber(xml.Attribute("s"), 0);
            value.clear();
            inlineText.clear();
            const std::string ref = ValueOf(xml, "r");
            const int at = ColumnOfReference(ref);
            column = at >= 0 ? at : column + 1;
            if (column >= kLastColumn)
              Fail("its sheet " + name + " has a cell beyond the last column XFD (" +
                   (at >= 0 ? ref : "row " + std::to_string(rowNumber)) + ")");
          } else if (d == 5 && inCell && !valueSeen && xml.Name() == "v") {
            valueSeen = inValue = true;
          } else if (d == 5 && inCell && !inlineSeen && xml.Name() == "is") {
            inlineSeen = true;
            inlineString.Begin(d);
          } else {
            inlineString.Feed(xml, t);
          }
        } else if (t == TXmlPull::TToken::End) {
          if (d == 5 && inValue) {
            inValue = false;
          } else if (d == 5 && inlineString.Open()) {
            inlineText = inlineString.Take();
          } else if (d == 4 && inCell) {
            inCell = false;
            std::string text = CellText(type, value, inlineText, style);
            lastColumn = std::max(lastColumn, column);
            if (!Blank(text)) {
              CountCells(name, cells + filled.size() + 1);
              filled.emplace_back(column, std::move(text));
            }
          } else if (d == 3 && inRow) {
            inRow = false;
            if (filled.empty()) continue;
            // The row as the spreadsheet shows it: from column A to its last cell.
            cells += static_cast<uint64_t>(lastColumn) + 1;
            CountCells(name, cells);
            std::vector<std::string> row(static_cast<size_t>(lastColumn) + 1);
            for (auto& [at, text] : filled) row[static_cast<size_t>(at)] = std::move(text);
            rows.push_back({rowNumber, std::move(row)});
          } else if (d == 2 && inData) {
            inData = false;
          } else {
            inlineString.Feed(xml, t);
          }
        } else if (inValue && d == 5) {
          value += xml.Text();
        } else {
          inlineString.Feed(xml, t);
        }
      }
    });
    return rows;
  }

 private:
  // "worksheets/sheet1.xml" beside the workbook, or "/xl/..." from the package's root.
  static std::string Resolve(const std::string& folder, std::string target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string base = folder;
    while (target.rfind("../", 0) == 0) {
      target.erase(0, 3);
      const size_t cut = base.find_last_of('/', base.size() >= 2 ? base.size() - 2 : 0);
      base = cut == std::string::npos ? "" : base.substr(0, cut + 1);
    }
    return base + target;
  }

  // Reads the part as a stream of XML; what it unpacks counts into used.
  // False when it is missing and not required.
  template <class F>
  bool ReadPart(const std::string& name, bool required, uint64_t& used, F&& read) {
    const zip_int64_t index = name.empty() ? -1 : zip_name_locate(zip_.get(), name.c_str(), 0);
    if (index < 0) {
      if (required) Fail("it has no part " + (name.empty() ? std::string("for a sheet") : name));
      return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The size it says it has, refused at once; the bytes read are counted whatever it says.
    if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > limits.maxBytes - used)
      TooMuchData();
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0),
                                                               zip_fclose);
    if (!f) Fail("its part " + name + " cannot be read");
    TXmlPull xml([&](char* buffer, size_t size) -> size_t {
      const zip_int64_t n = zip_fread(f.get(), buffer, size);
      if (n < 0) Fail("its part " + name + " cannot be read");
      used += static_cast<uint64_t>(n);
      if (used > limits.maxBytes) TooMuchData();
      return static_cast<size_t>(n);
    });
    try {
      read(xml);
    } catch (const EXmlError& e) {
      Fail("its part " + name + " is not well-formed XML (" + e.what() + ")");
    }
    return true;
  }

  // Each relationship of the part: its id, type and target.
  template <class F>
  void ReadRelations(const std::string& part, uint64_t& used, F&& each) {
    ReadPart(part, false, used, [&](TXmlPull& xml) {
      uint64_t count = 0;
      for (TXmlPull::TToken t = xml.Next(); t != TXmlPull::TToken::Done; t = xml.Next())
        if (t == TXmlPull::TToken::Start && xml.Depth() == 2 && xml.Name() == "Relationship") {
          CountEntries(part, ++count);
          each(ValueOf(xml, "Id"), ValueOf(xml, "Type"), ValueOf(xml, "Target"));
        }
    });
  }

  void ReadBook(const std::string& part, const std::unordered_map<std::string, std::string>& relations, uint64_t& used) {
    ReadPart(part, true, used, [&](TXmlPull& xml) {
      bool propertiesSeen = false, sheetsSeen = false, inSheets = false;
      for (TXmlPull::TToken t = xml.Next(); t != TXmlPull::TToken::Done; t = xml.Next()) {
        if (t == TXmlPull::TToken::Start && xml.Depth() == 2) {
          if (!propertiesSeen && xml.Name() == "workbookPr") {
            propertiesSeen = true;
            const std::string date1904 = ValueOf(xml, "date1904");
            date1904_ = date1904 == "1" || date1904 == "true";
          } else if (!sheetsSeen && xml.Name() == "sheets") {
            sheetsSeen = inSheets = true;
          }
        } else if (t == TXmlPull::TToken::End && xml.Depth() == 2) {
          inSheets = false;
        } else if (t == TXmlPull::TToken::Start && xml.Depth() == 3 && inSheets && xml.Name() == "sheet") {
          CountEntries(part, names.size() + 1);
          std::string id;
          for (const auto& [attribute, value] : xml.Attributes())
            if (attribute.ends_with(":id")) id = value;  // r:id, whatever the prefix
          const auto found = relations.find(id);
          names.push_back(ValueOf(xml, "name"));
          sheetParts_.push_back(found == relations.end() ? std::string() : found->second);
        }
      }
    });
  }

  void ReadSharedStrings(const std::string& part, uint64_t& used) {
    ReadPart(part, true, used, [&](TXmlPull& xml) {
      TStringText item;
      for (TXmlPull::TToken t = xml.Next(); t != TXmlPull::TToken::Done; t = xml.Next()) {
        if (t == TXmlPull::TToken::Start && xml.Depth() == 2 && xml.Name() == "si") {
          item.Begin(2);
        } else if (t == TXmlPull::TToken::End && xml.Depth() == 2 && item.Open()) {
          CountEntries(part, strings_.size() + 1);
          strings_.push_back(item.Take());
        } else {
          item.Feed(xml, t);
        }
      }
    });
  }

  void ReadStyles(const std::string& part, uint64_t& used) {
    std::map<int, TNumberKind> custom;
    std::vector<int> formatOfStyle;
    ReadPart(part, true, used, [&](TXmlPull& xml) {
      enum class TIn { Other, Formats, Styles } in = TIn::Other;
      bool formatsSeen = false, stylesSeen = false;
      uint64_t formats = 0;
      for (TXmlPull::TToken t = xml.Next(); t != TXmlPull::TToken::Done; t = xml.Next()) {
        if (t == TXmlPull::TToken::Start && xml.Depth() == 2) {
          if (!formatsSeen && xml.Name() == "numFmts") {
            formatsSeen = true;
            in = TIn::Formats;
          } else if (!stylesSeen && xml.Name() == "cellXfs") {
            stylesSeen = true;
            in = TIn::Styles;
          }
        } else if (t == TXmlPull::TToken::End && xml.Depth() == 2) {
          in = TIn::Other;
        } else if (t == TXmlPull::TToken::Start && xml.Depth() == 3) {
          if (in == TIn::Formats && xml.Name() == "numFmt") {
            CountEntries(part, ++formats);
            custom[WholeNumber(xml.Attribute("numFmtId"), 0)] = KindOfFormatCode(ValueOf(xml, "formatCode"));
          } else if (in == TIn::Styles && xml.Name() == "xf") {
            CountEntries(part, formatOfStyle.size() + 1);
            formatOfStyle.push_back(WholeNumber(xml.Attribute("numFmtId"), 0));
          }
        }
      }
    });
    for (const int id : formatOfStyle) {
      const auto found = custom.find(id);
      styles_.push_back(found != custom.end() ? found->second : KindOfBuiltInFormat(id));
    }
  }

  std::string CellText(const std::string& type, const std::string& v, const std::string& inlineText, int style) const {
    if (type == "s") {
      const size_t index = static_cast<size_t>(std::atol(v.c_str()));
      return v.empty() || index >= strings_.size() ? std::string() : strings_[index];
    }
    if (type == "inlineStr") return inlineText;
    if (type == "str" || type == "e") return v;
    if (type == "b") return v == "1" ? "TRUE" : "FALSE";
    if (type == "d") {  // an ISO date and time
      const QDateTime dt = QDateTime::fromString(QString::fromStdString(v), Qt::ISODate);
      if (!dt.isValid()) return v;
      return dt.time() == QTime(0, 0) ? ShortDate(dt.date())
                                       : ShortDate(dt.date()) + " " + dt.time().toString("HH:mm:ss").toStdString();
    }
    if (Blank(v)) return {};
    double number = 0;
    const char* text = v.c_str();
    auto [end, ec] = std::from_chars(text, text + v.size(), number);
    if (ec != std::errc() || end != text + v.size()) return v;
    const TNumberKind kind =
        style >= 0 && static_cast<size_t>(style) < styles_.size() ? styles_[static_cast<size_t>(style)] : TNumberKind::Number;
    return kind == TNumberKind::Number ? SpreadsheetNumberText(number) : SerialText(number, kind, date1904_);
  }

  std::string bytes_;
  // Closed also when the constructor stops with an error.
  struct TDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
  };
  std::unique_ptr<zip_t, TDiscard> zip_;
  bool date1904_ = false;
  uint64_t openingBytes_ = 0;  // of the parts read at opening, counted into every sheet's reading
  std::vector<std::string> sheetParts_;
  std::vector<std::string> strings_;
  std::vector<TNumberKind> styles_;
};

// BIFF (Excel 97-2003) through FreeXL, which converts dates itself.
class TXlsBook : public TWorkbookReader::Impl {
 public:
  // source: the file FreeXL reads; f: the file as messages name it.
  TXlsBook(const std::filesystem::path& source, const std::filesystem::path& f, const TWorkbookLimits& l)
      : Impl(f, l) {
    CheckDeclaredCells(source);
    const void* handle = nullptr;
    const int rc = freexl_open(source.c_str(), &handle);
    handle_.reset(handle);  // closed even when the opening failed
    if (rc != FREEXL_OK) Fail(rc == FREEXL_INSUFFICIENT_MEMORY ? "out of memory" : "its contents are damaged");
    unsigned int info = 0;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
      Fail("it is protected by a password");
    unsigned int count = 0;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) Fail("its sheets cannot be listed");
    for (unsigned short i = 0; i < count; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle_.get(), i, &name) != FREEXL_OK) Fail("its sheets cannot be listed");
      names.push_back(name ? name : "");
    }
  }
  std::vector<TSheetRows::TRow> Rows(size_t sheet) override {
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(sheet)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_.get(), &rowCount, &columnCount) != FREEXL_OK)
      Fail("its sheet " + names.at(sheet) + " cannot be read");
    // A .xls sheet has 65536 rows; a sheet declaring more is damaged, even one
    // of no columns, whose rows would still be walked.
    if (rowCount > kLastXlsRow)
      Fail("its sheet " + names.at(sheet) + " has a row beyond the last row " + std::to_string(kLastXlsRow) + " (row " +
           std::to_string(rowCount) + ")");
    CountCells(names.at(sheet), uint64_t{rowCount} * columnCount);
    std::vector<TSheetRows::TRow> rows;
    for (unsigned int r = 0; r < rowCount; ++r) {
      std::vector<std::string> cells(columnCount);
      for (unsigned short c = 0; c < columnCount; ++c) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_.get(), r, c, &value) != FREEXL_OK) Fail("a cell of " + names.at(sheet) + " cannot be read");
        cells[c] = CellText(value);
      }
      AddRow(rows, static_cast<int>(r) + 1, std::move(cells));
    }
    return rows;
  }

 private:
  // FreeXL makes room at once for every cell each sheet declares: a small
  // file may declare billions. The declarations are read from the compound
  // file first, and the file is refused before FreeXL sees it.
  void CheckDeclaredCells(const std::filesystem::path& source) const {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(source, ec);
    if (ec) Fail("it cannot be read");
    if (size > limits.maxBytes) TooMuchData();
    std::ifstream in(source, std::ios::binary);
    TBiffSheets declared;
    try {
      const TCompoundFile compound(
          [&in](uint64_t at, char* buffer, size_t n) -> size_t {
            in.clear();
            in.seekg(static_cast<std::streamoff>(at));
            in.read(buffer, static_cast<std::streamsize>(n));
            return static_cast<size_t>(in.gcount());
          },
          size);
      // FreeXL reads the first stream of either name, as written.
      const auto& streams = compound.Streams();
      const auto book = std::find_if(streams.begin(), streams.end(), [](const TCompoundFile::TStream& stream) {
        return stream.name == "Workbook" || stream.name == "Book";
      });
      // Without one there is nothing for FreeXL to read either.
      if (book == streams.end()) Fail("its contents are damaged");
      compound.Read(*book, [&declared](std::string_view bytes) { declared.Feed(bytes); });
    } catch (const ECompoundFileError&) {
      Fail("its contents are damaged");
    }
    if (declared.Misplaced()) Fail("its contents are damaged");
    if (declared.Cells() > limits.maxCells)
      TooLarge("its sheets declare more than " + std::to_string(limits.maxCells) + " cells");
  }

  static std::string CellText(const FreeXL_CellValue& value) {
    switch (value.type) {
      case FREEXL_CELL_INT: return std::to_string(value.value.int_value);
      case FREEXL_CELL_DOUBLE: return SpreadsheetNumberText(value.value.double_value);
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_TIME: return value.value.text_value ? value.value.text_value : "";
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME: {
        // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
        const std::string text = value.value.text_value ? value.value.text_value : "";
        const QDate date = QDate::fromString(QString::fromStdString(text.substr(0, 10)), "yyyy-MM-dd");
        if (!date.isValid()) return text;
        return ShortDate(date) + (text.size() > 10 ? text.substr(10) : std::string());
      }
      default: return {};
    }
  }

  struct TClose {
    void operator()(const void* handle) const { freexl_close(handle); }
  };
  std::unique_ptr<const void, TClose> handle_;
};

}  // namespace

// ---- TWorkbookLimits ----

TWorkbookLimits TWorkbookLimits::FromSetup(const std::filesystem::path& setupIni) {
  const TIniFile ini(setupIni);
  TWorkbookLimits limits;
  // Up to a terabyte: more would overflow the byte count.
  const long long megabytes = ini.ReadInteger("Workbook", "MaxSizeMB", 0);
  if (megabytes > 0) limits.maxBytes = std::min<uint64_t>(static_cast<uint64_t>(megabytes), uint64_t{1} << 20) << 20;
  const long long cells = ini.ReadInteger("Workbook", "MaxCells", 0);
  // FreeXL counts a sheet's cells in 32 bits.
  if (cells > 0) limits.maxCells = std::min<uint64_t>(static_cast<uint64_t>(cells), uint64_t{1} << 31);
  return limits;
}

// ---- TWorkbookReader ----

TWorkbookReader::TWorkbookReader(const std::filesystem::path& file, const TWorkbookLimits& limits) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EWorkbookError("Cannot open " + file.string());
  std::array<char, 8> head{};
  in.read(head.data(), head.size());
  const std::string_view got(head.data(), static_cast<size_t>(in.gcount()));
  in.close();
  try {
    switch (KindOfHead(got)) {
      case TFileKind::Zip: {
        std::error_code ec;
        const uint64_t size = std::filesystem::file_size(file, ec);
        if (!ec && size > limits.maxBytes) throw EWorkbookError(WorkbookTooLargeText(file.string(), limits.maxBytes));
        impl_ = std::make_unique<TXlsxBook>(file, limits);
        break;
      }
      case TFileKind::Compound: impl_ = std::make_unique<TXlsBook>(file, file, limits); break;
      case TFileKind::Other: throw EWorkbookError(file.string() + " is not an Excel workbook");
    }
  } catch (const std::bad_alloc&) {
    throw EWorkbookError(FileTooLargeForMemoryText(file.string()));
  }
}

TWorkbookReader::TWorkbookReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TWorkbookReader::~TWorkbookReader() = default;

const std::filesystem::path& TWorkbookReader::FileName() const { return impl_->file; }

const std::vector<std::string>& TWorkbookReader::SheetNames() const { return impl_->names; }

TSheetRows TWorkbookReader::SheetAt(size_t index) const {
  try {
    return TSheetRows(impl_->names[index], impl_->file.string(), impl_->Rows(index));
  } catch (const std::bad_alloc&) {
    impl_->TooLarge(kOutOfMemory);
  }
}

TSheetRows TWorkbookReader::Sheet(const std::string& name) const {
  for (size_t i = 0; i < impl_->names.size(); ++i)
    if (SameText(impl_->names[i], name)) return SheetAt(i);
  throw EWorkbookError("Sheet " + name + " not found in " + impl_->file.string());
}

std::vector<TSheetRows> ReadWorkbookBytes(std::string_view bytes, const std::string& name, const TWorkbookLimits& limits) {
  if (bytes.size() > limits.maxBytes) throw EWorkbookError(WorkbookTooLargeText(name, limits.maxBytes));
  QTemporaryFile copy;  // FreeXL reads only files
  std::unique_ptr<TWorkbookReader::Impl> impl;
  try {
    switch (KindOfHead(bytes.substr(0, 8))) {
      case TFileKind::Zip: impl = std::make_unique<TXlsxBook>(name, limits, std::string(bytes)); break;
      case TFileKind::Compound:
        if (!copy.open() || copy.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
            !copy.flush())
          throw EWorkbookError("Cannot open " + name);
        impl = std::make_unique<TXlsBook>(copy.fileName().toStdString(), name, limits);
        break;
      case TFileKind::Other: throw EWorkbookError(name + " is not an Excel workbook");
    }
  } catch (const std::bad_alloc&) {
    throw EWorkbookError(FileTooLargeForMemoryText(name));
  }
  const TWorkbookReader book(std::move(impl));
  std::vector<TSheetRows> sheets;
  for (size_t i = 0; i < book.SheetNames().size(); ++i) sheets.push_back(book.SheetAt(i));
  return sheets;
}

namespace {

// Comma-separated text read as it comes: each line's fields are the cells of
// a row, a blank line one empty cell. Bytes and cells are counted as they are
// read, so that a text past a limit is refused before its rows are all held
// (a file of nothing but line breaks holds as many rows as bytes). A quote
// opens a quoted field only as the field's first character, as spreadsheet
// programs read it: inside a field (JOHN"S SHOP) it is a character.
class TCsvReader {
 public:
  TCsvReader(std::string name, const TWorkbookLimits& limits) : name_(std::move(name)), limits_(limits) {}

  void Feed(std::string_view text) {
    bytes_ += text.size();
    if (bytes_ > limits_.maxBytes) throw EWorkbookError(WorkbookTooLargeText(name_, limits_.maxBytes));
    if (!started_ && !text.empty()) started_ = true;
    for (const char c : text) {
      // A UTF-8 mark some programs write first.
      if (markAt_ < 3) {
        if (static_cast<unsigned char>(c) == kMark[markAt_]) {
          if (++markAt_ == 3) held_.clear();
          else held_ += c;
          continue;
        }
        markAt_ = 3;
        for (const char h : std::exchange(held_, std::string())) Take(h);
      }
      Take(c);
    }
  }

  TSheetGrid Finish() {
    if (markAt_ < 3) {
      markAt_ = 3;
      for (const char h : std::exchange(held_, std::string())) Take(h);
    }
    if (!started_) return {};
    // A quote never closed would take the rest of the file for one cell.
    if (quoted_ && !quoteInQuotes_)
      throw EWorkbookError(name_ + " cannot be read: the quote opened in row " + std::to_string(quoteRow_) +
                           " is never closed");
    if (fieldStarted_ || !row_.empty()) EndCell();
    if (!row_.empty()) EndRow();
    return std::move(rows_);
  }

 private:
  static constexpr unsigned char kMark[3] = {0xEF, 0xBB, 0xBF};

  void Take(char c) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (c == '\n') return;
    }
    if (quoteInQuotes_) {
      quoteInQuotes_ = false;
      if (c == '"') {
        cell_ += c;  // a doubled quote is a quote
        return;
      }
      quoted_ = false;
    }
    if (quoted_) {
      if (c == '"') quoteInQuotes_ = true;
      else cell_ += c;
    } else if (c == '"' && !fieldStarted_) {
      quoted_ = fieldStarted_ = true;
      quoteRow_ = rows_.size() + 1;
    } else if (c == ',') {
      EndCell();
    } else if (c == '\n' || c == '\r') {
      afterCarriageReturn_ = c == '\r';
      EndCell();
      EndRow();
    } else {
      cell_ += c;
      fieldStarted_ = true;
    }
  }
  void EndCell() {
    if (++cells_ > limits_.maxCells)
      throw EWorkbookError(TooLargeText(name_, "it holds more than " + std::to_string(limits_.maxCells) + " cells"));
    row_.push_back(std::move(cell_));
    cell_.clear();
    fieldStarted_ = false;
  }
  void EndRow() {
    if (row_.size() == 1 && row_.front().empty()) row_.clear();  // a blank line
    rows_.push_back(std::move(row_));
    row_.clear();
  }

  std::string name_;
  TWorkbookLimits limits_;
  TSheetGrid rows_;
  std::vector<std::string> row_;
  std::string cell_, held_;
  uint64_t bytes_ = 0, cells_ = 0;
  size_t markAt_ = 0, quoteRow_ = 0;
  bool started_ = false, fieldStarted_ = false, quoted_ = false, quoteInQuotes_ = false, afterCarriageReturn_ = false;
};

}  // namespace

TSheetGrid CsvRows(std::string_view text, const TWorkbookLimits& limits, const std::string& name) {
  TCsvReader reader(name, limits);
  reader.Feed(text);
  return reader.Finish();
}

TSheetGrid ReadFirstSheet(const std::filesystem::path& file, const TWorkbookLimits& limits) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".csv") {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw EWorkbookError("Cannot open " + file.string());
    if (size > limits.maxBytes) throw EWorkbookError(WorkbookTooLargeText(file.string(), limits.maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw EWorkbookError("Cannot open " + file.string());
    TCsvReader reader(file.string(), limits);
    try {
      std::vector<char> chunk(1 << 16);
      while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        reader.Feed(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
      }
      if (in.bad()) throw EWorkbookError("Cannot read " + file.string());
      return reader.Finish();
    } catch (const std::bad_alloc&) {
      throw EWorkbookError(FileTooLargeForMemoryText(file.string()));
    }
  }
  const TWorkbookReader book(file, limits);
  if (book.SheetNames().empty()) return {};
  return SheetGrid(book.Sheet(book.SheetNames().front()));
}

TSheetGrid SheetGrid(const TSheetRows& sheet) {
  TSheetGrid grid;
  auto put = [&grid](int sheetRow, std::vector<std::string> cells) {
    if (sheetRow <= 0) return;
    if (grid.size() < static_cast<size_t>(sheetRow)) grid.resize(static_cast<size_t>(sheetRow));
    grid[static_cast<size_t>(sheetRow - 1)] = std::move(cells);
  };
  put(sheet.HeaderSheetRow(), sheet.Headers());
  for (int r = 0; r < sheet.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < sheet.CellCount(r); ++c) cells.push_back(sheet.Cell(r, c));
    put(sheet.SheetRow(r), std::move(cells));
  }
  return grid;
}

}  // namespace tarn
