// The text of a flexible report: the printer table, and the pages of a small
// report worked out line by line by hand from the layout rules.
#include <gtest/gtest.h>

#include "flexreports/FlexReportFixture.h"
#include "flexreports/ReportLayout.h"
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
    System().Execute("UPDATE flx_Detail SET IsFilter = 'No' WHERE ParentID = :p", {{":p", report}});
    Set("BillMonth", "InGroup = 1, SeqGroup = 1, Caption1 = 'Month', IsGroupTotal = 'Yes'");
    Set("BillNo1", "InColumn = 1, SeqColumn = 1, Width = 6, Caption1 = 'Bill'");
    Set("PartyName", "InColumn = 1, SeqColumn = 2, Width = 10, Caption1 = 'Party'");
    Set("Net", "InColumn = 1, SeqColumn = 3, Width = 8, Caption1 = 'Net', IsTotal = 'Yes', DisplayFormat = '0.00'");
    Bill("A/1", "01-Apr", "Ravi", 100);
    Bill("A/2", "01-Apr", "Ravi", 50.5);
    Bill("B/1", "02-May", "Mohan", 200);
  }
  TConnection& Flex() { return MainConnections().Conn_Flex; }
  void Set(const std::string& field, const std::string& assignments) {
    System().Execute("UPDATE flx_Detail SET " + assignments + " WHERE ParentID = :p AND FldName = :f",
                     {{":p", report}, {":f", field}});
  }
  void Bill(const std::string& no, const std::string& month, const std::string& party, double net) {
    Flex().Execute("INSERT INTO v_Sale1 (BillNo1, BillMonth, PartyName, Net) VALUES (:n, :m, :p, :v)",
                   {{":n", no}, {":m", month}, {":p", party}, {":v", net}});
  }
  std::vector<TReportLine> Render(int fromPage = 1, int toPage = 9999) {
    const TReportDefinition d = *ReadReport(System(), report);
    TReportQuery q = BuildQuery(Flex(), d, TReportStyle::Detail, BindFilterSlots(d));
    TQuery qry(&Flex(), q.statement);
    qry.SetUpdateMode(TUpdateMode::umMemoryOnly);
    qry.Open();
    TReportLayout layout({d, q, qry, {}, BindFilterSlots(d), fromPage, toPage, QDateTime(QDate(2025, 2, 3), QTime(10, 4, 5)), {}});
    return layout.Render();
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

}  // namespace
}  // namespace tarn
