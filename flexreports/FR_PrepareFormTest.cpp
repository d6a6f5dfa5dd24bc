// The filters form of a flexible report, driven from the keyboard over the
// sale bills of the registers' firm and two customers whose names look like SQL.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/RegisterFixture.h"
#include "flexreports/FR_MainForm.h"
#include "flexreports/FR_PrepareForm.h"
#include "flexreports/FR_PreviewForm.h"
#include "flexreports/FlexDefinitions.h"
#include "framework/FormRegistry.h"

namespace tarn {
namespace {

using test::V;

class FlexPrepareForm : public test::TRegisterFixture {
 protected:
  void SetUp() override {
    TRegisterFixture::SetUp();
    CopyMissingDefaults(System(), Flex(), 2);
    report = ValueToInteger(System().Scalar("SELECT mainID FROM flx_Main WHERE ReportName = 'Sales Register (Bill-wise)'"));
    for (const auto& [party, no, net] : std::vector<std::tuple<std::string, const char*, double>>{
             {"O'Neil & Sons", "O/1", 10.0}, {"x' OR '1'='1", "X/1", 20.0}}) {
      const int account = Account(party);
      const long long bill = Bill("trn_Sale", "S", "2024-08-01", no, "GST", net, 0, 0, 0, 0, net, {});
      Data().Execute("UPDATE trn_Sale SET PartyID = :p WHERE mainID = :b", {{":p", V(account)}, {":b", bill}});
    }
    Set("BillDate", "IsFilter = 'Yes'");
    Set("Net", "IsFilter = 'Yes'");
  }
  TConnection& Flex() { return MainConnections().Conn_Flex; }
  void Set(const std::string& field, const std::string& assignments) {
    System().Execute("UPDATE flx_Detail SET " + assignments + " WHERE ParentID = :p AND FldName = :f",
                     {{":p", report}, {":f", field}});
  }
  // A row the refill would not leave: whether it is still there tells whether one ran.
  void Mark() { Flex().ExecSQL("INSERT INTO v_Sale1 (BillNo1) VALUES ('MARK')"); }
  bool Marked() { return ValueToInteger(Flex().Scalar("SELECT COUNT(*) FROM v_Sale1 WHERE BillNo1 = 'MARK'")) == 1; }
  static void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  static void Focus(QWidget* w) {
    w->window()->activateWindow();
    w->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == w; }));
  }
  // The bill numbers the report query holds, in its order.
  static std::string Bills(TFormFR_Prepare& f) {
    if (!f.qry.Active()) return "(not open)";
    std::string bills;
    for (f.qry.First(); !f.qry.Eof(); f.qry.Next()) bills += (bills.empty() ? "" : " ") + f.qry["BillNo1"].AsString();
    return bills;
  }
  static QStringList Entries(QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }
  // Alt+P, the query it opens and the pages it shows beside the form; the
  // default report is too wide for portrait, and the user keeps it.
  static void Preview(TFormFR_Prepare& f, const std::string& expected) {
    f.qry.Close();
    test::TExpectBoxes boxes;
    boxes.Expect(kLandscapeQuestion, mrNo);
    test::PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return f.qry.Active() && boxes.Pending().empty(); }));
    EXPECT_EQ(Bills(f), expected);
    EXPECT_TRUE(f.FormFR_Preview->isVisible());
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static constexpr const char* kLandscapeQuestion =
      "Report Data is outside the printable area of the page, Would you like to generate report in [Landscape]";
  long long report = 0;
};

TEST_F(FlexPrepareForm, FiltersChosenByKeysNarrowTheQuery) {
  Mark();
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  ASSERT_FALSE(f.Closed());
  // A text slot lists the table's values: the table was refilled at opening,
  // row by row on the counter.
  EXPECT_FALSE(Marked());
  EXPECT_TRUE(f.DataFilled);
  EXPECT_EQ(f.lblCounter->text(), "5/5");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Sales Register (Bill-wise)");
  EXPECT_TRUE(f.GrpDateFilter1->isVisible());
  EXPECT_EQ(f.GrpDateFilter1->title(), "Bill Date");
  EXPECT_EQ(f.cxDateFrom->date(), QDate(2024, 4, 1));
  EXPECT_EQ(f.cxDateTo->date(), std::min(QDate(2025, 3, 31), QDate::currentDate()));
  EXPECT_EQ(f.GrpStringFilter[0].group->title(), "Party");
  EXPECT_TRUE(f.GrpStringFilter[0].group->isVisible());
  for (size_t s = 1; s < 5; ++s) EXPECT_FALSE(f.GrpStringFilter[s].group->isVisible()) << s;
  EXPECT_EQ(f.GrpNumaricFilter[0].group->title(), "Net Amount");
  EXPECT_FALSE(f.GrpNumaricFilter[1].group->isVisible());
  EXPECT_FALSE(f.GrpNumaricFilter[0].from->isEnabled());
  EXPECT_TRUE(f.GrpReportStyle->isVisible());
  EXPECT_TRUE(f.rbDetail->isChecked());
  EXPECT_EQ(f.EditFromPage->value(), 1);
  EXPECT_EQ(f.EditToPage->value(), 9999);

  // Into the party slot: its list shows the distinct parties; Space chooses "Selected".
  QListWidget* parties = f.GrpStringFilter[0].list;
  Focus(f.GrpStringFilter[0].selected);
  EXPECT_TRUE(parties->isVisible());
  EXPECT_EQ(Entries(parties), (QStringList{"O'Neil & Sons", "Ravi Traders", "x' OR '1'='1"}));
  test::PressKey(Qt::Key_Space);
  EXPECT_TRUE(f.GrpStringFilter[0].selected->isChecked());
  // Tick the first customer with Space on the list.
  Focus(parties);
  parties->setCurrentRow(0);
  test::PressKey(Qt::Key_Space);
  EXPECT_EQ(parties->item(0)->checkState(), Qt::Checked);
  test::SaveScreen(&f, "TFormFR_Prepare");
  Preview(f, "O/1");
  // The other one instead.
  Focus(parties);
  test::PressKey(Qt::Key_Space);
  test::PressKey(Qt::Key_End);
  test::PressKey(Qt::Key_Space);
  Preview(f, "X/1");
  // "All" unticks every entry and filters nothing; the bills month by month.
  Focus(f.GrpStringFilter[0].all);
  test::PressKey(Qt::Key_Space);
  EXPECT_EQ(parties->item(2)->checkState(), Qt::Unchecked);
  Preview(f, "S/1 S/3 O/1 X/1 S/2");

  // The number slot by keys: 10 to 20 keeps both ends.
  Focus(f.GrpNumaricFilter[0].on);
  test::PressKey(Qt::Key_Space);
  EXPECT_TRUE(f.GrpNumaricFilter[0].from->isEnabled());
  test::TypeText(f.GrpNumaricFilter[0].from, "10");
  test::TypeText(f.GrpNumaricFilter[0].to, "20");
  Preview(f, "O/1 X/1");
  // The date range.
  f.GrpNumaricFilter[0].on->setChecked(false);
  f.cxDateTo->setDate(QDate(2024, 7, 31));
  Preview(f, "S/1 S/3");
  // No refill at a Preview once the opening refilled: the row put in since
  // stays, and having no date it passes the date range.
  Mark();
  Preview(f, "MARK S/1 S/3");
  EXPECT_TRUE(Marked());
}

TEST_F(FlexPrepareForm, WithoutATextSlotEachPreviewRefills) {
  System().Execute("UPDATE flx_Detail SET IsFilter = 'No' WHERE ParentID = :p", {{":p", report}});
  System().Execute("UPDATE flx_Main SET IsDetSum = 'No' WHERE mainID = :p", {{":p", report}});
  Mark();
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  Show(f);
  EXPECT_TRUE(Marked());
  EXPECT_FALSE(f.DataFilled);
  EXPECT_FALSE(f.GrpDateFilter1->isVisible());
  for (const auto& slot : f.GrpStringFilter) EXPECT_FALSE(slot.group->isVisible());
  EXPECT_FALSE(f.GrpReportStyle->isVisible());
  EXPECT_TRUE(f.GrpBoxPages->isVisible());
  EXPECT_EQ(f.lblCounter->text(), ".");
  Focus(f.EditFromPage);
  Preview(f, "S/1 S/3 O/1 X/1 S/2");
  EXPECT_FALSE(Marked());
  // The layout counts last: the rows and the last one laid out, from 0.
  EXPECT_EQ(f.lblCounter->text(), "5/4");
  Mark();
  Preview(f, "S/1 S/3 O/1 X/1 S/2");
  EXPECT_FALSE(Marked());
}

TEST_F(FlexPrepareForm, SixTextFiltersFillFiveSlotsInFieldOrder) {
  for (const char* f : {"TrName", "BookName", "GSTIN", "StateName", "AgentName"}) Set(f, "IsFilter = 'Yes'");
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  Show(f);
  QStringList titles;
  for (const auto& slot : f.GrpStringFilter)
    if (slot.group->isVisible()) titles << slot.group->title();
  // The field rows' order: Book, Party, GSTIN, State, Transporter (Agent comes last and has no slot).
  EXPECT_EQ(titles, (QStringList{"Book", "Party", "GSTIN", "State", "Transporter"}));
}

TEST_F(FlexPrepareForm, RefusalsAreToldAndNothingRuns) {
  // A report deleted since the list was read.
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Gone Report Not Found in Database...!");
    TFormFR_Prepare f(nullptr, 987654, "Gone Report");
    EXPECT_TRUE(f.Closed());
  }
  // Through the launcher the form does not show.
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Gone Report Not Found in Database...!");
    TLaunchArgs a;
    a.RecordID = 987654;
    a.Caption = "Gone Report";
    RegisterFlexReportRunners();
    RunForm("TFormFR_Prepare", nullptr, a);
  }
  TFormFR_Prepare f(nullptr, report, "Sales Register (Bill-wise)");
  Show(f);
  // A field name typed by hand that the table lacks.
  Set("GSTIN", "FldName = 'GSTNo'");
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Field GSTNo Not Found in v_Sale1; the report can not run");
    Mark();
    EXPECT_FALSE(f.ActPreviewExecute());
    EXPECT_FALSE(f.qry.Active());
  }
  Set("GSTNo", "FldName = 'GSTIN'");
  // A stored date that is no date: the data layer's words, at once.
  Flex().ExecSQL("UPDATE v_Sale1 SET BillDate = 'soon' WHERE BillNo1 = 'MARK'");
  {
    test::TExpectBoxes boxes;
    boxes.Expect("");
    EXPECT_FALSE(f.ActPreviewExecute());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("'soon' is not a date"), std::string::npos) << boxes.Shown()[0].text;
    EXPECT_FALSE(f.qry.Active());
  }
  // Every column taken out of the list.
  System().Execute("UPDATE flx_Detail SET InColumn = 0, SeqColumn = 0 WHERE ParentID = :p", {{":p", report}});
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Column selection not found");
    EXPECT_FALSE(f.ActPreviewExecute());
  }
  // And the report deleted while the form was open.
  DeleteReport(System(), report);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Sales Register (Bill-wise) Not Found in Database...!");
    EXPECT_FALSE(f.ActPreviewExecute());
  }
}

}  // namespace
}  // namespace tarn
