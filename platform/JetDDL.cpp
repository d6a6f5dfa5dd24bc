/*
 * Carries out Jet-style CREATE, ALTER and DROP statements on an SQLite database. A statement that
 * is not a schema statement goes to SQLite as it stands; the others become tokens, then column and
 * constraint models, then a closure that ExecuteJetDDL runs inside Atomically. Changes SQLite
 * cannot make itself start from the table's stored CREATE TABLE text, which is read back into the
 * same model, edited and rendered again. Rebuild then writes the new definition in place or copies
 * the rows into a new table. Parsing ends before the database is touched, and a failure while the
 * work runs undoes the whole statement.
 */
#include "platform/JetDDL.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/ForeignKeys.h"

namespace tarn {
namespace {

// ---------------------------------------------------------------- text

std::string Upper(std::string s) {
  // The cast to unsigned char is required: std::toupper is undefined for the negative values a
  // plain char can take, such as the bytes of a UTF-8 letter.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Jet names are not case-sensitive, nor are SQLite's.
bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal reads as many characters of b as
  // a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An SQLite identifier, with a quote inside the name doubled: a"b becomes "a""b". Names reach the
// SQL text by concatenation, so they have to pass through here, or a space or a keyword used as a
// name would break the statement.
std::string Quote(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// The same doubling for an SQLite text: O'Neil becomes 'O''Neil'.
std::string Literal(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + '\'';
}

// An empty list gives an empty string, which Rebuild tests for before it writes its INSERT.
std::string QuotedList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + Quote(n);
  return out;
}

// A count for messages: "1 row", but "0 rows" and "2 rows".
std::string Rows(long long n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

// ---------------------------------------------------------------- tokens

enum class TKind { Word, Name, String, Number, Symbol };

// The kind keeps keywords and names apart. A bare CHECK is a Word and can open a clause, while
// [Check] is a Name and cannot, though both hold the same text.
struct TToken {
  TKind kind;
  std::string text;  // a name without its quotes, a text without its quotes
};

// Jet writes texts in single or double quotes and names in [brackets];
// SQLite's stored schema writes names in double quotes.
enum class TDialect { Jet, SQLite };

// Blanks and comments leave no token. A quote that is never closed throws, whereas a block comment
// that is never closed simply runs to the end of the text.
std::vector<TToken> Tokenize(const std::string& sql, TDialect dialect) {
  std::vector<TToken> tokens;
  size_t i = 0;
  const size_t n = sql.size();
  // Called with i on the opening quote and leaves i just past the closing one. A doubled closing
  // character stands for one of itself, so 'it''s' gives the text it's.
  auto quoted = [&](char close, TKind kind, const char* what) {
    std::string text;
    ++i;
    for (;;) {
      if (i >= n) throw EDatabaseError(std::string("Unterminated ") + what + " in \"" + sql + "\"");
      if (sql[i] == close) {
        // Brackets have no doubling: the first ] ends the name.
        if (close != ']' && i + 1 < n && sql[i + 1] == close) {
          text += close;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      text += sql[i++];
    }
    tokens.push_back({kind, text});
  };
  auto isDigit = [&](size_t k) { return k < n && std::isdigit(static_cast<unsigned char>(sql[k])); };
  // Bytes from 0x80 up count as word characters, which keeps UTF-8 names in one piece. There is no
  // bounds check here, so the caller tests k against n first.
  auto isWordChar = [&](size_t k) {
    unsigned char c = static_cast<unsigned char>(sql[k]);
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
  };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t end = sql.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (c == '[') {
      quoted(']', TKind::Name, "name");
    } else if (c == '`') {
      quoted('`', TKind::Name, "name");
    } else if (c == '"') {
      if (dialect == TDialect::Jet) quoted('"', TKind::String, "text");
      else quoted('"', TKind::Name, "name");
    } else if (c == '\'') {
      quoted('\'', TKind::String, "text");
    } else if (isDigit(i) || (c == '.' && isDigit(i + 1))) {
      // A number has no sign of its own; a minus before it is a separate symbol that
      // ReadJetDefault and Render deal with. Both "5." and ".5" are accepted.
      size_t start = i;
      while (isDigit(i)) ++i;
      if (i < n && sql[i] == '.') {
        ++i;
        while (isDigit(i)) ++i;
      }
      // An "e" belongs to the number only when a digit follows, with or without a sign between:
      // 2e-5 is one token, while 2east is the number 2 and the word east.
      if (i < n && (sql[i] == 'e' || sql[i] == 'E') &&
          (isDigit(i + 1) || ((i + 1 < n && (sql[i + 1] == '+' || sql[i + 1] == '-')) && isDigit(i + 2)))) {
        // Steps over the "e" and the character after it, which is either the sign or the first
        // digit of the exponent.
        i += 2;
        while (isDigit(i)) ++i;
      }
      tokens.push_back({TKind::Number, sql.substr(start, i - start)});
    } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
      size_t start = i;
      while (i < n && isWordChar(i)) ++i;
      tokens.push_back({TKind::Word, sql.substr(start, i - start)});
    } else {
      // Two-character operators have to stay whole, since Render puts a space between two symbols
      // and "< =" is not an operator. At the last character the comparison sees a shorter text and
      // matches none of the pairs.
      static const char* const pairs[] = {"<=", ">=", "<>", "!=", "==", "||"};
      std::string symbol(1, static_cast<char>(c));
      for (const char* p : pairs)
        if (sql.compare(i, 2, p) == 0) symbol = p;
      i += symbol.size();
      tokens.push_back({TKind::Symbol, symbol});
    }
  }
  return tokens;
}

// Matches bare words only, without regard to case, so a quoted name spelled like a keyword never
// passes.
bool IsWord(const TToken& t, const char* word) { return t.kind == TKind::Word && SameName(t.text, word); }
bool IsSymbol(const TToken& t, const char* symbol) { return t.kind == TKind::Symbol && t.text == symbol; }

// Short makers for tokens that the readers add themselves. What N makes is quoted when it is
// rendered, what W and S make is written bare, so names from a statement belong in N.
TToken W(const char* word) { return {TKind::Word, word}; }
TToken N(const std::string& name) { return {TKind::Name, name}; }
TToken S(const char* symbol) { return {TKind::Symbol, symbol}; }

// The quoting of the source is not kept: [Order Date] comes out as "Order Date", and a Jet text in
// double quotes comes out in single quotes. Words, numbers and symbols are written as they were
// read.
std::string TokenText(const TToken& t) {
  switch (t.kind) {
    case TKind::Name: return Quote(t.text);
    case TKind::String: return Literal(t.text);
    default: return t.text;
  }
}

// SQL text for tokens: names quoted, texts in single quotes.
std::string Render(const std::vector<TToken>& tokens) {
  // Spacing depends on the tokens alone, so a stored "TEXT ( 50 )" renders as TEXT(50), the same
  // form ReadJetType produces. KeyShape compares such rendered texts and relies on that.
  std::string out;
  const TToken* prev = nullptr;
  // Set by a sign and used for the token right after it, since it is worked out again on each
  // pass.
  bool afterSign = false;
  for (const TToken& t : tokens) {
    bool space = prev != nullptr && !afterSign;
    if (prev && (IsSymbol(*prev, "(") || IsSymbol(*prev, "."))) space = false;
    if (IsSymbol(t, ")") || IsSymbol(t, ",") || IsSymbol(t, ".")) space = false;
    // Closes up sizes and column lists, as in TEXT(50) or "Orders"("ID"). After a symbol such as =
    // the space stays.
    if (prev && IsSymbol(t, "(") && (prev->kind == TKind::Word || prev->kind == TKind::Name)) space = false;
    // a sign after a keyword or an opening belongs to the number: DEFAULT -1
    afterSign = (IsSymbol(t, "-") || IsSymbol(t, "+")) &&
                (!prev || prev->kind == TKind::Word || IsSymbol(*prev, "(") || IsSymbol(*prev, ","));
    if (space) out += ' ';
    out += TokenText(t);
    prev = &t;
  }
  return out;
}

// ---------------------------------------------------------------- parser

class TParser {
 public:
  // Semicolons at the end are dropped, so "DROP TABLE t;" passes ExpectEnd, while one in the
  // middle remains a token. The statement's text is kept for error messages.
  TParser(std::vector<TToken> tokens, std::string statement)
      : tokens_(std::move(tokens)), statement_(std::move(statement)) {
    while (!tokens_.empty() && IsSymbol(tokens_.back(), ";")) tokens_.pop_back();
  }

  bool AtEnd() const { return pos_ >= tokens_.size(); }
  // Null past the last token. The pointer stays good while the parser moves on, because tokens_ is
  // not changed after construction.
  const TToken* Peek(size_t ahead = 0) const {
    return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
  }
  bool AtWord(const char* word, size_t ahead = 0) const {
    const TToken* t = Peek(ahead);
    return t && IsWord(*t, word);
  }
  bool AtSymbol(const char* symbol) const {
    const TToken* t = Peek();
    return t && IsSymbol(*t, symbol);
  }
  // The Accept methods step forward on a match and otherwise leave the position alone, which lets
  // callers try one alternative after another. The Expect methods throw instead.
  bool AcceptWord(const char* word) {
    if (!AtWord(word)) return false;
    ++pos_;
    return true;
  }
  bool AcceptSymbol(const char* symbol) {
    if (!AtSymbol(symbol)) return false;
    ++pos_;
    return true;
  }
  void ExpectWord(const char* word) {
    if (!AcceptWord(word)) Fail(std::string("expected ") + word);
  }
  void ExpectSymbol(const char* symbol) {
    if (!AcceptSymbol(symbol)) Fail(std::string("expected '") + symbol + "'");
  }
  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected text");
  }
  // The reference points into tokens_ and outlives further steps of the parser, though not the
  // parser itself.
  const TToken& Next(const std::string& what) {
    if (AtEnd()) Fail("expected " + what);
    return tokens_[pos_++];
  }
  // Takes a bare word as well as a quoted name, keywords included. Optional keywords such as
  // COLUMN must therefore be tried before this is called.
  std::string Name(const std::string& what) {
    const TToken* t = Peek();
    if (!t || (t->kind != TKind::Word && t->kind != TKind::Name)) Fail("expected " + what);
    ++pos_;
    return t->text;
  }
  // For keywords and type names, which may not be quoted: [TEXT] is refused as a column type.
  std::string Word(const std::string& what) {
    const TToken* t = Peek();
    if (!t || t->kind != TKind::Word) Fail("expected " + what);
    ++pos_;
    return t->text;
  }
  // "( … )" with whatever it holds, the parentheses included.
  std::vector<TToken> Group() {
    // For "(a (b) c)" the depth runs 1, 2, 1, 0 and the loop ends on the last parenthesis. If the
    // statement ends sooner, Next reports the missing ')'.
    if (!AtSymbol("(")) Fail("expected '('");
    std::vector<TToken> out;
    int depth = 0;
    do {
      const TToken& t = Next("')'");
      if (IsSymbol(t, "(")) ++depth;
      if (IsSymbol(t, ")")) --depth;
      out.push_back(t);
    } while (depth > 0);
    return out;
  }
  // The tokens up to the next "," or ")" outside parentheses.
  std::vector<TToken> Item() {
    // The closing "," or ")" is left for the caller. In "Price DECIMAL(10, 2), Qty INT" the first
    // comma lies at depth 1 and stays in the item, the second ends it. The result is empty when
    // the parser already stands on a stop.
    std::vector<TToken> out;
    int depth = 0;
    while (!AtEnd()) {
      const TToken& t = tokens_[pos_];
      if (depth == 0 && (IsSymbol(t, ",") || IsSymbol(t, ")"))) break;
      if (IsSymbol(t, "(")) ++depth;
      if (IsSymbol(t, ")")) --depth;
      out.push_back(t);
      ++pos_;
    }
    return out;
  }
  // Leaves the parser at its end, so nothing else can be read afterwards.
  std::vector<TToken> Rest() {
    std::vector<TToken> out(tokens_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_, tokens_.size())),
                            tokens_.end());
    pos_ = tokens_.size();
    return out;
  }

  // Names the token at the current position, so a check that has not stepped forward reports the
  // very token it refused. Being noreturn, it can also close functions that must return a value.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string found = AtEnd() ? "the end of the statement" : "'" + tokens_[pos_].text + "'";
    throw EDatabaseError("Cannot read the schema statement \"" + statement_ + "\": " + what + ", found " + found);
  }

 private:
  std::vector<TToken> tokens_;
  std::string statement_;
  size_t pos_ = 0;
};

// ---------------------------------------------------------------- table model

// One constraint of a column or of the table, as SQLite tokens. `kind` is its
// first keyword (PRIMARY, NOT, NULL, UNIQUE, CHECK, DEFAULT, COLLATE,
// REFERENCES, GENERATED, AS, FOREIGN); `name` the name given with CONSTRAINT.
struct TClause {
  // Empty for a clause without a name. A named clause has its CONSTRAINT and name at the front of
  // the tokens as well, so rendering the tokens alone gives the whole clause.
  std::string name;
  std::string kind;
  std::vector<TToken> tokens;
};

struct TColumnDef {
  // The name is held without quotes, the type as finished SQL text that is written unquoted. The
  // type is empty for a column declared without one, which SQLite allows.
  std::string name;
  std::string type;  // declared type: "TEXT(50)", "INTEGER"
  std::vector<TClause> clauses;
};

struct TTableDef {
  // The tail is what gets rendered; withoutRowid is worked out from it once, for the choices
  // Rebuild and KeyShape make.
  std::vector<TColumnDef> columns;
  std::vector<TClause> constraints;
  std::vector<TToken> tail;  // WITHOUT ROWID, STRICT
  bool withoutRowid = false;
};

// Keeps the name and the tokens in step: name "pk" with the body PRIMARY KEY renders as CONSTRAINT
// "pk" PRIMARY KEY, and an empty name leaves the body alone.
TClause MakeClause(const std::string& name, const char* kind, std::vector<TToken> body) {
  TClause c{name, kind, {}};
  if (!name.empty()) c.tokens = {W("CONSTRAINT"), N(name)};
  c.tokens.insert(c.tokens.end(), body.begin(), body.end());
  return c;
}

// An exact comparison, which works because both readers store the kind in upper case. "NOT" stands
// for the whole of NOT NULL.
bool HasClause(const TColumnDef& col, const char* kind) {
  return std::any_of(col.clauses.begin(), col.clauses.end(), [&](const TClause& c) { return c.kind == kind; });
}

// Gives npos when there is no such column, so test the result before using it as an index.
size_t FindColumn(const TTableDef& def, const std::string& name) {
  for (size_t i = 0; i < def.columns.size(); ++i)
    if (SameName(def.columns[i].name, name)) return i;
  return std::string::npos;
}

std::vector<std::string> ColumnNamesOf(const TTableDef& def) {
  std::vector<std::string> names;
  for (const TColumnDef& c : def.columns) names.push_back(c.name);
  return names;
}

// Searches the column clauses only, since SQLite allows AUTOINCREMENT nowhere but in a column's
// own PRIMARY KEY clause.
bool HasAutoIncrement(const TTableDef& def) {
  for (const TColumnDef& col : def.columns)
    for (const TClause& c : col.clauses)
      for (const TToken& t : c.tokens)
        if (IsWord(t, "AUTOINCREMENT")) return true;
  return false;
}

// A typical result is "Name" TEXT(50) COLLATE NOCASE NOT NULL. The clauses keep their order.
std::string RenderColumn(const TColumnDef& col) {
  std::string out = Quote(col.name);
  if (!col.type.empty()) out += " " + col.type;
  for (const TClause& c : col.clauses) out += " " + Render(c.tokens);
  return out;
}

// Needs at least one column, as the constraints are joined on with a leading comma. Columns come
// first because SQLite's grammar does not take a column after a table constraint.
std::string RenderCreate(const std::string& table, const TTableDef& def) {
  std::string items;
  for (const TColumnDef& col : def.columns) items += (items.empty() ? "" : ", ") + RenderColumn(col);
  for (const TClause& c : def.constraints) items += ", " + Render(c.tokens);
  std::string sql = "CREATE TABLE " + Quote(table) + " (" + items + ")";
  if (!def.tail.empty()) sql += " " + Render(def.tail);
  return sql;
}

// The table a REFERENCES or FOREIGN KEY clause points to.
std::string ReferencedTable(const TClause& c) {
  // The token after REFERENCES is the parent's name. The bound i + 1 keeps a clause that ends on
  // that word from reading past its tokens, and a clause without the word gives an empty name.
  for (size_t i = 0; i + 1 < c.tokens.size(); ++i)
    if (IsWord(c.tokens[i], "REFERENCES")) return c.tokens[i + 1].text;
  return {};
}

// The columns of a table constraint: "FOREIGN KEY (a, b) …" -> a, b.
std::vector<std::string> ConstraintColumns(const TClause& c) {
  // Reads the first parenthesised list only, so the parent's columns after REFERENCES are not
  // mixed in. A clause with no parenthesis gives an empty list.
  std::vector<std::string> names;
  size_t i = 0;
  while (i < c.tokens.size() && !IsSymbol(c.tokens[i], "(")) ++i;
  for (++i; i < c.tokens.size() && !IsSymbol(c.tokens[i], ")"); ++i)
    if (c.tokens[i].kind == TKind::Word || c.tokens[i].kind == TKind::Name) names.push_back(c.tokens[i].text);
  return names;
}

// The name of the relation that ties `column` (any column when empty) to
// `parent` (any table when empty); empty when the relation has no name.
std::string RelationOf(const TTableDef& def, const std::string& column, const std::string& parent) {
  // Relations written on a column are searched before those of the table, and the first that fits
  // ends the search even when it has no name. The result is used for messages.
  auto fits = [&](const TClause& c) { return parent.empty() || SameName(ReferencedTable(c), parent); };
  for (const TColumnDef& col : def.columns) {
    if (!column.empty() && !SameName(col.name, column)) continue;
    for (const TClause& c : col.clauses)
      if (c.kind == "REFERENCES" && fits(c)) return c.name;
  }
  for (const TClause& c : def.constraints) {
    if (c.kind != "FOREIGN" || !fits(c)) continue;
    auto cols = ConstraintColumns(c);
    if (column.empty() || std::any_of(cols.begin(), cols.end(), [&](auto& n) { return SameName(n, column); }))
      return c.name;
  }
  return {};
}

// ------------------------------------------------ reading SQLite's stored schema

const std::set<std::string> kClauseWords = {"CONSTRAINT", "PRIMARY", "NOT",      "NULL",      "UNIQUE", "CHECK",
                                            "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};

// Tells whether token i opens a new clause or continues the one before. In "REFERENCES p ON DELETE
// SET NULL NOT NULL" the first NULL follows SET and belongs to the reference, NOT opens a clause,
// and the last NULL belongs to that NOT.
bool StartsClause(const std::vector<TToken>& t, size_t i) {
  if (t[i].kind != TKind::Word) return false;
  std::string w = Upper(t[i].text);
  if (!kClauseWords.count(w)) return false;
  const TToken* prev = i > 0 ? &t[i - 1] : nullptr;
  if ((w == "NULL" || w == "DEFAULT") && prev && IsWord(*prev, "SET")) return false;  // ON DELETE SET NULL
  // NOT NULL is one clause, opened by its NOT.
  if (w == "NULL" && prev && IsWord(*prev, "NOT")) return false;
  // NOT DEFERRABLE is the end of a REFERENCES clause, not a rule about empty values.
  if (w == "NOT" && i + 1 < t.size() && IsWord(t[i + 1], "DEFERRABLE")) return false;
  // In GENERATED ALWAYS AS (...) the clause is already open at GENERATED; a bare AS opens one
  // itself.
  if (w == "AS" && prev && IsWord(*prev, "ALWAYS")) return false;
  return true;
}

// Splits one column definition into name, type and clauses. Given "Price" DECIMAL(10, 2) NOT NULL
// DEFAULT 0 it finds the type DECIMAL(10, 2), a NOT clause and a DEFAULT clause. The list must not
// be empty; ReadStoredTable checks that before the call.
TColumnDef ReadStoredColumn(const std::vector<TToken>& t) {
  TColumnDef col;
  col.name = t[0].text;
  size_t i = 1;
  std::vector<TToken> type;
  // A type may have several words, as in DOUBLE PRECISION, so words are gathered until one opens a
  // clause. "id PRIMARY KEY" gathers none and leaves the type empty.
  while (i < t.size() && t[i].kind == TKind::Word && !StartsClause(t, i)) {
    type.push_back(t[i++]);
    if (i < t.size() && IsSymbol(t[i], "(")) {
      int depth = 0;
      do {
        if (IsSymbol(t[i], "(")) ++depth;
        if (IsSymbol(t[i], ")")) --depth;
        type.push_back(t[i++]);
      } while (depth > 0 && i < t.size());
    }
  }
  col.type = Render(type);
  int depth = 0;
  for (; i < t.size(); ++i) {
    // Keywords inside parentheses belong to an expression: in CHECK (a IS NOT NULL) the NOT lies
    // at depth 1 and opens nothing.
    if (depth == 0 && StartsClause(t, i)) {
      // A CONSTRAINT prefix has left a clause with no kind; this keyword supplies it, and both
      // parts stay one clause.
      if (!col.clauses.empty() && col.clauses.back().kind.empty()) {
        col.clauses.back().kind = Upper(t[i].text);  // the body of CONSTRAINT name
      } else if (IsWord(t[i], "CONSTRAINT")) {
        col.clauses.push_back({});
        col.clauses.back().tokens.push_back(t[i]);
        if (i + 1 < t.size()) {
          col.clauses.back().name = t[i + 1].text;
          // The name is stepped over here, so a constraint named like a keyword is not taken for
          // the start of a clause.
          col.clauses.back().tokens.push_back(t[++i]);
        }
        // Both tokens of the prefix are stored already, so the push at the end of the loop must be
        // skipped.
        continue;
      } else {
        col.clauses.push_back({{}, Upper(t[i].text), {}});
      }
    } else if (col.clauses.empty()) {
      // Reached when what follows the name or type neither belongs to the type nor opens a clause.
      // FindTable adds the table's name to the message.
      throw EDatabaseError("unexpected '" + t[i].text + "' after column " + col.name);
    }
    if (IsSymbol(t[i], "(")) ++depth;
    if (IsSymbol(t[i], ")")) --depth;
    col.clauses.back().tokens.push_back(t[i]);
  }
  return col;
}

// Reads a CREATE TABLE text as sqlite_schema holds it. It must understand the definition in full,
// because the table is later rendered from the result and anything skipped here would be lost.
TTableDef ReadStoredTable(const std::string& sql) {
  TParser p(Tokenize(sql, TDialect::SQLite), sql);
  p.ExpectWord("CREATE");
  if (!p.AcceptWord("TEMP")) p.AcceptWord("TEMPORARY");
  if (p.AtWord("VIRTUAL")) p.Fail("a virtual table cannot be changed");
  p.ExpectWord("TABLE");
  if (p.AcceptWord("IF")) {
    p.ExpectWord("NOT");
    p.ExpectWord("EXISTS");
  }
  p.Name("the table name");
  if (p.AcceptSymbol(".")) p.Name("the table name");
  p.ExpectSymbol("(");
  TTableDef def;
  do {
    std::vector<TToken> item = p.Item();
    if (item.empty()) p.Fail("expected a column");
    static const std::set<std::string> tableWords = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    // Only a bare word can mark a table constraint; a column quoted as "check" is a Name token and
    // goes to ReadStoredColumn.
    if (item[0].kind == TKind::Word && tableWords.count(Upper(item[0].text))) {
      TClause c;
      size_t k = 0;
      // More than two tokens are required so that item[2], the word after the name, exists to give
      // the kind.
      if (IsWord(item[0], "CONSTRAINT") && item.size() > 2) {
        c.name = item[1].text;
        k = 2;
      }
      c.kind = Upper(item[k].text);
      // The CONSTRAINT prefix stays in the tokens, the same layout MakeClause produces.
      c.tokens = item;
      def.constraints.push_back(c);
    } else {
      def.columns.push_back(ReadStoredColumn(item));
    }
  } while (p.AcceptSymbol(","));
  p.ExpectSymbol(")");
  // Table options such as WITHOUT ROWID are carried along as tokens, so that a new definition
  // keeps them.
  def.tail = p.Rest();
  def.withoutRowid = std::any_of(def.tail.begin(), def.tail.end(), [](auto& t) { return IsWord(t, "WITHOUT"); });
  return def;
}

// ---------------------------------------------------------------- Jet syntax

struct TJetType {
  // The bare type. What the two flags ask for, the collation and the AUTOINCREMENT key, is added
  // by ReadJetColumn as clauses and by TranslateJetType as text.
  std::string declared;
  bool text = false;
  bool counter = false;
};

// Brings the many Jet type words down to a few declared types. MEMOTEXT and DATETEXT contain
// "TEXT", which gives them text affinity in SQLite while the declaration still tells them apart
// from plain TEXT.
TJetType ReadJetType(TParser& p) {
  std::string word = Upper(p.Word("a column type"));
  if (word == "DOUBLE") p.AcceptWord("PRECISION");
  if (word == "NATIONAL") {
    if (!p.AcceptWord("CHARACTER") && !p.AcceptWord("CHAR")) p.Fail("expected CHARACTER after NATIONAL");
    word = "NCHAR";
  }
  // Together with the step above, NATIONAL CHARACTER VARYING becomes NCHAR and then VARCHAR.
  if ((word == "CHARACTER" || word == "CHAR" || word == "NCHAR") && p.AcceptWord("VARYING")) word = "VARCHAR";
  std::vector<long long> args;
  if (p.AcceptSymbol("(")) {
    do {
      const TToken& t = p.Next("a size");
      // Digits only, and nine at most, so std::stoll cannot overflow. "1.5" fails on its point,
      // and "-5" fails because its minus is a symbol.
      if (t.kind != TKind::Number || t.text.find_first_not_of("0123456789") != std::string::npos ||
          t.text.size() > 9)
        p.Fail("expected a whole number as the size of " + word);
      args.push_back(std::stoll(t.text));
    } while (p.AcceptSymbol(","));
    p.ExpectSymbol(")");
  }
  static const std::set<std::string> textWords = {"TEXT",     "CHAR",   "CHARACTER", "VARCHAR",
                                                  "NCHAR",    "NVARCHAR", "STRING",  "ALPHANUMERIC"};
  static const std::set<std::string> memoWords = {"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"};
  static const std::set<std::string> integerWords = {"LONG",     "INT",     "INTEGER", "INTEGER1", "INTEGER2",
                                                     "INTEGER4", "SMALLINT", "SHORT",  "BYTE",     "TINYINT",
                                                     "BIGINT",   "YESNO",   "BIT",     "LOGICAL",  "LOGICAL1"};
  static const std::set<std::string> realWords = {"DOUBLE", "FLOAT",  "FLOAT4",   "FLOAT8", "IEEEDOUBLE",
                                                  "IEEESINGLE", "NUMBER", "SINGLE", "REAL",  "CURRENCY",
                                                  "MONEY",  "NUMERIC", "DECIMAL", "DEC"};
  static const std::set<std::string> decimalWords = {"NUMERIC", "DECIMAL", "DEC"};
  static const std::set<std::string> dateWords = {"DATETIME", "DATE", "TIME", "TIMESTAMP"};
  static const std::set<std::string> counterWords = {"COUNTER", "AUTOINCREMENT", "IDENTITY"};
  static const std::set<std::string> binaryWords = {"BINARY", "VARBINARY", "LONGBINARY", "OLEOBJECT", "GENERAL",
                                                    "IMAGE"};
  auto maxArgs = [&](size_t count) {
    // Throws when the statement gave more sizes than the type takes; fewer are accepted.
    if (args.size() > count) p.Fail(count == 0 ? "the type " + word + " takes no size" : "too many sizes for " + word);
  };
  TJetType type;
  if (textWords.count(word)) {
    maxArgs(1);
    type.text = true;
    if (args.empty()) {
      type.declared = "TEXT";
    } else {
      if (args[0] < 1 || args[0] > 255) p.Fail("a Text size must be from 1 to 255");
      // The size stays in the declaration as a record. SQLite itself does not limit a text to it.
      type.declared = "TEXT(" + std::to_string(args[0]) + ")";
    }
  } else if (memoWords.count(word)) {
    maxArgs(0);
    type.text = true;
    type.declared = "MEMOTEXT";
  } else if (integerWords.count(word)) {
    maxArgs(0);
    type.declared = "INTEGER";
  } else if (realWords.count(word)) {
    // DECIMAL(10, 2) is accepted, but the sizes are not kept: the column is declared REAL.
    maxArgs(decimalWords.count(word) ? 2 : 0);
    type.declared = "REAL";
  } else if (dateWords.count(word)) {
    maxArgs(0);
    type.declared = "DATETEXT";
  } else if (counterWords.count(word)) {
    maxArgs(0);
    // The declaration has to be exactly INTEGER, because SQLite allows AUTOINCREMENT on no other
    // type.
    type.declared = "INTEGER";
    type.counter = true;
  } else if (binaryWords.count(word)) {
    maxArgs(1);
    // A size, as in BINARY(16), is read and dropped.
    type.declared = "BLOB";
  } else {
    p.Fail("unknown column type '" + word + "'");
  }
  return type;
}

struct TReference {
  // The REFERENCES word is not included; both callers put it in front themselves.
  std::vector<TToken> tokens;  // "table" [(cols)] [ON UPDATE …] [ON DELETE …]
  std::string table;
};

TReference ReadJetReference(TParser& p) {
  TReference r;
  r.table = p.Name("the referenced table");
  r.tokens.push_back(N(r.table));
  if (p.AcceptSymbol("(")) {
    r.tokens.push_back(S("("));
    do {
      // The table's name and the opening parenthesis are two tokens, so a size above two means a
      // column is already there and a comma is due.
      if (r.tokens.size() > 2) r.tokens.push_back(S(","));
      r.tokens.push_back(N(p.Name("a referenced column")));
    } while (p.AcceptSymbol(","));
    p.ExpectSymbol(")");
    r.tokens.push_back(S(")"));
  }
  // ON UPDATE and ON DELETE may come in either order. The words are checked one by one and written
  // anew, so an action not listed here fails now and not later in SQLite.
  while (p.AcceptWord("ON")) {
    r.tokens.push_back(W("ON"));
    if (p.AcceptWord("UPDATE")) r.tokens.push_back(W("UPDATE"));
    else if (p.AcceptWord("DELETE")) r.tokens.push_back(W("DELETE"));
    else p.Fail("expected UPDATE or DELETE after ON");
    if (p.AcceptWord("CASCADE")) {
      r.tokens.push_back(W("CASCADE"));
    } else if (p.AcceptWord("RESTRICT")) {
      r.tokens.push_back(W("RESTRICT"));
    } else if (p.AcceptWord("SET")) {
      r.tokens.push_back(W("SET"));
      if (p.AcceptWord("NULL")) r.tokens.push_back(W("NULL"));
      else if (p.AcceptWord("DEFAULT")) r.tokens.push_back(W("DEFAULT"));
      else p.Fail("expected NULL or DEFAULT after SET");
    } else if (p.AcceptWord("NO")) {
      p.ExpectWord("ACTION");
      r.tokens.push_back(W("NO"));
      r.tokens.push_back(W("ACTION"));
    } else {
      p.Fail("expected CASCADE, SET NULL, SET DEFAULT, RESTRICT or NO ACTION");
    }
  }
  return r;
}

// Gives back a single token. A sign is folded into the number, so "- 5" becomes the number -5 and
// "+5" becomes 5. A minus before a text or NULL is refused, as are function calls and expressions.
std::vector<TToken> ReadJetDefault(TParser& p) {
  std::string sign;
  if (p.AcceptSymbol("-")) sign = "-";
  else p.AcceptSymbol("+");
  const TToken& t = p.Next("a default value");
  if (t.kind == TKind::Number) return {{TKind::Number, sign + t.text}};
  if (sign.empty() && t.kind == TKind::String) return {t};
  if (sign.empty() && IsWord(t, "NULL")) return {W("NULL")};
  p.Fail("a default value must be a number, a text in quotes or NULL");
}

struct TJetColumn {
  // The definition is ready to render. A non-empty relation tells the caller to make an index of
  // that name as well, once the column exists.
  TColumnDef def;
  bool counter = false;
  std::string relation;  // the name of a named REFERENCES clause
};

// The caller has read the name already. Reading stops at a "," or ")" without taking it, so the
// same code serves CREATE TABLE and both forms of ALTER TABLE.
TJetColumn ReadJetColumn(TParser& p, const std::string& name) {
  TJetColumn c;
  c.def.name = name;
  TJetType type = ReadJetType(p);
  c.def.type = type.declared;
  c.counter = type.counter;
  // Makes comparisons, sorting and unique checks on the column ignore the case of ASCII letters,
  // which is as far as SQLite's NOCASE goes.
  if (type.text) c.def.clauses.push_back(MakeClause({}, "COLLATE", {W("COLLATE"), W("NOCASE")}));
  // The place of the key clause a COUNTER implies. In "ID COUNTER CONSTRAINT pk PRIMARY KEY" the
  // written key replaces the implied one there and brings its name; a second PRIMARY clause would
  // make SQLite refuse the table.
  size_t counterKey = std::string::npos;
  if (type.counter) {
    counterKey = c.def.clauses.size();
    c.def.clauses.push_back(MakeClause({}, "PRIMARY", {W("PRIMARY"), W("KEY"), W("AUTOINCREMENT")}));
  }
  // Also set by a written PRIMARY KEY. It leads to the NOT NULL added at the end, needed because
  // SQLite lets NULL into a primary key of an ordinary table unless the key is its INTEGER rowid.
  bool key = type.counter;
  while (!p.AtEnd() && !p.AtSymbol(",") && !p.AtSymbol(")")) {
    std::string named;
    if (p.AcceptWord("CONSTRAINT")) named = p.Name("a constraint name");
    if (p.AcceptWord("PRIMARY")) {
      p.ExpectWord("KEY");
      if (counterKey != std::string::npos) {  // COUNTER PRIMARY KEY: the one key
        c.def.clauses[counterKey] = MakeClause(named, "PRIMARY", {W("PRIMARY"), W("KEY"), W("AUTOINCREMENT")});
        counterKey = std::string::npos;
      } else {
        c.def.clauses.push_back(MakeClause(named, "PRIMARY", {W("PRIMARY"), W("KEY")}));
      }
      key = true;
    } else if (p.AcceptWord("NOT")) {
      p.ExpectWord("NULL");
      c.def.clauses.push_back(MakeClause(named, "NOT", {W("NOT"), W("NULL")}));
    } else if (p.AcceptWord("NULL")) {
      c.def.clauses.push_back(MakeClause(named, "NULL", {W("NULL")}));
    } else if (p.AcceptWord("UNIQUE")) {
      c.def.clauses.push_back(MakeClause(named, "UNIQUE", {W("UNIQUE")}));
    } else if (p.AcceptWord("DEFAULT")) {
      std::vector<TToken> body{W("DEFAULT")};
      for (const TToken& t : ReadJetDefault(p)) body.push_back(t);
      c.def.clauses.push_back(MakeClause(named, "DEFAULT", body));
    } else if (p.AcceptWord("REFERENCES")) {
      std::vector<TToken> body{W("REFERENCES")};
      for (const TToken& t : ReadJetReference(p).tokens) body.push_back(t);
      c.def.clauses.push_back(MakeClause(named, "REFERENCES", body));
      // Stays empty for a REFERENCES without a CONSTRAINT name, and then no index is made for it.
      c.relation = named;
    } else if (named.empty() && p.AcceptWord("WITH")) {  // Jet's Unicode compression: nothing to keep
      // Both spellings, WITH COMPRESSION and WITH COMP, are taken and leave no clause behind.
      if (!p.AcceptWord("COMPRESSION")) p.ExpectWord("COMP");
    } else {
      p.Fail("expected NOT NULL, DEFAULT, PRIMARY KEY, UNIQUE or REFERENCES in the definition of column '" + name +
             "'");
    }
  }
  // Jet's key columns always hold a value; an INTEGER key is SQLite's rowid and gets one.
  if (key && !HasClause(c.def, "NOT") && c.def.type != "INTEGER")
    c.def.clauses.push_back(MakeClause({}, "NOT", {W("NOT"), W("NULL")}));
  return c;
}

struct TJetConstraint {
  // The clause is the finished SQL; the other members repeat parts of it so that callers can check
  // columns and parent without searching tokens.
  TClause clause;
  std::vector<std::string> columns;
  std::string parent;  // for a foreign key
  bool foreignKey = false;
  bool primaryKey = false;
  bool indexed = true;  // FOREIGN KEY NO INDEX: Jet keeps no index for the relation
};

// Looks at bare words only. A column named after one of these keywords has to be written in
// brackets to be read as a column.
bool AtJetConstraint(const TParser& p) {
  return p.AtWord("CONSTRAINT") || p.AtWord("PRIMARY") || p.AtWord("UNIQUE") || p.AtWord("FOREIGN") ||
         p.AtWord("CHECK");
}

// Needs at least one name: "()" fails on the closing parenthesis.
std::vector<std::string> ReadNameList(TParser& p) {
  std::vector<std::string> names;
  p.ExpectSymbol("(");
  do names.push_back(p.Name("a column name"));
  while (p.AcceptSymbol(","));
  p.ExpectSymbol(")");
  return names;
}

// The names a and b become the tokens of ("a", "b").
std::vector<TToken> ListTokens(const std::vector<std::string>& names) {
  std::vector<TToken> out{S("(")};
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out.push_back(S(","));
    out.push_back(N(names[i]));
  }
  out.push_back(S(")"));
  return out;
}

// The body is put together in the order SQLite expects: the keywords, the column list, then
// REFERENCES with the parent. CHECK has no column list and brings its expression in parentheses
// instead.
TJetConstraint ReadJetConstraint(TParser& p) {
  TJetConstraint c;
  std::string named;
  if (p.AcceptWord("CONSTRAINT")) named = p.Name("a constraint name");
  std::vector<TToken> body;
  const char* kind = "";
  if (p.AcceptWord("PRIMARY")) {
    p.ExpectWord("KEY");
    kind = "PRIMARY";
    c.primaryKey = true;
    c.columns = ReadNameList(p);
    body = {W("PRIMARY"), W("KEY")};
  } else if (p.AcceptWord("UNIQUE")) {
    kind = "UNIQUE";
    c.columns = ReadNameList(p);
    body = {W("UNIQUE")};
  } else if (p.AcceptWord("FOREIGN")) {
    p.ExpectWord("KEY");
    if (p.AcceptWord("NO")) {
      p.ExpectWord("INDEX");
      // NO INDEX does not go into the SQL. It only keeps the callers from making the relation's
      // index.
      c.indexed = false;
    }
    kind = "FOREIGN";
    c.foreignKey = true;
    c.columns = ReadNameList(p);
    body = {W("FOREIGN"), W("KEY")};
  } else if (p.AcceptWord("CHECK")) {
    kind = "CHECK";
    body = {W("CHECK")};
    // The expression is copied token by token, so its brackets and double-quoted texts come out in
    // SQLite's quoting: [a] <> "x" becomes "a" <> 'x'.
    for (const TToken& t : p.Group()) body.push_back(t);
  } else {
    p.Fail("expected PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK");
  }
  if (!c.columns.empty())
    for (const TToken& t : ListTokens(c.columns)) body.push_back(t);
  if (c.foreignKey) {
    p.ExpectWord("REFERENCES");
    TReference r = ReadJetReference(p);
    c.parent = r.table;
    body.push_back(W("REFERENCES"));
    body.insert(body.end(), r.tokens.begin(), r.tokens.end());
  }
  c.clause = MakeClause(named, kind, body);
  return c;
}

// Key columns hold a value in Jet; a lone INTEGER key is the rowid and always has one.
void RequireKeyValues(TTableDef& def, const std::vector<std::string>& columns) {
  // Works on the model before it is rendered, so the columns must already be in def.
  for (const std::string& name : columns) {
    size_t i = FindColumn(def, name);
    if (i == std::string::npos) continue;  // SQLite names the missing column
    TColumnDef& col = def.columns[i];
    // The exception holds for a lone INTEGER column only. In a key over two columns an INTEGER
    // column is no longer the rowid and needs NOT NULL like the other one.
    if ((columns.size() == 1 && col.type == "INTEGER") || HasClause(col, "NOT")) continue;
    col.clauses.push_back(MakeClause({}, "NOT", {W("NOT"), W("NULL")}));
  }
}

// ---------------------------------------------------------------- the file's schema

struct TStoredTable {
  std::string name;  // as the file spells it
  TTableDef def;
};

struct TSchemaObject {
  std::string name;
  std::string sql;
};

// Gives nothing when no table has that name, but throws when the table exists and its definition
// cannot be read. Callers can tell the two cases apart.
std::optional<TStoredTable> FindTable(TConnection& conn, const std::string& name) {
  std::optional<std::pair<std::string, std::string>> found;
  // The stored text is up to date even while a move of the schema's version is still owed, so
  // reading it need not settle that first.
  TConnection::TStoredSchemaWork storedSchema(conn);
  conn.ForEachRow("SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name = :n COLLATE NOCASE",
                  {{":n", name}}, [&](const auto&, const auto& v) {
                    found = std::make_pair(ValueToString(v[0]), ValueToString(v[1]));
                  });
  if (!found) return std::nullopt;
  try {
    return TStoredTable{found->first, ReadStoredTable(found->second)};
  } catch (const EDatabaseError& e) {
    throw EDatabaseError("Cannot read the definition of table '" + found->first + "': " + e.what());
  }
}

// The usual first step of a statement. The name in the result has the stored spelling, which later
// SQL and messages use in place of what the user typed.
TStoredTable LoadTable(TConnection& conn, const std::string& name) {
  auto table = FindTable(conn, name);
  if (!table) throw EDatabaseError("Table '" + name + "' does not exist");
  return *table;
}

// Indexes (made by CREATE INDEX) or triggers of a table, in the order they were made.
std::vector<TSchemaObject> SchemaObjects(TConnection& conn, const char* type, const std::string& table) {
  // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no SQL text and are left out;
  // they come back with the table's definition. The rest can be made again by running their text.
  std::vector<TSchemaObject> out;
  TConnection::TStoredSchemaWork storedSchema(conn);
  conn.ForEachRow(
      "SELECT name, sql FROM sqlite_schema WHERE type = :type AND tbl_name = :t COLLATE NOCASE AND sql IS NOT NULL "
      "ORDER BY rowid",
      {{":type", std::string(type)}, {":t", table}},
      [&](const auto&, const auto& v) { out.push_back({ValueToString(v[0]), ValueToString(v[1])}); });
  return out;
}

std::optional<std::string> FindIndex(TConnection& conn, const std::string& table, const std::string& jetName) {
  // Tries the prefixed name first, such as Orders.ByDate, then the bare ByDate for an index made
  // without the prefix. The stored spelling is returned, ready for DROP INDEX.
  for (const TSchemaObject& index : SchemaObjects(conn, "index", table))
    if (SameName(index.name, JetIndexName(table, jetName)) || SameName(index.name, jetName)) return index.name;
  return std::nullopt;
}

// The index name as the statements write it.
std::string JetNameOfIndex(const std::string& table, const std::string& stored) {
  // Orders.ByDate of table Orders becomes ByDate. A name without the prefix, or with nothing after
  // it, comes back unchanged.
  std::string prefix = table + ".";
  return stored.size() > prefix.size() && SameName(stored.substr(0, prefix.size()), prefix)
             ? stored.substr(prefix.size())
             : stored;
}

// For table Orders, index CustFK and column CustID: CREATE INDEX "Orders.CustFK" ON "Orders"
// ("CustID"). The text can be made before the table or column exists and run later.
std::string IndexSQL(const std::string& table, const std::string& index, const std::vector<std::string>& columns) {
  return "CREATE INDEX " + Quote(JetIndexName(table, index)) + " ON " + Quote(table) + " (" + QuotedList(columns) +
         ")";
}

// Constraints and indexes of a table are treated as one set of names, because DropConstraint and
// DropIndex look in both. Pass a name that is not empty: clauses without a name hold an empty one
// and would match.
bool NameInUse(TConnection& conn, const TStoredTable& table, const std::string& name) {
  for (const TClause& c : table.def.constraints)
    if (SameName(c.name, name)) return true;
  for (const TColumnDef& col : table.def.columns)
    for (const TClause& c : col.clauses)
      if (SameName(c.name, name)) return true;
  return FindIndex(conn, table.name, name).has_value();
}

// The other tables whose relations point to `table`.
std::vector<std::string> ChildTables(TConnection& conn, const std::string& table) {
  // The table itself is left out, so a relation from a table to itself does not count as a child.
  // DISTINCT lists a child with two relations once.
  std::vector<std::string> out;
  conn.ForEachRow(
      "SELECT DISTINCT m.name FROM sqlite_schema m JOIN pragma_foreign_key_list(m.name) f "
      "WHERE m.type = 'table' AND f.\"table\" = :t COLLATE NOCASE AND m.name <> :t COLLATE NOCASE ORDER BY m.name",
      {{":t", table}}, [&](const auto&, const auto& v) { out.push_back(ValueToString(v[0])); });
  return out;
}

// A result that is not an integer, NULL for one, counts as 0.
long long Count(TConnection& conn, const std::string& sql, const TParams& params = {}) {
  TValue v = conn.Scalar(sql, params);
  auto* n = std::get_if<long long>(&v);
  return n ? *n : 0;
}

// Rows without their parent row, per (child table, parent table), in the
// relations between `table` and its neighbours.
struct TViolation {
  std::string child, parent;
  long long rows = 0;
};
using TViolations = std::map<std::string, TViolation>;

TViolations CountViolations(TConnection& conn, const std::string& table, const std::vector<std::string>& children) {
  TViolations out;
  // The table is checked for its relations to parents, the children for their relations to it. A
  // self-relation is counted once, since the table is not among its own children.
  std::vector<std::string> tables{table};
  tables.insert(tables.end(), children.begin(), children.end());
  for (const std::string& t : tables)
    conn.ForEachRow("SELECT \"table\", \"parent\" FROM pragma_foreign_key_check(:t)", {{":t", t}},
                    [&](const auto&, const auto& v) {
                      std::string child = ValueToString(v[0]), parent = ValueToString(v[1]);
                      // A child's relations to third tables are not touched by the rebuild, so
                      // their violations are left out.
                      if (!SameName(child, table) && !SameName(parent, table)) return;
                      // The upper-cased key joins spellings that differ in case, while the entry
                      // keeps the names as SQLite reports them for the message.
                      TViolation& entry = out[Upper(child) + "\n" + Upper(parent)];
                      entry.child = child;
                      entry.parent = parent;
                      ++entry.rows;
                    });
  return out;
}

// ---------------------------------------------------------------- transactions and the rebuild

// A statement is all or nothing, also inside the caller's transaction.
void Atomically(TConnection& conn, const std::function<void()>& work) {
  // Without a transaction the work gets one of its own. Inside the caller's, a savepoint undoes
  // this statement alone and leaves the earlier work standing.
  if (!conn.InTransaction()) {
    conn.InTransaction(work);
    return;
  }
  // The savepoint's own statements need no schema: a move of its version owed
  // by an earlier statement waits for a statement that does.
  auto savepoint = [&conn](const char* sql) {
    TConnection::TStoredSchemaWork storedSchema(conn);
    conn.ExecSQL(sql);
  };
  savepoint("SAVEPOINT jet_ddl");
  try {
    work();
  } catch (...) {
    // SQLite may already have rolled back the whole transaction after a serious error, and then
    // the savepoint is gone. A failure here is swallowed so that the caller sees the first error.
    try {
      savepoint("ROLLBACK TO jet_ddl");
      // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released as
      // well.
      savepoint("RELEASE jet_ddl");
    } catch (...) {
    }
    throw;
  }
  savepoint("RELEASE jet_ddl");
}

// The rename of the rebuilt table must not check views and triggers that name
// the table while it is briefly missing.
class TLegacyAlterTable {
 public:
  // Remembers the setting and changes it only when it was off, so a connection that already works
  // this way is left alone.
  explicit TLegacyAlterTable(TConnection& conn) : conn_(conn) {
    was_ = Count(conn_, "PRAGMA legacy_alter_table") != 0;
    if (!was_) conn_.ExecSQL("PRAGMA legacy_alter_table=ON");
  }
  ~TLegacyAlterTable() {
    // A destructor may run while an exception is on its way, and a second one leaving it would end
    // the program.
    try {
      if (!was_) conn_.ExecSQL("PRAGMA legacy_alter_table=OFF");
    } catch (...) {
    }
  }
  TLegacyAlterTable(const TLegacyAlterTable&) = delete;
  TLegacyAlterTable& operator=(const TLegacyAlterTable&) = delete;

 private:
  TConnection& conn_;
  bool was_ = false;
};

std::optional<long long> Sequence(TConnection& conn, const std::string& table) {
  // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; before that, a query on it
  // would fail.
  if (!conn.TableExists("sqlite_sequence")) return std::nullopt;
  TValue v = conn.Scalar("SELECT seq FROM sqlite_sequence WHERE name = :t COLLATE NOCASE", {{":t", table}});
  auto* n = std::get_if<long long>(&v);
  return n ? std::optional<long long>(*n) : std::nullopt;
}

// Whether the table has a row. Reading rows needs no newer definition than
// SQLite holds: a table's definition is rewritten in place only when it has
// no rows or gained columns at its end.
bool HasRows(TConnection& conn, const std::string& table) {
  // EXISTS stops at the first row, so a large table costs no more than a small one.
  TConnection::TStoredSchemaWork storedSchema(conn);
  return Count(conn, "SELECT EXISTS (SELECT 1 FROM " + Quote(table) + ")") != 0;
}

struct TRebuildPlan {
  std::string purpose;                   // "add the relation 'x' to table 't'", for messages
  // Each name must exist in both definitions. A new column not listed gets its default or NULL
  // during the copy, and a counter numbers the rows itself.
  std::vector<std::string> copyColumns;  // filled from the old table's column of the same name
  std::vector<std::string> dropIndexes;  // indexes of the old table not made again
  std::vector<std::string> afterSQL;     // run once the table is back under its name
};

void CheckDefinition(const std::string& createSQL);

// The table's stored definition replaced by def; the rows stay as they are.
// The schema's version is moved on, so that every connection reads it again,
// once for a run of such rewrites (TConnection::OweSchemaVersion); then the
// table is read back as SQLite sees it.
void RewriteDefinition(TConnection& conn, const std::string& table, const TTableDef& def, const std::string& failure) {
  const std::string sql = RenderCreate(table, def);
  // Comes before the first write, so a faulty definition throws while the stored schema is still
  // untouched.
  CheckDefinition(sql);
  {
    TConnection::TStoredSchemaWork storedSchema(conn);
    // SQLite refuses an UPDATE of sqlite_schema unless this is on. It is switched off on the
    // failing path too, or later statements on the connection could write there.
    conn.ExecSQL("PRAGMA writable_schema=ON");
    int changed = 0;
    try {
      // The name is compared exactly here, so the caller passes the stored spelling. A count other
      // than 1 is reported as a failure.
      changed = conn.Execute("UPDATE sqlite_schema SET sql = :sql WHERE type = 'table' AND name = :name",
                             {{":sql", sql}, {":name", table}});
    } catch (...) {
      conn.ExecSQL("PRAGMA writable_schema=OFF");
      throw;
    }
    conn.ExecSQL("PRAGMA writable_schema=OFF");
    if (changed != 1) throw EDatabaseError(failure);
  }
  // The check may run after this function has returned, hence the copies of the table's name and
  // the message.
  conn.OweSchemaVersion([&conn, table, failure] {
    // Gone again when the statement that wrote it was undone.
    const std::optional<TStoredTable> stored = FindTable(conn, table);
    // The new text was accepted if SQLite, having read it, sees as many columns as the text
    // declares.
    if (stored && Count(conn, "SELECT count(*) FROM pragma_table_info(:t)", {{":t", table}}) !=
                      static_cast<long long>(stored->def.columns.size()))
      throw EDatabaseError(failure);
  });
}

// What of a definition SQLite keeps beside the rows: the row key, the keys
// and unique columns with their own indexes, in their order.
std::string KeyShape(const TTableDef& def) {
  // Two definitions with equal shapes can share the same storage, which is what allows an in-place
  // rewrite. Code TEXT(10) UNIQUE gives "rowid;CODE TEXT(10) UNIQUE;". The type takes part because
  // an INTEGER primary key is the rowid and has no index, while a TEXT one has.
  std::string shape = def.withoutRowid ? "without rowid;" : "rowid;";
  auto keyKind = [](const TClause& c) { return c.kind == "PRIMARY" || c.kind == "UNIQUE"; };
  for (const TColumnDef& col : def.columns)
    for (const TClause& c : col.clauses)
      if (keyKind(c)) shape += Upper(col.name) + " " + Upper(col.type) + " " + Upper(Render(c.tokens)) + ";";
  for (const TClause& c : def.constraints)
    if (keyKind(c)) shape += Upper(Render(c.tokens)) + ";";
  return shape;
}

void Rebuild(TConnection& conn, const TStoredTable& old, const TTableDef& def, const TRebuildPlan& plan) {
  const std::string& table = old.name;
  // The new table is filled under this name while the old one still exists to be read.
  const std::string temp = table + "_rebuild";
  // An empty table whose keys stay is given its new definition in place: with
  // no row to copy or check, that is what the rebuild would leave, without
  // the rebuild's four changes of the schema.
  if (!old.def.withoutRowid && KeyShape(old.def) == KeyShape(def) && !HasRows(conn, table)) {
    // The indexes are dropped while the old definition still stands; afterSQL waits for the new
    // one, as it may index new columns.
    for (const std::string& index : plan.dropIndexes) conn.ExecSQL("DROP INDEX " + Quote(index));
    RewriteDefinition(conn, table, def, "Cannot " + plan.purpose + ": the definition could not be written");
    for (const std::string& sql : plan.afterSQL) conn.ExecSQL(sql);
    return;
  }
  try {
    // All of this is gathered before the drop, because DROP TABLE takes the table's indexes,
    // triggers and counter row with it.
    std::vector<std::string> children = ChildTables(conn, table);
    // Rows that lacked a parent beforehand are no fault of this statement; the count is kept to
    // compare with the one after it.
    TViolations before = CountViolations(conn, table, children);
    std::vector<TSchemaObject> indexes = SchemaObjects(conn, "index", table);
    std::vector<TSchemaObject> triggers = SchemaObjects(conn, "trigger", table);
    std::optional<long long> sequence = Sequence(conn, table);
    {
      // Dropping the old table would otherwise delete the rows of every table that cascades from it.
      TForeignKeysOff foreignKeysOff(conn.Handle());
      // Both settings last until the inner block closes, and the second count of violations comes
      // after that.
      TLegacyAlterTable legacy(conn);
      conn.ExecSQL(RenderCreate(temp, def));
      std::string columns = QuotedList(plan.copyColumns);
      // With no column to copy there is nothing to insert, and an empty list would not be valid
      // SQL. Otherwise the rows go over in rowid order, so a new counter numbers them in that
      // order.
      if (!columns.empty())
        conn.ExecSQL("INSERT INTO " + Quote(temp) + " (" + columns + ") SELECT " + columns + " FROM " + Quote(table) +
                     (old.def.withoutRowid ? "" : " ORDER BY rowid"));
      conn.ExecSQL("DROP TABLE " + Quote(table));
      // A relation of the table to itself already names the final name in def, so it is right
      // again after this rename.
      conn.ExecSQL("ALTER TABLE " + Quote(temp) + " RENAME TO " + Quote(table));
      // The stored texts name the table by its own name and can run unchanged now that the rename
      // is done. Building them after the copy spares keeping them up to date row by row.
      for (const TSchemaObject& index : indexes)
        if (std::none_of(plan.dropIndexes.begin(), plan.dropIndexes.end(),
                         [&](const std::string& n) { return SameName(n, index.name); }))
          conn.ExecSQL(index.sql);
      // Made after the rows are in, so the copy fires none of them.
      for (const TSchemaObject& trigger : triggers) conn.ExecSQL(trigger.sql);
      for (const std::string& sql : plan.afterSQL) conn.ExecSQL(sql);
      // Jet never hands out a key twice: the counter goes on from the old table's.
      if (conn.TableExists("sqlite_sequence")) {
        // Take an old counter at 120 whose highest remaining row is 95. The copy alone would leave
        // the new counter at 95; the maximum keeps 120, and the next row gets 121.
        long long next = std::max({sequence.value_or(0), Sequence(conn, table).value_or(0),
                                   Sequence(conn, temp).value_or(0)});
        // SQLite does not keep names unique in sqlite_sequence, so both names are cleared first
        // and one row at most is written back.
        conn.Execute("DELETE FROM sqlite_sequence WHERE name = :t COLLATE NOCASE OR name = :temp COLLATE NOCASE",
                     {{":t", table}, {":temp", temp}});
        // A definition that is no longer a counter gets no row.
        if (next > 0 && HasAutoIncrement(def))
          conn.Execute("INSERT INTO sqlite_sequence (name, seq) VALUES (:t, :seq)", {{":t", table}, {":seq", next}});
      }
    }
    TViolations after = CountViolations(conn, table, children);
    for (const auto& [key, v] : after) {
      auto was = before.find(key);
      // A pair with 3 orphaned rows before and 3 after passes. 4 after, or a pair not seen before,
      // ends the statement, and Atomically undoes the rebuild.
      if (was != before.end() && was->second.rows >= v.rows) continue;
      throw EDatabaseError("Cannot " + plan.purpose + ": " + Rows(v.rows) + " of '" + v.child + "'" +
                           (v.rows == 1 ? " has" : " have") + " no matching row in '" + v.parent +
                           "'. The table is left as it was.");
    }
  } catch (const EDatabaseError& e) {
    std::string message = e.what();
    // A message that already opens with the purpose, like the one about violations, goes on
    // unchanged; others, such as SQLite's own, get it put in front.
    if (message.rfind("Cannot " + plan.purpose, 0) == 0) throw;
    throw EDatabaseError("Cannot " + plan.purpose + ": " + message);
  }
}

// Copies all the old columns by default. This also suits a retyped column, which keeps its name;
// DropColumns replaces the list.
TRebuildPlan PlanFor(const TStoredTable& old, std::string purpose) {
  TRebuildPlan plan;
  plan.purpose = std::move(purpose);
  plan.copyColumns = ColumnNamesOf(old.def);
  return plan;
}

// ---------------------------------------------------------------- statements

// A column SQLite can append to the table's definition, the rows left as they are.
bool AddsInPlace(const TJetColumn& col) {
  // Mirrors what SQLite's ADD COLUMN refuses: a PRIMARY KEY or UNIQUE column, NOT NULL without a
  // default, and, while foreign keys are enforced, REFERENCES with a default other than NULL. The
  // last test is stricter and turns down any default with REFERENCES.
  const bool required = HasClause(col.def, "NOT"), hasDefault = HasClause(col.def, "DEFAULT");
  return !col.counter && !HasClause(col.def, "PRIMARY") && !HasClause(col.def, "UNIQUE") &&
         !(required && !hasDefault) && !(HasClause(col.def, "REFERENCES") && hasDefault);
}

void AddColumn(TConnection& conn, const std::string& tableName, const TJetColumn& col) {
  TStoredTable old = LoadTable(conn, tableName);
  const std::string& name = col.def.name;
  if (FindColumn(old.def, name) != std::string::npos)
    throw EDatabaseError("Column '" + name + "' already exists in table '" + old.name + "'");
  const bool required = HasClause(col.def, "NOT"), hasDefault = HasClause(col.def, "DEFAULT");
  if (AddsInPlace(col)) {
    conn.ExecSQL("ALTER TABLE " + Quote(old.name) + " ADD COLUMN " + RenderColumn(col.def));
  } else {
    // Checked here for a clear message; the copy would otherwise fail on the first row. A counter
    // is exempt, since it supplies its own values.
    if (required && !hasDefault && !col.counter && Count(conn, "SELECT count(*) FROM " + Quote(old.name)) > 0)
      throw EDatabaseError("Cannot add the required column '" + name + "' to table '" + old.name +
                           "': the table has rows and the column would be empty");
    TTableDef def = old.def;
    def.columns.push_back(col.def);
    Rebuild(conn, old, def, PlanFor(old, "add column '" + name + "' to table '" + old.name + "'"));
  }
  // Runs after either path, as the index needs the column to exist.
  if (!col.relation.empty()) conn.ExecSQL(IndexSQL(old.name, col.relation, {name}));
}

// Several columns, some of which SQLite cannot append in place, in one rebuild.
void AddColumnsRebuilt(TConnection& conn, const std::string& tableName, const std::vector<TJetColumn>& columns) {
  TStoredTable old = LoadTable(conn, tableName);
  TTableDef def = old.def;
  // One test serves all the columns, because nothing is written until Rebuild.
  const bool hasRows = Count(conn, "SELECT EXISTS (SELECT 1 FROM " + Quote(old.name) + ")") != 0;
  for (const TJetColumn& col : columns) {
    const std::string& name = col.def.name;
    // Looks in def, which grows with each column, so a name given twice in one statement is caught
    // as well.
    if (FindColumn(def, name) != std::string::npos)
      throw EDatabaseError("Column '" + name + "' already exists in table '" + old.name + "'");
    if (HasClause(col.def, "NOT") && !HasClause(col.def, "DEFAULT") && !col.counter && hasRows)
      throw EDatabaseError("Cannot add the required column '" + name + "' to table '" + old.name +
                           "': the table has rows and the column would be empty");
    def.columns.push_back(col.def);
  }
  TRebuildPlan plan = PlanFor(old, "add columns to table '" + old.name + "'");
  // The index texts travel in the plan because Rebuild runs them only when the table is back under
  // its name.
  for (const TJetColumn& col : columns)
    if (!col.relation.empty()) plan.afterSQL.push_back(IndexSQL(old.name, col.relation, {col.def.name}));
  Rebuild(conn, old, def, plan);
}

// A definition is tried on an empty database of its own before it is written
// into the file's schema, where a faulty one would leave the file unreadable.
void CheckDefinition(const std::string& createSQL) {
  sqlite3* scratch = nullptr;
  const bool opened = sqlite3_open(":memory:", &scratch) == SQLITE_OK;
  char* message = nullptr;
  // SQLite does not look for the parent table when it creates a child, so a definition with
  // relations passes on the empty database too.
  const bool made = opened && sqlite3_exec(scratch, createSQL.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  // Copied before the message is freed, because the exception is thrown after the clean-up.
  const std::string why = message ? message : "";
  sqlite3_free(message);
  // A failed sqlite3_open can still leave a handle that must be closed, and closing a null one
  // does nothing.
  sqlite3_close(scratch);
  if (!made) throw EDatabaseError("The new definition of the table is not valid: " + why);
}

// Columns SQLite could each append in place, appended at once: SQLite reads
// the whole schema again after each ALTER TABLE … ADD COLUMN, which makes a
// chain of hundreds of them slow. SQLite's own ADD COLUMN only rewrites the
// table's definition (the rows, shorter than the definition, read the new
// columns as their defaults); this does the same once for all of them, and
// a run of such statements has the schema read again once.
void AddColumnsInPlace(TConnection& conn, const std::string& tableName, const std::vector<TJetColumn>& columns) {
  // Expects columns that passed AddsInPlace; ReadStatement makes sure of that.
  TStoredTable old = LoadTable(conn, tableName);
  TTableDef def = old.def;
  for (const TJetColumn& col : columns) {
    if (FindColumn(def, col.def.name) != std::string::npos)
      throw EDatabaseError("Column '" + col.def.name + "' already exists in table '" + old.name + "'");
    // New columns must go at the end: stored rows hold their values by position, and a column put
    // between others would read its neighbour's.
    def.columns.push_back(col.def);
  }
  // Comes before the indexes below, which name the new columns.
  RewriteDefinition(conn, old.name, def, "The columns could not be added to table '" + old.name + "'");
  for (const TJetColumn& col : columns)
    if (!col.relation.empty()) conn.ExecSQL(IndexSQL(old.name, col.relation, {col.def.name}));
}

void AddConstraint(TConnection& conn, const std::string& tableName, const TJetConstraint& c) {
  TStoredTable old = LoadTable(conn, tableName);
  const std::string& name = c.clause.name;
  std::string what = c.foreignKey ? "relation" : c.primaryKey ? "primary key" : "constraint";
  std::string purpose = "add the " + what + (name.empty() ? "" : " '" + name + "'") + " to table '" + old.name + "'";
  // Without this the relation's index, which takes the constraint's name, could collide with one
  // already there.
  if (!name.empty() && NameInUse(conn, old, name))
    throw EDatabaseError("Cannot " + purpose + ": the table already has a constraint or index of that name");
  for (const std::string& column : c.columns)
    if (FindColumn(old.def, column) == std::string::npos)
      throw EDatabaseError("Cannot " + purpose + ": column '" + column + "' does not exist");
  // SQLite would accept a relation to a missing table and fail on later writes to the child. A
  // table may refer to itself.
  if (c.foreignKey && !SameName(c.parent, old.name) && !conn.TableExists(c.parent))
    throw EDatabaseError("Cannot " + purpose + ": table '" + c.parent + "' does not exist");
  TTableDef def = old.def;
  if (c.primaryKey) {
    for (const std::string& column : c.columns) {
      // The key columns become NOT NULL below, so empty values are counted first to report how
      // many rows stand in the way.
      long long empty = Count(conn, "SELECT count(*) FROM " + Quote(old.name) + " WHERE " + Quote(column) + " IS NULL");
      if (empty) throw EDatabaseError("Cannot " + purpose + ": " + Rows(empty) + " have no value in '" + column + "'");
    }
    RequireKeyValues(def, c.columns);
  }
  def.constraints.push_back(c.clause);
  TRebuildPlan plan = PlanFor(old, purpose);
  // The index bears the relation's name, which is how DropNamedConstraint finds it again. A
  // relation without a name, or one with NO INDEX, gets none.
  if (c.foreignKey && c.indexed && !name.empty()) plan.afterSQL.push_back(IndexSQL(old.name, name, c.columns));
  Rebuild(conn, old, def, plan);
}

// The retyped column: the new type with its collation and key, the column's
// other constraints kept, those given anew replacing their kind.
TColumnDef Retyped(const TColumnDef& old, const TJetColumn& now) {
  // Take TEXT(20) COLLATE NOCASE NOT NULL DEFAULT 'x' changed to LONG DEFAULT 0. The new type
  // brings no collation, so the old one goes; NOT NULL is kept, and DEFAULT 0 replaces the old
  // default. The result is INTEGER NOT NULL DEFAULT 0.
  TColumnDef col;
  col.name = old.name;
  col.type = now.def.type;
  auto given = [&](const char* kind) { return HasClause(now.def, kind); };
  // NOT NULL and NULL answer the same question, so either one given anew removes both old kinds.
  bool nullability = given("NOT") || given("NULL");
  for (const TClause& c : now.def.clauses)
    if (c.kind == "COLLATE") col.clauses.push_back(c);
  // Taken by value because the tokens may be edited below, while old must stay as it is.
  for (TClause c : old.clauses) {
    if (c.kind == "COLLATE" || (c.kind == "DEFAULT" && given("DEFAULT")) ||
        ((c.kind == "NOT" || c.kind == "NULL") && nullability) || (c.kind == "PRIMARY" && given("PRIMARY")))
      continue;
    // A former counter keeps its key but loses AUTOINCREMENT, which SQLite would refuse on another
    // type.
    if (c.kind == "PRIMARY" && !now.counter)
      c.tokens.erase(std::remove_if(c.tokens.begin(), c.tokens.end(),
                                    [](const TToken& t) { return IsWord(t, "AUTOINCREMENT"); }),
                     c.tokens.end());
    col.clauses.push_back(c);
  }
  for (const TClause& c : now.def.clauses)
    if (c.kind != "COLLATE") col.clauses.push_back(c);
  return col;
}

void AlterColumn(TConnection& conn, const std::string& tableName, const TJetColumn& now) {
  TStoredTable old = LoadTable(conn, tableName);
  size_t i = FindColumn(old.def, now.def.name);
  if (i == std::string::npos)
    throw EDatabaseError("Column '" + now.def.name + "' does not exist in table '" + old.name + "'");
  // The column keeps the spelling it has in the file, however the statement writes it.
  const std::string name = old.def.columns[i].name;
  std::string purpose = "change column '" + name + "' of table '" + old.name + "'";
  if (HasClause(now.def, "NOT")) {
    long long empty = Count(conn, "SELECT count(*) FROM " + Quote(old.name) + " WHERE " + Quote(name) + " IS NULL");
    if (empty) throw EDatabaseError("Cannot " + purpose + ": " + Rows(empty) + " have no value in it");
  }
  TTableDef def = old.def;
  // The column stays in its place. SQLite has no statement for a new type, so this goes through
  // Rebuild, where copied values take the new affinity: the text '12' becomes the number 12 in an
  // INTEGER column.
  def.columns[i] = Retyped(old.def.columns[i], now);
  TRebuildPlan plan = PlanFor(old, purpose);
  if (!now.relation.empty()) plan.afterSQL.push_back(IndexSQL(old.name, now.relation, {name}));
  Rebuild(conn, old, def, plan);
}

// The column's stored name, when nothing keeps it from being dropped; def is
// the definition with the columns dropped before it gone.
std::string DroppableColumn(TConnection& conn, const TStoredTable& old, const TTableDef& def,
                            const std::string& column) {
  // Searched in the shrinking definition, so a column listed twice is reported as missing the
  // second time.
  size_t i = FindColumn(def, column);
  if (i == std::string::npos)
    throw EDatabaseError("Column '" + column + "' does not exist in table '" + old.name + "'");
  const std::string name = def.columns[i].name;
  // Does not return, so the first row a query below delivers is enough to end the check.
  auto refuse = [&](const std::string& why) {
    throw EDatabaseError("Cannot drop column '" + name + "' of table '" + old.name + "': " + why);
  };
  TParams params{{":t", old.name}, {":c", name}};
  // pk is the column's position in the primary key, counted from 1, and 0 for a column outside it.
  if (Count(conn, "SELECT count(*) FROM pragma_table_info(:t) WHERE name = :c COLLATE NOCASE AND pk > 0", params))
    refuse("it is part of the primary key");
  conn.ForEachRow("SELECT \"table\" FROM pragma_foreign_key_list(:t) WHERE \"from\" = :c COLLATE NOCASE", params,
                  [&](const auto&, const auto& v) {
                    std::string relation = RelationOf(old.def, name, ValueToString(v[0]));
                    refuse(relation.empty() ? "it refers to table '" + ValueToString(v[0]) + "'"
                                            : "it is part of the relation '" + relation + "'");
                  });
  // A relation that names no parent column points to the primary key, which the test above has
  // already covered, so comparing "to" with the name is enough.
  for (const std::string& child : ChildTables(conn, old.name))
    if (Count(conn,
              "SELECT count(*) FROM pragma_foreign_key_list(:child) WHERE \"table\" = :t COLLATE NOCASE AND "
              "\"to\" = :c COLLATE NOCASE",
              {{":child", child}, {":t", old.name}, {":c", name}}))
      refuse("table '" + child + "' refers to it");
  conn.ForEachRow(
      "SELECT il.name, il.origin FROM pragma_index_list(:t) il JOIN pragma_index_info(il.name) ii "
      "WHERE ii.name = :c COLLATE NOCASE",
      params, [&](const auto&, const auto& v) {
        // Origin "c" marks an index made by CREATE INDEX, which the user can drop by name; others
        // belong to a constraint in the definition.
        if (ValueToString(v[1]) == "c")
          refuse("it is part of the index '" + JetNameOfIndex(old.name, ValueToString(v[0])) + "'");
        refuse("it is part of a unique constraint");
      });
  return name;
}

// One column goes through SQLite's own DROP COLUMN. Several go in one
// rebuild: each DROP COLUMN has SQLite check and read the whole schema again.
void DropColumns(TConnection& conn, const std::string& tableName, const std::vector<std::string>& columns) {
  TStoredTable old = LoadTable(conn, tableName);
  TTableDef def = old.def;
  std::vector<std::string> names;
  for (const std::string& column : columns) {
    // Tested against the stored table before anything is changed, so one column that must stay
    // stops the whole list.
    names.push_back(DroppableColumn(conn, old, def, column));
    def.columns.erase(def.columns.begin() + static_cast<std::ptrdiff_t>(FindColumn(def, names.back())));
  }
  if (names.size() == 1) {
    conn.ExecSQL("ALTER TABLE " + Quote(old.name) + " DROP COLUMN " + Quote(names.front()));
    return;
  }
  TRebuildPlan plan = PlanFor(old, "drop columns of table '" + old.name + "'");
  // Only the columns that remain can be copied, as the new table has no place for the others.
  plan.copyColumns = ColumnNamesOf(def);
  Rebuild(conn, old, def, plan);
}

// Takes the named constraint out of the definition; false when there is none.
bool RemoveConstraint(TTableDef& def, const std::string& name, bool keysOnly) {
  // Clauses without a name never match. With keysOnly, CHECK clauses and relations are passed
  // over, which is how DROP INDEX reaches keys and nothing else.
  auto fits = [&](const TClause& c) {
    return !c.name.empty() && SameName(c.name, name) && (!keysOnly || c.kind == "PRIMARY" || c.kind == "UNIQUE");
  };
  for (auto it = def.constraints.begin(); it != def.constraints.end(); ++it)
    if (fits(*it)) {
      // The erase makes the iterator unusable, so the function returns at once; a single
      // constraint is removed per call.
      def.constraints.erase(it);
      return true;
    }
  for (TColumnDef& col : def.columns)
    for (auto it = col.clauses.begin(); it != col.clauses.end(); ++it)
      if (fits(*it)) {
        col.clauses.erase(it);
        return true;
      }
  return false;
}

bool DropNamedConstraint(TConnection& conn, const TStoredTable& old, const std::string& name, bool keysOnly) {
  // Works on a copy, because Rebuild needs the old definition beside the new one.
  TTableDef def = old.def;
  if (!RemoveConstraint(def, name, keysOnly)) return false;
  TRebuildPlan plan = PlanFor(old, "drop the constraint '" + name + "' of table '" + old.name + "'");
  // Otherwise Rebuild would make the index again from its stored text.
  if (auto index = FindIndex(conn, old.name, name)) plan.dropIndexes.push_back(*index);  // the relation's index
  Rebuild(conn, old, def, plan);
  return true;
}

void DropConstraint(TConnection& conn, const std::string& tableName, const std::string& name) {
  TStoredTable old = LoadTable(conn, tableName);
  // The constraint is looked for first, and its index goes with it. An index alone is dropped when
  // no constraint bears the name.
  if (DropNamedConstraint(conn, old, name, false)) return;
  if (auto index = FindIndex(conn, old.name, name)) {
    conn.ExecSQL("DROP INDEX " + Quote(*index));
    return;
  }
  throw EDatabaseError("Constraint '" + name + "' does not exist on table '" + old.name + "'");
}

void DropIndex(TConnection& conn, const std::string& tableName, const std::string& name) {
  TStoredTable old = LoadTable(conn, tableName);
  // The other way round from DropConstraint: dropping the index of a relation leaves the relation
  // itself in place. If there is no such index, a PRIMARY KEY or UNIQUE constraint of that name is
  // dropped, since Jet treats those as indexes.
  if (auto index = FindIndex(conn, old.name, name)) {
    conn.ExecSQL("DROP INDEX " + Quote(*index));
    return;
  }
  if (DropNamedConstraint(conn, old, name, true)) return;
  throw EDatabaseError("Index '" + name + "' does not exist on table '" + old.name + "'");
}

void DropTable(TConnection& conn, const std::string& tableName) {
  TStoredTable old = LoadTable(conn, tableName);
  // The first child found ends the statement. Other tables' relations stop the drop, while a
  // relation to itself does not.
  for (const std::string& child : ChildTables(conn, old.name)) {
    auto childTable = FindTable(conn, child);
    std::string relation = childTable ? RelationOf(childTable->def, {}, old.name) : std::string();
    throw EDatabaseError("Cannot drop table '" + old.name + "': " +
                         (relation.empty() ? "table '" + child + "' refers to it"
                                           : "the relation '" + relation + "' of table '" + child + "' refers to it"));
  }
  conn.ExecSQL("DROP TABLE " + Quote(old.name));
}

void CreateTable(TConnection& conn, const std::string& table, const TTableDef& def,
                 const std::vector<std::string>& afterSQL) {
  // The indexes for named relations can only be made once the table exists.
  conn.ExecSQL(RenderCreate(table, def));
  for (const std::string& sql : afterSQL) conn.ExecSQL(sql);
}

using TAlterItem = std::variant<TJetColumn, TJetConstraint>;

// Reads the statement and returns the work that carries it out.
std::function<void()> ReadStatement(TConnection& conn, TParser& p) {
  // The returned closure owns copies of what was read and holds only the connection by reference,
  // so it must run while conn exists. A syntax error throws here, before a transaction or
  // savepoint is opened.
  std::string verb = Upper(p.Word("a statement"));
  if (verb == "CREATE" && p.AcceptWord("TABLE")) {
    std::string table = p.Name("a table name");
    p.ExpectSymbol("(");
    TTableDef def;
    std::vector<std::string> afterSQL;
    // Kept aside until all columns are read, because a key constraint may stand before the columns
    // it names.
    std::vector<std::vector<std::string>> keys;
    do {
      if (AtJetConstraint(p)) {
        TJetConstraint c = ReadJetConstraint(p);
        if (c.primaryKey) keys.push_back(c.columns);
        if (c.foreignKey && c.indexed && !c.clause.name.empty())
          afterSQL.push_back(IndexSQL(table, c.clause.name, c.columns));
        def.constraints.push_back(c.clause);
      } else {
        std::string name = p.Name("a column name");
        TJetColumn col = ReadJetColumn(p, name);
        if (!col.relation.empty()) afterSQL.push_back(IndexSQL(table, col.relation, {name}));
        def.columns.push_back(col.def);
      }
    } while (p.AcceptSymbol(","));
    p.ExpectSymbol(")");
    p.ExpectEnd();
    if (def.columns.empty()) p.Fail("a table needs a column");
    for (const auto& k : keys) RequireKeyValues(def, k);
    return [&conn, table, def, afterSQL] { CreateTable(conn, table, def, afterSQL); };
  }
  if (verb == "CREATE") {
    bool unique = p.AcceptWord("UNIQUE");
    p.ExpectWord("INDEX");
    std::string index = p.Name("an index name");
    p.ExpectWord("ON");
    std::string table = p.Name("a table name");
    p.ExpectSymbol("(");
    std::vector<std::string> columns, parts;
    do {
      columns.push_back(p.Name("a column name"));
      // The columns are kept twice: bare for a primary key or the WHERE text, and quoted with
      // their direction for the index.
      parts.push_back(Quote(columns.back()));
      if (p.AcceptWord("DESC")) parts.back() += " DESC";
      else if (p.AcceptWord("ASC")) parts.back() += " ASC";
    } while (p.AcceptSymbol(","));
    p.ExpectSymbol(")");
    bool primary = false;
    std::string where;
    if (p.AcceptWord("WITH")) {
      if (p.AcceptWord("PRIMARY")) {
        // WITH PRIMARY adds a primary key constraint that bears the index's name; no separate
        // index is made.
        primary = true;
      } else if (p.AcceptWord("IGNORE")) {
        p.ExpectWord("NULL");
        // Becomes a partial index: for columns a and b the text ends in WHERE "a" IS NOT NULL AND
        // "b" IS NOT NULL, so rows with an empty key are left out.
        for (const std::string& c : columns) where += (where.empty() ? " WHERE " : " AND ") + Quote(c) + " IS NOT NULL";
      } else if (p.AtWord("DISALLOW")) {
        p.Fail("WITH DISALLOW NULL is not supported; declare the columns NOT NULL");
      } else {
        p.Fail("expected PRIMARY or IGNORE NULL after WITH");
      }
    }
    p.ExpectEnd();
    if (primary) {
      TJetConstraint key;
      key.primaryKey = true;
      key.columns = columns;
      std::vector<TToken> body{W("PRIMARY"), W("KEY")};
      for (const TToken& t : ListTokens(columns)) body.push_back(t);
      key.clause = MakeClause(index, "PRIMARY", body);
      return [&conn, table, key] { AddConstraint(conn, table, key); };
    }
    return [&conn, unique, index, table, parts, where] {
      // The table is looked up when the work runs, inside the transaction, and its stored spelling
      // goes into the index's name.
      TStoredTable stored = LoadTable(conn, table);
      if (NameInUse(conn, stored, index))
        throw EDatabaseError("Table '" + stored.name + "' already has an index or constraint named '" + index + "'");
      std::string list;
      for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
      conn.ExecSQL(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
                   Quote(JetIndexName(stored.name, index)) + " ON " + Quote(stored.name) + " (" + list + ")" + where);
    };
  }
  if (verb == "DROP" && p.AcceptWord("TABLE")) {
    std::string table = p.Name("a table name");
    p.ExpectEnd();
    return [&conn, table] { DropTable(conn, table); };
  }
  if (verb == "DROP") {
    p.ExpectWord("INDEX");
    std::string index = p.Name("an index name");
    p.ExpectWord("ON");
    std::string table = p.Name("a table name");
    p.ExpectEnd();
    return [&conn, table, index] { DropIndex(conn, table, index); };
  }
  // ALTER TABLE
  p.ExpectWord("TABLE");
  std::string table = p.Name("a table name");
  if (p.AcceptWord("ADD")) {
    std::vector<TAlterItem> items;
    do {
      if (AtJetConstraint(p)) {
        items.emplace_back(ReadJetConstraint(p));
      } else {
        // The word COLUMN is optional and has to be tried first, as Name would take it for the
        // column's name.
        p.AcceptWord("COLUMN");
        std::string name = p.Name("a column name");
        items.emplace_back(ReadJetColumn(p, name));
      }
    } while (p.AcceptSymbol(","));
    p.ExpectEnd();
    return [&conn, table, items] {
      // Three ways, from the cheapest: when every item can be appended, the definition is
      // rewritten once; several items that are all columns share one rebuild; what remains is done
      // item by item.
      std::vector<TJetColumn> columns;
      for (const TAlterItem& item : items)
        if (auto* col = std::get_if<TJetColumn>(&item); col && AddsInPlace(*col) && !HasClause(col->def, "CHECK"))
          columns.push_back(*col);
      if (!columns.empty() && columns.size() == items.size()) {
        AddColumnsInPlace(conn, table, columns);
        return;
      }
      if (items.size() > 1 && std::all_of(items.begin(), items.end(), [](const TAlterItem& item) {
            return std::holds_alternative<TJetColumn>(item);
          })) {
        std::vector<TJetColumn> all;
        for (const TAlterItem& item : items) all.push_back(std::get<TJetColumn>(item));
        AddColumnsRebuilt(conn, table, all);
        return;
      }
      // Taken in the order written, so a constraint can use a column added earlier in the same
      // statement.
      for (const TAlterItem& item : items) {
        if (auto* col = std::get_if<TJetColumn>(&item)) AddColumn(conn, table, *col);
        else AddConstraint(conn, table, std::get<TJetConstraint>(item));
      }
    };
  }
  if (p.AcceptWord("ALTER")) {
    p.AcceptWord("COLUMN");
    std::string name = p.Name("a column name");
    TJetColumn col = ReadJetColumn(p, name);
    p.ExpectEnd();
    return [&conn, table, col] { AlterColumn(conn, table, col); };
  }
  if (p.AcceptWord("DROP")) {
    if (p.AcceptWord("CONSTRAINT")) {
      std::string name = p.Name("a constraint name");
      p.ExpectEnd();
      return [&conn, table, name] { DropConstraint(conn, table, name); };
    }
    p.AcceptWord("COLUMN");
    std::vector<std::string> columns;
    // The list may hold one column or several; DropColumns chooses the way.
    do columns.push_back(p.Name("a column name"));
    while (p.AcceptSymbol(","));
    p.ExpectEnd();
    return [&conn, table, columns] { DropColumns(conn, table, columns); };
  }
  p.Fail("expected ADD, ALTER or DROP");
}

// The first words of a statement, upper-cased, to tell schema statements from the rest.
std::vector<std::string> LeadingWords(const std::string& sql, size_t count) {
  // Words are runs of letters, and the first other character ends the search: "CREATE TABLE [a b]"
  // gives CREATE and TABLE even when three words are asked for.
  std::vector<std::string> words;
  size_t i = 0;
  while (words.size() < count) {
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    size_t start = i;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i]))) ++i;
    if (i == start) break;
    words.push_back(Upper(sql.substr(start, i - start)));
  }
  return words;
}

bool IsSchemaStatement(const std::string& sql) {
  // The third word matters only for CREATE UNIQUE INDEX. Statements such as CREATE VIEW or CREATE
  // TRIGGER are not counted here and reach SQLite unchanged.
  std::vector<std::string> w = LeadingWords(sql, 3);
  if (w.size() < 2) return false;
  if (w[0] == "CREATE")
    return w[1] == "TABLE" || w[1] == "INDEX" || (w[1] == "UNIQUE" && w.size() > 2 && w[2] == "INDEX");
  if (w[0] == "DROP") return w[1] == "TABLE" || w[1] == "INDEX";
  return w[0] == "ALTER" && w[1] == "TABLE";
}

}  // namespace

// SQLite keeps index names in one set for the whole schema, while Jet keeps them per table. The
// prefix lets Orders and Invoices both have an index ByDate.
std::string JetIndexName(const std::string& table, const std::string& index) { return table + "." + index; }

// Gives the type with its clauses as text: TEXT(50) becomes TEXT(50) COLLATE NOCASE, and COUNTER
// becomes INTEGER PRIMARY KEY AUTOINCREMENT. Anything after the type is refused.
std::string TranslateJetType(const std::string& jetType) {
  TParser p(Tokenize(jetType, TDialect::Jet), jetType);
  TJetType type = ReadJetType(p);
  p.ExpectEnd();
  std::string out = type.declared;
  if (type.text) out += " COLLATE NOCASE";
  if (type.counter) out += " PRIMARY KEY AUTOINCREMENT";
  return out;
}

void ExecuteJetDDL(TConnection& conn, const std::string& statement) {
  if (!IsSchemaStatement(statement)) {
    conn.ExecSQL(statement);
    return;
  }
  TParser p(Tokenize(statement, TDialect::Jet), statement);
  // The parser is finished when this returns, and the work no longer depends on it.
  std::function<void()> work = ReadStatement(conn, p);
  Atomically(conn, work);
}

}  // namespace tarn
