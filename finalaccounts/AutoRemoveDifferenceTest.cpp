// The balance sheet's difference taken out of the purchase bills whose net
// does not add up: each correction standing as it is written, audited bills
// too, a difference beyond the second decimal no difference; from the
// statement's "Difference" line, asked first.
#include <gtest/gtest.h>

#include "finalaccounts/AutoRemoveDifference.h"
#include "finalaccounts/StatementFormFixture.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::V;

class AutoRemoval : public test::TStatementFormFixture {
 protected:
  void SetUp() override {
    test::TStatementFormFixture::SetUp();
    // Bill 1: parts 1000 + 90 + 90 + 0.40 round off = 1180.40, net 1180.00;
    // its first line's net 5 short, its second line right.
    bill1 = Bill(1000, 90, 90, 0.40, 1180, 0);
    line1 = Line(bill1, 600, 54, 54, 703);
    line2 = Line(bill1, 400, 36, 36, 472);
    // Bill 2: audited, 500 + 45 + 45 = 590 with a net of 580.
    bill2 = Bill(500, 45, 45, 0, 580, 1);
    line3 = Line(bill2, 500, 45, 45, 580);
    // Bill 3: off by 0.004 only, and its line off too: left as it is.
    bill3 = Bill(200, 18, 18, 0, 236.004, 0);
    line4 = Line(bill3, 200, 18, 18, 230);
    // An import bill is never looked at.
    Data().Execute("UPDATE trn_Purc SET InvTypeID = 'GST'");
    const long long imp = Bill(100, 0, 0, 0, 50, 0);
    Data().Execute("UPDATE trn_Purc SET InvTypeID = 'IMP' WHERE mainID = :id", {{":id", V(imp)}});
  }
  long long Bill(double gross, double cgst, double sgst, double roff, double net, int audited) {
    Data().Execute(
        "INSERT INTO trn_Purc (FirmID, FinYearID, Gross, CGST, SGST, ROff, Net, IsAudit) "
        "VALUES (1, 2024, :g, :c, :s, :r, :n, :a)",
        {{":g", V(gross)}, {":c", V(cgst)}, {":s", V(sgst)}, {":r", V(roff)}, {":n", V(net)}, {":a", V(audited)}});
    return Data().LastInsertRowId();
  }
  long long Line(long long bill, double gross, double cgst, double sgst, double net) {
    Data().Execute("INSERT INTO trn_PurcDetail (ParentID, Gross, CGSTAmt, SGSTAmt, Net) VALUES (:p, :g, :c, :s, :n)",
                   {{":p", V(bill)}, {":g", V(gross)}, {":c", V(cgst)}, {":s", V(sgst)}, {":n", V(net)}});
    return Data().LastInsertRowId();
  }
  std::string Nets() {
    return test::RowsText(Data(), "SELECT 'B', mainID, Net FROM trn_Purc UNION ALL "
                                  "SELECT 'L', mainID, Net FROM trn_PurcDetail ORDER BY 1, 2");
  }
  long long bill1 = 0, bill2 = 0, bill3 = 0, line1 = 0, line2 = 0, line3 = 0, line4 = 0;
};

TEST_F(AutoRemoval, EachBillAndItsLinesWrittenAgainAndAFailureKeepsWhatWasWritten) {
  // A failure at the first bill's own net, after its line was written: the line stays.
  Data().Execute("CREATE TRIGGER fail BEFORE UPDATE OF Net ON trn_Purc BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_ANY_THROW(AutoRemoveDifference(Data(), 1, 2024));
  auto net = [&](const char* table, long long id) {
    return ValueToDouble(Data().Scalar(std::string("SELECT Net FROM ") + table + " WHERE mainID = :id", {{":id", V(id)}}));
  };
  EXPECT_DOUBLE_EQ(net("trn_PurcDetail", line1), 708);
  EXPECT_DOUBLE_EQ(net("trn_Purc", bill1), 1180);
  EXPECT_DOUBLE_EQ(net("trn_Purc", bill2), 580);
  Data().Execute("DROP TRIGGER fail");

  EXPECT_EQ(AutoRemoveDifference(Data(), 1, 2024), 2);
  EXPECT_DOUBLE_EQ(net("trn_Purc", bill1), 1180.40);
  EXPECT_DOUBLE_EQ(net("trn_PurcDetail", line1), 708);
  EXPECT_DOUBLE_EQ(net("trn_PurcDetail", line2), 472);
  EXPECT_DOUBLE_EQ(net("trn_Purc", bill2), 590);  // audited
  EXPECT_DOUBLE_EQ(net("trn_PurcDetail", line3), 590);
  EXPECT_DOUBLE_EQ(net("trn_Purc", bill3), 236.004);
  EXPECT_DOUBLE_EQ(net("trn_PurcDetail", line4), 230);
  // Nothing left to write the second time.
  const std::string after = Nets();
  EXPECT_EQ(AutoRemoveDifference(Data(), 1, 2024), 0);
  EXPECT_EQ(Nets(), after);
}

// From the balance sheet's "Difference" line: Cancel changes nothing; OK
// writes the bills and builds the statements again.
TEST_F(AutoRemoval, TheDifferenceLineAsksFirst) {
  Opening(capital, 100, "Cr");  // a difference of 100 on the assets' side
  std::unique_ptr<TFormTrad_PNL_BS> form;
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Opening Balance Not Tally\n\rDebit=58000.00\n\rCredit=58100.00\n\rDiff.=-100.00", mrOk);
    form = Shown(std::make_unique<TFormTrad_PNL_BS>(nullptr, "B"));
  }
  const std::vector<std::string> shown = GridText(form->cxGridList);
  int row = -1;
  for (size_t r = 0; r < shown.size(); ++r)
    if (shown[r].ends_with("|100.00|Difference")) row = static_cast<int>(r);
  ASSERT_GE(row, 0);
  form->cxGridList->setFocus();
  form->cxGridList->setCurrentIndex(form->cxGridList->model()->index(row, GridColumnOf(form->cxGridList, "D_Descr")));
  const std::string before = Nets();
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToAutoRemove, mrCancel);
    test::PressKey(Qt::Key_Return);
  }
  EXPECT_EQ(Nets(), before);
  Journal("2025-03-10", bank, capital, 10);  // shows only if the statements are built again
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToAutoRemove, mrOk);
    test::PressKey(Qt::Key_Return);
  }
  EXPECT_NE(Nets(), before);
  EXPECT_EQ(form->Accounts.BSCredit, 112110);
  EXPECT_EQ(form->cxGridList->currentIndex().row(), row);
}

}  // namespace
}  // namespace tarn
