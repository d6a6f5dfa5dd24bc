#pragma once
// The checks a period's GSTR-1 rows pass before the offline tool's JSON is
// written: the gaps the portal's tool would reject, as rows of the shared
// error list, in a fixed order. Plain code that reads the work tables and
// writes nothing; the form asks the cancelled-invoice question and shows the list.
#include <string>

#include "framework/GstErrorList.h"
#include "gst/sales/Gstr1Period.h"
#include "platform/Connection.h"

namespace tarn {

struct TGstr1CheckFirm {
  std::string GSTIN;
  std::string BusCategory;  // "Hotel" skips the form check of the buyers' GSTINs
};

struct TGstr1Validation {
  TGstErrorList Errors;
  long long Cancelled = 0;  // cancelled numbers of all the documents-issued rows
};

TGstr1Validation ValidateGstr1(TConnection& data, const TGstr1Period& period, const TGstr1CheckFirm& firm);

// More cancelled invoices than this ask the user to confirm them.
constexpr long long kCancelledInvoicesAsked = 10;
std::string CancelledInvoicesQuestion(long long cancelled);
// The error row of a confirmation refused.
void AddCancelledInvoicesRefused(TGstErrorList& errors, long long cancelled);

}  // namespace tarn
