// The report printer as the main program starts it: the real TarnRep with a
// print-data file, its outputs read back (PDF text, RTF text, workbook cells).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/Workbook.h"
#include "testsupport/TestSupport.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;
using test::TScratchDir;

struct TRun {
  int exitCode;
  std::string errors;
};

TRun RunTarnRep(const QStringList& args) {
  QProcess p;
  p.start(TARN_REP_EXE, args);
  EXPECT_TRUE(p.waitForFinished(30000)) << "TarnRep did not end";
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError().toStdString()};
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A print-data file as the bill writers make it: sections of key=value lines,
// the end marker last.
class TPrintDataText {
 public:
  TPrintDataText& Section(const std::string& name) {
    text_ += "\r\n[" + name + "]\r\n";
    return *this;
  }
  TPrintDataText& Key(const std::string& key, const std::string& value) {
    text_ += key + "=" + value + "\r\n";
    return *this;
  }
  std::string Text() const { return text_ + kEnd; }
  static constexpr const char* kEnd = "; end of print data\r\n";
  // A writer of document m's line sections, numbered from 1, SrNo first.
  std::function<void(std::vector<std::pair<std::string, std::string>>)> Lines(int m) {
    return [this, m, d = 0](std::vector<std::pair<std::string, std::string>> keys) mutable {
      ++d;
      Section("DETAIL-" + std::to_string(m) + "-" + std::to_string(d)).Key("SrNo", std::to_string(d));
      for (const auto& [k, v] : keys) Key(k, v);
    };
  }

 private:
  std::string text_;
};

struct TLine {
  std::string name, hsn, qty, rate, amount;
  std::string halfRate, halfTax;  // CGST and SGST each
  std::string rate2, tax2;        // IGST of the inter-state bill
  std::string net;
};

// Three lines at two rates: 5 % on the shirts and sarees, 18 % on the belts.
const std::vector<TLine> kLines = {
    {"Cotton Shirt", "6205", "10.000", "500", "5000.00", "2.5", "125.00", "5", "250.00", "5250.00"},
    {"Silk Saree <i>Banarasi</i>", "5007", "2.000", "1500", "3000.00", "2.5", "75.00", "5", "150.00", "3150.00"},
    {"Leather Belt", "4203", "4.000", "750", "3000.00", "9", "270.00", "18", "540.00", "3540.00"},
};

// A GST invoice; inter-state: IGST, to a party in Maharashtra. extraLines adds
// lines of 100 rupees at 5 % (their totals are not added: templates print
// the file's totals as they stand).
std::string GstInvoice(bool interState, const std::string& output, int extraLines = 0) {
  TPrintDataText f;
  f.Section("Header");
  if (!output.empty()) f.Key("Output", output);
  f.Key("Top", "");
  int d = 0;
  auto line = [&](const TLine& l) {
    ++d;
    f.Section("DETAIL-1-" + std::to_string(d)).Key("SrNo", std::to_string(d)).Key("SrNo1", std::to_string(d));
    f.Key("ItemName", l.name).Key("HSN", l.hsn).Key("Unit", "PCS").Key("Qty", l.qty).Key("Rate", l.rate);
    f.Key("Amt", l.amount).Key("Adj", "0.00").Key("Gross", l.amount);
    if (interState) {
      f.Key("IGSTRt", l.rate2).Key("IGSTAmt", l.tax2);
    } else {
      f.Key("CGSTRt", l.halfRate).Key("CGSTAmt", l.halfTax).Key("SGSTRt", l.halfRate).Key("SGSTAmt", l.halfTax);
    }
    f.Key("Net", l.net);
  };
  for (const auto& l : kLines) line(l);
  for (int i = 1; i <= extraLines; ++i)
    line({"Extra Item " + std::to_string(i), "6205", "1.000", "100", "100.00", "2.5", "2.50", "5", "5.00", "105.00"});
  struct TSum { const char* hsn; const char* gross; const char* r1; const char* a1; const char* r2; const char* a2; };
  const std::vector<TSum> sums = interState
      ? std::vector<TSum>{{"6205", "5000.00", "5.000%", "250.00", "", ""},
                          {"5007", "3000.00", "5.000%", "150.00", "", ""},
                          {"4203", "3000.00", "18.000%", "540.00", "", ""},
                          {"** Total **", "11000.00", "", "940.00", "", ""}}
      : std::vector<TSum>{{"6205", "5000.00", "2.500%", "125.00", "2.500%", "125.00"},
                          {"5007", "3000.00", "2.500%", "75.00", "2.500%", "75.00"},
                          {"4203", "3000.00", "9.000%", "270.00", "9.000%", "270.00"},
                          {"** Total **", "11000.00", "", "470.00", "", "470.00"}};
  int s = 0;
  for (const auto& r : sums) {
    ++s;
    f.Section("SUMMARY-1-" + std::to_string(s)).Key("SrNo", std::to_string(s)).Key("HSN", r.hsn);
    f.Key("Gross", r.gross).Key("Rate1", r.r1).Key("Amt1", r.a1).Key("Rate2", r.r2).Key("Amt2", r.a2);
  }
  f.Section("MASTER-1").Key("SrNo", std::to_string(d)).Key("Format", interState ? "2" : "1");
  f.Key("Invoice", "Tax Invoice").Key("Title", "Subject to Surat Jurisdiction").Key("Original", "Original for Recipient");
  f.Key("FirmName", "Ravi Textiles").Key("fAdd1", "12 Ring Road").Key("fAdd2", "Near Station");
  f.Key("fAdd3", "Surat : 395002").Key("fAdd4", "Phone No.: 0261-2345678").Key("fAdd5", "PAN : AAAPR1234A");
  f.Key("fGSTIN", "24AAAPR1234A1Z5").Key("fState", "24-Gujarat");
  if (interState) {
    f.Key("Party", "Kulkarni Stores").Key("Add1", "8 Tilak Road").Key("Add2", "Pune : 411002");
    f.Key("State", "27-Maharashtra").Key("GSTIN", "27CCCPK9012C1Z8");
    f.Key("TotIGST", "940.00").Key("SumHead1", "Inter State Tax");
  } else {
    f.Key("Party", "Mehta Traders").Key("Add1", "5 MG Road").Key("Add2", "Vadodara : 390001");
    f.Key("State", "24-Gujarat").Key("GSTIN", "24BBBPM5678B1Z2");
    f.Key("TotCGST", "470.00").Key("TotSGST", "470.00").Key("SumHead1", "Central Tax").Key("SumHead2", "State Tax");
  }
  f.Key("InvNo", "G/15").Key("InvDate", "05/06/2024").Key("IsRevCharge", "No");
  f.Key("TotQty", "16.000").Key("TotAmt1", "11000.00").Key("TotAdj", "0.00").Key("TotAmt2", "11000.00");
  f.Key("NetAmt", "11940.00");
  f.Key("InWords", "Rupees Eleven Thousand Nine Hundred Forty Only.");
  f.Key("Bank1", "<b>State Bank of India</b>").Key("Bank2", "A/c No. 1234567890").Key("Bank3", "IFSC SBIN0001234");
  f.Key("ForName", "For Ravi Textiles").Key("Terms1", "Goods once sold will not be taken back.");
  f.Key("Footer", "Thank you for your business").Key("LogoPrint", "False").Key("LogoFile", "");
  f.Key("SignPrint", "False").Key("SignFile", "");
  f.Key("Heading", "True").Key("IsUT", "False");
  return f.Text();
}

// A bill summed up under its lines as the tax-summary layouts take it: two
// lines at 5 % and 18 %, a continued name, the closing rows labelled in
// ItemName1, and the summary by HSN code. kind: "1" intra-state, "2"
// inter-state, "3" no tax. documents: copies one after another.
std::string SummedInvoice(const std::string& kind, const std::string& output, int documents = 1,
                          const std::string& invoice = "Tax Invoice - Debit Memo") {
  TPrintDataText f;
  f.Section("Header");
  if (!output.empty()) f.Key("Output", output);
  f.Key("Top", "");
  for (int m = 1; m <= documents; ++m) {
    const std::string doc = std::to_string(m);
    auto line = f.Lines(m);
    line({{"SrNo1", "1"}, {"ItemName", "Cotton Shirt"}, {"HSN", "6205"}, {"Unit", "PCS"}, {"Qty", "10.000"},
          {"Rate", "500"}, {"GSTRate", "5.00%"}, {"Amt", "5000.00"}, {"ExCol1", "L-7"}, {"PSFoot", "32"},
          {"TFoot", "64"}});
    line({{"ItemName", "<i>Colour: Blue</i>"}});
    line({{"SrNo1", "2"}, {"ItemName", "Leather Belt"}, {"HSN", "4203"}, {"Unit", "NOS"}, {"Qty", "4.000"},
          {"Rate", "750"}, {"GSTRate", "18.00%"}, {"Amt", "3000.00"}, {"ExCol1", "L-9"}});
    line({});  // padding
    line({{"Amt", "-------------------"}});
    line({{"Amt", "8000.00"}});
    if (kind == "1") {
      line({{"ItemName1", "CGST"}, {"Amt", "395.00"}});
      line({{"ItemName1", "SGST"}, {"Amt", "395.00"}});
    } else if (kind == "2") {
      line({{"ItemName1", "IGST"}, {"Amt", "790.00"}});
    }
    line({{"ItemName1", "Round off"}, {"Amt", kind == "3" ? "0.00" : "0.00"}});
    struct TSum { const char* hsn; const char* gross; const char* r1; const char* a1; const char* r2; const char* a2; };
    const std::vector<TSum> sums = kind == "1"
        ? std::vector<TSum>{{"6205", "5000.00", "2.500%", "125.00", "2.500%", "125.00"},
                            {"4203", "3000.00", "9.000%", "270.00", "9.000%", "270.00"},
                            {"** Total **", "8000.00", "", "395.00", "", "395.00"}}
        : std::vector<TSum>{{"6205", "5000.00", "", "", "5.000%", "250.00"},
                            {"4203", "3000.00", "", "", "18.000%", "540.00"},
                            {"** Total **", "8000.00", "", "", "", "790.00"}};
    int s = 0;
    for (const auto& r : sums) {
      ++s;
      f.Section("SUMMARY-" + doc + "-" + std::to_string(s)).Key("SrNo", std::to_string(s)).Key("HSN", r.hsn);
      f.Key("Gross", r.gross);
      if (*r.r1 || *r.a1) f.Key("Rate1", r.r1).Key("Amt1", r.a1);
      f.Key("Rate2", r.r2).Key("Amt2", r.a2);
    }
    f.Section("MASTER-" + doc).Key("SrNo", doc).Key("Format", kind);
    if (kind == "1") f.Key("SumHead1", "Central Tax").Key("SumHead2", "State Tax");
    if (kind == "2") f.Key("SumHead2", "Inter State Tax");
    f.Key("Title", "Subject to Surat Jurisdiction").Key("FirmName", "Ravi Textiles");
    f.Key("fAdd1", "12 Ring Road Near Station").Key("fAdd2", "Surat : 395002").Key("fGSTIN", "24AAAPR1234A1Z5");
    f.Key("IsRevCharge", "No").Key("Party", "Mehta Traders").Key("Add1", "5 MG Road").Key("State", "24-GUJARAT");
    f.Key("GSTIN", "24BBBPM5678B1Z2").Key("dAdd1", "Mehta Godown").Key("dAdd2", "Plot 4 GIDC");
    f.Key("InvNo", "S/" + doc).Key("InvDate", "05/06/2024").Key("Transporter", "Patel Roadways");
    f.Key("LRNo", "LR-5567").Key("Agent", "Mehul Shah").Key("ExCol1", "Lot No.").Key("Ex1", "Agent : <b>Mehul Shah</b>");
    f.Key("NetAmt", kind == "3" ? "8000.00" : "8790.00").Key("TotQty", "14.000");
    f.Key("InWords", kind == "3" ? "Rupees Eight Thousand Only." : "Rupees Eight Thousand Seven Hundred Ninety Only.");
    f.Key("InWordsTax", "Rupees Seven Hundred Ninety Only.");
    f.Key("Terms1", "Goods once sold will not be taken back.").Key("Bank1", "Bank Details :-");
    f.Key("Bank2", "Bank Name : <b>State Bank of India, Ring Road</b>").Key("ForName", "For Ravi Textiles");
    f.Key("IsUT", "False").Key("Invoice", invoice).Key("LogoPrint", "False").Key("Heading", "True");
    f.Key("SignPrint", "False").Key("Original", "ORIGINAL").Key("Copies", "1");
  }
  return f.Text();
}

// The text of each page of a PDF, blanks and line ends made single blanks.
std::vector<QString> PdfPages(const fs::path& file) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(Q(file)), QPdfDocument::Error::None) << file;
  std::vector<QString> pages;
  for (int i = 0; i < pdf.pageCount(); ++i)
    pages.push_back(pdf.getAllText(i).text().replace(QRegularExpression("\\s+"), " "));
  return pages;
}

// The first page as a picture in build/screens, for people to look at, and the PDF with it.
void SavePagePicture(const fs::path& file, const std::string& name) {
  QPdfDocument pdf;
  pdf.load(Q(file));
  const QSizeF points = pdf.pagePointSize(0);
  const QImage page = pdf.render(0, (points * 1.5).toSize());
  QImage picture(page.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).drawImage(0, 0, page);
  const fs::path folder = test::BuildFolder() / "screens";
  fs::create_directories(folder);
  EXPECT_TRUE(picture.save(Q(folder / (name + ".png"))));
  // The file itself beside it, for a PDF reader's look at every page.
  fs::copy_file(file, folder / (name + ".pdf"), fs::copy_options::overwrite_existing);
}

// The visible text of an RTF document: groups of destinations left out,
// control words dropped, \par and \line as line ends.
std::string RtfPlainText(const std::string& rtf) {
  std::string out;
  std::vector<bool> skipping{false};
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      const bool destination = rtf.compare(i + 1, 2, "\\*") == 0 || rtf.compare(i + 1, 8, "\\fonttbl") == 0 ||
                               rtf.compare(i + 1, 9, "\\colortbl") == 0 || rtf.compare(i + 1, 5, "\\info") == 0 ||
                               rtf.compare(i + 1, 4, "\\shp") == 0;
      skipping.push_back(skipping.back() || destination);
    } else if (c == '}') {
      if (skipping.size() > 1) skipping.pop_back();
    } else if (c == '\\') {
      size_t j = i + 1;
      if (j < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[j]))) {
        if (!skipping.back()) out += rtf[j];  // an escaped \, { or }
        i = j;
        continue;
      }
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      const std::string word = rtf.substr(i + 1, j - i - 1);
      while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
      if (j < rtf.size() && rtf[j] == ' ') ++j;
      if (!skipping.back() && (word == "par" || word == "line" || word == "page")) out += '\n';
      i = j - 1;
    } else if (c != '\r' && c != '\n' && !skipping.back()) {
      out += c;
    }
  }
  return out;
}

bool Has(const QString& text, const char* part) { return text.contains(QString::fromUtf8(part)); }

class TarnRep : public ::testing::Test {
 protected:
  fs::path WriteData(const std::string& text) { return dir.Write("DAT/PC1_GSTBill.TPQ", text); }
  TRun Run(const std::string& id, const fs::path& data, const std::string& document = "",
           const fs::path& folder = {}) {
    QStringList args{QString::fromStdString(id), "TARN", Q(data), Q(folder.empty() ? report : folder)};
    if (!document.empty()) args << QString::fromStdString(document);
    return RunTarnRep(args);
  }
  std::vector<std::string> ReportFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(report)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TScratchDir dir;
  fs::path report = [this] {
    fs::create_directories(dir / "Report");
    return dir / "Report";
  }();
};

TEST_F(TarnRep, AGstInvoiceGoesToPdfWithFirmPartyLinesTaxSummaryTotalAndWords) {
  const TRun run = Run("GSTBILL_G", WriteData(GstInvoice(false, "PDF1")), "G15_MehtaTraders");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{"G15_MehtaTraders.pdf"});
  const auto pages = PdfPages(report / "G15_MehtaTraders.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const QString& text = pages[0];
  for (const char* part :
       {"Tax Invoice", "Original for Recipient", "Ravi Textiles", "GSTIN : 24AAAPR1234A1Z5", "Mehta Traders",
        "24BBBPM5678B1Z2", "Vadodara : 390001", "G/15", "05/06/2024",
        "CGST", "SGST", "1 Cotton Shirt 6205 PCS 10.000 500 5000.00 0.00 5000.00 2.5 125.00 2.5 125.00 5250.00",
        "2 Silk Saree Banarasi 5007 PCS 2.000 1500 3000.00", "3 Leather Belt 4203 PCS 4.000 750 3000.00 0.00 3000.00 9 270.00 9 270.00 3540.00",
        "Total 16.000 11000.00 0.00 11000.00 470.00 470.00 11940.00", "Central Tax", "State Tax",
        "6205 5000.00 2.500% 125.00 2.500% 125.00", "4203 3000.00 9.000% 270.00 9.000% 270.00", "** Total ** 11000.00 470.00 470.00",
        "Rupees Eleven Thousand Nine Hundred Forty Only.", "** Net Bill Amount ** 11940.00", "State Bank of India",
        "For Ravi Textiles", "Authorised Signatory", "Goods once sold", "Thank you for your business"})
    EXPECT_TRUE(Has(text, part)) << part << "\n in: " << text.toStdString();
  EXPECT_FALSE(Has(text, "<i>"));  // the tag made italics, it is not printed
  EXPECT_FALSE(Has(text, "IGST"));
  SavePagePicture(report / "G15_MehtaTraders.pdf", "TarnRep_GSTBILL_G");
}

TEST_F(TarnRep, TheInterStateInvoiceCarriesIntegratedTaxOnly) {
  const TRun run = Run("GSTBILL_I", WriteData(GstInvoice(true, "PDF")));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto pages = PdfPages(report / "Invoice.pdf");  // no document name: the form's own
  ASSERT_EQ(pages.size(), 1u);
  const QString& text = pages[0];
  for (const char* part : {"Kulkarni Stores", "27CCCPK9012C1Z8", "27-Maharashtra", "24AAAPR1234A1Z5", "IGST",
                           "1 Cotton Shirt 6205 PCS 10.000 500 5000.00 0.00 5000.00 5 250.00 5250.00",
                           "3 Leather Belt 4203 PCS 4.000 750 3000.00 0.00 3000.00 18 540.00 3540.00",
                           "Total 16.000 11000.00 0.00 11000.00 940.00 11940.00", "Inter State Tax",
                           "4203 3000.00 18.000% 540.00", "** Total ** 11000.00 940.00",
                           "Rupees Eleven Thousand Nine Hundred Forty Only."})
    EXPECT_TRUE(Has(text, part)) << part << "\n in: " << text.toStdString();
  EXPECT_FALSE(Has(text, "CGST"));
  EXPECT_FALSE(Has(text, "SGST"));
  SavePagePicture(report / "Invoice.pdf", "TarnRep_GSTBILL_I");
}

TEST_F(TarnRep, ABillTooLongForOnePageGoesOnWithItsHeadingsAndEndsWithItsTotals) {
  const TRun run = Run("GSTBILL_G", WriteData(GstInvoice(false, "PDF1", 45)), "Long");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto pages = PdfPages(report / "Long.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Has(pages[0], "Mehta Traders"));
  EXPECT_TRUE(Has(pages[0], "1 Cotton Shirt"));
  EXPECT_TRUE(Has(pages[0], "Continued on next page"));
  EXPECT_FALSE(Has(pages[0], "Rupees Eleven Thousand"));
  EXPECT_FALSE(Has(pages[0], "Total 16.000"));
  EXPECT_TRUE(Has(pages[1], "Ravi Textiles Tax Invoice No. G/15 Dated 05/06/2024 (continued)"));
  EXPECT_TRUE(Has(pages[1], "Sr. No. Description"));  // the column headings again
  EXPECT_TRUE(Has(pages[1], "48 Extra Item 45 6205"));
  EXPECT_TRUE(Has(pages[1], "Total 16.000 11000.00 0.00 11000.00 470.00 470.00 11940.00"));
  EXPECT_TRUE(Has(pages[1], "Rupees Eleven Thousand Nine Hundred Forty Only."));
  EXPECT_FALSE(Has(pages[1], "Continued on next page"));
  // Every line is on one of the pages, once.
  for (int n = 1; n <= 45; ++n) {
    const QString item = QString("Extra Item %1 ").arg(n);
    EXPECT_EQ(pages[0].count(item) + pages[1].count(item), 1) << n;
  }
}

TEST_F(TarnRep, WordAndSpreadsheetCopiesHoldTheSameFigures) {
  ASSERT_EQ(Run("GSTBILL_G", WriteData(GstInvoice(false, "Word")), "G15").exitCode, 0);
  ASSERT_EQ(Run("GSTBILL_G", WriteData(GstInvoice(false, "Excel")), "G15").exitCode, 0);
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"G15.doc", "G15.xlsx"}));

  const std::string rtf = test::ReadFile(report / "G15.doc");
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  const std::string words = RtfPlainText(rtf);
  for (const char* part : {"Ravi Textiles", "GSTIN : 24AAAPR1234A1Z5", "Mehta Traders", "24BBBPM5678B1Z2",
                           "Cotton Shirt", "Silk Saree Banarasi", "Leather Belt", "5250.00", "3150.00", "3540.00",
                           "470.00", "11940.00", "Central Tax", "Rupees Eleven Thousand Nine Hundred Forty Only."})
    EXPECT_NE(words.find(part), std::string::npos) << part << "\n in: " << words;

  // The workbook as a spreadsheet shows it: figures written as numbers read
  // without their ".00", texts as they stand.
  const TWorkbookReader book(report / "G15.xlsx");
  const TSheetRows sheet = book.Sheet(book.SheetNames().at(0));
  std::map<std::string, std::vector<int>> rowsOf;  // cell text -> the sheet rows holding it
  for (const auto& h : sheet.Headers()) rowsOf[h].push_back(0);
  for (int r = 0; r < sheet.RowCount(); ++r)
    for (int c = 0; c < 30; ++c)
      if (!sheet.Cell(r, c).empty()) rowsOf[sheet.Cell(r, c)].push_back(sheet.SheetRow(r));
  for (const char* text : {"Ravi Textiles", "GSTIN : 24AAAPR1234A1Z5", "Mehta Traders", "24BBBPM5678B1Z2",
                           "Cotton Shirt", "Leather Belt", "Central Tax", "** Total **",
                           "Rupees Eleven Thousand Nine Hundred Forty Only."})
    EXPECT_TRUE(rowsOf.count(text)) << text;
  for (const char* number : {"5250", "3150", "3540", "11940", "470", "16", "2.5"})
    EXPECT_TRUE(rowsOf.count(number)) << number;
  EXPECT_FALSE(rowsOf.count("5250.00"));
  ASSERT_TRUE(rowsOf.count("Cotton Shirt") && rowsOf.count("5250"));
  EXPECT_EQ(rowsOf["Cotton Shirt"], rowsOf["5250"]);  // a line's figures on its row
  EXPECT_EQ(rowsOf["11940"].size(), 2u);  // under the net column and beside "** Net Bill Amount **"
}

TEST_F(TarnRep, WhatCannotBeProducedIsToldAndLeavesNoFile) {
  const fs::path good = WriteData(GstInvoice(false, "PDF1"));
  const fs::path damaged = dir.Write("DAT/Damaged.TPQ", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const fs::path empty =
      dir.Write("DAT/Empty.TPQ", std::string("[Header]\r\nOutput=PDF1\r\n[MASTER-1]\r\nSrNo=\r\n") + TPrintDataText::kEnd);
  const fs::path html = dir.Write("DAT/Html.TPQ", GstInvoice(false, "HTML"));
  const fs::path ledger =
      dir.Write("DAT/Ledger.TPQ", std::string("[Header]\r\nOutput=PDF1\r\n[Main]\r\nTitle=Ledger\r\n") + TPrintDataText::kEnd);
  // Broken off inside its last section, the words and the bank lines lost.
  const std::string whole = GstInvoice(false, "PDF1");
  const fs::path cut = dir.Write("DAT/Cut.TPQ", whole.substr(0, whole.find("InWords=")));
  const fs::path word = dir.Write("DAT/Word.TPQ", GstInvoice(false, "Word"));
  const fs::path excel = dir.Write("DAT/Excel.TPQ", GstInvoice(false, "Excel"));
  // A folder where the file should go: the finished file cannot take its name.
  const fs::path blocked = dir / "Blocked";
  fs::create_directories(blocked / "Invoice.pdf");
  struct Case {
    const char* id;
    fs::path data;
    fs::path folder;
    int code;
    std::string says;
  };
  // /proc takes no new file, not even from root.
  for (const Case& c : {
           Case{"GSTBILL_G", dir / "DAT/Missing.TPQ", {}, 4,
                "The print data file " + (dir / "DAT/Missing.TPQ").string() + " cannot be read: No such file"},
           Case{"GSTBILL_G", damaged, {}, 4, "The print data file " + damaged.string() + " cannot be read: it is not a text file."},
           Case{"GSTBILL_G", empty, {}, 4, "The print data file " + empty.string() + " holds no document"},
           Case{"GSTBILL_G", cut, {}, 4, "The print data file " + cut.string() +
                                             " cannot be read: it ends before its end marker (the file was cut short)."},
           Case{"GSTBILL_X", good, {}, 3, "The report GSTBILL_X has no layout in TFormBillPrinting."},
           Case{"LEDGERX", good, {}, 3, "The report LEDGERX is unknown."},
           // A ledger's file has the [Main] of a statement but none of its lines.
           Case{"TRIAL", ledger, {}, 4, "The print data file " + ledger.string() + " holds no document"},
           Case{"LEDGER", ledger, {}, 4, "The print data file " + ledger.string() + " holds no document"},
           Case{"GSTBILL_G", html, {}, 4, "The print data asks for the output \"HTML\""},
           Case{"GSTBILL_G", good, dir / "NoSuchFolder", 6, "The output folder " + (dir / "NoSuchFolder").string() +
                                                               " does not exist."},
           Case{"GSTBILL_G", good, "/proc", 6, "Cannot write /proc/Invoice.pdf"},
           Case{"GSTBILL_G", word, "/proc", 6, "Cannot write /proc/Invoice.doc"},
           Case{"GSTBILL_G", excel, "/proc", 6, "Cannot write /proc/Invoice.xlsx"},
           Case{"GSTBILL_G", good, blocked, 6, "Cannot write " + (blocked / "Invoice.pdf").string()},
       }) {
    const TRun run = Run(c.id, c.data, "", c.folder);
    EXPECT_EQ(run.exitCode, c.code) << c.id << " " << c.data;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
  }
  EXPECT_TRUE(ReportFiles().empty());
  EXPECT_FALSE(fs::exists("/proc/Invoice.pdf"));
  EXPECT_EQ(std::distance(fs::directory_iterator(blocked), fs::directory_iterator()), 1);  // no part file left

  // A wrong mode word ends the run at once: nothing read, nothing written.
  const TRun wrong = RunTarnRep({"GSTBILL_G", "tarn", Q(good), Q(report)});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.errors.find("The second argument is \"tarn\", not TARN."), std::string::npos) << wrong.errors;
  EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(TarnRep, APreviewWithoutAScreenLeavesItsPdfCopy) {
  const TRun run = Run("GSTBILL_S", WriteData(GstInvoice(false, "")), "12/2024_ABC\\X");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{"122024_ABCX.PDF"});
  const auto pages = PdfPages(report / "122024_ABCX.PDF");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "Adjustments"));
  EXPECT_FALSE(Has(pages[0], "CGST"));  // a bill of supply never prints tax columns
  EXPECT_FALSE(Has(pages[0], "Reverse Charge"));
}

TEST_F(TarnRep, HeadingUnionTerritoryAndPictureRulesOfTheGeneralInvoice) {
  std::string text = GstInvoice(false, "PDF1");
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = text.find("\r\n" + key + "=");
    text.replace(at, text.find("\r\n", at + 2) - at, "\r\n" + key + "=" + value);
  };
  set("Heading", "False");
  set("IsUT", "True");
  set("LogoPrint", "True");
  set("LogoFile", (dir / "Image/NoLogo.png").string());
  set("ItemName", "A description far too long for its cell of the line table, cut at the edge XYZ");
  const TRun run = Run("GSTBILL_G", WriteData(text));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("The picture " + (dir / "Image/NoLogo.png").string() + " cannot be read"),
            std::string::npos)
      << run.errors;
  const auto pages = PdfPages(report / "Invoice.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(Has(pages[0], "12 Ring Road"));  // no firm heading on pre-printed stationery
  EXPECT_FALSE(Has(pages[0], "Near Station"));
  // The caption and the copy caption stand at the height of the GSTIN line, which stays.
  for (const char* part : {"Tax Invoice", "GSTIN", "24AAAPR1234A1Z5", "Original for Recipient", "Subject to Surat"})
    EXPECT_TRUE(Has(pages[0], part)) << part;
  EXPECT_TRUE(Has(pages[0], "CGST Rate Amount UTGST Rate Amount"));
  EXPECT_TRUE(Has(pages[0], "A description far"));
  EXPECT_FALSE(Has(pages[0], "XYZ"));
}

TEST_F(TarnRep, AUserLayoutPrintsAndALayoutOfAnotherDesignerIsRefused) {
  const fs::path mine = dir.Write("CustomReport/Bill/Plain.tqr", R"json({
    "format": "TarnLayout", "version": 1, "title": "Plain bill",
    "page": {"width": 148, "height": 210, "left": 10, "top": 10, "right": 10, "bottom": 10},
    "font": {"family": "Arial", "size": 9},
    "bands": [
      {"type": "document", "height": 12, "items": [
        {"x": 0, "y": 0, "w": 128, "h": 6, "text": "[FirmName] to [Party]", "font": {"bold": true}},
        {"x": 0, "y": 6, "w": 128, "h": 6, "text": "Bill [InvNo] of [InvDate]"}]},
      {"type": "rows", "dataset": "dtl_Bill", "height": 5, "items": [
        {"x": 0, "y": 0, "w": 100, "h": 5, "text": "[ItemName]", "markup": true},
        {"x": 100, "y": 0, "w": 28, "h": 5, "text": "[Net]", "align": "right"}]},
      {"type": "block", "height": 6, "items": [
        {"x": 0, "y": 0, "w": 128, "h": 6, "text": "Net [NetAmt] on page [#Page] of [#Pages]", "border": "top"}]}
    ]})json");
  const fs::path theirs = dir.Write("CustomReport/Bill/Old.tqr",
                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"5.2.3\">");
  auto withLayout = [&](const fs::path& layout) {
    std::string text = GstInvoice(false, "PDF1");
    text.replace(text.find("Top="), 4, "CustomFile=" + layout.string() + "\r\nTop=");
    return dir.Write("DAT/PC1_Custom.TPQ", text);
  };
  const TRun run = Run("CUSTOM", withLayout(mine), "Plain");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto pages = PdfPages(report / "Plain.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "Ravi Textiles to Mehta Traders Bill G/15 of 05/06/2024 Cotton Shirt 5250.00"))
      << pages[0].toStdString();
  EXPECT_TRUE(Has(pages[0], "Net 11940.00 on page 1 of 1"));

  // The challan rendering reads the same layout; its export has its fixed name.
  ASSERT_EQ(Run("CUSTOM_CHALLAN", withLayout(mine), "Plain").exitCode, 0);
  EXPECT_TRUE(Has(PdfPages(report / "GST_Bill.pdf").at(0), "Ravi Textiles to Mehta Traders"));
  fs::remove(report / "GST_Bill.pdf");

  const TRun refused = Run("CUSTOM", withLayout(theirs), "Old");
  EXPECT_EQ(refused.exitCode, 5);
  EXPECT_NE(refused.errors.find("Layout " + theirs.string() + ": it is not a Tarn layout file"), std::string::npos)
      << refused.errors;
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{"Plain.pdf"});
}

// A user layout whose file is not there prints its empty letter-size slot,
// one empty page, without a word; a process challan without lines prints an
// empty page of its paper.
TEST_F(TarnRep, AMissingUserLayoutAndAChallanWithoutLinesPrintAnEmptyPage) {
  std::string text = GstInvoice(false, "PDF1");
  text.replace(text.find("Top="), 4, "CustomFile=" + (dir / "CustomReport/Gone.tqr").string() + "\r\nTop=");
  const TRun gone = Run("CUSTOM", WriteData(text), "Gone");
  ASSERT_EQ(gone.exitCode, 0) << gone.errors;
  EXPECT_EQ(gone.errors, "");
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(Q(report / "Gone.pdf")), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  EXPECT_NEAR(pdf.pagePointSize(0).width(), 215.9 / 25.4 * 72, 1);
  EXPECT_NEAR(pdf.pagePointSize(0).height(), 279.4 / 25.4 * 72, 1);
  EXPECT_EQ(pdf.getAllText(0).text().trimmed(), "");
  pdf.close();

  const TRun taka = Run("TAKA_CHALLAN", WriteData("[Header]\r\nOutput=PDF1\r\n" + std::string(TPrintDataText::kEnd)));
  ASSERT_EQ(taka.exitCode, 0) << taka.errors;
  ASSERT_EQ(pdf.load(Q(report / "GST_Bill.pdf")), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  EXPECT_NEAR(pdf.pagePointSize(0).height(), 158.75 / 25.4 * 72, 1);
  EXPECT_EQ(pdf.getAllText(0).text().trimmed(), "");
}

// A user layout whose tests nest twenty thousand deep once ran the printer
// out of stack; it is refused at the line where it passes the limit.
TEST_F(TarnRep, ALayoutNestedTooDeepIsRefusedWithItsPlace) {
  std::string test = R"({"key": "Heading", "equals": "True"})";
  for (int i = 0; i < 20000; ++i) test = R"({"all": [)" + test + "]}";
  const fs::path deep = dir.Write("CustomReport/Bill/Deep.tqr", "{\"format\": \"TarnLayout\",\n"
                                  "  \"bands\": [{\"type\": \"document\", \"height\": 5,\n"
                                  "    \"items\": [{\"text\": \"Deep\", \"visible\":\n" + test + "}]}]}\n");
  std::string text = GstInvoice(false, "PDF1");
  text.replace(text.find("Top="), 4, "CustomFile=" + deep.string() + "\r\nTop=");
  const TRun run = Run("CUSTOM", dir.Write("DAT/PC1_Custom.TPQ", text), "Deep");
  EXPECT_EQ(run.exitCode, 5) << run.errors;
  EXPECT_NE(run.errors.find("Layout " + deep.string() + ": line 4: it nests more than 64 levels deep"),
            std::string::npos)
      << run.errors;
  EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(TarnRep, TheFormat2InvoiceSumsTheBillUpUnderItsLinesAndSummarisesItsTaxByHsn) {
  ASSERT_EQ(Run("GSTBILL2", WriteData(SummedInvoice("1", "PDF1")), "S1").exitCode, 0);
  const auto intra = PdfPages(report / "S1.pdf");
  ASSERT_EQ(intra.size(), 1u);
  for (const char* part :
       {"Tax Invoice - Debit Memo", "Ravi Textiles", "Buyer Mehta Traders", "Invoice No. Dated S/1 05/06/2024",
        "Patel Roadways", "Agent : Mehul Shah", "1 Cotton Shirt 6205 5.00% 10.000 500 PCS 5000.00", "Colour: Blue",
        "2 Leather Belt 4203 18.00% 4.000 750 NOS 3000.00", "------------------- 8000.00 CGST 395.00 SGST 395.00",
        "Round off 0.00", "** Net Bill Amount ** 14.000 8790.00", "Rupees Eight Thousand Seven Hundred Ninety Only.",
        "E. & O. E.", "Central Tax Rate Amount State Tax Rate Amount", "6205 5000.00 2.500% 125.00 2.500% 125.00",
        "** Total ** 8000.00 395.00 395.00", "Rupees Seven Hundred Ninety Only.", "For Ravi Textiles"})
    EXPECT_TRUE(Has(intra[0], part)) << part << "\n in: " << intra[0].toStdString();
  EXPECT_FALSE(Has(intra[0], "<i>"));

  // Inter-state: one tax in the summary, under its heading.
  ASSERT_EQ(Run("GSTBILL2", WriteData(SummedInvoice("2", "PDF1")), "S2").exitCode, 0);
  const auto inter = PdfPages(report / "S2.pdf");
  ASSERT_EQ(inter.size(), 1u);
  EXPECT_TRUE(Has(inter[0], "Inter State Tax Rate Amount 6205 5000.00 5.000% 250.00")) << inter[0].toStdString();
  EXPECT_FALSE(Has(inter[0], "Central Tax"));
  EXPECT_EQ(inter[0].count("Rate Amount"), 1);

  // Without tax the Format-2A invoice has no rate column.
  ASSERT_EQ(Run("GSTBILL2A", WriteData(SummedInvoice("3", "PDF1")), "S3").exitCode, 0);
  const auto none = PdfPages(report / "S3.pdf");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(Has(none[0], "1 Cotton Shirt 6205 10.000 500 PCS 5000.00")) << none[0].toStdString();
  EXPECT_FALSE(Has(none[0], "5.00%"));
  SavePagePicture(report / "S1.pdf", "TarnRep_GSTBILL2");
}

TEST_F(TarnRep, ExtraColumnsStandOnlyWhereTheDocumentNamesThem) {
  // One caption given: one extra column, the other two left to the description.
  ASSERT_EQ(Run("GSTBILL_2C", WriteData(SummedInvoice("1", "PDF1")), "C").exitCode, 0);
  const auto pages = PdfPages(report / "C.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "Description of Goods/Services Lot No. GST Rate")) << pages[0].toStdString();
  EXPECT_TRUE(Has(pages[0], "1 6205 Cotton Shirt L-7 5.00% 10.000 PCS 500 5000.00")) << pages[0].toStdString();
  // The shipped invoice with its one extra column, and the consignee beside the receiver.
  ASSERT_EQ(Run("GSTBILL_SHIPPED_B", WriteData(SummedInvoice("2", "PDF1")), "B").exitCode, 0);
  const auto shipped = PdfPages(report / "B.pdf");
  ASSERT_EQ(shipped.size(), 1u);
  for (const char* part : {"Details of Receiver / Billed to:", "Details of Consignee / Shipped to:", "Mehta Godown",
                           "Plot 4 GIDC", "Lot No.", "1 Cotton Shirt L-7 6205 5.00% 10.000 PCS 500 5000.00"})
    EXPECT_TRUE(Has(shipped[0], part)) << part << "\n in: " << shipped[0].toStdString();
  SavePagePicture(report / "B.pdf", "TarnRep_GSTBILL_SHIPPED_B");
}

TEST_F(TarnRep, MinimizedBillsShareTheirPagesAndNameChallansSo) {
  // Short bills one under another on an A4 page, a new page only where the next does not fit.
  ASSERT_EQ(Run("HALFBILL1_A", WriteData(SummedInvoice("1", "PDF1", 3)), "H").exitCode, 0);
  const auto shared = PdfPages(report / "H.pdf");
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0].count("Invoice No."), 3);
  EXPECT_EQ(shared[0].count("Rupees Eight Thousand Seven Hundred Ninety Only."), 2);
  EXPECT_EQ(shared[1].count("Rupees Eight Thousand Seven Hundred Ninety Only."), 1);
  // One to a half page.
  ASSERT_EQ(Run("HALFBILL_A", WriteData(SummedInvoice("1", "PDF1", 2)), "HA").exitCode, 0);
  EXPECT_EQ(PdfPages(report / "HA.pdf").size(), 2u);
  // A delivery challan printed in them: the full rule names its number so, the short one does not.
  ASSERT_EQ(Run("HALFBILL_A", WriteData(SummedInvoice("1", "PDF1", 1, "DELIVERY CHALLAN")), "DC").exitCode, 0);
  EXPECT_TRUE(Has(PdfPages(report / "DC.pdf")[0], "Challan No. : S/1 Challan Date : 05/06/2024"));
  ASSERT_EQ(Run("FULLBILL_A", WriteData(SummedInvoice("1", "PDF1", 1, "DELIVERY CHALLAN")), "DCF").exitCode, 0);
  EXPECT_TRUE(Has(PdfPages(report / "DCF.pdf")[0], "Invoice No. : S/1 Invoice Date : 05/06/2024"));
  ASSERT_EQ(Run("FULLBILL_A", WriteData(SummedInvoice("1", "PDF1", 1, "Delivery Challan for Jobwork")), "JW").exitCode,
            0);
  EXPECT_TRUE(Has(PdfPages(report / "JW.pdf")[0], "Challan No. : S/1"));
}

TEST_F(TarnRep, ThermalReceiptsFollowOneAnotherOnOneStrip) {
  ASSERT_EQ(Run("GSTBILL_TML", WriteData(SummedInvoice("1", "PDF1", 1)), "T1").exitCode, 0);
  ASSERT_EQ(Run("GSTBILL_TML", WriteData(SummedInvoice("1", "PDF1", 3)), "T3").exitCode, 0);
  QPdfDocument one, three;
  ASSERT_EQ(one.load(Q(report / "T1.pdf")), QPdfDocument::Error::None);
  ASSERT_EQ(three.load(Q(report / "T3.pdf")), QPdfDocument::Error::None);
  ASSERT_EQ(three.pageCount(), 1);
  EXPECT_NEAR(three.pagePointSize(0).width(), 76.2 / 25.4 * 72, 1);
  // The strip is as long as what is printed on it.
  const double receipt = one.pagePointSize(0).height() - 2 * 2.6 / 25.4 * 72;
  EXPECT_NEAR(three.pagePointSize(0).height() - 2 * 2.6 / 25.4 * 72, 3 * receipt, 2);
  const QString text = three.getAllText(0).text().replace(QRegularExpression("\\s+"), " ");
  EXPECT_EQ(text.count("Bill No. : S/"), 3);
  EXPECT_EQ(text.count("Thank You Visit Again"), 3);
  EXPECT_TRUE(Has(text, "1 Cotton Shirt 10.000 500 5000.00")) << text.toStdString();
  EXPECT_TRUE(Has(text, "Net Amount 8790.00"));
}

// The general half-page and shipped invoices re-lay their tax columns by the
// document's kind; the union-territory and heading rules; the half-page
// sheets share an A4 page one after another.
TEST_F(TarnRep, GeneralHalfPageAndShippedInvoicesFollowTheTaxKind) {
  auto withKeys = [](std::string text, const std::string& keys) {
    return text.replace(text.find("[MASTER-1]\r\n"), 12, "[MASTER-1]\r\n" + keys);
  };
  for (const char* id : {"HALFBILL", "HALFBILL1", "GSTBILL_SHIPPED"}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(Run(id, WriteData(GstInvoice(false, "PDF1")), "Intra").exitCode, 0);
    auto pages = PdfPages(report / "Intra.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], "CGST")) << pages[0].toStdString();
    EXPECT_TRUE(Has(pages[0], "SGST"));
    EXPECT_TRUE(Has(pages[0], "1 Cotton Shirt 6205 PCS 10.000 500 5000.00 0.00 5000.00 2.5 125.00 2.5 125.00 5250.00"));
    EXPECT_TRUE(Has(pages[0], "16.000 11000.00 0.00 11000.00 470.00 470.00 11940.00"));
    EXPECT_TRUE(Has(pages[0], "Mehta Traders"));
    EXPECT_TRUE(Has(pages[0], "Rupees Eleven Thousand Nine Hundred Forty Only."));

    ASSERT_EQ(Run(id, WriteData(GstInvoice(true, "PDF1")), "Inter").exitCode, 0);
    pages = PdfPages(report / "Inter.pdf");
    EXPECT_TRUE(Has(pages[0], "IGST"));
    EXPECT_FALSE(Has(pages[0], "CGST"));
    EXPECT_FALSE(Has(pages[0], "SGST"));
    EXPECT_TRUE(Has(pages[0], "3 Leather Belt 4203 PCS 4.000 750 3000.00 0.00 3000.00 18 540.00 3540.00"));
    EXPECT_TRUE(Has(pages[0], "940.00 11940.00"));

    std::string none = GstInvoice(false, "PDF1");
    none.replace(none.find("Format=1"), 8, "Format=3");
    ASSERT_EQ(Run(id, WriteData(none), "None").exitCode, 0);
    pages = PdfPages(report / "None.pdf");
    EXPECT_FALSE(Has(pages[0], "Taxable Amount"));
    EXPECT_FALSE(Has(pages[0], "CGST"));
    EXPECT_TRUE(Has(pages[0], "1 Cotton Shirt 6205 PCS 10.000 500 5000.00 0.00 5250.00"));

    ASSERT_EQ(Run(id, WriteData(withKeys(GstInvoice(false, "PDF1"), "IsUT=True\r\n")), "UT").exitCode, 0);
    EXPECT_TRUE(Has(PdfPages(report / "UT.pdf")[0], "UTGST"));
  }
  // Without the heading the half page keeps its frame, GSTIN and reverse-charge row.
  std::string plain = GstInvoice(false, "PDF1");
  plain.replace(plain.find("Heading=True"), 12, "Heading=False");
  ASSERT_EQ(Run("HALFBILL", WriteData(plain), "Plain").exitCode, 0);
  const QString page = PdfPages(report / "Plain.pdf")[0];
  EXPECT_EQ(page.count("Ravi Textiles"), 1);  // only "For Ravi Textiles" under the lines
  EXPECT_FALSE(Has(page, "Tax Invoice"));
  EXPECT_FALSE(Has(page, "12 Ring Road"));
  EXPECT_TRUE(Has(page, "GSTIN : 24AAAPR1234A1Z5"));
  EXPECT_TRUE(Has(page, "Tax is Payable on Reverse Charge : No"));
  // The half page is 158.75 mm high; three documents share one A4 sheet on the one-page form.
  QPdfDocument half;
  ASSERT_EQ(half.load(Q(report / "Plain.pdf")), QPdfDocument::Error::None);
  EXPECT_NEAR(half.pagePointSize(0).height(), 158.75 / 25.4 * 72, 1);
  std::string three = GstInvoice(false, "PDF1");
  const std::string one = three.substr(three.find("\r\n[DETAIL-1-1]"));
  for (int m = 2; m <= 3; ++m) {
    std::string copy = one;
    for (const char* section : {"DETAIL-1-", "SUMMARY-1-", "MASTER-1"}) {
      const std::string from = section, to = std::string(section).replace(from.find('1'), 1, std::to_string(m));
      for (size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at + to.size()))
        copy.replace(at, from.size(), to);
    }
    three += copy;
  }
  ASSERT_EQ(Run("HALFBILL1", WriteData(three), "Three").exitCode, 0);
  const auto shared = PdfPages(report / "Three.pdf");
  ASSERT_EQ(shared.size(), 2u);  // two halves to a sheet
  EXPECT_EQ(shared[0].count("Ravi Textiles"), 4);  // the firm and "For Ravi Textiles" of two bills
}

// The reverse-charge self invoice prints the first document once; the VAT
// bill leaves the party's fifth address line out and keeps its title lines
// without the heading.
TEST_F(TarnRep, TheSelfInvoiceAndTheVatBill) {
  std::string twice = SummedInvoice("1", "PDF1", 2, "Self Invoice (RCM)");
  twice.replace(twice.find("[MASTER-1]\r\n"), 12, "[MASTER-1]\r\nfState=24-Gujarat\r\n");
  ASSERT_EQ(Run("GSTBILL_RCM", WriteData(twice), "RCM").exitCode, 0);
  auto pages = PdfPages(report / "RCM.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].count("Self Invoice (RCM)"), 1);
  EXPECT_TRUE(Has(pages[0], "Recipient of Service"));
  EXPECT_TRUE(Has(pages[0], "State : 24-Gujarat"));
  EXPECT_TRUE(Has(pages[0], "Description of Services/Goods"));
  EXPECT_TRUE(Has(pages[0], "S/1"));
  EXPECT_FALSE(Has(pages[0], "S/2"));
  EXPECT_TRUE(Has(pages[0], "** Total ** 8000.00"));

  std::string vat = SummedInvoice("3", "PDF1");
  vat.replace(vat.find("[MASTER-1]\r\n"), 12,
              "[MASTER-1]\r\nfTIN=TIN : 24123456789\r\nTIN=24987654321\r\nAdd4=Alkapuri\r\nAdd5=Fifth line\r\n");
  vat.replace(vat.find("Heading=True"), 12, "Heading=False");
  ASSERT_EQ(Run("VATBILL", WriteData(vat), "VAT").exitCode, 0);
  pages = PdfPages(report / "VAT.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "TIN : 24123456789"));
  EXPECT_TRUE(Has(pages[0], "Subject to Surat Jurisdiction"));
  EXPECT_TRUE(Has(pages[0], "Tax Invoice - Debit Memo"));
  EXPECT_TRUE(Has(pages[0], "ORIGINAL"));
  EXPECT_EQ(pages[0].count("Ravi Textiles"), 1);  // only "For Ravi Textiles"
  EXPECT_TRUE(Has(pages[0], "5 MG Road"));
  EXPECT_TRUE(Has(pages[0], "Alkapuri"));
  EXPECT_FALSE(Has(pages[0], "Fifth line"));
  EXPECT_TRUE(Has(pages[0], "Rupees Eight Thousand Only."));
  EXPECT_TRUE(Has(pages[0], "1 Cotton Shirt 6205 PCS 10.000 500 5000.00"));
}

// A service (or job-work, other outward) bill as its writer makes it: two
// services, the summing rows labelled in ItemName1, the taxes in the master.
std::string OutwardInvoice(int documents, const std::string& heading = "True", const std::string& exCol1 = "") {
  TPrintDataText f;
  f.Section("Header").Key("Output", "PDF1").Key("Top", "");
  for (int m = 1; m <= documents; ++m) {
    const std::string doc = std::to_string(m);
    auto line = f.Lines(m);
    line({{"SrNo1", "1"}, {"ItemName", "Annual Maintenance"}, {"HSN", "998713"}, {"Unit", "NOS"}, {"Qty", "1.000"},
          {"Rate", "1000.00"}, {"Amt", "1000.00"}, {"GSTRate", "18.00%"}, {"ExCol1", "AMC-7"}});
    line({{"SrNo1", "2"}, {"ItemName", "Site Visit"}, {"HSN", "998714"}, {"Unit", "NOS"}, {"Qty", "2.000"},
          {"Rate", "250.00"}, {"Amt", "500.00"}, {"GSTRate", "18.00%"}});
    line({{"ItemName1", "Sub Total"}, {"Amt", "1500.00"}});
    f.Section("MASTER-" + doc).Key("SrNo", doc).Key("Title", "Subject to Pune Jurisdiction");
    f.Key("Header", "Original for Recipient").Key("FirmName", "Deccan Services").Key("fAdd1", "4 FC Road");
    f.Key("fAdd2", "Shivajinagar").Key("fAdd3", "Pune : 411005").Key("fGSTIN", "27AAAPD1234A1Z5");
    f.Key("Original", "ORIGINAL").Key("Invoice", "Tax Invoice").Key("Party", "Kulkarni Stores");
    f.Key("Add1", "8 Tilak Road").Key("Add2", "Pune : 411002").Key("Add5", "PAN : CCCPK9012C");
    f.Key("GSTIN", "27CCCPK9012C1Z8").Key("State", "27-Maharashtra").Key("InvNo", "SV/" + doc);
    f.Key("InvDate", "05/06/2024").Key("IsRevCharge", "No").Key("Ex1", "Order No. : <b>PO-9</b>");
    f.Key("TotQty", "3.000").Key("TotAmt", "1500.00").Key("CGSTTitle", "Central Tax").Key("SGSTTitle", "State Tax");
    f.Key("IGSTTitle", "Integrated Tax").Key("CGSTRt", "9.00").Key("CGSTAmt", "135.00").Key("SGSTRt", "9.00");
    f.Key("SGSTAmt", "135.00").Key("NetAmt", "1770.00").Key("InWords", "Rupees One Thousand Seven Hundred Seventy Only.");
    f.Key("Bank1", "Bank Details :-").Key("Bank2", "Bank Name : <b>Bank of Maharashtra</b>");
    f.Key("Terms1", "Payment within 15 days.").Key("ForName", "For Deccan Services").Key("Footer", "Thank you");
    f.Key("Heading", heading).Key("LogoPrint", "False").Key("SignPrint", "False").Key("ExCol1", exCol1);
  }
  return f.Text();
}

// Every job-work, service and other outward template prints its documents,
// a page each or one after another as the member has it.
TEST_F(TarnRep, JobServiceAndOtherOutwardBillsPrintTheirDocumentsTheirColumnsAndTheirTaxRows) {
  struct Case {
    const char* id;
    size_t pages;  // of two short documents
    const char* columns;
    const char* taxRow;  // the CGST row as printed; nullptr: no tax rows
  };
  for (const Case& c : {
           Case{"JOBBILL", 2, "SN Description SAC Code UOM Quantity Rate Amount", "Central Tax 9.00 135.00"},
           Case{"JOBBILL_A", 2, "SN Description Job No. SAC Code UOM Quantity Rate Amount", "Central Tax 9.00 135.00"},
           Case{"JOBBILL_Half", 1, "SN Description SAC Code UOM Quantity Rate Amount", "Central Tax 9.00 135.00"},
           Case{"JOBBILL_Half_A", 1, "SN Description Job No. SAC Code UOM", "Central Tax 9.00 135.00"},
           Case{"SERVICEBILL", 1, "SN Description SAC Code Amount", "CGST 9.00 135.00"},
           Case{"SERVICEBILL_Half", 1, "SN Description SAC Code Amount", "CGST 9.00 135.00"},
           Case{"SERVICEBILL_4E", 2, "SN Description Job No. HSN/SAC GST Rate Quantity Rate Amount", nullptr},
           Case{"OTHEROUTWARD", 1, "SN Description HSN/SAC Amount", "CGST 9.00 135.00"},
           Case{"OTHEROUTWARD_Half", 1, "SN Description HSN/SAC Amount", "CGST 9.00 135.00"},
       }) {
    SCOPED_TRACE(c.id);
    const bool other = std::string(c.id).rfind("OTHER", 0) == 0;
    const fs::path pdf = report / (other ? "OtherOutward_Bill.pdf" : "Out.pdf");  // other outward bills keep their own name
    fs::remove(pdf);
    ASSERT_EQ(Run(c.id, WriteData(OutwardInvoice(2, "True", "Job No.")), "Out").exitCode, 0);
    const auto pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.pages);
    QString all;
    for (const auto& p : pages) all += p;
    EXPECT_EQ(all.count("Details of Receiver | Billed to:"), 2);
    EXPECT_EQ(all.count("Rupees One Thousand Seven Hundred Seventy Only."), 2);
    EXPECT_TRUE(Has(all, c.columns)) << all.toStdString();
    EXPECT_TRUE(Has(all, "Annual Maintenance"));
    EXPECT_TRUE(Has(all, "SV/1"));
    EXPECT_TRUE(Has(all, "SV/2"));
    EXPECT_TRUE(Has(all, "1770.00"));
    if (c.taxRow) EXPECT_TRUE(Has(all, c.taxRow));
    else EXPECT_FALSE(Has(all, "135.00"));
    EXPECT_EQ(Has(all, "Reverse Charge"), !other && std::string(c.id) != "SERVICEBILL_4E");
    EXPECT_EQ(Has(all, "Order No. : PO-9"), !other);
    // The captions of the rows under the items print on the full-page job-work bills and the 4E bill alone.
    const std::string id = c.id;
    EXPECT_EQ(Has(all, "Sub Total"), id == "JOBBILL" || id == "JOBBILL_A" || id == "SERVICEBILL_4E");
  }
  // Without the heading the firm goes; the GSTIN line stays but on the other outward bills.
  for (const char* id : {"SERVICEBILL", "OTHEROUTWARD"}) {
    ASSERT_EQ(Run(id, WriteData(OutwardInvoice(1, "False")), "Plain").exitCode, 0);
    const QString page = PdfPages(report / (std::string(id) == "SERVICEBILL" ? "Plain.pdf" : "OtherOutward_Bill.pdf"))[0];
    EXPECT_FALSE(Has(page, "4 FC Road")) << id;
    EXPECT_EQ(page.count("Deccan Services"), 1) << id;  // only "For Deccan Services"
    EXPECT_EQ(Has(page, "GSTIN : 27AAAPD1234A1Z5"), std::string(id) == "SERVICEBILL") << id;
  }
  // The 4E bill leaves an extra column out while its heading is empty.
  ASSERT_EQ(Run("SERVICEBILL_4E", WriteData(OutwardInvoice(1)), "NoExtra").exitCode, 0);
  const QString page = PdfPages(report / "NoExtra.pdf")[0];
  EXPECT_TRUE(Has(page, "SN Description HSN/SAC GST Rate")) << page.toStdString();
  EXPECT_FALSE(Has(page, "AMC-7"));
}

// Addressees as the cover printing writes them, with the firm's sender block
// when sender is set; the n-th is "Party n" of "City n".
std::string Addressees(int count, bool sender) {
  TPrintDataText f;
  for (int n = 1; n <= count; ++n) {
    const std::string k = std::to_string(n);
    f.Section("DETAIL-" + k).Key("SrNo", k).Key("Name", "Party " + k).Key("Address1", "House " + k);
    f.Key("Address2", "Lane " + k).Key("Address3", n == 2 ? "" : "Ward " + k).Key("Address4", "Area " + k);
    f.Key("CityName", "City " + k).Key("PinCode", "39000" + k).Key("PhoneNo", "98250" + k);
    if (sender) {
      f.Key("From", "From:").Key("fName", "Ravi Textiles").Key("fAddress1", "12 Ring Road");
      f.Key("fAddress2", "Near Station").Key("fAddress3", "").Key("fAddress4", "Salabatpura");
      f.Key("fCityName", "Surat").Key("fPinCode", ": 395002").Key("fPhoneNo", "0261-2345678");
    }
  }
  return f.Text();
}

// Where a text stands on a page of a PDF, in points from the page's top left.
QRectF TextBox(const fs::path& file, int page, const QString& text) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(Q(file)), QPdfDocument::Error::None);
  const QString all = pdf.getAllText(page).text();
  const qsizetype at = all.indexOf(text);
  EXPECT_GE(at, 0) << text.toStdString();
  return at < 0 ? QRectF() : pdf.getSelectionAtIndex(page, static_cast<int>(at), static_cast<int>(text.size())).boundingRectangle();
}

QSizeF PageMillimetres(const fs::path& file) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(Q(file)), QPdfDocument::Error::None);
  return pdf.pagePointSize(0) * (25.4 / 72);
}

constexpr double kPoint = 72 / 25.4;  // points to the millimetre

// The 4E bill's description gives 15.9 mm to each extra column shown, the
// one next to it the last to show: with ExCol1 and ExCol2 it is 64.8 mm wide,
// with ExCol1 alone 80.7 mm, with none 96.6 mm; the labels under the items
// end at its right edge, short of the first extra column.
TEST_F(TarnRep, TheExtraColumnsOfThe4EBillTakeTheirRoomFromTheDescription) {
  const double left = 9.79 + 6;  // the page's margin and the serial number's column
  for (const auto& [heading2, heading1, width] :
       {std::tuple{"Roll No.", "Lot No.", 64.8}, std::tuple{"", "Lot No.", 80.7}, std::tuple{"", "", 96.6}}) {
    SCOPED_TRACE(width);
    std::string text = SummedInvoice("1", "PDF1");
    text.replace(text.find("ExCol1=Lot No."), 14, std::string("ExCol1=") + heading1 + "\r\nExCol2=" + heading2);
    ASSERT_EQ(Run("GSTBILL_4E", WriteData(text), "4E").exitCode, 0);
    const fs::path pdf = report / "4E.pdf";
    const double labelEnd = TextBox(pdf, 0, "Round off").right() / kPoint;
    EXPECT_LE(labelEnd, left + width + 0.1);
    EXPECT_GT(labelEnd, left + width - 2);
    for (const char* heading : {heading2, heading1}) {
      if (*heading) {
        EXPECT_LT(labelEnd, TextBox(pdf, 0, heading).left() / kPoint) << heading;
      }
    }
    fs::remove(pdf);
  }
}

// Taka challan sheets, one for each count of rows, as the writer makes them.
std::string TakaSheets(std::initializer_list<int> rows) {
  TPrintDataText f;
  f.Section("Header").Key("Output", "PDF1");
  int m = 0;
  for (int count : rows) {
    const std::string doc = std::to_string(++m);
    f.Section("MASTER-" + doc).Key("SrNo", doc).Key("FirmName", "Ravi Textiles").Key("fGSTIN", "24AAAPR1234A1Z5");
    f.Key("InvNo", "TC/" + doc).Key("InvDate", "05/06/2024").Key("Party", "Shree Dyeing").Key("ItemName", "Grey Cotton");
    f.Key("TotalTaka", std::to_string(count)).Key("ForName", "For Ravi Textiles").Key("Heading", "True");
    auto line = f.Lines(m);
    for (int r = 1; r <= count; ++r) line({{"Taka1", "T" + std::to_string(r)}, {"Meter1", "50.00"}});
  }
  return f.Text();
}

// Taka sheets follow one another without a page break, each sheet block
// 66.7 mm high: two sheets of 3 rows share a full page, 100.6 mm apart
// (66.7 + 3 x 4.5 + 20.4); a half sheet of 12 rows takes 141.0 mm and fits.
TEST_F(TarnRep, TakaSheetsFollowOneAnotherEachBlockTwoThirdsOfADecimetre) {
  ASSERT_EQ(Run("TAKA_CHALLAN_FULL", WriteData(TakaSheets({3, 3}))).exitCode, 0);
  const fs::path pdf = report / "GST_Bill.pdf";
  ASSERT_EQ(PdfPages(pdf).size(), 1u);
  const double first = TextBox(pdf, 0, "TC/1").top() / kPoint, second = TextBox(pdf, 0, "TC/2").top() / kPoint;
  EXPECT_NEAR(second - first, 66.7 + 3 * 4.5 + 20.4, 0.3);
  fs::remove(pdf);
  ASSERT_EQ(Run("TAKA_CHALLAN", WriteData(TakaSheets({12}))).exitCode, 0);
  EXPECT_EQ(PdfPages(pdf).size(), 1u);
  fs::remove(pdf);
  ASSERT_EQ(Run("TAKA_CHALLAN", WriteData(TakaSheets({12, 12}))).exitCode, 0);
  EXPECT_EQ(PdfPages(pdf).size(), 2u);  // a second half sheet does not fit under the first
}

// A VAT bill of n lines of 100 rupees with its sub-total, as its writer makes it.
std::string VatBill(int lines) {
  TPrintDataText f;
  f.Section("Header").Key("Output", "PDF1");
  auto line = f.Lines(1);
  for (int n = 1; n <= lines; ++n)
    line({{"SrNo1", std::to_string(n)}, {"ItemName", "Item " + std::to_string(n)}, {"HSN", "6205"}, {"Unit", "PCS"},
          {"Qty", "1"}, {"Rate", "100"}, {"Amt", "100.00"}});
  line({{"Amt", "___________________"}});
  line({{"Amt", std::to_string(100 * lines) + ".00"}});
  f.Section("MASTER-1").Key("SrNo", "1").Key("Title", "Subject to Surat Jurisdiction").Key("FirmName", "Ravi Textiles");
  f.Key("fTIN", "TIN : 24123456789").Key("Party", "Mehta Traders").Key("InvNo", "V/7").Key("InvDate", "12/05/2016");
  f.Key("NetAmt", std::to_string(100 * lines) + ".00").Key("TotQty", std::to_string(lines));
  f.Key("InWords", "Rupees Amount Only.").Key("ForName", "For Ravi Textiles").Key("Invoice", "TAX INVOICE");
  f.Key("LogoPrint", "False").Key("Heading", "True").Key("SignPrint", "False").Key("Original", "ORIGINAL");
  return f.Text();
}

// A VAT bill fills its page: the lines under the headings, the totals at the
// page's foot, 229.1 mm below the top of the bill's block (the top margin of
// 9.26 mm), with the columns' rules running down to them. A bill of more
// lines than the page holds goes on to the next and ends there, its totals at
// that page's foot.
TEST_F(TarnRep, TheVatBillsTotalsStandAtTheFootOfItsPage) {
  ASSERT_EQ(Run("VATBILL", WriteData(VatBill(3)), "VAT").exitCode, 0);
  ASSERT_EQ(PdfPages(report / "VAT.pdf").size(), 1u);
  const double net = TextBox(report / "VAT.pdf", 0, "** Net Bill Amount **").top() / kPoint;
  const double total = TextBox(report / "VAT.pdf", 0, "Total").top() / kPoint;
  EXPECT_GT(total, 9.26 + 229.1 - 2) << total;
  EXPECT_LT(net, 297 - 9.26 - 25) << net;
  EXPECT_LT(TextBox(report / "VAT.pdf", 0, "Item 3").top() / kPoint, 100);

  ASSERT_EQ(Run("VATBILL", WriteData(VatBill(45)), "VAT").exitCode, 0);
  const auto pages = PdfPages(report / "VAT.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(Has(pages[0], "** Net Bill Amount **"));
  EXPECT_TRUE(Has(pages[1], "Item 45"));
  EXPECT_GT(TextBox(report / "VAT.pdf", 1, "** Net Bill Amount **").top() / kPoint, 9.26 + 229.1 - 2);
}

// Labels flow down the first column of an A4 sheet and then the second, six
// to a column; the thirteenth starts a second sheet. Covers and labels always
// come as the preview's copy, whatever the file asks.
TEST_F(TarnRep, LabelsFillTheSheetColumnByColumn) {
  ASSERT_EQ(Run("LABEL", WriteData(Addressees(5, false))).exitCode, 0);
  auto pages = PdfPages(report / "Label.PDF");
  ASSERT_EQ(pages.size(), 1u);
  const QSizeF a4 = PageMillimetres(report / "Label.PDF");
  EXPECT_NEAR(a4.width(), 210, 0.5);
  EXPECT_NEAR(a4.height(), 297, 0.5);
  EXPECT_TRUE(Has(pages[0], "Party 1 House 1 Lane 1 Ward 1 Area 1 City 1 390001 982501 Party 2 House 2")) << pages[0].toStdString();
  EXPECT_TRUE(Has(pages[0], "Party 5 House 5 Lane 5 Ward 5 Area 5 City 5 390005 982505"));
  // An empty third line is left out: the fourth closes up under the second,
  // one line down as the third of a label that has one.
  const double gap2 = TextBox(report / "Label.PDF", 0, "Area 2").top() - TextBox(report / "Label.PDF", 0, "Lane 2").top();
  const double gap3 = TextBox(report / "Label.PDF", 0, "Ward 3").top() - TextBox(report / "Label.PDF", 0, "Lane 3").top();
  EXPECT_GT(gap3, 3 * kPoint);
  EXPECT_NEAR(gap2, gap3, 0.5);
  // Label 2 under label 1 in the first column, 47.5 mm down.
  const QRectF one = TextBox(report / "Label.PDF", 0, "Party 1"), two = TextBox(report / "Label.PDF", 0, "Party 2");
  EXPECT_NEAR(two.top() - one.top(), 47.5 * kPoint, 1);
  EXPECT_NEAR(two.left(), one.left(), 0.5);

  ASSERT_EQ(Run("LABEL", WriteData(Addressees(13, false))).exitCode, 0);
  pages = PdfPages(report / "Label.PDF");
  ASSERT_EQ(pages.size(), 2u);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(Has(pages[0], ("Party " + std::to_string(n) + " House").c_str())) << n;
  EXPECT_TRUE(Has(pages[1], "Party 13 House 13"));
  EXPECT_FALSE(Has(pages[1], "Party 12 House"));
  // The seventh heads the second column, 98 mm to the right of the first.
  const QRectF first = TextBox(report / "Label.PDF", 0, "Party 1 "), seventh = TextBox(report / "Label.PDF", 0, "Party 7");
  EXPECT_NEAR(seventh.top(), first.top(), 0.5);
  EXPECT_NEAR(seventh.left() - first.left(), 98 * kPoint, 1);
  SavePagePicture(report / "Label.PDF", "TarnRep_LABEL");
}

// One envelope a page, Envelope No. 10, every line turned to run along its
// length: the addressee's block in its order, then the sender's.
TEST_F(TarnRep, CoversPrintOneTurnedEnvelopeForEachAddressee) {
  ASSERT_EQ(Run("COVER", WriteData("[Header]\r\nOutput=PDF\r\n" + Addressees(3, true))).exitCode, 0);
  const fs::path pdf = report / "Cover.PDF";
  const auto pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  const QSizeF envelope = PageMillimetres(pdf);
  EXPECT_NEAR(envelope.width(), 104.8, 0.5);
  EXPECT_NEAR(envelope.height(), 241.3, 0.5);
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n), page = pages[n - 1].toStdString();
    const std::vector<std::string> order = {"To,",     "City " + k,  "Party " + k,   "House " + k,
                                            "Lane " + k, "Area " + k, "City " + k + " : 39000" + k,
                                            "98250" + k, "From:",      "Ravi Textiles",
                                            "12 Ring Road", "Salabatpura", "Surat : 395002", "0261-2345678"};
    size_t at = 0;
    for (const auto& part : order) {
      const size_t found = page.find(part, at);
      ASSERT_NE(found, std::string::npos) << part << " after " << at << " in " << page;
      at = found + part.size();
    }
  }
  // Turned: a line stands taller than it is wide, and the next line of the block stands to its right.
  const QRectF name = TextBox(pdf, 0, "Party 1"), house = TextBox(pdf, 0, "House 1");
  EXPECT_GT(name.height(), 2 * name.width());
  EXPECT_GT(house.left(), name.left());
  // The sender sits towards the other end of the envelope from the addressee.
  EXPECT_GT(TextBox(pdf, 0, "Ravi Textiles").top(), name.bottom());
  // The second addressee's empty third line is left out: its fourth stands
  // next to its second, one line on, as the first addressee's third does.
  const double line = TextBox(pdf, 0, "Ward 1").left() - TextBox(pdf, 0, "Lane 1").left();
  EXPECT_GT(line, 3 * kPoint);
  EXPECT_NEAR(TextBox(pdf, 1, "Area 2").left() - TextBox(pdf, 1, "Lane 2").left(), line, 0.5);
  // So are the sender's: its fourth line next to its second.
  EXPECT_NEAR(TextBox(pdf, 0, "Salabatpura").left() - TextBox(pdf, 0, "Near Station").left(), line, 0.5);
  SavePagePicture(pdf, "TarnRep_COVER");

  // Pre-printed envelopes carry no sender: its block prints empty.
  ASSERT_EQ(Run("COVER", WriteData(Addressees(1, false))).exitCode, 0);
  const auto plain = PdfPages(pdf);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(Has(plain[0], "Party 1"));
  EXPECT_FALSE(Has(plain[0], "From:"));
}

// The VAT summary: each group's accounts and total under the firm's heading
// and the period, then the calculation once; without groups the calculation
// alone.
TEST_F(TarnRep, TheVatSummaryPrintsItsGroupsAndThenTheCalculation) {
  TPrintDataText f;
  f.Section("Main").Key("FirmName", "Ravi Textiles").Key("Address1", "12 Ring Road").Key("Address2", "Surat");
  f.Key("GSTIN", "TIN : 24123456789").Key("Period_From", "01/04/2016").Key("Period_To", "31/03/2017");
  const char* lines[4][4] = {{"4500.00", "Output VAT", "3000.00", "Input VAT"},
                             {"", "", "200.00", "Opening credit"},
                             {"", "", "", ""},
                             {"", "Net Payable", "1300.00", "VAT Payable"}};
  for (int r = 0; r < 4; ++r) {
    const std::string n = std::to_string(r + 1);
    f.Key("dLine" + n + "a", lines[r][0]).Key("dLine" + n + "b", lines[r][1]);
    f.Key("cLine" + n + "a", lines[r][2]).Key("cLine" + n + "b", lines[r][3]);
  }
  f.Key("dTotal", "4500.00").Key("cTotal", "4500.00");
  const std::string head = f.Text();
  f.Section("Group-1").Key("SrNo", "1").Key("GroupName", "VAT on Sales").Key("gTotal", "4500.00");
  f.Section("LDetail-1-1").Key("SrNo", "1").Key("AcName", "Output VAT 5%").Key("Balance", "2500.00");
  f.Section("LDetail-1-2").Key("SrNo", "2").Key("AcName", "Output VAT 12.5%").Key("Balance", "2000.00");
  f.Section("Group-2").Key("SrNo", "2").Key("GroupName", "CST on Sales").Key("gTotal", "0.00");
  ASSERT_EQ(Run("VATSUMMARY", WriteData(f.Text())).exitCode, 0);
  auto pages = PdfPages(report / "VATSUMMARY.PDF");
  ASSERT_EQ(pages.size(), 1u);
  for (const char* part : {"Ravi Textiles 12 Ring Road Surat", "TIN : 24123456789",
                           "VAT Report From 01/04/2016 To 31/03/2017", "VAT on Sales Description Amount",
                           "Output VAT 5% 2500.00 Output VAT 12.5% 2000.00 4500.00",
                           "CST on Sales Description Amount 0.00", "VAT Calculation",
                           "Debit PARTICULARS Credit PARTICULARS", "4500.00 Output VAT 3000.00 Input VAT",
                           "200.00 Opening credit", "Net Payable 1300.00 VAT Payable", "4500.00 4500.00",
                           "Page: 1 of 1"})
    EXPECT_TRUE(Has(pages[0], part)) << part << "\n in: " << pages[0].toStdString();
  SavePagePicture(report / "VATSUMMARY.PDF", "TarnRep_VATSUMMARY");

  ASSERT_EQ(Run("VATSUMMARY", WriteData(head)).exitCode, 0);
  pages = PdfPages(report / "VATSUMMARY.PDF");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "VAT Report From 01/04/2016 To 31/03/2017 VAT Calculation")) << pages[0].toStdString();
  EXPECT_FALSE(Has(pages[0], "Description Amount"));
}

TEST(TarnRepLayouts, EveryShippedLayoutReadsAndServesEveryKindOfBill) {
  const std::set<std::string> summed = {"GSTBILL2", "GSTBILL2A", "GSTBILL_2C", "GSTBILL_2D", "GSTBILL_SHIPPED_A",
                                        "GSTBILL_SHIPPED_B", "GSTBILL_SHIPPED_6D", "GSTBILL_4E", "HALFBILL_A",
                                        "HALFBILL1_A", "FULLBILL_A", "HALFBILL_4F", "GSTBILL_TML"};
  std::vector<std::string> ids = {"GSTBILL_G", "GSTBILL_I",       "GSTBILL_S", "GSTBILL_1A",
                                  "GSTBILL_1B", "GSTBILL_SHIPPED", "HALFBILL",  "HALFBILL1"};
  ids.insert(ids.end(), summed.begin(), summed.end());
  for (const std::string& id : ids) {
    TScratchDir dir;
    fs::create_directories(dir / "Report");
    for (bool inter : {false, true}) {
      const fs::path data = dir.Write("Bill.TPQ", summed.count(id) ? SummedInvoice(inter ? "2" : "1", "PDF1")
                                                                   : GstInvoice(inter, "PDF1"));
      const TRun run = RunTarnRep({QString::fromStdString(id), "TARN", Q(data), Q(dir / "Report")});
      ASSERT_EQ(run.exitCode, 0) << id << run.errors;
      const auto pages = PdfPages(dir / "Report" / "Invoice.pdf");
      ASSERT_FALSE(pages.empty()) << id;
      // The receipt prints its net amount, no words.
      const char* words = id == "GSTBILL_TML" ? "Net Amount 8790.00"
                          : summed.count(id)  ? "Rupees Eight Thousand Seven Hundred Ninety Only."
                                              : "Rupees Eleven Thousand Nine Hundred Forty Only.";
      EXPECT_TRUE(Has(pages.back(), words)) << id;
      EXPECT_TRUE(Has(pages[0], "Leather Belt")) << id;
      if (summed.count(id)) {
        EXPECT_EQ(pages.size(), 1u) << id;  // a short bill fits its page
        EXPECT_TRUE(Has(pages[0], "8790.00")) << id;
        EXPECT_TRUE(Has(pages[0], inter ? "IGST" : "CGST")) << id;
      }
    }
    EXPECT_TRUE(fs::exists(fs::path(TARN_LAYOUT_DIR) / (id + ".tqr")));
  }
}

}  // namespace
}  // namespace tarn::rep
