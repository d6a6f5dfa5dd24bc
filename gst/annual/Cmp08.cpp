/*
 * Turns a period's sale lines and self invoices into the statement's figures, keeps its totals in
 * step and writes it to a workbook. ComputeCmp08 reads the database and returns plain sums. Take
 * copies these into the statement and calls Total, and FillCmp08Workbook then writes the rows as
 * they stand, without recomputing them. The template builder and the filler share one column table
 * and fixed cell positions, so a change of layout has to be made in both.
 */
#include "gst/annual/Cmp08.h"

#include <QString>

#include "platform/Rounding.h"

namespace tarn {

namespace {

// Both queries bind this one set, so its keys must match the placeholders in each. Days go in as
// yyyy-MM-dd text because the SQL compares them with the first ten characters of BillDate: in that
// form text order is date order, and both end days are included.
TParams PeriodParams(int firmID, int finYearID, const QDate& from, const QDate& to) {
  return {{":FirmID", TValue{static_cast<long long>(firmID)}},
          {":FinYearID", TValue{static_cast<long long>(finYearID)}},
          {":FromDay", TValue{from.toString("yyyy-MM-dd").toStdString()}},
          {":ToDay", TValue{to.toString("yyyy-MM-dd").toStdString()}}};
}

// Every line of the period's GST-mode sale bills and returns, bill by bill,
// with its item's composition rate.
const char* const kSaleLines =
    "SELECT s.Flag, d.Net, i.Com_Rate FROM trn_Sale s JOIN trn_SaleDetail d ON d.ParentID = s.mainID "
    "LEFT JOIN mst_Item i ON i.mainID = d.ItemID "
    "WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID AND s.EntryMode = 'G' "
    "AND substr(s.BillDate, 1, 10) >= :FromDay AND substr(s.BillDate, 1, 10) <= :ToDay ORDER BY s.mainID, d.mainID";
// ComputeCmp08 reads these columns by position, so their order here must match its indexes.
const char* const kSelfInvoices =
    "SELECT Gross, IGST, CGST, SGST FROM trn_RCM WHERE FirmID = :FirmID AND FinYearID = :FinYearID "
    "AND substr(BillDate, 1, 10) >= :FromDay AND substr(BillDate, 1, 10) <= :ToDay ORDER BY mainID";

// Rounds after every addition, so a running sum stays at two decimals and binary residue can't
// build up over many rows.
void Add(double& sum, long double amount) { sum = R2(static_cast<long double>(sum) + amount); }

}  // namespace

TCmp08Figures ComputeCmp08(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to) {
  TCmp08Figures f;
  const TParams params = PeriodParams(firmID, finYearID, from, to);
  data.ForEachRow(kSaleLines, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
    const double net = ValueToDouble(v[1]);
    // Rounded per line, before summing: 333.33 at rate 1 gives 1.66665, so 1.67, and two such
    // lines give 3.34, where halving their total of 666.66 would give 3.33.
    const double half = R2(static_cast<long double>(net * ValueToDouble(v[2]) * 0.5 * 0.01));
    // Any flag other than "S" is subtracted.
    const long double sign = ValueToString(v[0]) == "S" ? 1 : -1;
    Add(f.outward[kCmp08Value], sign * net);
    Add(f.outward[kCmp08CGST], sign * half);
    Add(f.outward[kCmp08SGST], sign * half);
  });
  data.ForEachRow(kSelfInvoices, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
    // The taxes are taken as stored, not worked out from a rate. Cess isn't selected, so it stays
    // 0.
    Add(f.inward[kCmp08Value], ValueToDouble(v[0]));
    Add(f.inward[kCmp08IGST], ValueToDouble(v[1]));
    Add(f.inward[kCmp08CGST], ValueToDouble(v[2]));
    Add(f.inward[kCmp08SGST], ValueToDouble(v[3]));
  });
  return f;
}

// Overwrites whatever was typed in rows 1 and 2.
void TCmp08Statement::Take(const TCmp08Figures& figures) {
  for (int c = 0; c < kCmp08Columns; ++c) {
    rows[0][static_cast<size_t>(c)] = R2(figures.outward[static_cast<size_t>(c)]);
    rows[1][static_cast<size_t>(c)] = R2(figures.inward[static_cast<size_t>(c)]);
  }
  Total();
}

// Must run after any change to rows 1, 2 or 4. Row 3 is summed first because row 5 builds on it:
// central tax of 5.67 and 360 gives 365.67, and interest of 50 makes 415.67.
void TCmp08Statement::Total() {
  for (size_t c = kCmp08IGST; c < kCmp08Columns; ++c) {
    rows[2][c] = R2(static_cast<long double>(rows[0][c]) + rows[1][c]);
    rows[4][c] = R2(static_cast<long double>(rows[2][c]) + rows[3][c]);
  }
  rows[2][kCmp08Value] = rows[3][kCmp08Value] = rows[4][kCmp08Value] = 0;
}

std::string Cmp08WorkbookName(int quarter) { return "CMP08_Q" + std::to_string(quarter) + ".xlsx"; }

// Columns U, Z, AE, AJ and AO of the statement's table.
constexpr int kCmp08SheetColumns[kCmp08Columns] = {21, 26, 31, 36, 41};

std::vector<TTemplateSheet> Cmp08TemplateSheets() {
  std::vector<std::string> heads(41);
  heads[1] = "Sr. No.";
  heads[2] = "Description";
  const char* const kHeads[kCmp08Columns] = {"Value", "Integrated tax", "Central tax", "State/UT tax", "Cess"};
  // Sheet columns count from 1 and the vector from 0, so column 21 goes to heads[20].
  for (int c = 0; c < kCmp08Columns; ++c) heads[static_cast<size_t>(kCmp08SheetColumns[c] - 1)] = kHeads[c];
  // Column 15 is left empty beside the caption, for the firm's details that FillCmp08Workbook puts
  // there.
  auto at15 = [](const char* caption) {
    std::vector<std::string> row(15);
    row[1] = caption;
    return row;
  };
  return {{"CMP-08",
           "FORM GST CMP-08",
           heads,
           12,
           {{"", "Statement for payment of self-assessed tax"},
            {},
            {"", "Financial Year :"},
            {"", "Quarter :"},
            at15("1. GSTIN"),
            at15("2. (a) Legal name of the registered person"),
            at15("    (b) Trade name, if any"),
            {},
            {"", "3. Summary of self-assessed liability (net of advances, credit and debit notes and any other "
                 "adjustment due to amendments etc.)"}},
           {{},
            {"", "1", "Outward supplies (including exempt supplies)"},
            {"", "2", "Inward supplies attracting reverse charge including import of services"},
            {"", "3", "Tax payable (1+2)"},
            {"", "4", "Interest payable, if any"},
            {"", "5", "Tax and interest paid"}}}};
}

// Rows 3 to 5 start at integrated tax, which leaves their value cells empty instead of showing 0.
// Row 4's central tax, for example, lands in sheet row 17, column 31.
void FillCmp08Workbook(TWorkbookEditor& book, const TCmp08Statement& statement, const std::string& firmGSTIN,
                       const std::string& firmName, int quarter, int fromYear, int toYear) {
  const std::string name = QString::fromStdString(firmName).toUpper().toStdString();
  // Replaces the whole caption cell, so the label is repeated here: 2018 and 2019 give "2018-19".
  book.SetText(1, 4, 2, "Financial Year : " + std::to_string(fromYear) + "-" + std::to_string(toYear - 2000));
  book.SetText(1, 5, 2, "Quarter : " + std::to_string(quarter));
  book.SetText(1, 6, 15, QString::fromStdString(firmGSTIN).toUpper().toStdString());
  book.SetText(1, 7, 15, name);
  book.SetText(1, 8, 15, name);
  // The template holds no formulas: the totals of rows 3 and 5 are written
  // as the screen shows them, beside the rows they add up. Amounts are
  // numbers, to be added up and checked, shown as the statement shows them.
  for (int r = 1; r <= 5; ++r)
    for (int c = r <= 2 ? kCmp08Value : kCmp08IGST; c < kCmp08Columns; ++c)
      book.SetNumber(1, 13 + r, kCmp08SheetColumns[c],
                     R2(static_cast<long double>(statement.Row(r)[static_cast<size_t>(c)])), kAmountFormat);
}

}  // namespace tarn
