// A whole check of a large file that passed is remembered beside it: the file
// is read through again at its next open only when it changed since, and the
// open never lets go of a lock another connection of the program holds.
#include "platform/FileCheckMemo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/CheckAlongside.h"
#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

const TFileKind kRemembering{.title = "The books file", .table = "books", .remembersCheck = true};
const TFileKind kNotRemembering{.title = "The books file", .table = "books"};
const TFileKind kAlongside{.title = "The books file", .table = "books", .remembersCheck = true, .checksAlongside = true};

class FileCheckMemo : public ::testing::Test {
 public:
  void SetUp() override { Make(); }
  void Make() {
    TConnection make(file);
    make.ExecSQL("CREATE TABLE books (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO books (name) VALUES ('cash'); "
                 "CREATE TABLE ledger (id INTEGER PRIMARY KEY, amount REAL); INSERT INTO ledger (amount) VALUES (10)");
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

// A file changed since its last whole check is read through beside the work:
// the open waits for no check, the first save waits for it, and the check that
// passed is remembered, so that the next open reads the file through no more.
TEST_F(FileCheckMemo, AChangedFileIsCheckedBesideTheWorkAndItsFirstSaveWaitsForTheCheck) {
  WrittenLongAgo();
  {
    TConnection conn;
    conn.OpenChecked(file, kAlongside);
    ASSERT_NE(conn.CheckingAlongside(), nullptr);
    EXPECT_EQ(test::RowsText(conn, "SELECT name FROM books"), "cash");
    conn.Execute("INSERT INTO books (name) VALUES ('bank')");
    EXPECT_EQ(conn.CheckingAlongside()->Verdict(), TCheckAlongside::TVerdict::Passed);
    EXPECT_TRUE(fs::exists(CheckMemoPath(file)));
  }
  // Changed by the save since: checked again; unchanged since that check: taken as checked.
  WrittenLongAgo();
  {
    TConnection conn;
    conn.OpenChecked(file, kAlongside);
    ASSERT_NE(conn.CheckingAlongside(), nullptr);
    EXPECT_EQ(conn.CheckingAlongside()->Wait(), TCheckAlongside::TVerdict::Passed);
  }
  TConnection conn;
  conn.OpenChecked(file, kAlongside);
  EXPECT_EQ(conn.CheckingAlongside(), nullptr);
  EXPECT_EQ(test::RowsText(conn, "SELECT name FROM books"), "cash; bank");
}

// A damaged page the open does not read, in a file changed since its last
// check: the check beside the work finds it before the first save reaches the
// file, and every save of every connection of the program is refused with the
// file's damage, as the open refused it when it read the file through itself;
// the file stays as it was, and the main thread is told the same.
TEST_F(FileCheckMemo, ADamagedPageOfAChangedFileIsFoundBeforeTheFirstSaveReachesIt) {
  WrittenLongAgo();
  {
    TConnection first;
    first.OpenChecked(file, kAlongside);
    ASSERT_NE(first.CheckingAlongside(), nullptr);
    ASSERT_EQ(first.CheckingAlongside()->Wait(), TCheckAlongside::TVerdict::Passed);
  }
  const std::string memo = test::ReadFile(CheckMemoPath(file));
  {
    TConnection other(file);
    other.ExecSQL("INSERT INTO books (name) VALUES ('bank')");
  }
  test::DamageTable(file, "ledger");
  const std::string damaged = test::ReadFile(file);

  std::vector<std::string> told;
  TConnection conn;
  conn.SetDamageFound([&](const std::string& text) { told.push_back(text); });
  conn.OpenChecked(file, kAlongside);
  ASSERT_NE(conn.CheckingAlongside(), nullptr);
  EXPECT_EQ(test::RowsText(conn, "SELECT name FROM books"), "cash; bank");  // the work reads on
  EXPECT_EQ(ErrorOf([&] { conn.Execute("INSERT INTO books (name) VALUES ('card')"); }), Damaged());
  EXPECT_EQ(conn.CheckingAlongside()->Verdict(), TCheckAlongside::TVerdict::Failed);
  EXPECT_EQ(ErrorOf([&] { conn.InTransaction([&] { conn.Execute("UPDATE books SET name = 'x'"); }); }), Damaged());
  {
    TConnection another(file);
    EXPECT_NE(ErrorOf([&] { another.ExecSQL("DELETE FROM books"); }), "(no error)");
  }
  EXPECT_EQ(test::ReadFile(file), damaged);
  EXPECT_EQ(test::ReadFile(CheckMemoPath(file)), memo);
  ASSERT_TRUE(test::WaitUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{Damaged()});
  // Closed, the file takes writes again as it did before it was opened here.
  conn.Close();
  TConnection after(file);
  EXPECT_EQ(ErrorOf([&] { after.Execute("INSERT INTO books (name) VALUES ('card')"); }), "(no error)");
}

// The program cut off while the check runs and a save waits for it: the file
// is whole, as it was, no check is remembered, and the next open checks it.
TEST_F(FileCheckMemo, AKillDuringTheCheckLosesNothing) {
  // A file large enough that its check outlasts the moment it takes to cut the program off.
  {
    TConnection big(file);
    big.ExecSQL("CREATE TABLE pages (id INTEGER PRIMARY KEY, body BLOB); CREATE INDEX pagesBody ON pages (body);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                "INSERT INTO pages (body) SELECT randomblob(500) FROM n");
  }
  bool cutInTheCheck = false;
  for (int attempt = 0; attempt < 5 && !cutInTheCheck; ++attempt) {
    WrittenLongAgo();
    fs::remove(CheckMemoPath(file));
    const std::string before = test::ReadFile(file);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(ready[0]);
      try {
        TConnection conn;
        conn.OpenChecked(file, kAlongside);
        if (!conn.CheckingAlongside()) _exit(3);
        if (::write(ready[1], "o", 1) != 1) _exit(4);
        conn.Execute("INSERT INTO books (name) VALUES ('bank')");  // waits for the check
      } catch (...) {
        _exit(5);
      }
      _exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool opened = ::read(ready[0], &byte, 1) == 1;
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ::close(ready[0]);
    // A check that ended would have been remembered before the save it held went on.
    cutInTheCheck = opened && !fs::exists(CheckMemoPath(file));
    ASSERT_TRUE(opened) << "exit " << WEXITSTATUS(status);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (!cutInTheCheck) continue;
    EXPECT_EQ(test::ReadFile(file), before);
    EXPECT_FALSE(fs::exists(CheckMemoPath(file)));
    TConnection next;
    next.OpenChecked(file, kAlongside);
    ASSERT_NE(next.CheckingAlongside(), nullptr);
    EXPECT_EQ(next.CheckingAlongside()->Wait(), TCheckAlongside::TVerdict::Passed);
    EXPECT_EQ(test::RowsText(next, "SELECT name FROM books"), "cash");
    EXPECT_EQ(test::RowsText(next, "SELECT count(*) FROM pages"), "40000");
  }
  EXPECT_TRUE(cutInTheCheck) << "every attempt was cut off after its check ended";
}

}  // namespace
}  // namespace tarn
