/*
 * Reads and switches a connection's foreign-key enforcement through sqlite3_db_config. The guard's
 * constructor records in was_ whether it turned enforcement off, and its destructor turns it on
 * again only then.
 */
#include "platform/ForeignKeys.h"

#include <sqlite3.h>

#include "platform/Errors.h"

namespace tarn {

bool ForeignKeysEnforced(sqlite3* db) {
  int on = 0;
  // -1 asks for the current setting without changing it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &on);
  return on != 0;
}

bool ForeignKeyViolationsPending(sqlite3* db) {
  int pending = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_DEFERRED_FKS, &pending, &highest, 0);
  return pending != 0;
}

TForeignKeysOff::TForeignKeysOff(sqlite3* db) : db_(db) {
  was_ = ForeignKeysEnforced(db_) ? 1 : 0;
  // A guard nested in another ends here and leaves enforcement for the outer one to restore.
  if (!was_) return;
  if (ForeignKeyViolationsPending(db_)) {
    was_ = 0;
    throw EDatabaseError("A table cannot be rebuilt while the transaction holds unresolved foreign-key violations");
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
}

TForeignKeysOff::~TForeignKeysOff() {
  if (was_) sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
}

}  // namespace tarn
