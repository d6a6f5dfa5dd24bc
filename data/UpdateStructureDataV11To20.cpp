#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV11To20() { return {}; }

}  // namespace tarn
