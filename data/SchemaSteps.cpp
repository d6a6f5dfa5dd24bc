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

void AddColumns(TSchemaContext& context, const std::string& table, const TColumns& columns) {
  for (const auto& column : columns)
    Jet(context, "ALTER TABLE " + table + " ADD COLUMN " + column.name + " " + column.type);
}

void NewTable(TSchemaContext& context, const std::string& table, const TColumns& columns) {
  // One statement: each added column would have the engine read the whole
  // file's definitions again, and a table is made with dozens of them.
  std::string statement = "CREATE TABLE " + table + " (mainID COUNTER PRIMARY KEY";
  for (const auto& column : columns) statement += ", " + column.name + " " + column.type;
  Jet(context, statement + ")");
}

std::string LinkLinesStatement(const std::string& header, const std::string& lines) {
  return "ALTER TABLE " + lines + " ADD CONSTRAINT FK" + header + "_" + lines + " FOREIGN KEY (ParentID) REFERENCES " +
         header + " (mainID) ON UPDATE CASCADE ON DELETE CASCADE";
}

void LinkLines(TSchemaContext& context, const std::string& header, const std::string& lines) {
  Jet(context, LinkLinesStatement(header, lines));
}

bool VersionMatchesKey(double version, const std::string& key) {
  if (key.find('.') != std::string::npos) return VersionKey(version) == key;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::llround(version)));
  return ec == std::errc() && std::string(buf, end) == key;
}

}  // namespace tarn
