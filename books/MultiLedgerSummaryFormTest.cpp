// The statement of many receivable and payable accounts and the ledgers of
// many accounts printed in one run, over three parties in two groups: Anand
// Agencies with a sale before the period, one on its first day and a
// receipt; Bhavna Stores with an opening and nothing else; Ravi Traders with
// its opening, a sale, a purchase and a receipt. Chetan & Co. has nothing.
// These bills name no book, so each counts as its Flag says.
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
  // The firm's heading and the period, and no account's block.
  static void ExpectHeadingWithoutBlocks(const QString& text) {
    for (const char* part : {"Shree Traders", "LEDGER REPORT", "Period : 01/05/2024 To 31/03/2025"})
      EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
    for (const char* part : {"Particulars", "Opening Balance", "Closing Balance", "Chetan", "Anand"})
      EXPECT_FALSE(text.contains(part)) << part << "\n in: " << text.toStdString();
  }
  // The shown dialog with the From date of the tests.
  void Open(TFormMultiLedgerSummary& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.cxDateFrom->setDate(from);
  }
  // The account list set to "Selected" and the named accounts ticked, by keys.
  static void Tick(TFormMultiLedgerSummary& d, const std::vector<std::string>& names) {
    d.CmbParty->setFocus();
    PressKey(Qt::Key_Down);
    ASSERT_EQ(d.CmbParty->currentText(), "Selected");
    for (const std::string& name : names) {
      ASSERT_TRUE(d.Selection.qParty.Locate("mainName", {TValue{name}})) << name;
      d.cxGridList->setFocus();
      PressKey(Qt::Key_Space);
    }
  }
  long long BookOf(const char* head) {
    return ValueToInteger(
        Data().Scalar("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND HeadCode = :h", {{":h", V(head)}}));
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
// is against, an internal journal's account, a journal's number and remarks.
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
                       "JRNL Sr.No.<b>12</b> Rate difference  ",
                   }));
}

// A debtor and a supplier on one day, 10/08/2024, with the shipping agency
// that cleared the supplier's import; stored in an order unlike the day's,
// which follows the kinds. Worked by hand:
//   Gopal Textiles, opening 5000 Dr: credit sale S5 +4000 = 9000; cash sale
//   C1 +1000 = 10000; its cash return CR1 -300 = 9700 and the cash paid back
//   +300 = 10000; receipt R5 -2000 = 8000; C1's cash received -1000 = 7000;
//   journal 7 -500 = 6500 Dr. Debits 5000+4000+1000+300 = 10300, credits
//   300+2000+1000+500 = 3800: what he owes, 5000+4000-2000-500.
//   Hari Impex, opening 10000 Cr: import IM1 of Net 64000 less the IGST 9000
//   and duty 5000 the agency paid, -50000 = 60000 Cr; cash return PR1 +1200 =
//   58800; payment P5 +20000 = 38800; PR1's cash received back -1200 = 40000;
//   journal 7 +500 = 39500 Cr. Credits 10000+50000+1200 = 61200, debits
//   1200+20000+500 = 21700: what is owed him, 10000+50000-20000-500.
//   Sea Link Shipping, no opening: IM1's 9000+5000 = 14000 Cr.
TEST_F(ManyAccounts, ADebtorsAndASuppliersDayGiveEachVoucherItsRowsInTheOrderOfTheirKinds) {
  const int gopal = Account("Gopal Textiles", 1, 25), hari = Account("Hari Impex", 1, 27),
            seaLink = Account("Sea Link Shipping", 1, 27);
  Opening(gopal, 5000, "Dr");
  Opening(hari, 10000, "Cr");
  const char* day = "2024-08-10";
  const long long jv = Voucher(
      "trn_Jrnl", {{"TrDate", V(day)}, {"SrNo", V(7)}, {"InvTypeID", V("JRNL")}, {"Remark1", V("Rate difference")}});
  Row("trn_JrnlDtl",
      {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Dr")}, {"PartyID", V(hari)}, {"Debit", V(500.0)}});
  Row("trn_JrnlDtl",
      {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Cr")}, {"PartyID", V(gopal)}, {"Credit", V(500.0)}});
  PayRec("P", "GEN", day, "P5", hari, 20000.0, 20000.0, {{"ChqNo", V("112233")}, {"ChqDate", V("2024-08-09")}});
  PayRec("R", "GEN", day, "R5", gopal, 2000.0, 2000.0);
  Voucher("trn_Purc", {{"BillDate", V(day)},
                       {"BillNo1", V("PR1")},
                       {"BookID", V(BookOf("PRET"))},
                       {"Flag", V("R")},
                       {"DrCr", V("Cash")},
                       {"PartyID", V(hari)},
                       {"Gross", V(1200.0)},
                       {"Net", V(1200.0)}});
  Voucher("trn_Sale", {{"BillDate", V(day)},
                       {"BillNo1", V("CR1")},
                       {"BookID", V(BookOf("SRET"))},
                       {"Flag", V("R")},
                       {"DrCr", V("Cash")},
                       {"PartyID", V(gopal)},
                       {"Gross", V(300.0)},
                       {"Net", V(300.0)},
                       {"oBillNo", V("C1")},
                       {"oBillDate", V(day)}});
  Voucher("trn_Purc", {{"BillDate", V(day)},
                       {"BillNo1", V("IM1")},
                       {"BookID", V(BookOf("PURC"))},
                       {"Flag", V("P")},
                       {"DrCr", V("Debit")},
                       {"InvTypeID", V("IMP")},
                       {"PartyID", V(hari)},
                       {"ShippingID", V(seaLink)},
                       {"Amount", V(50000.0)},
                       {"Gross", V(50000.0)},
                       {"IGST", V(9000.0)},
                       {"CDuty", V(5000.0)},
                       {"Net", V(64000.0)}});
  Voucher("trn_Sale", {{"BillDate", V(day)},
                       {"BillNo1", V("S5")},
                       {"BookID", V(BookOf("SALE"))},
                       {"Flag", V("S")},
                       {"DrCr", V("Debit")},
                       {"PartyID", V(gopal)},
                       {"Gross", V(4000.0)},
                       {"Net", V(4000.0)}});
  Voucher("trn_Sale", {{"BillDate", V(day)},
                       {"BillNo1", V("C1")},
                       {"BookID", V(BookOf("SALE"))},
                       {"Flag", V("S")},
                       {"DrCr", V("Cash")},
                       {"PartyID", V(gopal)},
                       {"Gross", V(1000.0)},
                       {"Net", V(1000.0)}});

  const std::string ids = std::to_string(gopal) + "," + std::to_string(hari) + "," + std::to_string(seaLink);
  std::vector<std::string> shown;
  for (const TStatementRow& r : BuildStatement(Data(), StatementAccounts(Data(), 1, ids), from, to))
    shown.push_back(r.PartyName + " " + Text(r) +
                    (r.Kind == TStatementRow::TKind::Voucher ? " " + std::to_string(r.SeqNo) : ""));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Gopal Textiles 01/05 OPEN Dr 5000 = 5000 Dr",
                       "Gopal Textiles 10/08 SALE Dr 4000 = 9000 Dr 3",
                       "Gopal Textiles 10/08 SALE Dr 1000 = 10000 Dr 3",
                       "Gopal Textiles 10/08 SRET Cr 300 = 9700 Dr 5",
                       "Gopal Textiles 10/08 CPAY Dr 300 = 10000 Dr 7",
                       "Gopal Textiles 10/08 RCPT Cr 2000 = 8000 Dr 8",
                       "Gopal Textiles 10/08 CREC Cr 1000 = 7000 Dr 9",
                       "Gopal Textiles 10/08 JRNL Cr 500 = 6500 Dr 9",
                       "Hari Impex --",
                       "Hari Impex 01/05 OPEN Cr 10000 = 10000 Cr",
                       "Hari Impex 10/08 PRCH Cr 50000 = 60000 Cr 2",
                       "Hari Impex 10/08 PRET Dr 1200 = 58800 Cr 4",
                       "Hari Impex 10/08 PYMT Dr 20000 = 38800 Cr 6",
                       "Hari Impex 10/08 CREC Cr 1200 = 40000 Cr 9",
                       "Hari Impex 10/08 JRNL Dr 500 = 39500 Cr 9",
                       "Sea Link Shipping --",
                       "Sea Link Shipping 01/05 OPEN = 0",
                       "Sea Link Shipping 10/08 PRCH Cr 14000 = 14000 Cr 2",
                   }));

  // Printed from the dialog, the three ticked: each row's particulars, and
  // the closing totals (credit, debit, balance) of each block.
  TFormMultiLedgerSummary d(nullptr, QDate(2025, 3, 31));
  Open(d);
  Tick(d, {"Gopal Textiles", "Hari Impex", "Sea Link Shipping"});
  {
    test::TExpectBoxes none;
    Press(d.cxButton1);
  }
  ASSERT_FALSE(d.LastPrint.empty());
  const QString text = test::PdfText(d.LastPrint);
  qsizetype at = 0;
  for (const char* part : {"Gopal Textiles",
                           "01/05/2024 * Opening Balance * -- 5000.00 5000.00 Dr",
                           "10/08/2024 SALE Bill no.S5 -- 4000.00 9000.00 Dr",
                           "10/08/2024 SALE Bill no.C1 -- 1000.00 10000.00 Dr",
                           "10/08/2024 SRET Bill no.CR1 against Bill No.C1, Dated : 10/08/2024 300.00 -- 9700.00 Dr",
                           "10/08/2024 CPAY Cash Payment, Bill no.CR1 -- 300.00 10000.00 Dr",
                           "10/08/2024 RCPT Voucher No.R5, Bank Receipt 2000.00 -- 8000.00 Dr",
                           "10/08/2024 CREC Cash Receipt, Bill no.C1 1000.00 -- 7000.00 Dr",
                           "10/08/2024 JRNL Sr.No.7 Rate difference 500.00 -- 6500.00 Dr",
                           "* Closing Balance * 3800.00 10300.00 6500.00 Dr",
                           "Hari Impex",
                           "01/05/2024 * Opening Balance * 10000.00 -- 10000.00 Cr",
                           "10/08/2024 PRCH Bill No.IM1 50000.00 -- 60000.00 Cr",
                           "10/08/2024 PRET Bill no.PR1 -- 1200.00 58800.00 Cr",
                           "10/08/2024 PYMT Voucher No.P5, Cheque No.112233, dated 09/08/2024 -- 20000.00 38800.00 Cr",
                           "10/08/2024 CREC Cash Receipt, Bill no.PR1 1200.00 -- 40000.00 Cr",
                           "10/08/2024 JRNL Sr.No.7 Rate difference -- 500.00 39500.00 Cr",
                           "* Closing Balance * 61200.00 21700.00 39500.00 Cr",
                           "Sea Link Shipping",
                           "10/08/2024 PRCH Bill No.IM1 14000.00 -- 14000.00 Cr",
                           "* Closing Balance * 14000.00 0.00 14000.00 Cr"}) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << part << "\n after: " << text.mid(at).toStdString();
    if (found >= 0) at = found + QString(part).size();
  }
  EXPECT_FALSE(text.contains("64000")) << text.toStdString();
}

// Every other source of the statement, a case each on an account of its own,
// all on 05/09/2024: the rows' kinds, their order within the day, the amounts
// each posts and the particulars.
TEST_F(ManyAccounts, EachSourceGivesItsRowsByTheStatementsOwnRules) {
  struct Case {
    const char* what;
    std::function<void(int account, int other)> store;
    std::vector<std::string> rows;  // "Name TYPE seq Dr|Cr amount particulars", the opening left out
  } cases[] = {
      // Buys 10000 + expense 50; F & O loss 200; sells 4000 - expense 20; daily profit 300; the nil daily loss
      // and F & O profit give no row.
      {"a contract note",
       [&](int broker, int) {
         const long long note = Voucher("trn_Share", {{"BillNo", V("N1")},
                                                      {"BillDate", V("2024-09-05")},
                                                      {"PartyID", V(broker)},
                                                      {"Add1", V(50.0)},
                                                      {"Less1", V(20.0)},
                                                      {"Remark1", V("Nifty")}});
         for (auto [type, net] : {std::pair{"B", 10000.0}, {"S", 4000.0}, {"DL", 0.0}, {"DP", 300.0}, {"FL", 200.0}})
           Row("trn_ShareDtl", {{"ParentID", V(note)}, {"TypeID", V(type)}, {"Net", V(net)}});
       },
       {"A SBUY 2 Cr 10050 Bill No.<b>N1</b> Nifty  ", "A SBUY 2 Cr 200 Bill No.<b>N1</b> Nifty  ",
        "A SSAL 3 Dr 3980 Bill No.<b>N1</b> Nifty  ", "A SSAL 3 Dr 300 Bill No.<b>N1</b> Nifty  "}},
      {"a one-line other inward supply",
       [&](int supplier, int expense) {
         Voucher("trn_OIS", {{"BillNo", V("OI-1")},
                             {"BillDate", V("2024-09-05")},
                             {"CreditID", V(supplier)},
                             {"DebitID", V(expense)},
                             {"Gross", V(1000.0)},
                             {"IGST", V(180.0)},
                             {"Net", V(1180.0)}});
       },
       {"A OIS 2 Cr 1180 Bill No.<b>OI-1</b>"}},
      // M1's round-off 0.4 on its first line: 590 + 0.4; M2 has no line, its round-off alone.
      {"a multi-line other inward supply",
       [&](int supplier, int expense) {
         const long long bill = Voucher("trn_OI", {{"BillNo1", V("M1")},
                                                   {"BillDate", V("2024-09-05")},
                                                   {"PartyID", V(supplier)},
                                                   {"ROff", V(0.4)},
                                                   {"Net", V(945.0)}});
         for (double net : {590.0, 354.6})
           Row("trn_OIDtl", {{"ParentID", V(bill)}, {"DebitID", V(expense)}, {"Net", V(net)}});
         Voucher("trn_OI", {{"BillNo1", V("M2")},
                            {"BillDate", V("2024-09-05")},
                            {"PartyID", V(supplier)},
                            {"ROff", V(0.25)},
                            {"Net", V(0.25)}});
       },
       {"A OISM 2 Cr 590.4 Bill No.<b>M1</b>", "A OISM 2 Cr 354.6 Bill No.<b>M1</b>",
        "A OISM 2 Cr 0.25 Bill No.<b>M2</b>"}},
      {"an other outward supply",
       [&](int debtor, int income) {
         Voucher("trn_OOS", {{"BillNo1", V(5)},
                             {"BillNo", V("OOS-5")},
                             {"BillDate", V("2024-09-05")},
                             {"DebitID", V(debtor)},
                             {"CreditID", V(income)},
                             {"Gross", V(2000.0)},
                             {"Net", V(2360.0)}});
       },
       {"A OOS 3 Dr 2360 Bill no.<b>5</b>"}},
      // Cash in any case of letters.
      {"cash job work and service bills",
       [&](int party, int) {
         Voucher("trn_Srv", {{"BillNo1", V("V1")},
                             {"BillDate", V("2024-09-05")},
                             {"PartyID", V(party)},
                             {"DrCr", V("cash")},
                             {"Net", V(450.0)}});
         Voucher("trn_Job", {{"BillNo1", V("J1")},
                             {"BillDate", V("2024-09-05")},
                             {"PartyID", V(party)},
                             {"DrCr", V("Cash")},
                             {"Net", V(700.0)}});
       },
       {"A JOBW 3 Dr 700 Bill no.<b>J1</b>   ", "A SERV 3 Dr 450 Bill no.<b>V1</b>   ",
        "A CREC 9 Cr 450 Cash Receipt, Bill no.<b>V1</b>   ", "A CREC 9 Cr 700 Cash Receipt, Bill no.<b>J1</b>   "}},
      {"a cash purchase",
       [&](int supplier, int) {
         Voucher("trn_Purc", {{"BillNo1", V("P9")},
                              {"BillDate", V("2024-09-05")},
                              {"BookID", V(BookOf("PURC"))},
                              {"Flag", V("P")},
                              {"PartyID", V(supplier)},
                              {"DrCr", V("Cash")},
                              {"Net", V(800.0)}});
       },
       {"A PRCH 2 Cr 800 Bill No.<b>P9</b>   ", "A CPAY 7 Dr 800 Cash Payment, Bill no.<b>P9</b>   "}},
      // The supplier takes back Amount + ROff, 5000 - 0.5; the agency gives back IGST 900 + duty 500.
      {"an import return",
       [&](int supplier, int agency) {
         Voucher("trn_Purc", {{"BillNo1", V("IR1")},
                              {"BillDate", V("2024-09-05")},
                              {"BookID", V(BookOf("PRET"))},
                              {"Flag", V("R")},
                              {"InvTypeID", V("IMP")},
                              {"PartyID", V(supplier)},
                              {"ShippingID", V(agency)},
                              {"DrCr", V("Debit")},
                              {"Amount", V(5000.0)},
                              {"ROff", V(-0.5)},
                              {"IGST", V(900.0)},
                              {"CDuty", V(500.0)},
                              {"Net", V(6399.5)}});
       },
       {"A PRET 4 Dr 4999.5 Bill no.<b>IR1</b>   ", "B PRET 4 Dr 1400 Bill no.<b>IR1</b>   "}},
      {"a sale return without a book, told by its Flag",
       [&](int party, int) {
         Voucher("trn_Sale", {{"BillNo1", V("X1")},
                              {"BillDate", V("2024-09-05")},
                              {"Flag", V("R")},
                              {"PartyID", V(party)},
                              {"DrCr", V("Debit")},
                              {"Net", V(250.0)}});
       },
       {"A SRET 5 Cr 250 Bill no.<b>X1</b>   "}},
      // A GST-era receipt takes its Net and the one code; a payment's internal journal to no account.
      {"a GST-era receipt and a payment with its internal journal",
       [&](int party, int) {
         PayRec("R", "GST", "2024-09-05", "G1", party, 1000.0, 1180.0, {{"TaxType", V("GST")}});
         PayRec("P", "GEN", "2024-09-05", "P2", party, 500.0, 500.0, {{"INJV_Amt", V(30.0)}});
       },
       {"A PYMT 6 Dr 500 Voucher No.<b>P2</b>, Bank Payment    ", "A PYMT 6 Cr 30 Internal Journal",
        "A RCPT 8 Cr 1180 Voucher No.<b>G1</b>, Bank Receipt    "}},
      // The side by direction, kind and IsRev: outward D, C Yes debit, C No credit; inward D, C Yes credit, C No debit.
      {"GST notes",
       [&](int party, int other) {
         int n = 0;
         for (auto [dir, type, rev] : {std::tuple{"Outward", "D", "No"},
                                       {"Outward", "C", "Yes"},
                                       {"Outward", "C", "No"},
                                       {"Inward", "D", "No"},
                                       {"Inward", "C", "Yes"},
                                       {"Inward", "C", "No"}}) {
           ++n;
           Voucher("trn_Adv", {{"Type", V(type)},
                               {"BillNo", V(("N" + std::to_string(n)).c_str())},
                               {"AdvDate", V("2024-09-05")},
                               {"PartyID", V(party)},
                               {"OppAccID", V(other)},
                               {"Net", V(100.0 + n)},
                               {"IsReturn", V(dir)},
                               {"IsRev", V(rev)}});
         }
       },
       {"A GSTD 6 Dr 101 Voucher No.<b>N1</b>", "A GSTC 6 Dr 102 Voucher No.<b>N2</b>",
        "A GSTC 6 Cr 103 Voucher No.<b>N3</b>", "A GSTD 6 Cr 104 Voucher No.<b>N4</b>",
        "A GSTC 6 Cr 105 Voucher No.<b>N5</b>", "A GSTC 6 Dr 106 Voucher No.<b>N6</b>"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    const int a = Account("A" + std::to_string(n), 1, 25), b = Account("B" + std::to_string(n), 1, 27);
    c.store(a, b);
    std::vector<std::string> shown;
    for (const TStatementRow& r : BuildStatement(Data(), {std::to_string(a), std::to_string(b)}, from, to)) {
      if (r.Kind != TStatementRow::TKind::Voucher) continue;
      EXPECT_EQ(r.LedgerDate, QDate(2024, 9, 5));
      shown.push_back(r.PartyName.substr(0, 1) + " " + r.Type + " " + std::to_string(r.SeqNo) +
                      (r.Debit != 0 ? " Dr " + test::Figure(r.Debit) : "") +
                      (r.Credit != 0 ? " Cr " + test::Figure(r.Credit) : "") + " " + r.Description);
    }
    EXPECT_EQ(shown, c.rows);
  }
}

// A second Anand Agencies, with a sale of 300 on 10/06/2024 between the first
// one's sale and receipt: each account keeps its block and its own balance.
TEST_F(ManyAccounts, TwoAccountsOfOneNameKeepABlockEach) {
  const int other = Account("Anand Agencies", 1, 25);
  Voucher("trn_Sale", {{"BillDate", V("2024-06-10")},
                       {"BillNo1", V("B1")},
                       {"PartyID", V(other)},
                       {"Gross", V(300.0)},
                       {"Net", V(300.0)}});
  std::vector<std::string> shown;
  for (const TStatementRow& r : BuildStatement(Data(), {std::to_string(other), std::to_string(anand)}, from, to))
    shown.push_back(std::to_string(r.PartyID == anand ? 1 : 2) + " " + Text(r));
  EXPECT_EQ(shown, (std::vector<std::string>{"1 01/05 OPEN Dr 500 = 500 Dr", "1 01/05 SALE Dr 2000 = 2500 Dr",
                                             "1 15/07 RCPT Cr 1500 = 1000 Dr", "2 --", "2 01/05 OPEN = 0",
                                             "2 10/06 SALE Dr 300 = 300 Dr"}));
}

// With no receivable or payable account in the firm the statement has no
// block: Preview prints the heading alone and says nothing.
TEST_F(ManyAccounts, AnEmptyAccountListPrintsTheReportWithoutBlocksAndNoMessage) {
  for (const std::string& id : StatementAccounts(Data(), 1, ""))
    Data().Execute("UPDATE mst_Party SET PartyGroupID = 30 WHERE mainID = :id", {{":id", V(std::stoi(id))}});
  ASSERT_TRUE(StatementAccounts(Data(), 1, "").empty());
  EXPECT_TRUE(BuildStatement(Data(), {}, from, to).empty());
  TFormMultiLedgerSummary d(nullptr, QDate(2025, 3, 31));
  Open(d);
  EXPECT_TRUE(d.Selection.qParty.IsEmpty());
  {
    test::TExpectBoxes none;
    Press(d.cxButton1);
  }
  EXPECT_TRUE(d.LedgerTable.empty());
  ASSERT_FALSE(d.LastPrint.empty());
  ExpectHeadingWithoutBlocks(test::PdfText(d.LastPrint));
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

// For credit bills and receipts through the bank, each block says what the
// account's own ledger screen says, row for row.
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
// lists none prints the heading alone and says nothing.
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

  // Chetan alone has no block to print.
  ASSERT_TRUE(list.Locate("mainName", {TValue{std::string("Chetan & Co.")}}));
  const fs::path first = d.LastPrint;
  fs::remove(first);
  d.cxGridList->setFocus();
  PressKey(Qt::Key_Space);
  {
    test::TExpectBoxes none;
    Press(d.cxButton1);
  }
  EXPECT_TRUE(d.LedgerTable.empty());
  ASSERT_EQ(d.LastPrint, first);
  ExpectHeadingWithoutBlocks(test::PdfText(d.LastPrint));
  test::SaveScreen(&d, "TFormMultiLedgerSummary");
}

// The ledgers of the two groups in one PDF, in both layouts: the parties one
// after another, each with its closing balance; Chetan, with nothing, prints nothing.
TEST_F(ManyAccounts, TheLedgersOfTheChosenGroupsPrintThePartiesOneAfterAnother) {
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
       {{"Anand Agencies", "1000.00Dr"}, {"Bhavna Stores", "750.00Cr"}, {"Ravi Traders", "85820.00Cr"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    d.CmbFormat->setFocus();
    PressKey(c.layout == std::string("Vertical") ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(d.CmbFormat->currentText(), c.layout);
    Press(d.cxButton1);
    ASSERT_EQ(d.LastPrint.filename(), c.file);
    const std::vector<QString> pages = PageTexts(d.LastPrint);
    ASSERT_EQ(pages.size(), 1u);  // three short ledgers share their page
    qsizetype at = 0;
    for (const auto& [party, closing] : c.pages) {
      const qsizetype heading = pages[0].indexOf(QString("Account Statement for ") + party, at);
      EXPECT_GE(heading, at) << party << "\n in: " << pages[0].toStdString();
      const qsizetype shown = pages[0].indexOf(closing, heading);
      EXPECT_GT(shown, heading) << closing << "\n in: " << pages[0].toStdString();
      at = std::max(at, shown);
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
