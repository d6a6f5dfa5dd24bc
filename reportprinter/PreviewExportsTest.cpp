// A sale bill in the preview, exported to each further format and mailed:
// every file read back as its own readers take it (the picture's size, the
// CSV's cells, the OpenDocument package's cells and text, the HTML page's
// text, the line printer's text), the mail as the mail server received it.
#include <gtest/gtest.h>

#include <zip.h>

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QPdfDocument>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>

#include "framework/EmailSetupForm.h"
#include "framework/PartyMail.h"
#include "printing/PrintDataFile.h"
#include "reportprinter/Layout.h"
#include "reportprinter/PreviewMail.h"
#include "reportprinter/PrintDataSets.h"
#include "reportprinter/PrintJob.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportOutputs.h"
#include "testsupport/SmtpTestServer.h"
#include "testsupport/TestSupport.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

// S/15 of Ravi Textiles to Mehta Traders: two lines in the general invoice.
TReportPages SaleBill() {
  // The sections go in as header, detail lines, then master. The data passes through the writer,
  // the reader, the layout and the engine, so the tests export pages the engine prepared, not
  // pages built by hand.
  TPrintDataWriter w;
  w.Section(HeaderSection());
  auto line = [&](int d, const char* name, const char* hsn, const char* qty, const char* rate, const char* amount) {
    w.Section(DetailSection(1, d));
    w.Key("SrNo", std::to_string(d));
    w.Key("SrNo1", std::to_string(d));
    w.Key("ItemName", name);
    w.Key("HSN", hsn);
    w.Key("Unit", "PCS");
    w.Key("Qty", qty);
    w.Key("Rate", rate);
    w.Key("Amt", amount);
    w.Key("Gross", amount);
    w.Key("Net", amount);
  };
  line(1, "Cotton Shirt", "6205", "10.000", "500", "5000.00");
  line(2, "Silk Saree <b>Banarasi</b>", "5007", "2.000", "1500", "3000.00");
  w.Section(MasterSection(1));
  // The totals are typed in, not worked out: 10.000 + 2.000 pieces give TotQty 12.000, and 5000.00
  // + 3000.00 give TotAmt1 and NetAmt 8000.00. A change to a line above needs these, SrNo and
  // InWords changed by hand.
  for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
           {"SrNo", "2"}, {"Format", "1"}, {"Invoice", "Tax Invoice"}, {"FirmName", "Ravi Textiles"},
           {"fAdd1", "12 Ring Road"}, {"fAdd2", "Surat : 395002"}, {"fGSTIN", "24AAAPR1234A1Z5"},
           {"Party", "Mehta Traders"}, {"Add1", "5 MG Road"}, {"Add2", "Vadodara : 390001"},
           {"GSTIN", "24BBBPM5678B1Z2"}, {"InvNo", "S/15"}, {"InvDate", "05/06/2024"}, {"TotQty", "12.000"},
           {"TotAmt1", "8000.00"}, {"NetAmt", "8000.00"}, {"InWords", "Rupees Eight Thousand Only."},
           {"ForName", "For Ravi Textiles"}, {"LogoPrint", "False"}, {"Heading", "True"}, {"IsUT", "False"}})
    w.Key(k, v);
  // Read back from the writer's bytes in memory, so no print data file has to be on disk.
  const TPrintDataReader file = TPrintDataReader::FromBytes(w.Bytes());
  const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / "GSTBILL_G.tqr");
  const auto sets = DocumentDataSets(file, TRendering::Bill, false);
  return PrepareReport(layout, *sets);
}

// A part of a zip package, or nothing.
std::string ZipPart(const fs::path& file, const char* name) {
  // A package that won't open and a part that isn't there both give an empty string. Callers
  // search the result or parse it, so either case shows up as a failed expectation there, not
  // here.
  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (!zip) return {};
  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  // The stat comes first because st.size, the uncompressed length, sizes the buffer that zip_fread
  // fills.
  if (zip_stat(zip, name, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(zip, name, 0);
    bytes.resize(st.size);
    if (f) {
      zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
  }
  // Discard closes the archive without writing anything back, which is all a read-only look needs.
  zip_discard(zip);
  return bytes;
}

// An OpenDocument package's first entry is the mimetype, stored, so that the
// kind stands in the file's first bytes (the check readers make).
void ExpectPackageOf(const fs::path& file, const std::string& mimetype) {
  // A zip entry's local header has 30 fixed bytes, then the name, then any extra field, then the
  // data. 38 is those 30 plus the 8 letters of "mimetype"; for the spreadsheet's 46-character type
  // the head is 84 bytes.
  const std::string head = test::ReadFile(file).substr(0, 38 + mimetype.size());
  EXPECT_EQ(head.substr(0, 4), std::string("PK\x03\x04", 4));
  // The type follows the name directly only if the entry is stored uncompressed and has no extra
  // field; either would push other bytes in between and fail this comparison.
  EXPECT_EQ(head.substr(30), "mimetype" + mimetype);
  EXPECT_NE(ZipPart(file, "META-INF/manifest.xml").find("manifest:full-path=\"content.xml\""), std::string::npos);
}

// type and value are the cell's office attributes, empty where the cell has none; text is what the
// cell shows, its paragraphs joined by line feeds.
struct TOdsCell {
  std::string type, value, text;
};
// The spreadsheet's rows of cells, the repeated empty ones spelled out.
std::vector<std::vector<TOdsCell>> OdsRows(const std::string& content) {
  std::vector<std::vector<TOdsCell>> rows;
  QXmlStreamReader xml(QString::fromStdString(content));
  // Points into the last row while the reader is inside a cell and is null elsewhere. It is set
  // after the row has grown and cleared at the cell's end tag, so no push_back can leave it
  // dangling while in use.
  TOdsCell* cell = nullptr;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-row")) rows.emplace_back();
    if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
      const auto a = xml.attributes();
      const int repeat = a.hasAttribute("table:number-columns-repeated")
                             ? a.value("table:number-columns-repeated").toInt()
                             : 1;
      // A repeat of 3 gives three entries, so an index in the row is a real column number; the
      // column comparison with the CSV depends on that. Text read afterwards goes to the last of
      // the repeated entries.
      for (int i = 0; i < repeat; ++i)
        rows.back().push_back({a.value("office:value-type").toString().toStdString(),
                               a.value("office:value").toString().toStdString(), ""});
      cell = &rows.back().back();
    }
    if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:p") && cell) {
      // readElementText reads through the paragraph's own end tag and flattens the spans within
      // it. The cell's end tag is still to come, so a second paragraph finds the same cell and is
      // joined with a line feed.
      if (!cell->text.empty()) cell->text += "\n";
      cell->text += xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
    }
    if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) cell = nullptr;
  }
  // Malformed XML also ends the loop, so without this check a broken part would pass for a short
  // one.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return rows;
}

// The texts of an OpenDocument text's paragraphs, in order.
std::vector<std::string> OdtParagraphs(const std::string& content) {
  std::vector<std::string> texts;
  QXmlStreamReader xml(QString::fromStdString(content));
  while (!xml.atEnd()) {
    xml.readNext();
    // A paragraph nested in another would be swallowed into the outer one's text. Texts found here
    // as whole entries therefore stand in paragraphs of their own.
    if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:p"))
      texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

// RFC 4180 fields of a CSV text.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  // Starting with one row of one empty field means rows.back().back() exists from the first
  // character on; each comma and line end adds a new empty field in the same way.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b. The extra ++i skips
      // the second quote, which would otherwise end the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Only an unquoted CR LF ends a row. A lone CR or LF falls to the last branch and becomes
      // part of the field, so a file with bare LF line ends would read as one long row.
      rows.emplace_back(1);
      ++i;
    } else {
      rows.back().back() += c;
    }
  }
  // "a,b" with its CR LF leaves the rows {a, b} and {""}, and the second is dropped. A text
  // without a closing CR LF would lose its last real row here.
  rows.pop_back();  // after the last line end
  return rows;
}

// Compares whole cells: "500" is not found in a row that has just "5000.00".
bool RowHas(const std::vector<std::string>& row, const std::string& text) {
  return std::find(row.begin(), row.end(), text) != row.end();
}

// Triggers the exports from within the open preview, then reads the files from the scratch folder
// once the preview is closed. The handler must be in place before ShowPreview, which returns after
// the handler has rejected the dialog.
TEST(PreviewExports, EachFurtherFormatOfASaleBillReadsBackAsItsReadersTakeIt) {
  const TReportPages bill = SaleBill();
  // One page is assumed further down, where a second picture and a form feed must both be absent.
  ASSERT_EQ(bill.pages.size(), 1u);
  test::TScratchDir folder;
  QStringList exports;
  test::WhenDialogShows([&](QWidget* dialog) {
    // An action that isn't found is passed over here; the list of texts then comes out short and
    // the comparison after ShowPreview fails.
    for (const char* name : {"ActExportOds", "ActExportOdt", "ActExportHtml", "ActExportCsv", "ActExportText",
                             "ActExportPictures"})
      if (auto* act = dialog->findChild<QAction*>(name)) {
        exports << act->text();
        act->trigger();
      }
    static_cast<QDialog*>(dialog)->reject();
  });
  ShowPreview(bill, folder.path(), "S_15_Mehta_Traders");
  EXPECT_EQ(exports, (QStringList{"Export to OpenDocument spreadsheet", "Export to OpenDocument text",
                                  "Export to HTML", "Export to CSV", "Export to text", "Export to pictures"}));
  const fs::path base = folder / "S_15_Mehta_Traders";

  // The picture of the page: A4 at 150 dots to the inch, the page drawn on white.
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString(base.string() + "_1.png")));
  // 210 mm / 25.4 x 150 = 1240.2 and 297 mm / 25.4 x 150 = 1753.9, rounded to whole dots.
  EXPECT_EQ(picture.size(), QSize(1240, 1754));
  // 150 dots to the inch is 150 / 0.0254 = 5905.5 to the metre, so the tolerance of 1 covers
  // rounding either way.
  EXPECT_NEAR(picture.dotsPerMeterX(), 5906, 1);
  // Five dots are about 0.8 mm, inside the paper's empty margin; an unfilled background would show
  // here as something other than white.
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
  // Every fourth dot both ways gives 310 x 439 = 136,090 samples. More than 500 dark ones, under
  // half a percent, is enough to tell a drawn page from a blank one.
  int dark = 0;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) dark += qGray(picture.pixel(x, y)) < 128;
  EXPECT_GT(dark, 500);  // the bill's texts and rules
  EXPECT_FALSE(fs::exists(base.string() + "_2.png"));

  // The CSV: UTF-8 with its mark, every row as wide as the grid, the lines'
  // cells as the page shows them.
  const std::string csvText = test::ReadFile(base.string() + ".csv");
  // rfind with position 0 can match at the start alone, so this is a "starts with" test. The
  // mark's three bytes are then cut off, or they would stick to the first cell.
  ASSERT_EQ(csvText.rfind("\xEF\xBB\xBF", 0), 0u);
  const auto csv = CsvRows(csvText.substr(3));
  ASSERT_GT(csv.size(), 5u);
  const auto shirt = std::find_if(csv.begin(), csv.end(), [](const auto& r) { return RowHas(r, "Cotton Shirt"); });
  ASSERT_NE(shirt, csv.end());
  for (const char* cell : {"1", "6205", "10.000", "500", "5000.00"}) EXPECT_TRUE(RowHas(*shirt, cell)) << cell;
  // The item's name was given with <b> tags; the cell must hold the words without them.
  EXPECT_TRUE(std::any_of(csv.begin(), csv.end(), [](const auto& r) { return RowHas(r, "Silk Saree Banarasi"); }));
  EXPECT_TRUE(std::any_of(csv.begin(), csv.end(), [](const auto& r) { return RowHas(r, "Mehta Traders"); }));
  // csv.front() is there to compare with because the size was asserted above.
  for (const auto& row : csv) EXPECT_EQ(row.size(), csv.front().size());

  // The OpenDocument spreadsheet: numbers as numbers with the text shown, texts as texts.
  ExpectPackageOf(base.string() + ".ods", "application/vnd.oasis.opendocument.spreadsheet");
  const auto ods = OdsRows(ZipPart(base.string() + ".ods", "content.xml"));
  const auto shirtRow = std::find_if(ods.begin(), ods.end(), [](const auto& r) {
    return std::any_of(r.begin(), r.end(), [](const TOdsCell& c) { return c.text == "Cotton Shirt"; });
  });
  ASSERT_NE(shirtRow, ods.end());
  // Finds the first cell with exactly this text in the shirt's row, or the row's end. The result
  // is asserted before it is dereferenced, except for "Cotton Shirt", by which the row itself was
  // found.
  auto cellOf = [&](const std::string& text) {
    return std::find_if(shirtRow->begin(), shirtRow->end(), [&](const TOdsCell& c) { return c.text == text; });
  };
  ASSERT_NE(cellOf("5000.00"), shirtRow->end());
  EXPECT_EQ(cellOf("5000.00")->type, "float");
  // The value keeps both decimals of the text shown; "5000" would be the same number but fail
  // here.
  EXPECT_EQ(cellOf("5000.00")->value, "5000.00");
  EXPECT_EQ(cellOf("Cotton Shirt")->type, "string");
  ASSERT_NE(cellOf("6205"), shirtRow->end());
  // The same columns as the CSV: the line's cells stand where the CSV has them.
  EXPECT_EQ(cellOf("Cotton Shirt") - shirtRow->begin(),
            std::find(shirt->begin(), shirt->end(), "Cotton Shirt") - shirt->begin());

  // The OpenDocument text: the page's texts in its frames, the page's size in its styles.
  ExpectPackageOf(base.string() + ".odt", "application/vnd.oasis.opendocument.text");
  // The search below wants whole paragraphs, so "Silk Saree Banarasi" must be one paragraph even
  // though its last word is bold.
  const auto paragraphs = OdtParagraphs(ZipPart(base.string() + ".odt", "content.xml"));
  for (const char* text : {"Ravi Textiles", "Mehta Traders", "Cotton Shirt", "Silk Saree Banarasi", "5000.00",
                           "Rupees Eight Thousand Only."})
    EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), text), paragraphs.end()) << text;
  const std::string styles = ZipPart(base.string() + ".odt", "styles.xml");
  EXPECT_NE(styles.find("fo:page-width=\"210.00mm\" fo:page-height=\"297.00mm\""), std::string::npos);

  // The HTML page, as a browser's text.
  const std::string html = test::ReadFile(base.string() + ".html");
  QTextDocument page;
  page.setHtml(QString::fromStdString(html));
  const QString shown = page.toPlainText();
  for (const char* text : {"Ravi Textiles", "Mehta Traders", "Cotton Shirt", "Banarasi", "8000.00"})
    EXPECT_TRUE(shown.contains(text)) << text;
  // Unlike in the CSV, the tags must survive as markup; escaped, they would show as letters in the
  // page.
  EXPECT_NE(html.find("<b>Banarasi</b>"), std::string::npos);
  EXPECT_NE(html.find("<div class=\"page\">"), std::string::npos);

  // The line printer's text: a line holds the line's cells in their order.
  const std::string text = test::ReadFile(base.string() + ".txt");
  const size_t at = text.find("Cotton Shirt");
  ASSERT_NE(at, std::string::npos) << text;
  // With line feeds at 40 and 90 this takes 49 characters from 41. On the first line rfind gives
  // npos, whose unsigned wrap makes the start 0 and the length right; on a last line without a
  // line feed substr cuts the length to what is left.
  const std::string lineText = text.substr(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at) - 1);
  size_t from = 0;
  for (const char* cell : {"1", "Cotton Shirt", "6205", "10.000", "500", "5000.00"}) {
    const size_t found = lineText.find(cell, from);
    EXPECT_NE(found, std::string::npos) << cell << " in " << lineText;
    // Going on one character after the match, not after the whole cell, is enough to catch a
    // missing one. Without the rate, "500" would match the start of "5000.00", and the search for
    // "5000.00" from the next character would fail.
    if (found != std::string::npos) from = found + 1;
  }
  EXPECT_EQ(text.find('\f'), std::string::npos);  // one page
}

// Calls the writers directly, without a preview, on a report whose second page is a copy of the
// first. What stands once on the bill must therefore be counted twice, and what stands between
// pages once.
TEST(PreviewExports, PagesBreakInEveryFormat) {
  TReportPages report = SaleBill();
  report.pages.push_back(report.pages.front());
  test::TScratchDir folder;
  const fs::path base = folder / "Two";
  // The page number goes in before the extension: Two.png becomes Two_1.png and Two_2.png. At 72
  // dots to the inch A4 is 595.3 x 841.9, hence 595 x 842.
  const auto pictures = WritePictureFiles(report, base.string() + ".png", 72);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1], folder / "Two_2.png");
  EXPECT_EQ(QImage(QString::fromStdString(pictures[1].string())).size(), QSize(595, 842));
  WriteTextFile(report, base.string() + ".txt");
  const std::string text = test::ReadFile(base.string() + ".txt");
  // The form feed separates pages and doesn't close them: two pages have one, a single page none.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
  WriteCsvFile(report, base.string() + ".csv");
  const auto csv = CsvRows(test::ReadFile(base.string() + ".csv").substr(3));
  EXPECT_EQ(std::count_if(csv.begin(), csv.end(), [](const auto& r) { return RowHas(r, "Cotton Shirt"); }), 2);
  WriteOdsFile(report, base.string() + ".ods");
  const std::string ods = ZipPart(base.string() + ".ods", "content.xml");
  EXPECT_NE(ods.find("fo:break-before=\"page\""), std::string::npos);
  WriteOdtFile(report, base.string() + ".odt");
  const std::string odt = ZipPart(base.string() + ".odt", "content.xml");
  // Two things are looked for: a frame tied to page 2 by its number, and the empty paragraph whose
  // style makes the break.
  EXPECT_NE(odt.find("text:anchor-page-number=\"2\""), std::string::npos);
  EXPECT_NE(odt.find("<text:p text:style-name=\"PageBreak\"/>"), std::string::npos);
  WriteHtmlFile(report, base.string() + ".html");
  const std::string html = test::ReadFile(base.string() + ".html");
  size_t pages = 0;
  // The search resumes one character after each match, so the count is that of the page blocks and
  // the loop ends at npos.
  for (size_t at = html.find("<div class=\"page\">"); at != std::string::npos; at = html.find("<div class=\"page\">", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u);
}

// The preview's e-mail: the bill's PDF under the document's name, sent
// through the user's mail account as a party's mail is.
class PreviewMail : public ::testing::Test {
 protected:
  // Points the configuration folder at a scratch one, so the tests neither read nor change the
  // settings of whoever runs them. An unset variable is kept as "" and unset again in TearDown.
  void SetUp() override {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    saved_ = config ? config : "";
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  }
  void TearDown() override {
    if (saved_.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
  }
  // Scratch folders for the configuration, the program's mail settings and the exported files, in
  // that order.
  test::TScratchDir home, program, report;

 private:
  std::string saved_;
};

TEST_F(PreviewMail, TheMailCarriesThePdfUnderTheDocumentsName) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  // The fields go by position: mail on, address, password, host, port. The port is the one the
  // test server got, passed as text.
  SaveMailSettings(program.path(), {"Yes", "ravi@example.com", "app-password", "127.0.0.1", std::to_string(server.port)});
  QString subject;
  test::WhenDialogShows([&](QWidget* preview) {
    // The inner handler is set before the action is triggered, because the mail form opens and
    // closes within trigger().
    test::WhenDialogShows("FormPreviewMail", [&](QWidget* d) {
      auto* mail = qobject_cast<TPreviewMailDialog*>(d);
      // An ASSERT in a lambda leaves just the lambda; the test function itself goes on.
      ASSERT_NE(mail, nullptr);
      // Copied out now, since the form is gone by the time the test compares it.
      subject = mail->EditSubject->text();
      mail->EditToEmailID->setFocus();
      QTest::keyClicks(mail->EditToEmailID, "mehta@example.com");
      mail->MemoMessage->setFocus();
      QTest::keyClicks(mail->MemoMessage, "Your bill S/15.");
      test::SaveScreen(mail, "TPreviewMailDialog");
      mail->btnMail->click();
    });
    test::TExpectBoxes boxes;
    // The box comes up while Send runs, inside trigger(), so it has to be expected beforehand.
    boxes.Expect(kEmailSend, mrOk);
    auto* act = preview->findChild<QAction*>("ActExportMail");
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->text(), "E-mail");
    act->trigger();
    static_cast<QDialog*>(preview)->reject();
  });
  // The last folder must be the one the settings were saved in above, or the preview would find no
  // account.
  ShowPreview(SaleBill(), report.path(), "S_15_Mehta_Traders", program.path());
  EXPECT_EQ(subject, "S_15_Mehta_Traders");
  const std::vector<std::string> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  // The server's record holds the session's commands as well as the message, so the login and the
  // recipient are looked for in the same string.
  EXPECT_NE(mails[0].find("LOGIN ravi@example.com app-password"), std::string::npos);
  EXPECT_NE(mails[0].find("RCPT TO:<mehta@example.com>"), std::string::npos);
  // The line feeds on both sides make the match a whole line, so a longer subject wouldn't pass.
  EXPECT_NE(mails[0].find("\nSubject: S_15_Mehta_Traders\n"), std::string::npos) << mails[0];
  EXPECT_NE(mails[0].find("\nYour bill S/15.\n"), std::string::npos);
  EXPECT_NE(mails[0].find("filename=\"S_15_Mehta_Traders.pdf\""), std::string::npos);
  QPdfDocument pdf;
  // The PDF also stands in the report folder under the document's name; its text is read from
  // there, not from the mail.
  ASSERT_EQ(pdf.load(QString::fromStdString((report / "S_15_Mehta_Traders.pdf").string())), QPdfDocument::Error::None);
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Cotton Shirt"));
}

// An account not set up is set up first, as for a party's mail: closed
// without one, "Email Settings Invalid" and no mail form; typed in the set-up,
// the mail form opens from it.
TEST_F(PreviewMail, AnAccountNotSetUpIsSetUpFirst) {
  {
    // The block ends the expectation before the second half, where no box is expected.
    test::TExpectBoxes boxes;
    boxes.Expect(kEmailSettingsInvalid, mrOk);
    test::WhenDialogShows([&](QWidget* preview) {
      // Rejecting the set-up leaves the account incomplete, so MailReport shows the box and
      // returns before it makes a mail form.
      test::WhenDialogShows("FormEmailSetup", [](QWidget* setup) { static_cast<QDialog*>(setup)->reject(); });
      preview->findChild<QAction*>("ActExportMail")->trigger();
      static_cast<QDialog*>(preview)->reject();
    });
    ShowPreview(SaleBill(), report.path(), "Challan", program.path());
  }
  QString from;
  test::WhenDialogShows([&](QWidget* preview) {
    test::WhenDialogShows("FormEmailSetup", [&](QWidget* d) {
      auto* setup = qobject_cast<TFormEmailSetup*>(d);
      ASSERT_NE(setup, nullptr);
      setup->CmbIsEmail->setCurrentText("Yes");
      const std::pair<QLineEdit*, const char*> typed[] = {{setup->EditEmailID, "ravi@example.com"},
                                                          {setup->EditPassword, "app-password"},
                                                          {setup->EditHost, "127.0.0.1"},
                                                          {setup->EditPort, "2525"}};
      for (const auto& [edit, text] : typed) {
        edit->setFocus();
        // Selecting everything first makes the typed text replace whatever the field already
        // holds.
        edit->selectAll();
        test::TypeText(edit, text);
      }
      // Set before the set-up is accepted, because the mail form follows within the same
      // trigger().
      test::WhenDialogShows("FormPreviewMail", [&](QWidget* mail) {
        // The sender is the mail form's one disabled line edit; the attachment's is read-only but
        // enabled, so it isn't taken.
        for (const QLineEdit* edit : mail->findChildren<QLineEdit*>())
          if (!edit->isEnabled()) from = edit->text();  // "From:", the account's address
        static_cast<QDialog*>(mail)->reject();
      });
      setup->accept();
    });
    preview->findChild<QAction*>("ActExportMail")->trigger();
    static_cast<QDialog*>(preview)->reject();
  });
  ShowPreview(SaleBill(), report.path(), "Challan", program.path());
  EXPECT_EQ(from, "ravi@example.com");
  // Accepting the set-up must also have saved the account to the program folder, not just handed
  // it to the mail form.
  EXPECT_EQ(LoadMailSettings(program.path()).host, "127.0.0.1");
}

// The tax summary's preview offers the PDF, the pictures and the e-mail; a
// bill's every format.
TEST(PreviewExports, TheTaxSummaryOffersThePdfThePicturesAndTheMailOnly) {
  test::TScratchDir folder;
  // Collects the names of the export actions without triggering them, for the set of exports that
  // PreviewExportsOf gives the rendering.
  auto offered = [&](TRendering rendering) {
    QStringList names;
    test::WhenDialogShows([&](QWidget* preview) {
      for (const QAction* act : preview->findChildren<QAction*>())
        if (act->objectName().startsWith("ActExport")) names << act->objectName();
      static_cast<QDialog*>(preview)->reject();
    });
    ShowPreview(SaleBill(), folder.path(), "Form_3B_Summary", folder.path(), PreviewExportsOf(rendering));
    return names;
  };
  // The lists are compared in order, so moving an action in the preview fails this as surely as
  // adding one.
  EXPECT_EQ(offered(TRendering::TaxSummary), (QStringList{"ActExportPdf", "ActExportPictures", "ActExportMail"}));
  // A count, not a list: a further action named ActExport... has to be added to it.
  EXPECT_EQ(offered(TRendering::Bill).size(), 10);
}

}  // namespace
}  // namespace tarn::rep
