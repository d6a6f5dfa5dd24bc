#pragma once
// The print data of an other outward supply: one document of one line per
// printed copy, its filler rows up to the layout's capacity, and its header
// section with the firm, the buyer, the taxes and the amount in words.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

// The three layouts of the dialog: two full pages (the second on pre-printed
// stationery, without the firm's heading) and a half page.
const std::vector<TFormatRow>& OtherOutwardFormats();
std::string OtherOutwardReportIdentifier(const TFormatRow& format);  // OTHEROUTWARD or OTHEROUTWARD_Half
int OtherOutwardLineCapacity(const TFormatRow& format);              // 33 or 5

struct TOtherOutwardPrintData {
  TPrintDataWriter data;
  std::string identifier;
};

// The bill is choices.billIDs' first. Throws EDatabaseError when a table cannot be read.
TOtherOutwardPrintData BuildOtherOutwardPrintData(const TBillRunChoices& choices, TConnection& system,
                                                  TConnection& data);

}  // namespace tarn
