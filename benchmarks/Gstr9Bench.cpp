// The annual return's pick-up on the benchmark firm-year: tables 4 to 6 from
// every bill, purchase, note and self invoice of the 100,000-bill year, table
// 9 from its GSTR-3B and the HSN summaries from its 300,000 sale lines, as a
// fresh pick-up makes them (the year's rows removed first), beside the
// item-wise sales register of the same year in the same run (goal: the
// pick-up within twice the register) and the item-wise ledger build of the
// year (goal: the pick-up within it).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/annual/Gstr9Pickup.h"

namespace {

void BM_Gstr9Pickup(benchmark::State& state) {
  bench::PrepareFirmYear();
  auto& data = tarn::MainConnections().Conn_Data;
  for (auto _ : state) {
    tarn::TGstr9Year year;
    const tarn::TGstr9Pickup result = tarn::PickUpYearAfresh(data, tarn::CurrentFirmID, tarn::CurrentFinYearID, year,
                                                             tarn::YearGstr3bSource(data));
    if (!result.Table9Refusal.empty()) {
      state.SkipWithError(result.Table9Refusal.c_str());
      break;
    }
    benchmark::DoNotOptimize(year.N(4, "N1"));
  }
}
BENCHMARK(BM_Gstr9Pickup)->Unit(benchmark::kMillisecond);

// The yardstick: the year's sales register, item-wise.
void BM_SalesRegister(benchmark::State& state) {
  bench::PrepareFirmYear();
  for (auto _ : state) benchmark::DoNotOptimize(bench::LoadSalesRegister(true));
}
BENCHMARK(BM_SalesRegister)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

// The yardstick of the pick-up: the item-wise ledger build of the same year.
void BM_ItemWiseLedgerOfYear(benchmark::State& state) { bench::ItemWiseLedgerOfYear(state); }
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
