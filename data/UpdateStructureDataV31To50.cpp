#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV31To50() { return {}; }

}  // namespace tarn
