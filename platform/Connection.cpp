#include "platform/Connection.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/CheckAlongside.h"
#include "platform/DataSet.h"
#include "platform/FileCheckMemo.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SqliteMemory.h"
#include "platform/SystemInfo.h"

// Older system headers lack it; a system without it refuses it, and the read ahead is asked of the system instead.
#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

namespace tarn {

const char* const kDatabaseBusy = "The data is in use on another computer. Nothing has been saved; please try again.";
const char* const kTransactionAbandoned = "Nothing has been saved; please try again.";

namespace {

// Every open connection of the program, to tell whether it holds a lock.
std::mutex openMutex;
std::vector<TConnection*>& OpenConnections() {
  static std::vector<TConnection*> open;
  return open;
}

// A lock held elsewhere beyond the busy timeout: the user gets plain words,
// not the engine's "database is locked".
bool IsBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

bool StartsWithRollback(const std::string& sql) {
  size_t i = sql.find_first_not_of(" \t\r\n");
  static constexpr std::string_view word = "ROLLBACK";
  if (i == std::string::npos || sql.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k]) return false;
  return true;
}

}  // namespace

std::string FileFaultText(TFileFault fault, const std::filesystem::path& file, const std::string& title,
                          const std::string& detail) {
  const std::string named = (title.empty() ? std::string("The database file") : title) + " " + file.string();
  const std::string unchanged = " Nothing has been changed in it.";
  switch (fault) {
    case TFileFault::NotADatabase:
      return named + " cannot be read: it is not a database file (it is damaged, or another program wrote over it)." +
             unchanged;
    case TFileFault::Damaged:
      return named + " is damaged: parts of it cannot be read (" + detail + ")." + unchanged;
    case TFileFault::ReadOnly:
      return named + " cannot be written: the file is read-only." + unchanged +
             " Allow writing to the file and try again.";
    case TFileFault::FolderReadOnly:
      return named + " cannot be written: its folder " + file.parent_path().string() +
             " does not allow new files (" + detail + "), and every change is first noted in a file beside it." +
             unchanged + " Allow writing to the folder and try again.";
    case TFileFault::DiskFull:
      return named + " cannot be written: its disk is full." + unchanged + " Make room on the disk and try again.";
    case TFileFault::MissingTable:
      return named + " is not a Tarn-Billing file of its kind: its table " + detail + " is missing." + unchanged;
  }
  return named + ": " + detail;
}

EDatabaseFileFault::EDatabaseFileFault(TFileFault kind, const std::filesystem::path& path, const std::string& title,
                                       const std::string& detail)
    : EDatabaseError(FileFaultText(kind, path, title, detail)), fault(kind), file(path) {}

void ReadSqliteColumn(sqlite3_stmt* stmt, int i, TValue& into) {
  // The value is taken once: each call of the statement's column functions
  // costs as much as the value's own reading.
  sqlite3_value* v = sqlite3_column_value(stmt, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: into = static_cast<long long>(sqlite3_value_int64(v)); return;
    case SQLITE_FLOAT: into = sqlite3_value_double(v); return;
    case SQLITE_NULL: into = TValue{}; return;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      const auto size = text ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0;
      // A text in the place of the last row's text reuses its storage.
      if (auto* kept = std::get_if<std::string>(&into))
        kept->assign(text ? text : "", size);
      else
        into = std::string(text ? text : "", size);
    }
  }
}

TValue SqliteColumnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_NULL: return TValue{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
    }
  }
}

int BindSqliteValue(sqlite3_stmt* stmt, int index, const TValue& value, bool copyText) {
  if (auto* i = std::get_if<long long>(&value)) return sqlite3_bind_int64(stmt, index, *i);
  if (auto* d = std::get_if<double>(&value)) return sqlite3_bind_double(stmt, index, *d);
  if (auto* s = std::get_if<std::string>(&value))
    return sqlite3_bind_text(stmt, index, s->c_str(), static_cast<int>(s->size()),
                             copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
  return sqlite3_bind_null(stmt, index);
}

TConnection::~TConnection() { Close(); }

void TConnection::Check(int rc, const std::string& context) const {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  Fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), context);
}

namespace {

// The faults of the file itself among SQLite's codes.
std::optional<TFileFault> FileFaultOf(int rc) {
  switch (rc) {
    case SQLITE_NOTADB: return TFileFault::NotADatabase;
    case SQLITE_CORRUPT: return TFileFault::Damaged;
    case SQLITE_READONLY: return TFileFault::ReadOnly;
    case SQLITE_FULL: return TFileFault::DiskFull;
    default: return std::nullopt;
  }
}

// The text of the fault Fail raises for SQLite's code and message.
std::string FaultText(int rc, const std::filesystem::path& file, const std::string& title, const std::string& message) {
  if (IsBusy(rc)) return kDatabaseBusy;
  const std::optional<TFileFault> fault = FileFaultOf(rc);
  return fault ? FileFaultText(*fault, file, title, message) : message;
}

}  // namespace

void TConnection::Fail(int rc, const std::string& message, const std::string& context) const {
  if (IsBusy(rc)) throw EDatabaseBusy(kDatabaseBusy);
  // The engine's bare words do not say which file: these faults are of the file itself.
  if (const std::optional<TFileFault> fault = FileFaultOf(rc)) throw EDatabaseFileFault(*fault, file_, title_, message);
  throw EDatabaseError(context.empty() ? message : context + ": " + message);
}

void TConnection::Open(const std::filesystem::path& file, bool mustExist) {
  Close();
  title_.clear();
  OpenFile(file, mustExist);
}

void TConnection::OpenChecked(const std::filesystem::path& file, const TFileKind& kind) {
  Close();
  title_ = kind.title;  // the open's own faults are named too
  OpenFile(file, true);
  try {
    CheckFile(kind);
  } catch (...) {
    Close();
    throw;
  }
}

bool TConnection::ReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void TConnection::CheckFile(const TFileKind& kind, bool thorough) {
  if (!db_) throw EDatabaseError("Connection not open");
  title_ = kind.title;
  if (kind.written) {
    if (ReadOnly()) throw EDatabaseFileFault(TFileFault::ReadOnly, file_, title_, "");
    if (const std::string refusal = FolderWriteRefusal(file_.parent_path()); !refusal.empty())
      throw EDatabaseFileFault(TFileFault::FolderReadOnly, file_, title_, refusal);
  }
  // Reading every page finds a damaged one now, before any change is made. A
  // file of a kind that remembers its check is read through only when it was
  // changed since its last whole check (or that check is a day old); the stamp
  // and the check are taken under one read lock, so that no other computer
  // commits between them. Either way the work that follows an open reads much
  // of the file: the system reads it ahead first.
  // A file of a kind that checks alongside is read through on a connection of
  // its own while the work goes on, the file's writes held until it passed.
  ReadAhead();
  if (!kind.remembersCheck || thorough || InTransaction()) {
    CheckEveryPage(thorough);
  } else {
    Reading([&] {
      Scalar("SELECT count(*) FROM sqlite_master");  // takes the read lock (and undoes a cut-off commit)
      const auto stamp = StampOfOpenFile(db_, file_);
      if (stamp && CheckRemembered(file_, *stamp)) return;
      if (kind.checksAlongside) {
        StartCheckAlongside();
        return;
      }
      CheckEveryPage(false);
      if (stamp) RememberCheck(file_, *stamp);
    });
  }
  if (!kind.table.empty() && !TableExists(kind.table))
    throw EDatabaseFileFault(TFileFault::MissingTable, file_, title_, kind.table);
}

void TConnection::SetDamageFound(std::function<void(const std::string&)> damageFound) {
  damageFound_ = std::move(damageFound);
}

void TConnection::StartCheckAlongside() {
  alongside_.reset();
  std::function<void(int)> failed;
  if (damageFound_)
    failed = [file = file_, title = title_, told = damageFound_](int rc) { told(FaultText(rc, file, title, sqlite3_errstr(rc))); };
  alongside_ = std::make_shared<TCheckAlongside>(file_, std::move(failed));
}

void TConnection::CheckEveryPage(bool thorough) {
  std::string verdict;
  ForEachRow(thorough ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", {},
             [&](const auto&, const auto& values) { verdict = ValueToString(values[0]); });
  if (verdict != "ok") throw EDatabaseFileFault(TFileFault::Damaged, file_, title_, "database disk image is malformed");
}

void TConnection::ReadAhead() {
  // The system reads the file in one sweep, where the check visits its pages
  // in the order of their trees and a lookup one page at a time; over a network
  // share that would only fetch the file twice, and a file far larger than what
  // is read soon is read ahead only in part. The sweep runs on a thread of its
  // own through a mapping of the file, while the open and the work after it go
  // on; asked of the system alone (posix_fadvise), the sweep came in pieces
  // between the reads of the work, which then waited the longer. The mapping
  // takes a handle of the file of its own, and closing it lets go of every
  // lock this program holds on the file: it is closed at once, and only while
  // no connection of the program has it open but this one, outside a
  // transaction (a new connection cannot lock the file before it is listed,
  // which waits for the list's lock held here). A mapping holds no lock.
  constexpr off_t kReadAheadBytes = off_t{512} << 20;
  // A file this small is read in the open itself.
  constexpr off_t kReadInOpen = off_t{4} << 20;
  EndReadAhead();
  if (InTransaction() || DriveKindOf(file_.parent_path()) == TDriveKind::Network) return;
  // A check still reading the file beside the work holds a lock of its own on it.
  if (alongside_ && alongside_->Verdict() == TCheckAlongside::TVerdict::Running) return;
  std::lock_guard lock(openMutex);
  std::error_code ec;
  for (const TConnection* other : OpenConnections())
    if (other != this && other->db_ && std::filesystem::equivalent(other->file_, file_, ec)) return;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  const off_t size = ::fstat(fd, &st) == 0 ? std::min<off_t>(st.st_size, kReadAheadBytes) : 0;
  void* map = size > 0 ? ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  // Reading a mapping's pages fails, rather than stopping the program, where
  // the file has become shorter; a system without that reads ahead as asked.
  const long page = ::sysconf(_SC_PAGESIZE);
  const bool swept = map != MAP_FAILED && ::madvise(map, static_cast<size_t>(std::min<off_t>(size, page)),
                                                    MADV_POPULATE_READ) == 0;
  if (!swept) ::posix_fadvise(fd, 0, kReadAheadBytes, POSIX_FADV_WILLNEED);
  ::close(fd);
  if (!swept) {
    if (map != MAP_FAILED) ::munmap(map, static_cast<size_t>(size));
    return;
  }
  auto sweep = [map, length = static_cast<size_t>(size)] {
    ::madvise(map, length, MADV_POPULATE_READ);
    ::munmap(map, length);
  };
  if (size <= kReadInOpen) sweep();
  else readAhead_ = std::thread(sweep);
}

void TConnection::EndReadAhead() {
  if (readAhead_.joinable()) readAhead_.join();
}

void TConnection::OpenFile(const std::filesystem::path& file, bool mustExist) {
  // The library's own bookkeeping of every allocation takes a lock on each
  // one; nothing here reads those figures. It can only be turned off before
  // the library starts, so a later call changes nothing and is harmless.
  static const bool noMemoryStatus = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  (void)noMemoryStatus;
  // Likewise the library's large blocks, kept between its statements.
  static const bool memoryKept = InstallSqliteMemory();
  (void)memoryKept;
  InstallWriteGate();
  // A connection is used by one thread at a time (each thread that works on
  // a file opens its own), so it needs no lock of its own around every call.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mustExist ? 0 : SQLITE_OPEN_CREATE);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + file.string() + ": " + message);
  }
  db_ = db;
  file_ = file;
  {
    std::lock_guard lock(openMutex);
    OpenConnections().push_back(this);
  }
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  try {
    ExecSQL("PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-" +
            std::to_string(kPageCacheKiB) + "; PRAGMA mmap_size=" + std::to_string(kMemoryMapBytes) + ";");
    RegisterJetFunctions(db_);
  } catch (...) {
    Close();
    throw;
  }
}

void TConnection::SetBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

void TConnection::SetUnsharedWrites(bool on) {
  ExecSQL(on ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;"
             : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
}

void TConnection::Close() {
  alongside_.reset();  // a check that still runs ends unremembered
  EndReadAhead();
  FinalizeIdle();
  if (!db_) return;
  {
    std::lock_guard lock(openMutex);
    auto& open = OpenConnections();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  abandoned_ = false;
}

void TConnection::StandForAnotherComputer() { anotherComputer_ = true; }

void TConnection::OpenWhenNeeded(std::function<void(TConnection&)> open) { openWhenNeeded_ = std::move(open); }

void TConnection::OpenIfWanted() {
  if (db_ || !openWhenNeeded_ || openingWhenNeeded_) return;
  openingWhenNeeded_ = true;
  try {
    const auto open = openWhenNeeded_;
    open(*this);
  } catch (...) {
    openingWhenNeeded_ = false;
    throw;
  }
  openingWhenNeeded_ = false;
}

void TConnection::RefuseWhenAbandoned() const {
  if (abandoned_) throw EDatabaseError(kTransactionAbandoned);
}

bool WriteTransactionOpen() {
  std::lock_guard lock(openMutex);
  for (TConnection* c : OpenConnections())
    if (!c->anotherComputer_ && sqlite3_txn_state(c->db_, nullptr) == SQLITE_TXN_WRITE) return true;
  return false;
}

void AbandonOpenTransactions() {
  std::lock_guard lock(openMutex);
  for (TConnection* c : OpenConnections()) {
    if (c->anotherComputer_ || sqlite3_get_autocommit(c->db_)) continue;
    sqlite3_exec(c->db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The work goes on after the box: what it writes must not stay either.
    if (c->inHelper_) c->abandoned_ = true;
  }
}

void TConnection::FinalizeIdle() {
  for (auto& [sql, statements] : idle_)
    for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  idle_.clear();
  idleCount_ = 0;
}

void TConnection::MoveSchemaVersion() {
  const TValue stored = Scalar("PRAGMA schema_version");
  const long long* version = std::get_if<long long>(&stored);
  if (!version) throw EDatabaseError("The schema's version of " + file_.string() + " cannot be read");
  ExecSQL("PRAGMA schema_version=" + std::to_string(*version + 1));
}

void TConnection::OweSchemaVersion(std::function<void()> check) {
  if (!InTransaction()) {
    MoveSchemaVersion();
    check();
    return;
  }
  owedSchemaChecks_.push_back(std::move(check));
  schemaRewritten_ = true;
}

void TConnection::SettleSchemaVersion() {
  if (schemaRewritten_ && !InTransaction()) schemaRewritten_ = false;  // its transaction has ended
  if (owedSchemaChecks_.empty() || storedSchemaWork_ > 0) return;
  std::vector<std::function<void()>> checks;
  checks.swap(owedSchemaChecks_);
  // The transaction ended without the move: it was rolled back, the definitions with it.
  if (!InTransaction()) return;
  MoveSchemaVersion();
  for (const std::function<void()>& check : checks) check();
}

sqlite3_stmt* TConnection::TakeStatement(const std::string& sql) {
  OpenIfWanted();
  if (!db_) throw EDatabaseError("Connection not open");
  RefuseWhenAbandoned();
  SettleSchemaVersion();
  if (auto kept = idle_.find(sql); kept != idle_.end() && !kept->second.empty()) {
    sqlite3_stmt* stmt = kept->second.back();
    kept->second.pop_back();
    --idleCount_;
    return stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    Check(rc);
  }
  return stmt;
}

void TConnection::GiveBack(const std::string& sql, sqlite3_stmt* stmt) {
  if (!stmt) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // A statement of a file closed while it ran is not this connection's any more.
  if (!db_ || sqlite3_db_handle(stmt) != db_ || idleCount_ >= kIdleStatements) {
    sqlite3_finalize(stmt);
    return;
  }
  idle_[sql].push_back(stmt);
  ++idleCount_;
}

TStatementLease::TStatementLease(TConnection& connection, const std::string& sql)
    : connection_(connection), sql_(sql), stmt_(connection.TakeStatement(sql)) {}

TStatementLease::~TStatementLease() { connection_.GiveBack(sql_, stmt_); }

void TConnection::ExecSQL(const std::string& sql) {
  OpenIfWanted();
  if (!db_) throw EDatabaseError("Connection not open");
  RefuseWhenAbandoned();
  // A rollback needs no schema, and must not fail for one.
  const bool rollback = StartsWithRollback(sql);
  if (!rollback) SettleSchemaVersion();
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    Fail(rc, message);
  }
  // A rollback to a savepoint takes back a move of the schema's version made
  // after it, while definitions rewritten before it stay: the move is owed again.
  if (rollback && schemaRewritten_ && InTransaction()) owedSchemaChecks_.push_back([] {});
}

void TConnection::Bind(sqlite3_stmt* stmt, const TParams& params) {
  for (const auto& [name, value] : params) {
    std::string key = name.empty() || name[0] == ':' || name[0] == '@' || name[0] == '$' ? name : ":" + name;
    int index = sqlite3_bind_parameter_index(stmt, key.c_str());
    if (index == 0) continue;  // a parameter this statement does not use
    Check(BindSqliteValue(stmt, index, value));
  }
}

int TConnection::Execute(const std::string& sql, const TParams& params) {
  TStatementLease s(*this, sql);
  Bind(s.get(), params);
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
  }
  Check(rc);
  return sqlite3_changes(db_);
}

TValue TConnection::Scalar(const std::string& sql, const TParams& params) {
  TStatementLease s(*this, sql);
  Bind(s.get(), params);
  int rc = sqlite3_step(s.get());
  Check(rc);
  if (rc != SQLITE_ROW || sqlite3_column_count(s.get()) == 0) return TValue{};
  return SqliteColumnValue(s.get(), 0);
}

long long TConnection::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

void TConnection::ForEachRow(
    const std::string& sql, const TParams& params,
    const std::function<void(const std::vector<std::string>&, const std::vector<TValue>&)>& row) {
  TStatementLease s(*this, sql);
  Bind(s.get(), params);
  sqlite3_stmt* stmt = s.get();
  // The columns are read after the first step: a kept statement whose table
  // changed is prepared anew by it.
  int rc = sqlite3_step(stmt);
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(stmt, i));
  std::vector<TValue> values(static_cast<size_t>(columns));
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    for (int i = 0; i < columns; ++i) ReadSqliteColumn(stmt, i, values[static_cast<size_t>(i)]);
    row(names, values);
  }
  Check(rc);
}

void TConnection::ForEachRowView(const std::string& sql, const TParams& params,
                                 const std::function<void(const TRowView&)>& row) {
  TStatementLease s(*this, sql);
  Bind(s.get(), params);
  const TRowView view(s.get());
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) row(view);
  Check(rc);
}

bool TRowView::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

double TRowView::Double(int column) const { return sqlite3_column_double(stmt_, column); }

bool TRowView::IsText(int column) const {
  const int type = sqlite3_column_type(stmt_, column);
  return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

bool TRowView::IsBlob(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_BLOB; }

// The reads below take the column's value once: each call of the statement's
// column functions costs as much as the value's own reading.
double TRowView::Number(int column) const {
  sqlite3_value* v = sqlite3_column_value(stmt_, column);
  switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER: return sqlite3_value_double(v);
    case SQLITE_NULL: return 0;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return ValueToDouble(TValue{std::string(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(v)))});
    }
  }
}

long long TRowView::Whole(int column) const {
  sqlite3_value* v = sqlite3_column_value(stmt_, column);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_FLOAT: return static_cast<long long>(sqlite3_value_double(v));
    case SQLITE_NULL: return 0;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return ValueToInteger(TValue{std::string(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(v)))});
    }
  }
}

void TRowView::Read(int column, TValue& into) const { ReadSqliteColumn(stmt_, column, into); }

int TRowView::ColumnCount() const { return sqlite3_column_count(stmt_); }

const char* TRowView::ColumnName(int column) const { return sqlite3_column_name(stmt_, column); }

long long TRowView::Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view TRowView::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string_view();
}

bool TConnection::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void TConnection::Reading(const std::function<void()>& work) {
  if (InTransaction()) {
    work();
    return;
  }
  ExecSQL("BEGIN DEFERRED");
  try {
    work();
  } catch (...) {
    if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Ended already where an error box let go of every open transaction.
  if (InTransaction()) ExecSQL("COMMIT");
}

void TConnection::InTransaction(const std::function<void()>& work) {
  if (InTransaction()) {  // nested: part of the transaction already running
    work();
    return;
  }
  ExecSQL("BEGIN IMMEDIATE");
  inHelper_ = true;
  try {
    work();
    ExecSQL("COMMIT");
  } catch (const ERefusal& refusal) {
    EndFailedTransaction();
    // Told once no lock of the program is held: an outer transaction of
    // another connection tells it when it has been rolled back too.
    if (WriteTransactionOpen()) throw;
    refusal.Show();
    throw EAbort();
  } catch (...) {
    EndFailedTransaction();
    throw;
  }
  inHelper_ = false;
}

void TConnection::EndFailedTransaction() {
  if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inHelper_ = false;
  abandoned_ = false;
}

bool TConnection::TableExists(const std::string& table) {
  TStoredSchemaWork storedText(*this);
  TValue v = Scalar("SELECT count(*) FROM sqlite_schema WHERE type='table' AND name=:n COLLATE NOCASE",
                    {{":n", table}});
  return std::get<long long>(v) > 0;
}

std::vector<std::string> TConnection::ColumnNames(const std::string& table) {
  std::vector<std::string> names;
  ForEachRow("SELECT name FROM pragma_table_info(:t)", {{":t", table}},
             [&](const auto&, const auto& values) { names.push_back(ValueToString(values[0])); });
  return names;
}

std::vector<std::string> TConnection::ResultColumns(const std::string& sql) {
  if (!db_) throw EDatabaseError("Connection not open");
  // Prepared afresh, so that a table changed since a kept statement was made gives its columns of now.
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    Fail(rc, sqlite3_errmsg(db_));
  }
  std::vector<std::string> names;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) names.emplace_back(sqlite3_column_name(stmt, i));
  sqlite3_finalize(stmt);
  return names;
}

void TConnection::CopyTo(const std::filesystem::path& target) {
  if (!db_) throw EDatabaseError("Connection not open");
  // A fault of this file is told as this file's, before the copy could blame the target.
  Scalar("SELECT count(*) FROM sqlite_schema");
  sqlite3* dest = nullptr;
  if (sqlite3_open_v2(target.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string message = dest ? sqlite3_errmsg(dest) : "cannot open";
    sqlite3_close(dest);
    throw EDatabaseError("Cannot write " + target.string() + ": " + message);
  }
  // A target that another connection holds is waited for as every statement waits.
  sqlite3_busy_timeout(dest, busyTimeoutMs_);
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
  int rc = SQLITE_ERROR;
  if (backup) {
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  std::string message = sqlite3_errmsg(dest);
  sqlite3_close(dest);
  if (IsBusy(rc)) throw EDatabaseBusy(kDatabaseBusy);
  // The target's own faults: a file there that is no database, or that may not be written.
  if (rc == SQLITE_NOTADB) throw EDatabaseFileFault(TFileFault::NotADatabase, target, "", message);
  if (rc == SQLITE_READONLY) throw EDatabaseFileFault(TFileFault::ReadOnly, target, "", message);
  if (rc == SQLITE_FULL) throw EDatabaseFileFault(TFileFault::DiskFull, target, "", message);
  if (rc != SQLITE_DONE) throw EDatabaseError("Cannot copy the database to " + target.string() + ": " + message);
}

void TConnection::VacuumInto(const std::filesystem::path& target) {
  Execute("VACUUM INTO :target", {{":target", target.string()}});
}

}  // namespace tarn
