#pragma once
// The print data of one purchase bill or purchase return, and the layouts the
// purchase printing dialog offers. Every purchase layout is one family: item
// rows with a tax summary underneath. The layout decides how many copies are
// separate documents, how many rows a page holds, how the tax summary groups
// and which report TarnRep draws.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

extern const char* const kPurchaseReportCanNotFit;  // "Report Can Not Fit On This Format, Kindly Select Another Format"

// The seven built-in purchase layouts with the IDs of the same sale layouts.
const std::vector<TFormatRow>& PurchaseBuiltInFormats();

// The dialog's layout list: the built-in rows and the user's purchase layouts.
TSaleFormatList PurchaseFormatList(const std::filesystem::path& customFolder);
// A bill with cess or TCS prints only in 2, 2A, 2B, 6A and 7A; the first becomes current.
void KeepPurchaseCessLayouts(TSaleFormatList& list);

// What the layout allows for the copies: the highest number, and whether the
// user may change it (Format-2 prints one copy).
struct TPurchaseCopies {
  int maximum = 4;
  bool editable = true;
};
TPurchaseCopies PurchaseCopiesOf(const TFormatRow& row);
// The report TarnRep draws the layout with.
std::string PurchaseReportIdentifier(const TFormatRow& row);

struct TPurchaseBillPrintChoices {
  std::string flag = "P";  // "R": a return prints the firm's terms and bank
  long long billID = 0;
  TFormatRow format;
  int output = 0;  // 0 Screen, 1 PDF, 2 Word, 3 Excel
  int copies = 1;
};

struct TPurchaseBillPrintData {
  TPrintDataWriter data;
  int documents = 0;        // [MASTER-<m>] sections written
  bool notFitting = false;  // a half-page document has more rows than its page
  std::string identifier;
};

// Builds the print data of the bill. A layout without any of the known
// markers gets no documents. Throws EDatabaseError when a table cannot be read.
TPurchaseBillPrintData BuildPurchaseBillPrintData(const TPurchaseBillPrintChoices& choices, TConnection& system,
                                                  TConnection& data);

}  // namespace tarn
