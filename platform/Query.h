#pragma once
// A dataset over SQL on a connection: named parameters, Open/Close/Requery, and
// rows written back to the table they come from, at once on each post, in one
// batch (UpdateBatch), or never (a snapshot whose edits stay in memory).
#include <map>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

enum class TUpdateMode {
  umImmediate,   // each Post and Delete is written at once
  umBatch,       // changes stay buffered until UpdateBatch; CancelBatch drops them
  umMemoryOnly,  // a client snapshot: edits (such as ticks) stay in memory
};

class TQuery : public TDataSet {
 public:
  explicit TQuery(TConnection* connection = nullptr, std::string sql = {});
  ~TQuery() override;

  void SetConnection(TConnection* connection) { connection_ = connection; }
  TConnection* Connection() const { return connection_; }
  void SetSQL(std::string sql) { sql_ = std::move(sql); }
  const std::string& SQL() const { return sql_; }

  // Parameters by name (":FirmID" or "FirmID").
  void SetParam(const std::string& name, const TValue& value);
  TValue Param(const std::string& name) const;
  const TParams& Params() const { return params_; }

  // Runs the query again with the current parameters; re-opens when open.
  void Requery();

  // Masters read once ahead of the rows rather than joined to each of them:
  // each text gives a small table's rows, its whole-number key first, then
  // its columns. A column of the query named as one of them holds that
  // master's key and shows the master's value for it instead; a key the table
  // lacks (or none) shows null, as a left join shows it. The column takes its
  // kind and size from the master's table. The texts take the query's
  // parameters. A master's column named as a later master's column holds
  // that one's key in turn (a line's bill, the bill's party): the column
  // shows the later master's value for it, declared as its table declares it.
  // A lookup given a key (keys, by lookup; empty for none) is found by the
  // query's column of that name for all its columns: the query's columns
  // named as the master's are then not read at all, only placeholders (NULL).
  void SetLookups(std::vector<std::string> lookups, std::vector<std::string> keys = {}) {
    lookups_ = std::move(lookups);
    lookupKeys_ = std::move(keys);
  }

  // The rows read in parts at once, each a run of the documents of table
  // (the query's first table, by alias) on a connection and thread of its
  // own, and coded into the rows here, part after part in the order of the
  // runs, as soon as each is read. partSql is the query over the documents
  // whose rowids run from :tarn_from to :tarn_last. The query is read so only
  // where it takes the documents in the order of their rows and each part
  // takes its run the same way (their plans say so), under the read lock of
  // the connection's own read, which keeps other computers' commits out till
  // every part is read: the rows, their values and their order are those of
  // one read. parts: how many (0: as the documents and the processors allow).
  // A lookup given its text over the run (lookupParts, by lookup; empty for
  // none) is read in the same runs, where its plan takes them the same way.
  void SetParts(std::string partSql, std::string table, std::string alias, int parts = 0,
                std::vector<std::string> lookupParts = {}) {
    partSql_ = std::move(partSql);
    partTable_ = std::move(table);
    partAlias_ = std::move(alias);
    parts_ = parts;
    lookupParts_ = std::move(lookupParts);
  }

  void SetUpdateMode(TUpdateMode mode) { mode_ = mode; }
  TUpdateMode UpdateMode() const { return mode_; }
  // The table posted rows go to; found from the columns when not set.
  void SetUpdateTable(std::string table) { updateTable_ = std::move(table); }
  const std::string& UpdateTable() const { return updateTable_; }

  // Batch mode: writes every buffered insert, change and deletion in one
  // transaction of the connection (or as part of the one already running).
  void UpdateBatch();
  // Drops the buffered changes and reads the stored rows again.
  void CancelBatch();
  bool UpdatesPending() const;

 protected:
  void ReadRows(TRowStore& rows) override;
  void WriteRow(TBookmark bookmark, std::vector<TValue>& row, const std::vector<TValue>* old) override;
  void RemoveRow(TBookmark bookmark, const std::vector<TValue>& row) override;
  std::shared_ptr<void> SaveExtra() const override;
  void RestoreExtra(const std::shared_ptr<void>& extra) override;

 private:
  struct TColumnOrigin {
    std::string table;   // empty for an expression
    std::string column;  // the table's column behind it
  };
  enum class TRowChange { Inserted, Modified, Deleted };
  struct TPending {
    TRowChange change;
    std::vector<TValue> original;  // the row as stored, for modified and deleted rows
  };
  void ResolveTable();
  // Whether a statement and its text over a run (partSql) read the runs' rows in the order of the whole.
  bool ReadsInRuns(const std::string& sql, const std::string& partSql, const TParams& partParams);
  // The runs of rowids the rows are read in at once; none to read them in one go.
  std::vector<std::pair<long long, long long>> PartRuns(bool rowsToRead);
  void Insert(std::vector<TValue>& row);
  void Update(const std::vector<TValue>& row, const std::vector<TValue>& old);
  void Remove(const std::vector<TValue>& row);
  TValue KeyOf(const std::vector<TValue>& row) const;

  TConnection* connection_ = nullptr;
  std::string sql_;
  TParams params_;
  TUpdateMode mode_ = TUpdateMode::umImmediate;
  std::string updateTable_;
  std::vector<TColumnOrigin> origins_;
  std::string table_;                // the resolved table
  std::string keyColumn_;            // its integer key
  std::vector<size_t> keyFields_;    // result columns that show the key
  std::vector<size_t> writeFields_;  // one result column per table column
  std::map<TBookmark, TPending> pending_;
  std::vector<std::string> lookups_;
  std::vector<std::string> lookupKeys_;
  std::string partSql_, partTable_, partAlias_;
  int parts_ = 0;
  std::vector<std::string> lookupParts_;
  std::vector<bool> lookupInRuns_;  // by lookup, as the last read found
};

}  // namespace tarn
