#pragma once
// The forward-only writer behind every JSON file we produce (e-way bills and
// the GST returns). The caller opens and closes objects and arrays and adds
// named values in document order; the builder indents each line and places the
// commas between members itself. It never checks that openers and closers
// match: closing more than was opened just stops indenting.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"

namespace tarn {

class TJsonBuilder {
 public:
  TJsonBuilder() = default;

  void BeginObject();
  void BeginNamedObject(const std::string& name);
  void EndObject();
  void BeginArray();
  void BeginNamedArray(const std::string& name);
  void EndArray();

  // A name line on its own ("name" :); the next opener goes on the line below.
  void AddName(const std::string& name);
  // The value is cleaned of characters the portals reject, then escaped.
  // Names here and everywhere are written unchanged.
  void AddString(const std::string& name, const std::string& value);
  void AddInteger(const std::string& name, long long value);
  // The value as FormatFloat writes it with the pattern (for example "0.00"):
  // point as decimal mark, no digit grouping.
  void AddFloat(const std::string& name, const std::string& format, double value);
  // The figure in its shape in a file (kPortalAmount, kPortalRate, kPortalQuantity).
  void AddFigure(const std::string& name, double value, const TFormat& format);

  // Blanks per nesting level, 4 unless set; a negative setting stores 0.
  int Indent() const { return indent_; }
  void SetIndent(int indent);

  const std::vector<std::string>& GetLines() const { return lines_; }
  // Every line followed by CR LF, as the file is saved.
  std::string GetText() const;
  // Writes exactly GetText() and then trailer, beside the file first; throws
  // std::runtime_error when the file cannot be written, the earlier file kept.
  void SaveToFile(const std::filesystem::path& path, const std::string& trailer = {}) const;

  // Doubles backslashes and writes double quote, LF and CR as \", \n and \r;
  // every other byte passes through.
  static std::string EscapeText(const std::string& text);

 private:
  void AddLine(const std::string& text);
  void MoveLevel(int step, bool commaPending);

  std::vector<std::string> lines_;
  int indent_ = 4;
  int level_ = 0;
  bool commaPending_ = false;  // the last line ends a value or closer
};

// An amount with two decimals, or none when both would be zero (12 -> 12,
// 12.5 -> 12.50, 1234.999 -> 1235): kPortalAmount.
void AddJsonAmount(TJsonBuilder& builder, const std::string& name, double amount);

}  // namespace tarn
