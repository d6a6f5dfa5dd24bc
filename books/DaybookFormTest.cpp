// The day book screen driven as a user drives it: the firm's column order,
// a change of period from the keyboard, the rows' colours, the print options
// and the printed day book through TarnRep to a PDF, read back.
#include "books/DaybookForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/LedgerPrintFixture.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::V;

class DaybookForm : public test::TLedgerBookFixture {
 protected:
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    BuildGroupFamilies();
    test::InstallReportPrinter(dir.path());
    System().ExecSQL("DELETE FROM mst_Firm4 WHERE FirmID = 1");
    System().ExecSQL("UPDATE mst_Firm SET Address1 = 'Ring Road', CityName = 'Surat', PinCode = '395002', "
                     "PhoneNo = '0261-2400000' WHERE FirmID = 1");
    Opening(CashAccountID, 5000, "Dr");
    Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-01")},
                           {"SrNo1", V("R1")}, {"BankCashID", V(CashAccountID)}, {"PartyID", V(ravi)},
                           {"Amount", V(1000.0)}, {"Net", V(1000.0)}, {"IsAudit", V(1)}});
    Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-01")},
                           {"SrNo1", V("P1")}, {"BankCashID", V(CashAccountID)}, {"PartyID", V(rent)},
                           {"Amount", V(7000.0)}, {"Net", V(7000.0)}});
    Voucher("trn_Sale", {{"BillDate", V("2024-07-15")}, {"BillNo1", V("S/9")}, {"PartyID", V(ravi)},
                         {"DrCr", V("Cash")}, {"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)},
                         {"Net", V(1180.0)}});
  }
  void TearDown() override {
    ReportFolder.clear();
    TLedgerBookFixture::TearDown();
  }
  long long Count(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }
  static QString Cell(TFormDaybook& f, int row, const char* field) {
    return f.Grid.data(f.Grid.index(row, f.Grid.ColumnOf(field)), Qt::DisplayRole).toString();
  }
};

TEST_F(DaybookForm, TheFirmsColumnOrderAPeriodFromTheKeyboardAndThePrintedBook) {
  System().ExecSQL("INSERT INTO mst_Firm4 (FirmID, CrDr) VALUES (1, 'Debit-Credit')");
  Row("trn_Setup", {{"SetupID", V(3)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  TFormDaybook f(nullptr);
  FormDaybook = &f;
  struct TClear {
    ~TClear() { FormDaybook = nullptr; }
  } clear;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The whole year: opening, the receipt's and payment's party legs, the sale's income and taxes, closing.
  EXPECT_EQ(f.EditOpening->text(), "5000.00");
  EXPECT_EQ(f.EditClosing->text(), "180.00");
  EXPECT_LT(f.Grid.ColumnOf("Debit"), f.Grid.ColumnOf("Credit"));  // the firm reads Debit first
  ASSERT_EQ(f.Grid.rowCount(), 7);
  EXPECT_EQ(Cell(f, 0, "PartyName"), "OPENING B/F");
  EXPECT_EQ(Cell(f, 0, "Credit"), "5000.00");
  EXPECT_EQ(Cell(f, 1, "PartyName"), "Ravi Traders");
  EXPECT_EQ(Cell(f, 1, "Type"), "CREC");
  EXPECT_EQ(Cell(f, 2, "PartyName"), "Rent A/c.");
  EXPECT_EQ(Cell(f, 2, "Debit"), "7000.00");
  EXPECT_EQ(Cell(f, 6, "PartyName"), "CLOSING C/F");
  EXPECT_EQ(Cell(f, 6, "Debit"), "180.00");
  EXPECT_EQ(f.EditTotalCredit->text(), f.EditTotalDebit->text());
  EXPECT_EQ(f.EditTotalCredit->text(), "7180.00");
  // Each sum stands under its column, as wide as it.
  QApplication::processEvents();
  for (const auto& [box, field] : {std::pair{f.EditTotalCredit, "Credit"}, std::pair{f.EditTotalDebit, "Debit"}}) {
    const int c = f.Grid.ColumnOf(field);
    const QHeaderView* header = f.cxGridList->horizontalHeader();
    const QPoint column = f.cxGridList->viewport()->mapTo(&f, QPoint(header->sectionViewportPosition(c), 0));
    EXPECT_NEAR(box->mapTo(&f, QPoint()).x(), column.x(), 1) << field;
    EXPECT_EQ(box->width(), header->sectionSize(c)) << field;
  }
  // Opening and closing maroon, an audited voucher's leg yellow, the others white.
  auto background = [&](int row) {
    return f.Grid.data(f.Grid.index(row, 0), Qt::BackgroundRole).value<QBrush>().color();
  };
  EXPECT_EQ(background(0), QColor(128, 0, 0));
  EXPECT_EQ(background(1), QColor(255, 255, 0));
  EXPECT_EQ(background(2), QColor(255, 255, 255));
  EXPECT_EQ(f.lblHelp->text(),
            "F2=Change Period, Ins=Add New Transaction, Del=Delete Transaction, Space=Audit/Un-Audit  ");
  test::SaveScreen(&f, "TFormDaybook");

  // F2, then June alone: leaving the To date builds the book again.
  QTest::keyClick(f.cxGridList, Qt::Key_F2);
  ASSERT_EQ(QApplication::focusWidget(), f.cxDateFrom);
  f.cxDateFrom->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(f.cxDateFrom, "01062024");
  QTest::keyClick(f.cxDateFrom, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.cxDateTo);
  f.cxDateTo->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(f.cxDateTo, "30062024");
  QTest::keyClick(f.cxDateTo, Qt::Key_Tab);
  EXPECT_EQ(f.cxDateFrom->date(), QDate(2024, 6, 1));
  EXPECT_EQ(f.cxDateTo->date(), QDate(2024, 6, 30));
  EXPECT_EQ(f.Grid.rowCount(), 4);
  EXPECT_EQ(f.EditClosing->text(), "-1000.00");
  EXPECT_EQ(Cell(f, 3, "Credit"), "1000.00");  // cash overdrawn: the closing in the credit

  // The printed day book of June through the report printer.
  f.ActPreview->trigger();
  const fs::path pdf = fs::path(ReportFolder) / "DAYBOOK.PDF";
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const QString text = PdfText(pdf);
  // Both sides side by side, each amount before its particulars, the total under both.
  for (const char* part : {"Shree Traders", "Ring Road", "Surat : 395002", "Phone No.: 0261-2400000",
                           "Daybook As On Date 01-06-2024", "CREDIT PARTICULARS DEBIT PARTICULARS",
                           "5000.00 CR Opening Balance 7000.00 Rent A/c.", "1000.00 Ravi Traders", "Vou.No.:R1",
                           "Vou.No.:P1", "6000.00", "1000.00 DR Closing Balance", "7000.00 7000.00", "Page: 1 of 1"})
    EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));  // the print data lived for the run only
}

// The day book's print data of the whole year: the cash carried from day to
// day, the vouchers' legs by their side, with the number and date lines.
TEST_F(DaybookForm, ThePrintDataOfTheYearIsTheGoldenFile) {
  Row("trn_Setup", {{"SetupID", V(3)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  TDayBook book(Data());
  ASSERT_TRUE(book.Refresh(FinYearStart, FinYearEnd));
  TPrintDataWriter data;
  book.WritePrintData(data);
  const std::string expected = test::Golden("DayBook_Year.golden");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(test::Lines(data), expected) << test::FirstDifference(test::Lines(data), expected);
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(data.Bytes())).empty());
}

TEST_F(DaybookForm, AnEmptyColumnOrderReadsCreditFirstAndAWrongPeriodKeepsTheRows) {
  TFormDaybook f(nullptr);
  EXPECT_EQ(f.ColumnOrder, "Credit-Debit");
  EXPECT_LT(f.Grid.ColumnOf("Credit"), f.Grid.ColumnOf("Debit"));
  ASSERT_EQ(f.Grid.rowCount(), 7);
  f.cxDateFrom->setDate(QDate(2024, 9, 1));
  f.cxDateTo->setDate(QDate(2024, 8, 1));
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Date Range", mrOk);
    f.ActRefresh->trigger();
  }
  EXPECT_EQ(f.Grid.rowCount(), 7);
  EXPECT_EQ(f.EditClosing->text(), "180.00");
}

// Del and Space on the day book's rows: the audited receipt refused, its mark
// taken away, then the receipt deleted and the book rebuilt without it.
TEST_F(DaybookForm, DelRefusesAnAuditedVoucherAndSpaceTakesTheMarkAway) {
  TFormDaybook f(nullptr);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(Cell(f, 1, "BillNo"), "R1");
  f.cxGridList->setFocus();
  f.cxGridList->setCurrentIndex(f.Grid.index(1, 0));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kAuditedEntryCanNotDelete, mrOk);
    QTest::keyClick(f.cxGridList, Qt::Key_Delete);
  }
  QTest::keyClick(f.cxGridList, Qt::Key_Space);
  EXPECT_EQ(f.cxGridList->currentIndex().row(), 2);  // on to the next row
  EXPECT_EQ(Count("SELECT IsAudit FROM trn_PayRec WHERE SrNo1 = 'R1'"), 0);
  f.cxGridList->setCurrentIndex(f.Grid.index(1, 0));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteFromBook, mrOk).Expect(kSuccessfullyDelete, mrOk);
    QTest::keyClick(f.cxGridList, Qt::Key_Delete);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_PayRec WHERE SrNo1 = 'R1'"), 0);
  EXPECT_EQ(Cell(f, 1, "BillNo"), "P1");
  EXPECT_EQ(f.EditClosing->text(), "-820.00");
  // The opening and closing rows stand for no voucher.
  f.cxGridList->setCurrentIndex(f.Grid.index(0, 0));
  QTest::keyClick(f.cxGridList, Qt::Key_Delete);
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  EXPECT_EQ(f.Grid.rowCount(), 6);
}

}  // namespace
}  // namespace tarn
