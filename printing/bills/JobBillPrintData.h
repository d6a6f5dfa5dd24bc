#pragma once
// The print data of job-work bills: for every chosen bill and every printed
// copy one document in the layout chosen in the job-work printing dialog.
// Two families of layouts: the tax-summary ones print the bill's totals as
// rows under the items (and formats 5, 5A and 5B an HSN-wise or rate-wise tax
// table), the general ones carry the taxes on every line and in boxes under
// them. The bills, their lines, parties and items come from the firm-year
// data file, the firm's print options from the system database.
#include <functional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

// The 25 built-in layouts of the job-work printing dialog.
const std::vector<TFormatRow>& JobBuiltInFormats();

enum class TJobLayoutFamily { TaxSummary, General };
TJobLayoutFamily JobFamilyOf(const std::string& formatName);
// The general layouts with narrow description columns (4A to 4D, 6, 7):
// names and descriptions are cut to the column, adjustments go to Adj.
bool JobNarrowColumns(const std::string& formatName);
// Line sections a page of the layout holds before the rows kept for what
// follows the items; 0 for a user layout of the general family.
int JobRowBudget(const std::string& formatName);
// The report identifier of the run; the general invoices 4A and 4B follow the
// tax layout of the last bill written.
std::string JobReportIdentifier(const TFormatRow& row, int lastTaxLayout);

struct TJobBillPrintChoices : TBillRunChoices {
  // General layouts: the lines' additions and deductions as rows under each
  // item ("Print Itemwise Discount ?" answered OK), else the bill's under all.
  bool itemwiseDiscount = false;
  // When given, asked before each bill of a general layout, also one without
  // any addition or deduction; its answer holds for that bill's copies.
  std::function<bool()> askItemwiseDiscount;
};

struct TJobBillPrintData {
  TPrintDataWriter data;
  int documents = 0;
  bool notFitting = false;  // some document's lines passed its layout's budget
  int lastTaxLayout = 1;
  std::string identifier;
  std::string documentName;
};

// Throws EDatabaseError when a table cannot be read; nothing is written then.
TJobBillPrintData BuildJobBillPrintData(const TJobBillPrintChoices& choices, TConnection& system, TConnection& data);

}  // namespace tarn
