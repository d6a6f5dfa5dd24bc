#pragma once
// The month's tax and credit per tax head, added up from the firm's documents
// and vouchers of one calendar month: the output tax, the reverse-charge tax
// of the self invoices, the month's input tax credit, an opening month's
// opening credit and the journals' change of the credit brought forward.
// Plain sums: nothing is rounded, shown or written here.
#include <array>
#include <string>

#include "platform/Connection.h"

namespace tarn {

// IGST, CGST, SGST, Cess, always in this order.
enum TTaxHead { kIGST = 0, kCGST = 1, kSGST = 2, kCess = 3 };
inline constexpr int kTaxHeadCount = 4;
inline constexpr const char* kTaxHeadNames[kTaxHeadCount] = {"IGST", "CGST", "SGST", "Cess"};
using TTaxHeads = std::array<double, kTaxHeadCount>;

// The months that open the credit chain with the input accounts' opening
// balances: July 2017 (the start of GST) and April of every year from 2018.
bool IsOpeningMonth(int month, int year);

// The head of one of the firm's four input (or output) tax accounts; -1 for any other account.
int TaxHeadOfAccount(long long account, bool input);
// The rows of the open firm and year dated in one calendar month, or with
// month 0 in the whole year: from the start of GST (1 July 2017), or with
// fromGSTStart false whatever their date (an empty one too). The condition
// on alias's columns, with the parameters of MonthParams.
std::string InMonth(const std::string& alias, const std::string& dateColumn, bool fromGSTStart = true);
TParams MonthParams(int month, int year);
inline constexpr const char* kGSTStartDate = "2017-07-01";
// The transitional credit of the month on one input account: the debits of
// the opening journals of the VAT period on it.
double TransitionalCredit(TConnection& data, int month, int year, long long account);

class TDMGSTUtilization {
 public:
  // data: the open firm-year file; system: the system file with mst_FirmYear
  // (the program's connections when not given).
  explicit TDMGSTUtilization(TConnection* data = nullptr, TConnection* system = nullptr);

  // month 1-12 of the open financial year, in its calendar year. Resets and
  // fills the five figures.
  void ComputeMonth(int month, int year);

  TTaxHeads OutputTax{}, ReverseChargeTax{}, MonthCredit{}, FirstMonthOpening{}, OpeningAdjustment{};

 private:
  // Whether purchase returns lower the credit: the firm-year's own option, or
  // a year from 2019 on.
  bool PurchaseReturnsReduceCredit();
  TConnection& data_;
  TConnection& system_;
};

}  // namespace tarn
