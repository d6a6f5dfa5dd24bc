// The bill of the VAT tax mode (VATBILL) and the taka sheets that come with
// the program (Challan_1, Challan_2: the pieces of a sale line in one or two
// column sets of 40 rows), used when the user's layout folder has none.
#include <string>

#include "BillLayouts.h"
#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kW = kA4Width;

J Centred(double size, bool bold = false) { return J{{"align", "center"}, {"font", Font(size, bold)}}; }

// The firm in a column in the middle, its logo at the far left; from y, the
// height taken. taxLine: "GSTIN : [fGSTIN]" and the like.
double FirmHeading(J& items, double y, const std::string& taxLine, double nameSize, bool headingRule) {
  items.push_back(Picture(0, y, 26.3, 24.7, "[LogoFile]", "LogoPrint"));
  const double x = 30, w = kW - 60;
  J name = Cell(x, y, w, 7, "[FirmName]", Centred(nameSize, true));
  items.push_back(headingRule ? HiddenWithoutHeading(name) : name);
  double at = y + 7;
  for (const char* line : {"[fAdd1]", "[fAdd2] [fAdd3]", "[fAdd4] [fAdd5]"}) {
    J cell = Cell(x, at, w, 3.6, line, Centred(7.5));
    items.push_back(headingRule ? HiddenWithoutHeading(cell) : cell);
    at += 3.6;
  }
  items.push_back(Cell(x, at, w, 4, taxLine, Centred(8, true)));
  return at + 4 - y;
}

J VatLayout() {
  J head = J::array();
  head.push_back(Cell(50, 0, kW - 100, 4, "[Title]", Centred(8, true)));
  // The writer gives the TIN and CST numbers with their captions.
  const double firm = FirmHeading(head, 4, "[fTIN]", 16, true);
  head.push_back(Cell(kW - 45, 4 + firm - 4, 45, 4, "[Original]", J{{"align", "right"}, {"font", Font(8, true)}}));
  double y = 4 + firm + 1;
  head.push_back(Cell(0, y, kW, 7, "[Invoice]", Centred(14, true)));
  y += 8;
  const double split = 120;
  head.push_back(Frame(0, y, split, 20));
  head.push_back(Frame(split, y, kW - split, 20));
  J party = CaptionRows({{"Name", "[Party]", 4, true},
                         {"Address", "[Add1] [Add2] [Add3] [Add4]", 8},
                         {"TIN", "[TIN]", 4},
                         {"State", "[State]", 4}},
                        0, y + 0.2, 16, split - 20, 7.5);
  party[5]["wrap"] = true;
  Append(head, party);
  Append(head, CaptionRows({{"Invoice No.", "[InvNo]", 4.5, true}, {"Invoice Date", "[InvDate]", 4.5, true}},
                           split, y + 0.2, 20, kW - split - 24, 7.5));
  y += 20.5;

  struct TCell {
    const char* heading;
    const char* key;
    double w;
    const char* align;
  };
  const TCell cols[] = {{"SN", "SrNo1", 4.9, "center"},        {"Description", "ItemName", 85.7, "left"},
                        {"HSN Code", "HSN", 18.8, "center"},   {"Unit", "Unit", 15.6, "center"},
                        {"Quantity", "Qty", 21.8, "right"},    {"Rate", "Rate", 21.8, "right"},
                        {"Taxable Amount", "Amt", 21.8, "right"}};
  J heading = J::array(), rows = J::array();
  double x = 0, rateX = 0;
  for (const TCell& c : cols) {
    heading.push_back(Cell(x, 0, c.w, 7, c.heading,
                           J{{"align", "center"}, {"wrap", true}, {"border", "all"}, {"fill", kGrey},
                             {"font", Font(7.5, true)}}));
    J more{{"align", c.align}, {"border", "left right"}, {"font", Font(7.5)}};
    if (std::string(c.key) == "ItemName") more["markup"] = true;
    rows.push_back(Cell(x, 0, c.w, 4.5, std::string("[") + c.key + "]", more));
    if (std::string(c.key) == "Rate") rateX = x;
    x += c.w;
  }
  // The writer's labels (additions, VAT, CST, round off) stand next to their
  // amount, right-aligned over the unit, quantity and rate of their empty row.
  const double labelX = rateX - 21.8 - 15.6;
  rows.push_back(Cell(labelX, 0, rateX + 21.8 - labelX, 4.5, "[ItemName1]", J{{"align", "right"}, {"font", Font(7.5)}}));

  J closing = J::array();
  const double quantityX = 4.9 + 85.7 + 18.8 + 15.6;
  closing.push_back(Cell(0, 0, quantityX, 5, "Total", J{{"align", "right"}, {"border", "all"}, {"font", Font(8, true)}}));
  closing.push_back(Cell(quantityX, 0, 21.8, 5, "[TotQty]", J{{"align", "right"}, {"border", "all"}, {"font", Font(8, true)}}));
  closing.push_back(Frame(quantityX + 21.8, 0, kW - quantityX - 21.8, 5));
  const double left = kW * 0.63;
  closing.push_back(Cell(0, 5, left, 6, "[InWords]", J{{"font", Font(7, true)}, {"wrap", true}, {"border", "all"}}));
  closing.push_back(Cell(left, 5, (kW - left) * 0.55, 6, "** Net Bill Amount **",
                         J{{"font", Font(9, true)}, {"fill", kPaleBlue}, {"border", "top bottom left"}}));
  closing.push_back(Cell(left + (kW - left) * 0.55, 5, (kW - left) * 0.45, 6, "[NetAmt]",
                         J{{"font", Font(9, true)}, {"fill", kPaleBlue}, {"align", "right"}, {"border", "top bottom right"}}));
  closing.push_back(Frame(0, 11, left, 14));
  for (int b = 1; b <= 3; ++b)
    closing.push_back(Cell(0.5, 11.5 + (b - 1) * 4, left - 1, 4, "[Bank" + std::to_string(b) + "]",
                           J{{"font", Font(7, b == 1)}, {"markup", true}}));
  closing.push_back(Frame(left, 11, kW - left, 14));
  closing.push_back(Cell(left, 11.5, kW - left, 4, "[ForName]", Centred(8, true)));
  closing.push_back(Cell(left, 21, kW - left, 4, "Authorised Signatory", Centred(7, true)));
  closing.push_back(Cell(0, 25.5, kW, 3.5, "Terms & Conditions :-", J{{"font", Font(7, true)}}));
  for (int t = 1; t <= 5; ++t)
    closing.push_back(Cell(0, 29 + (t - 1) * 3, kW, 3, "[Terms" + std::to_string(t) + "]", J{{"font", Font(7)}}));

  // One bill fills its page: the totals stand at its foot, the columns run down to them.
  J bands = J::array({Band("document", y, head), Band("header", 7, heading), Band("rows", 4.5, rows, J{{"dataset", "dtl_Bill"}}),
                      Band("block", 44, closing, J{{"atFoot", true}}), ContinuedBand(kW, 7), ResumedBand(kW, 7),
                      PageNumberFooter(kW)});
  return Layout("Invoice", Page(297, 9.26, false), bands, "Tahoma");
}

// ---- The taka sheet ----

// A box of the five terms lines (under a caption when there is one) beside
// the signatory's box, 20 mm high from y.
void TermsAndSignatory(J& items, double y, const char* caption, double signatoryFont) {
  const double left = kW * 0.6, textY = *caption ? y + 4 : y + 0.5;
  items.push_back(Frame(0, y, left, 20));
  if (*caption) items.push_back(Cell(0.5, y + 0.5, left - 1, 3.5, caption, J{{"font", Font(7, true)}}));
  items.push_back(Cell(0.5, textY, left - 1, y + 20 - textY - 0.5, "",
                       J{{"text", J::array({"[Terms1]", "[Terms2]", "[Terms3]", "[Terms4]", "[Terms5]"})},
                         {"font", Font(7)}, {"valign", "top"}}));
  items.push_back(Frame(left, y, kW - left, 20));
  items.push_back(Cell(left, y + 0.5, kW - left, 4, "[ForName]", Centred(8, true)));
  items.push_back(Picture(left + (kW - left) / 2 - 15, y + 4.5, 30, 10, "[SignFile]", "SignPrint"));
  items.push_back(Cell(left, y + 16, kW - left, 4, "Authorised Signatory", Centred(signatoryFont, true)));
}

J ChallanLayout(int sets) {
  J head = J::array();
  head.push_back(Cell(kW - 50, 0, 50, 4, "[PageNo]", J{{"align", "right"}, {"font", Font(7.5)}}));
  const double firm = FirmHeading(head, 0, "[fGSTIN]", 14, true);
  double y = firm + 1;
  head.push_back(Cell(0, y, kW, 6, "TAKA CHALLAN", J{{"align", "center"}, {"font", Font(11, true)}, {"border", "top bottom"}}));
  y += 6.5;
  const double split = 110, h = 26;
  head.push_back(Frame(0, y, split, h));
  head.push_back(Frame(split, y, kW - split, h));
  head.push_back(Cell(1, y + 0.5, split - 2, 4.5, "M/s. [Party]", J{{"font", Font(9, true)}}));
  head.push_back(Cell(1, y + 5, split - 2, 16, kPartyAddress, J{{"font", Font(7.5)}, {"valign", "top"}}));
  head.push_back(Cell(1, y + 21.5, split - 2, 4, "GSTIN : [GSTIN]", J{{"font", Font(7.5, true)}}));
  Append(head, CaptionRows({{"Challan No.", "[InvNo]", 4, true},
                            {"Date", "[InvDate]", 4, true},
                            {"Item", "[ItemName]", 4, true},
                            {"Broker", "[Broker]", 4}},
                           split, y + 0.5, 18, kW - split - 22, 7.5));
  for (int k = 1; k <= 2; ++k) {
    const std::string n = std::to_string(k);
    head.push_back(Cell(split + 0.5, y + 16.5 + (k - 1) * 4, kW - split - 1, 4,
                        "[ExCol" + n + "a] [ExCol" + n + "b]", J{{"font", Font(7.5)}}));
  }
  y += h + 1;

  const double setW = kW / sets;
  struct TCell {
    const char* heading;
    const char* key;
    double share;
    const char* align;
  };
  const TCell cols[] = {{"Sr.", "SrNo", 0.12, "center"},   {"Lot No.", "LotNo", 0.25, "left"},
                        {"Box No.", "BoxNo", 0.22, "left"}, {"Cheese", "Cheese", 0.18, "right"},
                        {"Weight", "Weight", 0.23, "right"}};
  J heading = J::array(), rows = J::array();
  for (int s = 1; s <= sets; ++s) {
    double x = (s - 1) * setW;
    for (const TCell& c : cols) {
      const double w = setW * c.share;
      heading.push_back(Cell(x, 0, w, 5, c.heading,
                             J{{"align", "center"}, {"border", "all"}, {"fill", kGrey}, {"font", Font(8, true)}}));
      rows.push_back(Cell(x, 0, w, 4.2, "[" + std::string(c.key) + std::to_string(s) + "]",
                          J{{"align", c.align}, {"border", "left right"}, {"font", Font(8)}}));
      x += w;
    }
  }

  J closing = J::array();
  closing.push_back(Cell(0, 0, kW / 2, 5.5, "Total Taka : [TotalTaka]", J{{"font", Font(9, true)}, {"border", "all"}}));
  closing.push_back(Cell(kW / 2, 0, kW / 2, 5.5, "Total Weight : [TotalMeter]",
                         J{{"align", "right"}, {"font", Font(9, true)}, {"border", "all"}}));
  TermsAndSignatory(closing, 5.5, "Terms & Conditions :-", 7);

  J bands = J::array({Band("document", y, head), Band("header", 5, heading),
                      Band("rows", 4.2, rows, J{{"dataset", "dtl_Bill"}}), Band("block", 26, closing)});
  return Layout("Taka Challan", Page(297, 8, false), bands, "Tahoma");
}

// ---- The process challans: takas five pairs to a row, or jari lots two groups to a row ----

// Adds a test each item is printed under to the item's own.
J Under(J items, const J& test) {
  for (auto& item : items)
    item["visible"] = item.contains("visible") ? J{{"all", J::array({item["visible"], test})}} : test;
  return items;
}

J ProcessChallanLayout(double paperHeight, double margin, bool jari) {
  // A taka challan's line that takes more than a page has its pages numbered;
  // every page but the last is marked continued.
  const J continued = Is("Continued", "True");
  J head = J::array();
  head.push_back(Cell(kW - 50, 0, 50, 4, "[PageNo]", J{{"align", "right"}, {"font", Font(7.5)}}));
  const double firm = FirmHeading(head, 0, "[fGSTIN]", 16, true);
  double y = firm + 1;
  // The sheet block, its column headings included, is 66.7 mm high: the two
  // boxes take what the heading and the column headings leave.
  constexpr double kSheetBlock = 66.7, kHeadings = 5;
  // The party's box: its caption, the name, the address on three lines, the
  // GSTIN, the quality and the broker, each row under the one before.
  const double split = 110, h = kSheetBlock - kHeadings - y - 1;
  head.push_back(Frame(0, y, split, h));
  head.push_back(Frame(split, y, kW - split, h));
  head.push_back(Cell(1, y + 0.5, split - 2, 4.5, "CHALLAN", J{{"font", Font(9, true)}}));
  Append(head, CaptionRows({{"Name", "[Party]", 4, true},
                            {"Address", "[Add1] [Add2]\n[Add3] [Add4]\n[Add5]", 12, true},
                            {"GSTIN", "[GSTIN]", 4, true},
                            {"Quality", "[ItemName]", 4, true},
                            {"Broker", "[Broker]", 4, true}},
                           0, y + 5, 16, split - 18, 8));
  Append(head, CaptionRows({{"Challan No.", "[InvNo]", 4, true}, {"Dated", "[InvDate]", 4, true}}, split, y + 0.5, 22,
                           kW - split - 26, 8));
  // The line's totals, on every page of a line that takes several.
  Append(head, CaptionRows({{jari ? "Total Box" : "Total Taka", "[TotalTaka]", 4, true},
                            {jari ? "Total Weight" : "Total Meter", "[TotalMeter]", 4, true}},
                           split, y + 8.5, 22, kW - split - 26, 8));
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    head.push_back(Cell(split + 0.5, y + 17 + (k - 1) * 4, kW - split - 1, 4, "[ExCol" + n + "a] [ExCol" + n + "b]",
                        J{{"font", Font(8)}}));
  }
  y += h + 1;

  struct TCol {
    const char* heading;
    const char* key;
    double share;
    const char* align;
  };
  const std::vector<TCol> taka = {{"Taka No.", "Taka", 0.45, "left"}, {"Meter", "Meter", 0.55, "right"}};
  const std::vector<TCol> lots = {{"SrNo", "SrNo", 0.14, "right"},   {"Lot No.", "LotNo", 0.24, "center"},
                                  {"Box No.", "BoxNo", 0.2, "right"}, {"Cheese", "Cheese", 0.18, "right"},
                                  {"Net Weight", "Weight", 0.24, "right"}};
  const int sets = jari ? 2 : 5;
  const double setW = kW / sets;
  J heading = J::array(), rows = J::array();
  for (int s = 1; s <= sets; ++s) {
    double x = (s - 1) * setW;
    for (const TCol& c : jari ? lots : taka) {
      const double w = setW * c.share;
      heading.push_back(Cell(x, 0, w, 5, c.heading, J{{"align", "center"}, {"border", "all"}, {"font", Font(8, true)}}));
      rows.push_back(Cell(x, 0, w, 4.5, "[" + std::string(c.key) + std::to_string(s) + "]",
                          J{{"align", c.align}, {"border", "left right"}, {"font", Font(8)}}));
      x += w;
    }
  }

  J closing = J::array();
  J more = J::object();
  if (jari) {
    TermsAndSignatory(closing, 0, "", 8);
  } else {
    // The terms and the signatory close the line's last page; the pages before say it goes on.
    J terms = J::array();
    TermsAndSignatory(terms, 0, "", 8);
    Append(closing, Under(terms, IsNot("Continued", "True")));
    closing.push_back(Cell(0, 0, kW, 5, "Continued on next page ...",
                           J{{"align", "right"}, {"font", J{{"size", 8}, {"italic", true}}}, {"border", "top"},
                             {"visible", continued}}));
    more["when"] = J::array({J{{"if", continued}, {"height", 5}}});
  }

  // Sheets follow one another without a page break.
  J bands = J::array({Band("document", y, head, J{{"newPage", false}}), Band("header", kHeadings, heading),
                      Band("rows", 4.5, rows, J{{"dataset", "dtl_Bill"}}), Band("block", 20.4, closing, more)});
  return Layout(jari ? "Challan" : "Invoice", Page(paperHeight, margin, false), bands, "Tahoma");
}

}  // namespace

std::vector<std::pair<std::string, TJson>> VatAndChallanLayouts() {
  return {{"VATBILL", VatLayout()}, {"Challan_1", ChallanLayout(1)}, {"Challan_2", ChallanLayout(2)},
          {"TAKA_CHALLAN", ProcessChallanLayout(158.75, 7.94, false)},
          {"TAKA_CHALLAN_FULL", ProcessChallanLayout(297, 9.79, false)},
          {"JARI_CHALLAN_FULL", ProcessChallanLayout(297, 9.79, true)}};
}

}  // namespace tarn::rep::layouts
