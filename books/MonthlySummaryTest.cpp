// The monthly summary over the registers' firm: every kind's months add up
// to its year, in the year's order, with the screen driven from the keyboard.
#include "books/MonthlySummary.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "books/MonthlySummaryForm.h"
#include "books/RegisterFixture.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class MonthlySummary : public test::TRegisterFixture {
 protected:
  double Sum(const std::string& sql) { return ValueToDouble(Data().Scalar(sql)); }
  // "label month amount" of every row, in order.
  static std::vector<std::string> Rows(TMonthlySummary& s) {
    std::vector<std::string> out;
    for (s.qMain.First(); !s.qMain.Eof(); s.qMain.Next())
      out.push_back(s.qMain["InvNo"].AsString() + " " + s.qMain["SrNo"].AsString() + " " +
                    s.qMain["StateName"].AsString() + " " + test::Figure(s.qMain["InvAmt"].AsFloat()));
    return out;
  }
};

TEST_F(MonthlySummary, EachKindsMonthsWithDocumentsAddUpToItsYear) {
  // A second sale in April, and receipts in a month of the second calendar year.
  Bill("trn_Sale", "S", "2024-04-28", "S/4", "GST", 100, 0, 9, 9, 0, 118, {});
  PayRec("R", "GEN", "2025-02-10", "R3", ravi, 250, 250);
  TMonthlySummary s(Data());
  s.Refresh();
  struct TKind {
    const char* label;
    const char* table;
    const char* where;
    bool taxes;
  };
  const TKind kinds[] = {
      {"1-SALE", "trn_Sale", "Flag = 'S'", true},  {"2-SRET", "trn_Sale", "Flag = 'R'", true},
      {"3-SERV", "trn_Srv", "1 = 1", true},        {"4-JOBW", "trn_Job", "1 = 1", true},  // every flag
      {"5-PURC", "trn_Purc", "Flag = 'P'", true},  {"6-PRET", "trn_Purc", "Flag = 'R'", true},
      {"7-PYMT", "trn_PayRec", "Tag = 'P'", false}, {"8-RCPT", "trn_PayRec", "Tag = 'R'", false},
  };
  for (const TKind& k : kinds) {
    SCOPED_TRACE(k.label);
    std::map<std::string, double> months;
    int rows = 0, lastPosition = 0;
    for (s.qMain.First(); !s.qMain.Eof(); s.qMain.Next()) {
      if (s.qMain["InvNo"].AsString() != k.label) continue;
      ++rows;
      EXPECT_GT(s.qMain["SrNo"].AsInteger(), lastPosition);  // April first, each month once
      lastPosition = static_cast<int>(s.qMain["SrNo"].AsInteger());
      for (const char* f : {"InvAmt", "TValue", "IGST", "CGST", "SGST", "Cess"}) months[f] += s.qMain[f].AsFloat();
      if (!k.taxes) {
        EXPECT_TRUE(s.qMain["TValue"].IsNull() && s.qMain["CGST"].IsNull());
      }
    }
    const std::string of = std::string(" FROM ") + k.table + " WHERE " + k.where;
    // A row for each month that has documents, none for the others.
    const std::string date = k.taxes ? "BillDate" : "PayDate";
    EXPECT_EQ(rows, Sum("SELECT COUNT(DISTINCT substr(" + date + ", 6, 2))" + of));
    EXPECT_DOUBLE_EQ(months["InvAmt"], Sum("SELECT SUM(Net)" + of));
    if (k.taxes) {
      EXPECT_DOUBLE_EQ(months["TValue"], Sum("SELECT SUM(Gross)" + of));
      EXPECT_DOUBLE_EQ(months["CGST"], Sum("SELECT SUM(CGST)" + of));
      EXPECT_DOUBLE_EQ(months["IGST"], Sum("SELECT SUM(IGST)" + of));
    }
  }
  // The months in the year's order: April 1 ... March 12, a month without documents left out.
  const std::vector<std::string> all = Rows(s);
  const std::vector<std::string> sales(all.begin(), all.begin() + 3);
  EXPECT_EQ(sales, (std::vector<std::string>{"1-SALE 1 April 1357", "1-SALE 3 June 300", "1-SALE 12 March 2360"}));
  const std::vector<std::string> receipts(all.end() - 3, all.end());
  EXPECT_EQ(receipts,
            (std::vector<std::string>{"8-RCPT 1 April 1000", "8-RCPT 5 August 590", "8-RCPT 11 February 250"}));
  // Refreshed again: the same rows, not twice as many.
  s.Refresh();
  EXPECT_EQ(Rows(s), all);
}

TEST_F(MonthlySummary, AKindWithoutDocumentsGivesNoGroup) {
  for (const char* t : {"trn_SrvDtl", "trn_Srv"}) Data().ExecSQL(std::string("DELETE FROM ") + t);
  TMonthlySummary s(Data());
  s.Refresh();
  const TGridArrangement a = ArrangeRows(s.qMain, s.View);
  std::vector<std::string> groups;
  for (const TGridRow& r : a.Rows)
    if (r.Kind == TGridRow::Group) groups.push_back(r.Text);
  EXPECT_EQ(groups, (std::vector<std::string>{"Module : 1-SALE", "Module : 2-SRET", "Module : 4-JOBW",
                                              "Module : 5-PURC", "Module : 6-PRET", "Module : 7-PYMT",
                                              "Module : 8-RCPT"}));
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthOfYearPosition(m), m >= 4 ? m - 3 : m + 9);
}

TEST_F(MonthlySummary, TheScreenOpensEmptyRefreshesAndExports) {
  ReportFolder = (dir / "Report").string();
  TFormMonthlySummary f(nullptr);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle(), "Monthly Summary");
  EXPECT_EQ(f.cxGridList->Model.rowCount(), 0);
  EXPECT_FALSE(f.ActExport->isEnabled());
  test::PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActExport->isEnabled(); }));
  EXPECT_TRUE(f.cxGridList->Table->hasFocus());
  // The first group: its months with sales, then their sums.
  const TGroupGridModel& m = f.cxGridList->Model;
  auto cell = [&](int row, const char* field) {
    return m.data(m.index(row, m.ColumnOf(field)), Qt::DisplayRole).toString().toStdString();
  };
  auto heading = [&](const char* field) {
    return m.headerData(m.ColumnOf(field), Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  };
  EXPECT_EQ(heading("SrNo"), "Sr.");
  EXPECT_EQ(heading("StateName"), "Month Name");
  EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "Module : 1-SALE");
  EXPECT_EQ(cell(1, "SrNo"), "1");
  EXPECT_EQ(cell(1, "StateName"), "April");
  EXPECT_EQ(cell(1, "InvAmt"), "1239.00");
  EXPECT_EQ(cell(2, "StateName"), "June");  // no sale in May: no row
  EXPECT_EQ(cell(2, "InvAmt"), "300.00");
  EXPECT_EQ(cell(3, "StateName"), "March");
  EXPECT_EQ(cell(4, "InvAmt"), "3899.00");
  EXPECT_EQ(cell(4, "TValue"), "3350.00");
  EXPECT_EQ(cell(4, "IGST"), "360.00");
  // The amounts keep room for a year's figures beside the month's name.
  const QHeaderView* header = f.cxGridList->Table->horizontalHeader();
  const int digit = f.cxGridList->Table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (const char* amount : {"TValue", "IGST", "CGST", "SGST", "Cess", "InvAmt"})
    EXPECT_GE(header->sectionSize(m.ColumnOf(amount)), 10 * digit) << amount;
  EXPECT_FALSE(f.cxGridList->FooterTable->isVisible());  // no grand total
  test::SaveScreen(&f, "TFormMonthlySummary");
  test::ShellRecorder shell;
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !f.LastExport.empty(); }));
  EXPECT_EQ(std::filesystem::path(f.LastExport).filename(), "Monthly Summary.xlsx");
  ReportFolder.clear();
}

}  // namespace
}  // namespace tarn
