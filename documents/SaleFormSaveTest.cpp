// The life of a sale bill's record in the form: Save and its checks, the
// refusals to change or delete a stored bill, and the challans a bill takes
// and gives back. Driven by keys, the message service answering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleForm.h"
#include "testsupport/SaleFormFixture.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Takes sale bills through entry, save, change and delete in a real form, then compares the bill,
// line and challan tables and the form's dataset states with what each step should leave. A case
// either types a bill with StartBill and TypeLines and saves it, or writes one straight into the
// database with StoreBill and picks it with ChooseInList. The financial year, tax mode, VAT flag
// and last-selection path are globals shared with the form, so a case sets them before the step
// that depends on them and they are put back afterwards.
class SaleFormSave : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    // The path lies in the fixture's own directory, so the base SetUp has to run first; Save then
    // writes its last selection there.
    LastIniPath = (dir / "LastSelection.ini").string();
    // The bills here carry the numbers the user types.
    Data().Execute("UPDATE mst_Book SET IsManually = 'Yes' WHERE FirmID = 1");
  }
  void TearDown() override {
    LastIniPath.clear();
    // Repeated here because a failed ASSERT returns from a case before its own reset, and the flag
    // would leak into the next one.
    IsVatOnNonGST = false;
    SaleFormFixture::TearDown();
  }
  // This name hides the base class's TypeDate, hence the qualified call.
  static void TypeDate(TFormSale& f, const QString& date) { SaleFormFixture::TypeDate(f.EditBillDate, date); }
  // A new bill by keys: date, tax category, party, number; then the lines get the focus.
  void StartBill(TFormSale& f, const QString& date, const QString& invType, const QString& party,
                 const QString& billNo) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    // A fatal assertion in a helper returns from the helper only; the calling case goes on, with
    // the failure recorded.
    ASSERT_TRUE(f.ProcessTabShowing());
    TypeDate(f, date);
    // The type goes in before the party because choosing a type runs the state rule against the
    // party already on the bill. GST chosen after Delhi would raise kInterStateFound here instead
    // of at Save.
    Pick(f.cmbInvType, invType);
    Pick(f.cmbParty, party);
    // The number comes after the type, since a type change on a new bill proposes the book's next
    // number again and would overwrite a typed one.
    f.EditBillNo1->setFocus();
    QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);  // over the proposed number
    test::TypeText(f.EditBillNo1, billNo);
  }
  void TypeLines(TFormSale& f, const QString& quantity) {
    f.cxGrid1->setFocus();
    // Focus alone must open a line to type into; TypeLine relies on that.
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    TypeLine(f, "Cotton", quantity, "");
  }
  long long Book(const std::string& flag) { return BookOf(SaleBookHeadCode(flag)); }
  // The defaults make a plain GST-mode sale with one line of 2 units, unaudited and unadjusted.
  // Cases override only what matters to them, and designated initializers must follow the order of
  // declaration here.
  struct TStored {
    std::string flag = "S", billNo = "S-90", entryMode = "G";
    long long isAudit = 0;
    double adjAmt = 0;
    std::vector<double> quantities{2};
  };
  // Writes the bill without the form, so none of the checks at Save apply, with one line for each
  // quantity. Returns the bill's mainID.
  long long StoreBill(const TStored& b) {
    return StoreBillOf("trn_Sale", b.flag, Book(b.flag), b.billNo,
                       {{"EntryMode", b.entryMode}, {"IsAudit", b.isAudit}, {"AdjAmt", b.adjAmt}}, b.quantities);
  }
  // A free challan has an empty LinkCode1 and a LinkCode2 of 0; a taken one holds the bill's flag
  // and mainID there.
  long long AddChallan(const std::string& no) {
    Data().Execute("INSERT INTO trn_DC (BillNo1, LinkCode1, LinkCode2) VALUES (:n, '', 0)", {{":n", no}});
    return Count("SELECT max(mainID) FROM trn_DC");
  }
  std::string Challans() { return test::RowsText(Data(), "SELECT BillNo1, LinkCode1, LinkCode2 FROM trn_DC ORDER BY mainID"); }
  // Also reads a single integer column, such as LinkCode2, as long as the query's one parameter is
  // :id. std::get throws if the value comes back as another type.
  long long CountOf(const std::string& sql, long long id) {
    return std::get<long long>(Data().Scalar(sql, {{":id", TValue{id}}}));
  }
  static void ChooseInList(TFormSale& f, long long id) {
    // Bills may have been written behind the form's back, so the list is read again before the
    // search.
    f.qMainList.Requery();
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  }
};

TEST_F(SaleFormSave, SureToSaveStoresTheBillWithItsLinesAndChallansAndStartsTheNext) {
  const long long dc1 = AddChallan("DC-1"), dc2 = AddChallan("DC-2");
  AddChallan("DC-3");
  TFormSale f(nullptr, "S");
  Show(f);
  StartBill(f, "15/01/2025", "GST", "Local", "s-5");
  TypeLines(f, "3");
  f.cxGrid1->setFocus();
  TypeLine(f, "Steel", "2", "");
  // Set directly in place of picking challans; DC-3 is left out to show that only the selected
  // ones are marked.
  f.SelectedChallanIDs = {dc1, dc2};
  SaveAnswering(f, mrOk);

  ASSERT_EQ(Count("SELECT count(*) FROM trn_Sale"), 1);
  const long long id = Count("SELECT mainID FROM trn_Sale");
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, BillDate, PartyID FROM trn_Sale"),
            "S-5|2025-01-15|" + std::to_string(local));
  EXPECT_EQ(test::RowsText(Data(), "SELECT ParentID, ItemID, Quantity FROM trn_SaleDetail ORDER BY mainID"),
            std::to_string(id) + "|" + std::to_string(yarn) + "|3; " + std::to_string(id) + "|" +
                std::to_string(bowl) + "|2");
  // For a bill with mainID 1 this reads DC-1|S|1; DC-2|S|1; DC-3||0.
  EXPECT_EQ(Challans(), "DC-1|S|" + std::to_string(id) + "; DC-2|S|" + std::to_string(id) + "; DC-3||0");
  EXPECT_TRUE(f.SelectedChallanIDs.empty());  // the next bill merges its own
  // On to the next bill, of the same date and the same last selection.
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2025, 1, 15));
  TIniFile ini(LastIniPath);
  EXPECT_EQ(ini.ReadString("Sale", "Type", ""), "Debit");
  EXPECT_EQ(ini.ReadString("Sale", "InvoiceType", ""), "GST");
  // Each kind of bill has its own section, so saving a sale leaves the sale return's last
  // selection alone.
  EXPECT_FALSE(ini.ValueExists("Sale_Return", "Type"));

  // Deleted from the list: its lines go with it and its challans are free again.
  {
    // The save left a new bill in insert state, so going back to the list asks first.
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  ChooseInList(f, id);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    f.btnDelete->click();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleDetail"), 0);
  EXPECT_EQ(Challans(), "DC-1||0; DC-2||0; DC-3||0");
  EXPECT_EQ(f.DeletedMainID, id);
}

TEST_F(SaleFormSave, DecliningSureToSaveStoresNothingButKeepsTheLastSelectionAndDate) {
  TFormSale f(nullptr, "S");
  Show(f);
  StartBill(f, "20/02/2025", "IGST", "Delhi", "S-6");
  TypeLines(f, "1");
  SaveAnswering(f, mrCancel);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleDetail"), 0);
  // The date and the last selection are kept whatever the answer to the question, so only the
  // tables show that it was declined.
  EXPECT_EQ(f.DefaultBillDate, QDate(2025, 2, 20));
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Sale", "InvoiceType", ""), "IGST");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // the bill stays to be saved
  EXPECT_FALSE(f.IsSaved);
}

TEST_F(SaleFormSave, ChecksBeforeThePostRefuseInTheirOrderAndKeepTheBill) {
  // This bill holds the number for the duplicate cases, and its single line is the 1 expected in
  // trn_SaleDetail after each refusal.
  StoreBill({.billNo = "S-7"});
  const long long stored = Count("SELECT count(*) FROM trn_Sale");
  // Two cases break two rules at once to pin the order. 01/04/2025 without lines must report only
  // the date, and Delhi under GST with the taken number S-7 must report only the state rule.
  struct TCase {
    const char* name;
    QString date, invType, party, billNo;
    bool lines;
    const char* taxModeAtSave;  // the firm's mode when Save is pressed
    std::string message;
  } cases[] = {
      {"no lines", "10/10/2024", "GST", "Local", "S-8", false, "GST", kItemDetailMissing},
      {"date past the year comes first", "01/04/2025", "GST", "Local", "S-8", false, "GST", kInvalidSaleDate},
      {"GST mode before July 2017", "30/06/2017", "GST", "Local", "S-8", true, "GST", kGSTModeDateFrom},
      {"VAT mode from July 2017", "01/07/2017", "GST", "Local", "S-8", true, "VAT", kVATModeDateUpto},
      {"duplicate number", "10/10/2024", "GST", "Local", "s-7", true, "GST", kDuplicateBillNo},
      {"state rule before the duplicate", "10/10/2024", "GST", "Delhi", "S-7", true, "GST", kInterStateFound},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The 2017 dates lie in an open year of their own.
    const bool year2017 = c.date.endsWith("2017");
    // With the year running from 01/04/2017 to 31/03/2018, both 30/06/2017 and 01/07/2017 are
    // inside it, so the refusal comes from the tax mode check and not from the year check.
    FinYearStart = year2017 ? QDate(2017, 4, 1) : QDate(2024, 4, 1);
    FinYearEnd = year2017 ? QDate(2018, 3, 31) : QDate(2025, 3, 31);
    TaxMode = "GST";
    TFormSale f(nullptr, "S");
    Show(f);
    // A date outside the year is already refused when the date box is left;
    // here it stands on the bill when Save is pressed.
    const bool outOfYear = c.message == kInvalidSaleDate;
    // The 2017 bills start on 01/08/2017, a date GST mode accepts, and take the case's own date
    // only after their lines are in.
    StartBill(f, year2017 ? "01/08/2017" : outOfYear ? "10/10/2024" : c.date, c.invType, c.party, c.billNo);
    if (c.lines) TypeLines(f, "2");
    if (year2017) TypeDate(f, c.date);
    if (outOfYear) f.qMain.FieldByName("BillDate").SetAsDate(QDate::fromString(c.date, "dd/MM/yyyy"));
    const int lines = f.qDetail.RecordCount();
    // The mode changes only around Save, so every bill is entered in GST mode, and it is put back
    // before the next pass.
    TaxMode = c.taxModeAtSave;
    SaveAnswering(f, mrOk, {c.message});
    TaxMode = "GST";
    EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), stored);
    EXPECT_EQ(Count("SELECT count(*) FROM trn_SaleDetail"), 1);  // the stored bill's line only
    EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.qDetail.RecordCount(), lines);
    // The number is held in upper case, which is why a typed s-7 collides with the stored S-7.
    EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), c.billNo.toUpper().toStdString());
    if (c.message == kInvalidSaleDate) {
      EXPECT_TRUE(f.EditBillDate->hasFocus());
    }
    f.qMain.Cancel();
  }
  FinYearStart = QDate(2024, 4, 1);
  FinYearEnd = QDate(2025, 3, 31);
}

TEST_F(SaleFormSave, AStoredBillRefusesTheFirstKeystrokeWhenItMayNotChange) {
  struct TCase {
    const char* name;
    TStored bill;
    bool vatOnNonGst;
    std::string message;  // empty: the change is taken
  } cases[] = {
      {"audited", {.billNo = "A-1", .isAudit = 1}, false, kAuditedNoModify},
      {"entered in VAT mode", {.billNo = "A-2", .entryMode = "V"}, false, "In GST mode, you can not change VAT mode entry"},
      {"VAT mode bill of a firm paying VAT on non-GST goods", {.billNo = "A-3", .entryMode = "V"}, true, ""},
      {"adjusted", {.billNo = "A-4", .adjAmt = 50}, false, kAdjustmentNoModify},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const long long id = StoreBill(c.bill);
    IsVatOnNonGST = c.vatOnNonGst;
    TFormSale f(nullptr, "S");
    Show(f);
    ChooseInList(f, id);
    QTest::keyClick(f.cxGridList, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
    {
      TExpectBoxes boxes;
      if (!c.message.empty()) boxes.Expect(c.message, mrOk);
      f.EditBillNo1->setFocus();
      // The caret goes to the end with nothing selected, so an accepted key appends: A-3 becomes
      // A-3X.
      f.EditBillNo1->end(false);
      QTest::keyClick(f.EditBillNo1, Qt::Key_X);
    }
    if (c.message.empty()) {
      EXPECT_EQ(f.qMain.State(), TDataSetState::dsEdit);
      EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), c.bill.billNo + "X");
      f.qMain.Cancel();
    } else {
      EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
      EXPECT_EQ(f.EditBillNo1->text().toStdString(), c.bill.billNo);  // the box shows the stored number
      // Nor does a line change it.
      TExpectBoxes boxes;
      // The grid is a second way into the bill, so the same refusal must guard it: the edit is
      // rejected and the header stays in browse.
      boxes.Expect(c.message, mrOk);
      EXPECT_FALSE(f.DetailModel()->setData(f.DetailModel()->index(0, Column(f, "Quantity")), "9"));
      EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
    }
    // Holds for the accepted change too, since it was cancelled and not saved.
    EXPECT_EQ(ValueToString(Data().Scalar("SELECT BillNo1 FROM trn_Sale WHERE mainID = :id", {{":id", TValue{id}}})),
              c.bill.billNo);  // nothing reached the file
    IsVatOnNonGST = false;
  }
}

TEST_F(SaleFormSave, AuditedOrAdjustedBillsAndADeclinedQuestionKeepTheBill) {
  // An isAudit of 2 and an adjustment of 0.5 show that the refusal is not tied to the value 1 or
  // to whole amounts.
  struct TCase {
    const char* name;
    TStored bill;
    std::vector<std::pair<std::string, int>> boxes;
  } cases[] = {
      {"audited", {.billNo = "D-1", .isAudit = 2}, {{kAuditedNoDelete, mrOk}}},
      {"adjusted", {.billNo = "D-2", .adjAmt = 0.5}, {{kAdjustmentNoDelete, mrOk}}},
      {"declined", {.billNo = "D-3"}, {{kSureToDelete, mrCancel}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const long long id = StoreBill(c.bill);
    const long long dc = AddChallan("DC-" + c.bill.billNo);
    // Links the challan as a save would have, so a delete that went partway would show up as a
    // freed challan.
    Data().Execute("UPDATE trn_DC SET LinkCode1 = 'S', LinkCode2 = :id WHERE mainID = :dc", {{":id", id}, {":dc", dc}});
    TFormSale f(nullptr, "S");
    Show(f);
    ChooseInList(f, id);
    {
      TExpectBoxes boxes;
      for (const auto& [text, answer] : c.boxes) boxes.Expect(text, answer);
      f.btnDelete->click();
    }
    EXPECT_EQ(CountOf("SELECT count(*) FROM trn_Sale WHERE mainID = :id", id), 1);
    EXPECT_EQ(CountOf("SELECT count(*) FROM trn_SaleDetail WHERE ParentID = :id", id), 1);
    EXPECT_EQ(CountOf("SELECT LinkCode2 FROM trn_DC WHERE mainID = :id", dc), id);
  }
}

TEST_F(SaleFormSave, ASaleReturnDeletedWithAShortageWarnsOrStops) {
  // Every item holds 25 units; deleting a return takes its quantities back out.
  struct TCase {
    const char* name;
    std::string flag, negStock;
    std::vector<double> quantities;
    std::vector<std::pair<std::string, int>> boxes;
    bool deleted;
  } cases[] = {
      {"warning goes on", "R", "Warning", {30}, {{kItemNotEnoughStockToDelete, mrOk}, {kSureToDelete, mrOk}}, true},
      {"stop", "R", "Stop", {30}, {{kItemNotEnoughStockToDelete, mrOk}}, false},
      {"lines of one item short together", "R", "Stop", {15, 15}, {{kItemNotEnoughStockToDelete, mrOk}}, false},
      {"enough stock", "R", "Stop", {25}, {{kSureToDelete, mrOk}}, true},
      {"a sale is never tested", "S", "Stop", {30}, {{kSureToDelete, mrOk}}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConnection& system = MainConnections().Conn;
    // The setting lives in the system database, not in the one holding the bills. The row is
    // inserted only when the update finds none to change.
    if (!system.Execute("UPDATE mst_Firm5 SET NegStock = :n WHERE FirmID = 1", {{":n", c.negStock}}))
      system.Execute("INSERT INTO mst_Firm5 (FirmID, NegStock) VALUES (1, :n)", {{":n", c.negStock}});
    const long long id = StoreBill({.flag = c.flag, .billNo = "R-1", .quantities = c.quantities});
    TFormSale f(nullptr, c.flag);
    Show(f);
    ChooseInList(f, id);
    {
      TExpectBoxes boxes;
      for (const auto& [text, answer] : c.boxes) boxes.Expect(text, answer);
      f.btnDelete->click();
    }
    EXPECT_EQ(CountOf("SELECT count(*) FROM trn_Sale WHERE mainID = :id", id), c.deleted ? 0 : 1);
    // Removes the bill a stopped delete left, so the next pass can store R-1 afresh.
    Data().Execute("DELETE FROM trn_Sale");
  }
}

TEST_F(SaleFormSave, AChallanThatCannotBeMarkedOrFreedTakesTheWholeSaveOrDeleteBack) {
  const long long stored = StoreBill({.billNo = "S-10"});
  const long long dcStored = AddChallan("DC-8"), dc = AddChallan("DC-9");
  Data().Execute("UPDATE trn_DC SET LinkCode1 = 'S', LinkCode2 = :id WHERE mainID = :dc",
                 {{":id", stored}, {":dc", dcStored}});
  // The trigger comes after the link above, which it would block as well. In SQLite, ABORT undoes
  // only the failing statement, so the bill and lines already written disappear only if the form
  // rolls back its whole transaction.
  Data().Execute(
      "CREATE TRIGGER DCLocked BEFORE UPDATE ON trn_DC BEGIN SELECT RAISE(ABORT, 'Challan is locked'); END");
  const std::string challans = Challans();
  TFormSale f(nullptr, "S");
  Show(f);
  StartBill(f, "15/01/2025", "GST", "Local", "S-9");
  TypeLines(f, "3");
  f.SelectedChallanIDs = {dc};
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    boxes.Expect("", mrOk);  // the database's own words
    f.btnSave->click();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[1].text.find("Challan is locked"), std::string::npos) << boxes.Shown()[1].text;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 1);  // the stored bill alone
  // Looks for lines left behind without their bill.
  EXPECT_EQ(CountOf("SELECT count(*) FROM trn_SaleDetail WHERE ParentID <> :id", stored), 0);
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // the bill is still on screen, with its line
  EXPECT_EQ(f.qDetail.RecordCount(), 1);
  // The selection survives the failure, unlike after a successful save, so another Save can still
  // mark the challan.
  EXPECT_EQ(f.SelectedChallanIDs, std::vector<long long>{dc});

  // The stored bill whose challan cannot be freed stays whole.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  ChooseInList(f, stored);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    boxes.Expect(kRelatedRecordsExist, mrOk);  // a delete the database refuses, for whatever cause
    f.btnDelete->click();
  }
  EXPECT_EQ(CountOf("SELECT count(*) FROM trn_Sale WHERE mainID = :id", stored), 1);
  EXPECT_EQ(CountOf("SELECT count(*) FROM trn_SaleDetail WHERE ParentID = :id", stored), 1);
  EXPECT_EQ(Challans(), challans);
  EXPECT_EQ(f.qMainList.FieldByName("mainID").AsInteger(), stored);  // the list still shows it
  EXPECT_EQ(f.qMain.FieldByName("mainID").AsInteger(), stored);
}

TEST_F(SaleFormSave, AFormOpenedForOneBillClosesAfterSave) {
  const long long id = StoreBill({.billNo = "S-11"});
  // Opened with a bill's id, the form needs no search in the list: Return opens that bill at once.
  TFormSale f(nullptr, "S", static_cast<int>(id), true);
  Show(f);
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  f.EditBillNo1->setFocus();
  f.EditBillNo1->end(false);
  QTest::keyClick(f.EditBillNo1, Qt::Key_A);
  SaveAnswering(f, mrOk);
  // An ordinary form would go on to a new bill here.
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.IsSaved);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale"), "S-11A");
}

}  // namespace
}  // namespace tarn
