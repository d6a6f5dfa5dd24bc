#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> SystemStepsV1001To1025() { return {}; }

}  // namespace tarn
