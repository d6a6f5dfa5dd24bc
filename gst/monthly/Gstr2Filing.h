#pragma once
// The month's GSTR-2 as the portal's offline tool takes it ("GST2.1"): the
// suppliers' invoices as the reconciliation decided them, and every other
// section from the return's own tables; and the checks the entries pass
// before the file is written, each fault a row of the shared error list.
// Plain code: it reads what it is given and writes nothing but the text.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/GstErrorList.h"
#include "framework/JsonBuilder.h"
#include "gst/monthly/Gstr2Compare.h"
#include "gst/monthly/Gstr2Return.h"

namespace tarn {

// An invoice of a supplier as the reconciliation left it: one the portal
// shows, or one of ours the user inserted into the return (Status "I"),
// with its rate lines.
struct TGstr2FiledInvoice : TCmpInvoice {
  bool Portal = false;
  std::vector<TCmpRate> Rates;
};

// A supplier of the reconciliation with its portal invoices (in the
// reconciliation's order) and then its inserted ones.
struct TGstr2FiledSupplier {
  std::string GSTIN;
  std::vector<TGstr2FiledInvoice> Invoices;
};

// The suppliers' invoices of the reconciliation in its order: each
// supplier's portal invoices, then its invoices of ours inserted.
std::vector<TGstr2FiledSupplier> Gstr2FiledB2B(TGstr2CompareSet& compare);

// The faults of the entries that would go into the month's file, section by
// section; empty when the file may be written.
TGstErrorList CheckGstr2Entries(const std::vector<TGstr2FiledSupplier>& b2b, const TGstr2Sections& sections,
                                const TGstr2Period& period);

struct TGstr2Firm {
  std::string GSTIN, StateID;
};
// The month's file as the builder holds it.
TJsonBuilder Gstr2Json(const std::vector<TGstr2FiledSupplier>& b2b, const TGstr2Sections& sections,
                       const TGstr2Period& period, const TGstr2Firm& firm);
// <report folder>/<month>/GSTR2_<month>_<year>.json
std::filesystem::path Gstr2JsonFile(const std::string& reportFolder, const std::string& monthName, int year);

}  // namespace tarn
