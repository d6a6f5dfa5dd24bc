// The formula master and the production voucher driven by keys: a formula of
// one product from two raw materials, a production of 50 filled from it and
// the stock engine's figures after it, the firm's watch on negative stock,
// a stock journal moving goods between sub-stocks, and a formula in use
// that cannot be deleted.
#include <gtest/gtest.h>

#include <QDateEdit>

#include "documents/ChallanRules.h"
#include "documents/FormulaForm.h"
#include "documents/ProductionForm.h"
#include "documents/SubStockDM.h"
#include "finalaccounts/InventoryDM.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "documents/ChallanRules.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/ChallanFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ProductionForms : public test::ChallanFormFixture {
 protected:
  void SetUp() override {
    ChallanFormFixture::SetUp();
    InstallStockEngine();  // the vouchers' stock as the books count it
    syrup = AddItem("Syrup", "Goods", 40, {});
    sugar = AddItem("Sugar", "Goods", 45, {});
    water = AddItem("Water", "Goods", 2, {});
    Data().Execute("UPDATE mst_Item SET PurcRate = 30 WHERE mainID = :i", {{":i", TValue{sugar}}});
    Data().Execute("UPDATE mst_Item SET PurcRate = 1.5 WHERE mainID = :i", {{":i", TValue{water}}});
    Data().Execute("UPDATE mst_Item SET PurcRate = 25 WHERE mainID = :i", {{":i", TValue{syrup}}});
    for (auto [item, opening] : {std::pair{sugar, 100.0}, std::pair{water, 40.0}})
      Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening) VALUES (2024, :i, :o)",
                     {{":i", TValue{item}}, {":o", TValue{opening}}});
    System().Execute("INSERT INTO mst_Firm5 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm5 WHERE FirmID = 1)");
  }
  void Firm5(const std::string& set) { System().ExecSQL("UPDATE mst_Firm5 SET " + set + " WHERE FirmID = 1"); }
  double Stock(long long item) { return TDMInventory().ItemStockOn(static_cast<int>(item), FinYearEnd); }
  static int At(TItemLinesForm& f, const char* field) { return static_cast<int>(f.qDetail.FieldByName(field).Index()); }
  static QString Cell(TItemLinesForm& f, int row, const char* field) {
    const QModelIndex i = f.DetailModel()->index(row, At(f, field));
    auto* shown = qobject_cast<QStyledItemDelegate*>(f.cxGrid1->itemDelegateForIndex(i));
    return shown ? shown->displayText(i.data(), QLocale()) : i.data().toString();
  }
  // One line: goods, type and quantity typed cell after cell (the side as the type sets it).
  static void TypeLine(TItemLinesForm& f, const QString& item, const QString& type, const QString& qty) {
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "ItemID"));
    Type(f.cxGrid1, item);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "TypeID"));
    Type(f.cxGrid1, type);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "IR"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "Qty"));
    Type(f.cxGrid1, qty);
    // A voucher's line goes on to its rate, kept as the item gives it.
    if (f.qDetail.FindField("Rate") && f.cxGrid1->currentIndex().column() == At(f, "Rate"))
      QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  }
  static void Save(T_FormCustomDetailNew& f, std::initializer_list<std::string> more = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    for (const std::string& m : more) boxes.Expect(m, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  // The syrup: 10 of it from 6 of sugar and 4.5 of water, typed in the formula master.
  void TypeSyrupFormula() {
    TFormFormula f;
    EXPECT_EQ(f.windowTitle(), "Formula Master");
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    f.EditFormulaName->setFocus();
    QTest::keyClicks(f.EditFormulaName, "syrup");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    TypeLine(f, "Syr", "Product", "10");
    EXPECT_EQ(Cell(f, 0, "IR"), "R");  // a product is received
    TypeLine(f, "Sugar", "Raw", "6");
    EXPECT_EQ(Cell(f, 1, "IR"), "I");
    // Water turned to a receipt by hand: raw material is consumed.
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "ItemID"));
    Type(f.cxGrid1, "Water");
    Type(f.cxGrid1, "Raw");
    Type(f.cxGrid1, "R");
    {
      TExpectBoxes boxes;
      boxes.Expect(kTypeIRequire, mrOk);
      Type(f.cxGrid1, "4.5");
    }
    f.cxGrid1->setCurrentIndex(f.DetailModel()->index(2, At(f, "IR")));
    Type(f.cxGrid1, "I");
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the quantity kept: the line is taken, the next one starts
    // One sum of every line, product and inputs alike, in whole units: 10 + 6 + 4.5 = 20.5, shown 21.
    EXPECT_EQ(f.EditTotQty->text(), "21");
    test::SaveScreen(&f, "TFormFormula", true);
    Save(f);
    EXPECT_EQ(Rows("SELECT FormulaName FROM trn_FM"), "SYRUP");
    EXPECT_EQ(Rows("SELECT d.ItemID, g.Code, d.IR, d.Qty FROM trn_FMDtl d JOIN mst_General g ON g.mainID = d.TypeID"
                   " ORDER BY d.mainID"),
              std::to_string(syrup) + "|PD|R|10; " + std::to_string(sugar) + "|RM|I|6; " + std::to_string(water) +
                  "|RM|I|4.5");
  }
  long long syrup = 0, sugar = 0, water = 0;
};

TEST_F(ProductionForms, AProductionOfFiftyFilledFromTheFormulaMovesTheStockOfEachItem) {
  TypeSyrupFormula();
  {
    TFormProduction f(nullptr, "P");
    EXPECT_EQ(f.windowTitle(), "Production");
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    EXPECT_EQ(f.EditBillNo->text(), "1");
    EXPECT_FALSE(f.btnRefresh->isVisible());  // only a production by formula has one
    Pick(f.cmbProcess, "Formula");
    ASSERT_TRUE(f.btnRefresh->isVisible());
    {
      TExpectBoxes boxes;
      boxes.Expect(kFormulaMissing, mrOk);
      f.btnRefresh->click();
    }
    Pick(f.cmbFormula, "SYRUP");
    {
      TExpectBoxes boxes;
      boxes.Expect(kQuantityMissing, mrOk);
      f.btnRefresh->click();
    }
    f.EditQty->setFocus();
    QTest::keyClicks(f.EditQty, "50");
    f.btnRefresh->setFocus();
    QTest::keyClick(f.btnRefresh, Qt::Key_Space);
    ASSERT_EQ(f.qDetail.RecordCount(), 3);
    // The product at the quantity, the materials at their share of the batch of 10;
    // issues at the purchase rate, the product at its sale rate.
    for (auto [row, text] : std::vector<std::pair<int, std::string>>{
             {0, "Syrup|R|50.000|40.00|2000.00"}, {1, "Sugar|I|30.000|30.00|900.00"},
             {2, "Water|I|22.500|1.50|33.75"}}) {
      const QString shown = Cell(f, row, "ItemID") + "|" + Cell(f, row, "IR") + "|" + Cell(f, row, "Qty") + "|" +
                            Cell(f, row, "Rate") + "|" + Cell(f, row, "Amt");
      EXPECT_EQ(shown.toStdString(), text);
    }
    test::SaveScreen(&f, "TFormProduction", true);
    Save(f);
  }
  EXPECT_EQ(Rows("SELECT Tag, BillNo, BillNo1, Qty, I_Qty, I_Amt, R_Qty, R_Amt FROM trn_Prod"),
            "P|1|1|50|52.5|933.75|50|2000");
  // Opening 0, 100 and 40: the syrup made, the sugar and the water used.
  EXPECT_DOUBLE_EQ(Stock(syrup), 50);
  EXPECT_DOUBLE_EQ(Stock(sugar), 70);
  EXPECT_DOUBLE_EQ(Stock(water), 17.5);

  // The formula is in use: it stays.
  TFormFormula m;
  ShowForm(m);
  {
    TExpectBoxes boxes;
    boxes.Expect(kFormulaInUse, mrOk);
    m.actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_FMDtl"), "3");
  // Once the production is gone, so may the formula go.
  Data().ExecSQL("DELETE FROM trn_Prod");
  TExpectBoxes boxes;
  boxes.Expect(kSureToDelete, mrOk);
  m.actDelete->trigger();
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_FM"), "0");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_FMDtl"), "0");
}

TEST_F(ProductionForms, AWatchedStockOfFiveTakesAnIssueOfFiveAndStopsOrWarnsAtOneMore) {
  Data().Execute("UPDATE mst_ItemOp SET Opening = 5 WHERE ItemID = :i", {{":i", TValue{sugar}}});
  for (const char* mode : {"Stop", "Warning"}) {
    SCOPED_TRACE(mode);
    Firm5(std::string("NegStock = '") + mode + "'");
    Data().ExecSQL("DELETE FROM trn_Prod");
    TFormProduction f(nullptr, "S");
    EXPECT_EQ(f.windowTitle(), "Stock Journal");
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbProcess, "General");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    TypeLine(f, "Sugar", "Raw", "5");
    EXPECT_DOUBLE_EQ(f.Stock().Balance(sugar), 0);
    {
      TExpectBoxes boxes;
      boxes.Expect(kNoStockForMaking, mrOk);
      TypeLine(f, "Sugar", "Raw", "1");
    }
    EXPECT_EQ(Rows("SELECT count(*) FROM trn_Prod"), "0");  // nothing is written before the save
    if (std::string(mode) == "Stop") {
      // The second issue stays unposted: the save takes the first alone.
      EXPECT_EQ(f.qDetail.RecordCount(), 1);
      f.cxGrid1->EndCellEdit(false);
      f.qDetail.Cancel();
      Save(f);
      EXPECT_EQ(Rows("SELECT count(*), sum(Qty) FROM trn_ProdDtl"), "1|5");
    } else {
      EXPECT_EQ(f.qDetail.RecordCount(), 2);
      Save(f);
      EXPECT_EQ(Rows("SELECT count(*), sum(Qty) FROM trn_ProdDtl"), "2|6");
      EXPECT_DOUBLE_EQ(Stock(sugar), -1);
    }
  }
}

TEST_F(ProductionForms, ANewLineHasNoSideUntilItsTypeOrTheUserGivesOneAndAnExcessRefusesItWithout) {
  TFormProduction f(nullptr, "S");
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbProcess, "Excess");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  Type(f.cxGrid1, "Sugar");
  Type(f.cxGrid1, "Wastage");  // a type that sets no side
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "IR"));
  EXPECT_EQ(f.qDetail.FieldByName("IR").AsString(), "");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  Type(f.cxGrid1, "5");
  {
    TExpectBoxes boxes;
    boxes.Expect(kTypeIRequire, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the rate kept: the line is posted, and refused
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "IR")));
  Type(f.cxGrid1, "I");
  f.btnSave->setFocus();  // leaving the lines takes the line
  QApplication::processEvents();
  Save(f);
  EXPECT_EQ(Rows("SELECT IR, Qty FROM trn_ProdDtl"), "I|5");
}

TEST_F(ProductionForms, InsertAnywhereOnAFormulaOpensTheGoods) {
  int opened = 0;
  RegisterFormRunner("TFormItemMaster", [&](QWidget*, const TLaunchArgs&) { ++opened; });
  TFormFormula f;
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.EditFormulaName->setFocus();
  QTest::keyClick(f.EditFormulaName, Qt::Key_Insert);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(f.ProcessTabShowing());
  Abandon(f);
}

TEST_F(ProductionForms, AStockJournalMovesGoodsBetweenSubStocksAndNumbersApartFromProductions) {
  Firm5("IsSubStock = 'Yes', SubStockName = 'Godown', SubStockName2 = ''");
  Data().ExecSQL(
      "INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillNo, BillNo1, BillDate, ProcessID)"
      " VALUES (1, 2024, 'P', 1, '1', '2025-01-10', 1), (1, 2024, 'P', 2, '2', '2025-01-11', 1)");
  TFormProduction f(nullptr, "S");
  ShowForm(f);
  EXPECT_EQ(f.DetailModel()->headerData(At(f, "SubStock1"), Qt::Horizontal).toString(), "Godown");
  EXPECT_FALSE(f.cxGrid1->isColumnHidden(At(f, "SubStock1")));
  EXPECT_TRUE(f.cxGrid1->isColumnHidden(At(f, "SubStock2")));  // a level without a name
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.EditBillNo->text(), "1");  // the journals' own first number
  Pick(f.cmbProcess, "General");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  auto line = [&](const QString& godown, const QString& type, const QString& side) {
    Type(f.cxGrid1, "Sugar");
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "SubStock1"));
    Type(f.cxGrid1, godown);
    Type(f.cxGrid1, type);
    Type(f.cxGrid1, side);
    Type(f.cxGrid1, "10");
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the rate as the item gives it
  };
  line("Main", "Wastage", "I");
  line("Shop", "Wastage", "R");
  Save(f);
  EXPECT_EQ(Rows("SELECT d.SubStock1, d.IR, d.Qty, d.Rate FROM trn_ProdDtl d JOIN trn_Prod h ON h.mainID = d.ParentID"
                 " WHERE h.Tag = 'S' ORDER BY d.mainID"),
            "Main|I|10|30; Shop|R|10|45");
  EXPECT_DOUBLE_EQ(Stock(sugar), 100);  // moved within the firm: the item's stock is as it was
  TDMSubStock sub(nullptr, &Data());
  sub.CalcSubStock(sugar);
  std::map<std::string, double> balance;
  for (const TSubStockRow& r : sub.RowsOf(sugar)) balance[r.subStock1] = r.bQty;
  EXPECT_DOUBLE_EQ(balance["Main"], -10);
  EXPECT_DOUBLE_EQ(balance["Shop"], 10);
}

// Leaving the voucher's date on a day outside the year tells "Invalid Date"
// (a real box) and keeps the focus on the date, however it is left; a day of
// the year is left as any field.
TEST_F(ProductionForms, LeavingTheDateOutsideTheYearTellsItAndKeepsTheFocusThere) {
  TFormProduction f(nullptr, "P");
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  QDateEdit* date = f.EditBillDate;
  auto onDate = [date] {
    QWidget* w = QApplication::focusWidget();
    return w && (w == date || date->isAncestorOf(w));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"Tab", [&] {
         date->setCurrentSectionIndex(date->sectionCount() - 1);
         test::PressKey(Qt::Key_Tab);
       }},
      {"Enter", [] { test::PressKey(Qt::Key_Return); }},
      {"a click on the remark", [&] { QTest::mouseClick(f.EditRemark, Qt::LeftButton); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    for (const QDate& day : {QDate(2025, 4, 1), QDate(2024, 3, 31)}) {
      date->setFocus();
      date->setDate(day);
      QApplication::processEvents();
      {
        test::TShownBoxes boxes;
        boxes.Expect(kChallanInvalidDate, mrOk);
        leave();
        EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
      }
      EXPECT_TRUE(test::WaitUntil(onDate));
    }
  }
  date->setDate(QDate(2024, 10, 15));
  QTest::mouseClick(f.EditRemark, Qt::LeftButton);  // no box: a day of the year
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.EditRemark; }));
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

// The voucher's process is remembered when its Save is answered, made or
// declined, not when a check refuses it; a voucher opened alone from a report
// closes after its Save unless a check refused it.
TEST_F(ProductionForms, TheProcessIsRememberedAndAVoucherOpenedAloneClosesUnlessACheckRefusesTheSave) {
  LastIniPath = (dir / "LastSelection.ini").string();
  const long long general = Count("SELECT mainID FROM mst_General WHERE Type = 6 AND Code = 'GE'");
  auto remembered = [&] { return TIniFile(LastIniPath).ReadString("Production", "ProcessID", ""); };
  {
    TFormProduction f(nullptr, "P");
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbProcess, "General");
    Save(f, {kItemDetailMissing});  // refused: no line
    EXPECT_EQ(remembered(), "");
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrCancel);
      f.btnSave->click();
    }
    EXPECT_EQ(remembered(), std::to_string(general));
  }
  Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillNo, BillNo1, BillDate, ProcessID)"
                 " VALUES (1, 2024, 'P', 1, '1', '2025-01-10', :g)", {{":g", TValue{general}}});
  const int id = static_cast<int>(Count("SELECT max(mainID) FROM trn_Prod"));
  Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty, Rate, Amt) VALUES (:p, :i, 'I', 1, 30, 30)",
                 {{":p", TValue{static_cast<long long>(id)}}, {":i", TValue{sugar}}});
  test::SaveOpenedAloneThreeWays<TFormProduction>(
      [&] { return std::make_unique<TFormProduction>(nullptr, "P", id, true); },
      [](TFormProduction& f) {
        f.EditRemark->setFocus();
        QTest::keyClicks(f.EditRemark, "x");
      },
      kChallanInvalidDate);
  EXPECT_EQ(Rows("SELECT Remark FROM trn_Prod"), "x");
  LastIniPath.clear();
}

}  // namespace
}  // namespace tarn
