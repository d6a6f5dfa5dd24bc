// The text of a flexible report: the printer table, and the pages of a small
// report worked out line by line by hand from the layout rules.
#include <gtest/gtest.h>

#include "flexreports/FlexReportFixture.h"
#include "flexreports/ReportLayout.h"
#include "framework/GeneralFunction.h"
#include "platform/Query.h"

namespace tarn {
namespace {

TEST(ReportPrinter, TheLineWidthChoosesPaperAndPrint) {
  struct TCase {
    int width;
    const char* answer;  // "" no question, "Yes"/"No" the answer to the landscape question
    bool tooBig;
    TPageSetup page;
  };
  const TCase cases[] = {
      {90, "", false, {false, 10, 65}},   {91, "No", false, {false, 9, 71}},  {91, "Yes", false, {true, 10, 50}},
      {112, "No", false, {false, 8, 79}}, {128, "No", false, {false, 7, 93}}, {150, "No", false, {false, 6, 105}},
      {151, "No", false, {true, 7, 69}},  {151, "Yes", false, {true, 7, 69}}, {133, "Yes", false, {true, 9, 52}},
      {200, "Yes", false, {true, 6, 80}}, {201, "No", true, {true, 6, 80}},   {40, "", false, {false, 10, 65}},
  };
  for (const TCase& c : cases) {
    test::TExpectBoxes boxes;
    if (*c.answer)
      boxes.Expect("Report Data is outside the printable area of the page, Would you like to generate report in "
                   "[Landscape]",
                   std::string(c.answer) == "Yes" ? mrYes : mrNo);
    if (c.tooBig) boxes.Expect("Report to big fit in paper");
    const TPageSetup p = SetupPrinter(c.width);
    EXPECT_EQ(p.landscape, c.page.landscape) << c.width << c.answer;
    EXPECT_EQ(p.fontSize, c.page.fontSize) << c.width << c.answer;
    EXPECT_EQ(p.linesPerPage, c.page.linesPerPage) << c.width << c.answer;
  }
}

class ReportLayoutTest : public test::TFlexReportFixture {
 protected:
  void SetUp() override {
    TFlexReportFixture::SetUp();
    // Month groups with totals; bill no., party and net in columns of 6, 10
    // and 8 with one space between; the title and one header line; page
    // numbers only; a bottom margin that leaves a body of 8 lines.
    System().Execute(
        "UPDATE flx_Main SET ReportName = 'Sales', Header1 = 'Sales', Header2 = '', Header3 = '', Footer1 = '', "
        "Footer2 = '', Footer3 = '', TopMargin = 0, BottomMargin = 51, LeftMargin = 0, LineSpacing = 0, "
        "MiddleLine = 'No', PageEject = 'Yes', EjectEveryPage = 1, SrNoAdd = 'No', GroupwiseSrNo = 'No', "
        "GroupwiseEject = 'No', GroupwisePage = 'No', ColumnSpace = 1, ColumnSeperator = '', AscDescReq = 'No', "
        "ZeroValueDisplay = 'Yes', IsDetSum = 'No' WHERE mainID = :p",
        {{":p", report}});
    System().ExecSQL("UPDATE flx_Setup SET IsFirmName = 'No', IsFirmAdd = 'No', IsHeaderAll = 'Yes', "
                     "IsFooterAll = 'No', DateReq = 'No', TimeReq = 'No', PageReq = 'Yes'");
    Base();
  }
  // The fields in their places with no option of the body set, and the three bills.
  void Base() {
    System().Execute("UPDATE flx_Detail SET IsFilter = 'No', InGroup = 0, SeqGroup = 0, InColumn = 0, SeqColumn = 0, "
                     "SuppressDuplicate = 'No', IsTotalRound = 'No', DisplayDataOn = 'None', IsColumnFormula = 'No', "
                     "IsTotalFormula = 'No', FormulaColumn1 = '', FormulaOperator1 = '', FormulaColumn2 = '' "
                     "WHERE ParentID = :p",
                     {{":p", report}});
    Flex().ExecSQL("DELETE FROM v_Sale1");
    Set("BillMonth", "InGroup = 1, SeqGroup = 1, Caption1 = 'Month', IsGroupTotal = 'Yes'");
    Set("BillNo1", "InColumn = 1, SeqColumn = 1, Width = 6, Caption1 = 'Bill'");
    Set("PartyName", "InColumn = 1, SeqColumn = 2, Width = 10, Caption1 = 'Party'");
    Set("Net", "InColumn = 1, SeqColumn = 3, Width = 8, Caption1 = 'Net', IsTotal = 'Yes', DisplayFormat = '0.00'");
    Bill("A/1", "01-Apr", "Ravi", 100);
    Bill("A/2", "01-Apr", "Ravi", 50.5);
    Bill("B/1", "02-May", "Mohan", 200);
  }
  void Bill(const std::string& no, const std::string& month, const std::string& party, double net) {
    Flex().Execute("INSERT INTO v_Sale1 (BillNo1, BillMonth, PartyName, Net) VALUES (:n, :m, :p, :v)",
                   {{":n", no}, {":m", month}, {":p", party}, {":v", net}});
  }
  std::vector<TReportLine> Render(int fromPage = 1, int toPage = 9999,
                                  const std::function<void(TFilterSlots&)>& choose = {}) {
    const TReportDefinition d = *ReadReport(System(), report);
    TFilterSlots filters = BindFilterSlots(d);
    filters.date.from = QDate(2024, 4, 1);
    filters.date.to = QDate(2025, 3, 31);
    if (choose) choose(filters);
    TReportQuery q = BuildQuery(Flex(), d, TReportStyle::Detail, filters);
    TQuery qry(&Flex(), q.statement);
    for (const auto& [name, value] : q.params) qry.SetParam(name, value);
    qry.SetUpdateMode(TUpdateMode::umMemoryOnly);
    qry.Open();
    TReportLayout layout({d, q, qry, {}, filters, fromPage, toPage, QDateTime(QDate(2025, 2, 3), QTime(10, 4, 5)), {}});
    return layout.Render();
  }
  // The body's lines: headings, rows and totals.
  std::vector<std::string> Body(const std::function<void(TFilterSlots&)>& choose = {}) {
    std::vector<std::string> body;
    for (const TReportLine& l : Render(1, 9999, choose))
      if (l.kind >= TLineKind::GroupHeading && l.kind <= TLineKind::GrandTotal) body.push_back(l.text);
    return body;
  }
  static std::vector<TReportLine> Lines(std::initializer_list<TReportLine> lines) { return lines; }
  static void Append(std::vector<TReportLine>& to, const std::vector<TReportLine>& more) {
    to.insert(to.end(), more.begin(), more.end());
  }
  static std::string Sp(size_t n) { return std::string(n, ' '); }
  // The full page header of this report: 5 lines.
  static std::vector<TReportLine> Header() {
    return {{"Sales" + Sp(21), TLineKind::Header},
            {Sp(17) + "* Sales *", TLineKind::Title},
            {std::string(26, '='), TLineKind::Caption},
            {"-Bill- --Party--- --Net---", TLineKind::Caption},
            {std::string(26, '='), TLineKind::Caption}};
  }
};

TEST_F(ReportLayoutTest, TwoPagesWithHeadingsTotalsAndFooters) {
  const std::string underline = Sp(18) + "--------";
  std::vector<TReportLine> expected = Header();
  // Body of 8 lines: 7 fit before the break.
  Append(expected, {{"Month : 01-Apr" + Sp(12), TLineKind::GroupHeading},
                    {"A/1    Ravi         100.00", TLineKind::Detail},
                    {"A/2    Ravi          50.50", TLineKind::Detail},
                    {underline, TLineKind::GroupTotal},
                    {"   * Month TOTAL *  150.50", TLineKind::GroupTotal},
                    {underline, TLineKind::GroupTotal},
                    {"Month : 02-May" + Sp(12), TLineKind::GroupHeading}});
  // The detail row would be the 8th: the page ends, without filler.
  Append(expected, {{std::string(26, '='), TLineKind::Footer}, {Sp(18) + "Page : 1", TLineKind::Footer}});
  for (int i = 0; i < 51; ++i) expected.push_back({"", TLineKind::Footer});
  expected.push_back({kFormFeed, TLineKind::Footer});
  Append(expected, Header());
  Append(expected, {{"B/1    Mohan        200.00", TLineKind::Detail},
                    {underline, TLineKind::GroupTotal},
                    {"   * Month TOTAL *  200.00", TLineKind::GroupTotal},
                    {underline, TLineKind::GroupTotal},
                    {std::string(26, '-'), TLineKind::GrandTotal},
                    {"** GRAND TOTAL **   350.50", TLineKind::GrandTotal},
                    {std::string(26, '-'), TLineKind::GrandTotal},
                    // The last page: no filler, no bottom margin.
                    {std::string(26, '='), TLineKind::Footer},
                    {Sp(18) + "Page : 2", TLineKind::Footer},
                    {kFormFeed, TLineKind::Footer}});
  const std::vector<TReportLine> lines = Render();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i + 1;
    EXPECT_EQ(lines[i].kind, expected[i].kind) << "line " << i + 1;
  }
  // A range from page 2 writes the second page only.
  const std::vector<TReportLine> second = Render(2);
  ASSERT_EQ(second.size(), 15u);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), expected.end() - 15));
}

TEST_F(ReportLayoutTest, AFullHeaderOnTheFirstPageInRangeOnly) {
  // Four months of one bill each, headers on the first page only, printed from page 3.
  System().ExecSQL("UPDATE flx_Setup SET IsHeaderAll = 'No'");
  Flex().ExecSQL("DELETE FROM v_Sale1");
  for (const auto& [no, month] : std::vector<std::pair<const char*, const char*>>{
           {"A/1", "01-Apr"}, {"B/1", "02-May"}, {"C/1", "03-Jun"}, {"D/1", "04-Jul"}})
    Bill(no, month, "Ravi", 10);
  const std::string under = Sp(18) + "--------";
  // Pages 1 and 2 are laid out with the first page's body of 8 lines and
  // written nowhere, so page 3 is the first with a header: a full one.
  std::vector<TReportLine> expected = Header();
  Append(expected, {{under, TLineKind::GroupTotal},
                    {"Month : 04-Jul" + Sp(12), TLineKind::GroupHeading},
                    {"D/1    Ravi          10.00", TLineKind::Detail},
                    {under, TLineKind::GroupTotal},
                    {"   * Month TOTAL *   10.00", TLineKind::GroupTotal},
                    {under, TLineKind::GroupTotal},
                    {std::string(26, '-'), TLineKind::GrandTotal},
                    {std::string(26, '='), TLineKind::Footer},
                    {Sp(18) + "Page : 3", TLineKind::Footer}});
  for (int i = 0; i < 51; ++i) expected.push_back({"", TLineKind::Footer});
  // Page 4 has the double rule for its header.
  Append(expected, {{kFormFeed, TLineKind::Footer},
                    {std::string(26, '='), TLineKind::Caption},
                    {"** GRAND TOTAL **    40.00", TLineKind::GrandTotal},
                    {std::string(26, '-'), TLineKind::GrandTotal},
                    {std::string(26, '='), TLineKind::Footer},
                    {Sp(18) + "Page : 4", TLineKind::Footer},
                    {kFormFeed, TLineKind::Footer}});
  const std::vector<TReportLine> lines = Render(3);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i + 1;
    EXPECT_EQ(lines[i].kind, expected[i].kind) << "line " << i + 1;
  }
  // From page 1 the second page carries only its double rule above the body.
  const std::vector<TReportLine> all = Render();
  const auto feed = std::find(all.begin(), all.end(), TReportLine{kFormFeed, TLineKind::Footer});
  ASSERT_NE(feed, all.end());
  EXPECT_EQ((feed + 1)->text, std::string(26, '='));
  EXPECT_EQ((feed + 2)->text, under);
  // Without a page eject the report is one page: one header, one footer.
  System().Execute("UPDATE flx_Main SET PageEject = 'No' WHERE mainID = :p", {{":p", report}});
  const std::vector<TReportLine> one = Render();
  EXPECT_EQ(std::count(one.begin(), one.end(), TReportLine{kFormFeed, TLineKind::Footer}), 1);
  EXPECT_EQ(std::count_if(one.begin(), one.end(), [](const TReportLine& l) { return l.kind == TLineKind::Title; }), 1);
  EXPECT_TRUE(Render(2).empty());
}

TEST_F(ReportLayoutTest, EachMonthOnPagesOfItsOwnNumberedFromOne) {
  System().Execute("UPDATE flx_Main SET GroupwiseEject = 'Yes', GroupwisePage = 'Yes' WHERE mainID = :p",
                   {{":p", report}});
  const std::vector<TReportLine> lines = Render();
  std::vector<std::string> footers;
  for (const TReportLine& l : lines)
    if (l.text.find("Page : ") != std::string::npos) footers.push_back(TrimSpaces(l.text));
  // April's page 1; May's page 1 holds its heading, row and totals, and the
  // grand total block after the last month's end goes on to May's page 2.
  EXPECT_EQ(footers, (std::vector<std::string>{"Page : 1", "Page : 1", "Page : 2"}));
  const auto feed = std::find(lines.begin(), lines.end(), TReportLine{kFormFeed, TLineKind::Footer});
  ASSERT_NE(feed, lines.end());
  // May starts the second page under its header, its heading first.
  EXPECT_EQ((feed + 6)->text, "Month : 02-May" + Sp(12));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), TReportLine{kFormFeed, TLineKind::Footer}), 3);
}

TEST_F(ReportLayoutTest, TheEndOfTheLastMonthEjectsTooTheGrandTotalOnAPageOfItsOwn) {
  // A body of 29 lines holds each month and the grand total; the end of the
  // outermost group after a total line starts a new page all the same.
  System().Execute("UPDATE flx_Main SET GroupwiseEject = 'Yes', BottomMargin = 30 WHERE mainID = :p",
                   {{":p", report}});
  const std::vector<TReportLine> lines = Render();
  std::vector<std::string> footers;
  for (const TReportLine& l : lines)
    if (l.text.find("Page : ") != std::string::npos) footers.push_back(TrimSpaces(l.text));
  EXPECT_EQ(footers, (std::vector<std::string>{"Page : 1", "Page : 2", "Page : 3"}));
  // The third page: its header, then the grand total block.
  std::vector<size_t> feeds;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text == kFormFeed) feeds.push_back(i);
  ASSERT_EQ(feeds.size(), 3u);
  const std::vector<TReportLine> header = Header();
  ASSERT_GT(lines.size(), feeds[1] + header.size() + 3);
  EXPECT_EQ(lines[feeds[1] + header.size() + 1].text, std::string(26, '-'));
  EXPECT_EQ(lines[feeds[1] + header.size() + 2].text, "** GRAND TOTAL **   350.50");
}

TEST_F(ReportLayoutTest, AFormFeedAfterEverySoManyPagesAndAfterTheLast) {
  // Four months of one bill each, each month on a page of its own and the
  // grand total after the last month's end too: the report runs to five pages.
  System().Execute("UPDATE flx_Main SET GroupwiseEject = 'Yes' WHERE mainID = :p", {{":p", report}});
  Flex().ExecSQL("DELETE FROM v_Sale1");
  for (const auto& [no, month] : std::vector<std::pair<const char*, const char*>>{
           {"A/1", "01-Apr"}, {"B/1", "02-May"}, {"C/1", "03-Jun"}, {"D/1", "04-Jul"}})
    Bill(no, month, "Ravi", 10);
  struct TCase {
    int every;
    std::vector<std::string> separators;  // after pages 1 to 5
  };
  const std::string ff = kFormFeed;
  const TCase cases[] = {
      {0, {ff, ff, ff, ff, ff}},
      {1, {ff, ff, ff, ff, ff}},
      {2, {"", ff, "", ff, ff}},
      {3, {"", "", ff, "", ff}},
      {5, {"", "", "", "", ff}},
      {9999, {"", "", "", "", ff}},
  };
  size_t length = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE("every " + std::to_string(c.every));
    System().Execute("UPDATE flx_Main SET EjectEveryPage = :e WHERE mainID = :p",
                     {{":e", c.every}, {":p", report}});
    const std::vector<TReportLine> lines = Render();
    // Each page opens with its header line; the line before it closes the page before.
    std::vector<std::string> separators;
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i].kind == TLineKind::Header) {
        EXPECT_EQ(lines[i - 1].kind, TLineKind::Footer);
        separators.push_back(lines[i - 1].text);
      }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().kind, TLineKind::Footer);
    separators.push_back(lines.back().text);
    EXPECT_EQ(separators, c.separators);
    // Whichever the separators, every page still gets its footer and its bottom margin.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const TReportLine& l) { return l.text.find("Page : ") != std::string::npos; }),
              5);
    // A separator is one line either way: the pages keep their lengths.
    if (length == 0) length = lines.size();
    EXPECT_EQ(lines.size(), length);
  }
}

TEST_F(ReportLayoutTest, TheBodysRulesEachOnASmallCase) {
  const std::string under = Sp(18) + "--------", rule(26, '-');
  const std::string apr = "Month : 01-Apr" + Sp(12), may = "Month : 02-May" + Sp(12);
  auto right = [](const char* text, int width) { return PadLeft(text, width, ' '); };
  auto left = [](const char* text, int width) { return PadRight(text, width, ' '); };
  auto total = [&](const char* figure) { return "   * Month TOTAL *" + right(figure, 8); };
  auto grand = [&](const char* figure) { return "** GRAND TOTAL ** " + right(figure, 8); };
  auto row = [&](const char* no, const char* party, const char* net) {
    return left(no, 6) + " " + left(party, 10) + " " + right(net, 8);
  };
  struct TCase {
    const char* what;
    std::function<void()> set;
    std::vector<std::string> body;
    std::function<void(TFilterSlots&)> choose = {};
  };
  const std::vector<TCase> cases = {
      {"no rows: the grand total alone", [&] { Flex().ExecSQL("DELETE FROM v_Sale1"); },
       {rule, grand("0.00"), rule}},
      {"a repeated figure is blank and not added; after a heading it shows again",
       [&] {
         Set("Net", "SuppressDuplicate = 'Yes'");
         Flex().ExecSQL("UPDATE v_Sale1 SET Net = 100");
       },
       {apr, row("A/1", "Ravi", "100.00"), row("A/2", "Ravi", ""), under, total("100.00"), under, may,
        row("B/1", "Mohan", "100.00"), under, total("100.00"), under, rule, grand("200.00"), rule}},
      {"the totals add the figures as shown: three of 10.40 under \"0\" add to 30",
       [&] {
         Set("Net", "DisplayFormat = '0'");
         Flex().ExecSQL("UPDATE v_Sale1 SET Net = 10.4; INSERT INTO v_Sale1 (BillNo1, BillMonth, PartyName, Net) "
                        "VALUES ('B/2', '02-May', 'Mohan', 10.4), ('B/3', '02-May', 'Mohan', 10.4)");
       },
       {apr, row("A/1", "Ravi", "10"), row("A/2", "Ravi", "10"), under, total("20"), under, may,
        row("B/1", "Mohan", "10"), row("B/2", "Mohan", "10"), row("B/3", "Mohan", "10"), under, total("30"), under,
        rule, grand("50"), rule}},
      {"grouped figures add as shown",
       [&] {
         Set("Net", "DisplayFormat = '#,##0.00'");
         Flex().ExecSQL("UPDATE v_Sale1 SET Net = CASE BillNo1 WHEN 'B/1' THEN 1040.004 ELSE 0.005 END");
       },
       {apr, row("A/1", "Ravi", "0.01"), row("A/2", "Ravi", "0.01"), under, total("0.02"), under, may,
        row("B/1", "Mohan", "1,040.00"), under, total("1,040.00"), under, rule, grand("1,040.02"), rule}},
      {"rounded totals go to the even neighbour",
       [&] {
         Set("Net", "IsTotalRound = 'Yes'");
         Flex().ExecSQL("UPDATE v_Sale1 SET Net = CASE BillNo1 WHEN 'A/1' THEN 2.5 WHEN 'A/2' THEN 0 ELSE 3.5 END");
       },
       {apr, row("A/1", "Ravi", "2.50"), row("A/2", "Ravi", "0.00"), under, total("2.00"), under, may,
        row("B/1", "Mohan", "3.50"), under, total("4.00"), under, rule, grand("6.00"), rule}},
      {"the last row of a report without groups is never a group's: 0, and the grand total whole",
       [&] {
         Set("BillMonth", "InGroup = 0, SeqGroup = 0");
         Set("Net", "DisplayDataOn = 'Last Row'");
       },
       {row("A/1", "Ravi", "0.00"), row("A/2", "Ravi", "0.00"), row("B/1", "Mohan", "0.00"), rule, grand("350.50"),
        rule}},
      {"each row's running sum starts again with each group; the grand total is the report's",
       [&] { Set("Net", "DisplayDataOn = 'Each Row'"); },
       {apr, row("A/1", "Ravi", "100.00"), row("A/2", "Ravi", "150.50"), under, total("150.50"), under, may,
        row("B/1", "Mohan", "200.00"), under, total("200.00"), under, rule, grand("350.50"), rule}},
      {"a bill date against the to-date counts days, the operand named by its label",
       [&] {
         Set("BillDate", "InColumn = 0, SeqColumn = 4");
         Set("Net", "IsColumnFormula = 'Yes', FormulaColumn1 = 'Bill Date', FormulaOperator1 = '*', "
                    "FormulaColumn2 = 'Date-2'");
         Flex().ExecSQL("UPDATE v_Sale1 SET BillDate = CASE BillNo1 WHEN 'A/1' THEN '2025-03-21' WHEN 'A/2' "
                        "THEN '2025-03-31' ELSE '2024-03-31' END");
       },
       {apr, row("A/1", "Ravi", "10.00"), row("A/2", "Ravi", "0.00"), under, total("10.00"), under, may,
        row("B/1", "Mohan", "365.00"), under, total("365.00"), under, rule, grand("375.00"), rule}},
      {"a zero divisor counts as 1: the dividend stands",
       [&] {
         Set("IGST", "InColumn = 0, SeqColumn = 4");
         Set("Net", "IsColumnFormula = 'Yes', FormulaColumn1 = 'Net', FormulaOperator1 = '/', FormulaColumn2 = 'IGST'");
         Flex().ExecSQL("UPDATE v_Sale1 SET IGST = CASE BillNo1 WHEN 'A/2' THEN 0 WHEN 'B/1' THEN 4 END");
       },
       {apr, row("A/1", "Ravi", "100.00"), row("A/2", "Ravi", "50.50"), under, total("150.50"), under, may,
        row("B/1", "Mohan", "50.00"), under, total("50.00"), under, rule, grand("200.50"), rule}},
      {"a number range on a formula column keeps 10, 15 and 20",
       [&] {
         Set("BillMonth", "InGroup = 0, SeqGroup = 0");
         Set("Net", "IsColumnFormula = 'Yes', FormulaColumn1 = 'Net', FormulaOperator1 = '+', IsFilter = 'Yes'");
         Flex().ExecSQL("DELETE FROM v_Sale1");
         for (const auto& [no, net] : std::vector<std::pair<const char*, double>>{
                  {"C/1", 9.99}, {"C/2", 10}, {"C/3", 15}, {"C/4", 20}, {"C/5", 20.01}})
           Bill(no, "01-Apr", "Ravi", net);
       },
       {row("C/2", "Ravi", "10.00"), row("C/3", "Ravi", "15.00"), row("C/4", "Ravi", "20.00"), rule, grand("45.00"),
        rule},
       [](TFilterSlots& f) { f.number[0] = {"Net", "Net Amount", true, 10, 20}; }},
  };
  for (const TCase& c : cases) {
    Base();
    c.set();
    EXPECT_EQ(Body(c.choose), c.body) << c.what;
  }
}

}  // namespace
}  // namespace tarn
