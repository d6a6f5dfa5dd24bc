#pragma once
// What every screen is held to, checked on a form as it shows: no grid
// heading is a field name; every figure in a grid, a total box or a box the
// screen shows is in a shape of the display formatter (a declared column's or
// total's own, else one shape down a whole column); every grid row captioned
// as a total is the sum of the rows above it as they show; every figure
// outside a grid has a caption, and no caption is cut short. Further, every
// grid heading shows whole, and every date, amount, quantity and rate in a
// cell; a name or a description is cut only in the column that takes the
// grid's spare width when none is left, and then still reads apart from the
// other rows'; a grid and a page of boxes open on their first column; a row
// of sums below a group or in a footer has a caption; a tab's caption is
// words, not a bare number or code.
#include <span>
#include <string>
#include <vector>

class QWidget;

class QListWidget;

namespace tarn::test {

// A caption that is a field's name rather than words: "PartyName", "InvType",
// "DrCr", "iCGST", "BillNo1", "Textile_Trading" (but not "Amount", "CGST",
// "Dr/Cr", "Bill No.").
bool LooksLikeFieldName(const std::string& caption);

// A total row whose arithmetic is other than the rows' sum on purpose (the
// return's own), named with why: on the form of that class, in the grid of
// that name, the row whose caption reads so.
struct TTotalRowException {
  const char* form;  // the class, without its namespace ("TFormGSTR2_Compare1")
  const char* grid;
  const char* caption;
  const char* reason;
};

// The total rows the returns fix otherwise, each with the reason its
// return gives: every screen check knows them.
std::span<const TTotalRowException> TotalRowExceptions();

// A footer's box (or a whole footer) that is no sum of the rows above it,
// named with why: on the form of that class, the box or footer of that name.
struct TFooterException {
  const char* form;
  const char* footer;
  const char* reason;
};
std::span<const TFooterException> FooterExceptions();

// A grid whose columns cannot all show on a laptop's screen though each is
// as narrow as its content: on the form of that class, the grid of that name,
// the headings of the columns that stay in view ("|" between), and why the
// others cannot fit.
struct TWideGridException {
  const char* form;
  const char* grid;
  const char* keyColumns;
  const char* reason;
};
std::span<const TWideGridException> WideGridExceptions();

// The faults of the form's visible grids and figures, one text each naming
// the place; empty when there are none.
std::vector<std::string> ScreenFaults(QWidget* form, std::span<const TTotalRowException> exceptions = TotalRowExceptions(),
                                      std::span<const TWideGridException> wide = WideGridExceptions());

// For the probes of the sweep: a list of two ticked months whose rows are
// lower than their ticks, which the sweep must report.
QListWidget* AddCrampedMonthTicks(QWidget* parent, const char* name);

}  // namespace tarn::test
