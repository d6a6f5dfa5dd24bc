// From a ledger to its sale bill and back, as a user goes: Enter opens the
// bill in the sale form for editing, the saved change shows in the rebuilt
// ledger; Space marks the bill audited, after which Del and the sale form
// refuse it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/LedgerDetailForm.h"
#include "books/SaleFromBookFixture.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class BookDrillDown : public test::TSaleFromBookFixture {
 protected:
  double Net(long long bill) {
    const TValue v = Data().Scalar("SELECT Net FROM trn_Sale WHERE mainID = :id", {{":id", TValue{bill}}});
    return std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(ValueToInteger(v));
  }
  static int SaleRow(TFormLedgerDetail& l) {
    for (int r = 0; r < l.Grid.rowCount(); ++r)
      if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == "SALE") return r;
    return -1;
  }
};

TEST_F(BookDrillDown, EnterOpensTheBillAndTheLedgerShowsItsChangeSpaceAuditsIt) {
  const long long bill = SaveLocalBill();
  const double before = Net(bill);

  auto ledger = TFormLedgerDetail::CreateForParty(nullptr, local, FinYearStart, FinYearEnd, "LEDGER");
  TFormLedgerDetail& l = *ledger;
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  const int row = SaleRow(l);
  ASSERT_GE(row, 0);
  EXPECT_DOUBLE_EQ(l.Grid.RowAt(row)->Debit, before);
  l.cxGridList->setFocus();
  l.cxGridList->setCurrentIndex(l.Grid.index(row, 1));

  // Enter: the bill in the sale form, already in edit; the rate of its line changed and saved.
  bool opened = false;
  ChangeRateWhenOpened(bill, "120", opened);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrOk);
    QTest::keyClick(l.cxGridList, Qt::Key_Return);
  }
  ASSERT_TRUE(opened);
  const double after = Net(bill);
  EXPECT_GT(after, before);
  EXPECT_TRUE(l.IsSaved);
  ASSERT_GE(SaleRow(l), 0);
  EXPECT_DOUBLE_EQ(l.Grid.RowAt(SaleRow(l))->Debit, after);
  EXPECT_EQ(l.cxGridList->currentIndex().row(), row);  // the same place

  // Space marks the bill audited; Del is then refused and the sale form will not change it.
  QTest::keyClick(l.cxGridList, Qt::Key_Space);
  EXPECT_EQ(Count("SELECT IsAudit FROM trn_Sale WHERE mainID = " + std::to_string(bill)), 1);
  l.cxGridList->setCurrentIndex(l.Grid.index(SaleRow(l), 1));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kAuditedEntryCanNotDelete, mrOk);
    QTest::keyClick(l.cxGridList, Qt::Key_Delete);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Sale WHERE mainID = " + std::to_string(bill)), 1);
  bool refused = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* f = qobject_cast<TFormSale*>(shown);
    ASSERT_NE(f, nullptr);
    test::TClosesAtEnd closer{f};
    // The refusal comes with the first change, as often as the grid tries one.
    TMessageAnswerer boxes;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
    f->cxGrid1->setFocus();
    f->cxGrid1->setCurrentIndex(f->DetailModel()->index(0, Column(*f, "Rate")));
    TypeInCell(f->cxGrid1, "130");
    refused = !boxes.Texts().empty() && boxes.Texts().front() == kAuditedNoModify;
    EXPECT_NE(f->qMain.State(), TDataSetState::dsEdit);
  });
  QTest::keyClick(l.cxGridList, Qt::Key_Return);  // nothing saved: no question follows
  EXPECT_TRUE(refused);
  EXPECT_DOUBLE_EQ(Net(bill), after);

  // Space again takes the mark away, and Del then deletes the bill from the ledger.
  l.cxGridList->setCurrentIndex(l.Grid.index(SaleRow(l), 1));
  QTest::keyClick(l.cxGridList, Qt::Key_Space);
  l.cxGridList->setCurrentIndex(l.Grid.index(SaleRow(l), 1));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToDeleteFromBook, mrOk);
    QTest::keyClick(l.cxGridList, Qt::Key_Delete);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_Sale WHERE mainID = " + std::to_string(bill)), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM trn_SaleDetail WHERE ParentID = " + std::to_string(bill)), 0);
  EXPECT_EQ(SaleRow(l), -1);
}

}  // namespace
}  // namespace tarn
