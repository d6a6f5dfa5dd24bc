/*
 * Edits an existing zip-packed workbook by parsing the XML parts it needs into trees, changing
 * cell nodes there and writing whole parts back. Opening maps each sheet position to its part
 * through the workbook's relationships; sheets, styles, shared strings and content types are
 * loaded only when a call first needs them. Cell writes go through one lookup that makes missing
 * rows and cells in order, and a write with a number format also finds or adds a matching style.
 * Nothing reaches the file until Save, which replaces the loaded sheets and the changed styles and
 * content types. Save gives up the zip handle that the loads read through, so it comes after all
 * other work.
 */
#include "platform/WorkbookEditor.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <iterator>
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
  // The holder closes the entry on every way out, the throws below included.
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip, name.c_str(), 0), zip_fclose);
  if (!f) throw EWorkbookError("Cannot read " + name + " of " + file.string());
  std::string data;
  std::array<char, 1 << 16> piece;
  for (;;) {
    const zip_int64_t got = zip_fread(f.get(), piece.data(), piece.size());
    if (got < 0) throw EWorkbookError("Cannot read " + name + " of " + file.string());
    if (got == 0) break;
    // data never holds more than maxBytes, so the subtraction cannot wrap round. With a limit of
    // 100 and 90 bytes held, a piece of 11 is refused before it is appended.
    if (static_cast<uint64_t>(got) > maxBytes - data.size())
      throw EWorkbookError(WorkbookTooLargeText(file.string(), maxBytes));
    data.append(piece.data(), static_cast<size_t>(got));
  }
  // An entry that ends before or after its declared size is damaged, and half a part must not be
  // edited and written back.
  if ((st.valid & ZIP_STAT_SIZE) && data.size() != st.size) throw EWorkbookError("Cannot read " + name + " of " + file.string());
  return data;
}

// The sheet's part name from a relationship target, relative to xl/ or absolute.
std::string PartName(const std::string& target) {
  // Zip entries carry no leading slash: "/xl/styles.xml" becomes "xl/styles.xml", while
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// Reads the letters of a cell reference as a base 26 number whose digits run from 1 to 26,
// stopping at the first other character: "AB12" gives 1, then 1 * 26 + 2 = 28. A missing reference
// gives 0, which matches no column that passed CheckPlace.
int ColumnOfRef(const char* ref) {
  int column = 0;
  for (; *ref >= 'A' && *ref <= 'Z'; ++ref) column = column * 26 + (*ref - 'A' + 1);
  return column;
}

// The number formats every spreadsheet knows by their number alone.
constexpr std::pair<int, const char*> kBuiltInFormats[] = {
    {0, "General"}, {1, "0"},         {2, "0.00"},        {3, "#,##0"},          {4, "#,##0.00"},
    {9, "0%"},      {10, "0.00%"},    {11, "0.00E+00"},   {14, "mm-dd-yy"},      {15, "d-mmm-yy"},
    {16, "d-mmm"},  {17, "mmm-yy"},   {20, "h:mm"},       {21, "h:mm:ss"},       {22, "m/d/yy h:mm"},
    {45, "mm:ss"},  {46, "[h]:mm:ss"}, {49, "@"}};

const char* const kMacroWorkbookType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
const char* const kContentTypes = "[Content_Types].xml";

// Raw format adds no indentation or line breaks, so the text kept in the tree is not padded. The
// XML declaration is not kept by the parse flags used in Load; pugixml writes one of its own when
// the tree has none.
std::string Saved(const pugi::xml_document& doc) {
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  } writer;
  doc.save(writer, "", pugi::format_raw);
  return std::move(writer.out);
}

}  // namespace

// Inverse of ColumnOfRef. There is no zero digit, hence the 1 taken off before each division: 28
// gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB"; 52 gives "AZ". Zero or less gives an
// empty text.
std::string ColumnLetters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

// The open archive and the trees parsed from it. The nodes its methods return are handles into
// these trees, valid only as long as the tree that holds them.
struct TWorkbookEditor::Impl {
  std::filesystem::path file;
  uint64_t maxBytes = 0;  // of any one part read
  // Discarded also when the opening stops with an error.
  struct TDiscard {
    // Unlike zip_close, zip_discard drops pending changes and leaves the file untouched, so an
    // editor destroyed without Save writes nothing.
    void operator()(zip_t* zip) const { zip_discard(zip); }
  };
  std::unique_ptr<zip_t, TDiscard> zip;
  std::vector<std::string> sheetParts;  // by position
  std::vector<std::string> sheetNames;
  std::string stylesPart, stringsPart;  // empty when the workbook has none
  // Sheets loaded so far, by position from 1. A sheet only read through Content is kept here too,
  // and Save writes back all of them. A map does not move its entries, so nodes of one sheet stay
  // valid while another is loaded.
  std::map<int, pugi::xml_document> changed;
  // The other parts, read when first needed; styles and content types are
  // written back when changed.
  pugi::xml_document styles, types;
  bool stylesRead = false, stylesChanged = false, typesRead = false, typesChanged = false;
  std::map<std::pair<int, int>, int> styleOfFormat;  // (cell style, format) -> style showing it so
  std::vector<std::string> strings;
  bool stringsRead = false;

  void Load(pugi::xml_document& doc, const std::string& part, const std::string& what) {
    const std::string xml = Entry(zip.get(), part, file, maxBytes);
    // By default pugixml drops text made only of blanks; parse_ws_pcdata_single keeps it where it
    // is an element's only child, so a cell text of a single space survives loading and saving.
    // load_buffer copies the bytes, so xml may go when this returns.
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
      throw EWorkbookError(what + " of " + file.string() + " cannot be read");
  }

  // Has to run before SheetData, which indexes sheetParts with sheet - 1 unchecked. The bounds are
  // the size of an .xlsx sheet; column 16384 is "XFD".
  void CheckPlace(int sheet, int row, int column) const {
    if (sheet < 1 || sheet > static_cast<int>(sheetParts.size()))
      throw EWorkbookError(file.string() + " has no sheet " + std::to_string(sheet));
    if (row < 1 || row > 1048576 || column < 1 || column > 16384)
      throw EWorkbookError(file.string() + ": no cell at row " + std::to_string(row) + ", column " + std::to_string(column));
  }

  pugi::xml_node SheetData(int sheet) {
    auto it = changed.find(sheet);
    if (it == changed.end()) {
      // Made in place, as a pugixml document cannot be copied.
      it = changed.try_emplace(sheet).first;
      Load(it->second, sheetParts[static_cast<size_t>(sheet - 1)], "Sheet " + std::to_string(sheet));
    }
    pugi::xml_node data = it->second.child("worksheet").child("sheetData");
    if (!data) throw EWorkbookError("Sheet " + std::to_string(sheet) + " of " + file.string() + " has no cells");
    return data;
  }

  // The cell as the sheet has it; an empty node when it has none.
  pugi::xml_node Existing(int sheet, int row, int column) {
    // Looks without making anything, so asking for a cell's content adds no empty row or cell to
    // the sheet.
    CheckPlace(sheet, row, column);
    for (pugi::xml_node r = SheetData(sheet).child("row"); r; r = r.next_sibling("row"))
      if (r.attribute("r").as_int() == row)
        for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c"))
          if (ColumnOfRef(c.attribute("r").value()) == column) return c;
    return {};
  }

  // Finds the cell or makes it at its place. The format wants rows and cells in ascending order,
  // so a new one goes before the first with a higher number: asked for row 3 among rows 1, 2 and
  // 5, it inserts before 5. The search relies on the same order, since it stops at that first
  // higher number.
  pugi::xml_node Cell(int sheet, int row, int column) {
    CheckPlace(sheet, row, column);
    pugi::xml_node data = SheetData(sheet);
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
      // Compared as numbers, not as text: "AA1" sorts before "Z1" as text but stands after it in
      // the sheet.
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
    // Without its type and children the cell has no old value or formula left beside the new
    // content. The reference and the style index are attributes that stay, which is how the
    // formatting survives a write.
    c.remove_attribute("t");
    while (pugi::xml_node child = c.first_child()) c.remove_child(child);
  }

  pugi::xml_node StyleSheet() {
    if (stylesPart.empty()) throw EWorkbookError(file.string() + " has no styles");
    if (!stylesRead) {
      Load(styles, stylesPart, "The styles");
      // Set only after Load succeeded, so a failed read is tried again and never taken for a
      // loaded sheet of styles.
      stylesRead = true;
    }
    pugi::xml_node sheet = styles.child("styleSheet");
    if (!sheet) throw EWorkbookError("The styles of " + file.string() + " cannot be read");
    return sheet;
  }

  // Built-in numbers are answered without reading the styles part. A style with no numFmtId comes
  // here as 0 and so reads "General", as does a number found in neither list.
  std::string FormatCode(int id) {
    for (const auto& [builtIn, code] : kBuiltInFormats)
      if (builtIn == id) return code;
    for (pugi::xml_node f : StyleSheet().child("numFmts").children("numFmt"))
      if (f.attribute("numFmtId").as_int() == id) return f.attribute("formatCode").value();
    return "General";
  }

  // The number of the format, added to the workbook's own when it has none.
  int FormatId(const std::string& code) {
    // A code the spreadsheet knows by number needs no entry of its own: "0.00" is 2.
    for (const auto& [builtIn, known] : kBuiltInFormats)
      if (code == known) return builtIn;
    pugi::xml_node sheet = StyleSheet();
    pugi::xml_node formats = sheet.child("numFmts");
    int last = 163;  // the workbook's own formats are numbered from 164
    for (pugi::xml_node f : formats.children("numFmt")) {
      if (code == f.attribute("formatCode").value()) return f.attribute("numFmtId").as_int();
      // Tracks the highest number in use, so the new one collides with none: with 164 and 170
      // present the next is 171, with none it is 164.
      last = std::max(last, f.attribute("numFmtId").as_int());
    }
    // The style sheet's children have a fixed order with numFmts first, hence prepended.
    if (!formats) formats = sheet.prepend_child("numFmts");
    pugi::xml_node f = formats.append_child("numFmt");
    f.append_attribute("numFmtId") = last + 1;
    f.append_attribute("formatCode") = code.c_str();
    // Counted afresh after the append, so the attribute is right even if it was missing or wrong
    // before.
    formats.remove_attribute("count");
    formats.prepend_attribute("count") = static_cast<unsigned>(std::distance(formats.children("numFmt").begin(),
                                                                             formats.children("numFmt").end()));
    stylesChanged = true;
    return last + 1;
  }

  // A cell's s attribute is a position in this list, so the order must stay as the file has it.
  std::vector<pugi::xml_node> CellStyles() {
    std::vector<pugi::xml_node> xfs;
    for (pugi::xml_node xf : StyleSheet().child("cellXfs").children("xf")) xfs.push_back(xf);
    return xfs;
  }

  // A cell style like style but showing numbers in format.
  int StyleShowing(int style, const std::string& format) {
    const int id = FormatId(format);
    const auto key = std::make_pair(style, id);
    // Without this, each cell written with the same style and format would add another copy to the
    // styles.
    if (const auto known = styleOfFormat.find(key); known != styleOfFormat.end()) return known->second;
    std::vector<pugi::xml_node> xfs = CellStyles();
    if (xfs.empty()) throw EWorkbookError("The styles of " + file.string() + " have no cell formats");
    // An index outside the list falls back to the first style; a negative one turns into a huge
    // size_t and ends there too.
    const pugi::xml_node base = xfs[static_cast<size_t>(style) < xfs.size() ? static_cast<size_t>(style) : 0];
    int made = style;
    // A style already showing the format is used as it is. Otherwise the copy goes to the end, so
    // indexes held by other cells keep their meaning: with 10 styles the new one is number 10 and
    // the count becomes 11.
    if (base.attribute("numFmtId").as_int() != id || static_cast<size_t>(style) >= xfs.size()) {
      pugi::xml_node list = StyleSheet().child("cellXfs");
      pugi::xml_node xf = list.append_copy(base);
      if (!xf.attribute("numFmtId")) xf.append_attribute("numFmtId");
      xf.attribute("numFmtId") = id;
      if (!xf.attribute("applyNumberFormat")) xf.append_attribute("applyNumberFormat");
      // The copied style may carry a 0 here, so the flag is set whether or not it was present.
      xf.attribute("applyNumberFormat") = 1;
      if (pugi::xml_attribute count = list.attribute("count")) count = static_cast<unsigned>(xfs.size() + 1);
      made = static_cast<int>(xfs.size());
      stylesChanged = true;
    }
    styleOfFormat[key] = made;
    return made;
  }

  const std::string& SharedString(size_t index) {
    // Static, so the reference returned for an index past the table outlives the call.
    static const std::string none;
    if (!stringsRead && !stringsPart.empty()) {
      pugi::xml_document doc;
      Load(doc, stringsPart, "The shared strings");
      for (pugi::xml_node si : doc.child("sst").children("si")) {
        std::string text;
        // A formatted text is split into runs, each with its own t element; joined, "Hel" and "lo"
        // give "Hello".
        for (pugi::xpath_node t : si.select_nodes(".//t")) text += t.node().text().get();
        strings.push_back(std::move(text));
      }
    }
    stringsRead = true;
    return index < strings.size() ? strings[index] : none;
  }

  // The workbook part's entry in the content types.
  pugi::xml_node WorkbookType() {
    if (!typesRead) {
      Load(types, kContentTypes, "The content types");
      typesRead = true;
    }
    // Content types name parts by absolute path, with the leading slash that zip entries lack.
    for (pugi::xml_node o : types.child("Types").children("Override"))
      if (std::strcmp(o.attribute("PartName").value(), "/xl/workbook.xml") == 0) return o;
    throw EWorkbookError(file.string() + " names no type of its workbook part");
  }
};

TWorkbookEditor::TWorkbookEditor(const std::filesystem::path& file, const TWorkbookLimits& limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->maxBytes = limits.maxBytes;
  int error = 0;
  // With flags 0 a missing file is an error; it is not created.
  impl_->zip.reset(zip_open(file.string().c_str(), 0, &error));
  if (!impl_->zip) throw EWorkbookError("Cannot open the workbook " + file.string());
  pugi::xml_document book, rels;
  const std::string bookXml = Entry(impl_->zip.get(), "xl/workbook.xml", file, limits.maxBytes);
  const std::string relsXml = Entry(impl_->zip.get(), "xl/_rels/workbook.xml.rels", file, limits.maxBytes);
  if (!book.load_buffer(bookXml.data(), bookXml.size()) || !rels.load_buffer(relsXml.data(), relsXml.size()))
    throw EWorkbookError(file.string() + " is no workbook");
  // The order of the sheet elements sets the positions callers use. Each is followed by its r:id
  // to the relationship with that Id, whose target is the part; the part's own file name says
  // nothing about its position.
  for (pugi::xml_node s : book.child("workbook").child("sheets").children("sheet")) {
    const std::string id = s.attribute("r:id").value();
    std::string target;
    for (pugi::xml_node rel : rels.child("Relationships").children("Relationship"))
      if (id == rel.attribute("Id").value()) target = rel.attribute("Target").value();
    if (target.empty()) throw EWorkbookError(file.string() + ": the sheet " + s.attribute("name").value() + " has no part");
    impl_->sheetParts.push_back(PartName(target));
    impl_->sheetNames.push_back(s.attribute("name").value());
  }
  for (pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
    const std::string type = rel.attribute("Type").value();
    // The type is a long URI, of which only the last segment tells the kind of part.
    if (type.ends_with("/styles")) impl_->stylesPart = PartName(rel.attribute("Target").value());
    if (type.ends_with("/sharedStrings")) impl_->stringsPart = PartName(rel.attribute("Target").value());
  }
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
TWorkbookEditor::~TWorkbookEditor() = default;

int TWorkbookEditor::SheetCount() const { return static_cast<int>(impl_->sheetParts.size()); }
const std::vector<std::string>& TWorkbookEditor::SheetNames() const { return impl_->sheetNames; }

void TWorkbookEditor::SetText(int sheet, int row, int column, const std::string& text) {
  pugi::xml_node c = impl_->Cell(sheet, row, column);
  Impl::Clear(c);
  if (text.empty()) return;
  // The text is stored in the cell itself, so the shared strings part needs no new entry and is
  // never written.
  c.append_attribute("t") = "inlineStr";
  pugi::xml_node t = c.append_child("is").append_child("t");
  // Keeps blanks at the start and end of the text, which a spreadsheet may otherwise strip.
  t.append_attribute("xml:space") = "preserve";
  t.text() = text.c_str();
}

void TWorkbookEditor::SetNumber(int sheet, int row, int column, double value) {
  pugi::xml_node c = impl_->Cell(sheet, row, column);
  Impl::Clear(c);
  char buffer[32];
  // to_chars writes the shortest text that reads back as the same double, with a point whatever
  // the locale: 0.1 gives "0.1". The longest takes 24 characters, so 32 suffice; it adds no
  // closing zero, hence the string built from the range.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  c.append_child("v").text() = std::string(buffer, end).c_str();
}

void TWorkbookEditor::SetNumber(int sheet, int row, int column, double value, const std::string& format) {
  SetNumber(sheet, row, column, value);
  pugi::xml_node c = impl_->Cell(sheet, row, column);
  // A cell without a style attribute reads as 0, the workbook's default style, and the new style
  // is based on that.
  const int style = impl_->StyleShowing(c.attribute("s").as_int(), format);
  if (!c.attribute("s")) c.append_attribute("s");
  c.attribute("s") = style;
}

void TWorkbookEditor::SetInteger(int sheet, int row, int column, long long value) {
  // A double holds whole numbers exactly up to 9007199254740992 (2 to the 53rd); larger ones may
  // be rounded.
  SetNumber(sheet, row, column, static_cast<double>(value));
}

TWorkbookEditor::TCellContent TWorkbookEditor::Content(int sheet, int row, int column) {
  TCellContent content;
  const pugi::xml_node c = impl_->Existing(sheet, row, column);
  if (!c) return content;
  // Checked first because StyleSheet throws for a workbook without styles; such a cell keeps
  // "General".
  if (c.attribute("s") && !impl_->stylesPart.empty()) {
    const std::vector<pugi::xml_node> xfs = impl_->CellStyles();
    const auto style = static_cast<size_t>(c.attribute("s").as_int());
    if (style < xfs.size()) content.format = impl_->FormatCode(xfs[style].attribute("numFmtId").as_int());
  }
  const std::string type = c.attribute("t").value();
  if (type == "inlineStr") {
    for (pugi::xpath_node t : c.select_nodes(".//t")) content.text += t.node().text().get();
  } else if (type == "s") {
    // Here v holds a position in the shared strings, counted from 0, not the text.
    content.text = impl_->SharedString(static_cast<size_t>(c.child("v").text().as_ullong()));
  } else {
    content.text = c.child("v").text().get();
    // A missing type means a number. Booleans, errors and formula texts have types of their own
    // and come back as text, and a cell with formatting but no value is no number.
    content.number = (type.empty() || type == "n") && !content.text.empty();
  }
  return content;
}

void TWorkbookEditor::MakeMacroEnabled() {
  pugi::xml_node type = impl_->WorkbookType();
  // Returning here leaves typesChanged alone, so Save does not rewrite the content types for
  // nothing.
  if (std::strcmp(type.attribute("ContentType").value(), kMacroWorkbookType) == 0) return;
  type.attribute("ContentType") = kMacroWorkbookType;
  impl_->typesChanged = true;
}

bool TWorkbookEditor::IsMacroEnabled() {
  return std::strcmp(impl_->WorkbookType().attribute("ContentType").value(), kMacroWorkbookType) == 0;
}

void TWorkbookEditor::Save() {
  // The list is complete before the first source is made, as growing it afterwards could move the
  // bytes the sources point to.
  std::vector<std::pair<std::string, std::string>> parts;  // name, bytes: the sources read them at zip_close
  for (auto& [sheet, doc] : impl_->changed) parts.emplace_back(impl_->sheetParts[static_cast<size_t>(sheet - 1)], Saved(doc));
  if (impl_->stylesChanged) parts.emplace_back(impl_->stylesPart, Saved(impl_->styles));
  if (impl_->typesChanged) parts.emplace_back(kContentTypes, Saved(impl_->types));
  for (const auto& [name, bytes] : parts) {
    // The last argument, 0, leaves the bytes owned by parts; libzip neither copies nor frees them.
    zip_source_t* src = zip_source_buffer(impl_->zip.get(), bytes.data(), bytes.size(), 0);
    if (!src || zip_file_add(impl_->zip.get(), name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
      // to free.
      if (src) zip_source_free(src);
      throw EWorkbookError("Cannot write the workbook " + impl_->file.string());
    }
  }
  if (zip_close(impl_->zip.get()) != 0) {  // the archive stays open, to be discarded
    const std::string why = zip_strerror(impl_->zip.get());
    throw EWorkbookError("Cannot write the workbook " + impl_->file.string() + ": " + why);
  }
  // zip_close has freed the archive, so the holder must let go of it or TDiscard would free it a
  // second time.
  impl_->zip.release();  // closed
  impl_->changed.clear();
  impl_->stylesChanged = impl_->typesChanged = false;
}

}  // namespace tarn
