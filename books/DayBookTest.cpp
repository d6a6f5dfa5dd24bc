/*
 * Checks the day book by writing vouchers to the test database, building a TDayBook over them and
 * comparing its rows, its cash figures and its print data with figures worked out by hand. The
 * fixture supplies the connection, the accounts and the voucher writers; its helpers here turn a
 * built book into one string, so that a single comparison covers the legs' order, side, amount and
 * hiding. Vouchers, openings and settings must be stored before the book is built, because the
 * rows are a picture taken by Refresh. The later tests write the book through TPrintDataWriter and
 * read the bytes back by section and key.
 */
#include "books/DayBook.h"

#include <gtest/gtest.h>

#include <functional>

#include "books/LedgerBook.h"
#include "framework/DisplayFormat.h"
#include "testsupport/LedgerBookFixture.h"
#include "framework/MainConnections.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::Figure;
using test::V;

// Adds to the ledger fixture what the day book tests share: the cash account's id, a builder for
// the book, a text form of its legs and a short way to enter a payment or receipt.
class DayBook : public test::TLedgerBookFixture {
 protected:
  // The base set-up runs first, since the group families are built on what it prepares. A test
  // that adds an account later builds the families again.
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    BuildGroupFamilies();
    cash = CashAccountID;
  }
  // The book's voucher legs, hidden cash legs marked: "1.1 Ravi Traders Dr 1180; ...".
  static std::string Legs(const TDayBook& book) {
    // The legs are joined in the order of Rows and are not sorted here, so an expected string also
    // pins the book's own order.
    std::string out;
    for (const TDaybookRow& r : book.Rows) {
      // Leaves out the opening and closing rows (SrNo 1 and 3); their figures are checked through
      // Opening, Closing and Visible().
      if (r.SrNo != 0 && r.SrNo != 2) continue;
      char seq[16];
      // Seq is a double, and one decimal is enough to show the section and the leg's place: 20.4
      // is section 20, leg 4.
      std::snprintf(seq, sizeof seq, "%.1f", r.Seq);
      // A leg without an account name is written as "#" and its id, so it shows up in a failed
      // comparison instead of leaving a blank.
      std::string leg = std::string(seq) + " " + (r.PartyName.empty() ? "#" + std::to_string(r.PartyID) : r.PartyName);
      // The test is whether an amount is set, not whether it is above zero, so a leg of nothing
      // still prints, as in "Shipping Agency Cr 0", and differs from an empty cell.
      if (r.Debit) leg += " Dr " + Figure(*r.Debit);
      if (r.Credit) leg += " Cr " + Figure(*r.Credit);
      if (r.SrNo == 0) leg += " (hidden)";
      out += (out.empty() ? "" : "; ") + leg;
    }
    return out;
  }
  // The default period runs from 1 May to the year's end, which leaves April as the time before
  // the period. An invalid end date stands for the year's end. The book keeps a reference to the
  // fixture's connection, so it must not outlive the test.
  std::unique_ptr<TDayBook> Build(QDate from = QDate(2024, 5, 1), QDate to = {}) {
    auto book = std::make_unique<TDayBook>(Data());
    // EXPECT is used because gtest's ASSERT macros cannot return from a function with a result;
    // after a refused period the test goes on with a book that has no fresh rows.
    EXPECT_TRUE(book->Refresh(from, to.isValid() ? to : FinYearEnd));
    return book;
  }
  // A payment ("P") or receipt ("R") of the general kind through the account.
  long long Money(const char* tag, const char* date, const char* no, int party, double amount, int through,
                  const test::TColumnValues& more = {}) {
    test::TColumnValues values = {{"Tag", V(tag)},      {"Category", V("GEN")},     {"PayDate", V(date)},
                                  {"SrNo1", V(no)},     {"BankCashID", V(through)}, {"PartyID", V(party)},
                                  {"Amount", V(amount)}, {"Net", V(amount)}};
    // Extra columns go after the standard ones. The callers pass columns that are not set above,
    // such as remarks and cheque details.
    values.insert(values.end(), more.begin(), more.end());
    return Voucher("trn_PayRec", values);
  }
  // An int like the other account ids here, because the brace lists and tuples that mix them need
  // one common type.
  int cash = 0;
};

// Each source of the day book: a voucher of the period gives its legs, the
// same voucher dated before the period only moves the cash opening, by what
// it put into or took out of the cash accounts.
TEST_F(DayBook, EachVoucherSourceGivesItsLegsAndMovesTheOpeningBeforeThePeriod) {
  // The ids are fetched once, before the table. The case lambdas capture them by reference, so the
  // table must not be used outside this function.
  const int S = Account("Om Suppliers"), X = Account("Freight A/c."), M = Account("Misc Income"),
            H = Account("Shipping Agency"), J = Account("Drawings"), Br = Account("Share Broker");
  struct TCase {
    const char* what;
    // Takes the date as its argument so that the identical voucher can be entered twice, once
    // inside the period and once before it.
    std::function<void(const TValue& date)> voucher;
    std::string legs;
    // Signed: positive when the voucher brings cash in, negative when it takes cash out, and 0
    // when no cash account is touched. It equals the hidden legs' debits less their credits.
    double opening;  // the cash opening when dated before the period
  };
  const TCase cases[] = {
      {"sale on credit",
       [&](const TValue& d) {
         Voucher("trn_Sale", {{"BillDate", d}, {"BillNo1", V("S1")}, {"PartyID", V(ravi)}, {"DrCr", V("Credit")},
                              {"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Net", V(1180.0)}});
       },
       "1.1 Ravi Traders Dr 1180; 1.2 Sales A/c. Cr 1000; 1.3 CGST Output A/c. Cr 90; 1.4 SGST Output A/c. Cr 90",
       0},
      {"cash sale: the cash leg hidden",
       [&](const TValue& d) {
         // The party is still given, but "Cash" puts the debit of 1180 on the cash account in the
         // party's place. That leg is hidden in the period and becomes an opening of 1180 when
         // dated before it.
         Voucher("trn_Sale", {{"BillDate", d}, {"BillNo1", V("S2")}, {"PartyID", V(ravi)}, {"DrCr", V("Cash")},
                              {"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Net", V(1180.0)}});
       },
       "1.1 Cash Account Dr 1180 (hidden); 1.2 Sales A/c. Cr 1000; 1.3 CGST Output A/c. Cr 90; "
       "1.4 SGST Output A/c. Cr 90",
       1180},
      {"cash sales return: its tax back off the output accounts, as every ledger has it",
       [&](const TValue& d) {
         // A return has a section of its own, 2, and its sides are the reverse of a sale's: cash
         // is credited 118 and the return and its taxes are debited 100 + 9 + 9.
         Voucher("trn_Sale", {{"BillDate", d}, {"Flag", V("R")}, {"DrCr", V("Cash")}, {"PartyID", V(ravi)},
                              {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Net", V(118.0)}});
       },
       "2.1 Cash Account Cr 118 (hidden); 2.2 Sales Return A/c. Dr 100; 2.3 CGST Output A/c. Dr 9; "
       "2.4 SGST Output A/c. Dr 9",
       -118},
      {"share contract note",
       [&](const TValue& d) {
         // The header is entered first because its id is the detail row's ParentID. The charge of
         // 20 is not a leg of its own: it joins the 1000 bought in one debit of 1020.
         const long long note =
             Voucher("trn_Share", {{"BillDate", d}, {"PartyID", V(Br)}, {"Add1", V(20.0)}, {"Net", V(1020.0)}});
         Row("trn_ShareDtl", {{"ParentID", V(note)}, {"TypeID", V("B")}, {"Net", V(1000.0)}});
       },
       "11.1 Share Purchase A/c. Dr 1020; 11.2 Share Broker Cr 1020",
       0},
      {"job work",
       [&](const TValue& d) {
         Voucher("trn_Job", {{"BillDate", d}, {"PartyID", V(ravi)}, {"Gross", V(50.0)}, {"CGST", V(4.5)},
                             {"SGST", V(4.5)}, {"Net", V(59.0)}});
       },
       "4.1 Ravi Traders Dr 59; 4.2 Jobwork Income A/c. Cr 50; 4.3 CGST Output A/c. Cr 4.5; 4.4 SGST Output A/c. Cr 4.5",
       0},
      {"service for cash",
       [&](const TValue& d) {
         // The IGST leg is 5.5 although no 5.3 or 5.4 precedes it: a tax keeps its fixed place and
         // is not renumbered when the others are absent.
         Voucher("trn_Srv", {{"BillDate", d}, {"PartyID", V(ravi)}, {"DrCr", V("Cash")}, {"Gross", V(10.0)},
                             {"IGST", V(1.8)}, {"Net", V(11.8)}});
       },
       "5.1 Cash Account Dr 11.8 (hidden); 5.2 Service Income A/c. Cr 10; 5.5 IGST Output A/c. Cr 1.8",
       11.8},
      {"other outward supply to the cash account",
       [&](const TValue& d) {
         // No "Cash" flag is set here. The leg is hidden because the debit account itself is the
         // cash account.
         Voucher("trn_OOS", {{"BillDate", d}, {"BillNo", V("O1")}, {"DebitID", V(cash)}, {"CreditID", V(M)},
                             {"Gross", V(20.0)}, {"CGST", V(1.8)}, {"SGST", V(1.8)}, {"Net", V(23.6)}});
       },
       "6.1 Cash Account Dr 23.6 (hidden); 6.2 Misc Income Cr 20; 6.3 CGST Output A/c. Cr 1.8; 6.4 SGST Output A/c. Cr 1.8",
       23.6},
      {"cash purchase with TCS",
       [&](const TValue& d) {
         // The hidden leg, 9.9, is expected ahead of 9.1, so hidden legs do not simply follow Seq;
         // the cash payments 12.5 and 16.5 below stand first in the same way. The amounts balance
         // at 1000 + 90 + 90 + 1 = 1181.
         Voucher("trn_Purc", {{"BillDate", d}, {"PartyID", V(S)}, {"DrCr", V("Cash")}, {"Gross", V(1000.0)},
                              {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"TCSAmt", V(1.0)}, {"Net", V(1181.0)}});
       },
       "9.9 Cash Account Cr 1181 (hidden); 9.1 Purchase A/c. Dr 1000; 9.4 CGST Input A/c. Dr 90; "
       "9.5 SGST Input A/c. Dr 90; 9.8 TCS Receivable A/c. Dr 1",
       -1181},
      {"import purchase on credit",
       [&](const TValue& d) {
         // The import type moves the purchase to section 7. The net of 1280 is split between two
         // creditors: the supplier gets the 1000 for the goods, and the shipping account the tax
         // and duty, 180 + 100 = 280.
         Voucher("trn_Purc", {{"BillDate", d}, {"PartyID", V(S)}, {"InvTypeID", V("IMP")}, {"Amount", V(1000.0)},
                              {"Gross", V(1000.0)}, {"IGST", V(180.0)}, {"CDuty", V(100.0)}, {"ShippingID", V(H)},
                              {"Net", V(1280.0)}});
       },
       "7.1 Purchase A/c. Dr 1000; 7.2 Om Suppliers Cr 1000; 7.3 IGST Input A/c. Dr 180; 7.4 Custom Duty A/c. Dr 100; "
       "7.5 Shipping Agency Cr 280",
       0},
      {"other inward supply paid in cash",
       [&](const TValue& d) {
         Voucher("trn_OIS", {{"BillDate", d}, {"CreditID", V(cash)}, {"DebitID", V(X)}, {"Gross", V(40.0)},
                             {"CGST", V(3.6)}, {"SGST", V(3.6)}, {"Net", V(47.2)}});
       },
       "12.5 Cash Account Cr 47.2 (hidden); 12.1 Freight A/c. Dr 40; 12.2 CGST Input A/c. Dr 3.6; "
       "12.3 SGST Input A/c. Dr 3.6",
       -47.2},
      {"other inward supply of two lines",
       [&](const TValue& d) {
         // The round-off of 0.4 belongs to the header but lands on the first line alone: 100 + 0.4
         // = 100.4 to the expense and 118 + 0.4 = 118.4 to the supplier. The supplier is credited
         // once per line, and both sides come to 128.4.
         const long long oi = Voucher("trn_OI", {{"BillDate", d}, {"PartyID", V(S)}, {"ROff", V(0.4)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(rent)}, {"Gross", V(100.0)}, {"Net", V(118.0)},
                           {"CGSTAmt", V(9.0)}, {"SGSTAmt", V(9.0)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(X)}, {"Gross", V(10.0)}, {"Net", V(10.0)}});
       },
       "13.1 Rent A/c. Dr 100.4; 13.1 Freight A/c. Dr 10; 13.2 CGST Input A/c. Dr 9; 13.3 SGST Input A/c. Dr 9; "
       "13.5 Om Suppliers Cr 118.4; 13.5 Om Suppliers Cr 10",
       0},
      {"receipt into cash with an internal journal",
       [&](const TValue& d) {
         // The internal journal adds a second pair, 14.6 and 14.7. With the negative amount the
         // other account is debited 50 and the party credited 50. Neither leg is on cash, so the
         // opening moves by the 300 received and not by 350.
         Voucher("trn_PayRec", {{"PayDate", d}, {"Tag", V("R")}, {"Category", V("GEN")}, {"BankCashID", V(cash)},
                                {"PartyID", V(ravi)}, {"Amount", V(300.0)}, {"Net", V(300.0)}, {"INJV_Amt", V(-50.0)},
                                {"INJV_AC", V(rent)}});
       },
       "14.1 Cash Account Dr 300 (hidden); 14.2 Ravi Traders Cr 300; 14.6 Rent A/c. Dr 50; 14.7 Ravi Traders Cr 50",
       300},
      {"bank payment",
       [&](const TValue& d) {
         // The bank leg stays in sight: hiding applies to cash accounts, not to every account that
         // money passes through.
         Voucher("trn_PayRec", {{"PayDate", d}, {"Tag", V("P")}, {"Category", V("GEN")}, {"BankCashID", V(bank)},
                                {"PartyID", V(X)}, {"Amount", V(100.0)}, {"Net", V(100.0)}});
       },
       "15.1 Freight A/c. Dr 100; 15.5 HDFC Bank Cr 100",
       0},
      {"GST tax payment in cash",
       [&](const TValue& d) {
         // Tax and interest of one kind share a leg: 20 + 1 = 21 for CGST, beside 20 for SGST,
         // which makes up the 41 paid.
         Voucher("trn_PayRec", {{"PayDate", d}, {"Tag", V("P")}, {"TaxType", V("Tax")}, {"BankCashID", V(cash)},
                                {"T_CGST", V(20.0)}, {"I_CGST", V(1.0)}, {"T_SGST", V(20.0)}, {"Net", V(41.0)}});
       },
       "16.5 Cash Account Cr 41 (hidden); 16.1 Cash Ledger A/c. (CGST) Dr 21; 16.2 Cash Ledger A/c. (SGST) Dr 20",
       -41},
      {"journal: a line without an amount gives nothing",
       [&](const TValue& d) {
         // The third line has neither debit nor credit and yields no leg. The other two are
         // numbered 17.1 and 17.2, and the cash debit of 500 moves the opening.
         const long long jv = Voucher("trn_Jrnl", {{"TrDate", d}, {"SrNo", V(7)}, {"InvTypeID", V("CNTR")}});
         for (const auto& [account, debit, credit] :
              {std::tuple{cash, 500.0, 0.0}, std::tuple{bank, 0.0, 500.0}, std::tuple{J, 0.0, 0.0}})
           Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(account)}, {"Debit", V(debit)},
                               {"Credit", V(credit)}, {"Type", V("N")}});
       },
       "17.1 Cash Account Dr 500 (hidden); 17.2 HDFC Bank Cr 500",
       500},
      {"reverse-charge self invoice",
       [&](const TValue& d) {
         // The taxable 50 gives no leg. Each tax is debited to input and credited to output for
         // the same 2.5, so the voucher balances without a party.
         const long long rcm = Voucher("trn_RCM", {{"BillDate", d}, {"BillNo1", V("R1")}});
         Row("trn_RCMDtl", {{"ParentID", V(rcm)}, {"PartyID", V(X)}, {"Gross", V(50.0)}, {"CGST", V(2.5)},
                            {"SGST", V(2.5)}, {"Net", V(55.0)}});
       },
       "18.1 CGST Input A/c. Dr 2.5; 18.2 CGST Output A/c. Cr 2.5; 18.3 SGST Input A/c. Dr 2.5; "
       "18.4 SGST Output A/c. Cr 2.5",
       0},
      {"GST utilization: a set-off of nothing gives no legs",
       [&](const TValue& d) {
         // Each filled set-off gives a debit at 19.1 and a credit at 19.2. Two are filled, so both
         // debits, 30 and 15, come before both credits.
         Voucher("trn_Util", {{"TrDate", d}, {"iMonth", V(4)}, {"CGST_CGST", V(30.0)}, {"CL_OTC_CGST", V(15.0)}});
       },
       "19.1 CGST Output A/c. Dr 30; 19.1 CGST Output A/c. Dr 15; 19.2 CGST Input A/c. Cr 30; "
       "19.2 Cash Ledger A/c. (CGST) Cr 15",
       0},
      {"advance received: its tax does not touch the cash",
       [&](const TValue& d) {
         Voucher("trn_Adv", {{"AdvDate", d}, {"BillNo", V("A1")}, {"Type", V("R")}, {"Tax", V(18.0)},
                             {"CGST", V(9.0)}, {"SGST", V(9.0)}});
       },
       "20.1 GST Advance Tax A/c. Dr 18; 20.3 CGST Output A/c. Cr 9; 20.4 SGST Output A/c. Cr 9",
       0},
      {"credit note paid back in cash",
       [&](const TValue& d) {
         // Cash is named directly as the party, so the whole 59 (50 and 9 of tax) is a hidden
         // credit and lowers the opening by 59.
         Voucher("trn_Adv", {{"AdvDate", d}, {"Type", V("C")}, {"IsReturn", V("Outward")}, {"IsRev", V("No")},
                             {"PartyID", V(cash)}, {"OppAccID", V(SalesReturnAccountID)}, {"Amt", V(50.0)},
                             {"CGST", V(4.5)}, {"SGST", V(4.5)}, {"Tax", V(9.0)}, {"Net", V(59.0)}});
       },
       "20.1 Cash Account Cr 59 (hidden); 20.2 Sales Return A/c. Dr 50; 20.3 CGST Output A/c. Dr 4.5; "
       "20.4 SGST Output A/c. Dr 4.5",
       -59},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the vouchers of the case before, whose legs would otherwise join this one's.
    ClearVouchers();
    c.voucher(V("2024-06-01"));
    auto in = Build();
    EXPECT_EQ(Legs(*in), c.legs);
    // No account opening is entered in this test and the voucher falls inside the period, so
    // nothing may be carried in.
    EXPECT_DOUBLE_EQ(in->Opening, 0);
    // The voucher inside the period must go before its early twin is entered; otherwise its legs
    // and cash would spoil the checks below.
    ClearVouchers();
    c.voucher(V("2024-04-10"));
    auto before = Build();
    EXPECT_EQ(Legs(*before), "");
    EXPECT_DOUBLE_EQ(before->Opening, c.opening);
    // With no legs in the period, the closing must repeat the opening.
    EXPECT_DOUBLE_EQ(before->Closing, c.opening);
  }
}

// A firm's year: the cash in hand carried in from the openings and the
// vouchers before the period, and out at its end, is the cash accounts'
// balance in the ledger engine; the opening and closing rows stay in sight
// around the legs, the print's rows are the legs alone.
TEST_F(DayBook, TheCashClosingIsTheCashAccountsBalanceInTheLedger) {
  // A second cash account, which shows that the book adds up all the cash accounts and not just
  // the main one. The families are built again because SetUp built them before this account was
  // there.
  const int till = Account("Counter Cash", 1, 22);
  BuildGroupFamilies();
  Opening(cash, 5000, "Dr");
  Opening(till, 250, "Cr");
  auto sale = [&](const char* date, const char* drCr, double net) {
    Voucher("trn_Sale", {{"BillDate", V(date)}, {"PartyID", V(ravi)}, {"DrCr", V(drCr)}, {"Gross", V(net)},
                         {"Net", V(net)}});
  };
  // The 700 falls before the period and goes into the opening. The credit sale after it leaves the
  // cash alone, and the cash sale of June counts in the period.
  sale("2024-04-05", "Cash", 700);
  sale("2024-04-06", "Credit", 900);
  sale("2024-06-02", "Cash", 1180);
  Money("P", "2024-06-03", "P1", rent, 400, till);
  Money("R", "2024-04-20", "R1", ravi, 600, cash);
  Money("R", "2024-06-04", "R2", ravi, 300, bank);  // into the bank: no cash
  // Cash put into the bank: the cash credit of 1000 is hidden, and only the bank's debit shows.
  const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-07-01")}, {"InvTypeID", V("CNTR")}});
  Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(bank)}, {"Debit", V(1000.0)}, {"Type", V("N")}});
  Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(cash)}, {"Credit", V(1000.0)}, {"Type", V("N")}});
  Voucher("trn_Sale", {{"BillDate", V("2024-08-01")}, {"PartyID", V(ravi)}, {"DrCr", V("Cash")},
                       {"Gross", V(99.0)}, {"Net", V(99.0)}});  // after the period

  // The last sale is dated the day after this end date, so an end taken one day too far would
  // raise the closing by 99.
  const QDate from(2024, 5, 1), to(2024, 7, 31);
  auto book = Build(from, to);
  // Works out the cash balance a second way, through the ledger engine, from the year's start to
  // the given date. An account without a ledger row counts as nothing.
  auto balance = [&](const QDate& upTo) {
    TDMLedger ledger;
    ledger.BuildLedger(FinYearStart, upTo);
    double sum = 0;
    for (int account : {cash, till})
      if (ledger.Row(account)) sum += ledger.Row(account)->balance;
    return sum;
  };
  // The two account openings give 4750, and April's cash sale and receipt bring it to 6050.
  EXPECT_DOUBLE_EQ(book->Opening, 5000 - 250 + 700 + 600);
  // The opening is compared with the ledger up to the day before the period, because vouchers of
  // the first day belong to the period.
  EXPECT_DOUBLE_EQ(book->Opening, balance(from.addDays(-1)));
  EXPECT_DOUBLE_EQ(book->Closing, 6050 + 1180 - 400 - 1000);
  EXPECT_DOUBLE_EQ(book->Closing, balance(to));

  const auto shown = book->Visible();
  // Stops the test here if the end rows are missing, since front(), back() and the size less 2
  // below rely on them.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front()->PartyName, "OPENING B/F");
  EXPECT_EQ(shown.front()->TrDate, from);
  // Comparing an optional with a number also fails when it is unset, so this proves that the
  // amount stands in the credit column.
  EXPECT_EQ(shown.front()->Credit, 6050);
  EXPECT_EQ(shown.back()->PartyName, "CLOSING C/F");
  EXPECT_EQ(shown.back()->TrDate, to);
  EXPECT_EQ(shown.back()->Debit, 5830);
  std::string names;
  for (const TDaybookRow* r : shown) names += r->Type + " " + r->PartyName + "; ";
  // The payment out of the second cash account has the cash code CPAY, while the receipt into the
  // bank is BREC and shows both its legs.
  EXPECT_EQ(names,
            "OPEN OPENING B/F; SALE Sales A/c.; CPAY Rent A/c.; BREC HDFC Bank; BREC Ravi Traders; "
            "CNTR HDFC Bank; CLOS CLOSING C/F; ");
  // The columns total alike.
  double credit = 0, debit = 0;
  for (const TDaybookRow* r : shown) {
    credit += r->Credit.value_or(0);
    debit += r->Debit.value_or(0);
  }
  // Both columns come to 7530: credits of 6050 + 1180 + 300 against debits of 400 + 300 + 1000 +
  // 5830.
  EXPECT_DOUBLE_EQ(credit, debit);
  EXPECT_EQ(book->VoucherRows().size(), shown.size() - 2);
}

// One date's legs stand by their place in their kind's voucher: the party
// legs of the date's sales first, then their sales legs, then each tax in its
// place, whatever taxes each bill has. A leg the voucher always makes shows
// also at 0; the legs of an import, a contract note, a self invoice, a set-off
// and a note name no other account, a bill's do.
TEST_F(DayBook, OneDatesLegsStandByTheirPlaceInTheirKind) {
  const int mehul = Account("Mehul & Co"), S = Account("Om Suppliers"), H = Account("Shipping Agency");
  // The two bills carry different taxes on purpose. The IGST of the first (1.5) must stand after
  // the CGST and SGST of the second (1.3 and 1.4), which shows that the legs are not grouped by
  // bill.
  Voucher("trn_Sale", {{"BillDate", V("2024-06-01")}, {"BillNo1", V("S1")}, {"PartyID", V(ravi)},
                       {"Gross", V(100.0)}, {"IGST", V(18.0)}, {"Net", V(118.0)}});
  Voucher("trn_Sale", {{"BillDate", V("2024-06-01")}, {"BillNo1", V("S2")}, {"PartyID", V(mehul)},
                       {"Gross", V(200.0)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Net", V(218.0)}});
  // Without tax or duty there is no 7.3 or 7.4 leg, yet the shipping leg is still made, at 0.
  Voucher("trn_Purc", {{"BillDate", V("2024-06-01")}, {"PartyID", V(S)}, {"InvTypeID", V("IMP")},
                       {"Amount", V(500.0)}, {"Gross", V(500.0)}, {"ShippingID", V(H)}, {"Net", V(500.0)}});
  auto book = Build(QDate(2024, 6, 1), QDate(2024, 6, 1));
  EXPECT_EQ(Legs(*book),
            "1.1 Ravi Traders Dr 118; 1.1 Mehul & Co Dr 218; 1.2 Sales A/c. Cr 100; 1.2 Sales A/c. Cr 200; "
            "1.3 CGST Output A/c. Cr 9; 1.4 SGST Output A/c. Cr 9; 1.5 IGST Output A/c. Cr 18; "
            "7.1 Purchase A/c. Dr 500; 7.2 Om Suppliers Cr 500; 7.5 Shipping Agency Cr 0");
  std::vector<long long> others;
  for (const TDaybookRow& r : book->Rows)
    if (r.SrNo == 2) others.push_back(r.oPartyID);
  // In row order: the party legs name the sales account, the sales and tax legs name their own
  // bill's party (hence the second customer for CGST and SGST and the first for IGST), and the
  // import's legs name none.
  const std::vector<long long> expected = {SalesAccountID, SalesAccountID, ravi, mehul, mehul, mehul, ravi, 0, 0, 0};
  EXPECT_EQ(others, expected);
}

TEST_F(DayBook, ThePeriodMustLieInTheYearAndTheRowsStayWhenItDoesNot) {
  auto book = Build(FinYearStart, FinYearEnd);
  // No voucher and no opening: an opening of nothing shows 0 in its debit, the closing nothing.
  ASSERT_EQ(book->Visible().size(), 2u);
  EXPECT_EQ(book->Visible()[0]->Debit, 0);
  EXPECT_FALSE(book->Visible()[1]->Debit || book->Visible()[1]->Credit);
  // Entered after the book was built, so the rows can tell whether a refused Refresh touched them:
  // they must still show 0, not 250.
  Opening(cash, 250, "Cr");
  // The bad periods are a start one day before the year, an end before the start, and an end one
  // day after the year.
  for (const auto& [from, to] : {std::pair{FinYearStart.addDays(-1), FinYearEnd},
                                 std::pair{QDate(2024, 6, 2), QDate(2024, 6, 1)},
                                 std::pair{FinYearStart, FinYearEnd.addDays(1)}}) {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Date Range", mrOk);
    EXPECT_FALSE(book->Refresh(from, to));
  }
  // The refused calls left the old rows in place. The accepted one that follows picks up the new
  // opening.
  EXPECT_EQ(book->Visible()[0]->Debit, 0);
  ASSERT_TRUE(book->Refresh(FinYearStart, FinYearEnd));
  // Cash overdrawn: the opening's magnitude in the debit, the closing's in the credit.
  EXPECT_EQ(book->Visible()[0]->Debit, 250);
  EXPECT_EQ(book->Visible()[1]->Credit, 250);
}

// The printed day book: a group per date, the cash carried from day to day.
TEST_F(DayBook, ThePrintCarriesTheBalanceFromDateToDate) {
  Opening(cash, 5000, "Dr");
  Money("R", "2024-06-01", "R1", ravi, 1000, cash);
  // Pays out more than there is: 5000 + 1000 - 7000 leaves the cash overdrawn by 1000, which
  // drives the DR balances below.
  Money("P", "2024-06-01", "P1", rent, 7000, cash, {{"Remark1", V("June rent")}});
  Money("P", "2024-06-02", "P2", rent, 200, bank, {{"ChqNo", V("004512")}, {"ChqDate", V("2024-06-02")}});
  Row("trn_Setup", {{"SetupID", V(3)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  Row("trn_Setup", {{"SetupID", V(4)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  Row("trn_Setup", {{"SetupID", V(5)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  // An option counts as on only when its value is exactly "Yes". With this one off, the "June
  // rent" remark must not be printed.
  Row("trn_Setup", {{"SetupID", V(7)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("yes")}});  // not "Yes"
  auto book = Build(FinYearStart, FinYearEnd);
  TPrintDataWriter out;
  book->WritePrintData(out);
  const TPrintDataReader file = TPrintDataReader::FromBytes(out.Bytes());
  // Joins a line's text, amount and mark. Description lines have no amount, the balances are
  // marked "B" and the total "T".
  auto row = [&](const std::string& section) {
    return file.Value(section, "Desc") + " | " + file.Value(section, "Amt") + " | " + file.Value(section, "RowID");
  };
  EXPECT_EQ(file.Value("Main", "L_Head1"), "CREDIT");
  EXPECT_EQ(file.Value("Main", "R_Head1"), "DEBIT");
  EXPECT_EQ(row("LDetail-1-1"), "CR Opening Balance | 5000.00 | B");
  EXPECT_EQ(row("LDetail-1-2"), "Ravi Traders | 1000.00 | ");
  EXPECT_EQ(row("LDetail-1-3"), "Vou.No.:R1 |  | ");
  EXPECT_EQ(row("LDetail-1-4"), "Cash Account |  | ");  // the other side's name
  // The total of 6000 is taken before the closing balance. The overdrawn 1000 is then added on
  // this side to meet the 7000 paid out, which is the group's total.
  EXPECT_EQ(row("LDetail-1-5"), " | 6000.00 | T");
  EXPECT_EQ(row("LDetail-1-6"), "DR Closing Balance | 1000.00 | B");
  EXPECT_EQ(row("RDetail-1-1"), "Rent A/c. | 7000.00 | ");
  EXPECT_EQ(row("RDetail-1-2"), "Vou.No.:P1 |  | ");
  EXPECT_FALSE(file.HasSection("RDetail-1-4"));  // a cash payment has no cheque; remarks are off
  EXPECT_EQ(file.Value("Group-1", "GroupName"), "Daybook As On Date 01-06-2024");
  EXPECT_EQ(file.Value("Group-1", "gTotal"), "7000.00");
  // The overdrawn closing of the first date opens the next one on the debit side.
  EXPECT_EQ(row("RDetail-2-1"), "DR Opening Balance | 1000.00 | B");
  // The bank payment's two legs: the bank's credit with its cheque, the rent's debit.
  EXPECT_EQ(row("LDetail-2-1"), "HDFC Bank | 200.00 | ");
  EXPECT_EQ(row("LDetail-2-3"), "Chq.No.:004512, Dated:02/06/2024 |  | ");
  EXPECT_EQ(file.Value("Group-2", "GroupName"), "Daybook As On Date 02-06-2024");
  // The period is the whole year, but only the two dates with vouchers get a group.
  EXPECT_FALSE(file.HasSection("Group-3"));
}

// The print carries in the opening the box shows: an exact half of a paisa
// goes up in the box, and so it prints.
TEST_F(DayBook, ThePrintCarriesInTheOpeningTheBoxShows) {
  // 1000.125 is held exactly in binary, so it is a true tie. Rounding ties to the even digit would
  // give 1000.12 in print against 1000.13 on the screen.
  Opening(cash, 1000.125, "Dr");
  Money("R", "2024-06-01", "R1", ravi, 1000, cash);
  auto book = Build(FinYearStart, FinYearEnd);
  EXPECT_EQ(DisplayMoney(book->Opening), "1000.13");
  TPrintDataWriter out;
  book->WritePrintData(out);
  const TPrintDataReader file = TPrintDataReader::FromBytes(out.Bytes());
  EXPECT_EQ(file.Value("LDetail-1-1", "Desc") + " " + file.Value("LDetail-1-1", "Amt"), "CR Opening Balance 1000.13");
  // The day's receipt is added to the opening as printed: 1000.13 + 1000 = 2000.13.
  EXPECT_EQ(file.Value("RDetail-1-2", "Desc") + " " + file.Value("RDetail-1-2", "Amt"), "CR Closing Balance 2000.13");
}

// The printed day book with its remarks: a voucher's narration stands under
// the row the reader looks for, the rent paid in cash, the goods bought for
// cash, the party a bank paid (never under the bank); a journal's rows name
// no other account and carry all three of its remark lines, as a job-work's
// and a service bill's party does.
TEST_F(DayBook, ThePrintPutsTheRemarksUnderThePartyPaidAndTheGoodsBought) {
  const int S = Account("Om Suppliers", 1, 27), landlord = Account("Sharma Estates", 1, 27);
  Opening(cash, 20000, "Dr");
  Money("P", "2024-06-01", "P1", rent, 7000, cash, {{"Remark1", V("June rent")}, {"Remark2", V("shop")}});
  Voucher("trn_Purc", {{"BillDate", V("2024-06-01")}, {"BillNo1", V("B-9")}, {"PartyID", V(S)}, {"DrCr", V("Cash")},
                       {"Gross", V(1000.0)}, {"CGST", V(25.0)}, {"SGST", V(25.0)}, {"Net", V(1050.0)},
                       {"Remark1", V("Cement bags")}});
  Money("P", "2024-06-01", "P2", ravi, 500, bank, {{"Remark1", V("Advance for July")}});
  // The second remark is left out, and the rows below show the first and third following each
  // other with no blank line between.
  const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-06-01")}, {"SrNo", V(7)}, {"InvTypeID", V("JRNL")},
                                            {"Remark1", V("Rent with GST")}, {"Remark3", V("June")}});
  for (const char* table : {"trn_Job", "trn_Srv"})
    Voucher(table, {{"BillDate", V("2024-06-01")}, {"BillNo1", V(std::string(table) == "trn_Job" ? "J-1" : "SV-1")},
                    {"PartyID", V(ravi)}, {"Gross", V(300.0)}, {"Net", V(300.0)}, {"Remark1", V("Dyeing")},
                    {"Remark2", V("Lot 4")}, {"Remark3", V("Urgent")}});
  // One debit of 1000 and two taxes of 90 balance the landlord's 1180.
  for (const auto& [account, debit, credit, type] :
       {std::tuple{rent, 1000.0, 0.0, "D"}, std::tuple{landlord, 0.0, 1180.0, "D"},
        std::tuple{CGSTInputAccountID, 90.0, 0.0, "T"}, std::tuple{SGSTInputAccountID, 90.0, 0.0, "T"}})
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(account)}, {"Debit", V(debit)}, {"Credit", V(credit)},
                        {"Type", V(type)}, {"IsReg", V(1)}});
  for (int option : {3, 5, 7})
    Row("trn_Setup", {{"SetupID", V(option)}, {"FirmID", V(1)}, {"GroupID", V(1)}, {"cValue", V("Yes")}});
  // A single day puts all the rows in the first group, the one the reader below looks in.
  auto book = Build(QDate(2024, 6, 1), QDate(2024, 6, 1));
  TPrintDataWriter out;
  book->WritePrintData(out);
  const TPrintDataReader file = TPrintDataReader::FromBytes(out.Bytes());
  // One side's entries: each row's lines joined by " / ", then its amount.
  auto entries = [&](const char* side) {
    std::vector<std::string> list;
    // Sections are numbered from 1 without gaps, so the first number that is missing ends the
    // side.
    for (int n = 1; file.HasSection(std::string(side) + "Detail-1-" + std::to_string(n)); ++n) {
      const std::string section = std::string(side) + "Detail-1-" + std::to_string(n);
      if (!file.Value(section, "RowID").empty()) continue;  // the balances and the total
      // A line with an amount starts an entry; one without continues the last entry and goes in
      // before its amount, so "Rent A/c. = 7000.00" becomes "Rent A/c. / Vou.No.:P1 = 7000.00".
      // This needs each entry's first line to carry the amount. The search runs from the end so
      // that an equals sign in the text does no harm.
      if (!file.Value(section, "Amt").empty()) list.push_back(file.Value(section, "Desc") + " = " + file.Value(section, "Amt"));
      else list.back().insert(list.back().rfind(" = "), " / " + file.Value(section, "Desc"));
    }
    return list;
  };
  // The cash purchase has its remark under the goods and not under the two taxes, while the
  // journal repeats its remarks on each of its rows.
  const std::vector<std::string> debits = {
      "Ravi Traders / Bill.No.:J-1 / Jobwork Income A/c. / Dyeing / Lot 4 / Urgent = 300.00",
      "Ravi Traders / Bill.No.:SV-1 / Service Income A/c. / Dyeing / Lot 4 / Urgent = 300.00",
      "Purchase A/c. / Bill.No.:B-9 / Cash Account / Cement bags = 1000.00",
      "CGST Input A/c. / Bill.No.:B-9 / Cash Account = 25.00",
      "SGST Input A/c. / Bill.No.:B-9 / Cash Account = 25.00",
      "Rent A/c. / Vou.No.:P1 / Cash Account / June rent / shop = 7000.00",
      "Ravi Traders / Vou.No.:P2 / HDFC Bank / Advance for July = 500.00",
      "Rent A/c. / Vou.No.:7 / Rent with GST / June = 1000.00",
      "CGST Input A/c. / Vou.No.:7 / Rent with GST / June = 90.00",
      "SGST Input A/c. / Vou.No.:7 / Rent with GST / June = 90.00",
  };
  EXPECT_EQ(entries("R"), debits);
  // The income rows and the bank's row carry no remark, since it already stands under the party on
  // the debit side. The cash legs of the payment and the purchase are hidden and do not appear.
  const std::vector<std::string> credits = {
      "Jobwork Income A/c. / Bill.No.:J-1 / Ravi Traders = 300.00",
      "Service Income A/c. / Bill.No.:SV-1 / Ravi Traders = 300.00",
      "HDFC Bank / Vou.No.:P2 / Ravi Traders = 500.00",
      "Sharma Estates / Vou.No.:7 / Rent with GST / June = 1180.00",
  };
  EXPECT_EQ(entries("L"), credits);
}

}  // namespace
}  // namespace tarn
