// The purchase form driven by keys as a user drives it: bills of a supplier of
// the firm's state and of another state, the duplicate supplier number, the
// refusals to change or delete audited and locked bills, a purchase return and
// the stock tests of its lines and of a deleted bill, and the balances and
// stock the form shows against the ledger and stock engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerDM.h"
#include "documents/BillAdjustmentForm.h"
#include "documents/BillNumbering.h"
#include "documents/CashPartyForm.h"
#include "documents/DocumentServices.h"
#include "documents/ExtraDetailForm.h"
#include "documents/PurchaseBillRules.h"
#include "documents/PurchaseFormFixture.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "finalaccounts/InventoryDM.h"
#include "framework/GeneralFunction.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Drives the form through whole bills: keys go into the widgets, then the stored rows are read
// back with SQL and compared as text. SetUp points the last selection at a file under dir, because
// a save writes it and the next new bill starts from it. The tests that use stock or balance
// engines set them before they build the form.
class PurchaseForm : public test::PurchaseFormFixture {
 protected:
  void SetUp() override {
    PurchaseFormFixture::SetUp();
    // A save records the chosen type and book here; the first test reads them back from this same
    // path.
    LastIniPath = (dir / "LastSelection.ini").string();
  }
  void TearDown() override {
    LastIniPath.clear();
    // The services a test put in are cleared while the fixture's databases are still there, so
    // this comes before the base's TearDown.
    ClearDocumentServices();
    PurchaseFormFixture::TearDown();
  }
  // Reads the list again before looking, so a bill stored or deleted since it was loaded is seen
  // as it now stands. The ASSERT ends only this helper, so a calling test goes on after a failure.
  static void ChooseInList(TFormPurchase& f, long long id) {
    f.qMainList.Requery();
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  }
  // No WHERE clause: a bill stored by mistake shows up as an extra row. Fields are joined by "|",
  // rows by "; ", in the order the bills were stored.
  std::string Bills() {
    return test::RowsText(Data(),
                          "SELECT Flag, BillNo1, BillDate, PartyID, InvTypeID, Gross, CGST, SGST, IGST, Net, EntryMode"
                          " FROM trn_Purc ORDER BY mainID");
  }
};

TEST_F(PurchaseForm, SuppliersOfTheStateAndOfAnotherStateSavedWithTheirNumbersAndDates) {
  TFormPurchase f(nullptr, "P");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Purchase");
  EXPECT_FALSE(f.btnPreview->isVisible()) << "a firm that is no rice mill previews no purchase";
  StartBill(f, "GST", "Local", "inv/1", "15/01/2025");
  // The empty last argument types no rate, so the line takes the 80 that the fixture put in
  // PurcRate: 3 x 80 = 240.
  TypeLine(f, "Cotton", "3", "");  // 240 at 12 %: CGST and SGST 14.40 each
  NextLine(f);
  // Here a rate is typed and wins over the item's own 40: 2 x 45 = 90.
  TypeLine(f, "Steel", "2", "45");  // 90 at 5 %: 2.25 each
  NextLine(f);
  EXPECT_TRUE(f.ColumnShown("CGSTRt"));
  EXPECT_FALSE(f.ColumnShown("IGSTRt"));
  // Gross 240 + 90 = 330, and each of the two taxes 14.40 + 2.25 = 16.65, so 330 + 33.30 = 363.30.
  EXPECT_EQ(f.EditTotNet->text(), "363.30");
  test::SaveScreen(&f, "TFormPurchase", true);
  SaveAnswering(f, mrOk);

  const std::string local_ = std::to_string(local), delhi_ = std::to_string(delhi);
  // The number was typed as "inv/1" and is stored in capitals.
  EXPECT_EQ(Bills(), "P|INV/1|2025-01-15|" + local_ + "|GST|330|16.65|16.65|0|363.3|G");
  // Kept so that the Delhi bill can be picked out below as the one with a higher mainID.
  const long long first = Count("SELECT max(mainID) FROM trn_Purc");
  EXPECT_EQ(test::RowsText(Data(), "SELECT ItemID, Quantity, Rate, SrNo FROM trn_PurcDetail ORDER BY mainID"),
            std::to_string(yarn) + "|3|80|1; " + std::to_string(bowl) + "|2|45|2")
      << "every line carries its number";
  // On to the next bill, of the same date; the supplier's number is typed afresh.
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  // The date is carried over from the bill just saved, while its number is not, as each supplier's
  // bill has its own.
  EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2025, 1, 15));
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "");
  EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "GST") << "the last selection";
  TIniFile ini(LastIniPath);
  EXPECT_EQ(ini.ReadString("Purchase", "Type", ""), "Debit");
  EXPECT_EQ(ini.ReadString("Purchase", "BillBook", ""), std::to_string(Book("P")));
  // The save has already begun another new bill; it is dropped so that StartBill can begin one
  // from the list.
  Abandon(f);

  // The same number from a supplier of Delhi, taxed with IGST.
  StartBill(f, "IGST", "Delhi", "INV/1", "16/01/2025");
  // 100 at 12 % gives 12 and the bowl's 40 at 5 % gives 2: Gross 140, IGST 14, Net 154. That the
  // bill is stored at all shows that a number counts as a duplicate only within one supplier.
  TypeLine(f, "Cotton", "1", "100");
  NextLine(f);
  TypeLine(f, "Steel", "1", "");
  NextLine(f);
  EXPECT_TRUE(f.ColumnShown("IGSTRt"));
  EXPECT_FALSE(f.ColumnShown("CGSTRt"));
  SaveAnswering(f, mrOk);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Purc"), 2);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, PartyID, Gross, CGST, IGST, Net FROM trn_Purc WHERE mainID > " +
                                       std::to_string(first)),
            "INV/1|" + delhi_ + "|140|0|14|154");
  Abandon(f);

  // The same number from the same supplier again: refused, the bill stays on screen.
  StartBill(f, "GST", "Local", "INV/1", "20/01/2025");
  TypeLine(f, "Cotton", "1", "");
  NextLine(f);
  // The date differs from the first bill's, so supplier and number alone are enough for the
  // refusal. The braces hold the messages the save is expected to show.
  SaveAnswering(f, mrOk, {kDuplicateBillNo});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Purc"), 2);
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  // A wrong invoice type is told when it is chosen and again at the save.
  {
    TExpectBoxes boxes;
    // The supplier is still the one of the firm's own state, which IGST does not fit.
    boxes.Expect(kIGSTOutOfStateOnly, mrOk);
    f.cmbInvType->setFocus();
    Pick(f.cmbInvType, "IGST");
  }
  // The bill still carries the duplicate number as well, yet only the invoice type's message is
  // expected: that test comes first and ends the save.
  SaveAnswering(f, mrOk, {kIGSTOutOfStateOnly});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Purc"), 2);
  Abandon(f);
}

// A plywood firm prices its sales by the foot; its purchase lines carry no
// sheet columns and are priced by their quantity. Worked by hand: cotton yarn
// 3 x 80 = 240.00 at 12 % (15/01/2025), CGST and SGST 14.40 each, Net 268.80;
// steel bowls 4 x 45 = 180.00 at 5 %, 4.50 each, Net 189.00; the bill's Gross
// 420.00 and Net 457.80. No message on the way.
TEST_F(PurchaseForm, APlywoodFirmsPurchaseIsPricedByItsQuantity) {
  // Set before the form is built, so the form opens as a plywood firm's, and put back to false
  // once the bill is saved.
  IsPlywood = true;
  // Every item gets a footage, so a line that took feet into its price could not come to 240.00
  // for 3 x 80.
  Data().Execute("UPDATE mst_Item SET TotalFoot = 32");
  TFormPurchase f(nullptr, "P");
  Show(f);
  {
    TExpectBoxes none;
    StartBill(f, "GST", "Local", "PLY/7", "15/01/2025");
    TypeLine(f, "Cotton", "3", "");
    // These cells are read before NextLine leaves the line, so the amounts must follow the typing
    // and not wait for the line to be posted.
    EXPECT_EQ(Cell(f, 0, "Amount"), "240.00");
    EXPECT_EQ(Cell(f, 0, "Gross"), "240.00");
    EXPECT_EQ(Cell(f, 0, "CGSTAmt"), "14.40");
    EXPECT_EQ(Cell(f, 0, "Net"), "268.80");
    NextLine(f);
    TypeLine(f, "Steel", "4", "45");
    NextLine(f);
    // The bill's totals are summed from posted lines, so they are read only after the second line
    // has been left.
    EXPECT_EQ(f.EditTotGross->text(), "420.00");
    EXPECT_EQ(f.EditTotNet->text(), "457.80");
    EXPECT_TRUE(none.Shown().empty());
  }
  test::SaveScreen(&f, "TFormPurchase-Plywood");
  SaveAnswering(f, mrOk);
  IsPlywood = false;
  // The line amounts are checked in the table too, since the grid's cells could be right while the
  // stored values are not. Trailing zeros drop out of the text: 14.40 reads 14.4.
  EXPECT_EQ(test::RowsText(Data(), "SELECT Quantity, Rate, Amount, Gross, CGSTAmt, SGSTAmt, Net FROM trn_PurcDetail"
                                   " ORDER BY mainID"),
            "3|80|240|240|14.4|14.4|268.8; 4|45|180|180|4.5|4.5|189");
  EXPECT_EQ(test::RowsText(Data(), "SELECT Gross, CGST, SGST, Net FROM trn_Purc"), "420|18.9|18.9|457.8");
  Abandon(f);
}

TEST_F(PurchaseForm, AuditedLockedAndJournalledBillsRefuseChangeAndDelete) {
  // The journal must exist before the bill that points to it, as its mainID goes into that bill's
  // TDSJVID.
  Data().Execute("INSERT INTO trn_Jrnl (FirmID, FinYearID, SrNo) VALUES (1, 1, 5)");
  const long long jv = Count("SELECT max(mainID) FROM trn_Jrnl");
  // The values go by position: flag, number, isAudit, tdsJVID, isLock. So A-1 is audited, A-2 is
  // locked and A-3 carries the journal's mainID.
  const long long audited = StoreBill({"P", "A-1", 1});
  const long long locked = StoreBill({"P", "A-2", 0, 0, 1});
  const long long journalled = StoreBill({"P", "A-3", 0, jv});
  TFormPurchase f(nullptr, "P");
  Show(f);
  // One row per bill: the message that refuses a change and the one that refuses a delete. The
  // journalled bill refuses only the change; its delete asks the usual question and takes the
  // journal along.
  struct TCase {
    long long id;
    const char* change;
    const char* remove;  // empty: the delete goes on
  } cases[] = {{audited, kAuditedNoModify, kAuditedNoDelete},
               {locked, kSelfBillNoEdit, kSelfBillNoDelete},
               {journalled, kTDSJournalNoEdit, ""}};
  for (const TCase& c : cases) {
    ChooseInList(f, c.id);
    // Opening a bill is not refused. The refusal comes with the first key typed, which is what
    // would put the bill into edit.
    f.actEdit->trigger();
    ASSERT_TRUE(f.ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(c.change, mrOk);
      f.EditRemark1->setFocus();
      QTest::keyClicks(f.EditRemark1, "x");
    }
    // The refused key must leave the bill unedited, or going back to the list would find a change
    // pending.
    EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse) << c.change;
    f.ActBack->trigger();
    ChooseInList(f, c.id);
    TExpectBoxes boxes;
    // Tests the first character: an empty text means that the delete is allowed and only has to be
    // confirmed.
    if (*c.remove) boxes.Expect(c.remove, mrOk);
    else boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Purc ORDER BY mainID"), "A-1; A-2");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 0) << "the TDS journal went with its bill";
  // Each stored bill has one line by default, so the two bills that remain account for both rows.
  EXPECT_EQ(Count("SELECT count(*) FROM trn_PurcDetail"), 2) << "the deleted bill's lines went with it";
}

TEST_F(PurchaseForm, DeletingAPurchaseTestsTheStockOfEachItemAsAWhole) {
  NegStock("Stop");
  // A stand-alone engine that gives 10 for any item on any date, so the outcome depends on the
  // bill's quantities alone.
  SetItemStockEngine([](int, const QDate&) { return 10.0; });
  // Each line of 6 would pass against 10 by itself; only their sum of 12 exceeds it. A test made
  // line by line would let this delete through.
  const long long id = StoreBill({"P", "S-1", 0, 0, 0, 0, {6, 6}});
  TFormPurchase f(nullptr, "P");
  Show(f);
  ChooseInList(f, id);
  {
    TExpectBoxes boxes;
    boxes.Expect(kItemNotEnoughStockToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Purc"), 1) << "two lines of 6 against a stock of 10";
  NegStock("Warning");
  // A second form is built after the mode has changed, so that it opens with "Warning" in force.
  TFormPurchase g(nullptr, "P");
  Show(g);
  ChooseInList(g, id);
  TExpectBoxes boxes;
  // In this mode the same message only warns: answered OK, it is followed by the question whether
  // to delete, and the bill goes.
  boxes.Expect(kItemNotEnoughStockToDelete, mrOk);
  boxes.Expect(kSureToDelete, mrOk);
  g.actDelete->trigger();
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Purc"), 0);
}

TEST_F(PurchaseForm, AReturnIsSavedAgainstTheSupplierWithinTheStockOfItsLines) {
  NegStock("Stop");  // every item holds 25
  TFormPurchase f(nullptr, "R");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Purchase Return");
  EXPECT_TRUE(f.btnPreview->isVisible());
  EXPECT_FALSE(f.btnPreview->isEnabled()) << "no bill in the list as the form opened";
  StartBill(f, "GST", "Local", "R-1", "20/01/2025");
  // isVisibleTo asks whether the group would show within the form, whatever the state of the
  // windows above it.
  EXPECT_TRUE(f.grpReturn->isVisibleTo(&f));
  TypeLine(f, "Cotton", "30", "");
  {
    // Leaving the lines takes the line being typed: 30 of a stock of 25 is refused.
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost, mrOk);
    // Moving the focus out of the grid is what posts the line, and the stock is tested at that
    // post.
    f.EditoBillNo->setFocus();
    QApplication::processEvents();
  }
  EXPECT_NE(f.qDetail.State(), TDataSetState::dsBrowse) << "the line is not taken";
  // The refused line is still open, so its quantity is corrected in place: 20 is within the stock
  // of 25 and the next focus change posts it.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Quantity")));
  f.cxGrid1->setFocus();
  TypeInCell(f.cxGrid1, "20");
  f.EditoBillNo->setFocus();
  test::TypeText(f.EditoBillNo, "INV/9");
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
  SaveAnswering(f, mrOk);
  // 20 x 80 = 1600, plus 12 % (192) = 1792. The INV/9 typed into the return's group is stored in
  // oBillNo, apart from the return's own number.
  EXPECT_EQ(test::RowsText(Data(), "SELECT Flag, BillNo1, PartyID, oBillNo, Gross, Net FROM trn_Purc"),
            "R|R-1|" + std::to_string(local) + "|INV/9|1600|1792");
  Abandon(f);
}

TEST_F(PurchaseForm, BalanceAndStockShownAgreeWithTheLedgerAndStockEngines) {
  // The real engines go in before the form is built, so the figures on screen come from the bill
  // this test saves and not from fixed values.
  InstallLedgerEngine();
  InstallStockEngine();
  TFormPurchase f(nullptr, "P");
  Show(f);
  StartBill(f, "GST", "Local", "B-1", "15/01/2025");
  TypeLine(f, "Cotton", "3", "");
  NextLine(f);
  SaveAnswering(f, mrOk);
  Abandon(f);
  const long long id = Count("SELECT max(mainID) FROM trn_Purc");
  // The bill is opened again from the list because the balance is compared with the ledger once
  // the bill is stored and counted in it.
  ChooseInList(f, id);
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  TDMLedger ledger(&Data());
  // The test asks the ledger directly, so the label is checked against a figure the form did not
  // supply. Credit is negative: -(240 + 28.80) = -268.80.
  const double balance = ledger.PartyBalance(static_cast<int>(local));
  EXPECT_DOUBLE_EQ(balance, -268.80) << "the supplier is credited with the bill";
  EXPECT_EQ(f.lblBalance->text().toStdString(), DrCrText(balance));
  // Emptied first, so that the text compared below can only have been written by moving onto the
  // line.
  f.lblItemBalance->clear();
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Quantity")));
  QApplication::processEvents();
  EXPECT_EQ(f.lblItemBalance->text().toStdString(), FormatFloat("0.000", ItemStock(static_cast<int>(yarn))));
  EXPECT_DOUBLE_EQ(ItemStock(static_cast<int>(yarn)), 3);
  // Both engines are taken out again by setting empty ones before the databases are torn down.
  SetPartyBalanceEngine({});
  SetItemStockEngine({});
}

TEST_F(PurchaseForm, PreviewSaysPlainlyWhenPurchasePrintingIsNotThere) {
  // A return is used because its preview button shows for this firm, and the bill is stored before
  // the form opens because the button is enabled only with a bill in the list.
  StoreBill({"R", "R-5"});
  TFormPurchase f(nullptr, "R");
  Show(f);
  ASSERT_TRUE(f.btnPreview->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kPurchasePrintingNotAvailable, mrOk);
    f.btnPreview->click();
  }
  TPurchaseBillPrinting asked;
  // The callback writes to the local variable through a reference, so it must not be called after
  // this test has returned.
  RegisterPurchaseBillPrinting([&](QWidget*, const TPurchaseBillPrinting& a) { asked = a; });
  f.btnPreview->click();
  EXPECT_EQ(asked.Flag, "R");
  EXPECT_EQ(asked.MainID, Count("SELECT max(mainID) FROM trn_Purc"));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Switches on one addition and one deduction for the lines, the bill's own addition and deduction,
// and the rounding of purchases. It is done in SetUp because the form must find the settings when
// it is built.
class PurchaseFormAmounts : public test::PurchaseFormFixture {
 protected:
  void SetUp() override {
    PurchaseFormFixture::SetUp();
    // Adds the firm's row only if there is none, so the UPDATE after it has a row to change and no
    // second row appears.
    System().Execute("INSERT INTO mst_Firm3 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm3 WHERE FirmID = 1)");
    System().ExecSQL(
        "UPDATE mst_Firm3 SET IsAdd1 = 'Yes', Add1 = 'Freight', IsLess1 = 'Yes', Less1 = 'Discount' WHERE FirmID = 1");
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    // With these settings the totals below go to the nearest whole amount: 291.20 to 291.00,
    // 296.75 to 297.00.
    System().ExecSQL(
        "UPDATE mst_Firm4 SET IsPurAdd = 'Yes', IsPurLess = 'Yes', P_IsRound = 'Yes', P_RoundType = 1 WHERE FirmID = 1");
  }
};

// A walk-in supplier's bill with a line's freight and discount, then the
// bill's own addition and deduction: each change rounds the bill off again.
TEST_F(PurchaseFormAmounts, AdditionsDeductionsAndAWalkInSupplierRoundTheBillOff) {
  const long long cash = Count("SELECT mainID FROM mst_Party WHERE FirmID = 1 AND PartyName = 'Cash Account'");
  // The walk-in supplier is asked for only when the party is a cash account, so this is made sure
  // of before the form is tried.
  ASSERT_TRUE(IsCashAccount(static_cast<int>(cash)));
  TFormPurchase f(nullptr, "P");
  Show(f);
  // The header is typed here and not by StartBill, as Cash must be chosen before the party and the
  // dialog's handler set before the party is left.
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbDrCr, "Cash");
  Pick(f.cmbParty, "Cash");
  ASSERT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), cash);
  bool asked = false;
  // Set before the focus moves, since the dialog opens on that move. An ASSERT in here ends only
  // the handler, so the flag tells the test that it ran.
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormCashPartyP*>(shown);
    ASSERT_NE(d, nullptr);
    asked = true;
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->windowTitle(), "Cash Party Detail...");
    EXPECT_EQ(d->cmbRegType->currentText(), "Unregister-Enduser") << "a new walk-in supplier is unregistered";
    EXPECT_TRUE(d->cmbRegType->isEnabled());
    EXPECT_EQ(d->EditMobile, nullptr);
    QTest::keyClicks(d->EditParty, "Ramesh Traders");
    d->EditCity->setFocus();
    QTest::keyClicks(d->EditCity, "Surat");
    // Escape closes the dialog and keeps what was typed: the name and the city are found in the
    // stored bill.
    QTest::keyClick(d->EditCity, Qt::Key_Escape);
  });
  f.EditBillNo1->setFocus();  // leaving the party asks for the walk-in supplier
  QApplication::processEvents();
  ASSERT_TRUE(asked);
  // The dialog took the activation with it; without getting it back the keys that follow might not
  // reach the form.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  test::TypeText(f.EditBillNo1, "W-1");
  TypeDate(f.EditBillDate, "15/01/2025");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Cotton", "3", "");  // 240, the focus on to its amount
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Amount"));
  bool adjusted = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormPurchaseAdjustment*>(shown);
    ASSERT_NE(d, nullptr);
    adjusted = true;
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->windowTitle(), "Purchase Adjustments...");
    EXPECT_EQ(d->Caption("Add1")->text(), "Freight");
    // Only the first addition was switched on for the firm, so the second has no row on screen.
    EXPECT_FALSE(d->Row("Add2")->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), d->PercentEdit("Add1"));
    // 10 % of the line's amount of 240 is 24.00. Three Tabs then lead to the discount's amount,
    // which is typed directly and not as a percentage.
    QTest::keyClicks(QApplication::focusWidget(), "10");  // 10 % freight: 24.00
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->AmountEdit("Less1"));
    QTest::keyClicks(QApplication::focusWidget(), "4");  // a discount of 4.00
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  // Enter on the amount cell is what opens the adjustments, so their handler is set just before
  // it.
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  ASSERT_TRUE(adjusted);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Out of the lines: the line is taken, 260 taxed at 12 %, the bill rounded to 291.00.
  f.EditVATAdd->setFocus();
  QApplication::processEvents();
  // 240 + 24 - 4 = 260; the tax of 31.20 makes 291.20, and the round-off of -0.20 brings it to
  // 291.00.
  EXPECT_EQ(f.EditTotGross->text(), "260.00");
  EXPECT_EQ(f.EditTotROff->text(), "-0.20");
  EXPECT_EQ(f.EditTotNet->text(), "291.00");
  // The bill's own addition comes after the tax: 291.20 + 5.55 = 296.75, rounded up by 0.25.
  test::TypeText(f.EditVATAdd, "5.55");
  EXPECT_EQ(f.EditTotROff->text(), "0.25") << "the round-off follows the addition";
  EXPECT_EQ(f.EditTotNet->text(), "297.00");
  {
    // Leaving an adjustment account of a cash bill shows the walk-in supplier again, as leaving the party does.
    test::TNoDialog walkIn;
    Pick(f.cmbAParty, "Local");
    f.EditVATLess->setFocus();
    test::TypeText(f.EditVATLess, "1");
    Pick(f.cmbLParty, "Delhi");
    f.EditRemark1->setFocus();
    // Gives a dialog that opens only after the focus has moved the time to appear and be noted.
    QTest::qWait(50);
    EXPECT_FALSE(walkIn.seen.isEmpty());
    // The number of dialogs is left open; there must be at least one, and each must be the walk-in
    // supplier's.
    EXPECT_EQ(walkIn.seen.count("Cash Party Detail..."), walkIn.seen.size());
  }
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // 296.75 - 1 = 295.75, so the round-off is 0.25 once more and Net 296.00.
  EXPECT_EQ(f.EditTotNet->text(), "296.00");
  test::SaveScreen(&f, "TFormPurchaseAmounts");
  SaveAnswering(f, mrOk);
  EXPECT_EQ(test::RowsText(Data(), "SELECT cParty, cCity, cStateID, cRegTypeID, Amount, Add1, Less1, TotalAdjust, Gross,"
                                   " CGST, SGST, VATAdd, VATLess, ROff, Net FROM trn_Purc"),
            "Ramesh Traders|Surat|11|UE|240|24|4|20|260|15.6|15.6|5.55|1|0.25|296");
  // The line keeps its unrounded 291.2, as the round-off belongs to the bill alone.
  EXPECT_EQ(test::RowsText(Data(), "SELECT AddPer1, Add1, Less1, TotalAdjust, Gross, Net FROM trn_PurcDetail"),
            "10|24|4|20|260|291.2");
  Abandon(f);

  // The stored bill opened from the list, nothing changed: leaving its party shows the walk-in supplier.
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  // The party gets the focus before the handler is set, so it is leaving the field, not entering
  // it, that has to open the dialog.
  f.cmbParty->setFocus();
  QApplication::processEvents();
  bool shownAgain = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormCashPartyP*>(shown);
    ASSERT_NE(d, nullptr);
    shownAgain = true;
    EXPECT_EQ(d->EditParty->text(), "Ramesh Traders");
    EXPECT_EQ(d->EditCity->text(), "Surat");
    // The key goes to whichever widget has the focus, or to the dialog itself if none has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
  });
  f.EditBillNo1->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(test::WaitUntil([&] { return shownAgain; }));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Adds nothing to the shared fixture. Each test here stores its bills and settings first and
// builds the form afterwards, so that the form opens with them.
class PurchaseFormOpened : public test::PurchaseFormFixture {};

// A report opens one bill: shown, but not to be changed without the right; Esc closes the form.
TEST_F(PurchaseFormOpened, FromAReportABillIsShownAndEscClosesTheForm) {
  // A second bill in the list, so that standing on the wanted one is not simply a matter of there
  // being no other.
  StoreBill({"P", "A-1"});
  const long long id = StoreBill({"P", "A-2"});
  TFormPurchase f(nullptr, "P", static_cast<int>(id), false);
  Show(f);
  EXPECT_EQ(f.qMainList.FieldByName("mainID").AsInteger(), id) << "the list stands on the bill";
  EXPECT_FALSE(f.btnBack->isVisible());
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "A-2");
  {
    TExpectBoxes boxes;
    // openOnRecord is false, so the first key is refused although the bill itself is neither
    // audited nor locked.
    boxes.Expect(kCanNotEditFromHere, mrOk);
    f.EditRemark1->setFocus();
    QTest::keyClicks(f.EditRemark1, "x");
  }
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  // On a form opened on one bill Esc closes it at once and does not go back to the list.
  QTest::keyClick(f.EditRemark1, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

// The firm's header fields open as the date is left, an item's fields as its goods are left.
TEST_F(PurchaseFormOpened, TheBillsAndTheLinesOwnFieldsAreAskedForAndSaved) {
  System().Execute("INSERT INTO mst_Firm3 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm3 WHERE FirmID = 1)");
  System().ExecSQL("UPDATE mst_Firm3 SET ExOthYN1 = 'Yes', ExOthHd1 = 'Order No.', SeqO1 = 1 WHERE FirmID = 1");
  // The item uses the second field and the header the first, so a value stored under the wrong
  // number would be noticed.
  Data().Execute("UPDATE mst_Item SET ExOthYN2 = 'Yes', ExOthHd2 = 'Lot', SeqO2 = 1 WHERE mainID = :i", {{":i", yarn}});
  TFormPurchase f(nullptr, "P");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  std::vector<std::string> asked;
  // Makes a handler for one dialog. The field counts from 0, so 0 is stored in ExOth1 and 1 in
  // ExOth2. Field and text are captured by value because the handler runs after this call has
  // returned; the list of titles is shared by reference.
  auto fill = [&](int field, const char* text) {
    return [&asked, field, text](QWidget* shown) {
      auto* d = qobject_cast<TFormExtraDetail*>(shown);
      ASSERT_NE(d, nullptr);
      asked.push_back(d->windowTitle().toStdString());
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      ASSERT_TRUE(test::FocusReaches(d->EditOther[field]));
      test::TypeText(d->EditOther[field], text);
      QTest::keyClick(d->EditOther[field], Qt::Key_Escape);
    };
  };
  test::WhenDialogShows(fill(0, "PO-7"));
  TypeDate(f.EditBillDate, "15/01/2025");
  f.EditBillNo1->setFocus();  // leaving the date
  QApplication::processEvents();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  test::TypeText(f.EditBillNo1, "E-1");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  // Set only after the header's dialog has been answered, so that each dialog meets the handler
  // with its own field and text.
  test::WhenDialogShows(fill(1, "L-9"));
  TypeInCell(f.cxGrid1, "Cotton");
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The item's dialog interrupted the line, so the cursor is put on the quantity by hand before
  // typing goes on.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Quantity")));
  f.cxGrid1->setFocus();
  TypeInCell(f.cxGrid1, "2");
  NextLine(f);
  // The whole list is compared, so a dialog asked for in the wrong order fails the test.
  EXPECT_EQ(asked, (std::vector<std::string>{"Purchase Header Details...", "Purchase Item Details..."}));
  SaveAnswering(f, mrOk);
  EXPECT_EQ(test::RowsText(Data(), "SELECT ExOth1 FROM trn_Purc"), "PO-7");
  EXPECT_EQ(test::RowsText(Data(), "SELECT ExOth2 FROM trn_PurcDetail"), "L-9");
  Abandon(f);
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Arguments are the bill's mode, the mode in force and whether VAT on non-GST goods is in use.
// That last one spares only V bills in GST mode; a G bill in VAT mode stays grey with it on.
TEST(PurchaseListRows, BillsOfAnotherTaxModeShowGrey) {
  EXPECT_TRUE(ListRowOfOtherMode("V", "GST", false));
  EXPECT_FALSE(ListRowOfOtherMode("V", "GST", true)) << "VAT on non-GST goods greys nothing in GST mode";
  EXPECT_FALSE(ListRowOfOtherMode("G", "GST", false));
  EXPECT_TRUE(ListRowOfOtherMode("G", "VAT", true));
  EXPECT_FALSE(ListRowOfOtherMode("N", "NONE", false));
}

TEST_F(PurchaseFormOpened, TheListGreysTheBillsOfAnotherTaxMode) {
  StoreBill({"P", "G-1"});
  const long long vat = StoreBill({"P", "V-1"});
  // StoreBill writes every bill with mode G, so the second is turned into a VAT bill afterwards,
  // before the form loads its list.
  Data().Execute("UPDATE trn_Purc SET EntryMode = 'V' WHERE mainID = :id", {{":id", vat}});
  TFormPurchase f(nullptr, "P");
  Show(f);
  // An ASSERT, because the loop below asks for rows 0 and 1 and both must exist.
  ASSERT_EQ(f.qMainList.RecordCount(), 2);
  std::vector<bool> grey;
  for (int row = 0; row < 2; ++row) grey.push_back(f.ListRowGrey(row));
  EXPECT_EQ(grey, (std::vector<bool>{false, true}));
}

// Leaving the date of a stored bill only opened, not changed, offers the
// firm's header fields as on a new bill, and leaves the bill as it was; the
// date left by going back to the list offers nothing.
TEST_F(PurchaseFormOpened, LeavingTheDateOfAnOpenedBillOffersTheHeadersOwnFields) {
  System().Execute("INSERT INTO mst_Firm3 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm3 WHERE FirmID = 1)");
  System().ExecSQL("UPDATE mst_Firm3 SET ExOthYN1 = 'Yes', ExOthHd1 = 'Order No.', SeqO1 = 1 WHERE FirmID = 1");
  StoreBill({"P", "A-1"});
  TFormPurchase f(nullptr, "P");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  std::string asked;
  // Notes the title and closes the dialog with nothing typed, so the opened bill has no reason to
  // go into edit.
  test::WhenDialogShows([&](QWidget* d) {
    asked = d->windowTitle().toStdString();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  f.EditBillDate->setFocus();
  f.EditBillNo1->setFocus();  // leaving the date
  // The dialog may open after the focus change has returned, so the test waits for its title.
  ASSERT_TRUE(test::WaitUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, "Purchase Header Details...");
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);  // nothing typed, nothing changed
  // Puts the focus back on the date, so that going back to the list is itself a leaving of the
  // date.
  f.EditBillDate->setFocus();
  test::TNoDialog none;
  f.ActBack->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(f.ProcessTabShowing());
  EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(", ").toStdString();
}

}  // namespace
}  // namespace tarn
