#include "books/LedgerDM.h"
#include "books/LedgerPostings.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class LedgerBalance : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    test::TFirmYearFixture::SetUp();
    // The firm's standard accounts, as the firm's defaults would give them.
    for (const TDefaultAccount& a : DefaultAccountIDs()) *a.id = Account(a.name);
    IsPurchaseReturnReduced = true;
  }
  void TearDown() override {
    ResetDefaultAccountIDs();
    IsPurchaseReturnReduced = false;
    test::TFirmYearFixture::TearDown();
  }
  int Account(const std::string& name, int firmID = 1) {
    Data().Execute("INSERT INTO mst_Party (PartyName, FirmID) VALUES (:name, :firm)",
                   {{":name", TValue{name}}, {":firm", TValue{static_cast<long long>(firmID)}}});
    return static_cast<int>(Data().LastInsertRowId());
  }
  void Opening(int account, const std::string& amount, const std::string& drCr, int year = 2024) {
    Row("mst_PartyOp", "FinYearID, PartyID, Opening, DrCr",
        std::to_string(year) + ", " + std::to_string(account) + ", " + amount + ", '" + drCr + "'");
  }
  // A row of the open firm and year unless the values give FirmID and FinYearID themselves.
  long long Row(const std::string& table, const std::string& columns, const std::string& values) {
    Data().ExecSQL("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
    return Data().LastInsertRowId();
  }
  long long Voucher(const std::string& table, const std::string& columns, const std::string& values) {
    return Row(table, "FirmID, FinYearID, " + columns, "1, 2024, " + values);
  }
  static std::string Id(int id) { return std::to_string(id); }
  // A journal with one line per (account, debit, credit, type, IsReg).
  void JournalLine(long long journal, int account, const std::string& debit, const std::string& credit,
                   const std::string& type = "N", int isReg = 0) {
    Row("trn_JrnlDtl", "ParentID, PartyID, Debit, Credit, Type, IsReg",
        std::to_string(journal) + ", " + Id(account) + ", " + debit + ", " + credit + ", '" + type + "', " +
            Id(isReg));
  }
  long long Journal() { return Voucher("trn_Jrnl", "TrDate", "'2024-06-01'"); }
};

TEST_F(LedgerBalance, EverySourcePostsByItsRules) {
  const int C = Account("Ram Stores"), S = Account("Om Suppliers"), B = Account("State Bank"),
            A = Account("Freight Inward"), L = Account("Trade Discount"), K = Account("Kasar A/c."),
            X = Account("Freight A/c."), R = Account("Rent A/c."), M = Account("Misc Income"), J = Account("Drawings"),
            U = Account("Untouched"), N = Account("Nothing");
  Opening(C, "1000", "Dr");
  Opening(S, "500", "Cr");
  Opening(B, "10000", "Dr");
  Opening(B, "99", "Dr");       // a second row of the year is not added
  Opening(U, "10.005", "Dr");
  Opening(U, "5000", "Dr", 2023);  // another year's opening

  const std::string sale = "trn_Sale";
  const std::string bill = "PartyID, DrCr, Flag, EntryMode, Gross, ROff, VATAdd, VATLess, CGST, SGST, IGST, Cess, TCS, Net";
  Voucher(sale, bill, Id(C) + ", 'Credit', NULL, 'G', 100, 0, 10, 5, 9, 9, 0, 0, 1, 124");
  Voucher(sale, bill, Id(C) + ", 'Cash', NULL, 'G', 100, 0, 0, 0, 9, 9, 0, 0, 0, 118");
  Voucher(sale, bill, Id(C) + ", 'Credit', NULL, 'V', 200, 0, 0, 0, 10, 2, 0, 0, 0, 212");
  Voucher(sale, bill, Id(C) + ", 'Credit', 'R', 'G', 100, 0, 0, 0, 9, 9, 0, 0, 0, 118");
  // Other firms' and years' bills.
  Row(sale, "FirmID, FinYearID, " + bill, "2, 2024, " + Id(C) + ", 'Credit', NULL, 'G', 1000, 0, 0, 0, 0, 0, 0, 0, 0, 1000");
  Row(sale, "FirmID, FinYearID, " + bill, "1, 2023, " + Id(C) + ", 'Credit', NULL, 'G', 1000, 0, 0, 0, 0, 0, 0, 0, 0, 1000");

  const std::string job = "PartyID, DrCr, EntryMode, Gross, ROff, VATAdd, VATLess, CGST, SGST, IGST, Net";
  Voucher("trn_Job", job, Id(C) + ", 'Credit', 'G', 50, 0, 0, 0, 4.5, 4.5, 0, 59");
  Voucher("trn_Srv", job, Id(C) + ", 'Credit', 'G', 10, 0, 0, 0, 0, 0, 0, 10");
  Voucher("trn_OOS", "DebitID, CreditID, Gross, CGST, SGST, IGST, Net",
          Id(C) + ", " + Id(M) + ", 20, 1.8, 1.8, 0, 23.6");

  const std::string purc = "PartyID, DrCr, Flag, EntryMode, Gross, ROff, CGST, SGST, IGST, Cess, VATAdd, VATLess, "
                           "APartyID, LPartyID, TCSAmt, TCS, Net";
  Voucher("trn_Purc", purc,
          Id(S) + ", 'Credit', NULL, 'G', 1000, -0.4, 90, 90, 0, 0, 50, 20, " + Id(A) + ", " + Id(L) + ", 1, 0, 1210.6");
  Voucher("trn_Purc", purc, Id(S) + ", 'Credit', 'R', 'G', 100, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 118");

  Voucher("trn_OIS", "CreditID, DebitID, Gross, CGST, SGST, IGST, Net", Id(S) + ", " + Id(X) + ", 40, 3.6, 3.6, 0, 47.2");
  const long long oi = Voucher("trn_OI", "PartyID, ROff", Id(S) + ", 0.40");
  const std::string line = "ParentID, DebitID, Gross, Net, CGSTAmt, SGSTAmt, IGSTAmt";
  Row("trn_OIDtl", line, std::to_string(oi) + ", " + Id(R) + ", 100, 118, 9, 9, 0");
  Row("trn_OIDtl", line, std::to_string(oi) + ", " + Id(X) + ", 50, 59, 4.5, 4.5, 0");

  const std::string payRec = "Tag, TaxType, PartyID, BankCashID, Amount, Net, CGSTAmt, SGSTAmt, IGSTAmt, INJV_Amt, INJV_AC";
  Voucher("trn_PayRec", payRec, "'P', 'None', " + Id(S) + ", " + Id(B) + ", 500, 500, 0, 0, 0, 10, " + Id(K));
  // No tax type: still an ordinary payment; its taxes count as Net differs from Amount.
  Voucher("trn_PayRec", payRec, "'P', NULL, " + Id(X) + ", " + Id(B) + ", 100, 118, 9, 9, 0, 0, 0");
  const int Q = Account("Commission Received");
  Voucher("trn_PayRec", payRec, "'R', 'None', " + Id(Q) + ", " + Id(B) + ", 50, 59, 4.5, 4.5, 0, 0, 0");
  // Net equal to Amount: the filled tax columns post nothing.
  Voucher("trn_PayRec", payRec, "'R', 'None', " + Id(C) + ", " + Id(B) + ", 300, 300, 5, 5, 0, -4, " + Id(K));
  Voucher("trn_PayRec", "Tag, TaxType, BankCashID, T_CGST, I_CGST, T_SGST, Net",
          "'P', 'Tax', " + Id(B) + ", 20, 1, 20, 41");

  const long long jv = Journal();
  JournalLine(jv, J, "70", "0");
  JournalLine(jv, C, "0", "70");
  JournalLine(jv, CGSTOutputAccountID, "5", "0", "T", 0);  // an unregistered party's tax line
  JournalLine(jv, CGSTInputAccountID, "3", "0", "T", 1);

  const long long rcm = Voucher("trn_RCM", "BillDate", "'2024-07-01'");
  Row("trn_RCMDtl", "ParentID, PartyID, Gross, CGST, SGST, IGST, Net", std::to_string(rcm) + ", " + Id(X) + ", 50, 2.5, 2.5, 0, 55");
  Voucher("trn_Util", "iMonth, CGST_CGST, CL_OTC_CGST", "4, 30, 15");

  const std::string adv = "Type, IsReturn, IsRev, AdvDate, PartyID, OppAccID, Amt, Tax, CGST, SGST, IGST, Net";
  Voucher("trn_Adv", adv, "'C', 'Outward', 'No', '2024-09-01', " + Id(C) + ", " + Id(SalesReturnAccountID) +
                              ", 50, 9, 4.5, 4.5, 0, 59");
  // An inward debit note debits its taxes to the output accounts.
  Voucher("trn_Adv", adv, "'D', 'Inward', 'No', '2024-10-01', " + Id(S) + ", " + Id(M) + ", 100, 18, 9, 9, 0, 118");
  Voucher("trn_Adv", adv, "'R', NULL, NULL, '2025-03-31', 0, 0, 0, 18, 9, 9, 0, 0");
  Voucher("trn_Adv", adv, "'R', NULL, NULL, '2025-04-01', 0, 0, 0, 100, 50, 50, 0, 0");  // after the year's end

  struct Case {
    const char* what;
    int account;
    double balance;
  };
  const Case cases[] = {
      {"customer: sales, return, job, service, outward supply, receipt, journal, credit note", C, 877.6},
      {"cash account of the cash sale", CashAccountID, 118},
      {"sales account: additions and deductions folded in", SalesAccountID, -405},
      {"sales return account: return and credit note", SalesReturnAccountID, 150},
      {"VAT output of the VAT-mode sale", VATOutputAccountID, -10},
      {"additional VAT output", AddlVATOutputAccountID, -2},
      {"TCS payable", TCSPayableAccountID, -1},
      {"CGST output: bills, receipt, reverse charge, utilization, notes, advance", CGSTOutputAccountID, 27.2},
      {"SGST output", SGSTOutputAccountID, -17.8},
      {"CGST input: purchase, return, supplies, payment, journal, reverse charge, utilization", CGSTInputAccountID,
       82.6},
      {"SGST input", SGSTInputAccountID, 109.6},
      {"supplier: opening Cr, purchase, return, supplies, payment, debit note", S, -1445.2},
      {"purchase account", PurchaseAccountID, 999.6},
      {"purchase return account", PurchaseReturnAccountID, -100},
      {"TCS receivable", TCSReceivableAccountID, 1},
      {"additions account", A, 50},
      {"deductions account", L, -20},
      {"jobwork income", JobworkIncomeAccountID, -50},
      {"service income", ServiceIncomeAccountID, -10},
      {"outward supply credit and debit-note opposite account", M, 80},
      {"expense of supplies and payment", X, 190},
      {"first line of a multi-line supply carries the round-off", R, 100.4},
      {"bank: first opening row only, payments, receipts, tax payment", B, 9700},
      {"party of a receipt with tax", Q, -50},
      {"internal journal account of payment and receipt", K, 14},
      {"cash ledger CGST: tax payment less utilization", CashLedgerCGSTAccountID, 6},
      {"cash ledger SGST", CashLedgerSGSTAccountID, 20},
      {"journal account", J, 70},
      {"GST advance tax: the advance after the year's end left out", GSTAdvanceTaxAccountID, 18},
      {"untouched account: its opening exactly", U, 10.005},
      {"no opening, no voucher", N, 0},
  };
  TDMLedger ledger;
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ledger.PartyBalance(c.account), c.balance) << c.what;
  // The same instance again, after every other account, and a fresh one.
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(C), 877.6);
  EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(C), 877.6);
}

TEST_F(LedgerBalance, EveryPostingIsRoundedHalfUp) {
  const int R = Account("Round A/c."), U = Account("Opened A/c.");
  Opening(U, "10.005", "Dr");
  const long long jv = Journal();
  for (int i = 0; i < 3; ++i) JournalLine(jv, R, "0.125", "0");
  JournalLine(jv, U, "0", "0");
  TDMLedger ledger;
  // 0.13, 0.26, 0.39: not 0.375, nor 0.38 rounded once at the end.
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(R), 0.39);
  // The first posting rounds the opening with it.
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(U), 10.01);
}

TEST_F(LedgerBalance, OpeningsOfCreditZeroAndOtherFirms) {
  const int W = Account("Credit Opening"), Z = Account("Zero Opening"), O = Account("Other Firm", 2);
  Opening(W, "500", "Cr");
  Opening(W, "300", "Dr");
  Opening(Z, "0", "Dr");
  Opening(Z, "40", "Cr");  // the first row read is the first one above 0
  Opening(O, "700", "Dr");
  TDMLedger ledger;
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(W), -500);
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(Z), -40);
  EXPECT_DOUBLE_EQ(ledger.PartyBalance(O), 0);
}

TEST_F(LedgerBalance, APurchaseReturnTakesItsTaxFromInputOrOutputByTheYearsChoice) {
  const int S = Account("Om Suppliers");
  Voucher("trn_Purc", "PartyID, DrCr, Flag, EntryMode, Gross, CGST, SGST, IGST, Cess, Net",
          Id(S) + ", 'Credit', 'R', 'G', 100, 9, 9, 0, 1, 119");
  struct Case {
    bool reduces;
    double input, output, cessInput, cessOutput;
  };
  TDMLedger ledger;
  for (const Case& c : {Case{true, -9, 0, -1, 0}, Case{false, 0, -9, 0, -1}}) {
    IsPurchaseReturnReduced = c.reduces;
    EXPECT_DOUBLE_EQ(ledger.PartyBalance(CGSTInputAccountID), c.input) << c.reduces;
    EXPECT_DOUBLE_EQ(ledger.PartyBalance(CGSTOutputAccountID), c.output) << c.reduces;
    EXPECT_DOUBLE_EQ(ledger.PartyBalance(CessInputAccountID), c.cessInput) << c.reduces;
    EXPECT_DOUBLE_EQ(ledger.PartyBalance(CessOutputAccountID), c.cessOutput) << c.reduces;
    EXPECT_DOUBLE_EQ(ledger.PartyBalance(S), 119) << c.reduces;
  }
}

// Many vouchers of every source with amounts ending in half a paisa, cash and
// credit bills, returns, empty and odd account ids, other firms and years: the
// narrowed reads must give every account exactly the balance of reading every
// row, standard accounts included.
TEST_F(LedgerBalance, NarrowedReadsGiveEveryAccountTheFullReadBalance) {
  std::mt19937 random(20240401);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<int> parties;
  for (int i = 0; i < 16; ++i) parties.push_back(Account("Party " + std::to_string(i)));
  const int otherFirm = Account("Other Firm's Party", 2);
  std::vector<int> standard;
  for (const TDefaultAccount& a : DefaultAccountIDs()) standard.push_back(*a.id);
  // Rupees with three decimals, a good share of them ending in 5, some negative.
  auto money = [&](bool sign = false) {
    // sign: always below 0.
    const int drawn = (pick(40000) - 4000) * 5;
    const int thousandths = sign ? -std::abs(drawn) - 5 : drawn;
    const int whole = std::abs(thousandths);
    std::string decimals = std::to_string(whole % 1000);
    decimals.insert(0, 3 - decimals.size(), '0');
    return std::string(thousandths < 0 ? "-" : "") + std::to_string(whole / 1000) + "." + decimals;
  };
  auto maybeMoney = [&]() { return pick(6) == 0 ? std::string(pick(2) ? "NULL" : "0") : money(); };
  // Mostly parties, then standard accounts; now and then empty, 0, or a real id
  // that rounds to an account.
  auto account = [&]() -> std::string {
    const int kind = pick(20);
    if (kind < 12) return Id(parties[static_cast<size_t>(pick(static_cast<int>(parties.size())))]);
    if (kind < 17) return Id(standard[static_cast<size_t>(pick(static_cast<int>(standard.size())))]);
    if (kind == 17) return pick(2) ? "NULL" : "0";
    if (kind == 18) return Id(otherFirm);
    return Id(parties[static_cast<size_t>(pick(4))]) + (pick(2) ? ".4" : ".5");
  };
  auto oneOf = [&](std::initializer_list<const char*> texts) {
    return std::string(*(texts.begin() + pick(static_cast<int>(texts.size()))));
  };
  // The open firm and year, mostly; else another firm's or year's voucher.
  auto firmYear = [&]() { return std::string(pick(10) == 0 ? (pick(2) ? "2, 2024" : "1, 2023") : "1, 2024"); };
  auto voucher = [&](const std::string& table, const std::string& columns, const std::string& values) {
    return Row(table, "FirmID, FinYearID, " + columns, firmYear() + ", " + values);
  };

  for (int p : parties)
    if (pick(2)) Opening(p, money(true).substr(1), pick(2) ? "Dr" : "Cr");  // above 0
  Opening(standard[0], "10.005", "Dr");
  for (int n = 0; n < 40; ++n) {
    const std::string bill = "PartyID, DrCr, EntryMode, Gross, ROff, VATAdd, VATLess, CGST, SGST, IGST, Net";
    auto billValues = [&]() {
      return account() + ", " + oneOf({"'Cash'", "'Credit'", "'Credit'", "NULL"}) + ", " + oneOf({"'G'", "'V'", "NULL"}) +
             ", " + money() + ", " + maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() +
             ", " + maybeMoney() + ", " + maybeMoney() + ", " + money();
    };
    voucher("trn_Sale", bill + ", Flag, Cess, TCS",
            billValues() + ", " + oneOf({"NULL", "'S'", "'R'"}) + ", " + maybeMoney() + ", " + maybeMoney());
    voucher("trn_Job", bill, billValues());
    voucher("trn_Srv", bill, billValues());
    voucher("trn_Purc", bill + ", Flag, Cess, TCS, APartyID, LPartyID, TCSAmt",
            billValues() + ", " + oneOf({"NULL", "'P'", "'R'"}) + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
                account() + ", " + account() + ", " + maybeMoney());
    const std::string supply = "DebitID, CreditID, Gross, CGST, SGST, IGST, Net";
    auto supplyValues = [&]() {
      return account() + ", " + account() + ", " + money() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
             maybeMoney() + ", " + money();
    };
    voucher("trn_OOS", supply, supplyValues());
    voucher("trn_OIS", supply, supplyValues());
    const long long oi = voucher("trn_OI", "PartyID, ROff", account() + ", " + maybeMoney());
    for (int l = pick(4); l > 0; --l)
      Row("trn_OIDtl", "ParentID, DebitID, Gross, Net, CGSTAmt, SGSTAmt, IGSTAmt",
          std::to_string(oi) + ", " + account() + ", " + money() + ", " + money() + ", " + maybeMoney() + ", " +
              maybeMoney() + ", " + maybeMoney());
    const std::string amount = money();
    voucher("trn_PayRec", "Tag, TaxType, PartyID, BankCashID, Amount, Net, CGSTAmt, SGSTAmt, IGSTAmt, INJV_Amt, INJV_AC",
            oneOf({"'P'", "'R'"}) + ", " + oneOf({"'None'", "NULL", "'Tax'"}) + ", " + account() + ", " + account() +
                ", " + amount + ", " + (pick(2) ? amount : money()) + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
                maybeMoney() + ", " + (pick(3) ? maybeMoney() : money(true)) + ", " + account());
    voucher("trn_PayRec", "Tag, TaxType, BankCashID, T_CGST, I_CGST, P_SGST, F_IGST, O_Cess, T_Cess, Net",
            "'P', 'Tax', " + account() + ", " + maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
                maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() + ", " + money());
    const long long jv = voucher("trn_Jrnl", "TrDate", "'2024-06-01'");
    for (int l = pick(4); l > 0; --l)
      Row("trn_JrnlDtl", "ParentID, PartyID, Debit, Credit, Type, IsReg",
          std::to_string(jv) + ", " + account() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
              oneOf({"'N'", "'T'", "NULL"}) + ", " + oneOf({"0", "1", "NULL"}));
    const long long rcm = voucher("trn_RCM", "BillDate", "'2024-07-01'");
    for (int l = pick(3); l > 0; --l)
      Row("trn_RCMDtl", "ParentID, PartyID, Gross, CGST, SGST, IGST, Net",
          std::to_string(rcm) + ", " + account() + ", " + money() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
              maybeMoney() + ", " + money());
    if (n % 4 == 0)
      voucher("trn_Util", "iMonth, IGST_IGST, IGST_CGST, CGST_CGST, SGST_IGST, Cess_Cess, CL_OTC_CGST, CL_RCM_Cess",
              std::to_string(n % 12 + 1) + ", " + maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
                  maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney() + ", " + maybeMoney());
    voucher("trn_Adv", "Type, IsReturn, IsRev, AdvDate, PartyID, OppAccID, Amt, Tax, CGST, SGST, IGST, Net",
            oneOf({"'R'", "'A'", "'C'", "'D'", "'X'"}) + ", " + oneOf({"'Outward'", "'Inward'", "NULL"}) + ", " +
                oneOf({"'Yes'", "'No'"}) + ", " + oneOf({"'2024-09-01'", "'2025-03-31 18:00:00'", "'2025-04-01'"}) +
                ", " + account() + ", " + account() + ", " + money() + ", " + maybeMoney() + ", " + maybeMoney() + ", " +
                maybeMoney() + ", " + maybeMoney() + ", " + money());
  }

  std::vector<int> accounts = parties;
  accounts.insert(accounts.end(), standard.begin(), standard.end());
  accounts.insert(accounts.end(), {0, otherFirm, 99999});
  TDMLedger ledger;
  // The second round leaves two standard accounts unset: their postings then fall on account 0.
  for (const bool secondRound : {false, true}) {
    IsPurchaseReturnReduced = !secondRound;
    if (secondRound) TCSPayableAccountID = CessOutputAccountID = 0;
    int moved = 0;
    for (int a : accounts) {
      const double full = ledger.PartyBalanceByFullRead(a);
      EXPECT_EQ(ledger.PartyBalance(a), full) << "account " << a << (secondRound ? ", second round" : "");
      if (full != 0) ++moved;
    }
    // The fixture reaches nearly every account, so the comparison is not one of zeros.
    EXPECT_GT(moved, 50);
  }
}

// The note and advance table, on one row at a time.
TEST(AdvancePostingRules, EachTypeSideAndTaxAccounts) {
  CGSTOutputAccountID = 11, SGSTOutputAccountID = 12, IGSTOutputAccountID = 13;
  CGSTInputAccountID = 21, SGSTInputAccountID = 22, IGSTInputAccountID = 23;
  GSTAdvanceTaxAccountID = 30;
  struct Case {
    const char *type, *isReturn, *isRev, *postings;
  };
  // Party 1 with Net 118, opposite account 2 with Amt 100, taxes 9, 9 and none, advance tax 18;
  // the zero IGST is posted all the same.
  const Case cases[] = {
      {"R", "Outward", "Yes", "30 Dr 18; 11 Cr 9; 12 Cr 9; 13 0"},
      {"A", "Inward", "No", "30 Cr 18; 11 Dr 9; 12 Dr 9; 13 0"},
      {"C", "Outward", "Yes", "1 Dr 118; 2 Cr 100; 11 Cr 9; 12 Cr 9; 13 0"},
      {"C", "Outward", "No", "1 Cr 118; 2 Dr 100; 11 Dr 9; 12 Dr 9; 13 0"},
      {"C", "Inward", "Yes", "1 Cr 118; 2 Dr 100; 21 Dr 9; 22 Dr 9; 23 0"},
      {"C", "Inward", "No", "1 Dr 118; 2 Cr 100; 21 Cr 9; 22 Cr 9; 23 0"},
      {"D", "Outward", "No", "1 Dr 118; 2 Cr 100; 11 Cr 9; 12 Cr 9; 13 0"},
      {"D", "Inward", "Yes", "1 Cr 118; 2 Dr 100; 11 Dr 9; 12 Dr 9; 13 0"},
      {"X", "Outward", "Yes", ""},
  };
  for (const Case& c : cases) {
    TDataSet row;
    for (const char* name : {"Type", "IsReturn", "IsRev"}) row.AddFieldDef(name, TFieldType::ftString);
    for (const char* name : {"PartyID", "OppAccID"}) row.AddFieldDef(name, TFieldType::ftInteger);
    for (const char* name : {"Net", "Amt", "Tax", "CGST", "SGST", "IGST"}) row.AddFieldDef(name, TFieldType::ftFloat);
    row.Open();
    row.Append();
    row["Type"].SetAsString(c.type);
    row["IsReturn"].SetAsString(c.isReturn);
    row["IsRev"].SetAsString(c.isRev);
    row["PartyID"].SetAsInteger(1);
    row["OppAccID"].SetAsInteger(2);
    row["Net"].SetAsFloat(118);
    row["Amt"].SetAsFloat(100);
    row["Tax"].SetAsFloat(18);
    row["CGST"].SetAsFloat(9);
    row["SGST"].SetAsFloat(9);
    row.Post();
    std::string postings;
    AdvancePostings(TDataSetRow(row), [&](int account, double credit, double debit) {
      if (!postings.empty()) postings += "; ";
      // A zero amount has no side to show.
      postings += std::to_string(account) + (debit != 0    ? " Dr " + std::to_string(static_cast<int>(debit))
                                             : credit != 0 ? " Cr " + std::to_string(static_cast<int>(credit))
                                                           : " 0");
    });
    EXPECT_EQ(postings, c.postings) << c.type << " " << c.isReturn << " " << c.isRev;
  }
  ResetDefaultAccountIDs();
}

}  // namespace
}  // namespace tarn
