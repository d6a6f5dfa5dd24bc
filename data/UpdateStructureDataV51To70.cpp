#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV51To70() { return {}; }

}  // namespace tarn
