#pragma once
// The purchase form's test fixture: the sale form's firm, parties and goods
// (a supplier of the firm's state, one of Delhi), the goods priced for
// purchase, and the helpers that type into the purchase form as a user does.
#include "documents/PurchaseForm.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn::test {

class PurchaseFormFixture : public SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    Data().Execute("UPDATE mst_Item SET PurcRate = 80 WHERE mainID = :i", {{":i", yarn}});
    Data().Execute("UPDATE mst_Item SET PurcRate = 40 WHERE mainID = :i", {{":i", bowl}});
  }
  // A new bill by keys: tax category, supplier, the supplier's number and date; the focus then goes to the lines.
  static void StartBill(TFormPurchase& f, const QString& invType, const QString& party, const QString& billNo,
                        const QString& date) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    Pick(f.cmbInvType, invType);
    Pick(f.cmbParty, party);
    f.EditBillNo1->setFocus();
    TypeText(f.EditBillNo1, billNo);
    TypeDate(f.EditBillDate, date);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // The next line begins where the last one ended: Enter past the line's last typed cell.
  static void NextLine(TFormPurchase& f) {
    for (int i = 0; i < 12 && f.cxGrid1->currentIndex().column() != Column(f, "ItemID"); ++i) {
      QTest::keyClick(f.cxGrid1, Qt::Key_Return);
      QApplication::processEvents();
    }
  }
  long long Book(const std::string& flag) { return BookOf(PurchaseBookHeadCode(flag)); }
  // A stored bill, as another computer or an earlier session left it.
  struct TStored {
    std::string flag = "P", billNo = "P-90";
    long long isAudit = 0, tdsJVID = 0;
    double isLock = 0, adjAmt = 0;
    std::vector<double> quantities{2};
  };
  long long StoreBill(const TStored& b) {
    return StoreBillOf("trn_Purc", b.flag, Book(b.flag), b.billNo,
                       {{"EntryMode", std::string("G")}, {"IsAudit", b.isAudit}, {"IsLock", b.isLock}, {"AdjAmt", b.adjAmt},
                        {"TDSJVID", b.tdsJVID}},
                       b.quantities);
  }
  void NegStock(const std::string& mode) {
    System().Execute("INSERT INTO mst_Firm5 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm5 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm5 SET NegStock = :m WHERE FirmID = 1", {{":m", mode}});
  }
};

}  // namespace tarn::test
