#pragma once
// The print data of service bills: for every chosen bill and every printed
// copy one document, its line sections (the services, their remarks and
// custom fields, the filler rows of the layout, the bill's additions,
// deductions and remarks, and on the extra-column layout its tax rows) and
// its header section with the taxes; no tax summary.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

// The four built-in layouts of the service printing dialog.
const std::vector<TFormatRow>& ServiceBuiltInFormats();
// SERVICEBILL, SERVICEBILL_Half, SERVICEBILL_4E or CUSTOM_SERVICE.
std::string ServiceReportIdentifier(const TFormatRow& row);

// The service dialog has no top margin.
struct TServiceBillPrintChoices : TBillRunChoices {};

struct TServiceBillPrintData {
  TPrintDataWriter data;
  int documents = 0;
  std::string identifier;
  std::string documentName;
};

// Throws EDatabaseError when a table cannot be read.
TServiceBillPrintData BuildServiceBillPrintData(const TServiceBillPrintChoices& choices, TConnection& system,
                                                TConnection& data);

}  // namespace tarn
