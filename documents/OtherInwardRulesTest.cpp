/*
 * Checks the inward rules in two ways: tables of cases for the functions that only calculate or
 * refuse, and a ledger database for those that read or write bills. The tables hold the input
 * beside the expected result, so a new rule usually means a new row. The database tests build
 * vouchers through the fixture, run one operation and then compare row counts, stored values or
 * the ledger's postings. Triggers that raise an error force a failure halfway, to show that a
 * transaction leaves the data as it was.
 */
#include "documents/OtherInwardRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "documents/SaleBillChecks.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn {
namespace {

// Eligibility and amount are tested as a chain, the way a bill uses them: the answer of
// InwardTaxEligible goes straight into InwardTaxOf. An ineligible supplier must therefore come out
// with three zeros, whatever the rate and the type are.
TEST(OtherInwardTax, EligibilityAndAmounts) {
  struct Case {
    const char* what;
    TInwardTaxCase who;
    double gross, rate;
    const char* invType;
    const char* iIsRound;
    double cgst, sgst, igst;
  };
  // The tax at 1010 and 5 % is 25.25 for each half, kept with "No" and raised to 26 with "Yes", so
  // whole amounts go up and not to the nearest. The "TR" supplier isn't "RR" and is taxed only
  // because the tax was collected.
  const Case cases[] = {
      {"registered, GST", {.supplierRegType = "RR"}, 1000, 18, "GST", "No", 90, 90, 0},
      {"registered, IGST", {.supplierRegType = "RR"}, 1000, 18, "IGST", "No", 0, 0, 180},
      {"paise kept", {.supplierRegType = "RR"}, 1010, 5, "GST", "No", 25.25, 25.25, 0},
      {"raised to whole", {.supplierRegType = "RR"}, 1010, 5, "GST", "Yes", 26, 26, 0},
      // 105.50 x 9 % and 1003 x 2.5 % stand a hair below the half paisa in
      // the documents' precision, as on a sale: 9.49 and 25.07, not 9.50 and 25.08.
      {"below the half paisa", {.supplierRegType = "RR"}, 105.50, 18, "GST", "No", 9.49, 9.49, 0},
      {"below the half paisa at 5 %", {.supplierRegType = "RR"}, 1003, 5, "GST", "No", 25.07, 25.07, 0},
      {"below the half paisa, IGST", {.supplierRegType = "RR"}, 105.50, 5, "IGST", "No", 0, 0, 5.27},
      {"unregistered", {.supplierRegType = "UR"}, 1000, 18, "GST", "No", 0, 0, 0},
      {"collected by GTA", {.isCltd = "Yes", .gtaAccount = true, .supplierRegType = "TR"}, 1000, 5, "GST", "No", 25,
       25, 0},
      {"a type without tax", {.supplierRegType = "RR"}, 1000, 18, "IOS", "No", 0, 0, 0},
      // A registered supplier of the GTA account: taxed on the single line,
      // on a line of the multi-line bill only when the tax was collected.
      {"GTA single", {.gtaAccount = true, .supplierRegType = "RR"}, 1000, 5, "GST", "No", 25, 25, 0},
      {"GTA line", {.gtaAccount = true, .gtaOnlyCollected = true, .supplierRegType = "RR"}, 1000, 5, "GST", "No", 0,
       0, 0},
  };
  for (const Case& c : cases) {
    const TInwardTax t = InwardTaxOf(c.gross, c.rate, c.invType, InwardTaxEligible(c.who), c.iIsRound);
    // The amounts are compared as doubles within a few units of the last place, so a paisa too
    // many or too few fails.
    EXPECT_DOUBLE_EQ(t.cgst, c.cgst) << c.what;
    EXPECT_DOUBLE_EQ(t.sgst, c.sgst) << c.what;
    EXPECT_DOUBLE_EQ(t.igst, c.igst) << c.what;
  }
}

TEST(OtherInwardState, TypeAgainstTheSuppliersState) {
  struct Case {
    const char* invType;
    const char* state;
    bool igstAccount;
    const char* refusal;
  };
  // The firm stands in state "24" for the whole table, so "24" is a supplier inside the state and
  // "27" one outside. The third column turns the expectation round for "IGST" inside the state: it
  // is refused for an ordinary supplier and accepted for one taxed with IGST.
  const Case cases[] = {
      {"IGST", "27", false, ""},
      {"IGST", "24", false, kIntraStateFound},
      {"GST", "24", false, ""},
      {"GST", "27", false, kInterStateFound},
      {"IOS", "27", false, kInterStateFound},  // only an empty type passes untested
      {"IOC", "27", false, kInterStateFound},
      {"", "27", false, ""},
      {"GST", "", false, ""},  // a supplier without a state
      // A supplier taxed with IGST is taken with IGST wherever it stands and
      // never with CGST and SGST.
      {"IGST", "27", true, ""},
      {"IGST", "24", true, ""},
      {"GST", "27", true, kInterStateFound},
      {"GST", "24", true, kInterStateRequire},
      // Of the other types, which charge no tax, none is refused it outside the state.
      {"IOS", "27", true, ""},
      {"IOC", "27", true, ""},
      {"BOS", "27", true, ""},
      {"IOS", "24", true, kInterStateRequire},
      {"GST", "7", false, kInterStateFound},  // "7" is state 07
  };
  for (const Case& c : cases)
    EXPECT_EQ(InwardStateRefusal(c.invType, c.state, c.igstAccount, "24"), c.refusal)
        << c.invType << " " << c.state << " " << c.igstAccount;
  // The firm's state is changed here instead of the supplier's, which shows that "24" isn't fixed
  // in the rule.
  EXPECT_EQ(InwardStateRefusal("GST", "24", false, "07"), kInterStateFound);
}

TEST(OtherInwardChecks, BillLineAndGuards) {
  const QDate start(2024, 4, 1), end(2025, 3, 31);
  // Starts from a bill that passes and lets each check spoil one or more of its fields. A refusal
  // then comes from the change made in that line and not from the rest of the bill.
  auto bill = [&](auto change) {
    TInwardBillCase c{.billDate = QDate(2024, 5, 1), .yearStart = start, .yearEnd = end, .supplierRegType = "RR",
                      .supplierName = "Ravi", .invType = "GST", .taxSum = 180};
    change(c);
    return InwardBillRefusal(c);
  };
  // The unchanged bill must pass, or the refusals below would prove nothing.
  EXPECT_EQ(bill([](auto&) {}), "");
  // One day after yearEnd is already refused; the last check of this group does the same with the
  // day before yearStart.
  EXPECT_EQ(bill([](auto& c) { c.billDate = QDate(2025, 4, 1); }), kInvalidPurchaseDate);
  // exPartyID is 0 by default, so naming the supplier as cash is enough to miss the cash party.
  EXPECT_EQ(bill([](auto& c) { c.cashSupplier = true; }), kCashPartyRequire);
  EXPECT_EQ(bill([](auto& c) { c.cashSupplier = true, c.exPartyID = 4; }), "");
  // The state's refusal is handed in ready made. InwardBillRefusal only passes it on, and the rule
  // behind it has its own test.
  EXPECT_EQ(bill([](auto& c) { c.stateRefusal = kInterStateFound; }), kInterStateFound);
  EXPECT_EQ(bill([](auto& c) { c.gtaAccount = true; }), std::string(kSelectTransporterFor) + "Ravi");
  // A transporter on the GTA account passes with a tax of 0, because the tax test is skipped for
  // that account.
  EXPECT_EQ(bill([](auto& c) { c.gtaAccount = true, c.supplierRegType = "TR", c.taxSum = 0; }), "");
  EXPECT_EQ(bill([](auto& c) { c.taxSum = 0; }), kInvoiceTypeOrPartyInvalid);
  // The same tax of 0 that stops a "GST" bill is accepted for "IOS", since only "GST" and "IGST"
  // must show tax.
  EXPECT_EQ(bill([](auto& c) { c.taxSum = 0, c.invType = "IOS"; }), "");
  // The date comes before everything else.
  EXPECT_EQ(bill([](auto& c) { c.billDate = QDate(2024, 3, 31), c.cashSupplier = true, c.taxSum = 0; }),
            kInvalidPurchaseDate);

  // The four calls cover both kinds of line with both kinds of supplier. A line passes when the
  // two agree, that is a GTA line with "TR" or another line without it.
  EXPECT_EQ(InwardLineRefusal(true, "TR", "Ravi"), "");
  EXPECT_EQ(InwardLineRefusal(true, "RR", "Ravi"), std::string(kSelectTransporterFor) + "Ravi");
  EXPECT_EQ(InwardLineRefusal(false, "TR", "Ravi"), kOnlyTransporterEntry);
  EXPECT_EQ(InwardLineRefusal(false, "RR", "Ravi"), "");

  // One saved bill is put to both guards, so a row shows where changing and deleting part ways.
  struct Guard {
    TInwardGuardCase c;
    const char* edit;
    const char* del;
  };
  // The rows take the reasons away one by one to show the order. With everything set the audit
  // wins both times; without it the edit names the TDS journal, while the delete passes over the
  // journal and names the adjustment before the lock.
  const Guard guards[] = {
      {{}, "", ""},
      {{.isAudit = 1, .tdsJVID = 5, .isLock = 1, .adjAmt = 10}, kAuditedNoModify, kAuditedNoDelete},
      {{.tdsJVID = 5, .isLock = 1, .adjAmt = 10}, kTDSJournalNoEdit, kAdjustmentNoDelete},
      {{.tdsJVID = 5}, kTDSJournalNoEdit, ""},  // a bill with a TDS journal can still be deleted
      {{.isLock = 1, .formMainID = 3}, kSelfBillNoEdit, kSelfBillNoDelete},
      {{.formMainID = 3}, kCanNotEditFromHere, ""},
      {{.formMainID = 3, .openOnRecord = true}, "", ""},
      {{.adjAmt = 0.5}, kAdjustmentNoModify, kAdjustmentNoDelete},
  };
  for (const Guard& g : guards) {
    EXPECT_EQ(InwardEditRefusal(g.c), g.edit);
    EXPECT_EQ(InwardDeleteRefusal(g.c), g.del);
  }
}

TEST(OtherInwardLine, AdditionsAndDeductions) {
  // Only the first percentage is set: 10 % of 1000 gives an addition of 100, and the taxable value
  // becomes 1100.
  TInwardLine a{.amount = 1000, .addPer = {10, 0}};
  ComputeInwardLine(a);
  EXPECT_DOUBLE_EQ(a.add[0], 100);
  EXPECT_DOUBLE_EQ(a.totalAdjust, 100);
  EXPECT_DOUBLE_EQ(a.gross, 1100);

  TInwardLine b{.amount = 1000, .add = {50, 0}};  // typed, without a percentage
  ComputeInwardLine(b);
  EXPECT_DOUBLE_EQ(b.gross, 1050);

  // Every percentage on the line's own amount, never on one already raised.
  TInwardLine c{.amount = 1000, .addPer = {10, 5}, .lessPer = {2.5, 0}, .less = {0, 30}};
  // The percentages give additions of 100 and 50 and a deduction of 25. The second deduction has
  // no percentage, so its typed 30 stands and the line ends at 1000 + 95 = 1095.
  ComputeInwardLine(c);
  EXPECT_DOUBLE_EQ(c.add[1], 50);
  EXPECT_DOUBLE_EQ(c.less[0], 25);
  EXPECT_DOUBLE_EQ(c.totalAdjust, 100 + 50 - 25 - 30);
  EXPECT_DOUBLE_EQ(c.gross, 1095);

  // 1001.50 x 1 % is a hair below 10.015 in the documents' precision.
  TInwardLine d{.amount = 1001.5, .addPer = {1, 0}};
  // The result is 10.01 and not 10.02, the same half-paisa behaviour that the tax table expects.
  ComputeInwardLine(d);
  EXPECT_DOUBLE_EQ(d.add[0], 10.01);
}

using test::V;

// Adds to the ledger fixture what the tests below share: the postings in a comparable form and a
// count taken by SQL.
class OtherInwardData : public test::TLedgerFixture {
 protected:
  // The postings of the year, one leg per line in a fixed order.
  std::string SortedLegs() {
    // Legs gives the postings as one text with ";" between them. They are cut apart, freed of
    // leading blanks and sorted, because a bill that changes tables may be listed in another place
    // though its postings are the same.
    std::stringstream in(Legs(false));
    std::vector<std::string> legs;
    for (std::string leg; std::getline(in, leg, ';');) legs.push_back(leg.substr(leg.find_first_not_of(' ')));
    std::sort(legs.begin(), legs.end());
    std::string out;
    for (const std::string& l : legs) out += l + "\n";
    return out;
  }
  long long Count(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }
};

TEST_F(OtherInwardData, MoveTakesEveryBillOnceAndKeepsTheBooks) {
  // The ids come from the database and aren't known beforehand, so they are kept for the bills and
  // for the expected text.
  const int ravi = Account("Ravi Traders"), rent = Account("Rent A/c.", 1, 11), hauler = Account("Hauler", 1, 25);
  // The journal is made before the bill so that the bill can carry its id in TDSJVID. The link
  // back needs the bill's id and is therefore written afterwards.
  const long long journal = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-02")}, {"ModName", V("OIS")}});
  Row("trn_JrnlDtl", {{"ParentID", V(journal)}, {"PartyID", V(ravi)}, {"Debit", V(10.0)}, {"Type", V("D")}});
  const long long first =
      Voucher("trn_OIS", {{"InvTypeID", V("GST")}, {"CategoryID", V("S")}, {"BillNo", V("R-1")},
                          {"BillDate", V("2024-05-01")}, {"CreditID", V(ravi)}, {"DebitID", V(rent)},
                          {"Description", V("May rent")}, {"GSTRate", V(18.0)}, {"Gross", V(1000.0)},
                          {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"IGST", V(0.0)}, {"Cess", V(0.0)},
                          {"Net", V(1180.0)}, {"IsReg", V("Yes")}, {"IsCltd", V("No")}, {"TDSJVID", V(journal)}});
  Data().Execute("UPDATE trn_Jrnl SET LinkID = :b WHERE mainID = :j", {{":b", V(first)}, {":j", V(journal)}});
  // The second bill is locked and has no description, so the move must carry IsLock over and also
  // cope with an absent text.
  Voucher("trn_OIS", {{"InvTypeID", V("IGST")}, {"CategoryID", V("S")}, {"BillNo", V("R-2")},
                      {"BillDate", V("2024-06-01")}, {"CreditID", V(ravi)}, {"DebitID", V(rent)}, {"GSTRate", V(18.0)},
                      {"Gross", V(500.0)}, {"CGST", V(0.0)}, {"SGST", V(0.0)}, {"IGST", V(90.0)}, {"Cess", V(0.0)},
                      {"Net", V(590.0)}, {"IsReg", V("Yes")}, {"IsCltd", V("No")}, {"IsLock", V(1)}});
  // The third bill debits the GTA account and has no tax, so its zeros must arrive as zeros.
  Voucher("trn_OIS", {{"InvTypeID", V("GST")}, {"CategoryID", V("S")}, {"BillNo", V("H-9")},
                      {"BillDate", V("2024-07-01")}, {"CreditID", V(hauler)}, {"DebitID", V(GTAAccountID)},
                      {"GSTRate", V(5.0)}, {"Gross", V(2000.0)}, {"CGST", V(0.0)}, {"SGST", V(0.0)},
                      {"IGST", V(0.0)}, {"Cess", V(0.0)}, {"Net", V(2000.0)}, {"IsReg", V("No")},
                      {"IsCltd", V("No")}});
  // A bill of another year is there to be left alone. It must not be among the three moved.
  Voucher("trn_OIS", {{"FinYearID", V(2023)}, {"BillNo", V("OLD")}, {"BillDate", V("2023-05-01")},
                      {"CreditID", V(ravi)}, {"DebitID", V(rent)}, {"Gross", V(7.0)}, {"Net", V(7.0)}});
  const std::string before = SortedLegs();
  // Two empty texts would be equal too, so the comparison after the move counts only if there were
  // postings before it.
  ASSERT_NE(before, "");

  EXPECT_EQ(MoveSingleLineBills(Data(), 1, 2024), 3);
  EXPECT_EQ(SortedLegs(), before);  // the same postings, each once
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OIS WHERE FinYearID = 2024"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OIS WHERE FinYearID = 2023"), 1);  // another year stays
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OI"), 3);
  // The join counts lines that find their header, so a line with a wrong ParentID would make the
  // number fall short of 3.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OIDtl d JOIN trn_OI h ON h.mainID = d.ParentID"), 3);

  // Worked out from the rows above: header and line of each bill.
  std::string rows;
  Data().ForEachRow(
      "SELECT h.DrCr, h.InvTypeID, h.BillNo1, h.BillDate, h.PartyID, h.Amount, h.Gross, h.CGST, h.SGST, h.IGST, h.Net, "
      "IFNULL(h.Remark1, ''), h.IsLock, h.TDSJVID, d.DebitID, d.Amount, d.GSTRate, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, "
      "d.Net, d.IsCltd, d.IsReg FROM trn_OI h JOIN trn_OIDtl d ON d.ParentID = h.mainID ORDER BY h.BillDate",
      {}, [&](const auto&, const std::vector<TValue>& v) {
        // A row becomes one line of text with "|" after each value, which lets a single comparison
        // cover header and line together.
        for (const TValue& x : v) rows += ValueToString(x) + "|";
        rows += "\n";
      });
  const std::string r = std::to_string(ravi), e = std::to_string(rent), h = std::to_string(hauler),
                    g = std::to_string(GTAAccountID), j = std::to_string(journal);
  EXPECT_EQ(rows, "Debit|GST|R-1|2024-05-01|" + r + "|1000|1000|90|90|0|1180|May rent|0|" + j + "|" + e +
                      "|1000|18|90|90|0|1180|No|Yes|\n"
                      "Debit|IGST|R-2|2024-06-01|" + r + "|500|500|0|0|90|590||1|0|" + e +
                      "|500|18|0|0|90|590|No|Yes|\n"
                      "Debit|GST|H-9|2024-07-01|" + h + "|2000|2000|0|0|0|2000||0|0|" + g +
                      "|2000|5|0|0|0|2000|No|No|\n");
  // The TDS journal follows its bill.
  const long long moved = ValueToInteger(Data().Scalar("SELECT mainID FROM trn_OI WHERE BillNo1 = 'R-1'"));
  // Both the new ModName and the new LinkID must be on the journal; either one alone would leave
  // the count at 0.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl WHERE ModName = 'OISM' AND LinkID = " + std::to_string(moved)), 1);

  EXPECT_EQ(MoveSingleLineBills(Data(), 1, 2024), 0);  // nothing left to copy
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OI"), 3);
  EXPECT_EQ(SortedLegs(), before);
}

TEST_F(OtherInwardData, MoveThatFailsMovesNothing) {
  const int ravi = Account("Ravi Traders"), rent = Account("Rent A/c.", 1, 11);
  // Two bills are needed: "A" is made first and so has the lower mainID, which means it is moved
  // before "B" is refused.
  for (const char* no : {"A", "B"})
    Voucher("trn_OIS", {{"BillNo", V(no)}, {"BillDate", V("2024-05-01")}, {"CreditID", V(ravi)},
                        {"DebitID", V(rent)}, {"Gross", V(10.0)}, {"Net", V(10.0)}});
  // The trigger lets the header of "A" in and aborts at that of "B", so the failure comes when one
  // bill has already been copied and deleted.
  Data().ExecSQL("CREATE TRIGGER refuse_b BEFORE INSERT ON trn_OI WHEN NEW.BillNo1 = 'B' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW(MoveSingleLineBills(Data(), 1, 2024));
  // Both bills are back in the old table and none is left in the new one, so the move of "A" was
  // undone as well.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OIS"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_OI"), 0);
}

TEST_F(OtherInwardData, JournalGoesOnlyWithTheBill) {
  auto journal = [&] {
    const long long j = Voucher("trn_Jrnl", {{"TrDate", V("2024-05-02")}});
    Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"Debit", V(10.0)}});
    return j;
  };
  // One journal goes through a delete that fails, the other through one that succeeds.
  const long long kept = journal(), gone = journal();
  // The trigger refuses the bill's delete, which comes after the journal's own. The journal is
  // therefore already gone inside the transaction when the error is raised.
  Data().ExecSQL("CREATE TRIGGER refuse_delete BEFORE DELETE ON trn_OIS BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const long long bill = Voucher("trn_OIS", {{"BillNo", V("A")}, {"TDSJVID", V(kept)}});
  EXPECT_ANY_THROW(Data().InTransaction([&] {
    DeleteTDSJournal(Data(), kept);
    Data().Execute("DELETE FROM trn_OIS WHERE mainID = :id", {{":id", V(bill)}});
  }));
  // Header and detail are both counted, since a rollback must bring back the two tables together.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl WHERE mainID = " + std::to_string(kept)), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_JrnlDtl WHERE ParentID = " + std::to_string(kept)), 1);
  DeleteTDSJournal(Data(), gone);
  // The one row left in each table is the kept journal, so DeleteTDSJournal removed the header and
  // the detail of the other.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Jrnl"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_JrnlDtl"), 1);
}

TEST_F(OtherInwardData, BillNumberTakenPerSupplier) {
  const int ravi = Account("Ravi Traders"), mohan = Account("Mohan");
  const long long bill = Voucher("trn_OI", {{"BillNo1", V("A-1")}, {"PartyID", V(ravi)}});
  // The id 0 stands for a bill not yet saved, so the stored bill counts against it.
  EXPECT_TRUE(InwardBillNoTaken(Data(), "A-1", 1, 2024, ravi, 0));
  EXPECT_FALSE(InwardBillNoTaken(Data(), "A-1", 1, 2024, ravi, bill));  // the bill itself
  // From here each call changes one part of the key, first the supplier, then the year, then the
  // number, and one difference is enough to free the number.
  EXPECT_FALSE(InwardBillNoTaken(Data(), "A-1", 1, 2024, mohan, 0));
  EXPECT_FALSE(InwardBillNoTaken(Data(), "A-1", 1, 2025, ravi, 0));
  EXPECT_FALSE(InwardBillNoTaken(Data(), "A-2", 1, 2024, ravi, 0));
}

}  // namespace
}  // namespace tarn
