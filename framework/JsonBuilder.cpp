/*
 * Builds JSON text as a list of lines. Each public call adds a line through AddLine and then sets
 * the nesting level and the comma state for the next one through MoveLevel. A comma is never
 * written with a value: it is added to the previous line when a sibling arrives, so the last
 * member ends up without one.
 */
#include "framework/JsonBuilder.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "framework/GeneralFunction.h"

namespace tarn {

namespace {

// Characters the e-way bill and GST portals refuse inside values; they are
// dropped rather than escaped.
constexpr std::string_view kRemovedFromValues = "*&()%$#@!~`:;<>{}\\";

// Works byte by byte, which leaves multi-byte UTF-8 letters whole because the removed characters
// are all ASCII. "A&B: 50%" becomes "AB 50".
std::string CleanText(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (const char ch : text)
    if (kRemovedFromValues.find(ch) == std::string_view::npos) result.push_back(ch);
  return result;
}

std::string NameLead(const std::string& name) { return "\"" + name + "\" :"; }

}  // namespace

// After AddInteger("a", 1) the line "a" : 1 waits; a following value adds the comma to it, while a
// closer clears the flag first. A level below zero gives no blanks.
void TJsonBuilder::AddLine(const std::string& text) {
  if (commaPending_ && !lines_.empty()) lines_.back() += ',';
  const int blanks = level_ * indent_;
  lines_.push_back(std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') + text);
}

void TJsonBuilder::MoveLevel(int step, bool commaPending) {
  level_ += step;
  commaPending_ = commaPending;
}

void TJsonBuilder::BeginObject() {
  AddLine("{");
  MoveLevel(1, false);
}

void TJsonBuilder::BeginNamedObject(const std::string& name) {
  AddName(name);
  BeginObject();
}

// Stepping out before the line is added puts the brace at its opener's indent and drops the comma
// after the last member. The second call then marks the closed object as a value, so a sibling
// after it gets its comma.
void TJsonBuilder::EndObject() {
  MoveLevel(-1, false);
  AddLine("}");
  MoveLevel(0, true);
}

void TJsonBuilder::BeginArray() {
  AddLine("[");
  MoveLevel(1, false);
}

void TJsonBuilder::BeginNamedArray(const std::string& name) {
  AddName(name);
  BeginArray();
}

void TJsonBuilder::EndArray() {
  MoveLevel(-1, false);
  AddLine("]");
  MoveLevel(0, true);
}

// The flag is cleared so that the opener below does not put a comma after the colon.
void TJsonBuilder::AddName(const std::string& name) {
  AddLine(NameLead(name));
  MoveLevel(0, false);
}

void TJsonBuilder::AddString(const std::string& name, const std::string& value) {
  // Cleaning has to come before escaping. The other way round, CleanText would strip the
  // backslashes that EscapeText adds, and the quote in 5" pipe would end the string early.
  AddLine(NameLead(name) + " \"" + EscapeText(CleanText(value)) + "\"");
  MoveLevel(0, true);
}

void TJsonBuilder::AddInteger(const std::string& name, long long value) {
  AddLine(NameLead(name) + " " + std::to_string(value));
  MoveLevel(0, true);
}

void TJsonBuilder::AddFloat(const std::string& name, const std::string& format, double value) {
  // Written without quotes, so the pattern must yield a plain number.
  AddLine(NameLead(name) + " " + FormatFloat(format, value));
  MoveLevel(0, true);
}

void TJsonBuilder::AddFigure(const std::string& name, double value, const TFormat& format) {
  AddLine(NameLead(name) + " " + DisplayFigure(value, format, TShownIn::Export));
  MoveLevel(0, true);
}

// Affects only lines added afterwards; earlier ones keep their blanks.
void TJsonBuilder::SetIndent(int indent) { indent_ = indent < 0 ? 0 : indent; }

std::string TJsonBuilder::GetText() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TJsonBuilder::SaveToFile(const std::filesystem::path& path, const std::string& trailer) const {
  // Written beside the file and put in its place only once whole: a failure
  // keeps the earlier file as it was.
  const std::string text = GetText() + trailer;
  // The suffix is added to the full name, bill.json to bill.json.part, so both files are in one
  // folder and the rename needs no copying between drives.
  std::filesystem::path part = path;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a late write error shows in out before the rename is tried.
    out.close();
  }
  std::error_code ec;
  if (out) std::filesystem::rename(part, path, ec);
  if (!out || ec) {
    // The overload with an error code does not throw, so the caller gets the message below even if
    // this removal fails.
    std::filesystem::remove(part, ec);
    throw std::runtime_error("Cannot write the JSON file " + path.string());
  }
}

// A single pass over the input, so the backslashes it adds are not doubled again.
std::string TJsonBuilder::EscapeText(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (const char ch : text) {
    switch (ch) {
      case '\\': result += "\\\\"; break;
      case '"': result += "\\\""; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      default: result.push_back(ch);
    }
  }
  return result;
}

void AddJsonAmount(TJsonBuilder& builder, const std::string& name, double amount) {
  builder.AddFigure(name, amount, kPortalAmount);
}

}  // namespace tarn
