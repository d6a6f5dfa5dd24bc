/*
 * Supplies a purchase bill, or a purchase return when the flag is "R", with its queries, grid
 * columns, defaults and refusals. The firm's setting rows are read once into TPurchaseFirmOptions,
 * which PurchaseGridColumns then uses with the bill's entry mode and invoice type to choose the
 * line columns. The checks work on plain case structs filled by the caller and return the first
 * message that applies, or empty text. PurchaseInvTypeRefusal is meant to run before
 * PurchasePostRefusal, which takes its answer and places it among its own checks. Nothing is kept
 * between calls.
 */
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
const char* const kCGSTIntraStateOnly = "SGST/CGST Input Tax can be claim only if Intra-State Purchase";
const char* const kInvoiceTypeIGSTRequire = "Invoice Type IGST Require";
const char* const kAdjustmentAccountAdd = "Adjustment A/c. Require (Add)";
const char* const kAdjustmentAccountLess = "Adjustment A/c. Require (Less)";
const char* const kSpaceInInvoiceNo = "Space found in Invoice No., please remove space";

namespace {

// The match is exact and case-sensitive, so an empty code matches none of the lists used below;
// the callers deal with an empty invoice type themselves.
bool OneOf(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

}  // namespace

// Only "R" selects the return; any other flag, an empty one included, is treated as a purchase
// here and in the two functions below.
std::string PurchaseBookHeadCode(const std::string& flag) { return flag == "R" ? "PRET" : "PURC"; }
std::string PurchaseLastSelectionSection(const std::string& flag) {
  return flag == "R" ? "Purchase_Return" : "Purchase";
}
std::string PurchaseCaption(const std::string& flag) { return flag == "R" ? "Purchase Return" : "Purchase"; }

// The s. and b. prefixes rely on the aliases BillListSQL gives the bill table and the book table,
// so a change of alias there breaks this list.
void SetPurchaseListSQL(TQuery& q) {
  q.SetSQL(BillListSQL("trn_Purc", std::string("s.mainID, s.IsLock, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate, ") +
                                       kListPartyName +
                                       ", s.Amount, s.Gross, s.CGST, s.SGST, s.IGST, s.Net, b.Description AS BookName, " +
                                       kListGstColumns + ", s.TotalAdjust, s.Cess, s.TCS, " + kListVatColumns +
                                       ", s.VATAdd, s.VATLess, s.EntryMode, s.BillNo"));
}

void SetPurchaseMainSQL(TQuery& q) {
  q.SetSQL("SELECT * FROM trn_Purc WHERE mainID = :mainID");
  q.SetUpdateTable("trn_Purc");
}

// The fields from ItemID to Net1 are the grid's and come first, with the goods fields in the order
// of kPurchaseGoodsColumns; the rest are stored with the line but have no grid column. ParentID
// holds the bill's mainID, and sorting by the line's own mainID gives the same order at each
// opening.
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

// Items of a pure service type are left out by the ItemTypeID filter. mainID after ItemName
// settles the order of items that share a name.
void SetPurchaseItemSQL(TQuery& q) {
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, PurcRate, PurcUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, IsTCS, SectionID, ItemTypeID, ItemDesi,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID AND ItemTypeID IN ('Goods', 'Service with Goods')"
      " ORDER BY ItemName, mainID");
}

void SetPurchaseInvTypeSQL(TQuery& q) { SetSaleInvTypeSQL(q, "P"); }

void SetPurchaseAccountSQL(TQuery& q) {
  q.SetSQL("SELECT mainID, PartyName FROM mst_Party WHERE FirmID = :FirmID ORDER BY PartyName, mainID");
}

void SetPurchaseFirmSQL(TQuery& qFirm, TQuery& qFirm0, TQuery& qInOut, TQuery& qFirm5) {
  // The sale bill's three rows, and the purchase heads of mst_Firm3.
  SetSaleFirmSQL(qFirm0, qInOut, qFirm5);
  qFirm.SetSQL("SELECT * FROM mst_Firm3 WHERE FirmID = :FirmID");
  qFirm.SetUpdateMode(TUpdateMode::umMemoryOnly);
}

TPurchaseFirmOptions PurchaseFirmOptionsOf(TDataSet& firm3, TDataSet& firm, TDataSet& inOut, TDataSet& firm5) {
  TPurchaseFirmOptions o;
  o.anyAddLess = AnyAddLess(firm3);
  // One "Yes" among the ten fields is enough; once it is found the remaining fields are no longer
  // read.
  for (const char* f : {"ExMasYN1", "ExMasYN2", "ExMasYN3", "ExMasYN4", "ExDateYN1", "ExDateYN2", "ExOthYN1",
                        "ExOthYN2", "ExOthYN3", "ExOthYN4"})
    o.headerExtra = o.headerExtra || RowYes(firm3, f);
  o.transport = RowYes(firm, "IsTransport");
  o.eComm = RowYes(firm, "IseComm");
  o.agent = RowYes(inOut, "IsAgent");
  o.purAdd = RowYes(inOut, "IsPurAdd");
  o.purLess = RowYes(inOut, "IsPurLess");
  o.lineRound = RowText(inOut, "I_IsRound");
  o.billRound = RowText(inOut, "P_IsRound");
  const std::string type = RowText(inOut, "P_RoundType");
  // An empty setting means type 1, but text that does not start with a number becomes 0, because
  // atoi gives 0 for it.
  o.roundType = type.empty() ? 1 : std::atoi(type.c_str());
  ReadUserColumns(inOut, "IW_PIsReq", "IW_PTitle", o.userColumn, o.userTitle);
  o.subStock = RowYes(firm5, "IsSubStock");
  o.subStockName = RowText(firm5, "SubStockName");
  o.subStockName2 = RowText(firm5, "SubStockName2");
  o.negStock = RowText(firm5, "NegStock");
  const std::string on = RowText(firm5, "ALOn_PU");
  // An empty setting keeps the struct's default of "Gross".
  if (!on.empty()) o.adjustOn = on;
  return o;
}

namespace {

// The hidden columns are the ones a firm or bill may do without; PurchaseGridColumns decides on
// them by field name, so a field renamed here must be renamed there too.
constexpr TColumnDef kPurchaseGoodsColumns[] = {
    {.field = "ItemID", .caption = "Goods/Services Name", .width = TWidth::Description},
    // The firm's sub-stock levels and its own columns, headed by its names and titles.
    {.field = "SubStock1", .hidden = true},
    {.field = "SubStock2", .hidden = true},
    {.field = "IW_Col1", .hidden = true},
    {.field = "IW_Col2", .hidden = true},
    {.field = "IW_Col3", .hidden = true},
    {.field = "Bags", .caption = "Bags", .format = kWhole, .hidden = true},
    {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
    {.field = "Rate", .caption = "Rate", .format = kRate},
    {.field = "Amount", .caption = "Amount", .format = kMoney, .hidden = true},
    {.field = "TotalAdjust", .caption = "Total Adjustment", .format = kMoney, .hidden = true},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CDuty", .caption = "Custom Duty", .format = kMoney, .hidden = true},
};
constexpr TColumnDef kPurchaseNetColumns[] = {
    {.field = "Net", .caption = "Net Amount", .format = kMoney},
    {.field = "Net1", .caption = "Agency Net Amt.", .format = kMoney, .hidden = true},
};

}  // namespace

// The order of the blocks is the order of the columns in the grid: goods, tax, the cess blocks,
// then the net amounts.
std::vector<TColumnDef> PurchaseLineColumns() {
  return JoinColumns(
      {kPurchaseGoodsColumns, kTaxLineColumns, kCessLineColumns, kACessTCSLineColumns, kPurchaseNetColumns});
}

std::vector<TLineColumn> PurchaseGridColumns(const TPurchaseGridContext& c, const TTaxColumns& tax) {
  const TPurchaseFirmOptions& o = c.options;
  // Both conditions are needed: an "IMP" bill whose entry mode is not "G" gets the ordinary
  // columns. For an import, Amount becomes "Party Net Amt.", Gross becomes "Assessable Value",
  // CDuty appears, TotalAdjust goes, and Net1 takes the place of Net.
  const bool import = c.entryMode == "G" && c.invType == "IMP";
  std::vector<TLineColumn> cols = LineColumnsOf(PurchaseLineColumns());
  // A sub-stock level needs both the bill's switch and a name from the firm, since the name is its
  // only heading.
  SayColumn(cols, "SubStock1", c.useSubStock && !o.subStockName.empty(), true, o.subStockName.c_str());
  SayColumn(cols, "SubStock2", c.useSubStock && !o.subStockName2.empty(), true, o.subStockName2.c_str());
  const char* user[] = {"IW_Col1", "IW_Col2", "IW_Col3"};
  for (int i = 0; i < 3; ++i) SayColumn(cols, user[i], o.userColumn[i], true, o.userTitle[i].c_str());
  SayColumn(cols, "Bags", c.riceMill);
  SayColumn(cols, "Amount", o.anyAddLess || import, true, import ? "Party Net Amt." : "Amount");
  SayColumn(cols, "TotalAdjust", o.anyAddLess && !import, false);
  SayColumn(cols, "Gross", c.taxMode != "NONE", true, import ? "Assessable Value" : "Gross");
  SayColumn(cols, "CDuty", import);
  SayTaxColumns(cols, tax, c.utState, c.tcsShown, true, "Cess Amt.");
  SayColumn(cols, "Net", !import, false);
  SayColumn(cols, "Net1", import, false);
  return cols;
}

void SetPurchaseNewBillDefaults(TDataSet& main, const TPurchaseNewBill& b) {
  SetBillHeadDefaults(main, b);
  main.FieldByName("IsLock").SetAsFloat(0);
  main.FieldByName("TDSJVID").SetAsInteger(0);
  // This comes after the defaults, so a remembered selection stands over any default it also sets.
  // The flag picks the section, which keeps purchases and returns apart.
  SetBillLastSelection(main, b, PurchaseLastSelectionSection(b.flag));
}

std::string PurchaseEntryModeForInvType(const std::string& entryMode, const std::string& invType,
                                        const std::string& taxMode, bool vatOnNonGstGoods) {
  // Without the option the mode passes through unchanged. With it, the old entryMode plays no
  // part: the result depends only on the new invoice type and the tax mode.
  if (!vatOnNonGstGoods) return entryMode;
  // Another type chosen after a VAT type takes the bill back to the mode in force instead of leaving it
  // "V": a GST bill kept as a VAT entry would drop out of the GST returns, which read only "G" bills.
  if (IsVatTypeInvoice(invType)) return "V";
  return EntryModeOfTaxMode(taxMode);
}

bool ListRowOfOtherMode(const std::string& entryMode, const std::string& taxMode, bool vatOnNonGstGoods) {
  // GST and VAT entries are both current in this case, so comparing letters would wrongly grey the
  // VAT ones.
  if (taxMode == "GST" && vatOnNonGstGoods) return false;
  return entryMode != EntryModeOfTaxMode(taxMode);
}

// For a firm in state 24, a "GST" bill from a registered supplier in state 27 gets
// kCGSTIntraStateOnly, and an "IGST" bill from one in state 24 gets kIGSTOutOfStateOnly. If the
// supplier in state 24 has tax type "IGST", "IGST" passes and "GST" gets kInvoiceTypeIGSTRequire.
std::string PurchaseInvTypeRefusal(const TPurchaseInvTypeCase& c) {
  if (c.taxMode != "GST") return {};
  const std::string& t = c.invType;
  // This stands before the test for an empty state, so an unregistered supplier is refused these
  // types even when its state is unknown. A cash party is exempt, as it has no registration to
  // compare.
  if (!c.cashParty && c.partyRegTypeID == "UE" && OneOf(t, {"GST", "IGST", "GSTE", "IGSTE"}))
    return kUnregisteredPartyURDOnly;
  if (c.partyStateID.empty()) return {};
  const bool igstParty = !c.cashParty && c.partyTaxType == "IGST";
  const bool sameState = TwoCharStateCode(c.partyStateID) == TwoCharStateCode(c.firmStateID);
  // An "IGST" party of the firm's state reverses the state rule. Of another state it is held to the
  // rule of every party, as the law gives it: its supply is inter-state and bears IGST, never CGST and
  // SGST (the rule reversed there too would refuse its IGST and take CGST and SGST).
  if (OneOf(t, {"IGST", "IGSTE", "EXP", "ZERO", "WEXP", "SEZ", "WSEZ", "IMP"})) {
    if (igstParty) return {};
    return sameState ? kIGSTOutOfStateOnly : "";
  }
  // These types, and a type not yet chosen, are not tied to a state. Whatever is left, "GST" and
  // "GSTE" among them, is held to the intra-state rule below.
  if (t.empty() || OneOf(t, {"EXE", "NGST", "VAT", "OGS", "OGSC"})) return {};
  if (igstParty && sameState) return kInvoiceTypeIGSTRequire;
  return sameState ? "" : kCGSTIntraStateOnly;
}

std::string PurchasePostRefusal(const TPurchasePostCase& c, const std::string& invoiceTypeRefusal) {
  if (std::string m = SaleYearDateRefusal(c.billDate, c.finYearStart, c.finYearEnd, kInvalidPurchaseDate); !m.empty())
    return m;
  if (!c.hasLines) return kItemDetailMissing;
  if (!invoiceTypeRefusal.empty()) return invoiceTypeRefusal;
  if (std::string m = SaleTaxModeDateRefusal(c.billDate, c.taxMode, c.vatOnNonGstGoods); !m.empty()) return m;
  // Returns skip the duplicate check, in line with PurchaseDuplicateCount, which counts only rows
  // flagged 'P'.
  if (c.flag == "P" && c.duplicates > 0) return kDuplicateBillNo;
  // An amount blocks the bill only while its field is shown, so the user is not asked for an
  // account that cannot be seen; the deduction follows the same rule.
  if (c.additionShown && c.vatAdd > 0 && c.aPartyID == 0) return kAdjustmentAccountAdd;
  if (c.deductionShown && c.vatLess > 0 && c.lPartyID == 0) return kAdjustmentAccountLess;
  // A space in any position is refused, leading and trailing ones included.
  if (c.billNo1.find(' ') != std::string::npos) return kSpaceInInvoiceNo;
  return {};
}

// The supplier is part of the key, so number 12 from two suppliers is no duplicate, while the same
// number twice from one supplier in the same book and year is. Leaving out excludeID keeps a
// stored bill from counting itself when it is saved again.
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

// The order decides which message shows when several locks apply: audit, TDS journal, self
// invoice, then the sale's own rules on the base part of the case.
std::string PurchaseEditRefusal(const TPurchaseEditCase& c) {
  if (c.isAudit > 0) return kAuditedNoModify;
  if (c.tdsJVID > 0) return kTDSJournalNoEdit;
  if (c.isLock == 1) return kSelfBillNoEdit;
  return SaleEditRefusal(c);
}

// A TDS journal does not block the delete as it blocks an edit, because DeleteTDSJournal can
// remove it along with the bill.
std::string PurchaseDeleteRefusal(long long isAudit, double isLock, double adjAmt) {
  if (isAudit > 0) return kAuditedNoDelete;
  if (isLock == 1) return kSelfBillNoDelete;
  return SaleDeleteRefusal(isAudit, adjAmt);
}

void DeleteTDSJournal(TConnection& data, long long tdsJVID) {
  // 0 marks a bill without a journal, the value SetPurchaseNewBillDefaults gives, so nothing is
  // sent to the database. No transaction is opened here; the caller must have one running on this
  // connection for the bill and its journal to go together.
  if (tdsJVID <= 0) return;
  // Its lines and adjustments go with it (the file's relations cascade).
  data.Execute("DELETE FROM trn_Jrnl WHERE mainID = :id", {{":id", TValue{tdsJVID}}});
}

}  // namespace tarn
