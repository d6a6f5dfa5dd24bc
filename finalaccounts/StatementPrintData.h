#pragma once
// The printed two-sided statements: the print data of the trading account,
// the profit and loss account and the balance sheet (with the balance sheet's
// schedules), and of the trial balance and the opening summary, which print
// the same way without schedules. The report printer draws them all with one
// template. No widget here: the screens read their laid-out rows into it.
#include <set>
#include <string>
#include <vector>

#include "books/StatementPrint.h"
#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

// One cell of a laid-out row: its side's row type, text and amount.
struct TPrintCell {
  std::string RowType, Descr;
  double Amount = 0;
};
// A laid-out row as printed, the left column's cell first.
struct TPrintRow {
  TPrintCell left, right;
};

// The statement's print options (settings categories 2 to 4, SetupIDs 9 to
// 15): only "Yes" switches one on.
struct TStatementPrintOptions {
  static constexpr int kFirst = 9;
  std::string Values[7];
  // The category of a statement letter: 2 trading, 3 profit and loss, 4
  // balance sheet. The share trading account prints with the trading
  // account's options: it has no category of its own.
  static int CategoryOf(const std::string& mode);
  bool On(int setupID) const;
  bool Indian(const std::string& mode) const;
  bool SignaturePanel(const std::string& mode) const;
  bool Schedules(const std::string& mode) const;  // the balance sheet's only
  // Empties the seven and reads the open firm's answers of the mode's category.
  void Load(TConnection& data, const std::string& mode);
};

struct TStatementPrint {
  TStatementFirm Firm;
  std::string Title, Period;         // "Trading Account", "From 01/04/2024 To 31/03/2025"
  std::string LeftHead, RightHead;   // the description columns' captions as shown
  std::string LeftTotal, RightTotal; // the total boxes' texts
  bool Indian = false, SignaturePanel = false, Schedules = false;
  std::vector<TPrintRow> Rows;       // every laid-out row, the closing total row too
  std::set<std::string> ScheduleGroups;  // names of the groups printed on schedule pages
};

// Writes the whole file: [Main], the left and right lines and, with schedules,
// the schedule pages.
void WriteStatementPrintData(const TStatementPrint& in, TPrintDataWriter& out);

// The balance-sheet groups marked for a schedule, by name; the groups the
// system keeps for its own statement lines never print as schedules.
std::set<std::string> ScheduleGroupNames(TConnection& data);

// The letter of the n-th schedule from 1: "A" to "Z", then "AA", "AB" ….
std::string ScheduleLetter(int n);

}  // namespace tarn
