#pragma once
// Schema steps are written in Jet (Access) DDL. ExecuteJetDDL runs one such
// statement on an SQLite file and keeps what Jet gave the program.
//
// Column types. The declared type keeps SQLite's affinity and tells the dataset
// layer what the field is (a declared type containing "DATE" is a date field,
// one containing "MEMO" a memo, the number in "TEXT(n)" its length):
//   COUNTER, AUTOINCREMENT, IDENTITY         INTEGER PRIMARY KEY AUTOINCREMENT
//   Text(n), Char(n), VarChar(n), String(n)  TEXT(n) COLLATE NOCASE   (1 <= n <= 255)
//   the same words without a size            TEXT COLLATE NOCASE
//   Memo, LongText, LongChar, Note, NText    MEMOTEXT COLLATE NOCASE
//   Long, Integer, Int, Short, SmallInt, Byte, TinyInt, BigInt,
//   YesNo, Bit, Logical                      INTEGER
//   Double, Number, Numeric, Single, Float, Real,
//   Currency, Money, Decimal(p,s)            REAL
//   DateTime, Date, Time, TimeStamp          DATETEXT  (ISO text, TEXT affinity)
//   Binary, VarBinary, LongBinary, OLEObject BLOB
// Jet compared text without case; every text column keeps that with NOCASE.
// An autonumber is AUTOINCREMENT because Jet never hands out a key twice.
//
// Statements (keywords in any case, names plain or in [brackets]):
//   CREATE TABLE t (col type [NOT NULL] [DEFAULT x] [PRIMARY KEY] [UNIQUE]
//                   [CONSTRAINT c REFERENCES p [(k)] [ON UPDATE|DELETE …]], …
//                   [, [CONSTRAINT c] PRIMARY KEY (…) | UNIQUE (…) | CHECK (…)
//                      | FOREIGN KEY (…) REFERENCES p [(…)] [ON UPDATE …] [ON DELETE …]])
//   ALTER TABLE t ADD [COLUMN] col type …[, col type …]
//   ALTER TABLE t ADD [CONSTRAINT c] PRIMARY KEY | UNIQUE | FOREIGN KEY | CHECK …
//   ALTER TABLE t ALTER [COLUMN] col type [NOT NULL] [DEFAULT x]
//   ALTER TABLE t DROP [COLUMN] col[, col …]
//   ALTER TABLE t DROP CONSTRAINT c
//   CREATE [UNIQUE] INDEX i ON t (col [ASC|DESC], …) [WITH PRIMARY | WITH IGNORE NULL]
//   DROP INDEX i ON t
//   DROP TABLE t
// Any other statement (INSERT, UPDATE, DELETE, …) goes to SQLite unchanged.
//
// How the Jet behaviour is kept:
// - Each statement is all or nothing: it runs in its own transaction, or in a
//   savepoint when the caller already holds one.
// - ADD COLUMN is SQLite's own and appends the column, so the column order is
//   the order of the steps. A column SQLite cannot add in place (an autonumber,
//   a key, a unique column, a required column) is added by a rebuild; a
//   required column without a default only to an empty table.
// - Retyping a column, adding or dropping a constraint rebuild the table:
//   a new table under a temporary name, the rows copied by column name in
//   rowid order, the old table dropped, the new one renamed, its indexes and
//   triggers made again and its AUTOINCREMENT counter carried over. The column
//   order never changes (code copies rows by position). Values are converted by
//   the new column's affinity only: nothing is cut or lost, so a Text column
//   made shorter keeps longer values.
// - During a rebuild the connection's foreign-key enforcement is off (set through
//   sqlite3_db_config, which, unlike PRAGMA foreign_keys, also works inside a
//   transaction); with it on, dropping a header table would delete its lines
//   through the cascade. A rebuild is refused while deferred foreign-key
//   violations are pending. Afterwards PRAGMA foreign_key_check runs on the
//   table and on the tables that refer to it, and the statement is refused if
//   it left any row without its parent that was not so before.
// - Adding a relation while rows of the table have no parent row is refused
//   with a message naming the table and the number of rows; no row is deleted.
// - Jet names an index per table, SQLite per file: index i of table t is
//   stored as "t.i" (see JetIndexName; Jet names cannot hold a dot, so two
//   tables never clash). DROP INDEX i ON t also accepts an index of t named
//   plainly i. A named foreign key gets an index on its columns named after the
//   relation ("t.FKhdr_t"), as Jet kept one unless told FOREIGN KEY NO INDEX,
//   so that deleting a header finds its lines without a scan; DROP CONSTRAINT
//   removes both. DROP CONSTRAINT also drops an index of that name, DROP INDEX
//   also a named primary key or unique constraint (to Jet both are indexes);
//   a name the table does not have is an error.
// - As in Jet, a column in the primary key, an index or a relation cannot be
//   dropped, and a table that another table's relation refers to cannot be
//   dropped (SQLite would otherwise delete the lines through the cascade).
// Errors are EDatabaseError with a text fit to show.
#include <string>

namespace tarn {

class TConnection;

// Runs one Jet DDL statement (see above) on the connection.
void ExecuteJetDDL(TConnection& conn, const std::string& statement);

// The SQLite declaration for a Jet column type: "Text(50)" -> "TEXT(50) COLLATE
// NOCASE", "COUNTER" -> "INTEGER PRIMARY KEY AUTOINCREMENT". Throws
// EDatabaseError for a type Jet does not have or a size it would refuse.
std::string TranslateJetType(const std::string& jetType);

// The name in the file of the Jet index or relation index `index` of `table`.
std::string JetIndexName(const std::string& table, const std::string& index);

}  // namespace tarn
