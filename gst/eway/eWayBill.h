#pragma once
// The e-way bill of one outgoing document, without widgets: what is read from
// the document, the firm, its party, items and transporter; the checks that
// must pass before a file is written; and the bulk-generation JSON itself.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/GstErrorList.h"
#include "framework/JsonBuilder.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

// What differs between the documents that make e-way bills. Sale bills fall
// back to the firm's first two address lines; challans and job-work bills
// always join them in pairs and so need lines 3 or 4 as well. Their files
// spell every key alike, as the portal does.
struct TeWayBillKind {
  const char* Caption;
  bool JoinedFirmAddress;
};
extern const TeWayBillKind keWayBillSale;  // "eWay Bill (Sales)"
extern const TeWayBillKind keWayBillDC;    // "eWay Bill (Delivery Challan)"
extern const TeWayBillKind keWayBillJob;   // "eWay Bill (Job Work)"

extern const char* const keWayBillCreated;  // followed by the file name

struct TeWayAddress {
  std::string Address1, Address2, Address3, Address4, CityName, PinCode, StateID;
};

struct TeWayParty : TeWayAddress {
  bool Found = false;
  std::string PartyName, GSTIN;
};

struct TeWayLine {
  long long ItemID = 0;
  bool ItemFound = false;
  std::string ItemName, HSNCode, SUnitID;
  double Quantity = 0, Gross = 0, SGSTRt = 0, CGSTRt = 0, IGSTRt = 0, CessRt = 0;
};

struct TeWayBill {
  // The firm: its globals and its master row.
  std::string FirmGSTIN, FirmName, FirmStateID;
  TeWayAddress Firm;
  // The document header.
  std::string BillNo1;
  QDate BillDate;
  double Gross = 0, CGST = 0, SGST = 0, IGST = 0, Cess = 0, Net = 0;
  long long TransportID = 0, Distance = 0;
  std::string LRNo, VehicleNo, SubTypeID, DocTypeID, TrModeID;
  // What the movement is when its sub-supply type is "Others" (8).
  std::string SubTypeDesc;
  QDate LRDate;  // invalid when none
  // The header's transporter among the firm's transporters.
  bool TransporterFound = false;
  std::string TransporterName, TransporterTrID;
  TeWayParty Party;
  std::vector<TeWayLine> Lines;
  // The line whose item gives mainHsnCode and is checked for an HSN code: the
  // document's first, whatever line the form's grid stands on.
  int MainLine = 0;
};

// Reads the document from the header row and its lines (the lines' cursor is
// put back), the party, items and transporters from the data file, and the
// current firm's row from the system file with the firm's globals.
TeWayBill ReadeWayBill(TDataSet& header, TDataSet& lines, TConnection& data, TConnection& system);

// The sub-supply type whose movement the bill describes in words.
inline constexpr const char* keWaySubTypeOthers = "8";

// Adds one row per failed check, in their fixed order; true when none failed.
bool CheckeWayBill(const TeWayBill& bill, const TeWayBillKind& kind, TGstErrorList& errors);

// The whole file into the builder. Throws std::runtime_error naming the text
// when a PIN code, HSN code, state code or code that must be a whole number is not.
void WriteeWayBillJson(const TeWayBill& bill, const TeWayBillKind& kind, TJsonBuilder& json);
// The bill's other value: what its total holds beyond the taxable value and
// the taxes (its round-off and other charges), to the paisa, negative when
// the bill was rounded down.
double eWayBillOtherValue(const TeWayBill& bill);

// reportFolder/<month of the bill>/eWay_Bill_<bill number, letters and digits>.json
std::filesystem::path eWayBillFile(const std::string& reportFolder, const QDate& billDate,
                                   const std::string& billNo1);

}  // namespace tarn
