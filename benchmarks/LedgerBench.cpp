// The ledger engine on the benchmark firm-year: the build of every account's
// balances for the year, the same with the bills split over their items'
// accounts, and the balance of one account that every voucher form asks on
// each change of account. With TARN_LEDGER_JOURNAL set to a file name, the
// program first writes the postings of the year there as a ledger-cli
// journal, so that tools/bench.sh can time ledger-cli on the same postings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "benchmarks/BenchFirmYear.h"
#include "books/LedgerDM.h"

namespace {

// One transaction per voucher: its postings, debit positive.
void WriteJournal(const std::string& file) {
  auto& data = tarn::MainConnections().Conn_Data;
  std::map<long long, std::string> names;
  data.ForEachRow("SELECT mainID, PartyName FROM mst_Party", {}, [&](const auto&, const auto& v) {
    names[tarn::ValueToInteger(v[0])] = tarn::ValueToString(v[1]);
  });
  auto name = [&](long long id) {
    auto it = names.find(id);
    return it == names.end() ? "Account " + std::to_string(id) : it->second;
  };
  std::ofstream out(file);
  const void* type = nullptr;
  long long voucher = -1;
  char amount[64];
  tarn::TChartScope scope;
  scope.from = tarn::FinYearStart;
  scope.to = tarn::FinYearEnd;
  tarn::TChartReader(data).ReadAll(scope, [&](const tarn::TPosting& p) {
    if (p.type != type || p.voucher != voucher) {
      type = p.type;
      voucher = p.voucher;
      const std::string date = p.date ? tarn::ValueToString(*p.date).substr(0, 10) : "2024-04-01";
      out << "\n" << date << " " << p.type << " " << p.voucher << "\n";
    }
    std::snprintf(amount, sizeof amount, "%.2f", p.debit - p.credit);
    out << "    " << name(p.account) << "  " << amount << "\n";
  });
}

void Prepare() {
  bench::PrepareFirmYear();
  static bool written = false;
  if (written) return;
  written = true;
  if (const char* journal = std::getenv("TARN_LEDGER_JOURNAL")) WriteJournal(journal);
}

void BM_BuildLedger(benchmark::State& state) {
  Prepare();
  tarn::ItemWiseAcEffect = state.range(0) ? "Yes" : "No";
  for (auto _ : state) {
    tarn::TDMLedger ledger;
    ledger.ShowProgress = false;
    ledger.BuildLedger(tarn::FinYearStart, tarn::FinYearEnd);
    benchmark::DoNotOptimize(ledger.Rows().size());
  }
  tarn::ItemWiseAcEffect = "No";
}
BENCHMARK(BM_BuildLedger)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

void BM_PartyBalance(benchmark::State& state) {
  Prepare();
  int party = 1;
  for (auto _ : state) {
    tarn::TDMLedger ledger;
    benchmark::DoNotOptimize(ledger.PartyBalance(party));
    party = party % bench::kParties + 1;
  }
}
BENCHMARK(BM_PartyBalance)->Unit(benchmark::kMillisecond);

}  // namespace
