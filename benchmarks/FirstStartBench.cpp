// The first start on a fresh program folder: the system files made and brought
// to the newest version, then firm 1's data file of the current year opened and
// brought forward, as the start-up and the firm selection do. Each iteration
// starts from an empty folder; making and removing the folder is not timed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QDate>

#include <filesystem>
#include <string>

#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/MainConnections.h"

namespace {

namespace fs = std::filesystem;

void CloseAll(tarn::TMainConnections& c) {
  for (tarn::TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
    if (conn->Connected()) conn->Close();
}

void BM_FirstStart(benchmark::State& state) {
  const QDate today = QDate::currentDate();
  const int year = today.month() >= 4 ? today.year() : today.year() - 1;
  const fs::path base = fs::temp_directory_path() / ("tarn-firststart-" + std::to_string(::getpid()));
  const std::string newest = tarn::VersionKey(tarn::DataFileSteps().back().next);
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = base / std::to_string(++run);
    fs::create_directories(folder);
    tarn::TMainConnections connections;
    state.ResumeTiming();
    const tarn::TSystemFilesResult files = tarn::OpenSystemFiles(folder, connections);
    const tarn::TFirmYearOpened opened = tarn::OpenFirmYearData(folder, 1, year, connections, "BENCH");
    state.PauseTiming();
    if (!files.fresh || opened.chain.after != newest) state.SkipWithError("the first start did not make the files");
    CloseAll(connections);
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  fs::remove_all(base);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
