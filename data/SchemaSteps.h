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
  TSchemaContext(TConnection& connection, std::filesystem::path folder, QDate day)
      : conn(connection), programFolder(std::move(folder)), today(day) {}
  TConnection& conn;                    // the file being brought forward
  std::filesystem::path programFolder;  // where Template.mdf, DATA and Backup live
  QDate today;                          // the day of the start (file names of copies)
  bool restartAsked = false;            // a step asked the user to restart
  int firmID = 0;                       // a data file: the firm it is opened for
  std::filesystem::path file;           // a data file: its path (the compacting step needs it)
};

using TStepBody = std::function<void(TSchemaContext&)>;

struct TSchemaStep {
  std::string key;  // "1.001"
  double next;      // the version stored after the body: key + 0.001, or the next series
  TStepBody body;   // empty when the step only moves the version on
  // The runner wraps body and version write in one transaction. A step that
  // writes other files (the split) guards itself and runs without one.
  bool inTransaction = true;
  // False: the step's transaction goes on into the next step's, up to a tenth
  // of a second of work, so that a run of steps waits for the disk once and
  // another computer never waits long for the file. A failure anywhere in the
  // run rolls the whole run back: the file stays at the version before it.
  bool commitsAfter = true;
};

// One schema statement on the file: Jet DDL goes through the translator,
// anything else runs as it is.
void Jet(TSchemaContext& context, const std::string& statement);
// Several, in order.
void Jet(TSchemaContext& context, const std::vector<std::string>& statements);

// The statements with each run of columns added to one table joined into one
// statement: into the CREATE TABLE that makes the table just before, else into
// one ALTER TABLE … ADD COLUMN of all of them. The columns stand in the order
// written, and the file reads its schema again once per run instead of once
// per column. Constraints added to a table made just before join its CREATE
// TABLE too, instead of each rebuilding the table, and runs of columns
// dropped from one table become one DROP COLUMN of them all.
std::vector<std::string> JoinColumnAdds(const std::vector<std::string>& statements);

// Columns as "name", "Jet type", in the order they are added.
struct TColumn {
  std::string name;
  std::string type;
};
using TColumns = std::vector<TColumn>;

// One ALTER TABLE … ADD of all the columns, in the order written.
void AddColumns(TSchemaContext& context, const std::string& table, const TColumns& columns);
// The same of those the table lacks (names compared without case), so that a
// step run again over a file that has them changes nothing.
void AddMissingColumns(TSchemaContext& context, const std::string& table, const TColumns& columns);
// A new table: its autonumber key mainID first, then its further columns in the given order.
void NewTable(TSchemaContext& context, const std::string& table, const TColumns& columns);

// A line table follows its header: the named relation FK<header>_<lines> on
// ParentID, with updates and deletes carried over to the lines.
std::string LinkLinesStatement(const std::string& header, const std::string& lines);
void LinkLines(TSchemaContext& context, const std::string& header, const std::string& lines);

// A step runs when the stored version, written as its key is written, equals
// the key: "1.090" with three decimals, a whole-number key ("1" … "130") with
// none (the value rounded to the nearest whole number).
bool VersionMatchesKey(double version, const std::string& key);

// The system file's steps by range, each list in ascending key order.
std::vector<TSchemaStep> SystemStepsV1001To1025();
std::vector<TSchemaStep> SystemStepsV1026To1089();
std::vector<TSchemaStep> SystemStepV1090();
std::vector<TSchemaStep> SystemStepsV1091To2064();
std::vector<TSchemaStep> SystemStepsV2065To4051();

// The firm-year data file's steps: the key "1.090" for the split's copies,
// then "1" to "130", then our own from "131".
std::vector<TSchemaStep> DataStepsV1To10();
std::vector<TSchemaStep> DataStepsV11To20();
std::vector<TSchemaStep> DataStepsV21To30();
std::vector<TSchemaStep> DataStepsV31To50();
std::vector<TSchemaStep> DataStepsV51To70();
std::vector<TSchemaStep> DataStepsV71To80();
std::vector<TSchemaStep> DataStepsV81To130();
std::vector<TSchemaStep> DataStepsV131();
std::vector<TSchemaStep> DataStepsV132();
std::vector<TSchemaStep> DataStepsV133();
std::vector<TSchemaStep> DataStepsV134();
std::vector<TSchemaStep> DataStepsV135();
std::vector<TSchemaStep> DataStepsV136();
std::vector<TSchemaStep> DataStepsV137();
std::vector<TSchemaStep> DataStepsV138();
std::vector<TSchemaStep> DataStepsV139();

}  // namespace tarn
