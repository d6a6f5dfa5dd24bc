// Data-file step 140: the sales of one kind before a day are found through an
// index on the kind and the date, so that a report asking for the sales
// before its period (none, when it starts the year) reads no bill or line to
// find them. A file past this step is at version 141.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/JetDDL.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV140() {
  return {
      {"140", 141,
       [](TSchemaContext& c) {
         // A file brought to this version again keeps the index it has.
         const TValue made = c.conn.Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = :name",
                                           {{":name", TValue{JetIndexName("trn_Sale", "KindDate")}}});
         if (ValueToInteger(made) == 0) Jet(c, "CREATE INDEX KindDate ON trn_Sale (Flag, BillDate)");
       }},
  };
}

}  // namespace tarn
