// Enter takes a new voucher's keyboard through its controls in the order the
// form lays them out, top to bottom, from the first after Add to Save: the
// header, the lines or the slabs below it, the remarks at the foot.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>

#include <functional>
#include <memory>

#include "testsupport/FocusWalk.h"
#include "vouchers/AdvanceForm.h"
#include "vouchers/GSTDnCnForm.h"
#include "vouchers/JournalForm.h"
#include "vouchers/PayRecForm.h"
#include "vouchers/PayRecGSTForm.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using Chain = std::vector<std::string>;

class VoucherFocusOrder : public test::TVoucherFixture {
 protected:
  // Insert on the list, then Enter after Enter to Save; in a line grid, the
  // key that leaves it (Esc) and on.
  Chain Walk(T_FormCustomMasterNew& form) {
    test::TUserDriver user;
    user.Press(Qt::Key_Insert);
    EXPECT_TRUE(form.ProcessTabShowing());
    Chain chain = test::EnterChain(user, {"btnSave", "cxGrid1"});
    if (chain.back() == "cxGrid1") {
      // Esc in a cell being typed gives the cell back; the next Esc leaves the empty line.
      if (QApplication::focusWidget() != form.findChild<QWidget*>("cxGrid1")) user.Esc();
      user.Esc();
      const Chain below = test::EnterChain(user, {"btnSave"});
      chain.insert(chain.end(), below.begin(), below.end());
    }
    // What the lists took on the way is given up, when asked about.
    TMessageAnswerer dropped;
    dropped.Expect(kChangesNotSaved, mrNo);
    form.close();
    return chain;
  }
};

const Chain kNets = {"EditNet0", "EditNet025", "EditNet3", "EditNet5", "EditNet12", "EditNet18", "EditNet28"};

Chain Join(std::initializer_list<Chain> parts) {
  Chain out;
  for (const Chain& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(VoucherFocusOrder, EnterGoesThroughEachNewVoucherAsItIsLaidOut) {
  const Chain note = Join({{"EditBillNo", "cxSalesDate", "CmbParty1", "CmbParty2", "CmbRetReason", "EditRefNo",
                            "cxRefDate", "CmbIsReturn", "CmbType", "CmbIO", "CmbReverse"},
                           kNets,
                           {"EditRemark", "btnSave"}});
  const Chain remarks = {"EditRemark1", "EditRemark2", "EditRemark3", "btnSave"};
  const struct {
    const char* form;
    std::function<std::unique_ptr<T_FormCustomMasterNew>()> make;
    Chain chain;
  } cases[] = {
      {"GST debit note", [] { return Shown<TFormGSTDnCn>("D", 0, false); }, note},
      {"GST credit note", [] { return Shown<TFormGSTDnCn>("C", 0, false); }, note},
      {"GST advance", [] { return Shown<TFormAdvance>("R", 0, false); },
       Join({{"cxSalesDate", "EditBillNo", "CmbParty"}, kNets, {"EditRemark", "btnSave"}})},
      {"journal", [] { return Shown<TFormJournal>(0, false); },
       Join({{"cmbVoucherType", "EditDate", "EditSrNo", "cxGrid1"}, remarks})},
      // Enter on the Bank/Cash list dropped on entry takes its first row, Cash A/c: the
      // cheque's boxes, closed for cash, are passed over.
      {"payment", [] { return Shown<TFormPayRec>("P", 0, false); },
       Join({{"EditVoucherNo", "EditDate", "cmbBankCash", "cmbTaxType", "cmbParty", "EditAmount"}, remarks})},
      {"receipt", [] { return Shown<TFormPayRec>("R", 0, false); },
       Join({{"EditVoucherNo", "EditDate", "cmbBankCash", "cmbParty", "EditAmount"}, remarks})},
      {"GST payment/receipt", [] { return Shown<TFormPayRecGST>(0, false); },
       Join({{"cmbTag", "EditVoucherNo", "EditDate", "cmbBankCash", "cmbTaxType", "cmbParty", "cmbPayeeType",
              "EditAmount"},
             remarks})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto form = c.make();
    EXPECT_EQ(Walk(*form), c.chain);
  }
}

// Every control Enter reaches shows that it has the keyboard, the combo boxes
// too: it is drawn otherwise than once the keyboard has left it.
TEST_F(VoucherFocusOrder, EveryControlEnterReachesShowsItHasTheKeyboard) {
  auto form = Shown<TFormPayRecGST>(0, false);
  test::TUserDriver user;
  user.Press(Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  std::vector<std::string> unmarked;
  int combos = 0;
  for (int step = 0; step < 12 && test::FocusedName() != "EditChqNo"; ++step) {
    if (test::TUserDriver::List()) user.Enter();  // the list dropped on entry takes the entry it shows
    QWidget* control = QApplication::focusWidget();
    ASSERT_NE(control, nullptr);
    const std::string name = test::FocusedName();
    if (qobject_cast<QComboBox*>(control)) ++combos;
    const QImage focused = control->grab().toImage();
    user.Enter();
    if (test::TUserDriver::List()) user.Enter();
    if (control->grab().toImage() == focused) unmarked.push_back(name);
  }
  EXPECT_GE(combos, 3);
  EXPECT_EQ(unmarked, std::vector<std::string>{});
  TMessageAnswerer dropped;
  dropped.Expect(kChangesNotSaved, mrNo);
  form->close();
}

}  // namespace
}  // namespace tarn
