#pragma once
// What the tests of the data-file step ranges share. Header only, for tests.
#include <gtest/gtest.h>

#include <QDate>

#include <sstream>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// "SrNo I, Col1 T15" -> "SrNo INTEGER, Col1 TEXT(15)" as pragma table_info
// shows the types: T<n> Text(n), I INTEGER, N REAL, D DATETEXT, M MEMOTEXT.
inline std::string Expand(const std::string& spec) {
  std::string out;
  std::stringstream in(spec);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::stringstream words(part);
    std::string name, type;
    words >> name >> type;
    if (type.size() > 1 && type[0] == 'T') type = "TEXT(" + type.substr(1) + ")";
    else if (type == "I") type = "INTEGER";
    else if (type == "N") type = "REAL";
    else if (type == "D") type = "DATETEXT";
    else if (type == "M") type = "MEMOTEXT";
    else return "bad column spec: " + part;
    out += (out.empty() ? "" : ", ") + name + " " + type;
  }
  return out;
}

// A range of data-file steps run on a scratch file of firm 3, which each
// range's fixture makes at a version with the tables its steps alter.
class TDataStepsTest : public ::testing::Test {
 protected:
  using TRange = std::vector<TSchemaStep> (*)();
  explicit TDataStepsTest(TRange range) : range_(range) {}

  // The file made anew in the scratch folder at the version.
  virtual void Build(const std::string& file, double version) = 0;

  // The version the steps leave.
  std::string Run(const std::vector<TSchemaStep>& steps) {
    TSchemaContext context(db, dir.path(), QDate(2026, 12, 21));
    context.firmID = 3;
    context.file = db.FileName();
    return RunSchemaChain(context, steps).after;
  }
  std::string Run() { return Run(range_()); }

  std::string Rows(const std::string& sql) { return RowsText(db, sql); }

  std::string ColumnsOf(const std::string& table) { return ColumnsText(db, table); }

  // Every table's definition and rows, to tell whether a failed step left a trace.
  std::string Dump() { return DatabaseDump(db); }

  // The steps of the range below the key, to bring the file to it.
  std::vector<TSchemaStep> StepsBefore(const std::string& key) {
    std::vector<TSchemaStep> steps;
    for (auto& s : range_())
      if (std::stoi(s.key) < std::stoi(key)) steps.push_back(std::move(s));
    return steps;
  }

  // Files at versions the range does not go on from (at its end or past it,
  // below it, or with no version) run none of its steps and stay as they were.
  void ExpectPassedOver(const std::vector<double>& versions) {
    for (double version : versions) {
      const std::string file = std::to_string(static_cast<int>(version)) + ".mdf";
      Build(file, version);
      const std::string before = Dump();
      EXPECT_EQ(Run(), VersionKey(version)) << file;
      EXPECT_EQ(Dump(), before) << file;
    }
  }

  // A change made to a file brought to the step's key, so that the step fails part-way.
  struct TStepFault {
    const char* key;
    const char* change;
  };
  // Each step that fails part-way leaves the file at its key with nothing of
  // the step applied, so the next opening runs it again from its first statement.
  void ExpectFaultsKeepTheirKey(double start, const std::vector<TStepFault>& faults) {
    int n = 0;
    for (const TStepFault& f : faults) {
      Build("fault" + std::to_string(++n) + ".mdf", start);
      ASSERT_EQ(Run(StepsBefore(f.key)), VersionKey(std::stoi(f.key)));
      db.ExecSQL(f.change);
      const std::string before = Dump();
      const std::string error = ErrorOf([&] { Run(); });
      // The database's own text, nothing put before it; the version names the step.
      EXPECT_FALSE(error.empty()) << f.key;
      EXPECT_EQ(error.find("Database update"), std::string::npos) << f.key << ": " << error;
      EXPECT_TRUE(VersionMatchesKey(ReadSchemaVersion(db), f.key)) << f.key;
      EXPECT_EQ(Dump(), before) << f.key;
    }
  }

  TScratchDir dir;
  TConnection db;

 private:
  TRange range_;
};

}  // namespace tarn::test
