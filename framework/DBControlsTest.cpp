#include "framework/DBControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "testsupport/TestSupport.h"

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

}  // namespace
}  // namespace tarn
