#include "books/LedgerDM.h"

#include <string>

#include "books/LedgerPostings.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {
namespace {

const char* const kYear = " WHERE FirmID=:FirmID AND FinYearID=:FinYearID";
const std::string kBillColumns =
    "SELECT mainID, PartyID, Gross, CGST, SGST, IGST, Net, ROff, DrCr, EntryMode, VATAdd, VATLess";
const std::string kPayRecColumns =
    "SELECT mainID, Amount, CGSTAmt, SGSTAmt, IGSTAmt, Net, BankCashID, PartyID, INJV_Amt, INJV_AC FROM trn_PayRec";
const std::string kOwnPayRec = " AND (BankCashID=:PartyID OR PartyID=:PartyID OR INJV_AC=:PartyID)";
const std::string kInwardLines =
    "SELECT s.mainID, s.PartyID, s.ROff, d.Gross AS dGross, d.Net AS dNet, d.DebitID, d.CGSTAmt, d.SGSTAmt, "
    "d.IGSTAmt FROM trn_OI s LEFT JOIN trn_OIDtl d ON d.ParentID=s.mainID "
    "WHERE s.FirmID=:FirmID AND s.FinYearID=:FinYearID";

bool IsInputTaxAccount(int id) {
  return id == CGSTInputAccountID || id == SGSTInputAccountID || id == IGSTInputAccountID;
}
bool IsOutputTaxAccount(int id) {
  return id == CGSTOutputAccountID || id == SGSTOutputAccountID || id == IGSTOutputAccountID;
}
bool IsGSTAccount(int id) { return IsInputTaxAccount(id) || IsOutputTaxAccount(id); }
bool IsUtilizationAccount(int id) {
  return IsGSTAccount(id) || id == CessInputAccountID || id == CessOutputAccountID || id == CashLedgerIGSTAccountID ||
         id == CashLedgerCGSTAccountID || id == CashLedgerSGSTAccountID || id == CashLedgerCessAccountID;
}

void Each(TQuery& query, const std::function<void(TDataSet&)>& row) {
  for (query.First(); !query.Eof(); query.Next()) row(query);
}

}  // namespace

TDMLedger::TDMLedger() : sink_([this](int account, double credit, double debit) { Post(account, credit, debit); }) {
  TConnection* data = &MainConnections().Conn_Data;
  auto define = [data](TQuery& q, std::string sql) {
    q.SetConnection(data);
    q.SetSQL(std::move(sql));
    q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  };
  define(xOpening,
         "SELECT o.Opening, o.DrCr FROM mst_PartyOp o LEFT JOIN mst_Party p ON p.mainID=o.PartyID "
         "WHERE o.FinYearID=:FinYearID AND p.FirmID=:FirmID AND o.PartyID=:PartyID AND o.Opening > 0 "
         "ORDER BY o.mainID");
  define(xSale, kBillColumns + ", Flag, Cess, TCS FROM trn_Sale" + kYear + " ORDER BY mainID");
  define(xJob, kBillColumns + " FROM trn_Job" + kYear + " ORDER BY mainID");
  define(xService, kBillColumns + " FROM trn_Srv" + kYear + " ORDER BY mainID");
  define(xOOS, std::string("SELECT * FROM trn_OOS") + kYear + " ORDER BY mainID");
  define(xPurchase,
         kBillColumns + ", Flag, Cess, TCS, APartyID, LPartyID, TCSAmt FROM trn_Purc" + kYear + " ORDER BY mainID");
  define(xOIS, std::string("SELECT * FROM trn_OIS") + kYear + " ORDER BY mainID");
  define(xOIS1, std::string("SELECT * FROM trn_OIS") + kYear +
                    " AND (CreditID=:iPartyID1 OR DebitID=:iPartyID2) ORDER BY mainID");
  define(xnOIS, kInwardLines + " ORDER BY s.mainID, d.mainID");
  // Whole vouchers, so that the round-off still falls on each voucher's first line.
  define(xnOIS1, kInwardLines +
                     " AND (s.PartyID=:PartyID OR s.mainID IN (SELECT ParentID FROM trn_OIDtl WHERE DebitID=:PartyID))"
                     " ORDER BY s.mainID, d.mainID");
  // A payment without a tax type is an ordinary payment, not a tax payment.
  const std::string payments = kPayRecColumns + kYear + " AND Tag='P' AND IFNULL(TaxType,'')<>'Tax'";
  define(xPay, payments + " ORDER BY mainID");
  define(xPay1, payments + kOwnPayRec + " ORDER BY mainID");
  define(xTaxPay, std::string("SELECT * FROM trn_PayRec") + kYear + " AND Tag='P' AND TaxType='Tax' ORDER BY mainID");
  const std::string receipts = kPayRecColumns + kYear + " AND Tag='R'";
  define(xRec, receipts + " ORDER BY mainID");
  define(xRec1, receipts + kOwnPayRec + " ORDER BY mainID");
  define(xJrnl,
         "SELECT j.mainID, jd.PartyID, jd.Debit, jd.Credit, jd.Type, jd.IsReg FROM trn_Jrnl j "
         "LEFT JOIN trn_JrnlDtl jd ON jd.ParentID=j.mainID "
         "WHERE j.FirmID=:FirmID AND j.FinYearID=:FinYearID AND jd.PartyID=:PartyID ORDER BY j.mainID, jd.mainID");
  define(xRCM,
         "SELECT r.mainID, rd.Gross, rd.CGST, rd.SGST, rd.IGST, rd.Net FROM trn_RCM r "
         "LEFT JOIN trn_RCMDtl rd ON rd.ParentID=r.mainID "
         "WHERE r.FirmID=:FirmID AND r.FinYearID=:FinYearID ORDER BY r.mainID, rd.mainID");
  define(xUtil, std::string("SELECT * FROM trn_Util") + kYear + " ORDER BY mainID");
  // Dates are ISO text, so the text order is the date order; a stored time of day is cut off.
  define(qAdv, std::string("SELECT * FROM trn_Adv") + kYear + " AND substr(AdvDate, 1, 10) <= :AdvDate ORDER BY mainID");
}

void TDMLedger::Read(TQuery& query) {
  const TValue account{static_cast<long long>(partyID_)};
  query.SetParam(":FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  query.SetParam(":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  query.SetParam(":PartyID", account);
  query.SetParam(":iPartyID1", account);
  query.SetParam(":iPartyID2", account);
  query.SetParam(":AdvDate", TValue{FinYearEnd.toString("yyyy-MM-dd").toStdString()});
  if (query.Active())
    query.Requery();
  else
    query.Open();
}

void TDMLedger::Post(int accountID, double credit, double debit) {
  if (accountID == partyID_) balance_ = RoundHalfUp(balance_ + debit - credit, -2);  // to the paisa
}

double TDMLedger::PartyBalance(int partyID) {
  partyID_ = partyID;
  balance_ = Opening();
  PostSales();
  PostJobWork();
  PostServices();
  PostOutwardSupplies();
  PostPurchases();
  PostInwardSupplies();
  PostInwardSupplyLines();
  PostPayments();
  PostTaxPayments();
  PostReceipts();
  PostJournals();
  PostReverseCharge();
  PostUtilization();
  PostAdvances();
  return balance_;
}

double TDMLedger::Opening() {
  Read(xOpening);
  // Only the first opening row counts, whatever further rows the year holds.
  if (xOpening.IsEmpty()) return 0;
  xOpening.First();
  const double opening = xOpening["Opening"].AsFloat();
  return xOpening["DrCr"].AsString() == "Dr" ? opening : -opening;
}

void TDMLedger::PostSales() {
  Read(xSale);
  Each(xSale, [this](TDataSet& r) { SalePostings(r, sink_); });
}

void TDMLedger::PostJobWork() {
  Read(xJob);
  Each(xJob, [this](TDataSet& r) { JobWorkPostings(r, sink_); });
}

void TDMLedger::PostServices() {
  Read(xService);
  Each(xService, [this](TDataSet& r) { ServicePostings(r, sink_); });
}

void TDMLedger::PostOutwardSupplies() {
  Read(xOOS);
  Each(xOOS, [this](TDataSet& r) { OutwardSupplyPostings(r, sink_); });
}

void TDMLedger::PostPurchases() {
  Read(xPurchase);
  const bool reducesITC = IsPurchaseReturnReduced;
  Each(xPurchase, [this, reducesITC](TDataSet& r) { PurchasePostings(r, reducesITC, sink_); });
}

// The narrowed queries below hold every row that can touch the account: only
// the input- or output-tax accounts can stand in the other rows.
void TDMLedger::PostInwardSupplies() {
  TQuery& q = IsInputTaxAccount(partyID_) ? xOIS : xOIS1;
  Read(q);
  Each(q, [this](TDataSet& r) { InwardSupplyPostings(r, sink_); });
}

void TDMLedger::PostInwardSupplyLines() {
  TQuery& q = IsInputTaxAccount(partyID_) ? xnOIS : xnOIS1;
  Read(q);
  long long voucher = 0;
  bool any = false;
  Each(q, [&](TDataSet& r) {
    const long long id = r["mainID"].AsInteger();
    const bool first = !any || id != voucher;
    any = true;
    voucher = id;
    InwardSupplyLinePostings(r, first, sink_);
  });
}

void TDMLedger::PostPayments() {
  TQuery& q = IsInputTaxAccount(partyID_) ? xPay : xPay1;
  Read(q);
  Each(q, [this](TDataSet& r) { PaymentPostings(r, sink_); });
}

void TDMLedger::PostTaxPayments() {
  Read(xTaxPay);
  Each(xTaxPay, [this](TDataSet& r) { TaxPaymentPostings(r, sink_); });
}

void TDMLedger::PostReceipts() {
  TQuery& q = IsOutputTaxAccount(partyID_) ? xRec : xRec1;
  Read(q);
  Each(q, [this](TDataSet& r) { ReceiptPostings(r, sink_); });
}

void TDMLedger::PostJournals() {
  Read(xJrnl);
  Each(xJrnl, [this](TDataSet& r) { JournalLinePostings(r, sink_); });
}

void TDMLedger::PostReverseCharge() {
  if (!IsGSTAccount(partyID_)) return;
  Read(xRCM);
  Each(xRCM, [this](TDataSet& r) { ReverseChargePostings(r, sink_); });
}

void TDMLedger::PostUtilization() {
  if (!IsUtilizationAccount(partyID_)) return;
  Read(xUtil);
  Each(xUtil, [this](TDataSet& r) { UtilizationPostings(r, sink_); });
}

void TDMLedger::PostAdvances() {
  Read(qAdv);
  Each(qAdv, [this](TDataSet& r) { AdvancePostings(r, sink_); });
}

}  // namespace tarn
