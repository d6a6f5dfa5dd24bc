#include "vouchers/AdjustmentForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "vouchers/PayRecForm.h"
#include "vouchers/PayRecGSTForm.h"
#include "data/PayRecVocabulary.h"
#include "framework/GeneralFunction.h"
#include "testsupport/FocusWalk.h"
#include "framework/FormRegistry.h"
#include "testsupport/MainWindowFixture.h"
#include "vouchers/VoucherFixture.h"
#include "vouchers/BillWiseAdjustment.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class AdjustmentDialogs : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    IsBillToBill = true;
    s1 = Bill("S/1", "2024-05-01", 1000);
    s2 = Bill("S/2", "2024-05-10", 2000);
  }
  long long Bill(const char* no, const char* date, double net) {
    Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net) "
                   "VALUES (1, 2024, 'S', :p, :n, :d, 'Debit', :net)",
                   {{":p", TValue{debtor}}, {":n", TValue{std::string(no)}}, {":d", TValue{std::string(date)}},
                    {":net", TValue{net}}});
    return Data().LastInsertRowId();
  }
  // A new receipt of 1500 from the debtor into the bank on 15/10/2024, typed up to its amount.
  void TypeReceipt(TFormPayRec& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    Pick(form.cmbBankCash, "State Bank A/c");
    Pick(form.cmbParty, "Kulkarni Stores");
    form.EditDate->setDate(QDate(2024, 10, 15));
    form.EditAmount->setFocus();
    test::TypeText(form.EditAmount, "1500");
  }
  long long s1 = 0, s2 = 0;
};

// The main road: a receipt's amount is left, the bills are loaded, and the
// user splits it into a bill settled in part and an amount on account.
TEST_F(AdjustmentDialogs, AReceiptIsSplitAgainstABillAndOnAccountThroughTheDialogs) {
  TFormPayRec form(nullptr, "R");
  TypeReceipt(form);
  EXPECT_FALSE(form.btnShowAdj->isHidden());

  std::string pickList, totalShown;
  bool sawMismatch = false;
  test::WhenDialogShows("FormB2BAdjustment", [&](QWidget* d) {
    auto* dialog = static_cast<TFormB2BAdjustment*>(d);
    EXPECT_EQ(dialog->windowTitle(), "Adjustment");
    // The dialog shows with the keyboard in its rows.
    ASSERT_TRUE(test::WaitUntil([&] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
    test::WhenDialogShows("FormPendingHelp", [&](QWidget* p) {
      auto* list = static_cast<TFormPendingHelp*>(p);
      EXPECT_EQ(list->windowTitle(), "Pending Bill Help");
      for (int r = 0; r < list->cxGrid1->rowCount(); ++r)
        pickList += (r ? "; " : "") + list->cxGrid1->item(r, 1)->text().toStdString() + " " +
                    list->cxGrid1->item(r, 5)->text().toStdString();
      QTest::keyClick(list->cxGrid1, Qt::Key_Down);  // the second bill
      test::SaveScreen(list, "TFormPendingHelp");
      QTest::keyClick(list->cxGrid1, Qt::Key_Return);
    });
    Cell("Adjustment");  // the pick list opens and fills the row
    EXPECT_EQ(form.qAdj["ModuleNo"].AsString(), "S/2");
    EXPECT_DOUBLE_EQ(form.qAdj["Amount"].AsFloat(), 2000);
    Cell("1200");  // the amount (the number came from the list): only part of the bill
    // Closing now: the rows do not make the voucher's amount.
    test::EscToClose();
    sawMismatch = dialog->isVisible();
    if (!InCellEditor(QApplication::focusWidget())) QTest::keyClick(dialog->cxGrid1, Qt::Key_F2);  // typed again
    Cell("On A/c.");
    Cell("ADV");
    Cell("0");  // no amount: the row is refused and stays
    EXPECT_EQ(form.qAdj.State(), TDataSetState::dsInsert);
    QWidget* amount = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(amount)) e->clear();
    Cell("300");
    totalShown = dialog->TotalText();
    test::SaveScreen(dialog, "TFormB2BAdjustment");
    test::EscToClose();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrOk);
    boxes.Expect(kAdjustmentMismatch, mrOk);
    boxes.Expect(kAdjustmentAmountRequired, mrOk);
    QTest::keyClick(form.EditAmount, Qt::Key_Return);
  }
  EXPECT_EQ(pickList, "S/1 1000.00; S/2 2000.00");
  EXPECT_TRUE(sawMismatch);
  EXPECT_EQ(totalShown, "1500.00");
  EXPECT_FALSE(form.cmbParty->isEnabled());  // the account and amount stay with their rows
  EXPECT_FALSE(form.EditAmount->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form.actSave->trigger();
  }
  EXPECT_EQ(Rows("SELECT TypeID, Nz(ModuleName, ''), Nz(ModuleNo, ''), Amount FROM trn_PayRecAdj ORDER BY mainID"),
            "Adjustment|SALE|S/2|1200; On A/c.||ADV|300");
  EXPECT_EQ(Rows("SELECT BillNo1, Nz(AdjAmt, 0) FROM trn_Sale ORDER BY mainID"), "S/1|0; S/2|1200");

  // Opened again, the rows show as saved and change nothing.
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form.ActBack->trigger();
  }
  form.actEdit->trigger();
  ASSERT_TRUE(form.ProcessTabShowing());
  std::string viewed;
  test::WhenDialogShows("FormB2BAdjustment", [&](QWidget* d) {
    auto* dialog = static_cast<TFormB2BAdjustment*>(d);
    EXPECT_TRUE(dialog->ViewOnly);
    viewed = dialog->TotalText();
    EXPECT_FALSE(dialog->cxGrid1->model()->flags(dialog->cxGrid1->model()->index(0, 0)) & Qt::ItemIsEditable);
    QTest::keyClick(dialog->cxGrid1, Qt::Key_Escape);
  });
  form.btnShowAdj->click();
  EXPECT_EQ(viewed, "1500.00");
  EXPECT_EQ(form.qMain.State(), TDataSetState::dsBrowse);
}

// A row refused as it is left by a click on another row is told in a real
// box and kept, the cursor back on it, for correction: the dialog, the voucher
// and its save go on.
TEST_F(AdjustmentDialogs, ARowRefusedAsAClickLeavesItIsToldAndKeptForCorrection) {
  TFormPayRec form(nullptr, "R");
  TypeReceipt(form);
  test::TUserDriver user;
  user.boxes.Expect(kLoadAdjustments, mrOk);
  user.boxes.Expect(kAdjustmentAmountRequired, mrOk);
  test::WalkRefusedAdjustmentRow(user, "FormB2BAdjustment", "FormPendingHelp", [&] { user.Enter(); });
  Save(form);
  EXPECT_EQ(Rows("SELECT TypeID, Nz(ModuleName, ''), Nz(ModuleNo, ''), Amount FROM trn_PayRecAdj ORDER BY mainID"),
            "Adjustment|SALE|S/2|1200; On A/c.||ADV|300");
}

// A receipt typed by keys alone from the main window's menu to Save (Alt+T,
// the payment/receipt entries and the GST era's voucher by Down, Right and
// Enter; Insert on its list), its bill-wise rows changed by keys and by a
// click, the refused row's box answered: the rows and the balances are
// stored, and the next voucher shows the accounts it takes over at their
// balances in the ledger.
TEST_F(AdjustmentDialogs, AReceiptTypedByKeysAloneStoresItsRowsAndTheNextShowsTheLedgersBalances) {
  RegisterPayRecGSTFormRunner();
  std::unique_ptr<TFormMain> window;
  test::OpenMainWindow(window, dir.path());
  bool walked = false;
  test::WhenDialogShows("FormPayRecGST", [&](QWidget* dialog) {
    auto* form = qobject_cast<TFormPayRec*>(dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->parentWidget(), window.get());
    test::TUserDriver user;
    ASSERT_FALSE(form->ProcessTabShowing());
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    ASSERT_TRUE(test::ChooseIn(user, "cmbTag", "Receipt"));
    ASSERT_TRUE(test::EnterTo(user, "EditDate"));
    user.Type("15102024");
    ASSERT_TRUE(test::ChooseIn(user, "cmbBankCash", "State Bank A/c"));
    ASSERT_TRUE(test::ChooseIn(user, "cmbParty", "Kulkarni Stores"));
    ASSERT_TRUE(test::EnterTo(user, "EditAmount"));
    user.Type("1500");
    user.boxes.Expect(kLoadAdjustments, mrOk);
    user.boxes.Expect(kAdjustmentAmountRequired, mrOk);
    test::WalkRefusedAdjustmentRow(user, "FormB2BAdjustment", "FormPendingHelp", [&] { user.Enter(); });
    ASSERT_TRUE(test::EnterTo(user, "EditRemark1"));
    user.Type("Bills S/2 and advance");
    ASSERT_TRUE(test::EnterTo(user, "btnSave"));
    user.boxes.Expect(kSureToSave, mrOk);
    user.Press(Qt::Key_Space);
    EXPECT_EQ(user.Shown(), (std::vector<std::string>{kLoadAdjustments, "Adjustment", "Pending Bill Help",
                                                      kAdjustmentAmountRequired, kSureToSave}));
    // The next voucher, on the same accounts.
    ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    ASSERT_EQ(form->cmbBankCash->currentText(), "State Bank A/c");
    ASSERT_EQ(form->cmbParty->currentText(), "Kulkarni Stores");
    EXPECT_EQ(form->BankCashBalText(), DrCrText(Balance(bank)));
    EXPECT_EQ(form->PartyBalText(), DrCrText(Balance(debtor)));
    walked = true;
    Close(*form, false);
  });
  test::TUserDriver user;
  test::ChooseTransaction(user, *window, "Payment/Receipt", "ActTra_PayRecGST");
  EXPECT_TRUE(test::WaitUntil([&] { return walked; }));
  EXPECT_EQ(Rows("SELECT Tag, PayDate, BankCashID = " + std::to_string(bank) + ", PartyID = " + std::to_string(debtor) +
                 ", Amount, Remark1 FROM trn_PayRec"),
            "R|2024-10-15|1|1|1500|Bills S/2 and advance");
  EXPECT_EQ(Rows("SELECT TypeID, Nz(ModuleName, ''), Nz(ModuleNo, ''), Amount FROM trn_PayRecAdj ORDER BY mainID"),
            "Adjustment|SALE|S/2|1200; On A/c.||ADV|300");
  EXPECT_EQ(Rows("SELECT BillNo1, Nz(AdjAmt, 0) FROM trn_Sale ORDER BY mainID"), "S/1|0; S/2|1200");
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();
  window.reset();
  ClearFormRunners();
}

// Without the option a voucher with no rows never asks; a tax payment never loads bills.
TEST_F(AdjustmentDialogs, TheBillsAreOfferedOnlyWhereTheyMayBeAdjusted) {
  IsBillToBill = false;
  TFormPayRec form(nullptr, "R");
  form.show();
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);
  Pick(form.cmbBankCash, "State Bank A/c");
  Pick(form.cmbParty, "Kulkarni Stores");
  form.EditAmount->setFocus();
  test::TypeText(form.EditAmount, "100");
  {
    TExpectBoxes boxes;  // no "Load Adjustments"
    QTest::keyClick(form.EditAmount, Qt::Key_Return);
  }
  EXPECT_TRUE(form.btnShowAdj->isHidden());
}

}  // namespace
}  // namespace tarn
