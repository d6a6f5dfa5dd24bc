#pragma once
// The rules of a payment or receipt voucher without widgets: the save checks
// and their messages, the receipt number, the cheque number proposal, the GST
// rates of an expense payment by its account, payee and the transport and
// advocate rules, the net that moves the bank or cash account, the tax
// payment grid, and which GST fields the form shows and enables.
#include <QDate>

#include <array>
#include <optional>
#include <string>

#include "data/RefusalTexts.h"

namespace tarn {

class TConnection;

extern const char* const kDateOutsideYear;
extern const char* const kGSTDateFrom;
extern const char* const kVoucherGSTModeDateFrom;
extern const char* const kPayeeRequired;
extern const char* const kAccountWithoutRate;
extern const char* const kAccountWithRate;
extern const char* const kLockedNoEdit;
extern const char* const kAuditedEntryNoDelete;
extern const char* const kAdvocateFeesAccount;  // the account matched by its exact name
extern const char* const kGSTStartKey;          // "20170701": the first day of GST

// ---- Numbers --------------------------------------------------------------

// The next receipt number of the firm and year: the highest plus one, 1 for the first.
long long NextReceiptNumber(TConnection& data, int firmID, int finYearID);

// The cheque number proposed after the last one of the account: empty after
// an empty one or one of 7 characters or more, the number plus one after a
// number of up to 6 digits, nothing (keep what is there) after any other text.
std::optional<std::string> ProposedChequeNumber(const std::string& lastChequeNo);
// The last payment's cheque number of the bank account (the highest mainID).
std::string LastChequeNumber(TConnection& data, int firmID, int finYearID, long long bankCashID);

// ---- GST of an expense payment -------------------------------------------

// Groups of expenses and incomes whose GST rate the voucher takes.
bool TaxedAccountGroup(int groupID);
// Those, and the GST expense groups (14, 15, 46, 47), whose rate must agree with the tax type.
bool RateCheckedGroup(int groupID);

// What the rates are decided from.
struct TPayRecTaxInput {
  QDate date;
  bool dateStep = true;  // the form for years before 2019: no GST before 1 July 2017
  // The account exists and its group carries GST on an expense or income
  // (TaxedAccountGroup); exempt: its IsExempt reads "Yes".
  bool accountTaxed = false;
  bool accountExempt = false;
  double accountRate = 0;  // the account's GST rate in force on the date
  bool isGTA = false;       // the firm's transport (GTA) account
  bool isAdvocate = false;  // "Advocate Fees A/c"
  std::string isCltd;       // "Tax Collected by GTA ?": "Yes", "No" or empty
  std::string payeeType;    // R_U
  double amount = 0;
  bool payeeFound = false;
  std::string payeeRegType;  // RR, RC, UE, TR
  std::string payeeState;
  std::string firmState;
};

struct TPayRecTaxRates {
  std::string payeeType;  // R_U after the transport and advocate rules
  double cgstRate = 0, sgstRate = 0, igstRate = 0;
  // An unregistered payee's amounts are worked out here (reverse charge); a
  // registered payee's follow the rates (RateAmount).
  bool amountsHere = false;
  double cgstAmount = 0, sgstAmount = 0, igstAmount = 0;
};
TPayRecTaxRates PayRecTaxRates(const TPayRecTaxInput& in);

// Amount x rate %, rounded to paise with halves to the even paisa.
double RateAmount(double amount, double rate);

// The amount that moves the bank or cash account: the amount, plus the tax
// when a registered supplier charged it. The reverse charge of a payee of
// the unregistered type is never paid with the expense.
double PayRecNet(double amount, double cgst, double sgst, double igst, bool payeeFound,
                 const std::string& payeeRegType, const std::string& payeeType);

// ---- The GST panel ---------------------------------------------------------

struct TPayRecPanels {
  bool gstPanel = false;      // payee, GTA question, rates, amounts, total
  bool gstRates = true;       // the rate and amount rows of the GST panel
  bool taxGrid = false;       // the tax payment grid
  bool accountEnabled = true, amountEnabled = true, payeeTypeEnabled = false, accountRequired = true;
  bool cgstSgstEnabled = false, igstEnabled = false;
  // A payment's; a receipt's are "Amount" and "Net Amount".
  std::string amountCaption = "Amount Paid", taxCaption, totalCaption = "Amount Paid";
};
struct TPayRecPanelInput {
  bool payment = true;
  std::string taxType, payeeType, isCltd;
  bool lockedView = false, isGTA = false, isAdvocate = false, hasAdjustments = false, accountExempt = false;
  bool payeeFound = false;
  std::string payeeRegType, payeeState, firmState;
};
TPayRecPanels PayRecPanels(const TPayRecPanelInput& in);

// ---- The tax payment grid --------------------------------------------------

// Kinds (Tax, Interest, Penalty, Fees, Other) by tax heads (CGST, SGST, IGST, Cess).
inline constexpr std::array<const char*, 5> kTaxPaymentKinds = {"T_", "I_", "P_", "F_", "O_"};
inline constexpr std::array<const char*, 4> kTaxPaymentHeads = {"CGST", "SGST", "IGST", "Cess"};
using TTaxPaymentCells = std::array<std::array<double, 4>, 5>;
struct TTaxPaymentTotals {
  double amount = 0;                  // every cell as it is
  std::array<long long, 5> byKind{};  // of the cells rounded to whole rupees
  std::array<long long, 4> byHead{};
};
TTaxPaymentTotals TaxPaymentTotals(const TTaxPaymentCells& cells);

// ---- Saving ------------------------------------------------------------------

struct TPayRecSaveInput {
  bool payment = true;
  bool gstEra = false;  // the GST-era form: receipts are rate-checked too, and only for a missing rate
  bool isNew = true;
  QDate date, yearStart, yearEnd;
  std::string taxType, taxMode, payeeType, isCltd;
  bool hasPayee = false;
  // The account exists and its group's rate is checked against the tax type (RateCheckedGroup).
  bool accountRateChecked = false;
  bool accountExempt = false;
  double accountRate = 0;  // in force on the date
};
struct TPayRecRefusal {
  std::string message;  // empty: the voucher may be saved
  bool focusDate = false;
};
TPayRecRefusal PayRecSaveRefusal(const TPayRecSaveInput& in);
// The date test of a new voucher that a batch writes (quick entry, statement
// import, recurring vouchers): inside the open year, and not before the GST
// era in GST mode (nor in it in VAT mode). Empty when the date may stand.
std::string BatchVoucherDateRefusal(const QDate& date, const QDate& yearStart, const QDate& yearEnd,
                                    const std::string& taxMode, const std::string& taxType = "None");

// The running balances after the voucher's net moved them (debit positive).
struct TPayRecBalances {
  double bankCash = 0, party = 0;
};
TPayRecBalances MovedByNet(TPayRecBalances balances, bool payment, double net);

}  // namespace tarn
