/*
 * Drives the two supplier registers as a user would, with real key presses on shown forms, and
 * checks what the screen, the datasets and the tables then hold. The fixture writes invoices and
 * notes straight into the D2_ tables, a test opens a form over them, and small helpers turn grids
 * and rows into one string to compare. Boxes a form is to raise are announced in a block before
 * the keys that raise them. Rows must be written before the form is built, and a window must be
 * active before keys are sent. Two more tests cover the tax rules without a form and the opening
 * by name through the runners.
 */
#include "gst/monthly/FormGSTR2Dept.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include "framework/FormRegistry.h"
#include "gst/monthly/Gstr2Fixture.h"

namespace tarn {
namespace {

using test::PressKey;
using test::TExpectBoxes;
using test::V;

// Within the state each half is rounded on its own, so the halves need not add up to the IGST of
// the same line: 333.33 at 5 % gives 8.33 and 8.33, together 16.66, but 16.67 as IGST.
TEST(PortalRegisterRules, LineTaxesFollowThePlaceOfSupply) {
  struct {
    double value, rate;
    bool intra;
    double igst, cgst, sgst;
  } const cases[] = {
      {1000, 0.25, true, 0, 1.25, 1.25},   // 1.25 each side
      {1000, 0.25, false, 2.50, 0, 0},     // all of it IGST
      {333.33, 5, true, 0, 8.33, 8.33},    // 8.33325: the nearest hundredth
      {333.33, 5, false, 16.67, 0, 0},     // 16.6665
      {100.10, 5, true, 0, 2.50, 2.50},    // 2.5025
      {0, 18, true, 0, 0, 0},
  };
  // The value and rate are streamed into the failure text, since the loop alone would not tell
  // which case broke.
  for (const auto& c : cases) {
    const TPortalLineTaxes t = PortalLineTaxes(c.value, c.rate, c.intra);
    EXPECT_DOUBLE_EQ(t.IGST, c.igst) << c.value << " at " << c.rate;
    EXPECT_DOUBLE_EQ(t.CGST, c.cgst) << c.value << " at " << c.rate;
    EXPECT_DOUBLE_EQ(t.SGST, c.sgst) << c.value << " at " << c.rate;
  }
  // A state code made of zeros counts as missing just like an empty one, while a leading zero
  // alone does not: "01" is a state.
  for (const char* none : {"", "0", "00"}) EXPECT_TRUE(StateMissing(none)) << none;
  for (const char* some : {"11", "01", "97"}) EXPECT_FALSE(StateMissing(some)) << some;
}

// Shared ground for the form tests: it seeds the portal tables and reads forms and tables back as
// text. TearDown empties the runners' registry, so that a test which registers them leaves nothing
// for the next, and then lets the base fixture finish.
class PortalRegisters : public test::TGstr2Fixture {
 protected:
  void TearDown() override {
    ClearFormRunners();
    TGstr2Fixture::TearDown();
  }
  // A portal invoice of the firm and year with its rate lines (rate, value, IGST, CGST, SGST).
  long long Invoice(int month, const char* number, const char* state, double amount,
                    const std::vector<std::array<double, 5>>& lines = {}, int firm = 1) {
    // The state decides which taxes a form shows, so it is left to the caller; GSTIN and date are
    // the same on each invoice. IsStatus, LinkID and ChkSum get recognisable values that a later
    // check can find unchanged.
    const long long id =
        Row("D2_B2B", {{"FirmID", V(firm)}, {"FinYearID", V(2019)}, {"iMonth", V(month)}, {"iYear", V(2019)},
                       {"GSTIN", V("24AAACG1111A1Z1")}, {"InvTypeID", V("01")}, {"InvNo", V(number)},
                       {"InvDt", V("2019-05-05")}, {"InvAmt", V(amount)}, {"StateID", V(state)},
                       {"IsRCharge", V("No")}, {"CFS", V("Y")}, {"ChkSum", V("c1")}, {"IsStatus", V("A")},
                       {"LinkID", V(4)}});
    // The credits start equal to the taxes, so a line given as {5, 1000, 0, 25, 25} reads back
    // with 0, 25, 25 twice.
    for (const auto& l : lines)
      Row("D2_B2BDtl", {{"ParentID", V(id)}, {"Rate", V(l[0])}, {"TValue", V(l[1])}, {"IGST", V(l[2])},
                        {"CGST", V(l[3])}, {"SGST", V(l[4])}, {"Cess", V(0.0)}, {"ElgTypeID", V("IP")},
                        {"ITC_IGST", V(l[2])}, {"ITC_CGST", V(l[3])}, {"ITC_SGST", V(l[4])}, {"ITC_Cess", V(0.0)}});
    return id;
  }
  // Writes the header only; a test that needs lines adds them under the returned id. An empty
  // gstin is allowed and is what the check before the lines needs.
  long long Note(int month, const char* gstin, const char* number, double amount) {
    const long long id = Row("D2_CDN", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(month)},
                                        {"iYear", V(2019)}, {"GSTIN", V(gstin)}, {"InvNo", V("G-11")},
                                        {"InvDt", V("2019-05-05")}, {"VouNo", V(number)}, {"VouDt", V("2019-05-20")},
                                        {"InvAmt", V(amount)}, {"NoteTypeID", V("01")},
                                        {"RetReason", V("01-Sales Return")}, {"IsPreGST", V("No")}});
    return id;
  }
  // Keys go to the focused widget, which needs an active window. The assertion ends only this
  // helper, so a test goes on after it has failed.
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // Walks the dataset itself and leaves it past its last record; a test that then opens a record
  // from the list must call First again.
  static std::string Column(TDataSet& ds, const std::string& field) {
    std::string out;
    for (ds.First(); !ds.Eof(); ds.Next()) out += (out.empty() ? "" : ",") + ds.FieldByName(field).DisplayText();
    return out;
  }
  // Goes by visual position and skips hidden columns, so the result is the headings from left to
  // right as the user sees them.
  static std::string Headings(QTableView* grid) {
    std::string out;
    for (int visual = 0; visual < grid->horizontalHeader()->count(); ++visual) {
      const int logical = grid->horizontalHeader()->logicalIndex(visual);
      if (!grid->isColumnHidden(logical))
        out += (out.empty() ? "" : "|") + grid->model()->headerData(logical, Qt::Horizontal).toString().toStdString();
    }
    return out;
  }
  // Reads the current record's buffer, so values not yet posted are seen too, formatted for
  // display: 0.25 reads "0.250". Stored shows the saved rows instead, unformatted.
  static std::string Line(TDataSet& lines) {
    std::string out;
    for (const char* f : {"Rate", "TValue", "IGST", "CGST", "SGST", "ITC_IGST", "ITC_CGST", "ITC_SGST"})
      out += (out.empty() ? "" : "|") + lines[f].DisplayText();
    return out;
  }
  // Types text into the current cell of the lines and goes on with Enter.
  static void Cell(const QString& text) {
    QWidget* at = QApplication::focusWidget();
    // A combo is stepped down to its text. The index check ends the loop at the last entry when
    // the text is not in the list.
    if (auto* combo = qobject_cast<QComboBox*>(at)) {
      combo->setFocus();
      while (combo->currentText() != text && combo->currentIndex() < combo->count() - 1) PressKey(Qt::Key_Down);
    } else {
      // Selecting the old content first makes the typed text replace it instead of joining it.
      if (auto* box = qobject_cast<QLineEdit*>(at)) box->selectAll();
      test::TypeText(at, text);
    }
    PressKey(Qt::Key_Return);
  }
  // Gives one group per saved line, its fields parted by "|" and the lines by "; ", ordered by
  // mainID so that the comparison does not depend on the order the database returns.
  std::string Stored(long long invoice) {
    return test::RowsText(Data(), "SELECT Rate, TValue, IGST, CGST, SGST, ITC_IGST, ITC_CGST, ITC_SGST, ElgTypeID "
                                  "FROM D2_B2BDtl WHERE ParentID = " + std::to_string(invoice) + " ORDER BY mainID");
  }
};

// From the return's tree the register lists the month's invoices of the firm
// (the year's in the yearly return) and shows one with its lines, and every
// change typed is refused: the invoice stays as stored.
TEST_F(PortalRegisters, FromTheTreeTheInvoicesOnlyShow) {
  // 1000.00 at 5 % and 1000.00 at 12 % within the state: 2000.00 and 170.00 of tax.
  const long long g11 = Invoice(5, "G-11", "11", 2170, {{{5, 1000, 0, 25, 25}}, {{12, 1000, 0, 60, 60}}});
  // Each of these differs from G-11 in what a filter or layout must notice: P-7 has another state,
  // J-1 another month, X-1 another firm. X-1 may show in neither period.
  Invoice(5, "P-7", "19", 1180);
  Invoice(6, "J-1", "11", 500);
  Invoice(5, "X-1", "11", 99, {}, 2);

  struct {
    const char* mode;
    const char* numbers;
  } const periods[] = {{"M", "G-11,P-7"}, {"Y", "G-11,P-7,J-1"}};
  for (const auto& p : periods) {
    TFormGSTR2_DeptB2B year(nullptr, May(p.mode), 0);
    EXPECT_EQ(Column(year.qMainList, "InvNo"), p.numbers) << p.mode;
  }

  TFormGSTR2_DeptB2B f(nullptr, May(), 0);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Business to Business Invoices (Department)");
  EXPECT_FALSE(f.btnNew->isVisible());
  EXPECT_FALSE(f.btnDelete->isVisible());
  EXPECT_TRUE(f.ActBack->isVisible());
  EXPECT_EQ(Headings(f.cxGridList), "Type|GSTIN|Inv.No.|Inv.Date|Amount");
  // G-11 and P-7 make the sum: 2170 + 1180 = 3350. J-1's 500 would show here if the month were not
  // applied.
  EXPECT_EQ(f.listTotals->Total("InvAmt")->text(), "3350.00");
  // Hiding the New button is not enough, as the key could still start a record; the form has to
  // stay on its list.
  PressKey(Qt::Key_Insert);
  EXPECT_FALSE(f.ProcessTabShowing());

  f.qMainList.First();
  f.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.Header.Box<QComboBox>("cmbType")->currentText(), "Regular");
  EXPECT_EQ(f.CmbState->currentText(), "GUJARAT");
  EXPECT_FALSE(f.CmbState->isEnabled());
  EXPECT_FALSE(f.Header.Box("EditGSTIN")->isEnabled());
  // Within the state: no IGST columns.
  EXPECT_EQ(Headings(f.cxGrid1), "Rate|Taxable Value|CGST|SGST|Cess|Eligibility|CGST (ITC)|SGST (ITC)|Cess (ITC)");
  const int eligibility = GridColumnOf(f.cxGrid1, "ElgTypeID");
  // The text is asked of the column's delegate, because the line stores the code IP and the words
  // appear only when the cell is drawn.
  auto* shown = qobject_cast<QStyledItemDelegate*>(f.cxGrid1->itemDelegateForColumn(eligibility));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->displayText(f.cxGrid1->model()->index(0, eligibility).data(), QLocale()), "Inputs");
  test::SaveScreen(&f, "TFormGSTR2_DeptB2B");

  auto* number = f.Header.Box<QLineEdit>("EditInvNo");
  {
    // One box is expected for the whole attempt. The block ends the expectation before the next
    // way of changing the invoice is tried.
    TExpectBoxes boxes;
    boxes.Expect(kNoEditRecordFromHere, mrOk);
    number->setFocus();
    PressKey(Qt::Key_End);
    test::TypeText(number, "9");
  }
  // The refused key must leave no trace in the box, and the dataset must not have slipped into
  // edit.
  EXPECT_EQ(number->text(), "G-11");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  {
    TExpectBoxes boxes;
    boxes.Expect(kNoEditRecordFromHere, mrOk);
    f.cxGrid1->setFocus();
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, GridColumnOf(f.cxGrid1, "TValue")));
    PressKey(Qt::Key_F2);
    test::TypeText(QApplication::focusWidget(), "7");
    PressKey(Qt::Key_Return);
  }
  {
    // Deleting has its own path through the grid, so it is tried apart from typing; the refusal
    // comes in place of the "Sure To Delete" question.
    TExpectBoxes boxes;
    boxes.Expect(kNoEditRecordFromHere, mrOk);
    f.cxGrid1->setFocus();
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(Stored(g11), "5|1000|0|25|25|0|25|25|IP; 12|1000|0|60|60|0|60|60|IP");

  // Back to the list, and the other invoice: from another state, IGST only;
  // it has no lines, and entering them is refused as a change.
  f.Header.Box("EditInvNo")->setFocus();
  // Nothing is in edit, so Escape goes back to the list without asking.
  PressKey(Qt::Key_Escape);
  ASSERT_FALSE(f.ProcessTabShowing());
  f.qMainList.Next();
  f.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(Headings(f.cxGrid1), "Rate|Taxable Value|IGST|Cess|Eligibility|IGST (ITC)|Cess (ITC)");
  {
    TExpectBoxes boxes;
    boxes.Expect(kNoEditRecordFromHere, mrOk);
    f.Header.Box("EditInvNo")->setFocus();
    QTest::keyClick(f.Header.Box("EditInvNo"), Qt::Key_Tab);
    f.cxGrid1->setFocus(Qt::TabFocusReason);
    // The box need not appear inside setFocus itself; waiting lets the pending events run until it
    // has been shown.
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  // No line was begun, and the table still holds just the two lines of G-11.
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM D2_B2BDtl"), "2");
}

// Opened for one invoice, as the invoice compare opens it: the lines are
// typed and their taxes follow the rate and value, the credits follow the
// taxes, the state stays locked while lines exist, and saving closes the form.
TEST_F(PortalRegisters, OneInvoiceIsCorrectedAndSaved) {
  const long long inter = Invoice(5, "P-7", "19", 1180, {{{18, 1000, 180, 0, 0}}});
  const long long intra = Invoice(5, "G-11", "11", 1000);

  std::unique_ptr<TFormGSTR2_DeptB2B> f = TFormGSTR2_DeptB2B::CreateForInvoice(nullptr, intra);
  f->actEdit->trigger();
  Show(*f);
  // The form holds a single invoice, so there is no list to go back to.
  EXPECT_FALSE(f->btnBack->isVisible());
  EXPECT_EQ(Column(f->qMainList, "InvNo"), "G-11");
  ASSERT_TRUE(f->ProcessTabShowing());
  EXPECT_FALSE(f->CmbState->isEnabled());

  // Entering the lines starts the first: 1000 at 0.25 % within the state.
  f->cxGrid1->setFocus(Qt::TabFocusReason);
  // The new line and the move to its first cell may follow the focus change later, so both are
  // awaited before F2 opens the editor; typing earlier could miss the cell.
  ASSERT_TRUE(test::WaitUntil([&] { return f->qDetail.State() == TDataSetState::dsInsert; }));
  ASSERT_TRUE(test::WaitUntil([&] { return f->cxGrid1->currentIndex().column() == GridColumnOf(f->cxGrid1, "Rate"); }));
  PressKey(Qt::Key_F2);
  Cell("0.25");
  Cell("1000");
  EXPECT_EQ(Line(f->qDetail), "0.250|1000.00|0.00|1.25|1.25|0.00|1.25|1.25");
  // A credit lowered by hand stays until its tax changes again.
  f->qDetail["ITC_CGST"].SetAsFloat(1);
  EXPECT_EQ(f->qDetail["ITC_CGST"].AsFloat(), 1);
  // The changed tax takes the place of the credit set to 1: 333.33 at 5 % is 16.6665, half of it
  // 8.33325, so tax and credit are both 8.33.
  f->qDetail["Rate"].SetAsFloat(5);
  f->qDetail["TValue"].SetAsFloat(333.33);
  EXPECT_EQ(Line(f->qDetail), "5.000|333.33|0.00|8.33|8.33|0.00|8.33|8.33");
  f->qDetail["ElgTypeID"].SetAsString("IP");
  f->qDetail.Post();
  EXPECT_FALSE(f->CmbState->isEnabled());
  // Taking the only line out frees the state again; a line saved locks it.
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Delete", mrOk);
    f->cxGrid1->setFocus();
    QTest::keyClick(f->cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_TRUE(f->CmbState->isEnabled());
  // The line is entered again through the dataset instead of the grid, which shows that the lock
  // and the taxes hang on the data and not on the keys.
  f->qDetail.Append();
  for (const auto& [field, value] : {std::pair{"Rate", 5.0}, {"TValue", 333.33}}) f->qDetail[field].SetAsFloat(value);
  f->qDetail["ElgTypeID"].SetAsString("IP");
  f->qDetail.Post();
  EXPECT_FALSE(f->CmbState->isEnabled());

  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    f->btnSave->setFocus();
    PressKey(Qt::Key_S, Qt::AltModifier);
    // Saving closes the form, so its disappearance is the sign that the save has run; only then
    // are the tables read.
    ASSERT_TRUE(test::WaitUntil([&] { return !f->isVisible(); }));
  }
  EXPECT_TRUE(f->IsSaved);
  // A single row is expected: the line deleted above left nothing behind, and the second one was
  // saved with its computed taxes and credits.
  EXPECT_EQ(Stored(intra), "5|333.33|0|8.33|8.33|0|8.33|8.33|IP");
  // The reconciliation's fields are the compare's: saving leaves them.
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsStatus, LinkID, ChkSum FROM D2_B2B WHERE mainID = " +
                                       std::to_string(intra)),
            "A|4|c1");

  // Between states the same line is IGST; dropping the changes closes the form too.
  f = TFormGSTR2_DeptB2B::CreateForInvoice(nullptr, inter);
  f->actEdit->trigger();
  Show(*f);
  EXPECT_EQ(Headings(f->cxGrid1), "Rate|Taxable Value|IGST|Cess|Eligibility|IGST (ITC)|Cess (ITC)");
  f->qDetail.Edit();
  // Only the rate is changed; the value stays 1000.00, so the IGST drops from 180 to 2.50 and its
  // credit follows.
  f->qDetail["Rate"].SetAsFloat(0.25);
  EXPECT_EQ(Line(f->qDetail), "0.250|1000.00|2.50|0.00|0.00|2.50|0.00|0.00");
  {
    TExpectBoxes boxes;
    // With a change pending, Escape asks first, unlike in the read-only register; OK drops the
    // change and the stored line keeps its 18 %.
    boxes.Expect("Sure To Abort Changes", mrOk);
    f->Header.Box("EditInvNo")->setFocus();
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return !f->isVisible(); }));
  }
  EXPECT_EQ(Stored(inter), "18|1000|180|0|0|180|0|0|IP");
}

// A required field left empty stops the save with its label; the invoice stays in edit.
TEST_F(PortalRegisters, ARequiredFieldStopsTheSave) {
  const long long id = Invoice(5, "G-11", "11", 1000);
  auto f = TFormGSTR2_DeptB2B::CreateForInvoice(nullptr, id);
  f->actEdit->trigger();
  Show(*f);
  auto* number = f->Header.Box<QLineEdit>("EditInvNo");
  number->setFocus();
  number->selectAll();
  PressKey(Qt::Key_Delete);
  {
    TExpectBoxes boxes;
    // The order matters: the user confirms first, and the check then names the field by its label,
    // "Inv.No.", not by its column InvNo.
    boxes.Expect("Sure To Save", mrOk).Expect("Field 'Inv.No.' must have a value", mrOk);
    PressKey(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 2; }));
  }
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->qMain.State(), TDataSetState::dsEdit);
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM D2_B2B"), "G-11");
  // Ends the edit before the form is destroyed, so that it does not go with a change pending.
  f->qMain.Cancel();
}

// The note register lists the month's notes and refuses every change; it
// shows every tax column with its footer sums, and a note without a GSTIN
// asks for it before its lines.
TEST_F(PortalRegisters, TheNotesOnlyShow) {
  // Within the state: 500.00 at 18 % and 100.00 at 5 % with 1.00 of cess, 696.00 in all.
  const long long cn = Note(5, "24AAACG1111A1Z1", "CN 1", 696);
  Row("D2_CDNDtl", {{"ParentID", V(cn)}, {"Rate", V(18.0)}, {"TValue", V(500.0)}, {"CGST", V(45.0)},
                    {"SGST", V(45.0)}, {"IGST", V(0.0)}, {"Cess", V(0.0)}, {"ElgTypeID", V("IP")},
                    {"ITC_CGST", V(45.0)}, {"ITC_SGST", V(45.0)}, {"ITC_IGST", V(0.0)}, {"ITC_Cess", V(0.0)}});
  Row("D2_CDNDtl", {{"ParentID", V(cn)}, {"Rate", V(5.0)}, {"TValue", V(100.0)}, {"IGST", V(0.0)},
                    {"CGST", V(2.5)}, {"SGST", V(2.5)}, {"Cess", V(1.0)}, {"ElgTypeID", V("CP")},
                    {"ITC_IGST", V(0.0)}, {"ITC_CGST", V(2.5)}, {"ITC_SGST", V(2.5)}, {"ITC_Cess", V(1.0)}});
  // CN 2 has no GSTIN for the check at the end of the test, and CN 3 lies in the next month, so
  // the list's sum is 696 + 100 = 796.
  Note(5, "", "CN 2", 100);
  Note(6, "24AAACG1111A1Z1", "CN 3", 50);

  TFormGSTR2_DeptCnDn f(nullptr, May());
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Credit/Debit Note (Department Record)");
  EXPECT_EQ(Column(f.qMainList, "VouNo"), "CN 1,CN 2");
  EXPECT_EQ(Headings(f.cxGridList), "GSTIN|Pre-GST|Voucher No.|Voucher Date|Inv.No.|Inv.Date|Amount");
  EXPECT_EQ(f.listTotals->Total("InvAmt")->text(), "796.00");
  // Reading the column moved the list past its end; First brings it back to CN 1.
  f.qMainList.First();
  f.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_FALSE(f.EditGSTIN->isEnabled());
  EXPECT_EQ(f.Header.Box<QComboBox>("cmbType")->currentText(), "Credit Note");
  EXPECT_EQ(f.Header.Box<QComboBox>("cmbReason")->currentText(), "01-Sales Return");
  EXPECT_EQ(Headings(f.cxGrid1),
            "Rate|Taxable Value|IGST|CGST|SGST|Cess|Eligibility|IGST (ITC)|CGST (ITC)|SGST (ITC)|Cess (ITC)");
  std::string totals;
  // The footer adds both lines: 500 + 100 = 600.00 of value and 45 + 2.50 = 47.50 for each half of
  // the tax.
  for (const char* t : {"TValue", "IGST", "CGST", "SGST", "Cess"}) totals += f.lineTotals->Total(t)->text().toStdString() + " ";
  EXPECT_EQ(totals, "600.00 0.00 47.50 47.50 1.00 ");
  test::SaveScreen(&f, "TFormGSTR2_DeptCnDn");
  {
    TExpectBoxes boxes;
    boxes.Expect(kNoEditRecordFromHere, mrOk);
    auto* number = f.Header.Box<QLineEdit>("EditVouNo");
    number->setFocus();
    test::TypeText(number, "X");
  }
  EXPECT_EQ(f.Header.Box<QLineEdit>("EditVouNo")->text(), "CN 1");

  PressKey(Qt::Key_Escape);
  f.qMainList.Next();
  f.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  {
    TExpectBoxes boxes;
    // Only this message is expected: the missing GSTIN is reported before the refusal to change
    // would be.
    boxes.Expect(kSelectGSTINFirst, mrOk);
    f.cxGrid1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsBrowse);
}

// The return's tree opens both registers through their runners, for its period.
TEST_F(PortalRegisters, TheRunnersOpenTheRegisters) {
  Invoice(5, "G-11", "11", 3350);
  RegisterGstr2DeptFormRunners();
  std::string seen;
  // The callback is set before RunForm, because the dialog has to be inspected and closed while
  // RunForm is still running; what it saw is kept in a string for afterwards.
  test::WhenDialogShows([&](QWidget* d) {
    auto* f = qobject_cast<TFormGSTR2_DeptB2B*>(d);
    ASSERT_NE(f, nullptr);
    // The global pointer names the form only while it is open; after RunForm it must be null
    // again.
    EXPECT_EQ(FormGSTR2_DeptB2B, f);
    seen = Column(f->qMainList, "InvNo") + (f->ProcessTabShowing() ? " open" : "");
    d->close();
  });
  TLaunchArgs args;
  args.RecordID = static_cast<int>(ValueToInteger(Data().Scalar("SELECT mainID FROM D2_B2B")));
  // With the record given, the invoice is opened at once, which adds " open" to the text; without
  // this flag the form could stay on its list.
  args.OpenOnRecord = true;
  EXPECT_TRUE(RunForm("TFormGSTR2_DeptB2B", nullptr, args));
  EXPECT_EQ(seen, "G-11 open");
  EXPECT_EQ(FormGSTR2_DeptB2B, nullptr);
  test::WhenDialogShows([&](QWidget* d) {
    EXPECT_NE(qobject_cast<TFormGSTR2_DeptCnDn*>(d), nullptr);
    d->close();
  });
  // Empty arguments name no record, so the notes open for the period alone.
  EXPECT_TRUE(RunForm("TFormGSTR2_DeptCnDn", nullptr, {}));
}

}  // namespace
}  // namespace tarn
