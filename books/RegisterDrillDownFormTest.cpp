// From the sales register to a bill and back, as a user goes: Enter opens the
// bill in the sale form already in edit, the saved change is asked about and
// shows in the register loaded anew, on the same row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/LedgerBookFixture.h"
#include "books/RegistersReportForm.h"
#include "documents/SaleFormFixture.h"
#include "platform/Rounding.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class RegisterDrillDown : public test::SaleFormFixture {};

TEST_F(RegisterDrillDown, EnterOpensTheBillInTheSaleFormAndTheRegisterShowsItsChange) {
  RegisterSaleFormRunner();
  {
    TFormSale f(nullptr, "S");
    StartLocalBill(f);
    TypeLine(f, "Cotton", "10", "105");
    Save(f);
    Abandon(f);
    f.close();
  }
  const long long bill = Count("SELECT max(mainID) FROM trn_Sale");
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
  test::WhenDialogShows([&](QWidget* shown) {
    auto* f = qobject_cast<TFormSale*>(shown);
    ASSERT_NE(f, nullptr);
    test::TClosesAtEnd closer{f};
    opened = true;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
    EXPECT_EQ(f->qMain.FieldByName("mainID").AsInteger(), bill);
    f->cxGrid1->setFocus();
    f->cxGrid1->setCurrentIndex(f->DetailModel()->index(0, Column(*f, "Rate")));
    TypeInCell(f->cxGrid1, "120");
    Save(*f);
    if (f->qMain.State() != TDataSetState::dsBrowse) Abandon(*f);
  });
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
