// The ledger summary, the bank book and the outstanding summaries driven as a
// user drives them: the lines each mode lists, the search, and Enter into the
// account's ledger.
#include "books/LedgerSumForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "testsupport/LedgerBookFixture.h"
#include "books/LedgerDetailForm.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::V;

class LedgerSumForm : public test::TLedgerBookFixture {
 protected:
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    BuildGroupFamilies();
    Opening(ravi, 500, "Dr");
    Voucher("trn_Sale", {{"BillDate", V("2024-05-02")}, {"BillNo1", V("S1")}, {"PartyID", V(ravi)},
                         {"DrCr", V("Credit")}, {"Gross", V(1000.0)}, {"Net", V(1000.0)}});
    PayRec("R", "GEN", "2024-06-01", "R1", ravi, 300, 300);
  }
  // The shown cells of a grid row, blank cells left out.
  static std::string Line(TFormLedgerSum& f, int row) {
    const TGroupGridModel& m = f.cxGridList->Model;
    std::string out;
    for (int c = 0; c < m.columnCount(); ++c) {
      const QString cell = m.data(m.index(row, c), Qt::DisplayRole).toString();
      if (!cell.isEmpty()) out += (out.empty() ? "" : " ") + cell.toStdString();
    }
    return out;
  }
  // The summary of a mode shown as its launcher shows it, the global form set while it lives.
  struct TShownSummary {
    explicit TShownSummary(const std::string& mode) : form(nullptr, mode) {
      FormLedgerSum = &form;
      form.show();
      form.activateWindow();
    }
    ~TShownSummary() { FormLedgerSum = nullptr; }
    TFormLedgerSum form;
  };
  static int RowOf(TFormLedgerSum& f, const std::string& name) {
    for (int r = 0; r < f.Grid.rowCount(); ++r)
      if (f.Grid.RowAt(r)->PartyName == name) return r;
    return -1;
  }
};

TEST_F(LedgerSumForm, EachModeListsItsAccountsAndEnterOpensTheLedger) {
  TShownSummary shown("");
  TFormLedgerSum& f = shown.form;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle(), "Ledger (Summary)");
  const int r = RowOf(f, "Ravi Traders");
  ASSERT_GE(r, 0);
  EXPECT_EQ(Line(f, r), "Ravi Traders Loans & Advances (Asset) 500.00 Dr 300.00 1000.00 1200.00 Dr");
  EXPECT_EQ(Line(f, RowOf(f, "HDFC Bank")), "HDFC Bank Bank Accounts 300.00 300.00 Dr");
  EXPECT_EQ(f.lblHelp->text(), "F2=Change Period, Ins=Add New Transaction");
  // The picture on the accounts the year moved: Ravi Traders' row in view with its figures.
  f.cxGridList->FocusRow(r);
  f.cxGridList->Table->scrollTo(f.cxGridList->Model.index(r, 0), QAbstractItemView::PositionAtCenter);
  test::SaveScreen(&f, "TFormLedgerSum");

  // A letter typed in the grid searches; Enter opens the line's ledger.
  f.cxGridList->Table->setFocus();
  QTest::keyClicks(f.cxGridList->Table, "r");
  QTest::keyClicks(f._EditSearch, "avi");
  ASSERT_EQ(f.Grid.rowCount(), 1);
  // A capital letter, typed with Shift, starts the search as well.
  f.cxGridList->Table->setFocus();
  QTest::keyClick(f.cxGridList->Table, 'H', Qt::ShiftModifier);
  EXPECT_EQ(f._EditSearch->text(), "H");
  EXPECT_TRUE(f._EditSearch->hasFocus());
  QTest::keyClicks(f._EditSearch, "DFC");
  ASSERT_EQ(f.Grid.rowCount(), 1);
  EXPECT_EQ(f.Grid.RowAt(0)->PartyName, "HDFC Bank");
  f._EditSearch->setText("ravi");
  bool opened = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* l = qobject_cast<TFormLedgerDetail*>(shown);
    ASSERT_NE(l, nullptr);
    test::TClosesAtEnd closer{l};
    opened = true;
    EXPECT_EQ(l->PartyID(), ravi);
    EXPECT_EQ(l->Mode(), "LEDGER");
    EXPECT_EQ(l->EditCl_Balance->text(), "1200.00");
  });
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  EXPECT_TRUE(opened);

  TFormLedgerSum bank(nullptr, "BANK");
  EXPECT_EQ(bank.windowTitle(), "Bank_Cash Book");
  ASSERT_EQ(bank.Grid.rowCount(), 1);
  EXPECT_EQ(Line(bank, 0), "HDFC Bank 300.00 Dr");
  EXPECT_FALSE(bank.cxDateTo->isVisibleTo(&bank));

  TFormLedgerSum receivable(nullptr, "OSR");
  EXPECT_EQ(receivable.windowTitle(), "Outstanding Receivable (Summary)");
  ASSERT_EQ(receivable.Grid.rowCount(), 1);
  EXPECT_EQ(receivable.Grid.RowAt(0)->PartyName, "Ravi Traders");
  EXPECT_EQ(receivable.Summary.LedgerMode(), "OSR");
  TFormLedgerSum payable(nullptr, "OSP");
  EXPECT_EQ(payable.Grid.rowCount(), 0);
  payable.ChkShow->setChecked(true);  // every account, whatever its balance
  payable.ActRefresh->trigger();
  EXPECT_GT(payable.Grid.rowCount(), 1);
}

// The user groups the lines by their group, dragging its heading to the
// panel above the grid: each group's balance summed under it, Enter on a
// group's row closes and opens it, on a line opens its ledger. The bank book
// has no group-by box.
TEST_F(LedgerSumForm, TheLinesGroupedByTheUserSumTheirBalanceUnderEachGroup) {
  Opening(AccountNamed("HDFC Bank"), 700, "Dr");
  TShownSummary shown("");
  TFormLedgerSum& f = shown.form;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_FALSE(f.cxGridList->GroupPanel->isHidden());
  QHeaderView* header = f.cxGridList->Table->horizontalHeader();
  const int groupColumn = f.cxGridList->Model.ColumnOf("CityName");
  ASSERT_GE(groupColumn, 0);
  const QPoint from(header->sectionViewportPosition(groupColumn) + 10, header->height() / 2);
  const QPoint onPanel = header->viewport()->mapFromGlobal(
      f.cxGridList->GroupPanel->mapToGlobal(f.cxGridList->GroupPanel->rect().center()));
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(header->viewport(), onPanel);
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, onPanel);
  ASSERT_TRUE(test::WaitUntil([&] { return f.View.GroupBy == std::vector<std::string>{"CityName"}; }));
  EXPECT_EQ(f.cxGridList->GroupPanel->text(), "Grouped by: Group Name");
  // The bank's group: its row, the bank's line, the footer with the balance's sum.
  const TGroupGridModel& m = f.cxGridList->Model;
  int bankGroup = -1;
  for (int r = 0; r < m.rowCount(); ++r)
    if (m.IsGroupRow(r) && m.RowAt(r)->Text == "Group Name : Bank Accounts") bankGroup = r;
  ASSERT_GE(bankGroup, 0);
  EXPECT_EQ(Line(f, bankGroup + 1), "HDFC Bank 700.00 Dr 300.00 1000.00 Dr");  // its group is the group row
  ASSERT_EQ(m.RowAt(bankGroup + 2)->Kind, TGridRow::GroupFooter);
  EXPECT_EQ(m.RowAt(bankGroup + 2)->Sums.at("Balance"), 1000);
  EXPECT_NE(Line(f, bankGroup + 2).find("1000.00"), std::string::npos) << Line(f, bankGroup + 2);
  // Enter on the group's row closes it, again opens it; on the line, the ledger.
  f.cxGridList->Table->setFocus();
  f.cxGridList->FocusRow(bankGroup);
  const int rows = m.rowCount();
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  EXPECT_LT(m.rowCount(), rows);
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  EXPECT_EQ(m.rowCount(), rows);
  f.cxGridList->FocusRow(bankGroup + 1);
  long long opened = 0;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* l = qobject_cast<TFormLedgerDetail*>(shown);
    ASSERT_NE(l, nullptr);
    test::TClosesAtEnd closer{l};
    opened = l->PartyID();
  });
  QTest::keyClick(f.cxGridList->Table, Qt::Key_Return);
  EXPECT_EQ(opened, AccountNamed("HDFC Bank"));

  TFormLedgerSum bank(nullptr, "BANK");
  EXPECT_TRUE(bank.cxGridList->GroupPanel->isHidden());
}

}  // namespace
}  // namespace tarn
