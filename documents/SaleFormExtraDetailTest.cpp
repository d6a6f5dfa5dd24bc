/*
 * Drives a TFormSale with key presses and focus changes to check when the dialogs for extra item
 * and header fields open, which captions they show, and that typed values reach the bill's
 * datasets but are stored only by Save. Each test first switches fields on with an UPDATE and only
 * then builds the form. The dialog check is handed to test::WhenDialogShows before the step that
 * opens the dialog, and TNoDialog covers the steps that must open none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "documents/ExtraDetailForm.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TNoDialog;
using test::FocusReaches;

class SaleFormExtraDetail : public test::SaleFormFixture {
 protected:
  static void Opened(TFormSale& f) {
    // A failed ASSERT returns from this helper only. The test is marked failed, but its caller
    // still runs on.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
  }
};

TEST_F(SaleFormExtraDetail, AnItemWithFieldsAsksForThemAfterTheGoodsAndTheBillSavesThem) {
  Data().Execute("UPDATE mst_Item SET ExOthYN1 = 'Yes', ExOthHd1 = 'Colour' WHERE mainID = :i", {{":i", yarn}});
  TFormSale f(nullptr, "S");
  Opened(f);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  // Set inside the callback and asserted afterwards: if the dialog never opened, the expectations
  // in the callback would not run and could not fail.
  bool asked = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormExtraDetail*>(shown);
    ASSERT_NE(d, nullptr);
    asked = true;
    EXPECT_EQ(d->windowTitle(), "Sale Item Details...");
    EXPECT_EQ(d->ShownCaptions(), std::vector<std::string>{"Colour"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    ASSERT_TRUE(FocusReaches(d->EditOther[0]));
    test::TypeText(d->EditOther[0], "Maroon");
    QTest::keyClick(d->EditOther[0], Qt::Key_Escape);
    // Typed into the line being entered, in place.
    EXPECT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.qDetail.FieldByName("ItemID").AsInteger(), yarn);
    EXPECT_EQ(f.qDetail.FieldByName("ExOth1").AsString(), "Maroon");
  });
  TypeLine(f, "Cotton", "10", "105");
  ASSERT_TRUE(asked);
  {
    // Goods without extra fields go on to the quantity at once.
    TNoDialog none;
    TypeLine(f, "Steel", "4", "");
    EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(",").toStdString();
  }
  // Stored only with the bill.
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleDetail"), 0);
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT ItemID, Quantity, ExOth1 FROM trn_SaleDetail ORDER BY mainID"),
            std::to_string(yarn) + "|10|Maroon; " + std::to_string(bowl) + "|4|");
  f.qMain.Cancel();
}

TEST_F(SaleFormExtraDetail, AFirmWithHeaderFieldsAsksForThemAfterTheDate) {
  System().Execute(
      "UPDATE mst_Firm SET ExOthYN2 = 'Yes', ExOthHd2 = 'Order No', ExDateYN1 = 'Yes', ExDateHd1 = 'Delivery',"
      " SeqD1 = 2 WHERE FirmID = 1");
  TFormSale f(nullptr, "S");
  Opened(f);
  {
    // Other header controls left ask nothing.
    TNoDialog none;
    Pick(f.cmbDrCr, "Debit");
    f.EditBillNo1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(none.seen.isEmpty());
  }
  // Focus has to be in the date box first, because leaving it for cmbInvType below is what brings
  // up the dialog.
  f.EditBillDate->setFocus();
  bool asked = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormExtraDetail*>(shown);
    ASSERT_NE(d, nullptr);
    asked = true;
    EXPECT_EQ(d->windowTitle(), "Sale Header Details...");
    EXPECT_EQ(d->ShownCaptions(), (std::vector<std::string>{"Order No", "Delivery"}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    ASSERT_TRUE(FocusReaches(d->EditOther[1]));
    // Column numbers count from 1 and the box arrays from 0, so ExOth2 is EditOther[1] and ExDate1
    // is EditDate[0].
    test::TypeText(d->EditOther[1], "PO-55");
    QTest::keyClick(d->EditOther[1], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d->EditDate[0]);
    // The digits are read day first: 02042024 becomes 2 April 2024, as checked below.
    QTest::keyClicks(d->EditDate[0], "02042024");
    QTest::keyClick(d->EditDate[0], Qt::Key_Escape);
  });
  Pick(f.cmbInvType, "GST");  // leaves the date box
  ASSERT_TRUE(asked);
  EXPECT_EQ(f.qMain.FieldByName("ExOth2").AsString(), "PO-55");
  EXPECT_EQ(f.qMain.FieldByName("ExDate1").AsDate(), QDate(2024, 4, 2));
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  TypeLine(f, "Steel", "1", "");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT ExOth2, ExDate1, ExOth1 FROM trn_Sale"), "PO-55|2024-04-02|");
  f.qMain.Cancel();
}

}  // namespace
}  // namespace tarn
