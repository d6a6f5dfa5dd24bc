// The payment and receipt voucher: the bill form's frame cut down to one
// voucher line. A heading with the firm, the payee or account at the left and
// the voucher's number and date at the right; the line with its taxes (the
// three members differ only there); the net amount in figures and words, the
// remarks and the signatory. Vouchers follow one another down the page.
#include "VoucherLayouts.h"

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

// The frames and full-width rows below span kW, and the columns of each table are made to add up
// to it.
constexpr double kW = kA4Width;

// Picks the tax columns: Intra shows CGST and SGST side by side, Inter shows IGST alone, and None
// drops the taxes and the taxable amount.
enum class TKind { Intra, Inter, None };

// The serial number column is common to the three kinds. The Net column takes whatever the others
// leave of kW, so a width changed in one column must also be changed in the subtraction of the
// same branch, or the table no longer ends flush with the frames.
TTable VoucherTable(TKind kind) {
  std::vector<TColumn> c = {{"Sr. No.", "SrNo1", 10, "center"}};
  // Without taxes the description takes 135.5 instead of 90.5, and this branch returns before the
  // tax columns are reached.
  if (kind == TKind::None) {
    c.push_back({"Description", "ItemName", 135.5, "left"});
    c.push_back({"HSN\nCode", "HSN", 28.4, "center"});
    c.push_back({"Net Amount", "Net", kW - 10 - 135.5 - 28.4, "right", "NetAmt"});
    return TTable{c, 4.5, 4.5, 8};
  }
  c.push_back({"Description", "ItemName", 90.5, "left"});
  if (kind == TKind::Intra) {
    c.push_back({"HSN\nCode", "HSN", 17.6, "center"});
    c.push_back({"Taxable Amount", "Gross", 16, "right", "TotAmt2"});
    c.push_back({"Rate", "CGSTRt", 7.5, "right", "", "CGST"});
    c.push_back({"Amount", "CGSTAmt", 12, "right", "TotCGST", "CGST", true});
    // The second tax always reads SGST on a voucher.
    c.push_back({"Rate", "SGSTRt", 7.5, "right", "", "SGST"});
    c.push_back({"Amount", "SGSTAmt", 12, "right", "TotSGST", "SGST", true});
    // The 39 is the two tax pairs together: 7.5 + 12 + 7.5 + 12.
    c.push_back({"Net Amount", "Net", kW - 10 - 90.5 - 17.6 - 16 - 39, "right", "NetAmt"});
  } else {
    c.push_back({"HSN\nCode", "HSN", 21.0, "center"});
    c.push_back({"Taxable Amount", "Gross", 20, "right", "TotAmt2"});
    c.push_back({"Rate", "IGSTRt", 10, "right", "", "IGST"});
    c.push_back({"Amount", "IGSTAmt", 17, "right", "TotIGST", "IGST", true});
    // The 27 is the IGST pair, 10 + 17.
    c.push_back({"Net Amount", "Net", kW - 10 - 90.5 - 21 - 20 - 27, "right", "NetAmt"});
  }
  return TTable{c, 4.5, 4.5, 8};
}

// Positions run down from the top of the band, each block starting from the one above: the firm's
// box at 12.5, the GSTIN at 34.6, the party frames at 40.6, the end at 72.1. Moving the box moves
// what follows it.
J DocumentBlock() {
  J items = J::array();
  items.push_back(Cell(0, 0, 60, 5, "[Invoice]", J{{"font", Font(10, true)}}));
  items.push_back(Cell(60, 0, kW - 120, 5, "[Title]", J{{"align", "center"}, {"font", Font(9, true)}}));
  items.push_back(Cell(0, 5, kW, 7, "[FirmName]", J{{"align", "center"}, {"font", Font(16, true)}}));
  const double box = 12.5, boxH = 22.1;
  items.push_back(Frame(0, box, kW, boxH));
  items.push_back(Picture(1, box + 0.4, 25.0, 21.3, "[LogoFile]", "LogoPrint"));
  const char* lines[] = {"[fAdd1]", "[fAdd2]", "[fAdd3]", "[fAdd4]   [fAdd5]"};
  // Lines start at 14 and step by 4.6, so the fourth ends at 32.4, inside the box that closes at
  // 34.6. Leaving 27 free on both sides clears the logo and keeps the text centred on the page.
  for (int i = 0; i < 4; ++i)
    items.push_back(Cell(27, box + 1.5 + i * 4.6, kW - 54, 4.6, lines[i], J{{"align", "center"}, {"font", Font(8, true)}}));
  const double gstin = box + boxH;
  items.push_back(Cell(0, gstin, kW, 5.5, "GSTIN: [fGSTIN]", J{{"align", "center"}, {"font", Font(10, true)}}));

  const double party = gstin + 6, partyH = 31, split = 120;
  items.push_back(Frame(0, party, split, partyH));
  items.push_back(Frame(split, party, kW - split, partyH));
  // The four heights, 4.5 + 17.5 + 4.5 + 4.5, come to partyH; a row added here needs a taller
  // frame.
  Append(items, CaptionRows({{"Party Name", "[Party]", 4.5, true},
                             {"Address", kPartyAddress, 17.5},
                             {"State Name", "[State]", 4.5},
                             {"GSTIN", "[GSTIN]", 4.5, true}},
                            0, party + 0.5, 20, split - 24, 8));
  Append(items, CaptionRows({{"Voucher No.", "[InvNo]", 4.5, true}, {"Voucher Date", "[InvDate]", 4.5, true}},
                            split, party + 0.5, 22, kW - split - 26, 8));
  J band = Band("document", party + partyH + 0.5, items);
  band["newPage"] = false;
  return band;
}

// Stacked from the top: the totals row to 5, the amount in words and figures to 12, the remarks
// and signatory boxes to 29.2, which is the band's height.
J VoucherClosing(const TTable& table) {
  J items = TotalsRow(table, 5);
  const double left = kW * 0.6, right = kW - left;
  items.push_back(Cell(0, 5, left, 7, "[InWords]", J{{"font", Font(8, true)}, {"wrap", true}, {"border", "all"}}));
  // Label and figure share the right-hand 40% of the width as 24% and 16%. Each leaves out the
  // border on the side where they meet, so the two read as one box.
  items.push_back(Cell(left, 5, right * 0.6, 7, "** Net Payment Amount **",
                       J{{"font", Font(10, true)}, {"fill", kPaleBlue}, {"border", "top bottom left"}}));
  items.push_back(Cell(left + right * 0.6, 5, right * 0.4, 7, "[NetAmt]",
                       J{{"font", Font(10, true)}, {"fill", kPaleBlue}, {"align", "right"},
                         {"border", "top bottom right"}}));
  const double y = 12, h = 17.2;
  // The text argument is empty because the three remark lines go in as an array under the text
  // key.
  items.push_back(Cell(0, y, left, h, "", J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]"})},
                                          {"font", Font(8)}, {"valign", "top"}, {"wrap", true}, {"border", "all"}}));
  items.push_back(Frame(left, y, right, h));
  items.push_back(Cell(left, y + 0.5, right, 4.5, "[ForName]", J{{"align", "center"}, {"font", Font(9, true)}}));
  items.push_back(Cell(left, y + h - 4.5, right, 4.5, "Authorised Signatory",
                       J{{"align", "center"}, {"font", Font(8, true)}}));
  // Nothing under the boxes: no bank lines, no signature, no footer, whatever the file carries.
  return Band("block", y + h, items);
}

// One table serves the heading, the line and the closing bands, which keeps the totals under their
// columns.
J VoucherLayout(TKind kind) {
  const TTable table = VoucherTable(kind);
  J bands = J::array({DocumentBlock(), HeadingBand(table), LineBand(table), VoucherClosing(table)});
  // The side margins leave 210 - 2 × 9.79 = 190.42 across.
  const J page{{"width", 210}, {"height", 297}, {"left", 9.79}, {"top", 9.79}, {"right", 9.79}, {"bottom", 9.79}};
  return Layout("Voucher", page, bands);
}

}  // namespace

std::vector<std::pair<std::string, TJson>> VoucherLayouts() {
  return {{"PAYVOUCHER_G", VoucherLayout(TKind::Intra)},
          {"PAYVOUCHER_I", VoucherLayout(TKind::Inter)},
          {"PAYVOUCHER_S", VoucherLayout(TKind::None)}};
}

}  // namespace tarn::rep::layouts
