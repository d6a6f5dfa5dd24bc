#include "gst/sales/FormGSTR1Section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QHeaderView>
#include <QTest>

#include "framework/FormRegistry.h"
#include "gst/sales/Gstr1Fixture.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::PressKey;
using test::T;

class Gstr1Viewers : public test::Gstr1Fixture {
 protected:
  static std::string Column(TDataSet& ds, const std::string& field) {
    std::string out;
    for (ds.First(); !ds.Eof(); ds.Next()) out += (out.empty() ? "" : ",") + ds.FieldByName(field).DisplayText();
    return out;
  }
  static std::string Headings(QTableView* grid) {
    std::string out;
    auto* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (grid->isColumnHidden(logical)) continue;
      out += (out.empty() ? "" : "|") + grid->model()->headerData(logical, Qt::Horizontal).toString().toStdString();
    }
    return out;
  }
  // Two June invoices (one with two rates: 600.40 at 18 % is 54.04 each of central and
  // state tax, 400.00 at 12 % 24.00 each, 1156.48 in all), one of July and one of the
  // year-level rows.
  void AddInvoices() {
    const long long a = AddRow("G1_B2B", Month(6), {{"InvTypeID", T("01")}, {"GSTIN", T("24AAAAA0000A1Z5")},
                                                    {"InvNo", T("S/1")}, {"InvDt", T("2024-06-03")},
                                                    {"InvAmt", N(1156.48)}, {"StateID", T("11")},
                                                    {"IsRCharge", T("No")}, {"SalesID", I(41)},
                                                    {"ModName", T("JOBW")}});
    Insert("G1_B2BDtl", {{"ParentID", I(a)}, {"Rate", N(18)}, {"TValue", N(600.4)}, {"CGST", N(54.04)}, {"SGST", N(54.04)}});
    Insert("G1_B2BDtl", {{"ParentID", I(a)}, {"Rate", N(12)}, {"TValue", N(400)}, {"CGST", N(24)}, {"SGST", N(24)}});
    // An SEZ unit in Maharashtra, taxed in full as integrated tax.
    const long long b = AddRow("G1_B2B", Month(6), {{"InvTypeID", T("03")}, {"GSTIN", T("27AABCS1429B1ZB")},
                                                    {"InvNo", T("S/2")}, {"InvDt", T("2024-06-20")},
                                                    {"InvAmt", N(590)}, {"StateID", T("19")}, {"IsRCharge", T("No")},
                                                    {"SalesID", I(42)}, {"ModName", T("SALE")}});
    Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(500)}, {"IGST", N(90)}});
    AddRow("G1_B2B", Month(7), {{"InvNo", T("S/3")}, {"InvAmt", N(9)}});
    AddRow("G1_B2B", YearLevelPeriod(1, 2024, 2024, 2025), {{"InvNo", T("S/Y")}, {"InvAmt", N(7)}});
  }
};

// The entry form of a document, as the viewer starts it: it records how it
// was asked to open and whether Enter came to open the document its list
// stands on.
class TEntryFormStandIn : public QObject {
 public:
  std::string opened;
  bool enter = false;
  void Run(const TLaunchArgs& a) {
    opened = a.Mode + ":" + std::to_string(a.RecordID) + (a.OpenOnRecord ? ":open" : "");
    QDialog form;
    auto* list = new QLineEdit(&form);
    list->installEventFilter(this);
    list->setFocus();
    QTimer::singleShot(3000, &form, &QDialog::reject);  // no Enter: the list stays
    dialog_ = &form;
    form.exec();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
      enter = true;
      dialog_->accept();
      return true;
    }
    return false;
  }

 private:
  QDialog* dialog_ = nullptr;
};

// The business-to-business viewer of June lists June's invoices only, a row
// per invoice with its names and the footer total of their values; "Open"
// shows nothing of its own but starts the source document's entry form on
// that document, a job-work bill for viewing only.
TEST_F(Gstr1Viewers, BusinessToBusinessListsThePeriodOpensTheSourceAndRefusesChanges) {
  AddInvoices();
  TEntryFormStandIn jobwork;
  RegisterFormRunner("TFormJobwork", [&](QWidget*, const TLaunchArgs& a) { jobwork.Run(a); });
  TFormGSTR1B2B f(nullptr, Month(6), "11");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Business to Business Invoices");
  EXPECT_EQ(f.btnOpen->text(), "&Open");
  EXPECT_FALSE(f.btnNew->isVisible());
  EXPECT_FALSE(f.btnDelete->isVisible());
  EXPECT_EQ(Column(f.qMainList, "InvNo"), "S/1,S/2");
  EXPECT_EQ(Column(f.qMainList, "InvType"), "Regular,SEZ Exports with payment");
  EXPECT_EQ(Column(f.qMainList, "StateName"), "GUJARAT,MAHARASHTRA");
  EXPECT_EQ(Column(f.qMainList, "InvAmt"), "1156.48,590.00");
  EXPECT_EQ(Headings(f.cxGridList),
            "Invoice Type|GSTIN|Inv.No.|Inv.Date|Amount|State Name|Reverse Charge ?|eComm GSTIN");
  EXPECT_EQ(f.ListTotalsText(), "Amount 1746.48");
  test::SaveScreen(&f, "TFormGSTR1B2B");

  ASSERT_TRUE(test::WaitUntil([&] { return f.cxGridList->hasFocus(); }));
  f.qMainList.First();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(jobwork.opened, "I:41");
  EXPECT_TRUE(jobwork.enter);  // the bill opens, not the year's list
  EXPECT_FALSE(f.ProcessTabShowing());

  // A double click on the SEZ invoice opens its sale bill, for viewing only.
  TEntryFormStandIn sale;
  RegisterFormRunner("TFormSale", [&](QWidget*, const TLaunchArgs& a) { sale.Run(a); });
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const QRect second = f.cxGridList->visualRect(f.cxGridList->model()->index(1, 1));
  QTest::mouseClick(f.cxGridList->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(f.cxGridList->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_TRUE(test::WaitUntil([&] { return !sale.opened.empty(); }));
  EXPECT_EQ(sale.opened, "S:42");
  EXPECT_FALSE(f.ProcessTabShowing());

  // Insert adds nothing.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  PressKey(Qt::Key_Insert);
  EXPECT_FALSE(f.ProcessTabShowing());
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2B"), 4);
}

// Every viewer's second page shows the row with its lines and footer, and a
// change typed into a box or a line cell is refused with the message; the row
// stays as stored. Tagged viewers take their tag; the note viewer shows the
// kind of corrected supply only for unregistered buyers.
TEST_F(Gstr1Viewers, TheSecondPageShowsARowAndRefusesEveryChange) {
  const long long note = AddRow("G1_CnDn", Month(6), {{"Tag", T("U")}, {"NoteTypeID", T("01")}, {"VouNo", T("CN/4")},
                                                      {"VouDt", T("2024-06-14")}, {"InvNo", T("S/88")},
                                                      {"InvDt", T("2024-05-22")}, {"StateID", T("19")},
                                                      {"VouTypeID", T("B2CL")}, {"InvAmt", N(2360)},
                                                      {"RetReason", T("01-Sales Return")}});
  Insert("G1_CnDnDtl", {{"ParentID", I(note)}, {"Rate", N(18)}, {"TValue", N(2000)}, {"IGST", N(360)}});
  AddRow("G1_CnDn", Month(6), {{"Tag", T("R")}, {"VouNo", T("CN/5")}});

  TFormGSTR1Section f(nullptr, Month(6), SectionView("TFormGSTR1CnDn", "U"), "11");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Credit/Debit Note (URD)");
  EXPECT_EQ(Column(f.qMainList, "VouNo"), "CN/4");
  EXPECT_EQ(Column(f.qMainList, "NoteType"), "Credit Note");
  f.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.Boxes.size(), 9u);
  EXPECT_EQ(f.Boxes.back()->FieldName(), "VouTypeID");
  EXPECT_EQ(f.Boxes.back()->text(), "B2CL");
  EXPECT_EQ(f.Boxes[6]->text(), "2360.00");
  EXPECT_EQ(Headings(f.cxGrid1), "Rate|Taxable Value|IGST|CGST|SGST|Cess");
  EXPECT_EQ(f.LineTotalsText(), "Taxable Value 2000.00   IGST 360.00   CGST 0.00   SGST 0.00   Cess 0.00");
  test::SaveScreen(&f, "TFormGSTR1CnDn");

  {
    test::TExpectBoxes boxes;
    boxes.Expect(kNoEditInViewMode);
    f.Boxes[0]->setFocus();
    test::TypeText(f.Boxes[0], "X");
  }
  EXPECT_EQ(f.Boxes[0]->text(), "CN/4");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsBrowse);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kNoEditInViewMode);
    const QModelIndex cell = f.DetailModel()->index(0, static_cast<int>(f.qDetail.FieldByName("TValue").Index()));
    EXPECT_FALSE(f.DetailModel()->setData(cell, "1"));
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT VouNo, TValue FROM G1_CnDn c JOIN G1_CnDnDtl d ON d.ParentID = c.mainID"),
            "CN/4|2000");

  TFormGSTR1Section registered(nullptr, Month(6), SectionView("TFormGSTR1CnDn", "R"), "11");
  EXPECT_EQ(registered.windowTitle(), "Credit/Debit Note (Registered)");
  EXPECT_EQ(registered.Boxes.size(), 8u);
  EXPECT_EQ(Column(registered.qMainList, "VouNo"), "CN/5");
}

// A large consumer invoice placed in the firm's own state shows no state on
// its second page, whose list leaves that state out; an empty list has nothing to view.
TEST_F(Gstr1Viewers, LargeConsumerInvoiceOfTheFirmsStateAndAnEmptyList) {
  AddRow("G1_B2CL", Month(6), {{"InvNo", T("S/9")}, {"InvAmt", N(300000)}, {"StateID", T("11")}});
  TFormGSTR1Section f(nullptr, Month(6), SectionView("TFormGSTR1B2CL"), "11");
  Show(f);
  EXPECT_EQ(Column(f.qMainList, "StateName"), "GUJARAT");
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.Boxes[3]->FieldName(), "PlaceName");
  EXPECT_EQ(f.Boxes[3]->text(), "");

  TFormGSTR1Section year(nullptr, YearLevelPeriod(1, 2024, 2024, 2025), SectionView("TFormGSTR1HSN"), "11");
  EXPECT_TRUE(year.ViewMode);
  Show(year);
  test::TExpectBoxes none;  // nothing to view, nothing asked
  EXPECT_FALSE(year.actEdit->isEnabled());
  year.cxGridList->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_FALSE(year.ProcessTabShowing());
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

TEST(Gstr1SourceForms, EachKindOfDocumentOpensInItsOwnForm) {
  const struct {
    const char* modName;
    const char* formClass;
    const char* mode;
    bool openOnRecord;
  } cases[] = {{"SALE", "TFormSale", "S", false},
               {"JOBW", "TFormJobwork", "I", false},
               {"SERV", "TFormService", "", true},
               {"OOS", "TFormOtherOutwardSupply", "", true},
               {"", "TFormSale", "S", false}};
  for (const auto& c : cases) {
    const TSourceForm f = SourceFormOf(c.modName);
    EXPECT_EQ(f.formClass, c.formClass) << c.modName;
    EXPECT_EQ(f.mode, c.mode) << c.modName;
    EXPECT_EQ(f.openOnRecord, c.openOnRecord) << c.modName;
  }
}

}  // namespace
}  // namespace tarn
