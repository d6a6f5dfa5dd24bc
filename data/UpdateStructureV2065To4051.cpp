#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> SystemStepsV2065To4051() { return {}; }

}  // namespace tarn
