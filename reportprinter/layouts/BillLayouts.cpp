/*
 * Builds the printed bill layouts as data and draws nothing itself: each layout is a title, a page
 * and a list of bands, whose cells hold fixed text or bracketed fields such as [InvNo]. A document
 * block places its cells by running y positions measured from its own top and derives its height
 * from the last of them. In the classic and all-tax forms, one table description feeds the
 * heading, line, totals and summary bands, so these agree on columns and row heights. The
 * half-page bills use the tax-kind bands instead. BillLayouts gathers the named results together
 * with those of three other builders.
 */
#include "BillLayouts.h"

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

// An inter-state summary has one tax: the second one's cells are left out.
J SecondTaxOnly(J cell) {
  // The condition sits on the cell and not on the band, so the HSN, taxable value and first-tax
  // cells still print when SumHead2 is empty. It replaces any "visible" the cell already has. The
  // cell is taken by value, so the caller's own copy stays unchanged.
  cell["visible"] = J{{"key", "mst_Bill.SumHead2"}, {"empty", false}};
  return cell;
}

// The tax summary by rate, when the writer gives one (SUMMARY-m-s): taxable
// value and the taxes under the headings the document names.
J SummaryHeader(const TTable& t) {
  // Two heading rows of height h stand under a gap that parts the summary from the totals: with h
  // = 4.5 the band is 1.5 + 9 = 10.5 high. HSN/SAC and Taxable Value span both rows. A tax name
  // takes the upper row, with its Rate and Amount (15 + 25 = 40 wide) below it.
  const double h = t.headHeight, gap = 1.5;
  const J style{{"align", "center"}, {"border", "all"}, {"fill", kGrey}, {"font", Font(t.fontSize, true)}};
  J items = J::array({Cell(0, gap, 40, 2 * h, "HSN/SAC", style), Cell(40, gap, 30, 2 * h, "Taxable Value", style),
                      Cell(70, gap, 40, h, "[mst_Bill.SumHead1]", style), Cell(70, gap + h, 15, h, "Rate", style),
                      Cell(85, gap + h, 25, h, "Amount", style)});
  // The second tax starts at 110, where the first one ends (70 + 40). Its three cells need the
  // condition together, or a bill with one tax would print part of an empty heading.
  for (J cell : {Cell(110, gap, 40, h, "[mst_Bill.SumHead2]", style), Cell(110, gap + h, 15, h, "Rate", style),
                 Cell(125, gap + h, 25, h, "Amount", style)})
    items.push_back(SecondTaxOnly(cell));
  // The band tests the first field of the summary data, so a bill without summary rows does not
  // print a heading over nothing.
  return Band("header", gap + 2 * h, items,
              J{{"dataset", "dtl_Sum"}, {"visible", J{{"key", "dtl_Sum.SrNo"}, {"empty", false}}}});
}

J SummaryRows(const TTable& t) {
  J items = J::array();
  // These positions and widths repeat those in SummaryHeader by hand. Change them in both places,
  // or the rules of the rows no longer meet those of the heading.
  const struct { double x, w; const char* key; const char* align; } cells[] = {
      {0, 40, "[HSN]", "left"},     {40, 30, "[Gross]", "right"}, {70, 15, "[Rate1]", "right"},
      {85, 25, "[Amt1]", "right"},  {110, 15, "[Rate2]", "right"}, {125, 25, "[Amt2]", "right"}};
  for (const auto& c : cells) {
    J cell = Cell(c.x, 0, c.w, t.rowHeight, c.key, J{{"align", c.align}, {"border", "all"}});
    // The total arrives as an ordinary dtl_Sum row and is recognised by its HSN text alone. That
    // text has to match the data exactly for the row to turn bold.
    cell["when"] = J::array({J{{"if", Is("HSN", "** Total **")}, {"font", J{{"bold", true}}}}});
    // 110 is the left edge of the second tax: Rate2 at 110 and Amt2 at 125 get the condition,
    // while Amt1 at 85 does not.
    items.push_back(c.x >= 110 ? SecondTaxOnly(cell) : cell);
  }
  return Band("rows", t.rowHeight, items, J{{"dataset", "dtl_Sum"}});
}

// ---- "GSTBILL_G", "GSTBILL_I", "GSTBILL_S": one tax kind each ----

enum class TKind { Intra, Inter, None };

// Starts from the columns common to the three kinds and adds the tax columns by kind, in printing
// order. Description is given width 0; the other widths add up to 159 for Intra, 144 for Inter and
// 109 for None. A new or wider column has to leave Description enough of kA4Width, and intra-state
// bills have the least to spare.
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
    // Where tax is charged, the adjustment column gives up width (13 instead of 18) and breaks its
    // heading over two lines to make room for the taxable amount. A bill of supply goes straight
    // from the adjustments to the net amount.
    c.push_back({"Adjust-\nments", "Adj", 13, "right", "TotAdj"});
    c.push_back({"Taxable Amount", "Gross", 16, "right", "TotAmt2"});
  }
  if (kind == TKind::Intra) {
    // The sixth value is the tax name shared by a Rate and Amount pair. The fifth names the total
    // field: it is empty for a rate, since adding up percentages would mean nothing.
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
  // The four address lines start at top + 8 and take 4 each, so they end at top + 24, exactly
  // where the GSTIN line begins. An added line or a larger step would run into it.
  const double gstinLine = top + 24;
  J items = J::array();
  J invoice = Cell(0, 0, 60, 5, "[Invoice]", J{{"font", Font(10, true)}});
  J original = Cell(w - 60, kind == TKind::None ? 4.5 : 0, 60, 4.5, "[Original]",
                    J{{"align", "right"}, {"font", Font(8, true)}});
  if (kind == TKind::Intra) {
    // The GSTIN line prints with or without the firm's heading, so captions that must survive
    // without the heading move down to it. On the other two kinds the invoice caption is dropped
    // instead, when Heading is "False".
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

  // The heading frame ends at top + 30, and this leaves a gap of 1 below it. The party rows add up
  // to 4.5 + 17 + 4.5 + 4.5 = 30.5, which with the 0.5 offset fits the frame height of 32. The
  // band is then 69 high, or 73 for the bill of supply.
  const double party = top + 31, partyH = 32, split = 110;
  items.push_back(Frame(0, party, split, partyH));
  items.push_back(Frame(split, party, w - split, partyH));
  Append(items, CaptionRows({{"Party Name", "[Party]", 4.5, true},
                             {"Address", kPartyAddress, 17},
                             {"State Name", "[State]", 4.5},
                             {"Party's GSTIN", "[GSTIN]", 4.5, true}},
                            0, party + 0.5, 22, split - 26, 8));
  std::vector<TCaptionRow> right;
  // This row has to be pushed first: the widening below reaches its cells by index 0 and 1.
  // Without it those indexes would belong to the invoice number, hence the same test on kind in
  // both places.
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
  // One table goes to the five bands that need it. Building it separately for each would risk
  // headings, lines and totals that no longer line up.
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
  // Each tax yields its field names from its own name: CGST gives CGSTRt, CGSTAmt and the total
  // TotCGST. The data has to follow that pattern for a tax added to this list. The std::string
  // copy is needed because two plain character pointers cannot be joined with +.
  for (const char* tax : {"CGST", "SGST", "IGST"}) {
    const std::string t = tax;
    c.push_back({"%", t + "Rt", 6, "right", "", t});
    c.push_back({"Amount", t + "Amt", 11, "right", "Tot" + t, t, true});
  }
  c.push_back({"Net Amount", "Net", 15, "right", "NetAmt"});
  return TTable{Fitted(c, kA4Width), 3.7, 3.7, 7};
}

// Both sizes share the order of the parts and differ in measurements and in what goes away without
// the heading. The full page moves its captions to the GSTIN line and hides the frame; the half
// page hides [Invoice] and [Title] but keeps the frame, [Header] and [Original] in place.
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
  // The half page joins the second and third address parts to save a line. Three lines of 3.3 from
  // 13.5 end at 23.4, just above the GSTIN line at 23.5; on the full page four lines of 3.6 from
  // 17.5 end at 31.9, above 32.5.
  std::vector<std::string> lines = half ? std::vector<std::string>{"[fAdd1]", "[fAdd2] [fAdd3]", "[fAdd4]   [fAdd5]"}
                                        : std::vector<std::string>{"[fAdd1]", "[fAdd2]", "[fAdd3]",
                                                                   "[fAdd4]   [fAdd5]"};
  const double first = boxTop + (half ? 6 : 7.5), step = half ? 3.3 : 3.6;
  for (size_t i = 0; i < lines.size(); ++i)
    items.push_back(HiddenWithoutHeading(Cell(28, first + static_cast<double>(i) * step, w - 56, step, lines[i],
                                              J{{"align", "center"}, {"font", Font(7)}})));
  items.push_back(Cell(0, gstinLine, w, 4.5, "GSTIN : [fGSTIN]", J{{"align", "center"}, {"font", Font(8, true)}}));

  const double party = boxTop + boxH + 0.5, split = 110, addressH = half ? 14 : 16;
  // Three single rows of 3.7, the address and 1 to spare. The half page gets 11.1 + 14 + 1 = 26.1
  // and the full page 28.1. The empty-captioned row on the right also takes addressH, so both
  // sides stay within this height.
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


// ---- "HALFBILL" and "HALFBILL1": the general half-page bill ----

J HalfDocumentBlock() {
  const double w = kA4Width;
  J items = J::array();
  items.push_back(Cell(w - 110, 0, 110, 3.2, "[Header]", J{{"align", "right"}, {"font", Font(6.5, true)}}));
  items.push_back(HiddenWithoutHeading(Cell(0, 3.2, 60, 4.5, "[Invoice]", J{{"font", Font(9, true)}})));
  items.push_back(
      HiddenWithoutHeading(Cell(60, 3.2, w - 120, 4.5, "[Title]", J{{"align", "center"}, {"font", Font(7.5, true)}})));
  items.push_back(Cell(w - 60, 3.2, 60, 4.5, "[Original]", J{{"align", "right"}, {"font", Font(7.5, true)}}));
  items.push_back(HiddenWithoutHeading(
      Cell(0, 7.7, w, 6.5, "[FirmName]", J{{"align", "center"}, {"font", Font(16, true)}})));
  const double box = 14.4;
  items.push_back(Frame(0, box, w, 13.5));
  items.push_back(Picture(1, box + 0.6, 14.2, 12.3, "[LogoFile]", "LogoPrint"));
  const char* lines[] = {"[fAdd1]", "[fAdd2] [fAdd3]", "[fAdd4]   [fAdd5]"};
  for (int i = 0; i < 3; ++i)
    items.push_back(HiddenWithoutHeading(
        Cell(16, box + 0.8 + i * 4, w - 32, 4, lines[i], J{{"align", "center"}, {"font", Font(7.5)}})));
  // This row hangs directly under the frame, whose bottom edge serves as its top border. The two
  // halves therefore draw just their outer side and the bottom, and look like one box.
  const double gstin = box + 13.5;
  items.push_back(Cell(0, gstin, w / 2, 4.5, "GSTIN : [fGSTIN]", J{{"font", Font(8, true)}, {"border", "left bottom"}}));
  items.push_back(Cell(w / 2, gstin, w / 2, 4.5, "Tax is Payable on Reverse Charge : [IsRevCharge]",
                       J{{"align", "right"}, {"font", Font(7.5)}, {"border", "right bottom"}}));
  const double party = gstin + 4.5, split = 110, partyH = 22;
  items.push_back(Frame(0, party, split, partyH));
  items.push_back(Frame(split, party, w - split, partyH));
  J left = CaptionRows({{"Buyer", "[Party]", 3.8, true},
                        {"Address", "[Add1] [Add2] [Add3] [Add4] [Add5]", 10.6},
                        {"State", "[State]", 3.6},
                        {"GSTIN", "[GSTIN]", 3.6, true}},
                       0, party + 0.2, 14, split - 18, 7);
  left[5]["wrap"] = true;  // the address runs on over its lines
  Append(items, left);
  Append(items, CaptionRows({{"Invoice No.", "[InvNo]", 3.8, true},
                             {"Invoice Date", "[InvDate]", 3.8, true},
                             {"", kExtraLines, 14}},
                            split, party + 0.2, 18, w - split - 22, 7));
  return Band("document", party + partyH + 0.3, items);
}

// The totals, the amount in words with the net amount, the bank, the
// signature, the terms and the footer; the one-page form sets the bank
// caption beside its lines and the terms in one cell.
J HalfClosing(bool onePage) {
  // The blocks stack without gaps: tax totals to 4.5, words and net amount to 10, bank and
  // signature to 25, then the terms. The total height is 39.2 for the one-page form and 44.2
  // otherwise, the difference being 8 against 13 for the terms.
  const double w = kA4Width, left = w * 0.62, right = w - left;
  J items = TaxKindTotals(0, 4.5, 7);
  items.push_back(Cell(0, 4.5, left, 5.5, "[InWords]", J{{"font", Font(7, true)}, {"wrap", true}, {"border", "all"}}));
  // Caption and amount are two cells made to look like one box: each leaves out the border on the
  // edge they share.
  items.push_back(Cell(left, 4.5, right * 0.55, 5.5, "** Net Bill Amount **",
                       J{{"font", Font(9, true)}, {"fill", kPaleBlue}, {"border", "top bottom left"}}));
  items.push_back(Cell(left + right * 0.55, 4.5, right * 0.45, 5.5, "[NetAmt]",
                       J{{"font", Font(9, true)}, {"fill", kPaleBlue}, {"align", "right"},
                         {"border", "top bottom right"}}));
  const double y = 10, sign = 15;
  items.push_back(Frame(0, y, left, sign));
  if (onePage) {
    items.push_back(Cell(0.5, y + 0.5, 29.1, 3.6, "[Bank1]", J{{"font", Font(7, true)}, {"markup", true}}));
    items.push_back(Cell(30, y + 0.5, left - 30.5, 3.6, "[Bank2]", J{{"font", Font(7)}, {"markup", true}}));
    items.push_back(Cell(30, y + 4.1, left - 30.5, 3.6, "[Bank3]", J{{"font", Font(7)}, {"markup", true}}));
  } else {
    for (int b = 1; b <= 3; ++b)
      items.push_back(Cell(0.5, y + 0.5 + (b - 1) * 3.6, left - 1, 3.6, "[Bank" + std::to_string(b) + "]",
                           J{{"font", Font(7, b == 1)}, {"markup", true}}));
  }
  items.push_back(Frame(left, y, right, sign));
  items.push_back(Cell(left, y + 0.3, right, 3.8, "[ForName]", J{{"align", "center"}, {"font", Font(8, true)}}));
  items.push_back(Picture(left + right / 2 - 15, y + 4, 30, 7.5, "[SignFile]", "SignPrint"));
  items.push_back(Cell(left, y + sign - 3.6, right, 3.6, "Authorised Signatory",
                       J{{"align", "center"}, {"font", Font(7, true)}}));
  double at = y + sign;
  items.push_back(Cell(0, at + 0.2, w, 3, "Terms & Conditions :-", J{{"font", Font(6.5, true)}}));
  at += 3.2;
  if (onePage) {
    items.push_back(Cell(0, at, w, 8, "", J{{"text", J::array({"[Terms1] [Terms2] [Terms3] [Terms4] [Terms5]"})},
                                             {"font", Font(6)}, {"wrap", true}, {"valign", "top"}}));
    at += 8;
  } else {
    for (int t = 1; t <= 5; ++t)
      items.push_back(Cell(0, at + (t - 1) * 2.6, w, 2.6, "[Terms" + std::to_string(t) + "]", J{{"font", Font(6)}}));
    at += 13;
  }
  items.push_back(Cell(0, at, w, 3, "[Footer]", J{{"align", "center"}, {"font", Font(6, true)}}));
  return Band("block", at + 3, items);
}

J HalfLayout(bool onePage) {
  J document = HalfDocumentBlock();
  // The newPage flag and the page height below change together: true with a page 158.75 high,
  // false with one 297 high. On the short page the margins leave 145.53, of which the document
  // block takes 54.7 and the closing 44.2, so about 46 remains for the other bands.
  document["newPage"] = !onePage;
  J bands = J::array({document, ResumedBand(kA4Width, 7), TaxKindHeading(4, 7, true), TaxKindRows(4.5, 7.5),
                      HalfClosing(onePage), ContinuedBand(kA4Width, 7)});
  const J page{{"width", 210}, {"height", onePage ? 297 : 158.75}, {"left", 9.79}, {"top", 6.61}, {"right", 9.79},
               {"bottom", 6.61}};
  return Layout("Invoice", page, bands);
}

}  // namespace

std::vector<std::pair<std::string, TJson>> BillLayouts() {
  std::vector<std::pair<std::string, TJson>> layouts = {{"GSTBILL_G", ClassicLayout(TKind::Intra, "GST Invoice")},
          {"GSTBILL_I", ClassicLayout(TKind::Inter, "IGST Invoice")},
          {"GSTBILL_S", ClassicLayout(TKind::None, "Bill of Supply")},
          {"GSTBILL_1A", AllTaxLayout(false, "GST Invoice")},
          {"GSTBILL_1B", AllTaxLayout(true, "Invoice")},
          {"HALFBILL", HalfLayout(false)},
          {"HALFBILL1", HalfLayout(true)}};
  // The other builders' layouts are appended after these seven and moved, which spares copying
  // whole layout trees. Nothing checks for a name that occurs twice; both entries would stay in
  // the list, so a new name must differ from those in all four sources.
  for (auto& layout : TaxSummaryLayouts()) layouts.push_back(std::move(layout));
  for (auto& layout : VatAndChallanLayouts()) layouts.push_back(std::move(layout));
  for (auto& layout : OutwardBillLayouts()) layouts.push_back(std::move(layout));
  return layouts;
}

}  // namespace tarn::rep::layouts
