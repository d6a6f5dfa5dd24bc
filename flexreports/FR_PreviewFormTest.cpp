// A flexible report run from its list to its preview by the keyboard, over a
// dozen sale bills of two months and three parties, and exported: the text
// file against one worked out by hand, the rich text read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <filesystem>

#include "books/RegisterFixture.h"
#include "flexreports/FR_MainForm.h"
#include "flexreports/FR_PrepareForm.h"
#include "flexreports/FR_PreviewForm.h"
#include "flexreports/FR_SetupForms.h"
#include "flexreports/FlexDefinitions.h"
#include "flexreports/ReportOutput.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "platform/Shell.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::V;

class FlexPreviewForm : public test::TRegisterFixture {
 protected:
  void SetUp() override {
    TRegisterFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    fs::create_directories(ReportFolder);
    fs::create_directories(dir / "DAT");
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    CopyMissingDefaults(System(), MainConnections().Conn_Flex, 2);
    report = ValueToInteger(System().Scalar("SELECT mainID FROM flx_Main WHERE ReportName = 'Sales Register (Bill-wise)'"));
    Data().ExecSQL("DELETE FROM trn_SaleDetail");
    Data().ExecSQL("DELETE FROM trn_Sale");
    const int amar = Account("Amar"), bina = Account("Bina"), chetan = Account("Chetan");
    struct TSale {
      const char *no, *date;
      int party;
      double igst, net;
    };
    const TSale sales[] = {
        {"A/01", "2024-04-02", amar, 18, 118},  {"A/02", "2024-04-05", bina, 0, 1000},  {"A/03", "2024-04-09", amar, 9, 59},
        {"A/04", "2024-04-12", chetan, 0, 250}, {"A/05", "2024-04-20", bina, 36, 236},  {"A/06", "2024-04-28", chetan, 0, 2500},
        {"B/01", "2024-05-03", amar, 0, 400},   {"B/02", "2024-05-07", chetan, 90, 590}, {"B/03", "2024-05-10", amar, 0, 75.5},
        {"B/04", "2024-05-15", bina, 0, 1200},  {"B/05", "2024-05-22", chetan, 18, 118}, {"B/06", "2024-05-30", bina, 0, 40},
    };
    for (const TSale& s : sales) {
      const long long bill = Bill("trn_Sale", "S", s.date, s.no, "GST", s.net - s.igst, 0, 0, 0, s.igst, s.net, {});
      Data().Execute("UPDATE trn_Sale SET PartyID = :p WHERE mainID = :b", {{":p", V(s.party)}, {":b", bill}});
    }
    // The page options: a top margin of one line and a bottom margin that
    // leaves a body of 30 lines, "|" spaced 3, serial numbers, a page eject;
    // the firm's name, page numbers, the footer on the last page.
    System().Execute(
        "UPDATE flx_Main SET Header1 = 'Sales', Header2 = '', Header3 = '', Footer1 = 'End of report', Footer2 = '', "
        "Footer3 = '', TopMargin = 1, BottomMargin = 26, LeftMargin = 0, LineSpacing = 0, MiddleLine = 'No', "
        "PageEject = 'Yes', EjectEveryPage = 1, SrNoAdd = 'Yes', GroupwiseSrNo = 'No', GroupwiseEject = 'No', "
        "ColumnSpace = 3, ColumnSeperator = '|', AscDescReq = 'No', ZeroValueDisplay = 'Yes' WHERE mainID = :p",
        {{":p", report}});
    System().ExecSQL("UPDATE flx_Setup SET IsFirmName = 'Yes', IsFirmAdd = 'No', IsHeaderAll = 'Yes', "
                     "IsFooterAll = 'No', DateReq = 'No', TimeReq = 'No', PageReq = 'Yes'");
    // Groups month and party with totals; bill no., date, IGST and net.
    System().Execute("UPDATE flx_Detail SET IsFilter = 'No', InGroup = 0, SeqGroup = 0, InColumn = 0, SeqColumn = 0 "
                     "WHERE ParentID = :p",
                     {{":p", report}});
    Set("BillMonth", "InGroup = 1, SeqGroup = 1, Caption1 = 'Month', IsGroupTotal = 'Yes'");
    Set("PartyName", "InGroup = 1, SeqGroup = 2, Caption1 = 'Party', IsGroupTotal = 'Yes'");
    Set("BillNo1", "InColumn = 1, SeqColumn = 1, Width = 6, Caption1 = 'Bill'");
    Set("BillDate", "InColumn = 1, SeqColumn = 2, Width = 10, Caption1 = 'Date', IsFilter = 'Yes'");
    Set("IGST", "InColumn = 1, SeqColumn = 3, Width = 8, Caption1 = 'IGST', IsTotal = 'Yes', DisplayFormat = '0.00'");
    Set("Net", "InColumn = 1, SeqColumn = 4, Width = 10, Caption1 = 'Net', IsTotal = 'Yes', DisplayFormat = '#,##0.00'");
    previousOpener_ = SetShellOpener([this](const fs::path& p) {
      opened.push_back(p);
      return true;
    });
    RegisterFlexReportRunners();
  }
  void TearDown() override {
    SetShellOpener(previousOpener_);
    ReportFolder.clear();
    TRegisterFixture::TearDown();
  }
  void Set(const std::string& field, const std::string& assignments) {
    System().Execute("UPDATE flx_Detail SET " + assignments + " WHERE ParentID = :p AND FldName = :f",
                     {{":p", report}, {":f", field}});
  }
  static void Activate(QWidget* w) {
    w->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == w; }));
  }
  // A button of the preview pressed with Space.
  static void Press(TFormFR_Preview& p, const char* button) {
    auto* b = p.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    Activate(b);
    test::PressKey(Qt::Key_Space);
  }
  long long report = 0;
  std::vector<fs::path> opened;

 private:
  TShellOpener previousOpener_;
};

TEST_F(FlexPreviewForm, FromTheListToTheExportedPages) {
  TFormFR_Main list(nullptr, 2, "Sales");
  list.show();
  list.ReReadList(report);
  bool done = false;
  test::WhenDialogShows("FormFR_Prepare", [&](QWidget* d) {
    auto* f = qobject_cast<TFormFR_Prepare*>(d);
    ASSERT_NE(f, nullptr);
    Activate(f->cxDateFrom);
    test::PressKey(Qt::Key_P, Qt::AltModifier);
    TFormFR_Preview& p = *f->FormFR_Preview;
    ASSERT_TRUE(test::WaitUntil([&] { return p.isVisible() && !p.OutputLines.empty(); }));
    EXPECT_EQ(p.windowTitle(), "Report View");
    EXPECT_EQ(p.OutputPage.fontSize, 10);  // 53 characters a line print in portrait at 10 points
    // The shown copy paints the kinds: a green italic heading, a red total.
    const QTextDocument* shown = p.RichEditReport->document();
    ASSERT_EQ(shown->blockCount(), static_cast<int>(p.OutputLines.size()));
    const QTextCharFormat heading = shown->findBlockByNumber(8).begin().fragment().charFormat();
    EXPECT_EQ(shown->findBlockByNumber(8).text().left(14), "Month : 01-Apr");
    EXPECT_EQ(heading.foreground().color(), QColor(0, 128, 0));
    EXPECT_TRUE(heading.fontItalic());
    EXPECT_EQ(shown->findBlockByNumber(13).begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    Activate(p.RichEditReport);
    test::SaveScreen(&p, "TFormFR_Preview");

    // The text, line by line as worked out by hand.
    Press(p, "btnExport_Txt");
    const fs::path txt = fs::path(ReportFolder) / "Sales Register (Bill-wise).txt";
    ASSERT_TRUE(test::WaitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened.back(), txt);
    const std::string expected = test::ReadFile(fs::path(TARN_GOLDEN_DIR) / "Sales Register (Bill-wise).txt.golden");
    const std::string written = test::ReadFile(txt);
    const QStringList want = QString::fromStdString(expected).split('\n'), got = QString::fromStdString(written).split('\n');
    for (int i = 0; i < std::min(want.size(), got.size()); ++i)
      EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
    // A second export writes the same file again.
    fs::resize_file(txt, 3);
    Press(p, "btnExport_Txt");
    ASSERT_TRUE(test::WaitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(test::ReadFile(txt), expected);

    // The rich text: the same lines, the kinds' bold and italic, their colours.
    Press(p, "btnExport_rtf");
    ASSERT_TRUE(test::WaitUntil([&] { return opened.size() == 3; }));
    const fs::path rtf = fs::path(ReportFolder) / "Sales Register (Bill-wise).rtf";
    EXPECT_EQ(opened.back(), rtf);
    const std::string rtfText = test::ReadFile(rtf);
    for (const char* colour : {"\\red0\\green0\\blue255;", "\\red128\\green0\\blue0;", "\\red0\\green128\\blue0;",
                               "\\red255\\green0\\blue0;"})
      EXPECT_NE(rtfText.find(colour), std::string::npos) << colour;
    EXPECT_EQ(QString::fromStdString(rtfText).count("\\page"), 2);
    const QString html = QString::fromStdString(RtfToHtml(rtfText));
    QTextDocument read;
    read.setHtml(html);
    // Line for line the text's lines (the blank ones aside; the reader's
    // HTML keeps no blanks at a line's ends).
    QStringList readLines, printed;
    for (const QString& line : read.toPlainText().split('\n'))
      if (!line.trimmed().isEmpty()) readLines << line.trimmed();
    for (const QString& line : want)
      if (!line.trimmed().isEmpty()) printed << line.trimmed();
    EXPECT_EQ(readLines.join('\n').toStdString(), printed.join('\n').toStdString());
    // Headings bold italic, totals bold, rows regular.
    EXPECT_NE(html.indexOf(QRegularExpression("<span style=\"[^\"]*italic[^\"]*\">Month : 01-Apr")), -1);
    EXPECT_NE(html.indexOf(QRegularExpression("<span style=\"font-weight:bold;\">[^<]*\\* Party TOTAL \\*")), -1);
    EXPECT_EQ(html.indexOf(QRegularExpression("bold;\">[^<]*A/01")), -1);
    // Printed by the report printer: each page of its PDF holds that page of the text.
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Sure To Print", mrCancel);
      Press(p, "btnPrint");
      ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
      EXPECT_TRUE(p.PrintedFile.empty());
    }
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Sure To Print", mrOk);
      Press(p, "btnPrint");
      ASSERT_TRUE(test::WaitUntil([&] { return !p.PrintedFile.empty(); }));
    }
    EXPECT_EQ(p.PrintedFile.parent_path(), fs::path(ReportFolder));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QString::fromStdString(p.PrintedFile.string())), QPdfDocument::Error::None);
    const QStringList pages = QString::fromStdString(expected).split("\f\n", Qt::SkipEmptyParts);
    ASSERT_EQ(pdf.pageCount(), 2);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(pdf.getAllText(i).text().simplified().toStdString(), pages[i].simplified().toStdString()) << "page " << i + 1;
    // The view's font changes the shown copy only.
    Activate(p.SpinEditFontSize);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(p.RichEditReport->document()->defaultFont().pointSize(), 11);
    EXPECT_EQ(p.OutputPage.fontSize, 10);
    p.hide();
    f->reject();
    done = true;
  });
  Activate(list.cxGrid);
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(FlexPreviewForm, OptionsThatNowOfferSummaryStartTheFiltersAgain) {
  System().Execute("UPDATE flx_Main SET IsDetSum = 'No' WHERE mainID = :p", {{":p", report}});
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  f.show();
  Activate(f.cxDateTo);
  EXPECT_FALSE(f.GrpReportStyle->isVisible());
  f.cxDateTo->setDate(QDate(2024, 4, 30));
  ASSERT_TRUE(f.ActPreviewExecute());
  TFormFR_Preview& p = *f.FormFR_Preview;
  ASSERT_TRUE(test::WaitUntil([&] { return p.isVisible(); }));
  // April only: A/01 to A/06.
  EXPECT_EQ(f.qry.RecordCount(), 6);
  bool done = false;
  test::WhenDialogShows("FormFR_Setup_Rep", [&](QWidget* d) {
    auto* r = qobject_cast<TFormFR_Setup_Rep*>(d);
    ASSERT_NE(r, nullptr);
    auto* detSum = r->Boxes.Box<QComboBox>("cmbIsDetSum");
    Activate(detSum);
    if (QApplication::activePopupWidget()) test::PressKey(Qt::Key_Escape);
    detSum->setCurrentIndex(detSum->findText("Yes"));
    test::PressKey(Qt::Key_Escape);
    done = true;
  });
  Press(p, "btnSetup_Report");
  ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  // The filters start again, with Detail or Summary offered.
  EXPECT_TRUE(f.GrpReportStyle->isVisibleTo(&f));
  EXPECT_TRUE(f.rbDetail->isChecked());
  EXPECT_EQ(f.cxDateTo->date(), QDate(2025, 3, 31));
  p.hide();
}

TEST(FlexReportFiles, TheReportsNameIsAPlainFileName) {
  struct TCase {
    const char *name, *file;
  };
  const TCase cases[] = {{"Sales/Register", "Sales_Register.txt"},
                         {"A\\B:C*D?E\"F<G>H|I", "A_B_C_D_E_F_G_H_I.txt"},
                         {"Sales Register (Bill-wise)", "Sales Register (Bill-wise).txt"}};
  for (const TCase& c : cases) EXPECT_EQ(ReportFileName("/r", c.name, ".txt"), fs::path("/r") / c.file) << c.name;
}

}  // namespace
}  // namespace tarn
