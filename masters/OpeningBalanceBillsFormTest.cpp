#include "masters/OpeningBalanceBillsForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "framework/GeneralFunctionTax.h"
#include "masters/MastersTestFixture.h"
#include "masters/OpeningBalanceRules.h"
#include "masters/OpeningBillsRules.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class OpeningBills : public test::TMastersFixture {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    BankGroupIDs = "18,19";
    anand = AddParty("Anand Stores", 43, "Pune");
    bharat = AddParty("Bharat Suppliers", 42, "Mumbai");
    AddParty("HDFC Bank", 18);
    AddParty("Bank OCC", 19);
    AddParty("Stock A/c", kStockInTradeGroupID);
    AddParty("Other Firm's Debtor", 43, "", 2);
  }
  // Types one cell of the bill lines and goes on with Enter.
  void Cell(const QString& text) {
    QWidget* at = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(at))
      combo->setCurrentIndex(combo->findText(text));
    else
      test::TypeText(at, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // A header with its bills as the form saves them; returns the header's key.
  long long Bills(long long party, const std::vector<std::tuple<const char*, const char*, double>>& bills) {
    Data().Execute("INSERT INTO mst_OSOp (PartyID) VALUES (:p)", {{":p", TValue{party}}});
    const long long header = Data().LastInsertRowId();
    for (const auto& [kind, no, amount] : bills)
      Data().Execute(
          "INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, BillDate, Amount) VALUES (:h, :k, :n, '2024-02-01', :a)",
          {{":h", TValue{header}}, {":k", TValue{std::string(kind)}}, {":n", TValue{std::string(no)}},
           {":a", TValue{amount}}});
    return header;
  }
  long long anand = 0, bharat = 0;
};

TEST(OpeningBillRules, AnAdjustedBillIsOneWithAnAmountAdjusted) {
  EXPECT_FALSE(BillAdjusted(TValue{}));
  EXPECT_FALSE(BillAdjusted(TValue{0.0}));
  EXPECT_TRUE(BillAdjusted(TValue{0.01}));
  EXPECT_FALSE(BillAdjusted(TValue{-5.0}));
}

// The main road: a new account's bills typed by the keyboard, saved with it,
// listed and opened again as they were.
TEST_F(OpeningBills, BillsTypedForAnAccountAreSavedAndListed) {
  TFormOpeningBalance_Bills form;
  test::ShowActive(form);
  form._EditSearch->setFocus();
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form.ProcessTabShowing());
  ASSERT_TRUE(form.cmbParty->hasFocus());
  // Bank accounts, the stock in trade and other firms' accounts have no bills here.
  QStringList offered;
  for (int i = 0; i < form.cmbParty->count(); ++i) offered << form.cmbParty->itemText(i);
  EXPECT_EQ(offered, (QStringList{"Anand Stores, Pune", "Bharat Suppliers, Mumbai"}));
  QTest::keyClick(form.cmbParty, Qt::Key_A);
  QTest::keyClick(form.cmbParty, Qt::Key_Return);
  ASSERT_TRUE(form.cxGrid1->isAncestorOf(QApplication::focusWidget()) || form.cxGrid1->hasFocus());
  ASSERT_EQ(form.qDetail.State(), TDataSetState::dsInsert);  // the first bill starts at once
  Cell("Sales");
  Cell("INV/101");
  Cell("15/02/2024");
  Cell("11800");  // the adjustment is passed over: the next bill starts
  ASSERT_EQ(form.qDetail.State(), TDataSetState::dsInsert);
  Cell("Debit Note");
  Cell("DN/7");
  Cell("20/03/2024");
  Cell("500.5");
  test::SaveScreen(&form, "TFormOpeningBalance_Bills", true);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
  }
  EXPECT_EQ(Rows("SELECT p.PartyName, d.ModuleName, d.BillNo, d.BillDate, d.Amount, d.AdjAmt FROM mst_OSOp o "
                 "JOIN mst_OSOpDtl d ON d.ParentID = o.mainID JOIN mst_Party p ON p.mainID = o.PartyID ORDER BY d.mainID"),
            "Anand Stores|O_SL|INV/101|2024-02-15|11800|; Anand Stores|O_GD|DN/7|2024-03-20|500.5|");
  {
    TExpectBoxes none;  // after a new row is saved the next one, nobody typed into, goes without a question
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  ASSERT_FALSE(form.ProcessTabShowing());
  EXPECT_EQ(form.qMainList.RecordCount(), 1);
  EXPECT_EQ(form.qMainList["PartyName"].AsString(), "Anand Stores");
  QTest::keyClick(form._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form.ProcessTabShowing());
  EXPECT_TRUE(form.cmbParty->isEnabled());
  EXPECT_EQ(form.cmbParty->currentText(), "Anand Stores, Pune");
  EXPECT_EQ(form.qDetail.RecordCount(), 2);
  auto* grid = form.cxGrid1;
  const auto shown = [&](int row, const char* field) {
    const int c = static_cast<int>(form.qDetail[field].Index());
    const QVariant value = grid->model()->index(row, c).data();
    auto* d = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(c));
    return (d ? d->displayText(value, QLocale()) : value.toString()).toStdString();
  };
  EXPECT_EQ(shown(0, "ModuleName"), "Sales");
  EXPECT_EQ(shown(1, "ModuleName"), "Debit Note");
  EXPECT_EQ(shown(0, "Amount"), "11800.00");
  EXPECT_EQ(shown(1, "Amount"), "500.50");
  EXPECT_EQ(shown(0, "AdjAmt"), "");
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, static_cast<int>(form.qDetail["AdjAmt"].Index()))) &
               Qt::ItemIsEditable);
}

// A bill a voucher has adjusted against stays as it is, with its account and
// its header, until the voucher gives the adjustment back.
TEST_F(OpeningBills, AnAdjustedBillIsNeitherChangedNorDeletedUntilTheAdjustmentGoes) {
  const long long header = Bills(anand, {{"O_SL", "INV/1", 1000}, {"O_SL", "INV/2", 2000}});
  const long long adjusted = Number("SELECT mainID FROM mst_OSOpDtl WHERE BillNo = 'INV/2'");
  // A receipt has adjusted one paisa against the second bill.
  Data().ExecSQL("INSERT INTO trn_PayRec (FirmID, FinYearID) VALUES (1, 2024)");
  const long long receipt = Data().LastInsertRowId();
  Data().Execute("INSERT INTO trn_PayRecAdj (ParentID, ModuleName, ModuleID, Amount) VALUES (:r, 'O_SL', :m, 0.01)",
                 {{":r", TValue{receipt}}, {":m", TValue{adjusted}}});
  Data().Execute("UPDATE mst_OSOpDtl SET AdjAmt = 0.01 WHERE mainID = :m", {{":m", TValue{adjusted}}});
  const std::string before = test::DatabaseDump(Data());

  TFormOpeningBalance_Bills form;
  test::ShowActive(form);
  {
    TExpectBoxes boxes;
    boxes.Expect(kAdjustmentFoundNoDelete, mrOk);
    form.btnDelete->click();
  }
  form._EditSearch->setFocus();
  QTest::keyClick(form._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form.ProcessTabShowing());
  EXPECT_FALSE(form.cmbParty->isEnabled());
  auto* grid = form.cxGrid1;
  const int amount = static_cast<int>(form.qDetail["Amount"].Index());
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(1, amount));
  {
    TExpectBoxes boxes;
    boxes.Expect(kAdjustmentFoundNoDelete, mrOk);  // before any question
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kAdjustmentFoundNoEdit, mrOk);
    static_cast<QAbstractItemView*>(grid)->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    test::TypeText(editor, "2500");
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // Enter went on past the last bill: a new one may be added. Esc in a cell
  // being typed closes the cell, Esc on the new bill takes it back.
  ASSERT_EQ(form.qDetail.State(), TDataSetState::dsInsert);
  if (grid->CellEditor()) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid->CellEditor(), nullptr);
    EXPECT_EQ(form.qDetail.State(), TDataSetState::dsInsert);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form.qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(form.qDetail.RecordCount(), 2);
  // Esc in the lines is theirs: the voucher is given up from outside them.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(form.ProcessTabShowing());
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Abort Changes", mrOk);
    form.btnBack->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  ASSERT_FALSE(form.ProcessTabShowing());
  EXPECT_EQ(test::DatabaseDump(Data()), before);

  // The receipt deleted gives its adjustment back: the bills are free again.
  UndoBillAdjustments(static_cast<int>(receipt));
  EXPECT_EQ(Rows("SELECT AdjAmt FROM mst_OSOpDtl WHERE mainID = " + std::to_string(adjusted)), "0");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Delete", mrOk);
    form._EditSearch->setFocus();
    form.btnDelete->click();
  }
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_OSOp WHERE mainID = " + std::to_string(header)), 0);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_OSOpDtl"), 0);  // the lines go with their header
  EXPECT_EQ(form.qMainList.RecordCount(), 0);
}

// The bills of an account that is no longer there stay reachable: listed
// without a name, to be opened and deleted.
TEST_F(OpeningBills, TheBillsOfADeletedAccountAreListedWithoutANameAndCanBeDeleted) {
  const long long kept = Bills(anand, {{"O_SL", "INV/1", 1000}});
  const long long orphan = Bills(bharat, {{"O_PU", "P/7", 700}, {"O_PR", "PR/2", 50}});
  Data().Execute("DELETE FROM mst_Party WHERE mainID = :p", {{":p", TValue{bharat}}});

  TFormOpeningBalance_Bills form;
  test::ShowActive(form);
  ASSERT_EQ(form.qMainList.RecordCount(), 2);
  ASSERT_TRUE(form.qMainList.Locate("mainID", {TValue{orphan}}));
  EXPECT_EQ(form.qMainList["PartyName"].AsString(), "");
  form._EditSearch->setFocus();
  QTest::keyClick(form._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form.ProcessTabShowing());
  EXPECT_EQ(form.qMain["mainID"].AsInteger(), orphan);
  EXPECT_EQ(form.qDetail.RecordCount(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_FALSE(form.ProcessTabShowing());
  ASSERT_TRUE(form.qMainList.Locate("mainID", {TValue{orphan}}));
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Delete", mrOk);
    form._EditSearch->setFocus();
    form.btnDelete->click();
  }
  EXPECT_EQ(Rows("SELECT ParentID, BillNo FROM mst_OSOpDtl"), std::to_string(kept) + "|INV/1");
  EXPECT_EQ(form.qMainList.RecordCount(), 1);
}

}  // namespace
}  // namespace tarn
