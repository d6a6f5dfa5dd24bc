/*
 * Builds the queries, serial numbers, taxes and save checks for one-line income bills kept in
 * trn_OOS, holding no state between calls. The SQL setters only put text into a query; binding the
 * parameters and opening it is left to the caller. Numbering works on the integer BillNo1, and the
 * "OOS-n" text is derived from it. The duplicate count is read from the database separately and
 * handed to the save check as a plain number, so that check never touches a connection.
 */
#include "documents/OtherOutwardSupplyRules.h"

#include "documents/BillNumbering.h"
#include "documents/LineTax.h"
#include "documents/SaleBillRules.h"
#include "framework/GeneralFunction.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kCashPartyRequire = "Cash Party Require";

namespace {

// Reads a scalar result as an integer: a double is cut toward zero, and anything else, null
// included, gives 0. NextOtherOutwardNo relies on that 0, because MAX over no rows is null and the
// first serial must be 1.
long long Count(const TValue& v) {
  if (const auto* n = std::get_if<long long>(&v)) return *n;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
  return 0;
}

}  // namespace

// The dates are compared as eight-digit text in year, month, day order, so text order equals date
// order and both ends are included. The left joins keep a bill in the list when one of its
// accounts is not found.
void SetOtherOutwardListSQL(TQuery& q) {
  q.SetSQL(
      "SELECT o.mainID, o.InvTypeID, o.CategoryID, c.PartyName AS CreditParty, d.PartyName AS DebitParty,"
      " o.BillNo, o.BillNo1, o.BillDate, o.Description, o.GSTRate, o.Gross, o.CGST, o.SGST, o.IGST, o.Cess, o.Net"
      " FROM (trn_OOS o LEFT JOIN mst_Party c ON c.mainID = o.CreditID) LEFT JOIN mst_Party d ON d.mainID = o.DebitID"
      " WHERE o.FirmID = :FirmID AND o.FinYearID = :FinYearID"
      " AND strftime('%Y%m%d', o.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY o.BillDate, o.BillNo, o.mainID");
}

void SetOtherOutwardMainSQL(TQuery& q) {
  q.SetSQL("SELECT * FROM trn_OOS WHERE mainID = :mainID");
  q.SetUpdateTable("trn_OOS");
}

// The rate comes from the mst_EffParty row with the latest WEF. The EXISTS drops accounts with no
// such row, which would otherwise be offered with a null rate.
void SetIncomeAccountSQL(TQuery& q, const std::string& groupIDs1, const std::string& groupIDs2,
                         const std::string& groupIDs3) {
  q.SetSQL(
      "SELECT p.mainID, p.PartyName,"
      " (SELECT e.GSTRate FROM mst_EffParty e WHERE e.ParentID = p.mainID ORDER BY e.WEF DESC LIMIT 1) AS GSTRate"
      " FROM mst_Party p WHERE p.PartyGroupID IN (" + IntegerList(IntegerList(groupIDs1, groupIDs2), groupIDs3) + ")"
      " AND EXISTS (SELECT 1 FROM mst_EffParty e WHERE e.ParentID = p.mainID)"
      " ORDER BY p.PartyName, p.mainID");
}

void SetOtherOutwardInvTypeSQL(TQuery& q, bool composition) {
  q.SetSQL(std::string("SELECT Code, Name FROM mst_InvType WHERE Type = 'O' AND Flag = 'S' AND Code ") +
           (composition ? "=" : "<>") + " 'BOS' ORDER BY Name");
}

void SetCashPartySQL(TQuery& q) {
  q.SetSQL(
      "SELECT p.mainID, p.PartyName, p.StateID, st.StateName, r.Name AS RegType"
      " FROM (mst_ExParty p LEFT JOIN mst_State st ON st.mainID = p.StateID) LEFT JOIN mst_RegType r ON r.Code = p.RegTypeID"
      " WHERE p.FirmID = :FirmID ORDER BY p.PartyName");
}

std::string OtherOutwardBillNo(long long billNo1) { return "OOS-" + std::to_string(billNo1); }

long long NextOtherOutwardNo(TConnection& data, long long firmID, long long finYearID) {
  return Count(data.Scalar("SELECT MAX(BillNo1) FROM trn_OOS WHERE FinYearID = :y AND FirmID = :f",
                           {{":y", TValue{finYearID}}, {":f", TValue{firmID}}})) +
         1;
}

long long OtherOutwardDuplicates(TConnection& data, long long billNo1, long long firmID, long long finYearID,
                                 long long mainID) {
  return Count(data.Scalar(
      "SELECT COUNT(*) FROM trn_OOS WHERE BillNo1 = :n AND FirmID = :f AND FinYearID = :y AND mainID <> :id",
      {{":n", TValue{billNo1}}, {":f", TValue{firmID}}, {":y", TValue{finYearID}}, {":id", TValue{mainID}}}));
}

TOutwardSupplyTax OtherOutwardTax(const std::string& invType, double gross, double rate,
                                  const std::string& roundOption) {
  TOutwardSupplyTax t;
  if (invType == "IGST") {
    t.igst = TaxOnBase(roundOption, gross, rate);
  } else if (invType == "GST") {
    // 0.005 is half of one percent: 1000 at 18 gives 1000 x 18 x 0.005 = 90. The state tax copies
    // the central one, so the two are equal after rounding.
    t.cgst = TaxOnBase(roundOption, gross, rate, 0.005L);
    t.sgst = t.cgst;
  }
  // Adds the taxes already rounded, so the net agrees with the stored parts: 1010 at 5 with
  // raising gives 1010 + 26 + 26 = 1062.
  t.net = R2(static_cast<long double>(gross) + t.cgst + t.sgst + t.igst);
  return t;
}

TOutwardSupplyStart OtherOutwardStart(bool composition) {
  return composition ? TOutwardSupplyStart{"BOS", "C"} : TOutwardSupplyStart{"GST", "S"};
}

// True when both sides hold or neither does, so each code is offered to exactly one kind of firm.
bool OtherOutwardInvTypeOffered(const std::string& code, bool composition) { return (code == "BOS") == composition; }

bool OtherOutwardCategoryFixed(const std::string& invType) { return invType == "IOS"; }

std::string OtherOutwardDateRefusal(const QDate& billDate, const QDate& yearStart, const QDate& yearEnd) {
  return SaleYearDateRefusal(billDate, yearStart, yearEnd);
}

std::string OtherOutwardSaveRefusal(const TOutwardSupplySave& s) {
  std::string refusal = OtherOutwardDateRefusal(s.billDate, s.yearStart, s.yearEnd);
  if (!refusal.empty()) return refusal;
  // Asked before the state rule, because for a cash customer the state tested there is the cash
  // party's.
  if (s.cashCustomer && s.exPartyID == 0) return kCashPartyRequire;
  TSaleStateCase state;
  state.firmStateID = s.firmStateID;
  state.invType = s.invType;
  state.cashParty = s.cashCustomer;
  state.partyStateID = s.partyStateID;
  state.partyTaxType = s.partyTaxType;
  state.rule = TStateRuleOf::OtherSupply;
  refusal = SaleStateRuleRefusal(state);
  if (!refusal.empty()) return refusal;
  if (s.duplicates > 0) return kDuplicateBillNo;
  return {};
}

}  // namespace tarn
