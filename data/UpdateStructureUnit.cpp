#include "data/UpdateStructureUnit.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <initializer_list>

#include "platform/Paths.h"

namespace tarn {

std::string VersionKey(double version) {
  // Rounded to three decimals first: 1.0019999 is the key "1.002".
  double rounded = std::round(version * 1000.0) / 1000.0;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.000");
}

double ReadSchemaVersion(TConnection& conn) {
  return ValueToDouble(conn.Scalar("SELECT Version FROM mst_Setup LIMIT 1"));
}

void SetSchemaVersion(TConnection& conn, double version) {
  conn.Execute("UPDATE mst_Setup SET Version = :v", {{":v", version}});
}

namespace {

// The series one after another; each series waits for the disk once, after its last step.
std::vector<TSchemaStep> InSeries(std::initializer_list<std::vector<TSchemaStep>> series) {
  std::vector<TSchemaStep> all;
  for (const auto& part : series) {
    for (const auto& step : part) {
      all.push_back(step);
      all.back().commitsAfter = false;
    }
    if (!all.empty()) all.back().commitsAfter = true;
  }
  return all;
}

// Runs the step when the version stored now is its key. A failure passes on
// as it is: the start-up shows the database's own text, and the version left
// at the step's key tells which step it was.
void RunStep(TSchemaContext& context, const TSchemaStep& step) {
  // Another computer opening the same file may have run the step while this
  // one waited for the file: the version is read again under the lock.
  if (!VersionMatchesKey(ReadSchemaVersion(context.conn), step.key)) return;
  if (step.body) step.body(context);
  if (step.inTransaction) {
    SetSchemaVersion(context.conn, step.next);
  } else if (VersionMatchesKey(ReadSchemaVersion(context.conn), step.key)) {
    // Such a step writes its version itself, with its last change; the
    // version is moved on here only when the step left it at its key.
    SetSchemaVersion(context.conn, step.next);
  }
}

}  // namespace

const std::vector<TSchemaStep>& SystemFileSteps() {
  static const std::vector<TSchemaStep> steps = InSeries({SystemStepsV1001To1025(), SystemStepsV1026To1089(),
                                                          SystemStepV1090(), SystemStepsV1091To2064(),
                                                          SystemStepsV2065To4051()});
  return steps;
}

TChainResult RunSchemaChain(TSchemaContext& context, const std::vector<TSchemaStep>& steps) {
  // The work one transaction holds at most: a long chain waits for the disk a
  // few times a second, and holds the file from other computers no longer.
  constexpr auto kWorkPerCommit = std::chrono::milliseconds(100);
  TChainResult result;
  result.before = VersionKey(ReadSchemaVersion(context.conn));
  for (size_t first = 0; first < steps.size();) {
    if (!steps[first].inTransaction) {
      RunStep(context, steps[first++]);
      continue;
    }
    // The steps that may share one transaction: up to one that commits after
    // it, or up to one that keeps its own order of transactions.
    size_t last = first;
    while (!steps[last].commitsAfter && last + 1 < steps.size() && steps[last + 1].inTransaction) ++last;
    // Each step reads the version afresh, so one pass brings any older file up;
    // a run none of whose steps is due takes no lock.
    const double version = ReadSchemaVersion(context.conn);
    bool due = false;
    for (size_t i = first; i <= last && !due; ++i) due = VersionMatchesKey(version, steps[i].key);
    if (!due) {
      first = last + 1;
      continue;
    }
    size_t next = first;
    context.conn.InTransaction([&] {
      const auto start = std::chrono::steady_clock::now();
      while (next <= last) {
        RunStep(context, steps[next++]);
        if (std::chrono::steady_clock::now() - start >= kWorkPerCommit) break;
      }
    });
    first = next;
  }
  result.after = VersionKey(ReadSchemaVersion(context.conn));
  result.restartAsked = context.restartAsked;
  return result;
}

const std::vector<TSchemaStep>& DataFileSteps() {
  static const std::vector<TSchemaStep> steps =
      InSeries({DataStepsV1To10(), DataStepsV11To20(), DataStepsV21To30(), DataStepsV31To50(), DataStepsV51To70(),
                DataStepsV71To80(), DataStepsV81To130(), DataStepsV131(), DataStepsV132(),
                DataStepsV133(), DataStepsV134(), DataStepsV135(), DataStepsV136(), DataStepsV137(),
                DataStepsV138(), DataStepsV139()});
  return steps;
}

TChainResult RunSystemSchemaChain(TConnection& conn, const std::filesystem::path& programFolder) {
  TSchemaContext context{conn, programFolder, QDate::currentDate()};
  return RunSchemaChain(context, SystemFileSteps());
}

TChainResult RunDataChainUnplaced(const std::filesystem::path& part, const std::filesystem::path& programFolder,
                                  int firmID) {
  try {
    TChainResult result;
    {
      TConnection making;
      making.Open(part, true);
      making.SetUnsharedWrites(true);
      TSchemaContext context(making, programFolder, QDate::currentDate());
      context.firmID = firmID;
      context.file = part;
      result = RunSchemaChain(context, DataFileSteps());
    }
    // On the disk whole before any name points to it.
    SyncToDisk(part);
    return result;
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(part, ec);
    throw;
  }
}

}  // namespace tarn
