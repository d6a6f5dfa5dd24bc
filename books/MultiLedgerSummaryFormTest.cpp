// The statement of many receivable and payable accounts and the ledgers of
// many accounts printed in one run, over three parties in two groups: Anand
// Agencies with a sale before the period, one on its first day and a
// receipt; Bhavna Stores with an opening and nothing else; Ravi Traders with
// its opening, a sale, a purchase and a receipt. Chetan & Co. has nothing.
#include "books/MultiLedgerSummaryForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include "books/LedgerDetailForm.h"
#include "books/LedgerPrint.h"
#include "books/LedgerPrintFixture.h"
#include "books/MultiLedgerPrintForm.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PressKey;
using test::V;

// Each page's text of a PDF, blanks made single.
std::vector<QString> PageTexts(const fs::path& file) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None) << file;
  std::vector<QString> pages;
  for (int i = 0; i < pdf.pageCount(); ++i)
    pages.push_back(pdf.getAllText(i).text().replace(QRegularExpression("\\s+"), " "));
  return pages;
}

class ManyAccounts : public test::TLedgerPrintFixture {
 protected:
  void SetUp() override {
    TLedgerPrintFixture::SetUp();
    anand = Account("Anand Agencies", 1, 25);
    bhavna = Account("Bhavna Stores", 1, 25);
    chetan = Account("Chetan & Co.", 1, 25);
    Voucher("trn_Sale", {{"BillDate", V("2024-04-20")}, {"BillNo1", V("A0")}, {"PartyID", V(anand)},
                         {"Gross", V(500.0)}, {"Net", V(500.0)}});
    Voucher("trn_Sale", {{"BillDate", V("2024-05-01")}, {"BillNo1", V("A1")}, {"PartyID", V(anand)},
                         {"Gross", V(2000.0)}, {"Net", V(2000.0)}, {"Remark1", V("On the first day")}});
    PayRec("R", "GEN", "2024-07-15", "R7", anand, 1500.0, 1500.0);
    Opening(bhavna, 750, "Cr");
    System().ExecSQL("UPDATE mst_Firm SET PAN = 'AAACS1234F', EmailID = 'accounts@shreetraders.in' WHERE FirmID = 1");
  }
  // A row of the statement as the tests read it: "01/05 SALE Dr 2000 = 2500 Dr".
  static std::string Text(const TStatementRow& r) {
    if (r.Kind == TStatementRow::TKind::Separator) return "--";
    std::string out = r.LedgerDate.toString("dd/MM").toStdString() + " " + (r.Type.empty() ? "OPEN" : r.Type);
    if (r.Debit != 0) out += " Dr " + test::Figure(r.Debit);
    if (r.Credit != 0) out += " Cr " + test::Figure(r.Credit);
    out += " = " + test::Figure(std::fabs(r.Balance));
    if (r.Balance != 0) out += r.Balance > 0 ? " Dr" : " Cr";
    return out;
  }
  int anand = 0, bhavna = 0, chetan = 0;
  const QDate from{2024, 5, 1}, to{2025, 3, 31};
};

// The statement's rows, worked out by hand: the earlier sale in Anand's
// opening, the one of the first day a row; Bhavna's opening alone; Chetan
// left out; a separator before every block but the first.
TEST_F(ManyAccounts, TheStatementHasEachAccountsOpeningRowsAndRunningBalance) {
  const std::vector<std::string> accounts = StatementAccounts(Data(), 1, "");
  // The receivable and payable families only: neither the bank nor the rent.
  EXPECT_EQ(accounts, (std::vector<std::string>{std::to_string(anand), std::to_string(bhavna), std::to_string(chetan),
                                                std::to_string(ravi)}));
  std::vector<std::string> shown;
  for (const TStatementRow& r : BuildStatement(Data(), accounts, from, to)) shown.push_back(r.PartyName + " " + Text(r));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Anand Agencies 01/05 OPEN Dr 500 = 500 Dr",
                       "Anand Agencies 01/05 SALE Dr 2000 = 2500 Dr",
                       "Anand Agencies 15/07 RCPT Cr 1500 = 1000 Dr",
                       "Bhavna Stores --",
                       "Bhavna Stores 01/05 OPEN Cr 750 = 750 Cr",
                       "Ravi Traders --",
                       "Ravi Traders 01/05 OPEN Dr 151180 = 151180 Dr",
                       "Ravi Traders 10/05 PRCH Cr 236000 = 84820 Cr",
                       "Ravi Traders 01/06 RCPT Cr 1000 = 85820 Cr",
                   }));
  // The ticked accounts only.
  const auto one = BuildStatement(Data(), StatementAccounts(Data(), 1, std::to_string(ravi)), from, to);
  ASSERT_EQ(one.size(), 3u);
  EXPECT_EQ(one.front().Kind, TStatementRow::TKind::Opening);  // no separator before the first block
  EXPECT_EQ(one.front().Description, "* Opening Balance *");
  EXPECT_EQ(one[1].Description, "Bill No.<b>P1</b>   ");  // the number, then the three remarks
}

// Each kind of voucher says in its particulars what its kind tells: how a
// receipt or payment was made and which bills it settled, which bill a return
// is against, an internal journal's account, a journal's other account.
TEST_F(ManyAccounts, EachRowsParticularsTellWhatItsKindOfVoucherTells) {
  const int eshwar = Account("Eshwar Mills", 1, 25), kasar = Account("Kasar A/c.", 1, 30);
  const long long bill = Voucher("trn_Sale", {{"BillDate", V("2024-06-02")}, {"BillNo1", V("E1")},
                                              {"PartyID", V(eshwar)}, {"Gross", V(5000.0)}, {"Net", V(5000.0)},
                                              {"Remark1", V("Yarn <40s>")}, {"Remark2", V("lot 7")}});
  Voucher("trn_Sale", {{"BillDate", V("2024-06-09")}, {"BillNo1", V("ER1")}, {"Flag", V("R")},
                       {"PartyID", V(eshwar)}, {"Gross", V(200.0)}, {"Net", V(200.0)}, {"oBillNo", V("E1")},
                       {"oBillDate", V("2024-06-02")}});
  const long long receipt = PayRec("R", "GEN", "2024-06-20", "R9", eshwar, 3000.0, 3000.0,
                                   {{"ChqNo", V("004417")}, {"ChqDate", V("2024-06-19")}, {"INJV_Amt", V(-25.0)},
                                    {"INJV_AC", V(kasar)}});
  Row("trn_PayRecAdj", {{"ParentID", V(receipt)}, {"TypeID", V("Adjustment")}, {"ModuleName", V("SALE")},
                        {"ModuleID", V(bill)}, {"ModuleNo", V("E1")}, {"Amount", V(3025.0)}});
  Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-06-25")}, {"SrNo1", V("P4")},
                         {"BankCashID", V(CashAccountID)}, {"PartyID", V(eshwar)}, {"Amount", V(100.0)},
                         {"Net", V(100.0)}});
  const long long jv = Voucher("trn_Jrnl", {{"TrDate", V("2024-06-30")}, {"SrNo", V(12)}, {"InvTypeID", V("JRNL")},
                                            {"Remark1", V("Rate difference")}});
  Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"Type", V("D")}, {"PartyID", V(kasar)}, {"Debit", V(40.0)}});
  Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"Type", V("D")}, {"PartyID", V(eshwar)}, {"Credit", V(40.0)}});
  std::vector<std::string> shown;
  for (const TStatementRow& r : BuildStatement(Data(), {std::to_string(eshwar)}, from, to))
    shown.push_back(r.Type + " " + r.Description);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       " * Opening Balance *",
                       "SALE Bill no.<b>E1</b> Yarn &lt;40s&gt; lot 7 ",
                       "SRET Bill no.<b>ER1</b> against Bill No.<b>E1</b>, Dated : <b>02/06/2024</b>   ",
                       "RCPT Voucher No.<b>R9</b>, Cheque No.<b>004417</b>, dated <b>19/06/2024</b>    "
                       "Adjusted against bill : E1",
                       "RCPT Kasar A/c.",
                       "PYMT Voucher No.<b>P4</b>, Cash Payment    ",
                       "JRNL Sr.No.<b>12</b> Kasar A/c. Rate difference  ",
                   }));
}

// An account whose vouchers all lie before the period and net to nothing is
// still listed: its opening row of nil, and a closing of nil.
TEST_F(ManyAccounts, AnAccountWhoseEarlierVouchersNetToNothingIsListedWithItsNilOpening) {
  const int dinesh = Account("Dinesh Traders", 1, 25);
  Voucher("trn_Sale", {{"BillDate", V("2024-04-10")}, {"BillNo1", V("D1")}, {"PartyID", V(dinesh)},
                       {"Gross", V(800.0)}, {"Net", V(800.0)}});
  PayRec("R", "GEN", "2024-04-25", "R2", dinesh, 800.0, 800.0);
  std::vector<std::string> shown;
  for (const TStatementRow& r : BuildStatement(Data(), StatementAccounts(Data(), 1, ""), from, to))
    if (r.PartyID == dinesh || r.PartyID == chetan) shown.push_back(r.PartyName + " " + Text(r));
  // Chetan, with no opening and no voucher, is still left out.
  EXPECT_EQ(shown, (std::vector<std::string>{"Dinesh Traders --", "Dinesh Traders 01/05 OPEN = 0"}));

  // Printed from the dialog: the block between Bhavna's and Ravi's, nil throughout.
  TFormMultiLedgerSummary d(nullptr, QDate(2025, 3, 31));
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.cxDateFrom->setDate(from);
  Press(d.cxButton1);
  ASSERT_FALSE(d.LastPrint.empty());
  const QString text = test::PdfText(d.LastPrint);
  const qsizetype at = text.indexOf("Dinesh Traders");
  ASSERT_GE(at, 0) << text.toStdString();
  EXPECT_GT(at, text.indexOf("Bhavna Stores"));
  EXPECT_LT(at, text.indexOf("Ravi Traders"));
  const QString block = text.mid(at, text.indexOf("Ravi Traders") - at);
  for (const char* part : {"01/05/2024 * Opening Balance * -- -- --", "* Closing Balance * 0.00 0.00 0.00"})
    EXPECT_TRUE(block.contains(part)) << part << "\n in: " << block.toStdString();
  EXPECT_FALSE(block.contains("D1"));
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == &d; }));
}

// Each block says what the account's own ledger screen says, row for row.
TEST_F(ManyAccounts, EachBlockEqualsTheAccountsOwnLedgerScreen) {
  const std::vector<std::string> accounts = StatementAccounts(Data(), 1, "");
  const std::vector<TStatementRow> statement = BuildStatement(Data(), accounts, from, to);
  for (int party : {anand, bhavna, ravi}) {
    SCOPED_TRACE(party);
    std::vector<const TStatementRow*> block;
    for (const TStatementRow& r : statement)
      if (r.PartyID == party && r.Kind != TStatementRow::TKind::Separator) block.push_back(&r);
    auto screen = TFormLedgerDetail::CreateForParty(nullptr, party, from, to, "LEDGER");
    // The screen shows the opening in its strip above the grid, the closing under it.
    const TLedgerFooter& f = screen->Book.Footer;
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.front()->Kind, TStatementRow::TKind::Opening);
    auto shown = [](double amount) { return amount == 0 ? std::string() : DisplayMoney(amount); };
    EXPECT_EQ(shown(block.front()->Debit), f.OpDebit);
    EXPECT_EQ(shown(block.front()->Credit), f.OpCredit);
    EXPECT_EQ(screen->EditOp_Debit->text().toStdString(), f.OpDebit);
    const std::vector<const TBookRow*> rows = screen->Book.Visible();
    ASSERT_EQ(block.size(), rows.size() + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
      const TBookRow& l = *rows[i];
      const TStatementRow& s = *block[i + 1];
      EXPECT_EQ(s.LedgerDate, l.TrDate) << i;
      EXPECT_EQ(s.Type, l.Type) << i;
      EXPECT_DOUBLE_EQ(s.Debit, l.Debit) << i;
      EXPECT_DOUBLE_EQ(s.Credit, l.Credit) << i;
      EXPECT_DOUBLE_EQ(std::fabs(s.Balance), l.Balance) << i;
      EXPECT_EQ(s.Balance > 0 ? "Dr" : s.Balance < 0 ? "Cr" : "", l.bDrCr) << i;
    }
    EXPECT_EQ(DisplayMoney(std::fabs(block.back()->Balance)), f.ClBalance);
    EXPECT_EQ(block.back()->Balance > 0 ? "Dr" : "Cr", f.ClDrCr);
  }
}

// The dialog offers the receivable and payable accounts; Preview prints the
// statement through the report printer, one block per account; a choice that
// leaves none says so and prints nothing.
TEST_F(ManyAccounts, TheStatementPrintsFromItsDialog) {
  TFormMultiLedgerSummary d(nullptr, QDate(2025, 3, 31));
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(d.windowTitle(), "Ledger");
  EXPECT_FALSE(d.GrpBox_PartyGroup->isVisible());
  d.cxDateFrom->setDate(from);
  d.CmbParty->setFocus();
  PressKey(Qt::Key_Down);
  ASSERT_EQ(d.CmbParty->currentText(), "Selected");
  std::vector<std::string> offered;
  TQuery& list = d.Selection.qParty;
  for (list.First(); !list.Eof(); list.Next()) offered.push_back(list["mainName"].AsString());
  EXPECT_EQ(offered, (std::vector<std::string>{"Anand Agencies", "Bhavna Stores", "Chetan & Co.", "Ravi Traders"}));
  // Nothing ticked: every account of the families.
  {
    test::TExpectBoxes none;
    Press(d.cxButton1);
  }
  ASSERT_FALSE(d.LastPrint.empty());
  EXPECT_EQ(d.LastPrint.filename(), "MLEDGER.PDF");
  const QString text = test::PdfText(d.LastPrint);
  for (const char* part :
       {"Shree Traders", "PAN : AAACS1234F, EmailID : accounts@shreetraders.in", "LEDGER REPORT", "Period : 01/05/2024 To 31/03/2025", "Anand Agencies",
        "Date Type Particulars Credit Debit Balance", "01/05/2024 * Opening Balance * -- 500.00 500.00 Dr",
        "01/05/2024 SALE Bill no.A1 On the first day -- 2000.00 2500.00 Dr",
        "15/07/2024 RCPT Voucher No.R7, Bank Receipt 1500.00 -- 1000.00 Dr", "* Closing Balance * 1500.00 2500.00 1000.00 Dr",
        "Bhavna Stores", "* Closing Balance * 750.00 0.00 750.00 Cr", "Ravi Traders",
        "* Closing Balance * 237000.00 151180.00 85820.00 Cr"})
    EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
  for (const char* part : {"Chetan", "HDFC Bank Date", "Rent"}) EXPECT_FALSE(text.contains(part)) << part;
  EXPECT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == &d; }));

  // Chetan alone has nothing to print.
  ASSERT_TRUE(list.Locate("mainName", {TValue{std::string("Chetan & Co.")}}));
  TickAndFindNothingToPrint(d.cxGridList, d.cxButton1);
  EXPECT_TRUE(d.LastPrint.empty());
  EXPECT_TRUE(d.LedgerTable.empty());
  test::SaveScreen(&d, "TFormMultiLedgerSummary");
}

// The ledgers of the two groups in one PDF, in both layouts: every party on
// a page of its own with its closing balance; Chetan, with nothing, prints nothing.
TEST_F(ManyAccounts, TheLedgersOfTheChosenGroupsPrintEachPartyOnItsOwnPage) {
  TFormMultiLedgerPrint d(nullptr, QDate(2025, 3, 31));
  d.SelectAccountGroups({25, 27});
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  struct Case {
    const char* layout;
    const char* file;
    std::vector<std::pair<const char*, const char*>> pages;  // the party, its closing
  } cases[] = {
      {"Vertical", "LEDGER.PDF",
       {{"Anand Agencies", "1000.00 DR Closing Balance"},
        {"Bhavna Stores", "750.00 CR Closing Balance"},
        {"Ravi Traders", "85820.00 CR Closing Balance"}}},
      {"Horizontal", "LEDGER_H.PDF",
       {{"Anand Agencies", "1000.00 Dr"}, {"Bhavna Stores", "750.00 Cr"}, {"Ravi Traders", "85820.00 Cr"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    d.CmbFormat->setFocus();
    PressKey(c.layout == std::string("Vertical") ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(d.CmbFormat->currentText(), c.layout);
    Press(d.cxButton1);
    ASSERT_EQ(d.LastPrint.filename(), c.file);
    const std::vector<QString> pages = PageTexts(d.LastPrint);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_TRUE(pages[p].contains(QString("Account Statement for ") + c.pages[p].first)) << pages[p].toStdString();
      EXPECT_TRUE(pages[p].contains(c.pages[p].second)) << c.pages[p].second << "\n in: " << pages[p].toStdString();
      for (size_t other = 0; other < pages.size(); ++other)
        if (other != p) {
          EXPECT_FALSE(pages[p].contains(c.pages[other].first)) << p;
        }
    }
    EXPECT_FALSE(pages.front().contains("Chetan"));
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == &d; }));
  }
  // Setup opens the options of the ledger only, owned by the dialog.
  int category = 0;
  QWidget* owner = nullptr;
  RegisterFormRunner("TFormSetup", [&](QWidget* o, const TLaunchArgs& args) {
    owner = o;
    category = args.Number;
  });
  Press(d.btnSetup);
  ClearFormRunners();
  EXPECT_EQ(category, 5);
  EXPECT_EQ(owner, &d);
}

}  // namespace
}  // namespace tarn
