/*
 * Drives the group dialog with real key presses against a test database and checks the stored
 * rows. The tests open the dialog through Form or the registered runner, place the cursor with
 * GoTo, and read the result with Row, which queries the table and not the dialog's dataset. The
 * cases cover swapping the order, switching and moving between statements, posting on close, and
 * what the runner reports.
 */
#include "masters/GroupMasterForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/FormRegistry.h"
#include "masters/GroupMasterRules.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class GroupMaster : public test::TFirmYearFixture {
 protected:
  // The window must be active and the grid focused, as Move and FormKeyDown ask for the focus
  // widget and F4 and F5 are window shortcuts.
  std::unique_ptr<TFormGroupMaster> Form(const std::string& head) {
    std::unique_ptr<TFormGroupMaster> f(TFormGroupMaster::CreateHead(nullptr, head));
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->cxGrid1->setFocus();
    return f;
  }
  std::string Listed(TFormGroupMaster& f) {
    std::string out;
    for (int r = 0; r < f.qMain.RecordCount(); ++r) {
      f.qMain.MoveBy(r + 1 - f.qMain.RecNo());
      out += (out.empty() ? "" : " ") + f.qMain.FieldByName("mainID").AsString() + ":" +
             f.qMain.FieldByName("Seq").AsString();
    }
    return out;
  }
  void GoTo(TFormGroupMaster& f, long long id) { ASSERT_TRUE(f.qMain.Locate("mainID", {TValue{id}})); }
  // Gives name, head, order and schedule flag as one text, such as "Purchase Accounts|T|2|No".
  std::string Row(long long id) {
    return test::RowsText(Data(), "SELECT GroupName, Head, Seq, IsSch FROM mst_Group WHERE mainID=" + std::to_string(id));
  }
};

TEST_F(GroupMaster, F8AndF7SwapTheOrderWithTheNeighbourAndStopAtTheEnds) {
  // Order 0 puts group 6 first and leaves group 4, with order 2, directly below it.
  Data().ExecSQL("UPDATE mst_Group SET Seq=0 WHERE mainID=6");
  auto form = Form("T");
  EXPECT_EQ(form->windowTitle(), "Group Master");
  ASSERT_EQ(form->qMain.RecordCount(), 8);
  GoTo(*form, 4);  // second row, order 2, under group 6 with order 0
  QTest::keyClick(form->cxGrid1, Qt::Key_F8);
  // The orders 2 and 0 have changed places, and the cursor has followed group 4 to the first
  // record.
  EXPECT_EQ(Row(4), "Manufacturing Expenses|T|0|No");
  EXPECT_EQ(Row(6), "Purchase Accounts|T|2|No");
  EXPECT_EQ(form->qMain.FieldByName("mainID").AsInteger(), 4);
  EXPECT_EQ(form->qMain.RecNo(), 1);
  EXPECT_TRUE(form->IsSaved);
  // At the top nothing moves; nor up from order 1; nor down from the last row.
  const std::string before = test::DatabaseDump(Data());
  // Group 4 has order 0, so it is the missing row above that stops it and not the rule for order
  // 1.
  QTest::keyClick(form->cxGrid1, Qt::Key_F8);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  Data().ExecSQL("UPDATE mst_Group SET Seq=1 WHERE mainID=1");
  // The update went past the dialog, so the list must be read again to see it.
  form->ActRefresh->trigger();
  const std::string withOne = test::DatabaseDump(Data());
  // Group 1 is not at the top, as group 4 with order 0 stands above it; its own order of 1 is what
  // refuses the move.
  GoTo(*form, 1);
  QTest::keyClick(form->cxGrid1, Qt::Key_F8);
  GoTo(*form, 12);
  EXPECT_EQ(form->qMain.RecNo(), form->qMain.RecordCount());
  QTest::keyClick(form->cxGrid1, Qt::Key_F7);
  EXPECT_EQ(test::DatabaseDump(Data()), withOne);
  // F7 swaps downwards, and only from the grid.
  GoTo(*form, 4);
  form->EditGroupName->setFocus();
  // The name box has the focus, so FormKeyDown does not take F7 as a move.
  QTest::keyClick(form->EditGroupName, Qt::Key_F7);
  EXPECT_EQ(Row(4), "Manufacturing Expenses|T|0|No");
  form->cxGrid1->setFocus();
  QTest::keyClick(form->cxGrid1, Qt::Key_F7);
  // Its neighbour below is now group 1 with order 1.
  EXPECT_EQ(Row(4), "Manufacturing Expenses|T|1|No");
  EXPECT_EQ(Row(1), "Expenses (Direct)|T|0|No");
  test::SaveScreen(form.get(), "TFormGroupMaster", true);
  EXPECT_EQ(form->qMain.FieldByName("mainID").AsInteger(), 4);
}

TEST_F(GroupMaster, EachViewOffersItsOwnCommandsAndMovingAGroupTakesItOutOfTheView) {
  auto form = Form("T");
  EXPECT_FALSE(form->ActTrading->isEnabled());
  EXPECT_TRUE(form->ActPNL->isEnabled());
  EXPECT_FALSE(form->cmbIsSch->isVisible());
  EXPECT_TRUE(form->MoveToPNL->isVisible());
  EXPECT_FALSE(form->MoveToTrading->isVisible());
  GoTo(*form, 12);
  form->MoveToPNL->trigger();
  // Only Head has changed; the order 2 goes along to the other statement.
  EXPECT_EQ(Row(12), "Income (Direct)|P|2|No");
  // The list was reloaded for "T", so the group can no longer be found in it.
  EXPECT_FALSE(form->qMain.Locate("mainID", {TValue{12LL}}));
  EXPECT_TRUE(form->IsSaved);

  QTest::keyClick(form->cxGrid1, Qt::Key_F4);
  EXPECT_EQ(form->Head(), "P");
  EXPECT_TRUE(form->qMain.Locate("mainID", {TValue{12LL}}));
  EXPECT_TRUE(form->MoveToTrading->isVisible());
  EXPECT_FALSE(form->MoveToPNL->isVisible());
  QTest::keyClick(form->cxGrid1, Qt::Key_F5);
  EXPECT_EQ(form->Head(), "B");
  EXPECT_TRUE(form->cmbIsSch->isVisible());
  EXPECT_FALSE(form->lblMoveHint->isVisible());
  EXPECT_EQ(form->cxGrid1->contextMenuPolicy(), Qt::NoContextMenu);
  struct Case { const char* head; bool t, p, b; };
  // GroupViewOf is asked directly here, which also covers "S", a view without a button in the
  // dialog.
  for (Case c : {Case{"T", false, true, true}, Case{"P", true, false, true}, Case{"B", true, true, false},
                 Case{"S", true, true, true}}) {
    const TGroupView v = GroupViewOf(c.head);
    EXPECT_EQ(v.Trading, c.t);
    EXPECT_EQ(v.PNL, c.p);
    EXPECT_EQ(v.BS, c.b);
  }
}

TEST_F(GroupMaster, ANameTypedInThePanelIsPostedOnLeavingTheRowOrClosing) {
  auto form = Form("B");
  GoTo(*form, 18);
  QTest::keyClick(form->cxGrid1, Qt::Key_Return);
  ASSERT_TRUE(form->EditGroupName->hasFocus());
  form->EditGroupName->selectAll();
  // The quote and the percent sign must reach the table unchanged.
  QTest::keyClicks(form->EditGroupName, "Banks' 100% A/c");
  form->cmbIsSch->setFocus();
  QTest::keyClick(form->cmbIsSch, Qt::Key_Home);  // "Yes"
  // The edit is still pending: nothing is posted until close() runs closeEvent.
  EXPECT_FALSE(form->IsSaved);
  form->close();
  // The order is taken from the table itself, so this checks the name, the head and the flag.
  EXPECT_EQ(Row(18), "Banks' 100% A/c|B|" + test::RowsText(Data(), "SELECT Seq FROM mst_Group WHERE mainID=18") + "|Yes");
  EXPECT_TRUE(form->IsSaved);
}

TEST_F(GroupMaster, TheRunnerOpensTheStatementAndReportsWhetherAnythingWasSaved) {
  RegisterGroupMasterRunner();
  // Starts as true, so the false expected below proves that the runner wrote it.
  bool saved = true;
  std::string head;
  // Set before RunForm, which does not return until the dialog is closed.
  test::WhenDialogShows([&](QWidget* dialog) {
    auto* form = qobject_cast<TFormGroupMaster*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FormGroupMaster, form);
    // Copied out, because the form no longer exists once RunForm returns.
    head = form->Head();
    dialog->close();
  });
  TLaunchArgs args;
  args.Mode = "B";
  args.Chosen = &saved;
  EXPECT_TRUE(RunForm("TFormGroupMaster", nullptr, args));
  EXPECT_EQ(head, "B");
  EXPECT_FALSE(saved);
  EXPECT_EQ(FormGroupMaster, nullptr);
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
