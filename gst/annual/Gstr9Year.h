#pragma once
// The annual return of a regular taxpayer, kept per financial year: the year
// rows of tables 4 to 16 (one row a table) and the HSN lines of tables 17 and
// 18, without widgets. A cell without a value stays null, apart from 0. The
// computed cells (sub-totals, differences) follow the entered ones: every
// write of an entered cell through Set recomputes its table and those that
// read it.
#include <QDateTime>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// One line of a table as its page shows it: the cells' prefix (the row
// letter, "Ba", "_10", "_14A"; empty for a heading without cells), its
// caption, the column digits it has ("12345", "125"), and whether the
// totals keep it.
struct TGstr9Line {
  const char* row;
  const char* caption;
  const char* digits;
  bool computed = false;
};

// A table of the return: its number, its table in the data file, its lines,
// the heads of its value columns (the first column holds the captions).
struct TGstr9Table {
  int number;
  const char* table;
  const char* firstHead;
  std::span<const char* const> heads;
  std::span<const TGstr9Line> lines;
  // The heads from column groupFrom on stand under one head of their own.
  const char* groupHead = nullptr;
  int groupFrom = 0;
  // A run of dots leads from each one-line caption to its figures.
  bool dotted = false;
};

// Tables 4, 5, 6, 7, 8, 9, 10 (with 11 to 14), 15 and 16, in that order.
std::span<const TGstr9Table> Gstr9Tables();
const TGstr9Table& Gstr9TableOf(int number);
// The cell of a line in the column of digit ('1'..'7'): "A1", "Ba2", "_14A1".
std::string Gstr9Cell(const TGstr9Line& line, char digit);

// The year's figures of tables 4 to 16.
class TGstr9Year {
 public:
  TGstr9Year();

  // A cell by its table and name ("A1"); std::out_of_range for a cell the
  // table does not have.
  std::optional<double> Get(int table, const std::string& cell) const;
  // Null counting as 0.
  double N(int table, const std::string& cell) const;
  bool IsComputed(int table, const std::string& cell) const;
  bool Has(int table, const std::string& cell) const;
  // Writes an entered cell and recomputes what depends on it; a computed
  // cell is refused (std::logic_error).
  void Set(int table, const std::string& cell, std::optional<double> value);
  // Adds amount into an entered cell, the sum rounded to two decimals, and
  // recomputes.
  void Add(int table, const std::string& cell, double amount);
  // The same without the totals, for many additions followed by one Recalc
  // of each table written; a computed cell takes nothing (its totals own it).
  void Accumulate(int table, const std::string& cell, double amount);
  // A cell found once, for many Accumulate calls; std::out_of_range for a
  // cell the table does not have. Valid while the year is neither copied nor
  // moved.
  struct TCellRef {
    std::optional<double>* value = nullptr;  // none: a computed cell
    bool* dirty = nullptr;
  };
  TCellRef Ref(int table, const std::string& cell);
  void Accumulate(const TCellRef& cell, double amount);
  // The totals of a table and of the tables that read it: 4 -> 5, 6; 6 -> 7, 8.
  void Recalc(int table);
  // A cell as the data file holds it; nothing is recomputed.
  void Restore(int table, const std::string& cell, std::optional<double> value);

  // When the figures were last picked up from the year's documents.
  std::optional<QDateTime> LastDate;

  // The rows in the data file, and whether a row has changes to write.
  std::map<int, long long> RowIDs;
  std::map<int, bool> Dirty;

 private:
  void RecalcTable4();
  void RecalcTable5();
  void RecalcTable6();
  void RecalcTable7();
  void RecalcTable8();
  void Put(int table, const std::string& cell, long double value);
  std::map<int, std::map<std::string, std::optional<double>>> cells_;
  std::map<int, std::map<std::string, bool>> computed_;
};

// An HSN line of table 17 (outward) or 18 (inward).
struct TGstr9HsnLine {
  long long mainID = 0;  // 0: not yet in the data file
  std::string HSN, ItemName, UQC;
  double Qty = 0, Rate = 0, Amt = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
};
inline constexpr const char* kGstr9Outward = "G9_Tbl17";
inline constexpr const char* kGstr9Inward = "G9_Tbl18";

// The year rows in the data file. OpenGstr9Year reads them, creating (and
// writing) a missing one; true when table 4's row had to be made, the sign
// of a year whose figures were never picked up.
bool OpenGstr9Year(TConnection& data, int finYear, TGstr9Year& year);
// Writes every changed row.
void PostGstr9Year(TConnection& data, const TGstr9Year& year);
// Removes the year's rows of every table, HSN lines included, in one
// transaction (or as part of the caller's): a failure removes none.
void DeleteGstr9Year(TConnection& data, int finYear);

std::vector<TGstr9HsnLine> ReadGstr9Hsn(TConnection& data, const char* table, int finYear);
// Writes the lines: the new ones are added (their mainID set), the others updated.
void WriteGstr9Hsn(TConnection& data, const char* table, int finYear, std::vector<TGstr9HsnLine>& lines);

}  // namespace tarn
