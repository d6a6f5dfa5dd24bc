#include "masters/ItemImport.h"

#include <gtest/gtest.h>

#include "masters/ItemMasterForm.h"
#include "masters/MastersTestFixture.h"
#include "platform/IniFile.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TTestCell;
using test::TTestSheet;
using TRow = std::vector<TTestCell>;

TRow Heading(const char* first = "Item_Code") {
  return {first, "Item Name", "Alias", "Type", "HSN", "SAC", "Group", "GST %", "Sale Rate", "Purchase Rate",
          "Sale Unit", "Purchase Unit", "Opening Qty", "Opening Amount"};
}

class ItemImportSheet : public test::TMastersFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    existing = AddItem("Existing Item", "8544");
    Data().Execute("UPDATE mst_Item SET SaleRate = 10, PurcRate = 8, SUnitID = 'NOS' WHERE mainID = :i",
                   {{":i", TValue{existing}}});
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, :i, 5, 50)",
                   {{":i", TValue{existing}}});
  }
  std::filesystem::path Book(const std::vector<TRow>& rows) {
    return TMastersFixture::Book(std::string("items") + GetParam(), "Sheet1", rows);
  }
  void Run(const std::filesystem::path& file, const std::string& told) {
    RunListImport<TFormItemMaster>(file, kImportFromTemplateQuestion, told);
  }
  std::string Items() {
    return Rows(
        "SELECT i.ItemCode, i.ItemName, i.ItemAlias, i.ItemTypeID, i.HSNCode, g.Description, i.GSTRate, i.SaleRate, "
        "i.PurcRate, i.SUnitID, i.PUnitID, i.IsAccount, i.Stk_Fac, o.Opening, o.OpAmount FROM mst_Item i "
        "LEFT JOIN mst_ItemGroup g ON g.mainID = i.ItemGroupID "
        "LEFT JOIN mst_ItemOp o ON o.ItemID = i.mainID AND o.FinYearID = 2024 ORDER BY i.mainID");
  }
  long long existing = 0;
};

// New names become items with their group and a dated rate; a name the firm
// has gets its rates, units and opening; the same sheet again adds nothing.
TEST_P(ItemImportSheet, NewItemsAreAddedAndKnownOnesUpdated) {
  const auto file = Book({Heading(),
                          {"C-1", "Copper Wire", "CW", "Goods", "7408", "", "Metals", 18, 650, 600, "numbers", "KILOGRAMS",
                           12.3456, 100.456},
                          {"S-1", "Steel Rod", "", "", "7214", "", "METALS", "", 55, "abc", "BOXX", "", "", 999},
                          {"Z-0", "", "nameless", "Goods"},
                          {"X-9", "Baker's Maida", "", "Goods", "1101", "", "Grains", 5, "", "", "", "", 10, ""},
                          {"", "existing item", "", "", "", "", "", 28, "", 9.5, "", "BOX", 7, 70.1}});
  // A rate that is no number or a unit not in the list leaves the item's own; the count alone is told.
  Run(file, "Total 3 Record(s) Import....");
  const std::string after =
      "|Existing Item|||8544|||10|9.5|NOS|BOX|Yes||7|70.1; "
      "C-1|Copper Wire|CW|Goods|7408|Metals|18|650|600|NOS|KGS|Yes|1|12.346|100.46; "
      "S-1|Steel Rod|||7214|Metals||55||||Yes|1||; "
      "X-9|Baker's Maida||Goods|1101|Grains|5|||||Yes|1|10|";
  EXPECT_EQ(Items(), after);
  EXPECT_EQ(Rows("SELECT i.ItemName, e.WEF, e.GSTRate FROM mst_EffItem e JOIN mst_Item i ON i.mainID = e.ParentID "
                 "ORDER BY e.mainID"),
            "Copper Wire|2017-07-01|18; Steel Rod|2017-07-01|0; Baker's Maida|2017-07-01|5");
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_ItemGroup WHERE FirmID = 1"), 2);
  // Again: nothing new, the known items as the sheet says.
  Run(file, "No More Records...");
  EXPECT_EQ(Items(), after);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_EffItem"), 3);
}

// A quantity or value that is no number stops the import at its row, and
// nothing of it stays; a sheet not laid out as the template is refused.
TEST_P(ItemImportSheet, AnImportThatCannotBeTakenLeavesNothingBehind) {
  const std::string before = test::DatabaseDump(Data());
  Run(Book({Heading(), {"C-1", "Copper Wire", "", "Goods", "7408", "", "Metals", 18, 650, 600, "", "", 1, 10},
            {"S-1", "Steel Rod", "", "", "7214", "", "", "", "", "", "", "", "ten", ""}}),
      "Row 3: 'ten' is not a valid floating point value");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  Run(Book({Heading("Code"), {"C-1", "Copper Wire"}}), kOldTemplateFile);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // A name longer than an item's name holds is refused, not cut to another name;
  // one of just 50 characters, each of several bytes, is taken whole.
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "\u0A95";  // Gujarati KA
  const std::string longer = fifty + "\u0A96";
  Run(Book({Heading(), {"C-1", "Copper Wire", "", "Goods"}, {"G-1", longer, "", "Goods"}}),
      "Row 3: Item Name '" + longer + "' is longer than 50 characters");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  Run(Book({Heading(), {"G-1", fifty, "", "Goods"}}), "Total 1 Record(s) Import....");
  EXPECT_EQ(Rows("SELECT ItemName FROM mst_Item WHERE ItemCode = 'G-1'"), fifty);
}

// A workbook that is damaged, or past the limits the program's Setup.ini
// sets, is told by name and the items stay as they were.
class ItemImportWorkbook : public test::TMastersFixture {};

TEST_F(ItemImportWorkbook, ADamagedOrTooLargeWorkbookLeavesTheItemsAsTheyWere) {
  AddItem("Existing Item", "8544");
  const std::string before = test::DatabaseDump(Data());
  const auto damaged = dir / "damaged.xlsx";
  test::WriteXlsxFromXml(damaged, "Sheet1",
                         test::SheetXml("<row><c r=\"A1\"><v>1</v></c><c r=\"XFE1\"><v>2</v></c></row>"));
  RunListImport<TFormItemMaster>(damaged, kImportFromTemplateQuestion,
                                 damaged.string() +
                                     " is not a readable workbook: its sheet Sheet1 has a cell beyond the last column XFD (XFE1)");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  const auto large = Book("large.xlsx", "Sheet1", {Heading(), {"C-1", "Copper Wire", "", "Goods", "7408"}});
  TIniFile(dir / "Setup.ini").WriteInteger("Workbook", "MaxCells", 18);  // the sheet has 14 + 5
  RunListImport<TFormItemMaster>(large, kImportFromTemplateQuestion,
                                 large.string() + " is too large to read: its sheet Sheet1 holds more than 18 cells");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, ItemImportSheet, ::testing::Values(".xlsx", ".xls"));

}  // namespace
}  // namespace tarn
