// The preview's further exports: CSV and plain text, an HTML page, a picture
// of each page, and the OpenDocument spreadsheet and text. Each is written
// whole under a passing name and then takes its own, as the other outputs.
#include <zip.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unistd.h>

#include "reportprinter/OutputFiles.h"
#include "reportprinter/PagePainter.h"
#include "reportprinter/ReportError.h"
#include "reportprinter/ReportOutputs.h"
#include "reportprinter/SheetGrid.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

// Two decimals, so positions are held to a hundredth of a millimetre: 12.345678 gives "12.35". The
// same text serves as a bare SVG coordinate, as a size in points and, through Mm, as a length with
// its unit.
std::string Number(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", mm);
  return text;
}
std::string Mm(double mm) { return Number(mm) + "mm"; }

// Masks off the top byte before printing, so the result is a '#' and six digits, which with the
// closing zero fills the eight bytes of the buffer exactly. 0x0000FF gives "#0000FF".
std::string Colour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

// Text for XML and HTML: the five special characters as entities, control
// characters (which XML cannot carry) left out.
std::string Escaped(const std::string& text) {
  // Goes byte by byte. The bytes are taken as unsigned, so the bytes of a multi-byte UTF-8
  // character count as 128 or more and pass unchanged; as signed values they would be negative and
  // fail the test against 32. A carriage return is dropped, a newline and a tab stay.
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (c >= 32 || c == '\n' || c == '\t') out += static_cast<char>(c);
    }
  }
  return out;
}

// Gives one more line than there are newlines, so the result holds at least one entry: an empty
// text gives one empty line, and "a\nb\n" gives "a", "b" and "". Callers rely on this to get a
// paragraph even for an empty text.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    lines.push_back(text.substr(from, nl - from));
  lines.push_back(text.substr(from));
  return lines;
}

// Walks a text item's runs line by line: piece(run, text) for each piece of
// a run on a line, endLine() at the end of each line.
template <class TPiece, class TEndLine>
void WalkLines(const TPageItem& item, TPiece piece, TEndLine endLine) {
  // A newline inside a run ends the line, the end of a run does not, so neighbouring runs can
  // share a line. Runs "ab\nc" and "d" give piece "ab", endLine, pieces "c" and "d", endLine: two
  // lines. Empty pieces are not reported, so an empty line shows up as an endLine with no piece
  // before it, and callers have to handle that.
  for (const TTextRun& run : MarkupRuns(WithoutTrailingLines(item.text), item.font, item.markup)) {
    const std::vector<std::string> parts = LinesOf(run.text);
    for (size_t n = 0; n < parts.size(); ++n) {
      if (n) endLine();
      if (!parts[n].empty()) piece(run, parts[n]);
    }
  }
  // Closes the last line, which has no newline after it. Callers that gather pieces and write them
  // out in endLine would lose that line without this call.
  endLine();
}

// The sides of an item's frame as lines: x1, y1, x2, y2 in mm.
struct TRule {
  double x1, y1, x2, y2, width;
};
std::vector<TRule> RulesOf(const TPageItem& item) {
  std::vector<TRule> rules;
  // For a line item w and h are the distance from its start to its end, not a box, so it gives a
  // single rule and its borders are not looked at.
  if (item.kind == TItemKind::Line) {
    rules.push_back({item.x, item.y, item.x + item.w, item.y + item.h, item.lineWidth});
    return rules;
  }
  const double l = item.x, t = item.y, r = item.x + item.w, b = item.y + item.h;
  // Each side is a rule of its own, so an item framed on all four sides gives four and one without
  // borders gives none.
  if (item.borders & borderTop) rules.push_back({l, t, r, t, item.lineWidth});
  if (item.borders & borderBottom) rules.push_back({l, b, r, b, item.lineWidth});
  if (item.borders & borderLeft) rules.push_back({l, t, l, b, item.lineWidth});
  if (item.borders & borderRight) rules.push_back({r, t, r, b, item.lineWidth});
  return rules;
}

// An empty result stands for a file that cannot be opened, one over the limit and one with nothing
// in it. Callers leave the picture out in all these cases and go on with the rest of the page.
std::string FileBytes(const fs::path& file, qint64 limit) {
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly) || f.size() > limit) return {};
  return f.readAll().toStdString();
}
// Pictures are the firm's logo and signature: a few hundred kilobytes.
constexpr qint64 kPictureLimit = 8 << 20;

// Goes by the extension alone, whatever its case; the file's contents are not looked at. An
// unlisted extension, or none, counts as PNG.
std::string MimeOf(const fs::path& picture) {
  QString ext = QString::fromStdString(picture.extension().string()).toLower();
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".bmp") return "image/bmp";
  if (ext == ".gif") return "image/gif";
  return "image/png";
}

}  // namespace

// ---- CSV and plain text ----------------------------------------------------

void WriteCsvFile(const TReportPages& report, const fs::path& file) {
  // The grid turns the free positions on the pages into columns shared by the whole report, so a
  // column of the file means the same place on every page.
  const TSheetGrid grid(report);
  auto field = [](const std::string& text) {
    // Besides the separators, quotes and line ends, a blank at either end calls for quotes, since
    // some readers trim bare fields. Quotes inside are doubled: 5" pipe becomes "5"" pipe".
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos || (!text.empty() && text.front() == ' ') ||
                       (!text.empty() && text.back() == ' ');
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  std::string csv = "\xEF\xBB\xBF";  // UTF-8, so that a spreadsheet reads the rupee sign
  const int columns = static_cast<int>(grid.Edges().size());
  for (size_t p = 0; p < grid.Pages().size(); ++p) {
    if (p) csv += "\r\n";  // a blank line between pages
    for (const TSheetRow& row : grid.Pages()[p]) {
      for (int c = 0; c < columns; ++c) {
        if (c) csv += ',';
        // A column without a cell still gets its comma, which keeps the later fields under their
        // own columns. With four columns and cells in 0 and 2, the row reads a,,b, and so has the
        // same number of fields as the others.
        const auto cell = row.cells.find(c);
        if (cell != row.cells.end()) csv += field(cell->second.text);
      }
      csv += "\r\n";
    }
  }
  WriteWhole(file, csv);
}

namespace {

// A line printer's grid: 10 characters and 6 lines to the inch.
constexpr double kCharMm = 2.54, kLineMm = 25.4 / 6;

// Places the page's texts on the character grid. A text goes where its box
// puts it by its alignment; one that would cover or touch another's
// characters moves right, a blank behind them.
std::vector<QString> TextPage(const TPage& page) {
  // The index in this vector is the printer line, counted from the top of the page. It grows as
  // texts are put further down, and the lines skipped on the way stay empty strings.
  std::vector<QString> lines;
  auto put = [&](int line, int column, const QString& text) {
    if (text.isEmpty()) return;
    if (line >= static_cast<int>(lines.size())) lines.resize(static_cast<size_t>(line) + 1);
    QString& at = lines[static_cast<size_t>(line)];
    column = std::max(column, 0);
    // A blank at least between two texts.
    for (bool clash = true; clash;) {
      clash = false;
      // Looks at the text's own columns and one more on either side, so that touching counts as a
      // clash. A hit at k moves the start to k + 2, which leaves k + 1 blank, and the search
      // starts again from there. With "Total" in columns 0 to 4, a text meant for column 3 ends up
      // in column 6. The start grows with each hit, so the loop ends.
      for (qsizetype k = std::max(0, column - 1); k <= column + text.size() && k < at.size(); ++k)
        if (at[k] != ' ') {
          column = static_cast<int>(k) + 2;
          clash = true;
          break;
        }
    }
    // The line has to reach the end of the text before the replacement, because replacing works on
    // characters that are already there.
    if (at.size() < column + text.size()) at = at.leftJustified(column + text.size(), ' ');
    at.replace(column, text.size(), text);
  };
  std::vector<const TPageItem*> items;
  for (const auto& item : page.items)
    if (!ShownText(item).empty()) items.push_back(&item);
  // The order decides who gives way: put moves the newcomer, so of two texts at the same height
  // the left one is placed first and the right one moves. The pointers stay good because the page
  // is not changed here.
  std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->y < b->y || (a->y == b->y && a->x < b->x); });
  for (const TPageItem* item : items) {
    const std::vector<std::string> texts = LinesOf(ShownText(*item));
    // The line pitch in millimetres: points times 1.2 for the leading, 72 points to the inch. A 10
    // point font gives 4.23 mm, just one line of the printer's grid.
    const double lineMm = item->font.size * 1.2 * 25.4 / 72;
    double top = item->y;
    const double height = static_cast<double>(texts.size()) * lineMm;
    // A text taller than its box starts at the top of the box: the zero keeps the difference from
    // pulling it up into what stands above.
    if (item->valign == TVAlign::Center) top += std::max(0.0, (item->h - height) / 2);
    if (item->valign == TVAlign::Bottom) top += std::max(0.0, item->h - height);
    for (size_t n = 0; n < texts.size(); ++n) {
      const QString text = QString::fromStdString(texts[n]).trimmed();
      const int line = static_cast<int>(std::lround((top + static_cast<double>(n) * lineMm) / kLineMm));
      const double left = item->x + item->padding, right = item->x + item->w - item->padding;
      // Each alignment fixes one point of the text and counts back from it in characters. Right
      // aligned with the edge at 190.5 mm gives column 75; a text of 8 characters then starts at
      // 67 and ends at 74, just before the edge. Blanks at the ends were trimmed before, as they
      // would shift this count.
      int column = static_cast<int>(std::lround(left / kCharMm));
      if (item->align == THAlign::Right) column = static_cast<int>(std::lround(right / kCharMm)) - static_cast<int>(text.size());
      if (item->align == THAlign::Center)
        column = static_cast<int>(std::lround((left + right) / 2 / kCharMm)) - static_cast<int>(text.size()) / 2;
      put(line, column, text);
    }
  }
  for (QString& l : lines) {
    while (l.endsWith(' ')) l.chop(1);
  }
  return lines;
}

}  // namespace

void WriteTextFile(const TReportPages& report, const fs::path& file) {
  QString text;
  for (size_t p = 0; p < report.pages.size(); ++p) {
    // A form feed between pages and none after the last, so a printer starts a new sheet for each
    // page but puts out no empty one at the end.
    if (p) text += '\f';
    for (const QString& line : TextPage(report.pages[p])) text += line + "\r\n";
  }
  WriteWhole(file, text.toStdString());
}

// ---- HTML ------------------------------------------------------------------

void WriteHtmlFile(const TReportPages& report, const fs::path& file) {
  const std::string w = Number(report.width), h = Number(report.height);
  std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(report.title) +
                     "</title>\n<style>\n"
                     "body { background: #808080; margin: 0; }\n"
                     ".page { position: relative; width: " + w + "mm; height: " + h +
                     "mm; margin: 5mm auto; background: #FFFFFF; overflow: hidden; }\n"
                     ".page svg { position: absolute; left: 0; top: 0; }\n"
                     ".t { position: absolute; box-sizing: border-box; display: flex; overflow: hidden; "
                     "line-height: 1.2; }\n"
                     ".t span.l { display: block; }\n"
                     "@media print { body { background: none; } .page { margin: 0; page-break-after: always; } }\n"
                     "</style>\n</head>\n<body>\n";
  for (const TPage& page : report.pages) {
    // The viewBox has the page's size in millimetres as plain numbers, so coordinates inside the
    // svg are millimetres without a unit. It lies under the text blocks and carries the fills,
    // pictures and rules of the whole page.
    html += "<div class=\"page\">\n<svg width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h +
            "\">\n";
    for (const TPageItem& item : page.items) {
      // Within an item the order is fill, picture, rules: SVG paints later elements over earlier
      // ones, so a fill written after the rules would cover the inner half of its own frame.
      if (item.fill)
        html += "<rect x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" width=\"" + Number(item.w) +
                "\" height=\"" + Number(item.h) + "\" fill=\"" + Colour(*item.fill) + "\"/>\n";
      if (item.kind == TItemKind::Image) {
        // For a picture item the text is the path of the file. Its bytes go into the page as a
        // data address, so the HTML is one file that needs nothing beside it.
        const std::string bytes = FileBytes(item.text, kPictureLimit);
        if (!bytes.empty())
          html += "<image x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" width=\"" + Number(item.w) +
                  "\" height=\"" + Number(item.h) + "\" href=\"data:" + MimeOf(item.text) + ";base64," +
                  QByteArray::fromStdString(bytes).toBase64().toStdString() + "\"/>\n";
      }
      for (const TRule& r : RulesOf(item))
        html += "<line x1=\"" + Number(r.x1) + "\" y1=\"" + Number(r.y1) + "\" x2=\"" + Number(r.x2) + "\" y2=\"" +
                Number(r.y2) + "\" stroke=\"#000000\" stroke-width=\"" + Number(r.width) + "\"/>\n";
    }
    html += "</svg>\n";
    // A second pass over the same items, since the texts are blocks of HTML and can't stand among
    // the shapes in the svg. Being later in the page, they lie over every fill of the page, not
    // just over their own.
    for (const TPageItem& item : page.items) {
      if (ShownText(item).empty() || item.rotate) continue;
      // The width includes the padding, because the style sheet sets border-box; with content-box
      // the text would run past the item's right edge by twice the padding. The substitute family
      // is for readers that lack the report's own font.
      std::string style = "left:" + Mm(item.x) + ";top:" + Mm(item.y) + ";width:" + Mm(item.w) + ";height:" +
                          Mm(item.h) + ";padding:0 " + Mm(item.padding) + ";font-family:'" +
                          Escaped(item.font.family) + "','" + Escaped(SubstituteFamily(item.font.family)) +
                          "',sans-serif;font-size:" + Number(item.font.size) + "pt;";
      if (item.font.bold) style += "font-weight:bold;";
      if (item.font.italic) style += "font-style:italic;";
      if (item.font.underline) style += "text-decoration:underline;";
      if (item.color) style += "color:" + Colour(*item.color) + ";";
      // The block is a flex column, so justify-content places the lines vertically and text-align
      // horizontally. Both forms of white-space keep runs of blanks; pre-wrap also lets long lines
      // break.
      style += std::string("flex-direction:column;justify-content:") +
               (item.valign == TVAlign::Top ? "flex-start" : item.valign == TVAlign::Bottom ? "flex-end" : "center") +
               ";text-align:" +
               (item.align == THAlign::Right ? "right" : item.align == THAlign::Center ? "center" : "left") + ";" +
               (item.wrap || item.grow ? "white-space:pre-wrap;" : "white-space:pre;");
      html += "<div class=\"t\" style=\"" + style + "\">";
      // Shared by the two functions below: the first adds pieces to it, the second writes it out
      // and empties it for the next line.
      std::string line;
      WalkLines(
          item,
          [&](const TTextRun& run, const std::string& text) {
            std::string piece = Escaped(text);
            // The block already has the item's own weight, so markup is added just where a run
            // differs from it. A bold run in a plain item gets b; a plain run in a bold item has
            // to switch the weight back to normal.
            if (run.bold != item.font.bold)
              piece = (run.bold ? "<b>" : "<span style=\"font-weight:normal\">") + piece + (run.bold ? "</b>" : "</span>");
            if (run.italic != item.font.italic) piece = "<i>" + piece + "</i>";
            if (run.underline != item.font.underline) piece = "<u>" + piece + "</u>";
            line += piece;
          },
          [&] {
            // A span without content would have no height and the lines below would move up, so an
            // empty line carries a no-break space.
            html += "<span class=\"l\">" + (line.empty() ? std::string("&#160;") : line) + "</span>";
            line.clear();
          });
      html += "</div>\n";
    }
    html += "</div>\n";
  }
  html += "</body>\n</html>\n";
  WriteWhole(file, html);
}

// ---- Pictures --------------------------------------------------------------

std::vector<fs::path> WritePictureFiles(const TReportPages& report, const fs::path& file, int dotsPerInch) {
  // Drawn as the PDF draws them, then rendered by the PDF reader: the
  // pictures show what the printout shows.
  QTemporaryDir scratch;
  // The folder and the PDF in it go away when this object does. It is declared before the PDF
  // reader, so the reader is gone first and doesn't lose its file while in use.
  if (!scratch.isValid()) CannotWrite(file, "no scratch folder");
  const fs::path pdfFile = fs::path(scratch.path().toStdString()) / "pages.pdf";
  WritePdfFile(report, pdfFile);
  QPdfDocument pdf;
  if (pdf.load(QString::fromStdString(pdfFile.string())) != QPdfDocument::Error::None)
    CannotWrite(file, "its pages could not be drawn");
  // Millimetres to dots by way of inches. A page of 210 by 297 mm at 300 dots per inch gives 2480
  // by 3508. The size comes from the report, so all the pictures are equally large.
  const QSize size(static_cast<int>(std::lround(report.width / 25.4 * dotsPerInch)),
                   static_cast<int>(std::lround(report.height / 25.4 * dotsPerInch)));
  std::vector<fs::path> files;
  for (int p = 0; p < pdf.pageCount(); ++p) {
    // The rendered page may have a transparent ground, so it is drawn over white into a picture
    // without an alpha channel.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The painter is a temporary and ends with this statement. It must have let go of the picture
    // before the resolution is set and the file saved.
    QPainter(&picture).drawImage(0, 0, pdf.render(p, size));
    // PNG keeps its resolution per metre: 300 dots per inch become 11811. With it a program that
    // prints the picture can find the paper size again.
    const double dotsPerMetre = dotsPerInch / 0.0254;
    picture.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMetre)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMetre)));
    // The page number, from 1, goes behind the stem, and the extension is .png whatever the name
    // asked for: out.png gives out_1.png, out_2.png and so on. Each page is committed by itself,
    // so when one fails those before it are already in place.
    const fs::path page = file.parent_path() / (file.stem().string() + "_" + std::to_string(p + 1) + ".png");
    QSaveFile out(QString::fromStdString(page.string()));
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit())
      CannotWrite(page, out.errorString().toStdString());
    files.push_back(page);
  }
  return files;
}

// ---- OpenDocument ----------------------------------------------------------

namespace {

// The OpenDocument namespaces every part declares: names, not words for the user.
const char* const kOfficeNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    // (the text, table and drawing ones)
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    // (the formatting, picture and number ones)
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.2\"";

// One entry of the package: its path inside the archive, its contents, and the type under which
// the manifest lists it.
struct TPart {
  std::string name, bytes, mediaType;
};

// The package: "mimetype" first and stored, so that a reader knows the kind
// from the file's first bytes; then the parts and the manifest naming them.
void WritePackage(const fs::path& file, const std::string& mimetype, const std::string& title,
                  std::vector<TPart> parts) {
  // The list is the function's own copy, so the entries added here don't reach the caller's.
  parts.push_back({"meta.xml",
                   std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta") +
                       kOfficeNamespaces + "><office:meta><meta:generator>Tarn Infotech</meta:generator><dc:title>" +
                       Escaped(title) + "</dc:title></office:meta></office:document-meta>\n",
                   "text/xml"});
  // Built after meta.xml joined the list and before the manifest and "mimetype" do, so it names
  // every part but those two. The entry for "/" gives the type of the document as a whole and has
  // to agree with "mimetype".
  std::string manifest =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\">\n <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
      "manifest:media-type=\"" + mimetype + "\"/>\n";
  for (const TPart& p : parts)
    manifest += " <manifest:file-entry manifest:full-path=\"" + p.name + "\" manifest:media-type=\"" + p.mediaType +
                "\"/>\n";
  manifest += "</manifest:manifest>\n";
  parts.push_back({"META-INF/manifest.xml", manifest, ""});
  // The archive takes the entries in the order they are added, so being first in this list is what
  // makes it first in the file.
  parts.insert(parts.begin(), {"mimetype", mimetype, ""});

  // Beside the final file, so that the later rename stays within one file system and puts the
  // finished file in place in one step. The process number keeps two runs writing the same report
  // out of each other's way.
  const fs::path part = file.parent_path() / ("." + file.filename().string() + ".part" + std::to_string(getpid()));
  int error = 0;
  zip_t* zip = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // What follows uses zip without a further test, so this call must not return.
  if (!zip) CannotWrite(file, "the folder cannot be written to");
  for (const TPart& p : parts) {
    // The last argument 0 leaves the bytes with the caller: libzip keeps the pointer and reads the
    // contents in zip_close. So parts must neither change nor go away between here and there.
    zip_source_t* src = zip_source_buffer(zip, p.bytes.data(), p.bytes.size(), 0);
    const zip_int64_t at = src ? zip_file_add(zip, p.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (at < 0) {
      // Adding a source hands it to the archive, but only when it succeeds. After a failure it is
      // still ours to free, while the sources added before it go with the archive.
      if (src) zip_source_free(src);
      zip_discard(zip);
      CannotWrite(file, "its parts could not be packed");
    }
    // Stored without compression, so the type stands as plain text near the start of the file. The
    // index returned by zip_file_add is needed to set this.
    if (p.name == "mimetype") zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
  }
  std::error_code ec;
  // This is where the archive is really written, so a full disk shows up here and not when the
  // parts were added.
  if (zip_close(zip) != 0) {
    // Copied before the discard, since the message belongs to the archive. A failed close leaves
    // the archive open, which is why it must still be discarded.
    const std::string why = zip_strerror(zip);
    zip_discard(zip);
    fs::remove(part, ec);
    CannotWrite(file, why);
  }
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    CannotWrite(file, ec.message());
  }
}

// Named automatic styles made as they are first asked for.
class TStyles {
 public:
  explicit TStyles(std::string prefix) : prefix_(std::move(prefix)) {}
  // The name of the style of that definition (its family and properties).
  std::string Name(const std::string& definition) {
    // The number is worked out before the entry goes in, so the first definition gets 1. A
    // definition seen before yields its old name and adds nothing, so a thousand cells that look
    // alike share one style.
    auto [it, added] = names_.emplace(definition, prefix_ + std::to_string(names_.size() + 1));
    if (added) order_.push_back(definition);
    return it->second;
  }
  std::string Xml() const {
    std::string out;
    // The definition is put straight behind the name attribute, so it has to begin with further
    // attributes, close the opening tag and bring its own end tag. Going through order_ writes the
    // styles in the order of their numbers; the map alone would sort them by definition.
    for (const std::string& d : order_) out += "<style:style style:name=\"" + names_.at(d) + "\" " + d + "\n";
    return out;
  }

 private:
  std::string prefix_;
  std::map<std::string, std::string> names_;
  std::vector<std::string> order_;
};

// An empty text still gives one empty paragraph. Without a style name the attribute is left out.
std::string Paragraphs(const std::string& text, const std::string& style = {}) {
  std::string out;
  for (const std::string& line : LinesOf(text))
    out += "<text:p" + (style.empty() ? std::string() : " text:style-name=\"" + style + "\"") + ">" + Escaped(line) +
           "</text:p>";
  return out;
}

// Weight, slant and underline come separately from the font, so that a run can have its own while
// keeping the item's family and size.
std::string TextProperties(const TResolvedFont& font, bool bold, bool italic, bool underline) {
  std::string p = "<style:text-properties fo:font-family=\"'" + Escaped(font.family) + "'\" fo:font-size=\"" +
                  Number(font.size) + "pt\"";
  if (bold) p += " fo:font-weight=\"bold\"";
  if (italic) p += " fo:font-style=\"italic\"";
  if (underline) p += " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\"";
  return p + "/>";
}

}  // namespace

void WriteOdsFile(const TReportPages& report, const fs::path& file) {
  const TSheetGrid grid(report);
  // Each kind of style has its own prefix, as each object numbers from 1 and the names all end up
  // in one list: co1, ro1 and ce1 don't clash.
  TStyles columns("co"), rows("ro"), cells("ce");
  std::map<int, std::string> numberStyles;  // by decimals
  auto numberStyle = [&](int decimals) {
    auto& name = numberStyles[decimals];
    if (name.empty()) name = "N" + std::to_string(decimals);
    return name;
  };
  auto cellStyle = [&](const TPageItem& item, int decimals) {
    std::string d = "style:family=\"table-cell\"";
    // A text cell passes -1 and gets no number format. Number cells with different decimals get
    // different definitions and so different styles, even when they look alike otherwise.
    if (decimals >= 0) d += " style:data-style-name=\"" + numberStyle(decimals) + "\"";
    d += "><style:table-cell-properties style:vertical-align=\"top\"/><style:paragraph-properties fo:text-align=\"";
    d += item.align == THAlign::Right ? "end" : item.align == THAlign::Center ? "center" : "start";
    d += "\"/>" + TextProperties(item.font, item.font.bold, item.font.italic, false) + "</style:style>";
    return cells.Name(d);
  };

  std::string body = "<table:table table:name=\"" + Escaped(report.title.empty() ? "Report" : report.title) + "\">";
  // The columns are written before the rows, one for each edge of the grid and at least 4 mm wide.
  // Columns of equal width share a style.
  for (size_t c = 0; c < grid.Edges().size(); ++c)
    body += "<table:table-column table:style-name=\"" +
            columns.Name("style:family=\"table-column\"><style:table-column-properties style:column-width=\"" +
                         Mm(std::max(4.0, grid.ColumnWidth(c))) + "\"/></style:style>") +
            "\"/>";
  bool first = true;
  for (size_t p = 0; p < grid.Pages().size(); ++p) {
    for (const TSheetRow& row : grid.Pages()[p]) {
      // The first row of every page after the first starts a page of its own.
      std::string rowStyle = "style:family=\"table-row\"><style:table-row-properties";
      // The row is a reference into the page's own list, so comparing addresses tells whether it
      // is the first. The flag looks at the whole table: if the first page has no rows, the first
      // row written still gets no break and the sheet doesn't begin with an empty page.
      if (!first && &row == &grid.Pages()[p].front()) rowStyle += " fo:break-before=\"page\"";
      // A height is fixed just for rows with several lines, and at 4.5 mm or more; the others
      // leave it to the spreadsheet.
      if (row.multiLine) rowStyle += " style:row-height=\"" + Mm(std::max(4.5, row.height)) + "\"";
      rowStyle += "/></style:style>";
      first = false;
      body += "<table:table-row table:style-name=\"" + rows.Name(rowStyle) + "\">";
      // The first column not yet written. A gap before a cell becomes one empty cell with a repeat
      // count: with cells in 0 and 3, next is 1 when 3 comes up, so the empty cell counts for 2.
      // This needs the cells in rising column order, which the map gives.
      int next = 0;
      for (const auto& [col, cell] : row.cells) {
        if (col > next)
          body += "<table:table-cell table:number-columns-repeated=\"" + std::to_string(col - next) + "\"/>";
        int decimals = 0;
        // The test also sets the number of decimals. The text goes into office:value as it stands,
        // so what passes must already be in the form XML uses for numbers, with a point and no
        // grouping marks.
        if (IsSheetNumber(cell.text, decimals))
          body += "<table:table-cell table:style-name=\"" + cellStyle(*cell.item, decimals) +
                  "\" office:value-type=\"float\" office:value=\"" + cell.text + "\">" + Paragraphs(cell.text) +
                  "</table:table-cell>";
        else
          body += "<table:table-cell table:style-name=\"" + cellStyle(*cell.item, -1) +
                  "\" office:value-type=\"string\">" + Paragraphs(cell.text) + "</table:table-cell>";
        next = col + 1;
      }
      // The format wants at least one cell in a row, so a row with none gets an empty one.
      if (next == 0) body += "<table:table-cell/>";
      body += "</table:table-row>\n";
    }
  }
  body += "</table:table>";

  // The styles stand before the body in the file but can be put together only now, because
  // building the body is what collects them.
  std::string styles;
  for (const auto& [decimals, name] : numberStyles)
    styles += "<number:number-style style:name=\"" + name + "\"><number:number number:decimal-places=\"" +
              std::to_string(decimals) + "\" number:min-integer-digits=\"1\"/></number:number-style>\n";
  styles += columns.Xml() + rows.Xml() + cells.Xml();
  const std::string content = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                              kOfficeNamespaces + ">\n<office:automatic-styles>\n" + styles +
                              "</office:automatic-styles>\n<office:body><office:spreadsheet>\n" + body +
                              "\n</office:spreadsheet></office:body></office:document-content>\n";
  WritePackage(file, "application/vnd.oasis.opendocument.spreadsheet", report.title,
               {{"content.xml", content, "text/xml"}});
}

void WriteOdtFile(const TReportPages& report, const fs::path& file) {
  TStyles paragraphs("P"), spans("T"), graphics("gr");
  std::vector<TPart> parts;
  // Positions count from the corner of the page, as in the report, and text runs past the shapes
  // without being pushed aside.
  const std::string onPage =
      " style:wrap=\"run-through\" style:run-through=\"foreground\" style:vertical-pos=\"from-top\""
      " style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"";
  std::string shapes;
  // Counts on through all items and pages, so a later shape lies over an earlier one. Within an
  // item that makes the order fill, picture, rules, text.
  int z = 0;
  for (size_t p = 0; p < report.pages.size(); ++p) {
    const std::string anchor =
        " text:anchor-type=\"page\" text:anchor-page-number=\"" + std::to_string(p + 1) + "\"";
    for (const TPageItem& item : report.pages[p].items) {
      // Neither side goes below 0.1 mm, so that an item without width or height still gives a
      // shape with a size.
      const std::string place = " svg:x=\"" + Mm(item.x) + "\" svg:y=\"" + Mm(item.y) + "\" svg:width=\"" +
                                Mm(std::max(0.1, item.w)) + "\" svg:height=\"" + Mm(std::max(0.1, item.h)) + "\"";
      if (item.fill)
        shapes += "<draw:rect draw:style-name=\"" +
                  graphics.Name("style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
                                "draw:fill=\"solid\" draw:fill-color=\"" + Colour(*item.fill) + "\"" + onPage +
                                "/></style:style>") +
                  "\"" + anchor + " draw:z-index=\"" + std::to_string(z++) + "\"" + place + "/>";
      if (item.kind == TItemKind::Image) {
        const std::string bytes = FileBytes(item.text, kPictureLimit);
        if (!bytes.empty()) {
          // The list holds just the pictures so far, as the XML parts join it after the loop, so
          // these are numbered 1, 2, 3. A picture shown by several items is stored once for each.
          const std::string name = "Pictures/" + std::to_string(parts.size() + 1) +
                                   QString::fromStdString(fs::path(item.text).extension().string()).toLower().toStdString();
          parts.push_back({name, bytes, MimeOf(item.text)});
          shapes += "<draw:frame draw:style-name=\"" +
                    graphics.Name("style:family=\"graphic\"><style:graphic-properties fo:border=\"none\" "
                                  "draw:fill=\"none\"" + onPage + "/></style:style>") +
                    "\"" + anchor + " draw:z-index=\"" + std::to_string(z++) + "\"" + place +
                    "><draw:image xlink:href=\"" + name +
                    "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
        }
      }
      // Lines are given by their two end points, so they take the page anchor but not the item's
      // box.
      for (const TRule& r : RulesOf(item))
        shapes += "<draw:line draw:style-name=\"" +
                  graphics.Name("style:family=\"graphic\"><style:graphic-properties draw:stroke=\"solid\" "
                                "svg:stroke-width=\"" + Mm(r.width) + "\" svg:stroke-color=\"#000000\"" + onPage +
                                "/></style:style>") +
                  "\"" + anchor + " draw:z-index=\"" + std::to_string(z++) + "\" svg:x1=\"" + Mm(r.x1) +
                  "\" svg:y1=\"" + Mm(r.y1) + "\" svg:x2=\"" + Mm(r.x2) + "\" svg:y2=\"" + Mm(r.y2) + "\"/>";
      if (ShownText(item).empty() || item.rotate) continue;
      const std::string frame =
          graphics.Name("style:family=\"graphic\"><style:graphic-properties fo:border=\"none\" draw:fill=\"none\""
                        " fo:padding-left=\"" + Mm(item.padding) + "\" fo:padding-right=\"" + Mm(item.padding) +
                        "\" fo:padding-top=\"0mm\" fo:padding-bottom=\"0mm\" draw:textarea-vertical-align=\"" +
                        (item.valign == TVAlign::Top ? "top" : item.valign == TVAlign::Bottom ? "bottom" : "middle") +
                        "\"" + onPage + "/></style:style>");
      const std::string paragraph = paragraphs.Name(
          std::string("style:family=\"paragraph\"><style:paragraph-properties fo:margin=\"0mm\" fo:text-align=\"") +
          (item.align == THAlign::Right ? "end" : item.align == THAlign::Center ? "center" : "start") + "\"/>" +
          TextProperties(item.font, item.font.bold, item.font.italic, item.font.underline) + "</style:style>");
      std::string text, line;
      WalkLines(
          item,
          [&](const TTextRun& run, const std::string& piece) {
            // The paragraph's style already has the item's own look, so a run that matches it
            // needs no span.
            if (run.bold == item.font.bold && run.italic == item.font.italic && run.underline == item.font.underline) {
              line += Escaped(piece);
              return;
            }
            const std::string span = spans.Name("style:family=\"text\">" +
                                                TextProperties(item.font, run.bold, run.italic, run.underline) +
                                                "</style:style>");
            line += "<text:span text:style-name=\"" + span + "\">" + Escaped(piece) + "</text:span>";
          },
          [&] {
            // A line without pieces still gives a paragraph, and so keeps its height in the frame.
            text += "<text:p text:style-name=\"" + paragraph + "\">" + line + "</text:p>";
            line.clear();
          });
      shapes += "<draw:frame draw:style-name=\"" + frame + "\"" + anchor + " draw:z-index=\"" +
                std::to_string(z++) + "\"" + place + "><draw:text-box>" + text + "</draw:text-box></draw:frame>\n";
    }
  }
  // A paragraph for each page, the later ones each after a page break, so that every page is there.
  std::string body;
  // The shapes are tied to page numbers, so those pages have to exist in the text. A report
  // without pages still gets one paragraph.
  for (size_t p = 0; p < std::max<size_t>(1, report.pages.size()); ++p)
    body += p ? "<text:p text:style-name=\"PageBreak\"/>" : "<text:p/>";

  // The shapes go in ahead of the paragraphs because they belong to pages and not to a paragraph.
  // PageBreak is written out by hand, and can't meet a collected name, as those are a prefix and a
  // number.
  const std::string content =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") + kOfficeNamespaces +
      ">\n<office:automatic-styles>\n<style:style style:name=\"PageBreak\" style:family=\"paragraph\">"
      "<style:paragraph-properties fo:break-before=\"page\"/></style:style>\n" +
      paragraphs.Xml() + spans.Xml() + graphics.Xml() +
      "</office:automatic-styles>\n<office:body><office:text>\n" + shapes + body +
      "\n</office:text></office:body></office:document-content>\n";
  // Standard is the master page the text starts with. Its margins are zero and its paper is the
  // report's, so the pages match those the positions were worked out for. A square page counts as
  // portrait.
  const std::string styles =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles") + kOfficeNamespaces +
      "><office:automatic-styles><style:page-layout style:name=\"Paper\"><style:page-layout-properties"
      " fo:page-width=\"" + Mm(report.width) + "\" fo:page-height=\"" + Mm(report.height) +
      "\" style:print-orientation=\"" + (report.width > report.height ? "landscape" : "portrait") +
      "\" fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\" fo:margin-left=\"0mm\" fo:margin-right=\"0mm\"/>"
      "</style:page-layout></office:automatic-styles><office:master-styles><style:master-page"
      " style:name=\"Standard\" style:page-layout-name=\"Paper\"/></office:master-styles></office:document-styles>\n";
  parts.insert(parts.begin(), {{"content.xml", content, "text/xml"}, {"styles.xml", styles, "text/xml"}});
  WritePackage(file, "application/vnd.oasis.opendocument.text", report.title, parts);
}

}  // namespace tarn::rep
