#include "vouchers/BillWiseAdjustment.h"

#include "platform/Rounding.h"

#include <gtest/gtest.h>

#include <QTest>

#include "vouchers/PayRecForm.h"
#include "vouchers/PayRecGenForm.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class BillWise : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    IsBillToBill = true;
    s1 = Bill("trn_Sale", "S", "S/1", "2024-05-01", 1000);
    s2 = Bill("trn_Sale", "S", "S/2", "2024-05-10", 2000);
    Bill("trn_Sale", "S", "S/3", "2024-05-11", 700, "Cash");        // a cash bill is never offered
    Bill("trn_Sale", "S", "S/4", "2025-01-05", 900);                // after the receipt
    settled = Bill("trn_Sale", "S", "S/5", "2024-05-12", 400, "Debit", 400);
    Data().Execute("INSERT INTO mst_OSOp (PartyID) VALUES (:p)", {{":p", TValue{debtor}}});
    const long long header = Data().LastInsertRowId();
    Data().Execute("INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, BillDate, Amount) VALUES "
                   "(:h, 'O_SL', 'OP/9', '2024-03-31', 500)",
                   {{":h", TValue{header}}});
    opening = Data().LastInsertRowId();
  }
  long long Bill(const char* table, const char* flag, const char* no, const char* date, double net,
                 const char* drCr = "Debit", double adjusted = -1) {
    Data().Execute(std::string("INSERT INTO ") + table +
                       " (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net, AdjAmt) "
                       "VALUES (1, 2024, :f, :p, :n, :d, :c, :net, :a)",
                   {{":f", TValue{std::string(flag)}}, {":p", TValue{debtor}}, {":n", TValue{std::string(no)}},
                    {":d", TValue{std::string(date)}}, {":c", TValue{std::string(drCr)}}, {":net", TValue{net}},
                    {":a", adjusted < 0 ? TValue{} : TValue{adjusted}}});
    return Data().LastInsertRowId();
  }
  // Every open bill's outstanding as the debtor's pick list shows it on 15/10/2024.
  std::string Outstanding() {
    TPendingScope scope{1, 2024, debtor, QDate(2024, 10, 15), false};
    std::string out;
    for (const TPendingBill& b : PendingBills(Data(), scope))
      out += (out.empty() ? "" : "; ") + b.moduleName + " " + b.billNo + " " + FormatFloat("0.00", b.outstanding);
    return out;
  }
  void AddRow(TFormPayRec& form, const char* type, const char* module, long long id, double amount) {
    form.qAdj.Append();
    form.qAdj["TypeID"].SetAsString(type);
    if (module) {
      form.qAdj["ModuleName"].SetAsString(module);
      form.qAdj["ModuleID"].SetAsInteger(id);
    }
    form.qAdj["Amount"].SetAsFloat(amount);
    form.qAdj.Post();
  }
  // A new receipt of the debtor into the bank on 15/10/2024, typed as a user would.
  void NewReceipt(TFormPayRec& form, const QString& amount) {
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    Pick(form.cmbBankCash, "State Bank A/c");
    Pick(form.cmbParty, "Kulkarni Stores");
    form.EditAmount->setFocus();
    test::TypeText(form.EditAmount, amount);
    {
      // The amount left: the bills are offered, and not taken here (the test gives the rows).
      TExpectBoxes boxes;
      boxes.Expect(kLoadAdjustments, mrCancel);
      form.EditDate->setFocus();
    }
    form.EditDate->setDate(QDate(2024, 10, 15));
  }
  // The bills a new receipt of the general voucher offers once its amount is
  // typed and left (of one code, or all), read while its dialog is up.
  std::string GeneralPickList(TFormPayRec& form, const QString& amount, const std::string& code) {
    NewReceipt(form, amount);
    std::string offered;
    test::WhenDialogShows("FormB2BGenAdjustment", [&](QWidget* d) {
      for (const TPendingBill& b : form.qHelp)
        if (code.empty() || b.moduleName == code) offered += (offered.empty() ? "" : "; ") + b.moduleName + " " + b.billNo;
      d->close();
    });
    TMessageAnswerer answers;
    answers.Expect(kLoadAdjustments, mrOk);
    form.EditAmount->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form.EditAmount, Qt::Key_Return);
    // The amount is left once: the question comes once, the dialog closed empty or not.
    EXPECT_TRUE(test::WaitUntil([&] { return !answers.Texts().empty() && !offered.empty(); }));
    QApplication::processEvents();
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{kLoadAdjustments});
    return offered;
  }
  long long s1 = 0, s2 = 0, settled = 0, opening = 0;
};

TEST_F(BillWise, TheOpenBillsOfAReceiptAreItsAccountsCreditBillsUpToItsDate) {
  EXPECT_EQ(Outstanding(), "SALE S/1 1000.00; SALE S/2 2000.00; O_SL OP/9 500.00");
  // Every job-work bill on credit is offered, also one an older file left without its flag.
  const long long job = Bill("trn_Job", "I", "J/1", "2024-06-01", 300);
  Bill("trn_Job", "I", "J/2", "2024-06-02", 250);
  Data().Execute("UPDATE trn_Job SET Flag = NULL WHERE BillNo1 = 'J/2'");
  EXPECT_EQ(Outstanding(), "SALE S/1 1000.00; SALE S/2 2000.00; JOBW J/1 300.00; JOBW J/2 250.00; O_SL OP/9 500.00");
  Data().Execute("DELETE FROM trn_Job WHERE mainID >= :id", {{":id", TValue{job}}});
  // A payment of the same account is offered none of them.
  EXPECT_TRUE(PendingBills(Data(), {1, 2024, debtor, QDate(2024, 10, 15), true}).empty());
  // The voucher's own rows count as not yet adjusted.
  auto bills = PendingBills(Data(), {1, 2024, debtor, QDate(2024, 10, 15), false});
  MarkCurrentAdjustments(bills, {{payrec::kAdjustment, "SALE", s1, "S/1", 300}, {payrec::kOnAccount, "", 0, "x", 50}});
  EXPECT_DOUBLE_EQ(bills[0].curAdj, 300);
  EXPECT_DOUBLE_EQ(bills[0].adjusted, -300);
  EXPECT_DOUBLE_EQ(bills[1].curAdj, 0);
  EXPECT_EQ(AdjustmentRowRefusal({payrec::kAdjustment, "", 0, "", 10}), kAdjustmentBillRequired);
  EXPECT_EQ(AdjustmentRowRefusal({payrec::kOnAccount, "", 0, "", 0}), kAdjustmentAmountRequired);
  EXPECT_TRUE(AdjustmentTotalAgrees(1000, {{payrec::kOnAccount, "", 0, "", 600}, {payrec::kOnAccount, "", 0, "", 400.004}}));
  EXPECT_FALSE(AdjustmentTotalAgrees(1000, {{payrec::kOnAccount, "", 0, "", 999.99}}));
  // A general voucher's internal journal makes up the difference; without rows nothing need agree.
  const std::vector<TAdjustmentRow> settled = {{payrec::kAdjustment, "SALE", s1, "S/1", 6000},
                                               {payrec::kAdjustment, "SALE", s2, "S/2", 5000.004}};
  EXPECT_TRUE(AdjustmentTotalAgrees(10000, settled, -1000));
  EXPECT_FALSE(AdjustmentTotalAgrees(10000, settled, -999));
  EXPECT_TRUE(AdjustmentTotalAgrees(10000, {}, 25));
  const TAdjustmentTotals t = AdjustmentTotals(10000, settled, -1000);
  EXPECT_DOUBLE_EQ(t.billed, 11000);  // rounded to paise after each row
  EXPECT_DOUBLE_EQ(t.diff, 0);
  EXPECT_DOUBLE_EQ(AdjustmentTotals(10000, settled, 0).diff, -1000);
}

TEST_F(BillWise, AReceiptAdjustedAgainstThreeBillsChangedThenDeletedMovesEveryBillsOutstanding) {
  TFormPayRec form(nullptr, "R");
  NewReceipt(form, "2300");
  AddRow(form, payrec::kAdjustment, "SALE", s1, 1000);
  AddRow(form, payrec::kAdjustment, "SALE", s2, 800);  // partly
  AddRow(form, payrec::kAdjustment, "O_SL", opening, 500);
  Save(form);
  EXPECT_EQ(Outstanding(), "SALE S/2 1200.00");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRecAdj"), "3");

  // Changed: the opening bill is taken off, the second bill takes more.
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form.ActBack->trigger();
  }
  form.actEdit->trigger();
  ASSERT_EQ(form.qAdj.RecordCount(), 3);
  form.qAdj.Last();
  form.qAdj.Delete();
  ASSERT_TRUE(form.qAdj.Locate("ModuleID", {TValue{s2}}));
  form.qAdj.Edit();
  form.qAdj["Amount"].SetAsFloat(1300);
  form.qAdj.Post();
  Save(form);
  EXPECT_EQ(Outstanding(), "SALE S/2 700.00; O_SL OP/9 500.00");
  // Saved again unchanged: the bills stay as they are.
  form.actEdit->trigger();
  form.qMain.Edit();
  Save(form);
  EXPECT_EQ(Outstanding(), "SALE S/2 700.00; O_SL OP/9 500.00");

  // Deleted: everything it adjusted is given back.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form.actDelete->trigger();
  }
  EXPECT_EQ(Outstanding(), "SALE S/1 1000.00; SALE S/2 2000.00; O_SL OP/9 500.00");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRec"), "0");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRecAdj"), "0");
  EXPECT_EQ(Rows("SELECT Nz(AdjAmt, 'null') FROM trn_Sale WHERE mainID = " + std::to_string(settled)), "400");
}

TEST_F(BillWise, AFailureInTheMiddleOfAnAdjustedSaveLeavesTheFileAsItWas) {
  // The second bill cannot be written: the database refuses in the middle of the save.
  Data().ExecSQL("CREATE TRIGGER refuse BEFORE UPDATE OF AdjAmt ON trn_Sale WHEN NEW.mainID = " + std::to_string(s2) +
                 " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = test::DatabaseDump(Data());
  TFormPayRec form(nullptr, "R");
  NewReceipt(form, "1800");
  AddRow(form, payrec::kAdjustment, "SALE", s1, 1000);
  AddRow(form, payrec::kAdjustment, "SALE", s2, 800);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect("", mrOk);  // the database's refusal
    form.actSave->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(form.qMain.State(), TDataSetState::dsInsert);  // nothing typed is lost
  EXPECT_EQ(form.qAdj.RecordCount(), 2);
}

// A bill of 200.58 settled by receipts of 100.01 and 100.57: its AdjAmt
// carries a float residue, yet it is settled, and no voucher that offers bills
// lists it again (a row of outstanding 0.00 could only be refused).
TEST_F(BillWise, ABillSettledToThePaisaByTwoReceiptsIsOfferedNoMore) {
  const long long bill = Bill("trn_Sale", "S", "S/6", "2024-05-13", 200.58);
  for (const char* amount : {"100.01", "100.57"}) {
    TFormPayRec form(nullptr, "R");
    NewReceipt(form, amount);
    AddRow(form, payrec::kAdjustment, "SALE", bill, QString(amount).toDouble());
    Save(form);
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_PayRecAdj"), "2");
  const double adjusted = ValueToDouble(Data().Scalar("SELECT AdjAmt FROM trn_Sale WHERE mainID = :id", {{":id", TValue{bill}}}));
  EXPECT_GT(200.58 - adjusted, 0);  // the residue the sums leave
  EXPECT_EQ(FormatFloat("0.00", adjusted), "200.58");
  // Whoever asks for the receivable's bills: a receipt, a journal's Cr line, the general voucher.
  for (const bool halfUp : {false, true})
    for (const bool bySupply : {false, true}) {
      TPendingScope scope{1, 2024, debtor, QDate(2024, 10, 15), false};
      scope.halfUp = halfUp;
      scope.notesBySupply = bySupply;
      for (const TPendingBill& b : PendingBills(Data(), scope)) EXPECT_NE(b.billNo, "S/6") << halfUp << bySupply;
    }

  // The third receipt, in the general voucher: the bill is not in its pick list.
  TFormPayRecGen form(nullptr, "R");
  EXPECT_EQ(GeneralPickList(form, "300", ""), "SALE S/1; SALE S/2; O_SL OP/9");
}

// GST notes: the payment and receipt vouchers take them by their kind, the
// general voucher by the supply they relate to (a receipt the inward ones, a
// payment the outward ones).
TEST_F(BillWise, TheGeneralVoucherPicksTheGSTNotesByTheSupplyTheyRelateTo) {
  auto note = [&](const char* no, const char* type, const char* supply) {
    Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type, IsReturn, PartyID, BillNo, AdvDate, Net) "
                   "VALUES (1, 2024, :t, :r, :p, :n, '2024-06-01', 118)",
                   {{":t", TValue{std::string(type)}}, {":r", TValue{std::string(supply)}}, {":p", TValue{debtor}},
                    {":n", TValue{std::string(no)}}});
  };
  note("CN/OUT", "C", "Outward");
  note("DN/IN", "D", "Inward");
  auto notes = [&](bool payment, bool bySupply) {
    TPendingScope scope{1, 2024, debtor, QDate(2024, 10, 15), payment};
    scope.notesBySupply = bySupply;
    std::string out;
    for (const TPendingBill& b : PendingBills(Data(), scope))
      if (b.moduleName == "GCN" || b.moduleName == "GDN") out += (out.empty() ? "" : "; ") + b.moduleName + " " + b.billNo;
    return out;
  };
  EXPECT_EQ(notes(false, false), "GCN CN/OUT");
  EXPECT_EQ(notes(true, false), "GDN DN/IN");
  EXPECT_EQ(notes(false, true), "GCN DN/IN");
  EXPECT_EQ(notes(true, true), "GDN CN/OUT");

  // The general voucher's receipt offers the inward note.
  TFormPayRecGen form(nullptr, "R");
  EXPECT_EQ(GeneralPickList(form, "118", "GCN"), "GCN DN/IN");
}

}  // namespace
}  // namespace tarn
