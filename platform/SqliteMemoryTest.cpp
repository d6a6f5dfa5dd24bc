// The database library's large blocks are kept between its statements, up to
// a bound, and hold what was written into them through every move.
#include "platform/SqliteMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

#ifdef __GLIBC__
constexpr int kMB = 1 << 20;

bool Holds(const void* block, size_t bytes, unsigned char mark) {
  const auto* p = static_cast<const unsigned char*>(block);
  for (size_t i = 0; i < bytes; ++i)
    if (p[i] != static_cast<unsigned char>(mark + i % 251)) return false;
  return true;
}
void Mark(void* block, size_t bytes, unsigned char mark) {
  auto* p = static_cast<unsigned char*>(block);
  for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(mark + i % 251);
}

TEST(SqliteMemory, ALargeBlockFreedIsTakenByTheNextLargeRequestNeverBySmallOnes) {
  // A size no block of the library's own is likely to have.
  const int size = 8 * kMB + 12345;
  void* block = SqliteMalloc(size);
  ASSERT_NE(block, nullptr);
  const int room = SqliteSize(block);
  EXPECT_GE(room, size);
  const size_t before = SqliteKeptBytes();
  SqliteFree(block);
  ASSERT_EQ(SqliteKeptBytes(), before + static_cast<size_t>(room));
  void* small = SqliteMalloc(4000);
  EXPECT_NE(small, block);
  EXPECT_EQ(SqliteKeptBytes(), before + static_cast<size_t>(room));
  SqliteFree(small);
  // The smallest kept block that holds the request: none smaller than this one does.
  void* again = SqliteMalloc(room);
  EXPECT_EQ(again, block);
  EXPECT_EQ(SqliteKeptBytes(), before);
  SqliteFree(again);
}

TEST(SqliteMemory, ABlockGrownOrShrunkKeepsItsBytes) {
  struct TCase {
    int from, to;
  };
  const TCase cases[] = {{3 * kMB, 2 * kMB}, {3 * kMB, 7 * kMB}, {3 * kMB, kMB},
                         {1000, 5 * kMB},    {2 * kMB, 500},     {5000, 4000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    void* block = SqliteMalloc(c.from);
    ASSERT_NE(block, nullptr);
    Mark(block, static_cast<size_t>(c.from), 7);
    // A block may come kept from an earlier request, larger than asked.
    const int room = SqliteSize(block);
    void* moved = SqliteRealloc(block, c.to);
    ASSERT_NE(moved, nullptr);
    // Within its room, or shrunk by less than half, it stays where it is.
    EXPECT_EQ(moved == block, c.to <= room && c.to >= room / 2) << "room " << room;
    EXPECT_GE(SqliteSize(moved), c.to);
    EXPECT_TRUE(Holds(moved, static_cast<size_t>(std::min(c.from, c.to)), 7));
    SqliteFree(moved);
  }
}

TEST(SqliteMemory, WhatIsKeptStaysWithinItsBoundFromEveryThread) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 40; ++round) {
        const int large = (1 + (round + t) % 5) * kMB + round * 4096;
        void* a = SqliteMalloc(large);
        void* b = SqliteMalloc(100 + round);
        Mark(a, static_cast<size_t>(large), static_cast<unsigned char>(t));
        Mark(b, static_cast<size_t>(100 + round), static_cast<unsigned char>(t + 1));
        a = SqliteRealloc(a, large * 2);
        if (!Holds(a, static_cast<size_t>(large), static_cast<unsigned char>(t)) ||
            !Holds(b, static_cast<size_t>(100 + round), static_cast<unsigned char>(t + 1)))
          ++wrong;
        if (SqliteKeptBytes() > kSqliteKeptAtMost) ++wrong;
        SqliteFree(a);
        SqliteFree(b);
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_LE(SqliteKeptBytes(), kSqliteKeptAtMost);
  EXPECT_GT(SqliteKeptBytes(), 0u);
}

// The library takes its memory through them: a grouped query of many rows,
// sorted in memory, leaves its buffer kept, and gives the same sums again.
TEST(SqliteMemory, TheLibrarysSortBufferIsKeptForItsNextSort) {
  test::TScratchDir dir;
  TConnection c(dir / "sort.db");
  c.ExecSQL("CREATE TABLE t (k INTEGER, v REAL)");
  c.ExecSQL("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999)"
            " INSERT INTO t SELECT (i * 7919) % 12, i FROM n");
  for (int run = 0; run < 2; ++run) {
    // What the tests before kept is held meanwhile: only the library's own is kept then.
    std::vector<void*> held;
    while (SqliteKeptBytes() > 0) held.push_back(SqliteMalloc(static_cast<int>(kSqliteKeptFrom)));
    std::vector<double> sums(12, -1);
    c.ForEachRowView("SELECT k, SUM(v) FROM t GROUP BY k", {},
                     [&](const TRowView& r) { sums[static_cast<size_t>(r.Whole(0))] = r.Number(1); });
    // i runs over 0..199999 and 7919 is prime to 12, so each k takes every
    // twelfth i from its own first one on: the sum of an arithmetic run.
    for (int k = 0; k < 12; ++k) {
      int first = 0;
      while ((first * 7919) % 12 != k) ++first;
      const long long count = (199999 - first) / 12 + 1;
      EXPECT_EQ(sums[static_cast<size_t>(k)], static_cast<double>(count * first + 12 * count * (count - 1) / 2))
          << "k " << k << ", run " << run;
    }
    EXPECT_GE(SqliteKeptBytes(), kSqliteKeptFrom) << "run " << run;
    EXPECT_LE(SqliteKeptBytes(), kSqliteKeptAtMost) << "run " << run;
    for (void* block : held) SqliteFree(block);
  }
}
#endif

}  // namespace
}  // namespace tarn
