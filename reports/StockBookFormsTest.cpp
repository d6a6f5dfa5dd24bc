// The stock books' screens driven from the keyboard: the printed item ledger
// and stock register through the report printer, the goods ledger summary
// with its typed rates and the detail of an item, its export and its
// drill-down to a voucher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include "books/LedgerPrintFixture.h"
#include "framework/FormRegistry.h"
#include "platform/Workbook.h"
#include "reports/ItemLedgerDetailForm.h"
#include "reports/ItemLedgerForm.h"
#include "testsupport/UserDriver.h"
#include "reports/ItemLedgerSumForm.h"
#include "reports/StockBooksFixture.h"
#include "testsupport/UserDriver.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::PressKey;

class StockBookForms : public test::TStockBooksFixture {
 protected:
  void SetUp() override {
    TStockBooksFixture::SetUp();
    test::InstallReportPrinter(dir.path());
  }
  void TearDown() override {
    ReportFolder.clear();
    TStockBooksFixture::TearDown();
  }
  template <class F>
  static void Show(F& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  static void Press(QPushButton* button) {
    button->setFocus();
    PressKey(Qt::Key_Space);
  }
  // The grid's text of a row's column as shown.
  static std::string Cell(QTableView* grid, int row, const char* field) {
    const int column = GridColumnOf(grid, field);
    auto* shape = static_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(column));
    const QVariant value = grid->model()->index(row, column).data();
    return (shape ? shape->displayText(value, QLocale()) : value.toString()).toStdString();
  }
};

// Basmati Rice, without decimals set and without a group, keeps its sale of
// 2.345 in the item ledger and is not in the register.
TEST_F(StockBookForms, ItemLedgerAndStockRegisterPrintThroughTheReportPrinter) {
  Item(8, "Basmati Rice", 0, 0, "", 0);
  Opening(8, 10, 0);
  Bill("trn_Sale", "S", "2024-06-05", "S/9", 502, 8, 2.345, 234.5);
  {
    TFormItemLedger ledger(nullptr, 1, "01,03,04", QDate(2025, 3, 31));
    Show(ledger);
    EXPECT_EQ(ledger.windowTitle(), "Item Ledger");
    EXPECT_FALSE(ledger.GrpBox_Zero->isVisible());
    ledger.cxDateFrom->setDate(may);
    test::SaveScreen(&ledger, "FormItemLedger");
    Press(ledger.cxButton1);
    ASSERT_FALSE(ledger.LastPrint.empty());
    EXPECT_EQ(ledger.LastPrint.filename(), "ITEMLEDGER.PDF");
    const QString text = test::PdfText(ledger.LastPrint);
    for (const char* part :
         {"ITEM LEDGER REPORT", "Shree Traders", "Surat - 395002", "Period : 01/05/2024 To 31/03/2025", "Cotton Yarn",
          "Date Doc.No. Type Description Opening Receipt Issue Balance",
          "01/05/2024 Opening 115.000 0.000 0.000 115.000", "05/05/2024 P/2 PURC Mehta Traders 115.000 25.000 0.000 140.000",
          "01/07/2024 PD/1 PROD Production | Weaving 129.500 0.000 0.063 129.437",
          "01/08/2024 SJ/1 JRNL Stock Journal | Transfer 134.437 0.000 1.000 133.437",
          "* Closing Balance * 115.000 32.000 13.562 133.437", "Basmati Rice",
          "05/06/2024 S/9 SALE Kulkarni Stores 10.000 0.000 2.345 7.655", "* Closing Balance * 10.000 0.000 2.345 7.655",
          "Zari", "01/05/2024 Opening 1.234 0.000 0.000 1.234", "Page: 1 of 1"})
      EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
    EXPECT_FALSE(text.contains("Service Fee"));
  }
  TFormItemLedger stock(nullptr, 2, "01,03,04", QDate(2025, 3, 31));
  Show(stock);
  EXPECT_TRUE(stock.GrpBox_Zero->isVisible());
  stock.cxDateFrom->setDate(may);
  stock.CmbZero->setFocus();
  ASSERT_TRUE(test::TUserDriver::WaitForList());  // the box's list drops down as it is entered
  test::TUserDriver::ChooseByKeys("No");
  ASSERT_EQ(stock.CmbZero->currentText(), "No");
  test::SaveScreen(&stock, "FormItemLedger_StockRegister");
  Press(stock.cxButton1);
  ASSERT_FALSE(stock.LastPrint.empty());
  EXPECT_EQ(stock.LastPrint.filename(), "STOCKREGISTER.PDF");
  const QString text = test::PdfText(stock.LastPrint);
  for (const char* part : {"STOCK STATEMENT", "Chemicals", "SN Description GST (%) Opening Receipt Issue Balance",
                           "1 Buttons 0.00 0.00 24.00 0.00 24.00", "2 Dye 0.00 0.00 0.00 4.00 -4.00",
                           "* Total * 0.00 24.00 4.00 20.00", "1 Cotton Yarn 12.00 115.00 32.00 13.56 133.44",
                           "* Total * 115.00 32.00 13.56 133.44", "Page: 1 of 1"})
    EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
  // Sold out; without a group; with its group gone.
  for (const char* item : {"Grey Cloth", "Basmati Rice", "Loose Item", "Zari"})
    EXPECT_FALSE(text.contains(item)) << item;
}

// The summary under "Stock Rate": rates typed for two rows, a row's detail
// opened with Enter and exported, the rates of the rows shown kept on close.
TEST_F(StockBookForms, SummaryRatesAndTheDetailOfARow) {
  StockMethod = "Stock Rate";
  test::ShellRecorder shell;
  auto form = std::make_unique<TFormItemLedgerSum>(nullptr);
  Show(*form);
  EXPECT_EQ(form->windowTitle(), "Goods Ledger (Summary)");
  EXPECT_EQ(form->lblStockMethod->text(), "Stock Method : Stock Rate ");
  QTableView* grid = form->cxGridList;
  EXPECT_TRUE(grid->isColumnHidden(GridColumnOf(grid, "CityName")));
  EXPECT_FALSE(grid->isColumnHidden(GridColumnOf(grid, "BalRate")));
  // Chemicals first, its heading then Buttons and Dye; Yarn's heading, Cotton Yarn.
  EXPECT_EQ(Cell(grid, 0, "PartyName"), "Group : (No Group)");
  EXPECT_EQ(Cell(grid, 3, "PartyName"), "Group : Chemicals");
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(7, 0));
  ASSERT_EQ(Cell(grid, 7, "PartyName"), "Cotton Yarn");
  EXPECT_EQ(Cell(grid, 7, "Balance"), "133.438");
  EXPECT_EQ(Cell(grid, 7, "BalAmt"), "5337.52");
  auto typeRate = [&](int row, const char* rate) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    PressKey(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), form->EditRate);
    form->EditRate->clear();
    test::TypeText(form->EditRate, rate);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);
  };
  ASSERT_EQ(Cell(grid, 5, "PartyName"), "Dye");
  typeRate(5, "8");
  typeRate(7, "42");
  EXPECT_EQ(Cell(grid, 7, "BalAmt"), "5604.40");
  test::SaveScreen(form.get(), "FormItemLedgerSum");

  // Enter: the item's goods ledger at the typed rate.
  std::string exported, opening;
  test::WhenDialogShows("FormItemLedgerDetail", [&](QWidget* d) {
    auto* detail = static_cast<TFormItemLedgerDetail*>(d);
    EXPECT_EQ(detail->windowTitle(), "Goods Ledger (Detail)");
    EXPECT_EQ(detail->CmbItem->currentText(), "Cotton Yarn");
    opening = detail->OpeningBand->Total("BalAmt")->text().toStdString();
    // The opening band shows its quantities in two decimals, the closing band in three.
    EXPECT_EQ(detail->OpeningBand->Total("Opening")->text().toStdString(), "100.00");
    EXPECT_EQ(detail->OpeningBand->Total("Balance")->text().toStdString(), "100.00");
    EXPECT_EQ(detail->OpeningBand->Total("Debit")->text().toStdString(), "");
    EXPECT_EQ(detail->Grid.rowCount(), 9);
    EXPECT_EQ(detail->ClosingBand->Total("Balance")->text(), "133.438");
    test::SaveScreen(detail, "FormItemLedgerDetail");
    detail->btnExport->setFocus();
    PressKey(Qt::Key_Space);
    exported = detail->LastExport;
    PressKey(Qt::Key_Escape);
  });
  PressKey(Qt::Key_Return);
  EXPECT_EQ(opening, "4200.00");  // 100 x 42 on the first of April
  ASSERT_FALSE(exported.empty());
  const TSheetGrid sheet = ReadFirstSheet(exported);
  ASSERT_EQ(sheet.size(), 12u);  // the headings, OPEN, nine movements, CLOS
  EXPECT_EQ(sheet[0][1], "Type");
  EXPECT_EQ(sheet[1][1], "OPEN");
  EXPECT_EQ(sheet[2][2], "P/1");
  EXPECT_EQ(sheet[11][1], "CLOS");
  EXPECT_EQ(sheet[11][3], "** CLOSING BALANCE **");

  // The search shows Cotton Yarn and Grey Cloth and hides Dye: Cotton Yarn's
  // rate is stored, Grey Cloth's own written back, Dye's typed 8 not.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->_EditSearch->setFocus();
  test::TypeText(form->_EditSearch, "yarn");
  EXPECT_EQ(form->Grid.rowCount(), 3);
  PressKey(Qt::Key_Escape);
  form.reset();
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, StockRate FROM mst_Item WHERE mainID IN (1, 2, 3) ORDER BY mainID"),
            "1|42; 2|0; 3|7");
}

// The items without a group under words, the quantities of the rows shown
// totalled, pieces beside kilograms, a stock gone negative in red.
TEST_F(StockBookForms, SummaryHeadingsTotalsAndANegativeStock) {
  auto form = std::make_unique<TFormItemLedgerSum>(nullptr);
  Show(*form);
  QTableView* grid = form->cxGridList;
  EXPECT_EQ(Cell(grid, 0, "PartyName"), "Group : (No Group)");
  ASSERT_EQ(Cell(grid, 5, "PartyName"), "Dye");
  auto colour = [&](int row, const char* field) {
    return grid->model()->index(row, GridColumnOf(grid, field)).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(Cell(grid, 5, "Balance"), "-4.000");
  EXPECT_EQ(colour(5, "Balance"), QColor(Qt::red));
  EXPECT_NE(colour(4, "Debit"), QColor(Qt::red));  // Buttons' 24 bought
  // 100 of Cotton Yarn, 5 of Grey Cloth, 7 Loose Items and Zari's 1.234 to two decimals.
  EXPECT_EQ(form->Totals->Total("Opening")->text(), "113.230");
  EXPECT_EQ(form->Totals->Total("Balance")->text(), "161.668");
  form->_EditSearch->setFocus();
  test::TypeText(form->_EditSearch, "yarn");
  ASSERT_EQ(form->Grid.rowCount(), 3);  // Yarn's heading, Cotton Yarn and Grey Cloth
  EXPECT_EQ(form->Totals->Total("Opening")->text(), "105.000");
  EXPECT_EQ(form->Totals->Total("Balance")->text(), "133.438");
}

// In the search box the keys that move through the rows give the grid the
// focus; the others stay in the box.
TEST_F(StockBookForms, TheSearchBoxHandsTheRowKeysToTheGrid) {
  auto form = std::make_unique<TFormItemLedgerSum>(nullptr);
  Show(*form);
  struct TCase {
    Qt::Key key;
    bool toGrid;
  } cases[] = {{Qt::Key_Left, true},   {Qt::Key_Right, true}, {Qt::Key_PageUp, true},
               {Qt::Key_PageDown, true}, {Qt::Key_Down, true}, {Qt::Key_Up, true},
               {Qt::Key_Home, false},  {Qt::Key_A, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    form->_EditSearch->clear();
    form->_EditSearch->setFocus();
    ASSERT_TRUE(form->_EditSearch->hasFocus());
    QTest::keyClick(form->_EditSearch, c.key);
    EXPECT_EQ(form->cxGridList->hasFocus(), c.toGrid);
    EXPECT_EQ(form->_EditSearch->hasFocus(), !c.toGrid);
  }
}

// Under "None" nothing is valued; a voucher saved from a line refreshes the
// detail and then the summary.
TEST_F(StockBookForms, AVoucherSavedFromTheDetailRefreshesBoth) {
  // The purchase form stands in: it doubles the bill's quantity and says it saved.
  RegisterFormRunner("TFormPurchase", [&](QWidget*, const TLaunchArgs& args) {
    EXPECT_EQ(args.Mode, "P");
    EXPECT_TRUE(args.OpenOnRecord);
    Data().Execute("UPDATE trn_PurcDetail SET Quantity = 20 WHERE ParentID = :id",
                   {{":id", TValue{static_cast<long long>(args.RecordID)}}});
    if (args.Saved) *args.Saved = true;
  });
  auto form = std::make_unique<TFormItemLedgerSum>(nullptr);
  Show(*form);
  QTableView* grid = form->cxGridList;
  EXPECT_TRUE(grid->isColumnHidden(GridColumnOf(grid, "BalAmt")));
  EXPECT_FALSE(grid->isColumnHidden(GridColumnOf(grid, "CityName")));
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(7, 0));
  EXPECT_EQ(Cell(grid, 7, "Debit"), "57.000");
  test::WhenDialogShows("FormItemLedgerDetail", [&](QWidget* d) {
    auto* detail = static_cast<TFormItemLedgerDetail*>(d);
    EXPECT_TRUE(detail->cxGridList->isColumnHidden(GridColumnOf(detail->cxGridList, "BalAmt")));
    EXPECT_FALSE(detail->OpeningBand->Total("BalAmt")->isVisible());
    ASSERT_EQ(detail->Grid.RowAt(0)->BillNo, "P/1");
    detail->cxGridList->setFocus();
    PressKey(Qt::Key_Return);  // P/1: 10 bundles become 20
    EXPECT_TRUE(detail->IsSaved);
    EXPECT_EQ(detail->ClosingBand->Total("Debit")->text(), "82.000");
    PressKey(Qt::Key_Escape);
  });
  PressKey(Qt::Key_Return);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const int row = grid->currentIndex().row();
  EXPECT_EQ(Cell(grid, row, "PartyName"), "Cotton Yarn");
  EXPECT_EQ(Cell(grid, row, "Debit"), "82.000");
  RegisterFormRunner("TFormPurchase", {});
}

}  // namespace
}  // namespace tarn
