// The stock books share one frame: the report's name, the firm's name on
// grey, its address boxed with the logo, the period at the right; then one
// item (or item group) after another with its caption row, its lines and its
// totals; the page number at the foot. Sizes are given in the screen units the books were drawn in (1/96
// inch) and turned into millimetres here.
#include "StatementLayouts.h"

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

// One unit is about 0.2646 mm, so U(96) is 25.4 mm. Every position and width below goes through U,
// whereas a bare number is in millimetres already.
constexpr double kUnit = 25.4 / 96;
constexpr double U(double units) { return units * kUnit; }
// Font sizes were given in pixels.
constexpr double Px(double pixels) { return pixels * 0.75; }

const char* const kBlue = "#0000FF";

// Takes pixels and hands points to Font: 13 pixels become 9.75. The italic key is added only when
// asked for.
J StockFont(double pixels, bool bold, bool italic = false) {
  J f = Font(Px(pixels), bold);
  if (italic) f["italic"] = true;
  return f;
}

// The parts stack in screen units: title from 2 to 20.5, firm's name to 51.5, address box to 135,
// period to 155.5, which is also the band's height. A taller part means moving all those below it
// and the height.
J PageHeading(const char* title) {
  J items = J::array(
      {Cell(0, U(2), U(174.5), U(18.5), title, {{"color", "#FF0000"}, {"font", StockFont(13, true)}}),
       Cell(0, U(20.5), U(733.5), U(31), "[dsMasterLedger.FirmName]",
            {{"align", "center"}, {"valign", "center"}, {"border", "all"}, {"fill", "#CCCCCC"},
             {"font", StockFont(21, true)}}),
       Frame(0, U(51.5), U(733.5), U(83.5))});
  // The tops are 15.5 apart, the height of a line, and the last ends at 131, inside the box that
  // closes at 135. The fields count from 1, fAdd1 to fAdd5.
  const double lines[] = {53.5, 69, 84.5, 100, 115.5};
  for (int i = 0; i < 5; ++i)
    items.push_back(Cell(U(1.5), U(lines[i]), U(730), U(15.5), "[dsMasterLedger.fAdd" + std::to_string(i + 1) + "]",
                         {{"align", "center"}, {"color", "#008080"}, {"font", StockFont(11, true, true)}}));
  J logo = Picture(U(1.5), U(53.5), U(94.5), U(80.5), "[dsMasterLedger.LogoFile]", "dsMasterLedger.LogoPrint");
  items.push_back(logo);
  items.push_back(Cell(0, U(135), U(733.5), U(20.5), "[dsMasterLedger.Period]",
                       {{"align", "right"}, {"valign", "center"}, {"border", "all"}, {"color", "#800000"},
                        {"font", StockFont(13, true)}}));
  return Band("pageHeader", U(155.5), items);
}

// One column of a stock book, used for its caption, its line cell and its total. Left and width
// are in screen units and nothing here works out a position, so each left must equal the left and
// width of the column before: 64.5 + 84.5 = 149.
struct TStockColumn {
  double left, width;
  const char* caption;
  const char* field;  // the line's
  const char* total;  // the item's or group's, under the column
  const char* align;
};

J StockBook(const char* name, const char* title, const std::vector<TStockColumn>& columns, double nameTop,
            double captionTop, const J& totalCaption) {
  const J group = Band("document", U(captionTop),
                       J::array({Cell(0, U(nameTop), U(733.5), U(18), "[GroupName]",
                                      {{"color", kBlue}, {"font", StockFont(13, true, true)}})}),
                       J{{"newPage", false}});
  // The totals start with the caller's label, and the columns' totals are added after it in the
  // loop.
  J captions = J::array(), lines = J::array(), totals = J::array({totalCaption});
  for (const TStockColumn& c : columns) {
    captions.push_back(Cell(U(c.left), 0, U(c.width), U(18.5), c.caption,
                            {{"align", "center"}, {"valign", "center"}, {"border", "all"}, {"fill", "#CCCCCC"},
                             {"font", StockFont(13, true)}}));
    lines.push_back(Cell(U(c.left), 0, U(c.width), U(16), std::string("[") + c.field + "]",
                         {{"align", c.align}, {"border", "all"}, {"lineWidth", 0.1}, {"font", StockFont(11, false)}}));
    // Looks at the first character, so a column without a total must give "" and not a null
    // pointer. No cell is made for it, which leaves room for the label.
    if (*c.total)
      totals.push_back(Cell(U(c.left), 0, U(c.width), U(18.5), std::string("[") + c.total + "]",
                            {{"align", "right"}, {"valign", "center"}, {"border", "all"}, {"fill", "#97BDFD"},
                             {"font", StockFont(11, true)}}));
  }
  // The margins leave 210 - 15.875 = 194.125 mm, just enough for the 733.5 units, or 194.07 mm, of
  // the heading and the columns.
  const J page{{"width", 210}, {"height", 297}, {"left", 7.9375}, {"top", 13.229}, {"right", 7.9375},
               {"bottom", 7.9375}};
  return Layout(name, page,
                J::array({PageHeading(title), group, Band("header", U(18.5), captions),
                          Band("rows", U(16), lines, J{{"dataset", "dsDetail"}}), Band("block", U(18.5), totals),
                          PageNumberFooter(U(733.5))}));
}

}  // namespace

TJson ItemLedgerLayout() {
  const std::vector<TStockColumn> columns = {
      {0, 64.5, "Date", "DocDate", "", "left"},
      {64.5, 84.5, "Doc.No.", "DocNo", "", "left"},
      {149, 40.5, "Type", "Type", "", "left"},
      {189.5, 286.5, "Description", "Description", "", "left"},
      {476, 64.5, "Opening", "Opening", "Total1", "right"},
      {540.5, 64.5, "Receipt", "Purchase", "Total2", "right"},
      {605, 64.5, "Issue", "Sale", "Total3", "right"},
      {669.5, 64, "Balance", "Closing", "Total4", "right"},
  };
  // Ends at 367.5 + 108.5 = 476, where Opening, the first column with a total, begins. It lies
  // under the Description column, which has no total to collide with.
  const J caption = Cell(U(367.5), 0, U(108.5), U(18.5), "* Closing Balance *",
                         {{"valign", "center"}, {"color", kBlue}, {"font", StockFont(13, true)}});
  return StockBook("Item Ledger", "ITEM LEDGER REPORT", columns, 0, 18, caption);
}

TJson StockRegisterLayout() {
  const std::vector<TStockColumn> columns = {
      {0, 33.5, "SN", "LineNo", "", "right"},
      {33.5, 378, "Description", "Description", "", "left"},
      {411.5, 64.5, "GST (%)", "GSTRate", "", "right"},
      {476, 64.5, "Opening", "Opening", "Total1", "right"},
      {540.5, 64.5, "Receipt", "Purchase", "Total2", "right"},
      {605, 64.5, "Issue", "Sale", "Total3", "right"},
      {669.5, 64, "Balance", "Closing", "Total4", "right"},
  };
  // Right-aligned and ending at 455.5, so the label stays 20.5 units clear of the Opening total at
  // 476. The GST column in between has no total, since rates do not add up.
  const J caption = Cell(U(367.5), 0, U(88), U(18.5), "* Total *",
                         {{"align", "right"}, {"valign", "center"}, {"color", kBlue}, {"font", StockFont(13, true)}});
  return StockBook("Stock Register", "STOCK STATEMENT", columns, 2.5, 20.5, caption);
}

}  // namespace tarn::rep::layouts
