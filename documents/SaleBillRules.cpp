/*
 * Prepares what a sale bill form needs before and while it shows a bill: query texts, the firm's
 * options, the line grid's layout and the values of a new record. The query setters only give text
 * to the queries passed in; binding the parameters and opening them is left to the caller. Firm
 * settings flow in one direction: SetSaleFirmSQL words three queries, SaleFirmOptionsOf reads
 * their rows through RowText and RowYes, and SaleGridColumns turns the resulting flags into column
 * visibility. New-bill defaults are applied in layers, later ones overwriting earlier ones, so
 * their order matters. Nothing is remembered between calls.
 */
#include "documents/SaleBillRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "documents/SaleBillSave.h"
#include "platform/Connection.h"
#include "platform/IniFile.h"

namespace tarn {

const char* const kSelectPartyFirst = "Please Select Party First";
const char* const kSelectInvoiceTypeFirst = "Please Select Invoice Type First";

namespace {

std::string Text(TDataSet& ds, const char* field) { return RowText(ds, field); }
bool Yes(TDataSet& ds, const char* field) { return RowYes(ds, field); }

}  // namespace

// Only whole numbers go into the in-list: the lists come from the globals,
// never from what a user typed, but a stray word must not become SQL.
std::string IntegerList(const std::string& a, const std::string& b) {
  // One string gathers both lists, so the comma rule also joins the end of the first list to the
  // start of the second. With "1, 2a,-3" and "07,,5" the result is "1,07,5": "2a" and "-3" fail
  // the digit test and the blank item is skipped. Duplicates stay, which an in-list tolerates.
  std::string out;
  for (const std::string* list : {&a, &b}) {
    std::stringstream in(*list);
    std::string item;
    while (std::getline(in, item, ',')) {
      // The lambdas take unsigned char because isspace and isdigit are undefined for negative char
      // values.
      item.erase(std::remove_if(item.begin(), item.end(), [](unsigned char c) { return std::isspace(c); }), item.end());
      // The empty test is needed on its own: all_of is true for an empty range and would let a
      // blank item through.
      if (item.empty() || !std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c); }))
        continue;
      if (!out.empty()) out += ",";
      out += item;
    }
  }
  // The fallback keeps the in-list from being empty. It cannot clash with a listed id, since a
  // minus sign never passes the digit test.
  return out.empty() ? "-1" : out;
}

namespace {

}  // namespace

// Uses FindField and tests its result, so a settings table without the column reads as empty text.
// RowYes then gives false, which is how a missing option counts as off.
std::string RowText(TDataSet& ds, const char* field) {
  if (!ds.Active() || ds.IsEmpty()) return {};
  TField* f = ds.FindField(field);
  return f ? f->AsString() : std::string{};
}
bool RowYes(TDataSet& ds, const char* field) { return RowText(ds, field) == "Yes"; }

bool AnyAddLess(TDataSet& firm) {
  for (const char* f : {"IsAdd1", "IsAdd2", "IsAdd3", "IsAdd4", "IsAdd5", "IsAdd6", "IsLess1", "IsLess2"})
    if (RowYes(firm, f)) return true;
  return false;
}

void ReadUserColumns(TDataSet& ds, const std::string& required, const std::string& title, bool (&on)[3],
                     std::string (&titles)[3]) {
  // Builds the field names by number: "IW_IsReq" and i = 0 read "IW_IsReq1". A title is read even
  // when its column is off, so callers must look at the flag and not at the title.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    on[i] = RowYes(ds, (required + n).c_str());
    titles[i] = RowText(ds, (title + n).c_str());
  }
}

// IFNULL makes a null and an empty cParty alike, so both fall back to the account's name. The
// aliases s and p are the ones BillListSQL gives its tables.
const char* const kListPartyName = "CASE WHEN IFNULL(s.cParty,'') <> '' THEN s.cParty ELSE p.PartyName END AS PartyName";
// The same stored CGST, SGST and IGST columns serve both kinds of bill, and EntryMode tells which
// tax they hold. A "V" row with CGST 50 lists iCGST 0 and iVAT 50; a "G" row lists iCGST 50 and
// iVAT 0. "N" rows and rows with a null mode take the ELSE branch here, as "G" rows do. Keep the
// two column sets mirrored, or an amount would be listed twice or not at all.
const char* const kListGstColumns =
    "CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.CGST END AS iCGST,"
    " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.SGST END AS iSGST,"
    " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.IGST END AS iIGST";
const char* const kListVatColumns =
    "CASE WHEN s.EntryMode = 'V' THEN s.CGST ELSE 0 END AS iVAT,"
    " CASE WHEN s.EntryMode = 'V' THEN s.SGST ELSE 0 END AS iAVAT,"
    " CASE WHEN s.EntryMode = 'V' THEN s.IGST ELSE 0 END AS iCST";

// The table and the columns are joined into the text, so they must come from the program; the
// other values are bound. The left joins keep a bill whose party or book row is missing. BillDate
// is turned into eight digits, for example 20240401, so text comparison follows date order and
// both limits are included. A bill without a readable date yields NULL and drops out. mainID
// settles the order of equal dates and numbers.
std::string BillListSQL(const std::string& table, const std::string& columns) {
  return "SELECT " + columns + " FROM (" + table +
         " s LEFT JOIN mst_Party p ON p.mainID = s.PartyID)"
         " LEFT JOIN mst_Book b ON b.mainID = s.BookID"
         " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID AND s.Flag = :Flag"
         " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate"
         " ORDER BY s.BillDate, s.BillNo, s.mainID";
}

std::string SaleBookHeadCode(const std::string& flag) { return flag == "R" ? "SRET" : "SALE"; }

// Any mode other than "VAT" and "NONE", an empty one included, counts as GST.
std::string EntryModeOfTaxMode(const std::string& taxMode) {
  if (taxMode == "VAT") return "V";
  if (taxMode == "NONE") return "N";
  return "G";
}

// The tests run by precedence: the tax mode first, then composition, then VAT on non-GST goods, so
// a composition firm gets "C" even with that last option on. Two flags are returned because
// SetSaleInvTypeSQL matches either of :Flag1 and :Flag2; a mode with a single flag repeats it.
std::pair<std::string, std::string> SaleInvoiceTypeFlags(const std::string& taxMode, bool compositionFirm,
                                                         bool vatOnNonGstGoods) {
  if (taxMode == "NONE") return {"N", "N"};
  if (taxMode == "VAT") return {"V", "V"};
  if (compositionFirm) return {"C", "C"};
  if (vatOnNonGstGoods) return {"O", "T"};
  return {"O", "O"};
}

std::string SaleLastSelectionSection(const std::string& flag) { return flag == "R" ? "Sale_Return" : "Sale"; }

// The taxes are selected twice, split by entry mode under the i names and as stored under their
// own names. The list shows BillNo1, while BillListSQL sorts by BillNo.
void SetSaleListSQL(TQuery& q) {
  q.SetSQL(BillListSQL("trn_Sale", std::string("s.mainID, s.DrCr, s.InvTypeID AS Type, s.InvTypeID, s.BillNo1, s.BillDate, ") +
                                       kListPartyName + ", s.Amount, s.Gross, " + kListGstColumns +
                                       ", s.Net, b.Description AS BookName, s.TotalAdjust, s.CGST, s.SGST, s.IGST,"
                                       " s.Cess, s.TCS, " +
                                       kListVatColumns + ", s.EntryMode"));
}

void SetSaleMainSQL(TQuery& q) {
  q.SetSQL("SELECT * FROM trn_Sale WHERE mainID = :mainID");
  q.SetUpdateTable("trn_Sale");
}

// In the piece subquery the outer columns must keep their table name, because a bare ParentID or
// SrNo would bind to trn_SaleTkd and match every piece to itself. Three pieces with Col4 of 10,
// 12.5 and 7.25 read "3 Taka, 29.750"; a line without pieces gets NULL.
void SetSaleDetailSQL(TQuery& q) {
  q.SetSQL(
      "SELECT ItemCode, ItemID, IW_Col1, IW_Col2, IW_Col3, Pcs, Pkg, Quantity, xRate, PSFoot, TFoot, Rate, Amount,"
      " TotalAdjust, Gross, IGSTRt, IGSTAmt, CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, ACessRt, ACessAmt,"
      " TCSRt, TCSAmt, Net,"
      " mainID, ParentID, SrNo, AddPer1, AddPer2, AddPer3, AddPer4, AddPer5, AddPer6, Add1, Add2, Add3, Add4, Add5,"
      " Add6, LessPer1, LessPer2, Less1, Less2, ItemDesc, SubStock1, SubStock2, Bags, ExMasID1, ExMasID2, ExMasID3,"
      " ExMasID4, ExDate1, ExDate2, ExOth1, ExOth2, ExOth3, ExOth4,"
      // What the line's stored pieces come to, shaped as TakaSummary shapes it
      // (shown only, never written: it stands on no column of the table).
      " (SELECT CASE WHEN count(*) = 0 THEN NULL ELSE printf('%d Taka, %.3f', count(*), total(t.Col4)) END"
      "  FROM trn_SaleTkd t WHERE t.ParentID = trn_SaleDetail.ParentID AND t.SrNo = trn_SaleDetail.SrNo)"
      "  AS TakaDetails"
      " FROM trn_SaleDetail WHERE ParentID = :ParentID ORDER BY mainID");
  q.SetUpdateTable("trn_SaleDetail");
}

void SetSaleBookSQL(TQuery& q) {
  q.SetSQL(
      "SELECT mainID, Description, BookCode, BookCodeS, IsManually FROM mst_Book"
      " WHERE FirmID = :FirmID AND HeadCode = :HeadCode ORDER BY Description, mainID");
}

// Parties are limited by their group alone, not by firm. When neither list holds a whole number,
// the in-list is "-1" and no ordinary group matches. The left joins keep parties without a
// registration type or state.
void SetSalePartySQL(TQuery& q, const std::string& outstandingGroupIDs, const std::string& cashGroupIDs) {
  q.SetSQL(
      "SELECT p.mainID, p.PartyName, r.Name AS RegType, st.StateName, p.GSTIN, p.CityName, p.StateID, p.RegTypeID,"
      " p.GSTNo, p.TaxType, p.IsTCS, p.StatusID, p.Country, p.PartyGroupID"
      " FROM (mst_Party p LEFT JOIN mst_RegType r ON r.Code = p.RegTypeID)"
      " LEFT JOIN mst_State st ON st.mainID = p.StateID"
      " WHERE p.PartyGroupID IN (" + IntegerList(outstandingGroupIDs, cashGroupIDs) + ")"
      " ORDER BY p.PartyName, p.mainID");
}

// A return drops the item type filter and offers every item of the firm; any other flag offers
// only goods and services with goods.
void SetSaleItemSQL(TQuery& q, const std::string& flag) {
  const std::string kinds = flag == "R" ? "" : " AND ItemTypeID IN ('Goods', 'Service with Goods')";
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, SaleRate, SaleUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, IsTCS, SectionID, IsMemo, ItemTypeID, RatePer, TotalFoot, ItemDesi,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID" + kinds + " ORDER BY ItemName, mainID");
}

// Whatever is passed, only "P" or "S" can reach the SQL, and anything but "P" becomes "S". The
// pointer must not be null, as a std::string is built from it.
void SetSaleInvTypeSQL(TQuery& q, const char* type) {
  // type is one of the program's own letters, never typed text.
  q.SetSQL(std::string("SELECT Code, Name FROM mst_InvType WHERE Type = '") + (std::string(type) == "P" ? "P" : "S") +
           "' AND (Flag = :Flag1 OR Flag = :Flag2) ORDER BY rowid");
}

void SetTransportLookupSQL(TQuery& transport) {
  transport.SetSQL(
      "SELECT mainID, TransportName, GSTIN, TrID FROM mst_Transport WHERE FirmID = :FirmID"
      " ORDER BY TransportName, mainID");
}

void SetConsigneeLookupSQL(TQuery& exParty) {
  exParty.SetSQL(
      "SELECT e.mainID, e.PartyName, r.Name AS RegType, st.StateName, e.GSTIN, e.StateID"
      " FROM (mst_ExParty e LEFT JOIN mst_RegType r ON r.Code = e.RegTypeID)"
      " LEFT JOIN mst_State st ON st.mainID = e.StateID"
      " WHERE e.FirmID = :FirmID ORDER BY e.PartyName, e.mainID");
}

// The agent and state texts have no parameter, so :FirmID is to be bound on the other three only.
void SetSaleLookupSQL(TQuery& eComm, TQuery& transport, TQuery& agent, TQuery& state, TQuery& exParty) {
  eComm.SetSQL("SELECT mainID, PartyName, GSTIN FROM mst_eComm WHERE FirmID = :FirmID ORDER BY PartyName, mainID");
  SetTransportLookupSQL(transport);
  agent.SetSQL("SELECT mainID, AgentName, City FROM mst_Agent ORDER BY AgentName, mainID");
  state.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName, mainID");
  SetConsigneeLookupSQL(exParty);
}

// Bills without an agent are skipped rather than ending the search: if the newest bill has none
// and the one before it has agent 4, the result is 4. mainID decides between bills of one date.
// Flag is not tested, so sales and returns both count.
long long SaleLastAgent(TConnection& data, long long firmID, long long partyID) {
  if (partyID <= 0) return 0;
  const TValue v = data.Scalar(
      "SELECT AgentID FROM trn_Sale WHERE FirmID = :f AND PartyID = :p AND IFNULL(AgentID, 0) > 0"
      " ORDER BY BillDate DESC, mainID DESC LIMIT 1",
      {{":f", TValue{firmID}}, {":p", TValue{partyID}}});
  return ValueToInteger(v);  // no row: 0
}

void SetSaleFirmSQL(TQuery& qFirm, TQuery& qInOut, TQuery& qFirm5) {
  qFirm.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  qFirm5.SetSQL("SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  // Settings are read here, not kept: unlike the bill queries, these get the memory-only mode and
  // no update table.
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->SetUpdateMode(TUpdateMode::umMemoryOnly);
}

// Pass the datasets in the order of SetSaleFirmSQL. All three have the same type, so the compiler
// accepts a swap, and RowText answers empty for fields it cannot find; the options would simply
// turn off without an error.
TSaleFirmOptions SaleFirmOptionsOf(TDataSet& firm, TDataSet& inOut, TDataSet& firm5) {
  TSaleFirmOptions o;
  o.anyAddLess = AnyAddLess(firm);
  o.includeTax = Yes(firm, "IsIncludeTax");
  o.transport = Yes(firm, "IsTransport");
  o.eComm = Yes(firm, "IseComm");
  o.compositionFirm = Yes(firm, "IsCompo");
  o.itemCode = Yes(inOut, "IsBarCode") || Yes(inOut, "IsItemCode");
  o.delivery = Yes(inOut, "O_IsDeliv");
  o.agent = Yes(inOut, "IsAgent");
  o.challans = Yes(inOut, "Ch_IsReq") && Yes(inOut, "Ch_Pickup");
  o.rateFrom = Text(inOut, "RateFrom");
  ReadUserColumns(inOut, "IW_IsReq", "IW_Title", o.userColumn, o.userTitle);
  o.qtyAuto = Yes(firm5, "QtyAuto");
  o.subStock = Yes(firm5, "IsSubStock");
  o.negStock = Text(firm5, "NegStock");
  // Sub-stock names.
  o.subStockName = Text(firm5, "SubStockName");
  o.subStockName2 = Text(firm5, "SubStockName2");
  return o;
}

namespace {

// The field names tie three places together: the select list of SetSaleDetailSQL, this table and
// the SayColumn calls in SaleGridColumns. Rename a field in all of them.
constexpr TColumnDef kSaleGoodsColumns[] = {
    {.field = "ItemCode", .caption = "Itemcode", .width = TWidth::Code, .hidden = true},
    {.field = "ItemID", .caption = "Goods Name", .width = TWidth::Description},
    {.field = "TakaDetails", .caption = "Taka Details", .hidden = true},
    // The firm's own columns, headed by its titles.
    {.field = "IW_Col1", .hidden = true},
    {.field = "IW_Col2", .hidden = true},
    {.field = "IW_Col3", .hidden = true},
    {.field = "Pcs", .caption = "Pcs.", .format = kWhole, .hidden = true},
    {.field = "Pkg", .caption = "Packing", .format = kQuantity, .hidden = true},
    {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
    {.field = "xRate", .caption = "Include Tax Rate", .format = kRate, .hidden = true},
    {.field = "PSFoot", .caption = "Per Sheet Foot", .format = kWhole, .hidden = true},
    {.field = "TFoot", .caption = "Total Foot", .format = kWhole, .hidden = true},
    {.field = "Rate", .caption = "Rate", .format = kRate},
    {.field = "Amount", .caption = "Amount", .format = kMoney, .hidden = true},
    {.field = "TotalAdjust", .caption = "Total Adjustment", .format = kMoney, .hidden = true},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
};
// Net has an array of its own because the tax, cess and TCS columns are joined in between Gross
// and Net.
constexpr TColumnDef kSaleNetColumn[] = {{.field = "Net", .caption = "Net Amount", .format = kMoney}};

}  // namespace

std::vector<TColumnDef> SaleLineColumns() {
  return JoinColumns({kSaleGoodsColumns, kTaxLineColumns, kCessLineColumns, kACessTCSLineColumns, kSaleNetColumn});
}

// Starts from the declared columns and then settles each one for this firm, so the hidden marks of
// the declaration are only a starting point for the columns named here.
std::vector<TLineColumn> SaleGridColumns(const TSaleGridContext& c, const TTaxColumns& tax) {
  const TSaleFirmOptions& o = c.options;
  const bool riceMill = c.businessCategory == "Rice Mill";
  const bool plywood = c.businessCategory == "Plywood";
  std::vector<TLineColumn> cols = LineColumnsOf(SaleLineColumns());
  SayColumn(cols, "ItemCode", o.itemCode);
  // Exactly one of code and name is open for typing: with item codes on, the goods name is shown
  // but locked.
  SayColumn(cols, "ItemID", true, !o.itemCode);
  // The pieces are typed in their sheet: the column only tells what they come to.
  SayColumn(cols, "TakaDetails", c.takaSheet, false);
  const char* user[] = {"IW_Col1", "IW_Col2", "IW_Col3"};
  for (int i = 0; i < 3; ++i) SayColumn(cols, user[i], o.userColumn[i], true, o.userTitle[i].c_str());
  // A rice mill sees this column, headed "Bags", even when QtyAuto is off.
  SayColumn(cols, "Pcs", o.qtyAuto || riceMill, true, riceMill ? "Bags" : "Pcs.");
  SayColumn(cols, "Pkg", o.qtyAuto);
  SayColumn(cols, "xRate", o.includeTax);
  SayColumn(cols, "PSFoot", plywood);
  SayColumn(cols, "TFoot", plywood, false);
  // With tax-inclusive rates the user types xRate, and Rate is locked under the caption "Exclude
  // Rate". TotalAdjust is locked in that case too.
  SayColumn(cols, "Rate", true, !o.includeTax, o.includeTax ? "Exclude Rate" : "Rate");
  SayColumn(cols, "Amount", o.anyAddLess, false);
  SayColumn(cols, "TotalAdjust", o.anyAddLess, !o.includeTax);
  SayColumn(cols, "Gross", c.taxMode != "NONE", false);
  SayTaxColumns(cols, tax, c.utState, c.tcsShown, false, "Cess Amt.");
  SayColumn(cols, "Net", true, false);
  return cols;
}

void SetBillHeadDefaults(TDataSet& main, const TSaleNewBill& b) {
  main.FieldByName("Flag").SetAsString(b.flag);
  main.FieldByName("FirmID").SetAsInteger(b.firmID);
  main.FieldByName("FinYearID").SetAsInteger(b.finYearID);
  main.FieldByName("BillDate").SetAsDate(b.billDate);
  main.FieldByName("DrCr").SetAsString("Debit");
  main.FieldByName("IsRevCharge").SetAsString("No");
  main.FieldByName("IseComm").SetAsString("No");
  // Without a known book the field is left unset instead of holding 0.
  if (b.bookID > 0) main.FieldByName("BookID").SetAsInteger(b.bookID);
  // The firm's own state is the starting value, so a walk-in customer counts as being within the
  // state until the bill says otherwise.
  main.FieldByName("cStateID").SetAsString(b.firmStateID);
}

// Must run after SetBillHeadDefaults, whose "Debit" would otherwise overwrite the remembered DrCr.
// An empty remembered value leaves the field as it was.
void SetBillLastSelection(TDataSet& main, const TSaleNewBill& b, const std::string& section) {
  main.FieldByName("EntryMode").SetAsString(EntryModeOfTaxMode(b.taxMode));
  const TLastSelection last = ReadLastSelection(b.lastIniPath, section, b.taxMode);
  if (!last.drCr.empty()) main.FieldByName("DrCr").SetAsString(last.drCr);
  if (!last.invTypeID.empty()) main.FieldByName("InvTypeID").SetAsString(last.invTypeID);
  // Comes last so that "EXE" replaces any remembered invoice type when the mode is "NONE".
  if (b.taxMode == "NONE") main.FieldByName("InvTypeID").SetAsString("EXE");
}

void SetSaleNewBillDefaults(TDataSet& main, const TSaleNewBill& b) {
  SetBillHeadDefaults(main, b);
  main.FieldByName("IsDAdd").SetAsString("No");
  main.FieldByName("TCSOn").SetAsString("N");
  main.FieldByName("IsSelect").SetAsInteger(0);
  SetBillLastSelection(main, b, SaleLastSelectionSection(b.flag));
  if (b.vatOnNonGstGoods) main.FieldByName("VATType").SetAsString("Tax");
}

QDate SaleDefaultBillDate(const QDate& today, const QDate& finYearEnd) {
  // An invalid date sorts before every valid one, so without this test the comparison below would
  // return the invalid year end. With a year ending 31-03-2025, 10-06-2024 is proposed as it is,
  // while 05-04-2025 becomes 31-03-2025.
  if (!finYearEnd.isValid()) return today;
  return today < finYearEnd ? today : finYearEnd;
}

// The dataset's state is tested before any field is read. The party comes before the invoice type,
// so a blank bill asks for the party first; a PartyID of 0 or below counts as none.
std::string SaleLinesEntryRefusal(TDataSet& main) {
  if (!main.Active() || main.State() == TDataSetState::dsInactive) return kSelectPartyFirst;
  if (main.FieldByName("PartyID").AsInteger() <= 0) return kSelectPartyFirst;
  if (main.FieldByName("InvTypeID").AsString().empty()) return kSelectInvoiceTypeFirst;
  return {};
}

}  // namespace tarn
