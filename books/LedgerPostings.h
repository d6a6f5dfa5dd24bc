#pragma once
// The chart of double entries of the vouchers: each rule reads the current row
// of a voucher dataset and hands its postings, in a fixed order, to a sink. The
// standard accounts come from the firm's default-account globals at the time of
// the call. The balance of one account feeds every posting to a running amount;
// the ledger build can feed the same postings to its ledger rows.
#include <functional>

#include "platform/DataSet.h"

namespace tarn {

// One posting: the account and its credit and debit amounts.
using TPostingSink = std::function<void(int accountID, double credit, double debit)>;

// Sale bills and sales returns (Flag "R"): Flag, PartyID, Gross, CGST, SGST,
// IGST, Net, ROff, DrCr, EntryMode, VATAdd, VATLess, Cess, TCS.
void SalePostings(TDataSet& row, const TPostingSink& post);
// Job-work and service bills: PartyID, Gross, CGST, SGST, IGST, Net, ROff,
// DrCr, EntryMode, VATAdd, VATLess; never returns, no cess and no TCS.
void JobWorkPostings(TDataSet& row, const TPostingSink& post);
void ServicePostings(TDataSet& row, const TPostingSink& post);
// Other outward supplies: DebitID, CreditID, Gross, CGST, SGST, IGST, Net.
void OutwardSupplyPostings(TDataSet& row, const TPostingSink& post);
// Purchase bills and purchase returns (Flag "R"): the sale columns plus
// APartyID, LPartyID and TCSAmt. A GST return takes its taxes off the input
// accounts when returns reduce the input credit, else off the output accounts.
void PurchasePostings(TDataSet& row, bool purchaseReturnReducesITC, const TPostingSink& post);
// Other inward supplies, one line: CreditID, DebitID, Gross, CGST, SGST, IGST, Net.
void InwardSupplyPostings(TDataSet& row, const TPostingSink& post);
// Other inward supplies, one row per line: the header's PartyID and ROff, the
// line's dGross, dNet, DebitID, CGSTAmt, SGSTAmt, IGSTAmt. The round-off counts
// on the voucher's first line only.
void InwardSupplyLinePostings(TDataSet& row, bool firstLineOfVoucher, const TPostingSink& post);
// Payments and receipts: Amount, CGSTAmt, SGSTAmt, IGSTAmt, Net, BankCashID,
// PartyID, INJV_Amt, INJV_AC.
void PaymentPostings(TDataSet& row, const TPostingSink& post);
void ReceiptPostings(TDataSet& row, const TPostingSink& post);
// GST tax payments: the T_, I_, P_, F_ and O_ columns of each tax, BankCashID, Net.
void TaxPaymentPostings(TDataSet& row, const TPostingSink& post);
// A journal line: PartyID, Debit, Credit, Type, IsReg. A tax line (Type "T")
// counts only when IsReg is 1.
void JournalLinePostings(TDataSet& row, const TPostingSink& post);
// A reverse-charge self-invoice line: CGST, SGST, IGST.
void ReverseChargePostings(TDataSet& row, const TPostingSink& post);
// A monthly GST utilization: the set-off and cash-ledger columns.
void UtilizationPostings(TDataSet& row, const TPostingSink& post);
// GST advances and notes: Type, IsReturn, IsRev, PartyID, OppAccID, Net, Amt,
// Tax, CGST, SGST, IGST.
void AdvancePostings(TDataSet& row, const TPostingSink& post);

}  // namespace tarn
