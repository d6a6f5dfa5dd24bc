/*
 * Builds the JSON pieces that bill layouts are put together from: cells, boxes, pictures and
 * bands, and from these the column headings, item rows, totals and closing block. The TTable
 * functions draw one fixed list of columns; heading, rows and totals take their left edges from
 * the same list, so the vertical rules meet. The TaxKind functions share a list with three widths
 * per column: cells are laid for Format 1 and carry "when" rules that rearrange them for the other
 * two. No state is kept between calls; BankSignTerms and Append add to the array they are given,
 * the others return new JSON.
 */
#include "LayoutParts.h"

#include <array>

namespace tarn::rep::layouts {

// Values are compared as text, so a yes/no field is tested against "True" or "False", not a JSON
// boolean.
J Is(const char* key, const char* value) { return J{{"key", key}, {"equals", value}}; }
J IsNot(const char* key, const char* value) { return J{{"key", key}, {"notEquals", value}}; }

// A false bold writes no member at all, and the family is not set here; Layout names the family
// for the whole document.
J Font(double size, bool bold) {
  J f;
  f["size"] = size;
  if (bold) f["bold"] = true;
  return f;
}

// A text cell; more adds or replaces members.
J Cell(double x, double y, double w, double h, const std::string& text, const J& more) {
  // The members of more go in last and so win: BankSignTerms passes an empty text and puts an
  // array of five terms in its place through more. A nested object such as font is replaced whole.
  J j;
  j["x"] = x;
  j["y"] = y;
  j["w"] = w;
  j["h"] = h;
  j["text"] = text;
  for (const auto& [k, v] : more.items()) j[k] = v;
  return j;
}

J Frame(double x, double y, double w, double h, const J& more) {
  J j{{"type", "box"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"border", "all"}};
  for (const auto& [k, v] : more.items()) j[k] = v;
  return j;
}

// The picture is shown only when the field named by printKey holds "True".
J Picture(double x, double y, double w, double h, const char* file, const char* printKey) {
  return J{{"type", "image"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"file", file},
           {"visible", Is(printKey, "True")}};
}

// Height and items are written after more, so more cannot override them; it is meant for extras
// such as dataset or when.
J Band(const char* type, double height, J items, const J& more) {
  J b{{"type", type}};
  for (const auto& [k, v] : more.items()) b[k] = v;
  b["height"] = height;
  b["items"] = std::move(items);
  return b;
}

// The description takes the width the other columns leave.
std::vector<TColumn> Fitted(std::vector<TColumn> columns, double width) {
  // The sum takes in ItemName's own width as well, so that column has to come in with width 0 for
  // the table to fill width exactly: with the others adding up to 150 and a width of 190, it gets
  // 40.
  double used = 0;
  for (const auto& c : columns) used += c.w;
  for (auto& c : columns)
    if (c.key == "ItemName") c.w = width - used;
  return columns;
}

// Adds up neighbouring columns from from onwards while the group stays the same, so from must be
// the group's first column to get its full width.
double GroupWidth(const TTable& t, size_t from) {
  double w = 0;
  for (size_t i = from; i < t.columns.size() && t.columns[i].group == t.columns[from].group; ++i) w += t.columns[i].w;
  return w;
}

// The heading is two rows of headHeight each: group captions above, sub-headings below.
J HeadingBand(const TTable& t) {
  const auto x = Lefts(t);
  const double h = t.headHeight;
  const J style{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey},
                {"font", Font(t.fontSize, true)}, {"padding", 0.3}};
  J items = J::array();
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    // A column outside a group has no caption over it, so its heading takes both rows.
    if (c.group.empty()) {
      items.push_back(Cell(x[i], 0, c.w, 2 * h, c.heading, style));
      continue;
    }
    // A group is known by comparing with the column before, so its columns must stand side by
    // side; split by another column, its caption would be drawn twice.
    const bool first = i == 0 || t.columns[i - 1].group != c.group;
    // Without sub-headings the group's caption takes both rows and nothing is drawn under it.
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

// Cells have side borders only, so that the rows run together into unbroken columns. The
// description alone is read as markup.
J LineBand(const TTable& t) {
  const auto x = Lefts(t);
  J items = J::array();
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    J more{{"align", c.align}, {"border", "left right"}};
    if (c.key == "ItemName") more["markup"] = true;
    items.push_back(Cell(x[i], 0, c.w, t.rowHeight, "[" + c.key + "]", more));
    // A bill-level addition or deduction under the items names itself at the right of the description.
    if (c.key == "ItemName") items.push_back(Cell(x[i], 0, c.w, t.rowHeight, "[ItemName1]", J{{"align", "right"}}));
  }
  return Band("rows", t.rowHeight, items, J{{"dataset", "dtl_Bill"}});
}

// The first row of the closing block.
J TotalsRow(const TTable& t, double h) {
  // The description column prints the word "Total", whatever its own total field says.
  const auto x = Lefts(t);
  J items = J::array();
  const J style{{"align", "right"}, {"border", "all"}, {"font", Font(t.fontSize, true)}};
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const TColumn& c = t.columns[i];
    if (c.key == "ItemName") {
      items.push_back(Cell(x[i], 0, c.w, h, "Total", style));
      continue;
    }
    // The flag belongs on a later column of a group: a flagged column is skipped here, before its
    // group is looked at, so one standing first would lose its total.
    if (c.totalOverGroup) continue;  // drawn from the group's first column
    const bool groupStart = !c.group.empty() && (i == 0 || t.columns[i - 1].group != c.group);
    std::string total = c.total;
    double w = c.w;
    // With columns 9 and 13 wide and the second flagged, the first draws the second's total in one
    // cell 22 wide.
    if (groupStart) {
      for (size_t j = i; j < t.columns.size() && t.columns[j].group == c.group; ++j)
        if (t.columns[j].totalOverGroup) total = t.columns[j].total, w = GroupWidth(t, i);
    }
    // A column without a total still gets an empty bordered cell, to keep the row's frame whole.
    items.push_back(Cell(x[i], 0, w, h, total.empty() ? "" : "[" + total + "]", style));
  }
  return items;
}

J TotalsBlock(const TTable& t) { return Band("block", t.rowHeight + 0.5, TotalsRow(t, t.rowHeight + 0.5)); }

// Adds the bank box, the signature box, the terms and the footer to items from y down, and returns
// the y just below them, which ClosingBlock uses as its band height.
double BankSignTerms(J& items, double y, const TClosing& c) {
  const double w = c.width, f = c.fontSize;
  // The same 63 % split as in ClosingBlock; the two must change together or the vertical rule
  // breaks between the rows.
  const double left = w * 0.63, right = w - left;
  const double sign = 20;
  items.push_back(Frame(0, y, left, sign));
  items.push_back(Cell(0, y + 0.5, left, 4, "[Bank1]", J{{"font", Font(f, true)}, {"markup", true}}));
  items.push_back(Cell(0, y + 4.5, left, 4, "[Bank2]", J{{"font", Font(f)}, {"markup", true}}));
  items.push_back(Cell(0, y + 8.5, left, 4, "[Bank3]", J{{"font", Font(f)}, {"markup", true}}));
  items.push_back(Frame(left, y, right, sign));
  items.push_back(Cell(left, y + 0.5, right, 4.5, "[ForName]", J{{"align", "center"}, {"font", Font(f + 1, true)}}));
  // Half of the 30 mm picture is taken off the middle of the box to centre it. It fills y + 5 to y
  // + 15, between the firm's name, which ends at 5, and the signatory line, which starts at 15.5.
  items.push_back(Picture(left + right / 2 - 15, y + 5, 30, 10, "[SignFile]", "SignPrint"));
  items.push_back(Cell(left, y + sign - 4.5, right, 4.5, "Authorised Signatory",
                       J{{"align", "center"}, {"font", Font(f, true)}}));
  y += sign;
  items.push_back(Cell(0, y + 0.5, w, 3.5, "Terms & Conditions :-", J{{"font", Font(f, true)}}));
  y += 4;
  // Line height in mm from a size in points: 8 pt gives 3.36 mm, about 1.2 times the letter size.
  const double termLine = f * 0.42;
  // Either way the terms take five lines, blank ones included, so the footer's place and the
  // returned height do not depend on the choice.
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
  return y + 3.5;
}

// At font size 8 the height is 7 for the amount row, then 20 + 4 + 16.8 + 3.5 below it, 51.3 mm in
// all.
J ClosingBlock(const TClosing& c) {
  const double w = c.width, f = c.fontSize;
  J items = J::array();
  const double left = w * 0.63, right = w - left;
  items.push_back(Cell(0, 0, left, 7, "[InWords]", J{{"font", Font(f, true)}, {"wrap", true}, {"border", "all"}}));
  // Label and amount share one box: each leaves out the border on the side where they meet.
  items.push_back(Cell(left, 0, right * 0.55, 7, "** Net Bill Amount **",
                       J{{"font", Font(f + 3, true)}, {"fill", kPaleBlue}, {"border", "top bottom left"}}));
  items.push_back(Cell(left + right * 0.55, 0, right * 0.45, 7, "[NetAmt]",
                       J{{"font", Font(f + 3, true)}, {"fill", kPaleBlue}, {"align", "right"},
                         {"border", "top bottom right"}}));
  const double height = BankSignTerms(items, 7, c);
  return Band("block", height, items);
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

// The colon has a strip of 2.5 mm after the caption, so values line up at x + 3 + captionW whether
// or not a colon is drawn. Each row moves y down by its own height.
J CaptionRows(const std::vector<TCaptionRow>& rows, double x, double y, double captionW, double valueW,
              double fontSize) {
  J items = J::array();
  for (const auto& r : rows) {
    items.push_back(Cell(x + 0.5, y, captionW, r.h, r.caption, J{{"font", Font(fontSize)}, {"valign", "top"}}));
    // The empty test must come first, as back() on an empty string is undefined. A caption that
    // already ends in a colon gets no second one.
    if (!r.caption.empty() && r.caption.back() != ':')
      items.push_back(Cell(x + 0.5 + captionW, y, 2.5, r.h, ":", J{{"font", Font(fontSize)}, {"valign", "top"}}));
    items.push_back(Cell(x + 3 + captionW, y, valueW, r.h, r.value,
                         J{{"font", Font(fontSize, r.valueBold)}, {"markup", true}, {"valign", "top"}}));
    y += r.h;
  }
  return items;
}

// The two must be different arrays: adding to the one being walked would invalidate the loop's
// iterators.
void Append(J& to, const J& items) {
  for (const auto& i : items) to.push_back(i);
}

// Moves an item to the height of the GSTIN line when the firm heading is off.
J MovedWithoutHeading(J item, double y) {
  // This replaces rules the item already has under "when"; they are not kept alongside.
  item["when"] = J::array({J{{"if", Is("Heading", "False")}, {"y", y}}});
  return item;
}
J HiddenWithoutHeading(J item) {
  item["visible"] = IsNot("Heading", "False");
  return item;
}

J PageNumberFooter(double width, double inset) {
  return Band("pageFooter", 6,
              J::array({J{{"type", "line"}, {"x", 0}, {"y", 1}, {"w", width}, {"h", 0}},
                        Cell(inset, 1.5, width - 2 * inset, 4.5, "Page: [#Page] of [#Pages]",
                             {{"align", "right"}, {"font", Font(9, true)}})}));
}

// top serves as the bottom margin too, and the side margins leave 210 - 2 * 9.79 = 190.42 mm for
// the bands.
J Page(double height, double top, bool topRule) {
  J p{{"width", 210}, {"height", height}, {"left", 9.79}, {"top", top}, {"right", 9.79}, {"bottom", top}};
  if (topRule) p["topFrom"] = "mst_Header.Top";
  return p;
}

J Layout(const std::string& title, const J& page, J bands, const char* family) {
  return J{{"format", "TarnLayout"}, {"version", 1},
           {"title", title},         {"page", page},
           {"font", J{{"family", family}, {"size", 8}}},
           {"bands", std::move(bands)}};
}

}  // namespace tarn::rep::layouts

namespace tarn::rep::layouts {
namespace {

J FormatIs(const char* kind) { return J{{"key", "mst_Bill.Format"}, {"equals", kind}}; }

// Left edges of the columns in each kind (left-out columns take no room).
std::array<std::vector<double>, 3> KindEdges(const std::vector<TKindColumn>& columns) {
  // x[k][i] is the left edge of column i in kind k, with k counted from 0 for Format 1. HSN, the
  // third column, starts at 4.8 + 30.4 = 35.2 in Format 1 and at 4.8 + 45.9 = 50.7 in Format 2.
  std::array<std::vector<double>, 3> x;
  for (int k = 0; k < 3; ++k) {
    double at = 0;
    for (const auto& c : columns) {
      x[k].push_back(at);
      at += c.w[k];
    }
  }
  return x;
}

// A cell laid for Format 1 with the rules that move, widen, retext or leave
// it out for Formats 2 and 3.
J KindCell(J cell, const std::array<double, 3>& x, const std::array<double, 3>& w, const std::string& text2) {
  J rules = J::array();
  const char* kinds[] = {"1", "2", "3"};
  // Starts at 1 because the cell's own members already describe Format 1.
  for (int k = 1; k < 3; ++k) {
    // A width of 0 marks a column left out of that format, so the cell is hidden instead of being
    // drawn with no width.
    if (w[k] <= 0) {
      rules.push_back(J{{"if", FormatIs(kinds[k])}, {"visible", false}});
      continue;
    }
    J rule{{"if", FormatIs(kinds[k])}, {"x", x[k]}, {"w", w[k]}};
    // Only Format 2 has a second text; it turns the CGST cells into IGST ones.
    if (k == 1 && !text2.empty()) rule["text"] = text2;
    rules.push_back(rule);
  }
  // Rules the cell came with, such as the UTGST caption, are kept and stand before the format
  // ones.
  J all = cell.contains("when") ? cell["when"] : J::array();
  for (const auto& r : rules) all.push_back(r);
  cell["when"] = all;
  return cell;
}

// The width of the group starting at column i in kind k.
double KindGroupWidth(const std::vector<TKindColumn>& columns, size_t i, int k) {
  // For CGST this gives 8.9 + 13.2 = 22.1 in Format 1, 24.3 in Format 2 and 0 in Format 3, where
  // KindCell then hides the caption.
  double w = 0;
  for (size_t j = i; j < columns.size() && columns[j].group == columns[i].group; ++j) w += columns[j].w[k];
  return w;
}

}  // namespace

// The three widths are for Formats 1, 2 and 3, and each set adds up to about 190.5 mm, so widening
// a column means narrowing another in the same format. Format 2 shows IGST in the CGST columns
// through the second keys and drops SGST; Format 3 has neither the taxes nor the taxable amount.
std::vector<TKindColumn> TaxKindColumns() {
  return {{"SN", "SrNo1", "", "center", "", {4.8, 4.8, 4.8}, "", ""},
          {"Description", "ItemName", "", "left", "", {30.4, 45.9, 84.3}, "", ""},
          {"HSN Code", "HSN", "", "center", "", {14.2, 16.0, 16.0}, "", ""},
          {"UOM", "Unit", "", "center", "", {7.5, 8.3, 11.0}, "", ""},
          {"Qty.", "Qty", "TotQty", "right", "", {12.6, 12.4, 12.4}, "", ""},
          {"Rate", "Rate", "", "right", "", {13.6, 14.8, 14.8}, "", ""},
          {"Amount", "Amt", "TotAmt1", "right", "", {16.7, 16.7, 16.7}, "", ""},
          {"Adjust-\nments", "Adj", "TotAdj", "right", "", {13.2, 13.8, 13.8}, "", ""},
          {"Taxable Amount", "Gross", "TotAmt2", "right", "", {16.7, 16.7, 0}, "", ""},
          {"Rate", "CGSTRt", "", "right", "CGST", {8.9, 9.5, 0}, "IGSTRt", ""},
          {"Amount", "CGSTAmt", "TotCGST", "right", "CGST", {13.2, 14.8, 0}, "IGSTAmt", "TotIGST"},
          {"Rate", "SGSTRt", "", "right", "SGST", {8.9, 0, 0}, "", ""},
          {"Amount", "SGSTAmt", "TotSGST", "right", "SGST", {13.2, 0, 0}, "", ""},
          {"Net Amount", "Net", "NetAmt", "right", "", {16.7, 16.7, 16.7}, "", ""}};
}

J TaxKindHeading(double headH, double font, bool utRule) {
  const auto columns = TaxKindColumns();
  const auto x = KindEdges(columns);
  const J style{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey},
                {"font", Font(font, true)}, {"padding", 0.3}};
  J items = J::array();
  for (size_t i = 0; i < columns.size(); ++i) {
    const TKindColumn& c = columns[i];
    const std::array<double, 3> xs{x[0][i], x[1][i], x[2][i]}, ws{c.w[0], c.w[1], c.w[2]};
    if (c.group.empty()) {
      items.push_back(KindCell(Cell(xs[0], 0, ws[0], 2 * headH, c.heading, style), xs, ws, ""));
      continue;
    }
    if (i == 0 || columns[i - 1].group != c.group) {
      const std::array<double, 3> gw{KindGroupWidth(columns, i, 0), KindGroupWidth(columns, i, 1),
                                     KindGroupWidth(columns, i, 2)};
      J group = Cell(xs[0], 0, gw[0], headH, c.group, style);
      // Set before KindCell is called, which adds the format rules after this one.
      if (utRule && c.group == "SGST") group["when"] = J::array({J{{"if", Is("IsUT", "True")}, {"text", "UTGST"}}});
      items.push_back(KindCell(group, xs, gw, c.group == "CGST" ? "IGST" : ""));
    }
    // Unlike HeadingBand, the lower cell is drawn without looking for sub-headings, so a grouped
    // column here needs a heading of its own.
    items.push_back(KindCell(Cell(xs[0], headH, ws[0], headH, c.heading, style), xs, ws, ""));
  }
  return Band("header", 2 * headH, items);
}

J TaxKindRows(double rowH, double font) {
  const auto columns = TaxKindColumns();
  const auto x = KindEdges(columns);
  J items = J::array();
  for (size_t i = 0; i < columns.size(); ++i) {
    const TKindColumn& c = columns[i];
    J more{{"align", c.align}, {"border", "left right"}, {"font", Font(font)}};
    if (c.key == "ItemName") more["markup"] = true;
    // The second key becomes the text for Format 2: the cell of [CGSTRt] prints [IGSTRt] there.
    items.push_back(KindCell(Cell(x[0][i], 0, c.w[0], rowH, "[" + c.key + "]", more), {x[0][i], x[1][i], x[2][i]},
                             {c.w[0], c.w[1], c.w[2]}, c.key2.empty() ? "" : "[" + c.key2 + "]"));
    // A bill-level addition or deduction under the items names itself at the right of the description.
    if (c.key == "ItemName")
      items.push_back(KindCell(Cell(x[0][i], 0, c.w[0], rowH, "[ItemName1]", J{{"align", "right"}, {"font", Font(font)}}),
                               {x[0][i], x[1][i], x[2][i]}, {c.w[0], c.w[1], c.w[2]}, ""));
  }
  return Band("rows", rowH, items, J{{"dataset", "dtl_Bill"}});
}

// Returns bare items placed at y, not a band, so that the caller can set the row among others in a
// block.
J TaxKindTotals(double y, double h, double font) {
  const auto columns = TaxKindColumns();
  const auto x = KindEdges(columns);
  const J style{{"align", "right"}, {"border", "all"}, {"font", Font(font, true)}};
  J items = J::array();
  for (size_t i = 0; i < columns.size(); ++i) {
    const TKindColumn& c = columns[i];
    if (c.key == "SrNo1") continue;  // "Total" spans it with the description
    const std::array<double, 3> xs{x[0][i], x[1][i], x[2][i]}, ws{c.w[0], c.w[1], c.w[2]};
    if (c.key == "ItemName") {
      // 4.8 is the SN column's width in all three formats and must follow it if it changes. In
      // Format 1 the cell is 30.4 + 4.8 = 35.2 wide and ends where HSN begins.
      const std::array<double, 3> both{c.w[0] + 4.8, c.w[1] + 4.8, c.w[2] + 4.8};
      items.push_back(KindCell(Cell(0, y, both[0], h, "Total", style), {0, 0, 0}, both, ""));
      continue;
    }
    J cell = Cell(xs[0], y, ws[0], h, c.total.empty() ? "" : "[" + c.total + "]", style);
    items.push_back(KindCell(cell, xs, ws, c.total2.empty() ? "" : "[" + c.total2 + "]"));
  }
  return items;
}

}  // namespace tarn::rep::layouts
