#include "platform/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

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
    else if (c == 'm') {
      // "m" is a month unless it stands beside hours or seconds
      date = date || code.find_first_of("hHsS") == std::string::npos;
    }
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

// "BC12" -> 54 (0-based column); -1 when the reference has no letters.
int ColumnOfReference(const char* ref) {
  int column = 0, letters = 0;
  for (; *ref && std::isalpha(static_cast<unsigned char>(*ref)); ++ref, ++letters)
    column = column * 26 + (std::toupper(static_cast<unsigned char>(*ref)) - 'A' + 1);
  return letters ? column - 1 : -1;
}

// Element names without their namespace prefix ("x:row" is "row").
const char* LocalName(const pugi::xml_node& node) {
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node Child(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_node c : node.children())
    if (std::strcmp(LocalName(c), name) == 0) return c;
  return {};
}

template <class F>
void ForChildren(const pugi::xml_node& node, const char* name, F&& each) {
  for (pugi::xml_node c : node.children())
    if (std::strcmp(LocalName(c), name) == 0) each(c);
}

// The text of a shared or inline string: its own text or its runs', without phonetic guides.
std::string StringItemText(const pugi::xml_node& item) {
  std::string text;
  for (pugi::xml_node c : item.children()) {
    if (std::strcmp(LocalName(c), "t") == 0) text += c.text().get();
    else if (std::strcmp(LocalName(c), "r") == 0) text += Child(c, "t").text().get();
  }
  return text;
}

// Rows as read, the empty ones left out.
void AddRow(std::vector<TSheetRows::TRow>& rows, int sheetRow, std::vector<std::string> cells) {
  for (const std::string& c : cells)
    if (!Blank(c)) {
      rows.push_back({sheetRow, std::move(cells)});
      return;
    }
}

}  // namespace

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
  explicit Impl(std::filesystem::path f) : file(std::move(f)) {}
  virtual ~Impl() = default;
  virtual std::vector<TSheetRows::TRow> Rows(size_t sheet) = 0;
  [[noreturn]] void Fail(const std::string& why) const {
    throw EWorkbookError(file.string() + " is not a readable workbook: " + why);
  }
  std::filesystem::path file;
  std::vector<std::string> names;
};

namespace {

// Office Open XML: a zip of XML parts.
class TXlsxBook : public TWorkbookReader::Impl {
 public:
  explicit TXlsxBook(const std::filesystem::path& f) : Impl(f) {
    int error = 0;
    zip_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!zip_) {
      zip_error_t ze;
      zip_error_init_with_code(&ze, error);
      const std::string why = zip_error_strerror(&ze);
      zip_error_fini(&ze);
      Fail(why);
    }
    // The workbook part is named by the package's relations; "xl/workbook.xml" by custom.
    std::string workbookPart = "xl/workbook.xml";
    if (auto rels = Part("_rels/.rels", false))
      ForChildren(rels->document_element(), "Relationship", [&](const pugi::xml_node& r) {
        const std::string type = r.attribute("Type").value();
        if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0)
          workbookPart = Resolve("", r.attribute("Target").value());
      });
    const std::string folder = workbookPart.substr(0, workbookPart.find_last_of('/') + 1);
    const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
    std::vector<std::pair<std::string, std::string>> relations;  // id, part
    if (auto rels = Part(relsPart, false))
      ForChildren(rels->document_element(), "Relationship", [&](const pugi::xml_node& r) {
        relations.emplace_back(r.attribute("Id").value(), Resolve(folder, r.attribute("Target").value()));
      });
    auto book = Part(workbookPart, true);
    const pugi::xml_node root = book->document_element();
    const std::string date1904 = Child(root, "workbookPr").attribute("date1904").value();
    date1904_ = date1904 == "1" || date1904 == "true";
    ForChildren(Child(root, "sheets"), "sheet", [&](const pugi::xml_node& s) {
      std::string id;
      for (pugi::xml_attribute a : s.attributes())
        if (std::string(a.name()).ends_with(":id")) id = a.value();  // r:id, whatever the prefix
      std::string part;
      for (const auto& [rid, target] : relations)
        if (rid == id) part = target;
      names.push_back(s.attribute("name").value());
      sheetParts_.push_back(part);
    });
    for (const auto& [rid, target] : relations) {
      if (target.ends_with("sharedStrings.xml")) ReadSharedStrings(target);
      if (target.ends_with("styles.xml")) ReadStyles(target);
    }
  }
  ~TXlsxBook() override {
    if (zip_) zip_discard(zip_);
  }

  std::vector<TSheetRows::TRow> Rows(size_t sheet) override {
    auto doc = Part(sheetParts_.at(sheet), true);
    std::vector<TSheetRows::TRow> rows;
    int rowNumber = 0;
    ForChildren(Child(doc->document_element(), "sheetData"), "row", [&](const pugi::xml_node& row) {
      const int r = row.attribute("r").as_int(0);
      rowNumber = r > 0 ? r : rowNumber + 1;
      std::vector<std::string> cells;
      int column = -1;
      ForChildren(row, "c", [&](const pugi::xml_node& c) {
        const int at = ColumnOfReference(c.attribute("r").value());
        column = at >= 0 ? at : column + 1;
        if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
        cells[static_cast<size_t>(column)] = CellText(c);
      });
      AddRow(rows, rowNumber, std::move(cells));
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

  std::unique_ptr<pugi::xml_document> Part(const std::string& name, bool required) {
    zip_file_t* f = name.empty() ? nullptr : zip_fopen(zip_, name.c_str(), 0);
    if (!f) {
      if (required) Fail("it has no part " + (name.empty() ? std::string("for a sheet") : name));
      return nullptr;
    }
    std::string xml;
    std::array<char, 65536> buf;
    zip_int64_t n;
    while ((n = zip_fread(f, buf.data(), buf.size())) > 0) xml.append(buf.data(), static_cast<size_t>(n));
    zip_fclose(f);
    if (n < 0) Fail("its part " + name + " cannot be read");
    auto doc = std::make_unique<pugi::xml_document>();
    // Cells of blanks alone keep their blanks.
    const pugi::xml_parse_result parsed =
        doc->load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) Fail("its part " + name + " is not well-formed XML (" + parsed.description() + ")");
    return doc;
  }

  void ReadSharedStrings(const std::string& part) {
    auto doc = Part(part, true);
    ForChildren(doc->document_element(), "si", [&](const pugi::xml_node& si) { strings_.push_back(StringItemText(si)); });
  }

  void ReadStyles(const std::string& part) {
    auto doc = Part(part, true);
    const pugi::xml_node root = doc->document_element();
    std::vector<std::pair<int, TNumberKind>> custom;
    ForChildren(Child(root, "numFmts"), "numFmt", [&](const pugi::xml_node& f) {
      custom.emplace_back(f.attribute("numFmtId").as_int(), KindOfFormatCode(f.attribute("formatCode").value()));
    });
    ForChildren(Child(root, "cellXfs"), "xf", [&](const pugi::xml_node& xf) {
      const int id = xf.attribute("numFmtId").as_int(0);
      TNumberKind kind = KindOfBuiltInFormat(id);
      for (const auto& [cid, ckind] : custom)
        if (cid == id) kind = ckind;
      styles_.push_back(kind);
    });
  }

  std::string CellText(const pugi::xml_node& c) const {
    const std::string type = c.attribute("t").value();
    const std::string v = Child(c, "v").text().get();
    if (type == "s") {
      const size_t index = static_cast<size_t>(std::atol(v.c_str()));
      return v.empty() || index >= strings_.size() ? std::string() : strings_[index];
    }
    if (type == "inlineStr") return StringItemText(Child(c, "is"));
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
    const size_t style = static_cast<size_t>(c.attribute("s").as_int(0));
    const TNumberKind kind = style < styles_.size() ? styles_[style] : TNumberKind::Number;
    return kind == TNumberKind::Number ? SpreadsheetNumberText(number) : SerialText(number, kind, date1904_);
  }

  zip_t* zip_ = nullptr;
  bool date1904_ = false;
  std::vector<std::string> sheetParts_;
  std::vector<std::string> strings_;
  std::vector<TNumberKind> styles_;
};

// BIFF (Excel 97-2003) through FreeXL, which converts dates itself.
class TXlsBook : public TWorkbookReader::Impl {
 public:
  explicit TXlsBook(const std::filesystem::path& f) : Impl(f) {
    const int rc = freexl_open(file.c_str(), &handle_);
    if (rc != FREEXL_OK) Fail(rc == FREEXL_INSUFFICIENT_MEMORY ? "out of memory" : "its contents are damaged");
    unsigned int info = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
      Fail("it is protected by a password");
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) Fail("its sheets cannot be listed");
    for (unsigned short i = 0; i < count; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle_, i, &name) != FREEXL_OK) Fail("its sheets cannot be listed");
      names.push_back(name ? name : "");
    }
  }
  ~TXlsBook() override {
    if (handle_) freexl_close(handle_);
  }

  std::vector<TSheetRows::TRow> Rows(size_t sheet) override {
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rowCount, &columnCount) != FREEXL_OK)
      Fail("its sheet " + names.at(sheet) + " cannot be read");
    std::vector<TSheetRows::TRow> rows;
    for (unsigned int r = 0; r < rowCount; ++r) {
      std::vector<std::string> cells(columnCount);
      for (unsigned short c = 0; c < columnCount; ++c) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK) Fail("a cell of " + names.at(sheet) + " cannot be read");
        cells[c] = CellText(value);
      }
      AddRow(rows, static_cast<int>(r) + 1, std::move(cells));
    }
    return rows;
  }

 private:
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

  const void* handle_ = nullptr;
};

}  // namespace

// ---- TWorkbookReader ----

TWorkbookReader::TWorkbookReader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EWorkbookError("Cannot open " + file.string());
  std::array<unsigned char, 8> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const auto got = static_cast<size_t>(in.gcount());
  in.close();
  static const unsigned char zip[] = {'P', 'K', 3, 4};
  static const unsigned char ole[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (got >= sizeof zip && std::memcmp(head.data(), zip, sizeof zip) == 0) impl_ = std::make_unique<TXlsxBook>(file);
  else if (got >= sizeof ole && std::memcmp(head.data(), ole, sizeof ole) == 0) impl_ = std::make_unique<TXlsBook>(file);
  else throw EWorkbookError(file.string() + " is not an Excel workbook");
}

TWorkbookReader::~TWorkbookReader() = default;

const std::filesystem::path& TWorkbookReader::FileName() const { return impl_->file; }

const std::vector<std::string>& TWorkbookReader::SheetNames() const { return impl_->names; }

TSheetRows TWorkbookReader::Sheet(const std::string& name) const {
  for (size_t i = 0; i < impl_->names.size(); ++i)
    if (SameText(impl_->names[i], name)) return TSheetRows(impl_->names[i], impl_->file.string(), impl_->Rows(i));
  throw EWorkbookError("Sheet " + name + " not found in " + impl_->file.string());
}

}  // namespace tarn
