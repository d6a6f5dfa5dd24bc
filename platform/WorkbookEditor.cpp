#include "platform/WorkbookEditor.h"

#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

namespace tarn {

namespace {

// An entry's bytes, read a piece at a time: the size the zip declares is
// only its claim (a damaged one may say 4 GB), so what is read is counted
// against the limit whatever it says.
std::string Entry(zip_t* zip, const std::string& name, const std::filesystem::path& file, uint64_t maxBytes) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip, name.c_str(), 0, &st) != 0) throw EWorkbookError(file.string() + " is no workbook: " + name + " missing");
  if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes) throw EWorkbookError(WorkbookTooLargeText(file.string(), maxBytes));
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip, name.c_str(), 0), zip_fclose);
  if (!f) throw EWorkbookError("Cannot read " + name + " of " + file.string());
  std::string data;
  std::array<char, 1 << 16> piece;
  for (;;) {
    const zip_int64_t got = zip_fread(f.get(), piece.data(), piece.size());
    if (got < 0) throw EWorkbookError("Cannot read " + name + " of " + file.string());
    if (got == 0) break;
    if (static_cast<uint64_t>(got) > maxBytes - data.size())
      throw EWorkbookError(WorkbookTooLargeText(file.string(), maxBytes));
    data.append(piece.data(), static_cast<size_t>(got));
  }
  if ((st.valid & ZIP_STAT_SIZE) && data.size() != st.size) throw EWorkbookError("Cannot read " + name + " of " + file.string());
  return data;
}

// The sheet's part name from a relationship target, relative to xl/ or absolute.
std::string PartName(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

int ColumnOfRef(const char* ref) {
  int column = 0;
  for (; *ref >= 'A' && *ref <= 'Z'; ++ref) column = column * 26 + (*ref - 'A' + 1);
  return column;
}

}  // namespace

std::string ColumnLetters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

struct TWorkbookEditor::Impl {
  std::filesystem::path file;
  uint64_t maxBytes = 0;  // of any one part read
  // Discarded also when the opening stops with an error.
  struct TDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
  };
  std::unique_ptr<zip_t, TDiscard> zip;
  std::vector<std::string> sheetParts;  // by position
  std::vector<std::string> sheetNames;
  std::map<int, pugi::xml_document> changed;

  pugi::xml_node Cell(int sheet, int row, int column) {
    if (sheet < 1 || sheet > static_cast<int>(sheetParts.size()))
      throw EWorkbookError(file.string() + " has no sheet " + std::to_string(sheet));
    if (row < 1 || row > 1048576 || column < 1 || column > 16384)
      throw EWorkbookError(file.string() + ": no cell at row " + std::to_string(row) + ", column " + std::to_string(column));
    auto it = changed.find(sheet);
    if (it == changed.end()) {
      const std::string xml = Entry(zip.get(), sheetParts[static_cast<size_t>(sheet - 1)], file, maxBytes);
      it = changed.try_emplace(sheet).first;
      if (!it->second.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        throw EWorkbookError("Sheet " + std::to_string(sheet) + " of " + file.string() + " cannot be read");
    }
    pugi::xml_node ws = it->second.child("worksheet");
    pugi::xml_node data = ws.child("sheetData");
    if (!data) throw EWorkbookError("Sheet " + std::to_string(sheet) + " of " + file.string() + " has no cells");
    pugi::xml_node r;
    for (pugi::xml_node n = data.child("row"); n; n = n.next_sibling("row")) {
      const int number = n.attribute("r").as_int();
      if (number == row) {
        r = n;
        break;
      }
      if (number > row) {
        r = data.insert_child_before("row", n);
        r.append_attribute("r") = row;
        break;
      }
    }
    if (!r) {
      r = data.append_child("row");
      r.append_attribute("r") = row;
    }
    r.remove_attribute("spans");  // a hint only; a wrong one makes the workbook look damaged
    const std::string ref = ColumnLetters(column) + std::to_string(row);
    for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c")) {
      const int at = ColumnOfRef(c.attribute("r").value());
      if (at == column) return c;
      if (at > column) {
        pugi::xml_node made = r.insert_child_before("c", c);
        made.append_attribute("r") = ref.c_str();
        return made;
      }
    }
    pugi::xml_node made = r.append_child("c");
    made.append_attribute("r") = ref.c_str();
    return made;
  }

  static void Clear(pugi::xml_node c) {
    c.remove_attribute("t");
    while (pugi::xml_node child = c.first_child()) c.remove_child(child);
  }
};

TWorkbookEditor::TWorkbookEditor(const std::filesystem::path& file, const TWorkbookLimits& limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->maxBytes = limits.maxBytes;
  int error = 0;
  impl_->zip.reset(zip_open(file.string().c_str(), 0, &error));
  if (!impl_->zip) throw EWorkbookError("Cannot open the workbook " + file.string());
  pugi::xml_document book, rels;
  const std::string bookXml = Entry(impl_->zip.get(), "xl/workbook.xml", file, limits.maxBytes);
  const std::string relsXml = Entry(impl_->zip.get(), "xl/_rels/workbook.xml.rels", file, limits.maxBytes);
  if (!book.load_buffer(bookXml.data(), bookXml.size()) || !rels.load_buffer(relsXml.data(), relsXml.size()))
    throw EWorkbookError(file.string() + " is no workbook");
  for (pugi::xml_node s : book.child("workbook").child("sheets").children("sheet")) {
    const std::string id = s.attribute("r:id").value();
    std::string target;
    for (pugi::xml_node rel : rels.child("Relationships").children("Relationship"))
      if (id == rel.attribute("Id").value()) target = rel.attribute("Target").value();
    if (target.empty()) throw EWorkbookError(file.string() + ": the sheet " + s.attribute("name").value() + " has no part");
    impl_->sheetParts.push_back(PartName(target));
    impl_->sheetNames.push_back(s.attribute("name").value());
  }
}

TWorkbookEditor::~TWorkbookEditor() = default;

int TWorkbookEditor::SheetCount() const { return static_cast<int>(impl_->sheetParts.size()); }
const std::vector<std::string>& TWorkbookEditor::SheetNames() const { return impl_->sheetNames; }

void TWorkbookEditor::SetText(int sheet, int row, int column, const std::string& text) {
  pugi::xml_node c = impl_->Cell(sheet, row, column);
  Impl::Clear(c);
  if (text.empty()) return;
  c.append_attribute("t") = "inlineStr";
  pugi::xml_node t = c.append_child("is").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  t.text() = text.c_str();
}

void TWorkbookEditor::SetNumber(int sheet, int row, int column, double value) {
  pugi::xml_node c = impl_->Cell(sheet, row, column);
  Impl::Clear(c);
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  c.append_child("v").text() = std::string(buffer, end).c_str();
}

void TWorkbookEditor::SetInteger(int sheet, int row, int column, long long value) {
  SetNumber(sheet, row, column, static_cast<double>(value));
}

void TWorkbookEditor::Save() {
  std::vector<std::string> kept;  // the sources read them at zip_close
  kept.reserve(impl_->changed.size());
  for (auto& [sheet, doc] : impl_->changed) {
    struct Writer : pugi::xml_writer {
      std::string out;
      void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "", pugi::format_raw);
    kept.push_back(std::move(writer.out));
    zip_source_t* src = zip_source_buffer(impl_->zip.get(), kept.back().data(), kept.back().size(), 0);
    if (!src || zip_file_add(impl_->zip.get(), impl_->sheetParts[static_cast<size_t>(sheet - 1)].c_str(), src,
                             ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      throw EWorkbookError("Cannot write the workbook " + impl_->file.string());
    }
  }
  if (zip_close(impl_->zip.get()) != 0) {  // the archive stays open, to be discarded
    const std::string why = zip_strerror(impl_->zip.get());
    throw EWorkbookError("Cannot write the workbook " + impl_->file.string() + ": " + why);
  }
  impl_->zip.release();  // closed
  impl_->changed.clear();
}

}  // namespace tarn
