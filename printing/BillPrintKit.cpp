/*
 * Turns the texts, rates and amounts of a bill into the rows of its print data. TextPieces and
 * MemoPieces cut texts to a width, and TRateAmounts and TTaxSummary merge amounts that share a
 * rate. TDocumentLines and WriteTaxSummary write numbered sections straight to a print data
 * writer, while ClosingRows only returns its rows and leaves the writing to the caller. PadTo,
 * SummaryRowsTaken and ReservedRows deal in row counts, so a change to what is written must keep
 * them in step.
 */
#include "printing/BillPrintKit.h"

#include <QString>

#include <algorithm>

#include "framework/GeneralFunction.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn {
namespace {

// Characters, not bytes: a Gujarati name is cut between its letters.
std::u32string Chars(const std::string& text) { return QString::fromStdString(text).toStdU32String(); }
std::string Utf8(const std::u32string& chars) { return QString::fromStdU32String(chars).toStdString(); }

std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

}  // namespace

// Cuts at every width characters without regard to words: "ABCDEFG" at 3 gives "ABC", "DEF" and
// "G". An empty text gives no piece at all, and a width of zero or less gives the text uncut.
std::vector<std::string> TextPieces(const std::string& text, int width) {
  if (text.empty()) return {};
  if (width <= 0) return {text};
  const std::u32string chars = Chars(text);
  std::vector<std::string> pieces;
  for (size_t at = 0; at < chars.size(); at += static_cast<size_t>(width))
    pieces.push_back(Utf8(chars.substr(at, static_cast<size_t>(width))));
  return pieces;
}

// Splits at line breaks first and cuts each line afterwards, so a piece never spans two lines.
// "ab\r\n\r\ncd\n" gives "ab", an empty piece and "cd".
std::vector<std::string> MemoPieces(const std::string& memo, int width) {
  // The text lines as a memo box holds them: a break at the very end opens no
  // further line, and an empty memo has none.
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < memo.size(); ++i) {
    if (memo[i] == '\r' || memo[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // "\r\n" is one break; taken as two it would add a blank line after each line.
      if (memo[i] == '\r' && i + 1 < memo.size() && memo[i + 1] == '\n') ++i;
    } else {
      line += memo[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::vector<std::string> pieces;
  for (const auto& l : lines) {
    const auto cut = TextPieces(l, width);
    // TextPieces gives nothing for an empty line, so the blank piece is added here to keep the
    // memo's spacing.
    if (cut.empty()) pieces.emplace_back();
    pieces.insert(pieces.end(), cut.begin(), cut.end());
  }
  return pieces;
}

// Empty parts leave no stray comma: "A", "" and "B" give "A, B".
std::string JoinPresent(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ", ";
    out += p;
  }
  return out;
}

// Without a value the label goes too, so no caption is printed with nothing after it.
std::string Labelled(const std::string& label, const std::string& value) {
  return value.empty() ? std::string() : label + value;
}

// Only the format name is put in capitals, so the marker must be passed in capitals to be found.
bool FormatHas(const std::string& formatName, const char* marker) {
  return Upper(formatName).find(marker) != std::string::npos;
}

// The type must match exactly, capitals included; any other text, an empty one too, gives 3.
// WriteTaxSummary prints two half taxes for layout 1 and a single tax for every other layout.
int TaxLayoutOf(const std::string& invoiceType) {
  if (invoiceType == "GST" || invoiceType == "GSTE") return 1;
  for (const char* t : {"IGST", "IGSTE", "EXP", "ZERO", "WEXP", "SEZ", "WSEZ"})
    if (invoiceType == t) return 2;
  return 3;
}

// The same count numbers the section and is printed as the serial number, so the two cannot drift
// apart. Filler lines from PadTo pass through here and are numbered as well.
void TDocumentLines::Line(const TKeys& keys) {
  ++d_;
  data_.Section(DetailSection(m_, d_));
  data_.Key(key::SrNo, std::to_string(d_));
  for (const auto& [k, v] : keys) data_.Key(k, v);
  data_.Blank();
}

// With 7 lines and a budget of 10, three empty lines are added and the result is true. With 12
// lines nothing is added or removed, and false tells the caller they do not fit.
bool TDocumentLines::PadTo(int budget) {
  const bool fits = d_ <= budget;
  while (d_ < budget) Line({});
  return fits;
}

// Rates are compared exactly, and rows keep the order in which rates first came: 5 with 100, 12
// with 50 and 5 with 20 give 5 with 120, then 12 with 50.
void TRateAmounts::Add(double rate, double amount) {
  for (auto& r : rows_)
    if (r.rate == rate) {
      r.amount += amount;
      return;
    }
  rows_.push_back({rate, amount});
}

void TTaxSummary::Add(const TTaxSummaryRow& line) {
  for (auto& r : rows_) {
    if (r.rate != line.rate) continue;
    // The HSN code parts rows only in this grouping; otherwise lines of one rate merge whatever
    // their code.
    if (grouping_ == TGrouping::ByHSNAndRate && r.hsnCode != line.hsnCode) continue;
    r.gross += line.gross;
    r.cgst += line.cgst;
    r.sgst += line.sgst;
    r.igst += line.igst;
    r.cess += line.cess;
    r.acess += line.acess;
    return;
  }
  TTaxSummaryRow row = line;
  // A row by rate may stand for several items, so the item and code of the line that happened to
  // come first are removed.
  if (grouping_ == TGrouping::ByRate) {
    row.itemID = 0;
    row.hsnCode.clear();
  }
  rows_.push_back(row);
}

// half gives the share of CGST or SGST alone: a rate of 5 is printed as 2.5.
std::string BillSummaryRate(double rate, bool half) {
  return PrintSummaryRate(half ? static_cast<double>(RoundTo(rate / 2, -3)) : rate);
}

// Writes one section for each row and then a total section with the next number, so two rows give
// sections 1, 2 and 3. The totals come from the caller and are not added up here; with no rows the
// total is still written, as section 1.
void WriteTaxSummary(TPrintDataWriter& data, int m, const std::vector<TTaxSummaryRow>& rows, int taxLayout,
                     const std::vector<std::string>& hsnTexts, const TSummaryTotals& totals,
                     TSummaryRateText rateText) {
  namespace s = key::summary;
  int n = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TTaxSummaryRow& r = rows[i];
    data.Section(SummarySection(m, ++n));
    data.Key(s::SrNo, std::to_string(n));
    // hsnTexts runs parallel to rows but may be shorter; rows past its end get no HSN key.
    if (i < hsnTexts.size()) data.Key(s::HSN, hsnTexts[i]);
    data.Key(s::Gross, PrintAmount(r.gross));
    if (taxLayout == 1) {
      const std::string half = rateText(r.rate, true);
      data.Key(s::Rate1, half);
      data.Key(s::Amt1, PrintAmount(r.cgst));
      data.Key(s::Rate2, half);
      data.Key(s::Amt2, PrintAmount(r.sgst));
    } else {
      // A single tax goes into the second pair of columns, and Rate1 and Amt1 are not written.
      data.Key(s::Rate2, rateText(r.rate, false));
      data.Key(s::Amt2, PrintAmount(r.igst));
    }
    data.Blank();
  }
  data.Section(SummarySection(m, ++n));
  data.Key(s::SrNo, std::to_string(n));
  data.Key(s::HSN, kSummaryTotal);
  data.Key(s::Gross, PrintAmount(totals.gross));
  // The total spans all the rates, so it carries amounts but no rate.
  if (taxLayout == 1) {
    data.Key(s::Amt1, PrintAmount(totals.cgst));
    data.Key(s::Amt2, PrintAmount(totals.sgst));
  } else {
    data.Key(s::Amt2, PrintAmount(totals.igst));
  }
  data.Blank();
}

// No summary rows take no space; otherwise four rows come on top, so 3 summary rows take 7.
int SummaryRowsTaken(size_t summaryRows) { return summaryRows == 0 ? 0 : static_cast<int>(summaryRows) + 4; }

// Rows are returned in the order they are to be printed: remarks, outstanding, amount, additions
// and deductions, taxes, TCS and round off.
std::vector<TClosingRow> ClosingRows(const TBillClosing& bill) {
  namespace d = key::detail;
  std::vector<TClosingRow> rows;
  auto labelled = [&rows](const std::string& label, const std::string& amount, bool reserved = true) {
    rows.push_back({{{d::ItemName1, label}, {d::Amt, amount}}, reserved});
  };
  for (const auto& r : bill.remarks) rows.push_back({{{d::ItemName, r}}});
  if (!bill.outstanding.empty()) rows.push_back({{{d::ItemName, bill.outstanding}}});
  rows.push_back({{{d::Amt, kRuleLine}}});
  rows.push_back({{{d::Amt, PrintAmount(bill.amount)}}});
  // Runs along with the rows added below: 1000 with an addition of 50 and a deduction of 30 ends
  // as 1020.
  double taxable = bill.amount;
  for (const auto& [caption, amount] : bill.additions) {
    labelled("(+) " + caption, PrintAmount(amount));
    taxable += amount;
  }
  for (const auto& [caption, amount] : bill.deductions) {
    labelled("(-) " + caption, PrintAmount(amount));
    taxable -= amount;
  }
  // With nothing added or deducted the taxable amount equals the amount already shown, so it is
  // not repeated.
  if (!bill.additions.empty() || !bill.deductions.empty()) {
    rows.push_back({{{d::Amt, kRuleLine}}});
    labelled("Taxable Amount", PrintAmount(taxable));
  }
  // A tax that is zero gets no row, so the number of rows depends on the bill.
  if (bill.cgst > 0) labelled("CGST", PrintAmount(bill.cgst));
  if (bill.sgst > 0) labelled(bill.unionTerritory ? "UTGST" : "SGST", PrintAmount(bill.sgst));
  if (bill.igst > 0) labelled("IGST", PrintAmount(bill.igst));
  for (const auto& [caption, list] :
       {std::pair<const char*, const std::vector<TRateAmount>*>{"CESS", &bill.cess}, {"Addl.CESS", &bill.additionalCess}})
    for (const auto& r : *list)
      rows.push_back({{{d::ItemName1, caption}, {d::GSTRate, PrintPlainRate(r.rate)}, {d::Amt, PrintAmount(r.amount)}}});
  for (const auto& r : bill.tcs) labelled("TCS " + PrintPlainRate(r.rate), PrintAmount(r.amount));
  // A round off that is not zero but still prints as "0.00" gets its row, yet is not marked
  // reserved, so ReservedRows leaves it out of the count.
  if (bill.roundOff != 0) labelled("Round off", PrintAmount(bill.roundOff), PrintAmount(bill.roundOff) != "0.00");
  return rows;
}

int ReservedRows(const std::vector<TClosingRow>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TClosingRow& r) { return r.reserved; }));
}

// Caption and value keep their first 50 characters and the rest is dropped. An empty text has no
// pieces, so front() must not be called on it.
void TExtraFields::Add(int srNo, const std::string& caption, const std::string& value) {
  auto cut = [](const std::string& text) {
    const auto pieces = TextPieces(text, 50);
    return pieces.empty() ? std::string() : pieces.front();
  };
  rows_.push_back({srNo, cut(caption), cut(value)});
}

std::vector<TExtraFields::TRow> TExtraFields::Ordered() const {
  std::vector<TRow> rows = rows_;
  // The sort is stable, so fields with the same number stay in the order they were added; it works
  // on a copy and leaves rows_ as it was.
  std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) { return a.srNo < b.srNo; });
  return rows;
}

}  // namespace tarn
