/*
 * Turns a month or quarter number and the two calendar years of a financial year into a first and
 * last day, and picks the number of the period before today. The default numbers carry no year:
 * the year passed along with them decides which calendar year they fall in.
 */
#include "framework/ReturnPeriods.h"

namespace tarn {

namespace {

// Going a month on and a day back copes with month lengths and leap years: 01/02/2024 becomes
// 01/03/2024, then 29/02/2024.
QDate LastDay(int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); }

// Quarter 4 falls in the second calendar year of the financial year.
int QuarterYear(int quarter, int fromYear, int toYear) { return quarter == 4 ? toYear : fromYear; }

// Both months must lie in the same calendar year, which holds since no quarter runs past December.
TReturnPeriod Span(int quarter, int year, int firstMonth, int lastMonth) {
  TReturnPeriod p;
  p.PeriodNo = quarter;
  p.PeriodYear = year;
  p.FromDate = QDate(year, firstMonth, 1);
  p.ToDate = LastDay(year, lastMonth);
  return p;
}

int FirstMonthOfQuarter(int quarter) {
  switch (quarter) {
    case 1: return 4;
    case 2: return 7;
    case 3: return 10;
    default: return 1;
  }
}

}  // namespace

int DefaultReturnMonth(const QDate& today) { return today.month() == 1 ? 12 : today.month() - 1; }

int DefaultReturnQuarter(const QDate& today) {
  const int m = today.month();
  if (m >= 7 && m <= 9) return 1;
  if (m >= 10) return 2;
  if (m <= 3) return 3;
  return 4;
}

TReturnPeriod MonthPeriod(int month, int fromYear, int toYear) {
  // In 2023-2024, month 3 falls in 2024 and month 4 in 2023.
  const int year = month <= 3 ? toYear : fromYear;
  return Span(month, year, month, month);
}

TReturnPeriod MonthlyScreenQuarter(int quarter, int fromYear, int toYear) {
  const int year = QuarterYear(quarter, fromYear, toYear);
  if (fromYear == 2017 && quarter == 1) return Span(quarter, year, 7, 7);
  if (fromYear == 2017 && quarter == 2) return Span(quarter, year, 8, 9);
  return QuarterPeriod(quarter, fromYear, toYear);
}

std::vector<std::string> MonthlyScreenQuarterNames(int fromYear) {
  if (fromYear == 2017) return {"Jul", "Aug-Sep", "Oct-Dec", "Jan-Mar"};
  return {"Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar"};
}

TReturnPeriod QuarterPeriod(int quarter, int fromYear, int toYear) {
  const int first = FirstMonthOfQuarter(quarter);
  return Span(quarter, QuarterYear(quarter, fromYear, toYear), first, first + 2);
}

std::string QuarterMonthsText(int quarter) {
  switch (quarter) {
    case 1: return "Apr-Jun";
    case 2: return "Jul-Sep";
    case 3: return "Oct-Dec";
    default: return "Jan-Mar";
  }
}

}  // namespace tarn
