#pragma once
// The month's reverse-charge self invoices once generated: their list (a
// month, or all the year's), their deletion with the freeing of the vouchers
// they were made from, and the print data of one of them, the firm both its
// supplier and its recipient. Nothing here has a window.
#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

extern const char* const kSelfInvoiceSureToDelete;     // "Sure To Delete ?"
extern const char* const kSelfInvoiceTitle;            // "Tax Invoice - Reverse Chage Self Invoice"
inline constexpr const char* kSelfInvoiceReport = "GSTBILL_RCM";

// The list's query over trn_RCM of the open firm and year, newest number
// first, with the parameters of month (1-12, or 0 for the whole year).
std::string SelfInvoiceListSQL();
TParams SelfInvoiceListParams(int month);

// A listed self invoice, as its deletion needs it.
struct TListedSelfInvoice {
  long long MainID = 0;
  QDate BillDate;
};

// Deletes the listed self invoices with their lines, and frees the vouchers of
// the month chosen (month 0: of each deleted invoice's month, in its own
// calendar year), in one transaction: a failure leaves everything as it was
// and throws.
void DeleteSelfInvoices(TConnection& data, const std::vector<TListedSelfInvoice>& listed, int month);

// The print data of the self invoice: its lines, the closing rows and
// fillers up to the layout's rows, the summary by account (item) and rate,
// and the document's keys, its party block the firm again. system: the
// connection of mst_Firm.
TPrintDataWriter SelfInvoicePrintData(TConnection& data, TConnection& system, long long invoice);

}  // namespace tarn
