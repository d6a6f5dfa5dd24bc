// The job-work bill form driven by keys: a bill typed with the firm's own
// column titles and adjustment captions, saved, and its legs read back through
// the ledger engine; three issue challans of one party merged into a bill,
// marked billed by its save, and free again once the bill is deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerDM.h"
#include "documents/BillAdjustmentForm.h"
#include "documents/ChallanRules.h"
#include "documents/ChallanSelectionForm.h"
#include "documents/DocumentServices.h"
#include "documents/JobworkForm.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/SaleFormFixture.h"
#include "documents/eWayBillDocument.h"
#include "framework/GeneralFunction.h"
#include "platform/Errors.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class JobworkForm : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    FirmOptionRows({"mst_Firm1", "mst_Firm4"});
    System().Execute(
        "UPDATE mst_Firm4 SET IW_JIsReq1 = 'Yes', IW_JTitle1 = 'Lot No.', IW_JIsReq2 = 'No', IW_JIsReq3 = 'No',"
        " Ch_IsReq = 'Yes', Ch_Pickup = 'Yes', RateFrom = 'Master', O_IsRound = 'No' WHERE FirmID = 1");
    System().Execute(
        "UPDATE mst_Firm1 SET J_IsAdd1 = 'Yes', J_Add1 = 'Freight', J_IsAdd2 = 'No', J_IsLess1 = 'No',"
        " J_IsLess2 = 'No' WHERE FirmID = 1");
    dyeing = AddItem("Dyeing", "Jobwork", 100, {{"2017-07-01", 18}});
    printing = AddItem("Printing", "Service with Goods", 50, {{"2017-07-01", 5}});
  }
  void TearDown() override {
    ClearDocumentServices();
    FormJobwork = nullptr;
    SaleFormFixture::TearDown();
  }
  // A new bill by keys: party, then invoice type.
  static void StartBill(TFormJobwork& f, const QString& party) {
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbParty, party);
    Pick(f.cmbInvType, "GST");
    ASSERT_EQ(f.qMain["InvTypeID"].AsString(), "GST");
  }
  static QString Heading(TFormJobwork& f, const char* field) {
    return f.DetailModel()->headerData(Column(f, field), Qt::Horizontal).toString();
  }
  static bool Shown(TFormJobwork& f, const char* field) { return !f.cxGrid1->isColumnHidden(Column(f, field)); }
  // A stored issue challan of the party with its lines (item, quantity, rate, description).
  long long AddChallan(const std::string& tag, const std::string& no, long long party,
                       std::vector<std::tuple<long long, double, double, std::string>> lines) {
    Data().Execute(
        "INSERT INTO trn_DC (FirmID, FinYearID, Tag, Type, BillNo1, BillDate, PartyID, InvTypeID, Net,"
        " LinkCode1, LinkCode2) VALUES (1, :y, :t, 'JOBW', :n, '2025-02-01', :p, 'GST', 100, '', 0)",
        {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":t", tag}, {":n", no}, {":p", TValue{party}}});
    const long long id = Count("SELECT max(mainID) FROM trn_DC");
    for (const auto& [item, quantity, rate, desc] : lines)
      Data().Execute(
          "INSERT INTO trn_DCDtl (ParentID, ItemID, Quantity, Rate, ItemDesc) VALUES (:c, :i, :q, :r, :d)",
          {{":c", TValue{id}}, {":i", TValue{item}}, {":q", TValue{quantity}}, {":r", TValue{rate}}, {":d", desc}});
    return id;
  }
  // The bill's lines as "challan item quantity @rate net /description".
  static std::string Lines(TFormJobwork& f) {
    std::string s;
    for (f.qDetail.First(); !f.qDetail.Eof(); f.qDetail.Next())
      s += (s.empty() ? "" : "; ") + f.qDetail["IW_Col1"].AsString() + " " +
           std::to_string(f.qDetail["ItemID"].AsInteger()) + " " +
           FormatFloat("0.000", f.qDetail["Quantity"].AsFloat()) + " @" +
           FormatFloat("0.00", f.qDetail["Rate"].AsFloat()) + " " + FormatFloat("0.00", f.qDetail["Net"].AsFloat()) +
           " /" + f.qDetail["ItemDesc"].AsString();
    return s;
  }
  // The challan selection: the rows in the list marked by Space, then closed by Esc.
  static void SelectChallans(TFormJobwork& f, int listed, int answer) {
    test::WhenDialogShows([listed](QWidget* w) {
      auto* d = qobject_cast<TFormChallanSelection*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->qHelp.RecordCount(), listed);
      d->cxGrid->setFocus();
      d->cxGrid->setCurrentIndex(d->cxGrid->model()->index(0, 2));
      for (int i = 0; i < listed; ++i) QTest::keyClick(d->cxGrid, Qt::Key_Space);
      QTest::keyClick(d->cxGrid, Qt::Key_Escape);
    });
    TExpectBoxes boxes;
    boxes.Expect(kChallanMerge, answer);
    QTest::mouseClick(f.btnLoad, Qt::LeftButton);
  }
  std::string Challans() {
    return test::RowsText(Data(), "SELECT BillNo1, LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID");
  }
  long long dyeing = 0, printing = 0;
};

TEST_F(JobworkForm, ABillTypedByKeysWithTheFirmsCaptionsIsSavedAndReachesTheLedger) {
  TFormJobwork f(nullptr);
  StartBill(f, "Local");
  EXPECT_EQ(f.windowTitle(), "Jobwork / Service with Goods");
  EXPECT_EQ(Heading(f, "ItemID"), "Services Name");
  EXPECT_EQ(Heading(f, "IW_Col1"), "Lot No.");
  EXPECT_FALSE(Shown(f, "IW_Col2"));
  // The firm adds to its lines: the amount and the adjustment show.
  EXPECT_TRUE(Shown(f, "Amount") && Shown(f, "TotalAdjust") && Shown(f, "Gross"));
  EXPECT_TRUE(Shown(f, "CGSTAmt") && !Shown(f, "IGSTAmt"));
  EXPECT_TRUE(f.btnLoad->isVisible());
  EXPECT_TRUE(f.ActSaveNPrint->isEnabled());
  EXPECT_FALSE(f.grpTransport->isVisible());  // the firm keeps no transport details

  f.cxGrid1->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "ItemID"));
  TypeInCell(f.cxGrid1, "Dyeing");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "IW_Col1"));
  TypeInCell(f.cxGrid1, "L-7");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
  TypeInCell(f.cxGrid1, "10");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
  EXPECT_EQ(f.qDetail["Rate"].AsFloat(), 100);  // the item's rate, as the firm proposes from the master
  bool adjusted = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* d = qobject_cast<TFormJobworkAdjustment*>(w);
    ASSERT_NE(d, nullptr);
    adjusted = true;
    EXPECT_EQ(d->Caption("Add1")->text(), "Freight");
    EXPECT_FALSE(d->RowShown("Less1"));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QWidget* percent = d->PercentEdit("Add1");
    percent->setFocus();
    QTest::keyClicks(percent, "10");
    QTest::keyClick(percent, Qt::Key_Tab);
    EXPECT_EQ(d->AmountEdit("Add1")->text(), "100.00");
    d->reject();
  });
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the proposed rate kept
  ASSERT_TRUE(test::WaitUntil([&] { return adjusted; }));
  QApplication::processEvents();
  f.btnSave->setFocus();  // leaving the lines posts the line
  QApplication::processEvents();
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  f.qDetail.First();
  EXPECT_DOUBLE_EQ(f.qDetail["Gross"].AsFloat(), 1100);
  EXPECT_DOUBLE_EQ(f.qDetail["CGSTAmt"].AsFloat(), 99);
  EXPECT_EQ(f.EditTotNet->text(), "1298.00");
  EXPECT_FALSE(f.cmbInvType->isEnabled());  // the first line fixes the invoice type
  test::SaveScreen(&f, "TFormJobwork");
  {
    // Save & Print: saved, then asked in GST mode whether to print it.
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(kPrintThisBill, mrCancel);
    f.btnSaveNPrint->setFocus();
    f.btnSaveNPrint->click();
  }
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Job"), 1);
  ASSERT_TRUE(f.ProcessTabShowing());  // the next bill is started, its type open again
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  Abandon(f);

  // The e-way bill dialog gets the list's bill loaded in the form.
  std::string eWay;
  RegistereWayBill(TeWayBillOf::Job, [&](QWidget* owner) {
    auto* document = dynamic_cast<TeWayBillDocument*>(owner);
    ASSERT_NE(document, nullptr);
    eWay = document->eWayHeader()["BillNo1"].AsString() + " " + FormatFloat("0.00", document->eWayHeader()["Net"].AsFloat()) +
           " " + std::to_string(document->eWayLines().RecordCount());
  });
  f.btneWayBill->click();
  EXPECT_EQ(eWay, "1 1298.00 1");

  // Preview, signing and e-mail hand the list's bill to the job-work printing dialog.
  std::vector<std::string> printed;
  RegisterJobPrinting([&](QWidget* owner, const TBillPrinting& a) {
    EXPECT_EQ(owner, &f);
    printed.push_back(a.Flag + " " + a.BillIDs + (a.DigitalSign ? " signed" : "") + (a.Email ? " mailed" : ""));
  });
  f.btnPreview->click();
  f.btnDigitalSign->click();
  f.btnEmail->click();
  const std::string id = std::to_string(Count("SELECT mainID FROM trn_Job WHERE Flag = 'I'"));
  EXPECT_EQ(printed, (std::vector<std::string>{"JOB " + id, "JOB " + id + " signed", "JOB " + id + " mailed"}));
  // A logo the bill layouts cannot take stops printing with its message.
  System().Execute("UPDATE mst_Firm SET IsLogo = 'Yes', LogoFile = 'logo.png' WHERE FirmID = 1");
  f.qFirm.Requery();
  {
    TExpectBoxes boxes;
    boxes.Expect(kLogoNotBmp, mrOk);
    f.btnPreview->click();
  }
  EXPECT_EQ(printed.size(), 3u);

  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT Flag, EntryMode, InvTypeID, BillNo1, Amount, Add1, TotalAdjust, Gross, CGST,"
                           " SGST, IGST, Net FROM trn_Job"),
            "I|G|GST|1|1000|100|100|1100|99|99|0|1298");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IW_Col1, Quantity, Rate, AddPer1, Add1, Net FROM trn_JobDtl"),
            "L-7|10|100|10|100|1298");
  // Its legs: the party owes the bill, the job-work income and the taxes are credited.
  InstallLedgerEngine();
  EXPECT_NEAR(AccountBalance(static_cast<int>(local)), 1298, 1e-6);
  EXPECT_NEAR(AccountBalance(JobworkIncomeAccountID), -1100, 1e-6);
  EXPECT_NEAR(AccountBalance(CGSTOutputAccountID), -99, 1e-6);
  EXPECT_NEAR(AccountBalance(SGSTOutputAccountID), -99, 1e-6);

  // The list shows only the form's bills: a row of another flag stays out.
  Data().Execute("INSERT INTO trn_Job (FirmID, FinYearID, Flag, BillNo1, BillDate) VALUES (1, :y, 'X', 'X1', :d)",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
                  {":d", TValue{FinYearStart.toString("yyyy-MM-dd").toStdString()}}});
  f.RefreshList();
  EXPECT_EQ(f.qMainList.RecordCount(), 1);
}

TEST_F(JobworkForm, ALineOfNegativeTaxAndADateOutsideTheYearAreRefused) {
  System().Execute("UPDATE mst_Firm SET IsTransport = 'Yes' WHERE FirmID = 1");
  TFormJobwork f(nullptr);
  StartBill(f, "Local");
  EXPECT_TRUE(f.grpTransport->isVisible() && f.cmbTransport->isVisible());  // the firm keeps transport details
  f.qDetail.Append();
  f.qDetail["ItemID"].SetAsInteger(printing);
  f.qDetail["Quantity"].SetAsFloat(-2);
  EXPECT_DOUBLE_EQ(f.qDetail["CGSTAmt"].AsFloat(), -2.5);
  {
    TExpectBoxes boxes;
    boxes.Expect("Tax Amount Negative Not Allow", mrOk);
    EXPECT_THROW(f.qDetail.Post(), EAbort);
  }
  f.qDetail["Quantity"].SetAsFloat(2);
  f.qDetail.Post();
  f.qMain["BillDate"].SetAsDate(FinYearEnd.addDays(1));
  SaveAnswering(f, mrOk, {kInvalidJobDate});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Job"), 0);
  EXPECT_TRUE(f.ProcessTabShowing());  // the bill stays as typed
}

TEST_F(JobworkForm, ANewBillStartsInTheBookLastUsed) {
  Data().Execute("INSERT INTO mst_Book (FirmID, HeadCode, Description, BookCode, IsManually) VALUES"
                 " (1, 'JOBW', 'Town Job Book', 'T', 'No')");
  const long long town = Count("SELECT max(mainID) FROM mst_Book");
  const long long first = Count("SELECT min(mainID) FROM mst_Book WHERE HeadCode = 'JOBW'");
  TFormJobwork f(nullptr);
  StartBill(f, "Local");
  EXPECT_EQ(f.qMain["BookID"].AsInteger(), first);
  Pick(f.cmbBook, "Town Job Book");
  ASSERT_EQ(f.qMain["BookID"].AsInteger(), town);
  f.qDetail.Append();
  f.qDetail["ItemID"].SetAsInteger(printing);
  f.qDetail["Quantity"].SetAsFloat(2);
  f.qDetail.Post();
  SaveAnswering(f, mrOk);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Job WHERE BookID = " + std::to_string(town)), 1);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain["BookID"].AsInteger(), town);  // the next bill, in the same book
  EXPECT_EQ(f.qMain["BillNo1"].AsString(), "T/2");
  Abandon(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain["BookID"].AsInteger(), town);
  Abandon(f);
}

TEST_F(JobworkForm, ANumberTypedInABookThatNumbersItselfIsComposedAndANewBillTakesTheBookShownLast) {
  const long long first = Count("SELECT min(mainID) FROM mst_Book WHERE FirmID = 1 AND HeadCode = 'JOBW'");
  Data().Execute("UPDATE mst_Book SET BookCode = 'JW', BookCodeS = '25-26', IsManually = 'No' WHERE mainID = :b",
                 {{":b", TValue{first}}});
  Data().Execute("INSERT INTO mst_Book (FirmID, HeadCode, Description, BookCode, IsManually) VALUES"
                 " (1, 'JOBW', 'Town Job Book', 'T', 'No')");
  const long long town = Count("SELECT max(mainID) FROM mst_Book");
  const long long stored = StoreBillOf("trn_Job", "I", first, "JW/41/25-26", {{"BillNo", TValue{41LL}}}, {});
  const long long townBill = StoreBillOf("trn_Job", "I", town, "T/1", {{"BillNo", TValue{1LL}}}, {});
  ASSERT_GT(stored, 0);
  TFormJobwork f(nullptr);
  StartBill(f, "Local");
  ASSERT_EQ(f.qMain["BookID"].AsInteger(), first);
  EXPECT_EQ(f.qMain["BillNo1"].AsString(), "JW/42/25-26");
  // The box takes the book's own number while it has the focus, and shows the printed one once left.
  f.EditBillNo1->setFocus();
  EXPECT_EQ(f.EditBillNo1->text(), "42");
  QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(f.EditBillNo1, "45");
  f.cmbParty->setFocus();
  EXPECT_EQ(f.EditBillNo1->text(), "JW/45/25-26");
  f.qDetail.Append();  // the lines are another test's
  f.qDetail["ItemID"].SetAsInteger(printing);
  f.qDetail["Quantity"].SetAsFloat(2);
  f.qDetail.Post();
  SaveAnswering(f, mrOk);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo, BillNo1 FROM trn_Job WHERE BookID = " + std::to_string(first) +
                                       " ORDER BY mainID"),
            "41|JW/41/25-26; 45|JW/45/25-26");
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain["BillNo1"].AsString(), "JW/46/25-26");  // the next proposal follows the typed number
  Abandon(f);

  // A bill of the other book opened from the list: the next new bill starts in its book.
  f.qMainList.Requery();
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{townBill}}));
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain["mainID"].AsInteger(), townBill);
  f.ActBack->trigger();
  ASSERT_FALSE(f.ProcessTabShowing());
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain["BookID"].AsInteger(), town);
  EXPECT_EQ(f.qMain["BillNo1"].AsString(), "T/2");
  Abandon(f);
}

TEST_F(JobworkForm, AnyRemarkBoxTellsTheRemarksHelpKey) {
  TFormJobwork f(nullptr);
  StartBill(f, "Local");
  const QString insert = "     Press Insert for Add/Edit/Delete";
  for (auto [box, hint] : {std::pair<QWidget*, QString>{f.EditRemark1, "Ctrl+F1 = Help"},
                           {f.cmbParty, insert}, {f.EditRemark3, "Ctrl+F1 = Help"}, {f.EditBillDate, ""}}) {
    box->setFocus();
    QApplication::processEvents();
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(f.lblInsert->isVisible() ? f.lblInsert->text() : QString(), hint);
  }
  Abandon(f);
}

TEST_F(JobworkForm, ThreeChallansMergedIntoABillAreMarkedBilledAndFreedWhenItIsDeleted) {
  RegisterChallanSelectionForm();
  const long long c1 = AddChallan("I", "JC/1", local, {{dyeing, 5, 100, "blue"}});
  const long long c2 = AddChallan("I", "JC/2", local, {{printing, 2, 40, "red"}, {dyeing, 3, 100, "green"}});
  // The goods themselves are no job-work item: their line keeps the challan's rate and carries no tax.
  const long long c3 = AddChallan("I", "JC/3", local, {{dyeing, 4, 90, ""}, {yarn, 1, 50, "yarn"}});
  AddChallan("I", "JC/9", delhi, {{dyeing, 1, 100, ""}});  // another party's
  AddChallan("G", "DC/1", local, {{dyeing, 1, 100, ""}});  // a general challan goes to sale bills
  TFormJobwork f(nullptr);
  FormJobwork = &f;
  StartBill(f, "Local");
  SelectChallans(f, 3, mrCancel);  // Cancel: one bill line per challan line
  EXPECT_EQ(f.SelectedChallanIDs, (std::vector<long long>{c1, c2, c3}));
  // The bill prices and taxes its lines itself from the item, the challan's rate and quantity.
  const std::string d = std::to_string(dyeing), p = std::to_string(printing);
  EXPECT_EQ(Lines(f), "JC/1 " + d + " 5.000 @100.00 590.00 /blue; JC/2 " + p + " 2.000 @40.00 84.00 /red; JC/2 " + d +
                          " 3.000 @100.00 354.00 /green; JC/3 " + d + " 4.000 @90.00 424.80 /; JC/3 " +
                          std::to_string(yarn) + " 1.000 @50.00 50.00 /yarn");
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 590 + 84 + 354 + 424.8 + 50);
  Save(f);
  const long long bill = Count("SELECT max(mainID) FROM trn_Job");
  ASSERT_GT(bill, 0);
  const std::string b = std::to_string(bill);
  EXPECT_EQ(Challans(), "JC/1|J|" + b + "; JC/2|J|" + b + "; JC/3|J|" + b + "; JC/9||0; DC/1||0");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JobDtl WHERE ParentID = " + b), 5);

  // Billed, they are offered no more: the next bill of the party finds none.
  Pick(f.cmbParty, "Local");
  SelectChallans(f, 0, mrOk);
  EXPECT_TRUE(f.SelectedChallanIDs.empty());
  Abandon(f);

  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Job"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JobDtl"), 0);
  EXPECT_EQ(Challans(), "JC/1||0; JC/2||0; JC/3||0; JC/9||0; DC/1||0");
}

// Merged with OK, lines of one item and rate become one; a challan another
// bill took while this one was typed keeps this bill out of the file.
TEST_F(JobworkForm, AChallanBilledMeanwhileKeepsTheMergedBillOutOfTheFile) {
  RegisterChallanSelectionForm();
  AddChallan("I", "JC/1", local, {{dyeing, 5, 100, ""}});
  const long long c2 = AddChallan("I", "JC/2", local, {{dyeing, 7.5, 100, ""}, {printing, 2, 40, ""}});
  TFormJobwork f(nullptr);
  FormJobwork = &f;
  StartBill(f, "Local");
  SelectChallans(f, 2, mrOk);
  const std::string d = std::to_string(dyeing), p = std::to_string(printing);
  EXPECT_EQ(Lines(f), " " + d + " 12.500 @100.00 1475.00 /;  " + p + " 2.000 @40.00 84.00 /");
  Data().Execute("UPDATE trn_DC SET LinkCode1 = 'S', LinkCode2 = 99 WHERE mainID = :c", {{":c", TValue{c2}}});
  SaveAnswering(f, mrOk, {std::string(kChallanBilledMeanwhile) + ": JC/2"});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Job"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JobDtl"), 0);
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qDetail.RecordCount(), 2);
  EXPECT_EQ(Challans(), "JC/1||0; JC/2|S|99");
  EXPECT_EQ(f.SelectedChallanIDs.size(), 2u);
  // Once the other bill lets the challan go, the same bill saves and takes both.
  Data().Execute("UPDATE trn_DC SET LinkCode1 = NULL, LinkCode2 = 0 WHERE mainID = :c", {{":c", TValue{c2}}});
  Save(f);
  const std::string b = std::to_string(Count("SELECT max(mainID) FROM trn_Job"));
  EXPECT_EQ(Challans(), "JC/1|J|" + b + "; JC/2|J|" + b);
}

}  // namespace
}  // namespace tarn
