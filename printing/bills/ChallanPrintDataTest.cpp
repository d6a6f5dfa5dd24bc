// The print data of delivery challans and proforma invoices against a file
// made by hand from the rules, the rules a golden file does not show (filler
// rows, copies, summaries by rate, titles), and challans drawn by the real
// report printer in the challan formats that use the bill layouts.
#include "printing/bills/ChallanPrintData.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QRegularExpression>

#include "framework/DocumentOutlets.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "printing/ReportPrinterRun.h"
#include "platform/IniFile.h"
#include "printing/bills/DCPrintingForm.h"
#include "testsupport/PrintDataChecks.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::FirstDifference;
using test::Golden;
using test::Has;
using test::HasKey;
using test::Lines;
using test::SectionKeys;

class ChallanPrintData : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    Insert(System(), "mst_Firm5", {{"FirmID", 1LL}, {"Add1", "Freight"}, {"Less1", "Discount"},
                                   {"DC_IsReq2", "Yes"}, {"DC_Title2", "Bale No."}, {"ExOthYN1", "Yes"},
                                   {"ExOthHd1", "Order No."}, {"SeqO1", 1LL}});
    // A general challan to Mehta Traders: two lines at 5 % of one HSN code,
    // one at 12 % of the same code with a long description, freight.
    g1 = Challan({{"Tag", "G"}, {"BillNo1", "DC/7"}, {"BillDate", "2024-06-12"}, {"InvTypeID", "GST"},
                  {"PartyID", mehta}, {"Amount", 2600.0}, {"Add1", 100.0}, {"Gross", 2700.0}, {"CGST", 102.5},
                  {"SGST", 102.5}, {"Net", 2905.0}, {"LRNo", "LR-9"}, {"VehicleNo", "GJ05XY9876"},
                  {"Remark", "Sent for approval"}, {"ExOth1", "PO-12"}});
    Line(g1, {{"ItemID", shirt}, {"Quantity", 2.0}, {"Rate", 500.0}, {"Amount", 1000.0}, {"Gross", 1050.0},
              {"CGSTRt", 2.5}, {"CGSTAmt", 26.25}, {"SGSTRt", 2.5}, {"SGSTAmt", 26.25}, {"IW_Col2", "B-1"},
              {"ExOth1", "Blue"}});
    Line(g1, {{"ItemID", shirt}, {"Quantity", 1.5}, {"Rate", 400.0}, {"Amount", 600.0}, {"Gross", 650.0},
              {"CGSTRt", 2.5}, {"CGSTAmt", 16.25}, {"SGSTRt", 2.5}, {"SGSTAmt", 16.25}});
    Line(g1, {{"ItemID", shirt}, {"Quantity", 1.0}, {"Rate", 1000.0}, {"Amount", 1000.0}, {"Gross", 1000.0},
              {"CGSTRt", 6.0}, {"CGSTAmt", 60.0}, {"SGSTRt", 6.0}, {"SGSTAmt", 60.0},
              {"ItemDesc", std::string(40, 'a') + std::string(40, 'b') + std::string(15, 'c')}});
  }
  long long Challan(TColumns columns) {
    columns.insert(columns.end(), {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)}});
    return Data("trn_DC", columns);
  }
  void Line(long long challan, TColumns columns) {
    columns.emplace_back("ParentID", challan);
    Data("trn_DCDtl", columns);
  }
  TChallanPrintData Build(long long id, int format, const std::string& mode = "G", int copies = 1) {
    TChallanPrintChoices c;
    c.mainID = id;
    c.mode = mode;
    c.formatID = format;
    c.output = 1;
    c.copies = copies;
    return BuildChallanPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  std::string Value(const TChallanPrintData& run, const std::string& section, const std::string& key) {
    return TPrintDataReader::FromBytes(run.data.Bytes()).Value(section, key);
  }
  long long g1 = 0;
};

TEST_F(ChallanPrintData, GeneralChallanWithHSNSummaryAsTheFileMadeByHand) {
  const TChallanPrintData run = Build(g1, 2);
  EXPECT_EQ(run.identifier, "CHA2");
  const std::string expected = Golden("DC7_Format-2.golden"), written = Lines(run.data, dir.path());
  EXPECT_EQ(written, expected) << FirstDifference(written, expected);
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(run.data.Bytes())).empty());
}

TEST_F(ChallanPrintData, SummaryByRateCopiesAndTaxKinds) {
  // By rate alone: the two rates, inter-state with the whole rate and no Rate1.
  Data().Execute("UPDATE trn_DC SET InvTypeID = 'IGST', CGST = 0, SGST = 0, IGST = 205 WHERE mainID = :id",
                 {{":id", g1}});
  Data().Execute("UPDATE trn_DCDtl SET IGSTRt = CGSTRt + SGSTRt, IGSTAmt = CGSTAmt + SGSTAmt, CGSTRt = 0,"
                 " SGSTRt = 0, CGSTAmt = 0, SGSTAmt = 0");
  TChallanPrintData run = Build(g1, 5, "I", 2);
  EXPECT_EQ(run.identifier, "CHA2A");
  EXPECT_EQ(run.blocks, 1);
  EXPECT_EQ(SectionKeys(run.data, "SUMMARY-1"),
            (std::vector<std::string>{"SrNo=1", "Gross=1700.00", "Rate2=5.000%", "Amt2=85.00"}));
  EXPECT_EQ(Value(run, "SUMMARY-3", "HSN"), "** Total **");
  EXPECT_EQ(Value(run, "SUMMARY-3", "Amt2"), "205.00");
  EXPECT_EQ(Value(run, "MASTER-1", "Format"), "2");
  EXPECT_EQ(Value(run, "MASTER-1", "SumHead2"), "Inter State Tax");
  EXPECT_EQ(Value(run, "MASTER-1", "Copies"), "2");
  EXPECT_EQ(Value(run, "MASTER-1", "SrNo"), "3");

  // Format 13 with three copies: one document per copy, each its own copy title.
  run = Build(g1, 13, "G", 3);
  EXPECT_EQ(run.blocks, 3);
  EXPECT_EQ(Value(run, "MASTER-1", "Original"), "ORIGINAL");
  EXPECT_EQ(Value(run, "MASTER-3", "Original"), "TRIPLICATE");
  EXPECT_EQ(Value(run, "MASTER-3", "Duplicate"), "DUPLICATE");
  EXPECT_FALSE(TPrintDataReader::FromBytes(run.data.Bytes()).HasSection("SUMMARY-1"));
  // No summary: 7 rows of items, descriptions and fields, and the totals of
  // freight and IGST counted as 2 + 1 rows, fill the page of 16 with 6 empty
  // rows; the rule and the sub-total then stand as 2 rows of their own: 17.
  EXPECT_EQ(Value(run, "MASTER-1", "SrNo"), "17");
  EXPECT_EQ(SectionKeys(run.data, "DETAIL-1-13"), (std::vector<std::string>{"SrNo=13"}));
  EXPECT_EQ(Value(run, "DETAIL-1-14", "Amt"), "-------------------");

  // Without tax: no summary and the code 0, in the challan layouts and in the bill layouts alike.
  Data().Execute("UPDATE trn_DC SET InvTypeID = 'NONE', IGST = 0 WHERE mainID = :id", {{":id", g1}});
  run = Build(g1, 2);
  EXPECT_EQ(Value(run, "MASTER-1", "Format"), "0");
  EXPECT_FALSE(HasKey(SectionKeys(run.data, "MASTER-1"), "SumHead1"));
  EXPECT_FALSE(TPrintDataReader::FromBytes(run.data.Bytes()).HasSection("SUMMARY-1"));
  EXPECT_EQ(Value(Build(g1, 18), "MASTER-1", "Format"), "0");
}

TEST_F(ChallanPrintData, EmptyChallanFillsItsPageAndProformaKeepsNoCopyTitles) {
  const long long empty = Challan({{"Tag", "P"}, {"BillNo1", "PI/1"}, {"BillDate", "2024-06-12"},
                                   {"InvTypeID", "GST"}, {"PartyID", kulkarni}});
  TChallanPrintData run = Build(empty, 2, "P");
  EXPECT_EQ(Value(run, "MASTER-1", "SrNo"), "21");
  EXPECT_EQ(Value(run, "DETAIL-1-21", "SrNo"), "21");
  EXPECT_EQ(Value(run, "MASTER-1", "Invoice"), "PROFORMA INVOICE");
  EXPECT_FALSE(HasKey(SectionKeys(run.data, "MASTER-1"), "Original"));
  System().Execute("UPDATE mst_Firm4 SET BillTitle_PR = 'QUOTATION' WHERE FirmID = 1");
  EXPECT_EQ(Value(Build(empty, 9, "P"), "MASTER-1", "Invoice"), "QUOTATION");
  EXPECT_EQ(ChallanReportIdentifier(9, "P"), "PRO4A");
  EXPECT_EQ(ChallanReportIdentifier(9, "I"), "CHA4A");
  EXPECT_EQ(ChallanReportIdentifier(18, "R"), "GSTBILL_2C");
  EXPECT_EQ(ChallanReportIdentifier(101, "G"), "CUSTOM_CHALLAN");
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

using test::PdfText;

// The challan formats drawn with the bill layouts, through the real report
// printer: each shows the tax block of the challan's own kind under its
// items, and the file gives the layout the bill's code of that kind.
TEST_F(ChallanPrintData, BillLayoutsShowTheChallansTaxBlock) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  struct Case {
    const char* invType;
    const char* header;  // the challan's tax amounts
    std::string lines;   // its lines' rates
    const char* code;    // Format in the bill layout
    std::vector<const char*> shown, hidden;
  };
  const std::string half = "(CASE WHEN Rate = 1000 THEN 6 ELSE 2.5 END)";
  const std::vector<Case> cases = {
      {"GST", "CGST = 102.5, SGST = 102.5, IGST = 0, Net = 2905", "IGSTRt = 0, CGSTRt = " + half + ", SGSTRt = " + half, "1", {"CGST 102.50", "SGST 102.50", "12.00%"}, {"IGST"}},
      {"IGST", "CGST = 0, SGST = 0, IGST = 205, Net = 2905", "CGSTRt = 0, SGSTRt = 0, IGSTRt = 2 * " + half, "2",
       {"IGST 205.00", "12.00%"}, {"CGST", "SGST"}},
      {"NONE", "CGST = 0, SGST = 0, IGST = 0, Net = 2700", "IGSTRt = 0, CGSTRt = 0, SGSTRt = 0", "0",
       {"(+) Freight 100.00", "2700.00"}, {"CGST", "SGST", "IGST"}},
  };
  for (int format : {11, 13, 17, 18, 19}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(format) + " " + c.invType);
      Data().Execute(std::string("UPDATE trn_DC SET InvTypeID = :t, ") + c.header + " WHERE mainID = :id",
                     {{":t", c.invType}, {":id", g1}});
      Data().Execute("UPDATE trn_DCDtl SET " + c.lines);
      const TChallanPrintData run = Build(g1, format);
      EXPECT_EQ(Value(run, "MASTER-1", "Format"), c.code);
      const auto pdf = RunReportPrinter(run.data, run.identifier, printdata::Challan);
      ASSERT_TRUE(pdf.has_value());
      const QString text = PdfText(*pdf);
      EXPECT_TRUE(text.contains("DELIVERY CHALLAN")) << text.toStdString();
      EXPECT_TRUE(text.contains("Mehta Traders"));
      for (const char* shown : c.shown) EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
      for (const char* hidden : c.hidden) EXPECT_FALSE(text.contains(hidden)) << hidden << "\n" << text.toStdString();
      fs::remove(*pdf);
    }
  }
}

// A challan with totals under its lines is filled to its format's page: the
// empty rows are the page's rows less the items (7 rows here), the totals'
// rows (freight, CGST, SGST: 3) and one more, and with a tax summary less its
// rows and its total twice. Worked out for this challan: 7 + (C - 4 - 7) + 5
// rows without a summary, 7 + (21 - 3 - 6 - 7) + 5 = 17 with the summary of
// two rates. However full, the challan prints on one page, its totals and net
// amount on it.
TEST_F(ChallanPrintData, AChallanFilledToItsPageKeepsItsTotalsOnThatPage) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  struct Case {
    int format;
    int sections;
  };
  for (const Case& c : {Case{9, 30}, Case{11, 27}, Case{13, 17}, Case{17, 15}, Case{18, 29}, Case{19, 32},
                        Case{2, 17}, Case{5, 17}}) {
    SCOPED_TRACE(c.format);
    const TChallanPrintData run = Build(g1, c.format, "I");
    const TPrintDataReader file = TPrintDataReader::FromBytes(run.data.Bytes());
    int sections = 0;
    while (!file.IsSectionEmpty("DETAIL-1-" + std::to_string(sections + 1))) ++sections;
    EXPECT_EQ(sections, c.sections);
    EXPECT_EQ(Value(run, "DETAIL-1-" + std::to_string(sections), "ItemName1"), "SGST");
    const auto pdf = RunReportPrinter(run.data, run.identifier, printdata::Challan);
    ASSERT_TRUE(pdf.has_value());
    int pages = 0;
    const QString text = PdfText(*pdf, &pages);
    EXPECT_EQ(pages, 1) << text.toStdString();
    EXPECT_TRUE(text.contains("SGST")) << text.toStdString();
    EXPECT_TRUE(text.contains("2905.00")) << text.toStdString();
    fs::remove(*pdf);
  }
}

// The file with a note line and a footer in the first document, as other
// writers and users' layouts put them.
TPrintDataWriter WithHeaderAndFooter(const TPrintDataWriter& data, const std::string& header,
                                     const std::string& footer) {
  TPrintDataWriter out;
  for (const std::string& line : data.Lines()) {
    if (line.empty()) {
      out.Blank();
    } else if (line.front() == '[') {
      out.Section(line.substr(1, line.size() - 2));
      if (line == "[MASTER-1]") {
        out.Key("Header", header);
        out.Key("Footer", footer);
      }
    } else {
      const size_t eq = line.find('=');
      out.Key(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return out;
}

// Each challan and proforma layout drawn by the report printer from the
// file of one challan: its captions and boxes, lines, totals and tax
// summary, the note line at the top (not on the proforma invoices) and the
// footer under the signatory.
TEST_F(ChallanPrintData, ChallanAndProformaLayoutsPrintTheChallan) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  const char* const note = "Composition taxable person";
  const char* const footer = "Subject to Surat Jurisdiction only";
  struct Case {
    int format;
    const char* mode;
    const char* identifier;
    const char* title;
    std::vector<const char*> shown, hidden;
  };
  const std::vector<Case> cases = {
      {2, "G", "CHA2", "DELIVERY CHALLAN",
       {"Challan No.", "** Net Challan Amount **", "Central Tax", "2.500%", "6.000%", "LR-9",
        "Order No. : PO-12", note},
       {"Invoice No.", "ORIGINAL", "Goods once sold", "Bank Details", "Reverse Charge"}},
      {5, "I", "CHA2A", "DELIVERY CHALLAN",
       {"Challan No.", "** Net Challan Amount **", "State Tax", "2.500%", "LR-9", "ORIGINAL", "Order No. : PO-12", note},
       {"Goods once sold", "Bank Details", "Reverse Charge"}},
      {8, "P", "PRO2A", "PROFORMA INVOICE",
       {"Proforma No.", "2.500%", "Remarks :-", "Sent for approval", "Terms & Conditions :-", "Goods once sold"},
       {"Challan No.", "Net Challan Amount", "LR-9", "Transporter", "Order No.", note}},
      {9, "I", "CHA4A", "DELIVERY CHALLAN",
       {"Challan No.", "Challan Date", "** Net Challan Amount **", "LR-9", "Details of Receiver | Billed to:",
        "Details of Consignee | Shipped to:", note},
       {"2.500%", "Goods once sold", "Reverse Charge", "Remarks :-"}},
      {9, "P", "PRO4A", "PROFORMA INVOICE",
       {"Proforma No.", "Dated", "Remarks :-", "Sent for approval", "Terms & Conditions :-", "Goods once sold",
        "Details of Receiver | Billed to:"},
       {"Net Challan Amount", "LR-9", "Transporter", "Shipped to", note}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    Data().Execute("UPDATE trn_DC SET Tag = :t WHERE mainID = :id", {{":t", std::string(c.mode) == "P" ? "P" : "G"}, {":id", g1}});
    const TChallanPrintData run = Build(g1, c.format, c.mode);
    ASSERT_EQ(run.identifier, c.identifier);
    const auto pdf = RunReportPrinter(WithHeaderAndFooter(run.data, note, footer), run.identifier, printdata::Challan);
    ASSERT_TRUE(pdf.has_value());
    const QString text = PdfText(*pdf);
    for (const char* shown : {"Mehta Traders", "DC/7", "Cotton Shirt", "2905.00", "Authorised Signatory", c.title, footer})
      EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* shown : c.shown) EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* hidden : c.hidden) EXPECT_FALSE(text.contains(hidden)) << hidden << "\n" << text.toStdString();
    // The note line over the title, the footer under the signatory.
    if (text.contains(note)) {
      EXPECT_LT(text.indexOf(note), text.indexOf(c.title));
    }
    EXPECT_GT(text.lastIndexOf(footer), text.lastIndexOf("Authorised Signatory"));
    fs::remove(*pdf);
  }
}

// The pre-printed formats leave the firm's name, address, note line and (in
// the sum-up layouts) the title to the stationery; the GSTIN line stays.
TEST_F(ChallanPrintData, PrePrintedFormatsLeaveTheFirmHeadingToTheStationery) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  struct Case {
    int format;
    const char* mode;
    const char* identifier;
  };
  for (const Case& c : {Case{8, "I", "CHA2A"}, Case{8, "P", "PRO2A"}, Case{10, "I", "CHA4A"}, Case{10, "P", "PRO4A"}}) {
    SCOPED_TRACE(c.identifier);
    Data().Execute("UPDATE trn_DC SET Tag = :t WHERE mainID = :id",
                   {{":t", std::string(c.mode) == "P" ? "P" : "G"}, {":id", g1}});
    const TChallanPrintData run = Build(g1, c.format, c.mode);
    ASSERT_EQ(run.identifier, c.identifier);
    ASSERT_EQ(Value(run, "MASTER-1", "Heading"), "False");
    const auto pdf = RunReportPrinter(WithHeaderAndFooter(run.data, "Composition taxable person", "Thank you"),
                                      run.identifier, printdata::Challan);
    ASSERT_TRUE(pdf.has_value());
    const QString text = PdfText(*pdf);
    for (const char* shown : {"GSTIN : 24AAAPS1234A1Z5", "DC/7", "Mehta Traders", "For Shree Traders", "Thank you"})
      EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* hidden : {"12 Ring Road", "Surat : 395002", "Composition taxable person", "Subject to Surat"})
      EXPECT_FALSE(text.contains(hidden)) << hidden << "\n" << text.toStdString();
    EXPECT_EQ(text.count("Shree Traders"), 1) << text.toStdString();  // in the signatory's line only
    fs::remove(*pdf);
  }
}

// The sum-up challan prints a second copy page only when two copies are
// asked: the whole challan again, its lines, totals and tax summary, tagged
// DUPLICATE and captioned "Invoice No.".
TEST_F(ChallanPrintData, TheSumUpChallanPrintsItsDuplicatePageForTwoCopies) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  for (int copies : {1, 2}) {
    SCOPED_TRACE(copies);
    const TChallanPrintData run = Build(g1, 5, "I", copies);
    const auto pdf = RunReportPrinter(run.data, run.identifier, printdata::Challan);
    ASSERT_TRUE(pdf.has_value());
    const std::vector<QString> pages = test::PdfPageTexts(*pdf);
    ASSERT_EQ(pages.size(), static_cast<size_t>(copies));
    const QString& first = pages[0];
    EXPECT_TRUE(first.contains("ORIGINAL")) << first.toStdString();
    EXPECT_TRUE(first.contains("Challan No."));
    for (const char* part : {"DC/7", "** Net Challan Amount **", "** Total **"})
      EXPECT_TRUE(first.contains(part)) << part << " in " << first.toStdString();
    if (copies == 2) {
      QString second = pages[1];
      EXPECT_TRUE(second.contains("DUPLICATE")) << second.toStdString();
      EXPECT_TRUE(second.contains("Invoice No."));
      // Word for word the first page, but for the copy's tag and the number's caption.
      second.replace("DUPLICATE", "ORIGINAL").replace("Invoice No.", "Challan No.");
      EXPECT_EQ(second, first);
      test::KeepForLooking(*pdf, "CHA2A_TwoCopies");
    }
    fs::remove(*pdf);
  }
}

using DCPrinting = ChallanPrintData;

std::vector<int> Offered(const TFormDCPrinting& d) {
  std::vector<int> ids;
  for (const auto& row : d.qFormat.Rows()) ids.push_back(row.ID);
  return ids;
}

// The main road: a format and the PDF output chosen with the keyboard,
// Process, the challan's PDF from the report printer, the choices kept.
TEST_F(DCPrinting, TheDialogPrintsTheChallanAndRemembersTheChoices) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  TFormDCPrinting d(nullptr, "I", static_cast<int>(g1));
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(d.windowTitle(), "Delivery Challan Printing");
  EXPECT_EQ(d.CmbFormat->currentText(), "Format-2 (With Tax Summary)");  // the first in description order
  EXPECT_FALSE(d.EditCopy->isEnabled());
  test::ChooseByKeys(d.CmbFormat, "Format-6A");
  EXPECT_TRUE(d.EditCopy->isEnabled());
  EXPECT_EQ(d.EditCopy->maximum(), 4);
  test::ChooseByKeys(d.CmbOutput, "PDF");
  d.EditCopy->setFocus();
  QTest::keyClick(d.EditCopy, Qt::Key_Up);
  test::SaveScreen(&d, "TFormDCPrinting");
  {
    test::TExpectBoxes boxes;  // a run that goes well says nothing
    test::PressProcess();
  }
  const fs::path pdf = fs::path(ReportFolder) / "GST_Bill.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const QString text = PdfText(pdf);
  EXPECT_EQ(text.count("DC/7"), 2) << text.toStdString();  // one document per copy
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  const TIniFile last(LastIniPath);
  EXPECT_EQ(last.ReadString("Issue", "Format", ""), "9");
  EXPECT_EQ(last.ReadString("Issue", "Output", ""), "1");
  EXPECT_EQ(last.ReadString("Issue", "Copies", ""), "2");
  // The saved format comes back in every mode that offers it, the general
  // challan's and the proforma invoice's too; with cess the first sum-up one.
  for (const char* mode : {"I", "R", "G", "P"}) {
    TFormDCPrinting again(nullptr, mode, static_cast<int>(g1));
    EXPECT_EQ(again.qFormat.Current().ID, 9) << mode;
    EXPECT_EQ(again.CmbFormat->currentText(), "Format-6A (Shipped)") << mode;
    EXPECT_EQ(again.CmbOutput->currentIndex(), 1) << mode;
  }
  Data().Execute("UPDATE trn_DC SET Cess = 12 WHERE mainID = :id", {{":id", g1}});
  EXPECT_EQ(TFormDCPrinting(nullptr, "G", static_cast<int>(g1)).qFormat.Current().ID, 5);
}

TEST_F(DCPrinting, FormatsAndCopiesFollowTheModeAndTheCess) {
  TFormDCPrinting issue(nullptr, "I", static_cast<int>(g1));
  EXPECT_EQ(Offered(issue), (std::vector<int>{2, 5, 8, 18, 13, 17, 19, 20, 9, 11, 10, 12}));
  issue.CmbFormat->setCurrentIndex(1);  // format 5
  EXPECT_EQ(issue.EditCopy->maximum(), 2);
  EXPECT_TRUE(issue.EditCopy->isEnabled());
  TFormDCPrinting general(nullptr, "G", static_cast<int>(g1));
  EXPECT_EQ(Offered(general), (std::vector<int>{5, 8, 18, 13, 17, 19, 20, 9, 11, 10, 12}));
  TFormDCPrinting proforma(nullptr, "P", static_cast<int>(g1));
  EXPECT_EQ(proforma.windowTitle(), "PROFORMA INVOICE");
  proforma.CmbFormat->setCurrentIndex(3);
  EXPECT_EQ(proforma.EditCopy->value(), 1);
  EXPECT_FALSE(proforma.EditCopy->isEnabled());
  Data().Execute("UPDATE trn_DC SET Cess = 12 WHERE mainID = :id", {{":id", g1}});
  EXPECT_EQ(Offered(TFormDCPrinting(nullptr, "I", static_cast<int>(g1))), (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(Offered(TFormDCPrinting(nullptr, "P", static_cast<int>(g1))), (std::vector<int>{5, 8}));
}

// With no format saved, the dialog opens on the first built-in format in
// description order, whatever user layouts the challans' folder holds.
TEST_F(DCPrinting, WithNoFormatSavedTheDialogOpensOnFormat2) {
  dir.Write("CustomReport/DC/Own Challan.tqr", "{}");
  TFormDCPrinting d(nullptr, "I", static_cast<int>(g1));
  EXPECT_EQ(d.qFormat.Current().ID, 2);
  EXPECT_EQ(d.CmbFormat->currentText(), "Format-2 (With Tax Summary)");
  std::vector<int> users;
  for (int id : Offered(d))
    if (id > 100) users.push_back(id);
  EXPECT_EQ(users, (std::vector<int>{101}));  // the user's layout is offered all the same
}

// A signed print whose PDF the report printer did not leave: the failure is
// told, and the signing dialog opens with no document, for the user to pick one.
TEST_F(DCPrinting, ASignedPrintWithoutItsPdfOpensTheSigningDialogWithoutADocument) {
  fs::create_symlink("/bin/true", ProgramPath(dir.path(), ExecutableName("TarnRep")));
  dir.Write(kSignerArchive, "signer");
  std::vector<std::string> signing;
  RegisterFormRunner("TFormDigitalSignature", [&](QWidget*, const TLaunchArgs& a) { signing.push_back(a.FileName); });
  TFormDCPrinting d(nullptr, "I", static_cast<int>(g1), true);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("The report printer left no GST_Bill.pdf in " + ReportFolder + "; nothing was printed.");
    d.ActPreview->trigger();
  }
  ClearFormRunners();
  EXPECT_EQ(signing, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace tarn
