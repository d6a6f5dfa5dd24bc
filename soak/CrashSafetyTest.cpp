// A program folder that loses power, and one shared by several computers.
// The child program TarnSoak saves sale bills and opens years as the program
// does; here it is killed at random moments, or run two or eight at once on
// one folder, and the folder must open as usual afterwards with everything it
// reported stored; a restore cut off leaves the year's file either as it was
// or as restored.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "data/Backups.h"
#include "data/DefaultAccounts.h"
#include "data/FirmYearData.h"
#include "data/SingleFirmRestore.h"
#include "data/SystemDatabase.h"
#include "data/UpdateStructureUnit.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/FirmDefaults.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One run of TarnSoak, its standard output read line by line through a pipe.
class TSoakRun {
 public:
  TSoakRun(const std::vector<std::string>& args, const fs::path& errors) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> argv = {TARN_SOAK_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, out[1]);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int spawned = posix_spawn(&pid_, raw[0], &files, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(out[1]);
    out_ = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  }
  ~TSoakRun() {
    if (pid_ > 0) Kill();
    ::close(out_);
  }

  // Reads what the run has written, waiting up to wait for something new.
  // False once its output has ended.
  bool Read(std::chrono::milliseconds wait) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      lines_.push_back(pending_.substr(0, end));
    return true;
  }
  // Waits for a line starting with the word; false when the run ends or the time is up first.
  bool WaitFor(const std::string& word, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (size_t seen = 0;; ) {
      for (; seen < lines_.size(); ++seen)
        if (lines_[seen].rfind(word, 0) == 0) return true;
      if (std::chrono::steady_clock::now() > until || !Read(50ms)) return false;
    }
  }
  // The power cut: the run is killed wherever it is; what it told before stays.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Reap();
    while (Read(0ms)) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) break;
    }
  }
  // Waits for the run's end (killed after limit); its exit code, -1 when killed.
  int Finish(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Read(100ms))
      if (std::chrono::steady_clock::now() > until) {
        Kill();
        return -1;
      }
    return Reap();
  }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Told() const {
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }

 private:
  int Reap() {
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
};

// A bill as the run reported it after its commit.
struct TToldBill {
  long long mainID = 0, billNo = 0;
  std::string billNo1;
  long long lines = 0;
  double net = 0;
  std::vector<long long> challans;
};

std::vector<TToldBill> ToldBills(const TSoakRun& run) {
  std::vector<TToldBill> bills;
  for (const auto& line : run.Lines()) {
    if (line.rfind("saved ", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    TToldBill b;
    in >> b.mainID >> b.billNo >> b.billNo1 >> b.lines >> b.net;
    for (long long c; in >> c;) b.challans.push_back(c);
    bills.push_back(b);
  }
  return bills;
}

// Lines a user would have seen as an error or a box: none may come.
std::string TroubleOf(const TSoakRun& run) {
  std::string trouble;
  for (const auto& line : run.Lines())
    if (line.rfind("error ", 0) == 0 || line.rfind("box ", 0) == 0) trouble += line + "\n";
  return trouble;
}

unsigned NewSeed() { return std::random_device{}(); }

// Years no file of the folder has yet: the current year may already have one,
// made when the delivered system file was split.
constexpr int kNewYear = 2040;

class SoakFolder : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    TaxMode = "GST";
    FirmStateID = "11";
    SeedFirmDefaults(Data(), 1);
    for (const char* party : {"Local Traders", "City Stores", "Delhi Mart"})
      Data().Execute("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, StateID, RegTypeID, IsFix, IsSelect)"
                     " VALUES (:n, 27, 1, '11', 'RR', 0, 0)",
                     {{":n", std::string(party)}});
    for (const char* item : {"Cotton Yarn", "Steel Bowl", "Jute Bag"})
      Data().Execute("INSERT INTO mst_Item (ItemName, ItemTypeID, SaleRate, FirmID, IsAccount, IsSelect)"
                     " VALUES (:n, 'Goods', 50, 1, 'Yes', 0)",
                     {{":n", std::string(item)}});
    Data().InTransaction([&] {
      for (int i = 1; i <= 300; ++i)
        Data().Execute("INSERT INTO trn_DC (BillNo1, LinkCode1, LinkCode2) VALUES (:n, '', 0)",
                       {{":n", "DC-" + std::to_string(i)}});
    });
    for (int year = kNewYear; year <= kNewYear + 1; ++year) AddYear(year);
  }

  std::vector<std::string> SaleArgs(const std::string& computer, int bills, unsigned seed) {
    return {"sale", dir.path().string(), computer, "2024", std::to_string(bills), std::to_string(seed)};
  }
  std::vector<std::string> OpenArgs(const std::string& computer, int year) {
    return {"open", dir.path().string(), computer, std::to_string(year)};
  }
  fs::path Errors() const { return dir / "soak-errors.txt"; }

  // The folder opened as every start opens it, after whatever the runs did.
  void OpenAsUsual(int year = 2024) {
    TearDown();
    OpenSystemFiles(dir.path(), MainConnections());
    OpenYear(1, year);
    LoadFirmDefaults();
  }

  long long Number(const std::string& sql, const TParams& params = {}) {
    return ValueToInteger(Data().Scalar(sql, params));
  }
  long long SaleBook() {
    return Number("SELECT mainID FROM mst_Book WHERE FirmID = 1 AND HeadCode = :h ORDER BY mainID",
                  {{":h", TValue{SaleBookHeadCode("S")}}});
  }

  // The year's bills whole: every header with its lines, every line with its
  // header, the header's totals those of its lines, billed challans on stored
  // bills, no number twice in the book, and every reported bill as reported.
  void ExpectBillsWhole(const std::map<long long, TToldBill>& told) {
    for (TConnection* c : {&System(), &Data()})
      EXPECT_EQ(ValueToString(c->Scalar("PRAGMA integrity_check")), "ok") << c->FileName();
    EXPECT_EQ(Number("SELECT count(*) FROM pragma_foreign_key_check"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM trn_Sale s"
                     " WHERE NOT EXISTS (SELECT 1 FROM trn_SaleDetail d WHERE d.ParentID = s.mainID)"),
              0)
        << "a bill without its lines";
    EXPECT_EQ(Number("SELECT count(*) FROM trn_SaleDetail d"
                     " WHERE NOT EXISTS (SELECT 1 FROM trn_Sale s WHERE s.mainID = d.ParentID)"),
              0)
        << "a line without its bill";
    EXPECT_EQ(Number("SELECT count(*) FROM trn_Sale s WHERE"
                     " abs(s.Amount - (SELECT total(Amount) FROM trn_SaleDetail WHERE ParentID = s.mainID)) > 0.005"
                     " OR abs(s.CGST - (SELECT total(CGSTAmt) FROM trn_SaleDetail WHERE ParentID = s.mainID)) > 0.005"
                     " OR abs(s.Net - (SELECT total(Net) FROM trn_SaleDetail WHERE ParentID = s.mainID)) > 0.005"),
              0)
        << "a bill whose totals are not those of its lines";
    EXPECT_EQ(Number("SELECT count(*) FROM trn_DC WHERE LinkCode1 = 'S'"
                     " AND NOT EXISTS (SELECT 1 FROM trn_Sale s WHERE s.mainID = trn_DC.LinkCode2)"),
              0)
        << "a challan billed by a bill that is not there";
    EXPECT_EQ(Number("SELECT count(*) FROM (SELECT BillNo FROM trn_Sale WHERE Flag = 'S' AND BookID = :b"
                     " GROUP BY BillNo HAVING count(*) > 1)",
                     {{":b", TValue{SaleBook()}}}),
              0)
        << "two bills of the book with one number";
    EXPECT_EQ(Number("SELECT count(*) FROM (SELECT 1 FROM trn_Sale WHERE Flag = 'S' AND BookID = :b"
                     " GROUP BY UPPER(BillNo1) HAVING count(*) > 1)",
                     {{":b", TValue{SaleBook()}}}),
              0)
        << "two bills of the book with one printed number";
    for (const auto& [id, b] : told) {
      bool found = false;
      Data().ForEachRow(
          "SELECT BillNo, BillNo1, Net, (SELECT count(*) FROM trn_SaleDetail WHERE ParentID = s.mainID)"
          " FROM trn_Sale s WHERE mainID = :id",
          {{":id", TValue{id}}}, [&](const auto&, const std::vector<TValue>& v) {
            found = true;
            EXPECT_EQ(ValueToInteger(v[0]), b.billNo) << "bill " << id;
            EXPECT_EQ(ValueToString(v[1]), b.billNo1) << "bill " << id;
            EXPECT_NEAR(ValueToDouble(v[2]), b.net, 0.005) << "bill " << id;
            EXPECT_EQ(ValueToInteger(v[3]), b.lines) << "bill " << id;
          });
      EXPECT_TRUE(found) << "bill " << id << " was reported saved and is not there";
      for (long long c : b.challans)
        EXPECT_EQ(ValueToString(Data().Scalar("SELECT LinkCode1 || ' ' || LinkCode2 FROM trn_DC WHERE mainID = :c",
                                              {{":c", TValue{c}}})),
                  "S " + std::to_string(id))
            << "challan " << c << " of bill " << id;
    }
  }
};

TEST_F(SoakFolder, APowerCutWhileSavingLosesNoSavedBillAndLeavesNoHalfBill) {
  const unsigned seed = NewSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::map<long long, TToldBill> told;
  int cutsAfterASave = 0;
  for (int cut = 0; cut < 50 && !HasFailure(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    {
      TSoakRun run(SaleArgs("PC-CUT", 0, seed + static_cast<unsigned>(cut)), Errors());
      ASSERT_TRUE(run.WaitFor("ready", 60s)) << run.Told() << test::ReadFile(Errors());
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 200));
      run.Kill();
      EXPECT_EQ(TroubleOf(run), "");
      const auto bills = ToldBills(run);
      if (!bills.empty()) ++cutsAfterASave;
      for (const auto& b : bills) told[b.mainID] = b;
    }
    // The last selection, written before every save, is whole or not there yet.
    const fs::path last = ProgramPath(dir.path(), "INI/PC-CUT_Last.Ini");
    if (fs::exists(last)) {
      EXPECT_EQ(TIniFile(last).ReadString("Sale", "Type", ""), "Debit");
    }
    OpenAsUsual();
    ExpectBillsWhole(told);
  }
  // The cuts fell while bills were being saved, not before the first.
  EXPECT_GT(cutsAfterASave, 10);
  // A cut between a commit and its report leaves a whole bill nobody was told
  // of: at most one for each cut.
  const long long stored = Number("SELECT count(*) FROM trn_Sale");
  EXPECT_GE(stored, static_cast<long long>(told.size()));
  EXPECT_LE(stored, static_cast<long long>(told.size()) + 50);
}

// Eight computers save into one book of the shared folder at once: every bill
// each told is stored whole, once, and the book's numbers follow one another
// without a gap or a number twice.
TEST_F(SoakFolder, EightComputersSavingIntoOneBookShareNoNumberAndLoseNoBill) {
  const unsigned seed = NewSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kComputers = 8, kBills = 500;
  std::map<long long, TToldBill> told;
  {
    std::vector<std::unique_ptr<TSoakRun>> runs;
    for (int i = 0; i < kComputers; ++i)
      runs.push_back(std::make_unique<TSoakRun>(SaleArgs("PC-" + std::to_string(i + 1), kBills, seed + i), Errors()));
    // All run to their end together; one writes while the others wait.
    std::vector<int> codes(kComputers, -2);
    std::vector<std::thread> finishing;
    for (int i = 0; i < kComputers; ++i) finishing.emplace_back([&, i] { codes[i] = runs[i]->Finish(240s); });
    for (auto& t : finishing) t.join();
    for (int i = 0; i < kComputers; ++i) {
      const TSoakRun& run = *runs[i];
      SCOPED_TRACE("PC-" + std::to_string(i + 1));
      EXPECT_EQ(codes[i], 0) << run.Told() << test::ReadFile(Errors());
      EXPECT_EQ(TroubleOf(run), "");
      EXPECT_EQ(run.Lines().empty() ? "" : run.Lines().back(), "done");
      const auto bills = ToldBills(run);
      EXPECT_EQ(bills.size(), static_cast<size_t>(kBills));
      for (const auto& bill : bills) {
        EXPECT_TRUE(told.emplace(bill.mainID, bill).second) << bill.mainID;
      }
      for (const auto& line : run.Lines()) {
        if (line.rfind("refused ", 0) == 0) {
          const bool known = line.find(kChallanBilledMeanwhile) != std::string::npos ||
                             line == std::string("refused ") + kDuplicateBillNo;
          EXPECT_TRUE(known) << line;
        }
      }
    }
  }
  OpenAsUsual();
  ExpectBillsWhole(told);
  // Every bill once, numbered one after another in the book.
  EXPECT_EQ(Number("SELECT count(*) FROM trn_Sale"), kComputers * kBills);
  EXPECT_EQ(Number("SELECT count(DISTINCT BillNo) FROM trn_Sale WHERE BookID = :b", {{":b", TValue{SaleBook()}}}),
            kComputers * kBills);
  EXPECT_EQ(Number("SELECT max(BillNo) FROM trn_Sale"), kComputers * kBills);
}

// ---- The data-file steps ---------------------------------------------------

// The whole content of a data file (definitions and rows), as a fingerprint.
size_t Fingerprint(TConnection& c) { return std::hash<std::string>{}(test::DatabaseDump(c)); }
std::set<std::string> Definitions(TConnection& c) {
  std::set<std::string> out;
  c.ForEachRow("SELECT type || ' ' || name || ': ' || IFNULL(sql, '') FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'",
               {}, [&](const auto&, const auto& v) { out.insert(ValueToString(v[0])); });
  return out;
}
// What one set of definitions has that the other has not, for the failure message.
std::string Difference(const std::set<std::string>& found, const std::set<std::string>& wanted) {
  std::string out;
  for (const auto& d : found)
    if (!wanted.count(d)) out += "extra   " + d + "\n";
  for (const auto& d : wanted)
    if (!found.count(d)) out += "missing " + d + "\n";
  return out;
}

class SoakYearOpening : public SoakFolder {
 protected:
  void SetUp() override {
    SoakFolder::SetUp();
    // What a new year's file made from the template holds after each step, run
    // here one step at a time (some steps read the year from the file's folder).
    const fs::path file = dir / "reference" / std::to_string(kNewYear) / "1.mdf";
    fs::create_directories(file.parent_path());
    fs::copy_file(dir / "Template.mdf", file);
    TConnection c(file);
    TSchemaContext context(c, dir.path(), QDate::currentDate());
    context.firmID = 1;
    context.file = file;
    after_[VersionKey(ReadSchemaVersion(c))] = Fingerprint(c);
    for (const auto& step : DataFileSteps()) {
      if (!VersionMatchesKey(ReadSchemaVersion(c), step.key)) continue;
      RunSchemaChain(context, {step});
      after_[VersionKey(ReadSchemaVersion(c))] = Fingerprint(c);
    }
    newest_ = VersionKey(ReadSchemaVersion(c));
    newestDefinitions_ = Definitions(c);
  }
  fs::path YearFile(int year) const { return FirmYearDataPath(dir.path(), year, 1); }

  // A year's file as a start finds it: intact, at a version it had after a
  // whole step and with exactly what it held then (kNewYear); at the newest
  // version with the newest definitions. Its version, or "" when the file is not there.
  std::string ExpectYearFileAtAStep(int year) {
    if (!fs::exists(YearFile(year))) return "";
    TConnection c;
    c.Open(YearFile(year), true);
    EXPECT_EQ(ValueToString(c.Scalar("PRAGMA integrity_check")), "ok");
    const std::string version = VersionKey(ReadSchemaVersion(c));
    if (version == newest_) {
      EXPECT_EQ(Difference(Definitions(c), newestDefinitions_), "");
    } else if (year == kNewYear) {
      const auto at = after_.find(version);
      if (at == after_.end()) ADD_FAILURE() << "version " << version << " is no step's";
      else EXPECT_EQ(Fingerprint(c), at->second) << "the file at " << version << " is not as that step left it";
    }
    return version;
  }

  std::map<std::string, size_t> after_;
  std::string newest_;
  std::set<std::string> newestDefinitions_;
};

TEST_F(SoakYearOpening, APowerCutDuringTheStepsLeavesTheLastWholeStepAndTheNextStartGoesOn) {
  const unsigned seed = NewSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::set<std::string> cutAt;
  // The moments follow the machine's speed: a cut after the opening was whole
  // narrows the window, one before the file was made widens it; past 30 cuts
  // the cutting goes on until the cuts have fallen among the steps.
  unsigned window = 300;
  for (int cut = 0; (cut < 30 || cutAt.size() < 5) && cut < 90 && !HasFailure(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    // Every other cut finds the year's file placed by an older release at the
    // template's version, whose steps run in the placed file; the others find
    // no file, which is made and brought through its steps under a working
    // name and placed whole.
    if (cut % 2 == 0 && !fs::exists(YearFile(kNewYear))) {
      fs::create_directories(YearFile(kNewYear).parent_path());
      fs::copy_file(dir / "Template.mdf", YearFile(kNewYear));
    }
    const bool made = !fs::exists(YearFile(kNewYear));
    {
      TSoakRun run(OpenArgs("PC-CUT", kNewYear), Errors());
      ASSERT_TRUE(run.WaitFor("opening", 60s)) << run.Told() << test::ReadFile(Errors());
      // The moment falls anywhere in the year's opening: the copy of the
      // template, the steps, the seeding, the first bill.
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % window));
      run.Kill();
      EXPECT_EQ(TroubleOf(run), "");
    }
    const std::string version = ExpectYearFileAtAStep(kNewYear);
    if (made) {
      EXPECT_TRUE(version.empty() || version == newest_) << "a new file placed at " << version;
    }
    if (!version.empty() && version != newest_) cutAt.insert(version);
    if (version == newest_) {
      fs::remove(YearFile(kNewYear));  // made whole: start the year again
      window = std::max(20u, window * 3 / 4);
    } else if (version.empty()) {
      window = std::min(3000u, window * 5 / 4);
    }
  }
  EXPECT_GE(cutAt.size(), 5u) << "the cuts did not fall among the steps";
  // The next start goes on from where the last one was cut and completes.
  TSoakRun last(OpenArgs("PC-CUT", kNewYear), Errors());
  EXPECT_EQ(last.Finish(120s), 0) << last.Told() << test::ReadFile(Errors());
  EXPECT_EQ(ExpectYearFileAtAStep(kNewYear), newest_);
  OpenAsUsual(kNewYear);
  std::map<long long, TToldBill> told;
  for (const auto& b : ToldBills(last)) told[b.mainID] = b;
  EXPECT_EQ(told.size(), 1u);
  ExpectBillsWhole(told);
}

TEST_F(SoakYearOpening, TwoComputersOpeningANewYearAtOnceBothWorkInTheOneFile) {
  for (int year : {kNewYear, kNewYear + 1}) {
    SCOPED_TRACE("year " + std::to_string(year));
    std::map<long long, TToldBill> told;
    {
      TSoakRun a(OpenArgs("PC-A", year), Errors());
      TSoakRun b(OpenArgs("PC-B", year), Errors());
      std::thread finishA([&] { EXPECT_EQ(a.Finish(180s), 0) << a.Told() << test::ReadFile(Errors()); });
      EXPECT_EQ(b.Finish(180s), 0) << b.Told() << test::ReadFile(Errors());
      finishA.join();
      for (TSoakRun* run : {&a, &b}) {
        EXPECT_EQ(TroubleOf(*run), "");
        const auto bills = ToldBills(*run);
        EXPECT_EQ(bills.size(), 1u);
        for (const auto& bill : bills) told[bill.mainID] = bill;
      }
    }
    EXPECT_EQ(ExpectYearFileAtAStep(year), newest_);
    OpenAsUsual(year);
    // Both bills went into the file the folder holds, none into a file replaced under it.
    EXPECT_EQ(told.size(), 2u);
    ExpectBillsWhole(told);
    EXPECT_EQ(Number("SELECT count(*) FROM (SELECT 1 FROM mst_Book WHERE FirmID = 1 GROUP BY HeadCode HAVING count(*) > 1)"),
              0)
        << "the firm's books made twice";
  }
}

// A restore killed at any moment leaves the year's file whole, either as it
// was or as the archive holds it, and the system file without a trace; the
// next restore goes through.
TEST_F(SoakFolder, APowerCutDuringARestoreLeavesTheOldFileOrTheRestoredOne) {
  const unsigned seed = NewSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  OpenAsUsual();  // the firm's settings rows made, as every run's opening makes them
  const TBackupResult archive =
      MakeSingleFirmBackup(dir.path(), Data(), {1, 2024, 2025, "Shree Traders"}, dir / "Backup", QDate::currentDate());
  ASSERT_TRUE(archive.done) << archive.error;
  size_t restored = 0;
  {
    // The archive's file as the restore leaves it: every row the firm's.
    const fs::path expected = dir / "expected.mdf";
    Data().CopyTo(expected);
    TConnection c(expected);
    std::vector<std::string> tables;
    c.ForEachRow("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite%'", {},
                 [&](const auto&, const auto& v) { tables.push_back(ValueToString(v[0])); });
    for (const auto& t : tables)
      for (const auto& column : c.ColumnNames(t))
        if (column == "FirmID") c.Execute("UPDATE \"" + t + "\" SET FirmID = 1");
    restored = Fingerprint(c);
  }
  Data().Execute("INSERT INTO trn_DC (BillNo1, LinkCode1, LinkCode2) VALUES ('DC-AFTER', '', 0)");
  const size_t old = Fingerprint(Data());
  const std::string system = test::DatabaseDump(System());
  const fs::path file = FirmYearDataPath(dir.path(), 2024, 1);
  const fs::path oldCopy = dir / "old.mdf";
  TearDown();
  fs::copy_file(file, oldCopy);
  const std::vector<std::string> args = {"restore", dir.path().string(), "PC-CUT", "2024", archive.archive.string()};

  int asBefore = 0, asRestored = 0;
  unsigned window = 300;
  for (int cut = 0; (cut < 20 || asBefore < 3 || asRestored < 3) && cut < 80 && !HasFailure(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    {
      TSoakRun run(args, Errors());
      ASSERT_TRUE(run.WaitFor("ready", 60s)) << run.Told() << test::ReadFile(Errors());
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % window));
      run.Kill();
      EXPECT_EQ(TroubleOf(run), "");
    }
    TConnection year;
    year.Open(file, true);
    EXPECT_EQ(ValueToString(year.Scalar("PRAGMA integrity_check")), "ok");
    const size_t now = Fingerprint(year);
    year.Close();
    TConnection systemFile;
    systemFile.Open(dir / "TarnBilling.mdf", true);
    EXPECT_EQ(test::DatabaseDump(systemFile), system);
    if (now == restored) {
      ++asRestored;
      fs::copy_file(oldCopy, file, fs::copy_options::overwrite_existing);  // and again from the old file
      window = std::max(20u, window * 3 / 4);
    } else {
      EXPECT_EQ(now, old) << "the year's file is neither the old nor the restored one";
      ++asBefore;
      window = std::min(5000u, window * 5 / 4);
    }
  }
  EXPECT_GE(asBefore, 3);
  EXPECT_GE(asRestored, 3);
  TSoakRun last(args, Errors());
  EXPECT_EQ(last.Finish(120s), 0) << last.Told() << test::ReadFile(Errors());
  EXPECT_EQ(TroubleOf(last), "");
  OpenAsUsual();
  EXPECT_EQ(Fingerprint(Data()), restored);
}

// ---- The first start -------------------------------------------------------

// A power cut during the first start on an empty folder: a database file under
// its own name is whole, the system file is there at the newest version or not
// at all, and the next start makes what is missing and completes.
TEST(SoakFirstStart, APowerCutDuringTheFirstStartLeavesNoHalfFile) {
  const unsigned seed = NewSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const QDate today = QDate::currentDate();
  const std::string year = std::to_string(today.month() >= 4 ? today.year() : today.year() - 1);
  const std::string newest = VersionKey(SystemFileSteps().back().next);
  // A file opened as a start opens it, checked whole; the system and year files' version.
  auto whole = [](const fs::path& file, TConnection& c) {
    c.Open(file, true);
    EXPECT_EQ(ValueToString(c.Scalar("PRAGMA integrity_check")), "ok") << file;
  };
  auto version = [&](const fs::path& file) {
    TConnection c;
    whole(file, c);
    return VersionKey(ReadSchemaVersion(c));
  };
  int without = 0, with = 0;
  // The moments follow the machine's speed, as for the year's opening.
  unsigned window = 3000;
  for (int cut = 0; (cut < 6 || without < 2 || with < 2) && cut < 24 && !HasFailure(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    test::TScratchDir folder;
    const std::vector<std::string> args = {"open", folder.path().string(), "PC-CUT", year};
    {
      TSoakRun run(args, folder / "soak-errors.txt");
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % window));
      run.Kill();
      EXPECT_EQ(TroubleOf(run), "");
    }
    const fs::path system = ProgramPath(folder.path(), "TarnBilling.mdf");
    if (fs::exists(system)) {
      EXPECT_EQ(version(system), newest);
      ++with;
      window = std::max(200u, window * 3 / 4);
    } else {
      ++without;
      window = std::min(8000u, window * 5 / 4);
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      if (entry.path().extension() == ".mdf") {
        TConnection c;
        whole(entry.path(), c);
      }
    TSoakRun next(args, folder / "soak-errors.txt");
    EXPECT_EQ(next.Finish(120s), 0) << next.Told() << test::ReadFile(folder / "soak-errors.txt");
    EXPECT_EQ(TroubleOf(next), "");
    EXPECT_EQ(version(system), newest);
    EXPECT_EQ(version(FirmYearDataPath(folder.path(), std::stoi(year), 1)),
              VersionKey(DataFileSteps().back().next));
  }
  EXPECT_GE(without, 2) << "no cut fell before the system file was placed";
  EXPECT_GE(with, 2) << "no cut fell after the system file was placed";
}

}  // namespace
}  // namespace tarn
