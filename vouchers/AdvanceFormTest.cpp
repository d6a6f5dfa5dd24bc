#include "vouchers/AdvanceForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "vouchers/JournalRules.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class AdvanceForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    Data().Execute("UPDATE mst_Party SET StateID = '24' WHERE mainID IN (:d, :c)",
                   {{":d", TValue{debtor}}, {":c", TValue{creditor}}});
    delhi = Account("Delhi Traders", 25);
    Data().Execute("UPDATE mst_Party SET StateID = '07' WHERE mainID = :id", {{":id", TValue{delhi}}});
  }
  std::unique_ptr<TFormAdvance> Form(const char* mode, int mainID = 0, bool editAllowed = false) {
    return Shown<TFormAdvance>(mode, mainID, editAllowed);
  }
  // A new row of the party with that amount typed in the 18 % slab.
  void NewAdvance(TFormAdvance& form, const char* billNo, const QString& party, const char* net18) {
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form.ProcessTabShowing());
    Type(form.EditBillNo, billNo);
    Pick(form.CmbParty, party);
    Type(form.EditNet[5], net18);
    QTest::keyClick(form.EditNet[5], Qt::Key_Return);
  }
  long long Stored(const char* type, const char* extra = "", const char* values = "") {
    Data().Execute(std::string("INSERT INTO trn_Adv (FirmID, FinYearID, Type, BillNo, AdvDate, PartyID, Net18, Amt18, "
                               "CGST18, SGST18, Amt, CGST, SGST, IGST, Net, Tax") +
                       extra + ") VALUES (1, 2024, :t, 'A-9', '2024-06-01', :p, 1180, 1000, 90, 90, 1000, 90, 90, 0, "
                               "1180, 180" + values + ")",
                   {{":t", TValue{std::string(type)}}, {":p", TValue{debtor}}});
    return Data().LastInsertRowId();
  }
  long long delhi = 0;
};

// The main road: the tax on an advance received, then the same tax taken
// back when the supply is invoiced; the ledger engine posts both.
TEST_F(AdvanceForm, AnAdvanceReceivedAndThenAdjustedLeavesNoAdvanceTax) {
  auto form = Form("R");
  EXPECT_EQ(form->windowTitle(), "GST Advance Tax Journal");
  NewAdvance(*form, "ADV-1", "Kulkarni Stores", "1180");
  EXPECT_EQ(form->lblPartyCaption->text(), "Select party from whom we receive advance");
  EXPECT_EQ(form->cxSalesDate->date(), FinYearEnd);  // the year is over: its last day
  for (const auto& [field, shown] : std::vector<std::pair<std::string, std::string>>{
           {"Amt18", "1000.00"}, {"CGST18", "90.00"}, {"SGST18", "90.00"}, {"IGST18", "0.00"},
           {"Net", "1180.00"}, {"Amt", "1000.00"}, {"CGST", "90.00"}})
    EXPECT_EQ(form->SlabText(field), shown) << field;
  EXPECT_EQ(form->EffectText(),
            "Debit : GST Advance Tax A/c. 180.00; Credit : CGST Output A/c. 90.00; Credit : SGST Output A/c. 90.00; "
            "Credit : IGST Output A/c. 0.00");
  EXPECT_EQ(form->lblBalance->text(), "3000.00 Dr");
  test::TypeText(form->EditRemark, "Advance against order 14");
  test::SaveScreen(form.get(), "TFormAdvance", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT Type, BillNo, AdvDate, PartyID = " + std::to_string(debtor) +
                 ", Net18, Amt18, CGST18, SGST18, IGST18, Amt, CGST, SGST, IGST, Net, Tax, Remark, Nz(Net12, 0) "
                 "FROM trn_Adv"),
            "R|ADV-1|2025-03-31|1|1180|1000|90|90|0|1000|90|90|0|1180|180|Advance against order 14|0");
  EXPECT_DOUBLE_EQ(Balance(GSTAdvanceTaxAccountID), 180);
  EXPECT_DOUBLE_EQ(Balance(CGSTOutputAccountID), -90);
  EXPECT_DOUBLE_EQ(Balance(SGSTOutputAccountID), -90);
  EXPECT_DOUBLE_EQ(Balance(debtor), 3000);  // the party's money is in the receipt, not here
  // The next row starts at once; two rows may carry one number.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  Type(form->EditBillNo, "ADV-1");
  Pick(form->CmbParty, "Delhi Traders");
  Type(form->EditNet[4], "100");
  Save(*form);
  EXPECT_EQ(Rows("SELECT BillNo, Amt12, CGST12, IGST12, Tax FROM trn_Adv WHERE Type = 'R' ORDER BY mainID"),
            "ADV-1|0|0|0|180; ADV-1|89.29|0|10.71|10.71");
  ASSERT_NE(form->ListTotals, nullptr);
  EXPECT_EQ(test::TotalsShown(*form->ListTotals, {"Tax", "CGST", "SGST", "IGST"}),
            "Tax 190.71; CGST 90.00; SGST 90.00; IGST 10.71");
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form->close();
  }

  auto adjusted = Form("A");
  EXPECT_EQ(adjusted->windowTitle(), "GST Advance Tax Adjustment Journal");
  EXPECT_EQ(adjusted->qMainList.RecordCount(), 0);  // only the adjustments are listed here
  NewAdvance(*adjusted, "ADJ-1", "Kulkarni Stores", "1180");
  EXPECT_EQ(adjusted->lblPartyCaption->text(), "Party To Whom We Made Sales Against Adv.");
  EXPECT_EQ(adjusted->EffectText(),
            "Credit : GST Advance Tax A/c. 180.00; Debit : CGST Output A/c. 90.00; Debit : SGST Output A/c. 90.00; "
            "Debit : IGST Output A/c. 0.00");
  Save(*adjusted);
  EXPECT_EQ(adjusted->qMainList.RecordCount(), 1);
  EXPECT_NEAR(Balance(GSTAdvanceTaxAccountID), 10.71, 1e-9);  // Delhi's advance is still to be adjusted
  EXPECT_DOUBLE_EQ(Balance(CGSTOutputAccountID), 0);
  EXPECT_DOUBLE_EQ(Balance(SGSTOutputAccountID), 0);
  EXPECT_NEAR(Balance(IGSTOutputAccountID), -10.71, 1e-9);
}

// The head follows the party: another state's party, or one kept as IGST,
// takes IGST; only debtors and creditors are offered.
TEST_F(AdvanceForm, TheTaxHeadFollowsTheParty) {
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE mainID = :id", {{":id", TValue{creditor}}});
  Account("Rent A/c", 11);
  auto form = Form("R");
  std::vector<std::string> offered;
  for (int i = 0; i < form->CmbParty->count(); ++i) offered.push_back(form->CmbParty->itemText(i).toStdString());
  EXPECT_EQ(offered, (std::vector<std::string>{"Delhi Traders", "Kulkarni Stores", "Mehta Traders"}));
  NewAdvance(*form, "A-1", "Kulkarni Stores", "");
  Type(form->EditNet[4], "100");
  EXPECT_EQ(form->SlabText("CGST12") + " " + form->SlabText("SGST12") + " " + form->SlabText("Amt12"),
            "5.36 5.36 89.28");
  Pick(form->CmbParty, "Delhi Traders");
  EXPECT_EQ(form->SlabText("CGST12") + " " + form->SlabText("IGST12") + " " + form->SlabText("Amt12"),
            "0.00 10.71 89.29");
  Pick(form->CmbParty, "Mehta Traders");
  EXPECT_EQ(form->SlabText("IGST12"), "10.71");
  Type(form->EditNet[0], "500");
  EXPECT_EQ(form->SlabText("Amt0") + " " + form->SlabText("IGST0") + " " + form->SlabText("Net"), "500.00 0.00 600.00");
}

// A row that may not change says why and stays as it was; a save refused
// writes nothing and keeps what was typed.
TEST_F(AdvanceForm, RefusalsLeaveTheDatabaseAsItWas) {
  const long long audited = Stored("R", ", IsAudit", ", 1");
  const long long plain = Stored("R");
  const std::string before = test::DatabaseDump(Data());
  {
    auto form = Form("R");
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{audited}}));
    form->actEdit->trigger();
    ASSERT_TRUE(form->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(kAuditedNoModify, mrOk);
      test::TypeText(form->EditRemark, "x");
    }
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
    form->ActBack->trigger();
    {
      TExpectBoxes boxes;
      boxes.Expect(kAuditedNoDelete, mrOk);
      form->actDelete->trigger();
    }
  }
  {
    auto form = Form("R", static_cast<int>(plain), false);
    form->actEdit->trigger();
    TExpectBoxes boxes;
    boxes.Expect(kCanNotEditFromHere, mrOk);
    test::TypeText(form->EditRemark, "x");
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  auto form = Form("R");
  NewAdvance(*form, "A-2", "Kulkarni Stores", "1180");
  form->cxSalesDate->setDate(QDate(2025, 4, 1));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kInvalidDate, mrOk);
    form->actSave->trigger();
  }
  EXPECT_TRUE(form->cxSalesDate->hasFocus());
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->SlabText("Net18"), "1180.00");
  form->cxSalesDate->setDate(QDate(2024, 9, 1));
  form->qMain["PartyID"].Clear();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect("Field 'Party' must have a value", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // A row opened for itself that may change closes when saved, and says so.
  {
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrNo);
    form->close();
  }
  // Declined, the save closes it too, asking about the change first, which is dropped.
  {
    auto declined = Form("R", static_cast<int>(plain), true);
    declined->actEdit->trigger();
    Type(declined->EditNet[5], "3540");
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel).Expect(kChangesNotSaved, mrNo);
    declined->actSave->trigger();
    EXPECT_FALSE(declined->isVisible());
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  auto one = Form("R", static_cast<int>(plain), true);
  one->actEdit->trigger();
  Type(one->EditNet[5], "2360");
  Save(*one);
  EXPECT_TRUE(one->IsSaved);
  EXPECT_FALSE(one->isVisible());
  EXPECT_EQ(Rows("SELECT Net, Tax FROM trn_Adv WHERE mainID = " + std::to_string(plain)), "2360|360");
}

}  // namespace
}  // namespace tarn
