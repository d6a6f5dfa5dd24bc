#include "masters/OpeningBalanceItemForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "finalaccounts/InventoryDM.h"
#include "framework/GeneralFunction.h"
#include "masters/ItemMasterForm.h"
#include "masters/MastersTestFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ItemOpenings : public test::TMastersFixture {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    copper = AddItem("Copper Wire", "7408");
    steel = AddItem("Steel Rod", "7214");
    stock = AddParty("Stock A/c", kStockInTradeGroupID);
    Opening(stock, 1500.5, "Dr");
    Opening(AddParty("Stock Written Down", kStockInTradeGroupID), 250, "Cr");
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, :i, 4, 250.5)",
                   {{":i", TValue{steel}}});
  }
  void SubStockOn(const char* name1, const char* name2) {
    System().Execute("INSERT INTO mst_Firm5 (FirmID, IsSubStock, SubStockName, SubStockName2) VALUES (1, 'Yes', :a, :b)",
                     {{":a", TValue{std::string(name1)}}, {":b", TValue{std::string(name2)}}});
  }
  void OpenItem(TFormOpeningBalance_Item& form, const char* search) {
    form._EditSearch->setFocus();
    test::TypeText(form._EditSearch, search);
    QTest::keyClick(form._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(form.ProcessTabShowing());
  }
  void Save(TFormOpeningBalance_Item& form) {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_FALSE(form.ProcessTabShowing());
  }
  // Types one cell of the sub-stock grid and goes on with Enter.
  void Cell(const QString& text) {
    QWidget* grid = QApplication::focusWidget();
    QTest::keyClick(grid, Qt::Key_F2);
    test::TypeText(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  long long copper = 0, steel = 0, stock = 0;
};

// The main road: an item opened from the list by the keyboard, its quantity
// and value typed and saved, shown in the list with the totals and the check
// against the stock-in-trade openings, and the stock engine's opening.
TEST_F(ItemOpenings, AnOpeningTypedShowsInTheListAndAsTheItemsStock) {
  TFormOpeningBalance_Item form;
  test::ShowActive(form);
  EXPECT_EQ(form.EditStockInTrade->text(), "1250.500");
  EXPECT_EQ(form.EditOpDifference->text(), "-1000.000");
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);  // nothing is added here
  EXPECT_FALSE(form.ProcessTabShowing());
  OpenItem(form, "copper");
  EXPECT_EQ(Rows("SELECT FinYearID, Opening, OpAmount FROM mst_ItemOp WHERE ItemID = " + std::to_string(copper)),
            "2024||");
  EXPECT_FALSE(form.gridSubStock->isVisible());
  ASSERT_TRUE(form.EditOpening->hasFocus());
  test::TypeText(form.EditOpening, "12.5");
  QTest::keyClick(form.EditOpening, Qt::Key_Return);
  ASSERT_TRUE(form.EditOpAmount->hasFocus());
  test::TypeText(form.EditOpAmount, "1000");
  QTest::keyClick(form.EditOpAmount, Qt::Key_Return);
  EXPECT_EQ(form.EditOpening->text(), "12.500");
  Save(form);
  EXPECT_EQ(form.qMainList["ItemName"].AsString(), "Copper Wire");
  form._EditSearch->clear();
  EXPECT_EQ(form.EditTotalQty->text(), "16.500");
  EXPECT_EQ(form.EditTotalAmount->text(), "1250.50");
  // The item openings add up to the stock-in-trade accounts' openings.
  EXPECT_EQ(form.EditOpDifference->text(), "0.000");
  test::SaveScreen(&form, "TFormOpeningBalance_Item", true);
  // The item master shows the same opening with the item.
  {
    TFormItemMaster master;
    test::ShowActive(master);
    master._EditSearch->setFocus();
    test::TypeText(master._EditSearch, "copper");
    QTest::keyClick(master._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(master.ProcessTabShowing());
    EXPECT_EQ(master.EditOpening->text().toDouble(), 12.5);
    EXPECT_EQ(master.EditOpAmount->text().toDouble(), 1000);
  }
  TDMInventory stockEngine;
  EXPECT_EQ(stockEngine.ItemStockOn(static_cast<int>(copper), FinYearStart), 12.5);
  EXPECT_EQ(stockEngine.ItemStockOn(static_cast<int>(steel), FinYearEnd), 4);
}

// Counted by sub-stock, the opening is the running sum of its rows, saved and
// given up with it; a new row without a quantity is not kept.
TEST_F(ItemOpenings, SubStockRowsMakeTheOpeningAndGoWithIt) {
  SubStockOn("Lot No.", "");
  TFormOpeningBalance_Item form;
  test::ShowActive(form);
  OpenItem(form, "copper");
  ASSERT_TRUE(form.gridSubStock->isVisible());
  EXPECT_FALSE(form.EditOpening->isEnabled());
  EXPECT_FALSE(form.EditOpAmount->isEnabled());
  std::vector<std::string> headings;
  for (int c = 0; c < form.gridSubStock->model()->columnCount(); ++c)
    if (!form.gridSubStock->isColumnHidden(c))
      headings.push_back(form.gridSubStock->model()->headerData(c, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(headings, (std::vector<std::string>{"Lot No.", "Qty", "Amt"}));
  // The first box that can take the keyboard: a first row starts, its first cell open for typing.
  ASSERT_TRUE(form.gridSubStock->isAncestorOf(QApplication::focusWidget()));
  ASSERT_EQ(form.qSubStock.State(), TDataSetState::dsInsert);
  Cell("L-1");
  Cell("1.5");
  Cell("100.25");
  Cell("L-2");
  Cell("2.25");
  Cell("49.75");
  Cell("L-3");  // left without a quantity when the opening is saved
  EXPECT_EQ(form.EditOpening->text(), "3.750");
  EXPECT_EQ(form.EditOpAmount->text(), "150.00");
  test::SaveScreen(&form, "TFormOpeningBalance_Item_SubStock", true);
  Save(form);
  EXPECT_EQ(Rows("SELECT Opening, OpAmount FROM mst_ItemOp WHERE ItemID = " + std::to_string(copper)), "3.75|150");
  EXPECT_EQ(Rows("SELECT SubStock1, Qty, Amt FROM mst_ItemOpDtl WHERE ItemID = " + std::to_string(copper) +
                 " ORDER BY mainID"),
            "L-1|1.5|100.25; L-2|2.25|49.75");

  // Rows changed and then given up with Back leave the opening and its rows as they were.
  const std::string before = test::DatabaseDump(Data());
  OpenItem(form, "");
  form.gridSubStock->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // past the last row a new one starts
  Cell("L-9");
  Cell("7");
  Cell("70");
  EXPECT_EQ(form.EditOpening->text(), "10.750");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Abort Changes", mrOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    for (int i = 0; i < 30 && form.ProcessTabShowing(); ++i) QTest::qWait(10);
  }
  EXPECT_FALSE(form.ProcessTabShowing());
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

}  // namespace
}  // namespace tarn
