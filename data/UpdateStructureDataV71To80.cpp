#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV71To80() { return {}; }

}  // namespace tarn
