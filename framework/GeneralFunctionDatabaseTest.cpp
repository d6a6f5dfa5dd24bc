/*
 * Checks the two database routines against a real data file made anew for each test. The fixture
 * opens it on the shared Conn_Data, which RowExists uses by itself and the test query is given,
 * while CurrentFirmID selects the firm.
 */
#include "framework/GeneralFunctionDatabase.h"

#include <gtest/gtest.h>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class FirmData : public ::testing::Test {
 protected:
  void SetUp() override {
    data().Open(dir / "5.mdf");
    data().ExecSQL(
        "CREATE TABLE mst_Item (mainID INTEGER PRIMARY KEY AUTOINCREMENT, FirmID INTEGER, ItemName TEXT COLLATE NOCASE);"
        "CREATE TABLE trn_SaleDetail (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ItemID INTEGER);"
        "INSERT INTO mst_Item (FirmID, ItemName) VALUES (1, 'Rice'), (2, 'Wheat'), (1, 'Dal');"
        "INSERT INTO trn_SaleDetail (ItemID) VALUES (1), (1);");
  }
  void TearDown() override {
    // The connection and the firm number are global and outlive the test, so both are reset for
    // the next one.
    data().Close();
    CurrentFirmID = 0;
  }
  static TConnection& data() { return MainConnections().Conn_Data; }
  test::TScratchDir dir;
};

TEST_F(FirmData, OpenForFirmShowsTheOpenFirmsRowsAndFollowsAChangeOfFirm) {
  TQuery items(&data(), "SELECT * FROM mst_Item WHERE FirmID = :FirmID ORDER BY ItemName");
  CurrentFirmID = 1;
  OpenForFirm(items);  // opens
  EXPECT_EQ(items.RecordCount(), 2);
  EXPECT_EQ(items.FieldByName("ItemName").AsString(), "Dal");
  // The change shows only after OpenForFirm binds the new number.
  CurrentFirmID = 2;
  OpenForFirm(items);  // already open: requeried
  EXPECT_EQ(items.RecordCount(), 1);
  EXPECT_EQ(items.FieldByName("ItemName").AsString(), "Wheat");
}

TEST_F(FirmData, RowExistsCountsMatchingRows) {
  EXPECT_TRUE(RowExists("trn_SaleDetail", "ItemID", 1));
  // Item 3, Dal, exists but has no sale row.
  EXPECT_FALSE(RowExists("trn_SaleDetail", "ItemID", 3));
  // Names cannot be bound as parameters; CheckedName throws before any SQL runs.
  EXPECT_THROW(RowExists("trn_SaleDetail; DROP TABLE mst_Item", "ItemID", 1), EDatabaseError);
  EXPECT_TRUE(data().TableExists("mst_Item"));
}

}  // namespace
}  // namespace tarn
