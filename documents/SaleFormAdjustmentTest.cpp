#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "documents/BillAdjustmentForm.h"
#include "documents/SaleForm.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::RowsText;
using test::TExpectBoxes;

// Every adjustments dialog that shows while it lives is handed to act (which
// closes it), with the grid column the sale form was on when it opened. A
// dialog that shows while none is expected is counted and closed at once.
class TAdjustmentDialogs {
 public:
  TAdjustmentDialogs(TFormSale& form, std::function<void(TFormBillAdjustment&)> act) : form_(form), act_(std::move(act)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(10);
  }
  int count = 0;
  std::string openedAfter;  // the field of the grid column

 private:
  void Look() {
    auto* dialog = qobject_cast<TFormBillAdjustment*>(QApplication::activeModalWidget());
    if (busy_ || !dialog || !dialog->isVisible()) return;
    busy_ = true;
    ++count;
    const int column = form_.cxGrid1->currentIndex().column();
    openedAfter = form_.qDetail.Fields(static_cast<size_t>(column)).FieldName();
    if (act_) act_(*dialog);
    if (dialog->isVisible()) dialog->reject();
    busy_ = false;
  }
  TFormSale& form_;
  std::function<void(TFormBillAdjustment&)> act_;
  QTimer poll_;
  bool busy_ = false;
};

class SaleFormAdjustment : public test::SaleFormFixture {
 protected:
  static QWidget* Focus() { return QApplication::focusWidget(); }
};

TEST_F(SaleFormAdjustment, LeavingTheRateOpensTheLinesAdjustmentsAndTheSavedLineKeepsThem) {
  System().ExecSQL(
      "UPDATE mst_Firm SET IsAdd1 = 'Yes', Add1 = 'Freight', IsLess1 = 'Yes', Less1 = 'Discount' WHERE FirmID = 1");
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeInCell(f.cxGrid1, "Cotton");
  TypeInCell(f.cxGrid1, "10");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
  {
    TAdjustmentDialogs dialogs(f, [&](TFormBillAdjustment& d) {
      EXPECT_EQ(d.windowTitle(), "Sale Adjustments...");
      EXPECT_NE(qobject_cast<TFormSaleAdjustment*>(&d), nullptr);
      EXPECT_EQ(d.parentWidget(), &f);
      EXPECT_TRUE(d.Row("Add1")->isVisible() && d.Row("Less1")->isVisible());
      for (const char* hidden : {"Add2", "Add3", "Add4", "Add5", "Add6", "Less2"})
        EXPECT_FALSE(d.Row(hidden)->isVisible()) << hidden;
      EXPECT_EQ(d.Caption("Add1")->text(), "Freight");
      EXPECT_EQ(d.Caption("Less1")->text(), "Discount");
      EXPECT_EQ(d.EditAmount->text(), "1000.00");
      EXPECT_EQ(d.EditGross->text(), "1000.00");
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      // The dialog's first box takes the keyboard once the window is shown, which a busy machine delays.
      ASSERT_TRUE(test::WaitUntil([&] { return Focus() == d.PercentEdit("Add1"); }));
      // 10 % freight: its amount and the gross at once.
      QTest::keyClicks(Focus(), "10");
      QTest::keyClick(Focus(), Qt::Key_Tab);
      EXPECT_EQ(d.AmountEdit("Add1")->text(), "100.00");
      EXPECT_EQ(d.EditGross->text(), "1100.00");
      EXPECT_EQ(f.qDetail.FieldByName("Gross").AsFloat(), 1100);
      ASSERT_EQ(Focus(), d.AmountEdit("Add1"));
      QTest::keyClick(Focus(), Qt::Key_Tab);
      ASSERT_EQ(Focus(), d.PercentEdit("Less1"));
      QTest::keyClicks(Focus(), "5");
      QTest::keyClick(Focus(), Qt::Key_Tab);
      EXPECT_EQ(d.AmountEdit("Less1")->text(), "50.00");
      EXPECT_EQ(d.EditGross->text(), "1050.00");
      // A percentage of 0 leaves the amount as it stood; the amount is then typed.
      QTest::keyClick(Focus(), Qt::Key_Backtab);
      ASSERT_EQ(Focus(), d.PercentEdit("Less1"));
      QTest::keyClicks(Focus(), "0");
      QTest::keyClick(Focus(), Qt::Key_Tab);
      EXPECT_EQ(d.AmountEdit("Less1")->text(), "50.00");
      ASSERT_EQ(Focus(), d.AmountEdit("Less1"));
      QTest::keyClicks(Focus(), "30");
      test::SaveScreen(&d, "TFormSaleAdjustment");
      QTest::keyClick(Focus(), Qt::Key_Escape);  // closing takes the amount being typed
    });
    TypeInCell(f.cxGrid1, "100");
    EXPECT_EQ(dialogs.count, 1);
    EXPECT_EQ(dialogs.openedAfter, "Rate");
  }
  // The values stay in the line and the grid goes on past the rate.
  EXPECT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "TotalAdjust"));
  // The additions are no grid columns: the line holds them.
  EXPECT_DOUBLE_EQ(f.qDetail.FieldByName("Add1").AsFloat(), 100);
  EXPECT_DOUBLE_EQ(f.qDetail.FieldByName("Less1").AsFloat(), 30);
  EXPECT_EQ(Cell(f, 0, "TotalAdjust"), "70.00");
  EXPECT_EQ(Cell(f, 0, "Gross"), "1070.00");
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  Save(f);
  EXPECT_EQ(RowsText(Data(), "SELECT Rate, Amount, AddPer1, Add1, LessPer1, Less1, TotalAdjust, Gross FROM trn_SaleDetail"),
            "100|1000|10|100|0|30|70|1070");
  LeaveUntouched(f);
}

TEST_F(SaleFormAdjustment, AFirmWithoutAdditionsOrDeductionsGetsNoDialog) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TAdjustmentDialogs dialogs(f, nullptr);
  TypeLine(f, "Cotton", "10", "100");
  TypeLine(f, "Steel", "2", "");
  EXPECT_EQ(dialogs.count, 0);
  EXPECT_EQ(f.qDetail.RecordCount(), 2);
  Abandon(f);
}

TEST_F(SaleFormAdjustment, ATaxInclusiveFirmGetsTheDialogAfterTheIncludeTaxRate) {
  System().ExecSQL("UPDATE mst_Firm SET IsIncludeTax = 'Yes', IsAdd2 = 'Yes', Add2 = 'Freight' WHERE FirmID = 1");
  TFormSale f(nullptr, "S");
  ASSERT_TRUE(f.Options.includeTax);
  StartLocalBill(f);
  TypeInCell(f.cxGrid1, "Cotton");
  TypeInCell(f.cxGrid1, "10");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "xRate"));
  TAdjustmentDialogs dialogs(f, [](TFormBillAdjustment& d) {
    EXPECT_TRUE(d.Row("Add2")->isVisible());
    EXPECT_FALSE(d.Row("Add1")->isVisible());
  });
  TypeInCell(f.cxGrid1, "112");
  EXPECT_EQ(dialogs.count, 1);
  EXPECT_EQ(dialogs.openedAfter, "xRate");
  // The rate before tax is derived, never typed: the grid passes over it.
  EXPECT_NE(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
  Abandon(f);
}

}  // namespace
}  // namespace tarn
