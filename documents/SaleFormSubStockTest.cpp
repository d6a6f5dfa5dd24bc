#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "testsupport/SaleFormFixture.h"
#include "documents/SaleSubHelpForm.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleFormSubStock : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm5 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm5 WHERE FirmID = 1)");
    System().ExecSQL("UPDATE mst_Firm5 SET IsSubStock = 'Yes', SubStockName = 'Batch', SubStockName2 = '' WHERE FirmID = 1");
    for (auto [batch, qty] : {std::pair{"B1", 10.0}, std::pair{"B2", 4.0}})
      Data().Execute("INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty) VALUES (:i, :b, '', :q)",
                     {{":i", yarn}, {":b", batch}, {":q", qty}});
  }
  // The sold quantity and balance of yarn in a batch, as the form's module holds them.
  std::string Batch(TFormSale& f, const std::string& batch) {
    for (const TSubStockRow& r : f.SubStock()->RowsOf(yarn))
      if (r.subStock1 == batch) return QString("%1/%2").arg(r.sQty).arg(r.bQty).toStdString();
    return "none";
  }
  // Arms the help for the next line's goods: Pending Help, the batch on row
  // `row`, Select, and the help left; the balances it showed are kept.
  void ChooseInHelp(int row, std::string* shown = nullptr) {
    test::WhenDialogShows([row, shown](QWidget* w) {
      auto* h = qobject_cast<TFormSaleSubHelp*>(w);
      ASSERT_NE(h, nullptr);
      h->btnPendingHelp->setFocus();
      QTest::keyClick(h->btnPendingHelp, Qt::Key_Space);
      if (shown) {
        auto* m = h->cxGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
          *shown += m->index(r, 2).data().toString().toStdString() + ":" +
                    m->index(r, 7).data().toString().toStdString() + " ";
      }
      for (int i = 0; i < row; ++i) QTest::keyClick(h->cxGrid1, Qt::Key_Down);
      QTest::keyClick(h->cxGrid1, Qt::Key_Tab);
      QTest::keyClick(h->btnSelect, Qt::Key_Space);
      QTest::keyClick(h->EditQuantity, Qt::Key_Escape);
    });
  }
};

TEST_F(SaleFormSubStock, ALineTakesItsBatchFromTheHelpAndMovesTheSoldQuantity) {
  TFormSale f(nullptr, "S");
  ASSERT_TRUE(f.SubStockOn);
  ASSERT_EQ(DMSubStock, f.SubStock());
  StartLocalBill(f);
  ChooseInHelp(1);
  TypeInCell(f.cxGrid1, "Cotton");
  // The help put the batch and its whole balance on the line; nothing is counted before the line is kept.
  EXPECT_EQ(f.qDetail.FieldByName("SubStock1").AsString(), "B2");
  EXPECT_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 4);
  EXPECT_EQ(Batch(f, "B2"), "0/4");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
  TypeInCell(f.cxGrid1, "3");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the rate as proposed; the next line starts
  QApplication::processEvents();
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(Batch(f, "B2"), "3/1");

  // The stored line changed: its old quantity goes back, the new one out.
  f.EditBillNo1->setFocus();  // leaving the lines drops the empty one started
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
  // Straight to the line's quantity: no cell of the lines is left on the way.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Quantity")));
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeInCell(f.cxGrid1, "2.5");
  Save(f);
  EXPECT_EQ(Batch(f, "B2"), "2.5/1.5");
  EXPECT_EQ(Batch(f, "B1"), "0/10");
  // What the form holds is what the file now says.
  TDMSubStock fresh;
  fresh.CalcSubStock(yarn);
  ASSERT_EQ(fresh.RowsOf(yarn).size(), 2u);
  EXPECT_EQ(fresh.RowsOf(yarn)[1].bQty, 1.5);

  // The stored bill opened again: its items are counted from the file, and
  // its line deleted half-way through a change gives back what was stored.
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    f.ActBack->trigger();
  }
  EXPECT_FALSE(f.SubStock()->HasItem(yarn));
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(Batch(f, "B2"), "2.5/1.5");
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Quantity")));
  f.cxGrid1->setFocus();
  TypeInCell(f.cxGrid1, "1");
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsEdit);
  f.qDetail.Delete();
  EXPECT_EQ(Batch(f, "B2"), "0/4");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

// The goods left by a click on a header box: the help shows for them, and the
// focus then ends on the box clicked.
TEST_F(SaleFormSubStock, TheGoodsLeftByAClickOnTheHeaderShowTheHelpAndEndOnTheBoxClicked) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "ItemID"));
  ChooseInHelp(0);
  QTest::keyClick(f.cxGrid1, Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), "Cotton");
  QTest::mouseClick(f.EditRemark1, Qt::LeftButton);
  EXPECT_TRUE(test::WaitUntil([&] { return f.qDetail.FieldByName("SubStock1").AsString() == "B1"; }));
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.EditRemark1; }));
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(SaleFormSubStock, ADeletedLineGivesItsQuantityBackAndACancelledBillCountsNothing) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  ChooseInHelp(0);
  TypeLine(f, "Cotton", "6", "");
  ChooseInHelp(1);
  TypeLine(f, "Cotton", "1", "");
  EXPECT_EQ(Batch(f, "B1"), "6/4");
  EXPECT_EQ(Batch(f, "B2"), "1/3");
  // Leaving the lines drops the empty one started; then the first line is deleted.
  f.EditBillNo1->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
  ASSERT_EQ(f.qDetail.RecordCount(), 2);
  f.qDetail.First();
  f.qDetail.Delete();
  EXPECT_EQ(Batch(f, "B1"), "0/10");
  EXPECT_EQ(Batch(f, "B2"), "1/3");

  // The bill is abandoned: its lines count no more.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  EXPECT_FALSE(f.SubStock()->HasItem(yarn));
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  std::string shown;
  ChooseInHelp(1, &shown);
  TypeInCell(f.cxGrid1, "Cotton");
  EXPECT_EQ(shown, "B1:10.000 B2:4.000 ");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(SaleFormSubStock, ASaleReturnAndAFirmWithoutSubStockLeaveTheBalancesAlone) {
  {
    TFormSale f(nullptr, "R");
    EXPECT_FALSE(f.SubStockOn);
  }
  System().ExecSQL("UPDATE mst_Firm5 SET IsSubStock = 'No' WHERE FirmID = 1");
  TFormSale f(nullptr, "S");
  EXPECT_FALSE(f.SubStockOn);
  EXPECT_EQ(f.SubStock(), nullptr);
  StartLocalBill(f);
  TypeLine(f, "Cotton", "2", "");  // no help opens
  EXPECT_EQ(f.qDetail.FieldByName("SubStock1").AsString(), "");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

}  // namespace
}  // namespace tarn
