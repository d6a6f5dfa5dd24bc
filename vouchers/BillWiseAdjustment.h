#pragma once
// Bill-wise adjustment of payments, receipts and journal lines: the open
// bills of an account a voucher may settle, the rules of its adjustment rows,
// and the AdjAmt of every bill it touches, moved by relative updates with
// bound values inside the voucher's own save or delete, so that a failed save
// leaves every bill as it was.
#include <QDate>

#include <string>
#include <vector>

namespace tarn {

class TConnection;
class TDataSet;

extern const char* const kLoadAdjustments;
extern const char* const kAdjustmentBillRequired;
extern const char* const kAdjustmentAmountRequired;
extern const char* const kAdjustmentMismatch;

// One bill that is still open.
struct TPendingBill {
  std::string moduleName;
  long long moduleID = 0;
  long long partyID = 0;
  std::string billNo;
  QDate billDate;
  double amount = 0, adjusted = 0, outstanding = 0, curAdj = 0;
};

struct TPendingScope {
  int firmID = 0, finYearID = 0;
  long long partyID = 0;
  QDate date;            // bills dated after it are not offered
  bool payment = true;   // a payment's bills (a journal's Dr line) or a receipt's (Cr line)
  bool notesAndOpenings = true;  // the GST-era form offers neither
  bool halfUp = false;   // the journal rounds the outstanding half up, the vouchers to the even paisa
  bool allParties = false;  // every account's bills, partyID aside (the year-end carry)
  // The year-end carry takes the job-work bills flagged "I" only; the vouchers every one on credit.
  bool jobWorkFlagged = false;
  // The general voucher takes the notes by the supply they relate to (a
  // payment the outward ones, a receipt the inward ones), the others by their kind.
  bool notesBySupply = false;
};
// Source by source in the fixed order; only bills whose amount less AdjAmt,
// rounded to the paisa, is above 0: credit bills (a cash bill is settled when it is made), job-work
// bills, the notes, and the opening bills of the side.
std::vector<TPendingBill> PendingBills(TConnection& data, const TPendingScope& scope);

// One adjustment row as the rules see it.
struct TAdjustmentRow {
  std::string typeID;  // "On A/c." or "Adjustment"
  std::string moduleName;
  long long moduleID = 0;
  std::string moduleNo;
  double amount = 0;
};
// The rows of a dataset (trn_PayRecAdj or trn_JrnlAdj), all of them or those of one line (srNo > 0).
std::vector<TAdjustmentRow> AdjustmentRowsOf(TDataSet& rows, long long srNo = 0);

// The voucher's own rows put back into the list: the bill shows what it had
// before this voucher, and what this voucher takes of it.
void MarkCurrentAdjustments(std::vector<TPendingBill>& bills, const std::vector<TAdjustmentRow>& rows);

// Why a row cannot be stored; empty when it can.
std::string AdjustmentRowRefusal(const TAdjustmentRow& row);
// The row the dataset stands on, as it is being typed.
TAdjustmentRow AdjustmentRowAt(TDataSet& rows);
// Before a voucher's adjustment row is stored (by its grid or by the voucher's
// save): a row that cannot be stored stops with its refusal.
void RefuseAdjustmentRow(TDataSet& rows);
// The rows, with the internal journal of the difference, add up to the
// voucher's amount, both formatted "0.00" (no rows: nothing to agree).
bool AdjustmentTotalAgrees(double voucherAmount, const std::vector<TAdjustmentRow>& rows, double internalJV = 0);

// The figures of a general voucher's adjustment: what was received, what the
// rows take (rounded to paise after each row), the internal journal of the
// difference, and what is left over.
struct TAdjustmentTotals {
  double received = 0, billed = 0, internalJV = 0, diff = 0;
};
TAdjustmentTotals AdjustmentTotals(double received, const std::vector<TAdjustmentRow>& rows, double internalJV);

// The save of a voucher: what the stored rows adjusted is taken back from the
// bills, then what the rows adjust now is added (only "Adjustment" rows).
void PostBillAdjustments(TConnection& data, const std::vector<TAdjustmentRow>& stored,
                         const std::vector<TAdjustmentRow>& current);
// The delete of a voucher: every row's amount is taken back from its bill, whatever its type.
void UndoBillAdjustmentRows(TConnection& data, const std::vector<TAdjustmentRow>& stored);

// Rebuilds every bill's AdjAmt from the adjustment rows of the payments,
// receipts and journals: each bill of the year and each opening sale,
// sale-return, purchase and purchase-return bill starts from 0 and takes its
// rows back; the opening bills of the other codes keep theirs.
void RecomputeBillAdjustments(TConnection& data);

}  // namespace tarn
