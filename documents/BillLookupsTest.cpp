// The bills' look-ups as a bookkeeper meets them at the keyboard: a party or
// an item typed by its whole name, blanks and all, among others whose names
// begin alike; the sale's party list dropped on entry with the columns that
// tell parties apart, left by Tab; a new bill showing nothing of the last
// bill's party.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "documents/PurchaseForm.h"
#include "documents/SaleForm.h"
#include "documents/PurchaseFormFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TUserDriver;

class BillLookups : public test::PurchaseFormFixture {
 protected:
  void SetUp() override {
    PurchaseFormFixture::SetUp();
    goyal = AddParty("Goyal Textiles, Ahmedabad", "24");
    mills = AddParty("Shree Ganesh Mills", "23");
    traders = AddParty("Shree Ganesh Traders", "11");
    poplin = AddItem("Cotton Poplin No. 101", "Goods", 90, {{"2017-07-01", 5}});
    yarn30 = AddItem("Cotton Yarn 30s", "Goods", 120, {{"2017-07-01", 5}});
  }
  long long goyal = 0, mills = 0, traders = 0, poplin = 0, yarn30 = 0;
};

// Tab into the sale's party: its list drops down with each party's
// registration, state and GSTIN; the whole name typed, blanks and all, finds
// the party, and Tab takes it and goes on to the next box.
TEST_F(BillLookups, TheSalesPartyListDropsOnEntryAndTheTypedNameAndTabTakeTheParty) {
  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(TUserDriver::FocusReaches(f.cmbDrCr));
  TUserDriver user;
  user.Tab();
  ASSERT_TRUE(TUserDriver::WaitForList());
  EXPECT_EQ(TUserDriver::ListHeadings(),
            (std::vector<std::string>{"Party Name", "Reg. Type", "State Name", "GSTIN"}));
  user.Type("Shree Ganesh Mills");
  user.Tab();
  EXPECT_EQ(TUserDriver::List(), nullptr);
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), mills);
  EXPECT_EQ(TUserDriver::Keyboard(), f.cmbInvType);
  EXPECT_FALSE(f.lblState->text().isEmpty());
  EXPECT_TRUE(user.Shown().empty());
  Abandon(f);
}

// A line's goods typed by their whole name, in the cell's box and in its
// list, among goods whose names begin alike; the list shows each item's code,
// name, rate of tax, HSN, rate and unit.
TEST_F(BillLookups, TheGoodsTypedWithTheirBlanksAreTheGoodsOfTheLine) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TUserDriver user;
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "in the list" : "in the cell");
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "ItemID"));
    user.Press(Qt::Key_F2);
    ASSERT_NE(TUserDriver::Keyboard(), f.cxGrid1);
    if (dropped) {
      user.OpenList();
      EXPECT_EQ(TUserDriver::ListHeadings(),
                (std::vector<std::string>{"Itemcode", "Goods Name", "GST%", "HSN Code", "Rate", "Unit"}));
    }
    user.Type("Cotton Yarn 30s");
    EXPECT_EQ(TUserDriver::List() != nullptr, dropped);  // a blank opens no list
    if (dropped) user.Enter();  // the list takes it
    user.Enter();               // the cell takes it and the line moves on
    EXPECT_EQ(f.qDetail.FieldByName("ItemID").AsInteger(), yarn30);
    EXPECT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
    TypeInCell(f.cxGrid1, "2");
    user.Enter();  // the rate the item brings
    QApplication::processEvents();
    for (int i = 0; i < 12 && f.cxGrid1->currentIndex().column() != Column(f, "ItemID"); ++i) user.Enter();
  }
  EXPECT_EQ(f.qDetail.RecordCount(), 2);
  Abandon(f);
}

// A supplier typed by its whole name, in the purchase's party box and in its
// list: the name's blank neither opens the list nor starts the search again.
TEST_F(BillLookups, TheSupplierTypedWithItsBlanksIsTheSupplierOfTheBill) {
  TFormPurchase f(nullptr, "P");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  TUserDriver user;
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "in the list" : "in the box");
    f.cmbParty->setFocus();
    ASSERT_TRUE(TUserDriver::FocusReaches(f.cmbParty));
    if (dropped) user.OpenList();
    user.Type("Shree Ganesh Mills");
    EXPECT_EQ(TUserDriver::List() != nullptr, dropped);
    if (dropped) user.Enter();
    EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), mills);
    user.Tab();
    EXPECT_NE(TUserDriver::Keyboard(), f.cmbParty);
    f.qMain.FieldByName("PartyID").SetAsInteger(goyal);
  }
  Abandon(f);
}

// The purchase's supplier list, opened by keys: each supplier with its
// registration, state and GSTIN under their headings; a row chosen by Enter,
// another by a click, and the row already shown chosen again.
TEST_F(BillLookups, TheSuppliersListTellsNamesakesApartAndTakesTheRowChosen) {
  Data().Execute("UPDATE mst_Party SET GSTIN = '24AAACS5678L1Z9' WHERE mainID = :p", {{":p", TValue{traders}}});
  TFormPurchase f(nullptr, "P");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  f.cmbParty->setFocus();
  ASSERT_TRUE(TUserDriver::FocusReaches(f.cmbParty));
  TUserDriver user;
  user.OpenList();
  ASSERT_TRUE(TUserDriver::WaitForList());
  EXPECT_EQ(TUserDriver::ListHeadings(),
            (std::vector<std::string>{"Party Name", "Reg. Type", "State Name", "GSTIN"}));
  const std::vector<std::string> rows = TUserDriver::ListRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Shree Ganesh Traders | Register-Regular | GUJARAT | 24AAACS5678L1Z9"),
            rows.end());
  user.ChooseByKeys("Shree Ganesh Traders");
  EXPECT_EQ(TUserDriver::List(), nullptr);
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), traders);
  EXPECT_EQ(f.cmbParty->currentText(), "Shree Ganesh Traders");  // the box shows the name
  for (const char* clicked : {"Shree Ganesh Mills", "Shree Ganesh Mills"}) {
    user.OpenList();
    ASSERT_TRUE(TUserDriver::WaitForList());
    user.ClickRow(clicked);
    EXPECT_EQ(TUserDriver::List(), nullptr);
    EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), mills);
  }
  user.OpenList();
  user.ChooseByKeys("Shree Ganesh Mills");
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), mills);
  EXPECT_EQ(TUserDriver::Keyboard(), f.cmbParty);
  Abandon(f);
}

// After a bill is saved the next one starts without a party, and nothing of
// the saved bill's party stands beside its empty box.
TEST_F(BillLookups, ANewBillAfterASaveShowsNothingOfTheLastBillsParty) {
  {
    TFormSale f(nullptr, "S");
    StartLocalBill(f);
    TypeLine(f, "Cotton Yarn 30s", "2", "");
    ASSERT_FALSE(f.lblState->text().isEmpty());
    Save(f);
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), 0);
    for (QLabel* shown : {f.lblGSTIN, f.lblRegType, f.lblCity, f.lblState})
      EXPECT_TRUE(shown->text().isEmpty()) << shown->objectName().toStdString() << ": " << shown->text().toStdString();
    LeaveUntouched(f);
  }
  TFormPurchase f(nullptr, "P");
  Show(f);
  StartBill(f, "GST", "Local", "inv/7", "15/01/2025");
  TypeLine(f, "Cotton Yarn 30s", "2", "");
  NextLine(f);
  ASSERT_FALSE(f.lblState->text().isEmpty());
  SaveAnswering(f, mrOk);
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  for (QLabel* shown : {f.lblGSTIN, f.lblRegType, f.lblCity, f.lblState})
    EXPECT_TRUE(shown->text().isEmpty()) << shown->objectName().toStdString() << ": " << shown->text().toStdString();
  LeaveUntouched(f);
}

// Esc in a line's cell being typed in, in the sale and in the purchase: the
// cell's editor closes and the cell shows its own value again, the line stays
// and nothing asks about the bill; Esc on the line then takes the line back.
TEST_F(BillLookups, EscInACellBeingTypedGivesTheCellBackAndAsksNothing) {
  auto walk = [](auto& f) {
    test::TExpectBoxes boxes;  // not one box
    TypeInCell(f.cxGrid1, "Cotton Yarn 30s");
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
    const QString quantity = f.cxGrid1->currentIndex().data().toString();
    TUserDriver::Press(Qt::Key_F2);
    ASSERT_NE(f.cxGrid1->CellEditor(), nullptr);
    TUserDriver::Type("5");
    TUserDriver::Esc();
    EXPECT_EQ(f.cxGrid1->CellEditor(), nullptr);
    EXPECT_TRUE(f.ProcessTabShowing());
    EXPECT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.cxGrid1->currentIndex().data().toString(), quantity);
    EXPECT_EQ(f.qDetail.FieldByName("ItemID").AsInteger() > 0, true);
    EXPECT_EQ(TUserDriver::Keyboard(), f.cxGrid1);
    EXPECT_TRUE(boxes.Shown().empty());
  };
  {
    TFormSale f(nullptr, "S");
    StartLocalBill(f);
    walk(f);
    Abandon(f);
  }
  TFormPurchase f(nullptr, "P");
  Show(f);
  StartBill(f, "GST", "Local", "inv/7", "15/01/2025");
  walk(f);
  Abandon(f);
}

// Letters typed into a line's quantity: the box tells why they are not taken,
// and the cursor stays in that cell with what was typed, to be put right.
TEST_F(BillLookups, LettersInAQuantityKeepTheCursorInTheQuantity) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeInCell(f.cxGrid1, "Cotton Yarn 30s");
  const QModelIndex quantity = f.cxGrid1->currentIndex();
  ASSERT_EQ(quantity.column(), Column(f, "Quantity"));
  TUserDriver::Press(Qt::Key_F2);
  TUserDriver::Type("abc");
  {
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);  // the conversion's own words
    TUserDriver::Enter();
  }
  ASSERT_TRUE(test::WaitUntil([&] { return f.cxGrid1->CellEditor() != nullptr; }));
  EXPECT_EQ(f.cxGrid1->currentIndex(), quantity);
  auto* typed = qobject_cast<QLineEdit*>(TUserDriver::Keyboard());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->text(), "abc");
  TUserDriver::Type("4");
  TUserDriver::Enter();
  EXPECT_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 4);
  EXPECT_NE(f.cxGrid1->currentIndex(), quantity);
  Abandon(f);
}

}  // namespace
}  // namespace tarn
