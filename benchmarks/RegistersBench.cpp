// The registers and the monthly summary on the benchmark firm-year: the
// year's sales register bill-wise (100,000 bills) and item-wise (300,000
// lines) as the screen loads and arranges it in its invoice-type groups, and
// the monthly totals of every kind of document. The register's runs also tell
// the memory it takes: PeakMB, the program's peak resident size while the
// register is built, and RegisterMB, how far that peak is above the size
// before (the firm-year and the program itself). The refill of the item-wise
// sales table of the flexible reports reads the same 300,000 lines and should
// take no longer than the item-wise register.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "benchmarks/BenchFirmYear.h"
#include "books/MonthlySummary.h"
#include "books/RegisterBook.h"
#include "flexreports/SourceViews.h"
#include "framework/GlobalVarUnit.h"

namespace {

// A size of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
double StatusKB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stod(line.substr(key.size() + 1));
  return 0;
}

// Linux sets the peak resident size back to the current one on a "5" written
// to clear_refs, so that the peak read later is that of the work in between.
// The memory an earlier run freed is handed back first, else it would count
// as the size before.
void ResetPeak() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_SalesRegister(benchmark::State& state) {
  bench::PrepareFirmYear();
  const bool itemWise = state.range(0) != 0;
  ResetPeak();
  const double before = StatusKB("VmRSS");
  for (auto _ : state) benchmark::DoNotOptimize(bench::LoadSalesRegister(itemWise));
  const double peak = StatusKB("VmHWM");
  state.counters["PeakMB"] = peak / 1024;
  state.counters["RegisterMB"] = (peak - before) / 1024;
}
BENCHMARK(BM_SalesRegister)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

void BM_FillSourceView(benchmark::State& state) {
  bench::PrepareFirmYear();
  auto& c = tarn::MainConnections();
  for (auto _ : state) {
    const int rows = tarn::FillSourceView(c.Conn_Data, c.Conn_Flex, "v_Sale2", tarn::CurrentFinYearID);
    benchmark::DoNotOptimize(rows);
    state.counters["Rows"] = rows;
  }
}
BENCHMARK(BM_FillSourceView)->Unit(benchmark::kMillisecond);

void BM_MonthlySummary(benchmark::State& state) {
  bench::PrepareFirmYear();
  tarn::TMonthlySummary summary(tarn::MainConnections().Conn_Data);
  for (auto _ : state) {
    summary.Refresh();
    benchmark::DoNotOptimize(summary.qMain.RecordCount());
  }
}
BENCHMARK(BM_MonthlySummary)->Unit(benchmark::kMillisecond);

}  // namespace
