#pragma once
// The small routines the flexible-report engine shares: the classes of the
// stored field type names ("ftString", "ftFloat", ...), one step of a column
// formula, and the text a field of the report query prints as.
#include <string>

#include "platform/DataSet.h"

namespace tarn {

// Exact, case-sensitive tests of a stored type name.
bool IsDateType(const std::string& type);     // ftDate, ftTime, ftDateTime
bool IsNumericType(const std::string& type);  // ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftLargeint, ftBCD
bool IsOrderType(const std::string& type);    // may be a sort key of the report query (not ftBCD, not ftMemo)
// The type as the user reads it: "Whole number", "Number", "Date" or "Text".
std::string FieldTypeName(const std::string& type);

// a op b for "+", "-", "*", "/" and "%" (a × b ÷ 100); 0 for any other
// operator. A zero divisor is taken as 1, so a division by zero gives a.
double CalcFormula(const std::string& op, double a, double b);

// The text of the field name of the query's current row: a date in the
// pattern (without one "dd/MM/yyyy", with the time when it has one), a
// number in the FormatFloat pattern (without one its plain text, "1180"; no
// value is "0"), a memo on one line (line breaks become ","), any other field
// as it stands; a missing value or field is the empty text. A field named
// MonthName keeps the characters of its text from the 7th on, at most 14.
std::string FieldText(TDataSet& qry, const std::string& type, const std::string& name, const std::string& pattern);
// The same of a field found once (nullptr: none), the current row's value.
std::string FieldText(const TField* field, const std::string& type, const std::string& name,
                      const std::string& pattern);

// Why the pattern cannot format a field of the type ("" when it can).
std::string PatternRefusal(const std::string& type, const std::string& pattern);

}  // namespace tarn
