// Envelopes (COVER) and sheets of address labels (LABEL), one addressee of
// dsPerson each.
#include "CoverLayouts.h"

#include <string>
#include <vector>

#include "LayoutParts.h"

namespace tarn::rep::layouts {
namespace {

const char* const kNavy = "#000080";
const char* const kMaroon = "#800000";

// A line of an envelope, turned a quarter turn so that it runs along the
// long side: a strip lineH wide at x, from y for length.
J Turned(double x, double y, double length, double lineH, const std::string& text, const J& more = J::object()) {
  J cell = Cell(x, y, lineH, length, text, more);
  cell["rotate"] = 90;
  return cell;
}

// An address's lines in one text, those with nothing in them left out so
// that the others close up.
J AddressLines(const std::vector<std::string>& lines) {
  return J{{"text", lines}, {"valign", "top"}, {"dropEmptyLines", true}};
}

// A block of an envelope from x: the caption with the city underlined under
// it (bold, navy), the name (bold), then the six lines, strip after strip,
// the empty ones left out.
void EnvelopeBlock(J& items, double x, double y, double length, const char* caption, const char* city,
                   const char* name, const std::vector<std::string>& lines) {
  items.push_back(Turned(x, y, length, 5.5, caption, {{"markup", true}, {"color", kNavy}, {"font", Font(10, true)}}));
  items.push_back(Turned(x + 5.5, y, length, 5.5, city,
                         {{"color", kNavy}, {"font", {{"size", 10}, {"bold", true}, {"underline", true}}}}));
  items.push_back(Turned(x + 11, y, length, 5, name, {{"font", Font(9, true)}}));
  J address = AddressLines(lines);
  address["font"] = Font(9);
  items.push_back(Turned(x + 16, y, length, 4.6 * static_cast<double>(lines.size()), "", address));
}

}  // namespace

TJson CoverLayout() {
  // Envelope No. 10 fed upright: the text reads along its length, the
  // addressee in the lower part of the turned envelope, the sender above it
  // towards the other end.
  constexpr double width = 104.8, height = 241.3, margin = 10, bandH = height - 2 * margin;
  J items = J::array();
  EnvelopeBlock(items, 36, 0, 118, "To,", "[CityName]", "[Name]",
                {"[Address1]", "[Address2]", "[Address3]", "[Address4]", "[CityName] : [PinCode]", "[PhoneNo]"});
  EnvelopeBlock(items, 0, 128, bandH - 128, "[From]", "[fCityName]", "[fName]",
                {"[fAddress1]", "[fAddress2]", "[fAddress3]", "[fAddress4]", "[fCityName] [fPinCode]", "[fPhoneNo]"});
  return Layout("Cover Printing",
                J{{"width", width}, {"height", height}, {"left", margin}, {"top", margin}, {"right", margin},
                  {"bottom", margin}},
                J::array({Band("document", bandH, items, J{{"dataset", "dsPerson"}})}));
}

TJson LabelLayout() {
  // Twelve labels of 47.5 mm to an A4 sheet, down the first column, then the second.
  constexpr double lineH = 4.6, labelW = 92;
  const J text{{"color", kMaroon}, {"font", Font(9)}};
  J items = J::array({Cell(1, 2, labelW, lineH, "[Name]", {{"color", kMaroon}, {"font", Font(9, true)}})});
  const std::vector<std::string> lines = {"[Address1]", "[Address2]", "[Address3]", "[Address4]",
                                          "[CityName]  [PinCode]", "[PhoneNo]"};
  J address = AddressLines(lines);
  for (const auto& [k, v] : text.items()) address[k] = v;
  items.push_back(Cell(1, 2 + lineH, labelW, lineH * static_cast<double>(lines.size()), "", address));
  return Layout("Label Printing",
                J{{"width", 210}, {"height", 297}, {"left", 10}, {"top", 7.94}, {"right", 10}, {"bottom", 2.65},
                  {"columns", 2}, {"columnWidth", 98}},
                J::array({Band("document", 47.5, items, J{{"dataset", "dsPerson"}, {"newPage", false}})}));
}

}  // namespace tarn::rep::layouts
