#include "data/SchemaSteps.h"

#include "platform/JetDDL.h"

namespace tarn {

void Jet(TSchemaContext& context, const std::string& statement) { ExecuteJetDDL(context.conn, statement); }

void Jet(TSchemaContext& context, const std::vector<std::string>& statements) {
  for (const auto& s : statements) Jet(context, s);
}

}  // namespace tarn
