// The grey issue challan driven by keys: its numbers, the picking of the
// party's pending received lines with their takas, the meters issued per
// taka, and the marks that freeze the received lines while a saved issue
// challan carries them, given back when a line or the challan goes.
#include <gtest/gtest.h>

#include <QTimer>

#include "documents/ChallanRules.h"
#include "documents/SaleBillChecks.h"
#include "industry/GreyFormFixture.h"
#include "industry/GreyIssueForm.h"
#include "industry/GreyReceivedForm.h"
#include "industry/GreyRules.h"
#include "industry/GreyTakaForm.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class GreyIssue : public test::GreyFormFixture {
 protected:
  void SetUp() override {
    GreyFormFixture::SetUp();
    // Every write to a received line leaves a trace.
    Data().ExecSQL(
        "CREATE TABLE gi_log (n INTEGER);"
        "CREATE TRIGGER gi_touched AFTER UPDATE ON trn_GIDtl BEGIN INSERT INTO gi_log VALUES (1); END;");
  }
  static void Start(TFormGreyIssue& f) {
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, "Local");
  }
  // "&Add" with the rows of the selection picked by Space, in this order; then closed.
  static void PickRows(TFormGreyIssue& f, const std::vector<int>& rows,
                       const std::function<void(TFormGreyHelp&)>& check = {}) {
    PickHelpRows<TFormGreyHelp>(f.btnLineAdd, "FormGreyHelp", rows, check);
  }
  std::string IsOver(long long challan) {
    return Rows("SELECT SrNo, IsOver FROM trn_GIDtl WHERE ParentID = " + std::to_string(challan) + " ORDER BY SrNo");
  }
  long long Touched() { return Count("SELECT count(*) FROM gi_log"); }
};

TEST_F(GreyIssue, PickedLinesAreNumberedSavedAndFreezeTheReceivedLines) {
  const long long received = StoreReceived(local, "R1", {{yarn, 3, 40.5, {13.5, 13.5, 13.5}}, {bowl, 5, 60, {}}});
  {
    TFormGreyIssue f;
    EXPECT_EQ(f.windowTitle(), "Grey Issue");
    Start(f);
    EXPECT_EQ(f.EditCNo->text(), "1");
    EXPECT_FALSE(f.btnLineEdit->isEnabled());
    PickRows(f, {0, 1, 0}, [](TFormGreyHelp& help) {
      EXPECT_EQ(help.EditTaka->text(), "5");  // 3 + 5, then the first unpicked
      EXPECT_EQ(help.EditMeter->text(), "60.00");
      test::SaveScreen(&help, "TFormGreyHelp");
      help.cxGrid->setCurrentIndex(help.cxGrid->model()->index(0, 1));
      QTest::keyClick(help.cxGrid, Qt::Key_Space);
      EXPECT_EQ(help.EditTaka->text(), "8");
      EXPECT_EQ(help.EditMeter->text(), "100.50");
    });
    ASSERT_EQ(f.qDetail.RecordCount(), 2);
    EXPECT_FALSE(f.cmbParty->isEnabled());  // the lines are that party's
    EXPECT_TRUE(f.btnLineEdit->isEnabled());
    EXPECT_EQ(f.LineSums()->Total("Taka")->text(), "8");
    EXPECT_EQ(f.LineSums()->Total("Meter")->text(), "100.50");
    f.EditCNo->setFocus();
    f.EditCNo->selectAll();
    QTest::keyClicks(f.EditCNo, "x9");
    test::SaveScreen(&f, "TFormGreyIssue", true);
    Save(f);
    EXPECT_EQ(f.EditCNo->text(), "2");  // the next challan's number, whatever the first was shown as
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  EXPECT_EQ(Rows("SELECT CNo1, CNo, PartyID, Taka, Meter FROM trn_GR"), "1|X9|" + std::to_string(local) + "|8|100.5");
  EXPECT_EQ(Rows("SELECT SrNo, LinkID, ItemID, GTaka, GMeter, Taka, Meter, IsDetail FROM trn_GRDtl ORDER BY SrNo"),
            "1|" + std::to_string(LineOf(received, 1)) + "|" + std::to_string(yarn) + "|3|40.5|3|40.5|Yes; 2|" +
                std::to_string(LineOf(received, 2)) + "|" + std::to_string(bowl) + "|5|60|5|60|No");
  EXPECT_EQ(Rows("SELECT SrNo, GMeter, Meter FROM trn_GRTkd ORDER BY mainID"), "1|13.5|13.5; 1|13.5|13.5; 1|13.5|13.5");
  EXPECT_EQ(IsOver(received), "1|1; 2|1");

  // The received challan: its issued lines in yellow, neither changed nor deleted, nor the challan.
  TFormGreyReceived r;
  ShowForm(r);
  QTest::keyClick(r._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(r.ProcessTabShowing());
  EXPECT_FALSE(r.cmbParty->isEnabled());
  EXPECT_EQ(r.DetailModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 160));
  r.cxGrid1->setFocus();
  r.cxGrid1->setCurrentIndex(r.DetailModel()->index(0, At(r, "LotNo")));
  {
    TExpectBoxes boxes;
    boxes.Expect(kGreyIssuedNoEdit, mrOk);
    QTest::keyClick(r.cxGrid1, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "Z");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk).Expect(kGreyIssuedNoDelete, mrOk);
    QTest::keyClick(r.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(r.qDetail.RecordCount(), 2);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    r.ActBack->trigger();
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kGreyIssuedNoDelete, mrOk);
    r.actDelete->trigger();  // refused before the question
  }
  EXPECT_EQ(Rows("SELECT LotNo FROM trn_GIDtl ORDER BY SrNo"), "L; L");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GI"), 1);
}

// "&Add" before a party is chosen opens the selection on no lines; closed,
// it adds none, and the lines it leaves the focus in ask for nothing.
TEST_F(GreyIssue, AddWithoutAPartyShowsAnEmptySelection) {
  StoreReceived(local, "R1", {{yarn, 3, 40.5, {13.5, 13.5, 13.5}}});
  TFormGreyIssue f;
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), 0);
  int rows = -1;
  std::string title;
  {
    TExpectBoxes none;  // no message on the way
    PickHelpRows<TFormGreyHelp>(f.btnLineAdd, "FormGreyHelp", {}, [&](TFormGreyHelp& help) {
      title = help.windowTitle().toStdString();
      rows = help.cxGrid->model()->rowCount();
    });
    QApplication::processEvents();
  }
  EXPECT_EQ(title, "Grey Selection");
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(f.qDetail.RecordCount(), 0);
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(GreyIssue, IssueMetersPerTakaAndLinesRemovedOrChallansDeletedGiveTheReceivedLinesBack) {
  const long long received = StoreReceived(local, "R2", {{yarn, 3, 150, {50, 50, 50}}, {bowl, 2, 20, {}}});
  TFormGreyIssue f;
  Start(f);
  PickRows(f, {0, 1});
  ASSERT_EQ(f.qDetail.RecordCount(), 2);
  // The first line's second taka is not issued: 0 meters, then on to the next taka.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "ItemID")));
  test::WhenDialogShows("FormGreyIssueTaka", [&](QWidget* d) {
    auto* dialog = static_cast<TFormGreyIssueTaka*>(d);
    QTableView* grid = dialog->cxGrid1;
    EXPECT_EQ(Heading(grid, f.qTaka, "GMeter"), "Grey Meter");
    EXPECT_EQ(Heading(grid, f.qTaka, "Meter"), "Issue Meter");
    const int meter = static_cast<int>(f.qTaka.FieldByName("Meter").Index());
    grid->setCurrentIndex(grid->model()->index(1, meter));
    Type(grid, "0");
    QApplication::processEvents();
    EXPECT_EQ(dialog->Totals()->Total("Meter")->text(), "100.00");
    EXPECT_EQ(dialog->Totals()->Total("GMeter")->text(), "150.00");
    test::SaveScreen(dialog, "TFormGreyIssueTaka");
    QTest::keyClick(grid, Qt::Key_Escape);
  });
  f.btnLineEdit->click();
  QApplication::processEvents();
  f.qDetail.First();
  EXPECT_EQ(f.qDetail.FieldByName("GTaka").AsInteger(), 3);
  EXPECT_DOUBLE_EQ(f.qDetail.FieldByName("GMeter").AsFloat(), 150);
  EXPECT_EQ(f.qDetail.FieldByName("Taka").AsInteger(), 2);
  EXPECT_DOUBLE_EQ(f.qDetail.FieldByName("Meter").AsFloat(), 100);
  Save(f);
  EXPECT_EQ(Rows("SELECT Taka, Meter FROM trn_GR"), "4|120");
  EXPECT_EQ(IsOver(received), "1|1; 2|1");  // issued whole, the taka left behind too
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }

  // A remark changed alone: no received line is written.
  const long long before = Touched();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  auto* remark = f.findChild<QLineEdit*>("EditRemark1");
  ASSERT_NE(remark, nullptr);
  remark->setFocus();
  QTest::keyClicks(remark, "sent by tempo");
  Save(f);
  EXPECT_EQ(Touched(), before);
  EXPECT_EQ(Rows("SELECT Remark1 FROM trn_GR"), "sent by tempo");

  // The second line taken off: its received line is pending again, the first stays issued.
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(1, At(f, "ItemID")));
  f.btnLineDelete->click();
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  Save(f);
  EXPECT_EQ(IsOver(received), "1|1; 2|0");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GRTkd"), 3);

  // The challan deleted: every line it carried is pending again.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GR"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GRDtl") + Count("SELECT count(*) FROM trn_GRTkd"), 0);
  EXPECT_EQ(IsOver(received), "1|0; 2|0");
}

TEST_F(GreyIssue, OfTwoChallansOpenOnOneReceivedLineOnlyTheFirstIsSaved) {
  const long long received = StoreReceived(local, "R3", {{yarn, 4, 80, {}}, {bowl, 2, 10, {}}, {yarn, 1, 5, {}}});
  // Challan 1 carries the second line; opened again, it takes the first one too.
  TFormGreyIssue first;
  Start(first);
  PickRows(first, {1});
  Save(first);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    first.ActBack->trigger();
  }
  QTest::keyClick(first._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(first.ProcessTabShowing());
  PickRows(first, {0});
  // Meanwhile challan 2 picks the same line: still pending while the first is not saved.
  TFormGreyIssue second;
  Start(second);
  EXPECT_EQ(second.EditCNo->text(), "2");
  PickRows(second, {0});
  ASSERT_EQ(second.qDetail.RecordCount(), 1);
  first.activateWindow();
  Save(first);
  second.activateWindow();
  Save(second, {"Grey Of Challan No. R3 (Cotton Yarn) Is Already Issued On Another Challan, Remove It And Select Again"});
  EXPECT_TRUE(second.ProcessTabShowing());
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GR"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GRDtl WHERE LinkID = " + std::to_string(LineOf(received, 1))), 1);
  EXPECT_EQ(IsOver(received), "1|1; 2|1; 3|0");
  // The line taken off and the last pending one picked instead: saved.
  second.btnLineDelete->click();
  PickRows(second, {0});
  Save(second);
  EXPECT_EQ(IsOver(received), "1|1; 2|1; 3|1");
  EXPECT_EQ(Rows("SELECT CNo1, Taka, Meter FROM trn_GR ORDER BY CNo1"), "1|6|90; 2|1|5");

  // Two new challans drawn at once get the same number: the second save is refused.
  Data().ExecSQL("UPDATE trn_GIDtl SET IsOver = 0 WHERE SrNo = 3");
  Data().ExecSQL("DELETE FROM trn_GR WHERE CNo1 = 2");
  TFormGreyIssue third, fourth;
  Start(third);
  Start(fourth);
  EXPECT_EQ(third.EditCNo->text(), fourth.EditCNo->text());
  PickRows(third, {0});
  third.activateWindow();
  Save(third);
  fourth.activateWindow();
  PickRows(fourth, {});
  fourth.qDetail.Append();  // a line of its own, so that the number is what is refused
  fourth.qDetail.FieldByName("ItemID").SetAsInteger(yarn);
  fourth.qDetail.Post();
  Save(fourth, {kDuplicateChallanNo});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GR"), 2);
}

TEST_F(GreyIssue, AnEmbroideryFirmIssuesPieces) {
  FirmBusCategory = "Embroidery";
  TFormGreyIssue f;
  ExpectPieces(f, "Jobwork Issue");
}

}  // namespace
}  // namespace tarn
