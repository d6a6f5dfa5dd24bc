/*
 * Runs the ledger engine against small books written row by row and compares its figures with sums
 * worked out by hand. A test enters accounts, openings and vouchers through the fixture, builds
 * the ledger for a period, then reads the result through Row, Rows or tmp_LD. PartyBalance is
 * asked the same questions through a fresh module, since it must reach the build's figure by its
 * own reading. Options such as ItemWiseAcEffect are globals shared with the engine, so they are
 * set before the build they should affect. The long randomised test near the end checks the two
 * properties that hold for whatever is entered: debits equal credits, and both ways to a balance
 * agree.
 */
#include "books/LedgerDM.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "testsupport/LedgerTestFixture.h"
#include "framework/GeneralFunctionTax.h"

namespace tarn {
namespace {

using test::V;

class LedgerBuild : public test::TLedgerFixture {
 protected:
  // Reads through the dataset's own cursor, so the values come in its current sort order and
  // without filtered-out rows. The cursor is left at the end; a caller that needs a row afterwards
  // has to locate it again.
  std::vector<std::string> Column(TDataSet& rows, const char* field) {
    std::vector<std::string> out;
    for (rows.First(); !rows.Eof(); rows.Next()) out.push_back(rows[field].AsString());
    return out;
  }
};

// The period: vouchers before it make the opening, those in it the movement,
// later ones nothing; only the day of a date counts.
TEST_F(LedgerBuild, OpeningMovementAndBalanceOfThePeriod) {
  const int C = Account("Ram Stores"), U = Account("Untouched"), W = Account("Stock In Hand", 1, 41);
  Opening(C, 1000, "Dr");
  Opening(C, 200, "Cr");    // two rows of the year add up
  Opening(C, 0, "Dr");      // an opening of 0 is not read
  Opening(C, 5000, "Dr", 2023);
  Opening(W, 700, "Dr");    // stock in hand takes its value from the stock valuation
  // Gross equals Net, so a sale has two sides only: the party is debited and the sales account
  // credited with the same amount.
  auto sale = [&](const char* date, double net) {
    Voucher("trn_Sale", {{"BillDate", V(date)}, {"PartyID", V(C)}, {"Gross", V(net)}, {"Net", V(net)}});
  };
  sale("2024-09-30 18:00:00", 10);  // the day before the period
  sale("2024-10-01", 20);           // its first day
  sale("2024-10-31 23:59:59", 40);  // its last day
  sale("2024-11-01", 80);           // after it
  // A receipt from the customer, dated before the period: it lowers the opening by 5 and leaves
  // the period's credit at 0.
  Voucher("trn_PayRec", {{"PayDate", V("2024-05-01")}, {"Tag", V("R")}, {"BankCashID", V(CashAccountID)},
                         {"PartyID", V(C)}, {"Amount", V(5.0)}, {"Net", V(5.0)}});
  // Another firm's sale to the same account within the period. If the firm were not checked, the
  // debit would be 1060 instead of 60.
  Voucher("trn_Sale", {{"FirmID", V(2)}, {"BillDate", V("2024-10-02")}, {"PartyID", V(C)}, {"Net", V(1000.0)}});

  TDMLedger ledger;
  ledger.BuildLedger(QDate(2024, 10, 1), QDate(2024, 10, 31));
  const TLedgerRow* c = ledger.Row(C);
  ASSERT_NE(c, nullptr);
  // The opening is 805: the year's rows give 1000 - 200, the September sale adds 10 and the
  // receipt takes 5 off. The debit is 20 + 40, the sales on the first and last day, so the balance
  // is 805 + 60 = 865.
  EXPECT_DOUBLE_EQ(c->opening, 1000 - 200 + 10 - 5);
  EXPECT_DOUBLE_EQ(c->debit, 60);
  EXPECT_DOUBLE_EQ(c->credit, 0);
  EXPECT_DOUBLE_EQ(c->balance, 865);
  EXPECT_DOUBLE_EQ(*c->movement, 60);
  // The other side of the September sale: a credit shows as a negative opening, since balances are
  // debit positive.
  EXPECT_DOUBLE_EQ(ledger.Row(SalesAccountID)->opening, -10);
  // The 700 entered as this account's opening must not appear.
  EXPECT_DOUBLE_EQ(ledger.Row(W)->balance, 0);
  // An account with nothing has its row of zeros and no movement.
  const TLedgerRow* u = ledger.Row(U);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->balance, 0);
  EXPECT_FALSE(u->movement.has_value());

  // The same figures in the row set, one row per account, readable by field.
  ASSERT_TRUE(ledger.tmp_LD.Locate("PartyID", {V(C)}));
  EXPECT_EQ(ledger.tmp_LD["PartyName"].AsString(), "Ram Stores");
  EXPECT_EQ(ledger.tmp_LD["GroupID"].AsInteger(), 25);
  EXPECT_EQ(ledger.tmp_LD["GroupName"].AsString(), "Debtors (Wholesale)");
  EXPECT_DOUBLE_EQ(ledger.tmp_LD["Opening"].AsFloat(), 805);
  EXPECT_DOUBLE_EQ(ledger.tmp_LD["Balance"].AsFloat(), 865);
  EXPECT_DOUBLE_EQ(ledger.tmp_LD["Balance1"].AsFloat(), 60);
  ASSERT_TRUE(ledger.tmp_LD.Locate("PartyID", {V(U)}));
  // A missing movement reaches the row set as null, not as 0, so a reader can tell an account
  // without postings in the period from one whose postings cancel out.
  EXPECT_TRUE(ledger.tmp_LD["Balance1"].IsNull());
  EXPECT_EQ(ledger.tmp_LD.RecordCount(), static_cast<int>(ledger.Rows().size()));
}

// Every account of the firm has its row in name order; a posting to an id that
// is no account of the firm makes a row named by the id, after them.
TEST_F(LedgerBuild, RowsInNameOrderThenUnknownAccounts) {
  Account("Zeta Traders");
  Account("Alpha Traders");
  Account("Other Firm's", 2);
  Voucher("trn_Sale", {{"BillDate", V("2024-06-01")}, {"PartyID", V(99999)}, {"Gross", V(5.0)}, {"Net", V(5.0)}});
  // Entered after the sale to 99999, so account 0 gets its row second and comes last.
  Voucher("trn_Sale", {{"BillDate", V("2024-06-02")}, {"Gross", V(3.0)}, {"Net", V(3.0)}});  // no party: account 0
  TDMLedger ledger;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  const std::vector<std::string> names = Column(ledger.tmp_LD, "PartyName");
  ASSERT_GE(names.size(), 4u);
  // The last two rows belong to the ids 99999 and 0, which stand outside the name order, so they
  // are cut off before the order is checked.
  std::vector<std::string> known(names.begin(), names.end() - 2);
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end(),
                             [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }));
  EXPECT_EQ(std::find(names.begin(), names.end(), "Other Firm's"), names.end());
  EXPECT_EQ(names[names.size() - 2], "99999");
  EXPECT_EQ(names.back(), "0");
  EXPECT_DOUBLE_EQ(ledger.Row(99999)->balance, 5);
  // The callers' sort and filter.
  ledger.tmp_LD.SetIndexFieldNames("Head;Seq;GroupName;PartyName");
  // Only the sales account is negative, at -(5 + 3) = -8; the two unknown ids hold the debits 5
  // and 3. The handler has no effect until SetFiltered turns filtering on.
  ledger.tmp_LD.OnFilterRecord = [](TDataSet& d) { return d["Balance"].AsFloat() < 0; };
  ledger.tmp_LD.SetFiltered(true);
  EXPECT_EQ(Column(ledger.tmp_LD, "PartyName"), std::vector<std::string>{"Sales A/c."});
}

// Rounding after each posting gives other totals than rounding a sum once, so the build and
// PartyBalance must both do it step by step to agree.
TEST_F(LedgerBuild, EveryFigureIsRoundedAfterEveryPosting) {
  const int R = Account("Round A/c."), U = Account("Opened A/c.");
  Opening(U, 10.005, "Dr");
  const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-06-01")}});
  // 0.125 has an exact binary form, so the first posting is a true half and has to go up to 0.13.
  // The three are separate lines because one line of 0.375 would be rounded only once.
  for (int i = 0; i < 3; ++i) Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(R)}, {"Debit", V(0.125)}});
  TDMLedger ledger;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  // 0.13, 0.26, 0.39: not 0.375, nor 0.38 rounded once at the end.
  EXPECT_DOUBLE_EQ(ledger.Row(R)->debit, 0.39);
  EXPECT_DOUBLE_EQ(ledger.Row(U)->opening, 10.01);
  EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(R), 0.39);
  EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(U), 10.01);
}

// The counter of the wait window before each row of the counted sources.
TEST_F(LedgerBuild, ProgressCountsTheRowsOfEachSource) {
  const int C = Account("Ram Stores");
  for (int i = 0; i < 10; ++i) Voucher("trn_Sale", {{"BillDate", V("2024-06-01")}, {"PartyID", V(C)}, {"Net", V(1.0)}});
  for (int i = 0; i < 3; ++i) Voucher("trn_Srv", {{"BillDate", V("2024-06-01")}, {"PartyID", V(C)}, {"Net", V(1.0)}});
  // A voucher of a source that is not counted: it is posted without a counter text, which is why
  // 13 texts are expected and not 14.
  Voucher("trn_OOS", {{"BillDate", V("2024-06-01")}, {"DebitID", V(C)}, {"Net", V(1.0)}});
  // The build owns the window and destroys it, so the texts go into a vector that the test keeps
  // and can read afterwards.
  struct TRecorder : ILedgerProgress {
    explicit TRecorder(std::vector<std::string>& seen) : seen_(seen) {}
    void SetCounter(const std::string& text) override { seen_.push_back(text); }
    std::vector<std::string>& seen_;
  };
  std::vector<std::string> seen;
  int windows = 0;
  SetLedgerProgressWindow([&]() -> std::unique_ptr<ILedgerProgress> {
    ++windows;
    return std::make_unique<TRecorder>(seen);
  });
  TDMLedger ledger;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  // Stops the test on a wrong count, because the indexes and begin() + 10 below would otherwise
  // run past the end of the vector.
  ASSERT_EQ(seen.size(), 13u);
  // The counter tells how many rows are done before the current one, so ten sales run from 0/10 to
  // 9/10 and 10/10 is not shown.
  EXPECT_EQ(seen[0], "Sale=0/10");
  EXPECT_EQ(seen[9], "Sale=9/10");
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 10, seen.end()),
            (std::vector<std::string>{"Service=0/3", "Service=1/3", "Service=2/3"}));
  // Two sources were counted, yet the window function ran once: the window belongs to the build,
  // not to the source.
  EXPECT_EQ(windows, 1);

  TDMLedger quiet;
  // Has to be cleared before BuildLedger, which then does not ask for a window: the count stays at
  // 1.
  quiet.ShowProgress = false;
  quiet.BuildLedger(FinYearStart, FinYearEnd);
  EXPECT_EQ(windows, 1);
}

// The bills lie on the edges of the range: one on the first day, a return on the last day and one
// on the day after it.
TEST_F(LedgerBuild, TradingQuantitiesOfThePeriodLeaveReturnsOut) {
  // The name of the pieces column is a parameter because sale lines count Pcs and purchase lines
  // Bags. A null flag is stored as a null value, which must count as an ordinary sale and not as a
  // return.
  auto bill = [&](const char* table, const char* lines, const char* date, const char* flag,
                  std::vector<std::pair<double, double>> quantities, const char* pieces) {
    const long long id = Voucher(table, {{"BillDate", V(date)}, {"Flag", flag ? V(flag) : TValue{}}});
    for (const auto& [p, q] : quantities) Row(lines, {{"ParentID", V(id)}, {pieces, V(p)}, {"Quantity", V(q)}});
  };
  bill("trn_Sale", "trn_SaleDetail", "2024-04-01", nullptr, {{10, 1.005}, {2.5, 2}}, "Pcs");
  bill("trn_Sale", "trn_SaleDetail", "2025-03-31", "R", {{3, 1}}, "Pcs");
  bill("trn_Sale", "trn_SaleDetail", "2025-04-01", nullptr, {{100, 100}}, "Pcs");
  bill("trn_Purc", "trn_PurcDetail", "2024-12-01", "P", {{4, 40}, {1, 0.125}}, "Bags");
  TDMLedger ledger;
  ledger.TradingQuantities(FinYearStart, FinYearEnd);
  EXPECT_DOUBLE_EQ(ledger.SalePcs, 12.5);
  EXPECT_DOUBLE_EQ(ledger.SaleQty, 3);  // 3.005 as a double lies just below the half
  EXPECT_DOUBLE_EQ(ledger.PurcBags, 5);
  // The sum 40.125 is an exact half and is expected to go down to 40.12. Quantities thus do not
  // follow LedgerRound, which takes a half up and would give 40.13.
  EXPECT_DOUBLE_EQ(ledger.PurcQty, 40.12);
}

// The firm splits bills over its items' accounts: each line's Gross goes to
// its item's account, the round-off and additions to the first, the rest of
// the bill to the standard account; the ledger and the balance of one account agree.
TEST_F(LedgerBuild, ItemAccountsTakeTheirLinesOfABill) {
  const int C = Account("Ram Stores"), S = Account("Om Suppliers"), Cloth = Account("Cloth Sales"),
            Yarn = Account("Yarn Sales"), YarnIn = Account("Yarn Purchase");
  auto item = [&](const char* name, const char* own, int sale, int purchase) {
    return Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"IsAcDefine", V(own)}, {"SALEID", V(sale)},
                            {"PURCID", V(purchase)}});
  };
  // The three items cover the choices: yarn has an account for both sides, cloth has none for
  // purchases (0), and the buttons name accounts that must be ignored because IsAcDefine is "No".
  const long long cloth = item("Cloth", "Yes", Cloth, 0), yarn = item("Yarn", "Yes", Yarn, YarnIn),
                  plain = item("Buttons", "No", Cloth, YarnIn);
  auto bill = [&](const char* table, const char* lines, int party, const char* flag, double gross, double roff,
                  double net, std::vector<std::pair<long long, double>> items) {
    const long long id = Voucher(table, {{"BillDate", V("2024-07-01")}, {"PartyID", V(party)},
                                         {"Flag", flag ? V(flag) : TValue{}}, {"Gross", V(gross)}, {"ROff", V(roff)},
                                         {"Net", V(net)}});
    for (const auto& [i, g] : items) Row(lines, {{"ParentID", V(id)}, {"ItemID", V(i)}, {"Gross", V(g)}});
    return id;
  };
  // Expected split: 100 to Cloth plus the round-off of 0.4, as it is the first account, 200 to
  // Yarn and 50 to the standard sales account, together the Net of 350.4.
  const long long sale =
      bill("trn_Sale", "trn_SaleDetail", C, nullptr, 350, 0.4, 350.4, {{cloth, 100}, {yarn, 200}, {plain, 50}});
  // With item accounts in effect the return goes back to Yarn, the account that was credited by
  // the sale, so the standard return account stays at 0.
  bill("trn_Sale", "trn_SaleDetail", C, "R", 40, 0, 40, {{yarn, 40}});
  // Cloth has no purchase account, so its 200 falls to the standard purchase account and only
  // yarn's 300 reaches YarnIn.
  bill("trn_Purc", "trn_PurcDetail", S, nullptr, 500, 0, 500, {{yarn, 300}, {cloth, 200}});

  ItemWiseAcEffect = "Yes";
  TDMLedger ledger;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  // These are all the accounts the three bills reach, so the balances add up to 0; a changed
  // amount needs its counterpart changed here as well. The customer owes 350.4 - 40 = 310.4.
  const std::map<int, double> expected = {
      {Cloth, -100.4}, {Yarn, -200 + 40}, {SalesAccountID, -50}, {SalesReturnAccountID, 0},
      {YarnIn, 300},   {PurchaseAccountID, 200}, {C, 310.4}, {S, -500}};
  for (const auto& [account, balance] : expected) {
    EXPECT_DOUBLE_EQ(ledger.Row(account)->balance, balance) << NameOf(account);
    EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(account), balance) << NameOf(account);
  }

  // The split of one bill, for the day book.
  ledger.PostItemAccounts("SALE", sale);
  std::vector<std::pair<long long, double>> split;
  for (ledger._qDetail.First(); !ledger._qDetail.Eof(); ledger._qDetail.Next())
    split.emplace_back(ledger._qDetail["PartyID"].AsInteger(), ledger._qDetail["Amount"].AsFloat());
  // The split holds the lines' Gross alone: Cloth shows 100 here but 100.4 in the ledger, where
  // the round-off is added.
  EXPECT_EQ(split, (std::vector<std::pair<long long, double>>{{Cloth, 100}, {Yarn, 200}, {SalesAccountID, 50}}));
  // Asked straight after a filled split, so this also shows that the earlier rows are cleared and
  // not left for a kind without items.
  ledger.PostItemAccounts("RCPT", sale);
  EXPECT_TRUE(ledger._qDetail.IsEmpty());

  // Without the option the bills go to the standard accounts whole.
  ItemWiseAcEffect = "No";
  TDMLedger plainLedger;
  plainLedger.BuildLedger(FinYearStart, FinYearEnd);
  // The sale's 350.4 goes here whole, round-off included. The return of 40 does not reduce it,
  // because it now goes to the standard return account.
  EXPECT_DOUBLE_EQ(plainLedger.Row(SalesAccountID)->balance, -350.4);
  EXPECT_DOUBLE_EQ(plainLedger.Row(Cloth)->balance, 0);
  EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(SalesAccountID), -350.4);
}

// A firm-year holding every kind of voucher, with odd account ids, cash bills,
// returns, other firms' and years' rows, rows dated outside the year, amounts
// in thousandths of a rupee here and there: every voucher's two sides agree,
// so the build's debits equal its credits; and the balance of every account
// from PartyBalance is its row's balance, standard accounts, account 0 and
// ids of no account included.
TEST_F(LedgerBuild, AFirmYearOfEveryKindBalancesAndAgreesAccountByAccount) {
  // A fixed seed, so a failing run can be repeated. Adding or removing a draw shifts the values of
  // those after it.
  std::mt19937 random(20240401);
  // Gives 0 to n - 1; n must be above 0. The remainder is used because the library's distributions
  // may give different numbers on different platforms.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<int> parties;
  for (int i = 0; i < 14; ++i) parties.push_back(Account("Party " + std::to_string(i)));
  const int otherFirm = Account("Other Firm's Party", 2);
  std::vector<int> standard;
  for (const TDefaultAccount& a : DefaultAccountIDs()) standard.push_back(*a.id);
  // The item's own accounts are two of the parties, so in the item-wise rounds these accounts mix
  // bill lines with their postings as parties.
  const long long ownItem =
      Row("mst_Item", {{"ItemName", V("Own")}, {"IsAcDefine", V("Yes")}, {"SALEID", V(parties[0])}, {"PURCID", V(parties[1])}});
  const long long plainItem = Row("mst_Item", {{"ItemName", V("Plain")}, {"IsAcDefine", V("No")}});

  // Whole paise mostly; a thousandth now and then.
  auto paise = [&]() { return static_cast<long long>(pick(200000)); };
  // About one amount in 25 ends in half a paisa: p = 1234 gives 12.345 instead of 12.34. Such an
  // amount takes a row off its whole-paise figures, so both ways of adding up are exercised.
  auto money = [&]() {
    const long long p = paise();
    return V(pick(25) == 0 ? (p * 10 + 5) / 1000.0 : p / 100.0);
  };
  // Of 24 draws, 14 on average give a party and 6 a standard account; the other four cases are
  // null (account 0), another firm's account, a fractional id and an id that is no account.
  auto account = [&]() -> TValue {
    const int kind = pick(24);
    if (kind < 14) return V(parties[static_cast<size_t>(pick(static_cast<int>(parties.size())))]);
    if (kind < 20) return V(standard[static_cast<size_t>(pick(static_cast<int>(standard.size())))]);
    if (kind == 20) return TValue{};
    if (kind == 21) return V(otherFirm);
    if (kind == 22) return V(parties[0] + 0.4);  // a real id that rounds to an account
    return V(4242);                             // no account
  };
  auto date = [&]() {
    const char* dates[] = {"2024-04-01", "2024-09-15 10:30:00", "2025-03-31", "2024-03-31", "2025-04-01"};
    // One date in ten falls on the day before or the day after the year; the others lie inside it,
    // one of them with a time of day.
    return V(dates[pick(10) == 0 ? 3 + pick(2) : pick(3)]);
  };
  // About one voucher in twelve goes to firm 2, and one in twelve of the rest to the year 2023.
  // Neither may touch the figures of the open books.
  auto firmYear = [&](test::TColumnValues v) {
    if (pick(12) == 0) v.insert(v.begin(), {"FirmID", V(2)});
    else if (pick(12) == 0) v.insert(v.begin(), {"FinYearID", V(2023)});
    return v;
  };
  // Amounts as whole paise, so that a voucher's sides add up exactly.
  auto P = [](long long p) { return V(p / 100.0); };

  long long openings = 0;
  for (int p : parties) {
    const long long o = paise();
    // The side is chosen against the running sum, so the total stays within one opening's size:
    // 500 Dr, then 800 Cr leaves -300, and the next is a debit again.
    Opening(p, o / 100.0, openings > 0 ? "Cr" : "Dr");
    openings += openings > 0 ? -o : o;
  }
  // The opening is rounded between these two postings, so they need not cancel to 0, and
  // PartyBalance has to end on the same figure as the build.
  Opening(standard[3], 10.005, "Dr");
  Opening(standard[3], 10.005, "Cr");

  for (int n = 0; n < 30; ++n) {
    // Sales and returns, job work, service: the party is owed the taxes and the extras.
    for (const char* table : {"trn_Sale", "trn_Job", "trn_Srv"}) {
      const bool vat = pick(4) == 0, sale = std::string(table) == "trn_Sale";
      // Cess and TCS are drawn for sales only and are 0 for the other two kinds, so the one
      // formula for Net below fits all three tables.
      const long long gross = paise(), roff = pick(100) - 50, add = pick(3) ? 0 : paise() / 10,
                      less = pick(3) ? 0 : paise() / 20, cgst = paise() / 10, sgst = paise() / 10,
                      igst = pick(2) ? 0 : paise() / 10, cess = sale && !vat ? pick(500) : 0, tcs = sale ? pick(300) : 0;
      test::TColumnValues values = {{"BillDate", date()}, {"PartyID", account()},
                                    {"DrCr", V(pick(4) ? "Credit" : "Cash")},
                                    {"Flag", V(sale && pick(3) == 0 ? "R" : "S")}, {"EntryMode", V(vat ? "V" : "G")},
                                    {"Gross", P(gross)}, {"ROff", P(roff)}, {"VATAdd", P(add)}, {"VATLess", P(less)},
                                    {"CGST", P(cgst)}, {"SGST", P(sgst)}, {"IGST", P(igst)}, {"Cess", P(cess)},
                                    {"Net", P(gross + roff + add - less + cgst + sgst + igst + cess + tcs)}};
      if (sale) values.push_back({"TCS", P(tcs)});
      const long long id = Voucher(table, firmYear(values));
      const char* lines = sale ? "trn_SaleDetail" : std::string(table) == "trn_Job" ? "trn_JobDtl" : "trn_SrvDtl";
      // The second line takes what the whole-number division leaves, so the lines add up to Gross
      // exactly: 1000 paise become 333 and 667. Dividing both would lose a paisa in the split.
      const long long first = gross / 3;
      Row(lines, {{"ParentID", V(id)}, {"ItemID", V(ownItem)}, {"Gross", P(first)}});
      Row(lines, {{"ParentID", V(id)}, {"ItemID", V(pick(2) ? plainItem : ownItem)}, {"Gross", P(gross - first)}});
    }
    {
      const bool vat = pick(4) == 0;
      const long long gross = paise(), roff = pick(100) - 50, add = pick(2) * paise() / 10,
                      less = pick(2) * paise() / 20, cgst = paise() / 10, sgst = paise() / 10, igst = paise() / 10,
                      cess = vat ? 0 : pick(500), tcs = pick(300), tcsAmt = pick(2) * pick(300);
      const long long id = Voucher(
          "trn_Purc", firmYear({{"BillDate", date()}, {"PartyID", account()}, {"DrCr", V(pick(5) ? "Credit" : "Cash")},
                                {"Flag", V(pick(3) ? "P" : "R")}, {"EntryMode", V(vat ? "V" : "G")},
                                {"Gross", P(gross)}, {"ROff", P(roff)}, {"VATAdd", P(add)}, {"VATLess", P(less)},
                                {"APartyID", account()}, {"LPartyID", account()}, {"CGST", P(cgst)},
                                {"SGST", P(sgst)}, {"IGST", P(igst)}, {"Cess", P(cess)}, {"TCS", P(tcs)},
                                {"TCSAmt", P(tcsAmt)},
                                {"Net", P(gross + roff + add - less + cgst + sgst + igst + cess + tcs + tcsAmt)}}));
      Row("trn_PurcDetail", {{"ParentID", V(id)}, {"ItemID", V(ownItem)}, {"Gross", P(gross)}});
      const long long value = paise(), duty = paise() / 10;
      // An import bill carries Amount and CDuty in place of Gross, and its Net is value, IGST and
      // duty. It is not passed through firmYear, so it is not moved to another firm or year.
      Voucher("trn_Purc", {{"BillDate", date()}, {"PartyID", account()}, {"Flag", V(pick(2) ? "P" : "R")},
                           {"InvTypeID", V("IMP")}, {"Amount", P(value)}, {"ROff", P(0)}, {"IGST", P(igst)},
                           {"CDuty", P(duty)}, {"ShippingID", account()}, {"Net", P(value + igst + duty)}});
    }
    for (const char* table : {"trn_OOS", "trn_OIS"}) {
      const long long gross = paise(), cgst = paise() / 10, sgst = paise() / 10, igst = pick(2) * paise() / 10;
      // Cess is filled although Net leaves it out: a build that posted it on one side alone would
      // break the debit and credit totals.
      Voucher(table, firmYear({{"BillDate", date()}, {"DebitID", account()}, {"CreditID", account()},
                               {"Gross", P(gross)}, {"CGST", P(cgst)}, {"SGST", P(sgst)}, {"IGST", P(igst)},
                               {"Cess", P(pick(100))}, {"Net", P(gross + cgst + sgst + igst)}}));
    }
    {
      const long long oi = Voucher("trn_OI", firmYear({{"BillDate", date()}, {"PartyID", account()}, {"ROff", P(pick(100) - 50)}}));
      // From none to three lines, so a header that has a round-off but no lines can occur.
      for (int l = pick(4); l > 0; --l) {
        const long long gross = paise(), tax = paise() / 10;
        Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", account()}, {"Gross", P(gross)}, {"CGSTAmt", P(tax)},
                          {"SGSTAmt", P(tax)}, {"Net", P(gross + 2 * tax)}});
      }
    }
    for (const char* tag : {"R", "P"}) {
      const long long amountPaise = paise(), tax = paise() / 10;
      const bool taxed = pick(2) == 0;
      // The tax columns are filled in either case, but Net includes them only when taxed is true.
      // INJV_Amt is 0 in about two rows of three and otherwise between -1000 and 999 paise, so
      // both signs are met.
      Voucher("trn_PayRec", firmYear({{"PayDate", date()}, {"Tag", V(tag)}, {"TaxType", pick(3) ? V("None") : TValue{}},
                                      {"PartyID", account()}, {"BankCashID", account()}, {"Amount", P(amountPaise)},
                                      {"CGSTAmt", P(tax)}, {"SGSTAmt", P(tax)},
                                      {"Net", P(amountPaise + (taxed ? 2 * tax : 0))},
                                      {"INJV_Amt", P(pick(3) ? 0 : pick(2000) - 1000)}, {"INJV_AC", account()}}));
    }
    {
      // A tax payment names no party: the total of its tax columns has to equal Net. A column is 0
      // in about a third of the draws, so the whole payment can be 0 too.
      long long total = 0;
      test::TColumnValues taxPay = {{"PayDate", date()}, {"Tag", V("P")}, {"TaxType", V("Tax")}, {"BankCashID", account()}};
      for (const char* c : {"T_CGST", "I_SGST", "P_IGST", "F_Cess", "O_CGST"}) {
        const long long p = pick(3) ? paise() / 10 : 0;
        total += p;
        taxPay.push_back({c, P(p)});
      }
      taxPay.push_back({"Net", P(total)});
      Voucher("trn_PayRec", firmYear(taxPay));
    }
    {
      const long long jv = Voucher("trn_Jrnl", firmYear({{"TrDate", date()}}));
      const long long t = paise() / 10;
      // Drawn once and used for a debit and a credit line, because a second draw would unbalance
      // the journal. The four lines leave out different columns, so nulls stand in for Debit,
      // Credit and Type as well.
      const TValue a = money();
      Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", account()}, {"Debit", a}, {"Credit", P(0)}, {"Type", V("N")}});
      Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", account()}, {"Debit", P(t)}, {"Type", V("T")}, {"IsReg", V(1)}});
      Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", account()}, {"Credit", a}, {"Type", V("N")}});
      Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", account()}, {"Credit", P(t)}});
    }
    {
      // Neither the trn_RCM nor the trn_Util rows name an account, so their postings must land on
      // accounts that the posting rules choose.
      const long long rcm = Voucher("trn_RCM", firmYear({{"BillDate", date()}}));
      Row("trn_RCMDtl", {{"ParentID", V(rcm)}, {"CGST", money()}, {"SGST", money()}, {"IGST", P(pick(2) * paise())}});
      Voucher("trn_Util", firmYear({{"TrDate", date()}, {"IGST_CGST", money()}, {"CGST_CGST", money()},
                                    {"Cess_Cess", money()}, {"CL_OTC_SGST", money()}, {"CL_RCM_IGST", money()}}));
    }
    {
      const char* types[] = {"R", "A", "C", "D"};
      const long long amt = paise(), cgst = paise() / 10, sgst = paise() / 10, igst = pick(2) * paise() / 10;
      // Type, IsReturn and IsRev are drawn independently, which makes 4 x 2 x 2 = 16 combinations
      // over 30 rounds. Tax repeats the sum of the three taxes, and Net is Amt plus that sum.
      Voucher("trn_Adv", firmYear({{"AdvDate", date()}, {"Type", V(types[pick(4)])},
                                   {"IsReturn", V(pick(2) ? "Outward" : "Inward")}, {"IsRev", V(pick(2) ? "Yes" : "No")},
                                   {"PartyID", account()}, {"OppAccID", account()}, {"Amt", P(amt)},
                                   {"Tax", P(cgst + sgst + igst)}, {"CGST", P(cgst)}, {"SGST", P(sgst)},
                                   {"IGST", P(igst)}, {"Net", P(amt + cgst + sgst + igst)}}));
    }
    if (n % 3 == 0) {
      const long long note = Voucher("trn_Share", {{"BillDate", date()}, {"PartyID", account()}, {"Add1", money()},
                                                   {"Less2", P(pick(500))}});
      for (const char* type : {"B", "S", "DL", "FP"})
        Row("trn_ShareDtl", {{"ParentID", V(note)}, {"TypeID", V(type)}, {"Net", money()}});
    }
  }

  std::vector<long long> accounts(parties.begin(), parties.end());
  accounts.insert(accounts.end(), standard.begin(), standard.end());
  // Ids no list above holds: account 0 for null parties, the other firm's account, the unknown
  // 4242, and 777777, which no voucher names and whose balance must be 0.
  accounts.insert(accounts.end(), {0, otherFirm, 4242, 777777});
  // The same vouchers are built under the four pairings of the two options: these may move amounts
  // between accounts but must not unbalance the totals.
  for (const bool itemWise : {false, true})
    for (const bool reduces : {true, false}) {
      ItemWiseAcEffect = itemWise ? "Yes" : "No";
      IsPurchaseReturnReduced = reduces;
      TDMLedger ledger;
      ledger.ShowProgress = false;
      ledger.BuildLedger(FinYearStart, FinYearEnd);
      double debit = 0, credit = 0;
      for (const TLedgerRow& row : ledger.Rows()) {
        // Rounded at each step so that the sum does not gather binary error over the rows; the
        // exact comparison of the two totals below depends on it.
        debit = LedgerRound(debit, row.debit);
        credit = LedgerRound(credit, row.credit);
      }
      const std::string round = std::string(itemWise ? "item-wise" : "standard") + (reduces ? ", reduces" : ", keeps");
      // A thousandth posted on both sides rounds up on both.
      EXPECT_EQ(debit, credit) << round;
      // An empty ledger would balance as well, 0 against 0, so this makes sure that a good deal
      // was posted.
      EXPECT_GT(debit, 100000) << round;
      int moved = 0;
      for (long long a : accounts) {
        const TLedgerRow* row = ledger.Row(a);
        // An id without a row had no posting, which PartyBalance must answer with 0. The
        // comparison is exact, so a different order of rounding between the two paths shows up
        // here.
        const double built = row ? row->balance : 0;
        EXPECT_EQ(TDMLedger().PartyBalance(static_cast<int>(a)), built) << "account " << a << ", " << round;
        moved += built != 0;
      }
      // Guards the loop above in the same way: agreement on accounts that are all 0 would prove
      // nothing.
      EXPECT_GT(moved, 50) << round;
    }
}

// The balance questions of the voucher forms reach this engine once it is installed.
TEST_F(LedgerBuild, AccountBalanceAsksTheEngine) {
  const int C = Account("Ram Stores");
  Opening(C, 250.5, "Cr");
  InstallLedgerEngine();
  HideAccountBalance = false;
  // A credit balance is negative. Hiding balances turns the answer of AccountBalance into 0, while
  // AccountBalanceDirect still gives the real figure.
  EXPECT_DOUBLE_EQ(AccountBalance(C), -250.5);
  HideAccountBalance = true;
  EXPECT_DOUBLE_EQ(AccountBalance(C), 0);
  EXPECT_DOUBLE_EQ(AccountBalanceDirect(C), -250.5);
  HideAccountBalance = false;
  // The engine and the hide option are program-wide, so both are put back for the tests that run
  // afterwards.
  SetPartyBalanceEngine({});
}

}  // namespace
}  // namespace tarn
