// Data-file step 135: a self invoice's number is unique within its firm's
// year, so two computers generating at once can never both take it. Numbers
// that a file already holds twice are first moved on past the year's
// highest, the later invoice taking the new number, so the index can be made.
// A file past this step is at version 136.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/DataSet.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV135() {
  return {
      {"135", 136,
       [](TSchemaContext& c) {
         std::vector<std::vector<TValue>> repeats;
         c.conn.ForEachRow(
             "SELECT r.mainID, r.FirmID, r.FinYearID FROM trn_RCM r WHERE r.BillNo IS NOT NULL AND EXISTS (SELECT 1 "
             "FROM trn_RCM e WHERE e.FirmID IS r.FirmID AND e.FinYearID IS r.FinYearID AND e.BillNo = r.BillNo AND "
             "e.mainID < r.mainID) ORDER BY r.mainID",
             {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) { repeats.push_back(row); });
         for (const std::vector<TValue>& r : repeats) {
           const TParams keys{{":firm", r[1]}, {":year", r[2]}};
           const long long next = ValueToInteger(c.conn.Scalar(
                                      "SELECT MAX(BillNo) FROM trn_RCM WHERE FirmID IS :firm AND FinYearID IS :year",
                                      keys)) + 1;
           c.conn.Execute("UPDATE trn_RCM SET BillNo = :no, BillNo1 = :no1 WHERE mainID = :id",
                          {{":no", TValue{next}}, {":no1", TValue{"RCM-" + std::to_string(next)}}, {":id", r[0]}});
         }
         c.conn.ExecSQL("CREATE UNIQUE INDEX IF NOT EXISTS BillNoOfYear ON trn_RCM (FirmID, FinYearID, BillNo)");
       }},
  };
}

}  // namespace tarn
