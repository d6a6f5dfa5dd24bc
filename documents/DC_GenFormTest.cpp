// The general delivery challan and the proforma invoice typed as a user
// does, and a proforma turned into a sale bill through the challan
// selection: merged into the bill's lines, taken by the bill's save, locked
// while billed and free again once the bill is deleted.
#include <gtest/gtest.h>

#include "testsupport/ChallanFormFixture.h"
#include "documents/ChallanSelectionForm.h"
#include "documents/DC_GenForm.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/SalePartyRules.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Errors.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class DC_GenForm : public test::ChallanFormFixture {
 protected:
  void TearDown() override {
    ClearDocumentServices();
    ChallanFormFixture::TearDown();
  }
  // A stored challan of the local party with its lines (item, quantity, rate, description),
  // taxed as the challan form taxes them: half the item's rate each as central and state tax.
  long long AddChallan(const std::string& tag, const std::string& no,
                       std::vector<std::tuple<long long, double, double, std::string>> lines) {
    const QDate date(2025, 2, 1);
    Data().Execute("INSERT INTO trn_DC (FirmID, FinYearID, Tag, BillNo1, BillDate, PartyID, InvTypeID, LinkCode1,"
                   " LinkCode2) VALUES (1, 2024, :t, :n, :d, :p, 'GST', '', 0)",
                   {{":t", tag}, {":n", no}, {":d", std::string("2025-02-01")}, {":p", TValue{local}}});
    const long long id = ValueToInteger(Data().Scalar("SELECT max(mainID) FROM trn_DC"));
    double amount = 0, tax = 0;
    for (const auto& [item, quantity, rate, desc] : lines) {
      const double gross = R2(quantity * rate), half = ItemGSTRateOn(static_cast<int>(item), date) / 2;
      const double each = R2(gross * half / 100);
      amount += gross;
      tax += each;
      Data().Execute("INSERT INTO trn_DCDtl (ParentID, ItemID, Quantity, Rate, Amount, Gross, CGSTRt, CGSTAmt, SGSTRt,"
                     " SGSTAmt, Net, ItemDesc) VALUES (:c, :i, :q, :r, :g, :g, :h, :e, :h, :e, :net, :d)",
                     {{":c", TValue{id}}, {":i", TValue{item}}, {":q", TValue{quantity}}, {":r", TValue{rate}},
                      {":g", TValue{gross}}, {":h", TValue{half}}, {":e", TValue{each}}, {":net", TValue{gross + 2 * each}},
                      {":d", desc}});
    }
    Data().Execute("UPDATE trn_DC SET Amount = :a, Gross = :a, CGST = :t, SGST = :t, IGST = 0, ROff = 0, Net = :n"
                   " WHERE mainID = :id",
                   {{":a", TValue{amount}}, {":t", TValue{tax}}, {":n", TValue{amount + 2 * tax}}, {":id", TValue{id}}});
    return id;
  }
  static std::string SaleLines(TFormSale& f) {
    std::string s;
    for (f.qDetail.First(); !f.qDetail.Eof(); f.qDetail.Next())
      s += (s.empty() ? "" : "; ") + std::to_string(f.qDetail["ItemID"].AsInteger()) + " " +
           FormatFloat("0.000", f.qDetail["Quantity"].AsFloat()) + " @" + FormatFloat("0.00", f.qDetail["Rate"].AsFloat()) +
           " " + f.qDetail["IW_Col1"].AsString() + "/" + f.qDetail["ItemDesc"].AsString();
    return s;
  }
};

TEST_F(DC_GenForm, AGeneralChallanIsTypedAndTheNextTakesTheFollowingNumber) {
  TFormDC_Gen f(nullptr, "G");
  EXPECT_EQ(f.windowTitle(), "Delivery Challan (General)");
  StartChallan(f, "GST", "Local");
  EXPECT_EQ(f.EditBillNo1->text(), "");  // the first of the year is the user's to type
  EXPECT_EQ(f.cmbBook, nullptr);  // these challans have no book
  TypeLine(f, "Steel", "2", "");
  TypeLine(f, "Cotton", "1.5", "80");
  EXPECT_EQ(Cell(f, 0, "Rate"), "50.00");
  EXPECT_EQ(Cell(f, 0, "CGSTRt"), "2.500");  // 5 % on the year's last day
  EXPECT_EQ(Cell(f, 1, "Net"), "134.40");
  EXPECT_FALSE(f.ColumnShown("IGSTRt"));
  EXPECT_FALSE(f.ColumnShown("Gross"));  // the firm adjusts no lines
  EXPECT_FALSE(f.ColumnShown("TotalAdjust"));
  EXPECT_TRUE(f.ColumnShown("Amount"));  // the line's value shows all the same
  EXPECT_EQ(Cell(f, 0, "Amount"), "100.00");
  EXPECT_EQ(f.EditTotNet->text(), "239.40");
  f.EditBillNo1->setFocus();
  QTest::keyClicks(f.EditBillNo1, "dc/009");
  test::SaveScreen(&f, "TFormDC_Gen");
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT Tag, BillNo1, IsSelect, Amount, CGST, SGST, IGST, Net FROM trn_DC"),
            "G|DC/009|1|220|9.7|9.7|0|239.4");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DCDtl"), "2");
  // Save opened the next challan on the following number; the same number again is refused.
  EXPECT_EQ(f.EditBillNo1->text(), "DC/010");
  Pick(f.cmbParty, "Local");
  {
    TExpectBoxes boxes;  // told at once; the save would refuse it
    boxes.Expect(kIntraStateFound, mrOk);
    Pick(f.cmbInvType, "IGST");
  }
  Pick(f.cmbInvType, "GST");
  f.cxGrid1->setFocus();
  TypeLine(f, "Steel", "1", "");
  f.EditBillNo1->setFocus();
  f.EditBillNo1->selectAll();
  QTest::keyClicks(f.EditBillNo1, "DC/009");
  SaveChallan(f, {kDuplicateChallanNo});
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "1");
  // A date past the year is told on leaving the box, which keeps the cursor, and refused by the save.
  f.EditBillDate->setFocus();
  f.EditBillDate->setDate(QDate(2025, 4, 1));
  EXPECT_EQ(f.lblDay->text(), "Tue");
  {
    TExpectBoxes boxes;
    boxes.Expect(kChallanInvalidDate, mrOk);
    f.cmbParty->setFocus();
    QApplication::processEvents();
  }
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.EditBillDate; }));
  f.EditBillNo1->selectAll();
  QTest::keyClicks(f.EditBillNo1, "DC/010");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect(kChallanInvalidDate, mrOk);
    f.btnSave->click();
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_DC"), "1");
}

// A general challan's or a proforma's tax type may still change once it has
// lines: the new type shows its own tax columns and is checked against the
// party's state, and the lines already typed keep the taxes they were given
// until they are changed.
TEST_F(DC_GenForm, TheTaxTypeMayChangeWhileTheChallanHasLinesWhichKeepTheirTaxes) {
  for (const char* mode : {"G", "P"}) {
    SCOPED_TRACE(mode);
    TFormDC_Gen f(nullptr, mode);
    StartChallan(f, "GST", "Local");
    TypeLine(f, "Steel", "2", "");  // 100.00 at 5 %: 2.50 central and 2.50 state tax
    f.EditRemark->setFocus();       // the line taken
    QApplication::processEvents();
    ASSERT_EQ(f.qDetail.RecordCount(), 1);
    EXPECT_TRUE(f.cmbInvType->isEnabled());
    {
      TExpectBoxes boxes;  // told at once; the save would refuse it
      boxes.Expect(kIntraStateFound, mrOk);
      Pick(f.cmbInvType, "IGST");
    }
    EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "IGST");
    EXPECT_TRUE(f.ColumnShown("IGSTAmt"));
    EXPECT_FALSE(f.ColumnShown("CGSTAmt"));
    EXPECT_EQ(Cell(f, 0, "CGSTAmt"), "2.50");
    EXPECT_EQ(Cell(f, 0, "IGSTAmt"), "0.00");
    EXPECT_EQ(Cell(f, 0, "Net"), "105.00");
    EXPECT_EQ(f.EditTotNet->text(), "105.00");
    Pick(f.cmbInvType, "GST");  // back, accepted
    EXPECT_TRUE(f.ColumnShown("CGSTAmt"));
    Abandon(f);
  }
}

TEST_F(DC_GenForm, AGeneralChallanBecomesASaleBillThroughTheChallanSelectionAndAProformaIsNotOffered) {
  RegisterChallanSelectionForm();
  {
    TFormDC_Gen p(nullptr, "P");
    EXPECT_EQ(p.windowTitle(), "Proforma Invoice");
    EXPECT_EQ(p.lblBillNo->text(), "Proforma No.");
  }
  {
    TFormDC_Gen g(nullptr, "G");
    StartChallan(g, "GST", "Local");
    TypeLine(g, "Cotton", "3", "");
    TypeLine(g, "Steel", "2", "45");
    g.EditBillNo1->setFocus();
    QTest::keyClicks(g.EditBillNo1, "DC/1");
    SaveChallan(g);
  }
  const long long challan = ValueToInteger(Data().Scalar("SELECT mainID FROM trn_DC WHERE Tag = 'G'"));
  // A proforma only offers the goods: the sale takes the goods sent under a general challan.
  AddChallan("P", "PI/1", {{bowl, 1, 45, "loose"}});
  long long saleID = 0;
  {
    TFormSale f(nullptr, "S");
    FormSale = &f;
    StartLocalBill(f);
    test::WhenDialogShows([&](QWidget* w) {
      auto* d = qobject_cast<TFormChallanSelection*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->qHelp.RecordCount(), 1);  // the party's free general challan, no proforma
      d->cxGrid->setFocus();
      d->cxGrid->setCurrentIndex(d->cxGrid->model()->index(0, 2));
      QTest::keyClick(d->cxGrid, Qt::Key_Space);  // marked ...
      QTest::keyClick(d->cxGrid, Qt::Key_Space);  // ... unmarked again
      EXPECT_EQ(d->EditTotal->text(), "0.00");
      QTest::keyClick(d->cxGrid, Qt::Key_Space);
      EXPECT_EQ(d->qHelp["BillNo1"].AsString(), "DC/1");
      EXPECT_EQ(d->EditTotal->text().toStdString(),
                FormatFloat("0.00", ValueToDouble(Data().Scalar("SELECT Net FROM trn_DC WHERE Tag = 'G'"))));
      test::SaveScreen(d, "TFormChallanSelection");
      QTest::keyClick(d->cxGrid, Qt::Key_Escape);
    });
    {
      TExpectBoxes boxes;
      boxes.Expect(kChallanMerge, mrOk);
      QTest::mouseClick(f.btnLoad, Qt::LeftButton);
    }
    EXPECT_EQ(f.SelectedChallanIDs, std::vector<long long>{challan});
    // The bill computes its own lines from the item, rate and quantity.
    EXPECT_EQ(SaleLines(f), std::to_string(yarn) + " 3.000 @100.00 /; " + std::to_string(bowl) + " 2.000 @45.00 /");
    EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 300 * 1.12 + 90 * 1.05);
    Save(f);
    saleID = ValueToInteger(Data().Scalar("SELECT max(mainID) FROM trn_Sale"));
  }
  FormSale = nullptr;
  EXPECT_EQ(Rows("SELECT BillNo1, LinkCode1, LinkCode2 = " + std::to_string(saleID) + " FROM trn_DC ORDER BY mainID"),
            "DC/1|S|1; PI/1||0");
  {
    // Billed, the challan can be neither changed nor deleted.
    TFormDC_Gen g(nullptr, "G");
    ShowForm(g);
    TExpectBoxes boxes;
    boxes.Expect("This Challan Is Link In Sales, You Can Not Delete", mrOk);
    g.actDelete->trigger();
    g.actEdit->trigger();
    boxes.Expect("This Challan Is Link In Sales, You Can Not Edit", mrOk);
    EXPECT_THROW(g.qMain.Edit(), EAbort);
  }
  {
    TFormSale f(nullptr, "S");
    Show(f);
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Rows("SELECT BillNo1, LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID"), "DC/1||0; PI/1||0");
}

TEST_F(DC_GenForm, MergedLinesJoinByItemAndRateOrStayOnePerChallanLine) {
  const long long a = AddChallan("G", "DC/1", {{yarn, 5, 10, "first"}, {bowl, 2, 20, "bowls"}});
  const long long b = AddChallan("G", "DC/2", {{yarn, 7.5, 10, "second"}, {yarn, 1, 12, "dearer"}});
  const struct {
    bool merge;
    const char* lines;
  } cases[] = {
      {true, "Y 13.500 @10.00 /; B 2.000 @20.00 /; Y 1.000 @12.00 /"},
      {false, "Y 1.000 @10.00 /; Y 5.000 @10.00 DC/1/first; B 2.000 @20.00 DC/1/bowls; "
              "Y 7.500 @10.00 DC/2/second; Y 1.000 @12.00 DC/2/dearer"},
  };
  for (const auto& c : cases) {
    TFormSale f(nullptr, "S");
    StartLocalBill(f);
    SaleFormFixture::TypeLine(f, "Cotton", "1", "10");  // a line of the bill already: merged lines add to it
    for (long long id : {a, b})
      MergeChallanLines(Data(), id, ValueToString(Data().Scalar("SELECT BillNo1 FROM trn_DC WHERE mainID = :i",
                                                                {{":i", TValue{id}}})),
                        f.qDetail, c.merge);
    std::string lines = SaleLines(f);
    for (auto [id, letter] : {std::pair{yarn, "Y"}, std::pair{bowl, "B"}}) {
      const std::string key = std::to_string(id) + " ";
      for (size_t at = lines.find(key); at != std::string::npos; at = lines.find(key, at + 1))
        if (at == 0 || lines[at - 1] == ' ') lines.replace(at, key.size(), std::string(letter) + " ");
    }
    EXPECT_EQ(lines, c.lines) << c.merge;
    Abandon(f);
  }
}

// Lines merge only at the same rate: a rate apart by less than a paisa stays apart.
TEST_F(DC_GenForm, MergedLinesJoinOnlyAtTheSameRate) {
  const long long a = AddChallan("G", "DC/1", {{yarn, 5, 10, "first"}});
  const long long b = AddChallan("G", "DC/2", {{yarn, 2, 10.004, "second"}, {yarn, 1, 10, "third"}});
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  for (long long id : {a, b})
    MergeChallanLines(Data(), id, ValueToString(Data().Scalar("SELECT BillNo1 FROM trn_DC WHERE mainID = :i",
                                                              {{":i", TValue{id}}})),
                      f.qDetail, true);
  std::vector<std::string> lines;
  for (f.qDetail.First(); !f.qDetail.Eof(); f.qDetail.Next())
    lines.push_back(f.qDetail["Quantity"].AsString() + " @" + f.qDetail["Rate"].AsString());
  EXPECT_EQ(lines, (std::vector<std::string>{"6 @10", "2 @10.004"}));
  Abandon(f);
}

// Save & Print on both kinds: the challan just saved to its printing once asked.
// A party without a registration type is told only in GST mode and only when
// chosen (a firm paying VAT on non-GST goods is not asked); the save takes it.
TEST_F(DC_GenForm, SaveAndPrintPrintsTheChallanJustSavedAndAnUnregisteredPartyIsToldOnlyInGSTMode) {
  Data().Execute("UPDATE mst_Party SET RegTypeID = '' WHERE PartyName = 'Local Traders'");
  std::vector<std::string> printed;
  RegisterChallanPrinting([&](QWidget*, const TChallanPrinting& a) {
    printed.push_back(a.Mode + "|" + std::to_string(a.MainID));
  });
  struct Case {
    const char* mode;
    const char* taxMode;
    const char* isPP;
    bool told;
  };
  for (const Case& c : {Case{"G", "GST", "No", true}, Case{"P", "GST", "No", true}, Case{"G", "VAT", "No", false},
                        Case{"P", "NONE", "No", false}, Case{"G", "GST", "Yes", false}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.taxMode + " IsPP " + c.isPP);
    TaxMode = c.taxMode;
    System().Execute("DELETE FROM mst_Firm4 WHERE FirmID = 1");
    System().Execute("INSERT INTO mst_Firm4 (FirmID, IsPP) VALUES (1, :p)", {{":p", std::string(c.isPP)}});
    printed.clear();
    TFormDC_Gen f(nullptr, c.mode);
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ActSaveNPrint->isEnabled());
    Pick(f.cmbInvType, "GST");
    {
      TExpectBoxes boxes;
      if (c.told) boxes.Expect(kRegTypeNotDefined, mrOk);
      Pick(f.cmbParty, "Local");
    }
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    TypeLine(f, "Steel", "2", "");
    f.EditBillNo1->setFocus();
    QTest::keyClicks(f.EditBillNo1, "X/1");
    if (std::string(c.mode) == "G" && std::string(c.taxMode) == "GST" && std::string(c.isPP) == "No")
      test::SaveScreen(&f, "TFormDC_Gen-SaveNPrint");
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrOk);
      boxes.Expect(kPrintThisBill, mrOk);
      f.btnSaveNPrint->setFocus();
      f.btnSaveNPrint->click();
    }
    const std::string saved = Rows("SELECT max(mainID) FROM trn_DC");
    EXPECT_EQ(printed, std::vector<std::string>{std::string(c.mode) + "|" + saved});
    EXPECT_TRUE(f.ProcessTabShowing());  // on to the next challan
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
    Data().Execute("DELETE FROM trn_DCDtl");
    Data().Execute("DELETE FROM trn_DC");
  }
  TaxMode = "GST";
}

// A new challan starts in its header, telling nothing, also after one given up
// while its lines had the focus (the page shown gives the focus back to them first).
TEST_F(DC_GenForm, ANewChallanAfterOneGivenUpInItsLinesStartsInItsHeader) {
  TFormDC_Gen f(nullptr, "G");
  ShowForm(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  QWidget* first = QApplication::focusWidget();  // where a new challan starts
  ASSERT_NE(first, nullptr);
  {
    TExpectBoxes none;
    Pick(f.cmbInvType, "GST");
    Pick(f.cmbParty, "Local");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  auto inLines = [&f] {
    QWidget* w = QApplication::focusWidget();
    return w && (w == f.cxGrid1 || f.cxGrid1->isAncestorOf(w));
  };
  ASSERT_TRUE(inLines());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  {
    TExpectBoxes none;  // "Please Select Party First" is not told
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    QTest::qWait(50);
  }
  EXPECT_EQ(QApplication::focusWidget(), first);
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

}  // namespace
}  // namespace tarn
