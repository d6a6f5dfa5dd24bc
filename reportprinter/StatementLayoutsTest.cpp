// The statements' shipped layouts laid out on print data made for the case:
// two lists side by side from the top of each group, the group's total under
// both amount columns after the longer list, the lists going on across a page
// break, the row styles, and the confirmation letter's page per account.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <filesystem>

#include "printing/PrintDataKeys.h"
#include "reportprinter/Layout.h"
#include "reportprinter/PagePainter.h"
#include "reportprinter/PrintDataSets.h"
#include "reportprinter/ReportEngine.h"
#include "testsupport/TestSupport.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

struct TLaidOut {
  TPrintDataReader file;
  TReportPages pages;
};

// The file's groups: each a list of left amounts and of right amounts (a
// "B" or "T" after a "|" is the row's style), laid out by the shipped layout.
TLaidOut LayOut(const std::string& id, TRendering rendering,
                const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& groups) {
  TPrintDataWriter w;
  w.Section(MainSection());
  w.Key("FirmName", "Shree Traders");
  w.Key("L_Head1", "CREDIT");
  w.Key("R_Head1", "DEBIT");
  w.Key("SignByName", "Mahesh Shah");
  int g = 0;
  for (const auto& [left, right] : groups) {
    ++g;
    for (int side = 0; side < 2; ++side) {
      const auto& rows = side == 0 ? left : right;
      for (size_t n = 0; n < rows.size(); ++n) {
        w.Section(side == 0 ? LeftRowSection(g, static_cast<int>(n) + 1) : RightRowSection(g, static_cast<int>(n) + 1));
        w.Key("SrNo", "1");
        const std::string& r = rows[n];
        const size_t bar = r.find('|');
        w.Key("Amt", r.substr(0, bar));
        // "Amt|RowID|Desc": a description of its own.
        const size_t bar2 = bar == std::string::npos ? bar : r.find('|', bar + 1);
        w.Key("Desc", bar2 != std::string::npos ? r.substr(bar2 + 1) : (side == 0 ? "L" : "R") + std::to_string(n + 1));
        w.Key("AcName", bar2 != std::string::npos ? r.substr(bar2 + 1) : "Account " + std::to_string(n + 1));
        if (bar != std::string::npos) w.Key("RowID", r.substr(bar + 1, bar2 == std::string::npos ? bar2 : bar2 - bar - 1));
        // The one-column ledger's keys on the same rows.
        w.Key("Balance", r.substr(0, bar) + "Dr");
      }
    }
    w.Section(GroupSection(g));
    w.Key("SrNo", "1");
    w.Key("GroupName", "Group " + std::to_string(g));
    w.Key("PartyName", "Party " + std::to_string(g));
    w.Key("CF", "10.00 Dr.");
    w.Key("gTotal", "T" + std::to_string(g));
  }
  TLaidOut out{TPrintDataReader::FromBytes(w.Bytes()), {}};
  const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / (id + ".tqr"));
  auto sets = DocumentDataSets(out.file, rendering, false);
  out.pages = PrepareReport(layout, *sets);
  return out;
}

struct TFound {
  int page;
  const TPageItem* item;
};
std::vector<TFound> Find(const TReportPages& r, const std::string& text) {
  std::vector<TFound> found;
  for (size_t p = 0; p < r.pages.size(); ++p)
    for (const auto& i : r.pages[p].items)
      if (i.kind == TItemKind::Text && ShownText(i) == text) found.push_back({static_cast<int>(p) + 1, &i});
  return found;
}
const TPageItem& One(const TReportPages& r, const std::string& text) {
  static const TPageItem none;
  const auto f = Find(r, text);
  EXPECT_EQ(f.size(), 1u) << text;
  return f.empty() ? none : *f.front().item;
}

int PageOf(const TReportPages& r, const std::string& text) {
  const auto found = Find(r, text);
  EXPECT_EQ(found.size(), 1u) << text;
  return found.empty() ? 0 : found.front().page;
}

TEST(StatementLayouts, TwoListsStandSideBySideFromTheGroupsTopAndTheTotalFollowsTheLongerList) {
  for (const auto& [id, rendering] : {std::pair{"DAYBOOK", TRendering::DayBook}, std::pair{"LEDGER", TRendering::Ledger},
                                      std::pair{"LEDGER_V_CONF", TRendering::Ledger}}) {
    const TLaidOut r = LayOut(id, rendering,
                              {{{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00|T"}, {"11.00|B", "12.00", "13.00"}}});
    ASSERT_EQ(r.pages.pages.size(), 1u) << id;
    EXPECT_EQ(r.pages.title, std::string(id) == "DAYBOOK" ? "Daybook"
                             : std::string(id) == "LEDGER" ? "Ledger (V)"
                                                           : "Account Confirmation Statement");
    // Row n of both lists on one line, the debit side to the right.
    for (int n = 1; n <= 3; ++n) {
      const TPageItem& left = One(r.pages, std::to_string(n) + ".00");
      const TPageItem& right = One(r.pages, std::to_string(10 + n) + ".00");
      EXPECT_DOUBLE_EQ(left.y, right.y) << id << " row " << n;
      EXPECT_GT(right.x, left.x + 80) << id;
      EXPECT_EQ(One(r.pages, "L" + std::to_string(n)).y, left.y) << id;
      EXPECT_EQ(left.align, THAlign::Right);  // the amount, then its particulars
      EXPECT_LT(left.x, One(r.pages, "L" + std::to_string(n)).x);
    }
    EXPECT_TRUE(Find(r.pages, "R4").empty());  // the shorter list prints nothing past its end
    // "B": amount and particulars bold; "T": a rule above the amount only.
    EXPECT_TRUE(One(r.pages, "11.00").font.bold && One(r.pages, "R1").font.bold) << id;
    EXPECT_FALSE(One(r.pages, "12.00").font.bold || One(r.pages, "L7").font.bold) << id;
    const TPageItem& seventh = One(r.pages, "7.00");
    const auto rules = std::count_if(r.pages.pages[0].items.begin(), r.pages.pages[0].items.end(), [&](const TPageItem& i) {
      return i.kind == TItemKind::Line && std::abs(i.y - seventh.y) < 1 && i.x == seventh.x && i.w == seventh.w;
    });
    EXPECT_EQ(rules, 1) << id;
    // The total twice, under both amount columns, below the longer list.
    const auto totals = Find(r.pages, "T1");
    ASSERT_EQ(totals.size(), 2u) << id;
    EXPECT_GT(totals[0].item->y, seventh.y) << id;
    EXPECT_DOUBLE_EQ(totals[0].item->x, One(r.pages, "1.00").x);
    EXPECT_DOUBLE_EQ(totals[1].item->x, One(r.pages, "11.00").x);
    EXPECT_EQ(Find(r.pages, "Page: 1 of 1").size(), std::string(id) == "LEDGER_V_CONF" ? 0u : 1u) << id;
  }
}

TEST(StatementLayouts, ListsGoOnAcrossAPageBreakEachInItsOwnHalfUnderTheRepeatedHeadings) {
  std::vector<std::string> left, right;
  for (int n = 1; n <= 80; ++n) left.push_back(std::to_string(n) + ".00");
  for (int n = 1; n <= 5; ++n) right.push_back(std::to_string(100 + n) + ".00");
  const TLaidOut r = LayOut("DAYBOOK", TRendering::DayBook, {{left, right}, {{"1000.00"}, {"2000.00"}}});
  ASSERT_EQ(r.pages.pages.size(), 2u);
  const auto last = Find(r.pages, "80.00");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last.front().page, 2);
  // The headings of both lists: the first day's on both its pages, then the next day's.
  EXPECT_EQ(Find(r.pages, "PARTICULARS").size(), 3u * 2u);
  EXPECT_EQ(Find(r.pages, "CREDIT").size(), 3u);
  EXPECT_EQ(Find(r.pages, "CREDIT").back().page, 2);
  EXPECT_EQ(Find(r.pages, "Shree Traders").size(), 2u);
  EXPECT_EQ(Find(r.pages, "Page: 2 of 2").size(), 1u);
  // The next day starts after the first one's total, both its lists again from the top.
  EXPECT_DOUBLE_EQ(One(r.pages, "1000.00").y, One(r.pages, "2000.00").y);
  EXPECT_GT(One(r.pages, "1000.00").y, Find(r.pages, "T1").front().item->y);
}

TEST(StatementLayouts, EachConfirmationLetterHasItsPageAndTheOneColumnLedgerPrintsRemarksGrey) {
  const TLaidOut letters =
      LayOut("LEDGER_V_CONF", TRendering::Ledger, {{{"1.00"}, {}}, {{"2.00"}, {}}, {{}, {"3.00"}}});
  ASSERT_EQ(letters.pages.pages.size(), 3u);
  for (int g = 1; g <= 3; ++g) {
    const auto party = Find(letters.pages, "Party " + std::to_string(g));
    ASSERT_EQ(party.size(), 1u);
    EXPECT_EQ(party.front().page, g);
  }
  EXPECT_EQ(Find(letters.pages, "Mahesh Shah").size(), 3u);
  // The ledgers themselves run one account after another, three short ones on one page.
  for (const char* id : {"LEDGER", "LEDGER_H"}) {
    const TLaidOut ledgers = LayOut(id, TRendering::Ledger, {{{"1.00"}, {}}, {{"2.00"}, {}}, {{"3.00"}, {}}});
    EXPECT_EQ(ledgers.pages.pages.size(), 1u) << id;
    EXPECT_LT(One(ledgers.pages, "Group 1").y, One(ledgers.pages, "Group 2").y) << id;
    EXPECT_LT(One(ledgers.pages, "Group 2").y, One(ledgers.pages, "Group 3").y) << id;
  }

  const TLaidOut one = LayOut("LEDGER_H", TRendering::Ledger, {{{"5.00", "Remark|X"}, {"99.00"}}});
  EXPECT_EQ(one.pages.title, "Ledger (H)");
  EXPECT_FALSE(One(one.pages, "Account 1").color.has_value());  // black
  EXPECT_EQ(One(one.pages, "Account 2").color.value_or(0), 0x808080u);
  EXPECT_FALSE(One(one.pages, "RemarkDr").color.has_value());  // the numbers stay black
  EXPECT_TRUE(Find(one.pages, "99.00").empty());  // one list only
  for (const char* heading : {"Date", "Type", "Doc.No.", "Account Name", "Credit", "Debit", "Balance"})
    EXPECT_EQ(Find(one.pages, heading).size(), 1u) << heading;
  EXPECT_EQ(Find(one.pages, "T1").size(), 1u);
}

TEST(StatementLayouts, ALongDescriptionTakesTheLinesItNeedsAndItsRowGrowsWithIt) {
  const std::string long_ = "Shree Ambica Textile Mills Private Limited, Ring Road, Surat, for the grey cloth of May";
  const TLaidOut day = LayOut("DAYBOOK", TRendering::DayBook, {{{"1.00||" + long_, "2.00"}, {"11.00", "12.00"}}});
  const TPageItem& desc = One(day.pages, long_);
  const double oneRow = One(day.pages, "12.00").y - One(day.pages, "11.00").y;
  EXPECT_GT(oneRow, 2 * 3.5);  // the first row took two lines or more
  EXPECT_NEAR(desc.h, oneRow, 1e-6);
  EXPECT_NEAR(One(day.pages, "11.00").h, oneRow, 1e-6);  // the other list's cells grow with the row
  EXPECT_NEAR(One(day.pages, "2.00").y - One(day.pages, "1.00").y, oneRow, 1e-6);
  const double plain = One(day.pages, "12.00").h;
  EXPECT_LT(plain, 5);  // a short row keeps the band's height

  const TLaidOut one = LayOut("LEDGER_H", TRendering::Ledger, {{{"5.00||" + long_, "6.00"}, {}}});
  const TPageItem& name = One(one.pages, long_);
  EXPECT_GT(name.h, 7);
  // Every framed cell of the row reaches the row's foot.
  EXPECT_NEAR(One(one.pages, "5.00Dr").h, name.h, 1e-6);
  EXPECT_NEAR(One(one.pages, "6.00Dr").y, name.y + name.h, 1e-6);
}

// ---- The two-sided final statements --------------------------------------------------

struct TStatementCase {
  int left = 3, right = 2;  // lines of each list: "L1" amount "1.00" …, "R1" amount "101.00" …
  std::string signature = "No", schedules = "No";
  int schedulesWritten = 0;  // schedules of two accounts each
};

TReportPages LayOutStatement(const TStatementCase& c) {
  TPrintDataWriter w;
  w.Section(MainSection());
  w.Key("FirmName", "Shree Traders");
  w.Key("Address1", "Ring Road Udhna");
  w.Key("GSTIN", "GST No. : 24AAACS1234F1Z5");
  w.Key("Period", "From 01/04/2024 To 31/03/2025");
  w.Key("Title", "Balance Sheet");
  w.Key("L_Head1", "LIABILITY");
  w.Key("R_Head1", "ASSETS");
  w.Key("L_Total", "999.00");
  w.Key("R_Total", "998.00");
  w.Key("SignByFirm", "For Shree Traders");
  w.Key("SignByName", "Mahesh Shah");
  w.Key("SignByDesg", "Partner");
  w.Key("SignaturePanel", c.signature);
  w.Key("ScheduleReq", c.schedules);
  for (int side = 0; side < 2; ++side)
    for (int n = 1; n <= (side == 0 ? c.left : c.right); ++n) {
      w.Section(side == 0 ? LeftRowSection(n) : RightRowSection(n));
      w.Key("SrNo", std::to_string(n));
      w.Key("Desc", (side == 0 ? "L" : "R") + std::to_string(n));
      w.Key("Amt", std::to_string(side * 100 + n) + ".00");
      // The second line of each list a group's total, the third a heading.
      if (n == 2) w.Key("RowID", "GF");
      if (n == 3) w.Key("RowID", "GH");
    }
  for (int k = 1; k <= c.schedulesWritten; ++k) {
    w.Section(ScheduleSection(k));
    w.Key("SrNo", "1");
    w.Key("GroupName", "Group " + std::to_string(k));
    w.Key("Schedule", "Schedule-" + std::string(1, static_cast<char>('A' + k - 1)));
    w.Key("gTotal", "G" + std::to_string(k));
    for (int m = 1; m <= 2; ++m) {
      w.Section(ScheduleRowSection(k, m));
      w.Key("SrNo", "1");
      w.Key("Description", "Account " + std::to_string(k) + "-" + std::to_string(m));
      w.Key("Amount", std::to_string(k * 10 + m) + ".00");
    }
  }
  const TPrintDataReader file = TPrintDataReader::FromBytes(w.Bytes());
  const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / "BS.tqr");
  auto sets = DocumentDataSets(file, TRendering::FinalStatement, false);
  return PrepareReport(layout, *sets);
}

TEST(FinalStatementLayout, TwoListsFromTheBodysTopTheTotalsAfterTheLongerOneAndTheRowStyles) {
  for (const char* id : {"TRADING", "PNL", "BS", "TRIAL"})
    EXPECT_TRUE(fs::is_regular_file(fs::path(TARN_LAYOUT_DIR) / (std::string(id) + ".tqr"))) << id;
  TStatementCase c;
  c.left = 40;
  c.right = 12;
  const TReportPages r = LayOutStatement(c);
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.title, "Balance Sheet");
  for (const char* heading : {"Shree Traders", "Ring Road Udhna", "GST No. : 24AAACS1234F1Z5", "Balance Sheet",
                              "From 01/04/2024 To 31/03/2025", "LIABILITY", "ASSETS"})
    EXPECT_EQ(Find(r, heading).size(), 1u) << heading;
  EXPECT_GT(One(r, "ASSETS").x, One(r, "LIABILITY").x + 80);
  // Both lists from the same top, the amount before its text, the right list in the right half.
  EXPECT_DOUBLE_EQ(One(r, "1.00").y, One(r, "101.00").y);
  EXPECT_LT(One(r, "1.00").x, One(r, "L1").x);
  EXPECT_GT(One(r, "101.00").x, One(r, "L1").x + 60);
  EXPECT_EQ(One(r, "1.00").align, THAlign::Right);
  EXPECT_TRUE(Find(r, "R13").empty());
  // The totals under the amounts, after the longer list.
  EXPECT_GT(One(r, "999.00").y, One(r, "L40").y);
  EXPECT_NEAR(One(r, "999.00").x, One(r, "1.00").x, 1e-6);
  EXPECT_NEAR(One(r, "998.00").x, One(r, "101.00").x, 1e-6);
  EXPECT_TRUE(One(r, "999.00").font.bold);
  // "GF": the amount bold under a rule, its text regular; "GH": the text bold and red.
  EXPECT_TRUE(One(r, "2.00").font.bold);
  EXPECT_FALSE(One(r, "L2").font.bold);
  const TPageItem& total = One(r, "2.00");
  const auto rules = std::count_if(r.pages[0].items.begin(), r.pages[0].items.end(), [&](const TPageItem& i) {
    return i.kind == TItemKind::Line && std::abs(i.y - total.y) < 1 && i.x >= total.x && i.x < total.x + total.w;
  });
  EXPECT_EQ(rules, 1);
  EXPECT_TRUE(One(r, "L3").font.bold);
  EXPECT_EQ(One(r, "L3").color.value_or(0), 0xFF0000u);
  EXPECT_FALSE(One(r, "3.00").font.bold);
  EXPECT_FALSE(One(r, "L1").font.bold || One(r, "L1").color.has_value());
  // No signature panel and no schedules unless asked.
  EXPECT_TRUE(Find(r, "Mahesh Shah").empty());
  EXPECT_TRUE(Find(r, "Description").empty());
}

TEST(FinalStatementLayout, TheSignaturePanelAndTheSchedulePagesOnlyWhenAsked) {
  TStatementCase c;
  c.schedulesWritten = 2;
  // Schedules in the file but not asked for: none printed.
  EXPECT_EQ(LayOutStatement(c).pages.size(), 1u);
  c.signature = "Yes";
  c.schedules = "Yes";
  const TReportPages r = LayOutStatement(c);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_GT(One(r, "Mahesh Shah").y, One(r, "999.00").y);
  EXPECT_EQ(Find(r, "For Shree Traders").size(), 1u);
  EXPECT_EQ(Find(r, "Partner").size(), 1u);
  EXPECT_TRUE(One(r, "Partner").font.italic);
  // The schedules' page: the statement's heading again, title and period
  // too, each schedule with its accounts and total.
  for (const char* heading : {"Shree Traders", "Balance Sheet", "GST No. : 24AAACS1234F1Z5", "From 01/04/2024 To 31/03/2025"}) {
    const auto found = Find(r, heading);
    ASSERT_EQ(found.size(), 2u) << heading;
    EXPECT_EQ(found.back().page, 2) << heading;
  }
  EXPECT_EQ(Find(r, "Description").size(), 2u);
  // Every text of the page kept off the frame around it, by 2 mm each side.
  const TPageItem* frame = nullptr;
  for (const TPageItem& i : r.pages[1].items)
    if (i.kind == TItemKind::Box && i.h > 200) frame = &i;
  ASSERT_NE(frame, nullptr);
  for (const char* text : {"Group 1", "Schedule-A", "Description", "Amount", "Account 1-1", "11.00", "G1", "Page: 2 of 2"}) {
    const TPageItem& item = *Find(r, text).back().item;
    EXPECT_GE(item.x, frame->x + 2 - 1e-6) << text;
    EXPECT_LE(item.x + item.w, frame->x + frame->w - 2 + 1e-6) << text;
  }
  EXPECT_EQ(PageOf(r, "Page: 1 of 2"), 1);
  for (const char* text : {"Group 1", "Schedule-A", "Account 1-1", "Account 1-2", "G1", "Group 2", "Schedule-B",
                           "Account 2-2", "G2"}) {
    const auto found = Find(r, text);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(found.front().page, 2) << text;
  }
  EXPECT_GT(One(r, "G1").y, One(r, "Account 1-2").y);
  EXPECT_GT(One(r, "Group 2").y, One(r, "G1").y);
  EXPECT_DOUBLE_EQ(One(r, "Group 1").y, One(r, "Schedule-A").y);
  // Asked for, but none written: no page of schedules.
  c.schedulesWritten = 0;
  EXPECT_EQ(LayOutStatement(c).pages.size(), 1u);
}

TEST(FinalStatementLayout, ALongListGoesOnInItsHalfOnTheNextPageUnderTheRepeatedHeadings) {
  TStatementCase c;
  c.left = 80;
  c.right = 12;
  const TReportPages r = LayOutStatement(c);
  ASSERT_EQ(r.pages.size(), 2u);
  const auto last = Find(r, "L80");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last.front().page, 2);
  EXPECT_NEAR(last.front().item->x, One(r, "L1").x, 1e-6);
  EXPECT_EQ(Find(r, "LIABILITY").size(), 2u);
  EXPECT_EQ(Find(r, "R12").front().page, 1);
  EXPECT_EQ(Find(r, "999.00").front().page, 2);
}

// The statement of many accounts: blocks of the given numbers of rows
// ("Row <account>.<row>"), the firm's heading with its PAN line and, when a
// picture is given, its logo.
TReportPages Statement(const std::vector<int>& blocks, const std::string& logo) {
  TPrintDataWriter w;
  w.Section(MainSection());
  w.Key("FirmName", "Shree Traders");
  w.Key("Address1", "12 Ring Road");
  w.Key("PANLine", "PAN : AAAPR1234A, EmailID : shree@example.in");
  w.Key("LogoPrint", logo.empty() ? "False" : "True");
  w.Key("LogoFile", logo);
  w.Key("Period", "Period : 01/04/2024 To 31/03/2025");
  for (size_t g = 1; g <= blocks.size(); ++g) {
    const std::string account = std::to_string(g);
    for (int n = 1; n <= blocks[g - 1]; ++n) {
      w.Section(LeftRowSection(static_cast<int>(g), n));
      w.Key("SrNo", "1");
      w.Key("Date", "01/05/2024");
      w.Key("Description", "Row " + account + "." + std::to_string(n));
      w.Key("Debit", "10.00");
      w.Key("Credit", "--");
    }
    w.Section(GroupSection(static_cast<int>(g)));
    w.Key("SrNo", "1");
    w.Key("PartyName", "Party " + account);
    w.Key("gDebit", "D" + account);
  }
  const TPrintDataReader file = TPrintDataReader::FromBytes(w.Bytes());
  const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / "MLEDGER.tqr");
  auto sets = DocumentDataSets(file, TRendering::Ledger, false);
  return PrepareReport(layout, *sets);
}

// An account's block that would break across a page where another ended
// starts on the next page whole; one longer than a page starts at a page's
// top and goes on; a short one after it shares its last page.
TEST(StatementLayouts, EachAccountsBlockKeepsToOnePageWhereItFits) {
  const TReportPages r = Statement({30, 30, 120, 2}, "");
  EXPECT_EQ(PageOf(r, "Party 1"), 1);
  EXPECT_EQ(PageOf(r, "D1"), 1);
  // The second block did not fit under the first: all of it on page 2.
  for (const char* text : {"Party 2", "Row 2.1", "Row 2.30", "D2"}) EXPECT_EQ(PageOf(r, text), 2) << text;
  // The long one from the top of page 3 across the pages it needs.
  EXPECT_EQ(PageOf(r, "Party 3"), 3);
  EXPECT_EQ(PageOf(r, "Row 3.1"), 3);
  const int last = PageOf(r, "Row 3.120");
  EXPECT_GE(last, 5);
  EXPECT_EQ(PageOf(r, "D3"), last);
  for (const char* text : {"Party 4", "Row 4.2", "D4"}) EXPECT_EQ(PageOf(r, text), last) << text;
  EXPECT_EQ(r.pages.size(), static_cast<size_t>(last));
  // Nothing printed twice by the block taken back.
  EXPECT_EQ(Find(r, "Date").size(), static_cast<size_t>(last + 1));  // the captions again on page 4
  EXPECT_EQ(Find(r, "Shree Traders").size(), r.pages.size());
}

// Every page heads with the firm's PAN line and, when the firm prints one, its
// logo at the address box's left edge; the preview opens at 1.5 and exports as "Ledger".
TEST(StatementLayouts, TheStatementsHeadingHasTheFirmsPanLineAndLogo) {
  test::TScratchDir folder;
  const std::string logo = (folder / "Logo.png").string();
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(logo)));
  for (const bool withLogo : {true, false}) {
    SCOPED_TRACE(withLogo);
    const TReportPages r = Statement({60}, withLogo ? logo : "");
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(r.previewZoom, 1.5);
    EXPECT_EQ(r.exportName, "Ledger");
    EXPECT_EQ(Find(r, "PAN : AAAPR1234A, EmailID : shree@example.in").size(), 2u);
    for (const TPage& page : r.pages) {
      const auto image = std::find_if(page.items.begin(), page.items.end(),
                                      [](const TPageItem& i) { return i.kind == TItemKind::Image; });
      ASSERT_EQ(image != page.items.end(), withLogo);
      if (!withLogo) continue;
      EXPECT_EQ(image->text, logo);
      TReportPages one;
      one.pages = {page};
      const TPageItem& address = One(one, "12 Ring Road");
      EXPECT_NEAR(image->x, 7.94 + 0.2, 1e-6);  // the left margin
      EXPECT_LT(image->x + image->w, address.x + address.w / 2);
      EXPECT_LE(image->y + image->h, 34 + 7.94);  // inside the page heading
    }
  }
}

// Whether a text shows whole in its box: every line of it (a wrapping one
// as it wraps, no word wider than the box) within the box's width and height.
bool Fits(const TPageItem& item) {
  const double dotsPerMm = 600 / 25.4;
  QImage device(1, 1, QImage::Format_Mono);
  device.setDotsPerMeterX(static_cast<int>(dotsPerMm * 1000));
  device.setDotsPerMeterY(static_cast<int>(dotsPerMm * 1000));
  const QFontMetricsF metrics(ItemFont(item.font, item.font.bold, item.font.italic, false), &device);
  const double width = item.w - 2 * item.padding;
  const QString text = QString::fromStdString(ShownText(item));
  for (const QString& line : text.split('\n'))
    for (const QString& part : item.wrap ? line.split(' ') : QStringList{line})
      if (metrics.horizontalAdvance(part) / dotsPerMm > width + 1e-6) return false;
  return TextHeight(item) <= item.h + 1e-6;
}

// The yearly 3B summary of twelve months and the total: the firm's name and
// address, every heading whole in its box, the tables going on to a second
// page under their repeated headings, each page numbered.
TEST(TaxYearSummaryLayout, EveryHeadingFitsItsBoxAndThePagesAreNumbered) {
  TPrintDataWriter w;
  w.Section(TaxMasterSection());
  w.Key("FirmName", "Shree Traders");
  w.Key("FirmName2", "Ring Road Udhna, Surat : 395002");
  w.Key("GSTIN", "GST No.: 24ABCDE1234F1Z5");
  w.Key("FY", "2019-2020");
  const char* const months[] = {"Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "TOTAL"};
  int n = 0;
  for (const char* month : months) {
    w.Section(TaxSummarySection(++n));
    w.Key("SrNo", "1");
    w.Key("Month", month);
    for (const char* cell : key::taxsummary::kCells) w.Key(cell, "12345678.90");
  }
  const TPrintDataReader file = TPrintDataReader::FromBytes(w.Bytes());
  const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / "SUM_3B.tqr");
  auto sets = DocumentDataSets(file, TRendering::TaxSummary, false);
  const TReportPages r = PrepareReport(layout, *sets);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(One(r, "Ring Road Udhna, Surat : 395002").y, One(r, "Shree Traders").y + 5);
  EXPECT_EQ(PageOf(r, "Page: 1 of 2"), 1);
  EXPECT_EQ(PageOf(r, "Page: 2 of 2"), 2);
  EXPECT_EQ(Find(r, "Taxable Value").size(), 3u);  // 3.1(a), 3.1(d), 3.1(b)
  EXPECT_EQ(Find(r, "Month").size(), 5u);           // the fourth table's heading again on page 2
  int texts = 0;
  for (const TPage& page : r.pages)
    for (const TPageItem& item : page.items) {
      if (item.kind != TItemKind::Text || ShownText(item).empty()) continue;
      EXPECT_TRUE(Fits(item)) << ShownText(item) << " in " << item.w << " x " << item.h;
      ++texts;
    }
  EXPECT_GT(texts, 13 * 36);
}

}  // namespace
}  // namespace tarn::rep
