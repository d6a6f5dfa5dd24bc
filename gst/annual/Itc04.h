#pragma once
// ITC-04, the principal's quarterly statement of the goods sent to job workers
// (Table-4) and received back (Table-5A), read from the quarter's job-work
// challans; its checks, its portal JSON and its workbook. No widgets here.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/GstErrorList.h"
#include "framework/JsonBuilder.h"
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

// The job-work challans of the firm and year dated in the period (both days
// included), challan after challan, each with its lines.
TItc04 LoadItc04Challans(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to);

// The portal's code of a unit code ("kgs" is KGS); empty for a unit the
// portal has no code for.
std::string Itc04UnitCode(const std::string& unitCode);

// A worker with neither GSTIN nor state, a line without a unit or whose unit
// the portal has no code for.
TGstErrorList ValidateItc04(const TItc04& rows);

// The portal's JSON of the quarter (1-4 of the year starting fromYear).
TJsonBuilder Itc04Json(const TItc04& rows, const std::string& firmGSTIN, int quarter, int fromYear);
// Q<n>/ITC04_Q<n>_<year>.json under the report folder.
std::filesystem::path Itc04JsonFile(const std::filesystem::path& reportFolder, int quarter, int periodYear);

inline constexpr const char* kItc04Template = "Template_ITC04.xlsm";
// The sheets of the template: help, the return's header, Table-4, Table-5A.
std::vector<TTemplateSheet> Itc04TemplateSheets();
// Writes the quarter into a copy of the template: sheet 2's header, the
// tables on sheets 3 and 4 from row 7.
void FillItc04Workbook(TWorkbookEditor& book, const TItc04& rows, const std::string& firmGSTIN, int quarter,
                       int fromYear, int toYear);

}  // namespace tarn
