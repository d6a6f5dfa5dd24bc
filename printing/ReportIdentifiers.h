#pragma once
// Report identifiers: the first word of the report printer's command line,
// naming what the print-data file is to become. Each belongs to one of the
// report printer's renderings, which fixes the sections it reads; the row of
// an identifier gives what it prints and on which paper. Identifiers keep
// their letter case everywhere (JOBBILL_Half is not JOBBILL_HALF).
#include <optional>
#include <string>
#include <vector>

namespace tarn {

enum class TRendering {
  Bill,            // TFormBillPrinting: bills, vouchers, VAT and custom bills
  JobWork,         // TFormJobPrinting
  Service,         // TFormServicePrinting
  Note,            // TFormCnDnPrinting: debit and credit notes
  OtherOutward,    // TFormOtherOutwardPrinting
  Challan,         // TFormChallanPrinting: challans, pro-forma, taka and jari
  Cover,           // TFormCoverPrinting: covers and labels
  FinalStatement,  // TFormTrad_PNL_BS: trading, P&L, balance sheet, trial balance
  DayBook,         // TFormDaybook
  Ledger,          // TFormLedger
  VATSummary,      // TFormVATSummary
  TaxSummary,      // TFormSummary: GSTR-3B yearly summary
  FlexReport,      // TFormFR_Preview: a flexible report's text pages
  StockBook,       // TFormItemLedger: item ledger and stock register
};

// The sections a rendering reads.
enum class TArrangement {
  Documents,         // [MASTER-m], [DETAIL-m-d], [SUMMARY-m-s]
  ChallanDocuments,  // [MASTER-m], [DETAIL-m-d], [SUMMARY-s]
  Addressees,        // [DETAIL-n]
  GroupStatements,   // [Main], [Group-g], [LDetail-g-n], [RDetail-g-n]
  FinalStatements,   // [Main], [LDetail-n], [RDetail-n], [SchMain-s], [SchDetail-s-n]
  TaxSummary,        // [Master], [Summary-n]
};

struct TReportIdentifier {
  const char* id;
  TRendering rendering;
  const char* prints;
  // Paper in millimetres; a height of 0 is a roll, 0 by 0 the layout's own.
  double paperWidth, paperHeight;
  bool readsSummary = false;       // also the tax summary rows
  bool firstDocumentOnly = false;  // the document cursor never moves past 1
  bool appliesTop = false;         // [Header] Top sets the first page's top margin
  bool printsEmpty = false;        // a file without documents prints an empty page (a challan without lines)
};

// Every identifier the system passes, grouped by rendering.
const std::vector<TReportIdentifier>& ReportIdentifiers();
// The row of an identifier, compared with its letter case; nullptr when none.
const TReportIdentifier* FindReportIdentifier(const std::string& id);
// The rendering an identifier goes to: by the prefixes GSTBILL, PAYVOUCHER
// (bills), JOBBILL, SERVICEBILL, CHA and PRO (challans), else by its whole
// name. An identifier of a prefix family that has no row still goes there
// (and has no layout); any other unknown one goes nowhere.
std::optional<TRendering> RenderingOfIdentifier(const std::string& id);

const char* RenderingFormName(TRendering rendering);
TArrangement ArrangementOf(TRendering rendering);
// The covers and the GSTR-3B summary always show a preview; the others read
// [Header].
bool ReadsHeader(TRendering rendering);
// CUSTOM, CUSTOM_JOB, CUSTOM_SERVICE, CUSTOM_CHALLAN: the layout named by
// [Header] CustomFile.
bool IsUserLayoutIdentifier(const std::string& id);

// The file the report printer leaves in its output folder for a run: the
// export of the [Header] Output value ("PDF" and "PDF1" .pdf, "Word" .doc,
// "Excel" .xlsx), or for the preview (no Output) its PDF copy .PDF, named by
// the rendering's rules: the document name of the command line (without "/"
// and "\") where the rendering takes one, else its fixed name. Empty when the
// run leaves no file (an identifier without a row, another Output value).
std::string ReportOutputFile(const std::string& id, const std::string& output, const std::string& documentName);

}  // namespace tarn
