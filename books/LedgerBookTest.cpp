/*
 * Drives the ledger through vouchers written straight into the data file, then compares each
 * account's rows as short text such as "05/04 SALE S1 Sales A/c. Dr 1180". Most tests write
 * vouchers, have the fixture build one account's ledger, and read the rows, footer and opening
 * back from book_, which holds the ledger built last, so an assertion on it belongs to the nearest
 * build above. Settings such as ItemWiseAcEffect must be set before that build. Tests that run
 * several cases clear the vouchers in between, since the cases share one data file. The first test
 * needs no vouchers and calls the line builder directly; the last one checks every account's
 * closing against the ledger engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "books/LedgerBook.h"
#include "testsupport/LedgerBookFixture.h"
#include "books/LedgerDM.h"
#include "platform/Rounding.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::V;

// Adds voucher helpers that fill in the columns nearly every bill needs, so that a test states
// only the amounts and flags it is about. The bills belong to the account ravi, whose ledger is
// the one usually built.
class LedgerBook : public test::TLedgerBookFixture {
 protected:
  using TColumnValuesRef = const test::TColumnValues&;
  long long Sale(const char* date, const char* no, TColumnValuesRef values = {}) {
    return Bill("trn_Sale", date, no, values);
  }
  // Serves the tables that keep their number in BillNo1 and their party in PartyID. Tables with
  // other columns, such as trn_OOS with BillNo, DebitID and CreditID, go through Voucher directly.
  // The caller's values are appended after the defaults and do not replace them, so a caller
  // should not pass the date, number or party again. The returned id is what detail rows carry as
  // ParentID.
  long long Bill(const char* table, const char* date, const char* no, TColumnValuesRef values) {
    test::TColumnValues all = {{"BillDate", V(date)}, {"BillNo1", V(no)}, {"PartyID", V(ravi)}};
    all.insert(all.end(), values.begin(), values.end());
    return Voucher(table, all);
  }
  // An ownAccount of 0 makes an item without an account of its own: IsAcDefine is "No" and its
  // amounts fall to the general sales or purchase account. Any other value is used for both sales
  // and purchases, so the same helper serves both item split tests.
  int Item(const char* name, int ownAccount) {
    Row("mst_Item", {{"ItemName", V(name)},
                     {"FirmID", V(1)},
                     {"IsAcDefine", V(ownAccount ? "Yes" : "No")},
                     {"SALEID", V(ownAccount)},
                     {"PURCID", V(ownAccount)}});
    // The id has to be read before anything else is inserted, as it is that of the connection's
    // latest insert.
    return static_cast<int>(Data().LastInsertRowId());
  }
};

// ---- The line builder ------------------------------------------------------------

TEST_F(LedgerBook, TheLineBuilderKeepsTheLedgersOwnPostingsAsRowsOrOpening) {
  // The builder needs no voucher in the data file here: it takes the names from the Account
  // callback and leaves its results in its public fields, which the cases read directly.
  TLedgerLines lines;
  std::map<long long, TLedgerAccount> names = {{7, {"Ravi Traders", "24AAACR1234A1Z5"}}, {8, {"Sales A/c.", ""}}};
  // Keeps to the callback's contract of nullptr for an unknown account; ids 0 and 9 are not in the
  // map. The pointers returned lead into the map, so it must outlive the builder and stay
  // unchanged while rows are made.
  lines.Account = [&](long long id) -> const TLedgerAccount* {
    auto it = names.find(id);
    return it == names.end() ? nullptr : &it->second;
  };
  // One voucher is shared by all the cases. Its date, number and PK must turn up on every row
  // made, whichever side or type code the case uses.
  TVoucherFields v;
  v.TrDate = QDate(2024, 5, 2);
  v.BillNo = "S9";
  v.PK = 41;

  // The credit stands before the debit, in the order AddLedgerLine takes them, so a case reading
  // "0, 1180" is a debit of 1180.
  struct TCase {
    const char* what;
    std::string mode;
    std::vector<std::string> ids;
    const char* kind;
    const char* type;
    long long account, counter;
    double credit, debit;
    const char* row;  // the row made, "" for none
    double opening;   // the one-account opening, or the account 7's in a ledger of several
    double totalDebit;
  };
  // An opening is debit less credit: a debit of 1180 gives 1180, a credit of 500 gives -500. The
  // last word of an expected row is the row's own side. With a debit of 100 and a credit of 40
  // both amounts stay on the row and its side is "Cr"; a debit of -100 keeps its amount but gets
  // no side, which is why that text ends in a blank.
  const TCase cases[] = {
      {"the ledger's own posting",
       "LEDGER",
       {},
       "",
       "SALE",
       7,
       8,
       0,
       1180,
       "02/05 SALE S9 Sales A/c. Dr 1180 Dr",
       0,
       0},
      {"another account's posting", "LEDGER", {}, "", "SALE", 8, 7, 1000, 0, "", 0, 0},
      {"before the period: the opening", "LEDGER", {}, "O", "SALE", 7, 8, 0, 1180, "", 1180, 0},
      {"an opening credit", "LEDGER", {}, "O", "OPEN", 7, 0, 500, 0, "", -500, 0},
      {"both amounts nothing", "LEDGER", {}, "", "SALE", 7, 8, 0, 0, "", 0, 0},
      {"both sides: the credit wins",
       "LEDGER",
       {},
       "",
       "JRNL",
       7,
       8,
       40,
       100,
       "02/05 JRNL S9 Sales A/c. Dr 100 Cr 40 Cr",
       0,
       0},
      {"a negative debit has no side",
       "LEDGER",
       {},
       "",
       "JRNL",
       7,
       8,
       0,
       -100,
       "02/05 JRNL S9 Sales A/c. Dr -100 ",
       0,
       0},
      {"no other account", "LEDGER", {}, "", "RCPT", 7, 0, 50, 0, "02/05 RCPT S9 Cr 50 Cr", 0, 0},
      {"a code the ledger does not know", "LEDGER", {}, "", "XXXX", 7, 8, 0, 10, "", 0, 0},
      {"codes are whole words", "LEDGER", {}, "", "RCM ", 7, 8, 0, 10, "", 0, 0},
      {"several accounts: a row under its own account",
       "MLEDGER",
       {"7", "9"},
       "",
       "SALE",
       7,
       8,
       0,
       1180,
       "02/05 SALE S9 Sales A/c. Dr 1180 Dr",
       0,
       1180},
      {"several accounts: before the period", "MLEDGER", {"7"}, "O", "SALE", 7, 8, 0, 60, "", 60, 0},
      {"several accounts: a negative utilization counts, shows nothing",
       "MLEDGER",
       {"7"},
       "",
       "UTIL",
       7,
       8,
       0,
       -5,
       "",
       0,
       -5},
  };
  // AddLedgerLine adds to the opening and the totals and appends to qMain, so all three are
  // emptied for every case; otherwise the first case's row would still be at the front when the
  // second one is checked.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    lines.Mode = c.mode;
    lines.PartyID = 7;
    lines.PartyIDs = c.ids;
    lines.OpeningBalance = 0;
    lines.xAc.clear();
    lines.qMain.clear();
    lines.AddLedgerLine(c.kind, c.type, c.account, c.counter, c.credit, c.debit, 3, v);
    std::string row;
    if (!lines.qMain.empty()) {
      const TBookRow& r = lines.qMain.front();
      // The blank is added even when oDrCr is empty, and the expected texts count on it.
      row = Line(r) + " " + r.oDrCr;
      EXPECT_EQ(r.GroupID, 7);
      EXPECT_EQ(r.PK, 41);
      EXPECT_EQ(r.SrNo, 3);
      EXPECT_EQ(r.GroupName, c.mode == "MLEDGER" ? "Ravi Traders" : "");
    }
    EXPECT_EQ(row, c.row);
    // The two kinds of ledger keep their openings in different places: several accounts in xAc,
    // one entry per account, and a single account in OpeningBalance. A one-account mode must leave
    // xAc empty. An account with no entry reads as 0 here.
    if (c.mode == "MLEDGER") {
      double opening = 0, debit = 0;
      for (const TAccountTotals& t : lines.xAc)
        if (t.PartyID == 7) {
          opening = t.Opening;
          debit = t.Debit;
        }
      EXPECT_EQ(opening, c.opening);
      EXPECT_EQ(debit, c.totalDebit);
    } else {
      EXPECT_EQ(lines.OpeningBalance, c.opening);
      EXPECT_TRUE(lines.xAc.empty());
    }
  }
  // A line with no amount leaves the totals of several accounts alone.
  lines.Mode = "MLEDGER";
  lines.PartyIDs = {"7"};
  lines.xAc.clear();
  // Not even an entry with zeros may appear: the line is dropped before the account's totals are
  // touched, so it cannot make the account count as moved either.
  lines.AddLedgerLine("", "SALE", 7, 8, 0, 0, 3, v);
  EXPECT_TRUE(lines.xAc.empty());
}

TEST_F(LedgerBook, ThePeriodEdgeAndTheItemSplitReachTheRowsThroughTheChart) {
  // Sales on the day before From, on From, on To and after To.
  const int cloth = Account("Cloth Sales A/c.", 1, 28);
  // Shirting has an account of its own and Buttons has none, so once the split is on a bill with
  // both must reach two income accounts.
  const int own = Item("Shirting", cloth), plain = Item("Buttons", 0);
  for (const auto& [date, no] :
       {std::pair{"2024-06-30", "S1"}, {"2024-07-01", "S2"}, {"2024-07-31", "S3"}, {"2024-08-01", "S4"}})
    Sale(date, no, {{"Gross", V(100.0)}, {"Net", V(100.0)}});
  // Both ends of the period belong to it: S2 on the first day and S3 on the last are rows. S1, one
  // day earlier, is only in the opening of 100, and S4, one day later, is in neither.
  const QDate from(2024, 7, 1), to(2024, 7, 31);
  EXPECT_EQ(Shown("Ravi Traders", from, to), "01/07 SALE S2 Sales A/c. Dr 100; 31/07 SALE S3 Sales A/c. Dr 100");
  EXPECT_EQ(book_->Lines.OpeningBalance, 100);  // S1; S4 is not read
  EXPECT_EQ(Shown("Sales A/c.", from, to), "01/07 SALE S2 Ravi Traders Cr 100; 31/07 SALE S3 Ravi Traders Cr 100");
  // Built again, each voucher still shows once and the opening is not counted twice.
  ASSERT_TRUE(book_->Refresh(from, to));
  EXPECT_EQ(book_->Visible().size(), 2u);
  // The book still holds the sales account from the Shown just above. S1 is a credit there, and
  // openings are debit positive, hence -100 where the party's ledger had 100.
  EXPECT_EQ(book_->Lines.OpeningBalance, -100);  // S1, once

  // Split by item: each item account its lines; the party one line per account and tax.
  ClearVouchers();
  ItemWiseAcEffect = "Yes";
  // The parts make up the net: 180 + 0.5 + 9 + 9 = 198.5. The party's split rows have to add up to
  // the same figure, or its balance would change with the setting.
  const long long bill =
      Sale("2024-07-10", "S5",
           {{"Gross", V(180.0)}, {"ROff", V(0.5)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Net", V(198.5)}});
  // Two lines of one item become one row: 100 + 50 = 150, and the round-off of 0.5 goes to this
  // first account, giving 150.5. Buttons give 30 to the general sales account. With 9 and 9 of tax
  // the party's four rows come to 198.5 again.
  for (auto [item, gross] : {std::pair{own, 100.0}, {own, 50.0}, {plain, 30.0}})
    Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Gross", V(gross)}});
  EXPECT_EQ(Shown("Ravi Traders"),
            "10/07 SALE S5 Cloth Sales A/c. Dr 150.5; 10/07 SALE S5 Sales A/c. Dr 30; "
            "10/07 SALE S5 CGST Output A/c. Dr 9; 10/07 SALE S5 SGST Output A/c. Dr 9");
  EXPECT_EQ(Shown("Cloth Sales A/c."), "10/07 SALE S5 Ravi Traders Cr 150.5");
  EXPECT_EQ(Shown("Sales A/c."), "10/07 SALE S5 Ravi Traders Cr 30");
  EXPECT_EQ(Shown("CGST Output A/c."), "10/07 SALE S5 Ravi Traders Cr 9");
  // Before the period the split lines go to the opening, the bill's whole amount.
  Shown("Ravi Traders", QDate(2024, 8, 1), FinYearEnd);
  EXPECT_EQ(book_->Lines.OpeningBalance, 198.5);
}

TEST_F(LedgerBook, ANarrationNamesTheAdjustedBillsAndTheCheque) {
  // The parts are joined with a comma and a blank, and the date is written day first. The cheque's
  // date depends on its number: without a number it is dropped, and an invalid date leaves the
  // number standing alone.
  EXPECT_EQ(PaymentNarration({"A1", "B7"}, "123456", QDate(2023, 4, 5)),
            "Adjusted against bill : A1, B7, Chq.No.:123456, Date:05/04/2023");
  EXPECT_EQ(PaymentNarration({}, "", QDate(2023, 4, 5)), "");  // a date without a cheque number is not told
  EXPECT_EQ(PaymentNarration({}, "99", QDate()), "Chq.No.:99");
  // On the payment's row: the remarks, one blank each, then the narration.
  const long long pay = PayRec("P", "GEN", "2024-04-05", "P1", ravi, 100.0, 100.0,
                               {{"Remark1", V("Rent")}, {"ChqNo", V("123456")}, {"ChqDate", V("2024-04-05")}});
  for (const char* bill : {"A1", "B7"}) Row("trn_PayRecAdj", {{"ParentID", V(pay)}, {"ModuleNo", V(bill)}});
  Build(ravi);
  ASSERT_EQ(book_->Visible().size(), 1u);
  // The two blanks after "Rent" are part of the result. The remark text is not trimmed or
  // squeezed, so a change to how the parts are joined shows up here.
  EXPECT_EQ(book_->Visible()[0]->Remark, "Rent  Adjusted against bill : A1, B7, Chq.No.:123456, Date:05/04/2024");
}

TEST_F(LedgerBook, ARiceMillsRowsCarryTheBagsAndQuantityOfTheirBills) {
  const long long bill = Sale("2024-04-05", "S1", {{"Gross", V(100.0)}, {"Net", V(100.0)}});
  // The amounts tell rounding after each line from rounding once at the end. Line by line, 1.004
  // gives 1.00, and 1.00 + 2.004 = 3.004 gives 3.00; summing first would give 3.008 and so 3.01.
  // The quantities of 10.04 and 20.04 lose nothing and come to 30.08 either way.
  for (double pcs : {1.004, 2.004})
    Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"Pcs", V(pcs)}, {"Quantity", V(pcs * 10)}});
  Build(ravi);
  ASSERT_EQ(book_->Visible().size(), 1u);
  EXPECT_FALSE(book_->Visible()[0]->Pcs);  // any other firm shows none
  IsRiceMill = true;
  Build(ravi);
  // Visible hands out pointers into the book's own rows, so this reference holds only as long as
  // the ledger is not built again. The flag set above takes effect through the second build; rows
  // already made do not change.
  const TBookRow& row = *book_->Visible()[0];
  // Rounded after every line, halves to the even neighbour: 1.00, then 3.004 to 3.00.
  EXPECT_EQ(row.Pcs, 3.0);
  ASSERT_TRUE(row.Qty);
  EXPECT_NEAR(*row.Qty, 30.08, 1e-9);
  // Pieces and quantity show without trailing zeros ("3"), unlike the footer's amounts, which have
  // two decimals ("1000.00").
  EXPECT_EQ(book_->Footer.TotalPcs + "|" + book_->Footer.TotalQty, "3|30.08");
}

TEST_F(LedgerBook, RowsCarryTheVouchersLockAdjustmentAuditAndLinkMarks) {
  Bill("trn_Purc", "2024-04-01", "P1", {{"Gross", V(10.0)}, {"Net", V(10.0)}, {"IsLock", V(1.0)}});
  // Only 4 of 10 is adjusted and IsLock is not set, yet the row is locked and marked adjusted: a
  // part adjustment is enough. TDSJVID gives the link, the journal 77.
  Bill("trn_Purc", "2024-04-02", "P2", {{"Gross", V(10.0)}, {"Net", V(10.0)}, {"AdjAmt", V(4.0)}, {"TDSJVID", V(77)}});
  Bill("trn_Purc", "2024-04-03", "P3", {{"Gross", V(10.0)}, {"Net", V(10.0)}, {"IsAudit", V(1)}});
  Sale("2024-04-04", "S1", {{"Gross", V(10.0)}, {"Net", V(10.0)}, {"AdjAmt", V(10.0)}});
  PayRec("R", "GEN", "2024-04-05", "R1", ravi, 5.0, 5.0, {{"IsLock", V(1.0)}});
  PayRec("P", "GEN", "2024-04-06", "P9", ravi, 5.0, 5.0, {{"IsLock", V(1.0)}});
  std::string marks;
  for (const TBookRow* r : Build(ravi).Visible()) {
    marks += r->BillNo + ":";
    // An empty mark and a mark of 0 are different results, so they print differently: P3 gives
    // "lock0", while R1 gives "-" although its voucher has IsLock set. Reading the optional as a
    // plain number would hide that.
    marks += r->IsLock ? "lock" + std::to_string(*r->IsLock) : "-";
    marks += r->IsAdj ? " adj" + std::to_string(*r->IsAdj) : "";
    marks += " audit" + std::to_string(r->IsAudit);
    if (!r->LinkMod.empty()) marks += " " + r->LinkMod + std::to_string(r->LinkID);
    marks += "; ";
  }
  // A purchase's own lock stands; an adjusted bill is locked by its adjustment; receipts carry no lock.
  EXPECT_EQ(marks,
            "P1:lock1 adj0 audit0; P2:lock1 adj1 audit0 JRNL77; P3:lock0 adj0 audit1; S1:lock1 adj1 audit0; "
            "R1:- audit0; P9:lock1 audit0; ");
}

// ---- Every voucher kind: the rows of each account it touches ---------------------

TEST_F(LedgerBook, EachVoucherKindGivesEveryAccountItTouchesItsRows) {
  const int commission = Account("Commission Income", 1, 30), power = Account("Power A/c.", 1, 30),
            shipper = Account("Sea Shipping Co", 1, 27), discount = Account("Discount A/c.", 1, 30);
  (void)commission;
  (void)power;
  (void)shipper;
  (void)discount;
  using TRows = std::vector<std::pair<std::string, std::string>>;  // account, its rows
  // An account paired with an empty text is a check in itself: the voucher must give that account
  // no row. This catches tax or a party amount landing in the wrong account, which the accounts
  // with rows might not reveal.
  struct TCase {
    const char* kind;
    std::function<void()> write;
    TRows rows;
  };
  const std::vector<TCase> cases = {
      {"sale",
       [&] {
         Sale("2024-04-05", "S1", {{"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Net", V(1180.0)}});
       },
       {{"Ravi Traders", "05/04 SALE S1 Sales A/c. Dr 1180"},
        {"Sales A/c.", "05/04 SALE S1 Ravi Traders Cr 1000"},
        {"CGST Output A/c.", "05/04 SALE S1 Ravi Traders Cr 90"},
        {"SGST Output A/c.", "05/04 SALE S1 Ravi Traders Cr 90"}}},
      {"VAT sale: additions in the income, no cess",
       [&] {
         // The income takes the additions, deductions and round-off: 100 + 5 - 2 + 0.4 = 103.4.
         // The tax is read from the CGST column but goes to the VAT account, and 103.4 + 4 is the
         // party's 107.4. The cess of 1 is not part of the net and makes no row.
         Sale("2024-04-05", "V1",
              {{"EntryMode", V("V")},
               {"Gross", V(100.0)},
               {"VATAdd", V(5.0)},
               {"VATLess", V(2.0)},
               {"ROff", V(0.4)},
               {"CGST", V(4.0)},
               {"Cess", V(1.0)},
               {"Net", V(107.4)}});
       },
       {{"Ravi Traders", "05/04 SALE V1 Sales A/c. Dr 107.4"},
        {"Sales A/c.", "05/04 SALE V1 Ravi Traders Cr 103.4"},
        {"VAT Output A/c.", "05/04 SALE V1 Ravi Traders Cr 4"},
        {"Cess Output A/c.", ""}}},
      {"cash sale return",
       [&] {
         // The bill still carries ravi as its PartyID, but "Cash" in DrCr puts the cash account in
         // the party's place, so the named party's ledger stays empty.
         Sale("2024-04-06", "R1", {{"Flag", V("R")}, {"DrCr", V("Cash")}, {"Gross", V(500.0)}, {"Net", V(500.0)}});
       },
       {{"Cash Account", "06/04 SRET R1 Sales Return A/c. Cr 500"},
        {"Sales Return A/c.", "06/04 SRET R1 Cash Account Dr 500"},
        {"Ravi Traders", ""}}},
      {"job work",
       [&] {
         Bill("trn_Job", "2024-04-07", "J1", {{"Gross", V(200.0)}, {"IGST", V(36.0)}, {"Net", V(236.0)}});
       },
       {{"Ravi Traders", "07/04 JOBW J1 Jobwork Income A/c. Dr 236"},
        {"Jobwork Income A/c.", "07/04 JOBW J1 Ravi Traders Cr 200"},
        {"IGST Output A/c.", "07/04 JOBW J1 Ravi Traders Cr 36"}}},
      {"service",
       [&] {
         Bill("trn_Srv", "2024-04-08", "V1", {{"Gross", V(300.0)}, {"Net", V(300.0)}});
       },
       {{"Ravi Traders", "08/04 SERV V1 Service Income A/c. Dr 300"},
        {"Service Income A/c.", "08/04 SERV V1 Ravi Traders Cr 300"}}},
      {"other outward supply",
       [&] {
         Voucher("trn_OOS", {{"BillDate", V("2024-04-09")},
                             {"BillNo", V("O1")},
                             {"DebitID", V(ravi)},
                             {"CreditID", V(commission)},
                             {"Gross", V(100.0)},
                             {"CGST", V(9.0)},
                             {"SGST", V(9.0)},
                             {"Net", V(118.0)}});
       },
       {{"Ravi Traders", "09/04 OOS O1 Commission Income Dr 118"},
        {"Commission Income", "09/04 OOS O1 Ravi Traders Cr 100"},
        {"SGST Output A/c.", "09/04 OOS O1 Ravi Traders Cr 9"}}},
      {"purchase",
       [&] {
         Bill("trn_Purc", "2024-04-10", "P1",
              {{"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"ROff", V(0.2)}, {"Net", V(1180.2)}});
       },
       {{"Ravi Traders", "10/04 PRCH P1 Purchase A/c. Cr 1180.2"},
        {"Purchase A/c.", "10/04 PRCH P1 Ravi Traders Dr 1000.2"},
        {"CGST Input A/c.", "10/04 PRCH P1 Ravi Traders Dr 90"},
        {"SGST Input A/c.", "10/04 PRCH P1 Ravi Traders Dr 90"}}},
      {"purchase return, the tax back off the input",
       [&] {
         // TCS is taken along with the goods and the tax: 100 + 9 + 1 = 110 on the party. The tax
         // comes off the input account because the loop has IsPurchaseReturnReduced on for this
         // case.
         Bill("trn_Purc", "2024-04-11", "PR1",
              {{"Flag", V("R")}, {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"TCSAmt", V(1.0)}, {"Net", V(110.0)}});
       },
       {{"Ravi Traders", "11/04 PRET PR1 Purchase Return A/c. Dr 110"},
        {"Purchase Return A/c.", "11/04 PRET PR1 Ravi Traders Cr 100"},
        {"CGST Input A/c.", "11/04 PRET PR1 Ravi Traders Cr 9"},
        {"CGST Output A/c.", ""},
        {"TCS Payable A/c.", "11/04 PRET PR1 Ravi Traders Cr 1"}}},
      {"purchase return owing the tax as output",
       [&] {
         // Set inside the case, because the loop turns the flag back on just before it calls
         // write. The ledgers are built after write returns, so they see false, and the next case
         // starts from true again.
         IsPurchaseReturnReduced = false;
         Bill("trn_Purc", "2024-04-11", "PR2",
              {{"Flag", V("R")}, {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"Net", V(109.0)}});
       },
       {{"CGST Output A/c.", "11/04 PRET PR2 Ravi Traders Cr 9"}, {"CGST Input A/c.", ""}}},
      {"VAT purchase return: its TCS back off the receivable account",
       [&] {
         Bill("trn_Purc", "2024-04-11", "PR3",
              {{"Flag", V("R")}, {"EntryMode", V("V")}, {"Gross", V(100.0)}, {"TCSAmt", V(1.0)}, {"Net", V(101.0)}});
       },
       {{"TCS Receivable A/c.", "11/04 PRET PR3 Ravi Traders Cr 1"}, {"TCS Payable A/c.", ""}}},
      {"import: the agency carries the IGST and the duty",
       [&] {
         // The net of 6000 is owed to two accounts: 5000 to the supplier for the goods and 900 +
         // 100 = 1000 to the agency in ShippingID. The tax and duty rows therefore name the agency
         // as their other side, while the agency's own single row names the purchase account.
         Bill("trn_Purc", "2024-04-12", "I1",
              {{"InvTypeID", V("IMP")},
               {"Amount", V(5000.0)},
               {"IGST", V(900.0)},
               {"CDuty", V(100.0)},
               {"ShippingID", V(shipper)},
               {"Gross", V(5000.0)},
               {"Net", V(6000.0)}});
       },
       {{"Ravi Traders", "12/04 PRCH I1 Purchase A/c. Cr 5000"},
        {"Purchase A/c.", "12/04 PRCH I1 Ravi Traders Dr 5000"},
        {"Sea Shipping Co", "12/04 PRCH I1 Purchase A/c. Cr 1000"},
        {"IGST Input A/c.", "12/04 PRCH I1 Sea Shipping Co Dr 900"},
        {"Custom Duty A/c.", "12/04 PRCH I1 Sea Shipping Co Dr 100"}}},
      {"other inward supply, one line: no cess",
       [&] {
         Voucher("trn_OIS", {{"BillDate", V("2024-04-13")},
                             {"BillNo", V("E1")},
                             {"CreditID", V(ravi)},
                             {"DebitID", V(rent)},
                             {"Gross", V(1000.0)},
                             {"CGST", V(90.0)},
                             {"SGST", V(90.0)},
                             {"Cess", V(10.0)},
                             {"Net", V(1190.0)}});
       },
       {{"Ravi Traders", "13/04 OIS E1 Rent A/c. Cr 1190"},
        {"Rent A/c.", "13/04 OIS E1 Ravi Traders Dr 1000"},
        {"CGST Input A/c.", "13/04 OIS E1 Ravi Traders Dr 90"},
        {"Cess Input A/c.", ""}}},
      {"other inward supply, several lines: the round-off on the first",
       [&] {
         // The round-off is on the header, not on a line. It is added to the first line only,
         // which makes the party's 118 into 118.4 and the rent's 100 into 100.4. The third line is
         // for the rent account again and still keeps a row of its own.
         const long long oi = Voucher(
             "trn_OI", {{"BillDate", V("2024-04-14")}, {"BillNo1", V("M1")}, {"PartyID", V(ravi)}, {"ROff", V(0.4)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)},
                           {"DebitID", V(rent)},
                           {"Gross", V(100.0)},
                           {"CGSTAmt", V(9.0)},
                           {"SGSTAmt", V(9.0)},
                           {"Net", V(118.0)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(power)}, {"Gross", V(50.0)}, {"Net", V(50.0)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(rent)}, {"Gross", V(10.0)}, {"Net", V(10.0)}});
       },
       {{"Ravi Traders",
         "14/04 OISM M1 Rent A/c. Cr 118.4; 14/04 OISM M1 Power A/c. Cr 50; 14/04 OISM M1 Rent A/c. Cr 10"},
        {"Rent A/c.", "14/04 OISM M1 Ravi Traders Dr 100.4; 14/04 OISM M1 Ravi Traders Dr 10"},
        {"Power A/c.", "14/04 OISM M1 Ravi Traders Dr 50"},
        {"SGST Input A/c.", "14/04 OISM M1 Ravi Traders Dr 9"}}},
      {"general receipt",
       [&] {
         PayRec("R", "GEN", "2024-04-15", "R1", ravi, 1000.0, 1000.0, {{"CGSTAmt", V(5.0)}});
       },
       {{"HDFC Bank", "15/04 RCPT R1 Ravi Traders Dr 1000"},
        {"Ravi Traders", "15/04 RCPT R1 HDFC Bank Cr 1000"},
        {"CGST Output A/c.", ""}}},
      {"GST receipt: its tax when Net and Amount differ",
       [&] {
         // The first amount is what the party is credited with and the second, the net, is what
         // reaches the bank: 1180 = 1000 + 90 + 90. In the general receipt above the two are
         // equal, and its CGSTAmt of 5 makes no row.
         PayRec("R", "ADV", "2024-04-16", "R2", ravi, 1000.0, 1180.0, {{"CGSTAmt", V(90.0)}, {"SGSTAmt", V(90.0)}});
       },
       {{"HDFC Bank", "16/04 GREC R2 Ravi Traders Dr 1180"},
        {"Ravi Traders", "16/04 GREC R2 HDFC Bank Cr 1000"},
        {"CGST Output A/c.", "16/04 GREC R2 HDFC Bank Cr 90"}}},
      {"receipt with a negative internal journal",
       [&] {
         // The sign works in opposite ways for the two kinds: in a receipt -50 credits the party
         // and debits the discount, and in the payment below it is +50 that does so. The rows
         // themselves show 50, without a sign.
         PayRec("R", "GEN", "2024-04-17", "R3", ravi, 200.0, 200.0, {{"INJV_Amt", V(-50.0)}, {"INJV_AC", V(discount)}});
       },
       {{"Ravi Traders", "17/04 RCPT R3 HDFC Bank Cr 200; 17/04 RCPT R3 Discount A/c. Cr 50"},
        {"Discount A/c.", "17/04 RCPT R3 Ravi Traders Dr 50"}}},
      {"payment with an internal journal",
       [&] {
         PayRec("P", "GEN", "2024-04-18", "P1", ravi, 500.0, 500.0, {{"INJV_Amt", V(50.0)}, {"INJV_AC", V(discount)}});
       },
       {{"Ravi Traders", "18/04 PYMT P1 HDFC Bank Dr 500; 18/04 PYMT P1 Discount A/c. Cr 50"},
        {"HDFC Bank", "18/04 PYMT P1 Ravi Traders Cr 500"},
        {"Discount A/c.", "18/04 PYMT P1 Ravi Traders Dr 50"}}},
      {"GST payment with its input tax",
       [&] {
         PayRec("P", "ADV", "2024-04-19", "P2", rent, 100.0, 118.0, {{"IGSTAmt", V(18.0)}});
       },
       {{"Rent A/c.", "19/04 GPAY P2 HDFC Bank Dr 100"},
        {"IGST Input A/c.", "19/04 GPAY P2 HDFC Bank Dr 18"},
        {"HDFC Bank", "19/04 GPAY P2 Rent A/c. Cr 118"}}},
      {"tax payment: one bank line per tax paid",
       [&] {
         // Each tax adds up its T_ and I_ columns, so CGST is 100 + 10 = 110 and SGST is 100. A
         // tax with nothing paid gets no row. The bank's two rows together make the net of 210.
         Voucher("trn_PayRec", {{"Tag", V("P")},
                                {"TaxType", V("Tax")},
                                {"PayDate", V("2024-04-20")},
                                {"SrNo1", V("T1")},
                                {"BankCashID", V(bank)},
                                {"T_CGST", V(100.0)},
                                {"I_CGST", V(10.0)},
                                {"T_SGST", V(100.0)},
                                {"Net", V(210.0)}});
       },
       {{"Cash Ledger A/c. (CGST)", "20/04 TPAY T1 HDFC Bank Dr 110"},
        {"Cash Ledger A/c. (SGST)", "20/04 TPAY T1 HDFC Bank Dr 100"},
        {"Cash Ledger A/c. (IGST)", ""},
        {"HDFC Bank", "20/04 TPAY T1 Cash Ledger A/c. (CGST) Cr 110; 20/04 TPAY T1 Cash Ledger A/c. (SGST) Cr 100"}}},
  };
  // The order matters: clear the vouchers, put the flag back, write, and only then build the
  // ledgers. A voucher left over from the case before would add rows to the accounts they share.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearVouchers();
    IsPurchaseReturnReduced = true;
    c.write();
    for (const auto& [account, rows] : c.rows) EXPECT_EQ(Shown(account), rows) << account;
  }
}

TEST_F(LedgerBook, PurchasesSplitByItemGiveThePartyALinePerAccountAndTax) {
  // The round-off goes to the first line's account, 600 + 0.2 = 600.2, and the party's rows come
  // to 600.2 + 400 + 90 + 90 = 1180.2, the net. The general purchase account stays empty because
  // both items have accounts of their own.
  ItemWiseAcEffect = "Yes";
  const int yarn = Account("Yarn Purchase A/c.", 1, 31), dye = Account("Dye Purchase A/c.", 1, 31);
  const int a = Item("Yarn", yarn), b = Item("Dye", dye);
  const long long bill =
      Bill("trn_Purc", "2024-05-01", "P7",
           {{"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"ROff", V(0.2)}, {"Net", V(1180.2)}});
  Row("trn_PurcDetail", {{"ParentID", V(bill)}, {"ItemID", V(a)}, {"Gross", V(600.0)}});
  Row("trn_PurcDetail", {{"ParentID", V(bill)}, {"ItemID", V(b)}, {"Gross", V(400.0)}});
  EXPECT_EQ(Shown("Ravi Traders"),
            "01/05 PRCH P7 Yarn Purchase A/c. Cr 600.2; 01/05 PRCH P7 Dye Purchase A/c. Cr 400; "
            "01/05 PRCH P7 CGST Input A/c. Cr 90; 01/05 PRCH P7 SGST Input A/c. Cr 90");
  EXPECT_EQ(Shown("Yarn Purchase A/c."), "01/05 PRCH P7 Ravi Traders Dr 600.2");
  EXPECT_EQ(Shown("Purchase A/c."), "");
}

// A journal's lines in each account's ledger: against the last account of the
// other side, or, where one account stands against all the other side's
// lines, against each of them with its share.
TEST_F(LedgerBook, AJournalShowsEachAccountAgainstItsOtherSide) {
  const int a = Account("Drawings"), b = Account("Kasar A/c."), c = Account("Misc Income");
  // A line reads account, debit, credit. Standing alone is about accounts, not lines: a debit of
  // 100 against credits of 60 and 40 shows as 60 and 40 in its own ledger, and two debit lines of
  // the same account, 60 and 40, likewise split the single credit of 100 into two rows.
  const struct {
    const char* what;
    std::vector<std::tuple<int, double, double>> lines;
    std::vector<std::pair<int, std::string>> ledgers;
  } cases[] = {
      {"one debit against two credits",
       {{a, 100, 0}, {b, 0, 60}, {c, 0, 40}},
       {{a, "10/05 JRNL 1 Kasar A/c. Dr 60; 10/05 JRNL 1 Misc Income Dr 40"},
        {b, "10/05 JRNL 1 Drawings Cr 60"},
        {c, "10/05 JRNL 1 Drawings Cr 40"}}},
      {"two debits of one account against one credit",
       {{a, 60, 0}, {a, 40, 0}, {b, 0, 100}},
       {{a, "10/05 JRNL 1 Kasar A/c. Dr 60; 10/05 JRNL 1 Kasar A/c. Dr 40"},
        {b, "10/05 JRNL 1 Drawings Cr 60; 10/05 JRNL 1 Drawings Cr 40"}}},
      {"one against one",
       {{a, 50, 0}, {b, 0, 50}},
       {{a, "10/05 JRNL 1 Kasar A/c. Dr 50"}, {b, "10/05 JRNL 1 Drawings Cr 50"}}},
      // Amounts whose sums as doubles miss the journal's total by a hair.
      {"paise: one debit against two credits",
       {{a, 100.3, 0}, {b, 0, 60.1}, {c, 0, 40.2}},
       {{a, "10/05 JRNL 1 Kasar A/c. Dr 60.1; 10/05 JRNL 1 Misc Income Dr 40.2"},
        {b, "10/05 JRNL 1 Drawings Cr 60.1"},
        {c, "10/05 JRNL 1 Drawings Cr 40.2"}}},
      {"paise: two debits of one account against one credit",
       {{a, 60.1, 0}, {a, 40.2, 0}, {b, 0, 100.3}},
       {{a, "10/05 JRNL 1 Kasar A/c. Dr 60.1; 10/05 JRNL 1 Kasar A/c. Dr 40.2"},
        {b, "10/05 JRNL 1 Drawings Cr 60.1; 10/05 JRNL 1 Drawings Cr 40.2"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ClearVouchers();
    // All the cases reuse one date, one number and the same three accounts, so a journal left from
    // an earlier case would show up in the next one's expected rows.
    Data().ExecSQL("DELETE FROM trn_JrnlDtl; DELETE FROM trn_Jrnl");
    // The journal's totals as its save stores them, to the paisa.
    double debits = 0, credits = 0;
    for (const auto& [account, debit, credit] : k.lines) {
      debits += debit;
      credits += credit;
    }
    // The stored totals are rounded while the lines keep their amounts as doubles. In the paise
    // cases the two can therefore differ by a tiny fraction, and the split has to come out all the
    // same.
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-10")}, {"SrNo", V(1)}, {"InvTypeID", V("OPEN")},
                                              {"dTotal", V(R2(debits))}, {"cTotal", V(R2(credits))}});
    for (const auto& [account, debit, credit] : k.lines)
      Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(account)}, {"Debit", V(debit)},
                          {"Credit", V(credit)}, {"Type", V("D")}});
    for (const auto& [account, rows] : k.ledgers) EXPECT_EQ(Shown(NameOf(account)), rows) << NameOf(account);
  }
}

// The stock-in-hand account carried into a year: its own ledger and the
// balance a voucher form shows open with the stock carried; only the build of
// every account (the trial balance's) leaves it to the stock valuation.
TEST_F(LedgerBook, TheStockInHandLedgerOpensWithTheStockCarriedIn) {
  const int stock = Account("Stock-in-hand", 1, 41);
  Opening(stock, 48500, "Dr");
  Build(stock);
  EXPECT_EQ(book_->Lines.OpeningBalance, 48500);
  EXPECT_EQ(book_->Footer.OpBalance, "48500.00");
  EXPECT_EQ(book_->Footer.OpDrCr, "Dr");
  // A single account's balance includes the carried stock, unlike the build of every account
  // below, where the row must exist but stand at 0. If both used one rule, either the voucher form
  // would lose the opening or the trial balance would count the stock beside its valuation.
  EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(stock), 48500);
  TDMLedger all;
  all.ShowProgress = false;
  all.BuildLedger(FinYearStart, FinYearEnd);
  ASSERT_NE(all.Row(stock), nullptr);
  EXPECT_EQ(all.Row(stock)->balance, 0);
}

// A journal with GST on an expense: the landlord's and the rent's rows name
// each other, never the tax lines that follow them; the tax lines name the
// landlord, the journal's one credit account.
TEST_F(LedgerBook, AGSTJournalNamesItsAccountLinesOnTheOtherSideNotItsTaxLines) {
  const int landlord = Account("Sharma Estates", 1, 27);
  const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-10")}, {"SrNo", V(7)}, {"InvTypeID", V("JRNL")}});
  // The account lines are marked "D" and the tax lines "T", and the tax lines come last on the
  // debit side. Taking simply the last debit line would name the SGST account in the landlord's
  // row. The credit of 1180 stays one row against the rent, although the rent line is only 1000
  // and the taxes make up the other 180.
  const struct {
    int account;
    double debit, credit;
    const char* type;
  } lines[] = {{rent, 1000, 0, "D"},
               {landlord, 0, 1180, "D"},
               {CGSTInputAccountID, 90, 0, "T"},
               {SGSTInputAccountID, 90, 0, "T"}};
  for (const auto& l : lines)
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(l.account)}, {"Debit", V(l.debit)},
                        {"Credit", V(l.credit)}, {"Type", V(l.type)}, {"IsReg", V(1)}});
  EXPECT_EQ(Shown("Sharma Estates"), "10/05 JRNL 7 Rent A/c. Cr 1180");
  EXPECT_EQ(Shown("Rent A/c."), "10/05 JRNL 7 Sharma Estates Dr 1000");
  EXPECT_EQ(Shown(NameOf(SGSTInputAccountID)), "10/05 JRNL 7 Sharma Estates Dr 90");
}

// A GST note shows its party against the opposite account for the amount and
// against each tax account for its tax; an advance's tax account against the
// output account of each tax; a self invoice's taxes against the supplier.
TEST_F(LedgerBook, NotesAdvancesAndSelfInvoicesNameTheirOtherSides) {
  // A credit note on the outward side turns a sale's entries round: the party is credited with
  // 1000, 90 and 90 in separate rows, and the return account and the output taxes are debited.
  Voucher("trn_Adv", {{"AdvDate", V("2024-05-10")}, {"BillNo", V("N1")}, {"Type", V("C")},
                      {"IsReturn", V("Outward")}, {"IsRev", V("No")}, {"PartyID", V(ravi)},
                      {"OppAccID", V(SalesReturnAccountID)}, {"Amt", V(1000.0)}, {"CGST", V(90.0)},
                      {"SGST", V(90.0)}, {"IGST", V(0.0)}, {"Net", V(1180.0)}});
  // The advance has no party here. Each tax debits the advance tax account and credits its own
  // output account, so the advance tax ledger shows one row per tax; the IGST of 0 gives none.
  Voucher("trn_Adv", {{"AdvDate", V("2024-05-11")}, {"BillNo", V("A1")}, {"Type", V("R")}, {"Tax", V(18.0)},
                      {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"IGST", V(0.0)}});
  // The supplier stands on the detail line only to be named as the other side. Each tax goes to
  // the input and the output account, and the supplier's own ledger stays empty.
  const long long rcm = Voucher("trn_RCM", {{"BillDate", V("2024-05-12")}, {"BillNo1", V("R1")}});
  Row("trn_RCMDtl", {{"ParentID", V(rcm)}, {"PartyID", V(rent)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}});
  EXPECT_EQ(Shown("Ravi Traders"),
            "10/05 GSTC N1 Sales Return A/c. Cr 1000; 10/05 GSTC N1 CGST Output A/c. Cr 90; "
            "10/05 GSTC N1 SGST Output A/c. Cr 90");
  EXPECT_EQ(Shown("Sales Return A/c."), "10/05 GSTC N1 Ravi Traders Dr 1000");
  EXPECT_EQ(Shown("CGST Output A/c."),
            "10/05 GSTC N1 Ravi Traders Dr 90; 11/05 ADVR A1 GST Advance Tax A/c. Cr 9; "
            "12/05 RCM R1 Rent A/c. Cr 9");
  EXPECT_EQ(Shown("GST Advance Tax A/c."),
            "11/05 ADVR A1 CGST Output A/c. Dr 9; 11/05 ADVR A1 SGST Output A/c. Dr 9");
  EXPECT_EQ(Shown("CGST Input A/c."), "12/05 RCM R1 Rent A/c. Dr 9");
  EXPECT_EQ(Shown("Rent A/c."), "");  // the supplier gets nothing from the self invoice
  // The balances are the ledgers' closings.
  TDMLedger ledger;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  for (const char* name : {"Ravi Traders", "GST Advance Tax A/c.", "CGST Output A/c."}) {
    Build(AccountNamed(name));
    ASSERT_NE(ledger.Row(AccountNamed(name)), nullptr) << name;
    const double balance = ledger.Row(AccountNamed(name))->balance;
    // The footer shows the balance without a sign, its side being in ClDrCr, so the engine's
    // figure is made absolute first. This comparison works only for accounts that do not close at
    // nothing, as the footer is then empty and not "0.00"; the CGST output account closes at 90 -
    // 9 - 9 = 72.
    EXPECT_EQ(book_->Footer.ClBalance, FormatFloat("0.00", std::fabs(balance))) << name;
  }
}

TEST_F(LedgerBook, OneDaysRowsComeInTheirKindsOrder) {
  const char* day = "2024-04-20";
  // The vouchers are written in exactly the reverse of the expected order, so the rows cannot pass
  // by keeping the order in which they were entered.
  PayRec("P", "GEN", day, "P1", ravi, 5.0, 5.0);
  PayRec("R", "GEN", day, "R1", ravi, 4.0, 4.0);
  Sale(day, "S1", {{"Flag", V("R")}, {"Gross", V(3.0)}, {"Net", V(3.0)}});
  Bill("trn_Purc", day, "PR1", {{"Flag", V("R")}, {"Gross", V(2.0)}, {"Net", V(2.0)}});
  Sale(day, "S2", {{"Gross", V(1.5)}, {"Net", V(1.5)}});
  Bill("trn_Purc", day, "P1", {{"Gross", V(1.0)}, {"Net", V(1.0)}});
  std::string types;
  for (const TBookRow* r : Build(ravi).Visible()) types += r->Type + " ";
  EXPECT_EQ(types, "PRCH SALE PRET SRET RCPT PYMT ");
}

// The wait window counts the counted sections in the ledger's words: each
// bill section from 0, the journals' lines from 1 after a slash of their own;
// the other sections say nothing.
TEST_F(LedgerBook, TheWaitWindowCountsEachSectionInItsOwnWords) {
  Sale("2024-04-05", "S1", {{"Gross", V(10.0)}, {"Net", V(10.0)}});
  Sale("2024-04-06", "S2", {{"Gross", V(20.0)}, {"Net", V(20.0)}});
  Bill("trn_Job", "2024-04-07", "J1", {{"Gross", V(30.0)}, {"Net", V(30.0)}});
  Bill("trn_Srv", "2024-04-08", "V1", {{"Gross", V(40.0)}, {"Net", V(40.0)}});
  Bill("trn_Purc", "2024-04-09", "P1", {{"Gross", V(50.0)}, {"Net", V(50.0)}});
  PayRec("R", "GEN", "2024-04-10", "R1", ravi, 5.0, 5.0);
  PayRec("P", "GEN", "2024-04-11", "Y1", ravi, 6.0, 6.0);
  for (const char* date : {"2024-04-12", "2024-04-13"}) {
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", V(date)}, {"SrNo", V(1)}, {"InvTypeID", V("JRNL")}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(ravi)}, {"DrCr", V("Dr")}, {"Debit", V(7.0)}, {"Type", V("D")}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(rent)}, {"DrCr", V("Cr")}, {"Credit", V(7.0)}, {"Type", V("D")}});
  }
  // The book is made by hand because Progress has to be in place before Refresh runs, which is
  // when the texts are sent.
  TLedgerBook book(Data());
  book.Lines.PartyID = ravi;
  book.Lines.PartyIDs = {std::to_string(ravi)};
  std::vector<std::string> shown;
  book.Progress = [&](const std::string& text) { shown.push_back(text); };
  ASSERT_TRUE(book.Refresh(FinYearStart, FinYearEnd));
  // A bill section of two counts 0/2 and 1/2, while the journals count /1/2 and /2/2. The two
  // journals have four lines between them, but the total shown is 2.
  EXPECT_EQ(shown, (std::vector<std::string>{"Sale=0/2", "Sale=1/2", "Jobwork=0/1", "Service=0/1", "Purchase=0/1",
                                             "Receipt=0/1", "Payment=0/1", "Journal=/1/2", "Journal=/2/2"}));
}

// ---- Closing steps ----------------------------------------------------------------

TEST_F(LedgerBook, TheRunningBalanceCarriesItsSideAndTheFooterTheTotals) {
  // The balance is kept debit positive and shown as an amount with a side: 1000 + 500 = 1500 Dr,
  // then 1500 - 2000 = -500, shown as 500 Cr. The footer's debit total of 1500 includes the
  // opening.
  Opening(ravi, 1000, "Dr");
  Sale("2024-04-05", "S1", {{"Gross", V(500.0)}, {"Net", V(500.0)}});
  PayRec("R", "GEN", "2024-04-09", "R1", ravi, 2000.0, 2000.0);
  EXPECT_EQ(Shown("Ravi Traders", {}, {}, true),
            "05/04 SALE S1 Sales A/c. Dr 500 = 1500 Dr; 09/04 RCPT R1 HDFC Bank Cr 2000 = 500 Cr");
  const TLedgerFooter& f = book_->Footer;
  EXPECT_EQ(f.OpDebit + "|" + f.OpCredit + "|" + f.OpBalance + "|" + f.OpDrCr, "1000.00||1000.00|Dr");
  EXPECT_EQ(f.TotalDebit + "|" + f.TotalCredit + "|" + f.ClBalance + "|" + f.ClDrCr, "1500.00|2000.00|500.00|Cr");
  // The hidden rows: the opening first, the closing last with the totals.
  const auto& rows = book_->Lines.qMain;
  // The opening and closing rows are in qMain even though Visible leaves them out for a
  // one-account ledger, so code that walks qMain meets them at the two ends. The closing row
  // carries the totals, not the balance, in its debit and credit.
  EXPECT_EQ(Balanced(rows.front()), "01/04 OPEN ** OPENING BALANCE ** Dr 1000 = 1000 Dr");
  EXPECT_EQ(Balanced(rows.back()), "31/03 CLOS ** CLOSING BALANCE ** Dr 1500 Cr 2000 = 500 Cr");

  // Back to nothing: no side on the row, an empty closing, the hidden row "Cr".
  ClearVouchers();
  Sale("2024-04-05", "S2", {{"Gross", V(300.0)}, {"Net", V(300.0)}});
  PayRec("R", "GEN", "2024-04-06", "R2", ravi, 300.0, 300.0);
  EXPECT_EQ(Shown("Ravi Traders", {}, {}, true),
            "05/04 SALE S2 Sales A/c. Dr 300 = 300 Dr; 06/04 RCPT R2 HDFC Bank Cr 300 = 0");
  EXPECT_EQ(book_->Footer.ClBalance + "|" + book_->Footer.ClDrCr, "|");
  EXPECT_EQ(book_->Lines.qMain.back().bDrCr, "Cr");
  // An opening credit, the opening row with its credit.
  ClearVouchers();
  Opening(ravi, 500, "Cr");
  Shown("Ravi Traders");
  EXPECT_EQ(book_->Footer.OpCredit + "|" + book_->Footer.OpBalance + "|" + book_->Footer.OpDrCr, "500.00|500.00|Cr");
  EXPECT_EQ(book_->Lines.OpeningBalance, -500);
}

TEST_F(LedgerBook, APeriodOutsideTheYearIsRefusedAndTheRowsStay) {
  Sale("2024-04-05", "S1", {{"Gross", V(500.0)}, {"Net", V(500.0)}});
  TLedgerBook& book = Build(ravi);
  ASSERT_EQ(book.Visible().size(), 1u);
  // The three ways to fail: starting a day before the year, ending a day after it, and ending
  // before the start. Dates equal to the year's own ends are accepted, as other tests show.
  for (const auto& [from, to] : {std::pair{QDate(2024, 3, 31), FinYearEnd},
                                 {FinYearStart, QDate(2025, 4, 1)},
                                 {QDate(2024, 6, 2), QDate(2024, 6, 1)}}) {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Date Range", mrOk);
    EXPECT_FALSE(book.Refresh(from, to));
    // The period is checked before the old rows are dropped, so a refused period leaves the ledger
    // on show as it was.
    EXPECT_EQ(book.Visible().size(), 1u);
  }
}

TEST_F(LedgerBook, TheOutstandingModesKnockSettlementsOffTheOldestBillsFirst) {
  auto receipt = [&](const char* date, double amount) { PayRec("R", "GEN", date, "R", ravi, amount, amount); };
  auto payment = [&](const char* date, double amount) { PayRec("P", "GEN", date, "P", ravi, amount, amount); };
  auto sale = [&](const char* date, const char* no, double amount) {
    Sale(date, no, {{"Gross", V(amount)}, {"Net", V(amount)}});
  };
  auto purchase = [&](const char* date, const char* no, double amount) {
    Bill("trn_Purc", date, no, {{"Gross", V(amount)}, {"Net", V(amount)}});
  };
  struct TCase {
    const char* what;
    const char* mode;
    std::function<void()> write;
    const char* open;  // the bills left, with what is settled of them and the balance
  };
  // Settled bills disappear, and an open one shows the settled part in its opposite column. In the
  // first case 120 pays S1's 100 in full and leaves 20 for S2, which shows Dr 50 Cr 20 and a
  // balance of 30. Receipts of 160 against a bill of 100 leave no row for the excess.
  const TCase cases[] = {
      {"a receipt settles the first bill and part of the second", "OSR",
       [&] {
         sale("2024-04-01", "S1", 100);
         sale("2024-04-05", "S2", 50);
         receipt("2024-04-10", 120);
       },
       "05/04 SALE S2 Sales A/c. Dr 50 Cr 20 = 30 Dr"},
      {"receipts beyond every bill leave nothing", "OSR",
       [&] {
         sale("2024-04-01", "S1", 100);
         receipt("2024-04-03", 80);
         receipt("2024-04-04", 80);
       },
       ""},
      {"the opening is the oldest bill", "OSR",
       [&] {
         // The opening is settled before any bill: of the 60 received, 40 goes to it and 20 to S1.
         // The balance then runs over the open bills only, 80 and then 80 + 25 = 105.
         Opening(ravi, 40, "Dr");
         sale("2024-04-02", "S1", 100);
         sale("2024-04-03", "S2", 25);
         receipt("2024-04-05", 60);
       },
       "02/04 SALE S1 Sales A/c. Dr 100 Cr 20 = 80 Dr; 03/04 SALE S2 Sales A/c. Dr 25 = 105 Dr"},
      {"payables mirror receivables", "OSP",
       [&] {
         purchase("2024-04-01", "P1", 100);
         purchase("2024-04-05", "P2", 50);
         payment("2024-04-10", 120);
       },
       "05/04 PRCH P2 Purchase A/c. Dr 20 Cr 50 = 30 Cr"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearVouchers();
    c.write();
    std::string open;
    for (const TBookRow* r : Build(ravi, c.mode).Visible()) open += (open.empty() ? "" : "; ") + Balanced(*r);
    EXPECT_EQ(open, c.open);
  }
  // Due days of a bill: whole days from today, either way.
  TBookRow bill;
  // Total looks only at the mode, the row and the date it is given, so it can be checked without
  // building a ledger. The day count has no sign: 30 days after the bill gives 30, and 3 days
  // before it gives 3. A receipt has no due days, and the tax register adds 9 + 1 without using
  // the date, so an invalid one will do.
  bill.Type = "SALE";
  bill.TrDate = QDate(2024, 5, 1);
  EXPECT_EQ(TLedgerBook::Total("OSR", bill, QDate(2024, 5, 31)), 30);
  EXPECT_EQ(TLedgerBook::Total("OSR", bill, QDate(2024, 4, 28)), 3);
  bill.Type = "RCPT";
  EXPECT_FALSE(TLedgerBook::Total("OSR", bill, QDate(2024, 5, 31)));
  bill.Debit = 9;
  bill.Credit = 1;
  EXPECT_EQ(TLedgerBook::Total("ITCREG", bill, QDate()), 10);
  EXPECT_FALSE(TLedgerBook::Total("LEDGER", bill, QDate()));
}

TEST_F(LedgerBook, TaxRegistersRunFromNothingWithoutASide) {
  Bill("trn_Purc", "2024-04-10", "P1", {{"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"Net", V(1090.0)}});
  Bill("trn_Purc", "2024-04-12", "PR1", {{"Flag", V("R")}, {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"Net", V(109.0)}});
  // The account does have an opening, to prove that the register leaves it out: the balance starts
  // at 90 and falls to 81 with the return, where a ledger would have started from 700. The
  // balances also carry no side.
  Opening(CGSTInputAccountID, 700, "Dr");
  std::string rows;
  for (const TBookRow* r : Build(TLedgerBook::TaxAccount("ITCREG", "CGST"), "ITCREG").Visible())
    rows += (rows.empty() ? "" : "; ") + Balanced(*r);
  EXPECT_EQ(rows, "10/04 PRCH P1 Ravi Traders Dr 90 = 90; 12/04 PRET PR1 Ravi Traders Cr 9 = 81");
  EXPECT_EQ(TLedgerBook::TaxAccount("CASHLD", "Cess"), CashLedgerCessAccountID);
  EXPECT_EQ(TLedgerBook::TaxAccounts("CASHLD").front(), CashLedgerIGSTAccountID);
}

TEST_F(LedgerBook, SeveralAccountsEachOpenAndCloseWithABalanceOfTheirOwn) {
  Opening(bank, 250, "Dr");
  PayRec("R", "GEN", "2024-04-15", "R1", ravi, 100.0, 100.0);
  book_ = std::make_unique<TLedgerBook>(Data());
  book_->Lines.Mode = "MLEDGER";
  // The party is listed first, yet the bank's rows come first in the result: the order of this
  // list does not decide the order of the accounts.
  book_->Lines.PartyIDs = {std::to_string(ravi), std::to_string(bank)};
  ASSERT_TRUE(book_->Refresh(FinYearStart, FinYearEnd));
  std::string rows;
  // Here the opening and closing rows are visible, and each account's balance starts afresh from
  // its own opening: 250 + 100 = 350 Dr for the bank, then 0 and 100 Cr for the party.
  for (const TBookRow* r : book_->Visible()) rows += (rows.empty() ? "" : "; ") + r->GroupName + ": " + Balanced(*r);
  EXPECT_EQ(
      rows,
      "HDFC Bank: 01/04 OPEN ** OPENING BALANCE ** Dr 250 = 250 Dr; HDFC Bank: 15/04 RCPT R1 Ravi Traders Dr 100 = "
      "350 Dr; HDFC Bank: 31/03 CLOS ** CLOSING BALANCE ** Dr 350 = 350 Dr; "
      "Ravi Traders: 01/04 OPEN ** OPENING BALANCE ** = 0; Ravi Traders: 15/04 RCPT R1 HDFC Bank Cr 100 = 100 Cr; "
      "Ravi Traders: 31/03 CLOS ** CLOSING BALANCE ** Cr 100 = 100 Cr");
}

// ---- The fixture firm: every ledger closes where the ledger engine's balance stands -----

TEST_F(LedgerBook, EveryAccountsClosingIsTheLedgerEnginesBalance) {
  const int discount = Account("Discount A/c.", 1, 30);
  // The party's figures can be followed to the end: debits of 1500 + 1179.6 = 2679.6 and credits
  // of 2360.3 + 1000 + 20 + 35 = 3415.3 close at -735.7, a credit balance.
  Opening(ravi, 1500, "Dr");
  Opening(bank, 20000, "Dr");
  Sale("2024-04-05", "S1",
       {{"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"ROff", V(-0.4)}, {"Net", V(1179.6)}});
  Sale("2024-05-05", "S2", {{"DrCr", V("Cash")}, {"Gross", V(400.0)}, {"IGST", V(48.0)}, {"Net", V(448.0)}});
  Bill("trn_Purc", "2024-06-10", "P1",
       {{"Gross", V(2000.0)}, {"CGST", V(180.0)}, {"SGST", V(180.0)}, {"ROff", V(0.3)}, {"Net", V(2360.3)}});
  PayRec("R", "GEN", "2024-07-01", "R1", ravi, 1000.0, 1000.0, {{"INJV_Amt", V(-20.0)}, {"INJV_AC", V(discount)}});
  const long long j = Voucher("trn_Jrnl", {{"InvTypeID", V("JRNL")}, {"TrDate", V("2024-08-01")}, {"SrNo", V(1)}});
  Row("trn_JrnlDtl",
      {{"ParentID", V(j)}, {"Type", V("D")}, {"PartyID", V(discount)}, {"DrCr", V("Dr")}, {"Debit", V(35.0)}});
  Row("trn_JrnlDtl",
      {{"ParentID", V(j)}, {"Type", V("D")}, {"PartyID", V(ravi)}, {"DrCr", V("Cr")}, {"Credit", V(35.0)}});
  EXPECT_EQ(Shown("Ravi Traders"),
            "05/04 SALE S1 Sales A/c. Dr 1179.6; 10/06 PRCH P1 Purchase A/c. Cr 2360.3; "
            "01/07 RCPT R1 HDFC Bank Cr 1000; 01/07 RCPT R1 Discount A/c. Cr 20; 01/08 JRNL 1 Discount A/c. Cr 35");

  // The engine is built once, from the same data file and for the same whole year as the ledgers
  // it is compared with. A voucher written after this point would be in the ledgers but not in its
  // balances.
  TDMLedger engine(&Data());
  engine.ShowProgress = false;
  engine.BuildLedger(FinYearStart, FinYearEnd);
  int checked = 0;
  for (const TLedgerRow& row : engine.Rows()) {
    // Rows without a positive account id have no ledger that could be built for them.
    if (row.partyID <= 0) continue;
    const TLedgerBook& book = Build(static_cast<int>(row.partyID));
    const TBookRow& closing = book.Lines.qMain.back();
    ASSERT_EQ(closing.Type, "CLOS");
    // The closing row holds both totals, opening included, so debit less credit is the signed
    // balance in the engine's own terms. The tolerance is well under a paisa and only absorbs the
    // rounding of doubles.
    EXPECT_NEAR(closing.Debit - closing.Credit, row.balance, 0.001) << NameOf(row.partyID);
    ++checked;
  }
  // Keeps the test from passing on an empty or nearly empty set of rows, where the loop would have
  // compared next to nothing.
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace tarn
