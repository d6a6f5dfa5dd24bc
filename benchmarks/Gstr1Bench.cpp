// The GSTR-1 of the benchmark firm-year: the import of one month from the
// transactions (October, the busy month of 10,000 sale bills) and its JSON,
// and the yearly return's import of the whole year, beside the item-wise
// ledger build of the same year (goal: the import within it).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Json.h"

namespace {

tarn::TGstr1Period October() {
  tarn::TGstr1Period p;
  p.FirmID = 1;
  p.FinYearID = bench::kFromYear;
  p.FromYear = bench::kFromYear;
  p.ToYear = bench::kFromYear + 1;
  p.FilingMode = "M";
  p.PeriodNo = 10;
  p.PeriodYear = bench::kFromYear;
  p.FromDate = QDate(bench::kFromYear, 10, 1);
  p.ToDate = QDate(bench::kFromYear, 10, 31);
  p.PeriodText = "October";
  return p;
}

tarn::TGstr1Period Year() {
  return tarn::YearLevelPeriod(1, bench::kFromYear, bench::kFromYear, bench::kFromYear + 1);
}

void Prepare() {
  bench::PrepareFirmYear();
  tarn::FirmGSTIN = tarn::SampleGSTIN("24", "AABFB1234C");
}

// The import of the month (period 10) or of the year-level rows (period 0).
void BM_Gstr1Import(benchmark::State& state) {
  Prepare();
  const tarn::TGstr1Period period = state.range(0) ? October() : Year();
  for (auto _ : state) {
    tarn::TGstr1Import import(tarn::MainConnections().Conn_Data, period, tarn::OpenGstr1Firm());
    benchmark::DoNotOptimize(import.Run().DuplicateBillNos.size());
  }
}
BENCHMARK(BM_Gstr1Import)->Arg(10)->Arg(0)->ArgName("period")->Unit(benchmark::kMillisecond);

void BM_Gstr1JsonMonth(benchmark::State& state) {
  Prepare();
  auto& data = tarn::MainConnections().Conn_Data;
  tarn::TGstr1Import(data, October(), tarn::OpenGstr1Firm()).Run();
  for (auto _ : state) benchmark::DoNotOptimize(tarn::BuildGstr1Json(data, October(), tarn::FirmGSTIN).Text.size());
}
BENCHMARK(BM_Gstr1JsonMonth)->Unit(benchmark::kMillisecond);

// The yardstick of the year's import: the item-wise ledger build of the same year.
void BM_ItemWiseLedgerOfYear(benchmark::State& state) { bench::ItemWiseLedgerOfYear(state); }
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
