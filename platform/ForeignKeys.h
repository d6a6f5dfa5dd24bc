#pragma once
// A connection's enforcement of its foreign keys, asked and turned off for
// a while, for the statements that must step round it.
struct sqlite3;

namespace tarn {

// Whether the connection enforces its foreign keys now.
bool ForeignKeysEnforced(sqlite3* db);
// Whether the open transaction holds foreign-key violations not yet resolved
// (deferred ones): enforcement turned off now would leave them unseen.
bool ForeignKeyViolationsPending(sqlite3* db);

// Foreign-key enforcement off for as long as this lives, then on again where
// it was on. sqlite3_db_config changes the setting inside a transaction as
// well, where PRAGMA foreign_keys is ignored. Refused (EDatabaseError) while
// violations are pending.
class TForeignKeysOff {
 public:
  explicit TForeignKeysOff(sqlite3* db);
  ~TForeignKeysOff();
  TForeignKeysOff(const TForeignKeysOff&) = delete;
  TForeignKeysOff& operator=(const TForeignKeysOff&) = delete;

 private:
  sqlite3* db_;
  int was_ = 0;
};

}  // namespace tarn
