#pragma once
// ITC-04, the principal's statement of the goods sent to job workers
// (Table-4) and received back (Table-5A), read from the period's job-work
// challans; its checks, its portal JSON and its workbook. No widgets here.
// Until 2020-21 the statement is quarterly; from 2021-22 it is half-yearly
// (turnover above 5 crore) or yearly.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/GstErrorList.h"
#include "framework/JsonBuilder.h"
#include "framework/ReturnPeriods.h"
#include "framework/ReturnWorkbooks.h"
#include "platform/Connection.h"

namespace tarn {

// One line of an issue challan. UnitName is the unit's name ("KILOGRAMS"),
// UnitCode the item's unit code ("KGS").
struct TItc04Issue {
  std::string GSTIN, StateID, JType, CNo;
  QDate CDate;
  std::string ItemName, UnitName;
  double Qty = 0, TValue = 0, IRate = 0, CRate = 0, SRate = 0, Cess = 0;
  std::string UnitCode;
};
// One line of a receive challan: oCNo and oCDate are the issue challan's.
struct TItc04Receipt {
  std::string GSTIN, StateID, oCNo;
  QDate oCDate;
  std::string CNo;
  QDate CDate;
  std::string ItemName, ItemDesc;
  double wQty = 0;
  std::string UnitName;
  double Qty = 0;
  std::string UnitCode;
};
struct TItc04 {
  std::vector<TItc04Issue> t4;
  std::vector<TItc04Receipt> t5a;
};

// The periods of the year starting fromYear, numbered from 1 in the order the
// form offers them: the quarters "Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar";
// from 2021-22 the halves "Apr-Sep", "Oct-Mar" and the year "Apr-Mar".
bool Itc04ByHalfYears(int fromYear);
std::vector<std::string> Itc04PeriodNames(int fromYear);
// The first and last day of a period; PeriodYear is the calendar year of its
// last month.
TReturnPeriod Itc04PeriodDays(int no, int fromYear, int toYear);
// "fp" of the file: the quarters' 13 to 16, the halves' 17 and 18, the year's
// 19, followed by fromYear.
std::string Itc04ReturnPeriod(int no, int fromYear);
// The period's name in folders and files: Q1 to Q4, H1, H2, FY.
std::string Itc04PeriodTag(int no, int fromYear);
// The period before today's: the quarter, or from 2021-22 the half year.
int Itc04DefaultPeriod(const QDate& today, int fromYear);

// The rates of an issued line as the worker's state gives them: central and
// state tax when the worker is in the firm's state (firmStateCode, "24"),
// integrated tax when elsewhere. A line may keep its rate under either; its
// total stays.
struct TItc04Rates {
  double IGST = 0, CGST = 0, SGST = 0;
};
TItc04Rates Itc04WorkerRates(const TItc04Issue& line, const std::string& firmStateCode);

// The GST code of a worker's (or the firm's) state: its GSTIN's, else its
// state's; empty when neither is known.
std::string WorkerStateCode(const std::string& gstin, const std::string& stateID);

// The job-work challans of the firm and year dated in the period (both days
// included), challan after challan, each with its lines; each issued line's
// rates as the worker's state gives them, for the screen and the files alike.
TItc04 LoadItc04Challans(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to,
                         const std::string& firmStateCode);

// The portal's code of a unit code ("kgs" is KGS); empty for a unit the
// portal has no code for.
std::string Itc04UnitCode(const std::string& unitCode);

// A worker with neither GSTIN nor state, a line without a unit or whose unit
// the portal has no code for.
TGstErrorList ValidateItc04(const TItc04& rows);

// The portal's JSON of a period (no as Itc04PeriodNames counts, of the year
// starting fromYear).
TJsonBuilder Itc04Json(const TItc04& rows, const std::string& firmGSTIN, int no, int fromYear);
// <tag>/ITC04_<tag>_<year>.json under the report folder (Q2/ITC04_Q2_2019.json).
std::filesystem::path Itc04JsonFile(const std::filesystem::path& reportFolder, const std::string& tag, int periodYear);

inline constexpr const char* kItc04Template = "Template_ITC04.xlsm";
// The sheets of the template: help, the return's header, Table-4, Table-5A.
std::vector<TTemplateSheet> Itc04TemplateSheets();
// Writes the period into a copy of the template: sheet 2's header, the
// tables on sheets 3 and 4 from row 7.
void FillItc04Workbook(TWorkbookEditor& book, const TItc04& rows, const std::string& firmGSTIN, int no,
                       int fromYear, int toYear);

}  // namespace tarn
