// The rice mill's statements on the benchmark firm-year, its items spread
// over the five rice groups (and none): the B register of the year by line
// and by day (goal: by line within the item-wise ledger build of the same
// year, run beside it), the C register of the year, and October's AMC
// statement.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "framework/GlobalVarUnit.h"
#include "industry/RiceMill.h"

namespace {

// The benchmark year with rice groups on its items, once.
tarn::TRiceMillReader& Reader() {
  static tarn::TRiceMillReader* reader = [] {
    bench::PrepareFirmYear();
    tarn::MainConnections().Conn_Data.ExecSQL(
        "UPDATE mst_Item SET RiceGrp = CASE mainID % 6 WHEN 0 THEN 'Paddy' WHEN 1 THEN 'Rice' WHEN 2 THEN 'Broken' "
        "WHEN 3 THEN 'Bran' WHEN 4 THEN 'Param' ELSE NULL END");
    return new tarn::TRiceMillReader(tarn::MainConnections().Conn_Data, bench::kFromYear, tarn::IsCashAccount);
  }();
  return *reader;
}

void BM_BRegisterOfTheYear(benchmark::State& state) {
  tarn::TRiceMillReader& reader = Reader();
  const bool detail = state.range(0) != 0;
  size_t rows = 0;
  for (auto _ : state) {
    const auto lines = reader.Read(tarn::FinYearStart, tarn::FinYearEnd);
    const auto registerRows = tarn::BRegister(lines, tarn::FinYearStart, detail);
    benchmark::DoNotOptimize(tarn::Yield(registerRows, true));
    rows = registerRows.size();
  }
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_BRegisterOfTheYear)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMillisecond);

// The yardstick of the registers: the item-wise ledger build of the same year,
// its items in their rice groups.
void BM_ItemWiseLedgerOfYear(benchmark::State& state) {
  Reader();
  bench::ItemWiseLedgerOfYear(state);
}
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

void BM_CRegisterOfTheYear(benchmark::State& state) {
  tarn::TRiceMillReader& reader = Reader();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        tarn::CRegister(reader.Read(tarn::FinYearStart, tarn::FinYearEnd), tarn::FinYearStart, tarn::FirmStateID));
}
BENCHMARK(BM_CRegisterOfTheYear)->Unit(benchmark::kMillisecond);

// October holds a tenth of the year's bills.
void BM_AMCStatementOfOctober(benchmark::State& state) {
  tarn::TRiceMillReader& reader = Reader();
  const QDate from(bench::kFromYear, 10, 1), to(bench::kFromYear, 10, 31);
  tarn::TMarketFeeRates rates(tarn::MainConnections().Conn);
  for (auto _ : state)
    benchmark::DoNotOptimize(tarn::AMCStatement(reader.Purchases(from, to), reader.GeneralPayments(from, to),
                                                [&](const QDate& d) { return rates.RateOn(d); }));
}
BENCHMARK(BM_AMCStatementOfOctober)->Unit(benchmark::kMillisecond);

}  // namespace
