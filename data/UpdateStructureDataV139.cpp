// Data-file step 139: the sale invoice type EXP, a deemed export, is named so
// in the list the bill offers. A file past this step is at version 140.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/DataSet.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV139() {
  return {
      {"139", 140,
       [](TSchemaContext& c) {
         c.conn.Execute("UPDATE mst_InvType SET Name = :name WHERE Type = 'S' AND Code = 'EXP'",
                        {{":name", TValue{std::string("Deemed Export")}}});
       }},
  };
}

}  // namespace tarn
