#pragma once
// The other inward supplies: a supplier's bill for expenses and services that
// carries no stock, entered as one expense (trn_OIS) or as lines of expenses
// (trn_OI, trn_OIDtl). What both forms decide without a window lives here:
// whether a bill or line carries GST and how much, the state rule, the checks
// before a bill is written, the refusals to change or delete it, the line's
// additions and deductions, the removal of the bill's TDS journal and the move
// of the single-line bills into the multi-line tables.
#include <QDate>

#include <string>
#include <utility>
#include <vector>

#include "documents/BillNumbering.h"
#include "documents/OtherOutwardSupplyRules.h"
#include "documents/PurchaseBillRules.h"
#include "documents/SaleImport.h"
#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

// Also used: kInvalidPurchaseDate, kTDSJournalNoEdit, kSelfBillNoEdit,
// kSelfBillNoDelete and DeleteTDSJournal (the purchase bill's), kDuplicateBillNo,
// kSuccessfullyImport, kCashPartyRequire (the outward supply's).
extern const char* const kSelectTransporterFor;      // "Select Type As Transporter In Account Master for "
extern const char* const kInvoiceTypeOrPartyInvalid; // "Invoice Type or Party Invalid"
extern const char* const kOnlyTransporterEntry;      // a transporter supplier on a line of another account
extern const char* const kSureToImportBills;         // "Sure To Import ?"

// Whether a bill (or a line) carries GST.
struct TInwardTaxCase {
  std::string isCltd{};         // "Tax Collected by GTA ?": "Yes" taxes whatever the supplier
  bool gtaAccount = false;    // the expense account is the firm's GTA account
  // The multi-line bill taxes a GTA line only when the tax was collected; the
  // single-line bill also taxes it from a registered supplier.
  bool gtaOnlyCollected = false;
  std::string supplierRegType{};  // the supplier's, or the cash party's on a cash account
};
bool InwardTaxEligible(const TInwardTaxCase& c);

struct TInwardTax {
  double cgst = 0, sgst = 0, igst = 0;
};
// "IGST" bills take IGST at the rate, "GST" bills half of it as CGST and as
// SGST; each raised to a whole amount with iIsRound "Yes". Other types and
// bills that carry no tax: none.
TInwardTax InwardTaxOf(double gross, double rate, const std::string& invType, bool eligible,
                       const std::string& iIsRound);

// The state rule of the sale bill, in every tax mode, with "IGST" the only
// inter-state type and only an empty type untested. igstAccount: the
// supplier's TaxType is "IGST" (never for a cash party).
std::string InwardStateRefusal(const std::string& invType, const std::string& supplierState, bool igstAccount,
                               const std::string& firmState);

// The single-line bill before it is written.
struct TInwardBillCase {
  QDate billDate{}, yearStart{}, yearEnd{};
  bool cashSupplier = false;
  long long exPartyID = 0;
  std::string stateRefusal{};  // InwardStateRefusal of the bill
  bool gtaAccount = false;
  std::string supplierRegType{}, supplierName{};  // the cash party's for a cash supplier
  std::string invType{};
  double taxSum = 0;  // CGST + SGST + IGST
};
// The first refusal, in the order: date, cash party, state, transporter of the
// GTA account, a GST or IGST bill without tax. Empty when it may be written.
std::string InwardBillRefusal(const TInwardBillCase& c);
// A line of the multi-line bill: a GTA line needs a transporter supplier, a
// transporter supplies only the GTA account.
std::string InwardLineRefusal(bool gtaLine, const std::string& supplierRegType, const std::string& supplierName);

// The first change of a saved bill, refused in the order: audited, TDS
// journal, reverse-charge lock, opened for viewing only, adjusted (the
// single-line bill has neither audit nor adjustment: give 0).
struct TInwardGuardCase {
  long long isAudit = 0, tdsJVID = 0, isLock = 0;
  int formMainID = 0;
  bool openOnRecord = false;
  double adjAmt = 0;
};
std::string InwardEditRefusal(const TInwardGuardCase& c);
// Deleting a saved bill: audited, adjusted, locked.
std::string InwardDeleteRefusal(const TInwardGuardCase& c);

// The line's additions and deductions and its taxable value. fromPercentages
// (the Amount or a percentage changed): a percentage above 0 makes its amount
// from the line's Amount, 0 leaves it as typed; otherwise (an amount of an
// addition or deduction typed) every amount stands as it is.
struct TInwardLine {
  double amount = 0;
  double addPer[2] = {0, 0}, lessPer[2] = {0, 0};
  double add[2] = {0, 0}, less[2] = {0, 0};
  double totalAdjust = 0, gross = 0;
};
void ComputeInwardLine(TInwardLine& line, bool fromPercentages = true);

// The expense accounts a bill may debit: those of the expense, capital and
// duties groups with a dated GST rate (the lines of the multi-line bill also
// those of the groups 25, 26, 43 and cash), with their rate today.
void SetInwardAccountSQL(TQuery& q, bool lines);

// The invoice types a supplier may bill: a composition supplier "BOS" only,
// every other supplier anything but "BOS"; a type chosen that no longer fits is cleared.
std::vector<std::pair<std::string, TValue>> InwardInvTypeChoices(TQuery& types, bool composition);
void ClearUnfitInvType(TDataSet& main, bool composition);

// The same supplier's bill number already on another bill of the firm and year.
bool InwardBillNoTaken(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                       long long partyID, long long mainID);

// The single-line bills of the firm and year moved into the multi-line
// tables, each as a bill of one line, in one transaction: a bill is in one
// table only, so the books and the returns count it once, and a second move
// finds nothing. Its lock and TDS journal go with it. The count moved.
int MoveSingleLineBills(TConnection& data, long long firmID, long long finYearID);

}  // namespace tarn
