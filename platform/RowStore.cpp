/*
 * Holds a table column by column: a column keeps a dictionary of values and, for the rows, codes
 * into it of 0, 1, 2 or 4 bytes. Intern turns a value into its code, and Push or Put writes that
 * code to a row. A code has meaning only in the column that gave it. Append joins another store by
 * translating its codes, on several threads when there is much to do. Replacing or dropping rows
 * leaves the dictionaries as they are.
 */
#include "platform/RowStore.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tarn {
namespace {

// Each step can be undone, so two different inputs never mix to the same 64 bits. The shifts carry
// high bits down, which matters because a table picks its slot from the low bits alone.
size_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb33fe1a85ec9ULL;
  x ^= x >> 33;
  return static_cast<size_t>(x);
}

// A null's hash, and a text's: the kind is mixed in, so that they never meet
// a number's of equal bits (a number's is mixed from its bits and its kind).
size_t HashNull() { return Mix(0x9e3779b97f4a7c15ULL); }
size_t HashText(std::string_view v) { return Mix(std::hash<std::string_view>{}(v) * 4 + 3); }

// The bytes a code needs.
uint8_t WidthFor(uint32_t code) { return code == 0 ? 0 : code <= 0xff ? 1 : code <= 0xffff ? 2 : 4; }

// The distinct values a column of numbers holds before it may be kept plain.
constexpr size_t kPlainAfter = 4096;

// A part joined whose own columns hold as many values as this is coded on
// threads, at most so many.
constexpr size_t kCellsApart = 200000;
constexpr size_t kMostThreads = 8;

}  // namespace

// ---------------------------------------------------------------- values

TRowStore::TStableValues::TStableValues(const TStableValues& other) { *this = other; }

TRowStore::TStableValues& TRowStore::TStableValues::operator=(const TStableValues& other) {
  if (this == &other) return *this;
  // A copied block keeps its whole room, so that its values do not move when more are added.
  blocks_.clear();
  for (size_t b = 0; b < other.blocks_.size(); ++b) {
    // Reserved before the insert, since a plain copy of a vector need not keep the spare room.
    blocks_.emplace_back().reserve(size_t{2} << b);
    blocks_.back().insert(blocks_.back().end(), other.blocks_[b].begin(), other.blocks_[b].end());
  }
  size_ = other.size_;
  return *this;
}

// Block b has room for 2 << b values, so the block of the next value follows from size_ alone.
// With 5 values stored, (5 >> 1) + 1 = 3 has bit width 2, which gives block 1; with 6 the sum is
// 4, which opens block 2. A block is reserved whole when opened and not filled beyond that, so
// references to earlier values stay good.
void TRowStore::TStableValues::Add(TValue value) {
  const size_t block = static_cast<size_t>(std::bit_width((size_ >> 1) + 1) - 1);
  if (block == blocks_.size()) blocks_.emplace_back().reserve(size_t{2} << block);
  blocks_[block].push_back(std::move(value));
  ++size_;
}

// ---------------------------------------------------------------- codes

void TRowStore::TColumn::Widen(uint8_t to, size_t rows) {
  // Width 0 stores no bytes and stands for code 0 in each row, so the zero fill is already right
  // for it. Width 1 is reached only from 0, which leaves 2 and 4 as the widths to copy into.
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

// rows is the count before this row, which Widen needs to lay out the old codes again. After 100
// rows of code 0 nothing is stored; a code 1 then first makes 100 zero bytes and adds its own.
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

// Unlike in Push, rows already includes this row, so its place exists after widening.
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

size_t TRowStore::SlotHash(uint32_t kind, uint64_t key) {
  // A text's key is already its mixed hash. For numbers, times 4 drops the key's top two bits, so
  // 1.0 and -1.0 hash alike; Intern compares the full key to tell them apart.
  switch (kind) {
    case kNull: return HashNull();
    case kText: return static_cast<size_t>(key);
    default: return Mix(key * 4 + kind);
  }
}

// Gives the value's code, trying the last value interned, then the table, then a new entry at the
// end of the dictionary. Numbers match by their bits, so 0.0 and -0.0 get separate codes. For a
// text the key passed in is ignored and replaced by its hash.
uint32_t TRowStore::Intern(TColumn& column, TKind kind, uint64_t key, std::string_view text, size_t rows) {
  auto sameText = [&](uint32_t code) {
    auto* s = std::get_if<std::string>(&column.values.At(code));
    return s && *s == text;
  };
  // Runs of one value end here, and a repeated text is not even hashed.
  if (column.hasLast && column.lastKind == kind && (kind == kText ? sameText(column.lastCode) : column.lastKey == key))
    return column.lastCode;
  auto make = [&]() -> TValue {
    switch (kind) {
      case kNull: return TValue{};
      case kInteger: return TValue{static_cast<long long>(key)};
      case kReal: return TValue{std::bit_cast<double>(key)};
      default: return TValue{std::string(text)};
    }
  };
  if (kind == kText) key = HashText(text);
  uint32_t code = 0;
  bool found = false;
  // There is no table to search in a plain column, so a value that differs from the last one gets
  // a new code even if an equal one is stored.
  if (column.plain) {
    code = static_cast<uint32_t>(column.values.Size());
    column.values.Add(make());
    found = true;
  } else if (!column.table.empty()) {
    const size_t mask = column.table.size() - 1;
    // Slots hold the code plus one, so that 0 marks a free slot and ends the search. Different
    // texts can share a hash, hence the comparison of the texts themselves.
    for (size_t at = SlotHash(kind, key) & mask; column.table[at].code != 0; at = (at + 1) & mask) {
      const TSlot& slot = column.table[at];
      if (slot.kind == kind && slot.key == key && (kind != kText || sameText(slot.code - 1))) {
        code = slot.code - 1;
        found = true;
        break;
      }
    }
  }
  if (!found) {
    code = static_cast<uint32_t>(column.values.Size());
    column.values.Add(make());
    // Numbers more distinct than repeated, past a few thousand, are kept plain.
    if ((kind == kInteger || kind == kReal) && column.values.Size() >= kPlainAfter &&
        2 * column.values.Size() > rows + 1) {
      // At 4096 values this happens with rows up to 8190, as 8192 > 8191. Codes already given stay
      // valid. The swap frees the table's memory, which clear() would keep.
      column.plain = true;
      std::vector<TSlot>().swap(column.table);
    } else {
      // At most half full, so that a search ends soon.
      if (column.table.size() < 2 * column.values.Size()) {
        // Sizes run 4, 8, 16 and so on, always a power of two, so that size - 1 works as a mask.
        // The third value wants 6 slots and turns 4 into 8. Slots carry their keys, so they move
        // without a look at the values.
        std::vector<TSlot> table(std::max<size_t>(4, column.table.size() * 2));
        const size_t mask = table.size() - 1;
        for (const TSlot& slot : column.table) {
          if (slot.code == 0) continue;
          size_t at = SlotHash(slot.kind, slot.key) & mask;
          while (table[at].code != 0) at = (at + 1) & mask;
          table[at] = slot;
        }
        column.table = std::move(table);
      }
      const size_t mask = column.table.size() - 1;
      // The value is known to be absent, so the first free slot will do. The place is computed
      // here because the table may just have grown.
      size_t at = SlotHash(kind, key) & mask;
      while (column.table[at].code != 0) at = (at + 1) & mask;
      column.table[at] = TSlot{key, code + 1, kind};
    }
  }
  column.hasLast = true;
  column.lastKind = kind;
  column.lastKey = key;
  column.lastCode = code;
  return code;
}

uint32_t TRowStore::InternValue(TColumn& column, const TValue& value, size_t rows) {
  if (auto* i = std::get_if<long long>(&value)) return Intern(column, kInteger, static_cast<uint64_t>(*i), {}, rows);
  if (auto* d = std::get_if<double>(&value)) return Intern(column, kReal, std::bit_cast<uint64_t>(*d), {}, rows);
  if (auto* s = std::get_if<std::string>(&value)) return Intern(column, kText, 0, *s, rows);
  return Intern(column, kNull, 0, {}, rows);
}

// Only a hint to the processor; the column is not changed. A text's key must be its hash here,
// since SlotHash uses it as it is.
void TRowStore::Prefetch(const TColumn& column, TKind kind, uint64_t key) {
  if (column.table.empty() || (column.hasLast && column.lastKind == kind && column.lastKey == key)) return;
  __builtin_prefetch(&column.table[SlotHash(kind, key) & (column.table.size() - 1)]);
}

uint32_t TRowStore::NullCode(size_t column) { return Intern(columns_[column], kNull, 0); }

uint32_t TRowStore::Code(size_t column, const TValue& value) {
  if (auto* i = std::get_if<long long>(&value)) return IntegerCode(column, *i);
  if (auto* d = std::get_if<double>(&value)) return RealCode(column, *d);
  if (auto* s = std::get_if<std::string>(&value)) return TextCode(column, *s);
  return NullCode(column);
}

uint32_t TRowStore::IntegerCode(size_t column, long long value) {
  return Intern(columns_[column], kInteger, static_cast<uint64_t>(value));
}

uint32_t TRowStore::RealCode(size_t column, double value) {
  return Intern(columns_[column], kReal, std::bit_cast<uint64_t>(value));
}

uint32_t TRowStore::TextCode(size_t column, std::string_view text) { return Intern(columns_[column], kText, 0, text); }

void TRowStore::SetColumnCount(size_t count) {
  const size_t had = columns_.size();
  // In a new column null is the first value interned and so gets code 0, which the existing rows
  // read at width 0 without a byte written.
  columns_.resize(count);
  // The rows there are hold nothing in a new column.
  if (rows_ > 0)
    for (size_t c = had; c < count; ++c) NullCode(c);
}

void TRowStore::Clear() {
  // The columns remain but their dictionaries go, so codes handed out earlier must not be used
  // again.
  for (TColumn& c : columns_) c = TColumn{};
  rows_ = 0;
}

std::vector<TValue> TRowStore::Row(size_t row) const {
  std::vector<TValue> out;
  out.reserve(columns_.size());
  for (size_t c = 0; c < columns_.size(); ++c) out.push_back(Value(row, c));
  return out;
}

// Needs one code for each column, taken from that column. rows_ grows last because Push expects
// the old count.
void TRowStore::AppendCodes(const std::vector<uint32_t>& codes) {
  for (size_t c = 0; c < columns_.size(); ++c) columns_[c].Push(codes[c], rows_);
  ++rows_;
}

// Adds the part's rows after those here and leaves the part empty. Where givenFrom names a source
// column, codeOf chooses the codes; elsewhere the part's column of the same number is interned.
// codeOf runs on the calling thread only, once for each code a given column's rows use.
void TRowStore::Append(TRowStore&& part, const std::vector<int>& givenFrom, const TCodeOf& codeOf) {
  if (part.ColumnCount() > ColumnCount()) SetColumnCount(part.ColumnCount());
  part.SetColumnCount(ColumnCount());
  const size_t base = rows_, count = part.rows_;
  constexpr uint32_t kNone = UINT32_MAX;
  // A column's rows of the part, coded here in the order of the rows.
  auto join = [&](size_t c, std::vector<uint32_t>& codes, std::vector<uint32_t>& codeOfPart) {
    TColumn& whole = columns_[c];
    const int source = c < givenFrom.size() ? givenFrom[c] : -1;
    const TColumn& from = part.columns_[source >= 0 ? static_cast<size_t>(source) : c];
    codes.resize(count);
    for (size_t r = 0; r < count; ++r) codes[r] = from.CodeAt(r);
    // Maps the part's codes to codes here, so a repeated value is looked up once. If the part has
    // a = 0, b = 1 and rows 0, 1, 0, and this column holds only b = 0, then a becomes 1 and the
    // rows become 1, 0, 1. Values no row uses are not carried over.
    codeOfPart.assign(from.values.Size(), kNone);
    uint32_t most = 0;
    for (size_t r = 0; r < count; ++r) {
      const uint32_t at = codes[r];
      uint32_t code = codeOfPart[at];
      if (source >= 0) {
        if (code == kNone) code = codeOfPart[at] = codeOf(c, at, from.values.At(at));
      } else if (code == kNone || whole.plain) {
        // A column kept plain takes each row's value anew, as one added alone.
        code = InternValue(whole, from.values.At(at), base + r);
        if (!whole.plain) codeOfPart[at] = code;
      }
      codes[r] = code;
      most = std::max(most, code);
    }
    // The codes written as they would have been row by row.
    if (const uint8_t need = WidthFor(most); need > whole.width) whole.Widen(need, base);
    // Must follow the widening, which lays out only the first base rows.
    whole.codes.resize((base + count) * whole.width);
    uint8_t* out = whole.codes.data() + base * whole.width;
    switch (whole.width) {
      case 0: break;
      case 1:
        for (size_t r = 0; r < count; ++r) out[r] = static_cast<uint8_t>(codes[r]);
        break;
      case 2:
        for (size_t r = 0; r < count; ++r) {
          const uint16_t v = static_cast<uint16_t>(codes[r]);
          std::memcpy(out + 2 * r, &v, 2);
        }
        break;
      default: std::memcpy(out, codes.data(), 4 * count);
    }
  };
  // Each column is coded apart from the others: a large part's own columns
  // are shared among threads, while those the caller codes are coded here.
  std::vector<size_t> own, given;
  for (size_t c = 0; c < columns_.size(); ++c) (c < givenFrom.size() && givenFrom[c] >= 0 ? given : own).push_back(c);
  // 50000 rows with 4 own columns make 200000 values, enough for up to 4 threads.
  // hardware_concurrency may return 0, hence the max with 1.
  const size_t threads = count * own.size() < kCellsApart
                             ? 0
                             : std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostThreads, own.size()});
  // Each index is handed out once, so no two threads work on the same column.
  std::atomic<size_t> next{0};
  // The own columns no one has taken yet, taken one at a time.
  auto takeOwn = [&](std::vector<uint32_t>& codes, std::vector<uint32_t>& codeOfPart) {
    for (size_t i; (i = next++) < own.size();) join(own[i], codes, codeOfPart);
  };
  // One place for each thread, so that they can be written without a lock.
  std::vector<std::exception_ptr> failed(threads);
  auto share = [&](size_t t) {
    try {
      std::vector<uint32_t> codes, codeOfPart;
      takeOwn(codes, codeOfPart);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept for the
      // caller. Moving next to the end stops the others from taking further columns.
      failed[t] = std::current_exception();
      next = own.size();
    }
  };
  {
    // The jthreads join when this block is left, also by an exception, so failed is complete when
    // it is read below.
    std::vector<std::jthread> pool;
    for (size_t t = 0; t < threads; ++t) {
      try {
        pool.emplace_back(share, t);
      } catch (const std::system_error&) {
        break;  // no thread to be had: the columns left are coded here
      }
    }
    // Here the given columns, then the own ones no thread has taken.
    std::vector<uint32_t> codes, codeOfPart;
    try {
      for (size_t c : given) join(c, codes, codeOfPart);
      takeOwn(codes, codeOfPart);
    } catch (...) {
      next = own.size();
      throw;
    }
  }
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
  // Set only now, since the joins on all threads read base and a failure must not count the new
  // rows.
  rows_ = base + count;
  part = TRowStore{};
}

void TRowStore::AppendRow(const std::vector<TValue>& values) {
  if (values.size() > columns_.size()) SetColumnCount(values.size());
  std::vector<uint32_t> codes(columns_.size());
  // Columns beyond the given values get null.
  for (size_t c = 0; c < columns_.size(); ++c) codes[c] = c < values.size() ? Code(c, values[c]) : NullCode(c);
  AppendCodes(codes);
}

// Replaces a whole row: columns without a given value become null, and extra values add columns.
// The old values stay in their dictionaries.
void TRowStore::SetRow(size_t row, const std::vector<TValue>& values) {
  if (row >= rows_) throw std::out_of_range("No stored row " + std::to_string(row));
  if (values.size() > columns_.size()) SetColumnCount(values.size());
  for (size_t c = 0; c < columns_.size(); ++c)
    columns_[c].Put(row, c < values.size() ? Code(c, values[c]) : NullCode(c), rows_);
}

// keep needs an entry for each stored row. Codes are copied as they are, without renumbering or
// narrowing; a column of width 0 has no bytes to move, so the new row count is enough.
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

// Gives back spare room of the codes only, not of the dictionaries or tables.
void TRowStore::Trim() {
  for (TColumn& c : columns_) c.codes.shrink_to_fit();
}

const TValue& TRowValues::at(size_t column) const {
  if (column >= store_->ColumnCount()) throw std::out_of_range("No field " + std::to_string(column) + " in the row");
  return store_->Value(row_, column);
}

}  // namespace tarn
