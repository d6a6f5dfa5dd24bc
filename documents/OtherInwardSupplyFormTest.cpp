// The single-line expense bill driven by keys: typed, saved, reaching the
// ledger, changed and deleted; a transporter's bill of the GTA account under
// the reverse charge; the state rule; a delete that fails keeps the bill's TDS
// journal.
#include "documents/OtherInwardSupplyForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "documents/OtherInwardRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/OtherInwardFormFixture.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class OtherInwardForm : public test::OtherInwardFixture {
 protected:
  void TearDown() override {
    FormOtherInwardSupply = nullptr;
    OtherInwardFixture::TearDown();
  }
  // A new bill by keys: supplier, invoice type, number, expense account, value.
  static void TypeBill(TFormOtherInwardSupply& f, const QString& supplier, const QString& type, const QString& no,
                       const QString& account, const QString& value) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    FillBill(f, supplier, type, no, account, value);
  }
  // The same typed into the bill on screen (the next one a save started).
  static void FillBill(TFormOtherInwardSupply& f, const QString& supplier, const QString& type, const QString& no,
                       const QString& account, const QString& value) {
    Pick(f.cmbCredit, supplier);
    Pick(f.cmbInvType, type);
    Type(f.EditBillNo, no);
    Pick(f.cmbDebit, account);
    Type(f.EditGross, value);
  }
  std::string Bills() {
    return test::RowsText(Data(), "SELECT InvTypeID, CategoryID, BillNo, GSTRate, Gross, CGST, SGST, IGST, Net, IsReg "
                                  "FROM trn_OIS ORDER BY mainID");
  }
};

TEST_F(OtherInwardForm, ABillTypedByKeysIsSavedPostedChangedAndDeleted) {
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Other Inward Supply");
  TypeBill(f, "Local", "GST", "R-1", "Rent", "1000");
  EXPECT_EQ(f.qMain["GSTRate"].AsFloat(), 18);
  EXPECT_DOUBLE_EQ(f.qMain["CGST"].AsFloat(), 90);
  EXPECT_DOUBLE_EQ(f.qMain["SGST"].AsFloat(), 90);
  EXPECT_DOUBLE_EQ(f.qMain["IGST"].AsFloat(), 0);
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1180);
  EXPECT_FALSE(f.cmbIsCltd->isVisible());  // only the GTA account asks whether the tax was collected
  EXPECT_EQ(f.findChild<QLabel*>("lblDebitBalance")->text(), "1180.00 Dr");
  EXPECT_EQ(f.findChild<QLabel*>("lblCreditBalance")->text(), "1180.00 Cr");
  test::SaveScreen(&f, "TFormOtherInwardSupply");
  Save(f);
  EXPECT_EQ(Bills(), "GST|G|R-1|18|1000|90|90|0|1180|Yes");
  ASSERT_TRUE(f.ProcessTabShowing());  // the next bill is started
  Abandon(f);

  // The supplier is owed the Net, the expense and the input taxes are debited.
  EXPECT_NEAR(AccountBalance(static_cast<int>(local)), -1180, 1e-6);
  EXPECT_NEAR(AccountBalance(static_cast<int>(rent)), 1000, 1e-6);
  EXPECT_NEAR(AccountBalance(CGSTInputAccountID), 90, 1e-6);
  EXPECT_NEAR(AccountBalance(SGSTInputAccountID), 90, 1e-6);

  // Opened from the list and changed: the tax follows the value.
  ASSERT_EQ(f.qMainList.RecordCount(), 1);
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.cmbInvType->isEnabled());  // a saved bill keeps its type
  EXPECT_TRUE(f.EditCGST->isEnabled() && !f.EditIGST->isEnabled());  // a GST bill's tax may be typed as CGST/SGST
  Type(f.EditGross, "1010");
  EXPECT_DOUBLE_EQ(f.qMain["CGST"].AsFloat(), 90.9);
  Save(f);
  EXPECT_EQ(Bills(), "GST|G|R-1|18|1010|90.9|90.9|0|1191.8|Yes");
  EXPECT_FALSE(f.ProcessTabShowing());

  // Deleted with its TDS journal.
  Data().Execute("INSERT INTO trn_Jrnl (FirmID, FinYearID, TrDate) VALUES (1, :y, '2024-05-02')",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}});
  const long long journal = Count("SELECT max(mainID) FROM trn_Jrnl");
  Data().Execute("INSERT INTO trn_JrnlDtl (ParentID, Debit) VALUES (:j, 10)", {{":j", TValue{journal}}});
  Data().Execute("UPDATE trn_OIS SET TDSJVID = :j", {{":j", TValue{journal}}});
  f.qMainList.Requery();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.cxGridList->setFocus();
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIS"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 0);
}

// An account chosen, or the date changed, shows the account's balance as its
// ledger has it, read once the bill's tax is worked out afresh; the other
// account's running balance takes the change of the bill's Net.
TEST_F(OtherInwardForm, ABalanceShownAfterAnAccountOrTheDateChangesIsTheAccountsOwn) {
  // Rent at 18 % until 2024 ends, 12 % from 2025.
  Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, '2025-01-01', 12)",
                 {{":p", TValue{rent}}});
  // The transporter is owed 500 by an earlier bill.
  Data().Execute("INSERT INTO trn_OIS (FirmID, FinYearID, InvTypeID, CategoryID, BillNo, BillDate, CreditID, DebitID,"
                 " Gross, CGST, SGST, IGST, Net, IsLock) VALUES (1, :y, 'GST', 'S', 'H-0', '2024-05-01', :h, :g,"
                 " 500, 0, 0, 0, 500, 0)",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":h", TValue{hauler}},
                  {":g", TValue{static_cast<long long>(GTAAccountID)}}});
  auto label = [](TFormOtherInwardSupply& form, const char* name) {
    return form.findChild<QLabel*>(name)->text().toStdString();
  };
  auto credit = [&](TFormOtherInwardSupply& form) { return label(form, "lblCreditBalance"); };
  auto debit = [&](TFormOtherInwardSupply& form) { return label(form, "lblDebitBalance"); };
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  TypeBill(f, "Local", "GST", "R-1", "Rent", "1000");  // dated 31-03-2025: 12 %, Net 1120
  Save(f);
  // The next bill: the local supplier owes 1120 already, the rent stands at 1000.
  FillBill(f, "Local", "GST", "R-2", "Rent", "1000");
  EXPECT_EQ(credit(f), "2240.00 Cr");
  EXPECT_EQ(debit(f), "2120.00 Dr");
  // Dated in 2024: 18 %, the Net 1180; the rent shows its own 1000, the supplier takes the 60 more.
  TypeDate(f.EditBillDate, "15/12/2024");
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1180);
  EXPECT_EQ(debit(f), "1000.00 Dr");
  EXPECT_EQ(credit(f), "2300.00 Cr");
  // The transporter, unregistered for the rent: no tax, the Net 1000; it shows its own 500, the rent the 180 less.
  Pick(f.cmbCredit, "Hauler");
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1000);
  EXPECT_EQ(credit(f), "500.00 Cr");
  EXPECT_EQ(debit(f), "820.00 Dr");
  Abandon(f);
}

// The tax boxes are opened for typing as the invoice type is chosen and as a
// saved bill is opened: the IGST box on an IGST bill, the CGST and SGST boxes
// on a GST bill, each only while the bill carries tax. Choosing the accounts or
// typing the value recomputes the tax and leaves the boxes as they were.
TEST_F(OtherInwardForm, TheTaxIsTypedAsTheInvoiceTypeOrTheOpenedBillAllows) {
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  auto typable = [&f] {
    return std::string(f.EditCGST->isEnabled() ? "C" : "") + (f.EditSGST->isEnabled() ? "S" : "") +
           (f.EditIGST->isEnabled() ? "I" : "");
  };
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(typable(), "");  // a new GST bill without a supplier carries no tax
  Pick(f.cmbCredit, "Local");
  Pick(f.cmbDebit, "Rent");
  Type(f.EditGross, "1000");
  EXPECT_EQ(f.qMain["IsReg"].AsString(), "Yes");
  EXPECT_DOUBLE_EQ(f.qMain["CGST"].AsFloat(), 90);
  EXPECT_EQ(typable(), "");  // the registered supplier taxes the bill; the boxes wait for the invoice type
  const struct {
    const char* supplier;
    const char* invType;
    const char* typable;
  } steps[] = {{"Local", "IGST", "I"}, {"Hauler", "GST", ""}, {"Local", "IGST", "I"}, {"Local", "GST", "CS"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.supplier) + " " + s.invType);
    Pick(f.cmbCredit, s.supplier);
    Pick(f.cmbInvType, s.invType);
    EXPECT_EQ(typable(), s.typable);
  }
  Type(f.EditCGST, "95");  // a typed tax moves the Net only
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1185);
  Save(f);
  Abandon(f);
  EXPECT_EQ(Bills(), "GST|G||18|1000|95|90|0|1185|Yes");
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(typable(), "CS");  // the saved GST bill of a registered supplier
  TExpectBoxes none;  // opened and not changed: Back asks nothing
  f.ActBack->trigger();
}

TEST_F(OtherInwardForm, AFailedDeleteKeepsTheBillAndItsJournal) {
  Data().Execute("INSERT INTO trn_Jrnl (FirmID, FinYearID, TrDate) VALUES (1, :y, '2024-05-02')",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}});
  const long long journal = Count("SELECT max(mainID) FROM trn_Jrnl");
  Data().Execute(
      "INSERT INTO trn_OIS (FirmID, FinYearID, InvTypeID, CategoryID, BillNo, BillDate, CreditID, DebitID, Gross, Net,"
      " TDSJVID, IsLock) VALUES (1, :y, 'GST', 'G', 'T-1', :d, :c, :e, 100, 100, :j, 0)",
      {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
       {":d", TValue{FinYearStart.toString("yyyy-MM-dd").toStdString()}},
       {":c", TValue{local}},
       {":e", TValue{rent}},
       {":j", TValue{journal}}});
  Data().ExecSQL("CREATE TRIGGER keep_bill BEFORE DELETE ON trn_OIS BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  ASSERT_EQ(f.qMainList.RecordCount(), 1);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    boxes.Expect(kRelatedRecordsExist, mrOk);  // whatever the database refused it for
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIS"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 1);
  EXPECT_EQ(f.qMainList.RecordCount(), 1);
  // A locked bill is refused before the question.
  Data().ExecSQL("UPDATE trn_OIS SET IsLock = 1");
  f.qMainList.Requery();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfBillNoDelete, mrOk);
    f.actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 1);
}

TEST_F(OtherInwardForm, ATransportersBillOfTheGTAAccountCarriesNoTaxUnlessCollected) {
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  TypeBill(f, "Hauler", "GST", "H-1", "Transportation Charges A/c. (GTA)", "2000");
  EXPECT_TRUE(f.cmbIsCltd->isVisible());
  EXPECT_DOUBLE_EQ(f.qMain["GSTRate"].AsFloat(), 5);
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 2000);  // the firm pays the tax under the reverse charge
  Save(f);
  FillBill(f, "Hauler", "GST", "H-2", "Transportation Charges A/c. (GTA)", "1000");
  Pick(f.cmbIsCltd, "Yes");  // the transporter collected it
  EXPECT_DOUBLE_EQ(f.qMain["CGST"].AsFloat(), 25);
  Pick(f.cmbDebit, "Rent");  // another account: the choice goes back to No, the transporter is refused
  EXPECT_EQ(f.qMain["IsCltd"].AsString(), "No");
  EXPECT_DOUBLE_EQ(f.qMain["Net"].AsFloat(), 1000);
  SaveAnswering(f, mrOk, {kInvoiceTypeOrPartyInvalid});
  Pick(f.cmbDebit, "Transportation Charges A/c. (GTA)");
  Pick(f.cmbIsCltd, "Yes");
  Save(f);
  Abandon(f);
  EXPECT_EQ(Bills(), "GST|G|H-1|5|2000|0|0|0|2000|No; GST|G|H-2|5|1000|25|25|0|1050|Yes");
  EXPECT_NEAR(AccountBalance(static_cast<int>(hauler)), -3050, 1e-6);
  EXPECT_NEAR(AccountBalance(GTAAccountID), 3000, 1e-6);

  // A regular supplier of the GTA account is refused.
  TypeBill(f, "Local", "GST", "L-1", "Transportation Charges A/c. (GTA)", "100");
  SaveAnswering(f, mrOk, {std::string(kSelectTransporterFor) + "Local Traders"});
  Abandon(f);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIS"), 2);
}

TEST_F(OtherInwardForm, TheInvoiceTypeFollowsTheSuppliersState) {
  TFormOtherInwardSupply f(nullptr);
  Show(f);
  struct Case {
    const char* supplier;
    const char* taxType;
    const char* invType;
    std::string refusal;
  };
  const Case cases[] = {
      {"Delhi", "", "GST", kInterStateFound},
      {"Delhi", "IGST", "GST", kInterStateFound},  // taken with IGST only
      {"Local", "IGST", "GST", kInterStateRequire},
      {"Local", "", "IGST", kIntraStateFound},
      {"Delhi", "IGST", "IGST", ""},
      {"Delhi", "", "IGST", ""},
  };
  int saved = 0;
  for (const Case& c : cases) {
    Data().Execute("UPDATE mst_Party SET TaxType = :t", {{":t", std::string(c.taxType)}});
    f.qParty.Requery();
    TypeBill(f, c.supplier, c.invType, QString("S-%1").arg(saved + 1), "Rent", "100");
    if (c.refusal.empty()) {
      Save(f);
      ++saved;
    } else {
      SaveAnswering(f, mrOk, {c.refusal});
    }
    EXPECT_EQ(Count("SELECT count(*) FROM trn_OIS"), saved) << c.supplier << " " << c.taxType << " " << c.invType;
    Abandon(f);
  }
}


// Leaving the date box with a day outside the year, however it is left, tells
// "Invalid Purchase Date" and puts the focus back on the date.
TEST_F(OtherInwardForm, ADateOutsideTheYearIsToldHoweverTheDateIsLeft) {
  TFormOtherInwardSupply f(nullptr);
  DateOutsideTheYearIsToldHoweverLeft(f, f.EditBillNo, kInvalidPurchaseDate);
}

// The list's range is refused outside the open year as well as backwards.
TEST_F(OtherInwardForm, TheListsRangeIsRefusedOutsideTheYear) {
  TFormOtherInwardSupply f(nullptr);
  ListRangeOutsideTheYearIsRefused(f);
}

// A bill opened alone from a report closes after its Save whether the save
// was made or declined (the close then asks about the changes); a save a check
// refuses keeps it open on the bill.
TEST_F(OtherInwardForm, ABillOpenedAloneClosesAfterItsSaveUnlessACheckRefusesIt) {
  Data().Execute("INSERT INTO trn_OIS (FirmID, FinYearID, InvTypeID, CategoryID, BillNo, BillDate, CreditID, DebitID,"
                 " GSTRate, Gross, CGST, SGST, IGST, Cess, Net, IsReg, IsCltd, IsLock, TDSJVID) VALUES (1, :y, 'GST',"
                 " 'S', 'R-9', :d, :c, :e, 18, 1000, 90, 90, 0, 0, 1180, 'Yes', 'No', 0, 0)",
                 {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
                  {":d", FinYearStart.addDays(10).toString("yyyy-MM-dd").toStdString()}, {":c", TValue{local}},
                  {":e", TValue{rent}}});
  const int id = static_cast<int>(Count("SELECT max(mainID) FROM trn_OIS"));
  test::SaveOpenedAloneThreeWays<TFormOtherInwardSupply>(
      [&] { return std::make_unique<TFormOtherInwardSupply>(nullptr, id, true); },
      [](TFormOtherInwardSupply& f) { Type(f.findChild<QLineEdit*>("EditDescription"), "Office rent"); },
      kInvalidPurchaseDate);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description FROM trn_OIS"), "Office rent");
}

}  // namespace
}  // namespace tarn
