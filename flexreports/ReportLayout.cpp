/*
 * Turns a data set and a report's design into a list of printable text lines, page by page. The
 * constructor builds the frame once (captions, rules, firm lines), picks the page setup from the
 * line width and works out how many lines are left for the body. Render then walks the rows:
 * headings for changed groups, the detail row, a step to the next row, and the totals of the
 * groups that ended. EmitLine counts the body lines and breaks pages through CheckPageBreak, which
 * calls PageFooter and PageHeader. The column and group records in q_ carry the totals, last
 * values and change flags from row to row.
 */
#include "flexreports/ReportLayout.h"

#include <charconv>
#include <cmath>

#include "flexreports/FieldFormatting.h"
#include "framework/GeneralFunction.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

bool Blank(const std::string& text) { return TrimSpaces(text).empty(); }

// The count is unsigned, so callers clamp a computed width to 0 first; a negative one would become
// a huge length.
std::string Spaces(size_t n) { return std::string(n, ' '); }

// A figure in the column's pattern; without one, as the stored number reads.
std::string NumberText(double value, const std::string& pattern) {
  return pattern.empty() ? ValueToString(TValue{value}) : FormatFloat(pattern, value);
}

// The figure as its pattern shows it, so that totals add what the rows show:
// rounded as the pattern rounds, to the decimals of its first section;
// without a pattern (or one in exponent form) the figure itself.
double ShownNumber(double value, const std::string& pattern) {
  const std::string first = pattern.substr(0, pattern.find(';'));
  // Works on the first section only. For "#,##0.00" two decimals are counted and the plain pattern
  // becomes "0.00", so 1040.004 is read back as 1040.
  if (first.empty() || first.find_first_of("eE") != std::string::npos) return value;
  const size_t point = first.find('.');
  size_t decimals = 0;
  if (point != std::string::npos)
    while (point + 1 + decimals < first.size() && (first[point + 1 + decimals] == '0' || first[point + 1 + decimals] == '#'))
      ++decimals;
  // The plain pattern has no thousands separator, because from_chars would stop at it and read
  // "1,040.00" as 1.
  const std::string plain = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
  const std::string text = FormatFloat(plain, value);
  // Stays the unrounded figure if the text cannot be parsed.
  double shown = value;
  std::from_chars(text.data(), text.data() + text.size(), shown);  // the C form whatever the locale
  return shown;
}

// A run of neighbouring columns under one caption: "<--Tax-->", or spaces.
std::string Run(const std::string& caption, int width) {
  // Blank runs are written as spaces so that the captions after them stay over their own columns.
  // The two brackets count in the width: a run of 9 leaves 7 for the padded caption.
  if (caption.empty()) return Spaces(static_cast<size_t>(std::max(width, 0)));
  return "<" + PadCenter(caption, width - 2, '-') + ">";
}

bool IsDateOperand(const std::string& name) { return name == "Date-1" || name == "Date-2"; }

}  // namespace

// Picks the first step wide enough for w characters. A width of 100 gives font 9 and 71 lines in
// portrait, or font 10 and 50 lines if the user accepts landscape. A width of 160 answered with No
// still becomes landscape, font 7 and 69 lines, as no portrait step holds it.
TPageSetup SetupPrinter(int w) {
  TPageSetup p;
  if (w > 90)
    p.landscape = MessageDlg("Report Data is outside the printable area of the page, Would you like to generate report "
                             "in [Landscape]",
                             TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
  struct TStep {
    int upTo, font, lines;
  };
  static constexpr TStep kPortrait[] = {{90, 10, 65}, {100, 9, 71}, {112, 8, 79}, {128, 7, 93}, {150, 6, 105}};
  static constexpr TStep kLandscape[] = {{120, 10, 50}, {133, 9, 52}, {150, 8, 58}, {171, 7, 69}, {200, 6, 80}};
  if (!p.landscape) {
    p.landscape = true;  // wider than every portrait step
    for (const TStep& s : kPortrait)
      if (w <= s.upTo) {
        p = {false, s.font, s.lines};
        break;
      }
  }
  if (p.landscape) {
    // The smallest font is the fallback: a line wider than 200 keeps it, and the user is told that
    // the report does not fit.
    p = {true, 6, 80};
    bool fits = false;
    for (const TStep& s : kLandscape)
      if (w <= s.upTo) {
        p = {true, s.font, s.lines};
        fits = true;
        break;
      }
    if (!fits) MessageDlg("Report to big fit in paper", TMsgDlgType::mtInformation, mbOK);
  }
  return p;
}

TFirmDetails ReadFirm(TConnection& sys, int firmID) {
  TFirmDetails f;
  sys.ForEachRow("SELECT FirmName, Address1, Address2, Address3, Address4, CityName, PinCode, PhoneNo, MobileNo, PAN, "
                 "EmailID, GSTIN FROM mst_Firm WHERE FirmID = :id",
                 {{":id", static_cast<long long>(firmID)}}, [&](const auto&, const std::vector<TValue>& v) {
                   // The pointers stand in the order of the SELECT's columns, and the loop below
                   // pairs them by index, so a column added to one must be added to the other at
                   // the same place. If no firm matches, the details stay empty.
                   std::string* fields[] = {&f.name,  &f.address1, &f.address2, &f.address3,
                                            &f.address4, &f.city,   &f.pin,      &f.phone,
                                            &f.mobile, &f.pan,      &f.email,    &f.gstin};
                   for (size_t i = 0; i < v.size(); ++i) *fields[i] = ValueToString(v[i]);
                 });
  return f;
}

// r_ and q_ are initialised from in_, so in_ must be declared before them in the class.
TReportLayout::TReportLayout(TLayoutInput input) : in_(std::move(input)), r_(in_.report), q_(in_.query) {
  // BuildFrame comes first because it sets the two heights subtracted below. SetupPrinter may stop
  // to ask the user, so constructing a layout can open a dialog.
  BuildFrame();
  page_ = SetupPrinter(LineWidth());
  bodyLines_ = page_.linesPerPage - headerHeight_ - footerHeight_ - r_.bottomMargin;
}

void TReportLayout::BuildFrame() {
  const TFirmDetails& f = in_.firm;
  if (r_.isFirmName) firmLines_.push_back(f.name);
  if (r_.isFirmAdd) {
    firmLines_.push_back(f.address1 + " " + f.address2);
    firmLines_.push_back(f.address3 + " " + f.address4);
    firmLines_.push_back(f.city + " : " + f.pin);
    // Two pairs on a line each, either part may be missing.
    auto pair = [](const std::string& a, const std::string& aText, const std::string& b, const std::string& bText) {
      std::string line = a.empty() ? "" : aText + a;
      if (!b.empty()) line += (line.empty() ? "" : ", ") + bText + b;
      return line;
    };
    // These two lines are added even when both parts are empty, and then count as blank lines in
    // the header height; only the GST line is dropped when empty.
    firmLines_.push_back(pair(f.phone, "Ph.: ", f.mobile, "Mob.: "));
    firmLines_.push_back(pair(f.pan, "PAN : ", f.email, "EmailID : "));
    if (!f.gstin.empty()) firmLines_.push_back("GST No.: " + f.gstin);
  }
  for (const std::string& h : r_.headers)
    if (!h.empty()) headerLines_.push_back(h);
  if (!in_.filters.date.field.empty())
    headerLines_.push_back("Date : " + in_.filters.date.from.toString("dd/MM/yyyy").toStdString() + "-" +
                           in_.filters.date.to.toString("dd/MM/yyyy").toStdString());
  for (const std::string& t : r_.footers)
    if (!t.empty()) footerLines_.push_back(t);

  // Captions and underlines use spaces as wide as the separator, while blank rows carry the
  // separator itself, so that column rules run on through them.
  const std::string& sep = q_.colSep;
  const std::string gap = Spaces(sep.size());
  const std::string sr = r_.srNoAdd ? Spaces(7) : "";
  // Seven characters, matching the six digits and a space that DetailRow writes for the serial
  // number. As the line is then not empty, a gap also precedes the first column.
  captionLine1_ = r_.srNoAdd ? "Sr.No. " : "";
  captionLine2_ = totalUnderline_ = blankRow_ = sr;
  for (const TColumnRecord& c : q_.columns) {
    if (!c.Visible) continue;
    const size_t w = static_cast<size_t>(std::max(c.Width, 0));
    captionLine1_ += (captionLine1_.empty() ? "" : gap) + PadCenter(c.Caption1, c.Width, '-');
    captionLine2_ += (captionLine2_.empty() ? "" : gap) + PadCenter(c.Caption2, c.Width, '-');
    totalUnderline_ += (totalUnderline_.empty() ? "" : gap) + std::string(w, c.IsTotal ? '-' : ' ');
    blankRow_ += (blankRow_.empty() ? "" : sep) + Spaces(w);
  }
  // The spanning captions over neighbouring columns.
  auto spans = [&](std::string TColumnRecord::*caption) {
    // w is the width of the run still open, written out only when the caption changes. Two
    // neighbours under "Tax", each 8 wide with a one-character separator, make one run of 8 + 1 +
    // 8 = 17.
    std::string line = sr, current;
    int w = 0;
    auto append = [&](const std::string& text) { line += (line.empty() ? "" : gap) + text; };
    for (const TColumnRecord& c : q_.columns) {
      if (!c.Visible) continue;
      const std::string& mine = c.*caption;
      if (mine != current) {
        if (w > 0) append(Run(current, w));
        w = 0;
        w += c.Width;
      } else if (w == 0) {
        // Reached for uncaptioned columns at the start, before any run is open.
        append(Spaces(static_cast<size_t>(std::max(c.Width, 0))));
      } else {
        w += static_cast<int>(sep.size()) + c.Width;
      }
      current = mine;
    }
    // An uncaptioned run at the end is not written, so the line may stop short of the full width.
    if (!current.empty() && w > 0) append(Run(current, w));
    return line;
  };
  if (q_.hasGCaption) groupCaptionLine_ = spans(&TColumnRecord::GCaption1);
  if (q_.hasSgCaption) subGroupCaptionLine_ = spans(&TColumnRecord::SgCaption1);
  ruleSingle_ = std::string(captionLine1_.size(), '-');
  ruleDouble_ = std::string(captionLine1_.size(), '=');
  // Without a visible total column there is nothing to underline, and a full rule is used.
  if (Blank(totalUnderline_)) totalUnderline_ = ruleSingle_;

  // The 2 is one less than the title and two double rules written, and lineNo_ starting at 1 makes
  // up for it. With 65 lines, no margins, one firm line and one caption line, the height is 4, the
  // footer 2 and bodyLines_ 59: 5 header lines, 58 body lines and 2 footer lines fill the page.
  headerHeight_ = r_.topMargin + static_cast<int>(headerLines_.size() + firmLines_.size()) + 2;
  // The same blank test as in PageHeader; the two must agree or the count is off.
  for (const std::string* l : {&groupCaptionLine_, &subGroupCaptionLine_, &captionLine1_, &captionLine2_})
    if (!Blank(*l)) ++headerHeight_;
  footerHeight_ = 2 + (r_.isFooterAll ? static_cast<int>(footerLines_.size()) : 0);
}

void TReportLayout::WriteLine(const std::string& text, TLineKind kind) {
  // Lines out of range are dropped here, while EmitLine goes on counting them, so page breaks fall
  // in the same places whichever pages are wanted.
  if (!InRange()) return;
  // A form feed stays bare, without the left margin.
  lines_.push_back({text == kFormFeed ? text : Spaces(static_cast<size_t>(std::max(r_.leftMargin, 0))) + text, kind});
}

void TReportLayout::EmitLine(const std::string& text, TLineKind kind) {
  // Body kinds check for a page break and are counted. Frame kinds take the default branch and do
  // neither, which lets PageHeader and PageFooter emit lines without setting off another page
  // break.
  switch (kind) {
    case TLineKind::Detail:
      CheckPageBreak(1);
      WriteLine(text, kind);
      ++lineNo_;
      for (int i = 1; i <= r_.lineSpacing; ++i) {
        CheckPageBreak(1);
        // With a line spacing of 3 the rule falls on i = 2, the middle one. Each spacing line
        // checks the page too, so the spacing can run on to the next page.
        WriteLine(r_.middleLine && i == r_.lineSpacing / 2 + 1 ? ruleSingle_ : blankRow_, kind);
        ++lineNo_;
      }
      break;
    case TLineKind::GroupHeading:
    case TLineKind::GroupTotal:
    case TLineKind::GrandTotal:
      CheckPageBreak(1);
      WriteLine(text, kind);
      ++lineNo_;
      break;
    default:
      WriteLine(text, kind);
  }
}

void TReportLayout::CheckPageBreak(int lines) {
  // With bodyLines_ at 59, a line is still accepted at lineNo_ 58 and breaks the page at 59.
  // Without pageEject the body is never broken.
  if (!r_.pageEject || lineNo_ + lines <= bodyLines_) return;
  // The footer must come first: it prints the old page number and then advances it for the header.
  PageFooter(false);
  PageHeader();
}

void TReportLayout::PageHeader() {
  // Reset before the range test, so that pages outside the range are counted out as well.
  lineNo_ = 1;
  if (!InRange()) return;
  for (int i = 0; i < r_.topMargin; ++i) EmitLine("", TLineKind::Header);
  const int width = LineWidth();
  if (!r_.isHeaderAll && !firstPage_) {
    // Later pages have a short header, and the body gains the difference once: a height of 8 adds
    // 7 on the second page, then 0, as the height is 1 from there on.
    bodyLines_ += headerHeight_ - 1;
    headerHeight_ = 1;
    EmitLine(ruleDouble_, TLineKind::Caption);
    return;
  }
  for (const std::string& l : firmLines_) EmitLine(PadCenter(l, width, ' '), TLineKind::Firm);
  for (const std::string& l : headerLines_) EmitLine(PadRight(l, width, ' '), TLineKind::Header);
  EmitLine(PadLeft("* " + r_.name + " *", width, ' '), TLineKind::Title);
  EmitLine(ruleDouble_, TLineKind::Caption);
  for (const std::string* l : {&groupCaptionLine_, &subGroupCaptionLine_, &captionLine1_, &captionLine2_})
    if (!Blank(*l)) EmitLine(*l, TLineKind::Caption);
  EmitLine(ruleDouble_, TLineKind::Caption);
  // Not reached for pages out of range, so the first page actually written gets the full header.
  if (!r_.isHeaderAll) firstPage_ = false;
}

void TReportLayout::PageFooter(bool isLast) {
  if (InRange()) {
    std::string left, right;
    if (r_.dateReq) left = "Date:" + in_.now.date().toString("dd/MM/yyyy").toStdString();
    if (r_.timeReq) left += " Time:" + in_.now.time().toString("HH:mm:ss").toStdString();
    if (r_.pageReq) right = "Page : " + std::to_string(pageNo_);
    const int pad = LineWidth() - static_cast<int>(left.size() + right.size());
    const std::string footer = left + Spaces(static_cast<size_t>(std::max(pad, 0))) + right;
    if (isLast && !r_.isFooterAll) {
      // The footer lines close the last page only.
      bodyLines_ -= static_cast<int>(footerLines_.size());
      EmitLine(ruleDouble_, TLineKind::Footer);
      EmitLine(footer, TLineKind::Footer);
      for (const std::string& l : footerLines_) EmitLine(PadRight(l, LineWidth(), ' '), TLineKind::Footer);
    } else {
      // Fills the page down to its footer: at lineNo_ 50 of 59, nine lines. Only pages before the
      // last carry the column separators down.
      for (int n = lineNo_ + 1; n <= bodyLines_; ++n) EmitLine(isLast ? "" : blankRow_, TLineKind::Footer);
      EmitLine(ruleDouble_, TLineKind::Footer);
      EmitLine(footer, TLineKind::Footer);
      if (r_.isFooterAll)
        for (const std::string& l : footerLines_) EmitLine(PadRight(l, LineWidth(), ' '), TLineKind::Footer);
      for (int i = 0; i < r_.bottomMargin; ++i) EmitLine("", TLineKind::Footer);
    }
    // A form feed after every page, or after every so many pages and the last.
    const bool eject = r_.ejectEveryPage <= 1 || pageNo_ % r_.ejectEveryPage == 0 || isLast;
    // With a feed every 3 pages, pages 3 and 6 and the last one get it, and the others an empty
    // line in its place. Testing for <= 1 first also keeps a zero from reaching the modulo.
    EmitLine(eject ? kFormFeed : "", TLineKind::Footer);
  }
  // Outside the range test, so that unprinted pages are numbered too. The restart applies to one
  // page change only.
  pageNo_ = restartPages_ ? 1 : pageNo_ + 1;
  restartPages_ = false;
}

// ---- The body ---------------------------------------------------------------

size_t TReportLayout::ColumnIndex(const TColumnRecord& c) const { return static_cast<size_t>(&c - q_.columns.data()); }

// A missing, null or unreadable value counts as 0. Dates become Julian day numbers, so that a
// difference between two of them is a number of days.
double TReportLayout::FieldNumber(size_t column) {
  const TColumnRecord& c = q_.columns[column];
  const TField* field = columnFields_[column];
  if (!field || field->IsNull()) return 0;
  if (IsDateType(c.FldType)) {
    const QDate d = QDate::fromString(QString::fromStdString(ValueToString(field->Value())).left(10), "yyyy-MM-dd");
    return d.isValid() ? static_cast<double>(d.toJulianDay()) : 0;
  }
  return ValueToDouble(field->Value());
}

double TReportLayout::RowFormula(const TColumnRecord& c) {
  std::array<double, 4> a{};
  for (size_t i = 0; i < 2; ++i) {
    if (c.FormulaColumn[i] == "Date-1") a[i] = static_cast<double>(in_.filters.date.from.toJulianDay());
    if (c.FormulaColumn[i] == "Date-2") a[i] = static_cast<double>(in_.filters.date.to.toJulianDay());
  }
  // An operand may name a column by its field name or its label; one that matches nothing stays 0.
  for (size_t i = 0; i < 4; ++i)
    for (const TColumnRecord& d : q_.columns)
      if (!c.FormulaColumn[i].empty() && (d.FldName == c.FormulaColumn[i] || d.DisplayLabel == c.FormulaColumn[i]))
        a[i] = FieldNumber(ColumnIndex(d));
  double r = 0;
  if (!Blank(c.FormulaOperator[0])) {
    // Against one of the filter's dates the formula counts days.
    if (IsDateOperand(c.FormulaColumn[0]) || IsDateOperand(c.FormulaColumn[1]))
      r = std::trunc(std::fabs(a[0] - a[1]));
    else
      r = CalcFormula(c.FormulaOperator[0], a[0], a[1]);
  }
  // Evaluation runs strictly from left to right with no precedence: 100 less 20, then times 5,
  // gives 400.
  if (!Blank(c.FormulaOperator[1])) r = CalcFormula(c.FormulaOperator[1], r, a[2]);
  if (!Blank(c.FormulaOperator[2])) r = CalcFormula(c.FormulaOperator[2], r, a[3]);
  return r;
}

// Applies the formula to the totals instead of adding up the rows' results. For an amount divided
// by a quantity, totals of 300 and 10 give 30, where a sum of the row rates would mean nothing. A
// level below 0 stands for the grand total.
double TReportLayout::TotalFormula(const TColumnRecord& c, int level) {
  std::array<double, 4> a{};
  for (size_t i = 0; i < 4; ++i)
    for (const TColumnRecord& d : q_.columns)
      if (!c.FormulaColumn[i].empty() && (d.FldName == c.FormulaColumn[i] || d.DisplayLabel == c.FormulaColumn[i]))
        a[i] = level < 0 ? d.GrandTotal : d.GroupTotals[static_cast<size_t>(level)];
  double r = level < 0 ? 0 : a[0];
  if (!Blank(c.FormulaOperator[0])) r = CalcFormula(c.FormulaOperator[0], a[0], a[1]);
  if (!Blank(c.FormulaOperator[1])) r = CalcFormula(c.FormulaOperator[1], r, a[2]);
  if (!Blank(c.FormulaOperator[2])) r = CalcFormula(c.FormulaOperator[2], r, a[3]);
  return r;
}

bool TReportLayout::RowHasValue() {
  for (const TColumnRecord& c : q_.columns) {
    if (!c.IsTotal) continue;
    // ColumnIndex works from the record's address, so c must be a reference into q_.columns, not a
    // copy.
    const double v = c.IsTotalFormula || c.IsColumnFormula ? RowFormula(c) : FieldNumber(ColumnIndex(c));
    if (v != 0) return true;
  }
  return false;
}

bool TReportLayout::RowPassesFormulaFilters() {
  for (const TColumnRecord& c : q_.columns) {
    if (!c.IsTotal || !(c.IsTotalFormula || c.IsColumnFormula)) continue;
    const double r = RowFormula(c);
    // Both bounds are inclusive: from 100 to 500 keeps a result of exactly 100 or 500.
    for (const TNumberSlot& s : in_.filters.number)
      if (!s.field.empty() && s.on && s.field == c.FldName && (s.from > r || s.to < r)) return false;
  }
  return true;
}

void TReportLayout::DropRows() {
  TDataSet& rows = in_.rows;
  rows.First();
  while (!rows.Eof()) {
    // Delete leaves the cursor on the following row, so only a kept row needs Next. The rows are
    // removed from in_.rows itself.
    if ((!r_.zeroValueDisplay && !RowHasValue()) || !RowPassesFormulaFilters()) rows.Delete();
    else rows.Next();
  }
}

// With serial numbers a total line starts under the first column, as the rows do: seven
// spaces alone would set every total left of its own column by the separator.
std::string TReportLayout::Sr(const std::string& line) const {
  return r_.srNoAdd ? Spaces(7 + q_.colSep.size()) + line : line;
}

void TReportLayout::Headings(bool& headingWritten) {
  headingWritten = false;
  for (size_t k = 0; k < q_.groups.size(); ++k) {
    TGroupRecord& g = q_.groups[k];
    if (!g.Changed) continue;
    headingWritten = true;
    // Remembered here because LastRowOfGroup compares the next row with it.
    g.LastValue = FieldText(groupFields_[k], g.FldType, g.FldName, g.DisplayFormat);
    std::string heading = TrimSpaces(g.Caption1) + " : " + g.LastValue;
    // The tail of a blank row completes the heading, which keeps the separators in their columns:
    // a heading of 20 characters on a row of 60 takes positions 20 to 59.
    if (heading.size() < blankRow_.size()) heading += blankRow_.substr(heading.size());
    EmitLine(heading, TLineKind::GroupHeading);
    g.RowCount = 0;
    if (r_.groupwiseSrNo) srNo_ = 1;
  }
}

// Looks one row ahead. A change at any level ends the group, and so does the end of the data. The
// bookmark brings the cursor back, since DetailRow still has to read the current row.
bool TReportLayout::LastRowOfGroup() {
  if (q_.groups.empty()) return false;
  TDataSet& rows = in_.rows;
  const TBookmark here = rows.GetBookmark();
  rows.Next();
  bool last = rows.Eof();
  for (size_t k = 0; k < q_.groups.size() && !last; ++k) {
    const TGroupRecord& g = q_.groups[k];
    last = FieldText(groupFields_[k], g.FldType, g.FldName, g.DisplayFormat) != g.LastValue;
  }
  rows.GotoBookmark(here);
  return last;
}

void TReportLayout::DetailRow(bool headingWritten, bool lastRowOfGroup) {
  std::string row;
  // Hidden columns are worked through as well, as they may feed totals that a formula uses; only
  // their text is left out.
  for (size_t i = 0; i < q_.columns.size(); ++i) {
    TColumnRecord& c = q_.columns[i];
    const bool numeric = IsNumericType(c.FldType);
    std::string t = FieldText(columnFields_[i], c.FldType, c.SelectName, c.DisplayFormat);
    double value = numeric ? FieldNumber(i) : 0;
    if (c.IsColumnFormula && numeric) {
      value = RowFormula(c);
      t = PadLeft(NumberText(value, c.DisplayFormat), c.Width, ' ');
    }
    if (c.Visible && !row.empty()) row += q_.colSep;
    // A repeated figure is neither printed nor added: an amount of 500 repeated on three rows of a
    // bill counts once. Directly under a heading the value is shown again.
    const bool duplicate = c.SuppressDuplicate && t == c.LastValue && !headingWritten;
    if (!duplicate) {
      // The totals add the figure as shown: rounded to its pattern's
      // decimals, but not its text (a grouped "1,040.00" still adds).
      if (c.IsTotal) {
        const double shown = ShownNumber(value, c.DisplayFormat);
        for (double& total : c.GroupTotals) total += shown;
        c.GrandTotal += shown;
        runningSums_[i] += shown;
      }
      if (q_.hasDisplayDataOn && c.DisplayDataOn != 0) {
        // A running sum of its own, started again after each group's last row, so that the
        // grand total stays the column's whole sum (the grand total as the running sum would print 0).
        const bool show = c.DisplayDataOn == 1 || lastRowOfGroup;
        t = NumberText(show ? runningSums_[i] : 0, c.DisplayFormat);
        if (lastRowOfGroup) runningSums_[i] = 0;
      }
      if (c.Visible) row += PadAligned(c.Alignment, t, c.Width, ' ');
    } else if (c.Visible) {
      row += Spaces(static_cast<size_t>(std::max(c.Width, 0)));
    }
    c.LastValue = t;
  }
  // With no visible column nothing is written and the serial number stands still, though the
  // totals above have been added.
  if (row.empty()) return;
  if (r_.srNoAdd) row = PadLeft(std::to_string(srNo_), 6, ' ') + " " + q_.colSep + row;
  EmitLine(row, TLineKind::Detail);
  ++srNo_;
}

// Runs after the step to the next row and compares it with the row just printed. Returns the
// outermost changed level counted from 1, or 0 for none.
int TReportLayout::DetectChanges() {
  TDataSet& rows = in_.rows;
  const bool end = rows.Eof();
  int firstChanged = 0;
  bool changed = false;
  for (size_t k = 0; k < q_.groups.size(); ++k) {
    TGroupRecord& g = q_.groups[k];
    // Past the end there is no row to read, so the old value is kept and every level is marked as
    // changed, which closes all the groups.
    const std::string v = end ? g.LastValue : FieldText(groupFields_[k], g.FldType, g.FldName, g.DisplayFormat);
    ++g.RowCount;
    if (v != g.LastValue || end) {
      changed = true;
      if (firstChanged == 0) firstChanged = static_cast<int>(k) + 1;
    }
    g.LastValue = v;
    // The flag carries on inwards: in month, party, book, a new party marks party and book as
    // changed even if the book is the same, and the result is 2.
    g.Changed = changed;
  }
  return firstChanged;
}

std::string TReportLayout::TotalLine(int level, const std::string& label, bool labelLeft) {
  std::string line;
  bool labelled = false;
  for (const TColumnRecord& c : q_.columns) {
    if (c.Visible && !line.empty()) line += Spaces(q_.colSep.size());
    if (c.IsTotal) {
      if (!line.empty() && !labelled) {
        // The label replaces the blanks before the first total column at exactly their length, so
        // the figures keep their places.
        line = labelLeft ? PadRight(label, static_cast<int>(line.size()), ' ')
                         : PadLeft(label, static_cast<int>(line.size()), ' ');
        labelled = true;
      }
      double v = c.IsTotalFormula ? TotalFormula(c, level)
                                  : level < 0 ? c.GrandTotal : c.GroupTotals[static_cast<size_t>(level)];
      if (c.IsTotalRound) v = static_cast<double>(RoundTo(v, 0));
      if (c.Visible) line += PadLeft(NumberText(v, c.DisplayFormat), c.Width, ' ');
    } else if (c.Visible) {
      line += Spaces(static_cast<size_t>(std::max(c.Width, 0)));
    }
  }
  return line;
}

void TReportLayout::TotalLines(int firstChangedLevel, bool lastRow) {
  bool totalsWritten = false;
  // Runs from the innermost level outwards, so the totals of inner groups stand above those that
  // contain them.
  for (int k = static_cast<int>(q_.groups.size()) - 1; k >= 0; --k) {
    TGroupRecord& g = q_.groups[static_cast<size_t>(k)];
    if (!g.Changed) continue;
    if (!g.IsGroupTotal) {
      EmitLine("", TLineKind::GroupTotal);
      continue;
    }
    const std::string line = TotalLine(k, "* " + g.Caption1 + " TOTAL *", false);
    // Cleared only after the line is built, because the line reads these sums. Outer levels keep
    // theirs and go on adding.
    for (TColumnRecord& c : q_.columns) c.GroupTotals[static_cast<size_t>(k)] = 0;
    if (Blank(line) || g.RowCount <= 0) continue;
    // Groups that end together share one underline above and one below.
    if (!totalsWritten) EmitLine(totalUnderline_, TLineKind::GroupTotal);
    EmitLine(Sr(line), TLineKind::GroupTotal);
    totalsWritten = true;
  }
  if (!totalsWritten) return;
  EmitLine(totalUnderline_, TLineKind::GroupTotal);
  // The next group starts a page of its own, and after the last one the grand
  // total does; the pages start again from 1 only for a next group.
  if (r_.groupwiseEject && firstChangedLevel == 1) {
    // Breaks no page itself; it makes the next counted line do so. The fill loop in PageFooter
    // then has nothing to add, and the footer follows the totals directly.
    lineNo_ = bodyLines_ + 1;
    if (r_.groupwisePage && !lastRow) restartPages_ = true;
  }
}

std::vector<TReportLine> TReportLayout::Render() {
  TDataSet& rows = in_.rows;
  lines_.clear();
  srNo_ = 1;
  firstPage_ = true;
  lineNo_ = 1;
  pageNo_ = 1;
  runningSums_.assign(q_.columns.size(), 0.0);
  columnFields_.clear();
  groupFields_.clear();
  // The fields must be looked up before DropRows, whose tests read them through FieldNumber.
  for (const TColumnRecord& c : q_.columns) columnFields_.push_back(rows.FindField(c.SelectName));
  for (const TGroupRecord& g : q_.groups) groupFields_.push_back(rows.FindField(g.FldName));
  PageHeader();
  DropRows();
  rows.First();
  int counter = 0;
  // Counted after DropRows, so the progress call gets the number of rows that remain.
  const int count = rows.RecordCount();
  while (!rows.Eof()) {
    if (in_.progress) in_.progress(count, counter);
    ++counter;
    if (pageNo_ > in_.toPage) break;
    bool headingWritten = false;
    Headings(headingWritten);
    // Must follow Headings, which stores the values compared, and is done only when some column
    // shows a running sum.
    const bool last = q_.hasDisplayDataOn && LastRowOfGroup();
    DetailRow(headingWritten, last);
    // The step comes before the totals because only the next row tells whether a group has ended.
    // The totals come from the sums in the records, not from the current row.
    rows.Next();
    const int firstChanged = DetectChanges();
    TotalLines(firstChanged, rows.Eof());
  }
  // With no rows left the report still gets its header, a grand total and a footer.
  std::string grand = TotalLine(-1, "** GRAND TOTAL **", true);
  EmitLine(ruleSingle_, TLineKind::GrandTotal);
  EmitLine(Sr(grand), TLineKind::GrandTotal);
  EmitLine(ruleSingle_, TLineKind::GrandTotal);
  PageFooter(true);
  return lines_;
}

}  // namespace tarn
