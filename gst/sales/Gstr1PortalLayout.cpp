#include "gst/sales/Gstr1PortalLayout.h"

#include <QString>

#include <algorithm>
#include <cstring>

#include "framework/GeneralFunction.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {
constexpr double kHsnRates[] = {0, 0.1, 0.25, 1, 1.5, 3, 5, 6, 7.5, 12, 18, 28, 40};
}  // namespace

const TGstr1PortalLayout& Gstr1Portal() {
  static const TGstr1PortalLayout layout = {
      // ProperoIQ/gst-offline-tool, utility/returnStructure.js and service/offline.js:
      // newHSNStartDateConstant = "052021"; the 'hsn' rows from then on carry "rt" and no "val".
      .hsnByRateFrom = 202105,
      // ProperoIQ/gst-offline-tool, utility/common.js (formDataFormat, chunk) and service/offline.js:
      // HSN_BIFURCATION_START_DATE = "052025"; resilient-tech/india-compliance,
      // india_compliance/gst_india/utils/gstr_1/__init__.py: HSN_BIFURCATION_FROM = 2025-05-01.
      .hsnByBuyerFrom = 202505,
      // ProperoIQ/gst-offline-tool, utility/common.js formDataFormat: "hsn":{"data":[]} before the
      // split, "hsn":{"hsn_b2b":[],"hsn_b2c":[]} from it; resilient-tech/india-compliance,
      // india_compliance/gst_india/utils/gstr_1/gstr_1_json_map.py, HSNSUM (hsn_b2b, hsn_b2c, data).
      .hsnRows = "data",
      .hsnRegistered = "hsn_b2b",
      .hsnUnregistered = "hsn_b2c",
      // ProperoIQ/gst-offline-tool, utility/returnStructure.js, case 'hsn': "rt" from 052021, "val" before.
      .hsnRate = "rt",
      .hsnValue = "val",
      // ProperoIQ/gst-offline-tool, utility/returnStructure.js, cases 'b2cs' and 'at' (and getSupplyTypeForAt):
      // the place of supply equal to the state of the filer's GSTIN, the filer no SEZ unit, is "INTRA" with
      // "camt" and "samt", any other "INTER" with "iamt"; resilient-tech/india-compliance,
      // india_compliance/gst_india/utils/gstr_1/gstr_1_json_map.py, B2CS.format_data.
      .intraState = "INTRA",
      .interState = "INTER",
      // resilient-tech/india-compliance, india_compliance/gst_india/utils/gstr_1/gstr_1_json_map.py:
      // B2B and CDNR gather their documents by "ctin", B2CL by "pos", Exports by "exp_typ"
      // (convert_to_gov_data_format).
      .b2bEntry = "ctin",
      .b2clEntry = "pos",
      .cdnrEntry = "ctin",
      .expEntry = "exp_typ",
      // ProperoIQ/gst-offline-tool, utility/returnStructure.js, validateExcelMandatoryFields, case 'exp':
      // 'Shipping Bill Number' /^[0-9]{3,7}$/.
      .shippingBillDigitsMin = 3,
      .shippingBillDigitsMax = 7,
      // ProperoIQ/gst-offline-tool, utility/returnStructure.js, validateExcelMandatoryFields, case 'b2cs':
      // 'E-Commerce GSTIN' /[0-9]{2}[a-zA-Z]{5}[0-9]{4}[a-zA-Z]{1}[1-9A-Za-z]{1}[C]{1}[0-9a-zA-Z]{1}/.
      // The check character of every GSTIN (checkGstn there) is GSTINCheckCharacter's.
      .operatorGSTINCharacter14 = 'C',
      // ProperoIQ/gst-offline-tool, utility/constants.js: B2CL_MIN_VAL = 100000 from
      // B2CL_MIN_VAL_STR_PRD = "082024"; resilient-tech/india-compliance, gst_india/utils/gstr_1,
      // B2C_LIMIT: 2,50,000 up to 2024-07-31, 1,00,000 after.
      .b2clLowerLimitFrom = 202408,
      .b2clLimitBefore = 250000.0,
      .b2clLimit = 100000.0,
      // The HSN summary's checks of the portal from the return period of May 2021, the one the
      // summary by rate starts with: a code on every row, of 4 digits at least, 6 for a filer whose
      // turnover of the year before is above 5 crore (notification 78/2020-Central Tax); the rate
      // one of the rates of GST and of its special schemes, 40 % among them.
      .hsnCheckedFrom = 202105,
      .hsnDigits = 4,
      .hsnDigitsAboveLimit = 6,
      .hsnDigitsTurnoverLimit = 50000000.0,
      .hsnRates = kHsnRates,
      // ProperoIQ/gst-offline-tool, public/uiassets/js/returns/returns.fct.js, validateExcelMandatoryFields,
      // cases 'hsn', 'hsn(b2b)', 'hsn(b2c)': 'Total Quantity' /^(\-?(\d{0,13})(\.\d{0,2})?)$/, and
      // public/lang/returns/translation-en.json ERR_TOT_QTY "... maximum of 5 digits and 2 decimal places";
      // resilient-tech/india-compliance, gstr_1_json_map.py: qty among the FLOAT_FIELDS kept to 2.
      .hsnQuantityDecimals = 2,
      // ProperoIQ/gst-offline-tool, public/uiassets/js/returns/returns.ctrl.js, onpastedone: an imported
      // 'hsn' row (from 052021) or 'hsn(b2b)'/'hsn(b2c)' row whose HSN starts "99" gets UQC "NA" and
      // 'Total Quantity' "0"; resilient-tech/india-compliance, HSNSUM.map_uom: "NA" for a code "99...".
      .serviceCodePrefix = "99",
      .serviceUnit = "NA",
      // The GSTR-1 JSON of the financial year 2020-21 on (version GST2.4): cdnr notes carry pos,
      // rchrg and inv_typ in place of inum, idt and p_gst; the offline tool's cdnr and cdnur
      // summaries (public/pages/returns/gstr1/cdnr/summary.html, cdnur/summary.html) and their CSV
      // import (returns.fct.js, validateExcelMandatoryFields) take the note's own number, date,
      // type, place, reverse charge and note supply type.
      .notesOfTheirOwnFromYear = 2020,
      // ProperoIQ/gst-offline-tool, service/offline.js, update_meta_file: R1_NEW_ECO_STRT_PRD =
      // "012024" adds table 'supeco' ("Supplies made through ECO - 14"); returns.fct.js,
      // validateExcelMandatoryFields: 'b2b' and 'b2cl' rows with an 'E-Commerce GSTIN' are refused,
      // a 'b2cs' row only of 'Type' OE without one; 'supeco' rows of 'Nature of Supply'
      // "Liable to collect tax u/s 52(TCS)" name the operator. resilient-tech/india-compliance,
      // gstr_1_json_map.py: etin left out of B2B and B2CS, SUPECOM's clttx by operator.
      .operatorTableFrom = 202401,
      .operatorCollectsTax = "Liable to collect tax u/s 52(TCS)",
      // ProperoIQ/gst-offline-tool, public/uiassets/js/returns/returns.fct.js, validateExcelMandatoryFields,
      // cases 'b2b', 'b2cl', 'exp': 'Invoice Number' /^[a-zA-Z0-9-\/]{1,16}$/ and Number(...) != 0;
      // 'cdnr', 'cdnur': validations.InvNoteNumber the same (public/uiassets/js/common/directives1.4.js);
      // 'b2b': 'Receiver Name' /^[a-zA-Z0-9\_&'\-\.\/\,()?@!#%$~*;+= ]{1,99}$/, not mandatory.
      .documentNumberLength = 16,
      .documentNumberSigns = "-/",
      .receiverNameSigns = "_&'-./,()?@!#%$~*;+= ",
  };
  return layout;
}

int Gstr1LayoutPeriod(const TGstr1Period& period) {
  if (period.YearRows()) return 0;
  int month = period.PeriodNo;
  if (period.FilingMode == "Q") {
    // A quarter's return period is its last month; the first quarter of 2017-18 was July alone.
    static const int last[] = {6, 9, 12, 3};
    const int q = std::clamp(period.PeriodNo, 1, 4) - 1;
    month = period.FromYear == 2017 && q == 0 ? 7 : last[q];
  }
  return period.PeriodYear * 100 + month;
}

double Gstr1B2CLLimit(int returnPeriod) {
  const TGstr1PortalLayout& portal = Gstr1Portal();
  return returnPeriod >= portal.b2clLowerLimitFrom ? portal.b2clLimit : portal.b2clLimitBefore;
}

double Gstr1B2CLLimit(const TGstr1Period& period, const QDate& document) {
  // The yearly rows gather the periods of the whole year: each document keeps its month's.
  if (period.YearRows()) return Gstr1B2CLLimit(document.year() * 100 + document.month());
  return Gstr1B2CLLimit(Gstr1LayoutPeriod(period));
}

TGstr1HsnLayout Gstr1HsnLayout(const TGstr1Period& period) {
  const int at = Gstr1LayoutPeriod(period);
  if (at >= Gstr1Portal().hsnByBuyerFrom) return TGstr1HsnLayout::ByRateAndBuyer;
  if (at >= Gstr1Portal().hsnByRateFrom) return TGstr1HsnLayout::ByRate;
  return TGstr1HsnLayout::ByItem;
}

bool Gstr1ServiceCode(const TGstr1Period& period, const std::string& hsnCode) {
  if (Gstr1HsnLayout(period) == TGstr1HsnLayout::ByItem) return false;
  return KeepDigits(QString::fromStdString(hsnCode).trimmed().toStdString()).starts_with(Gstr1Portal().serviceCodePrefix);
}

std::string Gstr1HsnUnit(const TGstr1Period& period, const std::string& hsnCode, const std::string& unitID) {
  return Gstr1ServiceCode(period, hsnCode) ? Gstr1Portal().serviceUnit : unitID;
}

double Gstr1HsnQuantity(const TGstr1Period& period, const std::string& hsnCode, double quantity) {
  if (Gstr1ServiceCode(period, hsnCode)) return 0;
  return RoundHalfUp(quantity, -Gstr1Portal().hsnQuantityDecimals);
}

bool Gstr1NotesOfTheirOwn(const TGstr1Period& period) {
  return period.FromYear >= Gstr1Portal().notesOfTheirOwnFromYear;
}

bool Gstr1OperatorTable(const TGstr1Period& period) {
  return Gstr1LayoutPeriod(period) >= Gstr1Portal().operatorTableFrom;
}

namespace {
bool AsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool OnlyOf(const std::string& text, const char* signs) {
  return std::all_of(text.begin(), text.end(),
                     [signs](char c) { return AsciiLetterOrDigit(c) || (c != 0 && std::strchr(signs, c)); });
}
}  // namespace

bool Gstr1NumberOfPortalForm(const std::string& number) {
  const TGstr1PortalLayout& portal = Gstr1Portal();
  return !number.empty() && number.size() <= portal.documentNumberLength && OnlyOf(number, portal.documentNumberSigns);
}

bool Gstr1NumberWorthZero(const std::string& number) {
  // As the tool reads a number: a sign, then zeros alone, or those of a hexadecimal,
  // octal or binary zero.
  std::string digits = number;
  if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
  if (digits.size() > 2 && digits[0] == '0' && std::strchr("xXoObB", digits[1])) digits.erase(0, 2);
  return !digits.empty() && digits.find_first_not_of('0') == std::string::npos;
}

bool Gstr1ReceiverNameOfPortalForm(const std::string& name) { return OnlyOf(name, Gstr1Portal().receiverNameSigns); }

std::string Gstr1ToolSupplyType(const std::string& portalType) {
  // ProperoIQ/gst-offline-tool, returns.fct.js, getNoteSupplyType (b2b, cdnr): "Regular B2B" R,
  // "Deemed Exp" DE, "SEZ supplies with payment" SEWP, "SEZ supplies without payment" SEWOP.
  if (portalType == "DE") return "Deemed Exp";
  if (portalType == "SEWP") return "SEZ supplies with payment";
  if (portalType == "SEWOP") return "SEZ supplies without payment";
  return "Regular B2B";
}

bool Gstr1InterStateSupply(const std::string& portalType, const std::string& placeCode,
                           const std::string& firmStateCode) {
  for (const char* always : {"SEWP", "SEWOP", "WPAY", "WOPAY"})
    if (portalType == always) return true;
  return firmStateCode.empty() || placeCode != firmStateCode;
}

std::string Gstr1FirmStateCode(const std::string& firmGSTIN) {
  return firmGSTIN.size() < 2 ? std::string() : firmGSTIN.substr(0, 2);
}

TGstr1Heads Gstr1SupplyHeads(bool interState, double igst, double cgst, double sgst) {
  if (interState) return {igst + cgst + sgst, 0, 0};
  const double half = RoundHalfUp(igst / 2, -2);
  return {0, cgst + half, sgst + (igst - half)};
}

}  // namespace tarn
