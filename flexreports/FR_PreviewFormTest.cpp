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
#include "flexreports/FR_DesignForms.h"
#include "flexreports/FR_MainForm.h"
#include "flexreports/FR_PrepareForm.h"
#include "flexreports/FR_PreviewForm.h"
#include "flexreports/FR_SetupForms.h"
#include "flexreports/FlexDialogTestSupport.h"
#include "flexreports/FlexDefinitions.h"
#include "flexreports/ReportOutput.h"
#include "framework/FormRegistry.h"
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
  // The set-up of the main road stored straight into the rows, for the tests
  // that go past the set-up dialogs.
  void StoreSetUp() {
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
  // A button of a window pressed with Space.
  static void Press(QWidget& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    Activate(b);
    test::PressKey(Qt::Key_Space);
  }
  // Runs act in the dialog of this name that pressing button opens, and waits for it to close.
  template <class TDialog>
  static void InDialog(QWidget& from, const char* button, const char* dialog, const std::function<void(TDialog&)>& act) {
    bool done = false;
    test::WhenDialogShows(dialog, [&](QWidget* d) {
      auto* form = qobject_cast<TDialog*>(d);
      ASSERT_NE(form, nullptr) << dialog;
      act(*form);
      test::CloseDroppedList();
      if (form->isVisible()) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        test::PressKey(Qt::Key_Escape);
        ASSERT_TRUE(test::WaitUntil([&] { return !form->isVisible(); }));
      }
      done = true;
    });
    Press(from, button);
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == from.window(); })) << dialog;
  }
  // The preview's Setup (Options) with its "Detail / Summary" choice set to yes or no, closed by Esc.
  static void SetDetSum(TFormFR_Preview& p, const char* choice) {
    bool done = false;
    test::WhenDialogShows("FormFR_Setup_Rep", [&](QWidget* d) {
      auto* r = qobject_cast<TFormFR_Setup_Rep*>(d);
      ASSERT_NE(r, nullptr);
      auto* detSum = r->Boxes.Box<QComboBox>("cmbIsDetSum");
      Activate(detSum);
      if (QApplication::activePopupWidget()) test::PressKey(Qt::Key_Escape);
      detSum->setCurrentIndex(detSum->findText(choice));
      test::PressKey(Qt::Key_Escape);
      done = true;
    });
    Press(p, "btnSetup_Report");
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  }
  // A list of the design dialog with the keyboard on its row at (counted from 0).
  static void OnRow(TFormFR_Setup_Design& d, QTableView* grid, int at) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    Activate(grid);
    test::PressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < at; ++i) test::PressKey(Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex().row(), at);
  }
  // Insert on a list, the chooser's items of these labels ticked with Space, Esc.
  static void AddToList(TFormFR_Setup_Design& d, QTableView* grid, const std::vector<QString>& labels) {
    bool done = false;
    test::WhenDialogShows("FormFR_ColumnList", [&](QWidget* w) {
      auto* chooser = qobject_cast<TFormFR_ColumnList*>(w);
      ASSERT_NE(chooser, nullptr);
      test::TickFields(*chooser, labels);
      test::PressKey(Qt::Key_Escape);
      done = true;
    });
    OnRow(d, grid, 0);
    test::PressKey(Qt::Key_Insert);
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == &d; }));
  }
  // F2 on a list's row: its field's dialog, its boxes set by keys, Esc stores them.
  static void EditRow(TFormFR_Setup_Design& d, QTableView* grid, int at, const test::TBoxTexts& texts) {
    bool done = false;
    test::WhenDialogShows([&](QWidget* w) {
      auto* dialog = qobject_cast<TFormFR_FieldDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      test::SetBoxes(dialog->Boxes, texts);
      test::CloseDroppedList();
      dialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      test::PressKey(Qt::Key_Escape);
      done = true;
    });
    OnRow(d, grid, at);
    test::PressKey(Qt::Key_F2);
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == &d; }));
  }
  // The design of the main road: the copy's party, GSTIN, gross, CGST and
  // SGST columns deleted, the party added as the second group, then each
  // field's captions, widths, formats and filter in its dialog.
  static void DesignByKeys(TFormFR_Setup_Design& d) {
    QTableView *groups = d.Groups.grid, *columns = d.Columns.grid;
    ASSERT_EQ(d.Columns.model->rowCount(), 9);
    for (int i = 0; i < 5; ++i) {
      OnRow(d, columns, 2);
      test::PressKey(Qt::Key_Delete);
    }
    ASSERT_EQ(d.Columns.model->rowCount(), 4);
    AddToList(d, groups, {"Party"});
    ASSERT_EQ(d.Groups.model->rowCount(), 2);
    struct TFieldEdit {
      QTableView* list;
      int row;
      test::TBoxTexts boxes;
    };
    const TFieldEdit edits[] = {
        {groups, 0, {{"EditCaption1", "Month"}}},
        {groups, 1, {{"EditCaption1", "Party"}, {"cmbIsGroupTotal", "Yes"}, {"cmbIsFilter", "No"}}},
        {columns, 0, {{"EditCaption1", "Bill"}, {"spnWidth", "6"}}},
        {columns, 1, {{"EditCaption1", "Date"}, {"spnWidth", "10"}, {"cmbIsFilter", "Yes"}}},
        {columns, 2, {{"spnWidth", "8"}, {"EditDisplayFormat", "0.00"}, {"cmbIsTotal", "Yes"}}},
        {columns, 3, {{"EditCaption1", "Net"}, {"spnWidth", "10"}, {"EditDisplayFormat", "#,##0.00"}}},
    };
    for (const TFieldEdit& e : edits) EditRow(d, e.list, e.row, e.boxes);
  }
  long long report = 0;
  std::vector<fs::path> opened;

 private:
  TShellOpener previousOpener_;
};

TEST_F(FlexPreviewForm, FromTheMenuThroughTheSetUpToTheExportedPages) {
  bool listDone = false;
  test::WhenDialogShows("FormFR_Main", [&](QWidget* d) {
    auto* shown = qobject_cast<TFormFR_Main*>(d);
    ASSERT_NE(shown, nullptr);
    TFormFR_Main& list = *shown;
    struct TClose {
      QDialog& d;
      ~TClose() { d.reject(); }
    } close{list};
    EXPECT_EQ(list.windowTitle(), "Sales Report");
    // Add: a copy of the bill-wise register under a name of its own; the list stands on it.
    bool added = false;
    test::WhenDialogShows("FormFR_Add", [&](QWidget* a) {
      auto* add = qobject_cast<TFormFR_Add*>(a);
      ASSERT_NE(add, nullptr);
      EXPECT_EQ(add->cmbCopyFrom->currentText(), "Sales Register (Bill-wise)");
      test::Retype(add->EditReportName, "Sales by Month and Party");
      test::PressKey(Qt::Key_S, Qt::AltModifier);
      ASSERT_TRUE(test::WaitUntil([&] { return !add->isVisible(); }));
      added = true;
    });
    Activate(list.cxGrid);
    test::PressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return added && QApplication::activeModalWidget() == &list; }));
    report = list.CurrentReportID();
    ASSERT_EQ(list.qReport["ReportName"].AsString(), "Sales by Month and Party");
    const std::string row = " FROM flx_Main WHERE mainID = " + std::to_string(report);

    // Setup (Options): headers and footers, "|" spaced 3, margins that leave
    // a body of 30 lines, serial numbers and a page eject after each page.
    InDialog<TFormFR_Setup_Rep>(list, "btnSetup_Rep", "FormFR_Setup_Rep", [](TFormFR_Setup_Rep& r) {
      test::SetBoxes(r.Boxes, {
          {"EditHeader1", "Sales"},
          {"EditFooter1", "End of report"},
          {"spnColumnSpace", "3"},
          {"EditColumnSeperator", "|"},
          {"cmbPageEject", "Yes"},
          {"spnEjectEveryPage", "1"},
          {"cmbSrNoAdd", "Yes"},
          {"cmbGroupwiseSrNo", "No"},
          {"spnTopMargin", "1"},
          {"spnBottomMargin", "26"},
      });
    });
    EXPECT_EQ(test::RowsText(System(), "SELECT Header1, Header2, Footer1, LineSpacing, MiddleLine, ColumnSpace, "
                                       "quote(ColumnSeperator), PageEject, EjectEveryPage, SrNoAdd, GroupwiseSrNo, "
                                       "GroupwiseEject, LeftMargin, TopMargin, BottomMargin, AscDescReq, "
                                       "ZeroValueDisplay" + row),
              "Sales||End of report|0|No|3|'|'|Yes|1|Yes|No|No|0|1|26|No|Yes");

    // Setup (General): the firm's name and page numbers; no date, time, address;
    // the footer lines on the last page only.
    InDialog<TFormFR_Setup_Gen>(list, "btnSetup_Gen", "FormFR_Setup_Gen", [](TFormFR_Setup_Gen& g) {
      test::SetBoxes(g.Boxes, {
          {"chkIsFirmName", "Yes"},
          {"chkIsFirmAdd", "No"},
          {"chkIsFooterAll", "No"},
          {"chkDateReq", "No"},
          {"chkTimeReq", "No"},
          {"chkPageReq", "Yes"},
      });
    });
    EXPECT_EQ(test::RowsText(System(), "SELECT IsFirmName, IsFirmAdd, IsHeaderAll, IsFooterAll, DateReq, TimeReq, "
                                       "PageReq FROM flx_Setup"),
              "Yes|No|Yes|No|No||Yes");  // the time left clear, as it was

    // Setup (Design): month then party in groups with totals; bill no., date
    // (the date filter), IGST and net in columns, captions, widths, formats.
    InDialog<TFormFR_Setup_Design>(list, "btnSetup_Design", "FormFR_Setup_Design", [&](TFormFR_Setup_Design& g) {
      DesignByKeys(g);
    });
    EXPECT_EQ(test::RowsText(System(), "SELECT FldName, SeqGroup, Caption1, IsGroupTotal, IsFilter FROM flx_Detail "
                                       "WHERE ParentID = " + std::to_string(report) + " AND InGroup = 1 ORDER BY SeqGroup"),
              "BillMonth|1|Month|Yes|No; PartyName|2|Party|Yes|No");
    EXPECT_EQ(test::RowsText(System(), "SELECT FldName, Caption1, Width, IFNULL(DisplayFormat, ''), IsTotal, IsFilter "
                                       "FROM flx_Detail WHERE ParentID = " + std::to_string(report) +
                                       " AND InColumn = 1 ORDER BY SeqColumn"),
              "BillNo1|Bill|6||No|No; BillDate|Date|10|dd/mm/yyyy|No|Yes; IGST|IGST|8|0.00|Yes|No; "
              "Net|Net|10|#,##0.00|Yes|No");
    EXPECT_EQ(test::RowsText(System(), "SELECT COUNT(*) FROM flx_Detail WHERE IsFilter = 'Yes' AND ParentID = " +
                                           std::to_string(report)),
              "1");

    // Preview: Enter on the report opens its filters; Alt+P the preview.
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
    const fs::path txt = fs::path(ReportFolder) / "Sales by Month and Party.txt";
    ASSERT_TRUE(test::WaitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened.back(), txt);
    const std::string expected = test::ReadFile(fs::path(TARN_GOLDEN_DIR) / "Sales by Month and Party.txt.golden");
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
    const fs::path rtf = fs::path(ReportFolder) / "Sales by Month and Party.rtf";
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
    // Every line keeps its columns: a bar of a two-digit serial's row stands
    // where it stands on a one-digit serial's, to a thousandth of a point.
    // (The PDF's text gives runs of blanks as one: a character is found by what stands around it.)
    auto leftOf = [&](int page, const QString& text, qsizetype offset = 0) {
      const QString all = pdf.getAllText(page).text();
      const qsizetype at = all.indexOf(text);
      EXPECT_GE(at, 0) << text.toStdString() << " in " << all.toStdString();
      return pdf.getSelectionAtIndex(page, static_cast<int>(at + offset), 1).boundingRectangle().left();
    };
    EXPECT_NEAR(leftOf(1, "| B/06"), leftOf(0, "| A/01"), 1e-3);  // serials 10 and 1
    EXPECT_NEAR(leftOf(1, "| 30/05/2024"), leftOf(0, "| 02/04/2024"), 1e-3);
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
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == &list; }));
    listDone = true;
  });
  // The main menu's "Sales Report" runs the sales group's list.
  TLaunchArgs args;
  args.Number = 2;
  args.Caption = "Sales Report";
  RunForm("TFormFR_Main", nullptr, args);
  EXPECT_TRUE(listDone);
}

TEST_F(FlexPreviewForm, OptionsThatNowOfferSummaryStartTheFiltersAgain) {
  StoreSetUp();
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
  SetDetSum(p, "Yes");
  // The filters start again, with Detail or Summary offered.
  EXPECT_TRUE(f.GrpReportStyle->isVisibleTo(&f));
  EXPECT_TRUE(f.rbDetail->isChecked());
  EXPECT_EQ(f.cxDateTo->date(), QDate(2025, 3, 31));
  p.hide();
}

// Summary chosen, then the options no longer offer the choice: the filters
// start again, and the choice made still stands. The preview opens maximised.
TEST_F(FlexPreviewForm, SummaryChosenStaysChosenWhenTheOptionsNoLongerOfferIt) {
  StoreSetUp();
  System().Execute("UPDATE flx_Main SET IsDetSum = 'Yes' WHERE mainID = :p", {{":p", report}});
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  f.show();
  Activate(f.rbSummary);
  test::PressKey(Qt::Key_Space);
  ASSERT_TRUE(f.rbSummary->isChecked());
  ASSERT_TRUE(f.ActPreviewExecute());
  EXPECT_EQ(f.Query.style, TReportStyle::Summary);
  TFormFR_Preview& p = *f.FormFR_Preview;
  ASSERT_TRUE(test::WaitUntil([&] { return p.isVisible(); }));
  EXPECT_TRUE(p.isMaximized());
  SetDetSum(p, "No");
  EXPECT_FALSE(f.GrpReportStyle->isVisibleTo(&f));
  ASSERT_TRUE(f.ActPreviewExecute());
  EXPECT_EQ(f.Query.style, TReportStyle::Summary);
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
