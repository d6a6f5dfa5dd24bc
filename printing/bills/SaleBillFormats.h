#pragma once
// The printed layouts of sale bills and the rules that hang on the chosen
// one: the list the printing dialog offers (built-in, plywood and the user's
// own layout files), what the dialog lets the user set for it, which writer
// fills it, its row budget, the margin allowance of pre-printed stationery and
// the report identifier TarnRep draws it with. A layout is told by its ID and
// by the markers in its upper-cased name ("FORMAT-2 ", "PRE-PRINTED"), the
// first rule that matches deciding.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarn {

struct TFormatRow {
  int ID = 0;               // above 100: a user layout
  std::string Description;  // as listed (a user layout: its file name without ".tqr")
  std::filesystem::path file;  // a user layout's file
};

// What a bill printing dialog hands its print-data writer, whatever the bills.
struct TBillRunChoices {
  std::vector<long long> billIDs;
  TFormatRow format;
  int output = 0;  // 0 Screen, 1 PDF, 2 Word, 3 Excel, 4 Email
  int copies = 1;
  double topMargin = 13.23;   // millimetres of pre-printed stationery, on dialogs that ask it
  std::string topMarginText;  // as the dialog shows it
  bool digitalSign = false;
};

// The 22 built-in layouts in their stored order, and the three of plywood firms.
const std::vector<TFormatRow>& SaleBuiltInFormats();
const std::vector<TFormatRow>& PlywoodFormats();
// The non-empty *.tqr files of a folder (the extension in any case), by
// name; the description drops every ".tqr" of the name. A missing folder has
// none. Sale and job-work bills share the user's CustomReport folder: each of
// their dialogs lists every layout in it.
std::vector<TFormatRow> UserLayouts(const std::filesystem::path& folder);

// The dialog's layout list, in Description order, with its current row.
class TSaleFormatList {
 public:
  // Built-in rows, the user layouts from 101, then the plywood rows; the
  // current row is the last one added, or the first in order.
  TSaleFormatList(bool plywood, const std::filesystem::path& customFolder);
  // Another document's list: its built-in rows and the user layouts of the
  // folder, current as above; with firstBuiltIn, the first built-in row in
  // order is current, whatever was added.
  TSaleFormatList(std::vector<TFormatRow> builtIn, const std::filesystem::path& customFolder,
                  bool firstBuiltIn = false);
  const std::vector<TFormatRow>& Rows() const { return rows_; }
  const TFormatRow& Current() const { return rows_.at(current_); }
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);
  // Makes the row of the ID current; false, and nothing moves, when none has it.
  bool Choose(int id);
  // Bills with cess or tax collected at source print only in the layouts
  // whose closing rows carry them: 2, 2A, 2B, 6A, 7A, 6B, 7B and the user's;
  // the first of them becomes current.
  void KeepCessLayouts();
  // Keeps the rows of the IDs, and the user layouts when userLayouts; the
  // current row stays current when it is kept, else the first becomes current.
  void KeepOnly(std::initializer_list<int> ids, bool userLayouts);

 private:
  std::vector<TFormatRow> rows_;
  int current_ = 0;
};

// The chosen layout's upper-cased name, which the rules test.
std::string FormatName(const TFormatRow& row);
bool IsPrePrinted(const TFormatRow& row);
// The thermal receipt prints one copy.
bool CopiesLocked(const TFormatRow& row);
// Pre-printed stationery whose first line the top margin moves.
bool TopMarginEditable(const TFormatRow& row);
// Rows a layout gains (positive) or loses for a top margin of m millimetres;
// 13.23 is the standard margin.
int TopMarginAllowance(double m);
// Margins are remembered with the standard margin's hundredths.
double RememberedTopMargin(double m);

enum class TSaleLayoutFamily { TaxSummary, General, None };
TSaleLayoutFamily FamilyOf(const TFormatRow& row);
// Line sections a page of a tax-summary layout holds; 0 for none known.
int TaxSummaryRowBudget(const std::string& formatName);
// The layouts whose budget the top margin changes.
bool TakesTopMarginAllowance(const std::string& formatName);
// The tax summary a layout prints under its lines.
enum class TSaleSummaryKind { None, ByHSNAndRate, ByRate };
TSaleSummaryKind SummaryKindOf(const std::string& formatName);

// The report identifier of the whole run; the general invoices follow the
// tax layout of the last bill written.
std::string SaleReportIdentifier(const TFormatRow& row, int lastTaxLayout);

}  // namespace tarn
