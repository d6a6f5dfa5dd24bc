// The stock engine on the benchmark firm-year: the stock question every bill
// form asks while the user types, and the valued movement of every item of
// the year (the stock value of the statements), beside the ledger build over
// the same bill lines that it is measured against.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "books/LedgerDM.h"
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

// Every item's movement of the year, valued: 0 FIFO, 1 Average.
void BM_StockMovementOfAllItems(benchmark::State& state) {
  const std::vector<long long>& ids = bench::PrepareFirmYear().items;
  const std::vector<int> items(ids.begin(), ids.end());
  for (auto _ : state) {
    tarn::TDMInventory inventory;
    inventory.StockMethod = state.range(0) == 0 ? "FIFO" : "Average";
    double value = 0;
    inventory.ForEachStockMovement(items, tarn::FinYearStart, tarn::FinYearEnd,
                                   [&](int) { value += inventory.ClosingAmount; });
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(std::to_string(items.size()) + " items");
}
BENCHMARK(BM_StockMovementOfAllItems)->Arg(0)->Arg(1)->ArgName("average")->Unit(benchmark::kMillisecond);

// The yardstick: the ledger build of the year with the bills split over their
// items' accounts, which reads the same bill lines.
void BM_BuildLedgerItemwise(benchmark::State& state) {
  bench::PrepareFirmYear();
  tarn::ItemWiseAcEffect = "Yes";
  for (auto _ : state) {
    tarn::TDMLedger ledger;
    ledger.ShowProgress = false;
    ledger.BuildLedger(tarn::FinYearStart, tarn::FinYearEnd);
    benchmark::DoNotOptimize(ledger.Rows().size());
  }
  tarn::ItemWiseAcEffect = "No";
}
BENCHMARK(BM_BuildLedgerItemwise)->Unit(benchmark::kMillisecond);

}  // namespace
