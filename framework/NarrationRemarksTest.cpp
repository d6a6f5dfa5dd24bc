/*
 * Checks ExecuteRemarks against a small runner registered as TFormRemarks, which notes the module
 * code and, when told to, puts a remark on the clipboard and sets Chosen. The one test makes three
 * calls on the same record: without keyboard focus, with a form closed without a choice, and with
 * a choice.
 */
#include "framework/NarrationRemarks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "framework/DBControls.h"
#include "framework/FormRegistry.h"
#include "platform/DataSet.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// The runners and the main widget are registered outside the fixture, so both are reset around the
// test; the widget is detached in TearDown, before the member is destroyed.
class NarrationRemarks : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFormRunners();
    SetFormMainWidget(&mainForm);
  }
  void TearDown() override {
    ClearFormRunners();
    SetFormMainWidget(nullptr);
  }
  QWidget mainForm;
};

TEST_F(NarrationRemarks, AChosenRemarkIsAppendedToTheNarration) {
  TDataSet data;
  data.AddFieldDef("Narration", TFieldType::ftString, 200);
  data.Open();
  data.Append();
  data.FieldByName("Narration").SetAsString("Paid by cheque");
  // Posted, so that the record rests in dsBrowse and the later switch to dsEdit can be seen.
  data.Post();
  QWidget voucher;
  auto* layout = new QVBoxLayout(&voucher);
  auto* other = new QLineEdit(&voucher);
  auto* narration = new TDBEdit(data, "Narration", &voucher);
  layout->addWidget(other);
  layout->addWidget(narration);
  voucher.show();
  voucher.activateWindow();
  // hasFocus() needs an active window, so the test waits for it before relying on focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&voucher));

  bool choose = true;
  std::vector<std::string> modules;
  RegisterFormRunner("TFormRemarks", [&](QWidget*, const TLaunchArgs& args) {
    modules.push_back(args.ModuleCode);
    if (choose) {
      QApplication::clipboard()->setText(" as agreed");
      *args.Chosen = true;
    }
  });
  TExpectBoxes boxes;
  other->setFocus();
  ExecuteRemarks("SALE", narration);  // the narration does not have the keyboard
  EXPECT_TRUE(modules.empty());

  narration->setFocus();
  ASSERT_TRUE(narration->hasFocus());
  choose = false;
  ExecuteRemarks("SALE", narration);
  EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(data.FieldByName("Narration").AsString(), "Paid by cheque");

  choose = true;
  ExecuteRemarks("PURC", narration);
  // The unfocused call left no entry: the list holds the call without a choice and the one with
  // it.
  EXPECT_EQ(modules, (std::vector<std::string>{"SALE", "PURC"}));
  EXPECT_EQ(data.State(), TDataSetState::dsEdit);
  EXPECT_EQ(data.FieldByName("Narration").AsString(), "Paid by cheque as agreed");
  EXPECT_EQ(narration->text(), "Paid by cheque as agreed");
  EXPECT_EQ(narration->cursorPosition(), narration->text().size());
}

}  // namespace
}  // namespace tarn
