#include "flexreports/FieldFormatting.h"

#include <QDateTime>

#include <set>
#include <stdexcept>

#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

bool In(const std::set<std::string>& names, const std::string& type) { return names.count(type) > 0; }

// A stored date as a date and time: ISO text ("2024-04-15", "2024-04-15 10:30:00").
QDateTime StoredDateTime(const TValue& value) {
  const QString text = QString::fromStdString(ValueToString(value)).trimmed();
  QDateTime when = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
  if (!when.isValid()) when = QDateTime::fromString(text, "yyyy-MM-ddTHH:mm:ss");
  if (!when.isValid()) when = QDateTime(QDate::fromString(text, "yyyy-MM-dd"), QTime(0, 0));
  return when;
}

std::string DateText(const TValue& value, const std::string& pattern) {
  const QDateTime when = StoredDateTime(value);
  if (!when.isValid()) return ValueToString(value);
  if (!pattern.empty()) return FormatDateTime(when, pattern);
  const bool withTime = when.time() != QTime(0, 0);
  return when.toString(withTime ? "dd/MM/yyyy HH:mm:ss" : "dd/MM/yyyy").toStdString();
}

}  // namespace

bool IsDateType(const std::string& type) { return In({"ftDate", "ftTime", "ftDateTime"}, type); }

bool IsNumericType(const std::string& type) {
  return In({"ftSmallint", "ftInteger", "ftWord", "ftFloat", "ftCurrency", "ftLargeint", "ftBCD"}, type);
}

bool IsOrderType(const std::string& type) {
  return In({"ftString", "ftSmallint", "ftInteger", "ftWord", "ftFloat", "ftCurrency", "ftDate", "ftTime",
             "ftDateTime", "ftFixedChar", "ftWideString", "ftLargeint"},
            type);
}

double CalcFormula(const std::string& op, double a, double b) {
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  if (op == "/") return b == 0 ? 0 : a / b;
  if (op == "%") return a * b / 100;
  return 0;
}

std::string FieldText(TDataSet& qry, const std::string& type, const std::string& name, const std::string& pattern) {
  TField* field = qry.FindField(name);
  const TValue value = field ? field->Value() : TValue{};
  std::string t = ValueToString(value);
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
  } else if (IsNumericType(type)) {
    // No value counts as 0.
    const double number = t.empty() ? 0.0 : ValueToDouble(value);
    if (!pattern.empty()) t = FormatFloat(pattern, number);
    else if (t.empty()) t.assign(1, '0');
  }
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "MONTHNAME") t = t.size() > 6 ? t.substr(6, 14) : std::string();
  return t;
}

std::string PatternRefusal(const std::string& type, const std::string& pattern) {
  if (pattern.empty() || (!IsDateType(type) && !IsNumericType(type))) return {};
  try {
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
