#pragma once
// The print data of a sale bill entered in VAT mode: one document per copy,
// its item lines with their descriptions and custom fields, the summing rows
// under them (additions, deductions, VAT, additional VAT, CST, other additions
// and deductions, round-off, remarks) and its header section with the firm's
// TIN and CST numbers.
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

// The two layouts: plain paper with the firm's heading, and pre-printed
// stationery without it. Both print as VATBILL.
const std::vector<TFormatRow>& VATBillFormats();
inline constexpr const char* kVATBillIdentifier = "VATBILL";

// The bill is choices.billIDs' first. Throws EDatabaseError when a table cannot be read.
TPrintDataWriter BuildVATBillPrintData(const TBillRunChoices& choices, TConnection& system, TConnection& data);

}  // namespace tarn
