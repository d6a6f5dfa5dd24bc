#pragma once
// The annual return in the department's workbook: the year's entered cells
// of tables 4 to 16 on sheets 3 to 12 in the workbook's own column order (its
// sub-totals are its own formulas and are never written), and the HSN lines
// of tables 17 and 18 on sheets 13 and 14 from row 6 down.
#include <map>
#include <string>
#include <vector>

#include "framework/ReturnWorkbooks.h"
#include "gst/annual/Gstr9Year.h"

namespace tarn {

inline constexpr const char* kGstr9Template = "Template_GSTR9.xlsm";
inline constexpr const char* kGstr9Workbook = "GSTR9_eFiling.xlsm";

// The sheets of the template the program ships, every row of tables 4 to 16
// labelled as the return words it.
std::vector<TTemplateSheet> Gstr9TemplateSheets();

// units: the unit codes and their names ("KGS" -> "KILOGRAMS"); a line's
// unit not among them leaves its column as the template has it.
void FillGstr9Workbook(TWorkbookEditor& book, const TGstr9Year& year, const std::vector<TGstr9HsnLine>& outward,
                       const std::vector<TGstr9HsnLine>& inward, const std::map<std::string, std::string>& units,
                       const std::string& firmGSTIN, int fromYear, int toYear);

}  // namespace tarn
