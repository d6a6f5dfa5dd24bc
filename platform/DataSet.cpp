/*
 * Holds a table's rows in memory and lets callers walk, sort, filter, search and edit them through
 * one current row. The rows lie in a store, a view lists the numbers of the visible ones in index
 * order, and the cursor is a position in that view. Fields hold no values: they ask the owning
 * data set, which answers from the row under filter test, the edit buffer or the cursor's row.
 * Post hands the buffer to WriteRow before it changes the store. Moving, sorting, filtering and
 * searching post a pending edit first, and observers are told afterwards unless notices are held
 * back.
 */
#include "platform/DataSet.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace tarn {
namespace {

// CurrentValue returns a reference, so the null it gives when there is no current row must outlive
// the call.
const TValue kNull{};

// Strips spaces and tabs only. A line break stays, so the parsers below refuse "12\n".
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Shortest text of a double with at most 15 significant digits, "." as mark
// whatever the locale.
std::string FloatText(double v) {
  char buf[64];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// The whole trimmed text must be one number in range: "12.5", "12a" and an overflowing value are
// refused. Use out only after true, since "12a" leaves 12 in it.
bool ParseInteger(const std::string& text, long long& out) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size();
}

bool ParseFloat(const std::string& text, double& out) {
  std::string t = Trimmed(text);
  // from_chars takes no leading plus, so one is dropped first. The decimal mark is "." in every
  // locale, and "1,5" fails because parsing stops at the comma.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size();
}

// Dates arrive as ISO text or as shown on screen (dd/MM/yyyy).
QDateTime ParseDateTimeText(const std::string& text) {
  QString t = QString::fromStdString(Trimmed(text));
  for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy HH:mm:ss"}) {
    QDateTime dt = QDateTime::fromString(t, f);
    if (dt.isValid()) return dt;
  }
  // Reached when no format with a time fitted. The day comes before the month, so "05/03/2024" is
  // 5 March, and the time becomes midnight, which the formatting code treats as "no time". Text
  // that fits nothing gives an invalid QDateTime, and the caller decides whether that is an error.
  for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyyMMdd"}) {
    QDate d = QDate::fromString(t, f);
    if (d.isValid()) return QDateTime(d, QTime(0, 0));
  }
  return {};
}

// Counts characters of UTF-8 text by skipping continuation bytes (binary 10xxxxxx): "é" is two
// bytes but counts as one, so field sizes are measured in characters.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Cuts just before the lead byte of the first character too many, so a multi-byte character is
// never split: "aéb" cut to 2 keeps three bytes, "aé".
std::string FirstCodePoints(const std::string& s, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == count) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

bool IsText(TFieldType t) { return t == TFieldType::ftString || t == TFieldType::ftMemo; }

}  // namespace

// Null and empty text both give an empty string; a caller that must tell them apart has to look at
// the value itself.
std::string ValueToString(const TValue& value) {
  if (auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return FloatText(*d);
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

// The lenient reading: null and unreadable text give 0 instead of an exception. Fractions are cut
// towards zero, so 2.7 gives 2, where TField::AsInteger rounds to 3.
long long ValueToInteger(const TValue& value) {
  if (auto* i = std::get_if<long long>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return static_cast<long long>(*d);
  long long n = 0;
  if (auto* s = std::get_if<std::string>(&value); s && ParseInteger(*s, n)) return n;
  return 0;
}

// Lenient like ValueToInteger: null and unreadable text count as 0.
double ValueToDouble(const TValue& value) {
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  double d = 0;
  if (auto* s = std::get_if<std::string>(&value); s && ParseFloat(*s, d)) return d;
  return 0;
}

std::vector<std::string> SplitFieldNames(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  // At the last name end is names.size(), so start becomes size + 1 and the loop ends. Empty parts
  // are skipped: "A; B;;" gives "A" and "B".
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string part = Trimmed(names.substr(start, end - start));
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

// Compares byte by byte, folding case one byte at a time, so letters of several UTF-8 bytes are
// not folded as characters. When one text begins the other, the shorter comes first: "ab" before
// "ABC".
int CompareTextNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// ---------------------------------------------------------------- TField

TField::TField(TDataSet& owner, size_t index, TFieldDef def)
    : owner_(owner), index_(index), def_(std::move(def)) {}

// While a row is being edited the reference points into the owner's buffer, which Post and Cancel
// clear, so do not keep it across them.
const TValue& TField::Value() const { return owner_.CurrentValue(index_); }

bool TField::IsNull() const { return std::holds_alternative<std::monostate>(Value()); }

std::string TField::AsString() const { return TextOf(Value()); }

std::string TField::TextOf(const TValue& v) const {
  if (std::holds_alternative<std::monostate>(v)) return {};
  switch (def_.type) {
    case TFieldType::ftDate: {
      // Stored text that is no readable date is shown as it stands, so the user still sees what
      // the column holds.
      QDateTime dt = ParseDateTimeText(ValueToString(v));
      return dt.isValid() ? dt.date().toString("dd/MM/yyyy").toStdString() : ValueToString(v);
    }
    case TFieldType::ftDateTime: {
      QDateTime dt = ParseDateTimeText(ValueToString(v));
      if (!dt.isValid()) return ValueToString(v);
      // A time of midnight is left out: "2024-03-05 00:00:00" shows as "05/03/2024", while half
      // past two in the afternoon shows as "05/03/2024 14:30:00".
      return dt.time() == QTime(0, 0) ? dt.date().toString("dd/MM/yyyy").toStdString()
                                      : dt.toString("dd/MM/yyyy HH:mm:ss").toStdString();
    }
    case TFieldType::ftBoolean: {
      auto* i = std::get_if<long long>(&v);
      return (i ? *i != 0 : !ValueToString(v).empty()) ? "True" : "False";
    }
    default: return ValueToString(v);
  }
}

bool TField::IsNumeric() const {
  return def_.type == TFieldType::ftFloat || def_.type == TFieldType::ftInteger || def_.type == TFieldType::ftAutoInc;
}

// The format is tried before it is stored, so one that throws leaves the former in force. An empty
// format returns the field to its plain text.
void TField::SetDisplayFormat(std::string format) {
  if (!format.empty()) FormatFloat(format, 0.0);  // a bad picture fails here, not in a grid's paint
  displayFormat_ = std::move(format);
}

std::string TField::DisplayTextOf(const TValue& v) const {
  if (displayFormat_.empty() || !IsNumeric()) return TextOf(v);
  // Null stays blank instead of being drawn as a formatted zero.
  if (std::holds_alternative<std::monostate>(v)) return {};
  return FormatFloat(displayFormat_, ValueToDouble(v));
}

// The strict reading: null gives 0, but text that is no whole number throws, so bad data is not
// taken for zero.
long long TField::AsInteger() const {
  const TValue& v = Value();
  if (auto* i = std::get_if<long long>(&v)) return *i;
  // llrint follows the current rounding mode, by default to the nearest with halves to even: 2.5
  // gives 2 and 3.5 gives 4.
  if (auto* d = std::get_if<double>(&v)) return std::llrint(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    long long n = 0;
    if (ParseInteger(*s, n)) return n;
    throw EDatabaseError("'" + *s + "' is not a valid integer value");
  }
  return 0;
}

double TField::AsFloat() const {
  const TValue& v = Value();
  if (auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) {
    double d = 0;
    if (ParseFloat(*s, d)) return d;
    throw EDatabaseError("'" + *s + "' is not a valid floating point value");
  }
  return 0;
}

// Text outside the accepted words counts as false and does not throw; a number is true when it is
// not zero.
bool TField::AsBoolean() const {
  const TValue& v = Value();
  if (auto* s = std::get_if<std::string>(&v))
    return CompareTextNoCase(*s, "true") == 0 || CompareTextNoCase(*s, "yes") == 0 || *s == "1" || *s == "-1";
  if (std::holds_alternative<std::monostate>(v)) return false;
  return AsFloat() != 0;
}

QDate TField::AsDate() const { return AsDateTime().date(); }

// Null gives an invalid QDateTime, while a value that cannot be read throws. Numbers go through
// their text too, so the integer 20240305 reads as 5 March 2024.
QDateTime TField::AsDateTime() const {
  const TValue& v = Value();
  if (std::holds_alternative<std::monostate>(v)) return {};
  QDateTime dt = ParseDateTimeText(ValueToString(v));
  if (!dt.isValid()) throw EDatabaseError("'" + ValueToString(v) + "' is not a valid date");
  return dt;
}

// Brings a value to the one form in which the field's type is stored, or throws. SetValue and
// Locate both use it, so what is searched for has the same form as what was entered.
TValue TField::Convert(const TValue& value) const {
  if (std::holds_alternative<std::monostate>(value)) return value;
  const std::string* text = std::get_if<std::string>(&value);
  if (IsText(def_.type)) {
    std::string s = ValueToString(value);
    // Overlong text is shortened without an error; HoldsWhole tells beforehand whether that would
    // happen. With size 3, "añejo" becomes "añe". A size of 0 or less sets no limit.
    if (def_.size > 0 && CodePoints(s) > static_cast<size_t>(def_.size)) s = FirstCodePoints(s, def_.size);
    return s;
  }
  if (text && Trimmed(*text).empty()) return TValue{};  // an empty entry clears a number or date
  switch (def_.type) {
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: {
      if (text) {
        long long n = 0;
        if (ParseInteger(*text, n)) return n;
        throw EDatabaseError("'" + *text + "' is not a valid integer value");
      }
      if (auto* d = std::get_if<double>(&value)) return static_cast<long long>(std::llrint(*d));
      return value;
    }
    case TFieldType::ftBoolean: {
      if (text) {
        // True is kept as 1 whichever way it was written, so "-1" and "true" compare equal once
        // stored.
        if (CompareTextNoCase(*text, "true") == 0 || *text == "1" || *text == "-1") return 1LL;
        if (CompareTextNoCase(*text, "false") == 0 || *text == "0") return 0LL;
        throw EDatabaseError("'" + *text + "' is not a valid boolean value");
      }
      if (auto* d = std::get_if<double>(&value)) return static_cast<long long>(*d != 0);
      return static_cast<long long>(std::get<long long>(value) != 0);
    }
    case TFieldType::ftFloat: {
      if (text) {
        double d = 0;
        if (ParseFloat(*text, d)) return d;
        throw EDatabaseError("'" + *text + "' is not a valid floating point value");
      }
      if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
      return value;
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: {
      // Dates are accepted as text only, which is why SetAsDate and SetAsDateTime format their
      // argument first.
      if (!text) throw EDatabaseError("'" + ValueToString(value) + "' is not a valid date");
      QDateTime dt = ParseDateTimeText(*text);
      if (!dt.isValid()) throw EDatabaseError("'" + *text + "' is not a valid date");
      // Stored as ISO text: the date alone at midnight, else with its time
      // (a Jet date column may hold a time too: it is kept, never cut off).
      if (dt.time() == QTime(0, 0)) return dt.date().toString("yyyy-MM-dd").toStdString();
      return dt.toString("yyyy-MM-dd HH:mm:ss").toStdString();
    }
    default: return value;
  }
}

// Convert runs first, so a refused value leaves the buffer as it was. SetCurrentValue notifies the
// observers, so they hear of the change before OnChange runs.
void TField::SetValue(const TValue& value) {
  owner_.SetCurrentValue(index_, Convert(value));
  if (OnChange) OnChange(*this);
}

void TField::SetAsString(const std::string& value) { SetValue(value); }
// Measures in code points just as Convert does; the two must stay in step, or text reported as
// fitting would be shortened.
bool TField::HoldsWhole(const std::string& text) const {
  return !IsText(def_.type) || def_.size <= 0 || CodePoints(text) <= static_cast<size_t>(def_.size);
}
void TField::SetAsInteger(long long value) { SetValue(value); }
void TField::SetAsFloat(double value) { SetValue(value); }
void TField::SetAsBoolean(bool value) { SetValue(static_cast<long long>(value)); }
void TField::SetAsDate(const QDate& value) {
  // An invalid date clears the field.
  SetValue(value.isValid() ? TValue(value.toString("yyyy-MM-dd").toStdString()) : TValue{});
}
void TField::SetAsDateTime(const QDateTime& value) {
  SetValue(value.isValid() ? TValue(value.toString("yyyy-MM-dd HH:mm:ss").toStdString()) : TValue{});
}
void TField::Clear() { SetValue(TValue{}); }

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

// The order of calls fixes the column numbers: a field's index is the position of its definition
// and also the column it reads in a stored row.
void TDataSet::AddFieldDef(const std::string& name, TFieldType type, int size, bool required) {
  fieldDefs_.push_back({name, type, size, required});
}

// Reuses the TField objects when the names and their order are unchanged, so pointers to them
// survive a reopen. Names are compared here with case: "Id" turned into "ID" rebuilds the fields.
void TDataSet::CreateFieldsFromDefs() {
  if (fields_.size() == fieldDefs_.size()) {
    bool same = true;
    for (size_t i = 0; i < fields_.size() && same; ++i) same = fields_[i]->FieldName() == fieldDefs_[i].name;
    if (same) {
      // Keep labels, handlers and required flags set before a reopen; the type
      // and size follow the definitions (a column first read with no rows was
      // typed from no value).
      for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->def_.type = fieldDefs_[i].type;
        fields_[i]->def_.size = fieldDefs_[i].size;
      }
      return;
    }
  }
  // From here on earlier TField pointers are dead, and handlers and labels set on the old fields
  // are gone. Only the display formats come back, from the list kept by name.
  fields_.clear();
  for (size_t i = 0; i < fieldDefs_.size(); ++i)
    fields_.push_back(std::make_unique<TField>(*this, i, fieldDefs_[i]));
  for (const auto& [name, format] : displayFormats_)
    if (TField* f = FindField(name)) f->SetDisplayFormat(format);
}

// May be called before the fields exist: the format is remembered by name and applied when they
// are created. It is tried out even then, so a bad one fails at this call and not at a later Open.
void TDataSet::SetDisplayFormat(const std::string& fieldNames, const std::string& format) {
  for (const auto& name : SplitFieldNames(fieldNames)) {
    if (TField* f = FindField(name)) f->SetDisplayFormat(format);
    else if (!format.empty()) FormatFloat(format, 0.0);
    auto known = std::find_if(displayFormats_.begin(), displayFormats_.end(),
                              [&name](const auto& p) { return CompareTextNoCase(p.first, name) == 0; });
    if (known != displayFormats_.end()) known->second = format;
    else displayFormats_.emplace_back(name, format);
  }
  if (Active()) Notify();  // the grids and boxes show the new picture
}

void SetDisplayFormats(TDataSet& dataSet, std::initializer_list<std::pair<std::string, std::string>> formats) {
  for (const auto& [names, format] : formats) dataSet.SetDisplayFormat(names, format);
}

void TDataSet::CheckActive() const {
  if (state_ == TDataSetState::dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

// The state turns to dsBrowse only after the rows are read and the index names resolved, so a
// failure in either leaves the data set closed.
void TDataSet::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  rows_ = TRowStore{};
  // Reading comes before the fields are made, so that definitions added or retyped while reading
  // are taken into account.
  ReadRows(rows_);
  CreateFieldsFromDefs();
  rows_.SetColumnCount(fields_.size());
  rows_.Trim();
  deleted_.assign(rows_.RowCount(), false);
  indexFields_.clear();
  // Names set while closed are resolved only now; an unknown one throws.
  for (const auto& name : SplitFieldNames(indexFieldNames_)) indexFields_.push_back(FieldByName(name).Index());
  state_ = TDataSetState::dsBrowse;
  RebuildView(-1);
  SetCursor(view_.empty() ? -1 : 0);
  if (AfterOpen) AfterOpen(*this);
  if (AfterScroll) AfterScroll(*this);
  Notify();
}

// A pending edit is dropped, not posted. Fields and definitions stay, which lets a reopen keep
// labels and handlers.
void TDataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(*this);
  state_ = TDataSetState::dsInactive;
  buffer_.clear();
  rows_ = TRowStore{};
  deleted_.clear();
  view_.clear();
  cursor_ = -1;
  eof_ = bof_ = true;
  if (AfterClose) AfterClose(*this);
  Notify();
}

void TDataSet::EmptyDataSet() {
  CheckActive();
  // A pending edit is given up first, because its row is about to go. Only the memory is emptied:
  // RemoveRow is not called for the rows.
  if (state_ != TDataSetState::dsBrowse) Cancel();
  rows_.Clear();
  deleted_.clear();
  RebuildView(-1);
  SetCursor(-1);
  Notify();
}

// Case does not matter, and the first of two equal names wins. A missing name gives null here but
// an exception in FieldByName.
TField* TDataSet::FindField(const std::string& name) {
  for (auto& f : fields_)
    if (CompareTextNoCase(f->FieldName(), name) == 0) return f.get();
  return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) {
  if (TField* f = FindField(name)) return *f;
  throw EDatabaseError("Field '" + name + "' not found");
}

const TValue& TDataSet::CurrentValue(size_t field) const {
  // The row under test comes before the buffer and the cursor, so an OnFilterRecord handler can
  // read it through the ordinary fields, even during an edit.
  if (filterRow_ >= 0) return rows_.Value(static_cast<size_t>(filterRow_), field);
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return buffer_[field];
  if (cursor_ >= 0 && cursor_ < static_cast<long long>(view_.size())) return rows_.Value(view_[cursor_], field);
  return kNull;
}

// Values go to the edit buffer only, so Edit or Append must come first. Setting an equal value
// still marks the row as modified.
void TDataSet::SetCurrentValue(size_t field, TValue value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError("Dataset not in edit or insert mode");
  if (fields_[field]->ReadOnly()) throw EDatabaseError("Field '" + fields_[field]->FieldName() + "' cannot be modified");
  buffer_[field] = std::move(value);
  modified_ = true;
  Notify();
}

bool TDataSet::Visible(size_t row) {
  if (deleted_[row]) return false;
  // A filter switched on without a handler hides nothing.
  if (!filtered_ || !OnFilterRecord) return true;
  filterRow_ = static_cast<long long>(row);
  bool keep = false;
  try {
    keep = OnFilterRecord(*this);
  } catch (...) {
    // Must be reset on a throw too, or the fields would go on showing this row instead of the
    // current one.
    filterRow_ = -1;
    throw;
  }
  filterRow_ = -1;
  return keep;
}

// Gives a negative, zero or positive result; later index fields count only where the earlier ones
// are equal.
int TDataSet::CompareRows(size_t a, size_t b) const {
  for (size_t f : indexFields_) {
    const TValue& x = rows_.Value(a, f);
    const TValue& y = rows_.Value(b, f);
    bool nx = std::holds_alternative<std::monostate>(x), ny = std::holds_alternative<std::monostate>(y);
    if (nx || ny) {
      // Nulls sort before values; two nulls are equal and leave the decision to the next field.
      if (nx != ny) return nx ? -1 : 1;
      continue;
    }
    auto* sx = std::get_if<std::string>(&x);
    auto* sy = std::get_if<std::string>(&y);
    int c = 0;
    // One text among the two makes it a text comparison, so 10 sorts before "9".
    if (sx || sy) {
      c = CompareTextNoCase(ValueToString(x), ValueToString(y));
    } else {
      // Integers and fractions may meet in one column, so both sides are compared as doubles.
      double dx = std::holds_alternative<long long>(x) ? static_cast<double>(std::get<long long>(x)) : std::get<double>(x);
      double dy = std::holds_alternative<long long>(y) ? static_cast<double>(std::get<long long>(y)) : std::get<double>(y);
      c = dx < dy ? -1 : (dx > dy ? 1 : 0);
    }
    if (c != 0) return c;
  }
  return 0;
}

// Builds the list of visible rows afresh and puts the cursor on the stored row keep if it is still
// there. Pass -1 when there is no row to hold on to.
void TDataSet::RebuildView(TBookmark keep) {
  view_.clear();
  // True when the view is simply the undeleted rows in stored order; Post then adds a new row at
  // the end without a rebuild.
  viewOfAll_ = (!filtered_ || !OnFilterRecord) && indexFields_.empty();
  for (size_t i = 0; i < rows_.RowCount(); ++i)
    if (Visible(i)) view_.push_back(i);
  if (!indexFields_.empty())
    std::stable_sort(view_.begin(), view_.end(), [this](size_t a, size_t b) { return CompareRows(a, b) < 0; });
  if (keep >= 0) {
    auto it = std::find(view_.begin(), view_.end(), static_cast<size_t>(keep));
    if (it != view_.end()) {
      SetCursor(it - view_.begin());
      return;
    }
  }
  // Without the wanted row the cursor stays near its old position: 5 becomes 2 in a view of three
  // rows, -1 becomes 0, and an empty view gives -1.
  SetCursor(view_.empty() ? -1 : std::min<long long>(std::max<long long>(cursor_, 0), view_.size() - 1));
}

// Clears both end flags unless the view is empty, so First and Last must set theirs after this
// call.
void TDataSet::SetCursor(long long visibleIndex) {
  cursor_ = visibleIndex;
  eof_ = bof_ = view_.empty();
}

// AfterScroll runs only when another row has become current, but observers are told regardless,
// since the end flags may have changed alone.
void TDataSet::Scrolled(TBookmark before) {
  if (GetBookmark() != before && AfterScroll) AfterScroll(*this);
  Notify();
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(*this);
  // Taken after the pending edit is posted, as posting can itself move the cursor.
  TBookmark before = GetBookmark();
  SetCursor(view_.empty() ? -1 : 0);
  bof_ = true;
  Scrolled(before);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(*this);
  TBookmark before = GetBookmark();
  // The cast comes before the subtraction so that an empty view gives -1, no row, and not a
  // wrapped unsigned number.
  SetCursor(static_cast<long long>(view_.size()) - 1);
  eof_ = true;
  Scrolled(before);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  if (view_.empty()) {
    eof_ = bof_ = true;
    return;
  }
  if (BeforeScroll) BeforeScroll(*this);
  TBookmark before = GetBookmark();
  long long target = cursor_ + distance;
  eof_ = bof_ = false;
  // eof_ is set only by a step past the end. With three rows, moving from position 1 to 2 leaves
  // it false; the next step stays on 2 and sets it, so a loop until eof_ visits the last row too.
  if (target >= static_cast<long long>(view_.size())) {
    target = view_.size() - 1;
    eof_ = true;
  }
  if (target < 0) {
    target = 0;
    bof_ = true;
  }
  cursor_ = target;
  Scrolled(before);
}

// Counts from 1 within the visible rows; 0 stands for a new row or none.
int TDataSet::RecNo() const {
  if (state_ == TDataSetState::dsInsert) return 0;
  return cursor_ >= 0 ? static_cast<int>(cursor_) + 1 : 0;
}

// A bookmark is the number of the stored row, not its place in the view, so it survives sorting
// and filtering. PurgeDeletedRows renumbers the rows and makes earlier bookmarks useless.
TBookmark TDataSet::GetBookmark() const {
  if (cursor_ < 0 || cursor_ >= static_cast<long long>(view_.size())) return -1;
  return static_cast<TBookmark>(view_[cursor_]);
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
  // The range test must come first, as it guards the access to deleted_. A row hidden by the
  // filter is not valid either.
  return bookmark >= 0 && bookmark < static_cast<TBookmark>(rows_.RowCount()) && !deleted_[static_cast<size_t>(bookmark)] &&
         std::find(view_.begin(), view_.end(), static_cast<size_t>(bookmark)) != view_.end();
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
  CheckActive();
  CheckBrowseMode();
  auto it = std::find(view_.begin(), view_.end(), static_cast<size_t>(bookmark));
  if (bookmark < 0 || it == view_.end()) throw EDatabaseError("Record not found");
  TBookmark before = GetBookmark();
  SetCursor(it - view_.begin());
  Scrolled(before);
}

TRowValues TDataSet::RowValues(TBookmark bookmark) const {
  // Only the store's range is checked, so rows hidden by the filter or marked deleted can be read
  // as well.
  if (bookmark < 0 || bookmark >= static_cast<TBookmark>(rows_.RowCount()))
    throw std::out_of_range("No row of bookmark " + std::to_string(bookmark));
  return TRowValues(rows_, static_cast<size_t>(bookmark));
}

// Converts each distinct value once when values repeat enough. With 1000 rows, 40 values give a
// table of 40 numbers, while 600 values (1200 > 1000) leave byCode_ empty. The store is held by
// pointer and must outlive this object.
TDataSet::TNumbers::TNumbers(const TRowStore& rows, size_t column) : rows_(&rows), column_(column) {
  const size_t values = rows.ValueCount(column);
  if (2 * values > rows.RowCount()) return;
  byCode_.resize(values);
  for (size_t code = 0; code < values; ++code)
    byCode_[code] = ValueToDouble(rows.ValueOfCode(column, static_cast<uint32_t>(code)));
}

std::vector<TValue> TDataSet::StoredRow(TBookmark bookmark) const { return RowValues(bookmark).ToVector(); }

// Writes straight into the store: no edit state, Convert, WriteRow, re-sorting or notice. The
// caller must pass an existing row and values already in stored form.
void TDataSet::SetStoredRow(TBookmark bookmark, const std::vector<TValue>& values) {
  rows_.SetRow(static_cast<size_t>(bookmark), values);
}

void TDataSet::ReadRows(TRowStore& rows) {
  std::vector<std::vector<TValue>> loaded;
  // The rows are gathered completely first, so a throw in LoadRows leaves the store without a
  // partial load.
  LoadRows(loaded);
  for (const auto& values : loaded) rows.AppendRow(values);
}

TBookmark TDataSet::BookmarkAt(int visibleIndex) const {
  // A negative index becomes a huge one in the cast, so at() throws for it as well as for one past
  // the end.
  return static_cast<TBookmark>(view_.at(static_cast<size_t>(visibleIndex)));
}

void TDataSet::SetIndexFieldNames(const std::string& names) {
  indexFieldNames_ = names;
  if (!Active()) return;
  // The names are resolved into a local list first, so an unknown one throws before the order in
  // use is touched.
  std::vector<size_t> fields;
  for (const auto& name : SplitFieldNames(names)) fields.push_back(FieldByName(name).Index());
  CheckBrowseMode();
  indexFields_ = std::move(fields);
  RebuildView(GetBookmark());
  Notify();
}

void TDataSet::SetFiltered(bool on) {
  filtered_ = on;
  if (Active()) Refilter();
}

void TDataSet::Refilter() {
  CheckActive();
  CheckBrowseMode();
  TBookmark keep = GetBookmark();
  RebuildView(keep);
  // RebuildView alone would stay near the old position; when the filter hides the current row, the
  // first visible one is wanted instead.
  if (GetBookmark() != keep) SetCursor(view_.empty() ? -1 : 0);
  Notify();
}

// Searches the visible rows from the first, not from the cursor, and moves to the first match.
// Without a match the cursor stays, though a pending edit has been posted by then.
bool TDataSet::Locate(const std::string& fieldNames, const std::vector<TValue>& values, bool caseInsensitive) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TField*> fields;
  for (const auto& name : SplitFieldNames(fieldNames)) fields.push_back(&FieldByName(name));
  if (fields.size() != values.size()) throw EDatabaseError("Locate needs one value for each field");
  std::vector<TValue> wanted;
  // For a date field "05/03/2024" becomes "2024-03-05", as stored, and "5" for an integer field
  // becomes the number 5. A value the field cannot take throws.
  for (size_t i = 0; i < fields.size(); ++i) wanted.push_back(fields[i]->Convert(values[i]));
  for (size_t v = 0; v < view_.size(); ++v) {
    const TRowValues row(rows_, view_[v]);
    bool match = true;
    for (size_t i = 0; i < fields.size() && match; ++i) {
      const TValue& have = row[fields[i]->Index()];
      // Values of different kinds never match, so null finds only null, not 0 or empty text.
      if (have.index() != wanted[i].index()) {
        match = false;
      } else if (auto* s = std::get_if<std::string>(&have)) {
        const auto& w = std::get<std::string>(wanted[i]);
        match = caseInsensitive ? CompareTextNoCase(*s, w) == 0 : *s == w;
      } else {
        match = have == wanted[i];
      }
    }
    if (match) {
      TBookmark before = GetBookmark();
      if (static_cast<long long>(v) != cursor_ && BeforeScroll) BeforeScroll(*this);
      SetCursor(static_cast<long long>(v));
      Scrolled(before);
      return true;
    }
  }
  return false;
}

// The new row lives in the buffer alone until Post; the store, the view and the cursor do not
// change.
void TDataSet::Append() {
  CheckActive();
  CheckBrowseMode();
  if (BeforeInsert) BeforeInsert(*this);
  if (BeforeScroll) BeforeScroll(*this);
  buffer_.assign(fields_.size(), TValue{});
  // Set before OnNewRecord, because fields accept the handler's default values only in an insert
  // or edit state.
  state_ = TDataSetState::dsInsert;
  try {
    if (OnNewRecord) OnNewRecord(*this);
  } catch (...) {
    // A failing handler must not leave a half-filled new row open.
    state_ = TDataSetState::dsBrowse;
    buffer_.clear();
    throw;
  }
  modified_ = false;  // defaults of a new row are not the user's typing
  if (AfterInsert) AfterInsert(*this);
  if (AfterScroll) AfterScroll(*this);
  Notify();
}

void TDataSet::Edit() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  // With no row to change, editing starts a new one.
  if (view_.empty()) {
    Append();
    return;
  }
  if (BeforeEdit) BeforeEdit(*this);
  // The edit works on a copy, so Cancel only has to drop the buffer.
  buffer_ = rows_.Row(view_[cursor_]);
  state_ = TDataSetState::dsEdit;
  modified_ = false;
  if (AfterEdit) AfterEdit(*this);
  Notify();
}

void TDataSet::Post() {
  CheckActive();
  if (state_ == TDataSetState::dsBrowse) return;
  // Runs before the check for required fields, so the handler can still fill them.
  if (BeforePost) BeforePost(*this);
  for (auto& f : fields_)
    if (f->Required() && std::holds_alternative<std::monostate>(buffer_[f->Index()]))
      throw EDatabaseError("Field '" + f->DisplayLabel() + "' must have a value");
  TBookmark keep;
  const bool inserted = state_ == TDataSetState::dsInsert;
  if (inserted) {
    // The new row gets the next free number: with 4 rows stored its bookmark is 4. WriteRow runs
    // before AppendRow, so if it throws the row stays in the buffer and can be corrected and
    // posted again. A null old row marks an insert.
    WriteRow(static_cast<TBookmark>(rows_.RowCount()), buffer_, nullptr);
    rows_.AppendRow(buffer_);
    deleted_.push_back(false);
    keep = static_cast<TBookmark>(rows_.RowCount() - 1);
  } else {
    keep = GetBookmark();
    // WriteRow gets the values from before the edit beside the new ones, so they are copied before
    // SetRow replaces them.
    const std::vector<TValue> old = rows_.Row(static_cast<size_t>(keep));
    WriteRow(keep, buffer_, &old);
    rows_.SetRow(static_cast<size_t>(keep), buffer_);
  }
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  // A view of every row not deleted, in stored order, that no filter or
  // order has changed since: an appended row goes last. A fill of many rows
  // one by one would otherwise go over all of them again for each.
  if (inserted && viewOfAll_ && (!filtered_ || !OnFilterRecord) && indexFields_.empty()) {
    view_.push_back(static_cast<size_t>(keep));
    SetCursor(static_cast<long long>(view_.size()) - 1);
  } else {
    // A full rebuild, because the changed values may alter the row's sort position or whether the
    // filter shows it.
    RebuildView(keep);
  }
  if (GetBookmark() != keep) {
    // A posted row that the filter hides: the grid shows the row that follows.
    if (cursor_ < 0 && !view_.empty()) SetCursor(0);
  }
  if (AfterPost) AfterPost(*this);
  Notify();
}

void TDataSet::Cancel() {
  CheckActive();
  if (state_ == TDataSetState::dsBrowse) return;
  if (BeforeCancel) BeforeCancel(*this);
  // Append left the cursor alone, so after a cancelled insert the row current before it is current
  // again.
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  if (AfterCancel) AfterCancel(*this);
  Notify();
}

// Does more than check: it posts a pending edit. If Post throws, the move or search that called
// this does not take place.
void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ != TDataSetState::dsBrowse) Post();
}

void TDataSet::Delete() {
  CheckActive();
  // A new row was never stored, so dropping the buffer is enough and no delete handlers run.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (view_.empty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  if (BeforeDelete) BeforeDelete(*this);
  if (BeforeScroll) BeforeScroll(*this);
  // Changes to a row that is about to go are dropped, not posted.
  if (state_ == TDataSetState::dsEdit) {
    state_ = TDataSetState::dsBrowse;
    buffer_.clear();
  }
  size_t row = view_[cursor_];
  // Comes before the mark, so a throw here leaves the row in the store and in the view.
  RemoveRow(static_cast<TBookmark>(row), rows_.Row(row));
  // The row is marked, not taken out, so the bookmarks of the other rows stay right.
  deleted_[row] = true;
  long long at = cursor_;
  view_.erase(view_.begin() + at);
  // The row after the deleted one moves into its place. After deleting the last of three, position
  // 2 becomes 1.
  SetCursor(view_.empty() ? -1 : std::min<long long>(at, view_.size() - 1));
  if (AfterDelete) AfterDelete(*this);
  if (AfterScroll) AfterScroll(*this);
  Notify();
}

// What is needed to bring back the rows, position and pending edit. Filter, index order and field
// objects are not part of it; extra carries what SaveExtra adds.
struct TDataSet::TSnapshot {
  TRowStore rows;
  std::vector<bool> deleted;
  std::vector<size_t> view;
  long long cursor;
  bool eof, bof;
  TDataSetState state;
  std::vector<TValue> buffer;
  std::shared_ptr<void> extra;
};

std::shared_ptr<TDataSet::TSnapshot> TDataSet::SaveSnapshot() const {
  // The values are given by position, so their order must follow the members of TSnapshot.
  return std::make_shared<TSnapshot>(TSnapshot{rows_, deleted_, view_, cursor_, eof_, bof_, state_, buffer_, SaveExtra()});
}

void TDataSet::RestoreSnapshot(const std::shared_ptr<TSnapshot>& snapshot) {
  // Null is ignored. The snapshot is copied from, not emptied, so it can be restored more than
  // once.
  if (!snapshot) return;
  rows_ = snapshot->rows;
  deleted_ = snapshot->deleted;
  view_ = snapshot->view;
  viewOfAll_ = false;  // the snapshot's view may be of another filter or order
  cursor_ = snapshot->cursor;
  eof_ = snapshot->eof;
  bof_ = snapshot->bof;
  state_ = snapshot->state;
  buffer_ = snapshot->buffer;
  RestoreExtra(snapshot->extra);
  Notify();
}

void TDataSet::PurgeDeletedRows() {
  TBookmark current = GetBookmark();
  // Maps old row numbers to new ones, -1 for a deleted row: with row 1 of four deleted it holds 0,
  // -1, 1, 2.
  std::vector<long long> newIndex(rows_.RowCount(), -1);
  long long kept = 0;
  for (size_t i = 0; i < rows_.RowCount(); ++i)
    if (!deleted_[i]) newIndex[i] = kept++;
  // KeepRows wants the rows to keep, so the deletion marks are inverted for it and then set anew
  // for the smaller store.
  deleted_.flip();
  rows_.KeepRows(deleted_);
  deleted_.assign(static_cast<size_t>(kept), false);
  RebuildView(current >= 0 ? newIndex[current] : -1);
}

// Calls nest: each needs its own EnableControls before notices flow again.
void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls() {
  if (disableCount_ > 0) --disableCount_;
  // However many changes came in between, observers get a single notice, and none if nothing
  // changed. A surplus call does no harm, as the count stops at 0.
  if (disableCount_ == 0 && pendingNotify_) {
    pendingNotify_ = false;
    Notify();
  }
}

// The returned number is the only handle for RemoveObserver; numbers count up, so a removed one
// does not come back for another observer.
int TDataSet::AddObserver(std::function<void()> observer) {
  observers_.emplace_back(nextObserver_, std::move(observer));
  return nextObserver_++;
}

void TDataSet::RemoveObserver(int id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                   observers_.end());
}

void TDataSet::Notify() {
  if (disableCount_ > 0) {
    pendingNotify_ = true;
    return;
  }
  for (auto& [id, observer] : observers_) observer();
}

// The life token tells whether the data set still exists, so it and the observation may be
// destroyed in either order.
TDataSetObservation::~TDataSetObservation() {
  if (dataSet_ && !alive_.expired()) dataSet_->RemoveObserver(id_);
}

void TDataSetObservation::Watch(TDataSet& dataSet, std::function<void()> observer) {
  // One observation watches one data set at a time, so the former registration is withdrawn first.
  if (dataSet_ && !alive_.expired()) dataSet_->RemoveObserver(id_);
  dataSet_ = &dataSet;
  id_ = dataSet.AddObserver(std::move(observer));
  alive_ = dataSet.LifeToken();
}

}  // namespace tarn
