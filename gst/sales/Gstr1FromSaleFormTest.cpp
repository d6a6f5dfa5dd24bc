// A sale return typed in the return form with the bill it takes back named in
// its own boxes, saved, and read by the month's GSTR-1 as the registered
// buyer's credit note against that bill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "gst/sales/Gstr1Fixture.h"
#include "gst/sales/Gstr1Import.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class Gstr1FromSaleForm : public test::Gstr1FixtureOn<test::SaleFormFixture> {
 protected:
  void SetUp() override {
    Gstr1FixtureOn::SetUp();
    // The buyer is registered: its return is a note of its own.
    Data().Execute("UPDATE mst_Party SET GSTIN = '24AAACA1111A1ZY' WHERE mainID = :p", {{":p", TValue{local}}});
  }
};

TEST_F(Gstr1FromSaleForm, AReturnTypedWithItsOriginalBillIsTheCreditNoteAgainstThatBill) {
  TFormSale f(nullptr, "R");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_TRUE(f.grpOriginal->isVisibleTo(&f));  // a return names the bill it takes back
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.EditBillNo1->setFocus();
  test::TypeText(f.EditBillNo1, "sr/7");
  TypeDate(f.EditBillDate, "20/12/2024");
  f.EditoBillNo->setFocus();
  test::TypeText(f.EditoBillNo, "inv/41");
  // The blank date offers the return's own date, typed over day by day.
  f.EditoBillDate->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.EditoBillDate->date(), QDate(2024, 12, 20));
  QTest::keyClicks(f.EditoBillDate, "05122024");
  EXPECT_EQ(f.qMain.FieldByName("oBillDate").AsDate(), QDate(2024, 12, 5));
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  // Cotton yarn at 12 % from October 2024: 2 x 100 = 200, 6 % each of central and state tax.
  TypeLine(f, "Cotton", "2", "100");
  EXPECT_EQ(f.EditTotNet->text(), "224.00");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT Flag, BillNo1, BillDate, oBillNo, oBillDate, Net FROM trn_Sale"),
            "R|SR/7|2024-12-20|INV/41|2024-12-05|224");
  Abandon(f);

  TGstr1Import(Data(), Month(12), OpenGstr1Firm()).Run();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Tag, GSTIN, VouNo, VouDt, InvNo, InvDt, printf('%.2f', InvAmt), RetReason"
                                   " FROM G1_CnDn"),
            "R|24AAACA1111A1ZY|SR/7|2024-12-20|INV/41|2024-12-05|224.00|01-Sales Return");
}

}  // namespace
}  // namespace tarn
