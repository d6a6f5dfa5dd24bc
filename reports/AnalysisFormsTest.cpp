// The analysis screens from the keyboard: the summary by format, its export,
// a row's detail in the format the combo shows, and a document opened from
// the detail that saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyledItemDelegate>
#include <QTest>

#include "framework/FormRegistry.h"
#include "platform/Workbook.h"
#include "reports/AnalysisFixture.h"
#include "reports/AnalysisScreens.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::PressKey;

class AnalysisForms : public test::TAnalysisFixture {
 protected:
  void SetUp() override {
    TAnalysisFixture::SetUp();
    ReportFolder = dir.path().string();
  }
  void TearDown() override {
    ReportFolder.clear();
    TAnalysisFixture::TearDown();
  }
  static void Show(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // A grid row's shown cells, the hidden columns left out.
  static std::string RowText(QTableView* grid, int row) {
    std::string out;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      auto* shape = static_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(c));
      const QVariant v = grid->model()->index(row, c).data();
      out += (out.empty() ? "" : "|") + (shape ? shape->displayText(v, QLocale()) : v.toString()).toStdString();
    }
    return out;
  }
};

TEST_F(AnalysisForms, InwardOutwardSummaryAndTheDetailOfTheFormatChosen) {
  test::ShellRecorder shell;
  TFormAna_InwardOutward form(nullptr);
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Inward/Outward (Summary)");
  QTableView* grid = form.cxGridList;
  // Each group under its heading and over its sums; the previous year stays blank.
  const std::vector<std::string> rows = {
      "Group : Chemicals||||||", "Dye|2.00|100.00|12.376|||", "Total : Chemicals|2.00|100.00||||",
      "Group : Yarn||||||",      "Cotton Yarn|6.00|708.00|87.624|||", "Total : Yarn|6.00|708.00||||"};
  ASSERT_EQ(form.Grid.rowCount(), 6);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(RowText(grid, r) + "|", rows[static_cast<size_t>(r)] + "|") << r;
  EXPECT_EQ(form.Totals->Total("cAmt")->text(), "808.00");
  EXPECT_EQ(form.Totals->Total("cPer")->text(), "100.000");
  test::SaveScreen(&form, "FormAna_InwardOutward");
  form.btnExport->setFocus();
  PressKey(Qt::Key_Space);
  const TSheetGrid sheet = ReadFirstSheet(form.LastExport);
  ASSERT_EQ(sheet.size(), 7u);
  EXPECT_EQ(sheet[0][0], "Goods/Service Name");
  EXPECT_EQ(sheet[5][0], "Cotton Yarn");
  EXPECT_EQ(sheet[5][2], "708");

  // F3, Outward, no refresh: Enter on Cotton Yarn opens its outward lines.
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(4, 0));
  PressKey(Qt::Key_F3);
  ASSERT_EQ(QApplication::focusWidget(), form.CmbFormat);
  PressKey(Qt::Key_Down);
  ASSERT_EQ(form.CmbFormat->currentText(), "Outward");
  test::WhenDialogShows("FormAna_InwardOutward1", [&](QWidget* d) {
    auto* detail = static_cast<TFormAna_InwardOutward1*>(d);
    EXPECT_EQ(detail->windowTitle(), "Inward/Outward (Detail)");
    EXPECT_EQ(detail->CmbPicker->currentText(), "Cotton Yarn");
    ASSERT_EQ(detail->Grid.rowCount(), 4);
    EXPECT_EQ(RowText(detail->cxGridList, 2), "SR/1|10/07/2024|Kulkarni Stores|-1.00|-118.00");
    EXPECT_EQ(detail->Totals->Total("Amount")->text(), "2552.00");
    test::SaveScreen(detail, "FormAna_InwardOutward1");
    PressKey(Qt::Key_Escape);
  });
  grid->setFocus();
  PressKey(Qt::Key_Return);
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // The summary is still the inward one until it is refreshed.
  EXPECT_EQ(form.Totals->Total("cAmt")->text(), "808.00");
}

TEST_F(AnalysisForms, PartySummaryAndABillSavedFromItsDetail) {
  // The sale form stands in: it makes the return 18.00 more and says it saved.
  RegisterFormRunner("TFormSale", [&](QWidget*, const TLaunchArgs& args) {
    EXPECT_EQ(args.Mode, "R");
    Data().Execute("UPDATE trn_Sale SET Net = 136 WHERE mainID = :id", {{":id", TValue{static_cast<long long>(args.RecordID)}}});
    if (args.Saved) *args.Saved = true;
  });
  TFormAna_Party form(nullptr);
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Sales_Purchase (Summary)");
  QTableView* grid = form.cxGridList;
  ASSERT_EQ(form.Grid.rowCount(), 3);
  EXPECT_EQ(RowText(grid, 0), "Kulkarni Stores|Pune|1062.00|53.421||");
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Party Name");
  test::SaveScreen(&form, "FormAna_Party");
  // The search finds the party by its city.
  form._EditSearch->setFocus();
  test::TypeText(form._EditSearch, "pune");
  ASSERT_EQ(form.Grid.rowCount(), 1);
  test::WhenDialogShows("FormAna_Party1", [&](QWidget* d) {
    auto* detail = static_cast<TFormAna_Party1*>(d);
    EXPECT_EQ(detail->CmbPicker->currentText(), "Kulkarni Stores");
    ASSERT_EQ(detail->Grid.rowCount(), 2);
    test::SaveScreen(detail, "FormAna_Party1");
    detail->cxGridList->setFocus();
    detail->cxGridList->setCurrentIndex(detail->Grid.index(1, 0));
    PressKey(Qt::Key_Return);  // the return, saved
    EXPECT_TRUE(detail->IsSaved);
    EXPECT_EQ(RowText(detail->cxGridList, 1), "SR/1|10/07/2024|-136.00");
    PressKey(Qt::Key_Escape);
  });
  PressKey(Qt::Key_Return);  // Enter in the search box opens the row
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // The search was cleared and the summary built again: 1044 of 1180 - 136 + 826 + 100.
  EXPECT_EQ(form._EditSearch->text(), "");
  ASSERT_EQ(form.Grid.rowCount(), 3);
  EXPECT_EQ(RowText(grid, 0), "Kulkarni Stores|Pune|1044.00|52.995||");
  RegisterFormRunner("TFormSale", {});
}

}  // namespace
}  // namespace tarn
