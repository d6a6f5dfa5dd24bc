// The expense bill of many lines driven by keys: two lines of different rates
// typed into the grid, totalled, saved, reaching the ledger, refused a second
// time under the same supplier's number, changed and deleted; and the single-
// line bills imported once, the books unchanged.
#include "documents/OtherInwardSupplyNewForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "documents/DocumentServices.h"
#include "documents/OtherInwardRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/SalePartyRules.h"
#include "platform/IniFile.h"
#include "documents/OtherInwardFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class OtherInwardNewForm : public test::OtherInwardFixture {
 protected:
  void TearDown() override {
    FormOtherInwardSupplyNew = nullptr;
    OtherInwardFixture::TearDown();
  }
  static int Col(TFormOtherInwardSupplyNew& f, const char* field) { return Column(f, field); }
  // One line by keys from its account cell: the account, the amount, the proposed taxes kept.
  static void TypeLine(TFormOtherInwardSupplyNew& f, const QString& account, const QString& amount) {
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "DebitID"));
    TypeInCell(f.cxGrid1, account);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "Amount"));  // the GTA choice is not asked
    TypeInCell(f.cxGrid1, amount);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "CGSTAmt"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "SGSTAmt"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // on to the next line
    QApplication::processEvents();
  }
  static void StartBill(TFormOtherInwardSupplyNew& f, const QString& no, const QString& supplier = "Local") {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, supplier);
    Pick(f.cmbInvType, "GST");
    Type(f.EditBillNo1, no);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  std::string Lines() {
    return test::RowsText(Data(), "SELECT DebitID, Amount, Gross, GSTRate, CGSTAmt, SGSTAmt, IGSTAmt, Net, IsReg "
                                  "FROM trn_OIDtl ORDER BY mainID");
  }
};

TEST_F(OtherInwardNewForm, TwoLinesTypedByKeysAreTotalledSavedPostedChangedAndDeleted) {
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Other Inward Supply (Multi)");
  StartBill(f, "B-1");
  TypeLine(f, "Rent", "1000");
  TypeLine(f, "Courier", "500");
  f.btnSave->setFocus();  // leaving the lines posts the typed one, drops the empty one
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.RecordCount(), 2);
  EXPECT_FALSE(f.cxGrid1->isColumnHidden(Col(f, "CGSTAmt")));
  EXPECT_TRUE(f.cxGrid1->isColumnHidden(Col(f, "IGSTAmt")));
  EXPECT_FALSE(f.cmbInvType->isEnabled());  // the first line fixes the type
  EXPECT_DOUBLE_EQ(f.qMain["CGST"].AsFloat(), 102.5);
  EXPECT_DOUBLE_EQ(f.qMain["SGST"].AsFloat(), 102.5);
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1705);
  EXPECT_EQ(f.EditTotNet->text(), "1705.00");
  EXPECT_EQ(f.EditTotCGST->text(), "102.50");
  EXPECT_EQ(f.lblBalance->text(), "1705.00 Cr");
  test::SaveScreen(&f, "TFormOtherInwardSupplyNew");
  Save(f);
  const std::string r = std::to_string(rent), c = std::to_string(courier);
  EXPECT_EQ(Lines(), r + "|1000|1000|18|90|90|0|1180|Yes; " + c + "|500|500|5|12.5|12.5|0|525|Yes");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsCltd FROM trn_OIDtl"), "No; No");
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, Amount, Gross, CGST, SGST, IGST, ROff, Net FROM trn_OI"),
            "B-1|1500|1500|102.5|102.5|0|0|1705");
  EXPECT_NEAR(AccountBalance(static_cast<int>(local)), -1705, 1e-6);
  EXPECT_NEAR(AccountBalance(static_cast<int>(rent)), 1000, 1e-6);
  EXPECT_NEAR(AccountBalance(static_cast<int>(courier)), 500, 1e-6);
  EXPECT_NEAR(AccountBalance(CGSTInputAccountID), 102.5, 1e-6);
  EXPECT_NEAR(AccountBalance(SGSTInputAccountID), 102.5, 1e-6);

  // The same supplier's number again is refused; the next bill is on screen.
  ASSERT_TRUE(f.ProcessTabShowing());
  Pick(f.cmbParty, "Local");
  Pick(f.cmbInvType, "GST");
  Type(f.EditBillNo1, "B-1");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Rent", "10");
  SaveAnswering(f, mrOk, {kDuplicateBillNo});
  Abandon(f);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI"), 1);

  // Opened from the list, its first line raised to 2000.
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Col(f, "Amount")));
  f.cxGrid1->setFocus();
  TypeInCell(f.cxGrid1, "2000");
  f.btnSave->setFocus();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 2885);
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Amount, CGST, SGST, Net FROM trn_OI"), "2500|192.5|192.5|2885");
  EXPECT_NEAR(AccountBalance(static_cast<int>(local)), -2885, 1e-6);

  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.cxGridList->setFocus();
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 0);
}

TEST_F(OtherInwardNewForm, ATransportersGTALineIsTaxedOnlyWhenCollectedAndTakesNoOtherAccount) {
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  StartBill(f, "T-1", "Hauler");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "DebitID"));
  TypeInCell(f.cxGrid1, "Transportation");  // the first of that name: the GTA account
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "IsCltd"));  // asked on the GTA account's line
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // "No": the firm pays the tax under the reverse charge
  QApplication::processEvents();
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "Amount")) << f.cxGrid1->currentIndex().row();
  TypeInCell(f.cxGrid1, "2000");
  EXPECT_DOUBLE_EQ(f.qDetail["CGSTAmt"].AsFloat(), 0);
  EXPECT_DOUBLE_EQ(f.qDetail["Net"].AsFloat(), 2000);
  f.qDetail["IsCltd"].SetAsString("Yes");  // the transporter collected it
  EXPECT_DOUBLE_EQ(f.qDetail["CGSTAmt"].AsFloat(), 50);
  EXPECT_DOUBLE_EQ(f.qDetail["Net"].AsFloat(), 2100);
  f.qDetail["IsCltd"].SetAsString("No");
  f.btnSave->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  // A transporter supplies only the GTA account.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Col(f, "DebitID")));
  f.cxGrid1->setFocus();
  {
    TExpectBoxes boxes;
    boxes.Expect(kOnlyTransporterEntry, mrOk);
    TypeInCell(f.cxGrid1, "Rent");
    f.btnSave->setFocus();
    QApplication::processEvents();
  }
  f.qDetail.Cancel();
  Save(f);
  Abandon(f);
  EXPECT_EQ(Lines(), std::to_string(GTAAccountID) + "|2000|2000|5|0|0|0|2000|No");
  EXPECT_NEAR(AccountBalance(static_cast<int>(hauler)), -2000, 1e-6);
  EXPECT_NEAR(AccountBalance(GTAAccountID), 2000, 1e-6);
}

TEST_F(OtherInwardNewForm, TheSingleLineBillsAreImportedOnceAndTheBooksStayAsTheyWere) {
  const long long y = CurrentFinYearID;
  const std::string d = FinYearStart.addDays(40).toString("yyyy-MM-dd").toStdString();
  for (const auto& [no, account, gross, tax] :
       {std::tuple{"R-1", rent, 1000.0, 90.0}, std::tuple{"R-2", rent, 200.0, 18.0},
        std::tuple{"C-1", courier, 100.0, 2.5}})
    Data().Execute(
        "INSERT INTO trn_OIS (FirmID, FinYearID, InvTypeID, CategoryID, BillNo, BillDate, CreditID, DebitID, GSTRate,"
        " Gross, CGST, SGST, IGST, Cess, Net, IsReg, IsCltd, IsLock) VALUES (1, :y, 'GST', 'S', :n, :d, :c, :e, 0, :g,"
        " :t, :t, 0, 0, :net, 'Yes', 'No', 0)",
        {{":y", TValue{y}}, {":n", std::string(no)}, {":d", d}, {":c", TValue{local}}, {":e", TValue{account}},
         {":g", TValue{gross}}, {":t", TValue{tax}}, {":net", TValue{gross + 2 * tax}}});
  auto balances = [&] {
    return std::vector<double>{AccountBalance(static_cast<int>(local)), AccountBalance(static_cast<int>(rent)),
                               AccountBalance(static_cast<int>(courier)), AccountBalance(CGSTInputAccountID),
                               AccountBalance(SGSTInputAccountID)};
  };
  const std::vector<double> before = balances();
  EXPECT_EQ(before, (std::vector<double>{-1521, 1200, 100, 110.5, 110.5}));

  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToImportBills, mrOk).Expect(kSuccessfullyImport, mrOk);
    f.btnImport->click();
  }
  EXPECT_EQ(f.qMainList.RecordCount(), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIS"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 3);
  EXPECT_EQ(balances(), before);
  {
    TExpectBoxes boxes;  // a second import finds nothing to copy
    boxes.Expect(kSureToImportBills, mrOk).Expect(kSuccessfullyImport, mrOk);
    f.btnImport->click();
  }
  EXPECT_EQ(f.qMainList.RecordCount(), 3);
  EXPECT_EQ(balances(), before);
  {
    TExpectBoxes boxes;  // declined: nothing happens
    boxes.Expect(kSureToImportBills, mrCancel);
    f.btnImport->click();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI"), 3);
}


// Leaving the date box with a day outside the year, however it is left, tells
// "Invalid Date" and puts the focus back on the date.
TEST_F(OtherInwardNewForm, ADateOutsideTheYearIsToldHoweverTheDateIsLeft) {
  TFormOtherInwardSupplyNew f(nullptr);
  // The supplier first: the lines after the date ask for one.
  DateOutsideTheYearIsToldHoweverLeft(f, f.EditBillNo1, "Invalid Date", [&] { Pick(f.cmbParty, "Local"); });
}

// Tab from a date outside the year towards the lines keeps the focus on the
// date (the warning a real box): the lines are neither entered nor left, so
// the line's amount, the cell they would be entered on, opens no additions.
TEST_F(OtherInwardNewForm, TabFromADateOutsideTheYearOpensNoAdditionsOfTheLines) {
  System().Execute("UPDATE mst_Firm4 SET OI_IsAdd1 = 'Yes' WHERE FirmID = 1");
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  StartBill(f, "R-9");
  {
    test::TNoDialog additions;  // the line's additions, as its amount is left on the way
    TypeLine(f, "Rent", "1000");
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Col(f, "Amount")));
    QApplication::processEvents();
    f.EditBillDate->setFocus();
    QTest::qWait(50);
    EXPECT_FALSE(additions.seen.isEmpty());
  }
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.EditBillDate->setFocus();
  ASSERT_EQ(f.cxGrid1->currentIndex(), f.DetailModel()->index(0, Col(f, "Amount")));
  f.EditBillDate->setDate(QDate(2025, 4, 2));
  f.EditBillDate->setCurrentSectionIndex(f.EditBillDate->sectionCount() - 1);
  test::TNoDialog opened;
  {
    test::TShownBoxes boxes;
    boxes.Expect("Invalid Date", mrOk);
    test::PressKey(Qt::Key_Tab);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
    QTest::qWait(50);
  }
  EXPECT_EQ(opened.seen, QStringList{});
  EXPECT_TRUE(test::WaitUntil([&] {
    QWidget* now = QApplication::focusWidget();
    return now == f.EditBillDate || f.EditBillDate->isAncestorOf(now);
  }));
  f.EditBillDate->setDate(QDate(2025, 3, 2));
  Abandon(f);
}

// A cash bill made a credit bill loses its supplier: Tab from the date
// towards the lines tells "Please Select Party First" in a real box and puts
// the focus on the supplier. The lines are neither entered nor left, so the
// line's amount, the cell they stood on, opens no additions.
TEST_F(OtherInwardNewForm, LinesWaitingForTheSupplierOpenNoAdditions) {
  System().Execute("UPDATE mst_Firm4 SET OI_IsAdd1 = 'Yes' WHERE FirmID = 1");
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  {
    test::TNoDialog closed;  // the cash supplier's details, the line's additions
    TExpectBoxes boxes;
    Pick(f.cmbDrCr, "Cash");
    Pick(f.cmbInvType, "GST");
    f.cxGrid1->setFocus();
    TypeLine(f, "Rent", "1000");
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Col(f, "Amount")));
    QApplication::processEvents();
    Pick(f.cmbDrCr, "Debit");
    QApplication::processEvents();
  }
  ASSERT_TRUE(f.qMain["PartyID"].IsNull());
  ASSERT_EQ(f.cxGrid1->currentIndex(), f.DetailModel()->index(0, Col(f, "Amount")));
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.EditBillDate->setFocus();
  QApplication::processEvents();
  f.EditBillDate->setCurrentSectionIndex(f.EditBillDate->sectionCount() - 1);
  test::TNoDialog opened;
  {
    test::TShownBoxes boxes;
    boxes.Expect(kSelectPartyFirst, mrOk);
    test::PressKey(Qt::Key_Tab);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
    QTest::qWait(50);
  }
  EXPECT_EQ(opened.seen, QStringList{});
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.cmbParty; }));
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  if (QWidget* list = QApplication::activePopupWidget()) list->close();
  Abandon(f);
}

// Save & Print: Add opens it, Edit shuts it; it saves, asks to print and
// checks the firm's logo, and with no layout for this bill prints nothing.
TEST_F(OtherInwardNewForm, SaveAndPrintSavesAsksAndChecksTheLogo) {
  System().Execute("UPDATE mst_Firm SET IsLogo = 'Yes', LogoFile = 'logo.png' WHERE FirmID = 1");
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  ASSERT_NE(f.btnSaveNPrint, nullptr);
  EXPECT_EQ(f.btnSaveNPrint->text(), "Save && &Print");
  StartBill(f, "B-1");
  EXPECT_TRUE(f.btnSaveNPrint->isEnabled());
  TypeLine(f, "Rent", "1000");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kPrintThisBill, mrOk).Expect(kLogoNotBmp, mrOk);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
    EXPECT_EQ(boxes.Shown().size(), 3u);
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI WHERE BillNo1 = 'B-1'"), 1);
  Abandon(f);
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.btnSaveNPrint->isEnabled());  // a stored bill opened is only browsed
  Type(f.EditBillNo1, "B-2");
  EXPECT_FALSE(f.btnSaveNPrint->isEnabled());  // nothing but Add opens it
  Abandon(f);
}

// A typed addition stands over its percentage until the amount or a percentage changes.
TEST_F(OtherInwardNewForm, ATypedAdditionStandsOverItsPercentage) {
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  StartBill(f, "B-1");
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  f.qDetail["DebitID"].SetAsInteger(rent);
  f.qDetail["AddPer1"].SetAsFloat(10);
  f.qDetail["Amount"].SetAsFloat(1000);
  EXPECT_DOUBLE_EQ(f.qDetail["Add1"].AsFloat(), 100);
  EXPECT_DOUBLE_EQ(f.qDetail["Gross"].AsFloat(), 1100);
  f.qDetail["Add1"].SetAsFloat(50);  // as the additions' dialog writes a typed amount
  EXPECT_DOUBLE_EQ(f.qDetail["Add1"].AsFloat(), 50);
  EXPECT_DOUBLE_EQ(f.qDetail["TotalAdjust"].AsFloat(), 50);
  EXPECT_DOUBLE_EQ(f.qDetail["Gross"].AsFloat(), 1050);
  f.qDetail["Amount"].SetAsFloat(2000);  // the amount changed: the percentage again
  EXPECT_DOUBLE_EQ(f.qDetail["Add1"].AsFloat(), 200);
  EXPECT_DOUBLE_EQ(f.qDetail["Gross"].AsFloat(), 2200);
  Abandon(f);
}

// The bill's invoice types are the same in every mode: in NONE mode too the first line fixes the type.
TEST_F(OtherInwardNewForm, TheFirstLineFixesTheInvoiceTypeInNoneModeToo) {
  TaxMode = "NONE";
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  StartBill(f, "B-1");
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  TypeLine(f, "Rent", "1000");
  f.btnSave->setFocus();  // leaving the lines posts the typed one, drops the empty one
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_FALSE(f.cmbInvType->isEnabled());
  Abandon(f);
}

// The list's range is refused outside the open year as well as backwards.
TEST_F(OtherInwardNewForm, TheListsRangeIsRefusedOutsideTheYear) {
  TFormOtherInwardSupplyNew f(nullptr);
  ListRangeOutsideTheYearIsRefused(f);
}

// A supplier whose master lacks its registration type is told of as it is
// chosen, in every tax mode.
TEST_F(OtherInwardNewForm, ASupplierWithoutRegistrationTypeIsToldInEveryTaxMode) {
  Data().Execute("UPDATE mst_Party SET RegTypeID = '' WHERE mainID = :p", {{":p", TValue{local}}});
  for (const char* mode : {"GST", "VAT", "NONE"}) {
    SCOPED_TRACE(mode);
    TaxMode = mode;
    TFormOtherInwardSupplyNew f(nullptr);
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    {
      TExpectBoxes boxes;
      boxes.Expect(kRegTypeNotDefined, mrOk);
      Pick(f.cmbParty, "Local");
      EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(f.qMain["PartyID"].AsInteger(), local);  // the supplier stays chosen
    Abandon(f);
  }
}

// The last type is kept under "InvoiceType" of "OI_Issue" whatever the tax
// mode, and the next new bill takes it from there.
TEST_F(OtherInwardNewForm, TheLastInvoiceTypeIsKeptUnderOneKeyInEveryTaxMode) {
  TaxMode = "NONE";
  LastIniPath = (dir / "LastSelection.ini").string();
  {
    TFormOtherInwardSupplyNew f(nullptr);
    Show(f);
    StartBill(f, "B-1");
    TypeLine(f, "Rent", "1000");
    Save(f);
    ASSERT_EQ(Count("SELECT count(*) FROM trn_OI"), 1);
    ASSERT_TRUE(f.ProcessTabShowing());  // the next new bill
    EXPECT_EQ(f.qMain["InvTypeID"].AsString(), "GST");
    Abandon(f);
  }
  const TIniFile ini(LastIniPath);
  EXPECT_EQ(ini.ReadString("OI_Issue", "InvoiceType", ""), "GST");
  EXPECT_EQ(ini.ReadString("OI_Issue", "InvoiceTypeN", ""), "");
  LastIniPath.clear();
}

// Leaving the supplier of a cash bill asks who the supplier was, also on a
// stored bill not yet changed.
TEST_F(OtherInwardNewForm, TheWalkInSupplierIsAskedOnLeavingTheCashAccountOfAStoredBill) {
  Data().Execute("INSERT INTO trn_OI (FirmID, FinYearID, DrCr, InvTypeID, BillNo1, BillDate, PartyID, Amount, Gross,"
                 " Net, IsLock, AdjAmt, TDSJVID, IsAudit) VALUES (1, :y, 'Cash', 'GST', 'W-1', :d, :p, 100, 100, 100,"
                 " 0, 0, 0, 0)",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
                  {":d", FinYearStart.addDays(10).toString("yyyy-MM-dd").toStdString()},
                  {":p", TValue{static_cast<long long>(CashAccountID)}}});
  Data().Execute("INSERT INTO trn_OIDtl (ParentID, DebitID, Amount, Gross, GSTRate, Net, IsCltd, IsReg)"
                 " VALUES ((SELECT max(mainID) FROM trn_OI), :e, 100, 100, 18, 100, 'No', 'No')",
                 {{":e", TValue{rent}}});
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  f.cmbParty->setFocus();
  QApplication::processEvents();
  test::TNoDialog dialogs;
  f.EditBillNo1->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return !dialogs.seen.isEmpty(); }));
  EXPECT_EQ(dialogs.seen, QStringList{"Cash Party Detail..."});
}

// A new bill starts in its header, telling nothing, also after one given up
// while its lines had the focus (the page shown gives the focus back to them first).
TEST_F(OtherInwardNewForm, ANewBillAfterOneGivenUpInItsLinesStartsInItsHeader) {
  TFormOtherInwardSupplyNew f(nullptr);
  Show(f);
  {
    TExpectBoxes none;
    StartBill(f, "A-1");
  }
  auto inLines = [&f] {
    QWidget* w = QApplication::focusWidget();
    return w && (w == f.cxGrid1 || f.cxGrid1->isAncestorOf(w));
  };
  ASSERT_TRUE(inLines());
  Abandon(f);
  {
    TExpectBoxes none;  // "Please Select Party First" is not told
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    QTest::qWait(50);
  }
  EXPECT_FALSE(inLines());
  EXPECT_NE(QApplication::focusWidget(), f.cmbParty);  // the first box of the header, not the one a message sends to
  Abandon(f);
}

}  // namespace
}  // namespace tarn
