#include "vouchers/GSTJournalForm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "platform/IniFile.h"
#include "shell/ExecuteUnit.h"
#include "vouchers/AdvanceForm.h"
#include "vouchers/GSTDnCnForm.h"
#include "vouchers/JournalRules.h"
#include "vouchers/VoucherFormRunners.h"
#include "vouchers/VoucherFixture.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class GSTJournalForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    reversal = Account("ITC Reversal A/c", 11);
    LastIniPath = (dir.path() / "PC1_Last.Ini").string();
  }
  void TearDown() override {
    LastIniPath.clear();
    TVoucherFixture::TearDown();
  }
  std::unique_ptr<TFormGSTJournal> Form(int mainID = 0, bool editAllowed = false) {
    return Shown<TFormGSTJournal>(mainID, editAllowed);
  }
  // Starts a new GST journal of that type on 01/09/2024, its first line cell in focus.
  void NewJournal(TFormGSTJournal& form, const QString& type) {
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form.ProcessTabShowing());
    test::PressKey(Qt::Key_Escape);  // the type's list dropped down on entry
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Pick(form.CmbVouType, type);
    form.cxJournalDate->setDate(QDate(2024, 9, 1));
  }
  void ToLines(TFormGSTJournal& form) {
    form.cxGrid1->setFocus();
    QApplication::processEvents();
    if (!form.cxGrid1->CellEditor()) QTest::keyClick(form.cxGrid1, Qt::Key_F2);
  }
  long long Stored(const char* type, long long srNo, const char* reason = "", int lock = 0) {
    Data().Execute("INSERT INTO trn_Jrnl (InvTypeID, TaxType, FirmID, FinYearID, SrNo, TrDate, dTotal, cTotal, IsLock) "
                   "VALUES (:t, :r, 1, 2024, :n, '2024-08-01', 50, 50, :l)",
                   {{":t", TValue{std::string(type)}}, {":r", TValue{std::string(reason)}}, {":n", TValue{srNo}},
                    {":l", TValue{static_cast<long long>(lock)}}});
    const long long id = Data().LastInsertRowId();
    Data().Execute("INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Debit) VALUES (:p, 'D', 'Dr', :a, 50)",
                   {{":p", TValue{id}}, {":a", TValue{static_cast<long long>(CGSTInputAccountID)}}});
    Data().Execute("INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Credit) VALUES (:p, 'D', 'Cr', :a, 50)",
                   {{":p", TValue{id}}, {":a", TValue{reversal}}});
    return id;
  }
  long long reversal = 0;
};

// The main road: an ITC reversal typed line by line, numbered after every
// journal of the year, in the ledger; the next one keeps its type and reason.
TEST_F(GSTJournalForm, AnITCReversalWithItsReasonAndNumberIsInTheLedger) {
  Stored("JRNL", 7);
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "GST Journal");
  EXPECT_EQ(form->qMainList.RecordCount(), 0);  // an ordinary journal is not listed here
  NewJournal(*form, "ITC Decrease");
  EXPECT_EQ(form->EditSrNo->text(), "8");
  EXPECT_EQ(form->OfferedReasons(), "CDEF");
  Pick(form->CmbTaxType, "Negative tax liability from previous tax periods");
  ToLines(*form);
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["DrCr"].AsString(), "Cr");  // balanced: credit, no amount
  EXPECT_TRUE(form->qDetail["Credit"].IsNull());
  Cell("Cr");
  Cell("CGST Input A/c.");
  Cell("100");
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["DrCr"].AsString(), "Dr");
  EXPECT_DOUBLE_EQ(form->qDetail["Debit"].AsFloat(), 100);  // what balances the first line
  EXPECT_FALSE(form->CmbVouType->isEnabled());
  Cell("Dr");
  Cell("ITC Reversal A/c");
  Cell("");
  EXPECT_EQ(form->qDetail.RecordCount(), 2);
  EXPECT_TRUE(test::WaitUntil([&] { return form->EditRemark[0]->hasFocus(); }));  // two lines: on to the narration
  EXPECT_EQ(form->EditDTotal->text(), "100.00");
  EXPECT_EQ(form->EditCTotal->text(), "100.00");
  test::TypeText(form->EditRemark[0], "ITC of March reversed");
  test::SaveScreen(form.get(), "TFormGSTJournal", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT InvTypeID, TaxType, SrNo, TrDate, dTotal, cTotal, IsLock, Remark1 FROM trn_Jrnl WHERE "
                 "InvTypeID <> 'JRNL'"),
            "ITCD|E|8|2024-09-01|100|100|0|ITC of March reversed");
  EXPECT_EQ(Rows("SELECT d.Type, d.DrCr, Nz(d.Debit, 0), Nz(d.Credit, 0) FROM trn_JrnlDtl d JOIN trn_Jrnl j ON "
                 "j.mainID = d.ParentID WHERE j.SrNo = 8 ORDER BY d.mainID"),
            "D|Cr|0|100; D|Dr|100|0");
  EXPECT_DOUBLE_EQ(Balance(CGSTInputAccountID), 50 - 100);
  EXPECT_DOUBLE_EQ(Balance(reversal), -50 + 100);
  // The next one starts at once, numbered on, with the type and reason
  // remembered before; the form now remembers those of that next one.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditSrNo->text(), "9");
  EXPECT_EQ(form->qMain["InvTypeID"].AsString(), "");
  EXPECT_EQ(form->qMain["TaxType"].AsString(), "");
  EXPECT_EQ(form->qMainList.RecordCount(), 2);  // one row per line
  Close(*form, false);
}

// The type and reason remembered for the next new voucher are those of the
// row the save leaves the form on: the voucher changed, the one whose save was
// declined; a save a check stops remembers nothing.
TEST_F(GSTJournalForm, TheTypeAndReasonRememberedAreThoseOfTheRowTheSaveLeaves) {
  const long long id = Stored("ITCD", 4, "E");
  auto remembered = [&] {
    TIniFile last(LastIniPath);
    return last.ReadString("GSTJournal", "VoucherType", "?") + "|" + last.ReadString("GSTJournal", "TaxType", "?");
  };
  auto form = Form();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{id}}));
  form->actEdit->trigger();
  test::TypeText(form->EditRemark[0], "x");
  Save(*form);
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(remembered(), "ITCD|E");
  NewJournal(*form, "ITC Increase");
  Pick(form->CmbTaxType, "Tax liability on mismatched credit notes");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kGSTJournalDetailMissing, mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(remembered(), "ITCD|E");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel);
    form->actSave->trigger();
  }
  EXPECT_EQ(remembered(), "ITCI|B");
  Close(*form);
  // The next new voucher takes them.
  auto next = Form();
  QTest::keyClick(next->_EditSearch, Qt::Key_Insert);
  test::PressKey(Qt::Key_Escape);
  EXPECT_EQ(next->qMain["InvTypeID"].AsString() + "|" + next->qMain["TaxType"].AsString(), "ITCI|B");
  Close(*next, false);
}

// Each type offers its own reasons and lets go of a reason of the other.
TEST_F(GSTJournalForm, TheReasonFollowsTheType) {
  auto form = Form();
  NewJournal(*form, "ITC Increase");
  EXPECT_EQ(form->OfferedReasons(), "AB");
  Pick(form->CmbTaxType, "ITC claimed on mismatched/duplication of invoices/debit notes");
  EXPECT_EQ(form->qMain["TaxType"].AsString(), "A");
  Pick(form->CmbVouType, "ITC Decrease");
  EXPECT_EQ(form->OfferedReasons(), "CDEF");
  EXPECT_TRUE(form->qMain["TaxType"].IsNull());
  Pick(form->CmbTaxType, "Negative tax liability from previous tax periods");
  form->CmbVouType->setCurrentIndex(form->CmbVouType->findText("ITC Increase"));
  EXPECT_EQ(form->OfferedReasons(), "AB");
  EXPECT_TRUE(form->qMain["TaxType"].IsNull());
  Close(*form);

  // A decrease opened again keeps its reason.
  const long long id = Stored("ITCD", 4, "E");
  auto again = Form();
  ASSERT_TRUE(again->qMainList.Locate("mainID", {TValue{id}}));
  again->actEdit->trigger();
  test::TypeText(again->EditRemark[0], "x");
  EXPECT_EQ(again->OfferedReasons(), "CDEF");
  EXPECT_EQ(again->qMain["TaxType"].AsString(), "E");
  EXPECT_EQ(again->CmbTaxType->currentText(), "Negative tax liability from previous tax periods");
  Close(*again);
}

// A line's account list, opened by keys in the account cell: each account
// with its registration and its rate of tax under their headings; a row chosen
// by Enter, another by a click, the one shown chosen again, and the cell takes it.
TEST_F(GSTJournalForm, TheAccountCellsListTellsTheAccountsApartAndTakesTheRowChosen) {
  const long long hauler = Account("Hauler Roadways", 27, 18);
  Data().Execute("UPDATE mst_Party SET RegTypeID = 'RR' WHERE mainID = :p", {{":p", TValue{hauler}}});
  auto form = Form();
  NewJournal(*form, "ITC Decrease");
  ToLines(*form);
  Cell("Cr");
  ASSERT_TRUE(test::WaitUntil([] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
  ASSERT_EQ(form->cxGrid1->currentIndex().column(), static_cast<int>(form->qDetail["PartyID"].Index()));
  test::TUserDriver user;
  user.OpenList();
  ASSERT_TRUE(test::TUserDriver::WaitForList());
  EXPECT_EQ(test::TUserDriver::ListHeadings(), (std::vector<std::string>{"Account Name", "Reg. Type", "GST Rate"}));
  const std::vector<std::string> rows = test::TUserDriver::ListRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Hauler Roadways | Register-Regular | 18.000"), rows.end());
  user.ChooseByKeys("ITC Reversal A/c");
  EXPECT_EQ(test::TUserDriver::List(), nullptr);
  user.OpenList();
  ASSERT_TRUE(test::TUserDriver::WaitForList());
  user.ClickRow("Hauler Roadways");
  EXPECT_EQ(test::TUserDriver::List(), nullptr);
  user.OpenList();
  ASSERT_TRUE(test::TUserDriver::WaitForList());
  user.ChooseByKeys("Hauler Roadways");
  EXPECT_EQ(test::TUserDriver::List(), nullptr);
  auto* cell = qobject_cast<QComboBox*>(test::TUserDriver::Keyboard());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->currentText(), "Hauler Roadways");  // the cell's box shows the name
  user.Enter();
  EXPECT_EQ(form->qDetail["PartyID"].AsInteger(), hauler);
  EXPECT_TRUE(user.Shown().empty());
  Close(*form);
}

// Refused saves and changes say why and write nothing.
TEST_F(GSTJournalForm, RefusalsLeaveTheDatabaseAsItWas) {
  const long long locked = Stored("ITCI", 3, "A", 1);
  const long long plain = Stored("ITCD", 4, "E");
  const std::string before = test::DatabaseDump(Data());
  auto form = Form();
  NewJournal(*form, "ITC Decrease");
  auto save = [&](const char* refusal) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(refusal, mrOk);
    form->actSave->trigger();
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  };
  save(kGSTJournalDetailMissing);
  ToLines(*form);
  Cell("Cr");
  Cell("CGST Input A/c.");
  Cell("100");
  Cell("Dr");
  Cell("ITC Reversal A/c");
  Cell("99.99");
  save(kCreditDebitMismatch);
  // A credit line turned debit takes its amount along.
  form->cxGrid1->setFocus();
  test::PressKey(Qt::Key_Escape);  // the next line, untouched, is dropped
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(test::WaitUntil([&] { return form->EditRemark[0]->hasFocus(); }));
  form->qDetail.First();
  form->qDetail.Edit();
  form->qDetail["DrCr"].SetAsString("Dr");
  EXPECT_DOUBLE_EQ(form->qDetail["Debit"].AsFloat(), 100);
  EXPECT_TRUE(form->qDetail["Credit"].IsNull());
  form->qDetail["DrCr"].SetAsString("Cr");
  form->qDetail.Post();
  form->qDetail.Last();
  form->qDetail.Edit();
  form->qDetail["Debit"].SetAsFloat(100);
  form->qDetail.Post();
  Type(form->EditSrNo, "4");  // any journal's number of the year
  save(kDuplicateSrNo);
  form->cxJournalDate->setDate(QDate(2025, 4, 1));
  save(kInvalidGSTJournalDate);
  EXPECT_TRUE(form->cxJournalDate->hasFocus());
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(form->qDetail.RecordCount(), 2);  // everything typed is kept
  Close(*form);

  // A journal a self invoice was made from, and one opened only to be looked at.
  auto refused = [&](long long id, int mainID, const char* edit, const char* remove) {
    auto f = Form(mainID, false);
    ASSERT_TRUE(f->qMainList.Locate("mainID", {TValue{id}}));
    f->actEdit->trigger();
    ASSERT_TRUE(f->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(edit, mrOk);
      test::TypeText(f->EditRemark[0], "x");
    }
    EXPECT_EQ(f->qMain.State(), TDataSetState::dsBrowse);
    if (remove) {
      f->ActBack->trigger();
      TExpectBoxes boxes;
      boxes.Expect(remove, mrOk);
      f->actDelete->trigger();
    }
    Close(*f);
  };
  refused(plain, static_cast<int>(plain), kCanNotEditFromHere, nullptr);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // A lock does not hold a GST journal: it takes a change, and its delete asks as any other's.
  {
    auto f = Form();
    ASSERT_TRUE(f->qMainList.Locate("mainID", {TValue{locked}}));
    f->actEdit->trigger();
    test::TypeText(f->EditRemark[0], "x");
    EXPECT_EQ(f->qMain.State(), TDataSetState::dsEdit);
    test::AbandonThenDelete(*f, mrCancel);
    Close(*f);
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // Opened for itself, a declined save closes it too, asking about the change.
  {
    auto f = Form(static_cast<int>(plain), true);
    f->actEdit->trigger();
    test::TypeText(f->EditRemark[0], "x");
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel).Expect(kChangesNotSaved, mrNo);
    f->actSave->trigger();
    EXPECT_FALSE(f->isVisible());
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  // Opened for itself and allowed to change: saved, it closes and says so.
  auto one = Form(static_cast<int>(plain), true);
  one->actEdit->trigger();
  test::TypeText(one->EditRemark[0], "Checked");
  Save(*one);
  EXPECT_TRUE(one->IsSaved);
  EXPECT_FALSE(one->isVisible());
  EXPECT_EQ(Rows("SELECT Remark1 FROM trn_Jrnl WHERE mainID = " + std::to_string(plain)), "Checked");
}

// The menu's launchers open the GST vouchers' forms in their modes.
TEST_F(GSTJournalForm, TheLaunchersOpenTheGSTVoucherForms) {
  RegisterVoucherFormRunners();
  FirmGSTIN = "24AAAAA0000A1Z5";
  std::vector<std::string> shown;
  for (void (*launch)() : {ExecuteGSTJournal, ExecuteAdvanceReceived, ExecuteAdvanceAdjusted, ExecuteGSTDebitNote,
                            ExecuteGSTCreditNote}) {
    test::WhenDialogShows([&](QWidget* dialog) {
      shown.push_back(dialog->windowTitle().toStdString());
      dialog->close();
    });
    launch();
  }
  FirmGSTIN.clear();
  ClearFormRunners();
  EXPECT_EQ(shown, (std::vector<std::string>{"GST Journal", "GST Advance Tax Journal",
                                             "GST Advance Tax Adjustment Journal", "GST Debit Note",
                                             "GST Credit/Debit Note"}));
}

}  // namespace
}  // namespace tarn
