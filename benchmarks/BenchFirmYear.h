#pragma once
// The firm-year the engine benchmarks read: 100,000 sale bills of three lines
// each for 2,000 parties and 300 items, with 20,000 purchases and 20,000
// receipts, written into the program's own tables of a data file in the
// temporary folder. Made once per run of a benchmark program.
#include <QDate>

#include <filesystem>
#include <random>
#include <string>

#include "data/DefaultAccounts.h"
#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"

namespace bench {

constexpr int kParties = 2000, kItems = 300, kSales = 100000, kLinesPerSale = 3, kPurchases = 20000,
              kReceipts = 20000;

// The parties are accounts 1 to kParties; the items 1 to kItems.
inline void PrepareFirmYear() {
  static bool done = false;
  if (done) return;
  done = true;
  namespace fs = std::filesystem;
  using tarn::TValue;
  // Removed when the program ends.
  static struct TFolder {
    fs::path path = fs::temp_directory_path() / ("tarn-bench-" + std::to_string(std::random_device{}()));
    ~TFolder() {
      tarn::MainConnections().Conn_Data.Close();
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } prepared;
  fs::create_directories(prepared.path);
  tarn::AppFolder = tarn::WithTrailingSeparator(prepared.path);
  auto& c = tarn::MainConnections();
  tarn::OpenSystemFiles(prepared.path, c);
  c.Conn.ExecSQL(
      "INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (2024, 2024, 2025, "
      "'2024-2025')");
  tarn::OpenFirmYearData(prepared.path, 1, 2024, c, "BENCH");
  tarn::CurrentFirmID = 1;
  tarn::CurrentFinYearID = tarn::CurrentFromYear = 2024;
  tarn::CurrentToYear = 2025;
  tarn::FinYearStart = QDate(2024, 4, 1);
  tarn::FinYearEnd = QDate(2025, 3, 31);
  auto& d = c.Conn_Data;
  auto id = [](long long n) { return TValue{n}; };
  d.InTransaction([&] {
    for (long long p = 1; p <= kParties; ++p)
      d.Execute("INSERT INTO mst_Party (mainID, PartyName, FirmID, PartyGroupID) VALUES (:id, :name, 1, 25)",
                {{":id", id(p)}, {":name", TValue{"Party " + std::to_string(p)}}});
    tarn::SeedFirmDefaults(d, 1);
    // A third of the items have sales and purchase accounts of their own.
    for (long long k = 1; k <= 10; ++k)
      d.Execute("INSERT INTO mst_Party (mainID, PartyName, FirmID, PartyGroupID) VALUES (:id, :name, 1, 37)",
                {{":id", id(100000 + k)}, {":name", TValue{"Sales of Kind " + std::to_string(k)}}});
    for (long long i = 1; i <= kItems; ++i)
      d.Execute(
          "INSERT INTO mst_Item (mainID, ItemName, IsAccount, Stk_Fac, IsAcDefine, SALEID, PURCID) "
          "VALUES (:id, :name, 'Yes', 1, :own, :sale, :sale)",
          {{":id", id(i)},
           {":name", TValue{"Item " + std::to_string(i)}},
           {":own", TValue{std::string(i % 3 == 0 ? "Yes" : "No")}},
           {":sale", id(100001 + i % 10)}});
    auto bill = [&](const char* header, const char* lines, int n, int linesPerBill) {
      for (int b = 0; b < n; ++b) {
        const QDate day = QDate(2024, 4, 1).addDays(b % 365);
        double gross[kLinesPerSale];
        double total = 0;
        for (int l = 0; l < linesPerBill; ++l) total += gross[l] = 100 + (b * 7 + l * 131) % 977;
        const double tax = tarn::R2(total * 0.09L);
        d.Execute(std::string("INSERT INTO ") + header +
                      " (FirmID, FinYearID, Flag, BillDate, PartyID, DrCr, EntryMode, Gross, CGST, SGST, IGST, Net, "
                      "ROff) VALUES (1, 2024, 'S', :d, :p, :drcr, 'G', :g, :t, :t, 0, :n, 0)",
                  {{":d", TValue{day.toString("yyyy-MM-dd").toStdString()}},
                   {":p", id(1 + b % kParties)},
                   {":drcr", TValue{std::string(b % 20 ? "Credit" : "Cash")}},
                   {":g", TValue{total}},
                   {":t", TValue{tax}},
                   {":n", TValue{total + 2 * tax}}});
        const long long parent = d.LastInsertRowId();
        for (int l = 0; l < linesPerBill; ++l)
          d.Execute(std::string("INSERT INTO ") + lines + " (ParentID, ItemID, Quantity, Gross) VALUES (:id, :i, :q, :g)",
                    {{":id", id(parent)},
                     {":i", id(1 + (b * kLinesPerSale + l) % kItems)},
                     {":q", TValue{static_cast<double>(1 + b % 7)}},
                     {":g", TValue{gross[l]}}});
      }
    };
    bill("trn_Sale", "trn_SaleDetail", kSales, kLinesPerSale);
    bill("trn_Purc", "trn_PurcDetail", kPurchases, 1);
    for (int r = 0; r < kReceipts; ++r)
      d.Execute(
          "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, TaxType, PayDate, PartyID, BankCashID, Amount, Net) "
          "VALUES (1, 2024, 'R', 'None', :d, :p, :b, :a, :a)",
          {{":d", TValue{QDate(2024, 4, 1).addDays(r % 365).toString("yyyy-MM-dd").toStdString()}},
           {":p", id(1 + r % kParties)},
           {":b", id(tarn::CashAccountID)},
           {":a", TValue{static_cast<double>(50 + r % 311)}}});
  });
}

}  // namespace bench
