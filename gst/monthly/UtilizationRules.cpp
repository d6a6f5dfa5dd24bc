/*
 * Builds, balances and stores one month's credit-utilization row. Loading fills the computed
 * columns from the month's figures and the previous month's stored CF, while the set-off and cash
 * cells are typed or filled by AutoSetOff. RecalcTotals derives totals, CF and differences from
 * both, so it has to run after any change to either: DifferenceFound and WriteComputedColumns take
 * what it left in the row. The column-group tables and kSetOffCells link row members to dataset
 * columns, and reading, writing and the field lists all walk them.
 */
#include "gst/monthly/UtilizationRules.h"

#include <algorithm>
#include <stdexcept>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/DataSet.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kDifferenceFound = "Difference Found, Can Not Save";

namespace {

std::string Head(int h) { return kTaxHeadNames[h]; }

// The columns of a per-head group: "oITC_IGST" .. "oITC_Cess".
std::string Column(const char* stem, int h) { return std::string(stem) + Head(h); }

// Pairs a column stem with a pointer to the row member behind it, so one loop over groups and
// heads can serve every per-head column.
struct THeadGroup {
  const char* stem;
  TTaxHeads TUtilRow::*heads;
};
// T_ and CF_ are stored like the loaded groups although RecalcTotals derives them. v_CGST, v_SGST,
// T_Cash and T_OTPRCM do not exist per head, so code walking this table handles them by name.
constexpr THeadGroup kComputedGroups[] = {
    {"oITC_", &TUtilRow::oITC}, {"cITC_", &TUtilRow::cITC}, {"tITC_", &TUtilRow::tITC},
    {"OTP_", &TUtilRow::OTP},   {"RCM_", &TUtilRow::RCM},   {"T_", &TUtilRow::T},
    {"CF_", &TUtilRow::CF},
};
constexpr THeadGroup kCashGroups[] = {{"CL_OTC_", &TUtilRow::cashOTC}, {"CL_RCM_", &TUtilRow::cashRCM}};

double Number(const TDataSet& data, const std::string& field) {
  const TField& f = const_cast<TDataSet&>(data).FieldByName(field);
  return f.IsNull() ? 0 : f.AsFloat();
}

// The set-off step: credit of head credit pays tax up to need, as far as it goes.
void Pay(TUtilRow& row, TTaxHeads& left, int credit, int tax, double need) {
  // Returning here leaves the cell as it was, which is why AutoSetOff zeroes the cells first. With
  // need 70 and 40 left, the cell gets 40 and the credit drops to 0.
  if (left[credit] <= 0 || need <= 0) return;
  const double paid = std::min(need, left[credit]);
  for (size_t i = 0; i < kSetOffCells.size(); ++i)
    if (kSetOffCells[i].credit == credit && kSetOffCells[i].tax == tax) row.setOff[i] = paid;
  // The credit is spent whether or not a cell matched above, so callers must pass only pairs
  // listed in kSetOffCells.
  left[credit] -= paid;
}

}  // namespace

double& TUtilRow::Cell(const std::string& field) {
  for (size_t i = 0; i < kSetOffCells.size(); ++i)
    if (field == kSetOffCells[i].field) return setOff[i];
  // A reference is returned for writing, so an unknown name has no harmless result and throws; the
  // read-only overload can answer 0.
  throw std::logic_error("no set-off cell " + field);
}

double TUtilRow::Cell(int credit, int tax) const {
  for (size_t i = 0; i < kSetOffCells.size(); ++i)
    if (kSetOffCells[i].credit == credit && kSetOffCells[i].tax == tax) return setOff[i];
  return 0;
}

const std::vector<std::string>& EditableCellFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> out;
    for (const TSetOffCell& c : kSetOffCells) out.emplace_back(c.field);
    for (const THeadGroup& g : kCashGroups)
      for (int h = 0; h < kTaxHeadCount; ++h) out.push_back(Column(g.stem, h));
    return out;
  }();
  return fields;
}

const std::vector<std::string>& UtilAmountFields() {
  static const std::vector<std::string> fields = [] {
    // The sixteen editable names come first, then seven groups of four heads and the four single
    // columns: 48 names.
    std::vector<std::string> out = EditableCellFields();
    for (const THeadGroup& g : kComputedGroups)
      for (int h = 0; h < kTaxHeadCount; ++h) out.push_back(Column(g.stem, h));
    for (const char* f : {"v_CGST", "v_SGST", "T_Cash", "T_OTPRCM"}) out.emplace_back(f);
    return out;
  }();
  return fields;
}

void LoadComputedColumns(TUtilRow& row, const TDMGSTUtilization& month, bool openingMonth,
                         const TTaxHeads& previousCF, double vCGST, double vSGST) {
  row.v_CGST = vCGST;
  row.v_SGST = vSGST;
  for (int h = 0; h < kTaxHeadCount; ++h) {
    // The brought-forward credit is left unrounded; its paisa enter the total below, where the sum
    // is rounded once.
    row.oITC[h] = (openingMonth ? month.FirstMonthOpening[h] : previousCF[h]) + month.OpeningAdjustment[h];
    row.cITC[h] = RoundHalfUp(month.MonthCredit[h], 0);
    const double transitional = h == kCGST ? vCGST : h == kSGST ? vSGST : 0;
    // With 100 brought forward, no credit of the month and 50.5 transitional, the sum 150.5 goes
    // to the even 150. Heads other than CGST and SGST get no transitional credit.
    row.tITC[h] = static_cast<double>(RoundTo(row.oITC[h] + row.cITC[h] + transitional, 0));
    row.OTP[h] = RoundHalfUp(month.OutputTax[h], 0);
    row.RCM[h] = RoundHalfUp(month.ReverseChargeTax[h], 0);
  }
}

void LoadUtilMonth(TConnection& data, TUtilRow& row, int month, int fromYear) {
  const int year = YearOfMonth(month, fromYear);
  TDMGSTUtilization figures(&data);
  figures.ComputeMonth(month, year);
  TTaxHeads previousCF{};
  // For April the query is skipped, and for a month without a stored row the callback does not
  // run; either way previousCF stays zero.
  if (const int previous = PreviousUtilMonth(month); previous > 0)
    data.ForEachRow("SELECT CF_IGST, CF_CGST, CF_SGST, CF_Cess FROM trn_Util WHERE FirmID = :firm AND "
                    "FinYearID = :year AND iMonth = :m",
                    {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                     {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
                     {":m", TValue{static_cast<long long>(previous)}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                      // Values are taken by position, so the SELECT has to list its columns in the
                      // order of the head indexes.
                      for (int h = 0; h < kTaxHeadCount; ++h) previousCF[h] = ValueToDouble(r[static_cast<size_t>(h)]);
                    });
  LoadComputedColumns(row, figures, IsOpeningMonth(month, year), previousCF,
                      TransitionalCredit(data, month, year, CGSTInputAccountID),
                      TransitionalCredit(data, month, year, SGSTInputAccountID));
  // The typed cells now stand against new tax figures, so this can turn a balanced row into one
  // with differences.
  RecalcTotals(row);
}

long long AddUtilRow(TConnection& data, int month, int fromYear, const TUtilRow& row) {
  // The check reads row.diff as it stands, so the caller must have run RecalcTotals since its last
  // change. It comes before the query is opened, so a refusal touches no data.
  if (DifferenceFound(row)) throw EDatabaseError(kDifferenceFound);
  TQuery stored(&data, "SELECT * FROM trn_Util WHERE mainID = :mainID");
  stored.SetUpdateTable("trn_Util");
  stored.SetParam("mainID", TValue{0LL});
  stored.Open();
  stored.Append();
  stored.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
  stored.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
  stored.FieldByName("iMonth").SetAsInteger(month);
  stored.FieldByName("TrDate").SetAsDate(MonthEndDate(month, fromYear));
  WriteComputedColumns(stored, row);
  WriteEditableCells(stored, row);
  stored.Post();
  // mainID is not set here; it is read back from the row once Post has stored it.
  return stored.FieldByName("mainID").AsInteger();
}

void RecalcTotals(TUtilRow& row) {
  row.T_OTPRCM = 0;
  row.T_Cash = 0;
  // T is summed with += below, so it must start from zero on each run, and it must be complete
  // before CF is taken from it.
  row.T.fill(0);
  for (int h = 0; h < kTaxHeadCount; ++h) {
    row.T_OTPRCM += row.OTP[h] + row.RCM[h];
    row.T_Cash += row.cashOTC[h] + row.cashRCM[h];
  }
  for (size_t i = 0; i < kSetOffCells.size(); ++i) row.T[kSetOffCells[i].credit] += row.setOff[i];
  for (int h = 0; h < kTaxHeadCount; ++h) {
    row.CF[h] = row.tITC[h] - row.T[h];
    double paid = row.cashOTC[h];
    // Cell returns 0 for pairs that do not exist, so every credit head can be tried against every
    // tax head.
    for (int credit = 0; credit < kTaxHeadCount; ++credit) paid += row.Cell(credit, h);
    // Positive means unpaid, negative overpaid: tax 70 with 30 of credit and 25 in cash leaves 15.
    // Indexes 0 to 3 hold this difference and 4 to 7 the reverse-charge one, which only cash
    // reduces.
    row.diff[static_cast<size_t>(h)] = row.OTP[h] - paid;
    row.diff[static_cast<size_t>(kTaxHeadCount + h)] = row.RCM[h] - row.cashRCM[h];
  }
}

bool DifferenceFound(const TUtilRow& row) {
  // The -2 rounds to hundredths, where the 0 used on loading rounds to whole rupees. Overpayment
  // counts as well as underpayment, but a negative CF is not examined.
  return std::any_of(row.diff.begin(), row.diff.end(), [](double d) { return RoundHalfUp(d, -2) != 0; });
}

bool NewerSetOffOrder(int fromYear, int month) {
  // January to March of fromYear 2019 fall in calendar 2020, so they pass although their month
  // numbers are below 4.
  return fromYear > 2019 || (fromYear == 2019 && month != 4 && month != 5);
}

void AutoSetOff(TUtilRow& row, bool newerOrder) {
  // The steps spend this copy; tITC must stay whole because RecalcTotals subtracts the used credit
  // from it.
  TTaxHeads left = row.tITC;
  const TTaxHeads& tax = row.OTP;
  row.setOff.fill(0);
  row.cashOTC.fill(0);
  row.cashRCM.fill(0);
  auto cell = [&row](int credit, int head) { return row.Cell(credit, head); };
  Pay(row, left, kIGST, kIGST, tax[kIGST]);
  // Take credit 100/50/30 and tax 60/70/70 for IGST/CGST/SGST. Here IGST pays 60, then 40 of CGST;
  // CGST credit pays 30 and keeps 20, and 40 of SGST is left for cash. In the other branch CGST
  // and SGST credit go first, IGST adds 20 to each, and only 20 of SGST is left.
  if (newerOrder) {
    Pay(row, left, kIGST, kCGST, tax[kCGST]);
    Pay(row, left, kIGST, kSGST, tax[kSGST]);
    Pay(row, left, kCGST, kCGST, std::max(tax[kCGST] - cell(kIGST, kCGST), 0.0));
    Pay(row, left, kSGST, kSGST, std::max(tax[kSGST] - cell(kIGST, kSGST), 0.0));
  } else {
    Pay(row, left, kCGST, kCGST, tax[kCGST]);
    Pay(row, left, kSGST, kSGST, tax[kSGST]);
    Pay(row, left, kIGST, kCGST, std::max(tax[kCGST] - cell(kCGST, kCGST), 0.0));
    Pay(row, left, kIGST, kSGST, std::max(tax[kSGST] - cell(kSGST, kSGST), 0.0));
  }
  // IGST tax still open takes CGST credit before SGST credit, and each need subtracts what earlier
  // steps paid. With 40 of each left and IGST tax 80, both pay 40.
  Pay(row, left, kCGST, kIGST, std::max(tax[kIGST] - cell(kIGST, kIGST), 0.0));
  Pay(row, left, kSGST, kIGST, std::max(tax[kIGST] - cell(kIGST, kIGST) - cell(kCGST, kIGST), 0.0));
  Pay(row, left, kCess, kCess, tax[kCess]);
  // What the credit did not pay, and all reverse-charge tax, goes to cash.
  RecalcTotals(row);
  for (int h = 0; h < kTaxHeadCount; ++h) {
    // The cash cells are still zero, so diff is the whole unpaid amount. A negative tax gets no
    // cash, and its difference remains.
    row.cashOTC[h] = std::max(row.diff[static_cast<size_t>(h)], 0.0);
    row.cashRCM[h] = std::max(row.diff[static_cast<size_t>(kTaxHeadCount + h)], 0.0);
  }
  // Run again because the cash just set changes T_Cash and the differences.
  RecalcTotals(row);
}

TUtilRow ReadUtilRow(const TDataSet& data) {
  TUtilRow row;
  for (const THeadGroup& g : kComputedGroups)
    for (int h = 0; h < kTaxHeadCount; ++h) (row.*g.heads)[h] = Number(data, Column(g.stem, h));
  for (const THeadGroup& g : kCashGroups)
    for (int h = 0; h < kTaxHeadCount; ++h) (row.*g.heads)[h] = Number(data, Column(g.stem, h));
  for (size_t i = 0; i < kSetOffCells.size(); ++i) row.setOff[i] = Number(data, kSetOffCells[i].field);
  row.v_CGST = Number(data, "v_CGST");
  row.v_SGST = Number(data, "v_SGST");
  // Replaces the T_ and CF_ values just read and makes T_Cash, T_OTPRCM and the differences, which
  // are not read from the dataset.
  RecalcTotals(row);
  return row;
}

void WriteComputedColumns(TDataSet& data, const TUtilRow& row) {
  for (const THeadGroup& g : kComputedGroups)
    for (int h = 0; h < kTaxHeadCount; ++h) data.FieldByName(Column(g.stem, h)).SetAsFloat((row.*g.heads)[h]);
  data.FieldByName("v_CGST").SetAsFloat(row.v_CGST);
  data.FieldByName("v_SGST").SetAsFloat(row.v_SGST);
  data.FieldByName("T_Cash").SetAsFloat(row.T_Cash);
  data.FieldByName("T_OTPRCM").SetAsFloat(row.T_OTPRCM);
}

void WriteEditableCells(TDataSet& data, const TUtilRow& row) {
  for (size_t i = 0; i < kSetOffCells.size(); ++i) data.FieldByName(kSetOffCells[i].field).SetAsFloat(row.setOff[i]);
  for (const THeadGroup& g : kCashGroups)
    for (int h = 0; h < kTaxHeadCount; ++h) data.FieldByName(Column(g.stem, h)).SetAsFloat((row.*g.heads)[h]);
}

int YearOfMonth(int month, int fromYear) { return month <= 3 ? fromYear + 1 : fromYear; }

QDate MonthEndDate(int month, int fromYear) {
  const QDate first(YearOfMonth(month, fromYear), month, 1);
  // Stepping back from the first of the next month avoids a table of month lengths and gives 29
  // February in leap years.
  return first.addMonths(1).addDays(-1);
}

// LoadUtilMonth takes 0 as the sign that there is no earlier month to query.
int PreviousUtilMonth(int month) { return month == 1 ? 12 : month == 4 ? 0 : month - 1; }

std::string MonthText(int month, int fromYear) {
  return GlobalText(month) + "-" + std::to_string(YearOfMonth(month, fromYear));
}

// The year 0 is only filler: the first three characters are kept, so it is cut off.
std::string CurrentCreditCaption(int month) { return "Credit of " + MonthText(month, 0).substr(0, 3) + " =>"; }

}  // namespace tarn
