// The issue to process challan driven by keys: the numbers of a process's
// series (normal and opening apart), a line's takas typed one by one, the
// refusals that keep a wrong challan out, the freeze of what came back, the
// printing after a save, and the pickup of last year's pending challans.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/UserDriver.h"
#include "documents/ChallanRules.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "masters/BookMasterRules.h"
#include "platform/Paths.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "printing/bills/TakaPrintingForm.h"
#include "industry/ProcessFormFixture.h"
#include "industry/ProcessIssueForm.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ProcessIssue : public test::ProcessFormFixture {
 protected:
  // A new challan of Local Traders in the form's mode.
  static void Start(TFormProcessIssue& f) {
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, "Local");
  }
  // The number box typed as the user types it: the number, the printed number shown on leaving.
  static void TypeNumber(TFormProcessIssue& f, const QString& number) {
    f.EditCNo->setFocus();
    f.EditCNo->selectAll();
    QTest::keyClicks(f.EditCNo, number);
    f.cmbParty->setFocus();
    QApplication::processEvents();
  }
};

TEST_F(ProcessIssue, TakasTypedOneByOneMakeTheLineAndTheProcessNumbersTheChallan) {
  {
    TFormProcessIssue f;
    EXPECT_EQ(f.windowTitle(), "Issue To Process");
    EXPECT_FALSE(f.ActPickup->isVisible());
    Start(f);
    EXPECT_EQ(f.cmbProcess->currentText(), "Dyeing");  // the firm's first process
    EXPECT_EQ(f.EditCNo->text(), "DY/1");
    EXPECT_TRUE(f.cmbBroker->isVisible());  // dyeing names a broker
    Pick(f.cmbBroker, "Jayesh");
    EXPECT_EQ(Heading(f.cxGrid1, f.qDetail, "ExCol2"), "Shade");
    EXPECT_TRUE(f.cxGrid1->isColumnHidden(At(f, "ExCol1")));
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);  // the first line starts at once
    Type(f.cxGrid1, "Cotton");
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "ExCol2"));
    Type(f.cxGrid1, "navy");
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "Taka"));
    bool sawTakas = false;
    test::WhenDialogShows("FormProcessIssueTaka", [&](QWidget* d) {
      sawTakas = true;
      auto* dialog = static_cast<TFormProcessIssueTaka*>(d);
      EXPECT_EQ(dialog->windowTitle(), "Taka Detail");
      QTableView* grid = dialog->cxGrid1;
      for (const char* hidden : {"LotNo", "BoxNo", "Cheese"})
        EXPECT_TRUE(grid->isColumnHidden(static_cast<int>(f.qTaka.FieldByName(hidden).Index()))) << hidden;
      Type(grid, "40.125");
      Type(grid, "50");
      Type(grid, "9.875");
      EXPECT_EQ(dialog->Totals()->Total("Meter")->text(), "100.000");
      test::SaveScreen(dialog, "TFormProcessIssueTaka");
      dialog->btnClose->click();  // the fourth taka, begun without meters, is dropped
    });
    Type(f.cxGrid1, "0");
    EXPECT_TRUE(sawTakas);
    test::TUserDriver::EscTheTypedLine(f.cxGrid1);
    ASSERT_EQ(f.qDetail.RecordCount(), 1);
    EXPECT_EQ(Shown(f, 0, "Taka"), "3");
    EXPECT_EQ(Shown(f, 0, "Meter"), "100.00");
    EXPECT_EQ(f.LineSums()->Total("Meter")->text(), "100.00");
    EXPECT_FALSE(f.cmbProcess->isEnabled());  // the lines are the process's
    f.Header().Box<QWidget>("EditRemark1")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "by tempo");
    test::SaveScreen(&f, "TFormProcessIssue", true);
    Save(f);
    EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // on to the next challan
    EXPECT_EQ(f.EditCNo->text(), "DY/2");
    Back(f);
    EXPECT_EQ(f.ListSums()->Total("Taka")->text(), "3");
    EXPECT_EQ(f.ListSums()->Total("Meter")->text(), "100.00");
    test::SaveScreen(&f, "TFormProcessIssue-List", true);
  }
  EXPECT_EQ(Rows("SELECT FirmID, FinYearID, PartyID, PrcID, CNo, CNo1, CDate, BrokerID, Taka, Meter, Remark1, Tag"
                 " FROM trd_I"),
            "1|2024|" + std::to_string(local) + "|" + std::to_string(dyeing) + "|1|DY/1|2025-03-31|" +
                std::to_string(broker) + "|3|100|by tempo|");
  EXPECT_EQ(Rows("SELECT SrNo, ItemID, ExCol2, Taka, Meter, oTaka, oMeter, oWaste, IsSelect FROM trd_IDtl"),
            "1|" + std::to_string(yarn) + "|navy|3|100|0|0|0|0");
  EXPECT_EQ(Rows("SELECT SrNo, TakaNo, Meter, oMeter, oWaste FROM trd_ITkd ORDER BY TakaNo"),
            "1|1|40.125|0|0; 1|2|50|0|0; 1|3|9.875|0|0");

  // The opening challans keep a series of their own, dated before the year.
  TFormProcessIssue o(nullptr, "O");
  EXPECT_EQ(o.windowTitle(), "Issue To Process (OPENING)");
  EXPECT_TRUE(o.ActPickup->isVisible());
  EXPECT_EQ(o.EditFromDate->date(), QDate(2023, 4, 1));
  EXPECT_EQ(o.qMainList.RecordCount(), 0);  // the normal challan is not among them
  {
    TExpectBoxes boxes;  // the opening challans' list ends before the year
    boxes.Expect(kInvalidDateRange, mrOk);
    o.EditToDate->setDate(QDate(2024, 4, 1));
    o.ActRefresh->trigger();
  }
  o.EditToDate->setDate(QDate(2024, 3, 31));
  Start(o);
  EXPECT_EQ(o.EditCNo->text(), "DY/1");
  EXPECT_EQ(o.qMain.FieldByName("CDate").AsDate(), QDate(2024, 3, 31));
  Pick(o.cmbProcess, "Finishing");
  EXPECT_EQ(o.EditCNo->text(), "DY/1");
  TypeLine(o, "Steel", "2", "20");
  o.qMain.FieldByName("CDate").SetAsDate(QDate(2024, 4, 1));  // the year's first day is the year's
  Save(o, {kChallanInvalidDate});
  o.qMain.FieldByName("CDate").SetAsDate(QDate(2024, 3, 30));
  Save(o);
  Back(o);
  EXPECT_EQ(Rows("SELECT CNo1, CDate, Tag, Taka, Meter FROM trd_I WHERE Tag = 'O'"), "DY/1|2024-03-30|O|2|20");
  EXPECT_EQ(o.qMainList.RecordCount(), 1);
  EXPECT_EQ(o.ListSums()->Total("Taka")->text(), "2");  // the opening challans' own
  EXPECT_EQ(o.ListSums()->Total("Meter")->text(), "20.00");
}

TEST_F(ProcessIssue, ANumberIsOnceInAProcessAndTagAndAWrongChallanIsRefused) {
  // This computer's last-selection file keeps the process of the challan saved last.
  LastIniPath = (dir / "PC1_Last.Ini").string();
  std::ofstream(LastIniPath) << "[Process_Issue]\n";
  TFormProcessIssue f;
  Start(f);
  EXPECT_EQ(f.cmbProcess->currentText(), "Dyeing");
  Pick(f.cmbProcess, "Finishing");
  EXPECT_FALSE(f.cmbBroker->isVisible());
  EXPECT_TRUE(f.cxGrid1->isColumnHidden(At(f, "ExCol2")));
  TypeNumber(f, "25");
  EXPECT_EQ(f.EditCNo->text(), "DY/25");
  TypeLine(f, "Cotton", "10", "500");
  EXPECT_EQ(Shown(f, 0, "Meter"), "500.00");  // typed: finishing keeps no takas
  Save(f);
  EXPECT_EQ(f.cmbProcess->currentText(), "Dyeing");  // the next challan came before the file kept finishing
  // The same printed number again in finishing is refused; in dyeing it is another challan.
  Pick(f.cmbParty, "Local");
  Pick(f.cmbProcess, "Finishing");
  TypeNumber(f, "25");
  TypeLine(f, "Steel", "1", "5");
  Save(f, {kDuplicateChallanNo});
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  Back(f);
  Start(f);
  EXPECT_EQ(f.cmbProcess->currentText(), "Finishing");
  EXPECT_EQ(f.EditCNo->text(), "DY/26");
  Pick(f.cmbProcess, "Dyeing");
  TypeNumber(f, "25");
  EXPECT_EQ(f.EditCNo->text(), "DY/25");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSelectProcessFirst, mrOk);
    f.cmbProcess->setCurrentIndex(-1);
    f.qMain.FieldByName("PrcID").Clear();
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  Pick(f.cmbProcess, "Dyeing");
  TypeNumber(f, "25");
  f.qDetail.Append();
  f.qDetail.FieldByName("ItemID").SetAsInteger(yarn);
  f.qDetail.FieldByName("Taka").SetAsInteger(1);
  f.qDetail.FieldByName("Meter").SetAsFloat(7.5);
  f.qDetail.Post();
  Save(f);
  EXPECT_EQ(Rows("SELECT PrcID, CNo, CNo1, Meter FROM trd_I ORDER BY mainID"),
            std::to_string(finishing) + "|25|DY/25|500; " + std::to_string(dyeing) + "|25|DY/25|7.5");
  // Nothing saved without a line, nor dated outside the year.
  Pick(f.cmbParty, "Local");
  Save(f, {kItemDetailMissing});
  f.qMain.FieldByName("CDate").SetAsDate(QDate(2025, 4, 1));
  Pick(f.cmbProcess, "Finishing");
  TypeLine(f, "Steel", "1", "5");
  Save(f, {kChallanInvalidDate});
  Back(f);
  EXPECT_EQ(Count("SELECT count(*) FROM trd_I"), 2);
}

// A process that weighs its cloth: boxes by lot, box and cheese, each row
// offered the lot of the row before.
TEST_F(ProcessIssue, AWeighedProcessTakesLotsBoxesAndCheeses) {
  Insert("INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep, IsBroker, IsTaka, Type)"
         " VALUES (1, 'Yarn Dyeing', 'YD', '-', 'No', 'Yes', 2)");
  TFormProcessIssue f;
  Start(f);
  Pick(f.cmbProcess, "Yarn Dyeing");
  EXPECT_EQ(f.EditCNo->text(), "YD-1");
  EXPECT_EQ(Heading(f.cxGrid1, f.qDetail, "Taka"), "Box");
  EXPECT_EQ(Heading(f.cxGrid1, f.qDetail, "Meter"), "Weight");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  Type(f.cxGrid1, "Cotton");
  bool sawBoxes = false;
  test::WhenDialogShows("FormProcessIssueTaka", [&](QWidget* d) {
    sawBoxes = true;
    auto* dialog = static_cast<TFormProcessIssueTaka*>(d);
    QTableView* grid = dialog->cxGrid1;
    EXPECT_TRUE(grid->isColumnHidden(static_cast<int>(f.qTaka.FieldByName("TakaNo").Index())));
    EXPECT_EQ(Heading(grid, f.qTaka, "Meter"), "Weight");
    for (const char* typed : {"l7", "b1", "12", "5.5"}) Type(grid, typed);
    EXPECT_EQ(f.qTaka.FieldByName("LotNo").AsString(), "l7");  // the next row's lot, offered
    QTest::keyClick(grid, Qt::Key_Return);
    for (const char* typed : {"b2", "13", "4.25"}) Type(grid, typed);
    dialog->btnClose->click();
  });
  Type(f.cxGrid1, "0");
  EXPECT_TRUE(sawBoxes);
  test::TUserDriver::EscTheTypedLine(f.cxGrid1);
  EXPECT_EQ(Shown(f, 0, "Taka"), "2");
  EXPECT_EQ(Shown(f, 0, "Meter"), "9.75");
  Save(f);
  Back(f);
  EXPECT_EQ(Rows("SELECT LotNo, BoxNo, Cheese, TakaNo, Meter FROM trd_ITkd ORDER BY mainID"), "l7|b1|12|1|5.5; l7|b2|13|2|4.25");
}

// 0.01 m came back against one line: that line and the challan are frozen,
// the challan's other line and its remarks are not.
TEST_F(ProcessIssue, ALineWithAnythingReceivedIsFrozenAndItsChallanStays) {
  const long long challan = StoreIssue(finishing, "DY/4", {{5, 50, false}, {2, 20, false}});
  Data().ExecSQL("UPDATE trd_IDtl SET oMeter = 0.01 WHERE SrNo = 1");
  TFormProcessIssue f;
  ShowForm(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kProcessReceivedNoDelete, mrOk);
    f.actDelete->trigger();  // refused before the question
  }
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.cmbParty->isEnabled());
  EXPECT_FALSE(f.cmbProcess->isEnabled());
  EXPECT_EQ(f.DetailModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 160));
  EXPECT_EQ(f.DetailModel()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  f.cxGrid1->setFocus();
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "Taka")));
  {
    TExpectBoxes boxes;
    boxes.Expect(kProcessReceivedNoEdit, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk).Expect(kProcessReceivedNoDelete, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(1, At(f, "Taka")));
  Type(f.cxGrid1, "3");
  Save(f);
  EXPECT_EQ(Rows("SELECT SrNo, Taka, Meter, oMeter FROM trd_IDtl ORDER BY SrNo"), "1|5|50|0.01; 2|3|20|0");
  EXPECT_EQ(Count("SELECT count(*) FROM trd_I WHERE mainID = " + std::to_string(challan)), 1);
}

// Save & Print with the report printer run for real: the question comes only
// after a save that happened, and the PDF holds the challan and its takas.
TEST_F(ProcessIssue, SaveAndPrintPrintsTheChallanJustSaved) {
  namespace fs = std::filesystem;
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  fs::create_directories(dir / "DAT");
  ReportFolder = (dir / "Report").string();
  CurrentFirmName = "Shree Traders";
  TFormProcessIssue f;
  Start(f);
  {
    TExpectBoxes boxes;  // refused, or not saved: no question of printing
    boxes.Expect(kSureToSave, mrOk).Expect(kItemDetailMissing, mrOk);
    f.ActSaveNPrint->trigger();
    boxes.Expect(kSureToSave, mrCancel);
    f.ActSaveNPrint->trigger();
  }
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  Type(f.cxGrid1, "Cotton");
  Type(f.cxGrid1, "navy");
  test::WhenDialogShows("FormProcessIssueTaka", [&](QWidget* d) {
    auto* dialog = static_cast<TFormProcessIssueTaka*>(d);
    Type(dialog->cxGrid1, "61.25");
    Type(dialog->cxGrid1, "38.75");
    dialog->btnClose->click();
  });
  Type(f.cxGrid1, "2");
  test::TUserDriver::EscTheTypedLine(f.cxGrid1);
  bool printed = false;
  test::WhenDialogShows("FormTakaPrinting", [&](QWidget* w) {
    auto* d = static_cast<TFormTakaPrinting*>(w);
    EXPECT_EQ(d->MainID, f.qMainList.FieldByName("mainID").AsInteger());
    d->CmbOutput->setCurrentIndex(1);  // PDF
    {
      TExpectBoxes boxes;
      d->ActPreview->trigger();
    }
    printed = true;
    d->close();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kPrintThisBill, mrOk);
    f.ActSaveNPrint->trigger();
  }
  EXPECT_TRUE(printed);
  const fs::path pdf = fs::path(ReportFolder) / "GST_Bill.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const QString text = test::PdfText(pdf);
  for (const char* shown : {"DY/1", "Local Traders", "Cotton Yarn", "Total Taka : 2", "61.25", "38.75"})
    EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
  Back(f);
  CurrentFirmName.clear();
  ReportFolder.clear();
}

// Last year's pending challans: none without last year's file; a file that
// cannot be read is told and changes nothing; else the carry, "Successfully Update".
TEST_F(ProcessIssue, ThePickupTellsWhatItCouldNotDo) {
  AnswerPickups();
  const long long stale = StoreIssue(finishing, "DY/3", {{1, 10, false}}, "O");
  TFormProcessIssue o(nullptr, "O");
  ShowForm(o);
  {
    TExpectBoxes boxes;
    boxes.Expect(kPreviousYearNotFound, mrOk);
    o.ActPickup->trigger();
  }
  const auto previous = PreviousYearDataFile(dir.path(), CurrentFinYearID, CurrentFirmID);
  std::filesystem::create_directories(previous.parent_path());
  std::ofstream(previous, std::ios::binary) << std::string(4096, 'x');
  {
    TExpectBoxes boxes;
    boxes.Expect(kPickupQuestion, mrCancel);
    o.ActPickup->trigger();
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kPickupQuestion, mrOk).Expect("", mrOk);  // the file's fault; no success
    o.ActPickup->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trd_I WHERE mainID = " + std::to_string(stale)), 1);
}

}  // namespace
}  // namespace tarn
