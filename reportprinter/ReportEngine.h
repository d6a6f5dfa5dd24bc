#pragma once
// Prepares a report: walks the datasets through the layout's bands and lays
// the pages out. For each document of the master dataset: the document band,
// then the header, rows and block bands in their order; rows that reach the
// bottom of a page end it with the continued band and go on on the next page
// under the page header, the resumed band and the header band of those rows.
#include "reportprinter/Layout.h"
#include "reportprinter/PageModel.h"
#include "reportprinter/PrintDataSets.h"

namespace tarn::rep {

// Throws EReportError (exitLayout) when the layout names a dataset the form
// does not have.
TReportPages PrepareReport(const TLayout& layout, TDataSets& data);

}  // namespace tarn::rep
