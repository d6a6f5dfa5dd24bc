/*
 * Builds the debit and credit note layouts as JSON, in a plain and a GST design chosen by one
 * flag. NoteLayout has NoteHead fill the top block, then hands a single column list to both the
 * heading and the line band, so their edges agree as long as the widths add up to kW. Closing adds
 * the totals, remarks and signatory, and the shared continuation bands complete the set. Positions
 * are in millimetres from the left and top of each band.
 */
#include "NoteLayouts.h"

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kW = kA4Width;

J Centred(double size, bool bold = false) { return J{{"align", "center"}, {"font", Font(size, bold)}}; }

// The firm centred with its logo at the left, the copy tag at the right of
// the GSTIN line, the title boxed across the page, then the party beside the
// note's number and references; the height taken.
double NoteHead(J& items) {
  // Ends at 22.5, just above the title box, which starts at 22.8.
  items.push_back(Picture(0, 0, 26.3, 22.5, "[LogoFile]", "LogoPrint"));
  // Keeping 30 mm free on both sides clears the 26.3 mm logo and still centres the firm on the
  // page.
  const double x = 30, w = kW - 60;
  items.push_back(Cell(x, 0, w, 7, "[FirmName]", Centred(16, true)));
  double y = 7;
  for (const char* line : {"[fAdd1]", "[fAdd2]  [fAdd3]", "[fAdd4]  [fAdd5]"}) {
    items.push_back(Cell(x, y, w, 3.6, line, Centred(8)));
    y += 3.6;
  }
  items.push_back(Cell(x, y, w, 4.5, "GSTIN : [fGSTIN]", Centred(9, true)));
  items.push_back(Cell(kW - 50, y, 50, 4.5, "[Original]", J{{"align", "right"}, {"font", Font(9, true)}}));
  y += 5;
  items.push_back(Cell(0, y, kW, 7, "[Invoice]", J{{"align", "center"}, {"valign", "center"}, {"border", "all"},
                                                  {"font", Font(14, true)}}));
  y += 8;
  // Both caption blocks fit this height: their rows add up to 25 mm from 0.5 down, so they end at
  // 25.5 of 26.
  const double split = 110, h = 26;
  items.push_back(Frame(0, y, split, h));
  items.push_back(Frame(split, y, kW - split, h));
  J party = CaptionRows({{"Name", "[Party]", 5, true},
                         {"Address", "[Add1] [Add2] [Add3] [Add4] [Add5]", 11},
                         {"GSTIN", "[GSTIN]", 4.5},
                         {"State", "[State]", 4.5}},
                        0, y + 0.5, 16, split - 20, 9);
  // Address, at 11 mm, is the one row above the limit; Name is exactly 5 and stays on one line.
  for (auto& cell : party)
    if (cell["h"].get<double>() > 5) cell["wrap"] = true;
  Append(items, party);
  Append(items, CaptionRows({{"No.", "[InvNo]", 5, true},
                             {"Date", "[InvDate]", 5, true},
                             {"Reason", "[Reason]", 5, true},
                             {"Ref.No.", "[RefNo]", 5, true},
                             {"Ref.Date", "[RefDate]", 5, true}},
                            split, y + 0.5, 16, kW - split - 20, 9));
  return y + h + 1;
}

// key is the bare field name, which Lines puts in brackets: SrNo1 prints as [SrNo1]. align applies
// to the rows only, as headings are centred.
struct TNoteColumn {
  const char* heading;
  const char* key;
  double w;
  const char* align;
};

// Headings over the columns, and the line band: fixed rows that never grow.
J Headings(const std::vector<TNoteColumn>& cols, double h) {
  J items = J::array();
  double x = 0;
  for (const auto& c : cols) {
    items.push_back(Cell(x, 0, c.w, h, c.heading, J{{"align", "center"}, {"valign", "center"}, {"border", "all"},
                                                     {"fill", kGrey}, {"font", Font(9, true)}}));
    x += c.w;
  }
  return Band("header", h, items);
}

J Lines(const std::vector<TNoteColumn>& cols) {
  J items = J::array();
  double x = 0;
  for (const auto& c : cols) {
    // The key is turned into a std::string because == on two const char* would compare addresses.
    // The rows have side borders only, so they run together into columns; the top border of the
    // closing row ends them.
    J more{{"align", c.align}, {"border", "left right"}, {"font", Font(9, std::string(c.key) == "SrNo1")}};
    if (std::string(c.key) == "ItemName") more["markup"] = true;
    items.push_back(Cell(x, 0, c.w, 5, std::string("[") + c.key + "]", more));
    x += c.w;
  }
  return Band("rows", 5, items, J{{"dataset", "dtl_Bill"}});
}

// The amount in words beside the total, the remarks beside the signatory.
J Closing() {
  J items = J::array();
  const double amountW = 35, captionW = 38;
  // The words take what the two fixed cells leave: 190.4 - 35 - 38 = 117.4 mm.
  items.push_back(Cell(0, 0, kW - amountW - captionW, 6.5, "[InWords]",
                       J{{"font", Font(7, true)}, {"border", "all"}, {"valign", "center"}, {"wrap", true}}));
  // Top and bottom borders are enough here, since the cells on both sides draw the upright lines.
  items.push_back(Cell(kW - amountW - captionW, 0, captionW, 6.5, "** Total Amount **",
                       J{{"align", "right"}, {"valign", "center"}, {"border", "top bottom"}, {"font", Font(9, true)}}));
  items.push_back(Cell(kW - amountW, 0, amountW, 6.5, "[NetAmt]",
                       J{{"align", "right"}, {"valign", "center"}, {"border", "all"}, {"font", Font(10, true)}}));
  const double y = 7, h = 25.3, left = kW * 0.6;
  items.push_back(Frame(0, y, left, h));
  items.push_back(Cell(0.5, y + 0.5, left - 1, 4, "Remarks :-",
                       J{{"font", J{{"size", 8}, {"bold", true}, {"underline", true}}}}));
  for (int k = 1; k <= 3; ++k)
    items.push_back(Cell(0.5, y + 4.5 + (k - 1) * 3.5, left - 1, 3.5, "[Remark" + std::to_string(k) + "]",
                         J{{"font", Font(7)}}));
  items.push_back(Frame(left, y, kW - left, h));
  items.push_back(Cell(left, y + 0.5, kW - left, 4.5, "[ForName]", Centred(9, true)));
  items.push_back(Cell(left, y + h - 5, kW - left, 4.5, "Authorised Signatory", Centred(9, true)));
  return Band("block", y + h, items);
}

J NoteLayout(bool gst) {
  J head = J::array();
  double y = NoteHead(head);
  std::vector<TNoteColumn> cols;
  // Also subtracted from the block height below, so a change here moves the end of the document
  // band and leaves the headings' lower edge in place.
  const double headingH = gst ? 7.6 : 6.5;
  if (gst) {
    // The widths add up to 190.4, the full kW; widen one column only by narrowing another.
    cols = {{"SN", "SrNo1", 8, "right"},          {"Particulars", "ItemName", 56.4, "left"},
            {"Gross Amt.", "Gross", 24, "right"}, {"GST%", "Rate", 16, "right"},
            {"CGST", "CGST", 20, "right"},        {"SGST", "SGST", 20, "right"},
            {"IGST", "IGST", 20, "right"},        {"Net Amount", "Net", 26, "right"}};
  } else {
    // The 45 taken off kW is the 10 of SN plus the 35 of Amount.
    cols = {{"SN", "SrNo1", 10, "right"}, {"Particulars", "ItemName", kW - 45, "left"}, {"Amount", "Net", 35, "right"}};
    head.push_back(Frame(0, y, kW, 11));
    head.push_back(Cell(1, y + 0.5, kW - 2, 5, "[Subject1]", J{{"font", Font(9)}, {"markup", true}}));
    head.push_back(Cell(1, y + 5.5, kW - 2, 5, "[Subject2]", J{{"font", Font(9)}, {"markup", true}}));
    y += 12;
  }
  // The note's block, its headings included: 70.6 mm for the GST note, 81.5 for the plain one.
  const double block = gst ? 70.6 : 81.5;
  // The document band gets what the headings leave: 70.6 - 7.6 = 63 for the GST note and 81.5 -
  // 6.5 = 75 for the plain one. The head fills 57.8 and 69.8 of that, so both designs show a 5.2
  // mm gap above the headings.
  J bands = J::array({Band("document", block - headingH, head, J{{"newPage", false}}), Headings(cols, headingH),
                      Lines(cols), Closing(), ContinuedBand(kW, 7), ResumedBand(kW, 7)});
  // Tahoma replaces the default family of Layout.
  return Layout(gst ? "Credit/Debit Note" : "GST Invoice", Page(297, 9.26, false), bands, "Tahoma");
}

}  // namespace

std::vector<std::pair<std::string, TJson>> NoteLayouts() {
  // Debit and credit notes get equal layouts; the boxed title prints [Invoice], so the wording
  // comes from the data.
  return {{"DBNT", NoteLayout(false)},
          {"CRNT", NoteLayout(false)},
          {"DBNT_GST", NoteLayout(true)},
          {"CRNT_GST", NoteLayout(true)}};
}

}  // namespace tarn::rep::layouts
