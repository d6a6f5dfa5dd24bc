// The balance and stock questions every bill and voucher form asks while the
// user types, on a firm-year of 100,000 sale bills with their lines, 20,000
// purchases and 20,000 receipts.
#include <benchmark/benchmark.h>

#include <QDate>

#include <filesystem>
#include <random>

#include "books/LedgerDM.h"
#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "finalaccounts/InventoryDM.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using tarn::TValue;

// Times two lookups, one party's balance and one item's stock, against a generated data file in a
// temporary folder. Both benchmarks call PrepareFirmYear before their timed loop, so whichever
// runs first pays for the data and the other reuses it. The setup opens the shared connections,
// sets the global firm and year values, then writes masters, bills and receipts in one
// transaction. Rows are spread by remainders of a counter, so the contents are the same on each
// run.
constexpr int kParties = 500, kItems = 200, kSales = 100000, kPurchases = 20000, kReceipts = 20000;

// Made once per run of the program, in the temporary folder.
void PrepareFirmYear() {
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, so repeat calls must return here.
  static bool done = false;
  if (done) return;
  done = true;
  // Removed when the program ends.
  static struct TFolder {
    fs::path path = fs::temp_directory_path() / ("tarn-bench-" + std::to_string(std::random_device{}()));
    ~TFolder() {
      // The data file is closed before its folder is removed; the error code keeps a failed
      // removal from throwing out of a destructor.
      tarn::MainConnections().Conn_Data.Close();
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } prepared;
  const fs::path folder = prepared.path;
  fs::create_directories(folder);
  tarn::AppFolder = tarn::WithTrailingSeparator(folder);
  auto& c = tarn::MainConnections();
  tarn::OpenSystemFiles(folder, c);
  c.Conn.ExecSQL("INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) "
                 "VALUES (2024, 2024, 2025, '2024-2025')");
  tarn::OpenFirmYearData(folder, 1, 2024, c, "BENCH");
  // These globals must agree with the FirmID 1 and FinYearID 2024 written into the bills and
  // receipts below.
  tarn::CurrentFirmID = 1;
  tarn::CurrentFinYearID = tarn::CurrentFromYear = 2024;
  tarn::CurrentToYear = 2025;
  tarn::FinYearStart = QDate(2024, 4, 1);
  tarn::FinYearEnd = QDate(2025, 3, 31);
  auto& d = c.Conn_Data;
  d.InTransaction([&] {
    // Parties 1 to 500 trade; 501 and 502 become the sales and purchase accounts.
    for (int p = 1; p <= kParties + 2; ++p)
      d.Execute("INSERT INTO mst_Party (mainID, PartyName, FirmID) VALUES (:id, :name, 1)",
                {{":id", TValue{static_cast<long long>(p)}}, {":name", TValue{"Party " + std::to_string(p)}}});
    tarn::SalesAccountID = kParties + 1;
    tarn::PurchaseAccountID = kParties + 2;
    for (int i = 1; i <= kItems; ++i)
      d.Execute("INSERT INTO mst_Item (mainID, ItemName, IsAccount, Stk_Fac) VALUES (:id, :name, 'Yes', 1)",
                {{":id", TValue{static_cast<long long>(i)}}, {":name", TValue{"Item " + std::to_string(i)}}});
    auto bill = [&](const char* header, const char* lines, int n) {
      for (int b = 0; b < n; ++b) {
        // Offsets 0 to 364 stay inside the year: 364 days after 1 April 2024 is 31 March 2025.
        const QDate day = QDate(2024, 4, 1).addDays(b % 365);
        // Gross runs from 100 to 1076; at 100 the two taxes are 9 each and the net is 118.
        const double gross = 100 + b % 977;
        d.Execute(std::string("INSERT INTO ") + header +
                      " (FirmID, FinYearID, Flag, BillDate, PartyID, Gross, CGST, SGST, IGST, Net, ROff, DrCr) "
                      "VALUES (1, 2024, 'S', :d, :p, :g, :t, :t, 0, :n, 0, 'Credit')",
                  {{":d", TValue{day.toString("yyyy-MM-dd").toStdString()}},
                   {":p", TValue{static_cast<long long>(1 + b % kParties)}},
                   {":g", TValue{gross}},
                   {":t", TValue{gross * 0.09}},
                   {":n", TValue{gross * 1.18}}});
        // The header's row id links the line to its bill, so it has to be read before another
        // insert.
        d.Execute(std::string("INSERT INTO ") + lines + " (ParentID, ItemID, Quantity) VALUES (:id, :i, :q)",
                  {{":id", TValue{d.LastInsertRowId()}},
                   {":i", TValue{static_cast<long long>(1 + b % kItems)}},
                   {":q", TValue{static_cast<double>(1 + b % 7)}}});
      }
    };
    bill("trn_Sale", "trn_SaleDetail", kSales);
    bill("trn_Purc", "trn_PurcDetail", kPurchases);
    for (int r = 0; r < kReceipts; ++r)
      d.Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, TaxType, PartyID, BankCashID, Amount, Net) "
                "VALUES (1, 2024, 'R', 'None', :p, :b, :a, :a)",
                {{":p", TValue{static_cast<long long>(1 + r % kParties)}},
                 {":b", TValue{static_cast<long long>(kParties + 1)}},
                 {":a", TValue{static_cast<double>(50 + r % 311)}}});
  });
}

// Each party has 200 sales, 40 purchases and 40 receipts, so the accounts carry equal row counts.
void BM_PartyBalance(benchmark::State& state) {
  PrepareFirmYear();
  int party = 1;
  for (auto _ : state) {
    tarn::TDMLedger ledger;
    benchmark::DoNotOptimize(ledger.PartyBalance(party));
    // Steps through 1 to 500 and wraps: 500 % 500 + 1 is 1.
    party = party % kParties + 1;
  }
}
BENCHMARK(BM_PartyBalance)->Unit(benchmark::kMillisecond);

void BM_ItemStockOn(benchmark::State& state) {
  PrepareFirmYear();
  int item = 1;
  for (auto _ : state) {
    // Built anew in each pass, so its construction is part of the measured time.
    tarn::TDMInventory inventory;
    // The year's last day, so no bill is dated after it.
    benchmark::DoNotOptimize(inventory.ItemStockOn(item, QDate(2025, 3, 31)));
    item = item % kItems + 1;
  }
}
BENCHMARK(BM_ItemStockOn)->Unit(benchmark::kMillisecond);

}  // namespace
