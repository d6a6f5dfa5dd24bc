#pragma once
// The version chain of the system file: every start brings the file forward
// step by step to the newest version, 4.052.
#include <filesystem>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {

constexpr double kSystemFileVersion = 4.052;

// The version as its key: three decimals and a point, whatever the locale.
std::string VersionKey(double version);
// mst_Setup.Version of the file; 0 when the table has no row.
double ReadSchemaVersion(TConnection& conn);
void SetSchemaVersion(TConnection& conn, double version);

// Every system-file step, in the order the chain runs them; the steps of one
// series commit together.
const std::vector<TSchemaStep>& SystemFileSteps();
// Every data-file step built so far, in order; the steps of one series commit together.
const std::vector<TSchemaStep>& DataFileSteps();

struct TChainResult {
  std::string before;  // the version before the chain, as a key
  std::string after;   // the version reached
  bool restartAsked = false;
};

// Runs every step whose key the stored version matches, in order. A step runs
// with its version write in one transaction, which may go on into the next
// steps (see TSchemaStep::commitsAfter): when a step fails, the file stays at
// the version before that transaction with its data as before, and the error
// names the step. The version is read again inside the transaction: a step that
// another computer ran on the same file meanwhile is passed over.
TChainResult RunSchemaChain(TSchemaContext& context, const std::vector<TSchemaStep>& steps);
TChainResult RunSystemSchemaChain(TConnection& conn, const std::filesystem::path& programFolder);

// The data-file chain of a new firm-year file, run on its working copy before
// the copy is placed under the file's name: nobody else can open the copy, so
// its commits need not wait for the disk, and a start cut off half-way leaves
// only the working copy, never a placed file half-way through its chain. The
// copy lies in the year's folder, which the steps read the year from. The
// copy is removed when the chain fails.
TChainResult RunDataChainUnplaced(const std::filesystem::path& part, const std::filesystem::path& programFolder,
                                  int firmID);

}  // namespace tarn
