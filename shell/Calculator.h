#pragma once
// The four-function calculator with its paper tape, without its window: the
// keys as characters, the entry, the pending operation and the tape rows. The
// tape is kept between uses in DAT/calc.ini of the program folder.
#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

struct TTapeRow {
  double AValue = 0;      // left operand
  std::string Operation;  // "+", "-", "*" or "/"
  double BValue = 0;      // right operand
  double Result = 0;
};

class TCalculator {
 public:
  // One key: a digit, ".", "+", "-", "*", "/", "=", "<" (back) or "C" (clear).
  // Other characters do nothing.
  void ProcessCalcKey(char k);

  const std::string& Entry() const { return entry_; }
  const std::string& Accumulator() const { return accumulator_; }
  const std::string& PendingOperation() const { return pending_; }
  // What the display shows after the last key.
  const std::string& Display() const { return display_; }
  const std::vector<TTapeRow>& Tape() const { return tape_; }

  // Loads the tape from file (nothing when it is missing); the entry and the
  // display take the last row's result.
  void LoadTape(const std::filesystem::path& file);
  // Writes the tape to file, replacing it: a first line of column names, then
  // one line per row. False when the file cannot be written.
  bool SaveTape(const std::filesystem::path& file) const;

 private:
  void Calculate();
  std::string entry_ = "0";
  std::string accumulator_ = "0";
  std::string pending_;
  std::string display_ = "0";
  std::vector<TTapeRow> tape_;
};

// The tape's file in the program folder.
std::filesystem::path CalculatorTapeFile(const std::string& appFolder);
// A calculator number as text: the shortest general form, up to 15
// significant digits, "." as the decimal mark; written out while it has at
// most 15 digits before the point and is at least 0.00001, else with an
// exponent ("-1E17", "1.5E-6").
std::string CalcNumberText(double value);

}  // namespace tarn
