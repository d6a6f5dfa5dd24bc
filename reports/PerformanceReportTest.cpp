// The performance report of the final accounts' year, worked out by hand:
// sales 90,000.00 Cr, purchases 50,000.00 Dr, freight inward (direct) 2,000.00
// Dr, rent and salary 9,000.00 Dr, interest received 1,000.00 Cr, an opening
// stock of 5,000.00 and the closing stock entered at 12,000.00 on 30/09 and
// 9,000.00 on 31/03: a gross profit of 42,000.00 and a net profit of 34,000.00.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerDetailForm.h"
#include "finalaccounts/FinalAccountsFixture.h"
#include "framework/FormRegistry.h"
#include "platform/Workbook.h"
#include "reports/PerformanceReport.h"
#include "reports/PerformanceReportForm.h"
#include "framework/DisplayFormat.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class Performance : public test::TFinalAccountsFixture {
 protected:
  void SetUp() override {
    TFinalAccountsFixture::SetUp();
    BuildGroupFamilies();
    occ = Account("Overdraft A/c", 1, 19);
    Opening(occ, 500, "Cr");
    // The machinery worth 500 more keeps the openings tallied.
    Data().Execute("UPDATE mst_PartyOp SET Opening = 15500 WHERE PartyID = :id", {{":id", test::V(machinery)}});
  }
  // A head's amount with its side and its share of sales, in the screen's shapes.
  static std::string Shown(const TPerformanceReport& r, const char* code) {
    const TPerformanceHead* h = r.Head(code);
    if (!h) return "none";
    return (h->Value == 0 ? "" : DisplayBalance(h->Value)) + "|" + (h->Share ? DisplayFigure(*h->Share, kPercent) : "");
  }
  int occ = 0;
};

TEST_F(Performance, HeadsOfTheYear) {
  TPerformanceReport report;
  report.Refresh();
  const std::pair<const char*, const char*> heads[] = {
      {"CASH", "|"},
      {"BANK", "40000.00 Dr|"},  // 30,000 - 2,000 - 6,000 + 1,000 + 50,000 - 30,000 - 3,000
      {"OCC", "500.00 Cr|"},     // group 19: the overdraft, not a bank account
      {"REC", "48000.00 Dr|"},
      {"PAY", "28000.00 Cr|"},
      {"SALE", "90000.00 Cr|"},
      {"PURC", "50000.00 Dr|"},
      {"EXPD", "2000.00 Dr|2.22"},
      {"EXP", "9000.00 Dr|10.00"},
      {"OPEN", "5000.00 Dr|"},
      {"CLOS", "9000.00 Dr|"},  // the closing stock recorded on 31/03, not the one of 30/09
      {"GROS", "42000.00 Cr|46.67"},  // a profit: a positive share of the sales
      {"NET", "34000.00 Cr|37.78"},
  };
  for (const auto& [code, shown] : heads) EXPECT_EQ(Shown(report, code), shown) << code;
  EXPECT_EQ(report.Heads.size(), 17u);
  EXPECT_TRUE(report.Heads[5].Code.empty());
  ASSERT_EQ(report.Accounts["EXP"].size(), 2u);
  EXPECT_EQ(report.Accounts["EXP"][0].PartyName, "Rent A/c");
  EXPECT_EQ(report.Accounts["EXP"][0].DrCr, "Dr");
  EXPECT_EQ(report.Accounts["REC"][0].PartyID, debtor);
  EXPECT_TRUE(report.Accounts["BANK"].size() == 1 && report.Accounts["OCC"].size() == 1);
}

// The year's statements the report reads unseen tell openings that do not tally.
TEST_F(Performance, OpeningsThatDoNotTallyAreTold) {
  Opening(capital, 100, "Cr");
  test::TExpectBoxes boxes;
  boxes.Expect("Opening Balance Not Tally\n\rDebit=58500.00\n\rCredit=58600.00\n\rDiff.=-100.00", mrOk);
  TPerformanceReport report;
  report.Refresh();
  EXPECT_EQ(Shown(report, "NET"), "34000.00 Cr|37.78");
}

TEST_F(Performance, ShapesNoSalesAndTheStockMethod) {
  // A FIFO firm's final accounts value the items (100 Rice worth 3,000 and 50
  // Wheat worth 2,000); the report still shows the closing stock recorded,
  // and nothing without one.
  StockMethod = "FIFO";
  {
    TPerformanceReport report;
    report.Refresh();
    EXPECT_EQ(Shown(report, "CLOS"), "9000.00 Dr|");
  }
  Data().ExecSQL("DELETE FROM trn_Clos");
  {
    TPerformanceReport report;
    report.Refresh();
    EXPECT_EQ(Shown(report, "CLOS"), "|");
  }
  // Without sales no head shows a share of them.
  Data().Execute("DELETE FROM trn_JrnlDtl WHERE PartyID = :s", {{":s", test::V(sales)}});
  TPerformanceReport report;
  report.Refresh();
  for (const char* code : {"EXPD", "EXP", "GROS", "NET"}) EXPECT_FALSE(report.Head(code)->Share) << code;
}

// Sales of 1,000.00 with direct expenses of 100.00 and purchases of 4,650.00:
// with the stock of 5,000.00 at the start and 9,000.00 at the end, a gross
// profit of 250.00.
TEST_F(Performance, ShareOfSalesOfTheExpensesAndTheProfit) {
  Data().ExecSQL("DELETE FROM trn_JrnlDtl; DELETE FROM trn_Jrnl;");
  Journal("2024-06-15", debtor, sales, 1000);
  Journal("2024-05-10", purchase, creditor, 4650);
  Journal("2024-07-01", freight, bank, 100);
  TPerformanceReport report;
  report.Refresh();
  EXPECT_EQ(Shown(report, "SALE"), "1000.00 Cr|");
  EXPECT_EQ(Shown(report, "EXPD"), "100.00 Dr|10.00");
  EXPECT_EQ(Shown(report, "GROS"), "250.00 Cr|25.00");
  EXPECT_EQ(Shown(report, "NET"), "250.00 Cr|25.00");
  EXPECT_EQ(Shown(report, "EXP"), "|0.00");  // no amount, but a share of the sales all the same
  // Purchases of 350.00 more turn the profit into a loss of 100.00: a negative share.
  Journal("2024-05-11", purchase, creditor, 350);
  report.Refresh();
  EXPECT_EQ(Shown(report, "GROS"), "100.00 Dr|-10.00");
  EXPECT_EQ(Shown(report, "NET"), "100.00 Dr|-10.00");
}

// The heads screen: a head opens its accounts and an account its ledger; the
// profit heads, the opening and the closing stock open their own forms.
TEST_F(Performance, EachHeadOpensWhatIsBehindIt) {
  std::vector<std::string> opened;
  for (const char* form : {"TFormTrad_PNL_BS", "TFormOpeningBalance_Party", "TFormClosingStock"})
    RegisterFormRunner(form, [&opened, form](QWidget*, const TLaunchArgs& args) {
      opened.push_back(std::string(form) + (args.Mode.empty() ? "" : " " + args.Mode) +
                       (args.OpenOnRecord ? " #" + std::to_string(args.RecordID) : ""));
    });
  TFormAna_PerformanceReport form(nullptr);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.windowTitle(), "Performance Report");
  auto* grid = form.cxGridList;
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "2024-2025");
  // Sales, after the first separator, in the amount shape beside its side.
  EXPECT_EQ(grid->model()->index(6, 1).data().toString() + " " + grid->model()->index(6, 2).data().toString(),
            "90000.00 Cr");
  EXPECT_EQ(grid->model()->index(15, 1).data().toString() + " " + grid->model()->index(15, 3).data().toString(),
            "42000.00 46.67");  // the gross profit, a positive share
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "");  // no cash: nothing
  for (const std::string& fault : test::ScreenFaults(&form)) ADD_FAILURE() << fault;
  test::SaveScreen(&form, "FormAna_PerformanceReport");
  {
    test::ShellRecorder shell;
    ReportFolder = dir.path().string();
    form.btnExport->setFocus();
    test::PressKey(Qt::Key_Space);
    ReportFolder.clear();
    const TSheetGrid sheet = ReadFirstSheet(form.LastExport);
    ASSERT_EQ(sheet.size(), 18u);
    EXPECT_EQ(sheet[0][1], "2024-2025");
    EXPECT_EQ(sheet[7][0], "Sales");
    EXPECT_NEAR(std::stod(sheet[10][3]), 2.22, 0.005);  // the share, as a number
  }
  grid->setFocus();
  auto openRow = [&](int row) {
    grid->setCurrentIndex(grid->model()->index(row, 0));
    test::PressKey(Qt::Key_Return);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  };
  // Receivable: its accounts, and Ram Stores' ledger from there.
  long long ledgerParty = 0;
  test::WhenDialogShows("FormAna_PerformanceReport1", [&](QWidget* d) {
    auto* list = static_cast<TFormAna_PerformanceReport1*>(d);
    EXPECT_EQ(list->Grid.rowCount(), 1);
    test::SaveScreen(list, "FormAna_PerformanceReport1");
    test::WhenDialogShows("FormLedgerDetail", [&](QWidget* l) {
      ledgerParty = static_cast<TFormLedgerDetail*>(l)->PartyID();
      test::PressKey(Qt::Key_Escape);
    });
    list->cxGridList->setFocus();
    test::PressKey(Qt::Key_Return);
    list->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    test::PressKey(Qt::Key_Escape);
  });
  openRow(3);
  EXPECT_EQ(ledgerParty, debtor);
  for (int row : {5, 12, 13, 15, 16}) openRow(row);  // a separator, then the stock and profit heads
  // The opening stock opens the stock account's opening for editing.
  EXPECT_EQ(opened, (std::vector<std::string>{"TFormOpeningBalance_Party #" + std::to_string(stock),
                                              "TFormClosingStock", "TFormTrad_PNL_BS P", "TFormTrad_PNL_BS P"}));
  for (const char* f : {"TFormTrad_PNL_BS", "TFormOpeningBalance_Party", "TFormClosingStock"}) RegisterFormRunner(f, {});
}

}  // namespace
}  // namespace tarn
