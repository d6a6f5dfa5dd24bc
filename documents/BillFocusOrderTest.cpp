// Enter takes a new bill's keyboard through its header in the order the form
// lays it out, top to bottom, each group of fields the firm keeps in its
// place, into the lines, then through the remarks to Save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "documents/JobworkForm.h"
#include "documents/PurchaseForm.h"
#include "documents/SaleForm.h"
#include "documents/ServiceForm.h"
#include "testsupport/ChallanFormFixture.h"
#include "testsupport/FocusWalk.h"

namespace tarn {
namespace {

using Chain = std::vector<std::string>;

// A firm that keeps the transporter, the e-commerce operator, the agent and
// the delivery address on its bills, with two books of each kind (so the book
// is chosen).
class BillFocusOrder : public test::ChallanFormFixture {
 protected:
  void SetUp() override {
    ChallanFormFixture::SetUp();
    FirmOptionRows({"mst_Firm4"});
    System().ExecSQL("UPDATE mst_Firm SET IseComm = 'Yes', IsTransport = 'Yes' WHERE FirmID = 1");
    System().ExecSQL("UPDATE mst_Firm4 SET IsAgent = 'Yes', O_IsDeliv = 'Yes' WHERE FirmID = 1");
    for (const char* head : {"SALE", "PURC", "SERV", "JOBW"})
      Data().Execute("INSERT INTO mst_Book (Description, HeadCode, FirmID) VALUES (:d, :h, 1)",
                     {{":d", std::string("Second ") + head}, {":h", std::string(head)}});
  }

  // Insert on the list, then Enter after Enter through the header, the party
  // and the tax category chosen from their lists, into the lines, where Enter
  // on the empty item keeps the focus; a click on the first remark (the lines
  // keep Enter and Tab), and Enter on to Save. Shift+Tab from the first
  // remark goes back into the lines.
  Chain Walk(T_FormCustomDetailNew& form, const QString& invType) {
    ShowForm(form);
    test::TUserDriver user;
    user.Press(Qt::Key_Insert);
    EXPECT_TRUE(form.ProcessTabShowing());
    Chain chain = test::EnterChain(user, {"btnSave", "cxGrid1"}, 60,
                                   {{"cmbParty", "Local Traders"}, {"cmbInvType", invType}});
    QWidget* remark = form.findChild<QWidget*>("EditRemark1");
    user.Click(remark);
    user.BackTab();
    EXPECT_TRUE(form.cxGrid1->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == form.cxGrid1)
        << "Shift+Tab from the first remark went to " << test::FocusedName();
    user.Click(remark);
    const Chain below = test::EnterChain(user, {"btnSave"});
    chain.insert(chain.end(), below.begin(), below.end());
    user.boxes.Expect(kChangesNotSaved, mrNo);
    form.close();
    return chain;
  }
};

Chain Join(std::initializer_list<Chain> parts) {
  Chain out;
  for (const Chain& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(BillFocusOrder, EnterGoesThroughEachNewBillAsItIsLaidOut) {
  const Chain head = {"cmbDrCr", "cmbParty", "cmbInvType", "cmbBook", "EditBillNo1", "EditBillDate"};
  const Chain transport = {"cmbTransport", "EditLRNo", "EditLRDate", "EditVehicleNo"};
  const Chain lines = {"cmbGoodsName", "cxGrid1"};
  const Chain remarks = {"EditRemark1", "EditRemark2", "EditRemark3", "btnSave"};
  const struct {
    const char* form;
    std::function<T_FormCustomDetailNew*()> make;
    QString invType;
    Chain chain;
  } cases[] = {
      {"sale", [] { return new TFormSale(nullptr, "S"); }, "GST Tax Invoice",
       Join({head, {"cmbState", "cmbIseComm", "cmbAgent", "cmbIsDAdd"}, transport, lines, remarks})},
      {"purchase", [] { return new TFormPurchase(nullptr, "P"); }, "GST",
       Join({head, {"cmbIseComm", "cmbAgent"}, transport, lines, remarks})},
      {"service", [] { return new TFormService(nullptr); }, "GST Tax Invoice",
       Join({head, lines, remarks})},
      {"job work", [] { return new TFormJobwork(nullptr); }, "GST Tax Invoice",
       Join({head, transport, lines, remarks})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    std::unique_ptr<T_FormCustomDetailNew> form(c.make());
    EXPECT_EQ(Walk(*form, c.invType), c.chain);
  }
}

}  // namespace
}  // namespace tarn
