// The column store under every dataset: what goes in comes back exactly (kind,
// sign, case, length), whatever the number of distinct values a column grows
// to, and a value read stays where it is while rows are added or changed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "platform/RowStore.h"

namespace tarn {
namespace {

// The same kind and the same value, a real number to its sign.
void ExpectSame(const TValue& got, const TValue& want, const std::string& where) {
  ASSERT_EQ(got.index(), want.index()) << where;
  if (auto* d = std::get_if<double>(&want)) {
    EXPECT_EQ(std::signbit(std::get<double>(got)), std::signbit(*d)) << where;
    EXPECT_EQ(std::get<double>(got), *d) << where;
  } else {
    EXPECT_EQ(got, want) << where;
  }
}

TEST(RowStore, EveryKindOfValueComesBackAsItWent) {
  // Values that equal each other in some sense but must stay apart.
  const std::vector<TValue> values = {
      TValue{},         TValue{0LL},           TValue{0.0},
      TValue{-0.0},     TValue{std::string()}, TValue{std::string("0")},
      TValue{12LL},     TValue{12.0},          TValue{std::string("12")},
      TValue{-7LL},     TValue{1.005},         TValue{std::string("Ravi Traders")},
      TValue{std::string("RAVI TRADERS")},     TValue{std::string("A text longer than any short-string room, with ₹ in it")},
  };
  TRowStore store;
  // One column of every value in turn, one of the values backwards, one always the same.
  for (size_t i = 0; i < values.size(); ++i)
    store.AppendRow({values[i], values[values.size() - 1 - i], TValue{std::string("24AAACR5055K1Z5")}});
  // A second round finds the values already stored.
  for (size_t i = 0; i < values.size(); ++i)
    store.AppendRow({values[i], values[values.size() - 1 - i], TValue{std::string("24AAACR5055K1Z5")}});
  ASSERT_EQ(store.RowCount(), 2 * values.size());
  for (size_t r = 0; r < store.RowCount(); ++r) {
    const size_t i = r % values.size();
    ExpectSame(store.Value(r, 0), values[i], "row " + std::to_string(r));
    ExpectSame(store.Value(r, 1), values[values.size() - 1 - i], "row " + std::to_string(r) + " backwards");
    ExpectSame(store.Value(r, 2), TValue{std::string("24AAACR5055K1Z5")}, "row " + std::to_string(r) + " same");
  }
  // Typed codes find the same values as whole ones.
  EXPECT_EQ(store.IntegerCode(0, 12), store.Code(0, TValue{12LL}));
  EXPECT_EQ(store.RealCode(0, -0.0), store.Code(0, TValue{-0.0}));
  EXPECT_NE(store.RealCode(0, -0.0), store.RealCode(0, 0.0));
  EXPECT_EQ(store.TextCode(0, "RAVI TRADERS"), store.Code(0, TValue{std::string("RAVI TRADERS")}));
  EXPECT_NE(store.TextCode(0, "12"), store.IntegerCode(0, 12));
  EXPECT_EQ(store.NullCode(0), store.Code(0, TValue{}));
}

TEST(RowStore, ColumnsOfManyValuesKeepEveryRowAndEveryReference) {
  // Past the one-byte and the two-byte numbering of a column's values.
  constexpr long long kRows = 70000;
  TRowStore store;
  store.AppendRow({TValue{0LL}, TValue{std::string("Bill 0")}, TValue{}, TValue{0.5}});
  const TValue& first = store.Value(0, 0);
  const TValue& firstText = store.Value(0, 1);
  for (long long n = 1; n < kRows; ++n)
    store.AppendRow({TValue{n}, TValue{"Bill " + std::to_string(n)}, TValue{}, TValue{0.5 + static_cast<double>(n % 300)}});
  for (long long n = 0; n < kRows; n += 997) {
    const size_t r = static_cast<size_t>(n);
    EXPECT_EQ(store.Value(r, 0), TValue{n});
    EXPECT_EQ(store.Value(r, 1), TValue{"Bill " + std::to_string(n)});
    EXPECT_EQ(store.Value(r, 2), TValue{});
    EXPECT_EQ(store.Value(r, 3), TValue{0.5 + static_cast<double>(n % 300)});
  }
  EXPECT_EQ(store.Value(kRows - 1, 0), TValue{kRows - 1});
  // What was read before the rows grew is where it was.
  EXPECT_EQ(&first, &store.Value(0, 0));
  EXPECT_EQ(first, TValue{0LL});
  EXPECT_EQ(firstText, TValue{std::string("Bill 0")});
}

// A whole number, a real number of the same bits, a text and an empty cell
// are four values, met again among thousands of others of every kind and
// straight after each other: each row gets back the value it was given.
TEST(RowStore, ValuesOfTheSameBitsStayApartAsTheColumnGrows) {
  auto value = [](int n) {
    const long long k = n / 4 % 1500;
    switch (n % 4) {
      case 0: return TValue{k};
      case 1: return TValue{std::bit_cast<double>(static_cast<uint64_t>(k))};
      case 2: return k == 0 ? TValue{} : TValue{std::to_string(k)};
      default: return TValue{static_cast<double>(k)};
    }
  };
  constexpr int kRows = 24000;
  TRowStore store;
  for (int n = 0; n < kRows; ++n) {
    // The second column has each value twice running, the third the same two kinds turn about.
    const TValue turn = n % 2 ? TValue{0LL} : TValue{0.0};
    store.AppendRow({value(n), value(n / 2), turn});
  }
  for (int n = 0; n < kRows; ++n) {
    const size_t r = static_cast<size_t>(n);
    ExpectSame(store.Value(r, 0), value(n), "row " + std::to_string(n));
    ExpectSame(store.Value(r, 1), value(n / 2), "row " + std::to_string(n) + " twice running");
    ExpectSame(store.Value(r, 2), n % 2 ? TValue{0LL} : TValue{0.0}, "row " + std::to_string(n) + " turn about");
  }
  // Found again by any way in, a value gets its first code.
  EXPECT_EQ(store.IntegerCode(0, 7), store.Code(0, value(28)));
  EXPECT_EQ(store.TextCode(0, "7"), store.Code(0, value(30)));
  EXPECT_NE(store.IntegerCode(0, 7), store.RealCode(0, 7.0));
  EXPECT_EQ(store.RealCode(0, 7.0), store.Code(0, value(31)));
}

// A column of amounts, nearly all distinct, keeps each row's value as it
// came: any kind of value still goes in and comes back, a changed row leaves
// the others and what was read of them alone, and kept rows close up.
TEST(RowStore, ColumnsOfDistinctNumbersTakeEveryValueAndChange) {
  constexpr int kRows = 9000;
  auto amount = [](int n) { return TValue{n % 1000 == 7 ? -0.0 : 0.01 * n + 0.005}; };
  TRowStore store;
  for (int n = 0; n < kRows; ++n) {
    // Among the amounts, empty cells, whole numbers and a text or two.
    TValue v = n % 500 == 3 ? TValue{} : n % 700 == 5 ? TValue{static_cast<long long>(n)}
               : n == 8000 ? TValue{std::string("n/a")} : amount(n);
    store.AppendRow({v, TValue{std::string(n % 2 ? "Odd" : "Even")}});
  }
  auto expected = [&](int n) {
    return n % 500 == 3 ? TValue{} : n % 700 == 5 ? TValue{static_cast<long long>(n)}
           : n == 8000 ? TValue{std::string("n/a")} : amount(n);
  };
  for (int n = 0; n < kRows; ++n) ExpectSame(store.Value(static_cast<size_t>(n), 0), expected(n), std::to_string(n));
  const TValue& late = store.Value(8500, 0);
  store.SetRow(8400, {TValue{1.5}, TValue{std::string("Changed")}});
  store.SetRow(8401, {TValue{0.01 * 8500 + 0.005}, TValue{std::string("Odd")}});
  ExpectSame(store.Value(8400, 0), TValue{1.5}, "changed");
  ExpectSame(store.Value(8401, 0), amount(8500), "changed to another row's value");
  ExpectSame(store.Value(8399, 0), expected(8399), "before the changed");
  EXPECT_EQ(&late, &store.Value(8500, 0));
  ExpectSame(late, amount(8500), "read before the change");
  std::vector<bool> keep(kRows);
  for (int n = 0; n < kRows; ++n) keep[static_cast<size_t>(n)] = n % 3 == 0;
  store.KeepRows(keep);
  ASSERT_EQ(store.RowCount(), static_cast<size_t>(kRows / 3));
  for (int n = 0; n < kRows; n += 3) {
    const TValue want = n == 8400 ? TValue{1.5} : expected(n);
    ExpectSame(store.Value(static_cast<size_t>(n / 3), 0), want, "kept " + std::to_string(n));
  }
  const TRowStore copy = store;
  ExpectSame(copy.Value(2800, 0), TValue{1.5}, "copied");
}

TEST(RowStore, RowsAreChangedKeptAndWidenedOneByOne) {
  TRowStore store;
  store.SetColumnCount(2);
  for (int n = 0; n < 5; ++n) store.AppendRow({TValue{std::string("Same")}, TValue{static_cast<long long>(n)}});
  // A short row is filled with nulls; a longer one adds a column, empty in the rows before.
  store.AppendRow({TValue{std::string("Short")}});
  store.AppendRow({TValue{std::string("Long")}, TValue{6LL}, TValue{6.5}});
  ASSERT_EQ(store.ColumnCount(), 3u);
  EXPECT_EQ(store.Value(5, 1), TValue{});
  EXPECT_EQ(store.Value(0, 2), TValue{});
  EXPECT_EQ(store.Value(6, 2), TValue{6.5});

  // Changing one row leaves the rows that shared its values alone.
  store.SetRow(2, {TValue{std::string("Changed")}, TValue{20LL}, TValue{std::string("x")}});
  EXPECT_EQ(store.Row(2), (std::vector<TValue>{TValue{std::string("Changed")}, TValue{20LL}, TValue{std::string("x")}}));
  EXPECT_EQ(store.Row(1), (std::vector<TValue>{TValue{std::string("Same")}, TValue{1LL}, TValue{}}));
  EXPECT_EQ(store.Row(3), (std::vector<TValue>{TValue{std::string("Same")}, TValue{3LL}, TValue{}}));
  EXPECT_THROW(store.SetRow(7, {}), std::out_of_range);

  // Kept rows close up in their order.
  store.KeepRows({true, false, true, false, true, false, true});
  ASSERT_EQ(store.RowCount(), 4u);
  std::vector<TValue> seconds;
  for (size_t r = 0; r < store.RowCount(); ++r) seconds.push_back(store.Value(r, 1));
  EXPECT_EQ(seconds, (std::vector<TValue>{TValue{0LL}, TValue{20LL}, TValue{4LL}, TValue{6LL}}));

  // A dropped column is gone; an added one is empty in every row.
  store.SetColumnCount(1);
  store.SetColumnCount(2);
  EXPECT_EQ(store.Value(3, 1), TValue{});
  EXPECT_EQ(store.Value(3, 0), TValue{std::string("Long")});

  store.Clear();
  EXPECT_EQ(store.RowCount(), 0u);
  EXPECT_EQ(store.ColumnCount(), 2u);
  store.AppendRow({TValue{1LL}});
  EXPECT_EQ(store.Row(0), (std::vector<TValue>{TValue{1LL}, TValue{}}));
}

TEST(RowStore, ACopyGoesItsOwnWay) {
  TRowStore store;
  for (long long n = 0; n < 20; ++n) store.AppendRow({TValue{n}, TValue{std::string("Party")}});
  TRowStore copy = store;
  const TValue& kept = copy.Value(19, 0);
  copy.SetRow(0, {TValue{100LL}, TValue{std::string("Other")}});
  for (long long n = 20; n < 200; ++n) copy.AppendRow({TValue{n}, TValue{"Party " + std::to_string(n)}});
  EXPECT_EQ(&kept, &copy.Value(19, 0));
  EXPECT_EQ(kept, TValue{19LL});
  EXPECT_EQ(copy.Value(0, 1), TValue{std::string("Other")});
  EXPECT_EQ(store.Value(0, 0), TValue{0LL});
  EXPECT_EQ(store.Value(0, 1), TValue{std::string("Party")});
  EXPECT_EQ(store.RowCount(), 20u);

  const TRowValues row(copy, 0);
  EXPECT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0], TValue{100LL});
  EXPECT_EQ(row.ToVector(), copy.Row(0));
  EXPECT_THROW(row.at(2), std::out_of_range);
}

// The rows of a year read in parts: a bill's id, an amount that repeats in
// one run of bills and is nearly always new in another, a party with empty
// cells, a value given as a whole number, a real and a text by turns, a
// column empty throughout some runs, and an amount nearly always new from the
// start, then repeating, then new again.
// The rows of a load: copies of six columns, each copy's pattern shifted,
// so that a wide part's columns turn plain at rows of their own.
std::vector<std::vector<TValue>> RowsOfParts(int copies = 1) {
  std::vector<std::vector<TValue>> rows(16000);
  const std::vector<TValue> kinds = {TValue{1LL}, TValue{1.0}, TValue{std::string("1")}, TValue{}, TValue{-0.0},
                                     TValue{0.0}, TValue{0LL}};
  for (int copy = 0; copy < copies; ++copy)
  for (int row = 0; row < 16000; ++row) {
    const int n = (row + 977 * copy) % 16000;
    const bool distinct = n >= 9000 && n < 14500;
    TValue amount = distinct ? TValue{0.01 * n + 0.005} : TValue{0.5 * (n % 10)};
    if (distinct && n % 900 == 1) amount = TValue{0.5 * (n % 10)};             // a repeated value among the new
    if (distinct && n % 1300 == 2) amount = TValue{0.01 * (n - 1) + 0.005};    // the row before's again
    if (distinct && n % 1700 == 3) amount = TValue{std::string("n/a")};
    rows[static_cast<size_t>(row)].insert(
        rows[static_cast<size_t>(row)].end(),
        {TValue{static_cast<long long>(n / 3)}, amount,
         n % 7 == 0 ? TValue{} : TValue{"Party " + std::to_string(n % 40)}, kinds[(n / 5) % kinds.size()],
         n < 12000 ? TValue{} : TValue{static_cast<long long>(n % 3)},
         n % 450 == 7 || (n >= 6000 && n < 11000) ? TValue{0.25 * (n % 8)} : TValue{0.001 * n + 7}});
  }
  return rows;
}

TEST(RowStore, RowsJoinedFromPartsAreTheRowsOfOneLoad) {
  // Six columns, and thirty-six: a wide part's columns are coded on threads.
  for (int copies : {1, 6}) {
  SCOPED_TRACE(std::to_string(copies) + " copies");
  const auto rows = RowsOfParts(copies);
  // Where the parts end: one part, a part kept plain after one that is not
  // (and the reverse), an empty part, a part of one row, cuts inside a bill.
  const std::vector<std::vector<size_t>> splits = {
      {16000}, {9000, 16000}, {0, 9001, 9001, 16000}, {1, 4000, 11000, 11001, 14500, 16000}, {2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000}};
  TRowStore one;
  for (const auto& row : rows) one.AppendRow(row);
  for (const auto& ends : splits) {
    const std::string split = "split ending " + std::to_string(ends.front()) + " of " + std::to_string(ends.size());
    TRowStore joined;
    joined.SetColumnCount(rows.front().size());
    size_t from = 0;
    for (size_t end : ends) {
      TRowStore part;
      part.SetColumnCount(rows.front().size());
      for (; from < end; ++from) part.AppendRow(rows[from]);
      joined.Append(std::move(part));
    }
    ASSERT_EQ(joined.RowCount(), one.RowCount()) << split;
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        ExpectSame(joined.Value(r, c), rows[r][c], split + " row " + std::to_string(r) + " column " + std::to_string(c));
    // Each value's code is the one a load gives it, and a column kept plain
    // holds as many values: a value asked of both gets the same code, added
    // where new or kept plain.
    TRowStore whole = one;
    for (size_t r = 0; r < rows.size(); r += 7)
      for (size_t c = 0; c < rows[r].size(); ++c)
        ASSERT_EQ(joined.Code(c, rows[r][c]), whole.Code(c, rows[r][c])) << split << " row " << r << " column " << c;
    // Rows added after the join go on as after a load.
    for (size_t r = 0; r < 300; ++r) {
      const std::vector<TValue> more = {TValue{static_cast<long long>(70000 + r)}, TValue{0.25 * static_cast<double>(r) + 0.001},
                                        TValue{std::string("Late")}, TValue{}, TValue{}, TValue{0.25 * static_cast<double>(r % 8)}};
      joined.AppendRow(more);
      whole.AppendRow(more);
      for (size_t c = 0; c < more.size(); ++c)
        ASSERT_EQ(joined.Code(c, more[c]), whole.Code(c, more[c])) << split << " late row " << r;
    }
  }
  }
}

TEST(RowStore, ColumnsGivenToTheCallerAreCodedOnceAValue) {
  // The whole holds a master's names; the part's column the master's keys.
  TRowStore whole;
  whole.SetColumnCount(2);
  const uint32_t ashok = whole.TextCode(1, "Ashok"), bharat = whole.TextCode(1, "Bharat");
  TRowStore part;
  for (long long key : {2LL, 2LL, 1LL, 2LL, 9LL, 1LL}) part.AppendRow({TValue{key * 10}, TValue{key}});
  std::vector<long long> asked;
  whole.Append(std::move(part), {-1, 1}, [&](size_t column, uint32_t, const TValue& key) {
    EXPECT_EQ(column, 1u);
    asked.push_back(std::get<long long>(key));
    return key == TValue{1LL} ? ashok : key == TValue{2LL} ? bharat : whole.NullCode(1);
  });
  EXPECT_EQ(asked, (std::vector<long long>{2, 1, 9}));
  const std::vector<TValue> names = {TValue{std::string("Bharat")}, TValue{std::string("Bharat")}, TValue{std::string("Ashok")},
                                     TValue{std::string("Bharat")}, TValue{},                       TValue{std::string("Ashok")}};
  ASSERT_EQ(whole.RowCount(), names.size());
  for (size_t r = 0; r < names.size(); ++r) {
    ExpectSame(whole.Value(r, 1), names[r], "name " + std::to_string(r));
    ExpectSame(whole.Value(r, 0), whole.Value(r, 1) == TValue{} ? TValue{90LL} : TValue{r == 2 || r == 5 ? 10LL : 20LL},
               "key " + std::to_string(r));
  }
  // A wide part: its own columns are coded on threads while the caller codes
  // the given one, each distinct key asked once, in the order of first use.
  TRowStore wide;
  wide.SetColumnCount(10);
  const uint32_t wideNames[3] = {wide.TextCode(9, "Chetan"), wide.TextCode(9, "Dinesh"), wide.TextCode(9, "Esha")};
  TRowStore big;
  for (int n = 0; n < 30000; ++n) {
    std::vector<TValue> row = {TValue{static_cast<long long>(n / 4 % 3)}};
    for (int c = 1; c < 9; ++c) row.push_back(c % 2 ? TValue{0.01 * n + c} : TValue{"T" + std::to_string(n % (c * 5))});
    big.AppendRow(row);
  }
  asked.clear();
  wide.Append(std::move(big), {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}, [&](size_t column, uint32_t, const TValue& key) {
    EXPECT_EQ(column, 9u);
    asked.push_back(std::get<long long>(key));
    return wideNames[std::get<long long>(key)];
  });
  EXPECT_EQ(asked, (std::vector<long long>{0, 1, 2}));
  ASSERT_EQ(wide.RowCount(), 30000u);
  for (int n = 0; n < 30000; n += 13) {
    const size_t r = static_cast<size_t>(n);
    ExpectSame(wide.Value(r, 9), TValue{std::string(n / 4 % 3 == 0 ? "Chetan" : n / 4 % 3 == 1 ? "Dinesh" : "Esha")}, "name");
    for (int c = 1; c < 9; ++c)
      ExpectSame(wide.Value(r, static_cast<size_t>(c)), c % 2 ? TValue{0.01 * n + c} : TValue{"T" + std::to_string(n % (c * 5))},
                 "row " + std::to_string(n) + " column " + std::to_string(c));
  }
}

}  // namespace
}  // namespace tarn
