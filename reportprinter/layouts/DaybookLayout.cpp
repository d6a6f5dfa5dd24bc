// The day book: the firm's heading on every page, then one group per date,
// the credit side's entries (money in) above the debit side's (money out),
// each with its amount, and the day's total. Opening, closing and total lines
// print bold.
#include "DaybookLayout.h"

namespace tarn::rep::layouts {
namespace {

// Starts from a cell 5 mm high at the top of its band, then copies in the members of more, which
// replace defaults of the same name; that is how the header lines set their own y and h.
TJson Text(double x, double w, const std::string& text, const TJson& more = TJson::object()) {
  TJson item = {{"x", x}, {"y", 0}, {"w", w}, {"h", 5}, {"text", text}};
  for (const auto& [k, v] : more.items()) item[k] = v;
  return item;
}

// key names a field of mst_Main: L_Head1 gives the text [mst_Main.L_Head1], so the caption comes
// from the data.
TJson Heading(const char* key) {
  return {{"type", "block"},
          {"height", 6},
          {"items", TJson::array({Text(0, 190, std::string("[mst_Main.") + key + "]",
                                       {{"font", {{"bold", true}}}, {"border", "bottom"}, {"fill", "#E6E6E6"}})})}};
}

// The amount starts at 4 + 150 = 154 and is 36 wide, so it ends at 190 like the headings and the
// total.
TJson Entries(const char* dataset) {
  // One rule shared by both cells, so that an entry's description and amount turn bold together.
  const TJson bold = TJson::array({{{"if", {{"key", "RowID"}, {"in", {"B", "T"}}}}, {"font", {{"bold", true}}}}});
  return {{"type", "rows"},
          {"dataset", dataset},
          {"height", 5},
          {"items", TJson::array({Text(4, 150, "[Desc]", {{"when", bold}}),
                                  Text(154, 36, "[Amt]", {{"align", "right"}, {"when", bold}})})}};
}

}  // namespace

// The width of 190 is A4's 210 less the two 10 mm margins; a changed margin needs the cell widths
// changed too.
TJson DaybookLayout() {
  // The firm name is 7 high, so the address starts at 7 and goes on every 5; the last line ends at
  // 27 + 5 = 32, inside the band's 34.
  const TJson header = TJson::array({
      Text(0, 190, "[mst_Main.FirmName]", {{"align", "center"}, {"h", 7}, {"font", {{"size", 14}, {"bold", true}}}}),
      Text(0, 190, "[mst_Main.Address1]", {{"align", "center"}, {"y", 7}}),
      Text(0, 190, "[mst_Main.Address2]", {{"align", "center"}, {"y", 12}}),
      Text(0, 190, "[mst_Main.Address3]", {{"align", "center"}, {"y", 17}}),
      Text(0, 190, "[mst_Main.Address4]", {{"align", "center"}, {"y", 22}}),
      Text(0, 190, "[mst_Main.GSTIN]", {{"align", "center"}, {"y", 27}}),
  });
  // TJson::array is spelled out even for one item, because bare braces round a single JSON value
  // can be taken as a copy of it instead of an array.
  return {{"format", "TarnLayout"},
          {"version", 1},
          {"title", "Daybook"},
          {"page", {{"width", 210}, {"height", 297}, {"left", 10}, {"right", 10}, {"top", 10}, {"bottom", 10}}},
          {"font", {{"family", "Arial"}, {"size", 9}}},
          {"bands", TJson::array({
                        {{"type", "pageHeader"}, {"height", 34}, {"items", header}},
                        {{"type", "document"},
                         {"height", 8},
                         {"newPage", false},
                         {"items", TJson::array({Text(0, 190, "[GroupName]",
                                                      {{"y", 2}, {"font", {{"size", 10}, {"bold", true}}}})})}},
                        Heading("L_Head1"),
                        Entries("dtl_Credit"),
                        Heading("R_Head1"),
                        Entries("dtl_Debit"),
                        {{"type", "block"},
                         {"height", 7},
                         {"items", TJson::array({Text(0, 190, "Total [gTotal]",
                                                      {{"align", "right"}, {"border", "top bottom"},
                                                       {"font", {{"bold", true}}}})})}},
                        {{"type", "pageFooter"},
                         {"height", 5},
                         {"items", TJson::array({Text(0, 190, "Page [#Page] of [#Pages]", {{"align", "right"}})})}},
                    })}};
}

}  // namespace tarn::rep::layouts
