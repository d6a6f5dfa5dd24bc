/*
 * Builds the query behind a register of supplier invoices or notes, and computes the taxes of one
 * rate line. SQL text and parameter map grow side by side, so a condition and its value must be
 * added together. PortalLineTaxes does not look at states itself; it takes the intra-state answer
 * as a flag.
 */
#include "gst/monthly/PortalRegisters.h"

#include "platform/Rounding.h"

namespace tarn {

const char* const kNoEditRecordFromHere = "You can not Edit record from here";
const char* const kSelectStateFirst = "Please Select State First";
const char* const kSelectGSTINFirst = "Please Select GSTIN First";

namespace {

constexpr TTaxCredit kTaxCredits[] = {
    {"IGST", "ITC_IGST"}, {"CGST", "ITC_CGST"}, {"SGST", "ITC_SGST"}, {"Cess", "ITC_Cess"}};
constexpr const char* kInvoiceRates[] = {"0", "5", "0.25", "3", "12", "18", "28"};
constexpr const char* kNoteReasons[] = {"01-Sales Return",
                                        "02-Post Sale Discount",
                                        "03-Dificiency in service",
                                        "04-Correction in invoice",
                                        "05-Change in POS",
                                        "06-Finalization of Provisional Assessment",
                                        "07-Others"};

TValue Whole(long long n) { return TValue{n}; }

}  // namespace

TPortalList PortalRegisterList(TPortalRegister kind, const TGstr2Period& period, long long invoiceID) {
  const std::string table = kind == TPortalRegister::Invoices ? "D2_B2B" : "D2_CDN";
  TPortalList list;
  list.sql = "SELECT g.* FROM " + table + " g WHERE ";
  // For a single invoice the id alone picks the row, without firm, year or month. An id passed
  // with Notes is ignored, and the period's rows are listed.
  if (kind == TPortalRegister::Invoices && invoiceID > 0) {
    list.sql += "g.mainID = :mainID";
    list.params["mainID"] = Whole(invoiceID);
    return list;
  }
  list.sql += "g.FirmID = :FirmID AND g.FinYearID = :FinYearID";
  list.params["FirmID"] = Whole(period.FirmID);
  list.params["FinYearID"] = Whole(period.FinYearID);
  if (!period.Yearly()) {
    list.sql += " AND g.iMonth = :iMonth AND g.iYear = :iYear";
    list.params["iMonth"] = Whole(period.PeriodNo);
    list.params["iYear"] = Whole(period.PeriodYear);
  }
  return list;
}

bool IsIntraState(const std::string& stateID, const std::string& firmStateID) { return stateID == firmStateID; }

bool StateMissing(const std::string& stateID) {
  if (stateID.empty()) return true;
  try {
    size_t used = 0;
    const long long n = std::stoll(stateID, &used);
    // stoll stops at the first character that is no digit, so used must cover the whole text: "00"
    // counts as missing, "0A" does not. Text that is no number throws and counts as a state.
    return used == stateID.size() && n == 0;
  } catch (const std::exception&) {
    return false;
  }
}

TPortalLineTaxes PortalLineTaxes(double taxableValue, double rate, bool intraState) {
  TPortalLineTaxes t;
  if (intraState) {
    // The half is rounded first and then copied, so CGST and SGST are equal, but their sum can
    // differ from the IGST. 10.30 at 18 gives 0.927, so 0.93 twice, 1.86 together; as IGST it is
    // 1.854, so 1.85.
    t.CGST = R2(static_cast<long double>(taxableValue * rate * 0.01 * 0.5));
    t.SGST = t.CGST;
  } else {
    t.IGST = R2(static_cast<long double>(taxableValue * rate * 0.01));
  }
  return t;
}

std::span<const TTaxCredit> PortalTaxCredits() { return kTaxCredits; }
std::span<const char* const> PortalInvoiceRates() { return kInvoiceRates; }
std::span<const char* const> PortalNoteReasons() { return kNoteReasons; }

}  // namespace tarn
