// Data-file step 132: the state list gains Ladakh (GST state code 38), made a
// union territory of its own in 2019, so that a Ladakh buyer's GSTIN and place
// of supply are accepted. Its key is its code, as for the other territories
// added after the alphabetical list. A file past this step is at version 133.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/DataSet.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV132() {
  return {
      {"132", 133,
       [](TSchemaContext& c) {
         // A file whose list already has the row (typed in by hand) keeps it as it is.
         const TValue there = c.conn.Scalar("SELECT count(*) FROM mst_State WHERE mainID = :id",
                                            {{":id", TValue{std::string("38")}}});
         if (ValueToInteger(there) > 0) return;
         c.conn.Execute("INSERT INTO mst_State (mainID, StateName, IsSelect) VALUES (:id, :name, 0)",
                        {{":id", TValue{std::string("38")}}, {":name", TValue{std::string("LADAKH")}}});
       }},
  };
}

}  // namespace tarn
