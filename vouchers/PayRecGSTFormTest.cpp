#include "vouchers/PayRecGSTForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "documents/SaleBillChecks.h"
#include "framework/FormRegistry.h"
#include "shell/NewTransaction.h"
#include "data/PayRecVocabulary.h"
#include "framework/GeneralFunction.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class PayRecGSTForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    commission = Account("Commission A/c", 11, 18);
    Data().Execute("INSERT INTO mst_ExParty (PartyName, FirmID, StateID, RegTypeID) VALUES ('Shah Agencies', 1, '24', "
                   "'RR')");
  }
  std::unique_ptr<TFormPayRecGST> Form(int mainID = 0, bool editAllowed = false) {
    auto f = std::make_unique<TFormPayRecGST>(nullptr, mainID, editAllowed);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  long long Voucher(const char* tag, const char* extra, const char* values) {
    Data().Execute(std::string("INSERT INTO trn_PayRec (FirmID, FinYearID, Category, Tag, SrNo1, PayDate, BankCashID, "
                               "PartyID, Amount, Net, TaxType") +
                       extra + ") VALUES (1, 2024, 'GST', :t, 'V1', '2024-05-01', :b, :p, 100, 100, 'None'" + values +
                       ")",
                   {{":t", TValue{std::string(tag)}}, {":b", TValue{bank}}, {":p", TValue{debtor}}});
    return Data().LastInsertRowId();
  }
  long long commission = 0;
};

TEST_F(PayRecGSTForm, AReceiptWithTaxAndAPaymentShareOneListAndTheLedgerAgrees) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Payment/Receipt");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->cmbTag->currentText(), "Payment");
  EXPECT_EQ(form->cmbTaxType->currentText(), "GST");
  EXPECT_FALSE(form->lblNote->isHidden());
  Pick(form->cmbTag, "Receipt");
  EXPECT_TRUE(form->lblNote->isHidden());
  EXPECT_EQ(form->lblPayeeTypeCaption->text(), "Receipt From (Type)");
  EXPECT_EQ(form->lblPayeeNameCaption->text(), "Receipt From (Name)");
  Type(form->EditVoucherNo, "R-1");
  Pick(form->cmbBankCash, "State Bank A/c");
  EXPECT_EQ(form->EditChqNo->text(), "");  // no cheque number is proposed here
  EXPECT_TRUE(form->EditBankName->isEnabled());
  Pick(form->cmbParty, "Commission A/c");
  Type(form->EditAmount, "1000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  Pick(form->cmbPayeeType, "Registered");
  Pick(form->cmbExParty, "Shah Agencies");
  EXPECT_EQ(form->EditCGSTRt->text(), "9.000");  // the half of the account's 18, in the screen's rate shape
  EXPECT_EQ(form->EditCGSTAmt->text(), "90.00");
  EXPECT_EQ(form->EditSGSTAmt->text(), "90.00");
  EXPECT_EQ(form->lblTotal->text(), "1180.00");
  EXPECT_EQ(form->lblTotalCaption->text(), "Net Amount");  // a receipt's, not an amount paid
  EXPECT_EQ(form->lblAmountCaption->text(), "Amount");
  EXPECT_EQ(form->BankCashBalText(), "6180.00 Dr");
  EXPECT_EQ(form->PartyBalText(), "1180.00 Cr");  // choosing the payee reads no balance anew
  // An RTGS reference whole, as the voucher holds it.
  Type(form->EditChqNo, "SBINR52024061234567");
  EXPECT_EQ(form->EditChqNo->text(), "SBINR52024061234567");
  Type(form->EditBankName, "HDFC Bank");
  test::SaveScreen(form.get(), "TFormPayRecGST", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT Category, Tag, TaxType, R_U, SrNo1, Amount, CGSTAmt, SGSTAmt, Net, ChqNo, BankName "
                 "FROM trn_PayRec"),
            "GST|R|GST|R|R-1|1000|90|90|1180|SBINR52024061234567|HDFC Bank");
  EXPECT_DOUBLE_EQ(Balance(bank), 6180);
  EXPECT_DOUBLE_EQ(Balance(commission), -1000);

  // The next voucher is a payment again, from the last bank and account; a payment by cheque has no payer's bank.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->cmbTag->currentText(), "Payment");
  EXPECT_EQ(form->cmbBankCash->currentText(), "State Bank A/c");
  EXPECT_EQ(form->cmbParty->currentText(), "Commission A/c");
  EXPECT_FALSE(form->EditBankName->isEnabled());
  // Every voucher of the GST era carries GST or is a tax payment: there is no voucher without GST.
  std::vector<std::string> taxTypes;
  for (int i = 0; i < form->cmbTaxType->count(); ++i) taxTypes.push_back(form->cmbTaxType->itemText(i).toStdString());
  EXPECT_EQ(taxTypes, (std::vector<std::string>{"GST", "GST Tax Payment"}));
  // The bank taken over shows its balance as the ledger has it now.
  const double bankNow = Balance(bank);
  EXPECT_EQ(form->BankCashBalText(), DrCrText(bankNow));
  Pick(form->cmbParty, "Mehta Traders");
  Type(form->EditAmount, "1000");
  QTest::keyClick(form->EditAmount, Qt::Key_Return);
  EXPECT_EQ(form->BankCashBalText(), DrCrText(bankNow - 1000));
  EXPECT_EQ(form->PartyBalText(), "1000.00 Cr");
  // Turned into a receipt, the same net moves both balances the other way.
  Pick(form->cmbTag, "Receipt");
  EXPECT_EQ(form->BankCashBalText(), DrCrText(bankNow + 1000));
  EXPECT_EQ(form->PartyBalText(), "3000.00 Cr");
  Pick(form->cmbTag, "Payment");
  Save(*form);
  EXPECT_DOUBLE_EQ(Balance(bank), 5180);
  EXPECT_DOUBLE_EQ(Balance(creditor), -1000);

  // Both kinds in the one list; the older form's payments stay out of it.
  Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, Category, Tag, PayDate, BankCashID, PartyID, Amount, "
                 "Net, TaxType) VALUES (1, 2024, '', 'P', '2024-06-01', :b, :p, 5, 5, 'None')",
                 {{":b", TValue{bank}}, {":p", TValue{creditor}}});
  form->ActRefreshExecute();
  EXPECT_EQ(form->qMainList.RecordCount(), 2);
}

TEST_F(PayRecGSTForm, TheSaveChecksOfTheGSTEra) {
  const long long rent = Account("Rent Received", 11);
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->cmbBankCash, "Cash A/c");
  auto refused = [&](const std::string& message) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(message, mrOk);
    form->actSave->trigger();
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRec"), "0");
  };
  // A receipt from an income account without a rate cannot carry GST.
  Pick(form->cmbTag, "Receipt");
  Pick(form->cmbParty, "Rent Received");
  Type(form->EditAmount, "400");
  refused(kAccountWithoutRate);
  EXPECT_EQ(form->qMain["PartyID"].AsInteger(), rent);  // the voucher waits for a rate or another account
  // A registered payee is required unless the transport agency collected the tax.
  Pick(form->cmbTaxType, "GST");
  Pick(form->cmbParty, "Commission A/c");
  Pick(form->cmbPayeeType, "Registered");
  refused(kPayeeRequired);
  // The tax payment has no opposite account.
  Pick(form->cmbTaxType, "GST Tax Payment");
  EXPECT_EQ(form->cmbParty->currentText(), "");
  EXPECT_FALSE(form->pnlTaxPayment->isHidden());
  // The heads' cells add up by kind and by head, and make the amount.
  Type(form->EditTaxCells[0][0], "500");
  Type(form->EditTaxCells[1][0], "20");
  Type(form->EditTaxCells[0][1], "500");
  EXPECT_EQ(form->lblHeadTotal[0]->text(), "520.00");
  EXPECT_EQ(form->lblKindTotal[0]->text(), "1000.00");
  EXPECT_EQ(form->lblGrandTotal->text(), "1020.00");  // the Total column's own total
  EXPECT_EQ(form->EditAmount->text(), "1020.00");
  test::SaveScreen(form.get(), "TFormPayRecGST_TaxPayment", true);
}

TEST_F(PayRecGSTForm, AuditedAndLockedVouchersAreRefusedWithTheirMessages) {
  struct TCase {
    const char* extra;
    const char* values;
    std::string edit, remove;
  };
  const TCase cases[] = {
      {", IsAudit", ", 1", kAuditedNoModify, kAuditedEntryNoDelete},
      {", IsLock", ", 1", kLockedNoEdit, kSelfBillLockedNoDelete},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.edit);
    Data().Execute("DELETE FROM trn_PayRec");
    Voucher("R", c.extra, c.values);
    ExpectChangeAndDeleteRefused(*Form(), c.edit, c.remove);
  }
  // Opened from a report without leave to change it.
  Data().Execute("DELETE FROM trn_PayRec");
  const long long id = Voucher("P", "", "");
  auto view = Form(static_cast<int>(id), false);
  EXPECT_FALSE(view->btnBack->isVisible());
  view->actEdit->trigger();
  TExpectBoxes boxes;
  boxes.Expect(kCanNotEditFromHere, mrOk);
  Type(view->EditRemark[1], "x");
}

// Export writes the one list of both kinds as shown, in date order, each
// voucher's kind in words; the older form's vouchers are not in it.
TEST_F(PayRecGSTForm, ExportWritesTheListOfBothKindsAsShown) {
  Voucher("R", ", ChqNo, ChqDate, Remark1, IsLock", ", '556677', '2024-04-30', 'Advance', 0");
  const long long payment = Voucher("P", "", "");
  Data().Execute("UPDATE trn_PayRec SET SrNo1 = 'V2', PayDate = '2024-04-20', BankCashID = :c, PartyID = :p, "
                 "Amount = 250.5, Net = 250.5, TaxType = 'GST', IsLock = 1 WHERE mainID = :id",
                 {{":c", TValue{cash}}, {":p", TValue{creditor}}, {":id", TValue{payment}}});
  Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, Category, Tag, SrNo1, PayDate, BankCashID, PartyID, "
                 "Amount, Net, TaxType) VALUES (1, 2024, '', 'P', 'OLD', '2024-05-02', :b, :p, 5, 5, 'None')",
                 {{":b", TValue{bank}}, {":p", TValue{creditor}}});
  auto form = Form();
  test::SaveScreen(form.get(), "TFormPayRecGST_List", true);
  EXPECT_EQ(test::ExportedList(form->cxGridList, form->btnExport, "Payment_Receipt_Register"),
            (std::vector<std::string>{
                "Lock | Rec./Pay. | Type | Vou.No. | Date | Opp.Account | Net Amount | Cheque No. | Cheque Date | "
                "Bank/Cash A/c. | Remarks",
                "1 | Payment | GST | V2 | 20/04/2024 | Mehta Traders | 250.5 |  |  | Cash A/c | ",
                "0 | Receipt | None | V1 | 01/05/2024 | Kulkarni Stores | 100 | 556677 | 30/04/2024 | State Bank A/c | "
                "Advance",
            }));
}

TEST_F(PayRecGSTForm, TheMenuCodeOpensTheFormOnANewVoucher) {
  RegisterPayRecGSTFormRunner();
  bool opened = false;
  test::WhenDialogShows("FormPayRecGST", [&](QWidget* dialog) {
    auto* form = qobject_cast<TFormPayRecGST*>(dialog);
    ASSERT_TRUE(form);
    opened = test::WaitUntil([&] { return form->ProcessTabShowing(); });
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form->ActClose->trigger();
  });
  EXPECT_TRUE(OpenNewDocument("PAYRECGST", nullptr));
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace tarn
