#include "framework/DBControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QWidget>

#include "testsupport/TestSupport.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

// A rate box and a name box on one small window, as a master's page has them.
TEST(DBEdit, ANumberShowsInItsFormatUntilTheBoxIsEnteredAndTypedAsItIs) {
  TDataSet item;
  item.AddFieldDef("ItemName", TFieldType::ftString, 30);
  item.AddFieldDef("SaleRate", TFieldType::ftFloat);
  SetDisplayFormats(item, {{"SaleRate", "0.00"}});
  item.Open();
  item.Append();
  item["ItemName"].SetAsString("Cotton Yarn");
  item["SaleRate"].SetAsFloat(60);
  item.Post();

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* name = new TDBEdit(item, "ItemName", &window);
  auto* rate = new TDBEdit(item, "SaleRate", &window);
  layout->addWidget(name);
  layout->addWidget(rate);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  name->setFocus();
  EXPECT_EQ(rate->text(), "60.00");
  EXPECT_TRUE(rate->alignment() & Qt::AlignRight);
  EXPECT_TRUE(name->alignment() & Qt::AlignLeft);

  // Entered by Tab: the value as typed, all of it selected, so typing replaces it.
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(rate->hasFocus());
  EXPECT_EQ(rate->text(), "60");
  test::TypeText(rate, "75.5");
  EXPECT_EQ(item["SaleRate"].AsFloat(), 75.5);
  EXPECT_EQ(rate->text(), "75.5");
  QTest::keyClick(rate, Qt::Key_Backtab);
  ASSERT_TRUE(name->hasFocus());
  EXPECT_EQ(rate->text(), "75.50");
  item.Post();
  EXPECT_EQ(rate->text(), "75.50");
}

// A date box takes a date typed into it with its separators or without, the
// box that may stay empty as the one that holds a date; left untouched, the
// empty box stays empty.
TEST(DBDateEdit, ADateIsTakenAsItIsTypedAlsoIntoAnEmptyBox) {
  const struct {
    bool blankable;
    const char* typed;
    QDate stored;  // null: no date
  } cases[] = {
      {true, "16072026", QDate(2026, 7, 16)}, {true, "16/07/2026", QDate(2026, 7, 16)},
      {true, "5/7/2026", QDate(2026, 7, 5)},  {true, "", QDate()},
      {false, "16/07/2026", QDate(2026, 7, 16)}, {false, "01082026", QDate(2026, 8, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.blankable ? " (may stay empty)" : ""));
    TDataSet note;
    note.AddFieldDef("RefNo", TFieldType::ftString, 13);
    note.AddFieldDef("RefDate", TFieldType::ftDate);
    note.Open();
    note.Append();
    if (!c.blankable) note["RefDate"].SetAsDate(QDate(2024, 4, 1));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* number = new TDBEdit(note, "RefNo", &window);
    auto* date = new TDBDateEdit(note, "RefDate", c.blankable, &window);
    auto* after = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{number, date, after}) layout->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    number->setFocus();
    test::TUserDriver user;
    user.Type("INV-7");
    user.Tab();
    ASSERT_TRUE(test::TUserDriver::FocusReaches(date));
    user.Type(c.typed);
    user.Click(after);
    ASSERT_TRUE(test::TUserDriver::FocusReaches(after));
    if (c.stored.isNull()) {
      EXPECT_TRUE(note["RefDate"].IsNull());
      EXPECT_EQ(date->text().trimmed(), "");
    } else {
      EXPECT_EQ(note["RefDate"].AsDate().toString("dd/MM/yyyy"), c.stored.toString("dd/MM/yyyy"));
      EXPECT_EQ(date->text(), c.stored.toString("dd/MM/yyyy"));
    }
    note.Post();
    EXPECT_EQ(note["RefNo"].AsString(), "INV-7");
  }
}

}  // namespace
}  // namespace tarn
