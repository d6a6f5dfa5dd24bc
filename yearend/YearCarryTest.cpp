#include "yearend/YearCarry.h"

#include <gtest/gtest.h>

#include <QMainWindow>

#include <set>

#include "framework/FormRegistry.h"
#include "shell/MainActions.h"
#include "shell/MainFormActions.h"
#include "yearend/TempForm.h"
#include "yearend/YearEndFixture.h"

namespace tarn {
namespace {

using test::RowsText;

class YearCarry : public test::TYearEndFixture {
 protected:
  void SetUp() override {
    TYearEndFixture::SetUp();
    RegisterYearEndRunners();
  }
  void TearDown() override {
    SetYearCarry(nullptr);
    ClearFormRunners();
    TYearEndFixture::TearDown();
  }
  // Runs a main-window action as the menu does, answering its boxes.
  void RunAction(const char* action, const std::vector<std::pair<std::string, int>>& boxes) {
    test::TExpectBoxes expect;
    for (const auto& [text, answer] : boxes) expect.Expect(text, answer);
    EXPECT_TRUE(RunMainAction(action)) << action;
  }
  QMainWindow window;
};

TEST_F(YearCarry, TheNextYearOpensWithTheClosedYearsFiguresAndNoneOfItsDocuments) {
  const auto masters = [this] {
    return RowsText(Data(), "SELECT count(*) FROM mst_Party") + " " +
           RowsText(Data(), "SELECT count(*) FROM mst_Item") + " " +
           RowsText(Data(), "SELECT count(*) FROM mst_ItemGroup") + " " + RowsText(Data(), "SELECT count(*) FROM mst_Book");
  };
  const std::string mastersBefore = masters();
  OpenYear(1, 2025);

  const struct {
    const char* account;
    const char* opening;
  } openings[] = {
      {"State Bank", "1500.25|Dr"},       {"Shah Suppliers", "200|Cr"},
      {"Ram Stores", "0|Dr"},             {"Capital A/c", "3150.25|Cr"},
      {"Cash Ledger A/c. (IGST)", "100|Dr"}, {"Cash Ledger A/c. (CGST)", "0|Dr"},
      {"Gupta Traders", "0|Dr"},          {"Closing Stock A/c", "1250|Dr"},
      {"Rent A/c", "(none)"},             {"Sales A/c.", "(none)"},
      {"Purchase A/c.", "(none)"},
  };
  for (const auto& o : openings) EXPECT_EQ(OpeningOf(o.account), o.opening) << o.account;
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_PartyOp WHERE FinYearID <> 2025"), "0");
  EXPECT_EQ(RowsText(Data(), "SELECT BFType, BF FROM trn_Profit"), "L|-500");

  EXPECT_EQ(RowsText(Data(), "SELECT i.ItemName, o.Opening, o.OpAmount FROM mst_ItemOp o JOIN mst_Item i ON "
                             "i.mainID = o.ItemID WHERE o.FinYearID = 2025 ORDER BY i.ItemName"),
            "Rice|12.5|1250; Yarn|12|0");
  EXPECT_EQ(RowsText(Data(), "SELECT SubStock1, SubStock2, Qty, Amt FROM mst_ItemOpDtl WHERE ItemID = 62 "
                             "ORDER BY SubStock1"),
            "Blue|Bag|7|70; Red|Box|5|50");

  EXPECT_EQ(RowsText(Data(), "SELECT i.ItemName, o.PDate, o.Qty, o.Rate, o.Amt FROM mst_oItemOp o JOIN mst_oItem i "
                             "ON i.mainID = o.ParentID ORDER BY o.PDate"),
            "Tata Steel|2024-07-01|3|33.33|100; Tata Steel|2024-08-01|2|45|90");
  EXPECT_EQ(RowsText(Data(), "SELECT ItemName, Qty, Amt FROM mst_oItem ORDER BY mainID"),
            "Tata Steel|5|190; Sold Out Ltd|0|0");

  for (const std::string& table : ClearedTables())
    EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM " + table + " WHERE " +
                                   (table == "mst_PartyOp" || table == "mst_ItemOp" ? "FinYearID <> 2025" : "1")),
              "0")
        << table;
  EXPECT_EQ(masters(), mastersBefore);
  // The closed year still has its blanks.
  TConnection closed(YearFile(2024));
  EXPECT_EQ(RowsText(closed, "SELECT count(*) FROM mst_Party WHERE PartyName = '  Gupta Traders' || char(9)"), "1");
}

TEST_F(YearCarry, AnEarlierYearTakesTheLaterYearsMastersWithoutFigures) {
  AddYear(2023);
  OpenYear(1, 2023);
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_Party WHERE PartyName IN ('State Bank', 'Gupta Traders')"), "2");
  EXPECT_EQ(RowsText(Data(), "SELECT i.ItemName, g.Description, i.FirmID, i.ExMasID1 FROM mst_Item i LEFT JOIN "
                             "mst_ItemGroup g ON g.mainID = i.ItemGroupID WHERE i.ItemName IN ('Rice', 'Yarn') "
                             "ORDER BY i.ItemName"),
            "Rice|Grains|1|; Yarn|Grains|1|");
  for (const char* table : {"mst_PartyOp", "mst_ItemOp", "mst_ItemOpDtl", "trn_Sale", "trn_Jrnl"})
    EXPECT_EQ(RowsText(Data(), std::string("SELECT count(*) FROM ") + table), "0") << table;
}

// The closed year's own stock method values its items and its stock in hand,
// whatever the open year's is; a closing stock below 0 opens on the credit side.
TEST_F(YearCarry, TheClosedYearsStockMethodValuesTheStock) {
  StockMethod = "Average";
  Data().ExecSQL("UPDATE mst_Item SET StockRate = 90 WHERE mainID = 61;"
                 "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2025-03-31', -300)");
  const struct {
    const char* method;
    const char* rice;   // its opening quantity and value
    const char* stock;  // the stock-in-hand account's opening
  } cases[] = {
      {"FIFO", "12.5|1250", "1250|Dr"},        // 12.5 at 100.00
      {"Stock Rate", "12.5|1125", "1125|Dr"},  // 12.5 at 90.00
      {"None", "12.5|0", "300|Cr"},            // no item value; the stock entered by hand
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    System().Execute("UPDATE mst_FirmYear SET StkMethod = :m WHERE FirmID = 1 AND FinYearID = 2024",
                     {{":m", TValue{std::string(c.method)}}});
    Data().Close();
    std::filesystem::remove(YearFile(2025));
    OpenYear(1, 2025);
    EXPECT_EQ(RowsText(Data(), "SELECT Opening, OpAmount FROM mst_ItemOp WHERE ItemID = 61"), c.rice);
    EXPECT_EQ(OpeningOf("Closing Stock A/c"), c.stock);
  }
  StockMethod.clear();
}

TEST_F(YearCarry, EveryTableOfANewFileIsEitherClearedOrKept) {
  std::set<std::string> listed(ClearedTables().begin(), ClearedTables().end());
  for (const std::string& t : KeptTables()) EXPECT_TRUE(listed.insert(t).second) << t << " is both cleared and kept";
  Data().ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", {},
                    [&](const auto&, const auto& v) {
                      const std::string table = ValueToString(v[0]);
                      EXPECT_TRUE(listed.count(table)) << table << " is neither cleared nor kept";
                    });
}

TEST_F(YearCarry, TheMenuCarriesTheSameOpeningsAgainAndNeverWritesTheClosedYear) {
  OpenYear(1, 2025);
  const std::string first = Openings();
  RegisterMainFormActions(&window);
  RegisterYearEndRunners();
  const std::string closed = Bytes(YearFile(2024));
  for (int run = 0; run < 2; ++run) {
    RunAction("ActTools_End_Update", {{"Sure To Update Balance", mrOk}, {"Successfully Update", mrOk}});
    RunAction("ActTools_End_Stock", {{"Sure To Update Balance", mrOk}, {"Successfully Update", mrOk}});
    EXPECT_EQ(Openings(), first) << "run " << run;
  }
  // Cancel changes nothing either.
  Data().ExecSQL("UPDATE mst_PartyOp SET Opening = 1 WHERE PartyID = " + std::to_string(bank));
  RunAction("ActTools_End_Update", {{"Sure To Update Balance", mrCancel}});
  EXPECT_EQ(OpeningOf("State Bank"), "1|Dr");
  EXPECT_EQ(Bytes(YearFile(2024)), closed);

  // The new year made again from the closed one holds the same openings.
  Data().Close();
  std::filesystem::remove(YearFile(2025));
  OpenYear(1, 2025);
  EXPECT_EQ(Openings(), first);
  EXPECT_EQ(Bytes(YearFile(2024)), closed);
}

TEST_F(YearCarry, AFailureMidwayMakesNoNewFileAndLeavesTheOpenYearAsItWas) {
  // The closed year's items cannot be carried: the accounts already carried go too.
  Data().ExecSQL(
      "CREATE TRIGGER refuse BEFORE INSERT ON mst_ItemOp WHEN NEW.FinYearID = 2025 "
      "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END");
  EXPECT_NE(test::ErrorOf([&] { OpenYear(1, 2025); }).find("disk quota exceeded"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(YearFile(2025)));
  for (const auto& entry : std::filesystem::directory_iterator(YearFile(2025).parent_path()))
    ADD_FAILURE() << "left behind: " << entry.path();
  Data().Close();

  // The open year: its openings half rewritten when the failure comes.
  OpenYear(1, 2024);
  Data().ExecSQL("DROP TRIGGER refuse");
  OpenYear(1, 2025);
  RegisterMainFormActions(&window);
  RegisterYearEndRunners();
  test::ExpectFailureUndone(Data(), "BEFORE INSERT ON mst_PartyOp WHEN NEW.Opening = 200", "ActTools_End_Update",
                            "Sure To Update Balance");
}

TEST_F(YearCarry, TheGSTRateUpdateAddsTheDatedRatesTheOpenYearLacksOnce) {
  OpenYear(1, 2025);
  RegisterMainFormActions(&window);
  RegisterYearEndRunners();
  // The open year kept only the first rate; an account's rate is new there too.
  Data().ExecSQL("DELETE FROM mst_EffItem WHERE ParentID = 61 AND WEF = '2019-10-01'");
  const auto rates = [this] {
    return RowsText(Data(), "SELECT i.ItemName, r.WEF, r.GSTRate FROM mst_EffItem r JOIN mst_Item i ON "
                            "i.mainID = r.ParentID WHERE i.mainID = 61 ORDER BY r.WEF");
  };
  EXPECT_EQ(rates(), "Rice|2017-07-01|5");
  const auto update = [](int added) {
    TFormTemp form;
    ASSERT_TRUE(form.OpenPreviousYear());
    int count = -1;
    ASSERT_TRUE(form.RunStep(*TFormTemp::OpenYear().data,
                             [&] { count = CopyGSTRates(form.sConn, *TFormTemp::OpenYear().data, 1); }));
    EXPECT_EQ(count, added);
  };
  update(1);
  EXPECT_EQ(rates(), "Rice|2017-07-01|5; Rice|2019-10-01|12");
  update(0);
  EXPECT_EQ(rates(), "Rice|2017-07-01|5; Rice|2019-10-01|12");

  // Without the closed year's file the update says so and makes nothing.
  Data().Close();
  std::filesystem::remove(YearFile(2024));
  OpenYear(1, 2025);
  test::TExpectBoxes boxes;
  boxes.Expect("Previous year not found");
  TFormTemp form;
  EXPECT_FALSE(form.UpdateGSTRate());
}

}  // namespace
}  // namespace tarn
