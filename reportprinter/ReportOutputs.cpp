/*
 * Turns finished report pages into a PDF, RTF or spreadsheet file, or shows them in a modal print
 * preview with export actions. PDF and preview share one painting routine, which scales
 * millimetres to the device's resolution, while RTF places shapes and text frames by page position
 * and the spreadsheet goes through a row and column grid. PDF and spreadsheet output is built
 * beside the target and put in its place only once complete, so a failed write leaves an earlier
 * file as it was. The preview calls these same writers and reports their EReportError in a message
 * box.
 */
#include "reportprinter/ReportOutputs.h"

#include <xlsxwriter.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QMessageBox>
#include <QSaveFile>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <unistd.h>

#include "platform/Paths.h"
#include "reportprinter/OutputFiles.h"
#include "reportprinter/PagePainter.h"
#include "reportprinter/PreviewMail.h"
#include "reportprinter/ReportError.h"
#include "reportprinter/SheetGrid.h"

namespace tarn::rep {
namespace {

QString PathText(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// Works in dots per millimetre taken from the device, so the same pages fit a 600 dpi PDF (about
// 23.6 dots per mm) and a printer at its own resolution.
void PaintPages(QPagedPaintDevice& device, const TReportPages& report) {
  QPainter painter(&device);
  const double mm = device.logicalDpiX() / 25.4;
  for (size_t n = 0; n < report.pages.size(); ++n) {
    // The device already stands on its first page when the painter opens, so a new page is asked
    // for only from the second on; otherwise the output would start with a blank sheet.
    if (n) device.newPage();
    PaintPage(painter, report.pages[n], mm);
  }
}

// Fuzzy matching lets a size close to a standard one, such as 210 x 297 mm for A4, be taken as
// that standard paper and not as a custom size.
QPageSize PaperOf(const TReportPages& report) {
  return QPageSize(QSizeF(report.width, report.height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

// RTF measures in twips (1/1440 inch).
int Twips(double mm) { return static_cast<int>(std::lround(mm * 1440.0 / 25.4)); }

std::string RtfEscape(const std::string& text) {
  std::string out;
  const QString s = QString::fromStdString(text);
  for (QChar c : s) {
    const ushort u = c.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (c == '\n') {
      // The trailing space ends the control word and is not shown; without it, letters that follow
      // would be read as part of the word.
      out += "\\line ";
    } else if (u >= 32 && u < 128) {
      out += static_cast<char>(u);
    } else if (u >= 128) {
      out += "\\u" + std::to_string(static_cast<short>(u)) + "?";
    }
  }
  return out;
}

}  // namespace

void WritePdfFile(const TReportPages& report, const std::filesystem::path& file) {
  QSaveFile out(PathText(file));
  if (!out.open(QIODevice::WriteOnly)) CannotWrite(file, out.errorString().toStdString());
  {
    // The inner block destroys the PDF writer before the commit, so the end of the document has
    // been written to the file by the time it replaces the target.
    QPdfWriter pdf(&out);
    pdf.setResolution(600);
    pdf.setPageSize(PaperOf(report));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(report.title));
    pdf.setCreator("Tarn Infotech");
    PaintPages(pdf, report);
  }
  if (!out.commit()) CannotWrite(file, out.errorString().toStdString());
}

// Makes two passes over the pages: the first collects fonts and colours for the header tables, the
// second writes the body, which refers to fonts by their table index. Header and body are kept
// apart and joined at the end.
std::string RtfText(const TReportPages& report) {
  std::map<std::string, int> fonts;
  std::map<uint32_t, int> colours;
  for (const auto& page : report.pages)
    for (const auto& item : page.items) {
      // The substituted family is the key, so families that map to the same substitute share one
      // table entry. The body must look fonts up by the same key, since a missing one would
      // silently be added with index 0.
      if (item.kind == TItemKind::Text) fonts.emplace(SubstituteFamily(item.font.family), 0);
      if (item.fill) colours.emplace(*item.fill, 0);
    }
  std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  int n = 0;
  for (auto& [family, index] : fonts) {
    index = n++;
    head += "{\\f" + std::to_string(index) + "\\fnil " + RtfEscape(family) + ";}";
  }
  head += "}{\\colortbl;";
  // Counts from 1 because the lone semicolon after \colortbl already fills entry 0, the automatic
  // colour.
  n = 1;
  for (auto& [rgb, index] : colours) {
    index = n++;
    head += "\\red" + std::to_string((rgb >> 16) & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
            std::to_string(rgb & 0xFF) + ";";
  }
  head += "}\n{\\info{\\title " + RtfEscape(report.title) + "}{\\author Tarn Infotech}}\n";
  head += "\\paperw" + std::to_string(Twips(report.width)) + "\\paperh" + std::to_string(Twips(report.height)) +
          "\\margl0\\margr0\\margt0\\margb0\\widowctrl\n";
  std::string body;
  auto shape = [&](const TPageItem& item, int type) {
    // Shapes measure in twips from the page; lines and frames of the page.
    std::string s = "{\\shp{\\*\\shpinst\\shpleft" + std::to_string(Twips(item.x)) + "\\shptop" +
                    std::to_string(Twips(item.y)) + "\\shpright" + std::to_string(Twips(item.x + item.w)) +
                    "\\shpbottom" + std::to_string(Twips(item.y + item.h)) +
                    "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1";
    s += "{\\sp{\\sn shapeType}{\\sv " + std::to_string(type) + "}}";
    // Shape properties measure in EMU, 36000 to the millimetre, so a 0.25 mm line becomes 9000.
    s += "{\\sp{\\sn lineWidth}{\\sv " + std::to_string(static_cast<long>(item.lineWidth * 36000)) + "}}";
    if (type == 1) {
      s += "{\\sp{\\sn fFilled}{\\sv " + std::string(item.fill ? "1" : "0") + "}}";
      if (item.fill) {
        const uint32_t rgb = *item.fill;  // shapes give colours as BGR
        // Swaps the red and blue bytes and leaves green in place: 0xFF8000 becomes 0x0080FF,
        // written as 33023.
        const uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        s += "{\\sp{\\sn fillColor}{\\sv " + std::to_string(bgr) + "}}";
      }
      s += "{\\sp{\\sn fLine}{\\sv " + std::string(item.borders ? "1" : "0") + "}}";
    }
    return s + "}}";
  };
  for (size_t p = 0; p < report.pages.size(); ++p) {
    if (p) body += "\\pard\\plain\\page\\par\n";
    std::string shapes;
    for (const auto& item : report.pages[p].items) {
      if (item.kind == TItemKind::Line) shapes += shape(item, 20);
      // A text item gets a shape behind it only when it is filled or bordered on all sides; its
      // words are written separately below.
      if ((item.kind == TItemKind::Box || item.kind == TItemKind::Text) && (item.fill || item.borders == borderAll))
        shapes += shape(item, 1);
    }
    // The page's shapes hang on one tiny paragraph at its start. They are placed relative to the
    // page, so this paragraph's position does not move them.
    body += "\\pard\\plain\\fs2 " + shapes + "\\par\n";
    for (const auto& item : report.pages[p].items) {
      if (ShownText(item).empty()) continue;
      const std::string text = WithoutTrailingLines(item.text);
      // Estimates the line height as 1.2 times the font size, converted from points to
      // millimetres; 10 pt gives about 4.23 mm.
      const double lineMm = item.font.size * 1.2 * 25.4 / 72.0;
      const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
      double top = item.y;
      // Two lines of 10 pt in an item 20 mm high take about 8.47 mm and so start 5.77 mm down.
      // Text taller than its item is held at the item's top and not moved above it.
      if (item.valign == TVAlign::Center) top += std::max(0.0, (item.h - lines * lineMm) / 2);
      if (item.valign == TVAlign::Bottom) top += std::max(0.0, item.h - lines * lineMm);
      // Positions the paragraph as a frame on the page. The minus after \absh makes the height
      // exact, and the lower limit of 1 keeps width and height from reaching zero or below, where
      // they would no longer mean a fixed size.
      std::string par = "\\pard\\plain\\pvpg\\phpg\\posx" + std::to_string(Twips(item.x + item.padding)) + "\\posy" +
                        std::to_string(Twips(top)) + "\\absw" +
                        std::to_string(std::max(1, Twips(item.w - 2 * item.padding))) + "\\absh-" +
                        std::to_string(std::max(1, Twips(item.y + item.h - top))) + "\\nowrap";
      par += item.align == THAlign::Right ? "\\qr" : item.align == THAlign::Center ? "\\qc" : "\\ql";
      // RTF counts font size in half points, so 10.5 pt is written as 21.
      par += "\\f" + std::to_string(fonts[SubstituteFamily(item.font.family)]) + "\\fs" +
             std::to_string(static_cast<int>(std::lround(item.font.size * 2))) + " ";
      for (const auto& run : MarkupRuns(text, item.font, item.markup)) {
        // The braces confine bold, italic and underline to this run, so nothing has to be switched
        // off before the next one.
        par += "{";
        if (run.bold) par += "\\b";
        if (run.italic) par += "\\i";
        if (run.underline) par += "\\ul";
        par += " " + RtfEscape(run.text) + "}";
      }
      body += par + "\\par\n";
    }
  }
  return head + body + "}\n";
}

void WriteRtfFile(const TReportPages& report, const std::filesystem::path& file) { WriteWhole(file, RtfText(report)); }

void WriteXlsxFile(const TReportPages& report, const std::filesystem::path& file) {
  // The part file lies in the target's own folder so that the final rename stays within one file
  // system, and the process id keeps two processes writing the same report apart.
  const std::filesystem::path part = file.parent_path() / ("." + file.filename().string() + ".part" + std::to_string(getpid()));
  lxw_workbook* book = workbook_new(part.c_str());
  // The code below uses the workbook without a further test, so this call must not return.
  if (!book) CannotWrite(file, "the folder cannot be written to");
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  worksheet_set_portrait(sheet);
  if (std::abs(report.width - 210) < 1 && std::abs(report.height - 297) < 1) worksheet_set_paper(sheet, 9);
  // One page wide and as many pages high as the rows need.
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

  std::map<std::tuple<bool, bool, int, int, bool>, lxw_format*> formats;
  // Cells with the same style, alignment, decimals and wrapping share one format. The map entry
  // starts as null and is filled on first use; the workbook owns the formats, so they are not
  // freed here.
  auto format = [&](const TPageItem& item, int decimals, bool wrap) {
    const auto key = std::make_tuple(item.font.bold, item.font.italic, static_cast<int>(item.align), decimals, wrap);
    auto& f = formats[key];
    if (!f) {
      f = workbook_add_format(book);
      if (item.font.bold) format_set_bold(f);
      if (item.font.italic) format_set_italic(f);
      format_set_align(f, item.align == THAlign::Right    ? LXW_ALIGN_RIGHT
                          : item.align == THAlign::Center ? LXW_ALIGN_CENTER
                                                          : LXW_ALIGN_LEFT);
      format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
      if (wrap) format_set_text_wrap(f);
      // Two decimals give "0.00" and none gives "0". Text cells pass -1 and keep the general
      // number format.
      if (decimals >= 0) format_set_num_format(f, decimals ? ("0." + std::string(decimals, '0')).c_str() : "0");
    }
    return f;
  };

  const TSheetGrid grid(report);
  for (size_t c = 0; c < grid.Edges().size(); ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::max(2.0, grid.ColumnWidth(c) / 1.9), nullptr);
  lxw_row_t row = 0;
  std::vector<lxw_row_t> breaks;
  for (const auto& page : grid.Pages()) {
    // Records the row where a later page begins. Row 0 is left out, as zero marks the end of the
    // list.
    if (row) breaks.push_back(row);
    for (const TSheetRow& line : page) {
      for (const auto& [col, cell] : line.cells) {
        int decimals = 0;
        const bool wrap = cell.text.find('\n') != std::string::npos;
        if (IsSheetNumber(cell.text, decimals))
          worksheet_write_number(sheet, row, static_cast<lxw_col_t>(col), std::stod(cell.text),
                                 format(*cell.item, decimals, false));
        else
          worksheet_write_string(sheet, row, static_cast<lxw_col_t>(col), cell.text.c_str(),
                                 format(*cell.item, -1, wrap));
      }
      // Rows with several lines get their height in points, at least 12, so 10 mm becomes about
      // 28.3; the others keep the default height.
      worksheet_set_row(sheet, row, line.multiLine ? std::max(12.0, line.height * 72 / 25.4) : LXW_DEF_ROW_HEIGHT,
                        nullptr);
      ++row;
    }
  }
  // The library reads the breaks up to a zero, so the terminator has to be there before the array
  // is passed. A size above 1 then means at least one real break.
  breaks.push_back(0);
  if (breaks.size() > 1) worksheet_set_h_pagebreaks(sheet, breaks.data());
  // Closing is what writes the file, and it also frees the workbook with its sheet and formats, so
  // none of them may be used after this.
  const lxw_error rc = workbook_close(book);
  std::error_code ec;
  if (rc != LXW_NO_ERROR) {
    std::filesystem::remove(part, ec);
    CannotWrite(file, lxw_strerror(rc));
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    CannotWrite(file, ec.message());
  }
}

// Qt's offscreen and minimal platforms run without a display, so a dialog there could not be seen
// or closed by a user.
bool HaveScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

// Blocks until the dialog is closed, which is why the handlers may hold the report and the dialog
// by reference. Without a folder or an export name the preview still opens, but with no export or
// mail actions.
void ShowPreview(const TReportPages& report, const std::filesystem::path& folder, const std::string& exportName,
                 const std::filesystem::path& mailFolder, TPreviewExports offered) {
  QPrinter printer(QPrinter::HighResolution);
  // Puts the origin at the paper's corner, matching the page coordinates of the report, and not at
  // the printable area's.
  printer.setFullPage(true);
  printer.setPageSize(PaperOf(report));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setDocName(QString::fromStdString(report.title));
  QPrintPreviewDialog dialog(&printer);
  dialog.setWindowTitle(QString::fromStdString(report.title));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* device) {
    PaintPages(*device, report);
  });
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    if (report.previewZoom > 0)
      view->setZoomFactor(report.previewZoom);
    else
      view->fitToWidth();
  }
  const std::string name = report.exportName.empty() ? exportName : report.exportName;
  auto* bar = dialog.findChild<QToolBar*>();
  if (bar && !folder.empty() && !name.empty()) {
    bar->addSeparator();
    using TWrite = void (*)(const TReportPages&, const std::filesystem::path&);
    // Wrapped in a lambda without captures, which converts to the plain function pointer the table
    // needs.
    auto pictures = [](const TReportPages& r, const std::filesystem::path& f) { WritePictureFiles(r, f); };
    const struct {
      const char *caption, *object, *extension;
      TWrite write;
      bool inEvery;  // offered also where only the PDF, the pictures and the e-mail are
    } exports[] = {{"Export to PDF", "ActExportPdf", ".pdf", WritePdfFile, true},
                   {"Export to spreadsheet", "ActExportXlsx", ".xlsx", WriteXlsxFile, false},
                   {"Export to RTF", "ActExportRtf", ".rtf", WriteRtfFile, false},
                   {"Export to OpenDocument spreadsheet", "ActExportOds", ".ods", WriteOdsFile, false},
                   {"Export to OpenDocument text", "ActExportOdt", ".odt", WriteOdtFile, false},
                   {"Export to HTML", "ActExportHtml", ".html", WriteHtmlFile, false},
                   {"Export to CSV", "ActExportCsv", ".csv", WriteCsvFile, false},
                   {"Export to text", "ActExportText", ".txt", WriteTextFile, false},
                   {"Export to pictures", "ActExportPictures", ".png", pictures, true}};
    for (const auto& e : exports) {
      if (offered == TPreviewExports::PdfPicturesMail && !e.inEvery) continue;
      QAction* act = bar->addAction(e.caption);
      act->setObjectName(e.object);
      // The entry and the target path are copied because the table is gone by the time the dialog
      // runs and an action is triggered. With name "list" and extension ".pdf" the target is
      // list.pdf in the folder.
      QObject::connect(act, &QAction::triggered, &dialog, [&report, &dialog, e, file = folder / (name + e.extension)] {
        try {
          e.write(report, file);
          RemoveOtherSpellings(file);
        } catch (const EReportError& error) {
          QMessageBox::warning(&dialog, dialog.windowTitle(), QString::fromStdString(error.what()));
        }
      });
    }
    // The mail carries the PDF, written first as the PDF export writes it.
    QAction* mail = bar->addAction("E-mail");
    mail->setObjectName("ActExportMail");
    QObject::connect(mail, &QAction::triggered, &dialog, [&report, &dialog, name, mailFolder, file = folder / (name + ".pdf")] {
      try {
        WritePdfFile(report, file);
        RemoveOtherSpellings(file);
      } catch (const EReportError& error) {
        QMessageBox::warning(&dialog, dialog.windowTitle(), QString::fromStdString(error.what()));
        // Stops here when the PDF could not be written, so no mail is started with a missing or
        // outdated attachment.
        return;
      }
      MailReport(&dialog, mailFolder, name, file);
    });
  }
  dialog.exec();
}

}  // namespace tarn::rep
