// The service bill form's output actions (each reaching its dialog with the
// bill), the walk-in customer found by mobile number, the grey rows of
// another tax mode, and the lines taxed again when the invoice type changes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "documents/CashPartyForm.h"
#include "documents/DocumentServices.h"
#include "documents/ExtraDetailForm.h"
#include "documents/JobworkForm.h"
#include "documents/SalePartyRules.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/SaleFormFixture.h"
#include "documents/ServiceForm.h"
#include "platform/Shell.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ServiceFormOutput : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm4 SET IsQty = 'Yes' WHERE FirmID = 1");
    consulting = AddItem("Consulting", "Services", 1000, {{"2017-07-01", 18}});
    RegisterServicePrinting([this](QWidget* owner, const TBillPrinting& a) {
      calls.push_back(std::string(qobject_cast<TFormService*>(owner) ? "form " : "other ") + a.BillIDs +
                      (a.DigitalSign ? " signed" : "") + " opens on " + PrintOutputName(a.OutputChoice(poPDF)));
    });
    RegisterBulkBillPrinting([this](QWidget* owner, const std::string& kind) {
      calls.push_back(std::string(qobject_cast<TFormService*>(owner) ? "bulk form " : "bulk other ") + kind);
    });
  }
  void TearDown() override {
    ClearDocumentServices();
    ReportFolder.clear();
    SaleFormFixture::TearDown();
  }
  long long AddBill(const std::string& no, const std::string& mode) {
    Data().Execute(
        "INSERT INTO trn_Srv (FirmID, FinYearID, BookID, BillNo, BillNo1, BillDate, PartyID, DrCr, InvTypeID,"
        " EntryMode, Amount, Gross, CGST, SGST, IGST, Net, IsAudit, AdjAmt)"
        " VALUES (1, :y, :b, 0, :no, '2024-06-15', :p, 'Debit', 'GST', :m, 1000, 1000, 90, 90, 0, 1180, 0, 0)",
        {{":y", static_cast<long long>(CurrentFinYearID)}, {":b", BookOf("SERV")}, {":no", no}, {":p", local},
         {":m", mode}});
    return Count("SELECT max(mainID) FROM trn_Srv");
  }
  // The invoice type chosen by its code in the dropped-down list, as the
  // keyboard does: the types passed on the way are not taken.
  template <class TForm>
  static void PickType(TForm& f, const std::string& code) {
    int target = -1, i = 0;
    for (f.qInvType.First(); !f.qInvType.Eof(); f.qInvType.Next(), ++i)
      if (f.qInvType.FieldByName("Code").AsString() == code) target = i;
    f.qInvType.First();
    ASSERT_GE(target, 0) << code;
    QComboBox* box = f.cmbInvType;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(test::WaitUntil([&] { return list->isVisible(); }));
    while (list->currentIndex().row() < target) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex().row() > target) QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), code);
    // The offscreen popup gives the activation back to nobody.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    box->setFocus();
  }
  // A new bill of the local party of the type, the focus in its lines.
  template <class TForm>
  static void StartLocalBill(TForm& f, const std::string& type) {
    if (!f.ProcessTabShowing()) QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, "Local");
    PickType(f, type);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // A new bill of the local party typed with one line of consulting.
  void TypeBill(TFormService& f, const std::string& type) {
    StartLocalBill(f, type);
    test::TNoDialog remarks;  // the service's line dialog, left as it opens
    TypeLine(f, "Consulting", "1", "");
  }
  long long consulting = 0;
  std::vector<std::string> calls;
};

TEST_F(ServiceFormOutput, EachActionReachesItsDialogWithTheListRowsBill) {
  AddBill("S-1", "G");
  const long long id = AddBill("S-2", "G");
  TFormService f(nullptr);
  Show(f);
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  const std::string n = std::to_string(id);
  const struct {
    Qt::Key access;  // the button's access letter with Alt; Email has none and is clicked
    QPushButton* TFormService::*button;
    std::string expected;
  } cases[] = {
      {Qt::Key_P, &TFormService::btnPreview, "form " + n + " opens on PDF"},
      {Qt::Key_T, &TFormService::btnDigitalSign, "form " + n + " signed opens on PDF"},
      {Qt::Key_unknown, &TFormService::btnEmail, "form " + n + " opens on Email"},
      {Qt::Key_B, &TFormService::btnBulkBill, "bulk form SERVICE"},
  };
  for (const auto& c : cases) {
    calls.clear();
    QPushButton* button = f.*c.button;
    ASSERT_FALSE(button->isHidden()) << button->objectName().toStdString();
    if (c.access == Qt::Key_unknown) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      f._EditSearch->setFocus();
      test::PressKey(c.access, Qt::AltModifier);  // the button clicks a moment later
      test::WaitUntil([&] { return !calls.empty(); });
    }
    EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << button->objectName().toStdString();
  }
  // The list goes to a workbook under the form's name.
  ReportFolder = (dir / "Report").string();
  std::vector<std::filesystem::path> opened;
  const TShellOpener previous = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  });
  QTest::mouseClick(f.btnExport, Qt::LeftButton);  // Alt+E is the list's Edit too
  SetShellOpener(previous);
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{dir / "Report" / "Sales of Service.xlsx"});
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Report" / "Sales of Service.xlsx"));
}

TEST_F(ServiceFormOutput, SaveAndPrintPrintsTheBillJustSavedOrTheListsWhenDeclined) {
  const long long listed = AddBill("S-1", "G");  // the list's first row
  TFormService f(nullptr);
  Show(f);
  TypeBill(f, "GST");
  EXPECT_TRUE(f.btnSaveNPrint->isEnabled());
  {
    // Declined at the confirmation: nothing saved; the question still comes and prints the list's bill.
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel);
    boxes.Expect(kPrintThisBill, mrOk);
    test::PressKey(Qt::Key_P, Qt::AltModifier);  // "Save && &Print"
    ASSERT_TRUE(test::WaitUntil([&] { return !calls.empty(); }));
  }
  EXPECT_EQ(calls, std::vector<std::string>{"form " + std::to_string(listed) + " opens on PDF"});
  calls.clear();
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Srv"), 1);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(kPrintThisBill, mrOk);
    test::PressKey(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !calls.empty(); }));
  }
  const long long saved = Count("SELECT max(mainID) FROM trn_Srv");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Srv"), 2);
  EXPECT_EQ(calls, std::vector<std::string>{"form " + std::to_string(saved) + " opens on PDF"});
  Abandon(f);
  // A saved bill opened again is not in entry yet: Save & Print waits.
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.btnSaveNPrint->isEnabled());
}

TEST_F(ServiceFormOutput, VATModeHidesPreviewAndSigningAndGreysTheOtherModesBills) {
  AddBill("S-1", "G");
  AddBill("S-2", "V");
  for (const std::string mode : {"GST", "VAT"}) {
    SCOPED_TRACE(mode);
    TaxMode = mode;
    TFormService f(nullptr);
    Show(f);
    EXPECT_EQ(f.btnPreview->isHidden(), mode == "VAT");
    EXPECT_EQ(f.btnDigitalSign->isHidden(), mode == "VAT");
    EXPECT_FALSE(f.btnEmail->isHidden());
    ASSERT_EQ(f.qMainList.RecordCount(), 2);
    EXPECT_EQ(f.ListRowGrey(0), mode == "VAT");
    EXPECT_EQ(f.ListRowGrey(1), mode == "GST");
  }
  TaxMode = "GST";
}

TEST_F(ServiceFormOutput, AWalkInCustomerIsFoundByTheMobileNumberOfAnEarlierBill) {
  Data().Execute(
      "INSERT INTO trn_Srv (FirmID, FinYearID, BillDate, cMobile, cParty, cEmail, cCity, cGSTIN, cStateID, cRegTypeID)"
      " VALUES (1, :y, '2024-05-02', '9825012345', 'Ramesh Patel', 'ramesh@mail.in', 'Delhi', '07ABCDE1234F1Z5',"
      " '07', 'RR')",
      {{":y", static_cast<long long>(CurrentFinYearID)}});
  TFormService f(nullptr);
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  PickType(f, "GST");
  Pick(f.cmbParty, "Cash");
  std::string filled;
  bool seen = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormCashPartySrv*>(shown);
    ASSERT_NE(d, nullptr);
    seen = true;
    struct TCloser {
      QDialog* d;
      ~TCloser() {
        if (d->isVisible()) d->reject();
      }
    } closer{d};
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->EditMobile->setFocus();
    QTest::keyClicks(d->EditMobile, "9825012345");
    filled = d->EditParty->text().toStdString() + "|" + d->EditCity->text().toStdString() + "|" +
             d->EditGSTIN->text().toStdString();
    QTest::keyClick(d->EditMobile, Qt::Key_Escape);
  });
  QTest::keyClick(f.cmbParty, Qt::Key_Tab);
  ASSERT_TRUE(seen);
  EXPECT_EQ(filled, "Ramesh Patel|Delhi|07ABCDE1234F1Z5");
  EXPECT_EQ(f.qMain.FieldByName("cStateID").AsString(), "07");
  EXPECT_EQ(f.qMain.FieldByName("cEmail").AsString(), "ramesh@mail.in");
  Abandon(f);
}

// Lines typed under one invoice type carry its taxes. The type's box is locked
// by the first line; a change of the type that still reaches a bill with lines
// (made on the header, as any path of the program may) taxes them again, so the
// bill never keeps CGST and SGST on an integrated-tax supply. Service and
// job-work bills alike: the rule is their common bill form's.
TEST_F(ServiceFormOutput, ChangingTheInvoiceTypeTaxesTheTypedLinesAgain) {
  AddItem("Dyeing", "Jobwork", 1000, {{"2017-07-01", 18}});
  const struct {
    bool jobwork;
    const char *from, *to;
    std::string line;  // CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, IGSTRt, IGSTAmt, Net
    double cgst, igst, net;
  } cases[] = {
      {false, "GST", "SEZ", "0.000|0.00|0.000|0.00|18.000|180.00|1180.00", 0, 180, 1180},
      {false, "SEZ", "GST", "9.000|90.00|9.000|90.00|0.000|0.00|1180.00", 90, 0, 1180},
      {false, "GST", "WSEZ", "0.000|0.00|0.000|0.00|0.000|0.00|1000.00", 0, 0, 1000},
      {true, "GST", "IGST", "0.000|0.00|0.000|0.00|18.000|180.00|1180.00", 0, 180, 1180},
  };
  auto check = [&](auto& f, const auto& c) {
    Show(f);
    StartLocalBill(f, c.from);
    {
      test::TNoDialog remarks;  // a service's line dialog, left as it opens
      TypeLine(f, c.jobwork ? "Dyeing" : "Consulting", "1", c.jobwork ? "1000" : "");
    }
    f.cmbParty->setFocus();  // the line is taken
    QApplication::processEvents();
    EXPECT_FALSE(f.cmbInvType->isEnabled());  // the first line fixes the type's box
    {
      TExpectBoxes boxes;  // a job-work bill's integrated tax on a local party is told of, not refused here
      if (c.jobwork) boxes.Expect(kServiceIntraStateFound, mrOk);
      f.qMain.FieldByName("InvTypeID").SetAsString(c.to);
    }
    std::string line;
    for (const char* field : {"CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt", "IGSTRt", "IGSTAmt", "Net"})
      line += (line.empty() ? "" : "|") + f.qDetail.FieldByName(field).DisplayText();
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(f.EditTotCGST->text().toDouble(), c.cgst);
    EXPECT_EQ(f.EditTotIGST->text().toDouble(), c.igst);
    EXPECT_EQ(f.EditTotNet->text().toDouble(), c.net);
    if (!c.jobwork) {
      // Saved as shown: the header's sums are the lines'.
      Save(f);
      ASSERT_EQ(Count("SELECT count(*) FROM trn_Srv"), 1);
      EXPECT_EQ(test::RowsText(Data(), "SELECT InvTypeID, CGST, SGST, IGST, Net FROM trn_Srv"),
                std::string(c.to) + "|" +
                    test::RowsText(Data(), "SELECT CGSTAmt, SGSTAmt, IGSTAmt, Net FROM trn_SrvDtl"));
    }
    Abandon(f);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.jobwork ? "job-work " : "service ") + c.from + " to " + c.to);
    Data().Execute("DELETE FROM trn_Srv");
    if (c.jobwork) {
      TFormJobwork f(nullptr);
      check(f, c);
    } else {
      TFormService f(nullptr);
      check(f, c);
    }
  }
}

// A service without any extra field still opens its line dialog, for the
// remarks: typed there, they are the line's and are saved with it.
TEST_F(ServiceFormOutput, AServicesRemarksAreTypedInItsLineDialog) {
  TFormService f(nullptr);
  Show(f);
  StartLocalBill(f, "GST");
  bool shown = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormExtraDetail*>(d);
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), "Service Item Details...");
    EXPECT_TRUE(dialog->GrpBoxRemark && dialog->GrpBoxRemark->isVisible());
    dialog->EditRemark[0]->setFocus();
    QTest::keyClicks(dialog->EditRemark[0], "Annual audit of accounts");
    dialog->EditRemark[1]->setFocus();
    QTest::keyClicks(dialog->EditRemark[1], "FY 2024-25");
    test::SaveScreen(dialog, "TFormServiceItemDetail");
    dialog->accept();
  });
  TypeInCell(f.cxGrid1, "Consulting");
  ASSERT_TRUE(test::WaitUntil([&] { return shown; }));
  TypeInCell(f.cxGrid1, "1");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  QApplication::processEvents();
  TExpectBoxes boxes;
  boxes.Expect(kSureToSave, mrOk);
  f.btnSave->setFocus();
  f.btnSave->click();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Remark1, Remark2, Quantity, Net FROM trn_SrvDtl"),
            "Annual audit of accounts|FY 2024-25|1|1180");
}

// An account without a registration type is told of on a service or job-work
// bill of a GST firm, and its balance is not taken, also when the firm pays
// VAT on non-GST goods (only the sale and the purchase let such a firm skip it).
TEST_F(ServiceFormOutput, AnAccountWithoutRegistrationTypeIsToldOfOnServiceAndJobworkBills) {
  Data().Execute(
      "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, StateID, IsFix, IsSelect)"
      " VALUES ('Unregistered Works', 27, 1, '11', 0, 0)");
  const long long unregistered = Count("SELECT max(mainID) FROM mst_Party");
  SetPartyBalanceEngine([=](int party) { return party == unregistered ? 5000.0 : 0.0; });
  const bool vatFirm = IsVatOnNonGST;
  auto check = [&](auto& f) {
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(kRegTypeNotDefined, mrOk);
      Pick(f.cmbParty, "Unreg");
    }
    EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), unregistered);  // the account stays chosen
    EXPECT_EQ(f.lblBalance->text().toStdString(), "");                  // its balance is not taken
    Abandon(f);
  };
  for (const bool vat : {false, true}) {
    IsVatOnNonGST = vat;
    {
      SCOPED_TRACE(std::string("service, VAT on non-GST goods ") + (vat ? "on" : "off"));
      TFormService f(nullptr);
      check(f);
    }
    {
      SCOPED_TRACE(std::string("job-work, VAT on non-GST goods ") + (vat ? "on" : "off"));
      TFormJobwork f(nullptr);
      check(f);
    }
  }
  IsVatOnNonGST = vatFirm;
}

// Save & Print (and Save & eWay JSON) are set by Add and Edit alone: a saved
// bill opened for change keeps them off after its first change, a new bill
// has them from its start.
TEST_F(ServiceFormOutput, ASavedBillOpenedForChangeKeepsSaveAndPrintOff) {
  AddBill("S-1", "G");
  Data().Execute(
      "INSERT INTO trn_Job (FirmID, FinYearID, Flag, BookID, BillNo, BillNo1, BillDate, PartyID, DrCr, InvTypeID,"
      " EntryMode, Net, IsAudit, AdjAmt) VALUES (1, :y, 'I', :b, 1, 'J-1', '2024-06-15', :p, 'Debit', 'GST', 'G',"
      " 0, 0, 0)",
      {{":y", static_cast<long long>(CurrentFinYearID)}, {":b", BookOf("JOBW")}, {":p", local}});
  auto check = [&](auto& f) {
    Show(f);
    ASSERT_EQ(f.qMainList.RecordCount(), 1);
    QTest::keyClick(f._EditSearch, Qt::Key_Return);  // the list's bill opened
    ASSERT_TRUE(f.ProcessTabShowing());
    EXPECT_FALSE(f.ActSaveNPrint->isEnabled());
    f.EditRemark1->setFocus();
    QTest::keyClicks(f.EditRemark1, "Checked");  // the first change puts the bill in entry
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsEdit);
    EXPECT_FALSE(f.ActSaveNPrint->isEnabled());
    EXPECT_FALSE(f.btnSaveNPrint->isEnabled());
    if (f.ActeWayBill1) {
      EXPECT_FALSE(f.ActeWayBill1->isEnabled());
    }
    Abandon(f);
    ASSERT_FALSE(f.ProcessTabShowing());
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    EXPECT_TRUE(f.ActSaveNPrint->isEnabled());
    if (f.ActeWayBill1) {
      EXPECT_TRUE(f.ActeWayBill1->isEnabled());
    }
  };
  {
    SCOPED_TRACE("service");
    TFormService f(nullptr);
    check(f);
  }
  {
    SCOPED_TRACE("job-work");
    TFormJobwork f(nullptr);
    check(f);
  }
}

// A party billed with IGST from another state takes an IGST service or
// job-work bill without a word and is saved; a bill within the state (CGST
// and SGST) is told of when its type is chosen and refused at saving.
TEST_F(ServiceFormOutput, AnIGSTPartyOfAnotherStateIsBilledIGSTAndNeverCGSTAndSGST) {
  AddItem("Dyeing", "Jobwork", 1000, {{"2017-07-01", 18}});
  const long long kolkata = AddParty("Kolkata Exports", "19");
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE mainID = :p", {{":p", kolkata}});
  auto check = [&](auto& f, bool jobwork, const char* table) {
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    {
      TExpectBoxes none;  // the party and its integrated tax pass
      Pick(f.cmbParty, "Kolkata");
      PickType(f, "IGST");
    }
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    {
      test::TNoDialog remarks;  // a service's line dialog, left as it opens
      TypeLine(f, jobwork ? "Dyeing" : "Consulting", "1", jobwork ? "1000" : "");
    }
    Save(f);
    EXPECT_EQ(test::RowsText(Data(), std::string("SELECT InvTypeID, IGST, Net FROM ") + table), "IGST|180|1180");
    // The next bill, within the state: told, then refused.
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    Pick(f.cmbParty, "Kolkata");
    {
      TExpectBoxes boxes;
      boxes.Expect(kInterStateFound, mrOk);
      PickType(f, "GST");
    }
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    {
      test::TNoDialog remarks;
      TypeLine(f, jobwork ? "Dyeing" : "Consulting", "1", jobwork ? "1000" : "");
    }
    SaveAnswering(f, mrOk, {kInterStateFound});
    EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + table), 1);
    Abandon(f);
  };
  {
    SCOPED_TRACE("service");
    TFormService f(nullptr);
    check(f, false, "trn_Srv");
  }
  {
    SCOPED_TRACE("job-work");
    TFormJobwork f(nullptr);
    check(f, true, "trn_Job");
  }
}

// A VAT bill's own addition and deduction move its Net as they stand: the
// round-off the lines gave waits for the next line change.
TEST_F(ServiceFormOutput, AVATBillsAdditionAndDeductionMoveItsNetWithTheRoundOffAsItStands) {
  TaxMode = "VAT";
  FinYearStart = QDate(2017, 4, 1);  // VAT bills are dated before GST came
  FinYearEnd = QDate(2017, 6, 30);
  Data().Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'V', 'VAT', 'VAT Invoice')");
  System().Execute("UPDATE mst_Firm SET IsRound = 'Yes', RoundType = 1 WHERE FirmID = 1");
  TFormService f(nullptr);
  Show(f);
  TypeBill(f, "VAT");
  ASSERT_EQ(f.qMain.FieldByName("EntryMode").AsString(), "V");
  f.EditVATAdd->setFocus();  // leaving the lines takes the line
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(f.EditTotNet->text().toStdString(), "1000.00");
  test::TypeText(f.EditVATAdd, "25.40");
  f.EditVATLess->setFocus();
  test::TypeText(f.EditVATLess, "5");
  f.EditRemark1->setFocus();
  // Gross 1000 + taxes 0 + 25.40 - 5 + the lines' round-off 0 = 1020.40.
  EXPECT_EQ(f.EditTotROff->text().toStdString(), "0.00");
  EXPECT_EQ(f.EditTotNet->text().toStdString(), "1020.40");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Gross, VATAdd, VATLess, ROff, Net FROM trn_Srv"), "1000|25.4|5|0|1020.4");
}

// A service line's amount may be typed also where quantity and rate make it,
// and its additions and deductions are asked for as the amount is left.
TEST_F(ServiceFormOutput, AServiceLinesAmountIsTypedAfterItsRateAndItsAdjustmentsFollowTheAmount) {
  FirmOptionRows({"mst_Firm2"});
  System().Execute("UPDATE mst_Firm2 SET S_IsAdd1 = 'Yes', S_Add1 = 'Visit' WHERE FirmID = 1");
  TFormService f(nullptr);
  Show(f);
  StartLocalBill(f, "GST");
  test::TNoDialog dialogs;  // each dialog seen and left as it opens
  TypeInCell(f.cxGrid1, "Consulting");
  TypeInCell(f.cxGrid1, "2");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
  TypeInCell(f.cxGrid1, "500");
  QTest::qWait(50);
  EXPECT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Amount"));
  EXPECT_EQ(dialogs.seen, QStringList{"Service Item Details..."});  // nothing yet of the additions
  TypeInCell(f.cxGrid1, "900");
  ASSERT_TRUE(test::WaitUntil([&] { return dialogs.seen.size() == 2; }));
  EXPECT_EQ(dialogs.seen.last(), "Service Adjustments...");
  Save(f);
  // 900 typed over 2 x 500; taxed at 18 %: 81 + 81.
  EXPECT_EQ(test::RowsText(Data(), "SELECT Quantity, Rate, Amount, Gross, CGSTAmt, SGSTAmt, Net FROM trn_SrvDtl"),
            "2|500|900|900|81|81|1062");
}

}  // namespace
}  // namespace tarn
