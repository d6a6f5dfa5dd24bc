// The sale form on a program folder another computer works in at the same
// time: a number the other computer took meanwhile is refused when the bill is
// written, and a file held too long by the other computer is told in plain
// words with the bill kept.
#include <gtest/gtest.h>

#include <QTest>

#include "testsupport/SaleFormFixture.h"
#include "framework/MainConnections.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleFormSharedFolder : public test::SaleFormFixture {
 protected:
  void TearDown() override {
    Data().SetBusyTimeout(kDefaultBusyTimeoutMs);
    SaleFormFixture::TearDown();
  }
  long long SalesBook() {
    return Count("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND Description = 'Sales Book'");
  }
  // A bill another computer stores in the same book, through its own connection.
  void OtherComputerStores(long long billNo, long long party = 0) {
    TConnection other(Data().FileName());
    other.StandForAnotherComputer();
    other.InTransaction([&] {
      other.Execute(
          "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BookID, BillNo, BillNo1, BillDate, PartyID, InvTypeID, DrCr,"
          " Net) VALUES (1, :y, 'S', :b, :n, :n1, '2024-12-01', :p, 'GST', 'Debit', 100)",
          {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
           {":b", TValue{SalesBook()}},
           {":n", TValue{billNo}},
           {":n1", TValue{std::to_string(billNo)}},
           {":p", TValue{party ? party : delhi}}});
      other.Execute("INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Rate, Net) VALUES (:p, :i, 1, 100, 100)",
                    {{":p", TValue{other.LastInsertRowId()}}, {":i", TValue{bowl}}});
    });
  }
  static void SaveAnswering(TFormSale& f, const std::vector<std::string>& then) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    for (const std::string& text : then) boxes.Expect(text, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
};

TEST_F(SaleFormSharedFolder, ANumberAnotherComputerTookMeanwhileIsRefusedAndTheBillStaysToBeNumberedAgain) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  ASSERT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "1");  // proposed when the bill began
  TypeLine(f, "Cotton", "3", "");
  OtherComputerStores(1);
  OtherComputerStores(2);
  // The proposal left as it stood is tested as a typed number is: nothing is written.
  SaveAnswering(f, {kDuplicateBillNo});
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "1");
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 2);
  // Numbered again by the user, it is saved; the next bill proposes the number after it.
  f.EditBillNo1->setFocus();
  QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(f.EditBillNo1, "3");
  SaveAnswering(f, {});
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo, BillNo1, PartyID, (SELECT count(*) FROM trn_SaleDetail d"
                                   " WHERE d.ParentID = s.mainID) FROM trn_Sale s ORDER BY BillNo"),
            "1|1|" + std::to_string(delhi) + "|1; 2|2|" + std::to_string(delhi) + "|1; 3|3|" +
                std::to_string(local) + "|1");
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "4");

  // A typed number taken meanwhile is refused the same way.
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.EditBillNo1->setFocus();
  QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(f.EditBillNo1, "9");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Steel", "1", "");
  OtherComputerStores(9);
  {
    // The refusal is found inside the save's transaction and told once it is
    // rolled back: while the box is up the other computer saves its own bill.
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kDuplicateBillNo, mrOk, [&] {
      ASSERT_TRUE(test::AnotherComputerCanWrite(Data().FileName()));
      OtherComputerStores(10);
    });
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "9");
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo, PartyID FROM trn_Sale WHERE BillNo >= 9 ORDER BY BillNo"),
            "9|" + std::to_string(delhi) + "; 10|" + std::to_string(delhi));
}

TEST_F(SaleFormSharedFolder, AFileHeldByAnotherComputerIsToldPlainlyAndTheBillStaysOnScreen) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeLine(f, "Cotton", "3", "");
  f.cxGrid1->setFocus();
  TypeLine(f, "Steel", "2", "");
  // The other computer is in the middle of its own save, for longer than this one waits.
  TConnection other(Data().FileName());
  other.StandForAnotherComputer();
  other.ExecSQL("BEGIN IMMEDIATE");
  Data().SetBusyTimeout(100);
  SaveAnswering(f, {kDatabaseBusy});
  EXPECT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), local);
  EXPECT_EQ(f.qDetail.RecordCount(), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  test::SaveScreen(&f, "TFormSale_FileInUse");

  // Once the other computer is done, Save again stores the bill as it stands.
  other.ExecSQL("COMMIT");
  SaveAnswering(f, {});
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, PartyID, (SELECT count(*) FROM trn_SaleDetail d"
                                   " WHERE d.ParentID = s.mainID) FROM trn_Sale s"),
            "1|" + std::to_string(local) + "|2");
}

TEST_F(SaleFormSharedFolder, AChallanAnotherComputerBilledMeanwhileIsNotTakenFromItsBill) {
  for (const char* no : {"DC-1", "DC-2"})
    Data().Execute("INSERT INTO trn_DC (BillNo1, LinkCode1, LinkCode2) VALUES (:n, '', 0)", {{":n", std::string(no)}});
  const long long dc1 = Count("SELECT mainID FROM trn_DC WHERE BillNo1 = 'DC-1'");
  const long long dc2 = Count("SELECT mainID FROM trn_DC WHERE BillNo1 = 'DC-2'");
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeLine(f, "Cotton", "3", "");
  f.SelectedChallanIDs = {dc1, dc2};  // both free when they were chosen
  OtherComputerStores(9);  // another number: only the challan stands in the way
  const long long theirs = Count("SELECT max(mainID) FROM trn_Sale");
  Data().Execute("UPDATE trn_DC SET LinkCode1 = 'S', LinkCode2 = :b WHERE mainID = :c",
                 {{":b", TValue{theirs}}, {":c", TValue{dc2}}});
  SaveAnswering(f, {std::string(kChallanBilledMeanwhile) + ": DC-2"});
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 1);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID"),
            "DC-1||0; DC-2|S|" + std::to_string(theirs));
}

TEST_F(SaleFormSharedFolder, AFormOpenedForOneBillStaysOpenWhenItsSaveFindsTheFileHeld) {
  OtherComputerStores(5, local);
  const long long id = Count("SELECT max(mainID) FROM trn_Sale");
  TFormSale f(nullptr, "S", static_cast<int>(id), true);
  Show(f);
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.EditBillNo1->setFocus();  // the automatic book's number, as an integer
  f.EditBillNo1->end(false);
  QTest::keyClick(f.EditBillNo1, Qt::Key_7);
  TConnection other(Data().FileName());
  other.StandForAnotherComputer();
  other.ExecSQL("BEGIN IMMEDIATE");
  Data().SetBusyTimeout(100);
  SaveAnswering(f, {kDatabaseBusy});
  EXPECT_TRUE(f.isVisible());  // the change is still there to be saved
  EXPECT_EQ(f.qMain.FieldByName("BillNo").AsInteger(), 57);
  other.ExecSQL("COMMIT");
  SaveAnswering(f, {});
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo, BillNo1 FROM trn_Sale"), "57|57");
}

}  // namespace
}  // namespace tarn
