#pragma once
// The rows of a dataset, kept column by column. A column holds each of its
// distinct values once and, for each row, the number of its value in as few
// bytes as the column's count of values needs (none while it has one value,
// one byte up to 256 values). The rows of a report repeat the same party,
// address, GSTIN, item, date and rates line after line, and most of their
// figures are zero or empty: so a row costs a few bytes where a value object
// per field cost forty. A value read back is a reference into its column,
// which stays where it is while rows are added or changed. A column of numbers
// whose values are nearly all distinct (the amounts of a register's lines)
// keeps each row's value as it comes, unsearched: looking each up among the
// others saved no room and cost the most of the load.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarn {

// A stored value: null, a whole number, a real number or text (dates as ISO text).
using TValue = std::variant<std::monostate, long long, double, std::string>;

class TRowStore {
 public:
  size_t ColumnCount() const { return columns_.size(); }
  size_t RowCount() const { return rows_; }
  // Added columns are empty in every row; columns beyond count are dropped.
  void SetColumnCount(size_t count);
  // Forgets the rows and the values, keeps the columns.
  void Clear();

  const TValue& Value(size_t row, size_t column) const {
    const TColumn& c = columns_[column];
    return c.values.At(c.CodeAt(row));
  }
  std::vector<TValue> Row(size_t row) const;
  // The value a code of a column stands for.
  const TValue& ValueOfCode(size_t column, uint32_t code) const { return columns_[column].values.At(code); }
  // The code of a row's value in a column, and how many values the column holds.
  uint32_t CodeAt(size_t row, size_t column) const { return columns_[column].CodeAt(row); }
  size_t ValueCount(size_t column) const { return columns_[column].values.Size(); }
  // A row of values in column order; missing ones are empty, more than the
  // columns add columns.
  void AppendRow(const std::vector<TValue>& values);
  void SetRow(size_t row, const std::vector<TValue>& values);
  // Keeps the rows whose flag is set, in their order.
  void KeepRows(const std::vector<bool>& keep);

  // For a reader that appends rows cell by cell without making a value of
  // each: the code of a value in a column (added to it when new), then the
  // row as one code per column.
  uint32_t NullCode(size_t column);
  uint32_t Code(size_t column, const TValue& value);
  uint32_t IntegerCode(size_t column, long long value);
  uint32_t RealCode(size_t column, double value);
  uint32_t TextCode(size_t column, std::string_view text);
  // Brings the place of a number in its column's table into the cache ahead
  // of its code being asked, so that the searches of a row's columns overlap.
  void Prefetch(size_t column, long long value) const { Prefetch(columns_[column], kInteger, static_cast<uint64_t>(value)); }
  void Prefetch(size_t column, double value) const { Prefetch(columns_[column], kReal, std::bit_cast<uint64_t>(value)); }
  void AppendCodes(const std::vector<uint32_t>& codes);
  // The rows of a store of the same columns after the rows here, as if they
  // had been added here one by one: each column finds each of the part's
  // distinct values once, in the order the part first used them, and takes
  // the rows' codes through that. A column given (givenFrom: the part's
  // column it is found by, -1 for none) takes its codes from codeOf, asked
  // once for each distinct value of that column of the part, by its number
  // there (the order of its first use) and its value, on the calling thread;
  // a large part's other columns are coded meanwhile on threads of their own,
  // each column as it would be alone.
  using TCodeOf = std::function<uint32_t(size_t column, uint32_t partCode, const TValue& value)>;
  void Append(TRowStore&& part, const std::vector<int>& givenFrom = {}, const TCodeOf& codeOf = {});
  // Gives back the room kept for rows still to come (after a load).
  void Trim();

 private:
  // Values that keep their place as more are added: blocks of 2, 4, 8...
  class TStableValues {
   public:
    TStableValues() = default;
    TStableValues(const TStableValues& other);
    TStableValues& operator=(const TStableValues& other);
    TStableValues(TStableValues&&) noexcept = default;
    TStableValues& operator=(TStableValues&&) noexcept = default;
    size_t Size() const { return size_; }
    const TValue& At(size_t i) const {
      const int block = std::bit_width((i >> 1) + 1) - 1;
      return blocks_[static_cast<size_t>(block)][i - ((size_t{1} << block) - 1) * 2];
    }
    void Add(TValue value);

   private:
    std::vector<std::vector<TValue>> blocks_;
    size_t size_ = 0;
  };

  // The kinds of value, as a slot of the table tells them apart.
  enum TKind : uint32_t { kNull, kInteger, kReal, kText };
  // A slot of a column's table: a number's own bits (a text's hash) beside its
  // kind and code, so that a number is found without reading its value.
  struct TSlot {
    uint64_t key = 0;
    uint32_t code = 0;  // code + 1; 0: free
    uint32_t kind = kNull;
  };

  struct TColumn {
    TStableValues values;         // distinct values, by code
    std::vector<TSlot> table;     // a hash table of the values' codes, at most half full
    std::vector<uint8_t> codes;   // per row, width bytes each
    uint8_t width = 0;            // 0 while the column has at most one value
    bool plain = false;           // every row's value kept as it came, none looked up
    // The value last coded: the lines of one document repeat their bill's
    // values row after row, found again here without a search.
    bool hasLast = false;
    uint32_t lastKind = kNull;
    uint64_t lastKey = 0;
    uint32_t lastCode = 0;
    uint32_t CodeAt(size_t row) const {
      switch (width) {
        case 0: return 0;
        case 1: return codes[row];
        case 2: {
          uint16_t c;
          std::memcpy(&c, codes.data() + 2 * row, 2);
          return c;
        }
        default: {
          uint32_t c;
          std::memcpy(&c, codes.data() + 4 * row, 4);
          return c;
        }
      }
    }
    void Push(uint32_t code, size_t rows);
    void Put(size_t row, uint32_t code, size_t rows);
    void Widen(uint8_t to, size_t rows);
  };

  // The code of a value of the kind: a number by its bits (key), a text by
  // itself, in a column of the rows given.
  uint32_t Intern(TColumn& column, TKind kind, uint64_t key, std::string_view text, size_t rows);
  uint32_t Intern(TColumn& column, TKind kind, uint64_t key, std::string_view text = {}) {
    return Intern(column, kind, key, text, rows_);
  }
  // The code of a value, as Intern finds it.
  uint32_t InternValue(TColumn& column, const TValue& value, size_t rows);
  static size_t SlotHash(uint32_t kind, uint64_t key);
  static void Prefetch(const TColumn& column, TKind kind, uint64_t key);

  std::vector<TColumn> columns_;
  size_t rows_ = 0;
};

// A stored row as read by bookmark: the values of its fields by index.
class TRowValues {
 public:
  TRowValues(const TRowStore& store, size_t row) : store_(&store), row_(row) {}
  size_t size() const { return store_->ColumnCount(); }
  const TValue& operator[](size_t column) const { return store_->Value(row_, column); }
  // Refuses a column the row does not have (std::out_of_range).
  const TValue& at(size_t column) const;
  std::vector<TValue> ToVector() const { return store_->Row(row_); }

 private:
  const TRowStore* store_;
  size_t row_;
};

}  // namespace tarn
