#pragma once
// Recurring vouchers without a window: a series of like cash payments, cash
// receipts or two-line journals dated by a schedule (a day window in every
// month, a day window in every week, or every so many days), numbered up from
// a first number, checked whole and written in one transaction.
#include <QDate>

#include <functional>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kNoRecordSelected;      // "No Record Selected"
extern const char* const kSureToGenerate;        // "Sure To Generate Voucher(s) ?"
extern const char* const kVouchersGenerated;     // "Successfully Voucher Generated..."
extern const char* const kDateOutOfYear;         // "Date is outof Financial Year"
extern const char* const kNoVoucherInThePeriod;  // the schedule gives no date

// The random draws of a schedule: a whole number from 0 up to and with n - 1,
// for n > 0. Tests give their own; the screens a seeded generator.
using TRandom = std::function<int(int n)>;
TRandom SeededRandom(unsigned seed);
// A whole number from the smaller of a and b up to the larger, which is never
// drawn; a itself when the two are equal.
int RandomBetween(int a, int b, const TRandom& random);

// "SUN" 1 ... "SAT" 7, as the weekday of a date counts; any other text 0.
int DayNumber(const std::string& day);
// A date's weekday as DayNumber counts it, and its short name ("Sun").
int WeekdayNumber(const QDate& date);
std::string WeekdayName(const QDate& date);

// A voucher number split into the text before its trailing digits and the digits.
struct TVoucherNumber {
  std::string prefix, digits;
  std::string Text() const { return prefix + digits; }
  // The digits one up, without leading zeros ("015" then "16", "99" then "100"); no digits stay none.
  void Next();
};
TVoucherNumber SplitVoucherNumber(const std::string& number);

struct TRecurringParams {
  std::string vouType;  // "CPAY", "CREC" or "JRNL"
  std::string firstNumber;
  long long oppAccount = 0;     // a payment's or receipt's account, a journal's debit
  long long creditAccount = 0;  // a journal's credit
  std::string remark1, remark2, remark3;
  QDate start, end;
  std::string schedule = "Monthly";  // "Monthly", "Weekly" or "Regular"
  std::string holiday = "SUN";
  long long amount = 0;
  int fromDay = 1, toDay = 1;  // Monthly
  int duration = 7;            // Regular: days between vouchers
  int variation = 0;           // Regular: percent
  std::string fromCDay = "MON", toCDay = "MON";  // Weekly
};

// Why the parameters give no list, every reason on its own line ("\n\r"
// after each). Empty when they do.
std::string RecurringParamsRefusal(const TRecurringParams& params);

struct TRecurringVoucher {
  bool selected = true;
  std::string number;
  QDate date;
  std::string day;  // "Mon"
  double amount = 0;
  std::string remark1, remark2, remark3;
};

// The vouchers the schedule proposes, numbered up from the first number.
std::vector<TRecurringVoucher> BuildRecurringVouchers(const TRecurringParams& params, const TRandom& random);

// The dates of each schedule, for the list above.
std::vector<QDate> MonthlyDates(const TRecurringParams& params, const TRandom& random);
std::vector<QDate> WeeklyDates(const TRecurringParams& params, const TRandom& random);
std::vector<QDate> RegularDates(const TRecurringParams& params);
// The total shared among n vouchers, whole numbers that sum to it; each
// within the variation of the even share before the difference is spread.
std::vector<long long> ShareAmount(long long total, int n, int variation, const TRandom& random);

struct TRecurringPosting {
  long long firmID = 0, finYearID = 0;
  long long cashAccount = 0;  // the account of the cash payments and receipts
  QDate yearStart, yearEnd;
  std::string taxMode;
};
// Why the selected vouchers cannot be written, empty when they can: none
// selected, a journal without its credit account, a date outside the year
// or the tax mode's dates.
std::string RecurringGenerateRefusal(const TRecurringParams& params, const TRecurringPosting& posting,
                                     const std::vector<TRecurringVoucher>& vouchers);
// Writes the selected vouchers in list order, all in one transaction; a
// payment or receipt keeps the first 10 characters of its number. The number
// of vouchers written.
int GenerateRecurringVouchers(TConnection& data, const TRecurringParams& params, const TRecurringPosting& posting,
                              const std::vector<TRecurringVoucher>& vouchers);

}  // namespace tarn
