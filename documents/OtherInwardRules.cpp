/*
 * Decides whether an inward bill or line bears GST, works out the tax and names the first reason
 * to refuse a save, a change or a delete. These rules take plain values or case structs, and an
 * empty string from a refusal means that nothing stands in the way, so the caller decides how to
 * stop. InwardTaxEligible gives InwardTaxOf its eligible flag, and InwardStateRefusal fills the
 * stateRefusal that InwardBillRefusal ranks among its own checks. Other functions prepare account
 * and type choices, look for a used bill number and move trn_OIS bills into trn_OI and trn_OIDtl.
 */
#include "documents/OtherInwardRules.h"

#include <vector>

#include "documents/BillFormParts.h"
#include "documents/LineTax.h"
#include "documents/OtherOutwardSupplyRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SalePartyRules.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GeneralFunction.h"

namespace tarn {

const char* const kSelectTransporterFor = "Select Type As Transporter In Account Master for ";
const char* const kInvoiceTypeOrPartyInvalid = "Invoice Type or Party Invalid";
const char* const kOnlyTransporterEntry = "Onlt Transporter Entry Require";
const char* const kSureToImportBills = "Sure To Import ?";

bool InwardTaxEligible(const TInwardTaxCase& c) {
  // Collected tax is tested first, so "Yes" taxes a bill from a "TR" supplier too. Without it a
  // GTA line of the multi-line bill stops at the next test, even for an "RR" supplier.
  if (c.isCltd == "Yes") return true;
  if (c.gtaOnlyCollected && c.gtaAccount) return false;
  return c.supplierRegType == "RR";
}

TInwardTax InwardTaxOf(double gross, double rate, const std::string& invType, bool eligible,
                       const std::string& iIsRound) {
  TInwardTax t;
  if (!eligible) return t;
  if (invType == "IGST") {
    t.igst = TaxOnBase(iIsRound, gross, rate);
  } else if (invType == "GST") {
    // The factor 0.005 takes half the rate as a percentage: 1010 at 5 gives 1010 x 5 x 0.005 =
    // 25.25. SGST is copied from CGST, so rounding can't make the two halves differ.
    t.cgst = TaxOnBase(iIsRound, gross, rate, 0.005L);
    t.sgst = t.cgst;
  }
  return t;
}

std::string InwardStateRefusal(const std::string& invType, const std::string& supplierState, bool igstAccount,
                               const std::string& firmState) {
  TSaleStateCase c;
  c.rule = TStateRuleOf::OtherSupply;
  c.invType = invType;
  c.partyStateID = TwoCharStateCode(supplierState);
  // Both codes are brought to two characters before the comparison, so a stored "7" meets "07".
  c.firmStateID = TwoCharStateCode(firmState);
  c.partyTaxType = igstAccount ? "IGST" : "";
  return SaleStateRuleRefusal(c);
}

std::string InwardBillRefusal(const TInwardBillCase& c) {
  // Only whether the sale's check refuses matters here; its text gives way to the purchase bill's
  // message.
  if (!SaleYearDateRefusal(c.billDate, c.yearStart, c.yearEnd).empty()) return kInvalidPurchaseDate;
  if (c.cashSupplier && c.exPartyID == 0) return kCashPartyRequire;
  if (!c.stateRefusal.empty()) return c.stateRefusal;
  if (c.gtaAccount) {
    // A bill on the GTA account is tested for its supplier alone and may have no tax, because the
    // tax test belongs to the other accounts.
    if (c.supplierRegType != "TR") return kSelectTransporterFor + c.supplierName;
  } else if ((c.invType == "GST" || c.invType == "IGST") && c.taxSum == 0) {
    return kInvoiceTypeOrPartyInvalid;
  }
  return {};
}

std::string InwardLineRefusal(bool gtaLine, const std::string& supplierRegType, const std::string& supplierName) {
  if (gtaLine) return supplierRegType == "TR" ? std::string() : kSelectTransporterFor + supplierName;
  return supplierRegType == "TR" ? kOnlyTransporterEntry : "";
}

std::string InwardEditRefusal(const TInwardGuardCase& c) {
  if (c.isAudit > 0) return kAuditedNoModify;
  if (c.tdsJVID > 0) return kTDSJournalNoEdit;
  if (c.isLock == 1) return kSelfBillNoEdit;
  if (c.formMainID > 0 && !c.openOnRecord) return kCanNotEditFromHere;
  if (c.adjAmt > 0) return kAdjustmentNoModify;
  return {};
}

// A TDS journal doesn't stop a delete as it stops an edit, and an adjustment is named before the
// lock.
std::string InwardDeleteRefusal(const TInwardGuardCase& c) {
  if (c.isAudit > 0) return kAuditedNoDelete;
  if (c.adjAmt > 0) return kAdjustmentNoDelete;
  if (c.isLock == 1) return kSelfBillNoDelete;
  return {};
}

void ComputeInwardLine(TInwardLine& line, bool fromPercentages) {
  for (int i = 0; fromPercentages && i < 2; ++i) {
    if (line.addPer[i] > 0) line.add[i] = PercentOfBase(line.amount, line.addPer[i]);
    if (line.lessPer[i] > 0) line.less[i] = PercentOfBase(line.amount, line.lessPer[i]);
  }
  // The sums are made anew in both modes. Amount 1000 with additions 100 and 50 and deductions 25
  // and 30 gives totalAdjust 95 and gross 1095.
  line.totalAdjust = line.add[0] + line.add[1] - line.less[0] - line.less[1];
  line.gross = line.amount + line.totalAdjust;
}

void SetInwardAccountSQL(TQuery& q, bool lines) {
  const std::string expenses = GroupIDs_1_4_11 + "," + GroupIDs_29 + ",46,47," + GroupIDs_6;
  const std::string more = lines ? GroupIDs_25_26_43 + "," + CashGroupIDs : std::string();
  // The EXISTS leaves out accounts without a row in mst_EffParty, so a listed account has a row to
  // take GSTRate from. The mainID at the end of the order keeps accounts of the same name in a
  // fixed sequence.
  q.SetSQL(
      "SELECT p.mainID, p.PartyName, p.PartyGroupID,"
      " (SELECT e.GSTRate FROM mst_EffParty e WHERE e.ParentID = p.mainID ORDER BY e.WEF DESC LIMIT 1) AS GSTRate"
      " FROM mst_Party p WHERE p.PartyGroupID IN (" + IntegerList(expenses, more) + ")"
      " AND EXISTS (SELECT 1 FROM mst_EffParty e WHERE e.ParentID = p.mainID) ORDER BY p.PartyName, p.mainID");
}

std::vector<std::pair<std::string, TValue>> InwardInvTypeChoices(TQuery& types, bool composition) {
  std::vector<std::pair<std::string, TValue>> choices;
  // The two tests must agree: with composition true only "BOS" passes, with false "GST" or "IOS"
  // passes and "BOS" doesn't.
  for (auto& c : LookupChoices(types, "Name", "Code"))
    if ((ValueToString(c.second) == "BOS") == composition) choices.push_back(c);
  return choices;
}

void ClearUnfitInvType(TDataSet& main, bool composition) {
  // A record that is only being browsed must not be written to, so the type is cleared during
  // entry or change alone.
  if (!main.Active() || main.IsEmpty() || main.State() == TDataSetState::dsBrowse) return;
  const std::string type = main.FieldByName("InvTypeID").AsString();
  if (!type.empty() && (type == "BOS") != composition) main.FieldByName("InvTypeID").Clear();
}

namespace {
TValue Id(long long v) { return TValue{v}; }
}  // namespace

bool InwardBillNoTaken(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                       long long partyID, long long mainID) {
  // The bill's own mainID is left out of the count, or saving a bill again would find its own
  // number taken.
  const TValue n = data.Scalar(
      "SELECT COUNT(*) FROM trn_OI WHERE BillNo1 = :no AND FirmID = :f AND FinYearID = :y AND PartyID = :p "
      "AND mainID <> :id",
      {{":no", TValue{billNo1}}, {":f", Id(firmID)}, {":y", Id(finYearID)}, {":p", Id(partyID)}, {":id", Id(mainID)}});
  return ValueToInteger(n) > 0;
}

// An exception from a statement leaves this function before a count is returned, and the
// transaction takes back the bills already moved.
int MoveSingleLineBills(TConnection& data, long long firmID, long long finYearID) {
  int moved = 0;
  data.InTransaction([&] {
    std::vector<long long> bills;
    // The ids are gathered first, so the loop below doesn't delete from trn_OIS while a query is
    // still reading it.
    data.ForEachRow("SELECT mainID FROM trn_OIS WHERE FirmID = :f AND FinYearID = :y ORDER BY mainID",
                    {{":f", Id(firmID)}, {":y", Id(finYearID)}},
                    [&](const auto&, const std::vector<TValue>& v) { bills.push_back(ValueToInteger(v[0])); });
    for (long long bill : bills) {
      const TParams id = {{":id", Id(bill)}};
      data.Execute(
          "INSERT INTO trn_OI (FirmID, FinYearID, DrCr, InvTypeID, BillNo1, BillDate, PartyID, Amount, Gross, CGST, "
          "SGST, IGST, Cess, Net, Remark1, IsLock, AdjAmt, TDSJVID) "
          "SELECT FirmID, FinYearID, 'Debit', InvTypeID, BillNo, BillDate, CreditID, Gross, Gross, CGST, SGST, IGST, "
          "Cess, Net, Description, IFNULL(IsLock, 0), 0, IFNULL(TDSJVID, 0) FROM trn_OIS WHERE mainID = :id",
          id);
      // The id is read straight after the header's insert, because the line's insert below would
      // replace it as the last one.
      const long long header = data.LastInsertRowId();
      data.Execute(
          "INSERT INTO trn_OIDtl (ParentID, DebitID, Amount, Gross, GSTRate, CGSTAmt, SGSTAmt, IGSTAmt, CessAmt, Net, "
          "IsCltd, IsReg) "
          "SELECT :header, DebitID, Gross, Gross, GSTRate, CGST, SGST, IGST, Cess, Net, IsCltd, IsReg "
          "FROM trn_OIS WHERE mainID = :id",
          {{":header", Id(header)}, {":id", Id(bill)}});
      // The bill's TDS journal now belongs to the bill it became.
      data.Execute(
          "UPDATE trn_Jrnl SET ModName = 'OISM', LinkID = :header "
          "WHERE mainID = (SELECT TDSJVID FROM trn_OIS WHERE mainID = :id) AND ModName = 'OIS'",
          {{":header", Id(header)}, {":id", Id(bill)}});
      // The old row goes last, since the line's insert and the journal's update both still read
      // it.
      data.Execute("DELETE FROM trn_OIS WHERE mainID = :id", id);
      ++moved;
    }
  });
  return moved;
}

}  // namespace tarn
