#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> SystemStepV1090() { return {}; }

}  // namespace tarn
