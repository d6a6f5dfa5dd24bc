#include "gst/annual/Gstr4Year.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "gst/annual/CompositionFixture.h"
#include "gst/annual/FormGSTR4Y.h"
#include "gst/annual/WorkbookCellsTestSupport.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::CellOf;
using test::V;

// 2019-20 of a composition firm in Gujarat (state-list position 11): one
// document for each way a document reaches tables 4A to 4D and 6, and those
// that reach none.
class Gstr4Year : public test::TCompositionFixture {
 protected:
  void SetUp() override {
    TCompositionFixture::SetUp();
    OpenYear(2019);
    const int patel = Party("Patel Traders", "RR", "11", "24AAACP1234A1Z5");
    const int mumbai = Party("Mumbai Steels", "RR", "19", "27AAACM5555M1Z5", "", "IGST");
    const int wrong = Party("Wrong Number Co", "RR", "11", "24AAACB12X4B1Z5");
    const int ramesh = Party("Ramesh Kirana", "UE", "11", "", "ABCPR1234K");
    const int casual = Party("Shah Casual", "RC", "11", "24AAACS1234A1Z5");
    const int lorry = Party("Speed Lorry", "TR", "11", "24AAACT7777T1Z5");
    const int cart = Party("Hand Cart Transport", "TR", "11", "", "AAACT8888T");
    const int cash = Party("Cash", "");
    CashAccountList = "*" + std::to_string(cash) + "*";
    const int rice = Item("Rice", 1), sugar = Item("Sugar", 3);

    // Purchase bills. One supplier at 5, 18 and 18: two 4A rows, each bill's
    // round-off on its first line.
    Lines(Purc(patel, "GST", "A/1", 0.40, 50), {{1000, 2.5, 2.5, 0}});
    Lines(Purc(patel, "GST", "A/2", 0, 360), {{2000, 9, 9, 0}});
    Lines(Purc(patel, "GST", "A/3", -0.25, 180), {{1000, 9, 9, 0}});
    // Out of the state, its tax-free line under 00.00 (the round-off is the first line's).
    Lines(Purc(mumbai, "IGST", "M/9", 0.30, 360), {{3000, 0, 0, 12}, {100, 0, 0, 0}});
    Lines(Purc(patel, "GST", "A/4", 0, 0), {{700, 0, 0, 0}});  // a registered supplier's bill without tax
    Lines(Purc(wrong, "GST", "B/7", 0, 15), {{100, 2.5, 2.5, 0}, {200, 2.5, 2.5, 0}});
    // An unregistered supplier: the untaxed line is passed over, the round-off
    // goes with the taxed one; a bill of untaxed lines only adds nothing.
    Lines(Purc(ramesh, "GST", "R/1", 0.10, 20), {{50, 0, 0, 0}, {400, 2.5, 2.5, 0}});
    Lines(Purc(ramesh, "GST", "R/2", 0, 0), {{70, 0, 0, 0}});
    // A cash bill keyed by the walk-in GSTIN's characters 3 to 12.
    Lines(Purc(cash, "GST", "C/1", 0, 30, {{"cRegTypeID", V("UE")}, {"cStateID", V("11")},
                                           {"cGSTIN", V("24AAACK4444D1Z4")}}),
          {{600, 2.5, 2.5, 0}});
    Lines(Purc(patel, "COM", "A/5", 0, 10), {{100, 5, 5, 0}});
    Lines(Purc(patel, "URD", "A/6", 0, 10), {{100, 5, 5, 0}});
    Lines(Purc(patel, "GST", "A/7", 0, 10, {{"Flag", V("R")}}), {{100, 5, 5, 0}});

    // Other inward supplies.
    Supply(ramesh, "URD", 1, {{1000, 5, 0, 25, 25}});  // locked: 4C, with the bill and the payment
    Supply(ramesh, "URD", 0, {{900, 5, 0, 22.5, 22.5}});
    Supply(mumbai, "IOS", 0, {{5000, 18, 900, 0, 0}});  // import of services whatever the supplier
    Supply(patel, "GST", 0, {{800, 5, 0, 20, 20}});
    Supply(casual, "GST", 0, {{400, 5, 0, 10, 10}});
    Supply(lorry, "GST", 0, {{300, 5, 0, 7.5, 7.5}});
    Supply(cart, "GST", 0, {{150, 12, 0, 9, 9}});
    Supply(mumbai, "IGST", 0, {{600, 12, 72, 0, 0}});  // out of the state

    // Payments to unregistered parties; a general one is not GST.
    Payment(ramesh, "GST", 200, 5, 5);
    Payment(ramesh, "None", 999, 9, 9);

    // Sales of the GST mode: rate 1 of 1000 and 500, rate 3 of 1000.
    SaleBill("2019-09-01", "G", "S", {{rice, 1000}});
    SaleBill("2019-09-01", "G", "S", {{rice, 500}, {sugar, 1000}});
    SaleBill("2019-09-01", "G", "R", {{rice, 300}});
    SaleBill("2019-09-01", "V", "S", {{rice, 400}});
  }
  void TearDown() override {
    CashAccountList.clear();
    TCompositionFixture::TearDown();
  }
  int Party(const char* name, const char* reg, const char* state = "", const char* gstin = "", const char* pan = "",
            const char* taxType = "") {
    const int id = Account(name);
    Data().Execute("UPDATE mst_Party SET RegTypeID = :r, StateID = :s, GSTIN = :g, PAN = :p, TaxType = :t "
                   "WHERE mainID = :id",
                   {{":r", V(reg)}, {":s", V(state)}, {":g", V(gstin)}, {":p", V(pan)}, {":t", V(taxType)},
                    {":id", V(id)}});
    return id;
  }
  // Header tax of the bill: CGST + SGST + IGST.
  long long Purc(int party, const char* type, const char* no, double rOff, double tax, test::TColumnValues more = {}) {
    test::TColumnValues v = {{"BillDate", V("2019-06-01")}, {"PartyID", V(party)}, {"InvTypeID", V(type)},
                             {"BillNo1", V(no)},            {"ROff", V(rOff)},     {"CGST", V(tax)},
                             {"SGST", V(0.0)},              {"IGST", V(0.0)},      {"EntryMode", V("G")}};
    bool flagged = false;
    for (const auto& m : more) flagged |= m.first == "Flag";
    if (!flagged) v.push_back({"Flag", V("P")});
    v.insert(v.end(), more.begin(), more.end());
    return Doc("trn_Purc", v);
  }
  // Lines of gross, CGST, SGST and IGST rates; the amounts follow the rates.
  void Lines(long long bill, std::initializer_list<std::array<double, 4>> lines) {
    for (const auto& l : lines)
      Row("trn_PurcDetail", {{"ParentID", V(bill)}, {"Gross", V(l[0])}, {"CGSTRt", V(l[1])}, {"SGSTRt", V(l[2])},
                             {"IGSTRt", V(l[3])}, {"CGSTAmt", V(l[0] * l[1] / 100)},
                             {"SGSTAmt", V(l[0] * l[2] / 100)}, {"IGSTAmt", V(l[0] * l[3] / 100)},
                             {"CessAmt", V(0.0)}, {"ACessAmt", V(0.0)}});
  }
  // Lines of gross, rate, IGST, CGST, SGST.
  void Supply(int party, const char* type, int lock, std::initializer_list<std::array<double, 5>> lines) {
    const long long doc = Doc("trn_OI", {{"BillDate", V("2019-07-01")}, {"PartyID", V(party)}, {"InvTypeID", V(type)},
                                         {"IsLock", V(lock)}, {"BillNo1", V("OI")}});
    for (const auto& l : lines)
      Row("trn_OIDtl", {{"ParentID", V(doc)}, {"Gross", V(l[0])}, {"GSTRate", V(l[1])}, {"IGSTAmt", V(l[2])},
                        {"CGSTAmt", V(l[3])}, {"SGSTAmt", V(l[4])}, {"CessAmt", V(0.0)}});
  }
  void Payment(int party, const char* taxType, double amount, double cgst, double sgst) {
    Doc("trn_PayRec", {{"PayDate", V("2019-08-01")}, {"Tag", V("P")}, {"TaxType", V(taxType)}, {"R_U", V("U")},
                       {"PartyID", V(party)}, {"Amount", V(amount)}, {"CGSTRt", V(2.5)}, {"SGSTRt", V(2.5)},
                       {"IGSTRt", V(0.0)}, {"CGSTAmt", V(cgst)}, {"SGSTAmt", V(sgst)}, {"IGSTAmt", V(0.0)}});
  }
  TGstr4Year Process(std::vector<std::string>* progress = nullptr) {
    return ProcessGstr4Year(Data(), {1, 2019, "11", [](int id) { return IsCashAccount(id); }},
                            [progress](const std::string& text) {
                              if (progress) progress->push_back(text);
                            });
  }
  // A table's rows as "key|identity|supply|rate|gross|igst|cgst|sgst|cess" lines.
  static std::string Shown(const std::vector<TGstr4Row>& rows) {
    std::string text;
    for (const TGstr4Row& r : rows) {
      text += r.sKey + "|" + r.GSTIN + r.PAN + "|" + r.StateID + "|" + r.SupplyType + "|";
      for (double v : {r.Rate, r.Gross, r.IGST, r.CGST, r.SGST, r.Cess}) text += DisplayFigure(v, kPlain) + "|";
      text += "\n";
    }
    return text;
  }
};

TEST_F(Gstr4Year, TheYearsDocumentsFillTheFourInwardTablesAndTableSix) {
  std::vector<std::string> progress;
  const TGstr4Year y = Process(&progress);
  EXPECT_EQ(Shown(y.tB2BR1),
            "24AAACP1234A1Z505.00|24AAACP1234A1Z5|11|INTRA|5|1000.4|0|25|25|0|\n"
            "24AAACP1234A1Z518.00|24AAACP1234A1Z5|11|INTRA|18|2999.75|0|270|270|0|\n"
            "27AAACM5555M1Z512.00|27AAACM5555M1Z5|19|INTER|12|3000.3|360|0|0|0|\n"
            "27AAACM5555M1Z500.00|27AAACM5555M1Z5|19|INTER|0|100|0|0|0|0|\n"
            "24AAACB12X4B1Z505.00|24AAACB12X4B1Z5|11|INTRA|5|300|0|7.5|7.5|0|\n");
  EXPECT_EQ(Shown(y.tB2BR2),
            "24AAACP1234A1Z505.00|24AAACP1234A1Z5|11|INTRA|5|800|0|20|20|0|\n"
            "24AAACT7777T1Z505.00|24AAACT7777T1Z5|11|INTRA|5|300|0|7.5|7.5|0|\n"
            "27AAACM5555M1Z512.00|27AAACM5555M1Z5|19|INTER|12|600|72|0|0|0|\n");
  // The bill, the locked supply and the payment of one supplier at one rate: one row.
  EXPECT_EQ(Shown(y.tB2BU),
            "ABCPR1234K1105.00|ABCPR1234K|11|INTRA|5|1600.1|0|40|40|0|\n"
            "AAACK4444D1105.00|AAACK4444D|11|INTRA|5|600|0|15|15|0|\n"
            "AAACT8888T1112.00|AAACT8888T|11|INTRA|12|150|0|9|9|0|\n");
  EXPECT_EQ(Shown(y.tIOS), "1918.00||19||18|5000|900|0|0|0|\n");
  ASSERT_EQ(y.tOutward.size(), 2u);
  EXPECT_EQ(test::Figure(y.tOutward[0].Rate) + " " + test::Figure(y.tOutward[0].TOver) + " " +
                test::Figure(y.tOutward[0].CGST) + " " + test::Figure(y.tOutward[0].SGST),
            "1 1500 7.5 7.5");
  EXPECT_EQ(test::Figure(y.tOutward[1].Rate) + " " + test::Figure(y.tOutward[1].TOver), "3 1000");
  // One row a line of the bill with the invalid GSTIN.
  EXPECT_EQ(y.errors.Text(), "Purchase: Invalid GSTIN | B/7\nPurchase: Invalid GSTIN | B/7\n");
  // Ten purchase bills are read (returns and URD bills are not), eight supplies, one payment, two sales.
  EXPECT_EQ(progress.front(), "Purchase=0/10");
  EXPECT_EQ(std::count(progress.begin(), progress.end(), "Other Inward=7/8"), 1);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), "Payment=0/1"), 1);
  EXPECT_EQ(progress.back(), "Sale=1/2");
  // Run again, the same figures.
  EXPECT_EQ(Shown(Process().tB2BU), Shown(y.tB2BU));

  // Into the workbook: the rows of 4A to 4C counted; table 6's rate 3 has no row there.
  WriteTemplateFile(kGstr4YTemplate, Gstr4YTemplateSheets());
  TWorkbookEditor book(dir / "Template" / kGstr4YTemplate);
  progress.clear();
  const std::vector<TGstr4OutwardRow> left = FillGstr4YWorkbook(book, y, FirmGSTIN, "11", 2019, 2020,
                                                                [&](const std::string& t) { progress.push_back(t); });
  EXPECT_EQ(progress, (std::vector<std::string>{"B2B=0/5", "B2B=1/5", "B2B=2/5", "B2B=3/5", "B2B=4/5", "B2BRC=0/3",
                                                "B2BRC=1/3", "B2BRC=2/3", "B2BUR=0/3", "B2BUR=1/3", "B2BUR=2/3"}));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(test::Figure(left[0].Rate) + " " + test::Figure(left[0].TOver), "3 1000");
}

TEST(Gstr4Keys, RatesAreKeyedWithTwoDigitsEachSide) {
  const std::pair<double, const char*> cases[] = {{5, "05.00"}, {18, "18.00"}, {0.25, "00.25"}, {0, "00.00"}, {12.5, "12.50"}};
  for (const auto& [rate, key] : cases) EXPECT_EQ(Gstr4RateKey(rate), key) << rate;
}

TEST_F(Gstr4Year, ADocumentOfAPartyNoLongerInTheMastersIsToldAndLeftOut) {
  Data().ExecSQL("DELETE FROM trn_Purc");
  Data().ExecSQL("DELETE FROM trn_OI");
  Data().ExecSQL("DELETE FROM trn_PayRec");
  Data().ExecSQL("DELETE FROM trn_Sale");
  Lines(Purc(99999, "GST", "G/1", 0, 10), {{100, 5, 5, 0}});
  SaleBill("2019-09-01", "G", "S", {{99998, 400}});
  const TGstr4Year y = Process();
  EXPECT_TRUE(y.tB2BR1.empty());
  EXPECT_TRUE(y.tB2BU.empty());
  ASSERT_EQ(y.tOutward.size(), 1u);
  EXPECT_EQ(test::Figure(y.tOutward[0].Rate) + " " + test::Figure(y.tOutward[0].TOver), "0 400");
  EXPECT_EQ(y.errors.Text(), "Purchase: Party Not Found | G/1\nSale: Item Not Found | \n");
}

std::string Cells(TWorkbookReader& book, int sheet, int row, int to) {
  std::string text;
  for (int c = 2; c <= to; ++c) text += CellOf(book, sheet, row, c) + "|";
  return text;
}

TEST_F(Gstr4Year, TheScreenProcessesShowsTheSectionsAndTheirRowsKeepsTheTurnoverAndExports) {
  WriteTemplateFile(kGstr4YTemplate, Gstr4YTemplateSheets());
  {
    TFormGSTR4Y f(nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.EditYear->text(), "2019-2020");
    EXPECT_FALSE(f.ActExport->isEnabled());
    EXPECT_FALSE(f.cxDBTextEdit2->isEnabled());
    EXPECT_FALSE(f.grpSections->isVisible());
    // Process finds the invalid GSTIN: the list shows its two rows.
    int errorRows = -1;
    test::WhenDialogShows("FormGSTError", [&](QWidget* d) {
      errorRows = static_cast<TFormGSTError*>(d)->cxGridList->model()->rowCount();
      d->close();
    });
    test::PressKey(Qt::Key_P, Qt::AltModifier);  // the access key presses its button a moment later
    ASSERT_TRUE(test::WaitUntil([&] { return f.ActExport->isEnabled() && errorRows >= 0; }));
    EXPECT_EQ(errorRows, 2);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto section = [&](int row) {
      std::string text;
      for (int v = 0; v < f._TreeList->model()->columnCount(); ++v) {
        const int c = f._TreeList->horizontalHeader()->logicalIndex(v);
        if (!f._TreeList->isColumnHidden(c)) text += f._TreeList->model()->index(row, c).data().toString().toStdString() + "|";
      }
      return text;
    };
    EXPECT_EQ(section(0), "4A.Inward supplies received from a registered supplier (other than reverse charge)|"
                          "7400.45|360.00|302.50|302.50|0.00|");
    EXPECT_EQ(section(1).substr(section(1).find('|')), "|1700.00|72.00|27.50|27.50|0.00|");
    EXPECT_EQ(section(2).substr(section(2).find('|')), "|2350.10|0.00|64.00|64.00|0.00|");
    EXPECT_EQ(section(3).substr(section(3).find('|')), "|5000.00|900.00|||0.00|");
    EXPECT_EQ(section(4), "05.Summary of CMP-08||||||");
    EXPECT_EQ(section(5).substr(section(5).find('|')), "|2500.00||22.50|22.50||");

    // The preceding year's turnover, typed where Process put the cursor.
    ASSERT_EQ(QApplication::focusWidget(), f.cxDBTextEdit2);
    test::TypeText(f.cxDBTextEdit2, "2500000");
    test::PressKey(Qt::Key_Return);

    // 4C's rows from the section list.
    bool seen = false;
    test::WhenDialogShows("FormGSTR4YDetail", [&](QWidget* d) {
      auto* detail = qobject_cast<TFormGSTR4YDetail*>(d);
      ASSERT_NE(detail, nullptr);
      seen = true;
      EXPECT_EQ(detail->windowTitle(), "4C.Inward supplies received from an unregistered supplier");
      EXPECT_EQ(detail->cxPageControl1->count(), 1);
      EXPECT_EQ(detail->cxPageControl1->tabText(0), "4C. URP");
      EXPECT_EQ(detail->cxGrid->model()->rowCount(), 3);
      EXPECT_EQ(detail->cxGrid->model()->index(0, 0).data().toString(), "ABCPR1234K");
      EXPECT_EQ(detail->cxGrid->model()->index(0, GridColumnOf(detail->cxGrid, "SupplyType")).data().toString(),
                "Intra-State");
      for (const std::string& fault : test::ScreenFaults(detail)) ADD_FAILURE() << fault;
      EXPECT_EQ(detail->Totals->Total("Gross")->text(), "2350.10");
      EXPECT_EQ(detail->Totals->Total("CGST")->text(), "64.00");
      test::SaveScreen(detail, "TFormGSTR4YDetail");
      detail->reject();
    });
    f._TreeList->setFocus();
    f._TreeList->setCurrentIndex(f._TreeList->model()->index(0, 0));
    test::PressKey(Qt::Key_Down);
    test::PressKey(Qt::Key_Down);
    test::PressKey(Qt::Key_Return);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Section 05 has no rows to open.
    f._TreeList->setCurrentIndex(f._TreeList->model()->index(4, 0));
    test::PressKey(Qt::Key_Return);
    test::SaveScreen(&f, "TFormGSTR4Y");

    // The workbook; the rate-3 turnover has no row there and is told.
    test::ShellRecorder shell;
    test::TExpectBoxes boxes;
    boxes.Expect("Table 6 of the workbook has rows for the rates 0, 1, 2, 5 and 6 only; not written:\n"
                 "Rate 3 % : Turnover 1000.00",
                 mrOk);
    test::PressKey(Qt::Key_E, Qt::AltModifier);
    const std::filesystem::path target = dir / "Report" / "GSTR4_Yearly.xlsx";
    ASSERT_TRUE(test::WaitUntil([&] { return !boxes.Shown().empty(); }));
    ASSERT_EQ(f.LastWorkbook, target);
    EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
    TWorkbookReader book(target);
    struct TSheetRow {
      int sheet, row, lastColumn;
      const char* cells;  // from column B
    };
    const TSheetRow rows[] = {
        {2, 7, 3, "24AAAFT1234C1Z2|2019-20|"},
        {3, 7, 11, "24AAACP1234A1Z5|24-Gujarat|Intra-State|1000.4|5|0|25|25|0|Add|"},
        {3, 9, 11, "27AAACM5555M1Z5|24-Gujarat|Inter-State|3000.3|12|360|0|0|0|Add|"},
        {3, 11, 11, "24AAACB12X4B1Z5|24-Gujarat|Intra-State|300|5|0|7.5|7.5|0|Add|"},
        {3, 12, 11, "||||||||||"},
        {4, 8, 11, "24AAACT7777T1Z5|24-Gujarat|Intra-State|300|5|0|7.5|7.5|0|Add|"},
        {4, 9, 11, "27AAACM5555M1Z5|24-Gujarat|Inter-State|600|12|72|0|0|0|Add|"},
        {5, 7, 12, "ABCPR1234K|No|24-Gujarat|Intra-State|1600.1|5|0|40|40|0|Add|"},
        {5, 9, 12, "AAACT8888T|No|24-Gujarat|Intra-State|150|12|0|9|9|0|Add|"},
        {6, 7, 7, "27-Maharashtra|5000|18|900|0|Add|"},
        {6, 8, 7, "||||||"},
        // Table 6: rate 1's turnover in row 19; the other rates' rows keep the template's.
        {8, 18, 5, "1|Turnover at the composition rate|0||"},
        {8, 19, 5, "2|Turnover at the composition rate|1|1500|"},
        {8, 20, 5, "3|Turnover at the composition rate|2||"},
        {8, 21, 5, "4|Turnover at the composition rate|5||"},
        {8, 22, 5, "5|Turnover at the composition rate|6||"},
    };
    for (const TSheetRow& r : rows) EXPECT_EQ(Cells(book, r.sheet, r.row, r.lastColumn), r.cells) << r.sheet << "/" << r.row;
    // Table 6's rates are numbers shown "0.00", as the turnover beside them is a number.
    TWorkbookEditor cells(target);
    for (int row = 18; row <= 22; ++row) {
      EXPECT_TRUE(cells.Content(8, row, 4).number) << row;
      EXPECT_EQ(cells.Content(8, row, 4).format, "0.00") << row;
    }
    EXPECT_TRUE(cells.Content(8, 19, 5).number);
    EXPECT_EQ(CellOf(book, 1, 1, 1), "GSTR-4 (Annual Return) Excel Workbook Template");

    // Process again: the same rows, one turnover row; Esc closes and keeps the turnover.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::WhenDialogShows("FormGSTError", [](QWidget* d) { d->close(); });
    f.ActProcess->trigger();
    EXPECT_EQ(section(0).substr(section(0).find('|')), "|7400.45|360.00|302.50|302.50|0.00|");
    EXPECT_EQ(f.cxDBTextEdit2->text(), "2500000.00");
    f.cxDBTextEdit2->setFocus();
    f.cxDBTextEdit2->selectAll();
    test::TypeText(f.cxDBTextEdit2, "3000000");  // pending when the form closes
    f.activateWindow();
    test::PressKey(Qt::Key_Escape);
  }
  EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G4_TO WHERE FirmID = 1 AND FinYearID = 2019")), 1);
  EXPECT_EQ(ValueToDouble(Data().Scalar("SELECT TO1 FROM G4_TO WHERE FirmID = 1 AND FinYearID = 2019")), 3000000);
  // The next opening shows it once processed.
  TFormGSTR4Y again(nullptr);
  test::WhenDialogShows("FormGSTError", [](QWidget* d) { d->close(); });
  again.ActProcess->trigger();
  EXPECT_EQ(again.cxDBTextEdit2->text(), "3000000.00");
}

}  // namespace
}  // namespace tarn
