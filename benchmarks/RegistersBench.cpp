// The registers and the monthly summary on the benchmark firm-year: the
// year's sales register bill-wise (100,000 bills) and item-wise (300,000
// lines) as the screen loads and arranges it in its invoice-type groups, and
// the monthly totals of every kind of document. The register's runs also tell
// the memory it takes: PeakMB, the program's peak resident size while the
// register is built, and RegisterMB, how far that peak is above the size
// before (the firm-year and the program itself). The refill of the item-wise
// sales table of the flexible reports reads the same 300,000 lines; it and
// the item-wise register should each take no longer than the item-wise ledger
// build of the same year, run beside them. The bill-wise flexible sales
// report (refill, query and the text of its pages) over the same year should
// take at most twice the item-wise register.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "benchmarks/BenchFirmYear.h"
#include "books/MonthlySummary.h"
#include "books/RegisterBook.h"
#include "flexreports/FlexDefinitions.h"
#include "flexreports/ReportLayout.h"
#include "flexreports/SourceViews.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Query.h"

namespace {

// A size of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
double StatusKB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stod(line.substr(key.size() + 1));
  return 0;
}

// Linux sets the peak resident size back to the current one on a "5" written
// to clear_refs, so that the peak read later is that of the work in between.
// The memory an earlier run freed is handed back first, else it would count
// as the size before.
void ResetPeak() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_SalesRegister(benchmark::State& state) {
  bench::PrepareFirmYear();
  const bool itemWise = state.range(0) != 0;
  ResetPeak();
  const double before = StatusKB("VmRSS");
  for (auto _ : state) benchmark::DoNotOptimize(bench::LoadSalesRegister(itemWise));
  const double peak = StatusKB("VmHWM");
  state.counters["PeakMB"] = peak / 1024;
  state.counters["RegisterMB"] = (peak - before) / 1024;
}
BENCHMARK(BM_SalesRegister)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

void BM_FillSourceView(benchmark::State& state) {
  bench::PrepareFirmYear();
  auto& c = tarn::MainConnections();
  for (auto _ : state) {
    const int rows = tarn::FillSourceView(c.Conn_Data, c.Conn_Flex, "v_Sale2", tarn::CurrentFinYearID);
    benchmark::DoNotOptimize(rows);
    state.counters["Rows"] = rows;
  }
}
BENCHMARK(BM_FillSourceView)->Unit(benchmark::kMillisecond);

// The yardstick of the refill and the registers: the item-wise ledger build of the same year.
void BM_ItemWiseLedgerOfYear(benchmark::State& state) { bench::ItemWiseLedgerOfYear(state); }
BENCHMARK(BM_ItemWiseLedgerOfYear)->Unit(benchmark::kMillisecond);

// Keeps a wide report on portrait paper, as a user with no landscape printer does.
class TPortrait : public tarn::IMessageService {
 public:
  int Show(const tarn::TMessageRequest&) override { return tarn::mrNo; }
};

void BM_FlexReport(benchmark::State& state) {
  bench::PrepareFirmYear();
  auto& c = tarn::MainConnections();
  tarn::CopyMissingDefaults(c.Conn, c.Conn_Flex, 2);
  const long long id = tarn::ValueToInteger(
      c.Conn.Scalar("SELECT mainID FROM flx_Main WHERE ReportName = 'Sales Register (Bill-wise)'"));
  const tarn::TReportDefinition report = *tarn::ReadReport(c.Conn, id);
  TPortrait portrait;
  tarn::IMessageService* previous = tarn::SetMessageService(&portrait);
  tarn::TFilterSlots filters = tarn::BindFilterSlots(report);
  filters.date.from = tarn::FinYearStart;
  filters.date.to = tarn::FinYearEnd;
  for (auto _ : state) {
    tarn::FillSourceView(c.Conn_Data, c.Conn_Flex, report.view, tarn::CurrentFinYearID);
    tarn::TReportQuery q = tarn::BuildQuery(c.Conn_Flex, report, tarn::TReportStyle::Detail, filters);
    tarn::TQuery qry(&c.Conn_Flex, q.statement);
    for (const auto& [name, value] : q.params) qry.SetParam(name, value);
    qry.SetUpdateMode(tarn::TUpdateMode::umMemoryOnly);
    qry.Open();
    tarn::TReportLayout layout({report, q, qry, tarn::ReadFirm(c.Conn, tarn::CurrentFirmID), filters, 1, 9999,
                                QDateTime::currentDateTime(), {}});
    const std::vector<tarn::TReportLine> lines = layout.Render();
    benchmark::DoNotOptimize(lines.data());
    state.counters["Rows"] = qry.RecordCount();
    state.counters["Lines"] = static_cast<double>(lines.size());
  }
  tarn::SetMessageService(previous);
}
BENCHMARK(BM_FlexReport)->Unit(benchmark::kMillisecond);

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
