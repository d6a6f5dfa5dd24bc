/*
 * Tests two year-end routines by the data they leave: the carry of a closed year's open bills into
 * the next year's opening bills, and the recompute of AdjAmt from the adjustment rows. The fixture
 * writes bills in 2024, opens 2025 and runs the main window's action, which reaches TFormTemp
 * through the registered runner while the expected boxes are answered. Results are compared as row
 * text, or as a dump of the whole database where nothing may change. Data() is the year opened
 * last, so the order of writing and opening decides which file a row lands in.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QMainWindow>

#include "framework/ConfirmationWords.h"
#include "framework/FormRegistry.h"
#include "shell/MainActions.h"
#include "shell/MainFormActions.h"
#include "vouchers/BillWiseAdjustment.h"
#include "yearend/TempForm.h"
#include "yearend/YearCarry.h"
#include "yearend/YearEndFixture.h"

namespace tarn {
namespace {

using test::RowsText;
using test::V;

class OpenBills : public test::TLedgerFixture {
 protected:
  // The base fixture goes first, because the year, the accounts and the word's directory all rest
  // on what it prepares.
  void SetUp() override {
    TLedgerFixture::SetUp();
    AddYear(2025);
    // With this flag off UpdateOpeningBills reports success without carrying anything, so the
    // carry tests would see the right boxes and no bills.
    IsBillToBill = true;
    ram = Account("Ram Stores", 1, 43);
    shah = Account("Shah Suppliers", 1, 42);
    RegisterYearEndRunners();
    RegisterMainFormActions(&window);
    SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Kesar");
  }
  // The flag, the installed year carry and the form runners are global to the process; they are
  // put back so that a later test does not inherit them.
  void TearDown() override {
    IsBillToBill = false;
    SetYearCarry(nullptr);
    ClearFormRunners();
    TLedgerFixture::TearDown();
  }
  // Returns the new voucher's mainID, which the adjustment rows name as their ModuleID. Left at
  // its default, adjusted is an empty value, so AdjAmt is stored as NULL and not as 0.
  long long Bill(const char* table, const char* flag, int party, const char* no, const char* date, double net,
                 TValue adjusted = {}, const char* drCr = "Debit") {
    return Voucher(table, {{"Flag", V(flag)}, {"PartyID", V(party)}, {"DrCr", V(drCr)}, {"BillNo1", V(no)},
                           {"BillDate", V(date)}, {"Net", V(net)}, {"AdjAmt", adjusted}});
  }
  void OpeningBill(int party, const char* code, const char* no, const char* date, double amount, double adjusted) {
    // A party's opening bills share one header: the first bill finds none and adds it, the later
    // ones hang under the same mainID.
    TValue header = Data().Scalar("SELECT mainID FROM mst_OSOp WHERE PartyID = :p", {{":p", V(party)}});
    if (std::holds_alternative<std::monostate>(header)) header = V(Row("mst_OSOp", {{"PartyID", V(party)}}));
    Row("mst_OSOpDtl", {{"ParentID", header}, {"ModuleName", V(code)}, {"BillNo", V(no)}, {"BillDate", V(date)},
                        {"Amount", V(amount)}, {"AdjAmt", V(adjusted)}});
  }
  // Ordering by amount last keeps two bills with the same party, code and number in a fixed order,
  // as the S/6 pair of 10 and 20 needs.
  std::string OpeningBills() {
    return RowsText(Data(),
                    "SELECT p.PartyName, d.ModuleName, d.BillNo, d.BillDate, d.Amount, d.AdjAmt FROM mst_OSOpDtl d "
                    "JOIN mst_OSOp o ON o.mainID = d.ParentID JOIN mst_Party p ON p.mainID = o.PartyID "
                    "ORDER BY p.PartyName, d.ModuleName, d.BillNo, d.Amount");
  }
  // The year 2024's bills, each a case of the carry.
  void ClosedYearsBills() {
    Bill("trn_Sale", "S", ram, "S/1", "2024-05-01", 1000, V(1000.0));  // fully adjusted
    Bill("trn_Sale", "S", ram, "S/2", "2024-05-02", 500);             // adjusted already in 2025
    Bill("trn_Sale", "S", ram, "S/3", "2024-05-03", 300, V(400.0));   // adjusted beyond its value
    // More decimals than money has: the carry must open it at 1234.57.
    Bill("trn_Sale", "S", ram, "S/4", "2024-05-04", 1234.5678, V(0.0));
    Bill("trn_Sale", "S", ram, "S/5", "2024-05-05", 90, {}, "Cash");   // a cash bill
    Bill("trn_Sale", "S", ram, "S/6", "2024-05-06", 10);              // two books, one number
    Bill("trn_Sale", "S", ram, "S/6", "2024-05-16", 20);
    Bill("trn_Sale", "S", ram, "S/7", "2024-05-07", 500);             // AdjAmt empty
    Bill("trn_Sale", "R", ram, "R/1", "2024-06-01", 200);             // a sale return
    Bill("trn_Purc", "P", shah, "P/1", "2024-06-02", 400);
    Bill("trn_Job", "X", ram, "J/0", "2024-06-03", 60);               // not a job-work bill
    Bill("trn_Job", "I", ram, "J/1", "2024-06-04", 80);
    // Debit notes keep their number and date in columns of other names, so Bill cannot write this
    // one. It is carried under O_GD.
    Voucher("trn_Adv", {{"Type", V("D")}, {"PartyID", V(shah)}, {"BillNo", V("DN1")}, {"AdvDate", V("2024-08-01")},
                        {"Net", V(150.0)}});
    // Opens in 2025 for 700 - 100 = 600 and keeps its code O_SV, which the carry's table of codes
    // does not translate.
    OpeningBill(ram, "O_SV", "OB1", "2023-03-01", 700, 100);  // 2024's own opening bill, still open
  }
  // Opens 2025 with the bills the user has there already.
  void OpenNextYear() {
    // From here Data() is the 2025 file, so the closed year's bills must be written before this
    // call. The accounts are looked up by name because an id taken in 2024 need not be the same
    // account's id here.
    OpenYear(1, 2025);
    OpeningBill(AccountNamed("Ram Stores"), "O_SL", "S/2", "2023-01-01", 999, 50);  // adjusted: stays
    OpeningBill(AccountNamed("Ram Stores"), "O_SL", "HAND", "2024-12-31", 55, 0);   // typed, unadjusted: goes
  }
  // Runs the menu action and answers its boxes. The action returns true even when the user cancels
  // or no previous year exists, so that result does not show that bills were carried; the callers
  // compare the data.
  void RunOpeningBills(const std::vector<std::pair<std::string, int>>& boxes) {
    test::TExpectBoxes expect;
    for (const auto& [text, answer] : boxes) expect.Expect(text, answer);
    EXPECT_TRUE(RunMainAction("ActTools_End_OpBills"));
  }
  QMainWindow window;
  int ram = 0, shah = 0;
};

// By hand: each still-open bill for Net less AdjAmt, to the paisa, under its opening code.
constexpr const char* kCarried =
    "Ram Stores|O_JW|J/1|2024-06-04|80|0; Ram Stores|O_SL|S/2|2023-01-01|999|50; "
    "Ram Stores|O_SL|S/4|2024-05-04|1234.57|0; Ram Stores|O_SL|S/6|2024-05-06|10|0; "
    "Ram Stores|O_SL|S/6|2024-05-16|20|0; Ram Stores|O_SL|S/7|2024-05-07|500|0; "
    "Ram Stores|O_SR|R/1|2024-06-01|200|0; Ram Stores|O_SV|OB1|2023-03-01|600|0; "
    "Shah Suppliers|O_GD|DN1|2024-08-01|150|0; Shah Suppliers|O_PU|P/1|2024-06-02|400|0";

TEST_F(OpenBills, TheClosedYearsOpenBillsBecomeOpeningBillsOnceHoweverOftenTheyAreCarried) {
  ClosedYearsBills();
  OpenNextYear();
  RunOpeningBills({{"Sure To Update Opening Bills", mrOk}, {"Successfully Update", mrOk}});
  EXPECT_EQ(OpeningBills(), kCarried);
  // The first run's rows have AdjAmt 0, so the second run deletes and writes them anew, while S/2
  // with its 50 adjusted is kept and blocks the closed year's S/2 again. The headers are not
  // deleted but found again, which keeps their count at 2.
  RunOpeningBills({{"Sure To Update Opening Bills", mrOk}, {"Successfully Update", mrOk}});
  EXPECT_EQ(OpeningBills(), kCarried);
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_OSOp"), "2");
}

TEST_F(OpenBills, CancelAWrongWordOrNoPreviousYearChangeNothing) {
  ClosedYearsBills();
  OpenNextYear();
  const std::string before = test::DatabaseDump(Data());
  RunOpeningBills({{"Sure To Update Opening Bills", mrCancel}});
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  // The handler is set before the action starts, because the password dialog holds up
  // RunMainAction until it is closed.
  test::WhenDialogShows([](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("EditPassword");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "Saffron");
    if (dialog->isVisible()) QTest::keyClick(edit, Qt::Key_Escape);  // closed on the wrong word
  });
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Password");
    EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  // The previous year is looked for as a file, so removing 2024's is enough to make it missing.
  // The question is not among the expected boxes: the missing year is told instead.
  Data().Close();
  std::filesystem::remove(FirmYearDataPath(dir.path(), 2024, 1));
  OpenYear(1, 2025);
  RunOpeningBills({{"Previous year not found", mrOk}});
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

TEST_F(OpenBills, AFileMadeFromTheTemplateGetsTheBillsOnItsOwnAccounts) {
  ClosedYearsBills();
  // 2025 made from the template while 2024 was away, its accounts in another order.
  Data().Close();
  const auto closed = FirmYearDataPath(dir.path(), 2024, 1);
  // With 2024 out of its place, opening 2025 cannot take over its accounts; the file is moved back
  // below, before the carry needs it.
  std::filesystem::rename(closed, dir / "away.mdf");
  OpenYear(1, 2025);
  SeedFirmDefaults(Data(), 1);
  Account("Shah Suppliers");
  Account("Someone Else");
  Data().Close();
  std::filesystem::rename(dir / "away.mdf", closed);
  OpenYear(1, 2025);
  // Were the two ids equal, a carry that matched accounts by id would pass this test as well.
  ASSERT_NE(AccountNamed("Shah Suppliers"), shah);
  RunOpeningBills({{"Sure To Update Opening Bills", mrOk}, {"Successfully Update", mrOk}});
  EXPECT_EQ(RowsText(Data(), "SELECT p.PartyName, d.BillNo FROM mst_OSOpDtl d JOIN mst_OSOp o ON o.mainID = "
                             "d.ParentID JOIN mst_Party p ON p.mainID = o.PartyID WHERE d.ModuleName = 'O_PU'"),
            "Shah Suppliers|P/1");
  // Ram Stores was not in the new file: it comes in by name with its bills.
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_Party WHERE PartyName = 'Ram Stores'"), "1");
  // J/1, R/1, OB1, S/2, S/4, S/7 and both S/6 make 8. S/2 comes across here because this file
  // holds no adjusted opening bill of that number.
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_OSOpDtl d JOIN mst_OSOp o ON o.mainID = d.ParentID "
                             "JOIN mst_Party p ON p.mainID = o.PartyID WHERE p.PartyName = 'Ram Stores'"),
            "8");
}

// A bill whose party has no account even in the closed year still opens,
// under a header of that id.
TEST_F(OpenBills, ABillOfNoAccountStillOpensUnderItsID) {
  // No mst_Party row has the id 9999, so the account lookup gives 0 and the carry falls back to
  // the bill's own party id.
  Bill("trn_Sale", "S", 9999, "S/9", "2024-05-09", 75);
  OpenYear(1, 2025);
  RunOpeningBills({{"Sure To Update Opening Bills", mrOk}, {"Successfully Update", mrOk}});
  EXPECT_EQ(RowsText(Data(), "SELECT o.PartyID, d.ModuleName, d.BillNo, d.Amount FROM mst_OSOpDtl d JOIN mst_OSOp o "
                             "ON o.mainID = d.ParentID"),
            "9999|O_SL|S/9|75");
}

// When the insert of R/1 is refused, the carry has already deleted the unadjusted HAND bill, so
// only a rollback of the whole step brings it back.
TEST_F(OpenBills, AFailureMidwayLeavesEveryOpeningBillAsItWas) {
  ClosedYearsBills();
  OpenNextYear();
  test::ExpectFailureUndone(Data(), "BEFORE INSERT ON mst_OSOpDtl WHEN NEW.BillNo = 'R/1'", "ActTools_End_OpBills",
                            "Sure To Update Opening Bills");
}

class Recompute : public OpenBills {
 protected:
  // Writes one adjustment row; receipts and journals use tables with the same columns. The bill is
  // named by ModuleName and ModuleID together, since ids repeat between tables. The bill's own
  // AdjAmt stays as seeded until the recompute runs.
  void Adjust(const char* table, long long parent, const char* type, const char* code, long long bill,
              double amount) {
    Row(table, {{"ParentID", V(parent)}, {"TypeID", V(type)}, {"ModuleName", V(code)}, {"ModuleID", V(bill)},
                {"Amount", V(amount)}});
  }
  // Sale bills, then opening bills, each in the order they were added. A NULL AdjAmt prints as
  // nothing, so "S/2|0" also proves that the recompute wrote a 0 there.
  std::string Adjusted() {
    return RowsText(Data(), "SELECT BillNo1, AdjAmt FROM trn_Sale ORDER BY mainID") + " / " +
           RowsText(Data(), "SELECT ModuleName, AdjAmt FROM mst_OSOpDtl ORDER BY mainID");
  }
};

// The seeded 999 and 5 match no adjustment row, so a bill that still shows its seed was not
// recomputed. The 40 on account must stay out of S/1, which would otherwise come to 640.
TEST_F(Recompute, EveryBillTakesBackExactlyTheAdjustmentsMadeAgainstIt) {
  const long long sale = Bill("trn_Sale", "S", ram, "S/1", "2024-05-01", 1000, V(999.0));
  const long long quiet = Bill("trn_Sale", "S", ram, "S/2", "2024-05-02", 50);  // no rows, AdjAmt empty
  Bill("trn_Sale", "S", ram, "S/3", "2024-05-03", 70, V(5.0));
  OpeningBill(ram, "O_SV", "OB1", "2023-03-01", 700, 999);
  OpeningBill(ram, "O_GC", "CN1", "2023-03-02", 80, 999);
  OpeningBill(ram, "O_SL", "OB2", "2023-03-03", 500, 999);
  // The first and last opening bills added, OB1 and OB2, have the lowest and highest mainID.
  const long long service = ValueToInteger(Data().Scalar("SELECT min(mainID) FROM mst_OSOpDtl"));
  const long long opening = ValueToInteger(Data().Scalar("SELECT max(mainID) FROM mst_OSOpDtl"));
  const long long receipt = Voucher("trn_PayRec", {{"PayDate", V("2024-06-01")}});
  const long long journal = Voucher("trn_Jrnl", {{"TrDate", V("2024-06-02")}});
  Adjust("trn_PayRecAdj", receipt, "Adjustment", "SALE", sale, 300);
  Adjust("trn_PayRecAdj", receipt, "Adjustment", "SALE", sale, 200);
  Adjust("trn_JrnlAdj", journal, "Adjustment", "SALE", sale, 100);
  Adjust("trn_PayRecAdj", receipt, "On A/c.", "SALE", sale, 40);      // on account: no bill
  Adjust("trn_PayRecAdj", receipt, "Adjustment", "sale", quiet, 25);  // a code in lower case
  Adjust("trn_PayRecAdj", receipt, "Adjustment", "O_SV", service, 150);
  Adjust("trn_JrnlAdj", journal, "Adjustment", "O_SL", opening, 120);
  // By hand: 300 + 200 + 100; nothing; nothing against S/3 now; the opening
  // service bill and note keep what they had; the opening sale bill its 120.
  const char* expected = "S/1|600; S/2|0; S/3|0 / O_SV|999; O_GC|999; O_SL|120";
  const auto run = [] {
    test::TExpectBoxes boxes;  // no box: the menu's own success box comes from the shell
    TFormTemp form;
    EXPECT_TRUE(form.UpdateOutstanding());
  };
  run();
  EXPECT_EQ(Adjusted(), expected);
  // A second run must start from zero again: adding to what is stored would take S/1 from 600 to
  // 1200.
  run();
  EXPECT_EQ(Adjusted(), expected);

  // A failure after the bills were zeroed: every AdjAmt as it was, and told.
  Data().ExecSQL("UPDATE trn_Sale SET AdjAmt = 7 WHERE mainID = " + std::to_string(quiet));
  // Refuses the write of OB2's total of 120, a value the recompute reaches only after adding up
  // the adjustments.
  Data().ExecSQL(
      "CREATE TRIGGER refuse BEFORE UPDATE OF AdjAmt ON mst_OSOpDtl WHEN NEW.AdjAmt = 120 "
      "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END");
  // S/2 now holds 7, which no adjustment accounts for, so a zeroing that outlived the failure
  // would show in this dump.
  const std::string before = test::DatabaseDump(Data());
  test::TExpectBoxes boxes;
  boxes.Expect("");
  TFormTemp form;
  EXPECT_FALSE(form.UpdateOutstanding());
  // Asserted before the first box is read, since indexing an empty list would be undefined. One
  // box means the failure is told once, with the database's own reason in its text.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("disk quota exceeded"), std::string::npos);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

}  // namespace
}  // namespace tarn
