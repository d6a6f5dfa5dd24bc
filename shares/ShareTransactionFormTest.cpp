#include "shares/ShareTransactionForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerDetailForm.h"
#include "documents/SaleBillChecks.h"
#include "finalaccounts/FinalAccounts.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Workbook.h"
#include "shares/ShareFormRunners.h"
#include "shares/SharesFixture.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::Cell;
using test::TExpectBoxes;

class ShareTransaction : public test::TSharesFixture {
 protected:
  void SetUp() override {
    TSharesFixture::SetUp();
    infy = Commodity("INFY");
  }
  // A new note of the broker dated 02/09/2024, its first line's type cell open.
  void NewNote(TFormShareTransaction& form, const QString& billNo) {
    form._EditSearch->setFocus();
    test::PressKey(Qt::Key_Insert);
    ASSERT_TRUE(form.ProcessTabShowing());
    test::TypeText(QApplication::focusWidget(), billNo);
    test::PressKey(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form.cxBillDate);
    form.cxBillDate->setDate(QDate(2024, 9, 2));
    test::PressKey(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form.cmbParty);
    Pick(form.cmbParty, "Zerodha Broking");
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return form.cxGrid1->hasFocus() || form.cxGrid1->CellEditor(); }));
    if (!form.cxGrid1->CellEditor()) QTest::keyClick(form.cxGrid1, Qt::Key_F2);
  }
  // The broker's balance in the ledger of the year, debit positive.
  double BrokerLedger() {
    for (const TAccountBalance& a : StatementLedger(&Data(), FinYearStart, FinYearEnd))
      if (a.partyID == broker) return a.balance;
    return 0;
  }
  static std::string Due(const TFormShareTransaction& form) {
    return form.EditNet->text().toStdString() + " " + form.lblDue->text().toStdString();
  }
  long long infy = 0;
};

// The main road: a buy and a sale typed with their charges, the note's
// expenses, the due it leaves, saved; the broker's ledger owes what the box said.
TEST_F(ShareTransaction, ANoteTypedWithABuyAndASaleShowsAndKeepsWhatIsDueToTheBroker) {
  auto form = Shown<TFormShareTransaction>();
  EXPECT_EQ(Due(*form), " No Due");
  NewNote(*form, "cn/101");
  // Type, commodity, quantity, rate, the amount they make, brokerage, other expenses, STT.
  for (const char* type : {"Buy", "Sale"}) {
    Cell(type);
    Cell("INFY");
    Cell("100");
    Cell("25.50");
    Cell("");
    Cell("10");
    Cell("");
    Cell("2.55");  // the line's total is the form's: on to the next line
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Share"), "0");
  EXPECT_EQ(test::TotalsShown(*form->LineTotals, {"Qty", "Amount", "BrokAmt", "STTAmt", "Net"}),
            "Qty 200.00; Amount 5100.00; BrokAmt 20.00; STTAmt 5.10; Net 5100.00");
  EXPECT_EQ(Due(*form), "25.10 Due To Broker");
  // Out of the lines, the empty new one dropped: Esc first closes the cell being typed.
  if (InCellEditor(QApplication::focusWidget())) test::PressKey(Qt::Key_Escape);
  test::PressKey(Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), form->EditRemark[0]);
  Type(form->findChild<QWidget*>("EditAdd1"), "5");
  Type(form->findChild<QWidget*>("EditLess1"), "5");
  Type(form->EditRemark[0], "September settlement");
  EXPECT_EQ(Due(*form), "35.10 Due To Broker");
  test::SaveScreen(form.get(), "TFormShareTransaction", true);
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_S);
  }
  EXPECT_EQ(Rows("SELECT FinYearID, BillNo, BillDate, PartyID = " + std::to_string(broker) +
                 ", Add1, Less1, Gross, Net, Remark1, IsAudit FROM trn_Share"),
            "2024|CN/101|2024-09-02|1|5|5|35.1|35.1|September settlement|0");
  EXPECT_EQ(Rows("SELECT TypeID, oItemID = " + std::to_string(infy) +
                 ", Qty, Rate, Amount, BrokAmt, STTAmt, Net FROM trn_ShareDtl ORDER BY mainID"),
            "B|1|100|25.5|2550|10|2.55|2562.55; S|1|100|25.5|2550|10|2.55|2537.45");
  EXPECT_DOUBLE_EQ(BrokerLedger(), -35.10);  // a credit: owed to the broker
  {
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    form->ActBack->trigger();
  }
  EXPECT_EQ(form->ListTotals->Total("Net")->text(), "35.10");

  // The list's export, read back.
  test::ShellRecorder shell;
  form->ActExport->trigger();
  const std::filesystem::path file = GridExportPath("Share_Transaction");
  ASSERT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  TWorkbookReader book(file);
  const TSheetRows sheet = book.Sheet(book.SheetNames().at(0));
  EXPECT_EQ(sheet.Headers(), (std::vector<std::string>{"Bill No.", "Bill Date", "Party Name", "Net Bill Amount"}));
  ASSERT_EQ(sheet.RowCount(), 1);
  EXPECT_EQ((std::vector<std::string>{sheet.Cell(0, 0), sheet.Cell(0, 1), sheet.Cell(0, 2), sheet.Cell(0, 3)}),
            (std::vector<std::string>{"CN/101", "02/09/2024", "Zerodha Broking", "35.1"}));
}

// A profit line carries its amount alone; the broker owes it, as his ledger
// says, and a change of a line's type keeps its total right.
TEST_F(ShareTransaction, ADailyProfitIsDueFromTheBrokerAndATypeChangeRecomputesTheLine) {
  auto form = Shown<TFormShareTransaction>();
  NewNote(*form, "CN/7");
  Cell("Daily (Profit)");  // commodity, quantity and rate are passed over
  ASSERT_EQ(form->cxGrid1->currentIndex().column(), GridColumnOf(form->cxGrid1, "Amount"));
  Cell("1000");
  EXPECT_EQ(Due(*form), "1000.00 Due From Broker");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Rows("SELECT Gross, Net FROM trn_Share"), "-1000|1000");
  EXPECT_DOUBLE_EQ(BrokerLedger(), 1000);  // a debit: the broker owes it

  // A buy with charges turned into a futures loss loses them; a buy turned
  // into a sale takes the sale's total at once.
  TDataSet& lines = form->qDetail;
  lines.Append();
  lines["TypeID"].SetAsString("B");
  lines["Qty"].SetAsFloat(100);
  lines["Rate"].SetAsFloat(25.5);
  lines["BrokAmt"].SetAsFloat(10);
  lines["STTAmt"].SetAsFloat(2.55);
  EXPECT_DOUBLE_EQ(lines["Net"].AsFloat(), 2562.55);
  lines["TypeID"].SetAsString("S");
  EXPECT_DOUBLE_EQ(lines["Net"].AsFloat(), 2537.45);
  EXPECT_FALSE(lines["BrokAmt"].ReadOnly());
  lines["TypeID"].SetAsString("FL");
  EXPECT_EQ((std::vector<double>{lines["BrokAmt"].AsFloat(), lines["GSTAmt"].AsFloat(), lines["STTAmt"].AsFloat(),
                                 lines["Net"].AsFloat()}),
            (std::vector<double>{0, 0, 0, 2550}));
  EXPECT_TRUE(lines["BrokAmt"].ReadOnly());
  EXPECT_TRUE(lines["oItemID"].ReadOnly());
  Close(*form);
}

TEST_F(ShareTransaction, ANoteIsRefusedWithoutItsBrokerOutsideTheYearOrWithExpensesOfASideItHasNot) {
  auto form = Shown<TFormShareTransaction>();
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Insert);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelectPartyFirst, mrOk);
    form->cxGrid1->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == form->cmbParty; }));
  }
  EXPECT_EQ(form->qDetail.RecordCount(), 0);
  struct TCase {
    const char* what;
    QDate date;
    const char* type;
    const char* expense;
    const char* refusal;
  } cases[] = {
      {"a buy expense without a buy", QDate(2024, 9, 2), "S", "Add1", kBuyerDetailMissing},
      {"a sale expense without a sale", QDate(2024, 9, 2), "B", "Less2", kSalerDetailMissing},
      {"a day after the year", QDate(2025, 4, 1), "B", "", kInvalidDate},
  };
  form->qMain["PartyID"].SetAsInteger(broker);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    form->qMain["BillDate"].SetAsDate(c.date);
    for (const char* f : {"Add1", "Less2"}) form->qMain[f].SetAsFloat(0);
    if (*c.expense) form->qMain[c.expense].SetAsFloat(5);
    while (!form->qDetail.IsEmpty()) form->qDetail.Delete();
    form->qDetail.Append();
    form->qDetail["TypeID"].SetAsString(c.type);
    form->qDetail["oItemID"].SetAsInteger(infy);
    form->qDetail["Amount"].SetAsFloat(100);
    form->qDetail.Post();
    TExpectBoxes boxes;
    boxes.Expect("Sure To Save", mrOk).Expect(c.refusal, mrOk);
    form->actSave->trigger();
  }
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == form->cxBillDate; }));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Share"), "0");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_ShareDtl"), "0");
  Close(*form);
}

// An audited note stays as it is; a note a book opens may change only when the book allows it.
TEST_F(ShareTransaction, AnAuditedNoteIsNeitherChangedNorDeleted) {
  const long long audited = Note("2024-09-02", {{"B", infy, 10, 1000}}, 0, 0, 1);
  const std::string before = test::DatabaseDump(Data());
  auto form = Shown<TFormShareTransaction>();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{audited}}));
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  {
    TExpectBoxes boxes;
    boxes.Expect(kAuditedNoModify, mrOk);
    Type(form->EditRemark[1], "x");
  }
  form->ActBack->trigger();
  {
    TExpectBoxes boxes;
    boxes.Expect(kAuditedNoDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  Close(*form);

  Data().ExecSQL("UPDATE trn_Share SET IsAudit = 0");
  auto fromBook = Shown<TFormShareTransaction>(static_cast<int>(audited), false);
  fromBook->actEdit->trigger();
  {
    TExpectBoxes boxes;
    boxes.Expect("You Can Not Edit From Here", mrOk);
    Type(fromBook->EditRemark[1], "x");
  }
  EXPECT_FALSE(fromBook->btnBack->isVisible());
  Close(*fromBook);
}

// Enter on the note's row of the broker's ledger opens the note, which may change there.
TEST_F(ShareTransaction, TheBrokersLedgerOpensTheNote) {
  RegisterShareFormRunners();
  const long long note = Note("2024-09-02", {{"B", infy, 10, 1000}});
  auto ledger = TFormLedgerDetail::CreateForParty(nullptr, broker, FinYearStart, FinYearEnd, "LEDGER");
  TFormLedgerDetail& l = *ledger;
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  int row = -1;
  for (int r = 0; r < l.Grid.rowCount() && row < 0; ++r)
    if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == "SHAR") row = r;
  ASSERT_GE(row, 0);
  l.cxGridList->setFocus();
  l.cxGridList->setCurrentIndex(l.Grid.index(row, 1));
  bool opened = false;
  test::WhenDialogShows([&](QWidget* shown) {
    struct TClose {
      QWidget* dialog;
      ~TClose() { dialog->close(); }
    } closer{shown};
    auto* f = qobject_cast<TFormShareTransaction*>(shown);
    ASSERT_NE(f, nullptr);
    opened = true;
    ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
    EXPECT_EQ(f->qMain["mainID"].AsInteger(), note);
    EXPECT_TRUE(f->EditAllowed);
  });
  QTest::keyClick(l.cxGridList, Qt::Key_Return);
  EXPECT_TRUE(opened);
}

// Insert on the process page opens the account master from the broker's box
// and the commodity master elsewhere; what was added there is offered at once.
TEST_F(ShareTransaction, InsertOpensTheBrokersOrTheCommoditysMaster) {
  std::vector<std::string> opened;
  RegisterFormRunner("TFormPartyMaster", [&](QWidget*, const TLaunchArgs&) { opened.push_back("party"); });
  RegisterFormRunner("TFormCommodityMaster", [&](QWidget*, const TLaunchArgs&) {
    opened.push_back("commodity");
    Commodity("WIPRO");
  });
  auto form = Shown<TFormShareTransaction>();
  form->_EditSearch->setFocus();
  test::PressKey(Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  form->cmbParty->setFocus();
  test::PressKey(Qt::Key_Insert);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->EditRemark[0]->setFocus();
  test::PressKey(Qt::Key_Insert);
  EXPECT_EQ(opened, (std::vector<std::string>{"party", "commodity"}));
  EXPECT_EQ(form->qItem.RecordCount(), 2);
  RegisterShareFormRunners();
  Close(*form, false);
}

}  // namespace
}  // namespace tarn

