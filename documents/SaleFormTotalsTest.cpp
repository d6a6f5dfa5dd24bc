// The sale form's header totals, round-off, party balance and the checks a
// line must pass before it is kept, driven by keys as a user types a bill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "testsupport/SaleFormFixture.h"
#include "framework/GeneralFunction.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Paths.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleFormTotals : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    // Every item holds 25 units before this year's saved sales.
    SetItemStockEngine([](int itemID, const QDate&) {
      if (itemID <= 0) return 0.0;
      return 25.0 - ValueToDouble(MainConnections().Conn_Data.Scalar(
                        "SELECT coalesce(sum(Quantity), 0) FROM trn_SaleDetail WHERE ItemID = :i",
                        {{":i", static_cast<long long>(itemID)}}));
    });
    // Every party owes 5000 with this year's saved bills.
    SetPartyBalanceEngine([](int) { return 5000.0; });
  }
  void SetFirm(const std::string& isRound, int roundType, const std::string& negStock) {
    System().Execute("UPDATE mst_Firm SET IsRound = :r, RoundType = :t WHERE FirmID = 1",
                     {{":r", isRound}, {":t", static_cast<long long>(roundType)}});
    System().Execute("DELETE FROM mst_Firm5 WHERE FirmID = 1");
    System().Execute("INSERT INTO mst_Firm5 (FirmID, NegStock) VALUES (1, :n)", {{":n", negStock}});
  }
  // A new bill of the local party on the year's last day; the lines are entered.
  static void StartBill(TFormSale& f) {
    StartLocalBill(f);
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  }
  // Retypes the quantity of the line in row; Enter takes it and moves on to the rate.
  static void RetypeQuantity(TFormSale& f, int row, const QString& quantity) {
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(row, Column(f, "Quantity")));
    QApplication::processEvents();
    TypeInCell(f.cxGrid1, quantity);
  }
  // Enter on the rate: the line is taken and the next one starts.
  static void TakeLine(TFormSale& f) {
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    QApplication::processEvents();
  }
  // The empty line the last Enter started is dropped (its item editor is open).
  static void DropNewLine(TFormSale& f) {
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    ASSERT_FALSE(f.qDetail.Modified());
    // A cell that takes no typing closes the item editor first.
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(f.qDetail.RecordCount(), Column(f, "Net")));
    f.qDetail.Cancel();
    QApplication::processEvents();
  }
  // The line in row, chosen in the grid, is deleted.
  static void DeleteLine(TFormSale& f, int row) {
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(row, Column(f, "Net")));
    QApplication::processEvents();
    ASSERT_EQ(f.qDetail.RecNo(), row + 1);
    f.cxGrid1->setFocus();
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
  }
  static std::string Text(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    return static_cast<QLabel*>(w)->text().toStdString();
  }
};

// Cotton Yarn 10 x 105 at 12%: Net 1176.00; Steel Bowl 4 x 25.10 at 5%: Net 105.42.
TEST_F(SaleFormTotals, TheHeaderTotalsFollowEveryLineWithTheFirmsRoundOff) {
  const struct {
    int roundType;
    const char *roffBoth, *netBoth, *roffOne, *netOne;
  } cases[] = {
      {1, "-0.42", "1281.00", "-0.42", "105.00"},  // to the nearest whole amount
      {2, "0.58", "1282.00", "0.58", "106.00"},    // every fraction raised
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roundType);
    Data().Execute("DELETE FROM trn_SaleDetail");
    Data().Execute("DELETE FROM trn_Sale");
    SetFirm("Yes", c.roundType, "");
    TFormSale f(nullptr, "S");
    StartBill(f);
    EXPECT_TRUE(f.cmbInvType->isEnabled());
    TypeLine(f, "Cotton", "10", "105");
    EXPECT_FALSE(f.cmbInvType->isEnabled());  // the first line fixes the invoice type
    TypeLine(f, "Steel", "4", "25.10");
    ASSERT_EQ(f.qDetail.RecordCount(), 2);
    EXPECT_EQ(Text(f.EditTotQuantity), "14.000");  // in the shape of the lines' 10.000 and 4.000
    EXPECT_EQ(Text(f.EditTotAmount), "1150.40");
    EXPECT_EQ(Text(f.EditTotGross), "1150.40");
    EXPECT_EQ(Text(f.EditTotCGST), "65.51");
    EXPECT_EQ(Text(f.EditTotSGST), "65.51");
    EXPECT_EQ(Text(f.EditTotIGST), "0.00");
    EXPECT_EQ(Text(f.EditTotROff), c.roffBoth);
    EXPECT_EQ(Text(f.EditTotNet), c.netBoth);
    // The party owed 5000.00: it now owes the bill besides.
    EXPECT_TRUE(f.lblBalance->isVisibleTo(&f));
    EXPECT_EQ(Text(f.lblBalance), DrCrText(5000 + std::stod(c.netBoth)));

    // The cotton line deleted: the totals and the balance come back to the bowl alone.
    DropNewLine(f);
    DeleteLine(f, 0);
    EXPECT_EQ(Text(f.EditTotAmount), "100.40");
    EXPECT_EQ(Text(f.EditTotCGST), "2.51");
    EXPECT_EQ(Text(f.EditTotROff), c.roffOne);
    EXPECT_EQ(Text(f.EditTotNet), c.netOne);
    EXPECT_EQ(Text(f.lblBalance), DrCrText(5000 + std::stod(c.netOne)));
    EXPECT_FALSE(f.cmbInvType->isEnabled());
    Save(f);
    EXPECT_EQ(test::RowsText(Data(), "SELECT Amount, Gross, CGST, SGST, Net FROM trn_Sale"),
              std::string("100.4|100.4|2.51|2.51|") + (c.roundType == 1 ? "105" : "106"));
    LeaveUntouched(f);
  }
}

TEST_F(SaleFormTotals, WithoutRoundOffTheNetIsTheLinesAndTheLastLineGoneFreesTheInvoiceType) {
  SetFirm("No", 2, "");
  TFormSale f(nullptr, "S");
  StartBill(f);
  TypeLine(f, "Steel", "4", "25.10");
  EXPECT_EQ(Text(f.EditTotROff), "0.00");
  EXPECT_EQ(Text(f.EditTotNet), "105.42");
  DropNewLine(f);
  DeleteLine(f, 0);
  EXPECT_EQ(Text(f.EditTotNet), "0.00");
  EXPECT_EQ(Text(f.lblBalance), "5000.00 Dr");  // where the party stood before the bill
  EXPECT_TRUE(f.cmbInvType->isEnabled());
  Abandon(f);
}

TEST_F(SaleFormTotals, StopRefusesALineThatTakesTheItemBelowItsStockAlsoOverTwoLines) {
  SetFirm("No", 1, "Stop");
  TFormSale f(nullptr, "S");
  StartBill(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost, mrOk);
    TypeLine(f, "Cotton", "26", "");
  }
  // Refused: the line stays in edit with what was typed.
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qDetail.RecordCount(), 0);
  EXPECT_DOUBLE_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 26);
  RetypeQuantity(f, 0, "15");
  TakeLine(f);
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  // A second line of the same item meets what the first one left: 25 - 15 - 15.
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost, mrOk);
    TypeLine(f, "Cotton", "15", "");
  }
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  RetypeQuantity(f, 1, "10");
  TakeLine(f);
  ASSERT_EQ(f.qDetail.RecordCount(), 2);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Balance, 0);
  // The first line raised from 15 to 16 with nothing left (0 + 15 - 16), by moving to the next line.
  DropNewLine(f);
  RetypeQuantity(f, 0, "16");
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost, mrOk);
    TakeLine(f);
    QApplication::processEvents();
  }
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsEdit);
  EXPECT_EQ(f.qDetail.RecNo(), 1);
  EXPECT_EQ(f.cxGrid1->currentIndex().row(), 0);  // the grid stays on the refused line
  // Lowered to 14 it is kept, and the item has one unit left.
  RetypeQuantity(f, 0, "14");
  TakeLine(f);
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Balance, 1);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Sales, 24);
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Quantity FROM trn_SaleDetail ORDER BY SrNo"), "14; 10");
  LeaveUntouched(f);

  // The stored bill opened again: its lines are in the stock already (1 left).
  TFormSale g(nullptr, "S");
  g.show();
  g.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  QTest::keyClick(g._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(g.ProcessTabShowing());
  EXPECT_EQ(Text(g.lblBalance), "5000.00 Dr");
  ASSERT_EQ(g.qStock.Rows().count(static_cast<int>(yarn)), 1u);
  EXPECT_DOUBLE_EQ(g.qStock.Rows().at(static_cast<int>(yarn)).Opening, 25);
  EXPECT_DOUBLE_EQ(g.qStock.Rows().at(static_cast<int>(yarn)).Balance, 1);
  g.cxGrid1->setFocus();
  RetypeQuantity(g, 1, "11");  // 1 + 10 - 11
  TakeLine(g);
  EXPECT_EQ(g.qDetail.RecordCount(), 2);
  EXPECT_DOUBLE_EQ(g.qDetail.FieldByName("Quantity").AsFloat(), 0);  // on the new line after it
  // One more unit at 100 and 12%: the bill and the party's balance grow by 112.
  EXPECT_EQ(Text(g.EditTotNet), "2800.00");  // 25 x 112
  EXPECT_EQ(Text(g.lblBalance), "5112.00 Dr");
  EXPECT_DOUBLE_EQ(g.qStock.Rows().at(static_cast<int>(yarn)).Balance, 0);
  Abandon(g);
}

TEST_F(SaleFormTotals, WarningTellsTheShortageAndKeepsTheLine) {
  SetFirm("No", 1, "Warning");
  TFormSale f(nullptr, "S");
  StartBill(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToPost, mrOk);
    TypeLine(f, "Cotton", "20", "");
    TypeLine(f, "Cotton", "6", "");
  }
  EXPECT_EQ(f.qDetail.RecordCount(), 2);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Balance, -1);
  // Deleting a sale line gives its stock back.
  DropNewLine(f);
  DeleteLine(f, 0);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Balance, 19);
  Abandon(f);
}

// Setup.ini [Stock] AsOn: a sale is held to the stock on its own date, not
// to the stock at the year's end. 10 units come in on 01/03/2025.
TEST_F(SaleFormTotals, TheStockAsOnTheBillsDateRefusesASaleDatedBeforeThePurchase) {
  SetFirm("No", 1, "Stop");
  SetItemStockEngine([](int itemID, const QDate& on) { return itemID > 0 && on >= QDate(2025, 3, 1) ? 10.0 : 0.0; });
  for (const bool asOn : {false, true}) {
    SCOPED_TRACE(asOn ? "as on the bill date" : "at the year's end");
    TIniFile(ProgramPath(AppFolder, "Setup.ini")).WriteString("Stock", "AsOn", asOn ? "Yes" : "No");
    TFormSale f(nullptr, "S");
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    f.EditBillDate->setFocus();
    f.EditBillDate->setDate(QDate(2025, 2, 1));
    Pick(f.cmbInvType, "GST");
    Pick(f.cmbParty, "Local");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.qMain["BillDate"].AsDate(), QDate(2025, 2, 1));
    TypeInCell(f.cxGrid1, "Cotton");
    EXPECT_EQ(f.lblItemBalance->text().toStdString(), asOn ? "0.000" : "10.000");
    TypeInCell(f.cxGrid1, "5");
    {
      TExpectBoxes boxes;
      if (asOn) boxes.Expect(kNotEnoughStockToPost, mrOk);
      QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the rate kept: the line is taken, or refused
      QApplication::processEvents();
    }
    EXPECT_EQ(f.qDetail.RecordCount(), asOn ? 0 : 1);
    Abandon(f);
  }
}

// The stock shown beside the lines is that of the current line's item, however the line is reached:
// also by a click from a line still being typed, which is taken first. It shows three decimals,
// also for the bowls sold in whole numbers: their 7.5 is not rounded to 8.
TEST_F(SaleFormTotals, TheStockShownFollowsTheCurrentLine) {
  const long long cotton = yarn;
  Data().Execute("UPDATE mst_Item SET ItemDesi = '0' WHERE mainID = :i", {{":i", TValue{bowl}}});
  SetItemStockEngine([cotton](int itemID, const QDate&) { return itemID == cotton ? 25.0 : 7.5; });
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing ? "from a line being typed" : "from the new line dropped");
    TFormSale f(nullptr, "S");
    StartBill(f);
    TypeLine(f, "Cotton", "2", "");
    if (typing) {
      TypeInCell(f.cxGrid1, "Steel");
      TypeInCell(f.cxGrid1, "1");
      ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
      EXPECT_EQ(f.lblItemBalance->text().toStdString(), "7.500");
    } else {
      TypeLine(f, "Steel", "1", "");
      DropNewLine(f);
    }
    f.cxGrid1->setFocus();
    QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {},
                      f.cxGrid1->visualRect(f.DetailModel()->index(0, Column(f, "Net"))).center());
    QApplication::processEvents();
    EXPECT_EQ(f.qDetail.RecordCount(), 2);
    EXPECT_EQ(f.qDetail.RecNo(), 1);
    EXPECT_EQ(f.lblItemBalance->text().toStdString(), "25.000");
    QTest::keyClick(f.cxGrid1, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(f.lblItemBalance->text().toStdString(), "7.500");
    Abandon(f);
  }
}

TEST_F(SaleFormTotals, StopRefusesDeletingAReturnLineWhoseStockHasGone) {
  SetFirm("No", 1, "Stop");
  // More yarn went out than was there: a return of 4 leaves 3, and taking it back leaves -1.
  SetItemStockEngine([](int, const QDate&) { return -1.0; });
  TFormSale f(nullptr, "R");
  StartBill(f);
  TypeLine(f, "Cotton", "4", "");
  ASSERT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(f.qStock.Rows().at(static_cast<int>(yarn)).Balance, 3);
  DropNewLine(f);
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "Net")));
  QApplication::processEvents();
  {
    TExpectBoxes boxes;
    boxes.Expect(kNotEnoughStockToDelete, mrOk);
    EXPECT_THROW(f.qDetail.Delete(), EAbort);
  }
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  Abandon(f);
}

TEST_F(SaleFormTotals, AStockItemNeedsAQuantity) {
  SetFirm("No", 1, "");
  TFormSale f(nullptr, "S");
  StartBill(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kQtyRequiredForQtyItem, mrOk);
    TypeLine(f, "Cotton", "0", "100");
  }
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qDetail.RecordCount(), 0);
  RetypeQuantity(f, 0, "1");
  TakeLine(f);
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  Abandon(f);
}

// The bill's own addition and deduction move its Net as they stand: the
// round-off the lines gave stays until a line changes again.
TEST_F(SaleFormTotals, TheBillsAdditionAndDeductionMoveTheNetWithTheRoundOffAsItStands) {
  TaxMode = "VAT";
  // VAT bills are dated before GST came: the open year is taken back to then.
  FinYearStart = QDate(2017, 4, 1);
  FinYearEnd = QDate(2017, 6, 30);
  Data().Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'V', 'VAT', 'VAT Invoice')");
  SetFirm("Yes", 1, "");
  TFormSale f(nullptr, "S");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_EQ(f.qMain.FieldByName("EntryMode").AsString(), "V");
  EXPECT_TRUE(f.EditVATAdd->isVisibleTo(&f) && f.EditVATLess->isVisibleTo(&f));
  Pick(f.cmbInvType, "VAT");
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  TypeLine(f, "Cotton", "10", "100");  // on to the VAT rate, which may be typed
  f.EditVATAdd->setFocus();              // leaving the lines takes the line
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  EXPECT_EQ(Text(f.EditTotNet), "1000.00");
  test::TypeText(f.EditVATAdd, "25.40");
  f.EditVATLess->setFocus();
  test::TypeText(f.EditVATLess, "5");
  // Gross 1000 + taxes 0 + 25.40 - 5 + the lines' round-off 0 = 1020.40.
  EXPECT_EQ(Text(f.EditTotROff), "0.00");
  EXPECT_EQ(Text(f.EditTotNet), "1020.40");
  EXPECT_EQ(Text(f.lblBalance), "6020.40 Dr");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Gross, VATAdd, VATLess, ROff, Net FROM trn_Sale"), "1000|25.4|5|0|1020.4");
  LeaveUntouched(f);
}

}  // namespace
}  // namespace tarn
