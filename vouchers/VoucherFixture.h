#pragma once
// The firm-year of the voucher tests: firm 1's 2024-2025 with its standard
// accounts, a bank, cash, a creditor and a debtor with openings, the group
// families built and the ledger engine answering the balances.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "books/LedgerDM.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/FormKeys.h"
#include "framework/GridColumns.h"
#include "framework/_CustomMasterNewForm.h"
#include "framework/GlobalVarUnit.h"
#include "data/DefaultAccounts.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Workbook.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/UserDriver.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/UserDriver.h"
#include "framework/_CustomDetailNewForm.h"
#include "vouchers/AdjustmentForms.h"

namespace tarn::test {

// Types one cell of a grid where the keyboard is (a choice by stepping
// through its list) and goes on with Enter.
inline void Cell(const QString& text) {
  // A grid opens its cell's editor once it has moved there.
  WaitUntil([] {
    QWidget* f = QApplication::focusWidget();
    return f && !qobject_cast<QAbstractItemView*>(f);
  });
  QWidget* at = QApplication::focusWidget();
  ASSERT_TRUE(at);
  if (auto* combo = qobject_cast<QComboBox*>(at)) {
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
  } else if (!text.isEmpty()) {
    if (auto* line = qobject_cast<QLineEdit*>(at)) line->selectAll();
    TypeText(at, text);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Esc as a user presses it to close a dialog: once more when the first
// closed only the cell being typed in, which keeps Esc for itself.
inline void EscToClose() {
  const bool inCell = InCellEditor(QApplication::focusWidget());
  PressKey(Qt::Key_Escape);
  if (!inCell) return;
  QApplication::processEvents();
  PressKey(Qt::Key_Escape);
}

// The totals shown under a grid's columns, "field total" each, "; " between.
inline std::string TotalsShown(const TGridTotals& totals, std::initializer_list<const char*> fields) {
  std::string out;
  for (const char* f : fields) {
    const QLineEdit* box = totals.Total(f);
    out += (out.empty() ? "" : "; ") + std::string(f) + " " + (box ? box->text().toStdString() : "?");
  }
  return out;
}

// A voucher list's Export pressed by the keys from the list (Alt+E is also
// Edit's access letter: it moves between the two, Space presses): the
// workbook written under name and opened for the user, read back a row a
// line, the headings first, cells joined by " | ".
inline std::vector<std::string> ExportedList(QWidget* list, QWidget* exportButton, const std::string& name) {
  ShellRecorder shell;
  list->setFocus();
  for (int i = 0; i < 2 && QApplication::focusWidget() != exportButton; ++i) PressKey(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), exportButton);
  PressKey(Qt::Key_Space);
  const std::filesystem::path file = GridExportPath(name);
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  const TSheetRows sheet = TWorkbookReader(file).Sheet(name);
  auto line = [](const std::vector<std::string>& cells) {
    std::string out;
    for (size_t c = 0; c < cells.size(); ++c) out += (c ? " | " : "") + cells[c];
    return out;
  };
  std::vector<std::string> rows{line(sheet.Headers())};
  for (int r = 0; r < sheet.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < sheet.Headers().size(); ++c) cells.push_back(sheet.Cell(r, static_cast<int>(c)));
    rows.push_back(line(cells));
  }
  return rows;
}

// The rows an adjustment dialog shows.
inline TDataSet& AdjustmentRowsShown(TFormB2BAdjustment* dialog) {
  return static_cast<TDataSetModel*>(dialog->cxGrid1->model())->DataSet();
}

// In the adjustment dialog (of that name) that opening opens, for an amount
// of 1500: the second bill of its pick list (listName) taken for 1200 on the
// first row, then a second row on account "ADV" with no amount, left by a
// click on the first row's amount. The refusal told, the second row is
// still the one being typed; its amount 300 is given and Esc closes.
inline void WalkRefusedAdjustmentRow(TUserDriver& user, const std::string& dialogName, const std::string& listName,
                                     const std::function<void()>& opening) {
  WhenDialogShows(dialogName, [&](QWidget* d) {
    auto* dialog = qobject_cast<TFormB2BAdjustment*>(d);
    ASSERT_TRUE(dialog);
    // The first row's type is where the keyboard is when the dialog shows.
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; }));
    ASSERT_TRUE(dialog->cxGrid1->isAncestorOf(QApplication::focusWidget()));
    WhenDialogShows(listName, [&](QWidget* list) {
      ASSERT_TRUE(qobject_cast<TFormPendingHelp*>(list));
      user.Press(Qt::Key_Down);
      user.Enter();
    });
    Cell("Adjustment");
    Cell("1200");
    Cell("On A/c.");
    Cell("ADV");
    TDataSet& rows = AdjustmentRowsShown(dialog);
    ASSERT_EQ(rows.State(), TDataSetState::dsInsert);
    const int amount = static_cast<int>(rows.FieldByName("Amount").Index());
    user.ClickCell(dialog->cxGrid1, 0, amount);
    ASSERT_TRUE(WaitUntil([&] { return dialog->cxGrid1->currentIndex().row() == 1; }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rows.State(), TDataSetState::dsInsert);
    EXPECT_EQ(rows.FieldByName("ModuleNo").AsString(), "ADV");
    ASSERT_TRUE(WaitUntil([&] { return dialog->cxGrid1->CellEditor() != nullptr; }));
    Cell("300");
    EXPECT_EQ(dialog->TotalText(), "1500.00");
    // Esc in a cell being typed gives the cell back; the next Esc closes the dialog.
    if (dialog->cxGrid1->CellEditor()) user.Esc();
    user.Esc();
  });
  opening();
}
class TVoucherFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    SeedFirmDefaults(Data(), 1);
    for (const TDefaultAccount& a : DefaultAccountIDs())
      if (*a.id == 0) *a.id = Account(a.name, 28);
    BuildGroupFamilies();
    InstallLedgerEngine();
    SetLedgerProgressWindow({});  // no wait window over the form under test
    TaxMode = "GST";
    FirmStateID = "24";
    HideAccountBalance = false;
    IsBillToBill = false;
    bank = Account("State Bank A/c", 18);
    cash = Account("Cash A/c", 22);
    creditor = Account("Mehta Traders", 42);
    debtor = Account("Kulkarni Stores", 25);
    Opening(bank, 5000, "Dr");
    Opening(creditor, 2000, "Cr");
    Opening(debtor, 3000, "Dr");
  }
  void TearDown() override {
    ResetDefaultAccountIDs();
    TaxMode.clear();
    FirmStateID.clear();
    IsBillToBill = false;
    SetLedgerProgressWindow({});
    TFirmYearFixture::TearDown();
  }
  long long Account(const std::string& name, int group, double rate = 0) {
    Data().Execute("INSERT INTO mst_Party (PartyName, FirmID, PartyGroupID, GSTRate) VALUES (:n, 1, :g, :r)",
                   {{":n", TValue{name}}, {":g", TValue{static_cast<long long>(group)}}, {":r", TValue{rate}}});
    const long long id = Data().LastInsertRowId();
    if (rate > 0)
      Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, '2017-07-01', :r)",
                     {{":p", TValue{id}}, {":r", TValue{rate}}});
    return id;
  }
  void Opening(long long account, double amount, const char* drCr) {
    Data().Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, :p, :o, :d)",
                   {{":p", TValue{account}}, {":o", TValue{amount}}, {":d", TValue{std::string(drCr)}}});
  }
  // The ledger engine's balance of the whole year, debit positive.
  double Balance(long long account) {
    TDMLedger ledger;
    ledger.ShowProgress = false;
    return ledger.PartyBalance(static_cast<int>(account));
  }
  // Picks the choice shown as text by the keys, as a user steps through the list.
  static void Pick(QComboBox* box, const QString& text) {
    TUserDriver::Choose(box, text);
    ASSERT_EQ(box->currentText(), text);
  }
  std::string Rows(const std::string& sql) { return RowsText(Data(), sql); }
  // Types into a box as a user would, over what it shows.
  static void Type(QWidget* box, const QString& text) {
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    TypeText(box, text);
  }
  // The voucher opened from the list refuses the first keystroke of a change,
  // and then its delete, each with its message; the one stored voucher stays
  // as it was.
  template <class TForm>
  void ExpectChangeAndDeleteRefused(TForm& form, const std::string& edit, const std::string& remove) {
    form.actEdit->trigger();
    ASSERT_TRUE(form.ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(edit, mrOk);
      Type(form.EditRemark[1], "x");
    }
    EXPECT_EQ(form.qMain.State(), TDataSetState::dsBrowse);
    form.ActBack->trigger();
    {
      TExpectBoxes boxes;
      boxes.Expect(remove, mrOk);
      form.actDelete->trigger();
    }
    EXPECT_EQ(Rows("SELECT COUNT(*), IFNULL(Remark2, '') FROM trn_PayRec"), "1|");
  }
  // A voucher form made of these arguments, shown and active as a user meets it.
  template <class TForm, class... TArgs>
  static std::unique_ptr<TForm> Shown(TArgs&&... args) {
    auto f = std::make_unique<TForm>(nullptr, std::forward<TArgs>(args)...);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // Closes the form; a voucher being typed is dropped (No to keeping its
  // changes); a new one nobody typed into (typed false) goes without a question.
  static void Close(T_FormCustomMasterNew& form, bool typed = true) {
    TExpectBoxes boxes;
    const TDataSetState state = form.qMain.State();
    if (typed && (state == TDataSetState::dsInsert || state == TDataSetState::dsEdit))
      boxes.Expect(kChangesNotSaved, mrNo);
    form.close();
  }
  // Saves the voucher, answering the confirmation.
  template <class TForm>
  static void Save(TForm& form) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form.actSave->trigger();
  }

  long long bank = 0, cash = 0, creditor = 0, debtor = 0;
};

}  // namespace tarn::test
