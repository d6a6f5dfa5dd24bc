#pragma once
// The print data of a process (taka) challan: every line of the challan on
// pages of its own, its takas in five columns of a format's rows (the taka
// layouts), or lots, boxes, cheese and weights two to a row on as many pages
// as the takas need (the jari layout).
#include <string>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

// Formats of the taka challan printing: 1 and 2 half page, 3 and 4 full
// page (2 and 4 on pre-printed stationery), 5 the jari challan.
int TakaRowsPerColumn(int formatID);
bool TakaHeadingPrinted(int formatID);
std::string TakaReportIdentifier(int formatID);

struct TTakaChallanPrintChoices {
  long long mainID = 0;  // trd_I
  int formatID = 1;
  int output = 0;  // 0 Screen, 1 PDF, 2 Word, 3 Excel
};

// Throws EDatabaseError when a table cannot be read.
TPrintDataWriter BuildTakaChallanPrintData(const TTakaChallanPrintChoices& choices, TConnection& system,
                                           TConnection& data);

}  // namespace tarn
