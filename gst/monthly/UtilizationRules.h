#pragma once
// The month's utilization row and its rules, without widgets: the computed
// columns of a loaded month, the totals, carried-forward credit and the eight
// differences, the save's difference rule, the automatic set-off in its two
// orders, and the dates and neighbours of a month in the financial year.
#include <QDate>

#include <array>
#include <string>
#include <vector>

#include "gst/monthly/MonthTax.h"
#include "platform/Connection.h"

namespace tarn {

class TDataSet;

extern const char* const kDifferenceFound;  // "Difference Found, Can Not Save"

// The eight set-off cells, each a credit head paying a tax head. CGST never
// pays SGST nor SGST CGST; Cess pays only Cess.
struct TSetOffCell {
  const char* field;
  int credit, tax;  // heads
};
inline constexpr std::array<TSetOffCell, 8> kSetOffCells = {{
    {"IGST_IGST", kIGST, kIGST}, {"IGST_CGST", kIGST, kCGST}, {"IGST_SGST", kIGST, kSGST},
    {"CGST_IGST", kCGST, kIGST}, {"CGST_CGST", kCGST, kCGST},
    {"SGST_IGST", kSGST, kIGST}, {"SGST_SGST", kSGST, kSGST},
    {"Cess_Cess", kCess, kCess},
}};

// One month's row: what is loaded, what is typed (or set off), what follows.
struct TUtilRow {
  // Loaded: brought forward, the month's, the transitional and the total credit; the tax payable.
  TTaxHeads oITC{}, cITC{}, tITC{}, OTP{}, RCM{};
  double v_CGST = 0, v_SGST = 0;
  // Typed: the set-off cells in kSetOffCells' order, and the cash paid per head.
  std::array<double, 8> setOff{};
  TTaxHeads cashOTC{}, cashRCM{};
  // Totals: credit used per head, cash, tax payable, carried forward, and the
  // differences d1..d8 (tax payable less what pays it, other than reverse
  // charge per head, then reverse charge per head).
  TTaxHeads T{}, CF{};
  double T_Cash = 0, T_OTPRCM = 0;
  std::array<double, 8> diff{};

  double& Cell(const std::string& field);  // a set-off cell by its field name
  double Cell(int credit, int tax) const;  // 0 for a pair the row does not have
};

// The field names of the sixteen editable cells: the set-off cells, then the
// cash cells CL_OTC_IGST..CL_OTC_Cess and CL_RCM_IGST..CL_RCM_Cess.
const std::vector<std::string>& EditableCellFields();
// Every amount column of the row the form keeps (computed and typed).
const std::vector<std::string>& UtilAmountFields();

// What a month's load puts into the row: brought forward (the opening of an
// opening month, else the previous month's carried-forward credit, plus the
// journals' change), the month's credit and tax in whole rupees (half up),
// the transitional credit and the total credit (whole rupees, half to even).
void LoadComputedColumns(TUtilRow& row, const TDMGSTUtilization& month, bool openingMonth,
                         const TTaxHeads& previousCF, double vCGST, double vSGST);
// A month's load from the open firm and year: its vouchers' credit and tax,
// the carried-forward credit of the month before from that month's stored row
// (none for April), the transitional credit; the totals made again. The typed
// cells of row are kept.
void LoadUtilMonth(TConnection& data, TUtilRow& row, int month, int fromYear);
// Totals, carried-forward credit and the differences of the row.
void RecalcTotals(TUtilRow& row);
// The save refuses a row whose tax payable is not paid to the paisa; what is
// left below half a paisa is the residue of adding paisa and passes.
bool DifferenceFound(const TUtilRow& row);

// The newer order of set-off (IGST credit on all three taxes first) holds from
// June 2019: years after 2019, and the year starting 2019 but for April and May.
bool NewerSetOffOrder(int fromYear, int month);
// Fills the set-off and cash cells from the row's total credit and tax:
// credit spent in the order's steps, what is left of the tax and all
// reverse-charge tax paid in cash. The loaded columns are kept.
void AutoSetOff(TUtilRow& row, bool newerOrder);

// A new month's row of the open firm and year, written as the form saves it,
// dated the month's last day; a row with a difference is refused
// (EDatabaseError, kDifferenceFound) and nothing is written. Its mainID.
long long AddUtilRow(TConnection& data, int month, int fromYear, const TUtilRow& row);

// Row and dataset: the loaded, typed and total columns (an empty one is 0).
TUtilRow ReadUtilRow(const TDataSet& data);
// Writes the computed columns (loaded and totals) into the row being edited.
void WriteComputedColumns(TDataSet& data, const TUtilRow& row);
// Writes the sixteen editable cells (each change fires its field's event).
void WriteEditableCells(TDataSet& data, const TUtilRow& row);

// The calendar year of a month of the financial year fromYear-(fromYear+1).
int YearOfMonth(int month, int fromYear);
// The row's date: the last day of the month in its calendar year.
QDate MonthEndDate(int month, int fromYear);
// The month whose carried-forward credit a month brings forward: December
// for January, none (0) for April, else the month before.
int PreviousUtilMonth(int month);
// "April-2019".
std::string MonthText(int month, int fromYear);
// "Credit of Apr =>".
std::string CurrentCreditCaption(int month);

}  // namespace tarn
