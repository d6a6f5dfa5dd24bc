// The registers screen driven from the keyboard over the registers' firm:
// the first load, the drill-down to a document and back, the item-wise view,
// the column menu and the column set-up, the layouts that outlive the window,
// the forms payments and receipts open in, the challans that open nothing.
#include "books/RegistersReportForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "books/BookVoucherActions.h"
#include "books/ColumnSetupForm.h"
#include "books/RegisterFixture.h"
#include "framework/FormRegistry.h"
#include "framework/ScreenLayout.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

class RegistersReportForm : public test::TRegisterFixture {
 protected:
  struct TOpened {
    std::string form, mode;
    int record = 0;
    bool onRecord = false;
  };
  void SetUp() override {
    TRegisterFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    fs::create_directories(ReportFolder);
  }
  void TearDown() override {
    ClearFormRunners();
    ReportFolder.clear();
    CurrentFromYear = 2024;
    TRegisterFixture::TearDown();
  }
  // The document forms, as the register opens them: what was asked, and
  // "saved" when the test says the form saved something.
  void RecordForms(bool saved, std::function<void()> onOpen = {}) {
    for (const char* form : {"TFormSale", "TFormPurchase", "TFormJobwork", "TFormService", "TFormPayRec",
                             "TFormPayRecGen", "TFormPayRecGST"})
      RegisterFormRunner(form, [this, form, saved, onOpen](QWidget*, const TLaunchArgs& a) {
        opened.push_back({form, a.Mode, a.RecordID, a.OpenOnRecord});
        if (onOpen) onOpen();
        if (a.Saved) *a.Saved = saved;
      });
  }
  static void Show(TFormRegistersReport& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static void Refresh(TFormRegistersReport& f) {
    test::PressKey(Qt::Key_R, Qt::AltModifier);  // the button's access letter clicks it a moment later
    ASSERT_TRUE(test::WaitUntil([&] { return f.ActExport->isEnabled(); }));
  }
  static int RowOf(TFormRegistersReport& f, const std::string& no) {
    for (int r = 0; r < f.cxGridList->Model.rowCount(); ++r) {
      const TBookmark b = f.cxGridList->Model.BookmarkAt(r);
      if (b >= 0 && CellText(f.CurrentQuery(), b, f.Book.Kind.Family == 'R' ? "SrNo1" : "BillNo1") == no) return r;
    }
    return -1;
  }
  static std::vector<std::string> Headers(TFormRegistersReport& f) {
    std::vector<std::string> out;
    for (int c = 0; c < f.cxGridList->Model.columnCount(); ++c)
      out.push_back(f.cxGridList->Model.ColumnAt(c)->Field);
    return out;
  }
  // Chooses an entry of the column menu by its access letter, once the menu shows.
  static void ChooseFromColumnMenu(Qt::Key letter) {
    QTimer::singleShot(0, [letter] {
      ASSERT_TRUE(test::WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
      QTest::keyClick(QApplication::activePopupWidget(), letter);
    });
  }
  std::vector<TOpened> opened;
};

TEST_F(RegistersReportForm, TheSalesRegisterLoadsOpensABillAndComesBackToTheSameRow) {
  bool changeBill = false;
  RecordForms(true, [&] {
    if (changeBill) Data().Execute("UPDATE trn_Sale SET Net = 1300 WHERE mainID = :id", {{":id", TValue{s1}}});
  });
  TFormRegistersReport f(nullptr, "SALE");
  Show(f);
  // Nothing loaded yet, the period ready: the year is over, so all of it.
  EXPECT_EQ(f.windowTitle(), "Sales Register");
  EXPECT_EQ(QApplication::focusWidget(), f.DateFrom);
  EXPECT_EQ(f.DateFrom->date(), QDate(2024, 4, 1));
  EXPECT_EQ(f.DateTo->date(), QDate(2025, 3, 31));
  EXPECT_EQ(f.cxGridList->Model.rowCount(), 0);
  EXPECT_FALSE(f.ActExport->isEnabled());
  EXPECT_FALSE(f.ActColumnSetup->isEnabled());
  EXPECT_FALSE(f.btnBillWise->isEnabled());
  EXPECT_TRUE(f.btnItemWise->isEnabled());

  Refresh(f);
  EXPECT_TRUE(f.cxGridList->Table->hasFocus());
  EXPECT_EQ(f.cxGridList->FooterText("Net"), "3899.00");
  EXPECT_EQ(f.cxGridList->FooterText("Gross"), "3350.00");
  EXPECT_EQ(f.cxGridList->FooterText("Add1"), "50.00");
  const std::vector<std::string> headers = Headers(f);
  // The key columns first, in view as the register opens: number, date, party, Net.
  EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.begin() + 5),
            (std::vector<std::string>{"BillNo1", "BillDate", "PartyName", "Net", "CityName"}));
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("Add3"), -1);  // unnamed: hidden
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("InvType"), -1);  // grouped on
  // The grouping and its rows in words; the bills without an invoice type say so.
  EXPECT_EQ(f.cxGridList->GroupPanel->text(), "Grouped by: Invoice Type");
  EXPECT_EQ(f.cxGridList->Model.data(f.cxGridList->Model.index(0, 0), Qt::DisplayRole).toString(),
            "Invoice Type : (none)");
  // Every heading shows whole, a heading of several words on the header's two lines.
  QHeaderView* header = f.cxGridList->Table->horizontalHeader();
  const QFontMetrics headingMetrics(header->font());
  EXPECT_GE(header->height(), 2 * headingMetrics.lineSpacing());
  for (int c = 0; c < f.cxGridList->Model.columnCount(); ++c) {
    const QString caption = f.cxGridList->Model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c) - headingMetrics.horizontalAdvance(caption) +
                                          TwoLineWidth(caption, headingMetrics))
        << f.cxGridList->Model.ColumnAt(c)->Caption;
  }
  test::SaveScreen(&f, "TFormRegistersReport");

  // Enter on S/1: the sale form on the bill; it saved, but Cancel keeps the rows.
  const int row = RowOf(f, "S/1");
  ASSERT_GE(row, 0);
  f.cxGridList->FocusRow(row);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrCancel);
    QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].form, "TFormSale");
  EXPECT_EQ(opened[0].mode, "S");
  EXPECT_EQ(opened[0].record, s1);
  EXPECT_TRUE(opened[0].onRecord);
  EXPECT_EQ(f.cxGridList->FocusedRow(), row);

  // Again, the bill changed there: OK loads the register anew, the same row index focused.
  changeBill = true;
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrOk);
    QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  }
  EXPECT_EQ(f.cxGridList->FooterText("Net"), "3960.00");
  EXPECT_EQ(f.cxGridList->FocusedRow(), row);
  // A group row opens nothing: Enter closes the group, and again opens it.
  f.cxGridList->FocusRow(0);
  const int rows = f.cxGridList->Model.rowCount();
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  EXPECT_EQ(f.cxGridList->Model.rowCount(), rows - 1);
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  EXPECT_EQ(f.cxGridList->Model.rowCount(), rows);
  EXPECT_EQ(opened.size(), 2u);

  // Item-wise: only the lines are loaded; the bill-wise rows stay as they were.
  test::PressKey(Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ItemWiseCurrent(); }));
  EXPECT_FALSE(f.btnItemWise->isEnabled());
  EXPECT_EQ(f.cxGridList->FooterText("Quantity"), "30.00");
  EXPECT_EQ(f.cxGridList->Model.Arrangement().DataRows, 4);
  EXPECT_EQ(f.Book.BillWise.RecordCount(), 3);
  EXPECT_NE(f.cxGridList->Model.ColumnOf("IW_Col1"), -1);
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("IW_Col2"), -1);

  // The item-wise view arranged from the column menu: grouped by item as well, a filter on the bill number.
  f.cxGridList->Table->setFocus();
  f.cxGridList->Table->setCurrentIndex(f.cxGridList->Model.index(1, f.cxGridList->Model.ColumnOf("ItemName")));
  ChooseFromColumnMenu(Qt::Key_G);
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Menu);
  EXPECT_EQ(f.Book.ItemView.GroupBy, (std::vector<std::string>{"InvType", "ItemName"}));
  EXPECT_EQ(f.cxGridList->GroupPanel->text(), "Grouped by: Invoice Type > Item Name");
  f.cxGridList->Table->setCurrentIndex(f.cxGridList->Model.index(2, f.cxGridList->Model.ColumnOf("BillNo1")));
  test::WhenDialogShows("FilterDialog", [](QWidget* d) {
    auto* ask = qobject_cast<QInputDialog*>(d);
    ASSERT_NE(ask, nullptr);
    ask->setTextValue("S/2");
    ask->accept();
  });
  ChooseFromColumnMenu(Qt::Key_F);
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Menu);
  EXPECT_EQ(f.cxGridList->Model.Arrangement().DataRows, 2);
  EXPECT_EQ(f.cxGridList->FooterText("Net"), "2360.00");
  f.cxGridList->HideColumn(f.cxGridList->Model.ColumnOf("HSNCode"));

  // The export writes the grid as it shows, with its totals.
  {
    test::ShellRecorder shell;
    // The window has the keyboard back once the filter's dialog has gone (the
    // sales register then starts at the period again).
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.DateFrom; }));
    test::PressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !f.LastExport.empty(); }));
  }
  EXPECT_EQ(fs::path(f.LastExport).filename(), "Sales Register.xlsx");
  EXPECT_TRUE(fs::exists(f.LastExport));

  // Closed, the layouts stay; the same register brings them back, filters excepted.
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(fs::exists(f.ItemLayoutFile));
  TFormRegistersReport again(nullptr, "SALE");
  EXPECT_EQ(again.Book.ItemView.GroupBy, (std::vector<std::string>{"InvType", "ItemName"}));
  EXPECT_FALSE(again.Book.ItemView.Column("HSNCode")->Visible);
  EXPECT_TRUE(again.Book.ItemView.Filters.empty());
  EXPECT_EQ(again.Book.BillView.GroupBy, (std::vector<std::string>{"InvType"}));
  // Another register keeps its own.
  TFormRegistersReport purchases(nullptr, "PURC");
  EXPECT_EQ(purchases.Book.ItemView.GroupBy, (std::vector<std::string>{"InvType"}));
  EXPECT_TRUE(purchases.Book.ItemView.Column("HSNCode")->Visible);
}

// A year's grand total stands below the rows the columns are measured on,
// in bold, and is wider than any bill: its column is wide enough for it.
TEST_F(RegistersReportForm, TheGrandTotalOfABigYearShowsWhole) {
  Data().Execute("UPDATE trn_Sale SET Net = 400000000, Amount = 400000000 WHERE Flag = 'S'");
  TFormRegistersReport f(nullptr, "SALE");
  f.Book.BillView.GroupBy.clear();
  Show(f);
  Refresh(f);
  ASSERT_EQ(f.cxGridList->FooterText("Net"), "1200000000.00");
  const QStyle* style = f.cxGridList->FooterTable->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.cxGridList->FooterTable) + 1);
  for (const char* field : {"Net", "Amount"}) {
    const int c = f.cxGridList->Model.ColumnOf(field);
    ASSERT_GE(c, 0) << field;
    const QModelIndex total = f.cxGridList->Footer.index(0, c);
    const QFontMetrics bold(qvariant_cast<QFont>(f.cxGridList->Footer.data(total, Qt::FontRole)));
    const int need = bold.horizontalAdvance(f.cxGridList->Footer.data(total, Qt::DisplayRole).toString()) + margins;
    EXPECT_GE(f.cxGridList->FooterTable->columnWidth(c), need) << field;
    EXPECT_EQ(f.cxGridList->Table->columnWidth(c), f.cxGridList->FooterTable->columnWidth(c)) << field;
  }
}

TEST_F(RegistersReportForm, TheColumnSetupHidesAndMovesColumnsFromTheKeyboard) {
  TFormRegistersReport f(nullptr, "SALE");
  Show(f);
  Refresh(f);
  test::WhenDialogShows("FormColumnSetup", [](QWidget* d) {
    auto* setup = qobject_cast<TFormColumnSetup*>(d);
    ASSERT_NE(setup, nullptr);
    setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    setup->cxGrid->setFocus();
    setup->cxGrid->setCurrentIndex(setup->Grid.index(0, 0));  // Bill No.
    QTest::keyClick(setup->cxGrid, Qt::Key_Space);
    EXPECT_FALSE(setup->Grid.Ticked(0));
    setup->cxGrid->setCurrentIndex(setup->Grid.index(2, 0));  // Party Name, to the front
    QTest::keyClick(setup->cxGrid, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(setup->cxGrid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(setup->Grid.Text(0, "ColName"), "Party Name");
    EXPECT_EQ(setup->Grid.Text(1, "ColName"), "Bill No.");
    EXPECT_FALSE(setup->Grid.Ticked(1));
    test::SaveScreen(setup, "TFormColumnSetup");
    // The keyboard with the dialog, once the menu it came from has let go of the window.
    setup->activateWindow();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == setup->cxGrid; }));
    test::PressKey(Qt::Key_U, Qt::AltModifier);
  });
  f.cxGridList->Table->setFocus();
  ChooseFromColumnMenu(Qt::Key_U);
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Menu);
  ASSERT_TRUE(test::WaitUntil([&] { return FormColumnSetup == nullptr && Headers(f).front() == "PartyName"; }));
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("BillNo1"), -1);
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("BillDate"), 1);
  // A header dragged to another place moves the view's column; the grid shows the view's order.
  QHeaderView* header = f.cxGridList->Table->horizontalHeader();
  header->moveSection(0, 1);
  EXPECT_EQ(Headers(f)[0], "BillDate");
  EXPECT_EQ(Headers(f)[1], "PartyName");
  EXPECT_EQ(header->visualIndex(0), 0);
  EXPECT_EQ(f.Book.BillView.Shown()[0]->Field, "BillDate");
  // A header dropped on the panel above the grid groups by its column.
  const QPoint from = QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2);
  const QPoint onPanel = header->viewport()->mapFromGlobal(
      f.cxGridList->GroupPanel->mapToGlobal(f.cxGridList->GroupPanel->rect().center()));
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(header->viewport(), onPanel);
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, onPanel);
  ASSERT_TRUE(test::WaitUntil([&] { return f.Book.BillView.GroupBy.size() == 2; }));
  EXPECT_EQ(f.Book.BillView.GroupBy[1], "PartyName");
  EXPECT_EQ(Headers(f)[0], "BillDate");
  EXPECT_EQ(f.cxGridList->Model.ColumnOf("PartyName"), -1);
}

TEST_F(RegistersReportForm, PaymentsAndReceiptsOpenByYearAndCategoryChallansOpenNothing) {
  RecordForms(false);
  {
    // Inside the year the period runs to today.
    FinYearEnd = QDate::currentDate().addDays(30);
    TFormRegistersReport f(nullptr, "REC");
    EXPECT_EQ(f.DateTo->date(), QDate::currentDate());
    Show(f);
    EXPECT_FALSE(f.btnBillWise->isVisible());
    EXPECT_FALSE(f.btnItemWise->isVisible());
    Refresh(f);
    EXPECT_EQ(f.cxGridList->GroupPanel->text(), "Grouped by: Bank/Cash");
    EXPECT_EQ(f.cxGridList->Model.RowAt(0)->Text, "Bank/Cash : HDFC Bank");
    EXPECT_EQ(f.cxGridList->FooterText("Net"), "1590.00");
    struct TCase {
      int fromYear;
      const char* no;
      const char* form;
      const char* mode;
    };
    const TCase cases[] = {{2024, "R1", "TFormPayRecGen", ""},
                           {2024, "R2", "TFormPayRecGST", ""},
                           {2018, "R2", "TFormPayRec", "R"}};
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.no) + " " + std::to_string(c.fromYear));
      CurrentFromYear = c.fromYear;
      opened.clear();
      f.cxGridList->FocusRow(RowOf(f, c.no));
      QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);  // nothing saved: no question
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].form, c.form);
      EXPECT_EQ(opened[0].mode, c.mode);
    }
    // The sale and purchase registers never stop going back to the period.
    EXPECT_TRUE(f.FirstActivation);
  }
  opened.clear();
  TFormRegistersReport challans(nullptr, "DC_J");
  Show(challans);
  Refresh(challans);
  EXPECT_FALSE(challans.FirstActivation);
  ASSERT_EQ(challans.cxGridList->Model.Arrangement().DataRows, 1);
  challans.cxGridList->FocusRow(0);
  QTest::keyClick(challans.cxGridList->Table, Qt::Key_Return);
  QTest::mouseDClick(challans.cxGridList->Table->viewport(), Qt::LeftButton, {},
                     challans.cxGridList->Table->visualRect(challans.cxGridList->Model.index(0, 0)).center());
  EXPECT_TRUE(opened.empty());
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kRegistersHelp, mrOk);
    test::PressKey(Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Texts().size() == 1; }));
  }
}

}  // namespace
}  // namespace tarn
