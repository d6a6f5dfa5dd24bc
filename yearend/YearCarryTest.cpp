#include "yearend/YearCarry.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <set>

#include "finalaccounts/FinalAccounts.h"
#include "framework/ConfirmationWords.h"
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
  // A grey challan received in the closed year stays in the new file.
  Data().ExecSQL("INSERT INTO trn_GI (FirmID, FinYearID, CNo) VALUES (1, 2024, 'G/1')");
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
  for (const std::string& table : ClearedWithTheirHeaders())
    EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM " + table), "0") << table;
  EXPECT_EQ(RowsText(Data(), "SELECT CNo FROM trn_GI"), "G/1");
  EXPECT_EQ(masters(), mastersBefore);
  // The closed year's account keeps its figures under its name without the
  // blanks; the new year's copy of it, blanks and all, is the one it opens
  // with: matched whole, Gupta Traders would have come in a second time.
  TConnection closed(YearFile(2024));
  EXPECT_EQ(RowsText(closed, "SELECT PartyName FROM mst_Party WHERE mainID = " + std::to_string(gupta)), "Gupta Traders");
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_Party WHERE PartyName LIKE '%Gupta%'"), "1");
}

// What the closed year's file stores as its result and closing stock is its
// last final-accounts refresh, whatever period that showed, and stands still
// as its vouchers change after it: a refresh of April to June leaves a profit
// of 300.00 (sales 1,050.00 and the closing stock of 1,250.00 against
// purchases of 2,000.00, the rent coming in July). The carry works the closed
// year out whole: 1,250.00 of stock and a loss of 500.00, which a refresh of
// the whole year would store, not the 777.00 and the profit of 123.00 left
// in the file.
TEST_F(YearCarry, TheClosedYearIsWorkedOutWholeNotReadFromItsLastRefresh) {
  Data().ExecSQL("INSERT INTO trn_Stock (BF, CF) VALUES (0, 777);"
                 "INSERT INTO trn_Profit (BF, CFType, CF) VALUES (0, 'P', 123)");
  auto refresh = [&](const QDate& to) {
    TFinalAccounts accounts;
    accounts.StockMethod = "FIFO";
    EXPECT_TRUE(accounts.Refresh(FinYearStart, to));
    return RowsText(Data(), "SELECT CF FROM trn_Stock") + " " + RowsText(Data(), "SELECT CFType, CF FROM trn_Profit");
  };
  test::TExpectBoxes boxes;
  EXPECT_EQ(refresh(QDate(2024, 6, 30)), "1250 P|300");
  EXPECT_EQ(refresh(FinYearEnd), "1250 L|-500");
  Data().ExecSQL("UPDATE trn_Stock SET CF = 777; UPDATE trn_Profit SET CFType = 'P', CF = 123");
  OpenYear(1, 2025);
  EXPECT_EQ(OpeningOf("Closing Stock A/c"), "1250|Dr");
  EXPECT_EQ(RowsText(Data(), "SELECT BFType, BF FROM trn_Profit"), "L|-500");
}

// A rice mill's year runs from November: its closing figures are those of 31
// October, a bank receipt of August 2025 among them.
TEST_F(YearCarry, ARiceMillsYearClosesAtItsOwnEnd) {
  System().ExecSQL("UPDATE mst_Firm4 SET BusCategory = 'Rice Mill' WHERE FirmID = 1;"
                   "UPDATE mst_Firm SET FYFrom = 'NOV' WHERE FirmID = 1");
  Journal("2025-08-01", bank, capital, 50);
  OpenYear(1, 2025);
  EXPECT_EQ(OpeningOf("State Bank"), "1550.25|Dr");
  EXPECT_EQ(OpeningOf("Capital A/c"), "3200.25|Cr");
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

// A new file that lacks one of the tables it is emptied of: the clearing
// ends there with the database's error, the tables before it emptied.
TEST_F(YearCarry, ClearingEndsAtATableTheFileLacks) {
  Data().ExecSQL("DROP TABLE trn_OOS");
  EXPECT_NE(test::ErrorOf([&] { ClearTransactions(Data()); }).find("trn_OOS"), std::string::npos);
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM trn_Sale"), "0");
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM trn_SaleDetail"), "0");  // with its bill
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM trn_Jrnl"), "4");
  EXPECT_EQ(RowsText(Data(), "SELECT count(*) FROM mst_ItemOp"), "1");
}

TEST_F(YearCarry, EveryTableOfANewFileIsEitherClearedOrKept) {
  std::set<std::string> listed(ClearedTables().begin(), ClearedTables().end());
  for (const std::string& t : ClearedWithTheirHeaders())
    EXPECT_TRUE(listed.insert(t).second) << t << " is cleared twice";
  for (const std::string& t : KeptTables()) EXPECT_TRUE(listed.insert(t).second) << t << " is both cleared and kept";
  Data().ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", {},
                    [&](const auto&, const auto& v) {
                      const std::string table = ValueToString(v[0]);
                      EXPECT_TRUE(listed.count(table)) << table << " is neither cleared nor kept";
                    });
}

// The closed year's file is written only to trim its names: once that is
// done, carrying again leaves it as it is.
TEST_F(YearCarry, TheMenuCarriesTheSameOpeningsAgainAndLeavesTheTrimmedClosedYearAlone) {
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

// The closed year's items and share items lose their blanks there too; an
// item group with a column the open year's file lacks cannot be appended,
// and the update then changes nothing.
TEST_F(YearCarry, ItemsAreTrimmedInTheClosedYearAndAGroupOfAnotherShapeIsRefused) {
  Data().ExecSQL("UPDATE mst_Item SET ItemName = ' Rice ' WHERE mainID = 61;"
                 "UPDATE mst_oItem SET ItemName = 'Tata Steel' || char(9) WHERE mainID = 71");
  OpenYear(1, 2025);
  {
    TConnection closed(YearFile(2024));
    EXPECT_EQ(RowsText(closed, "SELECT ItemName FROM mst_Item WHERE mainID = 61"), "Rice");
    EXPECT_EQ(RowsText(closed, "SELECT ItemName FROM mst_oItem WHERE mainID = 71"), "Tata Steel");
    closed.ExecSQL("ALTER TABLE mst_ItemGroup ADD Colour TEXT;"
                   "INSERT INTO mst_ItemGroup (mainID, Description, FirmID, Colour) VALUES (51, 'Pulses', 1, 'Green');"
                   "INSERT INTO mst_Item (mainID, ItemName, ItemGroupID, FirmID, ItemTypeID, IsAccount) "
                   "VALUES (64, 'Moong', 51, 1, 'Goods', 'Yes')");
  }
  RegisterMainFormActions(&window);
  RegisterYearEndRunners();
  const std::string before = test::DatabaseDump(Data());
  test::TExpectBoxes boxes;
  boxes.Expect("Sure To Update Balance", mrOk).Expect("");
  EXPECT_TRUE(RunMainAction("ActTools_End_Stock"));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_NE(boxes.Shown()[1].text.find("Colour"), std::string::npos) << boxes.Shown()[1].text;
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// A closed year that holds no share lots at all leaves the open year's
// opening lots and its share items' quantities as they are.
TEST_F(YearCarry, WithoutLotsHeldTheOpeningLotsStay) {
  OpenYear(1, 2025);
  const auto lots = [this] {
    return RowsText(Data(), "SELECT ParentID, PDate, Qty, Rate, Amt FROM mst_oItemOp ORDER BY PDate") + " / " +
           RowsText(Data(), "SELECT ItemName, Qty, Amt FROM mst_oItem ORDER BY mainID");
  };
  const std::string carried = lots();
  {
    TConnection closed(YearFile(2024));
    closed.ExecSQL("DELETE FROM mst_oItemOp; DELETE FROM trn_ShareDtl; DELETE FROM trn_Share");
  }
  RegisterMainFormActions(&window);
  RegisterYearEndRunners();
  RunAction("ActTools_End_Stock", {{"Sure To Update Balance", mrOk}, {"Successfully Update", mrOk}});
  EXPECT_EQ(lots(), carried);
  EXPECT_NE(RowsText(Data(), "SELECT count(*) FROM mst_oItemOp"), "0");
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
  // An item is found by its whole name: "Rice " is not "Rice".
  Data().ExecSQL("UPDATE mst_Item SET ItemName = 'Rice ' WHERE mainID = 61");
  update(0);
  EXPECT_EQ(rates(), "Rice |2017-07-01|5");
  Data().ExecSQL("UPDATE mst_Item SET ItemName = 'Rice' WHERE mainID = 61");
  update(1);
  EXPECT_EQ(rates(), "Rice|2017-07-01|5; Rice|2019-10-01|12");
  update(0);
  EXPECT_EQ(rates(), "Rice|2017-07-01|5; Rice|2019-10-01|12");

  // Without the closed year's file the update adds nothing and is made.
  Data().Close();
  std::filesystem::remove(YearFile(2024));
  OpenYear(1, 2025);
  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Kesar");
  const std::string before = test::DatabaseDump(Data());
  test::WhenDialogShows([](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("EditPassword");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "Kesar");
    if (dialog->isVisible()) QTest::keyClick(edit, Qt::Key_Return);
  });
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Successfully Update");
    EXPECT_TRUE(RunMainAction("ActUpdateGSTRate"));
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

}  // namespace
}  // namespace tarn
