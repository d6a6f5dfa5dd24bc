#pragma once
// The other outward supply: an income bill of one line that carries no stock,
// one customer debited and one income account credited with the GST on one
// taxable value. Its numbering, its tax, the defaults of a new bill and the
// checks of a save, without widgets; the form calls these on its row.
#include <QDate>

#include <string>

#include "documents/SaleBillChecks.h"
#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kCashPartyRequire;  // "Cash Party Require"

// The form's queries. The list: :FirmID :FinYearID :FromDate :ToDate
// ("yyyyMMdd"), with the accounts' names as CreditParty and DebitParty.
void SetOtherOutwardListSQL(TQuery& q);
void SetOtherOutwardMainSQL(TQuery& q);  // :mainID
// The income accounts: of the income and expense groups (id lists), with a dated GST rate.
void SetIncomeAccountSQL(TQuery& q, const std::string& groupIDs1, const std::string& groupIDs2,
                         const std::string& groupIDs3);
// The outward invoice types the firm may choose (by its composition option).
void SetOtherOutwardInvTypeSQL(TQuery& q, bool composition);
// The firm's cash parties with their state: :FirmID.
void SetCashPartySQL(TQuery& q);

// The printed number: "OOS-" and the serial (7 -> "OOS-7").
std::string OtherOutwardBillNo(long long billNo1);
// The serial after the highest one of the firm's bills in the year (1 for the first).
long long NextOtherOutwardNo(TConnection& data, long long firmID, long long finYearID);
// Other bills of the firm and year with the serial; mainID the bill itself (0 for a new one).
long long OtherOutwardDuplicates(TConnection& data, long long billNo1, long long firmID, long long finYearID,
                                 long long mainID);

// The taxes of the bill: "GST" half the rate each as central and state tax,
// "IGST" the whole rate as integrated tax, every other type none; each tax
// rounded to hundredths, then to the next whole rupee when the firm raises
// outward tax (roundOption "Yes"). Net adds the taxes to the taxable value.
struct TOutwardSupplyTax {
  double cgst = 0, sgst = 0, igst = 0, net = 0;
};
TOutwardSupplyTax OtherOutwardTax(const std::string& invType, double gross, double rate,
                                  const std::string& roundOption);

// A composition dealer issues bills of supply of capital goods only; any other
// firm starts a bill as a GST bill of services.
struct TOutwardSupplyStart {
  std::string invType, category;
};
TOutwardSupplyStart OtherOutwardStart(bool composition);
// The invoice types the firm may choose: a composition dealer "BOS" alone,
// any other firm every type but "BOS".
bool OtherOutwardInvTypeOffered(const std::string& code, bool composition);
// An "IOS" bill is always one of services: the category is fixed then.
bool OtherOutwardCategoryFixed(const std::string& invType);

// The running balances of the two accounts while a bill is typed: the
// customer's rises and the income account's falls with the bill's net.
struct TOutwardSupplyBalances {
  double debit = 0, credit = 0, loadedDebit = 0, loadedCredit = 0;
  void DebitRead(double balance) { debit = loadedDebit = balance; }
  void CreditRead(double balance) { credit = loadedCredit = balance; }
  void NetChanged(double previous, double now) {
    debit += now - previous;
    credit -= now - previous;
  }
  void Cancelled() {
    debit = loadedDebit;
    credit = loadedCredit;
  }
};

// What a save is checked against, in the order of the checks.
struct TOutwardSupplySave {
  QDate billDate, yearStart, yearEnd;
  std::string firmStateID, invType;
  bool cashCustomer = false;
  long long exPartyID = 0;
  // The customer's state and tax type; for a cash customer its cash party's state.
  std::string partyStateID, partyTaxType;
  long long duplicates = 0;  // other bills with the number
};
// The first refusal of a save, empty when the bill may be written.
std::string OtherOutwardSaveRefusal(const TOutwardSupplySave& s);
// The date check alone, as the date box is left.
std::string OtherOutwardDateRefusal(const QDate& billDate, const QDate& yearStart, const QDate& yearEnd);

}  // namespace tarn
