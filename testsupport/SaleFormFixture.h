#pragma once
// The sale form's test fixture: firm 1 in state 11 in GST mode, two parties
// (one of the firm's state, one of Delhi), goods with dated rates, and the
// helpers that type into the form as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "data/DefaultAccounts.h"
#include "documents/SaleForm.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn::test {

// A dialog shown by exec() gets the keyboard once its window is activated.
inline bool FocusReaches(QWidget* w) {
  for (int i = 0; i < 200 && QApplication::focusWidget() != w; ++i) QTest::qWait(10);
  return QApplication::focusWidget() == w;
}

// Closes and counts every modal dialog that shows while it lives; a message
// box is left to the test's answerer (TShownBoxes).
class TNoDialog {
 public:
  TNoDialog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          d && d->isVisible() && !qobject_cast<QMessageBox*>(d)) {
        seen << d->windowTitle();
        d->reject();
      }
    });
    timer_.start(10);
  }
  QStringList seen;

 private:
  QTimer timer_;
};

class SaleFormFixture : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    TaxMode = "GST";
    FirmStateID = "11";
    IsUTState = false;
    IsCessFirm = false;
    LastIniPath.clear();
    HideAccountBalance = false;
    // The stock engine is another library's: here every item holds 25 units at the year's end.
    SetItemStockEngine([](int itemID, const QDate&) { return itemID > 0 ? 25.0 : 0.0; });
    // The ledger is another library's too: every account stands at nothing unless a test says otherwise.
    SetPartyBalanceEngine([](int) { return 0.0; });
    SeedFirmDefaults(Data(), 1);
    BuildGroupFamilies();
    local = AddParty("Local Traders", "11");
    delhi = AddParty("Delhi Mart", "07");
    // Dated rates: a bill takes the rates in force on its date.
    yarn = AddItem("Cotton Yarn", "Goods", 100, {{"2017-07-01", 5}, {"2024-10-01", 12}, {"2025-04-01", 18}});
    bowl = AddItem("Steel Bowl", "Goods", 50, {{"2017-07-01", 18}, {"2025-01-01", 5}});
    AddItem("Packing Service", "Services", 10, {{"2017-07-01", 18}});
  }
  void TearDown() override {
    ClearFormRunners();
    TFirmYearFixture::TearDown();
  }
  long long Count(const std::string& sql) { return std::get<long long>(Data().Scalar(sql)); }
  // The firm's row in each of the option tables, made when it has none.
  void FirmOptionRows(std::initializer_list<const char*> tables) {
    for (const char* table : tables)
      System().Execute(std::string("INSERT INTO ") + table + " (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM " +
                       table + " WHERE FirmID = 1)");
  }
  long long AddParty(const std::string& name, const std::string& state) {
    Data().Execute(
        "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, StateID, RegTypeID, IsFix, IsSelect)"
        " VALUES (:n, 27, 1, :s, 'RR', 0, 0)",
        {{":n", name}, {":s", state}});
    return std::get<long long>(Data().Scalar("SELECT max(mainID) FROM mst_Party"));
  }
  long long AddItem(const std::string& name, const std::string& kind, double rate,
                    std::vector<std::pair<std::string, double>> rates) {
    Data().Execute(
        "INSERT INTO mst_Item (ItemName, ItemTypeID, SaleRate, FirmID, IsAccount, IsSelect) VALUES (:n, :k, :r, 1, 'Yes', 0)",
        {{":n", name}, {":k", kind}, {":r", rate}});
    const long long id = std::get<long long>(Data().Scalar("SELECT max(mainID) FROM mst_Item"));
    for (const auto& [wef, gst] : rates)
      Data().Execute("INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (:p, :w, :g)",
                     {{":p", id}, {":w", wef}, {":g", gst}});
    return id;
  }
  // The form helpers serve every bill form built on the sale form's pieces (sale, purchase).
  template <class TForm>
  static int Column(TForm& f, const char* field) {
    return static_cast<int>(f.qDetail.FieldByName(field).Index());
  }
  template <class TForm>
  static QString Cell(TForm& f, int row, const char* field) {
    return f.DetailModel()->index(row, Column(f, field)).data().toString();
  }
  static QString Heading(TFormSale& f, const char* field) {
    return f.DetailModel()->headerData(Column(f, field), Qt::Horizontal).toString();
  }
  static bool Shown(TFormSale& f, const char* field) { return !f.cxGrid1->isColumnHidden(Column(f, field)); }
  // Picks a choice as the keyboard does: the box entered, the first letters of
  // its text typed, and where its list drops down on entry, Enter in the list.
  static void Pick(QComboBox* combo, const QString& text) {
    auto settle = [] {
      for (int i = 0; i < 3; ++i) QApplication::processEvents();  // a list dropped on entry shows
    };
    // Keys go to the window the user sees, once it has the keyboard again (a box over it may have just closed).
    if (!combo->window()->isActiveWindow()) {
      combo->window()->activateWindow();
      (void)QTest::qWaitForWindowActive(combo->window());
    }
    // Entered anew, as a user comes back to it: the search starts afresh.
    if (combo->hasFocus()) {
      combo->clearFocus();
      settle();
    }
    combo->setFocus();
    settle();
    // Another box's list, dropped as the bill began or as a refusal sent the focus to it, is closed first.
    for (int i = 0; i < 5 && TUserDriver::List() && TUserDriver::List() != combo->view(); ++i) {
      TUserDriver::Esc();
      combo->setFocus();
      settle();
    }
    if (TUserDriver::List() == combo->view()) {
      TUserDriver::Type(text);
      TUserDriver::Enter();
      ASSERT_TRUE(WaitUntil([combo] { return !combo->view()->isVisible(); }));
    } else {
      QTest::keyClicks(combo, text);
    }
    ASSERT_EQ(combo->currentText().left(text.size()), text);
  }
  // Types into the grid's current cell: F2 opens its editor, Enter takes the
  // value and moves on to the next cell that may be typed in.
  static void TypeInCell(QTableView* grid, const QString& text) {
    QApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  // A date typed into its box as dd/MM/yyyy: the day selected, the digits
  // alone, each full section moving on to the next.
  static void TypeDate(QDateEdit* edit, const QString& date) {
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, QString(date).remove('/'));
    ASSERT_EQ(edit->date(), QDate::fromString(date, "dd/MM/yyyy"));
  }
  // One line: the item by name, the quantity, the rate (empty keeps the proposed one).
  template <class TForm>
  static void TypeLine(TForm& f, const QString& item, const QString& quantity, const QString& rate) {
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
  template <class TForm>
  static void Save(TForm& f) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  // The form shown and active.
  template <class TForm>
  static void Show(TForm& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A new GST bill of the local party, the focus in its lines (the first line started).
  static void StartLocalBill(TFormSale& f) {
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbInvType, "GST");
    Pick(f.cmbParty, "Local");
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // The bill given up, as Esc gives it up.
  template <class TForm>
  static void Abandon(TForm& f) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  // After a save: the next bill started as new, on the last bill's invoice
  // type (GST) and open to choose another, no figure or line of the one saved.
  template <class TForm>
  static void ExpectFreshBillAfterSave(TForm& f) {
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.qMain["InvTypeID"].AsString(), "GST");
    EXPECT_TRUE(f.cmbInvType->isEnabled());
    for (QLineEdit* total : {f.EditTotNet, f.EditTotROff})
      EXPECT_TRUE(total->text().isEmpty() || total->text() == "0.00") << total->text().toStdString();
    EXPECT_EQ(f.qDetail.RecordCount(), 0);
  }
  // The new bill nobody typed into (the next one after a save) left as Esc
  // leaves it: nothing is lost, nothing is asked.
  template <class TForm>
  static void LeaveUntouched(TForm& f) {
    TExpectBoxes none;
    f.ActBack->trigger();
    EXPECT_FALSE(f.ProcessTabShowing());
  }
  // Save answered as told; the boxes that follow in order.
  template <class TForm>
  static void SaveAnswering(TForm& f, int answer, const std::vector<std::string>& then = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, answer);
    for (const std::string& text : then) boxes.Expect(text, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  // The firm's book of the head code.
  long long BookOf(const std::string& headCode) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND HeadCode = :h",
                                             {{":h", headCode}}));
  }
  // A stored bill of table (its lines in table + "Detail") as another computer or an earlier session
  // left it: a GST Debit bill of the local party of 01-12-2024, the fields of extra by name, a line of
  // the yarn for each quantity.
  long long StoreBillOf(const std::string& table, const std::string& flag, long long book, const std::string& billNo,
                        const std::vector<std::pair<std::string, TValue>>& extra, const std::vector<double>& quantities) {
    std::string names, values;
    TParams params = {{":y", TValue{static_cast<long long>(CurrentFinYearID)}},
                      {":f", flag},
                      {":b", book},
                      {":n", billNo},
                      {":p", local}};
    for (size_t i = 0; i < extra.size(); ++i) {
      names += ", " + extra[i].first;
      values += ", :x" + std::to_string(i);
      params[":x" + std::to_string(i)] = extra[i].second;
    }
    Data().Execute("INSERT INTO " + table +
                       " (FirmID, FinYearID, Flag, BookID, BillNo1, BillDate, PartyID, InvTypeID, DrCr, Net" + names +
                       ") VALUES (1, :y, :f, :b, :n, '2024-12-01', :p, 'GST', 'Debit', 100" + values + ")",
                   params);
    const long long id = Count("SELECT max(mainID) FROM " + table);
    for (double q : quantities)
      Data().Execute("INSERT INTO " + table + "Detail (ParentID, ItemID, Quantity, Rate, Net) VALUES (:p, :i, :q, 100, 100)",
                     {{":p", id}, {":i", yarn}, {":q", q}});
    return id;
  }

  long long local = 0, delhi = 0, yarn = 0, bowl = 0;
};


}  // namespace tarn::test
