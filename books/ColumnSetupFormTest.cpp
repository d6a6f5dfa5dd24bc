// The column set-up of a grid view, driven by clicks and keys: which columns
// show and in what order, applied by Update only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "books/ColumnSetupForm.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The last argument of the fourth Add hides the column, so each test starts from "BillNo1 BillDate
// PartyName (Net)".
TGridView FourColumns() {
  TGridView view("Bills");
  view.Add("BillNo1", "Bill No.");
  view.Add("BillDate", "Bill Date");
  view.Add("PartyName", "Party Name");
  view.Add("Net", "Net Amount", false);
  return view;
}

// The view's columns as "field" for a shown one and "(field)" for a hidden one.
std::string Arrangement(const TGridView& view) {
  std::string s;
  for (const TGridColumn& c : view.Columns) s += (s.empty() ? "" : " ") + (c.Visible ? c.Field : "(" + c.Field + ")");
  return s;
}

// Drives the dialog as a user would, with real focus, keys and mouse clicks, so the wiring of
// signals is tested along with the methods.
class ColumnSetup : public ::testing::Test {
 protected:
  void Open(TFormColumnSetup& f) {
    f.show();
    f.activateWindow();
    // Key presses need an active window to land in. A failed ASSERT leaves only Open, not the test
    // that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The form takes Space and Ctrl+Up or Ctrl+Down as its own only while the grid has the focus.
    f.cxGrid->setFocus();
  }
  static void ToRow(TFormColumnSetup& f, int row) {
    f.cxGrid->setCurrentIndex(f.Grid.index(row, f.Grid.ColumnOf("ColName")));
  }
  static void ClickShow(TFormColumnSetup& f, int row) {
    QTableView* g = f.cxGrid;
    // visualRect gives viewport coordinates, so the click below is sent to the viewport and not to
    // the table itself.
    const QRect cell = g->visualRect(f.Grid.index(row, f.Grid.ColumnOf("IsShow")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(ColumnSetup, ShowsTheViewsColumnsWithTheirTicksAndMovesOnlyWhereThereIsRoom) {
  TGridView view = FourColumns();
  TFormColumnSetup f(nullptr, view);
  Open(f);
  EXPECT_EQ(f.windowTitle(), "Column Setup");
  ASSERT_EQ(f.Grid.rowCount(), 4);
  EXPECT_EQ(f.Grid.headerData(f.Grid.ColumnOf("IsShow"), Qt::Horizontal).toString(), "Show");
  EXPECT_EQ(f.Grid.headerData(f.Grid.ColumnOf("ColName"), Qt::Horizontal).toString(), "Column Name");
  EXPECT_EQ(f.Grid.Text(3, "ColName"), "Net Amount");
  EXPECT_TRUE(f.Grid.Ticked(0));
  // Net was added hidden, so its row is listed but unticked.
  EXPECT_FALSE(f.Grid.Ticked(3));
  // The first row cannot go up, the last cannot go down.
  EXPECT_FALSE(f.ActUp->isEnabled());
  EXPECT_TRUE(f.ActDown->isEnabled());
  // A plain Down only moves the current row, here to row 1, where there is room both ways; the
  // columns keep their order.
  test::PressKey(Qt::Key_Down);
  EXPECT_TRUE(f.ActUp->isEnabled());
  // Ctrl+End takes the grid to its last row, row 3.
  test::PressKey(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(f.cxGrid->currentIndex().row(), 3);
  EXPECT_TRUE(f.ActUp->isEnabled());
  EXPECT_FALSE(f.ActDown->isEnabled());
  test::SaveScreen(&f, "TFormColumnSetup");
}

// Each case acts on a fresh dialog and then leaves it by Update or by Esc; the arrangement is that
// of the view afterwards, not of the dialog.
TEST_F(ColumnSetup, UpdateAppliesTheTicksAndTheOrderAndCloseLeavesTheViewAsItWas) {
  struct TCase {
    const char* what;
    std::function<void(TFormColumnSetup&)> act;
    bool update;
    const char* arrangement;
  };
  const TCase cases[] = {
      {"a click clears a tick", [](TFormColumnSetup& f) { ClickShow(f, 1); }, true,
       "BillNo1 (BillDate) PartyName (Net)"},
      {"a click ticks again", [](TFormColumnSetup& f) { ClickShow(f, 3); }, true, "BillNo1 BillDate PartyName Net"},
      {"two clicks leave it", [](TFormColumnSetup& f) { ClickShow(f, 0); ClickShow(f, 0); }, true,
       "BillNo1 BillDate PartyName (Net)"},
      {"Space clears the current row's tick",
       [](TFormColumnSetup& f) {
         ToRow(f, 2);
         test::PressKey(Qt::Key_Space);
       },
       true, "BillNo1 BillDate (PartyName) (Net)"},
      {"the third row to the top with the up button",
       [](TFormColumnSetup& f) {
         // The row goes from 2 to 1 to 0. The second click works on the same column only because
         // the current row followed the first move.
         ToRow(f, 2);
         f.btnUp->click();
         f.btnUp->click();
         EXPECT_EQ(f.cxGrid->currentIndex().row(), 0);
         EXPECT_FALSE(f.ActUp->isEnabled());
       },
       true, "PartyName BillNo1 BillDate (Net)"},
      {"the first row down with Ctrl+Down, and up from the top changes nothing",
       [](TFormColumnSetup& f) {
         // Up on row 0 must do nothing; if it wrapped round or moved the current row, the Down
         // after it would give another order.
         test::PressKey(Qt::Key_Up, Qt::ControlModifier);
         test::PressKey(Qt::Key_Down, Qt::ControlModifier);
         EXPECT_EQ(f.cxGrid->currentIndex().row(), 1);
         EXPECT_EQ(f.Grid.Text(1, "ColName"), "Bill No.");
       },
       true, "BillDate BillNo1 PartyName (Net)"},
      {"the last row down changes nothing",
       [](TFormColumnSetup& f) {
         // Tries both guards: the action is disabled on the last row, so trigger() does nothing,
         // while the key reaches MoveRow, which refuses row 4 of 4.
         ToRow(f, 3);
         f.ActDown->trigger();
         test::PressKey(Qt::Key_Down, Qt::ControlModifier);
       },
       true, "BillNo1 BillDate PartyName (Net)"},
      {"moves and ticks without Update",
       [](TFormColumnSetup& f) {
         // Two real edits, a move and a cleared tick, so that an edit reaching the view before
         // Update would show in the arrangement.
         ToRow(f, 3);
         f.btnUp->click();
         ClickShow(f, 0);
       },
       false, "BillNo1 BillDate PartyName (Net)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TGridView view = FourColumns();
    view.Column("Net")->Width = 120;  // what the set-up does not touch stays
    TFormColumnSetup f(nullptr, view);
    Open(f);
    c.act(f);
    // Alt+U is the mnemonic of the "&Update" caption; Esc closes without applying.
    test::PressKey(c.update ? Qt::Key_U : Qt::Key_Escape, c.update ? Qt::AltModifier : Qt::NoModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
    EXPECT_EQ(f.result(), c.update ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Arrangement(view), c.arrangement);
    // Update must carry over the width the view had, even for a column whose place or tick
    // changed.
    EXPECT_EQ(view.Column("Net")->Width, 120);
  }
}

}  // namespace
}  // namespace tarn
