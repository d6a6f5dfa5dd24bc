// The reverse charge of the benchmark firm-year: October's list read from
// every payment, journal, purchase and other inward supply of the
// 100,000-bill year and calculated with the day limit (goal: under 100 ms,
// as the user waits on Refresh).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/monthly/ReverseCharge.h"

namespace {

void BM_ReverseChargeMonth(benchmark::State& state) {
  bench::PrepareFirmYear();
  tarn::TReverseChargeMonth month(tarn::MainConnections().Conn_Data);
  for (auto _ : state) {
    month.Refresh(10);
    month.Calculate(tarn::TRCMMethod::DayLimit);
    benchmark::DoNotOptimize(month.Rows.size());
  }
  state.counters["rows"] = static_cast<double>(month.Rows.size());
}
BENCHMARK(BM_ReverseChargeMonth)->Unit(benchmark::kMillisecond);

}  // namespace
