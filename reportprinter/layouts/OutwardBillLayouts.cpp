// The job-work, service and other outward supply bills (JOBBILL…,
// SERVICEBILL…, OTHEROUTWARD…): one design with a header block per document
// (firm, title, receiver, invoice data, extra lines), one row per line and a
// closing block with the totals, the three tax rows, the amount in words, the
// bank, the terms and the signatory. The members differ in their columns, in
// whether documents share a sheet and in a few cells.
#include <string>
#include <vector>

#include "BillLayouts.h"
#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kW = kA4Width;

// JobExtra is Job with the ExCol1 column added. Service4E has optional columns and its own closing
// block.
enum class TKind { Job, JobExtra, Service, Service4E, Other };

// Filled by position in OutwardBillLayouts, so the order of the two fields matters. Service4E is
// used with half false only, and its closing block does not look at half.
struct TMember {
  TKind kind;
  bool half;  // documents follow each other on the sheet, the firm in two lines, no footer
};

bool IsOther(const TMember& m) { return m.kind == TKind::Other; }

J Centred(double size, bool bold = false) { return J{{"align", "center"}, {"font", Font(size, bold)}}; }

// key is the field name without brackets. LeftEdges reads the width through the name w, so that
// member cannot be renamed alone.
struct TCol {
  std::string heading, key;
  double w;
  const char* align;
  J visible;  // null: always
};

// The description is listed with width 0 and gets the remainder at the end, so the columns fill kW
// exactly. For Job the others take 108, which leaves it 82.4; JobExtra leaves 62.4, Service and
// Other 130.4, and Service4E 50.7.
std::vector<TCol> Columns(const TMember& m) {
  std::vector<TCol> c;
  switch (m.kind) {
    case TKind::Job:
    case TKind::JobExtra:
      c = {{"SN", "SrNo1", 8, "right", {}}, {"Description", "ItemName", 0, "left", {}},
           {"SAC Code", "HSN", 20, "center", {}}, {"UOM", "Unit", 14, "center", {}},
           {"Quantity", "Qty", 20, "right", {}}, {"Rate", "Rate", 20, "right", {}},
           {"Amount", "Amt", 26, "right", {}}};
      // Position 2 is right after the description. The heading is a field as well, so its wording
      // comes from the data.
      if (m.kind == TKind::JobExtra) c.insert(c.begin() + 2, {"[ExCol1]", "ExCol1", 20, "center", {}});
      break;
    case TKind::Service:
      c = {{"SN", "SrNo1", 8, "right", {}}, {"Description", "ItemName", 0, "left", {}},
           {"SAC Code", "HSN", 22, "center", {}}, {"Amount", "Amt", 30, "right", {}}};
      break;
    case TKind::Other:
      c = {{"SN", "SrNo1", 8, "right", {}}, {"Description", "ItemName", 0, "left", {}},
           {"HSN/SAC", "HSN", 22, "center", {}}, {"Amount", "Amt", 30, "right", {}}};
      break;
    case TKind::Service4E:
      c = {{"SN", "SrNo1", 8, "right", {}}, {"Description", "ItemName", 0, "left", {}}};
      // Placed in falling order so that ExCol3, the first to be left out, stands next to the
      // description. The room it frees then adjoins the description, and nothing to the right has
      // to move. The test names mst_Bill, while the line band runs over dtl_Bill, so a column
      // follows its heading and not the value of a line.
      for (const char* k : {"ExCol3", "ExCol2", "ExCol1"})
        c.push_back({"[" + std::string(k) + "]", k, 15.9, "center",
                     J{{"key", "mst_Bill." + std::string(k)}, {"empty", false}}});
      for (const TCol& t : std::vector<TCol>{{"HSN/SAC", "HSN", 16, "center", {}},
                                             {"GST Rate", "GSTRate", 14, "right", {}},
                                             {"Quantity", "Qty", 16, "right", {}},
                                             {"Rate", "Rate", 16, "right", {}},
                                             {"Amount", "Amt", 22, "right", {}}})
        c.push_back(t);
      break;
  }
  double used = 0;
  for (const auto& col : c) used += col.w;
  // Must come after the sum above, which counts the description as 0.
  for (auto& col : c)
    if (col.key == "ItemName") col.w = kW - used;
  return c;
}

std::vector<double> Lefts(const std::vector<TCol>& c) { return LeftEdges(c); }
// Gives c.size() for a key that is not there. Callers index with the result unchecked, so ask only
// for columns the kind has, such as Qty for the job-work and 4E bills.
size_t IndexOf(const std::vector<TCol>& c, const char* key) {
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].key == key) return i;
  return c.size();
}

// The extra columns of the 4E bill are left out while their heading is
// empty; the description takes their room (the writer fills ExCol1 first).
J DescriptionRules(const std::vector<TCol>& c, size_t description, double labelW, J& labelRules) {
  J widths = J::array();
  labelRules = J::array();
  // The order matches the filling order: the entry at hidden - 1 is the field whose emptiness
  // means that many columns are gone.
  const char* keys[] = {"ExCol3", "ExCol2", "ExCol1"};
  const double x = Lefts(c)[description], w = c[description].w;
  // ExCol3 empty hides one column, ExCol2 empty two, ExCol1 empty all three.
  for (int hidden = 1; hidden <= 3; ++hidden) {
    const J test{{"key", "mst_Bill." + std::string(keys[hidden - 1])}, {"empty", true}};
    // 15.9 is the width Columns gives each extra column, and the two must change together. Two
    // hidden columns give 50.7 + 31.8 = 82.5. The rules overlap: with ExCol1 empty the other two
    // are empty as well, so all three tests hold, and the widest stands last in the list.
    widths.push_back(J{{"if", test}, {"w", w + hidden * 15.9}});
    // Keeps the label's right edge on that of the widened description. With x 8 and a 28 mm label,
    // one hidden column gives 8 + 50.7 + 15.9 - 28 = 46.6 instead of 30.7.
    labelRules.push_back(J{{"if", test}, {"x", x + w + hidden * 15.9 - labelW}});
  }
  return widths;
}

// The captions of the rows under the items (ItemName1) print on the full-page job-work bills and the 4E bill.
bool HasLabel(const TMember& m) {
  return !m.half && (m.kind == TKind::Job || m.kind == TKind::JobExtra || m.kind == TKind::Service4E);
}

// Works downwards with y as the running height, and the band ends 6 mm below the last value, under
// the headings. That comes to 69.5 mm on a full-page bill and 55.9 on a half-page one.
J DocumentBand(const TMember& m, const std::vector<TCol>& cols) {
  J items = J::array();
  double y = 0;
  const bool other = IsOther(m);
  if (!m.half) {
    if (!other) items.push_back(Cell(50, 0, kW - 100, 4, "[Title]", Centred(8, true)));
    J header = Cell(kW - 70, 0, 70, 4, "[Header]",
                    J{{"align", "right"}, {"font", J{{"family", "Book Antiqua"}, {"size", 8}, {"bold", true}, {"italic", true}}}});
    // Only the 4E bill drops this line together with the firm heading.
    items.push_back(m.kind == TKind::Service4E ? HiddenWithoutHeading(header) : header);
    y = 4;
  }
  items.push_back(Picture(0, y, 24, 20, "[LogoFile]", "LogoPrint"));
  // y moves on whether or not these cells print, so everything below keeps its place when the
  // heading is off.
  items.push_back(HiddenWithoutHeading(Cell(28, y, kW - 56, 7, "[FirmName]", Centred(16, true))));
  y += 7;
  const std::vector<std::string> lines = m.half ? std::vector<std::string>{"[fAdd1] [fAdd2]", "[fAdd3]  [fAdd4]  [fAdd5]"}
                                                : std::vector<std::string>{"[fAdd1]", "[fAdd2]  [fAdd3]", "[fAdd4]  [fAdd5]"};
  for (const auto& line : lines) {
    items.push_back(HiddenWithoutHeading(Cell(28, y, kW - 56, 3.6, line, Centred(8))));
    y += 3.6;
  }
  J gstin = Cell(28, y, kW - 56, 4.2, "GSTIN : [fGSTIN]", Centred(9, true));
  // The other-outward bills hide the GSTIN with the firm heading; the job-work and service bills
  // keep it.
  items.push_back(other ? HiddenWithoutHeading(gstin) : gstin);
  items.push_back(Cell(kW - 60, y, 60, 4.2, "[Original]",
                       J{{"align", "right"}, {"font", J{{"family", "Book Antiqua"}, {"size", 8}, {"bold", true}}}}));
  y += 4.7;
  items.push_back(Cell(0, y, kW, 7, "[Invoice]", J{{"align", "center"}, {"font", Font(14, true)}, {"border", "all"}}));
  y += 7;

  const double split = m.kind == TKind::Service4E ? 120 : 110, boxH = m.half ? 24 : 30;
  items.push_back(Frame(0, y, split, boxH));
  items.push_back(Frame(split, y, kW - split, boxH));
  items.push_back(Cell(0, y + 0.3, split, 4, "Details of Receiver | Billed to:", Centred(8, true)));
  // The address row takes boxH - 17, which is 13 mm on a full page and 7 on a half. With the 4.5
  // above and three rows of 4, the block ends half a millimetre inside the frame at either height.
  J party = CaptionRows({{"Name", "[Party]", 4, true},
                         {"Address", other ? "[Add1] [Add2] [Add3] [Add4]" : "[Add1] [Add2] [Add3] [Add4] [Add5]",
                          boxH - 17},
                         {"GSTIN", "[GSTIN]", 4, true},
                         {"State", "[State]", 4, true}},
                        0, y + 4.5, 14, split - 18, 8);
  // CaptionRows gives three cells per row (caption, colon, value), so index 5 is the value of the
  // second row, the address. A row added above it shifts this index.
  party[5]["wrap"] = true;
  Append(items, party);
  std::vector<TCaptionRow> right = {{"Invoice No.", "[InvNo]", 4, true}, {"Invoice Date", "[InvDate]", 4, true}};
  // Leaving this row out raises the extra lines below, which start under the last row of right.
  if (!other && m.kind != TKind::Service4E) right.push_back({"Reverse Charge", "[IsRevCharge]", 4, true});
  Append(items, CaptionRows(right, split, y + 0.5, 22, kW - split - 26, 8));
  if (!other) {
    const double ex = y + 0.5 + 4 * static_cast<double>(right.size());
    items.push_back(Frame(split, ex, kW - split, y + boxH - ex));
    items.push_back(Cell(split + 0.5, ex, kW - split - 1, y + boxH - ex,
                         "[Ex1]\n[Ex2]\n[Ex3]\n[Ex4]\n[Ex5]\n[Ex6]\n[Ex7]",
                         J{{"markup", true}, {"valign", "top"}, {"font", Font(7)}}));
  }
  y += boxH;

  // The column headings.
  const auto x = Lefts(cols);
  const size_t description = IndexOf(cols, "ItemName");
  J labelRules;
  // Only the widths are used here, as the heading has no label; hence the 0 for its width.
  // LineBand asks for the same rules, which keeps headings and rows aligned when extra columns are
  // left out.
  const J widths = m.kind == TKind::Service4E ? DescriptionRules(cols, description, 0, labelRules) : J::array();
  for (size_t i = 0; i < cols.size(); ++i) {
    J cell = Cell(x[i], y, cols[i].w, 6, cols[i].heading,
                  J{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey}, {"font", Font(8, true)}});
    if (!cols[i].visible.is_null()) cell["visible"] = cols[i].visible;
    // widths is empty for every kind but Service4E, so the other bills keep a fixed description.
    if (i == description && !widths.empty()) cell["when"] = widths;
    items.push_back(cell);
  }
  // True for the full-page job-work bills and the 4E bill only; the full-page service and
  // other-outward bills get false like the half-page ones.
  return Band("document", y + 6, items, J{{"newPage", !m.half && m.kind != TKind::Service && !other}});
}

J LineBand(const TMember& m, const std::vector<TCol>& cols) {
  const auto x = Lefts(cols);
  const size_t description = IndexOf(cols, "ItemName");
  // The label lies over the right end of the description cell and is no column of its own, so it
  // takes nothing from the widths.
  const double labelW = 28;
  J labelRules = J::array();
  const J widths = m.kind == TKind::Service4E ? DescriptionRules(cols, description, labelW, labelRules) : J::array();
  J items = J::array();
  for (size_t i = 0; i < cols.size(); ++i) {
    // Side borders only: the lines join into columns, and the closing block's first row draws the
    // edge beneath them.
    J more{{"align", cols[i].align}, {"border", "left right"}, {"font", Font(8.5, cols[i].key == "SrNo1")}};
    if (cols[i].key == "ItemName") more["markup"] = true;
    J cell = Cell(x[i], 0, cols[i].w, 4.5, "[" + cols[i].key + "]", more);
    if (!cols[i].visible.is_null()) cell["visible"] = cols[i].visible;
    if (i == description && !widths.empty()) cell["when"] = widths;
    items.push_back(cell);
  }
  if (HasLabel(m)) {
    // On JOBBILL this is 8 + 82.4 - 28 = 62.4, the last 28 mm before the SAC code.
    J label = Cell(x[description] + cols[description].w - labelW, 0, labelW, 4.5, "[ItemName1]",
                   J{{"align", "right"}, {"font", Font(8.5)}});
    // Only the 4E bill has rules here; without them the label would stay put while the description
    // grows to the right.
    if (!labelRules.empty()) label["when"] = labelRules;
    items.push_back(label);
  }
  return Band("rows", 4.5, items, J{{"dataset", "dtl_Bill"}});
}

// The signatory box at the right from y, h high.
void Signatory(J& items, const TMember& m, double x, double y, double w, double h) {
  items.push_back(Frame(x, y, w, h));
  items.push_back(Cell(x, y + 0.5, w, 4, "[ForName]", Centred(8, true)));
  // 30 mm wide and centred in the box. The height h - 9 leaves the firm's line above and the
  // caption below free: 9 mm in a box of 18, 25 in one of 34. h must therefore be more than 9.
  if (!IsOther(m)) items.push_back(Picture(x + w / 2 - 15, y + 4.5, 30, h - 9, "[SignFile]", "SignPrint"));
  items.push_back(Cell(x, y + h - 4, w, 4, "Authorised Signatory", Centred(7, true)));
}

void BankAndTerms(J& items, double y, double w, double bankH) {
  const J underlined{{"font", J{{"size", 8}, {"bold", true}, {"underline", true}}}, {"markup", true}};
  items.push_back(Cell(0.5, y, w, 4, "[Bank1]", underlined));
  items.push_back(Cell(0.5, y + 4, w, 4, "[Bank2]", J{{"font", Font(8)}, {"markup", true}}));
  items.push_back(Cell(0.5, y + 8, w, 4, "[Bank3]", J{{"font", Font(8)}, {"markup", true}}));
  // y is a copy, so the caller's height does not change. The three bank lines take 12 mm, and a
  // smaller bankH would print the terms over the last of them.
  y += bankH;
  items.push_back(Cell(0.5, y, w, 3.5, "Terms & Conditions :-",
                       J{{"font", J{{"size", 7}, {"bold", true}, {"underline", true}}}}));
  // The member text given here replaces the one Cell sets, so five lines share one cell.
  items.push_back(Cell(0.5, y + 3.5, w, 12.5, "",
                       J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                         {"font", Font(7)}, {"valign", "top"}}));
}

// Cells that stand under columns take their edges from cols, so a width changed in Columns moves
// them too. Service4E returns early with a block of its own; the other kinds share the rest.
J ClosingBand(const TMember& m, const std::vector<TCol>& cols) {
  const auto x = Lefts(cols);
  J items = J::array();
  const J bold{{"align", "right"}, {"border", "all"}, {"font", Font(9, true)}};
  const size_t amount = IndexOf(cols, "Amt");
  const double left = kW * 0.55;
  if (m.kind == TKind::Service4E) {
    const size_t quantity = IndexOf(cols, "Qty");
    // Starts from the fixed edge of Qty, 136.4. The optional columns stand left of it and the
    // description absorbs their room, so the totals stay aligned however many are hidden.
    items.push_back(Cell(0, 0, x[quantity], 5, "** Net Bill Amount **", bold));
    items.push_back(Cell(x[quantity], 0, cols[quantity].w, 5, "[TotQty]", bold));
    // Spans Rate and Amount together, from 152.4 to the page edge, 38 mm.
    items.push_back(Cell(x[quantity + 1], 0, kW - x[quantity + 1], 5, "[NetAmt]", bold));
    items.push_back(Cell(0, 5, kW, 5, "[InWords]", J{{"font", Font(7, true)}, {"border", "all"}}));
    items.push_back(Frame(0, 10, left, 34));
    // Runs from 10.5 to 39.5, inside the frame that ends at 44.
    BankAndTerms(items, 10.5, left - 1, 13);
    Signatory(items, m, left, 10, kW - left, 34);
    items.push_back(Cell(0, 44, kW, 3, "[Footer]",
                         J{{"align", "center"},
                           {"font", J{{"family", "Book Antiqua"}, {"size", 6}, {"bold", true}, {"italic", true}}}}));
    return Band("block", 47.1, items);
  }
  // Totals under their columns, the tax rows, the words and the net amount.
  const bool quantities = m.kind == TKind::Job || m.kind == TKind::JobExtra;
  // With quantities the tax rows start at the UOM column, 110.4, and the rate stands under Rate.
  // Service and Other have no such columns, so fixed offsets from Amount are used: 160.4 - 46 =
  // 114.4 for the caption and 160.4 - 16 = 144.4 for the rate.
  const double taxX = quantities ? x[IndexOf(cols, "Unit")] : x[amount] - 46;
  const double rateX = quantities ? x[IndexOf(cols, "Rate")] : x[amount] - 16;
  const double rowH = 4.5;
  // As high as the totals row and the three tax rows beside it, 18 mm.
  items.push_back(Frame(0, 0, taxX, 4 * rowH));
  items.push_back(Cell(0.5, 0.3, taxX - 1, 4, "[Bank1]",
                       J{{"font", J{{"size", 8}, {"bold", true}, {"underline", true}}}, {"markup", true}}));
  items.push_back(Cell(0.5, 4.3, taxX - 1, 4, "[Bank2]", J{{"font", Font(8)}, {"markup", true}}));
  items.push_back(Cell(0.5, 8.3, taxX - 1, 4, "[Bank3]", J{{"font", Font(8)}, {"markup", true}}));
  // The quantity total spans UOM and Quantity; bills without quantities print a plain caption
  // there.
  items.push_back(Cell(taxX, 0, rateX - taxX, rowH, quantities ? "[TotQty]" : "Total", bold));
  items.push_back(Cell(rateX, 0, x[amount] - rateX, rowH, "", bold));
  items.push_back(Cell(x[amount], 0, cols[amount].w, rowH, "[TotAmt]", bold));
  const bool fixedTitles = !quantities;
  int row = 1;
  for (const char* tax : {"CGST", "SGST", "IGST"}) {
    const std::string t = tax;
    const J cell{{"align", "right"}, {"border", "all"}, {"font", Font(8)}};
    // Job-work bills take the caption from a field such as [CGSTTitle], while the others print the
    // tax name itself.
    items.push_back(Cell(taxX, row * rowH, rateX - taxX, rowH, fixedTitles ? t : "[" + t + "Title]", cell));
    items.push_back(Cell(rateX, row * rowH, x[amount] - rateX, rowH, "[" + t + "Rt]", cell));
    items.push_back(Cell(x[amount], row * rowH, cols[amount].w, rowH, "[" + t + "Amt]", cell));
    ++row;
  }
  double y = 4 * rowH;
  items.push_back(Cell(0, y, left + 20, 6, "[InWords]", J{{"font", Font(7, true)}, {"border", "all"}, {"wrap", true}}));
  // Ends where Amount begins, because Amount is the last column: for Job 190.4 - 104.72 - 20 - 26
  // = 39.68, from 124.72 to 164.4.
  items.push_back(Cell(left + 20, y, kW - left - 20 - cols[amount].w, 6, "** Net Bill Amount **",
                       J{{"align", "right"}, {"font", Font(9, true)}, {"border", "all"}, {"fill", kPaleBlue}}));
  items.push_back(Cell(x[amount], y, cols[amount].w, 6, "[NetAmt]",
                       J{{"align", "right"}, {"font", Font(9, true)}, {"border", "all"}, {"fill", kPaleBlue}}));
  y += 6;
  items.push_back(Frame(0, y, left, 18));
  items.push_back(Cell(0.5, y + 0.5, left - 1, 3.5, "Terms & Conditions :-",
                       J{{"font", J{{"size", 7}, {"bold", true}, {"underline", true}}}}));
  items.push_back(Cell(0.5, y + 4, left - 1, 13.5, "",
                       J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                         {"font", Font(7)}, {"valign", "top"}}));
  Signatory(items, m, left, y, kW - left, 18);
  y += 18;
  // The block is 46 mm high with the footer and 42 without it.
  if (!m.half) {
    items.push_back(Cell(0, y + 0.5, kW, 3.5, "[Footer]", J{{"align", "center"}, {"font", Font(7, true)}}));
    y += 4;
  }
  return Band("block", y, items);
}

J OutwardLayout(const TMember& m, const char* title) {
  // Worked out once and passed to all three bands, which must agree on the edges.
  const auto cols = Columns(m);
  J bands = J::array({DocumentBand(m, cols), LineBand(m, cols), ClosingBand(m, cols), ContinuedBand(kW, 7),
                      ResumedBand(kW, 7)});
  const bool top = !m.half && !IsOther(m);
  const double margin = m.half ? 6.61 : m.kind == TKind::Service4E ? 9.26 : 7.94;
  // 210 less two margins of 9.79 leaves 190.42, just enough for kW.
  J page{{"width", 210}, {"height", 297}, {"left", 9.79}, {"top", margin}, {"right", 9.79}, {"bottom", margin}};
  // Set on the full-page job-work and service bills, the 4E bill included; the rest have the fixed
  // top margin alone.
  if (top) page["topFrom"] = "mst_Header.Top";
  return Layout(title, page, bands, "Tahoma");
}

}  // namespace

// Pairs each layout id with its member. JOBBILL and JOBBILL_A, like their half-page forms, differ
// only in the ExCol1 column and the narrower description that goes with it.
std::vector<std::pair<std::string, TJson>> OutwardBillLayouts() {
  return {{"JOBBILL", OutwardLayout({TKind::Job, false}, "JOB Bill (Full Page)")},
          {"JOBBILL_A", OutwardLayout({TKind::JobExtra, false}, "JOB Bill (Full Page)")},
          {"JOBBILL_Half", OutwardLayout({TKind::Job, true}, "JOB Bill (Half Page)")},
          {"JOBBILL_Half_A", OutwardLayout({TKind::JobExtra, true}, "JOB Bill (Half Page)")},
          {"SERVICEBILL", OutwardLayout({TKind::Service, false}, "Service Bill (Full Page)")},
          {"SERVICEBILL_Half", OutwardLayout({TKind::Service, true}, "Service Bill (Half Page)")},
          {"SERVICEBILL_4E", OutwardLayout({TKind::Service4E, false}, "Invoice")},
          {"OTHEROUTWARD", OutwardLayout({TKind::Other, false}, "OtherOutward Bill (Full Page)")},
          {"OTHEROUTWARD_Half", OutwardLayout({TKind::Other, true}, "OtherOutward Bill (Half Page)")}};
}

}  // namespace tarn::rep::layouts
