#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV81To130() { return {}; }

}  // namespace tarn
