#include "data/FirmYearData.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/SystemDatabase.h"
#include "platform/FileCheckMemo.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WaitWindows.h"

namespace tarn {
namespace {

// The version a data file reaches through every data-file step built.
std::string NewestDataVersion() {
  const auto& steps = DataFileSteps();
  return steps.empty() ? "1" : std::to_string(static_cast<long long>(steps.back().next));
}

std::string DataVersionOf(TConnection& c) {
  return std::to_string(static_cast<long long>(ReadSchemaVersion(c) + 0.5));
}

// Records what the year-end routines were asked to do.
class TCarryRecorder : public IYearCarry {
 public:
  TCarryRecorder() { previous_ = SetYearCarry(this); }
  ~TCarryRecorder() override { SetYearCarry(previous_); }
  void ClearTransactions(const std::filesystem::path& file) override {
    calls.push_back("clear " + file.filename().string());
  }
  void CarryPartyBalances(const TCarryFiles& files, bool balances) override {
    calls.push_back("parties " + Years(files) + (balances ? " with" : " without"));
  }
  void CarryItemStock(const TCarryFiles& files, bool stock) override {
    calls.push_back("items " + Years(files) + (stock ? " with" : " without"));
  }
  // The source's folder and the two years given: "2023 2023>2024".
  static std::string Years(const TCarryFiles& files) {
    return files.from.parent_path().filename().string() + " " + std::to_string(files.fromYear) + ">" +
           std::to_string(files.toYear);
  }
  std::vector<std::string> calls;

 private:
  IYearCarry* previous_ = nullptr;
};

class FirmYearOpening : public ::testing::Test {
 protected:
  void SetUp() override { OpenSystemFiles(dir.path(), connections); }
  TFirmYearOpened Open(int firm, int year) { return OpenFirmYearData(dir.path(), firm, year, connections, "PC1"); }
  // A data file of another year, marked so that a copy of it can be told apart.
  void ExistingYear(int firm, int year) {
    Open(firm, year);
    connections.Conn_Data.ExecSQL("CREATE TABLE marker (year INTEGER)");
    connections.Conn_Data.Execute("INSERT INTO marker VALUES (:y)", {{":y", year}});
    connections.Conn_Data.Close();
  }
  test::TScratchDir dir;
  TMainConnections connections;
};

TEST_F(FirmYearOpening, AFirstYearStartsFromTheTemplateAndIsBroughtForward) {
  TFirmYearOpened opened = Open(5, 2024);
  EXPECT_EQ(opened.file, dir / "DATA" / "2024" / "5.mdf");
  EXPECT_EQ(opened.source, TDataFileSource::Template);
  EXPECT_EQ(opened.chain.before, "1.000");
  EXPECT_EQ(DataVersionOf(connections.Conn_Data), NewestDataVersion());
  EXPECT_EQ(connections.Conn_Data.FileName(), opened.file);
  EXPECT_TRUE(connections.Conn_Data.TableExists("mst_Group"));
  EXPECT_FALSE(connections.Conn_Data.TableExists("mst_Firm"));
  // This computer's working copy of the flexible reports.
  EXPECT_EQ(connections.Conn_Flex.FileName(), dir / "DATA" / "_FlexPC1.mdf");
  EXPECT_FALSE(opened.flexFileMissing);
}

TEST_F(FirmYearOpening, ANewFileHoldsTheTablesAndColumnsOfItsVersion) {
  // The tables and columns a data file has at the newest version.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
#include "data/DataFileTables.inc"
  };
  Open(5, 2024);
  ASSERT_EQ(DataVersionOf(connections.Conn_Data), "140");
  for (const auto& [table, columns] : expected) {
    if (!connections.Conn_Data.TableExists(table)) {
      ADD_FAILURE() << "missing table " << table;
      continue;
    }
    std::vector<std::string> live = connections.Conn_Data.ColumnNames(table);
    for (const auto& column : columns) {
      bool found = false;
      for (const auto& l : live) found = found || CompareTextNoCase(l, column) == 0;
      EXPECT_TRUE(found) << table << "." << column;
    }
  }
}

TEST_F(FirmYearOpening, AMidVersionFileReachesTheSameSchemaAsAFreshOne) {
  // Firm 6's file was made and brought to step 60 by an older release.
  const auto file = FirmYearDataPath(dir.path(), 2024, 6);
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(dir / "Template.mdf", file);
  {
    TConnection c(file);
    std::vector<TSchemaStep> older;
    for (const auto& s : DataFileSteps())
      if (s.key == "1.090" || std::stoi(s.key) < 60) older.push_back(s);
    TSchemaContext ctx(c, dir.path(), QDate(2024, 5, 1));
    ctx.firmID = 6;
    ctx.file = file;
    ASSERT_EQ(RunSchemaChain(ctx, older).after, "60.000");
  }
  auto schema = [](TConnection& c) {
    std::vector<std::string> out;
    c.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", {},
                 [&](const auto&, const auto& v) {
                   std::string table = ValueToString(v[0]);
                   std::string line = table + ":";
                   for (const auto& column : c.ColumnNames(table)) line += column + ",";
                   out.push_back(line);
                 });
    return out;
  };
  Open(6, 2024);
  EXPECT_EQ(DataVersionOf(connections.Conn_Data), "140");
  const auto mid = schema(connections.Conn_Data);
  Open(7, 2024);  // a fresh file from the template
  EXPECT_EQ(schema(connections.Conn_Data), mid);
  Open(7, 2024);  // at the newest version nothing runs again
  EXPECT_EQ(schema(connections.Conn_Data), mid);
}

// A new file goes through its steps under a working name and is placed
// whole; it holds what the same steps give a file placed first and brought
// forward where it lies: the template's copy of a new year, and the first
// start's own file of its firm, cut from the system file as the split found it.
TEST_F(FirmYearOpening, ANewFileIsPlacedWholeWithWhatTheStepsInPlaceGive) {
  namespace fs = std::filesystem;
  const QDate today = QDate::currentDate();
  const int thisYear = today.month() >= 4 ? today.year() : today.year() - 1;
  fs::path splitCopy;
  for (const auto& entry : fs::directory_iterator(dir / "Backup")) splitCopy = entry.path();
  ASSERT_FALSE(splitCopy.empty());
  const struct {
    int firm, year;
    fs::path source;  // what an older release placed under the file's name
  } cases[] = {{5, 2024, dir / "Template.mdf"}, {1, thisYear, splitCopy}};
  {
    // The steps keep the rows of the file's own firm only.
    TConnection t(dir / "Template.mdf");
    t.ExecSQL("INSERT INTO mst_Party (PartyName, FirmID) VALUES ('Of firm 5', 5), ('Of firm 6', 6)");
  }
  test::TScratchDir other;
  for (const auto& k : cases) {
    SCOPED_TRACE("firm " + std::to_string(k.firm) + ", year " + std::to_string(k.year));
    const fs::path inPlace = FirmYearDataPath(other.path(), k.year, k.firm);
    fs::create_directories(inPlace.parent_path());
    fs::copy_file(k.source, inPlace);
    TConnection c(inPlace);
    TSchemaContext context(c, dir.path(), today);
    context.firmID = k.firm;
    context.file = inPlace;
    ASSERT_EQ(RunSchemaChain(context, DataFileSteps()).after, VersionKey(DataFileSteps().back().next));

    const TFirmYearOpened opened = Open(k.firm, k.year);
    EXPECT_EQ(DataVersionOf(connections.Conn_Data), NewestDataVersion());
    EXPECT_EQ(test::DatabaseDump(connections.Conn_Data), test::DatabaseDump(c));
    EXPECT_EQ(ValueToInteger(connections.Conn_Data.Scalar("SELECT count(*) FROM mst_Party WHERE PartyName = 'Of firm 5'")),
              k.firm == 5 ? 1 : 0);
    // The memo of a passed whole check may stand beside it: an open that comes
    // more than a moment after the file's last write remembers its check.
    for (const auto& entry : fs::directory_iterator(opened.file.parent_path())) {
      if (entry.path() != CheckMemoPath(opened.file)) {
        EXPECT_EQ(entry.path(), opened.file) << "left beside the file";
      }
    }
  }
}

// Steps that fail on a new file's working copy leave neither the file nor the copy.
TEST_F(FirmYearOpening, ANewFileWhoseStepsFailIsNeitherPlacedNorLeftBehind) {
  {
    TConnection t(dir / "Template.mdf");
    t.ExecSQL("CREATE TABLE trn_Stock (x INTEGER)");  // a later step makes it
  }
  EXPECT_THROW(Open(5, 2024), EDatabaseError);
  const auto file = FirmYearDataPath(dir.path(), 2024, 5);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_empty(file.parent_path()));
}

// The version steps of a new file, of one opened again, and of one whose
// steps fail run under the wait window, which is gone when the opening ends.
TEST_F(FirmYearOpening, TheVersionStepsRunUnderTheWaitWindow) {
  for (int again = 0; again < 2; ++again) {
    test::TWaitWindows windows;
    Open(5, 2024);
    EXPECT_GE(windows.shown, 1) << again;
    EXPECT_EQ(test::TWaitWindows::Showing(), 0);
    connections.Conn_Data.Close();
  }
  {
    TConnection t(dir / "Template.mdf");
    t.ExecSQL("CREATE TABLE trn_Stock (x INTEGER)");  // a later step makes it
  }
  test::TWaitWindows windows;
  EXPECT_THROW(Open(6, 2024), EDatabaseError);
  EXPECT_GE(windows.shown, 1);
  EXPECT_EQ(test::TWaitWindows::Showing(), 0);
}

TEST_F(FirmYearOpening, ASecondOpeningReusesTheFile) {
  Open(5, 2024);
  connections.Conn_Data.ExecSQL("CREATE TABLE marker (n INTEGER)");
  connections.Conn_Data.Close();
  TFirmYearOpened again = Open(5, 2024);
  EXPECT_EQ(again.source, TDataFileSource::Existing);
  EXPECT_TRUE(connections.Conn_Data.TableExists("marker"));
  EXPECT_EQ(again.chain.before, again.chain.after);  // nothing left to run
}

TEST_F(FirmYearOpening, ANewYearComesFromThePreviousYearThroughTheYearEndRoutines) {
  ExistingYear(5, 2023);
  ExistingYear(5, 2025);
  TCarryRecorder carry;
  TFirmYearOpened opened = Open(5, 2024);
  EXPECT_EQ(opened.source, TDataFileSource::PreviousYear);
  // The new year is cleared under a name of its own beside the file, then put in place.
  ASSERT_EQ(carry.calls.size(), 3u);
  EXPECT_EQ(carry.calls[0].rfind("clear 5.mdf.", 0), 0u) << carry.calls[0];
  EXPECT_EQ(carry.calls[0].substr(carry.calls[0].size() - 5), ".part") << carry.calls[0];
  EXPECT_EQ(carry.calls[1], "parties 2023 2023>2024 with");
  EXPECT_EQ(carry.calls[2], "items 2023 2023>2024 with");
  EXPECT_FALSE(std::filesystem::exists(dir / "DATA" / "2024" / carry.calls[0].substr(6)));
  EXPECT_EQ(std::get<long long>(connections.Conn_Data.Scalar("SELECT year FROM marker")), 2023);
}

TEST_F(FirmYearOpening, AnEarlierYearTakesTheNextYearsMastersWithoutBalances) {
  ExistingYear(5, 2025);
  TCarryRecorder carry;
  TFirmYearOpened opened = Open(5, 2024);
  EXPECT_EQ(opened.source, TDataFileSource::Template);
  EXPECT_TRUE(opened.carriedFromNextYear);
  EXPECT_EQ(carry.calls, (std::vector<std::string>{"parties 2025 2025>2024 without", "items 2025 2025>2024 without"}));
  EXPECT_FALSE(connections.Conn_Data.TableExists("marker"));
}

TEST_F(FirmYearOpening, WithoutTheYearEndRoutinesANewYearStartsFromTheTemplate) {
  ExistingYear(5, 2023);
  TFirmYearOpened opened = Open(5, 2024);
  EXPECT_EQ(opened.source, TDataFileSource::Template);
  EXPECT_TRUE(opened.previousYearPassedOver);
  EXPECT_FALSE(connections.Conn_Data.TableExists("marker"));  // no bills of 2023 in 2024
}

TEST_F(FirmYearOpening, AMissingFlexibleReportFileIsToldAndAnOldWorkingCopyServes) {
  Open(5, 2024);
  connections.Conn_Flex.Close();
  std::filesystem::remove(dir / "TarnFlex.mdf");
  test::TExpectBoxes boxes;
  boxes.Expect("Missing " + (dir / "TarnFlex.mdf").string());
  TFirmYearOpened opened = Open(5, 2024);
  EXPECT_TRUE(opened.flexFileMissing);
  EXPECT_TRUE(connections.Conn_Flex.Connected());
}

// Each file the opening reads, damaged in each way a file is found damaged,
// stops the opening with an error that names the file and says what is wrong
// with it: the file is left as it was, no data file is made from a damaged
// template, and no connection stays on a damaged year file.
TEST_F(FirmYearOpening, ADamagedFileIsNamedAndLeftAsItWas) {
  Open(5, 2024);
  connections.Conn_Data.Close();
  connections.Conn_Flex.Close();
  namespace fs = std::filesystem;
  const fs::path year = dir / "DATA" / "2024" / "5.mdf";
  struct TSource { fs::path file; const char* title; const char* table; bool yearMissing; };
  const TSource sources[] = {{year, "The firm-year data file", "mst_Setup", false},
                             {dir / "Template.mdf", "The template of new data files", "mst_Setup", true},
                             {dir / "TarnFlex.mdf", "The flexible-report file", "_Detail", false}};
  for (const TSource& source : sources) {
    const std::string good = test::ReadFile(source.file);
    const std::string goodYear = test::ReadFile(year);
    const std::string named = std::string(source.title) + " " + source.file.string();
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { dir.Write(fs::relative(source.file, dir.path()).string(), std::string(4096, 'z')); },
         named + " cannot be read: it is not a database file (it is damaged, or another program wrote over it)."},
        {[&] { dir.Write(fs::relative(source.file, dir.path()).string(), ""); },
         named + " is not a Tarn-Billing file of its kind: its table " + source.table + " is missing."},
        {[&] { test::DamagePages(source.file); },
         named + " is damaged: parts of it cannot be read (database disk image is malformed)."},
    };
    for (const auto& [damage, what] : damages) {
      SCOPED_TRACE(what);
      if (source.yearMissing) fs::remove(year);
      damage();
      const std::string damaged = test::ReadFile(source.file);
      EXPECT_EQ(test::ErrorOf([&] { Open(5, 2024); }), what + " Nothing has been changed in it.");
      EXPECT_EQ(test::ReadFile(source.file), damaged);
      EXPECT_FALSE(connections.Conn_Data.Connected() && source.file == year);
      if (source.yearMissing) {
        EXPECT_FALSE(fs::exists(year));
        size_t files = 0;
        for (auto it = fs::directory_iterator(year.parent_path()); it != fs::directory_iterator(); ++it) ++files;
        EXPECT_EQ(files, 0u) << "a part of the new file was left";
      }
      connections.Conn_Data.Close();
      connections.Conn_Flex.Close();
      dir.Write(fs::relative(source.file, dir.path()).string(), good);
      dir.Write(fs::relative(year, dir.path()).string(), goodYear);
    }
  }
  EXPECT_EQ(Open(5, 2024).source, TDataFileSource::Existing);
}

}  // namespace
}  // namespace tarn
