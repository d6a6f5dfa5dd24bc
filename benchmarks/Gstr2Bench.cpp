// The inward-supply return of the benchmark firm-year: every section built
// from the year's purchases, returns, supplies, payments and notes, and the
// tree's figures, for the whole year and for October (goal: the year within
// a second, a month within a fifth of the year).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/monthly/Gstr2Return.h"

namespace {

void Build(benchmark::State& state, const char* mode, int month) {
  bench::PrepareFirmYear();
  tarn::BuildGroupFamilies();
  for (auto _ : state) {
    tarn::TGstr2Return r;
    r.Period.Mode = mode;
    r.Period.FirmID = 1;
    r.Period.FinYearID = bench::kFromYear;
    r.Period.PeriodNo = month;
    r.Period.PeriodYear = month <= 3 ? bench::kFromYear + 1 : bench::kFromYear;
    r.ClassifyDocuments(tarn::MainConnections().Conn_Data, tarn::FirmStateID);
    for (const char* code : tarn::Gstr2FigureCodes())
      benchmark::DoNotOptimize(r.SectionTotals(tarn::MainConnections().Conn_Data, code));
  }
}

void BM_Gstr2Year(benchmark::State& state) { Build(state, "Y", 10); }
BENCHMARK(BM_Gstr2Year)->Unit(benchmark::kMillisecond);

void BM_Gstr2October(benchmark::State& state) { Build(state, "M", 10); }
BENCHMARK(BM_Gstr2October)->Unit(benchmark::kMillisecond);

}  // namespace
