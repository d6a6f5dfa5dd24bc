#pragma once
// The pieces every bill writer builds its print data from: names and memos
// cut into pieces that fit a line, the line sections of one document with
// their numbering and padding up to a layout's row budget, the closing rows
// that sum a bill up under its items, the tax summary by HSN code and rate,
// amounts gathered by rate (cess, tax collected at source) and the extra
// fields of a line or a bill. No database and no widgets: each writer reads
// its own tables and hands the figures in.
#include <string>
#include <utility>
#include <vector>

#include "printing/PrintDataFile.h"

namespace tarn {

// ---- Texts ----------------------------------------------------------------

// The text cut into pieces of at most width characters (not bytes), in
// order; an empty text gives no piece. A width of 0 or less keeps it whole.
std::vector<std::string> TextPieces(const std::string& text, int width);
// A memo (several text lines, CR LF, LF or CR between them) as printed
// lines: each text line cut into pieces of width characters; an empty text
// line between others gives one empty piece, an empty memo none.
std::vector<std::string> MemoPieces(const std::string& memo, int width);
// The parts that are not empty, joined by ", ".
std::string JoinPresent(const std::vector<std::string>& parts);
// label + value, or nothing when the value is empty.
std::string Labelled(const std::string& label, const std::string& value);
// The layout markers ("FORMAT-2 ", "PRE-PRINTED") are looked for in the
// upper-cased name of the chosen layout.
bool FormatHas(const std::string& formatName, const char* marker);

// Tax layout of a bill from its invoice type: 1 central and state tax (GST,
// GSTE), 2 integrated tax (IGST, IGSTE, EXP, ZERO, WEXP, SEZ, WSEZ), 3 none.
int TaxLayoutOf(const std::string& invoiceType);

// ---- Line sections of one document ---------------------------------------

// Writes [DETAIL-<m>-<d>] sections with d from 1 without gaps, each with its
// SrNo first and an empty line after it.
class TDocumentLines {
 public:
  using TKeys = std::vector<std::pair<std::string, std::string>>;
  TDocumentLines(TPrintDataWriter& data, int m) : data_(data), m_(m) {}
  // One line section: SrNo, then the keys in their order.
  void Line(const TKeys& keys);
  // A line section with SrNo and ItemName only (continued names, memo and
  // extra-field lines, remarks).
  void TextLine(const std::string& itemName) { Line({{"ItemName", itemName}}); }
  // Padding up to the budget with sections that carry SrNo alone. False when
  // the lines already written pass it (nothing is then padded or cut).
  bool PadTo(int budget);
  int Count() const { return d_; }

 private:
  TPrintDataWriter& data_;
  int m_;
  int d_ = 0;
};

// ---- Amounts gathered by rate --------------------------------------------

struct TRateAmount {
  double rate = 0;
  double amount = 0;
};
// One row per rate, in the order the rates first came.
class TRateAmounts {
 public:
  void Add(double rate, double amount);
  const std::vector<TRateAmount>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }

 private:
  std::vector<TRateAmount> rows_;
};

// ---- Tax summary -----------------------------------------------------------

struct TTaxSummaryRow {
  long long itemID = 0;  // the first item of the row (HSN-wise summaries)
  std::string hsnCode;
  double rate = 0;
  double gross = 0, cgst = 0, sgst = 0, igst = 0, cess = 0, acess = 0;
};
// The taxable value and taxes of a bill's lines, by HSN code and rate or by
// rate alone; rows keep the order in which they were opened.
class TTaxSummary {
 public:
  enum class TGrouping { ByHSNAndRate, ByRate };
  explicit TTaxSummary(TGrouping grouping) : grouping_(grouping) {}
  void Add(const TTaxSummaryRow& line);
  const std::vector<TTaxSummaryRow>& Rows() const { return rows_; }
  TGrouping Grouping() const { return grouping_; }

 private:
  TGrouping grouping_;
  std::vector<TTaxSummaryRow> rows_;
};

// The bill's own totals for the closing row of its summary.
struct TSummaryTotals {
  double gross = 0, cgst = 0, sgst = 0, igst = 0;
};
// [SUMMARY-<m>-<s>] rows: one per summary row, then "** Total **" with the
// bill's own totals. Tax layout 1 prints half the rate under each of the two
// taxes, 2 and 3 the whole rate under the second. hsnOf gives a row's HSN
// text; when it is empty no HSN key is written on the rate rows.
// How a row shows its rate: whole, or halved under each of the two taxes.
using TSummaryRateText = std::string (*)(double rate, bool half);
// The bills' way: three decimals ("2.500%"), the half rounded to thousandths.
std::string BillSummaryRate(double rate, bool half);
void WriteTaxSummary(TPrintDataWriter& data, int m, const std::vector<TTaxSummaryRow>& rows, int taxLayout,
                     const std::vector<std::string>& hsnTexts, const TSummaryTotals& totals,
                     TSummaryRateText rateText = BillSummaryRate);
// Rows a summary takes out of a layout's row budget: its rows, the total row
// and the space of its headings; none when there is no summary.
int SummaryRowsTaken(size_t summaryRows);

// ---- Closing rows ----------------------------------------------------------

struct TBillClosing {
  std::vector<std::string> remarks;  // the bill's remarks that are not empty
  std::string outstanding;           // the outstanding line, or empty
  double amount = 0;                 // total of the line amounts
  // Additions and deductions above zero, with the firm's captions.
  std::vector<std::pair<std::string, double>> additions, deductions;
  double cgst = 0, sgst = 0, igst = 0;
  bool unionTerritory = false;  // the state tax is called UTGST
  std::vector<TRateAmount> cess, additionalCess, tcs;
  double roundOff = 0;
};

struct TClosingRow {
  TDocumentLines::TKeys keys;
  bool reserved = true;  // counted in the rows kept free under the items
};
// The rows that sum a bill up under its items, in print order: remarks,
// outstanding, rule and gross, additions and deductions with a rule and the
// taxable amount, the taxes, cess, additional cess, tax collected at source,
// round-off. A round-off that prints as 0.00 is written but was not kept
// room for.
std::vector<TClosingRow> ClosingRows(const TBillClosing& bill);
// The rows kept free for them under the items.
int ReservedRows(const std::vector<TClosingRow>& rows);

// ---- Extra fields ----------------------------------------------------------

// The custom fields of a line or a bill, printed in the order of their
// sequence numbers (equal numbers in the order they were added). Captions and
// values are kept to 50 characters.
class TExtraFields {
 public:
  struct TRow {
    int srNo;
    std::string caption, value;
  };
  void Add(int srNo, const std::string& caption, const std::string& value);
  std::vector<TRow> Ordered() const;
  void Clear() { rows_.clear(); }

 private:
  std::vector<TRow> rows_;
};

}  // namespace tarn
