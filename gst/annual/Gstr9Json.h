#pragma once
// The annual return as the portal takes it: the year's tables 4 to 16 and
// the HSN lines of tables 17 and 18 in the portal's JSON layout. Only the
// portal's rows are written (no sub-totals), an empty cell as 0; the credit
// arrays of table 6 and the other reversals of table 7 only when they hold
// credit.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/JsonBuilder.h"
#include "gst/annual/Gstr9Year.h"

namespace tarn {

// GSTR9_<from>_<to>.json in the report folder.
std::filesystem::path Gstr9JsonFile(const std::filesystem::path& reportFolder, int fromYear, int toYear);

// Throws std::runtime_error, writing nothing, when table 6's transition
// credit (rows K, L) holds integrated tax, which the portal has no key for.
TJsonBuilder Gstr9Json(const TGstr9Year& year, const std::vector<TGstr9HsnLine>& outward,
                       const std::vector<TGstr9HsnLine>& inward, const std::string& gstin, int toYear);

}  // namespace tarn
