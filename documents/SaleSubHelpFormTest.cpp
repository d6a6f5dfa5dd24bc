/*
 * Runs the sub-stock help dialog for real against a seeded store and checks what it leaves in the
 * sale line. SetUp seeds two pairs of item 7 and one sale, and opens an in-memory line. Each test
 * calls NewLine, then Show, which filters the balances by the line's item, opens the dialog
 * modally and runs the test's steps while it is up. The line is then checked again once Show has
 * returned, when the dialog is closed and its values have settled.
 */
#include "documents/SaleSubHelpForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class SaleSubHelp : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    for (auto [s1, s2, qty] : {std::tuple{"B1", "G1", 10.0}, std::tuple{"B2", "G2", 4.0}})
      Data().Execute("INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty) VALUES (7, :a, :b, :q)",
                     {{":a", s1}, {":b", s2}, {":q", qty}});
    Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, Flag) VALUES (1, 1, 'S')");
    // max(mainID) picks the sale header inserted just before. With 1.5 sold out of an opening 4,
    // B2/G2 has a balance of 2.5, while B1/G1 keeps its full 10.
    Data().Execute(
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, SubStock1, SubStock2, Quantity)"
        " SELECT max(mainID), 7, 'B2', 'G2', 1.5 FROM trn_Sale");
    line.AddFieldDef("ItemID", TFieldType::ftInteger);
    line.AddFieldDef("Quantity", TFieldType::ftFloat);
    line.AddFieldDef("SubStock1", TFieldType::ftString, 30);
    line.AddFieldDef("SubStock2", TFieldType::ftString, 30);
    line.Open();
    dm = std::make_unique<TDMSubStock>();
  }
  // A new line of the item, as the sale form holds it when the goods are left.
  void NewLine(long long item, const char* subStock2 = "") {
    // The row is appended but not posted, and Quantity and SubStock1 are not set, so a test can
    // tell an untouched line by its null Quantity.
    line.Append();
    line.FieldByName("ItemID").SetAsInteger(item);
    line.FieldByName("SubStock2").SetAsString(subStock2);
  }
  // Shows the help as the sale form does, with act run on it while it shows.
  void Show(const std::string& name2, const std::string& name3, std::function<void(TFormSaleSubHelp&)> act) {
    // The item comes from the line, so NewLine has to run before Show.
    dm->FilterItem(line.FieldByName("ItemID").AsInteger());
    // Stays false if the callback never finds the dialog; without it a test whose steps did not
    // run would pass.
    bool seen = false;
    test::WhenDialogShows([&](QWidget* shown) {
      auto* help = qobject_cast<TFormSaleSubHelp*>(shown);
      ASSERT_NE(help, nullptr);
      seen = true;
      // ShowModal blocks until the dialog closes, so the guard sends Escape however the callback
      // ends, also after a failed ASSERT inside act. It does nothing when act has closed the
      // dialog itself.
      struct TCloser {
        QWidget* w;
        ~TCloser() {
          if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
        }
      } closer{help};
      EXPECT_EQ(help->windowTitle(), "Sales Sub-Stock");
      act(*help);
    });
    // Built after the callback is registered, because ShowModal does not return until the dialog
    // has closed.
    TFormSaleSubHelp help(nullptr, *dm, line, name2, name3);
    help.ShowModal();
    dm->RemoveFilter();
    EXPECT_TRUE(seen);
  }
  static void Press(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
    // Lets queued events run, so that the checks after a key see its full effect.
    QApplication::processEvents();
  }
  static QString Heading(TFormSaleSubHelp& h, int column) {
    return h.cxGrid1->model()->headerData(column, Qt::Horizontal).toString();
  }
  static QStringList ShownHeadings(TFormSaleSubHelp& h) {
    QStringList out;
    // Goes by model column, skipping hidden ones, so the result lists the headings in model order.
    for (int c = 0; c < h.cxGrid1->model()->columnCount(); ++c)
      if (!h.cxGrid1->isColumnHidden(c)) out << Heading(h, c);
    return out;
  }

  std::unique_ptr<TDMSubStock> dm;
  TDataSet line;
};

TEST_F(SaleSubHelp, PendingHelpShowsTheBalancesAndSelectTakesTheChosenPairAndItsWholeBalance) {
  NewLine(7);
  Show("Batch", "Godown", [&](TFormSaleSubHelp& h) {
    EXPECT_EQ(h.cxPageControl1->currentWidget(), h.cxTabSheet1);
    EXPECT_EQ(h.lblLevel2->text(), "Batch");
    EXPECT_EQ(h.lblLevel3->text(), "Godown");
    EXPECT_TRUE(h.EditSubStock1->isVisible() && h.EditSubStock2->isVisible());
    EXPECT_TRUE(h.EditSubStock1->isReadOnly() && h.EditSubStock2->isReadOnly());
    // ASSERT rather than EXPECT: the steps below press this button and mean nothing if it is
    // disabled.
    ASSERT_TRUE(h.btnPendingHelp->isEnabled());  // the new line's item was computed

    h.btnPendingHelp->setFocus();
    Press(h.btnPendingHelp, Qt::Key_Space);
    ASSERT_EQ(h.cxPageControl1->currentWidget(), h.cxTabSheet2);
    EXPECT_FALSE(h.cxGroupBox2->isVisible());  // no Close while choosing
    EXPECT_EQ(ShownHeadings(h), (QStringList{"Batch", "Godown", "Opening", "Purchase", "Sale", "Balance"}));
    EXPECT_EQ(h.cxGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(h.cxGrid1->isSortingEnabled());
    EXPECT_FALSE(h.cxGrid1->horizontalHeader()->sectionsMovable());
    ASSERT_TRUE(h.cxGrid1->hasFocus());
    // The balances are quantities, to three places.
    const int balance = static_cast<int>(dm->_SubStock.FieldByName("bQty").Index());
    // The field's index serves as the model column, so hidden columns do not upset the lookup. Row
    // 0 is B1/G1, of which nothing was sold.
    EXPECT_EQ(h.cxGrid1->model()->index(0, balance).data().toString(), "10.000");
    EXPECT_EQ(h.cxGrid1->model()->index(1, balance).data().toString(), "2.500");  // 4 less the 1.5 sold
    test::SaveScreen(&h, "TFormSaleSubHelp");
    // Enter walks the cells; the arrow picks the second pair.
    const int first = h.cxGrid1->currentIndex().column();
    Press(h.cxGrid1, Qt::Key_Return);
    EXPECT_EQ(h.cxGrid1->currentIndex().row(), 0);
    // Asks only for a later column, not for the very next index, so hidden columns in between do
    // not matter.
    EXPECT_GT(h.cxGrid1->currentIndex().column(), first);
    Press(h.cxGrid1, Qt::Key_Down);
    EXPECT_EQ(h.cxGrid1->currentIndex().row(), 1);
    // Tab leaves the grid instead of walking its cells, which puts the focus on Select.
    Press(h.cxGrid1, Qt::Key_Tab);
    ASSERT_TRUE(h.btnSelect->hasFocus());
    Press(h.btnSelect, Qt::Key_Space);

    EXPECT_EQ(h.cxPageControl1->currentWidget(), h.cxTabSheet1);
    EXPECT_TRUE(h.cxGroupBox2->isVisible());
    EXPECT_EQ(h.EditSubStock1->text(), "B2");
    EXPECT_EQ(h.EditSubStock2->text(), "G2");
    // The box shows the plain number, not the three places of the grid.
    EXPECT_EQ(h.EditQuantity->text(), "2.5");
    // The quantity may still be typed.
    ASSERT_TRUE(h.EditQuantity->hasFocus());
    // Selected first so that the typed 2 replaces 2.5 instead of being added to its digits.
    h.EditQuantity->selectAll();
    QTest::keyClicks(h.EditQuantity, "2");
  });
  // Read after the dialog closed by Escape: the pair stays as selected, and the quantity is the
  // typed 2, not the balance of 2.5.
  EXPECT_EQ(line.FieldByName("SubStock1").AsString(), "B2");
  EXPECT_EQ(line.FieldByName("SubStock2").AsString(), "G2");
  EXPECT_EQ(line.FieldByName("Quantity").AsFloat(), 2);
  EXPECT_FALSE(dm->_SubStock.Filtered());
}

TEST_F(SaleSubHelp, CancelLeavesTheLineAndALevelWithoutANameIsNeitherShownNorCopied) {
  // The second level starts with a value of its own, so that copying G2 over it would be noticed.
  NewLine(7, "KEEP");
  Show("Batch", "", [&](TFormSaleSubHelp& h) {
    EXPECT_FALSE(h.lblLevel3->isVisible() || h.EditSubStock2->isVisible());
    EXPECT_TRUE(h.lblLevel2->isVisible());
    h.btnPendingHelp->setFocus();
    Press(h.btnPendingHelp, Qt::Key_Space);
    EXPECT_EQ(ShownHeadings(h), (QStringList{"Batch", "Opening", "Purchase", "Sale", "Balance"}));
    // Moves to B2/G2 first, so that Cancel has a choice to discard.
    Press(h.cxGrid1, Qt::Key_Down);
    h.btnCancel->setFocus();
    Press(h.btnCancel, Qt::Key_Space);
    EXPECT_EQ(h.cxPageControl1->currentWidget(), h.cxTabSheet1);
    EXPECT_TRUE(h.cxGroupBox2->isVisible());
    EXPECT_EQ(line.FieldByName("SubStock1").AsString(), "");
    EXPECT_TRUE(line.FieldByName("Quantity").IsNull());

    // The same choice again, ended with Select this time: the line must now change, which shows
    // that the empty result above came from Cancel.
    h.btnPendingHelp->setFocus();
    Press(h.btnPendingHelp, Qt::Key_Space);
    Press(h.cxGrid1, Qt::Key_Down);
    h.btnSelect->setFocus();
    Press(h.btnSelect, Qt::Key_Space);
  });
  EXPECT_EQ(line.FieldByName("SubStock1").AsString(), "B2");
  // G2 belonged to the chosen pair, but its level has no name, so the line keeps its own text.
  EXPECT_EQ(line.FieldByName("SubStock2").AsString(), "KEEP");
  EXPECT_EQ(line.FieldByName("Quantity").AsFloat(), 2.5);
}

TEST_F(SaleSubHelp, AnItemWithoutSubStockOffersNoPendingHelp) {
  // SetUp seeds nothing for item 99, so it has no balances to offer.
  NewLine(99);
  Show("Batch", "Godown", [&](TFormSaleSubHelp& h) {
    EXPECT_FALSE(h.btnPendingHelp->isEnabled());
    // Escape closes the dialog here, and the guard in Show then finds it hidden and sends no
    // second key.
    Press(h.EditQuantity, Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
  });
  EXPECT_TRUE(line.FieldByName("Quantity").IsNull());
  EXPECT_EQ(dm->_SubStock.RecordCount(), 0);
}

}  // namespace
}  // namespace tarn
