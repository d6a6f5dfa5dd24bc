#include "finalaccounts/ClosingStockForm.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include "finalaccounts/StockValue.h"
#include "framework/FormRegistry.h"
#include "framework/_CustomMasterNewForm.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class ClosingStockForm : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // Another firm's and another year's values, which never show.
    Data().ExecSQL(
        "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (2, 2024, '2024-12-31', 999), "
        "(1, 2023, '2024-03-31', 888)");
  }
  std::unique_ptr<TFormClosingStock> Form() {
    auto f = std::make_unique<TFormClosingStock>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // Types the current cell and goes on with Enter.
  static void Cell(TFormClosingStock& f, const QString& text) {
    QTest::keyClick(f.cxGrid1, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    if (auto* box = qobject_cast<QLineEdit*>(editor)) box->clear();
    test::TypeText(editor, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  static std::vector<std::string> Shown(TFormClosingStock& f) {
    std::vector<std::string> out;
    auto* m = f.cxGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < m->columnCount(); ++c)
        if (!f.cxGrid1->isColumnHidden(c))
          row += (row.empty() ? "" : "|") +
                 static_cast<QStyledItemDelegate*>(f.cxGrid1->itemDelegateForColumn(c))
                     ->displayText(m->index(r, c).data(), QLocale())
                     .toStdString();
      out.push_back(row);
    }
    return out;
  }
  std::string Stored() {
    return test::RowsText(Data(), "SELECT FirmID, FinYearID, substr(CDate, 1, 10), Amount FROM trn_Clos "
                                  "WHERE FirmID = 1 AND FinYearID = 2024 ORDER BY mainID");
  }
};

// The main road: an empty year starts in entry, values are typed by date,
// any date is stored (one outside the year too), the statements read the
// latest value.
TEST_F(ClosingStockForm, ValuesTypedByDate) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Closing Stock");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus == form->cxGrid1 || form->cxGrid1->isAncestorOf(focus));
  // The empty list started a row at once, for the open firm and year.
  ASSERT_EQ(form->Values.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->Values.qMain["FirmID"].AsInteger(), 1);
  EXPECT_EQ(form->Values.qMain["FinYearID"].AsInteger(), 2024);
  EXPECT_EQ(form->cxGrid1->currentIndex().column(), static_cast<int>(form->Values.qMain["CDate"].Index()));
  Cell(*form, "30/09/2024");
  Cell(*form, "125000.50");  // past the last cell the row is written and the next starts
  ASSERT_EQ(form->Values.qMain.State(), TDataSetState::dsInsert);
  Cell(*form, "31/03/2025");
  Cell(*form, "180000");
  EXPECT_EQ(Stored(), "1|2024|2024-09-30|125000.5; 1|2024|2025-03-31|180000");

  // Outside the year, on either side: stored as typed, without a word.
  {
    test::TExpectBoxes none;
    Cell(*form, "01/04/2025");
    Cell(*form, "5000");
  }
  EXPECT_EQ(Stored(), "1|2024|2024-09-30|125000.5; 1|2024|2025-03-31|180000; 1|2024|2025-04-01|5000");
  QTest::keyClick(form->cxGrid1, Qt::Key_Escape);  // the row started after it is taken back
  EXPECT_EQ(form->Values.qMain.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Shown(*form),
            (std::vector<std::string>{"30/09/2024|125000.50", "31/03/2025|180000.00", "01/04/2025|5000.00"}));
  test::SaveScreen(form.get(), "TFormClosingStock");

  // A second value on the last day, entered later, is the one the statements take.
  QTest::keyClick(form->cxGrid1, Qt::Key_Insert);
  Cell(*form, "31/03/2025");
  Cell(*form, "175000");
  TStockValuation valuation;
  valuation.StockMethod = "None";
  EXPECT_EQ(valuation.StockValueOn(QDate(2025, 3, 31), QDate(2024, 4, 1)), 175000);
  EXPECT_EQ(valuation.StockValueOn(QDate(2025, 3, 30), QDate(2024, 4, 1)), 125000.5);

  // A change to a row still being typed is written when the form closes.
  form->cxGrid1->setCurrentIndex(
      form->cxGrid1->model()->index(0, static_cast<int>(form->Values.qMain["Amount"].Index())));
  QTest::keyClick(form->cxGrid1, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  static_cast<QLineEdit*>(editor)->clear();
  test::TypeText(editor, "126000");
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Stored(), "1|2024|2024-09-30|126000; 1|2024|2025-03-31|180000; 1|2024|2025-04-01|5000; "
                      "1|2024|2025-03-31|175000");
}

TEST_F(ClosingStockForm, OtherYearsNeverShowAndDeletingAsksFirst) {
  Data().ExecSQL(
      "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2025-03-31', 300), "
      "(1, 2024, '2024-06-30', 100)");
  auto form = Form();
  // Listed by date; the existing rows start no new one.
  EXPECT_EQ(form->Values.qMain.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Shown(*form), (std::vector<std::string>{"30/06/2024|100.00", "31/03/2025|300.00"}));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrCancel);
    QTest::keyClick(form->cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(form->Values.qMain.RecordCount(), 2);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(form->cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(Stored(), "1|2024|2025-03-31|300");
  form->close();

  // The runner keeps the open form in its global while it shows.
  RegisterClosingStockRunner();
  bool seen = false;
  test::WhenDialogShows([&](QWidget* d) {
    seen = FormClosingStock == d;
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_TRUE(RunForm("TFormClosingStock", nullptr, {}));
  EXPECT_TRUE(seen);
  EXPECT_EQ(FormClosingStock, nullptr);
}

}  // namespace
}  // namespace tarn
