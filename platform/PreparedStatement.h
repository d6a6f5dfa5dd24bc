#pragma once
// One statement run many times with new values and bound by position, for
// the bulk writers that insert thousands of rows in one transaction. It is
// the connection's kept statement of the text, held for as long as this lives.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

class TPreparedStatement {
 public:
  // The statement's parameters are bound by position, in the order they stand
  // in the text ("?" or named ones alike). A text that does not prepare raises
  // EDatabaseError with the engine's message.
  TPreparedStatement(TConnection& connection, const std::string& sql);
  ~TPreparedStatement();
  TPreparedStatement(const TPreparedStatement&) = delete;
  TPreparedStatement& operator=(const TPreparedStatement&) = delete;

  int ParameterCount() const;
  // Runs the statement with the values (as many as it has parameters) and
  // returns the rows changed; the statement is ready again afterwards.
  int Run(const std::vector<TValue>& values) { return Run(std::span<const TValue>(values)); }
  int Run(std::span<const TValue> values);
  // The first column of the first row the statement gives with the values, null when none.
  TValue Scalar(const std::vector<TValue>& values);

 private:
  void Bind(std::span<const TValue> values);
  [[noreturn]] void Fail() const;
  TConnection& connection_;
  std::string sql_;
  TStatementLease lease_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The rows of one table written many to a statement, for the bulk writers: a
// statement costs its own start for every row it writes, and a table whose
// keys count up reads and writes its counter once per statement. The rows
// are written in the order they were added, by Flush at the latest: a row
// not flushed is never written.
class TBatchInsert {
 public:
  TBatchInsert(TConnection& connection, std::string table, std::vector<std::string> columns,
               size_t rowsPerStatement = 64);
  ~TBatchInsert();
  TBatchInsert(const TBatchInsert&) = delete;
  TBatchInsert& operator=(const TBatchInsert&) = delete;

  const std::string& Table() const { return table_; }
  const std::vector<std::string>& Columns() const { return columns_; }
  // The row's values, as many as the columns; true when the rows kept fill a
  // statement (the caller then flushes, this and what must go before it).
  bool Add(std::span<const TValue> values);
  // The same, the values moved in.
  bool Add(std::vector<TValue>&& values);
  void Flush();

 private:
  TPreparedStatement& Statement(size_t rows);
  TValue* Slots(size_t count);  // the next row's, the rows kept written first when they fill a statement
  TConnection& connection_;
  std::string table_;
  std::vector<std::string> columns_;
  size_t rowsPerStatement_;
  std::vector<TValue> pending_;  // rowsPerStatement_ rows' room, kept between flushes
  size_t rows_ = 0;
  std::unique_ptr<TPreparedStatement> full_, rest_;
  size_t restRows_ = 0;
};

}  // namespace tarn
