#include "vouchers/GSTDnCnForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "vouchers/BillWiseAdjustment.h"
#include "books/BookVoucherActions.h"
#include "books/LedgerDetailForm.h"
#include "documents/SaleBillRules.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Workbook.h"
#include "framework/FormRegistry.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/ShellRecorder.h"
#include "vouchers/JournalRules.h"
#include "testsupport/FocusWalk.h"
#include "testsupport/MainWindowFixture.h"
#include "vouchers/VoucherFixture.h"
#include "documents/DocumentServices.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class GSTDnCnForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    Data().Execute("UPDATE mst_Party SET StateID = '24' WHERE mainID IN (:d, :c)",
                   {{":d", TValue{debtor}}, {":c", TValue{creditor}}});
    sales = Account("Sales Account", 3);
    purchase = Account("Purchase Account", 4);
  }
  void TearDown() override {
    RegisterNotePrinting({});
    TVoucherFixture::TearDown();
  }
  std::unique_ptr<TFormGSTDnCn> Form(const char* mode, int mainID = 0, bool editAllowed = false) {
    return Shown<TFormGSTDnCn>(mode, mainID, editAllowed);
  }
  // A new note on 01/09/2024 between the two accounts, 1180 typed in the 18 % slab.
  void NewNote(TFormGSTDnCn& form, const QString& first, const QString& second) {
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form.ProcessTabShowing());
    Type(form.EditBillNo, "N-1");
    form.cxSalesDate->setDate(QDate(2024, 9, 1));
    Pick(form.CmbParty, first);
    Pick(form.CmbParty2, second);
  }
  void Net18(TFormGSTDnCn& form, const char* amount) {
    Type(form.EditNet[5], amount);
    QTest::keyClick(form.EditNet[5], Qt::Key_Return);
  }
  long long sales = 0, purchase = 0;
};

// The same credit note typed by keys alone, from the main window's menu to
// Save: Alt+T, the journal entries and the note's entry by Down, Right and
// Enter; Insert on its list; each list chosen as it drops on entry, the
// original invoice's date typed into its empty box, the figure in its slab,
// Enter on Save.
TEST_F(GSTDnCnForm, ACreditNoteTypedByKeysAloneKeepsItsOriginalInvoiceDate) {
  RegisterGSTDnCnFormRunner();
  std::unique_ptr<TFormMain> window;
  test::OpenMainWindow(window, dir.path());
  bool walked = false;
  test::WhenDialogShows("FormGSTDnCn", [&](QWidget* dialog) {
    auto* form = qobject_cast<TFormGSTDnCn*>(dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->parentWidget(), window.get());
    EXPECT_EQ(form->windowTitle(), "GST Credit/Debit Note");
    test::TUserDriver user;
    auto enterTo = [&](const char* name) { ASSERT_TRUE(test::EnterTo(user, name)) << test::FocusedName(); };
    auto choose = [&](const char* name, const char* entry) { ASSERT_TRUE(test::ChooseIn(user, name, entry)); };
    ASSERT_FALSE(form->ProcessTabShowing());
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    ASSERT_EQ(test::FocusedName(), "EditBillNo");
    user.Type("N-7");
    enterTo("cxSalesDate");
    user.Type("01092024");
    choose("CmbParty1", "Kulkarni Stores");
    choose("CmbParty2", "Sales Account");
    choose("CmbRetReason", "Post Sale Discount");
    enterTo("EditRefNo");
    user.Type("s/14");
    enterTo("cxRefDate");
    user.Type("10082024");
    choose("CmbIO", "Credit Note");
    enterTo("EditNet18");
    user.Type("1180");
    enterTo("EditRemark");
    user.Type("Typed by keys");
    enterTo("btnSave");
    user.boxes.Expect(kSureToSave, mrOk);
    user.Press(Qt::Key_Space);
    EXPECT_EQ(user.Shown(), std::vector<std::string>{kSureToSave});
    walked = true;
    Close(*form, false);
  });
  test::TUserDriver user;
  test::ChooseTransaction(user, *window, "Journal", "ActTra_GSTCreditNote");
  EXPECT_TRUE(test::WaitUntil([&] { return walked; }));
  EXPECT_EQ(Rows("SELECT Type, BillNo, AdvDate, PartyID = " + std::to_string(debtor) + ", OppAccID = " +
                 std::to_string(sales) + ", RetReason, RefNo, RefDate, I_O, Amt18, CGST18, Net, Remark FROM trn_Adv"),
            "C|N-7|2024-09-01|1|1|Post Sale Discount|S/14|2024-08-10|Credit Note|1000|90|1180|Typed by keys");
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();
  window.reset();
  ClearFormRunners();
}

// The two account lists tell namesakes apart: the party's by its
// registration, state and GSTIN, the other account's by its registration and
// state. Each is chosen by Enter and by a click, the entry shown too.
TEST_F(GSTDnCnForm, TheAccountListsShowTheRegistrationAndStateOfEachAccount) {
  Data().Execute("UPDATE mst_Party SET RegTypeID = 'RR', GSTIN = '24AAACK1234F1Z2' WHERE mainID = :d",
                 {{":d", TValue{debtor}}});
  Data().Execute("UPDATE mst_Party SET RegTypeID = 'UE', StateID = '24' WHERE mainID = :s", {{":s", TValue{sales}}});
  const std::string state = Rows("SELECT StateName FROM mst_State WHERE mainID = 24");
  ASSERT_FALSE(state.empty());
  auto form = Form("C");
  test::TUserDriver user;
  user.Press(Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  auto listOf = [&](const char* name) {
    ASSERT_TRUE(test::EnterTo(user, name) || test::FocusedName() == name) << test::FocusedName();
    if (!test::TUserDriver::List()) user.OpenList();
    ASSERT_TRUE(test::TUserDriver::WaitForList());
  };
  auto rowOf = [](const std::string& start) {
    for (const std::string& row : test::TUserDriver::ListRows())
      if (row.starts_with(start)) return row;
    return std::string();
  };
  listOf("CmbParty1");
  EXPECT_EQ(test::TUserDriver::ListHeadings(),
            (std::vector<std::string>{"Party Name", "Reg. Type", "State Name", "GSTIN"}));
  EXPECT_EQ(rowOf("Kulkarni Stores"), "Kulkarni Stores | Register-Regular | " + state + " | 24AAACK1234F1Z2");
  user.ChooseByKeys("Kulkarni Stores");
  EXPECT_EQ(form->qMain.FieldByName("PartyID").AsInteger(), debtor);
  listOf("CmbParty2");
  EXPECT_EQ(test::TUserDriver::ListHeadings(), (std::vector<std::string>{"Party Name", "Reg. Type", "State Name"}));
  EXPECT_EQ(rowOf("Sales Account"), "Sales Account | Unregister-Enduser | " + state);
  user.ClickRow("Sales Account");
  ASSERT_TRUE(test::TUserDriver::WaitForList(false));
  EXPECT_EQ(form->qMain.FieldByName("OppAccID").AsInteger(), sales);
  EXPECT_EQ(form->CmbParty2->currentText(), "Sales Account");
  // The entry the box shows, chosen again by Enter and by a click: it stays.
  for (bool byClick : {false, true}) {
    user.OpenList();
    ASSERT_TRUE(test::TUserDriver::WaitForList());
    if (byClick) user.ClickRow("Sales Account");
    else user.ChooseByKeys("Sales Account");
    ASSERT_TRUE(test::TUserDriver::WaitForList(false));
    EXPECT_EQ(form->qMain.FieldByName("OppAccID").AsInteger(), sales);
    EXPECT_EQ(form->CmbParty2->currentText(), "Sales Account");
  }
  Close(*form);
}

// The main road of a credit note: a sale bill's discount given back to the
// debtor, typed by keys; the ledger engine posts it as the effect box says.
TEST_F(GSTDnCnForm, ACreditNoteAgainstASaleBillIsInTheLedgerAsItsEffectSays) {
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, EntryMode, Gross, "
                 "CGST, SGST, Net) VALUES (1, 2024, 'S', :p, 'S/14', '2024-08-10', 'Credit', 'G', 5000, 450, 450, 5900)",
                 {{":p", TValue{debtor}}});
  const double debtorBefore = Balance(debtor), salesBefore = Balance(sales), cgstBefore = Balance(CGSTOutputAccountID);
  EXPECT_DOUBLE_EQ(debtorBefore, 8900);
  auto form = Form("C");
  EXPECT_EQ(form->windowTitle(), "GST Credit/Debit Note");
  NewNote(*form, "Kulkarni Stores", "Sales Account");
  EXPECT_EQ(form->CmbIsReturn->currentText(), "Outward");
  EXPECT_EQ(form->CmbType->currentText(), "Regular");
  EXPECT_EQ(form->CmbReverse->currentText(), "No");
  EXPECT_FALSE(form->CmbIO->isHidden());  // asked from 2019-20 on
  Pick(form->CmbRetReason, "Post Sale Discount");
  Type(form->EditRefNo, "s/14");
  form->cxRefDate->setDate(QDate(2024, 8, 10));
  Pick(form->CmbIO, "Credit Note");
  Net18(*form, "1180");
  EXPECT_EQ(form->EditRefNo->text(), "S/14");
  EXPECT_EQ(form->lblPartyCaption->text(), "Credit A/c.");
  EXPECT_EQ(form->lblParty2Caption->text(), "Debit A/c.");
  EXPECT_EQ(form->EffectText(),
            "Credit : Kulkarni Stores 1180.00; Debit : CGST Output A/c. 90.00; Debit : SGST Output A/c. 90.00; "
            "Debit : IGST Output A/c. 0.00; Debit : Sales Account 1000.00");
  EXPECT_EQ(form->lblBalance->text(), "7720.00 Dr");
  EXPECT_EQ(form->lblBalance2->text(), "1000.00 Dr");
  test::TypeText(form->EditRemark, "Discount on S/14");
  test::SaveScreen(form.get(), "TFormGSTDnCn", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT Type, BillNo, AdvDate, PartyID = " + std::to_string(debtor) + ", OppAccID = " +
                 std::to_string(sales) +
                 ", RetReason, RefNo, RefDate, IsReturn, NoteType, I_O, IsRev, Amt18, CGST18, SGST18, Amt, Tax, Net, "
                 "Remark FROM trn_Adv"),
            "C|N-1|2024-09-01|1|1|Post Sale Discount|S/14|2024-08-10|Outward|Regular|Credit Note|No|1000|90|90|1000|"
            "180|1180|Discount on S/14");
  EXPECT_DOUBLE_EQ(Balance(debtor) - debtorBefore, -1180);
  EXPECT_DOUBLE_EQ(Balance(sales) - salesBefore, 1000);
  EXPECT_DOUBLE_EQ(Balance(CGSTOutputAccountID) - cgstBefore, 90);
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  EXPECT_TRUE(form->btnPreview->isEnabled());
  Close(*form, false);
}

// A supplier's debit note on a purchase: the supplier is credited, the
// purchase and the input tax debited.
TEST_F(GSTDnCnForm, ADebitNoteAgainstAPurchaseCreditsTheSupplier) {
  Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Gross, Net) "
                 "VALUES (1, 2024, 'P', :p, 'P/7', '2024-06-01', 'Debit', 2000, 2000)",
                 {{":p", TValue{creditor}}});
  const double supplier = Balance(creditor), bought = Balance(purchase), input = Balance(CGSTInputAccountID);
  auto form = Form("D");
  EXPECT_EQ(form->windowTitle(), "GST Debit Note");
  NewNote(*form, "Mehta Traders", "Purchase Account");
  EXPECT_EQ(form->lblPartyCaption->text(), "Debit A/c.");  // a new note is outward
  Pick(form->CmbIsReturn, "Inward");
  Type(form->EditRefNo, "P/7");
  Net18(*form, "1180");
  EXPECT_EQ(form->lblPartyCaption->text(), "Credit A/c.");
  EXPECT_EQ(form->lblParty2Caption->text(), "Debit A/c.");
  EXPECT_EQ(form->EffectText(),
            "Credit : Mehta Traders 1180.00; Debit : CGST Input A/c. 90.00; Debit : SGST Input A/c. 90.00; "
            "Debit : IGST Input A/c. 0.00; Debit : Purchase Account 1000.00");
  Save(*form);
  EXPECT_EQ(Rows("SELECT Type, IsReturn, RefNo, Net, Amt FROM trn_Adv"), "D|Inward|P/7|1180|1000");
  EXPECT_DOUBLE_EQ(Balance(creditor) - supplier, -1180);
  EXPECT_DOUBLE_EQ(Balance(purchase) - bought, 1000);
  EXPECT_DOUBLE_EQ(Balance(CGSTInputAccountID) - input, 90);
  EXPECT_DOUBLE_EQ(Balance(SGSTInputAccountID), 90);
  Close(*form, false);
}

// Every row of the effect: what the form shows is what the ledger engine posts.
TEST_F(GSTDnCnForm, TheLedgerPostsEveryNoteAsItsEffectBoxShows) {
  const struct {
    const char* mode;
    const char* supply;
    const char* reverse;
  } rows[] = {{"D", "Outward", "No"}, {"D", "Inward", "No"}, {"C", "Outward", "Yes"},
              {"C", "Outward", "No"}, {"C", "Inward", "Yes"}, {"C", "Inward", "No"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + "/" + r.supply + "/" + r.reverse);
    const TNoteEffect e = NoteEffect(r.mode, r.supply, r.reverse);
    const int taxAccount = e.output ? CGSTOutputAccountID : CGSTInputAccountID;
    const double party = Balance(debtor), opp = Balance(sales), tax = Balance(taxAccount);
    auto form = Form(r.mode);
    NewNote(*form, "Kulkarni Stores", "Sales Account");
    Pick(form->CmbIsReturn, r.supply);
    Pick(form->CmbReverse, r.reverse);
    Net18(*form, "1180");
    const std::string first = e.partyDebit ? "Debit : " : "Credit : ";
    const std::string second = e.partyDebit ? "Credit : " : "Debit : ";
    EXPECT_EQ(form->EffectText(), first + "Kulkarni Stores 1180.00; " + NoteTaxLines(e)[0] + " 90.00; " +
                                      NoteTaxLines(e)[1] + " 90.00; " + NoteTaxLines(e)[2] + " 0.00; " + second +
                                      "Sales Account 1000.00");
    EXPECT_EQ(form->lblPartyCaption->text().toStdString(), e.partyDebit ? "Debit A/c." : "Credit A/c.");
    Save(*form);
    const double sign = e.partyDebit ? 1 : -1;
    EXPECT_DOUBLE_EQ(Balance(debtor) - party, sign * 1180);
    EXPECT_DOUBLE_EQ(Balance(sales) - opp, -sign * 1000);
    EXPECT_DOUBLE_EQ(Balance(taxAccount) - tax, -sign * 90);
    Close(*form, false);
  }
}

// The balances beside the accounts move with the note as it is typed, the
// way the note moves them, and go back when it is given up; a note to a
// special economic zone is taxed as IGST.
TEST_F(GSTDnCnForm, TheShownBalancesFollowTheNote) {
  auto form = Form("D");
  NewNote(*form, "Kulkarni Stores", "Sales Account");
  EXPECT_EQ(form->lblBalance->text(), "3000.00 Dr");
  Net18(*form, "1180");
  EXPECT_EQ(form->lblBalance->text(), "4180.00 Dr");
  EXPECT_EQ(form->lblBalance2->text(), "1000.00 Cr");
  EXPECT_EQ(form->SlabText("CGST18") + " " + form->SlabText("SGST18"), "90.00 90.00");
  Pick(form->CmbType, "SEZ");
  EXPECT_EQ(form->SlabText("CGST18") + " " + form->SlabText("IGST18"), "0.00 180.00");
  Pick(form->CmbIsReturn, "Inward");  // now the first account is credited
  EXPECT_EQ(form->lblBalance->text(), "1820.00 Dr");
  EXPECT_EQ(form->lblBalance2->text(), "1000.00 Dr");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  EXPECT_EQ(form->lblBalance->text(), "3000.00 Dr");
  EXPECT_EQ(form->lblBalance2->text(), "0.00");
  Close(*form);

  // Hidden balances are neither shown nor read.
  HideAccountBalance = true;
  auto hidden = Form("C");
  EXPECT_TRUE(hidden->lblBalance->isHidden());
  EXPECT_TRUE(hidden->lblBalance2->isHidden());
  Close(*hidden);
}

// A note adjusted bill by bill, or audited, or opened only to be looked at,
// says why it may not change; refused saves write nothing.
TEST_F(GSTDnCnForm, RefusalsLeaveTheDatabaseAsItWas) {
  Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type, BillNo, AdvDate, PartyID, OppAccID, Net18, Amt18, "
                 "CGST18, SGST18, Amt, CGST, SGST, IGST, Net, Tax, IsReturn, NoteType, IsRev) VALUES (1, 2024, 'C', "
                 "'N-7', '2024-06-01', :p, :o, 1180, 1000, 90, 90, 1000, 90, 90, 0, 1180, 180, 'Outward', "
                 "'Regular', 'No')",
                 {{":p", TValue{debtor}}, {":o", TValue{sales}}});
  const long long note = Data().LastInsertRowId();
  // A payment settles part of the note through the one bill-wise adjustment.
  PostBillAdjustments(Data(), {}, {{"Adjustment", "GCN", note, "N-7", 500}});
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Adv"), "500");
  const std::string before = test::DatabaseDump(Data());
  auto refused = [&](const char* edit, const char* remove, int mainID, bool allowed) {
    auto form = Form("C", mainID, allowed);
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{note}}));
    form->actEdit->trigger();
    ASSERT_TRUE(form->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(edit, mrOk);
      test::TypeText(form->EditRemark, "x");
    }
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
    if (remove) {
      form->ActBack->trigger();
      TExpectBoxes boxes;
      boxes.Expect(remove, mrOk);
      form->actDelete->trigger();
    }
    Close(*form);
  };
  refused(kNoteAdjustedNoModify, kNoteAdjustedNoDelete, 0, false);
  refused(kCanNotEditFromHere, nullptr, static_cast<int>(note), false);
  // An audited note is not held by the mark: it takes a change, and its delete asks as any other's.
  Data().Execute("UPDATE trn_Adv SET IsAudit = 1, AdjAmt = 0");
  const std::string audited = test::DatabaseDump(Data());
  {
    auto form = Form("C");
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{note}}));
    form->actEdit->trigger();
    test::TypeText(form->EditRemark, "x");
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
    test::AbandonThenDelete(*form, mrCancel);
    Close(*form);
  }
  EXPECT_EQ(test::DatabaseDump(Data()), audited);
  Data().Execute("UPDATE trn_Adv SET IsAudit = NULL, AdjAmt = 500");
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  auto form = Form("C");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  Pick(form->CmbParty, "Kulkarni Stores");
  Net18(*form, "1180");
  auto save = [&](const char* refusal) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(refusal, mrOk);
    form->actSave->trigger();
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  };
  save("Field 'Opp.Account' must have a value");
  Pick(form->CmbParty2, "Sales Account");
  form->cxSalesDate->setDate(QDate(2024, 3, 31));
  save(kInvalidDate);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(form->SlabText("Net"), "1180.00");
  Close(*form);

  // A note opened for itself closes after its save, also a declined one.
  Data().Execute("UPDATE trn_Adv SET AdjAmt = 0");
  const std::string unadjusted = test::DatabaseDump(Data());
  {
    auto one = Form("C", static_cast<int>(note), true);
    one->actEdit->trigger();
    test::TypeText(one->EditRemark, "x");
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel).Expect(kChangesNotSaved, mrNo);
    one->actSave->trigger();
    EXPECT_FALSE(one->isVisible());
  }
  EXPECT_EQ(test::DatabaseDump(Data()), unadjusted);

  // The list's dates: backwards is refused, outside the year simply finds nothing.
  auto list = Form("C");
  list->cxDateFrom->setDate(QDate(2024, 7, 1));
  list->cxDateTo->setDate(QDate(2024, 6, 1));
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidDateRange, mrOk);
    list->ActRefreshExecute();
  }
  EXPECT_EQ(list->qMainList.RecordCount(), 1);
  list->cxDateFrom->setDate(QDate(2023, 4, 1));
  list->cxDateTo->setDate(QDate(2023, 6, 1));
  list->ActRefreshExecute();
  EXPECT_EQ(list->qMainList.RecordCount(), 0);
  EXPECT_FALSE(list->btnPreview->isEnabled());
  Close(*list);
}

// A note keeps the tax it was saved with: the party's state corrected in the
// master afterwards, a change of the remark alone saves IGST 180 as it stood.
TEST_F(GSTDnCnForm, ARemarkChangedAloneKeepsTheStoredTax) {
  Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type, BillNo, AdvDate, PartyID, OppAccID, Net18, Amt18, "
                 "CGST18, SGST18, IGST18, Amt, CGST, SGST, IGST, Net, Tax, IsReturn, NoteType, IsRev) VALUES (1, 2024, "
                 "'C', 'N-9', '2024-06-01', :p, :o, 1180, 1000, 0, 0, 180, 1000, 0, 0, 180, 1180, 180, 'Outward', "
                 "'Regular', 'No')",
                 {{":p", TValue{debtor}}, {":o", TValue{sales}}});
  // The party was of another state when the note was saved; it is of the firm's now.
  ASSERT_EQ(FirmStateID, "24");
  auto form = Form("C");
  ASSERT_TRUE(form->qMainList.Locate("BillNo", {TValue{std::string("N-9")}}));
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  test::TypeText(form->EditRemark, "Rate difference");
  Save(*form);
  EXPECT_EQ(Rows("SELECT CGST18, SGST18, IGST18, CGST, SGST, IGST, Tax, Amt, Net, Remark FROM trn_Adv"),
            "0|0|180|0|0|180|180|1000|1180|Rate difference");
  // A slab typed again works the tax out afresh, by the party as it is now.
  ASSERT_TRUE(form->qMainList.Locate("BillNo", {TValue{std::string("N-9")}}));
  form->actEdit->trigger();
  Net18(*form, "2360");
  Save(*form);
  EXPECT_EQ(Rows("SELECT CGST18, SGST18, IGST18, Tax, Net FROM trn_Adv"), "180|180|0|360|2360");
  Close(*form);
}

// Insert in an account box opens the account master; the account made there is offered at once.
TEST_F(GSTDnCnForm, InsertInAnAccountBoxOpensTheAccountMaster) {
  RegisterFormRunner("TFormPartyMaster", [this](QWidget*, const TLaunchArgs&) { Account("Freight Inward A/c", 11); });
  auto form = Form("D");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  form->CmbParty2->setFocus();
  EXPECT_EQ(form->lblInsert->text(), "Press Insert for Add/Edit/Delete");
  EXPECT_EQ(form->CmbParty2->findText("Freight Inward A/c"), -1);
  QTest::keyClick(form->CmbParty2, Qt::Key_Insert);
  ClearFormRunners();
  EXPECT_TRUE(form->ProcessTabShowing());
  Pick(form->CmbParty2, "Freight Inward A/c");
  Close(*form);
}

// Preview hands the note under the cursor to the note printing, or says
// plainly that there is none.
TEST_F(GSTDnCnForm, PreviewHandsTheListedNoteToThePrinting) {
  // Two debit notes for short-billed rates, at 18 % and at 5 %.
  Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type, BillNo, AdvDate, PartyID, OppAccID, Net18, Amt18, "
                 "CGST18, SGST18, Net5, Amt5, CGST5, SGST5, Amt, CGST, SGST, IGST, Tax, Net, IsReturn, NoteType, IsRev, "
                 "RetReason, RefNo, RefDate) VALUES "
                 "(1, 2024, 'D', 'N-1', '2024-06-01', :p, :o, 118, 100, 9, 9, 0, 0, 0, 0, 100, 9, 9, 0, 18, 118, "
                 "'Outward', 'Regular', 'No', 'Correction in invoice', 'S/21', '2024-05-20'), "
                 "(1, 2024, 'D', 'N-2', '2024-06-02', :p, :o, 0, 0, 0, 0, 210, 200, 5, 5, 200, 5, 5, 0, 10, 210, "
                 "'Outward', 'Regular', 'No', 'Change in POS', 'S/24', '2024-05-25')",
                 {{":p", TValue{debtor}}, {":o", TValue{sales}}});
  auto form = Form("D");
  ASSERT_TRUE(form->qMainList.Locate("BillNo", {TValue{std::string("N-2")}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotePrintingNotAvailable, mrOk);
    form->ActPreview->trigger();
  }
  std::vector<std::string> printed;
  RegisterNotePrinting([&](QWidget* owner, const TNotePrinting& p) {
    EXPECT_EQ(owner, form.get());
    printed.push_back(p.Kind + " " + p.VoucherIDs);
  });
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  const std::string id = Rows("SELECT mainID FROM trn_Adv WHERE BillNo = 'N-2'");
  EXPECT_EQ(printed, (std::vector<std::string>{"D " + id}));
  ASSERT_NE(form->ListTotals, nullptr);
  EXPECT_EQ(test::TotalsShown(*form->ListTotals, {"Amt", "Tax", "Net"}), "Amt 300.00; Tax 28.00; Net 328.00");
  test::SaveScreen(form.get(), "TFormGSTDnCn_List", true);

  // Export: the list as shown, in a workbook named for the kind of note.
  test::ShellRecorder shell;
  QTest::mouseClick(form->btnExport, Qt::LeftButton);
  const std::filesystem::path file = GridExportPath("Debit_Note");
  ASSERT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  const TSheetRows sheet = TWorkbookReader(file).Sheet("Debit_Note");
  EXPECT_EQ(sheet.Headers(), (std::vector<std::string>{"Type", "Date", "Voucher No.", "Debit Party", "Credit Party",
                                                       "Gross", "Tax", "Net", "Reason", "Ref.No.", "Ref.Date"}));
  ASSERT_EQ(sheet.RowCount(), 2);
  EXPECT_EQ(sheet.Cell(1, 2), "N-2");
  EXPECT_EQ(sheet.Cell(1, 3), "Kulkarni Stores");
  Close(*form);
}

// The ledger opens a note by Enter in its own form; the changed note shows
// in the rebuilt ledger.
TEST_F(GSTDnCnForm, TheLedgerOpensTheNoteAndShowsItsChange) {
  RegisterGSTDnCnFormRunner();
  Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type, BillNo, AdvDate, PartyID, OppAccID, Net18, Amt18, "
                 "CGST18, SGST18, Amt, CGST, SGST, IGST, Net, Tax, IsReturn, NoteType, IsRev) VALUES (1, 2024, 'C', "
                 "'N-7', '2024-06-01', :p, :o, 1180, 1000, 90, 90, 1000, 90, 90, 0, 1180, 180, 'Outward', "
                 "'Regular', 'No')",
                 {{":p", TValue{debtor}}, {":o", TValue{sales}}});
  auto ledger = TFormLedgerDetail::CreateForParty(nullptr, static_cast<int>(debtor), FinYearStart, FinYearEnd, "LEDGER");
  TFormLedgerDetail& l = *ledger;
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  // The note's rows: its taxable value and each tax, one row each.
  auto noteRow = [&] {
    for (int r = 0; r < l.Grid.rowCount(); ++r)
      if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == "GSTC") return r;
    return -1;
  };
  auto noteCredit = [&] {
    double credit = 0;
    for (int r = 0; r < l.Grid.rowCount(); ++r)
      if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == "GSTC") credit += l.Grid.RowAt(r)->Credit;
    return credit;
  };
  ASSERT_GE(noteRow(), 0);
  EXPECT_DOUBLE_EQ(noteCredit(), 1180);
  l.cxGridList->setFocus();
  l.cxGridList->setCurrentIndex(l.Grid.index(noteRow(), 1));
  bool opened = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* f = qobject_cast<TFormGSTDnCn*>(shown);
    ASSERT_NE(f, nullptr);
    // Closed when the check ends, also after a failed assertion returns early.
    struct TCloses {
      QWidget* dialog;
      ~TCloses() { dialog->close(); }
    } closer{f};
    opened = true;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
    EXPECT_EQ(f->windowTitle(), "GST Credit/Debit Note");
    EXPECT_FALSE(f->btnBack->isVisible());
    Type(f->EditNet[5], "2360");
    Save(*f);
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrOk);
    QTest::keyClick(l.cxGridList, Qt::Key_Return);
  }
  ASSERT_TRUE(opened);
  EXPECT_TRUE(l.IsSaved);
  EXPECT_DOUBLE_EQ(noteCredit(), 2360);
  EXPECT_EQ(Rows("SELECT Net, Amt, Tax FROM trn_Adv"), "2360|2000|360");
}

}  // namespace
}  // namespace tarn
