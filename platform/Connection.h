#pragma once
// A connection to one database file. Every open switches on foreign keys (line
// tables cascade from their headers), sets a busy timeout (the program folder
// may be shared by several computers), keeps the rollback journal (WAL does
// not work on network folders) and sizes the page cache and the memory-mapped
// reads for a year's file of tens of megabytes. Each statement text is
// prepared once per connection and kept for its next run. Errors come as EDatabaseError with SQLite's text,
// except a file that stays locked by another computer beyond the busy timeout:
// that comes as EDatabaseBusy with kDatabaseBusy, the words the user sees.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/DataSet.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarn {

using TParams = std::map<std::string, TValue>;  // ":Name" or "Name" -> value

// "The data is in use on another computer. Nothing has been saved; please try again."
extern const char* const kDatabaseBusy;
// How long a connection waits for a lock another computer holds, by default.
constexpr int kDefaultBusyTimeoutMs = 10000;
// The page cache of each connection, in KiB, taken only as pages are read,
// and how much of the file its reads map into memory, in bytes: none, as the
// files are shared over network folders, where computers share no buffer
// cache and a mapped page may not show another computer's write.
constexpr int kPageCacheKiB = 64 * 1024;
constexpr long long kMemoryMapBytes = 0;
// How many prepared statements a connection keeps idle for their next run;
// beyond them a statement is finalized after its run.
constexpr size_t kIdleStatements = 256;
// "Nothing has been saved; please try again."
extern const char* const kTransactionAbandoned;

// Whether this program holds a write transaction on any of its connections:
// the file's write lock, which every other computer on the folder waits for.
bool WriteTransactionOpen();
// Rolls back every transaction this program holds, so that no lock stays held
// while the user reads a box. A connection whose transaction runs in
// InTransaction then refuses every statement until that InTransaction ends,
// which fails with kTransactionAbandoned: nothing of the work is kept, neither
// what came before the rollback nor what would follow it.
void AbandonOpenTransactions();

// A result column as a stored value, and a value bound to a statement's parameter.
TValue SqliteColumnValue(sqlite3_stmt* stmt, int column);
// The column into a value kept from the last row (a text reuses its storage).
void ReadSqliteColumn(sqlite3_stmt* stmt, int column, TValue& into);
// copyText false: the text stays the caller's, who keeps it until the step is
// over and binds anew before the next.
int BindSqliteValue(sqlite3_stmt* stmt, int index, const TValue& value, bool copyText = true);

// A kind of database file the program keeps, as its messages name it.
struct TFileKind {
  std::string title;    // "The system file"
  std::string table;    // a table every file of the kind has
  bool written = true;  // the program writes into it
  // Large files opened often: a whole check that passed is remembered beside
  // the file, and the file is read through again only once it changed.
  bool remembersCheck = false;
  // Of such a file, the check of a file changed since runs beside the work
  // (TCheckAlongside): the open does not wait for it, every write to the file
  // does, and a file found damaged takes no write.
  bool checksAlongside = false;
};

// The text of a fault of a database file: which file, what is wrong, and that
// nothing was changed in it.
std::string FileFaultText(TFileFault fault, const std::filesystem::path& file, const std::string& title,
                          const std::string& detail);

class TConnection;
class TCheckAlongside;

// A row of a running statement as the engine holds it, for readers of many
// rows that take a few values of each: nothing is copied but what is asked
// for. Valid only while the callback it is handed to runs.
class TRowView {
 public:
  explicit TRowView(sqlite3_stmt* stmt) : stmt_(stmt) {}
  bool IsNull(int column) const;
  // The value as a number, as the engine reads one: an empty value is 0.
  double Double(int column) const;
  long long Integer(int column) const;
  // The value's text; empty for an empty value.
  std::string_view Text(int column) const;
  // Whether the value is stored as a text (or blob), which a number is read from.
  bool IsText(int column) const;
  // Whether the value is stored as a blob, which a kept value does not hold as such.
  bool IsBlob(int column) const;
  // The value as ValueToDouble and ValueToInteger read it: a text that is no
  // number, and an empty value, are 0.
  double Number(int column) const;
  long long Whole(int column) const;
  // The value into a kept one, whose text storage it reuses.
  void Read(int column, TValue& into) const;
  int ColumnCount() const;
  const char* ColumnName(int column) const;

 private:
  sqlite3_stmt* stmt_;
};

// A statement of the connection lent for one run: taken from those it keeps
// for the text, or prepared; given back reset and unbound when the lease ends.
// A text that does not prepare raises EDatabaseError with the engine's message.
class TStatementLease {
 public:
  TStatementLease(TConnection& connection, const std::string& sql);
  ~TStatementLease();
  TStatementLease(const TStatementLease&) = delete;
  TStatementLease& operator=(const TStatementLease&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  TConnection& connection_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

class TConnection {
 public:
  TConnection() = default;
  explicit TConnection(const std::filesystem::path& file) { Open(file); }
  ~TConnection();
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  // Opens the file (made when missing unless mustExist); re-pointing an open
  // connection closes the old file first.
  void Open(const std::filesystem::path& file, bool mustExist = false);
  // Opens an existing file of a known kind and checks it before anything is
  // written to it (CheckFile); a file that fails is left closed. Later faults
  // of the file name it by the kind's title.
  void OpenChecked(const std::filesystem::path& file, const TFileKind& kind);
  // Raises EDatabaseFileFault when the open file is not whole (SQLite's quick
  // check, or with thorough its full integrity check), lacks the kind's table,
  // or is to be written and cannot be. Reads only (but for the memo of a
  // passed check beside a file of a kind that remembers it); from now on the
  // file's faults name it by the kind's title. Of a kind that checks alongside,
  // the quick check of a changed file runs on after the call, until it ends
  // or the connection closes; a save that fails for it fails with the same
  // fault, and damageFound, when set, is told the fault's text on the main
  // thread.
  void CheckFile(const TFileKind& kind, bool thorough = false);
  // Told, on the program's main thread, the text of the fault of a file whose
  // check alongside found it damaged (for the checks started after this call).
  void SetDamageFound(std::function<void(const std::string&)> damageFound);
  // The check alongside that the last open started, while the connection is
  // open; null when the open checked the file itself or took it as checked.
  const TCheckAlongside* CheckingAlongside() const { return alongside_.get(); }
  // SQLite opened the file for reading only (the file may not be written).
  bool ReadOnly() const;
  void Close();
  bool Connected() const { return db_ != nullptr; }
  // A file opened only when a statement first needs it, and again after a
  // Close: open makes the connection current, and its faults are raised to
  // the statement that needed it. An empty open takes the wish back.
  void OpenWhenNeeded(std::function<void(TConnection&)> open);
  // Opens the file as OpenWhenNeeded asked, when the connection is closed.
  void OpenIfWanted();
  const std::filesystem::path& FileName() const { return file_; }
  // How long a statement waits for another connection's lock before it fails
  // with EDatabaseBusy (also for the files opened after).
  void SetBusyTimeout(int milliseconds);
  // For a file nobody else can see yet (made under a working name and placed
  // whole with PlaceNewFile, which syncs it first): commits do not wait for
  // the disk and the journal stays in memory, so a failed statement or
  // transaction still rolls back. A cut-off run leaves only the working file.
  // Off again, or a new Open, restores the rollback journal and full syncs.
  void SetUnsharedWrites(bool on);

  // Runs one or more statements without parameters.
  void ExecSQL(const std::string& sql);
  // Runs one statement with named parameters; returns the rows changed.
  int Execute(const std::string& sql, const TParams& params = {});
  // The first column of the first row, null when there is none.
  TValue Scalar(const std::string& sql, const TParams& params = {});
  long long LastInsertRowId() const;

  // Runs a statement and hands each row to the callback: column names, values.
  void ForEachRow(const std::string& sql, const TParams& params,
                  const std::function<void(const std::vector<std::string>&, const std::vector<TValue>&)>& row);
  // The same, each row as the engine holds it.
  void ForEachRowView(const std::string& sql, const TParams& params, const std::function<void(const TRowView&)>& row);

  // One transaction around work: committed when it returns, rolled back when it
  // throws. A refusal (ERefusal) is told once it is rolled back and no other
  // transaction of the program is open; the work then ends with EAbort.
  void InTransaction(const std::function<void()>& work);
  bool InTransaction() const;
  // Reads that belong together (a lookup of several statements) under one
  // read lock of the file, taken and let go once instead of per statement;
  // within an open transaction the work simply runs. The work must not write.
  void Reading(const std::function<void()>& work);
  // This connection stands for another computer's program on the same folder
  // (tests): its transactions are not this program's.
  void StandForAnotherComputer();

  // A table's definition written straight into the file's stored schema (the
  // schema statements do so where SQLite would only rewrite the text) leaves
  // the schema's version to be moved on, which has every connection read the
  // whole schema again. Inside a transaction the move is owed: it is made once,
  // before the next statement that does not stand in a TStoredSchemaWork, and
  // before the transaction commits; then each owed check runs (it reads the
  // schema as SQLite now sees it and throws when that is not what was written).
  // Outside a transaction the version moves at once.
  void OweSchemaVersion(std::function<void()> check);
  // Statements that read or write only the stored definitions' text, the rows
  // of tables whose definitions only gained columns or kept their shape, or
  // savepoints: an owed move of the schema's version waits while they run.
  class TStoredSchemaWork {
   public:
    explicit TStoredSchemaWork(TConnection& connection) : connection_(connection) { ++connection_.storedSchemaWork_; }
    ~TStoredSchemaWork() { --connection_.storedSchemaWork_; }
    TStoredSchemaWork(const TStoredSchemaWork&) = delete;
    TStoredSchemaWork& operator=(const TStoredSchemaWork&) = delete;

   private:
    TConnection& connection_;
  };

  // Whether the file has the table, read from the stored definitions.
  bool TableExists(const std::string& table);
  std::vector<std::string> ColumnNames(const std::string& table);
  // The names of the columns a query gives, in order, without running it.
  std::vector<std::string> ResultColumns(const std::string& sql);

  // A consistent copy of the open database into another file (the backup API).
  void CopyTo(const std::filesystem::path& target);
  // Writes a compacted copy of the database to another file.
  void VacuumInto(const std::filesystem::path& target);

  sqlite3* Handle() const { return db_; }
  // Raises the error of SQLite's code rc for a statement of this connection
  // (nothing for a success): a fault of the file itself as the file's.
  void Check(int rc, const std::string& context = {}) const;
  // The statements kept idle for their next run.
  size_t IdleStatements() const { return idleCount_; }

 private:
  friend class TStatementLease;
  void Bind(sqlite3_stmt* stmt, const TParams& params);
  void OpenFile(const std::filesystem::path& file, bool mustExist);
  void CheckEveryPage(bool thorough);
  void StartCheckAlongside();
  void ReadAhead();
  // Waits for the read ahead of the file, where it still runs.
  void EndReadAhead();
  void RefuseWhenAbandoned() const;
  // Ends the transaction of a failed InTransaction.
  void EndFailedTransaction();
  friend bool WriteTransactionOpen();
  friend void AbandonOpenTransactions();
  [[noreturn]] void Fail(int rc, const std::string& message, const std::string& context = {}) const;
  sqlite3_stmt* TakeStatement(const std::string& sql);
  void GiveBack(const std::string& sql, sqlite3_stmt* stmt);
  void FinalizeIdle();
  // Makes an owed move of the schema's version, unless stored-schema work runs.
  void SettleSchemaVersion();
  void MoveSchemaVersion();
  sqlite3* db_ = nullptr;
  std::vector<std::function<void()>> owedSchemaChecks_;  // non-empty: the move is owed
  int storedSchemaWork_ = 0;
  bool schemaRewritten_ = false;  // a definition was rewritten in the open transaction
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
  size_t idleCount_ = 0;
  bool inHelper_ = false;     // an InTransaction of this connection is running
  bool abandoned_ = false;    // its transaction was rolled back before a box
  bool anotherComputer_ = false;
  std::filesystem::path file_;
  std::string title_;  // the kind of file, for the messages
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
  std::thread readAhead_;  // the sweep of the file through the system's cache
  std::shared_ptr<TCheckAlongside> alongside_;  // shared: the class stays declared only here
  std::function<void(const std::string&)> damageFound_;
  std::function<void(TConnection&)> openWhenNeeded_;
  bool openingWhenNeeded_ = false;
};

}  // namespace tarn
