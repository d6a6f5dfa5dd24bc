#include "masters/ImportPartyMasterForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "data/FirmYearData.h"
#include "masters/MastersTestFixture.h"
#include "masters/PartyImport.h"
#include "masters/PartyMasterForm.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ImportFromFirm : public test::TMastersFixture {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    AddFirm(2, "Ganesh Traders");
    OpenYear(2, 2024);  // the other firm's file of the year, with its own sub-group and accounts
    Data().ExecSQL(
        "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, ParentID) "
        "VALUES (49, 'Wholesale Debtors', 'Current Assets', 'B', 3, 0, 'A', 1, 43)");
    karan = AddParty("Karan Agencies", 49, "Surat", 2);
    Data().Execute("UPDATE mst_Party SET StateID = '11', GSTIN = '24AAACK1234F1Z2', GSTRate = 12 WHERE mainID = :id",
                   {{":id", TValue{karan}}});
    for (const char* rate : {"'2017-07-01', 5", "'2019-10-01', 12", "NULL, 28"})
      Data().Execute(std::string("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:id, ") + rate + ")",
                     {{":id", TValue{karan}}});
    AddParty("Lakshmi Traders", 42, "Baroda", 2);
    AddParty("Existing Account", 43, "", 2);
    OpenYear(1, 2024);
    // In the open firm's file number 49 is another sub-group.
    Data().ExecSQL(
        "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, ParentID) "
        "VALUES (49, 'Retail Debtors', 'Current Assets', 'B', 3, 0, 'A', 1, 43)");
    AddParty("Existing Account", 43);
  }
  std::string Copied() {
    return Rows(
        "SELECT p.PartyName, g.GroupName, g.MainGroup, g.IE, g.ParentID, p.StateID, p.GSTIN, p.GSTRate, p.IsSelect "
        "FROM mst_Party p LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID "
        "WHERE p.FirmID = 1 AND p.PartyName <> 'Existing Account' ORDER BY p.mainID");
  }
  long long karan = 0;
};

// The main road: the chosen accounts of another firm, found by the search and
// ticked by the keyboard, copied with their sub-group, state and dated rates;
// then all the rest.
TEST_F(ImportFromFirm, TheTickedAccountsAndThenAllComeWithTheirGroupsStatesAndRates) {
  AddFirm(3, "Aaron Exports");  // first by name, and without a file of the year
  TFormPartyMaster master;
  test::ShowActive(master);
  test::WhenDialogShows([&](QWidget* d) {
    auto* form = qobject_cast<TFormImportPartyMaster*>(d);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Import Account Master");
    EXPECT_EQ(form->cmbFirm->currentText(), "Aaron Exports");
    EXPECT_FALSE(form->cxGrid1->isVisible());
    EXPECT_EQ(form->height(), 158);
    // The firm's list drops down as the box is entered: G finds the firm and
    // Enter takes it; Enter goes on to the accounts, whose list drops too, and
    // S finds the ticked ones.
    form->cmbFirm->setFocus();
    ASSERT_TRUE(test::TUserDriver::WaitForList());
    test::TUserDriver::Type("G");  // Ganesh Traders
    test::TUserDriver::Enter();
    ASSERT_EQ(form->cmbFirm->currentText(), "Ganesh Traders");
    test::TUserDriver::Enter();
    ASSERT_TRUE(test::TUserDriver::WaitForList());
    ASSERT_EQ(test::TUserDriver::List(), form->cmbAccount->view());
    test::TUserDriver::Type("S");  // Selected
    test::TUserDriver::Enter();
    ASSERT_TRUE(form->cxGrid1->isVisible());
    EXPECT_EQ(form->height(), 614);
    EXPECT_EQ(form->qSource.RecordCount(), 3);
    form->EditSearch->setFocus();
    test::TypeText(form->EditSearch, "surat");  // any column: the city finds it
    EXPECT_EQ(form->qSource.RecordCount(), 1);
    QTest::keyClick(form->EditSearch, Qt::Key_Return);
    ASSERT_TRUE(form->cxGrid1->hasFocus());
    QTest::keyClick(form->cxGrid1, Qt::Key_Space);
    const QModelIndex name = form->cxGrid1->model()->index(0, static_cast<int>(form->qSource["PartyName"].Index()));
    EXPECT_EQ(name.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    form->EditSearch->clear();
    test::SaveScreen(form, "TFormImportPartyMaster");
    TExpectBoxes boxes;
    boxes.Expect("Sure To Import ?", mrOk).Expect("1 Record(s) Added...");
    test::PressButtonKey(form->EditSearch, Qt::Key_I);
  });
  {
    TExpectBoxes boxes;  // the first firm's file of the year is not there: told as the dialog opens
    boxes.Expect("Cannot open " + FirmYearDataPath(AppFolder, 2024, 3).string() + ": unable to open database file");
    master.btnImportFromFirm->click();
  }
  EXPECT_EQ(Copied(), "Karan Agencies|Wholesale Debtors|Current Assets|A|43|11|24AAACK1234F1Z2|12|1");
  EXPECT_EQ(Rows("SELECT g.mainID FROM mst_Group g WHERE GroupName = 'Wholesale Debtors'"), "50");
  EXPECT_EQ(Rows("SELECT e.WEF, e.GSTRate FROM mst_EffParty e JOIN mst_Party p ON p.mainID = e.ParentID "
                 "WHERE p.FirmID = 1 ORDER BY e.WEF"),
            "2017-07-01|5; 2019-10-01|12");
  EXPECT_TRUE(master.qMainList.Locate("PartyName", {TValue{std::string("Karan Agencies")}}));
  {
    // The tick was the dialog's own: the other firm's file is as it was.
    TConnection source(FirmYearDataPath(AppFolder, 2024, 2));
    EXPECT_EQ(test::RowsText(source, "SELECT IsSelect FROM mst_Party WHERE PartyName = 'Karan Agencies'"), "0");
  }

  // All the other firm's accounts: those the firm has by name are passed over.
  test::WhenDialogShows([&](QWidget* d) {
    auto* form = qobject_cast<TFormImportPartyMaster*>(d);
    ASSERT_NE(form, nullptr);
    form->cmbFirm->setCurrentIndex(form->cmbFirm->findText("Ganesh Traders"));
    TExpectBoxes boxes;
    boxes.Expect("Sure To Import ?", mrOk).Expect("1 Record(s) Added...");
    form->btnImport->click();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect("Cannot open " + FirmYearDataPath(AppFolder, 2024, 3).string() + ": unable to open database file");
    master.btnImportFromFirm->click();
  }
  EXPECT_EQ(Copied(),
            "Karan Agencies|Wholesale Debtors|Current Assets|A|43|11|24AAACK1234F1Z2|12|1; "
            "Lakshmi Traders|Sundry Creditors|Current Liabilities|L|||||0");
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_Party WHERE PartyName = 'Existing Account'"), 1);
}

TEST_F(ImportFromFirm, NothingIsCopiedWithoutAnotherFirmOrConsent) {
  {
    // "Selected" without a tick: nothing to copy, told, and the dialog is done.
    TFormImportPartyMaster form;
    form.cmbAccount->setCurrentIndex(form.cmbAccount->findText("Selected"));
    TExpectBoxes boxes;
    boxes.Expect("Sure To Import ?", mrOk).Expect("0 Record(s) Added...");
    form.btnImport->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_Party WHERE FirmID = 1"), 1);
  }
  {
    TFormImportPartyMaster form;
    TExpectBoxes boxes;
    boxes.Expect("Sure To Import ?", mrCancel);
    form.btnImport->click();
  }
  System().ExecSQL("DELETE FROM mst_Firm WHERE FirmID = 2");
  TFormImportPartyMaster form;
  const std::string before = test::DatabaseDump(Data());
  TExpectBoxes boxes;
  boxes.Expect(kFromFirmRequire);
  form.btnImport->click();
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

}  // namespace
}  // namespace tarn
