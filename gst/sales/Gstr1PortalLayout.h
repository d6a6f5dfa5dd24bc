#pragma once
// What the GST portal takes in a GSTR-1 file, as one table: the first return
// period of each change of the file's layout, and the keys and codes the
// file's writer and checks hold to, each beside the public text it is taken
// from. A return period before a change keeps the layout it had.
#include <span>

#include "gst/sales/Gstr1Period.h"

namespace tarn {

struct TGstr1PortalLayout {
  // First return periods (yyyymm) of the layout changes.
  int hsnByRateFrom;   // the HSN summary one row per code, rate and unit, with the rate and without the value
  int hsnByBuyerFrom;  // and in two lists, supplies to registered and to unregistered buyers
  // The HSN summary's lists and keys.
  const char* hsnRows;          // the one list before the split
  const char* hsnRegistered;    // the lists after it
  const char* hsnUnregistered;
  const char* hsnRate;          // a row's rate, from the first change
  const char* hsnValue;         // a row's value with its taxes, until the first change
  // The supply type of a small-supply and an advance row, by its place of
  // supply against the firm's state, with the taxes that type carries.
  const char* intraState;  // central and state tax
  const char* interState;  // integrated tax
  // The key that gathers the documents of a section under one entry.
  const char* b2bEntry;
  const char* b2clEntry;
  const char* cdnrEntry;
  const char* expEntry;
  // A shipping bill number is all digits, this many.
  int shippingBillDigitsMin, shippingBillDigitsMax;
  // The 14th character of an e-commerce operator's GSTIN.
  char operatorGSTINCharacter14;
  // An inter-state supply to an unregistered buyer is reported invoice by
  // invoice (B2CL) when its invoice value is above the limit, from this
  // return period the lower one.
  int b2clLowerLimitFrom;
  double b2clLimitBefore, b2clLimit;
  // From this return period every HSN row has a code of at least the fewer
  // digits, or the more when the turnover of the year before is above the
  // limit, and one of the rates.
  int hsnCheckedFrom;
  int hsnDigits, hsnDigitsAboveLimit;
  double hsnDigitsTurnoverLimit;
  std::span<const double> hsnRates;
};

const TGstr1PortalLayout& Gstr1Portal();

// The return period (yyyymm) whose layout a period's file takes: the month,
// or the quarter's last month; 0 for the yearly rows, which keep the first layout.
int Gstr1LayoutPeriod(const TGstr1Period& period);

// The invoice value above which a return period (yyyymm) takes an
// inter-state supply to an unregistered buyer invoice by invoice; the
// period's own, and for the yearly rows that of the document's month.
double Gstr1B2CLLimit(int returnPeriod);
double Gstr1B2CLLimit(const TGstr1Period& period, const QDate& document);

// How the period's HSN summary is kept: one row per item; per code, rate and
// unit; and those split by the buyers' registration.
enum class TGstr1HsnLayout { ByItem, ByRate, ByRateAndBuyer };
TGstr1HsnLayout Gstr1HsnLayout(const TGstr1Period& period);

}  // namespace tarn
