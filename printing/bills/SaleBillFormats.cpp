/*
 * Keeps the tables of sale bill layouts and works out from a layout's ID and description how it is
 * listed, filled and drawn. A list is built from the rows in the tables and the layout files found
 * in a folder; it is sorted by description, and its current row is then looked up by ID. The rule
 * functions hold no state and test their markers in order. Markers of plain numbers end in a
 * space, so that "FORMAT-2 " does not also match "Format-2A".
 */
#include "printing/bills/SaleBillFormats.h"

#include <QString>

#include <algorithm>

#include "printing/BillPrintKit.h"

namespace tarn {
namespace {

// Descriptions come here in their listed mixed case, so the match relies on FormatHas ignoring
// case: "format-1 mine" carries "FORMAT-1 ".
bool HasAny(const std::string& name, std::initializer_list<const char*> markers) {
  return std::any_of(markers.begin(), markers.end(), [&](const char* m) { return FormatHas(name, m); });
}

bool IdIn(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Names that differ only in case count as equal, so the stable sorts keep them in the order they
// were added, a built-in row before a user layout.
bool DescriptionBefore(const TFormatRow& a, const TFormatRow& b) {
  return Q(a.Description).compare(Q(b.Description), Qt::CaseInsensitive) < 0;
}

// Counted in UTF-16 units, since the cut is made on the QString; the stored UTF-8 text can take
// more than 100 bytes.
constexpr size_t kDescriptionLength = 100;

}  // namespace

// The ID does not follow the number in the name: ID 5 is Format-2A and ID 8 is Format-2B. Several
// rules test both, so a new row needs its marker in the marker tables and its ID in the IdIn
// lists. The table is built once and shared; the list copies it before sorting.
const std::vector<TFormatRow>& SaleBuiltInFormats() {
  static const std::vector<TFormatRow> rows = {
      {1, "Format-1 (General)", {}},
      {2, "Format-2 (With Tax Summary)", {}},
      {3, "Format-3 (General, Pre-Printed)", {}},
      {4, "Format-4 (General, Half-Page)", {}},
      {6, "Format-6 (Shipped)", {}},
      {7, "Format-7 (Shipped, Pre-Printed)", {}},
      {5, "Format-2A (With Tax Sum-up)", {}},
      {8, "Format-2B (With Tax Sum-up, Pre-Printed)", {}},
      {9, "Format-6A (Shipped)", {}},
      {10, "Format-7A (Shipped, Pre-Printed)", {}},
      {11, "Format-6B (Shipped, With Extra Column)", {}},
      {12, "Format-7B (Shipped, Pre-Printed, With Extra Column", {}},  // 50 characters: no closing parenthesis
      {13, "Format-4A (Minimized, Half-Page)", {}},
      {14, "Format-4B (Minimized, Full-Page)", {}},
      {15, "Format-8 (Tharmal Printer)", {}},
      {16, "Format-4C (General, Half-Page) (One Page)", {}},
      {17, "Format-4D (Minimized, Half-Page) (One Page)", {}},
      {18, "Format-2C (With Extra Column)", {}},
      {19, "Format-4E (With Extra Column)", {}},
      {20, "Format-4E (With Extra Column, Pre-Printed)", {}},
      {21, "Format-1A (General)", {}},
      {22, "Format-1B (General, Half-Page)", {}},
  };
  return rows;
}

// These IDs stay below 100, so the test for user layouts does not catch them and KeepOnly drops
// them unless they are named.
const std::vector<TFormatRow>& PlywoodFormats() {
  static const std::vector<TFormatRow> rows = {
      {23, "Format-2D (Plywood)", {}}, {24, "Format-6D (Plywood)", {}}, {25, "Format-4F (Half-Page) (Plywood)", {}}};
  return rows;
}

// IDs follow the place in the sorted list, so they shift when files come or go: with A, B and X
// the last is 103, without B it is 102.
std::vector<TFormatRow> UserLayouts(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms do not throw for a folder that cannot be opened; ec is then set, the loop
  // ends at once and the result is empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // A failed file_size returns a huge value, not 0, which is why ec is tested after it. The
    // increment sets ec afresh, so one unreadable entry is passed over and the listing goes on.
    if (!it->is_regular_file(ec) || it->file_size(ec) == 0 || ec) continue;
    if (!Q(p.filename().string()).endsWith(".tqr", Qt::CaseInsensitive)) continue;
    files.push_back(p);
  }
  // The order Windows lists a folder in: by name, without regard to case.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return Q(a.filename().string()).compare(Q(b.filename().string()), Qt::CaseInsensitive) < 0;
  });
  std::vector<TFormatRow> rows;
  int id = 100;
  for (const auto& f : files) {
    QString name = Q(f.filename().string());
    name.remove(".tqr", Qt::CaseInsensitive);
    rows.push_back({++id, name.left(kDescriptionLength).toStdString(), f});
  }
  return rows;
}

namespace {

// Built-in rows, then the added ones, in Description order; the current row
// is the last one added (unless firstBuiltIn), or the first built-in in order.
void Arrange(std::vector<TFormatRow>& rows, const std::vector<TFormatRow>& added, TSaleFormatList& list,
             bool firstBuiltIn = false) {
  // Sorted once before the added rows come in, so that front() is the first built-in row;
  // afterwards a user layout named "A" could stand there.
  std::stable_sort(rows.begin(), rows.end(), DescriptionBefore);
  const int first = rows.empty() ? 0 : rows.front().ID;
  rows.insert(rows.end(), added.begin(), added.end());
  std::stable_sort(rows.begin(), rows.end(), DescriptionBefore);
  // The row is looked up by ID after the last sort, because an index taken earlier would point at
  // another row.
  list.Choose(!added.empty() && !firstBuiltIn ? added.back().ID : first);
}

}  // namespace

TSaleFormatList::TSaleFormatList(bool plywood, const std::filesystem::path& customFolder) {
  rows_ = SaleBuiltInFormats();
  std::vector<TFormatRow> added = UserLayouts(customFolder);
  // Plywood rows go in after the user layouts, so a plywood firm starts on ID 25 even when it has
  // layouts of its own.
  if (plywood) added.insert(added.end(), PlywoodFormats().begin(), PlywoodFormats().end());
  Arrange(rows_, added, *this);
}

TSaleFormatList::TSaleFormatList(std::vector<TFormatRow> builtIn, const std::filesystem::path& customFolder,
                                 bool firstBuiltIn)
    : rows_(std::move(builtIn)) {
  Arrange(rows_, UserLayouts(customFolder), *this, firstBuiltIn);
}

void TSaleFormatList::KeepOnly(std::initializer_list<int> ids, bool userLayouts) {
  // The ID is remembered because erasing rows makes the index stale. Current() needs at least one
  // row and throws on an empty list.
  const int chosen = Current().ID;
  std::erase_if(rows_, [&](const TFormatRow& r) { return !(IdIn(r.ID, ids) || (userLayouts && r.ID > 100)); });
  // Reset first, since Choose leaves the index alone when the remembered row has been erased.
  current_ = 0;
  Choose(chosen);
}

// An index outside the rows, such as -1 for no selection, is ignored and the former choice stays.
void TSaleFormatList::SetCurrentIndex(int index) {
  if (index >= 0 && index < static_cast<int>(rows_.size())) current_ = index;
}

bool TSaleFormatList::Choose(int id) {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].ID == id) {
      current_ = static_cast<int>(i);
      return true;
    }
  return false;
}

void TSaleFormatList::KeepCessLayouts() {
  KeepOnly({2, 5, 8, 9, 10, 11, 12}, true);
  // Overrides the former choice that KeepOnly may have kept.
  current_ = 0;
}

std::string FormatName(const TFormatRow& row) { return Q(row.Description).toUpper().toStdString(); }

bool IsPrePrinted(const TFormatRow& row) { return FormatHas(row.Description, "PRE-PRINTED"); }

bool CopiesLocked(const TFormatRow& row) { return FormatHas(row.Description, "FORMAT-8 ") || row.ID == 15; }

bool TopMarginEditable(const TFormatRow& row) {
  return HasAny(row.Description, {"FORMAT-2B", "FORMAT-7A", "FORMAT-7B", "FORMAT-3 ", "FORMAT-7 "}) ||
         IdIn(row.ID, {3, 7, 8, 10, 12});
}

// Bands are tested from the top down and an upper limit belongs to the band below it: 48.5 gives
// -9, 48 gives -8.
int TopMarginAllowance(double m) {
  if (m > 48) return -9;
  if (m > 44) return -8;
  if (m > 40) return -7;
  if (m > 36) return -6;
  if (m > 32) return -5;
  if (m > 28) return -4;
  if (m > 24) return -3;
  if (m > 20) return -2;
  if (m > 16) return -1;
  // The standard 13.23 ends here with 0, as does 16; 12.5 falls through to the next test.
  if (m >= 13) return 0;
  if (m > 11) return -1;  // just under the standard margin loses a row, like 16 to 20
  if (m > 6) return 1;
  if (m > 2) return 2;
  if (m >= 1) return 3;
  if (m > 0) return 1;
  return 0;
}

double RememberedTopMargin(double m) { return m == 13 ? 13.23 : m; }

// Tax summary markers are tested first, so they win when a name carries markers of both families.
// User layouts can match by name only, and the plywood rows are also told by their markers.
TSaleLayoutFamily FamilyOf(const TFormatRow& row) {
  if (HasAny(row.Description, {"FORMAT-2 ", "FORMAT-2A", "FORMAT-2B", "FORMAT-2C", "FORMAT-4A", "FORMAT-4B",
                               "FORMAT-4D", "FORMAT-4E", "FORMAT-6A", "FORMAT-6B", "FORMAT-7A", "FORMAT-7B",
                               "FORMAT-2D", "FORMAT-6D", "FORMAT-4F", "FORMAT-8 "}) ||
      IdIn(row.ID, {2, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20}))
    return TSaleLayoutFamily::TaxSummary;
  if (HasAny(row.Description, {"FORMAT-1 ", "FORMAT-3 ", "FORMAT-4 ", "FORMAT-6 ", "FORMAT-7 ", "FORMAT-4C",
                               "FORMAT-1A", "FORMAT-1B"}) ||
      IdIn(row.ID, {1, 3, 4, 6, 7, 16, 21, 22}))
    return TSaleLayoutFamily::General;
  return TSaleLayoutFamily::None;
}

int TaxSummaryRowBudget(const std::string& formatName) {
  static const std::pair<const char*, int> budgets[] = {
      {"FORMAT-2 ", 26}, {"FORMAT-2A", 25}, {"FORMAT-2B", 25}, {"FORMAT-2C", 30}, {"FORMAT-2D", 30},
      {"FORMAT-4A", 17}, {"FORMAT-4B", 52}, {"FORMAT-4D", 15}, {"FORMAT-4E", 32}, {"FORMAT-4F", 14},
      {"FORMAT-6A", 28}, {"FORMAT-6B", 28}, {"FORMAT-6D", 30}, {"FORMAT-7A", 26}, {"FORMAT-7B", 26},
      {"FORMAT-8 ", 0}};
  for (const auto& [marker, budget] : budgets)
    if (FormatHas(formatName, marker)) return budget;
  return 0;
}

// The general layouts are not asked about here; WriteGeneralCopy applies the allowance to their
// full pages itself.
bool TakesTopMarginAllowance(const std::string& formatName) {
  return HasAny(formatName, {"FORMAT-2B", "FORMAT-7A", "FORMAT-7B"});
}

TSaleSummaryKind SummaryKindOf(const std::string& formatName) {
  if (HasAny(formatName, {"FORMAT-2A", "FORMAT-2B"})) return TSaleSummaryKind::ByRate;
  if (FormatHas(formatName, "FORMAT-2 ")) return TSaleSummaryKind::ByHSNAndRate;
  return TSaleSummaryKind::None;
}

std::string SaleReportIdentifier(const TFormatRow& row, int lastTaxLayout) {
  // Tested before the markers, so a user layout named "Format-2 Own" is drawn as CUSTOM although
  // FamilyOf still reads its marker.
  if (row.ID > 100) return "CUSTOM";
  static const std::pair<const char*, const char*> ids[] = {
      {"FORMAT-2 ", "GSTBILL2"},           {"FORMAT-2A", "GSTBILL2A"},
      {"FORMAT-2B", "GSTBILL2A"},          {"FORMAT-2C", "GSTBILL_2C"},
      {"FORMAT-2D", "GSTBILL_2D"},         {"FORMAT-4A", "HALFBILL_A"},
      {"FORMAT-4B", "FULLBILL_A"},         {"FORMAT-4D", "HALFBILL1_A"},
      {"FORMAT-4E", "GSTBILL_4E"},         {"FORMAT-6A", "GSTBILL_SHIPPED_A"},
      {"FORMAT-6B", "GSTBILL_SHIPPED_B"},  {"FORMAT-6D", "GSTBILL_SHIPPED_6D"},
      {"FORMAT-7A", "GSTBILL_SHIPPED_A"},  {"FORMAT-7B", "GSTBILL_SHIPPED_B"},
      {"FORMAT-8 ", "GSTBILL_TML"}};
  for (const auto& [marker, id] : ids)
    if (FormatHas(row.Description, marker)) return id;
  if (HasAny(row.Description, {"FORMAT-1 ", "FORMAT-3 "}))
    return lastTaxLayout == 1 ? "GSTBILL_G" : lastTaxLayout == 2 ? "GSTBILL_I" : "GSTBILL_S";
  static const std::pair<const char*, const char*> general[] = {
      {"FORMAT-1A", "GSTBILL_1A"}, {"FORMAT-1B", "GSTBILL_1B"},      {"FORMAT-4 ", "HALFBILL"},
      {"FORMAT-4C", "HALFBILL1"},  {"FORMAT-4F", "HALFBILL_4F"},     {"FORMAT-6 ", "GSTBILL_SHIPPED"},
      {"FORMAT-7 ", "GSTBILL_SHIPPED"}};
  for (const auto& [marker, id] : general)
    if (FormatHas(row.Description, marker)) return id;
  return {};
}

}  // namespace tarn
