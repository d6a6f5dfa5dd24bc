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

struct TServiceBillPrintChoices {
  std::vector<long long> billIDs;
  TFormatRow format;
  int output = 0;  // 0 Screen, 1 PDF, 2 Word, 3 Excel, 4 Email
  int copies = 1;
  bool digitalSign = false;
};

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
