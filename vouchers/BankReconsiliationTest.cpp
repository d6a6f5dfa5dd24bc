// The bank reconciliation of a bank book worked out by hand: vouchers before
// the period cleared and not, the period's payments, receipts, a tax payment,
// a contra and a split journal, a note that gives no row, the clear dates set
// and taken back and stored at once.
#include <gtest/gtest.h>

#include "books/LedgerSumForm.h"
#include "framework/FormRegistry.h"
#include "vouchers/BankReconsiliation.h"
#include "vouchers/BankReconsiliationForm.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

class BankReconsiliationBook : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    // Before June: a payment the bank showed in May, a receipt it has not shown.
    PayRec("P", "CP/1", "2024-05-10", creditor, 1000, "2024-05-12");
    PayRec("R", "CR/1", "2024-05-20", debtor, 500, "");
    // June: a cheque paid on Sunday the 2nd against a bill, a receipt the same day cleared on the 5th.
    const long long rent = PayRec("P", "CP/2", "2024-06-02", creditor, 300, "", "Rent", "111", "2024-06-01");
    Data().Execute("INSERT INTO trn_PayRecAdj (ParentID, ModuleName, ModuleNo, Amount) VALUES (:p, 'P', 'P/7', 300)",
                   {{":p", TValue{rent}}});
    PayRec("R", "CR/2", "2024-06-02", debtor, 800, "2024-06-05");
    Data().Execute(
        "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, TaxType, SrNo1, PayDate, BankCashID, T_CGST, T_SGST, Net)"
        " VALUES (1, 2024, 'P', 'Tax', 'TP/1', '2024-06-10', :b, 900, 900, 1800)",
        {{":b", TValue{bank}}});
    Journal("CNTR", "C/1", "2024-06-15", 2000, 2000, {{bank, "Dr", 2000}, {cash, "Cr", 2000}});
    // The bank alone against two accounts: a row for each.
    Journal("JRNL", "J/1", "2024-06-20", 1500, 1500, {{bank, "Dr", 1500}, {debtor, "Cr", 1000}, {creditor, "Cr", 500}});
    // A debit note on the bank is no bank line.
    Journal("DBNT", "DN/1", "2024-06-25", 50, 50, {{creditor, "Dr", 50}, {bank, "Cr", 50}});
    PayRec("P", "CP/3", "2024-06-30", creditor, 100, "");
    PayRec("P", "CP/4", "2024-07-01", creditor, 700, "");  // after the period
  }
  long long PayRec(const char* tag, const char* no, const char* date, long long party, double net, const char* clear,
                   const char* remark = "", const char* chq = "", const char* chqDate = "") {
    Data().Execute(
        "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, SrNo1, PayDate, PartyID, BankCashID, Net, ClearDate, Remark1,"
        " ChqNo, ChqDate) VALUES (1, 2024, :t, :n, :d, :p, :b, :a, NULLIF(:c, ''), :r, :q, NULLIF(:qd, ''))",
        {{":t", std::string(tag)}, {":n", std::string(no)}, {":d", std::string(date)}, {":p", TValue{party}},
         {":b", TValue{bank}}, {":a", TValue{net}}, {":c", std::string(clear)}, {":r", std::string(remark)},
         {":q", std::string(chq)}, {":qd", std::string(chqDate)}});
    return Data().LastInsertRowId();
  }
  struct TJLine {
    long long party;
    const char* side;
    double amount;
  };
  void Journal(const char* type, const char* no, const char* date, double dTotal, double cTotal,
               std::initializer_list<TJLine> lines) {
    Data().Execute(
        "INSERT INTO trn_Jrnl (FirmID, FinYearID, InvTypeID, SrNo, TrDate, dTotal, cTotal) VALUES (1, 2024, :t, :n, :d,"
        " :dt, :ct)",
        {{":t", std::string(type)}, {":n", std::string(no)}, {":d", std::string(date)}, {":dt", TValue{dTotal}},
         {":ct", TValue{cTotal}}});
    const long long id = Data().LastInsertRowId();
    for (const TJLine& l : lines) {
      const bool dr = std::string(l.side) == "Dr";
      Data().Execute(
          "INSERT INTO trn_JrnlDtl (ParentID, PartyID, Debit, Credit, DrCr, Type) VALUES (:p, :a, :d, :c, :s, 'D')",
          {{":p", TValue{id}}, {":a", TValue{l.party}}, {":d", TValue{dr ? l.amount : 0.0}},
           {":c", TValue{dr ? 0.0 : l.amount}}, {":s", std::string(l.side)}});
    }
  }
  TBankReconsiliation Book() {
    return TBankReconsiliation(Data(), bank, 1, 2024,
                               {CashLedgerCGSTAccountID, CashLedgerSGSTAccountID, CashLedgerIGSTAccountID,
                                CashLedgerCessAccountID});
  }
  // Each row: type, date, contra, book debit, credit, balance and side, statement balance and side.
  static std::vector<std::string> Shown(const TBankReconsiliation& b) {
    std::vector<std::string> out;
    auto money = [](double v) { return v == 0 ? std::string() : QString::number(v, 'f', 2).toStdString(); };
    for (const TBankRecRow& r : b.Rows())
      out.push_back(r.type + " " + r.bookDate.toString("dd/MM").toStdString() + " " + r.partyName + " | " +
                    money(r.bDebit) + " " + money(r.bCredit) + " " + money(r.bBalance) + r.bDrCr + " | " +
                    money(r.sBalance) + r.sDrCr);
    return out;
  }
};

TEST_F(BankReconsiliationBook, TheBookAndTheStatementAsWorkedOutByHand) {
  TBankReconsiliation b = Book();
  b.Build(QDate(2024, 6, 1), QDate(2024, 6, 30));
  // Opening 5000 less May's payment of 1000 and plus its receipt of 500: 4500
  // as per book; the bank showed only the payment: 4000 as per statement.
  EXPECT_EQ(b.BookOpening(), 4500);
  EXPECT_EQ(b.StatementOpening(), 4000);
  const std::vector<std::string> expected = {
      "OPEN 01/06 ** OPENING BALANCE ** | 4500.00  4500.00Dr | 4000.00Dr",
      "PYMT 02/06 Mehta Traders |  300.00 4200.00Dr | 4000.00Dr",
      "RCPT 02/06 Kulkarni Stores | 800.00  5000.00Dr | 4800.00Dr",
      "TPAY 10/06 Cash Ledger A/c. (CGST) |  900.00 4100.00Dr | 4800.00Dr",
      "TPAY 10/06 Cash Ledger A/c. (SGST) |  900.00 3200.00Dr | 4800.00Dr",
      "CNTR 15/06 Cash A/c | 2000.00  5200.00Dr | 4800.00Dr",
      "JRNL 20/06 Kulkarni Stores | 1000.00  6200.00Dr | 4800.00Dr",
      "JRNL 20/06 Mehta Traders | 500.00  6700.00Dr | 4800.00Dr",
      "PYMT 30/06 Mehta Traders |  100.00 6600.00Dr | 4800.00Dr",
      "CLOS 30/06 ** CLOSING BALANCE ** | 8800.00 2200.00 6600.00Dr | 4800.00Dr",
  };
  EXPECT_EQ(Shown(b), expected);
  EXPECT_EQ(b.Rows()[1].remark, "Rent  Adjusted against bill : P/7, Chq.No.:111, Date:01/06/2024");
  EXPECT_EQ(b.Rows()[1].billNo, "CP/2");
  EXPECT_EQ(b.Rows()[2].clearDate, QDate(2024, 6, 5));

  // Space on the Sunday cheque: cleared on the Monday, stored at once.
  ASSERT_TRUE(b.Toggle(1));
  EXPECT_EQ(b.Rows()[1].clearDate, QDate(2024, 6, 3));
  EXPECT_EQ(Rows("SELECT ClearDate FROM trn_PayRec WHERE SrNo1 = 'CP/2'"), "2024-06-03");
  EXPECT_EQ(b.Rows()[1].sBalance, 3700);
  EXPECT_EQ(b.Rows().back().sBalance, 4500);
  EXPECT_EQ(b.Rows().back().sCredit, 300);
  // Twice: not cleared again, nothing stored, the statement as before.
  ASSERT_TRUE(b.Toggle(1));
  EXPECT_EQ(Rows("SELECT IFNULL(ClearDate, 'none') FROM trn_PayRec WHERE SrNo1 = 'CP/2'"), "none");
  EXPECT_EQ(b.Rows().back().sBalance, 4800);
  // The opening and the closing rows take no date.
  EXPECT_FALSE(b.Toggle(0));
  EXPECT_FALSE(b.Toggle(b.Rows().size() - 1));

  // A date typed for the tax payment's SGST row stands on its voucher, and a new build reads it.
  b.SetClearDate(4, QDate(2024, 6, 12));
  EXPECT_EQ(Rows("SELECT ClearDate FROM trn_PayRec WHERE SrNo1 = 'TP/1'"), "2024-06-12");
  b.SetClearDate(6, QDate(2024, 6, 21));  // the split journal's first row
  EXPECT_EQ(Rows("SELECT ClearDate FROM trn_Jrnl WHERE SrNo = 'J/1'"), "2024-06-21");
  TBankReconsiliation again = Book();
  again.Build(QDate(2024, 6, 1), QDate(2024, 6, 30));
  // Both tax rows and both journal rows share their voucher's date.
  EXPECT_EQ(again.Rows().back().sBalance, 4800 - 900 - 900 + 1000 + 500);
  EXPECT_EQ(again.Rows()[3].clearDate, QDate(2024, 6, 12));

  // The cheque of the 30th, shown by the bank only on 2 July, counts in June's statement too.
  again.SetClearDate(8, QDate(2024, 7, 2));
  EXPECT_EQ(Rows("SELECT ClearDate FROM trn_PayRec WHERE SrNo1 = 'CP/3'"), "2024-07-02");
  EXPECT_EQ(again.Rows().back().sBalance, 4800 - 900 - 900 + 1000 + 500 - 100);
  // July opens on what June left: as per book 6600, less the debit note on the
  // bank (no line, but an opening change) 6550; as per statement 4000 + 800 -
  // 1800 + 1500 - 100 = 4400 (the contra of the 15th is still not cleared).
  TBankReconsiliation july = Book();
  july.Build(QDate(2024, 7, 1), QDate(2024, 7, 31));
  EXPECT_EQ(july.BookOpening(), 6550);
  EXPECT_EQ(july.StatementOpening(), 4400);
  EXPECT_EQ(july.Rows().back().bBalance, 6550 - 700);
  EXPECT_EQ(july.Rows().back().sBalance, 4400);
}

TEST_F(BankReconsiliationBook, AnAccountWithoutOpeningAndAPeriodWithoutLines) {
  const long long other = Account("Bank of Baroda A/c", 18);
  TBankReconsiliation b(Data(), other, 1, 2024, {0, 0, 0, 0});
  b.Build(QDate(2024, 6, 1), QDate(2024, 6, 30));
  // Nothing anywhere: a zero balance reads "Cr" on the statement's opening and on both closings.
  EXPECT_EQ(Shown(b), (std::vector<std::string>{"OPEN 01/06 ** OPENING BALANCE ** |    | Cr",
                                                "CLOS 30/06 ** CLOSING BALANCE ** |   Cr | Cr"}));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// From the bank book, as the accountant goes: the bank's row, Reconsiliation,
// Space on the Sunday cheque, Enter on the tax payment and its date typed.
TEST_F(BankReconsiliationBook, FromTheBankBookTheLinesAreClearedByKeys) {
  RegisterBankReconsiliationRunner();
  TFormLedgerSum book(nullptr, "BANK");
  book.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
  int row = -1;
  for (int i = 0; i < book.Grid.rowCount(); ++i)
    if (book.Grid.RowAt(i)->PartyName == "State Bank A/c") row = i;
  ASSERT_GE(row, 0);
  book.cxGridList->FocusRow(row);
  ASSERT_TRUE(book.btnBankRec->isVisible());
  bool seen = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* f = qobject_cast<TFormBankReconsiliation*>(w);
    ASSERT_NE(f, nullptr);
    seen = true;
    EXPECT_EQ(f->windowTitle(), "Bank Reconsiliation");
    EXPECT_EQ(f->BankID, bank);
    // The bank book's period: the whole year.
    EXPECT_EQ(f->cxDateFrom->date(), FinYearStart);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->cxGridList->setFocus();
    auto rowOf = [&](const char* no) {
      for (int i = 0; i < f->Grid.rowCount(); ++i)
        if (f->Grid.RowAt(i)->billNo == no) return i;
      return -1;
    };
    f->cxGridList->setCurrentIndex(f->Grid.index(rowOf("CP/2"), 0));
    EXPECT_EQ(f->EditRemark->text().toStdString(), "Rent  Adjusted against bill : P/7, Chq.No.:111, Date:01/06/2024");
    QTest::keyClick(f->cxGridList, Qt::Key_Space);
    EXPECT_EQ(Rows("SELECT ClearDate FROM trn_PayRec WHERE SrNo1 = 'CP/2'"), "2024-06-03");
    EXPECT_EQ(f->Grid.index(rowOf("CP/2"), f->Grid.ColumnOf("ClearDate")).data().toString(), "03/06/2024");
    // Space and Enter pass over the opening row.
    f->cxGridList->setCurrentIndex(f->Grid.index(0, 0));
    QTest::keyClick(f->cxGridList, Qt::Key_Space);
    // Enter on the tax payment: its date asked, typed over the one offered.
    f->cxGridList->setCurrentIndex(f->Grid.index(rowOf("TP/1"), 0));
    test::WhenDialogShows("FormBankReconsiliation1", [&](QWidget* d) {
      auto* dialog = qobject_cast<TFormBankReconsiliation1*>(d);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      EXPECT_EQ(dialog->EditClearDate->date(), QDate(2024, 6, 10));  // a Monday: its own date
      dialog->EditClearDate->setFocus();
      dialog->EditClearDate->setSelectedSection(QDateTimeEdit::DaySection);
      QTest::keyClicks(dialog->EditClearDate, "14");
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(f->cxGridList, Qt::Key_Return);
    EXPECT_EQ(Rows("SELECT ClearDate FROM trn_PayRec WHERE SrNo1 = 'TP/1'"), "2024-06-14");
    test::SaveScreen(f, "TFormBankReconsiliation", true);
    f->close();
  });
  book.btnBankRec->setFocus();
  QTest::keyClick(book.btnBankRec, Qt::Key_Space);
  EXPECT_TRUE(seen);
  // May's payment and June's receipt as they were, the cheque and the tax payment now.
  EXPECT_EQ(Rows("SELECT SrNo1 FROM trn_PayRec WHERE ClearDate IS NOT NULL ORDER BY SrNo1"), "CP/1; CP/2; CR/2; TP/1");
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
