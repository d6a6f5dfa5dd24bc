// The reverse charge of the benchmark firm-year: October's list read from
// every payment, journal, purchase and other inward supply of the
// 100,000-bill year and calculated with the day limit (goal: under 100 ms,
// as the user waits on Refresh). The sample year's months end with their
// self invoices generated: October's are deleted first, which frees its
// vouchers, as a user does who generates the month again.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchFirmYear.h"
#include "gst/monthly/ReverseCharge.h"
#include "gst/monthly/SelfInvoices.h"

namespace {

void FreeOctober() {
  auto& data = tarn::MainConnections().Conn_Data;
  std::vector<tarn::TListedSelfInvoice> listed;
  data.ForEachRow("SELECT mainID, BillDate FROM (" + tarn::SelfInvoiceListSQL() + ")",
                  tarn::SelfInvoiceListParams(10), [&](const auto&, const std::vector<tarn::TValue>& v) {
                    listed.push_back({tarn::ValueToInteger(v[0]),
                                      QDate::fromString(QString::fromStdString(tarn::ValueToString(v[1]).substr(0, 10)),
                                                        "yyyy-MM-dd")});
                  });
  tarn::DeleteSelfInvoices(data, listed, 10);
}

void BM_ReverseChargeMonth(benchmark::State& state) {
  bench::PrepareFirmYear();
  static const bool freed = (FreeOctober(), true);
  (void)freed;
  tarn::TReverseChargeMonth month(tarn::MainConnections().Conn_Data);
  for (auto _ : state) {
    month.Refresh(10);
    month.Calculate(tarn::TRCMMethod::DayLimit);
    benchmark::DoNotOptimize(month.Rows.size());
  }
  state.counters["rows"] = static_cast<double>(month.Rows.size());
}
BENCHMARK(BM_ReverseChargeMonth)->Unit(benchmark::kMillisecond);

}  // namespace
