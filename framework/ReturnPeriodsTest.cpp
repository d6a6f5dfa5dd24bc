/*
 * Checks the period each return screen opens on for a given open year and day, then the quarter
 * names and the bounds of quarters and months. Default pairs the default month or quarter with the
 * period function of a screen, and Text flattens the result, so that number, year and both dates
 * are compared in one string.
 */
#include "framework/ReturnPeriods.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// For example "1 2017 01/07/2017-31/07/2017": period number, calendar year, first and last day. A
// mismatch in one part shows next to the others.
std::string Text(const TReturnPeriod& p) {
  return std::to_string(p.PeriodNo) + " " + std::to_string(p.PeriodYear) + " " +
         p.FromDate.toString("dd/MM/yyyy").toStdString() + "-" + p.ToDate.toString("dd/MM/yyyy").toStdString();
}

// Monthly takes a single month. The other two take quarters and differ just for the year starting
// in 2017, where MonthlyByQuarter has the shortened first quarters.
enum class TScreen { Monthly, MonthlyByQuarter, Quarterly };

// The period a return screen opens on, for the open year starting in fromYear.
TReturnPeriod Default(TScreen screen, int fromYear, const QDate& today) {
  switch (screen) {
    case TScreen::Monthly: return MonthPeriod(DefaultReturnMonth(today), fromYear, fromYear + 1);
    case TScreen::MonthlyByQuarter: return MonthlyScreenQuarter(DefaultReturnQuarter(today), fromYear, fromYear + 1);
    default: return QuarterPeriod(DefaultReturnQuarter(today), fromYear, fromYear + 1);
  }
}

TEST(ReturnPeriods, EachScreenOpensOnThePeriodBeforeTodayInTheOpenYear) {
  struct Case {
    TScreen screen;
    int fromYear;
    QDate today;
    const char* period;
  };
  // Today only picks the period number; fromYear places it. On 05/04/2024 the month before is 3,
  // which in the year 2024-2025 lies in 2025, and on 20/06/2025 with the year 2023 open, month 5
  // stays in 2023.
  const Case cases[] = {
      {TScreen::Monthly, 2018, QDate(2019, 1, 15), "12 2018 01/12/2018-31/12/2018"},
      {TScreen::Monthly, 2019, QDate(2020, 3, 10), "2 2020 01/02/2020-29/02/2020"},
      {TScreen::Monthly, 2017, QDate(2017, 8, 1), "7 2017 01/07/2017-31/07/2017"},  // the first GST month
      {TScreen::Monthly, 2023, QDate(2025, 6, 20), "5 2023 01/05/2023-31/05/2023"},  // an old year keeps its own months
      {TScreen::Monthly, 2024, QDate(2024, 4, 5), "3 2025 01/03/2025-31/03/2025"},
      {TScreen::Monthly, 2024, QDate(2024, 5, 31), "4 2024 01/04/2024-30/04/2024"},
      {TScreen::MonthlyByQuarter, 2017, QDate(2017, 8, 15), "1 2017 01/07/2017-31/07/2017"},
      {TScreen::MonthlyByQuarter, 2017, QDate(2017, 10, 5), "2 2017 01/08/2017-30/09/2017"},
      {TScreen::MonthlyByQuarter, 2017, QDate(2018, 1, 10), "3 2017 01/10/2017-31/12/2017"},
      {TScreen::MonthlyByQuarter, 2017, QDate(2018, 5, 1), "4 2018 01/01/2018-31/03/2018"},
      {TScreen::MonthlyByQuarter, 2019, QDate(2019, 7, 1), "1 2019 01/04/2019-30/06/2019"},
      {TScreen::MonthlyByQuarter, 2019, QDate(2019, 12, 31), "2 2019 01/07/2019-30/09/2019"},
      {TScreen::Quarterly, 2017, QDate(2017, 7, 20), "1 2017 01/04/2017-30/06/2017"},  // no first-year case here
      {TScreen::Quarterly, 2017, QDate(2017, 10, 5), "2 2017 01/07/2017-30/09/2017"},
      {TScreen::Quarterly, 2019, QDate(2020, 5, 1), "4 2020 01/01/2020-31/03/2020"},
      {TScreen::Quarterly, 2024, QDate(2025, 1, 10), "3 2024 01/10/2024-31/12/2024"},
  };
  // The text streamed after the check names the screen, the year and the day, since all cases
  // share one line of code.
  for (const Case& c : cases)
    EXPECT_EQ(Text(Default(c.screen, c.fromYear, c.today)), c.period)
        << static_cast<int>(c.screen) << " " << c.fromYear << " " << c.today.toString().toStdString();
}

TEST(ReturnPeriods, QuarterNamesAndEveryQuarterOfAYear) {
  EXPECT_EQ(MonthlyScreenQuarterNames(2017), (std::vector<std::string>{"Jul", "Aug-Sep", "Oct-Dec", "Jan-Mar"}));
  EXPECT_EQ(MonthlyScreenQuarterNames(2018), (std::vector<std::string>{"Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar"}));
  const char* months[] = {"Apr-Jun", "Jul-Sep", "Oct-Dec", "Jan-Mar"};
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(QuarterMonthsText(q), months[q - 1]);
    // A quarter of the quarterly screen is the same in the monthly screen, outside the first GST year.
    EXPECT_EQ(Text(QuarterPeriod(q, 2020, 2021)), Text(MonthlyScreenQuarter(q, 2020, 2021)));
  }
  // Runs through all twelve months so that the change of calendar year between March and April is
  // covered from both sides.
  for (int m = 1; m <= 12; ++m) {
    const TReturnPeriod p = MonthPeriod(m, 2023, 2024);
    EXPECT_EQ(p.FromDate.day(), 1);
    // A day later is the first of a month only when ToDate is the last day of its own.
    EXPECT_EQ(p.ToDate.addDays(1).day(), 1) << m;  // the last day of its month
    EXPECT_EQ(p.PeriodYear, m <= 3 ? 2024 : 2023);
  }
  // 2024 is a leap year, and February belongs to the second calendar year of 2023-2024.
  EXPECT_EQ(MonthPeriod(2, 2023, 2024).ToDate, QDate(2024, 2, 29));
}

}  // namespace
}  // namespace tarn
