#include "documents/PurchaseBillRules.h"

#include <cstdlib>
#include <initializer_list>

#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SalePartyRules.h"

namespace tarn {

const char* const kInvalidPurchaseDate = "Invalid Purchase Date";
const char* const kUnregisteredPartyURDOnly =
    "Selected Party is Unregister, You can select only URD Purchase Invoice Type";
const char* const kIGSTOutOfStateOnly = "IGST Input Tax can be claim only if Out of State Purchase";
const char* const kInvoiceTypeGSTRequire = "Invoice Type GST Require";
const char* const kCGSTIntraStateOnly = "SGST/CGST Input Tax can be claim only if Intra-State Purchase";
const char* const kInvoiceTypeIGSTRequire = "Invoice Type IGST Require";
const char* const kAdjustmentAccountAdd = "Adjustment A/c. Require (Add)";
const char* const kAdjustmentAccountLess = "Adjustment A/c. Require (Less)";
const char* const kSpaceInInvoiceNo = "Space found in Invoice No., please remove space";
const char* const kTDSJournalNoEdit = "Once TDS Journal Generated Against This Transaction, You Can Not Edit";
const char* const kSelfBillNoEdit = "Reverse Charge Self Bill Generated Against This Transaction, You Can Not Edit";
const char* const kSelfBillNoDelete =
    "Reverse Charge Self Bill Generated Against This Transaction, You Can Not Delete";

namespace {

std::string Text(TDataSet& ds, const char* field) {
  if (!ds.Active() || ds.IsEmpty()) return {};
  TField* f = ds.FindField(field);
  return f ? f->AsString() : std::string{};
}
bool Yes(TDataSet& ds, const char* field) { return Text(ds, field) == "Yes"; }

bool OneOf(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

}  // namespace

std::string PurchaseBookHeadCode(const std::string& flag) { return flag == "R" ? "PRET" : "PURC"; }
std::string PurchaseLastSelectionSection(const std::string& flag) {
  return flag == "R" ? "Purchase_Return" : "Purchase";
}
std::string PurchaseCaption(const std::string& flag) { return flag == "R" ? "Purchase Return" : "Purchase"; }

void SetPurchaseListSQL(TQuery& q) {
  q.SetSQL(
      "SELECT s.mainID, s.IsLock, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate,"
      " CASE WHEN IFNULL(s.cParty,'') <> '' THEN s.cParty ELSE p.PartyName END AS PartyName,"
      " s.Amount, s.Gross, s.CGST, s.SGST, s.IGST, s.Net, b.Description AS BookName,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.CGST END AS iCGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.SGST END AS iSGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.IGST END AS iIGST,"
      " s.TotalAdjust, s.Cess, s.TCS,"
      " CASE WHEN s.EntryMode = 'V' THEN s.CGST ELSE 0 END AS iVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.SGST ELSE 0 END AS iAVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.IGST ELSE 0 END AS iCST,"
      " s.VATAdd, s.VATLess, s.EntryMode, s.BillNo"
      " FROM (trn_Purc s LEFT JOIN mst_Party p ON p.mainID = s.PartyID)"
      " LEFT JOIN mst_Book b ON b.mainID = s.BookID"
      " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID AND s.Flag = :Flag"
      " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY s.BillDate, s.BillNo, s.mainID");
}

void SetPurchaseMainSQL(TQuery& q) {
  q.SetSQL("SELECT * FROM trn_Purc WHERE mainID = :mainID");
  q.SetUpdateTable("trn_Purc");
}

void SetPurchaseDetailSQL(TQuery& q) {
  q.SetSQL(
      "SELECT ItemID, SubStock1, SubStock2, IW_Col1, IW_Col2, IW_Col3, Bags, Quantity, Rate, Amount, TotalAdjust,"
      " Gross, CDuty, IGSTRt, IGSTAmt, CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, ACessRt, ACessAmt,"
      " TCSRt, TCSAmt, Net, Net1,"
      " mainID, ParentID, SrNo, AddPer1, AddPer2, AddPer3, AddPer4, AddPer5, AddPer6, Add1, Add2, Add3, Add4, Add5,"
      " Add6, LessPer1, LessPer2, Less1, Less2, ExMasID1, ExMasID2, ExMasID3, ExMasID4, ExDate1, ExDate2,"
      " ExOth1, ExOth2, ExOth3, ExOth4"
      " FROM trn_PurcDetail WHERE ParentID = :ParentID ORDER BY mainID");
  q.SetUpdateTable("trn_PurcDetail");
}

void SetPurchaseItemSQL(TQuery& q) {
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, PurcRate, PurcUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, IsTCS, SectionID, ItemTypeID,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID AND ItemTypeID IN ('Goods', 'Service with Goods')"
      " ORDER BY ItemName, mainID");
}

void SetPurchaseInvTypeSQL(TQuery& q) {
  q.SetSQL(
      "SELECT Code, Name FROM mst_InvType WHERE Type = 'P' AND (Flag = :Flag1 OR Flag = :Flag2) ORDER BY rowid");
}

void SetPurchaseAccountSQL(TQuery& q) {
  q.SetSQL("SELECT mainID, PartyName FROM mst_Party WHERE FirmID = :FirmID ORDER BY PartyName, mainID");
}

void SetPurchaseFirmSQL(TQuery& qFirm, TQuery& qFirm0, TQuery& qInOut, TQuery& qFirm5) {
  qFirm.SetSQL("SELECT * FROM mst_Firm3 WHERE FirmID = :FirmID");
  qFirm0.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  qFirm5.SetSQL("SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) q->SetUpdateMode(TUpdateMode::umMemoryOnly);
}

TPurchaseFirmOptions PurchaseFirmOptionsOf(TDataSet& firm3, TDataSet& firm, TDataSet& inOut, TDataSet& firm5) {
  TPurchaseFirmOptions o;
  for (const char* f : {"IsAdd1", "IsAdd2", "IsAdd3", "IsAdd4", "IsAdd5", "IsAdd6", "IsLess1", "IsLess2"})
    o.anyAddLess = o.anyAddLess || Yes(firm3, f);
  for (const char* f : {"ExMasYN1", "ExMasYN2", "ExMasYN3", "ExMasYN4", "ExDateYN1", "ExDateYN2", "ExOthYN1",
                        "ExOthYN2", "ExOthYN3", "ExOthYN4"})
    o.headerExtra = o.headerExtra || Yes(firm3, f);
  o.transport = Yes(firm, "IsTransport");
  o.eComm = Yes(firm, "IseComm");
  o.agent = Yes(inOut, "IsAgent");
  o.purAdd = Yes(inOut, "IsPurAdd");
  o.purLess = Yes(inOut, "IsPurLess");
  o.lineRound = Text(inOut, "I_IsRound");
  o.billRound = Text(inOut, "P_IsRound");
  const std::string type = Text(inOut, "P_RoundType");
  o.roundType = type.empty() ? 1 : std::atoi(type.c_str());
  const char* req[] = {"IW_PIsReq1", "IW_PIsReq2", "IW_PIsReq3"};
  const char* title[] = {"IW_PTitle1", "IW_PTitle2", "IW_PTitle3"};
  for (int i = 0; i < 3; ++i) {
    o.userColumn[i] = Yes(inOut, req[i]);
    o.userTitle[i] = Text(inOut, title[i]);
  }
  o.subStock = Yes(firm5, "IsSubStock");
  o.subStockName = Text(firm5, "SubStockName");
  o.subStockName2 = Text(firm5, "SubStockName2");
  o.negStock = Text(firm5, "NegStock");
  const std::string on = Text(firm5, "ALOn_PU");
  if (!on.empty()) o.adjustOn = on;
  return o;
}

std::vector<TSaleColumn> PurchaseGridColumns(const TPurchaseGridContext& c, const TTaxColumns& tax) {
  const TPurchaseFirmOptions& o = c.options;
  const bool import = c.entryMode == "G" && c.invType == "IMP";
  std::vector<TSaleColumn> cols;
  auto add = [&cols](const char* field, std::string caption, bool visible, bool editable = true) {
    cols.push_back({field, std::move(caption), visible, editable});
  };
  add("ItemID", "Goods/Services Name", true);
  add("SubStock1", o.subStockName, c.useSubStock && !o.subStockName.empty());
  add("SubStock2", o.subStockName2, c.useSubStock && !o.subStockName2.empty());
  const char* user[] = {"IW_Col1", "IW_Col2", "IW_Col3"};
  for (int i = 0; i < 3; ++i) add(user[i], o.userTitle[i], o.userColumn[i]);
  add("Bags", "Bags", c.riceMill);
  add("Quantity", "Quantity", true);
  add("Rate", "Rate", true);
  add("Amount", import ? "Party Net Amt." : "Amount", o.anyAddLess || import);
  add("TotalAdjust", "Total Adjustment", o.anyAddLess && !import, false);
  add("Gross", import ? "Assessable Value" : "Gross", c.taxMode != "NONE");
  add("CDuty", "Custom Duty", import);
  // A union territory keeps its UTGST in the SGST columns.
  auto ut = [&c](std::string caption) {
    if (c.utState && caption.rfind("SGST", 0) == 0) caption.replace(0, 4, "UTGST");
    return caption;
  };
  add("IGSTRt", tax.IGSTRateCaption, tax.IGST, tax.RatesEditable);
  add("IGSTAmt", tax.IGSTAmtCaption, tax.IGST);
  add("CGSTRt", tax.CGSTRateCaption, tax.CGST, tax.RatesEditable);
  add("CGSTAmt", tax.CGSTAmtCaption, tax.CGST);
  add("SGSTRt", ut(tax.SGSTRateCaption), tax.SGST, tax.RatesEditable);
  add("SGSTAmt", ut(tax.SGSTAmtCaption), tax.SGST);
  add("CessRt", "Cess Rate", tax.Cess);
  add("CessAmt", "Cess Amt.", tax.Cess, false);
  add("ACessRt", "A.Cess Rate", tax.ACess);
  add("ACessAmt", "A.Cess Amt.", tax.ACess, false);
  add("TCSRt", "TCS Rate", c.tcsShown);
  add("TCSAmt", "TCS Amount", c.tcsShown);
  add("Net", "Net Amount", !import, false);
  add("Net1", "Agency Net Amt.", import, false);
  return cols;
}

void SetPurchaseNewBillDefaults(TDataSet& main, const TPurchaseNewBill& b) {
  main.FieldByName("Flag").SetAsString(b.flag);
  main.FieldByName("FirmID").SetAsInteger(b.firmID);
  main.FieldByName("FinYearID").SetAsInteger(b.finYearID);
  main.FieldByName("BillDate").SetAsDate(b.billDate);
  main.FieldByName("DrCr").SetAsString("Debit");
  main.FieldByName("IsRevCharge").SetAsString("No");
  main.FieldByName("IseComm").SetAsString("No");
  if (b.bookID > 0) main.FieldByName("BookID").SetAsInteger(b.bookID);
  main.FieldByName("cStateID").SetAsString(b.firmStateID);
  main.FieldByName("IsLock").SetAsFloat(0);
  main.FieldByName("TDSJVID").SetAsInteger(0);
  main.FieldByName("EntryMode").SetAsString(EntryModeOfTaxMode(b.taxMode));
  const TLastSelection last = ReadLastSelection(b.lastIniPath, PurchaseLastSelectionSection(b.flag), b.taxMode);
  if (!last.drCr.empty()) main.FieldByName("DrCr").SetAsString(last.drCr);
  if (!last.invTypeID.empty()) main.FieldByName("InvTypeID").SetAsString(last.invTypeID);
  if (b.taxMode == "NONE") main.FieldByName("InvTypeID").SetAsString("EXE");
}

std::string PurchaseEntryModeForInvType(const std::string& entryMode, const std::string& invType,
                                        const std::string& taxMode, bool vatOnNonGstGoods) {
  if (!vatOnNonGstGoods) return entryMode;
  if (IsVatTypeInvoice(invType)) return "V";
  return EntryModeOfTaxMode(taxMode);
}

bool ListRowOfOtherMode(const std::string& entryMode, const std::string& taxMode, bool vatOnNonGstGoods) {
  if (taxMode == "GST" && vatOnNonGstGoods) return false;
  return entryMode != EntryModeOfTaxMode(taxMode);
}

std::string PurchaseInvTypeRefusal(const TPurchaseInvTypeCase& c) {
  if (c.taxMode != "GST") return {};
  const std::string& t = c.invType;
  if (!c.cashParty && c.partyRegTypeID == "UE" && OneOf(t, {"GST", "IGST", "GSTE", "IGSTE"}))
    return kUnregisteredPartyURDOnly;
  if (c.partyStateID.empty()) return {};
  const bool igstParty = !c.cashParty && c.partyTaxType == "IGST";
  const bool sameState = TwoCharStateCode(c.partyStateID) == TwoCharStateCode(c.firmStateID);
  if (OneOf(t, {"IGST", "IGSTE", "EXP", "ZERO", "WEXP", "SEZ", "WSEZ", "IMP"})) {
    if (igstParty) return sameState ? "" : kInvoiceTypeGSTRequire;
    return sameState ? kIGSTOutOfStateOnly : "";
  }
  if (t.empty() || OneOf(t, {"EXE", "NGST", "VAT", "OGS", "OGSC"})) return {};
  if (igstParty) return sameState ? kInvoiceTypeIGSTRequire : "";
  return sameState ? "" : kCGSTIntraStateOnly;
}

std::string PurchasePostRefusal(const TPurchasePostCase& c, const std::string& invoiceTypeRefusal) {
  if (std::string m = SaleYearDateRefusal(c.billDate, c.finYearStart, c.finYearEnd, kInvalidPurchaseDate); !m.empty())
    return m;
  if (!c.hasLines) return kItemDetailMissing;
  if (!invoiceTypeRefusal.empty()) return invoiceTypeRefusal;
  if (std::string m = SaleTaxModeDateRefusal(c.billDate, c.taxMode, c.vatOnNonGstGoods); !m.empty()) return m;
  if (c.flag == "P" && c.duplicates > 0) return kDuplicateBillNo;
  if (c.additionShown && c.vatAdd > 0 && c.aPartyID == 0) return kAdjustmentAccountAdd;
  if (c.deductionShown && c.vatLess > 0 && c.lPartyID == 0) return kAdjustmentAccountLess;
  if (c.billNo1.find(' ') != std::string::npos) return kSpaceInInvoiceNo;
  return {};
}

long long PurchaseDuplicateCount(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                                 long long bookID, long long partyID, long long excludeID) {
  return ValueToInteger(data.Scalar(
      "SELECT Count(*) FROM trn_Purc WHERE BillNo1 = :BillNo1 AND FirmID = :FirmID AND FinYearID = :FinYearID"
      " AND BookID = :BookID AND Flag = 'P' AND mainID <> :mainID AND PartyID = :PartyID",
      {{":BillNo1", TValue{billNo1}},
       {":FirmID", TValue{firmID}},
       {":FinYearID", TValue{finYearID}},
       {":BookID", TValue{bookID}},
       {":mainID", TValue{excludeID}},
       {":PartyID", TValue{partyID}}}));
}

std::string PurchaseEditRefusal(const TPurchaseEditCase& c) {
  if (c.isAudit > 0) return kAuditedNoModify;
  if (c.tdsJVID > 0) return kTDSJournalNoEdit;
  if (c.isLock == 1) return kSelfBillNoEdit;
  if (c.formMainID > 0 && !c.openOnRecord) return kCanNotEditFromHere;
  if (std::string m = SaleTaxModeEditRefusal(c.taxMode, c.vatOnNonGstGoods, c.entryMode); !m.empty()) return m;
  if (c.adjAmt > 0) return kAdjustmentNoModify;
  return {};
}

std::string PurchaseDeleteRefusal(long long isAudit, double isLock, double adjAmt) {
  if (isAudit > 0) return kAuditedNoDelete;
  if (isLock == 1) return kSelfBillNoDelete;
  if (adjAmt > 0) return kAdjustmentNoDelete;
  return {};
}

void DeleteTDSJournal(TConnection& data, long long tdsJVID) {
  if (tdsJVID <= 0) return;
  // Its lines and adjustments go with it (the file's relations cascade).
  data.Execute("DELETE FROM trn_Jrnl WHERE mainID = :id", {{":id", TValue{tdsJVID}}});
}

}  // namespace tarn
