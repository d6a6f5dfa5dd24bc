// The stock question every bill form asks while the user types, on the
// benchmark firm-year.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "finalaccounts/InventoryDM.h"

namespace {

void BM_ItemStockOn(benchmark::State& state) {
  const std::vector<long long>& items = bench::PrepareFirmYear().items;
  size_t at = 0;
  for (auto _ : state) {
    tarn::TDMInventory inventory;
    benchmark::DoNotOptimize(inventory.ItemStockOn(static_cast<int>(items[at]), QDate(2025, 3, 31)));
    at = (at + 1) % items.size();
  }
}
BENCHMARK(BM_ItemStockOn)->Unit(benchmark::kMillisecond);

}  // namespace
