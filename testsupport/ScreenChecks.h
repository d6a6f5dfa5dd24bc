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

// The faults of the form's visible grids and figures, one text each naming
// the place; empty when there are none.
std::vector<std::string> ScreenFaults(QWidget* form, std::span<const TTotalRowException> exceptions = TotalRowExceptions());

}  // namespace tarn::test
