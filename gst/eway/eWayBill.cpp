/*
 * Turns one stored bill into the JSON that the e-way bill portal takes, in stages joined by a
 * single TeWayBill value. ReadeWayBill copies the header, firm, transporter, party and item data
 * into it, CheckeWayBill lists what the bill lacks, and WriteeWayBillJson writes it out without
 * touching the database again. Run the check before the writer, because the writer turns codes
 * into integers and throws on a blank one. MainLine is not filled by the reader, yet both later
 * stages need it, so it has to be set in between. The reader also depends on the global firm
 * variables, which must already describe the current firm.
 */
#include "gst/eway/eWayBill.h"

#include <QString>

#include <cctype>
#include <stdexcept>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Query.h"
#include "platform/Rounding.h"

namespace tarn {

// The flag is read as JoinedFirmAddress. When true, the firm must have Address3 or Address4 and
// its address always goes out as two joined pairs; when false, those lines may be empty and the
// writer splits Address1 and Address2 instead.
const TeWayBillKind keWayBillSale{"eWay Bill (Sales)", false};
const TeWayBillKind keWayBillDC{"eWay Bill (Delivery Challan)", true};
const TeWayBillKind keWayBillJob{"eWay Bill (Job Work)", true};

// Ends in a blank so that the date can be appended directly.
const char* const keWayBillCreated = "Successfully eFiling JSON file created on ";

namespace {

// Headings under which CheckeWayBill groups its messages. The document group is the same text for
// every kind, delivery challans and job work included.
constexpr const char* kFirmGroup = "Firm Master";
constexpr const char* kPartyGroup = "Party Master";
constexpr const char* kDocumentGroup = "Sales";

// The keys and values the e-way bill portal takes today where the first
// layout of these files differed, one spelling for every kind of bill. An
// e-way bill is made when the goods move, so there is no older period to
// keep the first layout for.
const struct {
  // Was "subSupplydesc" on all kinds (resilient-tech/india-compliance,
  // india_compliance/gst_india/utils/e_waybill.py, EWaybillData.get_transaction_data).
  const char* SubSupplyDesc = "subSupplyDesc";
  // Was "totnonadvolval" (same file: the bulk JSON's name for cessNonAdvolValue).
  const char* TotNonAdvolVal = "TotNonAdvolVal";
  // Was "cessnonadvol" on sale bills (same file, EWaybillData.get_item_data).
  const char* CessNonAdvol = "cessNonAdvol";
} kPortalKeys;

// The vehicle number in letters and digits only, in capitals: "GJ-05 ab 1234"
// is GJ05AB1234. The portal refuses any other character, "_" included (the
// same file's update_vehicle_info strips the blanks of vehicle_no).
std::string VehicleNumber(const std::string& typed) {
  return QString::fromStdString(OnlyLettersDigits(typed)).toUpper().toStdString();
}

std::string Text(TDataSet& ds, const char* field) { return ds.FieldByName(field).AsString(); }
double Number(TDataSet& ds, const char* field) { return ds.FieldByName(field).AsFloat(); }

// A date column that holds no date, or the zero date of the old files.
QDate DateOf(TField& field) {
  // Null, invalid and zero dates all come back as an invalid QDate, so callers need only
  // isValid(). The comparison is strict: 30-12-1899 itself counts as no date.
  if (field.IsNull()) return {};
  const QDate date = field.AsDate();
  return date.isValid() && date > QDate(1899, 12, 30) ? date : QDate();
}

std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }
std::string Trim(const std::string& text) { return TrimText(text); }

// The values are matched to the members of TeWayAddress by position, so this order must follow the
// struct's. It serves both mst_Firm and mst_Party, whose queries must therefore supply all seven
// columns under these names.
TeWayAddress AddressOf(TDataSet& row) {
  return {Text(row, "Address1"), Text(row, "Address2"), Text(row, "Address3"), Text(row, "Address4"),
          Text(row, "CityName"), Text(row, "PinCode"),  Text(row, "StateID")};
}

// A whole number as the portal takes it: an optional sign and digits only, so
// a PIN code typed with a blank or an HSN code with a dot stops the export.
long long WholeNumber(const std::string& text) {
  // Index of the first digit: 1 after a sign, otherwise 0. For "-12" it is 1; for "" it is 0,
  // which equals the size, so digits starts false and the text is refused, as is a lone "+".
  size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  bool digits = at < text.size();
  for (size_t i = at; i < text.size(); ++i) digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
  // At most 18 digits are let through, and any such number fits a long long, so stoll below cannot
  // overflow.
  if (!digits || text.size() - at > 18) throw std::runtime_error("'" + text + "' is not a valid integer value");
  return std::stoll(text);
}

std::string DateText(const QDate& date) { return DisplayDate(date); }

// 10 -> 10, 2.5 -> 2.500, 0.0004 -> 0.
void AddQuantity(TJsonBuilder& json, const std::string& name, double quantity) {
  json.AddFigure(name, quantity, kPortalQuantity);
}

// The outer trim removes the joining blank when one part is empty: "Plot 5" and "" give "Plot 5",
// and two empty parts give "", which the writer tests for.
std::string Joined(const std::string& a, const std::string& b) { return Trim(a + " " + b); }

}  // namespace

// Missing master rows do not stop the reading: they leave a Found flag false or an address empty,
// and CheckeWayBill reports that later for the party, the items and the firm's address.
TeWayBill ReadeWayBill(TDataSet& header, TDataSet& lines, TConnection& data, TConnection& system) {
  TeWayBill b;
  b.FirmGSTIN = FirmGSTIN;
  b.FirmName = FirmFileName;
  b.FirmStateID = FirmStateID;
  // The firm master is read through the system connection; the transporter, party and item masters
  // go through the data connection.
  TQuery firm(&system, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  firm.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  firm.Open();
  if (!firm.IsEmpty()) b.Firm = AddressOf(firm);

  b.BillNo1 = Text(header, "BillNo1");
  b.BillDate = DateOf(header.FieldByName("BillDate"));
  b.Gross = Number(header, "Gross");
  b.CGST = Number(header, "CGST");
  b.SGST = Number(header, "SGST");
  b.IGST = Number(header, "IGST");
  b.Cess = Number(header, "Cess");
  b.Net = Number(header, "Net");
  b.TransportID = header.FieldByName("TransportID").AsInteger();
  b.Distance = header.FieldByName("Distance").AsInteger();
  b.LRNo = Text(header, "LRNo");
  b.LRDate = DateOf(header.FieldByName("LRDate"));
  b.VehicleNo = Text(header, "VehicleNo");
  b.SubTypeID = Text(header, "SubTypeID");
  // This column is optional, hence the FindField test. Without it the description stays empty,
  // which CheckeWayBill objects to only for the sub-type Others.
  if (header.FindField("SubTypeDesc")) b.SubTypeDesc = Text(header, "SubTypeDesc");
  b.DocTypeID = Text(header, "DocTypeID");
  b.TrModeID = Text(header, "TrModeID");

  // A TransportID of 0 or less means no transporter was chosen, so no lookup is made. An ID above
  // 0 without a matching row for this firm leaves TransporterFound false, and the name and ID are
  // then written empty.
  if (b.TransportID > 0) {
    TQuery transport(&data, "SELECT TransportName, TrID FROM mst_Transport WHERE mainID = :id AND FirmID = :FirmID");
    transport.SetParam("id", TValue{b.TransportID});
    transport.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
    transport.Open();
    if ((b.TransporterFound = !transport.IsEmpty())) {
      b.TransporterName = Text(transport, "TransportName");
      b.TransporterTrID = Text(transport, "TrID");
    }
  }

  TQuery party(&data,
               "SELECT PartyName, GSTIN, Address1, Address2, Address3, Address4, CityName, PinCode, StateID"
               " FROM mst_Party WHERE mainID = :id");
  party.SetParam("id", header.FieldByName("PartyID").Value());
  party.Open();
  if ((b.Party.Found = !party.IsEmpty())) {
    // Assigns through the base class so that only the address part is replaced; the Found flag set
    // just above is kept.
    static_cast<TeWayAddress&>(b.Party) = AddressOf(party);
    b.Party.PartyName = Text(party, "PartyName");
    b.Party.GSTIN = Text(party, "GSTIN");
  }

  TQuery item(&data, "SELECT ItemName, HSNCode, SUnitID FROM mst_Item WHERE mainID = :id");
  // The loop moves the caller's own dataset, so its position is remembered here and restored after
  // the last line.
  const TBookmark at = lines.GetBookmark();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    TeWayLine l;
    l.ItemID = lines.FieldByName("ItemID").AsInteger();
    l.Quantity = Number(lines, "Quantity");
    l.Gross = Number(lines, "Gross");
    l.SGSTRt = Number(lines, "SGSTRt");
    l.CGSTRt = Number(lines, "CGSTRt");
    l.IGSTRt = Number(lines, "IGSTRt");
    l.CessRt = Number(lines, "CessRt");
    // One query object serves all lines, so it is closed before the next item's ID is set and it
    // is opened again.
    item.Close();
    item.SetParam("id", TValue{l.ItemID});
    item.Open();
    if ((l.ItemFound = !item.IsEmpty())) {
      l.ItemName = Text(item, "ItemName");
      l.HSNCode = Text(item, "HSNCode");
      l.SUnitID = Text(item, "SUnitID");
    }
    // A line is kept even when its item was not found, so positions in Lines match the dataset's
    // rows and MainLine can index them.
    b.Lines.push_back(std::move(l));
  }
  if (lines.BookmarkValid(at)) lines.GotoBookmark(at);
  return b;
}

// Every check runs, with no stop at the first failure, so the user sees all the gaps at once.
// Values are mostly tested for presence: a PIN code such as "39 5001" passes here and makes the
// writer throw.
bool CheckeWayBill(const TeWayBill& b, const TeWayBillKind& kind, TGstErrorList& errors) {
  // The list may already hold rows from other bills. Comparing counts makes the result speak for
  // this bill alone: 3 rows before and 3 after is a pass.
  const size_t before = errors.Rows().size();
  auto check = [&](bool fails, const char* group, const char* message) {
    if (fails) errors.Add(group, message);
  };
  const TeWayAddress& f = b.Firm;
  const TeWayParty& p = b.Party;
  check(b.FirmGSTIN.size() != 15, kFirmGroup, "Firm GSTN Invalid or Missing");
  check(!IsValidGSTIN(b.FirmGSTIN, b.FirmStateID), kFirmGroup, "GSTIN Not Match with State");
  check(b.SubTypeID.empty(), kDocumentGroup, "Sub-supply Type Require");
  // The e-way bill system refuses a movement of type "Others" it is not told.
  check(b.SubTypeID == keWaySubTypeOthers && Trim(b.SubTypeDesc).empty(), kDocumentGroup,
        "Sub-supply Description Require for Others");
  check(b.DocTypeID.empty(), kDocumentGroup, "Document Type Require");
  check((f.Address1 + f.Address2).empty(), kFirmGroup, "Address1 or Address2 Require");
  if (kind.JoinedFirmAddress) check((f.Address3 + f.Address4).empty(), kFirmGroup, "Address3 or Address4 Require");
  check(f.CityName.empty(), kFirmGroup, "City Name Require");
  check(f.PinCode.empty(), kFirmGroup, "PinCode Require");
  check(f.StateID.empty(), kFirmGroup, "State Require");
  // A document whose party is gone must not go out with blanks for a party.
  check(!p.Found, kPartyGroup, "Party Not Found");
  // An empty GSTIN is allowed and marks an unregistered party, written later as "URP". Only one
  // that was entered is tested for length and state.
  if (!p.GSTIN.empty()) {
    check(p.GSTIN.size() != 15, kPartyGroup, "Party GSTN Invalid or Missing");
    check(!IsValidGSTIN(p.GSTIN, p.StateID), kPartyGroup, "GSTIN Not Match with State");
  }
  check((p.Address1 + p.Address2).empty(), kPartyGroup, "Address1 or Address2 Require");
  check((p.Address3 + p.Address4).empty(), kPartyGroup, "Address3 or Address4 Require");
  check(p.CityName.empty(), kPartyGroup, "City Name Require");
  check(p.PinCode.empty(), kPartyGroup, "PinCode Require");
  check(p.StateID.empty(), kPartyGroup, "State Require");
  check(b.TrModeID.empty(), kDocumentGroup, "Mode of Transport Require");
  check(b.Distance == 0, kDocumentGroup, "Distance (In KMs) Require");
  // The date is required only along with an LR number; a bill without a number passes.
  check(!b.LRNo.empty() && !b.LRDate.isValid(), kDocumentGroup, "LR/RR Date Require");
  // Guards the index, since MainLine may be negative or past the end, as with a bill that has no
  // lines. The message is then the same as for a main item without an HSN code.
  const bool hasMain = b.MainLine >= 0 && b.MainLine < static_cast<int>(b.Lines.size());
  check(!hasMain || b.Lines[b.MainLine].HSNCode.empty(), kDocumentGroup, "HSN Code Require in Item Master");
  // Nor with another item's data, or none, on any line.
  for (const TeWayLine& l : b.Lines) check(!l.ItemFound, kDocumentGroup, "Item Not Found in Item Master");
  return errors.Rows().size() == before;
}

double eWayBillOtherValue(const TeWayBill& b) {
  return RoundHalfUp(b.Net - (b.Gross + b.CGST + b.SGST + b.IGST + b.Cess), -2);
}

// Expects a bill that passed CheckeWayBill. WholeNumber can still throw partway through, leaving
// the builder with unclosed objects, so its content must be dropped after an exception.
void WriteeWayBillJson(const TeWayBill& b, const TeWayBillKind& kind, TJsonBuilder& json) {
  const TeWayAddress& f = b.Firm;
  const TeWayParty& p = b.Party;
  std::string fromAddr1 = Joined(f.Address1, f.Address2), fromAddr2 = Joined(f.Address3, f.Address4);
  if (!kind.JoinedFirmAddress && fromAddr2.empty()) {
    fromAddr1 = Trim(f.Address1);
    fromAddr2 = Trim(f.Address2);
  }
  // StateID is a list index, not the code the JSON carries, so it is translated before conversion.
  const long long fromState = WholeNumber(StateCodeOfListIndex(f.StateID));
  const long long toState = WholeNumber(StateCodeOfListIndex(p.StateID));
  const bool transporter = b.TransportID > 0;

  json.BeginObject();
  json.AddString("version", "1.0.1118");
  json.BeginNamedArray("billLists");
  json.BeginObject();
  json.AddString("userGstin", Upper(b.FirmGSTIN));
  json.AddString("supplyType", "O");
  json.AddInteger("subSupplyType", WholeNumber(b.SubTypeID));
  json.AddString(kPortalKeys.SubSupplyDesc, b.SubTypeID == keWaySubTypeOthers ? Trim(b.SubTypeDesc) : "");
  json.AddString("docType", b.DocTypeID);
  json.AddString("docNo", b.BillNo1);
  json.AddString("docDate", DateText(b.BillDate));
  json.AddInteger("transType", 1);
  json.AddString("fromGstin", Upper(b.FirmGSTIN));
  json.AddString("fromTrdName", Trim(b.FirmName));
  json.AddString("fromAddr1", fromAddr1);
  json.AddString("fromAddr2", fromAddr2);
  json.AddString("fromPlace", Trim(f.CityName));
  json.AddInteger("fromPincode", WholeNumber(f.PinCode));
  json.AddInteger("fromStateCode", fromState);
  json.AddInteger("actualFromStateCode", fromState);
  json.AddString("toGstin", p.GSTIN.empty() ? "URP" : Upper(p.GSTIN));
  json.AddString("toTrdName", Trim(p.PartyName));
  json.AddString("toAddr1", Joined(p.Address1, p.Address2));
  json.AddString("toAddr2", Joined(p.Address3, p.Address4));
  json.AddString("toPlace", Trim(p.CityName));
  json.AddInteger("toPincode", WholeNumber(p.PinCode));
  json.AddInteger("toStateCode", toState);
  json.AddInteger("actualToStateCode", toState);
  AddJsonAmount(json, "totalValue", b.Gross);
  AddJsonAmount(json, "cgstValue", b.CGST);
  AddJsonAmount(json, "sgstValue", b.SGST);
  AddJsonAmount(json, "igstValue", b.IGST);
  AddJsonAmount(json, "cessValue", b.Cess);
  AddJsonAmount(json, kPortalKeys.TotNonAdvolVal, 0);
  // The round-off and other charges of the bill, so that the values add up to
  // totInvValue, as the portal checks (a fixed 0 left them unaccounted):
  // resilient-tech/india-compliance, utils/e_waybill.py and utils/transaction_data.py,
  // otherValue = grand total - (taxable value + taxes), a round-off down making it negative.
  AddJsonAmount(json, "OthValue", eWayBillOtherValue(b));
  json.AddInteger("transMode", WholeNumber(b.TrModeID));
  json.AddInteger("transDistance", b.Distance);
  json.AddString("transporterName", b.TransporterFound ? Trim(b.TransporterName) : "");
  json.AddString("transporterId", b.TransporterFound ? b.TransporterTrID : "");
  // With a transporter chosen, both fields are written even without an LR number: the number is
  // then empty and the date falls back to the bill date if no LR date was given.
  if (!b.LRNo.empty() || transporter) {
    json.AddString("transDocNo", Trim(b.LRNo));
    json.AddString("transDocDate", DateText(b.LRDate.isValid() ? b.LRDate : b.BillDate));
  }
  // A chosen transporter likewise brings the vehicle fields in, with an empty number if none was
  // typed.
  if (!b.VehicleNo.empty() || transporter) {
    json.AddString("vehicleNo", VehicleNumber(b.VehicleNo));
    json.AddString("vehicleType", "R");
  }
  AddJsonAmount(json, "totInvValue", b.Net);
  const bool hasMain = b.MainLine >= 0 && b.MainLine < static_cast<int>(b.Lines.size());
  // Without a valid main line the empty text makes WholeNumber throw, so no file gets a made-up
  // main code.
  json.AddInteger("mainHsnCode", WholeNumber(hasMain ? b.Lines[b.MainLine].HSNCode : ""));
  json.BeginNamedArray("itemList");
  int itemNo = 0;
  for (const TeWayLine& l : b.Lines) {
    json.BeginObject();
    json.AddInteger("itemNo", ++itemNo);
    const std::string name = Trim(KeepLettersDigitsSpace(l.ItemName));
    json.AddString("productName", name);
    json.AddString("productDesc", name);
    // Lines other than the main one may lack an HSN code; the key is then left out, as converting
    // an empty text would throw.
    if (!l.HSNCode.empty()) json.AddInteger("hsnCode", WholeNumber(l.HSNCode));
    AddQuantity(json, "quantity", l.Quantity);
    json.AddString("qtyUnit", l.SUnitID);
    AddJsonAmount(json, "taxableAmount", l.Gross);
    json.AddFigure("sgstRate", l.SGSTRt, kPortalRate);
    json.AddFigure("cgstRate", l.CGSTRt, kPortalRate);
    json.AddFigure("igstRate", l.IGSTRt, kPortalRate);
    json.AddFigure("cessRate", l.CessRt, kPortalRate);
    AddJsonAmount(json, kPortalKeys.CessNonAdvol, 0);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndArray();
  json.EndObject();
}

// Only builds the path and creates no folder. Bill "S/12" gives eWay_Bill_S12.json in the folder
// of the bill's month; a slash left in would add a folder level.
std::filesystem::path eWayBillFile(const std::string& reportFolder, const QDate& billDate,
                                   const std::string& billNo1) {
  std::string month = LongMonthName(billDate.month());
  // Falls back to the other month name when the long one is empty, so that the month level does
  // not vanish from the path.
  if (month.empty()) month = MonthName(billDate.month());
  return std::filesystem::path(reportFolder) / month / ("eWay_Bill_" + KeepLettersDigits(billNo1) + ".json");
}

}  // namespace tarn
