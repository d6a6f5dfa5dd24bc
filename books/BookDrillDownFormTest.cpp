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
#include "documents/JobworkForm.h"
#include "documents/OtherOutwardSupplyForm.h"
#include "documents/SaleBillChecks.h"
#include "documents/ServiceForm.h"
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

// Enter on a row of every other kind: the bills with a form open in it on
// the bill, and closing them unchanged asks nothing; the kinds whose form
// this test program does not hold answer "Coming Soon".
TEST_F(BookDrillDown, EnterOpensEachKindInItsFormOrSaysItIsComingSoon) {
  RegisterJobworkFormRunner();
  RegisterServiceFormRunner();
  RegisterOtherOutwardSupplyFormRunner();
  const TValue party{local}, date{std::string("2024-06-10")};
  auto insert = [&](const std::string& sql, TParams params = {}) {
    params[":p"] = party;
    params[":d"] = date;
    Data().Execute(sql, params);
    return Count("SELECT last_insert_rowid()");
  };
  const long long job = insert("INSERT INTO trn_Job (FirmID, FinYearID, Flag, BillNo1, BillDate, PartyID, DrCr, Gross, "
                               "Net) VALUES (1, 2024, 'I', 'J-1', :d, :p, 'Debit', 50, 50)");
  const long long service = insert("INSERT INTO trn_Srv (FirmID, FinYearID, BillNo1, BillDate, PartyID, DrCr, Gross, "
                                   "Net) VALUES (1, 2024, 'V-1', :d, :p, 'Debit', 20, 20)");
  const long long outward = insert(
      "INSERT INTO trn_OOS (FirmID, FinYearID, BillNo, BillDate, DebitID, CreditID, Gross, Net) VALUES (1, 2024, "
         "'O-1', :d, :p, :s, 30, 30)",
         {{":s", TValue{static_cast<long long>(SalesAccountID)}}});
  insert("INSERT INTO trn_OIS (FirmID, FinYearID, BillNo, BillDate, CreditID, DebitID, Gross, Net) VALUES (1, 2024, "
         "'I-1', :d, :p, :s, 40, 40)",
         {{":s", TValue{static_cast<long long>(PurchaseAccountID)}}});
  const long long oi = insert("INSERT INTO trn_OI (FirmID, FinYearID, BillNo1, BillDate, PartyID, ROff) VALUES (1, 2024, "
                              "'M-1', :d, :p, 0)");
  insert("INSERT INTO trn_OIDtl (ParentID, DebitID, Gross, Net) VALUES (:o, :s, 60, 60)",
         {{":o", TValue{oi}}, {":s", TValue{static_cast<long long>(PurchaseAccountID)}}});

  auto ledger = TFormLedgerDetail::CreateForParty(nullptr, local, FinYearStart, FinYearEnd, "LEDGER");
  TFormLedgerDetail& l = *ledger;
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  struct Case {
    const char* type;
    const char* form;  // the class that opens, none for "Coming Soon"
    long long bill;
  } cases[] = {
      {"JOBW", "tarn::TFormJobwork", job}, {"SERV", "tarn::TFormService", service},
      {"OOS", "tarn::TFormOtherOutwardSupply", outward},
      {"OIS", nullptr, 0},
      {"OISM", nullptr, 0},
  };
  for (const Case& c : cases) {
    int row = -1;
    for (int r = 0; r < l.Grid.rowCount() && row < 0; ++r)
      if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == c.type) row = r;
    ASSERT_GE(row, 0) << c.type;
    l.cxGridList->setFocus();
    l.cxGridList->setCurrentIndex(l.Grid.index(row, 1));
    if (!c.form) {
      test::TExpectBoxes boxes;
      boxes.Expect("Coming Soon", mrOk);
      QTest::keyClick(l.cxGridList, Qt::Key_Return);
      continue;
    }
    bool opened = false;
    test::WhenDialogShows([&](QWidget* shown) {
      test::TClosesAtEnd closer{shown};
      opened = true;
      EXPECT_STREQ(shown->metaObject()->className(), c.form);
      auto* f = qobject_cast<T_FormCustomMasterNew*>(shown);
      ASSERT_NE(f, nullptr) << c.type;
      shown->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
      ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); })) << c.type;
      EXPECT_EQ(f->qMain.FieldByName("mainID").AsInteger(), c.bill) << c.type;
    });
    QTest::keyClick(l.cxGridList, Qt::Key_Return);  // closed unsaved: no question follows
    EXPECT_TRUE(opened) << c.type;
    EXPECT_FALSE(l.IsSaved) << c.type;
  }
}

}  // namespace
}  // namespace tarn
