#pragma once
// The bills of earlier years still open when the year began, per account: the
// kinds of bill, the accounts that may have them, and the rule that a bill
// against which a payment, receipt or journal has adjusted anything (its
// AdjAmt, kept by those vouchers) can no longer be changed or deleted here.
#include <string>
#include <utility>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kAdjustmentFoundNoEdit;    // "Adjustment Found You can not Edit"
extern const char* const kAdjustmentFoundNoDelete;  // "Adjustment Found You can not Delete"

// The kinds of bill (ModuleName) with their captions, in the list's order.
const std::vector<std::pair<std::string, std::string>>& OpeningBillKinds();

// The firm's accounts that may have open bills: all but the bank accounts and
// the stock in trade, by name (parameter FirmID).
std::string OpeningBillAccountsSQL();

// Something has been adjusted against the bill: AdjAmt above 0 (empty counts as 0).
bool BillAdjusted(const TValue& adjAmt);
// Some bill of the header has been adjusted against.
bool OpeningBillsAdjusted(TConnection& data, long long headerID);

}  // namespace tarn
