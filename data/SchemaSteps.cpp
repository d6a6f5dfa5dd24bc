#include "data/SchemaSteps.h"

#include <charconv>
#include <cmath>

#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"

namespace tarn {

void Jet(TSchemaContext& context, const std::string& statement) { ExecuteJetDDL(context.conn, statement); }

void Jet(TSchemaContext& context, const std::vector<std::string>& statements) {
  for (const auto& s : statements) Jet(context, s);
}

bool VersionMatchesKey(double version, const std::string& key) {
  if (key.find('.') != std::string::npos) return VersionKey(version) == key;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::llround(version)));
  return ec == std::errc() && std::string(buf, end) == key;
}

}  // namespace tarn
