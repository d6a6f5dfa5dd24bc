/*
 * Holds the table of report identifiers and answers what follows from one: its rendering, the
 * arrangement of its data, and the name of its output file. The table is built once by small
 * wrapper functions and then only read. RenderingOfIdentifier does not look into it but decides by
 * prefixes and name lists, so the rendering is stated in both places and the two must agree.
 * ReportOutputFile takes the rendering from the table row and asks ReadsHeader whether the
 * requested output counts at all.
 */
#include "printing/ReportIdentifiers.h"

#include <algorithm>

namespace tarn {
namespace {

// Sheet sizes in millimetres.
constexpr double kA4W = 210, kA4H = 297;
// More than half of A4, which would be 148.5; HALFBILL_4F passes that figure itself instead of
// this constant.
constexpr double kHalfH = 158.75;

using R = TRendering;

// Gives the common case: a whole A4 page, with the flags left at their defaults for the wrappers
// below to set. Layouts without a fixed size pass 0, as the CUSTOM rows do for both sides and the
// thermal receipt does for its height.
TReportIdentifier Row(const char* id, R rendering, const char* prints, double w = kA4W, double h = kA4H) {
  return TReportIdentifier{id, rendering, prints, w, h};
}
// Like the other wrappers, it changes its own copy of the row and returns it, so that calls can be
// nested, as in WithTop(WithSummary(Row(...))) for GSTBILL2A.
TReportIdentifier WithTop(TReportIdentifier row) {
  row.appliesTop = true;
  return row;
}
TReportIdentifier PrintsEmpty(TReportIdentifier row) {
  row.printsEmpty = true;
  return row;
}
// Both flags are written on each call, so a second WithSummary around the same row would set
// firstDocumentOnly back to false unless it passes true again.
TReportIdentifier WithSummary(TReportIdentifier row, bool firstDocumentOnly = false) {
  row.readsSummary = true;
  row.firstDocumentOnly = firstDocumentOnly;
  return row;
}

// A new identifier needs a row here and a test in RenderingOfIdentifier that gives the same
// rendering. Without the row, ReportOutputFile returns an empty name. The identifiers must be
// unique, because the lookup stops at the first match.
std::vector<TReportIdentifier> BuildIdentifiers() {
  return {
      // Bill rendering.
      WithTop(Row("GSTBILL_G", R::Bill, "tax invoice with central and state tax columns")),
      WithTop(Row("GSTBILL_I", R::Bill, "tax invoice with an integrated-tax column")),
      WithTop(Row("GSTBILL_S", R::Bill, "bill of supply, no tax columns")),
      WithTop(Row("GSTBILL_1A", R::Bill, "general invoice with central, state and integrated tax columns")),
      Row("GSTBILL_1B", R::Bill, "general invoice with central, state and integrated tax columns on a half page",
          kA4W, kHalfH),
      WithSummary(Row("GSTBILL2", R::Bill, "invoice with tax sums under the lines and an HSN-wise tax table")),
      WithTop(WithSummary(Row("GSTBILL2A", R::Bill, "invoice with tax sum-up and an HSN-wise tax table"))),
      Row("GSTBILL_2C", R::Bill, "tax-summary style invoice with up to three extra line columns"),
      Row("GSTBILL_2D", R::Bill, "plywood invoice (sheets per foot, total feet)"),
      WithTop(Row("GSTBILL_4E", R::Bill, "invoice with extra line columns and agent")),
      WithTop(Row("GSTBILL_SHIPPED", R::Bill, "billed-to and shipped-to blocks, tax columns per line")),
      WithTop(Row("GSTBILL_SHIPPED_A", R::Bill, "billed-to and shipped-to blocks, tax summed up under the lines")),
      WithTop(Row("GSTBILL_SHIPPED_B", R::Bill, "billed-to and shipped-to blocks with an extra line column")),
      WithTop(Row("GSTBILL_SHIPPED_6D", R::Bill, "billed-to and shipped-to plywood invoice")),
      Row("GSTBILL_TML", R::Bill, "receipt for a thermal printer", 76.2, 0),
      WithSummary(Row("GSTBILL_RCM", R::Bill, "reverse-charge self invoice"), true),
      Row("HALFBILL", R::Bill, "general half-page invoice, tax columns per line", kA4W, kHalfH),
      Row("HALFBILL_A", R::Bill, "minimized half-page invoice or challan", kA4W, kHalfH),
      Row("HALFBILL1", R::Bill, "general half-page layout on a whole A4 page"),
      Row("HALFBILL1_A", R::Bill, "minimized half-page layout on a whole A4 page"),
      Row("HALFBILL_4F", R::Bill, "plywood half page", kA4W, 148.5),
      Row("FULLBILL_A", R::Bill, "minimized full-page invoice"),
      Row("VATBILL", R::Bill, "VAT-mode bill (TIN instead of GSTIN)"),
      Row("CUSTOM", R::Bill, "the user layout named by CustomFile", 0, 0),
      Row("PAYVOUCHER_G", R::Bill, "payment or receipt voucher with central and state tax"),
      Row("PAYVOUCHER_I", R::Bill, "payment or receipt voucher with integrated tax"),
      Row("PAYVOUCHER_S", R::Bill, "payment or receipt voucher without tax"),
      Row("CHEQUE", R::Bill, "one bank cheque leaf, fed across an A4 page"),
      // Job-work rendering.
      WithTop(Row("JOBBILL", R::JobWork, "full-page job-work bill")),
      Row("JOBBILL_Half", R::JobWork, "half-page job-work bill"),
      WithTop(Row("JOBBILL_A", R::JobWork, "full-page job-work bill with an extra line column")),
      Row("JOBBILL_Half_A", R::JobWork, "half-page job-work bill with an extra line column"),
      Row("CUSTOM_JOB", R::JobWork, "the user layout named by CustomFile", 0, 0),
      // Service rendering.
      WithTop(Row("SERVICEBILL", R::Service, "full-page service bill")),
      Row("SERVICEBILL_Half", R::Service, "half-page service bill"),
      WithTop(Row("SERVICEBILL_4E", R::Service, "service bill with up to three extra line columns")),
      Row("CUSTOM_SERVICE", R::Service, "the user layout named by CustomFile", 0, 0),
      // Note rendering.
      Row("DBNT", R::Note, "debit note of a journal voucher"),
      Row("CRNT", R::Note, "credit note of a journal voucher"),
      Row("DBNT_GST", R::Note, "GST debit note with rate-wise tax lines"),
      Row("CRNT_GST", R::Note, "GST credit note with rate-wise tax lines"),
      // Other-outward rendering.
      Row("OTHEROUTWARD", R::OtherOutward, "other outward supply bill, full page"),
      Row("OTHEROUTWARD_Half", R::OtherOutward, "other outward supply bill, half page"),
      // Challan rendering.
      WithSummary(Row("CHA2", R::Challan, "delivery challan with tax summary"), true),
      WithSummary(Row("CHA2A", R::Challan, "delivery challan with tax summary, second page for two copies"), true),
      Row("CHA4A", R::Challan, "shipped-to challan"),
      WithSummary(Row("PRO2A", R::Challan, "pro-forma invoice with tax summary"), true),
      Row("PRO4A", R::Challan, "pro-forma invoice"),
      // A process challan without lines is printed all the same: an empty page.
      PrintsEmpty(Row("TAKA_CHALLAN", R::Challan, "taka challan, five taka per row", kA4W, kHalfH)),
      PrintsEmpty(Row("TAKA_CHALLAN_FULL", R::Challan, "taka challan, five taka per row, full page")),
      PrintsEmpty(Row("JARI_CHALLAN_FULL", R::Challan, "jari challan, two lot, box, cheese and weight entries per row")),
      Row("CUSTOM_CHALLAN", R::Challan, "the user layout named by CustomFile", 0, 0),
      // Cover rendering.
      Row("COVER", R::Cover, "envelope cover", 104.8, 241.3),
      Row("LABEL", R::Cover, "address labels in two label columns"),
      // Statement renderings.
      Row("TRADING", R::FinalStatement, "trading account, share trading account, account opening balances"),
      Row("PNL", R::FinalStatement, "profit and loss account"),
      Row("BS", R::FinalStatement, "balance sheet"),
      Row("TRIAL", R::FinalStatement, "trial balance"),
      Row("DAYBOOK", R::DayBook, "day book, one group per day"),
      Row("LEDGER", R::Ledger, "ledger in two columns, one group per account"),
      Row("LEDGER_H", R::Ledger, "ledger with one row per voucher and a running balance"),
      Row("LEDGER_V_CONF", R::Ledger, "account confirmation statement with signature block"),
      Row("MLEDGER", R::Ledger, "statement of many accounts with a running balance"),
      Row("VATSUMMARY", R::VATSummary, "VAT summary"),
      Row("SUM_3B", R::TaxSummary, "GSTR-3B yearly summary"),
      // The flexible reports' text pages, on portrait and landscape sheets.
      Row("FLEXREPORT", R::FlexReport, "flexible report, portrait"),
      Row("FLEXREPORT_L", R::FlexReport, "flexible report, landscape", 297, 210),
      Row("ITEMLEDGER", R::StockBook, "item ledger, one item after another with a running balance"),
      Row("STOCKREGISTER", R::StockBook, "stock statement by item group with GST rates"),
  };
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned as a plain find would do.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Compares whole names with case: "HALFBILL" does not match "HALFBILL_A", so each variant has to
// be listed.
bool OneOf(const std::string& id, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return id == n; });
}

// remove_if moves the kept characters to the front and erase cuts off the leftover tail. The
// slashes vanish without a substitute: "12/A" becomes "12A", whereas DocumentName makes it "12_A".
std::string WithoutSlashes(std::string name) {
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }), name.end());
  return name;
}

}  // namespace

const std::vector<TReportIdentifier>& ReportIdentifiers() {
  // Built on the first call and constant from then on, so references and pointers to its rows stay
  // valid while the program runs.
  static const std::vector<TReportIdentifier> rows = BuildIdentifiers();
  return rows;
}

// Matches the whole identifier with case and returns nullptr when there is no such row. The
// pointer leads into the static table, so the caller must not delete it.
const TReportIdentifier* FindReportIdentifier(const std::string& id) {
  for (const auto& row : ReportIdentifiers())
    if (id == row.id) return &row;
  return nullptr;
}

// The prefix tests also accept names that have no row in the table: "GSTBILL_X" gives Bill here,
// while FindReportIdentifier finds nothing. A result therefore does not prove that the identifier
// is listed.
std::optional<TRendering> RenderingOfIdentifier(const std::string& id) {
  // In this order; the first test that holds decides.
  if (StartsWith(id, "GSTBILL")) return R::Bill;
  if (StartsWith(id, "JOBBILL")) return R::JobWork;
  if (StartsWith(id, "SERVICEBILL")) return R::Service;
  if (StartsWith(id, "PAYVOUCHER")) return R::Bill;
  // Whole names from here on, apart from the CHA and PRO prefixes: an unlisted "HALFBILL_X" falls
  // through to nullopt.
  if (OneOf(id, {"HALFBILL", "HALFBILL_A", "HALFBILL_4F", "HALFBILL1", "HALFBILL1_A", "FULLBILL_A"})) return R::Bill;
  if (OneOf(id, {"DBNT", "DBNT_GST", "CRNT", "CRNT_GST"})) return R::Note;
  if (OneOf(id, {"OTHEROUTWARD", "OTHEROUTWARD_Half"})) return R::OtherOutward;
  // Covers CHA2, CHA2A, CHA4A, PRO2A and PRO4A. TAKA_CHALLAN has "CHA" inside but not at its
  // start, so it needs the list that follows, and CHEQUE begins with "CHE" and passes on to its
  // own test.
  if (StartsWith(id, "CHA") || StartsWith(id, "PRO")) return R::Challan;
  if (OneOf(id, {"TAKA_CHALLAN", "TAKA_CHALLAN_FULL", "JARI_CHALLAN_FULL"})) return R::Challan;
  if (OneOf(id, {"LABEL", "COVER"})) return R::Cover;
  if (OneOf(id, {"TRADING", "PNL", "BS", "TRIAL"})) return R::FinalStatement;
  if (id == "DAYBOOK") return R::DayBook;
  if (OneOf(id, {"LEDGER", "LEDGER_H", "LEDGER_V_CONF", "MLEDGER"})) return R::Ledger;
  // CUSTOM has to be compared whole. As a prefix it would also take CUSTOM_CHALLAN, CUSTOM_JOB and
  // CUSTOM_SERVICE, which belong to other renderings and are tested later.
  if (OneOf(id, {"VATBILL", "CUSTOM", "CHEQUE"})) return R::Bill;
  if (id == "CUSTOM_CHALLAN") return R::Challan;
  if (id == "VATSUMMARY") return R::VATSummary;
  if (id == "CUSTOM_JOB") return R::JobWork;
  if (id == "CUSTOM_SERVICE") return R::Service;
  if (id == "SUM_3B") return R::TaxSummary;
  if (OneOf(id, {"FLEXREPORT", "FLEXREPORT_L"})) return R::FlexReport;
  if (OneOf(id, {"ITEMLEDGER", "STOCKREGISTER"})) return R::StockBook;
  return std::nullopt;
}

const char* RenderingFormName(TRendering rendering) {
  // There is no default, so that compilers which check enum switches can warn when a new rendering
  // lacks its name. The empty string after the switch is for a value that no case covers.
  switch (rendering) {
    case R::Bill: return "TFormBillPrinting";
    case R::JobWork: return "TFormJobPrinting";
    case R::Service: return "TFormServicePrinting";
    case R::Note: return "TFormCnDnPrinting";
    case R::OtherOutward: return "TFormOtherOutwardPrinting";
    case R::Challan: return "TFormChallanPrinting";
    case R::Cover: return "TFormCoverPrinting";
    case R::FinalStatement: return "TFormTrad_PNL_BS";
    case R::DayBook: return "TFormDaybook";
    case R::Ledger: return "TFormLedger";
    case R::VATSummary: return "TFormVATSummary";
    case R::TaxSummary: return "TFormSummary";
    case R::FlexReport: return "TFormFR_Preview";
    case R::StockBook: return "TFormItemLedger";
  }
  return "";
}

TArrangement ArrangementOf(TRendering rendering) {
  switch (rendering) {
    case R::Challan: return TArrangement::ChallanDocuments;
    case R::Cover: return TArrangement::Addressees;
    case R::DayBook:
    case R::Ledger:
    case R::VATSummary:
    case R::FlexReport: return TArrangement::GroupStatements;
    case R::StockBook: return TArrangement::GroupStatements;
    case R::FinalStatement: return TArrangement::FinalStatements;
    case R::TaxSummary: return TArrangement::TaxSummary;
    // Bill, JobWork, Service, Note and OtherOutward end here. A new rendering would land here too
    // without any warning, so one with another arrangement needs its own case.
    default: return TArrangement::Documents;
  }
}

// For the three renderings named here ReportOutputFile ignores the requested output and gives the
// preview name. A rendering added to this list needs a preview name there; one taken off it needs
// an exported name.
bool ReadsHeader(TRendering rendering) {
  return rendering != R::Cover && rendering != R::TaxSummary && rendering != R::FlexReport;
}

bool IsUserLayoutIdentifier(const std::string& id) {
  return OneOf(id, {"CUSTOM", "CUSTOM_JOB", "CUSTOM_SERVICE", "CUSTOM_CHALLAN"});
}

// Works in two steps: the switch sets base names for export and preview, then the output value
// picks one of them and its extension. The result has no folder. It is empty for an unlisted
// identifier, and for an unknown output wherever the header is read.
std::string ReportOutputFile(const std::string& id, const std::string& output, const std::string& documentName) {
  const TReportIdentifier* row = FindReportIdentifier(id);
  if (!row) return {};
  const std::string given = WithoutSlashes(documentName);
  // The fallback is used when the document name is empty or consisted of slashes alone. Cases that
  // do not call this ignore the document name altogether.
  auto named = [&](const char* fallback) { return given.empty() ? std::string(fallback) : given; };

  std::string exported, preview;  // base names
  switch (row->rendering) {
    case R::Bill: exported = preview = named("Invoice"); break;
    case R::JobWork: exported = preview = named("Job_Bill"); break;
    case R::Service: exported = preview = named("Service_Bill"); break;
    // The prefix covers the GST variants as well: DBNT and DBNT_GST share one name, and so do CRNT
    // and CRNT_GST.
    case R::Note: exported = preview = StartsWith(id, "DBNT") ? "Debit_Note" : "Credit_Note"; break;
    case R::OtherOutward: exported = preview = "OtherOutward_Bill"; break;
    // Exports of all challans share one name, whatever the identifier; only the preview tells them
    // apart. CHA2 and PRO2A both preview as "Challan", and the TAKA_CHALLAN prefix takes in the
    // full-page variant.
    case R::Challan:
      exported = "GST_Bill";
      preview = id == "CUSTOM_CHALLAN"           ? "Challan_Custom"
                : id == "JARI_CHALLAN_FULL"      ? "Jari_Challan"
                : StartsWith(id, "TAKA_CHALLAN") ? "Taka_Challan"
                                                 : "Challan";
      break;
    // This case and the next two leave exported empty. That works because ReadsHeader is false for
    // them, so the function returns the preview name before exported is used.
    case R::Cover: preview = id == "LABEL" ? "Label" : "Cover"; break;
    case R::TaxSummary: preview = "Form_3B_Summary"; break;
    case R::FlexReport: preview = named("Flex_Report"); break;
    // With the name "Ledger_Ram___Co_", LEDGER gives "Ledger_Ram___Co_.pdf" for PDF1 but
    // "LEDGER.pdf" for PDF.
    case R::Ledger:
      // The PDF for mail is the account's (Ledger_<account>); the others the report's.
      exported = output == "PDF1" ? named(id.c_str()) : id;
      preview = id;
      break;
    case R::FinalStatement:
    case R::DayBook:
    case R::VATSummary:
    case R::StockBook: exported = preview = id; break;
  }
  // Must stand before the tests of output, as it also catches renderings whose exported name is
  // empty. The preview ends in ".PDF" and the export in ".pdf", which are two different files
  // where the file system minds case; code that looks for the file must keep the spelling.
  if (!ReadsHeader(row->rendering) || output.empty()) return preview + ".PDF";
  if (output == "PDF" || output == "PDF1") return exported + ".pdf";
  if (output == "Word") return exported + ".doc";
  // The workbook is written directly, not through a spreadsheet program: .xlsx is this system's .xls.
  if (output == "Excel") return exported + ".xlsx";
  return {};
}

}  // namespace tarn
