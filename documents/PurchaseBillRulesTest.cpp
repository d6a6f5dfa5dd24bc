// The purchase bill's rules without the form: the invoice type against the
// supplier, the checks before a save, a change and a delete, the entry mode an
// invoice type gives, the round-off of a purchase and the stock of a deleted
// bill, and the SQL that must hold with empty group lists.
#include <gtest/gtest.h>

#include "documents/BillNumbering.h"
#include "documents/PurchaseBillRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SalePartyRules.h"
#include "documents/SaleLineChain.h"
#include "framework/MainConnections.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// The firm is of state 11 in the whole table, so 07 is another state. An empty want means the type
// is accepted, otherwise it is the message of the refusal. For example, a GST bill from a party of
// state 11 passes, but with the party's tax type IGST the same bill is refused with
// kInvoiceTypeIGSTRequire, and from state 07 with kCGSTIntraStateOnly.
TEST(PurchaseInvTypeRule, StatesRegistrationAndTheIGSTPartyDecide) {
  struct TCase {
    const char* name;
    std::string invType, partyState, regType, taxType;
    bool cash;
    std::string want;
  } cases[] = {
      {"local party, IGST", "IGST", "11", "RR", "", false, kIGSTOutOfStateOnly},
      {"local party, GST", "GST", "11", "RR", "", false, ""},
      {"IGST party of the firm's state, GST", "GST", "11", "RR", "IGST", false, kInvoiceTypeIGSTRequire},
      {"IGST party of the firm's state, IGST", "IGST", "11", "RR", "IGST", false, ""},
      // Of another state the IGST party's supply is inter-state: IGST, never CGST and SGST.
      {"IGST party of another state, IGST", "IGST", "07", "RR", "IGST", false, ""},
      {"IGST party of another state, GST", "GST", "07", "RR", "IGST", false, kCGSTIntraStateOnly},
      {"other state, GST", "GST", "07", "RR", "", false, kCGSTIntraStateOnly},
      {"other state, import", "IMP", "07", "RR", "", false, ""},
      {"unregistered, GST", "GST", "11", "UE", "", false, kUnregisteredPartyURDOnly},
      {"unregistered, URD local", "URD", "11", "UE", "", false, ""},
      {"unregistered, URD other state", "URD", "07", "UE", "", false, kCGSTIntraStateOnly},
      {"nil rated passes anywhere", "EXE", "07", "RR", "", false, ""},
      {"cash party takes the bill's state", "IGST", "11", "", "", true, kIGSTOutOfStateOnly},
      {"walk-in party without state passes", "IGST", "", "", "", true, ""},
  };
  // A fresh case is filled for each row, so no value of one row reaches the next. The tax mode is
  // left at its default, under which the state rules apply.
  for (const TCase& t : cases) {
    TPurchaseInvTypeCase c;
    c.firmStateID = "11";
    c.invType = t.invType;
    c.partyStateID = t.partyState;
    c.partyRegTypeID = t.regType;
    c.partyTaxType = t.taxType;
    c.cashParty = t.cash;
    EXPECT_EQ(PurchaseInvTypeRefusal(c), t.want) << t.name;
  }
  // The firm's 07 and the party's 7 must count as one state. Compared as plain text they would
  // differ, and an IGST bill inside the state would pass.
  TPurchaseInvTypeCase oneDigit;
  oneDigit.firmStateID = "07";
  oneDigit.partyStateID = "7";
  oneDigit.invType = "IGST";
  EXPECT_EQ(PurchaseInvTypeRefusal(oneDigit), kIGSTOutOfStateOnly) << "states compare as two-character codes";
  // The first table refuses these same states and this type; here only the tax mode differs, and
  // that alone lifts the refusal.
  TPurchaseInvTypeCase vat;
  vat.taxMode = "VAT";
  vat.firmStateID = "11";
  vat.partyStateID = "11";
  vat.invType = "IGST";
  EXPECT_EQ(PurchaseInvTypeRefusal(vat), "") << "no state rule out of GST mode";
}

// Several rows break more than one rule at once. The message wanted then shows which check comes
// first, so a reordering of the checks fails here even if each still works alone.
TEST(PurchasePostChecks, RefuseInTheirOrder) {
  // Gives a bill that passes each check, with its date inside the year 2024-25. A row changes only
  // what it is about, so a refusal can come from nothing else.
  auto base = [] {
    TPurchasePostCase c;
    c.billDate = QDate(2024, 12, 1);
    c.finYearStart = QDate(2024, 4, 1);
    c.finYearEnd = QDate(2025, 3, 31);
    c.billNo1 = "INV/7-A";
    return c;
  };
  EXPECT_EQ(PurchasePostRefusal(base()), "") << "slash and hyphen are fine";
  struct TCase {
    const char* name;
    std::function<void(TPurchasePostCase&)> change;
    std::string invTypeRefusal, want;
  } cases[] = {
      {"date past the year, before the lines", [](TPurchasePostCase& c) { c.billDate = QDate(2025, 4, 1); c.hasLines = false; },
       "", kInvalidPurchaseDate},
      {"no line", [](TPurchasePostCase& c) { c.hasLines = false; }, kIGSTOutOfStateOnly, kItemDetailMissing},
      {"invoice type before the duplicate", [](TPurchasePostCase& c) { c.duplicates = 1; }, kIGSTOutOfStateOnly,
       kIGSTOutOfStateOnly},
      {"duplicate", [](TPurchasePostCase& c) { c.duplicates = 1; }, "", kDuplicateBillNo},
      {"a return is never a duplicate", [](TPurchasePostCase& c) { c.duplicates = 3; c.flag = "R"; }, "", ""},
      {"addition without account", [](TPurchasePostCase& c) { c.additionShown = true; c.vatAdd = 5; }, "",
       kAdjustmentAccountAdd},
      {"hidden addition needs none", [](TPurchasePostCase& c) { c.vatAdd = 5; }, "", ""},
      {"deduction without account", [](TPurchasePostCase& c) { c.deductionShown = true; c.vatLess = 5; }, "",
       kAdjustmentAccountLess},
      {"space in the number", [](TPurchasePostCase& c) { c.billNo1 = "INV 7"; }, "", kSpaceInInvoiceNo},
  };
  // The refusal of the invoice type is worked out by the caller and handed in as text.
  // PurchasePostRefusal only gives it its place: after the missing lines, before the duplicate.
  for (const TCase& t : cases) {
    TPurchasePostCase c = base();
    t.change(c);
    EXPECT_EQ(PurchasePostRefusal(c, t.invTypeRefusal), t.want) << t.name;
  }
  // GST from 1 July 2017, VAT up to 30 June 2017, unless VAT is paid on non-GST goods.
  for (auto [mode, vatOnNonGst, date, want] :
       {std::tuple{"GST", false, QDate(2017, 6, 30), std::string(kGSTModeDateFrom)},
        std::tuple{"GST", false, QDate(2017, 7, 1), std::string()},
        std::tuple{"GST", true, QDate(2017, 6, 30), std::string()},
        std::tuple{"VAT", false, QDate(2017, 7, 1), std::string(kVATModeDateUpto)},
        std::tuple{"VAT", false, QDate(2017, 6, 30), std::string()}}) {
    TPurchasePostCase c = base();
    // The year is moved to 2017-18 because the dates of the changeover lie outside 2024-25, and
    // the check on the year would refuse them before the tax mode is looked at.
    c.finYearStart = QDate(2017, 4, 1);
    c.finYearEnd = QDate(2018, 3, 31);
    c.billDate = date;
    c.taxMode = mode;
    c.vatOnNonGstGoods = vatOnNonGst;
    EXPECT_EQ(PurchasePostRefusal(c), want) << mode << " " << date.toString().toStdString();
  }
}

// Most cases set a lock together with one that ranks below it, so the expected message proves the
// order: audit, TDS journal, lock, then a form opened from elsewhere. The last ones rank the entry
// mode above the adjusted amount.
TEST(PurchaseEditAndDelete, LocksRefuseInTheirOrder) {
  // Starts from a GST entry without any lock, lets the case change it and returns the message,
  // empty when the bill may be edited.
  auto edit = [](auto change) {
    TPurchaseEditCase c;
    c.entryMode = "G";
    change(c);
    return PurchaseEditRefusal(c);
  };
  EXPECT_EQ(edit([](TPurchaseEditCase&) {}), "");
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.isAudit = 1; c.tdsJVID = 4; }), kAuditedNoModify);
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.tdsJVID = 4; c.isLock = 1; }), kTDSJournalNoEdit);
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.isLock = 1; c.formMainID = 3; }), kSelfBillNoEdit);
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.formMainID = 3; }), kCanNotEditFromHere);
  // The same formMainID as in the case before, but openOnRecord lifts the refusal: a form opened
  // to stand on that record may edit it.
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.formMainID = 3; c.openOnRecord = true; }), "");
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.entryMode = "V"; c.adjAmt = 1; }),
            "In GST mode, you can not change VAT mode entry");
  // One paisa of adjustment is enough to lock the bill; the check has no tolerance.
  EXPECT_EQ(edit([](TPurchaseEditCase& c) { c.adjAmt = 0.01; }), kAdjustmentNoModify);

  EXPECT_EQ(PurchaseDeleteRefusal(0, 0, 0), "");
  // All three locks are set, then one is dropped at a time: audit outranks the lock, and the lock
  // outranks the adjusted amount.
  EXPECT_EQ(PurchaseDeleteRefusal(1, 1, 1), kAuditedNoDelete);
  EXPECT_EQ(PurchaseDeleteRefusal(0, 1, 1), kSelfBillNoDelete);
  EXPECT_EQ(PurchaseDeleteRefusal(0, 0, 0.01), kAdjustmentNoDelete);
}

// The arguments are the present entry mode, the invoice type, the firm's tax mode and whether VAT
// is paid on non-GST goods. The result is the mode the bill must take, which may be the one it
// has.
TEST(PurchaseEntryMode, AVATTypeTurnsTheBillAndAnotherTypeGivesItBack) {
  EXPECT_EQ(PurchaseEntryModeForInvType("G", "VAT", "GST", true), "V");
  EXPECT_EQ(PurchaseEntryModeForInvType("V", "GST", "GST", true), "G") << "a GST bill is not saved as VAT";
  EXPECT_EQ(PurchaseEntryModeForInvType("G", "OGS", "GST", false), "G") << "only with VAT on non-GST goods";
  EXPECT_EQ(PurchaseEntryModeForInvType("V", "VAT", "VAT", false), "V");
}

// Type 1 rounds to the nearest rupee, so 123.45 gives 123 and 123.50 gives 124. Type 2 rounds up,
// so 123.45 gives 124. Type 3 rounds down, so even 123.99 gives 123. A whole amount stays as it
// is.
TEST(PurchaseTotals, RoundOffByTypeAndTheBillsOwnAmounts) {
  struct TCase {
    double net;
    int type;
    double want;
  } cases[] = {{123.45, 1, 123.00}, {123.45, 2, 124.00}, {123.45, 3, 123.00}, {123.99, 3, 123.00},
               {123.50, 1, 124.00}, {123.50, 2, 124.00}, {123.00, 1, 123.00}, {123.00, 3, 123.00}};
  for (const TCase& c : cases) {
    TBillTotalsOptions o;
    o.IsRound = "Yes";
    o.RoundType = c.type;
    // The purchase form sets this too, so type 3 is tested here with the same options as in its
    // CalcBillTotals.
    o.RoundDownType3 = true;
    TBillLine line;
    line.Net = c.net;
    EXPECT_DOUBLE_EQ(CalcBillTotals(std::vector<TBillLine>{line}, o).Net, c.want) << c.net << " type " << c.type;
  }
  // A purchase adds its addition, deduction and bill-wise TCS in GST mode too.
  TBillTotalsOptions o;
  // Without rounding the Net is 100 + 10 - 4 + 1.5 = 107.5. The deduction is given as a positive
  // amount and subtracted by the totals.
  o.BillAdjustAlways = true;
  o.VATAdd = 10;
  o.VATLess = 4;
  o.BillTCS = 1.5;
  TBillLine line;
  line.Net = 100;
  EXPECT_DOUBLE_EQ(CalcBillTotals(std::vector<TBillLine>{line}, o).Net, 107.5);
  // The supplier is credited with a purchase and debited with a return.
  EXPECT_DOUBLE_EQ(FollowRunningBalance(0, PurchaseStockWay("P"), 0, 107.5), -107.5);
  EXPECT_DOUBLE_EQ(FollowRunningBalance(0, PurchaseStockWay("R"), 0, 50), 50);
}

// Both lines are of item 7, so 6 + 6 = 12 must be held against the stock of 10. Tested line by
// line, each 6 would pass. With items 7 and 8 each has its own 10, and nothing is short.
TEST(PurchaseStock, DeletingSumsTheLinesOfAnItem) {
  TBillStock stock(PurchaseStockWay("P"), [](int) { return 10.0; });
  EXPECT_TRUE(BillDeleteShort({{7, 6}, {7, 6}}, stock)) << "two lines of 6 against a stock of 10";
  TBillStock enough(PurchaseStockWay("P"), [](int) { return 10.0; });
  EXPECT_FALSE(BillDeleteShort({{7, 6}, {8, 6}}, enough));
  // A purchase line brings stock in, a return line takes it out.
  TBillStock bill(PurchaseStockWay("R"), [](int) { return 5.0; });
  // The return takes item 7 out of a stock of 5. Taking 6 is short; taking 5, which leaves exactly
  // nothing, is not.
  EXPECT_TRUE(bill.ShortOnPost(0, 0, 7, 6));
  EXPECT_FALSE(bill.ShortOnPost(0, 0, 7, 5));
  TBillStock in(PurchaseStockWay("P"), [](int) { return -3.0; });
  // Even a stock already at -3 does not stop a purchase line, since the line only adds to it.
  EXPECT_FALSE(in.ShortOnPost(0, 0, 7, 3));
}

// The tests on this fixture run the SQL itself on the database that Data() gives, where the tests
// above need only plain values.
class PurchaseRulesData : public test::TFirmYearFixture {};

TEST_F(PurchaseRulesData, DuplicateIsTheSameNumberOfTheSameSupplierInTheSameBook) {
  // Adds a bill and returns its mainID. The highest id is taken as that of the row just added,
  // which holds while new ids grow and nothing else inserts.
  auto add = [&](const char* flag, const char* no, long long book, long long party) {
    Data().Execute(
        "INSERT INTO trn_Purc (FirmID, FinYearID, Flag, BookID, BillNo1, PartyID) VALUES (1, :y, :f, :b, :n, :p)",
        {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":f", std::string(flag)}, {":b", book},
         {":n", std::string(no)}, {":p", party}});
    return std::get<long long>(Data().Scalar("SELECT max(mainID) FROM trn_Purc"));
  };
  const long long own = add("P", "A-1", 5, 20);
  add("R", "A-2", 5, 20);
  // The last argument is the mainID left out of the count. The form passes 0 for a new bill, which
  // has no row to leave out.
  auto count = [&](const char* no, long long book, long long party, long long exclude) {
    return PurchaseDuplicateCount(Data(), no, 1, CurrentFinYearID, book, party, exclude);
  };
  EXPECT_EQ(count("A-1", 5, 20, 0), 1);
  EXPECT_EQ(count("a-1", 5, 20, 0), 1) << "letter case does not tell numbers apart";
  EXPECT_EQ(count("A-1", 5, 20, own), 0) << "a bill changed is not its own duplicate";
  EXPECT_EQ(count("A-1", 5, 21, 0), 0) << "another supplier";
  EXPECT_EQ(count("A-1", 6, 20, 0), 0) << "another book";
  EXPECT_EQ(count("A-2", 5, 20, 0), 0) << "returns are not counted";
  EXPECT_EQ(count("A-1' OR '1'='1", 5, 20, 0), 0) << "the number is a value, never SQL";
}

// No outstanding group and no cash group is a state the firm's settings can be in. The list must
// then open with no rows, not fail on its SQL.
TEST_F(PurchaseRulesData, PartyListWithEmptyGroupListsStillOpens) {
  TQuery q(&Data());
  SetSalePartySQL(q, "", "");
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  EXPECT_NO_THROW(q.Open());
  EXPECT_TRUE(q.IsEmpty());
}

// A journal is a header row with its lines; removing only the header would leave lines whose
// ParentID points to nothing.
TEST_F(PurchaseRulesData, TDSJournalGoesWithItsLines) {
  Data().Execute("INSERT INTO trn_Jrnl (FirmID, FinYearID, SrNo) VALUES (1, 1, 9)");
  const long long jv = std::get<long long>(Data().Scalar("SELECT max(mainID) FROM trn_Jrnl"));
  Data().Execute("INSERT INTO trn_JrnlDtl (ParentID) VALUES (:p)", {{":p", jv}});
  // The form passes the bill's TDSJVID without testing it, so 0, a bill with no journal, must
  // delete nothing.
  DeleteTDSJournal(Data(), 0);
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM trn_Jrnl")), 1);
  DeleteTDSJournal(Data(), jv);
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM trn_Jrnl")), 0);
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM trn_JrnlDtl")), 0);
}

}  // namespace
}  // namespace tarn
