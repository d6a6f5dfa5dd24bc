#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV21To30() { return {}; }

}  // namespace tarn
