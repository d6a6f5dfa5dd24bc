/*
 * Turns two independent line lists into one dataset with a C_ and a D_ set of fields per row, and
 * reads that dataset back for searching and printing. The fields must be declared once before the
 * first fill. A fill replaces everything and leaves the first row current. The readers walk the
 * dataset's own cursor and put it back afterwards, so a search or a print does not move the
 * current row.
 */
#include "finalaccounts/SideBySide.h"

#include <QString>

#include <algorithm>

#include "books/StatementPrint.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

bool IsInformationLine(const std::string& rowType, double amount, long long zoomID) {
  // A zero line that has an account behind it is still an ordinary account line.
  return rowType == "D" && amount == 0 && zoomID == 0;
}

void DeclareSideBySide(TDataSet& rows) {
  for (const char* side : {"C_", "D_"}) {
    const std::string s = side;
    rows.AddFieldDef(s + "RowType", TFieldType::ftString, 2);
    rows.AddFieldDef(s + "Descr", TFieldType::ftString, 75);
    rows.AddFieldDef(s + "Amount", TFieldType::ftFloat);
    rows.AddFieldDef(s + "TPB", TFieldType::ftString, 1);
    rows.AddFieldDef(s + "ZoomID", TFieldType::ftInteger);
  }
  rows.Open();
}

// Five credit and three debit lines make seven rows: five laid out, the debit fields of the last
// two unset, then the empty row and the total row.
void FillSideBySide(TDataSet& rows, const std::vector<TStatementLine>& credit,
                    const std::vector<TStatementLine>& debit, double total) {
  rows.DisableControls();
  rows.Close();
  rows.Open();
  auto put = [&rows](const char* side, const TStatementLine& line) {
    const std::string s = side;
    rows[s + "RowType"].SetAsString(line.RowType);
    rows[s + "Descr"].SetAsString(line.Descr);
    // An unset amount also keeps the line out of the search by amount, which skips null fields.
    if (line.Amount != 0) rows[s + "Amount"].SetAsFloat(line.Amount);
    rows[s + "TPB"].SetAsString(line.TPB);
    rows[s + "ZoomID"].SetAsInteger(line.ZoomID);
  };
  for (size_t i = 0; i < std::max(credit.size(), debit.size()); ++i) {
    rows.Append();
    if (i < credit.size()) put("C_", credit[i]);
    if (i < debit.size()) put("D_", debit[i]);
    rows.Post();
  }
  rows.Append();
  rows.Post();
  rows.Append();
  for (const char* side : {"C_", "D_"}) {
    rows[std::string(side) + "RowType"].SetAsString("S");
    // Unlike the lines above, the total is written even when it is 0.
    rows[std::string(side) + "Amount"].SetAsFloat(total);
  }
  rows.Post();
  rows.First();
  rows.EnableControls();
}

TSideCaptions SideCaptions(const std::string& mode, const std::string& crDrOrder, bool orderApplies) {
  // The balance sheet is decided first, so the firm's order cannot turn it round.
  if (mode == "B") return {"LIABILITY", "ASSETS", false};
  if (orderApplies && crDrOrder == "Debit-Credit") return {"DEBIT", "CREDIT", true};
  return {"CREDIT", "DEBIT", false};
}

namespace {

// Visits every row with its index; the rows' current line is put back after.
template <class TVisit>
void EachRow(TDataSet& rows, TVisit visit) {
  // The visitor returns false to stop early; the bookmark is restored in that case too.
  const TBookmark at = rows.GetBookmark();
  int n = 0;
  for (rows.First(); !rows.Eof(); rows.Next())
    if (!visit(n++)) break;
  if (rows.BookmarkValid(at)) rows.GotoBookmark(at);
}

}  // namespace

std::string FirmSideOrder() {
  const std::string order = ValueToString(MainConnections().Conn.Scalar(
      "SELECT CrDr FROM mst_Firm4 WHERE FirmID = :firm", {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}}));
  return order.empty() ? "Credit-Debit" : order;
}

// The caller passes text already in upper case. The search does not wrap: with start past the last
// row the answer is -1.
int FindSideBySideRow(TDataSet& rows, const std::string& text, int start) {
  if (text.empty()) return -1;
  const QString wanted = QString::fromStdString(text);
  int found = -1;
  EachRow(rows, [&](int n) {
    // Rows before start are still walked, which keeps n equal to the row's index.
    if (n < start) return true;
    for (const char* side : {"D_", "C_"}) {
      const std::string s = side;
      TField& amount = rows[s + "Amount"];
      if (QString::fromStdString(rows[s + "Descr"].AsString()).toUpper().contains(wanted) ||
          (!amount.IsNull() && QString::fromStdString(PlainNumber(amount.AsFloat())).contains(wanted))) {
        found = n;
        return false;
      }
    }
    return true;
  });
  return found;
}

std::vector<TPrintRow> PrintRowsOf(TDataSet& rows, bool debitLeft) {
  std::vector<TPrintRow> out;
  const std::string left = debitLeft ? "D_" : "C_", right = debitLeft ? "C_" : "D_";
  auto cell = [&rows](const std::string& side) {
    return TPrintCell{rows[side + "RowType"].AsString(), rows[side + "Descr"].AsString(),
                      rows[side + "Amount"].AsFloat()};
  };
  EachRow(rows, [&](int) {
    out.push_back({cell(left), cell(right)});
    return true;
  });
  return out;
}

}  // namespace tarn
