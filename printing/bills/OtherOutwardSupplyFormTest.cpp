// The other outward supply form driven by keys: bills typed, numbered,
// refused by the state rule and the number check, saved, changed and
// deleted; their legs in the ledger engine; a composition dealer's bill of
// supply; the list's bill printed to PDF through TarnRep from Bill Preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerDM.h"
#include "documents/BillNumbering.h"
#include "documents/DocumentServices.h"
#include "documents/OtherOutwardSupplyForm.h"
#include "documents/SaleBillChecks.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionTax.h"
#include "printing/bills/OtherOutwardFixture.h"
#include "printing/bills/OtherOutwardPrintingForm.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/LedgerBookFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

class OtherOutwardSupplyForm : public test::OtherOutwardFixture {
 protected:
  void TearDown() override {
    ClearFormRunners();
    OtherOutwardFixture::TearDown();
  }
  static void Show(TFormOtherOutwardSupply& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A choice as the keyboard makes it: the first letters of its text.
  static void Pick(QComboBox* combo, const QString& text) {
    combo->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(combo, text);
    ASSERT_EQ(combo->currentText().left(text.size()), text);
  }
  // A box typed over whole, then Enter.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
  }
  static void SaveAnswering(TFormOtherOutwardSupply& f, const std::vector<std::string>& then = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    for (const std::string& text : then) boxes.Expect(text, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  double Bill(const std::string& column, const std::string& billNo) {
    return std::get<double>(Data().Scalar("SELECT " + column + " FROM trn_OOS WHERE BillNo = :b", {{":b", billNo}}));
  }
  long long Count(const std::string& sql) { return std::get<long long>(Data().Scalar(sql)); }
  static std::string Field(TFormOtherOutwardSupply& f, const char* name) { return f.qMain.FieldByName(name).AsString(); }
};

TEST_F(OtherOutwardSupplyForm, BillsTypedRefusedSavedChangedDeletedAndInTheLedger) {
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE mainID = :id", {{":id", TValue{kulkarni}}});
  // The accounts' balances before: the ledger engine over the stored bills.
  struct Leg {
    long long account;
    double change;  // by the bills typed here
    double before = 0;
  };
  std::vector<Leg> legs = {{mehta, 1180},  {kulkarni, 118},          {cash, 0},
                           {consultancy, -1000}, {rent, -100},       {CGSTOutputAccountID, -90},
                           {SGSTOutputAccountID, -90}, {IGSTOutputAccountID, -18}};
  InstallLedgerEngine();
  for (Leg& l : legs) l.before = AccountBalance(static_cast<int>(l.account));
  // The accounts' balances the form starts from, as the ledger makes them:
  // Mehta Traders owes sale bill S/101 (12025.50) and OOS-1 (1180.00), 13205.50
  // Dr; the consultancy income holds OOS-1's 1000.00 Cr.
  EXPECT_DOUBLE_EQ(AccountBalance(static_cast<int>(mehta)), 13205.5);
  EXPECT_DOUBLE_EQ(AccountBalance(static_cast<int>(consultancy)), -1000);
  TFormOtherOutwardSupply f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Other Outward Supply");
  ASSERT_EQ(f.qMainList.RecordCount(), 2);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.EditBillNo->text(), "OOS-3");  // after the two bills of the year
  EXPECT_EQ(Field(f, "InvTypeID"), "GST");
  EXPECT_EQ(Field(f, "CategoryID"), "S");

  // Within the state: half the rate each as central and state tax.
  Pick(f.cmbDebit, "Mehta");
  EXPECT_EQ(f.lblGSTIN->text(), "24BBBPM5678B1Z2");
  EXPECT_FALSE(f.cmbExParty->isVisible());
  Pick(f.cmbCredit, "Consultancy");
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("GSTRate").AsFloat(), 18);
  Type(f.EditDescription, "Audit fees");
  Type(f.EditGross, "2000");
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("CGST").AsFloat(), 180);
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("SGST").AsFloat(), 180);
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("IGST").AsFloat(), 0);
  EXPECT_EQ(f.findChild<QLineEdit*>("EditNet")->text(), "2360.00");
  EXPECT_EQ(f.findChild<QLabel*>("lblDebitBalance")->text(), "15565.50 Dr");  // 13205.50 and this bill's 2360.00
  EXPECT_EQ(f.findChild<QLabel*>("lblCreditBalance")->text(), "3360.00 Cr");  // 1000.00 and this bill's 2360.00
  SaveAnswering(f);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_OOS"), 3);
  EXPECT_DOUBLE_EQ(Bill("Net", "OOS-3"), 2360);
  ASSERT_TRUE(f.ProcessTabShowing());  // the next bill is started, with the next number
  EXPECT_EQ(f.EditBillNo->text(), "OOS-4");

  // A party of another state billed with IGST: refused with CGST and SGST, taken with IGST.
  Pick(f.cmbDebit, "Kulkarni");
  Pick(f.cmbCredit, "Rent");
  Type(f.EditDescription, "Godown rent");
  Type(f.EditGross, "100");
  SaveAnswering(f, {kInterStateFound});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OOS"), 3);
  Pick(f.cmbInvType, "IGST");
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("IGST").AsFloat(), 18);
  EXPECT_DOUBLE_EQ(f.qMain.FieldByName("CGST").AsFloat(), 0);
  // The number box takes the serial while typed in: a number another bill has is refused.
  Type(f.EditBillNo, "2");
  EXPECT_EQ(Field(f, "BillNo"), "OOS-2");
  SaveAnswering(f, {kDuplicateBillNo});
  Type(f.EditBillNo, "7");
  f.EditGross->setFocus();
  EXPECT_EQ(f.EditBillNo->text(), "OOS-7");
  SaveAnswering(f);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_OOS"), 4);
  EXPECT_DOUBLE_EQ(Bill("IGST", "OOS-7"), 18);
  EXPECT_EQ(f.EditBillNo->text(), "OOS-8");

  // The cash account needs its cash party.
  Pick(f.cmbDebit, "Cash");
  EXPECT_TRUE(f.cmbExParty->isVisible());
  Pick(f.cmbCredit, "Rent");
  Type(f.EditGross, "50");
  SaveAnswering(f, {kCashPartyRequire});
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OOS"), 4);

  // Changed from the list: the taxable value down to 1000; the balances move with the net.
  ASSERT_TRUE(f.qMainList.Locate("BillNo", {TValue{std::string("OOS-3")}}));
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(Field(f, "Description"), "Audit fees");
  Type(f.EditGross, "1000");
  EXPECT_EQ(f.findChild<QLineEdit*>("EditNet")->text(), "1180.00");
  // The stored bill's 2360.00 left out of the balance read, the changed bill's 1180.00 in.
  EXPECT_EQ(f.findChild<QLabel*>("lblDebitBalance")->text(), "14385.50 Dr");
  test::SaveScreen(&f, "TFormOtherOutwardSupply");
  SaveAnswering(f);
  EXPECT_FALSE(f.ProcessTabShowing());
  EXPECT_DOUBLE_EQ(Bill("CGST", "OOS-3"), 90);
  EXPECT_DOUBLE_EQ(Bill("Net", "OOS-3"), 1180);

  // Their legs: the customers owe the bills, the income and the taxes are
  // credited, and the legs of the two bills balance.
  InstallLedgerEngine();
  double total = 0;
  for (const Leg& l : legs) {
    const double change = AccountBalance(static_cast<int>(l.account)) - l.before;
    EXPECT_NEAR(change, l.change, 1e-6) << l.account;
    total += change;
  }
  EXPECT_NEAR(total, 0, 1e-9);

  // An audited bill stays; another is deleted.
  Data().Execute("UPDATE trn_OOS SET IsAudit = 1 WHERE BillNo = 'OOS-7'");
  f.RefreshList();
  ASSERT_TRUE(f.qMainList.Locate("BillNo", {TValue{std::string("OOS-7")}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kAuditedNoDelete, mrOk);
    f.actDelete->trigger();
  }
  ASSERT_TRUE(f.qMainList.Locate("BillNo", {TValue{std::string("OOS-3")}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OOS"), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OOS WHERE BillNo IN ('OOS-3')"), 0);
}

TEST_F(OtherOutwardSupplyForm, ACompositionDealersBillIsABillOfSupplyWithoutTax) {
  System().Execute("UPDATE mst_Firm SET IsCompo = 'Yes' WHERE FirmID = 1");
  TFormOtherOutwardSupply f(nullptr);
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(Field(f, "InvTypeID"), "BOS");
  EXPECT_EQ(Field(f, "CategoryID"), "C");
  EXPECT_EQ(f.cmbInvType->count(), 1);
  EXPECT_EQ(f.cmbInvType->currentText(), "Bill Of Supply");
  EXPECT_FALSE(f.cmbInvType->isEnabled());
  EXPECT_FALSE(f.cmbCategory->isEnabled());
  Pick(f.cmbDebit, "Mehta");
  Pick(f.cmbCredit, "Consultancy");
  Type(f.EditGross, "1000");
  EXPECT_EQ(f.findChild<QLineEdit*>("EditNet")->text(), "1000.00");
  // A date after the year is told as the date box is left, and the date is to be typed again.
  f.EditBillDate->setFocus();
  f.qMain.FieldByName("BillDate").SetAsDate(FinYearEnd.addDays(1));
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidSaleDate, mrOk);
    f.EditGross->setFocus();
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.EditBillDate->hasFocus(); }));
  f.qMain.FieldByName("BillDate").SetAsDate(FinYearEnd);
  SaveAnswering(f);
  EXPECT_EQ(std::get<std::string>(Data().Scalar("SELECT InvTypeID || CategoryID FROM trn_OOS WHERE BillNo = 'OOS-3'")),
            "BOSC");
  EXPECT_DOUBLE_EQ(Bill("CGST + SGST + IGST", "OOS-3"), 0);
  EXPECT_DOUBLE_EQ(Bill("Net", "OOS-3"), 1000);
}

// Opened on one bill from a book: Back is gone, Esc closes; Bill Preview
// prints the list's bill through its dialog and TarnRep.
TEST_F(OtherOutwardSupplyForm, TheListsBillIsPrintedFromBillPreview) {
  RegisterOtherOutwardPrintingRunner();
  TFormOtherOutwardSupply f(nullptr, static_cast<int>(bill2), false);
  Show(f);
  EXPECT_FALSE(f.btnBack->isVisible());
  ASSERT_EQ(f.qMainList.FieldByName("mainID").AsInteger(), bill2);
  ASSERT_TRUE(test::PrintToPdfFromDialog<TFormOtherOutwardPrinting>([&] { f.btnPreview->click(); }));
  const QString text = test::PdfText(Pdf());
  for (const char* part : {"Ramesh Patel", "Hall rent for June", "997212", "IGST 18.00 % 90.00", "590.00"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  // A logo the layouts cannot draw stops the preview before the dialog.
  System().Execute("UPDATE mst_Firm SET IsLogo = 'Yes', LogoFile = 'logo.png' WHERE FirmID = 1");
  f.qFirm.Requery();
  {
    TExpectBoxes boxes;
    boxes.Expect(kLogoNotBmp, mrOk);
    f.btnPreview->click();
  }
  // Opened for viewing: the cash bill shows its cash party, and a change is refused.
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_TRUE(f.cmbExParty->isVisible());
  EXPECT_EQ(f.cmbExParty->currentText(), "Ramesh Patel");
  {
    TExpectBoxes boxes;
    boxes.Expect(kCanNotEditFromHere, mrOk);
    f.EditGross->setFocus();
    QTest::keyClicks(f.EditGross, "9");
  }
  EXPECT_DOUBLE_EQ(Bill("Gross", "OOS-2"), 500);
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
}

// A bill opened alone from a report closes after its Save whether the save
// was made or declined (the close then asks about the changes); a save a check
// refuses keeps it open on the bill.
TEST_F(OtherOutwardSupplyForm, ABillOpenedAloneClosesAfterItsSaveUnlessACheckRefusesIt) {
  test::SaveOpenedAloneThreeWays<TFormOtherOutwardSupply>(
      [&] { return std::make_unique<TFormOtherOutwardSupply>(nullptr, static_cast<int>(bill1), true); },
      [](TFormOtherOutwardSupply& f) { Type(f.EditDescription, "Consultancy for July"); }, kInvalidSaleDate);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description FROM trn_OOS WHERE BillNo = 'OOS-1'"), "Consultancy for July");
}

}  // namespace
}  // namespace tarn
