/*
 * Works the calculator one key at a time and keeps a tape of the calculations. Numbers are held as
 * text: digits build up entry_, an operator moves it to accumulator_ and waits in pending_, and
 * the next operator makes Calculate combine the two before it takes their place. Results return to
 * entry_ through CalcNumberText, so later steps work on the rounded text. LoadTape and SaveTape
 * carry the rows through a tab-separated file.
 */
#include "shell/Calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "framework/GeneralFunction.h"
#include "platform/Paths.h"

namespace tarn {

namespace {

constexpr size_t kLongestEntry = 18;
// The tape file's first line, its columns' names: not a text for the user.
const char* const kTapeHeader = "AValue\tOperation\tBValue\tResult";

// The entry as a number: a lone "." or an empty entry counts as 0.
double Number(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading plus sign, so it is skipped by hand.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be a number: "12x" stops at the x and gives 0, not 12.
  return error == std::errc() && end == last ? value : 0.0;
}

std::string WithoutTrailingZeros(std::string text) {
  const size_t b = text.find_first_not_of(' ');
  text = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
  // The zeros of an exponent are digits of it: 1.5E20 is no 1.5E2.
  if (text.find('.') == std::string::npos || text.find_first_of("eE") != std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // "3.000" has lost its zeros and is now "3.", so the point goes too. "100" has no point and was
  // returned unchanged above.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Applied to products and quotients only, not to sums: 1 / 3 gives 0.3333, and that times 3 gives
// 0.9999.
double FourDecimals(double value) { return static_cast<double>(RoundTo(value, -4)); }

bool IsOperator(char k) { return k == '+' || k == '-' || k == '*' || k == '/' || k == '='; }

// Written so that reading it back gives the same double.
std::string ExactText(double value) {
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string CalcNumberText(double value) {
  if (value == 0) return "0";  // no "-0"
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
  }
  // Fifteen significant digits first: the form is chosen by the number as rounded.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const char* e = std::strchr(buffer, 'e');
  const int exponent = std::atoi(e + 1);
  // Joins the digit before the point to those after it, so "1.50000000000000e+20" leaves "15" once
  // the zeros are gone, and the last line makes "1.5E20" of it.
  std::string digits = std::string(1, buffer[0]) + std::string(static_cast<const char*>(buffer) + 2, e);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string sign = value < 0 ? "-" : "";
  if (exponent >= -5 && exponent < 15) {
    // 14 - exponent decimals keep fifteen significant digits: 1234.5 has exponent 3 and prints
    // with 11 decimals before its zeros are cut. 0.1 + 0.2 comes out as "0.3" in the same way.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 14 - exponent), std::fabs(value));
    return sign + WithoutTrailingZeros(buffer);
  }
  return sign + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "E" + std::to_string(exponent);
}

std::filesystem::path CalculatorTapeFile(const std::string& appFolder) { return ProgramPath(appFolder, "DAT/calc.ini"); }

void TCalculator::Calculate() {
  // After "=" nothing waits to be worked out: the entry is kept as the next left operand and no
  // row is written.
  const bool writesRow = pending_ != "=";
  // The row copies the operands and the operation before the branches below change them: 8 / 0 is
  // taped with its "/" and the result 0, although pending_ is cleared.
  TTapeRow row{Number(accumulator_), pending_, Number(entry_), 0};
  const double a = Number(accumulator_), b = Number(entry_);
  if (pending_ == "+") {
    entry_ = CalcNumberText(a + b);
  } else if (pending_ == "-") {
    entry_ = CalcNumberText(a - b);
  } else if (pending_ == "*") {
    entry_ = CalcNumberText(FourDecimals(a * b));
  } else if (pending_ == "/") {
    // Any entry worth nothing ("0", ".", ".0") is a division by zero.
    if (b == 0) {
      entry_ = "0";
      accumulator_ = "0";
      pending_.clear();
    } else {
      entry_ = CalcNumberText(FourDecimals(a / b));
    }
  }
  entry_ = WithoutTrailingZeros(entry_);
  if (writesRow) {
    // Read back from the entry's text, so the tape holds the rounded number that the display
    // shows.
    row.Result = Number(entry_);
    tape_.push_back(row);
  }
}

void TCalculator::ProcessCalcKey(char k) {
  if ((k >= '0' && k <= '9') || k == '.') {
    // A lone 0 gives way to the next character, so 0 then 5 is "5" and 0 then the point is "."; a
    // second point is ignored.
    if (entry_ == "0") entry_.clear();
    if (k != '.' || entry_.find('.') == std::string::npos) entry_ += k;
  } else if (k == '<') {
    if (entry_ != "0") {
      if (entry_.size() == 1) {
        entry_ = "0";
        tape_.clear();
      } else {
        entry_.pop_back();
      }
    }
  } else if (k == 'C') {
    entry_ = "0";
    accumulator_ = "0";
    tape_.clear();
  } else if (IsOperator(k)) {
    if (!pending_.empty()) Calculate();
    // Checked after Calculate, so with an operation pending it is the result that is measured, not
    // the operand just typed. Sign, point and exponent count as characters; a nineteenth turns the
    // number into 0.
    if (entry_.size() > kLongestEntry) {
      entry_ = "0";
      accumulator_ = "0";
      pending_.clear();
    }
    accumulator_ = entry_;
    // Set after the reset above and after a division by zero, so the new operator is pending in
    // those cases too.
    pending_ = std::string(1, k);
  } else {
    return;
  }
  // Copied before the entry is reset: after 5 and + the display still shows 5 while the entry is
  // already 0.
  display_ = entry_;
  // The display keeps the number just shown until the next key.
  if (IsOperator(k) && k != '=') entry_ = "0";
}

void TCalculator::LoadTape(const std::filesystem::path& file) {
  tape_.clear();
  std::ifstream in(file);
  if (!in) return;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      // Only the first line can be the header; if it differs, it is read as a row like the others.
      if (line == kTapeHeader) continue;
    }
    std::istringstream fields(line);
    std::string a, op, b, result;
    if (!std::getline(fields, a, '\t') || !std::getline(fields, op, '\t') || !std::getline(fields, b, '\t') ||
        !std::getline(fields, result, '\t'))
      continue;  // a line this calculator never wrote
    tape_.push_back({Number(a), op, Number(b), Number(result)});
  }
  // The last result becomes the entry, so an operator pressed first on a new calculator goes on
  // from it.
  entry_ = tape_.empty() ? "0" : WithoutTrailingZeros(CalcNumberText(tape_.back().Result));
  display_ = entry_;
}

bool TCalculator::SaveTape(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  if (!out) return false;
  out << kTapeHeader << "\n";
  // ExactText rather than CalcNumberText, which would cut the operands to fifteen digits on each
  // save.
  for (const TTapeRow& r : tape_)
    out << ExactText(r.AValue) << '\t' << r.Operation << '\t' << ExactText(r.BValue) << '\t' << ExactText(r.Result)
        << "\n";
  return static_cast<bool>(out);
}

}  // namespace tarn
