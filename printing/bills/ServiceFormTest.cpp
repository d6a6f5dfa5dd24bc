// The service bill form driven by keys: two bills (within the state and to
// another state) saved, their legs read back through the ledger engine, and
// the saved bill printed to PDF through TarnRep from the form's Preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

#include "books/LedgerDM.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/ServiceForm.h"
#include "platform/Paths.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "printing/bills/ServicePrintingForm.h"
#include "testsupport/LedgerBookFixture.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

class ServiceForm : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    fs::create_directories(dir / "DAT");
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm4 SET IsQty = 'Yes' WHERE FirmID = 1");
    consulting = AddItem("Consulting", "Services", 1000, {{"2017-07-01", 18}});
    courier = AddItem("Courier", "Services", 250, {{"2017-07-01", 18}});
    for (auto [item, sac] : {std::pair{consulting, "998311"}, std::pair{courier, "996812"}})
      Data().Execute("UPDATE mst_Item SET SACCode = :s WHERE mainID = :i", {{":s", std::string(sac)}, {":i", item}});
  }
  void TearDown() override {
    ReportFolder.clear();
    ClearDocumentServices();
    SaleFormFixture::TearDown();
  }
  // A new bill by keys: party, then invoice type; the focus then in the lines.
  static void StartBill(TFormService& f, const QString& party, const QString& invType) {
    Pick(f.cmbParty, party);
    Pick(f.cmbInvType, invType);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // A service line's amount, after its rate, may be typed over: Enter keeps it as quantity and rate make it.
  static void KeepAmount(TFormService& f) {
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Amount"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    QApplication::processEvents();
  }
  double Srv(const std::string& column, const std::string& party) {
    return std::get<double>(Data().Scalar(
        "SELECT s." + column + " FROM trn_Srv s JOIN mst_Party p ON p.mainID = s.PartyID WHERE p.PartyName = :p",
        {{":p", party}}));
  }
  long long consulting = 0, courier = 0;
};

TEST_F(ServiceForm, TwoServiceBillsTypedSavedInTheLedgerAndPrinted) {
  RegisterServicePrintingRunner();
  TFormService f(nullptr);
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.windowTitle(), "Service");
  EXPECT_EQ(f.DetailModel()->headerData(Column(f, "ItemID"), Qt::Horizontal).toString(), "Services Name");

  // Within the state: CGST and SGST on two services.
  StartBill(f, "Local", "GST");
  {
    test::TNoDialog remarks;  // each service's line dialog, left as it opens
    TypeLine(f, "Consulting", "2", "");
    KeepAmount(f);
    TypeLine(f, "Courier", "1", "");
    KeepAmount(f);
  }
  EXPECT_FALSE(f.cxGrid1->isColumnHidden(Column(f, "CGSTAmt")));
  EXPECT_TRUE(f.cxGrid1->isColumnHidden(Column(f, "IGSTAmt")));
  EXPECT_EQ(f.EditTotNet->text(), "2655.00");
  Save(f);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Srv"), 1);
  ASSERT_TRUE(f.ProcessTabShowing());  // the next bill is started

  // To another state: IGST.
  // Typed letters stop at the first "IGST..." name, the export type: the tax invoice is the one without "Export".
  for (int i = 0; i < f.cmbInvType->count(); ++i)
    if (f.cmbInvType->itemText(i).startsWith("IGST") && !f.cmbInvType->itemText(i).contains("Export"))
      f.cmbInvType->setCurrentIndex(i);
  ASSERT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "IGST");
  Pick(f.cmbParty, "Delhi");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  {
    test::TNoDialog remarks;
    TypeLine(f, "Consulting", "1", "");
    KeepAmount(f);
  }
  EXPECT_TRUE(f.cxGrid1->isColumnHidden(Column(f, "CGSTAmt")));
  EXPECT_EQ(f.EditTotNet->text(), "1180.00");
  Save(f);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Srv"), 2);
  LeaveUntouched(f);

  EXPECT_EQ(Count("SELECT count(*) FROM trn_SrvDtl"), 3);
  EXPECT_DOUBLE_EQ(Srv("Net", "Local Traders"), 2655);
  EXPECT_DOUBLE_EQ(Srv("CGST", "Local Traders"), 202.5);
  EXPECT_DOUBLE_EQ(Srv("SGST", "Local Traders"), 202.5);
  EXPECT_DOUBLE_EQ(Srv("IGST", "Delhi Mart"), 180);
  EXPECT_DOUBLE_EQ(Srv("CGST", "Delhi Mart"), 0);
  EXPECT_EQ(std::get<std::string>(Data().Scalar("SELECT group_concat(InvTypeID) FROM trn_Srv")), "GST,IGST");
  EXPECT_EQ(std::get<std::string>(Data().Scalar("SELECT group_concat(BillNo1) FROM trn_Srv")), "1,2");

  // Their legs: the parties owe the bills, the income and the taxes are credited.
  InstallLedgerEngine();
  EXPECT_NEAR(AccountBalance(static_cast<int>(local)), 2655, 1e-6);
  EXPECT_NEAR(AccountBalance(static_cast<int>(delhi)), 1180, 1e-6);
  EXPECT_NEAR(AccountBalance(ServiceIncomeAccountID), -3250, 1e-6);  // the firm posts by account, not by item
  EXPECT_NEAR(AccountBalance(CGSTOutputAccountID), -202.5, 1e-6);
  EXPECT_NEAR(AccountBalance(SGSTOutputAccountID), -202.5, 1e-6);
  EXPECT_NEAR(AccountBalance(IGSTOutputAccountID), -180, 1e-6);

  // Preview of the first bill: the service printing dialog, to PDF through TarnRep.
  ASSERT_FALSE(f.ProcessTabShowing());
  ASSERT_TRUE(f.qMainList.Locate("BillNo1", {TValue{std::string("1")}}));
  ASSERT_TRUE(test::PrintToPdfFromDialog<TFormServicePrinting>([&] { f.btnPreview->click(); }));
  fs::path pdf;
  for (const auto& e : fs::recursive_directory_iterator(ReportFolder))
    if (e.path().extension() == ".pdf") pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  const QString text = test::PdfText(pdf);
  for (const char* part : {"Local Traders", "Consulting", "998311", "Courier", "996812", "2655.00"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  test::SaveScreen(&f, "TFormService");
}

// A date outside the year is refused at saving in the service's own words; a
// bill with receipts against it is not deleted.
TEST_F(ServiceForm, TheSaveAndTheDeleteRefuseWithTheServicesMessages) {
  TFormService f(nullptr);
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  StartBill(f, "Local", "GST");
  {
    test::TNoDialog remarks;  // the service's line dialog, left as it opens
    TypeLine(f, "Courier", "1", "");
  }
  f.qMain.FieldByName("BillDate").SetAsDate(FinYearEnd.addDays(1));
  SaveAnswering(f, mrOk, {kInvalidServiceDate});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Srv"), 0);
  EXPECT_TRUE(f.ProcessTabShowing());  // the bill stays as typed
  f.qMain.FieldByName("BillDate").SetAsDate(FinYearEnd);
  Save(f);
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Srv"), 1);
  LeaveUntouched(f);
  Data().Execute("UPDATE trn_Srv SET AdjAmt = 5");
  f.RefreshList();
  ASSERT_EQ(f.qMainList.RecordCount(), 1);
  {
    TExpectBoxes boxes;
    boxes.Expect(kAdjustmentNoDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Srv"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SrvDtl"), 1);
}

}  // namespace
}  // namespace tarn
