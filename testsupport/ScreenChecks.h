#pragma once
// What every screen is held to, checked on a form as it shows: no grid
// heading is a field name, every column of amounts (and every other real
// number) shows in its shape, and every figure outside a grid has a caption.
#include <string>
#include <vector>

class QWidget;

namespace tarn::test {

// A caption that is a field's name rather than words: "PartyName", "InvType",
// "DrCr", "iCGST", "BillNo1", "Textile_Trading" (but not "Amount", "CGST",
// "Dr/Cr", "Bill No.").
bool LooksLikeFieldName(const std::string& caption);

// The faults of the form's visible grids and figures, one text each naming
// the place; empty when there are none.
std::vector<std::string> ScreenFaults(QWidget* form);

}  // namespace tarn::test
