#pragma once
// The words a payment or receipt voucher row of trn_PayRec carries, in one
// place: the forms write them, and everything that reads vouchers (the ledger
// engine's chart, the registers, the reverse-charge work) tests them by these
// names. It stands with the data, below both the books and the vouchers.
namespace tarn::payrec {

// Tag: which way the money goes.
inline constexpr const char* kPayment = "P";
inline constexpr const char* kReceipt = "R";

// Category: which form keeps the voucher. The form for years before 2019
// leaves it empty; the GST-era form writes "GST"; the general form "GEN".
inline constexpr const char* kCategoryOld = "";
inline constexpr const char* kCategoryGST = "GST";
inline constexpr const char* kCategoryGeneral = "GEN";

// TaxType: a payment with GST on what it pays for, one without, or a deposit
// of GST itself into the electronic cash ledger (the tax payment grid).
inline constexpr const char* kTaxGST = "GST";
inline constexpr const char* kTaxNone = "None";
inline constexpr const char* kTaxPayment = "Tax";

// R_U: the payee is registered or not.
inline constexpr const char* kRegistered = "R";
inline constexpr const char* kUnregistered = "U";

// Adjustment rows (trn_PayRecAdj, trn_JrnlAdj): TypeID.
inline constexpr const char* kOnAccount = "On A/c.";
inline constexpr const char* kAdjustment = "Adjustment";

}  // namespace tarn::payrec
