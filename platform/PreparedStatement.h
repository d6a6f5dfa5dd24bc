#pragma once
// One statement run many times with new values and bound by position, for
// the bulk writers that insert thousands of rows in one transaction. It is
// the connection's kept statement of the text, held for as long as this lives.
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
  int Run(const std::vector<TValue>& values);
  // The first column of the first row the statement gives with the values, null when none.
  TValue Scalar(const std::vector<TValue>& values);

 private:
  void Bind(const std::vector<TValue>& values);
  [[noreturn]] void Fail() const;
  TConnection& connection_;
  std::string sql_;
  TStatementLease lease_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tarn
