/*
 * Runs one SQL text repeatedly with values bound by position, and builds multi-row inserts on top
 * of that. A run resets the statement, checks the number of values, binds them, steps and resets
 * again; engine errors go through Fail, which sorts them by kind. The batch gathers rows in one
 * flat buffer and hands the filled part to a statement sized for that many rows.
 */
#include "platform/PreparedStatement.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/Errors.h"

namespace tarn {

namespace {

// The text goes with the engine's message: a bulk writer's statements are built from its column lists.
TStatementLease Lease(TConnection& connection, const std::string& sql) {
  try {
    return TStatementLease(connection, sql);
  } catch (const EDatabaseBusy&) {
    // Passed on with its own type, which the plain EDatabaseError thrown below would lose.
    throw;
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(std::string(e.what()) + " in: " + sql);
  }
}

}  // namespace

TPreparedStatement::TPreparedStatement(TConnection& connection, const std::string& sql)
    : connection_(connection), sql_(sql), lease_(Lease(connection, sql)), stmt_(lease_.get()) {}

TPreparedStatement::~TPreparedStatement() = default;

int TPreparedStatement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

void TPreparedStatement::Fail() const {
  // This is the code of the connection's latest call, so Fail must run before anything else uses
  // the connection. The sqlite3_reset that comes before it in Run and Scalar is harmless: it
  // reports the failed step's error again.
  const int rc = sqlite3_errcode(connection_.Handle());
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw EDatabaseBusy(kDatabaseBusy);
  // A fault of the file itself is told as the file's, whatever the statement.
  if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_READONLY) connection_.Check(rc);
  throw EDatabaseError(std::string(sqlite3_errmsg(connection_.Handle())) + " in: " + sql_);
}

void TPreparedStatement::Bind(std::span<const TValue> values) {
  // SQLite refuses to bind to a statement in the middle of a run. The result is ignored because it
  // only repeats the previous run's error.
  sqlite3_reset(stmt_);
  // Every parameter is bound anew below, so none is left from the last run.
  if (static_cast<int>(values.size()) != ParameterCount())
    throw EDatabaseError("The statement takes " + std::to_string(ParameterCount()) + " values, given " +
                         std::to_string(values.size()) + ": " + sql_);
  // SQLite counts parameters from 1, so values[0] goes to parameter 1.
  for (size_t i = 0; i < values.size(); ++i)
    // The values outlive the step that follows, and every run binds anew.
    if (BindSqliteValue(stmt_, static_cast<int>(i) + 1, values[i], false) != SQLITE_OK) Fail();
}

int TPreparedStatement::Run(std::span<const TValue> values) {
  Bind(values);
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  // Done before the error check, so that a failed run also leaves the statement ready for the next
  // one.
  sqlite3_reset(stmt_);
  if (rc != SQLITE_DONE) Fail();
  return sqlite3_changes(connection_.Handle());
}

TValue TPreparedStatement::Scalar(const std::vector<TValue>& values) {
  Bind(values);
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    sqlite3_reset(stmt_);
    Fail();
  }
  // The column has to be read before the reset below, which ends the row.
  TValue value = rc == SQLITE_ROW && sqlite3_column_count(stmt_) > 0 ? SqliteColumnValue(stmt_, 0) : TValue{};
  sqlite3_reset(stmt_);
  return value;
}

TBatchInsert::TBatchInsert(TConnection& connection, std::string table, std::vector<std::string> columns,
                           size_t rowsPerStatement)
    : connection_(connection),
      table_(std::move(table)),
      columns_(std::move(columns)),
      rowsPerStatement_(std::max<size_t>(1, rowsPerStatement)),
      pending_(rowsPerStatement_ * columns_.size()) {}

TBatchInsert::~TBatchInsert() = default;

TValue* TBatchInsert::Slots(size_t count) {
  if (count != columns_.size())
    throw EDatabaseError("The rows of " + table_ + " take " + std::to_string(columns_.size()) + " values, given " +
                         std::to_string(count));
  // A caller may ignore the true from Add: the full batch is written here first and rows_ is 0
  // again. With 3 columns and rows_ at 2, the next row starts at slot 6.
  if (rows_ == rowsPerStatement_) Flush();
  return pending_.data() + rows_ * columns_.size();
}

bool TBatchInsert::Add(std::span<const TValue> values) {
  std::copy(values.begin(), values.end(), Slots(values.size()));
  return ++rows_ == rowsPerStatement_;
}

bool TBatchInsert::Add(std::vector<TValue>&& values) {
  std::move(values.begin(), values.end(), Slots(values.size()));
  return ++rows_ == rowsPerStatement_;
}

// With 64 rows to a statement, 150 rows go out as 64, 64 and 22: full_ serves the first two and
// rest_ the last. rest_ is built anew only when its row count changes. Two rows of columns A and B
// end in VALUES (?, ?), (?, ?).
TPreparedStatement& TBatchInsert::Statement(size_t rows) {
  auto& kept = rows == rowsPerStatement_ ? full_ : rest_;
  if (!kept || (&kept == &rest_ && restRows_ != rows)) {
    std::string names, row = "(";
    for (const std::string& c : columns_) {
      names += (names.empty() ? "\"" : ", \"") + c + "\"";
      row += row.size() == 1 ? "?" : ", ?";
    }
    row += ")";
    std::string sql = "INSERT INTO \"" + table_ + "\" (" + names + ") VALUES " + row;
    for (size_t r = 1; r < rows; ++r) sql += ", " + row;
    // Emptied first, so if preparing the new text throws, the next call finds nothing kept and
    // builds again.
    kept.reset();
    kept = std::make_unique<TPreparedStatement>(connection_, sql);
    if (&kept == &rest_) restRows_ = rows;
  }
  return *kept;
}

void TBatchInsert::Flush() {
  if (rows_ == 0) return;
  const size_t rows = rows_;
  // Cleared before the run: if it throws, these rows are dropped and a later Flush does not send
  // them again.
  rows_ = 0;
  Statement(rows).Run(std::span<const TValue>(pending_.data(), rows * columns_.size()));
}

}  // namespace tarn
