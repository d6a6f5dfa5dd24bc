#pragma once
// The print data of sale bills: for every selected bill and every printed
// copy one document (its line sections, its tax summary, its header section)
// in the layout chosen in the printing dialog, after the run's [Header]. It
// reads the bills, their lines, parties and items from the firm-year data file
// and the firm's print options from the system database; the program-wide
// values of the open firm (name, union territory, cess, plywood, signature)
// come from the globals.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

// What the dialog hands the writer.
struct TSaleBillPrintChoices : TBillRunChoices {
  std::string flag = "S";
  bool outstanding = false;    // "Print Outstanding ?"
  bool adjustmentHidden = false;  // "Itemwise Adjustment Hide ?": one Adj per line, no rows
  bool itemBreak = true;       // Setup.ini [Bill] ItemBreak
  QDate today;                 // the date of the outstanding line
};

struct TSaleBillPrintData {
  TPrintDataWriter data;
  int documents = 0;           // [MASTER-<m>] sections written
  bool notFitting = false;     // some document's lines passed its layout's budget
  int lastTaxLayout = 3;       // of the last bill written
  std::string identifier;      // the report TarnRep draws
  std::string documentName;    // the name of TarnRep's output
};

// The bill IDs of a comma-separated list; parts that are not whole numbers
// above zero are left out.
std::vector<long long> BillIDsOf(const std::string& list);

// Builds the run's print data. Throws EDatabaseError when a table cannot be
// read; nothing is written anywhere then.
TSaleBillPrintData BuildSaleBillPrintData(const TSaleBillPrintChoices& choices, TConnection& system,
                                          TConnection& data);

// Column sets of the taka sheet from the setting: two at most (a page holds
// no more), one for nothing or less.
int TakaColumnSets(long long setting);

// The taka sheet of the chosen bills: for every line one document per page of
// its pieces, 40 rows of columnSets sets, printed with the layout file. Only
// the bills and the output of the choices count.
TPrintDataWriter BuildSaleTakaSheet(const TSaleBillPrintChoices& choices, int columnSets,
                                    const std::filesystem::path& layout, TConnection& system, TConnection& data);

}  // namespace tarn
