// Data-file step 136: a row of the GSTR-1 HSN summary carries its tax rate
// and, as "R" or "U", whether its supplies went to registered or unregistered
// buyers, for the return periods whose summary the portal takes that way.
// Rows already written keep both empty, as their periods wrote them. A file
// past this step is at version 137.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV136() {
  return {
      {"136", 137,
       [](TSchemaContext& c) { AddMissingColumns(c, "G1_HSN", {{"Rate", "Number"}, {"Tag", "Text(1)"}}); }},
  };
}

}  // namespace tarn
