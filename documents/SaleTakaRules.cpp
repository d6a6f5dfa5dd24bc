/*
 * Turns a line's pieces into the count, total and summary that the sale line carries, as the
 * firm's settings direct. Settings are read first, then passed through DropRefusedTakaTargets,
 * which clears targets that must not be written, and only then used by WriteTakaTotals. The
 * counting functions go through whatever rows the dataset shows, so WithRowsFiltered is there to
 * narrow them to one line. They read rows by bookmark instead of moving the current row.
 */
#include "documents/SaleTakaRules.h"

#include <algorithm>
#include <variant>

#include <QString>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "platform/IniFile.h"

namespace tarn {

TSaleTakaSettings ReadSaleTakaSettings(const std::filesystem::path& setupIni, long long firmID) {
  TSaleTakaSettings s;
  const TIniFile ini(setupIni);
  const std::string section = "Sale-" + std::to_string(firmID);
  auto read = [&](const char* key) { return ini.ReadString(section, key, ""); };
  // "yes" and "Yes" also count; a missing key reads as empty and leaves the sheet off.
  s.on = QString::fromStdString(read("SubItemDetailRequire")).toUpper() == "YES";
  for (int i = 0; i < 4; ++i) s.captions[i] = read(("Column" + std::to_string(i + 1)).c_str());
  s.countField = TrimSpaces(read("SubTotal1b"));
  // Only an exact "N" asks for a number; anything else, a missing key included, gives text.
  s.countAsNumber = read("SubTotal1a") == "N";
  s.totalField = TrimSpaces(read("SubTotal2b"));
  s.totalAsNumber = read("SubTotal2a") == "N";
  return s;
}

void SetSaleTakaSQL(TQuery& q) {
  q.SetSQL("SELECT mainID, ParentID, SrNo, Col1, Col2, Col3, Col4 FROM trn_SaleTkd WHERE ParentID = :ParentID"
           " ORDER BY mainID");
  q.SetUpdateTable("trn_SaleTkd");
}

TTakaTotals TakaTotals(TDataSet& rows) {
  TTakaTotals t;
  if (!rows.Active()) return t;
  const size_t col4 = rows.FieldByName("Col4").Index();
  for (int i = 0; i < rows.RecordCount(); ++i) {
    // A row without a weight is still a piece and is counted.
    ++t.count;
    const double weight = ValueToDouble(rows.RowValues(rows.BookmarkAt(i))[col4]);
    // Rounding at each step can differ from the plain sum: three pieces of 1.004 give 1.00, 2.00,
    // 3.00 here and 3.012 in sum.
    t.total = R2(static_cast<long double>(t.total) + weight);
    t.sum += weight;
  }
  return t;
}

std::string TakaSummary(const TTakaTotals& totals) {
  if (totals.count == 0) return {};
  return std::to_string(totals.count) + " Taka, " + DisplayQuantity(totals.sum);
}

double TakaSheetSum(TDataSet& rows) {
  if (!rows.Active()) return 0;
  TField& col4 = rows.FieldByName("Col4");
  // While a row is being edited its stored values are still the old ones, so its weight is read
  // from the field. With stored weights 2 and 3 and the second being changed to 5, typed is 1 and
  // the sum is 2 + 5 = 7.
  const int typed = rows.State() == TDataSetState::dsEdit ? rows.RecNo() - 1 : -1;
  double sum = 0;
  for (int i = 0; i < rows.RecordCount(); ++i)
    sum += i == typed ? col4.AsFloat() : ValueToDouble(rows.RowValues(rows.BookmarkAt(i))[col4.Index()]);
  // A row being inserted is not among those counted by RecordCount, so the loop has not met it.
  if (rows.State() == TDataSetState::dsInsert) sum += col4.AsFloat();
  return sum;
}

namespace {

// Any field of the line takes the pieces but its keys, its rates and its
// amounts: a count written over a key or a figure the line's tax is worked
// from would give the bill a wrong item or a wrong tax.
bool TakaTarget(const std::string& field) {
  // A column not listed here passes, so a new key, rate or amount column of the sale line has to
  // be added.
  static const char* const refused[] = {
      "mainID",   "ParentID", "SrNo",     "ItemID",   "ItemCode", "ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4",
      "SubStock1", "SubStock2", "TakaDetails", "Rate",   "xRate",    "Amount",   "AddPer1",  "AddPer2",  "AddPer3",
      "AddPer4",  "AddPer5",  "AddPer6",  "Add1",     "Add2",     "Add3",     "Add4",     "Add5",     "Add6",
      "LessPer1", "LessPer2", "Less1",    "Less2",    "TotalAdjust", "Gross", "CGSTRt",   "CGSTAmt",  "SGSTRt",
      "SGSTAmt",  "IGSTRt",   "IGSTAmt",  "CessRt",   "CessAmt",  "ACessRt",  "ACessAmt", "TCSRt",    "TCSAmt",
      "Net"};
  for (const char* r : refused)
    if (CompareTextNoCase(r, field) == 0) return false;
  return true;
}

}  // namespace

std::string DropRefusedTakaTargets(TSaleTakaSettings& settings, TDataSet& line, long long firmID) {
  std::string message;
  auto check = [&](std::string& field, const char* key, const char* what) {
    // An empty name means that nothing is to be written and passes without a message.
    if (field.empty() || (TakaTarget(field) && line.FindField(field))) return;
    if (!message.empty()) message += "\n";
    message += std::string("The setting ") + key + " of [Sale-" + std::to_string(firmID) + "] names \"" + field +
               "\", which is not a column of the sale line that can take the " + what + ": it is not written.";
    // WriteTakaTotals skips an empty name, so clearing it is what stops the write.
    field.clear();
  };
  // A count written over a key, rate or amount would give a wrong item or tax: such a setting
  // is dropped and said, each as its message names what it carries.
  check(settings.countField, "SubTotal1b", "number of pieces");
  check(settings.totalField, "SubTotal2b", "total of the pieces");
  return message;
}

bool WriteTakaTotals(TDataSet& line, const TSaleTakaSettings& settings, const TTakaTotals& totals) {
  struct TWrite {
    TField* field;
    TValue value;
  };
  // Changes are collected before the line is touched, so that a line already holding these values
  // is not put into edit.
  std::vector<TWrite> writes;
  auto want = [&](const std::string& name, bool asNumber, const TValue& number) {
    TField* field = name.empty() ? nullptr : line.FindField(name);
    if (!field) return;
    const TValue value = asNumber ? number : TValue{ValueToString(number)};
    // Compared as text, so a stored "3" equals the number 3. A null field is written even when the
    // value is 0.
    if (field->IsNull() || field->AsString() != ValueToString(value)) writes.push_back({field, value});
  };
  want(settings.countField, settings.countAsNumber, TValue{totals.count});
  want(settings.totalField, settings.totalAsNumber, TValue{totals.total});
  if (TField* details = line.FindField("TakaDetails")) {
    const std::string summary = TakaSummary(totals);
    // A line without pieces gets null, not an empty text.
    if (details->AsString() != summary) writes.push_back({details, summary.empty() ? TValue{} : TValue{summary}});
  }
  if (writes.empty()) return false;
  // A line already being inserted or edited stays in that state. Posting is left to the caller.
  if (line.State() == TDataSetState::dsBrowse) line.Edit();
  for (const TWrite& w : writes) w.field->SetValue(w.value);
  return true;
}

long long LastTakaSrNo(TDataSet& rows) {
  long long last = 0;
  const size_t sr = rows.FieldByName("SrNo").Index();
  for (int i = 0; i < rows.RecordCount(); ++i)
    last = std::max(last, ValueToInteger(rows.RowValues(rows.BookmarkAt(i))[sr]));
  return last;
}

void DeleteTakaRows(TDataSet& rows, const std::function<bool(long long srNo, bool stored)>& of) {
  if (rows.State() != TDataSetState::dsBrowse) rows.Cancel();
  const size_t sr = rows.FieldByName("SrNo").Index(), id = rows.FieldByName("mainID").Index();
  // Bookmarks are gathered before anything is deleted, because each deletion shifts the positions
  // BookmarkAt goes by.
  std::vector<TBookmark> gone;
  for (int i = 0; i < rows.RecordCount(); ++i) {
    const TBookmark b = rows.BookmarkAt(i);
    const auto& row = rows.RowValues(b);
    // A null mainID marks a row that has not been stored yet.
    if (of(ValueToInteger(row[sr]), !std::holds_alternative<std::monostate>(row[id]))) gone.push_back(b);
  }
  if (gone.empty()) return;
  auto beforeDelete = std::move(rows.BeforeDelete);
  // Set explicitly, since a moved-from std::function is not guaranteed to be empty.
  rows.BeforeDelete = nullptr;
  // Puts the handler back on every way out, also when a Delete throws.
  struct TRestore {
    TDataSet& rows;
    std::function<void(TDataSet&)>& handler;
    ~TRestore() { rows.BeforeDelete = std::move(handler); }
  } restore{rows, beforeDelete};
  for (TBookmark b : gone) {
    rows.GotoBookmark(b);
    rows.Delete();
  }
}

std::set<long long> LineSerials(TDataSet& lines) {
  std::set<long long> serials;
  const size_t sr = lines.FieldByName("SrNo").Index();
  for (int i = 0; i < lines.RecordCount(); ++i) serials.insert(ValueToInteger(lines.RowValues(lines.BookmarkAt(i))[sr]));
  // A line being inserted is not met by the loop. For one being edited, a serial already collected
  // is simply absorbed by the set.
  if (lines.State() != TDataSetState::dsBrowse) serials.insert(lines.FieldByName("SrNo").AsInteger());
  return serials;
}

void WithRowsFiltered(TQuery& rows, const std::function<void()>& work) {
  rows.SetFiltered(true);
  // Runs even when work throws. The unfinished row is cancelled while the filter is still on, and
  // only then does the filter come off.
  struct TUnfilter {
    TQuery& rows;
    ~TUnfilter() {
      if (rows.State() != TDataSetState::dsBrowse) rows.Cancel();
      rows.SetFiltered(false);
    }
  } unfilter{rows};
  work();
}

}  // namespace tarn
