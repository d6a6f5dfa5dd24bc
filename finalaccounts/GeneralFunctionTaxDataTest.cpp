// The tax lookups that read the firm-year data file; they live here because
// this library's tests have a data file at hand.
#include <gtest/gtest.h>

#include <string>

#include "framework/GeneralFunctionTax.h"
#include "platform/Errors.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// The helpers write rows straight into the data file and read AdjAmt back. The functions under
// test are handed only ids and dates, so the tables are their whole input.
class GeneralFunctionTaxData : public test::TFirmYearFixture {
 protected:
  static TValue Id(long long id) { return TValue{id}; }
  void AddRate(const std::string& table, int parent, const std::string& wef, double rate) {
    // Any table other than mst_EffItem gets its parent in mst_Party. The parent goes in first, and
    // OR IGNORE lets one parent take several rates.
    const std::string master = table == "mst_EffItem" ? "mst_Item" : "mst_Party";
    Data().Execute("INSERT OR IGNORE INTO " + master + " (mainID) VALUES (:p)", {{":p", Id(parent)}});
    Data().Execute("INSERT INTO " + table + " (ParentID, WEF, GSTRate) VALUES (:p, :w, :r)",
                   {{":p", Id(parent)}, {":w", TValue{wef}}, {":r", TValue{rate}}});
  }
  // Returns the new bill's row id, which the adjustments then name as ModuleID. An empty TValue
  // stores a null AdjAmt.
  long long AddBill(const std::string& table, const TValue& adjAmt) {
    if (table == "mst_OSOpDtl") {
      // The parent must be inserted before the detail, since LastInsertRowId has to give the
      // detail's id.
      Data().ExecSQL("INSERT OR IGNORE INTO mst_OSOp (mainID) VALUES (1)");
      Data().Execute("INSERT INTO mst_OSOpDtl (ParentID, ModuleName, AdjAmt) VALUES (1, 'O_SL', :a)", {{":a", adjAmt}});
    } else {
      Data().Execute("INSERT INTO " + table + " (AdjAmt) VALUES (:a)", {{":a", adjAmt}});
    }
    return Data().LastInsertRowId();
  }
  // Only records the adjustment; the bill's AdjAmt stays as AddBill set it, so a test seeds the
  // adjusted figure itself.
  void AddAdjustment(long long payRec, const std::string& module, long long moduleID, double amount) {
    Data().Execute("INSERT OR IGNORE INTO trn_PayRec (mainID) VALUES (:p)", {{":p", Id(payRec)}});
    Data().Execute(
        "INSERT INTO trn_PayRecAdj (ParentID, TypeID, ModuleName, ModuleID, Amount) VALUES (:p, 'BILL', :m, :id, :a)",
        {{":p", Id(payRec)}, {":m", TValue{module}}, {":id", Id(moduleID)}, {":a", TValue{amount}}});
  }
  // Nz turns a null into the text 'null', which keeps a bill never adjusted apart from one brought
  // down to 0.
  std::string AdjAmt(const std::string& table, long long id) {
    return test::RowsText(Data(), "SELECT Nz(AdjAmt, 'null') FROM " + table + " WHERE mainID = " + std::to_string(id));
  }
};

TEST_F(GeneralFunctionTaxData, RateInForceOnADate) {
  for (const std::string table : {"mst_EffItem", "mst_EffParty"}) {
    SCOPED_TRACE(table);
    Data().ExecSQL("DELETE FROM " + table);
    // Stored out of date order on purpose: the latest rate on or before the date wins.
    AddRate(table, 7, "2024-10-01", 18);
    AddRate(table, 7, "2024-06-01", 12);
    // The time part must not delay the rate: compared as plain text this value sorts after
    // '2025-01-01', yet 28 is expected on that very day.
    AddRate(table, 7, "2025-01-01 00:00:00", 28);
    AddRate(table, 8, "2024-04-01", 5);
    const auto rateOn = [&](int id, const QDate& d) {
      return table == "mst_EffItem" ? ItemGSTRateOn(id, d) : PartyGSTRateOn(id, d);
    };
    // A rate counts from its own day, and 0 means none is in force yet. Id 7 on 31 May gives 0
    // although id 8 already has 5, so rates don't leak between parents; id 9 has no rows at all.
    const struct {
      int id;
      QDate date;
      double rate;
    } cases[] = {
        {7, QDate(2024, 5, 31), 0},  {7, QDate(2024, 6, 1), 12},  {7, QDate(2024, 9, 30), 12},
        {7, QDate(2024, 10, 1), 18}, {7, QDate(2024, 12, 31), 18}, {7, QDate(2025, 1, 1), 28},
        {8, QDate(2024, 4, 1), 5},   {8, QDate(2024, 3, 31), 0},   {9, QDate(2025, 3, 31), 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.id) + " " + c.date.toString(Qt::ISODate).toStdString());
      EXPECT_DOUBLE_EQ(rateOn(c.id, c.date), c.rate);
    }
  }
}

// Each bill drops by its own adjustment: 1000 - 600 = 400, 500 - 500 = 0 and 300 - 120.5 = 179.5.
TEST_F(GeneralFunctionTaxData, ReceiptGivesBackTwoSaleBillsAndAnOpeningBill) {
  const long long sale1 = AddBill("trn_Sale", TValue{1000.0});
  const long long sale2 = AddBill("trn_Sale", TValue{500.0});
  const long long opening = AddBill("mst_OSOpDtl", TValue{300.0});
  const long long purchase = AddBill("trn_Purc", TValue{800.0});  // same id as a sale: must stay
  // Without equal ids the purchase check would prove nothing; with them, an undo that ignored the
  // module would lower the 800.
  ASSERT_EQ(purchase, sale1);
  AddAdjustment(10, "SALE", sale1, 600);
  AddAdjustment(10, "SALE", sale2, 500);
  AddAdjustment(10, "O_SL", opening, 120.5);
  AddAdjustment(10, "BANK", sale1, 1);  // no bill behind it
  // If the receipt were not filtered on, this row would take the first sale from 400 down to 0.
  AddAdjustment(11, "SALE", sale1, 400);  // another receipt's adjustment
  UndoBillAdjustments(10);
  EXPECT_EQ(AdjAmt("trn_Sale", sale1), "400");
  EXPECT_EQ(AdjAmt("trn_Sale", sale2), "0");
  EXPECT_EQ(AdjAmt("mst_OSOpDtl", opening), "179.5");
  EXPECT_EQ(AdjAmt("trn_Purc", purchase), "800");
  // The adjustment rows go with the voucher, which the caller deletes.
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM trn_PayRecAdj"), "5");
}

// The bills start with a null AdjAmt, which the undo has to count as 0: 0 - 40 = -40. A null left
// alone would stay null.
TEST_F(GeneralFunctionTaxData, EveryModuleLowersItsOwnTable) {
  const struct {
    const char* module;
    const char* table;
  } cases[] = {
      {"SALE", "trn_Sale"}, {"SRET", "trn_Sale"}, {"PURC", "trn_Purc"},   {"PRET", "trn_Purc"},
      {"SERV", "trn_Srv"},  {"JOBW", "trn_Job"},  {"GCN", "trn_Adv"},     {"GDN", "trn_Adv"},
      {"OI", "trn_OI"},     {"O_PU", "mst_OSOpDtl"},
  };
  const char* tables[] = {"trn_Sale", "trn_Purc", "trn_Srv", "trn_Job", "trn_Adv", "trn_OI", "mst_OSOpDtl"};
  // Adjustment rows pile up over the cases, so each case takes a fresh voucher number and its undo
  // meets one row only.
  long long voucher = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    for (const char* t : tables) Data().ExecSQL(std::string("DELETE FROM ") + t);
    long long bill = 0;
    for (const char* t : tables) bill = AddBill(t, TValue{});  // every table holds a bill of the same id
    // bill holds the id from the last table only; this confirms that the same id exists in all of
    // them.
    for (const char* t : tables) ASSERT_EQ(AdjAmt(t, bill), "null");
    AddAdjustment(++voucher, c.module, bill, 40);
    UndoBillAdjustments(static_cast<int>(voucher));
    for (const char* t : tables) {
      SCOPED_TRACE(t);
      EXPECT_EQ(AdjAmt(t, bill), std::string(t) == c.table ? "-40" : "null");
    }
  }
}

TEST_F(GeneralFunctionTaxData, AFailedUndoGivesBackNothing) {
  const long long sale1 = AddBill("trn_Sale", TValue{1000.0});
  const long long opening = AddBill("mst_OSOpDtl", TValue{300.0});
  AddAdjustment(10, "SALE", sale1, 600);
  AddAdjustment(10, "O_SL", opening, 120);
  // Sales can still be updated while opening bills refuse, so the undo can fail with the sale
  // already lowered.
  Data().ExecSQL(
      "CREATE TRIGGER refuse BEFORE UPDATE ON mst_OSOpDtl BEGIN SELECT RAISE(ABORT, 'opening bills locked'); END");
  EXPECT_NE(test::ErrorOf([&] { UndoBillAdjustments(10); }).find("opening bills locked"), std::string::npos);
  // Still 1000 and not 400: the undo is all or nothing.
  EXPECT_EQ(AdjAmt("trn_Sale", sale1), "1000");
  EXPECT_EQ(AdjAmt("mst_OSOpDtl", opening), "300");
  // The failure must also leave no transaction open on the connection.
  EXPECT_FALSE(Data().InTransaction());
}

// Receipt 10's adjustment is there as bait: applied by mistake, it would bring the bill to 0.
TEST_F(GeneralFunctionTaxData, VoucherWithoutAdjustmentsChangesNothing) {
  const long long sale = AddBill("trn_Sale", TValue{250.0});
  AddAdjustment(10, "SALE", sale, 250);
  UndoBillAdjustments(99);
  EXPECT_EQ(AdjAmt("trn_Sale", sale), "250");
}

}  // namespace
}  // namespace tarn
