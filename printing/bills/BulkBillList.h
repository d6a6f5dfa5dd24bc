#pragma once
// The bills of one kind listed for printing in one run: every sale bill (not
// the returns, not the bills entered in VAT mode), every job-work bill or
// every service bill, by date and number. The user marks bills; the marks
// live in this list only and are never written to the tables. A search shows
// the rows holding a text in any column; the marks it hides still count, but
// only the marked bills it shows are printed.
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kSelectBills;  // "Please Select Bills"

struct TBulkBillKind {
  std::string kind;     // "SALE", "JOB", "SERVICE"
  std::string caption;  // the dialog's
  std::string table;
  std::string condition;  // on the table's rows ("s." columns), the program's own text
};
// The kinds the dialog lists; nothing for any other.
std::optional<TBulkBillKind> BulkBillKindOf(const std::string& kind);
inline constexpr const char* kBulkBillCaption = "Bulk Bill Printing";

// "Total 1 Bill Selected..." or "Total <n> Bill(s) Selected...".
std::string SelectionCounterText(int count);

class TBulkBillList {
 public:
  // An unknown kind leaves the list closed.
  TBulkBillList(const std::string& kind, TConnection& data);

  const std::optional<TBulkBillKind> Kind;
  // mainID, IsSelect, DrCr, InvTypeID, BillNo1, BillDate, PartyName (the
  // walk-in customer typed on a cash bill, else the account), Amount, Gross,
  // CGST, SGST, IGST, Net, BookName.
  TQuery qSale;

  int SelectedCount() const { return static_cast<int>(marked_.size()); }
  // Marks the current row or takes its mark off, then moves to the next row.
  void Toggle();
  bool IsMarked(long long mainID) const;
  // Shows only the rows holding the text (trimmed, in any letter case) in
  // the display text of any column; empty shows every row. The cursor goes
  // to the first row shown.
  void Search(const std::string& text);
  // Every marked bill the list shows, in its order, "12,15,31"; the cursor stays.
  std::string MarkedIDs();

 private:
  bool Shown(TDataSet& row) const;
  std::vector<long long> marked_;  // in the order marked
  std::string search_;
};

}  // namespace tarn
