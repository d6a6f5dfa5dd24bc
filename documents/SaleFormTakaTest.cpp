#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "testsupport/SaleFormFixture.h"
#include "documents/SaleTakaForm.h"
#include "framework/GridColumns.h"
#include "documents/SalesDeliveryAddressForm.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::FocusReaches;
using test::TExpectBoxes;
using test::TNoDialog;

// The columns of the sale's taka rows.
constexpr int kCol1 = 3, kCol2 = 4, kCol3 = 5, kCol4 = 6;

class SaleFormTaka : public test::SaleFormFixture {
 protected:
  // Setup.ini [Sale-1], as the installer writes it; read when a sale form is made.
  void Setup(std::initializer_list<std::pair<const char*, const char*>> keys) {
    TIniFile ini(dir / "Setup.ini");
    ini.EraseSection("Sale-1");
    for (const auto& [key, value] : keys) ini.WriteString("Sale-1", key, value);
  }
  // The sheet's cell as it shows.
  static QString Cell(TFormSaleTaka* d, int row, int column) {
    const QModelIndex at = d->cxGrid1->model()->index(row, column);
    auto* shown = qobject_cast<QStyledItemDelegate*>(d->cxGrid1->itemDelegateForIndex(at));
    return shown ? shown->displayText(at.data(), QLocale()) : at.data().toString();
  }
  // Arms the next sheet: it must be the taka sheet, focused on its grid.
  static void OnSheet(std::function<void(TFormSaleTaka*)> act) {
    test::WhenDialogShows([act = std::move(act)](QWidget* w) {
      auto* d = qobject_cast<TFormSaleTaka*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      // On the grid, or in the cell editor its first piece opened.
      for (int i = 0; i < 200 && !d->cxGrid1->isAncestorOf(QApplication::focusWidget()); ++i) QTest::qWait(10);
      ASSERT_TRUE(d->cxGrid1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d->cxGrid1);
      act(d);
    });
  }
  // A piece's weight typed and the sheet closed at once by its key, the cell
  // still open (Esc there would only give the cell its value back).
  static void TypeAndClose(TFormSaleTaka* d, const QString& weight) {
    QTest::keyClick(d->cxGrid1, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), weight);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  }
  // Goes through the quantity and the rate as proposed: the next line starts.
  static void KeepQuantityAndRate(TFormSale& f) {
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    QApplication::processEvents();
  }
  long long BillID() { return Count("SELECT max(mainID) FROM trn_Sale"); }
};

TEST_F(SaleFormTaka, PiecesAreTypedPerLineSavedWithTheBillReadBackAndDeletedWithIt) {
  Setup({{"SubItemDetailRequire", "YES"}, {"Column1", "Lot"}, {"Column2", "Box"}, {"Column3", "Cheese"},
         {"Column4", "Weight"}, {"SubTotal1a", "N"}, {"SubTotal1b", "Pcs"}, {"SubTotal2a", "N"},
         {"SubTotal2b", "Quantity"}});
  TFormSale f(nullptr, "S");
  ASSERT_TRUE(f.SubItemDetailRequire);
  StartLocalBill(f);
  OnSheet([&](TFormSaleTaka* d) {
    EXPECT_EQ(d->windowTitle(), "Taka Detail");
    EXPECT_EQ(d->ShownCaptions(), (std::vector<std::string>{"Lot", "Box", "Cheese", "Weight"}));
    // The empty sheet started its first piece on being entered.
    EXPECT_EQ(f.qTaka.State(), TDataSetState::dsInsert);
    TypeInCell(d->cxGrid1, "L1");
    TypeInCell(d->cxGrid1, "B1");
    TypeInCell(d->cxGrid1, "C1");
    TypeInCell(d->cxGrid1, "1.25");
    // The next piece carries the lot on.
    EXPECT_EQ(d->cxGrid1->currentIndex().row(), 1);
    EXPECT_EQ(Cell(d, 1, kCol1), "L1");
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeInCell(d->cxGrid1, "B2");
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeInCell(d->cxGrid1, "2.5");
    // A piece without weight, kept by moving on past it.
    TypeInCell(d->cxGrid1, "L2");
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    EXPECT_EQ(Cell(d, 3, kCol1), "L2");
    EXPECT_EQ(Cell(d, 0, kCol4), "1.250");
    EXPECT_EQ(Cell(d, 1, kCol4), "2.500");
    EXPECT_EQ(d->cxGrid1->model()->index(0, kCol4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(d->EditTotal->text(), "3.750");
    test::SaveScreen(d, "TFormSaleTaka");
    QTest::keyClick(d->cxGrid1, Qt::Key_Escape);  // the fourth, untouched piece is dropped
  });
  TypeInCell(f.cxGrid1, "Cotton");
  // Three pieces weighing 3.75 in all: the line's Pcs and Quantity, and what follows from them.
  EXPECT_EQ(f.qDetail.FieldByName("Pcs").AsFloat(), 3);
  EXPECT_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 3.75);
  EXPECT_EQ(f.qDetail.FieldByName("Amount").AsFloat(), 375);
  KeepQuantityAndRate(f);

  OnSheet([&](TFormSaleTaka* d) {
    // Only this line's pieces; the lot carries on from the last line's.
    EXPECT_EQ(d->cxGrid1->model()->rowCount(), 1);
    EXPECT_EQ(Cell(d, 0, kCol1), "L2");
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeAndClose(d, "4");  // a piece still being typed with a weight is kept
  });
  TypeInCell(f.cxGrid1, "Steel");
  EXPECT_EQ(f.qDetail.FieldByName("Pcs").AsFloat(), 1);
  EXPECT_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 4);
  KeepQuantityAndRate(f);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleTkd"), 0);  // nothing is written before the bill
  // Each line tells what its pieces come to.
  ASSERT_TRUE(GridColumnShown(f.cxGrid1, "TakaDetails"));
  EXPECT_EQ(f.DetailModel()->headerData(Column(f, "TakaDetails"), Qt::Horizontal).toString(), "Taka Details");
  auto details = [&f](int row) { return f.DetailModel()->index(row, Column(f, "TakaDetails")).data().toString(); };
  EXPECT_EQ(details(0), "3 Taka, 3.750");
  EXPECT_EQ(details(1), "1 Taka, 4.000");
  Save(f);
  const std::string bill = std::to_string(BillID());
  EXPECT_EQ(test::RowsText(Data(), "SELECT ParentID, SrNo, Col1, Col2, Col3, Col4 FROM trn_SaleTkd ORDER BY mainID"),
            bill + "|1|L1|B1|C1|1.25; " + bill + "|1|L1|B2||2.5; " + bill + "|1|L2|||; " + bill + "|2|L2|||4");
  EXPECT_EQ(test::RowsText(Data(), "SELECT SrNo, Pcs, Quantity FROM trn_SaleDetail ORDER BY mainID"),
            "1|3|3.75; 2|1|4");

  // Opened again: the pieces come with the bill, and looking at them changes nothing.
  LeaveUntouched(f);
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qTaka.RecordCount(), 4);
  EXPECT_EQ(details(0), "3 Taka, 3.750");
  EXPECT_EQ(details(1), "1 Taka, 4.000");
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "ItemID")));
  f.cxGrid1->setFocus();
  OnSheet([&](TFormSaleTaka* d) {
    EXPECT_EQ(d->cxGrid1->model()->rowCount(), 3);
    EXPECT_EQ(d->EditTotal->text(), "3.750");
    QTest::keyClick(d->cxGrid1, Qt::Key_Escape);
  });
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(f.qTaka.RecordCount(), 4);

  // A line deleted takes its pieces along.
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(1, Column(f, "Quantity")));
  QApplication::processEvents();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(f.qTaka.RecordCount(), 3);
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT SrNo, Col4 FROM trn_SaleTkd ORDER BY mainID"), "1|1.25; 1|2.5; 1|");

  // And the bill takes them all.
  TExpectBoxes boxes;
  boxes.Expect(kSureToDelete, mrOk);
  f.actDelete->trigger();
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleTkd"), 0);
}

TEST_F(SaleFormTaka, TheTotalIsRoundedAtEachPieceAndWrittenAsTextAWeightlessPieceIsDropped) {
  Setup({{"SubItemDetailRequire", "yes"}, {"Column1", "Lot"}, {"Column3", "Cheese"}, {"Column4", "Weight"},
         {"SubTotal1b", "IW_Col1"}, {"SubTotal2b", "IW_Col2"}});
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  OnSheet([&](TFormSaleTaka* d) {
    EXPECT_EQ(d->ShownCaptions(), (std::vector<std::string>{"Lot", "Cheese", "Weight"}));
    TypeInCell(d->cxGrid1, "A");
    EXPECT_EQ(d->cxGrid1->currentIndex().column(), kCol3);  // the hidden column is passed over
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeInCell(d->cxGrid1, "1.005");
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeInCell(d->cxGrid1, "1.005");
    // The sheet shows the plain sum.
    EXPECT_EQ(d->EditTotal->text(), "2.010");
    QTest::keyClick(d->cxGrid1, Qt::Key_Escape);
  });
  TypeInCell(f.cxGrid1, "Cotton");
  // The line's total is rounded to two decimals at each piece: 1.005 rounds to 1.00 in binary, twice.
  EXPECT_EQ(f.qDetail.FieldByName("IW_Col1").AsString(), "2");
  EXPECT_EQ(f.qDetail.FieldByName("IW_Col2").AsString(), "2");
  TypeInCell(f.cxGrid1, "2");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  QApplication::processEvents();

  OnSheet([&](TFormSaleTaka* d) {
    TypeInCell(d->cxGrid1, "Z");
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeAndClose(d, "0");  // a piece without weight is dropped on closing
  });
  TypeInCell(f.cxGrid1, "Steel");
  EXPECT_EQ(f.qDetail.FieldByName("IW_Col1").AsString(), "0");
  EXPECT_EQ(f.qDetail.FieldByName("IW_Col2").AsString(), "0");
  TypeInCell(f.cxGrid1, "1");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  QApplication::processEvents();

  // A stored piece changed and left without weight takes its values back.
  f.EditBillNo1->setFocus();  // leaving the lines drops the empty one started
  QApplication::processEvents();
  f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, Column(f, "ItemID")));
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  OnSheet([&](TFormSaleTaka* d) {
    ASSERT_EQ(d->cxGrid1->model()->rowCount(), 2);
    TypeInCell(d->cxGrid1, "X");
    QTest::keyClick(d->cxGrid1, Qt::Key_Return);
    TypeAndClose(d, "0");
  });
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  EXPECT_EQ(f.qDetail.FieldByName("IW_Col1").AsString(), "2");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT SrNo, Col1, Col4 FROM trn_SaleTkd ORDER BY mainID"), "1|A|1.005; 1|A|1.005");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IW_Col1, IW_Col2 FROM trn_SaleDetail ORDER BY mainID"), "2|2; 0|0");
  LeaveUntouched(f);
}

TEST_F(SaleFormTaka, WithoutTheSettingNoSheetOpensAndTheBillKeepsNoPieces) {
  for (const char* setting : {"", "No", "YES please"}) {
    SCOPED_TRACE(setting);
    Setup({{"SubItemDetailRequire", setting}, {"Column1", "Lot"}, {"Column4", "Weight"}, {"SubTotal1b", "Pcs"}});
    TFormSale f(nullptr, "S");
    EXPECT_FALSE(f.SubItemDetailRequire);
    EXPECT_TRUE(f.ExtraDetailDataSets.empty());
    StartLocalBill(f);
    EXPECT_FALSE(GridColumnShown(f.cxGrid1, "TakaDetails"));
    TNoDialog none;
    TypeLine(f, "Cotton", "2", "");
    EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(",").toStdString();
    EXPECT_FALSE(f.qTaka.Active());
    Abandon(f);
  }
}

TEST_F(SaleFormTaka, AColumnTheLineCannotTakeIsToldOnceAndLeftAlone) {
  // The rules: quantities and free texts take the pieces, keys, rates and money never do.
  for (const auto& [field, taken] : std::vector<std::pair<std::string, bool>>{
           {"quantity", true}, {"IW_Col3", true}, {"ExOth2", true}, {"ItemDesc", true}, {"Net", false},
           {"Rate", false}, {"CGSTRt", false}, {"Gross", false}, {"SrNo", false}, {"ItemID", false},
           {"NoSuchColumn", false}}) {
    TDataSet line;
    for (const char* name : {"SrNo", "ItemID", "ItemDesc", "Quantity", "Rate", "Gross", "CGSTRt", "Net", "IW_Col3",
                             "ExOth2"})
      line.AddFieldDef(name, TFieldType::ftString);
    line.Open();
    TSaleTakaSettings s;
    s.totalField = field;
    const std::string told = DropRefusedTakaTargets(s, line, 1);
    EXPECT_EQ(s.totalField.empty(), !taken) << field;
    EXPECT_EQ(told.find("SubTotal2b") != std::string::npos, !taken) << field << ": " << told;
  }

  Setup({{"SubItemDetailRequire", "Yes"}, {"Column4", "Weight"}, {"SubTotal1a", "N"}, {"SubTotal1b", "Pcs"},
         {"SubTotal2a", "N"}, {"SubTotal2b", "Net"}});
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  std::vector<std::string> told;
  {
    TExpectBoxes boxes;
    boxes.Expect("");
    OnSheet([](TFormSaleTaka* d) { TypeAndClose(d, "5"); });
    TypeInCell(f.cxGrid1, "Cotton");
    told = boxes.Texts();
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("\"Net\""), std::string::npos) << told[0];
  EXPECT_EQ(f.qDetail.FieldByName("Pcs").AsFloat(), 1);
  EXPECT_NE(f.qDetail.FieldByName("Net").AsFloat(), 5);
  TypeInCell(f.cxGrid1, "2");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  QApplication::processEvents();
  // The next sheet says nothing more.
  OnSheet([](TFormSaleTaka* d) { TypeAndClose(d, "3"); });
  TypeInCell(f.cxGrid1, "Steel");
  EXPECT_EQ(f.qTaka.RecordCount(), 2);
  // Abandoning the bill abandons its pieces.
  Abandon(f);
  EXPECT_EQ(f.qTaka.RecordCount(), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleTkd"), 0);
}

TEST_F(SaleFormTaka, ASaveThatFailsWritesNeitherTheBillNorItsPieces) {
  Setup({{"SubItemDetailRequire", "YES"}, {"Column4", "Weight"}, {"SubTotal2a", "N"}, {"SubTotal2b", "Quantity"}});
  Data().ExecSQL(
      "CREATE TRIGGER taka_refused BEFORE INSERT ON trn_SaleTkd BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  OnSheet([](TFormSaleTaka* d) { TypeAndClose(d, "7.5"); });
  TypeInCell(f.cxGrid1, "Cotton");
  KeepQuantityAndRate(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect("", mrOk);  // the database's refusal
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleDetail"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleTkd"), 0);
  // The bill is still on screen with its piece; once the file takes it, all go in together.
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qTaka.RecordCount(), 1);
  Data().ExecSQL("DROP TRIGGER taka_refused");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT d.Quantity, t.Col4 FROM trn_SaleTkd t JOIN trn_Sale s ON s.mainID = t.ParentID"
                           " JOIN trn_SaleDetail d ON d.ParentID = s.mainID AND d.SrNo = t.SrNo"),
            "7.5|7.5");
  LeaveUntouched(f);
}

class SaleFormDelivery : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    System().ExecSQL("UPDATE mst_Firm4 SET O_IsDeliv = 'Yes' WHERE FirmID = 1");
    Data().ExecSQL(
        "INSERT INTO mst_ExParty (PartyName, FirmID, StateID, RegTypeID, IsSelect) VALUES ('Surat Depot', 1, '11', 'UE', 0)");
    depot = Count("SELECT max(mainID) FROM mst_ExParty");
  }
  static void OnAddress(std::function<void(TFormSalesDeliveryAddress*)> act) {
    test::WhenDialogShows([act = std::move(act)](QWidget* w) {
      auto* d = qobject_cast<TFormSalesDeliveryAddress*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      ASSERT_TRUE(FocusReaches(d->EditDAdd1));
      act(d);
    });
  }
  long long depot = 0;
};

TEST_F(SaleFormDelivery, ATypedAddressIsAskedForWhenNoConsigneeIsChosenAndComesBackWithTheBill) {
  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.grpDelivery->isVisible());
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  EXPECT_FALSE(f.cmbDelivery->isEnabled());
  Pick(f.cmbIsDAdd, "Yes");
  EXPECT_TRUE(f.cmbDelivery->isEnabled());
  {
    TNoDialog none;  // no address typed yet: the switch leads on to the consignees
    f.cmbDelivery->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(none.seen.isEmpty());
  }
  OnAddress([](TFormSalesDeliveryAddress* d) {
    EXPECT_EQ(d->windowTitle(), "Delivery Address...");
    test::TypeText(d->EditDAdd1, "Ravi Textiles");
    QTest::keyClick(d->EditDAdd1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d->EditDAdd[0]);
    test::TypeText(d->EditDAdd[0], "12 Mill Road");
    QTest::keyClick(d->EditDAdd[0], Qt::Key_Return);
    test::TypeText(d->EditDAdd[1], "Ring Road, Surat");
    test::SaveScreen(d, "TFormSalesDeliveryAddress");
    QTest::keyClick(d->EditDAdd[1], Qt::Key_Escape);
  });
  // The consignee list, dropped as its box was entered, left without a choice.
  if (test::TUserDriver::List()) test::TUserDriver::Esc();
  f.EditBillNo1->setFocus();
  QApplication::processEvents();
  // A typed delivery name closes the consignee list.
  EXPECT_FALSE(f.cmbDelivery->isEnabled());
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "2", "");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsDAdd, DAdd1, DAdd2, DAdd3, IFNULL(DAdd4, ''), IFNULL(DeliveryID, 0)"
                                   " FROM trn_Sale"),
            "Yes|Ravi Textiles|12 Mill Road|Ring Road, Surat||0");

  // Opened again, the switch left shows the address typed.
  LeaveUntouched(f);
  f._EditSearch->setFocus();
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.cmbDelivery->isEnabled());
  f.cmbIsDAdd->setFocus();
  QApplication::processEvents();
  std::string shown;
  OnAddress([&](TFormSalesDeliveryAddress* d) {
    shown = (d->EditDAdd1->text() + "/" + d->EditDAdd[0]->text() + "/" + d->EditDAdd[1]->text()).toStdString();
    QTest::keyClick(d->EditDAdd1, Qt::Key_Escape);
  });
  f.EditBillNo1->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(shown, "Ravi Textiles/12 Mill Road/Ring Road, Surat");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
}

TEST_F(SaleFormDelivery, ABillDeliveredToAConsigneeNeverAsksForAnAddress) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TNoDialog none;
  Pick(f.cmbIsDAdd, "Yes");
  Pick(f.cmbDelivery, "Surat");
  f.cmbIsDAdd->setFocus();  // the switch left with "Yes" and no typed name
  QApplication::processEvents();
  f.EditBillNo1->setFocus();
  QApplication::processEvents();
  Pick(f.cmbIsDAdd, "No");
  EXPECT_FALSE(f.cmbDelivery->isEnabled());
  Pick(f.cmbIsDAdd, "Yes");
  EXPECT_TRUE(f.cmbDelivery->isEnabled());
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "2", "");
  Save(f);
  EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(",").toStdString();
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsDAdd, IFNULL(DAdd1, ''), DeliveryID FROM trn_Sale"),
            "Yes||" + std::to_string(depot));
  LeaveUntouched(f);
}

}  // namespace
}  // namespace tarn
