#pragma once
// The books' tests that go from a book row to its sale bill: the sale form's
// fixture with the change a user makes in the bill the book opened.
#include <QTest>

#include "testsupport/LedgerBookFixture.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

class TSaleFromBookFixture : public SaleFormFixture {
 protected:
  // A bill of the local party saved through the sale form (10 Cotton at 105),
  // with the sale form opening from the books; its key.
  long long SaveLocalBill() {
    RegisterSaleFormRunner();
    {
      TFormSale f(nullptr, "S");
      StartLocalBill(f);
      TypeLine(f, "Cotton", "10", "105");
      Save(f);
      LeaveUntouched(f);
      f.close();
    }
    return Count("SELECT max(mainID) FROM trn_Sale");
  }
  // When the sale form next shows: the bill is open on its own page, as Enter
  // in the form's list opens it; its first line's rate becomes rate and the
  // bill is saved. opened tells that the form came.
  static void ChangeRateWhenOpened(long long bill, const QString& rate, bool& opened) {
    WhenDialogShows([bill, rate, &opened](QWidget* shown) {
      auto* f = qobject_cast<TFormSale*>(shown);
      ASSERT_NE(f, nullptr);
      TClosesAtEnd closer{f};
      opened = true;
      f->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f));
      ASSERT_TRUE(WaitUntil([&] { return f->ProcessTabShowing(); }));
      EXPECT_EQ(f->qMain.FieldByName("mainID").AsInteger(), bill);
      f->cxGrid1->setFocus();
      f->cxGrid1->setCurrentIndex(f->DetailModel()->index(0, Column(*f, "Rate")));
      TypeInCell(f->cxGrid1, rate);
      Save(*f);
      if (f->qMain.State() != TDataSetState::dsBrowse) Abandon(*f);
    });
  }
};

}  // namespace tarn::test
