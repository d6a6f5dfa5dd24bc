#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "documents/CashPartyForm.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleFormCashParty : public test::SaleFormFixture {
 protected:
  // Counts the walk-in dialogs that show while act runs, closing each at once.
  int CashDialogsDuring(const std::function<void()>& act) {
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
      if (auto* d = qobject_cast<TFormCashParty*>(QApplication::activeModalWidget()); d && d->isVisible()) {
        ++shown;
        d->btnClose->click();
      }
    });
    poll.start(5);
    act();
    QApplication::processEvents();
    return shown;
  }
};

TEST_F(SaleFormCashParty, ACashAccountAsksForTheWalkInCustomerWhoIsFoundByAnEarlierMobileNumber) {
  // An earlier walk-in bill of a customer of Delhi.
  Data().Execute(
      "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BillDate, cMobile, cParty, cEmail, cCity, cGSTIN, cStateID,"
      " cRegTypeID) VALUES (1, 1, 'R', '2024-05-02', '9825012345', 'Ramesh Patel', 'ramesh@mail.in', 'Delhi',"
      " '07ABCDE1234F1Z5', '07', 'RR')");
  const long long cash = std::get<long long>(
      Data().Scalar("SELECT mainID FROM mst_Party WHERE FirmID = 1 AND PartyName = 'Cash Account'"));
  ASSERT_TRUE(IsCashAccount(static_cast<int>(cash)));
  const QString delhiName = QString::fromStdString(
      std::get<std::string>(Data().Scalar("SELECT StateName FROM mst_State WHERE mainID = '07'")));

  TFormSale f(nullptr, "S");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain.FieldByName("cStateID").AsString(), "11");  // a new bill is of the firm's state
  Pick(f.cmbInvType, "IGST");

  // A named party asks for nothing.
  Pick(f.cmbParty, "Local");
  EXPECT_EQ(CashDialogsDuring([&] { QTest::keyClick(f.cmbParty, Qt::Key_Tab); }), 0);
  EXPECT_FALSE(f.cmbParty->hasFocus());

  Pick(f.cmbParty, "Cash");
  ASSERT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), cash);
  std::string shownRegType, shownState, filled;
  QString filledState;
  bool seen = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* d = qobject_cast<TFormCashParty*>(shown);
    ASSERT_NE(d, nullptr);
    seen = true;
    struct TCloser {
      QWidget* d;
      ~TCloser() {
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
      }
    } closer{d};
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    shownRegType = d->cmbRegType->currentText().toStdString();
    shownState = d->cmbState->currentText().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), d->EditMobile);
    // The number typed brings the customer's other particulars, shown at once.
    QTest::keyClicks(d->EditMobile, "9825012345");
    filled = d->EditParty->text().toStdString() + "|" + d->EditEmail->text().toStdString() + "|" +
             d->EditCity->text().toStdString() + "|" + d->EditGSTIN->text().toStdString() + "|" +
             d->cmbRegType->currentText().toStdString();
    filledState = d->cmbState->currentText();
    QTest::keyClick(d->EditMobile, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
  });
  QTest::keyClick(f.cmbParty, Qt::Key_Tab);
  ASSERT_TRUE(seen);
  EXPECT_EQ(shownRegType, "Unregister-Enduser");
  EXPECT_EQ(shownState, std::get<std::string>(Data().Scalar("SELECT StateName FROM mst_State WHERE mainID = '11'")));
  EXPECT_EQ(filled, "Ramesh Patel|ramesh@mail.in|Delhi|07ABCDE1234F1Z5|Register-Regular");
  EXPECT_EQ(filledState, delhiName);
  EXPECT_EQ(f.cmbState->currentText(), delhiName);  // the form's own state box follows too

  // The offscreen windows give the activation back to nobody.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // On from the party to the tax category, as on every bill; the lines follow the date.
  EXPECT_EQ(QApplication::focusWidget(), f.cmbInvType);
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "2", "");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT PartyID, cMobile, cParty, cEmail, cCity, cGSTIN, cStateID, cRegTypeID FROM trn_Sale"
                           " WHERE Flag = 'S'"),
            std::to_string(cash) + "|9825012345|Ramesh Patel|ramesh@mail.in|Delhi|07ABCDE1234F1Z5|07|RR");
  TExpectBoxes boxes;
  // The new one nobody typed into goes without a question.
  f.ActBack->trigger();
}

}  // namespace
}  // namespace tarn
