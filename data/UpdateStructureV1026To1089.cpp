#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> SystemStepsV1026To1089() { return {}; }

}  // namespace tarn
