/*
 * Checks how vouchers turn into account postings, how the running figures are rounded and how a
 * bill is split over its items' accounts. The first test stores one voucher per case through the
 * fixture, then compares the text of its legs and the balances that two separate routes in
 * TDMLedger give. The notes test stores nothing: it walks the chart's own table for "Advance" and
 * evaluates the conditions itself. The rounding test sets the ledger's arithmetic against
 * RoundHalfUp on seeded random amounts, and the split test runs a small table of lines. The
 * account IDs and IsPurchaseReturnReduced are globals shared by the tests, so whatever changes
 * them has to put them back.
 */
#include "books/PostingChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "books/LedgerDM.h"
#include "testsupport/LedgerTestFixture.h"
#include "framework/GeneralFunction.h"

namespace tarn {
namespace {

using test::V;

// The name is the suite name that TEST_F needs. GoogleTest does not let one suite mix TEST and
// TEST_F, so the notes test further down, which needs no fixture, goes under PostingChartNotes
// instead.
class PostingChart : public test::TLedgerFixture {};

// One voucher of each kind, with the figures of the examples of its rules:
// the legs the chart makes of it, and the balances they leave, the same from
// the ledger build of the year and from the balance of one account.
TEST_F(PostingChart, EachVoucherKindPostsItsLegs) {
  // The accounts are made once, ahead of the cases, and the voucher lambdas hold these ids by
  // reference. The ids must therefore stay valid after ClearVouchers, which runs before each case.
  const int C = Account("Ram Stores"), S = Account("Om Suppliers"), B = Account("State Bank", 1, 18),
            A = Account("Freight Inward"), L = Account("Trade Discount"), X = Account("Freight A/c."),
            R = Account("Rent A/c."), K = Account("Kasar A/c."), M = Account("Misc Income"),
            H = Account("Shipping Agency"), J = Account("Drawings"), Br = Account("Share Broker");
  const TValue date = V("2024-06-01");
  struct Case {
    const char* kind;
    // Kept as a function so that the voucher is stored when the loop reaches the case, after the
    // clearing, and not while the table is being built.
    std::function<void()> voucher;
    std::string legs;
    // A debit balance is positive and a credit balance negative. A 0 states that the account must
    // stay untouched or even out, as Ram Stores does in the cash sale.
    std::vector<std::pair<std::string, double>> balances;
    // Handed to Legs as it is. Where it is true the expected text also names legs of zero, such as
    // "IGST Output A/c. 0". It stays the last member so that a case can leave it out and get the
    // default.
    bool withZeros = true;
  };
  const std::string bill = "PartyID, DrCr, Flag, EntryMode, Gross, ROff, VATAdd, VATLess, CGST, SGST, IGST, Cess, TCS, Net";
  const Case cases[] = {
      {"sale",
       [&] {
         Voucher("trn_Sale", {{"BillDate", date}, {"PartyID", V(C)}, {"DrCr", V("Credit")}, {"EntryMode", V("G")},
                              {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"IGST", V(0.0)}, {"Net", V(118.0)}});
       },
       "Ram Stores Dr 118; Sales A/c. Cr 100; CGST Output A/c. Cr 9; SGST Output A/c. Cr 9",
       {{"Ram Stores", 118}, {"CGST Output A/c.", -9}, {"IGST Output A/c.", 0}}},
      {"cash sale",
       [&] {
         // The party is given here too, but DrCr "Cash" sends the Net of 118 to Cash Account,
         // which is why Ram Stores is expected at 0.
         Voucher("trn_Sale", {{"BillDate", date}, {"PartyID", V(C)}, {"DrCr", V("Cash")}, {"Gross", V(100.0)},
                              {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Net", V(118.0)}});
       },
       "Cash Account Dr 118; Sales A/c. Cr 100; CGST Output A/c. Cr 9; SGST Output A/c. Cr 9",
       {{"Ram Stores", 0}, {"Cash Account", 118}}},
      {"VAT sale with additions, deductions, round-off and TCS",
       [&] {
         // Sales takes what is left after the separately posted figures: 200 + 0.4 + 10 - 5 =
         // 205.4. With VAT 10, additional VAT 2 and TCS 1 that makes the Net of 218.4. The Cess of
         // 3 is filled in to show that entry mode "V" gives it no leg, and CGST Output must stay
         // at 0 because the tax goes to the VAT accounts.
         Voucher("trn_Sale", {{"BillDate", date}, {"PartyID", V(C)}, {"EntryMode", V("V")}, {"Gross", V(200.0)},
                              {"ROff", V(0.4)}, {"VATAdd", V(10.0)}, {"VATLess", V(5.0)}, {"CGST", V(10.0)},
                              {"SGST", V(2.0)}, {"Cess", V(3.0)}, {"TCS", V(1.0)}, {"Net", V(218.4)}});
       },
       "Ram Stores Dr 218.4; Sales A/c. Cr 205.4; VAT Output A/c. Cr 10; Additional VAT Output A/c. Cr 2; "
       "TCS Payable A/c. Cr 1",
       {{"Sales A/c.", -205.4}, {"CGST Output A/c.", 0}}},
      {"sale return",
       [&] {
         // Flag "R" turns the sides round and moves the Gross to Sales Return. The taxes still go
         // to the output accounts, now as debits: 100 + 9 + 9 + 1 = 119.
         Voucher("trn_Sale", {{"BillDate", date}, {"PartyID", V(C)}, {"Flag", V("R")}, {"EntryMode", V("G")},
                              {"Gross", V(100.0)}, {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Cess", V(1.0)}, {"Net", V(119.0)}});
       },
       "Ram Stores Cr 119; Sales Return A/c. Dr 100; CGST Output A/c. Dr 9; SGST Output A/c. Dr 9; Cess Output A/c. Dr 1",
       {{"Ram Stores", -119}, {"Sales Return A/c.", 100}, {"CGST Output A/c.", 9}}},
      {"job work: no cess, no TCS",
       [&] {
         // The Cess of 2 is outside the Net (50 + 4.5 + 4.5 = 59). If it were posted, the legs
         // would no longer balance.
         Voucher("trn_Job", {{"BillDate", date}, {"PartyID", V(C)}, {"Gross", V(50.0)}, {"CGST", V(4.5)},
                             {"SGST", V(4.5)}, {"Cess", V(2.0)}, {"Net", V(59.0)}});
       },
       "Ram Stores Dr 59; Jobwork Income A/c. Cr 50; CGST Output A/c. Cr 4.5; SGST Output A/c. Cr 4.5",
       {{"Jobwork Income A/c.", -50}}},
      {"service",
       [&] {
         Voucher("trn_Srv", {{"BillDate", date}, {"PartyID", V(C)}, {"Gross", V(10.0)}, {"IGST", V(1.8)}, {"Net", V(11.8)}});
       },
       "Ram Stores Dr 11.8; Service Income A/c. Cr 10; IGST Output A/c. Cr 1.8",
       {{"Service Income A/c.", -10}, {"IGST Output A/c.", -1.8}}},
      {"other outward supply: its cess is not posted",
       [&] {
         Voucher("trn_OOS", {{"BillDate", date}, {"DebitID", V(C)}, {"CreditID", V(M)}, {"Gross", V(20.0)},
                             {"CGST", V(1.8)}, {"SGST", V(1.8)}, {"Cess", V(5.0)}, {"Net", V(23.6)}});
       },
       "Ram Stores Dr 23.6; Misc Income Cr 20; CGST Output A/c. Cr 1.8; SGST Output A/c. Cr 1.8",
       {{"Ram Stores", 23.6}, {"Misc Income", -20}}},
      {"purchase with additions, deductions, cess and TCS",
       [&] {
         // Unlike the sale, the additions and deductions get legs of their own, on the accounts in
         // APartyID and LPartyID, and just the round-off joins the purchase: 1000 - 0.4 = 999.6.
         // Then 999.6 + 50 - 20 + 90 + 90 + 10 + 1 = 1220.6, the Net.
         Voucher("trn_Purc", {{"BillDate", date}, {"PartyID", V(S)}, {"EntryMode", V("G")}, {"Gross", V(1000.0)},
                              {"ROff", V(-0.4)}, {"VATAdd", V(50.0)}, {"VATLess", V(20.0)}, {"APartyID", V(A)},
                              {"LPartyID", V(L)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Cess", V(10.0)},
                              {"TCSAmt", V(1.0)}, {"Net", V(1220.6)}});
       },
       "Om Suppliers Cr 1220.6; Purchase A/c. Dr 999.6; Freight Inward Dr 50; Trade Discount Cr 20; "
       "CGST Input A/c. Dr 90; SGST Input A/c. Dr 90; Cess Input A/c. Dr 10; TCS Receivable A/c. Dr 1",
       {{"Om Suppliers", -1220.6}, {"Purchase A/c.", 999.6}, {"TCS Receivable A/c.", 1}}},
      {"purchase return that reduces the input credit",
       [&] {
         // The TCS of a return is read from TCS and credited to TCS Payable, while the purchase
         // above fills TCSAmt and debits TCS Receivable.
         Voucher("trn_Purc", {{"BillDate", date}, {"PartyID", V(S)}, {"Flag", V("R")}, {"Gross", V(100.0)},
                              {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"TCS", V(1.0)}, {"Net", V(119.0)}});
       },
       "Om Suppliers Dr 119; Purchase Return A/c. Cr 100; CGST Input A/c. Cr 9; SGST Input A/c. Cr 9; "
       "TCS Payable A/c. Cr 1",
       {{"Om Suppliers", 119}, {"CGST Input A/c.", -9}, {"CGST Output A/c.", 0}}},
      {"purchase return owed as output tax",
       [&] {
         // Set inside the voucher so that it holds for this case's legs and both balances. The
         // loop sets it back to true before the next case runs.
         IsPurchaseReturnReduced = false;
         Voucher("trn_Purc", {{"BillDate", date}, {"PartyID", V(S)}, {"Flag", V("R")}, {"Gross", V(100.0)},
                              {"CGST", V(9.0)}, {"SGST", V(9.0)}, {"Net", V(118.0)}});
       },
       "Om Suppliers Dr 118; Purchase Return A/c. Cr 100; CGST Output A/c. Cr 9; SGST Output A/c. Cr 9",
       {{"CGST Input A/c.", 0}, {"CGST Output A/c.", -9}}},
      {"VAT purchase: its IGST to the CST account",
       [&] {
         // In entry mode "V" the same three tax columns lead to other accounts: CGST to VAT Input,
         // SGST to Additional VAT Input and IGST to CST Payable.
         Voucher("trn_Purc", {{"BillDate", date}, {"PartyID", V(S)}, {"EntryMode", V("V")}, {"Gross", V(100.0)},
                              {"CGST", V(4.0)}, {"SGST", V(1.0)}, {"IGST", V(2.0)}, {"Net", V(107.0)}});
       },
       "Om Suppliers Cr 107; Purchase A/c. Dr 100; VAT Input A/c. Dr 4; Additional VAT Input A/c. Dr 1; "
       "CST Payable A/c. Dr 2",
       {{"CST Payable A/c.", 2}}},
      {"import purchase: the shipping agency is owed IGST and duty, whatever the Net",
       [&] {
         // The supplier is credited with 1000 and the agency with 180 + 100 = 280. The Net of 1280
         // is filled in to show that it does not reach the supplier's leg.
         Voucher("trn_Purc", {{"BillDate", date}, {"PartyID", V(S)}, {"InvTypeID", V("IMP")}, {"Amount", V(1000.0)},
                              {"Gross", V(1000.0)}, {"IGST", V(180.0)}, {"CDuty", V(100.0)}, {"ShippingID", V(H)},
                              {"Net", V(1280.0)}});
       },
       "Om Suppliers Cr 1000; Purchase A/c. Dr 1000; Shipping Agency Cr 280; IGST Input A/c. Dr 180; "
       "Custom Duty A/c. Dr 100",
       {{"Om Suppliers", -1000}, {"Shipping Agency", -280}, {"IGST Input A/c.", 180}}},
      {"other inward supply, one line",
       [&] {
         Voucher("trn_OIS", {{"BillDate", date}, {"CreditID", V(S)}, {"DebitID", V(X)}, {"Gross", V(40.0)},
                             {"CGST", V(3.6)}, {"SGST", V(3.6)}, {"Net", V(47.2)}});
       },
       "Om Suppliers Cr 47.2; Freight A/c. Dr 40; CGST Input A/c. Dr 3.6; SGST Input A/c. Dr 3.6",
       {{"Freight A/c.", 40}}},
      {"other inward supply of three lines: the round-off on the first",
       [&] {
         // The round-off belongs to the header but is posted with the first line, on both sides:
         // 118 + 0.4 = 118.4 to the supplier and 100 + 0.4 = 100.4 to the rent. The supplier ends
         // at -(118.4 + 59 + 10) = -187.4.
         const long long oi = Voucher("trn_OI", {{"BillDate", date}, {"PartyID", V(S)}, {"ROff", V(0.4)}});
         // Two lines share the freight account, so its balance must add them up (50 + 10 = 60).
         // The last line has no tax and is expected to make no tax legs.
         for (const auto& [account, gross, net, tax] : {std::tuple{R, 100.0, 118.0, 9.0}, std::tuple{X, 50.0, 59.0, 4.5},
                                                         std::tuple{X, 10.0, 10.0, 0.0}})
           Row("trn_OIDtl", {{"ParentID", V(oi)}, {"DebitID", V(account)}, {"Gross", V(gross)}, {"Net", V(net)},
                             {"CGSTAmt", V(tax)}, {"SGSTAmt", V(tax)}});
       },
       "Om Suppliers Cr 118.4; Rent A/c. Dr 100.4; CGST Input A/c. Dr 9; SGST Input A/c. Dr 9; Om Suppliers Cr 59; "
       "Freight A/c. Dr 50; CGST Input A/c. Dr 4.5; SGST Input A/c. Dr 4.5; Om Suppliers Cr 10; Freight A/c. Dr 10",
       {{"Om Suppliers", -187.4}, {"Rent A/c.", 100.4}, {"Freight A/c.", 60}}},
      {"receipt whose Net is its Amount, with an internal journal of -50",
       [&] {
         // The tax amounts of 5 are filled in but must not be posted, as TaxType is "None" and the
         // Net equals the Amount. The negative journal credits the party with a further 50, so its
         // balance is -300 - 50 = -350.
         Voucher("trn_PayRec", {{"PayDate", date}, {"Tag", V("R")}, {"TaxType", V("None")}, {"BankCashID", V(B)},
                                {"PartyID", V(C)}, {"Amount", V(300.0)}, {"Net", V(300.0)}, {"CGSTAmt", V(5.0)},
                                {"SGSTAmt", V(5.0)}, {"INJV_Amt", V(-50.0)}, {"INJV_AC", V(K)}});
       },
       "State Bank Dr 300; Ram Stores Cr 300; Kasar A/c. Dr 50; Ram Stores Cr 50",
       {{"Ram Stores", -350}, {"Kasar A/c.", 50}, {"CGST Output A/c.", 0}}},
      {"receipt with tax",
       [&] {
         // The bank takes the Net of 59 and the party just the Amount of 50; the difference is the
         // two taxes of 4.5.
         Voucher("trn_PayRec", {{"PayDate", date}, {"Tag", V("R")}, {"TaxType", V("GST")}, {"BankCashID", V(B)},
                                {"PartyID", V(M)}, {"Amount", V(50.0)}, {"Net", V(59.0)}, {"CGSTAmt", V(4.5)},
                                {"SGSTAmt", V(4.5)}});
       },
       "State Bank Dr 59; Misc Income Cr 50; CGST Output A/c. Cr 4.5; SGST Output A/c. Cr 4.5",
       {{"State Bank", 59}, {"CGST Output A/c.", -4.5}}},
      {"payment without a tax type, with tax and an internal journal to another account",
       [&] {
         // A positive journal amount on a payment credits the party and debits INJV_AC, so freight
         // ends at 100 - 10 = 90. TaxType is left out on purpose: the taxes are still posted.
         Voucher("trn_PayRec", {{"PayDate", date}, {"Tag", V("P")}, {"BankCashID", V(B)}, {"PartyID", V(X)},
                                {"Amount", V(100.0)}, {"Net", V(118.0)}, {"CGSTAmt", V(9.0)}, {"SGSTAmt", V(9.0)},
                                {"INJV_Amt", V(10.0)}, {"INJV_AC", V(K)}});
       },
       "State Bank Cr 118; Freight A/c. Dr 100; CGST Input A/c. Dr 9; SGST Input A/c. Dr 9; Freight A/c. Cr 10; "
       "Kasar A/c. Dr 10",
       {{"Freight A/c.", 90}, {"Kasar A/c.", 10}, {"State Bank", -118}}},
      {"GST tax payment: every cash-ledger account, zero too",
       [&] {
         // The T_ and I_ figures of one tax are added into one leg: 20 + 1 = 21 for CGST. Together
         // with the 20 of SGST that gives the 41 paid by the bank.
         Voucher("trn_PayRec", {{"PayDate", date}, {"Tag", V("P")}, {"TaxType", V("Tax")}, {"BankCashID", V(B)},
                                {"T_CGST", V(20.0)}, {"I_CGST", V(1.0)}, {"T_SGST", V(20.0)}, {"Net", V(41.0)}});
       },
       "Cash Ledger A/c. (CGST) Dr 21; Cash Ledger A/c. (SGST) Dr 20; Cash Ledger A/c. (IGST) 0; "
       "Cash Ledger A/c. (Cess) 0; State Bank Cr 41",
       {{"Cash Ledger A/c. (CGST)", 21}, {"State Bank", -41}}},
      {"journal with tax lines: an unregistered party's is not posted",
       [&] {
         const long long jv = Voucher("trn_Jrnl", {{"TrDate", date}, {"InvTypeID", V("JRNL")}});
         // The table is built when the voucher runs, so it picks up the account IDs as they stand
         // then. The third row, a "T" line with isReg 0, is the one expected to make no leg; the
         // "T" line with isReg 1 is posted, and so are the "N" lines, although their isReg is 0.
         const struct {
           int account;
           double debit, credit;
           const char* type;
           int isReg;
         } lines[] = {{J, 70, 0, "N", 0},
                      {C, 0, 70, "N", 0},
                      {CGSTOutputAccountID, 5, 0, "T", 0},
                      {CGSTInputAccountID, 3, 0, "T", 1},
                      {S, 0, 3, "N", 0}};
         for (const auto& l : lines)
           Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(l.account)}, {"Debit", V(l.debit)},
                               {"Credit", V(l.credit)}, {"Type", V(l.type)}, {"IsReg", V(l.isReg)}});
       },
       "Drawings Dr 70; Ram Stores Cr 70; CGST Input A/c. Dr 3; Om Suppliers Cr 3",
       {{"Drawings", 70}, {"CGST Output A/c.", 0}, {"CGST Input A/c.", 3}}},
      {"reverse-charge self invoice",
       [&] {
         // Each tax appears twice, as input debit and output credit, and evens out. The account
         // and the Gross on the line are not posted here, so freight must stay at 0.
         const long long rcm = Voucher("trn_RCM", {{"BillDate", date}});
         Row("trn_RCMDtl", {{"ParentID", V(rcm)}, {"PartyID", V(X)}, {"Gross", V(50.0)}, {"CGST", V(2.5)},
                            {"SGST", V(2.5)}, {"IGST", V(0.0)}, {"Net", V(55.0)}});
       },
       "CGST Input A/c. Dr 2.5; CGST Output A/c. Cr 2.5; SGST Input A/c. Dr 2.5; SGST Output A/c. Cr 2.5",
       {{"CGST Input A/c.", 2.5}, {"Freight A/c.", 0}}},
      {"GST utilization",
       [&] { Voucher("trn_Util", {{"TrDate", date}, {"iMonth", V(4)}, {"CGST_CGST", V(30.0)}, {"CL_OTC_CGST", V(15.0)}}); },
       "CGST Output A/c. Dr 30; CGST Input A/c. Cr 30; CGST Output A/c. Dr 15; Cash Ledger A/c. (CGST) Cr 15",
       {{"CGST Output A/c.", 45}, {"CGST Input A/c.", -30}, {"Cash Ledger A/c. (CGST)", -15}},
       false},
      {"advance received",
       [&] {
         // The Tax of 18 is the sum of the three tax columns, so one debit balances the credits.
         // Type "A" in the next case posts the same figures on the opposite sides.
         Voucher("trn_Adv", {{"AdvDate", date}, {"Type", V("R")}, {"Tax", V(18.0)}, {"CGST", V(9.0)},
                             {"SGST", V(9.0)}, {"IGST", V(0.0)}});
       },
       "GST Advance Tax A/c. Dr 18; CGST Output A/c. Cr 9; SGST Output A/c. Cr 9; IGST Output A/c. 0",
       {{"GST Advance Tax A/c.", 18}, {"CGST Output A/c.", -9}}},
      {"advance adjusted",
       [&] {
         Voucher("trn_Adv", {{"AdvDate", date}, {"Type", V("A")}, {"Tax", V(18.0)}, {"CGST", V(9.0)},
                             {"SGST", V(9.0)}, {"IGST", V(0.0)}});
       },
       "GST Advance Tax A/c. Cr 18; CGST Output A/c. Dr 9; SGST Output A/c. Dr 9; IGST Output A/c. 0",
       {{"GST Advance Tax A/c.", -18}}},
      {"credit note on a sale",
       [&] {
         Voucher("trn_Adv", {{"AdvDate", date}, {"Type", V("C")}, {"IsReturn", V("Outward")}, {"IsRev", V("No")},
                             {"PartyID", V(C)}, {"OppAccID", V(SalesReturnAccountID)}, {"Amt", V(50.0)},
                             {"CGST", V(4.5)}, {"SGST", V(4.5)}, {"IGST", V(0.0)}, {"Net", V(59.0)}});
       },
       "Ram Stores Cr 59; Sales Return A/c. Dr 50; CGST Output A/c. Dr 4.5; SGST Output A/c. Dr 4.5; IGST Output A/c. 0",
       {{"Ram Stores", -59}, {"Sales Return A/c.", 50}}},
      {"debit note on a purchase: its tax off the input credit",
       [&] {
         Voucher("trn_Adv", {{"AdvDate", date}, {"Type", V("D")}, {"IsReturn", V("Inward")}, {"IsRev", V("No")},
                             {"PartyID", V(S)}, {"OppAccID", V(M)}, {"Amt", V(100.0)}, {"CGST", V(9.0)},
                             {"SGST", V(9.0)}, {"IGST", V(0.0)}, {"Net", V(118.0)}});
       },
       "Om Suppliers Cr 118; Misc Income Dr 100; CGST Input A/c. Dr 9; SGST Input A/c. Dr 9; IGST Input A/c. 0",
       {{"CGST Input A/c.", 9}, {"CGST Output A/c.", 0}}},
      {"share contract note",
       [&] {
         // Add1 raises the purchase (5000 + 10 = 5010) and Less1 lowers the sale (10000 - 25 =
         // 9975). The broker ends at -5010 + 9975 + 100 = 5065.
         const long long note = Voucher("trn_Share", {{"BillDate", date}, {"PartyID", V(Br)}, {"Add1", V(10.0)},
                                                      {"Less1", V(25.0)}});
         // The "X" line is of a type that has no legs; its 7 must show up nowhere.
         for (const auto& [type, net] : {std::pair{"B", 5000.0}, std::pair{"S", 10000.0}, std::pair{"DP", 100.0},
                                         std::pair{"X", 7.0}})
           Row("trn_ShareDtl", {{"ParentID", V(note)}, {"TypeID", V(type)}, {"Net", V(net)}});
       },
       "Share Purchase A/c. Dr 5010; Share Broker Cr 5010; Share Broker Dr 9975; Share Sales A/c. Cr 9975; "
       "Share Broker Dr 100; Daily Trading Profit Loss A/c. Cr 100",
       {{"Share Broker", 5065}, {"Share Sales A/c.", -9975}}},
      {"opening balance",
       [&] { Opening(S, 500, "Cr"); },
       "Om Suppliers Cr 500",
       {{"Om Suppliers", -500}}},
  };
  for (const Case& c : cases) {
    ClearVouchers();
    // Has to come before c.voucher(), since one case switches it off itself. Without this line the
    // cases after that one would run with its setting.
    IsPurchaseReturnReduced = true;
    c.voucher();
    EXPECT_EQ(Legs(c.withZeros), c.legs) << c.kind;
    // A new ledger for each case, so that no figures of an earlier voucher are carried into this
    // build.
    TDMLedger ledger;
    ledger.BuildLedger(FinYearStart, FinYearEnd);
    for (const auto& [name, balance] : c.balances) {
      const int account = AccountNamed(name);
      // An account expected at 0 must have a row too. This is an ASSERT because the next line
      // reads through the pointer.
      ASSERT_NE(ledger.Row(account), nullptr) << c.kind << ": " << name;
      EXPECT_DOUBLE_EQ(ledger.Row(account)->balance, balance) << c.kind << ": " << name;
      // Asked of a separate TDMLedger, not the one built above, so the two balances are reached
      // independently.
      EXPECT_DOUBLE_EQ(TDMLedger().PartyBalance(account), balance) << c.kind << ": " << name;
    }
  }
}

// Every GST note by its type, side and reversal: the party's side, the
// opposite account on the other, the taxes beside it.
TEST(PostingChartNotes, EachTypeSideAndReversal) {
  // Small distinct numbers make the legs readable as text: 11 to 13 are output taxes and 21 to 23
  // input taxes. The chart's legs point to these variables, so the values set here are what the
  // loop below reads.
  CGSTOutputAccountID = 11, SGSTOutputAccountID = 12, IGSTOutputAccountID = 13;
  CGSTInputAccountID = 21, SGSTInputAccountID = 22, IGSTInputAccountID = 23;
  const struct {
    // In legs, 1 stands for the party and 2 for the opposite account. The last case has an unknown
    // type, matches no kind and must leave the text empty.
    const char *isReturn, *isRev, *type, *legs;
  } cases[] = {
      {"Outward", "Yes", "C", "1 Dr; 2 Cr; 11 Cr; 12 Cr; 13 Cr"}, {"Outward", "No", "C", "1 Cr; 2 Dr; 11 Dr; 12 Dr; 13 Dr"},
      {"Inward", "Yes", "C", "1 Cr; 2 Dr; 21 Dr; 22 Dr; 23 Dr"},  {"Inward", "No", "C", "1 Dr; 2 Cr; 21 Cr; 22 Cr; 23 Cr"},
      {"Outward", "No", "D", "1 Dr; 2 Cr; 11 Cr; 12 Cr; 13 Cr"},  {"Inward", "Yes", "D", "1 Cr; 2 Dr; 21 Dr; 22 Dr; 23 Dr"},
      {"", "", "X", ""},
  };
  const TSource& advances = ChartSource("Advance");
  for (const auto& c : cases) {
    std::string legs;
    // The kinds are tried in their order and the first one whose tests all hold is used; the break
    // below keeps later matches out.
    for (const TVoucherKind& kind : advances.kinds) {
      bool match = true;
      for (const TTest& t : kind.when) {
        // A column other than Type and IsReturn is taken to be IsRev. A condition on a further
        // column would need a branch here.
        const char* value = std::string("Type") == t.column ? c.type : std::string("IsReturn") == t.column ? c.isReturn : c.isRev;
        // Whatever is not TextIs is read as "is not this text", so a new kind of test must be
        // handled here before the chart uses it for notes.
        match = match && (t.kind == TTest::TKind::TextIs ? std::string(value) == t.text : std::string(value) != t.text);
      }
      if (!match) continue;
      for (const TLeg& leg : kind.legs) {
        if (leg.books == TLegBooks::LinesOnly) continue;  // the ledger's lines, not the balances
        const int account = leg.account.kind == TLegAccount::TKind::Standard ? *leg.account.standard
                            : std::string("PartyID") == leg.account.column ? 1
                                                                            : 2;
        // The side is told by which amount the leg fills in: an empty debit means a credit leg. An
        // outward note of type "C" without reversal reads "1 Cr; 2 Dr; 11 Dr; 12 Dr; 13 Dr".
        legs += (legs.empty() ? "" : "; ") + std::to_string(account) + (leg.debit.Empty() ? " Cr" : " Dr");
      }
      break;
    }
    EXPECT_EQ(legs, c.legs) << c.type << " " << c.isReturn << " " << c.isRev;
  }
  // Puts the global IDs back for the tests that run afterwards. The checks above are EXPECTs,
  // which do not leave the test, so a failed case does not skip this.
  ResetDefaultAccountIDs();
}

// The figures after every posting are RoundHalfUp of the sum, whether the
// amounts are in paise or not, small or beyond a lakh crore.
TEST(LedgerRounding, IsRoundHalfUpAfterEveryPosting) {
  // The fixed seed gives the same amounts on every run, so the run and step printed by a failure
  // can be found again.
  std::mt19937_64 random(7);
  for (int run = 0; run < 200; ++run) {
    double fast = 0, exact = 0;
    for (int i = 0; i < 50; ++i) {
      // The draw is unsigned; it is made signed before the subtraction, as it would otherwise wrap
      // round instead of going below zero. The range is -1000000 to 1000000.
      const long long thousandths = static_cast<long long>(random() % 2000001) - 1000000;
      // About two draws in three are whole paise, the others go down to a thousandth and so bring
      // rounding into play.
      double amount = static_cast<double>(thousandths) / (random() % 3 ? 100 : 1000);
      if (random() % 17 == 0) amount *= 1e9;
      fast = LedgerRound(fast, amount);
      exact = RoundHalfUp(exact + amount, -2);
      // Compares for exact equality, not closeness. Each result is the start of the next step, so
      // the run stops at the first difference instead of reporting it again at each later one.
      ASSERT_EQ(fast, exact) << run << " " << i << " " << amount;
    }
  }
  // A ledger row's figures after postings of amounts the draw gives.
  auto postings = [&](int runs, int count, const std::function<double()>& draw) {
    for (int run = 0; run < runs; ++run) {
      TLedgerRow row;
      double opening = 0, debit = 0, credit = 0;
      for (int i = 0; i < count; ++i) {
        const bool toOpening = random() % 5 == 0;
        const double c = draw(), d = draw();
        // Add takes the credit before the debit. For an opening posting both go into one figure,
        // debit less credit; otherwise each side keeps its own total.
        row.Add(toOpening, c, d);
        if (toOpening) {
          opening = RoundHalfUp(opening + d - c, -2);
        } else {
          debit = RoundHalfUp(debit + d, -2);
          credit = RoundHalfUp(credit + c, -2);
        }
        ASSERT_EQ(row.opening, opening) << run << " " << i << " " << d << " " << c;
        ASSERT_EQ(row.debit, debit) << run << " " << i << " " << d;
        ASSERT_EQ(row.credit, credit) << run << " " << i << " " << c;
        // The balance is worked from the three totals already rounded, not from the raw amounts.
        ASSERT_EQ(row.balance, RoundHalfUp(opening + debit - credit, -2)) << run << " " << i;
        // The movement may be unset, so it is compared just where the row holds one.
        if (row.movement) {
          ASSERT_EQ(*row.movement, RoundHalfUp(debit - credit, -2)) << run << " " << i;
        }
      }
    }
  };
  // In and out of whole paise.
  postings(100, 40, [&] {
    const double a =
        static_cast<double>(static_cast<long long>(random() % 200001) - 100000) / (random() % 4 ? 100 : 1000);
    return random() % 29 == 0 ? a * 1e10 : a;
  });
  // Sums of paise figures worked in doubles, as a leg adds up its columns
  // (1234.56 + 0.1 is a hair off 1234.66), some of them crores and beyond,
  // some a half paisa or a thousandth off, among figures that grow past ten
  // thousand crore.
  postings(200, 60, [&] {
    double sum = 0;
    // Gives one to four terms. The counter is a signed int because the loop ends when it falls
    // below zero.
    for (int term = static_cast<int>(random() % 4); term >= 0; --term) {
      double a = static_cast<double>(static_cast<long long>(random() % 20000001) - 10000000) / 100;
      if (random() % 7 == 0) a *= 1e4;
      sum += random() % 3 ? a : -a;
    }
    if (random() % 11 == 0) sum += random() % 2 ? 0.005 : 0.001;
    if (random() % 13 == 0) sum *= 1e5;
    return sum;
  });
  TLedgerRow row;
  // In doubles 0.1 + 0.2 is slightly above 0.3 and 0.3 - 0.1 slightly below 0.2. The row must show
  // the plain 0.3 and 0.2, compared exactly.
  row.Add(false, 0, 0.1 + 0.2);
  row.Add(false, 0.3 - 0.1, 0);
  row.Add(true, 0, 1e10 + 0.005);  // a half paisa on ten thousand crore goes up
  EXPECT_EQ(row.debit, 0.3);
  EXPECT_EQ(row.credit, 0.2);
  EXPECT_EQ(row.opening, 10000000000.01);
  EXPECT_EQ(row.balance, 10000000000.11);
  EXPECT_EQ(row.movement, 0.1);
  // 0.13 + 0.125 = 0.255, a half paisa, which goes up to 0.26.
  EXPECT_EQ(LedgerRound(0.13, 0.125), 0.26);
  // The third argument is taken off: -0.12 - 0.005 = -0.125, and up from there means towards zero,
  // -0.12 and not -0.13.
  EXPECT_EQ(LedgerRound(-0.12, 0, 0.005), -0.12);  // a half goes up
  EXPECT_EQ(LedgerRound(10.005, 0), 10.01);
}

TEST(ItemSplit, EachLineToItsItemsAccountAndTheRestToTheDefault) {
  const struct {
    const char* what;
    // Each line is the item's own account and its amount, with 0 for an item that has none. The
    // split is called with 1 as the default account.
    std::vector<TItemLine> lines;
    double gross;
    // The order counts, as the vectors are compared element by element. Accounts come in the order
    // they first appear and repeated ones are merged (77: 100 + 10 = 110). What the lines lack
    // against the header follows last, 150 - 140 = 10 to account 1.
    std::vector<std::pair<long long, double>> shares;
  } cases[] = {
      {"only the second item has its own account", {{0, 100}, {77, 200}, {0, 50}}, 350, {{1, 150}, {77, 200}}},
      {"no item with an account: the header's Gross", {{0, 100}, {0, 20}}, 130, {{1, 130}}},
      {"no lines", {}, 90, {{1, 90}}},
      {"two items with their own accounts", {{77, 100}, {78, 40}, {77, 10}}, 150, {{77, 110}, {78, 40}}},
      {"lines short of the header: the rest to the default account", {{77, 100}, {78, 40}}, 150,
       {{77, 100}, {78, 40}, {1, 10}}},
      {"an item whose own account is the default", {{1, 60}, {77, 40}, {0, 5}}, 105, {{1, 65}, {77, 40}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<long long, double>> shares;
    // Copied into pairs, which can be compared and printed as a whole vector.
    for (const TItemAccountShare& s : ItemAccountSplit(c.lines, 1, c.gross)) shares.emplace_back(s.account, s.amount);
    EXPECT_EQ(shares, c.shares) << c.what;
  }
}

}  // namespace
}  // namespace tarn
