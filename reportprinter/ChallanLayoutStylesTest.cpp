// The type styles of the shipped challan layouts that a PDF's text cannot
// show: the buyer's caption and address, and the column headings.
#include <gtest/gtest.h>

#include <filesystem>

#include "reportprinter/Layout.h"

namespace tarn::rep {
namespace {

namespace fs = std::filesystem;

const TLayoutItem* FirstText(const TLayout& layout, const std::string& text, size_t* band = nullptr) {
  for (size_t b = 0; b < layout.bands.size(); ++b)
    for (const TLayoutItem& item : layout.bands[b].items)
      if (item.kind == TItemKind::Text && item.text == text) {
        if (band) *band = b;
        return &item;
      }
  return nullptr;
}

TEST(ChallanLayoutStyles, TheBuyerBlockAndHeadingsAsTheChallansPrintThem) {
  struct Case {
    const char* id;
    bool challan;         // the challans' buyer block: caption underlined, address italic
    bool italicHeadings;  // column headings bold italic
  };
  const Case cases[] = {
      {"CHA2", true, true},
      {"CHA2A", true, false},
      {"PRO2A", true, false},
      {"GSTBILL2", false, false},  // the bill the challans are drawn from keeps its plain block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const TLayout layout = LoadLayoutFile(fs::path(TARN_LAYOUT_DIR) / (std::string(c.id) + ".tqr"));
    const TLayoutItem* buyer = FirstText(layout, "Buyer");
    const TLayoutItem* address = FirstText(layout, "[Add1]\n[Add2]\n[Add3]\n[Add4]\n[Add5]");
    ASSERT_NE(buyer, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(buyer->font.underline.value_or(false), c.challan);
    EXPECT_EQ(address->font.italic.value_or(false), c.challan);
    size_t band = 0;
    const TLayoutItem* quantity = FirstText(layout, "Quantity", &band);
    ASSERT_NE(quantity, nullptr);
    EXPECT_TRUE(quantity->font.bold.value_or(false));
    EXPECT_EQ(quantity->font.italic.value_or(false), c.italicHeadings);
    for (const TLayoutItem& item : layout.bands[band].items) {
      if (item.kind != TItemKind::Text) continue;
      EXPECT_EQ(item.font.italic.value_or(false), c.italicHeadings) << item.text;
    }
  }
}

}  // namespace
}  // namespace tarn::rep
