/*
 * Checks the cash-flow builder against vouchers written straight into the fixture's tables. Each
 * test enters its vouchers, lets Built run a new builder over a period, and compares the resulting
 * rows as lines of text sorted by account name. The first test takes one kind of voucher at a time
 * with figures worked out by hand; the second compares a month of mixed cash vouchers with the
 * posting chart's own legs. The accounts made in SetUp stay through the voucher clearing between
 * cases, so their ids can be used throughout.
 */
#include "reports/CashFlowDM.h"

#include <gtest/gtest.h>

#include <map>

#include "testsupport/LedgerTestFixture.h"

namespace tarn {
namespace {

using test::V;

class CashFlowBuilder : public test::TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    BuildGroupFamilies();
    bank = Account("State Bank", 1, 18);
    ram = Account("Ram Stores", 1, 43);
    shah = Account("Shah Suppliers", 1, 42);
    rent = Account("Rent A/c", 1, 11);
    income = Account("Commission Received", 1, 3);
  }
  // The bill is always 100 plus 9 and 9 of tax, 118 net. Only the exact text "Cash" in drCr gets
  // it into the cash flow, and then the cash account takes the 118, not Ram Stores, though the
  // bill names that party.
  long long Sale(const char* date, const char* drCr, const char* flag = "S") {
    return Voucher("trn_Sale", {{"Flag", V(flag)}, {"BillDate", V(date)}, {"BillNo1", V("S/1")}, {"PartyID", V(ram)},
                                {"DrCr", V(drCr)}, {"EntryMode", V("G")}, {"Gross", V(100.0)}, {"CGST", V(9.0)},
                                {"SGST", V(9.0)}, {"Net", V(118.0)}});
  }
  // The builder's rows as "Account Dr 118 Cr 0", by name.
  std::vector<std::string> Built(const QDate& from, const QDate& to) {
    // A new builder for each call, because a second build on the same one would add to the rows of
    // the first.
    TDMCashFlow flow;
    flow.ShowProgress = false;
    flow.BuildCashFlow(from, to);
    // Keyed by name so that the result comes out in name order, whatever order the postings made
    // the rows in. Expected lists must be written in that order too.
    std::map<std::string, std::string> rows;
    TQuery& ld = flow.tmp_LD;
    for (ld.First(); !ld.Eof(); ld.Next()) {
      // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
      // function that returns one.
      EXPECT_NE(ld["GroupName"].AsString(), "") << ld["PartyName"].AsString();
      rows[ld["PartyName"].AsString()] =
          ld["PartyName"].AsString() + " Dr " + test::Figure(ld["Debit"].AsFloat()) + " Cr " +
          test::Figure(ld["Credit"].AsFloat());
    }
    std::vector<std::string> out;
    for (const auto& [name, row] : rows) out.push_back(row);
    return out;
  }
  std::vector<std::string> Built() { return Built(FinYearStart, FinYearEnd); }
  int bank = 0, ram = 0, shah = 0, rent = 0, income = 0;
};

// One voucher at a time, the rows it leaves.
TEST_F(CashFlowBuilder, EachCashTransactionPostsBothSidesAndTheRestNothing) {
  // The enter functions only run in the loop below, after the tables are cleared. An empty rows
  // list means that no account row may be made at all, not rows of zeros.
  struct TCase {
    const char* what;
    std::function<void()> enter;
    std::vector<std::string> rows;
  } cases[] = {
      {"a cash sale", [&] { Sale("2024-06-01", "Cash"); },
       {"CGST Output A/c. Dr 0 Cr 9", "Cash Account Dr 118 Cr 0", "SGST Output A/c. Dr 0 Cr 9",
        "Sales A/c. Dr 0 Cr 100"}},
      {"its return", [&] { Sale("2024-06-01", "Cash", "R"); },
       {"CGST Output A/c. Dr 9 Cr 0", "Cash Account Dr 0 Cr 118", "SGST Output A/c. Dr 9 Cr 0",
        "Sales Return A/c. Dr 100 Cr 0"}},
      {"a credit sale", [&] { Sale("2024-06-01", "Credit"); }, {}},
      {"a bank receipt",
       [&] {
         Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-02")},
                                {"BankCashID", V(bank)}, {"PartyID", V(ram)}, {"Amount", V(500.0)}, {"Net", V(500.0)}});
       },
       {"Ram Stores Dr 0 Cr 500", "State Bank Dr 500 Cr 0"}},
      {"a receipt and a payment whose bill-wise adjustment moves 10 by an internal journal",
       [&] {
         // The 10 must show nowhere: the parties keep 990 and 490, and Commission Received gets no
         // row. The bank's single row gathers both vouchers, Dr 990 and Cr 490.
         Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-02")},
                                {"BankCashID", V(bank)}, {"PartyID", V(ram)}, {"Amount", V(990.0)}, {"Net", V(990.0)},
                                {"INJV_AC", V(income)}, {"INJV_Amt", V(10.0)}});
         Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-02")},
                                {"BankCashID", V(bank)}, {"PartyID", V(shah)}, {"Amount", V(490.0)}, {"Net", V(490.0)},
                                {"INJV_AC", V(income)}, {"INJV_Amt", V(-10.0)}});
       },
       {"Ram Stores Dr 0 Cr 990", "Shah Suppliers Dr 490 Cr 0", "State Bank Dr 990 Cr 490"}},
      {"an outward supply debiting an account outside the cash family",
       [&] {
         // DebitID decides for the whole voucher, so the credit to Commission Received is dropped
         // along with the debit.
         Voucher("trn_OOS", {{"BillDate", V("2024-06-03")}, {"DebitID", V(ram)}, {"CreditID", V(income)},
                             {"Gross", V(1000.0)}, {"Net", V(1000.0)}});
       },
       {}},
      {"an outward supply into the cash",
       [&] {
         Voucher("trn_OOS", {{"BillDate", V("2024-06-03")}, {"DebitID", V(CashAccountID)}, {"CreditID", V(income)},
                             {"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Net", V(1180.0)}});
       },
       {"CGST Output A/c. Dr 0 Cr 90", "Cash Account Dr 1180 Cr 0", "Commission Received Dr 0 Cr 1000",
        "SGST Output A/c. Dr 0 Cr 90"}},
      {"a payment whose Net is its Amount, with tax columns",
       [&] {
         // With Net equal to Amount the two 90s are not posted: the expected rows hold no tax
         // account. The payment in the next test has a Net of 1180 and does post them.
         Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-04")},
                                {"BankCashID", V(bank)}, {"PartyID", V(rent)}, {"Amount", V(1000.0)},
                                {"CGSTAmt", V(90.0)}, {"SGSTAmt", V(90.0)}, {"Net", V(1000.0)}});
       },
       {"Rent A/c Dr 1000 Cr 0", "State Bank Dr 0 Cr 1000"}},
      {"a two-line inward supply from the cash with a round-off of 0.40",
       [&] {
         // The round-off goes to the account of the lines: 100 + 200 + 0.40 = 300.40 on Rent A/c,
         // equal to the cash paid.
         const long long oi = Voucher("trn_OI", {{"BillDate", V("2024-06-05")}, {"PartyID", V(CashAccountID)},
                                                 {"ROff", V(0.4)}, {"Gross", V(300.0)}, {"Net", V(300.4)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(rent)}, {"Gross", V(100.0)}, {"Net", V(100.0)}});
         Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(rent)}, {"Gross", V(200.0)}, {"Net", V(200.0)}});
       },
       {"Cash Account Dr 0 Cr 300.4", "Rent A/c Dr 300.4 Cr 0"}},
      {"a journal, a credit purchase and an opening", [&] {
         // The journal does touch the cash account, but journals are not among the sources read.
         const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-06-06")}});
         Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(rent)}, {"Debit", V(50.0)}});
         Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(CashAccountID)}, {"Credit", V(50.0)}});
         Voucher("trn_Purc", {{"Flag", V("P")}, {"BillDate", V("2024-06-07")}, {"PartyID", V(shah)},
                              {"DrCr", V("Credit")}, {"Gross", V(100.0)}, {"Net", V(100.0)}});
         Opening(bank, 5000, "Dr");
       }, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the cases would add up: the cash sale and its return would leave the cash
    // account at Dr 118 Cr 118.
    ClearVouchers();
    c.enter();
    EXPECT_EQ(Built(), c.rows);
  }
}

// The legs are the ledger's: over a month of cash vouchers each account's
// debit and credit are the ones the chart posts, and nothing before the
// period counts.
TEST_F(CashFlowBuilder, LegsAreTheLedgersAndThePeriodAlone) {
  // One day early; if counted, it would raise the cash debit from 118 to 236.
  Sale("2024-05-31", "Cash");  // before the period
  Sale("2024-06-01", "Cash");
  Voucher("trn_Purc", {{"Flag", V("P")}, {"BillDate", V("2024-06-10")}, {"PartyID", V(shah)}, {"DrCr", V("Cash")},
                       {"EntryMode", V("G")}, {"Gross", V(200.0)}, {"CGST", V(18.0)}, {"SGST", V(18.0)},
                       {"Net", V(236.0)}});
  Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-15")},
                         {"BankCashID", V(CashAccountID)}, {"PartyID", V(rent)}, {"Amount", V(1000.0)},
                         {"CGSTAmt", V(90.0)}, {"SGSTAmt", V(90.0)}, {"Net", V(1180.0)}});
  // One day after the period ends; if counted, State Bank and Ram Stores would gain rows.
  Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-07-01")},
                         {"BankCashID", V(bank)}, {"PartyID", V(ram)}, {"Amount", V(500.0)}, {"Net", V(500.0)}});
  const QDate from(2024, 6, 1), to(2024, 6, 30);
  // The chart's legs of June, account by account.
  std::map<std::string, std::pair<double, double>> chart;
  TChartScope scope;
  scope.from = from;
  scope.to = to;
  // ReadAll is not limited to the cash sources, so the comparison holds only while every June
  // voucher here is a cash one. A credit bill added to the month would appear in the chart's
  // figures and not in the builder's.
  TChartReader(Data()).ReadAll(scope, [&](const TPosting& p) {
    if (p.opening) return;
    // A reference into the map, whose entry starts at 0 and 0 on an account's first leg.
    auto& [debit, credit] = chart[NameOf(p.account)];
    debit += p.debit;
    credit += p.credit;
  });
  std::vector<std::string> expected;
  for (const auto& [name, amounts] : chart)
    expected.push_back(name + " Dr " + test::Figure(amounts.first) + " Cr " + test::Figure(amounts.second));
  const std::vector<std::string> built = Built(from, to);
  EXPECT_EQ(built, expected);
  // By hand: the cash side of the sale and of the purchase and payment.
  EXPECT_NE(std::find(built.begin(), built.end(), "Cash Account Dr 118 Cr 1416"), built.end());
  // 18 from the purchase and 90 from the payment. Hand-worked figures are needed besides the
  // comparison, since both of its sides read the same chart and would share a mistake in it.
  EXPECT_NE(std::find(built.begin(), built.end(), "CGST Input A/c. Dr 108 Cr 0"), built.end());
}

}  // namespace
}  // namespace tarn
