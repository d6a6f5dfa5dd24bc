// Reads beside a connection see what the connection sees: they run on a
// thread of their own only under its read lock, and give way, without
// waiting, to another computer's commit.
#include "platform/ReadBeside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

class ReadBeside : public ::testing::Test {
 public:
  void SetUp() override {
    TConnection make(file);
    make.ExecSQL("CREATE TABLE books (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO books (name) VALUES ('cash')");
  }
  // The names of the books as the work reads them, and on which thread it read them.
  struct TRead {
    std::string names;
    std::thread::id thread;
  };
  static std::function<void(TConnection&)> ReadNames(TRead& read) {
    return [&read](TConnection& c) {
      read.names = test::RowsText(c, "SELECT name FROM books ORDER BY id");
      read.thread = std::this_thread::get_id();
    };
  }
  test::TScratchDir dir;
  fs::path file = dir / "books.mdf";
};

// Under the read lock the work runs beside, on a thread of its own; outside a
// transaction, or in one that has written (whose rows no other connection
// sees), on the connection itself, unless the work reads no table written.
TEST_F(ReadBeside, TheWorkRunsBesideOnlyWhereItSeesWhatTheConnectionSees) {
  TConnection conn(file);
  conn.ExecSQL("CREATE TABLE notes (text TEXT)");
  auto writing = [&](const char* insert) {
    return [&conn, insert](const std::function<void()>& work) {
      conn.ExecSQL("BEGIN IMMEDIATE");
      conn.Execute(insert);
      work();
      conn.ExecSQL("ROLLBACK");
    };
  };
  const struct {
    const char* name;
    std::function<void(const std::function<void()>&)> around;
    bool unwrittenTables, beside;
    const char* names;
  } cases[] = {
      {"under the read lock",
       [&](const std::function<void()>& work) {
         conn.Reading([&] {
           conn.Scalar("SELECT count(*) FROM books");
           work();
         });
       },
       false, true, "cash"},
      {"outside a transaction", [](const std::function<void()>& work) { work(); }, false, false, "cash"},
      {"outside a transaction, its tables unwritten", [](const std::function<void()>& work) { work(); }, true, false,
       "cash"},
      {"in a transaction that wrote", writing("INSERT INTO books (name) VALUES ('bank')"), false, false, "cash; bank"},
      {"in a transaction that wrote another table", writing("INSERT INTO notes (text) VALUES ('due')"), false, false,
       "cash"},
      {"in a transaction that wrote another table, its tables unwritten",
       writing("INSERT INTO notes (text) VALUES ('due')"), true, true, "cash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRead read;
    bool ranBeside = false;
    c.around([&] {
      TReadBeside beside(conn, ReadNames(read), c.unwrittenTables);
      beside.Finish();
      ranBeside = beside.RanBeside();
    });
    EXPECT_EQ(ranBeside, c.beside);
    EXPECT_EQ(read.names, c.names);
    EXPECT_EQ(read.thread != std::this_thread::get_id(), c.beside);
  }
}

// The work beside is over only when it has run: a caller that waits for what
// it reads, rather than for Finish, learns when to stop waiting.
TEST_F(ReadBeside, ItEndsWhenTheWorkBesideHasRun) {
  TConnection conn(file);
  std::atomic<bool> release = false;
  TRead read;
  conn.Reading([&] {
    conn.Scalar("SELECT count(*) FROM books");
    TReadBeside beside(conn, [&](TConnection& c) {
      while (!release) std::this_thread::yield();
      ReadNames(read)(c);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(beside.Ended());
    release = true;
    EXPECT_TRUE(test::WaitUntil([&] { return beside.Ended(); }));
    EXPECT_EQ(read.names, "cash");
    beside.Finish();
    EXPECT_TRUE(beside.RanBeside());
  });
  // Where no thread took the work it has ended at once, and Finish runs it.
  TRead outside;
  TReadBeside beside(conn, ReadNames(outside));
  EXPECT_TRUE(beside.Ended());
  beside.Finish();
  EXPECT_EQ(outside.names, "cash");
  EXPECT_EQ(outside.thread, std::this_thread::get_id());
}

// Whether a commit waits for the file now: a new read is refused at once.
bool CommitWaiting(const fs::path& file) {
  TConnection probe;
  probe.StandForAnotherComputer();
  probe.SetBusyTimeout(0);
  try {
    probe.Open(file, true);
    probe.Scalar("SELECT count(*) FROM books");
  } catch (const EDatabaseBusy&) {
    return true;
  }
  return false;
}

// Another computer commits while the connection holds its read lock: its
// commit waits for that lock, and the work, which may not take the file
// beside it now, runs on the connection itself at once; the commit follows.
TEST_F(ReadBeside, AnotherComputersCommitIsNotWaitedForButGivenWayTo) {
  TConnection conn(file);
  TRead read;
  std::string committed;
  conn.Reading([&] {
    conn.Scalar("SELECT count(*) FROM books");
    std::thread other([&] {
      committed = test::ErrorOf([&] {
        TConnection another;
        another.StandForAnotherComputer();
        another.SetBusyTimeout(20000);
        another.Open(file, true);
        another.ExecSQL("BEGIN IMMEDIATE; INSERT INTO books (name) VALUES ('bank'); COMMIT");
      });
    });
    const bool waiting = test::WaitUntil([&] { return CommitWaiting(file); });
    TReadBeside beside(conn, ReadNames(read));
    // Its thread gives up without the work, which Finish then runs.
    EXPECT_TRUE(test::WaitUntil([&] { return beside.Ended(); }));
    EXPECT_EQ(read.names, "");
    beside.Finish();
    conn.ExecSQL("COMMIT");
    other.join();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(beside.RanBeside());
    EXPECT_EQ(read.names, "cash");
  });
  EXPECT_EQ(committed, "(no error)");
  EXPECT_EQ(test::RowsText(conn, "SELECT name FROM books ORDER BY id"), "cash; bank");
}

// A read of one pass keeps only a small cache and no mapping of the file:
// the pages it has read go from the program's memory, where those of a
// mapping stay in it until the read ends.
TEST_F(ReadBeside, AReadOfOnePassHoldsNoMappingAndASmallCache) {
  TConnection conn(file);
  for (const bool onePass : {false, true}) {
    SCOPED_TRACE(onePass ? "one pass" : "reads again");
    long long mapped = -1, cache = 0;
    bool beside = false;
    conn.Reading([&] {
      conn.Scalar("SELECT count(*) FROM books");
      TReadBeside read(
          conn,
          [&](TConnection& c) {
            mapped = ValueToInteger(c.Scalar("PRAGMA mmap_size"));
            cache = ValueToInteger(c.Scalar("PRAGMA cache_size"));
          },
          false, onePass);
      read.Finish();
      beside = read.RanBeside();
    });
    ASSERT_TRUE(beside);
    if (onePass) {
      EXPECT_EQ(mapped, 0);
      // Kibibytes, given as a negative count; a small fraction of the cache a connection keeps.
      EXPECT_LT(cache, 0);
      EXPECT_LE(-cache, kPageCacheKiB / 16);
    } else {
      EXPECT_GT(mapped, 0);
      EXPECT_EQ(cache, -kPageCacheKiB);
    }
  }
}

// The runs cover every key from the first to the last once, in their order,
// none empty, also where there are more runs asked than keys and at the ends
// of the keys' range.
TEST(KeyRuns, EveryKeyOnceInOrderNoneEmpty) {
  using TRuns = std::vector<std::pair<long long, long long>>;
  constexpr long long kMin = std::numeric_limits<long long>::min(), kMax = std::numeric_limits<long long>::max();
  const struct {
    long long low, high, count;
    TRuns runs;
  } cases[] = {
      {1, 10, 3, {{1, 4}, {5, 8}, {9, 10}}},
      {1, 9, 3, {{1, 3}, {4, 6}, {7, 9}}},
      {5, 5, 4, {{5, 5}}},
      {1, 3, 5, {{1, 1}, {2, 2}, {3, 3}}},
      {0, 10, 8, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 10}}},
      {1, 10, 1, {{1, 10}}},
      {3, 2, 2, {}},
      {1, 10, 0, {}},
      {kMin, kMax, 2, {{kMin, -1}, {0, kMax}}},
      {kMax - 1, kMax, 3, {{kMax - 1, kMax - 1}, {kMax, kMax}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyRuns(c.low, c.high, c.count), c.runs) << c.low << ".." << c.high << " in " << c.count;
}

}  // namespace
}  // namespace tarn
