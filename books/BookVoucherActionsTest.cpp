/*
 * Tests the delete and the audit mark of vouchers against the fixture's database, and how a row's
 * type code leads to a ledger code and to a form. The database tests put rows straight into the
 * trn_ tables, act through DeleteBookVoucher, AskAndDeleteBookVoucher or StoreAuditMark, then read
 * the tables back with Count and Adjusted. The vouchers passed in are built by hand, so their
 * flags and links are what the test writes in them, not what the tables hold. Message boxes are
 * answered by TExpectBoxes.
 */
#include "books/BookVoucherActions.h"

#include <gtest/gtest.h>

#include "books/BookDrillDown.h"
#include "testsupport/LedgerBookFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::V;

class BookVoucherActions : public test::TLedgerBookFixture {
 protected:
  // Returns the query's single value for :id as an integer, so it serves both for COUNT(*) and for
  // reading one column, such as IsAudit or TDSJVID.
  long long Count(const std::string& sql, long long id) {
    return ValueToInteger(Data().Scalar(sql, {{":id", V(id)}}));
  }
  // The amount settled against a bill. The table's name is joined into the SQL because a name
  // cannot be bound as a parameter; only the id is bound.
  double Adjusted(const char* table, long long id) {
    const TValue v = Data().Scalar(std::string("SELECT IFNULL(AdjAmt, 0) FROM ") + table + " WHERE mainID = :id",
                                   {{":id", V(id)}});
    // The value may come back as a real or as an integer: IFNULL puts the integer 0 in place of a
    // null AdjAmt. Both are brought to double for the comparison.
    return std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(ValueToInteger(v));
  }
};

// The cases set several flags at once to prove which refusal wins: audited before adjusted,
// adjusted before locked. The purchase has IsAdj = 0, a value that is present but not a refusal,
// so its lock is what answers. A reverse-charge journal is refused by its code alone, with no flag
// set.
TEST_F(BookVoucherActions, TheRefusalsComeInTheirOrder) {
  const struct {
    const char* what;
    TBookVoucher v;
    const char* refusal;
  } cases[] = {
      {"a plain bill", {.Type = "SALE", .PK = 1}, ""},
      {"audited", {.Type = "SALE", .PK = 1, .IsAudit = 1, .IsAdj = 1, .IsLock = 1}, kAuditedEntryCanNotDelete},
      {"adjusted and locked", {.Type = "SALE", .PK = 1, .IsAdj = 1, .IsLock = 1}, kAdjustedFoundCanNotDelete},
      {"taken into a self bill", {.Type = "PRCH", .PK = 1, .IsAdj = 0, .IsLock = 1}, kSelfBillNoDelete},
      {"a reverse-charge journal", {.Type = "RCM", .PK = 1}, kReverseChargeCanNotDelete},
  };
  for (const auto& c : cases) EXPECT_EQ(DeleteRefusal(c.v), c.refusal) << c.what;
  // The day book's payment and receipt codes are the ledger's kinds.
  EXPECT_EQ(LedgerCodeOf("BPYG"), "PYMT");
  // The first letter of a day book code tells cash from bank; the ledger drops that, so both
  // families fall to the same two codes. SALE has no family and comes back unchanged.
  EXPECT_EQ(LedgerCodeOf("CREC"), "RCPT");
  EXPECT_EQ(LedgerCodeOf("SALE"), "SALE");
  EXPECT_FALSE(IsDeletable("OPEN"));
  EXPECT_FALSE(IsDeletable("CLOS"));
  // The forms the rows open.
  EXPECT_EQ(VoucherFormOf("SRET", false).formClass, "TFormSale");
  EXPECT_EQ(VoucherFormOf("SRET", false).mode, "R");
  // Payments and receipts: one form before 2019; from 2019 the general and the GST-era vouchers each their own.
  const struct {
    // The form depends on the year, the code and the book together. In 2024 the day book's CPAY
    // opens the general form in mode "P", while the ledger's PYMT opens the same form with an
    // empty mode.
    int year;
    const char* code;
    bool dayBook;
    const char* form;
    const char* mode;
  } payRec[] = {
      {2018, "CPAY", true, "TFormPayRec", "P"},      {2018, "RCPT", false, "TFormPayRec", "R"},
      {2018, "TPAY", false, "TFormPayRec", "P"},     {2024, "CPAY", true, "TFormPayRecGen", "P"},
      {2024, "BREC", true, "TFormPayRecGen", "R"},   {2024, "PYMT", false, "TFormPayRecGen", ""},
      {2024, "RCPT", false, "TFormPayRecGen", ""},   {2024, "GREC", false, "TFormPayRecGST", ""},
      {2024, "BPYG", true, "TFormPayRecGST", ""},    {2024, "CRCG", true, "TFormPayRecGST", ""},
      {2024, "TPAY", false, "TFormPayRecGST", ""},
  };
  // CurrentFromYear is a global that VoucherFormOf reads, so its value is kept here and put back
  // after the loop; otherwise later checks would run under the last case's year, 2024.
  const int year = CurrentFromYear;
  for (const auto& c : payRec) {
    CurrentFromYear = c.year;
    EXPECT_EQ(VoucherFormOf(c.code, c.dayBook).formClass, c.form) << c.year << " " << c.code;
    EXPECT_EQ(VoucherFormOf(c.code, c.dayBook).mode, c.mode) << c.year << " " << c.code;
  }
  CurrentFromYear = year;
  // The book matters as well as the code: UTIL has no form to open from the day book, but has one
  // from the ledger.
  EXPECT_EQ(VoucherFormOf("UTIL", true).formClass, "");
  EXPECT_EQ(VoucherFormOf("UTIL", false).formClass, "TFormGSTUtilization");
}

// Each kind's delete takes what hangs on the voucher with it and frees what
// pointed at it; nothing of another voucher.
TEST_F(BookVoucherActions, ADeleteTakesTheVoucherWithItsLinesAndFreesItsLinks) {
  // A sale that took two challans; another bill's challan keeps its link.
  const long long sale = Voucher("trn_Sale", {{"BillDate", V("2024-05-02")}, {"PartyID", V(ravi)}, {"Net", V(100.0)}});
  Row("trn_SaleDetail", {{"ParentID", V(sale)}, {"Gross", V(100.0)}});
  // Two challans name this sale and the third names the number sale + 100, so a delete that freed
  // links without matching the bill's number would be caught by the last count below.
  for (long long bill : {sale, sale, sale + 100})
    Voucher("trn_DC", {{"LinkCode1", V("S")}, {"LinkCode2", V(bill)}});
  DeleteBookVoucher(Data(), {.Type = "SALE", .PK = sale});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Sale WHERE mainID = :id", sale), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_SaleDetail WHERE ParentID = :id", sale), 0);
  // A challan's link is a pair: LinkCode1 holds the kind, 'S' here, and LinkCode2 the bill's key.
  // Both are matched, since a number alone could belong to a voucher of another kind.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_DC WHERE LinkCode2 = :id AND LinkCode1 = 'S'", sale), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_DC WHERE LinkCode2 = :id AND LinkCode1 = 'S'", sale + 100), 1);

  // A purchase with its TDS journal, which had settled a bill.
  const long long bill = Voucher("trn_Purc", {{"BillDate", V("2024-05-01")}, {"PartyID", V(ravi)}, {"AdjAmt", V(30.0)}});
  const long long tds = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-03")}, {"ModName", V("PURC")}});
  // The journal settled 30 of the bill, the whole of its AdjAmt, so undoing it must bring the bill
  // to 30 - 30 = 0.
  Row("trn_JrnlAdj", {{"ParentID", V(tds)}, {"ModuleName", V("PURC")}, {"ModuleID", V(bill)}, {"Amount", V(30.0)}});
  const long long purchase = Voucher("trn_Purc", {{"BillDate", V("2024-05-03")}, {"PartyID", V(ravi)},
                                                  {"TDSJVID", V(tds)}});
  // The values follow the order of TBookVoucher's fields: Type, PK, PK1, IsAudit, IsAdj, IsLock,
  // LinkMod, LinkID. A field added in the middle of the struct would shift them.
  DeleteBookVoucher(Data(), {"PRCH", purchase, 0, 0, 0, 0, "JRNL", tds});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Purc WHERE mainID = :id", purchase), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl WHERE mainID = :id", tds), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_JrnlAdj WHERE ParentID = :id", tds), 0);
  EXPECT_DOUBLE_EQ(Adjusted("trn_Purc", bill), 0);

  // The TDS journal deleted by itself: the purchase stays and no longer names it.
  const long long tds2 = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-04")}});
  const long long purchase2 = Voucher("trn_Purc", {{"BillDate", V("2024-05-04")}, {"TDSJVID", V(tds2)}});
  // The link runs the other way here: the journal is the voucher deleted and LinkMod and LinkID
  // name the purchase, which must survive with its TDSJVID at 0.
  DeleteBookVoucher(Data(), {"JRNL", tds2, 0, 0, 0, 0, "PURC", purchase2});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl WHERE mainID = :id", tds2), 0);
  EXPECT_EQ(Count("SELECT TDSJVID FROM trn_Purc WHERE mainID = :id", purchase2), 0);

  // A receipt adjusted against two bills gives both their amounts back.
  const long long s1 = Voucher("trn_Sale", {{"BillDate", V("2024-05-01")}, {"AdjAmt", V(70.0)}});
  // The bills hold more than this receipt settled, 70 against 60 and 50 against 40. Each must end
  // at 10, which shows that the delete subtracts the receipt's share and does not simply clear
  // AdjAmt.
  const long long s2 = Voucher("trn_Sale", {{"BillDate", V("2024-05-01")}, {"AdjAmt", V(50.0)}});
  const long long receipt = PayRec("R", "GEN", "2024-05-05", "R1", ravi, 100, 100);
  for (const auto& [b, amount] : {std::pair{s1, 60.0}, std::pair{s2, 40.0}})
    Row("trn_PayRecAdj", {{"ParentID", V(receipt)}, {"ModuleName", V("SALE")}, {"ModuleID", V(b)},
                          {"Amount", V(amount)}});
  // The day book's own code is passed, not the ledger's RCPT, and still reaches the payment table.
  DeleteBookVoucher(Data(), {"BREC", receipt});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_PayRec WHERE mainID = :id", receipt), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_PayRecAdj WHERE ParentID = :id", receipt), 0);
  EXPECT_DOUBLE_EQ(Adjusted("trn_Sale", s1), 10);
  EXPECT_DOUBLE_EQ(Adjusted("trn_Sale", s2), 10);
}

// Shows that the delete is one transaction, by making it fail at the payment's own row.
TEST_F(BookVoucherActions, AFailedDeleteLeavesEverythingAsItWas) {
  const long long s1 = Voucher("trn_Sale", {{"BillDate", V("2024-05-01")}, {"AdjAmt", V(70.0)}});
  const long long receipt = PayRec("R", "GEN", "2024-05-05", "R1", ravi, 100, 100);
  Row("trn_PayRecAdj", {{"ParentID", V(receipt)}, {"ModuleName", V("SALE")}, {"ModuleID", V(s1)}, {"Amount", V(60.0)}});
  // The payment table refuses deletes: the adjustment already undone comes back.
  Data().ExecSQL("CREATE TRIGGER refuse BEFORE DELETE ON trn_PayRec BEGIN SELECT RAISE(ABORT, 'locked'); END");
  // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger. Work done by earlier
  // statements goes back only if the delete rolls its transaction back and lets the exception out.
  EXPECT_THROW(DeleteBookVoucher(Data(), {"RCPT", receipt}), std::exception);
  // Had the undone adjustment been kept, this would read 70 - 60 = 10.
  EXPECT_DOUBLE_EQ(Adjusted("trn_Sale", s1), 70);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_PayRecAdj WHERE ParentID = :id", receipt), 1);
}

// Follows one sale and then one receipt through the question, the mark and the refusal; later
// steps rely on the rows that earlier ones left.
TEST_F(BookVoucherActions, AskingFirstAndTheMarkOnItsVoucher) {
  const long long sale = Voucher("trn_Sale", {{"BillDate", V("2024-05-02")}, {"PartyID", V(ravi)}});
  {
    test::TExpectBoxes boxes;
    // Cancel must stop the delete before it touches the table, so the sale is still counted once
    // below.
    boxes.Expect(kSureToDeleteFromBook, mrCancel);
    EXPECT_FALSE(AskAndDeleteBookVoucher(Data(), {"SALE", sale}));
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Sale WHERE mainID = :id", sale), 1);
  // The fourth value, IsAudit = 1, is the mark to store, not a report of what the table already
  // holds.
  EXPECT_TRUE(StoreAuditMark(Data(), {"SALE", sale, 0, 1}));
  EXPECT_EQ(Count("SELECT IsAudit FROM trn_Sale WHERE mainID = :id", sale), 1);
  {
    test::TExpectBoxes boxes;
    // The refusal is told in place of the question, so the answer mrOk only closes the message and
    // the result is still false.
    boxes.Expect(kAuditedEntryCanNotDelete, mrOk);
    EXPECT_FALSE(AskAndDeleteBookVoucher(Data(), {"SALE", sale, 0, 1}));
  }
  // A one-line other inward supply keeps no mark.
  EXPECT_FALSE(StoreAuditMark(Data(), {"OIS", 1, 0, 1}));
  // A day book receipt's mark goes on the payment table.
  const long long receipt = PayRec("R", "GEN", "2024-05-05", "R1", ravi, 100, 100);
  EXPECT_TRUE(StoreAuditMark(Data(), {"BREC", receipt, 0, 1}));
  EXPECT_EQ(Count("SELECT IsAudit FROM trn_PayRec WHERE mainID = :id", receipt), 1);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteFromBook, mrOk);
    EXPECT_TRUE(AskAndDeleteBookVoucher(Data(), {"BREC", receipt}));
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_PayRec WHERE mainID = :id", receipt), 0);
}

}  // namespace
}  // namespace tarn
