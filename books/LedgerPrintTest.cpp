// The printed ledger's data: the golden files of a party's ledger in two
// columns and in one column, and the rules of both writers on rows made for
// the case (the closing line, the description lines, the options, accounts
// without anything to print, amounts below zero).
#include "books/LedgerPrint.h"

#include <gtest/gtest.h>

#include <map>

#include "books/LedgerPrintFixture.h"
#include "framework/MainConnections.h"
#include "testsupport/PrintDataChecks.h"

namespace tarn {
namespace {

using test::FirstDifference;
using test::Golden;
using test::Has;
using test::HasKey;
using test::Lines;
using test::SectionKeys;
using test::V;

// ---- Rows made for the case ----------------------------------------------------------

TBookRow Row(long long account, const char* type, double credit, double debit, double balance = 0,
             const char* side = "", const char* party = "Sales A/c.") {
  // The date and bill number are the same on each row, so the expected texts can hold fixed parts
  // such as "Doc.No.:S/7, 10/05/2024"; a test that needs another number changes the row
  // afterwards.
  TBookRow r;
  r.GroupID = account;
  r.Type = type;
  r.Credit = credit;
  r.Debit = debit;
  r.Balance = balance;
  r.bDrCr = side;
  r.PartyName = party;
  r.TrDate = QDate(2024, 5, 10);
  r.BillNo = "S/7";
  return r;
}

// What one writer run leaves behind: the whole output as text for failure messages, the data
// itself for looking up sections, and the account name the writer returned.
struct TWritten {
  std::string lines;
  TPrintDataWriter data;
  std::string last;
};

// Runs one of the two writers on the given rows with a fixed firm and period, so that a test
// varies just the rows, the options, the mail flag and the rice mill flag.
TWritten Write(const std::vector<TBookRow>& rows, bool oneColumn, std::array<const char*, 4> options = {},
               bool forMail = false, bool riceMill = false) {
  TLedgerPrintInput in;
  // The input holds a pointer to the rows, not a copy. They must live until the writer returns; a
  // temporary such as {paddy} does, because it lasts to the end of the calling expression.
  in.Rows = &rows;
  in.Account = [](long long id) {
    TLedgerPrintAccount a;
    // Account 7 gets a name with a slash, a dot, an ampersand and spaces, to show that the heading
    // and the returned name keep them unchanged.
    a.PartyName = id == 7 ? "M/s. A & B" : "Account " + std::to_string(id);
    a.CityName = "Surat";
    a.MobileNo = "98250";
    return a;
  };
  in.From = QDate(2024, 4, 1);
  in.To = QDate(2025, 3, 31);
  // The default options are null pointers, and a std::string must not be built from null, so they
  // become empty texts, which count as off.
  for (size_t i = 0; i < 4; ++i) in.Options.Values[i] = options[i] ? options[i] : "";
  in.Firm.FirmName = "Shree Traders";
  in.RiceMill = riceMill;
  TWritten w;
  w.last = oneColumn ? WriteLedgerOneColumn(in, forMail, w.data) : WriteLedgerTwoColumns(in, forMail, w.data);
  w.lines = Lines(w.data);
  return w;
}

std::vector<std::string> Keys(const TWritten& w, const std::string& section) { return SectionKeys(w.data, section); }

TEST(LedgerPrintData, TheClosingLineStandsOnTheLighterSideAndBothSidesTotalAlike) {
  struct Case {
    const char* what;
    std::vector<TBookRow> rows;
    std::vector<std::string> left, right;  // "Desc|Amt|RowID" per section
    std::string gTotal, cf, oneColumnTotal;
  };
  // Reads the numbered sections of one side of the first account, from 1 up to the first number
  // without keys, so a gap in the numbering would cut the list short and fail the comparison. A
  // key that a section lacks reads as empty: "|1000.00|T" is a subtotal line with no Desc.
  auto sections = [](const TWritten& w, bool leftSide) {
    std::vector<std::string> out;
    for (int n = 1;; ++n) {
      const auto keys = SectionKeys(w.data, leftSide ? LeftRowSection(1, n) : RightRowSection(1, n));
      if (keys.empty()) break;
      std::map<std::string, std::string> k;
      // Splits at the first equals sign, so a value may itself contain one.
      for (const auto& l : keys) k[l.substr(0, l.find('='))] = l.substr(l.find('=') + 1);
      out.push_back(k["Desc"] + "|" + k["Amt"] + "|" + k["RowID"]);
    }
    return out;
  };
  // In the first case the debits are 500 + 1180 = 1680 and the credits 1000, so the left side gets
  // a subtotal of 1000, then the closing 680, and both sides reach 1680. The CLOS row adds nothing
  // to these sums. In the case of the hair, 0.1 + 0.2 differs from 0.3 in binary floating point,
  // and without rounding a closing line would appear for a balanced account.
  const std::vector<Case> cases = {
      {"a debit balance",
       {Row(1, "OPEN", 0, 500), Row(1, "SALE", 0, 1180), Row(1, "RCPT", 1000, 0, 0, "", "HDFC Bank"),
        Row(1, "CLOS", 1000, 1680)},
       {"HDFC Bank|1000.00|", "|1000.00|T", "DR Closing Balance|680.00|B"},
       {"DR Opening Balance|500.00|B", "Sales A/c.|1180.00|"},
       "1680.00",
       "680.00 Dr.",
       "680.00Dr"},
      {"a credit balance from a credit opening",
       {Row(1, "OPEN", 1234567.5, 0), Row(1, "SALE", 0, 100)},
       {"CR Opening Balance|1234567.50|B"},
       {"Sales A/c.|100.00|", "|100.00|T", "CR Closing Balance|1234467.50|B"},
       "1234567.50",
       "12,34,467.50 Cr.",  // the letter's balance is grouped whatever the option says
       "1234467.50Cr"},
      {"a balanced account: no closing lines",
       {Row(1, "SALE", 0, 250), Row(1, "RCPT", 250, 0, 0, "", "Cash Account")},
       {"Cash Account|250.00|"},
       {"Sales A/c.|250.00|"},
       "250.00",
       "",
       "0.00Cr"},
      {"a row on both sides, a row on neither",
       {Row(1, "JRNL", 40, 60), Row(1, "JRNL", 0, 0)},
       {"Sales A/c.|40.00|", "|40.00|T", "DR Closing Balance|20.00|B"},
       {"Sales A/c.|60.00|"},
       "60.00",
       "20.00 Dr.",
       "20.00Dr"},
      {"an amount below zero stands on the other side",
       {Row(1, "SALE", 0, 300), Row(1, "JRNL", 0, -100)},
       {"Sales A/c.|100.00|", "|100.00|T", "DR Closing Balance|200.00|B"},
       {"Sales A/c.|300.00|"},
       "300.00",
       "200.00 Dr.",
       "200.00Dr"},
      {"sums that miss the paisa by a hair close at the paisa",
       {Row(1, "SALE", 0, 0.1), Row(1, "SALE", 0, 0.2), Row(1, "RCPT", 0.3, 0)},
       {"Sales A/c.|0.30|"},
       {"Sales A/c.|0.10|", "Sales A/c.|0.20|"},
       "0.30",
       "",
       "0.00Cr"},
  };
  // Both layouts run on the same rows, but the key gTotal means something different in each: the
  // total of a side in two columns, the closing balance with its side in one column. A zero
  // balance reads "0.00Cr" there and leaves CF empty.
  for (const Case& c : cases) {
    const TWritten two = Write(c.rows, false);
    EXPECT_EQ(sections(two, true), c.left) << c.what;
    EXPECT_EQ(sections(two, false), c.right) << c.what;
    const auto group = Keys(two, "Group-1");
    EXPECT_TRUE(Has(group, "gTotal=" + c.gTotal)) << c.what << "\n" << two.lines;
    EXPECT_TRUE(Has(group, "CF=" + c.cf)) << c.what;
    const TWritten one = Write(c.rows, true);
    EXPECT_TRUE(Has(Keys(one, "Group-1"), "gTotal=" + c.oneColumnTotal)) << c.what << "\n" << one.lines;
  }
}

TEST(LedgerPrintData, TheOptionsGiveTheDescriptionLinesAndTheAmountFormat) {
  // The two credits are chosen so that the grouping shows in both the rows and their sum:
  // 1234567.50 + 99999.99 = 1334567.49, written 13,34,567.49.
  TBookRow sale = Row(1, "SALE", 1234567.5, 0);
  sale.Remark = "First bill";
  TBookRow bare = Row(1, "RCPT", 99999.99, 0);
  bare.BillNo.clear();
  // Blanks alone, not an empty text, so the test also covers that the remark is trimmed before it
  // is judged.
  bare.Remark = "   ";
  bare.PartyName = "HDFC Bank";
  // The third row has no amount on either side. It must take no section, neither after the second
  // row's lines on the left nor before the closing line on the right.
  const std::vector<TBookRow> rows = {sale, bare, Row(1, "SALE", 0, 0.0)};
  {
    const TWritten w = Write(rows, false, {"Yes", "Yes", "Yes", "Yes"});
    // The type, the account, the number and date, the remark: the amount on the first line only.
    EXPECT_EQ(Keys(w, "LDetail-1-1"), (std::vector<std::string>{"SrNo=1", "Desc=SALE", "Amt=12,34,567.50"}));
    // Each description line is a section of its own, numbered on through the account, while SrNo
    // stays 1 on all of them. The first row fills sections 1 to 4, so the second starts at 5.
    EXPECT_EQ(Keys(w, "LDetail-1-2"), (std::vector<std::string>{"SrNo=1", "Desc=Sales A/c."}));
    EXPECT_EQ(Keys(w, "LDetail-1-3"), (std::vector<std::string>{"SrNo=1", "Desc=Doc.No.:S/7, 10/05/2024"}));
    EXPECT_EQ(Keys(w, "LDetail-1-4"), (std::vector<std::string>{"SrNo=1", "Desc=First bill"}));
    // No number: the date alone; a blank remark: no line.
    EXPECT_EQ(Keys(w, "LDetail-1-5"), (std::vector<std::string>{"SrNo=1", "Desc=RCPT", "Amt=99,999.99"}));
    EXPECT_EQ(Keys(w, "LDetail-1-7"), (std::vector<std::string>{"SrNo=1", "Desc=10/05/2024"}));
    // The second row used three sections, 5 to 7: type, account and date. An eighth would mean
    // that the blank remark or the row without amounts had printed.
    EXPECT_TRUE(Keys(w, "LDetail-1-8").empty());
    // Nothing on the debit side: the credit balance without a subtotal above it.
    EXPECT_EQ(Keys(w, "RDetail-1-1"),
              (std::vector<std::string>{"Desc=CR Closing Balance", "Amt=13,34,567.49", "SrNo=1", "RowID=B"}));
    const TWritten one = Write(rows, true, {"Yes", "Yes", "Yes", "Yes"});
    EXPECT_TRUE(Has(Keys(one, "LDetail-1-1"), "Credit=12,34,567.50"));
    EXPECT_TRUE(Has(Keys(one, "Group-1"), "gTotal=13,34,567.49Cr"));
  }
  // Options off, or anything but the exact "Yes": the account's line alone, plain amounts.
  for (const char* off : {"No", "yes", ""}) {
    // With the extra lines off, each row takes a single section, so the second row moves up from
    // section 5 to 2. CF keeps its grouping, as it does not follow the amount option.
    const TWritten w = Write(rows, false, {off, off, off, off});
    EXPECT_EQ(Keys(w, "LDetail-1-1"), (std::vector<std::string>{"SrNo=1", "Desc=Sales A/c.", "Amt=1234567.50"}))
        << off;
    EXPECT_EQ(Keys(w, "LDetail-1-2"), (std::vector<std::string>{"SrNo=1", "Desc=HDFC Bank", "Amt=99999.99"})) << off;
    EXPECT_TRUE(Has(Keys(w, "RDetail-1-1"), "Amt=1334567.49")) << off;
    EXPECT_TRUE(Has(Keys(w, "Group-1"), "CF=13,34,567.49 Cr.")) << off;
  }
  // A rice mill's bills carry their bags and quintals on a line of their own.
  TBookRow paddy = Row(1, "PRCH", 5000, 0);
  // The options stay off here, so the line with the bags depends on the rice mill flag and not on
  // them. The quantity prints as 12.5, without a padded second decimal.
  paddy.Pcs = 12;
  paddy.Qty = 12.5;
  const TWritten mill = Write({paddy}, false, {}, false, true);
  EXPECT_EQ(Keys(mill, "LDetail-1-2"), (std::vector<std::string>{"SrNo=1", "Desc=Bags: 12, Qtls.: 12.5"}));
}

TEST(LedgerPrintData, AccountsWithNothingToPrintTakeNoNumberAndAnEmptyLedgerWritesItsHeadingOnly) {
  // Accounts without amounts stand both before and after account 7. Counting account 3 would push
  // account 7 to Group-2, and counting account 9 would change the name returned at the end.
  const std::vector<TBookRow> rows = {Row(3, "OPEN", 0, 0),  Row(3, "CLOS", 0, 0),       Row(7, "OPEN", 0, 200),
                                      Row(7, "SALE", 0, 100, 300, "Dr"), Row(7, "CLOS", 0, 300, 300, "Dr"),
                                      Row(9, "SALE", 0, 0),  Row(9, "CLOS", 0, 0)};
  for (const bool oneColumn : {false, true}) {
    const TWritten w = Write(rows, oneColumn);
    EXPECT_TRUE(Has(Keys(w, "Group-1"), "GroupName=Account Statement for M/s. A & B")) << oneColumn << w.lines;
    EXPECT_TRUE(Keys(w, "Group-2").empty()) << oneColumn;
    // The written bytes are read back, so the numbering is checked in the form in which a reader
    // meets it.
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(w.data.Bytes())).empty()) << oneColumn;
    EXPECT_EQ(w.last, "M/s. A & B");
  }
  // Each character other than a letter becomes one underscore here, with runs not merged: the dot
  // and the blank after "s" give two, and " & " gives three.
  EXPECT_EQ(LedgerDocumentName("M/s. A & B"), "Ledger_M_s__A___B");
  // The opening row is an ordinary row of the one-column ledger, its balance after it.
  const TWritten one = Write(rows, true);
  // A row with no side still gets two blanks after its balance, in the place of "Dr" or "Cr", and
  // the side without an amount has no key at all.
  EXPECT_EQ(Keys(one, "LDetail-1-1"),
            (std::vector<std::string>{"SrNo=1", "Date=10/05/2024", "Type=OPEN", "DocNo=S/7", "BillNo=S/7",
                                      "AcName=Sales A/c.", "Debit=200.00", "Balance=0.00  "}));
  EXPECT_TRUE(Has(Keys(one, "LDetail-1-2"), "Balance=300.00Dr"));
  EXPECT_TRUE(Keys(one, "LDetail-1-3").empty());  // the closing row is never printed

  for (const bool oneColumn : {false, true}) {
    // An empty ledger written for mail: the header that asks for the PDF still comes first,
    // although no group follows it.
    const TWritten empty = Write({}, oneColumn, {}, true);
    EXPECT_EQ(empty.data.Lines().front(), "[Header]");
    EXPECT_TRUE(Has(Keys(empty, "Header"), "Output=PDF1"));
    EXPECT_FALSE(TPrintDataReader::FromBytes(empty.data.Bytes()).HasSection("Group-1"));
    EXPECT_EQ(empty.last, "");
  }
  // The header belongs to mail alone; data written for the preview starts without one.
  EXPECT_FALSE(TPrintDataReader::FromBytes(Write(rows, false).data.Bytes()).HasSection("Header"));
}

// ---- A party's ledger from the firm's vouchers -----------------------------------------

class LedgerPrintFiles : public test::TLedgerPrintFixture {
 protected:
  // Stores all four print options as "Yes" before a test calls Input, which loads them from the
  // database. Row is here the fixture's own method for inserting a table row; inside the class it
  // hides the free function that builds book rows.
  void SetUp() override {
    TLedgerPrintFixture::SetUp();
    for (int id = 16; id <= 19; ++id)
      Row("trn_Setup", {{"SetupID", V(id)}, {"FirmID", V(1)}, {"GroupID", V(5)}, {"cValue", V("Yes")}});
  }
  // The result points at the book's own rows, so the book must outlive it. The options and the
  // firm are read at the moment of the call, so later changes to the tables do not reach it.
  TLedgerPrintInput Input(TLedgerBook& book) {
    TLedgerPrintInput in;
    in.Rows = &book.Lines.qMain;
    in.Account = LedgerPrintAccounts(Data());
    in.From = FinYearStart;
    in.To = FinYearEnd;
    in.Options.Load(Data());
    in.Firm = ReadStatementFirm();
    return in;
  }
};

TEST_F(LedgerPrintFiles, BothLayoutsOfAPartysLedgerAreWrittenAsTheGoldenFilesHoldThem) {
  TLedgerBook& book = Build(ravi);
  const TLedgerPrintInput in = Input(book);
  for (int i = 16; i <= 19; ++i) EXPECT_TRUE(in.Options.On(i)) << i;
  struct Case {
    const char* golden;
    bool oneColumn;
  };
  for (const Case& c : {Case{"Ledger_TwoColumns.golden", false}, Case{"Ledger_OneColumn.golden", true}}) {
    TPrintDataWriter data;
    const std::string account = c.oneColumn ? WriteLedgerOneColumn(in, false, data) : WriteLedgerTwoColumns(in, false, data);
    EXPECT_EQ(account, "Ravi Traders");
    const std::string expected = Golden(c.golden);
    // Stops on an empty expected text, which an empty output would otherwise match.
    ASSERT_FALSE(expected.empty()) << c.golden;
    EXPECT_EQ(Lines(data), expected) << c.golden << ": " << FirstDifference(Lines(data), expected);
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(data.Bytes())).empty()) << c.golden;
  }
  // The letter prints the two-column file as it stands; mail puts the PDF export first.
  TPrintDataWriter mail;
  WriteLedgerTwoColumns(in, true, mail);
  // Comparing with the golden text plus two lines proves that mail changes nothing in the ledger
  // itself.
  EXPECT_EQ(Lines(mail), "[Header]\nOutput=PDF1\n" + Golden("Ledger_TwoColumns.golden"));
}

// The confirmation letters of several accounts: one group per account in the
// order of their names, an account with nothing in the year left out.
TEST_F(LedgerPrintFiles, TheLettersOfSeveralAccountsAreWrittenAsTheGoldenFileHoldsThem) {
  TLedgerBook& book = Build(ravi, "MLEDGER");
  // The book was built for one party, so the new list needs the Refresh below before its rows
  // exist. The bank is listed last but must print first, which shows that the order comes from the
  // names and not from this list.
  book.Lines.PartyIDs = {std::to_string(ravi), std::to_string(rent), std::to_string(bank)};
  ASSERT_TRUE(book.Refresh(FinYearStart, FinYearEnd));
  TLedgerPrintInput in = Input(book);
  // Overrides the "Yes" values that SetUp stored and Input has just loaded, so the letters are
  // written with the short description lines and plain amounts.
  in.Options.Values = {"No", "No", "No", "No"};
  TPrintDataWriter data;
  // The returned name is that of the last account printed, here the second of two groups.
  EXPECT_EQ(WriteLedgerTwoColumns(in, false, data), "Ravi Traders");
  const std::string expected = Golden("Ledger_Letters.golden");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Lines(data), expected) << FirstDifference(Lines(data), expected);
  const TPrintDataReader file = TPrintDataReader::FromBytes(data.Bytes());
  EXPECT_EQ(file.Value("Group-1", "PartyName"), "HDFC Bank");
  EXPECT_EQ(file.Value("Group-2", "PartyName"), "Ravi Traders");
  EXPECT_FALSE(file.HasSection("Group-3"));  // the rent account moved nothing
}

}  // namespace
}  // namespace tarn
