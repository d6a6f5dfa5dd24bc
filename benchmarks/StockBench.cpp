// The stock engine and the final accounts on the benchmark firm-year: the
// stock question every bill form asks while the user types, the valued
// movement of every item of the year (the stock value of the statements) and
// the statements of the year, beside the ledger builds they are measured
// against.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "books/LedgerDM.h"
#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/InventoryDM.h"
#include "framework/MainConnections.h"
#include "reports/GoodsLedger.h"
#include "reports/StockStatements.h"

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

// The final accounts of the year under FIFO: one ledger build and every
// item's movement.
void BM_FinalAccounts(benchmark::State& state) {
  bench::PrepareFirmYear();
  for (auto _ : state) {
    tarn::TFinalAccounts accounts;
    accounts.StockMethod = "FIFO";
    accounts.Refresh(tarn::FinYearStart, tarn::FinYearEnd);
    benchmark::DoNotOptimize(accounts.BSDebit);
  }
}
BENCHMARK(BM_FinalAccounts)->Unit(benchmark::kMillisecond);

// The yardsticks: the ledger build of the year, without and with the bills
// split over their items' accounts (which reads the same bill lines).
void BM_BuildLedger(benchmark::State& state) {
  bench::PrepareFirmYear();
  tarn::ItemWiseAcEffect = state.range(0) ? "Yes" : "No";
  for (auto _ : state) benchmark::DoNotOptimize(bench::BuildYearLedger());
  tarn::ItemWiseAcEffect = "No";
}
BENCHMARK(BM_BuildLedger)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

// The stock books of the year: the goods ledger summary of every item (0 FIFO,
// 1 Average) and the printed stock register, both from one pass of the engine.
void BM_GoodsLedgerSummary(benchmark::State& state) {
  bench::PrepareFirmYear();
  const std::string method = tarn::StockMethod;
  tarn::StockMethod = state.range(0) == 0 ? "FIFO" : "Average";
  for (auto _ : state) {
    tarn::TGoodsLedgerSummary summary;
    benchmark::DoNotOptimize(summary.Refresh(tarn::FinYearStart, tarn::FinYearEnd));
  }
  tarn::StockMethod = method;
}
BENCHMARK(BM_GoodsLedgerSummary)->Arg(0)->Arg(1)->ArgName("average")->Unit(benchmark::kMillisecond);

void BM_StockRegister(benchmark::State& state) {
  bench::PrepareFirmYear();
  const tarn::TStockBookChoice year{tarn::FinYearStart, tarn::FinYearEnd, "", ""};
  for (auto _ : state)
    benchmark::DoNotOptimize(tarn::BuildStockRegister(tarn::MainConnections().Conn_Data, tarn::CurrentFirmID,
                                                      tarn::CurrentFinYearID, year, true));
}
BENCHMARK(BM_StockRegister)->Unit(benchmark::kMillisecond);

}  // namespace
