/*
 * Drives the settings form with key presses and button clicks, then checks what its grids show,
 * which rows reach trn_Setup and which menu actions end up visible. The tests share one shape:
 * seed rows or open a year if needed, build the form, which loads the answers at once, press keys
 * and close. Expected message boxes are lined up before the closing step, because the question is
 * asked while that step is being handled. Menu state outlives a form, so it is reset before each
 * test.
 */
#include "shell/SetupForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TFirmYearFixture;

// A key where the keyboard sends it: the focused control.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Null unless one of the program's windows is active, which is why Form waits for activation.
  // The ASSERT below leaves only this helper; the test that called it goes on.
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no control has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

class SetupForm : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    MainFormState().Reset();
  }
  // The caller owns the form, which has no parent widget. The wait is checked with EXPECT because
  // a fatal ASSERT cannot be used in a function that returns a value.
  std::unique_ptr<TFormSetup> Form(int groupID) {
    auto f = std::make_unique<TFormSetup>(nullptr, groupID);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // The questions grid as the user reads it: "description=value" joined by "; ".
  static std::string Shown(const TFormSetup& f) {
    std::string text;
    for (int r = 0; r < f.tblDetail.rowCount(); ++r) {
      if (r) text += "; ";
      text += f.tblDetail.item(r, 0)->text().toStdString() + "=" + f.tblDetail.item(r, 1)->text().toStdString();
    }
    return text;
  }
  // Needs a current row in the questions grid: with none, row() is -1 and item() gives null. The
  // form makes row 0 current whenever the category shown has questions.
  static std::string CurrentValue(const TFormSetup& f) {
    return f.tblDetail.item(f.GridDetail->currentIndex().row(), 1)->text().toStdString();
  }
  // Writes straight to the table for firm 1, so it must run before Form, whose constructor reads
  // the rows.
  void Store(int setupID, int groupID, const std::string& value) {
    Data().Execute("INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (:s, 1, :g, :v)",
                   {{":s", TValue{static_cast<long long>(setupID)}},
                    {":g", TValue{static_cast<long long>(groupID)}},
                    {":v", TValue{value}}});
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
};

TEST_F(SetupForm, OpensOnTheFirstCategoryWithItsDefaults) {
  auto f = Form(0);
  EXPECT_EQ(f->windowTitle(), "Setup");
  EXPECT_EQ(f->tblGroup.headerData(0, Qt::Horizontal).toString(), "Category");
  EXPECT_EQ(f->LblHint->text(), "  Press Enter for Change Value  ");
  EXPECT_TRUE(f->LblHint->font().bold());
  EXPECT_EQ(f->GridGroup->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(f->GridDetail->editTriggers(), QAbstractItemView::NoEditTriggers);
  ASSERT_EQ(f->tblGroup.rowCount(), 6);
  EXPECT_TRUE(f->GridGroup->hasFocus());
  EXPECT_EQ(f->GridGroup->currentIndex().row(), 0);
  EXPECT_EQ(f->tblDetail.rowCount(), 8);
  EXPECT_EQ(f->tblDetail.item(0, 0)->text().toStdString(), "Amount in Indian Format ? (99,99,999.99)");
  test::SaveScreen(f.get(), "TFormSetup");

  // Moving to another category shows only its questions, from the first.
  Press(Qt::Key_End, Qt::ControlModifier);
  // Ctrl+End lands on the last category, 6, whose questions 20 to 22 stand at their defaults.
  EXPECT_EQ(Shown(*f),
            "Payment/Receipt Entry Style ?=One; Voucher Number Auto in Receipt ?=No; "
            "Cheque Number Auto in Payment ?=No");
  EXPECT_EQ(f->GridDetail->currentIndex().row(), 0);
}

TEST_F(SetupForm, EnterChangesAnAnswerEscGoesBackAndCloseSavesEveryQuestion) {
  auto f = Form(0);
  QSignalSpy finished(f.get(), &QDialog::finished);
  Press(Qt::Key_Down);  // Trading A/c.
  // Enter on the categories only moves the focus; no answer changes until Enter is pressed on a
  // question.
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->GridDetail->hasFocus());
  EXPECT_EQ(Shown(*f), "Amount in Indian Format ? (99,99,999.99)=No; Print Signature Panel ?=No");
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);  // question 10
  EXPECT_EQ(CurrentValue(*f), "Yes");
  EXPECT_TRUE(f->GridDetail->hasFocus());
  Press(Qt::Key_Escape);
  EXPECT_TRUE(f->GridGroup->hasFocus());
  EXPECT_TRUE(f->isVisible());
  Press(Qt::Key_Escape);  // never closes
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(finished.count(), 0);

  // The payment/receipt style, twice.
  Press(Qt::Key_End, Qt::ControlModifier);
  // The first Enter only moves to the questions; the next two step One to Two, then Two to Four.
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  EXPECT_EQ(CurrentValue(*f), "Four");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_Setup"), "0");  // nothing written yet

  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  Press(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(finished.count(), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(boxes.Shown()[0].buttons, mbOKCancel);
  // All 22 questions are written, the untouched ones with their defaults, and none twice.
  EXPECT_EQ(Rows("SELECT count(*), count(DISTINCT SetupID) FROM trn_Setup WHERE FirmID=1"), "22|22");
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup WHERE cValue <> 'No' ORDER BY SetupID"), "10|Yes; 20|Four");
  EXPECT_TRUE(MainFormState().ActionVisible("ActTra_nCashReceipt"));
  EXPECT_FALSE(MainFormState().ActionVisible("ActTra_PayRecGen"));
}

TEST_F(SetupForm, TheLedgerCategoryWritesOnlyItsOwnQuestions) {
  // Question 1 belongs to category 1, which a form opened for category 5 does not hold, so this
  // row must come through the save unchanged.
  Store(1, 1, "Yes");
  auto f = Form(5);
  ASSERT_EQ(f->tblGroup.rowCount(), 1);
  EXPECT_EQ(f->tblGroup.item(0)->text().toStdString(), "Ledger");
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);  // question 16
  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  f->btnClose->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup ORDER BY SetupID"), "1|Yes; 16|Yes; 17|No; 18|No; 19|No");
}

TEST_F(SetupForm, AnOddStoredValueIsShownAsItIsUntilEnter) {
  // Neither stored value is one that Enter could produce; loading takes the text unchecked.
  Store(21, 6, "Auto");
  Store(20, 6, "Six");
  auto f = Form(6);
  EXPECT_EQ(Shown(*f),
            "Payment/Receipt Entry Style ?=Six; Voucher Number Auto in Receipt ?=Auto; "
            "Cheque Number Auto in Payment ?=No");
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  // Six is outside the cycle, so it steps to One, just as Auto below steps to No.
  EXPECT_EQ(CurrentValue(*f), "One");
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(CurrentValue(*f), "No");
  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  Press(Qt::Key_C, Qt::AltModifier);
  // Rows 20 and 21 are updated in place; 22 had no row and is inserted with its default.
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup ORDER BY SetupID"), "20|One; 21|No; 22|No");
}

TEST_F(SetupForm, ClosingWithoutAChangeAsksNothingAndCancelDiscards) {
  {
    auto f = Form(0);
    // Enter and Esc only move the focus here, so the answers still count as unchanged.
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    Press(Qt::Key_C, Qt::AltModifier);  // no box: TExpectBoxes would fail it
    EXPECT_FALSE(f->isVisible());
  }
  {
    auto f = Form(0);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    TExpectBoxes boxes;
    // Cancel still closes the form; it drops the toggles of questions 1 and 2 instead of writing
    // them.
    boxes.Expect("Sure To Save ?", mrCancel);
    f->btnClose->click();
    EXPECT_FALSE(f->isVisible());
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_Setup"), "0");
  EXPECT_FALSE(MainFormState().MenuVisible("Payment/Receipt"));  // as it was

  // The window's own close button asks as Close does.
  auto f = Form(4);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  // close() reaches closeEvent without passing through the Close action, so this covers the other
  // way into the same question.
  EXPECT_TRUE(f->close());
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup ORDER BY SetupID"), "13|Yes; 14|No; 15|No");
}

TEST_F(SetupForm, SavingThePaymentCategoryBeforeTwentyNineteenShowsTheOldButtons) {
  AddYear(2018);
  // The year must be open before the save, which hands CurrentFromYear and the stored style to the
  // menu rules.
  OpenYear(1, 2018);
  auto f = Form(6);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);  // Two
  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  Press(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(Rows("SELECT cValue FROM trn_Setup WHERE SetupID=20"), "Two");
  const auto& m = MainFormState();
  EXPECT_TRUE(m.ActionVisible("ActTra_Payment"));
  EXPECT_TRUE(m.ActionVisible("ActTra_Receipt"));
  EXPECT_FALSE(m.ActionVisible("ActTra_nReceipt"));
  EXPECT_FALSE(m.ActionVisible("ActTra_nPayment"));
  EXPECT_FALSE(m.MenuVisible("Payment/Receipt"));
}

TEST_F(SetupForm, AFailedSaveIsReportedAndTheFormStaysWithItsAnswers) {
  Data().ExecSQL(
      "CREATE TRIGGER setup_locked BEFORE INSERT ON trn_Setup BEGIN SELECT RAISE(ABORT, 'setup is locked'); END");
  // Taken after the trigger is created, so the trigger itself does not show up as a difference.
  const std::string before = test::DatabaseDump(Data());
  auto f = Form(1);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  {
    TExpectBoxes boxes;
    // The table has no rows, so the save's first UPDATE matches nothing and the INSERT after it
    // hits the trigger; the error box therefore follows the question.
    boxes.Expect("Sure To Save ?", mrOk).Expect("setup is locked", mrOk);
    Press(Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtError);
  }
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(CurrentValue(*f), "Yes");

  // Once the table takes rows again, the same answers are saved.
  Data().ExecSQL("DROP TRIGGER setup_locked");
  TExpectBoxes boxes;
  boxes.Expect("Sure To Save ?", mrOk);
  Press(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(f->isVisible());
  // The failed save left the answers marked as changed, so closing asked again. The eight rows are
  // category 1, and question 1 is the only Yes.
  EXPECT_EQ(Rows("SELECT count(*), sum(cValue = 'Yes') FROM trn_Setup"), "8|1");
}

}  // namespace
}  // namespace tarn
