/*
 * Lays out one header from a table that uses every placement and all box kinds but the tick, then
 * checks it from end to end. A single test covers binding, captions, positions, figures and
 * typing, all on the same panel; its later steps change what the earlier ones looked at, so their
 * order matters.
 */
#include "framework/HeaderFields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The posted row gives the bound boxes something to show; LRDate is left unset for the date box
// that may be blank. bill is declared before panel so that the boxes bound to it are destroyed
// first.
class HeaderFields : public ::testing::Test {
 protected:
  void SetUp() override {
    bill.AddFieldDef("DrCr", TFieldType::ftString, 10);
    bill.AddFieldDef("BillNo1", TFieldType::ftString, 16);
    bill.AddFieldDef("BillDate", TFieldType::ftDate);
    bill.AddFieldDef("LRDate", TFieldType::ftDate);
    bill.AddFieldDef("Net", TFieldType::ftFloat);
    bill.Open();
    bill.Append();
    bill["DrCr"].SetAsString("Debit");
    bill["BillNo1"].SetAsString("S/5");
    bill["BillDate"].SetAsDate(QDate(2024, 9, 30));
    bill["Net"].SetAsFloat(1338.5);
    bill.Post();
  }
  // Positions are compared in the panel's coordinates, which holds even for boxes nested in
  // different parents.
  QPoint At(QWidget* w) { return w->mapTo(&panel, QPoint(0, 0)); }
  TDataSet bill;
  QWidget panel;
};

// lblDay, lblBalance and grpTransport name no field: their content comes from the form, not the
// dataset.
constexpr THeaderField kHeader[] = {
    {.name = "cmbDrCr", .caption = "Type", .field = "DrCr", .box = TBox::Combo, .width = TWidth::Short},
    {.name = "EditBillNo1", .caption = "Bill No.", .field = "BillNo1", .width = TWidth::Number, .maxLength = 16,
     .upperCase = true},
    {.name = "EditBillDate", .caption = "Date", .field = "BillDate", .box = TBox::Date},
    {.name = "lblDay", .box = TBox::Text, .at = TAt::Beside},
    {.name = "EditNet", .caption = "Net Amount", .field = "Net", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true, .at = TAt::NewRow},
    {.name = "lblBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
    {.name = "grpTransport", .caption = "Transport", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "EditLRDate", .caption = "LR Date", .field = "LRDate", .box = TBox::BlankDate, .at = TAt::Beside},
};

TEST_F(HeaderFields, TheDeclaredFieldsAreMadeBoundCaptionedAndLaidOutInColumns) {
  // Made without a parent; the layout puts it under panel, which then deletes it.
  auto* own = new QWidget;
  // A bare QWidget has no size hint, so it needs a minimum size to take up room in its row.
  own->setMinimumSize(40, 10);
  THeaderBoxes boxes = LayOutFields(&panel, bill, kHeader, 3, TFill::Across, {{"grpTransport", own}});
  panel.resize(1200, 300);
  panel.show();
  QApplication::processEvents();

  auto* type = boxes.Box<TBoundComboBox>("cmbDrCr");
  auto* number = boxes.Box<TDBEdit>("EditBillNo1");
  auto* date = boxes.Box<TDBDateEdit>("EditBillDate");
  auto* net = boxes.Box<TDBEdit>("EditNet");
  EXPECT_EQ(number->objectName(), "EditBillNo1");
  EXPECT_EQ(number->text(), "S/5");
  EXPECT_EQ(number->maxLength(), 16);
  EXPECT_EQ(date->date(), QDate(2024, 9, 30));
  // The stored 1338.5 shows two decimals because LayOutFields gave the dataset the field's kMoney
  // format.
  EXPECT_EQ(net->text(), "1338.50");
  EXPECT_TRUE(net->isReadOnly());
  // The name exists but the box is a combo; a wrong type throws just as an unknown name does.
  EXPECT_THROW(boxes.Box<TDBEdit>("cmbDrCr"), std::logic_error);
  EXPECT_THROW(boxes.Box("EditNothing"), std::logic_error);

  // Every box has its caption, bound to it as its buddy.
  for (const char* name : {"cmbDrCr", "EditBillNo1", "EditBillDate", "EditNet", "lblBalance", "grpTransport"}) {
    ASSERT_NE(boxes.Caption(name), nullptr) << name;
    EXPECT_EQ(boxes.Caption(name)->buddy(), boxes.Box(name)) << name;
  }
  EXPECT_EQ(boxes.Caption("lblBalance")->text(), "Balance");
  // A Beside field without a caption gets no label at all, not an empty one.
  EXPECT_EQ(boxes.Caption("lblDay"), nullptr);

  // Across: type, number and date on one line, left to right; the day and the
  // balance beside their boxes; the amount on a row of its own.
  EXPECT_EQ(At(type).y(), At(number).y());
  EXPECT_LT(At(type).x(), At(number).x());
  EXPECT_LT(At(number).x(), At(date).x());
  EXPECT_GT(At(boxes.Box("lblDay")).x(), At(date).x());
  EXPECT_GT(At(net).y(), At(type).y());
  // NewRow goes back to the first column, so the amount lines up under the type.
  EXPECT_EQ(At(net).x(), At(type).x());
  EXPECT_GT(At(boxes.Box("lblBalance")).x(), At(net).x());
  EXPECT_GT(At(own).y(), At(net).y());
  EXPECT_GT(At(boxes.Box("EditLRDate")).x(), At(own).x());

  // A figure shows in its shape; a box and its caption hide together.
  boxes.ShowFigure("lblBalance", -363.3);
  // The sign becomes a suffix: a negative balance shows as its absolute value with Cr.
  EXPECT_EQ(boxes.Box<QLabel>("lblBalance")->text(), "363.30 Cr");
  boxes.SetShown("EditNet", false);
  // isVisible is also false under a hidden parent, so this proves something only because the panel
  // was shown above.
  EXPECT_FALSE(net->isVisible());
  EXPECT_FALSE(boxes.Caption("EditNet")->isVisible());

  // Typed in capitals, into the row.
  number->setFocus();
  // Selecting the text makes the typing replace S/5 instead of adding to it.
  number->selectAll();
  test::TypeText(number, "s/6");
  // Read with no Post in between: the box writes to the field as the text is typed.
  EXPECT_EQ(bill["BillNo1"].AsString(), "S/6");
}

}  // namespace
}  // namespace tarn
