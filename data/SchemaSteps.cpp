#include "data/SchemaSteps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <regex>
#include <utility>

#include "data/UpdateStructureUnit.h"
#include "platform/DataSet.h"
#include "platform/JetDDL.h"

namespace tarn {

void Jet(TSchemaContext& context, const std::string& statement) { ExecuteJetDDL(context.conn, statement); }

void Jet(TSchemaContext& context, const std::vector<std::string>& statements) {
  for (const auto& s : JoinColumnAdds(statements)) Jet(context, s);
}

namespace {

// "ALTER TABLE t ADD [COLUMN] <columns>": the table and the columns, when the
// statement adds columns only (no constraint of the table's own).
std::optional<std::pair<std::string, std::string>> ColumnAdd(const std::string& statement) {
  static const std::regex add(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+(?:COLUMN\s+)?(.+?)\s*;?\s*$)", std::regex::icase);
  static const std::regex tableConstraint(R"(^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\b)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(statement, m, add) || std::regex_search(m[2].str(), tableConstraint)) return std::nullopt;
  return std::make_pair(m[1].str(), m[2].str());
}

// "ALTER TABLE t ADD CONSTRAINT <constraint>": the table and the constraint.
std::optional<std::pair<std::string, std::string>> ConstraintAdd(const std::string& statement) {
  static const std::regex add(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+(CONSTRAINT\s+.+?)\s*;?\s*$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(statement, m, add)) return std::nullopt;
  return std::make_pair(m[1].str(), m[2].str());
}

// "ALTER TABLE t DROP [COLUMN] <columns>": the table and the columns.
std::optional<std::pair<std::string, std::string>> ColumnDrop(const std::string& statement) {
  static const std::regex drop(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+DROP\s+(?:COLUMN\s+)?(?!CONSTRAINT\b)(.+?)\s*;?\s*$)",
                               std::regex::icase);
  std::smatch m;
  if (!std::regex_match(statement, m, drop)) return std::nullopt;
  return std::make_pair(m[1].str(), m[2].str());
}

// "CREATE TABLE t (<items>)": the table.
std::optional<std::string> CreatedTable(const std::string& statement) {
  static const std::regex create(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\(.*\)\s*$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(statement, m, create)) return std::nullopt;
  return m[1].str();
}

bool SameTable(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<std::string> JoinColumnAdds(const std::vector<std::string>& statements) {
  std::vector<std::string> out;
  std::string table;  // the table the last statement out made or added columns to, else empty
  std::string dropped;  // the table the last statement out dropped columns of, else empty
  for (const std::string& statement : statements) {
    // Runs of columns dropped from one table go in one statement.
    if (const auto drop = ColumnDrop(statement)) {
      if (!dropped.empty() && SameTable(drop->first, dropped)) {
        out.back() += ", " + drop->second;
      } else {
        out.push_back(statement);
        dropped = drop->first;
      }
      table.clear();
      continue;
    }
    dropped.clear();
    // A constraint on the table made just before goes into its CREATE TABLE:
    // the table is new and empty, so nothing is checked that the rebuild an
    // added constraint takes would find.
    if (const auto constraint = ConstraintAdd(statement);
        constraint && !table.empty() && SameTable(constraint->first, table) && CreatedTable(out.back())) {
      std::string& last = out.back();
      last.insert(last.find_last_of(')'), ", " + constraint->second);
      continue;
    }
    if (const auto add = ColumnAdd(statement); add && !table.empty() && SameTable(add->first, table)) {
      std::string& last = out.back();
      if (CreatedTable(last)) {
        last.insert(last.find_last_of(')'), ", " + add->second);
      } else {
        last += ", " + add->second;
      }
      continue;
    } else if (add) {
      table = add->first;
    } else if (const auto created = CreatedTable(statement)) {
      table = *created;
    } else {
      table.clear();
    }
    out.push_back(statement);
  }
  return out;
}

void AddColumns(TSchemaContext& context, const std::string& table, const TColumns& columns) {
  std::vector<std::string> statements;
  for (const auto& column : columns)
    statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + column.name + " " + column.type);
  Jet(context, statements);
}

void AddMissingColumns(TSchemaContext& context, const std::string& table, const TColumns& columns) {
  TColumns missing;
  const std::vector<std::string> present = context.conn.ColumnNames(table);
  for (const TColumn& column : columns)
    if (std::none_of(present.begin(), present.end(),
                     [&](const std::string& p) { return CompareTextNoCase(p, column.name) == 0; }))
      missing.push_back(column);
  if (!missing.empty()) AddColumns(context, table, missing);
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
