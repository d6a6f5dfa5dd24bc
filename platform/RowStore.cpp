#include "platform/RowStore.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tarn {
namespace {

size_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb33fe1a85ec9ULL;
  x ^= x >> 33;
  return static_cast<size_t>(x);
}

// The hashes of the four kinds of value never meet for equal bits: the kind is mixed in.
size_t HashNull() { return Mix(0x9e3779b97f4a7c15ULL); }
size_t HashInteger(long long v) { return Mix(static_cast<uint64_t>(v) * 4 + 1); }
// A real number by its bits: 0 and -0 stay apart, as their texts do.
size_t HashReal(double v) { return Mix(std::bit_cast<uint64_t>(v) * 4 + 2); }
size_t HashText(std::string_view v) { return Mix(std::hash<std::string_view>{}(v) * 4 + 3); }

size_t HashOf(const TValue& v) {
  if (auto* i = std::get_if<long long>(&v)) return HashInteger(*i);
  if (auto* d = std::get_if<double>(&v)) return HashReal(*d);
  if (auto* s = std::get_if<std::string>(&v)) return HashText(*s);
  return HashNull();
}

bool SameValue(const TValue& a, const TValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* d = std::get_if<double>(&a)) return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(b));
  return a == b;
}

// The bytes a code needs.
uint8_t WidthFor(uint32_t code) { return code == 0 ? 0 : code <= 0xff ? 1 : code <= 0xffff ? 2 : 4; }

// The distinct values a column of numbers holds before it may be kept plain.
constexpr size_t kPlainAfter = 4096;

}  // namespace

// ---------------------------------------------------------------- values

TRowStore::TStableValues::TStableValues(const TStableValues& other) { *this = other; }

TRowStore::TStableValues& TRowStore::TStableValues::operator=(const TStableValues& other) {
  if (this == &other) return *this;
  // A copied block keeps its whole room, so that its values do not move when more are added.
  blocks_.clear();
  for (size_t b = 0; b < other.blocks_.size(); ++b) {
    blocks_.emplace_back().reserve(size_t{2} << b);
    blocks_.back().insert(blocks_.back().end(), other.blocks_[b].begin(), other.blocks_[b].end());
  }
  size_ = other.size_;
  return *this;
}

void TRowStore::TStableValues::Add(TValue value) {
  const size_t block = static_cast<size_t>(std::bit_width((size_ >> 1) + 1) - 1);
  if (block == blocks_.size()) blocks_.emplace_back().reserve(size_t{2} << block);
  blocks_[block].push_back(std::move(value));
  ++size_;
}

// ---------------------------------------------------------------- codes

void TRowStore::TColumn::Widen(uint8_t to, size_t rows) {
  std::vector<uint8_t> wider(rows * to, 0);
  if (width > 0)
    for (size_t r = 0; r < rows; ++r) {
      const uint32_t c = CodeAt(r);
      if (to == 2) {
        const uint16_t v = static_cast<uint16_t>(c);
        std::memcpy(wider.data() + 2 * r, &v, 2);
      } else {
        std::memcpy(wider.data() + 4 * r, &c, 4);
      }
    }
  codes = std::move(wider);
  width = to;
}

void TRowStore::TColumn::Push(uint32_t code, size_t rows) {
  if (const uint8_t need = WidthFor(code); need > width) Widen(need, rows);
  switch (width) {
    case 0: return;
    case 1: codes.push_back(static_cast<uint8_t>(code)); return;
    case 2: {
      const uint16_t v = static_cast<uint16_t>(code);
      codes.resize(codes.size() + 2);
      std::memcpy(codes.data() + codes.size() - 2, &v, 2);
      return;
    }
    default:
      codes.resize(codes.size() + 4);
      std::memcpy(codes.data() + codes.size() - 4, &code, 4);
  }
}

void TRowStore::TColumn::Put(size_t row, uint32_t code, size_t rows) {
  if (const uint8_t need = WidthFor(code); need > width) Widen(need, rows);
  switch (width) {
    case 0: return;
    case 1: codes[row] = static_cast<uint8_t>(code); return;
    case 2: {
      const uint16_t v = static_cast<uint16_t>(code);
      std::memcpy(codes.data() + 2 * row, &v, 2);
      return;
    }
    default: std::memcpy(codes.data() + 4 * row, &code, 4);
  }
}

// ---------------------------------------------------------------- the store

template <class Same, class Make>
uint32_t TRowStore::Intern(TColumn& column, size_t hash, Same same, Make make, bool number) {
  if (column.plain) {
    column.values.Add(make());
    return static_cast<uint32_t>(column.values.Size() - 1);
  }
  if (!column.table.empty()) {
    const size_t mask = column.table.size() - 1;
    for (size_t at = hash & mask; column.table[at] != 0; at = (at + 1) & mask)
      if (same(column.values.At(column.table[at] - 1))) return column.table[at] - 1;
  }
  const uint32_t code = static_cast<uint32_t>(column.values.Size());
  column.values.Add(make());
  // Numbers more distinct than repeated, past a few thousand, are kept plain.
  if (number && column.values.Size() >= kPlainAfter && 2 * column.values.Size() > rows_ + 1) {
    column.plain = true;
    std::vector<uint32_t>().swap(column.table);
    return code;
  }
  // At most half full, so that a search ends soon.
  if (column.table.size() < 2 * column.values.Size()) {
    std::vector<uint32_t> table(std::max<size_t>(4, column.table.size() * 2), 0);
    const size_t mask = table.size() - 1;
    for (uint32_t c = 0; c < column.values.Size(); ++c) {
      size_t at = HashOf(column.values.At(c)) & mask;
      while (table[at] != 0) at = (at + 1) & mask;
      table[at] = c + 1;
    }
    column.table = std::move(table);
  } else {
    const size_t mask = column.table.size() - 1;
    size_t at = hash & mask;
    while (column.table[at] != 0) at = (at + 1) & mask;
    column.table[at] = code + 1;
  }
  return code;
}

uint32_t TRowStore::Code(size_t column, const TValue& value) {
  return Intern(
      columns_[column], HashOf(value), [&](const TValue& v) { return SameValue(v, value); }, [&] { return value; },
      std::holds_alternative<double>(value) || std::holds_alternative<long long>(value));
}

uint32_t TRowStore::IntegerCode(size_t column, long long value) {
  return Intern(
      columns_[column], HashInteger(value),
      [&](const TValue& v) {
        auto* i = std::get_if<long long>(&v);
        return i && *i == value;
      },
      [&] { return TValue{value}; }, true);
}

uint32_t TRowStore::RealCode(size_t column, double value) {
  return Intern(
      columns_[column], HashReal(value),
      [&](const TValue& v) {
        auto* d = std::get_if<double>(&v);
        return d && std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(value);
      },
      [&] { return TValue{value}; }, true);
}

uint32_t TRowStore::TextCode(size_t column, std::string_view text) {
  return Intern(
      columns_[column], HashText(text),
      [&](const TValue& v) {
        auto* s = std::get_if<std::string>(&v);
        return s && *s == text;
      },
      [&] { return TValue{std::string(text)}; }, false);
}

void TRowStore::SetColumnCount(size_t count) {
  const size_t had = columns_.size();
  columns_.resize(count);
  // The rows there are hold nothing in a new column.
  if (rows_ > 0)
    for (size_t c = had; c < count; ++c) NullCode(c);
}

void TRowStore::Clear() {
  for (TColumn& c : columns_) c = TColumn{};
  rows_ = 0;
}

std::vector<TValue> TRowStore::Row(size_t row) const {
  std::vector<TValue> out;
  out.reserve(columns_.size());
  for (size_t c = 0; c < columns_.size(); ++c) out.push_back(Value(row, c));
  return out;
}

void TRowStore::AppendCodes(const std::vector<uint32_t>& codes) {
  for (size_t c = 0; c < columns_.size(); ++c) columns_[c].Push(codes[c], rows_);
  ++rows_;
}

void TRowStore::AppendRow(const std::vector<TValue>& values) {
  if (values.size() > columns_.size()) SetColumnCount(values.size());
  std::vector<uint32_t> codes(columns_.size());
  for (size_t c = 0; c < columns_.size(); ++c) codes[c] = c < values.size() ? Code(c, values[c]) : NullCode(c);
  AppendCodes(codes);
}

void TRowStore::SetRow(size_t row, const std::vector<TValue>& values) {
  if (row >= rows_) throw std::out_of_range("No stored row " + std::to_string(row));
  if (values.size() > columns_.size()) SetColumnCount(values.size());
  for (size_t c = 0; c < columns_.size(); ++c)
    columns_[c].Put(row, c < values.size() ? Code(c, values[c]) : NullCode(c), rows_);
}

void TRowStore::KeepRows(const std::vector<bool>& keep) {
  size_t kept = 0;
  for (size_t r = 0; r < rows_; ++r) kept += keep[r];
  for (TColumn& column : columns_) {
    if (column.width == 0) continue;
    std::vector<uint8_t> codes;
    codes.reserve(kept * column.width);
    for (size_t r = 0; r < rows_; ++r)
      if (keep[r]) codes.insert(codes.end(), column.codes.begin() + r * column.width, column.codes.begin() + (r + 1) * column.width);
    column.codes = std::move(codes);
  }
  rows_ = kept;
}

void TRowStore::Trim() {
  for (TColumn& c : columns_) c.codes.shrink_to_fit();
}

const TValue& TRowValues::at(size_t column) const {
  if (column >= store_->ColumnCount()) throw std::out_of_range("No field " + std::to_string(column) + " in the row");
  return store_->Value(row_, column);
}

}  // namespace tarn
