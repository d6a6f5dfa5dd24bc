#pragma once
// The print data of envelope covers and address labels: one section per
// addressee, the accounts of the outstanding-party groups in the order of
// their names, with the firm as sender on covers for plain envelopes.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

// The formats in the order the dialog lists them.
enum class TCoverFormat { Label = 0, CoverPrinted = 1, CoverPrePrinted = 2 };
const std::vector<std::string>& CoverFormatNames();  // "Label", "Cover (Printed)", "Cover (Pre-Printed)"
const char* CoverReportIdentifier(TCoverFormat format);  // LABEL or COVER

struct TCoverChoices {
  TCoverFormat format = TCoverFormat::CoverPrePrinted;
  long long partyID = 0;              // one account alone; 0: the selection decides
  std::vector<long long> selectedIDs;  // the ticked accounts; none: every one
};

// Throws EDatabaseError when a table cannot be read.
TPrintDataWriter BuildCoverPrintData(const TCoverChoices& choices, TConnection& system, TConnection& data);

}  // namespace tarn
