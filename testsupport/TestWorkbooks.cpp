/*
 * Writes small spreadsheet files for tests, in the old xls format and as xlsx. An xls file is
 * built byte by byte: BiffStream turns the sheets into one stream of records, and CompoundFile
 * wraps that stream in sectors with their allocation tables. An xlsx file comes either from
 * libxlsxwriter, cell by cell, or from XML text given by the caller, which libzip pulls through
 * TPartSource while the archive is being closed, so that a body repeated many times is never held
 * whole in memory. A file that cannot be made or written is told by a std::runtime_error.
 */
#include "testsupport/TestWorkbooks.h"

#include <QString>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace tarn::test {
namespace {

// Days since 30 December 1899, the serial of the 1900 date system from March 1900 on.
double Serial(const QDate& d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }

// ---- Little-endian bytes ----
struct TBytes {
  // The bytes so far; its size is the offset of the next byte, which BiffStream relies on when it
  // notes where a value will stand.
  std::string b;
  // Keeps the low 8 bits only, which lets U16 pass its value unmasked: U16(0x0809) appends 09,
  // then 08.
  void U8(unsigned v) { b += static_cast<char>(v & 0xFF); }
  void U16(unsigned v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
  }
  // Overwrites four bytes already appended, for a value known only later; at + 4 must not pass the
  // end, as nothing grows here.
  void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
};

// A BIFF8 record: type, length, data.
void Record(TBytes& out, unsigned type, const std::string& data) {
  // BIFF8 allows 8224 bytes of data in a record and continues longer data in further records,
  // which are not written here. All the distinct texts of a workbook must therefore fit in the one
  // string table record.
  if (data.size() > 8224) throw std::runtime_error("BIFF record too long for this writer");
  out.U16(type);
  out.U16(static_cast<unsigned>(data.size()));
  out.b += data;
}

// A BIFF8 string body: 8-bit characters when every one fits, else UTF-16.
void UnicodeChars(TBytes& out, const std::string& utf8) {
  // The caller writes the length first, as its width differs: one byte for a sheet name, two for a
  // shared string. One character above 255 widens the whole string: "é" alone takes one byte, but
  // beside "€" it takes two.
  const std::u16string s = QString::fromStdString(utf8).toStdU16String();
  bool narrow = true;
  for (char16_t c : s) narrow = narrow && c < 256;
  out.U8(narrow ? 0 : 1);
  for (char16_t c : s) narrow ? out.U8(c) : out.U16(c);
}

std::string Bof(unsigned kind) {
  TBytes d;
  d.U16(0x0600);  // BIFF8
  d.U16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
  d.U16(0x0DBB);
  d.U16(0x07CC);
  d.U32(0);
  d.U32(6);
  return d.b;
}

std::string Xf(unsigned format) {
  TBytes d;
  d.U16(0);        // font
  d.U16(format);   // number format: 0 general, 14 a date
  d.U16(0x0001);   // a cell style, locked
  d.U16(0x0020);   // alignment: bottom
  d.U16(0);
  d.U32(0);
  d.U32(0);
  d.U16(0x20C0);   // the default pattern colours
  return d.b;
}

// The Workbook stream: the globals, then each sheet.
std::string BiffStream(const std::vector<TTestSheet>& sheets, const TXlsLayout& layout) {
  std::vector<std::string> strings;
  // Equal texts share one index, across sheets too. The search is linear, which suits the few
  // texts of a test.
  auto stringIndex = [&](const std::string& s) {
    for (size_t i = 0; i < strings.size(); ++i)
      if (strings[i] == s) return static_cast<uint32_t>(i);
    strings.push_back(s);
    return static_cast<uint32_t>(strings.size() - 1);
  };
  // Counts text cells, repeats included, where strings holds distinct texts: cells a, b, a give 3
  // and 2. The string table states both numbers.
  size_t totalStrings = 0;
  // The sheets are built before the globals, because the string table in the globals is complete
  // only once the cells of the last sheet have been read.
  std::vector<std::string> sheetStreams;
  for (const TTestSheet& sheet : sheets) {
    TBytes s;
    Record(s, 0x0809, Bof(0x0010));
    size_t columns = 0;
    for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
    // The used range: first row, one past the last row, then the same for columns. A nonzero
    // layout.rows or layout.columns replaces the real count, so a file can declare a range that
    // its cells do not have.
    TBytes dim;
    dim.U32(0);
    dim.U32(layout.rows ? layout.rows : static_cast<uint32_t>(sheet.rows.size()));
    dim.U16(0);
    dim.U16(layout.columns ? layout.columns : static_cast<unsigned>(columns));
    dim.U16(0);
    if (layout.dimension) Record(s, 0x0200, dim.b);
    for (size_t r = 0; r < sheet.rows.size(); ++r)
      for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const TTestCell& cell = sheet.rows[r][c];
        // An empty text is a blank cell, as Excel keeps it (FreeXL refuses empty shared strings).
        if (cell.kind == TTestCell::TKind::Empty || (cell.kind == TTestCell::TKind::Text && cell.text.empty())) continue;
        TBytes d;
        // Row and column are 16-bit fields, so a sheet must keep to 65536 rows.
        d.U16(static_cast<unsigned>(r));
        d.U16(static_cast<unsigned>(c));
        // The index of the cell's XF record, counted in the order the globals write them: 0 is
        // general, 1 the date format.
        d.U16(cell.kind == TTestCell::TKind::Date ? 1 : 0);
        if (cell.kind == TTestCell::TKind::Text) {
          d.U32(stringIndex(cell.text));
          ++totalStrings;
          Record(s, 0x00FD, d.b);  // LABELSST
        } else {
          d.F64(cell.kind == TTestCell::TKind::Date ? Serial(cell.date) : cell.number);
          Record(s, 0x0203, d.b);  // NUMBER
        }
      }
    Record(s, 0x000A, "");
    sheetStreams.push_back(s.b);
  }

  TBytes g;
  Record(g, 0x0809, Bof(0x0005));
  Record(g, 0x0042, std::string("\xB0\x04", 2));  // CODEPAGE: UTF-16
  // The length is given because the data are zero bytes; a plain literal would end at the first
  // one and leave the record empty.
  Record(g, 0x0022, std::string("\0\0", 2));      // DATEMODE: 1900
  TBytes font;
  font.U16(200);  // 10 points
  font.U16(0);
  font.U16(0x7FFF);
  font.U16(400);
  font.U16(0);
  font.U8(0);
  font.U8(0);
  font.U8(0);
  font.U8(0);
  // The length of the font name below, followed by the flag for 8-bit characters; it must change
  // with the name.
  font.U8(5);
  font.U8(0);
  font.b += "Arial";
  Record(g, 0x0031, font.b);
  // The order of these two records fixes the indexes the cells use.
  Record(g, 0x00E0, Xf(0));
  Record(g, 0x00E0, Xf(14));
  std::vector<size_t> positions;  // where each BOUNDSHEET keeps its sheet's offset
  for (const TTestSheet& sheet : sheets) {
    TBytes d;
    d.U32(0);
    d.U8(0);  // visible
    d.U8(0);  // worksheet
    const std::u16string name = QString::fromStdString(sheet.name).toStdU16String();
    // Lengths count UTF-16 units, not UTF-8 bytes, and this one has a single byte to fit in.
    d.U8(static_cast<unsigned>(name.size()));
    UnicodeChars(d, sheet.name);
    // Taken before the record is appended: its header takes 4 bytes and the offset is the first
    // field after it. With 100 bytes in g, the offset stands at 104.
    positions.push_back(g.b.size() + 4);
    Record(g, 0x0085, d.b);
  }
  TBytes sst;
  sst.U32(static_cast<uint32_t>(totalStrings));
  sst.U32(static_cast<uint32_t>(strings.size()));
  for (const std::string& s : strings) {
    sst.U16(static_cast<unsigned>(QString::fromStdString(s).toStdU16String().size()));
    UnicodeChars(sst, s);
  }
  Record(g, 0x00FC, sst.b);
  Record(g, 0x000A, "");
  for (size_t i = 0; i < sheets.size(); ++i) {
    // The sheet's first record lands at the present end of the stream, so that size replaces the
    // zero written as a placeholder.
    g.Put32(positions[i], static_cast<uint32_t>(g.b.size()));
    g.b += sheetStreams[i];
  }
  // At 4096 bytes and more a stream lives in the file's own sectors, not in the mini stream.
  if (layout.miniStream && g.b.size() >= 4096) throw std::runtime_error("workbook too large for the mini stream");
  // The zeros follow the last sheet's end record, so they belong to no sheet; they only bring the
  // stream up to the size that keeps it out of the mini stream.
  if (!layout.miniStream && g.b.size() < 4096) g.b.resize(4096, '\0');
  return g.b;
}

// A compound file of 512-byte sectors holding the one stream "Workbook":
// the FAT sectors, one directory sector, then the stream; or for a stream in
// the mini stream, the mini FAT sector and the mini stream after the directory.
std::string CompoundFile(const std::string& stream, bool mini) {
  constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD;
  // Sizes round up to whole sectors. A mini stream of 1000 bytes takes 16 mini sectors, 1024
  // bytes, and so 2 sectors of the file.
  const uint32_t miniSectors = mini ? static_cast<uint32_t>((stream.size() + 63) / 64) : 0;
  const uint32_t streamSectors = static_cast<uint32_t>(((mini ? miniSectors * 64 : stream.size()) + 511) / 512);
  const uint32_t extra = mini ? 1 : 0;  // the mini FAT
  // A FAT sector has 128 entries and the FAT also lists its own sectors, so adding one raises the
  // need as well. For 200 stream sectors, 128 entries are fewer than 202, while 256 cover the 203
  // then needed: two FAT sectors.
  uint32_t fatSectors = 1;
  while (fatSectors * 128 < fatSectors + 1 + extra + streamSectors) ++fatSectors;
  // The header has room for 109 FAT sector numbers, and no further list of them is written.
  if (fatSectors > 109) throw std::runtime_error("workbook too large for this writer");
  // Sector numbers count from the end of the header. With one FAT sector the directory is 1 and
  // the stream starts at 2, or at 3 when the mini FAT takes 2.
  const uint32_t directory = fatSectors, miniFat = fatSectors + 1, first = fatSectors + 1 + extra;

  // The header must come to exactly 512 bytes, the 109 FAT slots included, since sector 0 starts
  // right after it.
  TBytes h;
  h.b += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  h.b += std::string(16, '\0');
  h.U16(0x003E);
  h.U16(0x0003);
  h.U16(0xFFFE);
  h.U16(9);  // 512-byte sectors
  h.U16(6);  // 64-byte mini sectors
  h.b += std::string(6, '\0');
  h.U32(0);
  h.U32(fatSectors);
  h.U32(directory);
  h.U32(0);
  // Streams shorter than this are looked up in the mini stream; BiffStream pads or refuses by the
  // same limit.
  h.U32(4096);
  h.U32(mini ? miniFat : kEnd);
  h.U32(extra);
  h.U32(kEnd);
  h.U32(0);
  for (uint32_t i = 0; i < 109; ++i) h.U32(i < fatSectors ? i : kFree);

  TBytes fat;
  // Each entry names the next sector of its chain. A stream of 8 sectors from sector 2 gives
  // entries 2 to 8 the values 3 to 9, and entry 9 the end mark.
  for (uint32_t i = 0; i < fatSectors * 128; ++i) {
    if (i < fatSectors) fat.U32(kFat);
    else if (i == directory || (mini && i == miniFat)) fat.U32(kEnd);
    else if (i >= first && i < first + streamSectors) fat.U32(i + 1 == first + streamSectors ? kEnd : i + 1);
    else fat.U32(kFree);
  }

  // Appends one directory entry of 128 bytes, so the four below fill one sector. The name has a
  // fixed field of 64 bytes, and its stated size counts the closing zero: 18 for "Workbook".
  auto entry = [](TBytes& d, const std::string& name, unsigned type, uint32_t child, uint32_t start, uint32_t size) {
    const size_t at = d.b.size();
    for (char c : name) d.U16(static_cast<unsigned char>(c));
    d.b.resize(at + 64, '\0');
    d.U16(name.empty() ? 0 : static_cast<unsigned>(2 * (name.size() + 1)));
    d.U8(type);
    d.U8(name.empty() ? 0 : 1);  // black
    d.U32(0xFFFFFFFF);
    d.U32(0xFFFFFFFF);
    d.U32(child);
    d.b += std::string(16 + 4 + 8 + 8, '\0');
    d.U32(start);
    d.U32(size);
    d.U32(0);
  };
  TBytes dir;
  // The root keeps the mini stream.
  entry(dir, "Root Entry", 5, 1, mini ? first : kEnd, miniSectors * 64);
  // Entry 1, which the root names as its child. In the mini stream its start is a mini sector
  // number, 0 as it is the only stream there. The size is the real one, without the padding of the
  // last sector.
  entry(dir, "Workbook", 2, 0xFFFFFFFF, mini ? 0 : first, static_cast<uint32_t>(stream.size()));
  entry(dir, "", 0, 0xFFFFFFFF, 0, 0);
  entry(dir, "", 0, 0xFFFFFFFF, 0, 0);

  TBytes miniTable;
  // One sector of 128 entries is enough, as BiffStream keeps a mini stream below 4096 bytes, at
  // most 64 mini sectors.
  if (mini)
    for (uint32_t i = 0; i < 128; ++i) miniTable.U32(i < miniSectors ? (i + 1 == miniSectors ? kEnd : i + 1) : kFree);

  std::string file = h.b + fat.b + dir.b + miniTable.b + stream;
  file.resize(512 + static_cast<size_t>(first + streamSectors) * 512, '\0');
  return file;
}

// The bytes of a part, produced as libzip reads them.
struct TPartSource {
  // Only a reference, so the part must outlive the source.
  const TXmlPart& part;
  uint64_t at = 0;

  // Finds the place in head, repeated body or tail from the offset alone and copies up to the end
  // of that piece, then looks again. With a head of 10 bytes and a body of 4 repeated 3 times,
  // offset 17 is the last byte of the second copy. An empty body makes bodyEnd equal the head's
  // size, so the division by its size is never reached.
  size_t Read(char* out, size_t size) {
    size_t done = 0;
    const uint64_t bodyEnd = part.head.size() + part.body.size() * part.repeat;
    while (done < size && at < part.Size()) {
      const char* from;
      size_t left;
      if (at < part.head.size()) {
        from = part.head.data() + at;
        left = part.head.size() - at;
      } else if (at < bodyEnd) {
        const size_t in = static_cast<size_t>((at - part.head.size()) % part.body.size());
        from = part.body.data() + in;
        left = part.body.size() - in;
      } else {
        from = part.tail.data() + (at - bodyEnd);
        left = part.tail.size() - static_cast<size_t>(at - bodyEnd);
      }
      const size_t n = std::min(left, size - done);
      std::memcpy(out + done, from, n);
      done += n;
      at += n;
    }
    return done;
  }

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* self = static_cast<TPartSource*>(state);
    switch (cmd) {
      // Starting again at 0 lets the part be read from its beginning each time it is opened.
      case ZIP_SOURCE_OPEN: self->at = 0; return 0;
      case ZIP_SOURCE_READ: return static_cast<zip_int64_t>(self->Read(static_cast<char*>(data), len));
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = self->part.Size();
        st->mtime = 0;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
      // Nothing to free: WriteXlsxFromXml owns the source through its unique_ptr.
      case ZIP_SOURCE_FREE: return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default: return -1;
    }
  }
};

}  // namespace

// The caller's text goes in unescaped, inside sheetData: before once, body repeat times, after
// once.
TXmlPart SheetXml(const std::string& before, const std::string& body, uint64_t repeat, const std::string& after) {
  return {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + before,
          body, repeat, after + "</sheetData></worksheet>"};
}

// The sheet name is put into the XML as it is, so it must already be escaped. The parts and their
// sources must live until zip_close, which is when libzip reads them.
void WriteXlsxFromXml(const std::filesystem::path& file, const std::string& sheetName, const TXmlPart& sheet,
                      const TXmlPart& sharedStrings) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Empty shared strings leave out both the relationship and the part, which must go together.
  const bool strings = sharedStrings.Size() > 0;
  auto whole = [](std::string xml) { return TXmlPart{std::move(xml), {}, 0, {}}; };
  const std::vector<TXmlPart> fixed = {
      whole("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"),
      whole("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"),
      whole("<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"" +
            sheetName + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
      whole("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
            (strings ? "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" : "") +
            "</Relationships>")};
  std::vector<std::pair<const char*, const TXmlPart*>> parts = {
      {"[Content_Types].xml", &fixed[0]}, {"_rels/.rels", &fixed[1]}, {"xl/workbook.xml", &fixed[2]},
      {"xl/_rels/workbook.xml.rels", &fixed[3]}, {"xl/worksheets/sheet1.xml", &sheet}};
  if (strings) parts.emplace_back("xl/sharedStrings.xml", &sharedStrings);

  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error("cannot make " + file.string());
  // Held by pointer because libzip keeps each address: growing the vector moves the pointers, not
  // the sources.
  std::vector<std::unique_ptr<TPartSource>> sources;
  for (const auto& [name, part] : parts) {
    sources.push_back(std::make_unique<TPartSource>(TPartSource{*part}));
    zip_source_t* src = zip_source_function(zip, &TPartSource::Callback, sources.back().get());
    const zip_int64_t index = src ? zip_file_add(zip, name, src, ZIP_FL_OVERWRITE) : -1;
    // The fastest level: repeated rows shrink well at any level.
    if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) < 0) {
      // Once added, a source belongs to the archive and goes with zip_discard; only one that was
      // not added is freed here.
      if (src && index < 0) zip_source_free(src);
      zip_discard(zip);
      throw std::runtime_error("cannot make " + file.string());
    }
  }
  // The parts are compressed and written here. A failed close leaves the archive open, so it still
  // has to be discarded.
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write " + file.string());
  }
}

void WriteXlsWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets,
                      const TXlsLayout& layout) {
  // Both steps must get the same layout.miniStream, as the padding and the sector tables depend on
  // it. The bytes are complete before the file is opened, so a workbook refused as too large
  // leaves an existing file as it was.
  const std::string bytes = CompoundFile(BiffStream(sheets, layout), layout.miniStream);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteXlsxWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets, bool inlineStrings) {
  lxw_workbook_options options{};
  // In constant memory mode libxlsxwriter writes texts into the cells instead of a shared table,
  // and lets go of each row when the next begins. Cells must then come in row order, as the loops
  // below give them.
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (!book) throw std::runtime_error("cannot make " + file.string());
  lxw_format* date = workbook_add_format(book);
  // A date is stored as a plain number; only this format marks it as a date.
  format_set_num_format(date, "dd/mm/yyyy");
  for (const TTestSheet& sheet : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
    for (size_t r = 0; r < sheet.rows.size(); ++r)
      for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const TTestCell& cell = sheet.rows[r][c];
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        switch (cell.kind) {
          case TTestCell::TKind::Empty: break;
          case TTestCell::TKind::Text: worksheet_write_string(ws, row, col, cell.text.c_str(), nullptr); break;
          case TTestCell::TKind::Number: worksheet_write_number(ws, row, col, cell.number, nullptr); break;
          case TTestCell::TKind::Date: {
            lxw_datetime dt{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
            worksheet_write_datetime(ws, row, col, &dt, date);
            break;
          }
        }
      }
  }
  // Closing is what assembles the file, and it frees the book also when it fails.
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tarn::test
