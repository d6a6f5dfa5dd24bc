#pragma once
// The parts the built-in bill layouts are put together from: cells, frames,
// pictures and bands, the line table with its headings, rows and totals, the
// caption rows of the party and document blocks, the bank, signature and
// terms block, and the page.
#include <string>
#include <utility>
#include <vector>

#include "BillLayouts.h"

namespace tarn::rep::layouts {

using J = TJson;

inline constexpr double kA4Width = 190.4;  // A4 less margins of 9.79 mm
inline const char* const kGrey = "#E6E6E6";
inline const char* const kPaleBlue = "#DDEBF7";

J Is(const char* key, const char* value);
J IsNot(const char* key, const char* value);
J Font(double size, bool bold = false);
// A text cell; more adds or replaces members.
J Cell(double x, double y, double w, double h, const std::string& text, const J& more = J::object());
J Frame(double x, double y, double w, double h, const J& more = J::object());
// A picture printed when its switch key reads "True".
J Picture(double x, double y, double w, double h, const char* file, const char* printKey);
J Band(const char* type, double height, J items, const J& more = J::object());
void Append(J& to, const J& items);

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
std::vector<TColumn> Fitted(std::vector<TColumn> columns, double width);
// The left edges of columns standing side by side from 0.
template <class TCol>
std::vector<double> LeftEdges(const std::vector<TCol>& columns) {
  std::vector<double> x;
  double at = 0;
  for (const auto& c : columns) {
    x.push_back(at);
    at += c.w;
  }
  return x;
}
inline std::vector<double> Lefts(const TTable& t) { return LeftEdges(t.columns); }
double GroupWidth(const TTable& t, size_t from);
J HeadingBand(const TTable& t);
J LineBand(const TTable& t);
// The first row of the closing block: the document's totals under their columns.
J TotalsRow(const TTable& t, double h);
J TotalsBlock(const TTable& t);

struct TClosing {
  double width;
  double fontSize;
  bool termsOnSeparateLines;
};

// The bank lines and the signature box side by side, the terms and the
// footer, from y; the height reached.
double BankSignTerms(J& items, double y, const TClosing& c);
// The amount in words with the net amount, then the bank, signature and terms.
J ClosingBlock(const TClosing& c);
// The foot of a page that the document goes on beyond, and the head of the next.
J ContinuedBand(double width, double fontSize);
J ResumedBand(double width, double fontSize);

// Party cells at the left and document cells at the right, each row a caption,
// a colon and the value.
struct TCaptionRow {
  std::string caption, value;
  double h;
  bool valueBold = false;
};

J CaptionRows(const std::vector<TCaptionRow>& rows, double x, double y, double captionW, double valueW,
              double fontSize);

inline const char* const kPartyAddress = "[Add1]\n[Add2]\n[Add3]\n[Add4]\n[Add5]";
inline const char* const kExtraLines = "[Ex1]\n[Ex2]\n[Ex3]\n[Ex4]\n[Ex5]";

// Moves an item to the height of the GSTIN line when the firm heading is off.
J MovedWithoutHeading(J item, double y);
J HiddenWithoutHeading(J item);

// The foot of every page of a report that may run over pages: a rule and,
// at the right, "Page: n of m" in bold, as the ledgers print it; inset keeps
// the text off a frame's edge.
J PageNumberFooter(double width, double inset = 0);

J Page(double height, double top, bool topRule);
J Layout(const std::string& title, const J& page, J bands, const char* family = "Book Antiqua");

}  // namespace tarn::rep::layouts

namespace tarn::rep::layouts {

// The line table of the half-page and shipped general invoices, laid out for
// an intra-state document (CGST and SGST) and re-laid by the document's
// Format: "2" widens the description, heads the first tax IGST and leaves the
// second out; "3" leaves the taxable amount and both taxes out.
struct TKindColumn {
  std::string heading, key, total;
  const char* align;
  std::string group;  // the tax the column belongs to
  double w[3];        // widths for Format 1, 2, 3; 0: left out
  std::string key2, total2;  // what Format 2 prints instead
};
std::vector<TKindColumn> TaxKindColumns();
J TaxKindHeading(double headH, double font, bool utRule);
J TaxKindRows(double rowH, double font);
// The totals under their columns at y, "Total" under the description.
J TaxKindTotals(double y, double h, double font);

}  // namespace tarn::rep::layouts
