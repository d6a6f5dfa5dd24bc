// The stock question every bill form asks while the user types, on the
// benchmark firm-year.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "finalaccounts/InventoryDM.h"

namespace {

void BM_ItemStockOn(benchmark::State& state) {
  bench::PrepareFirmYear();
  int item = 1;
  for (auto _ : state) {
    tarn::TDMInventory inventory;
    benchmark::DoNotOptimize(inventory.ItemStockOn(item, QDate(2025, 3, 31)));
    item = item % bench::kItems + 1;
  }
}
BENCHMARK(BM_ItemStockOn)->Unit(benchmark::kMillisecond);

}  // namespace
