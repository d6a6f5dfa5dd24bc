#include "books/LedgerDM.h"

#include <optional>
#include <string>

#include "books/LedgerPostings.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {
namespace {

const std::string kYear = " WHERE FirmID=:FirmID AND FinYearID=:FinYearID";
const std::string kByID = " ORDER BY mainID";
const std::string kBillColumns =
    "SELECT mainID, PartyID, Gross, CGST, SGST, IGST, Net, ROff, DrCr, EntryMode, VATAdd, VATLess";
const std::string kOpening =
    "SELECT o.Opening, o.DrCr FROM mst_PartyOp o LEFT JOIN mst_Party p ON p.mainID=o.PartyID "
    "WHERE o.FinYearID=:FinYearID AND p.FirmID=:FirmID AND o.PartyID=:PartyID AND o.Opening > 0 "
    "ORDER BY o.mainID";
const std::string kSales = kBillColumns + ", Flag, Cess, TCS FROM trn_Sale" + kYear;
const std::string kJobWork = kBillColumns + " FROM trn_Job" + kYear;
const std::string kServices = kBillColumns + " FROM trn_Srv" + kYear;
const std::string kOutwardSupplies = "SELECT * FROM trn_OOS" + kYear;
const std::string kOutwardSupplyColumns =
    "SELECT mainID, DebitID, CreditID, Gross, CGST, SGST, IGST, Net FROM trn_OOS" + kYear;
const std::string kPurchases =
    kBillColumns + ", Flag, Cess, TCS, APartyID, LPartyID, TCSAmt FROM trn_Purc" + kYear;
const std::string kInwardSupplies = "SELECT * FROM trn_OIS" + kYear;
const std::string kInwardSupplyColumns =
    "SELECT mainID, CreditID, DebitID, Gross, CGST, SGST, IGST, Net FROM trn_OIS" + kYear;
const std::string kInwardLines =
    "SELECT s.mainID, s.PartyID, s.ROff, d.Gross AS dGross, d.Net AS dNet, d.DebitID, d.CGSTAmt, d.SGSTAmt, "
    "d.IGSTAmt FROM trn_OI s LEFT JOIN trn_OIDtl d ON d.ParentID=s.mainID "
    "WHERE s.FirmID=:FirmID AND s.FinYearID=:FinYearID";
const std::string kInwardLineOrder = " ORDER BY s.mainID, d.mainID";
const std::string kPayRecColumns =
    "SELECT mainID, Amount, CGSTAmt, SGSTAmt, IGSTAmt, Net, BankCashID, PartyID, INJV_Amt, INJV_AC FROM trn_PayRec";
// A payment without a tax type is an ordinary payment, not a tax payment.
const std::string kPayments = kPayRecColumns + kYear + " AND Tag='P' AND IFNULL(TaxType,'')<>'Tax'";
const std::string kTaxPaymentRows = kYear + " AND Tag='P' AND TaxType='Tax'";
const std::string kTaxPayments = "SELECT * FROM trn_PayRec" + kTaxPaymentRows;
const std::string kTaxPaymentColumns =
    "SELECT mainID, BankCashID, Net, T_CGST, I_CGST, P_CGST, F_CGST, O_CGST, T_SGST, I_SGST, P_SGST, F_SGST, O_SGST, "
    "T_IGST, I_IGST, P_IGST, F_IGST, O_IGST, T_Cess, I_Cess, P_Cess, F_Cess, O_Cess FROM trn_PayRec" +
    kTaxPaymentRows;
const std::string kReceipts = kPayRecColumns + kYear + " AND Tag='R'";
// Only the account's own lines: a journal line posts to its own account alone.
const std::string kJournalLines =
    "SELECT j.mainID, jd.PartyID, jd.Debit, jd.Credit, jd.Type, jd.IsReg FROM trn_Jrnl j "
    "LEFT JOIN trn_JrnlDtl jd ON jd.ParentID=j.mainID "
    "WHERE j.FirmID=:FirmID AND j.FinYearID=:FinYearID AND jd.PartyID=:PartyID";
const std::string kJournalLineOrder = " ORDER BY j.mainID, jd.mainID";
const std::string kReverseCharge =
    "SELECT r.mainID, rd.Gross, rd.CGST, rd.SGST, rd.IGST, rd.Net FROM trn_RCM r "
    "LEFT JOIN trn_RCMDtl rd ON rd.ParentID=r.mainID "
    "WHERE r.FirmID=:FirmID AND r.FinYearID=:FinYearID";
const std::string kReverseChargeOrder = " ORDER BY r.mainID, rd.mainID";
const std::string kUtilization = "SELECT * FROM trn_Util" + kYear;
const std::string kUtilizationColumns =
    "SELECT mainID, IGST_IGST, IGST_CGST, IGST_SGST, CGST_IGST, CGST_CGST, SGST_IGST, SGST_SGST, Cess_Cess, "
    "CL_OTC_IGST, CL_OTC_CGST, CL_OTC_SGST, CL_OTC_Cess, CL_RCM_IGST, CL_RCM_CGST, CL_RCM_SGST, CL_RCM_Cess "
    "FROM trn_Util" +
    kYear;
// Dates are ISO text, so the text order is the date order; a stored time of day is cut off.
const std::string kAdvanceRows = kYear + " AND substr(AdvDate, 1, 10) <= :AdvDate";
const std::string kAdvances = "SELECT * FROM trn_Adv" + kAdvanceRows;
const std::string kAdvanceColumns =
    "SELECT mainID, Type, IsReturn, IsRev, PartyID, OppAccID, Net, Amt, Tax, CGST, SGST, IGST FROM trn_Adv" +
    kAdvanceRows;

// A row can name the account through a column that holds the id itself, but
// also through a real number or text that converts to it, or a whole number
// beyond an id's range that narrows to it; those rare rows are kept and left to
// the posting rule, as a full read would.
std::string Names(const std::string& column) {
  return "(" + column + "=:PartyID OR " + column + " NOT BETWEEN -2147483648 AND 2147483647 OR CAST(" + column +
         " AS INTEGER)<>" + column + ")";
}

}  // namespace

TDMLedger::TDMLedger() : sink_([this](int account, double credit, double debit) { Post(account, credit, debit); }) {
  TConnection* data = &MainConnections().Conn_Data;
  auto define = [data](TQuery& q, std::string sql) {
    q.SetConnection(data);
    q.SetSQL(std::move(sql));
    q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  };
  define(xOpening, kOpening);
  define(xSale, kSales + kByID);
  define(xJob, kJobWork + kByID);
  define(xService, kServices + kByID);
  define(xOOS, kOutwardSupplies + kByID);
  define(xPurchase, kPurchases + kByID);
  define(xOIS, kInwardSupplies + kByID);
  define(xnOIS, kInwardLines + kInwardLineOrder);
  define(xPay, kPayments + kByID);
  define(xTaxPay, kTaxPayments + kByID);
  define(xRec, kReceipts + kByID);
  define(xJrnl, kJournalLines + kJournalLineOrder);
  define(xRCM, kReverseCharge + kReverseChargeOrder);
  define(xUtil, kUtilization + kByID);
  define(qAdv, kAdvances + kByID);
}

TParams TDMLedger::Params() const {
  return {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
          {":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)}},
          {":PartyID", TValue{static_cast<long long>(partyID_)}},
          {":AdvDate", TValue{FinYearEnd.toString("yyyy-MM-dd").toStdString()}}};
}

void TDMLedger::Pass(TQuery& dataset, const std::string& select, const std::string& own, const std::string& order,
                     const TRule& rule) {
  if (fullRead_) {
    for (const auto& [name, value] : Params()) dataset.SetParam(name, value);
    if (dataset.Active())
      dataset.Requery();
    else
      dataset.Open();
    const TDataSetRow row(dataset);
    for (dataset.First(); !dataset.Eof(); dataset.Next()) rule(row);
    return;
  }
  std::optional<TValueRow> row;
  MainConnections().Conn_Data.ForEachRow(
      select + (own.empty() ? "" : " AND " + own) + order, Params(),
      [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
        if (!row) row.emplace(names);
        row->SetValues(values);
        rule(*row);
      });
}

bool TDMLedger::IsAnyOf(std::initializer_list<int> accounts) const {
  for (int account : accounts)
    if (account == partyID_) return true;
  return false;
}

std::string TDMLedger::OwnRows(std::initializer_list<int> fixedAccounts,
                               std::initializer_list<const char*> columns) const {
  if (partyID_ == 0 || IsAnyOf(fixedAccounts)) return {};
  std::string own;
  for (const char* column : columns) own += (own.empty() ? "(" : " OR ") + Names(column);
  return own + ")";
}

void TDMLedger::Post(int accountID, double credit, double debit) {
  if (accountID == partyID_) balance_ = RoundHalfUp(balance_ + debit - credit, -2);  // to the paisa
}

double TDMLedger::PartyBalance(int partyID) { return Balance(partyID, false); }

double TDMLedger::PartyBalanceByFullRead(int partyID) { return Balance(partyID, true); }

double TDMLedger::Balance(int partyID, bool fullRead) {
  partyID_ = partyID;
  fullRead_ = fullRead;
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
  // Only the first opening row counts, whatever further rows the year holds.
  std::optional<double> opening;
  Pass(xOpening, kOpening, {}, {}, [&](const TPostingRow& r) {
    if (opening) return;
    const double amount = r.Amount("Opening");
    opening = r.Text("DrCr") == "Dr" ? amount : -amount;
  });
  return opening.value_or(0);
}

// The bill's party, the cash account of a cash bill, and the rule's fixed
// accounts below are all the accounts a row of each source can post to.
void TDMLedger::PostSales() {
  const std::string own = OwnRows({CashAccountID, SalesAccountID, SalesReturnAccountID, VATOutputAccountID,
                                   AddlVATOutputAccountID, CSTPayableAccountID, CGSTOutputAccountID,
                                   SGSTOutputAccountID, IGSTOutputAccountID, CessOutputAccountID, TCSPayableAccountID},
                                  {"PartyID"});
  Pass(xSale, kSales, own, kByID, [this](const TPostingRow& r) { SalePostings(r, sink_); });
}

void TDMLedger::PostJobWork() {
  const std::string own =
      OwnRows({CashAccountID, JobworkIncomeAccountID, VATOutputAccountID, AddlVATOutputAccountID, CSTPayableAccountID,
               CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID},
              {"PartyID"});
  Pass(xJob, kJobWork, own, kByID, [this](const TPostingRow& r) { JobWorkPostings(r, sink_); });
}

void TDMLedger::PostServices() {
  const std::string own =
      OwnRows({CashAccountID, ServiceIncomeAccountID, VATOutputAccountID, AddlVATOutputAccountID, CSTPayableAccountID,
               CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID},
              {"PartyID"});
  Pass(xService, kServices, own, kByID, [this](const TPostingRow& r) { ServicePostings(r, sink_); });
}

void TDMLedger::PostOutwardSupplies() {
  const std::string own =
      OwnRows({CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID}, {"DebitID", "CreditID"});
  // The narrowed read takes the rule's columns only; the full read every column.
  Pass(xOOS, kOutwardSupplyColumns, own, kByID, [this](const TPostingRow& r) { OutwardSupplyPostings(r, sink_); });
}

void TDMLedger::PostPurchases() {
  const std::string own =
      OwnRows({CashAccountID, PurchaseAccountID, PurchaseReturnAccountID, VATInputAccountID, AddlVATInputAccountID,
               CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID, CessInputAccountID, CGSTOutputAccountID,
               SGSTOutputAccountID, IGSTOutputAccountID, CessOutputAccountID, TCSReceivableAccountID,
               TCSPayableAccountID},
              {"PartyID", "APartyID", "LPartyID"});
  const bool reducesITC = IsPurchaseReturnReduced;
  Pass(xPurchase, kPurchases, own, kByID,
       [this, reducesITC](const TPostingRow& r) { PurchasePostings(r, reducesITC, sink_); });
}

// Only the input- or output-tax accounts can stand in the other rows of the
// supplies, payments and receipts.
void TDMLedger::PostInwardSupplies() {
  const std::string own =
      OwnRows({CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID}, {"CreditID", "DebitID"});
  Pass(xOIS, kInwardSupplyColumns, own, kByID, [this](const TPostingRow& r) { InwardSupplyPostings(r, sink_); });
}

void TDMLedger::PostInwardSupplyLines() {
  std::string own = OwnRows({CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID}, {"s.PartyID"});
  // Whole vouchers, so that the round-off still falls on each voucher's first line.
  if (!own.empty())
    own = "(" + own + " OR s.mainID IN (SELECT ParentID FROM trn_OIDtl WHERE " + Names("DebitID") + "))";
  long long voucher = 0;
  bool any = false;
  Pass(xnOIS, kInwardLines, own, kInwardLineOrder, [&](const TPostingRow& r) {
    const long long id = r.Integer("mainID");
    const bool first = !any || id != voucher;
    any = true;
    voucher = id;
    InwardSupplyLinePostings(r, first, sink_);
  });
}

void TDMLedger::PostPayments() {
  const std::string own = OwnRows({CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID},
                                  {"BankCashID", "PartyID", "INJV_AC"});
  Pass(xPay, kPayments, own, kByID, [this](const TPostingRow& r) { PaymentPostings(r, sink_); });
}

void TDMLedger::PostTaxPayments() {
  const std::string own = OwnRows(
      {CashLedgerCGSTAccountID, CashLedgerSGSTAccountID, CashLedgerIGSTAccountID, CashLedgerCessAccountID},
      {"BankCashID"});
  Pass(xTaxPay, kTaxPaymentColumns, own, kByID, [this](const TPostingRow& r) { TaxPaymentPostings(r, sink_); });
}

void TDMLedger::PostReceipts() {
  const std::string own = OwnRows({CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID},
                                  {"BankCashID", "PartyID", "INJV_AC"});
  Pass(xRec, kReceipts, own, kByID, [this](const TPostingRow& r) { ReceiptPostings(r, sink_); });
}

void TDMLedger::PostJournals() {
  Pass(xJrnl, kJournalLines, {}, kJournalLineOrder, [this](const TPostingRow& r) { JournalLinePostings(r, sink_); });
}

// Reverse-charge invoices and the utilization post to their tax and cash-ledger
// accounts only: any other account skips them.
void TDMLedger::PostReverseCharge() {
  if (!fullRead_ && !IsAnyOf({CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID, CGSTOutputAccountID,
                              SGSTOutputAccountID, IGSTOutputAccountID}))
    return;
  Pass(xRCM, kReverseCharge, {}, kReverseChargeOrder,
       [this](const TPostingRow& r) { ReverseChargePostings(r, sink_); });
}

void TDMLedger::PostUtilization() {
  if (!fullRead_ &&
      !IsAnyOf({CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID, CGSTOutputAccountID, SGSTOutputAccountID,
                IGSTOutputAccountID, CessInputAccountID, CessOutputAccountID, CashLedgerIGSTAccountID,
                CashLedgerCGSTAccountID, CashLedgerSGSTAccountID, CashLedgerCessAccountID}))
    return;
  Pass(xUtil, kUtilizationColumns, {}, kByID, [this](const TPostingRow& r) { UtilizationPostings(r, sink_); });
}

void TDMLedger::PostAdvances() {
  const std::string own =
      OwnRows({GSTAdvanceTaxAccountID, CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID,
               CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID},
              {"PartyID", "OppAccID"});
  Pass(qAdv, kAdvanceColumns, own, kByID, [this](const TPostingRow& r) { AdvancePostings(r, sink_); });
}

}  // namespace tarn
