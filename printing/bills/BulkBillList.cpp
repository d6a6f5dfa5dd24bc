/*
 * Runs one query over the bills of a kind, keeps the user's marks beside it and turns them into a
 * list of IDs. The constructor opens the query, Search narrows it through a row filter, and Toggle
 * works on the row under its cursor. Each mark is held twice: marked_ decides what counts as
 * marked, and the IsSelect column carries the same state in the dataset's memory. For an unknown
 * kind the query stays closed, so Toggle, Search and MarkedIDs test Active before they touch its
 * rows.
 */
#include "printing/bills/BulkBillList.h"

#include <QString>

#include <algorithm>

namespace tarn {

const char* const kSelectBills = "Please Select Bills";

std::optional<TBulkBillKind> BulkBillKindOf(const std::string& kind) {
  // Bills entered in VAT mode print through their own dialog, one at a time.
  if (kind == "SALE")
    return TBulkBillKind{kind, "Bulk Bill Printing (Sale)", "trn_Sale", "s.Flag = 'S' AND IFNULL(s.EntryMode, '') <> 'V'"};
  if (kind == "JOB") return TBulkBillKind{kind, "Bulk Bill Printing (Jobwork)", "trn_Job", "s.Flag = 'I'"};
  if (kind == "SERVICE") return TBulkBillKind{kind, "Bulk Bill Printing (Service)", "trn_Srv", "1 = 1"};
  return std::nullopt;
}

std::string SelectionCounterText(int count) {
  return "Total " + std::to_string(count) + (count == 1 ? " Bill Selected..." : " Bill(s) Selected...");
}

TBulkBillList::TBulkBillList(const std::string& kind, TConnection& data) : Kind(BulkBillKindOf(kind)) {
  qSale.SetConnection(&data);
  qSale.SetUpdateMode(TUpdateMode::umMemoryOnly);  // the marks stay in this list
  // The filter captures this, so the list has to stay at the address where it was built.
  qSale.OnFilterRecord = [this](TDataSet& row) { return Shown(row); };
  // The SQL below takes its table and condition from Kind, which is empty for an unknown kind.
  if (!Kind) return;
  // The data file holds one firm and year: no condition on them.
  qSale.SetSQL(
      "SELECT s.mainID, 0 AS IsSelect, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate,"
      " CASE WHEN IFNULL(s.cParty, '') <> '' THEN s.cParty ELSE p.PartyName END AS PartyName,"
      " s.Amount, s.Gross, s.CGST, s.SGST, s.IGST, s.Net, b.Description AS BookName"
      " FROM (" + Kind->table + " s LEFT JOIN mst_Party p ON p.mainID = s.PartyID)"
      " LEFT JOIN mst_Book b ON b.mainID = s.BookID"
      " WHERE " + Kind->condition + " ORDER BY s.BillDate, s.BillNo, s.mainID");
  qSale.Open();
}

bool TBulkBillList::IsMarked(long long mainID) const {
  return std::find(marked_.begin(), marked_.end(), mainID) != marked_.end();
}

void TBulkBillList::Toggle() {
  if (!qSale.Active() || qSale.IsEmpty() || qSale.Eof()) return;
  const long long id = qSale.FieldByName("mainID").AsInteger();
  const bool marked = IsMarked(id);
  qSale.Edit();
  qSale.FieldByName("IsSelect").SetAsInteger(marked ? 0 : 1);
  qSale.Post();
  // The search cannot end at end(): marked was read from this same vector, which has not changed
  // since.
  if (marked) marked_.erase(std::find(marked_.begin(), marked_.end(), id));
  else marked_.push_back(id);
  // After the last bill this leaves the query at Eof, where another Toggle returns at its first
  // test instead of taking that bill's mark off.
  qSale.Next();
}

bool TBulkBillList::Shown(TDataSet& row) const {
  if (search_.empty()) return true;
  for (size_t c = 0; c < row.FieldCount(); ++c) {
    const QString text = QString::fromStdString(row.Fields(c).DisplayText());
    if (text.contains(QString::fromStdString(search_), Qt::CaseInsensitive)) return true;
  }
  return false;
}

void TBulkBillList::Search(const std::string& text) {
  // Text of blanks only becomes empty here, and Shown then lets every row through.
  search_ = QString::fromStdString(text).trimmed().toStdString();
  if (!qSale.Active()) return;
  // The filter function stays the same and only search_ has changed, so the filter goes off and on
  // again to test the rows against the new text.
  qSale.SetFiltered(false);
  qSale.SetFiltered(true);
  qSale.First();
}

std::string TBulkBillList::MarkedIDs() {
  std::string ids;
  if (!qSale.Active()) return ids;
  // The bills the list shows, in its order: a mark the search hides is
  // counted but not printed.
  const long long at = qSale.IsEmpty() || qSale.Eof() ? 0 : qSale.FieldByName("mainID").AsInteger();
  qSale.DisableControls();
  // Walking the rows, not marked_, gives the list's order: bills 31 and 12 marked in that order,
  // in a list showing 12, 15, 31, give "12,31".
  for (qSale.First(); !qSale.Eof(); qSale.Next()) {
    const long long id = qSale.FieldByName("mainID").AsInteger();
    if (IsMarked(id)) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  }
  // With at still 0 there was no current bill to return to, and the cursor ends on the first row.
  if (at == 0 || !qSale.Locate("mainID", {TValue{at}})) qSale.First();
  qSale.EnableControls();
  return ids;
}

}  // namespace tarn
