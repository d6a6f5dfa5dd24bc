#pragma once
// The print data of one delivery challan or proforma invoice: its lines with
// their descriptions and custom fields, the blank rows that fill a copy up to
// its format's page, the totals under the items, the tax summary and the
// challan's header section, once or once per copy. It reads the challan, its
// lines, party, delivery party and items from the firm-year data file and the
// firm's print options from the system database.
#include <string>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

// The formats of the challan printing dialog (custom layouts from 101 up).
struct TChallanFormat {
  int id;
  const char* description;
};
const std::vector<TChallanFormat>& ChallanBuiltInFormats();

// The report the format is drawn with; mode is the challan form's ("I", "R",
// "G", "P"), not the challan's stored tag.
std::string ChallanReportIdentifier(int formatID, const std::string& mode);
// Rows of a copy the format's page holds.
int ChallanLineCapacity(int formatID);
// The formats whose file holds one document per copy (the others print the
// copies from one document).
bool ChallanBlockPerCopy(int formatID);
bool ChallanPrePrinted(int formatID);

// Tax kind of a challan: 1 central and state tax ("GST"), 2 integrated
// ("IGST"), 0 none; its print data carries it as its Format in every layout.
int ChallanTaxKind(const std::string& invType);

struct TChallanPrintChoices {
  long long mainID = 0;
  std::string mode = "G";
  int formatID = 2;
  std::string customFile;  // the layout's file name, for formats above 100
  int output = 0;          // 0 Screen, 1 PDF, 2 Word, 3 Excel
  int copies = 1;          // 1 to 4
  bool digitalSign = false;
};

struct TChallanPrintData {
  TPrintDataWriter data;
  std::string identifier;
  int blocks = 0;           // [MASTER-m] sections written
  bool notFitting = false;  // the lines passed the format's page
};

// Throws EDatabaseError when a table cannot be read.
TChallanPrintData BuildChallanPrintData(const TChallanPrintChoices& choices, TConnection& system, TConnection& data);

}  // namespace tarn
