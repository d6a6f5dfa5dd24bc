#pragma once
// The month's reverse charge: the vouchers of a month that owe the firm's own
// tax and no self invoice has taken yet, the tax each would owe, which of them
// are liable (always under section 9(3), under section 9(4) only up to 13
// October 2017, by day or whatever the amount), and the self invoices made of
// the liable ones, with every listed voucher locked against change. Nothing
// here has a window.
#include <QDate>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kRCMNoData;               // "No data for bill generate"
extern const char* const kRCMAlreadyGenerated;     // "Bill Already Generated for This Month;..."
extern const char* const kRCMCalculationRequired;  // "Reverse Charge Calculation Require For Generate Bill"
extern const char* const kRCMSureToGenerate;       // "Sure to generate auto bill ?"
extern const char* const kRCMAmountAlreadyIn93;    // "Amount Already in u/s.9(3)"
// The two accounts of section 9(3), by name.
extern const char* const kGTAAccountName;       // "Transportation Charges A/c. (GTA)"
extern const char* const kAdvocateAccountName;  // "Advocate Fees A/c"
// Vouchers dated after it owe nothing under section 9(4).
inline constexpr const char* kSection94EndDate = "2017-10-13";
inline constexpr double kSection94DayLimit = 5000.0;

// "Total 4 Bill Generated..."
std::string RCMGeneratedText(int count);

// A kind of voucher of the list in words: "PYMT" "Payment", "OISM" "Other
// Inward Supply (Multi)"; an unknown kind as it stands.
std::string ReverseChargeVoucherName(const std::string& moduleName);

// One voucher (one line of a multi-line supply) of the month's list.
struct TRCMRow {
  std::string ModuleName{};  // "PYMT", "GPAY", "JRNL", "PURC", "OIS", "OISM"
  long long ModulePK = 0;  // the voucher (a multi-line supply's header)
  std::string DocNo{};
  QDate DocDate{};
  std::string AccountName{}, PartyName{};
  double Gross = 0, Tax = 0, Net = 0, Us93 = 0, Us94 = 0, xTax = 0;
  std::string sRate{};  // the rates as text: "18 *", "9,2.5"
  // What sRate writes: the rates in the order first met, and whether the
  // payment went to the transporter (the mark " *").
  std::vector<double> Rates{};
  bool ToTransporter = false;
  long long AccountID = 0;
  std::string Flag{};  // "G", "I", "P", "W": the kind of self invoice it goes into
  double iRate = 0;  // the rate a "G" or "I" invoice groups its lines by
  double CGST = 0, SGST = 0, IGST = 0;
  // An other inward supply's own line: its expense account, rate and invoice type.
  long long DebitID = 0;
  double SupplyRate = 0;
  std::string InvTypeID{};
};

// A row's rates, each written by write, joined by separator, the
// transporter's mark after them.
std::string RCMRatesText(const TRCMRow& row, const std::function<std::string(double)>& write,
                         const std::string& separator);

enum class TRCMMethod { IgnoreDayLimit = 0, DayLimit = 1 };

// A line of a "G" or "I" self invoice being made: one per account, kind and rate.
struct TRCMBillLine {
  long long PartyID = 0;
  std::string Tag{};
  double Rate = 0, Gross = 0, CGST = 0, SGST = 0, IGST = 0, Net = 0;
  // A tax that does not apply to the line stays empty in the file.
  bool CentralSet = true, IGSTSet = true;
  // A purchase's line: the quantity and the item's rate.
  std::optional<double> Qty{}, ItemRate{};
};
// Adds a row's amounts to the line of its account, kind and rate (the rate
// compared exactly), rounding each sum to the paisa.
void AddToBill(std::vector<TRCMBillLine>& bill, const std::string& tag, long long partyID, double rate, double gross,
               double cgst, double sgst, double igst);

class TReverseChargeMonth {
 public:
  explicit TReverseChargeMonth(TConnection& data);

  // The month of the last Refresh; the self invoices are dated its last day.
  QDate MonthStart, MonthEnd;
  std::vector<TRCMRow> Rows;
  bool IsCalculated = false;

  // Reads the month (1-12 of the open year, in its calendar year) again: one
  // row per pending voucher (per owing line of a multi-line supply), by date
  // and number, none of them taxed yet.
  void Refresh(int month);
  // Makes the liable rows owe their tax; a row once liable stays so.
  void Calculate(TRCMMethod method);
  // Moves a row's basic amount from section 9(4) to 9(3); false when it has none under 9(4).
  bool Transfer(size_t row);

  // Why the list cannot be generated (empty when it can), asked before the question.
  std::string GenerateRefusal();
  // The month's self invoices and the locks of every listed voucher, all in
  // one transaction: the number of self invoices written. A month generated
  // meanwhile (on another computer) is refused after the rollback (EAbort); a
  // failure writes nothing and throws. The list is read again afterwards,
  // for listMonth (the month now chosen; 0: the month generated).
  // Each self invoice names the supplier of its vouchers when they all name
  // the same one.
  int Generate(int listMonth = 0);

  TConnection& Data() { return data_; }

 private:
  bool MonthHasSelfInvoice();
  void ReadPayments(const TParams& params);
  void ReadJournals(const TParams& params);
  void ReadPurchases(const TParams& params);
  void ReadSupplies(const TParams& params, bool manyLines);
  // The next number's self invoice of these lines; the header's sums are
  // rounded after every line unless plain.
  void WriteSelfInvoice(long long& number, const std::string& kind, const std::vector<TRCMBillLine>& lines,
                        bool plainSums = false);
  std::vector<TRCMBillLine> PurchaseLines(long long bill);
  void Lock(const TRCMRow& row);
  TConnection& data_;
  int month_ = 0;
};

}  // namespace tarn
