// The program walked by keys alone from its main window, as a bookkeeper
// enters the day's work: the menu's key opens the form, Insert a new
// document, the header typed box after box (each list dropped on entry chosen
// by keys, or by a click on its row), the lines typed cell after cell, Alt+S
// and Enter on the box that asks: the stored rows hold what was typed, worked
// out by hand. Every box on the way is a real one, answered by its key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "apps/TarnBilling/FormRunners.h"
#include "documents/BillFormBase.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/_CustomMasterNewForm.h"
#include "shell/MainForm.h"
#include "shell/MainFormState.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TUserDriver;

class KeyboardWalks : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    Data().Execute("UPDATE mst_Item SET PurcRate = 80 WHERE mainID = :i", {{":i", yarn}});
    bank = Account("State Bank of India", 18);
    Account("HDFC Bank", 18);
    RegisterFormRunners();
    // The walk starts from the window, the menu its first activation drops closed again.
    test::OpenMainWindow(window, dir.path());
  }
  void TearDown() override {
    window.reset();
    IsAdminUser = false;
    SaleFormFixture::TearDown();
  }
  long long Account(const std::string& name, int group) {
    Data().Execute("INSERT INTO mst_Party (PartyName, FirmID, PartyGroupID, IsFix, IsSelect) VALUES (:n, 1, :g, 0, 0)",
                   {{":n", name}, {":g", static_cast<long long>(group)}});
    return Data().LastInsertRowId();
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }

  // The menu's key pressed in the main window; walk runs on the form it opens,
  // which the walk leaves by Esc (answering the box a new document left
  // untouched asks), and the form is gone afterwards.
  void FromTheMenuKey(Qt::Key key, const std::function<void(T_FormCustomMasterNew&)>& walk) {
    bool walked = false;
    test::WhenDialogShows([&](QWidget* shown) {
      auto* form = dynamic_cast<T_FormCustomMasterNew*>(shown);
      ASSERT_NE(form, nullptr) << shown->metaObject()->className();
      // However the walk ends, the form closes and the program goes on.
      struct TCloser {
        T_FormCustomMasterNew& f;
        ~TCloser() {
          if (!f.isVisible()) return;
          if (f.qMain.Active() && f.qMain.State() != TDataSetState::dsBrowse) f.qMain.Cancel();
          f.reject();
        }
      } closer{*form};
      walk(*form);
      walked = true;
    });
    TUserDriver::Press(key);
    EXPECT_TRUE(walked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // Keys until the focus is in w (Enter moves on box after box).
  static void EnterUntilIn(QWidget* w, int most = 20) {
    for (int i = 0; i < most && !(TUserDriver::Keyboard() == w || w->isAncestorOf(TUserDriver::Keyboard())); ++i)
      TUserDriver::Enter();
    ASSERT_TRUE(TUserDriver::Keyboard() == w || w->isAncestorOf(TUserDriver::Keyboard()))
        << "the focus stands on " << (TUserDriver::Keyboard() ? TUserDriver::Keyboard()->objectName().toStdString() : "");
  }
  // The new document left untouched, as Esc leaves it (nothing typed into it:
  // no question), and the form closed.
  static void EscapeTheForm(TUserDriver& user) {
    QTest::qWait(50);
    if (TUserDriver::List()) user.Esc();  // a list the new document dropped
    user.Esc();
    user.Esc();
  }

  std::unique_ptr<TFormMain> window;
  long long bank = 0;
};

// F5, a sale of the firm's state typed in, the line's taxes CGST and SGST at
// the rate of its date: yarn at 5 % on 30/09/2024, 10 x 105 = 1050.00, CGST
// and SGST 26.25 each, Net 1102.50.
TEST_F(KeyboardWalks, ASaleTypedByKeysFromTheMenuKeyToItsStoredRows) {
  TUserDriver user;
  FromTheMenuKey(Qt::Key_F5, [&](T_FormCustomMasterNew& f) {
    auto& bill = dynamic_cast<TBillFormBase&>(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_TRUE(TUserDriver::FocusReaches(bill.cmbDrCr));
    user.Tab();  // the party: its list drops down
    ASSERT_TRUE(TUserDriver::WaitForList());
    user.Type("Local Traders");
    user.Tab();
    ASSERT_EQ(TUserDriver::Keyboard(), bill.cmbInvType);
    user.Type("GST");
    EnterUntilIn(bill.EditBillDate);
    user.Type("30092024");
    EnterUntilIn(bill.cxGrid1);
    user.Type("Cotton Yarn");
    user.Enter();
    user.Type("10");
    user.Enter();
    user.Type("105");
    user.Enter();
    user.boxes.Expect(kSureToSave, mrOk);
    user.Press(Qt::Key_S, Qt::AltModifier);  // the button clicks a moment after its key
    ASSERT_TRUE(test::WaitUntil([&] { return Count("SELECT count(*) FROM trn_Sale") == 1; }));
    EscapeTheForm(user);
  });
  EXPECT_EQ(Rows("SELECT PartyID, InvTypeID, DrCr, BillDate, Gross, CGST, SGST, IGST, Net FROM trn_Sale"),
            std::to_string(local) + "|GST|Debit|2024-09-30|1050|26.25|26.25|0|1102.5");
  EXPECT_EQ(Rows("SELECT ItemID, Quantity, Rate, Gross, CGSTRt, CGSTAmt, SGSTAmt, Net FROM trn_SaleDetail"),
            std::to_string(yarn) + "|10|105|1050|2.5|26.25|26.25|1102.5");
}

// F6, a purchase from the firm's state: the bill's type dropped on entry and
// taken by Enter, the supplier's number and date typed, yarn at its purchase
// rate: 3 x 80 = 240.00 at 12 % on 15/01/2025, CGST and SGST 14.40, Net 268.80.
TEST_F(KeyboardWalks, APurchaseTypedByKeysFromTheMenuKeyToItsStoredRows) {
  TUserDriver user;
  FromTheMenuKey(Qt::Key_F6, [&](T_FormCustomMasterNew& f) {
    auto& bill = dynamic_cast<TBillFormBase&>(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_TRUE(TUserDriver::WaitForList());  // the bill's type, a new bill's
    user.ChooseByKeys("Debit");
    user.Enter();
    ASSERT_TRUE(TUserDriver::FocusReaches(bill.cmbParty));
    user.Type("Local Traders");
    user.Enter();
    ASSERT_EQ(TUserDriver::Keyboard(), bill.cmbInvType);
    user.Type("GST");
    EnterUntilIn(bill.EditBillNo1);
    user.Type("inv/9");
    EnterUntilIn(bill.EditBillDate);
    user.Type("15012025");
    EnterUntilIn(bill.cxGrid1);
    user.Type("Cotton Yarn");
    user.Enter();
    user.Type("3");
    user.Enter();
    user.Enter();  // the rate the item brings
    user.boxes.Expect(kSureToSave, mrOk);
    user.Press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return Count("SELECT count(*) FROM trn_Purc") == 1; }));
    EscapeTheForm(user);
  });
  EXPECT_EQ(Rows("SELECT PartyID, InvTypeID, DrCr, BillNo1, BillDate, Gross, CGST, SGST, Net FROM trn_Purc"),
            std::to_string(local) + "|GST|Debit|INV/9|2025-01-15|240|14.4|14.4|268.8");
  EXPECT_EQ(Rows("SELECT ItemID, Quantity, Rate, Gross, CGSTAmt, SGSTAmt, Net FROM trn_PurcDetail"),
            std::to_string(yarn) + "|3|80|240|14.4|14.4|268.8");
}

// F7, two receipts of the general voucher typed in: the bank's list drops
// down as the new voucher reaches it; chosen by Down and Enter, and on the
// next voucher by a click on its row, it stays closed and the walk goes on to
// the amount and the save.
TEST_F(KeyboardWalks, ReceiptsTypedByKeysFromTheMenuKeyWithTheBankChosenByKeysAndByAClick) {
  TUserDriver user;
  FromTheMenuKey(Qt::Key_F7, [&](T_FormCustomMasterNew& f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* bankBox = f.findChild<QComboBox*>("cmbBankCash");
    auto* amount = f.findChild<QWidget*>("EditAmount");
    ASSERT_TRUE(bankBox && amount);
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    for (const bool byClick : {false, true}) {
      SCOPED_TRACE(byClick ? "a click on the bank" : "Down and Enter on the bank");
      user.Type("r");  // a receipt
      user.Tab();
      user.Type(byClick ? "R902" : "R901");
      user.Tab();
      user.Type("16072024");
      user.Tab();
      ASSERT_EQ(TUserDriver::Keyboard() == bankBox || TUserDriver::List() != nullptr, true);
      ASSERT_TRUE(TUserDriver::WaitForList());
      if (byClick) TUserDriver::ClickRow("State Bank of India");
      else user.ChooseByKeys("State Bank of India");
      ASSERT_TRUE(TUserDriver::WaitForList(false));
      for (int i = 0; i < 10; ++i) QTest::qWait(10);
      ASSERT_EQ(TUserDriver::List(), nullptr) << "the list dropped again";
      ASSERT_EQ(TUserDriver::Keyboard(), bankBox);
      user.Tab();  // the opposite account: its list drops down
      ASSERT_TRUE(TUserDriver::WaitForList());
      user.Type("Local Traders");
      user.Tab();
      EnterUntilIn(amount);
      user.Type(byClick ? "2500" : "1500");
      user.boxes.Expect(kSureToSave, mrOk);
      user.Press(Qt::Key_S, Qt::AltModifier);
      const long long saved = byClick ? 2 : 1;
      ASSERT_TRUE(test::WaitUntil([&] { return Count("SELECT count(*) FROM trn_PayRec") == saved; }));
      ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // on to the next voucher, at its kind
      ASSERT_TRUE(TUserDriver::FocusReaches(f.findChild<QWidget*>("cmbTag")));
    }
    EscapeTheForm(user);
  });
  EXPECT_EQ(Rows("SELECT Tag, SrNo1, PayDate, BankCashID, PartyID, Amount, Net, Category, TaxType FROM trn_PayRec"
                 " ORDER BY mainID"),
            "R|R901|2024-07-16|" + std::to_string(bank) + "|" + std::to_string(local) + "|1500|1500|GEN|None; " +
                "R|R902|2024-07-16|" + std::to_string(bank) + "|" + std::to_string(local) + "|2500|2500|GEN|None");
}

}  // namespace
}  // namespace tarn
