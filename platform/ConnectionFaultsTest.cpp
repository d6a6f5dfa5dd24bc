// A database file that cannot be used as it is: the error names the file with
// its kind, says what is wrong, and the file is left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;
using test::ReadFile;

const TFileKind kBooks{.title = "The books file", .table = "books"};
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadOnlyFolder = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

class ConnectionFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(file.parent_path());
    TConnection make(file);
    make.ExecSQL("CREATE TABLE books (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO books (name) VALUES ('cash')");
  }
  void TearDown() override { AllowWriting(); }
  void AllowWriting() {
    fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  }
  std::string Named() const { return "The books file " + file.string(); }
  test::TScratchDir dir;
  fs::path file = dir / "firm" / "books.mdf";
};

// Each fault found when the file is opened, before anything is written to it.
TEST_F(ConnectionFaults, AFileOfAKindIsCheckedWhenItIsOpened) {
  struct TCase {
    const char* name;
    std::function<void(const fs::path&)> fault;
    std::string text;
  };
  const TCase cases[] = {
      {"written over", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(5000, 'x'); },
       " cannot be read: it is not a database file (it is damaged, or another program wrote over it). "
       "Nothing has been changed in it."},
      {"emptied", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); },
       " is not a Tarn-Billing file of its kind: its table books is missing. Nothing has been changed in it."},
      {"a table damaged", [](const fs::path& f) { test::DamageTable(f, "books"); },
       " is damaged: parts of it cannot be read (database disk image is malformed). Nothing has been changed in it."},
      {"read-only", [](const fs::path& f) { fs::permissions(f, kReadOnly); },
       " cannot be written: the file is read-only. Nothing has been changed in it. "
       "Allow writing to the file and try again."},
      {"in a read-only folder", [](const fs::path& f) { fs::permissions(f.parent_path(), kReadOnlyFolder); },
       " cannot be written: its folder " + (dir / "firm").string() +
           " does not allow new files (Permission denied), and every change is first noted in a file beside it. "
           "Nothing has been changed in it. Allow writing to the folder and try again."},
  };
  const std::string good = ReadFile(file);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault(file);
    const std::string faulty = ReadFile(file);
    {
      test::TPermissionsHold permissions;
      TConnection conn;
      EXPECT_EQ(ErrorOf([&] { conn.OpenChecked(file, kBooks); }), Named() + c.text);
      EXPECT_FALSE(conn.Connected());
    }
    AllowWriting();
    EXPECT_EQ(ReadFile(file), faulty);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
  }
  TConnection whole;
  whole.OpenChecked(file, kBooks);
  EXPECT_EQ(test::RowsText(whole, "SELECT name FROM books"), "cash");
}

// A file that turns out faulty later is named as well: by its kind when it
// was opened as one, else as a database file; a read-only file is only read.
TEST_F(ConnectionFaults, AFaultFoundLaterNamesTheFile) {
  fs::permissions(file, kReadOnly);
  test::TPermissionsHold permissions;
  TConnection reader;
  reader.OpenChecked(file, {.title = "The books file", .table = "books", .written = false});
  EXPECT_TRUE(reader.ReadOnly());
  EXPECT_EQ(test::RowsText(reader, "SELECT name FROM books"), "cash");
  const std::string refused = " cannot be written: the file is read-only. Nothing has been changed in it. "
                              "Allow writing to the file and try again.";
  EXPECT_EQ(ErrorOf([&] { reader.Execute("INSERT INTO books (name) VALUES ('bank')"); }), Named() + refused);
  EXPECT_EQ(ErrorOf([&] { reader.InTransaction([&] { reader.ExecSQL("DELETE FROM books"); }); }), Named() + refused);
  TConnection plain(file);
  EXPECT_EQ(ErrorOf([&] { plain.ExecSQL("DELETE FROM books"); }), "The database file " + file.string() + refused);
  EXPECT_EQ(test::RowsText(plain, "SELECT name FROM books"), "cash");
}

// A save that the disk has no room for names the file and says that nothing
// of it was saved, in a transaction and in a single statement alike; the
// file keeps its rows. (The file's own page limit stands for the disk: SQLite
// meets both with the same fault.)
TEST_F(ConnectionFaults, ASaveOnAFullDiskNamesTheFileAndSavesNothing) {
  TConnection conn;
  conn.OpenChecked(file, kBooks);
  const long long pages = ValueToInteger(conn.Scalar("PRAGMA page_count"));
  conn.Scalar("PRAGMA max_page_count = " + std::to_string(pages));
  const std::string full = Named() + " cannot be written: its disk is full. Nothing has been changed in it."
                                     " Make room on the disk and try again.";
  const std::string large = "INSERT INTO books (name) VALUES (zeroblob(1000000))";
  EXPECT_EQ(ErrorOf([&] { conn.InTransaction([&] {
              conn.Execute("INSERT INTO books (name) VALUES ('bank')");
              conn.Execute(large);
            }); }),
            full);
  EXPECT_EQ(ErrorOf([&] { conn.Execute(large); }), full);
  EXPECT_EQ(test::RowsText(conn, "SELECT name FROM books"), "cash");
  TConnection again(file);
  EXPECT_EQ(test::RowsText(again, "SELECT name FROM books"), "cash");
}

// A copy into a file that is no database is refused by the target's name; a
// copy into a database file replaces its content under its locks.
TEST_F(ConnectionFaults, ACopyNamesATargetThatIsNoDatabase) {
  const fs::path target = dir / "target.mdf";
  std::ofstream(target) << std::string(5000, 'x');
  TConnection source(file);
  EXPECT_EQ(ErrorOf([&] { source.CopyTo(target); }),
            "The database file " + target.string() +
                " cannot be read: it is not a database file (it is damaged, or another program wrote over it). "
                "Nothing has been changed in it.");
  EXPECT_EQ(ReadFile(target), std::string(5000, 'x'));
  fs::remove(target);
  {
    TConnection other(target);
    other.ExecSQL("CREATE TABLE other (x)");
  }
  source.CopyTo(target);
  TConnection copied(target);
  EXPECT_EQ(test::RowsText(copied, "SELECT name FROM books"), "cash");
  EXPECT_FALSE(copied.TableExists("other"));
}

}  // namespace
}  // namespace tarn
