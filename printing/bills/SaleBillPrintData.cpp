/*
 * Turns stored sale bills into the keyed sections that a report is drawn from, and the pieces of
 * their lines into taka sheets. A run opens the firm, writes the run header, opens the bills and
 * steps through them; for each bill it settles the tax layout, reads the lines and writes every
 * copy with the writer of the layout's family. In a copy the lines go before the header, because
 * the header prints totals gathered from them. Tax layout, outstanding text and totals pass
 * between methods through members, so the order of calls matters.
 */
#include "printing/bills/SaleBillPrintData.h"

#include <QString>

#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
namespace mk = key::master;
namespace dk = key::detail;

using namespace billrows;

// One object serves one run, since both run methods move their result out of out_ at the end. The
// writing methods take the bill from qMain_ and the line from qDetail_, so they rely on those two
// standing on the right rows when called.
class TSaleBillWriter : TBillWriterBase {
 public:
  TSaleBillWriter(const TSaleBillPrintChoices& choices, TConnection& system, TConnection& data)
      : TBillWriterBase(system, data), c_(choices), name_(FormatName(choices.format)) {}

  // The layout, and with it the family, is the same for the whole run, whereas the tax layout is
  // settled anew for each bill.
  TSaleBillPrintData Run() {
    OpenFirm();
    WriteRunHeader();
    OpenBills();
    const TSaleLayoutFamily family = FamilyOf(c_.format);
    ForEachBill([&] {
      // A deemed export is taxed by its buyer's state: the layout of the tax it
      // bears (the integrated-tax layout wherever the buyer stood misprinted it).
      const std::string type = S(qMain_, "InvTypeID");
      // An "EXP" bill with an IGST of 0 is looked up as "GST", one with an IGST of 180 as "EXP";
      // other types are looked up as stored.
      taxLayout_ = TaxLayoutOf(type == "EXP" && F(qMain_, "IGST") <= 0 ? "GST" : type);
      // Each bill overwrites this, so after the loop it holds the tax layout of the last one. It
      // is set before the family is tested, so a bill that gets no documents counts too.
      out_.lastTaxLayout = taxLayout_;
      // Replaced for every bill, by an empty text when the balance is not wanted, so that no bill
      // shows the balance of the party before it.
      outstanding_ = c_.outstanding ? OutstandingText(AccountBalanceDirect(static_cast<int>(I(qMain_, "PartyID"))))
                                    : std::string();
      // A user layout that names neither family gets no documents.
      if (family == TSaleLayoutFamily::None) return;
      // The lines are read once per bill; every copy walks them again from First().
      ReadLines();
      for (int n = 1; n <= c_.copies; ++n)
        if (family == TSaleLayoutFamily::TaxSummary) WriteCopy(n);
        else WriteGeneralCopy(n);
    });
    // Stands after the loop because the identifier of Format-1 and Format-3 needs the last bill's
    // tax layout.
    out_.identifier = SaleReportIdentifier(c_.format, out_.lastTaxLayout);
    out_.documentName = RunDocumentName();
    return std::move(out_);
  }

  // ---- The taka sheet: the pieces of every line, page by page ----

  TPrintDataWriter RunTakaSheet(int sets, const fs::path& layout) {
    // Writes its own short header instead of calling WriteRunHeader. The number of copies plays no
    // part here: each line of each bill gets its pages once.
    OpenFirm();
    TPrintDataWriter& w = out_.data;
    w.Section(HeaderSection());
    // Output 0 and 4 have no name, so the range test below also keeps a null pointer from being
    // passed to Key.
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel, nullptr};
    if (c_.output >= 1 && c_.output <= 3) w.Key(key::header::Output, outputs[c_.output]);
    w.Key(key::header::CustomFile, layout.string());
    w.Blank();
    OpenBills();
    ForEachBill([&] {
      ReadLines();
      for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) WriteTakaPages(sets);
    });
    // Only the data is handed back; the document count in out_ stays behind with the writer.
    return std::move(out_.data);
  }

  // Needs outstanding_ to be set for the current bill, which Run does before any copy is written.
  std::string OutstandingLine() const { return "Outstanding as on " + PrintDate(c_.today) + " is " + outstanding_; }
  // The sign becomes the suffix: -1500 prints as 1500 with "Cr.", 1500 with "Dr.". A balance of
  // zero counts as "Dr.".
  static std::string OutstandingText(double balance) {
    return balance < 0 ? PrintAmount(-balance) + " Cr." : PrintAmount(balance) + " Dr.";
  }

 private:
  // ---- Sources ----

  // The bills with their e-commerce operators and agents.
  void OpenBills() {
    // Left joins keep a bill in the run when it has no operator or no agent; those names then come
    // back empty.
    TBillWriterBase::OpenBills(c_.billIDs, "trn_Sale", ", e.PartyName AS eCommName, e.GSTIN AS eGSTIN, a.AgentName",
                               " LEFT JOIN mst_eComm e ON e.mainID = s.eCommID"
                               " LEFT JOIN mst_Agent a ON a.mainID = s.AgentID");
  }
  void OpenFirm() { TBillWriterBase::OpenFirm("mst_Firm5"); }
  // The firm's sale options: the sub-stocks.
  std::string Firm5(const std::string& f) { return FirmOptions(f); }

  // ---- The run ----

  void WriteRunHeader() { WriteBillRunHeader(out_.data, c_.output, c_.digitalSign, c_.topMarginText, c_.format); }

  // The bill's lines with what the writer needs of their items.
  void ReadLines() {
    OpenLines("trn_SaleDetail",
              ", i.SaleUnit, i.SaleUnit1, i.SACCode, i.SUnitID, i.ItemDesi, i.MRP, i.RatePer, i.Brand, i.IsMemo");
  }

  // Writes one copy for the tax summary family. It goes through the lines gathering tax amounts,
  // works out how many rows the page has left for them, pads to that number and then adds the
  // closing rows, the summary and the header.
  void WriteCopy(int n) {
    // The number runs on through all bills and copies of the run, so two bills of two copies each
    // become documents 1 to 4.
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    const TSaleSummaryKind summaryKind = SummaryKindOf(name_);
    // For a layout without a summary the grouping chosen here has no effect, because nothing is
    // added to the summary.
    TTaxSummary summary(summaryKind == TSaleSummaryKind::ByRate ? TTaxSummary::TGrouping::ByRate
                                                                : TTaxSummary::TGrouping::ByHSNAndRate);
    // The summary is given the stored HSN code, but the line prints the SAC code when there is
    // one. This map lets the summary show the code that was printed; emplace keeps the first code
    // seen for an item.
    std::map<long long, std::string> hsnOfItem;
    TRateAmounts cess, acess, tcs;
    int serial = 0;
    // Every copy adds up the lines again, so without this reset the second copy of a bill for 10
    // units would show 20.
    quantity_ = pieces_ = 0;
    quantityDecimals_.clear();

    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      // The integrated rate stands alone; otherwise the two halves are added, so CGST 9 and SGST 9
      // give 18.
      const double rate = F(qDetail_, "IGSTRt") > 0 ? F(qDetail_, "IGSTRt") : F(qDetail_, "CGSTRt") + F(qDetail_, "SGSTRt");
      const std::string hsn = !S(qDetail_, "SACCode").empty() ? S(qDetail_, "SACCode") : S(qDetail_, "HSNCode");
      WriteItemLine(lines, ++serial, rate, hsn);
      if (summaryKind != TSaleSummaryKind::None) {
        summary.Add({I(qDetail_, "ItemID"), S(qDetail_, "HSNCode"), rate, F(qDetail_, "Gross"), F(qDetail_, "CGSTAmt"),
                     F(qDetail_, "SGSTAmt"), F(qDetail_, "IGSTAmt"), F(qDetail_, "CessAmt"), F(qDetail_, "ACessAmt")});
        hsnOfItem.emplace(I(qDetail_, "ItemID"), hsn);
      }
      // Cess is gathered for cess firms only, whereas tax collected at source is gathered for any
      // firm whose lines carry it.
      if (IsCessFirm) {
        if (F(qDetail_, "CessAmt") > 0) cess.Add(F(qDetail_, "CessRt"), F(qDetail_, "CessAmt"));
        if (F(qDetail_, "ACessAmt") > 0) acess.Add(F(qDetail_, "ACessRt"), F(qDetail_, "ACessAmt"));
      }
      if (F(qDetail_, "TCSAmt") > 0) tcs.Add(F(qDetail_, "TCSRt"), F(qDetail_, "TCSAmt"));
      quantity_ += F(qDetail_, "Quantity");
      pieces_ += F(qDetail_, "Pcs");
      // Overwritten by each line, so the total quantity is shown with the decimals of the last
      // line's item.
      quantityDecimals_ = S(qDetail_, "ItemDesi");
    }

    // The closing rows, the room kept for them and for the summary, the padding.
    TBillClosing closing;
    ReadBillClosing(closing, qMain_, 6, FirmText());
    if (c_.outstanding) closing.outstanding = OutstandingLine();
    closing.unionTerritory = IsUTState;
    closing.cess = cess.Rows();
    closing.additionalCess = acess.Rows();
    closing.tcs = tcs.Rows();
    // Made before the padding, because the number of rows to keep free depends on them; they are
    // written after it.
    const std::vector<TClosingRow> rows = ClosingRows(closing);

    // What remains is the room for item lines. For Format-2B (25) with 3 reserved rows, a top
    // margin of 18 mm (-1) and 4 rows taken by the summary, the lines are padded to 17.
    int budget = TaxSummaryRowBudget(name_) - ReservedRows(rows);
    if (TakesTopMarginAllowance(name_)) budget += TopMarginAllowance(c_.topMargin);
    budget -= SummaryRowsTaken(summary.Rows().size());
    // The copy is still completed when PadTo returns false. The flag is not cleared again, so one
    // such bill marks the whole run.
    if (!lines.PadTo(budget)) out_.notFitting = true;
    // Written after the padding, which puts these rows at the foot of the page.
    for (const auto& r : rows) lines.Line(r.keys);

    if (!summary.Rows().empty()) {
      std::vector<std::string> hsnTexts;
      // The texts match the summary rows by position, so both must be walked in the same order. A
      // summary by rate gets an empty list.
      if (summaryKind == TSaleSummaryKind::ByHSNAndRate)
        for (const auto& r : summary.Rows()) hsnTexts.push_back(hsnOfItem[r.itemID]);
      WriteTaxSummary(out_.data, m, summary.Rows(), taxLayout_, hsnTexts,
                      {F(qMain_, "Gross"), F(qMain_, "CGST"), F(qMain_, "SGST"), F(qMain_, "IGST")});
    }
    // Comes last because it prints quantity_ and pieces_, which are complete only after the line
    // loop.
    WriteHeader(m, n);
  }

  void WriteItemLine(TDocumentLines& lines, int serial, double rate, const std::string& hsn) {
    TDataSet& d = qDetail_;
    const std::string name = S(d, "ItemName");
    // The first piece shares the row with the serial number and amounts, and the others follow as
    // text lines. Without the item break the name stays in one piece, however long.
    const std::vector<std::string> namePieces = c_.itemBreak ? TextPieces(name, 40) : std::vector<std::string>{name};
    // The test for an empty list guards namePieces[0] in case a blank name yields no pieces.
    TDocumentLines::TKeys keys = {{dk::SrNo1, N(serial)}, {dk::ItemName, namePieces.empty() ? "" : namePieces[0]},
                                  {dk::HSN, hsn}};
    AddQuantityKeys(keys);
    keys.emplace_back(dk::GSTRate, PrintLineRate(rate));
    keys.emplace_back(dk::Amt, PrintAmount(F(d, "Amount")));
    AddExtraColumnValues(keys);
    AddPriceAndAdjustmentKeys(keys);
    // Must come before the text lines below, so that they stand beneath their item.
    lines.Line(keys);

    for (size_t p = 1; p < namePieces.size(); ++p) lines.TextLine(namePieces[p]);
    if (IsCessFirm && !S(d, "Brand").empty()) lines.TextLine(S(d, "Brand"));
    // The description prints only for items marked as memo, in pieces of 40 with the item break
    // and 50 without it.
    if (S(d, "IsMemo") == "Yes")
      for (const auto& piece : MemoPieces(S(d, "ItemDesc"), c_.itemBreak ? 40 : 50)) lines.TextLine(piece);
    for (const auto& f : LineExtraFields().Ordered()) lines.TextLine(Italic(f.caption + ": " + f.value));
  }

  // The line's custom fields by its item's definitions (the item's list
  // switches and ids come aliased, the line has columns of those names).
  TExtraFields LineExtraFields() {
    return ItemExtraFields(qDetail_, data_);
  }

  TExtraFields BillExtraFields() {
    TDataSet& b = qMain_;
    TExtraFields fields;
    // The agent becomes one of the heading lines here, besides the Agent key that both headers
    // write.
    if (!S(b, "AgentName").empty()) fields.Add(0, "Agent", S(b, "AgentName"));
    AddCustomFields(fields, b, {[this](const std::string& name) { return Firm(name); }}, data_);
    return fields;
  }

  // The unit, the plywood sheets, quantity, pieces, packages and rates of the line.
  void AddQuantityKeys(TDocumentLines::TKeys& keys) {
    TDataSet& d = qDetail_;
    // The first unit that is not empty wins: SaleUnit1, then SUnitID, then SaleUnit.
    keys.emplace_back(dk::Unit, !S(d, "SaleUnit1").empty() ? S(d, "SaleUnit1")
                                : !S(d, "SUnitID").empty() ? S(d, "SUnitID")
                                                           : S(d, "SaleUnit"));
    // Other firms get no keys for the sheet measures, rather than zeros.
    if (IsPlywood) {
      keys.emplace_back(dk::PSFoot, PrintQuantity(F(d, "PSFoot"), 0));
      keys.emplace_back(dk::TFoot, PrintQuantity(F(d, "TFoot"), 0));
    }
    keys.emplace_back(dk::Qty, QuantityText(F(d, "Quantity"), S(d, "ItemDesi")));
    keys.emplace_back(dk::Pcs, PrintPlain(F(d, "Pcs")));
    keys.emplace_back(dk::Pkg, PrintPlain(F(d, "Pkg")));
    keys.emplace_back(dk::Rate, PrintPlain(F(d, "Rate")));
    keys.emplace_back(dk::xRate, PrintPlain(F(d, "xRate")));
  }
  // The item's MRP and rate unit, then the line's additions and deductions above zero.
  void AddPriceAndAdjustmentKeys(TDocumentLines::TKeys& keys) {
    TDataSet& d = qDetail_;
    keys.emplace_back(dk::MRP, PrintAmount(F(d, "MRP")));
    keys.emplace_back(dk::RatePer, PrintPlain(F(d, "RatePer")));
    AddLineAdjustmentKeys(keys, d, 6);
  }

  // The extra line columns: the firm's item-wise columns, then the sub-stocks,
  // numbered from 1 without gaps. Each gives its caption and its line field.
  std::vector<std::pair<std::string, std::string>> ExtraColumns() {
    // Captions and values are both numbered from this list, which keeps a caption over its own
    // values. With item-wise columns 1 and 3 in use and both sub-stocks named, ExCol 1 to 4 show
    // IW_Col1, IW_Col3, SubStock1 and SubStock2. A column that is switched on but has no title is
    // left out.
    std::vector<std::pair<std::string, std::string>> columns;
    for (int j = 1; j <= 3; ++j)
      if (Firm4(Nth("IW_IsReq", j)) == "Yes" && !Firm4(Nth("IW_Title", j)).empty())
        columns.emplace_back(Firm4(Nth("IW_Title", j)), Nth("IW_Col", j));
    if (Firm5("IsSubStock") == "Yes") {
      if (!Firm5("SubStockName").empty()) columns.emplace_back(Firm5("SubStockName"), "SubStock1");
      if (!Firm5("SubStockName2").empty()) columns.emplace_back(Firm5("SubStockName2"), "SubStock2");
    }
    return columns;
  }
  void AddExtraColumnValues(TDocumentLines::TKeys& keys) {
    int k = 0;
    for (const auto& column : ExtraColumns()) keys.emplace_back(dk::ExCol(++k), S(qDetail_, column.second));
  }
  void WriteExtraColumnCaptions() {
    int k = 0;
    for (const auto& column : ExtraColumns()) out_.data.Key(mk::ExCol(++k), column.first);
  }

  // The party (on a cash bill the customer typed on the bill) and the
  // consignee (a delivery party of the firm, else the address typed on the bill).
  // The general layouts write the party's GSTIN after the consignee.
  void WritePartyAndConsignee(bool gstinLast) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    // A cash bill uses the number typed on the bill, because its customer is not taken from the
    // party's account.
    const std::string gstin = cash_ ? S(b, "cGSTIN") : Party("GSTIN");
    if (cash_) {
      WriteWalkInLines(w, b, Labelled("Mobile: ", S(b, "cMobile")), Labelled("EmailID : ", S(b, "cEmail")));
    } else {
      const TRowText party = [this](const std::string& f) { return Party(f); };
      WriteAccountLines(w, party, PanAndEmail(party));
    }
    // Exactly one of this line and the last line of the method writes the GSTIN, so the flag
    // changes only its place among the keys.
    if (!gstinLast) key(mk::GSTIN, gstin);

    TQuery delivery;
    // The search is limited to the current firm, so a delivery ID that belongs to another firm
    // finds nothing and the address typed on the bill is used.
    Open(delivery, data_,
         "SELECT x.*, st.StateName FROM mst_ExParty x LEFT JOIN mst_State st ON st.mainID = x.StateID"
         " WHERE x.FirmID = :FirmID AND x.mainID = :id",
         {{":FirmID", Id(CurrentFirmID)}, {":id", Id(I(b, "DeliveryID"))}});
    if (!delivery.IsEmpty()) {
      key(mk::dAdd(1), S(delivery, "PartyName"));
      key(mk::dAdd(2), S(delivery, "Address1") + " " + S(delivery, "Address2"));
      key(mk::dAdd(3), S(delivery, "Address3") + " " + S(delivery, "Address4"));
      key(mk::dAdd(4), S(delivery, "CityName") + " : " + S(delivery, "PinCode"));
      key(mk::dGSTIN, S(delivery, "GSTIN"));
      // A delivery party without a name gets no state, just as a typed address below gets one only
      // when its first line is filled.
      if (!S(delivery, "PartyName").empty())
        key(mk::dState, StateCodeOfListIndex(S(delivery, "StateID")) + "-" + S(delivery, "StateName"));
    } else {
      for (int k = 1; k <= 4; ++k) key(mk::dAdd(k), S(b, Nth("DAdd", k)));
      if (!S(b, "DAdd1").empty()) key(mk::dState, StateLabelOfListIndex(S(b, "cStateID")));
    }
    if (gstinLast) key(mk::GSTIN, gstin);
  }

  // Writes the master section of a tax summary copy from the bill, the firm and the totals that
  // WriteCopy has just gathered; m is the document number in the run and n the number of the copy.
  void WriteHeader(int m, int n) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    OpenSummaryMaster(w, m, taxLayout_);
    // The receipt leaves out the numbered heading lines further down and passes a different flag
    // to the firm block.
    const bool thermal = FormatHas(name_, "FORMAT-8 ");
    WriteFirmBlock(w, FirmText(), {"Ph.: ", "Mob.: ", !thermal});
    key(mk::IsRevCharge, S(b, "IsRevCharge") == "Yes" ? "Yes" : "No");

    WritePartyAndConsignee(false);

    WriteBillReferences(w, b, TVehicleKey::WhenSet);
    if (!S(b, "AgentName").empty()) key(mk::Agent, S(b, "AgentName"));

    WriteExtraColumnCaptions();
    if (!thermal) {
      // One counter serves the custom fields and the original bill, so Ex numbers have no gaps:
      // after two custom fields the original bill is Ex 3.
      int j = 0;
      for (const auto& f : BillExtraFields().Ordered()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));
      // Only a return that names its original bill gets this line.
      if (S(b, "Flag") == "R" && !S(b, "oBillNo").empty())
        key(mk::Ex(++j), "Original Bill No. : " + Bold(S(b, "oBillNo")) + " Dated : " + Bold(DateText(b, "oBillDate")));
    }

    const double net = F(b, "Net");
    key(mk::NetAmt, PrintAmount(net));
    key(mk::TotQty, QuantityText(quantity_, quantityDecimals_));
    key(mk::TotPcs, PrintPlain(pieces_));
    key(mk::InWords, RupeesInWords(net));
    // Adds the three GST amounts only; cess and tax collected at source are not part of these
    // words.
    key(mk::InWordsTax, RupeesInWords(F(b, "CGST") + F(b, "SGST") + F(b, "IGST")));
    WriteTermsAndBank(w, FirmText());
    WriteBankKeys(w, FirmText());
    // With no party row there are no credit days to read, so 0 is printed.
    key(mk::DueDays, PrintPlain(qParty_.IsEmpty() ? 0 : F(qParty_, "DueDays")));
    key(mk::OS, outstanding_);
    WriteRemarkKeys(w, b);
    WriteClosingNotes(b);
    WriteLogoAndSign(w, FirmText(), !IsPrePrinted(c_.format), false);
    WriteCopyName(w, FirmText(), n);
    WriteCopyNames(w, FirmText(), c_.copies);
    w.Blank();
  }

  // ForName, the export note on a bill of export or to a special economic
  // zone, the composition note, IsUT and the printed title.
  void WriteClosingNotes(TDataSet& b) {
    TPrintDataWriter& w = out_.data;
    w.Key(mk::ForName, "For " + Firm("FirmName"));
    const std::string type = S(b, "InvTypeID");
    // The Footer key is written only when there is a note, so other bills do not carry an empty
    // one.
    if (const std::string note = ExportNote(type, F(b, "IGST")); !note.empty()) w.Key(mk::Footer, note);
    WriteCompositionNote(w, FirmText());
    w.Key(mk::IsUT, PrintFlag(IsUTState));
    w.Key(mk::Invoice, PrintedTitle());
  }

  // ---- The general layouts: tax columns on every line ----

  // Line sections a page holds before the rows kept for the closing lines.
  static int GeneralRowBudget(const std::string& name) {
    // Holds the same eight markers that FamilyOf counts as general. A new general marker needs a
    // row here too, or its budget is 0 before anything is taken off.
    static const std::pair<const char*, int> budgets[] = {{"FORMAT-1 ", 31}, {"FORMAT-1A", 38}, {"FORMAT-3 ", 29},
                                                          {"FORMAT-6 ", 27}, {"FORMAT-7 ", 26}, {"FORMAT-4 ", 5},
                                                          {"FORMAT-1B", 6},  {"FORMAT-4C", 4}};
    for (const auto& [marker, budget] : budgets)
      if (FormatHas(name, marker)) return budget;
    return 0;
  }
  // The half pages keep no rows for remarks and no margin allowance.
  bool ShortGeneralPage() const {
    return FormatHas(name_, "FORMAT-4 ") || FormatHas(name_, "FORMAT-4C") || FormatHas(name_, "FORMAT-1B");
  }
  // Characters of an item name or description per line section; 0 keeps them whole.
  int GeneralNameWidth() const {
    // Tested before the item break, so these two layouts keep names whole whatever the user chose.
    if (FormatHas(name_, "FORMAT-1A") || FormatHas(name_, "FORMAT-1B")) return 0;
    if (!c_.itemBreak) return 50;
    // The width depends on the bill's tax layout, so one item can take more rows on one bill than
    // on another: a 30-character name leaves 16 characters over in layout 1, 7 in layout 2 and
    // none in layout 3.
    return taxLayout_ == 1 ? 14 : taxLayout_ == 2 ? 23 : 50;
  }

  // The general counterpart of WriteCopy: tax stands on every line, so no summary is gathered, and
  // the closing rows are just the remarks, the outstanding balance and the rounding.
  void WriteGeneralCopy(int n) {
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    int serial = 0;
    quantity_ = pieces_ = 0;
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) WriteGeneralLine(lines, ++serial);

    // Collected before the padding because each remark that is filled in takes a row from the item
    // lines.
    std::vector<std::string> remarks;
    if (!ShortGeneralPage())
      for (int r = 1; r <= 3; ++r)
        if (!S(qMain_, Nth("Remark", r)).empty()) remarks.push_back(S(qMain_, Nth("Remark", r)));
    const double roundOff = F(qMain_, "ROff");
    // Format-1 starts with 31 rows; two remarks, an outstanding line and a round-off of 0.40 leave
    // 27 for the items.
    int budget = GeneralRowBudget(name_) - static_cast<int>(remarks.size()) - (c_.outstanding ? 1 : 0) -
                 (PrintAmount(roundOff) != PrintAmount(0) ? 1 : 0);
    // Applied to every full-page layout, pre-printed or not; the default margin of 13.23 adds
    // nothing.
    if (!ShortGeneralPage()) budget += TopMarginAllowance(c_.topMargin);
    if (!lines.PadTo(budget)) out_.notFitting = true;
    for (const auto& remark : remarks) lines.TextLine(remark);
    if (c_.outstanding) lines.TextLine(OutstandingLine());
    if (roundOff != 0) lines.Line({{dk::ItemName, "Round off"}, {dk::Net, PrintAmount(roundOff)}});
    // Needs the final number of line sections, so it can run only after the last line is written.
    WriteGeneralHeader(m, n, lines.Count());
  }

  // Writes the numbered row of an item and the text rows under it, and adds the item to the copy's
  // totals.
  void WriteGeneralLine(TDocumentLines& lines, int serial) {
    TDataSet& d = qDetail_;
    const int w = GeneralNameWidth();
    const QString name = QString::fromStdString(S(d, "ItemName"));
    const double rate = F(d, "IGSTRt") > 0 ? F(d, "IGSTRt") : F(d, "CGSTRt") + F(d, "SGSTRt");
    TDocumentLines::TKeys keys = {
        {dk::SrNo1, N(serial)},
        {dk::ItemName, (w > 0 && c_.itemBreak ? name.left(w) : name).toStdString()},
        {dk::HSN, !S(d, "SACCode").empty() ? S(d, "SACCode") : S(d, "HSNCode")}};
    AddQuantityKeys(keys);
    keys.emplace_back(dk::Amt, PrintAmount(F(d, "Amount")));
    keys.emplace_back(dk::Gross, PrintAmount(F(d, "Gross")));
    // The line's fields and the print keys share these names, so "CGST" gives CGSTRt and CGSTAmt
    // for both.
    for (const char* tax : {"CGST", "SGST", "IGST"}) {
      keys.emplace_back(std::string(tax) + "Rt", PrintPlain(F(d, std::string(tax) + "Rt")));
      keys.emplace_back(std::string(tax) + "Amt", PrintAmount(F(d, std::string(tax) + "Amt")));
    }
    keys.emplace_back(dk::GSTRate, PrintLineRate(rate));
    // With this choice the adjustments go into one column as a single figure: additions of 100 and
    // 50 with a deduction of 30 give 120. Otherwise they follow as rows of their own at the end of
    // the method.
    if (c_.adjustmentHidden) {
      double adjustment = 0;
      for (int i = 1; i <= 6; ++i) adjustment += F(d, Nth("Add", i));
      adjustment -= F(d, "Less1") + F(d, "Less2");
      keys.emplace_back(dk::Adj, PrintAmount(adjustment));
    }
    keys.emplace_back(dk::Net, PrintAmount(F(d, "Net")));
    AddPriceAndAdjustmentKeys(keys);
    AddExtraColumnValues(keys);
    lines.Line(keys);
    quantity_ += F(d, "Quantity");
    pieces_ += F(d, "Pcs");
    quantityDecimals_ = S(d, "ItemDesi");

    // The rest of a long name, then the description, each in pieces of the width.
    if (w > 0)
      for (const auto& piece : TextPieces(name.mid(w).trimmed().toStdString(), w)) lines.TextLine(piece);
    // Here the description prints whether or not the item is marked as memo, unlike in
    // WriteItemLine.
    for (const auto& piece : MemoPieces(S(d, "ItemDesc"), w)) lines.TextLine(piece);
    for (const auto& f : LineExtraFields().Ordered()) lines.TextLine(Italic(f.caption + ": " + f.value));
    // The adjustments are already in the Adj column of the item's row, so listing them again would
    // show them twice.
    if (c_.adjustmentHidden) return;
    // The same name is read from two places: Add1 of the firm is the caption and Add1 of the line
    // is the amount. The percentage is shown only when it is above zero.
    auto adjustmentRow = [&](const std::string& sign, const std::string& caption, const std::string& amount,
                             const std::string& percent) {
      std::string text = sign + " " + Firm(caption);
      if (F(d, percent) > 0) text += " (" + PrintPlainPercent(F(d, percent)) + ")";
      lines.Line({{dk::ItemName, text}, {dk::Adj, PrintAmount(F(d, amount))}});
    };
    for (int i = 1; i <= 6; ++i)
      if (F(d, Nth("Add", i)) > 0) adjustmentRow("(+)", Nth("Add", i), Nth("Add", i), Nth("AddPer", i));
    for (int i = 1; i <= 2; ++i)
      if (F(d, Nth("Less", i)) > 0) adjustmentRow("(-)", Nth("Less", i), Nth("Less", i), Nth("LessPer", i));
  }

  void WriteGeneralHeader(int m, int n, int sections) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    // Takes the number of line sections, which is why the lines are written before this header.
    OpenGeneralMaster(w, m, sections, taxLayout_, c_.format.ID, FirmText());
    key(mk::IsRevCharge, S(b, "IsRevCharge") == "Yes" ? "Yes" : "No");
    WritePartyAndConsignee(true);
    WriteBillReferences(w, b, TVehicleKey::Always);
    if (!S(b, "AgentName").empty()) key(mk::Agent, S(b, "AgentName"));
    key(mk::OS, outstanding_);

    // Heading lines: transport and document references, then the extra
    // column captions, then the custom fields, numbered on.
    int j = WriteTransportLines(w, b, 0);
    // Counting goes on from the number that WriteTransportLines returned. The counter rises only
    // inside each condition, so a reference that is missing leaves no gap.
    if (!S(b, "ShipBillNo").empty())
      key(mk::Ex(++j), "Shipping Bill No. : " + Bold(S(b, "ShipBillNo")) + ", Date : " + Bold(DateText(b, "ShipBillDate")));
    if (S(b, "IseComm") == "Yes")
      key(mk::Ex(++j), "eCommerce Party : " + Bold(S(b, "eCommName")) + ", GSTIN : " + Bold(S(b, "eGSTIN")));
    if (S(b, "Flag") == "R" && !S(b, "oBillNo").empty())
      key(mk::Ex(++j), "Original Bill No. : " + Bold(S(b, "oBillNo")) + " Dated : " + Bold(DateText(b, "oBillDate")));
    WriteExtraColumnCaptions();
    // Goes on with the Ex numbers of the lines above; the column captions written in between have
    // a numbering of their own.
    for (const auto& f : BillExtraFields().Ordered()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));

    WriteLogoAndSign(w, FirmText(), !IsPrePrinted(c_.format), true);

    key(mk::TotQty, QuantityText(quantity_, quantityDecimals_));
    key(mk::TotPcs, PrintPlain(pieces_));
    WriteAdjustedTotals(w, b);
    key(mk::NetAmt, PrintAmount(F(b, "Net")));
    key(mk::InWords, RupeesInWords(F(b, "Net")));
    WriteTermsAndBank(w, FirmText());
    key(mk::DueDays, PrintPlain(qParty_.IsEmpty() ? 0 : F(qParty_, "DueDays")));
    WriteClosingNotes(b);
    WriteCopyName(w, FirmText(), n);
    w.Blank();
  }

  private:
  struct TPiece {
    std::string serial, lot, box, cheese;
    double weight = 0;
  };
  // Rows of one column set, so a page holds 40 pieces with one set and 80 with two.
  static constexpr int kTakaRows = 40;

  // Places the pieces of the current line on pages, then writes one document per page. sets must
  // be 1 or 2: it is used as a divisor, and a page row has room for two pieces. TakaColumnSets
  // makes sure of this.
  void WriteTakaPages(int sets) {
    TQuery pieces;
    // Pieces belong to a line by the bill's ID and the line's serial number. The order by mainID
    // fixes the number each piece is printed with.
    Open(pieces, data_,
         "SELECT Col1, Col2, Col3, Col4 FROM trn_SaleTkd WHERE ParentID = :ParentID AND SrNo = :SrNo ORDER BY mainID",
         {{":ParentID", Id(I(qMain_, "mainID"))}, {":SrNo", Id(I(qDetail_, "SrNo"))}});
    // pages[p][row][set]: piece k goes to page (k-1) div (40 S), set ((k-1) div 40) mod S, row (k-1) mod 40.
    std::vector<std::vector<std::array<std::optional<TPiece>, 2>>> pages;
    int count = 0;
    double weight = 0;
    for (pieces.First(); !pieces.Eof(); pieces.Next()) {
      // Counted from 0 here and printed from 1. With two sets, piece 95 has k = 94: page 94 / 80 =
      // 1, row 94 % 40 = 14 and set (94 / 40) % 2 = 0, which is the second page, fifteenth row,
      // first set.
      const int k = count++;
      weight += F(pieces, "Col4");
      const size_t page = static_cast<size_t>(k / (kTakaRows * sets));
      // Pieces come in order, so at most one new page is needed at a time; it starts with 40 empty
      // rows.
      if (pages.size() <= page) pages.emplace_back(kTakaRows);
      pages[page][static_cast<size_t>(k % kTakaRows)][static_cast<size_t>((k / kTakaRows) % sets)] =
          TPiece{N(k + 1), S(pieces, "Col1"), S(pieces, "Col2"), S(pieces, "Col3"), F(pieces, "Col4")};
    }
    if (pages.empty()) pages.emplace_back(kTakaRows);  // a line without pieces still gets its page

    const int total = static_cast<int>(pages.size());
    for (int p = 1; p <= total; ++p) {
      const int m = ++out_.documents;
      // Unlike on the bills, the master can go before the rows, since all pieces have been read by
      // now. Count and weight are those of the whole line and repeat on each of its pages.
      WriteTakaMaster(m, p, total, count, weight);
      TDocumentLines rows(out_.data, m);
      for (const auto& row : pages[static_cast<size_t>(p - 1)]) {
        // The first set is filled before the second, so a row without a first piece has no second
        // one either.
        if (!row[0]) continue;  // the empty rows at the foot of the page are padding
        TDocumentLines::TKeys keys;
        // Both sets get their text keys even when only one is in use; the missing one is written
        // with empty texts.
        for (int set = 1; set <= 2; ++set) {
          const std::optional<TPiece>& piece = row[static_cast<size_t>(set - 1)];
          keys.emplace_back(dk::SrNoOf(set), piece ? piece->serial : "");
          keys.emplace_back(dk::LotNo(set), piece ? piece->lot : "");
          keys.emplace_back(dk::BoxNo(set), piece ? piece->box : "");
          keys.emplace_back(dk::Cheese(set), piece ? piece->cheese : "");
          // A first-set piece always shows its weight; a second-set one only above zero.
          if (set == 1 || (piece && piece->weight > 0))
            keys.emplace_back(dk::Weight(set), PrintWeight(piece ? piece->weight : 0));
        }
        rows.Line(keys);
      }
      rows.PadTo(kTakaRows);
    }
  }

  void WriteTakaMaster(int m, int page, int pages, int count, double weight) {
    TPrintDataWriter& w = out_.data;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    w.Section(MasterSection(m));
    key(mk::SrNo, N(m));
    // A line that fits on one page shows no page number.
    if (pages > 1) key(mk::PageNo, "Page: " + N(page) + " of " + N(pages));
    WriteFirmLines(w, FirmText(), {"Phone No.: ", "Mobile No.: "});
    if (!Firm("GSTIN").empty()) key(mk::fGSTIN, "GST No." + Firm("GSTIN"));
    key(mk::Party, Party("PartyName"));
    key(mk::Add(1), Party("Address1") + " " + Party("Address2"));
    key(mk::Add(2), Party("Address3") + " " + Party("Address4"));
    key(mk::Add(3), Party("CityName") + " : " + Party("PinCode"));
    key(mk::Add(4), JoinPresent({Labelled("Phone: ", Party("PhoneNo")), Labelled("Mobile: ", Party("MobileNo"))}));
    key(mk::GSTIN, Party("GSTIN"));
    key(mk::Add(5), JoinPresent({Labelled("PAN : ", Party("PAN")), Labelled("EmailID : ", Party("EmailID"))}));
    // The number comes from the line's first item-wise column, while the date on the next row is
    // the bill's.
    key(mk::InvNo, S(qDetail_, "IW_Col1"));
    key(mk::InvDate, DateText(qMain_, "BillDate"));
    key(mk::TotalTaka, N(count));
    // The sum of Col4 over all pieces of the line, the same values that are printed as their
    // weights.
    key(mk::TotalMeter, PrintAmount(weight));
    key(mk::ItemName, S(qDetail_, "ItemName"));
    key(mk::Broker, S(qMain_, "AgentName"));
    int k = 0;
    // Reads the fields of the row on which qDetail_ stands, so this must run while RunTakaSheet is
    // still on that line.
    for (const auto& f : LineExtraFields().Ordered()) {
      ++k;
      key(mk::ExColCaption(k), f.caption);
      key(mk::ExColValue(k), f.value);
    }
    for (int t = 1; t <= 5; ++t) key(mk::Terms(t), Firm(Nth("Terms", t)));
    key(mk::ForName, "For " + Firm("FirmName"));
    WriteLogoAndSign(w, FirmText(), true, true);
    w.Blank();
  }

  // The note of an export bill, by the export its invoice type says: "WEXP"
  // on payment of integrated tax, "ZERO" under bond or letter of undertaking;
  // a supply to an SEZ unit by the tax it carries. A deemed export ("EXP") is
  // a supply within India and has none. The firm's own text replaces the note.
  std::string ExportNote(const std::string& type, double igst) {
    // The type is tested before the firm's own text is read, so that text does not appear on
    // ordinary bills.
    if (type != "WEXP" && type != "ZERO" && type != "SEZ" && type != "WSEZ") return {};
    const std::string own = TIniFile(ProgramPath(AppFolder, "Setup.ini")).ReadString("Setup", "Footer", "");
    if (!own.empty()) return own;
    // "WEXP" counts as paid whatever the tax and "ZERO" never does. The two SEZ types go by the
    // amount: an IGST of 180 gives the first note, 0 the second.
    const bool paid = type == "WEXP" || (type != "ZERO" && igst > 0);
    return paid ? "NOTE : Supply meant for export on payment of integrated tax"
                : "NOTE : Supply meant for export under bond or letter of undertaking without payment of "
                  "integrated tax";
  }

  // A return is settled first, so neither payment nor tax layout affects its title. The other
  // bills are told apart by tax layout 3 against the rest, then by cash against credit, and the
  // firm's own title for the case is passed along.
  std::string PrintedTitle() {
    // A return of a sale is its credit note; the other books' returns are debit notes.
    if (S(qMain_, "Flag") == "R")
      return c_.flag == "S" ? InvoiceTypeTitle("CN", Firm4("BillTitle_CN")) : InvoiceTypeTitle("DN", Firm4("BillTitle_DN"));
    const bool cash = S(qMain_, "DrCr") == "Cash";
    if (taxLayout_ == 3) return cash ? InvoiceTypeTitle("BOS_C", Firm4("BillTitle_BOSC"))
                                     : InvoiceTypeTitle("BOS_D", Firm4("BillTitle_BOS"));
    return cash ? InvoiceTypeTitle("TAX_C", Firm4("BillTitle_TaxC")) : InvoiceTypeTitle("TAX_D", Firm4("BillTitle_Tax"));
  }

  // Held by reference, so the choices must outlive the writer; the functions below use it within a
  // single call.
  const TSaleBillPrintChoices& c_;
  // Upper-cased once for the whole run; the budget, summary and width rules all test this text.
  const std::string name_;
  TSaleBillPrintData out_;
  int taxLayout_ = 3;
  std::string outstanding_;
  double quantity_ = 0, pieces_ = 0;
  std::string quantityDecimals_;
};

}  // namespace

// Parts that are not whole numbers above zero are dropped without notice: "12, x, -3, 7" gives 12
// and 7. Order and duplicates are kept, and an empty text gives an empty list.
std::vector<long long> BillIDsOf(const std::string& list) {
  std::vector<long long> ids;
  for (const QString& part : QString::fromStdString(list).split(',')) {
    bool ok = false;
    const long long id = part.trimmed().toLongLong(&ok);
    if (ok && id > 0) ids.push_back(id);
  }
  return ids;
}

TSaleBillPrintData BuildSaleBillPrintData(const TSaleBillPrintChoices& choices, TConnection& system,
                                          TConnection& data) {
  return TSaleBillWriter(choices, system, data).Run();
}

// Brings any setting into the range the page layout can hold: 0, 1 and negative values give 1,
// while 2 and above give 2.
int TakaColumnSets(long long setting) { return setting >= 2 ? 2 : 1; }

TPrintDataWriter BuildSaleTakaSheet(const TSaleBillPrintChoices& choices, int columnSets,
                                    const std::filesystem::path& layout, TConnection& system, TConnection& data) {
  // The setting is narrowed here, before it reaches the divisions in WriteTakaPages.
  return TSaleBillWriter(choices, system, data).RunTakaSheet(TakaColumnSets(columnSets), layout);
}

}  // namespace tarn
