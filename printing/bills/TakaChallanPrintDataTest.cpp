// The print data of process (taka) challans: one line's takas in five
// columns against a file made by hand, and the jari challan's pages.
#include "printing/bills/TakaChallanPrintData.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "printing/bills/TakaPrintingForm.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::FirstDifference;
using test::Golden;
using test::HasKey;
using test::Lines;
using test::SectionKeys;

class TakaChallanPrintData : public test::SaleBillsFixture {
 protected:
  // Of the process's extra columns just the second is switched on, so a test can tell a column
  // that prints from one that holds a value and must not.
  void SetUp() override {
    SaleBillsFixture::SetUp();
    const long long broker = Data("mst_Broker", {{"BrokerName", "Jayesh Desai"}, {"FirmID", 1LL}});
    const long long process = Data("mst_Prc", {{"Description", "Dyeing"}, {"FirmID", 1LL}, {"IsExCol1", "No"},
                                               {"IsExCol2", "Yes"}, {"ColName2", "Shade"}});
    challan = Data("trd_I", {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)},
                             {"PartyID", mehta}, {"PrcID", process}, {"CNo", 4LL}, {"CNo1", "GI/4"},
                             {"CDate", "2024-06-14"}, {"BrokerID", broker}});
  }
  // A line of n takas, numbered from first, of meter 98.5 each.
  void LineOf(long long srNo, int n, int first = 1) {
    // The stored totals agree with the takas added below: 85 takas make 8372.5 meters. The first
    // extra column gets a value although the process has it off.
    Data("trd_IDtl", {{"ParentID", challan}, {"SrNo", srNo}, {"ItemID", shirt}, {"Taka", static_cast<long long>(n)},
                      {"Meter", 98.5 * n}, {"ExCol1", "x"}, {"ExCol2", "Navy"}});
    // Taka and lot carry the same number, so a printed row shows which taka it came from. Lines of
    // one challan need different first numbers to be told apart.
    for (int k = 0; k < n; ++k)
      Data("trd_ITkd", {{"ParentID", challan}, {"SrNo", srNo}, {"TakaNo", std::to_string(first + k)}, {"Meter", 98.5},
                        {"LotNo", "L" + std::to_string(first + k)}, {"BoxNo", "B1"}, {"Cheese", "12"}});
  }
  // Goes through the public builder with PDF as the output, leaving the dialog and the report
  // printer out.
  TPrintDataWriter Build(int format) {
    TTakaChallanPrintChoices c;
    c.mainID = challan;
    c.formatID = format;
    c.output = 1;
    return BuildTakaChallanPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  // Parses the written bytes again, so that the check sees the file's contents as its reader
  // would.
  static std::string Value(const TPrintDataWriter& w, const std::string& section, const std::string& key) {
    return TPrintDataReader::FromBytes(w.Bytes()).Value(section, key);
  }
  long long challan = 0;
};

TEST_F(TakaChallanPrintData, ALineOfThirteenTakasOnTheHalfPageAsTheFileMadeByHand) {
  // One taka more than a column of 12 holds, so the thirteenth starts the second column.
  LineOf(1, 13);
  const TPrintDataWriter w = Build(1);
  const std::string expected = Golden("GI4_Format-1.golden"), written = Lines(w, dir.path());
  // The first difference is shown beside a failure, since the two texts are too long to compare by
  // eye.
  EXPECT_EQ(written, expected) << FirstDifference(written, expected);
  EXPECT_EQ(TakaReportIdentifier(1), "TAKA_CHALLAN");
  EXPECT_EQ(TakaReportIdentifier(3), "TAKA_CHALLAN_FULL");
  EXPECT_EQ(TakaReportIdentifier(5), "JARI_CHALLAN_FULL");
}

TEST_F(TakaChallanPrintData, FullPagesPerLineAndTheJariChallansPages) {
  // The counts are chosen against the jari challan's 80 a page: five over, exactly full and partly
  // filled. The numbers 1 to 85, 101 to 180 and 201 to 230 do not overlap, so a taka on the wrong
  // line's page would show.
  LineOf(1, 85);
  LineOf(2, 80, 101);
  LineOf(3, 30, 201);
  // Must come before the build, which reads the firm's row afresh.
  System().Execute("UPDATE mst_Firm SET GSTIN = NULL WHERE FirmID = 1");
  TPrintDataWriter w = Build(3);
  EXPECT_EQ(Value(w, "DETAIL-1-40", "Taka1"), "40");
  // Two columns of 40 come before it, so the third column starts with taka 81.
  EXPECT_EQ(Value(w, "DETAIL-1-1", "Taka3"), "81");
  EXPECT_EQ(Value(w, "DETAIL-2-1", "Meter1"), "98.50");
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("DETAIL-1-41"));
  // Every line fits its full page of 200, so three lines make three pages.
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("MASTER-4"));

  w = Build(5);
  // 85 takas: two pages, 81 to 85 on the second; 80 takas: one page; 30: one.
  EXPECT_EQ(Value(w, "MASTER-1", "PageNo"), "Page: 1 of 2");
  EXPECT_EQ(Value(w, "MASTER-2", "PageNo"), "Page: 2 of 2");
  // The third page is the whole of the second line. Its 80 takas fill it exactly and must not open
  // a second page.
  EXPECT_FALSE(HasKey(SectionKeys(w, "MASTER-3"), "PageNo"));
  EXPECT_EQ(SectionKeys(w, "DETAIL-1-1"),
            (std::vector<std::string>{"SrNo=1", "SrNo1=1", "LotNo1=L1", "BoxNo1=B1", "Cheese1=12", "Weight1=98.500",
                                      "SrNo2=41", "LotNo2=L41", "BoxNo2=B1", "Cheese2=12", "Weight2=98.500"}));
  // The fifth row of the second page is 80 + 5 = 85, the line's last taka. Nothing stands beside
  // it, so the row has no second weight.
  EXPECT_EQ(Value(w, "DETAIL-2-5", "SrNo1"), "85");
  EXPECT_FALSE(HasKey(SectionKeys(w, "DETAIL-2-5"), "Weight2"));
  // The rows past the last taka hold their number alone, down to row 40.
  EXPECT_EQ(SectionKeys(w, "DETAIL-2-6"), (std::vector<std::string>{"SrNo=6"}));
  EXPECT_EQ(SectionKeys(w, "DETAIL-2-40"), (std::vector<std::string>{"SrNo=40"}));
  // The third line comes on page 4, after two pages and one; its thirtieth taka is 230.
  EXPECT_EQ(Value(w, "DETAIL-4-30", "SrNo1"), "230");
  EXPECT_EQ(SectionKeys(w, "DETAIL-4-31"), (std::vector<std::string>{"SrNo=31"}));
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("MASTER-5"));
  // A firm without GSTIN has no fGSTIN line; only the process's second column prints.
  const auto master = SectionKeys(w, "MASTER-1");
  EXPECT_FALSE(HasKey(master, "fGSTIN"));
  EXPECT_FALSE(HasKey(master, "ExCol1a"));
  EXPECT_TRUE(test::Has(master, "ExCol2a=Shade"));
  EXPECT_TRUE(test::Has(master, "ExCol2b=Navy"));
  // Checks the numbering of the pages and rows over the whole file, where the lines above look at
  // single places.
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(w.Bytes())).empty());
}

// A line of more takas than a page's five columns hold goes on to further
// pages of 5 x R takas, each under the line's heading; a line that fills its
// page exactly stays on it.
TEST_F(TakaChallanPrintData, ALineBeyondItsFiveColumnsGoesOnToFurtherPages) {
  // On a half page of 60 the first line runs over by 25 and the second fills its page to the last
  // place. Starting at 101 and 301 keeps the two lines' numbers apart.
  LineOf(1, 85, 101);
  LineOf(2, 60, 301);
  const TPrintDataWriter w = Build(1);
  const TPrintDataReader file = TPrintDataReader::FromBytes(w.Bytes());
  EXPECT_EQ(Value(w, "MASTER-1", "PageNo"), "Page: 1 of 2");
  EXPECT_EQ(Value(w, "MASTER-1", "Continued"), "True");
  EXPECT_EQ(Value(w, "MASTER-2", "PageNo"), "Page: 2 of 2");
  EXPECT_FALSE(HasKey(SectionKeys(w, "MASTER-2"), "Continued"));
  // Both pages carry the line's heading, and the total is the line's 85, not the 60 and 25 takas
  // found on them.
  for (const char* master : {"MASTER-1", "MASTER-2"}) {
    SCOPED_TRACE(master);
    EXPECT_EQ(Value(w, master, "TotalTaka"), "85");
    EXPECT_EQ(Value(w, master, "InvNo"), "GI/4");
    EXPECT_EQ(Value(w, master, "Party"), "Mehta Traders");
    EXPECT_EQ(Value(w, master, "ItemName"), "Cotton Shirt");
  }
  // Page 1: 101 to 160 down five columns of 12; page 2: 161 to 185 down three.
  EXPECT_EQ(SectionKeys(w, "DETAIL-1-1"),
            (std::vector<std::string>{"SrNo=1", "Taka1=101", "Meter1=98.50", "Taka2=113", "Meter2=98.50", "Taka3=125",
                                      "Meter3=98.50", "Taka4=137", "Meter4=98.50", "Taka5=149", "Meter5=98.50"}));
  EXPECT_EQ(Value(w, "DETAIL-1-12", "Taka5"), "160");
  // The second page goes on at 161. Its 25 takas fill two columns of 12 and leave 185 at the top
  // of the third, so the next row has two takas and not three.
  EXPECT_EQ(SectionKeys(w, "DETAIL-2-1"), (std::vector<std::string>{"SrNo=1", "Taka1=161", "Meter1=98.50", "Taka2=173",
                                                                    "Meter2=98.50", "Taka3=185", "Meter3=98.50"}));
  EXPECT_EQ(SectionKeys(w, "DETAIL-2-2"),
            (std::vector<std::string>{"SrNo=2", "Taka1=162", "Meter1=98.50", "Taka2=174", "Meter2=98.50"}));
  EXPECT_EQ(Value(w, "DETAIL-2-12", "Taka2"), "184");
  EXPECT_FALSE(file.HasSection("DETAIL-2-13"));
  // 60 takas fill one page: no page numbers.
  EXPECT_FALSE(HasKey(SectionKeys(w, "MASTER-3"), "PageNo"));
  EXPECT_FALSE(HasKey(SectionKeys(w, "MASTER-3"), "Continued"));
  EXPECT_EQ(Value(w, "DETAIL-3-12", "Taka5"), "360");
  EXPECT_FALSE(file.HasSection("MASTER-4"));
  // Every taka once.
  std::multiset<std::string> printed, expected;
  for (int m = 1; m <= 3; ++m)
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 5; ++c) {
        const std::string section = "DETAIL-" + std::to_string(m) + "-" + std::to_string(r);
        const std::string no = Value(w, section, "Taka" + std::to_string(c));
        // Places past the line's last taka read as empty and are not counted.
        if (!no.empty()) printed.insert(no);
      }
  for (int t = 101; t <= 185; ++t) expected.insert(std::to_string(t));
  for (int t = 301; t <= 360; ++t) expected.insert(std::to_string(t));
  EXPECT_EQ(printed, expected);
  EXPECT_TRUE(NumberingFaults(file).empty());
  // The full page holds 200: 85 takas stay on one.
  EXPECT_FALSE(HasKey(SectionKeys(Build(3), "MASTER-1"), "PageNo"));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// The three process challan layouts drawn by the report printer.
TEST_F(TakaChallanPrintData, TheTakaAndJariLayoutsPrintTheSheets) {
  namespace fs = std::filesystem;
  // The report printer is started from the test's program folder, so it has to be found there.
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  // Enough takas to give the jari layout a second page, while the full taka page still holds them
  // on one.
  LineOf(1, 85);
  struct Case {
    int format;
    std::vector<const char*> shown;
  };
  for (const Case& c : {Case{1, {"Taka No.", "Total Taka", "Total Meter", "98.50", "Jayesh Desai", "Shade"}},
                        Case{3, {"Taka No.", "Total Meter", "85 98.50"}},
                        Case{5, {"Net Weight", "Total Box", "Total Weight", "Page: 2 of 2", "L85", "98.500"}}}) {
    SCOPED_TRACE(c.format);
    const auto pdf = RunReportPrinter(Build(c.format), TakaReportIdentifier(c.format), printdata::TakaChallan);
    // The path is read only after this check; without a PDF there is nothing to open.
    ASSERT_TRUE(pdf.has_value());
    const QString text = test::PdfText(*pdf);
    for (const char* shown : {"Shree Traders", "Mehta Traders", "GI/4", "Cotton Shirt", "CHALLAN"})
      EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* shown : c.shown) EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    // The address on three lines, the broker's row under it and above the
    // column headings, inside the party's box.
    const std::vector<QString> lines = {"5 MG Road Near Bus Stand Alkapuri Race Course",
                                        "Vadodara : 390001 Mobile: 9825012345", "PAN : BBBPM5678B"};
    double above = 0;
    for (const QString& line : lines) {
      const QRectF at = test::PdfTextBounds(*pdf, 0, line);
      // A text that is not found gives an empty rectangle, whose position would make the
      // comparisons below meaningless.
      ASSERT_FALSE(at.isEmpty()) << line.toStdString() << "\n" << text.toStdString();
      EXPECT_GT(at.top(), above) << line.toStdString();
      // Each line must begin below the bottom of the one before. After the loop this is the foot
      // of the address, which the broker's row has to clear.
      above = at.bottom();
    }
    const QRectF broker = test::PdfTextBounds(*pdf, 0, "Jayesh Desai");
    // The jari layout has no taka column, so its lot heading marks the top of the table.
    const QRectF headings = test::PdfTextBounds(*pdf, 0, c.format == 5 ? "Lot No." : "Taka No.");
    ASSERT_FALSE(broker.isEmpty());
    ASSERT_FALSE(headings.isEmpty());
    EXPECT_GT(broker.top(), above);
    EXPECT_LT(broker.bottom(), headings.top());
    if (c.format == 1) test::KeepForLooking(*pdf, "TAKA_CHALLAN");
    // Takes the PDF away before the next layout is printed, so each pass looks at its own.
    fs::remove(*pdf);
  }
}

// The half page of 85 takas, printed: two pages under the same heading with
// the line's totals, each taka on its page once, the signatory once under the
// last takas, the first page marked as going on.
TEST_F(TakaChallanPrintData, TheHalfPageOfEightyFiveTakasPrintsEveryTaka) {
  namespace fs = std::filesystem;
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  LineOf(1, 85, 101);
  const auto pdf = RunReportPrinter(Build(1), TakaReportIdentifier(1), printdata::TakaChallan);
  ASSERT_TRUE(pdf.has_value());
  const std::vector<QString> pages = test::PdfPageTexts(*pdf);
  // The pages are read by index below, so their number has to be right first.
  ASSERT_EQ(pages.size(), 2u);
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p + 1);
    const QString& text = pages[static_cast<size_t>(p)];
    for (const char* shown : {"Shree Traders", "CHALLAN", "Mehta Traders", "5 MG Road", "GI/4", "14/06/2024",
                              "Cotton Shirt", "Jayesh Desai", "Taka No."})
      EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString("Page: %1 of 2").arg(p + 1))) << text.toStdString();
    // Whole words are counted. A search in the running text could find a taka's number inside a
    // longer one, such as a telephone number.
    const QStringList words = text.split(' ');
    // The expected count is 1 when the taka belongs to the page in hand: 101 to 160 on the first,
    // 161 to 185 on the second. Elsewhere it is 0, so a taka on both pages fails.
    for (int t = 101; t <= 185; ++t)
      EXPECT_EQ(words.count(QString::number(t)), (t <= 160) == (p == 0) ? 1 : 0) << t << "\n" << text.toStdString();
  }
  EXPECT_TRUE(pages[0].contains("Continued on next page"));
  EXPECT_FALSE(pages[1].contains("Continued on next page"));
  // The signatory waits for the last page, as the first is marked as going on.
  EXPECT_FALSE(pages[0].contains("Authorised Signatory"));
  EXPECT_EQ(pages[1].count("Authorised Signatory"), 1) << pages[1].toStdString();
  for (const QString& page : pages) {
    // The line's totals stand on both pages: 85 takas of 98.5 make 8372.5 meters.
    EXPECT_TRUE(page.contains("Total Taka : 85")) << page.toStdString();
    EXPECT_TRUE(page.contains("Total Meter : 8372.5")) << page.toStdString();
  }
  // Taka 184 ends the second column and so stands in the lowest row. The last taka, 185, heads the
  // third column and would prove less about the signatory's place.
  const QRectF lastTaka = test::PdfTextBounds(*pdf, 1, "184"), signatory = test::PdfTextBounds(*pdf, 1, "Authorised");
  ASSERT_FALSE(lastTaka.isEmpty());
  ASSERT_FALSE(signatory.isEmpty());
  EXPECT_GT(signatory.top(), lastTaka.bottom());
  test::KeepForLooking(*pdf, "TAKA_CHALLAN_85");
}

// The dialog's main road: the jari layout and the PDF output chosen with the
// keyboard, Process, the PDF; the choices are there for the next print.
TEST_F(TakaChallanPrintData, TheDialogPrintsTheChosenLayout) {
  namespace fs = std::filesystem;
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  LineOf(1, 5);
  TFormTakaPrinting d(nullptr, static_cast<int>(challan));
  d.show();
  d.activateWindow();
  // Keys go to the active window, so the choices below cannot be made until the dialog is it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(d.CmbFormat->currentText(), "Format-1 (Taka Challan) - Half Page");
  // The layout named Format-3 has the ID 5, the jari challan. The heading Net Weight and the
  // remembered 5 below both bear this out.
  test::ChooseByKeys(d.CmbFormat, "Format-3");
  test::ChooseByKeys(d.CmbOutput, "PDF");
  test::SaveScreen(&d, "TFormTakaPrinting");
  {
    test::TExpectBoxes boxes;
    test::PressProcess();
  }
  // The PDF has a fixed name that does not carry the challan's number.
  const fs::path pdf = fs::path(ReportFolder) / "GST_Bill.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(test::PdfText(pdf).contains("Net Weight"));
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Grey_Issue", "Format", ""), "5");
  // A second dialog shows that the choices were stored: it opens on the jari layout and on PDF,
  // with nothing chosen in it.
  TFormTakaPrinting again(nullptr, static_cast<int>(challan));
  EXPECT_EQ(again.qFormat.Current().ID, 5);
  EXPECT_EQ(again.CmbOutput->currentIndex(), 1);
}

}  // namespace
}  // namespace tarn
