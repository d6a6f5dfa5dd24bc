#include "gst/annual/FormGSTR9.h"
#include "gst/annual/FormGSTR9A.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/DisplayFormat.h"
#include "gst/annual/Gstr9Fixture.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::Gstr9Shown;

class Gstr9Screen : public test::TGstr9Fixture {
 protected:
  // The form shown, Go pressed by its key.
  void ShowAndGo(TFormGSTR9& f) {
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f.ActPickup->isEnabled(); }));
  }
  // A tree row: a top-level row, or one of its children.
  static void Choose(T_FormCustomTreeDialog& f, int top, int child = -1) {
    const QModelIndex parent = f.treeModel.index(top, 0);
    f._TreeList->setCurrentIndex(child < 0 ? parent : f.treeModel.index(child, 0, parent));
  }
  static void BackTo(T_FormCustomTreeDialog& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f._TreeList->setFocus();
  }
  // When the page of that name shows: seen is set and act runs on it.
  template <class TPage>
  static void OnPage(const char* name, bool& seen, std::function<void(TPage&)> act) {
    test::WhenDialogShows(name, [&seen, act](QWidget* d) {
      auto* page = qobject_cast<TPage*>(d);
      ASSERT_NE(page, nullptr);
      seen = true;
      act(*page);
    });
  }
  std::string Table4(const char* cells) { return test::RowsText(Data(), std::string("SELECT ") + cells + " FROM G9_Tbl4"); }
  std::string HsnCount() { return test::RowsText(Data(), "SELECT COUNT(*) FROM G9_Tbl17 WHERE FinYearID = 2017"); }
};

TEST_F(Gstr9Screen, GoPicksUpOnceATypedFigureReachesTheTotalsAndIsSavedAtClose) {
  const std::string today = "Last Updated On " + DisplayDate(QDate::currentDate());
  {
    TFormGSTR9 f(nullptr, HandWrittenGstr3b);
    EXPECT_EQ(f.windowTitle(), "GSTR-9 (Yearly)(Regular)");
    EXPECT_EQ(f.lblLast->text(), "Last Updated on 99/99/9999");
    EXPECT_FALSE(f.ActDelete->isEnabled());
    ShowAndGo(f);
    // The first Go of the year picks its figures up; the label shows the
    // fresh rows' date, none, until the form is opened again.
    EXPECT_EQ(f.lblLast->text().toStdString(), "Last Updated On ");
    EXPECT_EQ(Gstr9Shown(f.Year, "4B1") + " " + Gstr9Shown(f.Year, "9B1"), "3000 869");
    EXPECT_EQ(HsnCount(), "3");
    EXPECT_TRUE(f.ActDelete->isEnabled());
    test::SaveScreen(&f, "TFormGSTR9");

    // Enter on a heading opens nothing (a page would hold the key here); on
    // table 4's row its page.
    Choose(f, 0);
    test::PressKey(Qt::Key_Return);
    bool seen = false;
    OnPage<TFormGSTR9Table>("FormGSTR9_4", seen, [&](TFormGSTR9Table& p) {
      TFormGSTR9Table* page = &p;
      EXPECT_EQ(page->Box("A1")->text(), "2900.00");
      EXPECT_EQ(page->Box("C1")->text(), "3000.40");
      EXPECT_EQ(page->Box("E1")->text(), "");
      EXPECT_FALSE(page->Box("N1")->isEnabled());
      page->Box("E1")->setFocus();
      test::TypeText(page->Box("E1"), "250.5");
      EXPECT_EQ(page->Box("H1")->text(), "17250.90");
      EXPECT_EQ(page->Box("N1")->text(), "17050.90");
      test::PressKey(Qt::Key_Return);  // on to the next cell of the row
      EXPECT_TRUE(page->Box("E2")->hasFocus());
      EXPECT_EQ(page->Box("E1")->text(), "250.50");
      test::SaveScreen(page, "TFormGSTR9_4");
      test::PressKey(Qt::Key_Escape);
    });
    Choose(f, 0, 0);
    test::PressKey(Qt::Key_Return);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Gstr9Shown(f.Year, "5N1"), "19100.9");  // 5M + 4N - 4G
    EXPECT_EQ(Table4("E1, N1"), "|");                 // not yet saved
    BackTo(f);
    test::PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
  }
  // Closing saved the typed figure with its totals.
  EXPECT_EQ(Table4("E1, N1"), "250.5|17050.9");
  EXPECT_EQ(test::RowsText(Data(), "SELECT N1 FROM G9_Tbl5"), "19100.9");

  // A second Go keeps what was typed: no pick-up.
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  EXPECT_EQ(Gstr9Shown(f.Year, "4E1"), "250.5");
  EXPECT_EQ(f.lblLast->text().toStdString(), today);
  EXPECT_EQ(HsnCount(), "3");

  // Pickup starts afresh: the typed figure goes, nothing is doubled.
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrCancel);
    QTest::mouseClick(f.btnPickup, Qt::LeftButton);
    EXPECT_EQ(Gstr9Shown(f.Year, "4E1"), "250.5");
    boxes.Expect(kSureToImport, mrOk);
    QTest::mouseClick(f.btnPickup, Qt::LeftButton);
  }
  EXPECT_EQ(Gstr9Shown(f.Year, "4E1"), "null");
  EXPECT_EQ(f.lblLast->text().toStdString(), "Last Updated On ");
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1") + " " + Gstr9Shown(f.Year, "4N1"), "3000 16800.4");
  EXPECT_EQ(HsnCount(), "3");
  // Once more: the same figures, not doubled ones.
  const std::string hsn = test::RowsText(Data(), "SELECT Qty, Amt FROM G9_Tbl17 ORDER BY mainID");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrOk);
    QTest::mouseClick(f.btnPickup, Qt::LeftButton);
  }
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1") + " " + Gstr9Shown(f.Year, "4N1") + " " + Gstr9Shown(f.Year, "6O2"),
            "3000 16800.4 2564");
  EXPECT_EQ(test::RowsText(Data(), "SELECT Qty, Amt FROM G9_Tbl17 ORDER BY mainID"), hsn);

  // Delete: empty rows, no HSN lines, and Delete once only.
  BackTo(f);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteYear, mrOk);
    test::PressKey(Qt::Key_D, Qt::AltModifier);  // the access letter clicks a moment later
    ASSERT_TRUE(test::WaitUntil([&] { return !f.ActDelete->isEnabled(); }));
  }
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1"), "null");
  EXPECT_EQ(Table4("COUNT(*), B1, LastDate"), "1||");
  EXPECT_EQ(HsnCount(), "0");
  EXPECT_FALSE(f.ActDelete->isEnabled());
  EXPECT_EQ(f.lblLast->text(), "Last Updated On ");
}

TEST_F(Gstr9Screen, TheGstr3bsRefusalIsToldAndTableNineStaysEmpty) {
  TFormGSTR9 f(nullptr, [this] { return YearGstr3bTaxPaid(Data()); });
  test::TExpectBoxes boxes;
  boxes.Expect(kUtilizationBeforeYearForm3B, mrOk);  // the GSTR-3B's own words, alone
  ShowAndGo(f);
  EXPECT_EQ(Gstr9Shown(f.Year, "9A1") + " " + Gstr9Shown(f.Year, "9G1"), "null null");
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1"), "3000");
  EXPECT_EQ(HsnCount(), "3");
}

TEST_F(Gstr9Screen, TheHsnPageKeepsLinesWithACodeOrADescription) {
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  bool seen = false;
  OnPage<TFormGSTR9Hsn>("FormGSTR9_17", seen, [&](TFormGSTR9Hsn& p) {
    TFormGSTR9Hsn* page = &p;
    EXPECT_EQ(page->windowTitle(), "HSN Summary");
    EXPECT_EQ(page->qMainList.RecordCount(), 3);
    test::SaveScreen(page, "TFormGSTR9_17");
    QTest::keyClick(page->_EditSearch, Qt::Key_Insert);
    auto* hsn = page->findChild<QLineEdit*>("EditHSN");
    auto* description = page->findChild<QLineEdit*>("EditItemName");
    ASSERT_TRUE(hsn && description);
    ASSERT_TRUE(hsn->hasFocus());
    {
      test::TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrOk).Expect(kHsnOrDescription, mrOk);
      page->actSave->trigger();
    }
    EXPECT_TRUE(page->ProcessTabShowing());
    test::TypeText(description, "bolts");
    {
      test::TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrOk);
      page->actSave->trigger();
    }
    EXPECT_EQ(test::RowsText(Data(), "SELECT HSN, ItemName, FinYearID FROM G9_Tbl17 WHERE ItemName = 'BOLTS'"), "|BOLTS|2017");
    {
      // The save went on to a new line: it is given up.
      test::TExpectBoxes boxes;
      boxes.Expect(kSureToAbortChanges, mrOk);
      page->ActBack->trigger();
    }
    EXPECT_FALSE(page->ProcessTabShowing());
    {
      test::TExpectBoxes boxes;
      boxes.Expect(kSureToDeleteYear, mrOk).Expect("Successfully Delete", mrOk);
      page->ActDeleteAll->trigger();
    }
    EXPECT_EQ(page->qMainList.RecordCount(), 0);
    page->reject();
  });
  Choose(f, 4, 2);
  test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(seen);
  EXPECT_EQ(HsnCount(), "0");
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Every page: a box for each cell the table has, the computed ones shown and
// not typed, the screen checks passed; Part-IV's and Part-V's rows open
// tables 9 and 10.
TEST_F(Gstr9Screen, EveryTablesPageHasItsCellsAndTheTreeOpensIt) {
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  for (const TGstr9Table& t : Gstr9Tables()) {
    SCOPED_TRACE(t.number);
    TFormGSTR9Table page(&f, f.Year, t.number, "page");
    page.show();
    size_t cells = 0;
    for (const TGstr9Line& line : t.lines)
      for (const char* d = line.digits; *d; ++d, ++cells)
        EXPECT_EQ(page.Box(Gstr9Cell(line, *d))->isEnabled(), !line.computed) << Gstr9Cell(line, *d);
    EXPECT_EQ(page.findChildren<QLineEdit*>().size(), cells);
    for (const std::string& fault : test::ScreenFaults(&page)) ADD_FAILURE() << fault;
    if (t.number == 9) {
      EXPECT_EQ(page.Box("B1")->text(), "869.00");
      test::SaveScreen(&page, "TFormGSTR9_9");
    }
    if (t.number == 6) test::SaveScreen(&page, "TFormGSTR9_6");
  }
  for (const auto& [top, name] : {std::pair{2, "FormGSTR9_9"}, std::pair{3, "FormGSTR9_10"}}) {
    bool seen = false;
    test::WhenDialogShows(name, [&](QWidget* d) {
      seen = true;
      qobject_cast<QDialog*>(d)->reject();
    });
    BackTo(f);
    Choose(f, top);
    test::PressKey(Qt::Key_Return);
    EXPECT_TRUE(seen) << name;
  }
}

// The figures of a page, kept, computed or typed, stand in the amount shape;
// a cell nothing was typed into stays empty, a computed one shows its 0.00.
TEST_F(Gstr9Screen, ThePagesShowTheirFiguresInTheAmountShape) {
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  struct Case {
    const char* cell;
    const char* typed;  // null: only looked at
    const char* shown;
  };
  const Case regular[] = {
      {"A1", nullptr, "2900.00"},  // picked up
      {"C1", nullptr, "3000.40"},
      {"H1", nullptr, "17000.40"},  // computed
      {"M2", nullptr, "0.00"},      // computed from nothing
      {"F1", nullptr, ""},          // never typed
      {"E1", "250.5", "250.50"},    // typed, then left
      {"H1", nullptr, "17250.90"},
  };
  const Case composition[] = {
      {"6A1", "2900", "2900.00"},  // a page that keeps nothing
      {"6B1", nullptr, ""},
  };
  TFormGSTR9Table table4(&f, f.Year, 4, "page");
  TFormGSTR9Table table6(&f, nullptr, Gstr9aTableOf(6), "page", "page");
  for (const auto& [page, cases] : {std::pair{&table4, std::span<const Case>(regular)},
                                    std::pair{&table6, std::span<const Case>(composition)}}) {
    test::WhenDialogShows(page->objectName().toStdString(), [&, page = page, cases = cases](QWidget*) {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        QLineEdit* box = page->Box(c.cell);
        if (c.typed) {
          box->setFocus();
          test::TypeText(box, c.typed);
          test::PressKey(Qt::Key_Return);  // on to the next cell
        }
        EXPECT_EQ(box->text().toStdString(), c.shown);
      }
      page->reject();
    });
    page->ShowModal();
    BackTo(f);
  }
}

TEST_F(Gstr9Screen, TheCompositionReturnShowsItsLayoutKeepsNothingAndDeleteOnlyEndsItself) {
  TFormGSTR9A f(nullptr);
  EXPECT_EQ(f.windowTitle(), "GSTR-9A (Yearly)(Composition)");
  EXPECT_EQ(f._EditYear->text(), "2017-2018");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_FALSE(f.ActDelete->isEnabled());
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActDelete->isEnabled(); }));
  auto rows = [&] {
    int n = 0;
    for (int r = 0; r < f.treeModel.rowCount(); ++r) n += 1 + f.treeModel.item(r)->rowCount();
    return n;
  };
  EXPECT_EQ(rows(), 8);
  test::SaveScreen(&f, "TFormGSTR9A");
  // Part-II's page, twice: typed figures do not outlive it.
  for (int time = 0; time < 2; ++time) {
    bool seen = false;
    OnPage<TFormGSTR9Table>("FormGSTR9A_6", seen, [&](TFormGSTR9Table& p) {
      TFormGSTR9Table* page = &p;
      EXPECT_EQ(page->windowTitle(), "FormGSTR9A_6");
      EXPECT_EQ(page->Box("6A1")->text(), "");
      EXPECT_EQ(page->findChildren<QLineEdit*>().size(), 3u + 3 + 5 + 5 + 5 + 3 + 5 + 5 + 3);
      EXPECT_THROW(page->Box("6A4"), std::out_of_range);  // the taxable row has no integrated tax
      page->Box("6A1")->setFocus();
      test::TypeText(page->Box("6A1"), "500");
      test::PressKey(Qt::Key_Return);
      EXPECT_EQ(page->Box("6A1")->text(), "500.00");
      if (time == 1) {
        // The year's taxable turnover at the composition rate, and its total typed as the return has it.
        const std::pair<const char*, const char*> typing[] = {{"6A2", "2.5"}, {"6A3", "2.5"}, {"6C1", "500"},
                                                              {"6C2", "2.5"}, {"6C3", "2.5"}, {"6C4", "0"},
                                                              {"6C5", "0"}};
        for (const auto& [cell, typed] : typing) {
          page->Box(cell)->setFocus();
          test::TypeText(page->Box(cell), typed);
          test::PressKey(Qt::Key_Return);
        }
        EXPECT_EQ(page->Box("6C1")->text(), "500.00");
        EXPECT_EQ(page->Box("6C3")->text(), "2.50");
        test::SaveScreen(page, "TFormGSTR9A_6");
      }
      test::PressKey(Qt::Key_Escape);
    });
    BackTo(f);
    Choose(f, 0);
    test::PressKey(Qt::Key_Return);
    EXPECT_TRUE(seen);
  }
  // Every page: its boxes, the screen checks passed.
  for (const auto& [number, boxes] : {std::pair{9, 14u}, std::pair{10, 30u}, std::pair{15, 37u}, std::pair{16, 8u},
                                      std::pair{17, 4u}}) {
    SCOPED_TRACE(number);
    TFormGSTR9Table page(&f, nullptr, Gstr9aTableOf(number), "page", "page");
    page.show();
    EXPECT_EQ(page.findChildren<QLineEdit*>().size(), boxes);
    for (const std::string& fault : test::ScreenFaults(&page)) ADD_FAILURE() << fault;
  }
  // Delete asks, and on OK only disables itself.
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteYear, mrCancel);
    f.ActDelete->trigger();
    EXPECT_TRUE(f.ActDelete->isEnabled());
    boxes.Expect(kSureToDeleteYear, mrOk);
    f.ActDelete->trigger();
  }
  EXPECT_FALSE(f.ActDelete->isEnabled());
  EXPECT_FALSE(f.ActGo->isEnabled());
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Delete ends itself; a Pickup after it opens the year afresh as Go does,
// and every action of the year, Delete too, is offered again.
TEST_F(Gstr9Screen, APickupAfterDeleteOffersDeleteAgain) {
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteYear, mrOk);
    f.ActDelete->trigger();
  }
  EXPECT_FALSE(f.ActDelete->isEnabled());
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1"), "null");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrOk);
    QTest::mouseClick(f.btnPickup, Qt::LeftButton);
  }
  EXPECT_EQ(Gstr9Shown(f.Year, "4B1"), "3000");
  EXPECT_EQ(HsnCount(), "3");
  for (QAction* a : {f.ActPickup, f.ActPreview, f.ActeFiling, f.ActDelete})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_TRUE(f._TreeList->hasFocus());
}

}  // namespace
}  // namespace tarn
