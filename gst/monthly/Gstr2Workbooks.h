#pragma once
// The workbooks of the inward-supply return: the return's sections written
// into a copy of the shipped GSTR-2 template (one sheet per section, data
// from row 5), and the list of the portal's invoices of the year (GSTR-2A)
// filled into its template. Plain code without widgets.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/ReturnWorkbooks.h"
#include "gst/monthly/Gstr2Sections.h"
#include "gst/monthly/Gstr3bOutputs.h"
#include "platform/Connection.h"

namespace tarn {

// The templates in the program folder.
inline constexpr const char* kGstr2Template = "TXM/_GSTR2.xlsx";
inline constexpr const char* kGstr2AListTemplate = "TXM/_GSTR_2A.xlsx";

std::vector<TTemplateSheet> Gstr2TemplateSheets();
std::vector<TTemplateSheet> Gstr2AListTemplateSheets();
// Writes the return's templates into the program folder: the workbook, the
// portal's list and the compare's status report.
void WriteGstr2Templates(const std::filesystem::path& programFolder);

// A date as the return's sheets show it: "05-May-19"; empty for no date.
std::string Gstr2DateText(const QDate& date);

// Writes the sections into the workbook's sheets, found by name without
// regard to case (a sheet the workbook lacks is skipped).
void FillGstr2Workbook(TWorkbookEditor& book, const TGstr2Sections& sections, const std::string& firmGSTIN);
// <report folder>/<month>/GSTR2.xlsx, or GSTR2_Yearly.xlsx for the year.
std::filesystem::path Gstr2WorkbookFile(const std::string& periodFolder, bool yearly);

// An invoice of the portal's list: its rate rows summed.
struct TGstr2AInvoice {
  std::string GSTIN, InvNo;
  QDate InvDate;
  double InvAmt = 0, TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
  std::string StateName;
};
// The portal's invoices of the firm's whole year, by date or by the supplier's GSTIN.
std::vector<TGstr2AInvoice> Gstr2AList(TConnection& data, int firmID, int finYearID, bool byDate);
// The list's named values and its band "inv" for the template.
TNamedValues Gstr2AListValues(const std::string& gstin, const std::string& firmName, int fromYear, int toYear);
TRowBand Gstr2AListBand(const std::vector<TGstr2AInvoice>& invoices);
// <report folder>/<month>/GSTR_2A.xlsx
std::filesystem::path Gstr2AListFile(const std::string& periodFolder);

}  // namespace tarn
