#pragma once
// The period's GSTR-1 as the government's offline tool uploads it: the JSON
// text built from the period's rows through the project's JSON writer, and
// the return's summary by section and rate that the export dialog shows.
// Plain code that reads the work tables and writes nothing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gst/sales/Gstr1Period.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/Connection.h"

namespace tarn {

struct TGstr1SummaryRow {
  std::string GroupName;
  double Rate = 0, TValue = 0, CGST = 0, SGST = 0, IGST = 0, Cess = 0;
};

struct TGstr1Json {
  std::string Text;                        // every line followed by CR LF
  std::vector<TGstr1SummaryRow> Summary;   // sorted by group, then rate
};

// fp of the return: the month, or the quarter's last month, then the year.
std::string Gstr1ReturnPeriod(const TGstr1Period& period);
// inv_typ of an invoice type code.
std::string PortalInvoiceType(const std::string& invTypeID);

// The kind of invoice a registered buyer's note corrects, as the portal types
// it (R, DE, SEWP, SEWOP), and whether that supply was under reverse charge
// ("Y" or "N").
struct TGstr1NoteKind {
  std::string invTyp = "R", rchrg = "N";
};
// The kinds of the period's registered buyers' notes. A note made from a
// sale return carries its return's type and reverse charge, the return being
// of its bill's kind (of this year or an earlier one), as does a GST note
// voucher on an earlier year's bill, read by the import from the year
// before's file; a voucher on this year's invoice names it, and the sale bill
// of that number and date is read, the first should two share both, in one
// pass for the period. A voucher whose invoice is no sale bill of the year is
// a regular one without reverse charge.
class TGstr1NoteKinds {
 public:
  TGstr1NoteKinds(TConnection& data, const TGstr1Period& period);
  TGstr1NoteKind Of(const TGstr1Row& note) const;

 private:
  std::map<std::pair<std::string, std::string>, TGstr1NoteKind> invoices_;
};

// A small-supply row as a file writes it: its supply type and place, "E"
// with the operator's GSTIN for an operator's sales or "OE", its rate and sums.
struct TGstr1SmallSupply {
  std::string supplyType, stateID, type, etin;
  double rate = 0, tvalue = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};
// The period's small-supply rows as a file writes them: where the file names
// operators (namingOperators), a row of an operator's sales found in the list
// is "E" with its GSTIN, every other row "OE" without one; rows the file then
// cannot tell apart are summed into the first of them, in the order met.
std::vector<TGstr1SmallSupply> Gstr1SmallSupplies(const std::vector<TGstr1Row>& rows, bool namingOperators);

// The supplies made through each e-commerce operator that collects tax at
// source (the return's table 14, from January 2024; none before): one per
// operator in the order met, its name from the firm's operators, the taxable
// value of its invoices and small-supply rows and their taxes under the heads
// each supply bears, and their cess.
struct TGstr1OperatorSupply {
  std::string gstin, name;
  double value = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};
std::vector<TGstr1OperatorSupply> Gstr1OperatorSupplies(TConnection& data, const TGstr1Period& period,
                                                        const std::string& firmGSTIN);

// firmGSTIN as the firm keeps it; the turnovers are those of the period's G1_TO row.
TGstr1Json BuildGstr1Json(TConnection& data, const TGstr1Period& period, const std::string& firmGSTIN);

// GSTR1_<period text>_<year>.json in the period folder.
std::string Gstr1JsonFileName(const TGstr1Period& period);

// A stored date as "dd-MM-yyyy"; empty when none.
std::string PortalDate(const std::string& stored);

}  // namespace tarn
