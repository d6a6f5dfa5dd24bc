#pragma once
// The sale bill's rules without widgets: the SQL of its datasets, the firm's
// options it reads, the grid columns those options show, the tax columns of an
// invoice type, the defaults of a new bill and the checks on entering the lines.
#include <QDate>

#include <string>
#include <utility>
#include <vector>

#include "documents/SaleLineChain.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kSelectPartyFirst;
extern const char* const kSelectInvoiceTypeFirst;
extern const char* const kInvalidDateRange;

// "S" sale, "R" sale return.
std::string SaleBookHeadCode(const std::string& flag);
// The letter a bill of the open tax mode carries: "G", "V" or "N".
std::string EntryModeOfTaxMode(const std::string& taxMode);
// The two mst_InvType flags whose sale types the bill may take.
std::pair<std::string, std::string> SaleInvoiceTypeFlags(const std::string& taxMode, bool compositionFirm,
                                                         bool vatOnNonGstGoods);
// The last-selection section of the flag.
std::string SaleLastSelectionSection(const std::string& flag);

// Dataset texts. The group lists are the globals' comma lists; anything in
// them that is not a whole number is left out.
void SetSaleListSQL(TQuery& q);       // :FirmID :FinYearID :Flag :FromDate :ToDate ("yyyyMMdd")
void SetSaleMainSQL(TQuery& q);       // :mainID
void SetSaleDetailSQL(TQuery& q);     // :ParentID, grid columns first
void SetSaleBookSQL(TQuery& q);       // :FirmID :HeadCode
void SetSalePartySQL(TQuery& q, const std::string& outstandingGroupIDs, const std::string& cashGroupIDs);
void SetSaleItemSQL(TQuery& q, const std::string& flag);  // :FirmID
void SetSaleInvTypeSQL(TQuery& q);    // :Flag1 :Flag2
// The header's lookups: e-commerce operators, transporters and consignees of
// :FirmID by name; every agent and every state.
void SetSaleLookupSQL(TQuery& eComm, TQuery& transport, TQuery& agent, TQuery& state, TQuery& exParty);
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

// One line-grid column: the field it shows, its heading, whether it shows and
// whether it may be typed in.
struct TSaleColumn {
  std::string field;
  std::string caption;
  bool visible = true;
  bool editable = true;
};

// What shows of the line grid for the firm, the form's flag and the bill's tax
// columns. Fields of qDetail not listed stay hidden.
struct TSaleGridContext {
  TSaleFirmOptions options;
  std::string taxMode = "GST";
  std::string businessCategory;  // "Plywood", "Rice Mill", ...
  bool tcsShown = false;
  bool utState = false;
};
std::vector<TSaleColumn> SaleGridColumns(const TSaleGridContext& context, const TTaxColumns& tax);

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

// The date proposed for a new bill: the earlier of today and the year's end.
QDate SaleDefaultBillDate(const QDate& today, const QDate& finYearEnd);

// The refusal when the line grid is entered, empty when the lines may be typed.
std::string SaleLinesEntryRefusal(TDataSet& main);

}  // namespace tarn
