// Writes the built-in layouts into the folder named by its argument.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "BillLayouts.h"
#include "ChequeLayout.h"
#include "CoverLayouts.h"
#include "NoteLayouts.h"
#include "StatementLayouts.h"
#include "VoucherLayouts.h"

// Collects (id, layout) pairs from the layout builders and writes each pair to its own file in one
// loop. Returns 2 unless exactly one argument is given, 1 at the first file that fails, and 0
// otherwise. An id becomes a file name, so two equal ids would leave only the later layout on
// disk.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarn_makelayouts <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  // ec keeps this call from throwing; a folder that could not be made shows up below as the first
  // file that cannot be written.
  std::filesystem::create_directories(folder, ec);
  auto layouts = tarn::rep::layouts::BillLayouts();
  layouts.emplace_back("CHEQUE", tarn::rep::layouts::ChequeLayout());
  layouts.emplace_back("DAYBOOK", tarn::rep::layouts::DaybookLayout());
  layouts.emplace_back("LEDGER", tarn::rep::layouts::LedgerLayout());
  layouts.emplace_back("LEDGER_H", tarn::rep::layouts::LedgerOneColumnLayout());
  layouts.emplace_back("LEDGER_V_CONF", tarn::rep::layouts::LedgerConfirmationLayout());
  layouts.emplace_back("MLEDGER", tarn::rep::layouts::LedgerStatementLayout());
  layouts.emplace_back("SUM_3B", tarn::rep::layouts::TaxYearSummaryLayout());
  layouts.emplace_back("VATSUMMARY", tarn::rep::layouts::VATSummaryLayout());
  layouts.emplace_back("FLEXREPORT", tarn::rep::layouts::FlexReportLayout(false));
  layouts.emplace_back("FLEXREPORT_L", tarn::rep::layouts::FlexReportLayout(true));
  // One design goes out under four ids, as four files of equal content.
  for (const char* id : {"TRADING", "PNL", "BS", "TRIAL"})
    layouts.emplace_back(id, tarn::rep::layouts::FinalStatementLayout());
  layouts.emplace_back("ITEMLEDGER", tarn::rep::layouts::ItemLedgerLayout());
  layouts.emplace_back("STOCKREGISTER", tarn::rep::layouts::StockRegisterLayout());
  layouts.emplace_back("COVER", tarn::rep::layouts::CoverLayout());
  layouts.emplace_back("LABEL", tarn::rep::layouts::LabelLayout());
  for (auto& note : tarn::rep::layouts::NoteLayouts()) layouts.push_back(std::move(note));
  for (auto& voucher : tarn::rep::layouts::VoucherLayouts()) layouts.push_back(std::move(voucher));
  for (const auto& [id, layout] : layouts) {
    const auto file = folder / (id + ".tqr");
    // Binary mode keeps the line ends as "\n" on Windows too, and trunc replaces the file of an
    // earlier run.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << layout.dump(1, '\t') << "\n";
    // Stops at once; files written before this one stay in the folder.
    if (!out) {
      std::cerr << "cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
