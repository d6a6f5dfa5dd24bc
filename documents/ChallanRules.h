#pragma once
// The delivery challans without widgets: the kinds of challan and their
// letters, the numbers, the checks of a challan's header, the receipts of
// goods sent out under an issue challan, and the links between challans and
// the bills that took them. Works on the open firm and year.
#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

// trn_DC.Tag: the kind of challan.
extern const char* const kChallanIssue;     // "I": goods sent to a job worker or a branch
extern const char* const kChallanReceive;   // "R": goods back from the job worker
extern const char* const kChallanGeneral;   // "G": general delivery challan
extern const char* const kChallanProforma;  // "P": proforma invoice
// trn_DC.Type of issue and receive challans.
extern const char* const kChallanJobWork;        // "JOBW"
extern const char* const kChallanBranchTransfer;  // "BTRA"
// trn_DC.LinkCode1: the kind of bill that took a challan.
extern const char* const kChallanLinkSale;  // "S"
extern const char* const kChallanLinkJob;   // "J"

extern const char* const kChallanInvalidDate;            // "Invalid Date"
extern const char* const kDuplicateChallanNo;            // "Duplicate Challan No."
extern const char* const kDuplicateProformaNo;           // "Duplicate Porforma No."
extern const char* const kReceivedNoEdit;                // "Received found against this challan, you can not Edit"
extern const char* const kReceivedNoDelete;              // "Received found against this challan, you can not delete"
extern const char* const kChallanNotFound;               // "This challan does not exists"
extern const char* const kNoItemPending;                 // "No item pending against this challan"
extern const char* const kReceiptLimit;                  // "Quantity can not grater than "
extern const char* const kReceiptNoEdit;                 // "Once you entered data, you can not edit"
extern const char* const kChallanPrintingNotAvailable;   // challans have no printing dialog yet
// A challan merged into the bill was billed by another bill after it was chosen.
extern const char* const kChallanBilledMeanwhile;  // "This challan has been billed meanwhile, the bill is not saved"

// The form caption of a challan kind (Tag and, for issue and receive, Type).
std::string ChallanCaption(const std::string& tag, const std::string& type);

// The challan date inside the open year: kChallanInvalidDate otherwise.
std::string ChallanDateRefusal(const QDate& date, const QDate& finYearStart, const QDate& finYearEnd);

// Numbers of issue and receive challans: the running number of the book and
// kind in the firm and year, and the printed number composed from the book's
// codes ("DC/7/24-25", or "7" without codes).
long long NextChallanBillNo(TConnection& data, long long firmID, long long finYearID, long long bookID,
                            const std::string& tag);
std::string ComposeChallanNo(const std::string& bookCode, long long billNo, const std::string& bookCodeS);
// The book's codes (mst_Book BookCode, BookCodeS); empty for no book.
void ChallanBookCodes(TConnection& data, long long bookID, std::string& bookCode, std::string& bookCodeS);
// Numbers of general challans and proforma invoices: the last number of the
// kind in the firm and year (in text order) with its trailing digits counted
// up ("DC/009" -> "DC/010"); empty for the first of the kind.
std::string NextGeneralChallanNo(TConnection& data, long long firmID, long long finYearID, const std::string& tag);
// Other challans of the firm, year and kind with the number (bookID < 0: of
// any book); mainID is the challan's own (0 for a new one).
long long DuplicateChallanCount(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                                long long bookID, const std::string& tag, long long mainID);

// ---- Receipts against issue challans ----
// What an issued line still waits for: Quantity - rQty - wQty, each at 2
// decimals, an empty value as 0.
double PendingQuantity(double quantity, double rQty, double wQty);
// A receive line's received and wasted quantities against the pending
// quantity it was brought in with: kReceiptLimit followed by bQty as "0.00",
// empty when they fit.
std::string ReceiptLimitRefusal(double bQty, double quantity, double wQty);
// Any line of the issue challan received or written off: it may then be
// neither changed nor deleted.
bool ChallanHasReceipts(TConnection& data, long long challanID);
// One line of a receive challan as the issued line sees it.
struct TReceiptLine {
  long long linkID = 0;  // the issued line (trn_DCDtl.mainID)
  double quantity = 0, wQty = 0;
};
// The receive challan's lines (trn_DCDtl of the receive challan).
std::vector<TReceiptLine> StoredReceiptLines(TConnection& data, long long receiveID);
// Adds (sign 1) or takes off (sign -1) the receipts on their issued lines'
// rQty and wQty; lines without an issued line change nothing.
void PostReceipts(TConnection& data, const std::vector<TReceiptLine>& lines, int sign);

// The issue challan a receipt is brought in from: the challan with that
// number among the issue challans of the open firm and year of the kind
// (Type); 0 when there is none.
long long FindIssueChallan(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                           const std::string& type);

// ---- Challans and the bills that take them ----
// A general challan or proforma taken by a bill cannot change: the refusal of
// an edit (edit true) or a delete, empty while the challan is free.
std::string ChallanLinkRefusal(const std::string& linkCode1, long long linkCode2, bool edit);
// The challans (trn_DC mainIDs) merged into the bill billID of the kind
// letter ("S", "J"): marked with the bill, in one statement. A challan that
// another bill has taken meanwhile raises kChallanBilledMeanwhile with its
// number, so the bill's save is undone and nothing is taken from the other.
void MarkChallansBilled(TConnection& data, const std::vector<long long>& challanIDs, long long billID,
                        const std::string& letter);
// The challans marked with the bill billID of the kind letter become free again.
void FreeBilledChallans(TConnection& data, long long billID, const std::string& letter);

}  // namespace tarn
