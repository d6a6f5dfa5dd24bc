/*
 * Drives the extra detail dialogs of sales, job work, services and delivery challans with
 * in-memory rows and simulated keys. The fixture puts the masters and their values into the test
 * database; OpenDocumentRow makes the row a dialog writes into, and OpenDefinitions the row that
 * says which fields it offers. Both rows must be open before a form is built on them. The first
 * test compares what eight forms show for the same definitions, the second follows one service
 * line through typing, picking and adding a value, and the third compares Enter in the description
 * of a sale and of a challan.
 */
#include "documents/ExtraDetailForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

#include "documents/DC_JobHeaderForm.h"
#include "documents/DC_JobItemDetailForm.h"
#include "documents/JobworkHeaderDetailForm.h"
#include "documents/JobworkItemDetailForm.h"
#include "documents/SaleHeaderDetailForm.h"
#include "documents/SaleItemDetailForm.h"
#include "documents/ServiceHeaderDetailForm.h"
#include "documents/ServiceItemDetailForm.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/SimpleListMasterForm.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// A bill's line or header row as the documents hold it, in memory.
void OpenDocumentRow(TDataSet& row) {
  // Columns count from 1 while the dialogs' arrays count from 0, so EditOther[0] writes ExOth1.
  for (int i = 1; i <= 4; ++i) {
    row.AddFieldDef("ExMasID" + std::to_string(i), TFieldType::ftInteger);
    row.AddFieldDef("ExOth" + std::to_string(i), TFieldType::ftString, 25);
    row.AddFieldDef("Remark" + std::to_string(i), TFieldType::ftString, i == 4 ? 100 : 50);
  }
  row.AddFieldDef("ExDate1", TFieldType::ftDate);
  row.AddFieldDef("ExDate2", TFieldType::ftDate);
  row.AddFieldDef("ItemDesc", TFieldType::ftMemo);
  row.Open();
  // The row stays in insert state and is never posted here; the second test checks that the dialog
  // leaves it that way.
  row.Append();
}

// A definitions row: an item's, or a firm's with the document's prefix.
void OpenDefinitions(TDataSet& defs, const std::string& prefix,
                     const std::vector<std::pair<std::string, TValue>>& values) {
  // A column's type follows the value given for it, whole number or text. Columns not listed do
  // not exist at all, so the definitions must also work with switches and sequences that are
  // missing.
  for (const auto& [name, value] : values)
    defs.AddFieldDef(prefix + name, std::holds_alternative<long long>(value) ? TFieldType::ftInteger
                                                                             : TFieldType::ftString, 25);
  defs.Open();
  defs.Append();
  // Values take a second pass because the columns have to be declared before the set is opened.
  for (const auto& [name, value] : values) defs.FieldByName(prefix + name).SetValue(value);
  defs.Post();
}

// SetUp runs before each test, so the masters are entered anew every time. The ids kept here are
// those the database gave, and the tests compare with them instead of fixed numbers.
class ExtraDetailDialogs : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    colour = AddMaster("Colour");
    // RED goes in before BLUE, so a list sorted by name can be told from one in order of entry.
    red = AddValue(colour, "RED");
    blue = AddValue(colour, "BLUE");
    AddValue(AddMaster("Size"), "BIG");  // another master's value is never offered
  }
  long long AddMaster(const std::string& name) {
    Data().Execute("INSERT INTO mst_FlexMas (Description) VALUES (:d)", {{":d", name}});
    return Data().LastInsertRowId();
  }
  // ParentID ties the value to its master; a combo offering one master's values has to select by
  // it.
  long long AddValue(long long master, const std::string& name) {
    Data().Execute("INSERT INTO trn_FlexMas (ParentID, Description) VALUES (:p, :d)", {{":p", master}, {":d", name}});
    return Data().LastInsertRowId();
  }
  // Key handling and QApplication::focusWidget() depend on an active window, so a dialog must pass
  // through here before a test looks at the focus. A failed ASSERT_TRUE leaves only this helper,
  // not the test that called it.
  static void Shown(QDialog& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  }
  static QStringList Texts(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  long long colour = 0, red = 0, blue = 0;
};

TEST_F(ExtraDetailDialogs, EveryMemberShowsItsCaptionItsPanelsAndTheFieldsItsDefinitionsOffer) {
  using TMake = std::function<std::unique_ptr<TFormExtraDetail>(TDataSet&, TDataSet&)>;
  struct TCase {
    const char* caption;
    const char* prefix;
    // The forms are different classes built from the same arguments, so each case brings its own
    // factory, and the checks work through the common base.
    TMake make;
    bool remarks, memo;
    const char* fields;
  };
  // Master 3, date 1 and text 4 have no sequence column and count as 0, where ties run masters,
  // dates, texts: Colour, Due Date, Shade. Text 1 with sequence 1 adds Lot, and master 1 with
  // sequence 3 adds the second Colour.
  const char* all = "Colour|Due Date|Shade|Lot|Colour";
  // Dropping master 3 and text 4 from that list removes the first Colour and Shade.
  const char* few = "Due Date|Lot|Colour";  // two masters, two dates, three texts
  const TCase cases[] = {
      {"Sale Item Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormSaleItemDetail>(nullptr, r, d); }, false, true, all},
      {"Jobwork Item Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormJobworkItemDetail>(nullptr, r, d); }, false, true,
       all},
      {"Service Item Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormServiceItemDetail>(nullptr, r, d); }, true, false,
       all},
      {"Delivery Challan Item Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormDC_JobItemDetail>(nullptr, r, d); }, false, true,
       all},
      {"Sale Header Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormSaleHeaderDetail>(nullptr, r, d); }, false, false,
       all},
      {"Jobwork Header Details...", "J_",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormJobworkHeaderDetail>(nullptr, r, d); }, false,
       false, few},
      {"Service Header Details...", "S_",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormServiceHeaderDetail>(nullptr, r, d); }, false,
       false, few},
      {"Delivery Challan Header Details...", "",
       [](TDataSet& r, TDataSet& d) { return std::make_unique<TFormDC_JobHeader>(nullptr, r, d); }, false, false, all},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    TDataSet row, defs;
    OpenDocumentRow(row);
    // IsMemo is "Yes" for every form, yet only the cases marked memo may show the description box,
    // so the switch alone does not bring it up.
    OpenDefinitions(defs, c.prefix,
                    {{"ExMasID1", TValue{colour}}, {"SeqM1", TValue{3LL}}, {"ExMasID3", TValue{colour}},
                     {"ExDateYN1", TValue{std::string("Yes")}}, {"ExDateHd1", TValue{std::string("Due Date")}},
                     {"ExOthYN1", TValue{std::string("Yes")}}, {"ExOthHd1", TValue{std::string("Lot")}},
                     {"SeqO1", TValue{1LL}}, {"ExOthYN4", TValue{std::string("Yes")}},
                     {"ExOthHd4", TValue{std::string("Shade")}}, {"IsMemo", TValue{std::string("Yes")}}});
    auto form = c.make(row, defs);
    EXPECT_EQ(form->windowTitle(), c.caption);
    std::string fields;
    for (const auto& f : form->ShownCaptions()) fields += (fields.empty() ? "" : "|") + f;
    EXPECT_EQ(fields, c.fields);
    // The form is never shown in this test, so isVisible() would be false for every box;
    // isHidden() tells whether the box itself was hidden. A form that has no such box counts as
    // not showing it.
    EXPECT_EQ(form->GrpBoxRemark != nullptr && !form->GrpBoxRemark->isHidden(), c.remarks);
    EXPECT_EQ(form->GrpBoxMemo != nullptr && !form->GrpBoxMemo->isHidden(), c.memo);
    EXPECT_EQ(form->lblMaster[0]->text(), "Colour");
    // An empty entry comes first, then this master's values by name; BIG belongs to Size and must
    // be absent.
    EXPECT_EQ(Texts(form->CmbMaster[0]), QStringList({"", "BLUE", "RED"}));
    // The job-work and service headers have no third master and no fourth text.
    EXPECT_EQ(form->GrpBoxMaster[2]->isHidden(), std::string(c.fields) == few);
    EXPECT_EQ(form->GrpBoxOther[3]->isHidden(), std::string(c.fields) == few);
  }

  // An item without any extra field: the service line still has its remarks, and only them.
  TDataSet row, none;
  OpenDocumentRow(row);
  // The set needs some column to hold a row. "No" is not "Yes", and without an ExMasID column
  // there is no master to offer.
  OpenDefinitions(none, "", {{"ExMasYN1", TValue{std::string("No")}}});
  TFormServiceItemDetail service(nullptr, row, none);
  EXPECT_TRUE(service.ShownCaptions().empty());
  EXPECT_FALSE(service.GrpBoxRemark->isHidden());
  for (QFrame* p : service.GrpBoxMaster) EXPECT_TRUE(p->isHidden());
  for (QFrame* p : service.GrpBoxOther) EXPECT_TRUE(p->isHidden());
}

// The row is read between steps to show when each value reaches it: the date is there once the
// focus has moved on, the master as soon as it is chosen.
TEST_F(ExtraDetailDialogs, KeysFillTheRowInPlaceAndInsertAddsAValueThatCanBePickedAtOnce) {
  TDataSet line, item;
  OpenDocumentRow(line);
  OpenDefinitions(item, "",
                  {{"ExMasID1", TValue{colour}}, {"SeqM1", TValue{2LL}}, {"ExDateYN1", TValue{std::string("Yes")}},
                   {"ExDateHd1", TValue{std::string("Due Date")}}, {"SeqD1", TValue{0LL}},
                   {"ExOthYN1", TValue{std::string("Yes")}}, {"ExOthHd1", TValue{std::string("Lot No")}},
                   {"SeqO1", TValue{1LL}}});
  TFormServiceItemDetail d(nullptr, line, item);
  Shown(d);
  // The remarks first, then the fields by their numbers: the date, the text, the master.
  ASSERT_EQ(QApplication::focusWidget(), d.EditRemark[0]);
  test::TypeText(d.EditRemark[0], "Urgent");
  // Four Returns lead from the first remark over the other three to the date.
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d.EditDate[0]);
  QTest::keyClicks(d.EditDate[0], "15062024");  // a full day moves on to the month by itself
  QTest::keyClick(d.EditDate[0], Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d.EditOther[0]);
  // The digits are read day first: 15, 06, 2024 is 15 June 2024.
  EXPECT_EQ(line.FieldByName("ExDate1").AsDate(), QDate(2024, 6, 15));
  test::TypeText(d.EditOther[0], "L-7");
  QTest::keyClick(d.EditOther[0], Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d.CmbMaster[0]);
  // A combo box selects the entry starting with the typed key, so B picks BLUE without opening the
  // list.
  QTest::keyClicks(d.CmbMaster[0], "B");
  EXPECT_EQ(line.FieldByName("ExMasID1").AsInteger(), blue);  // written on choosing
  test::SaveScreen(&d, "TFormServiceItemDetail");

  // Insert elsewhere does nothing; on the master it opens the master's values.
  d.EditOther[0]->setFocus();
  QTest::keyClick(d.EditOther[0], Qt::Key_Insert);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  d.CmbMaster[0]->setFocus();
  bool opened = false;
  // The handler is set before the key press because the dialog has to be served while that key
  // click is still running.
  test::WhenDialogShows([&](QWidget* shown) {
    auto* values = qobject_cast<TFormFlexDetail*>(shown);
    ASSERT_NE(values, nullptr);
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test
    // outside whether the right dialog came up.
    opened = true;
    EXPECT_EQ(values->windowTitle(), "Colour");
    EXPECT_EQ(values->MasterID(), colour);
    ASSERT_TRUE(QTest::qWaitForWindowActive(values));
    QTest::keyClick(values->_EditSearch, Qt::Key_Insert);
    TDBEdit* name = values->FieldEdit("Description");
    test::TypeText(name, "GREEN");
    {
      // This scope ends the expectation of the save question before the Escapes below, which get a
      // TExpectBoxes of their own with nothing expected.
      TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrOk);
      values->btnSave->click();
    }
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    QTest::keyClick(values->focusWidget(), Qt::Key_Escape);
    QTest::keyClick(values->focusWidget(), Qt::Key_Escape);
  });
  QTest::keyClick(d.CmbMaster[0], Qt::Key_Insert);
  ASSERT_TRUE(opened);
  // GREEN was entered last but stands between its neighbours by name, so the list was filled again
  // in order, and BLUE stays chosen through the refill.
  EXPECT_EQ(Texts(d.CmbMaster[0]), QStringList({"", "BLUE", "GREEN", "RED"}));
  EXPECT_EQ(d.CmbMaster[0]->currentText(), "BLUE");
  // Qt joins keys typed within this interval into one search text, so a G too soon after another
  // key would not be looked up alone.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(d.CmbMaster[0], "G");
  // The dialog's insert gave the new value its id, so the test has to ask the database for it.
  const long long green = ValueToInteger(Data().Scalar("SELECT mainID FROM trn_FlexMas WHERE Description = 'GREEN'"));
  EXPECT_EQ(line.FieldByName("ExMasID1").AsInteger(), green);

  QTest::keyClick(d.CmbMaster[0], Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  // Closing keeps what was typed, in the row, still unposted.
  EXPECT_EQ(line.State(), TDataSetState::dsInsert);
  EXPECT_EQ(line.FieldByName("Remark1").AsString(), "Urgent");
  EXPECT_EQ(line.FieldByName("ExOth1").AsString(), "L-7");
  EXPECT_EQ(line.FieldByName("ExDate1").AsDate(), QDate(2024, 6, 15));
  // Fields the definitions did not offer stay null instead of turning into an empty date or a 0.
  EXPECT_TRUE(line.FieldByName("ExDate2").IsNull());
  EXPECT_TRUE(line.FieldByName("ExMasID2").IsNull());
}

// Both dialogs get the same row and definitions, so what Enter does in the description depends
// only on the form's class.
TEST_F(ExtraDetailDialogs, TheSaleDescriptionTakesEnterAsANewLineTheChallansMovesOn) {
  for (const bool sale : {true, false}) {
    SCOPED_TRACE(sale ? "sale" : "challan");
    TDataSet line, item;
    OpenDocumentRow(line);
    OpenDefinitions(item, "", {{"ExOthYN1", TValue{std::string("Yes")}}, {"SeqO1", TValue{5LL}},
                               {"IsMemo", TValue{std::string("Yes")}}});
    std::unique_ptr<TFormExtraDetail> d;
    if (sale) d = std::make_unique<TFormSaleItemDetail>(nullptr, line, item);
    else d = std::make_unique<TFormDC_JobItemDetail>(nullptr, line, item);
    Shown(*d);
    ASSERT_EQ(QApplication::focusWidget(), d->EditOther[0]);
    QTest::keyClick(d->EditOther[0], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d->EditMemo);
    QTest::keyClicks(d->EditMemo, "Red border");
    QTest::keyClick(d->EditMemo, Qt::Key_Return);
    if (sale) {
      EXPECT_EQ(QApplication::focusWidget(), d->EditMemo);
      QTest::keyClicks(d->EditMemo, "Gold thread");
      EXPECT_EQ(d->EditMemo->toPlainText(), "Red border\nGold thread");
      // Key preview is off while the sale's description has the focus, which leaves Return to the
      // memo; Tab leaves the memo and turns it on again.
      EXPECT_FALSE(d->KeyPreview());
      QTest::keyClick(d->EditMemo, Qt::Key_Tab);
      EXPECT_TRUE(d->KeyPreview());
      EXPECT_EQ(line.FieldByName("ItemDesc").AsString(), "Red border\nGold thread");
    } else {
      // On a challan the same Return moves the focus away and adds no line break to the text.
      EXPECT_NE(QApplication::focusWidget(), d->EditMemo);
      EXPECT_EQ(d->EditMemo->toPlainText(), "Red border");
      EXPECT_EQ(line.FieldByName("ItemDesc").AsString(), "Red border");
    }
    // Esc closes from the first field again.
    d->EditOther[0]->setFocus();
    QTest::keyClick(d->EditOther[0], Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
  }
}

}  // namespace
}  // namespace tarn
