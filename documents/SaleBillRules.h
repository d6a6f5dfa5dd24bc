#pragma once
// The sale bill's rules without widgets: the SQL of its datasets, the firm's
// options it reads, the grid columns those options show, the tax columns of an
// invoice type, the defaults of a new bill and the checks on entering the lines.
#include <QDate>

#include <string>
#include <utility>
#include <vector>

#include "documents/LineColumns.h"
#include "documents/SaleLineChain.h"
#include "framework/GeneralFunction.h"  // kInvalidDateRange
#include "platform/Query.h"

namespace tarn {

extern const char* const kSelectPartyFirst;
extern const char* const kSelectInvoiceTypeFirst;

// "S" sale, "R" sale return.
std::string SaleBookHeadCode(const std::string& flag);
// The letter a bill of the open tax mode carries: "G", "V" or "N".
std::string EntryModeOfTaxMode(const std::string& taxMode);
// The two mst_InvType flags whose sale types the bill may take.
std::pair<std::string, std::string> SaleInvoiceTypeFlags(const std::string& taxMode, bool compositionFirm,
                                                         bool vatOnNonGstGoods);
// The last-selection section of the flag.
std::string SaleLastSelectionSection(const std::string& flag);

// A field of a firm's settings row as text, empty when the row or field is missing.
std::string RowText(TDataSet& ds, const char* field);
bool RowYes(TDataSet& ds, const char* field);  // the field is "Yes" exactly
// One of the firm's IsAdd1-6, IsLess1-2 is on.
bool AnyAddLess(TDataSet& firm);
// The three user columns of the lines: "<required>1-3" on and "<title>1-3".
void ReadUserColumns(TDataSet& ds, const std::string& required, const std::string& title, bool (&on)[3],
                     std::string (&titles)[3]);

// The bill list of a bill table (as s, its party p, its book b) by :FirmID
// :FinYearID :Flag :FromDate :ToDate, with columns; the party name and the
// taxes split by entry mode are the pieces below.
std::string BillListSQL(const std::string& table, const std::string& columns);
extern const char* const kListPartyName;  // the walk-in customer's name or the account's, AS PartyName
extern const char* const kListGstColumns; // iCGST, iSGST, iIGST: the taxes of GST bills
extern const char* const kListVatColumns; // iVAT, iAVAT, iCST: the taxes of VAT bills

// Dataset texts. The group lists are the globals' comma lists; anything in
// them that is not a whole number is left out.
void SetSaleListSQL(TQuery& q);       // :FirmID :FinYearID :Flag :FromDate :ToDate ("yyyyMMdd")
void SetSaleMainSQL(TQuery& q);       // :mainID
void SetSaleDetailSQL(TQuery& q);     // :ParentID, grid columns first
void SetSaleBookSQL(TQuery& q);       // :FirmID :HeadCode
void SetSalePartySQL(TQuery& q, const std::string& outstandingGroupIDs, const std::string& cashGroupIDs);
// The whole numbers of two comma-separated id lists as one SQL in-list ("-1" for none).
std::string IntegerList(const std::string& a, const std::string& b);
void SetSaleItemSQL(TQuery& q, const std::string& flag);  // :FirmID
void SetSaleInvTypeSQL(TQuery& q, const char* type = "S");  // :Flag1 :Flag2; "S" sale types, "P" purchase
// The header's lookups: e-commerce operators, transporters and consignees of
// :FirmID by name; every agent and every state.
void SetSaleLookupSQL(TQuery& eComm, TQuery& transport, TQuery& agent, TQuery& state, TQuery& exParty);
// The firm's transporters and its consignees (other parties), by :FirmID.
void SetTransportLookupSQL(TQuery& transport);
void SetConsigneeLookupSQL(TQuery& exParty);
// The agent of the party's latest sale that had one, 0 when none had.
long long SaleLastAgent(TConnection& data, long long firmID, long long partyID);
// Firm settings of the system file by :FirmID.
void SetSaleFirmSQL(TQuery& qFirm, TQuery& qInOut, TQuery& qFirm5);

// The firm's options the sale form follows (each "Yes" exactly unless said).
struct TSaleFirmOptions {
  bool anyAddLess = false;  // one of IsAdd1-6, IsLess1-2
  bool includeTax = false;
  bool itemCode = false;    // IsBarCode or IsItemCode
  bool delivery = false;
  bool transport = false;
  bool eComm = false;
  bool agent = false;
  bool challans = false;    // Ch_IsReq and Ch_Pickup
  bool compositionFirm = false;
  bool qtyAuto = false;
  bool subStock = false;
  std::string negStock;     // "Warning", "Stop" or anything else
  bool userColumn[3] = {false, false, false};
  std::string userTitle[3];
  std::string rateFrom;
  // Sub-stock: the firm's names of levels 2 and 3 (mst_Firm5).
  std::string subStockName, subStockName2;
};
// From the firm's rows (any of them may be empty: its options are then off).
TSaleFirmOptions SaleFirmOptionsOf(TDataSet& firm, TDataSet& inOut, TDataSet& firm5);

// The sale bill's line columns, as declared for its grid.
std::vector<TColumnDef> SaleLineColumns();

// What shows of the line grid for the firm, the form's flag and the bill's tax
// columns. Fields of qDetail not declared stay hidden.
struct TSaleGridContext {
  TSaleFirmOptions options;
  std::string taxMode = "GST";
  std::string businessCategory;  // "Plywood", "Rice Mill", ...
  bool tcsShown = false;
  bool utState = false;
  bool takaSheet = false;  // the firm keeps the pieces (taka) of its lines
};
std::vector<TLineColumn> SaleGridColumns(const TSaleGridContext& context, const TTaxColumns& tax);

// The defaults of a new bill (qMain OnNewRecord), the last selection read from
// lastIniPath when that file exists.
struct TSaleNewBill {
  std::string flag;
  int firmID = 0, finYearID = 0;
  QDate billDate;
  long long bookID = 0;
  std::string firmStateID, taxMode = "GST";
  bool vatOnNonGstGoods = false;
  std::string lastIniPath;
};
void SetSaleNewBillDefaults(TDataSet& main, const TSaleNewBill& bill);
// The pieces every bill's defaults share: its flag, firm, year, date, Debit, book and state first ...
void SetBillHeadDefaults(TDataSet& main, const TSaleNewBill& bill);
// ... then its entry mode and the last selection of section.
void SetBillLastSelection(TDataSet& main, const TSaleNewBill& bill, const std::string& section);

// The date proposed for a new bill: the earlier of today and the year's end.
QDate SaleDefaultBillDate(const QDate& today, const QDate& finYearEnd);

// The refusal when the line grid is entered, empty when the lines may be typed.
std::string SaleLinesEntryRefusal(TDataSet& main);

}  // namespace tarn
