// The invoices whose lines carry no tax columns: the writer sums the bill up
// in rows of its own under the items (gross, additions, taxes, round-off),
// labelled in ItemName1 at the right of the description with the amount in
// the amount column, and pads the lines to the page. Four families:
//  - the Format-2 invoices (GSTBILL2, GSTBILL2A, GSTBILL_2C, GSTBILL_2D): the
//    firm and the buyer at the left, a grid of document details at the right;
//    GSTBILL2 and GSTBILL2A add the tax summary by HSN code or rate;
//  - the shipped invoices (GSTBILL_SHIPPED_A, _B, _6D, GSTBILL_4E): the firm
//    in the middle, the receiver beside the consignee;
//  - the minimized bills (HALFBILL_A, HALFBILL1_A, FULLBILL_A, HALFBILL_4F);
//  - the thermal receipt (GSTBILL_TML) on a paper roll.
#include <algorithm>

#include "BillLayouts.h"
#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kW = kA4Width;

J Filled(const char* key) { return J{{"key", key}, {"empty", false}}; }
J In(const char* key, std::initializer_list<const char*> values) {
  J list = J::array();
  for (const char* v : values) list.push_back(v);
  return J{{"key", key}, {"in", list}};
}

J With(J item, const J& more) {
  for (const auto& [k, v] : more.items()) item[k] = v;
  return item;
}

// ---- The summed-up line table ---------------------------------------------

// A column: its heading, the line key it prints, and the rules that hide,
// move or widen it (the same for heading, cells and total).
struct TCol {
  TCol(std::string heading, std::string key, double w, const char* align = "right", J rules = J::array())
      : heading(std::move(heading)), key(std::move(key)), w(w), align(align), rules(std::move(rules)) {}
  std::string heading, key;
  double w;
  const char* align;
  J rules;
  J visible;  // null: always
};

struct TSummed {
  std::vector<TCol> cols;
  double rowH = 4.5, headH = 8, font = 8;
  double labelW = 20.8;        // ItemName1 in the right part of the description
  J labelRules = J::array();   // that move it with the description's right edge
  const char* quantityKey = "Qty";
};

std::vector<double> Xs(const TSummed& t) { return LeftEdges(t.cols); }

J Ruled(J cell, const TCol& c) {
  if (!c.rules.empty()) cell["when"] = c.rules;
  if (!c.visible.is_null()) cell["visible"] = c.visible;
  return cell;
}

J SummedHeading(const TSummed& t) {
  const auto x = Xs(t);
  const J style{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey},
                {"font", Font(t.font, true)}, {"padding", 0.3}};
  J items = J::array();
  for (size_t i = 0; i < t.cols.size(); ++i)
    items.push_back(Ruled(Cell(x[i], 0, t.cols[i].w, t.headH, t.cols[i].heading, style), t.cols[i]));
  return Band("header", t.headH, items);
}

J SummedRows(const TSummed& t) {
  const auto x = Xs(t);
  J items = J::array();
  for (size_t i = 0; i < t.cols.size(); ++i) {
    const TCol& c = t.cols[i];
    J more{{"align", c.align}, {"border", "left right"}, {"font", Font(t.font)}};
    if (c.key == "ItemName") more["markup"] = true;
    items.push_back(Ruled(Cell(x[i], 0, c.w, t.rowH, "[" + c.key + "]", more), c));
    if (c.key == "ItemName") {
      J label = Cell(x[i] + c.w - t.labelW, 0, t.labelW, t.rowH, "[ItemName1]",
                     J{{"align", "right"}, {"font", Font(t.font)}});
      if (!t.labelRules.empty()) label["when"] = t.labelRules;
      items.push_back(label);
    }
  }
  return Band("rows", t.rowH, items, J{{"dataset", "dtl_Bill"}});
}

// "** Net Bill Amount **" over the columns before the quantity, the total
// quantity under it, the net amount under the amount; from y.
void SummedTotals(J& items, const TSummed& t, double y, double h, double fontSize) {
  const auto x = Xs(t);
  const J style{{"align", "right"}, {"border", "all"}, {"font", Font(fontSize, true)}};
  size_t q = 0;
  while (q < t.cols.size() && t.cols[q].key != t.quantityKey) ++q;
  items.push_back(Cell(0, y, q < t.cols.size() ? x[q] : 0, h, "** Net Bill Amount **", style));
  for (size_t i = q; i < t.cols.size(); ++i) {
    const TCol& c = t.cols[i];
    const std::string text = i == q ? "[TotQty]" : i + 1 == t.cols.size() ? "[NetAmt]" : "";
    items.push_back(Ruled(Cell(x[i], y, c.w, h, text, style), c));
  }
}

// A heading on two lines, as the narrow columns have them.
std::string TwoLines(const char* first, const char* second) { return std::string(first) + "\n" + second; }

// ---- The tax summary of the Format-2 invoices ------------------------------

// An inter-state document has one tax: the first tax's cells go, the HSN and
// taxable value move right.
J InterState() { return J{{"key", "mst_Bill.Format"}, {"equals", "2"}}; }

J SummaryHeading(bool hsnHeading) {
  const double h = 4;
  const J style{{"align", "center"}, {"border", "all"}, {"fill", kGrey}, {"font", Font(7.5, true)}, {"wrap", true}};
  const J firstTax = J{{"key", "mst_Bill.Format"}, {"notEquals", "2"}};
  J items = J::array({
      With(Cell(0, 1, 83.1, 2 * h, hsnHeading ? "HSN/SAC Code" : "", style),
           J{{"when", J::array({J{{"if", InterState()}, {"w", 125}}})}}),
      With(Cell(83.1, 1, 23.4, 2 * h, TwoLines("Taxable", "Value"), style),
           J{{"when", J::array({J{{"if", InterState()}, {"x", 125}}})}}),
      With(Cell(106.5, 1, 41.9, h, "[mst_Bill.SumHead1]", style), J{{"visible", firstTax}}),
      With(Cell(106.5, 1 + h, 18.5, h, "Rate", style), J{{"visible", firstTax}}),
      With(Cell(125, 1 + h, 23.4, h, "Amount", style), J{{"visible", firstTax}}),
      Cell(148.4, 1, 42, h, "[mst_Bill.SumHead2]", style),
      Cell(148.4, 1 + h, 18.5, h, "Rate", style),
      Cell(166.9, 1 + h, 23.5, h, "Amount", style),
  });
  return Band("header", 1 + 2 * h, items, J{{"dataset", "dtl_Sum"}, {"visible", Filled("dtl_Sum.SrNo")}});
}

J SummaryRows() {
  const double h = 4.5;
  const J bold = J::array({J{{"if", Is("HSN", "** Total **")}, {"font", J{{"bold", true}}}}});
  const J firstTax = J{{"key", "mst_Bill.Format"}, {"notEquals", "2"}};
  auto cell = [&](double x, double w, const char* key, J rules = J::array()) {
    J c = Cell(x, 0, w, h, key, J{{"align", "right"}, {"border", "all"}, {"font", Font(7.5)}});
    J all = bold;
    for (const auto& r : rules) all.push_back(r);
    c["when"] = all;
    return c;
  };
  J items = J::array({
      cell(0, 83.1, "[HSN]", J::array({J{{"if", InterState()}, {"w", 125}}})),
      cell(83.1, 23.4, "[Gross]", J::array({J{{"if", InterState()}, {"x", 125}}})),
      With(cell(106.5, 18.5, "[Rate1]"), J{{"visible", firstTax}}),
      With(cell(125, 23.4, "[Amt1]"), J{{"visible", firstTax}}),
      cell(148.4, 18.5, "[Rate2]"),
      cell(166.9, 23.5, "[Amt2]"),
  });
  return Band("rows", h, items, J{{"dataset", "dtl_Sum"}});
}

// ---- Document blocks ------------------------------------------------------

// One entry of the details grid at the right: a caption row over a value row
// in two boxes (67 and 28 mm), or a single row of caption and value.
struct TGridRow {
  const char* caption1;
  const char* value1;
  const char* caption2;  // nullptr: a single row
  const char* value2;
};

// Bracketed names are placeholders the printer fills from the print data, never shown as they stand.
const TGridRow kInvoiceRow{"Invoice No.", "[InvNo]", "Dated", "[InvDate]"};
const TGridRow kTransporterRow{"Transporter Name", "[Transporter]", "Dated", "[LRDate]"};
const TGridRow kLorryRow{"LR/RR No.", "[LRNo]", "Vehicle No.", "[VehicleNo]"};
// (the reverse-charge flag likewise)
const TGridRow kReverseChargeRow{"Tax is Payable on Reverse Charge", "[IsRevCharge]", nullptr, nullptr};

// From y at x, 95 mm wide, the extra lines in a box under the rows (an
// empty box without them) that reaches minH at least; the height taken.
double DetailGrid(J& items, double x, double y, const std::vector<TGridRow>& rows, double font,
                  bool extraLines = true, double minH = 0) {
  const double cap = 3.5, val = 4.5, wide = 67, narrow = 28;
  const J caption{{"border", "all"}, {"font", Font(font - 1)}};
  const J value{{"border", "all"}, {"font", Font(font, true)}, {"markup", true}};
  const double top = y;
  for (const auto& r : rows) {
    if (!r.caption2) {
      items.push_back(Cell(x, y, wide, val, r.caption1, caption));
      items.push_back(Cell(x + wide, y, narrow, val, r.value1, With(value, J{{"align", "center"}})));
      y += val;
      continue;
    }
    items.push_back(Cell(x, y, wide, cap, r.caption1, caption));
    items.push_back(Cell(x + wide, y, narrow, cap, r.caption2, caption));
    items.push_back(Cell(x, y + cap, wide, val, r.value1, value));
    items.push_back(Cell(x + wide, y + cap, narrow, val, r.value2, value));
    y += cap + val;
  }
  const double extra = std::max(5 * 3.5, minH - (y - top));
  items.push_back(Frame(x, y, wide + narrow, extra));
  if (extraLines)
    items.push_back(Cell(x, y, wide + narrow, extra, kExtraLines,
                         J{{"markup", true}, {"valign", "top"}, {"font", Font(font - 0.5)}}));
  return y + extra - top;
}

// The firm heading block at the left; its height.
double FirmAtLeft(J& items, double y, double w) {
  items.push_back(Frame(0, y, w, 28));
  items.push_back(Cell(1, y + 0.5, w - 2, 6, "[FirmName]", J{{"font", Font(12, true)}}));
  items.push_back(Cell(1, y + 6.5, w - 2, 17.5, "[fAdd1]\n[fAdd2]\n[fAdd3]\n[fAdd4]\n[fAdd5]",
                       J{{"valign", "top"}, {"font", Font(7.5)}}));
  items.push_back(Cell(1, y + 24, w - 2, 4, "GSTIN : [fGSTIN]", J{{"font", Font(8, true)}}));
  return 28;
}

// The buyer under the firm; h high.
void BuyerAtLeft(J& items, double y, double w, double h) {
  items.push_back(Frame(0, y, w, h));
  items.push_back(Cell(1, y + 0.5, w - 2, 3.5, "Buyer", J{{"font", Font(7, true)}}));
  items.push_back(Cell(1, y + 4, w - 2, 4, "[Party]", J{{"font", Font(8.5, true)}, {"markup", true}}));
  items.push_back(Cell(1, y + 8, w - 2, 17.5, kPartyAddress, J{{"valign", "top"}, {"markup", true}, {"font", Font(7.5)}}));
  items.push_back(Cell(1, y + 25.5, w - 2, 3.5, "State : [State]", J{{"font", Font(7.5)}, {"markup", true}}));
  items.push_back(Cell(1, y + 29, w - 2, 3.5, "GSTIN : [GSTIN]", J{{"font", Font(7.5, true)}, {"markup", true}}));
}

// What the top of a Format-2 document leaves out: the note line (Header), the copy tag.
struct TTopLine {
  bool note = true, copyTag = true;
};

// The top line of the Format-2 invoices: the note, then kind, title and copy.
void TopLine(J& items, bool headingRule, double gstinLine, TTopLine parts = {}) {
  J note = Cell(kW - 110, 0, 110, 3.5, "[Header]", J{{"align", "right"}, {"font", Font(7, true)}});
  J invoice = Cell(0, 3.5, 60, 5, "[Invoice]", J{{"font", Font(10, true)}});
  J title = Cell(60, 3.5, kW - 120, 5, "[Title]", J{{"align", "center"}, {"font", Font(8, true)}});
  J original = Cell(kW - 60, 3.5, 60, 5, "[Original]", J{{"align", "right"}, {"font", Font(8, true)}});
  if (headingRule) {
    note = HiddenWithoutHeading(note);
    title = HiddenWithoutHeading(title);
    invoice = MovedWithoutHeading(invoice, gstinLine);
    original = MovedWithoutHeading(original, gstinLine);
  }
  if (parts.note) items.push_back(note);
  items.push_back(invoice);
  items.push_back(title);
  if (parts.copyTag) items.push_back(original);
}

J Format2DocumentBlock(const std::vector<TGridRow>& grid, TTopLine parts = {}) {
  J items = J::array();
  TopLine(items, false, 0, parts);
  const double top = 9, left = kW - 95;
  const double gridH = DetailGrid(items, left, top, grid, 8);
  const double firmH = FirmAtLeft(items, top, left);
  const double buyerH = std::max(33.0, gridH - firmH);
  BuyerAtLeft(items, top + firmH, left, buyerH);
  return Band("document", top + std::max(gridH, firmH + buyerH) + 1, items);
}

// The details of an invoice in the grid of GSTBILL2A.
const std::vector<TGridRow> kGrid2A = {kReverseChargeRow, kInvoiceRow, kTransporterRow, kLorryRow};

// GSTBILL2A: the firm across the page with its logo, then buyer and grid.
// The challans frame the firm (the frame goes with the heading) and may leave
// the grid's extra lines out.
struct TFirm2A {
  TTopLine top;
  bool firmFrame = false, extraLines = true;
};
J Format2ADocumentBlock(const std::vector<TGridRow>& grid, TFirm2A parts = {}) {
  J items = J::array();
  const double gstinLine = 25;
  TopLine(items, true, gstinLine, parts.top);
  if (parts.firmFrame) items.push_back(HiddenWithoutHeading(Frame(0, 8.3, kW, 21)));
  items.push_back(Picture(0, 8.5, 19.7, 15, "[LogoFile]", "LogoPrint"));
  const J centred{{"align", "center"}};
  items.push_back(HiddenWithoutHeading(Cell(22, 8.5, kW - 44, 6, "[FirmName]", With(centred, J{{"font", Font(13, true)}}))));
  const char* lines[] = {"[fAdd1] [fAdd2]", "[fAdd3] [fAdd4]", "[fAdd5]"};
  for (int i = 0; i < 3; ++i)
    items.push_back(HiddenWithoutHeading(
        Cell(22, 14.5 + i * 3.4, kW - 44, 3.4, lines[i], With(centred, J{{"font", Font(7.5)}}))));
  items.push_back(Cell(22, gstinLine, kW - 44, 4, "GSTIN : [fGSTIN]", With(centred, J{{"font", Font(8, true)}})));
  const double top = 30, left = kW - 95;
  // The buyer's box takes its lines; the grid's last box reaches its foot.
  const double gridH = DetailGrid(items, left, top, grid, 8, parts.extraLines, 33);
  BuyerAtLeft(items, top, left, gridH);
  return Band("document", top + gridH + 1, items);
}

// "Invoice No." over the number for bills, "Challan No." and the like for the
// challans that share the minimized layouts (the full rule knows all three
// challan titles and the pro-forma invoice, the short rule the first two).
J NumberCaptionRules(const char* challan, const char* proforma, bool fullRule) {
  J rules = J::array();
  if (fullRule) {
    rules.push_back(J{{"if", In("Invoice", {"Delivery Challan for Jobwork", "Delivery Challan for Branch Transfer",
                                            "DELIVERY CHALLAN"})},
                      {"text", challan}});
    rules.push_back(J{{"if", Is("Invoice", "PROFORMA INVOICE")}, {"text", proforma}});
  } else {
    rules.push_back(
        J{{"if", In("Invoice", {"Delivery Challan for Jobwork", "Delivery Challan for Branch Transfer"})},
          {"text", challan}});
  }
  return rules;
}

// The firm in a column in the middle with the logo at the far left; the
// line under it is the GSTIN's.
void FirmInTheMiddle(J& items, double y, double nameSize, double logoW, double logoH, bool headingRule) {
  const double col = 61.8, x = (kW - col) / 2;
  const J centred{{"align", "center"}};
  items.push_back(Picture(0, y, logoW, logoH, "[LogoFile]", "LogoPrint"));
  J name = Cell(x - 20, y, col + 40, nameSize * 0.45, "[FirmName]", With(centred, J{{"font", Font(nameSize, true)}}));
  double at = y + nameSize * 0.45;
  items.push_back(headingRule ? HiddenWithoutHeading(name) : name);
  for (const char* line : {"[fAdd1]", "[fAdd2] [fAdd3]", "[fAdd4] [fAdd5]"}) {
    J cell = Cell(x - 20, at, col + 40, 3.3, line, With(centred, J{{"font", Font(7)}}));
    items.push_back(headingRule ? HiddenWithoutHeading(cell) : cell);
    at += 3.3;
  }
  items.push_back(Cell(x - 20, at, col + 40, 4, "GSTIN : [fGSTIN]", With(centred, J{{"font", Font(8, true)}})));
}

// Caption, colon and value rows in a frame (at least minH high); the height.
double FramedCaptions(J& items, double x, double y, double w, const std::vector<TCaptionRow>& rows, double captionW,
                      double font, double minH = 0) {
  double h = 0;
  for (const auto& r : rows) h += r.h;
  h = std::max(h + 1, minH) - 1;
  items.push_back(Frame(x, y, w, h + 1));
  J cells = CaptionRows(rows, x, y + 0.5, captionW, w - captionW - 4, font);
  // A run-together address goes on over the lines of its row.
  for (auto& c : cells)
    if (c["h"].get<double>() > 5) c["wrap"] = true;
  Append(items, cells);
  return h + 1;
}

// The receiver and the consignee side by side; the height. The challans
// head them with a bar and give the consignee's name and address only.
double ReceiverAndConsignee(J& items, double y, bool consignee, bool challan = false) {
  const double half = kW / 2, head = 4.5;
  const J heading{{"border", "all"}, {"fill", kGrey}, {"font", Font(7.5, true)}, {"align", "center"}};
  items.push_back(Cell(0, y, half, head,
                       challan ? "Details of Receiver | Billed to:" : "Details of Receiver / Billed to:", heading));
  double h = FramedCaptions(items, 0, y + head, half,
                            {{"Name", "[Party]", 4, true},
                             {"Address", "[Add1] [Add2] [Add3] [Add4] [Add5]", 10.5},
                             {"GSTIN", "[GSTIN]", 4, true},
                             {"State", "[State]", 4}},
                            14, 7.5);
  if (consignee && challan) {
    items.push_back(Cell(half, y, half, head, "Details of Consignee | Shipped to:", heading));
    h = std::max(h, FramedCaptions(items, half, y + head, half,
                                   {{"Name", "[dAdd1]", 4, true}, {"Address", "[dAdd2]\n[dAdd3]\n[dAdd4]", 12.5}},
                                   14, 7.5, h));
  } else if (consignee) {
    items.push_back(Cell(half, y, half, head, "Details of Consignee / Shipped to:", heading));
    h = std::max(h, FramedCaptions(items, half, y + head, half,
                                   {{"Name", "[dAdd1]", 4, true},
                                    {"Address", "[dAdd2]\n[dAdd3]\n[dAdd4]", 10.5},
                                    {"GSTIN", "[dGSTIN]", 4, true},
                                    {"State", "[dState]", 4}},
                                   14, 7.5));
  }
  return head + h;
}

enum class TShipped { A, B, Plywood, ExtraColumns };

J ShippedDocumentBlock(TShipped kind) {
  J items = J::array();
  items.push_back(Cell(50, 0, kW - 100, 4, "[Title]", J{{"align", "center"}, {"font", Font(8, true)}}));
  items.push_back(HiddenWithoutHeading(Cell(kW - 60, 0, 60, 4, "[Header]", J{{"align", "right"}, {"font", Font(7, true)}})));
  FirmInTheMiddle(items, 4, 16, 26.3, 24.7, true);
  items.push_back(Cell(kW - 45, 21.4, 45, 4, "[Original]", J{{"align", "right"}, {"font", Font(8, true)}}));
  items.push_back(Cell(0, 26, kW, 7, "[Invoice]", J{{"align", "center"}, {"font", Font(14, true)}}));
  double y = 33.5;
  const double half = kW / 2;
  std::vector<TCaptionRow> left, right;
  const TCaptionRow transport{"Transporter", "[Transporter]", 4}, lr{"LR/RR No.", "[LRNo]   Date : [LRDate]", 4},
      vehicle{"Vehicle No.", "[VehicleNo]", 4};
  const TCaptionRow number{"Invoice No.", "[InvNo]", 4, true}, date{"Invoice Date", "[InvDate]", 4, true},
      reverse{"Reverse Charge", "[IsRevCharge]", 4};
  switch (kind) {
    case TShipped::A:
    case TShipped::B:
      left = {transport, lr, vehicle, {"eCommerce Party", "[eCommParty]", 4}, {"eCommerce GSTIN", "[eCommGSTN]", 4}};
      right = {number, date, reverse, {"Shipping Bill No.", "[ShipBillNo]", 4},
               {"Shipping Bill Date", "[ShipBillDate]", 4}};
      break;
    case TShipped::Plywood:
      left = {transport, lr, vehicle};
      right = {number, date, reverse};
      break;
    case TShipped::ExtraColumns: {
      const double head = 4.5;
      items.push_back(Cell(0, y, half, head, "Details of Receiver / Billed to:",
                           J{{"border", "all"}, {"fill", kGrey}, {"font", Font(7.5, true)}, {"align", "center"}}));
      const double l = head + FramedCaptions(items, 0, y + head, half,
                                             {{"Name", "[Party]", 4, true},
                                              {"Address", kPartyAddress, 15},
                                              {"GSTIN", "[GSTIN]", 4, true},
                                              {"State", "[State]", 4}},
                                             14, 7.5);
      const double r = FramedCaptions(items, half, y, half,
                                      {number, date, reverse, transport, lr, vehicle, {"Agent", "[Agent]", 4}}, 24,
                                      7.5, l);
      return Band("document", y + std::max(l, r) + 1, items);
    }
  }
  const double h = std::max(FramedCaptions(items, 0, y, half, left, 24, 7.5),
                            FramedCaptions(items, half, y, half, right, 24, 7.5));
  y += h;
  y += ReceiverAndConsignee(items, y, true);
  return Band("document", y + 1, items);
}

J MinimizedDocumentBlock(bool fullRule) {
  J items = J::array();
  FirmInTheMiddle(items, 0, 12, 24.1, 18.1, false);
  const double gstinLine = 5.4 + 3 * 3.3;
  items.push_back(Cell(0, gstinLine, 50, 4.5, "[Invoice]", J{{"font", Font(10, true)}}));
  items.push_back(Cell(kW - 50, gstinLine, 50, 4.5, "[Original]", J{{"align", "right"}, {"font", Font(8, true)}}));
  const double y = gstinLine + 5, split = 110;
  FramedCaptions(items, 0, y, split,
                 {{"Name", "[Party]", 4, true},
                  {"Address", "[Add1] [Add2] [Add3] [Add4] [Add5]", 8},
                  {"GSTIN", "[GSTIN]", 4, true},
                  {"Place of Supply", "[State]", 4}},
                 20, 7.5);
  J right = CaptionRows({{"Invoice No.", "[InvNo]", 4, true}, {"Invoice Date", "[InvDate]", 4, true},
                         {"", kExtraLines, 12}},
                        split, y + 0.5, 20, kW - split - 24, 7.5);
  // The items: caption, colon and value of each row; the extra lines have no caption.
  right[0]["when"] = NumberCaptionRules("Challan No.", "Proforma No.", fullRule);
  right[3]["when"] = NumberCaptionRules("Challan Date", "Proforma Date", fullRule);
  items.push_back(Frame(split, y, kW - split, 21));
  Append(items, right);
  return Band("document", y + 21 + 0.5, items);
}

// ---- Closing blocks -------------------------------------------------------

// The totals and words, the tax summary when the layout has one (its first
// heading blank on some), the bank, signature and terms.
// The totals of the lines (net amount in amountSize) over the amount in words.
J TotalsAndWords(const TSummed& t, double amountSize) {
  J items = J::array();
  SummedTotals(items, t, 0, 6, amountSize);
  items.push_back(Cell(0, 6, kW - 34, 5, "[InWords]", J{{"font", Font(7, true)}, {"border", "left bottom"}}));
  items.push_back(Cell(kW - 34, 6, 34, 5, "E. & O. E.", J{{"align", "right"}, {"font", Font(7)},
                                                          {"border", "right bottom"}}));
  return items;
}

J Format2Closing(const TSummed& t, bool summary, bool hsnHeading = true) {
  J bands = J::array({Band("block", 11, TotalsAndWords(t, 11))});
  if (summary) {
    bands.push_back(SummaryHeading(hsnHeading));
    bands.push_back(SummaryRows());
    bands.push_back(Band("block", 5, J::array({Cell(0, 0, kW, 5, "[InWordsTax]", J{{"font", Font(7, true)}})})));
  }
  J close = J::array();
  const double end = BankSignTerms(close, 1, {kW, 7, false});
  bands.push_back(Band("block", end, close));
  return bands;
}

J ShippedClosing(const TSummed& t) {
  J items = J::array();
  SummedTotals(items, t, 0, 5.5, 9);
  items.push_back(Cell(0, 5.5, kW, 5, "[InWords]", J{{"font", Font(7.5, true)}, {"border", "all"}}));
  const double end = BankSignTerms(items, 11, {kW, 7, true});
  return Band("block", end, items);
}

J MinimizedClosing(const TSummed& t) {
  J items = J::array();
  SummedTotals(items, t, 0, 4.5, 8);
  items.push_back(Cell(0, 4.5, kW, 4, "[InWords]", J{{"font", Font(7, true)}, {"border", "left right bottom"}}));
  const double y = 8.5, left = kW - 66;
  items.push_back(Frame(0, y, left, 17));
  items.push_back(Cell(0.5, y, left - 1, 3.2, "Terms & Conditions :-", J{{"font", Font(6, true)}}));
  items.push_back(Cell(0.5, y + 3.2, left - 1, 13.5, "",
                       J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                         {"font", Font(6)}, {"valign", "top"}}));
  items.push_back(Frame(left, y, 66, 17));
  items.push_back(Cell(left, y + 0.3, 66, 3.8, "[ForName]", J{{"align", "center"}, {"font", Font(7.5, true)}}));
  items.push_back(Picture(left + 2.5, y + 4.2, 60.9, 8.2, "[SignFile]", "SignPrint"));
  items.push_back(Cell(left, y + 13.2, 66, 3.6, "Authorised Signatory", J{{"align", "center"}, {"font", Font(7)}}));
  return Band("block", y + 17.5, items);
}

// ---- Line tables ----------------------------------------------------------

// Sr. No., description, HSN, GST rate, quantity, rate, unit, amount; a bill
// without tax (Format 3) has no rate column and a wider description.
TSummed Format2Table() {
  const J noTax = J{{"key", "mst_Bill.Format"}, {"equals", "3"}};
  TSummed t;
  t.rowH = 5;
  t.cols = {{"Sr.\nNo.", "SrNo1", 6.9, "center"},
            {"Description of Goods/Services", "ItemName", 74.8, "left", J::array({J{{"if", noTax}, {"w", 88.4}}})},
            {TwoLines("HSN/SAC", "Code"), "HSN", 18, "center", J::array({J{{"if", noTax}, {"x", 95.3}, {"w", 21.4}}})},
            {TwoLines("GST", "Rate"), "GSTRate", 17, "right", J::array({J{{"if", noTax}, {"visible", false}}})},
            {"Quantity", "Qty", 16},
            {"Rate", "Rate", 16},
            {"MOU", "Unit", 13, "center"},
            {"Amount", "Amt", kW - 116.7 - 45}};
  t.labelRules = J::array({J{{"if", noTax}, {"x", 95.3 - 20.8}}});
  return t;
}

// Extra columns headed by the document's ExCol3, ExCol2, ExCol1 next to the
// description; one whose heading is empty is left out and the description
// takes its room (the writer fills ExCol1 first).
void AddExtraColumns(TSummed& t, size_t after, double w) {
  const char* keys[] = {"ExCol3", "ExCol2", "ExCol1"};
  std::vector<TCol> extra;
  for (const char* k : keys) {
    const std::string heading = std::string("mst_Bill.") + k;
    TCol c{"[" + std::string(k) + "]", k, w, "center"};
    c.visible = J{{"key", heading}, {"empty", false}};
    extra.push_back(c);
  }
  t.cols.insert(t.cols.begin() + static_cast<long>(after) + 1, extra.begin(), extra.end());
  TCol& description = t.cols[after];
  double x = 0;
  for (size_t i = 0; i < after; ++i) x += t.cols[i].w;
  J widths = J::array(), labels = J::array();
  // ExCol3 empty hides one column, ExCol2 empty two, ExCol1 empty all three;
  // the last rule that holds gives the width.
  for (int hidden = 1; hidden <= 3; ++hidden) {
    const std::string heading = std::string("mst_Bill.") + keys[hidden - 1];
    const J test = J{{"key", heading}, {"empty", true}};
    widths.push_back(J{{"if", test}, {"w", description.w + hidden * w}});
    labels.push_back(J{{"if", test}, {"x", x + description.w + hidden * w - t.labelW}});
  }
  description.rules = widths;
  t.labelRules = labels;
}

TSummed Format2CTable() {
  TSummed t;
  t.cols = {{"Sr.\nNo.", "SrNo1", 6, "center"},
            {TwoLines("HSN/SAC", "Code"), "HSN", 15, "center"},
            {"Description of Goods/Services", "ItemName", 55.4, "left"},
            {TwoLines("GST", "Rate"), "GSTRate", 11},
            {"Quantity", "Qty", 14},
            {"MOU", "Unit", 10, "center"},
            {"Rate", "Rate", 14},
            {"Amount", "Amt", kW - 6 - 15 - 55.4 - 3 * 15.3 - 11 - 14 - 10 - 14}};
  AddExtraColumns(t, 2, 15.3);
  return t;
}

TSummed PlywoodTable(double description, double label) {
  TSummed t;
  t.labelW = label;
  t.cols = {{"Sr.\nNo.", "SrNo1", 6.9, "center"},
            {"Description of Goods/Services", "ItemName", description, "left"},
            {TwoLines("HSN/SAC", "Code"), "HSN", 15, "center"},
            {TwoLines("GST", "Rate"), "GSTRate", 12},
            {"Sheet", "Qty", 12},
            {"Sheet Per\nFoot", "PSFoot", 14},
            {"Total\nFoot", "TFoot", 13},
            {"Rate", "Rate", 14},
            {"Amount", "Amt", kW - 6.9 - description - 15 - 12 - 12 - 14 - 13 - 14}};
  return t;
}

// The shipped and minimized tables: SN, description, HSN/SAC, GST rate,
// quantity, unit, rate, amount.
TSummed ShortTable(double description, double rowH, const char* rateHeading) {
  TSummed t;
  t.rowH = rowH;
  t.headH = 7;
  t.labelW = 27.6;
  t.cols = {{"SN", "SrNo1", 6, "center"},
            {"Description", "ItemName", description, "left"},
            {"HSN/SAC", "HSN", 15.2, "center"},
            {rateHeading, "GSTRate", 13.2},
            {"Quantity", "Qty", 15.1},
            {"MOU", "Unit", 14.2, "center"},
            {"Rate", "Rate", 15.2},
            {"Amount", "Amt", 22.2}};
  return t;
}

J Page(double height, double top, double bottom, bool topRule) {
  J p{{"width", 210}, {"height", height}, {"left", 9.79}, {"top", top}, {"right", 9.79}, {"bottom", bottom}};
  if (topRule) p["topFrom"] = "mst_Header.Top";
  return p;
}

J Pages(J bands) {
  bands.push_back(ContinuedBand(kW, 7));
  bands.push_back(ResumedBand(kW, 7));
  return bands;
}

// ---- The layouts ----------------------------------------------------------

// The firm and buyer at the left, the grid of details at the right, the
// lines, the closing block with or without the summary.
J Format2Layout(const TSummed& t, const std::vector<TGridRow>& grid, bool summary) {
  J bands = J::array({Format2DocumentBlock(grid), SummedHeading(t), SummedRows(t)});
  Append(bands, Format2Closing(t, summary));
  return Layout("Invoice", Page(297, 7.94, 7.94, false), Pages(bands));
}

J Gst2Layout() {
  return Format2Layout(Format2Table(),
                       {kInvoiceRow,
                        {"Shipping Bill No.", "[ShipBillNo]", "Dated", "[ShipBillDate]"},
                        kTransporterRow,
                        kLorryRow,
                        {"eCommerce Party", "[eCommParty]", "eCommerce GSTIN", "[eCommGSTN]"},
                        kReverseChargeRow},
                       true);
}

J Gst2ALayout() {
  const TSummed t = Format2Table();
  J bands = J::array({Format2ADocumentBlock(kGrid2A), SummedHeading(t), SummedRows(t)});
  Append(bands, Format2Closing(t, true, false));
  return Layout("Invoice", Page(297, 13.23, 9.26, true), Pages(bands), "Segoe UI");
}

J Gst2CLayout() {
  return Format2Layout(Format2CTable(), {kInvoiceRow, kTransporterRow, kLorryRow, kReverseChargeRow}, false);
}

J Gst2DLayout() { return Format2Layout(PlywoodTable(77.5, 38.1), {kInvoiceRow, kTransporterRow, kLorryRow}, false); }

J ShippedLayout(TShipped kind) {
  TSummed t;
  switch (kind) {
    case TShipped::A: t = ShortTable(89.3, 4.5, "GST Rate"); break;
    case TShipped::B: {
      t = ShortTable(70.5, 4.5, "GST Rate");
      TCol extra{"[ExCol1]", "ExCol1", 18.8, "center"};  // always printed, its heading perhaps empty
      t.cols.insert(t.cols.begin() + 2, extra);
      break;
    }
    case TShipped::Plywood:
      t = PlywoodTable(84.0, 27.6);
      t.headH = 7;
      break;
    case TShipped::ExtraColumns:
      // Rows of 4.3 mm: a job-work bill's 33 line rows fit under a pre-printed heading's top margin.
      t = ShortTable(48.9, 4.3, "GST Rate");
      t.cols[4].w = 13;   // quantity
      t.cols[5].w = 10;   // unit
      t.cols[6].w = 13;   // rate
      t.cols[7].w = kW - 6 - 48.9 - 3 * 15.9 - 15.2 - 13.2 - 13 - 10 - 13;
      AddExtraColumns(t, 1, 15.9);
      break;
  }
  J bands = J::array({ShippedDocumentBlock(kind), SummedHeading(t), SummedRows(t), ShippedClosing(t)});
  return Layout("Invoice", Page(297, 9.26, 9.26, true), Pages(bands), "Tahoma");
}

// Short bills: one to a half page, or one after another down an A4 page.
J MinimizedLayout(double paperHeight, bool sharePages, bool fullRule, bool plywood) {
  TSummed t = plywood ? PlywoodTable(80.4, 36.8) : ShortTable(89.3, 4, "GST %");
  t.rowH = 4;
  t.headH = 7;
  if (plywood) t.cols[3].heading = "GST %";
  J document = MinimizedDocumentBlock(fullRule);
  document["newPage"] = !sharePages;
  J bands = J::array({document, SummedHeading(t), SummedRows(t), MinimizedClosing(t)});
  return Layout("Invoice", Page(paperHeight, 6.61, 6.61, false), Pages(bands), "Tahoma");
}

J ThermalLayout() {
  const double w = 70.9;
  const J centred{{"align", "center"}};
  J head = J::array({
      Cell(0, 0, w, 3, "[Invoice]", With(centred, J{{"font", Font(6, true)}})),
      Cell(0, 3, w, 4, "[FirmName]", With(centred, J{{"font", Font(8, true)}})),
      Cell(0, 7, w, 3, "[fAdd1]", With(centred, J{{"font", Font(6)}})),
      Cell(0, 10, w, 3, "[fAdd2]", With(centred, J{{"font", Font(6)}})),
      Cell(0, 13, w, 3, "[fAdd3] [fAdd4]", With(centred, J{{"font", Font(6)}})),
      Cell(0, 16, w, 3, "GSTIN : [fGSTIN]", With(centred, J{{"font", Font(6.5, true)}})),
      Cell(0, 19.5, w / 2, 3.5, "Bill No. : [InvNo]", J{{"font", Font(7)}}),
      Cell(w / 2, 19.5, w / 2, 3.5, "Date : [InvDate]", J{{"align", "right"}, {"font", Font(7)}}),
      Cell(0, 23.2, 38.7, 3.6, "Description", J{{"font", Font(7, true)}, {"border", "top bottom"}}),
      Cell(38.7, 23.2, 10.2, 3.6, "Qty.", J{{"align", "right"}, {"font", Font(7, true)}, {"border", "top bottom"}}),
      Cell(48.9, 23.2, 10.2, 3.6, "Rate", J{{"align", "right"}, {"font", Font(7, true)}, {"border", "top bottom"}}),
      Cell(59.1, 23.2, 11.8, 3.6, "Amount", J{{"align", "right"}, {"font", Font(7, true)}, {"border", "top bottom"}}),
  });
  const J line{{"font", Font(7)}};
  J rows = J::array({
      Cell(0, 0, 4.8, 3.6, "[SrNo1]", J{{"align", "right"}, {"font", Font(7, true)}}),
      Cell(4.8, 0, 33.9, 3.6, "[ItemName]", With(line, J{{"markup", true}})),
      Cell(38.7, 0, 10.2, 3.6, "[Qty]", With(line, J{{"align", "right"}})),
      Cell(48.9, 0, 10.2, 3.6, "[Rate]", With(line, J{{"align", "right"}})),
      Cell(59.1, 0, 11.8, 3.6, "[Amt]", With(line, J{{"align", "right"}})),
      Cell(8.2, 0, 47.9, 3.6, "[ItemName1]", With(line, J{{"align", "right"}})),
  });
  J closing = J::array({
      Cell(0, 0.5, 52, 5, "Net Amount", J{{"align", "right"}, {"font", Font(8, true)}, {"border", "top"}}),
      Cell(52, 0.5, w - 52, 5, "[NetAmt]", J{{"align", "right"}, {"font", Font(8, true)}, {"border", "top"}}),
      Cell(0, 6, w, 12, "", J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                              {"font", Font(6)}, {"valign", "top"}}),
      Cell(0, 18.5, w, 4, "Thank You Visit Again", J{{"align", "right"}, {"font", Font(7, true)}}),
  });
  J bands = J::array({Band("document", 27.1, head, J{{"newPage", false}}),
                      Band("rows", 3.6, rows, J{{"dataset", "dtl_Bill"}}), Band("block", 23, closing)});
  return Layout("Invoice",
                J{{"width", 76.2}, {"height", 0}, {"roll", true}, {"left", 1}, {"right", 1}, {"top", 2.6},
                  {"bottom", 2.6}},
                bands, "Tahoma");
}


// The shipped invoice with tax columns on every line (the tax-kind table):
// the totals under their columns, the net bill amount on the row below.
J ShippedGeneralLayout() {
  J closing = TaxKindTotals(0, 5, 7);
  closing.push_back(Cell(0, 5, kW - 40, 5, "** Net Bill Amount **",
                         J{{"align", "right"}, {"font", Font(9, true)}, {"fill", kPaleBlue}, {"border", "all"}}));
  closing.push_back(Cell(kW - 40, 5, 40, 5, "[NetAmt]",
                         J{{"align", "right"}, {"font", Font(9, true)}, {"fill", kPaleBlue}, {"border", "all"}}));
  closing.push_back(Cell(0, 10, kW, 5, "[InWords]", J{{"font", Font(7.5, true)}, {"border", "all"}}));
  const double end = BankSignTerms(closing, 15.5, {kW, 7, true});
  J bands = J::array({ShippedDocumentBlock(TShipped::A), TaxKindHeading(4.5, 7, true), TaxKindRows(4.5, 7.5),
                      Band("block", end, closing)});
  return Layout("Invoice", Page(297, 9.26, 9.26, true), Pages(bands), "Tahoma");
}

// The reverse-charge self invoice: the firm beside the party block, one
// document. The firm stands in both, the party block headed the recipient's.
J RcmDocumentBlock() {
  J items = J::array();
  const double half = kW / 2, row = 5.5;
  // The title names the kind of invoice in full: it takes the left half.
  items.push_back(Cell(0, 0, half, 5, "[Invoice]", J{{"font", Font(10, true)}}));
  items.push_back(Cell(half, 0, half, 5, "[Title]", J{{"align", "right"}, {"font", Font(8, true)}}));
  items.push_back(Cell(0, row, half, 8, "Tax is Payable on Reverse Charge : [IsRevCharge]",
                       J{{"border", "all"}, {"font", Font(8)}, {"valign", "center"}}));
  items.push_back(Cell(half, row, half * 0.6, 3.5, "Invoice No.", J{{"border", "all"}, {"font", Font(7)}}));
  items.push_back(Cell(half + half * 0.6, row, half * 0.4, 3.5, "Dated", J{{"border", "all"}, {"font", Font(7)}}));
  items.push_back(Cell(half, row + 3.5, half * 0.6, 4.5, "[InvNo]", J{{"border", "all"}, {"font", Font(8, true)}}));
  items.push_back(
      Cell(half + half * 0.6, row + 3.5, half * 0.4, 4.5, "[InvDate]", J{{"border", "all"}, {"font", Font(8, true)}}));
  const double y = row + 8.5, h = 44;
  items.push_back(Frame(0, y, half, h));
  items.push_back(Cell(1, y + 0.5, half - 2, 6, "[FirmName]", J{{"font", Font(12, true)}}));
  items.push_back(Cell(1, y + 6.5, half - 2, 18, "[fAdd1]\n[fAdd2]\n[fAdd3]\n[fAdd4]\n[fAdd5]",
                       J{{"valign", "top"}, {"font", Font(7.5)}}));
  items.push_back(Cell(1, y + 25, half - 2, 4, "State : [fState]", J{{"font", Font(7.5)}}));
  items.push_back(Cell(1, y + 29, half - 2, 4, "GSTIN : [fGSTIN]", J{{"font", Font(8, true)}}));
  items.push_back(Frame(half, y, half, h));
  items.push_back(Cell(half + 1, y + 0.5, half - 2, 3.5, "Recipient of Service", J{{"font", Font(7, true)}}));
  items.push_back(Cell(half + 1, y + 4, half - 2, 4.5, "[Party]", J{{"font", Font(8.5, true)}, {"markup", true}}));
  items.push_back(Cell(half + 1, y + 8.5, half - 2, 18, kPartyAddress,
                       J{{"valign", "top"}, {"markup", true}, {"font", Font(7.5)}}));
  items.push_back(Cell(half + 1, y + 27, half - 2, 4, "State : [State]", J{{"font", Font(7.5)}, {"markup", true}}));
  items.push_back(Cell(half + 1, y + 31, half - 2, 4, "GSTIN : [GSTIN]", J{{"font", Font(7.5, true)}, {"markup", true}}));
  return Band("document", y + h + 1, items);
}

J RcmLayout() {
  TSummed t = Format2Table();
  t.cols[1].heading = "Description of Services/Goods";
  J bands = J::array({RcmDocumentBlock(), SummedHeading(t), SummedRows(t)});
  Append(bands, Format2Closing(t, true));
  return Layout("RCM Invoice", Page(297, 7.94, 7.94, false), Pages(bands));
}

// ---- Delivery challans and proforma invoices -------------------------------

// A challan is laid as the bill of the same form with the challan's
// captions: every cell that reads from (a bill caption) reads to instead, and
// a proforma layout says "Proforma No." when the document is titled exactly
// "PROFORMA INVOICE".
void Retext(J& node, const std::string& from, const std::string& to, const char* proforma = nullptr) {
  if (node.is_object()) {
    if (node.contains("text") && node["text"].is_string() && node["text"].get<std::string>() == from) {
      node["text"] = to;
      if (proforma) {
        J rules = node.contains("when") ? node["when"] : J::array();
        rules.push_back(J{{"if", Is("Invoice", "PROFORMA INVOICE")}, {"text", proforma}});
        node["when"] = rules;
      }
    }
    for (auto& [k, v] : node.items()) Retext(v, from, to, proforma);
  } else if (node.is_array()) {
    for (auto& v : node) Retext(v, from, to, proforma);
  }
}

// Every text item of node (any text when text is empty) gets the font attribute.
void StyleText(J& node, const std::string& text, const char* attribute) {
  if (node.is_object()) {
    if (node.contains("text") && node["text"].is_string() && (text.empty() || node["text"] == text))
      node["font"][attribute] = true;
    for (auto& [k, v] : node.items()) StyleText(v, text, attribute);
  } else if (node.is_array()) {
    for (auto& v : node) StyleText(v, text, attribute);
  }
}

J ChallanOf(J layout, bool proforma) {
  Retext(layout, "Invoice No.", "Challan No.", proforma ? "Proforma No." : nullptr);
  Retext(layout, "Invoice Date", "Challan Date", proforma ? "Proforma Date" : nullptr);
  Retext(layout, "** Net Bill Amount **", proforma ? "" : "** Net Challan Amount **");
  // The note line prints bold and italic; the buyer's caption underlined, his address italic.
  StyleText(layout, "[Header]", "italic");
  StyleText(layout, "Buyer", "underline");
  StyleText(layout, kPartyAddress, "italic");
  return layout;
}

// The second copy page: the whole document again, tagged with Duplicate and
// captioned "Invoice No.", printed only when the file asks for two copies.
J WithDuplicatePage(J layout) {
  J first = J::array(), second = J::array(), pageBands = J::array();
  for (const J& band : layout["bands"]) {
    const std::string type = band.value("type", "");
    if (type == "continued" || type == "resumed") {
      pageBands.push_back(band);
      continue;
    }
    first.push_back(band);
    J copy = band;
    Retext(copy, "[Original]", "[Duplicate]");
    Retext(copy, "Challan No.", "Invoice No.");
    // The document's key, also for the bands of its lines and its tax summary.
    copy["visible"] = Is("mst_Bill.Copies", "2");
    if (second.empty()) copy["newPage"] = true;
    second.push_back(copy);
  }
  for (const J& b : second) first.push_back(b);
  for (const J& b : pageBands) first.push_back(b);
  layout["bands"] = first;
  return layout;
}

// Under a challan's lines: the proforma invoice's remarks and terms (a
// challan leaves the box empty) beside the signatory, from y, h high, and
// the footer across the page under them; the height reached.
double ChallanSignatory(J& items, double y, double h, bool proforma) {
  const double left = kW * 0.6;
  items.push_back(Frame(0, y, left, h));
  if (proforma) {
    const J font = Font(7);
    items.push_back(Cell(0.5, y + 0.5, left - 1, 3.5, "[Remark1]", J{{"font", Font(7, true)}, {"markup", true}}));
    items.push_back(Cell(0.5, y + 4, left - 1, 3.5, "[Remark2]", J{{"font", font}, {"markup", true}}));
    items.push_back(Cell(0.5, y + 8, left - 1, 3.5, "Terms & Conditions :-", J{{"font", Font(7, true)}}));
    items.push_back(Cell(0.5, y + 11.5, left - 1, h - 12, "",
                         J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                           {"font", font}, {"valign", "top"}}));
  }
  items.push_back(Frame(left, y, kW - left, h));
  items.push_back(Cell(left, y + 0.5, kW - left, 4.5, "[ForName]", J{{"align", "center"}, {"font", Font(8, true)}}));
  items.push_back(Cell(left, y + h - 4.5, kW - left, 4.5, "Authorised Signatory",
                       J{{"align", "center"}, {"font", Font(7.5, true)}}));
  items.push_back(Cell(0, y + h + 0.5, kW, 4, "[Footer]",
                       J{{"align", "center"}, {"font", J{{"size", 7}, {"bold", true}, {"italic", true}}}}));
  return y + h + 4.5;
}

// The challans with the tax summary: totals and words, the summary, the tax
// in words boxed, the signatory block with the footer.
J ChallanSummaryClosing(const TSummed& t, bool hsnHeading, bool proforma) {
  J bands = J::array({Band("block", 13.5, TotalsAndWords(t, 12))});
  bands.push_back(SummaryHeading(hsnHeading));
  bands.push_back(SummaryRows());
  bands.push_back(Band("block", 5, J::array({Cell(0, 0, kW, 5, "[InWordsTax]",
                                                  J{{"font", Font(7, true)}, {"border", "all"}})})));
  J close = J::array();
  const double end = ChallanSignatory(close, 1, proforma ? 33.7 : 35, proforma);
  bands.push_back(Band("block", end, close));
  return bands;
}

// With the HSN-wise tax summary under the lines: the firm and buyer at the
// left, the number, transport and lorry rows in the grid; no copy tag.
J Cha2Layout() {
  const TSummed t = Format2Table();
  TTopLine top;
  top.copyTag = false;
  J headings = SummedHeading(t);
  StyleText(headings, "", "italic");  // this challan's column headings are bold italic
  J bands = J::array({Format2DocumentBlock({kInvoiceRow, kTransporterRow, kLorryRow}, top), headings, SummedRows(t)});
  Append(bands, ChallanSummaryClosing(t, true, false));
  return ChallanOf(Layout("GST Invoice", Page(297, 7.94, 7.94, false), Pages(bands)), false);
}

// The firm across the page in its frame: a challan's grid has its number,
// transport and lorry with the extra lines; a proforma invoice's only its
// number over an empty box, and no note line.
J Challan2ALayout(bool proforma) {
  const TSummed t = Format2Table();
  TFirm2A parts;
  parts.firmFrame = true;
  parts.top.note = !proforma;
  parts.extraLines = !proforma;
  const std::vector<TGridRow> grid =
      proforma ? std::vector<TGridRow>{kInvoiceRow} : std::vector<TGridRow>{kInvoiceRow, kTransporterRow, kLorryRow};
  J bands = J::array({Format2ADocumentBlock(grid, parts), SummedHeading(t), SummedRows(t)});
  Append(bands, ChallanSummaryClosing(t, false, proforma));
  return ChallanOf(Layout("Invoice", Page(297, 13.23, 9.26, true), Pages(bands), "Segoe UI"), proforma);
}

// The shipped-to challans: the firm in the middle, then a challan's
// transport beside its number over the receiver and the consignee, or a
// proforma invoice's receiver beside its number.
J ShippedChallanDocumentBlock(bool proforma) {
  J items = J::array();
  if (!proforma)
    items.push_back(HiddenWithoutHeading(Cell(kW - 60, 0, 60, 4, "[Header]", J{{"align", "right"}, {"font", Font(7, true)}})));
  FirmInTheMiddle(items, 4, 16, 26.3, 24.7, true);
  items.push_back(Cell(kW - 45, 21.4, 45, 4, "[Original]", J{{"align", "right"}, {"font", Font(8, true)}}));
  items.push_back(Cell(0, 26, kW, 7, "[Invoice]",
                       J{{"align", "center"}, {"valign", "center"}, {"border", "all"}, {"font", Font(14, true)}}));
  double y = 33.5;
  const double half = kW / 2;
  if (proforma) {
    const double left = ReceiverAndConsignee(items, y, false, true);
    FramedCaptions(items, half, y, half, {{"Invoice No.", "[InvNo]", 4, true}, {"Dated", "[InvDate]", 4, true}}, 24,
                   7.5, left);
    return Band("document", y + left + 1, items);
  }
  const double h =
      std::max(FramedCaptions(items, 0, y, half,
                              {{"Transporter", "[Transporter]", 4}, {"LR/RR No.", "[LRNo]   Date : [LRDate]", 4},
                               {"Vehicle No.", "[VehicleNo]", 4}},
                              24, 7.5),
               FramedCaptions(items, half, y, half,
                              {{"Invoice No.", "[InvNo]", 4, true}, {"Invoice Date", "[InvDate]", 4, true}}, 24, 7.5,
                              13));
  y += h;
  y += ReceiverAndConsignee(items, y, true, true);
  return Band("document", y + 1, items);
}

J ShippedChallanLayout(bool proforma) {
  const TSummed t = ShortTable(89.3, 4.5, "GST Rate");
  J items = J::array();
  SummedTotals(items, t, 0, 5.5, 9);
  items.push_back(Cell(0, 5.5, kW, 5, "[InWords]", J{{"font", Font(7.5, true)}, {"border", "all"}}));
  const double end = ChallanSignatory(items, 11, 31.5, proforma);
  J document = ShippedChallanDocumentBlock(proforma);
  document["newPage"] = false;
  J bands = J::array({document, SummedHeading(t), SummedRows(t), Band("block", end, items)});
  return ChallanOf(Layout("Invoice", Page(297, 9.26, 9.26, true), Pages(bands), "Tahoma"), proforma);
}

}  // namespace

std::vector<std::pair<std::string, TJson>> TaxSummaryLayouts() {
  return {{"GSTBILL2", Gst2Layout()},
          {"GSTBILL2A", Gst2ALayout()},
          {"GSTBILL_2C", Gst2CLayout()},
          {"GSTBILL_2D", Gst2DLayout()},
          {"GSTBILL_SHIPPED_A", ShippedLayout(TShipped::A)},
          {"GSTBILL_SHIPPED_B", ShippedLayout(TShipped::B)},
          {"GSTBILL_SHIPPED_6D", ShippedLayout(TShipped::Plywood)},
          {"GSTBILL_4E", ShippedLayout(TShipped::ExtraColumns)},
          {"HALFBILL_A", MinimizedLayout(158.75, false, true, false)},
          {"HALFBILL1_A", MinimizedLayout(297, true, true, false)},
          {"FULLBILL_A", MinimizedLayout(297, true, false, false)},
          {"HALFBILL_4F", MinimizedLayout(148.5, false, true, true)},
          {"GSTBILL_TML", ThermalLayout()},
          {"GSTBILL_SHIPPED", ShippedGeneralLayout()},
          {"GSTBILL_RCM", RcmLayout()},
          {"CHA2", Cha2Layout()},
          {"CHA2A", WithDuplicatePage(Challan2ALayout(false))},
          {"PRO2A", Challan2ALayout(true)},
          {"CHA4A", ShippedChallanLayout(false)},
          {"PRO4A", ShippedChallanLayout(true)}};
}

}  // namespace tarn::rep::layouts
