// The yearly GSTR-3B summary (SUM_3B.tqr): the firm's heading, then four
// boxed tables one after another, each a two-row heading and a row per month
// of dsSummary3B (the writer's total row last), and the page number at the
// foot of every page.
#include "LayoutParts.h"
#include "StatementLayouts.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kWidth = 190, kMonthW = 16, kRowH = 4.5, kGap = 3;
// A heading line of 8 pt, and the room the box's padding takes.
constexpr double kLineH = 3.6, kPad = 1;

// A heading group: its caption over the captions of its columns (a group of
// one column has its caption alone, over both heading rows), with the keys
// its columns print.
struct TGroup {
  const char* caption;
  std::vector<std::pair<const char*, const char*>> columns;  // caption, key
};

// One table: its columns, and the lines its group captions and its column
// captions take at the widest (every heading fits its box whole).
struct TSummaryTable {
  std::vector<TGroup> groups;
  int groupLines, captionLines;
};

J HeadingStyle() {
  return J{{"align", "center"}, {"valign", "center"}, {"wrap", true}, {"border", "all"},
           {"font", J{{"size", 8}, {"bold", true}, {"italic", true}}}};
}

// One table: its heading band (a gap above it) and its rows band.
std::pair<J, J> Table(const TSummaryTable& t) {
  size_t count = 0;
  for (const TGroup& g : t.groups) count += g.columns.size();
  const double w = (kWidth - kMonthW) / static_cast<double>(count);
  const double groupH = t.groupLines * kLineH + kPad, captionH = t.captionLines * kLineH + kPad;
  J heading = J::array({Cell(0, kGap, kMonthW, groupH + captionH, "Month", HeadingStyle())});
  J rows = J::array({Cell(0, 0, kMonthW, kRowH, "[Month]", J{{"border", "all"}})});
  double x = kMonthW;
  for (const TGroup& g : t.groups) {
    const double gw = w * static_cast<double>(g.columns.size());
    if (g.columns.size() == 1) {
      heading.push_back(Cell(x, kGap, gw, groupH + captionH, g.caption, HeadingStyle()));
    } else {
      heading.push_back(Cell(x, kGap, gw, groupH, g.caption, HeadingStyle()));
      for (size_t c = 0; c < g.columns.size(); ++c)
        heading.push_back(Cell(x + w * static_cast<double>(c), kGap + groupH, w, captionH, g.columns[c].first,
                               HeadingStyle()));
    }
    for (size_t c = 0; c < g.columns.size(); ++c)
      rows.push_back(Cell(x + w * static_cast<double>(c), 0, w, kRowH, std::string("[") + g.columns[c].second + "]",
                          J{{"align", "right"}, {"border", "all"}}));
    x += gw;
  }
  return {Band("header", kGap + groupH + captionH, heading),
          Band("rows", kRowH, rows, J{{"dataset", "dsSummary3B"}})};
}

}  // namespace

TJson TaxYearSummaryLayout() {
  // Each column with the key of its cell.
  const std::vector<TSummaryTable> tables = {
      {{{"(3.1.a) Outward taxable supplies (other than zero rated, nil rated and exempted)",
         {{"Taxable Value", "31a_1"}, {"IGST", "31a_2"}, {"CGST", "31a_3"}, {"SGST", "31a_4"}, {"Cess", "31a_5"}}},
        {"(3.1.d) Inward supplies (liable to reverse charge)",
         {{"Taxable Value", "31d_1"}, {"IGST", "31d_2"}, {"CGST", "31d_3"}, {"SGST", "31d_4"}, {"Cess", "31d_5"}}}},
       2, 2},
      {{{"(3.1.b) Outward taxable supplies (zero rated)", {{"Taxable Value", "31b_1"}, {"IGST", "31b_2"}, {"Cess", "31b_3"}}},
        {"(3.1.c) Other outward supplies (nil rated, exempted)", {{"", "31c_1"}}},
        {"(3.1.e) Non-GST outward supplies", {{"", "31e_1"}}},
        {"(4.A.1) Import of Goods", {{"IGST", "4A1_1"}, {"Cess", "4A1_2"}}},
        {"(4.A.2) Import of Service", {{"IGST", "4A2_1"}, {"Cess", "4A2_2"}}}},
       4, 2},
      {{{"(4.A.3) Inward supplies liable to reverse charge",
         {{"IGST", "4A3_1"}, {"CGST", "4A3_2"}, {"SGST", "4A3_3"}, {"Cess", "4A3_4"}}},
        {"(4.A.4) Inward supplies from ISD", {{"IGST", "4A4_1"}, {"CGST", "4A4_2"}, {"SGST", "4A4_3"}, {"Cess", "4A4_4"}}}},
       1, 1},
      {{{"(4.A.5) All other ITC", {{"IGST", "4A5_1"}, {"CGST", "4A5_2"}, {"SGST", "4A5_3"}, {"Cess", "4A5_4"}}},
        {"(5.1) From a supplier under composition scheme, Exempt and nil rated supply",
         {{"Inter State", "51_1"}, {"Intra State", "51_2"}}},
        {"(5.2) Non GST supply", {{"Inter State", "52_1"}, {"Intra State", "52_2"}}}},
       3, 1}};

  const J bold9 = J{{"size", 9}, {"bold", true}};
  J head = J::array({Cell(0, 0, kWidth, 5, "[dsMain3B.FirmName]", J{{"align", "center"}, {"font", Font(10, true)}}),
                     Cell(0, 5, kWidth, 5, "[dsMain3B.FirmName2]", J{{"align", "center"}, {"font", Font(10, true)}}),
                     Cell(0, 11, 80, 5, "[dsMain3B.GSTIN]", J{{"font", bold9}}),
                     Cell(80, 11, kWidth - 80, 5, "GSTR-3B Summary For The Financial Year [dsMain3B.FY]",
                          J{{"align", "right"}, {"font", J{{"size", 9}, {"bold", true}, {"underline", true}}}})});
  // The firm's name, then its address (FirmName2), as the statements head their pages.
  J bands = J::array({Band("document", 16, head)});
  for (const auto& t : tables) {
    auto [heading, rows] = Table(t);
    bands.push_back(heading);
    bands.push_back(rows);
  }
  bands.push_back(PageNumberFooter(kWidth));
  J page{{"width", 210}, {"height", 297}, {"left", 10}, {"top", 5.29}, {"right", 10}, {"bottom", 5.29}};
  return Layout("Tax Summary (Form-3B)", page, bands);
}

}  // namespace tarn::rep::layouts
