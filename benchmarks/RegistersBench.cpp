// The registers and the monthly summary on the benchmark firm-year: the
// year's sales register bill-wise (100,000 bills) and item-wise (300,000
// lines) as the screen loads and arranges it in its invoice-type groups, and
// the monthly totals of every kind of document.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "books/MonthlySummary.h"
#include "books/RegisterBook.h"

namespace {

void BM_SalesRegister(benchmark::State& state) {
  bench::PrepareFirmYear();
  auto& c = tarn::MainConnections();
  const bool itemWise = state.range(0) != 0;
  for (auto _ : state) {
    tarn::TRegisterBook book(c.Conn_Data, c.Conn, "SALE");
    book.Load(itemWise, tarn::FinYearStart, tarn::FinYearEnd);
    const tarn::TGridArrangement a =
        tarn::ArrangeRows(itemWise ? book.ItemWise : book.BillWise, itemWise ? book.ItemView : book.BillView);
    benchmark::DoNotOptimize(a.Totals.at("Net"));
  }
}
BENCHMARK(BM_SalesRegister)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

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
