/*
 * Sorts stored field types into classes by name and turns a field's value into the text a report
 * prints. FieldText picks the route by type: numbers go through FormatFloat when there is a
 * pattern, dates through StoredDateTime and DateText, memos through a line-break pass, and the
 * MonthName cut comes last, on the finished text. PatternRefusal tries a pattern on a sample value
 * with the same formatters, so a bad one can be told before a report runs.
 */
#include "flexreports/FieldFormatting.h"

#include <QDateTime>

#include <set>
#include <stdexcept>

#include "framework/GeneralFunction.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

// A stored date as a date and time: ISO text ("2024-04-15", "2024-04-15 10:30:00"
// or with a "T"). Read by hand and kept free of any time zone: a report reads
// every date of its rows, and nothing here converts between zones.
QDateTime StoredDateTime(const TValue& value) {
  const std::string text = TrimSpaces(ValueToString(value));
  // Reads exactly count digits at a fixed place. It fails on any other character or past the end
  // of the text, and out may then hold a partial number, so it counts only when the result is
  // true.
  auto number = [&text](size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y = 0, m = 0, d = 0;
  // The length is tested first so that the positions of the dashes exist. An invalid result tells
  // DateText to print the value as it is stored.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !number(0, 4, y) || !number(5, 2, m) ||
      !number(8, 2, d))
    return {};
  const QDate date(y, m, d);
  // Digits alone do not make a date: "2024-02-30" has the right shape and is turned away here.
  if (!date.isValid()) return {};
  QTime time(0, 0);
  int h = 0, mi = 0, sec = 0;
  // The time counts only when hours, minutes and seconds are all there; otherwise it stays
  // midnight. Anything after the 19th character is ignored.
  if (text.size() >= 19 && (text[10] == ' ' || text[10] == 'T') && text[13] == ':' && text[16] == ':' &&
      number(11, 2, h) && number(14, 2, mi) && number(17, 2, sec))
    time = QTime(h, mi, sec);
  // UTC has no daylight-saving gap, so no hour of the day can turn out invalid or be shifted.
  return QDateTime(date, time, Qt::UTC);
}

std::string DateText(const TValue& value, const std::string& pattern) {
  const QDateTime when = StoredDateTime(value);
  if (!when.isValid()) return ValueToString(value);
  if (!pattern.empty()) return FormatDateTime(when, pattern);
  // Midnight stands for a date without a time, so "2024-04-15 00:00:00" prints as "15/04/2024".
  const bool withTime = when.time() != QTime(0, 0);
  return when.toString(withTime ? "dd/MM/yyyy HH:mm:ss" : "dd/MM/yyyy").toStdString();
}

}  // namespace

bool IsDateType(const std::string& type) {
  static const std::set<std::string> names = {"ftDate", "ftTime", "ftDateTime"};
  return names.count(type) > 0;
}

bool IsNumericType(const std::string& type) {
  static const std::set<std::string> names = {"ftSmallint", "ftInteger",  "ftWord", "ftFloat",
                                              "ftCurrency", "ftLargeint", "ftBCD"};
  return names.count(type) > 0;
}

std::string FieldTypeName(const std::string& type) {
  static const std::set<std::string> whole = {"ftSmallint", "ftInteger", "ftWord", "ftLargeint"};
  // Tested before IsNumericType, which is true for these four types too and would make them
  // "Number".
  if (whole.count(type)) return "Whole number";
  if (IsNumericType(type)) return "Number";
  if (IsDateType(type)) return "Date";
  return "Text";
}

bool IsOrderType(const std::string& type) {
  static const std::set<std::string> names = {"ftString",   "ftSmallint", "ftInteger",  "ftWord",
                                              "ftFloat",    "ftCurrency", "ftDate",     "ftTime",
                                              "ftDateTime", "ftFixedChar", "ftWideString", "ftLargeint"};
  return names.count(type) > 0;
}

double CalcFormula(const std::string& op, double a, double b) {
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  if (op == "/") return b == 0 ? a : a / b;
  if (op == "%") return a * b / 100;
  return 0;
}

std::string FieldText(TDataSet& qry, const std::string& type, const std::string& name, const std::string& pattern) {
  return FieldText(qry.FindField(name), type, name, pattern);
}

std::string FieldText(const TField* field, const std::string& type, const std::string& name,
                      const std::string& pattern) {
  static const TValue kNone;
  const TValue& value = field ? field->Value() : kNone;
  std::string t;
  if (IsNumericType(type) && !pattern.empty()) {
    // No value counts as 0; a figure goes to its pattern without a text between.
    const auto* text = std::get_if<std::string>(&value);
    const bool none = std::holds_alternative<std::monostate>(value) || (text && text->empty());
    t = FormatFloat(pattern, none ? 0.0 : ValueToDouble(value));
  } else {
    t = ValueToString(value);
    if (IsDateType(type)) {
      if (!t.empty()) t = DateText(value, pattern);
    } else if (type == "ftMemo") {
      std::string joined;
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
          // A carriage return and line feed pair is one break.
          if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
          joined += ',';
        } else {
          joined += t[i];
        }
      }
      t = joined;
    } else if (IsNumericType(type) && t.empty()) {
      t.assign(1, '0');
    }
  }
  // The first six characters are dropped: "01-AprApril 2024" becomes "April 2024", and 14
  // characters are just enough for "September 2024". The size test keeps substr from throwing on a
  // shorter text. Comparing the name's length first spares most fields the QString conversion.
  if (name.size() == 9 && QString::fromStdString(name).compare("MONTHNAME", Qt::CaseInsensitive) == 0)
    t = t.size() > 6 ? t.substr(6, 14) : std::string();
  return t;
}

std::string PatternRefusal(const std::string& type, const std::string& pattern) {
  if (pattern.empty() || (!IsDateType(type) && !IsNumericType(type))) return {};
  try {
    // The sample number is negative and has thousands and a fraction. Only std::invalid_argument
    // counts as a refusal; any other exception goes on to the caller.
    if (IsDateType(type))
      FormatDateTime(QDateTime(QDate(2024, 4, 15), QTime(10, 30)), pattern);
    else
      FormatFloat(pattern, -1234.5);
  } catch (const std::invalid_argument&) {
    std::string refusal = "Display Format ";
    refusal.append(pattern).append(" can not be used for this field");
    return refusal;
  }
  return {};
}

}  // namespace tarn
