// Data-file step 134: the grey-cloth challan tables of the textile registers
// came only with the empty data file, so a file split from an installation
// lacks them; the step makes those that are missing, each with the cascade
// that takes a challan's lines and takas with it. A file past this step is at
// version 135.
#include <vector>

#include "data/SchemaSteps.h"
#include "data/SystemFileBaseline.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV134() {
  return {
      {"134", 135, [](TSchemaContext& c) { CreateMissingGreyClothTables(c.conn); }},
  };
}

}  // namespace tarn
