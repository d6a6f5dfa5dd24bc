#pragma once
// The purchase bill's rules without widgets: the SQL of its datasets, the
// firm's options it reads, the defaults of a new bill, the invoice type
// against the supplier's state and registration, and the checks before a bill
// is saved, changed or deleted. Each check returns the message to show, empty
// when the bill passes. What a purchase shares with a sale (the tax-mode
// dates, the tax-mode edit rule, the party's master, the numbering's duplicate
// message, the last selection) is the sale bill's own.
#include <QDate>

#include <string>

#include <vector>

#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleLineChain.h"
#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kInvalidPurchaseDate;       // "Invalid Purchase Date"
extern const char* const kUnregisteredPartyURDOnly;  // "Selected Party is Unregister, You can select only URD ..."
extern const char* const kIGSTOutOfStateOnly;        // "IGST Input Tax can be claim only if Out of State Purchase"
extern const char* const kCGSTIntraStateOnly;        // "SGST/CGST Input Tax can be claim only if Intra-State Purchase"
extern const char* const kInvoiceTypeIGSTRequire;    // "Invoice Type IGST Require"
extern const char* const kAdjustmentAccountAdd;      // "Adjustment A/c. Require (Add)"
extern const char* const kAdjustmentAccountLess;     // "Adjustment A/c. Require (Less)"
extern const char* const kSpaceInInvoiceNo;          // "Space found in Invoice No., please remove space"

// "P" purchase, "R" purchase return.
std::string PurchaseBookHeadCode(const std::string& flag);          // "PURC", "PRET"
std::string PurchaseLastSelectionSection(const std::string& flag);  // "Purchase", "Purchase_Return"
// The caption of the form.
std::string PurchaseCaption(const std::string& flag);

// Dataset texts.
void SetPurchaseListSQL(TQuery& q);    // :FirmID :FinYearID :Flag :FromDate :ToDate ("yyyyMMdd")
void SetPurchaseMainSQL(TQuery& q);    // :mainID
void SetPurchaseDetailSQL(TQuery& q);  // :ParentID, grid columns first
void SetPurchaseItemSQL(TQuery& q);    // :FirmID, goods only
void SetPurchaseInvTypeSQL(TQuery& q); // :Flag1 :Flag2
void SetPurchaseAccountSQL(TQuery& q); // :FirmID, every account of the firm (the bill's addition and deduction)
// Firm settings of the system file by :FirmID: mst_Firm3 (purchase heads and
// extra fields), mst_Firm, mst_Firm4, mst_Firm5.
void SetPurchaseFirmSQL(TQuery& qFirm, TQuery& qFirm0, TQuery& qInOut, TQuery& qFirm5);

// The firm's options the purchase form follows ("Yes" exactly unless said).
struct TPurchaseFirmOptions {
  bool anyAddLess = false;  // one of IsAdd1-6, IsLess1-2 of mst_Firm3
  bool transport = false, eComm = false;  // mst_Firm
  bool agent = false, purAdd = false, purLess = false;  // mst_Firm4 IsAgent, IsPurAdd, IsPurLess
  std::string lineRound = "No", billRound = "No";  // mst_Firm4 I_IsRound, P_IsRound
  int roundType = 1;                               // mst_Firm4 P_RoundType
  bool userColumn[3] = {false, false, false};      // IW_PIsReq1-3
  std::string userTitle[3];                        // IW_PTitle1-3
  bool subStock = false;                           // mst_Firm5 IsSubStock
  std::string subStockName, subStockName2;
  std::string negStock;                            // "Warning", "Stop" or anything else
  std::string adjustOn = "Gross";                  // mst_Firm5 ALOn_PU
  bool headerExtra = false;                        // a header extra field of mst_Firm3 is on
};
TPurchaseFirmOptions PurchaseFirmOptionsOf(TDataSet& firm3, TDataSet& firm, TDataSet& inOut, TDataSet& firm5);

// The line grid's columns for the firm, the bill's entry mode and invoice type
// and the tax columns the line chain decided; fields not listed stay hidden.
struct TPurchaseGridContext {
  TPurchaseFirmOptions options;
  std::string taxMode = "GST";
  std::string entryMode = "G";
  std::string invType;
  bool useSubStock = false, riceMill = false, tcsShown = false, utState = false;
};
// The purchase bill's line columns, as declared for its grid.
std::vector<TColumnDef> PurchaseLineColumns();
std::vector<TLineColumn> PurchaseGridColumns(const TPurchaseGridContext& context, const TTaxColumns& tax);

// The defaults of a new bill (qMain OnNewRecord), the last selection read
// from lastIniPath when that file exists. The supplier's number is left empty.
// A sale's new bill: VAT on non-GST goods changes nothing in a purchase's.
using TPurchaseNewBill = TSaleNewBill;
void SetPurchaseNewBillDefaults(TDataSet& main, const TPurchaseNewBill& bill);

// The entry mode after the invoice type changed to invType. With VAT payable
// on non-GST goods a VAT type turns a GST-mode bill into a VAT entry; going
// back to any other type gives the bill the letter of the tax mode again, so
// a GST bill is never saved as a VAT one.
std::string PurchaseEntryModeForInvType(const std::string& entryMode, const std::string& invType,
                                        const std::string& taxMode, bool vatOnNonGstGoods);

// A list row shows grey when its bill was entered in another tax mode than
// the one in force; with VAT payable on non-GST goods in GST mode none does.
bool ListRowOfOtherMode(const std::string& entryMode, const std::string& taxMode, bool vatOnNonGstGoods);

// The invoice type against the supplier, only in GST mode.
struct TPurchaseInvTypeCase {
  std::string taxMode = "GST";
  std::string firmStateID;
  std::string invType;
  bool cashParty = false;      // a walk-in supplier: its state is the bill's cStateID
  std::string partyStateID;    // the account's StateID, or the bill's cStateID for a cash party
  std::string partyRegTypeID;  // "UE": unregistered
  std::string partyTaxType;    // "IGST" reverses the state rule for the party
};
std::string PurchaseInvTypeRefusal(const TPurchaseInvTypeCase& c);

// The checks before a bill is posted, after its invoice type has passed.
struct TPurchasePostCase {
  std::string flag = "P";
  QDate billDate, finYearStart, finYearEnd;
  bool hasLines = true;
  std::string taxMode = "GST";
  bool vatOnNonGstGoods = false;
  long long duplicates = 0;  // other purchases of the number, book, supplier, firm and year
  bool additionShown = false, deductionShown = false;
  double vatAdd = 0, vatLess = 0;
  long long aPartyID = 0, lPartyID = 0;
  std::string billNo1;
};
// In their order; the date of the year first (the form then focuses the date).
// The invoice type stands between the lines and the tax-mode date: refusal
// "" from invoiceTypeRefusal means it passed.
std::string PurchasePostRefusal(const TPurchasePostCase& c, const std::string& invoiceTypeRefusal = {});

// The other purchases (never returns) that carry billNo1 for the supplier in
// the book of the firm's year; excludeID is the bill's own mainID (0 when new).
long long PurchaseDuplicateCount(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                                 long long bookID, long long partyID, long long excludeID);

// The first change of a stored bill.
// A sale's, with the TDS journal and the self invoice that lock a purchase first.
struct TPurchaseEditCase : TSaleEditCase {
  long long tdsJVID = 0;
  double isLock = 0;
};
std::string PurchaseEditRefusal(const TPurchaseEditCase& c);
// Deleting a stored bill: audited, covered by a self invoice, adjusted.
std::string PurchaseDeleteRefusal(long long isAudit, double isLock, double adjAmt);

// The bill's TDS journal voucher (with its lines and adjustments) removed;
// meant for the bill's delete transaction, so both go or neither.
void DeleteTDSJournal(TConnection& data, long long tdsJVID);

}  // namespace tarn
