#include "data/UpdateStructureUnit.h"

#include <charconv>
#include <cmath>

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

const std::vector<TSchemaStep>& SystemFileSteps() {
  static const std::vector<TSchemaStep> steps = [] {
    std::vector<TSchemaStep> all;
    for (auto part : {SystemStepsV1001To1025(), SystemStepsV1026To1089(), SystemStepV1090(), SystemStepsV1091To2064(),
                      SystemStepsV2065To4051()})
      for (auto& step : part) all.push_back(std::move(step));
    return all;
  }();
  return steps;
}

TChainResult RunSchemaChain(TSchemaContext& context, const std::vector<TSchemaStep>& steps) {
  TChainResult result;
  result.before = VersionKey(ReadSchemaVersion(context.conn));
  for (const auto& step : steps) {
    // Each step reads the version afresh, so one pass brings any older file up.
    if (!VersionMatchesKey(ReadSchemaVersion(context.conn), step.key)) continue;
    auto run = [&] {
      // Another computer opening the same file may have run the step while this
      // one waited for the file: the version is read again under the lock.
      if (!VersionMatchesKey(ReadSchemaVersion(context.conn), step.key)) return;
      if (step.body) step.body(context);
      SetSchemaVersion(context.conn, step.next);
    };
    try {
      if (step.inTransaction) {
        context.conn.InTransaction(run);
      } else {
        // Such a step writes its version itself, with its last change; the
        // version is moved on here only when the step left it at its key.
        if (step.body) step.body(context);
        if (VersionMatchesKey(ReadSchemaVersion(context.conn), step.key)) SetSchemaVersion(context.conn, step.next);
      }
    } catch (const std::exception& e) {
      throw EDatabaseError("Database update " + step.key + " failed: " + e.what());
    }
  }
  result.after = VersionKey(ReadSchemaVersion(context.conn));
  result.restartAsked = context.restartAsked;
  return result;
}

const std::vector<TSchemaStep>& DataFileSteps() {
  static const std::vector<TSchemaStep> steps = [] {
    std::vector<TSchemaStep> all;
    for (auto part : {DataStepsV1To10(), DataStepsV11To20(), DataStepsV21To30(), DataStepsV31To50(),
                      DataStepsV51To70(), DataStepsV71To80(), DataStepsV81To130(), DataStepsV131(),
                      DataStepsV132()})
      for (auto& step : part) all.push_back(std::move(step));
    return all;
  }();
  return steps;
}

TChainResult RunSystemSchemaChain(TConnection& conn, const std::filesystem::path& programFolder) {
  TSchemaContext context{conn, programFolder, QDate::currentDate()};
  return RunSchemaChain(context, SystemFileSteps());
}

}  // namespace tarn
