#pragma once
// The checks of a sale bill's header that need no window: the state rule that
// ties the invoice type to the party's state, the date limits of the open year
// and of the tax mode, and the refusals to change or delete a stored bill.
// Each returns the message to show, empty when the bill passes.
#include <QDate>

#include <string>

#include "data/RefusalTexts.h"

namespace tarn {

extern const char* const kIntraStateFound;     // an inter-state type for a party of the firm's state
extern const char* const kServiceIntraStateFound;  // the same as the service and job-work bills spell it
extern const char* const kInterStateFound;     // an intra-state type for a party of another state
extern const char* const kInterStateRequire;   // an intra-state type for a party billed IGST
extern const char* const kInvalidSaleDate;
extern const char* const kGSTModeDateFrom;
extern const char* const kVATModeDateUpto;
extern const char* const kAuditedNoModify;
extern const char* const kAuditedNoDelete;
extern const char* const kAdjustmentNoModify;
extern const char* const kAdjustmentNoDelete;
extern const char* const kItemDetailMissing;

// Invoice-type groups (mst_InvType codes).
bool IsInterStateInvType(const std::string& invType);  // IGST, IGSTE, ZERO, WEXP
bool IsStateRuleExempt(const std::string& invType);    // SEZ, WSEZ, EXP, NGST, EXE, VAT, OGS, OGSC, empty
bool IsExportInvType(const std::string& invType);      // ZERO, WEXP: shipping details
bool IsVatTypeInvoice(const std::string& invType);     // VAT, OGS, OGSC

// Whose state rule: the documents differ in the invoice types they test, the
// tax modes they test them in and the spelling of one message.
enum class TStateRuleOf {
  Sale,         // GST mode; the inter-state types above; the exempt types and hotels pass
  Service,      // GST mode; IGST and IGSTE inter-state; SEZ, WSEZ and an empty type pass
  Jobwork,      // GST mode; IGST and IGSTE inter-state; only an empty type passes
  Challan,      // every tax mode; only "GST" and "IGST" are tested
  OtherSupply,  // every tax mode; "IGST" the only inter-state type; only an empty type passes
};

struct TSaleStateCase {
  TStateRuleOf rule = TStateRuleOf::Sale;
  std::string taxMode = "GST";
  std::string firmStateID;
  std::string businessCategory;  // "Hotel" passes every combination
  std::string invType;
  bool cashParty = false;        // a walk-in customer: its state is the bill's cStateID
  std::string partyStateID;      // the party's StateID, or the bill's cStateID for a cash party
  std::string partyTaxType;      // mst_Party.TaxType; "IGST" bills a party with IGST only
};

// The state rule of every document that names a party and an invoice type
// (the rule of c.rule). An empty party state passes; states compare as their
// two-character codes. A party marked "IGST" may be billed with the
// inter-state types wherever it stands, and never with CGST and SGST.
std::string SaleStateRuleRefusal(const TSaleStateCase& c);

// The bill date inside the open year, ends included: "Invalid Sale Date".
// Other bills give their own message.
std::string SaleYearDateRefusal(const QDate& billDate, const QDate& finYearStart, const QDate& finYearEnd,
                                const char* message = kInvalidSaleDate);
// GST mode (firms without VAT on non-GST goods) from 01-07-2017; VAT mode up to 30-06-2017.
std::string SaleTaxModeDateRefusal(const QDate& billDate, const std::string& taxMode, bool vatOnNonGstGoods);

struct TSaleEditCase {
  long long isAudit = 0;
  int formMainID = 0;         // the form was opened for one bill
  bool openOnRecord = false;  // ... and may change it
  std::string taxMode = "GST";
  bool vatOnNonGstGoods = false;
  std::string entryMode;      // the bill's: "G", "V", "N"
  double adjAmt = 0;
};

// The first change of a loaded bill, refused in this order: audited, opened
// for viewing only, entered in another tax mode, adjusted by payments.
std::string SaleEditRefusal(const TSaleEditCase& c);
// The message for a bill of another tax mode, empty when the mode may change it.
std::string SaleTaxModeEditRefusal(const std::string& taxMode, bool vatOnNonGstGoods, const std::string& entryMode);
// Deleting a stored bill: audited, then adjusted.
std::string SaleDeleteRefusal(long long isAudit, double adjAmt);

}  // namespace tarn
