// From the sales register to a bill and back, as a user goes: Enter opens the
// bill in the sale form already in edit, the saved change is asked about and
// shows in the register loaded anew, on the same row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/RegistersReportForm.h"
#include "books/SaleFromBookFixture.h"
#include "platform/Rounding.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class RegisterDrillDown : public test::TSaleFromBookFixture {};

TEST_F(RegisterDrillDown, EnterOpensTheBillInTheSaleFormAndTheRegisterShowsItsChange) {
  const long long bill = SaveLocalBill();
  TFormRegistersReport r(nullptr, "SALE");
  r.show();
  r.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
  r.ActRefresh->trigger();
  const QString before = r.cxGridList->FooterText("Net");
  int row = -1;
  for (int i = 0; i < r.cxGridList->Model.rowCount(); ++i)
    if (r.cxGridList->Model.BookmarkAt(i) >= 0) row = i;
  ASSERT_GE(row, 0);
  r.cxGridList->FocusRow(row);
  r.cxGridList->Table->setFocus();

  bool opened = false;
  ChangeRateWhenOpened(bill, "120", opened);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kSureToRefresh, mrOk);
    QTest::keyClick(r.cxGridList->Table, Qt::Key_Return);
  }
  ASSERT_TRUE(opened);
  const std::string net = FormatFloat("0.00", ValueToDouble(Data().Scalar(
                                                  "SELECT Net FROM trn_Sale WHERE mainID = :id", {{":id", TValue{bill}}})));
  EXPECT_NE(r.cxGridList->FooterText("Net"), before);
  EXPECT_EQ(r.cxGridList->FooterText("Net").toStdString(), net);
  EXPECT_EQ(r.cxGridList->FocusedRow(), row);
}

}  // namespace
}  // namespace tarn
