#pragma once
// The invoices and notes the suppliers reported to the portal, as the
// portal's download stored them: which rows a register lists, the taxes of
// an invoice's rate line, and which tax columns its place of supply shows.
// Plain code without widgets; the register forms keep only their wiring.
#include <span>
#include <string>

#include "gst/monthly/Gstr2Return.h"
#include "platform/Connection.h"

namespace tarn {

extern const char* const kNoEditRecordFromHere;  // "You can not Edit record from here"
extern const char* const kSelectStateFirst;      // "Please Select State First"
extern const char* const kSelectGSTINFirst;      // "Please Select GSTIN First"

enum class TPortalRegister { Invoices, Notes };

// The list of a register with its bound values: the one invoice of invoiceID
// (above 0), else the period's rows of the firm and year, of the month and
// its calendar year when the period is a month.
struct TPortalList {
  std::string sql;
  TParams params;
};
TPortalList PortalRegisterList(TPortalRegister kind, const TGstr2Period& period, long long invoiceID = 0);

// The invoice's place of supply is the firm's own state.
bool IsIntraState(const std::string& stateID, const std::string& firmStateID);
// No place of supply: empty, or a code that reads as the number 0.
bool StateMissing(const std::string& stateID);

// The taxes of a rate line: within the state half the tax each as CGST and
// SGST (SGST the CGST rounded), else all of it as IGST; each the product
// rounded to the nearest hundredth, a tie to the even one.
struct TPortalLineTaxes {
  double IGST = 0, CGST = 0, SGST = 0;
};
TPortalLineTaxes PortalLineTaxes(double taxableValue, double rate, bool intraState);

// The tax columns of a line and the credit column that follows each.
struct TTaxCredit {
  const char* tax;
  const char* credit;
};
std::span<const TTaxCredit> PortalTaxCredits();

// The rates an invoice line offers, in the list's order.
std::span<const char* const> PortalInvoiceRates();
// The reasons a note gives.
std::span<const char* const> PortalNoteReasons();

}  // namespace tarn
