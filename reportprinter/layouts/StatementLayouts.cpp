// The statements share one frame: the firm's heading on every page, one group
// (a day, an account) after another with its own heading, rows and total, and
// the page number at the foot. The two-column statements print their credit
// and debit lists side by side, each amount followed by its particulars.
#include "StatementLayouts.h"

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

// A4 portrait less the statements' margins.
constexpr double kLeft = 18.52, kRight = 7.94, kTopBottom = 13.23;
// With the margins above this is 210 - 18.52 - 7.94 = 183.54 mm. Positions in the bands count from
// the left margin, so 0 to kWidth spans the printable width.
constexpr double kWidth = 210 - kLeft - kRight;
constexpr double kHalf = kWidth / 2;
constexpr double kAmountW = 24, kGap = 2, kRowH = 4.6;
const char* const kRowGrey = "#808080";

J StatementPage() {
  return J{{"width", 210}, {"height", 297}, {"left", kLeft}, {"top", kTopBottom}, {"right", kRight},
           {"bottom", kTopBottom}};
}

// The size is set after Layout has built the object, so whatever else Layout puts under "font"
// stays as it is. Cells that carry a font of their own state their own size.
J Statement(const std::string& title, J bands) {
  J layout = Layout(title, StatementPage(), std::move(bands));
  layout["font"]["size"] = 9;
  return layout;
}

// The keys of more are written last, so they win over the defaults: a caller can add "visible" or
// even replace a coordinate. The height of 0 makes the rule horizontal.
J Line(double x, double y, double w, const J& more = J::object()) {
  J j{{"type", "line"}, {"x", x}, {"y", y}, {"w", w}, {"h", 0}};
  for (const auto& [k, v] : more.items()) j[k] = v;
  return j;
}

// The firm's name, address and GST number, centred; boxed, or for the letter between two rules.
J FirmHeading(bool boxed) {
  // Everything stacks without overlap: the name ends at 8, the four address lines start at 8, 12,
  // 16 and 20, and the GST number runs from 24 to 29. The frame or lower rule at 30 closes the
  // heading, and the band's 32 leaves 2 mm before what follows.
  J items = J::array();
  items.push_back(Cell(0, 1, kWidth, 7, "[mst_Main.FirmName]", {{"align", "center"}, {"font", Font(14, true)}}));
  // The fields are numbered from 1 and the positions from 0, hence i - 1: Address3 prints at 8 + 4
  // * 2 = 16.
  for (int i = 1; i <= 4; ++i)
    items.push_back(Cell(0, 8 + 4 * (i - 1), kWidth, 4, "[mst_Main.Address" + std::to_string(i) + "]",
                         {{"align", "center"}, {"font", Font(8)}}));
  items.push_back(Cell(0, 24, kWidth, 5, "[mst_Main.GSTIN]", {{"align", "center"}, {"font", Font(9, true)}}));
  if (boxed) {
    items.push_back(Frame(0, 0, kWidth, 30));
  } else {
    items.push_back(Line(0, 0, kWidth));
    items.push_back(Line(0, 30, kWidth));
  }
  return Band("pageHeader", 32, items);
}

// Without numbering the foot still takes a band, 6 mm high, with a single rule in it. The width is
// a parameter because LedgerStatementLayout has wider paper between its margins than kWidth.
J PageFooter(bool numbered, double width = kWidth) {
  return numbered ? PageNumberFooter(width) : Band("pageFooter", 6, J::array({Line(0, 1, width)}));
}

// A condition on the row's RowID, used both for "when" styles and for "visible". It holds a key
// and a value only, so the same condition can serve either list.
J RowIs(const char* value) { return J{{"key", "RowID"}, {"equals", value}}; }

// The headings of the two lists, between rules; repeated on every page the lists go on to.
J SideHeadings() {
  // The whole style object is shared by the four captions; the amount's caption gets its right
  // alignment afterwards, so that it stands over the right-aligned figures.
  const J bold{{"font", Font(9, true)}};
  J items = J::array();
  for (int side = 0; side < 2; ++side) {
    // Side 0 starts at 0 and side 1 at 91.77. On the right the amount runs to 115.77, and the
    // particulars start at 117.77 and end at 183.54, the right margin. SideRows and SideTotals use
    // the same sums, so a change to one must be made in all three.
    const double x = side * kHalf;
    J amount = Cell(x, 0.5, kAmountW, 4.5, side == 0 ? "[mst_Main.L_Head1]" : "[mst_Main.R_Head1]", bold);
    amount["align"] = "right";
    items.push_back(amount);
    items.push_back(Cell(x + kAmountW + kGap, 0.5, kHalf - kAmountW - kGap, 4.5, "PARTICULARS", bold));
  }
  // The rules lie at the top and at 5.5, around captions that run from 0.5 to 5, and inside the
  // band's height of 6.
  items.push_back(Line(0, 0, kWidth));
  items.push_back(Line(0, 5.5, kWidth));
  return Band("header", 6, items);
}

// One row of each list side by side: the amount right-aligned, then its
// particulars; "B" prints both bold, "T" draws a rule above the amount.
J SideRows() {
  J items = J::array();
  for (int side = 0; side < 2; ++side) {
    const double x = side * kHalf;
    // Only the bold attribute is named here, not a size, so the rule does not set one for the rows
    // it matches.
    const J boldWhenB = J::array({{{"if", RowIs("B")}, {"font", {{"bold", true}}}}});
    J amount = Cell(x, 0, kAmountW, kRowH, "[Amt]", {{"align", "right"}, {"valign", "top"}, {"when", boldWhenB}});
    // A long description takes the lines it needs, and its row grows with it.
    J desc = Cell(x + kAmountW + kGap, 0, kHalf - kAmountW - kGap, kRowH, "[Desc]",
                  {{"valign", "top"}, {"grow", true}, {"when", boldWhenB}});
    // The rule is an item in every row but shows only where RowID is "T". At 0.2 it sits just
    // under the row's top edge, across the amount column and not the particulars.
    J rule = Line(x, 0.2, kAmountW, {{"visible", RowIs("T")}});
    // Both halves name the same fields, [Amt], [Desc] and RowID, so this flag is what ties the
    // right half to the band's second list. The rule needs it too, since its condition reads
    // RowID. It is set before the pushes below, which take the items as they stand.
    if (side == 1)
      for (J* item : {&amount, &desc, &rule}) (*item)["beside"] = true;
    items.push_back(amount);
    items.push_back(desc);
    items.push_back(rule);
  }
  // The left half belongs to dtl_Credit and the right half to dtl_Debit, named as the band's
  // "beside" list.
  return Band("rows", kRowH, items, J{{"dataset", "dtl_Credit"}, {"beside", "dtl_Debit"}});
}

// The group's total under both amount columns, bold, between rules.
J SideTotals(const char* group) {
  // Both sides print the one field, for example [grp_Day.gTotal], and differ only in position. The
  // group's name must match the data's, as it is pasted into the field as text.
  J items = J::array();
  for (int side = 0; side < 2; ++side)
    items.push_back(Cell(side * kHalf, 1, kAmountW, 5, std::string("[") + group + ".gTotal]",
                         {{"align", "right"}, {"border", "top bottom"}, {"font", Font(9, true)}}));
  return Band("block", 8, items);
}

// A group's caption line: its name at the left, the period at the right.
J NameAndPeriod(double y, const char* left, const char* right) {
  return J::array({Cell(0, y, kWidth * 0.6, 5, left, {{"font", Font(9, true)}}),
                   Cell(kWidth * 0.6, y, kWidth * 0.4, 5, right, {{"align", "right"}, {"font", Font(9, true)}})});
}

}  // namespace

// The order of the bands is the order of printing within a day: caption, column headings, rows,
// total. With "newPage" false a new day follows on the same page instead of starting another.
TJson DaybookLayout() {
  const J group = Band("document", 7, NameAndPeriod(1, "[GroupName]", "[Period]"), J{{"newPage", false}});
  return Statement("Daybook", J::array({FirmHeading(true), group, SideHeadings(), SideRows(),
                                        SideTotals("grp_Day"), PageFooter(true)}));
}

TJson LedgerLayout() {
  // The caption line fills 1 to 6, and the mobile number and agent go directly below it, from 6 to
  // 10.5. That is why the band is 12 high where the day book's is 7.
  J items = NameAndPeriod(1, "[GroupName]", "[Period]");
  Append(items, J::array({Cell(0, 6, kWidth * 0.6, 4.5, "[Mobile]"),
                          Cell(kWidth * 0.6, 6, kWidth * 0.4, 4.5, "[AgentName]", {{"align", "right"}})}));
  // One account after another, as the day book's days.
  const J group = Band("document", 12, items, J{{"newPage", false}});
  // Apart from the taller caption, this is the day book's frame with the total taken from
  // grp_Account.
  return Statement("Ledger (V)", J::array({FirmHeading(true), group, SideHeadings(), SideRows(),
                                           SideTotals("grp_Account"), PageFooter(true)}));
}

TJson LedgerOneColumnLayout() {
  // One entry per column; the heading cell and the row cell are both made from it, so caption,
  // width and alignment can't drift apart. The key is the field's name without its brackets.
  struct TCol {
    const char *heading, *key;
    double w;
    const char* align;
  };
  // The account name takes what the others leave. They use 20 + 13 + 22 + 20 + 20 + 22 = 117, so
  // it gets 183.54 - 117 = 66.54. A change to any fixed width must be carried into the 117, or the
  // table no longer ends at the right margin.
  const TCol columns[] = {{"Date", "Date", 20, "left"},       {"Type", "Type", 13, "left"},
                          {"Doc.No.", "DocNo", 22, "left"},   {"Account Name", "AcName", kWidth - 117, "left"},
                          {"Credit", "Credit", 20, "right"},  {"Debit", "Debit", 20, "right"},
                          {"Balance", "Balance", 22, "right"}};
  J heading = J::array(), row = J::array();
  double x = 0, balanceX = 0;
  for (const TCol& c : columns) {
    heading.push_back(Cell(x, 0, c.w, 5.5, c.heading,
                           {{"align", c.align}, {"border", "all"}, {"font", Font(9, true)}}));
    // Rows have side borders only, so the columns run down as unbroken vertical lines; the rule at
    // the top of the total's band closes them below.
    J cell = Cell(x, 0, c.w, kRowH, std::string("[") + c.key + "]",
                  {{"align", c.align}, {"valign", "top"}, {"border", "left right"}});
    // A remark prints as a grey line of its own; a long name or remark takes
    // the lines it needs, and every cell of its row grows with it.
    if (std::string(c.key) == "AcName") {
      cell["when"] = J::array({{{"if", RowIs("X")}, {"color", kRowGrey}}});
      cell["grow"] = true;
    }
    // Taken before x moves on, so it is the left edge of the Balance column, 161.54, where the
    // group's total is to stand.
    if (std::string(c.key) == "Balance") balanceX = x;
    row.push_back(cell);
    x += c.w;
  }
  J items = NameAndPeriod(1, "[GroupName]", "[Period]");
  Append(items, J::array({Cell(0, 6, kWidth, 4.5, "[CityName]"), Cell(0, 10.5, kWidth * 0.6, 4.5, "[Mobile]"),
                          Cell(kWidth * 0.6, 10.5, kWidth * 0.4, 4.5, "[AgentName]", {{"align", "right"}})}));
  const J group = Band("document", 16, items, J{{"newPage", false}});  // one account after another
  // The total spans from the Balance column to the right margin, 22 mm. It equals that column's
  // width only as long as Balance is the last column.
  const J total = Band("block", 7, J::array({Line(0, 0, kWidth),
                                             Cell(balanceX, 0.5, kWidth - balanceX, 5, "[grp_Account.gTotal]",
                                                  {{"align", "right"}, {"font", Font(9, true)}})}));
  // Credit and debit are columns of the same row here, so the band names one dataset and no
  // "beside" list.
  return Statement("Ledger (H)", J::array({FirmHeading(true), group, Band("header", 5.5, heading),
                                           Band("rows", kRowH, row, J{{"dataset", "dtl_Credit"}}), total,
                                           PageFooter(true)}));
}

TJson LedgerConfirmationLayout() {
  // The letter: the party's address, the balance and its date, then the entries.
  J letter = J::array({Cell(0, 2, kWidth, 5, "To,")});
  const char* const address[] = {"[PartyName]", "[Address1]", "[Address2]", "[CityName]", "[Mobile]", "[GST]"};
  // y is the running position down the letter. The six address lines take it from 7 to 37, the gap
  // below puts "Dear Sir," at 42, and the paragraph starts at 52.
  double y = 7;
  for (const char* line : address) {
    letter.push_back(Cell(0, y, kWidth, 5, line, {{"font", Font(9, true)}}));
    y += 5;
  }
  y += 5;
  letter.push_back(Cell(0, y, kWidth, 5, "Dear Sir,"));
  y += 10;
  // The markup flag goes with the <b> tags around the two fields, and wrapping lets the sentence
  // use the cell's 10 mm of height, about two lines.
  letter.push_back(Cell(0, y, kWidth, 10,
                        "With due respect, we have to inform you that in your books of account amount of Rs. "
                        "<b>[CF]</b> has been lying with you as on date <b>[AsOn]</b> Detail is as par following "
                        "Date :",
                        {{"markup", true}, {"wrap", true}, {"valign", "top"}}));
  // The paragraph is 10 high, so this leaves 1 mm before the period. A longer text needs a taller
  // cell and an equally larger step here.
  y += 11;
  letter.push_back(Cell(0, y, kWidth, 5, "[mst_Main.Period]", {{"font", Font(9, true)}}));
  // y ends at 69 and becomes the band's height, so the band grows by itself when a line is added
  // above with its step.
  y += 6;
  const J group = Band("document", y, letter);  // every account's letter on a page of its own

  // These positions count from the top of the closing band. The gap from 23 to 38 between the
  // firm's name and the signatory's leaves room to sign, and the last line ends at 47.5, inside
  // the band's 48.
  J closing = J::array({Line(0, 1, kWidth),
                        Cell(0, 3, kWidth, 5,
                             "Kindly confirm the above statement and send the acceptance letter as early as posible."),
                        Cell(0, 13, kWidth, 5, "Your's Faithfully"),
                        Cell(0, 18, kWidth, 5, "[mst_Main.SignByFirm]", {{"font", Font(9, true)}}),
                        Cell(0, 38, kWidth, 5, "[mst_Main.SignByName]", {{"font", Font(9, true)}}),
                        Cell(0, 43, kWidth, 4.5, "[mst_Main.SignByDesg]",
                             {{"font", {{"size", 8}, {"italic", true}}}})});
  // The closing is a "block", like the totals before it, and not a "summary" as in the VAT report,
  // which prints once after the last group. The heading uses rules instead of a box, and the foot
  // has a rule without a page number.
  return Statement("Account Confirmation Statement",
                   J::array({FirmHeading(false), group, SideHeadings(), SideRows(), SideTotals("grp_Account"),
                             Band("block", 48, closing), PageFooter(false)}));
}

TJson LedgerStatementLayout() {
  // A4 portrait with even margins; the columns of the period's rows.
  constexpr double margin = 7.94, width = 210 - 2 * margin, rowH = 4.9;
  const char *blue = "#0000FF", *green = "#CCFFCC";
  struct TCol {
    const char *heading, *key;
    double w;
    const char* align;
  };
  // A width of 0 marks the column that takes the rest of the page; the loop below replaces it with
  // particularsW. Only one column may have it, as each would get the whole remainder.
  const TCol columns[] = {{"Date", "Date", 20.4, "left"},      {"Type", "Type", 12.7, "left"},
                          {"Particulars", "Description", 0, "left"}, {"Credit", "Credit", 22.2, "right"},
                          {"Debit", "Debit", 22.2, "right"},   {"Balance", "Balance", 22.2, "right"}};
  // The narrow column for [DrCr] stands apart from the table, with a gap of 0.9 before it. It is
  // not in the list of columns, so its width must be counted separately.
  constexpr double spacer = 0.9, sideW = 6.9;
  // The sum is 0.9 + 6.9 + 20.4 + 12.7 + 3 * 22.2 = 107.5, the Particulars column adding 0, which
  // leaves 86.62 for the particulars.
  double fixed = spacer + sideW;
  for (const TCol& c : columns) fixed += c.w;
  const double particularsW = width - fixed;
  const J boldItalic{{"size", 9}, {"bold", true}, {"italic", true}};

  // The firm on every page: its name on grey, its address boxed, then the
  // report's name and the period.
  J head = J::array({Cell(0, 0, width, 8.2, "[mst_Main.FirmName]",
                          {{"align", "center"}, {"valign", "center"}, {"fill", "#CCCCCC"}, {"border", "all"},
                           {"font", Font(16, true)}}),
                     Frame(0, 8.7, width, 18.6)});
  // The lines start at 9.2, 12.7, 16.2 and 19.7, so the PAN line at 23.2 follows as a fifth and
  // ends at 26.7, inside the box that closes at 27.3.
  for (int i = 1; i <= 4; ++i)
    head.push_back(Cell(0, 9.2 + 3.5 * (i - 1), width, 3.5, "[mst_Main.Address" + std::to_string(i) + "]",
                        {{"align", "center"}, {"font", {{"size", 8}, {"bold", true}, {"italic", true}}}}));
  head.push_back(Cell(0, 23.2, width, 3.5, "[mst_Main.PANLine]",
                      {{"align", "center"}, {"font", {{"size", 8}, {"bold", true}, {"italic", true}}}}));
  // The logo at the box's left edge, when the firm prints one.
  head.push_back(Picture(0.2, 9.15, 21.4, 17.7, "[mst_Main.LogoFile]", "mst_Main.LogoPrint"));
  // This box starts where the address box ends, at 27.3, and holds the report's name and the
  // period in two equal halves. It ends at 32.7, within the band's 34.
  head.push_back(Frame(0, 27.3, width, 5.4));
  head.push_back(Cell(0, 27.3, width / 2, 5.4, "LEDGER REPORT",
                      {{"valign", "center"}, {"color", "#FF0000"}, {"font", Font(9, true)}}));
  head.push_back(Cell(width / 2, 27.3, width / 2, 5.4, "[mst_Main.Period]",
                      {{"align", "right"}, {"valign", "center"}, {"color", "#800000"}, {"font", Font(9, true)}}));

  J captions = J::array(), row = J::array(), closing = J::array();
  double x = 0, creditX = 0;
  for (const TCol& c : columns) {
    const double w = c.w > 0 ? c.w : particularsW;
    const bool balance = std::string(c.key) == "Balance";
    // The caption of Balance also covers the gap and the [DrCr] column, 22.2 + 0.9 + 6.9 = 30 mm,
    // since that column has no caption of its own.
    captions.push_back(Cell(x, 0, balance ? w + spacer + sideW : w, 5, c.heading,
                            {{"align", "center"}, {"border", "all"}, {"fill", "#C0C0C0"}, {"font", boldItalic}}));
    J cell = Cell(x, 0, w, rowH, std::string("[") + c.key + "]",
                  {{"align", c.align}, {"valign", "top"}, {"border", "all"}, {"lineWidth", 0.1}});
    if (std::string(c.key) == "Description") {
      cell["markup"] = true;
      cell["grow"] = true;
    }
    row.push_back(cell);
    // Remembered for the closing line: 20.4 + 12.7 + 86.62 = 119.72, so its label covers the first
    // three columns and its figures start under Credit.
    if (std::string(c.key) == "Credit") creditX = x;
    x += w;
  }
  // After the loop x is the right edge of Balance, 186.32. With the gap and 6.9 of width this cell
  // ends at 194.12, exactly the right margin.
  row.push_back(Cell(x + spacer, 0, sideW, rowH, "[DrCr]", {{"valign", "top"}, {"border", "all"}, {"lineWidth", 0.1}}));

  const J amountFont{{"size", 9}, {"bold", true}, {"color", blue}};
  closing.push_back(Cell(0, 0, creditX, rowH, "* Closing Balance *",
                         {{"align", "right"}, {"color", blue}, {"font", boldItalic}}));
  double at = creditX;
  // The three totals stand under Credit, Debit and Balance in that order. The 22.2 repeats the
  // width those columns have in the table above, so both must change together.
  for (const char* total : {"[grp_Account.gCredit]", "[grp_Account.gDebit]", "[grp_Account.gBalance]"}) {
    closing.push_back(Cell(at, 0, 22.2, rowH, total,
                           {{"align", "right"}, {"fill", green}, {"border", "all"}, {"color", blue},
                            {"font", Font(9, true)}}));
    at += 22.2;
  }
  closing.push_back(Cell(at + spacer, 0, sideW, rowH, "[grp_Account.gDrCr]",
                         {{"fill", green}, {"border", "all"}, {"color", blue}, {"font", Font(9, true)}}));

  const J account = Band("document", 6,
                         J::array({Cell(0, 0.5, width, 5, "[PartyName]", {{"color", blue}, {"font", boldItalic}})}),
                         J{{"newPage", false}, {"keepTogether", true}});
  // Layout is called directly because Statement would bring the other margins; the font size that
  // Statement sets is therefore set again below.
  J layout = Layout("Ledger Report",
                    J{{"width", 210}, {"height", 297}, {"left", margin}, {"top", margin}, {"right", margin},
                      {"bottom", margin}},
                    J::array({Band("pageHeader", 34, head), account, Band("header", 5, captions),
                              Band("rows", rowH, row, J{{"dataset", "dtl_Credit"}}), Band("block", rowH + 2, closing),
                              // With no account to list the page still prints, its heading alone.
                              Band("summary", 0, J::array()), PageFooter(true, width)}));
  layout["font"]["size"] = 9;
  layout["preview"] = J{{"zoom", 1.5}, {"fileName", "Ledger"}};
  return layout;
}

TJson VATSummaryLayout() {
  // The firm's heading, then the period between rules, on every page.
  J head = FirmHeading(true);
  // FirmHeading returns a finished band 32 high whose box ends at 30. The period and its two rules
  // are added at 31 to 37, so the height is raised to 38 to hold them.
  head["height"] = 38;
  head["items"].push_back(Line(0, 31, kWidth));
  head["items"].push_back(Cell(0, 31.5, kWidth, 5, "VAT Report From [mst_Main.Period_From] To [mst_Main.Period_To]",
                               {{"align", "center"}, {"font", Font(9, true)}}));
  head["items"].push_back(Line(0, 37, kWidth));

  constexpr double amountW = 30, nameW = kWidth - amountW;
  const J bold{{"font", Font(9, true)}};
  const J group = Band("document", 6, J::array({Cell(0, 0.5, kWidth, 5, "[GroupName]", bold)}), J{{"newPage", false}});
  const J headings = Band("header", 5.5, J::array({Cell(0, 0, nameW, 5.5, "Description", {{"border", "all"}, {"font", Font(9, true)}}),
                                                   Cell(nameW, 0, amountW, 5.5, "Amount",
                                                        {{"align", "right"}, {"border", "all"}, {"font", Font(9, true)}})}));
  // A long account name takes the lines it needs; its amount's cell grows with it.
  const J rows = Band("rows", kRowH,
                      J::array({Cell(0, 0, nameW, kRowH, "[AcName]", {{"valign", "top"}, {"grow", true}, {"border", "left right"}}),
                                Cell(nameW, 0, amountW, kRowH, "[Balance]",
                                     {{"align", "right"}, {"valign", "top"}, {"border", "left right"}})}),
                      J{{"dataset", "dtl_Account"}});
  // The rule across the top closes the rows, which have side borders only. The total's cell starts
  // at nameW, 153.54, like the amounts above it.
  const J total = Band("block", 8, J::array({Line(0, 0, kWidth),
                                             Cell(nameW, 1, amountW, 5, "[grp_VAT.gTotal]",
                                                  {{"align", "right"}, {"border", "top bottom"}, {"font", Font(9, true)}})}));

  // The calculation, once after the last group: debit amount and particulars
  // on the left half, credit on the right; rows 1 and 4 name their lines in bold.
  J calc = J::array({Cell(0, 1, kWidth, 5, "VAT Calculation", bold), Line(0, 6.5, kWidth), Line(0, 12, kWidth)});
  // The letters become part of the field names, and index 0 is the left half. The captions below
  // follow the same order.
  const char* const sides[] = {"d", "c"};
  const char* const captions[] = {"Debit", "Credit"};
  // Row by row across both halves.
  for (int side = 0; side < 2; ++side) {
    calc.push_back(Cell(side * kHalf, 7, kAmountW, 5, captions[side], {{"align", "right"}, {"font", Font(9, true)}}));
    calc.push_back(Cell(side * kHalf + kAmountW + kGap, 7, kHalf - kAmountW - kGap, 5, "PARTICULARS", bold));
  }
  for (int row = 1; row <= 4; ++row) {
    // The four lines start at 12.5, 17.5, 22.5 and 27.5 and end at 32.5, just above the totals at
    // 33. A fifth line would run into them, and the band's height of 40 would have to grow as
    // well.
    const double y = 12.5 + (row - 1) * 5;
    for (int side = 0; side < 2; ++side) {
      const double x = side * kHalf;
      // The bracket is left open on purpose: "a]" or "b]" closes it. Row 2 on the left gives
      // [mst_Main.dLine2a] for the amount and [mst_Main.dLine2b] for the particulars.
      const std::string line = std::string("[mst_Main.") + sides[side] + "Line" + std::to_string(row);
      calc.push_back(Cell(x, y, kAmountW, 5, line + "a]", {{"align", "right"}}));
      J particulars = Cell(x + kAmountW + kGap, y, kHalf - kAmountW - kGap, 5, line + "b]");
      if (row == 1 || row == 4) particulars["font"] = Font(9, true);
      calc.push_back(particulars);
    }
  }
  for (int side = 0; side < 2; ++side)
    calc.push_back(Cell(side * kHalf, 33, kAmountW, 5, side == 0 ? "[mst_Main.dTotal]" : "[mst_Main.cTotal]",
                        {{"align", "right"}, {"border", "top bottom"}, {"font", Font(9, true)}}));
  return Statement("VAT Summary", J::array({head, group, headings, rows, total, Band("summary", 40, calc),
                                            PageFooter(true)}));
}

TJson FinalStatementLayout() {
  const J bold{{"font", Font(9, true)}};
  // The styles of the text: "GH" rows red and bold, "T" rows bold, "X" rows grey. The amounts have
  // their own list below, where "GF" and "T" are bold, so a "GF" row stresses its figure and not
  // its text.
  const J red = J::array({{{"if", RowIs("GH")}, {"color", "#FF0000"}, {"font", {{"bold", true}}}},
                          {{"if", RowIs("T")}, {"font", {{"bold", true}}}},
                          {{"if", RowIs("X")}, {"color", kRowGrey}}});
  const J amountRules = J::array({{{"if", RowIs("GF")}, {"font", {{"bold", true}}}},
                                  {{"if", RowIs("T")}, {"font", {{"bold", true}}}}});
  // A frame around every page.
  const J frame = Band("pageHeader", 0, J::array({Frame(0, 0, kWidth, 297 - 2 * kTopBottom)}));

  // The firm, the statement's title, GST number and period, in a box: the
  // main page's heading and the schedules page's.
  J head = J::array();
  head.push_back(Cell(0, 1, kWidth, 7, "[mst_Main.FirmName]", {{"align", "center"}, {"font", Font(14, true)}}));
  for (int i = 1; i <= 4; ++i)
    head.push_back(Cell(0, 8 + 4 * (i - 1), kWidth, 4, "[mst_Main.Address" + std::to_string(i) + "]",
                        {{"align", "center"}, {"font", Font(8)}}));
  // Title, GST number and period share one line. The GST number's cell runs from 30% to 70% of the
  // width, which centres it on the page, and the outer two keep 2 mm off the box.
  head.push_back(Cell(2, 25, kWidth * 0.4, 6, "[mst_Main.Title]", {{"font", Font(12, true)}}));
  head.push_back(Cell(kWidth * 0.3, 25, kWidth * 0.4, 6, "[mst_Main.GSTIN]", {{"align", "center"}, {"font", Font(9, true)}}));
  head.push_back(Cell(kWidth * 0.6, 25, kWidth * 0.4 - 2, 6, "[mst_Main.Period]",
                      {{"align", "right"}, {"font", Font(9, true)}}));
  head.push_back(Frame(0, 0, kWidth, 32));
  // The heading is a "document" band and not a page heading, so only the frame belongs to every
  // page. The same cells go into schedulesPage below, and a change to them shows in both places.
  const J heading = Band("document", 33, head);

  // The columns' captions, boxed; again on every page the lists go on to.
  J captions = J::array();
  for (int side = 0; side < 2; ++side)
    captions.push_back(Cell(side * kHalf, 0, kHalf, 6, side == 0 ? "[mst_Main.L_Head1]" : "[mst_Main.R_Head1]",
                            {{"align", "center"}, {"border", "all"}, {"font", Font(9, true)}}));

  // Each list in its half: the amount, a gap, the text that wraps and grows the row.
  J rows = J::array();
  for (int side = 0; side < 2; ++side) {
    const double x = side * kHalf;
    J amount = Cell(x, 0, kAmountW, kRowH, "[Amt]", {{"align", "right"}, {"valign", "top"}, {"when", amountRules}});
    // The text is 1 mm narrower than its column, so on the right it ends at 182.54 and stays off
    // the frame at 183.54.
    J desc = Cell(x + kAmountW + kGap, 0, kHalf - kAmountW - kGap - 1, kRowH, "[Desc]",
                  {{"valign", "top"}, {"grow", true}, {"when", red}});
    // The rule starts 1 mm in, clear of the frame at the left edge, and is shorter by the same 1
    // mm, so it still ends with the amount column.
    J rule = Line(x + 1, 0.2, kAmountW - 1, {{"visible", RowIs("GF")}});
    if (side == 1)
      for (J* item : {&amount, &desc, &rule}) (*item)["beside"] = true;
    rows.push_back(amount);
    rows.push_back(desc);
    rows.push_back(rule);
  }

  // The box spans both halves. Each side has its own total field here, unlike SideTotals, which
  // prints one field twice.
  J totals = J::array({Frame(0, 0, kWidth, 6)});
  for (int side = 0; side < 2; ++side)
    totals.push_back(Cell(side * kHalf, 0, kAmountW, 6, side == 0 ? "[mst_Main.L_Total]" : "[mst_Main.R_Total]",
                          {{"align", "right"}, {"font", Font(9, true)}}));

  const J italic{{"size", 8}, {"italic", true}};
  // The panel prints only when the data's SignaturePanel equals "Yes". Its cells start at 55% of
  // the width and end 2 mm before the frame.
  const J signature = Band("block", 34,
                           J::array({Line(0, 2, kWidth),
                                     Cell(kWidth * 0.55, 4, kWidth * 0.45 - 2, 5, "[mst_Main.SignByFirm]",
                                          {{"align", "right"}, {"font", Font(9, true)}}),
                                     Cell(kWidth * 0.55, 23, kWidth * 0.45 - 2, 5, "[mst_Main.SignByName]",
                                          {{"align", "right"}, {"font", Font(9, true)}}),
                                     Cell(kWidth * 0.55, 28, kWidth * 0.45 - 2, 4.5, "[mst_Main.SignByDesg]",
                                          {{"align", "right"}, {"font", italic}})}),
                           J{{"visible", J{{"key", "mst_Main.SignaturePanel"}, {"equals", "Yes"}}}});

  // The schedules on pages of their own: the statement's heading once, then
  // each schedule's group, its accounts and its total, kept off the frame.
  const J wanted{{"key", "mst_Main.ScheduleReq"}, {"equals", "Yes"}};
  // Both conditions must hold: schedules are asked for, and grp_Sch has a SrNo. Otherwise the
  // statement would end with a page that carries a heading and no schedule.
  const J schedulesPage =
      Band("block", 33, head,
           J{{"newPage", true},
             {"visible", J{{"all", J::array({wanted, J{{"key", "grp_Sch.SrNo"}, {"empty", false}}})}}}});
  // The table is kept 2 mm off the frame on both sides: names take 183.54 - 4 - 30 = 149.54,
  // amounts start at 151.54 and end at 181.54.
  constexpr double inset = 2, amountW = 30, nameW = kWidth - 2 * inset - amountW, amountX = inset + nameW;
  // This is a "group" over its own dataset, grp_Sch; the captions, the dtl_Sch rows and the total
  // follow it in the layout's list and use the same columns.
  const J schedule = Band("group", 7,
                          J::array({Cell(inset, 1, nameW, 5, "[GroupName]", bold),
                                    Cell(amountX, 1, amountW, 5, "[Schedule]", {{"align", "right"}, {"font", Font(9, true)}})}),
                          J{{"dataset", "grp_Sch"}, {"visible", wanted}});
  const J schCaptions = Band("header", 5.5, J::array({Cell(inset, 0, nameW, 5.5, "Description", {{"border", "all"}, {"font", Font(9, true)}}),
                                                      Cell(amountX, 0, amountW, 5.5, "Amount",
                                                           {{"align", "right"}, {"border", "all"}, {"font", Font(9, true)}})}));
  const J schRows = Band("rows", kRowH,
                         J::array({Cell(inset, 0, nameW, kRowH, "[Description]", {{"valign", "top"}, {"grow", true}}),
                                   Cell(amountX, 0, amountW, kRowH, "[Amount]", {{"align", "right"}, {"valign", "top"}})}),
                         J{{"dataset", "dtl_Sch"}});
  const J schTotal = Band("block", 8, J::array({Cell(amountX, 1, amountW, 5, "[grp_Sch.gTotal]",
                                                     {{"align", "right"}, {"border", "top bottom"}, {"font", Font(9, true)}})}));

  // The title is a field, so one layout serves each of the statements. The order matters: the
  // lists, their totals and the signature come first, then the heading that opens the new page,
  // and only then the schedules.
  J layout = Statement("[mst_Main.Title]",
                       J::array({frame, heading, Band("header", 6, captions),
                                 Band("rows", kRowH, rows, J{{"dataset", "dtl_Left"}, {"beside", "dtl_Right"}}),
                                 Band("block", 7, totals), signature, schedulesPage, schedule, schCaptions, schRows,
                                 schTotal, PageNumberFooter(kWidth, 2)}));
  // Added beside the size of 9 that Statement has already set, which is kept.
  layout["font"]["family"] = "Book Antiqua";
  return layout;
}

}  // namespace tarn::rep::layouts
