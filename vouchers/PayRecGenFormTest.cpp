#include "vouchers/PayRecGenForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QMainWindow>
#include <QTest>

#include "books/BookDrillDown.h"
#include "framework/FormRegistry.h"
#include "documents/SaleBillChecks.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainActions.h"
#include "shell/MainFormState.h"
#include "shell/MainMenus.h"
#include "shell/NewTransaction.h"
#include "vouchers/AdjustmentForms.h"
#include "vouchers/PayRecGSTForm.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFixture.h"
#include "vouchers/VoucherFormRunners.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class PayRecGenForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    discount = Account("Discount A/c", 11);
  }
  void TearDown() override {
    IsAgentRequired = false;
    TVoucherFixture::TearDown();
  }
  std::unique_ptr<TFormPayRecGen> Form(const std::string& mode = "", int mainID = 0, bool editAllowed = false) {
    auto f = std::make_unique<TFormPayRecGen>(nullptr, mode, mainID, editAllowed);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // A new payment PV-1 of 15 Oct 2024 from the bank to Mehta Traders, bill to
  // bill, whose purchase P/1 of 6000 it may settle.
  std::unique_ptr<TFormPayRecGen> NewBillToBillPayment() {
    IsBillToBill = true;
    Purchase("P/1", "2024-05-01", 6000);
    auto form = Form();
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    Type(form->EditVoucherNo, "PV-1");
    form->EditDate->setDate(QDate(2024, 10, 15));
    Pick(form->cmbBankCash, "State Bank A/c");
    Pick(form->cmbParty, "Mehta Traders");
    return form;
  }
  void Setup(int id, const char* value) {
    Data().Execute("INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (:id, 1, 6, :v)",
                   {{":id", TValue{static_cast<long long>(id)}}, {":v", TValue{std::string(value)}}});
  }
  long long Purchase(const char* no, const char* date, double net) {
    Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net) "
                   "VALUES (1, 2024, 'P', :p, :n, :d, 'Debit', :net)",
                   {{":p", TValue{creditor}}, {":n", TValue{std::string(no)}}, {":d", TValue{std::string(date)}},
                    {":net", TValue{net}}});
    return Data().LastInsertRowId();
  }
  long long Voucher(const char* category, const char* tag, long long bankCash, const char* extra = "",
                    const char* values = "") {
    Data().Execute(std::string("INSERT INTO trn_PayRec (FirmID, FinYearID, Category, Tag, SrNo1, PayDate, "
                               "BankCashID, PartyID, Amount, Net, TaxType") +
                       extra + ") VALUES (1, 2024, :c, :t, 'V1', '2024-05-01', :b, :p, 100, 100, 'None'" + values +
                       ")",
                   {{":c", TValue{std::string(category)}},
                    {":t", TValue{std::string(tag)}},
                    {":b", TValue{bankCash}},
                    {":p", TValue{debtor}}});
    return Data().LastInsertRowId();
  }
  // Which of the accounts the box offers.
  static std::string Offered(QComboBox* box, std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names)
      if (box->findText(name) >= 0) out += (out.empty() ? "" : "; ") + std::string(name);
    return out;
  }
  long long discount = 0;
};

// The main road: a payment to a creditor typed by keys, its cheque number
// proposed, two bills settled and the difference booked as an internal
// journal; the voucher, its rows, the bills and the ledger agree.
TEST_F(PayRecGenForm, APaymentSettlesTwoBillsWithAnInternalJournalAndTheLedgerAgrees) {
  IsBillToBill = true;
  Setup(kAutoChequeNumberSetupID, "Yes");
  Voucher(payrec::kCategoryGST, "P", bank, ", ChqNo", ", '000123'");  // the bank's last cheque, of any category
  Data().Execute("UPDATE trn_PayRec SET Amount = 0, Net = 0");             // that moves no balance here
  Purchase("P/1", "2024-05-01", 6000);
  Purchase("P/2", "2024-05-20", 5000);
  Purchase("P/3", "2024-12-01", 900);  // dated after the voucher: not offered

  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Payment/Receipt");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->cmbTag->currentText(), "Payment");
  EXPECT_TRUE(form->cmbTag->isEnabled());
  // No tax of any kind on this voucher: no tax type or payee is asked.
  EXPECT_EQ(form->cmbTaxType, nullptr);
  EXPECT_EQ(form->cmbPayeeType, nullptr);
  EXPECT_EQ(form->findChild<QWidget*>("cmbTaxType"), nullptr);
  EXPECT_TRUE(form->lblNote->isHidden());
  Type(form->EditVoucherNo, "PV-1");
  form->EditDate->setDate(QDate(2024, 10, 15));
  Pick(form->cmbBankCash, "State Bank A/c");
  EXPECT_EQ(form->EditChqNo->text(), "124");
  EXPECT_FALSE(form->EditBankName->isEnabled());  // a payment has no payer's bank
  EXPECT_EQ(form->BankCashBalText(), "5000.00 Dr");
  Pick(form->cmbParty, "Mehta Traders");
  EXPECT_EQ(form->PartyBalText(), "13900.00 Cr");  // the opening and the three bills
  Type(form->EditAmount, "10000");

  std::string pickList, figures, afterClose;
  test::WhenDialogShows("FormB2BGenAdjustment", [&](QWidget* d) {
    auto* dialog = static_cast<TFormB2BGenAdjustment*>(d);
    EXPECT_EQ(dialog->windowTitle(), "Adjustment");
    EXPECT_EQ(dialog->Edit_Received->text(), "10000.00");
    dialog->cxGrid1->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
    test::WhenDialogShows("FormPendingHelp", [&](QWidget* p) {
      auto* list = static_cast<TFormPendingHelp*>(p);
      for (int r = 0; r < list->cxGrid1->rowCount(); ++r)
        pickList += (r ? "; " : "") + list->cxGrid1->item(r, 1)->text().toStdString() + " " +
                    list->cxGrid1->item(r, 5)->text().toStdString();
      QTest::keyClick(list->cxGrid1, Qt::Key_Return);  // the first bill
    });
    Cell("Adjustment");
    Cell("");  // its outstanding amount as it came
    test::WhenDialogShows("FormPendingHelp", [&](QWidget* p) {
      auto* list = static_cast<TFormPendingHelp*>(p);
      QTest::keyClick(list->cxGrid1, Qt::Key_Down);
      QTest::keyClick(list->cxGrid1, Qt::Key_Return);
    });
    Cell("Adjustment");
    Cell("");
    // Out of the grid: the journal takes what the bills leave over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return dialog->Edit_JV->hasFocus(); }));
    figures = dialog->Edit_Received->text().toStdString() + " " + dialog->Edit_Billing->text().toStdString() + " " +
              dialog->Edit_JV->text().toStdString() + " " + dialog->Edit_Diff->text().toStdString();
    Pick(dialog->CmbParty, "Discount A/c");
    test::SaveScreen(dialog, "TFormB2BGenAdjustment");
    QTest::keyClick(dialog->CmbParty, Qt::Key_Escape);
    afterClose = dialog->isVisible() ? "open" : "closed";
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrOk);
    QTest::keyClick(form->EditAmount, Qt::Key_Return);
  }
  EXPECT_EQ(pickList, "P/1 6000.00; P/2 5000.00");
  EXPECT_EQ(figures, "10000.00 11000.00 -1000.00 0.00");
  EXPECT_EQ(afterClose, "closed");
  EXPECT_FALSE(form->cmbParty->isEnabled());  // the account and amount stay with their rows
  EXPECT_FALSE(form->EditAmount->isEnabled());
  EXPECT_EQ(form->BankCashBalText(), "5000.00 Cr");
  EXPECT_EQ(form->PartyBalText(), "3900.00 Cr");
  Type(form->EditRemark[0], "Against two bills");
  test::SaveScreen(form.get(), "TFormPayRecGen", true);
  Save(*form);

  EXPECT_EQ(Rows("SELECT Category, Tag, TaxType, SrNo1, IFNULL(SrNo, ''), PayDate, Amount, Net, ChqNo, "
                 "INJV_Amt, INJV_AC = " + std::to_string(discount) +
                 ", IFNULL(CGSTRt, ''), Remark1 FROM trn_PayRec WHERE Category = 'GEN'"),
            "GEN|P|None|PV-1||2024-10-15|10000|10000|124|-1000|1||Against two bills");
  EXPECT_EQ(Rows("SELECT a.TypeID, a.ModuleName, a.ModuleNo, a.Amount FROM trn_PayRecAdj a JOIN trn_PayRec r ON "
                 "r.mainID = a.ParentID AND r.Category = 'GEN' ORDER BY a.mainID"),
            "Adjustment|PURC|P/1|6000; Adjustment|PURC|P/2|5000");
  EXPECT_EQ(Rows("SELECT BillNo1, IFNULL(AdjAmt, 0) FROM trn_Purc ORDER BY mainID"), "P/1|6000; P/2|5000; P/3|0");
  // The bank is credited with what was paid; the creditor is debited with the
  // bills settled (the payment and the discount); the journal's account takes the discount.
  EXPECT_DOUBLE_EQ(Balance(bank), -5000);
  EXPECT_DOUBLE_EQ(Balance(creditor), -2000 - 11900 + 10000 + 1000);
  EXPECT_DOUBLE_EQ(Balance(discount), -1000);

  // The next voucher: the same bank, account and date, the next cheque, no balances until chosen.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->cmbBankCash->currentText(), "State Bank A/c");
  EXPECT_EQ(form->cmbParty->currentText(), "Mehta Traders");
  EXPECT_EQ(form->EditDate->date(), QDate(2024, 10, 15));
  EXPECT_EQ(form->EditChqNo->text(), "125");
  EXPECT_EQ(form->BankCashBalText(), "");
  EXPECT_TRUE(form->cmbParty->isEnabled());
}

// The save with its bill corrections is one whole: a bill that cannot take
// its adjustment leaves the voucher, its rows and every other bill unwritten.
TEST_F(PayRecGenForm, AFailedSaveLeavesTheVoucherItsRowsAndTheBillsAsTheyWere) {
  const long long p1 = Purchase("P/1", "2024-05-01", 6000);
  const long long p2 = Purchase("P/2", "2024-05-20", 5000);
  auto form = Form("BP");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->cmbBankCash, "State Bank A/c");
  Pick(form->cmbParty, "Mehta Traders");
  Type(form->EditAmount, "11000");
  QTest::keyClick(form->EditAmount, Qt::Key_Tab);  // left before any bill is settled: nothing to load
  auto row = [&](long long bill, const char* no, double amount) {
    form->qAdj.Append();
    form->qAdj["TypeID"].SetAsString(payrec::kAdjustment);
    form->qAdj["ModuleName"].SetAsString("PURC");
    form->qAdj["ModuleID"].SetAsInteger(bill);
    form->qAdj["ModuleNo"].SetAsString(no);
    form->qAdj["Amount"].SetAsFloat(amount);
    form->qAdj.Post();
  };
  row(p1, "P/1", 6000);
  row(p2, "P/2", 5000);
  Data().Execute("CREATE TEMP TRIGGER refuse_bill BEFORE UPDATE OF AdjAmt ON trn_Purc WHEN NEW.mainID = " +
                 std::to_string(p2) + " BEGIN SELECT RAISE(ABORT, 'the bill is in use'); END");
  const std::string before = Rows("SELECT COUNT(*), (SELECT COUNT(*) FROM trn_PayRecAdj), "
                                  "(SELECT GROUP_CONCAT(IFNULL(AdjAmt, 0)) FROM trn_Purc) FROM trn_PayRec");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect("", mrOk);  // the database's refusal
    form->actSave->trigger();
  }
  EXPECT_EQ(Rows("SELECT COUNT(*), (SELECT COUNT(*) FROM trn_PayRecAdj), "
                 "(SELECT GROUP_CONCAT(IFNULL(AdjAmt, 0)) FROM trn_Purc) FROM trn_PayRec"),
            before);
  EXPECT_EQ(before, "0|0|0,0");
  // Nothing typed is lost: once the bill is free the same voucher saves.
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qAdj.RecordCount(), 2);
  Data().Execute("DROP TRIGGER refuse_bill");
  Save(*form);
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc ORDER BY mainID"), "6000; 5000");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRecAdj"), "2");

  // Saved again with only a remark changed, the bills keep what they had.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_FALSE(form->cmbParty->isEnabled());
  Type(form->EditRemark[1], "paid in full");
  Save(*form);
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc ORDER BY mainID"), "6000; 5000");
  EXPECT_EQ(Rows("SELECT Remark2 FROM trn_PayRec"), "paid in full");
  // Deleted, it gives the bills back.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc ORDER BY mainID"), "0; 0");
  EXPECT_EQ(Rows("SELECT COUNT(*), (SELECT COUNT(*) FROM trn_PayRecAdj) FROM trn_PayRec"), "0|0");
}

// The adjustment closes once its figures agree, a row still being typed
// left as it is: the voucher's save stores it, and a row the save must
// refuse (a bill left unpicked) refuses the save and writes nothing.
TEST_F(PayRecGenForm, TheAdjustmentClosesOnItsFiguresAndTheSaveStoresTheRowBeingTyped) {
  auto form = NewBillToBillPayment();
  Type(form->EditAmount, "1000");
  std::string afterClose;
  test::WhenDialogShows("FormB2BGenAdjustment", [&](QWidget* d) {
    auto* dialog = static_cast<TFormB2BGenAdjustment*>(d);
    dialog->cxGrid1->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
    test::WhenDialogShows("FormPendingHelp", [](QWidget* p) {
      QTest::keyClick(static_cast<TFormPendingHelp*>(p)->cxGrid1, Qt::Key_Escape);  // no bill picked
    });
    Cell("Adjustment");
    // The amount typed, and the grid left for the internal journal's box without Enter.
    ASSERT_TRUE(test::WaitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    auto* amount = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    amount->selectAll();
    QTest::keyClicks(amount, "1000");
    QTest::keyClick(amount, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return dialog->Edit_JV->hasFocus(); }));
    EXPECT_EQ(form->qAdj.State(), TDataSetState::dsInsert);
    EXPECT_EQ(dialog->Edit_Diff->text().toStdString(), "0.00");
    {
      TExpectBoxes boxes;  // closed without a word
      QTest::keyClick(dialog->Edit_JV, Qt::Key_Escape);
    }
    afterClose = dialog->isVisible() ? "open" : "closed";
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrOk);
    QTest::keyClick(form->EditAmount, Qt::Key_Return);
  }
  EXPECT_EQ(afterClose, "closed");
  // The row is the voucher's, and so are the account and amount it fixes.
  EXPECT_FALSE(form->EditAmount->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kAdjustmentBillRequired, mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Rows("SELECT COUNT(*), (SELECT COUNT(*) FROM trn_PayRecAdj), (SELECT IFNULL(AdjAmt, 0) FROM trn_Purc) "
                 "FROM trn_PayRec"),
            "0|0|0");
  // Nothing typed is lost: the row made one on account, the same save goes through with it.
  form->qAdj["TypeID"].SetAsString(payrec::kOnAccount);
  Save(*form);
  EXPECT_EQ(Rows("SELECT TypeID, IFNULL(ModuleID, '-'), Amount FROM trn_PayRecAdj"), "On A/c.|-|1000");
  EXPECT_EQ(Rows("SELECT IFNULL(AdjAmt, 0) FROM trn_Purc"), "0");
}

// The firm's custom list view sums the listed amounts under the list; the
// simple one shows no sums.
TEST_F(PayRecGenForm, TheCustomListViewSumsTheAmounts) {
  Voucher("GEN", "P", bank);
  Voucher("GEN", "R", bank, ", Remark1", ", 'second'");
  Data().Execute("UPDATE trn_PayRec SET Net = 250.5 WHERE Remark1 = 'second'");
  IsCustomListView = true;
  {
    auto form = Form("");
    ASSERT_NE(form->ListTotals, nullptr);
    EXPECT_EQ(form->qMainList.RecordCount(), 2);
    ASSERT_NE(form->ListTotals->Total("Net"), nullptr);
    EXPECT_EQ(form->ListTotals->Total("Net")->text(), "350.50");
    EXPECT_EQ(form->ListTotals->CaptionLabel()->text(), "Total");
    Close(*form);
  }
  IsCustomListView = false;
  auto form = Form("");
  EXPECT_EQ(form->ListTotals, nullptr);
  Close(*form);
}

// Entering the bank/cash box drops its list down on a new voucher only; the
// opposite account's always.
TEST_F(PayRecGenForm, TheAccountListsDropDownOnEntry) {
  auto form = Form("BP");
  auto dropsOnEntry = [&](QComboBox* combo) {
    form->EditAmount->setFocus();
    combo->setFocus();
    const bool dropped = test::WaitUntil([&] { return combo->view()->isVisible(); });
    combo->hidePopup();
    return dropped;
  };
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_TRUE(dropsOnEntry(form->cmbBankCash));
  EXPECT_TRUE(dropsOnEntry(form->cmbParty));
  Pick(form->cmbBankCash, "State Bank A/c");
  Pick(form->cmbParty, "Mehta Traders");
  Type(form->EditAmount, "500");
  Save(*form);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  form->cmbBankCash->hidePopup();
  form->EditAmount->setFocus();
  form->cmbBankCash->setFocus();
  QTest::qWait(100);
  EXPECT_FALSE(form->cmbBankCash->view()->isVisible());
  Close(*form);
}

// Each mode keeps its kind and family: the list, the bank/cash accounts
// offered, the kind of a new voucher and whether it may be changed.
TEST_F(PayRecGenForm, EachModeListsAndStartsItsOwnKindAndFamily) {
  Voucher(payrec::kCategoryGeneral, "P", bank);
  Voucher(payrec::kCategoryGeneral, "P", cash);
  Voucher(payrec::kCategoryGeneral, "R", bank);
  Voucher(payrec::kCategoryGeneral, "R", cash);
  Voucher(payrec::kCategoryGST, "P", bank);  // the GST-era form's
  Account("Closing Stock", 41);
  const struct {
    const char* mode;
    int listed;
    const char* bankCash;
    const char* tag;
    bool tagEnabled;
  } cases[] = {
      {"", 4, "Cash A/c; State Bank A/c", "Payment", true},  {"A", 4, "Cash A/c; State Bank A/c", "Payment", true},
      {"P", 2, "Cash A/c; State Bank A/c", "Payment", false}, {"R", 2, "Cash A/c; State Bank A/c", "Receipt", false},
      {"CP", 1, "Cash A/c", "Payment", false},                {"BP", 1, "State Bank A/c", "Payment", false},
      {"CR", 1, "Cash A/c", "Receipt", false},                {"BR", 1, "State Bank A/c", "Receipt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto form = Form(c.mode);
    EXPECT_EQ(form->qMainList.RecordCount(), c.listed);
    EXPECT_EQ(Offered(form->cmbBankCash, {"Cash A/c", "State Bank A/c", "Mehta Traders"}), c.bankCash);
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    EXPECT_EQ(form->cmbTag->currentText(), c.tag);
    EXPECT_EQ(form->cmbTag->isEnabled(), c.tagEnabled);
    // A bank may stand opposite (a contra); the closing stock may not.
    EXPECT_EQ(Offered(form->cmbParty, {"Cash A/c", "Closing Stock", "Mehta Traders", "State Bank A/c"}),
              "Cash A/c; Mehta Traders; State Bank A/c");
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrNo);
    form->ActClose->trigger();
  }
}

// A receipt turned into a payment keeps the payer's bank as typed: the box
// only stops taking keys, and takes them again when it is a receipt once more.
TEST_F(PayRecGenForm, APaymentDisablesTheBankNameAndKeepsIt) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  Pick(form->cmbTag, "Receipt");
  Pick(form->cmbBankCash, "State Bank A/c");
  ASSERT_TRUE(form->EditBankName->isEnabled());
  Type(form->EditBankName, "HDFC Bank");
  Pick(form->cmbTag, "Payment");
  EXPECT_FALSE(form->EditBankName->isEnabled());
  EXPECT_EQ(form->EditBankName->text(), "HDFC Bank");
  EXPECT_EQ(form->qMain.FieldByName("BankName").AsString(), "HDFC Bank");
  Pick(form->cmbTag, "Receipt");
  EXPECT_TRUE(form->EditBankName->isEnabled());
  EXPECT_EQ(form->EditBankName->text(), "HDFC Bank");
  TExpectBoxes boxes;
  boxes.Expect(kChangesNotSaved, mrNo);
  form->ActClose->trigger();
}

// Receipts take the next number of every receipt of the year, and cheque
// numbers are proposed, only when the firm's setup says so; the date must be
// in the year (and before GST in a VAT firm); the agent is the firm's choice.
TEST_F(PayRecGenForm, ANewVouchersNumberChequeDateAndAgentFollowTheSetupTheYearAndTheFirm) {
  Voucher(payrec::kCategoryGST, "R", bank, ", SrNo, ChqNo", ", 7, '88'");
  Voucher(payrec::kCategoryGST, "P", bank, ", ChqNo", ", '000300'");
  const struct {
    bool numbered, cheques;
    const char* mode;
    const char* bankCash;
    const char* number;  // SrNo|SrNo1 of the new voucher
    const char* cheque;
  } cases[] = {
      {false, false, "R", "State Bank A/c", "|", ""},   {true, false, "R", "State Bank A/c", "8|8", ""},
      {true, true, "P", "State Bank A/c", "|", "301"},  {true, true, "R", "State Bank A/c", "8|8", "301"},
      {true, true, "CR", "Cash A/c", "8|8", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.numbered ? " numbered" : "") + (c.cheques ? " cheques" : ""));
    Data().Execute("DELETE FROM trn_Setup");
    Setup(kAutoReceiptNumberSetupID, c.numbered ? "Yes" : "No");
    if (c.cheques) Setup(kAutoChequeNumberSetupID, "Yes");
    auto form = Form(c.mode);
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    Pick(form->cmbBankCash, c.bankCash);
    EXPECT_EQ(form->qMain["SrNo"].AsString() + "|" + form->qMain["SrNo1"].AsString(), c.number);
    EXPECT_EQ(form->EditChqNo->text().toStdString(), c.cheque);
    EXPECT_EQ(form->EditChqNo->isEnabled(), std::string(c.bankCash) != "Cash A/c");
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrNo);
    form->ActClose->trigger();
  }
  // A numbered receipt's number is typed as a whole number and shown as its
  // text; the voucher is dated in the year, and in a VAT firm before GST; the
  // firm's agent goes with it.
  Data().Execute("DELETE FROM trn_Setup");
  Setup(kAutoReceiptNumberSetupID, "Yes");
  Data().Execute("INSERT INTO mst_Agent (AgentName, IsSelect) VALUES ('Joshi Brokers', 0)");
  IsAgentRequired = true;
  auto form = Form("R");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  EXPECT_FALSE(form->GrpBoxAgent->isHidden());
  Pick(form->cmbBankCash, "State Bank A/c");
  Pick(form->cmbParty, "Kulkarni Stores");
  Type(form->EditVoucherNo, "12");
  Type(form->EditAmount, "250");
  Pick(form->CmbAgent, "Joshi Brokers");
  auto refused = [&](const char* message) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(message, mrOk);
    form->actSave->trigger();
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRec WHERE Category = 'GEN'"), "0");
  };
  form->EditDate->setDate(QDate(2025, 4, 1));
  refused(kDateOutsideYear);
  form->EditDate->setDate(QDate(2024, 6, 1));
  TaxMode = "VAT";
  refused(kVATModeDateUpto);
  TaxMode = "GST";
  Save(*form);
  EXPECT_EQ(Rows("SELECT SrNo, SrNo1, PayDate, AgentID > 0 FROM trn_PayRec WHERE Category = 'GEN'"),
            "12|12|2024-06-01|1");
  // An older receipt numbered only as text takes its whole number when opened.
  Data().Execute("UPDATE trn_PayRec SET SrNo = NULL, SrNo1 = '15' WHERE Category = 'GEN'");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  form->ActRefreshExecute();
  form->actEdit->trigger();
  EXPECT_EQ(form->qMain["SrNo"].AsInteger(), 15);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
}

// Audited and locked vouchers refuse change and delete with their messages;
// a voucher opened from a report may be changed only with leave, and then the
// form closes after the save.
TEST_F(PayRecGenForm, AuditedLockedAndViewOnlyVouchersRefuseWithTheirMessages) {
  const struct {
    const char* extra;
    const char* values;
    std::string edit, remove;
  } cases[] = {
      {", IsAudit", ", 1", kAuditedEntryNoModify, kAuditedEntryNoDelete},
      {", IsLock", ", 1", kLockedNoEdit, kSelfBillLockedNoDelete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    Data().Execute("DELETE FROM trn_PayRec");
    Voucher(payrec::kCategoryGeneral, "R", bank, c.extra, c.values);
    ExpectChangeAndDeleteRefused(*Form(), c.edit, c.remove);
  }
  EXPECT_EQ(std::string(kLockedNoEdit),
            "Reverse Charge Self Bill Generated Against This Transaction,\nYou Can Not Edit,\nIf you wish to edit than "
            "first delete Self Charge Bill");

  // From the reverse-charge form: no leave to change it.
  Data().Execute("DELETE FROM trn_PayRec");
  const long long id = Voucher(payrec::kCategoryGeneral, "P", bank);
  {
    auto view = Form("", static_cast<int>(id), false);
    EXPECT_FALSE(view->btnBack->isVisible());
    view->actEdit->trigger();
    TExpectBoxes boxes;
    boxes.Expect(kCanNotEditFromHere, mrOk);
    Type(view->EditRemark[1], "x");
  }
  // From the ledger: changed, saved, and the form closes with the save told.
  auto ledger = Form("", static_cast<int>(id), true);
  ledger->actEdit->trigger();
  Type(ledger->EditRemark[1], "corrected");
  Save(*ledger);
  EXPECT_FALSE(ledger->isVisible());
  EXPECT_TRUE(ledger->IsSaved);
  EXPECT_EQ(Rows("SELECT Remark2 FROM trn_PayRec"), "corrected");
  // View Adjustments is for debtors and creditors only.
  IsBillToBill = true;
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->cmbParty, "Discount A/c");
  TExpectBoxes boxes;
  boxes.Expect(kOnlyDebtorsCreditors, mrOk);
  form->btnShowAdj->click();
}

// From a book row: the day book opens the general voucher on its kind, the
// ledger on all; the row's voucher opens at once, saves, and the book hears it.
TEST_F(PayRecGenForm, ABookRowOpensItsVoucherWhichClosesAfterItsSaveAndTellsIt) {
  RegisterVoucherFormRunners();
  const long long receipt = Voucher(payrec::kCategoryGeneral, "R", cash);
  const struct {
    const char* code;
    bool dayBook;
    const char* remark;
  } rows[] = {{"CREC", true, "from the day book"}, {"RCPT", false, "from the ledger"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    std::string shown;
    test::WhenDialogShows("FormPayRecGen", [&](QWidget* dialog) {
      auto* form = static_cast<TFormPayRecGen*>(dialog);
      ASSERT_TRUE(test::WaitUntil([&] { return form->ProcessTabShowing(); }));
      shown = form->PayMode + " " + std::to_string(form->qMain["mainID"].AsInteger()) +
              (form->btnBack->isVisible() ? " with Back" : "");
      Type(form->EditRemark[2], r.remark);
      Save(*form);
    });
    EXPECT_TRUE(OpenBookVoucher(nullptr, r.code, receipt, r.dayBook));
    EXPECT_EQ(shown, std::string(r.dayBook ? "R " : " ") + std::to_string(receipt));
    EXPECT_EQ(Rows("SELECT Remark3 FROM trn_PayRec"), r.remark);
  }
  ClearFormRunners();
}

// From 2019 the main window's F7 and F8 open the general and the GST-era
// payment/receipt vouchers on their lists; the hot menu's codes open them on
// a new voucher.
TEST_F(PayRecGenForm, From2019TheMainKeysAndTheHotMenuOpenTheGeneralAndTheGSTEraVouchers) {
  ASSERT_GE(CurrentFromYear, 2019);
  MainFormState().Reset();
  ClearActionHandlers();
  RegisterMainActionLaunchers();
  RegisterVoucherFormRunners();
  QMainWindow window;
  window.setCentralWidget(new QWidget);
  TMainMenus menus(&window);
  SetFormMainWidget(&window);
  ApplyPayRecMenus(CurrentFromYear, "");
  menus.Refresh();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  std::vector<std::string> opened;
  // onNew: the form was asked to open on a new voucher (its Insert key is queued).
  auto record = [&](const char* name, bool onNew) {
    test::WhenDialogShows(name, [&opened, name, onNew, &window](QWidget* dialog) {
      auto* form = qobject_cast<TFormPayRec*>(dialog);
      ASSERT_TRUE(form);
      if (onNew) test::WaitUntil([&] { return form->ProcessTabShowing(); });
      opened.push_back(std::string(name) + (form->ProcessTabShowing() ? " new" : " list") +
                       (form->parentWidget() == &window ? "" : " (not the main window's)"));
      TExpectBoxes boxes;
      if (form->ProcessTabShowing()) boxes.Expect(kChangesNotSaved, mrNo);
      form->ActClose->trigger();
    });
  };
  record("FormPayRecGen", false);
  QTest::keyClick(&window, Qt::Key_F7);
  record("FormPayRecGST", false);
  window.activateWindow();  // back from the first form
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F8);
  record("FormPayRecGen", true);
  EXPECT_TRUE(OpenNewDocument("PAYRECGEN", &window));
  record("FormPayRecGST", true);
  EXPECT_TRUE(OpenNewDocument("PAYRECGST", &window));
  EXPECT_EQ(opened, (std::vector<std::string>{"FormPayRecGen list", "FormPayRecGST list", "FormPayRecGen new",
                                              "FormPayRecGST new"}));
  SetFormMainWidget(nullptr);
  ClearFormRunners();
  ClearActionHandlers();
  MainFormState().Reset();
}

TEST_F(PayRecGenForm, TheFormTakenDownWhereverTheFocusStandsLeavesNothingBehind) {
  auto insert = [](TFormPayRecGen& f) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
  };
  struct Case {
    const char* how;
    std::function<void(TFormPayRecGen&)> before;
  };
  const std::vector<Case> cases{
      {"in the list's search", [](TFormPayRecGen& f) { f._EditSearch->setFocus(); }},
      {"in a new voucher's number",
       [&](TFormPayRecGen& f) {
         insert(f);
         f.EditVoucherNo->setFocus();
       }},
      {"on the account, its list about to drop",
       [&](TFormPayRecGen& f) {
         insert(f);
         f.EditAmount->setFocus();
         f.cmbParty->setFocus();
       }},
      {"in the account's dropped list",
       [&](TFormPayRecGen& f) {
         insert(f);
         f.EditAmount->setFocus();
         f.cmbParty->setFocus();
         ASSERT_TRUE(test::WaitUntil([&] { return f.cmbParty->view()->isVisible(); }));
       }},
      {"in a remark of a typed voucher",
       [&](TFormPayRecGen& f) {
         insert(f);
         Pick(f.cmbBankCash, "State Bank A/c");
         Type(f.EditAmount, "500");
         f.EditRemark[0]->setFocus();
       }},
  };
  for (const Case& c : cases) {
    auto form = Form("BP");
    c.before(*form);
    ASSERT_FALSE(HasFatalFailure()) << c.how;
    QPointer<QWidget> list = form->cmbParty->view();
    form.reset();
    QApplication::processEvents();  // what the focus queued meets no form
    EXPECT_TRUE(list.isNull()) << c.how;
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << c.how;
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << c.how << ": " << w->metaObject()->className();
  }
}

// Leaving the amount, however the focus leaves it, offers the bills it may
// settle once; leaving a date outside the year, however, tells it and puts
// the focus back on the date.
TEST_F(PayRecGenForm, LeavingTheAmountOrTheDateAnyWayAsksOnce) {
  auto form = NewBillToBillPayment();
  ASSERT_TRUE(form->ProcessTabShowing());
  struct TWay {
    const char* how;
    std::function<void(QWidget* from)> leave;
  };
  const std::vector<TWay> ways = {
      {"Tab", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Tab); }},
      {"Shift+Tab", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }},
      {"click on the remark", [&](QWidget*) { QTest::mouseClick(form->EditRemark[0], Qt::LeftButton); }},
  };
  for (const TWay& w : ways) {
    SCOPED_TRACE(w.how);
    form->EditAmount->setFocus();
    QApplication::processEvents();
    {
      TExpectBoxes boxes;
      boxes.Expect(kLoadAdjustments, mrCancel);  // the bills are not taken this time
      w.leave(form->EditAmount);
      QApplication::processEvents();
      EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    form->EditDate->setFocus();
    form->EditDate->setDate(QDate(2025, 4, 1));
    QApplication::processEvents();
    // Tab and Shift+Tab pass through the date's own parts first: from its last or first part they leave it.
    if (std::string(w.how) == "Tab") form->EditDate->setCurrentSectionIndex(form->EditDate->sectionCount() - 1);
    if (std::string(w.how) == "Shift+Tab") form->EditDate->setCurrentSectionIndex(0);
    {
      TExpectBoxes boxes;
      boxes.Expect(kDateOutsideYear, mrOk);
      w.leave(form->EditDate);
      QApplication::processEvents();
      EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_TRUE(test::WaitUntil([&] { return form->EditDate->isAncestorOf(QApplication::focusWidget()) ||
                                             QApplication::focusWidget() == form->EditDate; }));
    form->EditDate->setDate(QDate(2024, 10, 15));
  }
  IsBillToBill = false;
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// A date outside the year keeps the focus however the user tries to leave it
// (the warning a real box): the control clicked or gone to is neither entered
// nor left, so the amount asks nothing of the bills it may settle.
TEST_F(PayRecGenForm, ADateOutsideTheYearKeepsTheFocusAndTheControlGoneToHearsNothing) {
  auto form = NewBillToBillPayment();
  ASSERT_TRUE(form->ProcessTabShowing());
  Type(form->EditAmount, "500");
  QDateEdit* date = form->EditDate;
  auto onDate = [date] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == date || date->isAncestorOf(f));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"a click on the amount", [&] { QTest::mouseClick(form->EditAmount, Qt::LeftButton); }},
      {"Tab", [&] {
         date->setCurrentSectionIndex(date->sectionCount() - 1);
         test::PressKey(Qt::Key_Tab);
       }},
      {"Enter", [&] { test::PressKey(Qt::Key_Return); }},
      {"a click on the remark", [&] { QTest::mouseClick(form->EditRemark[0], Qt::LeftButton); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    // The amount was left once on the way here: its bills asked for and not taken.
    {
      TExpectBoxes boxes;
      boxes.Expect(kLoadAdjustments, mrCancel);
      form->EditAmount->setFocus();
      QApplication::processEvents();
      date->setFocus();
      QApplication::processEvents();
    }
    date->setDate(QDate(2025, 4, 1));
    {
      test::TShownBoxes boxes;  // the warning only: no question of the amount
      boxes.Expect(kDateOutsideYear, mrOk);
      leave();
      EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
      QTest::qWait(50);
      EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_TRUE(test::WaitUntil(onDate));
    date->setDate(QDate(2024, 10, 15));
  }
  IsBillToBill = false;
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// A voucher opened and not yet changed offers its bills on leaving the amount
// as a new one does; answered Cancel, it stays as stored.
TEST_F(PayRecGenForm, AVoucherOpenedUnchangedOffersItsBillsOnLeavingTheAmount) {
  IsBillToBill = true;
  const long long id = Voucher(payrec::kCategoryGeneral, "R", bank);
  auto form = Form();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{id}}));
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  form->EditAmount->setFocus();
  QApplication::processEvents();
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrCancel);
    QTest::keyClick(form->EditAmount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  IsBillToBill = false;
  form->ActClose->trigger();
}

// The cheque takes the voucher's net in whole rupees, a half rounded to the
// even rupee as every voucher rounds.
TEST_F(PayRecGenForm, TheChequeTakesTheNetInWholeRupeesAHalfToTheEvenRupee) {
  std::vector<int> amounts;
  RegisterFormRunner("TFormChequePrinting",
                     [&](QWidget*, const TLaunchArgs& a) { amounts.push_back(a.Amount); });
  const struct {
    double net;
    int cheque;
  } cases[] = {{100.5, 100}, {101.5, 102}, {250.49, 250}, {250.51, 251}};
  for (const auto& c : cases) {
    Data().Execute("DELETE FROM trn_PayRec");
    const long long id = Voucher(payrec::kCategoryGeneral, "P", bank);
    Data().Execute("UPDATE trn_PayRec SET Amount = :n, Net = :n WHERE mainID = :id",
                   {{":n", TValue{c.net}}, {":id", TValue{id}}});
    auto form = Form("P");
    amounts.clear();
    form->btnChequePrint->click();
    EXPECT_EQ(amounts, std::vector<int>{c.cheque}) << c.net;
    form->ActClose->trigger();
  }
  RegisterFormRunner("TFormChequePrinting", {});
}

}  // namespace
}  // namespace tarn
