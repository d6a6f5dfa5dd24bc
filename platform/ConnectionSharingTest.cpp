// One database file used by two computers at once: a write waits for the
// other's transaction within the busy timeout and is told in plain words past
// it; files made by both at once end as the one file the first made.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/Connection.h"
#include "platform/Paths.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TScratchDir;

class ConnectionSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    TConnection make(file);
    make.ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
  }
  TScratchDir dir;
  fs::path file = dir / "1.mdf";
};

TEST_F(ConnectionSharing, AWriteWaitsForTheOtherComputersTransaction) {
  TConnection here(file), there(file);
  there.ExecSQL("BEGIN IMMEDIATE");
  there.Execute("INSERT INTO t (v) VALUES ('there')");
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    there.ExecSQL("COMMIT");
  });
  // Taken once the other transaction is over, well within the waiting time.
  here.InTransaction([&] { here.Execute("INSERT INTO t (v) VALUES ('here')"); });
  finish.join();
  EXPECT_EQ(test::RowsText(here, "SELECT id, v FROM t ORDER BY id"), "1|there; 2|here");
}

TEST_F(ConnectionSharing, ALockHeldBeyondTheWaitingTimeIsToldInPlainWordsAndNothingIsWritten) {
  TConnection here(file), there(file);
  here.SetBusyTimeout(50);
  there.ExecSQL("BEGIN IMMEDIATE");
  for (auto write : std::vector<std::function<void()>>{
           [&] { here.InTransaction([&] { here.Execute("INSERT INTO t (v) VALUES ('here')"); }); },
           [&] { here.Execute("INSERT INTO t (v) VALUES ('here')"); },
           [&] { here.ExecSQL("INSERT INTO t (v) VALUES ('here')"); }}) {
    try {
      write();
      ADD_FAILURE() << "written past another computer's lock";
    } catch (const EDatabaseBusy& e) {
      EXPECT_STREQ(e.what(), kDatabaseBusy);
    }
    EXPECT_FALSE(here.InTransaction());
  }
  there.ExecSQL("COMMIT");
  EXPECT_EQ(test::RowsText(here, "SELECT count(*) FROM t"), "0");
}

TEST(PlaceNewFile, OfTwoFilesMadeAtOnceTheFirstPlacedStays) {
  TScratchDir dir;
  const fs::path target = dir / "DATA" / "1.mdf";
  fs::create_directories(target.parent_path());
  const fs::path first = PartPathFor(target), second = PartPathFor(target);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), target.parent_path());
  EXPECT_EQ(first.filename().string().rfind("1.mdf.", 0), 0u) << first;
  EXPECT_EQ(first.extension(), ".part");
  dir.Write("DATA/" + first.filename().string(), "first");
  dir.Write("DATA/" + second.filename().string(), "second");
  EXPECT_TRUE(PlaceNewFile(first, target));
  EXPECT_FALSE(PlaceNewFile(second, target));
  EXPECT_EQ(test::ReadFile(target), "first");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

// A file being made under its working name writes without waiting for the
// disk, yet a failed transaction still leaves nothing, and the placed file
// holds what was committed.
TEST(UnsharedWrites, AFailedTransactionStillLeavesNothing) {
  TScratchDir dir;
  const fs::path target = dir / "TarnTemp.mdf";
  const fs::path part = PartPathFor(target);
  {
    TConnection making(part);
    making.SetUnsharedWrites(true);
    making.ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    making.Execute("INSERT INTO t (v) VALUES ('kept')");
    EXPECT_THROW(making.InTransaction([&] {
      making.Execute("INSERT INTO t (v) VALUES ('dropped')");
      EXPECT_FALSE(fs::exists(fs::path(part).concat("-journal"))) << "the journal is in memory";
      making.Execute("INSERT INTO t (v) VALUES (NULL)");
    }),
                 EDatabaseError);
    EXPECT_EQ(test::RowsText(making, "SELECT group_concat(v) FROM t"), "kept");
  }
  ASSERT_TRUE(PlaceNewFile(part, target));
  TConnection placed;
  placed.Open(target, true);
  EXPECT_EQ(test::RowsText(placed, "SELECT group_concat(v) FROM t"), "kept");
}


TEST_F(ConnectionSharing, ReadsTakenTogetherSeeOneStateOfTheFileAndLetItGoWhateverHappens) {
  TConnection here(file), there(file);
  there.SetBusyTimeout(50);
  here.Execute("INSERT INTO t (v) VALUES ('first')");
  here.Reading([&] {
    EXPECT_EQ(test::RowsText(here, "SELECT group_concat(v) FROM t"), "first");
    // The other computer's change waits for the lookup to end: both reads see one state.
    EXPECT_THROW(there.InTransaction([&] { there.Execute("INSERT INTO t (v) VALUES ('second')"); }), EDatabaseBusy);
    EXPECT_EQ(test::RowsText(here, "SELECT count(*) FROM t"), "1");
  });
  EXPECT_FALSE(here.InTransaction());
  there.InTransaction([&] { there.Execute("INSERT INTO t (v) VALUES ('second')"); });

  // A failed read lets the lock go too.
  EXPECT_THROW(here.Reading([&] { here.Scalar("SELECT nothing FROM t"); }), EDatabaseError);
  EXPECT_FALSE(here.InTransaction());
  there.InTransaction([&] { there.Execute("INSERT INTO t (v) VALUES ('third')"); });

  // Within a write the reads are part of it, and the write goes on.
  here.InTransaction([&] {
    here.Execute("INSERT INTO t (v) VALUES ('fourth')");
    here.Reading([&] { EXPECT_EQ(test::RowsText(here, "SELECT count(*) FROM t"), "4"); });
    EXPECT_TRUE(here.InTransaction());
  });
  EXPECT_EQ(test::RowsText(there, "SELECT group_concat(v) FROM t"), "first,second,third,fourth");
}
}  // namespace
}  // namespace tarn
