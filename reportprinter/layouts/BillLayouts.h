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

// Each layout by its report identifier (the file is <identifier>.tqr): the
// general invoices and the tax-summary ones.
std::vector<std::pair<std::string, TJson>> BillLayouts();
// The invoices whose taxes the writer sums up under the lines.
std::vector<std::pair<std::string, TJson>> TaxSummaryLayouts();
// The VAT-mode bill and the program's own taka sheets (Challan_1, Challan_2).
std::vector<std::pair<std::string, TJson>> VatAndChallanLayouts();
// The job-work, service and other outward supply bills.
std::vector<std::pair<std::string, TJson>> OutwardBillLayouts();

}  // namespace tarn::rep::layouts
