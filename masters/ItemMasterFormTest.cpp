/*
 * Drives the item master through its window with keys, combo choices and actions, then checks the
 * result in the form's fields, in the database rows and in the message boxes it raised. The
 * fixture seeds codes and a unit, Form() hands out an active window, Insert in the search box
 * starts a new item and Save() answers the boxes a save raises. The code list is answered through
 * OnPickList, which runs in place of the modal dialog that would otherwise halt the test. The
 * ItemRates test needs neither window nor database and checks the rate rule on plain rows.
 */
#include "masters/ItemMasterForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "masters/HSNHelpForm.h"
#include "masters/ItemMasterRules.h"
#include "masters/SACHelpForm.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Types as a keyboard does, letters outside ASCII included.
void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    // The key code is 0 and the character travels only as the event's text, which is what a line
    // edit inserts; so Ñ or a long dash needs no key of its own.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

// Each test gets the firm and year of the base fixture plus two goods codes and one unit. The
// codes 99887766 and 99887700 share their first four digits, so that one search can find both and
// another only one.
class ItemMaster : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // A global that NoteItemCess switches on when an item with a cess is saved; it is reset here
    // so that no test inherits it from an earlier one.
    IsCessFirm = false;
    MainConnections().Conn_Lib.ExecSQL(
        "INSERT INTO lib_HSN (ID, HSNCode, CommodityName, Rate) VALUES (90001, '99887766', 'TEST WIDGETS OF BRASS', 18);"
        "INSERT INTO lib_HSN (ID, HSNCode, CommodityName, Rate) VALUES (90002, '99887700', 'TEST GADGETS', 12);");
    // OR IGNORE lets the unit be there already, since a second NOS would otherwise break the
    // insert.
    Data().ExecSQL("INSERT OR IGNORE INTO mst_Unit (mainID, UnitName) VALUES ('NOS', 'NUMBERS');");
  }
  std::unique_ptr<TFormItemMaster> Form() {
    auto f = std::make_unique<TFormItemMaster>();
    f->show();
    f->activateWindow();
    // Key events and focus checks depend on the window being active, so the form is not handed out
    // before that.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // The tests begin by pressing Insert or Return in the search box, so the focus starts there.
    f->_EditSearch->setFocus();
    return f;
  }
  long long Scalar(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }
  // Picks NOS as both the sale and the purchase unit, without which an item of type Goods is
  // refused.
  void ChooseUnits(TFormItemMaster& f) {
    for (QComboBox* c : {f.cmbSUnit, f.cmbPUnit}) {
      const int i = c->findData(QString("NOS"));
      c->setCurrentIndex(i);
      // Setting the index from code does not raise activated, the signal of a user's choice, so it
      // is raised by hand.
      emit c->activated(i);
    }
  }
  // The question comes first and is answered with OK. With a refusal given, that box must follow;
  // with null, the save is expected to raise no second box.
  void Save(TFormItemMaster& f, const char* refusal = nullptr) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    if (refusal) boxes.Expect(refusal, mrOk);
    f.actSave->trigger();
  }
};

// The order of the rows must not matter, only their dates. Rows of 1999 and of 1 April 2000 are
// too old to decide, so the latter alone gives 0.
TEST(ItemRates, TheLatestDatedRowAfterTheFloorDecides) {
  const QDate a(2017, 7, 1), b(2019, 10, 1);
  EXPECT_EQ(CurrentGSTRate({{a, 12}, {b, 18}}), 18);
  EXPECT_EQ(CurrentGSTRate({{b, 18}, {a, 12}}), 18);
  EXPECT_EQ(CurrentGSTRate({{b, 18}, {a, 12}, {QDate(1999, 3, 15), 5}}), 18);
  EXPECT_EQ(CurrentGSTRate({{QDate(2000, 4, 1), 5}}), 0);
  // Two rows of the same date: the one listed first wins, so 18 stays and 28 is passed over.
  EXPECT_EQ(CurrentGSTRate({{b, 18}, {b, 28}}), 18);
  // A row without a date is skipped, though its rate is the higher one.
  EXPECT_EQ(CurrentGSTRate({{QDate(), 28}, {a, 5}}), 5);
  EXPECT_EQ(CurrentGSTRate({}), 0);
}

// The rate of a dated row is taken from the list of GST rates an item may bear:
// the cell opens that list, and a typed number picks the first rate it begins.
TEST_F(ItemMaster, ADatedRateIsChosenFromTheItemsGSTRates) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  form->gridEffItem->setFocus();
  QCoreApplication::processEvents();
  // Entering the grid must leave one row to fill. RecordCount leaves out a row still being
  // inserted, so that row is added by hand.
  ASSERT_EQ(form->qEffItem.RecordCount() + (form->qEffItem.State() == TDataSetState::dsInsert ? 1 : 0), 1);
  const int rateColumn = static_cast<int>(form->qEffItem.FieldByName("GSTRate").Index());
  struct Case { const char* typed; double rate; };
  // Typing 0.2 passes 0 and 0.1 and stops at 0.25. For 17, the 1 picks rate 1 and no rate begins
  // with 17, so the 7 changes nothing and 1 remains.
  for (const Case& c : {Case{"7", 7.5}, Case{"0.2", 0.25}, Case{"17", 1}, Case{"28", 28}}) {
    SCOPED_TRACE(c.typed);
    form->gridEffItem->setCurrentIndex(form->gridEffItem->model()->index(0, rateColumn));
    // The first character goes to the grid and opens the cell's list; the rest must go to the list
    // itself, which by then has the focus.
    QTest::keyClick(form->gridEffItem, c.typed[0]);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
    EXPECT_EQ(offered, QStringList({"0", "0.1", "0.25", "1", "1.5", "3", "5", "7.5", "12", "18", "28"}));
    QTest::keyClicks(list, QString(c.typed).mid(1));
    QTest::keyClick(list, Qt::Key_Return);
    // Lets queued events run, so that the editor has closed and written its value before the field
    // is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->qEffItem.FieldByName("GSTRate").AsFloat(), c.rate);
  }
  TExpectBoxes boxes;
  // The new item was never saved, so going back asks whether to drop the changes.
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// Follows one item from typing to the stored rows and on to the rate for a given day. The name
// carries an apostrophe, a percent sign, a dash and accented letters to show that it is stored and
// found unharmed.
TEST_F(ItemMaster, AnItemTypedWithDatedRatesAnswersTheRateInForceOnEveryDate) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  ASSERT_TRUE(form->EditItemName->hasFocus());
  TypeText(form->EditItemName, QString::fromUtf8("Baker's 100% Maida – Ñandú"));
  ChooseUnits(*form);
  // Rows typed in the rates grid, out of date order.
  TEditableDataSetModel* m = static_cast<TEditableDataSetModel*>(form->gridEffItem->model());
  TQuery& rates = form->qEffItem;
  // Writes through the grid's model, as an editor would. The row being appended stands after the
  // posted ones, so its index equals RecordCount.
  auto row = [&](const char* wef, double rate) {
    rates.Append();
    m->setData(m->index(rates.RecordCount(), static_cast<int>(rates.FieldByName("WEF").Index())), QString(wef));
    m->setData(m->index(rates.RecordCount(), static_cast<int>(rates.FieldByName("GSTRate").Index())), rate);
    rates.Post();
  };
  // The latest date is typed first and the earliest last, so taking the last typed row as the
  // current one would give 5 instead of 18.
  row("01/10/2019", 18);
  row("01/07/2017", 12);
  row("15/03/1999", 5);
  rates.Append();  // a row without a date goes at save
  rates.FieldByName("GSTRate").SetAsFloat(28);
  rates.Post();
  form->EditOpening->setFocus();
  QTest::keyClicks(form->EditOpening, "12.5");
  QTest::keyClick(form->EditOpening, Qt::Key_Tab);
  form->EditOpAmount->setFocus();
  QTest::keyClicks(form->EditOpAmount, "687.5");
  // Rates typed as they come; left, they show in the item's formats.
  form->EditSaleRate->setFocus();
  QTest::keyClicks(form->EditSaleRate, "60");
  form->EditMRP->setFocus();
  QTest::keyClicks(form->EditMRP, "75.5");
  form->EditItemName->setFocus();
  EXPECT_EQ(form->EditOpening->text() + " " + form->EditOpAmount->text(), "12.500 687.50");  // as the list shows them
  EXPECT_EQ(form->EditSaleRate->text(), "60.00");
  EXPECT_EQ(form->EditMRP->text(), "75.50");
  // Nobody typed this factor; a new item brings 1 with it.
  EXPECT_EQ(form->EditStkFac->text(), "1.000");
  const int gst = static_cast<int>(rates.FieldByName("GSTRate").Index());
  EXPECT_EQ(m->index(0, gst).data().toString(), "18.000");
  test::SaveScreen(form.get(), "TFormItemMaster", true);
  Save(*form);
  const long long id = Scalar("SELECT mainID FROM mst_Item WHERE ItemName='Baker''s 100% Maida – Ñandú'");
  ASSERT_GT(id, 0);
  // The item's own rate is that of the row with the latest date, and the type Goods came with the
  // new item without being chosen.
  EXPECT_EQ(test::RowsText(Data(), "SELECT GSTRate, FirmID, ItemTypeID, SaleRate, MRP FROM mst_Item WHERE mainID=" +
                                       std::to_string(id)),
            "18|1|Goods|60|75.5");
  // Three rows remain of the four typed: the one of 28 without a date is not stored.
  EXPECT_EQ(test::RowsText(Data(), "SELECT WEF, GSTRate FROM mst_EffItem WHERE ParentID=" + std::to_string(id) +
                                       " ORDER BY WEF"),
            "1999-03-15|5; 2017-07-01|12; 2019-10-01|18");
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT FinYearID, Opening, OpAmount FROM mst_ItemOp WHERE ItemID=" + std::to_string(id)),
            "2024|12.5|687.5");
  struct Case { QDate on; double rate; };
  // The days on both sides of each change: a rate holds from its own date on, and before the first
  // row the answer is 0. Unlike the current rate, this lookup does use the row of 1999.
  for (Case c : {Case{QDate(1999, 3, 14), 0}, Case{QDate(1999, 3, 15), 5}, Case{QDate(2017, 6, 30), 5},
                 Case{QDate(2017, 7, 1), 12}, Case{QDate(2019, 9, 30), 12}, Case{QDate(2019, 10, 1), 18},
                 Case{QDate(2030, 1, 1), 18}})
    EXPECT_EQ(ItemGSTRateOn(static_cast<int>(id), c.on), c.rate) << c.on.toString().toStdString();
  // Found by the list search as typed.
  {
    TExpectBoxes none;  // after a save the next new item, nobody typed into, goes without a question
    QTest::keyClick(form->EditItemName, Qt::Key_Escape);
  }
  // The search has a small ñ where the name has a capital one, so letter case must be ignored
  // beyond ASCII too.
  form->_EditSearch->setText("100% maida – ñ");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
}

// The chosen code brings its id, its description and one dated row with its rate. Without any rate
// being typed, the save then stores 18 from the first GST day on and as the item's current rate.
TEST_F(ItemMaster, F1PicksAGoodsCodeWithItsRateIntoTheItem) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  QTest::keyClicks(form->EditItemName, "Brass Widget");
  ChooseUnits(*form);
  form->OnPickList = [](TCodeHelpDialog& pick) {
    EXPECT_EQ(pick.windowTitle(), "HSN Help");
    pick.show();
    QTest::keyClicks(pick.EditSearch, "widgets of");  // lower case finds the capitals
    EXPECT_EQ(pick.qMain.RecordCount(), 1);
    QTest::keyClick(pick.EditSearch, Qt::Key_Return);
  };
  form->EditHSNCode->setFocus();
  QTest::keyClick(form->EditHSNCode, Qt::Key_F1);
  EXPECT_EQ(form->qMain.FieldByName("HSNCode").AsString(), "99887766");
  EXPECT_EQ(form->qMain.FieldByName("HSN_SAC_ID").AsInteger(), 90001);
  EXPECT_EQ(form->lblDescription->text(), "TEST WIDGETS OF BRASS");
  EXPECT_EQ(form->qEffItem.RecordCount(), 1);
  // Typing into the code box opens the list instead of typing.
  bool opened = false;
  form->OnPickList = [&](TCodeHelpDialog& pick) {
    opened = true;
    EXPECT_EQ(pick.ChosenID(), 90001);  // positioned on the item's code
  };
  // The callback leaves the list without choosing, so the item must keep its code and the 7 must
  // not reach the box.
  QTest::keyClick(form->EditHSNCode, Qt::Key_7);
  EXPECT_TRUE(opened);
  EXPECT_EQ(form->qMain.FieldByName("HSNCode").AsString(), "99887766");
  Save(*form);
  EXPECT_EQ(test::RowsText(Data(), "SELECT i.GSTRate, e.WEF, e.GSTRate FROM mst_Item i JOIN mst_EffItem e ON "
                                   "e.ParentID=i.mainID WHERE i.ItemName='Brass Widget'"),
            "18|2017-07-01|18");
}

// Walks through the refusals in the order of CheckItemBeforeSave: units, then name, then code.
// Name and code differ from the stored ones only in letter case, and after each refusal the new
// item must still be open and unsaved.
TEST_F(ItemMaster, RefusalsOfSaveKeepTheItemInEdit) {
  Data().ExecSQL("INSERT INTO mst_Item (FirmID, ItemName, ItemCode) VALUES (1, 'Ñandú Oil', 'C1')");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  TypeText(form->EditItemName, QString::fromUtf8("ñANDÚ oil"));
  Save(*form, kSalesUnitRequire);
  ChooseUnits(*form);
  Save(*form, kItemAlreadyExists);
  form->qMain.FieldByName("ItemName").SetAsString("Other Oil");
  form->qMain.FieldByName("ItemCode").SetAsString("c1");
  Save(*form, kItemCodeAlreadyExists);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_Item"), 1);
  // A service needs no units.
  form->qMain.FieldByName("ItemCode").Clear();
  form->qMain.FieldByName("ItemTypeID").SetAsString("Services");
  form->qMain.FieldByName("SUnitID").Clear();
  form->qMain.FieldByName("PUnitID").Clear();
  Save(*form);
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_Item"), 2);
}

TEST_F(ItemMaster, AnItemOnAnyDocumentLineIsNeverDeletedAndAFreeOneGoesWithItsRowsOfEveryYear) {
  Data().ExecSQL(
      "INSERT INTO mst_Item (mainID, FirmID, ItemName) VALUES (501, 1, 'A Used'), (502, 1, 'B Free');"
      "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (502, '2017-07-01', 5);"
      "INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening) VALUES (2023, 502, 1), (2024, 502, 2);");
  // Without any document line the item counts as unused, so the refusals below come from the
  // inserted lines alone.
  const auto tables = TablesUsingItem(Data(), 501);
  EXPECT_TRUE(tables.empty());
  for (const char* table : {"trn_SaleDetail", "trn_PurcDetail"}) {
    Data().Execute(std::string("INSERT INTO ") + table + " (ItemID) VALUES (501)");
    auto form = Form();
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{501LL}}));
    TExpectBoxes boxes;
    boxes.Expect(kItemTransactionActive, mrOk);
    form->actDelete->trigger();
    EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_Item WHERE mainID=501"), 1) << table;
    // Removes the line again, so that each table has to block the delete by itself.
    Data().Execute(std::string("DELETE FROM ") + table);
  }
  // Lines of the other documents count as well.
  for (const std::string& t : TablesUsingItem(Data(), 501)) ADD_FAILURE() << t;
  auto form = Form();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{502LL}}));
  {
    TExpectBoxes boxes;
    // A cancelled question must leave the openings of both years in place.
    boxes.Expect(kSureToDelete, mrCancel);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_ItemOp WHERE ItemID=502"), 2);
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{502LL}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_Item WHERE mainID=502"), 0);
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_ItemOp WHERE ItemID=502"), 0);
  EXPECT_EQ(Scalar("SELECT Count(*) FROM mst_EffItem WHERE ParentID=502"), 0);
}

// The stored item has a goods code but no type, so opening it gives it Goods. Service with Goods
// keeps that code, while Services clears it together with the id of the picked row.
TEST_F(ItemMaster, TypeChangesClearTheCodeTheTypeCannotKeep) {
  Data().ExecSQL("INSERT INTO mst_Item (mainID, FirmID, ItemName, HSNCode, HSN_SAC_ID) VALUES (7, 1, 'Old', '1234', 3)");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->qMain.FieldByName("ItemTypeID").AsString(), "Goods");  // taken from its code
  auto choose = [&](const char* type) {
    const int i = form->cmbItemType->findText(type);
    form->cmbItemType->setCurrentIndex(i);
    emit form->cmbItemType->activated(i);
  };
  choose("Service with Goods");
  EXPECT_EQ(form->qMain.FieldByName("HSNCode").AsString(), "1234");
  EXPECT_TRUE(form->EditSACCode->isEnabled());
  choose("Services");
  EXPECT_EQ(form->qMain.FieldByName("HSNCode").AsString(), "");
  EXPECT_TRUE(form->qMain.FieldByName("HSN_SAC_ID").IsNull());
  EXPECT_FALSE(form->EditHSNCode->isEnabled());
}

TEST_F(ItemMaster, ThePickListFiltersOnEveryColumnAndMovesByKeys) {
  TFormHSNHelp pick;
  pick.show();
  pick.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pick));
  const int all = pick.qMain.RecordCount();
  ASSERT_GT(all, 2);
  // Blanks alone are no filter, so the whole list stays.
  QTest::keyClicks(pick.EditSearch, "   ");
  EXPECT_EQ(pick.qMain.RecordCount(), all);
  pick.EditSearch->clear();
  QTest::keyClicks(pick.EditSearch, "9988");
  EXPECT_EQ(pick.qMain.RecordCount(), 2);
  EXPECT_EQ(pick.ChosenID(), 90001);
  pick.EditSearch->setFocus();
  QTest::keyClick(pick.EditSearch, Qt::Key_Down);
  // Down in the search box moves on to the second match and hands the focus to the list.
  EXPECT_EQ(pick.ChosenID(), 90002);
  EXPECT_TRUE(pick.cxGrid1->hasFocus());
  pick.EditSearch->setText("no such thing at all");
  EXPECT_EQ(pick.qMain.RecordCount(), 0);
  EXPECT_EQ(pick.ChosenCode(), "");
  TFormSACHelp sac;
  EXPECT_EQ(sac.windowTitle(), "SAC Help");
  EXPECT_FALSE(sac.Selected);
}

TEST_F(ItemMaster, TheLauncherOpensTheForm) {
  RegisterItemMasterRunner();
  bool seen = false;
  // The launcher returns only after the form is closed, so the check and the closing are set up
  // beforehand and run while it is shown.
  test::WhenDialogShows([&](QWidget* dialog) {
    seen = dialog == FormItemMaster && FormItemMaster && dialog->windowTitle() == "Item Master";
    dialog->close();
  });
  ExecuteItemMaster();
  EXPECT_TRUE(seen);
  EXPECT_EQ(FormItemMaster, nullptr);
  // The registration is global and would otherwise last into later tests.
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
