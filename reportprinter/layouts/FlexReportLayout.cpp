// A flexible report's pages (FLEXREPORT.tqr, FLEXREPORT_L.tqr): the program
// has laid the text out in pages already, so each page of grp_Page is a sheet
// of its own and its lines of dtl_Line stand one under another in a
// fixed-pitch face, each from the left edge with its leading blanks. The
// line's Size and Lines (the font size and the lines a page holds, chosen by
// the report's width) give its font and height, its Kind the colour and style.
#include "LayoutParts.h"
#include "StatementLayouts.h"

namespace tarn::rep::layouts {

TJson FlexReportLayout(bool landscape) {
  constexpr double kMargin = 12.7;  // half an inch on every side
  const double width = landscape ? 297 : 210, height = landscape ? 210 : 297;
  const double usable = height - 2 * kMargin;
  struct TStep {
    int size, lines;
  };
  const std::vector<TStep> steps = landscape ? std::vector<TStep>{{10, 50}, {9, 52}, {8, 58}, {7, 69}, {6, 80}}
                                             : std::vector<TStep>{{10, 65}, {9, 71}, {8, 79}, {7, 93}, {6, 105}};
  // A hair under the page's share, so that the page's last line still fits.
  auto lineHeight = [usable](int lines) { return usable / lines - 0.001; };
  J rowRules = J::array(), itemRules = J::array();
  for (const TStep& s : steps) {
    rowRules.push_back(J{{"if", J{{"key", "Lines"}, {"equals", std::to_string(s.lines)}}}, {"height", lineHeight(s.lines)}});
    itemRules.push_back(J{{"if", J{{"key", "Size"}, {"equals", std::to_string(s.size)}}}, {"font", J{{"size", s.size}}}});
    itemRules.push_back(J{{"if", J{{"key", "Lines"}, {"equals", std::to_string(s.lines)}}}, {"h", lineHeight(s.lines)}});
  }
  struct TKind {
    const char* kind;
    const char* color;
    bool bold, italic;
  };
  const TKind kinds[] = {{"1", "#0000FF", true, false}, {"2", "#000000", true, false}, {"3", "#800000", true, false},
                         {"4", "#000000", true, false}, {"5", "#008000", true, true},  {"7", "#FF0000", true, false},
                         {"8", "#000000", true, false}, {"9", "#000000", true, false}};
  for (const TKind& k : kinds)
    itemRules.push_back(J{{"if", J{{"key", "Kind"}, {"equals", k.kind}}},
                          {"color", k.color},
                          {"font", J{{"bold", k.bold}, {"italic", k.italic}}}});
  const double first = lineHeight(steps.front().lines);
  J line = Cell(0, 0, width - 2 * kMargin, first, "[Text]",
                J{{"padding", 0}, {"font", J{{"family", "Courier New"}, {"size", 10}}}, {"when", itemRules}});
  J bands = J::array({Band("document", 0, J::array()),
                      Band("rows", first, J::array({line}), J{{"dataset", "dtl_Line"}, {"when", rowRules}})});
  J page{{"width", width}, {"height", height}, {"left", kMargin}, {"top", kMargin}, {"right", kMargin}, {"bottom", kMargin}};
  return Layout("Flexible report", page, std::move(bands), "Courier New");
}

}  // namespace tarn::rep::layouts
