// The other outward supply's rules: its tax by invoice type and the firm's
// raising to whole rupees, the start of a new bill by the firm's composition
// option, the checks of a save in their order and the serial numbering.
#include <gtest/gtest.h>

#include "documents/BillNumbering.h"
#include "documents/OtherOutwardSupplyRules.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// Runs each row through OtherOutwardTax and compares all four figures, so a tax that should be
// absent is checked to be zero as well. The function takes no customer, so the invoice type alone
// decides which taxes appear.
TEST(OtherOutwardSupplyRules, TheTaxFollowsTheInvoiceTypeWhateverTheCustomer) {
  struct Case {
    const char* type;
    double gross, rate;
    const char* round;
    double cgst, sgst, igst, net;
  };
  // The rows at 1010 and 5 with raising show why the type matters to the net: as GST, 25.25 is
  // raised twice to 26 and adds 52, while as IGST 50.5 is raised once to 51. The nets are 1062 and
  // 1061.
  for (const Case& c : {Case{"GST", 1000, 18, "No", 90, 90, 0, 1180},
                        Case{"IGST", 1000, 18, "No", 0, 0, 180, 1180},
                        // 1010 x 2.5 % = 25.25, raised to the next rupee.
                        Case{"GST", 1010, 5, "Yes", 26, 26, 0, 1062},
                        Case{"GST", 1010, 5, "No", 25.25, 25.25, 0, 1060.5},
                        Case{"IGST", 1010, 5, "Yes", 0, 0, 51, 1061},
                        // 333.33 x 9 % = 29.9997: hundredths first.
                        Case{"GST", 333.33, 18, "No", 30, 30, 0, 393.33},
                        // A hair below the half paisa in the documents' precision, as on a sale.
                        Case{"GST", 105.5, 18, "No", 9.49, 9.49, 0, 124.48},
                        Case{"GST", 1003, 5, "No", 25.07, 25.07, 0, 1053.14},
                        Case{"IGST", 105.5, 5, "No", 0, 0, 5.27, 110.77},
                        Case{"BOS", 1000, 18, "No", 0, 0, 0, 1000},
                        Case{"IOS", 1000, 18, "Yes", 0, 0, 0, 1000},
                        Case{"GST", 1000, 0, "Yes", 0, 0, 0, 1000}}) {
    // Type, amount and rounding together are unique among the rows, so a failure can be traced to
    // its row without the rate.
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.gross) + " " + c.round);
    const TOutwardSupplyTax t = OtherOutwardTax(c.type, c.gross, c.rate, c.round);
    // Allows a difference of four units in the last place, which absorbs binary noise in a sum
    // such as 393.33 but still fails on a paisa.
    EXPECT_DOUBLE_EQ(t.cgst, c.cgst);
    EXPECT_DOUBLE_EQ(t.sgst, c.sgst);
    EXPECT_DOUBLE_EQ(t.igst, c.igst);
    EXPECT_DOUBLE_EQ(t.net, c.net);
  }
}

TEST(OtherOutwardSupplyRules, ACompositionFirmIssuesBillsOfSupplyOnly) {
  EXPECT_EQ(OtherOutwardStart(true).invType, "BOS");
  EXPECT_EQ(OtherOutwardStart(true).category, "C");
  EXPECT_EQ(OtherOutwardStart(false).invType, "GST");
  EXPECT_EQ(OtherOutwardStart(false).category, "S");
  // Each code must be offered to one kind of firm and withheld from the other, hence the negated
  // second expectation.
  for (const char* code : {"GST", "IGST", "IOS", "BOS"}) {
    const bool bos = std::string(code) == "BOS";
    EXPECT_EQ(OtherOutwardInvTypeOffered(code, true), bos) << code;
    EXPECT_EQ(OtherOutwardInvTypeOffered(code, false), !bos) << code;
  }
  EXPECT_TRUE(OtherOutwardCategoryFixed("IOS"));
  EXPECT_FALSE(OtherOutwardCategoryFixed("GST"));
}

// The order is pinned by rows with several reasons to refuse. The bill dated before the year also
// lacks its cash party, uses IGST inside the state and has three duplicates, yet the date message
// must win. The cash customer without a cash party also has three duplicates and must get the
// party message. The texts are written out here, so a changed wording fails the test.
TEST(OtherOutwardSupplyRules, ASaveIsCheckedForDateCashPartyStateAndNumberInThatOrder) {
  struct Case {
    const char* what;
    QDate date;
    const char* type;
    bool cash;
    long long exParty;
    const char* state;
    const char* taxType;
    long long duplicates;
    const char* refusal;
  };
  // A date well inside the year passes the first check, so the rows using it reach the later ones.
  const QDate in(2024, 6, 1);
  for (const Case& c : {
           Case{"a GST bill inside the state", in, "GST", false, 0, "24", "", 0, ""},
           Case{"before the year", QDate(2024, 3, 31), "IGST", true, 0, "24", "", 3, "Invalid Sale Date"},
           Case{"after the year", QDate(2025, 4, 1), "GST", false, 0, "24", "", 0, "Invalid Sale Date"},
           Case{"a cash customer without cash party", in, "IGST", true, 0, "", "", 3, "Cash Party Require"},
           Case{"IGST inside the state",
                in, "IGST", false, 0, "24", "", 0,
                "Intra-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"GST to another state", in, "GST", false, 0, "27", "", 0,
                "Inter-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"IOS to another state", in, "IOS", false, 0, "27", "", 0,
                "Inter-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"BOS to another state", in, "BOS", false, 0, "27", "", 0,
                "Inter-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"IGST to another state", in, "IGST", false, 0, "27", "", 0, ""},
           // A party billed with IGST: taken with it anywhere, refused with CGST and SGST.
           Case{"an IGST party of another state with IGST", in, "IGST", false, 0, "27", "IGST", 0, ""},
           Case{"an IGST party of another state with GST", in, "GST", false, 0, "27", "IGST", 0,
                "Inter-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"an IGST party of another state with BOS", in, "BOS", false, 0, "27", "IGST", 0, ""},
           Case{"an IGST party of the state with IGST", in, "IGST", false, 0, "24", "IGST", 0, ""},
           Case{"an IGST party of the state with GST", in, "GST", false, 0, "24", "IGST", 0,
                "Inter-State Transaction Require, You can not select this Invoice Type or Party"},
           // A cash customer's state is its cash party's, never overridden.
           Case{"a cash party of another state with GST", in, "GST", true, 5, "27", "IGST", 0,
                "Inter-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"a cash party of the state with IGST", in, "IGST", true, 5, "24", "IGST", 0,
                "Intra-State Transaction Found, You can not select this Invoice Type or Party"},
           Case{"a customer without a state", in, "IGST", false, 0, "", "", 0, ""},
           Case{"no invoice type", in, "", false, 0, "27", "", 0, ""},
           Case{"a number another bill has", in, "GST", false, 0, "24", "", 1, "Duplicate Bill No."},
       }) {
    SCOPED_TRACE(c.what);
    TOutwardSupplySave s;
    s.billDate = c.date;
    // The two refused dates lie one day outside these bounds: 31 March 2024 and 1 April 2025.
    s.yearStart = QDate(2024, 4, 1);
    s.yearEnd = QDate(2025, 3, 31);
    // Makes "24" the home state, so rows with "24" are inside the state and rows with "27" outside
    // it.
    s.firmStateID = "24";
    s.invType = c.type;
    s.cashCustomer = c.cash;
    s.exPartyID = c.exParty;
    s.partyStateID = c.state;
    s.partyTaxType = c.taxType;
    s.duplicates = c.duplicates;
    EXPECT_EQ(OtherOutwardSaveRefusal(s), c.refusal);
  }
}

class OtherOutwardNumbering : public test::TFirmYearFixture {
 protected:
  // Fills only the firm, year and number columns, which are all the numbering queries read besides
  // mainID. The returned row id serves as that mainID in the deletes and duplicate counts.
  long long Bill(long long firm, long long year, long long no) {
    Data().Execute("INSERT INTO trn_OOS (FirmID, FinYearID, BillNo1, BillNo) VALUES (:f, :y, :n, :b)",
                   {{":f", TValue{firm}}, {":y", TValue{year}}, {":n", TValue{no}},
                    {":b", TValue{OtherOutwardBillNo(no)}}});
    return Data().LastInsertRowId();
  }
};

TEST_F(OtherOutwardNumbering, TheSerialRunsPerFirmAndYearAndADeletedNumberReturnsOnlyAtTheTop) {
  EXPECT_EQ(NextOtherOutwardNo(Data(), 1, 2024), 1);
  EXPECT_EQ(OtherOutwardBillNo(1), "OOS-1");
  // Slot 0 stays unused so that ids[n] belongs to serial n.
  long long ids[6] = {};
  for (long long n = 1; n <= 5; ++n) ids[n] = Bill(1, 2024, n);
  // 40 here and 90 in the next row are higher than any serial of firm 1 in 2024. A query that
  // ignored the firm or the year would therefore return 41 or 91 instead of 6.
  Bill(2, 2024, 40);  // another firm's
  Bill(1, 2023, 90);  // another year's
  EXPECT_EQ(NextOtherOutwardNo(Data(), 1, 2024), 6);
  // Serial 3 leaves a gap, but the highest is still 5, so the next number stays 6.
  Data().Execute("DELETE FROM trn_OOS WHERE mainID = :id", {{":id", TValue{ids[3]}}});
  EXPECT_EQ(NextOtherOutwardNo(Data(), 1, 2024), 6);
  // The gap counts as free when a number is checked, although it is not proposed.
  EXPECT_EQ(OtherOutwardDuplicates(Data(), 3, 1, 2024, 0), 0);
  EXPECT_EQ(OtherOutwardDuplicates(Data(), 5, 1, 2024, 0), 1);
  EXPECT_EQ(OtherOutwardDuplicates(Data(), 5, 1, 2024, ids[5]), 0);  // the bill itself
  // 40 belongs to firm 2, so it is no duplicate for firm 1.
  EXPECT_EQ(OtherOutwardDuplicates(Data(), 40, 1, 2024, 0), 0);
  // With the top serial gone the highest is 4, so 5 is handed out again.
  Data().Execute("DELETE FROM trn_OOS WHERE mainID = :id", {{":id", TValue{ids[5]}}});
  EXPECT_EQ(NextOtherOutwardNo(Data(), 1, 2024), 5);
}

}  // namespace
}  // namespace tarn
