// The GSTR-3B of the benchmark firm-year: the year's return computed from
// every bill, voucher and journal of the 100,000-bill year and its April
// utilization row (the sample year's months all have theirs), beside the
// item-wise ledger build of the same year in the same run (goal: the return
// within a quarter of that ledger).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/monthly/Gstr3bMonth.h"

namespace {

void BM_Gstr3bYear(benchmark::State& state) {
  bench::PrepareFirmYear();
  for (auto _ : state) {
    tarn::TGstr3bYear year;
    if (year.Compute() != tarn::TGstr3bMonth::TOutcome::Computed) {
      state.SkipWithError(year.Refusal().c_str());
      break;
    }
    benchmark::DoNotOptimize(year.Cell("31a1"));
  }
}
BENCHMARK(BM_Gstr3bYear)->Unit(benchmark::kMillisecond);

// The yardstick: the ledger of the year with the item-wise account effect.
void BM_ItemWiseLedgerOfYear(benchmark::State& state) { bench::ItemWiseLedgerOfYear(state); }
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
