// The ledger engine on the benchmark firm-year: the build of every account's
// balances for the year, the same with the bills split over their items'
// accounts, the same from a cold start (the firm-year file opened as the
// program opens it, its pages dropped from the system's cache first) and the
// open alone, and the balance of one account that every voucher form asks on
// each change of account; beside them the fund flow statement, whose twelve
// months read the chart once. With TARN_LEDGER_JOURNAL set to a file name, the
// program first writes the postings of the year there as a ledger-cli
// journal, so that tools/bench.sh can time ledger-cli on the same postings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "benchmarks/BenchFirmYear.h"
#include "books/LedgerDM.h"
#include "data/FirmYearData.h"
#include "finalaccounts/TrialBalance.h"
#include "platform/FileCheckMemo.h"
#include "reports/FundFlow.h"

namespace {

// One transaction per voucher: its postings, debit positive, in paise so
// that a voucher that balances is written as balancing. An opening of the year
// stands on one side only: "Opening Balances" takes its other side, as
// ledger-cli wants every transaction to balance.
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
  long long voucher = -1, open = 0;
  bool opening = false;
  int unbalanced = 0;
  auto amount = [](long long paise) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", paise < 0 ? "-" : "", std::llabs(paise) / 100,
                  std::llabs(paise) % 100);
    return std::string(text);
  };
  auto close = [&] {
    if (open == 0) return;
    if (!opening) ++unbalanced;
    out << "    " << (opening ? "Opening Balances" : "Unbalanced") << "  " << amount(-open) << "\n";
    open = 0;
  };
  tarn::TChartScope scope;
  scope.from = tarn::FinYearStart;
  scope.to = tarn::FinYearEnd;
  tarn::TChartReader(data).ReadAll(scope, [&](const tarn::TPosting& p) {
    if (p.type != type || p.voucher != voucher) {
      close();
      type = p.type;
      voucher = p.voucher;
      opening = p.date == nullptr;
      const std::string date = p.date ? tarn::ValueToString(*p.date).substr(0, 10) : "2024-04-01";
      out << "\n" << date << " " << p.type << " " << p.voucher << "\n";
    }
    const long long paise = std::llround((p.debit - p.credit) * 100);
    open += paise;
    out << "    " << name(p.account) << "  " << amount(paise) << "\n";
  });
  close();
  if (unbalanced) std::fprintf(stderr, "The journal: %d vouchers do not balance; \"Unbalanced\" takes the rest\n", unbalanced);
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
  for (auto _ : state) benchmark::DoNotOptimize(bench::BuildYearLedger());
  tarn::ItemWiseAcEffect = "No";
}
BENCHMARK(BM_BuildLedger)->Arg(0)->Arg(1)->ArgName("itemwise")->Unit(benchmark::kMillisecond);

// The trial balance of the year: one ledger build, the profit shares taken
// out, the groups of every head and the opening stock.
void BM_TrialBalance(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    tarn::TTrialBalance trial;
    trial.Refresh(tarn::FinYearStart, tarn::FinYearEnd);
    benchmark::DoNotOptimize(trial.DebitTotal);
  }
}
BENCHMARK(BM_TrialBalance)->Unit(benchmark::kMillisecond);

// The fund flow statement of the year: its twelve months from one read of
// the chart, to be set beside BM_BuildLedger/itemwise:0 of the same run.
void BM_FundFlow(benchmark::State& state) {
  Prepare();
  tarn::BuildGroupFamilies();
  for (auto _ : state) {
    tarn::TFundFlow flow(tarn::MainConnections().Conn_Data);
    flow.Refresh();
    benchmark::DoNotOptimize(flow.Months.back().Closing);
  }
}
BENCHMARK(BM_FundFlow)->Unit(benchmark::kMillisecond);

// Lets go of the file's pages in the system's cache (written out first, as
// only clean pages can go) and tells the share of them still cached after.
double DropFromCache(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return 1;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  double cached = 1;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const long page = ::sysconf(_SC_PAGESIZE);
  if (size > 0 && page > 0) {
    void* map = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) {
      std::vector<unsigned char> resident(static_cast<size_t>((size + page - 1) / page));
      if (::mincore(map, static_cast<size_t>(size), resident.data()) == 0) {
        size_t in = 0;
        for (unsigned char r : resident) in += r & 1;
        cached = static_cast<double>(in) / static_cast<double>(resident.size());
      }
      ::munmap(map, static_cast<size_t>(size));
    }
  }
  ::close(fd);
  return cached;
}

// The firm-year file closed and let go of in the system's cache (not timed),
// then opened as the program opens it; the share of it still cached. Where the
// file changed since its last whole check (its memo forgotten here), its check
// reads every page again, beside the work.
double OpenCold(benchmark::State& state, bool changed = false) {
  auto& c = tarn::MainConnections();
  state.PauseTiming();
  const std::filesystem::path file = c.Conn_Data.FileName();
  c.Conn_Data.Close();
  if (changed) std::filesystem::remove(tarn::CheckMemoPath(file));
  const double cached = DropFromCache(file);
  state.ResumeTiming();
  tarn::OpenFirmYearData(tarn::AppFolder, 1, bench::kFromYear, c, "BENCH");
  return cached;
}

// changed:1, the file changed since its last whole check: the ledger is built
// while that check reads the file through beside it.
void BM_BuildLedgerCold(benchmark::State& state) {
  Prepare();
  double cached = 0;
  for (auto _ : state) {
    cached += OpenCold(state, state.range(0) != 0);
    tarn::TDMLedger ledger;
    ledger.ShowProgress = false;
    ledger.BuildLedger(tarn::FinYearStart, tarn::FinYearEnd);
    benchmark::DoNotOptimize(ledger.Rows().size());
  }
  // Near 0 % where the system let the pages go; near 100 % where it kept them (a warm figure then).
  char label[64];
  std::snprintf(label, sizeof label, "file cached at open: %.0f %%",
                state.iterations() ? 100 * cached / static_cast<double>(state.iterations()) : 100.0);
  state.SetLabel(label);
}
BENCHMARK(BM_BuildLedgerCold)->Arg(0)->Arg(1)->ArgName("changed")->Unit(benchmark::kMillisecond);

// The open alone of the cold start above: the firm-year file opened as the
// program opens it, unchanged since its last whole check (changed:0), or
// changed since (changed:1), its check then reading every page beside the work.
void BM_OpenFirmYearCold(benchmark::State& state) {
  Prepare();
  for (auto _ : state) OpenCold(state, state.range(0) != 0);
}
BENCHMARK(BM_OpenFirmYearCold)->Arg(0)->Arg(1)->ArgName("changed")->Unit(benchmark::kMillisecond);

void BM_PartyBalance(benchmark::State& state) {
  Prepare();
  const std::vector<long long>& parties = bench::PrepareFirmYear().customers;
  size_t at = 0;
  for (auto _ : state) {
    tarn::TDMLedger ledger;
    benchmark::DoNotOptimize(ledger.PartyBalance(static_cast<int>(parties[at])));
    at = (at + 1) % parties.size();
  }
}
BENCHMARK(BM_PartyBalance)->Unit(benchmark::kMillisecond);

}  // namespace
