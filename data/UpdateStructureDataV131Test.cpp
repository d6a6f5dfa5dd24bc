#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using AccountIndexes = test::TFirmYearFixture;

std::string Plan(TConnection& c, const std::string& sql) {
  std::string plan;
  c.ForEachRow("EXPLAIN QUERY PLAN " + sql, {{":p", TValue{5LL}}}, [&](const auto&, const auto& v) {
    plan += ValueToString(v[3]) + "; ";
  });
  return plan;
}

// A firm-year file carries an index on every column through which a voucher
// names an account, and the balance of one account finds its rows through
// them, several columns of one table at once included (kept in voucher order
// by a sort, which an order the index could give would otherwise outweigh).
TEST_F(AccountIndexes, TheBalanceOfOneAccountReadsItsRowsThroughThem) {
  const struct {
    const char* table;
    const char* column;
  } expected[] = {{"mst_PartyOp", "PartyID"}, {"trn_Sale", "PartyID"},    {"trn_Purc", "LPartyID"},
                  {"trn_OIDtl", "DebitID"},   {"trn_PayRec", "INJV_AC"},  {"trn_JrnlDtl", "PartyID"},
                  {"trn_Adv", "OppAccID"},    {"trn_Share", "PartyID"},   {"trn_SaleDetail", "ItemID"}};
  for (const auto& e : expected)
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM pragma_index_list(:t) l "
                                           "JOIN pragma_index_info(l.name) i WHERE i.name = :c",
                                           {{":t", TValue{std::string(e.table)}}, {":c", TValue{std::string(e.column)}}})),
              1)
        << e.table << "." << e.column;

  const std::string one = Plan(Data(), "SELECT * FROM trn_Sale WHERE FirmID = 1 AND (PartyID BETWEEN :p - 0.5 AND :p + 0.5)");
  EXPECT_NE(one.find("USING INDEX"), std::string::npos) << one;
  const std::string several = Plan(Data(),
                                   "SELECT * FROM trn_PayRec WHERE FirmID = 1 AND (PartyID BETWEEN :p - 0.5 AND :p + 0.5 "
                                   "OR BankCashID BETWEEN :p - 0.5 AND :p + 0.5 OR INJV_AC BETWEEN :p - 0.5 AND :p + 0.5) "
                                   "ORDER BY +mainID");
  EXPECT_NE(several.find("MULTI-INDEX OR"), std::string::npos) << several;
  EXPECT_EQ(several.find("SCAN trn_PayRec"), std::string::npos) << several;
}

TEST(DataV131Steps, OneStepStoringTheNextVersion) {
  const auto steps = DataStepsV131();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "131");
  EXPECT_EQ(steps[0].next, 132.0);
  EXPECT_TRUE(steps[0].inTransaction);
}

}  // namespace
}  // namespace tarn
