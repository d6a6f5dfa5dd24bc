#pragma once
// What the GST portal takes in a GSTR-1 file, as one table: the first return
// period of each change of the file's layout, and the keys and codes the
// file's writer and checks hold to, each beside the public text it is taken
// from. A return period before a change keeps the layout it had.
#include <span>
#include <string>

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
  // An HSN row's quantity keeps at most this many decimals, in every file.
  int hsnQuantityDecimals;
  // A code of services starts with these digits: from the layout by rate its
  // row names no unit but this and counts no quantity.
  const char* serviceCodePrefix;
  const char* serviceUnit;
  // From this financial year (its first calendar year) a registered buyer's
  // note names its own place of supply, reverse charge and supply type, no
  // longer the invoice it corrects.
  int notesOfTheirOwnFromYear;
  // From this return period the supplies made through an e-commerce operator
  // that collects tax at source stand in their own table, one row per
  // operator, and the offline tool's invoice and small-supply rows name no
  // operator; the nature of supply such a row states.
  int operatorTableFrom;
  const char* operatorCollectsTax;
  // An invoice's or note's number is 1 to this many letters, digits and
  // these signs, and no zero; a receiver's name holds letters, digits,
  // blanks and these signs only.
  size_t documentNumberLength;
  const char* documentNumberSigns;
  const char* receiverNameSigns;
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

// Whether an HSN code (as typed) is one of services, whose row in the
// period's layout names the unit "NA" and no quantity.
bool Gstr1ServiceCode(const TGstr1Period& period, const std::string& hsnCode);
// An HSN row's unit and quantity as every file of the period writes them:
// the service unit and 0 for a code of services, else the unit and the
// quantity rounded half up to the portal's decimals.
std::string Gstr1HsnUnit(const TGstr1Period& period, const std::string& hsnCode, const std::string& unitID);
double Gstr1HsnQuantity(const TGstr1Period& period, const std::string& hsnCode, double quantity);

// Whether the period's registered buyers' notes name their own place, reverse
// charge and supply type (from 2020-21), not the invoice they correct.
bool Gstr1NotesOfTheirOwn(const TGstr1Period& period);
// Whether the period's operators' supplies stand in their own table.
bool Gstr1OperatorTable(const TGstr1Period& period);

// Whether the portal takes a document's number: 1 to 16 letters, digits, "-"
// and "/" (a blank or a colon refused), and not a number worth zero ("0", "00").
bool Gstr1NumberOfPortalForm(const std::string& number);
bool Gstr1NumberWorthZero(const std::string& number);
// Whether the offline tool takes a receiver's name: none, or letters, digits,
// blanks and the signs it allows (a colon refused), of the name as its files write it.
bool Gstr1ReceiverNameOfPortalForm(const std::string& name);

// The offline tool's text of a B2B invoice's or a registered note's supply
// type, from its portal code (R, DE, SEWP, SEWOP).
std::string Gstr1ToolSupplyType(const std::string& portalType);

// Whether a supply crosses the firm's border, as the portal decides it: an
// export (WPAY, WOPAY) and a supply to an SEZ (SEWP, SEWOP) always do, any
// other when its place of supply (a GST state code) is not the firm's state
// (the first two characters of its GSTIN), whatever tax was charged.
bool Gstr1InterStateSupply(const std::string& portalType, const std::string& placeCode,
                           const std::string& firmStateCode);
// The state of the firm's GSTIN, against which a place of supply is judged.
std::string Gstr1FirmStateCode(const std::string& firmGSTIN);
// The taxes of a supply under the heads it bears, its total kept: within the
// state, central and state tax, an integrated tax charged there split in
// halves (the central half rounded half up to the paisa); across the border,
// integrated tax, central and state tax charged there added to it.
struct TGstr1Heads {
  double igst = 0, cgst = 0, sgst = 0;
};
TGstr1Heads Gstr1SupplyHeads(bool interState, double igst, double cgst, double sgst);

}  // namespace tarn
