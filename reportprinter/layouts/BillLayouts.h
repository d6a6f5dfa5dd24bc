#pragma once
// The bill form's built-in layouts, described once: the common frame (firm
// heading, party and document cells, the line table, the closing block) and
// what each general invoice changes in it.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tarn::rep::layouts {

using TJson = nlohmann::ordered_json;

// Each layout by its report identifier (the file is <identifier>.tqr).
std::vector<std::pair<std::string, TJson>> BillLayouts();

}  // namespace tarn::rep::layouts
