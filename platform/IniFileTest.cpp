/*
 * Exercises TIniFile on real files in scratch directories: names without case, saving at once and
 * in batches, escaping, number parsing, listing order and refused writes. An object answers reads
 * from its own memory, so what reached the disk is checked by building another TIniFile on the
 * same path or by reading the raw text. Saving under contention is tried twice, with a thread that
 * saves while the test reads, and with two child processes that write into one file.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TestSupport.h"
#include "testsupport/TestsInChild.h"


namespace tarn {
namespace {

using test::ReadFile;
using test::TScratchDir;
using Names = std::vector<std::string>;

// Blank lines are dropped so that a test can count the lines that hold a section or a key, however
// the file is spaced. Only '\n' splits, so a '\r' would stay in its line.
Names NonEmptyLines(const std::string& text) {
  Names out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

TEST(IniFileTest, SectionsAndKeysIgnoreCase) {
  TScratchDir dir;
  const auto path = dir / "PC_Last.Ini";
  TIniFile ini(path);
  ini.WriteString("Setup", "Mode", "Tally");
  EXPECT_EQ(ini.ReadString("SETUP", "mode", ""), "Tally");
  EXPECT_TRUE(ini.ValueExists("setup", "MODE"));
  EXPECT_TRUE(ini.SectionExists("sEtUp"));

  ini.WriteString("setup", "MODE", "Busy");  // the same key again, not a second one
  EXPECT_EQ(ini.ReadSections().size(), 1u);
  EXPECT_EQ(ini.ReadSection("Setup").size(), 1u);
  TIniFile again(path);
  EXPECT_EQ(again.ReadString("SeTuP", "mOdE", ""), "Busy");
}

TEST(IniFileTest, EveryWriteIsOnDiskAtOnce) {
  TScratchDir dir;
  const auto path = dir / "INI" / "calc.ini";  // the folder is made by the first write
  TIniFile writer(path);
  writer.WriteString("Company", "Name", "Tarn Traders");
  writer.WriteInteger("Company", "Year", 2024);
  writer.WriteBool("Company", "GST", true);
  writer.WriteString("Printer", "Port", "LPT1");
  {
    TIniFile reader(path);
    EXPECT_EQ(reader.ReadString("Company", "Name", ""), "Tarn Traders");
    EXPECT_EQ(reader.ReadInteger("Company", "Year", 0), 2024);
    EXPECT_TRUE(reader.ReadBool("Company", "GST", false));
    EXPECT_EQ(reader.ReadString("Printer", "Port", ""), "LPT1");
  }

  // Deleting ignores case as reading does: the key was written as "Year" and the section as
  // "Printer".
  writer.DeleteKey("Company", "year");
  writer.EraseSection("PRINTER");
  // A TIniFile loads its file when it is built and does not look again for reads, so the deletions
  // need a new reader to be seen.
  TIniFile reader(path);
  EXPECT_FALSE(reader.ValueExists("Company", "Year"));
  EXPECT_EQ(reader.ReadInteger("Company", "Year", -1), -1);
  EXPECT_EQ(reader.ReadString("Company", "Name", ""), "Tarn Traders");
  EXPECT_FALSE(reader.SectionExists("Printer"));
  EXPECT_EQ(reader.ReadSections(), (Names{"Company"}));
}

TEST(IniFileTest, BatchModeWritesOnlyOnUpdateFile) {
  TScratchDir dir;
  const auto path = dir / "print.ini";
  TIniFile ini(path);
  ini.SetAutoSave(false);
  // With autosave off each write only joins the list of changes in memory; UpdateFile then makes
  // all 300 in a single save, and until then not even an empty file exists.
  for (int i = 0; i < 300; ++i) ini.WriteInteger("Lines", "L" + std::to_string(i), i);
  EXPECT_FALSE(std::filesystem::exists(path));
  ini.UpdateFile();
  TIniFile reader(path);
  EXPECT_EQ(reader.ReadSection("Lines").size(), 300u);
  EXPECT_EQ(reader.ReadInteger("Lines", "L299", -1), 299);
}

// Another computer reads the settings while this one writes them, or the
// program is cut off half-way through a write: the file is always whole.
TEST(IniFileTest, AReaderNeverFindsTheFileHalfWritten) {
  TScratchDir dir;
  const auto path = dir / "Setup.ini";
  TIniFile ini(path);
  ini.SetAutoSave(false);
  // These 200 keys are on disk before the thread starts, so every complete state of the file from
  // here on has at least 200 keys in the section.
  for (int i = 0; i < 200; ++i) ini.WriteInteger("Setup", "K" + std::to_string(i), i);
  ini.UpdateFile();
  std::atomic<bool> writing{true};
  // While the thread runs it alone uses ini. The loop below builds its own objects from the path,
  // and the two sides share just the atomic flag.
  std::thread writer([&] {
    for (int round = 0; round < 150; ++round) {
      ini.WriteInteger("Setup", "Round", round);
      ini.UpdateFile();
    }
    writing = false;
  });
  int reads = 0, short_ = 0;
  while (writing) {
    ++reads;
    // Fewer than 200 keys means the file was caught empty, missing or cut short. Saving by
    // renaming a finished file over the old one is what keeps this count at zero.
    if (TIniFile(path).ReadSection("Setup").size() < 200) ++short_;
  }
  writer.join();
  // Without a single read the zero below would prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(short_, 0) << "of " << reads << " reads";
  EXPECT_EQ(TIniFile(path).ReadInteger("Setup", "Round", -1), 149);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(IniFileTest, LineBreaksAndBackslashesRoundTripOnOneLine) {
  // Each value would go wrong if stored raw or unescaped carelessly. A backslash followed by the
  // letter n is stored as two backslashes and n, and must not come back as a line break; "[Evil]"
  // on a line of its own would open a section. The last value, five characters long, mixes both
  // kinds and is stored as nine.
  const Names values = {"first\nsecond",     "dos\r\nline",        "C:\\Tarn\\new\\rates",
                        "ends with\\",       "\\n is no line break", "x\n[Evil]\nk=v",
                        "\\\n\\r\r"};
  for (const auto& value : values) {
    SCOPED_TRACE(value);
    TScratchDir dir;
    const auto path = dir / "bill.ini";
    TIniFile(path).WriteString("Print", "Footer", value);

    TIniFile reader(path);
    EXPECT_EQ(reader.ReadString("Print", "Footer", ""), value);
    EXPECT_EQ(reader.ReadSections(), (Names{"Print"}));
    EXPECT_EQ(reader.ReadSection("Print"), (Names{"Footer"}));
    EXPECT_FALSE(reader.SectionExists("Evil"));

    const std::string text = ReadFile(path);
    // A raw carriage return could only have come from the value, since the file's own lines end in
    // '\n'.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const Names lines = NonEmptyLines(text);
    // One line for the section and one for the key. This has to be an ASSERT, because the checks
    // after it index both lines.
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0], "[Print]");
    EXPECT_EQ(lines[1].rfind("Footer=", 0), 0u);
  }
}

TEST(IniFileTest, ReadIntegerFallsBackToTheDefaultOnGarbage) {
  struct Case {
    std::string stored;
    long long expected;
  };
  // 99 is the default passed in, so it marks a refused value. "12abc" parses as 12 but uses two of
  // its five characters and is refused, as is "1.5"; "abc" and the twenty nines make std::stoll
  // throw. "010" is 10 because octal is never tried, while the 0x prefix selects base 16.
  const std::vector<Case> cases = {
      {"12", 12},   {"-7", -7},    {"08", 8},     {"010", 10},   {"0x1F", 31},   {"abc", 99},
      {"12abc", 99}, {"1.5", 99},  {"", 99},      {"99999999999999999999", 99},
  };
  TScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE("stored '" + c.stored + "'");
    // Written as plain text rather than through TIniFile, so the parser meets exactly the stored
    // form under test.
    const auto path = dir.Write("setup.ini", "[Setup]\nValue=" + c.stored + "\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Setup", "Value", 99), c.expected);
  }
  const auto path = dir.Write("setup.ini", "[Setup]\nOn=1\nOff=0\nWord=yes\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Setup", "Missing", 99), 99);
  EXPECT_EQ(ini.ReadInteger("Missing", "On", 99), 99);
  // The default is the opposite of the stored value here and on the next line, so a pass shows
  // that the file was read.
  EXPECT_TRUE(ini.ReadBool("Setup", "On", false));
  EXPECT_FALSE(ini.ReadBool("Setup", "Off", true));
  // "yes" is not a number, so ReadBool hands back its default; asking with both defaults shows
  // that the word itself counts for nothing.
  EXPECT_TRUE(ini.ReadBool("Setup", "Word", true));
  EXPECT_FALSE(ini.ReadBool("Setup", "Word", false));
}

TEST(IniFileTest, SectionsAndKeysListInFileOrder) {
  TScratchDir dir;
  // Neither the sections nor the keys of Zeta are in alphabetical order, so a listing sorted by
  // name would fail. The spaces around one '=' check that they are not taken into the key or the
  // value.
  const auto path = dir.Write("order.ini", "[Zeta]\nb=1\na = 2\n[Alpha]\nz=1\n[Mid]\nk=\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), (Names{"Zeta", "Alpha", "Mid"}));
  EXPECT_EQ(ini.ReadSection("zeta"), (Names{"b", "a"}));
  EXPECT_EQ(ini.ReadString("Zeta", "a", ""), "2");
  EXPECT_EQ(ini.ReadString("Mid", "k", "default"), "");  // present and empty
  EXPECT_TRUE(ini.ReadSection("Nope").empty());

  // A new key goes to the end of its section and a new section to the end of the file; what was
  // there keeps its place through the save.
  ini.WriteString("Alpha", "c", "3");
  ini.WriteString("Beta", "x", "1");
  TIniFile again(path);
  EXPECT_EQ(again.ReadSections(), (Names{"Zeta", "Alpha", "Mid", "Beta"}));
  EXPECT_EQ(again.ReadSection("Alpha"), (Names{"z", "c"}));
}

TEST(IniFileTest, MissingFileReadsDefaultsAndIsNotCreatedByReading) {
  TScratchDir dir;
  const auto path = dir / "INI" / "PC_Last.Ini";
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Setup", "Mode", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Setup", "Year", 2021), 2021);
    EXPECT_TRUE(ini.ReadBool("Setup", "GST", true));
    EXPECT_FALSE(ini.SectionExists("Setup"));
    EXPECT_FALSE(ini.ValueExists("Setup", "Mode"));
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_TRUE(ini.ReadSection("Setup").empty());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // The folder is missing too: only UpdateFile creates directories, and reading never gets there.
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

// A Setup.ini that is there but that this user may not read: the reads give
// their defaults, and a write is refused with its reason and leaves every key
// of the file as it was (it was once replaced by the one new key).
TEST(IniFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  TScratchDir dir;
  const std::string kept =
      "[Setup]\nMode=VAT\nFooter=Subject to Surat jurisdiction\n[SuperUser]\nLoginID=ADMIN\n"
      "PasswordHash=$p2$600000$c2FsdHNhbHRzYWx0c2FsdA==$a2V5a2V5a2V5a2V5\n[Workbook]\nMaxSizeMB=50\nMaxCells=90000\n";
  const auto path = dir.Write("Setup.ini", kept);
  // Mode 0 makes opening the file fail with EACCES, which UpdateFile reports as unreadable, not as
  // unwritable. The file still exists, so it must not be mistaken for a new one.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  {
    test::TPermissionsHold permissions;
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Setup", "Mode", "GST"), "GST");
    EXPECT_EQ(ini.ReadInteger("Workbook", "MaxCells", 2000000), 2000000);
    const std::string refusal = path.string() + " cannot be read: nothing has been changed in it";
    // Caught by hand rather than with EXPECT_THROW, so that the message the user would be shown
    // can be compared as well.
    try {
      ini.WriteString("_PC2", "BackupPath", "/media/usb");
      ADD_FAILURE() << "the write went through";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), refusal);
    }
    // The refused write is still in the list of changes, so this UpdateFile attempts it again
    // together with the deletion.
    ini.SetAutoSave(false);
    ini.DeleteKey("SuperUser", "PasswordHash");
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
  }
  // The test needs its read permission back before it can compare the contents.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadFile(path), kept);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Two programs (two computers sharing the folder) writing keys of their own
// into one Setup.ini at once, many times: each keeps every key it wrote.
constexpr const char* kWriterSection = "TARN_INI_WRITER_SECTION";
// These two environment variables carry the section and the path to the child, where
// WritesOfOneProgram picks them up.
constexpr const char* kWriterFile = "TARN_INI_WRITER_FILE";
// Shared by the child that writes and the parent that counts, so the two cannot disagree.
constexpr int kWriterRounds = 150;

// Starts a process that runs WritesOfOneProgram for one section and returns its pid, which the
// caller has to wait for.
pid_t StartWriter(const std::string& section, const std::filesystem::path& file) {
  return test::StartTestsInChild("IniFileTest.WritesOfOneProgram", {std::string(kWriterSection) + "=" + section,
                                                                    std::string(kWriterFile) + "=" + file.string()});
}

TEST(IniFileTest, TwoProgramsWritingAtOnceEachKeepTheirKeys) {
  TScratchDir dir;
  const auto path = dir.Write("Setup.ini", "[Setup]\nMode=GST\n");
  // Both are started before either is waited for, so that their saves overlap.
  const pid_t first = StartWriter("_PC1", path), second = StartWriter("_PC2", path);
  // A pid of 0 or below would make waitpid wait for some other child, so the test stops here
  // instead.
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  for (const pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit; a child killed by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a writer failed: see its output above";
  }
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Setup", "Mode", ""), "GST");
  for (const char* section : {"_PC1", "_PC2"}) {
    // A save that did not read the file again under its lock would drop whatever the other process
    // had saved since, and a section would come up short of 150 keys.
    EXPECT_EQ(ini.ReadSection(section).size(), static_cast<size_t>(kWriterRounds)) << section;
    for (int i = 0; i < kWriterRounds; ++i)
      EXPECT_EQ(ini.ReadInteger(section, "Round" + std::to_string(i), -1), i) << section;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(IniFileTest, WritesOfOneProgram) {
  const char* section = std::getenv(kWriterSection);
  // In an ordinary run the variable is unset and there is nothing to do.
  if (!section) GTEST_SKIP() << "run by the case above, in a child";
  // StartWriter sets both variables together, so the path is there whenever the section is.
  const std::filesystem::path file = std::getenv(kWriterFile);
  // A fresh reading for every write, as the program writes its settings.
  for (int i = 0; i < kWriterRounds; ++i) TIniFile(file).WriteInteger(section, "Round" + std::to_string(i), i);
}

}  // namespace
}  // namespace tarn
