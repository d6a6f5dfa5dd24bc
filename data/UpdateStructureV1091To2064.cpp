#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> SystemStepsV1091To2064() { return {}; }

}  // namespace tarn
