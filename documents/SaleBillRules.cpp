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
const char* const kInvalidDateRange = "Invalid Date Range";

namespace {

std::string Text(TDataSet& ds, const char* field) {
  if (!ds.Active() || ds.IsEmpty()) return {};
  TField* f = ds.FindField(field);
  return f ? f->AsString() : std::string{};
}
bool Yes(TDataSet& ds, const char* field) { return Text(ds, field) == "Yes"; }

// Only whole numbers go into the in-list: the lists come from the globals,
// never from what a user typed, but a stray word must not become SQL.
std::string IntegerList(const std::string& a, const std::string& b) {
  std::string out;
  for (const std::string* list : {&a, &b}) {
    std::stringstream in(*list);
    std::string item;
    while (std::getline(in, item, ',')) {
      item.erase(std::remove_if(item.begin(), item.end(), [](unsigned char c) { return std::isspace(c); }), item.end());
      if (item.empty() || !std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c); }))
        continue;
      if (!out.empty()) out += ",";
      out += item;
    }
  }
  return out.empty() ? "-1" : out;
}

}  // namespace

std::string SaleBookHeadCode(const std::string& flag) { return flag == "R" ? "SRET" : "SALE"; }

std::string EntryModeOfTaxMode(const std::string& taxMode) {
  if (taxMode == "VAT") return "V";
  if (taxMode == "NONE") return "N";
  return "G";
}

std::pair<std::string, std::string> SaleInvoiceTypeFlags(const std::string& taxMode, bool compositionFirm,
                                                         bool vatOnNonGstGoods) {
  if (taxMode == "NONE") return {"N", "N"};
  if (taxMode == "VAT") return {"V", "V"};
  if (compositionFirm) return {"C", "C"};
  if (vatOnNonGstGoods) return {"O", "T"};
  return {"O", "O"};
}

std::string SaleLastSelectionSection(const std::string& flag) { return flag == "R" ? "Sale_Return" : "Sale"; }

void SetSaleListSQL(TQuery& q) {
  q.SetSQL(
      "SELECT s.mainID, s.DrCr, s.InvTypeID AS Type, s.BillNo1, s.BillDate,"
      " CASE WHEN IFNULL(s.cParty,'') <> '' THEN s.cParty ELSE p.PartyName END AS PartyName,"
      " s.Amount, s.Gross,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.CGST END AS iCGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.SGST END AS iSGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.IGST END AS iIGST,"
      " s.Net, b.Description AS BookName, s.TotalAdjust, s.CGST, s.SGST, s.IGST, s.Cess, s.TCS,"
      " CASE WHEN s.EntryMode = 'V' THEN s.CGST ELSE 0 END AS iVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.SGST ELSE 0 END AS iAVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.IGST ELSE 0 END AS iCST,"
      " s.EntryMode"
      " FROM (trn_Sale s LEFT JOIN mst_Party p ON p.mainID = s.PartyID)"
      " LEFT JOIN mst_Book b ON b.mainID = s.BookID"
      " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID AND s.Flag = :Flag"
      " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY s.BillDate, s.BillNo, s.mainID");
}

void SetSaleMainSQL(TQuery& q) {
  q.SetSQL("SELECT * FROM trn_Sale WHERE mainID = :mainID");
  q.SetUpdateTable("trn_Sale");
}

void SetSaleDetailSQL(TQuery& q) {
  q.SetSQL(
      "SELECT ItemCode, ItemID, IW_Col1, IW_Col2, IW_Col3, Pcs, Pkg, Quantity, xRate, PSFoot, TFoot, Rate, Amount,"
      " TotalAdjust, Gross, IGSTRt, IGSTAmt, CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, ACessRt, ACessAmt,"
      " TCSRt, TCSAmt, Net,"
      " mainID, ParentID, SrNo, AddPer1, AddPer2, AddPer3, AddPer4, AddPer5, AddPer6, Add1, Add2, Add3, Add4, Add5,"
      " Add6, LessPer1, LessPer2, Less1, Less2, ItemDesc, SubStock1, SubStock2, Bags, ExMasID1, ExMasID2, ExMasID3,"
      " ExMasID4, ExDate1, ExDate2, ExOth1, ExOth2, ExOth3, ExOth4"
      " FROM trn_SaleDetail WHERE ParentID = :ParentID ORDER BY mainID");
  q.SetUpdateTable("trn_SaleDetail");
}

void SetSaleBookSQL(TQuery& q) {
  q.SetSQL(
      "SELECT mainID, Description, BookCode, BookCodeS, IsManually FROM mst_Book"
      " WHERE FirmID = :FirmID AND HeadCode = :HeadCode ORDER BY Description, mainID");
}

void SetSalePartySQL(TQuery& q, const std::string& outstandingGroupIDs, const std::string& cashGroupIDs) {
  q.SetSQL(
      "SELECT p.mainID, p.PartyName, r.Name AS RegType, st.StateName, p.GSTIN, p.CityName, p.StateID, p.RegTypeID,"
      " p.GSTNo, p.TaxType, p.IsTCS, p.StatusID, p.Country, p.PartyGroupID"
      " FROM (mst_Party p LEFT JOIN mst_RegType r ON r.Code = p.RegTypeID)"
      " LEFT JOIN mst_State st ON st.mainID = p.StateID"
      " WHERE p.PartyGroupID IN (" + IntegerList(outstandingGroupIDs, cashGroupIDs) + ")"
      " ORDER BY p.PartyName, p.mainID");
}

void SetSaleItemSQL(TQuery& q, const std::string& flag) {
  const std::string kinds = flag == "R" ? "" : " AND ItemTypeID IN ('Goods', 'Service with Goods')";
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, SaleRate, SaleUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, IsTCS, SectionID, IsMemo, ItemTypeID, RatePer, TotalFoot,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID" + kinds + " ORDER BY ItemName, mainID");
}

void SetSaleInvTypeSQL(TQuery& q) {
  q.SetSQL(
      "SELECT Code, Name FROM mst_InvType WHERE Type = 'S' AND (Flag = :Flag1 OR Flag = :Flag2) ORDER BY rowid");
}

void SetSaleLookupSQL(TQuery& eComm, TQuery& transport, TQuery& agent, TQuery& state, TQuery& exParty) {
  eComm.SetSQL("SELECT mainID, PartyName, GSTIN FROM mst_eComm WHERE FirmID = :FirmID ORDER BY PartyName, mainID");
  transport.SetSQL(
      "SELECT mainID, TransportName, GSTIN, TrID FROM mst_Transport WHERE FirmID = :FirmID"
      " ORDER BY TransportName, mainID");
  agent.SetSQL("SELECT mainID, AgentName, City FROM mst_Agent ORDER BY AgentName, mainID");
  state.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName, mainID");
  exParty.SetSQL(
      "SELECT e.mainID, e.PartyName, r.Name AS RegType, st.StateName, e.GSTIN, e.StateID"
      " FROM (mst_ExParty e LEFT JOIN mst_RegType r ON r.Code = e.RegTypeID)"
      " LEFT JOIN mst_State st ON st.mainID = e.StateID"
      " WHERE e.FirmID = :FirmID ORDER BY e.PartyName, e.mainID");
}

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
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->SetUpdateMode(TUpdateMode::umMemoryOnly);
}

TSaleFirmOptions SaleFirmOptionsOf(TDataSet& firm, TDataSet& inOut, TDataSet& firm5) {
  TSaleFirmOptions o;
  for (const char* f : {"IsAdd1", "IsAdd2", "IsAdd3", "IsAdd4", "IsAdd5", "IsAdd6", "IsLess1", "IsLess2"})
    o.anyAddLess = o.anyAddLess || Yes(firm, f);
  o.includeTax = Yes(firm, "IsIncludeTax");
  o.transport = Yes(firm, "IsTransport");
  o.eComm = Yes(firm, "IseComm");
  o.compositionFirm = Yes(firm, "IsCompo");
  o.itemCode = Yes(inOut, "IsBarCode") || Yes(inOut, "IsItemCode");
  o.delivery = Yes(inOut, "O_IsDeliv");
  o.agent = Yes(inOut, "IsAgent");
  o.challans = Yes(inOut, "Ch_IsReq") && Yes(inOut, "Ch_Pickup");
  o.rateFrom = Text(inOut, "RateFrom");
  const char* req[] = {"IW_IsReq1", "IW_IsReq2", "IW_IsReq3"};
  const char* title[] = {"IW_Title1", "IW_Title2", "IW_Title3"};
  for (int i = 0; i < 3; ++i) {
    o.userColumn[i] = Yes(inOut, req[i]);
    o.userTitle[i] = Text(inOut, title[i]);
  }
  o.qtyAuto = Yes(firm5, "QtyAuto");
  o.subStock = Yes(firm5, "IsSubStock");
  o.negStock = Text(firm5, "NegStock");
  // Sub-stock names.
  o.subStockName = Text(firm5, "SubStockName");
  o.subStockName2 = Text(firm5, "SubStockName2");
  return o;
}

std::vector<TSaleColumn> SaleGridColumns(const TSaleGridContext& c, const TTaxColumns& tax) {
  const TSaleFirmOptions& o = c.options;
  const bool riceMill = c.businessCategory == "Rice Mill";
  const bool plywood = c.businessCategory == "Plywood";
  std::vector<TSaleColumn> cols;
  auto add = [&cols](const char* field, std::string caption, bool visible, bool editable = true) {
    cols.push_back({field, std::move(caption), visible, editable});
  };
  add("ItemCode", "Itemcode", o.itemCode);
  add("ItemID", "Goods Name", true, !o.itemCode);
  for (int i = 0; i < 3; ++i) add(i == 0 ? "IW_Col1" : i == 1 ? "IW_Col2" : "IW_Col3", o.userTitle[i], o.userColumn[i]);
  add("Pcs", riceMill ? "Bags" : "Pcs.", o.qtyAuto || riceMill);
  add("Pkg", "Packing", o.qtyAuto);
  add("Quantity", "Quantity", true);
  add("xRate", "Include Tax Rate", o.includeTax);
  add("PSFoot", "Per Sheet Foot", plywood);
  add("TFoot", "Total Foot", plywood, false);
  add("Rate", o.includeTax ? "Exclude Rate" : "Rate", true, !o.includeTax);
  add("Amount", "Amount", o.anyAddLess, false);
  add("TotalAdjust", "Total Adjustment", o.anyAddLess, !o.includeTax);
  add("Gross", "Gross", c.taxMode != "NONE", false);
  // A union territory keeps its UTGST in the SGST columns.
  auto ut = [&c](std::string caption) {
    if (c.utState && caption.rfind("SGST", 0) == 0) caption.replace(0, 4, "UTGST");
    return caption;
  };
  add("IGSTRt", tax.IGSTRateCaption, tax.IGST, tax.RatesEditable);
  add("IGSTAmt", tax.IGSTAmtCaption, tax.IGST, false);
  add("CGSTRt", tax.CGSTRateCaption, tax.CGST, tax.RatesEditable);
  add("CGSTAmt", tax.CGSTAmtCaption, tax.CGST, false);
  add("SGSTRt", ut(tax.SGSTRateCaption), tax.SGST, tax.RatesEditable);
  add("SGSTAmt", ut(tax.SGSTAmtCaption), tax.SGST, false);
  add("CessRt", "Cess Rate", tax.Cess);
  add("CessAmt", "Cess Amt.", tax.Cess, false);
  add("ACessRt", "A.Cess Rate", tax.ACess);
  add("ACessAmt", "A.Cess Amt.", tax.ACess, false);
  add("TCSRt", "TCS Rate", c.tcsShown);
  add("TCSAmt", "TCS Amount", c.tcsShown, false);
  add("Net", "Net Amount", true, false);
  return cols;
}

void SetSaleNewBillDefaults(TDataSet& main, const TSaleNewBill& b) {
  main.FieldByName("Flag").SetAsString(b.flag);
  main.FieldByName("FirmID").SetAsInteger(b.firmID);
  main.FieldByName("FinYearID").SetAsInteger(b.finYearID);
  main.FieldByName("BillDate").SetAsDate(b.billDate);
  main.FieldByName("DrCr").SetAsString("Debit");
  main.FieldByName("IsRevCharge").SetAsString("No");
  main.FieldByName("IseComm").SetAsString("No");
  if (b.bookID > 0) main.FieldByName("BookID").SetAsInteger(b.bookID);
  main.FieldByName("cStateID").SetAsString(b.firmStateID);
  main.FieldByName("IsDAdd").SetAsString("No");
  main.FieldByName("TCSOn").SetAsString("N");
  main.FieldByName("IsSelect").SetAsInteger(0);
  main.FieldByName("EntryMode").SetAsString(EntryModeOfTaxMode(b.taxMode));
  const TLastSelection last = ReadLastSelection(b.lastIniPath, SaleLastSelectionSection(b.flag), b.taxMode);
  if (!last.drCr.empty()) main.FieldByName("DrCr").SetAsString(last.drCr);
  if (!last.invTypeID.empty()) main.FieldByName("InvTypeID").SetAsString(last.invTypeID);
  if (b.taxMode == "NONE") main.FieldByName("InvTypeID").SetAsString("EXE");
  if (b.vatOnNonGstGoods) main.FieldByName("VATType").SetAsString("Tax");
}

QDate SaleDefaultBillDate(const QDate& today, const QDate& finYearEnd) {
  if (!finYearEnd.isValid()) return today;
  return today < finYearEnd ? today : finYearEnd;
}

std::string SaleLinesEntryRefusal(TDataSet& main) {
  if (!main.Active() || main.State() == TDataSetState::dsInactive) return kSelectPartyFirst;
  if (main.FieldByName("PartyID").AsInteger() <= 0) return kSelectPartyFirst;
  if (main.FieldByName("InvTypeID").AsString().empty()) return kSelectInvoiceTypeFirst;
  return {};
}

}  // namespace tarn
