#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV1To10() { return {}; }

}  // namespace tarn
