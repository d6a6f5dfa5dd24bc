#include "vouchers/JournalForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/DaybookForm.h"
#include "testsupport/DocumentSteps.h"
#include "testsupport/LedgerBookFixture.h"
#include "documents/SaleBillChecks.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"
#include "vouchers/AdjustmentForms.h"
#include "vouchers/BillWiseAdjustment.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFixture.h"
#include "documents/DocumentServices.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class JournalForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    Data().Execute("UPDATE mst_Party SET RegTypeID = 'RR', StateID = '24' WHERE mainID = :id",
                   {{":id", TValue{creditor}}});
    rent = Account("Rent A/c", 11, 18);
  }
  std::unique_ptr<TFormJournal> Form(int mainID = 0, bool editAllowed = false) {
    return Shown<TFormJournal>(mainID, editAllowed);
  }
  // Starts a new journal of that type on 01/09/2024, its first line cell in focus.
  void NewJournal(TFormJournal& form, const QString& type) {
    QTest::keyClick(form._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form.ProcessTabShowing());
    test::PressKey(Qt::Key_Escape);  // the list dropped down on entry
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Pick(form.cmbVoucherType, type);
    form.EditDate->setDate(QDate(2024, 9, 1));
    form.cxGrid1->setFocus();
    QApplication::processEvents();
    if (!form.cxGrid1->CellEditor()) QTest::keyClick(form.cxGrid1, Qt::Key_F2);  // the side's cell opened
  }
  static void Save(TFormJournal& form, const char* refusal = nullptr) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    if (refusal) boxes.Expect(refusal, mrOk);
    form.actSave->trigger();
  }
  // A stored journal: the creditor's line, and the rent's when given.
  long long Stored(const char* taxType, double rentAmount = 0) {
    Data().Execute("INSERT INTO trn_Jrnl (InvTypeID, TaxType, FirmID, FinYearID, SrNo, TrDate, dTotal, cTotal, IsLock, "
                   "TaxOption) VALUES ('JRNL', :t, 1, 2024, 7, '2024-08-01', :a, 1180, 0, 0)",
                   {{":t", TValue{std::string(taxType)}}, {":a", TValue{rentAmount}}});
    const long long id = Data().LastInsertRowId();
    Data().Execute("INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Credit, SrNo) VALUES (:p, 'D', 'Cr', :c, "
                   "1180, 1)",
                   {{":p", TValue{id}}, {":c", TValue{creditor}}});
    if (rentAmount > 0)
      Data().Execute("INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Debit, SrNo) VALUES (:p, 'D', 'Dr', :r, "
                     ":a, 2)",
                     {{":p", TValue{id}}, {":r", TValue{rent}}, {":a", TValue{rentAmount}}});
    return id;
  }
  long long rent = 0;
};

// The main road: a journal typed line by line, the second line proposed to
// balance the first; then a GST journal whose second line brings its input tax.
TEST_F(JournalForm, AJournalAndAGSTJournalTypedByKeysAreInTheLedger) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Journal");
  NewJournal(*form, "Journal");
  EXPECT_EQ(form->EditSrNo->text(), "1");
  EXPECT_FALSE(form->cmbTaxType->isEnabled());
  EXPECT_FALSE(form->cmbTaxEffect->isEnabled());
  EXPECT_TRUE(form->cmbReason->isHidden());
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["DrCr"].AsString(), "Cr");  // equal totals: a journal starts on credit
  Cell("Cr");
  Cell("Mehta Traders");
  Cell("1180");  // the debit of a credit line is passed over
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["DrCr"].AsString(), "Dr");
  EXPECT_DOUBLE_EQ(form->qDetail["Debit"].AsFloat(), 1180);  // what balances the first line
  EXPECT_FALSE(form->cmbVoucherType->isEnabled());
  Cell("Dr");
  Cell("Rent A/c");
  Cell("");
  EXPECT_EQ(test::TotalsShown(*form->LineTotals, {"Debit", "Credit"}), "Debit 1180.00; Credit 1180.00");
  EXPECT_FALSE(form->LineTotals->isHidden());
  EXPECT_TRUE(form->VoucherTotals->isHidden());
  test::TypeText(form->EditRemark[0], "Rent for August");
  test::SaveScreen(form.get(), "TFormJournal", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT InvTypeID, TaxType, SrNo, TrDate, dTotal, cTotal, Remark1 FROM trn_Jrnl"),
            "JRNL|None|1|2024-09-01|1180|1180|Rent for August");
  EXPECT_EQ(Rows("SELECT Type, DrCr, Nz(Debit, 0), Nz(Credit, 0), SrNo FROM trn_JrnlDtl ORDER BY SrNo"),
            "D|Cr|0|1180|1; D|Dr|1180|0|2");
  EXPECT_DOUBLE_EQ(Balance(rent), 1180);
  EXPECT_DOUBLE_EQ(Balance(creditor), -3180);
  // The next journal starts at once with the next number.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditSrNo->text(), "2");
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form->ActBack->trigger();
  }

  // A GST journal kept with its party's line: the rent's line brings the tax.
  const long long gst = Stored(payrec::kTaxGST);
  form->ActRefreshExecute();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{gst}}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kGSTJournalEntryElsewhere, mrOk);
    form->actEdit->trigger();
  }
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_TRUE(form->cxGridTax->isHidden());
  form->cxGrid1->setFocus();
  form->cxGrid1->setCurrentIndex(form->cxGrid1->model()->index(0, static_cast<int>(form->qDetail["Credit"].Index())));
  Cell("");  // through the credit: the second line starts
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail["SrNo"].AsInteger(), 2);
  Cell("Dr");
  Cell("Rent A/c");
  Cell("1180");  // posted: the tax is worked out, and a third line is never started
  EXPECT_EQ(form->qDetail.RecordCount(), 2);
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(form->cxGridTax->isHidden());
  EXPECT_EQ(form->qTax.RecordCount(), 2);
  // A registered party's GST journal shows the voucher's totals with its tax, under the tax lines.
  EXPECT_EQ(test::TotalsShown(*form->VoucherTotals, {"Debit", "Credit"}), "Debit 1180.00; Credit 1180.00");
  EXPECT_FALSE(form->VoucherTotals->isHidden());
  EXPECT_TRUE(form->LineTotals->isHidden());
  EXPECT_TRUE(form->cmbTaxEffect->isEnabled() == false);
  test::SaveScreen(form.get(), "TFormJournal_GST", true);
  Save(*form);
  EXPECT_EQ(Rows("SELECT Type, DrCr, PartyID = " + std::to_string(CGSTInputAccountID) + ", Nz(Rate, 0), Nz(Debit, 0), "
                 "Nz(Credit, 0), Nz(IsReg, 0) FROM trn_JrnlDtl WHERE ParentID = " + std::to_string(gst) +
                 " ORDER BY Type, SrNo, mainID"),
            "D|Cr|0|0|0|1180|0; D|Dr|0|0|1000|0|0; T|Dr|1|9|90|0|1; T|Dr|0|9|90|0|1");
  EXPECT_EQ(Rows("SELECT dTotal, cTotal FROM trn_Jrnl WHERE mainID = " + std::to_string(gst)), "1180|1180");
  EXPECT_DOUBLE_EQ(Balance(rent), 2180);
  EXPECT_DOUBLE_EQ(Balance(CGSTInputAccountID), 90);
  EXPECT_DOUBLE_EQ(Balance(SGSTInputAccountID), 90);
  EXPECT_DOUBLE_EQ(Balance(creditor), -4360);
}

// A new journal opens with its voucher types dropped down; Alt and a letter
// there is the form's button of that letter, as anywhere in the form, and
// never a search of the list: Alt+L is Close; Alt+C, the access letter of
// Cancel, greyed on a new voucher, does nothing (and chooses no "Contra").
TEST_F(JournalForm, AltAndALetterInTheDroppedVoucherTypesIsTheFormsButton) {
  for (Qt::Key letter : {Qt::Key_L, Qt::Key_C}) {
    SCOPED_TRACE(QKeySequence(letter).toString().toStdString());
    auto form = Form();
    test::TUserDriver user;
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    ASSERT_TRUE(user.WaitForList());
    const std::string type = form->cmbVoucherType->currentText().toStdString();
    user.Press(letter, Qt::AltModifier);
    EXPECT_EQ(form->cmbVoucherType->currentText().toStdString(), type);
    if (letter == Qt::Key_L) {
      EXPECT_TRUE(user.WaitForList(false));
      EXPECT_TRUE(tarn::test::WaitUntil([&] { return !form->isVisible(); }));
    } else {
      EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
      user.Esc();
    }
    EXPECT_EQ(user.Shown(), std::vector<std::string>{});  // nothing typed, nothing asked
    if (form->isVisible()) Close(*form, false);
  }
}

TEST_F(JournalForm, ADateOutsideTheYearAndAnUnbalancedJournalAreRefusedAndKeepWhatWasTyped) {
  auto form = Form();
  NewJournal(*form, "Journal");
  form->EditDate->setFocus();
  form->EditDate->setDate(QDate(2025, 4, 1));
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidJournalDate, mrOk);
    QTest::keyClick(form->EditDate, Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return !boxes.Shown().empty(); }));  // told once the focus has moved on
  }
  EXPECT_TRUE(test::WaitUntil([&] { return form->EditDate->hasFocus(); }));
  form->EditDate->setDate(QDate(2024, 9, 1));
  form->cxGrid1->setFocus();
  Cell("Cr");
  Cell("Mehta Traders");
  Cell("1000");
  Cell("Dr");
  Cell("Rent A/c");
  Cell("999.99");
  Save(*form, kCreditDebitMismatch);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Jrnl"), "0");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail.RecordCount(), 2);
}

// A kept journal that may not change says why, and stays as it was.
TEST_F(JournalForm, TheGuardsRefuseChangesAndDeletesWithTheirMessages) {
  struct TCase {
    const char* name;
    const char* setting;  // what the journal carries
    int mainID;           // the form opened for this one journal (-1: its own)
    const char* edit;     // the refusal of a change
    const char* remove;   // the refusal of a delete, nullptr when it may be deleted
  };
  const TCase cases[] = {
      {"an audited line", "UPDATE trn_JrnlDtl SET IsAudit = 1", 0, kAuditedNoModify, kAuditedNoDelete},
      {"a TDS journal made against it", "UPDATE trn_Jrnl SET TDSJVID = 4", 0, kTDSJournalNoEdit, nullptr},
      {"a self invoice made from it", "UPDATE trn_Jrnl SET IsLock = 1", 0, kSelfBillNoEdit,
       kSelfBillLockedNoDelete},
      {"opened from a report that may only show it", "", -1, kCanNotEditFromHere, nullptr},
      {"a TDS journal itself", "UPDATE trn_Jrnl SET LinkID = 9, ModName = 'PURC'", 0, kTDSJournalEditElsewhere,
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Data().ExecSQL("DELETE FROM trn_Jrnl");
    const long long id = Stored(payrec::kTaxNone, 1180);
    if (*c.setting) Data().ExecSQL(c.setting);
    const std::string before = test::DatabaseDump(Data());
    auto form = Form(c.mainID < 0 ? static_cast<int>(id) : 0);
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{id}}));
    form->actEdit->trigger();
    ASSERT_TRUE(form->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(c.edit, mrOk);
      test::TypeText(form->EditRemark[0], "x");
    }
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
    if (c.remove) {
      form->ActBack->trigger();
      TExpectBoxes boxes;
      boxes.Expect(c.remove, mrOk);
      form->actDelete->trigger();
    }
    EXPECT_EQ(test::DatabaseDump(Data()), before);
  }
  EXPECT_NE(std::string(kSelfBillLockedNoDelete).find("\nYou Can Not Delete,\n"), std::string::npos);
}

// A creditor's line settles its purchase bill through the line's own dialog;
// deleting the journal gives the bill back its outstanding.
TEST_F(JournalForm, AJournalLineAdjustedAgainstABillMovesItAndGivesItBackOnDelete) {
  IsBillToBill = true;
  Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net) "
                 "VALUES (1, 2024, 'P', :p, 'P/7', '2024-06-01', 'Debit', 1500)",
                 {{":p", TValue{creditor}}});
  auto form = Form();
  NewJournal(*form, "Journal");
  Cell("Dr");
  Cell("Mehta Traders");
  std::string shown;
  test::WhenDialogShows("FormB2BJrnlAdj", [&](QWidget* d) {
    auto* dialog = qobject_cast<TFormB2BJrnlAdj*>(d);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(FormB2BJrnlAdj, dialog);
    // The dialog shows with the keyboard in its rows.
    ASSERT_TRUE(test::WaitUntil([] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
    test::WhenDialogShows("FormPendingHelpJrnl", [&](QWidget* p) {
      auto* list = qobject_cast<TFormPendingHelpJrnl*>(p);
      ASSERT_TRUE(list);
      shown = list->cxGrid1->item(0, 1)->text().toStdString() + " " + list->cxGrid1->item(0, 5)->text().toStdString();
      QTest::keyClick(list->cxGrid1, Qt::Key_Return);
    });
    Cell("Adjustment");
    Cell("1000");
    EXPECT_EQ(dialog->TotalText(), "1000.00");
    test::SaveScreen(dialog, "TFormB2BJrnlAdj");
    test::EscToClose();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrOk);
    Cell("1000");
  }
  EXPECT_EQ(shown, "P/7 1500.00");
  Cell("Cr");
  Cell("Rent A/c");
  Cell("");
  Save(*form);
  EXPECT_EQ(Rows("SELECT SrNo, TypeID, ModuleName, ModuleNo, Amount FROM trn_JrnlAdj"), "1|Adjustment|PURC|P/7|1000");
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc"), "1000");
  test::AbandonThenDelete(*form, mrOk, false);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Jrnl"), "0");
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc"), "0");
}

// The journal line's adjustment: a row refused as a click leaves it is told
// and kept; the journal is saved with both rows.
TEST_F(JournalForm, AnAdjustmentRowRefusedAsAClickLeavesItIsToldAndKept) {
  IsBillToBill = true;
  for (const char* no : {"S/1", "S/2"})
    Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net) "
                   "VALUES (1, 2024, 'S', :p, :n, '2024-05-01', 'Debit', 2000)",
                   {{":p", TValue{debtor}}, {":n", TValue{std::string(no)}}});
  auto form = Form();
  NewJournal(*form, "Journal");
  Cell("Cr");
  Cell("Kulkarni Stores");
  {
    test::TUserDriver user;
    user.boxes.Expect(kLoadAdjustments, mrOk);
    user.boxes.Expect(kAdjustmentAmountRequired, mrOk);
    test::WalkRefusedAdjustmentRow(user, "FormB2BJrnlAdj", "FormPendingHelpJrnl", [&] { Cell("1500"); });
  }
  Cell("Dr");
  Cell("Rent A/c");
  Cell("");
  Save(*form);
  EXPECT_EQ(Rows("SELECT SrNo, TypeID, Nz(ModuleName, ''), Nz(ModuleNo, ''), Amount FROM trn_JrnlAdj ORDER BY mainID"),
            "1|Adjustment|SALE|S/2|1200; 1|On A/c.||ADV|300");
  EXPECT_EQ(Rows("SELECT BillNo1, Nz(AdjAmt, 0) FROM trn_Sale ORDER BY mainID"), "S/1|0; S/2|1200");
}

// The cell left is told with its own line current: from a line still being
// typed, a click on the first line's amount and Enter offer that line's bills,
// the question a real box.
TEST_F(JournalForm, AClickOnAnotherLinesAmountAndEnterAskOfThatLine) {
  IsBillToBill = true;
  auto form = Form();
  NewJournal(*form, "Journal");
  Cell("Cr");
  Cell("Mehta Traders");
  {
    TExpectBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrCancel);  // the first line's bills, not taken now
    Cell("1000");
  }
  Cell("Dr");
  Cell("Rent A/c");
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);  // its amount not yet left
  const int credit = static_cast<int>(form->qDetail.FieldByName("Credit").Index());
  QTest::mouseClick(form->cxGrid1->viewport(), Qt::LeftButton, {},
                    form->cxGrid1->visualRect(form->DetailModel()->index(0, credit)).center());
  QApplication::processEvents();
  EXPECT_EQ(form->qDetail.RecNo(), 1);
  {
    test::TShownBoxes boxes;
    boxes.Expect(kLoadAdjustments, mrCancel, [&] {
      EXPECT_EQ(form->qDetail.RecNo(), 1);
      EXPECT_EQ(form->qDetail.FieldByName("PartyID").AsInteger(), creditor);
    });
    test::PressKey(Qt::Key_Return);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  IsBillToBill = false;
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// Only a debit or credit note is printed; Preview hands it to the note
// printing. Export writes the list as shown, one row per account line.
TEST_F(JournalForm, PreviewPrintsTheListedDebitOrCreditNoteAndExportWritesTheList) {
  const long long plain = Stored(payrec::kTaxNone, 1180);
  const long long note = Stored(payrec::kTaxNone, 1180);
  // A debit note for the rent bill P/45 that charged too little, as a note is written.
  Data().Execute("UPDATE trn_Jrnl SET InvTypeID = 'DBNT', RetReason = 'Correction in invoice', RefNo = 'P/45',"
                 " RefDate = '2024-07-20' WHERE mainID = :id",
                 {{":id", TValue{note}}});
  std::vector<std::string> printed;
  RegisterNotePrinting([&](QWidget*, const TNotePrinting& p) { printed.push_back(p.Kind + " " + p.VoucherIDs); });
  auto form = Form();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{plain}}));
  EXPECT_FALSE(form->btnPreview->isEnabled());
  form->ActPreview->trigger();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{note}}));
  EXPECT_TRUE(form->btnPreview->isEnabled());
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  RegisterNotePrinting({});
  EXPECT_EQ(printed, (std::vector<std::string>{"DBNT " + std::to_string(note)}));
  test::SaveScreen(form.get(), "TFormJournal_List", true);

  {
    // Alt+E is also Edit's access letter: it moves between the two, Space presses.
    test::ShellRecorder shell;
    form->cxGridList->setFocus();
    for (int i = 0; i < 2 && QApplication::focusWidget() != form->btnExport; ++i)
      test::PressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->btnExport);
    test::PressKey(Qt::Key_Space);
    const std::filesystem::path file = GridExportPath("Journal");
    ASSERT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
    const TSheetRows sheet = TWorkbookReader(file).Sheet("Journal");
    EXPECT_EQ(sheet.Headers(),
              (std::vector<std::string>{"Lock", "Sr.No.", "Date", "Type", "Tax Type", "Account Name", "Credit", "Debit",
                                        "Remark 1", "Remark 2", "Remark 3", "Reason", "Ref.No.", "Ref.Date"}));
    // Same date and number: the lines in the order they were written; a line
    // stores only its own side's amount.
    const std::vector<std::vector<std::string>> expected = {
        {"7", "01/08/2024", "JRNL", "None", "Mehta Traders", "1180", ""},
        {"7", "01/08/2024", "JRNL", "None", "Rent A/c", "", "1180"},
        {"7", "01/08/2024", "DBNT", "None", "Mehta Traders", "1180", ""},
        {"7", "01/08/2024", "DBNT", "None", "Rent A/c", "", "1180"},
    };
    ASSERT_EQ(sheet.RowCount(), static_cast<int>(expected.size()));
    for (size_t r = 0; r < expected.size(); ++r)
      for (size_t c = 0; c < expected[r].size(); ++c)
        EXPECT_EQ(sheet.Cell(static_cast<int>(r), static_cast<int>(c) + 1), expected[r][c]) << r << "," << c;
  }

  // The note opened shows its reason and reference; a plain journal has none.
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_FALSE(form->cmbReason->isHidden());
  EXPECT_FALSE(form->EditRefNo->isHidden());
  EXPECT_EQ(form->cmbReason->currentText(), "Correction in invoice");
  EXPECT_EQ(form->EditRefNo->text(), "P/45");
  test::SaveScreen(form.get(), "TFormJournal_Note", true);
}

// Enter on a journal's row of the day book opens it in the journal form,
// ready to change; its save closes the form and, once asked, the day book
// is built again with the change.
TEST_F(JournalForm, TheDayBookOpensTheJournalAndShowsItsChange) {
  RegisterJournalFormRunner();
  const long long id = Stored(payrec::kTaxNone, 1180);
  TFormDaybook book(nullptr);
  FormDaybook = &book;
  struct TClear {
    ~TClear() {
      FormDaybook = nullptr;
      RegisterFormRunner("TFormJournal", {});
    }
  } clear;
  book.show();
  book.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
  auto journalRow = [&] {
    for (int r = 0; r < book.Grid.rowCount(); ++r)
      if (book.Grid.RowAt(r) && book.Grid.RowAt(r)->Type == "JRNL") return r;
    return -1;
  };
  const int row = journalRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(book.Grid.RowAt(row)->Remark, "");
  book.cxGridList->setFocus();
  book.cxGridList->setCurrentIndex(book.Grid.index(row, 1));
  bool opened = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* f = qobject_cast<TFormJournal*>(shown);
    ASSERT_NE(f, nullptr);
    test::TClosesAtEnd closer{f};
    opened = true;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
    EXPECT_EQ(f->qMain["mainID"].AsInteger(), id);
    EXPECT_FALSE(f->btnBack->isVisible());
    f->EditRemark[0]->setFocus();
    test::TypeText(f->EditRemark[0], "Rent for August");
    Save(*f);
    EXPECT_FALSE(f->isVisible());  // a form opened for one voucher closes after its save
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrOk);
    test::PressKey(Qt::Key_Return);
  }
  ASSERT_TRUE(opened);
  EXPECT_EQ(Rows("SELECT Remark1 FROM trn_Jrnl"), "Rent for August");
  ASSERT_GE(journalRow(), 0);
  EXPECT_EQ(book.Grid.RowAt(journalRow())->Remark, "Rent for August");
  EXPECT_EQ(book.cxGridList->currentIndex().row(), row);  // the same place
}

// The hint of the account master stands while the account column is being
// edited, and Insert anywhere on the Process tab opens the master, whose new
// account is offered at once.
TEST_F(JournalForm, TheAccountMasterIsHintedInItsColumnAndOpensByInsertAnywhere) {
  int opened = 0;
  RegisterFormRunner("TFormPartyMaster", [&](QWidget*, const TLaunchArgs&) {
    ++opened;
    Account("Freight Inward A/c", 11);
  });
  auto form = Form();
  NewJournal(*form, "Journal");
  EXPECT_EQ(form->lblHint->text(), "");  // the side's cell
  Cell("Cr");
  ASSERT_TRUE(test::WaitUntil([&] { return form->cxGrid1->CellEditor() != nullptr; }));
  EXPECT_EQ(form->lblHint->text(), "Press Insert for Add/Edit/Delete");
  Cell("Mehta Traders");
  ASSERT_TRUE(test::WaitUntil([&] { return form->cxGrid1->CellEditor() != nullptr; }));
  EXPECT_EQ(form->lblHint->text(), "");  // the amount's cell
  form->EditRemark[0]->setFocus();
  EXPECT_EQ(form->lblHint->text(), "Ctrl+F1 = Help");
  // Insert from the date, away from the lines.
  form->EditDate->setFocus();
  EXPECT_EQ(form->lblHint->text(), "");
  QTest::keyClick(form->EditDate, Qt::Key_Insert);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(form->ProcessTabShowing());
  ClearFormRunners();
  TExpectBoxes boxes;
  boxes.Expect(kChangesNotSaved, mrNo);
  form->ActClose->trigger();
}

}  // namespace
}  // namespace tarn
