#pragma once
// The purchase form's test fixture: the sale form's firm, parties and goods
// (a supplier of the firm's state, one of Delhi), the goods priced for
// purchase, and the helpers that type into the purchase form as a user does.
#include "documents/PurchaseForm.h"
#include "documents/SaleFormFixture.h"

namespace tarn::test {

class PurchaseFormFixture : public SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    Data().Execute("UPDATE mst_Item SET PurcRate = 80 WHERE mainID = :i", {{":i", yarn}});
    Data().Execute("UPDATE mst_Item SET PurcRate = 40 WHERE mainID = :i", {{":i", bowl}});
  }
  static int Column(TFormPurchase& f, const char* field) {
    return static_cast<int>(f.qDetail.FieldByName(field).Index());
  }
  static void Show(TFormPurchase& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static void TypeDate(QDateEdit* edit, const QString& date) {
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, QString(date).remove('/'));
    ASSERT_EQ(edit->date(), QDate::fromString(date, "dd/MM/yyyy"));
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
  // One line: the item by name, the quantity, the rate (empty keeps the item's purchase rate).
  static void TypeLine(TFormPurchase& f, const QString& item, const QString& quantity, const QString& rate) {
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "ItemID"));
    TypeInCell(f.cxGrid1, item);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));
    TypeInCell(f.cxGrid1, quantity);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));
    if (rate.isEmpty()) QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    else TypeInCell(f.cxGrid1, rate);
    QApplication::processEvents();
  }
  // The next line begins where the last one ended: Enter past the line's last typed cell.
  static void NextLine(TFormPurchase& f) {
    for (int i = 0; i < 12 && f.cxGrid1->currentIndex().column() != Column(f, "ItemID"); ++i) {
      QTest::keyClick(f.cxGrid1, Qt::Key_Return);
      QApplication::processEvents();
    }
  }
  // The bill given up, as Esc gives it up.
  static void Abandon(TFormPurchase& f) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  // Save answered as told; the boxes that follow in order.
  static void SaveAnswering(TFormPurchase& f, int answer, const std::vector<std::string>& then = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, answer);
    for (const std::string& text : then) boxes.Expect(text, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  long long Book(const std::string& flag) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND HeadCode = :h",
                                             {{":h", PurchaseBookHeadCode(flag)}}));
  }
  // A stored bill, as another computer or an earlier session left it.
  struct TStored {
    std::string flag = "P", billNo = "P-90";
    long long isAudit = 0, tdsJVID = 0;
    double isLock = 0, adjAmt = 0;
    std::vector<double> quantities{2};
  };
  long long StoreBill(const TStored& b) {
    Data().Execute(
        "INSERT INTO trn_Purc (FirmID, FinYearID, Flag, BookID, BillNo1, BillDate, PartyID, InvTypeID, DrCr,"
        " EntryMode, IsAudit, IsLock, AdjAmt, TDSJVID, Net) VALUES (1, :y, :f, :b, :n, '2024-12-01', :p, 'GST',"
        " 'Debit', 'G', :a, :l, :j, :t, 100)",
        {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
         {":f", b.flag},
         {":b", Book(b.flag)},
         {":n", b.billNo},
         {":p", local},
         {":a", b.isAudit},
         {":l", b.isLock},
         {":j", b.adjAmt},
         {":t", b.tdsJVID}});
    const long long id = Count("SELECT max(mainID) FROM trn_Purc");
    for (double q : b.quantities)
      Data().Execute("INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity, Rate, Net) VALUES (:p, :i, :q, 100, 100)",
                     {{":p", id}, {":i", yarn}, {":q", q}});
    return id;
  }
  void NegStock(const std::string& mode) {
    System().Execute("INSERT INTO mst_Firm5 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm5 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm5 SET NegStock = :m WHERE FirmID = 1", {{":m", mode}});
  }
};

}  // namespace tarn::test
