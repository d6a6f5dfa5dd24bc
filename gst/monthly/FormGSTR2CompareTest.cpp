#include "gst/monthly/FormGSTR2Compare.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <tuple>

#include "framework/FormRegistry.h"
#include "gst/monthly/FormGSTR2.h"
#include "gst/monthly/FormGSTR2Dept.h"
#include "gst/monthly/Gstr2CompareFixture.h"
#include "gst/monthly/Gstr2Workbooks.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::GridText;
using test::kKarnataka;
using test::kMills;
using test::kPune;
using test::PressKey;
using test::TExpectBoxes;

// A sheet as read back, from its first filled row: cells joined by "|", rows by "\n".
std::string SheetText(const std::filesystem::path& file, const std::string& sheet) {
  const TSheetRows rows = TWorkbookReader(file).Sheet(sheet);
  std::string out;
  auto line = [](const std::vector<std::string>& cells) {
    std::string l;
    for (size_t c = 0; c < cells.size(); ++c) l += (c ? "|" : "") + cells[c];
    return l;
  };
  out = line(rows.Headers());
  for (int r = 0; r < rows.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < rows.CellCount(r); ++c) cells.push_back(rows.Cell(r, c));
    out += "\n" + std::to_string(rows.SheetRow(r)) + ":" + line(cells);
  }
  return out;
}

// Every caption the dialog shows, in the order they were made, joined by "|".
std::string LabelTexts(const QWidget* dialog) {
  std::string out;
  for (const QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) out += (out.empty() ? "" : "|") + label->text().toStdString();
  return out;
}

class FormGSTR2CompareTest : public test::TGstr2CompareFixture {
 protected:
  void SetUp() override {
    TGstr2CompareFixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
    CurrentFirmName = "Shree Traders";
  }
  void TearDown() override {
    ClearFormRunners();
    FirmGSTIN.clear();
    CurrentFirmName.clear();
    TGstr2CompareFixture::TearDown();
  }
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
};

// From the return's Matching: every supplier with its cross, our totals
// beside the portal's; Auto Compare asks the tolerance, then links the
// month's invoices (OI/1's 590.00 with the portal's 592.00 within 5) and
// ticks the suppliers whose invoices all found partners; the summary counts
// the accepted ones and those still waiting; the portal file waits for
// every supplier; the links are stored on both sides.
TEST_F(FormGSTR2CompareTest, TheSupplierCompareFromTheReturnsMatching) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  RegisterGstr2FormRunner();
  const int b1 = Portal(kMills, "B/1", D(5), 3710.40, {{5, 3000.40, 0, 75, 75, 0}, {12, 500, 0, 30, 30, 0}});
  const int oi1 = Portal(kMills, "OI/1", D(19), 592, {{18, 500, 0, 45, 45, 0}});
  const int b2 = Portal(kPune, "B/2", D(6), 1769.70, {{18, 1499.70, 270, 0, 0, 0}}, "", 0, 0, 1, "19");
  Portal(kKarnataka, "K-1", D(7), 472, {{18, 400, 72, 0, 0, 0}}, "", 0, 0, 1, "15");
  TFormGSTR2 f(nullptr, "M", QDate(2019, 6, 15));
  Show(f);
  f._CmbMonth->setFocus();
  PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked() && f._TreeList->hasFocus(); }));

  bool shown = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* c = qobject_cast<TFormGSTR2_Compare1*>(d);
    ASSERT_NE(c, nullptr);
    shown = true;
    EXPECT_EQ(c->windowTitle(), "Business to Business GSTIN Compare");
    EXPECT_EQ(Gstr2CompareOf(c), &c->Compare);
    EXPECT_TRUE(c->cxGridList->hasFocus());
    EXPECT_FALSE(c->EditCompAmt->isEnabled());
    EXPECT_EQ(c->EditCompAmt->text(), "");
    EXPECT_EQ(GridText(c->cxGridList),
              "x|24AAACG1111A1Z1|4300.40|24AAACG1111A1Z1|4302.40\n"
              "x|27AAACP2222B1Z2|1769.70|27AAACP2222B1Z2|1769.70\n"
              "x|27AAACK4444D1Z4|112.00||\n"
              "x|24AAACF5555E1Z5|1120.00||\n"
              "x|24AAACH6666F1Z6|1180.00||\n"
              "x|||29AAACZ9999Z1Z9|472.00");
    EXPECT_EQ(c->ListTotals->Total("A_Amount")->text(), "8482.10");
    EXPECT_EQ(c->ListTotals->Total("D_Amount")->text(), "6544.10");
    // The summary stands under its heading alone: the ticks are the list's, the counts the summary's.
    EXPECT_EQ(LabelTexts(c), "Inward Supply (as per our record)|Inward Supply (as per GSTN record)|Total|Compare Summary :-|"
                             "Compare nearest amount");

    bool asked = false;
    test::WhenDialogShows([&](QWidget* a) {
      asked = true;
      auto* tolerance = qobject_cast<TFormGSTR2_AutoCompare*>(a);
      ASSERT_NE(tolerance, nullptr);
      EXPECT_EQ(tolerance->windowTitle(), "Auto Compare");
      ASSERT_TRUE(tolerance->EditCompAmt->hasFocus());
      test::TypeText(tolerance->EditCompAmt, "5");
      test::SaveScreen(tolerance, "TFormGSTR2_AutoCompare");
      PressKey(Qt::Key_Escape);
    });
    PressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return asked && c->isActiveWindow() && c->cxGridList->hasFocus(); }));
    EXPECT_EQ(c->EditCompAmt->text(), "5.00");
    EXPECT_EQ(GridText(c->cxGridList),
              "v|24AAACG1111A1Z1|4300.40|24AAACG1111A1Z1|4302.40\n"
              "v|27AAACP2222B1Z2|1769.70|27AAACP2222B1Z2|1769.70\n"
              "x|27AAACK4444D1Z4|112.00||\n"
              "x|24AAACF5555E1Z5|1120.00||\n"
              "x|24AAACH6666F1Z6|1180.00||\n"
              "x|||29AAACZ9999Z1Z9|472.00");
    EXPECT_EQ(GridText(c->cxGridSum),
              "Accepted|3|5500.10|270.00|150.00|150.00|0.00|6072.10\n"
              "Pending|4|2500.00|84.00|150.00|150.00|0.00|2884.00\n"
              "* TOTAL *|3|5500.10|270.00|150.00|150.00|0.00|6072.10");
    EXPECT_EQ(c->Compare.PendingCount, 4);
    // Three invoices accepted, of the two suppliers ticked.
    const std::string ticks = GridText(c->cxGridList);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 'v'), 2);
    EXPECT_EQ(c->cxGridSum->model()->headerData(GridColumnOf(c->cxGridSum, "Nos"), Qt::Horizontal).toString(),
              "Total Inv.");
    test::SaveScreen(c, "TFormGSTR2_Compare1");
    {
      TExpectBoxes boxes;
      boxes.Expect(kAllGstinNotMatched, mrOk);
      PressKey(Qt::Key_J, Qt::AltModifier);
      EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    // Enter on a supplier the portal alone knows opens its invoices by the
    // portal's GSTIN; one we alone know, by ours. Deciding every invoice there
    // ticks the supplier once the compare closes.
    for (const auto& [row, gstin, list, key, question] :
         std::vector<std::tuple<int, std::string, const char*, Qt::Key, const char*>>{
             {5, kKarnataka, "cxGridPortal", Qt::Key_A, "Sure to Accept Record ?"},
             {2, "27AAACK4444D1Z4", "cxGridOur", Qt::Key_I, "Sure to Add Record ?"}}) {
      bool opened = false;
      test::WhenDialogShows([&, gstin = gstin, list = list, key = key, question = question](QWidget* d) {
        auto* one = qobject_cast<TFormGSTR2_Compare2*>(d);
        ASSERT_NE(one, nullptr);
        opened = true;
        EXPECT_EQ(one->Supplier.SupplierGSTIN, gstin);
        auto* grid = one->findChild<QTableView*>(list);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        TExpectBoxes boxes;
        boxes.Expect(question, mrOk);
        PressKey(key);
        PressKey(Qt::Key_Escape);
      });
      c->cxGridList->setCurrentIndex(c->cxGridList->model()->index(row, 1));
      PressKey(Qt::Key_Return);
      ASSERT_TRUE(test::WaitUntil([&] { return opened && c->isActiveWindow(); }));
    }
    EXPECT_EQ(GridText(c->cxGridList).find("v|24AAACG1111A1Z1|4300.40"), 0u);
    EXPECT_EQ(GridText(c->cxGridList).find("v|27AAACK4444D1Z4") != std::string::npos, true);
    EXPECT_EQ(GridText(c->cxGridList).find("v|||29AAACZ9999Z1Z9") != std::string::npos, true);
    EXPECT_EQ(LabelTexts(c), "Inward Supply (as per our record)|Inward Supply (as per GSTN record)|Total|Compare Summary :-|"
                             "Compare nearest amount");
    PressKey(Qt::Key_Escape);
  });
  PressKey(Qt::Key_B, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return shown && f.isActiveWindow(); }));

  // Our invoices hold their partners' mainIDs, the portal's our PKs; the tolerance stays with the return.
  std::map<std::string, long long> ours;
  for (const TGstr2Invoice& m : f.Return.Sections.B2BR.rows) ours[m.InvNo] = m.PortalLinkID;
  EXPECT_EQ(ours, (std::map<std::string, long long>{
                      {"B/1", b1}, {"B/2", b2}, {"K/1", -1}, {"T/1", 0}, {"OI/1", oi1}, {"PY/1", 0}}));
  auto pk = [&](const char* number) {
    for (const TGstr2Invoice& m : f.Return.Sections.B2BR.rows)
      if (m.InvNo == number) return std::to_string(m.PK);
    return std::string("?");
  };
  EXPECT_EQ(PortalStates(), "B/1|" + pk("B/1") + "|A; OI/1|" + pk("OI/1") + "|A; B/2|" + pk("B/2") + "|A; K-1|-1|A");
  EXPECT_EQ(f.Return.CompAmt, 5.0);
}

// The status report of April 2018: a supplier's accepted pair, its invoice
// inserted alone and the portal's invoice still waiting, in this order, under
// the firm's GSTIN, name and period, in the month's folder; then, with every
// supplier decided, the portal file's gate opens (its dialog is not yet there).
TEST_F(FormGSTR2CompareTest, TheStatusReportAndTheGate) {
  UseYear(2018);
  gstr2.Period.FinYearID = 2018;
  gstr2.Period.PeriodNo = 4;
  gstr2.Period.PeriodYear = 2018;
  WriteGstr2Templates(dir.path());
  const int accepted = Own(kMills, "G-1", QDate(2018, 4, 5), 1180, {{18, 1000, 0, 90, 90, 0}});
  Own(kMills, "G-2", QDate(2018, 4, 6), 590, {{18, 500, 0, 45, 45, 0}});
  const int portal = Portal(kMills, "G-1", QDate(2018, 4, 5), 1180, {{18, 1000, 0, 90, 90, 0}}, "A", accepted);
  const int waiting = Portal(kMills, "G-3", QDate(2018, 4, 9), 236, {{18, 200, 0, 18, 18, 0}});
  gstr2.Sections.B2BR.rows[0].PortalLinkID = portal;
  gstr2.Sections.B2BR.rows[1].PortalLinkID = -1;
  gstr2.Sections.B2BR.rows[1].Status = "I";
  const std::filesystem::path folder = dir / "Report" / "April";
  test::ShellRecorder shell;
  TFormGSTR2_Compare1 c(nullptr, gstr2, folder);
  Show(c);
  PressKey(Qt::Key_E, Qt::AltModifier);
  const std::filesystem::path file = folder / "Compare_Status_Report.xlsx";
  ASSERT_TRUE(test::WaitUntil([&] { return c.LastReport == file; }));
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  const std::string g = std::string(kMills) + "|";
  EXPECT_EQ(SheetText(file, "Compare"),
            "Compare Status Report\n"
            "2:GSTIN|24ABCDE1234F1Z5\n"
            "3:Name|Shree Traders\n"
            "4:Period|April-2018\n"
            "5:Status|GSTIN|Our Inv.No.|Our Inv.Date|Our Inv.Amount|Our Taxable Value|Our IGST|Our CGST|Our SGST|"
            "Our Cess|Our State|GSTN Inv.No.|GSTN Inv.Date|GSTN Inv.Amount|GSTN Taxable Value|GSTN IGST|GSTN CGST|"
            "GSTN SGST|GSTN Cess|GSTN State\n"
            "6:Accepted|" + g + "G-1|05-Apr-18|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat|"
            "G-1|05-Apr-18|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat\n"
            "7:Inserted|" + g + "G-2|06-Apr-18|590.00|500.00|0.00|45.00|45.00|0.00|24-Gujarat" + std::string(9, '|') + "\n"
            "8:Pending|" + g + std::string(9, '|') + "G-3|09-Apr-18|236.00|200.00|0.00|18.00|18.00|0.00|24-Gujarat");
  EXPECT_TRUE(c.btnExport->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kAllGstinNotMatched, mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  // Rejected alone, the waiting invoice decides the supplier.
  c.Compare.PortalInvoice(waiting)->LinkID = -1;
  c.Compare.PortalInvoice(waiting)->Status = "R";
  c.Compare.RefreshMatching(Data(), false);
  c.ShowCompare();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
  EXPECT_EQ(GridText(c.cxGridList), "v|24AAACG1111A1Z1|1770.00|24AAACG1111A1Z1|1416.00");
  {
    TExpectBoxes boxes;
    boxes.Expect("Coming Soon", mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
}

// An empty month: a summary of its total alone, a report without rows, and
// the gate open.
TEST_F(FormGSTR2CompareTest, AnEmptyMonth) {
  WriteGstr2Templates(dir.path());
  test::ShellRecorder shell;
  TFormGSTR2_Compare1 c(nullptr, gstr2, dir / "Report" / "May");
  Show(c);
  EXPECT_EQ(GridText(c.cxGridList), "");
  EXPECT_EQ(GridText(c.cxGridSum), "* TOTAL *|0|0.00|0.00|0.00|0.00|0.00|0.00");
  PressKey(Qt::Key_Return);  // no supplier to open
  PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !c.LastReport.empty(); }));
  EXPECT_EQ(SheetText(c.LastReport, "Compare").substr(0, 28), "Compare Status Report\n2:GSTI");
  EXPECT_EQ(TWorkbookReader(c.LastReport).Sheet("Compare").RowCount(), 4);  // the heading rows alone
  TExpectBoxes boxes;
  boxes.Expect("Coming Soon", mrOk);
  PressKey(Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
}

// The invoice compare of one supplier as the user drives it.
class FormGSTR2Compare2Test : public FormGSTR2CompareTest {
 protected:
  // Mills: ours O1 100, O2 200, O3 300; the portal's P1 100, P2 250, P3 300.
  void SetUp() override {
    FormGSTR2CompareTest::SetUp();
    for (int day : {1, 2, 3}) {
      const std::string n = std::to_string(day);
      ours.push_back(Own(kMills, ("O" + n).c_str(), D(day), 100.0 * day, {{18, 80.0 * day, 0, 7.2 * day, 7.2 * day, 0}}));
      portal.push_back(Portal(kMills, ("P" + n).c_str(), D(day), day == 2 ? 250 : 100.0 * day,
                              {{18, 80.0 * day, 0, 7.2 * day, 7.2 * day, 0}}));
    }
    set = std::make_unique<TGstr2CompareSet>(gstr2);
    set->LoadCompareData(Data());
    set->LoadSupplierPairs(kMills);
    form = TFormGSTR2_Compare2::CreateForGSTIN(nullptr, *set, kMills);
    Show(*form);
  }
  void TearDown() override {
    form.reset();
    FormGSTR2CompareTest::TearDown();
  }
  // The pairs, then our list and the portal's ("*" a marked invoice), and the Match button.
  std::string State() {
    std::string out;
    for (const TCmpPair& p : set->qDetail)
      out += (p.A.Filled ? p.A.InvNo : "-") + "/" + (p.D.Filled ? p.D.InvNo : "-") + ":" + p.IsStatus + " ";
    out += "|";
    for (TCmpInvoice* i : form->Supplier.OurList()) out += " " + i->InvNo + (i->IsSelect ? "*" : "");
    out += " |";
    for (TCmpInvoice* i : form->Supplier.PortalList()) out += " " + i->InvNo + (i->IsSelect ? "*" : "");
    return out + (form->btnMatch->isEnabled() ? " | match" : "");
  }
  QTableView* Grid(char which) {
    return which == 'L' ? form->cxGridList : which == 'O' ? form->cxGridOur : form->cxGridPortal;
  }
  // A key on a row of a list ('L' the pairs, 'O' ours, 'P' the portal's), answering the boxes it shows.
  void Key(char which, int row, Qt::Key key, const std::vector<std::pair<std::string, TModalResult>>& boxes = {}) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTableView* grid = Grid(which);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 1));
    TExpectBoxes expect;
    for (const auto& [text, answer] : boxes) expect.Expect(text, answer);
    PressKey(key);
  }
  // The first invoice of each list marked and matched: O1 with P1.
  void MatchFirstRows() {
    Key('O', 0, Qt::Key_Space);
    Key('P', 0, Qt::Key_Space);
    TExpectBoxes boxes;
    boxes.Expect("Sure to match ?", mrOk);
    form->btnMatch->click();
  }
  std::vector<int> ours, portal;
  std::unique_ptr<TGstr2CompareSet> set;
  std::unique_ptr<TFormGSTR2_Compare2> form;
};

// Every key of the three lists in turn, each step's refusals and questions
// answered, and what the lists show after it; closing stores the decisions:
// the portal invoice of a pair holds our PK and "A", ours holds its mainID.
TEST_F(FormGSTR2Compare2Test, TheKeysOfTheThreeLists) {
  EXPECT_EQ(form->windowTitle(), "Business to Business Invoice Compare");
  EXPECT_EQ(State(), "| O1 O2 O3 | P1 P2 P3");
  struct TStep {
    char list;
    int row;
    Qt::Key key;
    std::vector<std::pair<std::string, TModalResult>> boxes;
    const char* after;
  };
  const std::vector<TStep> steps = {
      {'O', 0, Qt::Key_Space, {}, "| O1* O2 O3 | P1 P2 P3"},
      {'O', 1, Qt::Key_Space, {{kSelectOnlyOne, mrOk}}, "| O1* O2 O3 | P1 P2 P3"},
      {'O', 2, Qt::Key_I, {{kRemoveSelection, mrOk}}, "| O1* O2 O3 | P1 P2 P3"},
      {'P', 0, Qt::Key_Return, {}, "| O1* O2 O3 | P1* P2 P3 | match"},
      {'P', 1, Qt::Key_A, {{kRemoveSelection, mrOk}}, "| O1* O2 O3 | P1* P2 P3 | match"},
      {'P', 0, Qt::Key_Space, {}, "| O1* O2 O3 | P1 P2 P3"},  // the mark taken off
      {'P', 0, Qt::Key_Space, {}, "| O1* O2 O3 | P1* P2 P3 | match"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(std::string(1, s.list) + std::to_string(s.row) + " " + QKeySequence(s.key).toString().toStdString());
    Key(s.list, s.row, s.key, s.boxes);
    EXPECT_EQ(State(), s.after);
  }
  // A refused second mark still moves the cursor on.
  Key('O', 1, Qt::Key_Space, {{kSelectOnlyOne, mrOk}});
  EXPECT_EQ(form->cxGridOur->currentIndex().row(), 2);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure to match ?", mrOk);
    PressKey(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !set->qDetail.empty(); }));
  }
  EXPECT_EQ(State(), "O1/P1:A | O2 O3 | P2 P3");
  const std::vector<TStep> more = {
      {'O', 0, Qt::Key_I, {{"Sure to Add Record ?", mrOk}}, "O1/P1:A O2/-:I | O3 | P2 P3"},
      {'P', 0, Qt::Key_R, {{"Sure to Reject Record ?", mrOk}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'P', 0, Qt::Key_A, {{"Sure to Accept Record ?", mrCancel}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 0, Qt::Key_R, {}, "O1/P1:R O2/-:I -/P2:R | O3 | P3"},
      {'L', 0, Qt::Key_A, {}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 0, Qt::Key_A, {{kNotApply, mrOk}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 1, Qt::Key_M, {{kNotApply, mrOk}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 1, Qt::Key_R, {{kNotApply, mrOk}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 1, Qt::Key_Space, {{"Sure To Remove from Matching ?", mrCancel}}, "O1/P1:A O2/-:I -/P2:R | O3 | P3"},
      {'L', 1, Qt::Key_Space, {{"Sure To Remove from Matching ?", mrOk}}, "O1/P1:A -/P2:R | O2 O3 | P3"},
  };
  for (const TStep& s : more) {
    SCOPED_TRACE(std::string(1, s.list) + std::to_string(s.row) + " " + QKeySequence(s.key).toString().toStdString());
    if (s.key == Qt::Key_Space && s.boxes.at(0).second == mrOk) {
      // Before it goes: Enter on the inserted pair shows our rate lines beside none.
      std::string shown;
      test::WhenDialogShows([&](QWidget* d) {
        auto* c = qobject_cast<TFormGSTR2_Compare3*>(d);
        ASSERT_NE(c, nullptr);
        shown = GridText(c->cxGridOur) + " / " + GridText(c->cxGridPortal);
        PressKey(Qt::Key_Escape);
      });
      Key('L', 1, Qt::Key_Return);
      EXPECT_TRUE(test::WaitUntil([&] { return !shown.empty() && form->isActiveWindow(); }));
      EXPECT_EQ(shown, "160.00|18.000|0.00|14.40|14.40|0.00 / ");
    }
    Key(s.list, s.row, s.key, s.boxes);
    EXPECT_EQ(State(), s.after);
  }
  EXPECT_EQ(form->Supplier.Set().OurInvoice(ours[1])->Status, "");  // no longer inserted

  // The rate lines of the first pair side by side.
  bool taxes = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* c = qobject_cast<TFormGSTR2_Compare3*>(d);
    ASSERT_NE(c, nullptr);
    taxes = true;
    EXPECT_EQ(c->windowTitle(), "Business to Business Tax Compare");
    EXPECT_EQ(GridText(c->cxGridOur), "80.00|18.000|0.00|7.20|7.20|0.00");
    EXPECT_EQ(GridText(c->cxGridPortal), "80.00|18.000|0.00|7.20|7.20|0.00");
    EXPECT_EQ(c->OurTotals->Total("CGST")->text(), "7.20");
    test::SaveScreen(c, "TFormGSTR2_Compare3");
    PressKey(Qt::Key_Escape);
  });
  Key('L', 0, Qt::Key_Return);
  EXPECT_TRUE(test::WaitUntil([&] { return taxes && form->isActiveWindow(); }));

  // Auto Compare for this supplier: O3 and P3 have equal values.
  {
    TExpectBoxes boxes;
    boxes.Expect(std::string("Sure to Compare Auto for ") + kMills, mrOk);
    PressKey(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  EXPECT_EQ(State(), "O1/P1:A O3/P3:A -/P2:R | O2 |");
  EXPECT_EQ(form->ListTotals->Total("A_InvAmt")->text(), "400.00");
  EXPECT_EQ(form->ListTotals->Total("D_InvAmt")->text(), "650.00");
  EXPECT_EQ(form->OurTotals->Total("InvAmt")->text(), "200.00");
  test::SaveScreen(form.get(), "TFormGSTR2_Compare2");

  Key('L', 0, Qt::Key_Escape);
  EXPECT_TRUE(test::WaitUntil([&] { return !form->isVisible(); }));
  const std::string o = std::to_string(ours[0]), o3 = std::to_string(ours[2]);
  EXPECT_EQ(PortalStates(), "P1|" + o + "|A; P2|-1|R; P3|" + o3 + "|A");
  EXPECT_EQ(OwnStates(), "O1|" + std::to_string(portal[0]) + "|; O2|0|; O3|" + std::to_string(portal[2]) + "|");
}

// A mark made before Auto Compare is never matched afterwards: O1 marked,
// Auto Compare links it with P1, the pair removed brings O1 back without its
// mark; the count of marks stands, so a mark on O2 is refused, and Match with
// P1 marked links nothing.
TEST_F(FormGSTR2Compare2Test, AMarkBeforeAutoCompareIsNeverMatched) {
  Key('O', 0, Qt::Key_Space);
  ASSERT_EQ(State(), "| O1* O2 O3 | P1 P2 P3");
  {
    TExpectBoxes boxes;
    boxes.Expect(std::string("Sure to Compare Auto for ") + kMills, mrOk);
    PressKey(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  ASSERT_EQ(State(), "O1/P1:A O3/P3:A | O2 | P2");
  Key('L', 0, Qt::Key_Space, {{"Sure To Remove from Matching ?", mrOk}});
  ASSERT_EQ(State(), "O3/P3:A | O1 O2 | P1 P2");
  Key('O', 1, Qt::Key_Space, {{kSelectOnlyOne, mrOk}});
  EXPECT_EQ(State(), "O3/P3:A | O1 O2 | P1 P2");
  Key('P', 0, Qt::Key_Space);
  ASSERT_EQ(State(), "O3/P3:A | O1 O2 | P1* P2 | match");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure to match ?", mrOk);
    form->btnMatch->click();
  }
  EXPECT_EQ(State(), "O3/P3:A | O1 O2 | P1 P2");
  // The marks start again: one on each side makes a pair.
  Key('O', 1, Qt::Key_Space);
  Key('P', 0, Qt::Key_Space);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure to match ?", mrOk);
    form->btnMatch->click();
  }
  EXPECT_EQ(State(), "O3/P3:A O2/P1:A | O1 | P2");
}

// Modify opens the portal invoice in its register for editing; closing the
// register stores the supplier and reads the set again. From the pair list,
// an invoice whose type, number, state, date and value the register left as
// they were gets its old status back, even when a rate line's tax changed;
// from the portal's list the invoice becomes a pair of its own with "M".
TEST_F(FormGSTR2Compare2Test, ModifyThroughTheRegister) {
  std::vector<int> opened;
  std::function<void()> edit = [] {};
  RegisterFormRunner("TFormGSTR2_DeptB2B", [&](QWidget* owner, const TLaunchArgs& args) {
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(args.Constructor, "CreateForInvoice");
    EXPECT_TRUE(args.OpenOnRecord);
    opened.push_back(args.RecordID);
    edit();
  });
  MatchFirstRows();
  ASSERT_EQ(State(), "O1/P1:A | O2 O3 | P2 P3");
  Key('L', 0, Qt::Key_M);
  EXPECT_EQ(State(), "O1/P1:A | O2 O3 | P2 P3");
  // Stored while the register was open; the old status goes back at the next store.
  EXPECT_EQ(PortalStates(), "P1|" + std::to_string(ours[0]) + "|M; P2|0|; P3|0|");

  edit = [&] { Data().ExecSQL("UPDATE D2_B2BDtl SET CGST = 7.5, ITC_CGST = 7.5 WHERE ParentID = " + std::to_string(portal[0])); };
  Key('L', 0, Qt::Key_M);
  EXPECT_EQ(State(), "O1/P1:A | O2 O3 | P2 P3");
  EXPECT_EQ(set->PortalRates(portal[0]).at(0).CGST, 7.5);

  edit = [] {};
  Key('P', 1, Qt::Key_M, {{"Sure to Modify Record ?", mrOk}});
  EXPECT_EQ(State(), "O1/P1:A -/P3:M | O2 O3 | P2");
  EXPECT_EQ(opened, (std::vector<int>{portal[0], portal[0], portal[2]}));
  EXPECT_EQ(PortalStates(), "P1|" + std::to_string(ours[0]) + "|A; P2|0|; P3|-1|M");
}

// Modify through the real register: the portal invoice opens editable on
// its header; a corrected amount saved there closes the register, and the
// pair shows the corrected invoice and keeps "M", stored so.
TEST_F(FormGSTR2Compare2Test, ModifyInThePortalRegister) {
  RegisterGstr2DeptFormRunners();
  MatchFirstRows();
  bool edited = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* r = qobject_cast<TFormGSTR2_DeptB2B*>(d);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->InvoiceID, portal[0]);
    ASSERT_TRUE(r->ProcessTabShowing());
    auto* amount = r->Header.Box<QLineEdit>("EditInvAmt");
    amount->setFocus();
    amount->selectAll();
    test::TypeText(amount, "105");
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    PressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1 && !r->isVisible(); }));
    edited = true;
  });
  Key('L', 0, Qt::Key_M);
  ASSERT_TRUE(test::WaitUntil([&] { return edited && form->isActiveWindow(); }));
  EXPECT_EQ(State(), "O1/P1:M | O2 O3 | P2 P3");
  EXPECT_EQ(set->qDetail.at(0).D.InvAmt, 105);
  EXPECT_EQ(PortalStates(), "P1|" + std::to_string(ours[0]) + "|M; P2|0|; P3|0|");
}

}  // namespace
}  // namespace tarn
