// The printed statements: the print data of the shown statement (the golden
// files), then the real report printer's PDF read back.
#include <gtest/gtest.h>

#include "finalaccounts/SideBySide.h"
#include "finalaccounts/StatementFormFixture.h"
#include "finalaccounts/StatementPrintData.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "testsupport/SaleBillsFixture.h"  // PdfText
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::FirstDifference;
using test::Golden;
using test::Lines;

class FinalAccountsPrint : public test::TStatementFormFixture {
 protected:
  std::unique_ptr<TFormTrad_PNL_BS> Form(const char* mode) {
    return Shown(std::make_unique<TFormTrad_PNL_BS>(nullptr, mode));
  }
  std::string Written(TFormTrad_PNL_BS& form) {
    TPrintDataWriter data;
    WriteStatementPrintData(form.PrintData(), data);
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(data.Bytes())).empty());
    return Lines(data);
  }
  // Sales of 123456.50 and no closing stock: the trading account's credit
  // side is one account, as large as its total.
  void SalesOfAGoodYear() {
    Journal("2025-02-20", debtor, sales, 33456.50);
    Data().Execute("DELETE FROM trn_Clos");
  }
  // Two partners' capitals, two creditors and two debtors: the balance sheet's
  // schedule groups, with the machinery alone in its group.
  void ScheduleGroups() {
    Opening(Account("Partner B Capital", 1, 20), 10000, "Cr");
    Opening(Account("Patel Traders", 1, 42), 5000, "Cr");
    Opening(Account("Mehta Stores", 1, 43), 15000, "Dr");
    Data().Execute("UPDATE mst_Group SET IsSch = 'Yes' WHERE mainID IN (20, 42, 43, 29)");
    Option(4, 15, "Yes");
  }
};

// The trading account as the golden files hold it: plain, with the Indian
// grouping and the signature panel asked for, and in the "Debit-Credit" order.
TEST_F(FinalAccountsPrint, TheTradingAccountsPrintDataAsTheGoldenFilesHoldIt) {
  SalesOfAGoodYear();
  {
    auto form = Form("T");
    EXPECT_EQ(Written(*form), Golden("Trading_Plain.golden"));
    // The profit and loss account's options do not reach the trading account.
    Option(3, 11, "Yes");
    Option(3, 12, "Yes");
    EXPECT_EQ(Written(*form), Golden("Trading_Plain.golden"));
    Option(2, 9, "Yes");
    Option(2, 10, "Yes");
    const std::string indian = Written(*form);
    EXPECT_EQ(indian, Golden("Trading_Indian_Signed.golden")) << FirstDifference(indian, Golden("Trading_Indian_Signed.golden"));
    // The balance sheet's schedule option is its own.
    Option(2, 15, "Yes");
    EXPECT_EQ(Written(*form), indian);
  }
  Data().Execute("DELETE FROM trn_Setup");
  SetOrder("Debit-Credit");
  auto form = Form("T");
  const std::string swapped = Written(*form);
  EXPECT_EQ(swapped, Golden("Trading_DebitCredit.golden")) << FirstDifference(swapped, Golden("Trading_DebitCredit.golden"));
}

// Schedules A and B on the liabilities' side and C on the assets', a group of
// one account as one line, a group without schedule with its accounts; the
// empty statement with and without schedules.
TEST_F(FinalAccountsPrint, TheBalanceSheetsSchedulesAndAnEmptyStatement) {
  ScheduleGroups();
  auto form = Form("B");
  const std::string written = Written(*form);
  EXPECT_EQ(written, Golden("BalanceSheet_Schedules.golden")) << FirstDifference(written, Golden("BalanceSheet_Schedules.golden"));
  EXPECT_EQ(ScheduleLetter(26), "Z");
  EXPECT_EQ(ScheduleLetter(27), "AA");
  EXPECT_EQ(ScheduleLetter(28), "AB");

  TDataSet empty;
  DeclareSideBySide(empty);
  FillSideBySide(empty, {}, {}, 0);
  TStatementPrint in = form->PrintData();
  in.Rows = PrintRowsOf(empty, false);
  in.LeftTotal = in.RightTotal = "0.00";
  TPrintDataWriter withSchedules;
  WriteStatementPrintData(in, withSchedules);
  EXPECT_EQ(Lines(withSchedules), Golden("Empty_Schedules.golden"));
  in.Schedules = false;
  in.Title = "Profit & Loss Account";
  in.LeftHead = "CREDIT";
  in.RightHead = "DEBIT";
  TPrintDataWriter plain;
  WriteStatementPrintData(in, plain);
  EXPECT_EQ(Lines(plain), Golden("Empty_Plain.golden"));
}

// The report printer run for real: the heading, both columns and the totals;
// the signature panel and the schedule page only when asked; the data file
// gone after the run.
TEST_F(FinalAccountsPrint, TheReportPrintersPdfHoldsTheStatement) {
  SalesOfAGoodYear();
  auto form = Form("T");
  form->btnPreview->click();
  ASSERT_TRUE(std::filesystem::is_regular_file(form->LastPrint));
  EXPECT_EQ(form->LastPrint.filename(), "TRADING.PDF");
  int pages = 0;
  QString text = test::PdfText(form->LastPrint, &pages);
  EXPECT_EQ(pages, 1);
  for (const char* shown : {"Shree Traders", "12 Ring Road Near Station", "Surat : 395002", "GST No. : 24AAAPS1234A1Z5",
                            "Trading Account", "From 01/04/2024 To 31/03/2025", "CREDIT", "DEBIT",
                            "123456.50 Sales A/c.", "5000.00 Opening Stock", "Gross Profit Transfer to P&L A/c.",
                            "66456.50", "Page: 1 of 1"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
  EXPECT_EQ(text.count("123456.50"), 4);  // the line, its group's total and both totals
  EXPECT_FALSE(text.contains("Mahesh Shah"));
  for (const auto& file : std::filesystem::directory_iterator(dir / "DAT")) ADD_FAILURE() << file.path();

  Option(2, 9, "Yes");
  Option(2, 10, "Yes");
  form->btnPreview->click();
  text = test::PdfText(form->LastPrint);
  EXPECT_TRUE(text.contains("1,23,456.50 Sales A/c.")) << text.toStdString();
  // The line and its group's total grouped; the column totals as their boxes show them.
  EXPECT_EQ(text.count("1,23,456.50"), 2);
  EXPECT_EQ(text.count("123456.50"), 2);
  EXPECT_TRUE(text.contains("Mahesh Shah")) << text.toStdString();
  EXPECT_TRUE(text.contains("Partner"));

  ScheduleGroups();
  form->btnRefresh->click();
  QTest::keyClick(form->cxGridList, Qt::Key_F5);
  form->btnPreview->click();
  EXPECT_EQ(form->LastPrint.filename(), "BS.PDF");
  text = test::PdfText(form->LastPrint, &pages);
  EXPECT_EQ(pages, 2);
  for (const char* shown : {"Balance Sheet", "LIABILITY", "ASSETS", "Capital Account", "(Schedule-A)", "(Schedule-C)",
                            "Schedule-B", "Partner B Capital", "Mehta Stores 15000.00", "Description", "Amount",
                            "Page: 1 of 2", "Page: 2 of 2"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
  // The schedules' page heads as the statement does: its title and period too.
  EXPECT_EQ(text.count("Balance Sheet"), 2);
  EXPECT_EQ(text.count("From 01/04/2024 To 31/03/2025"), 2);
  EXPECT_FALSE(text.contains("Mahesh Shah"));  // the trading account's panel is not the balance sheet's
}

}  // namespace
}  // namespace tarn
