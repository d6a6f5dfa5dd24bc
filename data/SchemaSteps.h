#pragma once
// The schema steps of the system file. Each step has a version key; it runs
// when the stored version formats as its key, applies its statements and then
// stores the next version. The runner (UpdateStructureUnit) runs each step with
// its version write in one transaction.
#include <QDate>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

struct TSchemaContext {
  TConnection& conn;                    // the file being brought forward
  std::filesystem::path programFolder;  // where Template.mdf, DATA and Backup live
  QDate today;                          // the day of the start (file names of copies)
  bool restartAsked = false;            // a step asked the user to restart
};

using TStepBody = std::function<void(TSchemaContext&)>;

struct TSchemaStep {
  std::string key;  // "1.001"
  double next;      // the version stored after the body: key + 0.001, or the next series
  TStepBody body;   // empty when the step only moves the version on
  // The runner wraps body and version write in one transaction. A step that
  // writes other files (the split) guards itself and runs without one.
  bool inTransaction = true;
};

// One schema statement on the file: Jet DDL goes through the translator,
// anything else runs as it is.
void Jet(TSchemaContext& context, const std::string& statement);
// Several, in order.
void Jet(TSchemaContext& context, const std::vector<std::string>& statements);

// The steps by range, each list in ascending key order.
std::vector<TSchemaStep> SystemStepsV1001To1025();
std::vector<TSchemaStep> SystemStepsV1026To1089();
std::vector<TSchemaStep> SystemStepV1090();
std::vector<TSchemaStep> SystemStepsV1091To2064();
std::vector<TSchemaStep> SystemStepsV2065To4051();

}  // namespace tarn
