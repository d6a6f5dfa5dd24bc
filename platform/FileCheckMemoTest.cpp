// A whole check of a large file that passed is remembered beside it: the file
// is read through again at its next open only when it changed since, and the
// open never lets go of a lock another connection of the program holds.
#include "platform/FileCheckMemo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

const TFileKind kRemembering{.title = "The books file", .table = "books", .remembersCheck = true};
const TFileKind kNotRemembering{.title = "The books file", .table = "books"};

class FileCheckMemo : public ::testing::Test {
 public:
  void SetUp() override { Make(); }
  void Make() {
    TConnection make(file);
    make.ExecSQL("CREATE TABLE books (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO books (name) VALUES ('cash')");
  }
  // The file last written long ago, as a file from an earlier day.
  void WrittenLongAgo() { fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(48)); }
  // Damages the table's page in place, as a fault of the disk would: the size
  // and the time of the last write stay as they were.
  void DamageUnseen() {
    const auto written = fs::last_write_time(file);
    test::DamageTable(file, "books");
    fs::last_write_time(file, written);
  }
  std::string Damaged() const {
    return "The books file " + file.string() +
           " is damaged: parts of it cannot be read (database disk image is malformed). Nothing has been changed in it.";
  }
  test::TScratchDir dir;
  fs::path file = dir / "books.mdf";
};

// Each way the file can change after a check that passed, and whether the
// next open reads it through again (and so refuses the damage at once).
TEST_F(FileCheckMemo, AFileIsReadThroughAgainOnceItChangedSinceItsLastWholeCheck) {
  struct TCase {
    const char* name;
    const TFileKind& kind;
    bool writtenLongAgo;
    std::function<void(FileCheckMemo&)> change;
    bool checkedAgain;
  };
  const TCase cases[] = {
      {"unchanged since", kRemembering, true, [](FileCheckMemo& t) { t.DamageUnseen(); }, false},
      {"a commit since", kRemembering, true,
       [](FileCheckMemo& t) {
         {
           TConnection other(t.file);
           other.ExecSQL("INSERT INTO books (name) VALUES ('bank')");
         }
         t.DamageUnseen();
       },
       true},
      {"written by another program", kRemembering, true,
       [](FileCheckMemo& t) { test::DamageTable(t.file, "books"); }, true},
      {"its check a day old", kRemembering, true,
       [](FileCheckMemo& t) {
         TConnection conn(t.file);
         const auto stamp = StampOfOpenFile(conn.Handle(), t.file);
         ASSERT_TRUE(stamp);
         RememberCheck(t.file, *stamp, std::chrono::system_clock::now() - kCheckRememberedFor - std::chrono::minutes(1));
         t.DamageUnseen();
       },
       true},
      {"written just before its check", kRemembering, false, [](FileCheckMemo& t) { t.DamageUnseen(); }, true},
      {"of a kind that does not remember", kNotRemembering, true, [](FileCheckMemo& t) { t.DamageUnseen(); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.writtenLongAgo) WrittenLongAgo();
    {
      TConnection first;
      first.OpenChecked(file, c.kind);
      EXPECT_EQ(test::RowsText(first, "SELECT name FROM books"), "cash");
    }
    EXPECT_EQ(fs::exists(CheckMemoPath(file)), c.writtenLongAgo && c.kind.remembersCheck);
    c.change(*this);
    TConnection next;
    if (c.checkedAgain) {
      EXPECT_EQ(ErrorOf([&] { next.OpenChecked(file, c.kind); }), Damaged());
      EXPECT_FALSE(next.Connected());
    } else {
      // Taken as checked; the damage is still told, by the file's name, once a read reaches it.
      next.OpenChecked(file, c.kind);
      EXPECT_EQ(ErrorOf([&] { test::RowsText(next, "SELECT name FROM books"); }), Damaged());
    }
    next.Close();
    fs::remove(file);
    fs::remove(CheckMemoPath(file));
    Make();
  }
}

// Whether another process sees a read lock of SQLite's on the file.
bool ReadLockSeenByAnotherProcess(const fs::path& file) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0) _exit(2);
    // SQLite's readers lock the 510 bytes after the pending and reserved bytes.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000000 + 2;
    probe.l_len = 510;
    if (fcntl(fd, F_GETLK, &probe) != 0) _exit(2);
    _exit(probe.l_type == F_RDLCK ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A reader of the file keeps its lock while a second connection opens and
// checks the file (a file read ahead through a handle of its own would let go
// of every lock of the program on it when that handle closes).
TEST_F(FileCheckMemo, AnOpenLeavesTheLocksOfTheProgramsOtherConnections) {
  for (const TFileKind* kind : {&kNotRemembering, &kRemembering}) {
    SCOPED_TRACE(kind->remembersCheck ? "remembering" : "not remembering");
    WrittenLongAgo();
    fs::remove(CheckMemoPath(file));
    TConnection reader(file);
    reader.ExecSQL("BEGIN; SELECT count(*) FROM books;");
    ASSERT_TRUE(ReadLockSeenByAnotherProcess(file));
    TConnection second;
    second.OpenChecked(file, *kind);
    EXPECT_TRUE(ReadLockSeenByAnotherProcess(file));
    reader.ExecSQL("COMMIT");
    EXPECT_FALSE(ReadLockSeenByAnotherProcess(file));
  }
}

}  // namespace
}  // namespace tarn
