// The cheque leaf: fed into the printer across an A4 page, so that every
// field reads up the page. The writer gives each field's place in mm from the
// user's settings; the boxes and fonts are the leaf's own.
#include "ChequeLayout.h"

namespace tarn::rep::layouts {
namespace {

constexpr double kUnit = 25.4 / 96;  // the settings' unit, 1/96 inch

TJson Field(const std::string& key, double wUnits, double hUnits, double fontPx, bool bold, const TJson& more = {}) {
  TJson item = {{"x", 0},
                {"y", 0},
                {"w", wUnits * kUnit},
                {"h", hUnits * kUnit},
                {"xFrom", key + "_X"},
                {"yFrom", key + "_Y"},
                {"rotate", 90},
                {"text", "[" + key + "]"},
                {"padding", 0},
                {"font", {{"size", fontPx * 0.75}, {"bold", bold}}}};
  if (more.is_object())
    for (const auto& [k, v] : more.items()) item[k] = v;
  return item;
}

}  // namespace

TJson ChequeLayout() {
  TJson items = TJson::array();
  for (int d = 1; d <= 8; ++d)
    items.push_back(Field("Date" + std::to_string(d), 25, 15, 16, true, {{"align", "center"}}));
  items.push_back(Field("Name", 25, 569, 16, true));
  items.push_back(Field("Amount", 38, 118, 24, true));
  items.push_back(Field("InWords", 50, 599, 16, false, {{"wrap", true}, {"valign", "top"}}));
  items.push_back(Field("AcPayee", 21.5, 84.5, 13, true,
                        {{"align", "center"}, {"border", "left right"}, {"lineWidth", 0.5 * kUnit},
                         {"visible", {{"key", "AcPayee"}, {"empty", false}}}}));
  items.push_back(Field("Remark", 25, 760, 16, false));
  return {{"format", "TarnLayout"},
          {"version", 1},
          {"title", "Cheque"},
          {"page", {{"width", 210}, {"height", 297}, {"left", 2.65}, {"right", 7.94}, {"top", 7.94}, {"bottom", 7.94}}},
          {"font", {{"family", "Book Antiqua"}, {"size", 12}}},
          {"bands", TJson::array({{{"type", "document"}, {"height", 281}, {"items", items}}})}};
}

}  // namespace tarn::rep::layouts
