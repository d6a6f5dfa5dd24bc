/*
 * Drives two nested dialogs from one test: a bill is written straight to the database, the sale
 * form is run on it, and a key pressed there opens the ledger, whose only row must be that bill.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "testsupport/LedgerBookFixture.h"
#include "books/LedgerDetailForm.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class LedgerFromSaleForm : public test::SaleFormFixture {};

// Ctrl+L in the sale form shows the ledger of the bill's party, with the bill in it.
TEST_F(LedgerFromSaleForm, CtrlLShowsTheLedgerOfTheBillsParty) {
  RegisterSaleFormRunner();
  RegisterLedgerDetailRunner();
  // The net is 500 + 12.5 + 12.5 = 525; as the party's only entry, it is both the row's debit and
  // the closing balance.
  Data().Execute(
      "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BillNo, BillNo1, BillDate, PartyID, DrCr, Gross, CGST, SGST, Net)"
      " VALUES (1, 2024, 'S', 1, 'T/1', '2024-05-02', :p, 'Credit', 500, 12.5, 12.5, 525)",
      {{":p", TValue{local}}});
  // A failed ASSERT leaves only its own lambda, and a lambda that never runs checks nothing, so
  // these flags show that both dialogs came up.
  bool sale = false, ledger = false;
  test::WhenDialogShows([&](QWidget* shown) {
    test::TClosesAtEnd closer{shown};
    auto* f = qobject_cast<TFormSale*>(shown);
    ASSERT_NE(f, nullptr);
    sale = true;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_FALSE(f->qMainList.IsEmpty());
    // Set up before the key press, because the ledger opens during it and the flag is read right
    // after.
    test::WhenDialogShows([&](QWidget* opened) {
      test::TClosesAtEnd closer{opened};
      auto* l = qobject_cast<TFormLedgerDetail*>(opened);
      ASSERT_NE(l, nullptr);
      ledger = true;
      l->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(l));
      EXPECT_EQ(FormLedgerDetail, l);
      EXPECT_EQ(l->CmbParty->currentText(), "Local Traders");
      ASSERT_EQ(l->Grid.rowCount(), 1);
      EXPECT_EQ(l->Grid.RowAt(0)->Type, "SALE");
      EXPECT_EQ(l->Grid.RowAt(0)->BillNo, "T/1");
      EXPECT_EQ(l->Grid.RowAt(0)->Debit, 525);
      EXPECT_EQ(l->EditCl_Balance->text(), "525.00");
      test::PressKey(Qt::Key_Escape);
    });
    test::PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(ledger);
  });
  ASSERT_TRUE(RunForm("TFormSale", nullptr, TLaunchArgs{}));
  EXPECT_TRUE(sale);
  EXPECT_TRUE(ledger);
}

}  // namespace
}  // namespace tarn
