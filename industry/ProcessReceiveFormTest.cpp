// The receive from process challan driven by keys: the party's pending issued
// lines picked with their takas, the receipts set per taka or per line, and
// what each save and delete leaves on the issued lines, also when another
// computer saved the same challan meanwhile.
#include <gtest/gtest.h>

#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "industry/ProcessFormFixture.h"
#include "industry/ProcessReceiveForm.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ProcessReceive : public test::ProcessFormFixture {
 protected:
  static void Start(TFormProcessReceive& f, const char* process) {
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, "Local");
    Pick(f.cmbProcess, process);
  }
  static void Open(TFormProcessReceive& f) {
    QTest::keyClick(f._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
  }
};

// 100 m in 10 takas picked whole and saved; then the challan's takas changed:
// the first taka 9 m and 1 m waste, the second nothing at all.
TEST_F(ProcessReceive, PickedTakasAreWrittenBackAndAChangedChallanReplacesWhatItWrote) {
  const long long issue = StoreIssue(dyeing, "DY/1", {{10, 100, true}});
  {
    TFormProcessReceive f;
    EXPECT_EQ(f.windowTitle(), "Received from Process");
    Start(f, "Dyeing");
    EXPECT_FALSE(f.btnLineEdit->isEnabled());
    f.EditCNo->setFocus();
    QTest::keyClicks(f.EditCNo, "pr/55");
    PickRows(f, {0}, [&](TFormProcessHelp& help) {
      EXPECT_EQ(help.windowTitle(), "Grey Selection");
      EXPECT_EQ(help.EditTaka->text(), "10");
      EXPECT_EQ(help.EditMeter->text(), "100.00");
      EXPECT_EQ(Heading(help.cxGrid, f.qHelp, "ExCol2"), "Shade");
      test::SaveScreen(&help, "TFormProcessHelp");
    });
    ASSERT_EQ(f.qDetail.RecordCount(), 1);
    EXPECT_FALSE(f.cmbParty->isEnabled());
    EXPECT_FALSE(f.cmbProcess->isEnabled());
    EXPECT_EQ(Shown(f, 0, "GTaka"), "10");
    EXPECT_EQ(Shown(f, 0, "Meter"), "100.00");
    EXPECT_EQ(f.qTaka.RecordCount(), 10);
    f.Header().Box<QWidget>("EditRemark1")->setFocus();
    test::SaveScreen(&f, "TFormProcessReceive", true);
    Save(f);
    EXPECT_EQ(f.EditCNo->text(), "");  // the next challan, its number typed from the process house's
    Pick(f.cmbParty, "Local");
    EXPECT_EQ(Offered(f), 0);  // received whole: no longer offered
    Back(f);
  }
  EXPECT_EQ(Rows("SELECT CNo1, PartyID, PrcID, Taka, Meter FROM trd_R"),
            "PR/55|" + std::to_string(local) + "|" + std::to_string(dyeing) + "|10|100");
  EXPECT_EQ(Issued(issue), "1|10|100|0");
  EXPECT_EQ(Rows("SELECT count(*), sum(oMeter) FROM trd_ITkd WHERE oMeter = 10"), "10|100");

  TFormProcessReceive f;
  ShowForm(f);
  Open(f);
  test::WhenDialogShows("FormProcessReceiveTaka", [&](QWidget* d) {
    auto* dialog = static_cast<TFormProcessReceiveTaka*>(d);
    QTableView* grid = dialog->cxGrid1;
    EXPECT_EQ(Heading(grid, f.qTaka, "Meter"), "Receive Meter");
    EXPECT_EQ(Heading(grid, f.qTaka, "Waste"), "Wastage");
    for (const char* typed : {"9", "1", "0", "0"}) Type(grid, typed);
    EXPECT_EQ(dialog->Totals()->Total("Meter")->text(), "89.00");
    test::SaveScreen(dialog, "TFormProcessReceiveTaka");
    dialog->btnClose->click();
  });
  f.btnLineEdit->click();
  QApplication::processEvents();
  EXPECT_EQ(Shown(f, 0, "Taka"), "9");  // the taka with nothing back counts for nothing
  EXPECT_EQ(Shown(f, 0, "GMeter"), "90.00");
  EXPECT_EQ(Shown(f, 0, "Meter"), "89.00");
  EXPECT_EQ(Shown(f, 0, "Waste"), "1.00");
  Save(f);
  // What the first save wrote is taken back before the new figures go on: not 19 takas and 189 m.
  EXPECT_EQ(Issued(issue), "1|9|89|1");
  EXPECT_EQ(Rows("SELECT TakaNo, oMeter, oWaste FROM trd_ITkd WHERE TakaNo <= 3 ORDER BY TakaNo"),
            "1|9|1; 2|0|0; 3|10|0");
  EXPECT_EQ(Count("SELECT count(*) FROM trd_RTkd"), 9);  // the taka with nothing back is not kept
}

// A process without takas: the line's own figures. 90 of 100 m leaves 10 m and
// 2 takas offered; the challan edited to 95 leaves 95; a remark alone changes
// nothing on the issued side; deleting it gives everything back; 95 m and 5 m
// waste settle the line.
TEST_F(ProcessReceive, EditsDeletesAndRemarksLeaveTheIssuedLineAsTheChallanStands) {
  const long long issue = StoreIssue(finishing, "DY/2", {{10, 100, false}});
  TFormProcessReceive f;
  Start(f, "Finishing");
  PickRows(f, {0});
  TypeReceipt(f, "8", "90", "0");
  Save(f);
  EXPECT_EQ(Issued(issue), "1|8|90|0");
  Pick(f.cmbParty, "Local");
  PickRows(f, {}, [&](TFormProcessHelp& help) {
    ASSERT_EQ(help.cxGrid->model()->rowCount(), 1);
    EXPECT_EQ(f.qHelp.FieldByName("Taka").AsInteger(), 2);
    EXPECT_EQ(f.qHelp.FieldByName("Meter").AsFloat(), 10);
  });
  Back(f);

  Open(f);
  TypeReceipt(f, "8", "95", "0");
  Save(f);
  EXPECT_EQ(Issued(issue), "1|8|95|0");

  Open(f);
  f.Header().Box<QLineEdit>("EditRemark2")->setFocus();
  QTest::keyClicks(f.Header().Box<QLineEdit>("EditRemark2"), "short");
  Save(f, {kNoChange});
  EXPECT_EQ(Rows("SELECT Remark2, Meter FROM trd_R"), "short|95");
  EXPECT_EQ(Issued(issue), "1|8|95|0");

  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trd_R"), 0);
  EXPECT_EQ(Issued(issue), "1|0|0|0");

  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbParty, "Local");
  Pick(f.cmbProcess, "Finishing");
  PickRows(f, {0});
  TypeReceipt(f, "10", "95", "5");
  Save(f);
  EXPECT_EQ(Issued(issue), "1|10|95|5");
  Pick(f.cmbParty, "Local");
  EXPECT_EQ(Offered(f), 0);
  Back(f);
}

// A process without takas still brings the issued line's pending takas along;
// the line's own figures are what go back, its takas are only kept.
TEST_F(ProcessReceive, AProcessWithoutTakasBringsThemAlongAndWritesBackTheLine) {
  const long long issue = StoreIssue(finishing, "DY/3", {{10, 100, true}});
  TFormProcessReceive f;
  Start(f, "Finishing");
  PickRows(f, {0});
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(f.qTaka.RecordCount(), 10);
  TypeReceipt(f, "8", "90", "0");
  Save(f);
  EXPECT_EQ(Issued(issue), "1|8|90|0");
  EXPECT_EQ(Rows("SELECT count(*), sum(oMeter) FROM trd_ITkd"), "10|0");
  EXPECT_EQ(Count("SELECT count(*) FROM trd_RTkd"), 10);
  Back(f);
}

// Without a party the selection is empty: closing it adds nothing and says nothing.
TEST_F(ProcessReceive, TheEmptySelectionOfNoPartyAddsNothing) {
  StoreIssue(dyeing, "DY/4", {{10, 100, true}});
  TFormProcessReceive f;
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  long long offered = -1;
  {
    TExpectBoxes none;
    PickRows(f, {}, [&](TFormProcessHelp& help) { offered = help.cxGrid->model()->rowCount(); });
    QApplication::processEvents();
  }
  EXPECT_EQ(offered, 0);
  EXPECT_EQ(f.qDetail.RecordCount(), 0);
  Back(f);
}

// Another computer saved the challan after this one opened it: this save takes
// back what the file holds, so the issued line ends with this save's figures.
TEST_F(ProcessReceive, TheLastOfTwoSavesOfOneChallanDecidesTheIssuedLine) {
  const long long issue = StoreIssue(finishing, "DY/3", {{10, 100, false}});
  TFormProcessReceive f;
  Start(f, "Finishing");
  PickRows(f, {0});
  TypeReceipt(f, "9", "90", "0");
  Save(f);
  Back(f);
  Open(f);  // loaded at 90

  TConnection other(Data().FileName());
  other.StandForAnotherComputer();
  const long long receive = std::get<long long>(other.Scalar("SELECT mainID FROM trd_R"));
  other.InTransaction([&] {
    ApplyReceipt(other, receive, -1);
    other.ExecSQL("UPDATE trd_RDtl SET Meter = 95, Taka = 10");
    other.ExecSQL("UPDATE trd_R SET Meter = 95, Taka = 10");
    ApplyReceipt(other, receive, +1);
  });
  EXPECT_EQ(Issued(issue), "1|10|95|0");

  TypeReceipt(f, "8", "80", "0");
  Save(f);
  EXPECT_EQ(Issued(issue), "1|8|80|0");
  EXPECT_EQ(Rows("SELECT Taka, Meter FROM trd_RDtl"), "8|80");
}

// The takas of a receipt are the issued takas picked: Enter past the last one
// adds no taka of its own, its meters counted on the line without any issued
// taka to book them on.
TEST_F(ProcessReceive, EnterPastTheLastTakaOfAReceiptAddsNoTaka) {
  StoreIssue(dyeing, "DY/1", {{2, 20, true}});
  TFormProcessReceive f;
  Start(f, "Dyeing");
  PickRows(f, {0});
  ASSERT_EQ(f.qTaka.RecordCount(), 2);
  test::WhenDialogShows("FormProcessReceiveTaka", [&](QWidget* d) {
    auto* dialog = static_cast<TFormProcessReceiveTaka*>(d);
    QTableView* grid = dialog->cxGrid1;
    for (const char* typed : {"9", "1", "10", "0"}) Type(grid, typed);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    Type(grid, "5");  // typed in the last taka's cell, then Enter once more
    EXPECT_EQ(grid->model()->rowCount(), 2);
    dialog->btnClose->click();
  });
  f.btnLineEdit->click();
  QApplication::processEvents();
  EXPECT_EQ(f.qTaka.RecordCount(), 2);
  EXPECT_EQ(Shown(f, 0, "Taka"), "2");
  EXPECT_EQ(Shown(f, 0, "Meter"), "19.00");
  Back(f);
}

// Insert on either process challan opens the master of the box it is pressed
// in: the party's, the process's, the broker's, and anywhere else the
// qualities' (the item master), on the receive challan too, whose lines come
// from the selection. (In a line grid the form's keys are the grid's.)
TEST_F(ProcessReceive, InsertOpensTheMasterOfTheBoxItIsPressedIn) {
  std::vector<std::string> opened;
  for (const char* master : {"TFormPartyMaster", "TFormItemMaster", "TFormProcessMaster", "TFormBrokerMaster"})
    RegisterFormRunner(master, [&opened, master](QWidget*, const TLaunchArgs&) { opened.push_back(master); });
  struct TCase {
    const char* box;
    const char* master;
  };
  const TCase cases[] = {{"cmbParty", "TFormPartyMaster"},   {"cmbProcess", "TFormProcessMaster"},
                         {"cmbBroker", "TFormBrokerMaster"}, {"EditRemark1", "TFormItemMaster"},
                         {"EditBillDate", "TFormItemMaster"}};
  auto press = [&](TFormProcessChallan& f, const TCase& c) {
    QWidget* box = f.Header().Box<QWidget>(c.box);
    ASSERT_NE(box, nullptr) << c.box;
    opened.clear();
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_EQ(opened, std::vector<std::string>{c.master}) << c.box;
  };
  {
    TFormProcessReceive f;
    Start(f, "Dyeing");
    for (const TCase& c : cases) press(f, c);
    Back(f);
  }
  {
    TFormProcessIssue f;
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, "Local");
    for (const TCase& c : cases) press(f, c);
    Back(f);
  }
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
