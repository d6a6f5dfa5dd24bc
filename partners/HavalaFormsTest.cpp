#include <gtest/gtest.h>

#include <QPointer>

#include <QApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include "finalaccounts/FinalAccountsFixture.h"
#include "framework/FormRegistry.h"
#include "partners/CapitalHavalaForm.h"
#include "partners/DepreciationFixture.h"
#include "partners/Depreciation.h"
#include "partners/DepreciationHavalaForm.h"
#include "partners/Depreciation.h"
#include "partners/HavalaSetupForm.h"

namespace tarn {
namespace {

using test::V;

// What a grid shows, row by row, its visible cells joined by "|".
std::vector<std::string> Shown(QTableView* grid) {
  std::vector<std::string> out;
  auto* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    std::string row;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(c));
      const QVariant value = m->index(r, c).data();
      row += (row.empty() ? "" : "|") +
             (delegate ? delegate->displayText(value, QLocale()) : value.toString()).toStdString();
    }
    out.push_back(row);
  }
  return out;
}

// Types a cell of the focused grid as the user does: F2, the text, Enter.
void TypeCell(const char* text) {
  test::PressKey(Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->clear();
  test::TypeText(editor, text);
  test::PressKey(Qt::Key_Return);
}

template <class TForm>
void Show(TForm& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// "JV" by its access key, the boxes answered as queued.
void PressJV(test::TExpectBoxes& boxes, size_t boxesAfter) {
  test::PressKey(Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() >= boxesAfter; }));
}

class HavalaForms : public test::TFinalAccountsFixture {
 protected:
  void SetUp() override {
    TFinalAccountsFixture::SetUp();
    anil = Account("Anil Capital", 1, 20);
    bina = Account("Bina Capital", 1, 20);
    Opening(anil, 100000, "Cr");
    Opening(bina, 50000, "Dr");
    // The machinery worth 50,000.00 more keeps the openings tallied.
    Data().Execute("UPDATE mst_PartyOp SET Opening = 65000 WHERE PartyID = :id", {{":id", V(machinery)}});
    Ratio(anil, "2024-04-01", 50, 6, 5);
    Ratio(anil, "2024-10-01", 60, 12, 10);
    Ratio(anil, "2025-05-01", 90, 18, 15);  // after the year: never in force here
    Ratio(bina, "2024-04-01", 40, 12, 10);
  }
  void Ratio(int partner, const char* wef, double ratio, double interest, double remuneration) {
    Row("mst_EffCap", {{"ParentID", V(partner)}, {"WEF", V(wef)}, {"Ratio", V(ratio)}, {"IRatio", V(interest)},
                       {"RRatio", V(remuneration)}});
  }
  // The year's journals of a kind: "mainID: account side amount, ...".
  std::string Journals(const char* modName) {
    return test::RowsText(Data(), std::string("SELECT j.SrNo IS NULL, j.TrDate, j.dTotal, j.cTotal, p.PartyName, "
                                              "d.DrCr, d.Debit, d.Credit FROM trn_Jrnl j JOIN trn_JrnlDtl d ON "
                                              "d.ParentID = j.mainID JOIN mst_Party p ON p.mainID = d.PartyID "
                                              "WHERE j.ModName = '") +
                                      modName + "' AND j.InvTypeID = 'JRNL' AND j.TaxType = 'None' "
                                                "AND j.FirmID = 1 AND j.FinYearID = 2024 ORDER BY j.mainID, d.mainID");
  }
  long long JournalID(const char* modName) {
    return ValueToInteger(
        Data().Scalar("SELECT MAX(mainID) FROM trn_Jrnl WHERE ModName = :m", {{":m", TValue{std::string(modName)}}}));
  }
  double Balance(long long account) {
    for (const TAccountBalance& a : StatementLedger(&Data(), FinYearStart, FinYearEnd))
      if (a.partyID == account) return a.balance;
    return 0;
  }
  int anil = 0, bina = 0;
};

// The year's profit read unseen for the havala tells openings that do not tally.
TEST_F(HavalaForms, TheYearsOpeningsThatDoNotTallyAreTold) {
  Opening(anil, 100, "Cr");
  test::TExpectBoxes boxes;
  boxes.Expect("Opening Balance Not Tally\n\rDebit=158000.00\n\rCredit=158100.00\n\rDiff.=-100.00");
  TFormCapitalHavala form(nullptr, "C", QDate(2030, 1, 1));
  EXPECT_EQ(form.lblHelp->text(), " Net Profit : 34000.00");
}

// The profit share: the year's net profit of 34,000.00 by the ratios in
// force on the year's last day; "JV" posts it, again replaces it, Cancel
// and a failed write keep the earlier; Enter opens the partner's ledger.
TEST_F(HavalaForms, CapitalHavalaSharesTheProfitAndReplacesItsJournal) {
  TFormCapitalHavala form(nullptr, "C", QDate(2030, 1, 1));
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Capital Havala");
  EXPECT_EQ(form.lblHelp->text(), " Net Profit : 34000.00");
  EXPECT_EQ(form.cxGridList->model()->headerData(GridColumnOf(form.cxGridList, "Share"), Qt::Horizontal).toString(),
            "Share (%)");
  // 60 % and 40 % of 34,000.00; the capital account without a ratio gets nothing.
  EXPECT_EQ(Shown(form.cxGridList), (std::vector<std::string>{"Anil Capital|60.00|20400.00",
                                                              "Bina Capital|40.00|13600.00", "Capital A/c|0.00|0.00"}));
  EXPECT_EQ(form.Totals->Total("Amount")->text().toStdString(), "34000.00");
  EXPECT_EQ(form.Totals->Total("Share")->text().toStdString(), "100.00");
  test::SaveScreen(&form, "TFormCapitalHavala");

  const std::string posted =
      "1|2025-03-31|34000|34000|Profit & Loss A/c.|Dr|34000|0; 1|2025-03-31|34000|34000|Anil Capital|Cr|0|20400; "
      "1|2025-03-31|34000|34000|Bina Capital|Cr|0|13600";
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalPosted);
    PressJV(boxes, 1);
  }
  EXPECT_EQ(Journals("PNL"), posted);
  EXPECT_DOUBLE_EQ(Balance(anil), -120400);
  EXPECT_DOUBLE_EQ(Balance(bina), 36400);
  EXPECT_DOUBLE_EQ(Balance(ProfitLossAccountID), 34000);
  {
    // Again: asked, then one journal of the kind in place of the earlier.
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalExists, mrOk).Expect(kHavalaJournalPosted);
    PressJV(boxes, 2);
  }
  EXPECT_EQ(Journals("PNL"), posted);
  const long long kept = JournalID("PNL");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalExists, mrCancel);
    PressJV(boxes, 1);
  }
  EXPECT_EQ(JournalID("PNL"), kept);
  EXPECT_EQ(Journals("PNL"), posted);
  {
    // A write that fails after the earlier journal was deleted keeps it.
    Data().ExecSQL("CREATE TEMP TRIGGER refuse_lines BEFORE INSERT ON trn_JrnlDtl "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalExists, mrOk).Expect("");
    PressJV(boxes, 2);
    EXPECT_NE(boxes.Shown().back().text.find("disk full"), std::string::npos);
    Data().ExecSQL("DROP TRIGGER refuse_lines");
  }
  EXPECT_EQ(JournalID("PNL"), kept);
  EXPECT_EQ(Journals("PNL"), posted);
  EXPECT_DOUBLE_EQ(Balance(anil), -120400);

  // Enter on the second partner opens its ledger for the year, and the grid keeps the row.
  TLaunchArgs opened;
  RegisterFormRunner("TFormLedgerDetail", [&](QWidget*, const TLaunchArgs& a) { opened = a; });
  test::PressKey(Qt::Key_Down);
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(opened.PartyID, bina);
  EXPECT_EQ(opened.Mode, "LEDGER");
  EXPECT_EQ(opened.FromDate, FinYearStart);
  EXPECT_EQ(opened.ToDate, FinYearEnd);
  EXPECT_EQ(form.cxGridList->currentIndex().row(), 1);
}

// Interest on capital at the interest rates in force: a credit capital earns
// it, a debit one is charged; the journal balances line by line.
TEST_F(HavalaForms, InterestHavalaPostsEachPartnersInterestOnItsSide) {
  TFormCapitalHavala form(nullptr, "I", QDate(2030, 1, 1));
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Interest Havala");
  EXPECT_EQ(form.cxGridList->model()->headerData(GridColumnOf(form.cxGridList, "Share"), Qt::Horizontal).toString(),
            "Int.(%)");
  // 100,000.00 Cr and 50,000.00 Dr at 12 % over 365 days of a year of 366.
  EXPECT_EQ(Shown(form.cxGridList), (std::vector<std::string>{"Anil Capital|12.00|11967.21",
                                                              "Bina Capital|12.00|-5983.61", "Capital A/c|0.00|0.00"}));
  test::TExpectBoxes boxes;
  boxes.Expect(kHavalaJournalPosted);
  PressJV(boxes, 1);
  EXPECT_EQ(Journals("INT"), "1|2025-03-31|11967.21|11967.21|Interest Expenses A/c.|Dr|5983.6|0; "
                             "1|2025-03-31|11967.21|11967.21|Anil Capital|Cr|0|11967.21; "
                             "1|2025-03-31|11967.21|11967.21|Bina Capital|Dr|5983.61|0");
}

// A loss is shared out as its absolute value against the profit and loss
// account; no result writes nothing and tells nothing.
TEST_F(HavalaForms, LossYearAndNoResult) {
  struct TCase {
    const char* what;
    double rent;  // against the year's profit of 34,000.00
    const char* label;
    std::string journal;
  } cases[] = {
      {"loss", 36500, " Net Loss : -2500.00",
       "1|2025-03-31|2500|2500|Profit & Loss A/c.|Cr|0|2500; 1|2025-03-31|2500|2500|Anil Capital|Dr|1500|0; "
       "1|2025-03-31|2500|2500|Bina Capital|Dr|1000|0"},
      {"nothing", 34000, " Net Loss : 0.00", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-12-31")}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(rent)}, {"Debit", V(c.rent)}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(bank)}, {"Credit", V(c.rent)}});
    TFormCapitalHavala form(nullptr, "C", QDate(2030, 1, 1));
    Show(form);
    EXPECT_EQ(form.lblHelp->text().toStdString(), c.label);
    test::TExpectBoxes boxes;
    form.LastPost = THavalaPost::Cancelled;
    if (!c.journal.empty()) boxes.Expect(kHavalaJournalPosted);
    test::PressKey(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return form.LastPost != THavalaPost::Cancelled; }));
    EXPECT_EQ(form.LastPost, c.journal.empty() ? THavalaPost::Nothing : THavalaPost::Posted);
    EXPECT_EQ(Journals("PNL"), c.journal);
    Data().ExecSQL("DELETE FROM trn_Jrnl WHERE ModName = 'PNL' OR mainID = " + std::to_string(jv));
  }
}

using DepreciationHavalaForm = test::TDepreciationFixture;

TEST_F(DepreciationHavalaForm, ShowsTheYearsAssetsAndPostsTheDepreciationTheGridTotals) {
  TFormDepreciationHavala form;
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Depreciation Havala");
  const std::vector<std::string> rows = Shown(form.cxGridList);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "Machinery|100000.00|0.00|0.00|0.00|0.00|100000.00|15.00|15000.00");
  EXPECT_EQ(rows[4], "Old Car|20000.00|0.00|5000.00|0.00|0.00|15000.00|20.00|3000.00");
  EXPECT_EQ(rows[6], "Furniture|0.00|50000.00|0.00|50000.00|0.00|100000.00|15.00|11250.00");
  // Footer sums: openings 100000 + 1005 + 1015 + 10000 + 20000 - 3000, the
  // balances with the purchases and sales, the depreciation with the -500.
  EXPECT_EQ(form.Totals->Total("Opening")->text().toStdString(), "129020.00");
  EXPECT_EQ(form.Totals->Total("Add1")->text().toStdString(), "50000.00");
  EXPECT_EQ(form.Totals->Total("Less1")->text().toStdString(), "13000.00");
  EXPECT_EQ(form.Totals->Total("Add2")->text().toStdString(), "52000.00");
  EXPECT_EQ(form.Totals->Total("Closing")->text().toStdString(), "218020.00");
  EXPECT_EQ(form.Totals->Total("Depr")->text().toStdString(), "29052.00");
  test::SaveScreen(&form, "TFormDepreciationHavala");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalPosted);
    PressJV(boxes, 1);
  }
  const std::string posted = test::RowsText(
      Data(), "SELECT j.TrDate, j.dTotal, j.cTotal, p.PartyName, d.DrCr, d.Debit + d.Credit FROM trn_Jrnl j "
              "JOIN trn_JrnlDtl d ON d.ParentID = j.mainID JOIN mst_Party p ON p.mainID = d.PartyID "
              "WHERE j.ModName = 'DEP' ORDER BY d.mainID");
  // The journal's totals are the footer's: the vehicle's negative rate credits it with -500.
  EXPECT_EQ(posted, "2025-03-31|29052|29052|Depreciation Expenses A/c.|Dr|29052; 2025-03-31|29052|29052|Machinery|Cr|15000; "
                    "2025-03-31|29052|29052|Computer|Cr|100; 2025-03-31|29052|29052|Printer|Cr|102; "
                    "2025-03-31|29052|29052|Vehicle|Cr|-500; 2025-03-31|29052|29052|Old Car|Cr|3000; "
                    "2025-03-31|29052|29052|Furniture|Cr|11250; 2025-03-31|29052|29052|Tools|Cr|100");
  // The assets' balances move by their depreciation in the ledger.
  EXPECT_DOUBLE_EQ(LedgerBalance(AccountNamed("Machinery")), 85000);
  EXPECT_DOUBLE_EQ(LedgerBalance(DepreciationExpensesAccountID), 29052);
  EXPECT_DOUBLE_EQ(LedgerBalance(AccountNamed("Vehicle")), 10500);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kHavalaJournalExists, mrOk).Expect(kHavalaJournalPosted);
    PressJV(boxes, 2);
  }
  EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM trn_Jrnl WHERE ModName = 'DEP'")), 1);
}

class HavalaSetupForm : public test::TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    anil = Account("Anil Capital", 1, 20);
    bina = Account("Bina Capital", 1, 20);
    Data().ExecSQL("INSERT INTO mst_Group (mainID, GroupName, ParentID) VALUES (200, 'Reserves', 20), "
                   "(290, 'Office Equipment', 29)");
    Account("Reserve Fund", 1, 200);
    machinery = Account("Machinery", 1, 29);
    computer = Account("Computer", 1, 290);
    Data().Execute("UPDATE mst_Party SET DepRate = 15 WHERE mainID = :id", {{":id", V(machinery)}});
    for (auto [wef, ratio] : {std::pair{"2024-04-01", 50.0}, {"2024-10-01", 60.0}, {"2025-05-01", 70.0}})
      Row("mst_EffCap", {{"ParentID", V(anil)}, {"WEF", V(wef)}, {"Ratio", V(ratio)}, {"IRatio", V(12.0)},
                         {"RRatio", V(10.0)}});
  }
  std::vector<std::string> Ours(QTableView* grid, const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& row : Shown(grid))
      if (names.count(row.substr(0, row.find('|')))) out.push_back(row);
    return out;
  }
  int anil = 0, bina = 0, machinery = 0, computer = 0;
};

// The partners with their latest rows (a sub-group's account is none),
// a new ratio typed for a partner without one, and the assets' rates typed
// in place (a sub-group's asset listed).
TEST_F(HavalaSetupForm, RatiosTypedForAPartnerAndRatesForTheAssets) {
  TFormHavalaSetup form;
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Havala Setup");
  const std::set<std::string> partners = {"Anil Capital", "Bina Capital", "Reserve Fund"};
  EXPECT_EQ(Ours(form.cxGridList, partners),
            (std::vector<std::string>{"Anil Capital|70.00|12.00|10.00", "Bina Capital|0.00|0.00|0.00"}));
  test::SaveScreen(&form, "TFormHavalaSetup");

  // To Bina, Enter: her ratios, typed from the empty list.
  const int binaRow = [&] {
    for (int r = 0; r < static_cast<int>(form.qCapital.size()); ++r)
      if (form.qCapital[static_cast<size_t>(r)].mainID == bina) return r;
    return -1;
  }();
  for (int r = form.cxGridList->currentIndex().row(); r < binaRow; ++r) test::PressKey(Qt::Key_Down);
  test::WhenDialogShows([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Ratio Setup");
    for (const char* cell : {"01/04/2024", "55", "12", "8"}) TypeCell(cell);
    EXPECT_EQ(Shown(FormPartnerRatio->cxGrid1)[0], "01/04/2024|55.00|12.00|8.00");
    test::SaveScreen(dialog, "TFormPartnerRatio");
    // Esc closes a cell being typed in, takes back the new row left untouched, then closes the dialog.
    QPointer<QWidget> shown = dialog;
    for (int i = 0; i < 5 && shown && shown->isVisible(); ++i) test::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(!shown || !shown->isVisible());
  });
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return FormPartnerRatio == nullptr; }));
  EXPECT_EQ(test::RowsText(Data(), "SELECT substr(WEF, 1, 10), Ratio, IRatio, RRatio FROM mst_EffCap WHERE ParentID = " +
                                       std::to_string(bina)),
            "2024-04-01|55|12|8");
  EXPECT_EQ(Ours(form.cxGridList, partners),
            (std::vector<std::string>{"Anil Capital|70.00|12.00|10.00", "Bina Capital|55.00|12.00|8.00"}));
  EXPECT_EQ(form.cxGridList->currentIndex().row(), binaRow);

  // The depreciation page: the rates typed are stored as each cell changes.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  test::PressKey(Qt::Key_D, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form.cxPageControl1->currentIndex() == 1; }));
  form.cxGrid1->setFocus();
  EXPECT_EQ(Ours(form.cxGrid1, {"Computer", "Machinery"}),
            (std::vector<std::string>{"Computer|", "Machinery|15.00"}));
  const int rate = GridColumnOf(form.cxGrid1, "DepRate");
  form.cxGrid1->setCurrentIndex(form.cxGrid1->model()->index(0, rate));
  for (const char* typed : {"12.5", "20"}) TypeCell(typed);
  const std::string rates = "SELECT PartyName, DepRate FROM mst_Party WHERE mainID IN (" +
                            std::to_string(machinery) + ", " + std::to_string(computer) + ") ORDER BY PartyName";
  EXPECT_TRUE(test::WaitUntil([&] { return test::RowsText(Data(), rates) == "Computer|12.5; Machinery|20"; }))
      << test::RowsText(Data(), rates);
  test::SaveScreen(&form, "TFormHavalaSetup_Depreciation");
}

// A negative depreciation rate typed on the setup is stored as typed, as any other.
TEST_F(HavalaSetupForm, ANegativeDepreciationRateIsStoredAsTyped) {
  TFormHavalaSetup form;
  Show(form);
  test::PressKey(Qt::Key_D, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form.cxPageControl1->currentIndex() == 1; }));
  form.cxGrid1->setFocus();
  const int rate = GridColumnOf(form.cxGrid1, "DepRate");
  const int machineryRow = Ours(form.cxGrid1, {"Computer", "Machinery"})[0] == "Computer|" ? 1 : 0;
  form.cxGrid1->setCurrentIndex(form.cxGrid1->model()->index(machineryRow, rate));
  const std::string stored = "SELECT DepRate FROM mst_Party WHERE mainID = " + std::to_string(machinery);
  {
    test::TExpectBoxes boxes;  // and nothing is asked or told
    TypeCell("-5");
    EXPECT_TRUE(test::WaitUntil([&] { return test::RowsText(Data(), stored) == "-5"; }))
        << test::RowsText(Data(), stored);
  }
}

}  // namespace
}  // namespace tarn
