// The job-work issue and receive challans driven by keys: an issue of 100
// units, receipts of 60 and 40 against it with the pending quantity after
// each, the refusal of a receipt above what is pending, the issue frozen by
// its receipts, and the stock engine's figures through all of it.
#include <gtest/gtest.h>

#include "documents/BillAdjustmentForm.h"
#include "testsupport/ChallanFormFixture.h"
#include "documents/DC_JobForm.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/SalePartyRules.h"
#include "finalaccounts/InventoryDM.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class DC_JobForm : public test::ChallanFormFixture {
 protected:
  void SetUp() override {
    ChallanFormFixture::SetUp();
    LastIniPath = (dir / "LastSelection.ini").string();
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening) VALUES (2024, :i, 500)", {{":i", TValue{yarn}}});
  }
  void TearDown() override {
    LastIniPath.clear();
    ChallanFormFixture::TearDown();
  }
  std::string Pending() {
    return Rows("SELECT round(Quantity - IFNULL(rQty, 0) - IFNULL(wQty, 0), 3) FROM trn_DCDtl d"
                " JOIN trn_DC h ON h.mainID = d.ParentID WHERE h.Tag = 'I'");
  }
  double Stock() { return TDMInventory().ItemStockOn(static_cast<int>(yarn), FinYearEnd); }
  // A receipt brought in from the issue challan, its first line's quantity
  // and wastage typed, then saved with the answers given.
  void Receive(TFormDC_Job& r, const QString& quantity, const QString& wastage, const std::string& refusal = "") {
    r.EditChallanNo->setFocus();
    QTest::keyClicks(r.EditChallanNo, "dc/1");
    QTest::keyClick(r.EditChallanNo, Qt::Key_Return);
    QApplication::processEvents();
    // Brought in today, past the year's end: dated within the year, as the save asks.
    TypeDate(r.EditBillDate, "31/03/2025");
    r.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(r.cxGrid1->currentIndex().column(), Col(r, "Quantity"));
    Type(r.cxGrid1, quantity);
    ASSERT_EQ(r.cxGrid1->currentIndex().column(), Col(r, "wQty"));
    {
      // The last cell's Enter leaves the lines for Save: the line is posted, or refused.
      TExpectBoxes boxes;
      if (!refusal.empty()) boxes.Expect(refusal, mrOk);
      Type(r.cxGrid1, wastage);
    }
    if (refusal.empty()) SaveChallan(r);
    else SaveChallan(r, {refusal});
  }
};

TEST_F(DC_JobForm, AnIssueOfAHundredIsReceivedInTwoConsignmentsAndNotBeyond) {
  const double stock = Stock();
  EXPECT_DOUBLE_EQ(stock, 500);
  {
    TFormDC_Job f(nullptr, "I", "JOBW");
    EXPECT_EQ(f.windowTitle(), "Delivery Challan Issue (Jobwork) IR");
    StartChallan(f, "GST", "Local");
    EXPECT_EQ(f.EditBillNo1->text(), "DC/1");
    TypeLine(f, "Cotton", "100", "");
    EXPECT_EQ(Cell(f, 0, "Rate"), "100.00");
    EXPECT_EQ(Cell(f, 0, "CGSTAmt"), "600.00");  // 12 % on the year's last day
    EXPECT_EQ(f.EditTotNet->text(), "11200.00");
    test::SaveScreen(&f, "TFormDC_Job");
    SaveChallan(f);
  }
  EXPECT_EQ(Rows("SELECT Tag, Type, BillNo, BillNo1, InvTypeID, JobType, Net FROM trn_DC"),
            "I|JOBW|1|DC/1|GST|Non-SEZ|11200");
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Issue", "InvTypeID", ""), "GST");
  EXPECT_EQ(Pending(), "100");
  {
    TFormDC_Job r(nullptr, "R", "JOBW");
    EXPECT_EQ(r.windowTitle(), "Delivery Challan Receive (Jobwork) IR");
    ShowForm(r);
    QTest::keyClick(r._EditSearch, Qt::Key_Insert);
    {
      TExpectBoxes boxes;
      boxes.Expect(kChallanNotFound, mrOk);
      QTest::keyClicks(r.EditChallanNo, "DC/9");
      r.btnGo->click();
    }
    r.EditChallanNo->clear();
    Receive(r, "60", "0");
    EXPECT_EQ(Pending(), "40");
    // The next receipt is open: it brings in only what is still pending, and no more can be received.
    Receive(r, "50", "0", std::string(kReceiptLimit) + "40.00");
    EXPECT_EQ(Pending(), "40");
  }
  {
    TFormDC_Job r(nullptr, "R", "JOBW");
    ShowForm(r);
    QTest::keyClick(r._EditSearch, Qt::Key_Insert);
    Receive(r, "38", "2");
    EXPECT_EQ(Pending(), "0");
    TExpectBoxes boxes;
    boxes.Expect(kNoItemPending, mrOk);
    QTest::keyClicks(r.EditChallanNo, "DC/1");
    r.btnGo->click();
  }
  EXPECT_EQ(Rows("SELECT Tag, BillNo, oBillNo, PartyID = " + std::to_string(local) + ", InvTypeID FROM trn_DC"
                 " WHERE Tag = 'R' ORDER BY mainID"),
            "R|1|DC/1|1|GST; R|2|DC/1|1|GST");
  EXPECT_EQ(Rows("SELECT rQty, wQty FROM trn_DCDtl d JOIN trn_DC h ON h.mainID = d.ParentID WHERE h.Tag = 'I'"), "98|2");
  // The challans move goods without a sale or a purchase: the stock engine counts none of them.
  EXPECT_DOUBLE_EQ(Stock(), stock);
}

// A receipt is dated today when its issue is brought in, even past the year's
// end; the save then stops at "Invalid Date" with nothing written, until a
// date within the year is typed.
TEST_F(DC_JobForm, AReceiptIsDatedTodayAndNotSavedPastTheYearsEnd) {
  ASSERT_GT(QDate::currentDate(), FinYearEnd);  // the open year is 2024-25
  Data().Execute("INSERT INTO trn_DC (mainID, FirmID, FinYearID, Tag, Type, BookID, BillNo, BillNo1, BillDate, PartyID,"
                 " InvTypeID) VALUES (1, 1, 2024, 'I', 'JOBW', 0, 1, 'DC/1', '2025-03-01', :p, 'GST')",
                 {{":p", TValue{local}}});
  Data().Execute("INSERT INTO trn_DCDtl (mainID, ParentID, ItemID, Quantity, Rate) VALUES (10, 1, :i, 10, 100)",
                 {{":i", TValue{yarn}}});
  TFormDC_Job r(nullptr, "R", "JOBW");
  ShowForm(r);
  QTest::keyClick(r._EditSearch, Qt::Key_Insert);
  r.EditChallanNo->setFocus();
  QTest::keyClicks(r.EditChallanNo, "DC/1");
  QTest::keyClick(r.EditChallanNo, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(r.qDetail.RecordCount(), 1);
  EXPECT_EQ(r.qMain["BillDate"].AsDate(), QDate::currentDate());
  EXPECT_EQ(r.EditBillDate->date(), QDate::currentDate());
  SaveChallan(r, {kChallanInvalidDate});
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC WHERE Tag = 'R'"), "0");
  EXPECT_EQ(Rows("SELECT IFNULL(rQty, 0), IFNULL(wQty, 0) FROM trn_DCDtl WHERE mainID = 10"), "0|0");
  EXPECT_EQ(QApplication::focusWidget(), r.EditBillDate);  // the date to be mended
  TypeDate(r.EditBillDate, "31/03/2025");
  SaveChallan(r);
  EXPECT_EQ(Rows("SELECT BillDate, oBillNo FROM trn_DC WHERE Tag = 'R'"), "2025-03-31|DC/1");
  EXPECT_EQ(Rows("SELECT rQty, wQty FROM trn_DCDtl WHERE mainID = 10"), "10|0");
}

// A party billed with IGST from another state takes an IGST challan without a
// word; a "GST" challan to it is refused at saving. The challan after a saved
// one opens its tax type again.
TEST_F(DC_JobForm, AnIGSTPartyOfAnotherStateTakesAnIGSTChallanAndNeverAGSTOne) {
  const long long kolkata = AddParty("Kolkata Exports", "19");
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE mainID = :p", {{":p", TValue{kolkata}}});
  TFormDC_Job f(nullptr, "I", "JOBW");
  {
    TExpectBoxes none;
    StartChallan(f, "IGST", "Kolkata");
  }
  TypeLine(f, "Cotton", "10", "");
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT InvTypeID, PartyID = " + std::to_string(kolkata) + " FROM trn_DC"), "IGST|1");
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_TRUE(f.cmbInvType->isEnabled());  // the next challan's tax type is open
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();  // the next challan given up for a new one
  }
  StartChallan(f, "GST", "Kolkata");  // the tax type first: choosing the party tells nothing
  TypeLine(f, "Cotton", "10", "");
  SaveChallan(f, {kInterStateFound});
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "1");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

// The tax type this computer offers for the next issue challan is that of the
// challan it saved last: a save declined, or refused by a check, records nothing.
TEST_F(DC_JobForm, TheNextChallansTaxTypeIsThatOfTheChallanLastSaved) {
  TIniFile(LastIniPath).WriteString("Issue", "InvTypeID", "GST");
  auto offered = [this] { return TIniFile(LastIniPath).ReadString("Issue", "InvTypeID", ""); };
  const long long kolkata = AddParty("Kolkata Exports", "19");
  TFormDC_Job f(nullptr, "I", "JOBW");
  {
    TExpectBoxes none;
    StartChallan(f, "IGST", "Kolkata");
  }
  TypeLine(f, "Cotton", "10", "");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel);
    f.btnSave->click();
  }
  EXPECT_EQ(offered(), "GST");
  {
    TExpectBoxes none;  // the party first: told by the save
    Pick(f.cmbParty, "Local");
  }
  SaveChallan(f, {kIntraStateFound});
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "0");
  EXPECT_EQ(offered(), "GST");
  Pick(f.cmbParty, "Kolkata");
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT InvTypeID, PartyID = " + std::to_string(kolkata) + " FROM trn_DC"), "IGST|1");
  EXPECT_EQ(offered(), "IGST");
  // The save opened the next challan before it recorded the type: that one
  // was offered what the file held; a challan added afterwards is offered IGST.
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "GST");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "IGST");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(DC_JobForm, ATypedNumberIsComposedWithTheBooksCodesAndANewChallanTakesTheBookShownLast) {
  Data().Execute("INSERT INTO mst_Book (FirmID, HeadCode, Description, BookCode, BookCodeS) VALUES"
                 " (1, 'CHLN', 'Town Challans', 'TC', '24-25')");
  const long long town = Count("SELECT max(mainID) FROM mst_Book");
  Data().Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, Type, BookID, BillNo, BillNo1, BillDate, PartyID,"
                 " InvTypeID, Net) VALUES (1, 2024, 'I', 'JOBW', :b, 3, 'TC/3/24-25', '2025-01-10', :p, 'GST', 100)",
                 {{":b", TValue{town}}, {":p", TValue{local}}});
  const long long townChallan = Count("SELECT max(mainID) FROM trn_DC");
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  ASSERT_EQ(f.EditBillNo1->text(), "DC/1");
  // The box takes the running number while it has the focus; left, it shows the challan's number.
  f.EditBillNo1->setFocus();
  EXPECT_EQ(f.EditBillNo1->text(), "1");
  QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(f.EditBillNo1, "7");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.EditBillNo1->text(), "DC/7");
  TypeLine(f, "Cotton", "10", "");
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT BillNo, BillNo1 FROM trn_DC WHERE BookID <> " + std::to_string(town)), "7|DC/7");
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "DC/8");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  // The other book's challan opened from the list: the next new challan is of its book.
  f.qMainList.Requery();
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{townChallan}}));
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.ActBack->trigger();
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain.FieldByName("BookID").AsInteger(), town);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "TC/4/24-25");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(DC_JobForm, AChallanWithoutABookIsRefusedNamingIt) {
  Data().Execute("DELETE FROM mst_Book WHERE HeadCode = 'CHLN'");
  for (const char* kind : {"JOBW", "BTRA"}) {
    SCOPED_TRACE(kind);
    TFormDC_Job f(nullptr, "I", kind);
    StartChallan(f, "GST", "Local");
    TypeLine(f, "Cotton", "10", "");
    SaveChallan(f, {"Field 'Book' must have a value"});
    EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "0");
    EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // the challan stays to be given a book
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
}

TEST_F(DC_JobForm, AnIssueWithReceiptsIsFrozenUntilTheyAreDeleted) {
  Data().Execute("INSERT INTO trn_DC (mainID, FirmID, FinYearID, Tag, Type, BookID, BillNo, BillNo1, BillDate, PartyID,"
                 " InvTypeID) VALUES (1, 1, 2024, 'I', 'JOBW', 0, 1, 'DC/1', '2025-03-01', :p, 'GST'),"
                 " (2, 1, 2024, 'R', 'JOBW', 0, 1, '', '2025-03-05', :p, 'GST')",
                 {{":p", TValue{local}}});
  Data().Execute("INSERT INTO trn_DCDtl (mainID, ParentID, ItemID, Quantity, Rate, rQty, wQty) VALUES"
                 " (10, 1, :i, 10, 100, 6, 1), (20, 2, :i, 6, 100, NULL, 1)",
                 {{":i", TValue{yarn}}});
  Data().Execute("UPDATE trn_DCDtl SET LinkID = 10 WHERE mainID = 20");
  {
    TFormDC_Job f(nullptr, "I", "JOBW");
    ShowForm(f);
    TExpectBoxes boxes;
    boxes.Expect(kChallanPrintingNotAvailable, mrOk);
    f.btnPreview->click();
    long long shown = 0;
    RegistereWayBill(TeWayBillOf::DC, [&](QWidget* owner) {
      EXPECT_EQ(owner, &f);
      shown = f.qMain["mainID"].AsInteger();
    });
    f.btneWayBill->click();
    EXPECT_EQ(shown, 1);  // the list row's challan, loaded for the dialog
    ClearDocumentServices();
    boxes.Expect(kReceivedNoDelete, mrOk);
    f.actDelete->trigger();
    f.actEdit->trigger();
    boxes.Expect(kReceivedNoEdit, mrOk);
    EXPECT_THROW(f.qMain.Edit(), EAbort);
  }
  {
    TFormDC_Job r(nullptr, "R", "JOBW");
    ShowForm(r);
    r.actEdit->trigger();
    {
      TExpectBoxes boxes;
      boxes.Expect(kReceiptNoEdit, mrOk);
      EXPECT_THROW(r.qMain.Edit(), EAbort);
    }
    r.ActBack->trigger();
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    r.actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT rQty, wQty FROM trn_DCDtl WHERE mainID = 10"), "0|0");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC WHERE Tag = 'R'"), "0");
  TFormDC_Job f(nullptr, "I", "JOBW");
  ShowForm(f);
  TExpectBoxes boxes;
  boxes.Expect(kSureToDelete, mrOk);
  f.actDelete->trigger();
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "0");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DCDtl"), "0");
}

TEST_F(DC_JobForm, AnIssueSentElsewhereByRoadKeepsItsTransportAndGoesOnToItsEWayBillAndPrint) {
  System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
  System().ExecSQL("UPDATE mst_Firm4 SET O_IsDeliv = 'Yes' WHERE FirmID = 1");
  System().ExecSQL("UPDATE mst_Firm SET IsTransport = 'Yes' WHERE FirmID = 1");
  Data().ExecSQL("INSERT INTO mst_Transport (TransportName, FirmID, IsSelect) VALUES ('Blue Dart', 1, 0)");
  Data().ExecSQL(
      "INSERT INTO mst_ExParty (PartyName, FirmID, StateID, RegTypeID, IsSelect) VALUES ('Surat Depot', 1, '11', 'UE', 0)");
  const std::string depot = Rows("SELECT max(mainID) FROM mst_ExParty"), carrier = Rows("SELECT max(mainID) FROM mst_Transport");
  {
    // A receipt brings the goods back: it has neither box nor output.
    TFormDC_Job r(nullptr, "R", "JOBW");
    ShowForm(r);
    EXPECT_FALSE(r.GrpBoxDelivery->isVisible());
    EXPECT_FALSE(r.GrpBoxTransport->isVisible());
    for (QPushButton* b : {r.btnDigitalSign, r.btneWayBill, r.btnSaveNPrint, r.btneWayBill1}) EXPECT_FALSE(b->isVisible());
  }
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  ASSERT_TRUE(f.GrpBoxDelivery->isVisible());
  ASSERT_TRUE(f.GrpBoxTransport->isVisible());
  EXPECT_TRUE(f.btnSaveNPrint->isEnabled());
  EXPECT_FALSE(f.CmbDelivery1->isEnabled());  // delivered at the party's own address
  Pick(f.CmbDelivery, "Yes");
  EXPECT_TRUE(f.CmbDelivery1->isEnabled());
  Pick(f.CmbDelivery1, "Surat");
  Pick(f.CmbTransport, "Blue");
  f.EditLRNo->setFocus();
  QTest::keyClicks(f.EditLRNo, "LR77");
  f.EditVehicleNo->setFocus();
  QTest::keyClicks(f.EditVehicleNo, "gj05ab1234");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Cotton", "10", "");
  test::SaveScreen(&f, "TFormDC_Job-Transport");

  // Save & eWay JSON: the challan written, then its e-way bill made from what was saved.
  std::string made;
  RegistereWayBill(TeWayBillOf::DC, [&](QWidget* owner) {
    EXPECT_EQ(owner, &f);
    made = f.qMain["BillNo1"].AsString() + "|" + f.qMain["LRNo"].AsString() + "|" + f.qMain["VehicleNo"].AsString();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    f.btneWayBill1->click();
  }
  EXPECT_EQ(made, "DC/1|LR77|GJ05AB1234");
  EXPECT_EQ(Rows("SELECT BillNo1, IsDAdd, DeliveryID, TransportID, LRNo, VehicleNo FROM trn_DC"),
            "DC/1|Yes|" + depot + "|" + carrier + "|LR77|GJ05AB1234");
  // The next challan stands ready, delivered at home again.
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.EditBillNo1->text(), "DC/2");
  EXPECT_FALSE(f.CmbDelivery1->isEnabled());

  // Save & Print: "Print This Bill ?" and the challan just saved to its printing.
  std::vector<std::string> printed;
  RegisterChallanPrinting([&](QWidget*, const TChallanPrinting& a) {
    printed.push_back(a.Mode + "|" + std::to_string(a.MainID) + "|" + (a.DigitalSign ? "signed" : "plain"));
  });
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Cotton", "5", "");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(kPrintThisBill, mrOk);
    f.btnSaveNPrint->click();
  }
  const std::string second = Rows("SELECT max(mainID) FROM trn_DC");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], "I|" + second + "|plain");
  // On the list, the row's challan is signed; Save & Print waits for a challan being entered.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);  // the next challan, left untyped
    f.ActBack->trigger();
  }
  ASSERT_FALSE(f.ProcessTabShowing());
  EXPECT_FALSE(f.ActSaveNPrint->isEnabled());
  EXPECT_FALSE(f.ActeWayBill1->isEnabled());
  f.btnDigitalSign->click();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[1].substr(printed[1].rfind('|')), "|signed");
  ClearDocumentServices();
}

TEST_F(DC_JobForm, ABranchTransferStartsWithinTheStateAndASEZJobWorkerIsBilledIGST) {
  TIniFile(LastIniPath).WriteString("Issue", "InvTypeID", "IGST");
  {
    TFormDC_Job f(nullptr, "I", "BTRA");
    EXPECT_EQ(f.windowTitle(), "Delivery Challan Issue (Branch Transfer)");
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    EXPECT_EQ(f.qMain["InvTypeID"].AsString(), "GST");
    EXPECT_EQ(f.qMain["Type"].AsString(), "BTRA");
    EXPECT_TRUE(f.cmbJobType->isHidden());
  }
  TFormDC_Job f(nullptr, "I", "JOBW");
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain["InvTypeID"].AsString(), "IGST");
  Pick(f.cmbParty, "Local");
  {
    TExpectBoxes boxes;  // SEZ sets the tax type to IGST, which is told against a party of the firm's state
    boxes.Expect(kIntraStateFound, mrOk);
    Pick(f.cmbJobType, "SEZ");
  }
  EXPECT_FALSE(f.cmbInvType->isEnabled());
  Pick(f.cmbJobType, "Non");
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  EXPECT_EQ(f.qMain["InvTypeID"].AsString(), "IGST");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(kItemDetailMissing, mrOk);
    f.btnSave->click();
  }
  // With a line the state rule refuses it: a party of the firm's state is not for IGST.
  f.cxGrid1->setFocus();
  TypeLine(f, "Steel", "1", "");
  SaveChallan(f, {kIntraStateFound});
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "0");
}

// A party whose master lacks its registration type is told of as it is
// chosen; the challan then saves with it, the save asking nothing more.
TEST_F(DC_JobForm, APartyWithoutRegistrationTypeIsToldWhenChosenAndItsChallanSaves) {
  Data().Execute("UPDATE mst_Party SET RegTypeID = '' WHERE PartyName = 'Local Traders'");
  TFormDC_Job f(nullptr, "I", "JOBW");
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  {
    TExpectBoxes boxes;
    boxes.Expect(kRegTypeNotDefined, mrOk);
    Pick(f.cmbParty, "Local");
  }
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Steel", "2", "");
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT BillNo1, PartyID = " + std::to_string(local) + " FROM trn_DC"), "DC/1|1");
}

// Leaving the date warns of one outside the year and takes the cursor back;
// the header's extra fields are asked for all the same.
TEST_F(DC_JobForm, AnOutOfYearDateIsWarnedOfAndTheHeadersExtraFieldsFollow) {
  System().Execute("INSERT INTO mst_Firm5 (FirmID, ExOthYN1, ExOthHd1) VALUES (1, 'Yes', 'Lot')");
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  f.EditBillDate->setFocus();
  f.EditBillDate->setDate(FinYearEnd.addDays(1));
  test::TNoDialog dialogs;
  {
    TExpectBoxes boxes;
    boxes.Expect(kChallanInvalidDate, mrOk);
    f.cmbParty->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return !dialogs.seen.isEmpty(); }));
  }
  EXPECT_EQ(dialogs.seen, QStringList{"Delivery Challan Header Details..."});
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.EditBillDate; }));
}

TEST_F(DC_JobForm, LeavingTheRateOpensTheLinesAdditionsWhereTheFirmKeepsThem) {
  System().Execute("INSERT INTO mst_Firm5 (FirmID, IsAdd1, Add1) VALUES (1, 'Yes', 'Freight')");
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  EXPECT_TRUE(f.ColumnShown("Amount"));
  EXPECT_TRUE(f.ColumnShown("TotalAdjust"));
  QString title;
  test::WhenDialogShows([&](QWidget* d) {
    title = d->windowTitle();
    EXPECT_NE(qobject_cast<TFormDC_JobAdjustment*>(d), nullptr);
    // The dialog edits the line in place: an addition typed there reaches the line's taxable value.
    f.qDetail["Add1"].SetAsFloat(25);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  TypeLine(f, "Steel", "2", "");
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(Cell(f, 0, "Gross"), "125.00");
  EXPECT_EQ(Cell(f, 0, "Net"), "131.24");  // 2.5 % of 125 is 3.125, to the even paisa 3.12
}

// Leaving the rate by a click on a header box opens the line's additions, and
// the focus ends on the box clicked.
TEST_F(DC_JobForm, LeavingTheRateByAClickOnTheHeaderEndsOnTheBoxClicked) {
  System().Execute("INSERT INTO mst_Firm5 (FirmID, IsAdd1, Add1) VALUES (1, 'Yes', 'Freight')");
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  Type(f.cxGrid1, "Steel");
  Type(f.cxGrid1, "2");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "Rate"));
  QTest::keyClick(f.cxGrid1, Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), "60");
  test::TNoDialog opened;
  QTest::mouseClick(f.EditRemark, Qt::LeftButton);
  EXPECT_TRUE(test::WaitUntil([&] { return !opened.seen.isEmpty(); }));
  EXPECT_EQ(opened.seen, QStringList{"Delivery Challan Adjustments..."});
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.EditRemark; }));
  EXPECT_EQ(Cell(f, 0, "Rate"), "60.00");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

// The tax type and the job worker type of a new issue are chosen before its
// lines: locked by the first line posted, open again once the last is
// deleted, and a change of tax type numbers the challan again.
TEST_F(DC_JobForm, TheTaxAndJobWorkerTypesStayOpenOnlyWhileTheChallanHasNoLines) {
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Local");
  EXPECT_EQ(f.qMain["BillNo"].AsInteger(), 1);
  // The lines entered and left without a line: both stay open.
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  QTest::mouseClick(f.EditRemark, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(f.qDetail.RecordCount(), 0);
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  EXPECT_TRUE(f.cmbJobType->isEnabled());
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Steel", "2", "");
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_FALSE(f.cmbInvType->isEnabled());
  EXPECT_FALSE(f.cmbJobType->isEnabled());  // no SEZ can turn taxed lines to IGST
  // The new line the last Enter started goes, then the typed one.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(f.qDetail.RecordCount(), Col(f, "Net")));
  if (f.qDetail.State() == TDataSetState::dsInsert) f.qDetail.Cancel();
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Col(f, "Net")));
  f.cxGrid1->setFocus();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
  }
  ASSERT_EQ(f.qDetail.RecordCount(), 0);
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  EXPECT_TRUE(f.cmbJobType->isEnabled());
  // Another computer took number 1 of the book meanwhile: the tax type's change numbers it again.
  Data().Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, Type, BookID, BillNo, BillNo1, PartyID)"
                 " VALUES (1, :y, 'I', 'JOBW', :b, 1, 'DC/1', :p)",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":b", f.qMain["BookID"].Value()},
                  {":p", TValue{delhi}}});
  {
    TExpectBoxes boxes;
    boxes.Expect(kIntraStateFound, mrOk);
    Pick(f.cmbInvType, "IGST");
  }
  EXPECT_EQ(f.qMain["BillNo"].AsInteger(), 2);
  test::SaveScreen(&f, "TFormDC_Job-TaxType");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

}  // namespace
}  // namespace tarn
