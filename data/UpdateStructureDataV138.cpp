// Data-file step 138: a document that makes an e-way bill keeps the
// description of its sub-supply type, which the e-way bill system asks for a
// movement of type "Others" (8). Documents already written keep it empty.
// A file past this step is at version 139.
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV138() {
  return {
      {"138", 139,
       [](TSchemaContext& c) {
         for (const char* table : {"trn_Sale", "trn_DC", "trn_Job"})
           AddMissingColumns(c, table, {{"SubTypeDesc", "Text(20)"}});
       }},
  };
}

}  // namespace tarn
