/*
 * Turns a report identifier into the form that serves it, the template row that form prints with
 * and the names of its output files. A caller asks DispatchForm first and hands the form on to
 * FindTemplate and OutputNames, since neither works it out for itself. Routes and templates are
 * separate tables, so an identifier can have a form and still no template. Both tables are built
 * on first use and stay unchanged, which lets template rows be handed out by pointer.
 */
#include "reportprinter/RenderingForms.h"

#include <array>
#include <vector>

namespace tarn::rep {
namespace {

using F = TRenderingForm;

// names holds bare pointers, so its entries must outlive the table, as string literals do.
struct TDispatchRow {
  bool prefix;
  std::vector<const char*> names;
  F form;
};

// As the rows stand, no identifier matches two of them. A whole name added below a prefix that
// begins it would never decide: CHALLAN_X would already be taken by CHA. CUSTOM must stay a whole
// name, for as a prefix it would take CUSTOM_CHALLAN, CUSTOM_JOB and CUSTOM_SERVICE from the rows
// after it. The array's size has to rise with each row added.
const std::array<TDispatchRow, 20>& DispatchRows() {
  static const std::array<TDispatchRow, 20> rows{{
      {true, {"GSTBILL"}, F::BillPrinting},
      {true, {"JOBBILL"}, F::JobPrinting},
      {true, {"SERVICEBILL"}, F::ServicePrinting},
      {true, {"PAYVOUCHER"}, F::BillPrinting},
      {false, {"HALFBILL", "HALFBILL_A", "HALFBILL_4F", "HALFBILL1", "HALFBILL1_A", "FULLBILL_A"}, F::BillPrinting},
      {false, {"DBNT", "DBNT_GST", "CRNT", "CRNT_GST"}, F::CnDnPrinting},
      {false, {"OTHEROUTWARD", "OTHEROUTWARD_Half"}, F::OtherOutwardPrinting},
      {true, {"CHA"}, F::ChallanPrinting},
      {true, {"PRO"}, F::ChallanPrinting},
      {false, {"TAKA_CHALLAN", "TAKA_CHALLAN_FULL", "JARI_CHALLAN_FULL"}, F::ChallanPrinting},
      {false, {"LABEL", "COVER"}, F::CoverPrinting},
      {false, {"TRADING", "PNL", "BS", "TRIAL"}, F::Trad_PNL_BS},
      {false, {"DAYBOOK"}, F::Daybook},
      {false, {"LEDGER", "LEDGER_H", "LEDGER_V_CONF"}, F::Ledger},
      {false, {"VATBILL", "CUSTOM"}, F::BillPrinting},
      {false, {"CUSTOM_CHALLAN"}, F::ChallanPrinting},
      {false, {"VATSUMMARY"}, F::VATSummary},
      {false, {"CUSTOM_JOB"}, F::JobPrinting},
      {false, {"CUSTOM_SERVICE"}, F::ServicePrinting},
      {false, {"SUM_3B"}, F::Summary},
  }};
  return rows;
}

// Identifiers that share a form, a title and flags, written once. The flags are given by position
// and default to false, so false, false, true after a title sets oneDocument alone.
struct TTemplateGroup {
  F form;
  std::vector<const char*> identifiers;
  const char* title;
  bool built = false;
  bool custom = false;
  bool oneDocument = false;
};

// Every template of every form, by the title its preview shows.
const std::vector<TTemplateRow>& TemplateRows() {
  // The lambda runs once, on the first call. The vector must not grow later: FindTemplate returns
  // pointers into it, and a reallocation would leave them dangling.
  static const std::vector<TTemplateRow> rows = [] {
    const TTemplateGroup groups[] = {
        {F::BillPrinting, {"GSTBILL_G"}, "GST Invoice", true},
        {F::BillPrinting, {"GSTBILL_I"}, "IGST Invoice", true},
        {F::BillPrinting, {"GSTBILL_S"}, "Bill of Supply", true},
        {F::BillPrinting, {"GSTBILL_1A"}, "GST Invoice", true},
        {F::BillPrinting, {"GSTBILL_1B"}, "Invoice", true},
        {F::BillPrinting, {"CUSTOM"}, "", true, true},
        {F::BillPrinting, {"PAYVOUCHER_G", "PAYVOUCHER_I", "PAYVOUCHER_S"}, "Voucher"},
        {F::BillPrinting,
         {"GSTBILL2", "GSTBILL2A", "HALFBILL", "HALFBILL_A", "HALFBILL1", "HALFBILL1_A", "HALFBILL_4F", "FULLBILL_A",
          "GSTBILL_SHIPPED", "GSTBILL_SHIPPED_A", "GSTBILL_SHIPPED_B", "GSTBILL_SHIPPED_6D", "GSTBILL_TML",
          "GSTBILL_2C", "GSTBILL_2D", "GSTBILL_4E", "VATBILL"},
         "Invoice"},
        {F::BillPrinting, {"GSTBILL_RCM"}, "RCM Invoice", false, false, true},
        {F::JobPrinting, {"JOBBILL", "JOBBILL_A"}, "JOB Bill (Full Page)"},
        {F::JobPrinting, {"JOBBILL_Half", "JOBBILL_Half_A"}, "JOB Bill (Half Page)"},
        {F::JobPrinting, {"CUSTOM_JOB"}, "", false, true},
        {F::ServicePrinting, {"SERVICEBILL"}, "Service Bill (Full Page)"},
        {F::ServicePrinting, {"SERVICEBILL_Half"}, "Service Bill (Half Page)"},
        {F::ServicePrinting, {"SERVICEBILL_4E"}, "Invoice"},
        {F::ServicePrinting, {"CUSTOM_SERVICE"}, "", false, true},
        {F::CnDnPrinting, {"DBNT", "CRNT"}, "GST Invoice"},
        {F::CnDnPrinting, {"DBNT_GST", "CRNT_GST"}, "Credit/Debit Note"},
        {F::OtherOutwardPrinting, {"OTHEROUTWARD"}, "OtherOutward Bill (Full Page)"},
        {F::OtherOutwardPrinting, {"OTHEROUTWARD_Half"}, "OtherOutward Bill (Half Page)"},
        {F::ChallanPrinting, {"CHA2"}, "GST Invoice", false, false, true},
        {F::ChallanPrinting, {"CHA2A", "PRO2A"}, "Invoice", false, false, true},
        {F::ChallanPrinting, {"CHA4A", "PRO4A", "TAKA_CHALLAN", "TAKA_CHALLAN_FULL"}, "Invoice"},
        {F::ChallanPrinting, {"JARI_CHALLAN_FULL"}, "Challan"},
        {F::ChallanPrinting, {"CUSTOM_CHALLAN"}, "", false, true},
        {F::CoverPrinting, {"LABEL"}, "Label Printing"},
        {F::CoverPrinting, {"COVER"}, "Cover Printing"},
        {F::Trad_PNL_BS, {"TRADING", "PNL", "BS", "TRIAL"}, ""},
        {F::Daybook, {"DAYBOOK"}, "Daybook"},
        {F::Ledger, {"LEDGER"}, "Ledger (V)"},
        {F::Ledger, {"LEDGER_H"}, "Ledger (H)"},
        {F::Ledger, {"LEDGER_V_CONF"}, "Account Confirmation Statement"},
        {F::VATSummary, {"VATSUMMARY"}, "VAT Summary"},
        {F::Summary, {"SUM_3B"}, "Tax Summary (Form-3B)"},
    };
    std::vector<TTemplateRow> out;
    // Spreads each group into one row per identifier; the voucher group gives three rows titled
    // Voucher. groups is gone when the lambda returns, but the rows keep only pointers to string
    // literals, which last as long as the program.
    for (const auto& g : groups)
      for (const char* id : g.identifiers) out.push_back({g.form, id, g.title, g.built, g.custom, g.oneDocument});
    return out;
  }();
  return rows;
}

// Searching backwards from position 0 can match only at the very start. A string shorter than the
// prefix gives npos, hence false.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// JOBBILL_Half fails the GSTBILL prefix and stops at the second row. The empty identifier ends as
// None, because no prefix in the table is empty.
TRenderingForm DispatchForm(const std::string& identifier) {
  for (const auto& row : DispatchRows())
    for (const char* name : row.names)
      if (row.prefix ? StartsWith(identifier, name) : identifier == name) return row.form;
  return F::None;
}

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// form is added. None gives an empty string, never a null pointer.
const char* FormClassName(TRenderingForm form) {
  switch (form) {
    case F::BillPrinting: return "TFormBillPrinting";
    case F::JobPrinting: return "TFormJobPrinting";
    case F::ServicePrinting: return "TFormServicePrinting";
    case F::CnDnPrinting: return "TFormCnDnPrinting";
    case F::OtherOutwardPrinting: return "TFormOtherOutwardPrinting";
    case F::ChallanPrinting: return "TFormChallanPrinting";
    case F::CoverPrinting: return "TFormCoverPrinting";
    case F::Trad_PNL_BS: return "TFormTrad_PNL_BS";
    case F::Daybook: return "TFormDaybook";
    case F::Ledger: return "TFormLedger";
    case F::VATSummary: return "TFormVATSummary";
    case F::Summary: return "TFormSummary";
    case F::None: break;
  }
  return "";
}

// The comparison is of characters, not addresses, because identifier is a std::string. The row
// belongs to the static table: the caller keeps the pointer as long as it likes and never deletes
// it.
const TTemplateRow* FindTemplate(TRenderingForm form, const std::string& identifier) {
  for (const auto& row : TemplateRows())
    if (row.form == form && identifier == row.identifier) return &row;
  return nullptr;
}

// Gives the bare name without a folder. The custom flag is not looked at, so the CUSTOM row gives
// CUSTOM.tqr like any other.
std::string LayoutFileName(const TTemplateRow& row) { return std::string(row.identifier) + ".tqr"; }

// DocumentName reaches the names only through named, in the bill, job and service forms. With
// 15_ABC a bill gives 15_ABC and 15_ABC.PDF, while a challan keeps GST_Bill and Challan.PDF, the
// same names for the next challan in that folder.
TOutputNames OutputNames(TRenderingForm form, const TRunGlobals& run) {
  const std::string& id = run.ReportIdentifier;
  // The document name goes in as it stands, so path separators must be out of it before this
  // point.
  auto named = [&](const char* fallback) {
    const std::string name = run.DocumentName.empty() ? fallback : run.DocumentName;
    return TOutputNames{name, name + ".PDF"};
  };
  switch (form) {
    case F::BillPrinting: return named("Invoice");
    case F::JobPrinting: return named("Job_Bill");
    case F::ServicePrinting: return named("Service_Bill");
    case F::CnDnPrinting: {
      // Covers DBNT and DBNT_GST; the form's other identifiers, CRNT and CRNT_GST, fall to the
      // credit note.
      const std::string name = StartsWith(id, "DBNT") ? "Debit_Note" : "Credit_Note";
      return {name, name + ".PDF"};
    }
    case F::OtherOutwardPrinting: return {"OtherOutward_Bill", "OtherOutward_Bill.PDF"};
    case F::ChallanPrinting: {
      // Only the preview copy's name tells challans apart; the export base is the same for all.
      // PRO4A matches none of the tests below and keeps Challan.PDF.
      std::string preview = "Challan.PDF";
      if (id == "TAKA_CHALLAN" || id == "TAKA_CHALLAN_FULL") preview = "Taka_Challan.PDF";
      if (id == "JARI_CHALLAN_FULL") preview = "Jari_Challan.PDF";
      if (id == "CUSTOM_CHALLAN") preview = "Challan_Custom.PDF";
      return {"GST_Bill", preview};
    }
    case F::CoverPrinting: return {"", id == "LABEL" ? "Label.PDF" : "Cover.PDF"};
    // The dispatch table compares these forms' identifiers whole, so id is one of a fixed few and
    // can serve as a file name.
    case F::Trad_PNL_BS:
    case F::Ledger: return {id, id + ".PDF"};
    case F::Daybook: return {id, "DAYBOOK.PDF"};
    case F::VATSummary: return {id, "VATSUMMARY.PDF"};
    case F::Summary: return {"", "Form_3B_Summary.PDF"};
    case F::None: break;
  }
  // Both names are empty for None, so the form has to be checked before a path is built from them.
  return {};
}

}  // namespace tarn::rep
