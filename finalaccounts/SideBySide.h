#pragma once
// Two one-sided lists of statement lines laid out side by side into the rows
// of a grid's dataset, with the empty row and the closing total row after
// them: the final accounts, the trial balance and the opening summary share it.
#include <string>
#include <vector>

#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/StatementPrintData.h"
#include "platform/DataSet.h"

namespace tarn {

// Makes rows a dataset of the laid-out fields: C_RowType, C_Descr,
// C_Amount, C_TPB, C_ZoomID and the same with D_.
void DeclareSideBySide(TDataSet& rows);

// A line that tells something beside the accounts (what the items' openings
// are worth, their difference from the stock accounts): a "D" line with no
// amount and no account behind it.
bool IsInformationLine(const std::string& rowType, double amount, long long zoomID);

// Empties rows and lays out the credit and debit lines beside each other
// (amounts of 0 left empty), then one empty row and the total row "S" with
// total on both sides.
void FillSideBySide(TDataSet& rows, const std::vector<TStatementLine>& credit,
                    const std::vector<TStatementLine>& debit, double total);

// The captions of the left and right description columns: liabilities stay
// left in the balance sheet; otherwise "Debit-Credit" puts the debit side left.
struct TSideCaptions {
  std::string left, right;
  bool debitLeft = false;
};
TSideCaptions SideCaptions(const std::string& mode, const std::string& crDrOrder, bool orderApplies = true);

// The open firm's side order: "Credit-Debit" (also when it has none) or "Debit-Credit".
std::string FirmSideOrder();

// The row (from 0) of the first line from start on whose text on either side,
// upper-cased, or whose amount as plain decimal text (1234.5) holds text;
// -1 when none does. The rows' current line stays where it was.
int FindSideBySideRow(TDataSet& rows, const std::string& text, int start);

// The laid-out rows as printed, left column first: the debit side's when it
// stands on the left.
std::vector<TPrintRow> PrintRowsOf(TDataSet& rows, bool debitLeft);

}  // namespace tarn
