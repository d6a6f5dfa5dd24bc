/*
 * Builds small layouts and print data in memory, runs them through the same steps as a printout
 * and compares the prepared pages or the error message with the expected ones. TMemoryData
 * collects sections and turns them into a reader. Prepare parses a layout, opens the datasets over
 * that reader and has the pages made, and Joined and Texts reduce a page to its texts in reading
 * order. LayoutError serves the cases where the text of a layout must be refused. Most page tests
 * share kSmallLayout, so a change of its heights or margins shifts the positions and line counts
 * they expect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "reportprinter/Layout.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportError.h"

namespace tarn::rep {
namespace {

// Sections set in any order, then read as a print-data file.
class TMemoryData {
 public:
  // Creates the section when it is new and replaces an earlier value of the key, so a test can
  // call AddDocument first and then overwrite single values of it.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    data_[section][key] = value;
  }
  // Writes all sections out and reads them back at each call, so values set after an earlier call
  // are seen by the next one. The reference is to a member: it lasts as long as this object, and a
  // further call changes what it reads.
  const TPrintDataReader& Reader() {
    TPrintDataWriter file;
    for (const auto& [section, keys] : data_) {
      // The map gives the sections in the order of their names, not of their numbers: DETAIL-1-10
      // is written before DETAIL-1-2.
      file.Section(section);
      for (const auto& [key, value] : keys) file.Key(key, value);
    }
    reader_ = TPrintDataReader::FromBytes(file.Bytes());
    return reader_;
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> data_;
  TPrintDataReader reader_;
};

// Gives the message of the refusal, or "(accepted)" when the text parses. The file name is fixed
// because the expected messages contain it. An exception of another type is not caught here and
// fails the calling test.
std::string LayoutError(const std::string& text) {
  try {
    ParseLayout(text, "CustomReport/Bill/My.tqr");
  } catch (const EReportError& e) {
    EXPECT_EQ(e.code(), exitLayout);
    return e.what();
  }
  return "(accepted)";
}

TEST(ReportLayout, ALayoutOfAnotherDesignerOrWithFaultsIsRefusedNamingTheFileAndThePlace) {
  // "says" is a part of the message, not the whole of it, so a case pins down the fault and its
  // place but leaves the rest of the wording free.
  struct Case { const char* text; const char* says; };
  for (Case c : {
           // The places in the messages count from 1: the unknown "colour" stands in the second
           // item of the first band, so it is told as "band 1: item 2". In the page case the
           // margins of 60 and 50 mm add up to 110 mm on paper 100 mm wide.
           Case{"<?xml version=\"1.0\"?><TfrxReport Version=\"5.2.3\"></TfrxReport>", "not a Tarn layout file"},
           Case{"{\"bands\": []}", "not a Tarn layout file"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [", "not well-formed"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 19.0e99999999999994}]}",
                "it holds a number too large to read ([json.exception.out_of_range.406] number overflow parsing "
                "'19.0e99999999999994')"},
           Case{"{\"format\": \"TarnLayout\", \"version\": 2, \"bands\": []}", "newer version"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"rows\", \"height\": 4}]}",
                "band 1: a rows band names its \"dataset\""},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"beside\": \"dtl_Debit\", "
                "\"height\": 4}]}",
                "band 1: only a rows band walks a dataset \"beside\""},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"rows\", \"dataset\": \"dtl_Credit\", "
                "\"height\": 4, \"items\": [{\"text\": \"[Amt]\", \"beside\": true}]}]}",
                "band 1: item 1: an item \"beside\" needs its band to walk a dataset \"beside\""},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 4, \"items\": "
                "[{\"text\": \"a\", \"color\": \"grey\"}]}]}",
                "band 1: item 1: \"color\" must be a colour written #RRGGBB"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 4, \"items\": "
                "[{\"text\": \"a\"}, {\"text\": \"b\", \"colour\": \"red\"}]}]}",
                "band 1: item 2: unknown member \"colour\""},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 4, \"items\": "
                "[{\"text\": \"a\", \"when\": [{\"if\": {\"key\": \"IsUT\"}, \"text\": \"b\"}]}]}]}",
                "band 1: item 1: rule 1: a test on \"IsUT\" needs"},
           Case{"{\"format\": \"TarnLayout\", \"page\": {\"width\": 100, \"left\": 60, \"right\": 50}, \"bands\": []}",
                "page: the paper is smaller than its margins"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 4, \"items\": "
                "[{\"type\": \"box\", \"dropEmptyLines\": true}]}]}",
                "band 1: item 1: only a text has lines to leave out"},
           Case{"{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"header\", \"height\": 4, \"atFoot\": true}]}",
                "band 1: only a block stands at the foot of the page"},
       }) {
    // A case that is wrongly accepted yields "(accepted)", which holds neither part, so both
    // checks fail and print it.
    const std::string message = LayoutError(c.text);
    EXPECT_NE(message.find("Layout CustomReport/Bill/My.tqr: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  // The counterpart of the refusals: a layout without version, title, page or items is accepted,
  // so these members may be left out.
  EXPECT_NE(LayoutError("{\"format\": \"TarnLayout\", \"bands\": [{\"type\": \"block\", \"height\": 4}]}")
                .find("accepted"),
            std::string::npos);
}

// A small layout: a document block, a heading and a line per row, a closing
// block, and the bands of a page break.
const char* kSmallLayout = R"json({
  "format": "TarnLayout", "version": 1, "title": "Test",
  "page": {"width": 100, "height": 100, "left": 10, "top": 10, "right": 10, "bottom": 10, "topFrom": "mst_Header.Top"},
  "bands": [
    {"type": "pageFooter", "height": 5, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Page [#Page] of [#Pages]"}]},
    {"type": "document", "height": 10, "items": [
      {"x": 0, "y": 0, "w": 40, "h": 5, "text": "Doc [InvNo]"},
      {"x": 40, "y": 0, "w": 40, "h": 5, "text": "[Note]", "visible": {"key": "Heading", "notEquals": "False"}},
      {"x": 0, "y": 5, "w": 40, "h": 5, "text": "[Original]", "when": [{"if": {"key": "Heading", "equals": "False"}, "y": 0, "x": 40}]}
    ]},
    {"type": "resumed", "height": 5, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Doc [InvNo] (continued)"}]},
    {"type": "header", "height": 5, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Heading"}]},
    {"type": "rows", "dataset": "dtl_Bill", "height": 5, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Line [SrNo1] of [mst_Bill.InvNo]"}]},
    {"type": "block", "height": 10, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Total [NetAmt]"}]},
    {"type": "continued", "height": 5, "items": [{"x": 0, "y": 0, "w": 80, "h": 5, "text": "Continued"}]}
  ]})json";

// The texts a page shows, top to bottom, each with its height on the page.
std::vector<std::pair<double, std::string>> Texts(const TPage& page) {
  std::vector<std::pair<double, std::string>> out;
  // Lines, boxes and texts that came out empty are skipped, so an index into the result counts
  // visible texts and not the items of the page.
  for (const auto& item : page.items)
    if (item.kind == TItemKind::Text && !item.text.empty()) out.emplace_back(item.y, item.text);
  // The sort must be stable: texts at the same height keep the order in which the page holds them,
  // and the tests compare them by index.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

// The page's texts in one string, parted by " | ", so that a single comparison covers their
// content, their order and the absence of others.
std::string Joined(const TPage& page) {
  std::string s;
  for (const auto& [y, t] : Texts(page)) s += (s.empty() ? "" : " | ") + t;
  return s;
}

// Adds document m as a MASTER-m section and its lines as DETAIL-m-1 up to DETAIL-m-lines. With
// lines = 0 there is a master without details, which is enough for layouts that have a document
// band alone.
void AddDocument(TMemoryData& data, int m, const std::string& no, int lines) {
  const std::string master = "MASTER-" + std::to_string(m);
  data.Set(master, "SrNo", std::to_string(lines));
  data.Set(master, "InvNo", no);
  data.Set(master, "NetAmt", no + ".00");
  for (int d = 1; d <= lines; ++d) {
    const std::string s = "DETAIL-" + std::to_string(m) + "-" + std::to_string(d);
    data.Set(s, "SrNo", std::to_string(d));
    data.Set(s, "SrNo1", std::to_string(d));
  }
}

TReportPages Prepare(TMemoryData& data, const char* layout = kSmallLayout, bool oneDocument = false) {
  // The name appears in the messages of refused layouts, where
  // ALayoutNamingADatasetTheFormLacksIsRefused expects it.
  const TLayout l = ParseLayout(layout, "Small.tqr");
  // The reader lives in the caller's data and so outlasts the datasets made over it here.
  auto sets = DocumentDataSets(data.Reader(), TRendering::Bill, oneDocument);
  return PrepareReport(l, *sets);
}

TEST(ReportEngine, EachDocumentWalksItsOwnLinesUpToTheFirstEmptySrNo) {
  TMemoryData data;
  AddDocument(data, 1, "A1", 4);
  data.Set("DETAIL-1-3", "SrNo", "   ");  // ends document 1 after two lines, DETAIL-1-4 notwithstanding
  AddDocument(data, 2, "B2", 1);
  const TReportPages pages = Prepare(data);
  ASSERT_EQ(pages.pages.size(), 2u);
  EXPECT_EQ(Joined(pages.pages[0]),
            "Doc A1 | Heading | Line 1 of A1 | Line 2 of A1 | Total A1.00 | Page 1 of 2");
  EXPECT_EQ(Joined(pages.pages[1]), "Doc B2 | Heading | Line 1 of B2 | Total B2.00 | Page 2 of 2");

  // A file of one document prints the first only.
  EXPECT_EQ(Prepare(data, kSmallLayout, true).pages.size(), 1u);
  // No document at all: no page.
  TMemoryData none;
  EXPECT_TRUE(Prepare(none).pages.empty());
}

TEST(ReportEngine, RowsThatPassThePageGoOnUnderTheResumedBandAndTheHeadingAgain) {
  TMemoryData data;
  // Twenty lines of 5 mm need 100 mm, more than the 80 mm between the margins, so the rows must
  // break once. The print area runs from 10 to 90 and the footer takes 85 to 90. The block ends at
  // 20, the heading at 25, eleven lines at 80, and the continued band fills the rest to 85.
  AddDocument(data, 1, "A1", 20);
  const TReportPages pages = Prepare(data);
  ASSERT_EQ(pages.pages.size(), 2u);
  const auto first = Texts(pages.pages[0]);
  const auto second = Texts(pages.pages[1]);
  // Page 1: 80 mm less the 5 mm footer holds the block, the heading, 11 lines
  // and the continued band.
  EXPECT_EQ(first.back().second, "Page 1 of 2");
  // Counted from the end, since the footer at 85 is the lowest text and the continued band at 80
  // comes just before it.
  EXPECT_EQ(first[first.size() - 2].second, "Continued");
  EXPECT_EQ(first[first.size() - 3].second, "Line 11 of A1");
  EXPECT_EQ(second[0].second, "Doc A1 (continued)");
  EXPECT_DOUBLE_EQ(second[0].first, 10);
  EXPECT_EQ(second[1].second, "Heading");
  EXPECT_EQ(second[2].second, "Line 12 of A1");
  EXPECT_EQ(second[second.size() - 2].second, "Total A1.00");
  EXPECT_EQ(second.back().second, "Page 2 of 2");
  // The document ends on this page, so nothing announces a further one.
  for (const auto& [y, t] : second) EXPECT_NE(t, "Continued");
}

// A block at the foot of the page: the rows keep its room free on every page,
// it stands over the page footer of the last one, and the rows' side rules
// run down to it. Page of 100 mm, margins 10, footer 5: the foot is at 85.
TEST(ReportEngine, ABlockAtTheFootStandsThereAndTheRowsRulesRunDownToIt) {
  std::string layout = kSmallLayout;
  const std::string rows = R"("text": "Line [SrNo1] of [mst_Bill.InvNo]"})";
  // When kSmallLayout no longer holds the searched text, find gives npos and replace throws, so
  // the test fails instead of running on an unchanged layout.
  layout.replace(layout.find(rows), rows.size(), R"("text": "Line [SrNo1] of [mst_Bill.InvNo]", "border": "left right"})");
  const std::string block = R"({"type": "block", "height": 10,)";
  layout.replace(layout.find(block), block.size(), R"({"type": "block", "height": 10, "atFoot": true,)");
  TMemoryData data;
  AddDocument(data, 1, "7", 2);
  TReportPages report = Prepare(data, layout.c_str());
  ASSERT_EQ(report.pages.size(), 1u);
  EXPECT_EQ(Joined(report.pages[0]), "Doc 7 | Heading | Line 1 of 7 | Line 2 of 7 | Total 7.00 | Page 1 of 1");
  // Index 4 is the total, after the document line, the heading and two rows. The foot at 85 less
  // the block's 10 mm gives 75, though the rows end at 35.
  EXPECT_EQ(Texts(report.pages[0])[4].first, 75);
  // The rules under the second line: empty, from its foot (35) down to the block.
  int rules = 0;
  for (const auto& item : report.pages[0].items)
    if (item.kind == TItemKind::Text && item.text.empty() && item.y == 35) {
      ++rules;
      // From 35 down to the block at 75.
      EXPECT_EQ(item.h, 40);
      EXPECT_EQ(item.borders, static_cast<unsigned>(borderLeft | borderRight));
    }
  // One empty item carries both side rules, left and right; there is not one for each side.
  EXPECT_EQ(rules, 1);

  // Twelve lines: ten on the first page (25 to 70, the block's 10 mm kept free), two on the next.
  TMemoryData longer;
  AddDocument(longer, 1, "8", 12);
  report = Prepare(longer, layout.c_str());
  ASSERT_EQ(report.pages.size(), 2u);
  EXPECT_EQ(Joined(report.pages[0]).find("Total"), std::string::npos);
  EXPECT_NE(Joined(report.pages[0]).find("Line 10 of 8 | Continued"), std::string::npos) << Joined(report.pages[0]);
  EXPECT_EQ(Joined(report.pages[1]),
            "Doc 8 (continued) | Heading | Line 11 of 8 | Line 12 of 8 | Total 8.00 | Page 2 of 2");
  // The rows of this page end at 30 (resumed band to 15, heading to 20, two lines of 5 mm), yet
  // the total stands at 75 as on a page with more rows.
  EXPECT_EQ(Texts(report.pages[1])[4].first, 75);
}

TEST(ReportEngine, RulesShowHideAndMoveByValuesAndTheHeaderSetsTheTopMargin) {
  TMemoryData data;
  AddDocument(data, 1, "A1", 1);
  data.Set("MASTER-1", "Note", "[FirmName] <b>x</b>");  // a value's brackets print as they stand
  data.Set("MASTER-1", "FirmName", "Ravi");
  data.Set("MASTER-1", "Original", "Original");
  // The page's topFrom names mst_Header.Top, which this section supplies, so 25.5 takes the place
  // of the margin of 10.
  data.Set("Header", "Top", "25.5");
  TReportPages pages = Prepare(data);
  auto texts = Texts(pages.pages[0]);
  // Heading is not set yet, and a missing value passes the "notEquals" test, so the note shows
  // beside the document line. The third text keeps its own y of 5 mm: 25.5 + 5 = 30.5.
  EXPECT_EQ(texts[0], std::make_pair(25.5, std::string("Doc A1")));
  EXPECT_EQ(texts[1], std::make_pair(25.5, std::string("[FirmName] <b>x</b>")));
  EXPECT_EQ(texts[2], std::make_pair(30.5, std::string("Original")));

  // Now the note's test fails and the rule of the third item holds, which moves that item to the
  // place the note leaves.
  data.Set("MASTER-1", "Heading", "False");
  // An empty value is not a number, so the margin of the layout, 10 mm, applies again.
  data.Set("Header", "Top", "");
  pages = Prepare(data);
  texts = Texts(pages.pages[0]);
  EXPECT_EQ(texts[0], std::make_pair(10.0, std::string("Doc A1")));
  EXPECT_EQ(texts[1], std::make_pair(10.0, std::string("Original")));
  // This is the fixed text of the header band, not the value of the key Heading, which is "False"
  // here.
  EXPECT_EQ(texts[2].second, "Heading");
  for (const auto& item : pages.pages[0].items)
    if (item.text == "Original") {
      // The rule's x of 40 mm is counted from the left margin of 10.
      EXPECT_DOUBLE_EQ(item.x, 50);
    }
}

// An address whose unused lines are left out: the lines after them close
// up; a line whose field holds a value, or one without fields, stays.
TEST(ReportEngine, AnItemDroppingEmptyLinesClosesUpTheRest) {
  const char* layout = R"json({
    "format": "TarnLayout", "version": 1,
    "bands": [
      {"type": "document", "height": 30, "items": [
        {"x": 0, "y": 0, "w": 80, "h": 30, "dropEmptyLines": true,
         "text": ["[Add1]", "[Add2]", "Phone: [Phone]", "[City] : [Pin]", "Thank you", "[Add3]"]},
        {"x": 0, "y": 0, "w": 80, "h": 30, "text": ["[Add1]", "[Add2]", "[Add3]"]}]}]})json";
  TMemoryData data;
  AddDocument(data, 1, "A1", 1);
  data.Set("MASTER-1", "Add1", "3 Station Road");
  // Two blanks count as empty for dropping the line, and in the second item they print as an empty
  // line.
  data.Set("MASTER-1", "Add2", "  ");
  data.Set("MASTER-1", "Pin", "388001");
  data.Set("MASTER-1", "Add3", "Near Bus Stand");
  const TReportPages pages = Prepare(data, layout);
  ASSERT_EQ(pages.pages.size(), 1u);
  const auto texts = Texts(pages.pages[0]);
  ASSERT_EQ(texts.size(), 2u);
  // "Phone: [Phone]" goes although it has fixed text, because its one field is empty. "[City] :
  // [Pin]" stays because Pin has a value, and keeps the blank and colon after the missing City.
  // "Thank you" has no field and stays.
  EXPECT_EQ(texts[0].second, "3 Station Road\n : 388001\nThank you\nNear Bus Stand");
  EXPECT_EQ(texts[1].second, "3 Station Road\n\nNear Bus Stand");  // without the member every line stays
}

TEST(ReportEngine, ALayoutNamingADatasetTheFormLacksIsRefused) {
  TMemoryData data;
  AddDocument(data, 1, "A1", 1);
  const std::string layout = R"({"format": "TarnLayout", "bands": [{"type": "document", "height": 5,
      "items": [{"text": "[udsMain.Title]"}]}]})";
  try {
    // The layout itself is well-formed; the fault can show only where layout and datasets meet,
    // when the report is prepared.
    Prepare(data, layout.c_str());
    FAIL() << "accepted";
  } catch (const EReportError& e) {
    EXPECT_STREQ(e.what(),
                 "Layout Small.tqr: band 1: item 1: there is no dataset \"udsMain\" (this report has mst_Bill, "
                 "dtl_Bill, dtl_Sum, mst_Header)");
  }
}

// Reading and drawing walk a layout as deep as it nests: the text may nest 64
// levels, braces and brackets in its strings and comments not counted.
TEST(ReportLayout, ALayoutNestedPastTheLimitIsRefusedAtItsLine) {
  // An item whose test nests "all" levels deep; its leaf adds one level more with "in".
  auto nested = [](int levels, bool in) {
    std::string test = in ? R"({"key": "Heading", "in": ["True"]})" : R"({"key": "Heading", "equals": "True"})";
    // Each round puts one brace and one bracket around the test, hence two levels.
    for (int i = 0; i < levels; ++i) test = R"({"all": [)" + test + "]}";
    return "{\"format\": \"TarnLayout\", // [[[[ {{{{\n"
           "  /* {[{[{[{[ */ \"title\": \"[[[[[[[[[[[[ \\\" {{{{{{{{{{\",\n"
           "  \"bands\": [{\"type\": \"document\", \"height\": 5, \"items\": [\n"
           "    {\"text\": \"Deep\", \"visible\":\n" +
           test + "}]}]}";
  };
  // The root, the bands, the band, its items and the item: five levels; two for each "all".
  TMemoryData data;
  AddDocument(data, 1, "A1", 0);
  data.Set("MASTER-1", "Heading", "True");
  // Five levels down to the item, 2 x 29 = 58 for the "all" tests and one for the leaf's brace
  // make 64, the deepest that is accepted.
  const TReportPages pages = Prepare(data, nested(29, false).c_str());  // 64 levels
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(Joined(pages.pages[0]), "Deep");
  // With "in" the leaf's bracket makes 29 rounds 65 levels, one too many. 20000 rounds must end in
  // the same message and not in an exhausted stack.
  for (int levels : {29, 20000}) {
    const std::string message = LayoutError(nested(levels, true));
    EXPECT_EQ(message, "Layout CustomReport/Bill/My.tqr: line 5: it nests more than 64 levels deep") << levels;
  }
}

// A layout made in code is held to the same depth where it is drawn.
TEST(ReportEngine, TestsNestedPastTheLimitAreRefusedBeforeTheyAreWalked) {
  TMemoryData data;
  AddDocument(data, 1, "A1", 0);
  // Makes a layout without parsing, so the limit on the text's braces does not apply. Here the
  // tests alone are counted.
  auto layout = [](int levels) {
    TLayout l;
    l.file = "Made.tqr";
    TBand band;
    band.kind = TBandKind::Document;
    band.height = 5;
    TLayoutItem item;
    item.text = "Deep";
    item.visible = {TCondition::Kind::NotEmpty, "InvNo", {}, {}};
    // Starts at 1 because the innermost test is a level itself: layout(64) has 63 "All" tests
    // around one NotEmpty.
    for (int i = 1; i < levels; ++i) item.visible = {TCondition::Kind::All, "", {}, {item.visible}};
    band.items.push_back(item);
    l.bands.push_back(band);
    return l;
  };
  auto sets = DocumentDataSets(data.Reader(), TRendering::Bill, false);
  // The deepest accepted nesting still has to be evaluated down to InvNo for the text to show;
  // at(0) throws if no page came out.
  EXPECT_EQ(Joined(PrepareReport(layout(64), *sets).pages.at(0)), "Deep");
  try {
    PrepareReport(layout(65), *sets);
    FAIL() << "accepted";
  } catch (const EReportError& e) {
    EXPECT_EQ(e.code(), exitLayout);
    EXPECT_STREQ(e.what(), "Layout Made.tqr: band 1: item 1: its tests nest more than 64 levels deep");
  }
}

TEST(ReportLayout, TheExampleOfTheLayoutGuidePrints) {
  // TARN_SOURCE_DIR comes from the build. If the guide cannot be opened the text stays empty, and
  // the check for the opening fence fails.
  std::ifstream in(std::string(TARN_SOURCE_DIR) + "/reportprinter/LAYOUT.md");
  std::stringstream guide;
  guide << in.rdbuf();
  const std::string text = guide.str();
  const size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its line break is 8 characters long; the search for the closing one
  // starts behind it, as does the layout.
  const size_t end = text.find("```", start + 8);
  TMemoryData data;
  AddDocument(data, 1, "G/15", 2);
  data.Set("MASTER-1", "FirmName", "Ravi Textiles");
  // Only the second line gets an ItemName, so the first adds no text to the page. The tags stay in
  // the item's text and are still there in the expected result.
  data.Set("DETAIL-1-2", "ItemName", "<b>Belt</b>");
  const TReportPages pages = Prepare(data, text.substr(start + 8, end - start - 8).c_str());
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(Joined(pages.pages[0]),
            "Ravi Textiles | Bill G/15 of  to  | Description | Amount | <b>Belt</b> | Total G/15.00 | Page 1 of 1");
}

TEST(ReportEngine, MarkupMakesRunsAndLeavesOtherTextAlone) {
  // The two closers in a row leave no empty run between them, so four runs come out. "<x>" is not
  // a known tag and stays as text, joined to the blank before it.
  const auto runs = MarkupRuns("A <b>B <i>C</i></b> <x>", {}, true);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "A ");
  EXPECT_TRUE(runs[1].bold && !runs[1].italic);
  EXPECT_TRUE(runs[2].bold && runs[2].italic);
  EXPECT_EQ(runs[3].text, " <x>");
  EXPECT_FALSE(runs[3].bold);
  // Tags are recognised in capitals too, and without markup they are ordinary text.
  EXPECT_EQ(PlainText("<B>Bank</B>", true), "Bank");
  EXPECT_EQ(PlainText("<b>Bank</b>", false), "<b>Bank</b>");
}

}  // namespace
}  // namespace tarn::rep
