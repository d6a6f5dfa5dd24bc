/*
 * Checks the numbering and duplicate rules against rows written straight into the database, apart
 * from one table of plain string cases. The fixture sets up books of firm 1 and sale bills spread
 * over two firms and two years, so that a query which forgot its firm, year or book would give a
 * different number. The tests add their own bills on top and compare proposals and refusals. Their
 * expectations hold with firm 1 and year 2024 open, except where a test switches them itself.
 */
#include "documents/BillNumbering.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "framework/GlobalVarUnit.h"
#include "data/DefaultAccounts.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// The pairs cover growth inside the width ("0999") and past it ("99"), digits in the prefix that
// must stay ("2024/05" counts only the 05), no digits at all, and the empty number.
TEST(NextHandBillNoTest, CountsUpTheTrailingDigitsKeepingTheirWidth) {
  const struct {
    const char* last;
    const char* next;
  } cases[] = {
      {"INV/0007", "INV/0008"}, {"A-099", "A-100"}, {"9", "10"},           {"99", "100"},
      {"98", "99"},             {"095", "096"},     {"2024/05", "2024/06"}, {"INV/", "INV/"},
      {"", ""},                 {"X 009", "X 010"}, {"0999", "1000"},
      // Past a 32-bit number only the prefix is proposed.
      {"A/2147483647", "A/"},   {"A/99999999999999999999", "A/"},          {"2147483646", "2147483647"},
  };
  // The input is printed with a failure, since the loop gives every pair the same source line.
  for (const auto& c : cases) EXPECT_EQ(NextHandBillNo(c.last), c.next) << c.last;
}

// Four books stand for the cases NextBillNo tells apart: no codes, both codes, numbered by hand,
// and without bills.
class BillNumberingTest : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // "Sales Book" is not inserted below, so it has to exist by the time Book asks for its id.
    SeedFirmDefaults(Data(), 1);
    salesBook = Book("Sales Book", 1);
    // IsManually is left out here, and the tests count on that meaning an automatic book.
    Data().Execute("INSERT INTO mst_Book (FirmID, Description, HeadCode, BookCode, BookCodeS) "
                   "VALUES (1, 'GST Book', 'SALE', 'GST', '24')");
    gstBook = Book("GST Book", 1);
    Data().Execute("INSERT INTO mst_Book (FirmID, Description, HeadCode, IsManually) "
                   "VALUES (1, 'Hand Book', 'SALE', 'Yes')");
    handBook = Book("Hand Book", 1);
    Data().Execute("INSERT INTO mst_Book (FirmID, Description, HeadCode) VALUES (1, 'Empty Book', 'SALE')");
    emptyBook = Book("Empty Book", 1);

    // The highest number, 5, is not the last one inserted, so a proposal taken from the newest row
    // would give 3 instead of 6.
    Bill(1, 1, 2024, salesBook, 1, "1", "S");
    Bill(2, 1, 2024, salesBook, 5, "5", "S");
    Bill(3, 1, 2024, salesBook, 2, "2", "S");
    Bill(4, 2, 2024, salesBook, 40, "40", "S");  // another firm in the same file
    Bill(5, 1, 2023, salesBook, 30, "30", "S");  // another year
    Bill(6, 1, 2024, gstBook, 6, "GST/6/24", "S");
    // Hand-numbered bills keep BillNo at 0, and only BillNo1 counts. The next one is "INV/0011";
    // "INV/0099" of firm 2 or "INV/0500" of 2023 would win if the firm or the year were ignored.
    Bill(7, 1, 2024, handBook, 0, "INV/0009", "S");
    Bill(8, 1, 2024, handBook, 0, "INV/0010", "S");
    Bill(9, 2, 2024, handBook, 0, "INV/0099", "S");
    Bill(10, 1, 2023, handBook, 0, "INV/0500", "S");
  }
  // Looks the id up by name, as the database assigns it. std::get throws when the value is not an
  // integer, so a missing book stops the test rather than passing as id 0.
  long long Book(const std::string& name, long long firm) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Book WHERE Description=:d AND FirmID=:f",
                                             {{":d", TValue{name}}, {":f", TValue{firm}}}));
  }
  // The id is given by the caller, so a duplicate check can name the bill being edited. SetUp uses
  // 1 to 10; further bills start at 11.
  void Bill(long long id, long long firm, long long year, long long book, long long billNo, const std::string& billNo1,
            const std::string& flag) {
    Data().Execute(
        "INSERT INTO trn_Sale (mainID, FirmID, FinYearID, BookID, BillNo, BillNo1, Flag)"
        " VALUES (:id, :f, :y, :b, :n, :n1, :flag)",
        {{":id", TValue{id}},
         {":f", TValue{firm}},
         {":y", TValue{year}},
         {":b", TValue{book}},
         {":n", TValue{billNo}},
         {":n1", TValue{billNo1}},
         {":flag", TValue{flag}}});
  }
  // Filled by SetUp before each test. All four belong to firm 1, even where a bill of firm 2 is
  // entered under one of them.
  long long salesBook = 0, gstBook = 0, handBook = 0, emptyBook = 0;
};

TEST_F(BillNumberingTest, ProposesTheNextNumberOfEachBookInTheOpenFirmAndYear) {
  // A sale return of the book counts towards its highest number too.
  Bill(11, 1, 2024, salesBook, 6, "6", "R");
  // The sales of salesBook end at 5 and the return just added has 6, so 7 is expected; 6 would
  // mean that returns were skipped.
  const struct {
    const char* name;
    long long book;
    bool billNoSet;
    long long billNo;
    const char* billNo1;
  } cases[] = {
      {"automatic, no codes", salesBook, true, 7, "7"},
      {"automatic, prefix and suffix", gstBook, true, 7, "GST/7/24"},
      {"automatic, no bills yet", emptyBook, true, 1, "1"},
      {"hand-numbered", handBook, false, 0, "INV/0011"},
  };
  for (const auto& c : cases) {
    // The table is left to the default, the sale bills.
    const TBillNumberProposal p = NextBillNo("S", c.book);
    EXPECT_TRUE(p.Proposed) << c.name;
    EXPECT_EQ(p.BillNoSet, c.billNoSet) << c.name;
    EXPECT_EQ(p.BillNo, c.billNo) << c.name;
    EXPECT_EQ(p.BillNo1, c.billNo1) << c.name;
  }
  // A sale return's number is typed.
  EXPECT_FALSE(NextBillNo("R", salesBook).Proposed);

  // The other firm's and the other year's bills are the ones counted there.
  CurrentFirmID = 2;
  // The book belongs to firm 1, so it is not found while firm 2 is open; the bills are still
  // counted by its id, and 40 gives 41.
  EXPECT_EQ(NextBillNo("S", salesBook).BillNo, 41);
  // The firm goes back to 1 first, so that only the year differs in the next check: 30 gives 31.
  CurrentFirmID = 1;
  CurrentFinYearID = 2023;
  EXPECT_EQ(NextBillNo("S", salesBook).BillNo, 31);
}

// The book's bills of firm 2 and of 2023 stay in the table, so the empty number also shows that
// neither is taken as the last one.
TEST_F(BillNumberingTest, HandNumberedBookWithoutBillsGetsAnEmptyNumber) {
  Data().Execute("DELETE FROM trn_Sale WHERE BookID = :b AND FirmID = 1 AND FinYearID = 2024",
                 {{":b", TValue{handBook}}});
  const TBillNumberProposal p = NextBillNo("S", handBook);
  EXPECT_TRUE(p.Proposed);
  EXPECT_FALSE(p.BillNoSet);
  EXPECT_EQ(p.BillNo1, "");
}

TEST_F(BillNumberingTest, TextOrderPutsNineAfterTenSoTheDuplicateCheckCatchesIt) {
  Bill(12, 1, 2024, emptyBook, 0, "9", "S");
  Bill(13, 1, 2024, emptyBook, 0, "10", "S");
  // NextBillNo reads the book afresh at each call, so the book counts as hand-numbered from here
  // on.
  Data().Execute("UPDATE mst_Book SET IsManually='Yes' WHERE mainID=:b", {{":b", TValue{emptyBook}}});
  const TBillNumberProposal p = NextBillNo("S", emptyBook);
  // "9" is the last number in text order, and counting it up gives the "10" that bill 13 already
  // has; the save check then has to refuse it.
  EXPECT_EQ(p.BillNo1, "10");
  EXPECT_EQ(CheckDuplicateBillNo("S", p.BillNo1, emptyBook, 0), kDuplicateBillNo);
}

// In salesBook the number 5 is carried by bill 2. Bill 1 is therefore refused it, while bill 2
// itself may keep it.
TEST_F(BillNumberingTest, RefusesANumberAnotherSaleOfTheBookCarries) {
  // A return's number raises the next proposal but does not block a sale, so "6" must pass here.
  Bill(11, 1, 2024, salesBook, 6, "6", "R");
  const struct {
    const char* name;
    const char* flag;
    const char* billNo1;
    long long book;
    long long mainID;
    bool refused;
  } cases[] = {
      {"new bill, number taken", "S", "5", salesBook, 0, true},
      {"another bill edited to a taken number", "S", "5", salesBook, 1, true},
      {"the bill edited keeping its number", "S", "5", salesBook, 2, false},
      {"same number in another book", "S", "5", gstBook, 0, false},
      {"number of another firm", "S", "40", salesBook, 0, false},
      {"number of another year", "S", "30", salesBook, 0, false},
      {"number of a sale return", "S", "6", salesBook, 0, false},
      {"free number", "S", "8", salesBook, 0, false},
      {"composed number taken", "S", "GST/6/24", gstBook, 0, true},
      {"hand number taken, other case", "S", "inv/0010", handBook, 0, true},
      {"sale return is not checked", "R", "5", salesBook, 0, false},
  };
  // The table holds only whether a number is refused; the text to expect is worked out from that,
  // with "" for a number that may be saved.
  for (const auto& c : cases)
    EXPECT_EQ(CheckDuplicateBillNo(c.flag, c.billNo1, c.book, c.mainID), c.refused ? kDuplicateBillNo : "")
        << c.name;
  EXPECT_STREQ(kDuplicateBillNo, "Duplicate Bill No.");
}

TEST_F(BillNumberingTest, ComposesThePrintedNumberFromTheBookCodes) {
  TSaleBook book;
  ASSERT_TRUE(FindSaleBook(Data(), gstBook, book));
  EXPECT_EQ(ComposeBillNo1("S", &book, 7), "GST/7/24");
  EXPECT_EQ(ComposeBillNo1("R", &book, 7), "7");
  // With the suffix gone its slash goes too: "GST/7", not "GST/7/".
  book.BookCodeS.clear();
  EXPECT_EQ(ComposeBillNo1("S", &book, 7), "GST/7");
  EXPECT_EQ(ComposeBillNo1("S", nullptr, 7), "7");
  // Another firm's book is not one of this firm's.
  Data().Execute("INSERT INTO mst_Book (FirmID, Description, HeadCode, BookCode) VALUES (2, 'Other', 'SALE', 'OT')");
  // book still holds the GST book's fields from above; only the returned false counts.
  EXPECT_FALSE(FindSaleBook(Data(), Book("Other", 2), book));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Service and job-work bills are numbered by the sale's rules, each in its own
// table: a sale of the book neither counts nor collides; among job-work rows
// only the form's own (Flag "I") collide.
TEST_F(BillNumberingTest, ServiceAndJobworkBillsAreNumberedAndCheckedInTheirOwnTables) {
  for (auto [bills, table] : {std::pair{TNumberedBills::Service, "trn_Srv"}, std::pair{TNumberedBills::Job, "trn_Job"}}) {
    SCOPED_TRACE(table);
    // A structured binding cannot portably be captured by reference, so table gets a capture of
    // its own, as a std::string that can be joined to the SQL text.
    auto bill = [&, table = std::string(table)](long long book, long long billNo, const std::string& billNo1,
                                                const char* flag = "I") {
      Data().Execute("INSERT INTO " + table + " (FirmID, FinYearID, BookID, BillNo, BillNo1, Flag)"
                     " VALUES (1, 2024, :b, :n, :n1, :flag)",
                     {{":b", TValue{book}}, {":n", TValue{billNo}}, {":n1", TValue{billNo1}},
                      {":flag", TValue{std::string(flag)}}});
    };
    // No mainID is given here, so the database numbers the rows and the test reads the id back
    // further down.
    bill(salesBook, 3, "3");
    bill(handBook, 0, "SV/0099");
    bill(handBook, 0, "SV/95");
    // This row has BillNo 0, so the automatic count of gstBook still begins at 1; its flag matters
    // only to the last check.
    bill(gstBook, 0, "X7", "X");
    const TBillNumberProposal automatic = NextBillNo("S", salesBook, bills);
    EXPECT_EQ(automatic.BillNo, 4);  // the sales of the book (up to 5) do not count
    EXPECT_EQ(NextBillNo("S", gstBook, bills).BillNo1, "GST/1/24");
    // Descending text order takes SV/95 over SV/0099.
    EXPECT_EQ(NextBillNo("S", handBook, bills).BillNo1, "SV/96");
    EXPECT_EQ(NextBillNo("S", emptyBook, bills).BillNo1, "1");
    // The lowest id is taken to be the first row inserted above, number "3" of salesBook.
    const long long own = std::get<long long>(Data().Scalar("SELECT min(mainID) FROM " + std::string(table)));
    EXPECT_EQ(CheckDuplicateBillNo("S", "3", salesBook, 0, bills), kDuplicateBillNo);
    EXPECT_EQ(CheckDuplicateBillNo("S", "3", salesBook, own, bills), "");  // saved again under its own number
    EXPECT_EQ(CheckDuplicateBillNo("S", "3", gstBook, 0, bills), "");      // the same number in another book
    EXPECT_EQ(CheckDuplicateBillNo("S", "5", salesBook, 0, bills), "");  // a sale's number
    // The number is stored in capitals and asked for in small letters; the comparison must not
    // tell them apart.
    EXPECT_EQ(CheckDuplicateBillNo("S", "sv/95", handBook, 0, bills), kDuplicateBillNo);
    // A row of another flag collides only where the table has no flag of its own.
    EXPECT_EQ(CheckDuplicateBillNo("S", "X7", gstBook, 0, bills), bills == TNumberedBills::Job ? "" : kDuplicateBillNo);
  }
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Service bills are numbered by the sale's rules in their own table: a sale
// of the book neither counts nor collides.
TEST_F(BillNumberingTest, ServiceBillsAreNumberedAndCheckedInTheirOwnTable) {
  // The rows carry no Flag, which the check for service bills does not ask about.
  auto service = [&](long long id, long long book, long long billNo, const std::string& billNo1) {
    Data().Execute("INSERT INTO trn_Srv (mainID, FirmID, FinYearID, BookID, BillNo, BillNo1)"
                   " VALUES (:id, 1, 2024, :b, :n, :n1)",
                   {{":id", TValue{id}}, {":b", TValue{book}}, {":n", TValue{billNo}}, {":n1", TValue{billNo1}}});
  };
  // This id, 1, is the one passed further down as the bill being edited.
  service(1, salesBook, 3, "3");
  service(2, handBook, 0, "SV/0099");
  service(3, handBook, 0, "SV/95");
  const TBillNumberProposal automatic = NextBillNo("S", salesBook, TNumberedBills::Service);
  EXPECT_EQ(automatic.BillNo, 4);  // the sales of the book (up to 5) do not count
  EXPECT_EQ(NextBillNo("S", gstBook, TNumberedBills::Service).BillNo1, "GST/1/24");
  // Descending text order takes SV/95 over SV/0099.
  EXPECT_EQ(NextBillNo("S", handBook, TNumberedBills::Service).BillNo1, "SV/96");
  // Asked as a new bill the number is taken; asked as bill 1, its owner, it is free.
  EXPECT_EQ(CheckDuplicateBillNo("S", "3", salesBook, 0, TNumberedBills::Service), kDuplicateBillNo);
  EXPECT_EQ(CheckDuplicateBillNo("S", "3", salesBook, 1, TNumberedBills::Service), "");
  EXPECT_EQ(CheckDuplicateBillNo("S", "5", salesBook, 0, TNumberedBills::Service), "");  // a sale's number
  EXPECT_EQ(CheckDuplicateBillNo("S", "sv/95", handBook, 0, TNumberedBills::Service), kDuplicateBillNo);
}

}  // namespace
}  // namespace tarn
