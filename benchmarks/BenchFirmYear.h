#pragma once
// The firm-year the engine benchmarks read: the sample year of 100,000
// three-line sale bills (10,000 of them in October) for 2,000 customers and
// 300 items, with 20,000 purchases, 20,000 receipts and the returns, notes,
// service and job-work bills, payments, reverse-charge freight and
// productions of such a firm, written into the program's own tables of a data
// file in the temporary folder. Made once per run of a benchmark program.
#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "apps/SampleData/SampleFirmYear.h"
#include "books/LedgerDM.h"
#include "books/RegisterBook.h"
#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"

namespace bench {

constexpr int kFromYear = 2024;

inline const tarn::TSampleYear& PrepareFirmYear() {
  namespace fs = std::filesystem;
  // The connections are made first so that they outlive the folder, whose end closes them.
  tarn::MainConnections();
  // Removed when the program ends.
  static struct TFolder {
    fs::path path = fs::temp_directory_path() / ("tarn-bench-" + std::to_string(std::random_device{}()));
    ~TFolder() {
      tarn::MainConnections().Conn_Data.Close();
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } prepared;
  static const tarn::TSampleYear year = [] {
    fs::create_directories(prepared.path);
    tarn::AppFolder = tarn::WithTrailingSeparator(prepared.path);
    auto& c = tarn::MainConnections();
    tarn::OpenSystemFiles(prepared.path, c);
    c.Conn.ExecSQL(
        "INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (2024, 2024, 2025, "
        "'2024-2025')");
    tarn::OpenFirmYearData(prepared.path, 1, kFromYear, c, "BENCH");
    tarn::CurrentFirmID = 1;
    tarn::CurrentFinYearID = tarn::CurrentFromYear = kFromYear;
    tarn::CurrentToYear = kFromYear + 1;
    tarn::FinYearStart = QDate(kFromYear, 4, 1);
    tarn::FinYearEnd = QDate(kFromYear + 1, 3, 31);
    tarn::FirmStateID = "11";
    tarn::TSampleFirm firm;
    firm.firmID = 1;
    firm.finYearID = kFromYear;
    const auto start = std::chrono::steady_clock::now();
    tarn::TSampleYear made = tarn::MakeSampleYear(c.Conn_Data, firm, tarn::BenchmarkYearSize(kFromYear));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "The benchmark year: %d documents written in %.1f s\n", made.documents, took.count());
    tarn::BuildGroupFamilies();
    return made;
  }();
  return year;
}

// One build of every account's ledger of the benchmark year; its row count.
inline size_t BuildYearLedger() {
  tarn::TDMLedger ledger;
  ledger.ShowProgress = false;
  ledger.BuildLedger(tarn::FinYearStart, tarn::FinYearEnd);
  return ledger.Rows().size();
}

// The yardstick of the year's reports: the ledger of every account with the
// bills split over their items' accounts, which reads every line of the year
// once. The programs whose reports are held against it run it beside them.
inline void ItemWiseLedgerOfYear(benchmark::State& state) {
  PrepareFirmYear();
  tarn::ItemWiseAcEffect = "Yes";
  for (auto _ : state) benchmark::DoNotOptimize(BuildYearLedger());
  tarn::ItemWiseAcEffect = "No";
}

// The year's sales register as its screen loads and arranges it; its net total.
inline double LoadSalesRegister(bool itemWise) {
  auto& c = tarn::MainConnections();
  tarn::TRegisterBook book(c.Conn_Data, c.Conn, "SALE");
  book.Load(itemWise, tarn::FinYearStart, tarn::FinYearEnd);
  const tarn::TGridArrangement a =
      tarn::ArrangeRows(itemWise ? book.ItemWise : book.BillWise, itemWise ? book.ItemView : book.BillView);
  return a.Totals.at("Net");
}

}  // namespace bench
