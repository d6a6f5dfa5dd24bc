/*
 * Plans repeated vouchers over a period and writes the chosen ones as receipts, payments or
 * journals. BuildRecurringVouchers takes its dates from the monthly, weekly or regular schedule,
 * then amounts for that many dates, then consecutive numbers. The list goes through
 * RecurringGenerateRefusal and then GenerateRecurringVouchers, which does not repeat the checks;
 * both pass over vouchers that are not selected. All chance comes through the TRandom passed in,
 * so a fresh one with the same seed gives the same plan again.
 */
#include "vouchers/RecurringVouchers.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/JetFunctions.h"
#include "vouchers/PayRecRules.h"

namespace tarn {

const char* const kNoRecordSelected = "No Record Selected";
const char* const kSureToGenerate = "Sure To Generate Voucher(s) ?";
const char* const kVouchersGenerated = "Successfully Voucher Generated...";
const char* const kDateOutOfYear = "Date is outof Financial Year";
// A Regular schedule that gives no date has no voucher to share its total among: said, no list shown.
const char* const kNoVoucherInThePeriod = "No voucher falls in the period";

namespace {

constexpr const char* kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
constexpr size_t kPayRecNumberSize = 10;  // trn_PayRec.SrNo1

std::string Day(const QDate& d) { return d.toString("yyyy-MM-dd").toStdString(); }
TValue Text(const std::string& s) { return s.empty() ? TValue{} : TValue{s}; }

bool Journal(const TRecurringParams& p) { return p.vouType == "JRNL"; }

}  // namespace

// Copies of the returned function share one engine through the pointer, so they continue a single
// sequence instead of each repeating it.
TRandom SeededRandom(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// Equal ends return without drawing, which keeps random from being asked for a number out of none.
// The ends may come in either order: 5 and 2 give 2 + random(3), so 2 to 4.
int RandomBetween(int a, int b, const TRandom& random) {
  // The larger end is never drawn: a window of the 1st to the 10th gives the 1st to the 9th.
  return a == b ? a : std::min(a, b) + random(std::abs(b - a));
}

// SUN is 1 and SAT is 7, matched exactly in capitals. Anything else gives 0, which no date's
// weekday number equals, so such a holiday rules out no day.
int DayNumber(const std::string& day) {
  for (int i = 0; i < 7; ++i)
    if (day == kDays[i]) return i + 1;
  return 0;
}

// Qt counts Monday as 1 and Sunday as 7; this makes Sunday 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7,
// in step with DayNumber.
int WeekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

std::string WeekdayName(const QDate& date) {
  const std::string day = kDays[WeekdayNumber(date) - 1];
  return day.substr(0, 1) + QString::fromStdString(day.substr(1)).toLower().toStdString();
}

void TVoucherNumber::Next() {
  // The next number without leading zeros: 015 is followed by 16.
  if (!digits.empty()) digits = QString::number(QString::fromStdString(digits).toLongLong() + 1).toStdString();
}

TVoucherNumber SplitVoucherNumber(const std::string& number) {
  // The digits are the run of digits the number ends in; the rest is its prefix.
  size_t start = number.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(number[start - 1]))) --start;
  // "AB015" splits into "AB" and "015". A number ending in a letter has no digits, and Next then
  // leaves it unchanged.
  return {number.substr(0, start), number.substr(start)};
}

std::string RecurringParamsRefusal(const TRecurringParams& p) {
  std::string m;
  auto need = [&m](bool missing, const char* text) {
    if (missing) m += std::string(text) + "\n\r";
  };
  need(p.vouType.empty(), "Voucher Type Blank");
  need(p.oppAccount <= 0, "Opp.A/c. Blank");
  need(Journal(p) && p.creditAccount <= 0, "Credit A/c. Blank");
  need(p.amount <= 0, "Amount Require");
  return m;
}

namespace {

// The day exists and is not the weekly holiday.
bool IsWorkingDay(const TRecurringParams& p, int year, int month, int day) {
  return QDate::isValid(year, month, day) && WeekdayNumber(QDate(year, month, day)) != DayNumber(p.holiday);
}

bool InPeriod(const TRecurringParams& p, const QDate& d) { return d >= p.start && d <= p.end; }

}  // namespace

// Gives at most one date a month. The first month takes the earliest working day of the window
// inside the period, without a draw; each later month draws a day and searches only when that day
// will not do.
std::vector<QDate> MonthlyDates(const TRecurringParams& p, const TRandom& random) {
  std::vector<QDate> dates;
  if (!p.start.isValid() || !p.end.isValid()) return dates;
  const int y0 = p.start.year(), m0 = p.start.month();
  for (int d = p.fromDay; d <= p.toDay; ++d)
    if (IsWorkingDay(p, y0, m0, d) && InPeriod(p, QDate(y0, m0, d))) {
      dates.push_back(QDate(y0, m0, d));
      break;
    }
  // Stepping from the 1st keeps addMonths from shortening the day, as it would from 31 January to
  // 28 February. These months lie after the start, so the drawn day needs testing against the end
  // only.
  for (QDate first = QDate(y0, m0, 1).addMonths(1); first <= p.end; first = first.addMonths(1)) {
    const int y = first.year(), m = first.month();
    const int preferred = RandomBetween(p.fromDay, p.toDay, random);
    if (IsWorkingDay(p, y, m, preferred) && QDate(y, m, preferred) <= p.end) {
      dates.push_back(QDate(y, m, preferred));
      continue;
    }
    // Downward from the window's end first, then upward from it.
    std::vector<int> search;
    // With toDay 10 the order is 10, 9 down to 1, then 10, 11 up to 31, so a day before fromDay
    // can be taken. A month with no fitting day gets no voucher.
    for (int d = p.toDay; d >= 1; --d) search.push_back(d);
    for (int d = p.toDay; d <= 31; ++d) search.push_back(d);
    for (int d : search)
      if (IsWorkingDay(p, y, m, d) && InPeriod(p, QDate(y, m, d))) {
        dates.push_back(QDate(y, m, d));
        break;
      }
  }
  return dates;
}

std::vector<QDate> WeeklyDates(const TRecurringParams& p, const TRandom& random) {
  // Weeks run Sunday to Saturday; each week's candidates in date order.
  std::vector<std::vector<QDate>> weeks(1);
  const int from = DayNumber(p.fromCDay), to = DayNumber(p.toCDay), holiday = DayNumber(p.holiday);
  for (QDate d = p.start; d.isValid() && d <= p.end; d = d.addDays(1)) {
    const int day = WeekdayNumber(d);
    if (day >= from && day <= to && day != holiday) weeks.back().push_back(d);
    if (day == 7 && d < p.end) weeks.emplace_back();
  }
  std::vector<QDate> dates;
  // Five candidates give RandomBetween(1, 5), so 1 to 4 and index 0 to 3; the last candidate of a
  // week is taken only when it is the sole one.
  for (const auto& week : weeks)
    if (!week.empty()) dates.push_back(week[static_cast<size_t>(RandomBetween(1, static_cast<int>(week.size()), random) - 1)]);
  return dates;
}

std::vector<QDate> RegularDates(const TRecurringParams& p) {
  std::vector<QDate> dates;
  const int holiday = DayNumber(p.holiday);
  // Days since the last voucher, holidays included. With duration 3, Sunday the holiday and a
  // voucher on Thursday, the next falls due on Sunday, is dated Monday, and the count starts again
  // from there.
  int counter = 0;
  for (QDate d = p.start; d.isValid() && d <= p.end; d = d.addDays(1)) {
    // A holiday pushes the voucher to the next working day.
    if (WeekdayNumber(d) != holiday && (counter == 0 || counter >= p.duration)) {
      dates.push_back(d);
      counter = 0;
    }
    ++counter;
  }
  return dates;
}

std::vector<long long> ShareAmount(long long total, int n, int variation, const TRandom& random) {
  if (n <= 0) return {};
  const long long share = total / n;
  std::vector<long long> amounts(static_cast<size_t>(n), share);
  if (variation == 0) {
    // 100 among 3 is a share of 33 with 1 left over, giving 34, 33, 33.
    for (long long i = 0; i < total - share * n; ++i) ++amounts[static_cast<size_t>(i)];
    return amounts;
  }
  // The variation is a percentage of the share: 1000 at 10 gives d 100 and draws from 900 to 1099.
  const auto d = static_cast<long long>(std::nearbyint(static_cast<double>(share) * variation * 0.01));
  long long sum = 0;
  for (long long& a : amounts) {
    a = RandomBetween(static_cast<int>(share - d), static_cast<int>(share + d), random);
    sum += a;
  }
  // The difference is spread back, row after row from the first, until none is left.
  long long left = total - sum;
  // With 4 rows and 50 left the step is 12: each row takes 12, then the first takes the last 2.
  // With 5 left, below twice the rows, the step is 1. The smaller of step and remainder is moved,
  // so the loop meets zero exactly.
  const long long step = 2LL * n > std::llabs(left) ? 1 : std::llabs(left) / n;
  for (size_t i = 0; left != 0; i = (i + 1) % amounts.size()) {
    const long long move = std::min(step, std::llabs(left));
    amounts[i] += left > 0 ? move : -move;
    left += left > 0 ? -move : move;
  }
  return amounts;
}

std::vector<TRecurringVoucher> BuildRecurringVouchers(const TRecurringParams& p, const TRandom& random) {
  // Any schedule other than "Weekly" or "Regular" is treated as monthly.
  const std::vector<QDate> dates = p.schedule == "Weekly"    ? WeeklyDates(p, random)
                                   : p.schedule == "Regular" ? RegularDates(p)
                                                             : MonthlyDates(p, random);
  // A Regular schedule shares its total among its vouchers; the others carry it whole.
  const std::vector<long long> amounts =
      p.schedule == "Regular" ? ShareAmount(p.amount, static_cast<int>(dates.size()), p.variation, random)
                              : std::vector<long long>(dates.size(), p.amount);
  TVoucherNumber number = SplitVoucherNumber(p.firstNumber);
  std::vector<TRecurringVoucher> list;
  for (size_t i = 0; i < dates.size(); ++i) {
    list.push_back({true, number.Text(), dates[i], WeekdayName(dates[i]), static_cast<double>(amounts[i]), p.remark1,
                    p.remark2, p.remark3});
    number.Next();
  }
  return list;
}

std::string RecurringGenerateRefusal(const TRecurringParams& p, const TRecurringPosting& posting,
                                     const std::vector<TRecurringVoucher>& vouchers) {
  if (std::none_of(vouchers.begin(), vouchers.end(), [](const TRecurringVoucher& v) { return v.selected; }))
    return kNoRecordSelected;
  if (Journal(p) && p.creditAccount <= 0) return "Credit A/c. Blank";
  for (const TRecurringVoucher& v : vouchers) {
    if (!v.selected) continue;
    const std::string which = "Vou.No. " + v.number + " of " + v.date.toString("dd/MM/yyyy").toStdString() + ": ";
    if (const std::string r = BatchVoucherDateRefusal(v.date, posting.yearStart, posting.yearEnd, posting.taxMode);
        !r.empty())
      return which + r;
  }
  return {};
}

int GenerateRecurringVouchers(TConnection& data, const TRecurringParams& p, const TRecurringPosting& posting,
                              const std::vector<TRecurringVoucher>& vouchers) {
  int written = 0;
  const TVoucherNumber first = SplitVoucherNumber(p.firstNumber);
  // A journal takes a number only when the numbers are digits alone.
  const bool journalNumbers = first.prefix.empty() && !first.digits.empty();
  data.InTransaction([&] {
    for (const TRecurringVoucher& v : vouchers) {
      if (!v.selected) continue;
      const TParams common = {{":f", TValue{posting.firmID}}, {":y", TValue{posting.finYearID}},
                              {":d", Day(v.date)},           {":a", TValue{v.amount}},
                              {":r1", Text(v.remark1)},      {":r2", Text(v.remark2)},
                              {":r3", Text(v.remark3)}};
      if (!Journal(p)) {
        TParams params = common;
        // Every type but CREC and JRNL is written as a payment.
        params[":t"] = std::string(p.vouType == "CREC" ? "R" : "P");
        params[":b"] = TValue{posting.cashAccount};
        params[":n"] = Text(QString::fromStdString(v.number).left(kPayRecNumberSize).toStdString());
        params[":p"] = TValue{p.oppAccount};
        data.Execute(
            "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, BankCashID, SrNo1, PayDate, PartyID, Amount, Remark1,"
            " Remark2, Remark3, Net, TaxType, IsLock, Category) VALUES (:f, :y, :t, :b, :n, :d, :p, :a, :r1, :r2, :r3,"
            " :a, 'None', 0, 'GEN')",
            params);
      } else {
        TParams params = common;
        // The number is stored as a number here, so "015" becomes 15; a prefixed one is left null.
        params[":n"] = journalNumbers ? TValue{QString::fromStdString(v.number).toLongLong()} : TValue{};
        data.Execute(
            "INSERT INTO trn_Jrnl (FirmID, FinYearID, InvTypeID, TaxType, SrNo, TrDate, dTotal, cTotal, Remark1, Remark2,"
            " Remark3, IsLock) VALUES (:f, :y, 'JRNL', 'None', :n, :d, :a, :a, :r1, :r2, :r3, 0)",
            params);
        // Needed by both details, and read before the first of them changes the last row id. The
        // credit and the debit carry the same amount, so the journal balances.
        const long long journal = data.LastInsertRowId();
        data.Execute(
            "INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Credit) VALUES (:j, 'D', 'Cr', :p, :a)",
            {{":j", TValue{journal}}, {":p", TValue{p.creditAccount}}, {":a", TValue{v.amount}}});
        data.Execute(
            "INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Debit) VALUES (:j, 'D', 'Dr', :p, :a)",
            {{":j", TValue{journal}}, {":p", TValue{p.oppAccount}}, {":a", TValue{v.amount}}});
      }
      ++written;
    }
  });
  return written;
}

}  // namespace tarn
