/*
 * Drives the payment and receipt form by key presses, picks and actions, and compares its balance
 * texts with the rows in trn_PayRec and with the ledger's own balances. The tests open the form in
 * mode P or R, then either type a voucher or work on rows inserted by SQL. An amount is ended with
 * Return before the balances it moves are read. Ledger balances are signed, debit positive and
 * credit negative, while the form shows the same sums as Dr or Cr. Steps build on the ones before
 * them, so their order within a test matters.
 */
#include "vouchers/PayRecForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "data/PayRecVocabulary.h"
#include "framework/GeneralFunction.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// The accounts come from TVoucherFixture. The expected sums rest on opening balances of 5000 debit
// for bank, 0 for cash, 2000 credit for creditor and 3000 debit for debtor, so changing those in
// the fixture shifts the figures here.
class PayRecForm : public test::TVoucherFixture {
 protected:
  // The wait for activation matters because the key presses and hasFocus checks need an active
  // window. With no owner widget, the returned pointer alone decides when the form is destroyed.
  // EXPECT_TRUE is used because ASSERT_TRUE returns without a value and does not compile in a
  // function that returns one.
  std::unique_ptr<TFormPayRec> Form(const char* mode) {
    auto f = std::make_unique<TFormPayRec>(nullptr, mode);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
};

// Two payments go to one creditor, 1000 from the bank and 250.50 from cash, and then the first is
// reopened. The creditor moves from 2000 to 1000 to 749.50 credit.
TEST_F(PayRecForm, PaymentsByBankAndCashKeepTheirRunningBalancesAndTheLedgerAgrees) {
  auto form = Form("P");
  EXPECT_EQ(form->windowTitle(), "Payment");
  EXPECT_FALSE(form->lblNote->isHidden());
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  ASSERT_TRUE(form->EditVoucherNo->hasFocus());
  EXPECT_EQ(form->EditDate->date(), FinYearEnd);  // today is after the year
  EXPECT_EQ(form->BankCashBalText(), "");
  test::TypeText(form->EditVoucherNo, "P-1");
  Pick(form->cmbBankCash, "State Bank A/c");
  EXPECT_EQ(form->BankCashBalText(), "5000.00 Dr");
  EXPECT_TRUE(form->EditChqNo->isEnabled());
  Pick(form->cmbTaxType, "None");
  Pick(form->cmbParty, "Mehta Traders");
  EXPECT_EQ(form->PartyBalText(), "2000.00 Cr");
  Type(form->EditAmount, "1000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  // Nothing is saved yet: the texts are the ledger's balances moved by the typed amount. A payment
  // credits the bank, 5000 - 1000 = 4000 debit, and debits the party, 2000 - 1000 = 1000 credit.
  EXPECT_EQ(form->BankCashBalText(), "4000.00 Dr");
  EXPECT_EQ(form->PartyBalText(), "1000.00 Cr");
  // This form takes ten characters of the reference, key by key.
  Type(form->EditChqNo, "SBINR52024061234567");
  EXPECT_EQ(form->EditChqNo->text(), "SBINR52024");
  Type(form->EditChqNo, "000123");
  Type(form->EditRemark[0], "Against bill 55");
  test::SaveScreen(form.get(), "TFormPayRec", true);
  Save(*form);
  // The two account columns are selected as comparisons, which give 1 when the right account is
  // stored, so the expected text does not depend on the IDs.
  EXPECT_EQ(Rows("SELECT Tag, IFNULL(Category, 'null'), SrNo1, PayDate, BankCashID = " + std::to_string(bank) +
                 ", PartyID = " + std::to_string(creditor) + ", Amount, Net, ChqNo, TaxType, Remark1 FROM trn_PayRec"),
            "P||P-1|2025-03-31|1|1|1000|1000|000123|None|Against bill 55");
  EXPECT_DOUBLE_EQ(Balance(bank), 4000);
  EXPECT_DOUBLE_EQ(Balance(creditor), -1000);

  // The next payment starts on the last one's bank, account, date and tax type, with the next cheque.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->cmbBankCash->currentText(), "State Bank A/c");
  EXPECT_EQ(form->cmbParty->currentText(), "Mehta Traders");
  EXPECT_EQ(form->cmbTaxType->currentText(), "None");
  // The proposal counts the last cheque as a number and adds one, so 000123 is followed by 124
  // without the leading zeros.
  EXPECT_EQ(form->EditChqNo->text(), "124");
  EXPECT_FALSE(form->IsSaved);
  test::TypeText(form->EditVoucherNo, "P-2");
  Pick(form->cmbBankCash, "Cash A/c");
  // Choosing cash clears the proposed 124 and disables the field, which is why one of the two
  // saved rows has a NULL cheque number.
  EXPECT_FALSE(form->EditChqNo->isEnabled());
  EXPECT_EQ(form->EditChqNo->text(), "");
  EXPECT_EQ(form->BankCashBalText(), "0.00");
  Type(form->EditAmount, "250.50");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  EXPECT_EQ(form->BankCashBalText(), "250.50 Cr");
  Save(*form);
  EXPECT_DOUBLE_EQ(Balance(cash), -250.50);
  EXPECT_DOUBLE_EQ(Balance(creditor), -749.50);
  EXPECT_EQ(Rows("SELECT COUNT(*), SUM(ChqNo IS NULL) FROM trn_PayRec"), "2|1");

  // Opening the first payment shows the ledger's balances now.
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form->ActBack->trigger();
  }
  test::SaveScreen(form.get(), "TFormPayRec_List", true);
  ASSERT_TRUE(form->qMainList.Locate("SrNo1", {TValue{std::string("P-1")}}));
  form->actEdit->trigger();
  // The ledger already contains this voucher, so its 1000 must not be taken off again; counting it
  // twice would show 3000.00 Dr.
  EXPECT_EQ(form->BankCashBalText(), "4000.00 Dr");
  EXPECT_EQ(form->PartyBalText(), "749.50 Cr");
  // Another account chosen and the voucher's own again: the voucher counts once in each.
  Pick(form->cmbBankCash, "Cash A/c");
  // Cash stands at 250.50 credit from P-2, and this voucher's 1000 is now shown against it as
  // well: 1250.50 credit.
  EXPECT_EQ(form->BankCashBalText(), "1250.50 Cr");
  Pick(form->cmbBankCash, "State Bank A/c");
  EXPECT_EQ(form->BankCashBalText(), "4000.00 Dr");
  Pick(form->cmbParty, "Kulkarni Stores");
  Pick(form->cmbParty, "Mehta Traders");
  EXPECT_EQ(form->PartyBalText(), "749.50 Cr");
}

// No voucher number is typed here, so those stored come from the form itself. A receipt debits the
// bank and credits the party, the reverse of a payment.
TEST_F(PayRecForm, ReceiptsAreNumberedWhenTheSetupSaysSoAndMoveTheBalancesTheOtherWay) {
  // The setting is written before the form is built, so it is in place whenever the form reads it.
  dir.Write("Setup.ini", "[Receipt]\r\nStopAutoNumber=No\r\n");
  auto form = Form("R");
  EXPECT_EQ(form->windowTitle(), "Receipt");
  EXPECT_TRUE(form->lblNote->isHidden());
  for (const char* amount : {"500", "700"}) {
    // Insert is pressed for the first receipt; after a save the form is already on a new voucher.
    if (form->qMain.State() != TDataSetState::dsInsert) QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    EXPECT_EQ(form->cmbTaxType->currentText(), "None");
    EXPECT_FALSE(form->cmbTaxType->isEnabled());
    Pick(form->cmbBankCash, "State Bank A/c");
    Pick(form->cmbParty, "Kulkarni Stores");
    Type(form->EditAmount, amount);
    QTest::keyClick(form->EditAmount, Qt::Key_Return);
    Save(*form);
  }
  EXPECT_EQ(Rows("SELECT SrNo, SrNo1, Amount FROM trn_PayRec ORDER BY mainID"), "1|1|500; 2|2|700");
  // The bank gains both receipts, 5000 + 500 + 700 = 6200, and the debtor owes that much less,
  // 3000 - 1200 = 1800.
  EXPECT_DOUBLE_EQ(Balance(bank), 6200);
  EXPECT_DOUBLE_EQ(Balance(debtor), 1800);
  EXPECT_EQ(form->EditVoucherNo->text(), "3");
}

// The next voucher proposes the last one's accounts and shows their
// balances as the ledger has them now, which its amount then moves.
TEST_F(PayRecForm, TheNextVoucherShowsItsProposedAccountsBalancesAsTheLedgerHasThem) {
  auto form = Form("R");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->cmbBankCash, "State Bank A/c");
  Pick(form->cmbParty, "Kulkarni Stores");
  Type(form->EditAmount, "1000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  Save(*form);
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  ASSERT_EQ(form->cmbBankCash->currentText(), "State Bank A/c");
  ASSERT_EQ(form->cmbParty->currentText(), "Kulkarni Stores");
  // The texts are compared with the ledger as it is now and then with fixed sums, so a ledger and
  // a text that are wrong in the same way still fail. The bank is at 5000 + 1000 and the debtor at
  // 3000 - 1000.
  EXPECT_EQ(form->BankCashBalText(), DrCrText(Balance(bank)));
  EXPECT_EQ(form->PartyBalText(), DrCrText(Balance(debtor)));
  EXPECT_EQ(form->BankCashBalText(), "6000.00 Dr");
  EXPECT_EQ(form->PartyBalText(), "2000.00 Dr");
  Type(form->EditAmount, "5000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  EXPECT_EQ(form->BankCashBalText(), "11000.00 Dr");
  // The receipt is larger than the debt, so the balance changes sides: 2000 debit less 5000 is
  // 3000 credit.
  EXPECT_EQ(form->PartyBalText(), "3000.00 Cr");
}

// One voucher is carried through a chain of refusals, each step putting right what the last
// message named, until it can be saved. The order of the steps decides which check is met.
TEST_F(PayRecForm, TheSaveChecksRefuseWithTheirMessagesAndKeepWhatWasTyped) {
  const long long freight = Account("Freight A/c", 11);
  auto form = Form("P");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->cmbTaxType, "GST");
  Pick(form->cmbParty, "Freight A/c");
  Type(form->EditAmount, "300");
  // Expects the save question to be answered with OK and then the refusal. Afterwards the voucher
  // must still be in insert state and the table still empty, so a later step can go on with the
  // same entries.
  auto refused = [&](const std::string& message) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(message, mrOk);
    form->actSave->trigger();
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRec"), "0");
  };
  // The bank is still empty too, yet the message is about the rate: that check comes before the
  // one for required fields.
  refused(kAccountWithoutRate);
  Pick(form->cmbTaxType, "None");
  refused("Field 'Bank/Cash' must have a value");
  Pick(form->cmbBankCash, "Cash A/c");
  // The year ends on 31 March 2025, so this date is two days past it. The refusal also puts the
  // focus on the date.
  form->EditDate->setDate(QDate(2025, 4, 2));
  refused(kDateOutsideYear);
  EXPECT_TRUE(form->EditDate->hasFocus());
  form->EditDate->setDate(QDate(2024, 9, 2));
  EXPECT_EQ(form->lblDayName->text(), "Mon");
  // The account now gets a rate of 18, in its own row and in one effective from 1 April 2024,
  // before the voucher's date of 2 September. With the tax type still None, the opposite rule now
  // refuses.
  Data().Execute("UPDATE mst_Party SET GSTRate = 18 WHERE mainID = :id", {{":id", TValue{freight}}});
  Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, '2024-04-01', 18)", {{":p", TValue{freight}}});
  refused(kAccountWithRate);
  Pick(form->cmbTaxType, "GST");
  Pick(form->cmbPayeeType, "Un-Registered");
  Type(form->EditAmount, "0");  // retyped: the reverse charge follows the amount
  form->EditAmount->selectAll();
  test::TypeText(form->EditAmount, "1000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  // The account's 18 is split into two rates of 9: 1000 * 9 / 100 = 90 each. The total shown is
  // 1000 + 90 + 90 = 1180, while the stored Net stays 1000.
  EXPECT_EQ(form->EditCGSTAmt->text(), "90.00");
  EXPECT_EQ(form->lblTotal->text(), "1180.00");
  Save(*form);
  EXPECT_EQ(Rows("SELECT TaxType, R_U, Amount, CGSTRt, SGSTRt, IGSTRt, CGSTAmt, SGSTAmt, Net FROM trn_PayRec"),
            "GST|U|1000|9|9|0|90|90|1000");
  // The reverse charge is not paid with the expense: the cash goes down by the amount only.
  EXPECT_DOUBLE_EQ(Balance(cash), -1000);
  EXPECT_DOUBLE_EQ(Balance(freight), 1000);
}

TEST_F(PayRecForm, LockedAndViewOnlyVouchersRefuseChanges) {
  Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, SrNo1, PayDate, BankCashID, PartyID, Amount, Net, "
                 "TaxType, IsLock) VALUES (1, 2024, 'P', 'L1', '2024-05-01', :b, :p, 100, 100, 'None', 1)",
                 {{":b", TValue{bank}}, {":p", TValue{creditor}}});
  // Read straight after the insert, since another insert would change the value.
  const long long locked = Data().LastInsertRowId();
  auto form = Form("P");
  // Edit does open a locked voucher, but only to look at. The refusal comes with the first typed
  // character, and the dataset stays in browse state.
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_TRUE(form->LockedView);
  {
    TExpectBoxes boxes;
    boxes.Expect(kLockedNoEdit, mrOk);
    Type(form->EditRemark[1], "x");
  }
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  form->ActBack->trigger();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfBillLockedNoDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRec"), "1");

  // With the lock removed, the refusal below comes from the false editAllowed argument and not
  // from the lock.
  Data().Execute("UPDATE trn_PayRec SET IsLock = 0");
  TFormPayRec view(nullptr, "P", static_cast<int>(locked), false);
  view.show();
  EXPECT_FALSE(view.btnBack->isVisible());
  view.actEdit->trigger();
  TExpectBoxes boxes;
  boxes.Expect(kCanNotEditFromHere, mrOk);
  Type(view.EditRemark[1], "x");
}

// Export writes the list as shown, under the name of the form's kind: the
// payments of the year in date order, the lock as its mark's number, the
// receipts in a workbook of their own.
TEST_F(PayRecForm, ExportWritesTheListAsShownUnderTheNameOfItsKind) {
  // Inserts a voucher directly, without the form's checks. The one sum goes into both Amount and
  // Net, and an empty cheque number or date is stored as NULL.
  auto voucher = [&](const char* tag, const char* no, const char* date, long long bankCash, long long party,
                     double net, const char* cheque, const char* chequeDate, const char* remark, int lock = 0) {
    Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, Category, Tag, SrNo1, PayDate, BankCashID, PartyID, "
                   "Amount, Net, ChqNo, ChqDate, TaxType, Remark1, IsLock) VALUES (1, 2024, '', :t, :n, :d, :b, :p, "
                   ":a, :a, :c, :cd, 'None', :r, :l)",
                   {{":t", TValue{std::string(tag)}}, {":n", TValue{std::string(no)}}, {":d", TValue{std::string(date)}},
                    {":b", TValue{bankCash}}, {":p", TValue{party}}, {":a", TValue{net}},
                    {":c", *cheque ? TValue{std::string(cheque)} : TValue{}},
                    {":cd", *chequeDate ? TValue{std::string(chequeDate)} : TValue{}}, {":r", TValue{std::string(remark)}},
                    {":l", TValue{static_cast<long long>(lock)}}});
  };
  // The second payment's reverse-charge self invoice has been made: it is locked.
  voucher("P", "P-2", "2024-06-02", cash, creditor, 250.5, "", "", "", 1);
  // Inserted after P-2 but dated earlier, so the expected rows show sorting by date and not by
  // order of entry.
  voucher("P", "P-1", "2024-05-10", bank, creditor, 1000, "000123", "2024-05-09", "Against bill 55");
  voucher("R", "7", "2024-05-15", bank, debtor, 700, "", "", "Part payment");

  auto payments = Form("P");
  EXPECT_EQ(test::ExportedList(payments->cxGridList, payments->btnExport, "Payment_Register"),
            (std::vector<std::string>{
                "Lock | Type | Vou.No. | Date | Opp.Account | Net Amount | Cheque No. | Cheque Date | Bank/Cash A/c. | "
                "Remarks",
                "0 | None | P-1 | 10/05/2024 | Mehta Traders | 1000 | 000123 | 09/05/2024 | State Bank A/c | "
                "Against bill 55",
                "1 | None | P-2 | 02/06/2024 | Mehta Traders | 250.5 |  |  | Cash A/c | ",
            }));
  EXPECT_EQ(payments->LastExport, GridExportPath("Payment_Register").string());
  payments.reset();
  auto receipts = Form("R");
  EXPECT_EQ(test::ExportedList(receipts->cxGridList, receipts->btnExport, "Receipt_Register"),
            (std::vector<std::string>{
                "Lock | Type | Vou.No. | Date | Opp.Account | Net Amount | Cheque No. | Cheque Date | Bank/Cash A/c. | "
                "Remarks",
                "0 | None | 7 | 15/05/2024 | Kulkarni Stores | 700 |  |  | State Bank A/c | Part payment",
            }));
}

}  // namespace
}  // namespace tarn
