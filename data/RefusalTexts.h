#pragma once

// Refusals that bills, vouchers and the books give in the same words: one text each,
// so a message box test of one form holds for all of them.

namespace tarn {

inline constexpr const char* kCanNotEditFromHere = "You Can Not Edit From Here";
inline constexpr const char* kTDSJournalNoEdit =
    "Once TDS Journal Generated Against This Transaction, You Can Not Edit";
inline constexpr const char* kSelfBillNoEdit =
    "Reverse Charge Self Bill Generated Against This Transaction, You Can Not Edit";
inline constexpr const char* kSelfBillNoDelete =
    "Reverse Charge Self Bill Generated Against This Transaction, You Can Not Delete";
// The voucher forms' longer wording, which tells how to get the voucher free again.
inline constexpr const char* kSelfBillLockedNoDelete =
    "Reverse Charge Self Bill Generated Against This Transaction,\nYou Can Not Delete,\nIf you wish to delete than "
    "first delete Self Charge Bill";

}  // namespace tarn
