// The GSTR-3B of the benchmark firm-year: the year's return computed from
// every bill, voucher and journal of the 100,000-bill year and its April
// utilization row, beside the item-wise ledger build of the same year in the
// same run (goal: the return under 200 ms and no slower than that ledger).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/monthly/Gstr3bMonth.h"

namespace {

// The year's figures read April's credit brought forward from its row; the
// row is made once, as the firm's user makes it before viewing the return.
// The sample year leaves its purchases from unregistered suppliers open, and
// an open reverse-charge source holds the return back: they are settled as
// the month's reverse-charge calculation settles them.
void Prepare() {
  bench::PrepareFirmYear();
  static const bool made = [] {
    auto& data = tarn::MainConnections().Conn_Data;
    data.ExecSQL("UPDATE trn_Purc SET IsLock = 1 WHERE InvTypeID = 'URD'");
    data.Execute(
        "INSERT INTO trn_Util (FirmID, FinYearID, iMonth, TrDate, oITC_IGST, oITC_CGST, oITC_SGST, oITC_Cess, "
        "cITC_IGST, cITC_CGST, cITC_SGST, cITC_Cess) VALUES (1, :year, 4, :date, 12000, 8000, 8000, 0, 0, 0, 0, 0)",
        {{":year", tarn::TValue{static_cast<long long>(bench::kFromYear)}},
         {":date", tarn::TValue{std::string("2024-04-30")}}});
    return true;
  }();
  benchmark::DoNotOptimize(made);
}

void BM_Gstr3bYear(benchmark::State& state) {
  Prepare();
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
void BM_ItemWiseLedgerOfYear(benchmark::State& state) {
  Prepare();
  tarn::ItemWiseAcEffect = "Yes";
  for (auto _ : state) benchmark::DoNotOptimize(bench::BuildYearLedger());
  tarn::ItemWiseAcEffect = "No";
}
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
