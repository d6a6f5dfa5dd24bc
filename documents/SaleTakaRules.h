#pragma once
// The taka (piece) sheet of a sale line without widgets: the firm's settings
// from Setup.ini, the SQL of the bill's taka rows, the count and total of a
// line's pieces and where the sale line receives them.
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/DataSet.h"
#include "platform/Query.h"

namespace tarn {

// The firm's taka settings, section "Sale-<FirmID>" of Setup.ini (a missing
// key reads as empty).
struct TSaleTakaSettings {
  bool on = false;                       // SubItemDetailRequire "YES" in any letter case
  std::array<std::string, 4> captions;   // Column1-Column4; empty: the column is hidden
  std::string countField;                // SubTotal1b: the line column of the number of pieces
  bool countAsNumber = false;            // SubTotal1a "N"
  std::string totalField;                // SubTotal2b: the line column of the total of Col4
  bool totalAsNumber = false;            // SubTotal2a "N"
};
TSaleTakaSettings ReadSaleTakaSettings(const std::filesystem::path& setupIni, long long firmID);

// The bill's taka rows by :ParentID, in the order they were entered.
void SetSaleTakaSQL(TQuery& q);

// The pieces of a line: their number and the total of Col4, rounded to two
// decimals after each addition as the line computation rounds.
struct TTakaTotals {
  long long count = 0;
  double total = 0;
  double sum = 0;  // unrounded, as the sheet's footer shows it
};
// What the line's Taka Details column shows of its pieces: "3 Taka, 3.750";
// empty for a line without pieces.
std::string TakaSummary(const TTakaTotals& totals);
// Over the dataset's visible rows (the line's, when restricted to it).
TTakaTotals TakaTotals(TDataSet& rows);
// The plain sum of Col4 the sheet shows, the row being typed included.
double TakaSheetSum(TDataSet& rows);

// The line columns that may receive a count or a total: quantities and the
// free texts. Keys, rates and amounts never do: a setting naming them would
// overwrite what the bill charges. Each target the line cannot take is
// cleared from settings; the message says which, empty when all were taken.
std::string DropRefusedTakaTargets(TSaleTakaSettings& settings, TDataSet& line, long long firmID);

// Writes the count and the total into the line's columns the settings name,
// as numbers or as their decimal text, and the summary into its Taka Details; a line only viewed is put into edit
// first, and a line that holds those values already is left alone. False when
// nothing was to be written.
bool WriteTakaTotals(TDataSet& line, const TSaleTakaSettings& settings, const TTakaTotals& totals);

// The highest serial of the lines the rows hang on (0 for none).
long long LastTakaSrNo(TDataSet& rows);
// The rows that of picks by their line's serial and whether they are stored,
// deleted without the rows' own before-delete step (the bill is in edit
// already); a row being typed is given up first.
void DeleteTakaRows(TDataSet& rows, const std::function<bool(long long srNo, bool stored)>& of);
// work run with rows restricted by their own filter (one line's takas); then
// a row still being typed is given up and the filter taken off.
void WithRowsFiltered(TQuery& rows, const std::function<void()>& work);
// The serials of the bill's lines, the one being typed included.
std::set<long long> LineSerials(TDataSet& lines);

}  // namespace tarn
