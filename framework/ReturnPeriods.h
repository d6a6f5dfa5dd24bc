#pragma once
// The periods of the GST return screens: which month or quarter a screen
// opens on, and the first and last day of a period of the open financial year.
// April to December lie in the year's first calendar year, January to March
// in its second.
#include <QDate>

#include <string>
#include <vector>

namespace tarn {

struct TReturnPeriod {
  int PeriodNo = 0;    // month 1-12 or quarter 1-4
  int PeriodYear = 0;  // calendar year of the period
  QDate FromDate, ToDate;
};

// The month before today's (January gives 12).
int DefaultReturnMonth(const QDate& today);
// The quarter before today's, quarters counted from April: today in July to
// September gives 1, October to December 2, January to March 3, April to June 4.
int DefaultReturnQuarter(const QDate& today);

// A month of the year fromYear-toYear.
TReturnPeriod MonthPeriod(int month, int fromYear, int toYear);

// A quarter of the monthly screen's quarterly mode. The year starting in 2017
// began GST in July: its quarter 1 is July alone and quarter 2 August and
// September, as the first returns were filed.
TReturnPeriod MonthlyScreenQuarter(int quarter, int fromYear, int toYear);
// The quarter names that screen offers: "Jul", "Aug-Sep", "Oct-Dec", "Jan-Mar"
// for the year starting in 2017, else "Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar".
std::vector<std::string> MonthlyScreenQuarterNames(int fromYear);

// A quarter of the quarterly screen: always April-June, July-September,
// October-December, January-March, the first GST year too.
TReturnPeriod QuarterPeriod(int quarter, int fromYear, int toYear);
// "Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar".
std::string QuarterMonthsText(int quarter);

}  // namespace tarn
