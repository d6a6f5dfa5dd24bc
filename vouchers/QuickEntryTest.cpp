// Quick entry: the refusals before anything is written, receipts and journals
// as their rows, one transaction for the whole entry, and five receipts typed
// by keys.
#include <gtest/gtest.h>

#include "framework/FormRegistry.h"
#include "vouchers/QuickEntry.h"
#include "vouchers/PayRecRules.h"
#include "vouchers/QuickEntryForm.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class QuickEntry : public test::TVoucherFixture {};

TEST_F(QuickEntry, AnEntryIsRefusedWholeBeforeAnythingIsWritten) {
  const QDate june(2024, 6, 15);
  struct TCase {
    TQuickEntry entry;
    std::string taxMode, refusal;
  };
  const TCase cases[] = {
      {{"R", 0, "DEBIT", {{june, debtor, 10}}}, "GST", "DEBIT A/c. Blank"},
      {{"P", 0, "CREDIT", {{june, debtor, 10}}}, "GST", "CREDIT A/c. Blank"},
      {{"R", bank, "DEBIT", {}}, "GST", kDetailEntryBlank},
      {{"R", bank, "DEBIT", {{june, debtor, 10}, {QDate(), debtor, 10}}}, "GST", "Line 2: Date Missing"},
      {{"R", bank, "DEBIT", {{june, 0, 10}}}, "GST", "Line 1: Account Name Missing"},
      {{"R", bank, "DEBIT", {{june, debtor, 10}, {june, debtor, 10}, {june, debtor, 0}}}, "GST",
       "Line 3: Amount Missing"},
      {{"P", bank, "CREDIT", {{QDate(2025, 4, 1), creditor, 10}}}, "GST",
       std::string("Line 1: ") + kDateOutsideYear},
      {{"J", bank, "CREDIT", {{june, debtor, 10}}}, "GST", ""},
      // A line below zero is written as typed.
      {{"P", bank, "CREDIT", {{june, creditor, 10}, {june, creditor, -25}}}, "GST", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.refusal);
    EXPECT_EQ(QuickEntryRefusal(c.entry, FinYearStart, FinYearEnd, c.taxMode), c.refusal);
  }
  // Before the first day of GST a GST-mode entry is refused.
  TQuickEntry old{"R", bank, "DEBIT", {{QDate(2017, 6, 30), debtor, 10}}};
  EXPECT_EQ(QuickEntryRefusal(old, QDate(2017, 4, 1), QDate(2018, 3, 31), "GST"),
            std::string("Line 1: ") + kVoucherGSTModeDateFrom);
}

TEST_F(QuickEntry, ReceiptsAndJournalsAreWrittenAsTheirVouchersAndAllOrNothing) {
  PostQuickEntry(Data(), {"R", bank, "DEBIT", {{QDate(2024, 6, 1), debtor, 100}, {QDate(2024, 6, 2), creditor, 50.5}}},
                 1, 2024);
  EXPECT_EQ(Rows("SELECT Tag, BankCashID = " + std::to_string(bank) + ", TaxType, Category, IsLock, PayDate, PartyID = " +
                 std::to_string(debtor) + ", Amount, Net FROM trn_PayRec ORDER BY mainID"),
            "R|1|None|GEN|0|2024-06-01|1|100|100; R|1|None|GEN|0|2024-06-02|0|50.5|50.5");
  // The account on the credit side, the line's account on the debit.
  PostQuickEntry(Data(), {"J", cash, "CREDIT", {{QDate(2024, 6, 3), debtor, 500}}}, 1, 2024);
  EXPECT_EQ(Rows("SELECT InvTypeID, TaxType, TrDate, dTotal, cTotal, IsLock FROM trn_Jrnl"), "JRNL|None|2024-06-03|500|500|0");
  EXPECT_EQ(Rows("SELECT Type, PartyID = " + std::to_string(cash) + ", IFNULL(Debit, ''), IFNULL(Credit, ''), DrCr"
                 " FROM trn_JrnlDtl ORDER BY mainID"),
            "D|1||500|Cr; D|0|500||Dr");
  // The books take them as they take typed ones.
  EXPECT_DOUBLE_EQ(Balance(bank), 5000 + 100 + 50.5);
  EXPECT_DOUBLE_EQ(Balance(cash), -500);

  // A failure on the third voucher leaves the first two unwritten too.
  Data().ExecSQL("CREATE TEMP TRIGGER refuse BEFORE INSERT ON trn_PayRec WHEN NEW.Amount = 13"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW(PostQuickEntry(
      Data(), {"P", bank, "CREDIT", {{QDate(2024, 7, 1), creditor, 11}, {QDate(2024, 7, 1), creditor, 12},
                                     {QDate(2024, 7, 1), creditor, 13}}},
      1, 2024));
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec WHERE Tag = 'P'"), "0");
}

TEST_F(QuickEntry, FiveReceiptsTypedByKeys) {
  TFormQuickEntry f(nullptr, "R");
  EXPECT_EQ(f.windowTitle(), "Quick Entry (Receipt)");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.CmbDrCr->currentText(), "DEBIT");
  EXPECT_FALSE(f.CmbDrCr->isEnabled());
  // Only the bank and cash accounts take receipts.
  QStringList offered;
  for (int i = 0; i < f.CmbBank->count(); ++i) offered << f.CmbBank->itemText(i);
  EXPECT_TRUE(offered.contains("State Bank A/c"));
  EXPECT_FALSE(offered.contains("Kulkarni Stores"));
  {
    TExpectBoxes boxes;
    boxes.Expect("DEBIT A/c. Blank", mrOk);
    f.ActPosting->trigger();
  }
  Pick(f.CmbBank, "State Bank A/c");
  f.cxGridList->setFocus();
  for (int i = 1; i <= 5; ++i) {
    test::Cell(QString("%1/06/2024").arg(i + 10, 2, 10, QChar('0')));
    test::Cell(i % 2 ? "Kulkarni Stores" : "Mehta Traders");
    test::Cell(QString::number(i * 100));
  }
  EXPECT_EQ(f.Totals->Total("Amt")->text(), "1500.00");
  test::SaveScreen(&f, "TFormQuickEntry");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk);
    boxes.Expect(kPostedSuccessfully, mrOk);
    f.btnPosting->setFocus();
    QTest::keyClick(f.btnPosting, Qt::Key_Space);
  }
  EXPECT_EQ(Rows("SELECT PayDate, Net FROM trn_PayRec WHERE Tag = 'R' ORDER BY PayDate"),
            "2024-06-11|100; 2024-06-12|200; 2024-06-13|300; 2024-06-14|400; 2024-06-15|500");
  EXPECT_EQ(f.qData.RecordCount(), 0);
  {
    TExpectBoxes boxes;
    boxes.Expect(kDetailEntryBlank, mrOk);  // posting again without new lines
    f.ActPosting->trigger();
  }
  // An amount typed below zero is posted as typed.
  f.cxGridList->setFocus();
  test::Cell("16/06/2024");
  test::Cell("Kulkarni Stores");
  test::Cell("-50");
  EXPECT_EQ(f.Totals->Total("Amt")->text(), "-50.00");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk).Expect(kPostedSuccessfully, mrOk);
    f.btnPosting->setFocus();
    QTest::keyClick(f.btnPosting, Qt::Key_Space);
  }
  EXPECT_EQ(Rows("SELECT Amount, Net FROM trn_PayRec WHERE PayDate = '2024-06-16'"), "-50|-50");
}

}  // namespace
}  // namespace tarn
