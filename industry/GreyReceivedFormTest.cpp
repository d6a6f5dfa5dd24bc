// The grey received challan driven by keys: lines typed, one removed, one
// with its takas; the refusals that keep a wrong challan out; the embroidery
// firm's pieces.
#include <gtest/gtest.h>

#include <QTimer>

#include "testsupport/UserDriver.h"
#include "documents/ChallanRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "industry/GreyFormFixture.h"
#include "industry/GreyReceivedForm.h"
#include "industry/GreyRules.h"
#include "industry/GreyTakaForm.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class GreyReceived : public test::GreyFormFixture {
 protected:
  // A new challan of Local Traders, the focus in its first line.
  static void Start(TFormGreyReceived& f, const QString& cno) {
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    f.EditCNo->setFocus();
    QTest::keyClicks(f.EditCNo, cno);
    Pick(f.cmbParty, "Local");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // One line cell after cell: quality, lot, mark, takas, meters, taka detail.
  static void TypeLine(TFormGreyReceived& f, const QString& item, const QString& takas, const QString& meters,
                       const QString& detail) {
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "ItemID"));
    Type(f.cxGrid1, item);
    Type(f.cxGrid1, "l1");
    Type(f.cxGrid1, "m1");
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "Taka"));
    Type(f.cxGrid1, takas);
    Type(f.cxGrid1, meters);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "IsDetail"));
    Type(f.cxGrid1, detail);
  }
};

// The party list, down by keys, tells the parties apart by their
// registration, state and GSTIN; Enter takes the row and the box shows its name.
TEST_F(GreyReceived, ThePartyListShowsEachPartysRegistrationStateAndGSTIN) {
  TFormGreyReceived f;
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.cmbParty->setFocus();
  ASSERT_TRUE(test::TUserDriver::FocusReaches(f.cmbParty));
  test::TUserDriver user;
  if (!test::TUserDriver::WaitForList()) user.OpenList();
  ASSERT_TRUE(test::TUserDriver::WaitForList());
  EXPECT_EQ(test::TUserDriver::ListHeadings(),
            (std::vector<std::string>{"Party Name", "Reg. Type", "State Name", "GSTIN"}));
  user.ChooseByKeys("Local");
  EXPECT_EQ(test::TUserDriver::List(), nullptr);
  EXPECT_GT(f.qMain.FieldByName("PartyID").AsInteger(), 0);
  EXPECT_TRUE(f.cmbParty->currentText().startsWith("Local"));
  EXPECT_TRUE(user.Shown().empty());
}

TEST_F(GreyReceived, LinesKeepTheirNumbersAndATakaStillBeingTypedWithoutMetersIsDropped) {
  TFormGreyReceived f;
  EXPECT_EQ(f.windowTitle(), "Grey Received");
  Start(f, "ab/7");
  EXPECT_EQ(f.EditCNo->text(), "AB/7");
  EXPECT_EQ(f.qMain.FieldByName("CDate").AsDate(), QDate(2025, 3, 31));  // today lies after the year
  TypeLine(f, "Cotton", "10", "100", "No");
  TypeLine(f, "Steel", "5", "50", "No");
  test::TUserDriver::EscTheTypedLine(f.cxGrid1);  // the line begun after them is dropped, its number 3 with it
  ASSERT_EQ(f.qDetail.RecordCount(), 2);
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "ItemID")));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  QTest::keyClick(f.cxGrid1, Qt::Key_Down);  // past the last line a new one starts, number 4
  // The new line keeps its takas: 50.25 and 49.5, a third still at 0 when the dialog closes.
  bool sawTakas = false;
  test::WhenDialogShows("FormGreyReceivedTaka", [&](QWidget* d) {
    sawTakas = true;
    auto* dialog = static_cast<TFormGreyReceivedTaka*>(d);
    EXPECT_EQ(dialog->windowTitle(), "Taka Detail");
    QTableView* grid = dialog->cxGrid1;
    EXPECT_EQ(Heading(grid, f.qTaka, "TakaNo"), "Taka No.");
    Type(grid, "50.25");
    Type(grid, "49.5");
    QApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "0");
    EXPECT_EQ(dialog->Totals()->Total("Meter")->text(), "99.75");
    const QModelIndex number = grid->model()->index(1, static_cast<int>(f.qTaka.FieldByName("TakaNo").Index()));
    EXPECT_EQ(qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(number)) != nullptr, true);
    test::SaveScreen(dialog, "TFormGreyReceivedTaka");
    dialog->btnClose->click();
  });
  TypeLine(f, "Cotton", "0", "0", "Yes");
  EXPECT_TRUE(sawTakas);
  EXPECT_EQ(Shown(f, 1, "Taka"), "2");  // the line takes its takas' count and meters
  EXPECT_EQ(Shown(f, 1, "Meter"), "99.75");
  EXPECT_EQ(f.LineSums()->Total("Meter")->text(), "149.75");
  f.EditCNo->setFocus();
  test::SaveScreen(&f, "TFormGreyReceived", true);
  Save(f);
  EXPECT_EQ(Rows("SELECT CNo, PartyID, Taka, Meter FROM trn_GI"), "AB/7|" + std::to_string(local) + "|7|149.75");
  EXPECT_EQ(Rows("SELECT SrNo, ItemID, LotNo, Marka, Taka, Meter, IsDetail, IsOver FROM trn_GIDtl ORDER BY SrNo"),
            "2|" + std::to_string(bowl) + "|l1|m1|5|50|No|0; 4|" + std::to_string(yarn) + "|l1|m1|2|99.75|Yes|0");
  EXPECT_EQ(Rows("SELECT SrNo, Meter FROM trn_GITkd ORDER BY mainID"), "4|50.25; 4|49.5");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // on to the next challan
}

TEST_F(GreyReceived, AWrongChallanIsRefusedAndNothingIsSaved) {
  struct TCase {
    const char* name;
    std::function<void(TFormGreyReceived&)> spoil;
    std::string message;
  };
  const std::vector<TCase> cases = {
      {"a date after the year",
       [](TFormGreyReceived& f) {
         f.qMain.FieldByName("CDate").SetAsDate(QDate(2025, 4, 2));
         Save(f, {kChallanInvalidDate});
       },
       kChallanInvalidDate},
      {"no line", [](TFormGreyReceived& f) { Save(f, {kItemDetailMissing}); }, kItemDetailMissing},
      {"lines before the party",
       [](TFormGreyReceived& f) {
         f.cmbParty->setCurrentIndex(-1);
         f.qMain.FieldByName("PartyID").Clear();
         TExpectBoxes boxes;
         boxes.Expect(kSelectPartyFirst, mrOk);
         f.cxGrid1->setFocus();
         QApplication::processEvents();
         // On the party, whose list drops down as it is entered.
         EXPECT_TRUE(QApplication::focusWidget() == f.cmbParty ||
                     QApplication::focusWidget() == f.cmbParty->view());
         EXPECT_EQ(f.qDetail.RecordCount(), 0);
       },
       kSelectPartyFirst},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFormGreyReceived f;
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbParty, "Local");
    c.spoil(f);
    EXPECT_TRUE(f.ProcessTabShowing());
    EXPECT_EQ(Count("SELECT count(*) FROM trn_GI"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM trn_GIDtl"), 0);
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
}

// Opened on one challan from elsewhere: it stands on that challan with no way
// back to the list, refuses a change unless the opener allows it, and closes
// once saved.
TEST_F(GreyReceived, AChallanOpenedFromElsewhereChangesOnlyWhenAllowed) {
  StoreReceived(delhi, "D1", {{bowl, 1, 5, {}}});
  const long long id = StoreReceived(local, "L1", {{yarn, 2, 20, {}}});
  {
    TFormGreyReceived f(nullptr, static_cast<int>(id), false);
    ShowForm(f);
    EXPECT_EQ(f.qMainList.FieldByName("CNo").AsString(), "L1");
    EXPECT_FALSE(f.btnBack->isVisible());
    QTest::keyClick(f._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
    f.cxGrid1->setFocus();
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "Meter")));
    {
      TExpectBoxes boxes;
      boxes.Expect(kCanNotEditFromHere, mrOk);
      Type(f.cxGrid1, "25");
    }
    EXPECT_EQ(Rows("SELECT Meter FROM trn_GIDtl WHERE ParentID = " + std::to_string(id)), "20");
  }
  TFormGreyReceived f(nullptr, static_cast<int>(id), true);
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  f.cxGrid1->setFocus();
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "Meter")));
  Type(f.cxGrid1, "25");
  Save(f);
  EXPECT_FALSE(f.isVisible());  // done once saved
  EXPECT_EQ(Rows("SELECT Taka, Meter FROM trn_GI WHERE mainID = " + std::to_string(id)), "2|25");
}

TEST_F(GreyReceived, AnEmbroideryFirmCountsPiecesWithoutTakas) {
  FirmBusCategory = "Embroidery";
  TFormGreyReceived f;
  ExpectPieces(f, "Jobwork Received");
  Start(f, "E1");
  Type(f.cxGrid1, "Cotton");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "Taka"));  // lot and mark are passed over
  Type(f.cxGrid1, "12");
  f.qDetail.FieldByName("IsDetail").SetAsString("Yes");
  bool dialogShown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* d = QApplication::activeModalWidget(); d && d != &f) {
      dialogShown = true;
      static_cast<QDialog*>(d)->reject();
    }
  });
  watch.start(20);
  f.OpenTakaDetail();
  Type(f.cxGrid1, "30");
  QApplication::processEvents();
  EXPECT_FALSE(dialogShown);
  Save(f);
  EXPECT_EQ(Rows("SELECT Taka, Meter FROM trn_GIDtl"), "12|30");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_GITkd"), 0);
}

}  // namespace
}  // namespace tarn
