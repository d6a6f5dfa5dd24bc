#include "BillLayouts.h"

namespace tarn::rep::layouts {
namespace {

using J = TJson;

constexpr double kA4Width = 190.4;  // A4 less margins of 9.79 mm
const char* const kGrey = "#E6E6E6";
const char* const kPaleBlue = "#DDEBF7";

J Is(const char* key, const char* value) { return J{{"key", key}, {"equals", value}}; }
J IsNot(const char* key, const char* value) { return J{{"key", key}, {"notEquals", value}}; }

J Font(double size, bool bold = false) {
  J f;
  f["size"] = size;
  if (bold) f["bold"] = true;
  return f;
}

// A text cell; more adds or replaces members.
J Cell(double x, double y, double w, double h, const std::string& text, const J& more = J::object()) {
  J j;
  j["x"] = x;
  j["y"] = y;
  j["w"] = w;
  j["h"] = h;
  j["text"] = text;
  for (const auto& [k, v] : more.items()) j[k] = v;
  return j;
}

J Frame(double x, double y, double w, double h, const J& more = J::object()) {
  J j{{"type", "box"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"border", "all"}};
  for (const auto& [k, v] : more.items()) j[k] = v;
  return j;
}

J Picture(double x, double y, double w, double h, const char* file, const char* printKey) {
  return J{{"type", "image"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"file", file},
           {"visible", Is(printKey, "True")}};
}

J Band(const char* type, double height, J items, const J& more = J::object()) {
  J b{{"type", type}};
  for (const auto& [k, v] : more.items()) b[k] = v;
  b["height"] = height;
  b["items"] = std::move(items);
  return b;
}

// One column of the line table. Columns of one group stand under a shared
// heading (a tax with its rate and amount, or the quantity with its unit).
struct TColumn {
  TColumn(std::string heading, std::string key, double w, std::string align, std::string total = "",
          std::string group = "", bool totalOverGroup = false)
      : heading(std::move(heading)),
        key(std::move(key)),
        w(w),
        align(std::move(align)),
        total(std::move(total)),
        group(std::move(group)),
        totalOverGroup(totalOverGroup) {}
  std::string heading;
  std::string key;
  double w;
  std::string align;
  std::string total;  // the document's total printed under the column
  std::string group;
  bool totalOverGroup;  // the total spans the whole group
};

struct TTable {
  std::vector<TColumn> columns;
  double rowHeight;   // a line row
  double headHeight;  // one of the two heading rows
  double fontSize;
  bool utRule = false;  // the SGST heading reads UTGST for a union-territory firm
};

// The description takes the width the other columns leave.
std::vector<TColumn> Fitted(std::vector<TColumn> columns, double width) {
  double used = 0;
  for (const auto& c : columns) used += c.w;
  for (auto& c : columns)
    if (c.key == "ItemName") c.w = width - used;
  return columns;
}

std::vector<double> Lefts(const TTable& t) {
  std::vector<double> x;
  double at = 0;
  for (const auto& c : t.columns) {
    x.push_back(at);
    at += c.w;
  }
  return x;
}

double GroupWidth(const TTable& t, size_t from) {
  double w = 0;
  for (size_t i = from; i < t.columns.size() && t.columns[i].group == t.columns[from].group; ++i) w += t.columns[i].w;
  return w;
}

J HeadingBand(const TTable& t) {
  const auto x = Lefts(t);
  const double h = t.headHeight;
  const J style{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey},
                {"font", Font(t.fontSize, true)}, {"padding", 0.3}};
  J items = J::array();
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    if (c.group.empty()) {
      items.push_back(Cell(x[i], 0, c.w, 2 * h, c.heading, style));
      continue;
    }
    const bool first = i == 0 || t.columns[i - 1].group != c.group;
    bool subHeadings = false;
    for (size_t j = i; j < t.columns.size() && t.columns[j].group == c.group; ++j)
      subHeadings = subHeadings || !t.columns[j].heading.empty();
    if (first) {
      J group = Cell(x[i], 0, GroupWidth(t, i), subHeadings ? h : 2 * h, c.group, style);
      if (t.utRule && c.group == "SGST") group["when"] = J::array({J{{"if", Is("IsUT", "True")}, {"text", "UTGST"}}});
      items.push_back(group);
    }
    if (subHeadings) items.push_back(Cell(x[i], h, c.w, h, c.heading, style));
  }
  return Band("header", 2 * h, items);
}

J LineBand(const TTable& t) {
  const auto x = Lefts(t);
  J items = J::array();
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    J more{{"align", c.align}, {"border", "left right"}};
    if (c.key == "ItemName") more["markup"] = true;
    items.push_back(Cell(x[i], 0, c.w, t.rowHeight, "[" + c.key + "]", more));
  }
  return Band("rows", t.rowHeight, items, J{{"dataset", "dtl_Bill"}});
}

// The first row of the closing block.
J TotalsRow(const TTable& t, double h) {
  const auto x = Lefts(t);
  J items = J::array();
  const J style{{"align", "right"}, {"border", "all"}, {"font", Font(t.fontSize, true)}};
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    if (c.key == "ItemName") {
      items.push_back(Cell(x[i], 0, c.w, h, "Total", style));
      continue;
    }
    if (c.totalOverGroup) continue;  // drawn from the group's first column
    const bool groupStart = !c.group.empty() && (i == 0 || t.columns[i - 1].group != c.group);
    std::string total = c.total;
    double w = c.w;
    if (groupStart) {
      for (size_t j = i; j < t.columns.size() && t.columns[j].group == c.group; ++j)
        if (t.columns[j].totalOverGroup) total = t.columns[j].total, w = GroupWidth(t, i);
    }
    items.push_back(Cell(x[i], 0, w, h, total.empty() ? "" : "[" + total + "]", style));
  }
  return items;
}

struct TClosing {
  double width;
  double fontSize;
  bool termsOnSeparateLines;
};

J TotalsBlock(const TTable& t) { return Band("block", t.rowHeight + 0.5, TotalsRow(t, t.rowHeight + 0.5)); }

// An inter-state summary has one tax: the second one's cells are left out.
J SecondTaxOnly(J cell) {
  cell["visible"] = J{{"key", "mst_Bill.SumHead2"}, {"empty", false}};
  return cell;
}

// The tax summary by rate, when the writer gives one (SUMMARY-m-s): taxable
// value and the taxes under the headings the document names.
J SummaryHeader(const TTable& t) {
  const double h = t.headHeight, gap = 1.5;
  const J style{{"align", "center"}, {"border", "all"}, {"fill", kGrey}, {"font", Font(t.fontSize, true)}};
  J items = J::array({Cell(0, gap, 40, 2 * h, "HSN/SAC", style), Cell(40, gap, 30, 2 * h, "Taxable Value", style),
                      Cell(70, gap, 40, h, "[mst_Bill.SumHead1]", style), Cell(70, gap + h, 15, h, "Rate", style),
                      Cell(85, gap + h, 25, h, "Amount", style)});
  for (J cell : {Cell(110, gap, 40, h, "[mst_Bill.SumHead2]", style), Cell(110, gap + h, 15, h, "Rate", style),
                 Cell(125, gap + h, 25, h, "Amount", style)})
    items.push_back(SecondTaxOnly(cell));
  return Band("header", gap + 2 * h, items,
              J{{"dataset", "dtl_Sum"}, {"visible", J{{"key", "dtl_Sum.SrNo"}, {"empty", false}}}});
}

J SummaryRows(const TTable& t) {
  J items = J::array();
  const struct { double x, w; const char* key; const char* align; } cells[] = {
      {0, 40, "[HSN]", "left"},     {40, 30, "[Gross]", "right"}, {70, 15, "[Rate1]", "right"},
      {85, 25, "[Amt1]", "right"},  {110, 15, "[Rate2]", "right"}, {125, 25, "[Amt2]", "right"}};
  for (const auto& c : cells) {
    J cell = Cell(c.x, 0, c.w, t.rowHeight, c.key, J{{"align", c.align}, {"border", "all"}});
    cell["when"] = J::array({J{{"if", Is("HSN", "** Total **")}, {"font", J{{"bold", true}}}}});
    items.push_back(c.x >= 110 ? SecondTaxOnly(cell) : cell);
  }
  return Band("rows", t.rowHeight, items, J{{"dataset", "dtl_Sum"}});
}

J ClosingBlock(const TClosing& c) {
  const double w = c.width, f = c.fontSize;
  J items = J::array();
  const double left = w * 0.63, right = w - left;
  double y = 0;
  items.push_back(Cell(0, y, left, 7, "[InWords]", J{{"font", Font(f, true)}, {"wrap", true}, {"border", "all"}}));
  items.push_back(Cell(left, y, right * 0.55, 7, "** Net Bill Amount **",
                       J{{"font", Font(f + 3, true)}, {"fill", kPaleBlue}, {"border", "top bottom left"}}));
  items.push_back(Cell(left + right * 0.55, y, right * 0.45, 7, "[NetAmt]",
                       J{{"font", Font(f + 3, true)}, {"fill", kPaleBlue}, {"align", "right"},
                         {"border", "top bottom right"}}));
  y += 7;
  const double sign = 20;
  items.push_back(Frame(0, y, left, sign));
  items.push_back(Cell(0, y + 0.5, left, 4, "[Bank1]", J{{"font", Font(f, true)}, {"markup", true}}));
  items.push_back(Cell(0, y + 4.5, left, 4, "[Bank2]", J{{"font", Font(f)}, {"markup", true}}));
  items.push_back(Cell(0, y + 8.5, left, 4, "[Bank3]", J{{"font", Font(f)}, {"markup", true}}));
  items.push_back(Frame(left, y, right, sign));
  items.push_back(Cell(left, y + 0.5, right, 4.5, "[ForName]", J{{"align", "center"}, {"font", Font(f + 1, true)}}));
  items.push_back(Picture(left + right / 2 - 15, y + 5, 30, 10, "[SignFile]", "SignPrint"));
  items.push_back(Cell(left, y + sign - 4.5, right, 4.5, "Authorised Signatory",
                       J{{"align", "center"}, {"font", Font(f, true)}}));
  y += sign;
  items.push_back(Cell(0, y + 0.5, w, 3.5, "Terms & Conditions :-", J{{"font", Font(f, true)}}));
  y += 4;
  const double termLine = f * 0.42;
  if (c.termsOnSeparateLines) {
    for (int n = 1; n <= 5; ++n)
      items.push_back(Cell(0, y + (n - 1) * termLine, w, termLine, "[Terms" + std::to_string(n) + "]",
                           J{{"font", Font(f)}}));
  } else {
    const J terms = J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"});  // one per line
    items.push_back(Cell(0, y, w, 5 * termLine, "", J{{"text", terms}, {"font", Font(f)}, {"valign", "top"}}));
  }
  y += 5 * termLine;
  items.push_back(Cell(0, y, w, 3.5, "[Footer]", J{{"align", "center"}, {"font", Font(6, true)}}));
  y += 3.5;
  return Band("block", y, items);
}

// The foot of a page that the document goes on beyond, and the head of the next.
J ContinuedBand(double width, double fontSize) {
  return Band("continued", 5,
              J::array({Cell(0, 0, width, 5, "Continued on next page ...",
                             J{{"align", "right"}, {"font", J{{"size", fontSize}, {"italic", true}}},
                               {"border", "top"}})}));
}

J ResumedBand(double width, double fontSize) {
  return Band("resumed", 6,
              J::array({Cell(0, 0, width / 2, 5, "[FirmName]", J{{"font", Font(fontSize + 1, true)}}),
                        Cell(width / 2, 0, width / 2, 5, "[Invoice] No. [InvNo] Dated [InvDate] (continued)",
                             J{{"align", "right"}, {"font", Font(fontSize, true)}})}));
}

// Party cells at the left and document cells at the right, each row a caption,
// a colon and the value.
struct TCaptionRow {
  std::string caption, value;
  double h;
  bool valueBold = false;
};

J CaptionRows(const std::vector<TCaptionRow>& rows, double x, double y, double captionW, double valueW,
              double fontSize) {
  J items = J::array();
  for (const auto& r : rows) {
    items.push_back(Cell(x + 0.5, y, captionW, r.h, r.caption, J{{"font", Font(fontSize)}, {"valign", "top"}}));
    if (!r.caption.empty() && r.caption.back() != ':')
      items.push_back(Cell(x + 0.5 + captionW, y, 2.5, r.h, ":", J{{"font", Font(fontSize)}, {"valign", "top"}}));
    items.push_back(Cell(x + 3 + captionW, y, valueW, r.h, r.value,
                         J{{"font", Font(fontSize, r.valueBold)}, {"markup", true}, {"valign", "top"}}));
    y += r.h;
  }
  return items;
}

const char* const kPartyAddress = "[Add1]\n[Add2]\n[Add3]\n[Add4]\n[Add5]";
const char* const kExtraLines = "[Ex1]\n[Ex2]\n[Ex3]\n[Ex4]\n[Ex5]";

void Append(J& to, const J& items) {
  for (const auto& i : items) to.push_back(i);
}

// Moves an item to the height of the GSTIN line when the firm heading is off.
J MovedWithoutHeading(J item, double y) {
  item["when"] = J::array({J{{"if", Is("Heading", "False")}, {"y", y}}});
  return item;
}
J HiddenWithoutHeading(J item) {
  item["visible"] = IsNot("Heading", "False");
  return item;
}

J Page(double height, double top, bool topRule) {
  J p{{"width", 210}, {"height", height}, {"left", 9.79}, {"top", top}, {"right", 9.79}, {"bottom", top}};
  if (topRule) p["topFrom"] = "mst_Header.Top";
  return p;
}

J Layout(const std::string& title, const J& page, J bands) {
  return J{{"format", "TarnLayout"}, {"version", 1},
           {"title", title},         {"page", page},
           {"font", J{{"family", "Book Antiqua"}, {"size", 8}}},
           {"bands", std::move(bands)}};
}

// ---- "GSTBILL_G", "GSTBILL_I", "GSTBILL_S": one tax kind each ----

enum class TKind { Intra, Inter, None };

TTable ClassicTable(TKind kind) {
  std::vector<TColumn> c = {{"Sr. No.", "SrNo1", 7, "center"},
                            {"Description", "ItemName", 0, "left"},
                            {kind == TKind::Intra ? "HSN\nCode" : "HSNCode", "HSN", kind == TKind::Intra ? 12.0 : 15.0,
                             "center"},
                            {"UOM", "Unit", 9, "center"},
                            {"Qty.", "Qty", 13, "right", "TotQty"},
                            {"Rate", "Rate", 14, "right"},
                            {"Amount", "Amt", 16, "right", "TotAmt1"}};
  if (kind == TKind::None) {
    c.push_back({"Adjustments", "Adj", 18, "right", "TotAdj"});
  } else {
    c.push_back({"Adjust-\nments", "Adj", 13, "right", "TotAdj"});
    c.push_back({"Taxable Amount", "Gross", 16, "right", "TotAmt2"});
  }
  if (kind == TKind::Intra) {
    c.push_back({"Rate", "CGSTRt", 8, "right", "", "CGST"});
    c.push_back({"Amount", "CGSTAmt", 13, "right", "TotCGST", "CGST", true});
    c.push_back({"Rate", "SGSTRt", 8, "right", "", "SGST"});
    c.push_back({"Amount", "SGSTAmt", 13, "right", "TotSGST", "SGST", true});
  } else if (kind == TKind::Inter) {
    c.push_back({"Rate", "IGSTRt", 9, "right", "", "IGST"});
    c.push_back({"Amount", "IGSTAmt", 15, "right", "TotIGST", "IGST", true});
  }
  c.push_back({"Net Amount", "Net", 17, "right", "NetAmt"});
  TTable t{Fitted(c, kA4Width), 4.5, 4.5, 7};
  t.utRule = kind == TKind::Intra;
  return t;
}

J ClassicDocumentBlock(TKind kind) {
  const double w = kA4Width;
  const double top = kind == TKind::None ? 9 : 5;  // the bill of supply prints its note above the copy caption
  const double gstinLine = top + 24;
  J items = J::array();
  J invoice = Cell(0, 0, 60, 5, "[Invoice]", J{{"font", Font(10, true)}});
  J original = Cell(w - 60, kind == TKind::None ? 4.5 : 0, 60, 4.5, "[Original]",
                    J{{"align", "right"}, {"font", Font(8, true)}});
  if (kind == TKind::Intra) {
    items.push_back(MovedWithoutHeading(invoice, gstinLine));
  } else {
    invoice["visible"] = IsNot("Heading", "False");
    items.push_back(invoice);
  }
  items.push_back(Cell(60, 0, w - 120, 5, "[Title]", J{{"align", "center"}, {"font", Font(9, true)}}));
  if (kind == TKind::None)
    items.push_back(HiddenWithoutHeading(
        Cell(w - 110, 0, 110, 4.5, "[Header]", J{{"align", "right"}, {"font", Font(7, true)}})));
  items.push_back(MovedWithoutHeading(original, gstinLine));

  items.push_back(HiddenWithoutHeading(Frame(0, top, w, 30)));
  items.push_back(Picture(2, top + 1, 25, 21, "[LogoFile]", "LogoPrint"));
  items.push_back(HiddenWithoutHeading(
      Cell(28, top + 1, w - 56, 7, "[FirmName]", J{{"align", "center"}, {"font", Font(16, true)}})));
  const char* lines[] = {"[fAdd1]", "[fAdd2]", "[fAdd3]", "[fAdd4]   [fAdd5]"};
  for (int i = 0; i < 4; ++i)
    items.push_back(HiddenWithoutHeading(
        Cell(28, top + 8 + i * 4, w - 56, 4, lines[i], J{{"align", "center"}, {"font", Font(8)}})));
  items.push_back(Cell(0, gstinLine, w, 5.5, "GSTIN : [fGSTIN]", J{{"align", "center"}, {"font", Font(9, true)}}));

  const double party = top + 31, partyH = 32, split = 110;
  items.push_back(Frame(0, party, split, partyH));
  items.push_back(Frame(split, party, w - split, partyH));
  Append(items, CaptionRows({{"Party Name", "[Party]", 4.5, true},
                             {"Address", kPartyAddress, 17},
                             {"State Name", "[State]", 4.5},
                             {"Party's GSTIN", "[GSTIN]", 4.5, true}},
                            0, party + 0.5, 22, split - 26, 8));
  std::vector<TCaptionRow> right;
  if (kind != TKind::None) right.push_back({"Tax is Payable on Reverse Charge :", "[IsRevCharge]", 4.5});
  right.push_back({"Invoice No.", "[InvNo]", 4.5, true});
  right.push_back({"Invoice Date", "[InvDate]", 4.5, true});
  right.push_back({"", kExtraLines, 17});
  J rightItems = CaptionRows(right, split, party + 0.5, 22, w - split - 26, 8);
  if (kind != TKind::None) {  // the reverse-charge caption is long: its value stands after it
    rightItems[0]["w"] = 50;
    rightItems[1]["x"] = split + 51;
    rightItems[1]["w"] = w - split - 52;
  }
  Append(items, rightItems);
  return Band("document", party + partyH + 1, items);
}

J ClassicLayout(TKind kind, const std::string& title) {
  const TTable table = ClassicTable(kind);
  J bands = J::array({ClassicDocumentBlock(kind), ResumedBand(kA4Width, 8), HeadingBand(table), LineBand(table),
                      TotalsBlock(table), SummaryHeader(table), SummaryRows(table),
                      ClosingBlock({kA4Width, 7, false}), ContinuedBand(kA4Width, 7)});
  return Layout(title, Page(297, 9.26, true), bands);
}

// ---- "GSTBILL_1A" and "GSTBILL_1B": all three taxes side by side ----

TTable AllTaxTable() {
  std::vector<TColumn> c = {{"SN", "SrNo1", 6, "center"},
                            {"Description", "ItemName", 0, "left"},
                            {"HSN", "HSN", 11, "center"},
                            {"", "Qty", 11, "right", "TotQty", "Quantity"},
                            {"", "Unit", 7, "center", "", "Quantity"},
                            {"Rate", "Rate", 11, "right"},
                            {"Gross Amount", "Amt", 14, "right", "TotAmt1"},
                            {"Adjust-\nments", "Adj", 11, "right", "TotAdj"},
                            {"Taxable Amount", "Gross", 14, "right", "TotAmt2"}};
  for (const char* tax : {"CGST", "SGST", "IGST"}) {
    const std::string t = tax;
    c.push_back({"%", t + "Rt", 6, "right", "", t});
    c.push_back({"Amount", t + "Amt", 11, "right", "Tot" + t, t, true});
  }
  c.push_back({"Net Amount", "Net", 15, "right", "NetAmt"});
  return TTable{Fitted(c, kA4Width), 3.7, 3.7, 7};
}

J AllTaxDocumentBlock(bool half) {
  const double w = kA4Width;
  J items = J::array();
  double boxTop, boxH, gstinLine;
  if (!half) {
    // "Invoice" stands at the top left of the page, the top line under it.
    boxTop = 10, boxH = 28, gstinLine = boxTop + 22.5;
    items.push_back(MovedWithoutHeading(Cell(0, 0, 80, 5, "[Invoice]", J{{"font", Font(10, true)}}), gstinLine));
    items.push_back(Cell(60, 5, w - 120, 4.5, "[Title]", J{{"align", "center"}, {"font", Font(8, true)}}));
    items.push_back(MovedWithoutHeading(
        Cell(w - 60, 5, 60, 4.5, "[Original]", J{{"align", "right"}, {"font", Font(7, true)}}), gstinLine));
  } else {
    boxTop = 7.5, boxH = 21, gstinLine = boxTop + 16;
    items.push_back(HiddenWithoutHeading(Cell(0, 0, 60, 7, "[Invoice]", J{{"font", Font(9, true)}})));
    items.push_back(
        HiddenWithoutHeading(Cell(60, 0, w - 120, 4, "[Title]", J{{"align", "center"}, {"font", Font(8, true)}})));
    items.push_back(Cell(w - 110, 0, 110, 3.7, "[Header]", J{{"align", "right"}, {"font", Font(6.5, true)}}));
    items.push_back(Cell(w - 60, 3.7, 60, 3.7, "[Original]", J{{"align", "right"}, {"font", Font(7, true)}}));
  }
  items.push_back(half ? Frame(0, boxTop, w, boxH) : HiddenWithoutHeading(Frame(0, boxTop, w, boxH)));
  items.push_back(Picture(2, boxTop + 1, half ? 20 : 25, half ? 14 : 20, "[LogoFile]", "LogoPrint"));
  items.push_back(HiddenWithoutHeading(Cell(28, boxTop + 0.5, w - 56, half ? 5.5 : 7, "[FirmName]",
                                            J{{"align", "center"}, {"font", Font(half ? 12 : 15, true)}})));
  std::vector<std::string> lines = half ? std::vector<std::string>{"[fAdd1]", "[fAdd2] [fAdd3]", "[fAdd4]   [fAdd5]"}
                                        : std::vector<std::string>{"[fAdd1]", "[fAdd2]", "[fAdd3]",
                                                                   "[fAdd4]   [fAdd5]"};
  const double first = boxTop + (half ? 6 : 7.5), step = half ? 3.3 : 3.6;
  for (size_t i = 0; i < lines.size(); ++i)
    items.push_back(HiddenWithoutHeading(Cell(28, first + static_cast<double>(i) * step, w - 56, step, lines[i],
                                              J{{"align", "center"}, {"font", Font(7)}})));
  items.push_back(Cell(0, gstinLine, w, 4.5, "GSTIN : [fGSTIN]", J{{"align", "center"}, {"font", Font(8, true)}}));

  const double party = boxTop + boxH + 0.5, split = 110, addressH = half ? 14 : 16;
  const double partyH = 3 * 3.7 + addressH + 1;
  items.push_back(Frame(0, party, split, partyH));
  items.push_back(Frame(split, party, w - split, partyH));
  Append(items, CaptionRows({{half ? "Buyer" : "Party", "[Party]", 3.7, true},
                             {"Address", kPartyAddress, addressH},
                             {"State", "[State]", 3.7},
                             {"GSTIN", "[GSTIN]", 3.7, true}},
                            0, party + 0.5, 14, split - 18, 7));
  Append(items, CaptionRows({{"Invoice No.", "[InvNo]", 3.7, true},
                             {"Invoice Date", "[InvDate]", 3.7, true},
                             {"", kExtraLines, addressH}},
                            split, party + 0.5, 18, w - split - 22, 7));
  return Band("document", party + partyH + 0.5, items);
}

J AllTaxLayout(bool half, const std::string& title) {
  const TTable table = AllTaxTable();
  J bands = J::array({AllTaxDocumentBlock(half), ResumedBand(kA4Width, 7), HeadingBand(table), LineBand(table),
                      TotalsBlock(table), SummaryHeader(table), SummaryRows(table),
                      ClosingBlock({kA4Width, 7, half}), ContinuedBand(kA4Width, 7)});
  return half ? Layout(title, J{{"width", 210}, {"height", 158.75}, {"left", 9.79}, {"top", 6.61}, {"right", 9.79},
                                {"bottom", 6.61}},
                       bands)
              : Layout(title, Page(297, 9.26, true), bands);
}

}  // namespace

std::vector<std::pair<std::string, TJson>> BillLayouts() {
  return {{"GSTBILL_G", ClassicLayout(TKind::Intra, "GST Invoice")},
          {"GSTBILL_I", ClassicLayout(TKind::Inter, "IGST Invoice")},
          {"GSTBILL_S", ClassicLayout(TKind::None, "Bill of Supply")},
          {"GSTBILL_1A", AllTaxLayout(false, "GST Invoice")},
          {"GSTBILL_1B", AllTaxLayout(true, "Invoice")}};
}

}  // namespace tarn::rep::layouts
