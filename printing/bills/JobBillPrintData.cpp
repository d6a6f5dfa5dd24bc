/*
 * Turns a run of job-work bills into the print data of the chosen format, and names the report
 * that prints it. The text of the format's name steers everything: markers found in it decide the
 * layout family, the column width, the row budget and the report identifier. The writer opens the
 * firm and the bills, then for each bill reads its lines and writes the copies one after another.
 * Each copy puts its lines first, pads them to the budget, and ends with a master section that
 * uses totals gathered while the lines were written. The family decides whether taxes close the
 * document as rows with a summary, or stand on every line.
 */
#include "printing/bills/JobBillPrintData.h"

#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

namespace {

// True when the name carries at least one of the markers; an empty marker list gives false.
bool HasAny(const std::string& name, std::initializer_list<const char*> markers) {
  return std::any_of(markers.begin(), markers.end(), [&](const char* m) { return FormatHas(name, m); });
}

// The first marker of a table that the name carries gives the value.
template <typename T, size_t N>
T FirstMatch(const std::string& name, const std::pair<const char*, T> (&table)[N], T none) {
  // The table is searched in its own order, so if a name carried two markers the earlier entry
  // would win.
  for (const auto& [marker, value] : table)
    if (FormatHas(name, marker)) return value;
  return none;
}

}  // namespace

// The descriptions are working data as well as captions: the functions below search them for
// markers such as "FORMAT-5A", so rewording one can change its layout, budget and report. IDs must
// stay at 100 or below, because JobReportIdentifier takes anything higher for a custom format. The
// two Format-8E rows share one marker and therefore one family, budget and report.
const std::vector<TFormatRow>& JobBuiltInFormats() {
  static const std::vector<TFormatRow> rows = {
      {1, "Format-1 (Full Page)", {}},
      {2, "Format-2 (Full Page, Pre-Printed)", {}},
      {3, "Format-3 (Half-Page)", {}},
      {4, "Format-1A (Full Page, With Extra Column)", {}},
      {5, "Format-2A (Full Page, Pre-Printed, With Extra Column)", {}},
      {6, "Format-3A (Half-Page, With Extra Column)", {}},
      {7, "Format-4C (General, Half-Page)", {}},
      {8, "Format-4D (General, Half-Page) (One Page)", {}},
      {9, "Format-6 (Shipped)", {}},
      {10, "Format-7 (Shipped, Pre-Printed)", {}},
      {11, "Format-4A (General)", {}},
      {12, "Format-4B (General, Pre-Printed)", {}},
      {13, "Format-6A (Shipped)", {}},
      {14, "Format-6B (Shipped, With Extra Column)", {}},
      {15, "Format-7A (Shipped, Pre-Printed)", {}},
      {16, "Format-7B (Shipped, Pre-Printed, With Extra Column", {}},  // stored without its closing parenthesis
      {17, "Format-5 (With Tax Summary)", {}},
      {18, "Format-5A (With Tax Sum-up)", {}},
      {19, "Format-5B (With Tax Sum-up, Pre-Printed)", {}},
      {20, "Format-5C (With Extra Column)", {}},
      {21, "Format-8A (Minimized, Half-Page)", {}},
      {22, "Format-8B (Minimized, Full-Page)", {}},
      {23, "Format-8D (Minimized, Half-Page) (One Page)", {}},
      {24, "Format-8E (With Extra Column)", {}},
      {25, "Format-8E (With Extra Column, Pre-Printed)", {}},
  };
  return rows;
}

// A name with none of these markers falls to the general family. The blank ending "FORMAT-5 "
// keeps that marker to the plain Format-5, while the lettered variants are listed by themselves.
TJobLayoutFamily JobFamilyOf(const std::string& name) {
  return HasAny(name, {"FORMAT-6A", "FORMAT-6B", "FORMAT-7A", "FORMAT-7B", "FORMAT-5 ", "FORMAT-5A", "FORMAT-5B",
                       "FORMAT-5C", "FORMAT-8A", "FORMAT-8B", "FORMAT-8D", "FORMAT-8E"})
             ? TJobLayoutFamily::TaxSummary
             : TJobLayoutFamily::General;
}

// Narrow formats wrap names at a fixed width, take adjustments in a column of their own and print
// a round-off as a row. All six belong to the general family, so the summed copies never ask for
// this.
bool JobNarrowColumns(const std::string& name) {
  return HasAny(name, {"FORMAT-4A", "FORMAT-4B", "FORMAT-4C", "FORMAT-4D", "FORMAT-6 ", "FORMAT-7 "});
}

// The rows a copy has for its lines before the writer takes off those needed for totals, remarks
// or a summary. Format-8D gives 15 and Format-4D gives 4; a name without a known marker gives 0.
int JobRowBudget(const std::string& name) {
  static const std::pair<const char*, int> summary[] = {
      {"FORMAT-5 ", 26}, {"FORMAT-5A", 25}, {"FORMAT-5B", 25}, {"FORMAT-5C", 30}, {"FORMAT-8A", 17}, {"FORMAT-8B", 52},
      {"FORMAT-8D", 15}, {"FORMAT-8E", 33}, {"FORMAT-6A", 28}, {"FORMAT-6B", 28}, {"FORMAT-7A", 26}, {"FORMAT-7B", 26}};
  static const std::pair<const char*, int> general[] = {
      {"FORMAT-1 ", 33}, {"FORMAT-2 ", 31}, {"FORMAT-3 ", 5},  {"FORMAT-1A", 33}, {"FORMAT-2A", 31}, {"FORMAT-3A", 5},
      {"FORMAT-4A", 31}, {"FORMAT-4B", 29}, {"FORMAT-4C", 5},  {"FORMAT-4D", 4},  {"FORMAT-6 ", 27}, {"FORMAT-7 ", 26}};
  return JobFamilyOf(name) == TJobLayoutFamily::TaxSummary ? FirstMatch(name, summary, 0) : FirstMatch(name, general, 0);
}

// One identifier serves the whole run, so Format-4A and 4B follow the tax layout of the last bill
// written: layout 1 gives GSTBILL_G, 2 gives GSTBILL_I, and any other GSTBILL_S. A built-in row
// whose description matches no marker yields an empty identifier.
std::string JobReportIdentifier(const TFormatRow& row, int lastTaxLayout) {
  if (row.ID > 100) return "CUSTOM_JOB";
  const std::string& name = row.Description;
  // A bill without tax (no job-work bill is one) takes the general invoice of untaxed bills.
  const char* general = lastTaxLayout == 1 ? "GSTBILL_G" : lastTaxLayout == 2 ? "GSTBILL_I" : "GSTBILL_S";
  const std::pair<const char*, const char*> ids[] = {
      {"FORMAT-1 ", "JOBBILL"},           {"FORMAT-2 ", "JOBBILL"},           {"FORMAT-3 ", "JOBBILL_Half"},
      {"FORMAT-1A", "JOBBILL_A"},         {"FORMAT-2A", "JOBBILL_A"},         {"FORMAT-3A", "JOBBILL_Half_A"},
      {"FORMAT-4C", "HALFBILL"},          {"FORMAT-4D", "HALFBILL1"},         {"FORMAT-6 ", "GSTBILL_SHIPPED"},
      {"FORMAT-7 ", "GSTBILL_SHIPPED"},   {"FORMAT-4A", general},             {"FORMAT-4B", general},
      {"FORMAT-6A", "GSTBILL_SHIPPED_A"}, {"FORMAT-6B", "GSTBILL_SHIPPED_B"}, {"FORMAT-7A", "GSTBILL_SHIPPED_A"},
      {"FORMAT-7B", "GSTBILL_SHIPPED_B"}, {"FORMAT-5 ", "GSTBILL2"},          {"FORMAT-5A", "GSTBILL2A"},
      {"FORMAT-5B", "GSTBILL2A"},         {"FORMAT-5C", "GSTBILL_2C"},        {"FORMAT-8A", "HALFBILL_A"},
      {"FORMAT-8B", "FULLBILL_A"},        {"FORMAT-8D", "HALFBILL1_A"},       {"FORMAT-8E", "GSTBILL_4E"}};
  for (const auto& [marker, id] : ids)
    if (FormatHas(name, marker)) return id;
  return {};
}

namespace {

using namespace billrows;
namespace mk = key::master;
namespace dk = key::detail;

// State lives for three different spans. The output and the quantity decimals last for the run,
// the tax layout and the itemwise choice are set anew for each bill, and the quantity starts again
// with each copy, as do the line rates in the general family. A new field has to be reset at the
// level it belongs to.
class TJobBillWriter : TBillWriterBase {
 public:
  TJobBillWriter(const TJobBillPrintChoices& choices, TConnection& system, TConnection& data)
      : TBillWriterBase(system, data), c_(choices), name_(FormatName(choices.format)), family_(JobFamilyOf(name_)),
        narrow_(JobNarrowColumns(name_)) {}

  TJobBillPrintData Run() {
    // The firm is opened before anything is written, and the run header goes out before the first
    // document.
    OpenFirm("mst_Firm1");
    WriteBillRunHeader(out_.data, c_.output, c_.digitalSign, c_.topMarginText, c_.format);
    OpenBills(c_.billIDs, "trn_Job");
    ForEachBill([this] {
      // The added columns feed the line writers: SaleUnit1 is the printed unit, SACCode takes
      // precedence over the HSN code, and ItemDesi sets the decimals of quantities.
      OpenLines("trn_JobDtl", ", i.SaleUnit, i.SACCode, i.ItemDesi, i.SaleUnit1");
      taxLayout_ = TaxLayoutOf(S(qMain_, "InvTypeID"));
      out_.lastTaxLayout = taxLayout_;
      // Asked for each bill before its first copy, where the answer changes what prints.
      itemwise_ = c_.itemwiseDiscount;
      if (family_ == TJobLayoutFamily::General && c_.askItemwiseDiscount) itemwise_ = c_.askItemwiseDiscount();
      for (int copy = 1; copy <= c_.copies; ++copy)
        if (family_ == TJobLayoutFamily::TaxSummary) WriteSummedCopy(copy);
        else WriteGeneralCopy(copy);
    });
    // Has to follow the loop, since the last bill's tax layout takes part in the choice.
    out_.identifier = JobReportIdentifier(c_.format, out_.lastTaxLayout);
    out_.documentName = RunDocumentName();
    // Moving the result out leaves this writer spent, so Run serves one call per object.
    return std::move(out_);
  }

 private:
  // The firm's job-work options: captions, custom fields.
  std::string Firm1(const std::string& f) { return FirmOptions(f); }

  // The line's rate as the tax-summary rows print it: integrated, else central and state together.
  double LineRate() {
    const double rate = F(qDetail_, "IGSTRt") > 0 ? F(qDetail_, "IGSTRt") : F(qDetail_, "CGSTRt") + F(qDetail_, "SGSTRt");
    // Going through the printed text and back makes rates that print alike equal as numbers too,
    // so the tax summary does not split them over a floating-point remainder. A line with central
    // 9 and state 9 gives 18, the same as one with integrated 18.
    return QString::fromStdString(PrintAmount(rate)).toDouble();
  }
  std::string LineHSN() { return !S(qDetail_, "SACCode").empty() ? S(qDetail_, "SACCode") : S(qDetail_, "HSNCode"); }

  // The three values go on every item line, whether or not the firm has captions switched on for
  // those columns.
  void AddExtraColumnValues(TDocumentLines::TKeys& keys) {
    for (int k = 1; k <= 3; ++k) keys.emplace_back(dk::ExCol(k), S(qDetail_, Nth("IW_Col", k)));
  }
  void WriteLineExtraFields(TDocumentLines& lines) {
    for (const auto& f : ItemExtraFields(qDetail_, data_).Ordered()) lines.TextLine(Italic(f.caption + ": " + f.value));
  }
  // Both line writers call this once per item. The total adds up all units alike, and is printed
  // with the decimals of the last line.
  void CountLine() {
    quantity_ += F(qDetail_, "Quantity");
    decimals_ = S(qDetail_, "ItemDesi");
  }

  // ---- The tax-summary layouts: totals as rows under the items ----

  void WriteSummedCopy(int copy) {
    // Every copy is a document of its own with the next number in the run, so a bill printed in
    // three copies takes three consecutive numbers.
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    const bool byHSN = FormatHas(name_, "FORMAT-5 "), byRate = HasAny(name_, {"FORMAT-5A", "FORMAT-5B"});
    // Only Format-5, 5A and 5B add anything to the summary. In the other summed formats it stays
    // empty, which later means no summary is written, and the grouping chosen here has no effect.
    TTaxSummary summary(byRate ? TTaxSummary::TGrouping::ByRate : TTaxSummary::TGrouping::ByHSNAndRate);
    int serial = 0;
    quantity_ = 0;
    // Each copy reads the same lines again, hence the return to the first one.
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      // The cut is made on a QString so that it counts characters and not UTF-8 bytes. A name of
      // 55 characters puts 40 on the item row and passes the other 15 to the text rows below it.
      const QString name = QString::fromStdString(S(qDetail_, "ItemName"));
      TDocumentLines::TKeys keys = {{dk::SrNo1, N(++serial)},
                                    {dk::ItemName, name.left(40).toStdString()},
                                    {dk::HSN, LineHSN()},
                                    {dk::Unit, S(qDetail_, "SaleUnit1")},
                                    {dk::Qty, QuantityText(F(qDetail_, "Quantity"), S(qDetail_, "ItemDesi"))},
                                    {dk::Rate, PrintPlain(F(qDetail_, "Rate"))},
                                    {dk::GSTRate, PrintLineRate(LineRate())},
                                    {dk::Amt, PrintAmount(F(qDetail_, "Amount"))}};
      AddExtraColumnValues(keys);
      AddLineAdjustmentKeys(keys, qDetail_, 2);
      lines.Line(keys);
      CountLine();
      for (const auto& piece : TextPieces(name.mid(40).toStdString(), 40)) lines.TextLine(piece);
      for (const auto& piece : MemoPieces(S(qDetail_, "ItemDesc"), 40)) lines.TextLine(piece);
      WriteLineExtraFields(lines);
      if (byHSN || byRate)
        summary.Add({I(qDetail_, "ItemID"), S(qDetail_, "HSNCode"), LineRate(), F(qDetail_, "Gross"),
                     F(qDetail_, "CGSTAmt"), F(qDetail_, "SGSTAmt"), F(qDetail_, "IGSTAmt"), 0, 0});
    }

    TDataSet& b = qMain_;
    TBillClosing closing;
    ReadBillClosing(closing, b, 2, [this](const std::string& f) { return Firm1("J_" + f); });
    // A union territory's state tax is UTGST, and the invoice names the tax it
    // levies: its row reads UTGST (and the summary's heading UT Tax), not SGST.
    closing.unionTerritory = IsUTState;
    // Worked out before the padding, because the number of rows they need has to be taken off the
    // budget first.
    const std::vector<TClosingRow> rows = ClosingRows(closing);

    // Example for Format-5A: from 25 rows, with 4 reserved for the closing and 2 taken by the
    // summary, the items are padded to 19. Only Format-5B, 7A and 7B also let the top margin alter
    // the budget.
    int budget = JobRowBudget(name_) - ReservedRows(rows);
    if (HasAny(name_, {"FORMAT-5B", "FORMAT-7A", "FORMAT-7B"})) budget += TopMarginAllowance(c_.topMargin);
    budget -= SummaryRowsTaken(summary.Rows().size());
    // Padding comes before the closing rows so that they follow the filled-up item area. Lines
    // over the budget are still written; the flag only reports it, and once set it stays set for
    // the whole run.
    if (!lines.PadTo(budget)) out_.notFitting = true;
    for (const auto& r : rows) lines.Line(r.keys);

    if (!summary.Rows().empty()) {
      // One text per summary row, in the same order. It is filled for Format-5 alone, the only one
      // grouped by HSN. The totals passed along are the bill's stored ones, not a sum over the
      // rows.
      std::vector<std::string> hsnTexts;
      if (byHSN)
        for (const auto& r : summary.Rows()) hsnTexts.push_back(ItemHSN(r.itemID, r.hsnCode));
      WriteTaxSummary(out_.data, m, summary.Rows(), taxLayout_, hsnTexts,
                      {F(b, "Gross"), F(b, "CGST"), F(b, "SGST"), F(b, "IGST")});
    }
    WriteSummedMaster(m, copy);
  }

  // The HSN of a summary row's item: its SAC code when it has one; a deleted
  // item keeps the HSN code its lines were summed under.
  std::string ItemHSN(long long itemID, const std::string& summed) {
    TQuery item;
    Open(item, data_, "SELECT HSNCode, SACCode FROM mst_Item WHERE mainID = :id", {{":id", Id(itemID)}});
    if (item.IsEmpty()) return summed;
    return !S(item, "SACCode").empty() ? S(item, "SACCode") : S(item, "HSNCode");
  }

  // Must come after the lines of the same copy, as it prints the quantity and decimals they left
  // behind.
  void WriteSummedMaster(int m, int copy) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    // A union territory's heading says UT Tax, the tax it levies, not State Tax.
    OpenSummaryMaster(w, m, taxLayout_);
    WriteFirmBlock(w, FirmText(), {"Ph.: ", "Mob.: "});
    WritePartyAndGSTIN(w, b, PartyText(), cash_);
    WriteBillReferences(w, b, TVehicleKey::WhenSet);
    WriteExtraColumnCaptions();
    // Seven heading lines at most, each a field with a value.
    int j = 0;
    for (const auto& f : BillExtraFields().Ordered())
      if (j < 7 && !f.value.empty()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));
    key(mk::NetAmt, PrintAmount(F(b, "Net")));
    key(mk::TotQty, QuantityText(quantity_, decimals_));
    key(mk::InWords, RupeesInWords(F(b, "Net")));
    // The three taxes are added first and then put into words: 90 central and 90 state read as one
    // hundred and eighty.
    key(mk::InWordsTax, RupeesInWords(F(b, "CGST") + F(b, "SGST") + F(b, "IGST")));
    WriteTermsAndBank(w, FirmText());
    WriteBankKeys(w, FirmText());
    WriteRemarkKeys(w, b);
    key(mk::ForName, "For " + Firm("FirmName"));
    WriteCompositionNote(w, FirmText());
    key(mk::IsUT, PrintFlag(IsUTState));
    key(mk::Invoice, Title());
    WriteLogoAndSign(w, FirmText(), !IsPrePrinted(c_.format), true);
    WriteCopyName(w, FirmText(), copy);
    WriteCopyNames(w, FirmText(), c_.copies);
    w.Blank();
  }

  // ---- The general layouts: taxes on every line and in boxes under them ----

  // Characters of a name or description per line of a narrow column; 0 keeps them whole.
  int NameWidth() const { return !narrow_ ? 0 : taxLayout_ == 1 ? 14 : 23; }
  // These two formats have budgets of only 5 and 4 rows, so they print no remark rows and leave
  // the top margin out of the count.
  bool ShortPage() const { return HasAny(name_, {"FORMAT-4C", "FORMAT-4D"}); }

  // Writes the item lines, then the bill's adjustments, padding, remarks and round-off, and the
  // master last. The totals and rates are cleared first because every copy reads all lines again;
  // without that a second copy would show twice the quantity.
  void WriteGeneralCopy(int copy) {
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    TDataSet& b = qMain_;
    int serial = 0;
    quantity_ = 0;
    rates_ = {0, 0, 0};
    mixedRates_ = {false, false, false};
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) WriteGeneralLine(lines, ++serial);

    // Additions and deductions print in one place only: here for the bill as a whole, or under
    // each item when itemwise is on. A deduction carries a minus sign before its amount.
    if (!itemwise_)
      for (const char* kind : {"Add", "Less"})
        for (int k = 1; k <= 2; ++k)
          if (F(b, Nth(kind, k)) > 0) {
            const bool add = std::string(kind) == "Add";
            lines.Line({{dk::ItemName1, (add ? "(+) " : "(-) ") + Firm1(Nth(add ? "J_Add" : "J_Less", k))},
                        {dk::Amt, (add ? "" : "-") + PrintAmount(F(b, Nth(kind, k)))}});
          }

    // Gathered ahead of the padding so that their number can be taken off the budget; they are
    // written after it.
    std::vector<std::string> remarks;
    if (!ShortPage())
      for (int r = 1; r <= 3; ++r)
        if (!S(b, Nth("Remark", r)).empty()) remarks.push_back(S(b, Nth("Remark", r)));
    const double roundOff = F(b, "ROff");
    const bool roundOffRow = narrow_ && PrintAmount(roundOff) != PrintAmount(0);
    // Example for Format-4A: 31 rows less two remarks and one printed round-off leaves 28 for the
    // items, before the top margin allowance.
    int budget = JobRowBudget(name_) - static_cast<int>(remarks.size()) - (roundOffRow ? 1 : 0);
    if (!ShortPage()) budget += TopMarginAllowance(c_.topMargin);
    if (!lines.PadTo(budget)) out_.notFitting = true;
    for (const auto& remark : remarks) lines.TextLine(remark);
    if (narrow_ && roundOff != 0) lines.Line({{dk::ItemName, "Round off"}, {dk::Net, PrintAmount(roundOff)}});
    // The line count goes into the master's opening, so no line may be added to this copy after
    // this call.
    WriteGeneralMaster(m, copy, lines.Count());
  }

  void WriteGeneralLine(TDocumentLines& lines, int serial) {
    TDataSet& d = qDetail_;
    // Zero means no wrapping. In a narrow format with tax layout 1 the width is 14, so a name of
    // 30 characters keeps 14 on the item row and hands the remaining 16 on to text rows.
    const int w = NameWidth();
    const QString name = QString::fromStdString(S(d, "ItemName"));
    TDocumentLines::TKeys keys = {{dk::SrNo1, N(serial)},
                                  {dk::ItemName, (w > 0 ? name.left(w) : name).toStdString()},
                                  {dk::HSN, LineHSN()},
                                  {dk::Unit, S(d, "SaleUnit1")},
                                  {dk::Qty, QuantityText(F(d, "Quantity"), S(d, "ItemDesi"))},
                                  {dk::Rate, PrintPlain(F(d, "Rate"))},
                                  {dk::Amt, PrintAmount(F(d, "Amount"))},
                                  {dk::Gross, PrintAmount(F(d, "Gross"))}};
    // The key names and the field names are built from the same words, and the position in this
    // list is also the index into the rates and mixed flags: 0 central, 1 state, 2 integrated.
    const char* taxes[] = {"CGST", "SGST", "IGST"};
    for (const char* tax : taxes) keys.emplace_back(std::string(tax) + "Rt", PrintPlain(F(d, std::string(tax) + "Rt")));
    for (const char* tax : taxes) keys.emplace_back(std::string(tax) + "Amt", PrintAmount(F(d, std::string(tax) + "Amt")));
    keys.emplace_back(dk::Net, PrintAmount(F(d, "Net")));
    AddExtraColumnValues(keys);
    AddLineAdjustmentKeys(keys, qDetail_, 2);
    lines.Line(keys);
    CountLine();
    // Comparing each line with the one before is enough, since any difference within the bill
    // shows up between two neighbours: 9, 9, 6 sets the flag at the third line. The first line is
    // left out because it would be compared with the starting zero.
    for (int t = 0; t < 3; ++t) {
      const double rate = F(d, std::string(taxes[t]) + "Rt");
      if (serial > 1 && rate != rates_[t]) mixedRates_[t] = true;
      rates_[t] = rate;
    }

    if (w > 0)
      for (const auto& piece : TextPieces(name.mid(w).trimmed().toStdString(), w)) lines.TextLine(piece);
    for (const auto& piece : MemoPieces(S(d, "ItemDesc"), w)) lines.TextLine(piece);
    WriteLineExtraFields(lines);
    if (!itemwise_) return;
    for (const char* kind : {"Add", "Less"})
      for (int k = 1; k <= 2; ++k) {
        const double amount = F(d, Nth(kind, k));
        if (amount <= 0) continue;
        const bool add = std::string(kind) == "Add";
        std::string text = (add ? "(+) " : "(-) ") + Firm1(Nth(add ? "J_Add" : "J_Less", k));
        // The percentage is added to the caption only when one is stored; an adjustment entered as
        // a plain amount prints without it.
        const double percent = F(d, Nth(add ? "AddPer" : "LessPer", k));
        if (percent > 0) text += " (" + PrintPlainPercent(percent) + ")";
        // In the narrow layouts the adjustment column takes the bare amount, so the "(-)" in the
        // text is the only sign of a deduction. The wide layouts put a minus sign before the
        // amount as well.
        if (narrow_) lines.Line({{dk::ItemName, text}, {dk::Adj, PrintAmount(amount)}});
        else lines.Line({{dk::ItemName, text}, {dk::Amt, (add ? "" : "-") + PrintAmount(amount)}});
      }
  }

  void WriteGeneralMaster(int m, int copy, int sections) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    OpenGeneralMaster(w, m, sections, taxLayout_, c_.format.ID, FirmText());
    WritePartyAndGSTIN(w, b, PartyText(), cash_);
    WriteBillReferences(w, b, TVehicleKey::Always);
    // The custom fields go on numbering from where the transport lines stopped, so the two never
    // share a heading key. Unlike the summed master, this one sets no limit of seven.
    int j = WriteTransportLines(w, b, 0);
    for (const auto& f : BillExtraFields().Ordered()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));
    WriteLogoAndSign(w, FirmText(), !IsPrePrinted(c_.format), true);
    key(mk::TotQty, QuantityText(quantity_, decimals_));
    // Narrow formats print the adjusted totals, while the others take the bill's gross and the
    // three tax boxes, which rely on the rates collected from this copy's lines.
    if (narrow_) {
      WriteAdjustedTotals(w, b);
    } else {
      key(mk::TotAmt, PrintAmount(F(b, "Gross")));
      WriteTaxBoxes();
    }
    key(mk::NetAmt, PrintAmount(F(b, "Net")));
    key(mk::InWords, RupeesInWords(F(b, "Net")));
    WriteTermsAndBank(w, FirmText());
    if (!narrow_) WriteRemarkKeys(w, b);
    key(mk::ForName, "For " + Firm("FirmName"));
    key(mk::IsUT, PrintFlag(IsUTState));
    key(mk::Invoice, Title());
    WriteExtraColumnCaptions();
    WriteCopyName(w, FirmText(), copy);
    w.Blank();
  }

  // Three boxes of caption, rate and amount under the lines. A round-off
  // takes the third box, or the second on an inter-state bill (whose central
  // and state boxes would stay empty). The rate is the lines' own; when they
  // are taxed at different rates no one rate is the bill's, and none prints
  // beside its total.
  void WriteTaxBoxes() {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    struct TBox {
      std::string title, rate, amount;
    };
    // A union territory's state tax is UTGST, named so on the invoice (not SGST).
    auto title = [](const char* name) { return IsUTState && std::string(name) == "SGST" ? "UTGST" : name; };
    auto tax = [&](const char* name, int t) {
      return TBox{title(name), mixedRates_[t] ? std::string() : PrintPlainRate(rates_[t]), PrintAmount(F(b, name))};
    };
    const TBox roundOff{"Round Off", "", PrintAmount(F(b, "ROff"))};
    std::array<TBox, 3> boxes;
    // The last line's integrated rate decides whether the bill counts as inter-state. With a
    // round-off and an integrated rate of 18, the boxes hold IGST, Round Off and nothing; with
    // central and state 9 they hold CGST, SGST and Round Off.
    if (F(b, "ROff") != 0 && rates_[2] > 0) boxes = {tax("IGST", 2), roundOff, TBox{}};
    else if (F(b, "ROff") != 0) boxes = {tax("CGST", 0), tax("SGST", 1), roundOff};
    else boxes = {tax("CGST", 0), tax("SGST", 1), tax("IGST", 2)};
    // These prefixes name the box positions, not their contents. On an inter-state bill with a
    // round-off, the CGST keys carry the integrated tax and the SGST keys the round-off.
    const char* prefixes[] = {"CGST", "SGST", "IGST"};
    for (int t = 0; t < 3; ++t) {
      w.Key(std::string(prefixes[t]) + "Title", boxes[t].title);
      w.Key(std::string(prefixes[t]) + "Rt", boxes[t].rate);
      w.Key(std::string(prefixes[t]) + "Amt", boxes[t].amount);
    }
  }

  // ---- What both families write alike ----

  void WriteExtraColumnCaptions() {
    // A column gets its caption only when the firm's setting reads exactly "Yes".
    for (int k = 1; k <= 3; ++k)
      if (Firm4(Nth("IW_JIsReq", k)) == "Yes") out_.data.Key(mk::ExCol(k), Firm4(Nth("IW_JTitle", k)));
  }
  // The bill's custom fields by the firm's job-work settings: two lists, two dates, three texts.
  TExtraFields BillExtraFields() {
    TExtraFields fields;
    AddCustomFields(fields, qMain_, {[this](const std::string& name) { return Firm1("J_" + name); }, 2, 2, 3}, data_);
    return fields;
  }
  std::string Title() {
    return TaxModeTitle(S(qMain_, "DrCr") == "Cash", [this](const std::string& f) { return Firm4(f); });
  }

  // Held by reference, so the caller's choices have to outlive the writer.
  const TJobBillPrintChoices& c_;
  // Declared ahead of the family and the narrow flag because both are computed from it, and
  // members are initialised in order of declaration.
  const std::string name_;
  const TJobLayoutFamily family_;
  const bool narrow_;
  TJobBillPrintData out_;
  int taxLayout_ = 1;
  bool itemwise_ = false;  // the bill's additions and deductions under each item
  double quantity_ = 0;
  // Kept over the run: a bill without lines prints its quantity as the last one did.
  std::string decimals_;
  // After the last line these hold the rates the tax boxes print, which is right for the whole
  // bill as long as the matching mixed flag is false.
  std::array<double, 3> rates_{};  // of the last line
  std::array<bool, 3> mixedRates_{};  // the lines are taxed at more than one rate
};

}  // namespace

// A new writer for each call means no totals, decimals or document numbers pass from one run to
// the next.
TJobBillPrintData BuildJobBillPrintData(const TJobBillPrintChoices& choices, TConnection& system, TConnection& data) {
  return TJobBillWriter(choices, system, data).Run();
}

}  // namespace tarn
