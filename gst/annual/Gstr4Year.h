#pragma once
// The yearly GSTR-4 of a composition firm: the year's inward supplies of
// tables 4A to 4D (purchase bills, other inward supplies, GST payments to
// unregistered parties) and the outward supplies of table 6 (GST-mode sale
// bills), each table a list of rows keyed by supplier and rate; and the
// department's workbook they fill. No widgets here.
#include <functional>
#include <string>
#include <vector>

#include "framework/GstErrorList.h"
#include "framework/ReturnWorkbooks.h"
#include "platform/Connection.h"

namespace tarn {

// A row of tables 4A to 4D. Each table fills only the identifying fields it
// keys by: GSTIN (4A, 4B), PAN and state (4C), state (4D).
struct TGstr4Row {
  std::string StateID, GSTIN, PAN;
  std::string SupplyType;  // "INTER" or "INTRA"; empty on 4D
  double Rate = 0, Gross = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
  std::string sKey;
};
// A row of table 6: the turnover at one composition rate and the tax on it.
struct TGstr4OutwardRow {
  double Rate = 0, TOver = 0, CGST = 0, SGST = 0;
};

struct TGstr4Year {
  std::vector<TGstr4Row> tB2BR1;  // 4A: registered suppliers
  std::vector<TGstr4Row> tB2BR2;  // 4B: registered suppliers, reverse charge
  std::vector<TGstr4Row> tB2BU;   // 4C: unregistered suppliers
  std::vector<TGstr4Row> tIOS;    // 4D: import of services
  std::vector<TGstr4OutwardRow> tOutward;  // 6
  // Invalid GSTINs of registered suppliers (one row a line; the lines still
  // count), documents whose party or item is no longer in the masters.
  TGstErrorList errors;
};

// What the firm-year's documents are judged against.
struct TGstr4Firm {
  int firmID = 0, finYearID = 0;
  std::string stateID;  // the firm's state-list position
  std::function<bool(int accountID)> isCashAccount;
};

// Walks the year's purchase bills, other inward supplies, payments and sale
// bills in that order; progress is told before each document ("Purchase=0/125").
TGstr4Year ProcessGstr4Year(TConnection& data, const TGstr4Firm& firm,
                            const std::function<void(const std::string&)>& progress = {});

// The sums of a table's rows, unrounded: taxable value (turnover on table 6)
// and the taxes.
struct TGstr4Totals {
  double TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
};
TGstr4Totals SumGstr4Rows(const std::vector<TGstr4Row>& rows);
TGstr4Totals SumGstr4Rows(const std::vector<TGstr4OutwardRow>& rows);

// "00.00" of a rate: 5 -> "05.00", 0.25 -> "00.25".
std::string Gstr4RateKey(double rate);

inline constexpr const char* kGstr4YTemplate = "Template_GSTR4Y.xlsx";
inline constexpr const char* kGstr4YWorkbook = "GSTR4_Yearly.xlsx";
std::vector<TTemplateSheet> Gstr4YTemplateSheets();
// The firm and year on sheet 2, tables 4A to 4D on sheets 3 to 6 from row 7,
// table 6's turnover on sheet 8 in its rate's row. Gives the table-6 rows
// whose rate the sheet has no row for (only 0, 1, 2, 5 and 6 have one).
// progress is told before each row of 4A to 4C ("B2B=0/5", "B2BRC=", "B2BUR=").
std::vector<TGstr4OutwardRow> FillGstr4YWorkbook(TWorkbookEditor& book, const TGstr4Year& year,
                                                 const std::string& firmGSTIN, const std::string& firmStateID,
                                                 int fromYear, int toYear,
                                                 const std::function<void(const std::string&)>& progress = {});

}  // namespace tarn
