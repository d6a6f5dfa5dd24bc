#include "masters/OpeningBalancePartyForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "books/LedgerDM.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "masters/MastersTestFixture.h"
#include "masters/OpeningBalanceRules.h"
#include "masters/PartyMasterForm.h"
#include "platform/Workbook.h"
#include "testsupport/WaitWindows.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TTestSheet;

class PartyOpenings : public test::TMastersFixture {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    anand = AddParty("Anand Stores", 43, "Pune");
    bharat = AddParty("Bharat Suppliers", 42, "Mumbai");
    capital = AddParty("Capital A/c", 20);
    AddParty("Other Firm's Account", 43, "", 2);
    Opening(bharat, 2500, "Cr");
  }
  // Each account's opening as the ledger engine builds it for the year, debit positive.
  std::string LedgerOpenings() {
    TDMLedger ledger;
    ledger.ShowProgress = false;
    ledger.BuildLedger(FinYearStart, FinYearEnd);
    std::string out;
    for (long long id : {anand, bharat, capital}) {
      const TLedgerRow* row = ledger.Row(id);
      out += (out.empty() ? "" : " ") + std::to_string(id) + ":" + FormatOpening(row ? row->opening : 0);
    }
    return out;
  }
  static std::string FormatOpening(double v) { return QString::number(v, 'f', 2).toStdString(); }
  std::string Expected(double a, double b, double c) {
    return std::to_string(anand) + ":" + FormatOpening(a) + " " + std::to_string(bharat) + ":" + FormatOpening(b) +
           " " + std::to_string(capital) + ":" + FormatOpening(c);
  }
  std::string ListTexts(TFormOpeningBalance_Party& f) {
    std::string out;
    for (int r = 0; r < f.ListModel()->rowCount(); ++r) {
      out += out.empty() ? "" : "; ";
      for (const char* name : {"PartyName", "Debit", "Credit"}) {
        const int c = static_cast<int>(f.qMainList[name].Index());
        QModelIndex i = f.ListModel()->index(r, c);
        auto* d = static_cast<QStyledItemDelegate*>(f.cxGridList->itemDelegateForColumn(c));
        out += (d ? d->displayText(i.data(), QLocale()) : i.data().toString()).toStdString() + "|";
      }
    }
    return out;
  }
  long long anand = 0, bharat = 0, capital = 0;
};

// The main road: the list of the firm's accounts, one opened by the keyboard,
// its opening typed and saved, shown in the list and in the ledger's opening.
TEST_F(PartyOpenings, AnOpeningTypedShowsInTheListAndIsTheLedgersOpening) {
  TFormOpeningBalance_Party form;
  test::ShowActive(form);
  EXPECT_EQ(ListTexts(form), "Anand Stores|0.00|0.00|; Bharat Suppliers|0.00|2500.00|; Capital A/c|0.00|0.00|");
  EXPECT_FALSE(form.btnNew->isVisible());
  EXPECT_FALSE(form.btnDelete->isVisible());
  EXPECT_FALSE(form._lblInsert->isVisible());
  form._EditSearch->setFocus();
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);  // nothing is added here
  EXPECT_FALSE(form.ProcessTabShowing());

  test::TypeText(form._EditSearch, "anand");
  QTest::keyClick(form._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form.ProcessTabShowing());
  // Opened once, the account has its opening row of the year: "Dr", no amount.
  EXPECT_EQ(Rows("SELECT FinYearID, Opening, DrCr FROM mst_PartyOp WHERE PartyID = " + std::to_string(anand)),
            "2024||Dr");
  EXPECT_EQ(form.EditPartyName->text(), "Anand Stores");
  ASSERT_TRUE(form.EditOpening->hasFocus());
  test::TypeText(form.EditOpening, "5000");
  QTest::keyClick(form.EditOpening, Qt::Key_Return);
  ASSERT_TRUE(form.cmbDrCr->hasFocus());
  QTest::keyClick(form.cmbDrCr, Qt::Key_C);
  EXPECT_EQ(form.EditOpening->text(), "5000.00");
  EXPECT_EQ(form.EditOpening->alignment() & Qt::AlignRight, Qt::AlignRight);
  test::SaveScreen(&form, "TFormOpeningBalance_Party_Process", true);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
  }
  ASSERT_FALSE(form.ProcessTabShowing());
  EXPECT_EQ(form.qMainList["PartyName"].AsString(), "Anand Stores");  // the list stays on the account saved
  form._EditSearch->clear();
  EXPECT_EQ(ListTexts(form), "Anand Stores|0.00|5000.00|; Bharat Suppliers|0.00|2500.00|; Capital A/c|0.00|0.00|");
  EXPECT_EQ(form.EditTotalCredit->text(), "7500.00");
  EXPECT_EQ(form.EditTotalDebit->text(), "0.00");
  test::SaveScreen(&form, "TFormOpeningBalance_Party", true);
  EXPECT_EQ(LedgerOpenings(), Expected(-5000, -2500, 0));
  // The account master shows the same opening with the account.
  TFormPartyMaster master;
  test::ShowActive(master);
  master._EditSearch->setFocus();
  test::TypeText(master._EditSearch, "anand");
  QTest::keyClick(master._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(master.ProcessTabShowing());
  EXPECT_EQ(master.EditOpening->text().toDouble(), 5000);
  EXPECT_EQ(master.cmbDrCr->currentText(), "Cr");
}

// A launch that names an account (the opening summary's line, the
// performance report's stock) opens that account's opening for editing.
TEST_F(PartyOpenings, ALaunchNamingAnAccountOpensItsOpening) {
  RegisterOpeningBalancePartyRunner();
  std::string shown;
  test::WhenDialogShows("FormOpeningBalance_Party", [&](QWidget* d) {
    auto* form = static_cast<TFormOpeningBalance_Party*>(d);
    shown = form->ProcessTabShowing() ? form->EditPartyName->text().toStdString() + " " +
                                            form->EditOpening->text().toStdString()
                                      : "the list";
    form->reject();
  });
  TLaunchArgs args;
  args.RecordID = static_cast<int>(bharat);
  args.OpenOnRecord = true;
  RunForm("TFormOpeningBalance_Party", nullptr, args);
  EXPECT_EQ(shown, "Bharat Suppliers 2500.00");
  test::WhenDialogShows("FormOpeningBalance_Party", [&](QWidget* d) {
    shown = static_cast<TFormOpeningBalance_Party*>(d)->ProcessTabShowing() ? "an account" : "the list";
    static_cast<QDialog*>(d)->reject();
  });
  RunForm("TFormOpeningBalance_Party", nullptr, {});
  EXPECT_EQ(shown, "the list");
  RegisterFormRunner("TFormOpeningBalance_Party", {});
}

// The list goes out to the workbook the import reads: exported and read back
// unchanged it changes no balance; filled in, debit or credit become the
// openings, credit winning where both are there.
TEST_F(PartyOpenings, TheExportedSheetComesBackAsTheOpenings) {
  TFormOpeningBalance_Party form;
  test::ShowActive(form);
  form.btnExport->click();
  const std::filesystem::path file = GridExportPath(kOpeningBalanceSheet);
  ASSERT_EQ(opened, std::vector<std::filesystem::path>{file});
  EXPECT_TRUE(form.cxGridList->isColumnHidden(static_cast<int>(form.qMainList["mainID"].Index())));
  {
    const TSheetRows sheet = TWorkbookReader(file).Sheet(kOpeningBalanceSheet);
    EXPECT_EQ(sheet.Headers(),
              (std::vector<std::string>{"Code", "Account Name", "City Name", "Group", "Debit", "Credit"}));
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Cell(1, 0), std::to_string(bharat));
    EXPECT_EQ(sheet.Cell(1, 5), "2500");
  }
  const std::string before = LedgerOpenings();
  {
    TExpectBoxes boxes;
    boxes.Expect(kImportExportedQuestion, mrOk).Expect("Total 3 Record(s) Import....");
    test::TMastersFixture::ChooseFile(file);
    form.btnImport->click();
  }
  EXPECT_EQ(LedgerOpenings(), before);

  // Filled in by the user, in either workbook format.
  for (const char* name : {"filled.xlsx", "filled.xls"}) {
    const auto filled = dir / name;
    WriteWorkbook(filled, {TTestSheet{kOpeningBalanceSheet,
                                      {{"Code", "Account Name", "CityName", "Group", "Debit", "Credit"},
                                       {static_cast<int>(anand), "Anand Stores", "Pune", "x", 100, 40},
                                       {static_cast<int>(bharat), "", "", "", "", ""},
                                       {static_cast<int>(capital), "", "", "", 125000.5, 0},
                                       {9999, "Not an account", "", "", 10, 0}}}});
    TExpectBoxes boxes;
    test::TWaitWindows waits;
    int waitsUnderTheCount = -1;
    boxes.Expect(kImportExportedQuestion, mrOk)
        .Expect("Total 3 Record(s) Import....",  // the code of no account is passed over
                mrOk, [&] { waitsUnderTheCount = test::TWaitWindows::Showing(); });
    ChooseFile(filled);
    form.btnImport->click();
    // The wait window shows while the workbook is read and written, and is gone by the count.
    EXPECT_GE(waits.shown, 1) << name;
    EXPECT_EQ(waitsUnderTheCount, 0) << name;
    EXPECT_EQ(LedgerOpenings(), Expected(-40, 0, 125000.5)) << name;
    EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_PartyOp WHERE PartyID = 9999"), 0);
    EXPECT_EQ(ListTexts(form), "Anand Stores|0.00|40.00|; Bharat Suppliers|0.00|0.00|; Capital A/c|125000.50|0.00|");
  }
}

// A cell that is no number stops the import at its row, and nothing of it
// stays; a sheet of another name, a file that is no workbook, a cancelled
// choice import nothing either.
TEST_F(PartyOpenings, AnImportThatCannotBeTakenLeavesTheOpeningsAsTheyWere) {
  TFormOpeningBalance_Party form;
  test::ShowActive(form);
  const auto bad = dir / "bad.xlsx";
  WriteWorkbook(bad, {TTestSheet{kOpeningBalanceSheet,
                                 {{"Code", "Account Name", "CityName", "Group", "Debit", "Credit"},
                                  {static_cast<int>(anand), "", "", "", 700, ""},
                                  {static_cast<int>(capital), "", "", "", "12,000", ""}}}});
  const auto wrongSheet = dir / "wrong.xls";
  WriteWorkbook(wrongSheet, {TTestSheet{"Sheet1", {{"Code"}, {1}}}});
  const auto notBook = dir / "notes.xls";
  { std::ofstream(notBook) << "just text"; }
  const std::string before = test::DatabaseDump(Data());
  struct Case {
    std::function<void()> choose;
    std::string told;
  };
  const Case cases[] = {
      {[&] { ChooseFile(bad); }, "Row 3: '12,000' is not a valid floating point value"},
      {[&] { ChooseFile(wrongSheet); }, "Sheet Opening_Balance_Account not found in " + wrongSheet.string()},
      {[&] { ChooseFile(notBook); }, notBook.string() + " is not an Excel workbook"},
      {[&] { CancelFileChoice(); }, "No More Records..."},
  };
  for (const Case& c : cases) {
    TExpectBoxes boxes;
    int waitsUnderTheRefusal = -1;
    boxes.Expect(kImportExportedQuestion, mrOk).Expect(c.told, mrOk, [&] {
      waitsUnderTheRefusal = test::TWaitWindows::Showing();
    });
    c.choose();
    form.btnImport->click();
    EXPECT_EQ(test::DatabaseDump(Data()), before) << c.told;
    EXPECT_EQ(waitsUnderTheRefusal, 0) << c.told;
  }
  TExpectBoxes boxes;
  boxes.Expect(kImportExportedQuestion, mrCancel);
  form.btnImport->click();
}

}  // namespace
}  // namespace tarn
