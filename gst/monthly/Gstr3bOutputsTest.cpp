#include "gst/monthly/Gstr3bOutputs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "framework/ReturnWorkbooks.h"
#include "gst/monthly/Gstr3bFixture.h"
#include "testsupport/TestSupport.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"

namespace tarn {
namespace {

class Gstr3bOutputs : public test::TGstr3bFixture {
 protected:
  void SetUp() override {
    TGstr3bFixture::SetUp();
    FirmGSTIN = "24abcde1234f1z5";  // the portal file writes it in capitals
    CurrentFirmName = "Shree Traders";
    MayOfEveryKind();
    ASSERT_TRUE(month.Compute(5) == TGstr3bMonth::TOutcome::Computed) << month.Refusal();
  }
  void TearDown() override {
    FirmGSTIN.clear();
    CurrentFirmName.clear();
    TGstr3bFixture::TearDown();
  }
  TGstr3bMonth month;
};

// The 123 values in their order, each in its shape; the workbook filled from
// the shipped template holds each at the cell of its placeholder.
TEST_F(Gstr3bOutputs, TheWorkbookHoldsEveryNamedValueAtItsCell) {
  Data().Execute("UPDATE trn_RCM SET IGST = 1234.5");  // the reverse charge goes in whole rupees
  ASSERT_TRUE(month.Compute(5) == TGstr3bMonth::TOutcome::Computed);
  const TNamedValues values = Gstr3bNamedValues(month, {10, 20.5, 0, 0}, "May", "2019");
  ASSERT_EQ(values.size(), 123u);
  EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"Month", "May"}));
  EXPECT_EQ(values[1].second, "2019");
  EXPECT_EQ(values[2].second, "24abcde1234f1z5");
  EXPECT_EQ(values[3].second, "Shree Traders");
  EXPECT_EQ(values[4], (std::pair<std::string, std::string>{"31a1", "17000.00"}));
  EXPECT_EQ(values[19], (std::pair<std::string, std::string>{"31d1", "4000.00"}));
  EXPECT_EQ(values[20], (std::pair<std::string, std::string>{"31d2", "1235.00"}));
  EXPECT_EQ(values[29], (std::pair<std::string, std::string>{"4a11", "1800.00"}));
  EXPECT_EQ(values[73], (std::pair<std::string, std::string>{"oITC_IGST", "10.00"}));
  EXPECT_EQ(values[74], (std::pair<std::string, std::string>{"oITC_CGST", "20.50"}));
  EXPECT_EQ(values[77], (std::pair<std::string, std::string>{"cITC_IGST", "3035.00"}));  // 4c1: 1800 + 1235
  EXPECT_EQ(values[81], (std::pair<std::string, std::string>{"61a1", "600.00"}));
  EXPECT_EQ(values[117], (std::pair<std::string, std::string>{"62a1", "0.00"}));
  EXPECT_EQ(values[122], (std::pair<std::string, std::string>{"62b3", "0.00"}));

  test::TScratchDir scratch;
  const std::filesystem::path templ = scratch / "TXM" / "_GSTR_3B.xlsx", out = scratch / "GSTR-3B.xlsx";
  WriteGstr3bTemplate(templ);
  std::vector<std::filesystem::path> opened;
  const TShellOpener before = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  });
  ASSERT_TRUE(FillNamedTemplate(templ, out, values));
  SetShellOpener(before);
  EXPECT_EQ(opened, (std::vector<std::filesystem::path>{out}));
  // Where the template has each placeholder, the workbook has its value.
  std::map<std::pair<int, int>, std::string> at;
  {
    TWorkbookReader reader(templ);
    const TSheetRows rows = reader.Sheet("GSTR-3B");
    for (int r = 0; r < rows.RowCount(); ++r)
      for (int c = 0; c < 12; ++c)
        if (rows.Cell(r, c).rfind("<#", 0) == 0) at[{rows.SheetRow(r), c}] = rows.Cell(r, c);
  }
  ASSERT_EQ(at.size(), 123u);
  // The four heading values are texts; the amounts number cells in the
  // "0.00" format, which a spreadsheet adds up and shows as the text shows them.
  std::map<std::string, std::string> byName(values.begin(), values.end());
  TWorkbookEditor book(out);
  int numbers = 0;
  for (const auto& [cell, placeholder] : at) {
    const std::string name = placeholder.substr(2, placeholder.size() - 3);
    const TWorkbookEditor::TCellContent content = book.Content(1, cell.first, cell.second + 1);
    if (name == "Month" || name == "Year" || name == "GSTIN" || name == "Name") {
      EXPECT_FALSE(content.number) << name;
      EXPECT_EQ(content.text, byName.at(name)) << name;
      continue;
    }
    EXPECT_TRUE(content.number) << name << ": " << content.text;
    EXPECT_EQ(content.format, "0.00") << name;
    EXPECT_EQ(std::stod(content.text), std::stod(byName.at(name))) << name;
    ++numbers;
  }
  EXPECT_EQ(numbers, 119);
  const TSheetRows rows = TWorkbookReader(out).Sheet("GSTR-3B");
  for (int r = 0; r < rows.RowCount(); ++r) {
    if (rows.SheetRow(r) == 9) {
      EXPECT_EQ(rows.Cell(r, 1), "17000");  // 3.1(a)'s taxable value, B9
    }
  }
}

// A row band: its row repeats once per record under the plain values, the
// band row's own texts on each; without records it is left empty; a band
// with cells under it is refused and leaves no workbook.
TEST(TemplateRowBand, RepeatsItsRowPerRecordAndIsTheLastRowOfItsSheet) {
  test::TScratchDir scratch;
  const std::filesystem::path templ = scratch / "band.xlsx", under = scratch / "under.xlsx";
  WriteTemplate(templ, {{"Bills", "<#Firm>", {"<#bill.No>", "Total", "<#Bill.Amount>", "<#bill.missing>"}, 3}});
  WriteTemplate(under, {{"Bills", "<#bill.No>", {"Amount"}, 3}});
  const TNamedValues plain{{"firm", "Shree Traders"}};
  const TRowBand two{"bill", {{{"No", "S/1"}, {"amount", "100.00"}}, {{"no", "S/2"}, {"Amount", "250.50"}}}};
  const TShellOpener before = SetShellOpener([](const std::filesystem::path&) { return true; });
  struct TCase {
    const char* what;
    std::vector<TRowBand> bands;
    std::vector<std::vector<std::string>> rows;  // sheet rows 1, 3, 4...: A..D
  } cases[] = {
      {"two records", {two}, {{"Shree Traders"}, {"S/1", "Total", "100.00"}, {"S/2", "Total", "250.50"}}},
      {"no records", {{"bill", {}}}, {{"Shree Traders"}}},
      {"no such band given", {{"sale", {{{"No", "X"}}}}}, {{"Shree Traders"}}},
  };
  for (const TCase& c : cases) {
    const std::filesystem::path out = scratch / (std::string(c.what) + ".xlsx");
    ASSERT_TRUE(FillNamedTemplate(templ, out, plain, c.bands)) << c.what;
    TWorkbookReader reader(out);
    const TSheetRows sheet = reader.Sheet("Bills");
    std::vector<std::vector<std::string>> got;
    auto add = [&](std::vector<std::string> cells) {
      while (!cells.empty() && cells.back().empty()) cells.pop_back();
      if (!cells.empty()) got.push_back(cells);
    };
    add(sheet.Headers());
    for (int r = 0; r < sheet.RowCount(); ++r) {
      std::vector<std::string> cells;
      for (int k = 0; k < sheet.CellCount(r); ++k) cells.push_back(sheet.Cell(r, k));
      add(cells);
    }
    EXPECT_EQ(got, c.rows) << c.what;
  }
  {
    const std::filesystem::path out = scratch / "refused.xlsx";
    test::TExpectBoxes boxes;
    boxes.Expect("Cannot fill " + out.string() + ": " + under.string() + ": the sheet Bills has cells under its band bill",
                 mrOk);
    EXPECT_FALSE(FillNamedTemplate(under, out, plain, {two}));
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  SetShellOpener(before);
}

// The portal file of the month, byte for byte as written by hand.
TEST_F(Gstr3bOutputs, ThePortalFileIsTheMonthInThePortalsShape) {
  const std::string text = Gstr3bJson(month, FirmGSTIN).GetText();
  EXPECT_EQ(text, test::ReadFile(std::filesystem::path(TARN_GOLDEN_DIR) / "GSTR3B_May_2019.json.golden"));
  const nlohmann::json json = nlohmann::json::parse(text);
  EXPECT_EQ(json["ret_period"], "052019");
  EXPECT_EQ(json["inter_sup"]["unreg_details"][0]["pos"], "27");
  EXPECT_FALSE(json["inter_sup"].contains("comp_details"));
  EXPECT_EQ(Gstr3bJsonFile("/r", "May", 2019), std::filesystem::path("/r/May/GSTR3B_May_2019.json"));

  // Without a row of table 3.2 there is no inter_sup; a paisa stays.
  month.qUR.clear();
  month.qCP.push_back({"07", "DADRA & NAGAR HAVELI", 1000.5, 180.09});
  nlohmann::json only = nlohmann::json::parse(Gstr3bJson(month, FirmGSTIN).GetText());
  EXPECT_FALSE(only["inter_sup"].contains("unreg_details"));
  EXPECT_EQ(only["inter_sup"]["comp_details"][0]["pos"], "26");  // the state code of list place 07
  EXPECT_NE(Gstr3bJson(month, FirmGSTIN).GetText().find("\"txval\" : 1000.50"), std::string::npos);
  month.qCP.clear();
  EXPECT_FALSE(nlohmann::json::parse(Gstr3bJson(month, FirmGSTIN).GetText()).contains("inter_sup"));
}

}  // namespace
}  // namespace tarn
