#include "shares/CommodityMasterForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GridColumns.h"
#include "platform/Errors.h"
#include "platform/Workbook.h"
#include "shares/CommodityRules.h"
#include "shares/SharesFixture.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class CommodityMaster : public test::TSharesFixture {
 protected:
  // Into the lots from the name, as Enter goes; their cell open for typing.
  static void ToLots(TFormCommodityMaster& form) {
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return form.cxGrid1->hasFocus() || form.cxGrid1->CellEditor(); }));
    if (!form.cxGrid1->CellEditor()) QTest::keyClick(form.cxGrid1, Qt::Key_F2);
  }
  static std::string Totals(const TFormCommodityMaster& form) {
    return form.LotTotals->Total("Qty")->text().toStdString() + " " +
           form.LotTotals->Total("Amt")->text().toStdString();
  }
};

// The main road: a commodity typed with two opening lots; each lot's cost is
// its quantity by its rate, the commodity's totals follow the lots, and a
// lot still empty when the commodity is saved is given up.
TEST_F(CommodityMaster, ACommodityIsTypedWithItsLotsAndSavedWithTheirTotals) {
  auto form = Shown<TFormCommodityMaster>();
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  ASSERT_EQ(QApplication::focusWidget(), form->EditItemName);
  test::TypeText(form->EditItemName, "Reliance Industries");
  ToLots(*form);
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);  // the first lot starts at once
  Cell("31/03/2024");
  Cell("10");
  Cell("123.456");  // the cost is the form's: on to the next lot
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_oItemOp"), "0");
  EXPECT_EQ(Totals(*form), "10.00 1234.56");
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  Cell("15/01/2024");
  Cell("5");
  Cell("100");
  EXPECT_EQ(Totals(*form), "15.00 1734.56");
  // The rates in one shape, every typed decimal shown.
  const auto rate = [&](int row) {
    return form->cxGrid1->model()->index(row, GridColumnOf(form->cxGrid1, "Rate")).data().toString().toStdString();
  };
  EXPECT_EQ(rate(0) + " " + rate(1), "123.456 100.000");
  test::SaveScreen(form.get(), "TFormCommodityMaster", true);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
  }
  EXPECT_EQ(Rows("SELECT ItemName, Qty, Amt FROM mst_oItem"), "Reliance Industries|15|1734.56");
  EXPECT_EQ(Rows("SELECT PDate, Qty, Rate, Amt FROM mst_oItemOp ORDER BY mainID"),
            "2024-03-31|10|123.456|1234.56; 2024-01-15|5|100|500");
  {
    TExpectBoxes none;  // the next commodity, nobody typed into, goes by Esc without a question
    test::PressKey(Qt::Key_Escape);
  }
  ASSERT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(form->ListTotals->Total("Qty")->text(), "15.00");
  EXPECT_EQ(form->ListTotals->Total("Amt")->text(), "1734.56");

  // Opened again, a lot taken out lowers the totals.
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(Totals(*form), "15.00 1734.56");
  form->cxGrid1->setFocus();
  form->cxGrid1->setCurrentIndex(form->cxGrid1->model()->index(1, GridColumnOf(form->cxGrid1, "Qty")));
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Delete", mrOk);
    QTest::keyClick(form->cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(Totals(*form), "10.00 1234.56");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Rows("SELECT ItemName, Qty, Amt FROM mst_oItem"), "Reliance Industries|10|1234.56");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_oItemOp"), "1");
}

// A lot must be an opening one: bought before the year's first day, with a
// quantity and a cost; a refused lot stays in the grid to be put right.
TEST_F(CommodityMaster, ALotOfTheYearsFirstDayOrWithoutQuantityIsRefusedAndKeptForCorrection) {
  auto form = Shown<TFormCommodityMaster>();
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Insert);
  test::TypeText(form->EditItemName, "TCS");
  ToLots(*form);
  Cell("01/04/2024");
  Cell("10");
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidDate, mrOk);
    Cell("100");
  }
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["Amt"].AsFloat(), 1000);
  form->qDetail["PDate"].SetAsDate(QDate(2024, 3, 31));
  form->qDetail["Qty"].SetAsFloat(0);
  {
    TExpectBoxes boxes;
    boxes.Expect(kQuantityMissing, mrOk);
    EXPECT_THROW(form->qDetail.Post(), EAbort);  // the grid's move to the next row
  }
  form->qDetail["Qty"].SetAsFloat(10);
  form->qDetail.Post();
  EXPECT_EQ(Totals(*form), "10.00 1000.00");
  // Leaving the lots with a new one half typed drops it.
  form->qDetail.Append();
  form->qDetail["Qty"].SetAsFloat(4);
  form->EditItemName->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return form->qDetail.State() == TDataSetState::dsBrowse; }));
  EXPECT_EQ(form->qDetail.RecordCount(), 1);
}

// Names are unique whatever their case; a commodity the contract notes trade
// stays, and one they do not goes with its lots.
TEST_F(CommodityMaster, ADuplicateNameAndTheDeleteOfAUsedCommodityAreRefused) {
  const long long infy = Commodity("INFY");
  const long long wipro = Commodity("WIPRO");
  Lot(wipro, "2024-02-01", 10, 4500);
  Note("2024-05-01", {{"B", infy, 10, 15000}});
  auto form = Shown<TFormCommodityMaster>();
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Insert);
  test::TypeText(form->EditItemName, "infy");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk).Expect(kCommodityExists, mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_oItem"), "2");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Abort Changes", mrOk);
    form->ActBack->trigger();
  }
  // Saved under its own name again, the commodity is kept.
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{wipro}}));
  form->actEdit->trigger();
  test::TypeText(form->EditItemName, " LTD");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Rows("SELECT ItemName, Qty, Amt FROM mst_oItem ORDER BY mainID"), "INFY|0|0; WIPRO LTD|10|4500");

  const std::string before = test::DatabaseDump(Data());
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{infy}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kCommodityUsed, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{wipro}}));
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Delete", mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT ItemName FROM mst_oItem"), "INFY");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_oItemOp"), "0");  // the lots went with it

  // The export writes the list as shown.
  test::ShellRecorder shell;
  form->ActExport->trigger();
  const std::filesystem::path file = GridExportPath("Commodity_Master");
  ASSERT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  const TSheetRows sheet = TWorkbookReader(file).Sheet(TWorkbookReader(file).SheetNames().at(0));
  EXPECT_EQ(sheet.Headers(), (std::vector<std::string>{"Commodity Name", "Qty", "Amt"}));
  ASSERT_EQ(sheet.RowCount(), 1);
  EXPECT_EQ(sheet.Cell(0, 0), "INFY");
}

}  // namespace
}  // namespace tarn
